#pragma once
// Valor: one nullable value of a database column or an in-memory table cell. Money stays exact
// (Dinheiro); texts of numbers and dates follow the program's fixed settings: decimal comma, no grouping,
// dates "DD/MM/YYYY", so that what a file routine reads as text is what formataCampo reads back.

#include "data/dinheiro.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <variant>

class Valor {
public:
    using Dados = std::variant<std::monostate, QString, int64_t, Dinheiro, double, QDate, QDateTime, QTime, bool, QByteArray>;

    Valor() = default;
    Valor(const QString &s) : d_(s) {}
    Valor(const char *s) : d_(QString::fromUtf8(s)) {}
    Valor(int i) : d_(int64_t(i)) {}
    Valor(int64_t i) : d_(i) {}
    Valor(Dinheiro d) : d_(d) {}
    Valor(double d) : d_(d) {}
    Valor(const QDate &d) : d_(d.isValid() ? Dados(d) : Dados()) {}
    Valor(const QDateTime &d) : d_(d.isValid() ? Dados(d) : Dados()) {}
    Valor(const QTime &t) : d_(t.isValid() ? Dados(t) : Dados()) {}
    Valor(bool b) : d_(b) {}
    Valor(const QByteArray &b) : d_(b) {}

    bool nulo() const { return std::holds_alternative<std::monostate>(d_); }
    const Dados &dados() const { return d_; }

    // Text as the suite's datasets give it: "" for NULL, numbers with "," and no grouping (money without
    // trailing zeros beyond the integer, e.g. "1234,5"), dates "DD/MM/YYYY", date-times
    // "DD/MM/YYYY HH:MM:SS", booleans "True"/"False", binary data as Latin-1 bytes.
    QString texto() const;
    // Conversions; NULL gives 0 / invalid date / false. A text that is not a number or date raises
    // ErroConversao naming it.
    int64_t inteiro() const;
    Dinheiro dinheiro() const;
    double real() const;
    QDate data() const;
    QDateTime dataHora() const;
    QTime hora() const;
    bool logico() const;
    QByteArray bytes() const;

    friend bool operator==(const Valor &a, const Valor &b) { return a.d_ == b.d_; }

private:
    Dados d_;
};
