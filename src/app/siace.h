#pragma once
// TFrmSIACE "Gerador de Arquivos SIACE/LRF": the clerk picks the bimester, the folder and the files, and
// "&Gerar Arquivos" writes them (siace/siace.h).
//
// The run works on a thread of its own, over its own attachment to the year's database, with a module of
// its own (FioDeTrabalho, as the generation screen's runs): the window's thread never waits for it. The
// file label and the bars are kept by the run and taken by the screen every 50 ms; the SQL tab's lines and
// any box the run shows arrive as queued calls in the order the run made them, its end last.
//
// While a run is on the choices and "&Gerar Arquivos" are locked. "Cancelar" cancels it: it stops at its
// next line or statement (a statement running is stopped on the spot), the file being written is
// removed, the complete ones stay, and the screen says which files were not written. Outside a run
// "Cancelar" closes the screen. Closing the screen during a run asks first; on "Sim" the run is cancelled
// and awaited before the screen goes. The screen destroyed during a run cancels it and waits for it.

#include "siace/siace.h"

#include <QDialog>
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
class QTimer;
class TDM;

class TFrmSIACE : public QDialog, public TelaSIACE {
    Q_OBJECT
public:
    explicit TFrmSIACE(TDM &tdm, QWidget *pai = nullptr);
    ~TFrmSIACE() override;

    // "&Gerar Arquivos": the run started on its own thread (returns at once; rodando() until its end).
    void gerarArquivos();
    // "Cancela&r": during a run the run is cancelled (its end tells the clerk); otherwise the screen closes.
    void cancelar();
    // The run on, if any, cancelled and awaited here; its end handled without a box.
    void cancelaEAguarda();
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
    // Under the folder: the folder's last export did not end (empty and hidden otherwise).
    QLabel *lblIncompleta = nullptr;
    // Looks at the folder typed for the marker of an unfinished export.
    void mostraExportacaoIncompleta();

    // TelaSIACE
    BotaoMensagem mostraMensagem(const QString &texto, TipoMensagem tipo, BotoesMensagem botoes) override;
    void defineArquivoAtual(const QString &texto) override;
    void defineBarra(Barra barra, int feito, int total) override;
    void insereLinhaSql(const QString &linha) override;
    void limpaSql() override;
    void atualizaTela() override;

    // The question asked when the screen is closed during a run.
    static inline const QString PerguntaCancelamento =
        QStringLiteral("Existe uma geração de arquivos em andamento. Deseja cancelá-la?");
    static inline const QString CancelamentoAposOFim =
        QStringLiteral("A geração terminou antes que o cancelamento fosse atendido: os arquivos gravados estão completos.");

protected:
    void reject() override;
    void closeEvent(QCloseEvent *evento) override;

private:
    struct Execucao; // a run: its thread and attachment, its screen proxy, its module

    // Whether the screen may go: outside a run yes; during a run the clerk is asked, and on "Sim" the
    // run is cancelled and awaited.
    bool liberaRun();
    // The end of a run, on this thread.
    void terminaExportacao(const ResultadoSIACE &resultado);
    // The box of the last result.
    void mostraResultado();
    void travaEscolhas(bool travar);

    TDM &tdm_;
    std::unique_ptr<TDmSIACE> dm_;
    std::unique_ptr<Execucao> execucao_;
    QTimer *relogioProgresso_ = nullptr;
    QList<QWidget *> escolhas_; // locked during a run
    QComboBox *cbEntidade_ = nullptr;
    QDateEdit *dtInicial_ = nullptr;
    QDateEdit *dtFinal_ = nullptr;
    QLabel *lblRegistro_ = nullptr;
    QProgressBar *barraTotal_ = nullptr;
    QProgressBar *barraParcial_ = nullptr;
    ResultadoSIACE resultado_;
    bool rodando_ = false;
    bool cancelamentoPedido_ = false; // "Cancelar" pressed during the current run
    bool fimSilencioso_ = false;      // the run's end handled without boxes (cancelaEAguarda)
};
