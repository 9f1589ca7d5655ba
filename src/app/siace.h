#pragma once
// TFrmSIACE "Gerador de Arquivos SIACE/LRF": the clerk picks the bimester, the folder and the files, and
// "&Gerar Arquivos" writes them (siace/siace.h). The run works on the window's thread and lets the window
// repaint between lines; while it runs the buttons are off and the screen cannot be closed, so the module
// is never freed under a running file.

#include "siace/siace.h"

#include <QDialog>
#include <QElapsedTimer>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class TDM;

class TFrmSIACE : public QDialog, public TelaSIACE {
    Q_OBJECT
public:
    explicit TFrmSIACE(TDM &tdm, QWidget *pai = nullptr);
    ~TFrmSIACE() override;

    // "&Gerar Arquivos".
    void gerarArquivos();
    // "Marcar/Desmarcar Todos.": every item of the list takes the box's state.
    void marcaTodos(bool marcado);
    bool rodando() const { return rodando_; }
    const ResultadoSIACE &ultimoResultado() const { return resultado_; }

    QLineEdit *edPasta = nullptr;
    QComboBox *cbBimestre = nullptr;
    QListWidget *checkLista = nullptr;
    QCheckBox *ckTodos = nullptr;
    QPushButton *btnGerar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QTabWidget *abas = nullptr;
    QPlainTextEdit *memoSQL = nullptr;
    QLabel *lblArquivo = nullptr;

    // TelaSIACE
    BotaoMensagem mostraMensagem(const QString &texto, TipoMensagem tipo, BotoesMensagem botoes) override;
    void defineArquivoAtual(const QString &texto) override;
    void defineBarra(Barra barra, int feito, int total) override;
    void insereLinhaSql(const QString &linha) override;
    void limpaSql() override;
    void atualizaTela() override;

protected:
    void reject() override;
    void closeEvent(QCloseEvent *evento) override;

private:
    std::unique_ptr<TDmSIACE> dm_;
    QComboBox *cbEntidade_ = nullptr;
    QDateEdit *dtInicial_ = nullptr;
    QDateEdit *dtFinal_ = nullptr;
    QLabel *lblRegistro_ = nullptr;
    QProgressBar *barraTotal_ = nullptr;
    QProgressBar *barraParcial_ = nullptr;
    ResultadoSIACE resultado_;
    QElapsedTimer relogio_;
    bool rodando_ = false;
};
