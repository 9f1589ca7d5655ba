#pragma once
// The balances of one month of the trial balance, per current-account type, account and detail: opening,
// debits, credits, closing (= opening + debits - credits). Balances are signed: debit balances positive,
// credit balances negative.
//
// The opening of a row comes from the closing of the previous month's row with the same type and detail
// (the balance table carries each month's closing into the next), or, for the account-level rows, from the
// monthly account table when the previous month has none; January's details open from the opening-balance
// entries of the year.

#include "data/dinheiro.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <optional>

namespace balancete {

// The nature of an opening balance: "C" negative, "D" positive; zero: "D" for accounts of classes 1, 3, 5
// and 7, "C" for 2, 4, 6 and 8 (and "D" for any other first digit).
QString naturezaSaldoInicial(const QString &conta, Dinheiro saldo);
// The nature of a closing balance: "C" negative, "D" positive, the opening's nature when zero.
QString naturezaSaldoFinal(const QString &naturezaInicial, Dinheiro saldo);

// The detail key of the account-level row: account and fund code.
QString chaveConta(const QString &conta);

struct LinhaSaldo {
    QString tipo;      // "00" for the account, "11" to "24" for a detail
    QString conta;
    QString detalhe;   // the record's fields between the register type and the opening, each with its ";"
    Dinheiro inicial, debito, credito;
    Dinheiro final() const { return inicial + debito - credito; }
};

class SaldosDoMes {
public:
    // The closing of a row of the previous month.
    void defineAnterior(const QString &tipo, const QString &detalhe, Dinheiro final);
    // The previous month's closing of the detail `chave`, else of `alternativa`; none when neither.
    std::optional<Dinheiro> saldoAnterior(const QString &tipo, const QString &chave, const QString &alternativa = {}) const;

    // Adds debits and credits to the row (type, account, key) — or to the row of the alternative key when only
    // that one exists —, creating it when neither exists. A given opening replaces the row's opening.
    void grava(const QString &tipo, const QString &conta, const QString &chave, const QString &alternativa, Dinheiro debito,
               Dinheiro credito, std::optional<Dinheiro> inicial);

    // One movement row of a detail. Opening-balance entries (kinds "0" and "1" of the current month) make the
    // opening: the first replaces any opening the row had, the others add to it (two groups of opening
    // entries of one detail are both part of its balance, whatever order the query gives them in); every
    // other row adds its movement, with the previous month's closing as opening (none in
    // January, where the details open from the opening-balance entries).
    void lancaContaCorrente(const QString &tipo, const QString &conta, const QString &chave, const QString &alternativa,
                            const QString &ie, const QString &tipoLancamento, Dinheiro debito, Dinheiro credito, bool janeiro);

    // The rows, ordered by account, type and detail (the order of the file).
    QVector<LinhaSaldo> linhas() const;
    int quantidade() const { return static_cast<int>(linhas_.size()); }

private:
    static QString indice(const QString &tipo, const QString &conta, const QString &detalhe) {
        return tipo + u'|' + conta + u'|' + detalhe;
    }
    QHash<QString, Dinheiro> anteriores_; // tipo|detalhe
    QHash<QString, int> posicao_;         // tipo|conta|detalhe
    QHash<int, bool> aberturaPorLancamento_; // rows whose opening comes from opening entries
    QVector<LinhaSaldo> linhas_;
};

} // namespace balancete
