// Filter, order and grid-click order of the in-memory table.

#include "data/tabela.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Parses with '.' as the decimal separator, so the fixture's amounts are written with a point.
Dinheiro dinheiro(const char *texto) { return Dinheiro::deTexto(QString::fromLatin1(texto), u'.'); }

// A validation log as the generator fills it, with a few extra columns to filter and sort on.
Tabela tabelaLog() {
    Tabela t({{"STATUS", TipoCampo::Texto, 11},
              {"ARQUIVO", TipoCampo::Texto, 50},
              {"REGISTRO", TipoCampo::Inteiro},
              {"VALOR", TipoCampo::Decimal, 18, 4},
              {"DATA", TipoCampo::Data},
              {"OBS", TipoCampo::Texto, 20}});
    // A nullopt amount gives a NULL VALOR. QDate() gives the DATA that sorts first. obs covers a
    // NULL, an empty text and a text with a quote.
    struct R { const char *status, *arquivo; int registro; std::optional<const char *> valor; QDate data; Valor obs; };
    // Storage order is REGISTRO 1, 2, 3, 12, 4, 5, so position 3 holds 12. The expected lists
    // below depend on this order.
    const R linhas[] = {
        {"ERRO", "CTB", 1, "10.5", QDate(2017, 5, 1), Valor("a")},
        {"ADVERTENCIA", "CTB", 2, "-3", QDate(2017, 5, 31), Valor()},
        {"ERRO", "EMP", 3, "0", QDate(2017, 6, 1), Valor("O'Brien")},
        {"ADVERTENCIA", "EMP", 12, "99999999999999.9999", QDate(), Valor(QString(""))},
        {"ADVERTENCIA", "CTB", 4, std::nullopt, QDate(2017, 5, 2), Valor("x")},
        {"ERRO", "D'AGUA", 5, "-0.0001", QDate(2017, 5, 2), Valor("y")},
    };
    for (const R &r : linhas)
        t.anexaCarregada({Valor(r.status), Valor(r.arquivo), Valor(r.registro),
                          r.valor ? Valor(dinheiro(*r.valor)) : Valor(), Valor(r.data), r.obs});
    return t;
}

// REGISTRO of the visible rows, walking the cursor as a file routine does.
QList<int> registros(Tabela &t) {
    QList<int> saida;
    // primeiro/eof/proximo visit only the rows the filter lets through, in the table's current
    // order.
    for (t.primeiro(); !t.eof(); t.proximo()) saida.push_back(static_cast<int>(t.inteiro("REGISTRO")));
    return saida;
}

TEST(TabelaFiltro, TextosDoProgramaEVariacoes) {
    struct Caso { const char *filtro; QList<int> esperado; };
    // Quoted texts are converted to the column's type: '10,5' matches the amount 10.5, and both
    // '31/05/2017' and '2017-05-02' are dates. "VALOR <> 0" leaves out 3 (zero) and 4 (NULL) but
    // keeps 5 (-0.0001).
    const Caso casos[] = {
        {"", {1, 2, 3, 12, 4, 5}},
        {"   ", {1, 2, 3, 12, 4, 5}},
        // The texts of the log tab, blanks included.
        {"(STATUS = 'ERRO') ", {1, 3, 5}},
        {"(STATUS = 'ADVERTENCIA')  and (ARQUIVO = 'CTB') ", {2, 4}},
        {" (ARQUIVO = 'EMP') ", {3, 12}},
        {"(STATUS = 'ERRO')  and (ARQUIVO = 'D''AGUA') ", {5}},
        {"status = 'ERRO' AND arquivo = 'CTB'", {1}},
        {"((STATUS = 'ERRO') and ((ARQUIVO = 'CTB')))", {1}},
        {"STATUS = 'erro'", {}},                // values are compared exactly
        {"STATUS = 'ERRO '", {}},
        {"REGISTRO = 12", {12}},
        {"REGISTRO <> 12 and STATUS = 'ADVERTENCIA'", {2, 4}},
        {"REGISTRO != 1 and REGISTRO < 4", {2, 3}},
        {"REGISTRO >= 5", {12, 5}},
        {"VALOR = 99999999999999.9999", {12}},
        {"VALOR = -3", {2}},
        {"VALOR = '10,5'", {1}},
        {"VALOR < 0", {2, 5}},                  // a NULL amount fails every comparison
        {"VALOR <> 0", {1, 2, 12, 5}},
        {"DATA = '31/05/2017'", {2}},
        {"DATA <= '2017-05-02'", {1, 4, 5}},
        {"OBS = ''", {2, 12}},                  // a NULL text is the empty text
        {"OBS is null", {2, 12}},
        {"OBS IS NOT NULL and OBS <> 'x'", {1, 3, 5}},
        {"OBS = 'O''Brien'", {3}},
        {"VALOR is null", {4}},
        {"[ARQUIVO] = 'EMP' and REGISTRO > 3", {12}},
    };
    // Each case sets the filter while it is off and then switches it on. quantidade counts only
    // the visible rows, and switching off shows all 6 again.
    for (const Caso &c : casos) {
        Tabela t = tabelaLog();
        t.filtrado(false);
        t.defineFiltro(QString::fromUtf8(c.filtro));
        t.filtrado(true);
        EXPECT_EQ(registros(t), c.esperado) << c.filtro;
        EXPECT_EQ(t.quantidade(), c.esperado.size()) << c.filtro;
        t.filtrado(false);
        EXPECT_EQ(t.quantidade(), 6) << c.filtro;
    }
}

