#pragma once
// TelaTerminal: the generation screen of the command line. It shows the run on stderr: messages as text
// lines, and progress (files bar and current file) as one line redrawn at most every 100 ms on a terminal, or one line per file when stderr is not a terminal (a log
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

class TelaTerminal : public Tela {
public:
    // `saida`: where messages and progress go (stderr). `terminal`: redraw one progress line in place.
    TelaTerminal(QTextStream &saida, bool terminal);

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
    void defineRotulo(Rotulo, const QString &) override {}
    void defineBarra(Barra, int, int) override {}
    void atualizaTela() override;
    void defineExecutando(bool) override {}
    // The SQL tab is not kept: a run echoes every query there.
    void insereLinhaSql(const QString &) override {}
    void limpaSql() override {}
    void reiniciaArquivosComEntradas() override {}
    void insereArquivoComEntradas(const QString &) override {}
    void adicionaLinhaArquivo(const QString &arquivo, int imagem, const QString &tipo) override;
    void completaLinhaArquivo(const QString &linhas, const QString &data, const QString &tamanho,
                              const QString &status, int imagem) override;
    void limpaListaArquivos() override {}
    void rolaListaArquivos() override {}

private:
    void desenha();

    QTextStream &saida_;
    bool terminal_;
    QString arquivoAtual_;
    QElapsedTimer relogio_;
    bool linhaDesenhada_ = false;
    bool cancelou_ = false;
};
