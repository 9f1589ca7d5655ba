#pragma once
// The end of the session as the system announces it: SIGTERM (a logout, a shutdown) and SIGINT (Ctrl+C in
// a terminal). A signal handler may do next to nothing, so it only writes the signal's number to one end
// of a socket pair; a QSocketNotifier on the other end turns it into `encerramentoPedido` on the thread
// that owns this object (the screens' thread), where the program can end cleanly.
//
// The one place of the desktop program with POSIX signal calls. Where there are none (Windows), the
// object exists and never emits.

#include <QObject>

class QSocketNotifier;

class SinaisDoSistema : public QObject {
    Q_OBJECT
public:
    // Installs the handlers of SIGTERM and SIGINT. One object at a time.
    explicit SinaisDoSistema(QObject *pai = nullptr);
    // Puts the default handlers back.
    ~SinaisDoSistema() override;

    // What the handler does with a signal it caught (async-signal-safe); tests call it in its place.
    static void anotaSinal(int sinal);

Q_SIGNALS:
    void encerramentoPedido(int sinal);

private:
    void leSinais();

    QSocketNotifier *notificador_ = nullptr;
};
