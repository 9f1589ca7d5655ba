#pragma once
// fb: a thin RAII layer over Firebird's OO API (firebird/Interface.h) with dynamic metadata.
//
// - Banco: one attachment. A plain path opens the embedded engine; "host:path" or "host/port:path" goes
//   through a server. The account (user, password, role) is given by the caller, never a constant here.
// - Transacao: read-committed (record versions, wait) like the suite's connections; commit/rollback;
//   rolled back on destruction when still active.
// - Comando: one prepared statement, executed many times with bound parameters (text, integers,
//   Dinheiro, double, dates, timestamps, blobs). `abre` executes a SELECT (or a selectable procedure)
//   and walks its rows forward; `executa` runs anything else.
// - ErroBanco: the whole status vector (GDS codes such as 335544665) and the engine's message text.
//
// Money never passes through a double: NUMERIC/DECIMAL columns come back as Dinheiro, rescaled exactly
// to four places (a column with more places is rounded half away from zero).

#include "data/tabela.h"
#include "data/valor.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
class IStatement;
class IResultSet;
class IMessageMetadata;
class IStatus;
} // namespace Firebird

namespace fb {

class ErroBanco : public std::runtime_error {
public:
    ErroBanco(std::vector<intptr_t> codigos, QString mensagem, QString sql = {});
    // The GDS codes of the status vector (isc_arg_gds entries), outermost first.
    const std::vector<intptr_t> &codigos() const { return codigos_; }
    bool tem(intptr_t codigo) const;
    // The engine's message lines joined by "\n".
    const QString &mensagem() const { return mensagem_; }
    const QString &sql() const { return sql_; }
    // The SQLCODE-like first code (0 when none).
    intptr_t codigo() const { return codigos_.empty() ? 0 : codigos_.front(); }

private:
    std::vector<intptr_t> codigos_;
    QString mensagem_;
    QString sql_;
};

// GDS codes the program reacts to.
namespace gds {
constexpr intptr_t io_error = 335544344;            // I/O error during "open" (file missing ...)
constexpr intptr_t unavailable = 335544375;         // unavailable database
constexpr intptr_t network_error = 335544721;       // Unable to complete network request to host
constexpr intptr_t login = 335544472;               // Your user name and password are not defined
constexpr intptr_t unique_key_violation = 335544665;
constexpr intptr_t foreign_key = 335544466;
constexpr intptr_t not_null = 335544347;            // validation error for column
constexpr intptr_t lock_conflict = 335544345;
constexpr intptr_t deadlock = 335544336;
constexpr intptr_t dsql_error = 335544569;
constexpr intptr_t conversion_error = 335544334;
} // namespace gds

struct Credenciais {
    QString usuario = QStringLiteral("SYSDBA");
    QString senha;
    QString papel;            // SQL role ("RoleName" in the suite's connections)
    QString charset = QStringLiteral("UTF8");
};

class Transacao;

// Watches the statements executed on one connection: when an observer is set, every Comando::abre and
// Comando::executa reports its database, text and bound values before it runs. Used to record a run's
// SQL (the benchmark replays it to measure the database's share).
class ObservadorComandos {
public:
    virtual ~ObservadorComandos() = default;
    virtual void comando(const QString &banco, const QString &sql, const QVector<Valor> &parametros) = 0;
};

class Banco {
public:
    Banco() = default;
    ~Banco();
    Banco(const Banco &) = delete;
    Banco &operator=(const Banco &) = delete;
    Banco(Banco &&o) noexcept;
    Banco &operator=(Banco &&o) noexcept;

    // Attaches to `caminho` (plain path: embedded engine; "host:path": server). Raises ErroBanco.
    static Banco conecta(const QString &caminho, const Credenciais &cred);
    // Creates a database (dialect 3, page size 8192, default charset `charsetPadrao`) and attaches.
    static Banco cria(const QString &caminho, const Credenciais &cred, const QString &charsetPadrao = QStringLiteral("WIN1252"));

    bool conectado() const { return att_ != nullptr; }
    const QString &caminho() const { return caminho_; }
    void desconecta();
    // Removes the database file (the attachment is closed by it).
    void apaga();

