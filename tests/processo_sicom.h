#pragma once
// The built command-line program run as a script runs it: exit code and what it printed.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

struct SaidaSicom {
    int codigo = -1; // -1: crashed or timed out
    QString out;
    QString err;
};

// `entrada`: what the program reads on stdin (an answer to a question); nothing by default.
inline SaidaSicom sicom(const QStringList &argumentos, const QByteArray &entrada = {}) {
    QProcess p;
    p.setProgram(QStringLiteral(SICOM_BIN_DIR) + QStringLiteral("/sicom"));
    p.setArguments(argumentos);
    p.start();
    if (p.waitForStarted()) {
        p.write(entrada);
        p.closeWriteChannel();
    }
    SaidaSicom s;
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        s.err = QStringLiteral("<timeout>");
        return s;
    }
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}