TEST(TabelaFiltro, TextoInvalidoRecusadoEFiltroAnteriorMantido) {
    const char *invalidos[] = {
        "STATUS = 'ERRO",                       // unterminated text
        "STATUS 'ERRO'",                        // no operator
        "(STATUS = 'ERRO'",                     // unbalanced
        "STATUS = 'ERRO')",
        "STATUS = 'ERRO' or ARQUIVO = 'CTB'",   // only conjunctions
        "STATUS = 'ERRO' ARQUIVO = 'CTB'",
        "STATUS = 'ERRO' and",
        "= 'ERRO'",
        "STATUS == 'ERRO'",
        "STATUS = ERRO",                        // a bare word is not a value
        "STATUS = NULL",
        "STATUS = 'A' ; drop table X",
        "NAOEXISTE = 1",
        "REGISTRO = 'doze'",
        "VALOR = 1.2.3",
        "DATA = '32/13/2017'",
        "OBS is 'x'",
    };
    for (const char *f : invalidos) {
        Tabela t = tabelaLog();
        // The filter already in force, which shows 1, 2 and 4. A refused text must leave both it
        // and the visible rows untouched.
        t.defineFiltro("ARQUIVO = 'CTB'");
        t.filtrado(true);
        try {
            t.defineFiltro(QString::fromUtf8(f));
            // ADD_FAILURE does not leave the loop body, so the two checks below still run for an
            // accepted text.
            ADD_FAILURE() << "accepted: " << f;
        } catch (const std::invalid_argument &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(u"Filtro inválido")) << e.what();
        }
        EXPECT_EQ(t.filtro(), u"ARQUIVO = 'CTB'") << f;
        EXPECT_EQ(registros(t), (QList<int>{1, 2, 4})) << f;
    }
}

// defineFiltro only checks the syntax. The field names are checked by filtrado(true), which throws
// and leaves the filter off with all 6 rows visible.
TEST(TabelaFiltro, CampoDesconhecidoSoAoLigar) {
    Tabela t = tabelaLog();
    t.defineFiltro("NAOEXISTE = 'x'"); // the syntax is fine; the field is checked when switched on
    EXPECT_THROW(t.filtrado(true), std::invalid_argument);
    EXPECT_FALSE(t.filtrado());
    EXPECT_EQ(t.quantidade(), 6);
    EXPECT_THROW(t.defineFiltro("STATUS = "), std::invalid_argument); // syntax is checked at once
}

