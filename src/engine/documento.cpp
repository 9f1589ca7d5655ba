/*
 * Checks, completes and punctuates CPF and CNPJ numbers; every function first strips the text to
 * its digits with somenteNumeros. Each number ends in two modulo-11 check digits: the first is
 * computed over the base with the first weight table, the second over the base plus that first
 * digit with the second table.
 */
#include "engine/documento.h"

#include "engine/formata.h"

#include <QString>

namespace {

// 11111111111 passes the check-digit arithmetic (both digits come out 1), so all-equal digits are
// rejected here; an empty string also counts as repeated.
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
    // With the CPF weights over nine ones the sum is 54, remainder 10, digit 11 - 10 = 1.
    return resto < 2 ? 0 : 11 - resto;
}

const int PesosCPF1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
const int PesosCPF2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
const int PesosCNPJ1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
const int PesosCNPJ2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};

// `base` followed by its two check digits (weights of the first and of the second digit).
QString completa(QStringView base, int quantidade, const int *pesos1, const int *pesos2) {
    QString d = somenteNumeros(base);
    // A base of any other digit count gives an empty string.
    if (d.size() != quantidade) return {};
    d.append(QChar(u'0' + digitoVerificador(d, pesos1, quantidade)));
    d.append(QChar(u'0' + digitoVerificador(d, pesos2, quantidade + 1)));
    return d;
}

} // namespace

bool validaCPF(QStringView texto) {
    const QString d = somenteNumeros(texto);
    if (d.size() != 11 || digitosRepetidos(d)) return false;
    return digitoVerificador(d, PesosCPF1, 9) == d[9].unicode() - u'0' &&
           digitoVerificador(d, PesosCPF2, 10) == d[10].unicode() - u'0';
}

bool validaCNPJ(QStringView texto) {
    const QString d = somenteNumeros(texto);
    if (d.size() != 14 || digitosRepetidos(d)) return false;
    return digitoVerificador(d, PesosCNPJ1, 12) == d[12].unicode() - u'0' &&
           digitoVerificador(d, PesosCNPJ2, 13) == d[13].unicode() - u'0';
}

bool documentoEmBranco(QStringView texto) {
    for (QChar c : texto)
        if (c != u' ' && c != u'.' && c != u'-' && c != u'/' && !c.isSpace()) return false;
    return true;
}

QString completaCPF(QStringView base) { return completa(base, 9, PesosCPF1, PesosCPF2); }
QString completaCNPJ(QStringView base) { return completa(base, 12, PesosCNPJ1, PesosCNPJ2); }

bool documentoAceito(TipoDocumento tipo, QStringView texto) {
    // Empty text, or only spaces, dots, dashes and slashes, is accepted as no document.
    if (documentoEmBranco(texto)) return true;
    return tipo == TipoDocumento::CPF ? validaCPF(texto) : validaCNPJ(texto);
}

QString pontuaDocumento(TipoDocumento tipo, const QString &texto) {
    const QString d = somenteNumeros(texto);
    // "12345678909" becomes "123.456.789-09"; any other digit count returns the text unchanged.
    if (tipo == TipoDocumento::CPF && d.size() == 11)
        return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
    if (tipo == TipoDocumento::CNPJ && d.size() == 14)
        return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
    return texto;
}

// The lengths of the punctuated forms: "123.456.789-09" is 14 characters, "12.345.678/0001-95" 18.
int tamanhoDocumento(TipoDocumento tipo) { return tipo == TipoDocumento::CPF ? 14 : 18; }
