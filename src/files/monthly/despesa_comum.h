#pragma once
// What the monthly expenditure files (EMP, ANL, LQD, ALQ, OPS, AOP) share: the month of the run as bound
// dates, the texts of dates and descriptions as these files write them, and the expense authorisers by
// period.
//
// Authorisers are read once per file (one query for the entity and the kind of operation) and looked up
// in memory for every commitment, liquidation or order: a large city writes hundreds of thousands of
// records, while an entity has a handful of periods. The lookup keeps the suite's rule: the first period
// (in the table's order) whose start and end hold the date; a period without start or end holds nothing.
// Detail rows (a payment order's lines, documents and withholdings; a liquidation's expenses of earlier
// years) are found the same way: the detail query runs once and its rows are indexed by key
// (IndiceLinhas), valid while the table is not reloaded.

#include "data/tabela.h"
#include "data/valor.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

class TdmGera2017;

namespace despesa {

// The first and last day of the run's month, ready to bind to "between ? and ?". The thirteenth month has
// neither: bound as NULL, a query of that month finds nothing.
Valor inicioDoMes(const TdmGera2017 &gerador);
Valor fimDoMes(const TdmGera2017 &gerador);

// A date as the files write it with ST 8: its eight digits, day, month, year; empty when null.
QString digitosData(const Valor &data);
// The commitment number as every file writes it: the digits of NEMPG ("0101/2017" gives "01012017").
// EMP writes it so, and it is the key by which ANL, LQD, ALQ, OPS, AOP and EMP's reinforcements point back
// to the commitment: the court links them only when every file writes the same form.
QString numeroEmpenho(const QString &nempg);
// A free text as the files write it: trimmed, cut to `limite` characters, ";" turned into "," and no
// line break left (a lone CR or LF would split the record in two).
QString textoLivre(const QString &texto, int limite);

// The kinds of operation of an authoriser period.
enum class Operacao { Empenho = 1, Liquidacao = 2, Pagamento = 3 };

class OrdenadoresPorPeriodo {
public:
    // Reads the entity's periods of the kind (one query, echoed on the SQL tab).
    void carrega(TdmGera2017 &gerador, Operacao operacao);
    // CPF, as stored, of the first period that holds `data`; with `codlo`, only periods of that unit.
    // Empty when there is none.
    QString cpf(const QDate &data) const;
    QString cpf(const QDate &data, const QString &codlo) const;

private:
    struct Periodo {
        QDate inicio, fim;
        QString cpf, codlo;
    };
    QVector<Periodo> periodos_;
};

// Rows of a loaded table grouped by a key built from some of its columns: the detail rows of a record
// found without a query per record.
class IndiceLinhas {
public:
    template <typename Chave>
    void monta(const Tabela &tabela, Chave chave) {
        linhas_.clear();
        linhas_.reserve(tabela.quantidade());
        for (int i = 0; i < tabela.quantidade(); ++i) linhas_[chave(i)].append(i);
    }
    // The same with the rows of each key in the sequence `ordem` (row positions) gives them.
    template <typename Chave>
    void montaNaOrdem(const Tabela &tabela, const QVector<int> &ordem, Chave chave) {
        linhas_.clear();
        linhas_.reserve(ordem.size());
        for (int i : ordem)
            if (i >= 0 && i < tabela.quantidade()) linhas_[chave(i)].append(i);
    }
    // The same over the rows that `aceita` takes (called once per row, in order).
    template <typename Chave, typename Aceita>
    void monta(const Tabela &tabela, Chave chave, Aceita aceita) {
        linhas_.clear();
        linhas_.reserve(tabela.quantidade());
        for (int i = 0; i < tabela.quantidade(); ++i)
            if (aceita(i)) linhas_[chave(i)].append(i);
    }
    const QVector<int> &linhas(const QString &chave) const {
        static const QVector<int> nenhuma;
        auto it = linhas_.constFind(chave);
        return it == linhas_.constEnd() ? nenhuma : it.value();
    }

private:
    QHash<QString, QVector<int>> linhas_;
};

// The text of a cell of a loaded table by row position and field position.
inline QString textoEm(const Tabela &t, int linha, int campo) { return t.valorEm(linha, campo).texto(); }

// The rows a DISTINCT over every column would keep, marked by row position: the first of each set of
// identical rows. A query read without DISTINCT and deduplicated here sorts once instead of twice.
// `chave` is a column that identical rows share and that tells almost every row apart (a commitment's
// key), so only the rows sharing it are compared whole. With `colunas` (> 0) only the first `colunas`
// columns are compared: the columns after them ride along for another use of the same rows.
QVector<bool> linhasDistintas(const Tabela &t, int chave, int colunas = 0);

// --- Liquidation files (LQD, ALQ) -------------------------------------------------------------------

// A line whose BALCO begins with 3211 is a prior-year payable: it counts only as extra-budgetary ("S"),
// every other line only as budget expense ("N"). A condition on the alias `dd` of DESDIS.
extern const char *const RegraRestosAPagar;

// Expenses of earlier years (personnel elements 91 and 92) by liquidation entry (CODREDUZIDO2),
// competence month and year, summed. LQD: liquidations dated before the year (parameters: entity,
// year). ALQ (`anulacoes`): annulments of the month (parameters: entity, first and last day).
QString sqlDespesasExerciciosAnteriores(bool anulacoes);
// The records 12 of the liquidation entry `codigo`, from the rows of that query indexed by CODREDUZIDO2.
void gravaDespesasExerciciosAnteriores(TdmGera2017 &gerador, const Tabela &t, const IndiceLinhas &indice, const QString &codigo);

} // namespace despesa
