#pragma once
// A full disk for one block of a test: the process's file-size limit makes a write past `bytes` fail
// (EFBIG) as a full disk does (ENOSPC), with SIGXFSZ ignored so the write returns the error. The limit and
// the signal's handling are restored when the block ends.

#include <csignal>
#include <sys/resource.h>

class LimiteTamanhoArquivo {
public:
    explicit LimiteTamanhoArquivo(rlim_t bytes) {
        struct sigaction ignora {};
        ignora.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignora, &sinalAntes_);
        getrlimit(RLIMIT_FSIZE, &limiteAntes_);
        rlimit limite = limiteAntes_;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteTamanhoArquivo() {
        setrlimit(RLIMIT_FSIZE, &limiteAntes_);
        sigaction(SIGXFSZ, &sinalAntes_, nullptr);
    }
    LimiteTamanhoArquivo(const LimiteTamanhoArquivo &) = delete;
    LimiteTamanhoArquivo &operator=(const LimiteTamanhoArquivo &) = delete;

private:
    struct sigaction sinalAntes_ {};
    rlimit limiteAntes_{};
};
