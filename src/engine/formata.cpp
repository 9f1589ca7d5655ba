#include "engine/formata.h"

#include <QVarLengthArray>
#include <cmath>
#include <limits>

namespace {

// The trimming of the formatter removes every character up to the blank (control characters too).
inline bool ehBranco(QChar c) { return c.unicode() <= u' '; }

qsizetype tamanhoSemBrancosFinais(QStringView s) {
    qsizetype n = s.size();
    while (n > 0 && ehBranco(s[n - 1])) --n;
    return n;
}

qsizetype tamanhoAparado(QStringView s) {
    const qsizetype fim = tamanhoSemBrancosFinais(s);
    qsizetype ini = 0;
    while (ini < fim && ehBranco(s[ini])) ++ini;
    return fim - ini;
}

using Buffer = QVarLengthArray<QChar, 256>;

// Characters that never reach a file: a carriage return or a line feed alone would end the record in the
// middle of a field (the court then reads two broken records), and a tab or any other control character
// is no text the court accepts. The Unicode line and paragraph separators go with them.
inline bool ehControle(QChar c) {
    const char16_t u = c.unicode();
    return u < u' ' || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

// The value without control characters (line breaks and tabs included) and without ";", cut to its
// first `largura` characters.
void limpa(QStringView valor, qsizetype largura, Buffer &saida) {
    saida.clear();
    if (largura <= 0) return;
    for (QChar c : valor) {
        if (c == Delimitador || ehControle(c)) continue;
        saida.append(c);
        if (saida.size() >= largura) return;
    }
}

// The same, whole: an amount is read from all its characters and never cut.
void limpaInteiro(QStringView valor, Buffer &saida) { limpa(valor, std::numeric_limits<qsizetype>::max(), saida); }

// "IN", "TF", "SP": the value as passed without the characters to drop and without control characters,
// then zeros in front until the trimmed text has at least `largura` characters. Each zero goes in front of what may be leading blanks,
// so after the first one only trailing blanks are trimmed: k zeros give k + (length without trailing
// blanks), and the count is found without the loop.
void numeroComZeros(QString &destino, QStringView valor, int largura, QStringView remover) {
    Buffer t;
    t.reserve(valor.size());
    for (QChar c : valor)
        if (!remover.contains(c) && !ehControle(c)) t.append(c);
    const QStringView tv(t.data(), t.size());
    if (tamanhoAparado(tv) < largura) {
        const qsizetype zeros = std::max<qsizetype>(1, largura - tamanhoSemBrancosFinais(tv));
        destino.append(QString(zeros, u'0'));
    }
    destino.append(tv);
}

[[noreturn]] void naoNumerico(QStringView valor) {
    const QString v = valor.toString();
    throw ErroConversao(QStringLiteral("'%1' não é um valor numérico válido").arg(v), v);
}

Dinheiro leNumero(QStringView limpo, QStringView original) {
    if (auto d = Dinheiro::analisa(limpo, u',')) return *d;
    naoNumerico(original);
}

void acrescentaDoisDigitos(QString &destino, int n) {
    destino.append(QChar(u'0' + n / 10));
    destino.append(QChar(u'0' + n % 10));
}

void acrescentaAno(QString &destino, int ano) {
    if (ano < 0 || ano > 9999) {
        destino.append(QString::number(ano));
        return;
    }
    destino.append(QChar(u'0' + ano / 1000));
    destino.append(QChar(u'0' + ano / 100 % 10));
    acrescentaDoisDigitos(destino, ano % 100);
}

QDate leData(QStringView valor) {
    const QString t = valor.trimmed().toString();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    if (!d.isValid()) {
        const QString v = valor.toString();
        throw ErroConversao(QStringLiteral("'%1' não é uma data válida").arg(v), v);
    }
    return d;
}

void acrescentaData(QString &destino, CodigoCampo codigo, const QDate &d) {
    switch (codigo) {
    case CodigoCampo::DB:
        acrescentaDoisDigitos(destino, d.day());
        destino.append(u'/');
        acrescentaDoisDigitos(destino, d.month());
        destino.append(u'/');
        acrescentaAno(destino, d.year());
        break;
    case CodigoCampo::DTR:
        acrescentaAno(destino, d.year());
        destino.append(u'-');
        acrescentaDoisDigitos(destino, d.month());
        destino.append(u'-');
        acrescentaDoisDigitos(destino, d.day());
        break;
    default: // DS
        acrescentaDoisDigitos(destino, d.day());
        acrescentaDoisDigitos(destino, d.month());
        acrescentaAno(destino, d.year());
        break;
    }
}

} // namespace

FormatoCampo analisaCodigo(QStringView codigo) {
    if (codigo.size() >= 2 && codigo[0] == u'V' && codigo[1] == u'L') {
        int decimais = 2;
        if (codigo.size() >= 3 && codigo[2] >= u'1' && codigo[2] <= u'9') decimais = codigo[2].unicode() - u'0';
        return {CodigoCampo::VL, decimais};
    }
    if (codigo == u"ST") return {CodigoCampo::ST};
    if (codigo == u"SE") return {CodigoCampo::SE};
    if (codigo == u"IN") return {CodigoCampo::IN};
    if (codigo == u"TF") return {CodigoCampo::TF};
    if (codigo == u"VZ") return {CodigoCampo::VZ};
    if (codigo == u"DB") return {CodigoCampo::DB};
    if (codigo == u"DTR") return {CodigoCampo::DTR};
    if (codigo == u"DS") return {CodigoCampo::DS};
    if (codigo == u"SP") return {CodigoCampo::SP};
    return {CodigoCampo::Outro};
}

bool acrescentaCampo(QString &destino, FormatoCampo formato, int largura, QStringView valor) {
    Buffer limpo;
    bool cabe = true;
    switch (formato.codigo) {
    case CodigoCampo::ST: {
        limpa(valor, largura, limpo);
        const qsizetype n = tamanhoSemBrancosFinais(QStringView(limpo.data(), limpo.size()));
        if (n == 0) destino.append(u' ');
        else destino.append(limpo.data(), n);
        break;
    }
    case CodigoCampo::SE:
        limpa(valor, largura, limpo);
        destino.append(limpo.data(), limpo.size());
        if (limpo.size() < largura) destino.append(QString(largura - limpo.size(), u' '));
        break;
    case CodigoCampo::IN:
    case CodigoCampo::TF:
        numeroComZeros(destino, valor, largura, u".,");
        break;
    case CodigoCampo::SP:
        numeroComZeros(destino, valor, largura, u".-/,");
        break;
    case CodigoCampo::VL: {
        // The whole value is read and written: cutting its text to the width would send another amount.
        limpaInteiro(valor, limpo);
        const QStringView texto = limpo.isEmpty() ? QStringView(u"0") : QStringView(limpo.data(), limpo.size());
        // The text of formata has no "." to turn into ",": the comma is fixed.
        const QString t = leNumero(texto, valor).formata(formato.decimais, u',');
        destino.append(t);
        cabe = t.size() <= largura;
        break;
    }
    case CodigoCampo::VZ: {
        limpaInteiro(valor, limpo);
        const Dinheiro d = leNumero(QStringView(limpo.data(), limpo.size()), valor);
        QString t = d.absoluto().formata(2, u',');
        const qsizetype zeros = largura - tamanhoAparado(t);
        if (zeros > 0) t.prepend(QString(zeros, u'0'));
        // The sign takes the place of the first zero; when the digits fill the width there is none to
        // take, and the sign goes in front (a longer field, never a digit lost).
        if (d.negativo()) {
            if (zeros > 0) t[0] = u'-';
            else t.prepend(u'-');
        }
        destino.append(t);
        cabe = t.size() <= largura;
        break;
    }
    case CodigoCampo::DB:
    case CodigoCampo::DTR:
    case CodigoCampo::DS:
        if (!estaVazio(valor)) acrescentaData(destino, formato.codigo, leData(valor));
        break;
    case CodigoCampo::Outro:
        limpa(valor, largura, limpo);
        destino.append(limpo.data(), limpo.size());
        break;
    }
    destino.append(Delimitador);
    return cabe;
}

bool existeNoWindows1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return true;
    switch (c) {
    case 0x20AC: case 0x201A: case 0x0192: case 0x201E: case 0x2026: case 0x2020: case 0x2021: case 0x02C6: case 0x2030:
    case 0x0160: case 0x2039: case 0x0152: case 0x017D: case 0x2018: case 0x2019: case 0x201C: case 0x201D: case 0x2022:
    case 0x2013: case 0x2014: case 0x02DC: case 0x2122: case 0x0161: case 0x203A: case 0x0153: case 0x017E: case 0x0178:
        return true;
    default: return false;
    }
}

