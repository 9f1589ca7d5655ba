/*
 * The file generation screen: a panel of choices, a check-list of files, a list of the files being
 * written with their progress, a tab with the error log and a tab with SQL text. The choices are
 * read from and written to an INI settings file in the suite's D folder. A start builds an
 * Execucao, which holds its own thread, a TelaDoTrabalho and a generator. TelaDoTrabalho queues
 * the run's calls onto the screen's TelaGeracao and keeps only the latest labels and bars, which a
 * 50 ms timer carries onto the screen. When the run ends, terminaGeracao hands its log to the
 * screen's own generator (Motor), which the log tab and the entity lookups use. A close or a
 * "Cancelar" click only asks the run to cancel; destroying the screen cancels it and waits for it.
 */
#include "app/geracao.h"

#include "app/aplicacao.h"
#include "app/logtab.h"
#include "app/pesquisa.h"
#include "app/trabalho.h"
#include "data/datapacket.h"
#include "data/ini.h"
#include "data/tdm.h"
#include "data/valor.h"
#include "engine/catalogo.h"
#include "engine/gerador.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QDesktopServices>
#include <QUrl>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <chrono>
#include <climits>

namespace {

// The section and the file name of the settings that carregaParametros reads and gravaParametros
// writes.
const QString Secao = QStringLiteral("TCEMG");
const QString ArquivoParametros = QStringLiteral("TCEMGPARAM.ini");
// Its presence in the program's folder shows the tab "SQL do Arquivo" (support installations).
const QString ArquivoSuporteSql = QStringLiteral("pelomarfuxinq.ktw");
// The background of a finished row whose status ends with "COM ERROS!".
const QColor CorLinhaComErros(255, 230, 230);
const QString Atencao = QStringLiteral("Atenção");
// Shown when "Cancelar" was pressed but the run still reached a complete end.
const QString CancelamentoAposOFim =
    QStringLiteral("A geração terminou antes que o cancelamento fosse atendido: os arquivos gerados estão completos.");

// A position of a list as read from the settings: outside the list gives no choice.
void selecionaPosicao(QComboBox *combo, int posicao) {
    // For example, a stored 5 in a combo of 3 items, or the -1 written when nothing was chosen,
    // both leave the combo with no item selected.
    combo->setCurrentIndex(posicao >= 0 && posicao < combo->count() ? posicao : -1);
}

QGroupBox *grupo(const QString &titulo, QWidget *pai) {
    return new QGroupBox(titulo, pai);
}

// The choices must fit the main window's first size: group boxes with narrow margins. Their column sets
// the screen's height, and the main window un-maximised fits a 1366x768 desktop.
void margensCompactas(QWidget *painel) {
    // findChildren searches the whole tree, so every group box in the panel gets the narrow
    // margins, nested ones included.
    for (QGroupBox *g : painel->findChildren<QGroupBox *>())
        if (QLayout *l = g->layout()) {
            l->setContentsMargins(8, 4, 8, 4);
            l->setSpacing(4);
        }
}

} // namespace

// ------------------------------------------------------------------------------------------ TelaGeracao

QLabel *TelaGeracao::rotulo(Rotulo r) const {
    // A label that the controls do not hold gives null, and each caller then skips it.
    switch (r) {
    case Rotulo::Erros: return controles.erros;
    case Rotulo::ArquivoAtual: return controles.arquivoAtual;
    case Rotulo::RegistroAtual: return controles.registroAtual;
    }
    return nullptr;
}

BotaoMensagem TelaGeracao::mostraMensagem(const QString &texto, TipoMensagem tipo, BotoesMensagem botoes) {
    // On the screen's own thread a yes/no question preselects "Sim"; a question asked from a run's
    // thread preselects "Não" instead (see TelaDoTrabalho).
    return caixaMensagem(pai_.data(), Atencao, texto, tipo, botoes,
                         botoes == BotoesMensagem::SimNao ? BotaoMensagem::Sim : BotaoMensagem::Ok);
}

// Nothing runs long on the screen's thread: there is no pending input to let in.
void TelaGeracao::atualizaTela() {}

void TelaGeracao::defineRotulo(Rotulo r, const QString &texto) {
    if (QLabel *l = rotulo(r)) l->setText(texto);
}

void TelaGeracao::defineExecutando(bool executando) {
    // During a run the start button is off and the close button reads "Cancelar". The zip box is
    // enabled again when a run stops; travaEscolhas is what disables it during the run.
    if (controles.confirma) controles.confirma->setEnabled(!executando);
    if (controles.fechar) controles.fechar->setText(executando ? QStringLiteral("Cancelar") : QStringLiteral("Fechar"));
    if (!executando && controles.zipar) controles.zipar->setEnabled(true);
}

void TelaGeracao::insereLinhaSql(const QString &linha) {
    if (controles.sql) controles.sql->appendPlainText(linha);
}

void TelaGeracao::limpaSql() {
    if (controles.sql) controles.sql->clear();
}

void TelaGeracao::reiniciaArquivosComEntradas() {
    if (!controles.arquivosLog) return;
    controles.arquivosLog->clear();
    controles.arquivosLog->addItem(QStringLiteral("TODOS"));
    controles.arquivosLog->setCurrentIndex(0);
}

void TelaGeracao::insereArquivoComEntradas(const QString &arquivo) {
    if (controles.arquivosLog) controles.arquivosLog->addItem(arquivo);
}

// The arguments are ignored: aplicaBarra reads the bar's state from estadoBarra.
void TelaGeracao::defineBarra(Barra barra, int, int) { aplicaBarra(barra); }

void TelaGeracao::aplicaBarra(Barra barra) {
    QProgressBar *p = barra == Barra::Arquivos ? controles.arquivos.data() : controles.registros.data();
    if (!p) return;
    const auto [feito, total] = estadoBarra(barra);
    // A range of 0..0 would make the bar a "busy" animation: an empty bar is 0 of 1.
    const int maximo = std::max(1, std::max(total, feito));
    // The range is set again only when it has changed.
    if (p->maximum() != maximo || p->minimum() != 0) p->setRange(0, maximo);
    p->setValue(std::clamp(feito, 0, maximo));
}

void TelaGeracao::adicionaLinhaArquivo(const QString &arquivo, int imagem, const QString &tipo) {
    QTreeWidget *lista = controles.lista;
    if (!lista) {
        // Without a list there is no current row, so the completaLinhaArquivo that follows does
        // nothing.
        linhaAtual_ = nullptr;
        return;
    }
    // The new row goes to the end of the list and becomes the row that the next
    // completaLinhaArquivo fills. Its line and size columns (2 and 4) are right-aligned.
    linhaAtual_ = new QTreeWidgetItem(lista, QStringList{arquivo, tipo});
    // The columns are narrow (the list shares the tab with the choices): the full text on hover.
    linhaAtual_->setToolTip(0, arquivo);
    linhaAtual_->setToolTip(1, tipo);
    linhaAtual_->setIcon(0, imagemEstado(imagem));
    linhaAtual_->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    linhaAtual_->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
}

void TelaGeracao::completaLinhaArquivo(const QString &linhas, const QString &data, const QString &tamanho,
                                       const QString &status, int imagem) {
    QTreeWidget *lista = controles.lista;
    if (!lista || !linhaAtual_) return;
    // Columns 2 to 5 hold the line count, date, size and status, and each gets its own text as a
    // tooltip.
    linhaAtual_->setText(2, linhas);
    linhaAtual_->setText(3, data);
    linhaAtual_->setText(4, tamanho);
    linhaAtual_->setText(5, status);
    for (int i = 2; i <= 5; ++i) linhaAtual_->setToolTip(i, linhaAtual_->text(i));
    linhaAtual_->setIcon(0, imagemEstado(imagem));
    QBrush fundo;
    // The end of the status chooses the background: light red for errors, the palette's button
    // brush for warnings. Any other status keeps the default background.
    if (status.endsWith(QStringLiteral("COM ERROS!"))) fundo = QBrush(CorLinhaComErros);
    else if (status.endsWith(QStringLiteral("COM ADVERTÊNCIA!"))) fundo = lista->palette().brush(QPalette::Button);
    if (fundo.style() != Qt::NoBrush)
        for (int i = 0; i < lista->columnCount(); ++i) linhaAtual_->setBackground(i, fundo);
}

