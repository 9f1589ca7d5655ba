/*
 * A modal dialog for maintaining the responsible persons. It has a form tab for one person and a
 * list tab with search, both over a TdmCadResponsavel that owns the list (CdsLista), the open
 * record (CdsResponsavel), the validation and the saving. The screen switches between two states.
 * While browsing, every field is locked except the search box. Inserir or Alterar start editing,
 * which Ok ends (copy, validate, save, reload the list) or Cancelar ends. Navigation, opening a
 * list row and deleting all do nothing while editing, and closing while editing asks whether to
 * discard. The entity code is checked when the focus leaves it; an unknown code opens the entity
 * search.
 */
#include "app/responsavel.h"

#include "app/aplicacao.h"
#include "app/pesquisa.h"
#include "app/widgets.h"
#include "registries/responsavel.h"

#include <QApplication>
#include <QComboBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Accepts any run of digits, including an empty one. The validator is owned by pai.
QRegularExpressionValidator *somenteDigitos(QObject *pai) {
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), pai);
}

// The combo carries its column name in the "campo" property, as the other form fields do. It
// starts with no item chosen (index -1), which ok() turns into an empty text.
QComboBox *lista(QWidget *pai, const QString &nome, const QString &campo, const QStringList &itens) {
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    c->setProperty("campo", campo);
    c->addItems(itens);
    c->setCurrentIndex(-1);
    return c;
}

} // namespace


// The dialog takes ownership of the data module; the order below matters. The data is opened
// before the list model reloads, and the fields are locked before the first record is shown.
TFrmResponsavel::TFrmResponsavel(std::unique_ptr<TdmCadResponsavel> dm, QWidget *pai) : QDialog(pai), dm_(std::move(dm)) {
    setObjectName(QStringLiteral("FrmResponsavel"));
    setWindowTitle(QStringLiteral("Cadastro de Responsáveis"));
    setModal(true);
    montaTela();
    abas_->setCurrentIndex(0);
    dm_->abreTela();
    modeloLista_->recarrega();
    grdLista_->resizeColumnsToContents();
    grdLista_->horizontalHeader()->setStretchLastSection(true);
    atualizaContagem();
    visualNavegacao();
    // The first person is shown at once, not an empty form.
    if (dm_->CdsLista.aberta() && !dm_->CdsLista.vazio()) {
        dm_->CdsLista.primeiro();
        mostraLinhaAtual(grdLista_, modeloLista_);
        abreLinhaDaLista();
    }
}

TFrmResponsavel::~TFrmResponsavel() = default;

// Editing means the data module is inserting or changing a record. Most handlers check this first.
bool TFrmResponsavel::editando() const { return dm_->Incluindo() || dm_->Alterando(); }

QString TFrmResponsavel::textoRegistros() const { return lblRegistros_->text(); }

