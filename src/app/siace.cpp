#include "app/siace.h"

#include "app/aplicacao.h"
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
#include <QTreeWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Its presence in the program's folder shows the SQL tab (support installations), as on the generation
// screen.
const QString ArquivoSuporteSql = QStringLiteral("pelomarfuxinq.ktw");
const QString Atencao = QStringLiteral("Atenção");

} // namespace

TFrmSIACE::TFrmSIACE(TDM &tdm, QWidget *pai) : QDialog(pai) {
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
    connect(cbBimestre, &QComboBox::currentIndexChanged, this, [this](int indice) { dm_->atualizaBimestre(indice); });
    connect(ckTodos, &QCheckBox::clicked, this, &TFrmSIACE::marcaTodos);
    // The start is queued, so that the run never executes inside the button's own click handling.
    connect(btnGerar, &QPushButton::clicked, this, &TFrmSIACE::gerarArquivos, Qt::QueuedConnection);
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmSIACE::reject);

    dm_->atualizaBimestre(cbBimestre->currentIndex());
    marcaTodos(ckTodos->isChecked());
    resize(720, 680);
}

TFrmSIACE::~TFrmSIACE() = default;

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
    rodando_ = true;
    btnGerar->setEnabled(false);
    btnCancelar->setEnabled(false);
    relogio_.start();
    resultado_ = dm_->gerarArquivos(e);
    rodando_ = false;
    btnGerar->setEnabled(true);
    btnCancelar->setEnabled(true);
    switch (resultado_.situacao) {
    case ResultadoSIACE::Situacao::Concluida: caixaMensagem(this, Atencao, resultado_.mensagem, TipoMensagem::Informacao); break;
    case ResultadoSIACE::Situacao::NenhumItem:
        caixaMensagem(this, Atencao, resultado_.mensagem, TipoMensagem::Advertencia);
        checkLista->setFocus();
        break;
    case ResultadoSIACE::Situacao::Interrompida: caixaMensagem(this, Atencao, resultado_.mensagem, TipoMensagem::Erro); break;
    }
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

void TFrmSIACE::atualizaTela() {
    // Repaints and lets input in at most every ~50 ms: a run calls this after every line.
    if (relogio_.isValid() && relogio_.elapsed() < 50) return;
    relogio_.restart();
    QCoreApplication::processEvents();
}

void TFrmSIACE::reject() {
    if (rodando_) return;
    QDialog::reject();
}

void TFrmSIACE::closeEvent(QCloseEvent *evento) {
    if (rodando_) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}
