#pragma once
// What the bank-account (CTB) and cash (CAIXA) files share: the period of the month as they read it, the
// court's code of a treasury account, the revenue nature of a revenue code, and the revenue behind the
// cash-book entries of the month.
//
// The period: from the first to the last day of the month, except January, which starts on the 2nd: the
// entries of 1 January open the year's books and count in the opening balance, not as movement.

#include "data/dinheiro.h"
#include "data/tabela.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

class TdmGera2017;

namespace tesouraria {

// First and last day of the period (invalid in a run without month days, so queries find nothing).
QDate primeiroDia(const TdmGera2017 &gerador);
QDate ultimoDia(const TdmGera2017 &gerador);
// "DD.MM.YYYY", as the statement procedure takes its dates; empty for an invalid date.
QString textoProcedimento(const QDate &data);

// SQL of the court's code of the account known as `alias` (DESCON): CODIGO_TCE where filled, else the
// account number. An empty or blank code counts as not filled (it would be written as a blank).
QString expressaoCodigo(const QString &alias);

// The eight-digit revenue nature of a revenue code ("1.1.1.2.02.00" gives "11120200").
QString natureza(const QString &codigoReceita);
// The identifier of a deduction: the first two digits of its revenue code ("9.1.1.1..." gives "91"; the
// code's first two characters would give "9.").
QString identificadorDeducao(const QString &codigoReceita);
// Revenue from investments (codes beginning with 1325, 1326, 1327 or 1328).
bool receitaAplicacao(const QString &codigoReceita);

// One revenue line of a revenue order (budget revenue only: RECDIS.EXTRA = 'N').
struct ReceitaOrdem {
    QString codre;             // the line's revenue code
    QString natureza;          // nature of its origin code
    QString naturezaDeduzida;  // nature of the origin code of the line a deduction reduces (empty when none)
    bool deducao = false;      // RECEIT.FICHADEDUZ filled
    Dinheiro valor;            // VAREC
    QString conta;             // the detail account that received the line (RECEIT.CONTA, CONTAD); empty when
    int contad = 0;            // the line names none
    // A deduction of revenue: it reduces another line (FICHADEDUZ) or its code is a deduction code (9...).
    bool ehDeducao() const { return deducao || codre.trimmed().startsWith(u'9'); }
};

// The lines of an order that one detail account received: those naming it; when none does, those naming
// its account; when none does, those naming no account (older entries); when none does, every line. A
// revenue order split over several accounts is then told apart account by account.
QVector<const ReceitaOrdem *> linhasDaConta(const QVector<ReceitaOrdem> &linhas, const QString &conta, int contad);

// A detail of the revenue behind a movement: the court's key and the amount.
struct DetalheReceita {
    QString eDeducao;       // "1" deduction, "2" revenue
    QString identificador;  // first two characters of a deduction's code
    QString natureza;
    Dinheiro valor;
};

// Splits `total` over the lines in proportion to their amounts, exactly (the last line takes what
// rounding left); one line takes the whole.
QVector<Dinheiro> reparte(Dinheiro total, const QVector<Dinheiro> &pesos);

// The amounts as the file writes them (two decimals) so that they add up, to the cent, to `total` as the
// file writes it: each amount is cut to the cent below and the cents left over go, one each, to the
// amounts that lost the most (largest remainder; ties to the earlier one). The court rejects details
// that do not sum to their movement. `exatos` are expected to add up to `total`.
QVector<Dinheiro> distribuiCentavos(Dinheiro total, const QVector<Dinheiro> &exatos);

} // namespace tesouraria
