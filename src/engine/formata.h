#pragma once
// Field formatter of the SICOM files and the small text, number and date helpers the file routines use to
// prepare values.
//
// Every field of every record goes through formataCampo: the court's validator reads the files field by
// field, so each code below produces its characters exactly (a blank, a zero or a comma in the wrong place
// makes a remittance fail). Values reach it as text, with the program's fixed settings: numbers with a
// decimal comma and no grouping, dates "DD/MM/YYYY" (what Valor::texto gives is what is read back here).
// The separator is the constant Delimitador; there is no mutable number or date format anywhere.
//
// Rounding happens only here: a text with more than four decimals is read to four places (ties to even,
// as the suite's fixed-point fields), and written with the field's places rounded half away from zero.
//
// No field ever holds a line break: every code drops carriage returns and line feeds (alone or in pairs),
// tabs and every other control character of the value, so no stored text can split a record. An amount
// (VL, VZ) is never cut: one wider than its field is written whole, and acrescentaCampo says so, so that
// the record builder can put it in the validation log (a cut amount would be another amount, which the
// court would accept).

#include "data/dinheiro.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringView>
#include <concepts>
#include <cstdint>

// The field separator of every SICOM record, appended after every field (also after an empty one).
inline constexpr QChar Delimitador{u';'};

// The field-type codes of the SICOM layout.
enum class CodigoCampo : uint8_t {
    ST,    // text without trailing blanks, cut to the width; empty gives one blank
    SE,    // text cut and padded with blanks to exactly the width
    IN,    // whole number, zeros in front up to the width, never cut
    TF,    // as IN
    VL,    // decimal number with 2 places or the places of the code's digit ("VL4"), never cut
    VZ,    // decimal number with 2 places, zeros in front up to the width, never cut
    DB,    // date DD/MM/YYYY
    DTR,   // date YYYY-MM-DD
    DS,    // date DDMMYYYY
    SP,    // CNPJ/CPF: punctuation removed, zeros in front, never cut
    Outro, // any other code: the cleaned text unchanged
};

struct FormatoCampo {
    CodigoCampo codigo = CodigoCampo::Outro;
    int decimais = 2; // places of a VL code (the digit after "VL"; none, not a digit or 0 give 2)
};

// Reads a code as the formatter does: case-sensitive, "VL" by its first two characters, the others whole.
FormatoCampo analisaCodigo(QStringView codigo);

// The formatted field followed by the separator. A VL/VZ value that is not a number, or a date value
// that is neither blank nor a date, raises ErroConversao naming the value.
QString formataCampo(QStringView codigo, int largura, const QString &valor);
// The same, appended to `destino` (the record builder uses this; no temporary strings). False when an
// amount (VL, VZ) is wider than the field: it was written whole, and the court will refuse the record.
bool acrescentaCampo(QString &destino, FormatoCampo formato, int largura, QStringView valor);

// What writing a text changes in it, told to the clerk (the record builder puts each in the validation
// log): characters dropped because the field is full, and characters the files' code page (Windows-1252)
// cannot hold, which the file shows as "?". Only the characters that reach the file count: those that the
// field code keeps (not the control characters and ";" it drops) and, for a code that cuts, within the
// width. A "?" typed as such is a character like any other.
struct AlteracaoTexto {
    qsizetype tamanho = 0;   // characters the field code keeps, before any cut
    bool cortado = false;    // more than the width: cut (codes ST, SE and other codes that cut)
    int foraDoCodigo = 0;    // characters written as "?" (a pair of surrogates is one character)
    QString exemplos;        // the first few of them, as typed
    bool alterado() const { return cortado || foraDoCodigo > 0; }
};
AlteracaoTexto analisaTexto(FormatoCampo formato, int largura, QStringView valor);
// Characters of a whole line that a file writes "?": those Windows-1252 cannot hold, and NUL.
int contaForaDoWindows1252(QStringView linha);
// Whether Windows-1252 holds the character (U+0000 to U+007F, U+00A0 to U+00FF and the 27 printable
// characters of 0x80 to 0x9F such as "€", "“" and "—").
bool existeNoWindows1252(char32_t c);

// A date field ("DB", "DTR", "DS") of a typed date, as formataCampo writes the date's "DD/MM/YYYY" text; an
// invalid date is a blank date (empty field). The separator is appended.
void acrescentaCampoData(QString &destino, CodigoCampo codigo, const QDate &data);

// Numbers as text: fixed notation with exactly `decimais` places, decimal comma, "-" when negative, no
// grouping. Money is rounded half away from zero.
QString formataValor(int decimais, Dinheiro valor);
QString formataValor(int decimais, int64_t valor);
template <std::integral T> requires(!std::same_as<T, bool>)
QString formataValor(int decimais, T valor) { return formataValor(decimais, int64_t(valor)); }
// A binary value is first taken to the nearest 1/10000 (so 1.005 is written 1,01, as a person reads it).
QString formataValor(int decimais, double valor);

// Only the characters "0" to "9", in order.
QString somenteNumeros(QStringView texto);
// True when the text is empty or holds only blanks (the space character, nothing else).
bool estaVazio(QStringView texto);
// Without any carriage return or line feed (formataCampo drops them, with every other control
// character, from every field).
QString removeQuebras(QString texto);
// Without any blank.
QString removeEspacos(QString texto);
// Accented letters to their plain partners and the characters the court refuses to blanks (the table of
// the layout); other characters unchanged.
QString removeAcentos(QString texto);
// Every `de` replaced by `para`.
QString trocaCaractere(QString texto, QChar de, QChar para);
// `quantidade` copies of `c` (empty when 0 or less).
QString repeteCaractere(int quantidade, QChar c);
// The last `quantidade` characters, or the whole text when it is not longer.
QString direita(const QString &texto, int quantidade);
// The digits of the text with zeros in front up to `quantidade`, then cut to the last `quantidade`
// characters (a longer number loses its leading digits).
QString zerosEsquerda(QStringView texto, int quantidade);
// Days of the month of a date text "DD?MM?YYYY" / "DD?MM?YY" (any separator), or "MM?YYYY" / "MM?YY".
// The leap test reads the last two digits of the year (00-19: 2000-2019, 20-99: 1920-1999). February
// with a year that is not a number raises ErroConversao.
int ultimoDiaMes(QStringView data);
