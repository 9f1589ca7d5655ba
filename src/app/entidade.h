#pragma once
// TFrmEntidade: the child screen "Configurações da Entidade" over the entity registry (TdmCadEntidade).
// The list on the left picks the entity; the tabs show its data, the people who answer for it and the
// installation's number of inhabitants.
//
// Browsing: fields locked (grey), the list usable, "Alterar" and the close button ("Cancela&r", later
// "Fechar") work. "Alterar" opens the fields (the close button reads "Cancelar" and drops the edits);
// "&Confirmar" saves entity and installation record in one transaction and returns to browsing, or shows
// "Erro ao Gravar o Registro!" and stays in editing. Every rule and message comes from the module; the
// screen shows its texts.
//
// The CNPJ and the six CPFs take only digits and punctuation, are punctuated when left, and are checked
// by the module when left (a refused one brings the operator back to it) and again by the save. Leaving
// the edit is never held up by them: "Cancelar" always drops the edit at once; Esc and the window's
// close ask "Deseja descartar as alterações?" first (Sim drops it, and the close then closes). While
// browsing, Esc closes the screen like its close button. Enter moves to the next field.

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class ModeloTabela;
class TdmCadEntidade;

class TFrmEntidade : public QWidget {
    Q_OBJECT
public:
    // Over the program's database module.
    // Over a module the caller made (tests); the screen owns it.
    explicit TFrmEntidade(std::unique_ptr<TdmCadEntidade> dm, QWidget *pai = nullptr);
    ~TFrmEntidade() override;

    TdmCadEntidade &dm() const { return *dm_; }
    bool editando() const;

    // The buttons' actions (also what the tests press).
    void alterar();
    void confirmar();
    void fechar();
    // "Consulta tabela de Unidades": the units search; OK puts the unit's code in the procurement unit.
    void consultaUnidades();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void montaTela();
    QWidget *montaAbaEntidade();
    QWidget *montaAbaPessoa(const QString &sufixo, const QString &campoCargo, bool contador, bool ordenador);
    void mostraEntidade();
    void entidadeEscolhida();
    // Leaving a field while editing: the document check and the procurement organ's two digits.
    bool saiuDoCampo(QLineEdit *campo, Qt::FocusReason motivo);
    // Back to browsing with the edits dropped.
    void descartaEdicao();
    void aviso(const QString &texto);
    void focaComponente(const QString &nome);

    std::unique_ptr<TdmCadEntidade> dm_;
    ModeloTabela *modeloLista_ = nullptr;
    QTableView *grdEntidades_ = nullptr;
    QTabWidget *abas_ = nullptr;
    QLabel *lblEntidade_ = nullptr;
    QPushButton *btnAlterar_ = nullptr;
    QPushButton *btnConfirmar_ = nullptr;
    QPushButton *btnFechar_ = nullptr;
    QToolButton *btnUnidades_ = nullptr;
    bool avisando_ = false;
};
