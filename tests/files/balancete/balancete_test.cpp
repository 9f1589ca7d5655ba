// BALANCETE over a small ledger: a bank account (type 17, two groups of opening entries), revenue (12),
// committed expenditure (11, a detail that moves only in March), prior-year payables (14), an account
// without a current account (00) that moves only in May, and an account of type 23 (no movement query).
// The months are generated in sequence, as the clerk does, and every file is read back: it must balance.

#include "../monthly/despesa_teste.h"

#include "balance/saldos_balancete.h"
#include "data/dinheiro.h"
#include "data/documentos.h"

#include <QMap>

namespace {

using despesa_teste::ArquivoDespesa;

const char *const Razao = R"SQL(
INSERT INTO TABUNIDADE (CODLO, NOME, EMPRESA, CODTCE) VALUES ('0102010', 'SECRETARIA DE ADMINISTRACAO', 1, '02001');
INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA) VALUES ('1', '1001', 1);
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES ('111110100', '(17)', 'A', 'F');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES ('211110100', NULL, 'A', 'P');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, TIPO) VALUES ('621200000', '(12)', 'A');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, TIPO) VALUES ('622130100', '(11)', 'A');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, TIPO) VALUES ('632100000', '(14)', 'A');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, TIPO) VALUES ('899000000', '(23)', 'A');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, TIPO) VALUES ('111000000', '(17)', 'S');
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF, CONTA, FONCODIGO, VINGRUPO) VALUES (1, 1, '111110100', '2017-01-01', '0', 1000, 0, 'F', '1', '01', '100');
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF, CONTA, FONCODIGO, VINGRUPO) VALUES (2, 1, '111110100', '2017-01-01', '1', 500, 0, 'F', '1', '01', '100');
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF, CONTA, FONCODIGO, VINGRUPO) VALUES (3, 1, '111110100', '2017-01-10', '10', 200, 0, 'F', '1', '01', '100');
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI, CODRE, FONCODIGO, VINGRUPO) VALUES (4, 1, '621200000', '2017-01-10', '10', 0, 200, '1.1.1.2.50.0.1.00', '01', '100');
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONCODIGO, VINGRUPO)
  VALUES (5, 1, '622130100', '2017-01-15', '10', 300, 0, '0102010', '3.3.90.39.05', '04', '122', '0001', '2001', '01', '100');
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF, CONTA, FONCODIGO, VINGRUPO) VALUES (6, 1, '111110100', '2017-01-15', '10', 0, 300, 'F', '1', '01', '100');
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONCODIGO, VINGRUPO, NDOC, ANO_DOC)
  VALUES (7, 1, '632100000', '2017-02-10', '10', 0, 80, '0102010', '3.3.90.39.05', '04', '122', '0001', '2001', '01', '100', '15', '2016');
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF, CONTA, FONCODIGO, VINGRUPO) VALUES (8, 1, '111110100', '2017-02-10', '10', 80, 0, 'F', '1', '01', '100');
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONCODIGO, VINGRUPO)
  VALUES (9, 1, '622130100', '2017-03-05', '10', 50, 0, '0102010', '3.3.90.39.05', '04', '122', '0001', '2002', '01', '100');
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF, CONTA, FONCODIGO, VINGRUPO) VALUES (10, 1, '111110100', '2017-03-05', '10', 0, 50, 'F', '1', '01', '100');
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (11, 1, '211110100', '2017-05-20', '10', 40, 0);
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF, CONTA, FONCODIGO, VINGRUPO) VALUES (12, 1, '111110100', '2017-05-20', '10', 0, 40, 'F', '1', '01', '100');
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF, CONTA, FONCODIGO, VINGRUPO) VALUES (13, 1, '111110100', '2017-12-31', '30', 5, 0, 'F', '1', '01', '100');
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF, CONTA, FONCODIGO, VINGRUPO) VALUES (14, 1, '111110100', '2017-12-20', '10', 7, 0, 'F', '1', '01', '100');
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (15, 1, '211110100', '2017-12-31', '30', 0, 5);
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF, CONTA, FONCODIGO, VINGRUPO) VALUES (16, 2, '111110100', '2017-01-10', '10', 999, 0, 'F', '1', '01', '100');
)SQL";

// The monthly account table: opening, debits, credits, closing per account and month, as the ledger gives.
struct Mensal {
    const char *conta;
    int saldos[5][4];
};
const Mensal Contas[] = {
    {"111110100", {{1500, 200, 300, 1400}, {1400, 80, 0, 1480}, {1480, 0, 50, 1430}, {1430, 0, 0, 1430}, {1430, 0, 40, 1390}}},
    {"211110100", {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 40, 0, 40}}},
    {"621200000", {{0, 0, 200, -200}, {-200, 0, 0, -200}, {-200, 0, 0, -200}, {-200, 0, 0, -200}, {-200, 0, 0, -200}}},
    {"622130100", {{0, 300, 0, 300}, {300, 0, 0, 300}, {300, 50, 0, 350}, {350, 0, 0, 350}, {350, 0, 0, 350}}},
    {"632100000", {{0, 0, 0, 0}, {0, 0, 80, -80}, {-80, 0, 0, -80}, {-80, 0, 0, -80}, {-80, 0, 0, -80}}},
    {"899000000", {{10, 0, 0, 10}, {10, 0, 0, 10}, {10, 0, 0, 10}, {10, 0, 0, 10}, {10, 0, 0, 10}}},
};

Dinheiro dinheiro(const QString &texto) {
    const std::optional<Dinheiro> d = Dinheiro::analisa(texto, u',');
    EXPECT_TRUE(d.has_value()) << texto.toStdString();
    return d.value_or(Dinheiro());
}

// One record read back: its key (everything before the opening) and its signed amounts.
struct Linha {
    QString tipo, conta, chave;
    Dinheiro inicial, debito, credito, final;
    QString naturezaInicial, naturezaFinal;
};


