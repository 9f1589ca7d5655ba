/*
 * Generates revenue in blocks. Each block is its own transaction: executa prepares a Comandos set
 * on that transaction, points comandos_ at it while bloco runs, and commits before starting the
 * next block. bloco inserts revenue natures and allocation rows, and movimento fills January to
 * June with collections, deductions, reversals and forecast updates. Key counters, the random
 * generator and the VolumeReceita totals persist across blocks, so keys never repeat within a run
 * and the whole run repeats exactly for the same arguments.
 */
#include "demo/escala.h"

#include "data/dinheiro.h"
#include "data/fb.h"

#include <QDate>
#include <QElapsedTimer>
#include <random>

namespace demo {

namespace {

// First keys of the generated rows, far above the demo's own.
constexpr int PrimeiraFichaReceita = 500001;
constexpr int PrimeiraArrecadacao = 1000001;
constexpr int PrimeiraAtualizacao = 100001;

// Each block inserts 100 natures, 20 deduction natures, 220 allocation rows, 6000 collections and
// 1200 deductions, plus random reversals and updates.
constexpr int NaturezasPorBloco = 100;
constexpr int FontesPorNatureza = 2;
// Of each block's natures: every tenth is the pension fund's, every fifth (of the others) has its FUNDEB
// deduction.
constexpr int NaturezaPrevidencia = 10;
constexpr int NaturezaComDeducao = 5;
// Collections per allocation row and month, on working days.
constexpr int ArrecadacoesPorMes = 5;

const char *const Fontes[] = {"100", "101", "102", "118", "119", "142", "155", "190"};

// Turns cents into Dinheiro's scaled unit through ESCALA / 100.
Dinheiro centavos(int64_t c) { return Dinheiro::deEscalado(c * (Dinheiro::ESCALA / 100)); }

class GeradorReceita {
public:
    // The fixed seed makes every run draw the same sequence.
    GeradorReceita(fb::Banco &banco, int ano) : banco_(banco), ano_(ano), sorte_(20170502u) {}

    VolumeReceita executa(int blocos, const std::function<void(const QString &)> &progresso) {
        QElapsedTimer relogio;
        relogio.start();
        for (int b = 0; b < blocos; ++b) {
            fb::Transacao tr(banco_);
            Comandos c(tr);
            // The pointer is valid only while bloco runs, because c is destroyed at the end of
            // each iteration.
            comandos_ = &c;
            bloco(b);
            comandos_ = nullptr;
            tr.confirma();
            // Reports after every tenth block and after the last, so 25 blocks report at 10, 20
            // and 25.
            if (progresso && ((b + 1) % 10 == 0 || b + 1 == blocos))
                progresso(QStringLiteral("Receita em escala: bloco %1 de %2 (%3 linhas, %4 s)")
                              .arg(b + 1)
                              .arg(blocos)
                              .arg(v_.linhas)
                              .arg(relogio.elapsed() / 1000.0, 0, 'f', 1));
        }
        return v_;
    }

private:
    struct Comandos {
        explicit Comandos(fb::Transacao &tr)
            : natureza(tr, QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, CODRENUMERO) VALUES (?, ?, ?, ?)")),
              ficha(tr, QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO)"
                                       " VALUES (?, ?, 'N', ?, '1', ?, ?)")),
              arrecadacao(tr, QStringLiteral("INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC, HISTORICO) VALUES (?, ?, ?, ?, ?, ?)")),
              atualizacao(tr, QStringLiteral("INSERT INTO RECALP (CODIGO, FICHA, FICHA_DEDUZ, DTLAN, VALOR, HISTORICO) VALUES (?, ?, ?, ?, ?, ?)")) {}
        fb::Comando natureza, ficha, arrecadacao, atualizacao;
    };

    // Both bounds are inclusive; chance(20) is therefore a 2% draw.
    int sorteia(int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(sorte_); }
    bool chance(int milesimos) { return sorteia(1, 1000) <= milesimos; }

    void insere(fb::Comando &cmd, const QVector<Valor> &valores) {
        cmd.ligaTodos(valores);
        cmd.executa();
        ++v_.linhas;
    }

    // A working day of the month (Monday to Friday).
    QDate diaUtil(int mes) {
        // Draws random days until one falls Monday to Friday; every month has such days, so the
        // loop ends.
        const QDate inicio(ano_, mes, 1);
        for (;;) {
            const QDate d = inicio.addDays(sorteia(0, inicio.daysInMonth() - 1));
            if (d.dayOfWeek() <= 5) return d;
        }
    }

