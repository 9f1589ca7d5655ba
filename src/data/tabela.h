#pragma once
// Tabela: the in-memory table of the program (the "Cds..." tables): field definitions, rows, a current
// row that a cursor walks, and typed reads by field name. Query results are loaded into it whole
// (fb::carregaTabela), the validation log and the registries' documents live in it. A filter and an
// order decide which rows the cursor sees and in which sequence; neither touches the rows themselves.
//
// Invariants: every row has exactly one value per field; field names are matched case-insensitively;
// the cursor is either on a visible row or past the end (eof); `quantidade` counts the visible rows.
// The visible rows are the rows not deleted that pass the filter, in the order (storage order when
// none; ties keep storage order). A row added or edited by hand keeps its place until `posta` or the
// next change of filter or order re-applies them, so a row being typed does not jump away from the cursor.

#include "data/valor.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

#include <algorithm>
#include <utility>

enum class TipoCampo {
    Texto,     // string / VARCHAR / CHAR
    Memo,      // text blob
    Inteiro,   // SMALLINT, INTEGER, BIGINT
    Decimal,   // NUMERIC/DECIMAL: exact Dinheiro
    Real,      // FLOAT / DOUBLE PRECISION
    Data,
    DataHora,
    Hora,
    Logico,
    Binario,   // binary blob
};

struct DefinicaoCampo {
    QString nome;
    TipoCampo tipo = TipoCampo::Texto;
    int largura = 0;   // characters of a text field (0: unlimited)
    int decimais = 0;  // places of a Decimal field
};

// State of a row in the change log.
enum class EstadoLinha { Inalterada, Inserida, Modificada, Apagada };

// One key of an order: a field and its direction.
struct CriterioOrdem {
    QString campo;
    bool descendente = false;
    friend bool operator==(const CriterioOrdem &, const CriterioOrdem &) = default;
};

// Total order of two cell values used by sorting and by the filter: NULL before everything; numbers
// (whole, exact and floating, booleans as 0/1) by value, exactly when both are exact; dates, date-times
// and times by instant; texts ignoring case and accents first (so "Água" sorts with "agua", before
// "Bauru"), then by their exact characters, so that only identical texts compare equal. Values of
// different kinds compare by their texts. Deterministic: no dependence on the machine's locale.
int comparaValores(const Valor &a, const Valor &b);
// The key under which texts are ordered: accents removed, case folded.
QString chaveTexto(const QString &texto);

class Tabela {
public:
    Tabela() = default;
    explicit Tabela(QList<DefinicaoCampo> campos) { defineCampos(std::move(campos)); }

    // Replaces the definition and empties the table; the table is then open. A filter or an order whose
    // fields no longer exist is dropped.
    void defineCampos(QList<DefinicaoCampo> campos);
    const QList<DefinicaoCampo> &campos() const { return campos_; }
    // Position of a field (case-insensitive), -1 when absent.
    int indiceCampo(const QString &nome) const;
    // Position of a field; an absent field raises std::out_of_range naming it.
    int campo(const QString &nome) const;
    bool temCampo(const QString &nome) const { return indiceCampo(nome) >= 0; }

    bool aberta() const { return aberta_; }
    // Closes: rows and change log are dropped, the definition, the filter and the order are kept.
    void fecha();
    void abre() { aberta_ = true; primeiro(); }

    // Cursor over the visible rows.
    int quantidade() const { return static_cast<int>(visao().size()); }
    bool vazio() const { return visao().isEmpty(); }
    bool eof() const { return pos_ >= visao().size(); }
    void primeiro() { pos_ = 0; }
    void proximo() { if (pos_ < visao().size()) ++pos_; }
    void ultimo() { pos_ = visao().isEmpty() ? 0 : visao().size() - 1; }
    int posicao() const { return static_cast<int>(pos_); }
    void vaiPara(int posicao) { pos_ = std::clamp<qsizetype>(posicao, 0, visao().size()); }

    // Reads of the current row. Reading with no current row raises std::out_of_range.
    const Valor &valor(int campo) const;
    const Valor &valor(const QString &nome) const { return valor(campo(nome)); }
    QString texto(const QString &nome) const { return valor(nome).texto(); }
    int64_t inteiro(const QString &nome) const { return valor(nome).inteiro(); }
    Dinheiro dinheiro(const QString &nome) const { return valor(nome).dinheiro(); }
    QDate data(const QString &nome) const { return valor(nome).data(); }
    bool nulo(const QString &nome) const { return valor(nome).nulo(); }

    // Direct row access by position among the visible rows (for grids and bulk loads).
    const Valor &valorEm(int linha, int campo) const;

    // Editing. `anexa` adds an empty row at the end and makes it current; `define` sets a value of the
    // current row (text fields are cut to their width); `apaga` removes the current row. Inserted,
    // changed and deleted rows are kept in the change log until `confirmaAlteracoes` (merge).
    void anexa();
    void define(int campo, const Valor &v);
    void define(const QString &nome, const Valor &v) { define(campo(nome), v); }
    void apaga();
    // Re-applies filter and order after an edit (a grid's "post"): the current row stays current when it
    // is still visible, otherwise the cursor goes to the row now at its position.
    void posta();
    // Adds a whole row quickly, as loaded from a query or a document (not logged as a change).
    void anexaCarregada(QVector<Valor> valores);

    // The change log: rows with pending changes, including deleted ones.
    bool temAlteracoes() const;
    // Merges the change log: deleted rows disappear, the others become unchanged.
    void confirmaAlteracoes();
    // Undoes every pending change.
    void desfazAlteracoes();

