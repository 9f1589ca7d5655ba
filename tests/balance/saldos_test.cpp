// Balances per account and source: the cases the treasury files rely on, and the identity the court
// checks (opening + inflows - outflows = closing, per account and source, and per account over its
// sources) over random movements.

#include "balance/saldos.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "qstring_print.h"

using namespace saldos;

namespace {
// Parses money text with a comma as the decimal separator, for example "100,005".
Dinheiro r(const char *texto) { return Dinheiro::deTexto(QString::fromLatin1(texto)); }
// Builds a movement; the counterpart account and source default to empty, so most cases group
// lines only by kind and direction.
Movimento mov(const char *conta, const char *fonte, Sentido s, const char *tipo, const char *valor, const char *cc = "",
              const char *fc = "") {
    return {conta, fonte, s, tipo, r(valor), cc, fc};
}
} // namespace

// Each case seeds the pair ("1", "100") with an opening balance and optionally a recorded closing,
// then applies the movements. The "books disagree" case computes 10,00 - 0,01 = 9,99 against a
// recorded 10,00, so the balance fails its check and is the one divergent entry.
TEST(Saldos, CasosDeApuracao) {
    struct Caso {
        const char *nome;
        std::vector<Movimento> movimentos;
        const char *inicial;
        const char *finalRegistrado; // nullptr: not read from the books
        const char *finalEsperado;
        int linhas;                  // movement lines of the balance 1/100
        bool confere;
    } casos[] = {
        {"no movement keeps the opening balance", {}, "100,00", nullptr, "100,00", 0, true},
        {"inflow and outflow", {mov("1", "100", Sentido::Entrada, "01", "50,00"), mov("1", "100", Sentido::Saida, "08", "30,00")},
         "100,00", "120,00", "120,00", 2, true},
        {"same kind and counterpart add into one line",
         {mov("1", "100", Sentido::Entrada, "05", "10,00", "7", "101"), mov("1", "100", Sentido::Entrada, "05", "5,00", "7", "101")},
         "0", "15,00", "15,00", 1, true},
        {"another counterpart is another line",
         {mov("1", "100", Sentido::Entrada, "05", "10,00", "7", "101"), mov("1", "100", Sentido::Entrada, "05", "5,00", "8", "101")},
         "0", nullptr, "15,00", 2, true},
        {"the same kind in the other direction is another line",
         {mov("1", "100", Sentido::Entrada, "99", "10,00"), mov("1", "100", Sentido::Saida, "99", "4,00")}, "0", nullptr, "6,00", 2, true},
        {"a line that cancels to zero is kept (the file leaves it out)",
         {mov("1", "100", Sentido::Entrada, "01", "10,00"), mov("1", "100", Sentido::Entrada, "01", "-10,00")}, "0", "0", "0", 1, true},
        {"another source does not touch this balance", {mov("1", "101", Sentido::Entrada, "01", "10,00")}, "3,00", "3,00", "3,00", 0, true},
        {"books that disagree with the movements", {mov("1", "100", Sentido::Saida, "08", "0,01")}, "10,00", "10,00", "9,99", 1, false},
        {"exact to the fourth place", {mov("1", "100", Sentido::Entrada, "01", "0,0001")}, "100,005", "100,0051", "100,0051", 1, true},
    };
    for (const Caso &c : casos) {
        Apuracao a;
        a.somaInicial("1", "100", r(c.inicial));
        if (c.finalRegistrado) a.somaFinalRegistrado("1", "100", r(c.finalRegistrado));
        for (const Movimento &m : c.movimentos) a.movimenta(m);
        // The "another source" case still finds this pair because somaInicial created it before
        // any movement.
        const Saldo *s = a.procura("1", "100");
        ASSERT_NE(s, nullptr) << c.nome;
        EXPECT_EQ(s->final(), r(c.finalEsperado)) << c.nome;
        EXPECT_EQ(int(s->movimentos.size()), c.linhas) << c.nome;
        EXPECT_EQ(s->confere(), c.confere) << c.nome;
        EXPECT_EQ(a.divergentes().size(), c.confere ? 0u : 1u) << c.nome;
        // With nothing recorded, the reported closing falls back to the computed one.
        EXPECT_EQ(s->finalInformado(), c.finalRegistrado ? r(c.finalRegistrado) : s->final()) << c.nome;
    }
}

