#pragma once
// A scratch year's database with the whole "ano" schema. Running the schema's DDL takes about a second;
// the model is built once (modelo_em_disco.h: kept in the build folder until the schema changes) and
// each test gets a copy of its file (milliseconds).

#include "banco_teste.h"
#include "data/esquema.h"
#include "modelo_em_disco.h"

#include <QString>
#include <QTemporaryDir>

// The model year's database: the schema of "ano" and nothing else. Never written by tests.
inline const QString &bancoAnoModelo() {
    static const QString caminho =
        modelo_teste::pastaModelo(QStringLiteral("ano"), modelo_teste::Impressao().recursos(QStringLiteral(":/schema")),
                                  [](const QString &pasta) {
                                      esquema::criaBanco(pasta + QStringLiteral("/ANO.FDB"), QStringLiteral("ano"),
                                                         fb::Credenciais{}).desconecta();
                                  }) + QStringLiteral("/ANO.FDB");
    return caminho;
}

// Copies the model year's database to `destino` (which must not exist).
inline void copiaBancoAno(const QString &destino) { modelo_teste::copiaArquivoModelo(bancoAnoModelo(), destino); }

struct BancoAnoTemporario {
    QTemporaryDir pasta;
    QString caminho;
    fb::Banco banco;

    BancoAnoTemporario() : caminho(pasta.path() + QStringLiteral("/TARV2017.FDB")) {
        copiaBancoAno(caminho);
        banco = fb::Banco::conecta(caminho, fb::Credenciais{});
    }
};