// The records of a BALANCETE file, each with its key and signed amounts.
QList<Linha> leLinhas(const QStringList &linhas) {
    QList<Linha> r;
    for (const QString &l : linhas) {
        if (l.isEmpty() || l == u"<sem arquivo>") continue;
        QStringList c = l.split(u';');
        if (!c.isEmpty() && c.last().isEmpty()) c.removeLast();
        EXPECT_GE(c.size(), 9) << l.toStdString();
        if (c.size() < 9) continue;
        Linha x;
        x.tipo = c[0];
        x.conta = c[1];
        x.chave = QStringList(c.mid(0, c.size() - 6)).join(u';');
        x.naturezaInicial = c[c.size() - 5];
        x.naturezaFinal = c[c.size() - 1];
        x.inicial = dinheiro(c[c.size() - 6]);
        if (x.naturezaInicial == u"C") x.inicial = -x.inicial;
        x.debito = dinheiro(c[c.size() - 4]);
        x.credito = dinheiro(c[c.size() - 3]);
        x.final = dinheiro(c[c.size() - 2]);
        if (x.naturezaFinal == u"C") x.final = -x.final;
        r << x;
    }
    return r;
}

// The trial balances of January onwards, in order: every record balances (with its natures), each month
// opens where the last closed, the details of every type add up to their account, and the month's debits
// equal its credits.
void verificaMeses(const QList<QList<Linha>> &meses) {
    QMap<QString, Dinheiro> fechamento; // key -> closing of the previous month
    for (int m = 0; m < meses.size(); ++m) {
        SCOPED_TRACE(m + 1);
        const QList<Linha> &linhas = meses[m];
        ASSERT_FALSE(linhas.isEmpty());
        Dinheiro debitos, creditos;
        QMap<QString, Dinheiro> somaDetalhes[4]; // conta|tipo -> opening, debits, credits, closing
        QMap<QString, Dinheiro> conta[4];
        QMap<QString, Dinheiro> atual;
        for (const Linha &l : linhas) {
            SCOPED_TRACE(l.chave.toStdString());
            EXPECT_EQ(l.inicial + l.debito - l.credito, l.final);
            // A detail or account absent last month (or written with nothing) opens at zero.
            if (m > 0) {
                EXPECT_EQ(l.inicial, fechamento.value(l.chave));
            }
            atual.insert(l.chave, l.final);
            const Dinheiro v[4] = {l.inicial, l.debito, l.credito, l.final};
            for (int i = 0; i < 4; ++i) {
                if (l.tipo == u"10") conta[i][l.conta] += v[i];
                else somaDetalhes[i][l.conta + u'|' + l.tipo] += v[i];
            }
            if (l.tipo == u"10") {
                debitos += l.debito;
                creditos += l.credito;
            }
        }
        EXPECT_EQ(debitos, creditos);
        for (int i = 0; i < 4; ++i)
            for (auto it = somaDetalhes[i].cbegin(); it != somaDetalhes[i].cend(); ++it)
                EXPECT_EQ(it.value(), conta[i].value(it.key().section(u'|', 0, 0))) << it.key().toStdString() << " column " << i;
        fechamento = atual;
    }
}

class ArquivoBalancete : public ArquivoDespesa {
protected:
    void SetUp() override {
        ArquivoDespesa::SetUp();
        gerador->ctx.tipo = listas::TipoGeracao::BalanceteContabil;
        gerador->arquivosEscolhidos = catalogo::nomesDoTipo(listas::TipoGeracao::BalanceteContabil);
        gerador->PathCSV = pasta.path() + QStringLiteral("/BALANCETE/");
        // The reference database's table of states, in the test's own database.
        dados("CREATE TABLE ESTADOS_PCASP (UF CHAR(2) NOT NULL PRIMARY KEY, EXERC_INICIAL VARCHAR(4), UTILIZA_RECEITA_PADRAO CHAR(1),"
              " UTILIZA_DESPESA_PADRAO CHAR(1), UTILIZA_PLANO_PADRAO CHAR(1));"
              "COMMIT;"
              "INSERT INTO ESTADOS_PCASP VALUES ('MG', '2014', 'N', 'N', 'N');");
        gerador->conexaoPCASP = [this]() -> fb::Banco & { return bd.banco; };
        dados(Razao);
        QString sql;
        for (const Mensal &c : Contas)
            for (int m = 0; m < 5; ++m)
                sql += QStringLiteral("INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, '%1', '%2', %3, %4, %5, %6);\n")
                           .arg(m + 1, 2, 10, QLatin1Char('0')).arg(QLatin1String(c.conta)).arg(c.saldos[m][0]).arg(c.saldos[m][1])
                           .arg(c.saldos[m][2]).arg(c.saldos[m][3]);
        bd.banco.executaScript(sql);
    }

    QList<Linha> geraMes(int m) {
        mes(m);
        return leLinhas(gera(QStringLiteral("BALANCETE")));
    }

    static QString linhaDe(const QList<Linha> &linhas, const QString &prefixo) {
        for (const Linha &l : linhas)
            if (l.chave.startsWith(prefixo)) return l.chave;
        return {};
    }
    static const Linha *procura(const QList<Linha> &linhas, const QString &chave) {
        for (const Linha &l : linhas)
            if (l.chave == chave) return &l;
        return nullptr;
    }
};

Dinheiro reais(int v) { return Dinheiro::deInteiro(v); }

// January to May in sequence: every record balances, each month opens where the last closed, the details
// of every type add up to their account, and debits equal credits.
TEST_F(ArquivoBalancete, JaneiroAMaioFechamEntreSi) {
    QList<QList<Linha>> meses;
    for (int m = 1; m <= 5; ++m) meses << geraMes(m);
    verificaMeses(meses);
}