void TelaGeracao::limpaListaArquivos() {
    // clear() deletes every item, so the pointer is reset first so that it never points to a
    // deleted row.
    linhaAtual_ = nullptr;
    if (controles.lista) controles.lista->clear();
}

void TelaGeracao::rolaListaArquivos() {
    if (controles.lista) controles.lista->scrollToBottom();
}

// ----------------------------------------------------------------------------------------- the screen

struct TFRM_GERA2017::Motor {
    // The screen's own Tela and generator. dm() returns this generator, which the entity lookups
    // and the log tab use; every run has its own in Execucao.
    TelaGeracao tela;
    TdmGera2017 gerador; // after tela: it holds a reference to it
    Motor(TDM &tdm, QWidget *pai) : tela(pai), gerador(tdm, tela) {}
};

namespace {

// The Tela of a run on its own thread (FioDeTrabalho). Labels and bars are only kept here: a run moves
// them after every row, and the screen takes the latest state every 50 ms (entrega). Every other call
// reaches the screen's TelaGeracao as a queued call on the screen's thread, in the order the run made it.
// A message waits for the clerk's answer, or for a cancel (its default answer then, the box not shown).
class TelaDoTrabalho : public Tela {
public:
    // destino_ is the screen's TelaGeracao. It is used only inside calls posted back to the
    // screen's thread, apart from entrega, which the screen itself calls.
    TelaDoTrabalho(FioDeTrabalho &fio, TelaGeracao &destino) : fio_(fio), destino_(&destino) {}

    // The screen's thread: the labels and bars changed since the last call, onto the screen.
    void entrega() {
        // retira hands over only the entries changed since the last call. Each index is cast back
        // to the Rotulo or Barra it was stored under.
        const auto rotulos = rotulos_.retira();
        const auto barras = barras_.retira();
        for (std::size_t i = 0; i < rotulos.size(); ++i)
            if (rotulos[i]) destino_->defineRotulo(Rotulo(i), *rotulos[i]);
        for (std::size_t i = 0; i < barras.size(); ++i)
            if (barras[i]) destino_->avancaBarra(Barra(i), barras[i]->first, false, barras[i]->second);
    }

    BotaoMensagem mostraMensagem(const QString &texto, TipoMensagem tipo, BotoesMensagem botoes) override {
        // If the run is cancelled while a box is waiting, the run gets this default, so a
        // cancelled yes/no question is never answered "Sim".
        const BotaoMensagem padrao = botoes == BotoesMensagem::SimNao ? BotaoMensagem::Nao : BotaoMensagem::Ok;
        return fio_.pergunta(
            [this, texto, tipo, botoes] {
                entrega(); // what the clerk reads about must be on the screen behind the box
                return destino_->mostraMensagem(texto, tipo, botoes);
            },
            padrao);
    }
    // Each new text replaces the one before, so only the latest text of each label reaches the
    // screen at the next entrega.
    void defineRotulo(Rotulo rotulo, const QString &texto) override { rotulos_.define(static_cast<std::size_t>(rotulo), texto); }
    void defineBarra(Barra barra, int feito, int total) override {
        barras_.define(static_cast<std::size_t>(barra), std::make_pair(feito, total));
    }
    void atualizaTela() override {} // the screen takes the labels and bars on its own clock
    void defineExecutando(bool executando) override {
        // This and every call below go to the screen's thread in the order the run made them, with
        // their arguments captured by value.
        posta([executando](TelaGeracao *d) { d->defineExecutando(executando); });
    }
    void insereLinhaSql(const QString &linha) override {
        posta([linha](TelaGeracao *d) { d->insereLinhaSql(linha); });
    }
    void limpaSql() override { posta([](TelaGeracao *d) { d->limpaSql(); }); }
    void reiniciaArquivosComEntradas() override { posta([](TelaGeracao *d) { d->reiniciaArquivosComEntradas(); }); }
    void insereArquivoComEntradas(const QString &arquivo) override {
        posta([arquivo](TelaGeracao *d) { d->insereArquivoComEntradas(arquivo); });
    }
    void adicionaLinhaArquivo(const QString &arquivo, int imagem, const QString &tipo) override {
        posta([arquivo, imagem, tipo](TelaGeracao *d) { d->adicionaLinhaArquivo(arquivo, imagem, tipo); });
    }
    void completaLinhaArquivo(const QString &linhas, const QString &data, const QString &tamanho, const QString &status,
                              int imagem) override {
        posta([=](TelaGeracao *d) { d->completaLinhaArquivo(linhas, data, tamanho, status, imagem); });
    }
    void limpaListaArquivos() override { posta([](TelaGeracao *d) { d->limpaListaArquivos(); }); }
    void rolaListaArquivos() override { posta([](TelaGeracao *d) { d->rolaListaArquivos(); }); }

private:
    template <class F> void posta(F &&f) {
        // Runs on the screen's thread: the pointer to the screen's Tela travels with the call, and
        // the call is moved into the posted function.
        fio_.posta([d = destino_, f = std::forward<F>(f)]() mutable { f(d); });
    }

    FioDeTrabalho &fio_;
    TelaGeracao *destino_;
    // Three labels and two bars, matching the Rotulo values that TelaGeracao::rotulo handles and
    // the two Barra values.
    UltimosValores<QString, 3> rotulos_;
    UltimosValores<std::pair<int, int>, 2> barras_;
};

} // namespace

struct TFRM_GERA2017::Execucao {
    // Members are built in the order written and destroyed in reverse, so the thread outlives both
    // the Tela and the generator that use it.
    FioDeTrabalho fio;    // the thread and its own attachment
    TelaDoTrabalho tela;
    TdmGera2017 gerador;  // after fio and tela: it holds references to them
    ResultadoGeracao resultado; // written by the run's thread before it posts its end

    Execucao(TDM &tdm, QObject *contexto, TelaGeracao &destino)
        : fio(contexto), tela(fio, destino), gerador(fio.banco(), tela, tdm.caminhoSuite(QStringLiteral("D"))) {
        gerador.cnpjFornecedorSoftware = tdm.cnpjFornecedorSoftware();
        gerador.defineAnoInstalacao(tdm.ano());
        // A cancel sent through the thread also reaches the generator, which is what stops it at
        // its next row.
        fio.aoCancelar([this] { gerador.cancela(); });
    }
    // The run's thread uses the generator: it ends before the generator goes.
    ~Execucao() { fio.cancelaEAguarda(); }
    // Any thread. A long query of the run is stopped on the spot, not waited for.
    void cancela() { fio.cancela(); }
};

// The Motor must exist before montaTela: the log tab reads its generator's CdsLog and the controls
// are handed to its Tela.
TFRM_GERA2017::TFRM_GERA2017(TDM &tdm, QWidget *pai) : QWidget(pai), tdm_(tdm) {
    setObjectName(QStringLiteral("FRM_GERA2017"));
    setWindowTitle(QStringLiteral("GERADOR DE ARQUIVO"));
    motor_ = std::make_shared<Motor>(tdm_, this);
    // The default entity search: a modal company search returning the number and name chosen, or
    // nothing when it is not accepted. It can be replaced, since pesquisaEntidade only calls this
    // function.
    abrePesquisaEntidade = [this](QWidget *p) -> std::optional<std::pair<int, QString>> {
        TFrmPesquisaEmpresa pesquisa(dm().conexao(), p);
        if (pesquisa.exec() != QDialog::Accepted) return std::nullopt;
        return std::make_pair(int(pesquisa.empresa()), pesquisa.nome());
    };
    montaTela();
    // The timer carries a run's labels and bars onto the screen; it is started by iniciarGeracao
    // and stopped by terminaGeracao.
    relogioProgresso_ = new QTimer(this);
    relogioProgresso_->setInterval(50);
    connect(relogioProgresso_, &QTimer::timeout, this, [this] {
        if (execucao_) execucao_->tela.entrega();
    });
}

