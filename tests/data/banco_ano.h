#pragma once
// A scratch year's database with the whole "ano" schema. Running the schema's DDL takes seconds; a model
// is built once per test run and each test gets a copy of its file (milliseconds).

#include "banco_teste.h"
#include "data/esquema.h"

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

// Copies the model year's database to `destino` (which must not exist).
inline void copiaBancoAno(const QString &destino) {
    static QTemporaryDir pasta;
    static const QString modelo = [] {
        const QString c = pasta.path() + QStringLiteral("/MODELO_ANO.FDB");
        esquema::criaBanco(c, QStringLiteral("ano"), fb::Credenciais{}).desconecta();
        return c;
    }();
    if (!QFile::copy(modelo, destino))
        throw std::runtime_error("copiaBancoAno: cannot copy the model database to " + destino.toStdString());
    QFile::setPermissions(destino, QFile::permissions(destino) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

struct BancoAnoTemporario {
    QTemporaryDir pasta;
    QString caminho;
    fb::Banco banco;

    BancoAnoTemporario() : caminho(pasta.path() + QStringLiteral("/TARV2017.FDB")) {
        copiaBancoAno(caminho);
        banco = fb::Banco::conecta(caminho, fb::Credenciais{});
    }
};
