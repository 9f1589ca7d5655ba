#pragma once
// TFrmDeducaoReceita: the modal screen "Deduções da Receita do FUNDEB" over the revenue-deduction registry
// (TdmDeducaoReceita). A grid of the budget's deductions; the court code of a deduction is typed in its
// cell or chosen from the court's list with F2 (TFrmLocRecFundeb), and written at once. The grid adds and
// removes no row. A write the database refuses is shown by the program's error message and undone.

#include "app/widgets.h"

#include <QDialog>
#include <memory>

class QTableView;
class TdmDeducaoReceita;

// The deductions grid: only the court code can be typed; a typed code is written at once.
class ModeloDeducoes : public ModeloTabela {
    Q_OBJECT
public:
    ModeloDeducoes(TdmDeducaoReceita &dm, QWidget *tela);
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel = Qt::EditRole) override;
    static constexpr int ColunaValor = 3;
    static constexpr int ColunaCodigo = 4;

private:
    TdmDeducaoReceita &dm_;
    QWidget *tela_;
};

// The court's codes that can be chosen (title " RECEITAS FUNDEB TCE-MG"); a double click confirms.
class TFrmLocRecFundeb : public QDialog {
    Q_OBJECT
public:
    TFrmLocRecFundeb(TdmDeducaoReceita &dm, QWidget *pai = nullptr);
    // The code of the list's current row (empty when none).
    QString codigoEscolhido() const;

private:
    TdmDeducaoReceita &dm_;
};

class TFrmDeducaoReceita : public QDialog {
    Q_OBJECT
public:
    // The screen owns the module; the deductions are loaded at once.
    explicit TFrmDeducaoReceita(std::unique_ptr<TdmDeducaoReceita> dm, QWidget *pai = nullptr);
    ~TFrmDeducaoReceita() override;

    TdmDeducaoReceita &dm() const { return *dm_; }
    // F2 on the grid: the list of codes; a code confirmed there becomes the current deduction's.
    void abreLista();
    // Writes `codigo` as the current deduction's court code (what the list's confirmation does).
    void gravaCodigo(const QString &codigo);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    std::unique_ptr<TdmDeducaoReceita> dm_;
    QTableView *grade_ = nullptr;
    ModeloDeducoes *modelo_ = nullptr;
};
