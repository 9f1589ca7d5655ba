#pragma once
// The classification rules of the SIACE/LRF files: which field of a file a revenue code, an expenditure
// code or a personnel element feeds. Each function returns the field's name as the file's line names it,
// or an empty text when the code feeds no field (it is then left out). The first rule that matches wins,
// so the order of the tests below is part of the rule.

#include <QString>

namespace siace {

// Personnel expenditure by element (DESPES.CATEC, "3.1.90.11.01").
QString campoPessoal(const QString &catec);

// Current revenue (RECEITACORRENTE). `previsao`: the code comes from the monthly forecast, where codes
// starting "91" are the deductions. The rules of 2018 apply from that year on.
QString campoReceitaCorrente(const QString &codre, int exercicio, bool previsao);
// Capital revenue (RECEITACAPITAL); `nome` is the revenue's name (refinancing is told by it).
QString campoReceitaCapital(const QString &codre, const QString &nome, int exercicio);
// Intra-budgetary revenue (RECEITAINTRA).
QString campoReceitaIntra(const QString &codre);

// Current expenditure (DESPESACORRENTE): by CATEC "3.1..." or, from the forecast, by category and group.
QString campoDespesaCorrente(const QString &catec);
QString campoDespesaCorrentePrevisao(const QString &categoria, const QString &grupo);
// Capital expenditure (DESPESACAPITAL): by category, element and CATEC; from the forecast by category and
// group.
QString campoDespesaCapital(const QString &categoria, const QString &elemento, const QString &catec);
QString campoDespesaCapitalPrevisao(const QString &categoria, const QString &grupo);

// A deduction's kind: its code starts with "95" or "97" (the deductions for the education fund and the
// like, sent on their own); the others reduce the revenue they deduct.
bool deducaoPropria(const QString &codreRef);

} // namespace siace
