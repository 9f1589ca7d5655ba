#pragma once
// The XML data packet: the form in which an in-memory table (Tabela) is kept in a file such as
// "LOG_ERROS.XML" or as a document in the database (XMLFORFILES), the same form the suite's own
// programs write:
//
//   <?xml version="1.0" standalone="yes"?>
//   <DATAPACKET Version="2.0"><METADATA><FIELDS>
//     <FIELD attrname="STATUS" fieldtype="string" WIDTH="11"/> ...
//   </FIELDS><PARAMS/></METADATA><ROWDATA><ROW STATUS="ERRO" REGISTRO="4" .../> ...</ROWDATA></DATAPACKET>
//
// Writing: one FIELD per column (Texto "string" WIDTH, Memo "bin.hex" SUBTYPE="Text", Binario "bin.hex"
// SUBTYPE="Binary" in hexadecimal, Inteiro "i4" or "i8" when a value needs it, Decimal "fixed" WIDTH
// DECIMALS, Real "r8", Data "date", DataHora "dateTime", Hora "time", Logico "boolean"); one ROW per row
// in storage order with one attribute per non-null value. Values: dates YYYYMMDD, date-times
// YYYYMMDDTHH:MM:SSmmm, times HH:MM:SSmmm, numbers with "." and no grouping, money with every one of
// its four places that is not a trailing zero (so it reads back exactly), booleans TRUE/FALSE; the text
// is UTF-8 with < > & ' " and CR, LF, TAB written as entities, so that line breaks inside a value
// survive the reader's normalisation of attribute values. Characters XML cannot carry at all (other
// control characters) are written as blanks. Filter and order of the table do not matter: every row
// is written.
//
// Change log: merged (the default) writes the current rows only. Unmerged writes the log with
// "RowState" bits as the suite's in-memory tables do: 4 inserted row, 2 deleted row (its values before
// the deletion), 1 original of a changed row immediately followed by 8, the changed values (only the
// fields that changed; a field changed to NULL as an empty attribute). Reading understands the same and
// also the suite's "CHANGE_LOG" list in PARAMS (triplets row, original row, state; 1-based), which
// links a changed row to its original wherever it stands; without that list an 8 row belongs to the
// 1 row just before it, else to the oldest 1 row still unpaired. Loaded rows keep their change-log
// state, so a packet read and written again unmerged says the same.
//
// Reading accepts what the suite writes: attributes in any order, FIELD attributes that do not matter
// here (required, readonly, fieldname for a column whose name is not an XML name...), absent WIDTH,
// DECIMALS and SUBTYPE, the types "string", "string.uni", "i1", "i2", "i4", "i8", "ui1", "ui2", "ui4",
// "r8" ("Money" subtype read as exact money), "fixed", "fixedFMT", "date", "dateTime", "SQLdateTime",
// "time", "boolean", "bin.hex"; a UTF-8, standalone or other declared encoding, and a packet without
// an encoding whose bytes are not UTF-8 (older files in the Windows code page). A "string.uni" WIDTH is
// taken as characters (a width counted in bytes only loosens the limit). A column of type "nested" is
// refused.
//
// Reading is strict about the packet's shape, so that a damaged document is never read with values
// silently missing: DATAPACKET (Version "2.0") holds METADATA then ROWDATA; METADATA holds FIELDS then
// an optional PARAMS; FIELDS holds FIELD elements (their PARAM children allowed); ROWDATA holds ROW
// elements; between them only blanks and comments. An element, text or attribute that does not belong
// there (a ROW attribute that names no field, a FIELD attribute the suite does not write, a name with
// control characters) is refused with its name and place.
//
// A document that is not well-formed, truncated, not a data packet, or holds a value its column cannot
// take raises ErroDocumento and leaves the target table exactly as it was.

#include "data/tabela.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>

class ErroDocumento : public std::runtime_error {
public:
    // `detalhe` says what is wrong; `linha`/`coluna` where (0 when unknown). The message is
    // "Documento XML inválido: <detalhe> (linha N, coluna M)".
    ErroDocumento(const QString &detalhe, qint64 linha = 0, qint64 coluna = 0);
    const QString &mensagem() const { return mensagem_; }
    const QString &detalhe() const { return detalhe_; }
    qint64 linha() const { return linha_; }
    qint64 coluna() const { return coluna_; }

private:
    QString mensagem_;
    QString detalhe_;
    qint64 linha_;
    qint64 coluna_;
};

// The table as an XML data packet (see above). A field name that XML cannot carry as an attribute
// name raises std::invalid_argument (no column of ours has one); a cell its column cannot hold (a text
// that is no date in a date column) raises ErroConversao, rather than a packet that cannot be read back.
QByteArray salvaDataPacket(const Tabela &tabela, bool mesclarAlteracoes = true);
// Replaces definition and rows of `tabela` by those of the packet; its filter and order stay where
// their fields exist. Raises ErroDocumento (the table is then untouched).
void carregaDataPacket(const QByteArray &documento, Tabela &tabela);

// File variants. Saving replaces the file only once the whole packet is written (a failure leaves the
// previous file); failures to open, write or read raise std::runtime_error with a Portuguese message
// naming the file.
void salvaDataPacketArquivo(const Tabela &tabela, const QString &caminho, bool mesclarAlteracoes = true);
void carregaDataPacketArquivo(const QString &caminho, Tabela &tabela);
