#pragma once
// The suite's databases as this program relies on them, created from the DDL scripts of schema/ (built
// into the program): a year's database ("ano" scripts) and the chart-of-accounts reference database
// "TCE_PCASP.FDB" ("pcasp" scripts). Scripts run in file-name order; each area is one folder.

#include "data/fb.h"

#include <QString>
#include <QStringList>

namespace esquema {

// The texts of the scripts of an area ("ano", "pcasp"), in order.
QStringList scripts(const QString &area);
// Creates the database at `caminho` with the area's scripts (fails if the file exists).
fb::Banco criaBanco(const QString &caminho, const QString &area, const fb::Credenciais &cred);
// Runs the area's scripts on an open, empty database (test fixtures).
void aplica(fb::Banco &banco, const QString &area);

} // namespace esquema
