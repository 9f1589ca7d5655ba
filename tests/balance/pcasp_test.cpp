// The PCASP engine without a database: a fake data access answers cadcli and ESTADOS_PCASP and records
// what was asked (every value bound).

#include "balance/pcasp.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>

#include "qstring_print.h"

namespace {

using pcasp::PCASP;

// One recorded query: the SQL text and the values bound to it. Tests read both to check that a
// state, year or code travelled as a bound value and was not pasted into the SQL.
struct Pedido {
    QString sql;
    QVector<Valor> parametros;
};

// consultaBase answers entity queries and consultaPcasp answers the PCASP ones. Each picks its
// answer by looking for a fragment in the SQL text, takes the state from the first bound value,
// and logs every call in order before answering.
class AcessoFalso : public pcasp::AcessoDadosPCASP {
public:
    // Returned for any base query whose SQL contains "pcasp".
    QString pcaspCadcli = QStringLiteral("S");
    // Returned for every other base query; the creation test overwrites it per case to steer the
    // source-of-funds filter.
    QString cgc = QStringLiteral("18.000.001/0001-00");
    // ESTADOS_PCASP rows by state: receita, despesa, plano, exercício inicial.
    QMap<QString, QStringList> estados{{QStringLiteral("MG"), {"N", "N", "N", "2014"}},
                                       {QStringLiteral("SP"), {"S", "S", "S", "2013"}}};
    // Call logs, one entry per query in arrival order. Tests count entries, or read the last one's
    // parameters, so a fresh object is needed per check.
    QVector<Pedido> pcasp, base;

    // Builds an open table with the given column names and at most one row, positioned on that
    // row. Values match columns by position. With no values the table has columns but no row,
    // which is how this class answers for a state it does not know (for example "PE" or "PB").
    static Tabela uma(const QStringList &colunas, const QVector<Valor> &valores) {
        QList<DefinicaoCampo> defs;
        for (const QString &c : colunas) {
            DefinicaoCampo d;
            d.nome = c;
            defs << d;
        }
        Tabela t(defs);
        t.abre();
        if (!valores.isEmpty()) t.anexaCarregada(valores);
        t.primeiro();
        return t;
    }