TEST_F(ArquivoBalancete, CasosDoArquivo) {
    struct Caso {
        int mes;
        const char *chave;        // the record's key; "" = a record must be absent (see ausente)
        int inicial, debito, credito, final;
        const char *naturezas;    // initial and final
    } casos[] = {
        // Two groups of opening entries of one detail both open it (1000 + 500).
        {1, "17;111110100;00000000;F;1001;100", 1500, 200, 300, 1400, "DD"},
        {1, "10;111110100;00000000", 1500, 200, 300, 1400, "DD"},
        {1, "12;621200000;00000000;11125001;100", 0, 0, 200, -200, "CC"},
        // A zero opening of a class-6 account is a credit nature; of class 6 with a debit closing: D.
        {1, "11;622130100;00000000;02;02001;04;122;0001;2001; ;339039;05;100", 0, 300, 0, 300, "CD"},
        {1, "10;899000000;00000000", 10, 0, 0, 10, "DD"},
        {2, "14;632100000;00000000;02;02001;02001;04;122;0001;2001; ;339039;05;100;15;2016", 0, 0, 80, -80, "CC"},
        // The detail that moved in March is written in April with its March closing and no movement.
        {3, "11;622130100;00000000;02;02001;04;122;0001;2002; ;339039;05;100", 0, 50, 0, 50, "CD"},
        {4, "11;622130100;00000000;02;02001;04;122;0001;2002; ;339039;05;100", 50, 0, 0, 50, "DD"},
        {4, "11;622130100;00000000;02;02001;04;122;0001;2001; ;339039;05;100", 300, 0, 0, 300, "DD"},
        // A class-2 account with nothing until May: its zero opening is a credit, the closing a debit.
        {5, "10;211110100;00000000", 0, 40, 0, 40, "CD"},
    };
    for (int m = 1; m <= 5; ++m) {
        const QList<Linha> linhas = geraMes(m);
        for (const Caso &c : casos) {
            if (c.mes != m) continue;
            SCOPED_TRACE(std::to_string(m) + " " + c.chave);
            const Linha *l = procura(linhas, QString::fromLatin1(c.chave));
            ASSERT_NE(l, nullptr) << "written: " << linhaDe(linhas, QString::fromLatin1(c.chave).left(12)).toStdString();
            EXPECT_EQ(l->inicial, reais(c.inicial));
            EXPECT_EQ(l->debito, reais(c.debito));
            EXPECT_EQ(l->credito, reais(c.credito));
            EXPECT_EQ(l->final, reais(c.final));
            EXPECT_EQ(l->naturezaInicial + l->naturezaFinal, QLatin1String(c.naturezas));
        }
        // Accounts with nothing to tell are not written; the entries of another entity are not read.
        if (m < 5) {
            EXPECT_EQ(procura(linhas, QStringLiteral("10;211110100;00000000")), nullptr);
        }
        if (m == 1) {
            EXPECT_EQ(procura(linhas, QStringLiteral("10;632100000;00000000")), nullptr);
        }
        // The type without a movement query has its account row alone.
        for (const Linha &l : linhas) EXPECT_FALSE(l.conta == u"899000000" && l.tipo != u"10") << l.chave.toStdString();
    }
}

// Without the prior-year payables registry the type-14 keys use the entry's unit and number, and the run
// logs one error; with it, the registry's unit, original unit and commitment number.
TEST_F(ArquivoBalancete, RestosAPagar) {
    const QString semRegistro = QStringLiteral("14;632100000;00000000;02;02001;02001;04;122;0001;2001; ;339039;05;100;15;2016");
    geraMes(1);
    QList<Linha> linhas = geraMes(2);
    EXPECT_NE(procura(linhas, semRegistro), nullptr);
    int erros = 0;
    for (const despesa_teste::EntradaLog &e : log())
        if (e.campo == u"RESTOS A PAGAR") {
            ++erros;
            EXPECT_EQ(e.status, QStringLiteral("ERRO"));
            EXPECT_EQ(e.descricao, QStringLiteral("Configure os Restos a Pagar, caso existam!"));
        }
    EXPECT_EQ(erros, 1);

    Tabela restos(QList<DefinicaoCampo>{{QStringLiteral("NRO_EMP_TARV")}, {QStringLiteral("EXERCICIO_EMP")}, {QStringLiteral("COD_UNIDADE")},
                                        {QStringLiteral("COD_UNIDADE_ORIG")}, {QStringLiteral("NRO_EMP_SICOM")}});
    restos.abre();
    restos.anexaCarregada({"15", "2016", "03001", "02001", "777"});
    ASSERT_TRUE(documentos::salva(bd.banco, restos, QStringLiteral("TCEMG_RESTOS.XML")));
    linhas = geraMes(3);
    const Linha *l = procura(linhas, QStringLiteral("14;632100000;00000000;02;03001;02001;04;122;0001;2001; ;339039;05;100;777;2016"));
    ASSERT_NE(l, nullptr);
    // February's row was saved under the unmapped key: March still opens from it.
    EXPECT_EQ(l->inicial, reais(-80));
    EXPECT_EQ(procura(linhas, semRegistro), nullptr);
}

// The closing month opens from the rows saved for December and reads only the closing entries.
TEST_F(ArquivoBalancete, MesTreze) {
    dados(R"SQL(
INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, '12', '111110100', 1390, 7, 0, 1397);
INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, '13', '111110100', 0, 5, 0, 5);
INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, '12', '211110100', 40, 0, 0, 40);
INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, '14', '211110100', 0, 0, 5, -5);
INSERT INTO SICOM_MG_SALDOS (CODIGO, EMPRESA, MES, EXERCICIO, CONTACONTABIL, CONTACORRENTE, DETALHE, SALDOINICIAL, DEBIT, CREDIT, SALDOFINAL)
  VALUES (0, 1, 12, 2017, '111110100', '17', '111110100;00000000;F;1001;100;', 1390, 7, 0, 1397);