AlteracaoTexto analisaTexto(FormatoCampo formato, int largura, QStringView valor) {
    AlteracaoTexto a;
    QStringView remover;
    bool corta = false;
    switch (formato.codigo) {
    case CodigoCampo::ST:
    case CodigoCampo::SE:
    case CodigoCampo::Outro: corta = true; break;
    case CodigoCampo::IN:
    case CodigoCampo::TF: remover = u".,"; break;
    case CodigoCampo::SP: remover = u".-/,"; break;
    default: return a; // numbers and dates: a character outside them is refused, never written
    }
    const qsizetype limite = corta ? std::max(largura, 0) : std::numeric_limits<qsizetype>::max();
    qsizetype guardadas = 0; // UTF-16 units kept: the formatter cuts by them
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const QChar c = valor[i];
        if ((corta && c == Delimitador) || ehControle(c) || remover.contains(c)) continue;
        char32_t ponto = c.unicode();
        qsizetype unidades = 1;
        if (c.isHighSurrogate() && i + 1 < valor.size() && valor[i + 1].isLowSurrogate()) {
            ponto = QChar::surrogateToUcs4(c, valor[i + 1]);
            unidades = 2;
        }
        // A character beyond the width is not written, so it is not replaced either.
        if (guardadas < limite && !existeNoWindows1252(ponto)) {
            ++a.foraDoCodigo;
            if (a.exemplos.size() < 10) a.exemplos.append(valor.mid(i, unidades));
        }
        ++a.tamanho;
        guardadas += unidades;
        i += unidades - 1;
    }
    a.cortado = corta && guardadas > limite;
    return a;
}

