#pragma once
// The SQL of a run, recorded and replayed: the database's share of a remittance measured apart from
// everything the program does with the rows.
//
// GravacaoSql records every statement executed on one connection (fb::ObservadorComandos) to a file, one JSON
// object per line: {"banco": path, "sql": text, "parametros": [values]}; each value keeps its exact type
// ({"t": "texto"|"inteiro"|"dinheiro"|"real"|"data"|"datahora"|"hora"|"logico"|"binario"} and "v"; a
// NULL has no "v").
//
// repeteSql executes the statements of such a file in order, on the same databases, in one transaction
// per database that is rolled back at the end (what the run changed is not changed twice): each
// statement is prepared, bound, executed and, when it returns rows, every row is fetched and nothing is
// done with it. A file that holds a statement which would end that transaction or work outside it
// (COMMIT, ROLLBACK, SET TRANSACTION, SAVEPOINT, RELEASE, an EXECUTE BLOCK with IN AUTONOMOUS
// TRANSACTION) is refused whole, before anything runs: the replay changes nothing, whatever the file holds.

#include "data/fb.h"

#include <QFile>
#include <QJsonObject>
#include <QString>
#include <QVector>
#include <functional>

class GravacaoSql : public fb::ObservadorComandos {
public:
    // Opens (truncates) `arquivo` and becomes the observer of `banco`. Raises std::runtime_error when the
    // file cannot be created.
    GravacaoSql(const QString &arquivo, fb::Banco &banco);
    // Stops observing and closes the file.
    ~GravacaoSql() override;
    GravacaoSql(const GravacaoSql &) = delete;
    GravacaoSql &operator=(const GravacaoSql &) = delete;

    void comando(const QString &banco, const QString &sql, const QVector<Valor> &parametros) override;
    int quantidade() const { return quantidade_; }

private:
    QFile arquivo_;
    fb::Banco &banco_;
    int quantidade_ = 0;
};

// The JSON form of a value and back (exact: money as its scaled integer, dates in ISO form).
QJsonObject valorParaJson(const Valor &v);
// Raises std::runtime_error for an object that is no recorded value.
Valor valorDeJson(const QJsonObject &json);

struct ResultadoRepeticao {
    int comandos = 0;     // statements executed
    int64_t linhas = 0;   // rows fetched
};

// Why a statement may not be replayed (it controls the transaction or works in an autonomous one), in
// Portuguese; empty when it may. Comments and string literals do not count.
QString comandoQueAlteraSemDesfazer(const QString &sql);

// Replays the statements recorded in `arquivo`, attaching to each database with `credenciais`. Raises
// std::runtime_error for a malformed file or a refused statement (naming its line), fb::ErroBanco for a
// failing statement. `aoExecutar`, when
// given, receives each statement with its time (milliseconds, preparation to last row) and rows fetched.
ResultadoRepeticao repeteSql(const QString &arquivo, const fb::Credenciais &credenciais,
                             const std::function<void(const QString &sql, double ms, int64_t linhas)> &aoExecutar = {});
