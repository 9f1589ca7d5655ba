#pragma once
// What the revenue files of the monthly and of the planning remittance share: the text the court expects as
// the description of a revenue deduction, and the log entry of a deduction without its court code.

#include <QString>

class TdmGera2017;

namespace receita {

// The description of a deduction row, by kind of deduction (the first two characters of its code) and,
// for the deductions that form the FUNDEB (95), by revenue nature. Any other code gives an empty text.
QString descricaoDeducao(const QString &identDeducao, const QString &natureza);

// A deduction row without deduction code: one error of the line being written (the record is still
// written, with empty code and description).
void registraDeducaoSemCodigo(TdmGera2017 &gerador);

} // namespace receita