int contaForaDoWindows1252(QStringView linha) {
    int n = 0;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (c.unicode() == 0) {
            ++n;
        } else if (c.isHighSurrogate() && i + 1 < linha.size() && linha[i + 1].isLowSurrogate()) {
            ++n;
            ++i;
        } else if (!existeNoWindows1252(c.unicode())) {
            ++n;
        }
    }
    return n;
}

void acrescentaCampoData(QString &destino, CodigoCampo codigo, const QDate &data) {
    if (data.isValid()) acrescentaData(destino, codigo, data);
    destino.append(Delimitador);
}

QString formataCampo(QStringView codigo, int largura, const QString &valor) {
    QString s;
    s.reserve(std::max(largura, 0) + 8);
    acrescentaCampo(s, analisaCodigo(codigo), largura, valor);
    return s;
}

QString formataValor(int decimais, Dinheiro valor) {
    return valor.formata(decimais, u',');
}

QString formataValor(int decimais, int64_t valor) {
    QString s = QString::number(valor);
    if (decimais > 0) {
        s.append(u',');
        s.append(QString(decimais, u'0'));
    }
    return s;
}

QString formataValor(int decimais, double valor) {
    // Within the range of Dinheiro the value goes through the exact decimal (rounding as everywhere
    // else); beyond it, or for NaN/infinity, Qt's fixed notation.
    if (std::isfinite(valor) && std::fabs(valor) < 9.0e14) return Dinheiro::deDouble(valor).formata(decimais, u',');
    QString s = QString::number(valor, 'f', std::max(decimais, 0));
    return s.replace(u'.', u',');
}

