#pragma once
// TelaTerminal: the generation screen of the command line. It holds the choices the options made (kind,
// municipality, month, LRF option, folder, the files of the kind - all checked - and the check boxes), and
// shows the run on stderr: messages as text lines, and progress (files bar and current file) as one line
// redrawn at most every 100 ms on a terminal, or one line per file when stderr is not a terminal (a log
// file or a pipe gets no carriage-return noise).
//
// Questions (Sim/Não) are answered "Sim": the only one a run asks is whether to replace an archive in the
// way, and a command run again for the same remittance means to replace it.
//
// Cancelling: Ctrl+C during a run (after `instalaCancelamento`) calls `aoCancelar` at the next screen
// update; the run then refuses every further file and ends without an archive.

#include "engine/tela.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <map>

class TelaTerminal : public Tela {
public:
    // `saida`: where messages and progress go (stderr). `terminal`: redraw one progress line in place.
    TelaTerminal(QTextStream &saida, bool terminal);

    // --- The choices -----------------------------------------------------------------------------------
    // A drop-down list with its items and the selected position (-1: none).
    void defineCombo(TTela combo, const QStringList &itens, int selecionado);
    // The target folder (edPasta).
    void definePasta(const QString &pasta) { pasta_ = pasta; }
    // The files of the kind (checkTXT), every one checked.
    void defineArquivos(const QStringList &itens) { arquivos_ = itens; }
    void defineCaixa(TTela caixa, bool marcada) { caixas_[caixa] = marcada; }

    // Called once, from atualizaTela, after Ctrl+C.
    std::function<void()> aoCancelar;
    // Ctrl+C sets a flag read by atualizaTela (instead of killing the program mid-file).
    static void instalaCancelamento();
    static bool cancelamentoPedido();

    // Clears the progress line (before the program prints its own lines).
    void limpaLinha();

    // --- Tela ------------------------------------------------------------------------------------------
    BotaoMensagem mostraMensagem(const QString &texto, TipoMensagem tipo,
                                 BotoesMensagem botoes = BotoesMensagem::Ok) override;
    bool itemMarcado(TTela lista, int posicao) const override;
    bool caixaMarcada(TTela caixa) const override;
    void atualizaTela() override;
    void defineTexto(TTela controle, const QString &texto) override;
    void defineVisivel(TTela, bool) override {}
    void defineAtivo(TTela, bool) override {}
    void insereItem(TTela controle, const QString &texto) override;
    void limpa(TTela controle) override;
    void selecionaItem(TTela controle, int posicao) override;
    QString textoAtual(TTela controle) const override;
    int indiceAtual(TTela controle) const override;
    int quantidadeItens(TTela controle) const override;
    QString textoItem(TTela controle, int posicao) const override;
    std::pair<int, int> estadoBarra(TTela barra) const override;
    void defineBarra(TTela barra, int feito, int total) override;
    void adicionaLinhaArquivo(const QString &arquivo, int imagem, const QString &tipo) override;
    void completaLinhaArquivo(const QString &linhas, const QString &data, const QString &tamanho,
                              const QString &status, int imagem) override;
    void limpaListaArquivos() override {}
    void rolaListaArquivos() override {}

private:
    void desenha();

    QTextStream &saida_;
    bool terminal_;
    QString pasta_;
    QStringList arquivos_;
    std::map<TTela, bool> caixas_;
    std::map<TTela, QStringList> itens_;
    std::map<TTela, int> selecionados_;
    std::map<TTela, std::pair<int, int>> barras_;
    QString arquivoAtual_;
    QString rotuloArquivo_;
    QElapsedTimer relogio_;
    bool linhaDesenhada_ = false;
    bool cancelou_ = false;
};
