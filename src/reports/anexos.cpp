/*
 * Builds the printable annexes II to VIII as DocumentoRelatorio values from the accounting:
 * education and health application, expense by function, personnel expense with net current
 * revenue, and FUNDEB. A TdmAnexos takes its year from the client table. anexo(n) calls the
 * annex's builder, which starts from base for the header, loads the period's revenue lines with
 * leReceitas where needed, runs its queries in one transaction and passes totals to the calcula
 * functions. Their results are also left in members for the caller, while vlrEnsino, vlrSaude,
 * gestor, inicio and fim are read as the caller set them.
 */
#include "reports/anexos.h"

#include "data/fb.h"
#include "data/ini.h"
#include "data/tdm.h"

#include <QDir>
#include <QFileInfo>

#include <QHash>
#include <QLocale>
#include <QMap>

#include <stdexcept>

namespace relatorios {

namespace {

// Prints a date with leading zeros, e.g. 1 March 2017 as "01/03/2017", for the period line of the
// header.
QString sqlData(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Indexed by the annex number minus 2: annex II at 0 through annex VIII at 6, in the same order as
// the Roman numerals in base and the legal bases below.
const char *const Titulos[] = {
    "Demonstrativos das Receitas e Despesas com Manutenção e Desenvolvimento do Ensino (Art.212 da C.F)",
    "Demonstrativo da Aplicação na Manutenção e Desenvolvimento do Ensino (Art. 212 da CR/88)",
    "Demonstrativo das Receitas e Despesas com Ações e Serviços Públicos de Saúde",
    "Demonstrativo dos Gastos nas Ações e Serviços Públicos de Saúde (Art. 198, §2º, III da CR/88, LC 141/2012 e IN 05/2012)",
    "Demonstrativo da Aplicação do Resíduo (art. 25 da LC 141/2012)",
    "Demonstrativo da Despesa com Pessoal por Poder",
    "Fundo de Manutenção e Desenvolvimento da Educação Básica e de Valorização dos Profissionais da Educação - FUNDEB",
};
const char *const BasesLegais[] = {
    "(Art.212 da C.F; Emenda Constitucional nº 53/06, leis nº 9.394/96 e 11.494/07)",
    "(Art. 212 da CR/88; Lei nº 9.394/96)",
    "(Art. 198, §2º, III da CR/88; LC nº 141/2012)",
    "(Art. 198, §2º, III da CR/88; LC nº 141/2012; IN 05/2012)",
    "(Art. 25 da LC nº 141/2012)",
    "(Arts. 19 e 20 da LC nº 101/2000)",
    "(Lei nº 11.494/2007)",
};

// One tax of the revenue base: its heading, the court revenue codes summed under it and the label
// of its deduction line.
struct SubGrupo {
    const char *titulo;
    QStringList codigos;
    const char *deducao;
};

// The revenue base of the education and health annexes (codes for 2016 and 2017).
QList<SubGrupo> subgruposImpostos() {
    // Each code has ten characters and is compared with the first ten characters of a revenue
    // line's origin code.
    return {
        {"1.1 - Receita resultante do Imposto sobre a Propriedade Predial e Territorial Urbana (IPTU)",
         {"1112.02.00", "1911.38.00", "1913.11.00", "1931.11.00"}, "(-) Deduções da Receita do IPTU"},
        {"1.2 - Receita resultante do Imposto sobre Transmissão Inter Vivos (ITBI)",
         {"1112.08.00", "1911.39.00", "1913.12.00", "1931.12.00"}, "(-) Deduções da Receita do ITBI"},
        {"1.3 - Receita resultante do Imposto sobre Serviços de Qualquer Natureza (ISS)",
         {"1113.05.01", "1113.05.02", "1911.40.00", "1913.13.00", "1931.13.00"}, "(-) Deduções da Receita do ISS"},
        {"1.4 - Receita resultante do Imposto de Renda Retido na Fonte (IRRF)", {"1112.04.31", "1112.04.34"},
         "(-) Deduções da Receita do IRRF"},
        {"1.5 - Receita resultante do Imposto Territorial Rural (ITR) (CF, ART. 153, §4º, inciso III)",
         {"1112.01.01", "1911.08.01", "1913.08.00", "1931.04.00"}, "(-) Deduções da Receita do ITR"},
    };
}
// The transfer lines of group 2 of the revenue base, printed in this order.
const QStringList CodigosTransferencias = {"1721.01.02", "1721.01.03", "1721.01.04", "1721.01.05", "1721.36.00",
                                           "1722.01.01", "1722.01.02", "1722.01.04", "1721.01.32"};

struct SubFuncao {
    const char *codigo;
    const char *nome;
};
// Sub-functions counted in both areas; subfuncoes adds those of education or health, and expense
// of any other sub-function is left out of the annexes.
const QList<SubFuncao> SubfuncoesComuns = {{"122", "Administração Geral"},
                                           {"128", "Formação de Recursos Humanos"},
                                           {"271", "Previdência Básica"},
                                           {"272", "Previdência do Regime Estatutário"},
                                           {"273", "Previdência Complementar"}};
QList<SubFuncao> subfuncoes(bool ensino) {
    QList<SubFuncao> l = SubfuncoesComuns;
    if (ensino) {
        l << SubFuncao{"361", "Ensino Fundamental"} << SubFuncao{"365", "Educação Infantil"}
          << SubFuncao{"366", "Educação de Jovens e Adultos"} << SubFuncao{"367", "Educação Especial"};
    } else {
        l << SubFuncao{"301", "Atenção Básica"} << SubFuncao{"302", "Assistência Hospitalar e Ambulatorial"}
          << SubFuncao{"303", "Suporte Profilático e Terapêutico"} << SubFuncao{"304", "Vigilância Sanitária"}
          << SubFuncao{"305", "Vigilância Epidemiológica"} << SubFuncao{"306", "Alimentação e Nutrição"}
          << SubFuncao{"511", "Saneamento Básico Rural (quando for o caso, conforme art. 3°, VI e VII, da LC n. 141/2012)"}
          << SubFuncao{"512", "Saneamento Básico Urbano (quando for o caso, conforme art. 3°, VI e VII, da LC n. 141/2012)"};
    }
    return l;
}

// The fund of each area.
struct Fundo {
    const char *vingrupo;
    const char *vincodigo;
};
// A fund is the VINGRUPO and VINCODIGO pair on which the expense, payable, cash and revenue
// filters of each area work.
constexpr Fundo FundoEnsino{"001", "000"};
constexpr Fundo FundoSaude{"002", "000"};
constexpr Fundo FundoFundeb{"018", "000"};

// Reads the single value of a one-column query as money.
Dinheiro dinheiroEscalar(fb::Transacao &tr, const QString &sql, const QVector<Valor> &p) {
    return fb::escalar(tr, sql, p).dinheiro();
}

// Expense of an area by function, sub-function and program: paid, processed and unprocessed payables.
const QString SqlDespesaArea = QStringLiteral(
    "SELECT D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, MAX(P.NOME) AS NOMEPROGRAMA,"
    " SUM(DN.EMPMES) AS EMPENHADO, SUM(DN.LIQMES) AS LIQUIDADO, SUM(DN.PAGOMES) AS PAGO"
    " FROM DESPESA_NIVEL(?, ?) DN"
    " INNER JOIN DESDIS D ON D.FICHA = DN.FICHA"
    " LEFT JOIN TABPROGRAMA P ON P.PROGRAMA = D.PROGRAMA"
    " WHERE D.FUNCAO = ? AND D.VINGRUPO = ? AND D.VINCODIGO = ? AND COALESCE(D.EXTRA, 'N') = 'N'"
    " GROUP BY D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA ORDER BY D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA");

// Payables of earlier years still open of the area's former program and fund.
const QString SqlRestosAnteriores = QStringLiteral(
    "SELECT SUM(E.VADEM - COALESCE(E.VAPAG, 0)) FROM DESPES E"
    " INNER JOIN DESDIS D ON D.FICHA = E.FICHA"
    " WHERE D.BALCO STARTING WITH '3211' AND D.EXTRA = 'S' AND E.CFPRO_ANT STARTING WITH ?"
    " AND (COALESCE(E.VAPAG, 0) < E.VADEM OR E.DTPAG IS NULL) AND D.VINGRUPO = ? AND D.VINCODIGO = ?");

// Cash of a fund at a date.
const QString SqlCaixaFundo = QStringLiteral(
    "SELECT SUM(O.CREDI - O.DEBIT) FROM ORDCAI O"
    " INNER JOIN DESCON_DETALHE DD ON DD.CONTA = O.CONTA AND DD.CONTAD = O.CONTAD"
    " INNER JOIN DESCON C ON C.CONTA = O.CONTA"
    " WHERE O.DTLAN <= ? AND DD.VINGRUPO = ? AND DD.VINCODIGO = ?");

} // namespace

// Two-digit day and month name in lower case: 5 March 2017 gives "05 de março de 2017"; an invalid
// date gives an empty text.
QString dataPorExtenso(const QDate &d) {
    static const char *const meses[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
                                        "agosto", "setembro", "outubro", "novembro", "dezembro"};
    if (!d.isValid()) return {};
    return QStringLiteral("%1 de %2 de %3").arg(d.day(), 2, 10, QLatin1Char('0')).arg(QString::fromUtf8(meses[d.month() - 1])).arg(d.year());
}

// The entity name starts as the client's CLNT1 and is replaced by the TABEMPRESA name when that
// one is not blank; the three signature pairs come from the first CADCLI row, and the logo is
// decoded only when MOSTRA is "S". Moving the client table to its first row also moves the cursor
// the database module holds.
Cabecalho carregaCabecalho(TDM &tdm, int entidade) {
    Cabecalho c;
    Tabela &cli = tdm.CdsCliente();
    cli.primeiro();
    if (!cli.eof()) {
        c.entidade = cli.texto(QStringLiteral("CLNT1")).trimmed();
        c.cidade = cli.texto(QStringLiteral("CID")).trimmed();
    }
    fb::Transacao tr(tdm.Conexao(), true);
    const QString nome = fb::escalar(tr, QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"), {entidade}).texto().trimmed();
    if (!nome.isEmpty()) c.entidade = nome;
    Tabela t;
    fb::carregaTabela(tr, QStringLiteral("SELECT FIRST 1 PRE, PREN, CON, CONN, TES, TESN FROM CADCLI"), {}, t);
    if (!t.eof()) {
        c.assinaturas = {{t.texto(QStringLiteral("PRE")).trimmed(), t.texto(QStringLiteral("PREN")).trimmed()},
                         {t.texto(QStringLiteral("CON")).trimmed(), t.texto(QStringLiteral("CONN")).trimmed()},
                         {t.texto(QStringLiteral("TES")).trimmed(), t.texto(QStringLiteral("TESN")).trimmed()}};
    }
    Tabela logo;
    fb::carregaTabela(tr, QStringLiteral("SELECT FIRST 1 LOGO, MOSTRA FROM LOGO"), {}, logo);
    if (!logo.eof() && logo.texto(QStringLiteral("MOSTRA")).trimmed() == u"S")
        c.logo = QImage::fromData(logo.valor(QStringLiteral("LOGO")).bytes());
    tr.confirma();
    return c;
}

// Empty when the suite's "D" folder is not known; then leGestorFundeb returns an empty manager and
// gravaGestorFundeb writes nothing.
QString arquivoParametrosAnexos(TDM &tdm) {
    const QString pasta = tdm.caminhoSuite(QStringLiteral("D"));
    return pasta.isEmpty() ? QString() : QDir(pasta).filePath(QStringLiteral("TCEMGPARAM.ini"));
}

TGestorFundeb leGestorFundeb(TDM &tdm) {
    TGestorFundeb g;
    const QString arquivo = arquivoParametrosAnexos(tdm);
    if (arquivo.isEmpty()) return g;
    const ArquivoIni ini(arquivo);
    const QString s = QStringLiteral("GESTOR_FUNDEB");
    g.nome = ini.le(s, QStringLiteral("NOME"));
    g.cpf = ini.le(s, QStringLiteral("CPF"));
    g.cargo = ini.le(s, QStringLiteral("CARGO"));
    g.endereco = ini.le(s, QStringLiteral("ENDERECO"));
    g.telefone = ini.le(s, QStringLiteral("TEL"));
    return g;
}

void gravaGestorFundeb(TDM &tdm, const TGestorFundeb &g) {
    const QString arquivo = arquivoParametrosAnexos(tdm);
    // Writes only into an existing folder, so no ini file is created where the folder is missing.
    if (arquivo.isEmpty() || !QFileInfo(QFileInfo(arquivo).absolutePath()).isDir()) return;
    ArquivoIni ini(arquivo);
    const QString s = QStringLiteral("GESTOR_FUNDEB");
    ini.grava(s, QStringLiteral("NOME"), g.nome);
    ini.grava(s, QStringLiteral("CPF"), g.cpf);
    ini.grava(s, QStringLiteral("CARGO"), g.cargo);
    ini.grava(s, QStringLiteral("ENDERECO"), g.endereco);
    ini.grava(s, QStringLiteral("TEL"), g.telefone);
    ini.salva();
}

// The year is MEXER of the first client row (0 when it is not a number, as QString::toInt gives),
// or the current year when the client table has no row.
TdmAnexos::TdmAnexos(TDM &tdm, int entidade) : tdm_(tdm), entidade_(entidade) {
    Tabela &cli = tdm_.CdsCliente();
    cli.primeiro();
    ano = cli.eof() ? QDate::currentDate().year() : cli.texto(QStringLiteral("MEXER")).trimmed().toInt();
}

DocumentoRelatorio TdmAnexos::base(int numero) {
    // The period defaults to the whole year; the defaults stay in inicio and fim, so later annexes
    // built by the same object use them too.
    if (!inicio.isValid()) inicio = QDate(ano, 1, 1);
    if (!fim.isValid()) fim = QDate(ano, 12, 31);
    const Cabecalho c = carregaCabecalho(tdm_, entidade_);
    DocumentoRelatorio d;
    d.nome = QStringLiteral("anexo%1").arg(numero);
    static const char *const romanos[] = {"II", "III", "IV", "V", "VI", "VII", "VIII"};
    // numero must be 2 to 8, as anexo ensures; annex 2 gives "ANEXO II" and index 0 of the title
    // and legal-basis tables.
    d.titulo = QStringLiteral("ANEXO ") + QString::fromLatin1(romanos[numero - 2]);
    d.descricao = QString::fromUtf8(Titulos[numero - 2]);
    d.baseLegal = QString::fromUtf8(BasesLegais[numero - 2]);
    d.entidade = c.entidade;
    d.logo = c.logo;
    d.periodo = QStringLiteral("PERÍODO: DE ") + sqlData(inicio) + QStringLiteral(" ATÉ ") + sqlData(fim);
    // The place-and-date line pairs the client's city with the end of the period written out, e.g.
    // "31 de dezembro de 2017".
    d.localData = c.cidade + QStringLiteral(", ") + dataPorExtenso(fim);
    d.assinaturas = c.assinaturas;
    return d;
}

// Annex 6 is the health layout by function built without reading the accounting, so every amount
// is zero; numbers outside 2 to 8 raise std::invalid_argument.
DocumentoRelatorio TdmAnexos::anexo(int numero) {
    switch (numero) {
    case 2: return anexoAplicacao(true);
    case 3: return anexoFuncao(true, false);
    case 4: return anexoAplicacao(false);
    case 5: return anexoFuncao(false, false);
    case 6: return anexoFuncao(false, true);
    case 7: return anexoPessoal();
    case 8: return anexoFundeb();
    default: throw std::invalid_argument("annex number out of range");
    }
}

// Replaces receitas_ with the period's revenue lines that moved (MES not zero), each with origin
// code, local code, name, fund pair and amount; somaReceita and the FUNDEB and net-revenue sums
// read this list, so each annex loads it before using them.
void TdmAnexos::leReceitas(fb::Transacao &tr) {
    Tabela t;
    fb::carregaTabela(tr,
                      QStringLiteral("SELECT T.CODRE_ORIGEM, A.CODRE, T.NOMRE, A.VINGRUPO, A.VINCODIGO, RN.MES"
                                     " FROM RECEITA_NIVEL(?, ?) RN"
                                     " INNER JOIN RECDIS A ON A.FICHA = RN.FICHA"
                                     " INNER JOIN RECTAB T ON T.CODRE = A.CODRE"
                                     " WHERE RN.MES <> 0"),
                      {inicio, fim}, t);
    receitas_.clear();
    for (t.primeiro(); !t.eof(); t.proximo())
        receitas_.append({t.texto(QStringLiteral("CODRE_ORIGEM")).trimmed(), t.texto(QStringLiteral("CODRE")).trimmed(),
                          t.texto(QStringLiteral("NOMRE")).trimmed(), t.texto(QStringLiteral("VINGRUPO")).trimmed(),
                          t.texto(QStringLiteral("VINCODIGO")).trimmed(), t.dinheiro(QStringLiteral("MES"))});
}

// A line counts when the first ten characters of its origin code are in the list: origin
// "1112.02.00.01" falls under "1112.02.00".
Dinheiro TdmAnexos::somaReceita(const QStringList &codigos) const {
    Dinheiro s;
    for (const LinhaReceita &r : receitas_)
        if (codigos.contains(r.origem.left(10))) s += r.valor;
    return s;
}

// total ends as every revenue line plus every deduction as the query returns it, so a deduction
// lowers the base only when its amount is negative.
SecaoRelatorio TdmAnexos::secaoReceitaBase(fb::Transacao &tr, bool somenteEnsino, Dinheiro &total) {
    // The court's revenue codes exist for 2016 and 2017; other years print the lines with zero.
    const bool comCodigos = ano == 2016 || ano == 2017;
    // One slot per tax group, in the order of subgruposImpostos, which the loop below uses again.
    QList<Dinheiro> deducoes(5);
    if (comCodigos) {
        // The deductions of each tax: the collection of the deducting lines whose deducted revenue is the tax.
        QString sql = QStringLiteral("SELECT R.CODRE_ORIGEM, SUM(RN.MES) AS VALOR FROM RECEITA_NIVEL(?, ?) RN"
                                     " INNER JOIN RECDIS A ON A.FICHA = RN.FICHA"
                                     " INNER JOIN RECORC_DEDUCOES B ON B.CODRE = A.CODRE"
                                     " INNER JOIN RECTAB R ON R.CODRE = B.CODRE_REF");
        QVector<Valor> p{inicio, fim};
        // The education annex counts only the deductions of the education fund; the health annex
        // takes those of every fund.
        if (somenteEnsino) {
            sql += QStringLiteral(" WHERE A.VINGRUPO = ? AND A.VINCODIGO = ?");
            p << QString::fromLatin1(FundoEnsino.vingrupo) << QString::fromLatin1(FundoEnsino.vincodigo);
        }
        sql += QStringLiteral(" GROUP BY R.CODRE_ORIGEM");
        Tabela t;
        fb::carregaTabela(tr, sql, p, t);
        const QList<SubGrupo> grupos = subgruposImpostos();
        for (t.primeiro(); !t.eof(); t.proximo()) {
            // A deducted code is cut to ten characters and added to the first group that lists it;
            // codes of no group are ignored.
            const QString codigo = t.texto(QStringLiteral("CODRE_ORIGEM")).trimmed().left(10);
            for (int i = 0; i < grupos.size(); ++i)
                if (grupos[i].codigos.contains(codigo)) {
                    deducoes[i] += t.dinheiro(QStringLiteral("VALOR"));
                    break;
                }
        }
    }
    // The description of a line is the plan's, also for a line without movement in the period: the first
    // plan row of the court's code (the code itself before its breakdowns).
    QStringList todos = CodigosTransferencias;
    for (const SubGrupo &g : subgruposImpostos()) todos << g.codigos;
    nomesPlano_.clear();
    if (comCodigos) {
        QString sql = QStringLiteral("SELECT SUBSTRING(T.CODRE_ORIGEM FROM 1 FOR 10) AS CODIGO, T.NOMRE FROM RECTAB T"
                                     " WHERE SUBSTRING(T.CODRE_ORIGEM FROM 1 FOR 10) IN (");
        QVector<Valor> p;
        // One placeholder per code, so the 28 codes of the revenue base travel as parameters of
        // the IN list.
        for (int i = 0; i < todos.size(); ++i) {
            sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
            p << todos[i];
        }
        sql += QStringLiteral(") ORDER BY T.CODRE_ORIGEM, T.CODRE");
        Tabela t;
        fb::carregaTabela(tr, sql, p, t);
        for (t.primeiro(); !t.eof(); t.proximo()) {
            const QString codigo = t.texto(QStringLiteral("CODIGO")).trimmed();
            const QString nome = t.texto(QStringLiteral("NOMRE")).trimmed();
            // The ordering puts the code itself before its breakdowns, and only the first
            // non-blank name of each code is kept.
            if (!nomesPlano_.contains(codigo) && !nome.isEmpty()) nomesPlano_.insert(codigo, nome);
        }
    }
    // Falls back to the name of the first revenue line of the period with that code, then to an
    // empty text; only 2016 and 2017 load plan names.
    auto nome = [this](const QString &codigo) {
        const QString doPlano = nomesPlano_.value(codigo);
        if (!doPlano.isEmpty()) return doPlano;
        for (const LinhaReceita &r : receitas_)
            if (r.origem.left(10) == codigo) return r.nome;
        return QString();
    };
    SecaoRelatorio s;
    s.titulo = QStringLiteral("RECEITAS");
    s.colunas = {{QStringLiteral("Código"), 1.3, false}, {QStringLiteral("Discriminação"), 5, false}, {QStringLiteral("Valor (R$)"), 1.6, true}};
    total = Dinheiro();
    s.linha({QString(), QStringLiteral("1 - Receita de impostos"), QString()}, EstiloLinha::Grupo);
    const QList<SubGrupo> grupos = subgruposImpostos();
    for (int i = 0; i < grupos.size(); ++i) {
        s.linha({QString(), QString::fromUtf8(grupos[i].titulo), QString()}, EstiloLinha::Destaque);
        for (const QString &codigo : grupos[i].codigos) {
            // In other years each line prints zero and no code.
            const Dinheiro v = comCodigos ? somaReceita({codigo}) : Dinheiro();
            total += v;
            s.linha({comCodigos ? codigo : QString(), nome(codigo), moeda(v)});
        }
        total += deducoes[i];
        s.linha({QString(), QString::fromUtf8(grupos[i].deducao), moeda(deducoes[i])});
    }
    s.linha({QString(), QStringLiteral("2 - Receita de transferências constitucionais e legais"), QString()}, EstiloLinha::Grupo);
    for (const QString &codigo : CodigosTransferencias) {
        const Dinheiro v = comCodigos ? somaReceita({codigo}) : Dinheiro();
        total += v;
        s.linha({comCodigos ? codigo : QString(), nome(codigo), moeda(v)});
    }
    s.linha({QString(), QStringLiteral("A - Total da Receita Base"), moeda(total)}, EstiloLinha::Total);
    return s;
}

// Annex II with a minimum of 25 % for education, annex IV with 15 % for health; the queries use
// function 12 or 10 and the area's fund.
DocumentoRelatorio TdmAnexos::anexoAplicacao(bool ensino) {
    DocumentoRelatorio d = base(ensino ? 2 : 4);
    const Fundo fundo = ensino ? FundoEnsino : FundoSaude;
    const QString vg = QString::fromLatin1(fundo.vingrupo), vc = QString::fromLatin1(fundo.vincodigo);
    fb::Transacao tr(tdm_.Conexao(), true);
    leReceitas(tr);
    Dinheiro a;
    d.secoes << secaoReceitaBase(tr, ensino, a);

    EntradaAplicacao e;
    e.receitaBase = a;
    e.percentualMinimo = ensino ? 25 : 15;
    Tabela desp;
    fb::carregaTabela(tr, SqlDespesaArea, {inicio, fim, ensino ? QStringLiteral("12") : QStringLiteral("10"), vg, vc}, desp);
    const QList<SubFuncao> sfs = subfuncoes(ensino);
    // For each expense row of a listed sub-function, the paid amount adds to pago and committed
    // minus paid to aPagar: committed 1000 and paid 700 give 700 and 300.
    for (desp.primeiro(); !desp.eof(); desp.proximo()) {
        const QString sf = desp.texto(QStringLiteral("SUBFUNCAO")).trimmed();
        if (std::none_of(sfs.begin(), sfs.end(), [&](const SubFuncao &x) { return sf == QLatin1String(x.codigo); })) continue;
        e.pago += desp.dinheiro(QStringLiteral("PAGO"));
        e.aPagar += desp.dinheiro(QStringLiteral("EMPENHADO")) - desp.dinheiro(QStringLiteral("PAGO"));
    }
    if (ensino) {
        // The FUNDEB deduction is the fund's revenue whose origin starts with "95", negated: lines
        // summing -200 give 200.
        Dinheiro fundeb;
        for (const LinhaReceita &r : receitas_)
            if (r.origem.startsWith(QStringLiteral("95")) && r.vingrupo == vg && r.vincodigo == vc) fundeb += r.valor;
        e.deducoesFundeb = -fundeb;
    }
    // The function code is the prefix matched against the former program code of the open
    // payables.
    e.restosAnteriores = dinheiroEscalar(tr, SqlRestosAnteriores, {ensino ? QStringLiteral("12") : QStringLiteral("10"), vg, vc});
    e.caixa = dinheiroEscalar(tr, SqlCaixaFundo, {fim, vg, vc});
    // vlrEnsino and vlrSaude are read as the caller set them before building the annex.
    e.restosSemCaixa = ensino ? vlrEnsino : vlrSaude;
    tr.confirma();

    const ResumoAplicacao r = calculaAplicacao(e);
    // Kept in members so the caller can read the figures after the document is returned.
    resumoAplicacao = r;
    receitaBase = a;
    SecaoRelatorio s;
    s.titulo = QStringLiteral("APLICAÇÃO");
    s.colunas = {{QStringLiteral("Discriminação"), 5, false}, {QStringLiteral("Valor (R$)"), 1.6, true}, {QStringLiteral("%"), 0.9, true}};
    s.linha({QStringLiteral("Despesas pagas no período"), moeda(e.pago), QString()});
    if (ensino) s.linha({QStringLiteral("Deduções para formação do FUNDEB"), moeda(e.deducoesFundeb), QString()});
    s.linha({QStringLiteral("Despesas empenhadas e não pagas (Restos a Pagar)"), moeda(e.aPagar), QString()});
    s.linha({QStringLiteral("Disponibilidade de caixa"), moeda(e.caixa), QString()});
    s.linha({QStringLiteral("Restos a Pagar de exercícios anteriores"), moeda(e.restosAnteriores), QString()});
    s.linha({QStringLiteral("Disponibilidade de caixa líquida"), moeda(r.caixaLivre), QString()});
    s.linha({QStringLiteral("Restos a Pagar sem disponibilidade de caixa"), moeda(r.semCaixa), QString()});
    s.linha({QStringLiteral("Restos a Pagar de Exerc. Ant. sem disponibilidade de caixa pagos no exercício atual (Consulta 932.736) (H)"),
             moeda(e.restosSemCaixa), QString()});
    // A over itself: 100 %, or 0 when there is no revenue base (as every percentage of the annex).
    s.linha({QStringLiteral("A - Receita Base"), moeda(a), Percentual{a, a}.formata()}, EstiloLinha::Destaque);
    s.linha({ensino ? QStringLiteral("B - Aplicação devida (art. 212 da CF/88)") : QStringLiteral("B - Aplicação Devida (art. 7º da LC nº 141/2012)"),
             moeda(r.devida), r.percentualDevida.formata()});
    s.linha({QStringLiteral("C - Valor da Aplicação"), moeda(r.aplicada), r.percentualAplicada.formata()}, EstiloLinha::Destaque);
    s.linha({QStringLiteral("D - Diferença entre o Valor Aplicado e o Limite Constitucional"), moeda(r.diferenca),
             r.percentualDiferenca.formata()}, EstiloLinha::Total);
    if (!ensino) {
        // Not kept by the suite: printed as zero.
        s.linha({QStringLiteral("E - Valor não Aplicado de Exercício Anterior"), moeda(Dinheiro()), QString()});
        s.linha({QStringLiteral("F - Aplicação no Exercício Atual Referente ao Resíduo de Exercício Anterior"), moeda(Dinheiro()), QString()});
        s.linha({QStringLiteral("G - Diferença (F - E)"), moeda(Dinheiro()), QString()});
    }
    d.secoes << s;
    return d;
}

DocumentoRelatorio TdmAnexos::anexoFuncao(bool ensino, bool vazio) {
    // Annex III for education, V for health, or VI with vazio, where no query runs and every
    // amount and summary input stays zero.
    DocumentoRelatorio d = base(vazio ? 6 : (ensino ? 3 : 5));
    const Fundo fundo = ensino ? FundoEnsino : FundoSaude;
    const QString vg = QString::fromLatin1(fundo.vingrupo), vc = QString::fromLatin1(fundo.vincodigo);
    const QString funcao = ensino ? QStringLiteral("12") : QStringLiteral("10");

    struct Linha {
        QString funcao, subfuncao, nomeSubfuncao, programa, nomePrograma;
        Dinheiro pago, rpProc, rpNProc;
        Dinheiro total() const { return pago + rpProc + rpNProc; }
    };
    QList<Linha> linhas;
    // One starting line per sub-function of the area with no program, so every sub-function keeps
    // its place in the printed order.
    for (const SubFuncao &sf : subfuncoes(ensino))
        linhas.append({funcao, QString::fromLatin1(sf.codigo), QString::fromUtf8(sf.nome), {}, {}, {}, {}, {}});
    EntradaFuncao e;
    e.restosSemCaixa = vazio ? Dinheiro() : (ensino ? vlrEnsino : vlrSaude);
    if (!vazio) {
        fb::Transacao tr(tdm_.Conexao(), true);
        Tabela desp;
        fb::carregaTabela(tr, SqlDespesaArea, {inicio, fim, funcao, vg, vc}, desp);
        for (desp.primeiro(); !desp.eof(); desp.proximo()) {
            const QString sf = desp.texto(QStringLiteral("SUBFUNCAO")).trimmed();
            const QString prog = desp.texto(QStringLiteral("PROGRAMA")).trimmed();
            const Dinheiro emp = desp.dinheiro(QStringLiteral("EMPENHADO")), liq = desp.dinheiro(QStringLiteral("LIQUIDADO")),
                           pago = desp.dinheiro(QStringLiteral("PAGO"));
            // Each expense row goes to the line of its sub-function and program; the first program
            // of a sub-function takes the starting line, and each further one gets a copy with
            // zero amounts inserted right after that line. E.g. sub-function 361 with programs A
            // and B: A fills the 361 line, B gets a new 361 line. alvo is used before anything
            // else is inserted into linhas.
            auto it = std::find_if(linhas.begin(), linhas.end(), [&](const Linha &l) { return l.subfuncao == sf; });
            if (it == linhas.end()) continue; // a sub-function outside the area
            auto mesma = std::find_if(linhas.begin(), linhas.end(), [&](const Linha &l) { return l.subfuncao == sf && l.programa == prog; });
            Linha *alvo = nullptr;
            if (mesma != linhas.end()) alvo = &*mesma;
            else if (it->programa.isEmpty()) {
                it->programa = prog;
                it->nomePrograma = desp.texto(QStringLiteral("NOMEPROGRAMA")).trimmed();
                alvo = &*it;
            } else {
                Linha n = *it;
                n.programa = prog;
                n.nomePrograma = desp.texto(QStringLiteral("NOMEPROGRAMA")).trimmed();
                n.pago = n.rpProc = n.rpNProc = Dinheiro();
                const qsizetype i = std::distance(linhas.begin(), it) + 1;
                linhas.insert(i, n);
                alvo = &linhas[i];
            }
            // Committed 1000, settled 800 and paid 500 give paid 500, processed 300 and
            // unprocessed 200, a total of 1000 again.
            alvo->pago += pago;
            alvo->rpProc += liq - pago;
            alvo->rpNProc += emp - liq;
        }
        if (ensino) {
            leReceitas(tr);
            Dinheiro fundeb;
            for (const LinhaReceita &r : receitas_)
                if (r.origem.startsWith(QStringLiteral("95")) && r.vingrupo == vg && r.vincodigo == vc) fundeb += r.valor;
            e.fundeb = -fundeb;
        }
        e.comprometido = dinheiroEscalar(tr, SqlRestosAnteriores, {funcao, vg, vc});
        e.caixa = dinheiroEscalar(tr, SqlCaixaFundo, {fim, vg, vc});
        tr.confirma();
    }
    SecaoRelatorio s;
    s.titulo = QStringLiteral("DESPESAS POR FUNÇÃO, SUBFUNÇÃO E PROGRAMA");
    s.colunas = {{QStringLiteral("Função / Subfunção"), 3.2, false}, {QStringLiteral("Programa"), 2.6, false},
                 {QStringLiteral("Valor Pago"), 1.4, true}, {QStringLiteral("Restos a Pagar Processados"), 1.4, true},
                 {QStringLiteral("Restos a Pagar Não Processados"), 1.4, true}, {QStringLiteral("Total"), 1.4, true}};
    s.linha({funcao + (ensino ? QStringLiteral(" - Educação") : QStringLiteral(" - Saúde")), QString(), QString(), QString(), QString(), QString()},
            EstiloLinha::Grupo);
    Dinheiro tp, tproc, tnproc;
    for (const Linha &l : linhas) {
        // Only lines with a positive total are printed, but the totals below take in every line,
        // negative ones included.
        if (!l.total().negativo() && !l.total().zero()) {
            s.linha({l.funcao + u'.' + l.subfuncao + QStringLiteral(" - ") + l.nomeSubfuncao,
                     l.programa.isEmpty() ? QString() : l.programa + QStringLiteral(" - ") + l.nomePrograma, moeda(l.pago),
                     moeda(l.rpProc), moeda(l.rpNProc), moeda(l.total())});
        }
        tp += l.pago;
        tproc += l.rpProc;
        tnproc += l.rpNProc;
    }
    s.linha({QStringLiteral("Total"), QString(), moeda(tp), moeda(tproc), moeda(tnproc), moeda(tp + tproc + tnproc)}, EstiloLinha::Total);
    d.secoes << s;

    // The summary starts from the column totals: payables entered in the year are processed plus
    // unprocessed.
    e.pago = tp;
    e.restosInscritos = tproc + tnproc;
    const ResumoFuncao r = calculaFuncao(e);
    resumoFuncao = r;
    SecaoRelatorio t;
    t.titulo = QStringLiteral("RESUMO");
    t.colunas = {{QStringLiteral("Discriminação"), 7, false}, {QStringLiteral("Valor (R$)"), 1.6, true}};
    t.linha({QStringLiteral("Valor Pago (A)"), moeda(e.pago)});
    t.linha({QStringLiteral("Restos a Pagar Inscritos no Exercício (B)"), moeda(e.restosInscritos)});
    if (ensino) t.linha({QStringLiteral("Contribuição ao FUNDEB (Lei nº 11.494/2007)"), moeda(e.fundeb)});
    t.linha({ensino ? QStringLiteral("Subtotal (C = A + FUNDEB + B)") : QStringLiteral("Subtotal (C = A + B)"), moeda(r.subtotal)},
            EstiloLinha::Destaque);
    t.linha({QStringLiteral("Disponibilidade de caixa (D)"), moeda(e.caixa)});
    t.linha({QStringLiteral("Valores Comprometidos de Exercícios Anteriores (Restos a Pagar e Extraorçamentários) (E)"), moeda(e.comprometido)});
    t.linha({QStringLiteral("-Saldo de Disponibilidade de Caixa (F = D - E)"), moeda(r.saldoCaixa)});
    t.linha({QStringLiteral("Restos a Pagar (processados e não processados) inscritos sem disponibilidade de caixa (G = B - F)"), moeda(r.semCaixa)});
    t.linha({QStringLiteral("Restos a Pagar de Exerc. Ant. sem disponibilidade de caixa pagos no exercício atual (Consulta 932.736) (H)"),
             moeda(e.restosSemCaixa)});
    t.linha({QStringLiteral("Total Aplicado (I = C - G + H)"), moeda(r.totalAplicado)}, EstiloLinha::Total);
    d.secoes << t;
    return d;
}

DocumentoRelatorio TdmAnexos::anexoPessoal() {
    // Annex VII: settled personnel expense by classification and power, then the net current
    // revenue and the limits taken over it.
    DocumentoRelatorio d = base(7);
    fb::Transacao tr(tdm_.Conexao(), true);
    Tabela t;
    fb::carregaTabela(tr,
                      QStringLiteral("SELECT C.CATEC_ORIGEM, MAX(C.NOME) AS NOME, D.PODER, SUM(DN.LIQMES) AS LIQUIDADO"
                                     " FROM DESPESA_NIVEL(?, ?) DN"
                                     " INNER JOIN DESDIS D ON D.FICHA = DN.FICHA"
                                     " INNER JOIN TABCATEC C ON C.CATEC_ORIGEM = DN.CATEC"
                                     " WHERE C.TIPO_CAT = 'A' AND (C.CATEC_ORIGEM STARTING WITH '3.1.'"
                                     " OR (C.CATEC_ORIGEM STARTING WITH '3.3' AND C.ELEMENTO = '34'))"
                                     " AND D.PODER IN ('01', '02')"
                                     " GROUP BY C.CATEC_ORIGEM, D.PODER ORDER BY C.CATEC_ORIGEM"),
                      {inicio, fim}, t);
    leReceitas(tr);
    tr.confirma();

    struct Valores { Dinheiro exe, leg; Dinheiro mun() const { return exe + leg; } };
    QMap<QString, QPair<QString, Valores>> porCodigo;
    for (t.primeiro(); !t.eof(); t.proximo()) {
        // The query groups by classification and power, so one code can come twice; the map merges
        // both rows and sorts the codes. PODER "02" goes to the executive column, any other value
        // to the legislative.
        auto &v = porCodigo[t.texto(QStringLiteral("CATEC_ORIGEM")).trimmed()];
        v.first = t.texto(QStringLiteral("NOME")).trimmed();
        (t.texto(QStringLiteral("PODER")).trimmed() == u"02" ? v.second.exe : v.second.leg) += t.dinheiro(QStringLiteral("LIQUIDADO"));
    }
    SecaoRelatorio s;
    s.titulo = QStringLiteral("DESPESA COM PESSOAL");
    s.colunas = {{QStringLiteral("Classificação"), 1.4, false}, {QStringLiteral("Discriminação"), 4, false},
                 {QStringLiteral("Executivo"), 1.5, true}, {QStringLiteral("Legislativo"), 1.5, true}, {QStringLiteral("Município"), 1.5, true}};
    Valores bruto;
    for (auto it = porCodigo.cbegin(); it != porCodigo.cend(); ++it) {
        const Valores &v = it.value().second;
        bruto.exe += v.exe;
        bruto.leg += v.leg;
        s.linha({it.key(), it.value().first, moeda(v.exe), moeda(v.leg), moeda(v.mun())});
    }
    s.linha({QString(), QStringLiteral("Total da Despesa Bruta com Pessoal"), moeda(bruto.exe), moeda(bruto.leg), moeda(bruto.mun())},
            EstiloLinha::Destaque);
    struct Exclusao { const char *titulo; QStringList codigos; };
    const QList<Exclusao> exclusoes = {
        {"( - ) Aposentadorias e Pensões Custeadas com Recursos da Fonte Tesouro", {"3.1.90.01.02", "3.1.90.03.02", "3.1.90.05.03"}},
        {"( - ) Inativos e Pensionistas com Fonte de Custeio Própria", {"3.1.90.01.01", "3.1.90.03.01", "3.1.90.05.02"}},
        {"( - ) Indenização por Demissão de Servidores ou Empregados", {"3.1.90.94.01", "3.1.91.94.01", "3.1.95.94.01", "3.1.96.94.01"}},
        {"( - ) Incentivos a Demissão Voluntária", {"3.1.90.94.02", "3.1.91.94.02", "3.1.95.94.02", "3.1.96.94.02"}},
        {"( - ) Despesa de Exercícios Anteriores", {"3.1.90.92", "3.1.91.92", "3.1.95.92", "3.1.96.92"}},
        {"( - ) Sentenças Judiciais Anteriores", {"3.1.90.91", "3.1.91.91", "3.1.95.91", "3.1.96.91"}},
    };
    Valores totalExcl;
    for (const Exclusao &ex : exclusoes) {
        Valores v;
        for (auto it = porCodigo.cbegin(); it != porCodigo.cend(); ++it)
            for (const QString &c : ex.codigos)
                // A code of the list names the classification itself or, at element level, its breakdowns.
                if (it.key() == c || it.key().startsWith(c + u'.')) {
                    v.exe += it.value().second.exe;
                    v.leg += it.value().second.leg;
                    break;
                }
        // Exclusions are printed and subtracted as absolute values, whatever sign the settled
        // amounts carry.
        v.exe = v.exe.absoluto();
        v.leg = v.leg.absoluto();
        totalExcl.exe += v.exe;
        totalExcl.leg += v.leg;
        s.linha({QString(), QString::fromUtf8(ex.titulo), moeda(v.exe), moeda(v.leg), moeda(v.mun())});
    }
    s.linha({QString(), QStringLiteral("Total das Exclusões"), moeda(totalExcl.exe), moeda(totalExcl.leg), moeda(totalExcl.mun())},
            EstiloLinha::Destaque);
    // Net expense for the limit: gross minus exclusions, for each power.
    const Valores liquido{bruto.exe - totalExcl.exe, bruto.leg - totalExcl.leg};
    s.linha({QString(), QStringLiteral("Total da Despesa com Pessoal para Fins de apuração de Limite"), moeda(liquido.exe),
             moeda(liquido.leg), moeda(liquido.mun())}, EstiloLinha::Total);
    d.secoes << s;

    // Net current revenue.
    const bool comListas = ano <= 2017;
    // From 2018 on both lists are empty, so contribution and compensation are zero.
    const QStringList contribuicao = comListas ? QStringList{"1210.29.01", "1210.29.07", "1210.29.09", "1912.29.02", "1914.51.02", "1932.16.52"}
                                               : QStringList{};
    const QStringList compensacao = comListas ? QStringList{"1912.56.00", "1915.19.00", "1922.10.00", "1932.35.00"} : QStringList{};
    EntradaPessoal e;
    Dinheiro intra;
    // The leading characters of the origin code choose the sum; "95" is tested before "9", so
    // FUNDEB deductions never join the other deductions. The intra-budget sum is only printed and
    // is not part of e.
    for (const LinhaReceita &r : receitas_) {
        if (r.origem.startsWith(u'1')) e.receitaCorrente += r.valor;
        else if (r.origem.startsWith(QStringLiteral("95"))) e.deducoesFundeb += r.valor;
        else if (r.origem.startsWith(u'9')) e.deducoes += r.valor;
        else if (r.origem.startsWith(u'7')) intra += r.valor;
    }
    e.contribuicao = somaReceita(contribuicao).absoluto();
    e.compensacao = somaReceita(compensacao).absoluto();
    // Deductions enter as absolute values, so their sign in the accounting does not change the net
    // revenue.
    e.deducoes = e.deducoes.absoluto();
    e.deducoesFundeb = e.deducoesFundeb.absoluto();
    const Dinheiro rclValor = receitaCorrenteLiquida(e);
    // Kept in a member for the caller, like the other annex summaries.
    rcl = rclValor;
    SecaoRelatorio r;
    r.titulo = QStringLiteral("RECEITA CORRENTE LÍQUIDA");
    r.colunas = {{QStringLiteral("Discriminação"), 7, false}, {QStringLiteral("Valor (R$)"), 1.6, true}};
    r.linha({QStringLiteral("Receita Corrente do Município"), moeda(e.receitaCorrente)});
    r.linha({QStringLiteral("(-) Deduções da Receita Corrente (Exceto FUNDEB)"), moeda(e.deducoes)});
    r.linha({QStringLiteral("(-) Deduções de Receita para formação do FUNDEB"), moeda(e.deducoesFundeb)});
    r.linha({QStringLiteral("Total das Deduções"), moeda(e.deducoes + e.deducoesFundeb)}, EstiloLinha::Destaque);
    r.linha({QStringLiteral("Receitas Corrente Intraorçamentária"), moeda(intra)});
    r.linha({QStringLiteral("Contribuição dos Servidores para o Sistema Próprio de Previdência"), moeda(e.contribuicao)});
    r.linha({QStringLiteral("Compensação entre Regimes de Previdência"), moeda(e.compensacao)});
    r.linha({QStringLiteral("Total das Exclusões"), moeda(e.contribuicao + e.compensacao)}, EstiloLinha::Destaque);
    r.linha({QStringLiteral("(=) Receita Corrente Líquida do Município (Receita Base de Cálculo)"), moeda(rclValor)}, EstiloLinha::Total);
    d.secoes << r;

    const LimitesPessoal lim = calculaLimites(rclValor);
    SecaoRelatorio l;
    l.titulo = QStringLiteral("LIMITES");
    l.colunas = {{QStringLiteral("Poder"), 3, false}, {QStringLiteral("Limite (R$)"), 1.6, true},
                 {QStringLiteral("Despesa (R$)"), 1.6, true}, {QStringLiteral("% Aplicado"), 1.2, true}};
    // Each percentage is the power's net expense over the net current revenue.
    l.linha({QStringLiteral("Executivo (54%)"), moeda(lim.executivo), moeda(liquido.exe), Percentual{liquido.exe, rclValor}.formata()});
    l.linha({QStringLiteral("Legislativo (6%)"), moeda(lim.legislativo), moeda(liquido.leg), Percentual{liquido.leg, rclValor}.formata()});
    l.linha({QStringLiteral("Município (60%)"), moeda(lim.municipio), moeda(liquido.mun()), Percentual{liquido.mun(), rclValor}.formata()},
            EstiloLinha::Total);
    d.secoes << l;
    return d;
}

DocumentoRelatorio TdmAnexos::anexoFundeb() {
    DocumentoRelatorio d = base(8);
    fb::Transacao tr(tdm_.Conexao(), true);
    leReceitas(tr);
    // The FUNDEB fund's paid expense of the period across every function is the amount applied.
    const Dinheiro aplicado = dinheiroEscalar(tr,
                                              QStringLiteral("SELECT SUM(DN.PAGOMES) FROM DESPESA_NIVEL(?, ?) DN"
                                                             " INNER JOIN DESDIS D ON D.FICHA = DN.FICHA"
                                                             " WHERE D.VINGRUPO = ? AND D.VINCODIGO = ?"),
                                              {inicio, fim, QString::fromLatin1(FundoFundeb.vingrupo), QString::fromLatin1(FundoFundeb.vincodigo)});
    tr.confirma();
    struct Codigo { const char *codigo; const char *nome; };
    // Only 2016 and 2017 have revenue codes; other years print no revenue lines and a revenue of
    // zero.
    const QList<Codigo> codigos = (ano == 2016 || ano == 2017) ? QList<Codigo>{
        {"1724.01.00", "Transferências de Recursos do Fundo de Manutenção e Desenvolvimento da Educação Básica e de Valorização dos Profissionais da Educação - FUNDEB"},
        {"1724.02.00", "Transferências de Recursos da Complementação do Fundo de Manutenção e Desenvolvimento da Educação Básica e de Valorização dos Profissionais da Educação - FUNDEB"},
        {"1325.01.02", "Receitas de  Remuneração de Depósitos Bancários de Recursos Vinculados - FUNDEB (Art. 20, Lei no. 11.494/07)"}}
        : QList<Codigo>{};
    SecaoRelatorio s;
    s.titulo = QStringLiteral("I - Recursos");
    s.colunas = {{QStringLiteral("Código"), 1.3, false}, {QStringLiteral("Discriminação"), 6, false}, {QStringLiteral("Valor (R$)"), 1.6, true}};
    Dinheiro receita;
    for (const Codigo &c : codigos) {
        const Dinheiro v = somaReceita({QString::fromLatin1(c.codigo)});
        receita += v;
        s.linha({QString::fromLatin1(c.codigo), QString::fromUtf8(c.nome), moeda(v)});
    }
    s.linha({QString(), QStringLiteral("Receita total do FUNDEB"), moeda(receita)}, EstiloLinha::Destaque);
    const Dinheiro naoAplicado; // not kept by the suite: always 0
    s.linha({QString(), QStringLiteral("Recursos não aplicados no exercício anterior (art. 21, § 2º, da lei 11.494/07)"), moeda(naoAplicado)});
    // Resources not applied in the previous year enter the calculation as zero.
    const ResumoFundeb r = calculaFundeb(receita, naoAplicado, aplicado);
    resumoFundeb = r;
    s.linha({QString(), QStringLiteral("Total"), moeda(r.total)}, EstiloLinha::Total);
    d.secoes << s;

    SecaoRelatorio a;
    a.colunas = {{QString(), 7.3, false}, {QString(), 1.6, true}};
    a.linha({QStringLiteral("II - Aplicação da Educação Básica"), moeda(r.total)}, EstiloLinha::Total);
    d.secoes << a;

    SecaoRelatorio m;
    m.titulo = QStringLiteral("III - Gastos Com Profissionais do Magistério da Educação Básica em Efetivo Exercício");
    m.colunas = {{QStringLiteral("Discriminação"), 5.9, false}, {QStringLiteral("Valor"), 1.6, true}, {QStringLiteral("Percentual"), 1.4, true}};
    m.linha({QStringLiteral("Receita total do FUNDEB"), moeda(r.total), r.percentualTotal.formata()});
    m.linha({QStringLiteral("Valor legal mínimo"), moeda(r.minimo), r.percentualMinimo.formata()});
    m.linha({QStringLiteral("Total aplicado "), moeda(r.aplicado), r.percentualAplicado.formata()}, EstiloLinha::Total);
    d.secoes << m;

    SecaoRelatorio g;
    g.titulo = QStringLiteral("Gestor(a) do Fundeb");
    g.colunas = {{QString(), 1.6, false}, {QString(), 7.3, false}};
    // gestor is printed as the caller set it; this annex does not read the ini file.
    g.linha({QStringLiteral("Nome:"), gestor.nome});
    g.linha({QStringLiteral("CPF:"), gestor.cpf});
    g.linha({QStringLiteral("Cargo:"), gestor.cargo});
    g.linha({QStringLiteral("Endereço:"), gestor.endereco});
    g.linha({QStringLiteral("Telefone:"), gestor.telefone});
    d.secoes << g;
    return d;
}

} // namespace relatorios
