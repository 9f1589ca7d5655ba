#pragma once
// Balances per account and source of funds: the opening balance, the month's movements by direction and
// kind, and the closing balance they give. The bank, cash and extra-budgetary files (and the trial
// balance) build their balance records from here; the court checks, account by account and source by
// source, that the opening balance plus the inflows minus the outflows is the closing balance.
//
// Pure computation: typed movements in, typed balances out; nothing here reads a database, writes a file
// or knows a screen. Amounts are exact (Dinheiro); nothing is rounded here.
//
// Invariants kept:
// - every balance is identified by (account, source); one balance per pair, in the order the pairs first
//   appeared (the order the files write them);
// - the computed closing balance is always opening + inflows - outflows; a closing balance read from
//   elsewhere (the cash book up to the last day) is kept beside it, never in its place, and a difference
//   between the two is reported (divergentes), so that the caller can put it in the validation log;
// - movements of one account and source are kept per direction, kind and counterpart (account and source
//   of a transfer), summed, in the order each line first appeared; each line has a running number over
//   the whole computation (the reduced code the files give their movement records).

#include "data/dinheiro.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace saldos {

// Inflows add to the balance (a bank deposit, a debit of an extra-budgetary account), outflows subtract.
enum class Sentido { Entrada = 1, Saida = 2 };

// One movement of an account and source: direction, kind (the court's code, "01", "99"...), the
// counterpart of a transfer (empty otherwise) and the amount, positive in its direction (a negative
// amount is a correction of the same direction).
struct Movimento {
    QString conta;
    QString fonte;
    Sentido sentido = Sentido::Entrada;
    QString tipo;
    Dinheiro valor;
    QString contaContrapartida;
    QString fonteContrapartida;
};

// The movements of one account and source with the same direction, kind and counterpart, summed.
struct LinhaMovimento {
    Sentido sentido = Sentido::Entrada;
    QString tipo;
    QString contaContrapartida;
    QString fonteContrapartida;
    Dinheiro valor;
    int numero = 0; // running number over the whole computation, from 1, in creation order
};

struct Saldo {
    QString conta;
    QString fonte;
    Dinheiro inicial;
    std::vector<LinhaMovimento> movimentos;   // in creation order
    std::optional<Dinheiro> finalRegistrado;  // the closing balance read from the books, when given

    Dinheiro entradas() const;
    Dinheiro saidas() const;
    // Sum of the movements of one direction and kind.
    Dinheiro total(Sentido sentido, const QString &tipo) const;
    // opening + inflows - outflows.
    Dinheiro final() const { return inicial + entradas() - saidas(); }
    // The closing balance the files write: the one read from the books when given, else the computed one.
    Dinheiro finalInformado() const { return finalRegistrado ? *finalRegistrado : final(); }
    // False when a closing balance was read and differs from the computed one.
    bool confere() const { return !finalRegistrado || *finalRegistrado == final(); }
};

class Apuracao {
public:
    // Each adds to the balance of (conta, fonte), creating it (all zero) when it is new.
    void somaInicial(const QString &conta, const QString &fonte, Dinheiro valor);
    void somaFinalRegistrado(const QString &conta, const QString &fonte, Dinheiro valor);
    // Adds the movement to its line (direction, kind, counterpart) and returns that line's number.
    int movimenta(const Movimento &m);
    // The balance of (conta, fonte), created when new; its position is kept for good.
    Saldo &saldo(const QString &conta, const QString &fonte);

    const std::vector<Saldo> &saldos() const { return saldos_; }
    const Saldo *procura(const QString &conta, const QString &fonte) const;
    // Sum over the account's sources of the computed closing balances.
    Dinheiro finalConta(const QString &conta) const;
    // The balances whose closing balance read from the books differs from the computed one, in order.
    std::vector<const Saldo *> divergentes() const;
    int quantidadeLinhas() const { return linhas_; }

private:
    std::vector<Saldo> saldos_;
    QHash<QString, int> indice_;
    int linhas_ = 0;
};

} // namespace saldos
