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
};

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

} // namespace tesouraria
