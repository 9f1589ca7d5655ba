#pragma once
// TFrmRotasEscolares: the modal screen " Transporte Escolar (Exclusivamente para educação básica)" over
// the school-route registry (TdmRotasEscolares), with the "Visualizar" page (search fields and grid)
// and the "Cadastro" page (the fields of one route). A plate not in the vehicle register opens the
// vehicle search TFrmPesqVeiculo ("Pesquisa Veículos"); closing it without a choice keeps what was typed.

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QTabWidget;
class QTableView;
class QWidget;
class ModeloTabela;
class TdmRotasEscolares;
class TdmPesqVeiculo;

class TFrmPesqVeiculo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesqVeiculo(std::unique_ptr<TdmPesqVeiculo> dm, QWidget *pai = nullptr);
    ~TFrmPesqVeiculo() override;
    TdmPesqVeiculo &dm() const { return *dm_; }
    void pesquisar();
    void confirmar();
    QString placa() const { return placa_; }

private:
    std::unique_ptr<TdmPesqVeiculo> dm_;
    QLineEdit *edPlaca_ = nullptr;
    QLineEdit *edModelo_ = nullptr;
    QTableView *grade_ = nullptr;
    ModeloTabela *modelo_ = nullptr;
    QString placa_;
};

class TFrmRotasEscolares : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRotasEscolares(std::unique_ptr<TdmRotasEscolares> dm, QWidget *pai = nullptr);
    ~TFrmRotasEscolares() override;
    TdmRotasEscolares &dm() const { return *dm_; }
    bool editando() const;

    void inserir();
    void alterar();
    void excluir();
    void salvar();
    void cancelar();
    void pesquisar();
    // Leaving the plate field: an unknown plate opens the vehicle search.
    void conferePlaca();

    // How the vehicle search is shown (tests stand in for the operator); returns the chosen plate or "".
    std::function<QString(TFrmPesqVeiculo &)> escolheVeiculo;

protected:
    void reject() override;

private:
    void mostraAtual();
    void modoEdicao(bool editando);

    std::unique_ptr<TdmRotasEscolares> dm_;
    QTabWidget *abas_ = nullptr;
    QTableView *grade_ = nullptr;
    ModeloTabela *modelo_ = nullptr;
    QWidget *cadastro_ = nullptr;
    QWidget *busca_ = nullptr;
    QComboBox *cbMes_ = nullptr;
    QComboBox *cbTurnos_ = nullptr;
    QLineEdit *dbPlaca_ = nullptr;
    QLineEdit *edCodigo_ = nullptr;
    QLineEdit *edNome_ = nullptr;
    QLineEdit *edPlaca_ = nullptr;
};
