/*
 * Implements the Dinheiro operations that can fail or round: parsing text into the 10^4-scaled
 * integer, building amounts from integers and doubles, checked arithmetic and rounded formatting.
 * Any result that would leave the int64 range throws std::overflow_error through estouro instead
 * of wrapping. A malformed text gives nullopt from analisa and ErroConversao from deTexto, which
 * calls it. formata goes through arredondado, so written amounts round half away from zero, while
 * analisa rounds its fifth decimal to even.
 */
#include "data/dinheiro.h"

#include <cmath>
#include <limits>

ErroConversao::ErroConversao(const QString &mensagem, const QString &valor)
    : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem), valor_(valor) {}

namespace {

// Never returns; each overflow path ends here so the message names the operation that overflowed.
[[noreturn]] void estouro(const char *onde) {
    throw std::overflow_error(std::string("Dinheiro: overflow in ") + onde);
}

} // namespace

Dinheiro Dinheiro::deInteiro(int64_t inteiro) {
    int64_t r;
    // Checked scaling: 5 becomes 50000, and an integer beyond about 9.22e14 units throws.
    if (__builtin_mul_overflow(inteiro, ESCALA, &r)) estouro("deInteiro");
    return deEscalado(r);
}

std::optional<Dinheiro> Dinheiro::analisa(QStringView texto, QChar separador) {
    texto = texto.trimmed();
    if (texto.isEmpty()) return std::nullopt;
    qsizetype i = 0;
    bool negativo = false;
    if (texto[0] == u'-' || texto[0] == u'+') {
        negativo = texto[0] == u'-';
        ++i;
    }
    // The integer part accumulates in __int128 so the test against int64 max runs before any wrap;
    // the scaled total is checked again further down.
    __int128 inteiro = 0;
    int digitosInteiros = 0;
    // The < 128 test keeps only ASCII digits, since isDigit also accepts other Unicode digits.
    for (; i < texto.size() && texto[i].isDigit() && texto[i].unicode() < 128; ++i) {
        inteiro = inteiro * 10 + (texto[i].unicode() - u'0');
        if (inteiro > (__int128)std::numeric_limits<int64_t>::max()) return std::nullopt;
        ++digitosInteiros;
    }
    // Up to four decimals are exact; the fifth decides the rounding, the rest only break ties.
    int64_t frac = 0;
    int digitosFrac = 0;
    int quinto = -1;
    bool restoNaoZero = false;
    // A separator with no digits after it ("5,") is accepted because the integer part has a digit;
    // a lone "," or a bare sign is not.
    if (i < texto.size() && texto[i] == separador) {
        ++i;
        for (; i < texto.size() && texto[i].isDigit() && texto[i].unicode() < 128; ++i) {
            const int d = texto[i].unicode() - u'0';
            if (digitosFrac < 4) frac = frac * 10 + d;
            else if (digitosFrac == 4) quinto = d;
            else if (d != 0) restoNaoZero = true;
            ++digitosFrac;
        }
    }
    // Trailing characters such as grouping marks, a second separator or letters make the whole
    // text invalid.
    if (i != texto.size() || (digitosInteiros == 0 && digitosFrac == 0)) return std::nullopt;
    // Pads the kept digits to four places: "1,5" gives frac 5, then 5000.
    for (int k = std::min(digitosFrac, 4); k < 4; ++k) frac *= 10;
    __int128 total = inteiro * ESCALA + frac;
    // Ties go to even on the magnitude, before the sign: "0,00005" gives total 0 and stays 0,
    // "0,00015" gives 1 and becomes 2, "0,000051" breaks the tie upward to 1.
    if (quinto > 5 || (quinto == 5 && (restoNaoZero || (total % 2) != 0))) total += 1;
    if (negativo) total = -total;
    // Checked after negation, so the magnitude 922337203685477,5808 is accepted only as a
    // negative.
    if (total > std::numeric_limits<int64_t>::max() || total < std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return deEscalado(static_cast<int64_t>(total));
}

Dinheiro Dinheiro::deTexto(QStringView texto, QChar separador) {
    if (auto d = analisa(texto, separador)) return *d;
    const QString valor = texto.toString();
    throw ErroConversao(QStringLiteral("'%1' não é um valor numérico válido").arg(valor), valor);
}

Dinheiro Dinheiro::deDouble(double valor) {
    const double escalado = std::round(valor * ESCALA); // std::round: half away from zero
    // 9.2e18 lies below int64 max (about 9.223e18), so the cast cannot overflow; NaN and
    // infinities fail isfinite.
    if (!std::isfinite(escalado) || std::fabs(escalado) >= 9.2e18) estouro("deDouble");
    return deEscalado(static_cast<int64_t>(escalado));
}

Dinheiro Dinheiro::negado() const {
    // The most negative int64 has no positive counterpart.
    if (v_ == std::numeric_limits<int64_t>::min()) estouro("negado");
    return deEscalado(-v_);
}

Dinheiro &Dinheiro::operator+=(Dinheiro o) {
    if (__builtin_add_overflow(v_, o.v_, &v_)) estouro("soma");
    return *this;
}

Dinheiro &Dinheiro::operator-=(Dinheiro o) {
    if (__builtin_sub_overflow(v_, o.v_, &v_)) estouro("subtracao");
    return *this;
}

// An integer factor keeps the scale, so the scaled value is multiplied directly: 2,50 (25000)
// times 3 gives 75000, that is 7,50.
Dinheiro Dinheiro::multiplicado(int64_t fator) const {
    int64_t r;
    if (__builtin_mul_overflow(v_, fator, &r)) estouro("multiplicado");
    return deEscalado(r);
}

Dinheiro Dinheiro::arredondado(int decimais) const {
    if (decimais >= 4) return *this;
    if (decimais < 0) decimais = 0;
    int64_t passo = 1;
    for (int k = decimais; k < 4; ++k) passo *= 10;
    // __int128 holds the magnitude of int64 min and the added half step without overflow.
    const __int128 abs = v_ < 0 ? -(__int128)v_ : (__int128)v_;
    // Half away from zero on the magnitude: with 2 decimals passo is 100, so 1,2350 (12350) gives
    // (12350+50)/100*100 = 12400, that is 1,24, and -1,2350 gives -1,24.
    __int128 q = (abs + passo / 2) / passo * passo;
    if (v_ < 0) q = -q;
    if (q > std::numeric_limits<int64_t>::max() || q < std::numeric_limits<int64_t>::min()) estouro("arredondado");
    return deEscalado(static_cast<int64_t>(q));
}

QString Dinheiro::formata(int decimais, QChar separador) const {
    if (decimais < 0) decimais = 0;
    // Rounds to at most four places; any places asked beyond the fourth are padded zeros.
    const Dinheiro r = arredondado(std::min(decimais, 4));
    const __int128 abs = r.v_ < 0 ? -(__int128)r.v_ : (__int128)r.v_;
    const auto inteiro = static_cast<unsigned long long>(abs / ESCALA);
    const auto frac = static_cast<unsigned long long>(abs % ESCALA);
    QString s;
    // The sign comes from the rounded value: -0,004 with 2 decimals rounds to 0 and prints "0,00"
    // with no minus.
    if (r.v_ < 0) s += u'-';
    s += QString::number(inteiro);
    if (decimais > 0) {
        s += separador;
        // The fraction is left-padded to four digits before it is cut: frac 500 becomes "0500",
        // and 2 decimals give "05".
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QChar(u'0'));
        if (decimais <= 4) s += f.left(decimais);
        else s += f + QString(decimais - 4, u'0');
    }
    return s;
}
