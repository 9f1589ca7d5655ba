/*
 * Shared treasury helpers: the period bounds come from the generator's context, codes get SQL or
 * digit forms, and the two money routines work on the integer ten-thousandths inside Dinheiro.
 * linhasDaConta narrows an order's revenue lines from the exact detail account to the account,
 * then to lines with no account, then to all lines.
 */
#include "files/monthly/tesouraria_comum.h"

#include "engine/formata.h"
#include "engine/gerador.h"

#include <algorithm>

namespace tesouraria {

QDate primeiroDia(const TdmGera2017 &gerador) {
    const QDate d = gerador.ctx.inicio;
    // An invalid start is returned unchanged, so the period stays invalid.
    if (d.isValid() && d.month() == 1) return d.addDays(1);
    return d;
}

QDate ultimoDia(const TdmGera2017 &gerador) { return gerador.ctx.fim; }

QString textoProcedimento(const QDate &data) { return data.isValid() ? data.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

QString expressaoCodigo(const QString &alias) {
    return QStringLiteral("coalesce(nullif(trim(%1.CODIGO_TCE), ''), %1.CONTA)").arg(alias);
}

QString natureza(const QString &codigoReceita) {
    QString semPontos = codigoReceita;
    // Dots go before the cut, so the eight characters kept are all digits.
    semPontos.remove(u'.');
    return somenteNumeros(semPontos.left(8));
}

QString identificadorDeducao(const QString &codigoReceita) { return somenteNumeros(codigoReceita).left(2); }

bool receitaAplicacao(const QString &codigoReceita) {
    const QString d = somenteNumeros(codigoReceita);
    return d.startsWith(u"1325") || d.startsWith(u"1326") || d.startsWith(u"1327") || d.startsWith(u"1328");
}

QVector<Dinheiro> reparte(Dinheiro total, const QVector<Dinheiro> &pesos) {
    QVector<Dinheiro> r(pesos.size());
    if (pesos.isEmpty()) return r;
    // The 128-bit sum keeps total times weight from overflowing. Absolute weights stop negative
    // lines from cancelling the sum. With all weights zero, every line but the last gets zero and
    // the last takes the whole total.
    __int128 soma = 0;
    for (const Dinheiro &p : pesos) soma += p.absoluto().escalado();
    Dinheiro dado;
    for (int i = 0; i + 1 < pesos.size(); ++i) {
        // Division truncates: total 1.0000 over three equal weights gives 0.3333 and 0.3333, and
        // the last line gets 0.3334.
        const int64_t parte = soma == 0 ? 0 : int64_t(__int128(total.escalado()) * pesos[i].absoluto().escalado() / soma);
        r[i] = Dinheiro::deEscalado(parte);
        dado += r[i];
    }
    r.last() = total - dado;
    return r;
}

QVector<const ReceitaOrdem *> linhasDaConta(const QVector<ReceitaOrdem> &linhas, const QString &conta, int contad) {
    QVector<const ReceitaOrdem *> exatas, daConta, semConta, todas;
    for (const ReceitaOrdem &r : linhas) {
        todas.append(&r);
        if (r.conta.isEmpty()) semConta.append(&r);
        else if (r.conta == conta) {
            daConta.append(&r);
            if (r.contad == contad) exatas.append(&r);
        }
    }
    if (!exatas.isEmpty()) return exatas;
    if (!daConta.isEmpty()) return daConta;
    if (!semConta.isEmpty()) return semConta;
    return todas;
}

QVector<Dinheiro> distribuiCentavos(Dinheiro total, const QVector<Dinheiro> &exatos) {
    constexpr int64_t centavo = 100; // in ten-thousandths
    QVector<Dinheiro> r(exatos.size());
    if (exatos.isEmpty()) return r;
    // Floors toward minus infinity: -0.1234 (-1234) becomes -0.1300 (-1300), leaving a remainder
    // of 66.
    auto piso = [](int64_t v) { return v >= 0 ? v / centavo * centavo : -((-v + centavo - 1) / centavo) * centavo; };
    int64_t soma = 0;
    QVector<int64_t> restos(exatos.size());
    for (int i = 0; i < exatos.size(); ++i) {
        const int64_t v = exatos[i].escalado();
        const int64_t p = piso(v);
        r[i] = Dinheiro::deEscalado(p);
        restos[i] = v - p;
        soma += p;
    }
    // For floors 0.33, 0.33 and 0.33 against a total of 1.00, one cent is left over. It goes to
    // the 0.3334 amount, the one with the largest remainder.
    int64_t sobra = (total.arredondado(2).escalado() - soma) / centavo;
    QVector<int> ordem(exatos.size());
    for (int i = 0; i < ordem.size(); ++i) ordem[i] = i;
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return restos[a] > restos[b]; });
    // More cents than amounts (details that do not add up to the total) go round again.
    for (int k = 0; sobra > 0; ++k, --sobra) r[ordem[k % ordem.size()]] += Dinheiro::deEscalado(centavo);
    // Missing cents come off the smallest remainders, starting from the end of the order.
    for (int k = 0; sobra < 0; ++k, ++sobra) r[ordem[ordem.size() - 1 - k % ordem.size()]] -= Dinheiro::deEscalado(centavo);
    return r;
}

} // namespace tesouraria
