/*
 * Dialogs of the procurement registries: a generic search over an SQL the caller gives, a search
 * for allocation rows ("fichas") by filters, and two registry screens (Previsão de Recursos and
 * Responsáveis pelas Fases) over their data modules. Each registry screen shows its module's table
 * in a grid and the current row in fields. inserir or alterar puts the module into inclusion or
 * alteration and unlocks the fields; salvar writes the fields into the row and has the module
 * confirm; cancelar and excluir return to browsing. After each of these the grid is reloaded and
 * the current row shown again. Leaving some fields runs look-ups that may open the search dialogs,
 * through replaceable std::function members.
 */
#include "app/licitacao.h"

#include "app/aplicacao.h"
#include "app/widgets.h"
#include "data/tabela.h"
#include "registries/licitacao.h"
#include "registries/pesquisar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Calls `acao` when `campo` loses the focus (the operator leaves the field).
class AoSair : public QObject {
public:
    // Parented to the field, so the filter is deleted with it; the filter is installed on that
    // same field.
    AoSair(QWidget *campo, std::function<void()> acao) : QObject(campo), acao_(std::move(acao)) { campo->installEventFilter(this); }
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        // Runs on any FocusOut, whatever its reason, and still returns the base result, so the
        // field handles the event as usual.
        if (evento->type() == QEvent::FocusOut) acao_();
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> acao_;
};

// The search column of the generic search, painted in its own colour.
class ColunaPesquisada : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Paints every cell of the column it is set on; escolheColuna sets it on the searched column
    // only.
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        opcao->backgroundBrush = QColor(156, 222, 247);
    }
};

// The "campo" property names the table field the editor stands for; saiDaFicha reads it back to
// take that field's text from the row.
QLineEdit *campoLigado(QWidget *pai, const char *nome, const char *campo) {
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setProperty("campo", QString::fromLatin1(campo));
    return e;
}

// The grid's columns as wide as their titles and values, the last one taking the room left.
void ajustaColunas(QTableView *grade) {
    grade->resizeColumnsToContents();
    grade->horizontalHeader()->setStretchLastSection(true);
}

// The list again after a save, a delete or a cancel: reloaded, its columns fitted, on the current row.
void recarregaGrade(QTableView *grade, ModeloTabela *modelo) {
    // The model is reloaded before the columns are fitted, because the widths come from the rows
    // now shown.
    modelo->recarrega();
    ajustaColunas(grade);
    mostraLinhaAtual(grade, modelo);
}

// Trimmed text as a whole number; anything else (empty, letters, out of range) gives 0. For
// example " 12 " gives 12 and "12a" gives 0.
int64_t numero(const QString &texto) {
    bool ok = false;
    const int64_t n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

// ---------------------------------------------------------------------------------------- TFrmPesquisar

TFrmPesquisar::TFrmPesquisar(fb::Banco &conexao, const QString &titulo, const QString &sql, QWidget *pai)
    : QDialog(pai), dm_(std::make_unique<TdmPesquisar>(conexao, sql)) {
    setObjectName(QStringLiteral("FrmPesquisar"));
    setWindowTitle(titulo);
    setModal(true);
    resize(720, 460);
    auto *vbox = new QVBoxLayout(this);
    lblColuna_ = new QLabel(this);
    lblColuna_->setObjectName(QStringLiteral("lblColuna"));
    vbox->addWidget(lblColuna_);
    edPesquisa_ = new QLineEdit(this);
    edPesquisa_->setObjectName(QStringLiteral("edPesquisa"));
    vbox->addWidget(edPesquisa_);
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("grdPesquisa"));
    // The module owns the search query over `conexao`; the model reads its table CdsPesquisa.
    modelo_ = new ModeloTabela(dm_->CdsPesquisa, {}, grade_);
    modelo_->defineCoresPesquisa(true);
    preparaGrade(grade_, modelo_);
    vbox->addWidget(grade_, 1);
    auto *linha = new QHBoxLayout;
    linha->addStretch(1);
    QPushButton *btnConfirmar = botaoNaLinha(this, linha, QStringLiteral("Confirmar"), "btnConfirmar");
    QPushButton *btnSair = botaoNaLinha(this, linha, QStringLiteral("Sair (Esc)"), "btnSair");
    vbox->addLayout(linha);

    // textEdited fires on typing only, not on setText, so each keystroke filters again; Enter
    // confirms the highlighted row.
    connect(edPesquisa_, &QLineEdit::textEdited, this, &TFrmPesquisar::pesquisar);
    connect(edPesquisa_, &QLineEdit::returnPressed, this, &TFrmPesquisar::confirmar);
    connect(btnConfirmar, &QPushButton::clicked, this, &TFrmPesquisar::confirmar);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(grade_, &QTableView::doubleClicked, this, &TFrmPesquisar::confirmar);
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmPesquisar::escolheColuna);

    // The query is opened before the model reloads, so the grid has rows; the first escolheColuna
    // below then runs the first filter with the empty text.
    dm_->abre();
    modelo_->recarrega();
    grade_->resizeColumnsToContents();
    grade_->horizontalHeader()->setStretchLastSection(true);
    // The search starts by the second column (the name) when there is one, else by the first.
    escolheColuna(modelo_->columnCount() > 1 ? 1 : 0);
    edPesquisa_->setFocus();
}

