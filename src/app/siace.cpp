#include "app/siace.h"

#include "app/aplicacao.h"
#include "app/trabalho.h"
#include "data/fb.h"
#include "data/tdm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Its presence in the program's folder shows the SQL tab (support installations), as on the generation
// screen.
const QString ArquivoSuporteSql = QStringLiteral("pelomarfuxinq.ktw");
const QString Atencao = QStringLiteral("Atenção");

// The TelaSIACE of a run on its own thread. The file label and the bars are only kept: the screen takes
// the latest every 50 ms (entrega). The SQL lines reach the screen as queued calls, in order; a box waits
// for the clerk's answer, or for a cancel (its default answer then, the box not shown).
class TelaDoTrabalhoSIACE : public TelaSIACE {
public:
    TelaDoTrabalhoSIACE(FioDeTrabalho &fio, TelaSIACE &destino) : fio_(fio), destino_(&destino) {}

    // The screen's thread.
    void entrega() {
        const auto arquivo = arquivo_.retira();
        const auto barras = barras_.retira();
        if (arquivo[0]) destino_->defineArquivoAtual(*arquivo[0]);
        for (std::size_t i = 0; i < barras.size(); ++i)
            if (barras[i]) destino_->defineBarra(Barra(i), barras[i]->first, barras[i]->second);
    }

    BotaoMensagem mostraMensagem(const QString &texto, TipoMensagem tipo, BotoesMensagem botoes) override {
        const BotaoMensagem padrao = botoes == BotoesMensagem::SimNao ? BotaoMensagem::Nao : BotaoMensagem::Ok;
        return fio_.pergunta(
            [this, texto, tipo, botoes] {
                entrega();
                return destino_->mostraMensagem(texto, tipo, botoes);
            },
            padrao);
    }
    void defineArquivoAtual(const QString &texto) override { arquivo_.define(0, texto); }
    void defineBarra(Barra barra, int feito, int total) override {
        barras_.define(static_cast<std::size_t>(barra), std::make_pair(feito, total));
    }
    void insereLinhaSql(const QString &linha) override {
        fio_.posta([d = destino_, linha] { d->insereLinhaSql(linha); });
    }
    void limpaSql() override {
        fio_.posta([d = destino_] { d->limpaSql(); });
    }
    void atualizaTela() override {} // the screen takes the label and bars on its own clock

private:
    FioDeTrabalho &fio_;
    TelaSIACE *destino_;
    UltimosValores<QString, 1> arquivo_;
    UltimosValores<std::pair<int, int>, 2> barras_;
};

} // namespace

struct TFrmSIACE::Execucao {
    FioDeTrabalho fio;
    TelaDoTrabalhoSIACE tela;
    TDmSIACE modulo; // after fio and tela: it holds references to them
    ResultadoSIACE resultado; // written by the run's thread before it posts its end

    Execucao(TDM &tdm, TFrmSIACE *tfrm)
        : fio(tfrm), tela(fio, *tfrm), modulo(fio.banco(), tdm.caminhoSuite(QStringLiteral("D")), &tela) {
        fio.aoCancelar([this] { modulo.cancela(); });
    }
    // The run's thread uses the module: it ends before the module goes.
    ~Execucao() { fio.cancelaEAguarda(); }
};

