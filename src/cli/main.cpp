// sicom: the command line of the generator, for automation and tests. A thin front over sicom_core:
// every message a person reads is the same Portuguese text the desktop shows.
// Exit codes: 0 success; 1 the run logged errors; 2 bad arguments, a refused check or a failed run.

#include "cli/comandos.h"

#include <QCoreApplication>
#if __has_include(<QGuiApplication>)
#include <QGuiApplication>
#define SICOM_COM_GUI 1
#endif

#include <memory>

int main(int argc, char **argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);

    std::unique_ptr<QCoreApplication> app;
#ifdef SICOM_COM_GUI
    if (cli::precisaInterfaceGrafica(args)) {
        // Fonts for the PDF, without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
#endif
    if (!app) app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sicom"));
    const int rc = cli::executa(args);
    cli::finaliza();
    return rc;
}
