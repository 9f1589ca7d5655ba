#pragma once
// What the planning-instrument files (LPP ... DSP) and the program-inclusion files (INCPRO, INCAMP, IUOC)
// share: the "not informed" check written beside the field it guards, the budget unit's code and
// description as the court reads them, and an index of the detail rows of a loaded table, so that a
// record's details (the goals of an action, the sources of an expenditure) come from one query per file
// instead of one per record.
//
// A check helper logs through registraErro before the record is written, so the entry carries the number
// of the line about to be written; it returns the value unchanged, so the field stays in its place:
//     gravaLinha(Registro().ST(6, informado(*this, lei, "LEI DO PPA", resolver)) ... );
// (a chained call evaluates its arguments in order, so the entries keep the order of the fields).

#include "data/tabela.h"

#include <QHash>
#include <QString>
#include <QVector>

class TdmGera2017;

namespace planejamento {

// The value; when it is empty or only blanks, the error `rotulo` / "NÃO INFORMADO." / `resolver` is logged.
QString informado(TdmGera2017 &gerador, const QString &valor, const QString &rotulo, const QString &resolver);

// The court's five-character unit code from the suite's local code: characters 3-4, "0", characters 5-6
// ("020301" gives "03001").
QString codigoUnidade(const QString &codlo);
// The unit's description as the files send it: the first 50 characters of the name, CR and LF removed.
QString descricaoUnidade(const QString &nome);
// The description of a unit, checked: empty gives the error the budget-unit files log, naming the organ
// and the unit to correct.
QString descricaoUnidadeVerificada(TdmGera2017 &gerador, const QString &nome, const QString &unidade);

// A text column of the current row, or "" when the table has no current row (a file that is written even
// without data).
QString textoAtual(const Tabela &tabela, const QString &campo);

// Whole number of a text the way the suite's dataset reads it: blanks around it are ignored; an empty
// or null value is 0; `ok` is false for anything that is not a whole number.
int inteiroDe(const QString &texto, bool *ok = nullptr);

// Rows of a loaded table grouped by the trimmed text of one column, in the table's order.
class IndiceDetalhes {
public:
    void monta(const Tabela &tabela, const QString &campo);
    const QVector<int> &linhas(const QString &chave) const;

private:
    QHash<QString, QVector<int>> linhas_;
};

} // namespace planejamento
