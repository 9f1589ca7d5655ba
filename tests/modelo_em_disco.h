#pragma once
// Models that tests copy: a database or an installation that takes seconds to build (the schema's DDL, the
// demo municipality) and milliseconds to copy. ctest runs every test in a process of its own, so a model
// kept in memory would be rebuilt by each test; these are kept in the build folder instead, under a name
// taken from a digest of everything that builds them (the scripts compiled into the program, the C++ that
// runs them, the fixture's own SQL). A change to any of these gives a new name, so a stale model is never
// used; the folders of older digests are removed when a new one is built.
//
// The first process that needs a model builds it into a temporary folder and renames it into place, under a
// lock file (two `ctest -j2` processes never build the same model at once, and never see half of one).
// Tests never write into a model: they work on a copy (copiaArquivoModelo, copiaPastaModelo).

#include "impressao_fontes.h" // generated: digest of the C++ sources that build the models

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <string>

namespace modelo_teste {

// The digest of what builds a model. Starts from the builders' C++ sources; add the script folders of the
// program's resources and the fixture's own data.
class Impressao {
public:
    Impressao() { hash_.addData(QByteArrayLiteral(SICOM_IMPRESSAO_FONTES)); }

    // Every file under a resource folder (":/schema"), names and contents, in a fixed order.
    Impressao &recursos(const QString &pasta) {
        QStringList arquivos;
        QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) arquivos << it.next();
        arquivos.sort();
        for (const QString &arquivo : arquivos) {
            QFile f(arquivo);
            if (!f.open(QIODevice::ReadOnly))
                throw std::runtime_error("modelo_teste: cannot read " + arquivo.toStdString());
            dados(arquivo.toUtf8());
            dados(f.readAll());
        }
        return *this;
    }

    // A piece of data (length-prefixed, so that two pieces never read as another two).
    Impressao &dados(const QByteArray &bytes) {
        hash_.addData(QByteArray::number(bytes.size()) + ':');
        hash_.addData(bytes);
        return *this;
    }

    QString texto() const { return QString::fromLatin1(hash_.result().toHex().left(12)); }

private:
    QCryptographicHash hash_{QCryptographicHash::Sha1};
};

// The folder of the model `nome` with the digest `impressao`, built by `constroi` (which receives an empty
// folder to fill) the first time any test process asks for it.
inline QString pastaModelo(const QString &nome, const Impressao &impressao,
                           const std::function<void(const QString &pasta)> &constroi) {
    const QString raiz = QStringLiteral(SICOM_BIN_DIR) + QStringLiteral("/modelos-teste");
    const QString prefixo = nome + u'-';
    const QString base = raiz + u'/' + prefixo + impressao.texto();
    const QString pronta = base + QStringLiteral("/.pronto");
    if (QFileInfo::exists(pronta)) return base; // published by a rename: complete when visible

    QDir().mkpath(raiz);
    QLockFile trava(base + QStringLiteral(".lock"));
    trava.setStaleLockTime(0); // a build may take long; a lock left by a dead process is still taken over
    if (!trava.lock()) throw std::runtime_error("modelo_teste: cannot lock " + base.toStdString());
    if (QFileInfo::exists(pronta)) return base; // built by another process while this one waited

    const QString temporaria = base + QStringLiteral(".tmp");
    QDir(temporaria).removeRecursively(); // left by a build that failed
    QDir().mkpath(temporaria);
    constroi(temporaria);
    QFile marca(temporaria + QStringLiteral("/.pronto"));
    if (!marca.open(QIODevice::WriteOnly)) throw std::runtime_error("modelo_teste: cannot write " + pronta.toStdString());
    marca.close();
    QDir(base).removeRecursively();
    if (!QDir().rename(temporaria, base)) throw std::runtime_error("modelo_teste: cannot publish " + base.toStdString());

    // Models of older digests (sources changed since) are of no further use.
    const QStringList antigas = QDir(raiz).entryList({prefixo + QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &antiga : antigas) {
        const QString resto = antiga.mid(prefixo.size());
        if (antiga != QFileInfo(base).fileName() && resto.size() == 12 && !resto.contains(u'.'))
            QDir(raiz + u'/' + antiga).removeRecursively();
    }
    return base;
}

// Copies one file of a model to `destino` (which must not exist), writable by the test.
inline void copiaArquivoModelo(const QString &origem, const QString &destino) {
    QDir().mkpath(QFileInfo(destino).absolutePath());
    if (!QFile::copy(origem, destino))
        throw std::runtime_error("modelo_teste: cannot copy " + origem.toStdString() + " to " + destino.toStdString());
    QFile::setPermissions(destino, QFile::permissions(destino) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Copies a model's folder (every file below it but the completion mark) into `destino`.
inline void copiaPastaModelo(const QString &origem, const QString &destino) {
    QDirIterator it(origem, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        const QString relativo = QDir(origem).relativeFilePath(arquivo);
        if (relativo == QStringLiteral(".pronto")) continue;
        copiaArquivoModelo(arquivo, destino + u'/' + relativo);
    }
}

} // namespace modelo_teste
