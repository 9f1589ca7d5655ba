/*
 * The main window: a header with the year, a "Gerar Saldos do Balancete" button and "Sair"; a
 * QToolBox of grouped buttons on the left; and an MDI area that abreFilho keeps to one child
 * screen at a time. The buttons come from the Funcao table of funcoesDoPrograma, and executaFuncao
 * opens each entry as a maximised child, as a modal dialog deleted on close, or as a plain action.
 * liberaGeracao is the gate shared by opening a child, leaving and closing. It finds a running
 * generation screen and cancels it, waiting for it to stop, either after asking or without asking.
 * The header's year and client are read from the database module once, after the first show.
 */
#include "app/principal.h"

#include "app/aplicacao.h"
#include "app/consid.h"
#include "app/siace.h"
#include "app/contabancaria.h"
#include "app/deducao_receita.h"
#include "app/licitacao.h"
#include "app/extraconfig.h"
#include <QDir>
#include "app/saldos.h"
#include "app/fornecedor_itens.h"
#include "app/entidade.h"
#include "app/responsavel.h"
#include "app/geracao.h"
#include "app/logtab.h"
#include "app/relatorios.h"
#include "app/lrf.h"
#include "app/restos.h"
#include "app/rotas.h"
#include "data/tdm.h"
#include "registries/consid.h"
#include "registries/contabancaria.h"
#include "registries/deducao_receita.h"
#include "registries/licitacao.h"
#include "registries/extraconfig.h"
#include "registries/fornecedor_itens.h"
#include "registries/entidade.h"
#include "registries/lrf.h"
#include "registries/restos.h"
#include "registries/rotas.h"
#include "registries/responsavel.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The base title; showEvent appends the program version to it.
const QString TITULO = QStringLiteral("TARV 8.0 - MÓDULO GERADOR CSV ");

// The support user who sees "Gerar Saldos do Balancete"; a setting (environment), not a constant of the code.
QString usuarioSuporte() {
    // An unset or empty SICOM_USUARIO_SUPORTE falls back to SUPORTE.
    const QByteArray v = qgetenv("SICOM_USUARIO_SUPORTE");
    return v.isEmpty() ? QStringLiteral("SUPORTE") : QString::fromUtf8(v);
}

QString enderecoPortal() {
    QString endereco;
    // The address is read from the SICOM/PORTAL parameter only when the database module exists. An
    // exception while reading it, or an empty value, gives the built-in address.
    try {
        if (TDM::temInstancia()) endereco = TDM::instancia().RETORNA_PARAMETRO(QStringLiteral("SICOM"), QStringLiteral("PORTAL"));
    } catch (...) {
    }
    return endereco.isEmpty() ? QStringLiteral("https://portalsicom1.tce.mg.gov.br") : endereco;
}

} // namespace

// Every factory in funcoesDoPrograma reaches the database through this accessor to the single TDM
// instance.
TDM &TFRM_PRINCIPAL::tdm() const { return TDM::instancia(); }