void TFrmResponsavel::montaTela() {
    resize(900, 560);
    auto *vbox = new QVBoxLayout(this);

    vbox->addWidget(tituloTela(QStringLiteral("Cadastro de Responsáveis"), this));

    abas_ = new QTabWidget(this);
    abas_->setObjectName(QStringLiteral("abas"));
    abas_->addTab(montaAbaCadastro(), QStringLiteral(" Cadastro "));
    abas_->addTab(montaAbaVisualizar(), QStringLiteral(" Visualizar "));
    vbox->addWidget(abas_, 1);

    auto *hbotoes = new QHBoxLayout();
    // Auto-default is off so that Enter in a field never presses one of these buttons.
    const auto botao = [&](const QString &texto, const QString &nome, int largura = 90) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        b->setMinimumWidth(largura);
        hbotoes->addWidget(b);
        return b;
    };
    const QStringList setas = {QStringLiteral("|<"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(">|")};
    const QStringList dicas = {QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"), QStringLiteral("Último")};
    // The button index is the navega code: 0 first, 1 previous, 2 next, 3 last.
    for (int i = 0; i < 4; ++i) {
        QPushButton *b = botao(setas[i], QStringLiteral("btnNavega") + QString::number(i), 40);
        b->setToolTip(dicas[i]);
        connect(b, &QPushButton::clicked, this, [this, i] { navega(i); });
    }
    hbotoes->addSpacing(16);
    QPushButton *btnInserir = botao(QStringLiteral("&Inserir"), QStringLiteral("btnInserir"));
    QPushButton *btnAlterar = botao(QStringLiteral("&Alterar"), QStringLiteral("btnAlterar"));
    QPushButton *btnExcluir = botao(QStringLiteral("&Excluir"), QStringLiteral("btnExcluir"));
    QPushButton *btnOk = botao(QStringLiteral("&Ok"), QStringLiteral("BTNOK"));
    QPushButton *btnCancelar = botao(QStringLiteral("&Cancelar"), QStringLiteral("BTNCANCEL"));
    hbotoes->addStretch();
    QPushButton *btnVoltar = botao(QStringLiteral("&Voltar"), QStringLiteral("btnVoltar"));
    defineTag(btnVoltar, 2); // always available
    vbox->addLayout(hbotoes);

    connect(btnInserir, &QPushButton::clicked, this, &TFrmResponsavel::inserir);
    connect(btnAlterar, &QPushButton::clicked, this, &TFrmResponsavel::alterar);
    connect(btnExcluir, &QPushButton::clicked, this, &TFrmResponsavel::excluir);
    connect(btnOk, &QPushButton::clicked, this, &TFrmResponsavel::ok);
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmResponsavel::cancelar);
    // "Voltar" closes through closeEvent, so an edit in progress asks for confirmation first.
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::close);
    navegacaoPorTeclado(this);
}

