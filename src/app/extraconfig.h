#pragma once
// The screens of the extra-budgetary type registry (TdmExtraConfig):
// - TFrmExtraConfig "Configuração do Tipo de Lançamento da Ficha Extra Orçamentária": the accounts of
//   one entity with their types; a double click links a type to the account (TFrmCadTipoExtra in
//   linking mode), "Adicionar/Alterar" opens the maintenance of the types; the entity chosen last is
//   kept in "TCEMSPARAM.INI" of the data folder (section "TCEMS", key "COMBOTIPOENT").
// - TFrmCadTipoExtra "Cadastro de Tipo, Sub Tipo e Desdobramento de Ficha Extra-Orçamentária": the
//   types, their entry panel and, in linking mode, the link of the chosen type to the account.
// - TFrmLocSubTipo "Pesquisa Tipo de Lançamento de Ficha Extra Orçamentária": search by description.
// Every rule and message comes from the module; the screens show its texts and focus its controls.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;
class ModeloTabela;
class TdmExtraConfig;

#include <functional>
#include <memory>

class TFrmCadTipoExtra : public QDialog {
    Q_OBJECT
public:
    // `conta` empty: maintenance mode; else linking mode for that account.
    TFrmCadTipoExtra(TdmExtraConfig &dm, const QString &conta, QWidget *pai = nullptr);

    bool vinculando() const { return !conta_.isEmpty(); }
    bool editando() const { return editando_; }
    QTableView *grade() const { return grade_; }

    // The buttons' actions (also what the tests press).
    void adicionarAlterar();
    void incluir();
    void alterar();
    void excluir();
    void confirmar();
    void fechar();
    void localizar();
    // A double click on the types: links in linking mode.
    void vincula();

private:
    void mostraLinha();
    void limpaEntrada();
    void terminaEdicao();

    TdmExtraConfig &dm_;
    QString conta_;
    bool editando_ = false;
    QTableView *grade_ = nullptr;
    ModeloTabela *modelo_ = nullptr;
    QWidget *painel_ = nullptr;
    QComboBox *cbTipo_ = nullptr;
    QLineEdit *subTipo_ = nullptr, *desdobra_ = nullptr, *descrSubTipo_ = nullptr, *descrDesdobra_ = nullptr, *codigoTce_ = nullptr;
    QPushButton *btnIncluir_ = nullptr, *btnAlterar_ = nullptr, *btnExcluir_ = nullptr, *btnConfirmar_ = nullptr, *btnFechar_ = nullptr;
};

class TFrmLocSubTipo : public QDialog {
    Q_OBJECT
public:
    TFrmLocSubTipo(TdmExtraConfig &dm, QWidget *pai = nullptr);
    void filtra(const QString &texto);
    void confirmar();
    QTableView *grade() const { return grade_; }

private:
    TdmExtraConfig &dm_;
    QTableView *grade_ = nullptr;
    ModeloTabela *modelo_ = nullptr;
};

class TFrmExtraConfig : public QDialog {
    Q_OBJECT
public:
    // `arquivoParametros`: the settings file ("TCEMSPARAM.INI" of the data folder); empty: none kept.
    TFrmExtraConfig(std::unique_ptr<TdmExtraConfig> dm, const QString &arquivoParametros = {}, QWidget *pai = nullptr);
    ~TFrmExtraConfig() override;

    TdmExtraConfig &dm() const { return *dm_; }
    QTableView *grade() const { return grade_; }
    // Linking for the current account (double click); the list is refreshed afterwards. The screen
    // opened is handed to `aoAbrir` before it runs (tests drive it there).
    void vinculaAtual();
    void adicionarAlterar();
    std::function<void(TFrmCadTipoExtra &)> aoAbrir;

private:
    void recarrega();
    void mostraDescricao();
    void abreCadastro(const QString &conta);

    std::unique_ptr<TdmExtraConfig> dm_;
    QString arquivoParametros_;
    QComboBox *entidade_ = nullptr;
    QTableView *grade_ = nullptr;
    ModeloTabela *modelo_ = nullptr;
    QLabel *descricao_ = nullptr;
};
