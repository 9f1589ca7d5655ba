#pragma once
// Packing of a remittance: the files of that remittance (the run decides which: those it wrote, and those an
// earlier run of the same remittance provably left), and nothing else of the folder, into the one ZIP
// archive the audit court receives, with deflate compression.
//
// Invariants:
// - The archive of an earlier run stays until the new one is whole: libzip writes into a temporary file
//   beside it and renames it over the old one only when every entry was written. A failure (a full disk)
//   leaves the earlier archive as it was; a temporary file a killed run left behind is removed by the next.
// - The process's current folder is never changed (the run may be one of several in a program, and other
//   code resolves relative paths against it); entries are named relative to PathCSV instead.
// - The written .CSV files are deleted only when they are inside an archive this packing made.
//
// The file is called compacta.h so that it never stands in for libzip's own <zip.h>.

#include <QString>
#include <QStringList>
#include <functional>

class Mensageiro;

// Asked with the full path of an archive that is in the way; true replaces it.
using PerguntaSubstituir = std::function<bool(const QString &caminho)>;

// The question "Substituir Arquivo Existente: " + path + "?" with the buttons Sim/Não of a Mensageiro
// (the screen's box, the command line's answer).
PerguntaSubstituir perguntaSubstituirPorMensageiro(Mensageiro &mensageiro);

enum class SituacaoCompactacao {
    Compactado, // the archive holds the files given
    Recusado,   // the operator refused to replace an archive in the way; nothing was written
    Falhou,     // no archive; `erro` says why
};

struct ResultadoCompactacao {
    SituacaoCompactacao situacao = SituacaoCompactacao::Falhou;
    QString arquivo;        // full path of the archive (with the extension rule applied)
    QString pasta;          // the archive's folder; the generation screen shows it as its title
    QStringList incluidos;  // absolute paths of the packed files, in entry order
    QStringList entradas;   // entry names, relative to PathCSV with "/" ("IDE.CSV", "SUB/X.CSV")
    QString erro;           // for the operator (Portuguese), when Falhou

    bool ok() const { return situacao == SituacaoCompactacao::Compactado; }
};

// Packs the remittance (called with ArqZIP + ".ZIP"):
// 1. an archive of that name already in `pathCSV` is replaced, but only once the new one is whole;
// 2. a name whose extension (from its last ".") is not "zip" in any letter case gets ".zip" appended; when
//    a file of the final name is still there, `pergunta` decides: false (or no callback) gives Recusado,
//    true deletes it;
// 3. each of `arquivos` (inside `pathCSV`) becomes one deflated entry named relative to `pathCSV`, in the
//    order of those names.
// A folder that does not exist, a name that is not a plain file name (with "/" or ".."), no file to pack,
// a file outside the folder or that cannot be read and a write failure give Falhou, the earlier archive
// untouched.
ResultadoCompactacao compactaRemessa(const QString &pathCSV, const QString &nomeArquivo, const QStringList &arquivos,
                                     const PerguntaSubstituir &pergunta);

// "Zipar Arquivos Gerados?": after a successful packing, deletes the files the run wrote
// that are inside the archive; a file that is not in it is kept. Returns false, deleting nothing, when the
// packing did not succeed or its archive is gone: the screen then says "Não foi possível zipar os
// arquivos!!" / "Os mesmos deverão ser zipados manualmente".
bool apagaArquivosCompactados(const ResultadoCompactacao &resultado, const QStringList &arquivos);
