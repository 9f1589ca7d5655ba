/*
 * Runs a screen's long job on a std::thread and carries its effects back as queued calls on the
 * context object. The thread runs corpo, logs and swallows any exception, closes the attachment
 * under mutexBanco_ and only then posts fim, so fim is queued after every posta the run made.
 * cancela may come from any thread: it sets the atomic flag, calls the aoCancelar callbacks and,
 * under the same mutex, stops the running statement only while conectado_ says there is an
 * attachment.
 */
#include "app/trabalho.h"

#include "engine/tela.h"

#include <QDebug>

#include <chrono>
#include <future>
#include <memory>

void FioDeTrabalho::inicia(std::function<void()> corpo, std::function<void()> fim) {
    fio_ = std::thread([this, corpo = std::move(corpo), fim = std::move(fim)] {
        try {
            corpo();
        } catch (const std::exception &erro) {
            qWarning().noquote() << "A run on its own thread stopped by an error:" << erro.what();
        } catch (...) {
            qWarning().noquote() << "A run on its own thread stopped by an unknown error.";
        }
        try {
            // The lock keeps a concurrent cancela from calling cancelaOperacao on an attachment
            // that is being closed.
            const std::lock_guard<std::mutex> trava(mutexBanco_);
            conectado_ = false;
            banco_.desconecta();
        } catch (const std::exception &erro) {
            qWarning().noquote() << "Closing the run's attachment failed:" << erro.what();
        }
        // Last of the run's queued calls: the screen has everything the run showed when it handles it.
        posta(fim);
    });
}

void FioDeTrabalho::conecta(const QString &caminho, const fb::Credenciais &credenciais) {
    const std::lock_guard<std::mutex> trava(mutexBanco_);
    banco_ = fb::Banco::conecta(caminho, credenciais);
    conectado_ = true;
}

void FioDeTrabalho::cancela() {
    cancelado_ = true;
    // aoCancelar_ is read without a lock; it must be complete before inicia.
    for (const auto &f : aoCancelar_) f();
    // A long statement of the run is stopped on the spot, not waited for.
    const std::lock_guard<std::mutex> trava(mutexBanco_);
    if (conectado_) banco_.cancelaOperacao();
}

void FioDeTrabalho::aguarda() {
    if (fio_.joinable()) fio_.join();
}

void FioDeTrabalho::posta(std::function<void()> f) {
    QMetaObject::invokeMethod(contexto_, std::move(f), Qt::QueuedConnection);
}

BotaoMensagem FioDeTrabalho::pergunta(std::function<BotaoMensagem()> caixa, BotaoMensagem padrao) {
    if (cancelado_) return padrao;
    // Both the queued call and this frame hold the promise, because the call may run after
    // pergunta has already returned through a cancel.
    auto resposta = std::make_shared<std::promise<BotaoMensagem>>();
    std::future<BotaoMensagem> futuro = resposta->get_future();
    posta([this, resposta, caixa = std::move(caixa), padrao] {
        if (cancelado_) return resposta->set_value(padrao);
        resposta->set_value(caixa());
    });
    // Polls every 20 ms so a cancel from another thread frees the run without waiting for the box.
    // If the box was already showing, its later answer is simply dropped.
    while (futuro.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        if (cancelado_) return padrao;
    return futuro.get();
}