TFRM_PRINCIPAL::TFRM_PRINCIPAL(const QStringList &argumentos, QWidget *pai)
    : QMainWindow(pai), argumentos_(argumentos), funcoes_(funcoesDoPrograma()) {
    setObjectName(QStringLiteral("FRM_PRINCIPAL"));
    // A replaceable hook. The portal action calls it, and it shows the address in a message when
    // the hook is empty or returns false.
    abreNoSistema = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    setWindowTitle(TITULO);
    // Un-maximised it fits a 1366x768 screen with a task bar; main.cpp shows it maximised.
    resize(1280, 690);

    auto *central = new QWidget(this);
    auto *vbox = new QVBoxLayout(central);
    vbox->setContentsMargins(4, 4, 4, 4);

    auto *cabecalho = new QWidget(central);
    cabecalho->setObjectName(QStringLiteral("cabecalho"));
    cabecalho->setStyleSheet(QStringLiteral("#cabecalho { background: #1f4e79; } QLabel { color: white; }"));
    auto *hcab = new QHBoxLayout(cabecalho);
    auto *lblTitulo = new QLabel(QStringLiteral("SICOM MG - Gerador de Arquivos"), cabecalho);
    QFont f = lblTitulo->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    lblTitulo->setFont(f);
    // Both year labels start with a placeholder. atualizaCabecalho puts the client's MEXER value
    // in them when the client table has a row; lblAno2_ stays hidden either way.
    lblAno1_ = new QLabel(QStringLiteral("- 2017"), cabecalho);
    lblAno1_->setFont(f);
    lblAno2_ = new QLabel(QStringLiteral("- 2017"), cabecalho);
    lblAno2_->setVisible(false);
    btnSaldos_ = new QPushButton(QStringLiteral("Gerar Saldos do Balancete"), cabecalho);
    // The button stays disabled unless montaBarra finds the entry with an empty group; only
    // atualizaCabecalho decides whether it is shown.
    btnSaldos_->setEnabled(false);
    btnSaldos_->setToolTip(QStringLiteral("Em desenvolvimento"));
    btnSaldos_->setStatusTip(btnSaldos_->toolTip());
    btnSair_ = new QPushButton(QStringLiteral("Sair"), cabecalho);
    btnSair_->setObjectName(QStringLiteral("btnSair"));
    hcab->addWidget(lblTitulo);
    hcab->addWidget(lblAno1_);
    hcab->addWidget(lblAno2_);
    hcab->addStretch();
    hcab->addWidget(btnSaldos_);
    hcab->addWidget(btnSair_);
    connect(btnSair_, &QPushButton::clicked, this, &TFRM_PRINCIPAL::sair);

    auto *corpo = new QHBoxLayout();
    barra_ = new QToolBox(central);
    barra_->setObjectName(QStringLiteral("barraBotoes"));
    barra_->setFixedWidth(190);
    area_ = new QMdiArea(central);
    area_->setObjectName(QStringLiteral("areaFilhos"));
    area_->setBackground(QColor(0xE8, 0xEC, 0xF0));
    corpo->addWidget(barra_);
    corpo->addWidget(area_, 1);

    vbox->addWidget(cabecalho);
    vbox->addLayout(corpo, 1);
    setCentralWidget(central);

    auto *rolante = new QLabel(QStringLiteral("Tribunal de Contas do Estado de Minas Gerais"), this);
    stData_ = new QLabel(this);
    stAno_ = new QLabel(this);
    stCliente_ = new QLabel(this);
    stVersao_ = new QLabel(this);
    statusBar()->addWidget(rolante, 1);
    statusBar()->addPermanentWidget(stData_);
    statusBar()->addPermanentWidget(stAno_);
    statusBar()->addPermanentWidget(stCliente_);
    statusBar()->addPermanentWidget(stVersao_);
    auto *relogio = new QTimer(this);
    connect(relogio, &QTimer::timeout, this, [this] {
        stData_->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy  HH:mm:ss")));
    });
    relogio->start(1000);
    // The clock is also set here so the label is not blank during the first second before the
    // timer fires.
    stData_->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy  HH:mm:ss")));

    montaBarra();
}

void TFRM_PRINCIPAL::montaBarra() {
    QWidget *pagina = nullptr;
    QVBoxLayout *layout = nullptr;
    QString grupoAtual;
    // Entries must come with each group together: a new page opens whenever the group differs from
    // the previous entry's. For Gerador, Gerador, Configurações this gives two pages, but a group
    // split by another would get two pages of its own.
    for (const Funcao &fn : funcoes_) {
        // An entry with an empty group never becomes a tool button; it only wires the header
        // button.
        if (fn.grupo.isEmpty()) {
            // The header's "Gerar Saldos do Balancete".
            if (fn.cria) {
                btnSaldos_->setEnabled(true);
                btnSaldos_->setToolTip(fn.dica);
                btnSaldos_->setStatusTip(fn.dica);
                // fn is captured by value, so the lambda keeps its own copy of the entry and does
                // not depend on funcoes_ staying unchanged.
                connect(btnSaldos_, &QPushButton::clicked, this, [this, fn] { executaFuncao(fn); });
            }
            continue;
        }
        if (fn.grupo != grupoAtual) {
            // The previous page is closed with a stretch so its buttons sit at the top.
            if (layout) layout->addStretch();
            pagina = new QWidget(barra_);
            layout = new QVBoxLayout(pagina);
            layout->setSpacing(6);
            barra_->addItem(pagina, fn.grupo);
            grupoAtual = fn.grupo;
        }
        auto *b = new QToolButton(pagina);
        b->setText(fn.texto);
        // Line breaks become spaces and the edges are trimmed: "Extra\nOrçamentárias" gives
        // btn_Extra Orçamentárias, and " Portal SICOM" gives btn_Portal SICOM.
        b->setObjectName(QStringLiteral("btn_") + QString(fn.texto).replace(u'\n', u' ').trimmed());
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumSize(150, 44);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // An entry without a factory still gets a button, but a disabled one.
        if (fn.cria) {
            b->setToolTip(fn.dica);
            connect(b, &QToolButton::clicked, this, [this, fn] { executaFuncao(fn); });
        } else {
            b->setEnabled(false);
            b->setToolTip(QStringLiteral("Em desenvolvimento"));
        }
        // Hovered, the button says in the status bar what its tooltip says; a disabled one, why.
        b->setStatusTip(b->toolTip());
        layout->addWidget(b);
    }
    if (layout) layout->addStretch();
    barra_->setCurrentIndex(0); // the generator's group, open on start
}

