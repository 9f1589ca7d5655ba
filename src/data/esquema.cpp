/*
 * Builds the suite's databases from .sql scripts compiled into the Qt resources under
 * ":/schema/<area>": scripts reads them sorted by file name, aplica runs each through
 * Banco::executaScript, and criaBanco creates the file first.
 */
#include "data/esquema.h"

#include <QDir>
#include <QFile>

namespace esquema {

QStringList scripts(const QString &area) {
    const QDir dir(QStringLiteral(":/schema/") + area);
    QStringList textos;
    for (const QString &nome : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("schema script not readable: " + nome.toStdString());
        textos << QString::fromUtf8(f.readAll());
    }
    if (textos.isEmpty()) throw std::runtime_error("no schema scripts for area " + area.toStdString());
    return textos;
}

void aplica(fb::Banco &banco, const QString &area) {
    for (const QString &s : scripts(area)) banco.executaScript(s);
}

fb::Banco criaBanco(const QString &caminho, const QString &area, const fb::Credenciais &cred) {
    fb::Banco banco = fb::Banco::cria(caminho, cred, QStringLiteral("WIN1252"));
    try {
        aplica(banco, area);
    } catch (...) {
        // A failing script drops the half-built database; an error from the drop is swallowed so
        // the script's own error is rethrown.
        try { banco.apaga(); } catch (...) {}
        throw;
    }
    return banco;
}

} // namespace esquema
