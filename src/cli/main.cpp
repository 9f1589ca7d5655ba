// sicom: the command line of the generator, for automation and tests. A thin front over sicom_core:
// every message a person reads is the same Portuguese text the desktop shows.
// Exit codes: 0 success; 1 the run logged errors; 2 bad arguments or a failed check.

#include "cli/comandos.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sicom"));
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const int rc = cli::executa(args);
    cli::finaliza();
    return rc;
}
