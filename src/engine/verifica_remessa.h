#pragma once
// The check of a whole remittance against the court's layout: a folder of .CSV files, a ZIP archive (by
// this program or any other) or one .CSV file. Per file the checks of engine/leiaute.h; for the remittance
// the set of files of its kind (missing, unexpected, repeated) and, for an archive, its name's pattern
// ("AM_01338_02_05_2017.ZIP"). The files are streamed (from disk or from inside the archive), never read
// whole. An archive that libzip cannot open or read (damaged, not a ZIP) makes the remittance unreadable,
// with a Portuguese message, as does a file that is not in Windows-1252.

#include "engine/leiaute.h"

#include <optional>

namespace leiaute {

struct ResultadoRemessa {
    QString caminho;
    std::optional<listas::TipoGeracao> tipo; // the kind checked (given, or found from the names)
    std::vector<ResultadoArquivo> arquivos;  // one per file found, in name order
    std::vector<Problema> problemas;         // of the remittance: files missing or unexpected, archive name
    bool ilegivel = false;                   // the archive or folder could not be read at all
    QString motivo;

    qint64 totalProblemas() const;
    bool algumIlegivel() const;
    // 0 clean, 1 with problems, 2 unreadable (the exit code of `sicom verifica`)
    int codigoSaida() const;
};

// `caminho`: a folder, a ".ZIP" archive or a ".CSV" file. Without `tipo` the kind comes from the archive's
// name, the folder's name (the run's subfolders: "ACOMP_MENS"...) or the names of the files found.
ResultadoRemessa verificaRemessa(const QString &caminho, std::optional<listas::TipoGeracao> tipo = std::nullopt);

// The kind whose archive name `nome` ("AM_01338_02_05_2017.ZIP") has; nullopt when none.
std::optional<listas::TipoGeracao> tipoPeloNomeDoArquivoZip(const QString &nome);
// Whether `nome` is an archive name of the kind: "IP_01338_2017.ZIP", "AIP_...", "AM_01338_02_05_2017.ZIP",
// "BALANCETE_01338_02_05_2017.ZIP", "DCASP_ISOLADO_01338_02_2017.ZIP" (test environment: "F0043").
bool nomeDoArquivoZipValido(listas::TipoGeracao tipo, const QString &nome);

} // namespace leiaute
