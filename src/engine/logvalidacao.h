#pragma once
// LogValidacao: the validation log of a run. Every data problem a file routine finds becomes one entry
// (error or warning, file, field label, line, problem, hint, date and time); an entry never stops the file
// (the record is still written). The log counts the run's errors, keeps the files that have entries (in
// order of first entry, at most 500: the file filter of the log tab), is saved as "LOG_ERROS.XML" (an
// XML data packet) and filtered by the log tab. It knows nothing of screens or files being written: the
// generator tells it which file and line an entry belongs to.

#include "data/tabela.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <atomic>

// The file name of the saved log, in the year's data folder.
inline const QString ArquivoLogErros = QStringLiteral("LOG_ERROS.XML");

class LogValidacao {
public:
    LogValidacao();
    LogValidacao(const LogValidacao &outro);
    LogValidacao &operator=(const LogValidacao &outro);

    // STATUS, ARQUIVO, TIPOARQUIVO, REGISTRO, DESCRICAO, RESOLVER, DATA, HORA.
    static QList<DefinicaoCampo> campos();

    // A new run: no entry, no error, no file with entries, not stopped.
    void reinicia();
    // Appends one entry; false (and nothing kept) once the log is stopped. `quando` defaults to now.
    bool registra(const QString &arquivo, int linha, const QString &rotulo, const QString &problema, bool advertencia,
                  const QString &resolver, const QDateTime &quando = {});
    // An entry about the run itself (not stopped by `para`): counted as an error, file "GERACAO".
    void marcaGeracao(const QString &rotulo, const QString &problema, const QString &resolver);
    // A cancelled run: every further entry is ignored.
    void para() { parado_ = true; }
    bool parado() const { return parado_; }

    int erros() const { return erros_; }          // errors of the run (warnings not counted)
    int advertencias() const;                     // warnings of the run
    int quantidade() const;                       // every entry, whatever the filter
    // The files with entries, in order of first entry (at most 500).
    const QStringList &arquivosComEntradas() const { return arquivos_; }

    // Loads a saved log into `destino` (its filter and order kept). The file must be one this module wrote:
    // a well-formed data packet with exactly the eight fields and their types, every STATUS "ERRO" or
    // "ADVERTENCIA"; anything else raises ErroDocumento naming the file and the first offending place, and
    // `destino` stays as it was (a damaged log is refused, never printed with entries missing). A file
    // that cannot be read raises std::runtime_error.
    static void carrega(const QString &caminho, Tabela &destino);
    // The same on the packet's bytes; `nome` names it in the messages.
    static void carregaDados(const QByteArray &dados, const QString &nome, Tabela &destino);

    // Saves the log as an XML data packet to `caminho` (the previous file is replaced only by a whole
    // one). Raises ErroArquivo when it cannot be written.
    void salva(const QString &caminho);

    // The filter text of the log tab: kind 0 "Erros", 1 "Advertências", other: no condition; a file name
    // other than "TODOS" adds its condition (quotes doubled).
    static QString textoFiltro(int tipo, const QString &arquivo);
    // Applies that filter to the table (an empty text shows every row).
    void filtra(int tipo, const QString &arquivo);

    Tabela CdsLog;

private:
    int erros_ = 0;
    QStringList arquivos_;
    std::atomic<bool> parado_{false}; // set by a cancel, possibly from another thread than the run's
};
