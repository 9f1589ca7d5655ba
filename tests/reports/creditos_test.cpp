// The figures of the additional-credit reports and of the annexes read by value from the report's model
// (the rows the painter draws), on small changes to a copy of the demo: payables of earlier years out of
// the excess-revenue report, a payable's source taken as one set in the surplus analysis, the payables
// procedure against a table of cases, the FUNDEB manager of the command line, descriptions of lines
// without movement and the percentage of a zero revenue base.

#include "data/banco_ano.h"
#include "data/fb.h"
#include "data/ini.h"
#include "data/tdm.h"
#include "engine/instalacao_demo.h"
#include "qstring_print.h"
#include "reports/anexos.h"
#include "reports/creditos.h"
#include "reports/lista.h"

#include <gtest/gtest.h>

using namespace relatorios;

namespace {

void executa(TDM &tdm, const char *sql) { tdm.Conexao().executaScript(QString::fromUtf8(sql)); }

Dinheiro d(const char *texto) { return Dinheiro::deTexto(QString::fromLatin1(texto)); }

// The row of a section whose cell `coluna` is `texto` (nullptr when none).
const LinhaRelatorio *linhaCom(const SecaoRelatorio &s, int coluna, const QString &texto) {
    for (const LinhaRelatorio &l : s.linhas)
        if (l.celulas.value(coluna) == texto) return &l;
    return nullptr;
}

const SecaoRelatorio *secao(const DocumentoRelatorio &doc, const QString &titulo) {
    for (const SecaoRelatorio &s : doc.secoes)
        if (s.titulo == titulo) return &s;
    return nullptr;
}

} // namespace

// ---- the payables procedure --------------------------------------------------------------------------

TEST(CalculaAPagar, PorEmpenhoComReforcosAnulacoesELiquidacoesAteAData) {
    BancoAnoTemporario bd;
    bd.banco.executaScript(QStringLiteral(R"SQL(
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA) VALUES (1, '2017-03-01', 1000, 1);
INSERT INTO DESPES (PKEMP, PKEMPA, DATAE, VADEM, FICHA) VALUES (2, 1, '2017-04-01', 200, 1);
INSERT INTO DESPES (PKEMP, PKEMPA, DATAE, VADEM, FICHA) VALUES (3, 1, '2017-05-01', -100, 1);
INSERT INTO DESPES (PKEMP, PKEMPA, DATAE, VADEM, FICHA) VALUES (4, 1, '2017-08-01', 999, 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG) VALUES (1, 1, '2017-05-10', 300, 250);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG) VALUES (2, 1, '2017-06-10', 150, 0);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG) VALUES (1, 2, '2017-07-10', 500, 500);
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA) VALUES (10, '2017-02-01', 400, 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG) VALUES (10, 1, '2017-02-10', 400, 400);
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA) VALUES (20, '2017-06-30', 70, 1);
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA) VALUES (30, '2017-07-01', 50, 1);
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA) VALUES (40, '2017-08-01', 80, 1);
INSERT INTO DESPES (PKEMP, PKEMPA, DATAE, VADEM, FICHA) VALUES (41, 40, '2017-06-01', 25, 1);
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA) VALUES (50, '2017-01-05', NULL, 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG) VALUES (50, 1, '2017-01-06', 10, NULL);
)SQL"));
    Tabela t;
    fb::carregaTabela(bd.banco.transacaoPadrao(),
                      QStringLiteral("SELECT PKEMP, A_LIQUIDAR, LIQUIDADO FROM CALCULA_APAGAR(?) ORDER BY PKEMP"), {QDate(2017, 6, 30)}, t);
    // 1: 1 000 + 200 - 100 committed up to June (August's 999 later), 300 + 150 liquidated (July's 500
    // later), 250 paid. 10: all paid, left out. 20: committed on the day. 30: after the day. 40: counted
    // by its reinforcement dated before the day. 50: no amount committed, 10 liquidated and unpaid.
    struct Esperado { int64_t pkemp; const char *aLiquidar, *liquidado; };
    const Esperado esperados[] = {{1, "650", "200"}, {20, "70", "0"}, {40, "25", "0"}, {50, "-10", "10"}};
    ASSERT_EQ(t.quantidade(), int(std::size(esperados)));
    t.primeiro();
    for (const Esperado &e : esperados) {
        EXPECT_EQ(t.inteiro(QStringLiteral("PKEMP")), e.pkemp);
        EXPECT_EQ(t.dinheiro(QStringLiteral("A_LIQUIDAR")), d(e.aLiquidar)) << e.pkemp;
        EXPECT_EQ(t.dinheiro(QStringLiteral("LIQUIDADO")), d(e.liquidado)) << e.pkemp;
        t.proximo();
    }
    bd.banco.confirmaPadrao();
}

