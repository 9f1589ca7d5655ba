// sicom-gui: the desktop program. Start order: the database module, the main window; then the window loop.
// `--ini PATH` names the suite's TARV.INI (default: TARV.INI in the program's folder); the suite session
// comes from TARV_EMPRESA, TARV_USUARIO and TARV_CODIGO. Qt's own texts are in Portuguese when Qt's
// translations are installed (Debian: qt6-translations-l10n).
//
// SIGTERM (logout, shutdown) and SIGINT end the program as a close of the main window would, without its
// question: a run on is cancelled and awaited, the attachments are closed, the exit code is 0.

#include "app/aplicacao.h"
#include "app/principal.h"
#include "app/sinais.h"
#include "data/fb.h"
#include "data/tdm.h"

#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

int main(int argc, char **argv) {
    AplicacaoSicom app(argc, argv);
    // Qt's own dialogs and buttons (file dialog, print preview, "Yes"/"No"...) in Portuguese. Without the
    // translations installed they stay in English; nothing else depends on them.
    QTranslator traducaoQt;
    if (traducaoQt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&traducaoQt);
    else
        qWarning().noquote() << "Qt's Portuguese translations (qtbase_pt_BR) not found in"
                             << QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    SinaisDoSistema sinais;
    QStringList args = QCoreApplication::arguments();
    QString ini;
    const int i = args.indexOf(QStringLiteral("--ini"));
    if (i >= 0 && i + 1 < args.size()) {
        ini = args[i + 1];
        args.remove(i, 2);
    }
    TDM::inicia(ini);
    sinais.instala(); // over the database client's own handlers (see SinaisDoSistema::instala)
    int rc = 0;
    {
        TFRM_PRINCIPAL principal(args);
        QObject::connect(&sinais, &SinaisDoSistema::encerramentoPedido, &principal, &TFRM_PRINCIPAL::encerraSemPerguntar);
        principal.showMaximized();
        // The main window connects on its first show: once more after it, in case that was the first.
        QTimer::singleShot(0, &sinais, &SinaisDoSistema::instala);
        rc = app.exec();
    }
    TDM::encerra();
    fb::encerraMotor();
    return rc;
}
