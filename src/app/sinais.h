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
    // Installs the handlers again. The database client library installs its own handlers of SIGTERM and
    // SIGINT when it first starts (they shut the engine down on a thread of its own, then call ours), and
    // that shutdown races the program's own closing of its connections: installed again after the first
    // connection, ours are the only ones, and the program closes its connections before the engine ends.
    void instala();
    // Whether SIGTERM and SIGINT are handled by this object's handler (and by nothing installed over it).
    static bool instalado();

Q_SIGNALS:
    void encerramentoPedido(int sinal);

private:
    void leSinais();

    QSocketNotifier *notificador_ = nullptr;
};