TFRM_GERA2017::~TFRM_GERA2017() {
    // A run in progress (the screen closed from outside) is cancelled and its thread awaited: it stops at
    // its next row. Its queued calls to this screen go with it.
    execucao_.reset();
    // The log grid reads the generator's table: the widgets go before the generator.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

TdmGera2017 &TFRM_GERA2017::dm() const { return motor_->gerador; }
TelaGeracao &TFRM_GERA2017::tela() const { return motor_->tela; }

void TFRM_GERA2017::montaTela() {
    auto *vbox = new QVBoxLayout(this);
    vbox->setContentsMargins(6, 6, 6, 6);

    abas_ = new QTabWidget(this);
    abas_->setObjectName(QStringLiteral("abas"));
    abaGeracao_ = montaAbaGeracao();
    // The log tab reads the table of the screen's own generator and never that of a run.
    abaLog_ = new AbaLogErros(dm().CdsLog, abas_);
    abaArquivos_ = montaAbaArquivos();
    abaSql_ = montaAbaSql();
    abas_->addTab(abaGeracao_, QStringLiteral("Geração de Arquivos"));
    abas_->addTab(abaLog_, QStringLiteral("Log de Erros"));
    abas_->addTab(abaArquivos_, QStringLiteral("Escolha os Arquivos"));
    abas_->addTab(abaSql_, QStringLiteral("SQL do Arquivo"));
    vbox->addWidget(abas_, 1);

    // Bottom bar.
    auto *rodape = new QHBoxLayout();
    // Shown while "Ambiente Teste" is ticked (see its handler below) and hidden again when inicia
    // runs.
    lblAmbTeste = new QLabel(QStringLiteral("AMBIENTE TESTE"), this);
    lblAmbTeste->setObjectName(QStringLiteral("lblAmbTeste"));
    lblAmbTeste->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    QFont fAmb = lblAmbTeste->font();
    fAmb.setPointSizeF(fAmb.pointSizeF() * 1.3);
    lblAmbTeste->setFont(fAmb);
    lblAmbTeste->hide();
    ckZipar = new QCheckBox(QStringLiteral("Zipar Arquivos Gerados?"), this);
    ckZipar->setObjectName(QStringLiteral("ckZipar"));
    btnFechar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setMinimumWidth(110);
    btnConfirma = new QPushButton(QStringLiteral("&Iniciar Geração"), this);
    btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
    btnConfirma->setMinimumWidth(140);
    btnConfirma->setDefault(false);
    btnConfirma->setAutoDefault(false);
    // The archive of the last run and a way to its folder (a clerk sends it from there).
    lblArquivoZip = new QLabel(this);
    lblArquivoZip->setObjectName(QStringLiteral("lblArquivoZip"));
    lblArquivoZip->hide();
    btnAbrirPasta = new QPushButton(QStringLiteral("Abrir Pasta"), this);
    btnAbrirPasta->setObjectName(QStringLiteral("btnAbrirPasta"));
    btnAbrirPasta->hide();
    connect(btnAbrirPasta, &QPushButton::clicked, this, [this] {
        // terminaGeracao sets the archive's full path as this button's tooltip, so the folder
        // opened is the one containing the last archive.
        const QString pasta = QFileInfo(btnAbrirPasta->toolTip()).absolutePath();
        // Failing to open the folder, or having no opener set, gives a warning box.
        if (!abreNoSistema || !abreNoSistema(QUrl::fromLocalFile(pasta)))
            caixaMensagem(this, Atencao, QStringLiteral("Não foi possível abrir a pasta \"%1\" neste computador.").arg(pasta),
                          TipoMensagem::Advertencia);
    });
    // The opener is assigned after the connection because the handler reads it only when the
    // button is clicked.
    abreNoSistema = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    rodape->addWidget(lblAmbTeste);
    rodape->addWidget(lblArquivoZip);
    rodape->addWidget(btnAbrirPasta);
    rodape->addStretch();
    rodape->addWidget(ckZipar);
    rodape->addSpacing(12);
    rodape->addWidget(btnFechar);
    rodape->addWidget(btnConfirma);
    vbox->addLayout(rodape);

    // The controls a run shows itself on.
    TelaGeracao &t = motor_->tela;
    // The widgets come in the order of TelaGeracao's controls. All of them exist at this point,
    // since the tabs were built above.
    t.controles = {lblErros, lblArqAtual, lblRegAtual, progTotal, progParcial, LstArqs, Memo1, abaLog_->comboXML(),
                   btnConfirma, btnFechar, ckZipar};
    // Both bars start empty before any run.
    t.avancaBarra(Barra::Arquivos, 0, false, 0);
    t.avancaBarra(Barra::Registros, 0, false, 0);

    // Handlers. The start is queued, so that the run never executes inside the button's own click
    // handling (the screen may be closed while the run lets input in).
    connect(btnConfirma, &QPushButton::clicked, this, &TFRM_GERA2017::iniciarGeracao, Qt::QueuedConnection);
    connect(btnFechar, &QPushButton::clicked, this, &TFRM_GERA2017::fecharOuCancelar);
    // activated fires only on a choice made by the user, not when carregaParametros sets the
    // index, which is why inicia calls mudaTipo itself.
    connect(comboTIPO, &QComboBox::activated, this, [this](int) { mudaTipo(); });
    connect(comboLRF, &QComboBox::activated, this, [this](int) { dm().mudaComboLRF(); });
    connect(ckAmbienteTeste, &QCheckBox::clicked, this, [this](bool marcado) { lblAmbTeste->setVisible(marcado); });
    connect(btnPesquisa, &QToolButton::clicked, this, &TFRM_GERA2017::pesquisaEntidade);
    connect(btnPasta, &QToolButton::clicked, this, [this] {
        const QString pasta = QFileDialog::getExistingDirectory(this, QStringLiteral("Salvar Arquivos em"), edPasta->text());
        if (pasta.isEmpty()) return;
        edPasta->setText(pasta.endsWith(u'/') ? pasta : pasta + u'/');
    });
    connect(ckTodos, &QCheckBox::clicked, this, &TFRM_GERA2017::clicaTodos);
    // One checkbox per group of files, each passing its own group.
    for (int g = 0; g < listas::QuantidadeGrupos; ++g)
        connect(ckGrupos[g], &QCheckBox::clicked, this, [this, g](bool marcado) { clicaGrupo(listas::Grupo(g), marcado); });
    // A user's tick is copied into lista_ by row. mostraListaArquivos blocks this widget's
    // signals, so its own changes to the ticks do not come back through here.
    connect(checkTXT, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        const int linha = checkTXT->row(item);
        if (linha >= 0 && linha < int(lista_.itens.size()))
            lista_.itens[std::size_t(linha)].marcado = item->checkState() == Qt::Checked;
    });
    connect(LstArqs, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item, int) {
        if (item) mostraLogDoArquivo(item->text(0));
    });
    connect(abaLog_, &AbaLogErros::filtroMudou, this, &TFRM_GERA2017::filtraLog);
    connect(abaLog_, &AbaLogErros::imprimir, this, &TFRM_GERA2017::imprimirLog);

    // The filter turns Enter into moving to the next choice and starts the entity lookup when
    // edEntidade is left.
    for (QWidget *w : std::initializer_list<QWidget *>{comboMES, comboMUN, comboTIPO, comboLRF, edPasta, edEntidade, Memo1})
        w->installEventFilter(this);
}