    // The "pcasp" check comes first, so any other base SQL, whatever it asks, gets the CGC row.
    Tabela consultaBase(const QString &sql, const QVector<Valor> &p) override {
        base.append({sql, p});
        if (sql.contains(QStringLiteral("pcasp"))) return uma({"PCASP"}, {pcaspCadcli});
        return uma({"CGC"}, {cgc});
    }
    // The fragment checks run in order, so SQL carrying both "exerc_inicial" and "ESTADOS_PCASP"
    // is answered as the initial-year query.
    Tabela consultaPcasp(const QString &sql, const QVector<Valor> &p) override {
        pcasp.append({sql, p});
        // With no bound values the key is an empty string, which is not in the map, so the table
        // returned is empty.
        const QString uf = p.isEmpty() ? QString() : p.first().texto();
        if (sql.contains(QStringLiteral("exerc_inicial"))) {
            // A state missing from the map gets the column but no row.
            if (!estados.contains(uf)) return uma({"EXERC_INICIAL"}, {});
            // Index 3 is the initial year: "2014" for MG, "2013" for SP.
            return uma({"EXERC_INICIAL"}, {estados[uf][3]});
        }
        if (sql.contains(QStringLiteral("ESTADOS_PCASP"))) {
            // Same empty answer as above for a state outside the map; SP's row is all "S" and MG's
            // all "N".
            if (!estados.contains(uf)) return uma({"UTILIZA_RECEITA_PADRAO", "UTILIZA_DESPESA_PADRAO", "UTILIZA_PLANO_PADRAO"}, {});
            const QStringList &e = estados[uf];
            return uma({"UTILIZA_RECEITA_PADRAO", "UTILIZA_DESPESA_PADRAO", "UTILIZA_PLANO_PADRAO"}, {e[0], e[1], e[2]});
        }
        if (sql.contains(QStringLiteral("TABCATEC")))
            return uma({"EMPENHO_DEBITO", "EMPENHO_CREDITO", "CONTA_VARIACAO", "CONTA_COMPETEN"},
                       {"/*CONTA*/ LIKE '3%'", "/*CONTA*/ = '2' OR /*CONTA*/ = '1'", "331110100", "213110100"});
        if (sql.contains(QStringLiteral("GRUPO")))
            return uma({"GRUPO", "CONTA", "D_C"}, {}); // filled by the test that needs it
        // Anything else gets an empty one-column table; the auxiliary-file lookup relies on this
        // to come back null.
        return uma({"DADOS"}, {});
    }
};

// A new object per call, so its logs start empty.
std::shared_ptr<AcessoFalso> acesso() { return std::make_shared<AcessoFalso>(); }

TEST(PCASPClassificacao, Despesa) {
    struct Caso {
        const char *valor;
        const char *categoria, *grupo, *modalidade, *elemento, *desdobro, *subdesdobro;
        const char *texto, *textoMG, *textoTO;
    } casos[] = {
        {"3.3.90.39.05", "3", "3", "90", "39", "05", "", "3.3.90.39.05", "3390390500", "3390390500000000"},
        {"3.3.90.39.05.01.02", "3", "3", "90", "39", "05", "0102", "3.3.90.39.05.0102", "339039050102", "339039050102"},
        {"3.1.90.11", "3", "1", "90", "11", "", "", "3.1.90.11", "31901100", "31901100000000"},
        {"", "", "", "", "", "", "", "...", "00", "00000000"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        const pcasp::TCatec t(QString::fromLatin1(c.valor));
        EXPECT_EQ(t.Categoria, QLatin1String(c.categoria));
        EXPECT_EQ(t.Grupo, QLatin1String(c.grupo));
        EXPECT_EQ(t.Modalidade, QLatin1String(c.modalidade));
        EXPECT_EQ(t.Elemento, QLatin1String(c.elemento));
        EXPECT_EQ(t.Desdobro, QLatin1String(c.desdobro));
        EXPECT_EQ(t.Subdesdobro, QLatin1String(c.subdesdobro));
        EXPECT_EQ(t.toString(), QLatin1String(c.texto));
        EXPECT_EQ(t.toString(QStringLiteral("MG")), QLatin1String(c.textoMG));
        EXPECT_EQ(t.toString(QStringLiteral("TO")), QLatin1String(c.textoTO));
    }
}

// ordinalUF is case-sensitive: "mg" gets -1 like "XX". The same revenue code is cut to a
// state-dependent length: 8 digits for AC, MG and unknown states, 10 for PA, 12 for PR, 14 for TO
// and RS.
TEST(PCASPClassificacao, ReceitaEEstados) {
    struct Caso {
        const char *uf;
        int ordinal;
        const char *receita; // 1.1.1.2.50.0.1.00.11.22
        int subdesdobro;
    } casos[] = {
        {"AC", 0, "11125001", 2}, {"MG", 10, "11125001", 2}, {"TO", 26, "11125001001122", 8},
        {"PA", 13, "1112500100", 4}, {"PR", 17, "111250010011", 2}, {"RS", 22, "11125001001122", 6},
        {"XX", -1, "11125001", 0}, {"mg", -1, "11125001", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.uf);
        const QString uf = QString::fromLatin1(c.uf);
        EXPECT_EQ(pcasp::ordinalUF(uf), c.ordinal);
        EXPECT_EQ(pcasp::TCodre(QStringLiteral("1.1.1.2.50.0.1.00.11.22")).toString(uf), QLatin1String(c.receita));
        EXPECT_EQ(PCASP::tamanhoSubdesdobro(uf), c.subdesdobro);
    }
    // A code with fewer parts gives MG the same 8 digits as the full one.
    EXPECT_EQ(pcasp::TCodre(QStringLiteral("1.1.1.2.50.0.1.00")).toString(QStringLiteral("MG")), QStringLiteral("11125001"));
}

// Creation runs its queries in the constructor. MG asks the base twice (the cadcli flag and the
// CGC), every other state once, and every state exactly one PCASP query with the state bound. PE
// and PB are missing from the state map, so their answers are empty rows. The expected values show
// revenue and plan falling back to SP in 2013, with only PE keeping its own revenue state, and PB
// using its own in 2014.
TEST(PCASPMotor, CriacaoLeEntidadeEEstadoComValoresLigados) {
    struct Caso {
        const char *estado, *exercicio, *cgc;
        const char *ufReceita, *ufPlano;
        bool planoPadrao;
        const char *fonte; // a piece of the source-of-funds expression; "" = empty
    } casos[] = {
        {"MG", "2017", "18.000.001/0001-00", "MG", "MG", false, "SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||  SUBSTRING"},
        {"MG", "2017", "11222333/0001-81", "MG", "MG", false, " CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo "},
        {"MG", "2018", "11222333/0001-81", "MG", "MG", false, "SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1)"},
        {"SP", "2017", "11222333/0001-81", "SP", "SP", true, ""},
        {"PE", "2013", "", "PE", "SP", true, ""},
        {"PB", "2013", "", "SP", "SP", true, ""},
        {"PB", "2014", "", "PB", "PB", false, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.estado) + " " + c.exercicio + " " + c.cgc);
        auto a = acesso();
        a->cgc = QString::fromLatin1(c.cgc);
        // Everything checked below is read after construction, so the counts include only the
        // constructor's queries.
        PCASP p(QString::fromLatin1(c.estado), QString::fromLatin1(c.exercicio), a);
        EXPECT_EQ(p.ufReceita(), QLatin1String(c.ufReceita));
        EXPECT_EQ(p.ufPlano(), QLatin1String(c.ufPlano));
        EXPECT_EQ(p.utilizaPlanoPadrao(), c.planoPadrao);
        if (*c.fonte) EXPECT_TRUE(p.filtroFonte().contains(QLatin1String(c.fonte))) << p.filtroFonte().toStdString();
        else EXPECT_TRUE(p.filtroFonte().isEmpty());
        EXPECT_EQ(a->base.size(), QString::fromLatin1(c.estado) == u"MG" ? 2 : 1);
        ASSERT_EQ(a->pcasp.size(), 1);
        // A quote in the SQL would mean the state was spliced in as a literal.
        EXPECT_FALSE(a->pcasp[0].sql.contains(u'\'')) << "the state must be bound";
        EXPECT_EQ(a->pcasp[0].parametros, (QVector<Valor>{QString::fromLatin1(c.estado)}));
    }
}

// utilizaPcasp is asked twice after construction and must give the same answer. MG's initial year
// "2014" from the state map makes 2014 and 2017 true and 2013 false. RS, absent from the map, gets
// false.
TEST(PCASPMotor, UtilizaPcaspConsultaUmaVez) {
    struct Caso {
        const char *estado, *exercicio;
        bool utiliza, estadual;
    } casos[] = {{"MG", "2017", true, false}, {"MG", "2014", true, false}, {"MG", "2013", false, false},
                 {"PA", "2014", true, true}, {"RS", "2017", false, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.estado) + " " + c.exercicio);
        auto a = acesso();
        PCASP p(QString::fromLatin1(c.estado), QString::fromLatin1(c.exercicio), a);
        // Counted after construction so that only queries made by the calls below are measured.
        // One query for two calls shows the first answer is kept.
        const qsizetype antes = a->pcasp.size();
        EXPECT_EQ(p.utilizaPcasp(), c.utiliza);
        EXPECT_EQ(p.utilizaPcasp(), c.utiliza);
        EXPECT_EQ(p.utilizaPlanoEstadual(), c.estadual);
        // PA in 2014 with the PCASP active answers without a query; the others ask once.
        EXPECT_EQ(a->pcasp.size() - antes, QString::fromLatin1(c.estado) == u"PA" ? 0 : 1);
    }
}

