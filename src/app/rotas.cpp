/*
 * Provides two dialogs: a vehicle search that returns a chosen plate, and the school-transport
 * routes register with a Visualizar list tab and a Cadastro form tab. The routes screen leaves the
 * editing state to its module: editando() asks TdmRotasEscolares whether it is inserting or
 * altering, and each action checks it before acting. Month and shift are combo boxes matched by
 * the first two characters of their items; indiceCodigo and codigo translate between that code in
 * cdsRotas and the combo index. When a typed plate is unknown, the vehicle search opens through
 * escolheVeiculo and fills in the plate on confirmation.
 */
#include "app/rotas.h"

#include "app/aplicacao.h"
#include "app/widgets.h"
#include "data/tabela.h"
#include "registries/rotas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Returns the first item whose first two characters equal the stored code with spaces trimmed; a
// stored '03 ' becomes '03' and matches an item beginning '03'. Returns -1 when nothing matches,
// and mostraAtual passes that on to clear the combo.
int indiceCodigo(const QComboBox *c, const QString &codigo) {
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).left(2) == codigo.trimmed()) return i;
    return -1;
}

// The reverse of indiceCodigo: the first two characters of the shown item, or an empty string when
// nothing is selected (index -1), which salvar then stores.
QString codigo(const QComboBox *c) { return c->currentIndex() >= 0 ? c->currentText().left(2) : QString(); }

} // namespace

// ------------------------------------------------------------------------------------- TFrmPesqVeiculo

TFrmPesqVeiculo::TFrmPesqVeiculo(std::unique_ptr<TdmPesqVeiculo> dm, QWidget *pai) : QDialog(pai), dm_(std::move(dm)) {
    // The search lists cdsVeiculos in Placa and Modelo columns; the constructor ends with
    // iniciaForm before the first reload, so the grid opens on the module's initial set.
    setObjectName(QStringLiteral("FrmPesqVeiculo"));
    setWindowTitle(QStringLiteral("Pesquisa Veículos"));
    setModal(true);
    resize(560, 420);
    auto *vbox = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    edPlaca_ = new QLineEdit(this);
    edPlaca_->setObjectName(QStringLiteral("edPlaca"));
    edModelo_ = new QLineEdit(this);
    edModelo_->setObjectName(QStringLiteral("edModelo"));
    form->addRow(QStringLiteral("Placa"), edPlaca_);
    form->addRow(QStringLiteral("Modelo"), edModelo_);
    vbox->addLayout(form);
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("grade"));
    modelo_ = new ModeloTabela(dm_->cdsVeiculos, {{QStringLiteral("PLACA"), QStringLiteral("Placa")}, {QStringLiteral("MODELO"), QStringLiteral("Modelo")}},
                               grade_);
    preparaGrade(grade_, modelo_);
    vbox->addWidget(grade_, 1);
    auto *linha = new QHBoxLayout;
    linha->addStretch(1);
    QPushButton *pesquisar = botaoNaLinha(this, linha, QStringLiteral("Pesquisar"), "btnPesquisar");
    QPushButton *confirmar = botaoNaLinha(this, linha, QStringLiteral("Confirmar"), "btnConfirmar");
    QPushButton *sair = botaoNaLinha(this, linha, QStringLiteral("Sair (Esc)"), "btnSair");
    vbox->addLayout(linha);
    connect(pesquisar, &QPushButton::clicked, this, &TFrmPesqVeiculo::pesquisar);
    // Enter in either filter field searches, just as the Pesquisar button does.
    connect(edPlaca_, &QLineEdit::returnPressed, this, &TFrmPesqVeiculo::pesquisar);
    connect(edModelo_, &QLineEdit::returnPressed, this, &TFrmPesqVeiculo::pesquisar);
    connect(confirmar, &QPushButton::clicked, this, &TFrmPesqVeiculo::confirmar);
    // Double-click confirms the row the table is on, the same path as Confirmar.
    connect(grade_, &QTableView::doubleClicked, this, &TFrmPesqVeiculo::confirmar);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    dm_->iniciaForm();
    modelo_->recarrega();
}

TFrmPesqVeiculo::~TFrmPesqVeiculo() = default;

// Filters by plate and model text exactly as typed, refreshes the grid from cdsVeiculos, then
// places the view on the table's current row.
void TFrmPesqVeiculo::pesquisar() {
    dm_->pesquisar(edPlaca_->text(), edModelo_->text());
    modelo_->recarrega();
    mostraLinhaAtual(grade_, modelo_);
}