QWidget *TFRM_GERA2017::montaAbaGeracao() {
    auto *aba = new QWidget(abas_);
    aba->setObjectName(QStringLiteral("abaGeracao"));
    auto *hbox = new QHBoxLayout(aba);

    // Left: the file list, its legend, the banner and the progress of the run.
    auto *esquerda = new QVBoxLayout();
    LstArqs = new QTreeWidget(aba);
    LstArqs->setObjectName(QStringLiteral("LstArqs"));
    LstArqs->setColumnCount(6);
    LstArqs->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Tipo de Arquivo"), QStringLiteral("Linhas"), QStringLiteral("Data"),
                              QStringLiteral("Tamanho"), QStringLiteral("Status")});
    LstArqs->setRootIsDecorated(false);
    LstArqs->setUniformRowHeights(true);
    LstArqs->setSelectionMode(QAbstractItemView::SingleSelection);
    LstArqs->setIconSize(QSize(16, 16));
    LstArqs->header()->setStretchLastSection(true);
    LstArqs->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The five leftmost columns get fixed widths; the status column takes the rest of the room.
    const int larguras[] = {120, 155, 45, 80, 80};
    for (int i = 0; i < 5; ++i) LstArqs->setColumnWidth(i, larguras[i]);
    esquerda->addWidget(LstArqs, 1);

    // The legend in two rows, so that it never makes the screen wider than a small main window.
    auto *legenda = new QGridLayout();
    legenda->setHorizontalSpacing(14);
    legenda->setVerticalSpacing(2);
    // Three items per row: positions 0 to 4 land at (0,0), (0,1), (0,2), (1,0) and (1,1), so the
    // error count can take row 1 from column 2, spanning two columns.
    const int ordemLegenda[] = {ImagemDadosIncorretos, ImagemComSucesso, ImagemComAdvertencia, ImagemSendoPreenchido,
                                ImagemNenhumaInformacao};
    int posicao = 0;
    for (int imagem : ordemLegenda) {
        auto *item = new QWidget(aba);
        auto *h = new QHBoxLayout(item);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        auto *icone = new QLabel(item);
        icone->setPixmap(imagemEstado(imagem).pixmap(16, 16));
        h->addWidget(icone);
        h->addWidget(new QLabel(legendaEstado(imagem), item));
        h->addStretch();
        legenda->addWidget(item, posicao / 3, posicao % 3);
        ++posicao;
    }
    lblErros = new QLabel(QStringLiteral("..."), aba);
    lblErros->setObjectName(QStringLiteral("lblErros"));
    lblErros->setStyleSheet(QStringLiteral("color: #B00000; font-weight: bold;"));
    lblErros->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    legenda->addWidget(lblErros, 1, 2, 1, 2, Qt::AlignRight);
    // The stretch column keeps the legend items at their own width, gathered at the left.
    legenda->setColumnStretch(3, 1);
    esquerda->addLayout(legenda);

    auto *banner = new QLabel(QStringLiteral("Gerador de Arquivos SICOM - Versão Layout 6.0 - 2017 "), aba);
    banner->setObjectName(QStringLiteral("lblBanner"));
    banner->setAlignment(Qt::AlignCenter);
    banner->setStyleSheet(QStringLiteral("background: #1f4e79; color: white; font-weight: bold; padding: 5px;"));
    esquerda->addWidget(banner);

    auto *progresso = new QGridLayout();
    lblArqAtual = new QLabel(aba);
    lblArqAtual->setObjectName(QStringLiteral("lblArqAtual"));
    lblRegAtual = new QLabel(aba);
    lblRegAtual->setObjectName(QStringLiteral("lblRegAtual"));
    for (QLabel *l : {lblArqAtual, lblRegAtual}) {
        // A long title must not widen the screen: the label takes the room it is given.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->setMinimumHeight(l->fontMetrics().height() + 2);
    }
    progTotal = new QProgressBar(aba);
    progTotal->setObjectName(QStringLiteral("progTotal"));
    progParcial = new QProgressBar(aba);
    progParcial->setObjectName(QStringLiteral("progParcial"));
    progresso->addWidget(new QLabel(QStringLiteral("Arquivo Atual"), aba), 0, 0);
    progresso->addWidget(lblArqAtual, 0, 1);
    progresso->addWidget(progTotal, 1, 0, 1, 2);
    progresso->addWidget(new QLabel(QStringLiteral("Registro Atual"), aba), 2, 0);
    progresso->addWidget(lblRegAtual, 2, 1);
    progresso->addWidget(progParcial, 3, 0, 1, 2);
    progresso->setColumnStretch(1, 1);
    esquerda->addLayout(progresso);
    hbox->addLayout(esquerda, 1);

    // Right: the choices.
    painelEscolhas_ = new QWidget(aba);
    painelEscolhas_->setObjectName(QStringLiteral("painelEscolhas"));
    // A fixed width, so that the choices never take room from the file list.
    painelEscolhas_->setFixedWidth(400);
    auto *direita = new QVBoxLayout(painelEscolhas_);
    direita->setContentsMargins(0, 0, 0, 0);

    auto *gMun = grupo(QStringLiteral("  Selecione o Cod. do TCE do Município  "), painelEscolhas_);
    auto *lMun = new QVBoxLayout(gMun);
    comboMUN = new QComboBox(gMun);
    comboMUN->setObjectName(QStringLiteral("comboMUN"));
    comboMUN->addItems(listas::itensMunicipio());
    comboMUN->setMaxVisibleItems(20);
    lMun->addWidget(comboMUN);
    direita->addWidget(gMun);

    auto *gEnt = grupo(QStringLiteral("  Entidade Contábil  "), painelEscolhas_);
    auto *lEnt = new QGridLayout(gEnt);
    edEntidade = new QLineEdit(gEnt);
    edEntidade->setObjectName(QStringLiteral("edEntidade"));
    edEntidade->setFixedWidth(70);
    btnPesquisa = new QToolButton(gEnt);
    btnPesquisa->setObjectName(QStringLiteral("btnPesquisaEntidade"));
    btnPesquisa->setText(QStringLiteral("..."));
    btnPesquisa->setToolTip(QStringLiteral("Pesquisa de Empresas"));
    lblNomeEntidade = new QLabel(gEnt);
    lblNomeEntidade->setObjectName(QStringLiteral("lblNomeEntidade"));
    lblNomeEntidade->setWordWrap(true);
    lblNomeEntidade->setStyleSheet(QStringLiteral("font-weight: bold; color: #1f4e79;"));
    edOrgao = new QLineEdit(gEnt);
    edOrgao->setObjectName(QStringLiteral("edOrgao"));
    edOrgao->setReadOnly(true);
    edOrgao->setFixedWidth(50);
    // Organ and unit are display only; consultaEntidade and pesquisaEntidade fill them.
    edOrgao->setFocusPolicy(Qt::NoFocus);
    edUnidade = new QLineEdit(gEnt);
    edUnidade->setObjectName(QStringLiteral("edUnidade"));
    edUnidade->setReadOnly(true);
    edUnidade->setFixedWidth(50);
    edUnidade->setFocusPolicy(Qt::NoFocus);
    for (QLineEdit *e : {edOrgao, edUnidade}) e->setStyleSheet(QStringLiteral("background: palette(window);"));
    auto *linhaEnt = new QHBoxLayout();
    linhaEnt->addWidget(edEntidade);
    linhaEnt->addWidget(btnPesquisa);
    linhaEnt->addWidget(lblNomeEntidade, 1);
    lEnt->addLayout(linhaEnt, 0, 0, 1, 5);
    lEnt->addWidget(new QLabel(QStringLiteral("Cód. Órgão"), gEnt), 1, 0);
    lEnt->addWidget(edOrgao, 1, 1);
    lEnt->addWidget(new QLabel(QStringLiteral("Cód. Unidade"), gEnt), 1, 2);
    lEnt->addWidget(edUnidade, 1, 3);
    lEnt->setColumnStretch(4, 1);
    direita->addWidget(gEnt);

    auto *gMes = grupo(QStringLiteral("  Selecione a Referência  "), painelEscolhas_);
    auto *lMes = new QVBoxLayout(gMes);
    comboMES = new QComboBox(gMes);
    comboMES->setObjectName(QStringLiteral("comboMES"));
    comboMES->addItems(listas::itensMes());
    comboMES->setMaxVisibleItems(13);
    lMes->addWidget(comboMES);
    direita->addWidget(gMes);

    auto *gTipo = grupo(QStringLiteral("  Tipo de Geração  "), painelEscolhas_);
    auto *lTipo = new QVBoxLayout(gTipo);
    comboTIPO = new QComboBox(gTipo);
    comboTIPO->setObjectName(QStringLiteral("comboTIPO"));
    comboTIPO->addItems(listas::itensTipo());
    lTipo->addWidget(comboTIPO);
    direita->addWidget(gTipo);

    auto *gLrf = grupo(QStringLiteral("  Relatórios da LRF  "), painelEscolhas_);
    auto *lLrf = new QVBoxLayout(gLrf);
    comboLRF = new QComboBox(gLrf);
    comboLRF->setObjectName(QStringLiteral("comboLRF"));
    comboLRF->addItems(listas::itensLRF());
    auto *dicaLrf = new QLabel(QStringLiteral("Obrigatório para municípios com população inferior a 50.000 habitantes") +
                                   QStringLiteral("\n") +
                                   QStringLiteral("Obs.: Informação utilizada na geração de Instrumentos de Planejamento."),
                               gLrf);
    dicaLrf->setObjectName(QStringLiteral("lblDicaLRF"));
    dicaLrf->setWordWrap(true);
    dicaLrf->setStyleSheet(QStringLiteral("color: #505050;"));
    // A wrapped label is not given the height of its lines by the layout: squeezed, its lines overlapped.
    dicaLrf->setMinimumHeight(dicaLrf->heightForWidth(painelEscolhas_->width() - 24));
    lLrf->addWidget(comboLRF);
    lLrf->addWidget(dicaLrf);
    direita->addWidget(gLrf);

    auto *gPasta = grupo(QStringLiteral("  Salvar Arquivos em  "), painelEscolhas_);
    auto *lPasta = new QHBoxLayout(gPasta);
    edPasta = new QLineEdit(gPasta);
    edPasta->setObjectName(QStringLiteral("edPasta"));
    btnPasta = new QToolButton(gPasta);
    btnPasta->setObjectName(QStringLiteral("btnPasta"));
    btnPasta->setText(QStringLiteral("..."));
    lPasta->addWidget(edPasta, 1);
    lPasta->addWidget(btnPasta);
    direita->addWidget(gPasta);

    auto *gOpcoes = grupo(QString(), painelEscolhas_);
    auto *lOpcoes = new QVBoxLayout(gOpcoes);
    chLicitacao = new QCheckBox(QStringLiteral("Não Exportar Nº de Licitação nos Empenhos"), gOpcoes);
    chLicitacao->setObjectName(QStringLiteral("chLicitacao"));
    ckAmbienteTeste = new QCheckBox(QStringLiteral("Ambiente Teste"), gOpcoes);
    ckAmbienteTeste->setObjectName(QStringLiteral("ckAmbienteTeste"));
    ckApenasLog = new QCheckBox(QStringLiteral("Gerar Apenas Log de Erros"), gOpcoes);
    ckApenasLog->setObjectName(QStringLiteral("ckApenasLog"));
    lOpcoes->addWidget(chLicitacao);
    lOpcoes->addWidget(ckAmbienteTeste);
    lOpcoes->addWidget(ckApenasLog);
    direita->addWidget(gOpcoes);
    direita->addStretch();
    direita->setSpacing(2);
    // Applied only after every group box has been added to the panel.
    margensCompactas(painelEscolhas_);
    hbox->addWidget(painelEscolhas_);

    // The operator's order through the choices.
    setTabOrder(comboMUN, edEntidade);
    setTabOrder(edEntidade, btnPesquisa);
    setTabOrder(btnPesquisa, comboMES);
    setTabOrder(comboMES, comboTIPO);
    setTabOrder(comboTIPO, comboLRF);
    setTabOrder(comboLRF, edPasta);
    setTabOrder(edPasta, btnPasta);
    setTabOrder(btnPasta, chLicitacao);
    setTabOrder(chLicitacao, ckAmbienteTeste);
    setTabOrder(ckAmbienteTeste, ckApenasLog);
    return aba;
}

