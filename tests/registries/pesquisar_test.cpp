// The generic search over a query (filtered in memory by the column chosen) and the allocation-row
// search with its filters.

#include "files/monthly/despesa_teste.h"
#include "registries/pesquisar.h"

using namespace despesa_teste;

namespace {
// Tests TdmPesquisar, which opens a query once and then filters the rows in memory by the chosen
// column. It also tests TdmLocalizaFicha, which searches allocation rows in DESDIS with a
// FiltroFichas. coluna reads an integer column from the first row onward. Each filtra case first
// clears the filter, so a refused filter leaves the full set of three suppliers visible. Ficha
// results are sorted before comparison, so the search's order does not matter.
QList<int64_t> coluna(Tabela &t, const QString &campo) {
    QList<int64_t> l;
    for (t.primeiro(); !t.eof(); t.proximo()) l << t.inteiro(campo);
    return l;
}
} // namespace

TEST(Pesquisar, FiltraPelaColunaEscolhida) {
    BancoCopiado bd;
    TdmPesquisar dm(bd.banco, QStringLiteral("select d.codif as codigo, d.nome from desfor d where codtip = '02' ORDER BY 1"));
    dm.abre();
    // On CODIGO, only digits are accepted. "4a" is refused with a message and the rows already
    // shown stay.
    const struct {
        const char *coluna, *texto;
        bool aceito;
        QList<int64_t> codigos;
    } casos[] = {
        {"NOME", "", true, {3, 4, 5}},
        {"NOME", "aparecida", true, {5}},      // anywhere in the name, any case
        {"NOME", "SOUZA'", true, {}},          // a quote is only a character
        {"CODIGO", "4", true, {4}},
        {"CODIGO", "", true, {3, 4, 5}},
        {"CODIGO", "4a", false, {3, 4, 5}},    // refused: the rows shown stay
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.texto);
        // Clears the filter, so each case starts from all three rows.
        dm.filtra(QStringLiteral("NOME"), {});
        EXPECT_EQ(dm.filtra(QString::fromUtf8(c.coluna), QString::fromUtf8(c.texto)), c.aceito);
        EXPECT_EQ(dm.MsgErro, c.aceito ? QString()
                                       : QStringLiteral("A Pesquisa por CODIGO aceita somente números! Clique na coluna que deseja pesquisar !"));
        EXPECT_EQ(coluna(dm.CdsPesquisa, QStringLiteral("CODIGO")), c.codigos);
    }
}

TEST(Pesquisar, FichasPorNumeroEntidadeETipo) {
    BancoCopiado bd;
    // Ficha 101 is marked ordinary credit and ficha 106 special credit with zero allocation. Ficha
    // 950 is an extra row of entity 1.
    bd.banco.executaScript(QStringLiteral(
        "UPDATE DESDIS SET CREDITO = 'OR' WHERE FICHA = 101;"
        "UPDATE DESDIS SET CREDITO = 'ES', DOTAC = 0 WHERE FICHA = 106;"
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, ORGAO, UNIDADE, CODLO) VALUES (950, 1, 'S', '218810101', '02', '01', '0102010');"));
    TdmLocalizaFicha dm(bd.banco);
    // FiltroFichas fields are set by designated initializers. The flags restos and outrasExtras
    // together return 902 and 950. Adding a source of 01 to restos keeps only 902.
    const struct {
        const char *nome;
        FiltroFichas f;
        QList<int64_t> fichas;
    } casos[] = {
        {"entity 2", {.empresa = "2"}, {201}},
        {"one row", {.ficha = "103"}, {103}},
        {"budget rows of entity 1", {.empresa = "1", .orcamentaria = true}, {101, 103}},
        {"special credit", {.especial = true}, {106}},
        {"payables or other extras", {.restos = true, .outrasExtras = true}, {902, 950}},
        {"payables of source 01", {.fonte = "01", .restos = true}, {902}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(dm.pesquisa(c.f));
        QList<int64_t> l = coluna(dm.CdsFichas, QStringLiteral("FICHA"));
        std::sort(l.begin(), l.end());
        EXPECT_EQ(l, c.fichas);
    }
    // A ficha with non-digits is refused before any search, and focus goes to edFicha.
    EXPECT_FALSE(dm.pesquisa({.ficha = "10' OR 1=1"}));
    EXPECT_EQ(dm.MsgErro, "Informe somente números!");
    EXPECT_EQ(dm.ComponenteFocus, "edFicha");
}
