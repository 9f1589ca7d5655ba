// The summary formulas of the annexes and of the additional-credit reports, as tables of cases: the
// edges where a floor, a zero base or an option changes the result.

#include "qstring_print.h"
#include "reports/formulas.h"

#include <gtest/gtest.h>

using namespace relatorios;

namespace {
// Reads a money value from text with a comma as the decimal separator, so every case below writes
// its inputs and its expectations in the same form, e.g. R("7947795,7375") for four decimals.
Dinheiro R(const char *t) { return Dinheiro::deTexto(QString::fromUtf8(t)); }
} // namespace

// A Percentual keeps the part and the base unrounded and rounds only when it is formatted. The
// same 1/8 therefore prints "12,50" with two decimals and "13" with none. A zero base prints 0
// whatever the part, as in 100/0. 5250000 / 5688250,75 is 0,92295…, shown as "92,30".
TEST(FormulasRelatorios, PercentualArredondaSoNaImpressaoEZeroSemBase) {
    struct Caso { const char *parte, *base; int decimais; const char *esperado; };
    const Caso casos[] = {
        {"100", "0", 2, "0,00"},            // no base: 0 %
        {"0", "0", 2, "0,00"},
        {"1", "3", 2, "33,33"},
        {"2", "3", 2, "66,67"},
        {"1", "8", 2, "12,50"},
        {"1", "8", 0, "13"},                // half away from zero
        {"-1", "8", 0, "-13"},
        {"7947795,7375", "31791182,95", 2, "25,00"},
        {"0,0001", "31791182,95", 2, "0,00"},
        {"5250000", "5688250,75", 2, "92,30"},
    };
    // Streaming the part and the base names the failing case, since the table rows carry no names.
    for (const Caso &c : casos)
        EXPECT_EQ((Percentual{R(c.parte), R(c.base)}.formata(c.decimais)), QString::fromUtf8(c.esperado)) << c.parte << " / " << c.base;
}

// proporcao scales a value by n/d and keeps four decimals. 31791182,95 × 25 / 100 = 7947795,7375
// needs no rounding. 0,0002 × 25 / 100 = 0,00005 sits half-way and goes to 0,0001. 0,0001 gives
// 0,000025, which falls to 0,0000.
TEST(FormulasRelatorios, ProporcaoExataEmQuatroCasas) {
    struct Caso { const char *valor; int n, d; const char *esperado; };
    const Caso casos[] = {
        {"31791182,95", 25, 100, "7947795,7375"},
        {"0,0001", 25, 100, "0,0000"},
        {"0,0002", 25, 100, "0,0001"},   // 0,00005 rounds away from zero
        {"-0,0002", 25, 100, "-0,0001"},
        {"5688250,75", 60, 100, "3412950,45"},
    };
    for (const Caso &c : casos) EXPECT_EQ(proporcao(R(c.valor), c.n, c.d), R(c.esperado)) << c.valor;
}

// The expected figures trace from the eight inputs in order. In "caixa sobra", F = 500 − 10 = 490
// covers the 50 of the year, so G = 0. B = 25 % of 1000 = 250. C = 200 + 30 + 50 − 0 + 7 = 287,
// and D = C − B = 37. The percentages are these amounts over the revenue of 1000, e.g. 287 →
// 28,70.
TEST(FormulasRelatorios, AplicacaoEnsinoESaude) {
    struct Caso {
        const char *nome;
        EntradaAplicacao e;
        // One letter per column of the summary; pB, pC and pD are the printed percentages that
        // pair with B, C and D.
        const char *F, *G, *B, *C, *D, *pB, *pC, *pD;
    };
    const Caso casos[] = {
        // Free cash above the payables of the year: G = 0 and C is the subtotal plus H.
        {"caixa sobra", {R("1000"), R("200"), R("30"), R("50"), R("10"), R("500"), R("7"), 25}, "490", "0", "250", "287", "37", "25,00", "28,70", "3,70"},
        // Cash below the earlier payables: F = 0, every payable of the year is without cash.
        {"caixa falta", {R("1000"), R("200"), R("0"), R("50"), R("100"), R("60"), R("0"), 15}, "0", "50", "150", "200", "50", "15,00", "20,00", "5,00"},
        // Part of the payables covered.
        {"parcial", {R("1000"), R("300"), R("0"), R("80"), R("10"), R("40"), R("0"), 15}, "30", "50", "150", "330", "180", "15,00", "33,00", "18,00"},
        // A period without revenue: every percentage 0.
        {"sem receita", {R("0"), R("200"), R("0"), R("0"), R("0"), R("0"), R("0"), 25}, "0", "0", "0", "200", "200", "0,00", "0,00", "0,00"},
    };
    for (const Caso &c : casos) {
        // calculaAplicacao returns every amount and percentage of a case at once, so each field is
        // checked separately and the case name tells which row failed.
        const ResumoAplicacao r = calculaAplicacao(c.e);
        EXPECT_EQ(r.caixaLivre, R(c.F)) << c.nome;
        EXPECT_EQ(r.semCaixa, R(c.G)) << c.nome;
        EXPECT_EQ(r.devida, R(c.B)) << c.nome;
        EXPECT_EQ(r.aplicada, R(c.C)) << c.nome;
        EXPECT_EQ(r.diferenca, R(c.D)) << c.nome;
        // formata() with no argument gives two decimals, as every expected string here shows.
        EXPECT_EQ(r.percentualDevida.formata(), QString::fromUtf8(c.pB)) << c.nome;
        EXPECT_EQ(r.percentualAplicada.formata(), QString::fromUtf8(c.pC)) << c.nome;
        EXPECT_EQ(r.percentualDiferenca.formata(), QString::fromUtf8(c.pD)) << c.nome;
    }
}

