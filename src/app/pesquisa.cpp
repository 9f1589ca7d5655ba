/*
 * Builds the two search dialogs. Each owns its data module (dm_) and shows that module's table
 * through a ModeloTabela in a QTableView. Each closes with accept() once confirmar() has read the
 * current row from the module. The grid's key presses pass through eventFilter first, so Enter
 * confirms instead of moving the cursor; in the entity dialog a printable character also asks the
 * module to jump by a name's first letter. Every change to the module's table is followed by
 * modelo_->recarrega(), which the grid needs in order to show it. A click on a column title is
 * handed to ordenaPorColuna.
 */
#include "app/pesquisa.h"

#include "app/widgets.h"
#include "registries/pesquisa.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// With autoDefault off, a button does not become the dialog's default when it takes focus, so
// Enter in the search field or the grid is not turned into a click on whichever button was focused
// last.
QPushButton *botao(QWidget *pai, const QString &texto, const QString &nome) {
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    b->setMinimumWidth(95);
    return b;
}

// The dialog's bottom row, "Confirmar" and "Cancelar" on the right; "Cancelar" closes the dialog.
QPushButton *botoesConfirmarCancelar(QDialog *dialogo, QVBoxLayout *vbox) {
    auto *hbotoes = new QHBoxLayout();
    hbotoes->addStretch();
    auto *btnConfirmar = botao(dialogo, QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"));
    auto *btnCancelar = botao(dialogo, QStringLiteral("Cancela&r"), QStringLiteral("btnCancelar"));
    hbotoes->addWidget(btnConfirmar);
    hbotoes->addWidget(btnCancelar);
    vbox->addLayout(hbotoes);
    // Only "Cancelar" is wired here. The caller connects the returned "Confirmar" to its own
    // confirmar, which accepts only when a row is current.
    QObject::connect(btnCancelar, &QPushButton::clicked, dialogo, &QDialog::reject);
    return btnConfirmar;
}

bool teclaEnter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

// ---------------------------------------------------------------------------------- TFrmPesquisaEmpresa

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(fb::Banco &conexao, QWidget *pai)
    : QDialog(pai), dm_(std::make_unique<TdmPesquisaEmpresa>(conexao)) {
    setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
    setWindowTitle(QStringLiteral("Pesquisa de Entidades"));
    resize(620, 440);
    auto *vbox = new QVBoxLayout(this);

    auto *titulo = new QLabel(QStringLiteral("   PESQUISA DE ENTIDADES"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    titulo->setAutoFillBackground(true);
    titulo->setStyleSheet(QStringLiteral("QLabel { background: #1f4e79; color: white; padding: 4px; }"));
    vbox->addWidget(titulo);

    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("grdEmpresas"));
    modelo_ = new ModeloTabela(dm_->CdsEmpresas, {{QStringLiteral("EMPRESA"), QStringLiteral("Empresa")}, {QStringLiteral("NOME"), QStringLiteral("Nome")}},
                               grade_);
    modelo_->defineCoresPesquisa(true);
    preparaGrade(grade_, modelo_);
    grade_->horizontalHeader()->setStretchLastSection(true);
    grade_->setColumnWidth(0, 80);
    // Key presses on the grid reach eventFilter below before the grid handles them.
    grade_->installEventFilter(this);
    vbox->addWidget(grade_, 1);

    auto *btnConfirmar = botoesConfirmarCancelar(this, vbox);

    connect(btnConfirmar, &QPushButton::clicked, this, &TFrmPesquisaEmpresa::confirmar);
    connect(grade_, &QTableView::doubleClicked, this, &TFrmPesquisaEmpresa::confirmar);
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int secao) { ordenaPorColuna(grade_, modelo_, secao); });

    // The module is opened and the model reloaded only after the grid and every connection exist;
    // until recarrega runs, the grid shows nothing.
    dm_->abre();
    modelo_->recarrega();
    grade_->setColumnWidth(0, 80);
}

TFrmPesquisaEmpresa::~TFrmPesquisaEmpresa() = default;

void TFrmPesquisaEmpresa::confirmar() {
    // There is no row to take when the table is closed or the cursor is past the last row (an
    // empty result, for example); the dialog then stays open.
    if (!dm_->CdsEmpresas.aberta() || dm_->CdsEmpresas.eof()) return;
    empresa_ = dm_->empresa();
    nome_ = dm_->nome();
    accept();
}

