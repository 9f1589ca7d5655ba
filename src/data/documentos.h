#pragma once
// Documents kept in the database: registries that are not tables of the suite (considerations,
// prior-year payables, LRF data, the statement figures...) live as whole in-memory tables in their XML
// data-packet form (datapacket.h), one row of XMLFORFILES per document:
//   NOMEARQUIVO  the document name: the file name of the path a caller gives, in capitals, without any
//                folder ("C:\TARV_8\ARQ2017\tcemg_consid.xml", "/dados/ARQ2017/TCEMG_CONSID.XML" and
//                "TCEMG_CONSID.XML" all name "TCEMG_CONSID.XML");
//   ARQUIVO      the packet, change log merged.
//
// Older installations kept these documents as files in the year's data folder. Before a document is
// looked up, a file left at the given path (its name matched ignoring case, as Windows finds it) is
// moved into the year's database and renamed in its folder to "_IMPORTADO_" + its name, so that it is
// not imported again; a rename that cannot be done undoes the import (otherwise the stale file would
// overwrite newer saves on every later look-up) and raises.
//
// Invariants:
// - Names are bound as parameters, never pasted into SQL.
// - A save is one statement in one transaction: the document is replaced whole or not at all. A failed
//   save rolls back, keeps the previous version and raises (the registry must not report success).
// - An empty table is never stored: saving an emptied registry keeps its previous document.
// - A stored document that cannot be read raises ErroDocumento naming the document, and the target
//   table is left exactly as it was.
//
// The operations of the database module (TDM::XML_DB_EXISTE, LOAD_XML_DB, SAVE_XML_DB, XML_DB_DELETE,
// declared in tdm.h) are these functions on its connections; "baseAnterior" reads the previous year's
// database, while a leftover file is always imported into the year's.

#include "data/fb.h"
#include "data/tabela.h"

#include <QString>

namespace documentos {

// The considerations of the remittances (the registry writes it, every CONSID file reads it).
inline const QString Consideracoes = QStringLiteral("TCEMG_CONSID.XML");


// The document name of a Windows or Linux path: the part after the last "\" or "/", in capitals.
QString nomeDocumento(const QString &caminho);

// Imports a file left at `caminho` into `ano` (see above). Returns whether a file was imported. A file
// that cannot be read or renamed raises std::runtime_error with a Portuguese message; database errors
// raise fb::ErroBanco; in both cases the database keeps what it had.
bool importaArquivo(fb::Banco &ano, const QString &caminho);

// Whether the document `nome` is stored in `banco`.
bool existe(fb::Banco &banco, const QString &nome);
// Loads the document into `tabela` (definition and rows replaced). Returns false, with the table
// untouched, when there is no such document; raises ErroDocumento when it cannot be read.
bool carrega(fb::Banco &banco, const QString &nome, Tabela &tabela);
// Stores `tabela` (change log merged; the caller's table is not changed) as the document, inserting or
// replacing it. Returns false, storing nothing, when the table has no rows (deleted rows and the filter
// do not count). Raises fb::ErroBanco after rolling back when the database refuses it, and
// std::invalid_argument for an empty name.
bool salva(fb::Banco &banco, const Tabela &tabela, const QString &nome);
// Deletes the document; false when the statement fails (true also when there was none).
bool apaga(fb::Banco &banco, const QString &nome);

} // namespace documentos
