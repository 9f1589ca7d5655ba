#pragma once
// TFRM_GERA2017 "GERADOR DE ARQUIVO": the generation screen. The operator chooses municipality, entity,
// month, kind, LRF option, target folder and the files, and starts a run of its own generator
// (TdmGera2017); the screen shows the run through TelaGeracao, keeps the last choices in "TCEMGPARAM.ini"
// (data folder of the year, section "TCEMG"), and shows the validation log (the last run's, read back when
// the screen opens) and the SQL of each file.
//
// The run executes on a thread of its own, over its own attachment to the year's database, with a generator
// of its own (TFRM_GERA2017::Execucao, over FioDeTrabalho of app/trabalho.h, which the SIACE/LRF screen
// shares); the screen's thread never waits for it. What the run shows reaches
// the screen on the screen's thread: labels and progress bars are kept by the run's Tela and taken by the
// screen every 50 ms (a run moves them hundreds of thousands of times); the file list, the SQL tab and the
// log tab's file filter arrive as queued calls in the order the run made them; a message of the run is
// shown by the screen while the run waits for the answer. The end of the run arrives the same way, last;
// only then does the screen's generator take the run's validation log, which the log grid reads.
//
// Invariants while a run is on:
// - a second start is ignored, and the choices (lists, folder, entity, check-list, zip box) are locked, so
//   nothing the run reads changes under it;
// - "Cancelar", closing the screen or the main window cancel the run (TdmGera2017::cancela, safe from this
//   thread): it stops at its next row, query or file, drops the file being written, and ends as
//   cancelled. The main window asks the clerk first (TFRM_PRINCIPAL::liberaGeracao) and, on "Sim", has
//   the run cancelled and awaited here (cancelaEAguarda) before it frees the screen or ends. The screen destroyed during a run waits for the run's thread after cancelling it; the
//   run's queued calls go with the screen.

#include "engine/contexto.h"
#include "engine/listas.h"
#include "engine/tela.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class AbaLogErros;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;
class TDM;
class TdmGera2017;
struct ResultadoGeracao;

// The Tela of the desktop: what a run shows, applied at once to the controls of the screen. Used on the
// screen's thread only (the run's own Tela hands its calls over to it).
class TelaGeracao : public Tela {
public:
    explicit TelaGeracao(QWidget *pai) : pai_(pai) {}

    // The controls a run shows itself on (set once, when the screen is built).
    struct Controles {
        QPointer<QLabel> erros, arquivoAtual, registroAtual;
        QPointer<QProgressBar> arquivos, registros;
        QPointer<QTreeWidget> lista;
        QPointer<QPlainTextEdit> sql;
        QPointer<QComboBox> arquivosLog; // the log tab's file filter
        QPointer<QPushButton> confirma, fechar;
        QPointer<QCheckBox> zipar;
    };
    Controles controles;

    // --- Tela ------------------------------------------------------------------------------------------
    BotaoMensagem mostraMensagem(const QString &texto, TipoMensagem tipo, BotoesMensagem botoes) override;
    void defineRotulo(Rotulo rotulo, const QString &texto) override;
    void defineBarra(Barra barra, int feito, int total) override;
    void atualizaTela() override;
    void defineExecutando(bool executando) override;
    void insereLinhaSql(const QString &linha) override;
    void limpaSql() override;
    void reiniciaArquivosComEntradas() override;
    void insereArquivoComEntradas(const QString &arquivo) override;
    void adicionaLinhaArquivo(const QString &arquivo, int imagem, const QString &tipo) override;
    void completaLinhaArquivo(const QString &linhas, const QString &data, const QString &tamanho,
                              const QString &status, int imagem) override;
    void limpaListaArquivos() override;
    void rolaListaArquivos() override;

private:
    QLabel *rotulo(Rotulo r) const;
    void aplicaBarra(Barra barra);

    QPointer<QWidget> pai_;
    QTreeWidgetItem *linhaAtual_ = nullptr;           // the current row; only valid while the file list lives
};

class TFRM_GERA2017 : public QWidget {
    Q_OBJECT
public:
    // Over the database module of the program (or of a test).
    explicit TFRM_GERA2017(TDM &tdm, QWidget *pai = nullptr);
    ~TFRM_GERA2017() override;

    TdmGera2017 &dm() const;
    TelaGeracao &tela() const;
    bool rodando() const { return rodando_; }

    // The screen shown (once): tabs, iniciaForm, settings into the controls, entity look-up, kind change,
    // "Todos", start enabled, the SQL tab for the support flag file. Also run by the first showEvent.
    void inicia();
    // Full path of "TCEMGPARAM.ini" (data folder of the year).
    QString arquivoParametros() const;
    void carregaParametros();
    void gravaParametros();