// In "parcial", C = 100 + 20 + 0 = 120. F = 35 − 30 = 5 leaves 20 − 5 = 15 of the year without
// cash as G. I = C − G + the last input = 120 − 15 + 0 = 105. When the cash falls below the fifth
// input, F floors at 0 and all 20 become G.
TEST(FormulasRelatorios, AplicacaoPorFuncao) {
    struct Caso { const char *nome; EntradaFuncao e; const char *C, *F, *G, *I; };
    const Caso casos[] = {
        {"caixa sobra", {R("100"), R("20"), R("50"), R("500"), R("30"), R("5")}, "170", "470", "0", "175"},
        {"caixa menor que os restos anteriores", {R("100"), R("20"), R("0"), R("10"), R("30"), R("0")}, "120", "0", "20", "100"},
        {"parcial", {R("100"), R("20"), R("0"), R("35"), R("30"), R("0")}, "120", "5", "15", "105"},
    };
    for (const Caso &c : casos) {
        const ResumoFuncao r = calculaFuncao(c.e);
        EXPECT_EQ(r.subtotal, R(c.C)) << c.nome;
        EXPECT_EQ(r.saldoCaixa, R(c.F)) << c.nome;
        EXPECT_EQ(r.semCaixa, R(c.G)) << c.nome;
        EXPECT_EQ(r.totalAplicado, R(c.I)) << c.nome;
    }
}

// The net current revenue is the first input less the other four: 42384779,38 − 32630 − 5320800 −
// 1150000 − 86000 = 35795349,38. The three limits come out at 54 %, 6 % and 60 % of it, unrounded
// (19329488,6652). 15860000 over it formats as 44,31.
TEST(FormulasRelatorios, ReceitaCorrenteLiquidaELimites) {
    const EntradaPessoal e{R("42384779,38"), R("32630"), R("5320800"), R("1150000"), R("86000")};
    const Dinheiro rcl = receitaCorrenteLiquida(e);
    EXPECT_EQ(rcl, R("35795349,38"));
    const LimitesPessoal l = calculaLimites(rcl);
    EXPECT_EQ(l.executivo, R("19329488,6652"));
    EXPECT_EQ(l.legislativo, R("2147720,9628"));
    EXPECT_EQ(l.municipio, R("21477209,628"));
    EXPECT_EQ((Percentual{R("15860000"), rcl}.formata()), QStringLiteral("44,31"));
    // Without revenue the limits and the percentages are zero.
    const LimitesPessoal zero = calculaLimites(Dinheiro());
    EXPECT_TRUE(zero.executivo.zero() && zero.legislativo.zero() && zero.municipio.zero());
    EXPECT_EQ((Percentual{R("15860000"), Dinheiro()}.formata()), QStringLiteral("0,00"));
}

// The second argument is zero in every case, so the total equals the revenue. The minimum is 60 %
// of it (5688250,75 → 3412950,45), and 5250000 applied formats as 92,30. With no revenue, the 1000
// applied still prints 0,00 because each percentage then has a zero base.
TEST(FormulasRelatorios, Fundeb) {
    struct Caso { const char *receita, *aplicado; const char *T, *minimo, *pT, *pM, *pA; };
    const Caso casos[] = {
        {"5688250,75", "5250000", "5688250,75", "3412950,45", "100,00", "60,00", "92,30"},
        {"0", "1000", "0", "0", "0,00", "0,00", "0,00"}, // no revenue: all three percentages 0
    };
    for (const Caso &c : casos) {
        const ResumoFundeb r = calculaFundeb(R(c.receita), Dinheiro(), R(c.aplicado));
        EXPECT_EQ(r.total, R(c.T)) << c.receita;
        EXPECT_EQ(r.minimo, R(c.minimo)) << c.receita;
        EXPECT_EQ(r.percentualTotal.formata(), QString::fromUtf8(c.pT)) << c.receita;
        EXPECT_EQ(r.percentualMinimo.formata(), QString::fromUtf8(c.pM)) << c.receita;
        EXPECT_EQ(r.percentualAplicado.formata(), QString::fromUtf8(c.pA)) << c.receita;
    }
}

