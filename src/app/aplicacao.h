#pragma once
// The desktop program's application object: the Portuguese texts of the standard dialogs, the one
// handler of every error that no screen catches (a message box in Portuguese, then the program goes on),
// and the message boxes the screens and the generator use.

#include "engine/tela.h"

#include <QApplication>
#include <functional>

class QWidget;

class AplicacaoSicom : public QApplication {
public:
    AplicacaoSicom(int &argc, char **argv);
    // Every event runs through here: an exception that escapes a screen's handler becomes one message box.
    bool notify(QObject *receptor, QEvent *evento) override;
    // Shows the box for an error caught anywhere (also used by screens that catch on their own).
    static void mostraErro(std::exception_ptr erro, QWidget *pai = nullptr);
};

// When set, every message box is answered by this function instead of being shown (tests, automation).
extern std::function<BotaoMensagem(const QString &titulo, const QString &texto, TipoMensagem tipo, BotoesMensagem botoes)>
    interceptaMensagens;

// A modal message box with the Portuguese buttons; returns the button pressed.
BotaoMensagem caixaMensagem(QWidget *pai, const QString &titulo, const QString &texto, TipoMensagem tipo,
                            BotoesMensagem botoes = BotoesMensagem::Ok, BotaoMensagem padrao = BotaoMensagem::Ok);

// Mensageiro for code that speaks through the generator's interface (title "Atenção").
class MensageiroCaixa : public Mensageiro {
public:
    explicit MensageiroCaixa(QWidget *pai) : pai_(pai) {}
    BotaoMensagem mostraMensagem(const QString &texto, TipoMensagem tipo, BotoesMensagem botoes) override;

private:
    QWidget *pai_;
};