bool TFrmPesquisaEmpresa::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == grade_ && evento->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(evento);
        if (teclaEnter(e)) {
            confirmar();
            return true;
        }
        const QString texto = e->text();
        // Only one printable, non-space character starts the jump. Keys such as the arrows, Tab or
        // Space fall through to QDialog::eventFilter, and the grid handles them as usual.
        if (texto.size() == 1 && texto.front().isPrint() && !texto.front().isSpace()) {
            dm_->localizaInicial(texto); // sorts by name, then moves when a name begins so
            // The header shows ascending order on column 1 (Nome), which matches the order the
            // module now uses.
            grade_->horizontalHeader()->setSortIndicatorShown(true);
            grade_->horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
            modelo_->recarrega();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// ----------------------------------------------------------------------------------------- TFrmPesquisa

TFrmPesquisa::TFrmPesquisa(fb::Banco &conexao, const QString &tabela, const QString &coluna, const QString &colunas,
                           bool carregaAoAbrir, QWidget *pai)
    : QDialog(pai), dm_(std::make_unique<TdmPesquisa>(conexao, tabela, coluna, colunas)) {
    setObjectName(QStringLiteral("FrmPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa..."));
    resize(680, 460);
    auto *vbox = new QVBoxLayout(this);

    auto *rotulo = new QLabel(QStringLiteral("Descrição (Pesquisa avançada digite ponto e virgula antes da palavra\";\")"), this);
    vbox->addWidget(rotulo);
    auto *hbusca = new QHBoxLayout();
    edPesquisa_ = new QLineEdit(this);
    edPesquisa_->setObjectName(QStringLiteral("edPesquisa"));
    rotulo->setBuddy(edPesquisa_);
    auto *btnPesquisar = botao(this, QStringLiteral("&Pesquisar"), QStringLiteral("btnPesquisar"));
    hbusca->addWidget(edPesquisa_, 1);
    hbusca->addWidget(btnPesquisar);
    vbox->addLayout(hbusca);

    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("grdPesquisa"));
    modelo_ = new ModeloTabela(dm_->CdsPesquisa, {}, grade_);
    modelo_->defineCoresPesquisa(true);
    preparaGrade(grade_, modelo_);
    grade_->horizontalHeader()->setStretchLastSection(true);
    grade_->installEventFilter(this);
    vbox->addWidget(grade_, 1);

    auto *btnConfirmar = botoesConfirmarCancelar(this, vbox);

    connect(btnPesquisar, &QPushButton::clicked, this, &TFrmPesquisa::pesquisar);
    connect(edPesquisa_, &QLineEdit::returnPressed, this, &TFrmPesquisa::pesquisar);
    connect(btnConfirmar, &QPushButton::clicked, this, &TFrmPesquisa::confirmar);
    connect(grade_, &QTableView::doubleClicked, this, &TFrmPesquisa::confirmar);
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int secao) { ordenaPorColuna(grade_, modelo_, secao); });

    // With carregaAoAbrir, the search runs once with the still-empty text before the dialog is
    // shown.
    if (carregaAoAbrir) pesquisar();
    edPesquisa_->setFocus();
}

TFrmPesquisa::~TFrmPesquisa() = default;

void TFrmPesquisa::pesquisar() {
    dm_->pesquisa(edPesquisa_->text());
    // The new query's order replaces any earlier column sort, so the indicator stays hidden until
    // a title is clicked again.
    grade_->horizontalHeader()->setSortIndicatorShown(false);
    modelo_->recarrega();
    // Columns are first fitted to the new rows; then the last one is stretched again to fill the
    // remaining width.
    grade_->resizeColumnsToContents();
    grade_->horizontalHeader()->setStretchLastSection(true);
}

void TFrmPesquisa::confirmar() {
    const Tabela &t = dm_->CdsPesquisa;
    if (!t.aberta() || t.eof()) return;
    escolhido_.clear();
    // Every field of the current row is copied as a name/value pair, and valor() answers from this
    // copy rather than from the module's cursor.
    for (int i = 0; i < t.campos().size(); ++i) escolhido_ << std::pair{t.campos()[i].nome, t.valor(i)};
    accept();
}

// A linear, case-insensitive scan: valor("nome") finds a field named NOME. If two fields share a
// name, the first one wins. With no match, or before any confirm, the result is a default Valor.
Valor TFrmPesquisa::valor(const QString &campo) const {
    for (const auto &[nome, v] : escolhido_)
        if (nome.compare(campo, Qt::CaseInsensitive) == 0) return v;
    return {};
}

bool TFrmPesquisa::eventFilter(QObject *objeto, QEvent *evento) {
    // Only Enter is intercepted here; every other key goes on to the grid, so typing in this grid
    // does not search.
    if (objeto == grade_ && evento->type() == QEvent::KeyPress && teclaEnter(static_cast<QKeyEvent *>(evento))) {
        confirmar();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