TFrmPesquisar::~TFrmPesquisar() = default;

void TFrmPesquisar::escolheColuna(int secao) {
    // A header section with no field behind it gives an empty name, and the click is ignored.
    const QString campo = modelo_->campoDaColuna(secao);
    if (campo.isEmpty()) return;
    coluna_ = campo;
    lblColuna_->setText(QStringLiteral("Pesquisando por ") + coluna_);
    // Every column loses the highlight before the chosen one gets it; the delegate is made once,
    // owned by the grid, and moved between columns.
    for (int c = 0; c < modelo_->columnCount(); ++c) grade_->setItemDelegateForColumn(c, nullptr);
    if (!delegado_) delegado_ = new ColunaPesquisada(grade_);
    grade_->setItemDelegateForColumn(secao, delegado_);
    grade_->horizontalHeader()->setSortIndicatorShown(true);
    // Only a marker of the searched column; the rows are not sorted here.
    grade_->horizontalHeader()->setSortIndicator(secao, Qt::AscendingOrder);
    // Filters again at once, so the text already typed now applies to the new column.
    pesquisar();
    edPesquisa_->setFocus();
}

void TFrmPesquisar::pesquisar() {
    // On a refused filter the module's message is shown and the grid keeps its rows.
    if (!dm_->filtra(coluna_, edPesquisa_->text())) {
        caixaMensagem(this, QStringLiteral("Atenção"), dm_->MsgErro, TipoMensagem::Advertencia);
        return;
    }
    modelo_->recarrega();
    mostraLinhaAtual(grade_, modelo_);
}

void TFrmPesquisar::confirmar() {
    const Tabela &t = dm_->CdsPesquisa;
    // Without an open table or a current row (eof) nothing is chosen and the dialog stays open.
    if (!t.aberta() || t.eof()) return;
    // Cleared first, so a second confirm does not add the fields again; every name and value of
    // the current row is kept for valor().
    escolhido_.clear();
    for (int i = 0; i < t.campos().size(); ++i) escolhido_ << std::pair{t.campos()[i].nome, t.valor(i)};
    accept();
}

// The field is matched by name ignoring case, and the first match wins; an unknown name, or no
// confirm, gives an empty Valor.
Valor TFrmPesquisar::valor(const QString &campo) const {
    for (const auto &[nome, v] : escolhido_)
        if (nome.compare(campo, Qt::CaseInsensitive) == 0) return v;
    return {};
}

// --------------------------------------------------------------------------------- Tfrmlocalizafichades

