#pragma once
// GUI tests run offscreen in one application object per process.

#include "app/aplicacao.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QWidget>
#include <cstdlib>

// Message boxes shown during GUI tests: title and text, in order. Every box is answered "Não"/"OK".
inline QStringList &mensagensVistas() {
    static QStringList m;
    return m;
}

inline void garanteAplicacao() {
    if (!interceptaMensagens)
        interceptaMensagens = [](const QString &titulo, const QString &texto, TipoMensagem, BotoesMensagem botoes) {
            mensagensVistas() << titulo + QStringLiteral(": ") + texto;
            return botoes == BotoesMensagem::SimNao ? BotaoMensagem::Nao : BotaoMensagem::Ok;
        };
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char nome[] = "sicom_tests";
    static char *argv[] = {nome, nullptr};
    new AplicacaoSicom(argc, argv);
}

// The message boxes of one GUI test (a fixture derives from it): from grava() until restaura(), each box's
// title and text go to `vistas` ("Título: texto"); a Sim/Não box is answered `resposta`, read when it
// shows, and any other box "OK".
class MensagensDoTeste {
protected:
    void grava() {
        garanteAplicacao();
        anterior_ = interceptaMensagens;
        interceptaMensagens = [this](const QString &titulo, const QString &texto, TipoMensagem, BotoesMensagem botoes) {
            vistas << titulo + QStringLiteral(": ") + texto;
            return botoes == BotoesMensagem::SimNao ? resposta : BotaoMensagem::Ok;
        };
    }
    void restaura() { interceptaMensagens = anterior_; }

    QStringList vistas;
    BotaoMensagem resposta = BotaoMensagem::Sim;

private:
    decltype(interceptaMensagens) anterior_;
};

// The field loses the focus, as when the operator tabs out of it.
inline void saiDoCampo(QWidget *campo) {
    QFocusEvent evento(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(campo, &evento);
}