// A button matches when its text is as written, or when it equals the text with its line breaks
// made spaces; "Deduções da Receita" finds "Deduções da\nReceita". The result is nullptr when
// nothing matches.
QToolButton *TFRM_PRINCIPAL::botao(const QString &texto) const {
    for (QToolButton *b : barra_->findChildren<QToolButton *>())
        if (b->text() == texto || QString(b->text()).replace(u'\n', u' ') == texto) return b;
    return nullptr;
}

// This is only reached for entries whose factory is set, because montaBarra wires only those.
// Filho asks liberaGeracao before building, and abreFilho asks again; by then any generation has
// already been cancelled, so the second call passes without asking. Modal shows a self-deleting,
// application-modal dialog. Acao lets the factory do the work and ignores its result.
void TFRM_PRINCIPAL::executaFuncao(const Funcao &fn) {
    switch (fn.modo) {
    case Modo::Filho:
        // The question comes before the new screen is built: "Não" leaves nothing behind.
        if (!liberaGeracao()) return;
        // A factory that returns nullptr opens nothing.
        if (QWidget *tela = fn.cria(this)) abreFilho(tela);
        break;
    case Modo::Modal:
        if (QWidget *dialogo = fn.cria(this)) {
            dialogo->setAttribute(Qt::WA_DeleteOnClose);
            dialogo->setWindowModality(Qt::ApplicationModal);
            // show() rather than exec(): the call returns at once, and the dialog deletes itself
            // when closed.
            dialogo->show();
        }
        break;
    case Modo::Acao:
        fn.cria(this);
        break;
    }
}

// The first window listed by subWindowList; since abreFilho keeps one child, that is the only one.
// The result is nullptr when the area is empty.
QWidget *TFRM_PRINCIPAL::filhoAtual() const {
    const auto lista = area_->subWindowList();
    return lista.isEmpty() ? nullptr : lista.first()->widget();
}

void TFRM_PRINCIPAL::abreFilho(QWidget *tela) {
    // abreFilho takes ownership of tela: every path that does not show it deletes it.
    if (!liberaGeracao()) {
        delete tela;
        return;
    }
    // Open children are closed one by one. The first one that refuses stops the loop; the new
    // screen is then deleted, and any child not yet reached stays open.
    for (QMdiSubWindow *sub : area_->subWindowList()) {
        // A screen may keep itself open (the clerk kept an edit in progress): then the new one is not shown.
        if (!sub->close()) {
            delete tela;
            return;
        }
        // The closed window is deleted at once rather than left for a later deletion, so it is
        // gone before the new screen is added.
        delete sub;
    }
    // Painting is suspended while the child is added and maximised, and resumed afterwards.
    setUpdatesEnabled(false);
    tela->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = area_->addSubWindow(tela);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    setUpdatesEnabled(true);
}

// Sair works in two steps. If a child is visible, it only closes that child (after liberaGeracao)
// and returns; the question about ending comes only when no child is visible.
void TFRM_PRINCIPAL::sair() {
    const auto lista = area_->subWindowList();
    if (!lista.isEmpty() && lista.first()->isVisible()) {
        QMdiSubWindow *sub = lista.first();
        if (!liberaGeracao()) return;
        if (sub->close()) delete sub;
        return;
    }
    // When respostaSair is set, it answers in place of the message box.
    const bool sim = respostaSair ? respostaSair()
                                  : caixaMensagem(this, QStringLiteral("Atenção"), QStringLiteral("Deseja Finalizar o Módulo TCE/MG?"),
                                                  TipoMensagem::Confirmacao, BotoesMensagem::SimNao, BotaoMensagem::Nao) == BotaoMensagem::Sim;
    if (sim) {
        // close() runs closeEvent's check. quit() then ends the event loop even when other windows
        // are still open.
        close();
        QApplication::quit();
    }
}

