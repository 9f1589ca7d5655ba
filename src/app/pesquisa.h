#pragma once
// The two search dialogs other screens open to pick a row:
// - TFrmPesquisaEmpresa, "Pesquisa de Empresas": the entities by name; typing a letter in the grid jumps
//   to the first name that begins with it; Enter, a double click or "&Confirmar" chooses.
// - TFrmPesquisa, "Pesquisa...": any table searched by one column with the filter of filtroPesquisa
//   (registries/pesquisa.h); Enter or a double click in the grid chooses.
// A click on a column title sorts the grid (ascending, descending, ascending...). Both dialogs read the
// database only through their modules; the caller passes the connection its own module uses.

#include <QDialog>
#include <memory>

#include "data/valor.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class ModeloTabela;
class TdmPesquisa;
class TdmPesquisaEmpresa;

namespace fb {
class Banco;
}

class TFrmPesquisaEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(fb::Banco &conexao, QWidget *pai = nullptr);
    ~TFrmPesquisaEmpresa() override;

    TdmPesquisaEmpresa &dm() const { return *dm_; }
    QTableView *grade() const { return grade_; }
    // The chosen row (after OK).
    int64_t empresa() const { return empresa_; }
    QString nome() const { return nome_; }

    // "&Confirmar": OK with the current row, when there is one.
    void confirmar();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    std::unique_ptr<TdmPesquisaEmpresa> dm_;
    ModeloTabela *modelo_ = nullptr;
    QTableView *grade_ = nullptr;
    int64_t empresa_ = 0;
    QString nome_;
};

class TFrmPesquisa : public QDialog {
    Q_OBJECT
public:
    // The search of `tabela` by `coluna`, showing `colunas`; with `carregaAoAbrir` every row is listed
    // at once. Names come from the program (they are checked, see registries/pesquisa.h).
    TFrmPesquisa(fb::Banco &conexao, const QString &tabela, const QString &coluna, const QString &colunas = QStringLiteral("*"),
                 bool carregaAoAbrir = false, QWidget *pai = nullptr);
    ~TFrmPesquisa() override;

    TdmPesquisa &dm() const { return *dm_; }
    QLineEdit *campoPesquisa() const { return edPesquisa_; }
    QTableView *grade() const { return grade_; }

    // "&Pesquisar": lists the rows matching the text typed.
    void pesquisar();
    // OK with the grid's current row, when there is one.
    void confirmar();
    // A field of the chosen row (after OK); null when there is no such field.
    Valor valor(const QString &campo) const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    std::unique_ptr<TdmPesquisa> dm_;
    ModeloTabela *modelo_ = nullptr;
    QLineEdit *edPesquisa_ = nullptr;
    QTableView *grade_ = nullptr;
    QList<std::pair<QString, Valor>> escolhido_;
};
