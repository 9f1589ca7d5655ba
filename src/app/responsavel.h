#pragma once
// TFrmResponsavel: the modal screen "Cadastro de Responsáveis" over the responsible-persons registry
// (TdmCadResponsavel). Tab " Cadastro " shows one person; tab " Visualizar " searches and lists them
// (".: N Registros encontrados."). The first opening on an empty table copies the people kept on the
// entity records.
//
// Browsing: the person's fields locked, the list, the search and the navigation usable; "&Inserir" and
// "&Alterar" open the fields, "&Ok" checks and saves, "&Cancelar" drops the typing, "&Excluir" asks and
// deletes, "&Voltar" closes. CRC and its state are open only for the role "CONTADOR". Every rule and
// message comes from the module; the screen shows its texts and focuses the control it names.
//
// The screen opens on the list's first person. The CPF and the outsourced firm's CNPJ take only digits
// and punctuation and are punctuated when left; the module checks both on "&Ok". Esc during an edit asks
// "Deseja descartar as alterações?" (Sim drops the edit, as "&Cancelar"); while browsing Esc closes. The
// window's close and "&Voltar" ask the same during an edit and then close. Enter moves to the next field
// (in the search field it searches).

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class ModeloTabela;
class TdmCadResponsavel;

class TFrmResponsavel : public QDialog {
    Q_OBJECT
public:
    // Over the program's database module.
    // Over a module the caller made (tests); the screen owns it.
    explicit TFrmResponsavel(std::unique_ptr<TdmCadResponsavel> dm, QWidget *pai = nullptr);
    ~TFrmResponsavel() override;

    TdmCadResponsavel &dm() const { return *dm_; }
    bool editando() const;
    // ".: N Registros encontrados."
    QString textoRegistros() const;

    // The buttons' actions (also what the tests press).
    void inserir();
    void alterar();
    void ok();
    void excluir();
    void cancelar();
    void pesquisar();
    // Navigation: 0 first, 1 previous, 2 next, 3 last.
    void navega(int para);

    // Esc: drops an edit in progress after asking, or closes while browsing.
    void reject() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void montaTela();
    QWidget *montaAbaCadastro();
    QWidget *montaAbaVisualizar();
    void visualNavegacao();
    void visualEdicao();
    void mostraRegistro();
    void abreLinhaDaLista();
    void atualizaContagem();
    void atualizaNomeEmpresa();
    void atualizaCRC();
    void saiuDaEmpresa();
    void aviso(const QString &texto);
    void focaComponente(const QString &nome);

    std::unique_ptr<TdmCadResponsavel> dm_;
    ModeloTabela *modeloLista_ = nullptr;
    QTabWidget *abas_ = nullptr;
    QTableView *grdLista_ = nullptr;
    QLabel *lblRegistros_ = nullptr;
    QLabel *lblNomeEmpresa_ = nullptr;
    QLineEdit *edEmpresa_ = nullptr;
    QLineEdit *edCodigo_ = nullptr;
    QLineEdit *edNome_ = nullptr;
    QLineEdit *edCPF_ = nullptr;
    QLineEdit *edCNPJTerceirizada_ = nullptr;
    QLineEdit *edCRC_ = nullptr;
    QLineEdit *edUFCRC_ = nullptr;
    QComboBox *cbTipoRelat_ = nullptr;
    QLineEdit *edPesquisa_ = nullptr;
    QRadioButton *rbCodigo_ = nullptr;
    QRadioButton *rbDescricao_ = nullptr;
    bool saindoDaEmpresa_ = false;
};
