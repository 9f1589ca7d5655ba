#pragma once
// The demo installation: a fictitious municipality (code 1338) with a city hall, a chamber and a pension
// fund, laid out as a real installation of the suite: TARV.INI, "ARQ2017/TARV2017.FDB",
// "ARQ2016/TARV2016.FDB" and "TABDEF/TCE_PCASP.FDB", all on the embedded engine.
// Building on a folder that already holds the installation changes nothing unless `recriar` is set.

#include <QString>
#include <functional>

namespace demo {

struct Opcoes {
    QString pasta = QStringLiteral("demo-sicom");
    int escala = 1;         // 1: the demo as it is; N > 1 adds N-1 blocks of city-scale movement (demo/escala.h)
    bool recriar = false;   // drop and rebuild the databases that exist
};

struct Resultado {
    QString arquivoIni;     // absolute path of TARV.INI
    bool criou = false;     // false when the installation was already there
};

// Builds the installation; `progresso` receives one line per step. Raises on failure, leaving no
// half-built database behind.
Resultado cria(const Opcoes &opcoes, const std::function<void(const QString &)> &progresso = {});

} // namespace demo
