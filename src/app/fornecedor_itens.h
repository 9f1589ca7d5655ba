#pragma once
// Tfrm_fornecedor and Tfrm_itens: the screens that correct the dates deciding in which month a supplier
// or a product goes to the court. The search fields fill the grid (Enter in any of them searches); the
// date fields show the grid's current row and are written into it when the row is left or saved; "&OK"
// saves and keeps the screen open, "&Cancelar" closes it without saving.

#include <QDialog>
#include <memory>

class QLineEdit;
class QTableView;
class ModeloTabela;
class TdmFornecedor;
class TdmItens;
class Tabela;

class TFrmDatasCadastro : public QDialog {
    Q_OBJECT
public:
    QTableView *grade() const { return grade_; }
    // "&OK": the typed dates into the row, then the module's save; the message shown.
    bool ok();
    // "Pesquisar".
    virtual void pesquisar() = 0;

protected:
    TFrmDatasCadastro(Tabela &tabela, QWidget *pai);
    // The grid, the dates of the current row and the buttons, after the subclass added its search row.
    void montaResto(const QStringList &camposData, const QStringList &rotulosData);
    QLineEdit *campoPesquisa(const QString &rotulo, const QString &nome);
    void mostraResultado(bool ok, const QString &erro);
    virtual bool salvaModulo(QString &mensagem) = 0;
    bool gravaDatas();

    Tabela &tabela_;
    ModeloTabela *modelo_ = nullptr;
    QTableView *grade_ = nullptr;
    QWidget *datas_ = nullptr;
    class QHBoxLayout *linhaPesquisa_ = nullptr;
    class QVBoxLayout *vbox_ = nullptr;
};

class Tfrm_fornecedor : public TFrmDatasCadastro {
    Q_OBJECT
public:
    explicit Tfrm_fornecedor(std::unique_ptr<TdmFornecedor> dm, QWidget *pai = nullptr);
    ~Tfrm_fornecedor() override;
    TdmFornecedor &dm() const { return *dm_; }
    void pesquisar() override;

protected:
    bool salvaModulo(QString &mensagem) override;

private:
    std::unique_ptr<TdmFornecedor> dm_;
    QLineEdit *edNome_, *edDocumento_, *edCodigo_;
};

class Tfrm_itens : public TFrmDatasCadastro {
    Q_OBJECT
public:
    explicit Tfrm_itens(std::unique_ptr<TdmItens> dm, QWidget *pai = nullptr);
    ~Tfrm_itens() override;
    TdmItens &dm() const { return *dm_; }
    void pesquisar() override;

protected:
    bool salvaModulo(QString &mensagem) override;

private:
    std::unique_ptr<TdmItens> dm_;
    QLineEdit *edCodigo_, *edDescricao_;
};
