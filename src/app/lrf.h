#pragma once
// The LRF registries' screens, each modal over its module (registries/lrf.h):
// - TFrmPubLRF "  LRF - Publicidade": the grid of publications edited in place; F2 shows the periods
//   (a double click writes the chosen code); <DELETE> deletes the selected row after the question.
// - TFrmDadosLRF "  Dados Complementares à LRF": the months' figures, "Visualizar" (grid) and
//   "Configurar" (fields) pages, with the answer on the bimonthly target.
// - TFrmOperCred "  Operações de Crédito": the Yes/No answers; the four kinds of prohibited operation
//   are shown only when the answer to the prohibited operations is "Sim" (their answers are kept).
// Every rule and message comes from the module; the screens show its texts and focus the control named.

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTableView;
class QWidget;
class ModeloTabela;
class TdmPubLRF;
class TdmDadosLRF;
class TdmOperCred;

class TFrmPubLRF : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPubLRF(std::unique_ptr<TdmPubLRF> dm, QWidget *pai = nullptr);
    ~TFrmPubLRF() override;
    TdmPubLRF &dm() const { return *dm_; }

    void incluir();
    void salvar();
    void cancelar();
    // F2: the period list shown; escolhePeriodo writes the list's current period into the current row.
    void mostraPeriodos();
    void escolhePeriodo();

protected:
    void reject() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    std::unique_ptr<TdmPubLRF> dm_;
    QTableView *grade_ = nullptr;
    QTableView *gradePeriodos_ = nullptr;
    QWidget *painelPeriodos_ = nullptr;
    ModeloTabela *modelo_ = nullptr;
    ModeloTabela *modeloPeriodos_ = nullptr;
};

class TFrmDadosLRF : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDadosLRF(std::unique_ptr<TdmDadosLRF> dm, QWidget *pai = nullptr);
    ~TFrmDadosLRF() override;
    TdmDadosLRF &dm() const { return *dm_; }
    bool editando() const;

    void inserir();
    void alterar();
    void salvar();
    void excluir();
    void cancelar();

protected:
    void reject() override;

private:
    void mostraAtual();
    void modoEdicao(bool editando);

    std::unique_ptr<TdmDadosLRF> dm_;
    QTabWidget *abas_ = nullptr;
    QTableView *grade_ = nullptr;
    ModeloTabela *modelo_ = nullptr;
    QComboBox *cbMes_ = nullptr;
    QRadioButton *rbSim_ = nullptr;
    QRadioButton *rbNao_ = nullptr;
    QWidget *campos_ = nullptr;
};

class TFrmOperCred : public QDialog {
    Q_OBJECT
public:
    explicit TFrmOperCred(std::unique_ptr<TdmOperCred> dm, QWidget *pai = nullptr);
    ~TFrmOperCred() override;
    TdmOperCred &dm() const { return *dm_; }

    void salvar();

protected:
    void reject() override;

private:
    void mostraRespostas();

    std::unique_ptr<TdmOperCred> dm_;
    QPlainTextEdit *memoDescricao_ = nullptr;
    QWidget *subQuestoes_ = nullptr;
};
