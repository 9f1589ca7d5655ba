// How the desktop generation screen answers during a run: the monthly remittance of May (city hall) of an
// installation is started from the screen (offscreen), a 5 ms timer measures the longest the event loop
// went without running it, and then, in a second run, "Cancelar" is pressed at a chosen moment and the time
// until the run has really ended is measured. Prints one line of figures for bench/tela-responsiva.
// With "siace" the same is measured on the SIACE/LRF screen, writing the 2nd bimester.
//
// Usage: sicom_responsividade TARV.INI PASTA [SEGUNDOS_ATE_CANCELAR] [siace]

#include "app/geracao.h"
#include "app/geracao_escolhas.h"
#include "app/siace.h"
#include "data/tdm.h"
#include "engine/listas.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

#include <QDir>

#include <algorithm>
#include <functional>

namespace {

template <class T> T *filho(QWidget *pai, const char *nome) { return pai->findChild<T *>(QString::fromLatin1(nome)); }

struct Medida {
    double duracao = 0;   // s, the whole run
    double maiorPausa = 0; // ms, the longest gap between two ticks of the 5 ms timer
    int ticks = 0;
};

// A screen whose run is measured: how to start it, whether it is on, its "Cancelar".
struct TelaMedida {
    std::function<void()> inicia;
    std::function<bool()> rodando;
    std::function<void()> cancela;
};

// Runs once; with `cancelarEm` >= 0 presses "Cancelar" that many seconds after the start and returns, in
// `latencia`, the ms from the click to the run's end.
Medida executa(const TelaMedida &t, double cancelarEm, double &latencia) {
    Medida m;
    QElapsedTimer relogio, desdeTick, desdeClique;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (desdeTick.isValid()) m.maiorPausa = std::max(m.maiorPausa, desdeTick.nsecsElapsed() / 1e6);
        desdeTick.restart();
        ++m.ticks;
        if (cancelarEm >= 0 && !desdeClique.isValid() && relogio.elapsed() >= cancelarEm * 1000) {
            desdeClique.start();
            t.cancela();
        }
    });
    relogio.start();
    desdeTick.start();
    tick.start();
    t.inicia();
    while (t.rodando()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    latencia = desdeClique.isValid() ? desdeClique.nsecsElapsed() / 1e6 : -1;
    tick.stop();
    m.duracao = relogio.nsecsElapsed() / 1e9;
    return m;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream saida(stdout);
    if (argc < 3) {
        QTextStream(stderr) << "uso: sicom_responsividade TARV.INI PASTA [SEGUNDOS_ATE_CANCELAR] [siace]\n";
        return 2;
    }
    const double cancelarEm = argc > 3 ? QString::fromLocal8Bit(argv[3]).toDouble() : 1.0;
    const bool siace = argc > 4 && QString::fromLocal8Bit(argv[4]) == u"siace";
    TDM tdm(QString::fromLocal8Bit(argv[1]));
    TDM::defineInstancia(&tdm);
    std::unique_ptr<QWidget> janela;
    TelaMedida t;
    if (siace) {
        auto *s = new TFrmSIACE(tdm);
        janela.reset(s);
        QDir().mkpath(QString::fromLocal8Bit(argv[2]));
        s->edPasta->setText(QString::fromLocal8Bit(argv[2]));
        s->cbBimestre->setCurrentIndex(1);
        t = {[s] { s->gerarArquivos(); }, [s] { return s->rodando(); }, [s] { s->btnCancelar->click(); }};
    } else {
        auto *g = new TFRM_GERA2017(tdm);
        janela.reset(g);
        g->inicia();
        escolheMensalDeMaio(*g, QString::fromLocal8Bit(argv[2]));
        t = {[g] { g->iniciarGeracao(); }, [g] { return g->rodando(); }, [g] { filho<QPushButton>(g, "btnFechar")->click(); }};
    }
    janela->show();
    // Boxes shown at the end of a run would wait for a click: nobody is there to give it.
    QTimer fechaCaixas;
    QObject::connect(&fechaCaixas, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget()) modal->close();
    });
    fechaCaixas.start(20);

    double semCancelar = 0, latencia = 0;
    const Medida inteira = executa(t, -1, semCancelar);
    const Medida cancelada = executa(t, cancelarEm, latencia);
    saida << QStringLiteral("execucao_s=%1 maior_pausa_ms=%2 ticks=%3 cancelada_maior_pausa_ms=%4 latencia_cancelar_ms=%5\n")
                 .arg(inteira.duracao, 0, 'f', 2)
                 .arg(inteira.maiorPausa, 0, 'f', 1)
                 .arg(inteira.ticks)
                 .arg(cancelada.maiorPausa, 0, 'f', 1)
                 .arg(latencia, 0, 'f', 1);
    janela.reset();
    TDM::defineInstancia(nullptr);
    return 0;
}
