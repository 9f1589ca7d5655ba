/*
 * Computes the summary figures of the annexes and credit reports in exact integer arithmetic on
 * the money's scaled values. Products are widened to 128 bits before dividing so that multiplying
 * first does not overflow. Every division goes through one rounding helper, and a percentage is
 * divided only when it is formatted.
 */
#include "reports/formulas.h"

namespace relatorios {

namespace {

// n / d rounded half away from zero.
__int128 divideArredondado(__int128 n, __int128 d) {
    // A positive divisor lets the sign of n alone pick the rounding direction. Example: n = -7, d
    // = 2 gives q = -3 (C++ truncates toward zero) and r = -1; 2·1 ≥ 2, so the result is -4, while
    // n = 7 gives 4.
    if (d < 0) { n = -n; d = -d; }
    const __int128 q = n / d;
    const __int128 r = n % d;
    if (2 * (r < 0 ? -r : r) >= d) return n < 0 ? q - 1 : q + 1;
    return q;
}

} // namespace

QString Percentual::formata(int decimais) const {
    // A zero base prints a zero amount with the requested decimals instead of dividing by zero.
    if (base.zero()) return Dinheiro().formata(decimais);
    __int128 escala = 1;
    for (int i = 0; i < decimais; ++i) escala *= 10;
    // parte / base × 100, in units of 10^-decimais.
    const __int128 unidades = divideArredondado(__int128(parte.escalado()) * 100 * escala, base.escalado());
    // Back to the money's scale (four decimals) to reuse its printing.
    __int128 escalado = unidades;
    // The ratio of the two scaled values does not depend on the scale. Example: parte 1, base 3, 2
    // decimals: escala 100, unidades = round(10000 / 3) = 3333, then ×100 gives 333300 on the
    // four-decimal scale, the value 33.33.
    for (int i = decimais; i < 4; ++i) escalado *= 10;
    // Beyond four decimals the extra digits are dropped by integer division, not rounded.
    for (int i = 4; i < decimais; ++i) escalado /= 10;
    return Dinheiro::deEscalado(int64_t(escalado)).formata(decimais);
}

Dinheiro proporcao(Dinheiro valor, int64_t numerador, int64_t denominador) {
    // The product is taken in 128 bits and the rounded quotient is narrowed back to 64 bits.
    return Dinheiro::deEscalado(int64_t(divideArredondado(__int128(valor.escalado()) * numerador, denominador)));
}

ResumoAplicacao calculaAplicacao(const EntradaAplicacao &e) {
    ResumoAplicacao r;
    // Example: caixa 100 and restosAnteriores 30 give F = 70; aPagar 90 then gives G = 20, the
    // part of the payables that no free cash covers.
    r.caixaLivre = piso0(e.caixa - e.restosAnteriores);
    r.semCaixa = piso0(e.aPagar - r.caixaLivre);
    // percentualMinimo is a whole percentage of receitaBase.
    r.devida = proporcao(e.receitaBase, e.percentualMinimo, 100);
    r.aplicada = e.pago + e.deducoesFundeb + e.aPagar - r.semCaixa + e.restosSemCaixa;
    r.diferenca = r.aplicada - r.devida;
    r.percentualDevida = {r.devida, e.receitaBase};
    r.percentualAplicada = {r.aplicada, e.receitaBase};
    // The percentage of C minus the percentage of B, over the same base.
    r.percentualDiferenca = {r.diferenca, e.receitaBase};
    return r;
}

ResumoFuncao calculaFuncao(const EntradaFuncao &e) {
    ResumoFuncao r;
    r.subtotal = e.pago + e.fundeb + e.restosInscritos;
    r.saldoCaixa = piso0(e.caixa - e.comprometido);
    r.semCaixa = piso0(e.restosInscritos - r.saldoCaixa);
    r.totalAplicado = r.subtotal - r.semCaixa + e.restosSemCaixa;
    return r;
}

Dinheiro receitaCorrenteLiquida(const EntradaPessoal &e) {
    return e.receitaCorrente - (e.deducoes + e.deducoesFundeb) - (e.contribuicao + e.compensacao);
}

LimitesPessoal calculaLimites(Dinheiro rcl) {
    return {proporcao(rcl, 54, 100), proporcao(rcl, 6, 100), proporcao(rcl, 60, 100)};
}

ResumoFundeb calculaFundeb(Dinheiro receita, Dinheiro naoAplicadoAnterior, Dinheiro aplicado) {
    ResumoFundeb r;
    r.total = receita + naoAplicadoAnterior;
    r.minimo = proporcao(r.total, 60, 100);
    r.aplicado = aplicado;
    r.percentualTotal = {r.total, r.total};
    r.percentualMinimo = {r.minimo, r.total};
    r.percentualAplicado = {r.aplicado, r.total};
    return r;
}

LinhaExcesso calculaExcesso(Dinheiro prevista, Dinheiro arrecadada, Dinheiro creditos, Dinheiro atualizada, Dinheiro empenhada) {
    LinhaExcesso l;
    l.prevista = prevista;
    l.arrecadada = arrecadada;
    l.creditos = creditos;
    l.atualizada = atualizada;
    l.empenhada = empenhada;
    const Dinheiro diferenca = arrecadada - prevista;
    l.excesso = piso0(diferenca);
    // semRecursos is set only when credits exceed the excess and revenue rose above the forecast;
    // otherwise it stays at zero. Example: prevista 100, arrecadada 150, creditos 80 give excesso
    // 50 and semRecursos 30.
    if (!creditos.zero() && creditos > diferenca && arrecadada > prevista) l.semRecursos = creditos - diferenca;
    l.saldo = atualizada - empenhada;
    l.empenhadaSemRecursos = piso0(empenhada - atualizada);
    return l;
}

void calculaSuperavit(LinhaSuperavit &l, const OpcoesSuperavit &o) {
    // Unticked options zero the fields in the caller's row itself, so those amounts also drop out
    // of the sufficiency.
    if (!o.extra) l.extra = Dinheiro();
    if (!o.rpNaoProcessado) l.rpALiquidar = Dinheiro();
    if (!o.rpProcessado) l.rpLiquidado = Dinheiro();
    if (!o.aPagarNaoProcessado) l.aLiquidar = Dinheiro();
    if (!o.aPagarProcessado) l.liquidado = Dinheiro();
    l.suficiencia = l.saldo - l.extra - l.rpALiquidar - l.rpLiquidado - l.aLiquidar - l.liquidado;
    // Without supplementation, the two results and the committed amount in the caller's row are
    // cleared.
    if (l.suplementacao.zero()) {
        l.creditoSemRecurso = Dinheiro();
        l.empenhoSemRecurso = Dinheiro();
        l.empenhado = Dinheiro();
        return;
    }
    l.creditoSemRecurso = piso0(l.suplementacao - l.suficiencia);
    const Dinheiro e = l.dotacao - l.creditoSemRecurso - l.empenhado;
    // Only a negative result is kept. Example: dotacao 100, creditoSemRecurso 30, empenhado 90
    // give -20.
    l.empenhoSemRecurso = e.negativo() ? e : Dinheiro();
}

bool superavitVazia(const LinhaSuperavit &l) {
    // Only the input amounts are checked, not the computed ones.
    for (const Dinheiro &v : {l.saldo, l.extra, l.rpALiquidar, l.rpLiquidado, l.aLiquidar, l.liquidado, l.suplementacao, l.dotacao, l.empenhado})
        if (!v.zero()) return false;
    return true;
}

} // namespace relatorios