// ---- excess revenue ----------------------------------------------------------------------------------

TEST(RelatorioExcesso, RestosAPagarEExtraorcamentariasForaDaDespesaAtualizadaEEmpenhada) {
    InstalacaoDemo inst;
    TDM tdm(inst.ini());
    TDmRelatorios r(tdm, 1);
    r.creditosExcesso();
    const QMap<QString, LinhaExcesso> antes = r.linhas;
    // An extra-budgetary line (a deposit to return) of the education source with its own commitment.
    executa(tdm, R"SQL(
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, DOTAC)
  VALUES (39801, 1, 'S', '218810100', '1', '01', '001', '000', 5000);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEC) VALUES (39801, '39801', '2017-09-01', 'OR', 4321, 39801, '3.3.90.39.99');
)SQL");
    const DocumentoRelatorio doc = r.creditosExcesso();
    ASSERT_TRUE(r.linhas.contains(QStringLiteral("101")));
    const LinhaExcesso &e = r.linhas[QStringLiteral("101")];
    EXPECT_EQ(e.atualizada, antes[QStringLiteral("101")].atualizada) << "an extra-budgetary line is no appropriation";
    EXPECT_EQ(e.empenhada, antes[QStringLiteral("101")].empenhada) << "nor its commitment one of the year";
    // Committed (H) is what the year's budget lines of the source committed: the payable of 2016 on line
    // 3901 (35 000) is not in it.
    const Dinheiro empenhadoDoAno =
        fb::escalar(tdm.Conexao().transacaoPadrao(),
                    QStringLiteral("SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA"
                                   " WHERE COALESCE(D.EXTRA, 'N') = 'N' AND E.DATAE BETWEEN '2017-01-01' AND '2017-12-31'"
                                   " AND SUBSTRING(D.FONCODIGO FROM 2 FOR 1) || SUBSTRING(D.VINGRUPO FROM 2 FOR 2) = '101'"))
            .dinheiro();
    tdm.Conexao().confirmaPadrao();
    EXPECT_EQ(e.empenhada, empenhadoDoAno);
    EXPECT_FALSE(e.empenhada.zero());
    // The printed row carries the same figures in the columns G, H and I.
    ASSERT_EQ(doc.secoes.size(), 1);
    const LinhaRelatorio *l = linhaCom(doc.secoes[0], 0, QStringLiteral("101"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->celulas.value(6), moeda(e.atualizada));
    EXPECT_EQ(l->celulas.value(7), moeda(e.empenhada));
    EXPECT_EQ(l->celulas.value(8), moeda(e.atualizada - e.empenhada));
    // Every row: I = G - H, and the total row is the sum of the rows.
    Dinheiro g, h;
    for (auto it = r.linhas.cbegin(); it != r.linhas.cend(); ++it) {
        EXPECT_EQ(it->saldo, it->atualizada - it->empenhada) << it.key().toStdString();
        g += it->atualizada;
        h += it->empenhada;
    }
    const LinhaRelatorio *total = linhaCom(doc.secoes[0], 0, QStringLiteral("Total"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->celulas.value(6), moeda(g));
    EXPECT_EQ(total->celulas.value(7), moeda(h));
}

// ---- financial surplus -------------------------------------------------------------------------------

TEST(RelatorioSuperavit, FonteDoEmpenhoAPagarEUmConjuntoEOsNomesDasPartes) {
    InstalacaoDemo inst;
    TDM tdm(inst.ini());
    TDmSuplementacaoSuperavit s(tdm, 1);
    s.dataFinal = QDate(2017, 12, 31);
    s.opcoes = {true, true, true, true, true};
    DocumentoRelatorio antes;
    ASSERT_TRUE(s.imprimir(antes)) << s.MsgErro.toStdString();
    const QMap<QString, LinhaSuperavit> inicio = s.linhas;
    const QString educacao = QStringLiteral("1|101|1|01|001|000"), saude2 = QStringLiteral("1|202|1|02|002|000");
    ASSERT_TRUE(inicio.contains(educacao));

    // Two commitments of the education line 3101, open at the end of the year: one names only a code of
    // its own (an incomplete source: the line's counts), the other a whole source of its own (202).
    executa(tdm, R"SQL(
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEC, FONCODIGO)
  VALUES (39901, '39901', '2017-11-01', 'OR', 777, 3101, '3.3.90.39.99', '02');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEC, FONGRUPO, FONCODIGO, VINGRUPO)
  VALUES (39902, '39902', '2017-11-02', 'OR', 333, 3101, '3.3.90.39.99', '1', '02', '002');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, VAPAG, DESCO) VALUES (39902, 1, 1, '2017-11-20', 100, 0, 0);
)SQL");
    DocumentoRelatorio doc;
    ASSERT_TRUE(s.imprimir(doc)) << s.MsgErro.toStdString();
    for (const QString &k : s.linhas.keys()) EXPECT_FALSE(k.startsWith(QStringLiteral("1|201|"))) << "a source of mixed parts: " << k.toStdString();
    EXPECT_EQ(s.linhas[educacao].aLiquidar - inicio[educacao].aLiquidar, d("777"));
    EXPECT_EQ(s.linhas[educacao].liquidado, inicio[educacao].liquidado);
    ASSERT_TRUE(s.linhas.contains(saude2));
    EXPECT_EQ(s.linhas[saude2].aLiquidar - inicio.value(saude2).aLiquidar, d("233"));
    EXPECT_EQ(s.linhas[saude2].liquidado - inicio.value(saude2).liquidado, d("100"));

    // The payables of the report are the procedure's, each once (no row lost or counted twice).
    Dinheiro doRelatorio, doBanco;
    for (const LinhaSuperavit &l : s.linhas) doRelatorio += l.aLiquidar + l.liquidado + l.rpALiquidar + l.rpLiquidado;
    doBanco = fb::escalar(tdm.Conexao().transacaoPadrao(),
                          QStringLiteral("SELECT SUM(P.A_LIQUIDAR + P.LIQUIDADO) FROM CALCULA_APAGAR(?) P"
                                         " JOIN DESPES E ON E.PKEMP = P.PKEMP JOIN DESDIS F ON F.FICHA = E.FICHA"
                                         " WHERE F.BALCO STARTING WITH '3211' OR COALESCE(F.EXTRA, 'N') = 'N'"),
                          {QDate(2017, 12, 31)})
                  .dinheiro();
    tdm.Conexao().confirmaPadrao();
    EXPECT_EQ(doRelatorio, doBanco);

    // Each row is named by its entity and every part of its source.
    ASSERT_EQ(doc.secoes.size(), 1);
    const LinhaRelatorio *l = linhaCom(doc.secoes[0], 0,
                                       QStringLiteral("1 - PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO\nFonte 202 (grupo 1, código 02, vínculo 002/000)"));
    ASSERT_NE(l, nullptr) << doc.secoes[0].linhas.value(0).celulas.value(0).toStdString();
    EXPECT_EQ(l->celulas.value(5), moeda(s.linhas[saude2].aLiquidar));
    EXPECT_EQ(nomeFonteSuperavit(QStringLiteral("9|100|1|01|000|"), {}),
              QStringLiteral("9 - (entidade não cadastrada)\nFonte 100 (grupo 1, código 01, vínculo 000/-)"));
}

