#pragma once
// FioDeTrabalho: a long run started from a screen (a remittance, the SIACE/LRF export) working on a
// thread of its own, over an attachment of its own to the year's database, so that the screen's thread
// never waits for it. What the run shows reaches the screen on the screen's thread:
// - `posta`: a call made on the screen's thread, in the order the run made it (dropped with the screen,
//   the context, if the screen goes first);
// - `pergunta`: a box the screen shows while the run waits for the answer; once the run is cancelled the
//   run gets the default answer at once, the box not shown;
// - UltimosValores: what changes after every row (labels, progress bars) is only kept, under a lock, and
//   the screen takes the latest state on a clock of its own (every ~50 ms).
//
// Cancelling (`cancela`, any thread) sets the flag the run reads, calls what the run's module added with
// `aoCancelar` (its own flag, read between rows) and stops on the spot the statement the attachment is
// running. The destructor cancels a run still on and waits for its thread; an owner whose run uses members
// declared after this one must call `cancelaEAguarda` in its own destructor first.

#include "data/fb.h"

#include <QObject>

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

enum class BotaoMensagem;

// The latest value of each of N slots, set on the run's thread and taken on the screen's thread.
template <class T, std::size_t N> class UltimosValores {
public:
    void define(std::size_t i, T valor) {
        const std::lock_guard<std::mutex> trava(mutex_);
        valores_[i] = std::move(valor);
    }
    // The slots set since the last call; they are emptied.
    std::array<std::optional<T>, N> retira() {
        std::array<std::optional<T>, N> r;
        const std::lock_guard<std::mutex> trava(mutex_);
        std::swap(r, valores_);
        return r;
    }

private:
    std::mutex mutex_;
    std::array<std::optional<T>, N> valores_;
};

class FioDeTrabalho {
public:
    // `contexto`: the screen (its thread receives the calls; they go with it).
    explicit FioDeTrabalho(QObject *contexto) : contexto_(contexto) {}
    ~FioDeTrabalho() { cancelaEAguarda(); }
    FioDeTrabalho(const FioDeTrabalho &) = delete;
    FioDeTrabalho &operator=(const FioDeTrabalho &) = delete;

    // The run's attachment: not attached until `conecta` on the run's thread; closed by the thread at its
    // end. A module of the run may keep a reference to it from the start.
    fb::Banco &banco() { return banco_; }

    // Screen's thread, once: starts `corpo` on the run's thread. When it returns (or throws: the exception
    // is logged and dropped; `corpo` handles what it wants reported), the attachment is closed and `fim` is
    // called on the screen's thread, after every call the run posted.
    void inicia(std::function<void()> corpo, std::function<void()> fim);
    // Run's thread: attaches to the year's database. Raises fb::ErroBanco.
    void conecta(const QString &caminho, const fb::Credenciais &credenciais);

    // Any thread.
    void cancela();
    bool cancelado() const { return cancelado_; }
    // Called by `cancela` (from whichever thread cancels): the module of the run stops at its next row.
    // Set before `inicia`.
    void aoCancelar(std::function<void()> f) { aoCancelar_.push_back(std::move(f)); }

    // Screen's thread: waits for the run's thread to end (after `cancela` it ends at its next row). The
    // run's `fim` is still queued on the screen: the caller handles it (QCoreApplication::sendPostedEvents).
    void aguarda();
    void cancelaEAguarda() {
        if (!fio_.joinable()) return;
        cancela();
        aguarda();
    }
    bool emAndamento() const { return fio_.joinable(); }

    // Run's thread.
    void posta(std::function<void()> f);
    BotaoMensagem pergunta(std::function<BotaoMensagem()> caixa, BotaoMensagem padrao);

private:
    QObject *contexto_;
    fb::Banco banco_;
    std::mutex mutexBanco_; // guards the attachment's opening and closing against a cancel
    bool conectado_ = false;
    std::atomic<bool> cancelado_{false};
    std::vector<std::function<void()>> aoCancelar_;
    std::thread fio_;
};