QWidget *TFRM_GERA2017::montaAbaArquivos() {
    auto *aba = new QWidget(abas_);
    aba->setObjectName(QStringLiteral("abaArquivos"));
    auto *vbox = new QVBoxLayout(aba);
    vbox->addWidget(new QLabel(QStringLiteral("Escolha os Arquivos a serem gerados. (Opcional)"), aba));
    auto *hbox = new QHBoxLayout();
    checkTXT = new QListWidget(aba);
    checkTXT->setObjectName(QStringLiteral("checkTXT"));
    checkTXT->setUniformItemSizes(true);
    hbox->addWidget(checkTXT, 1);
    auto *marcar = new QVBoxLayout();
    marcar->addWidget(new QLabel(QStringLiteral("Marcar/Desmarcar Arquivos:"), aba));
    ckTodos = new QCheckBox(QStringLiteral("Todos"), aba);
    ckTodos->setObjectName(QStringLiteral("ckTodos"));
    // The ticks start from lista_; mostraListaArquivos keeps them in step after that.
    ckTodos->setChecked(lista_.todos);
    marcar->addWidget(ckTodos);
    const char *nomes[] = {"ckFrota", "ckContabilidade", "ckLicitacao"};
    for (int g = 0; g < listas::QuantidadeGrupos; ++g) {
        ckGrupos[g] = new QCheckBox(listas::nomeGrupo(listas::Grupo(g)), aba);
        // The object names go by group index, in the order of listas::Grupo.
        ckGrupos[g]->setObjectName(QString::fromLatin1(nomes[g]));
        ckGrupos[g]->setChecked(lista_.grupos[std::size_t(g)]);
        // Hidden until mostraListaArquivos shows them according to lista_.gruposVisiveis.
        ckGrupos[g]->hide();
        marcar->addWidget(ckGrupos[g]);
    }
    marcar->addStretch();
    hbox->addLayout(marcar);
    vbox->addLayout(hbox, 1);
    return aba;
}

QWidget *TFRM_GERA2017::montaAbaSql() {
    auto *aba = new QWidget(abas_);
    aba->setObjectName(QStringLiteral("abaSql"));
    auto *vbox = new QVBoxLayout(aba);
    Memo1 = new QPlainTextEdit(aba);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    vbox->addWidget(Memo1);
    return aba;
}

// --- Shown ---------------------------------------------------------------------------------------------

void TFRM_GERA2017::showEvent(QShowEvent *evento) {
    QWidget::showEvent(evento);
    // After the window is on screen, so that the boxes the look-up may show have it behind them.
    if (!iniciada_) QTimer::singleShot(0, this, [this] {
            if (!iniciada_) inicia();
        });
}

void TFRM_GERA2017::inicia() {
    // Set first, so that a show event during the boxes opened below does not start inicia again.
    iniciada_ = true;
    mostraAba(abaLog_, false);
    mostraAba(abaSql_, false);
    abas_->setCurrentWidget(abaGeracao_);
    try {
        {
            // Unticked with its signals blocked, and the banner hidden directly rather than
            // through the checkbox's handler.
            const QSignalBlocker b(ckAmbienteTeste);
            ckAmbienteTeste->setChecked(false);
        }
        lblAmbTeste->hide();
        carregaParametros();
        consultaEntidade();
        mudaTipo();
        clicaTodos(ckTodos->isChecked());
        btnConfirma->setEnabled(true);
        // The SQL tab appears only when a file of that name is in the program's folder.
        const QStringList suporte = QDir(tdm_.pastaPrograma()).entryList({ArquivoSuporteSql}, QDir::Files);
        mostraAba(abaSql_, !suporte.isEmpty());
    } catch (...) {
        // Any failure above is shown in the error box, and the last log is still loaded below.
        AplicacaoSicom::mostraErro(std::current_exception(), this);
    }
    carregaUltimoLog();
}

void TFRM_GERA2017::carregaUltimoLog() {
    // During a run the log belongs to that run, so the file on disk is not read.
    if (rodando_) return;
    const QString caminho = tdm_.caminhoSuite(QStringLiteral("D")) + ArquivoLogErros;
    if (!QFileInfo(caminho).isFile()) return;
    LogValidacao &log = dm().Log;
    try {
        // Entry by entry, so that the log counts its errors and files as a run's log does.
        Tabela lida;
        LogValidacao::carrega(caminho, lida);
        // A missing column gives a negative index. Only STATUS, ARQUIVO and DESCRICAO are
        // required; the others give empty texts, no date and no time.
        const auto campo = [&](const char *nome) { return lida.indiceCampo(QString::fromLatin1(nome)); };
        const int cStatus = campo("STATUS"), cArquivo = campo("ARQUIVO"), cRotulo = campo("TIPOARQUIVO"),
                  cLinha = campo("REGISTRO"), cProblema = campo("DESCRICAO"), cResolver = campo("RESOLVER"),
                  cData = campo("DATA"), cHora = campo("HORA");
        if (cStatus < 0 || cArquivo < 0 || cProblema < 0)
            throw std::runtime_error("not a validation log (STATUS, ARQUIVO or DESCRICAO missing)");
        const auto texto = [&](int linha, int c) { return c < 0 ? QString() : lida.valorEm(linha, c).texto(); };
        log.reinicia();
        for (int i = 0; i < lida.quantidade(); ++i) {
            const QDate data = cData < 0 ? QDate() : lida.valorEm(i, cData).data();
            const QTime hora = cHora < 0 ? QTime() : lida.valorEm(i, cHora).hora();
            // Only the status "ADVERTENCIA" is a warning; anything else counts as an error. A date
            // without a time is taken as midnight, and no valid date gives a null QDateTime.
            log.registra(texto(i, cArquivo), texto(i, cLinha).toInt(), texto(i, cRotulo), texto(i, cProblema),
                         texto(i, cStatus).trimmed() == u"ADVERTENCIA", texto(i, cResolver),
                         data.isValid() ? QDateTime(data, hora.isValid() ? hora : QTime(0, 0)) : QDateTime());
        }
    } catch (const std::exception &e) {
        // Only a view of the last run: a log that cannot be read leaves the tab as it was, and the next
        // run writes a new one.
        qWarning().noquote() << "The last run's log could not be read:" << caminho << e.what();
        log.reinicia();
        return;
    }
    TelaGeracao &t = motor_->tela;
    // The log tab's file combo is rebuilt from the files of the log just read, then the tab's
    // current filter is applied and the tab shown.
    t.reiniciaArquivosComEntradas();
    for (const QString &arquivo : dm().Log.arquivosComEntradas()) t.insereArquivoComEntradas(arquivo);
    filtraLog(abaLog_->tipoFiltro(), abaLog_->arquivoFiltro());
    mostraAba(abaLog_, true);
}