INSERT INTO SICOM_MG_SALDOS (CODIGO, EMPRESA, MES, EXERCICIO, CONTACONTABIL, CONTACORRENTE, DETALHE, SALDOINICIAL, DEBIT, CREDIT, SALDOFINAL)
  VALUES (0, 1, 12, 2017, '111110100', '00', '111110100;00000000;', 1390, 7, 0, 1397);
)SQL");
    const QList<Linha> linhas = geraMes(13);
    struct Caso {
        const char *chave;
        int inicial, debito, credito, final;
    } casos[] = {
        {"10;111110100;00000000", 1397, 5, 0, 1402},
        {"17;111110100;00000000;F;1001;100", 1397, 5, 0, 1402},
        // No saved December row: the account opens from the monthly table's December closing.
        {"10;211110100;00000000", 40, 0, 5, 35},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.chave);
        const Linha *l = procura(linhas, QString::fromLatin1(c.chave));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->inicial, reais(c.inicial));
        EXPECT_EQ(l->debito, reais(c.debito));
        EXPECT_EQ(l->credito, reais(c.credito));
        EXPECT_EQ(l->final, reais(c.final));
    }
    // The rows of the closing are saved as month 13.
    EXPECT_GT(fb::escalar(bd.banco.transacaoPadrao(), QStringLiteral("SELECT COUNT(*) FROM SICOM_MG_SALDOS WHERE MES = 13")).inteiro(), 0);
}

// Generating a month twice leaves one copy of its rows, and a failure while saving leaves the earlier ones.
TEST_F(ArquivoBalancete, RegerarSubstituiOMes) {
    geraMes(1);
    const auto conta = [this] {
        return fb::escalar(bd.banco.transacaoPadrao(), QStringLiteral("SELECT COUNT(*) FROM SICOM_MG_SALDOS WHERE MES = 1 AND EMPRESA = 1"))
            .inteiro();
    };
    const int64_t primeira = conta();
    bd.banco.confirmaPadrao();
    EXPECT_GT(primeira, 0);
    geraMes(1);
    EXPECT_EQ(conta(), primeira);
    bd.banco.confirmaPadrao();
    // The database refuses a row of the month: nothing of the month is lost.
    dados("CREATE EXCEPTION E_TESTE_SALDOS 'recusado'; COMMIT;\n"
          "SET TERM ^ ;\n"
          "CREATE TRIGGER T_TESTE_SALDOS FOR SICOM_MG_SALDOS BEFORE INSERT AS BEGIN"
          " IF (NEW.CONTACORRENTE = '11') THEN EXCEPTION E_TESTE_SALDOS; END^\n"
          "SET TERM ; ^\nCOMMIT;");
    EXPECT_ANY_THROW(geraMes(1));
    EXPECT_EQ(conta(), primeira);
}

// A consortium account (type 20): the resource type tells the current year's commitments ("10000") from
// an earlier year's ("2" and the year). The query groups by a value that depends on the year: the engine
// must accept it, and the details add up to the account month after month.
TEST_F(ArquivoBalancete, ContaDeConsorcioTipo20) {
    dados(R"SQL(
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, TIPO) VALUES ('894100000', '(20)', 'A');
INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, TIPO) VALUES ('894200000', NULL, 'A');
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONCODIGO, VINGRUPO, FORN_IDENT, FORN_TIPO, ANO_RESTO)
  VALUES (101, 1, '894100000', '2017-02-14', '10', 120, 0, '0102010', '3.3.71.70.01', '10', '301', '0001', '2001', '01', '100', '12.345.678/0001-95', '1', '2017');
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONCODIGO, VINGRUPO, FORN_IDENT, FORN_TIPO, ANO_RESTO)
  VALUES (102, 1, '894100000', '2017-02-20', '10', 30, 0, '0102010', '3.3.71.70.01', '10', '301', '0001', '2001', '01', '100', '12.345.678/0001-95', '1', '2016');
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONCODIGO, VINGRUPO, FORN_IDENT, FORN_TIPO, ANO_RESTO)
  VALUES (103, 1, '894100000', '2017-03-20', '10', 0, 20, '0102010', '3.3.71.70.01', '10', '301', '0001', '2001', '01', '100', '12.345.678/0001-95', '1', '2017');
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (104, 1, '894200000', '2017-02-14', '10', 0, 150);
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (105, 1, '894200000', '2017-03-20', '10', 20, 0);
)SQL");
    const int saldos[2][5][4] = {{{0, 0, 0, 0}, {0, 150, 0, 150}, {150, 0, 20, 130}, {130, 0, 0, 130}, {130, 0, 0, 130}},
                                 {{0, 0, 0, 0}, {0, 0, 150, -150}, {-150, 20, 0, -130}, {-130, 0, 0, -130}, {-130, 0, 0, -130}}};
    QString sql;
    for (int c = 0; c < 2; ++c)
        for (int m = 0; m < 5; ++m)
            sql += QStringLiteral("INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, '%1', '%2', %3, %4, %5, %6);\n")
                       .arg(m + 1, 2, 10, QLatin1Char('0')).arg(c == 0 ? QStringLiteral("894100000") : QStringLiteral("894200000"))
                       .arg(saldos[c][m][0]).arg(saldos[c][m][1]).arg(saldos[c][m][2]).arg(saldos[c][m][3]);
    bd.banco.executaScript(sql);

    QList<QList<Linha>> meses;
    for (int m = 1; m <= 5; ++m) meses << geraMes(m);
    verificaMeses(meses);
    const QString atual = QStringLiteral("20;894100000;00000000;12345678000195;10000;10;301;337170;01;100");
    const QString anterior = QStringLiteral("20;894100000;00000000;12345678000195;22016;10;301;337170;01;100");
    struct Caso {
        int mes;
        const QString &chave;
        int inicial, debito, credito, final;
    } casos[] = {
        {2, atual, 0, 120, 0, 120}, {2, anterior, 0, 30, 0, 30}, {3, atual, 120, 0, 20, 100},
        {3, anterior, 30, 0, 0, 30}, {5, atual, 100, 0, 0, 100},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.mes) + " " + c.chave.toStdString());
        const Linha *l = procura(meses[c.mes - 1], c.chave);
        ASSERT_NE(l, nullptr) << "written: " << linhaDe(meses[c.mes - 1], QStringLiteral("20;")).toStdString();
        EXPECT_EQ(l->inicial, reais(c.inicial));
        EXPECT_EQ(l->debito, reais(c.debito));
        EXPECT_EQ(l->credito, reais(c.credito));
        EXPECT_EQ(l->final, reais(c.final));
    }
    // Both resource types are filled; nothing but the missing payables registry is an error.
    for (const despesa_teste::EntradaLog &e : log()) {
        EXPECT_NE(e.campo, QStringLiteral("TIPO DE RECURSO"));
        if (e.campo != u"RESTOS A PAGAR") {
            EXPECT_NE(e.status, QStringLiteral("ERRO")) << e.campo.toStdString();
        }
    }
}