Tfrmlocalizafichades::Tfrmlocalizafichades(fb::Banco &conexao, QWidget *pai)
    : QDialog(pai), dm_(std::make_unique<TdmLocalizaFicha>(conexao)) {
    setObjectName(QStringLiteral("frmlocalizafichades"));
    setWindowTitle(QStringLiteral("Localizar..."));
    setModal(true);
    resize(980, 520);
    auto *vbox = new QVBoxLayout(this);
    auto *filtros = new QGridLayout;
    // Each filter takes two cells of row 0, its label at column 2·coluna and its field next to it;
    // "Entidade" (coluna 2) goes to columns 4 and 5. Enter in any field searches.
    const auto campo = [this, filtros](const QString &rotulo, const char *nome, int coluna) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaximumWidth(110);
        connect(e, &QLineEdit::returnPressed, this, &Tfrmlocalizafichades::pesquisar);
        filtros->addWidget(new QLabel(rotulo, this), 0, coluna * 2, Qt::AlignRight | Qt::AlignVCenter);
        filtros->addWidget(e, 0, coluna * 2 + 1);
        return e;
    };
    edFicha_ = campo(QStringLiteral("Ficha:"), "edFicha", 0);
    edFichaExtra_ = campo(QStringLiteral("Extra:"), "edFichaExtra", 1);
    edEmpresa_ = campo(QStringLiteral("Entidade:"), "edEmpresa", 2);
    edFonte_ = campo(QStringLiteral("Fonte:"), "edFonte", 3);
    auto *tipos = new QGroupBox(QStringLiteral("Tipo"), this);
    auto *ht = new QHBoxLayout(tipos);
    const auto marca = [this, ht](const QString &texto, const char *nome) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nome));
        ht->addWidget(c);
        return c;
    };
    chkOrcamentaria_ = marca(QStringLiteral("Orçamentária"), "chkOrcamentaria");
    chkEspecial_ = marca(QStringLiteral("Especial"), "chkEspecial");
    chkRestos_ = marca(QStringLiteral("Restos à Pagar"), "chkRestos");
    chkOutras_ = marca(QStringLiteral("Outras Extras"), "chkOutrasExtras");
    // Row 1, spanning the eight cells of the four filters above.
    filtros->addWidget(tipos, 1, 0, 1, 8);
    vbox->addLayout(filtros);

    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("grdFichas"));
    modelo_ = new ModeloTabela(dm_->CdsFichas,
                               {{QStringLiteral("FICHA"), QStringLiteral("Ficha")},
                                {QStringLiteral("NOME"), QStringLiteral("Unidade / Conta")},
                                {QStringLiteral("FUNCIONAL"), QStringLiteral("Funcional")},
                                {QStringLiteral("CLASSIFICACAO"), QStringLiteral("Classificação")},
                                {QStringLiteral("NOME_ELEMENTO"), QStringLiteral("Elemento")},
                                {QStringLiteral("NOME_ACAO"), QStringLiteral("Ação")},
                                {QStringLiteral("FONTE"), QStringLiteral("Fonte")},
                                {QStringLiteral("DOTAC"), QStringLiteral("Dotação")},
                                {QStringLiteral("CREDITO"), QStringLiteral("Crédito")},
                                {QStringLiteral("EXTRA"), QStringLiteral("Extra")},
                                {QStringLiteral("FICHA_EXTRA"), QStringLiteral("Nº Extra")},
                                {QStringLiteral("BALCO"), QStringLiteral("Conta")},
                                {QStringLiteral("VINGRUPO"), QStringLiteral("Vínculo")},
                                {QStringLiteral("EMPRESA"), QStringLiteral("Entidade")}},
                               grade_);
    preparaGrade(grade_, modelo_);
    vbox->addWidget(grade_, 1);
    auto *linha = new QHBoxLayout;
    linha->addStretch(1);
    QPushButton *btnPesquisar = botaoNaLinha(this, linha, QStringLiteral("&Pesquisar"), "btnPesquisar");
    QPushButton *btnConfirmar = botaoNaLinha(this, linha, QStringLiteral("&Confirmar"), "btnConfirmar");
    QPushButton *btnSair = botaoNaLinha(this, linha, QStringLiteral("Sair (Esc)"), "btnSair");
    vbox->addLayout(linha);
    connect(btnPesquisar, &QPushButton::clicked, this, &Tfrmlocalizafichades::pesquisar);
    connect(btnConfirmar, &QPushButton::clicked, this, &Tfrmlocalizafichades::confirmar);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(grade_, &QTableView::doubleClicked, this, &Tfrmlocalizafichades::confirmar);
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int secao) { ordenaPorColuna(grade_, modelo_, secao); });
    // A first search with every filter empty and no kind box checked.
    pesquisar();
}