// Under the ERRO filter, primeiro then proximo reaches 3. Deleting it makes the next visible row,
// 5, current. The deleted row stays stored as a pending change until confirmaAlteracoes, which
// also reaches the rows the filter hides.
TEST(TabelaFiltro, AlteracoesSobrevivemAoFiltro) {
    Tabela t = tabelaLog();
    t.defineFiltro("(STATUS = 'ERRO') ");
    t.filtrado(true);
    t.primeiro();
    t.proximo();
    ASSERT_EQ(t.inteiro("REGISTRO"), 3);
    t.apaga();
    EXPECT_EQ(t.inteiro("REGISTRO"), 5); // the next visible row becomes current
    EXPECT_EQ(registros(t), (QList<int>{1, 5}));
    EXPECT_EQ(t.linhas().size(), 6);     // hidden and deleted rows are still held
    t.filtrado(false);
    EXPECT_EQ(registros(t), (QList<int>{1, 2, 12, 4, 5}));
    EXPECT_TRUE(t.temAlteracoes());
    t.filtrado(true);
    t.confirmaAlteracoes();
    t.filtrado(false);
    EXPECT_EQ(registros(t), (QList<int>{1, 2, 12, 4, 5}));
    EXPECT_FALSE(t.temAlteracoes());
}

// The appended row fails the filter but stays visible while it is typed, so the count is 3 + 1.
// After posta it is judged like any other row: the ADVERTENCIA one hides, the ERRO one stays and
// is current.
TEST(TabelaFiltro, LinhaNovaFicaVisivelAtePostar) {
    Tabela t = tabelaLog();
    t.defineFiltro("STATUS = 'ERRO'");
    t.filtrado(true);
    t.anexa(); // an empty row does not pass the filter but is being typed: it stays current
    EXPECT_EQ(t.quantidade(), 4);
    t.define("REGISTRO", Valor(20));
    t.define("STATUS", Valor("ADVERTENCIA"));
    t.posta();
    EXPECT_EQ(registros(t), (QList<int>{1, 3, 5}));
    t.anexa();
    t.define("REGISTRO", Valor(21));
    t.define("STATUS", Valor("ERRO"));
    t.posta();
    EXPECT_EQ(t.inteiro("REGISTRO"), 21);
    EXPECT_EQ(registros(t), (QList<int>{1, 3, 5, 21}));
    t.filtrado(false);
    EXPECT_EQ(t.quantidade(), 8);
}

TEST(TabelaOrdem, VariasColunasEDirecoes) {
    struct Caso { QList<CriterioOrdem> ordem; QList<int> esperado; };
    // VALOR ascending gives NULL (4), -3 (2), -0.0001 (5), 0 (3), 10.5 (1) and then the largest
    // amount (12). In DATA then REGISTRO, 4 and 5 share 2017-05-02 and the second criterion
    // settles them.
    const Caso casos[] = {
        {{}, {1, 2, 3, 12, 4, 5}},
        {{{"REGISTRO", false}}, {1, 2, 3, 4, 5, 12}},
        {{{"registro", true}}, {12, 5, 4, 3, 2, 1}},
        // Ties keep storage order (stable).
        {{{"STATUS", false}}, {2, 12, 4, 1, 3, 5}},
        {{{"STATUS", true}, {"REGISTRO", true}}, {5, 3, 1, 12, 4, 2}},
        {{{"ARQUIVO", false}, {"DATA", true}}, {2, 4, 1, 5, 3, 12}},
        // NULL first ascending, last descending; money by exact value.
        {{{"VALOR", false}}, {4, 2, 5, 3, 1, 12}},
        {{{"VALOR", true}}, {12, 1, 3, 5, 2, 4}},
        {{{"DATA", false}, {"REGISTRO", false}}, {12, 1, 4, 5, 2, 3}},
    };
    for (const Caso &c : casos) {
        Tabela t = tabelaLog();
        t.ordena(c.ordem);
        EXPECT_EQ(registros(t), c.esperado) << (c.ordem.isEmpty() ? "" : c.ordem.front().campo.toStdString());
    }
}

