/*
 * Turns a run's measured nanoseconds into Portuguese text. There is one line for the whole run's
 * causes and one line per slow file routine. Nested causes are shown by subtraction, so no time is
 * counted twice in a line.
 */
#include "engine/tempos.h"

#include <QStringList>

#include <algorithm>

namespace {

// A cause measured as the difference of two others may come out a few microseconds below zero.
QString segundos(int64_t ns) {
    ns = std::max<int64_t>(ns, 0);
    // Two decimals with a comma: 1234567890 ns gives "1,23 s"; -3000 ns is clamped to "0,00 s".
    return QString::number(double(ns) / 1e9, 'f', 2).replace(u'.', u',') + QStringLiteral(" s");
}

} // namespace

QString TemposGeracao::resumo() const {
    const auto s = segundos;
    QStringList partes = {
        QStringLiteral("preparo ") + s(preparo),
        QStringLiteral("consultas ") + s(consultas),
        QStringLiteral("gravação ") + s(gravacao - leiaute),
        QStringLiteral("leiaute ") + s(leiaute),
        QStringLiteral("log ") + s(log),
        QStringLiteral("demais trabalhos das rotinas ") + s(rotinas - consultas - gravacao - log),
        QStringLiteral("final ") + s(final) + QStringLiteral(" (compactação ") + s(compactacao) + u')',
    };
    return partes.join(QStringLiteral("; "));
}

QStringList TemposGeracao::arquivosMaisDemorados(int quantos) const {
    QList<Arquivo> ordem = porArquivo;
    // Longest whole routine first; stable_sort keeps files with equal times in the order they ran.
    std::stable_sort(ordem.begin(), ordem.end(), [](const Arquivo &a, const Arquivo &b) { return a.rotina > b.rotina; });
    QStringList linhas;
    // mid stops at the end of the list, so asking for more files than were timed gives every file.
    for (const Arquivo &a : ordem.mid(0, quantos))
        linhas << QStringLiteral("%1 %2 (consultas %3; gravação %4; log %5; demais trabalhos %6)")
                      .arg(a.nome, segundos(a.rotina), segundos(a.consultas), segundos(a.gravacao), segundos(a.log),
                           segundos(a.rotina - a.consultas - a.gravacao - a.log));
    return linhas;
}
