#pragma once
// The report screens: "Anexos Ensino/Saúde" (TFrmAnexos: the period, the seven annexes, the amounts H and
// the FUNDEB manager) and "Demonstrativos da Resolução 012/2016" (TFrmRelatorios, with the surplus-analysis
// dialog TFrmSuplementacaoSuperavit). The reports are built by the modules of src/reports; a screen only
// collects the choices and shows the print preview.

#include "reports/documento.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TDM;

// Saves `doc` as a PDF in the year's data folder (or the temporary folder) and opens the print preview.
void mostraRelatorioImpresso(QWidget *pai, TDM &tdm, const relatorios::DocumentoRelatorio &doc);

class TFrmAnexos : public QWidget {
    Q_OBJECT
public:
    TFrmAnexos(TDM &tdm, int entidade, QWidget *pai = nullptr);
    ~TFrmAnexos() override;

    // Prints the annex of list row `linha` (0 = ANEXO II ... 6 = ANEXO VIII), as a click on it does.
    void imprimeAnexo(int linha);

    QDateEdit *dtDe = nullptr;
    QDateEdit *dtAte = nullptr;
    QListWidget *ListView1 = nullptr;
    QLineEdit *vlrEnsino = nullptr;
    QLineEdit *vlrSaude = nullptr;
    QLineEdit *gestorNome = nullptr, *gestorCpf = nullptr, *gestorCargo = nullptr, *gestorEndereco = nullptr, *gestorTelefone = nullptr;

private:
    void leGestor();
    void gravaGestor();

    TDM &tdm_;
    int entidade_;
};

class TFrmRelatorios : public QDialog {
    Q_OBJECT
public:
    TFrmRelatorios(TDM &tdm, int entidade, QWidget *pai = nullptr);
    // Item 0: the excess-revenue report; item 1: the surplus-analysis dialog.
    void executa(int item);
    QListWidget *lstMensais = nullptr;

private:
    TDM &tdm_;
    int entidade_;
};

class TFrmSuplementacaoSuperavit : public QDialog {
    Q_OBJECT
public:
    TFrmSuplementacaoSuperavit(TDM &tdm, int entidade, QWidget *pai = nullptr);
    // "&Imprimir": false (with the message shown) when the entity is missing.
    bool imprimir();

    QRadioButton *consolidado = nullptr, *REntidade = nullptr;
    QLineEdit *editempresa = nullptr;
    QToolButton *btnPesquisaEmpresa = nullptr; // "Consulta tabela de Entidades"
    QLabel *lblEmpresa = nullptr;              // the entity's name
    // The entity search (tests stand in for it): the chosen entity and its name.
    std::function<std::optional<std::pair<int, QString>>(QWidget *)> abrePesquisaEntidade;
    QDateEdit *DATAFINAL = nullptr;
    QCheckBox *chextra = nullptr, *chRpNProcessado = nullptr, *chRpProcessado = nullptr, *chApagarNProcessado = nullptr,
              *chApagarProcessado = nullptr;
    QLineEdit *EDTIT = nullptr;

private:
    TDM &tdm_;
    int entidade_;
};