void TFRM_GERA2017::mostraAba(QWidget *aba, bool visivel) {
    const int i = abas_->indexOf(aba);
    // A widget that is not one of the tabs is ignored.
    if (i >= 0) abas_->setTabVisible(i, visivel);
}

// --- Settings ------------------------------------------------------------------------------------------

QString TFRM_GERA2017::arquivoParametros() const { return tdm_.caminhoSuite(QStringLiteral("D")) + ArquivoParametros; }

void TFRM_GERA2017::carregaParametros() {
    const ArquivoIni ini(arquivoParametros());
    const auto inteiro = [&](const QString &chave, int padrao) {
        bool ok = false;
        // A value that is missing or not a number gives the default: "abc" for TIPODOC selects
        // position 2, the third kind.
        const int v = ini.le(Secao, chave, QString::number(padrao)).trimmed().toInt(&ok);
        return ok ? v : padrao;
    };
    selecionaPosicao(comboMUN, inteiro(QStringLiteral("MUNICIPIO"), -1));
    edPasta->setText(ini.le(Secao, QStringLiteral("CAMINHO")));
    edEntidade->setText(ini.le(Secao, QStringLiteral("ENTIDADE")));
    selecionaPosicao(comboMES, inteiro(QStringLiteral("MES"), -1));
    selecionaPosicao(comboTIPO, inteiro(QStringLiteral("TIPODOC"), 2));
    selecionaPosicao(comboLRF, inteiro(QStringLiteral("TIPOLRF"), -1));
    // Yes/no as Windows writes it ("1"/"0"); "True"/"False" is read too.
    const QString licitacao = ini.le(Secao, QStringLiteral("CHLICITACAO"), QStringLiteral("0")).trimmed();
    // For example, "True" or "2" ticks the box, while "0" or "no" (whose toInt is 0) leaves it
    // unticked.
    chLicitacao->setChecked(licitacao.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || licitacao.toInt() != 0);
}