// With no current row, such as an empty result, the dialog stays open. Otherwise the current row's
// plate is kept in placa_ before accepting, and the default escolheVeiculo returns it through
// placa().
void TFrmPesqVeiculo::confirmar() {
    if (dm_->cdsVeiculos.eof()) return;
    placa_ = dm_->cdsVeiculos.texto(QStringLiteral("PLACA"));
    accept();
}

// ---------------------------------------------------------------------------------- TFrmRotasEscolares

TFrmRotasEscolares::TFrmRotasEscolares(std::unique_ptr<TdmRotasEscolares> dm, QWidget *pai) : QDialog(pai), dm_(std::move(dm)) {
    // Builds both tabs, wires the buttons and starts in browsing mode. The module is initialized,
    // the list loaded, the view placed on the current row, the form filled, and the form locked,
    // in that order.
    setObjectName(QStringLiteral("FrmRotasEscolares"));
    setWindowTitle(QStringLiteral(" Transporte Escolar (Exclusivamente para educação básica)"));
    setModal(true);
    resize(900, 600);
    auto *vbox = new QVBoxLayout(this);
    vbox->addWidget(tituloTela(QStringLiteral(" Transporte Escolar (Exclusivamente para educação básica)"), this));
    abas_ = new QTabWidget(this);
    abas_->setObjectName(QStringLiteral("abas"));
    vbox->addWidget(abas_, 1);

    auto *visualizar = new QWidget;
    auto *vv = new QVBoxLayout(visualizar);
    busca_ = new QWidget(visualizar);
    auto *hb = new QHBoxLayout(busca_);
    // Each search field gets a label and a line edit inside busca_, is flagged semNavegacao, and
    // runs pesquisar on Enter; busca_ is what modoEdicao locks during an edit.
    const auto campoBusca = [this, hb](const QString &rotulo, const char *nome) {
        hb->addWidget(new QLabel(rotulo, busca_));
        auto *e = new QLineEdit(busca_);
        e->setObjectName(QString::fromLatin1(nome));
        e->setProperty("semNavegacao", true);
        connect(e, &QLineEdit::returnPressed, this, &TFrmRotasEscolares::pesquisar);
        hb->addWidget(e);
        return e;
    };
    edCodigo_ = campoBusca(QStringLiteral("Código"), "edCodigo");
    edNome_ = campoBusca(QStringLiteral("Nome do Estabelecimento de Ensino"), "edNome");
    edPlaca_ = campoBusca(QStringLiteral("Placa"), "edPlaca");
    auto *btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), busca_);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    // autoDefault off, so this button never becomes the dialog's default and is not pressed by
    // Enter elsewhere.
    btnPesquisar->setAutoDefault(false);
    hb->addWidget(btnPesquisar);
    vv->addWidget(busca_);
    grade_ = new QTableView(visualizar);
    grade_->setObjectName(QStringLiteral("grade"));
    modelo_ = new ModeloTabela(dm_->cdsRotas,
                               {{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                                {QStringLiteral("PLACA"), QStringLiteral("Placa")},
                                {QStringLiteral("MES"), QStringLiteral("Mês")},
                                {QStringLiteral("NOME_ESTAB"), QStringLiteral("Estabelecimento de Ensino")},
                                {QStringLiteral("LOCALIDADE"), QStringLiteral("Localidade")},
                                {QStringLiteral("QTD_DIAS"), QStringLiteral("Dias")},
                                {QStringLiteral("DISTANCIA"), QStringLiteral("Distância (km)")},
                                {QStringLiteral("NRO_PASSAG"), QStringLiteral("Passageiros")},
                                {QStringLiteral("TURNO"), QStringLiteral("Turno")}},
                               grade_);
    preparaGrade(grade_, modelo_);
    vv->addWidget(grade_, 1);
    // Visualizar is tab 0 and Cadastro is tab 1; inserir, alterar, salvar and cancelar switch tabs
    // by these indexes, so the order of addTab matters.
    abas_->addTab(visualizar, QStringLiteral("Visualizar"));

    cadastro_ = new QWidget;
    auto *form = new QFormLayout(cadastro_);
    cbMes_ = new QComboBox(cadastro_);
    // The combos and the plate field carry the module's focus names, so salvar can find them by
    // ComponenteFocus when the module rejects a save.
    cbMes_->setObjectName(TdmRotasEscolares::FocoMes);
    cbMes_->addItems(TdmRotasEscolares::meses());
    form->addRow(QStringLiteral("Mês:"), cbMes_);
    dbPlaca_ = new QLineEdit(cadastro_);
    dbPlaca_->setObjectName(TdmRotasEscolares::FocoPlaca);
    // The campo property names the cdsRotas field a line edit stands for. The combos carry none;
    // salvar writes their codes and mostraAtual reads them itself.
    dbPlaca_->setProperty("campo", QStringLiteral("PLACA"));
    form->addRow(QStringLiteral("Veículo (Placa):"), dbPlaca_);
    cbTurnos_ = new QComboBox(cadastro_);
    cbTurnos_->setObjectName(TdmRotasEscolares::FocoTurno);
    cbTurnos_->addItems(TdmRotasEscolares::turnos());
    form->addRow(QStringLiteral("Turno:"), cbTurnos_);
    const struct {
        const char *nome, *campo, *rotulo;
    } campos[] = {
        {"dbNome", "NOME_ESTAB", "Estabelecimento(s) de Ensino ou Nº da Rota:"},
        {"dbLocalidade", "LOCALIDADE", "Localidade (distrito ou zona rural):"},
        {"dbDias", "QTD_DIAS", "Dias rodados no mês:"},
        {"dbDistancia", "DISTANCIA", "Distância percorrida no mês (km):"},
        {"dbPassag", "NRO_PASSAG", "Passageiros no mês (alunos por dia × dias letivos):"},
    };
    // The remaining form fields come from the table above, each bound to its cdsRotas field
    // through campo.
    for (const auto &c : campos) {
        auto *e = new QLineEdit(cadastro_);
        e->setObjectName(QString::fromLatin1(c.nome));
        e->setProperty("campo", QString::fromLatin1(c.campo));
        form->addRow(QString::fromUtf8(c.rotulo), e);
    }
    abas_->addTab(cadastro_, QStringLiteral("Cadastro"));

    vbox->addLayout(botoesDeCadastro(this));
    connect(btnPesquisar, &QPushButton::clicked, this, &TFrmRotasEscolares::pesquisar);
    // Double-click on a row starts altering it, through the same checks as the Alterar button.
    connect(grade_, &QTableView::doubleClicked, this, &TFrmRotasEscolares::alterar);
    connect(dbPlaca_, &QLineEdit::editingFinished, this, &TFrmRotasEscolares::conferePlaca);
    // Moving through the list refills the form only while browsing, so a row change can never
    // overwrite an edit in progress.
    connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { if (!editando()) mostraAtual(); });
    navegacaoPorTeclado(cadastro_);

    // The default chooser, used by conferePlaca: it runs the vehicle search modally and returns
    // its plate after Confirmar, or an empty string if the search is left any other way.
    escolheVeiculo = [](TFrmPesqVeiculo &p) { return p.exec() == QDialog::Accepted ? p.placa() : QString(); };

    dm_->iniciaForm();
    modelo_->recarrega();
    mostraLinhaAtual(grade_, modelo_);
    mostraAtual();
    modoEdicao(false);
}

