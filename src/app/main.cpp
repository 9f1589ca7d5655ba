// sicom-gui: the desktop program. Start order: the database module, the main window; then the window loop.
// `--ini PATH` names the suite's TARV.INI (default: TARV.INI in the program's folder); the suite session
// comes from TARV_EMPRESA, TARV_USUARIO and TARV_CODIGO.

#include "app/aplicacao.h"
#include "app/principal.h"
#include "data/fb.h"
#include "data/tdm.h"

int main(int argc, char **argv) {
    AplicacaoSicom app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    QString ini;
    const int i = args.indexOf(QStringLiteral("--ini"));
    if (i >= 0 && i + 1 < args.size()) {
        ini = args[i + 1];
        args.remove(i, 2);
    }
    TDM::inicia(ini);
    int rc = 0;
    {
        TFRM_PRINCIPAL principal(args);
        principal.showMaximized();
        rc = app.exec();
    }
    TDM::encerra();
    fb::encerraMotor();
    return rc;
}