QWidget *TFrmResponsavel::montaAbaCadastro() {
    auto *pagina = new QWidget(this);
    Formulario f(pagina, 3);

    // The entity: its number and, beside it, its name.
    auto *empresa = new QWidget(pagina);
    auto *he = new QHBoxLayout(empresa);
    he->setContentsMargins(0, 0, 0, 0);
    edEmpresa_ = new QLineEdit(empresa);
    // The object name is the name the data module reports in ComponenteFocus, which lets
    // focaComponente find this field after a failed validation. The CPF, position-type and CNPJ
    // fields follow the same scheme.
    edEmpresa_->setObjectName(TdmCadResponsavel::FocoEmpresa);
    edEmpresa_->setProperty("campo", QStringLiteral("EMPRESA"));
    edEmpresa_->setValidator(somenteDigitos(edEmpresa_));
    // At most six digits.
    edEmpresa_->setMaxLength(6);
    edEmpresa_->setMaximumWidth(70);
    lblNomeEmpresa_ = new QLabel(empresa);
    lblNomeEmpresa_->setObjectName(QStringLiteral("lblNomeEmpresa"));
    QFont fn = lblNomeEmpresa_->font();
    fn.setBold(true);
    lblNomeEmpresa_->setFont(fn);
    he->addWidget(edEmpresa_);
    he->addWidget(lblNomeEmpresa_, 1);
    f.adiciona(QStringLiteral("Empresa:"), empresa, 2);
    // The code is shown, never typed: the save gives a new person the next number.
    edCodigo_ = new QLineEdit(pagina);
    edCodigo_->setObjectName(QStringLiteral("edCodigo"));
    edCodigo_->setMaximumWidth(80);
    f.adiciona(QStringLiteral("Código:"), edCodigo_);

    edNome_ = f.campo(QStringLiteral("Nome:"), QStringLiteral("NOME"), 0, 60, 2);
    cbTipoRelat_ = lista(pagina, TdmCadResponsavel::FocoTipoRelat, QStringLiteral("TIPO_RELAT"), TdmCadResponsavel::tiposRelat());
    f.adiciona(QStringLiteral("Tipo de Cargo:"), cbTipoRelat_);
    f.campo(QStringLiteral("Cargo:"), QStringLiteral("CARGO"), 0, 60, 2);
    f.adiciona(QStringLiteral("Provimento:"),
               lista(pagina, QStringLiteral("cbProvimento"), QStringLiteral("PROVIMENTO"), TdmCadResponsavel::provimentos()));
    edCPF_ = f.campo(QStringLiteral("CPF:"), QStringLiteral("CPF"), 150, 14);
    edCPF_->setObjectName(TdmCadResponsavel::FocoCPF);
    campoDocumento(edCPF_, TipoDocumento::CPF);
    f.campo(QStringLiteral("RG:"), QStringLiteral("RG"), 170, 20);
    f.campo(QStringLiteral("Órgão Exp.:"), QStringLiteral("ORGAO_EXP"), 170, 20);
    f.campo(QStringLiteral("Matrícula:"), QStringLiteral("MATRICULA"), 150, 20);
    edCRC_ = f.campo(QStringLiteral("CRC/OAB:"), QStringLiteral("CRC"), 170, 20);
    edUFCRC_ = f.campo(QStringLiteral("UF CRC/OAB:"), QStringLiteral("UF_CRC"), 50, 2);
    f.quebra();
    f.campo(QStringLiteral("Endereço:"), QStringLiteral("ENDERECO"), 0, 80, 2);
    f.campo(QStringLiteral("Número:"), QStringLiteral("NUMERO"), 90, 10);
    f.campo(QStringLiteral("Complemento:"), QStringLiteral("COMPLEMENTO"), 0, 40);
    f.campo(QStringLiteral("Bairro:"), QStringLiteral("BAIRRO"), 0, 40);
    f.campo(QStringLiteral("Município:"), QStringLiteral("MUNICIPIO"), 0, 40);
    f.campo(QStringLiteral("UF:"), QStringLiteral("ESTADO"), 50, 2);
    f.campo(QStringLiteral("CEP:"), QStringLiteral("CEP"), 110, 10);
    auto *fone = new QWidget(pagina);
    auto *hf = new QHBoxLayout(fone);
    hf->setContentsMargins(0, 0, 0, 0);
    auto *ddd = new QLineEdit(fone);
    ddd->setObjectName(QStringLiteral("edDDDFONE"));
    ddd->setProperty("campo", QStringLiteral("DDDFONE"));
    ddd->setValidator(somenteDigitos(ddd));
    ddd->setMaxLength(2);
    ddd->setMaximumWidth(40);
    auto *numero = new QLineEdit(fone);
    numero->setObjectName(QStringLiteral("edFONE"));
    numero->setProperty("campo", QStringLiteral("FONE"));
    numero->setValidator(somenteDigitos(numero));
    numero->setMaxLength(10);
    numero->setMaximumWidth(120);
    hf->addWidget(ddd);
    hf->addWidget(numero);
    hf->addStretch();
    f.adiciona(QStringLiteral("DDD/Fone:"), fone);
    f.campo(QStringLiteral("E-mail:"), QStringLiteral("EMAIL"), 0, 80, 2);
    f.data(QStringLiteral("Data Alteração:"), QStringLiteral("DATA_ALTERA"));
    f.campo(QStringLiteral("Filiação:"), QStringLiteral("FILIACAO"), 0, 120, 3);
    f.data(QStringLiteral("Início do Mandato:"), QStringLiteral("DATA_INICIO"));
    f.data(QStringLiteral("Fim do Mandato:"), QStringLiteral("DATA_FIM"));
    f.quebra();
    f.campo(QStringLiteral("Empresa Terceirizada:"), QStringLiteral("RAZAO_EMPRESA_TERC"), 0, 80, 2);
    edCNPJTerceirizada_ = f.campo(QStringLiteral("CNPJ Terceirizada:"), QStringLiteral("CNPJ_EMPRESA_TERC"), 170, 18);
    edCNPJTerceirizada_->setObjectName(TdmCadResponsavel::FocoCNPJTerceirizada);
    campoDocumento(edCNPJTerceirizada_, TipoDocumento::CNPJ);
    f.fim();

    // The filter catches the focus leaving this field and runs saiuDaEmpresa.
    edEmpresa_->installEventFilter(this);
    // Changing the position type unlocks or locks the CRC fields, but only while a record is being
    // edited.
    connect(cbTipoRelat_, &QComboBox::currentTextChanged, this, [this] {
        if (editando()) atualizaCRC();
    });
    return pagina;
}

