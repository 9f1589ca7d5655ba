#pragma once
// The catalogue of the remittance files: one table per generation kind, one row per file. It is the only
// place a file is declared. The check-list of the screen (titles, groups), the run (which routine, in
// which order), the opening of a file (its name and title) and the end of a file (what an empty file
// gets) all read the row; a file routine names nothing of its file.
//
// Adding a file: its routine (one source file under src/files/) and its row here.
//
// A row without a routine is a file not built yet: the run of its kind can still write the other files
// for the clerk to look at, but it never packs them as a remittance nor reports success (a remittance
// the court would reject for a missing file must not look whole). SUPDEF of the monthly list is the one
// item with no file at all: checking it only counts on the files bar.

#include "engine/listas.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TdmGera2017;

namespace catalogo {

// What a file gets when its routine wrote no record.
enum class Vazio {
    Registro99,        // the single line "99;", written by the frame when the routine wrote no record
    Registro99DaRotina, // the single line "99;" too, but written by the routine itself (the frame adds nothing)
    Nada,              // an empty file (identification, laws, statements...)
};

// The part of the run a file has.
enum class Papel {
    Arquivo,     // a file the remittance carries
    SoContagem,  // no file: the item only counts on the files bar (SUPDEF)
};

using Rotina = void (TdmGera2017::*)();

struct Arquivo {
    const char *numero;               // "4.24": the number of the item in the check-list
    const char *nome;                 // "EMP": the SICOM name, the file is nome + ".CSV"
    const char16_t *titulo;           // "4.24 EMP - Detalhamento dos Empenhos do Mês" (the screen and the log)
    Rotina rotina;                    // nullptr: not built yet
    std::optional<listas::Grupo> grupo; // the check-list group of the monthly list
    Vazio vazio;
    int ordem;                        // place in the run (ITEM last; SUPDEF's count before CRONEM)
    Rotina preparo = nullptr;         // the file's writes to the database, done before any file is read
    Papel papel = Papel::Arquivo;

    QString nomeArquivo() const { return QString::fromLatin1(nome); }
    QString textoTitulo() const { return QString::fromUtf16(titulo); }
    bool construido() const { return papel == Papel::SoContagem || rotina != nullptr; }
};

// The files of a kind, in the order of its check-list.
const std::vector<Arquivo> &arquivosDoTipo(listas::TipoGeracao tipo);
// The same rows in the order the run calls them.
std::vector<const Arquivo *> ordemDeExecucao(listas::TipoGeracao tipo);
std::vector<const Arquivo *> ordemDeExecucao(const std::vector<Arquivo> &arquivos);
// The row of the file `nome` in the kind; nullptr when the kind has no such file.
const Arquivo *procura(listas::TipoGeracao tipo, QStringView nome);
// SICOM names of the files of the kind, in check-list order.
QStringList nomesDoTipo(listas::TipoGeracao tipo);
// The files of the kind that are declared but not built yet, in check-list order.
QStringList naoConstruidos(listas::TipoGeracao tipo);

} // namespace catalogo