// The excess D is C − B only when positive. F is the credits E beyond D, and F stays 0 when there
// is no excess at all. "credito acima do excesso" gives D = 1500 − 1000 = 500 and F = 800 − 500 =
// 300. I = G − H may go negative (900 − 950 = −50), and J then holds the 50.
TEST(FormulasRelatorios, CreditosPorExcesso) {
    struct Caso { const char *nome; const char *B, *C, *E, *G, *H; const char *D, *F, *I, *J; };
    const Caso casos[] = {
        // Collected below the forecast: no excess and no credit without resources, even with credits opened.
        {"arrecadou menos", "2400000", "2225000", "330000", "900", "700", "0", "0", "200", "0"},
        {"credito acima do excesso", "1000", "1500", "800", "900", "950", "500", "300", "-50", "50"},
        {"credito dentro do excesso", "1000", "1500", "300", "900", "100", "500", "0", "800", "0"},
        {"sem credito", "1000", "1500", "0", "0", "0", "500", "0", "0", "0"},
        {"igual a previsao", "1000", "1000", "300", "0", "0", "0", "0", "0", "0"},
    };
    for (const Caso &c : casos) {
        const LinhaExcesso l = calculaExcesso(R(c.B), R(c.C), R(c.E), R(c.G), R(c.H));
        EXPECT_EQ(l.excesso, R(c.D)) << c.nome;
        EXPECT_EQ(l.semRecursos, R(c.F)) << c.nome;
        EXPECT_EQ(l.saldo, R(c.I)) << c.nome;
        EXPECT_EQ(l.empenhadaSemRecursos, R(c.J)) << c.nome;
    }
}

TEST(FormulasRelatorios, SuplementacaoPorSuperavit) {
    // Each case needs a fresh line, because calculaSuperavit writes its results into the line it
    // is given.
    auto linha = [] {
        LinhaSuperavit l;
        l.saldo = R("120000");
        l.extra = R("1000");
        l.rpALiquidar = R("2000");
        l.rpLiquidado = R("3000");
        l.aLiquidar = R("4000");
        l.liquidado = R("60000");
        l.suplementacao = R("180000");
        l.dotacao = R("180000");
        l.empenhado = R("150000");
        return l;
    };
    // Ticking all five options deducts 1000 + 2000 + 3000 + 4000 + 60000 from the cash, giving a
    // sufficiency of 50000. The credit without resource is then 180000 − 50000 = 130000, and the
    // commitment is 50000 − 150000 = −100000. The last option alone deducts only the 60000
    // liquidated.
    struct Caso { const char *nome; OpcoesSuperavit o; const char *suf, *credito, *empenho; };
    const Caso casos[] = {
        // No option ticked: the sufficiency is the cash balance alone.
        {"nenhuma opcao", {}, "120000", "60000", "-30000"},
        {"todas", {true, true, true, true, true}, "50000", "130000", "-100000"},
        {"so liquidado", {false, false, false, false, true}, "60000", "120000", "-90000"},
    };
    for (const Caso &c : casos) {
        LinhaSuperavit l = linha();
        calculaSuperavit(l, c.o);
        EXPECT_EQ(l.suficiencia, R(c.suf)) << c.nome;
        EXPECT_EQ(l.creditoSemRecurso, R(c.credito)) << c.nome;
        EXPECT_EQ(l.empenhoSemRecurso, R(c.empenho)) << c.nome;
    }
    // Cash above the supplementation: no credit without resources; a positive remainder is not shown.
    LinhaSuperavit rico = linha();
    rico.saldo = R("900000");
    // With 900000 of cash, 180000 − 900000 and 900000 − 150000 would both be positive surpluses,
    // and both are reported as zero.
    calculaSuperavit(rico, {});
    EXPECT_TRUE(rico.creditoSemRecurso.zero());
    EXPECT_TRUE(rico.empenhoSemRecurso.zero());
    // Without supplementation the results and the committed amount are shown as 0.
    LinhaSuperavit sem = linha();
    sem.suplementacao = Dinheiro();
    calculaSuperavit(sem, {true, true, true, true, true});
    EXPECT_TRUE(sem.creditoSemRecurso.zero() && sem.empenhoSemRecurso.zero() && sem.empenhado.zero());
    // The line still has cash and a dotation, so it does not count as empty, while a
    // default-constructed line does.
    EXPECT_FALSE(superavitVazia(sem));
    EXPECT_TRUE(superavitVazia(LinhaSuperavit{}));
}