TEST(Saldos, OrdemDeCriacaoENumeracaoDasLinhas) {
    Apuracao a;
    // Recording a closing for B creates B's balance before any movement, which decides its place
    // in saldos().
    a.somaFinalRegistrado("B", "200", r("1"));
    // The returned line number counts across all balances: A/01 in is 1, B/08 out is 2, A/01 in
    // again joins 1, and A/99 out is 3.
    EXPECT_EQ(a.movimenta(mov("A", "100", Sentido::Entrada, "01", "1")), 1);
    EXPECT_EQ(a.movimenta(mov("B", "200", Sentido::Saida, "08", "1")), 2);
    EXPECT_EQ(a.movimenta(mov("A", "100", Sentido::Entrada, "01", "2")), 1); // added to line 1
    EXPECT_EQ(a.movimenta(mov("A", "100", Sentido::Saida, "99", "1")), 3);
    ASSERT_EQ(a.saldos().size(), 2u);
    EXPECT_EQ(a.saldos()[0].conta, "B"); // the first pair seen comes first, whatever touched it
    EXPECT_EQ(a.saldos()[1].conta, "A");
    EXPECT_EQ(a.saldos()[1].total(Sentido::Entrada, "01"), r("3"));
    EXPECT_EQ(a.quantidadeLinhas(), 3);
}

// For random movements over a few accounts and sources: every balance satisfies the identity, the sum
// over an account's sources is the account's total, and books kept by the same movements agree.
TEST(Saldos, PropriedadeSaldoInicialMaisMovimentosEhSaldoFinal) {
    // A fixed seed keeps every round reproducible.
    std::mt19937 gerador(20170531);
    const char *contas[] = {"1001", "1002", "2001"};
    const char *fontes[] = {"100", "101", "118", "290"};
    const char *tipos[] = {"01", "02", "03", "05", "06", "08", "99"};
    for (int rodada = 0; rodada < 50; ++rodada) {
        Apuracao a;
        std::map<std::pair<QString, QString>, int64_t> livro; // cash book: credits - debits, in 1/10000
        std::uniform_int_distribution<int> iConta(0, 2), iFonte(0, 3), iTipo(0, 6), iSentido(0, 1);
        // Values include negatives, so balances and lines can go below zero.
        std::uniform_int_distribution<int64_t> valor(-5'000'000, 900'000'000);
        for (int i = 0; i < 40; ++i) {
            const QString c = contas[iConta(gerador)], f = fontes[iFonte(gerador)];
            const int64_t v = valor(gerador);
            // A pair drawn more than once gets its opening added up, and the book mirrors each
            // addition.
            a.somaInicial(c, f, Dinheiro::deEscalado(v));
            livro[{c, f}] += v;
        }
        const int n = std::uniform_int_distribution<int>(0, 400)(gerador);
        for (int i = 0; i < n; ++i) {
            Movimento m;
            m.conta = contas[iConta(gerador)];
            m.fonte = fontes[iFonte(gerador)];
            m.sentido = iSentido(gerador) ? Sentido::Entrada : Sentido::Saida;
            m.tipo = tipos[iTipo(gerador)];
            const int64_t v = valor(gerador);
            m.valor = Dinheiro::deEscalado(v);
            // Only kinds 05 and 06 get a counterpart, so only they can split one kind into several
            // lines.
            if (m.tipo == u"05" || m.tipo == u"06") m.contaContrapartida = contas[iConta(gerador)];
            a.movimenta(m);
            livro[{m.conta, m.fonte}] += m.sentido == Sentido::Entrada ? v : -v;
        }
        // The recorded closings come from the independently kept book, so any disagreement would
        // mean the balance arithmetic differs from plain summing.
        for (const auto &[k, v] : livro) a.somaFinalRegistrado(k.first, k.second, Dinheiro::deEscalado(v));

        EXPECT_TRUE(a.divergentes().empty()) << "rodada " << rodada;
        for (const char *c : contas) {
            Dinheiro somaFontes, esperado;
            for (const Saldo &s : a.saldos()) {
                EXPECT_EQ(s.inicial + s.entradas() - s.saidas(), s.final());
                Dinheiro porLinhas = s.inicial;
                // Rebuilds the closing from the grouped lines, checking that grouping loses no
                // amount.
                for (const LinhaMovimento &l : s.movimentos) porLinhas += l.sentido == Sentido::Entrada ? l.valor : -l.valor;
                EXPECT_EQ(porLinhas, s.final());
                if (s.conta == QLatin1String(c)) somaFontes += s.final();
            }
            for (const auto &[k, v] : livro)
                if (k.first == QLatin1String(c)) esperado += Dinheiro::deEscalado(v);
            // The account total must equal both the sum over its balances and the book's sum over
            // its sources.
            EXPECT_EQ(a.finalConta(c), somaFontes);
            EXPECT_EQ(a.finalConta(c), esperado);
        }
    }
}