// The prior-year payables document holds every entity's payables: the chamber's payable under the same
// number and year must not lend the city hall its unit and number, and the detail keeps one key all year.
TEST_F(ArquivoBalancete, RestosAPagarSoDaEntidade) {
    Tabela restos(QList<DefinicaoCampo>{{QStringLiteral("ENTIDADE"), TipoCampo::Inteiro, 0, 0}, {QStringLiteral("NRO_EMP_TARV")},
                                        {QStringLiteral("EXERCICIO_EMP")}, {QStringLiteral("COD_UNIDADE")}, {QStringLiteral("COD_UNIDADE_ORIG")},
                                        {QStringLiteral("NRO_EMP_SICOM")}});
    restos.abre();
    restos.anexaCarregada({1, "15", "2016", "03001", "02001", "777"});
    restos.anexaCarregada({2, "15", "2016", "01001", "01001", "999"});
    ASSERT_TRUE(documentos::salva(bd.banco, restos, QStringLiteral("TCEMG_RESTOS.XML")));
    QList<QList<Linha>> meses;
    for (int m = 1; m <= 5; ++m) meses << geraMes(m);
    verificaMeses(meses);
    const QString propria = QStringLiteral("14;632100000;00000000;02;03001;02001;04;122;0001;2001; ;339039;05;100;777;2016");
    for (int m = 2; m <= 5; ++m) {
        SCOPED_TRACE(m);
        const Linha *l = procura(meses[m - 1], propria);
        ASSERT_NE(l, nullptr) << "written: " << linhaDe(meses[m - 1], QStringLiteral("14;")).toStdString();
        EXPECT_EQ(l->final, reais(-80));
        for (const Linha &x : meses[m - 1]) EXPECT_FALSE(x.chave.contains(QStringLiteral(";999;"))) << x.chave.toStdString();
    }
}

// An entity without ledger rows gets an empty trial balance, and the run's own layout check finds nothing
// wrong with it.
TEST_F(ArquivoBalancete, SemLancamentosArquivoVazioSemErro) {
    gerador->ctx.entidade = 3;
    EXPECT_TRUE(geraMes(5).isEmpty());
    QFile f(gerador->PathCSV + QStringLiteral("BALANCETE.CSV"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 0);
    for (const despesa_teste::EntradaLog &e : log())
        EXPECT_NE(e.status, QStringLiteral("ERRO")) << e.campo.toStdString() << ": " << e.descricao.toStdString();
}

// With the state's standard plan in use the chart has no column sets for the details: the file keeps its
// account rows alone and the log says why, once.
TEST_F(ArquivoBalancete, PlanoPadraoAvisaQueOsDetalhesNaoVao) {
    dados("UPDATE ESTADOS_PCASP SET UTILIZA_PLANO_PADRAO = 'S' WHERE UF = 'MG';");
    const QList<Linha> linhas = geraMes(1);
    ASSERT_FALSE(linhas.isEmpty());
    for (const Linha &l : linhas) EXPECT_EQ(l.tipo, QStringLiteral("10")) << l.chave.toStdString();
    int avisos = 0;
    for (const despesa_teste::EntradaLog &e : log())
        if (e.campo == u"CONTA CORRENTE") {
            ++avisos;
            EXPECT_EQ(e.status, QStringLiteral("ADVERTENCIA"));
            EXPECT_TRUE(e.descricao.contains(QStringLiteral("NÃO FORAM ENVIADOS"))) << e.descricao.toStdString();
            EXPECT_TRUE(e.descricao.contains(QStringLiteral("UTILIZA_PLANO_PADRAO"))) << e.descricao.toStdString();
        }
    EXPECT_EQ(avisos, 1);
}

// An account opens from the closing saved for the previous month, also when the monthly account table
// says otherwise (a month imported or regenerated after the ledger changed); so does a detail.
TEST_F(ArquivoBalancete, AberturaDoFechamentoSalvoDoMesAnterior) {
    for (int m = 1; m <= 3; ++m) geraMes(m);
    dados("UPDATE SICOM_MG_SALDOS SET SALDOFINAL = 25 WHERE MES = 3 AND CONTACONTABIL = '899000000' AND CONTACORRENTE = '00';"
          "UPDATE SICOM_MG_SALDOS SET SALDOFINAL = 333 WHERE MES = 3 AND CONTACONTABIL = '622130100' AND CONTACORRENTE = '11'"
          " AND DETALHE LIKE '%;2001;%';");
    bd.banco.confirmaPadrao();
    const QList<Linha> abril = geraMes(4);
    struct Caso {
        const char *chave;
        int inicial, final;
    } casos[] = {
        {"10;899000000;00000000", 25, 25}, // the account table opens April at 10
        {"11;622130100;00000000;02;02001;04;122;0001;2001; ;339039;05;100", 333, 333},
        {"11;622130100;00000000;02;02001;04;122;0001;2002; ;339039;05;100", 50, 50}, // untouched
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.chave);
        const Linha *l = procura(abril, QString::fromLatin1(c.chave));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->inicial, reais(c.inicial));
        EXPECT_EQ(l->final, reais(c.final));
    }
}

