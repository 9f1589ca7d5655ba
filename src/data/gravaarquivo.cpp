#include "data/gravaarquivo.h"

#include <QSaveFile>

bool gravaArquivoInteiro(const QString &caminho, const QByteArray &dados, QString &erro) {
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        erro = f.errorString();
        return false;
    }
    qint64 gravados = 0;
    while (gravados < dados.size()) {
        const qint64 n = f.write(dados.constData() + gravados, dados.size() - gravados);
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
