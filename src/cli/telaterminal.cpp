/*
 * Renders a run on a text stream. Messages become prefixed lines, and every question gets the
 * affirmative button. Progress is either redrawn in place on one line (terminal) or printed once
 * per finished file. The signal handler only raises a flag; atualizaTela polls that flag on the
 * run's own thread, so aoCancelar runs there, and only once. desenha and limpaLinha share
 * linhaDesenhada_, so any line printed while a progress line is showing is preceded by erasing it.
 */
#include "cli/telaterminal.h"

#include <csignal>

namespace {

// Process-wide flag written from the signal handler; a volatile sig_atomic_t is what a handler may
// set. Nothing resets it, so once Ctrl+C is seen every later check reports it.
volatile std::sig_atomic_t cancelamento = 0;

extern "C" void aoInterromper(int) {
    cancelamento = 1;
}

// atualizaTela skips redraws closer together than this. LarguraLinha cuts the line so it does not
// wrap, since a carriage return only goes back to the start of the last row of a wrapped line.
const qint64 IntervaloDesenhoMs = 100;
const int LarguraLinha = 100;

} // namespace

TelaTerminal::TelaTerminal(QTextStream &saida, bool terminal) : saida_(saida), terminal_(terminal) {
    relogio_.start();
}

void TelaTerminal::instalaCancelamento() {
    std::signal(SIGINT, aoInterromper);
    std::signal(SIGTERM, aoInterromper);
}

bool TelaTerminal::cancelamentoPedido() {
    return cancelamento != 0;
}

void TelaTerminal::limpaLinha() {
    // On a non-terminal stream desenha never runs, so linhaDesenhada_ stays false and no escape
    // codes are ever written there.
    if (!linhaDesenhada_) return;
    saida_ << "\r\033[K";
    saida_.flush();
    linhaDesenhada_ = false;
}

BotaoMensagem TelaTerminal::mostraMensagem(const QString &texto, TipoMensagem tipo, BotoesMensagem botoes) {
    limpaLinha();
    switch (tipo) {
    case TipoMensagem::Advertencia: saida_ << "Atenção: "; break;
    case TipoMensagem::Erro: saida_ << "Erro: "; break;
    case TipoMensagem::Informacao:
    case TipoMensagem::Confirmacao: break;
    }
    saida_ << texto;
    if (botoes == BotoesMensagem::SimNao) saida_ << " [Sim]";
    saida_ << Qt::endl;
    // The button returned follows the buttons asked for, not the message type: a Confirmacao asked
    // with Ok returns Ok.
    return botoes == BotoesMensagem::SimNao ? BotaoMensagem::Sim : BotaoMensagem::Ok;
}

void TelaTerminal::atualizaTela() {
    // cancelou_ makes the notice and aoCancelar happen once even though the flag stays set. This
    // check comes before the terminal test, so cancelling also works when output is piped.
    if (cancelamento && !cancelou_) {
        cancelou_ = true;
        limpaLinha();
        saida_ << "Cancelando: os arquivos seguintes não serão gerados..." << Qt::endl;
        if (aoCancelar) aoCancelar();
    }
    // Throttle: a call 40 ms after the last draw returns without drawing; only desenha restarts
    // the timer.
    if (!terminal_ || relogio_.elapsed() < IntervaloDesenhoMs) return;
    desenha();
}

void TelaTerminal::desenha() {
    relogio_.restart();
    // Before the first file starts there is nothing to show, but the timer is still restarted, so
    // the next attempt waits another 100 ms.
    if (arquivoAtual_.isEmpty()) return;
    const auto [feitos, total] = estadoBarra(Barra::Arquivos);
    const auto [registros, totalRegistros] = estadoBarra(Barra::Registros);
    QString linha = QStringLiteral("[%1/%2] %3").arg(feitos).arg(total).arg(arquivoAtual_);
    // The record part appears only when the records bar has a total, e.g. "[3/12] X.txt  registro
    // 250 de 1000".
    if (totalRegistros > 0) linha += QStringLiteral("  registro %1 de %2").arg(registros).arg(totalRegistros);
    if (linha.size() > LarguraLinha) linha = linha.left(LarguraLinha);
    saida_ << "\r\033[K" << linha;
    saida_.flush();
    linhaDesenhada_ = true;
}

void TelaTerminal::adicionaLinhaArquivo(const QString &arquivo, int, const QString &) {
    arquivoAtual_ = arquivo;
    // Drawn at once, bypassing the 100 ms throttle, so each new file name shows immediately.
    if (terminal_) desenha();
}

void TelaTerminal::completaLinhaArquivo(const QString &linhas, const QString &, const QString &tamanho,
                                        const QString &status, int imagem) {
    // The finished line replaces the progress line and ends with a newline, so it stays in the
    // scroll-back or log while the next progress line is drawn below it. "linha" is singular only
    // for exactly "1", e.g. "[3/12] X.txt: 1 linha, 2 KB".
    limpaLinha();
    const auto [feitos, total] = estadoBarra(Barra::Arquivos);
    QString linha = QStringLiteral("[%1/%2] %3: %4 %5, %6").arg(feitos).arg(total).arg(arquivoAtual_, linhas,
                                                                                     linhas == u"1" ? QStringLiteral("linha")
                                                                                                    : QStringLiteral("linhas"),
                                                                                     tamanho);
    if (imagem == ImagemNenhumaInformacao) linha += QStringLiteral(" - Nenhuma Informação");
    if (!status.isEmpty()) linha += QStringLiteral(" - ") + status;
    saida_ << linha << Qt::endl;
}