TEST(RelatorioSuperavit, ProgressoPorEtapaECancelamento) {
    InstalacaoDemo inst;
    TDM tdm(inst.ini());
    TDmSuplementacaoSuperavit s(tdm, 1);
    s.dataFinal = QDate(2017, 12, 31);
    QStringList vistas;
    s.progresso = [&](int etapa, int total, const QString &descricao) {
        vistas << QStringLiteral("%1/%2 %3").arg(etapa).arg(total).arg(descricao);
        return etapa < 3;
    };
    DocumentoRelatorio doc;
    doc.titulo = QStringLiteral("anterior");
    EXPECT_FALSE(s.imprimir(doc));
    EXPECT_EQ(s.MsgErro, QStringLiteral("Relatório cancelado."));
    EXPECT_EQ(doc.titulo, QStringLiteral("anterior")) << "a cancelled report leaves the document alone";
    EXPECT_EQ(vistas, (QStringList{"1/5 saldo financeiro", "2/5 empenhos a pagar e restos a pagar", "3/5 extra-orçamentárias"}));
    vistas.clear();
    s.progresso = [&](int etapa, int total, const QString &) {
        vistas << QStringLiteral("%1/%2").arg(etapa).arg(total);
        return true;
    };
    EXPECT_TRUE(s.imprimir(doc));
    EXPECT_EQ(vistas, (QStringList{"1/5", "2/5", "3/5", "4/5", "5/5"}));
}

// ---- annexes -----------------------------------------------------------------------------------------

