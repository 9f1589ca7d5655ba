#pragma once
// The locks that keep one generation at a time on a folder and on a year's validation log: who holds one
// (process, program, computer, since when), why one could not be created (a full disk is not a denied
// access), and the release of a lock left by a run that can no longer end (its computer was switched off).
//
// A lock of a process of this computer that is gone is released by itself; a lock of another computer
// never is (its process cannot be looked at from here), so the clerk releases it, after confirming.

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <optional>

struct InfoTrava {
    bool existe = false;      // the lock file is there and readable as a lock
    qint64 processo = 0;      // the holder's process number
    QString programa;         // the holder's program name
    QString computador;       // the holder's computer (host name)
    QDateTime desde;          // when the lock was written
    bool desteComputador = false;
    bool processoVivo = false; // only known for this computer

    // "processo 123 (sicom) no computador CAIXA-02, desde 14/12/2026 09:30"
    QString descricao() const;
};

InfoTrava leTrava(const QString &caminho);

// Why a file could not be written in `pasta`, found by writing a small file there and looking at the
// system's answer: "disco cheio", "acesso negado", "pasta inexistente" or the system's own text.
QString causaDaFalhaDeGravacao(const QString &pasta);

// Takes `trava` at once. Empty when taken; otherwise the message for the clerk. `oQue` names what the lock
// guards, as the message begins ("Outra geração está gravando na pasta \"X\""); `ocupada` ends it for a
// holder that is still running ("Aguarde o fim dela ou escolha outra pasta."); `pasta` is where the lock
// file is written (for "disco cheio").
QString tentaTravar(QLockFile &trava, const QString &caminho, const QString &oQue, const QString &ocupada, const QString &pasta);

// True when the lock at `caminho` is held by a process of another computer (one that may have been
// switched off mid-run): the screen may offer to release it.
bool travaDeOutroComputador(const QString &caminho);

enum class LiberacaoTrava {
    Liberada,
    Inexistente,   // no lock file there
    NaoETrava,     // the file is not a lock of this program (never removed)
    EmAndamento,   // its process runs on this computer: never released
    Falhou,        // could not be removed (held, or no permission)
};

// Removes the lock at `caminho` (a ".lock" file written by a run) unless its process is alive on this
// computer.
LiberacaoTrava liberaTrava(const QString &caminho);
