#pragma once
// A private copy of the demo installation for one test. The installation is built once (demo::cria, kept
// in the build folder: modelo_em_disco.h) and copied for each test, so that a test may change its data
// (locks, inhabitants, items) without touching the others. Its TARV.INI points at the copy.

#include "demo/demo.h"
#include "modelo_em_disco.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <zip.h>

class InstalacaoDemo {
public:
    InstalacaoDemo() {
        raiz_ = pasta_.path() + QStringLiteral("/inst");
        modelo_teste::copiaPastaModelo(modelo(), raiz_);
        // The configuration names the folder of the databases: point it at the copy.
        QFile ini(raiz_ + QStringLiteral("/TARV.INI"));
        if (ini.open(QIODevice::ReadOnly)) {
            QList<QByteArray> linhas = ini.readAll().split('\n');
            ini.close();
            for (QByteArray &linha : linhas)
                for (const char *chave : {"Caminho_Base_Dados=", "Caminho_Base_Dados_TABDEF="})
                    if (linha.startsWith(chave)) linha = chave + QFile::encodeName(raiz_) + "/\r";
            if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) ini.write(linhas.join('\n'));
        }
        QDir().mkpath(remessas());
    }

    QString raiz() const { return raiz_; }
    QString ini() const { return raiz_ + QStringLiteral("/TARV.INI"); }
    // The year's data folder (path code "D"), where "LOG_ERROS.XML" lives.
    QString dados() const { return raiz_ + QStringLiteral("/ARQ2017/"); }
    QString log() const { return dados() + QStringLiteral("LOG_ERROS.XML"); }
    // An empty folder for the remittances.
    QString remessas() const { return pasta_.path() + QStringLiteral("/remessas"); }

private:
    // The model installation (modelo_em_disco.h), named by the schema and demo scripts and the demo's
    // C++; built once by the first test program that needs it.
    static QString modelo() {
        static const QString raiz =
            modelo_teste::pastaModelo(QStringLiteral("demo"),
                                      modelo_teste::Impressao().recursos(QStringLiteral(":/schema")).recursos(QStringLiteral(":/demo")),
                                      [](const QString &pasta) {
                                          demo::Opcoes op;
                                          op.pasta = pasta + QStringLiteral("/inst");
                                          demo::cria(op);
                                      }) + QStringLiteral("/inst");
        return raiz;
    }

    QTemporaryDir pasta_;
    QString raiz_;
};

// The entry names of a ZIP archive (empty when it cannot be opened).
inline QStringList entradasZip(const QString &arquivo) {
    QStringList nomes;
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z) return nomes;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) nomes << QString::fromUtf8(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
    zip_discard(z);
    nomes.sort();
    return nomes;
}

// Every file under `pasta` matching `filtro`, relative to it, sorted.
inline QStringList arquivosEm(const QString &pasta, const QString &filtro = QStringLiteral("*")) {
    QStringList lista;
    QDirIterator it(pasta, {filtro}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) lista << QDir(pasta).relativeFilePath(it.next());
    lista.sort();
    return lista;
}