TFrmSIACE::TFrmSIACE(TDM &tdm, QWidget *pai) : QDialog(pai), tdm_(tdm) {
    setWindowTitle(QStringLiteral("Gerador de Arquivos SIACE/LRF"));
    dm_ = std::make_unique<TDmSIACE>(tdm, this);
    dm_->iniciaForm();

    auto *raiz = new QVBoxLayout(this);
    abas = new QTabWidget(this);
    raiz->addWidget(abas);

    auto *aba = new QWidget(abas);
    auto *layout = new QVBoxLayout(aba);
    auto *form = new QFormLayout;
    cbEntidade_ = new QComboBox(aba);
    try {
        // Not used by the run: the files are the municipality's.
        Tabela entidades;
        fb::carregaTabela(tdm.Conexao().transacaoPadrao(), QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"), {}, entidades);
        tdm.Conexao().confirmaPadrao();
        for (; !entidades.eof(); entidades.proximo())
            cbEntidade_->addItem(entidades.texto(QStringLiteral("NOME")).toUpper(), QVariant::fromValue(entidades.inteiro(QStringLiteral("EMPRESA"))));
    } catch (const fb::ErroBanco &) {
        // The list stays empty; the run itself reports a database that cannot be read.
    }
    form->addRow(QStringLiteral("Entidade"), cbEntidade_);
    auto *datas = new QHBoxLayout;
    dtInicial_ = new QDateEdit(QDate::currentDate(), aba);
    dtFinal_ = new QDateEdit(QDate::currentDate(), aba);
    for (QDateEdit *d : {dtInicial_, dtFinal_}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    datas->addWidget(new QLabel(QStringLiteral("Data Inicial"), aba));
    datas->addWidget(dtInicial_);
    datas->addWidget(new QLabel(QStringLiteral("Data Final"), aba));
    datas->addWidget(dtFinal_);
    datas->addStretch(1);
    form->addRow(datas);
    auto *linhaPasta = new QHBoxLayout;
    edPasta = new QLineEdit(aba);
    auto *btnPasta = new QToolButton(aba);
    btnPasta->setText(QStringLiteral("..."));
    linhaPasta->addWidget(edPasta);
    linhaPasta->addWidget(btnPasta);
    form->addRow(QStringLiteral("Pasta onde os arquivos serão salvos"), linhaPasta);
    lblIncompleta = new QLabel(aba);
    lblIncompleta->setObjectName(QStringLiteral("lblIncompleta"));
    lblIncompleta->setWordWrap(true);
    lblIncompleta->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    lblIncompleta->setVisible(false);
    form->addRow(lblIncompleta);
    cbBimestre = new QComboBox(aba);
    for (int b = 1; b <= 6; ++b) cbBimestre->addItem(QStringLiteral("%1º BIMESTRE").arg(b));
    cbBimestre->setCurrentIndex(0);
    form->addRow(QStringLiteral("Bimestre"), cbBimestre);
    layout->addLayout(form);

    auto *grupoArquivos = new QGroupBox(QStringLiteral("Selecione os arquivos a serem gerados"), aba);
    auto *layoutArquivos = new QVBoxLayout(grupoArquivos);
    checkLista = new QListWidget(grupoArquivos);
    for (const QString &item : siace::itens()) {
        auto *i = new QListWidgetItem(item, checkLista);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Unchecked);
    }
    ckTodos = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos."), grupoArquivos);
    ckTodos->setChecked(true);
    layoutArquivos->addWidget(checkLista);
    layoutArquivos->addWidget(ckTodos);
    layout->addWidget(grupoArquivos, 1);

    lblArquivo = new QLabel(QStringLiteral("Arquivo Atual"), aba);
    barraTotal_ = new QProgressBar(aba);
    lblRegistro_ = new QLabel(QStringLiteral("Registro Atual"), aba);
    barraParcial_ = new QProgressBar(aba);
    layout->addWidget(lblArquivo);
    layout->addWidget(barraTotal_);
    layout->addWidget(lblRegistro_);
    layout->addWidget(barraParcial_);

    layout->addWidget(new QLabel(QStringLiteral("Arquivos da LC 101: Gerar os dois meses do bimestre separados   "), aba));
    auto *obs = new QGroupBox(QStringLiteral("Observações para Gerar os arquivos."), aba);
    auto *layoutObs = new QVBoxLayout(obs);
    auto *listaObs = new QTreeWidget(obs);
    listaObs->setRootIsDecorated(false);
    listaObs->setHeaderLabels({QStringLiteral("REALIZE A IMPRESSÃO EM TELA DO(S) SEGUINTE(S) RELATÓRIO(S)")});
    new QTreeWidgetItem(listaObs, {QStringLiteral("   LC101 >> RREO >> ANEXO 04 - Receitas e Despesas Previdenciárias do Regime Próprio dos Servidores Públicos")});
    listaObs->setMaximumHeight(72);
    layoutObs->addWidget(listaObs);
    layout->addWidget(obs);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnGerar = new QPushButton(QStringLiteral("&Gerar Arquivos"), aba);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnGerar->setAutoDefault(false);
    btnCancelar = new QPushButton(QStringLiteral("Cancela&r"), aba);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setAutoDefault(false);
    botoes->addWidget(btnGerar);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    abas->addTab(aba, QStringLiteral("Gerador de Arquivos"));

    memoSQL = new QPlainTextEdit(abas);
    memoSQL->setReadOnly(true);
    abas->addTab(memoSQL, QStringLiteral("SQL"));
    abas->setTabVisible(1, !QDir(tdm.pastaPrograma()).entryList({ArquivoSuporteSql}, QDir::Files).isEmpty());

    connect(btnPasta, &QToolButton::clicked, this, [this] {
        const QString pasta = QFileDialog::getExistingDirectory(this, QStringLiteral("Pasta onde os arquivos serão salvos"), edPasta->text());
        if (pasta.isEmpty()) return;
        edPasta->setText(pasta.endsWith(u'/') ? pasta : pasta + u'/');
    });
    connect(edPasta, &QLineEdit::textChanged, this, &TFrmSIACE::mostraExportacaoIncompleta);
    connect(cbBimestre, &QComboBox::currentIndexChanged, this, [this](int indice) { dm_->atualizaBimestre(indice); });
    connect(ckTodos, &QCheckBox::clicked, this, &TFrmSIACE::marcaTodos);
    // The start is queued, so that the run never executes inside the button's own click handling.
    connect(btnGerar, &QPushButton::clicked, this, &TFrmSIACE::gerarArquivos, Qt::QueuedConnection);
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmSIACE::cancelar);
    escolhas_ = {cbEntidade_, dtInicial_, dtFinal_, edPasta, btnPasta, cbBimestre, checkLista, ckTodos, btnGerar};

    relogioProgresso_ = new QTimer(this);
    relogioProgresso_->setInterval(50);
    connect(relogioProgresso_, &QTimer::timeout, this, [this] {
        if (execucao_) execucao_->tela.entrega();
    });

    dm_->atualizaBimestre(cbBimestre->currentIndex());
    marcaTodos(ckTodos->isChecked());
    resize(720, 680);
}

