#pragma once
// TdmNewLog: the activity log of the suite, one row of LOG_DB per event. The entry this program really
// writes is the record-change entry: after a registry applies one row of its in-memory table to the
// database, the row's kind of change and its old and new values become a text such as
//
//   Old PK: CADPRO=001.001.001
//
//   ---[ Campo(s) Alterado(s) ]---
//
//   DISC1 -> Old=PARAFUSO -> New=Apagou
//
// with CR LF after every line. The session entries (log-in, failed log-in, log-out, free text) are kept
// for the suite's other programs.
//
// Invariants:
// - Every value reaches the database as a bound parameter: user, action, table, text and the three
//   columns of the running program (path, file name, version), which the suite's programs pasted into
//   the SQL text as quoted literals.
// - The value texts never depend on a number setting: decimals always with a point ("1200.50"), dates
//   "DD/MM/YYYY", so the trail reads the same on every machine.
// - An entry written inside a save goes into the save's transaction: when the save is rolled back, so is
//   the entry that described it.
// - The primary key of a table is read once per connection from the system tables (by a bound name) and
//   kept; a table without one (or unknown to the database) still gets its entry, whose first line then
//   says "Tabela não existe... Erro no processo de LOG".

#include "data/fb.h"
#include "data/tabela.h"
#include "data/valor.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The kind of change applied to one database row (the data-access layer's update kind).
enum class TipoAlteracao { Alteracao, Inclusao, Exclusao };

// One row of an in-memory table just applied to the database, as the after-apply hooks see it: for each
// field the old value (a change or a deletion) and the new value (an insertion or a change). A value the
// change did not give is "unassigned" (nullopt): the old values of an insertion, the new values of a
// deletion, and the new value of every field a change left as it was. It refers to the table's row and
// definition: valid only during the hook's call.
class RegistroAplicado {
public:
    RegistroAplicado(TipoAlteracao tipo, const QList<DefinicaoCampo> &campos, const Tabela::Linha &linha)
        : tipo_(tipo), campos_(&campos), linha_(&linha) {}

    TipoAlteracao tipo() const { return tipo_; }
    const QList<DefinicaoCampo> &campos() const { return *campos_; }
    int indiceCampo(const QString &nome) const;

    std::optional<Valor> antigo(int campo) const;
    std::optional<Valor> novo(int campo) const;
    // Whether a change altered the field (always true for an insertion, false for a deletion).
    bool alterado(int campo) const;

private:
    TipoAlteracao tipo_;
    const QList<DefinicaoCampo> *campos_;
    const Tabela::Linha *linha_;
};

// The actions of an entry, in the suite's order.
enum class TAcao { acIncluiu, acAlterou, acExcluiu, acExecutou, acEntrou, acSaiu, acSQL, acErro, acMsg, acLayout };
// "INCLUIU", "ALTEROU", "EXCLUIU", "EXECUTOU", "ENTROU", "SAIU", "SQL", "ERRO", "MSG", "LAYOUT".
QString palavraAcao(TAcao acao);

// The primary-key columns of `tabela` (capitals), in key order, from the system tables; empty when the
// table has no primary key or does not exist.
QStringList chavePrimaria(fb::Transacao &tr, const QString &tabela);

class TdmNewLog {
public:
    TdmNewLog();
    explicit TdmNewLog(fb::Banco &conexao);
    ~TdmNewLog();
    TdmNewLog(const TdmNewLog &) = delete;
    TdmNewLog &operator=(const TdmNewLog &) = delete;

    // Binds the module to a connection (the owning registry's); forgets what it knew of the previous one.
    void ConexaoProjeto(fb::Banco &conexao);
    bool conectado() const { return banco_ != nullptr; }

    // The record-change entry for `registro`, applied to database table `tabela` by `usuario`. Written in
    // `tr` when given (the save in progress), else in a transaction of its own, committed at once.
    // Database errors propagate.
    void Log(const QString &usuario, const QString &tabela, const RegistroAplicado &registro, fb::Transacao *tr = nullptr);

    // Session and free-text entries (TABELA null), each in its own transaction.
    void Log_Login(const QString &usuario);
    void Log_Login_Erro(const QString &usuario);
    void Log_Login_Completo(const QString &usuario, const QString &computador, const QString &ip, const QString &userWindows);
    // Never raises: a log-out must not fail because the trail cannot be written.
    void Log_Logout(const QString &usuario) noexcept;
    void Log_SQL(const QString &usuario, const QString &log, TAcao acao);

    // ---- the texts, without a database ----------------------------------------------------------------
    // The text of one value by its field type: "Em branco" for an unassigned, NULL or empty value; whole
    // numbers as digits, decimals with two places and a point, dates "DD/MM/YYYY", times "HH:MM:SS",
    // date-times "DD/MM/YYYY HH:MM:SS", booleans "True"/"False", texts and binary data as they are.
    static QString textoValor(const DefinicaoCampo &campo, const std::optional<Valor> &valor);
    // The lines of a record-change entry, given the table's key columns (empty: no key known).
    static QStringList linhasAlteracao(const RegistroAplicado &registro, const QStringList &chave);
    // Lines joined, each ended by CR LF.
    static QString juntaLinhas(const QStringList &linhas);

    // The machine, its address and the user of the session, as the log-in entries show them: the host
    // name (empty when unknown), the last IPv4 address the resolver gives for it (empty when the look-up
    // fails), the login name from $USER, else getlogin(), else "Unknown".
    static QString nomeComputador();
    static QString enderecoIP();
    static QString usuarioSistema();

    // The three columns of the running program: full path, file name, version "a.b.c.d".
    static QString caminhoPrograma();

private:
    void grava(fb::Transacao &tr, const QString &usuario, const QString &acao, const Valor &tabela, const QString &log);
    void gravaSozinho(const QString &usuario, const QString &acao, const Valor &tabela, const QString &log);
    const QStringList &chaveDe(fb::Transacao &tr, const QString &tabela);
    fb::Banco &banco() const;
    QStringList linhasLogin() const;

    fb::Banco *banco_ = nullptr;
    QString vPlataforma; // appended to entries; always empty in this program
    QHash<QString, QStringList> chaves_;
    // The insert, prepared once for the transaction it last ran in.
    std::unique_ptr<fb::Comando> sqlLog_;
    fb::Transacao *transacaoSqlLog_ = nullptr;
    Firebird::IAttachment *attSqlLog_ = nullptr;
    QString caminhoArq_, nomeArq_, versaoArq_;
};
