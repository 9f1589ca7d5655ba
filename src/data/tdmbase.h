#pragma once
// TdmBase: the base of every service module that reads or writes the database (the registries, the
// generator, the log report). It gives them the year's connection of TDM, four helper queries, the
// activity log, the message and focus protocol with their screens, and the generic save of in-memory
// tables.
//
// The protocol: a module never shows a dialog. An operation that fails starts with `LimparMsgs`, leaves
// the Portuguese text in `MsgErro` (or `MsgSucesso`, `MsgPergunta`) and the name of the control to fix
// in `ComponenteFocus`, and returns false; the screen shows the text in a box titled "Atenção".
//
// Saving (`Salvar`, `aplicaAlteracoes`): the changes a screen made to an in-memory table (its change
// log: inserted, changed and deleted rows, with the values each row had before) become INSERT, UPDATE
// and DELETE statements on the database table, all values bound as parameters, one statement prepared
// per shape (kind of change and set of columns) and executed for every row of that shape, inside one
// transaction that is committed only when every row went through and rolled back otherwise. The
// database is never left with half a save.
//
// Rules of the statements:
// - Only the fields of the table that are columns of the database table are written: a registry's
//   display or lookup fields are left out (a table loaded from "select * from X" has exactly X's
//   columns); computed columns are never written.
// - INSERT names the columns that have a value, so that the column defaults and the triggers of the
//   suite (numbers given by the database, dates of inclusion) apply to the others.
// - UPDATE sets only the columns the row changed (so a concurrent change of another column by another
//   clerk survives) and finds the row by the original values of the key; DELETE likewise. An UPDATE or
//   DELETE that finds no row counts as an error ("changed by another user").
// - The key: the columns the module names, else the table's primary key from the system tables, else
//   (a table without a key) the original values of every column that can be compared, touching at most
//   one of identical rows.
// - Deletions run first, then changes and insertions in the table's order, so that a key freed by a
//   deletion can be taken by a new row of the same save.

#include "data/fb.h"
#include "data/newlog.h"
#include "data/tabela.h"
#include "data/valor.h"
#include "engine/documento.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <utility>

class TDM;

// Where the changes of an in-memory table go.
struct DestinoAlteracoes {
    QString tabela;      // the database table
    QStringList chaves;  // key columns; empty: the primary key of the table
};

// A row that could not be applied.
struct ErroAplicacao {
    TipoAlteracao tipo = TipoAlteracao::Alteracao;
    int linha = -1;                // index in Tabela::linhas()
    QString mensagem;              // the engine's text (or the program's, for a row not found)
    std::vector<intptr_t> codigos; // GDS codes when the engine refused it
};

struct ResultadoAplicacao {
    int aplicados = 0;           // rows applied (changes that changed nothing are not counted)
    QVector<ErroAplicacao> falhas;
    int comandosPreparados = 0;  // one per shape of statement
    int erros() const { return int(falhas.size()); }
};

// Called after each row has been applied, inside the save's transaction (the activity log hooks here).
// An exception thrown by it makes that row count as an error.
using AposAplicarRegistro = std::function<void(const RegistroAplicado &, fb::Transacao &)>;

// Applies the change log of `tabela` to `destino` in `tr` (which the caller commits or rolls back; the
// table's change log is not merged here). Every row is tried; the failures are returned, not raised.
// Raises when the database table does not exist or a named key column is not a column of both.
ResultadoAplicacao aplicaAlteracoes(fb::Transacao &tr, const Tabela &tabela, const DestinoAlteracoes &destino,
                                    const AposAplicarRegistro &aposAplicar = {});

// The editing state of a registry screen.
enum class tCondicao { tIndefinida, tConsultando, tIncluindo, tAlterando, tExcluindo };

class TdmBase {
public:
    // Bound to the year's connection of `tdm`.
    explicit TdmBase(TDM &tdm);
    // Bound to a connection without a database module (tests, tools); the session values come from the
    // environment (TARV_EMPRESA, TARV_USUARIO, TARV_CODIGO); such a module has no path lookup.
    explicit TdmBase(fb::Banco &conexao);
    virtual ~TdmBase();
    TdmBase(const TdmBase &) = delete;
    TdmBase &operator=(const TdmBase &) = delete;

    fb::Banco &Conexao() const { return *conexao_; }
    // Rebinds the module (and its activity log) to another connection; a transaction of the previous one
    // that is still open is rolled back.
    void defineConexao(fb::Banco &conexao);

    // ---- helper queries -------------------------------------------------------------------------------
    Tabela sqlAux, sqlValida, sqlBusca, sqlAtualiza;
    // Runs a SELECT with bound parameters into `consulta` (replacing its rows and definition): inside
    // `TD` while a save is in progress (so it sees the save's own changes), else in a read-only
    // transaction of its own.
    void abreConsulta(Tabela &consulta, const QString &sql, const QVector<Valor> &parametros = {});
    // Runs a statement with bound parameters: inside `TD` when active (committed with the save), else in a
    // transaction of its own, committed at once. Returns the rows affected.
    int64_t executaComando(const QString &sql, const QVector<Valor> &parametros = {});