// For each child that is a running generation screen: when perguntar is true and the answer is
// "Não", the method returns false and leaves the generation running. Otherwise cancelaEAguarda
// blocks until it stops. The result is true once no running generation is left.
bool TFRM_PRINCIPAL::liberaGeracao(bool perguntar) {
    for (QMdiSubWindow *sub : area_->subWindowList()) {
        auto *geracao = qobject_cast<TFRM_GERA2017 *>(sub->widget());
        if (!geracao || !geracao->rodando()) continue;
        if (perguntar &&
            caixaMensagem(this, QStringLiteral("Atenção"), QStringLiteral("Existe uma geração em andamento. Deseja cancelá-la?"),
                          TipoMensagem::Confirmacao, BotoesMensagem::SimNao, BotaoMensagem::Nao) != BotaoMensagem::Sim)
            return false;
        geracao->cancelaEAguarda();
    }
    return true;
}

void TFRM_PRINCIPAL::encerraSemPerguntar() {
    // encerrando_ makes closeEvent call liberaGeracao without asking, so a running generation is
    // cancelled and awaited without any question.
    encerrando_ = true;
    close();
    // A dialog left open (modal or not) would keep the loop going: the program ends all the same.
    QApplication::quit();
}

void TFRM_PRINCIPAL::closeEvent(QCloseEvent *evento) {
    // Ignoring the event keeps the window open when the clerk refuses to cancel the generation.
    if (!liberaGeracao(!encerrando_)) {
        evento->ignore();
        return;
    }
    QMainWindow::closeEvent(evento);
}

void TFRM_PRINCIPAL::showEvent(QShowEvent *evento) {
    QMainWindow::showEvent(evento);
    // mostrada_ limits this to the first show; later shows, such as a restore from minimised, do
    // not reload the header.
    if (mostrada_) return;
    mostrada_ = true;
    setWindowTitle(TITULO + QStringLiteral("  -  Versão: ") + TDM::versaoPrograma());
    stVersao_->setText(QStringLiteral("Vrs.") + TDM::versaoPrograma());
    // The zero-delay timer runs the database read from the event loop after the show, not inside
    // it.
    QTimer::singleShot(0, this, [this] { atualizaCabecalho(); });
}

void TFRM_PRINCIPAL::atualizaCabecalho() {
    QString usuario;
    // Any exception while connecting or reading the client shows one error message. The header
    // then keeps its placeholders, and usuario keeps whatever was read before the failure.
    try {
        TDM &tdm = TDM::instancia();
        usuario = tdm.getTARV_Usuario();
        tdm.Conexao();
        tdm.reabreCliente();
        Tabela &cli = tdm.CdsCliente();
        if (!cli.vazio()) {
            const QString ano = cli.texto(QStringLiteral("MEXER"));
            lblAno1_->setText(QStringLiteral("- ") + ano + u' ');
            lblAno2_->setText(QStringLiteral("- ") + ano + u' ');
            stAno_->setText(ano);
            stCliente_->setText(cli.texto(QStringLiteral("CLNT1")));
        }
    } catch (...) {
        caixaMensagem(this, QStringLiteral("Atenção"), QStringLiteral("Não foi possível efetuar a conexão com a base de dados"),
                      TipoMensagem::Erro);
    }
    // Support mode when the first argument after the program name is "vortex", or when the user
    // equals usuarioSuporte ignoring case. With the default setting, user "suporte" matches.
    const bool suporte = (argumentos_.size() > 1 && argumentos_[1] == u"vortex") ||
                         (!usuario.isEmpty() && usuario.compare(usuarioSuporte(), Qt::CaseInsensitive) == 0);
    btnSaldos_->setVisible(suporte);
}

