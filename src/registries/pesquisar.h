#pragma once
// Two searches that other screens open to pick a row:
// - TdmPesquisar: the rows of a query given by the screen that opens it (a fixed text of the program,
//   never built from what the operator typed), filtered in memory while the operator types. The search
//   column is the one last chosen: a whole-number column is matched by the number typed (digits only),
//   any other column holds the text typed anywhere, ignoring case.
// - TdmLocalizaFicha: the expense allocation rows ("fichas") of the year, with the filters of the
//   allocation search, every value bound.

#include "data/tdmbase.h"

#include <QString>

class TdmPesquisar : public TdmBase {
public:
    TdmPesquisar(fb::Banco &conexao, const QString &sql);

    // Every row of the query, and the rows that pass the search.
    Tabela CdsTodos, CdsPesquisa;
    // Runs the query; every row is shown.
    void abre();
    // Shows the rows whose `coluna` matches `texto` (every row for an empty text). A whole-number column
    // with a text that is not only digits is refused: MsgErro "A Pesquisa por " + coluna + " aceita
    // somente números! Clique na coluna que deseja pesquisar !", and the rows shown are left as they are.
    bool filtra(const QString &coluna, const QString &texto);

private:
    QString sql_;
};

// What the allocation search filters by; blank texts and unchecked kinds do not filter. The kinds
// checked are joined with OR, everything else with AND.
struct FiltroFichas {
    QString ficha{};     // allocation row number
    QString fichaExtra{}; // extra-budgetary number (FICHA_EXTRA)
    QString empresa{};   // entity
    QString fonte{};     // source of funds code (FONCODIGO)
    bool orcamentaria = false;   // budget rows ('OR' or no credit kind)
    bool especial = false;       // special credits without an initial amount
    bool restos = false;         // prior-year payables (account 3211...)
    bool outrasExtras = false;   // other extra-budgetary rows
};

class TdmLocalizaFicha : public TdmBase {
public:
    explicit TdmLocalizaFicha(fb::Banco &conexao);

    // FICHA, NOME (unit or extra-budgetary account), FUNCIONAL, CLASSIFICACAO, NOME_ELEMENTO, NOME_ACAO,
    // DOTAC, FICHA_EXTRA, BALCO, VINGRUPO, EXTRA, CREDITO, FONTE, EMPRESA; by unit, functional code and
    // classification.
    Tabela CdsFichas;
    // False with MsgErro when a number typed is not one ("Informe somente números!", the field in
    // ComponenteFocus: edFicha, edFichaExtra, edEmpresa).
    bool pesquisa(const FiltroFichas &filtro);
};