    void bloco(int b) {
        Comandos &c = *comandos_;
        for (int i = 0; i < NaturezasPorBloco; ++i) {
            // Nature 16bbbiii: services revenue, unique per block and index, apart from the demo's natures.
            const QString numero = QStringLiteral("16%1%2").arg(b, 3, 10, QChar(u'0')).arg(i, 3, 10, QChar(u'0'));
            const QString codre = QStringLiteral("1.6.%1.%2").arg(b).arg(i);
            insere(c.natureza, {codre, QStringLiteral("RECEITA DE SERVIÇOS %1.%2 – ARRECADAÇÃO DIÁRIA").arg(b).arg(i), codre, numero});
            ++v_.naturezas;
            // Indices 9, 19 and so on up to 99 belong to entity 3. The deduction indices 0, 5, 10
            // and so on are never among them, giving 20 deductions per block.
            const int entidade = i % NaturezaPrevidencia == NaturezaPrevidencia - 1 ? 3 : 1;
            const bool comDeducao = entidade == 1 && i % NaturezaComDeducao == 0;

            int fichaDeducao = 0;
            if (comDeducao) {
                const QString codreDeducao = QStringLiteral("95.6.%1.%2").arg(b).arg(i);
                insere(c.natureza, {codreDeducao, QStringLiteral("DEDUÇÃO PARA O FUNDEB %1.%2").arg(b).arg(i), codreDeducao,
                                    QStringLiteral("95") + numero});
                // fichaDeducao stays 0 when there is no deduction; real keys start at 500001, so 0
                // never names an allocation row.
                fichaDeducao = proximaFicha_++;
                insere(c.ficha, {fichaDeducao, 1, codreDeducao, QStringLiteral("01"), QStringLiteral("101")});
                ++v_.fichas;
            }
            for (int f = 0; f < FontesPorNatureza; ++f) {
                const int ficha = proximaFicha_++;
                // Pension-fund allocations always use source 103; the others take one of the eight
                // Fontes by (i + f*3) % 8.
                const char *fonte = entidade == 3 ? "103" : Fontes[(i + f * 3) % std::size(Fontes)];
                insere(c.ficha, {ficha, entidade, codre, QStringLiteral("01"), QString::fromLatin1(fonte)});
                ++v_.fichas;
                movimento(ficha, fichaDeducao);
            }
        }
    }

    // January to June: collections (with the FUNDEB deduction of 20% on the same day), a few reversals
    // and forecast updates.
    void movimento(int ficha, int fichaDeducao) {
        Comandos &c = *comandos_;
        for (int mes = 1; mes <= 6; ++mes) {
            for (int k = 0; k < ArrecadacoesPorMes; ++k) {
                const QDate dia = diaUtil(mes);
                const int64_t valor = sorteia(1000, 2000000); // 10,00 to 20.000,00
                insere(c.arrecadacao, {proximaArrecadacao_++, ficha, Valor(), dia, centavos(valor), QStringLiteral("ARRECADAÇÃO DIÁRIA")});
                ++v_.arrecadacoes;
                if (fichaDeducao) {
                    // The deduction is minus a fifth of the collection, truncated: 12345 cents
                    // gives -2469. It points back to the revenue allocation through FICHADEDUZ.
                    insere(c.arrecadacao, {proximaArrecadacao_++, fichaDeducao, ficha, dia, centavos(-valor / 5), QStringLiteral("DEDUÇÃO FUNDEB")});
                    ++v_.deducoes;
                }
                // The reversal falls on the next day, but not from day 28 on, which keeps it
                // inside the month.
                if (chance(20)) {
                    insere(c.arrecadacao, {proximaArrecadacao_++, ficha, Valor(), dia.addDays(dia.day() < 28 ? 1 : 0), centavos(-valor),
                                           QStringLiteral("ESTORNO DE ARRECADAÇÃO")});
                    ++v_.estornos;
                }
            }
            // A 10% chance per month of an update between -5000,00 and 10000,00; a draw of zero
            // inserts nothing.
            if (chance(100)) {
                const int64_t valor = sorteia(-500000, 1000000);
                if (valor != 0) {
                    insere(c.atualizacao, {proximaAtualizacao_++, ficha, Valor(), diaUtil(mes), centavos(valor), QStringLiteral("REESTIMATIVA")});
                    ++v_.atualizacoes;
                }
            }
        }
    }

    fb::Banco &banco_;
    const int ano_;
    // One generator serves every block, so a block's values depend on how many draws the earlier
    // blocks made.
    std::mt19937 sorte_;
    Comandos *comandos_ = nullptr;
    VolumeReceita v_;
    int proximaFicha_ = PrimeiraFichaReceita;
    int proximaArrecadacao_ = PrimeiraArrecadacao;
    int proximaAtualizacao_ = PrimeiraAtualizacao;
};

} // namespace

// Zero or negative blocos returns empty totals without touching the database.
VolumeReceita geraReceita(fb::Banco &banco, int ano, int blocos, const std::function<void(const QString &)> &progresso) {
    if (blocos <= 0) return {};
    return GeradorReceita(banco, ano).executa(blocos, progresso);
}

} // namespace demo
