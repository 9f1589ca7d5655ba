#pragma once
// The commands of `sicom`: each takes its arguments (without the program name) and returns the exit code.

#include <QStringList>

namespace cli {

int executa(const QStringList &argumentos);
// Releases the database engine before the program ends.
void finaliza();

} // namespace cli
