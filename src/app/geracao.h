#pragma once
// TFRM_GERA2017 "GERADOR DE ARQUIVO": the generation screen. The operator chooses municipality, entity,
// month, kind, LRF option, target folder and the files, and starts a run of its own generator
// (TdmGera2017); the screen shows the run through TelaGeracao, keeps the last choices in "TCEMGPARAM.ini"
// (data folder of the year, section "TCEMG"), and shows the validation log and the SQL of each file.
//
// The run executes on this screen's thread. TelaGeracao lets pending input in and repaints at most every
// ~50 ms (never per call), and labels and progress bars set during a run reach their widgets at those
// moments, so a run of hundreds of thousands of records stays fast while "Cancelar" stays clickable.
//
// Invariants while a run is on:
// - a second start is ignored, and the choices (lists, folder, entity, check-list, zip box) are locked, so
//   nothing the run reads changes under it;
// - closing the screen cancels the run first (every further file refused, every further log entry
//   ignored). The generator and TelaGeracao live in a block shared with the running start handler, and
//   TelaGeracao reaches its widgets only through guarded pointers, so a screen destroyed in the middle of
//   a run leaves the run to unwind on a screen that no longer shows anything.

#include "engine/contexto.h"
#include "engine/listas.h"
#include "engine/tela.h"

#include <QElapsedTimer>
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
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;
class TdmGera2017;

// The Tela of the desktop: what a run shows, applied to the controls of the screen.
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

    // While on, label texts and progress bars are kept and reach their widgets at the next repaint tick
    // (or at `descarrega`); off, they are applied at once.
    void defineEmExecucao(bool emExecucao);
    // Applies the pending label texts and progress bars to their widgets.
    void descarrega();
    // Times the screen let pending input in (tests measure the throttle with it).
    int repinturas() const { return repinturas_; }
    // The least time between two repaints (50 ms; tests that click during a run set 0).
    void defineIntervaloRepintura(int ms) { intervaloMs_ = ms; }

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
    std::map<Rotulo, QString> textosPendentes_;
    std::map<Barra, bool> barrasPendentes_;
    QTreeWidgetItem *linhaAtual_ = nullptr;           // the current row; only valid while the file list lives
    QElapsedTimer relogio_;
    bool emExecucao_ = false;
    int repinturas_ = 0;
    int intervaloMs_ = 50;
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
    // "&Iniciar Geração".
    void iniciarGeracao();
    // "Cancelar" / "Fechar".
    void fecharOuCancelar();
    // "Imprimir" of the log tab.
    void imprimirLog();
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
    struct Motor; // TelaGeracao + TdmGera2017, shared with a running start handler

    void montaTela();
    QWidget *montaAbaGeracao();
    QWidget *montaAbaArquivos();
    QWidget *montaAbaSql();
    // The check-list model onto the widgets (their signals blocked: this is no operator click).
    void mostraListaArquivos();
    // Choices locked during a run.
    void travaEscolhas(bool travar);
    // Moves the focus to the control the generator named ("ComboTipo", "Edpasta"...).
    void focaComponente(const QString &nome);
    void filtraLog(int tipo, const QString &arquivo);
    void mostraAba(QWidget *aba, bool visivel);

    TDM &tdm_;
    std::shared_ptr<Motor> motor_;
    listas::ListaArquivos lista_;
    bool iniciada_ = false;
    bool rodando_ = false;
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
    QCheckBox *ckZipar = nullptr;
    QPushButton *btnFechar = nullptr;
    QPushButton *btnConfirma = nullptr;
};
