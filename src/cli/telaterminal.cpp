#include "cli/telaterminal.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t cancelamento = 0;

extern "C" void aoInterromper(int) {
    cancelamento = 1;
}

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

void TelaTerminal::defineCombo(TTela combo, const QStringList &itens, int selecionado) {
    itens_[combo] = itens;
    selecionados_[combo] = selecionado;
}

void TelaTerminal::limpaLinha() {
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
    return botoes == BotoesMensagem::SimNao ? BotaoMensagem::Sim : BotaoMensagem::Ok;
}

bool TelaTerminal::itemMarcado(TTela lista, int posicao) const {
    return lista == TTela::checkTXT && posicao >= 0 && posicao < arquivos_.size();
}

bool TelaTerminal::caixaMarcada(TTela caixa) const {
    auto it = caixas_.find(caixa);
    return it != caixas_.end() && it->second;
}

void TelaTerminal::atualizaTela() {
    if (cancelamento && !cancelou_) {
        cancelou_ = true;
        limpaLinha();
        saida_ << "Cancelando: os arquivos seguintes não serão gerados..." << Qt::endl;
        if (aoCancelar) aoCancelar();
    }
    if (!terminal_ || relogio_.elapsed() < IntervaloDesenhoMs) return;
    desenha();
}

void TelaTerminal::desenha() {
    relogio_.restart();
    if (arquivoAtual_.isEmpty()) return;
    const auto [feitos, total] = estadoBarra(TTela::progTotal);
    const auto [registros, totalRegistros] = estadoBarra(TTela::progParcial);
    QString linha = QStringLiteral("[%1/%2] %3").arg(feitos).arg(total).arg(arquivoAtual_);
    if (totalRegistros > 0) linha += QStringLiteral("  registro %1 de %2").arg(registros).arg(totalRegistros);
    if (linha.size() > LarguraLinha) linha = linha.left(LarguraLinha);
    saida_ << "\r\033[K" << linha;
    saida_.flush();
    linhaDesenhada_ = true;
}

void TelaTerminal::defineTexto(TTela controle, const QString &texto) {
    if (controle == TTela::lblArqAtual) rotuloArquivo_ = texto;
}

void TelaTerminal::insereItem(TTela controle, const QString &texto) {
    // The SQL tab is not kept: a run echoes every query there.
    if (controle == TTela::Memo1) return;
    itens_[controle] << texto;
}

void TelaTerminal::limpa(TTela controle) {
    itens_[controle].clear();
    selecionados_[controle] = -1;
}

void TelaTerminal::selecionaItem(TTela controle, int posicao) {
    selecionados_[controle] = posicao;
}

QString TelaTerminal::textoAtual(TTela controle) const {
    if (controle == TTela::edPasta) return pasta_;
    const int i = indiceAtual(controle);
    auto it = itens_.find(controle);
    return (it == itens_.end() || i < 0) ? QString() : it->second.value(i);
}

int TelaTerminal::indiceAtual(TTela controle) const {
    auto it = selecionados_.find(controle);
    return it == selecionados_.end() ? -1 : it->second;
}

int TelaTerminal::quantidadeItens(TTela controle) const {
    return controle == TTela::checkTXT ? static_cast<int>(arquivos_.size()) : 0;
}

QString TelaTerminal::textoItem(TTela controle, int posicao) const {
    return controle == TTela::checkTXT ? arquivos_.value(posicao) : QString();
}

std::pair<int, int> TelaTerminal::estadoBarra(TTela barra) const {
    auto it = barras_.find(barra);
    return it == barras_.end() ? std::pair<int, int>{0, 0} : it->second;
}

void TelaTerminal::defineBarra(TTela barra, int feito, int total) {
    barras_[barra] = {feito, total};
}

void TelaTerminal::adicionaLinhaArquivo(const QString &arquivo, int, const QString &) {
    arquivoAtual_ = arquivo;
    if (terminal_) desenha();
}

void TelaTerminal::completaLinhaArquivo(const QString &linhas, const QString &, const QString &tamanho,
                                        const QString &status, int imagem) {
    limpaLinha();
    const auto [feitos, total] = estadoBarra(TTela::progTotal);
    QString linha = QStringLiteral("[%1/%2] %3: %4 %5, %6").arg(feitos).arg(total).arg(arquivoAtual_, linhas,
                                                                                     linhas == u"1" ? QStringLiteral("linha")
                                                                                                    : QStringLiteral("linhas"),
                                                                                     tamanho);
    if (imagem == ImagemNenhumaInformacao) linha += QStringLiteral(" - Nenhuma Informação");
    if (!status.isEmpty()) linha += QStringLiteral(" - ") + status;
    saida_ << linha << Qt::endl;
}
