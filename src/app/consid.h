#pragma once
// TFrmConsid: the modal screen "Considerações" over the considerations registry (TdmConsid). Tab
// "Configurar" holds the fields of one consideration, tab "Visualizar" the grid of all of them.
//
// Browsing: the fields show the grid's current row and are locked (grey); "&Inserir", "&Alterar",
// "&Excluir" and "Sair (Esc)" work. Editing: the fields are open, the grid is locked (the row being
// typed cannot be left half-way), "&Salvar" and "Cancela&r" work. Every rule and message comes from the
// registry module; the screen only shows its texts and focuses the control it names.

#include <QDialog>
#include <QAbstractTableModel>
#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TdmConsid;
class Tabela;

// The grid's view of the registry's table (read only): rows alternately green ($EAF4EA) and the window
// colour.
class ModeloConsid : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloConsid(const Tabela &tabela, QObject *pai = nullptr) : QAbstractTableModel(pai), tabela_(tabela) {}
    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    // The table changed (loaded, edited, row added or deleted).
    void recarrega();

private:
    const Tabela &tabela_;
};

class TFrmConsid : public QDialog {
    Q_OBJECT
public:
    // Over the program's database module.
    // Over a module the caller made (tests); the screen owns it.
    explicit TFrmConsid(std::unique_ptr<TdmConsid> dm, QWidget *pai = nullptr);
    ~TFrmConsid() override;

    TdmConsid &dm() const { return *dm_; }
    bool editando() const;

    // The buttons' actions (also what the tests press).
    void inserir();
    void alterar();
    void excluir();
    void salvar();
    void cancelar();

protected:
    void reject() override; // "Sair (Esc)"
    void closeEvent(QCloseEvent *evento) override;

private:
    void montaTela();
    void mudaModulo();
    void mostraAtual();
    void linhaAtualMudou();
    // Locked (browsing) or open (editing) look.
    void travaCampos();
    void liberaCampos();
    // While editing: asks whether to drop the typing; true when the screen may leave editing.
    bool confirmaCancelamento();
    void aviso(const QString &texto);
    void focaComponente(const QString &nome);

    std::unique_ptr<TdmConsid> dm_;
    ModeloConsid *modelo_ = nullptr;
    QTabWidget *abas_ = nullptr;
    QComboBox *cbMesRemessa_ = nullptr;
    QLineEdit *edAnoRemessa_ = nullptr;
    QComboBox *cbModulo_ = nullptr;
    QComboBox *cbArquivo_ = nullptr;
    QComboBox *cbMesConsid_ = nullptr;
    QLineEdit *edAnoConsid_ = nullptr;
    QPlainTextEdit *mmConsideracoes_ = nullptr;
    QTableView *grade_ = nullptr;
    QPushButton *btnInserir_ = nullptr;
    QPushButton *btnAlterar_ = nullptr;
    QPushButton *btnExcluir_ = nullptr;
    QPushButton *btnSalvar_ = nullptr;
    QPushButton *btnCancelar_ = nullptr;
    QPushButton *btnSair_ = nullptr;
    bool mostrando_ = false; // filling the fields from the table: no reaction to their signals
};
