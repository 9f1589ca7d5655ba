/*
 * Builds the payables configuration dialog over TdmRestos. It has an entity field with a lookup, a
 * preview button, an editable grid over cdsDados and a read-only grid over cdsDadosAnt. Opening
 * runs carrega, which loads both documents through the module and refreshes both grid models. The
 * preview, save, cancel and delete actions each call the module and then reload modeloAtual_, so
 * the grid matches the table's rows. Cell edits go straight into cdsDados through
 * ModeloRestos::setData; cancelling or leaving with pending changes reloads the documents and so
 * discards those edits. Outcomes come back through the module's MsgErro, MsgSucesso and
 * ComponenteFocus, which the screen shows or acts on.
 */
#include "app/restos.h"

#include "app/aplicacao.h"
#include "app/pesquisa.h"
#include "app/widgets.h"
#include "data/tabela.h"
#include "registries/restos.h"

#include <QColor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemDelegate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The columns the operator may correct.
const QStringList Editaveis = {QStringLiteral("COD_UNIDADE"),  QStringLiteral("COD_UNIDADE_ORIG"), QStringLiteral("NRO_EMP_SICOM"),
                               QStringLiteral("DOT_ORIG"),     QStringLiteral("TIPODOC_CREDOR"),   QStringLiteral("NRODOC_CREDOR")};

// The suite's colours of these grids ($EAF4EA and $66CCFF are blue-green-red values): odd rows green,
// the selected cells orange.
const QColor CorLinhaImparRestos(0xEA, 0xF4, 0xEA);
const QString EstiloGradeRestos = QStringLiteral(
    "QTableView { selection-background-color: #FFCC66; selection-color: black; }");

// A grid of payables: odd rows in the suite's green.
class ModeloGradeRestos : public ModeloTabela {
public:
    using ModeloTabela::ModeloTabela;
    // Rows count from zero, so row % 2 == 1 tints the second, fourth and later alternate rows.
    // Every other role, and even rows, fall through to the base model unchanged.
    QVariant data(const QModelIndex &i, int papel) const override {
        if (papel == Qt::BackgroundRole && i.isValid() && i.row() % 2 == 1) return CorLinhaImparRestos;
        return ModeloTabela::data(i, papel);
    }
};

// The payables grid: the registry's table, with the editable columns open to typing.
class ModeloRestos : public ModeloGradeRestos {
public:
    using ModeloGradeRestos::ModeloGradeRestos;
    // Adds ItemIsEditable on top of the base flags when the column's field name is in Editaveis,
    // compared without case, so a field reported as 'dot_orig' is still open. Every other column
    // keeps the base flags, so the grid's edit triggers open nothing there.
    Qt::ItemFlags flags(const QModelIndex &i) const override {
        Qt::ItemFlags f = ModeloGradeRestos::flags(i);
        if (Editaveis.contains(campoDaColuna(i.column()), Qt::CaseInsensitive)) f |= Qt::ItemIsEditable;
        return f;
    }
    // Accepts only EditRole writes to editable cells and returns false for anything else, so the
    // view treats those writes as refused. The typed text is stored trimmed, so ' 12 ' becomes
    // '12'. The dataChanged signal repaints just that cell.
    bool setData(const QModelIndex &i, const QVariant &v, int papel) override {
        if (papel != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable)) return false;
        // The table is positioned on the edited row first, so define writes that row's field
        // rather than whichever row the table was left on.
        tabela().vaiPara(i.row());
        tabela().define(campoDaColuna(i.column()), Valor(v.toString().trimmed()));
        Q_EMIT dataChanged(i, i);
        return true;
    }
};

// Only digits are typed into the grid's cells.
class DelegadoDigitos : public QItemDelegate {
public:
    using QItemDelegate::QItemDelegate;
    // Builds the default editor and, when it is a line edit, attaches a validator for zero or more
    // digits, so letters, signs and spaces cannot be typed while an emptied cell is still
    // accepted. Editors of any other kind are returned as they came.
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &o, const QModelIndex &i) const override {
        QWidget *w = QItemDelegate::createEditor(pai, o, i);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        return w;
    }
};

} // namespace

