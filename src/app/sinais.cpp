/*
 * Turns SIGTERM and SIGINT into the Qt signal encerramentoPedido. The constructor opens a
 * non-blocking socket pair held at file scope, watches its reading end with a QSocketNotifier and
 * installs anotaSinal as the handler. The handler writes the signal number as one byte, and
 * leSinais drains those bytes on the object's thread and emits once per byte. The destructor
 * restores the default actions before closing the pair. A second object finds the pair already
 * open and stays inert.
 */
#include "app/sinais.h"

#include <QDebug>
#include <QSocketNotifier>

#include <cstring>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {
// [0] written by the handler, [1] read on the screens' thread.
int descritores[2] = {-1, -1};
} // namespace

void SinaisDoSistema::anotaSinal(int sinal) {
#ifdef Q_OS_UNIX
    // A closed or never-opened pair leaves the byte nowhere to go. That is the case before any
    // object, after the destructor, and after a failed socketpair.
    if (descritores[0] < 0) return;
    // write can change errno, and the interrupted code may be in the middle of reading it, so
    // errno is put back before returning.
    const int erroAntes = errno;
    const char byte = static_cast<char>(sinal);
    // Non-blocking: with the pair full, a signal already waits to be read, and this one adds nothing.
    [[maybe_unused]] const auto escrito = ::write(descritores[0], &byte, 1);
    errno = erroAntes;
#else
    Q_UNUSED(sinal);
#endif
}

SinaisDoSistema::SinaisDoSistema(QObject *pai) : QObject(pai) {
#ifdef Q_OS_UNIX
    // descritores is shared by every object. An open pair means a live object already owns the
    // handlers, so this one keeps notificador_ null, and instala and the destructor do nothing for
    // it.
    if (descritores[0] >= 0) {
        qWarning() << "Signal handlers already installed by another object";
        return;
    }
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, descritores) != 0) {
        qWarning() << "socketpair failed; SIGTERM and SIGINT keep their default action:" << strerror(errno);
        // A failed socketpair may have touched the array; -1 keeps anotaSinal and later objects
        // treating the pair as absent.
        descritores[0] = descritores[1] = -1;
        return;
    }
    // Close-on-exec keeps the pair out of child processes. Non-blocking lets the handler return on
    // a full buffer and lets leSinais read until it is empty.
    for (int fd : descritores) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    notificador_ = new QSocketNotifier(descritores[1], QSocketNotifier::Read, this);
    connect(notificador_, &QSocketNotifier::activated, this, &SinaisDoSistema::leSinais);
    instala();
#endif
}

void SinaisDoSistema::instala() {
#ifdef Q_OS_UNIX
    if (!notificador_) return;
    struct sigaction acao {};
    acao.sa_handler = &SinaisDoSistema::anotaSinal;
    sigemptyset(&acao.sa_mask);
    // With SA_RESTART, system calls interrupted by these signals resume instead of failing with
    // EINTR.
    acao.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &acao, nullptr);
    ::sigaction(SIGINT, &acao, nullptr);
#endif
}

bool SinaisDoSistema::instalado() {
#ifdef Q_OS_UNIX
    for (int sinal : {SIGTERM, SIGINT}) {
        struct sigaction atual {};
        // Compares handler addresses, so any handler installed after instala, or a failure to
        // query, gives false.
        if (::sigaction(sinal, nullptr, &atual) != 0 || atual.sa_handler != &SinaisDoSistema::anotaSinal) return false;
    }
    return true;
#else
    return false;
#endif
}

SinaisDoSistema::~SinaisDoSistema() {
#ifdef Q_OS_UNIX
    if (!notificador_) return;
    struct sigaction padrao {};
    padrao.sa_handler = SIG_DFL;
    sigemptyset(&padrao.sa_mask);
    ::sigaction(SIGTERM, &padrao, nullptr);
    ::sigaction(SIGINT, &padrao, nullptr);
    // The notifier goes before the descriptor it watches is closed.
    delete notificador_;
    notificador_ = nullptr;
    ::close(descritores[0]);
    ::close(descritores[1]);
    // Back to -1 so the handler returns at once and a new object can install its own pair.
    descritores[0] = descritores[1] = -1;
#endif
}

void SinaisDoSistema::leSinais() {
#ifdef Q_OS_UNIX
    char bytes[16];
    for (;;) {
        // Loops until the non-blocking end is empty (read gives -1) or closed (0). Several signals
        // can arrive between two notifications; three bytes give three emissions.
        const auto lidos = ::read(descritores[1], bytes, sizeof bytes);
        if (lidos <= 0) break;
        for (ssize_t i = 0; i < lidos; ++i) {
            qInfo().noquote() << "Signal" << int(bytes[i]) << "received: ending the program";
            Q_EMIT encerramentoPedido(int(bytes[i]));
        }
    }
#endif
}