TFrmRotasEscolares::~TFrmRotasEscolares() = default;

bool TFrmRotasEscolares::editando() const { return dm_->Incluindo() || dm_->Alterando(); }

// Fills the bound fields from the current row, then selects month and shift by their stored codes;
// with no row, both combos are cleared to index -1.
void TFrmRotasEscolares::mostraAtual() {
    mostraCampos(cadastro_, dm_->cdsRotas);
    const bool linha = !dm_->cdsRotas.eof();
    cbMes_->setCurrentIndex(linha ? indiceCodigo(cbMes_, dm_->cdsRotas.texto(QStringLiteral("MES"))) : -1);
    cbTurnos_->setCurrentIndex(linha ? indiceCodigo(cbTurnos_, dm_->cdsRotas.texto(QStringLiteral("TURNO"))) : -1);
}

// Editing and browsing exclude each other. While editing, the form and combos are open and the
// search bar and list are locked; while browsing it is the reverse. So neither a search nor a row
// change can move cdsRotas under an edit.
void TFrmRotasEscolares::modoEdicao(bool e) {
    if (e) liberaCampos(cadastro_);
    else travaCampos(cadastro_);
    cbMes_->setEnabled(e);
    cbTurnos_->setEnabled(e);
    busca_->setEnabled(!e);
    grade_->setEnabled(!e);
}

