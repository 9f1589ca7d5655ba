#pragma once
// TFrmConfigSaldosMG: the screen "Gerar Saldos do Balancete". The operator chooses the month and year, the
// BALANCETE file produced for them and the entity; "Gravar" stores the file's balances in the balance
// table (registries/saldos_balancete.h), from which the next month's trial balance opens.

#include <QDialog>

#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QLabel;
class QLineEdit;
namespace fb {
class Banco;
}

class TFrmConfigSaldosMG : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConfigSaldosMG(fb::Banco &conexao, QWidget *pai = nullptr);

    QComboBox *cmbMes() const { return cmbMes_; }
    QLineEdit *edtAno() const { return edtAno_; }
    QLineEdit *edpasta() const { return edpasta_; }
    QLineEdit *edtEmpresa() const { return edtEmpresa_; }
    QLabel *lblEmpresa() const { return lblEmpresa_; }

    // "Gravar": true when the balances were stored (the message says so either way).
    bool gravar();
    // The entity field left: its name, or the search when there is no such entity.
    void edtEmpresaExit();
    void btnPesqEmpresaClick();

    // The entity search (tests stand in for it): the chosen entity and its name.
    std::function<std::optional<std::pair<int, QString>>(QWidget *)> abrePesquisaEntidade;

private:
    fb::Banco &conexao_;
    QComboBox *cmbMes_ = nullptr;
    QLineEdit *edtAno_ = nullptr;
    QLineEdit *edpasta_ = nullptr;
    QLineEdit *edtEmpresa_ = nullptr;
    QLabel *lblEmpresa_ = nullptr;
};
