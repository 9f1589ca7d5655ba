// sicom-gui: the desktop program. Start order: the database module, the main window; then the window loop.
// `--ini PATH` names the suite's TARV.INI (default: TARV.INI in the program's folder); the suite session
// comes from TARV_EMPRESA, TARV_USUARIO and TARV_CODIGO.
//
// SIGTERM (logout, shutdown) and SIGINT end the program as a close of the main window would, without its
// question: a run on is cancelled and awaited, the attachments are closed, the exit code is 0.

#include "app/aplicacao.h"
#include "app/principal.h"
#include "app/sinais.h"
#include "data/fb.h"
#include "data/tdm.h"

int main(int argc, char **argv) {
    AplicacaoSicom app(argc, argv);
    SinaisDoSistema sinais;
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
        QObject::connect(&sinais, &SinaisDoSistema::encerramentoPedido, &principal, &TFRM_PRINCIPAL::encerraSemPerguntar);
        principal.showMaximized();
        rc = app.exec();
    }
    TDM::encerra();
    fb::encerraMotor();
    return rc;
}