Tfrmlocalizafichades::~Tfrmlocalizafichades() = default;

void Tfrmlocalizafichades::pesquisar() {
    FiltroFichas f;
    f.ficha = edFicha_->text();
    f.fichaExtra = edFichaExtra_->text();
    f.empresa = edEmpresa_->text();
    f.fonte = edFonte_->text();
    f.orcamentaria = chkOrcamentaria_->isChecked();
    f.especial = chkEspecial_->isChecked();
    f.restos = chkRestos_->isChecked();
    f.outrasExtras = chkOutras_->isChecked();
    if (!dm_->pesquisa(f)) {
        caixaMensagem(this, QStringLiteral("Atenção"), dm_->MsgErro, TipoMensagem::Advertencia);
        // Focuses the child whose object name the module returned in ComponenteFocus, when there
        // is one.
        if (QWidget *w = findChild<QWidget *>(dm_->ComponenteFocus)) w->setFocus();
        return;
    }
    modelo_->recarrega();
    grade_->resizeColumnsToContents();
    mostraLinhaAtual(grade_, modelo_);
}

void Tfrmlocalizafichades::confirmar() {
    // Nothing is chosen without a current row; otherwise its FICHA is kept for ficha(), which
    // escolheFicha returns.
    if (!dm_->CdsFichas.aberta() || dm_->CdsFichas.eof()) return;
    ficha_ = dm_->CdsFichas.inteiro(QStringLiteral("FICHA"));
    accept();
}

// ----------------------------------------------------------------------------------------- TFrmPrevisao