// A whole year with December and the closing: the monthly account table summed from the entries (the
// closing entries of 31/12 as month 13), every month generated in sequence. Each month balances with its
// natures, its details add up to their accounts, debits equal credits, and each month opens where the
// last closed, month 13 included. The closing entry of 31/12 is month 13's, not December's.
TEST_F(ArquivoBalancete, AnoInteiroComFechamento) {
    dados(R"SQL(
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI, CODRE, FONCODIGO, VINGRUPO) VALUES (17, 1, '621200000', '2017-12-20', '10', 0, 7, '1.1.1.2.50.0.1.00', '01', '100');
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONCODIGO, VINGRUPO)
  VALUES (18, 1, '622130100', '2017-12-31', '31', 0, 50, '0102010', '3.3.90.39.05', '04', '122', '0001', '2002', '01', '100');
INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (19, 1, '211110100', '2017-12-31', '31', 50, 0);
DELETE FROM CONPLA_TCE_MES;
)SQL");
    QString sql;
    for (int m = 1; m <= 12; ++m) {
        const QString mm = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        sql += QStringLiteral(
                   "INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)"
                   " SELECT UG, '%1', BALCO, SUM(INICIAL), SUM(D), SUM(C), SUM(INICIAL) + SUM(D) - SUM(C) FROM ("
                   " SELECT UG, BALCO,"
                   " CASE WHEN EXTRACT(MONTH FROM DATAE) < %2 OR IE IN ('0', '1') THEN DEBIT - CREDI ELSE 0 END AS INICIAL,"
                   " CASE WHEN EXTRACT(MONTH FROM DATAE) = %2 AND IE NOT IN ('0', '1') THEN DEBIT ELSE 0 END AS D,"
                   " CASE WHEN EXTRACT(MONTH FROM DATAE) = %2 AND IE NOT IN ('0', '1') THEN CREDI ELSE 0 END AS C"
                   " FROM CONDIA_TCE WHERE UG = 1 AND EXTRACT(MONTH FROM DATAE) <= %2 AND IE < '30') GROUP BY UG, BALCO;\n"
                   "INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, '%1', '899000000', 10, 0, 0, 10);\n")
                   .arg(mm)
                   .arg(m);
    }
    sql += QStringLiteral("INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)"
                          " SELECT UG, '13', BALCO, 0, SUM(DEBIT), SUM(CREDI), SUM(DEBIT) - SUM(CREDI) FROM CONDIA_TCE"
                          " WHERE UG = 1 AND IE >= '30' GROUP BY UG, BALCO;\n");
    bd.banco.executaScript(sql);

    QList<QList<Linha>> meses;
    for (int m = 1; m <= 13; ++m) meses << geraMes(m);
    verificaMeses(meses);

    struct Caso {
        int mes;
        const char *chave;
        int inicial, debito, credito, final;
    } casos[] = {
        // December: the entry of 20/12 only; the closing entry of 31/12 is the closing month's.
        {12, "17;111110100;00000000;F;1001;100", 1390, 7, 0, 1397},
        {12, "10;111110100;00000000", 1390, 7, 0, 1397},
        {13, "17;111110100;00000000;F;1001;100", 1397, 5, 0, 1402},
        {13, "10;111110100;00000000", 1397, 5, 0, 1402},
        // Details without closing entries are carried into the closing month with their December balance.
        {13, "11;622130100;00000000;02;02001;04;122;0001;2001; ;339039;05;100", 300, 0, 0, 300},
        {13, "11;622130100;00000000;02;02001;04;122;0001;2002; ;339039;05;100", 50, 0, 50, 0},
        {13, "12;621200000;00000000;11125001;100", -207, 0, 0, -207},
        {13, "14;632100000;00000000;02;02001;02001;04;122;0001;2001; ;339039;05;100;15;2016", -80, 0, 0, -80},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.mes) + " " + c.chave);
        const Linha *l = procura(meses[c.mes - 1], QString::fromLatin1(c.chave));
        ASSERT_NE(l, nullptr) << "written: " << linhaDe(meses[c.mes - 1], QString::fromLatin1(c.chave).left(12)).toStdString();
        EXPECT_EQ(l->inicial, reais(c.inicial));
        EXPECT_EQ(l->debito, reais(c.debito));
        EXPECT_EQ(l->credito, reais(c.credito));
        EXPECT_EQ(l->final, reais(c.final));
    }
}

// The nature of a zero opening follows the account's class; any other balance its sign; a zero closing
// keeps the opening's nature.
TEST(BalanceteNatureza, SaldoZeroPorClasseESinal) {
    struct Caso {
        const char *conta;
        int saldo;
        const char *inicial;
        const char *finalZero; // nature of a zero closing after that opening
    } casos[] = {
        {"111110100", 0, "D", "D"}, {"211110100", 0, "C", "C"}, {"311110100", 0, "D", "D"}, {"411110100", 0, "C", "C"},
        {"511110100", 0, "D", "D"}, {"621200000", 0, "C", "C"}, {"711110000", 0, "D", "D"}, {"821110100", 0, "C", "C"},
        {"211110100", 5, "D", "D"}, {"111110100", -5, "C", "C"}, {"821110100", 7, "D", "D"}, {"711110000", -7, "C", "C"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.conta) + " " + std::to_string(c.saldo));
        const QString inicial = balancete::naturezaSaldoInicial(QString::fromLatin1(c.conta), Dinheiro::deInteiro(c.saldo));
        EXPECT_EQ(inicial, QLatin1String(c.inicial));
        EXPECT_EQ(balancete::naturezaSaldoFinal(inicial, Dinheiro()), QLatin1String(c.finalZero));
        EXPECT_EQ(balancete::naturezaSaldoFinal(inicial, Dinheiro::deInteiro(3)), QStringLiteral("D"));
        EXPECT_EQ(balancete::naturezaSaldoFinal(inicial, Dinheiro::deInteiro(-3)), QStringLiteral("C"));
    }
}

} // namespace

