#pragma once
// Check digits of the Brazilian taxpayer documents: CPF (persons, 11 digits) and CNPJ (companies, 14
// digits), by the Receita Federal's published modulo-11 rules. Only the digits of the text count, so a
// document is valid typed with or without its punctuation ("123.456.789-09" and "12345678909").
//
// A number made of one digit repeated ("111.111.111-11", "00.000.000/0000-00") satisfies the
// arithmetic but is no document the Receita issues: it is refused, as the Receita's own checks do.

#include <QString>
#include <QStringView>

// True when the digits of `texto` are 11 and their two check digits are right.
bool validaCPF(QStringView texto);
// True when the digits of `texto` are 14 and their two check digits are right.
bool validaCNPJ(QStringView texto);
// True when nothing was typed: no digit and nothing but blanks and the punctuation of a document
// (". - /"), as a field with the document's mask shows itself empty.
bool documentoEmBranco(QStringView texto);

// The document completed with its two check digits: `base` holds the first 9 digits of a CPF or the first
// 12 of a CNPJ (other characters ignored); the result is the 11 or 14 digits, unpunctuated. Any other
// count of digits gives an empty text.
QString completaCPF(QStringView base);
QString completaCNPJ(QStringView base);

// The kind of a document field of a registry screen.
enum class TipoDocumento { CPF, CNPJ };

// The rule every CPF and CNPJ field is held to before a save: nothing typed (see documentoEmBranco), or
// a document of that kind whose check digits are right.
bool documentoAceito(TipoDocumento tipo, QStringView texto);
// The text as people read the document when its digits are exactly the document's (CPF 11 digits
// "000.000.000-00", CNPJ 14 digits "00.000.000/0000-00"); any other text is returned as it is, so that
// what the operator typed stays in sight beside the message that refuses it.
QString pontuaDocumento(TipoDocumento tipo, const QString &texto);
// The longest text a field of that kind needs: the punctuated document (14 for a CPF, 18 for a CNPJ).
int tamanhoDocumento(TipoDocumento tipo);