QWidget *TFrmResponsavel::montaAbaVisualizar() {
    auto *pagina = new QWidget(this);
    auto *vbox = new QVBoxLayout(pagina);

    auto *grupo = new QGroupBox(QStringLiteral("Pesquisa"), pagina);
    auto *hp = new QHBoxLayout(grupo);
    edPesquisa_ = new QLineEdit(grupo);
    edPesquisa_->setObjectName(QStringLiteral("edPesquisa"));
    rbCodigo_ = new QRadioButton(QStringLiteral("&Código"), grupo);
    rbCodigo_->setObjectName(QStringLiteral("rbCodigo"));
    rbDescricao_ = new QRadioButton(QStringLiteral("&Descrição"), grupo);
    rbDescricao_->setObjectName(QStringLiteral("rbDescricao"));
    rbDescricao_->setChecked(true);
    auto *btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), grupo);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setAutoDefault(false);
    hp->addWidget(edPesquisa_, 1);
    hp->addWidget(rbCodigo_);
    hp->addWidget(rbDescricao_);
    hp->addWidget(btnPesquisar);
    vbox->addWidget(grupo);
    connect(btnPesquisar, &QPushButton::clicked, this, &TFrmResponsavel::pesquisar);
    edPesquisa_->installEventFilter(this);
    edPesquisa_->setProperty("semNavegacao", true); // Enter searches

    auto *dica = new QLabel(QStringLiteral("Clique no título da coluna para ordenar"), pagina);
    vbox->addWidget(dica);

    grdLista_ = new QTableView(pagina);
    grdLista_->setObjectName(QStringLiteral("grdLista"));
    modeloLista_ = new ModeloTabela(dm_->CdsLista,
                                    {{QStringLiteral("EMPRESA"), QStringLiteral("Empresa")},
                                     {QStringLiteral("CODIGO"), QStringLiteral("Código")},
                                     {QStringLiteral("CPF"), QStringLiteral("CPF")},
                                     {QStringLiteral("NOME"), QStringLiteral("Nome")},
                                     {QStringLiteral("TIPO_RELAT"), QStringLiteral("Tipo de Cargo")}},
                                    grdLista_);
    preparaGrade(grdLista_, modeloLista_);
    vbox->addWidget(grdLista_, 1);
    connect(grdLista_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int secao) { ordenaPorColuna(grdLista_, modeloLista_, secao); });
    connect(grdLista_, &QTableView::doubleClicked, this, [this] {
        abreLinhaDaLista();
        abas_->setCurrentIndex(0);
    });

    lblRegistros_ = new QLabel(pagina);
    lblRegistros_->setObjectName(QStringLiteral("lblRegistros"));
    vbox->addWidget(lblRegistros_);
    return pagina;
}

// Locks every field and then unlocks the search box, so the search still works while browsing.
void TFrmResponsavel::visualNavegacao() {
    travaCampos(this);
    liberaCampo(edPesquisa_);
}

// atualizaCRC runs after liberaCampos, which unlocks everything, so that the CRC fields are locked
// again for any type other than CONTADOR. The code field is never typed.
void TFrmResponsavel::visualEdicao() {
    liberaCampos(this);
    travaCampo(edCodigo_);
    atualizaCRC();
}

// A closed list counts as 0 records.
void TFrmResponsavel::atualizaContagem() {
    lblRegistros_->setText(QStringLiteral(".: ") + QString::number(dm_->CdsLista.aberta() ? dm_->CdsLista.quantidade() : 0) +
                           QStringLiteral(" Registros encontrados."));
}

// An empty code or an unknown one clears the label.
void TFrmResponsavel::atualizaNomeEmpresa() {
    const QString empresa = edEmpresa_->text().trimmed();
    if (empresa.isEmpty() || !dm_->pesqEmpresa(empresa)) {
        lblNomeEmpresa_->clear();
        return;
    }
    lblNomeEmpresa_->setText(dm_->NomeEmpresa);
}

void TFrmResponsavel::atualizaCRC() {
    // CRC and its UF are open only while editing and only when the chosen type is exactly
    // "CONTADOR".
    const bool contador = editando() && cbTipoRelat_->currentText() == u"CONTADOR";
    for (QLineEdit *e : {edCRC_, edUFCRC_}) {
        if (contador) liberaCampo(e);
        else travaCampo(e);
    }
}

