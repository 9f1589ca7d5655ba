#pragma once
// What the file-routine tests read back from a generator: the written file as the court reads it
// (Windows-1252) and the validation-log entries in the form the tests compare.

#include "engine/gerador.h"
#include "qstring_print.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <ostream>

namespace gerador_teste {

// One entry of the validation log, as the tests compare it.
struct Entrada {
    QString status, arquivo, rotulo;
    int linha = 0;
    QString problema, resolver;
    friend bool operator==(const Entrada &, const Entrada &) = default;
    friend void PrintTo(const Entrada &e, std::ostream *os) {
        *os << '{' << e.status.toStdString() << ", " << e.arquivo.toStdString() << ", " << e.rotulo.toStdString()
            << ", " << e.linha << ", " << e.problema.toStdString() << ", " << e.resolver.toStdString() << '}';
    }
};

inline QList<Entrada> entradasLog(const TdmGera2017 &g) {
    QList<Entrada> entradas;
    const Tabela &t = g.CdsLog;
    for (int i = 0; i < t.quantidade(); ++i)
        entradas.append({t.valorEm(i, 0).texto(), t.valorEm(i, 1).texto(), t.valorEm(i, 2).texto(),
                         int(t.valorEm(i, 3).inteiro()), t.valorEm(i, 4).texto(), t.valorEm(i, 5).texto()});
    return entradas;
}

inline void limpaLog(TdmGera2017 &g) {
    g.Log.reinicia();
}

// The file as the court reads it (Windows-1252), or "<missing>".
inline QString leCsv(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<missing>");
    QStringDecoder decodificador("windows-1252");
    return decodificador(f.readAll());
}

} // namespace gerador_teste
