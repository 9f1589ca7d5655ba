#pragma once
// The procurement registries' screens and the searches they open:
// - TFrmPesquisar: the rows of a query in a grid, filtered while the operator types; a click on a column
//   title makes it the search column ("Pesquisando por " + column). Double click or "Confirmar" chooses.
// - Tfrmlocalizafichades, "Localizar...": the expense allocation rows with their filters; "Confirmar"
//   (or a double click) chooses one.
// - TFrmPrevisao, "Previsão de Recursos Orçamentários": the allocation rows and amounts planned for each
//   procurement procedure; saving sets the allocation on every item of the procedure.
// - TFrmFaseLicitacao, "Responsáveis pelas Fases da Licitação": who answers for each phase, per entity
//   and period; an entity or person not found opens the generic search.
// Both registries start browsing with the fields locked; "&Inserir" and "&Alterar" open them, "&Salvar"
// checks and stores, "Cancela&r" drops the typing. Every rule and message comes from the modules.

#include "data/valor.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAbstractItemDelegate;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class ModeloTabela;
class TdmPesquisar;
class TdmLocalizaFicha;
class TdmPrevisao;
class TdmFaseLicitacao;

namespace fb {
class Banco;
}

class TFrmPesquisar : public QDialog {
    Q_OBJECT
public:
    // `sql` is a fixed text of the program.
    TFrmPesquisar(fb::Banco &conexao, const QString &titulo, const QString &sql, QWidget *pai = nullptr);
    ~TFrmPesquisar() override;

    TdmPesquisar &dm() const { return *dm_; }
    QLineEdit *campoPesquisa() const { return edPesquisa_; }
    QTableView *grade() const { return grade_; }
    QString colunaPesquisa() const { return coluna_; }

    // The column `secao` of the grid becomes the search column.
    void escolheColuna(int secao);
    // Filters by the text typed.
    void pesquisar();
    // OK with the current row, when there is one.
    void confirmar();
    // A field of the chosen row (after OK).
    Valor valor(const QString &campo) const;

private:
    std::unique_ptr<TdmPesquisar> dm_;
    ModeloTabela *modelo_ = nullptr;
    QLineEdit *edPesquisa_ = nullptr;
    QLabel *lblColuna_ = nullptr;
    QTableView *grade_ = nullptr;
    QAbstractItemDelegate *delegado_ = nullptr;
    QString coluna_;
    QList<std::pair<QString, Valor>> escolhido_;
};

class Tfrmlocalizafichades : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmlocalizafichades(fb::Banco &conexao, QWidget *pai = nullptr);
    ~Tfrmlocalizafichades() override;

    TdmLocalizaFicha &dm() const { return *dm_; }
    void pesquisar();
    void confirmar();
    // The chosen allocation row (after OK).
    int64_t ficha() const { return ficha_; }

private:
    std::unique_ptr<TdmLocalizaFicha> dm_;
    ModeloTabela *modelo_ = nullptr;
    QTableView *grade_ = nullptr;
    QLineEdit *edFicha_ = nullptr, *edFichaExtra_ = nullptr, *edEmpresa_ = nullptr, *edFonte_ = nullptr;
    QCheckBox *chkOrcamentaria_ = nullptr, *chkEspecial_ = nullptr, *chkRestos_ = nullptr, *chkOutras_ = nullptr;
    int64_t ficha_ = 0;
};

class TFrmPrevisao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPrevisao(std::unique_ptr<TdmPrevisao> dm, QWidget *pai = nullptr);
    ~TFrmPrevisao() override;
    TdmPrevisao &dm() const { return *dm_; }
    bool editando() const;

    void inserir();
    void alterar();
    void excluir();
    void salvar();
    void cancelar();
    // Leaving the procedure field: the number completed and looked up.
    void saiDoProcesso();
    // Leaving the allocation field: its element and sub-element.
    void saiDaFicha();
    // "Localizar...": the allocation search.
    void localizarFicha();

    // How the allocation search is shown (tests stand in for the operator); the chosen row or 0.
    std::function<int64_t(Tfrmlocalizafichades &)> escolheFicha;

protected:
    void reject() override;

private:
    void mostraAtual();
    void modoEdicao(bool editando);
    void aviso(const QString &texto, const QString &foco = {});

    std::unique_ptr<TdmPrevisao> dm_;
    QTableView *grade_ = nullptr;
    ModeloTabela *modelo_ = nullptr;
    QWidget *campos_ = nullptr;
    QLineEdit *edProcesso_ = nullptr;
    QLineEdit *edFicha_ = nullptr;
};

class TFrmFaseLicitacao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFaseLicitacao(std::unique_ptr<TdmFaseLicitacao> dm, QWidget *pai = nullptr);
    ~TFrmFaseLicitacao() override;
    TdmFaseLicitacao &dm() const { return *dm_; }
    bool editando() const;

    void inserir();
    void alterar();
    void excluir();
    void salvar();
    void cancelar();
    // Leaving the entity or the person field: the code looked up; when not found, the generic search.
    void saiDaEmpresa();
    void saiDaPessoa();

    // How the generic search is shown (tests stand in for the operator); true when a row was chosen.
    std::function<bool(TFrmPesquisar &)> escolhe;

protected:
    void reject() override;

private:
    void mostraAtual();
    void modoEdicao(bool editando);
    void aviso(const QString &texto, const QString &foco = {});

    std::unique_ptr<TdmFaseLicitacao> dm_;
    QTableView *grade_ = nullptr;
    ModeloTabela *modelo_ = nullptr;
    QWidget *campos_ = nullptr;
    QLineEdit *edEmpresa_ = nullptr;
    QLineEdit *edCodif_ = nullptr;
    QLabel *lblNome_ = nullptr;
    QComboBox *cbFase_ = nullptr;
};
