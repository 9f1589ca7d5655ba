#pragma once
// Dinheiro: the exact decimal amount of the suite (NUMERIC(18,4)), held as a 64-bit integer scaled by
// 10^4. Sums, negation and comparison are exact; rounding happens only when an amount is written with
// fewer decimals (formata, half away from zero) or when a text with more than four decimals is read
// (ties to even, as the suite's fixed-point fields do). Overflow never wraps: it throws.

#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

class ErroConversao : public std::runtime_error {
public:
    // A value that is not a number or not a date. `valor` is the text that failed.
    ErroConversao(const QString &mensagem, const QString &valor);
    const QString &mensagem() const { return mensagem_; }
    const QString &valor() const { return valor_; }

private:
    QString mensagem_;
    QString valor_;
};

class Dinheiro {
public:
    static constexpr int64_t ESCALA = 10000;

    constexpr Dinheiro() = default;
    static constexpr Dinheiro deEscalado(int64_t escalado) { Dinheiro d; d.v_ = escalado; return d; }
    static Dinheiro deInteiro(int64_t inteiro);
    // Reads "1234,5", "-0,0050", " 7 " with the given decimal separator (no grouping); more than four
    // decimals are rounded to four, ties to even. Empty or malformed text gives nullopt.
    static std::optional<Dinheiro> analisa(QStringView texto, QChar separador = u',');
    // As analisa, but a malformed text raises ErroConversao naming it.
    static Dinheiro deTexto(QStringView texto, QChar separador = u',');
    // From a binary floating value (only for values that come as doubles from outside), to the nearest
    // 1/10000, ties away from zero.
    static Dinheiro deDouble(double valor);

    constexpr int64_t escalado() const { return v_; }
    double paraDouble() const { return static_cast<double>(v_) / ESCALA; }
    constexpr bool zero() const { return v_ == 0; }
    constexpr bool negativo() const { return v_ < 0; }

    Dinheiro negado() const;
    Dinheiro absoluto() const { return v_ < 0 ? negado() : *this; }
    // Rounds to `decimais` places (0..4), half away from zero.
    Dinheiro arredondado(int decimais) const;

    // Fixed notation with exactly `decimais` places (0..8; places beyond the fourth are zeros), rounded half
    // away from zero, at least one integer digit, "-" when negative (never "-0,00"), no grouping.
    QString formata(int decimais = 2, QChar separador = u',') const;

    Dinheiro operator-() const { return negado(); }
    Dinheiro &operator+=(Dinheiro o);
    Dinheiro &operator-=(Dinheiro o);
    friend Dinheiro operator+(Dinheiro a, Dinheiro b) { return a += b; }
    friend Dinheiro operator-(Dinheiro a, Dinheiro b) { return a -= b; }
    // Multiplication by a whole number (quantities of items, counts).
    Dinheiro multiplicado(int64_t fator) const;

    friend constexpr bool operator==(Dinheiro a, Dinheiro b) = default;
    friend constexpr std::strong_ordering operator<=>(Dinheiro a, Dinheiro b) { return a.v_ <=> b.v_; }

private:
    int64_t v_ = 0;
};