// Lays the screen out top to bottom: entity row, current grid with stretch 3, previous grid with
// stretch 2, then the buttons. It wires the actions and calls carrega last, so both grids are
// filled before the dialog is shown.
TFrmRestos::TFrmRestos(std::unique_ptr<TdmRestos> dm, QWidget *pai) : QDialog(pai), dm_(std::move(dm)) {
    setObjectName(QStringLiteral("FrmRestos"));
    setWindowTitle(QStringLiteral("  Configurar Restos a Pagar"));
    setModal(true);
    resize(1000, 640);
    auto *vbox = new QVBoxLayout(this);
    vbox->addWidget(tituloTela(QStringLiteral("  Configurar Restos a Pagar"), this));

    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Entidade:"), this));
    edEmpresa_ = new QLineEdit(this);
    // The entity field takes the module's focus name, which gerarPrevia compares with
    // ComponenteFocus to put the cursor back here after a failure.
    edEmpresa_->setObjectName(TdmRestos::FocoEmpresa);
    // Zero to four digits: '2023' and an empty field are accepted, while '12345' and '1a' cannot
    // be typed.
    edEmpresa_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edEmpresa_));
    edEmpresa_->setMaximumWidth(80);
    edEmpresa_->installEventFilter(this);
    linha->addWidget(edEmpresa_);
    auto *btnEntidade = new QPushButton(QStringLiteral("..."), this);
    btnEntidade->setObjectName(QStringLiteral("btnEntidade"));
    linha->addWidget(btnEntidade);
    lblEmpresa_ = new QLabel(this);
    lblEmpresa_->setObjectName(QStringLiteral("lblEmpresa"));
    linha->addWidget(lblEmpresa_, 1);
    auto *btnPrevia = new QPushButton(QStringLiteral("&Gerar Prévia (Registro 10)"), this);
    btnPrevia->setObjectName(QStringLiteral("btnGerarPrevia"));
    linha->addWidget(btnPrevia);
    vbox->addLayout(linha);

    auto *grupoAtual = new QGroupBox(QStringLiteral(" Restos cadastrados na base atual"), this);
    auto *va = new QVBoxLayout(grupoAtual);
    va->addWidget(new QLabel(QStringLiteral("Colunas Editáveis: Unidade, Unidade Original, Nº SICOM, Dotação e Credor. "
                                            "<DELETE> exclui o registro selecionado."),
                             grupoAtual));
    DBAtual_ = new QTableView(grupoAtual);
    DBAtual_->setObjectName(QStringLiteral("DBAtual"));
    // Each model is parented to its view, so Qt destroys it with the grid; modeloAtual_ and
    // modeloAnt_ only point at them.
    modeloAtual_ = new ModeloRestos(dm_->cdsDados, {}, DBAtual_);
    preparaGrade(DBAtual_, modeloAtual_);
    // Typing any key on a cell opens its editor, but flags keeps every column outside Editaveis
    // closed, so typing there does nothing.
    DBAtual_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    DBAtual_->setItemDelegate(new DelegadoDigitos(DBAtual_));
    DBAtual_->setStyleSheet(EstiloGradeRestos);
    // The filter installed here is what turns Delete on this grid into excluirLinha.
    DBAtual_->installEventFilter(this);
    va->addWidget(DBAtual_);
    vbox->addWidget(grupoAtual, 3);

    auto *grupoAnt = new QGroupBox(QStringLiteral(" Configurações encontradas na base anterior"), this);
    auto *vb = new QVBoxLayout(grupoAnt);
    DBAnt_ = new QTableView(grupoAnt);
    DBAnt_->setObjectName(QStringLiteral("DBAnt"));
    modeloAnt_ = new ModeloGradeRestos(dm_->cdsDadosAnt, {}, DBAnt_);
    preparaGrade(DBAnt_, modeloAnt_);
    DBAnt_->setStyleSheet(EstiloGradeRestos);
    vb->addWidget(DBAnt_);
    vbox->addWidget(grupoAnt, 2);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto *btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    auto *btnCancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *btnSair = new QPushButton(QStringLiteral("Sair (Esc)"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // autoDefault is switched off so none of these buttons becomes the dialog's default on focus
    // and gets pressed by Enter.
    for (QPushButton *b : {btnSalvar, btnCancelar, btnSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    vbox->addLayout(botoes);

    connect(btnPrevia, &QPushButton::clicked, this, &TFrmRestos::gerarPrevia);
    connect(btnSalvar, &QPushButton::clicked, this, &TFrmRestos::salvar);
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmRestos::cancelar);
    connect(btnSair, &QPushButton::clicked, this, &TFrmRestos::reject);
    // On leaving the entity field with text in it, the number is looked up. If no entity has it,
    // the lookup dialog opens, and an accepted choice replaces both number and name. Cancelling
    // leaves the unknown number beside a blank name, which mostraEntidade already cleared. An
    // empty field is not looked up and keeps whatever name was shown.
    connect(edEmpresa_, &QLineEdit::editingFinished, this, [this] {
        if (!edEmpresa_->text().isEmpty() && !mostraEntidade()) {
            TFrmPesquisaEmpresa pesquisa(dm_->Conexao(), this);
            if (pesquisa.exec() == QDialog::Accepted) {
                edEmpresa_->setText(QString::number(pesquisa.empresa()));
                lblEmpresa_->setText(pesquisa.nome());
            }
        }
    });
    // The '...' button opens the lookup whatever the field holds; the field and name change only
    // when the lookup is accepted.
    connect(btnEntidade, &QPushButton::clicked, this, [this] {
        TFrmPesquisaEmpresa pesquisa(dm_->Conexao(), this);
        if (pesquisa.exec() == QDialog::Accepted) {
            edEmpresa_->setText(QString::number(pesquisa.empresa()));
            lblEmpresa_->setText(pesquisa.nome());
        }
    });
    navegacaoPorTeclado(this);
    carrega();
}

TFrmRestos::~TFrmRestos() = default;

// Loads the current document and refreshes its grid, then tries the previous one. An exception
// there counts as not loaded, just like a false return. The previous grid is refreshed either way
// before the information message appears. Runs at opening, and again to drop pending changes in
// cancelar and reject.
void TFrmRestos::carrega() {
    dm_->carregaXML();
    modeloAtual_->recarrega();
    bool anterior = false;
    try {
        anterior = dm_->carregaXML_Anterior();
    } catch (const std::exception &) {
        anterior = false;
    }
    modeloAnt_->recarrega();
    if (!anterior)
        caixaMensagem(this, QStringLiteral("Informação"), QStringLiteral("Não foi possível carregar configurações da base anterior!"),
                      TipoMensagem::Informacao);
}

// Looks up the typed number in TabEmpresa through sqlBusca; toInt gives 0 for empty or non-numeric
// text. The label gets NOME when a row came back and is cleared otherwise, so an old name never
// stays beside an unknown number.
bool TFrmRestos::mostraEntidade() {
    dm_->abreConsulta(dm_->sqlBusca, QStringLiteral("SELECT Nome FROM TabEmpresa WHERE empresa = ?"), {Valor(edEmpresa_->text().toInt())});
    const bool achou = !dm_->sqlBusca.eof();
    lblEmpresa_->setText(achou ? dm_->sqlBusca.texto(QStringLiteral("NOME")) : QString());
    return achou;
}

// Passes the entity text as typed to the module and reloads the grid whether or not the preview
// succeeded, so the grid always shows what cdsDados holds after the attempt.
void TFrmRestos::gerarPrevia() {
    const bool ok = dm_->geraPrevia(edEmpresa_->text());
    modeloAtual_->recarrega();
    if (!ok) {
        caixaMensagem(this, QStringLiteral("Atenção"), dm_->MsgErro, TipoMensagem::Advertencia);
        // Only the entity field is refocused here; any other focus name from the module is shown
        // without moving the cursor.
        if (dm_->ComponenteFocus == TdmRestos::FocoEmpresa) edEmpresa_->setFocus();
    }
}

void TFrmRestos::salvar() {
    // Não is the default button, so Enter on the question does not save; any answer but Sim
    // returns with nothing stored.
    if (caixaMensagem(this, QStringLiteral("Deseja Salvar?"), QStringLiteral("Deseja realmente salvar as alterações?"), TipoMensagem::Confirmacao,
                      BotoesMensagem::SimNao, BotaoMensagem::Nao) != BotaoMensagem::Sim)
        return;
    const bool ok = dm_->salvarXML();
    modeloAtual_->recarrega();
    if (ok) caixaMensagem(this, QStringLiteral("OK"), dm_->MsgSucesso, TipoMensagem::Informacao);
    else {
        caixaMensagem(this, QStringLiteral("Atenção"), dm_->MsgErro, TipoMensagem::Advertencia);
        mostraLinhaAtual(DBAtual_, modeloAtual_);
    }
}

void TFrmRestos::cancelar() {
    // With no changes in cdsDados and the module not in tAlterando, there is nothing to drop, so
    // it returns without asking. Deletions set tAlterando in excluirLinha, so they count as
    // pending too. Confirming reloads both documents.
    if (!dm_->cdsDados.temAlteracoes() && dm_->Condicao != tCondicao::tAlterando) return;
    if (caixaMensagem(this, QStringLiteral("Deseja Cancelar?"), QStringLiteral("Deseja realmente cancelar a digitação sem salvar?"),
                      TipoMensagem::Confirmacao, BotoesMensagem::SimNao, BotaoMensagem::Nao) == BotaoMensagem::Sim)
        carrega();
}

// With pending changes, Não keeps the dialog open with the changes intact, while Sim reloads both
// documents and then closes. With none pending it closes at once.
void TFrmRestos::reject() {
    if (dm_->cdsDados.temAlteracoes() || dm_->Condicao == tCondicao::tAlterando) {
        if (caixaMensagem(this, QStringLiteral("Deseja Cancelar?"), QStringLiteral("Deseja realmente cancelar a digitação sem salvar?"),
                          TipoMensagem::Confirmacao, BotoesMensagem::SimNao, BotaoMensagem::Nao) != BotaoMensagem::Sim)
            return;
        carrega();
    }
    QDialog::reject();
}

void TFrmRestos::excluirLinha() {
    // eof on cdsDados means there is no current row, for example in an empty grid, so nothing is
    // asked or deleted.
    if (dm_->cdsDados.eof()) return;
    if (caixaMensagem(this, QStringLiteral("Deseja Excluir:"), QStringLiteral("Deseja realmente excluir esse registro?"), TipoMensagem::Confirmacao,
                      BotoesMensagem::SimNao, BotaoMensagem::Nao) != BotaoMensagem::Sim)
        return;
    dm_->excluir();
    // Marks the module as altering so cancelar and reject, which test this state alongside
    // temAlteracoes, ask before dropping the deletion.
    dm_->Condicao = tCondicao::tAlterando;
    modeloAtual_->recarrega();
    mostraLinhaAtual(DBAtual_, modeloAtual_);
}

bool TFrmRestos::eventFilter(QObject *objeto, QEvent *evento) {
    // Delete on the current grid is consumed by returning true, so the view does not also handle
    // it. Every other event, on any watched object, goes to the base filter.
    if (objeto == DBAtual_ && evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete) {
        excluirLinha();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