TFrmPrevisao::TFrmPrevisao(std::unique_ptr<TdmPrevisao> dm, QWidget *pai) : QDialog(pai), dm_(std::move(dm)) {
    setObjectName(QStringLiteral("FrmPrevisao"));
    setWindowTitle(QStringLiteral("Previsão de Recursos Orçamentários"));
    setModal(true);
    resize(820, 560);
    auto *vbox = new QVBoxLayout(this);
    vbox->addWidget(tituloTela(QStringLiteral("Previsão de Recursos Orçamentários"), this));
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("grdPrevisao"));
    modelo_ = new ModeloTabela(dm_->CdsPrevisao,
                               {{QStringLiteral("PROCLIC"), QStringLiteral("Licitação/Dispensa")},
                                {QStringLiteral("FICHA"), QStringLiteral("Ficha")},
                                {QStringLiteral("ELEMENTO"), QStringLiteral("Elemento")},
                                {QStringLiteral("DESDOBRO"), QStringLiteral("Desdobro")},
                                {QStringLiteral("VALOR"), QStringLiteral("Valor Previsto")}},
                               grade_);
    preparaGrade(grade_, modelo_);
    grade_->horizontalHeader()->setStretchLastSection(true);
    vbox->addWidget(grade_, 1);

    campos_ = new QWidget(this);
    auto *form = new QGridLayout(campos_);
    edProcesso_ = new QLineEdit(campos_);
    // Named so that the module's ComponenteFocus can point at it when it refuses a save.
    edProcesso_->setObjectName(TdmPrevisao::FocoProcesso);
    // Six digits, a slash and two digits. This field is not bound to a column: mostraAtual fills
    // it from pegaProclic, and salvar hands its text to the module.
    edProcesso_->setInputMask(QStringLiteral("999999/99"));
    edProcesso_->setMaximumWidth(110);
    edFicha_ = campoLigado(campos_, "edFicha", "FICHA");
    edFicha_->setMaximumWidth(110);
    auto *btnLocalizar = new QPushButton(QStringLiteral("Localizar..."), campos_);
    btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
    // Kept off, so Enter in a field of the dialog does not press "Localizar...".
    btnLocalizar->setAutoDefault(false);
    auto *edElemento = campoLigado(campos_, "edElemento", "ELEMENTO");
    auto *edDesdobro = campoLigado(campos_, "edDesdobro", "DESDOBRO");
    edElemento->setMaximumWidth(60);
    edDesdobro->setMaximumWidth(60);
    auto *edValor = campoLigado(campos_, "edValor", "VALOR");
    edValor->setMaximumWidth(160);
    form->addWidget(new QLabel(QStringLiteral("Licitação/Dispensa:"), campos_), 0, 0, Qt::AlignRight);
    form->addWidget(edProcesso_, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Ficha:"), campos_), 1, 0, Qt::AlignRight);
    auto *linhaFicha = new QHBoxLayout;
    linhaFicha->addWidget(edFicha_);
    linhaFicha->addWidget(btnLocalizar);
    linhaFicha->addWidget(new QLabel(QStringLiteral("Elemento:"), campos_));
    linhaFicha->addWidget(edElemento);
    linhaFicha->addWidget(new QLabel(QStringLiteral("Desdobro:"), campos_));
    linhaFicha->addWidget(edDesdobro);
    linhaFicha->addStretch(1);
    form->addLayout(linhaFicha, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("Valor Previsto:"), campos_), 2, 0, Qt::AlignRight);
    form->addWidget(edValor, 2, 1);
    form->setColumnStretch(1, 1);
    vbox->addWidget(campos_);
    vbox->addLayout(botoesDeCadastro(this));

    connect(btnLocalizar, &QPushButton::clicked, this, &TFrmPrevisao::localizarFicha);
    new AoSair(edProcesso_, [this] { saiDoProcesso(); });
    new AoSair(edFicha_, [this] { saiDaFicha(); });
    // While editing, moving in the grid must not overwrite what the operator typed.
    connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!editando()) mostraAtual();
    });
    navegacaoPorTeclado(campos_);
    // The dialog shown modally; 0 when it is cancelled, which localizarFicha ignores.
    escolheFicha = [](Tfrmlocalizafichades &l) { return l.exec() == QDialog::Accepted ? l.ficha() : int64_t(0); };

    // Module first, then rows, the current row and the browsing look, in this order, so the fields
    // show a loaded row.
    dm_->iniciaForm();
    recarregaGrade(grade_, modelo_);
    mostraAtual();
    modoEdicao(false);
}

TFrmPrevisao::~TFrmPrevisao() = default;

bool TFrmPrevisao::editando() const { return dm_->Incluindo() || dm_->Alterando(); }

void TFrmPrevisao::mostraAtual() {
    mostraCampos(campos_, dm_->CdsPrevisao);
    // Set after mostraCampos, since the process is not among the bound fields.
    edProcesso_->setText(dm_->pegaProclic());
}

void TFrmPrevisao::modoEdicao(bool e) {
    // The element and sub-element are locked after the others are released, so they stay read-only
    // while editing too.
    if (e) liberaCampos(campos_);
    else travaCampos(campos_);
    // The element and sub-element come from the allocation row, never typed.
    travaCampo(findChild<QWidget *>(QStringLiteral("edElemento")));
    travaCampo(findChild<QWidget *>(QStringLiteral("edDesdobro")));
    // "Localizar..." only works while editing, like the fields.
    findChild<QPushButton *>(QStringLiteral("btnLocalizar"))->setEnabled(e);
    botoesDaEdicao(this, grade_, e);
}

void TFrmPrevisao::aviso(const QString &texto, const QString &foco) { avisoNaTela(this, texto, foco); }