// Order matters: montaBarra opens a page at each change of group, and page 0, Gerador, is the one
// open on start. Restos a Pagar and Relatórios have empty hints, so their buttons get empty
// tooltips. The last entry, with an empty group, is the header's button. Modal factories pass the
// main window as parent; Filho screens are built without one and placed by abreFilho.
std::vector<TFRM_PRINCIPAL::Funcao> funcoesDoPrograma() {
    using M = TFRM_PRINCIPAL::Modo;
    std::vector<TFRM_PRINCIPAL::Funcao> f = {
        {QStringLiteral("Gerador"), QStringLiteral("Gerador CSV"), QStringLiteral("Gerar os arquivos das remessas SICOM"), M::Filho,
         [](TFRM_PRINCIPAL *p) -> QWidget * { return new TFRM_GERA2017(p->tdm()); }},
        {QStringLiteral("Gerador"), QStringLiteral("Log de Erros"), QStringLiteral("Imprimir o log da última geração"), M::Acao,
         [](TFRM_PRINCIPAL *p) -> QWidget * {
             mostraLogImpresso(p, TipoMensagem::Erro, p->tdm());
             return nullptr;
         }},
        {QStringLiteral("Gerador"), QStringLiteral(" Portal SICOM"), QStringLiteral("Abrir o Portal SICOM do Tribunal"), M::Acao,
         [](TFRM_PRINCIPAL *p) -> QWidget * {
             const QString endereco = enderecoPortal();
             // An empty hook, or one that returns false, leads to the message that shows the
             // address to visit by hand.
             if (!p->abreNoSistema || !p->abreNoSistema(QUrl(endereco)))
                 caixaMensagem(p, QStringLiteral("Atenção"),
                               QStringLiteral("Não foi possível abrir o navegador deste computador. Acesse o Portal SICOM em:\n") +
                                   endereco,
                               TipoMensagem::Advertencia);
             return nullptr;
         }},
        {QStringLiteral("Configurações"), QStringLiteral("Entidades"), QStringLiteral("Configurações da Entidade"), M::Filho,
         [](TFRM_PRINCIPAL *p) -> QWidget * { return new TFrmEntidade(std::make_unique<TdmCadEntidade>(p->tdm())); }},
        {QStringLiteral("Configurações"), QStringLiteral("Responsáveis"), QStringLiteral("Cadastro de Responsáveis"), M::Modal,
         [](TFRM_PRINCIPAL *p) -> QWidget * { return new TFrmResponsavel(std::make_unique<TdmCadResponsavel>(p->tdm()), p); }},
        {QStringLiteral("Configurações"), QStringLiteral("Fornecedores"), QStringLiteral("Datas de cadastro e alteração dos fornecedores"), M::Modal,
         [](TFRM_PRINCIPAL *p) -> QWidget * { return new Tfrm_fornecedor(std::make_unique<TdmFornecedor>(p->tdm()), p); }},
        {QStringLiteral("Configurações"), QStringLiteral("Considerações\n(Arq. CONSID)"),
         QStringLiteral("Considerações para envio ao SICOM (Arquivo CONSID)"), M::Modal,
         [](TFRM_PRINCIPAL *p) -> QWidget * { return new TFrmConsid(std::make_unique<TdmConsid>(p->tdm()), p); }},
        {QStringLiteral("Contas"), QStringLiteral("Conta Bancária"), QStringLiteral("Relacionamento das Contas Bancárias"), M::Modal,
         [](TFRM_PRINCIPAL *p) -> QWidget * { return new Tfrm_contabancaria(std::make_unique<TdmContaBancaria>(p->tdm()), p); }},
        {QStringLiteral("Contas"), QStringLiteral("Restos a Pagar"), QString(), M::Modal,
         [](TFRM_PRINCIPAL *p) -> QWidget * { return new TFrmRestos(std::make_unique<TdmRestos>(p->tdm()), p); }},
        {QStringLiteral("Contas"), QStringLiteral("Extra\nOrçamentárias"), QStringLiteral("Configuração do Tipo de Lançamento da Ficha Extra Orçamentária"),
         M::Modal,
         [](TFRM_PRINCIPAL *p) -> QWidget * {
             auto dm = std::make_unique<TdmExtraConfig>(p->tdm());
             // The INI path is TCEMSPARAM.INI inside the folder given by getCaminhoDB("D"); an
             // empty folder gives an empty path.
             const QString pasta = dm->getCaminhoDB(QStringLiteral("D"));
             return new TFrmExtraConfig(std::move(dm), pasta.isEmpty() ? QString() : QDir(pasta).filePath(QStringLiteral("TCEMSPARAM.INI")), p);
         }},
        {QStringLiteral("Contas"), QStringLiteral("Deduções da\nReceita"), QStringLiteral("Deduções da Receita do FUNDEB"), M::Modal,
         [](TFRM_PRINCIPAL *p) -> QWidget * { return new TFrmDeducaoReceita(std::make_unique<TdmDeducaoReceita>(p->tdm()), p); }},
        {QStringLiteral("Compras/Licitação"), QStringLiteral("Licitação:\nPrevisão Orç."), QStringLiteral("Previsão de Recursos Orçamentários"), M::Modal,
         [](TFRM_PRINCIPAL *p) -> QWidget * { return new TFrmPrevisao(std::make_unique<TdmPrevisao>(p->tdm()), p); }},
        {QStringLiteral("Compras/Licitação"), QStringLiteral("Itens da Licit."), QStringLiteral("Datas de cadastro, alteração e envio dos produtos"), M::Modal,
         [](TFRM_PRINCIPAL *p) -> QWidget * { return new Tfrm_itens(std::make_unique<TdmItens>(p->tdm()), p); }},
        {QStringLiteral("Compras/Licitação"), QStringLiteral("Responsáveis\nda Licit."), QStringLiteral("Responsáveis pelas Fases da Licitação"), M::Modal,
         [](TFRM_PRINCIPAL *p) -> QWidget * { return new TFrmFaseLicitacao(std::make_unique<TdmFaseLicitacao>(p->tdm()), p); }},
        {QStringLiteral("Frota"), QStringLiteral("Rotas Escolares"), QStringLiteral("Detalhamento do Transporte Escolar"), M::Modal,
         [](TFRM_PRINCIPAL *p) -> QWidget * { return new TFrmRotasEscolares(std::make_unique<TdmRotasEscolares>(p->tdm()), p); }},
        {QStringLiteral("Dados LRF"), QStringLiteral("Publicação LRF"), QStringLiteral("Publicação e Periodicidade dos Relatórios da LRF"), M::Modal,
         [](TFRM_PRINCIPAL *p) -> QWidget * { return new TFrmPubLRF(std::make_unique<TdmPubLRF>(p->tdm()), p); }},
        {QStringLiteral("Dados LRF"), QStringLiteral("Dados\nComplementares"), QStringLiteral("Dados Complementares à LRF"), M::Modal,
         [](TFRM_PRINCIPAL *p) -> QWidget * { return new TFrmDadosLRF(std::make_unique<TdmDadosLRF>(p->tdm()), p); }},
        {QStringLiteral("Dados LRF"), QStringLiteral("Operações\nde Crédito"), QStringLiteral("Informações sobre Operações de Crédito"), M::Modal,
         [](TFRM_PRINCIPAL *p) -> QWidget * { return new TFrmOperCred(std::make_unique<TdmOperCred>(p->tdm()), p); }},
        {QStringLiteral("SIACE/LRF"), QStringLiteral("Gerador SIACE"), QStringLiteral("Gerar os arquivos do SIACE/LRF"), M::Modal,
         [](TFRM_PRINCIPAL *p) -> QWidget * { return new TFrmSIACE(p->tdm(), p); }},
        {QStringLiteral("Relatórios"), QStringLiteral("Relatórios"), QString(), M::Modal,
         [](TFRM_PRINCIPAL *p) -> QWidget * { return new TFrmRelatorios(p->tdm(), p->tdm().getTARV_Empresa().toInt(), p); }},
        {QStringLiteral("Relatórios"), QStringLiteral("Anexos"), QStringLiteral("Anexos Ensino/Saúde"), M::Filho,
         [](TFRM_PRINCIPAL *p) -> QWidget * { return new TFrmAnexos(p->tdm(), p->tdm().getTARV_Empresa().toInt()); }},
        {QString(), QStringLiteral("Gerar Saldos do Balancete"), QStringLiteral("Gerar Saldos do Balancete"), M::Modal,
         [](TFRM_PRINCIPAL *p) -> QWidget * { return new TFrmConfigSaldosMG(p->tdm().Conexao(), p); }},
    };
    return f;
}
