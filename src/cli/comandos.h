#pragma once
// The commands of `sicom`: each takes its arguments (without the program name) and returns the exit code.

#include <QStringList>

namespace cli {

int executa(const QStringList &argumentos);
// Whether the command draws (the printed log renders a PDF, which needs Qt's GUI application, run on the
// off-screen platform so that no display is needed).
bool precisaInterfaceGrafica(const QStringList &argumentos);
// Releases the database engine before the program ends.
void finaliza();

} // namespace cli
