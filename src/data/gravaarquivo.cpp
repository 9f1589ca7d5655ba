/*
 * Writes a whole byte array to a file and reads a whole file back. Writing goes through QSaveFile
 * opened unbuffered, counting each write and committing only after every byte went out, so the
 * target is replaced only by a complete copy. Reading throws std::runtime_error with a Portuguese
 * message naming the file when it cannot be opened or read.
 */
#include "data/gravaarquivo.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

bool gravaArquivoInteiro(const QString &caminho, const QByteArray &dados, QString &erro) {
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        erro = f.errorString();
        return false;
    }
    qint64 gravados = 0;
    while (gravados < dados.size()) {
        const qint64 n = f.write(dados.constData() + gravados, dados.size() - gravados);
        // A zero or negative count means the device took no more bytes; cancelWriting makes the
        // save discard its temporary file and keep the target.
        if (n <= 0) {
            erro = f.errorString();
            f.cancelWriting();
            return false;
        }
        gravados += n;
    }
    if (!f.commit()) {
        erro = f.errorString();
        return false;
    }
    return true;
}

QByteArray leArquivoInteiro(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(caminho, f.errorString()).toStdString());
    const QByteArray dados = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(caminho, f.errorString()).toStdString());
    return dados;
}