namespace {

// May generated first thing (no month saved before) computes and saves January to April on the way: its
// file is the same as at the end of the month-by-month run, and so is April's afterwards.
TEST_F(ArquivoBalancete, MesSemOAnteriorCalculaOsQueFaltam) {
    mes(5);
    const QStringList direto = gera(QStringLiteral("BALANCETE"));
    EXPECT_EQ(fb::escalar(bd.banco.transacaoPadrao(), QStringLiteral("SELECT COUNT(DISTINCT MES) FROM SICOM_MG_SALDOS WHERE EMPRESA = 1"))
                  .inteiro(),
              5);
    bd.banco.confirmaPadrao();
    QStringList emSequencia;
    for (int m = 1; m <= 5; ++m) {
        mes(m);
        emSequencia = gera(QStringLiteral("BALANCETE"));
    }
    EXPECT_EQ(direto, emSequencia);
    EXPECT_TRUE(direto.contains(QStringLiteral("11;622130100;00000000;02;02001;04;122;0001;2002; ;339039;05;100;50,00;D;0,00;0,00;50,00;D;")))
        << direto.join(u'\n').toStdString();
}

} // namespace

#include "registries/saldos_balancete.h"

namespace {

QString escreve(const QString &pasta, const QByteArray &conteudo) {
    const QString caminho = pasta + QStringLiteral("/IMPORTA.CSV");
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(conteudo);
    return caminho;
}

// April's file imported into an empty table gives the same May as the month-by-month run.
TEST_F(ArquivoBalancete, ImportarAbrilEGerarMaio) {
    QStringList maio;
    QByteArray abril;
    for (int m = 1; m <= 5; ++m) {
        mes(m);
        maio = gera(QStringLiteral("BALANCETE"));
        if (m == 4) {
            QFile f(gerador->PathCSV + QStringLiteral("BALANCETE.CSV"));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            abril = f.readAll();
        }
    }
    dados("DELETE FROM SICOM_MG_SALDOS;");
    bd.banco.confirmaPadrao();
    const QString caminho = escreve(pasta.path(), abril);
    // Twice: the second import replaces the first.
    saldos_balancete::grava(bd.banco, 4, 2017, caminho, 1);
    const int linhas = saldos_balancete::grava(bd.banco, 4, 2017, caminho, 1);
    EXPECT_EQ(linhas, abril.count('\n'));
    EXPECT_EQ(fb::escalar(bd.banco.transacaoPadrao(), QStringLiteral("SELECT COUNT(*) FROM SICOM_MG_SALDOS")).inteiro(), linhas);
    EXPECT_EQ(fb::escalar(bd.banco.transacaoPadrao(),
                          QStringLiteral("SELECT SALDOINICIAL FROM SICOM_MG_SALDOS WHERE CONTACORRENTE = '00' AND CONTACONTABIL = '621200000'"))
                  .dinheiro(),
              reais(-200));
    bd.banco.confirmaPadrao();
    mes(5);
    EXPECT_EQ(gera(QStringLiteral("BALANCETE")), maio);
}

// A damaged file is refused whole, naming its line; the rows saved before stay as they were.
TEST_F(ArquivoBalancete, ImportacaoRecusaArquivoDanificado) {
    const QByteArray boa = "10;111110100;00000000;1234,56;C;0,00;0,00;1234,56;C;\r\n";
    struct Caso {
        const char *nome;
        QByteArray conteudo;
        const char *mensagem;
    } casos[] = {
        {"campos a menos", boa + "17;111110100;00000000;F;1001;1430,00;D;0,00;40,00;1390,00;D;\r\n", "Linha 2: o registro 17 tem 11 campos"},
        {"valor que não é número", boa + "10;111110200;00000000;1234,56;C;0,00;0,00;1234,56;C;\r\n" + "10;111110300;00000000;12x4,56;D;0,00;0,00;1234,56;D;\r\n", "Linha 3: o valor \"12x4,56\""},
        {"natureza desconhecida", "10;111110100;00000000;1234,56;X;0,00;0,00;1234,56;C;\r\n", "Linha 1: a natureza \"X\""},
        {"registro que não é do balancete", boa + "99;\r\n", "Linha 2: o registro \"99\""},
        {"arquivo binário", boa + QByteArray("PK\x03\x04\0\0;;", 8) + "\r\n", "Linha 2: o arquivo não é um texto"},
        // Nothing to import must not empty the month.
        {"arquivo vazio", "", "O arquivo não tem nenhum registro de balancete. Nenhum saldo foi alterado."},
        {"só linhas em branco", "\r\n  \r\n\r\n", "O arquivo não tem nenhum registro de balancete."},
        // The next month would read one of the two at random.
        {"chave repetida", boa + "10;111110200;00000000;1,00;D;0,00;0,00;1,00;D;\r\n"
                                 "10;111110100;00000000;1,00;D;0,00;0,00;1,00;D;\r\n",
         "Linha 3: o registro 10 repete a conta e o detalhe da linha 1 (111110100;00000000;)"},
        {"valor grande demais", "10;111110100;00000000;999999999999999,99;D;0,00;0,00;1234,56;C;\r\n",
         "Linha 1: o valor \"999999999999999,99\" (campo 4) é grande demais"},
        {"três casas decimais", boa + "10;111110200;00000000;1,00;D;0,005;0,00;1,00;D;\r\n",
         "Linha 2: o valor \"0,005\" (campo 6) tem mais de duas casas decimais"},
        {"vírgula sem inteiro", "10;111110100;00000000;,50;D;0,00;0,00;1234,56;C;\r\n", "Linha 1: o valor \",50\" (campo 4) não é um número"},
        {"ponto como separador", "10;111110100;00000000;1.234,56;D;0,00;0,00;1234,56;C;\r\n", "Linha 1: o valor \"1.234,56\" (campo 4) não é um número"},
    };
    dados("INSERT INTO SICOM_MG_SALDOS (CODIGO, EMPRESA, MES, EXERCICIO, CONTACONTABIL, CONTACORRENTE, DETALHE, SALDOINICIAL, DEBIT, CREDIT,"
          " SALDOFINAL) VALUES (0, 1, 4, 2017, '111110100', '00', '111110100;00000000;', 1, 2, 3, 0);");
    bd.banco.confirmaPadrao();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            saldos_balancete::grava(bd.banco, 4, 2017, escreve(pasta.path(), c.conteudo), 1);
            ADD_FAILURE() << "accepted";
        } catch (const saldos_balancete::ErroImportacao &e) {
            EXPECT_TRUE(e.mensagem().startsWith(QString::fromUtf8(c.mensagem))) << e.mensagem().toStdString();
        }
        EXPECT_EQ(fb::escalar(bd.banco.transacaoPadrao(), QStringLiteral("SELECT COUNT(*) || '/' || MIN(DEBIT) FROM SICOM_MG_SALDOS")).texto(),
                  QStringLiteral("1/2.0000"));
        bd.banco.confirmaPadrao();
    }
    // The largest amount the table holds, negative and positive, and one place: stored exactly.
    EXPECT_EQ(saldos_balancete::grava(bd.banco, 4, 2017,
                                      escreve(pasta.path(), "10;111110100;00000000;99999999999999,99;C;0,5;-3;1;D;\r\n"
                                                            "10;111110200;00000000;0;D;0,00;0,00;0,00;D;\r\n"), 1),
              2);
    EXPECT_EQ(fb::escalar(bd.banco.transacaoPadrao(),
                          QStringLiteral("SELECT SALDOINICIAL || '|' || DEBIT || '|' || CREDIT FROM SICOM_MG_SALDOS WHERE CONTACONTABIL = '111110100'"))
                  .texto(),
              QStringLiteral("-99999999999999.9900|0.5000|-3.0000"));
    bd.banco.confirmaPadrao();
    // The register-10 line of the example: the credit opening stored negative under the account's key.
    EXPECT_EQ(saldos_balancete::grava(bd.banco, 4, 2017, escreve(pasta.path(), boa), 1), 1);
    EXPECT_EQ(fb::escalar(bd.banco.transacaoPadrao(),
                          QStringLiteral("SELECT CONTACORRENTE || '|' || DETALHE || '|' || SALDOINICIAL || '|' || SALDOFINAL FROM SICOM_MG_SALDOS"))
                  .texto(),
              QStringLiteral("00|111110100;00000000;|-1234.5600|-1234.5600"));
}

} // namespace

