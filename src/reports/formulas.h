#pragma once
// The summary figures of the statutory annexes and of the additional-credit reports: exact money in, exact
// money out. A percentage is kept as the two amounts it compares and rounded only when printed.

#include "data/dinheiro.h"

#include <QString>

namespace relatorios {

// part / base × 100, printed with `decimais` decimals (half away from zero); 0 when the base is zero.
struct Percentual {
    Dinheiro parte;
    Dinheiro base;
    QString formata(int decimais = 2) const;
};

// valor × numerador / denominador, rounded half away from zero to the money's four decimals.
Dinheiro proporcao(Dinheiro valor, int64_t numerador, int64_t denominador);
// The larger of the amount and zero.
inline Dinheiro piso0(Dinheiro v) { return v.negativo() ? Dinheiro() : v; }

// Annexes II and IV: the minimum application in education (25 %) or health (15 %).
struct EntradaAplicacao {
    Dinheiro receitaBase;      // A
    Dinheiro pago;             // P
    Dinheiro deducoesFundeb;   // the FUNDEB deductions with the sign inverted (education only)
    Dinheiro aPagar;           // R: committed and not paid in the period
    Dinheiro restosAnteriores; // V: payables of earlier years still open
    Dinheiro caixa;            // S: cash of the fund at the end date
    Dinheiro restosSemCaixa;   // H: configured amount of the area
    int percentualMinimo = 25;
};
struct ResumoAplicacao {
    Dinheiro caixaLivre;       // F = S - V, floored at 0
    Dinheiro semCaixa;         // G = R - F, floored at 0
    Dinheiro devida;           // B = A × minimum / 100
    Dinheiro aplicada;         // C = P + FUNDEB + R - G + H
    Dinheiro diferenca;        // D = C - B
    Percentual percentualDevida, percentualAplicada, percentualDiferenca;
};
ResumoAplicacao calculaAplicacao(const EntradaAplicacao &e);

// Annexes III and V: application by function, sub-function and program.
struct EntradaFuncao {
    Dinheiro pago;             // A
    Dinheiro restosInscritos;  // B
    Dinheiro fundeb;           // contribution to the FUNDEB (education only)
    Dinheiro caixa;            // D
    Dinheiro comprometido;     // E
    Dinheiro restosSemCaixa;   // H
};
struct ResumoFuncao {
    Dinheiro subtotal;         // C = A + FUNDEB + B
    Dinheiro saldoCaixa;       // F = D - E, floored at 0
    Dinheiro semCaixa;         // G = B - F, floored at 0
    Dinheiro totalAplicado;    // I = C - G + H
};
ResumoFuncao calculaFuncao(const EntradaFuncao &e);

// Annex VII: personnel spending against the limits, per branch.
struct EntradaPessoal {
    Dinheiro receitaCorrente;
    Dinheiro deducoes;         // except FUNDEB, positive
    Dinheiro deducoesFundeb;   // positive
    Dinheiro contribuicao;     // servants' contribution to the own pension scheme, positive
    Dinheiro compensacao;      // compensation between pension schemes, positive
};
Dinheiro receitaCorrenteLiquida(const EntradaPessoal &e);
struct LimitesPessoal {
    Dinheiro executivo, legislativo, municipio; // 54 %, 6 %, 60 %
};
LimitesPessoal calculaLimites(Dinheiro rcl);

// Annex VIII: the FUNDEB.
struct ResumoFundeb {
    Dinheiro total;            // T: revenue plus what the previous year left unapplied
    Dinheiro minimo;           // T × 60 / 100
    Dinheiro aplicado;
    Percentual percentualTotal, percentualMinimo, percentualAplicado;
};
ResumoFundeb calculaFundeb(Dinheiro receita, Dinheiro naoAplicadoAnterior, Dinheiro aplicado);

// Credits opened by excess revenue, per source of funds.
struct LinhaExcesso {
    Dinheiro prevista, arrecadada;      // B, C
    Dinheiro excesso;                   // D
    Dinheiro creditos;                  // E
    Dinheiro semRecursos;               // F
    Dinheiro atualizada, empenhada;     // G, H
    Dinheiro saldo;                     // I
    Dinheiro empenhadaSemRecursos;      // J
};
LinhaExcesso calculaExcesso(Dinheiro prevista, Dinheiro arrecadada, Dinheiro creditos, Dinheiro atualizada, Dinheiro empenhada);

// Supplementation by the financial surplus, per source of funds.
struct OpcoesSuperavit {
    bool extra = false, rpNaoProcessado = false, rpProcessado = false, aPagarNaoProcessado = false, aPagarProcessado = false;
};
struct LinhaSuperavit {
    Dinheiro saldo, extra, rpALiquidar, rpLiquidado, aLiquidar, liquidado, suplementacao, dotacao, empenhado;
    // computed
    Dinheiro suficiencia, creditoSemRecurso, empenhoSemRecurso;
};
// Zeroes the commitments whose option is not ticked and computes the three results.
void calculaSuperavit(LinhaSuperavit &l, const OpcoesSuperavit &o);
// A row with nothing to show.
bool superavitVazia(const LinhaSuperavit &l);

} // namespace relatorios
