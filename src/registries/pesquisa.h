#pragma once
// The search dialogs' data: the generic search over any table ("Pesquisa...") and the list of entities
// ("Pesquisa de Empresas"). No widgets here; the dialogs in app/pesquisa.h show these tables.
//
// The generic search filter: the operator's text, in capitals, split at ";" into terms; the first term
// must begin the column's value, every further term may stand anywhere in it. Each term becomes one
// condition " (Upper(COL) like ?)" joined by " AND ", with the pattern ("TERM%", "%TERM%") bound as a
// parameter: whatever the operator types (quotes included) never becomes part of the statement. The
// table and column names are the program's own (fixed by the screen that opens the dialog); a name that
// is not a plain identifier is refused before any statement is built.

#include "data/tdmbase.h"

#include <QString>
#include <QVector>

// The condition of a search text and its patterns, in the order of the "?" marks.
struct FiltroPesquisa {
    QString condicao;            // " (Upper(NOME) like ?) AND  (Upper(NOME) like ?)"; empty for an empty text
    QVector<Valor> parametros;   // "ESCOLA%", "%MUNICIPAL%"
};
// Raises std::invalid_argument when `coluna` is not a plain column name.
FiltroPesquisa filtroPesquisa(const QString &coluna, const QString &texto);

struct ConsultaPesquisa {
    QString sql;
    QVector<Valor> parametros;
};
// "select COLUNAS from TABELA [where FILTRO] order by COLUNA". `colunas` is "*" or a list of column
// names separated by ","; names that are not plain identifiers raise std::invalid_argument.
ConsultaPesquisa consultaPesquisa(const QString &tabela, const QString &colunas, const QString &coluna, const QString &texto);

// The generic search over one table.
class TdmPesquisa : public TdmBase {
public:
    // The search of `tabela` by `coluna`, showing `colunas` ("*": every column). Names are checked here.
    TdmPesquisa(fb::Banco &conexao, const QString &tabela, const QString &coluna, const QString &colunas = QStringLiteral("*"));

    // The rows found by the last search.
    Tabela CdsPesquisa;
    // Lists the rows matching `texto` (every row for an empty text), ordered by the search column.
    void pesquisa(const QString &texto);

    const QString &tabela() const { return tabela_; }
    const QString &coluna() const { return coluna_; }
    const QString &colunas() const { return colunas_; }

private:
    QString tabela_, coluna_, colunas_;
};

// The list of entities of "Pesquisa de Empresas".
class TdmPesquisaEmpresa : public TdmBase {
public:
    explicit TdmPesquisaEmpresa(fb::Banco &conexao);

    // EMPRESA and NOME of every entity ("select A.EMPRESA, A.NOME from TABEMPRESA A order by A.NOME").
    Tabela CdsEmpresas;
    // Opens the list and moves to the installation's entity (CADCLI.EMPRESA) when it is set and listed.
    void abre();
    // Sorts by name and moves to the first name that begins with `inicio` (case and accents ignored);
    // false, the row unchanged, when no name does.
    bool localizaInicial(const QString &inicio);
    // Moves to the entity `empresa`; false when it is not listed.
    bool localizaEmpresa(int64_t empresa);
    // The current row (0 / empty when none).
    int64_t empresa() const;
    QString nome() const;
};