TEST(Anexos, GestorDoFundebDaLinhaDeComandoEODaTelaSaoOMesmo) {
    InstalacaoDemo inst;
    TDM tdm(inst.ini());
    gravaGestorFundeb(tdm, {QStringLiteral("CARLA DE ASSIS"), QStringLiteral("123.456.789-09"), QStringLiteral("SECRETÁRIA DE EDUCAÇÃO"),
                            QStringLiteral("RUA DAS ESCOLAS, 10"), QStringLiteral("(31) 3333-4444")});
    EXPECT_EQ(ArquivoIni(inst.dados() + QStringLiteral("TCEMGPARAM.ini")).le(QStringLiteral("GESTOR_FUNDEB"), QStringLiteral("TEL")),
              QStringLiteral("(31) 3333-4444"));
    PedidoRelatorio p;
    p.entidade = 1;
    p.inicio = QDate(2017, 1, 1);
    p.fim = QDate(2017, 12, 31);
    DocumentoRelatorio doc;
    QString erro;
    ASSERT_TRUE(montaRelatorio(tdm, QStringLiteral("anexo8"), p, doc, erro)) << erro.toStdString();
    const SecaoRelatorio *g = secao(doc, QStringLiteral("Gestor(a) do Fundeb"));
    ASSERT_NE(g, nullptr);
    const std::pair<const char *, const char *> esperados[] = {{"Nome:", "CARLA DE ASSIS"},
                                                               {"CPF:", "123.456.789-09"},
                                                               {"Cargo:", "SECRETÁRIA DE EDUCAÇÃO"},
                                                               {"Endereço:", "RUA DAS ESCOLAS, 10"},
                                                               {"Telefone:", "(31) 3333-4444"}};
    for (const auto &[rotulo, valor] : esperados) {
        const LinhaRelatorio *l = linhaCom(*g, 0, QString::fromUtf8(rotulo));
        ASSERT_NE(l, nullptr) << rotulo;
        EXPECT_EQ(l->celulas.value(1), QString::fromUtf8(valor)) << rotulo;
    }
}

TEST(Anexos, LinhaDeReceitaSemMovimentoTemADescricaoDoPlano) {
    InstalacaoDemo inst;
    TDM tdm(inst.ini());
    // Two plan rows of one court code without movement: the first of the code in the plan names the line.
    executa(tdm, R"SQL(
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM) VALUES ('1911.39.00.12', 'MULTAS DO ITBI - DÍVIDA ATIVA', '1911.39.00.12');
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM) VALUES ('1911.39.00.11', 'MULTAS E JUROS DE MORA DO ITBI', '1911.39.00.11');
)SQL");
    TdmAnexos a(tdm, 1);
    a.inicio = QDate(2017, 1, 1);
    a.fim = QDate(2017, 12, 31);
    for (int numero : {2, 4}) {
        const DocumentoRelatorio doc = a.anexo(numero);
        const SecaoRelatorio *r = secao(doc, QStringLiteral("RECEITAS"));
        ASSERT_NE(r, nullptr);
        struct Caso { const char *codigo, *descricao, *valor; };
        const Caso casos[] = {
            {"1911.39.00", "MULTAS E JUROS DE MORA DO ITBI", "0,00"}, // no movement, named by the plan
            {"1112.02.00", "IPTU - PRINCIPAL", "1.250.000,00"},       // with movement
            {"1721.01.05", "COTA-PARTE DO ITR", "95.000,00"},
            {"1722.01.02", "COTA-PARTE DO IPVA", "1.320.000,00"},
            {"1913.12.00", "", "0,00"},                               // not in the plan: nothing to name it by
        };
        for (const Caso &c : casos) {
            const LinhaRelatorio *l = linhaCom(*r, 0, QString::fromLatin1(c.codigo));
            ASSERT_NE(l, nullptr) << c.codigo;
            EXPECT_EQ(l->celulas.value(1), QString::fromUtf8(c.descricao)) << numero << ' ' << c.codigo;
            EXPECT_EQ(l->celulas.value(2), QString::fromLatin1(c.valor)) << numero << ' ' << c.codigo;
        }
    }
}

TEST(Anexos, ReceitaBaseZeroTemPercentualZero) {
    InstalacaoDemo inst;
    TDM tdm(inst.ini());
    TdmAnexos a(tdm, 1);
    a.inicio = QDate(2017, 1, 1);
    a.fim = QDate(2017, 12, 31);
    struct Caso { int ano; bool ensino; const char *receita, *percentual; };
    const Caso casos[] = {{2017, true, "31.791.182,95", "100,00"}, {2017, false, "31.791.182,95", "100,00"},
                          {2018, true, "0,00", "0,00"},            {2018, false, "0,00", "0,00"}};
    for (const Caso &c : casos) {
        a.ano = c.ano;
        const DocumentoRelatorio doc = a.anexo(c.ensino ? 2 : 4);
        const SecaoRelatorio *s = secao(doc, QStringLiteral("APLICAÇÃO"));
        ASSERT_NE(s, nullptr);
        const LinhaRelatorio *l = linhaCom(*s, 0, QStringLiteral("A - Receita Base"));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->celulas.value(1), QString::fromLatin1(c.receita)) << c.ano << ' ' << c.ensino;
        EXPECT_EQ(l->celulas.value(2), QString::fromLatin1(c.percentual)) << c.ano << ' ' << c.ensino;
    }
}