// Texts compare without accents or case first, so "Çarapuça" sits among the c's. Texts that are
// equal under that folding, such as "agua" and "Água", still come in one fixed order.
TEST(TabelaOrdem, TextoSemAcentoEMaiusculasDeterministico) {
    Tabela t({{"NOME", TipoCampo::Texto}});
    for (const char *n : {"Zé", "Bauru", "Água", "agua", "ábaco", "abacate", "Árvore", "ARVORE", "Çarapuça", "casa"})
        t.anexaCarregada({Valor(QString::fromUtf8(n))});
    t.ordena({{"NOME", false}});
    QStringList nomes;
    for (t.primeiro(); !t.eof(); t.proximo()) nomes << t.texto("NOME");
    EXPECT_EQ(nomes, QStringList({"abacate", "ábaco", "agua", "Água", "ARVORE", "Árvore", "Bauru", "Çarapuça",
                                  "casa", "Zé"}));
}

TEST(TabelaOrdem, MantemLinhaAtualFiltroECarga) {
    Tabela t = tabelaLog();
    t.vaiPara(3);
    ASSERT_EQ(t.inteiro("REGISTRO"), 12);
    // The current row follows the sort: 12 was at position 3 and ends last, at 5. A sort naming an
    // unknown field throws and keeps the previous order.
    t.ordena({{"REGISTRO", false}});
    EXPECT_EQ(t.inteiro("REGISTRO"), 12);
    EXPECT_EQ(t.posicao(), 5);

    EXPECT_THROW(t.ordena({{"NAOEXISTE", false}}), std::out_of_range);
    EXPECT_EQ(t.ordem(), (QList<CriterioOrdem>{{"REGISTRO", false}}));

    t.defineFiltro("ARQUIVO = 'CTB'");
    t.filtrado(true);
    t.ordena({{"REGISTRO", true}});
    EXPECT_EQ(registros(t), (QList<int>{4, 2, 1}));

    // Reloading the same fields (a query run again) keeps filter and order, rows loaded in bulk included.
    t.defineCampos(QList<DefinicaoCampo>(t.campos()));
    for (int r : {7, 30, 8})
        t.anexaCarregada({Valor("ERRO"), Valor("CTB"), Valor(r), Valor(), Valor(), Valor()});
    t.anexaCarregada({Valor("ERRO"), Valor("EMP"), Valor(99), Valor(), Valor(), Valor()});
    EXPECT_EQ(registros(t), (QList<int>{30, 8, 7}));

    // Fields that disappear take their filter and order with them.
    t.defineCampos({{"OUTRO", TipoCampo::Texto}});
    EXPECT_FALSE(t.filtrado());
    EXPECT_TRUE(t.ordem().isEmpty());
}

TEST(TabelaOrdem, CompararValores) {
    struct Caso { Valor a, b; int esperado; };
    // NULL is below everything, even the empty text. Integers, amounts and reals compare by exact
    // value: scaled 10000 is 1, and integers above 2^53 stay apart. A date equals midnight of the
    // same day. Texts compare as text, so "10" < "9". "ação" comes after "ACAO" but before "acaz".
    const Caso casos[] = {
        {Valor(), Valor(), 0},
        {Valor(), Valor(0), -1},
        {Valor(QString("")), Valor(), 1},
        {Valor(int64_t(1)), Valor(Dinheiro::deEscalado(10000)), 0},
        {Valor(int64_t(1)), Valor(Dinheiro::deEscalado(10001)), -1},
        {Valor(Dinheiro::deEscalado(999999999999999999)), Valor(Dinheiro::deEscalado(999999999999999998)), 1},
        {Valor(int64_t(9007199254740993)), Valor(int64_t(9007199254740992)), 1},
        {Valor(0.5), Valor(Dinheiro::deEscalado(5000)), 0},
        {Valor(QDate(2017, 5, 31)), Valor(QDateTime(QDate(2017, 5, 31), QTime(0, 0))), 0},
        {Valor(QDate(2017, 5, 31)), Valor(QDateTime(QDate(2017, 5, 31), QTime(0, 0, 1))), -1},
        {Valor("10"), Valor("9"), -1},
        {Valor(QString::fromUtf8("ação")), Valor("ACAO"), 1},
        {Valor(QString::fromUtf8("ação")), Valor("acaz"), -1},
    };
    // Swapping the operands must negate the result, so each pair checks both directions.
    for (const Caso &c : casos) {
        EXPECT_EQ(comparaValores(c.a, c.b), c.esperado) << c.a.texto().toStdString() << " x " << c.b.texto().toStdString();
        EXPECT_EQ(comparaValores(c.b, c.a), -c.esperado) << c.a.texto().toStdString();
    }
}