TFrmSIACE::~TFrmSIACE() {
    // A run still on (the screen destroyed from outside) is cancelled and its thread awaited; its queued
    // calls to this screen go with it.
    execucao_.reset();
}

void TFrmSIACE::marcaTodos(bool marcado) {
    for (int i = 0; i < checkLista->count(); ++i) {
        QListWidgetItem *item = checkLista->item(i);
        if (item->text().endsWith(QStringLiteral("(VETADO)"))) {
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
            item->setCheckState(Qt::Unchecked);
        } else {
            item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
        }
    }
}

void TFrmSIACE::gerarArquivos() {
    if (rodando_) return;
    EscolhasSIACE e;
    e.bimestre = cbBimestre->currentIndex() + 1;
    e.pasta = edPasta->text();
    for (int i = 0; i < checkLista->count(); ++i)
        if (checkLista->item(i)->checkState() == Qt::Checked) e.itens << checkLista->item(i)->text();
    if (e.pasta.trimmed().isEmpty() && !e.itens.isEmpty()) {
        caixaMensagem(this, Atencao, QStringLiteral("Informe a pasta onde os arquivos serão salvos!"), TipoMensagem::Advertencia);
        edPasta->setFocus();
        return;
    }
    if (e.itens.isEmpty()) {
        // Nothing chosen: said at once, nothing to run.
        resultado_ = dm_->gerarArquivos(e);
        mostraResultado();
        return;
    }
    // The year's database must hold the installation's year, as for a remittance.
    try {
        if (const QString problema = tdm_.problemaDoExercicio(); !problema.isEmpty()) {
            caixaMensagem(this, Atencao, problema, TipoMensagem::Advertencia);
            return;
        }
    } catch (...) {
        AplicacaoSicom::mostraErro(std::current_exception(), this);
        return;
    }
    QString caminhoBanco;
    fb::Credenciais credenciais;
    try {
        caminhoBanco = tdm_.Conexao().caminho();
        credenciais = tdm_.credenciais();
        execucao_ = std::make_unique<Execucao>(tdm_, this);
    } catch (...) {
        execucao_.reset();
        AplicacaoSicom::mostraErro(std::current_exception(), this);
        return;
    }
    rodando_ = true;
    cancelamentoPedido_ = false;
    travaEscolhas(true);
    relogioProgresso_->start();
    Execucao *x = execucao_.get();
    x->modulo.EXERCICIO = dm_->EXERCICIO;
    x->fio.inicia(
        [x, caminhoBanco, credenciais, e] {
            ResultadoSIACE r;
            try {
                x->fio.conecta(caminhoBanco, credenciais);
                r = x->modulo.gerarArquivos(e);
            } catch (const fb::ErroBanco &erro) {
                // The attachment could not be made (or was stopped by the cancel): nothing was written.
                if (x->fio.cancelado()) {
                    r.situacao = ResultadoSIACE::Situacao::Cancelada;
                    r.pendentes = siace::arquivosEscolhidos(e.itens);
                    r.mensagem = siace::mensagemCancelamento(r.pendentes, false);
                } else {
                    r.situacao = ResultadoSIACE::Situacao::Interrompida;
                    r.mensagem = QStringLiteral("Erro na base de dados: %1").arg(erro.mensagem());
                }
            } catch (const std::exception &erro) {
                r.situacao = ResultadoSIACE::Situacao::Interrompida;
                r.mensagem = QString::fromUtf8(erro.what());
            }
            x->resultado = r;
        },
        [this, x] {
            // A copy: the run's state goes while its end is handled.
            if (execucao_.get() == x) terminaExportacao(ResultadoSIACE(x->resultado));
        });
}

