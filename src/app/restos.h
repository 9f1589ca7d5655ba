#pragma once
// TFrmRestos: the modal screen "  Configurar Restos a Pagar" over the payables registry (TdmRestos). The
// grid "DBAtual" holds the payables of the year's document, editable in its columns of unit, number,
// allocation and creditor (digits only); the grid "DBAnt" shows the previous year's document. The
// preview rebuilds the current grid from the accounting of the entity typed; nothing is stored until
// "&Salvar" is confirmed, so opening and leaving the screen keeps the stored document as it was.

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QTableView;
class ModeloTabela;
class TdmRestos;

class TFrmRestos : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRestos(std::unique_ptr<TdmRestos> dm, QWidget *pai = nullptr);
    ~TFrmRestos() override;

    TdmRestos &dm() const { return *dm_; }

    // The buttons' actions (also what the tests press).
    void gerarPrevia();
    void salvar();
    void cancelar();
    // The entity's name after its number was typed (false when there is no such entity).
    bool mostraEntidade();

protected:
    void reject() override; // "Sair (Esc)"
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void carrega();
    void excluirLinha();

    std::unique_ptr<TdmRestos> dm_;
    QLineEdit *edEmpresa_ = nullptr;
    QLabel *lblEmpresa_ = nullptr;
    QTableView *DBAtual_ = nullptr;
    QTableView *DBAnt_ = nullptr;
    ModeloTabela *modeloAtual_ = nullptr;
    ModeloTabela *modeloAnt_ = nullptr;
};