QString somenteNumeros(QStringView texto) {
    QString s;
    s.reserve(texto.size());
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9') s.append(c);
    return s;
}

bool estaVazio(QStringView texto) {
    for (QChar c : texto)
        if (c != u' ') return false;
    return true;
}

QString removeQuebras(QString texto) {
    texto.remove(u'\r');
    texto.remove(u'\n');
    return texto;
}

QString removeEspacos(QString texto) {
    texto.remove(u' ');
    return texto;
}

QString removeAcentos(QString texto) {
    // Every replacement is a character the table does not replace again, so one pass does what replacing
    // the table's rows in order does.
    for (QChar &c : texto) {
        switch (c.unicode()) {
        case u'*': case u'?': case u'!': case u'@':
        case u'#': case u'$': case u'%': case u'\u00B4': case u'`': case u'\u00A8': case u'^': case u'~':
        case u'"': case u'\'': case u'\u20AC':
            c = u' ';
            break;
        case u'&': c = u'E'; break;
        case u'à': case u'â': case u'ã': case u'á': c = u'a'; break;
        case u'ê': case u'é': c = u'e'; break;
        case u'í': c = u'i'; break;
        case u'ô': case u'õ': case u'ó': c = u'o'; break;
        case u'û': case u'ú': case u'ü': c = u'u'; break;
        case u'ç': c = u'c'; break;
        case u'À': case u'Â': case u'Ã': case u'Á': c = u'A'; break;
        case u'Ê': case u'É': c = u'E'; break;
        case u'Í': c = u'I'; break;
        case u'Ô': case u'Õ': case u'Ó': c = u'O'; break;
        case u'Û': case u'Ú': case u'Ü': c = u'U'; break;
        case u'Ç': c = u'C'; break;
        case u'º': case u'°': c = u'o'; break;
        case u'ª': c = u'a'; break;
        default: break;
        }
    }
    return texto;
}

QString trocaCaractere(QString texto, QChar de, QChar para) {
    texto.replace(de, para);
    return texto;
}

QString repeteCaractere(int quantidade, QChar c) {
    return quantidade > 0 ? QString(quantidade, c) : QString();
}

QString direita(const QString &texto, int quantidade) {
    if (quantidade <= 0) return QString();
    return texto.size() <= quantidade ? texto : texto.right(quantidade);
}

QString zerosEsquerda(QStringView texto, int quantidade) {
    if (quantidade <= 0) return QString();
    QString s = somenteNumeros(texto);
    if (s.size() < quantidade) s.prepend(QString(quantidade - s.size(), u'0'));
    return s.size() > quantidade ? s.right(quantidade) : s;
}

int ultimoDiaMes(QStringView data) {
    QString d = data.toString();
    if (d.size() == 5 || d.size() == 7) d.prepend(QStringLiteral("01/"));
    const QStringView mes = QStringView(d).mid(3, 2);
    if (mes == u"04" || mes == u"06" || mes == u"09" || mes == u"11") return 30;
    if (mes != u"02") return 31;
    const QStringView doisDigitos = d.size() == 8 ? QStringView(d).mid(6, 2) : QStringView(d).mid(8, 2);
    bool ok = false;
    const int aa = doisDigitos.toInt(&ok);
    if (!ok) throw ErroConversao(QStringLiteral("'%1' não é uma data válida").arg(data.toString()), data.toString());
    const int ano = aa < 20 ? 2000 + aa : 1900 + aa;
    return ano % 4 == 0 ? 29 : 28;
}