// A click on a new column starts ascending, and a click on the same column, in any letter case,
// flips the direction. Coming back to an earlier column starts ascending again. The index name is
// "idx", the uppercased column and "Asc" or "Dec".
TEST(OrdemColuna, CliquesNoTituloAlternamADirecao) {
    struct Passo { const char *coluna; const char *indice; };
    const Passo passos[] = {
        {"VALOR", "idxVALORAsc"}, {"VALOR", "idxVALORDec"}, {"valor", "idxVALORAsc"},
        {"DATA", "idxDATAAsc"},   {"DATA", "idxDATADec"},   {"VALOR", "idxVALORAsc"},
    };
    OrdemColuna o;
    EXPECT_TRUE(o.vazia());
    for (const Passo &p : passos) {
        o = o.clique(p.coluna);
        EXPECT_EQ(o.nomeIndice(), QString::fromLatin1(p.indice)) << p.coluna;
    }
}

// An order by one field name counts as that column ascending, so the first click sorts descending.
// Unlike ordena, ordenaPorColuna leaves the cursor on the first row: position 0, though REGISTRO 3
// was current.
TEST(OrdemColuna, OrdenaPorColunaNaTabela) {
    Tabela t = tabelaLog();
    t.ordenaPorCampos("REGISTRO"); // an order set by field names counts as that column ascending
    t.vaiPara(2);
    ordenaPorColuna(t, "REGISTRO");
    EXPECT_EQ(t.posicao(), 0);
    EXPECT_EQ(registros(t), (QList<int>{12, 5, 4, 3, 2, 1}));
    ordenaPorColuna(t, "REGISTRO");
    EXPECT_EQ(registros(t), (QList<int>{1, 2, 3, 4, 5, 12}));
    ordenaPorColuna(t, "ARQUIVO");
    EXPECT_EQ(OrdemColuna::daTabela(t).nomeIndice(), u"idxARQUIVOAsc");
    EXPECT_EQ(registros(t), (QList<int>{1, 2, 4, 5, 3, 12}));

    // A multi-field order matches no single column, so the click starts ascending and replaces it
    // with one criterion.
    t.ordenaPorCampos("ARQUIVO;REGISTRO"); // several fields: the next click starts ascending
    ordenaPorColuna(t, "ARQUIVO");
    EXPECT_EQ(t.ordem(), (QList<CriterioOrdem>{{"ARQUIVO", false}}));
}

} // namespace

// A field is found by its name in any letter case; of two fields with the same name (a query that selects
// two columns under one name), the name finds the last, as it always has; an unknown name is -1.
TEST(TabelaCampos, NomeEmQualquerCaixaEOUltimoDeDoisIguais) {
    // Indices are NUMERO 0, Valor 1 and numero 2. "NUMERO" finds 2, the last of the two equal
    // names. A prefix or an empty name gives -1.
    const Tabela t({{QStringLiteral("NUMERO")}, {QStringLiteral("Valor")}, {QStringLiteral("numero")}});
    EXPECT_EQ(t.indiceCampo(QStringLiteral("VALOR")), 1);
    EXPECT_EQ(t.indiceCampo(QStringLiteral("valor")), 1);
    EXPECT_EQ(t.indiceCampo(QStringLiteral("NUMERO")), 2);
    EXPECT_EQ(t.indiceCampo(QStringLiteral("Numero")), 2);
    EXPECT_EQ(t.indiceCampo(QStringLiteral("NUMER")), -1);
    EXPECT_EQ(t.indiceCampo(QString()), -1);
}