void TFrmResponsavel::mostraRegistro() {
    mostraCampos(this, dm_->CdsResponsavel);
    // The code field is cleared when no record is open.
    edCodigo_->setText(dm_->registroAberto() ? dm_->CdsResponsavel.texto(QStringLiteral("CODIGO")) : QString());
}

// Loads the list's current row into the record. It does nothing while editing, so a double-click
// cannot replace a form that is being edited.
void TFrmResponsavel::abreLinhaDaLista() {
    if (editando()) return;
    if (!dm_->selecionaRegistro()) {
        caixaMensagem(this, QStringLiteral("Erro"), QStringLiteral("Erro ao Abrir o Registro!"), TipoMensagem::Erro);
        return;
    }
    mostraRegistro();
    atualizaNomeEmpresa();
}

void TFrmResponsavel::aviso(const QString &texto) {
    caixaMensagem(this, QStringLiteral("Atenção"), texto, TipoMensagem::Advertencia);
}

// Ignores an empty name, a widget that does not exist and a disabled one. Otherwise it switches to
// the form tab so the focused field can be seen.
void TFrmResponsavel::focaComponente(const QString &nome) {
    if (nome.isEmpty()) return;
    auto *w = findChild<QWidget *>(nome);
    if (!w || !w->isEnabled()) return;
    abas_->setCurrentIndex(0);
    w->setFocus();
}

// visualEdicao runs after dm_->inserir because editing must already be true for atualizaCRC. The
// code is shown only afterwards, from AchaProxRegistro, since mostraRegistro would clear it.
void TFrmResponsavel::inserir() {
    abas_->setCurrentIndex(0);
    dm_->inserir();
    mostraRegistro();
    lblNomeEmpresa_->clear();
    visualEdicao();
    edCodigo_->setText(dm_->AchaProxRegistro());
    edEmpresa_->setFocus();
}

void TFrmResponsavel::alterar() {
    // On the list tab, the selected row is loaded first so that "Alterar" changes that person.
    if (abas_->currentIndex() == 1) abreLinhaDaLista();
    // When the data module refuses the change, the screen stays in browsing mode.
    if (!dm_->alterar()) return;
    atualizaNomeEmpresa();
    abas_->setCurrentIndex(0);
    visualEdicao();
    edNome_->setFocus();
}

// The four values are copied into the data module before validaCampos because its checks use them.
// Only then does gravaCampos write the form into the record, and it returns the first control it
// cannot store. Every failure leaves the screen in editing mode with the focus on the field at
// fault.
void TFrmResponsavel::ok() {
    if (!editando()) return;
    dm_->Empresa = edEmpresa_->text();
    dm_->CPF = edCPF_->text();
    // No chosen item (index -1) is sent as an empty type.
    dm_->TipoRelat = cbTipoRelat_->currentIndex() < 0 ? QString() : cbTipoRelat_->currentText();
    dm_->CNPJTerceirizada = edCNPJTerceirizada_->text();
    if (!dm_->validaCampos()) {
        aviso(dm_->MsgErro);
        focaComponente(dm_->ComponenteFocus);
        return;
    }
    if (const auto invalido = gravaCampos(this, dm_->CdsResponsavel)) {
        aviso(invalido->mensagem);
        focaComponente(invalido->controle->objectName());
        return;
    }
    if (!dm_->salvar()) {
        aviso(dm_->MsgErro);
        return;
    }
    // After a save the list is reopened and reloaded, so the count and the grid include the new or
    // changed person.
    visualNavegacao();
    dm_->reabreLista();
    modeloLista_->recarrega();
    atualizaContagem();
    mostraRegistro();
}

