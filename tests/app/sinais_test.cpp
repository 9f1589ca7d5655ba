// The end of the session: a signal caught becomes the request to end the program on the screens' thread,
// and the desktop program itself ends with code 0 on SIGTERM.

#include "app/sinais.h"
#include "app_teste.h"
#include "engine/instalacao_demo.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>

TEST(SinaisDoSistema, SinalCapturadoViraPedidoDeEncerramento) {
    garanteAplicacao();
    SinaisDoSistema sinais;
    QList<int> pedidos;
    QObject::connect(&sinais, &SinaisDoSistema::encerramentoPedido, [&](int sinal) { pedidos << sinal; });
    for (const int sinal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sinal);
        pedidos.clear();
        // What the handler does when the signal arrives; the request comes from the event loop, not from it.
        SinaisDoSistema::anotaSinal(sinal);
        EXPECT_TRUE(pedidos.isEmpty());
        QElapsedTimer relogio;
        relogio.start();
        while (pedidos.isEmpty() && relogio.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(pedidos, QList<int>{sinal});
    }
}

TEST(SinaisDoSistema, ProgramaTerminaComCodigoZeroNoSIGTERM) {
    const QString programa = QStringLiteral(SICOM_BIN_DIR "/sicom-gui");
    if (!QFileInfo(programa).isExecutable()) GTEST_SKIP() << "sicom-gui not built";
    InstalacaoDemo inst;
    QProcess gui;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    gui.setProcessEnvironment(ambiente);
    gui.setProcessChannelMode(QProcess::MergedChannels);
    gui.start(programa, {QStringLiteral("--ini"), inst.ini()});
    ASSERT_TRUE(gui.waitForStarted(10000));
    // Up and in its loop (the main window reads the installation on its first show).
    EXPECT_FALSE(gui.waitForFinished(2500)) << gui.readAll().toStdString();
    gui.terminate(); // SIGTERM
    ASSERT_TRUE(gui.waitForFinished(10000)) << "still running after SIGTERM";
    const QString saida = QString::fromLocal8Bit(gui.readAll());
    EXPECT_EQ(gui.exitStatus(), QProcess::NormalExit) << saida.toStdString();
    EXPECT_EQ(gui.exitCode(), 0);
    // The program closed its connection itself: the database client's own handler, which shuts the
    // engine down on a thread of its own, did not race it.
    EXPECT_FALSE(saida.contains(QStringLiteral("connection shutdown"))) << saida.toStdString();
}