void TFrmSIACE::travaEscolhas(bool travar) {
    for (QWidget *w : escolhas_) w->setEnabled(!travar);
}

void TFrmSIACE::terminaExportacao(const ResultadoSIACE &r) {
    if (!execucao_) return;
    execucao_->fio.aguarda(); // it has nothing left but to return
    relogioProgresso_->stop();
    execucao_->tela.entrega();
    execucao_.reset();
    resultado_ = r;
    rodando_ = false;
    travaEscolhas(false);
    mostraExportacaoIncompleta();
    if (!fimSilencioso_) mostraResultado();
}

void TFrmSIACE::mostraExportacaoIncompleta() {
    const QString aviso = edPasta->text().trimmed().isEmpty() ? QString() : siace::exportacaoIncompleta(edPasta->text());
    lblIncompleta->setText(aviso);
    lblIncompleta->setVisible(!aviso.isEmpty());
}

void TFrmSIACE::mostraResultado() {
    mostraExportacaoIncompleta();
    switch (resultado_.situacao) {
    case ResultadoSIACE::Situacao::Concluida:
        // A cancel that came after the last file: the run is whole, and the clerk who asked is told so.
        // Files chosen and not written (the pension files without their annexes) make it a warning.
        caixaMensagem(this, Atencao,
                      cancelamentoPedido_ ? resultado_.mensagem + u' ' + CancelamentoAposOFim
                                                + (resultado_.avisos.isEmpty() ? QString() : u'\n' + resultado_.avisos.join(u'\n'))
                                          : resultado_.textoFinal(),
                      resultado_.avisos.isEmpty() ? TipoMensagem::Informacao : TipoMensagem::Advertencia);
        break;
    case ResultadoSIACE::Situacao::NenhumItem:
        caixaMensagem(this, Atencao, resultado_.mensagem, TipoMensagem::Advertencia);
        checkLista->setFocus();
        break;
    case ResultadoSIACE::Situacao::Interrompida: caixaMensagem(this, Atencao, resultado_.mensagem, TipoMensagem::Erro); break;
    case ResultadoSIACE::Situacao::Cancelada:
        lblArquivo->setText(QStringLiteral("Arquivo Atual"));
        caixaMensagem(this, Atencao, resultado_.mensagem, TipoMensagem::Informacao);
        break;
    }
}

void TFrmSIACE::cancelar() {
    if (!rodando_) {
        reject();
        return;
    }
    // The run stops at its next line; its end says so.
    cancelamentoPedido_ = true;
    if (execucao_) execucao_->fio.cancela();
}

void TFrmSIACE::cancelaEAguarda() {
    if (!rodando_ || !execucao_) return;
    execucao_->fio.cancela();
    execucao_->fio.aguarda();
    // What the run queued for the screen is handled now, in order, its end last, with no box.
    fimSilencioso_ = true;
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    if (execucao_) terminaExportacao(ResultadoSIACE(execucao_->resultado)); // a copy: the run's state goes first
    fimSilencioso_ = false;
}

bool TFrmSIACE::liberaRun() {
    if (!rodando_) return true;
    if (caixaMensagem(this, Atencao, PerguntaCancelamento, TipoMensagem::Confirmacao, BotoesMensagem::SimNao, BotaoMensagem::Nao) !=
        BotaoMensagem::Sim)
        return false;
    cancelaEAguarda();
    return true;
}

BotaoMensagem TFrmSIACE::mostraMensagem(const QString &texto, TipoMensagem tipo, BotoesMensagem botoes) {
    return caixaMensagem(this, Atencao, texto, tipo, botoes);
}

void TFrmSIACE::defineArquivoAtual(const QString &texto) { lblArquivo->setText(texto); }

void TFrmSIACE::defineBarra(Barra barra, int feito, int total) {
    QProgressBar *b = barra == Barra::Arquivos ? barraTotal_ : barraParcial_;
    b->setMaximum(std::max(1, total));
    b->setValue(std::clamp(feito, 0, std::max(1, total)));
}

void TFrmSIACE::insereLinhaSql(const QString &linha) { memoSQL->appendPlainText(linha); }

void TFrmSIACE::limpaSql() { memoSQL->clear(); }

// Nothing runs long on the screen's thread: there is no pending input to let in.
void TFrmSIACE::atualizaTela() {}

void TFrmSIACE::reject() {
    // Esc or "Cancelar" outside a run; during a run the clerk is asked first.
    if (!liberaRun()) return;
    QDialog::reject();
}

void TFrmSIACE::closeEvent(QCloseEvent *evento) {
    if (!liberaRun()) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}
