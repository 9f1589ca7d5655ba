#pragma once
// Where a run's time goes, by cause: the benchmark sets it beside the SQL floor (the same statements with
// every row fetched and dropped) to tell what the program adds to the database's own work. Measured on
// every run: two clock reads per query, per record written and per log entry, which cost nothing next to
// the work they time.

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

struct TemposGeracao {
    int64_t preparo = 0;     // the write phase (the files' preparations and the repairs), committed
    int64_t rotinas = 0;     // the file routines, whole: the queries, records and log entries in them included
    int64_t consultas = 0;   // queries executed and their rows fetched, into tables or streamed
    int64_t gravacao = 0;    // records written (separators, line ends, encoding, bytes to the file), with the layout check
    int64_t leiaute = 0;     // the check of the bytes written against the court's layout
    int64_t log = 0;         // validation log entries
    int64_t final = 0;       // the end of the run: archive, summary, log saved
    int64_t compactacao = 0; // the remittance's archive (part of the end)

    // Each file's routine: whole, and its queries, records and log entries.
    struct Arquivo {
        QString nome;
        int64_t rotina = 0, consultas = 0, gravacao = 0, log = 0;
    };
    QList<Arquivo> porArquivo;

    // One line in Portuguese, seconds with two places: "preparo 0,01 s; consultas 5,10 s; ...". The
    // routines' own work (fields formatted, rows matched in memory) is what remains of the routines after
    // their queries, records and log entries.
    QString resumo() const;
    // The `quantos` files whose routines took longest, one line each: "OPS 1,45 s (consultas 1,16 s; ...)".
    QStringList arquivosMaisDemorados(int quantos) const;
};

// Adds the time from its construction to its end to one cause.
class Cronometro {
public:
    explicit Cronometro(int64_t &soma) : soma_(soma) { relogio_.start(); }
    ~Cronometro() { soma_ += relogio_.nsecsElapsed(); }
    Cronometro(const Cronometro &) = delete;
    Cronometro &operator=(const Cronometro &) = delete;

private:
    int64_t &soma_;
    QElapsedTimer relogio_;
};