    struct Linha {
        QVector<Valor> valores;
        QVector<Valor> originais; // values before the first change (empty when inserted or unchanged)
        EstadoLinha estado = EstadoLinha::Inalterada;
    };
    // All rows, deleted ones included, in storage order (for savers and the change log).
    const QVector<Linha> &linhas() const { return linhas_; }
    // Appends a row with its change-log state, as a saved change log is read back. The value lists are
    // fitted to the number of fields; a changed or deleted row without original values takes its own.
    void anexaLinha(Linha linha);
    // Takes the definition and every row of `outra` (a table loaded elsewhere, e.g. from a document),
    // in one step that cannot fail half-way; this table keeps its filter and order where their fields
    // still exist. The cursor goes to the first row.
    void substituiPor(Tabela &&outra);

    // Filter. The text is a conjunction of comparisons, as the screens build it:
    //   (STATUS = 'ADVERTENCIA')  and (ARQUIVO = 'CTB')      CODIGO <> 12     VALOR >= 10.5
    //   DATA = '31/05/2017'      OBS is null      OBS is not null
    // Field names are case-insensitive, "and" in any case; a text literal is in single quotes with inner
    // quotes doubled; operators = <> != < > <= >=; a NULL text field counts as '', any other NULL field
    // fails every comparison. Text comparisons are exact (case and accents count).
    // `defineFiltro` checks the syntax at once and, when the filter is on, the fields; a text that does
    // not parse, names an unknown field or gives a value the field cannot hold raises
    // std::invalid_argument and leaves the previous filter in place. An empty text shows every row.
    // Changing the filter or switching it moves the cursor to the first row.
    void defineFiltro(const QString &texto);
    const QString &filtro() const { return filtroTexto_; }
    void filtrado(bool ligado);
    bool filtrado() const { return filtrado_; }

    // Order of the visible rows by one or more fields, each ascending or descending (see comparaValores;
    // NULLs first when ascending, last when descending); stable. An empty list returns to storage
    // order. An unknown field raises std::out_of_range and leaves the order as it was. The current row
    // stays current.
    void ordena(const QList<CriterioOrdem> &criterios);
    // The same from field names separated by ";", all ascending ("CODIGO;DATA").
    void ordenaPorCampos(const QString &nomes);
    const QList<CriterioOrdem> &ordem() const { return ordem_; }

protected:
    Linha &linhaAtual();
    const Linha &linhaAtual() const;
    // Recomputes the visible rows (filter and order); the cursor keeps its position number, clamped.
    void refazVisiveis();
    const QVector<int> &visao() const;

    QList<DefinicaoCampo> campos_;
    QHash<QString, int> indice_;
    QVector<QString> nomesMaiusculos_; // the fields' names in upper case, by position
    QVector<Linha> linhas_;
    // Indices into linhas_, in the order shown. Rows loaded in bulk under an order are only appended
    // here and sorted on first use (visao), so that a load stays linear.
    mutable QVector<int> visiveis_;
    mutable bool visaoPendente_ = false;
    qsizetype pos_ = 0;
    bool aberta_ = false;

private:
    // One comparison of the filter: field, operator and the literal as written; `alvo` is the literal
    // converted to the field's type once the field is resolved.
    struct Condicao {
        enum Operador { Igual, Diferente, Menor, MenorIgual, Maior, MaiorIgual, Nulo, NaoNulo };
        QString campo;
        Operador operador = Igual;
        QString literal;
        bool literalTexto = false; // quoted
        int indice = -1;
        bool campoTexto = false;
        Valor alvo;
    };
    bool passaFiltro(const Linha &l) const;
    void recalculaVisiveis() const;
    // Resolves field names and literals of a parsed filter against the current fields; throws
    // std::invalid_argument.
    void resolveFiltro(QVector<Condicao> &condicoes) const;
    void reajustaFiltroEOrdem();

    QString filtroTexto_;
    bool filtrado_ = false;
    QVector<Condicao> filtro_;   // parsed conditions (fields resolved while filtrado_)
    QList<CriterioOrdem> ordem_;
    QVector<std::pair<int, bool>> ordemIndices_; // field index, descending
};

// Sorting a grid by clicks on its column titles: the first click on a column sorts it ascending, a
// click on the column already sorted reverses the direction, a click on another column sorts that one
// ascending. The state is read from the table's own order, so an order set some other way by a single
// field counts as that column's ascending or descending sort. Each state has an index name
// "idx" + column + "Asc" / "Dec", the name the grids of the suite show.
class OrdemColuna {
public:
    OrdemColuna() = default;
    OrdemColuna(QString coluna, bool descendente) : coluna_(std::move(coluna)), descendente_(descendente) {}
    // The single-column order the table shows (empty when none or several fields).
    static OrdemColuna daTabela(const Tabela &t);

    // The order after a click on `coluna`.
    OrdemColuna clique(const QString &coluna) const;

    bool vazia() const { return coluna_.isEmpty(); }
    const QString &coluna() const { return coluna_; }
    bool descendente() const { return descendente_; }
    QString nomeIndice() const;
    QList<CriterioOrdem> criterios() const;

    friend bool operator==(const OrdemColuna &, const OrdemColuna &) = default;

private:
    QString coluna_;
    bool descendente_ = false;
};

// A click on the title of `coluna` of a grid over `tabela`: sorts as OrdemColuna says and moves to the
// first row.
void ordenaPorColuna(Tabela &tabela, const QString &coluna);
