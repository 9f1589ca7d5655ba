/*
 * Shows the treasury accounts of TdmContaBancaria's table cdsDesCon in a grid where only the code
 * column takes input, and saves through the module on "&OK". ModeloContaBancaria reads every cell
 * from that table and writes the code column back into it, first moving the table to the edited
 * row. DelegadoCodigo filters the code editor's keystrokes through TdmContaBancaria::teclaAceita.
 * iniciaForm must run before the model is built over cdsDesCon. ok() commits an open editor before
 * asking the module to save.
 */
#include "app/contabancaria.h"

#include "app/aplicacao.h"
#include "app/widgets.h"
#include "registries/contabancaria.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

struct Coluna {
    const char *campo;
    const char *titulo;
};
// Column 0 must stay CODIGO_TCE, because ColunaCodigo, flags and setData all assume that position.
const Coluna Colunas[] = {{"CODIGO_TCE", "Cod. TCE"}, {"BANCO", "Banco"}, {"AGENCIA", "Agência"},
                          {"CONTA", "Conta"},         {"BALCO", "Balanço"}, {"NOME_COMPLETO", "Nome"}};
constexpr int ColunaCodigo = 0;

// The code's editor takes only what the code column accepts (digits, Backspace, Enter).
class DelegadoCodigo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        QWidget *editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        editor->setObjectName(QStringLiteral("edCodigoTce"));
        // const_cast is needed because createEditor is const while installEventFilter needs a
        // non-const object; the object name lets ok() find an open editor.
        editor->installEventFilter(const_cast<DelegadoCodigo *>(this));
        return editor;
    }
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (evento->type() == QEvent::KeyPress) {
            auto *tecla = static_cast<QKeyEvent *>(evento);
            const QString texto = tecla->text();
            // Navigation keys always pass so the editor can still be left or cancelled. Any other
            // key is checked with teclaAceita, which gets a null QChar for keys without text such
            // as Backspace.
            const bool navegacao = tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Escape || tecla->key() == Qt::Key_Left ||
                                   tecla->key() == Qt::Key_Right || tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down;
            // Returning true swallows the key, so the editor never sees it.
            if (!navegacao && !TdmContaBancaria::teclaAceita(tecla->key(), texto.isEmpty() ? QChar() : texto.at(0))) return true;
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }
};

} // namespace

int ModeloContaBancaria::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : tabela_.quantidade(); }
int ModeloContaBancaria::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(std::size(Colunas)); }

QVariant ModeloContaBancaria::data(const QModelIndex &indice, int papel) const {
    // EditRole returns the same text so the editor opens holding the current code.
    if (!indice.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole)) return {};
    const int campo = tabela_.indiceCampo(QString::fromLatin1(Colunas[indice.column()].campo));
    if (campo < 0) return {};
    return tabela_.valorEm(indice.row(), campo).texto();
}

QVariant ModeloContaBancaria::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= int(std::size(Colunas))) return {};
    return QString::fromUtf8(Colunas[secao].titulo);
}

Qt::ItemFlags ModeloContaBancaria::flags(const QModelIndex &indice) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    // Only column 0 adds the editable flag; the other columns keep the base flags and stay read
    // only.
    if (indice.column() == ColunaCodigo) f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloContaBancaria::setData(const QModelIndex &indice, const QVariant &valor, int papel) {
    if (!indice.isValid() || indice.column() != ColunaCodigo || papel != Qt::EditRole) return false;
    const QString codigo = TdmContaBancaria::codigoAceito(valor.toString());
    // define writes at the table's current position, so the table is first moved to the edited
    // row.
    tabela_.vaiPara(indice.row());
    // An unchanged code is accepted without writing or emitting a signal; retyping "12" over "12"
    // leaves the row untouched.
    if (tabela_.texto(QStringLiteral("CODIGO_TCE")) == codigo) return true;
    // An empty code is stored as an empty Valor() rather than as an empty string.
    tabela_.define(QStringLiteral("CODIGO_TCE"), codigo.isEmpty() ? Valor() : Valor(codigo));
    Q_EMIT dataChanged(indice, indice);
    return true;
}

void ModeloContaBancaria::recarrega() {
    // A full reset after the table is reloaded or saved; no row-level signals are sent.
    beginResetModel();
    endResetModel();
}

Tfrm_contabancaria::Tfrm_contabancaria(std::unique_ptr<TdmContaBancaria> dm, QWidget *pai) : QDialog(pai), dm_(std::move(dm)) {
    setWindowTitle(QStringLiteral("Relacionamento das Contas Bancárias"));
    setObjectName(QStringLiteral("frm_contabancaria"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tituloTela(QStringLiteral(" Relacionamento das Contas Bancárias"), this));
    auto *dica = new QLabel(QStringLiteral("Preencha a Coluna \"Cod. TCE\""), this);
    dica->setObjectName(QStringLiteral("lblDica"));
    layout->addWidget(dica);

    // cdsDesCon is prepared by iniciaForm before the model first reads it.
    dm_->iniciaForm();
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new ModeloContaBancaria(dm_->cdsDesCon, this);
    grade_->setModel(modelo_);
    grade_->setItemDelegateForColumn(ColunaCodigo, new DelegadoCodigo(grade_));
    grade_->horizontalHeader()->setStretchLastSection(true);
    // Any click or keystroke on the code cell opens its editor at once; flags keep the other
    // columns from opening one.
    grade_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    layout->addWidget(grade_);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    auto *btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btncancelar"));
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    // The bool from ok() is discarded and the dialog is not closed on success; only "&Cancelar" or
    // the window closes it.
    connect(btnOK, &QPushButton::clicked, this, [this] { ok(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 500);
}

Tfrm_contabancaria::~Tfrm_contabancaria() {
    // The grid, its editor and the model go while the module's table they show still exists.
    delete grade_;
    // modelo_ is the dialog's child, not the grid's, so it needs its own delete. Both deletions
    // run in this body, before dm_'s destructor; QWidget deletes its remaining children only after
    // dm_ is gone.
    delete modelo_;
}

bool Tfrm_contabancaria::ok() {
    // A code still in its editor is posted first.
    if (auto *editor = grade_->findChild<QLineEdit *>(QStringLiteral("edCodigoTce")))
        Q_EMIT grade_->itemDelegateForColumn(ColunaCodigo)->commitData(editor);
    // On failure nothing is reverted, so the user can correct the codes and press "&OK" again.
    if (!dm_->salvar()) {
        caixaMensagem(this, QStringLiteral("Erro"), dm_->MsgErro, TipoMensagem::Erro);
        return false;
    }
    caixaMensagem(this, QStringLiteral("Informação"), dm_->MsgSucesso, TipoMensagem::Informacao);
    return true;
}