void TFRM_GERA2017::gravaParametros() {
    ArquivoIni ini(arquivoParametros());
    // Positions are stored as combo indexes; -1 means nothing was chosen, and carregaParametros
    // reads it back as no choice.
    ini.grava(Secao, QStringLiteral("MUNICIPIO"), QString::number(comboMUN->currentIndex()));
    ini.grava(Secao, QStringLiteral("CAMINHO"), edPasta->text());
    ini.grava(Secao, QStringLiteral("ENTIDADE"), edEntidade->text());
    ini.grava(Secao, QStringLiteral("MES"), QString::number(comboMES->currentIndex()));
    ini.grava(Secao, QStringLiteral("TIPODOC"), QString::number(comboTIPO->currentIndex()));
    ini.grava(Secao, QStringLiteral("TIPOLRF"), QString::number(comboLRF->currentIndex()));
    ini.grava(Secao, QStringLiteral("CHLICITACAO"), chLicitacao->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // iniciarGeracao, the only caller shown, catches ErroConfiguracao here and shows its message.
    ini.salva();
}

// --- Entity --------------------------------------------------------------------------------------------

void TFRM_GERA2017::consultaEntidade() {
    // Guard against running twice at once: the search or the warning box opened below may cause
    // another focus-out. Fim clears the flag on every return.
    if (consultandoEntidade_) return;
    consultandoEntidade_ = true;
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{consultandoEntidade_};

    TdmGera2017 &g = dm();
    lblNomeEntidade->clear();
    edOrgao->clear();
    edUnidade->clear();
    const QString texto = edEntidade->text().trimmed();
    // The exact text is kept (untrimmed) so that a focus-out or a start can tell whether the field
    // changed since this lookup.
    entidadeConsultada_ = edEntidade->text();
    // An empty field clears the name, organ and unit and opens no search.
    if (texto.isEmpty()) return;

    // A text that is not a number names no entity: the search opens, as for a number that does not exist
    // (the number is bound, never put into the statement).
    bool ok = false;
    const int numero = texto.toInt(&ok);
    // For example, "12a" is not a number: no query is made, the result counts as not found and the
    // search opens.
    const DadosEntidade d = ok ? g.consultaEntidade(numero) : DadosEntidade{};
    if (!d.encontrada) {
        // Cleared before the search, because pesquisaEntidade returns at once while the flag is
        // set.
        consultandoEntidade_ = false;
        pesquisaEntidade();
        return;
    }
    lblNomeEntidade->setText(d.nome);
    edOrgao->setText(d.orgao);
    edUnidade->setText(d.unidade);
    if (d.faltaResponsavelLicitacao)
        caixaMensagem(this, Atencao, AvisoResponsaveisLicitacao, TipoMensagem::Advertencia);
}

void TFRM_GERA2017::pesquisaEntidade() {
    if (consultandoEntidade_) return;
    // With no search function set, nothing is chosen and only the focus moves.
    const auto escolha = abrePesquisaEntidade ? abrePesquisaEntidade(this) : std::nullopt;
    if (escolha) {
        edEntidade->setText(QString::number(escolha->first));
        // The organ, the unit and the court's codes come with the entity: look it up now rather than
        // when the field is left (a run may start before that).
        consultandoEntidade_ = true;
        TdmGera2017 &g = dm();
        const DadosEntidade d = g.consultaEntidade(escolha->first);
        consultandoEntidade_ = false;
        entidadeConsultada_ = edEntidade->text();
        // The name from the search wins; the looked-up name is used only when the search gave
        // none.
        lblNomeEntidade->setText(escolha->second.isEmpty() ? d.nome : escolha->second);
        edOrgao->setText(d.orgao);
        edUnidade->setText(d.unidade);
        // The warning is shown only for an entity the query found.
        if (d.encontrada && d.faltaResponsavelLicitacao)
            caixaMensagem(this, Atencao, AvisoResponsaveisLicitacao, TipoMensagem::Advertencia);
    }
    // When the search is cancelled the field keeps its text and simply gets the focus back.
    edEntidade->setFocus();
}

// --- Kind and check-list -------------------------------------------------------------------------------

void TFRM_GERA2017::mudaTipo() {
    // The kind at the combo's position rebuilds lista_, which decides the files, their ticks and
    // which choices are active.
    lista_.mudaTipo(listas::tipoPorPosicao(comboTIPO->currentIndex()));
    mostraListaArquivos();
}

void TFRM_GERA2017::clicaTodos(bool marcado) {
    lista_.clicaTodos(marcado);
    mostraListaArquivos();
}

void TFRM_GERA2017::clicaGrupo(listas::Grupo grupo, bool marcado) {
    lista_.clicaGrupo(grupo, marcado);
    mostraListaArquivos();
}

void TFRM_GERA2017::mostraListaArquivos() {
    comboMES->setEnabled(lista_.mesAtivo);
    comboLRF->setEnabled(lista_.lrfAtivo);
    {
        const QSignalBlocker b(checkTXT);
        // The widget items are rebuilt only when their texts differ from lista_. For example,
        // choosing the same kind again keeps the items and only updates their flags and ticks.
        bool mesmos = checkTXT->count() == int(lista_.itens.size());
        for (int i = 0; mesmos && i < checkTXT->count(); ++i) mesmos = checkTXT->item(i)->text() == lista_.itens[std::size_t(i)].texto;
        if (!mesmos) {
            checkTXT->clear();
            for (const listas::ItemArquivo &item : lista_.itens) checkTXT->addItem(item.texto);
        }
        for (int i = 0; i < checkTXT->count(); ++i) {
            const listas::ItemArquivo &item = lista_.itens[std::size_t(i)];
            QListWidgetItem *w = checkTXT->item(i);
            // An inactive file stays visible and keeps its tick, but cannot be changed.
            Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
            if (item.ativo) flags |= Qt::ItemIsEnabled;
            w->setFlags(flags);
            w->setCheckState(item.marcado ? Qt::Checked : Qt::Unchecked);
        }
    }
    // The checkboxes follow lista_ without emitting their signals.
    const QSignalBlocker bt(ckTodos);
    ckTodos->setChecked(lista_.todos);
    for (int g = 0; g < listas::QuantidadeGrupos; ++g) {
        const QSignalBlocker b(ckGrupos[g]);
        ckGrupos[g]->setChecked(lista_.grupos[std::size_t(g)]);
        ckGrupos[g]->setVisible(lista_.gruposVisiveis);
    }
}

// --- The run -------------------------------------------------------------------------------------------

void TFRM_GERA2017::travaEscolhas(bool travar) {
    // The footer buttons stay usable, so that "Cancelar" still works during a run.
    painelEscolhas_->setEnabled(!travar);
    abaArquivos_->setEnabled(!travar);
    abaLog_->setEnabled(!travar);
    ckZipar->setEnabled(!travar);
}

void TFRM_GERA2017::focaComponente(const QString &nome) {
    if (nome.isEmpty()) return;
    // The names come from a refused run's result (foco) and are compared case-insensitively. An
    // unknown name focuses nothing.
    const QString n = nome.toLower();
    QWidget *alvo = n == u"combotipo" ? static_cast<QWidget *>(comboTIPO)
                    : n == u"combomun" ? static_cast<QWidget *>(comboMUN)
                    : n == u"edpasta"  ? static_cast<QWidget *>(edPasta)
                    : n == u"combomes" ? static_cast<QWidget *>(comboMES)
                    : n == u"combolrf" ? static_cast<QWidget *>(comboLRF)
                                       : nullptr;
    if (!alvo) return;
    abas_->setCurrentWidget(abaGeracao_);
    // Only a visible, enabled control that takes focus gets it; the generation tab is brought
    // forward in any case.
    if (alvo->isVisible() && alvo->isEnabled() && alvo->focusPolicy() != Qt::NoFocus) alvo->setFocus();
}

EscolhasGeracao TFRM_GERA2017::escolhas(int entidade) const {
    EscolhasGeracao e;
    e.entidade = entidade;
    e.tipo = listas::tipoPorPosicao(comboTIPO->currentIndex());
    // With no municipality chosen, e.municipio stays unset.
    if (comboMUN->currentIndex() >= 0) e.municipio = comboMUN->currentIndex();
    // A month typed but not chosen from the list is no month.
    if (comboMES->currentIndex() >= 0 && comboMES->currentText() == listas::itensMes().value(comboMES->currentIndex()))
        e.mes = comboMES->currentIndex() + 1;
    // The LRF report is 1-based as well; with none chosen it stays unset.
    if (comboLRF->currentIndex() >= 0) e.lrf = comboLRF->currentIndex() + 1;
    e.pasta = edPasta->text();
    if (e.tipo) {
        const auto &arquivos = catalogo::arquivosDoTipo(*e.tipo);
        // Rows of the check-list map by position onto the catalogue's files for the kind, and the
        // loop stops at whichever list is shorter.
        for (int i = 0; i < checkTXT->count() && i < int(arquivos.size()); ++i)
            if (checkTXT->item(i)->checkState() == Qt::Checked) e.arquivos << arquivos[std::size_t(i)].nomeArquivo();
    }
    e.ambienteTeste = ckAmbienteTeste->isChecked();
    e.apenasLog = ckApenasLog->isChecked();
    e.zipar = ckZipar->isChecked();
    e.naoExportarLicitacao = chLicitacao->isChecked();
    return e;
}

void TFRM_GERA2017::iniciarGeracao() {
    if (rodando_) return; // a second start while a run is on

    // 1. The choices are remembered even when the run is refused.
    try {
        // Saved before the checks below, so a run refused for an invalid entity still keeps the
        // choices.
        gravaParametros();
    } catch (const ErroConfiguracao &e) {
        caixaMensagem(this, Atencao, e.mensagem(), TipoMensagem::Erro);
    }

    // 2.
    abas_->setCurrentWidget(abaGeracao_);
    motor_->tela.limpaSql();
    // The lookup may open the entity search before the run starts.
    if (edEntidade->text() != entidadeConsultada_) consultaEntidade(); // typed and started without leaving the field

    // 3. The entity field as a whole number; anything else is a conversion error for the error box.
    int entidade = 0;
    try {
        const QString texto = edEntidade->text();
        // Empty text and numbers outside int are refused too: "3000000000" is above INT_MAX and
        // goes to the error box, with the focus on the field.
        const int64_t n = Valor(texto).inteiro();
        if (texto.trimmed().isEmpty() || n < INT_MIN || n > INT_MAX)
            throw ErroConversao(QStringLiteral("'%1' não é um número inteiro válido").arg(texto), texto);
        entidade = int(n);
    } catch (...) {
        AplicacaoSicom::mostraErro(std::current_exception(), this);
        edEntidade->setFocus();
        return;
    }

    // The run's own generator, attachment and thread; the installation's settings are read here.
    QString caminhoBanco;
    fb::Credenciais credenciais;
    try {
        // The path and credentials are read on the screen's thread; the run uses them to open its
        // own attachment on its thread.
        caminhoBanco = tdm_.Conexao().caminho();
        credenciais = tdm_.credenciais();
        execucao_ = std::make_unique<Execucao>(tdm_, this, motor_->tela);
    } catch (...) {
        // A failure while building the run leaves no half-built run behind and the screen
        // unlocked.
        execucao_.reset();
        AplicacaoSicom::mostraErro(std::current_exception(), this);
        return;
    }
    // The screen is marked busy only after the run's objects exist.
    rodando_ = true;
    cancelamentoPedido_ = false;
    travaEscolhas(true);
    abaLog_->recarrega();
    relogioProgresso_->start();
    Execucao *e = execucao_.get();
    e->fio.inicia(
        [e, caminhoBanco, credenciais, escolhasDaRun = escolhas(entidade)] {
            ResultadoGeracao r;
            try {
                e->fio.conecta(caminhoBanco, credenciais);
                r = e->gerador.executaGeracao(escolhasDaRun);
            } catch (...) {
                r.situacao = SituacaoGeracao::Interrompida;
                r.excecao = std::current_exception();
            }
            e->resultado = r;
        },
        [this, e] {
            // A copy: the run's state goes while its end is handled.
            if (execucao_.get() == e) terminaGeracao(ResultadoGeracao(e->resultado));
        });
}

void TFRM_GERA2017::terminaGeracao(const ResultadoGeracao &r) {
    // The end may come twice (from cancelaEAguarda and from the queued end), so the second one
    // returns here.
    if (!execucao_) return;
    execucao_->fio.aguarda(); // it has nothing left but to return
    relogioProgresso_->stop();
    // The last labels and bars reach the screen before the run's state goes.
    execucao_->tela.entrega();
    // The log grid reads the screen's generator: it takes the run's log now that nothing writes it.
    motor_->gerador.assumeResultado(execucao_->gerador);
    execucao_.reset();
    rodando_ = false;
    travaEscolhas(false);
    filtraLog(abaLog_->tipoFiltro(), abaLog_->arquivoFiltro());

    // The archive's name and path are set only when the run compressed its files; otherwise the
    // label and button are hidden and the old path is kept.
    if (r.compactado) {
        lblArquivoZip->setText(QStringLiteral("Arquivo gerado: ") + QFileInfo(r.arquivoZip).fileName());
        lblArquivoZip->setToolTip(r.arquivoZip);
        btnAbrirPasta->setToolTip(r.arquivoZip);
    }
    lblArquivoZip->setVisible(r.compactado);
    btnAbrirPasta->setVisible(r.compactado);

    switch (r.situacao) {
    case SituacaoGeracao::Recusada:
        // A refused run brings forward the choice the generator named as the cause.
        focaComponente(r.foco);
        break;
    case SituacaoGeracao::Concluida:
    case SituacaoGeracao::Incompleta:
        mostraAba(abaLog_, true);
        // The log tab is brought to the front only when there are errors; otherwise it is only
        // made visible.
        if (r.erros > 0) abas_->setCurrentWidget(abaLog_);
        // A cancel that came after the last file: the run is whole, and the clerk who asked is told so.
        if (cancelamentoPedido_ && !fimSilencioso_)
            caixaMensagem(this, Atencao, CancelamentoAposOFim, TipoMensagem::Informacao);
        break;
    case SituacaoGeracao::Interrompida:
        // The file being written keeps its "Sendo Preenchido" row; the start button stays disabled
        // until "Cancelar".
        mostraAba(abaLog_, true);
        if (fimSilencioso_) {
            qWarning().noquote() << "A run ended by an error while being cancelled:" << r.mensagem;
        } else if (r.excecao) {
            // A file error shows just its own message; any other exception goes through the
            // application's error box.
            try {
                std::rethrow_exception(r.excecao);
            } catch (const ErroArquivo &e) {
                caixaMensagem(this, Atencao, e.mensagem(), TipoMensagem::Erro);
            } catch (...) {
                AplicacaoSicom::mostraErro(std::current_exception(), this);
            }
        } else {
            caixaMensagem(this, Atencao, r.mensagem, TipoMensagem::Erro);
        }
        break;
    case SituacaoGeracao::Cancelada:
        // No box when the end comes through cancelaEAguarda.
        mostraCancelamento(!fimSilencioso_);
        break;
    }
}

// A cancel that waits: unlike fecharOuCancelar, the run has ended and the screen is reset when
// this returns.
void TFRM_GERA2017::cancelaEAguarda() {
    if (!rodando_ || !execucao_) return;
    execucao_->cancela();
    // It stops at its next row. Its thread returned, what it queued for the screen is handled now, in
    // order, its end last, with no box.
    execucao_->fio.aguarda();
    fimSilencioso_ = true;
    // Delivers the run's queued calls now, its end among them; that end runs terminaGeracao, which
    // resets execucao_, hence the check below.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    if (execucao_) terminaGeracao(ResultadoGeracao(execucao_->resultado)); // a copy: the run's state goes first
    // Later ends show their boxes again.
    fimSilencioso_ = false;
}

void TFRM_GERA2017::mostraCancelamento(bool avisa) {
    TelaGeracao &t = motor_->tela;
    // The screen returns to its idle state: buttons, the file list, both bars and the three labels
    // are reset.
    btnFechar->setText(QStringLiteral("Fechar"));
    btnConfirma->setEnabled(true);
    t.limpaListaArquivos();
    t.avancaBarra(Barra::Arquivos, 0, false, 0);
    t.avancaBarra(Barra::Registros, 0, false, 0);
    t.defineRotulo(Rotulo::Erros, QStringLiteral("..."));
    t.defineRotulo(Rotulo::ArquivoAtual, QString());
    t.defineRotulo(Rotulo::RegistroAtual, QString());
    if (avisa) caixaMensagem(this, Atencao, QStringLiteral("Processo Cancelado!"), TipoMensagem::Informacao);
}

void TFRM_GERA2017::fecharOuCancelar() {
    // The button's text is the state: any text but "Cancelar" closes the MDI sub-window holding
    // the screen, or the screen itself.
    if (btnFechar->text() != u"Cancelar") {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) sub->close();
        else close();
        return;
    }
    if (rodando_) {
        // The run stops at its next row; its end resets the screen and says so.
        if (execucao_) execucao_->cancela();
        // terminaGeracao reads this to tell the clerk when the run finished all the same.
        cancelamentoPedido_ = true;
        // The text changes at once, so a second click closes the window, and closeEvent then
        // cancels the run again.
        btnFechar->setText(QStringLiteral("Fechar"));
        return;
    }
    // With no run going, "Cancelar" only resets the screen and shows "Processo Cancelado!".
    mostraCancelamento();
}

