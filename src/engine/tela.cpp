/*
 * Maps labels and bars to their text names, keeps each bar's done and total counts, and pushes
 * every change to the front end through defineBarra.
 */
#include "engine/tela.h"

QString nomeRotulo(Rotulo rotulo) {
    switch (rotulo) {
    case Rotulo::Erros: return QStringLiteral("erros");
    case Rotulo::ArquivoAtual: return QStringLiteral("arquivoAtual");
    case Rotulo::RegistroAtual: return QStringLiteral("registroAtual");
    }
    return QString();
}

QString nomeBarra(Barra barra) {
    return barra == Barra::Arquivos ? QStringLiteral("arquivos") : QStringLiteral("registros");
}

void Tela::avancaBarra(Barra barra, int feito, bool passo, int total) {
    auto &[f, t] = barras_[static_cast<int>(barra)];
    if (passo) {
        ++f;
    } else {
        // The total is set before the done count, so feito == -1 fills the bar to the new total:
        // (-1, false, 10) leaves 10 of 10.
        if (total != -99) t = total;
        if (feito == -1) f = t;
        else if (feito != -99) f = feito;
    }
    defineBarra(barra, f, t);
}