    // The default transaction of the connection, started on demand (read committed, wait).
    Transacao &transacaoPadrao();
    // Commits the default transaction when active (one-off statements outside an explicit transaction).
    void confirmaPadrao();
    // From now on the default transaction is a read-only snapshot (`instantaneo`) or the usual read
    // committed one; the current default transaction is committed first.
    void defineLeituraInstantanea(bool instantaneo);
    bool leituraInstantanea() const { return instantaneo_; }
    // From another thread: the statement this connection is running stops now with an error (isc_cancelled);
    // nothing happens when it runs none. Failures are ignored.
    void cancelaOperacao() noexcept;
    // The observer of this connection's statements (nullptr: none). The caller keeps it alive while set.
    void defineObservador(ObservadorComandos *observador) { observador_ = observador; }
    ObservadorComandos *observador() const { return observador_; }

    // Runs a script of statements separated by ";" lines or "SET TERM" blocks (DDL and DML) in its own
    // transactions: each DDL statement committed at once. Raises on the first failing statement.
    void executaScript(const QString &script);

    Firebird::IAttachment *att() const { return att_; }

private:
    Firebird::IAttachment *att_ = nullptr;
    QString caminho_;
    std::unique_ptr<Transacao> padrao_;
    bool instantaneo_ = false;
    ObservadorComandos *observador_ = nullptr;
};

class Transacao {
public:
    explicit Transacao(Banco &banco, bool somenteLeitura = false);
    // `instantaneo`: a read-only snapshot (concurrency): every statement sees the database as it was
    // when the transaction started, whatever other connections commit meanwhile.
    Transacao(Banco &banco, bool somenteLeitura, bool instantaneo);
    ~Transacao();
    Transacao(const Transacao &) = delete;
    Transacao &operator=(const Transacao &) = delete;

    bool ativa() const { return tra_ != nullptr; }
    void inicia();
    void confirma();  // commit
    void desfaz();    // rollback
    Banco &banco() const { return *banco_; }
    Firebird::ITransaction *tra();

private:
    Banco *banco_;
    bool somenteLeitura_;
    bool instantaneo_ = false;
    Firebird::ITransaction *tra_ = nullptr;
};

class Comando {
public:
    // Prepares `sql` (parameters "?" in order) in the transaction. Raises ErroBanco.
    Comando(Transacao &tr, const QString &sql);
    ~Comando();
    Comando(const Comando &) = delete;
    Comando &operator=(const Comando &) = delete;

    int quantidadeParametros() const;
    // Binds parameter `i` (0-based). A null Valor binds NULL.
    Comando &liga(int i, const Valor &v);
    // Binds all parameters in order.
    Comando &ligaTodos(const QVector<Valor> &valores);

    // Executes a statement that returns no result set; returns the rows affected when known (-1 otherwise).
    int64_t executa();
    // Executes a SELECT (or EXECUTE PROCEDURE with outputs) and opens its cursor.
    void abre();
    // Moves to the next row; false past the last. Closes the cursor at the end.
    bool proximo();
    void fechaCursor();

    int quantidadeColunas() const;
    QString nomeColuna(int i) const;  // alias when given, else the field name
    DefinicaoCampo definicaoColuna(int i) const;
    Valor coluna(int i) const;
    Valor coluna(const QString &nome) const;
    const QString &sql() const { return sql_; }
    // The statement ends, starts or marks a transaction by itself (COMMIT, ROLLBACK, SET TRANSACTION,
    // SAVEPOINT, RELEASE SAVEPOINT), as the engine classified it when preparing.
    bool controlaTransacao() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
    QString sql_;
    bool proc_linhaPendente_ = false; // EXECUTE PROCEDURE: its single output row not yet read
};

// Runs `sql` with `parametros` and loads every row into `tabela` (definition taken from the columns).
void carregaTabela(Transacao &tr, const QString &sql, const QVector<Valor> &parametros, Tabela &tabela);
// One statement, bound values, default transaction committed afterwards. Returns rows affected.
int64_t executa(Banco &banco, const QString &sql, const QVector<Valor> &parametros = {});
// The first column of the first row (null Valor when no row).
Valor escalar(Transacao &tr, const QString &sql, const QVector<Valor> &parametros = {});


// Shuts the embedded engine down (end of program or tests).
void encerraMotor();

} // namespace fb