// The new classification depends on state and year: MG from 2018, TO and BA in 2019 but not TO in
// 2018. The mask and level count follow it. Every mask escapes its dots with a backslash and ends
// with ";1;_".
TEST(PCASPMotor, MascaraENiveis) {
    struct Caso {
        const char *estado, *exercicio;
        bool nova;
        int niveis;
        const char *mascara;
    } casos[] = {
        {"MG", "2017", false, 7, "0000\\.00\\.00\\.00;1;_"},
        {"MG", "2018", true, 8, "0000\\.00\\.0\\.0\\.00;1;_"},
        {"TO", "2018", false, 11, "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"TO", "2019", true, 11, "0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_"},
        {"BA", "2019", true, 10, "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_"},
        {"PR", "2017", false, 9, "0000\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"AC", "2017", false, 8, "0000\\.00\\.00\\.00\\.00;1;_"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.estado) + " " + c.exercicio);
        PCASP p(QString::fromLatin1(c.estado), QString::fromLatin1(c.exercicio), acesso());
        EXPECT_EQ(p.classificacaoNova(), c.nova);
        EXPECT_EQ(p.niveisMascara(), c.niveis);
        EXPECT_EQ(p.mascaraCodigo(), QLatin1String(c.mascara));
    }
}

// The alias argument "X" is put in front of every column in the filter. RS has no default filter,
// and GO combines two conditions, one of them on a list of VINGRUPO codes.
TEST(PCASPMotor, FiltroFontePadrao) {
    struct Caso {
        const char *estado, *filtro;
    } casos[] = {
        {"MG", " ( CAST(X.FONCODIGO AS INTEGER) IN (0001,0020) ) "},
        {"RS", ""},
        {"BA", " ( CAST(X.FONCODIGO AS INTEGER) IN (0) ) "},
        {"PI", " ( CAST(X.FONGRUPO AS INTEGER) IN (1,901) ) "},
        {"GO", " ((CAST(X.FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR  (CAST(X.FONCODIGO AS INTEGER) IN (90,91,92,93) AND "
               "X.VINGRUPO IN ('024','028','032'))) "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.estado);
        PCASP p(QString::fromLatin1(c.estado), QStringLiteral("2017"), acesso());
        EXPECT_EQ(p.filtroFontePadrao(QStringLiteral("X")), QLatin1String(c.filtro));
    }
}

// The lookup binds the code in its MG form ("3390390500", as in the classification test), then the
// state and the year. In the filters, the placeholder becomes BALCO.
TEST(PCASPMotor, ConsultaDespesaTrocaContaELigaValores) {
    auto a = acesso();
    PCASP p(QStringLiteral("MG"), QStringLiteral("2017"), a);
    const pcasp::ResultadoDespesa r = p.consultaDespesa(QStringLiteral("3.3.90.39.05"));
    EXPECT_EQ(r.filtroDebito, QStringLiteral("BALCO LIKE '3%'"));
    EXPECT_EQ(r.filtroCredito, QStringLiteral("BALCO = '2' OR BALCO = '1'"));
    EXPECT_EQ(r.contaDebito, QStringLiteral("331110100"));
    EXPECT_EQ(r.contaCredito, QStringLiteral("213110100"));
    EXPECT_EQ(a->pcasp.last().parametros, (QVector<Valor>{QStringLiteral("3390390500"), QStringLiteral("MG"), QStringLiteral("2017")}));
    // The auxiliary-file query reaches the empty "DADOS" answer, so the result is null, and the
    // file name is bound upper-cased: "x.txt" becomes "X.TXT".
    EXPECT_TRUE(p.dadosArquivoAuxiliar(QStringLiteral("x.txt")).nulo());
    EXPECT_EQ(a->pcasp.last().parametros, (QVector<Valor>{QStringLiteral("X.TXT")}));
}

// The column sets the trial balance reads: every type has both lists, the select names the columns the
// file needs, and the group list repeats the select's expressions without their aliases.
TEST(PCASPMotor, ColunasDoBalancete) {
    // MG 2017, the only plan state with column sets here.
    PCASP p(QStringLiteral("MG"), QStringLiteral("2017"), acesso());
    struct Caso {
        int tipo;
        QStringList colunas; // aliases/columns the select must carry
    } casos[] = {
        {11, {"TABUNIDADE.CODTCE", "CDCATEC", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDACAO", "AS FONTERECURSO"}},
        {12, {"CODRE", "AS FONTERECURSO"}},
        {13, {"CDPROGRAMA", "CDPROJATIV", "CDACAO"}},
        {14, {"CONDIA_TCE.CODLO", "COALESCE(CONDIA_TCE.CDACAO, '0000') AS CDACAO", "NDOC", "ANO_DOC", "AS FONTERECURSO"}},
        {15, {"AS ISF", "CONDIA_TCE.IE"}},
        {16, {"AS ISF", "AS FONTERECURSO"}},
        {17, {"AS ISF", "AS FONTERECURSO", "CONDIA_TCE.CONTA"}},
        {18, {"AS FONTERECURSO"}},
        {19, {"FORN_IDENT"}},
        {20, {"FORN_IDENT", "FORN_TIPO", "AS  TIPORECURSO", "AS FONTERECURSO"}},
        {21, {"FORN_IDENT", "FORN_TIPO", "AS FONTERECURSO"}},
        {22, {"AS ISF"}},
        {24, {"CONDIA_TCE.CODLO"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        // Each type is fetched in both modes: the select list (TCES) and the group list (TCEG).
        const QString s = p.colunasContaCorrente(c.tipo, QStringLiteral("TCES")).texto;
        const QString g = p.colunasContaCorrente(c.tipo, QStringLiteral("TCEG")).texto;
        ASSERT_FALSE(s.isEmpty());
        ASSERT_FALSE(g.isEmpty());
        EXPECT_TRUE(s.startsWith(QStringLiteral("CONDIA_TCE.UG,"))) << s.toStdString();
        for (const QString &col : c.colunas) EXPECT_TRUE(s.contains(col)) << col.toStdString() << " in " << s.toStdString();
        EXPECT_FALSE(g.contains(QStringLiteral(" AS "))) << g.toStdString();
        // The group list is the select list without the aliases (the grouping matches the selection); the
        // resource type of type 20, an expression of the year of the commitment and a bound year, is grouped
        // by that column.
        QString semAlias = s;
        // Drops each " AS name" alias so the select list can be compared with the group list.
        semAlias.remove(QRegularExpression(QStringLiteral("\\s+AS\\s+\\w+")));
        if (c.tipo == 20)
            semAlias.replace(QStringLiteral("CASE WHEN CONDIA_TCE.ANO_RESTO = ? THEN '10000' ELSE '2'||CONDIA_TCE.ANO_RESTO END"),
                             QStringLiteral("CONDIA_TCE.ANO_RESTO"));
        // Whitespace is removed from both sides, so only the sequence of expressions has to match.
        EXPECT_EQ(semAlias.simplified().remove(u' '), QString(g).simplified().remove(u' '));
        // No subquery (Firebird refuses one in a grouped select list); every "?" has its value.
        EXPECT_FALSE(s.contains(QStringLiteral("SELECT"), Qt::CaseInsensitive)) << s.toStdString();
        // The number of placeholders must equal the number of bound values, so none is left
        // without a value.
        EXPECT_EQ(s.count(u'?'), p.colunasContaCorrente(c.tipo, QStringLiteral("TCES")).parametros.size()) << s.toStdString();
        EXPECT_FALSE(g.contains(u'?')) << g.toStdString();
    }
    // Type 20's single bound value is the exercise year, the one its ANO_RESTO comparison uses.
    EXPECT_EQ(p.colunasContaCorrente(20, QStringLiteral("TCES")).parametros, (QVector<Valor>{QStringLiteral("2017")}));
    // No movement columns for a type the chart has none of, nor for an unknown mode, nor for type 0's group.
    EXPECT_TRUE(p.colunasContaCorrente(23, QStringLiteral("TCES")).vazio());
    EXPECT_TRUE(p.colunasContaCorrente(11, QStringLiteral("X")).vazio());
    EXPECT_TRUE(p.colunasContaCorrente(0, QStringLiteral("G")).vazio());
    // Type 0 in mode "A" returns column names instead of SQL text.
    EXPECT_EQ(p.colunasContaCorrente(0, QStringLiteral("A")).nomes, (QStringList{"UG", "BALCO", "ISF"}));
    // The plain select of type 11 keeps the entry's unit; the trial balance's takes the court's code.
    EXPECT_TRUE(p.colunasContaCorrente(11, QStringLiteral("S")).texto.contains(QStringLiteral("CONDIA_TCE.CODLO")));
    EXPECT_TRUE(p.colunasContaCorrente(20, QStringLiteral("S")).texto.contains(QStringLiteral("CONDIA_TCE.NDOC")));
    // A plan state other than MG has no column sets here.
    PCASP sp(QStringLiteral("SP"), QStringLiteral("2017"), acesso());
    EXPECT_TRUE(sp.colunasContaCorrente(11, QStringLiteral("TCES")).vazio());
}

// A subclass answers the query containing "8.13-22" with three rows (group, account, debit/credit)
// and passes all other SQL to the base class. Only 211110100 has a pair, the next row's 212110100.
// The other two accounts, and one absent from the table, get an empty string.
TEST(PCASPMotor, ContaParEvento) {
    class Acesso : public AcessoFalso {
    public:
        Tabela consultaPcasp(const QString &sql, const QVector<Valor> &p) override {
            if (!sql.contains(QStringLiteral("8.13-22"))) return AcessoFalso::consultaPcasp(sql, p);
            pcasp.append({sql, p});
            Tabela t = uma({"GRUPO", "CONTA", "D_C"}, {1, "211110100", "C"});
            // Rows added after uma are appended, so the table is moved back to its first row
            // before returning.
            t.anexaCarregada({2, "212110100", "D"});
            t.anexaCarregada({3, "213110100", "C"});
            t.primeiro();
            return t;
        }
    };
    auto a = std::make_shared<Acesso>();
    PCASP p(QStringLiteral("MG"), QStringLiteral("2017"), a);
    struct Caso {
        const char *conta, *par;
    } casos[] = {{"211110100", "212110100"}, {"212110100", ""}, {"213110100", ""}, {"999", ""}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.conta);
        EXPECT_EQ(p.contaParEvento(QString::fromLatin1(c.conta)), QLatin1String(c.par));
        // The bound values are the year before the exercise ("2016" for 2017) and the state.
        EXPECT_EQ(a->pcasp.last().parametros, (QVector<Valor>{QStringLiteral("2016"), QStringLiteral("MG")}));
    }
}

} // namespace