void TFrmPrevisao::inserir() {
    if (editando()) return;
    dm_->incluir();
    // Reloaded so the grid shows the row the module has just added.
    modelo_->recarrega();
    mostraAtual();
    modoEdicao(true);
    edProcesso_->setFocus();
}

void TFrmPrevisao::alterar() {
    if (editando()) return;
    // A refusal is shown and the screen stays browsing.
    if (!dm_->alterar()) return aviso(dm_->MsgErro);
    modoEdicao(true);
    edProcesso_->setFocus();
}

void TFrmPrevisao::saiDoProcesso() {
    if (!editando()) return;
    // On leaving the field, the text becomes whatever buscaNumlic returns for what was typed.
    const QString completo = dm_->buscaNumlic(edProcesso_->text());
    edProcesso_->setText(completo);
}

void TFrmPrevisao::saiDaFicha() {
    if (!editando()) return;
    // A ficha that is not a number is looked up as 0. The element and sub-element then go from the
    // row to their fields, through each field's "campo" property.
    dm_->buscaElemDesdobro(numero(edFicha_->text()));
    for (const char *nome : {"edElemento", "edDesdobro"}) {
        auto *e = findChild<QLineEdit *>(QString::fromLatin1(nome));
        e->setText(dm_->CdsPrevisao.texto(e->property("campo").toString()));
    }
}

void TFrmPrevisao::localizarFicha() {
    if (!editando()) return;
    // The search runs over the connection of this screen's module.
    Tfrmlocalizafichades localiza(dm_->Conexao(), this);
    const int64_t ficha = escolheFicha(localiza);
    // A cancelled search (0), or any value not above 0, leaves the field as it was.
    if (ficha <= 0) return;
    edFicha_->setText(QString::number(ficha));
    // Looked up as if the operator had left the field.
    saiDaFicha();
}

void TFrmPrevisao::salvar() {
    if (!editando()) return;
    // gravaCampos returns the first field it could not write; its message is shown and the focus
    // goes to that control, and nothing is saved.
    if (const auto invalido = gravaCampos(campos_, dm_->CdsPrevisao)) return aviso(invalido->mensagem, invalido->controle->objectName());
    // The process goes apart from the fields. On a refusal the screen stays in editing, with the
    // focus on the control the module named.
    if (!dm_->salvar(edProcesso_->text())) return mostraRecusa(this, dm_->MsgErro, dm_->ComponenteFocus);
    modoEdicao(false);
    recarregaGrade(grade_, modelo_);
    mostraAtual();
}

void TFrmPrevisao::excluir() {
    // Only while browsing; when the delete is not confirmed or fails, nothing is reloaded.
    if (editando() || !excluiComPergunta(this, *dm_)) return;
    recarregaGrade(grade_, modelo_);
    mostraAtual();
}

void TFrmPrevisao::cancelar() {
    if (!editando()) return;
    // The module drops the row being edited or added before the screen goes back to browsing.
    dm_->fechar();
    modoEdicao(false);
    recarregaGrade(grade_, modelo_);
    mostraAtual();
}

void TFrmPrevisao::reject() {
    // Esc or closing while editing asks first. A "yes" cancels the edit but keeps the dialog open,
    // so closing needs a second Esc; a "no" keeps editing.
    if (editando()) {
        if (descartaAlteracoes(this)) cancelar();
        return;
    }
    QDialog::reject();
}

// ------------------------------------------------------------------------------------ TFrmFaseLicitacao

