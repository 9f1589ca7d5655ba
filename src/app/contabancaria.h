#pragma once
// Tfrm_contabancaria: the modal screen " Relacionamento das Contas Bancárias" over TdmContaBancaria. The
// grid `DBGrid1` lists every treasury account; only the column "Cod. TCE" can be typed, and only digits.
// "&OK" saves (one transaction) and says so; a failed save shows the database's message and keeps what
// was typed; "&Cancelar" closes without saving.

#include <QAbstractTableModel>
#include <QDialog>
#include <memory>

class TdmContaBancaria;
class Tabela;
class QTableView;

class ModeloContaBancaria : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloContaBancaria(Tabela &tabela, QObject *pai = nullptr) : QAbstractTableModel(pai), tabela_(tabela) {}
    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    // Only the code column takes a value, reduced to its digits.
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel = Qt::EditRole) override;
    void recarrega();

private:
    Tabela &tabela_;
};

class Tfrm_contabancaria : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_contabancaria(std::unique_ptr<TdmContaBancaria> dm, QWidget *pai = nullptr);
    ~Tfrm_contabancaria() override;

    TdmContaBancaria &dm() const { return *dm_; }
    QTableView *grade() const { return grade_; }
    // "&OK": saves; true when saved.
    bool ok();

private:
    std::unique_ptr<TdmContaBancaria> dm_;
    ModeloContaBancaria *modelo_ = nullptr;
    QTableView *grade_ = nullptr;
};
