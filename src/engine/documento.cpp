#include "engine/documento.h"

#include "engine/formata.h"

#include <QString>

namespace {

bool digitosRepetidos(const QString &d) {
    for (QChar c : d)
        if (c != d.front()) return false;
    return true;
}

// Modulo 11 over the first `quantidade` digits with the given weights: remainder below 2 gives 0,
// otherwise 11 minus the remainder.
int digitoVerificador(const QString &d, const int *pesos, int quantidade) {
    int soma = 0;
    for (int i = 0; i < quantidade; ++i) soma += (d[i].unicode() - u'0') * pesos[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace

bool validaCPF(QStringView texto) {
    const QString d = somenteNumeros(texto);
    if (d.size() != 11 || digitosRepetidos(d)) return false;
    static const int pesos1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return digitoVerificador(d, pesos1, 9) == d[9].unicode() - u'0' &&
           digitoVerificador(d, pesos2, 10) == d[10].unicode() - u'0';
}

bool validaCNPJ(QStringView texto) {
    const QString d = somenteNumeros(texto);
    if (d.size() != 14 || digitosRepetidos(d)) return false;
    static const int pesos1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return digitoVerificador(d, pesos1, 12) == d[12].unicode() - u'0' &&
           digitoVerificador(d, pesos2, 13) == d[13].unicode() - u'0';
}

bool documentoEmBranco(QStringView texto) {
    for (QChar c : texto)
        if (c != u' ' && c != u'.' && c != u'-' && c != u'/' && !c.isSpace()) return false;
    return true;
}