TFrmFaseLicitacao::TFrmFaseLicitacao(std::unique_ptr<TdmFaseLicitacao> dm, QWidget *pai) : QDialog(pai), dm_(std::move(dm)) {
    setObjectName(QStringLiteral("FrmFaseLicitacao"));
    setWindowTitle(QStringLiteral("Responsáveis pelas Fases da Licitação"));
    setModal(true);
    resize(900, 580);
    auto *vbox = new QVBoxLayout(this);
    vbox->addWidget(tituloTela(QStringLiteral("Responsáveis pelas Fases da Licitação"), this));
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("grdFases"));
    modelo_ = new ModeloTabela(dm_->CdsFases,
                               {{QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
                                {QStringLiteral("FASE"), QStringLiteral("Fase")},
                                {QStringLiteral("CODIF"), QStringLiteral("Responsável")},
                                {QStringLiteral("NOME"), QStringLiteral("Nome")},
                                {QStringLiteral("DTINI"), QStringLiteral("Data Inicial")},
                                {QStringLiteral("DTFIM"), QStringLiteral("Data Final")}},
                               grade_);
    preparaGrade(grade_, modelo_);
    grade_->horizontalHeader()->setStretchLastSection(true);
    vbox->addWidget(grade_, 1);

    campos_ = new QWidget(this);
    Formulario form(campos_, 2);
    edEmpresa_ = form.campo(QStringLiteral("Entidade:"), QStringLiteral("EMPRESA"), 80);
    // Named for the module's ComponenteFocus, like the phase, person and date controls below.
    edEmpresa_->setObjectName(TdmFaseLicitacao::FocoEmpresa);
    form.quebra();
    cbFase_ = new QComboBox(campos_);
    cbFase_->setObjectName(TdmFaseLicitacao::FocoFase);
    // Phases are stored by the first letter of their item text (see mostraAtual and salvar).
    cbFase_->addItems(TdmFaseLicitacao::fases());
    form.adiciona(QStringLiteral("Fase:"), cbFase_, 2);
    edCodif_ = form.campo(QStringLiteral("Responsável pela Fase:"), QStringLiteral("CODIF"), 80);
    edCodif_->setObjectName(TdmFaseLicitacao::FocoPessoa);
    lblNome_ = new QLabel(campos_);
    lblNome_->setObjectName(QStringLiteral("lblNome"));
    form.adiciona(QString(), lblNome_);
    form.data(QStringLiteral("Data Inicial:"), QStringLiteral("DTINI"))->setObjectName(TdmFaseLicitacao::FocoInicio);
    form.data(QStringLiteral("Data Final:"), QStringLiteral("DTFIM"))->setObjectName(TdmFaseLicitacao::FocoFim);
    form.fim();
    vbox->addWidget(campos_);
    vbox->addLayout(botoesDeCadastro(this));

    new AoSair(edEmpresa_, [this] { saiDaEmpresa(); });
    new AoSair(edCodif_, [this] { saiDaPessoa(); });
    connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!editando()) mostraAtual();
    });
    navegacaoPorTeclado(campos_);
    escolhe = [](TFrmPesquisar &p) { return p.exec() == QDialog::Accepted; };

    dm_->iniciaForm();
    recarregaGrade(grade_, modelo_);
    mostraAtual();
    modoEdicao(false);
}

TFrmFaseLicitacao::~TFrmFaseLicitacao() = default;

bool TFrmFaseLicitacao::editando() const { return dm_->Incluindo() || dm_->Alterando(); }

void TFrmFaseLicitacao::mostraAtual() {
    mostraCampos(campos_, dm_->CdsFases);
    const bool linha = !dm_->CdsFases.eof();
    // The phase is not a bound field: the item whose text starts with the stored letter is
    // selected. When several items start with that letter the last one wins; with no row, an empty
    // phase or no match, the index is -1 and nothing shows.
    const QString fase = linha ? dm_->CdsFases.texto(QStringLiteral("FASE")).trimmed() : QString();
    int indice = -1;
    for (int i = 0; i < cbFase_->count() && !fase.isEmpty(); ++i)
        if (cbFase_->itemText(i).left(1) == fase) indice = i;
    cbFase_->setCurrentIndex(indice);
    // The name comes from the row, not from a look-up.
    lblNome_->setText(linha ? dm_->CdsFases.texto(QStringLiteral("NOME")) : QString());
}

void TFrmFaseLicitacao::modoEdicao(bool e) {
    if (e) liberaCampos(campos_);
    else travaCampos(campos_);
    botoesDaEdicao(this, grade_, e);
    // The browsing look empties a plain drop-down list: the row's phase is shown again.
    if (!e) mostraAtual();
}

