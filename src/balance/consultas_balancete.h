#pragma once
// The queries of the trial balance, every value bound ("?"):
// - the account balances of the month, one row per analytic account of the entity (ContaContabil,
//   Especific, SaldoInicial, TotalDebitos, TotalCreditos, SaldoFinal), from the monthly account table;
// - the movement query of each current-account type, per account, over the daily entries, with the
//   select and group lists of the PCASP engine. In the months after January it also lists, with zero
//   amounts and TipoLcto "ANT", every detail that moved earlier in the year, so that a detail without
//   movement in the month still carries its balance.
// The month "13" is the closing of the year: balances from months 12 to 14, movements from the entries of
// December whose kind is "30" or above only, and every detail of the ordinary entries of the year listed
// as an earlier month's.

#include "balance/pcasp.h"

#include <QString>
#include <QVector>

namespace balancete {

// The current-account types that have a movement query.
bool tipoComMovimento(int tipo);
// The current-account type of an account's ESPECIFIC column ("(11)"): characters 2 and 3 trimmed, "00" when empty.
QString tipoDaContaCorrente(const QString &texto);

struct Consulta {
    QString sql;
    QVector<Valor> parametros;
};

// The account balances of month `mes` (1 to 13) of the entity.
Consulta saldosDasContas(int mes, int entidade);

// The movement query of the type for month `mes` (1 to 13), prepared once per run, with the values its
// select lists bind (in each part of the union); and its parameters for one account.
struct ConsultaMovimento {
    QString sql; // empty: the type has no movement query (or the plan state no column sets)
    QVector<Valor> parametrosSelecao;
};
ConsultaMovimento sqlMovimento(const pcasp::PCASP &motor, int tipo, int mes);
QVector<Valor> parametrosMovimento(const ConsultaMovimento &consulta, int tipo, int mes, int entidade, const QString &conta);

} // namespace balancete