// With no record open, the list's current row is loaded first. The confirmation defaults to "Não".
// The list is reloaded whether the deletion worked or not.
void TFrmResponsavel::excluir() {
    if (editando()) return;
    if (!dm_->registroAberto()) abreLinhaDaLista();
    if (!dm_->registroAberto()) return;
    if (caixaMensagem(this, QStringLiteral("Excluir?"), QStringLiteral("Deseja realmente excluir esse registro?"), TipoMensagem::Confirmacao,
                      BotoesMensagem::SimNao, BotaoMensagem::Nao) != BotaoMensagem::Sim)
        return;
    if (dm_->excluir()) {
        lblNomeEmpresa_->clear();
        caixaMensagem(this, QStringLiteral("Atenção"), dm_->MsgSucesso, TipoMensagem::Informacao);
    } else {
        aviso(dm_->MsgErro);
    }
    visualNavegacao();
    dm_->reabreLista();
    modeloLista_->recarrega();
    atualizaContagem();
    mostraRegistro();
}

// Also clears the entity name, which mostraRegistro does not reset.
void TFrmResponsavel::cancelar() {
    dm_->cancelar();
    visualNavegacao();
    lblNomeEmpresa_->clear();
    mostraRegistro();
}

// Escape while editing only cancels the edit, if the operator agrees to discard it; the dialog
// stays open. When not editing, it closes.
void TFrmResponsavel::reject() {
    if (!editando()) {
        QDialog::reject();
        return;
    }
    if (descartaAlteracoes(this)) cancelar();
}

// When the operator keeps the edit, the close is ignored and the dialog stays open.
void TFrmResponsavel::closeEvent(QCloseEvent *evento) {
    if (editando()) {
        if (!descartaAlteracoes(this)) {
            evento->ignore();
            return;
        }
        cancelar();
    }
    QDialog::closeEvent(evento);
}

// Mode 0 searches by code and 1 by description. An empty text passes false as the third argument.
void TFrmResponsavel::pesquisar() {
    const QString texto = edPesquisa_->text().trimmed();
    dm_->FazSQLResponsavel(texto, rbCodigo_->isChecked() ? 0 : 1, !texto.isEmpty());
    modeloLista_->recarrega();
    atualizaContagem();
}

// Previous and next are clamped to the list. For example, with 5 rows at position 4, "next" gives
// min(4, 5) = 4 and stays on the last row.
void TFrmResponsavel::navega(int para) {
    if (editando()) return;
    Tabela &lista = dm_->CdsLista;
    if (!lista.aberta() || lista.vazio()) return;
    switch (para) {
    case 0: lista.primeiro(); break;
    case 1: lista.vaiPara(std::max(0, lista.posicao() - 1)); break;
    case 2: lista.vaiPara(std::min(lista.quantidade() - 1, lista.posicao() + 1)); break;
    default: lista.ultimo(); break;
    }
    mostraLinhaAtual(grdLista_, modeloLista_);
    abreLinhaDaLista();
}

// The saindoDaEmpresa_ flag keeps the focus changes caused by the search dialog from starting a
// second search while the first is open.
void TFrmResponsavel::saiuDaEmpresa() {
    if (!editando() || saindoDaEmpresa_) return;
    const QString empresa = edEmpresa_->text().trimmed();
    if (empresa.isEmpty()) return;
    if (dm_->pesqEmpresa(empresa)) {
        lblNomeEmpresa_->setText(dm_->NomeEmpresa);
        return;
    }
    // An entity that does not exist: the operator picks one.
    saindoDaEmpresa_ = true;
    TFrmPesquisaEmpresa pesquisa(dm_->Conexao(), this);
    if (pesquisa.exec() == QDialog::Accepted) {
        // A chosen entity replaces the typed code and its name. A cancelled search clears only the
        // name and leaves the unknown code in the field.
        edEmpresa_->setText(QString::number(pesquisa.empresa()));
        lblNomeEmpresa_->setText(pesquisa.nome());
    } else {
        lblNomeEmpresa_->clear();
    }
    saindoDaEmpresa_ = false;
}

bool TFrmResponsavel::eventFilter(QObject *objeto, QEvent *evento) {
    if (evento->type() == QEvent::FocusOut && objeto == edEmpresa_) saiuDaEmpresa();
    if (objeto == edPesquisa_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Enter in the search box runs the search and is consumed there, so it goes no further.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            pesquisar();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