// Ignored during an edit, since a search would move cdsRotas. The module takes code, plate and
// name in that order, not in the order the fields are laid out.
void TFrmRotasEscolares::pesquisar() {
    if (editando()) return;
    dm_->pesquisar(edCodigo_->text(), edPlaca_->text(), edNome_->text());
    modelo_->recarrega();
    mostraLinhaAtual(grade_, modelo_);
    mostraAtual();
}

// After the module adds the row, the list is reloaded and the form filled from the row the table
// is now on. The screen then moves to Cadastro, opens the fields and puts the cursor on the month.
void TFrmRotasEscolares::inserir() {
    if (editando()) return;
    dm_->inserir();
    modelo_->recarrega();
    mostraAtual();
    abas_->setCurrentIndex(1);
    modoEdicao(true);
    cbMes_->setFocus();
}

void TFrmRotasEscolares::alterar() {
    if (editando()) return;
    // alterar returns false when the module has no row to alter, for example on an empty list; the
    // screen then warns and stays in browsing mode.
    if (!dm_->alterar()) {
        caixaMensagem(this, QStringLiteral("Atenção"), QStringLiteral("Não há nenhum registro selecionado!"), TipoMensagem::Advertencia);
        return;
    }
    abas_->setCurrentIndex(1);
    modoEdicao(true);
}

// Writes the month and shift codes, then the bound fields. gravaCampos returns the first invalid
// control with its message, and the edit stays open with focus on it. A refusal from the module
// shows as an error when it names no control and as a warning otherwise. On success, the screen
// returns to browsing on the list and re-runs the search to refresh it.
void TFrmRotasEscolares::salvar() {
    if (!editando()) return;
    dm_->cdsRotas.define(QStringLiteral("MES"), Valor(codigo(cbMes_)));
    dm_->cdsRotas.define(QStringLiteral("TURNO"), Valor(codigo(cbTurnos_)));
    if (const auto invalido = gravaCampos(cadastro_, dm_->cdsRotas)) {
        caixaMensagem(this, QStringLiteral("Atenção"), invalido->mensagem, TipoMensagem::Advertencia);
        invalido->controle->setFocus();
        return;
    }
    if (!dm_->salvar()) {
        caixaMensagem(this, QStringLiteral("Atenção"), dm_->MsgErro,
                      dm_->ComponenteFocus.isEmpty() ? TipoMensagem::Erro : TipoMensagem::Advertencia);
        if (QWidget *w = findChild<QWidget *>(dm_->ComponenteFocus)) w->setFocus();
        return;
    }
    caixaMensagem(this, QStringLiteral("Informação"), dm_->MsgSucesso, TipoMensagem::Informacao);
    modoEdicao(false);
    abas_->setCurrentIndex(0);
    pesquisar();
}

// Only while browsing. The search is re-run only when excluiComPergunta reports a deletion, so a
// declined question leaves the list as it was.
void TFrmRotasEscolares::excluir() {
    if (editando() || !excluiComPergunta(this, *dm_)) return;
    pesquisar();
}

// Não is the default answer and keeps the edit. Sim drops it in the module, locks the form,
// returns to the list tab and re-runs the search.
void TFrmRotasEscolares::cancelar() {
    if (!editando()) return;
    if (caixaMensagem(this, QStringLiteral("Atenção"), QStringLiteral("Deseja realmente cancelar a digitação sem salvar?"), TipoMensagem::Confirmacao,
                      BotoesMensagem::SimNao, BotaoMensagem::Nao) != BotaoMensagem::Sim)
        return;
    dm_->cancelar();
    modoEdicao(false);
    abas_->setCurrentIndex(0);
    pesquisar();
}

// Esc during an edit goes through cancelar's question and does not close the dialog, even after
// Sim; only while browsing does it close.
void TFrmRotasEscolares::reject() {
    if (editando()) {
        cancelar();
        return;
    }
    QDialog::reject();
}

// On leaving the plate field during an edit, a non-empty plate the module does not know opens the
// vehicle search. An empty choice keeps the typed plate. Known or empty plates, and leaving the
// field while browsing, do nothing.
void TFrmRotasEscolares::conferePlaca() {
    const QString placa = dbPlaca_->text().trimmed();
    if (!editando() || placa.isEmpty() || dm_->placaExiste(placa)) return;
    // The search gets a module of its own, made here on the same connection and owned by the
    // dialog, which is destroyed when this method returns.
    TFrmPesqVeiculo pesquisa(std::make_unique<TdmPesqVeiculo>(dm_->Conexao()), this);
    const QString escolhida = escolheVeiculo(pesquisa);
    if (!escolhida.isEmpty()) dbPlaca_->setText(escolhida);
}