    // Entity field left: name, organ and unit, the procurement responsibles; a number that does not exist
    // opens the entity search.
    void consultaEntidade();
    // The entity "...": the search dialog; on OK its number and name go to the fields (and are looked up).
    void pesquisaEntidade();
    // Kind list changed.
    void mudaTipo();
    // "Todos" and the three group boxes clicked (with their new state).
    void clicaTodos(bool marcado);
    void clicaGrupo(listas::Grupo grupo, bool marcado);
    // "&Iniciar Geração": the run started on its own thread (returns at once; rodando() until its end).
    void iniciarGeracao();
    // "Cancelar" / "Fechar".
    void fecharOuCancelar();
    // The run on, if any, cancelled and awaited here (its thread ended, its attachment closed); the screen
    // left as after a cancel, without the box. For whoever frees the screen or ends the program next.
    void cancelaEAguarda();
    // "Imprimir" of the log tab.
    void imprimirLog();
    // A double-click on a row of the file list: the log tab, filtered to that file ("ORGAO.CSV" is the
    // log's "ORGAO"). A file without entries is said so; ignored during a run.
    void mostraLogDoArquivo(const QString &arquivo);
    // Opens a folder or address with the desktop's program (tests replace it); false when none opened it.
    std::function<bool(const QUrl &)> abreNoSistema;
    // The choices on the screen, as the run takes them, for the entity `entidade`.
    EscolhasGeracao escolhas(int entidade) const;

    // The entity search; returns the chosen (number, name), nothing when cancelled. Set by default to the
    // search dialog; tests replace it.
    std::function<std::optional<std::pair<int, QString>>(QWidget *pai)> abrePesquisaEntidade;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Motor;    // TelaGeracao + the screen's TdmGera2017 (entity look-up, the last run's log)
    struct Execucao; // a run: its attachment, its Tela, its generator, its thread

    void montaTela();
    QWidget *montaAbaGeracao();
    QWidget *montaAbaArquivos();
    QWidget *montaAbaSql();
    // The check-list model onto the widgets (their signals blocked: this is no operator click).
    void mostraListaArquivos();
    // Choices locked during a run.
    void travaEscolhas(bool travar);
    // The end of a run, on this thread: its result as the screen shows it.
    void terminaGeracao(const ResultadoGeracao &resultado);
    // After a cancel: list, bars and error counter back to empty, "Processo Cancelado!" (when `avisa`).
    void mostraCancelamento(bool avisa = true);
    // Moves the focus to the control the generator named ("ComboTipo", "Edpasta"...).
    void focaComponente(const QString &nome);
    void filtraLog(int tipo, const QString &arquivo);
    void mostraAba(QWidget *aba, bool visivel);
    // The log the last run left in the year's data folder ("LOG_ERROS.XML"; a run that did not end left
    // its "GERAÇÃO NÃO CONCLUÍDA" entry) into the log tab, shown; nothing when there is none.
    void carregaUltimoLog();

    TDM &tdm_;
    std::shared_ptr<Motor> motor_;
    std::unique_ptr<Execucao> execucao_; // the run on, if any
    QTimer *relogioProgresso_ = nullptr; // takes the run's labels and bars onto the screen
    listas::ListaArquivos lista_;
    bool iniciada_ = false;
    bool rodando_ = false;
    bool fimSilencioso_ = false; // the run's end handled without boxes (cancelaEAguarda)
    bool cancelamentoPedido_ = false; // "Cancelar" pressed during the current run
    bool consultandoEntidade_ = false;
    QString entidadeConsultada_; // the field's text at the last look-up

    QTabWidget *abas_ = nullptr;
    QWidget *abaGeracao_ = nullptr;
    AbaLogErros *abaLog_ = nullptr;
    QWidget *abaArquivos_ = nullptr;
    QWidget *abaSql_ = nullptr;
    QWidget *painelEscolhas_ = nullptr;

    QTreeWidget *LstArqs = nullptr;
    QLabel *lblErros = nullptr;
    QComboBox *comboMES = nullptr;
    QComboBox *comboMUN = nullptr;
    QLineEdit *edPasta = nullptr;
    QToolButton *btnPasta = nullptr;
    QLineEdit *edEntidade = nullptr;
    QLabel *lblNomeEntidade = nullptr;
    QToolButton *btnPesquisa = nullptr;
    QCheckBox *chLicitacao = nullptr;
    QComboBox *comboTIPO = nullptr;
    QComboBox *comboLRF = nullptr;
    QLineEdit *edOrgao = nullptr;
    QLineEdit *edUnidade = nullptr;
    QCheckBox *ckAmbienteTeste = nullptr;
    QCheckBox *ckApenasLog = nullptr;
    QLabel *lblArqAtual = nullptr;
    QLabel *lblRegAtual = nullptr;
    QProgressBar *progTotal = nullptr;
    QProgressBar *progParcial = nullptr;
    QListWidget *checkTXT = nullptr;
    QCheckBox *ckTodos = nullptr;
    QCheckBox *ckGrupos[listas::QuantidadeGrupos] = {};
    QPlainTextEdit *Memo1 = nullptr;
    QLabel *lblAmbTeste = nullptr;
    QLabel *lblArquivoZip = nullptr;       // the archive of the last run, when one was made
    QPushButton *btnAbrirPasta = nullptr;  // opens its folder
    QCheckBox *ckZipar = nullptr;
    QPushButton *btnFechar = nullptr;
    QPushButton *btnConfirma = nullptr;
};