void TFrmFaseLicitacao::aviso(const QString &texto, const QString &foco) { avisoNaTela(this, texto, foco); }

void TFrmFaseLicitacao::inserir() {
    if (editando()) return;
    dm_->incluir();
    modelo_->recarrega();
    mostraAtual();
    modoEdicao(true);
    edEmpresa_->setFocus();
}

void TFrmFaseLicitacao::alterar() {
    if (editando()) return;
    if (!dm_->alterar()) return aviso(dm_->MsgErro);
    modoEdicao(true);
    edEmpresa_->setFocus();
}

void TFrmFaseLicitacao::saiDaEmpresa() {
    // The search opens only while editing, for a non-empty number that the module does not find as
    // an entity; "abc" is looked up as 0.
    if (!editando() || edEmpresa_->text().trimmed().isEmpty() || dm_->entidadeExiste(numero(edEmpresa_->text()))) return;
    TFrmPesquisar pesquisa(dm_->Conexao(), QStringLiteral("Pesquisar Entidades"), TdmFaseLicitacao::SqlEntidades, this);
    // On OK the field takes the chosen row's EMPRESA; a cancelled search leaves what was typed.
    if (escolhe(pesquisa)) edEmpresa_->setText(pesquisa.valor(QStringLiteral("EMPRESA")).texto());
}

void TFrmFaseLicitacao::saiDaPessoa() {
    if (!editando()) return;
    const int64_t codif = numero(edCodif_->text());
    // An empty name for a typed code opens the person search; on OK the code and name come from
    // the chosen row.
    QString nome = dm_->nomePessoa(codif);
    if (nome.isEmpty() && !edCodif_->text().trimmed().isEmpty()) {
        TFrmPesquisar pesquisa(dm_->Conexao(), QStringLiteral("Pesquisar Pessoa"), TdmFaseLicitacao::SqlPessoas, this);
        if (escolhe(pesquisa)) {
            edCodif_->setText(pesquisa.valor(QStringLiteral("CODIGO")).texto());
            nome = pesquisa.valor(QStringLiteral("NOME")).texto();
        }
    }
    // The label always takes the result, so an empty field or a cancelled search clears the name.
    lblNome_->setText(nome);
}

void TFrmFaseLicitacao::salvar() {
    if (!editando()) return;
    if (const auto invalido = gravaCampos(campos_, dm_->CdsFases)) return aviso(invalido->mensagem, invalido->controle->objectName());
    // Phase and name are not bound fields: they are written after the bound ones, the phase as the
    // first letter of the chosen item, and null when none is chosen or the label is empty.
    dm_->CdsFases.define(QStringLiteral("FASE"), cbFase_->currentIndex() >= 0 ? Valor(cbFase_->currentText().left(1)) : Valor());
    dm_->CdsFases.define(QStringLiteral("NOME"), lblNome_->text().isEmpty() ? Valor() : Valor(lblNome_->text()));
    // On a refusal the screen stays in editing, with the focus on the control the module named.
    if (!dm_->confirmar()) return mostraRecusa(this, dm_->MsgErro, dm_->ComponenteFocus);
    modoEdicao(false);
    recarregaGrade(grade_, modelo_);
    mostraAtual();
}

void TFrmFaseLicitacao::excluir() {
    if (editando() || !excluiComPergunta(this, *dm_)) return;
    recarregaGrade(grade_, modelo_);
    mostraAtual();
}

void TFrmFaseLicitacao::cancelar() {
    if (!editando()) return;
    dm_->fechar();
    modoEdicao(false);
    recarregaGrade(grade_, modelo_);
    mostraAtual();
}

void TFrmFaseLicitacao::reject() {
    // Same as in TFrmPrevisao: a "yes" cancels the edit and keeps the dialog open; a "no" keeps
    // editing.
    if (editando()) {
        if (descartaAlteracoes(this)) cancelar();
        return;
    }
    QDialog::reject();
}