void TFRM_GERA2017::closeEvent(QCloseEvent *evento) {
    // Closing only asks the run to stop; the destructor waits for its thread.
    if (rodando_ && execucao_) execucao_->cancela();
    QWidget::closeEvent(evento);
}

// --- Log tab -------------------------------------------------------------------------------------------

void TFRM_GERA2017::filtraLog(int tipo, const QString &arquivo) {
    // The filter is applied to the screen generator's log, then the grid reloads.
    dm().Log.filtra(tipo, arquivo);
    abaLog_->recarrega();
}

void TFRM_GERA2017::mostraLogDoArquivo(const QString &arquivo) {
    // During a run the grid still holds the previous run's log; the file list is the new run's.
    if (rodando_) return;
    QString nome = arquivo.trimmed();
    // For example, "ABC.CSV" is looked up as "ABC". MatchFixedString compares without regard to
    // case.
    if (nome.endsWith(QStringLiteral(".CSV"), Qt::CaseInsensitive)) nome.chop(4);
    QComboBox *arquivos = abaLog_->comboXML();
    const int i = arquivos->findText(nome, Qt::MatchFixedString);
    if (i < 0) {
        caixaMensagem(this, Atencao, QStringLiteral("O arquivo %1 não tem erros nem advertências.").arg(arquivo.trimmed()),
                      TipoMensagem::Informacao);
        return;
    }
    arquivos->setCurrentIndex(i);
    filtraLog(abaLog_->tipoFiltro(), abaLog_->arquivoFiltro());
    mostraAba(abaLog_, true);
    abas_->setCurrentWidget(abaLog_);
}

void TFRM_GERA2017::imprimirLog() {
    // The printout goes beside the remittance the screen is set to: the folder its run writes in.
    QString pastaRemessa;
    // The remittance folder is known only with a kind chosen and a folder typed; otherwise the
    // path passed is empty.
    if (const auto tipo = listas::tipoPorPosicao(comboTIPO->currentIndex()); tipo && !edPasta->text().trimmed().isEmpty())
        pastaRemessa = listas::caminhoCSV(edPasta->text().trimmed(), *tipo);
    mostraLogImpresso(this, TipoMensagem::Advertencia, tdm_, pastaRemessa);
}

// --- Keys and focus ------------------------------------------------------------------------------------

bool TFRM_GERA2017::eventFilter(QObject *objeto, QEvent *evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        // The key sequence for select-all selects the whole SQL text.
        if (objeto == Memo1 && tecla->matches(QKeySequence::SelectAll)) {
            Memo1->selectAll();
            return true;
        }
        if (objeto == edEntidade) {
            // In the entity field Enter and Down move to the next control and Up to the previous
            // one; the key is consumed.
            if (enter || tecla->key() == Qt::Key_Down) {
                focusNextPrevChild(true);
                return true;
            }
            if (tecla->key() == Qt::Key_Up) {
                focusNextPrevChild(false);
                return true;
            }
        } else if (enter && (objeto == comboMES || objeto == comboMUN || objeto == comboTIPO || objeto == comboLRF ||
                             objeto == edPasta)) {
            focusNextPrevChild(true);
            return true;
        }
    } else if (evento->type() == QEvent::FocusOut && objeto == edEntidade) {
        // Leaving the field, not the window: a box or the search opened over the screen is no "leaving".
        const auto razao = static_cast<QFocusEvent *>(evento)->reason();
        // A lookup happens only when the text changed since the last one and no run is going. It
        // is deferred until after the focus change and the conditions are checked again at that
        // point.
        if (!rodando_ && razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason &&
            edEntidade->text() != entidadeConsultada_)
            QTimer::singleShot(0, this, [this] {
                if (!rodando_ && edEntidade->text() != entidadeConsultada_) consultaEntidade();
            });
    }
    return QWidget::eventFilter(objeto, evento);
}