    // ---- messages and focus ---------------------------------------------------------------------------
    QString MsgErro, MsgSucesso, MsgPergunta;
    QString ComponenteFocus, ComponenteClick, TabFocus, TabFocus2;
    void LimparMsgs();
    // The check of a CPF or CNPJ field before a save, the same for every registry (documentoAceito):
    // true, or MsgErro := mensagem, ComponenteFocus := controle and false. The other messages are left
    // as they are, so that a module can run it among its other checks.
    bool documentoValido(TipoDocumento tipo, const QString &valor, const QString &mensagem, const QString &controle);

    tCondicao Condicao = tCondicao::tIndefinida;
    bool Incluindo() const { return Condicao == tCondicao::tIncluindo; }
    bool Alterando() const { return Condicao == tCondicao::tAlterando; }

    // The transaction of the current save, on `Conexao`, started on first use.
    fb::Transacao &TD();
    // Errors of the current save.
    int Erros = 0;
    // The module's activity log, on the same connection.
    TdmNewLog Log;

    // The suite session (company, user, code), read when the module is created.
    QString Tarv_Empresa, Tarv_Usuario, Tarv_Codigo;

    // ---- utilities ------------------------------------------------------------------------------------
    // `vValor` in the pattern "#," + vMascara + ";-#," + vMascara with the program's Portuguese
    // separators: thousands grouped by ".", decimals after ",", the mask's places ("0" required, "#"
    // optional), half away from zero, "-" for a negative value that does not round to zero. An empty
    // or non-numeric value counts as 0: ("0.00", 1234.5) gives "1.234,50", ("0.00", "") "0,00".
    static QString FormataComMascara(const QString &vMascara, const Valor &vValor);

    // The suite's folder of a path code ("B", "D", "BA"n, "TB"), as TDM::caminhoSuite.
    QString getCaminhoDB(const QString &codigo) const;

    // ---- named tables and the generic save ------------------------------------------------------------
    // A module registers each in-memory table it saves under a name, with its database table and key,
    // and optionally a hook called after each applied row (see `logaRegistros`).
    void registraTabela(const QString &nome, Tabela &tabela, const DestinoAlteracoes &destino,
                        AposAplicarRegistro aposAplicar = {});
    // The registered table of that name (case-insensitive); nullptr when none.
    Tabela *tabelaRegistrada(const QString &nome) const;
    // A hook that writes the record-change entry of each applied row of `tabelaBanco` to the activity log,
    // with the session's user, inside the save.
    AposAplicarRegistro logaRegistros(const QString &tabelaBanco);

    struct ResultadoSalvar {
        bool ok = false;
        QByteArray dados;  // on success: the first table's data packet, change log merged
        QString erro;      // on failure: what went wrong (also left in MsgErro)
        int erros = 0;     // rows that could not be applied
    };
    // The generic save: `dados[i]` (a data packet with its change log, see datapacket.h) is loaded into
    // the table registered as `nomes[i]`; in one transaction (`TD`, started unless the module already
    // started it) the changes of every table are applied; when all went through the transaction is
    // committed, the tables' change logs merged and the first table's data returned; otherwise
    // everything is rolled back and the tables are closed. Never raises: a failure is the result (ok
    // false) and `MsgErro`.
    ResultadoSalvar Salvar(const QStringList &nomes, const QList<QByteArray> &dados);
    ResultadoSalvar Salvar(const QString &nome, const QByteArray &dados);

    // The save of a registry screen: `antes` (when given) and then the change log of each table, in
    // order, applied in the transaction `TD`; committed when every row went through, rolled back
    // otherwise (the tables after the first one with a refused row are not tried). Never raises: returns
    // the text of the first failure, empty on success, and leaves in `Erros` the rows refused (at least 1
    // on failure). The tables' change logs stay as they are: the caller merges or undoes them.
    QString aplicaNumaTransacao(const QList<std::pair<Tabela *, DestinoAlteracoes>> &tabelas,
                                const std::function<void()> &antes = {});

    // The delete of a registry screen that keeps its rows in a list. podeExcluirLinha: false with
    // "Não há Registros para Excluir!" when the list is empty, else the question "Deseja realmente Excluir o
    // Registro?" in MsgPergunta. excluiLinha: the current row deleted and applied in one transaction; on a
    // failure the deletion is undone and MsgErro says "Erro ao Excluir o Registro!".
    bool podeExcluirLinha(const Tabela &tabela);
    bool excluiLinha(Tabela &tabela, const DestinoAlteracoes &destino);

protected:
    TDM *tdm_ = nullptr;

private:
    struct Registro {
        QString nome;
        Tabela *tabela = nullptr;
        DestinoAlteracoes destino;
        AposAplicarRegistro aposAplicar;
    };
    const Registro *registro(const QString &nome) const;
    void encerraTD() noexcept;

    fb::Banco *conexao_ = nullptr;
    std::unique_ptr<fb::Transacao> td_;
    QList<Registro> registros_;
};
