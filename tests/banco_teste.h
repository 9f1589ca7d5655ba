#pragma once
// Test fixtures shared by the test suites: a scratch database in a temporary folder, created on the
// embedded engine (no server, no password), removed with the folder.

#include "data/fb.h"
#include "qstring_print.h"

#include <QTemporaryDir>
#include <QString>
#include <cstdlib>

struct BancoTemporario {
    QTemporaryDir pasta;
    QString caminho;
    fb::Banco banco;

    explicit BancoTemporario(const QString &nome = QStringLiteral("TESTE.FDB"),
                             const QString &charset = QStringLiteral("WIN1252"))
        : caminho(pasta.path() + u'/' + nome),
          banco(fb::Banco::cria(caminho, fb::Credenciais{}, charset)) {}
};

// Server-mode tests run only when the test script has started a Firebird server on 127.0.0.1.
inline bool servidorDisponivel() {
    const char *v = std::getenv("SICOM_TEST_SERVER");
    return v && QByteArray(v) == "1";
}

inline fb::Credenciais credenciaisServidor() {
    fb::Credenciais c;
    const char *u = std::getenv("SICOM_DB_USER");
    const char *s = std::getenv("SICOM_DB_PASSWORD");
    c.usuario = u ? QString::fromUtf8(u) : QStringLiteral("SYSDBA");
    c.senha = s ? QString::fromUtf8(s) : QStringLiteral("masterkey");
    return c;
}
