#pragma once
// A private copy of the demo installation for one test. The installation is built once (demo::cria) and
// copied for each test, so that a test may change its data (locks, inhabitants, items) without touching
// the others. Its TARV.INI points at the copy.

#include "demo/demo.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QLockFile>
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
        const QString origem = modelo();
        raiz_ = pasta_.path() + QStringLiteral("/inst");
        QDirIterator it(origem, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString arquivo = it.next();
            const QString destino = raiz_ + u'/' + QDir(origem).relativeFilePath(arquivo);
            QDir().mkpath(QFileInfo(destino).absolutePath());
            QFile::copy(arquivo, destino);
        }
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
    // The model installation, kept in the build folder under a name taken from the contents of the schema
    // and demo scripts (a change to them builds a new one); built once, under a lock, by the first test
    // program that needs it (ctest runs every test in a process of its own).
    static QString modelo() {
        static const QString raiz = [] {
            QCryptographicHash hash(QCryptographicHash::Sha1);
            QStringList scripts;
            for (const char *area : {":/schema", ":/demo"}) {
                QDirIterator it(QString::fromLatin1(area), QDir::Files, QDirIterator::Subdirectories);
                while (it.hasNext()) scripts << it.next();
            }
            scripts.sort();
            for (const QString &script : scripts) {
                QFile f(script);
                f.open(QIODevice::ReadOnly);
                hash.addData(script.toUtf8());
                hash.addData(f.readAll());
            }
            const QString base = QStringLiteral(SICOM_BIN_DIR) + QStringLiteral("/teste-demo-") +
                                 QString::fromLatin1(hash.result().toHex().left(12));
            QLockFile trava(base + QStringLiteral(".lock"));
            trava.setStaleLockTime(0);
            trava.lock();
            if (!QFileInfo::exists(base + QStringLiteral("/inst/TARV.INI"))) {
                const QString temporaria = base + QStringLiteral(".tmp");
                QDir(temporaria).removeRecursively();
                demo::Opcoes op;
                op.pasta = temporaria + QStringLiteral("/inst");
                demo::cria(op);
                QDir(base).removeRecursively();
                QDir().rename(temporaria, base);
            }
            return base + QStringLiteral("/inst");
        }();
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