#include "../../engine/instalacao_demo.h"

namespace {

// The trial balances January to May of the city hall of an installation, in sequence, read back from the
// written files; `tipos` gets the most record types one month had.
QList<QList<Linha>> mesesDaInstalacao(const QString &raiz, const QString &remessas, int &tipos, int &erros) {
    fb::Banco ano = fb::Banco::conecta(raiz + QStringLiteral("/ARQ2017/TARV2017.FDB"), fb::Credenciais{});
    fb::Banco pcasp = fb::Banco::conecta(raiz + QStringLiteral("/TABDEF/TCE_PCASP.FDB"), fb::Credenciais{});
    TelaGravador tela;
    TdmGera2017 gerador(ano, tela, raiz + QStringLiteral("/ARQ2017/"));
    gerador.conexaoPCASP = [&pcasp]() -> fb::Banco & { return pcasp; };
    gerador.ctx.tipo = listas::TipoGeracao::BalanceteContabil;
    gerador.arquivosEscolhidos = catalogo::nomesDoTipo(listas::TipoGeracao::BalanceteContabil);
    gerador.PathCSV = remessas + u'/';
    gerador.ctx.entidade = 1;
    gerador.ctx.codigoOrgao = QStringLiteral("02");
    QList<QList<Linha>> meses;
    tipos = 0;
    for (int m = 1; m <= 5; ++m) {
        gerador.ctx.definePeriodo(2017, m);
        gerador.geraArquivo(QStringLiteral("BALANCETE"));
        QFile f(gerador.PathCSV + QStringLiteral("BALANCETE.CSV"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QStringDecoder("windows-1252").decode(f.readAll());
        meses << leLinhas(texto.split(QStringLiteral("\r\n")));
        QSet<QString> vistos;
        for (const Linha &l : meses.last()) vistos.insert(l.tipo);
        tipos = std::max(tipos, static_cast<int>(vistos.size()));
    }
    erros = gerador.Log.erros();
    return meses;
}

// The demo's ledger.
TEST(BalanceteDemonstracao, JaneiroAMaioFechamEntreSi) {
    InstalacaoDemo inst;
    int tipos = 0, erros = 0;
    verificaMeses(mesesDaInstalacao(inst.raiz(), inst.remessas(), tipos, erros));
    EXPECT_GE(tipos, 8); // register 10 and seven current-account types
    EXPECT_EQ(erros, 0);
}

// The scaled demo's ledger (two blocks on top of the demo's).
TEST(BalanceteDemonstracao, EscalaFechaEntreSi) {
    QTemporaryDir pasta;
    demo::Opcoes op;
    op.pasta = pasta.path() + QStringLiteral("/inst");
    op.escala = 3;
    ASSERT_TRUE(demo::cria(op).criou);
    QDir().mkpath(pasta.path() + QStringLiteral("/remessas"));
    int tipos = 0, erros = 0;
    const QList<QList<Linha>> meses = mesesDaInstalacao(op.pasta, pasta.path() + QStringLiteral("/remessas"), tipos, erros);
    verificaMeses(meses);
    EXPECT_GT(meses.last().size(), 60); // the demo alone writes 30 records in May
    EXPECT_EQ(erros, 0);
}

} // namespace
