/*
 * Shows the budget's FUNDEB revenue deductions in a grid and writes each one's court code straight
 * to the database module. ModeloDeducoes exposes TdmDeducaoReceita's CdsDed and lets only the code
 * column be edited. TFrmDeducaoReceita owns the module and routes F2 to TFrmLocRecFundeb, which
 * lists CdsRec. Both ways of entering a code, typing in the cell or confirming in the list, end in
 * gravaCodTCE on CdsDed's current record. That is why each path first moves the table cursor to
 * the grid row.
 */
#include "app/deducao_receita.h"

#include "app/aplicacao.h"
#include "registries/deducao_receita.h"

#include <utility>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The order of these five columns fixes the model's column numbers: VALOR is column 3
// (ColunaValor) and COD_TCE is column 4 (ColunaCodigo). Reordering the list means changing those
// constants too.
ModeloDeducoes::ModeloDeducoes(TdmDeducaoReceita &dm, QWidget *tela)
    : ModeloTabela(dm.CdsDed,
                   {{QStringLiteral("CODRE"), QStringLiteral("Dedução")},
                    {QStringLiteral("CODRE_REF"), QStringLiteral("Receita Deduzida")},
                    {QStringLiteral("NOMRE"), QStringLiteral("Descrição")},
                    {QStringLiteral("VALOR"), QStringLiteral("Valor")},
                    {QStringLiteral("COD_TCE"), QStringLiteral("Código TCE-MG (F2)")}},
                   tela),
      dm_(dm), tela_(tela) {}

Qt::ItemFlags ModeloDeducoes::flags(const QModelIndex &indice) const {
    Qt::ItemFlags f = ModeloTabela::flags(indice);
    // Only column 4 gains ItemIsEditable. A double click or key press on any other column, for
    // example VALOR in column 3, opens no editor.
    if (indice.isValid() && indice.column() == ColunaCodigo) f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloDeducoes::data(const QModelIndex &indice, int papel) const {
    // The row bound keeps the formatter from reading past the table's last record.
    if (indice.isValid() && indice.column() == ColunaValor && indice.row() < rowCount()) {
        if (papel == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
        // The value is formatted with the "0.00" mask for both display and tooltip, so the grid
        // and the hover text show the same figure.
        if (papel == Qt::DisplayRole || papel == Qt::ToolTipRole)
            return TdmBase::FormataComMascara(QStringLiteral("0.00"), dm_.CdsDed.valorEm(indice.row(), dm_.CdsDed.campo(QStringLiteral("VALOR"))));
    }
    // EditRole is answered as DisplayRole, so the cell editor opens with the text the grid shows.
    return ModeloTabela::data(indice, papel == Qt::EditRole ? int(Qt::DisplayRole) : papel);
}

bool ModeloDeducoes::setData(const QModelIndex &indice, const QVariant &valor, int papel) {
    if (papel != Qt::EditRole || !indice.isValid() || indice.column() != ColunaCodigo) return false;
    const QString codigo = valor.toString().trimmed();
    // An unchanged code returns false without touching the database. For example, pressing Enter
    // on an untouched cell writes nothing.
    if (codigo == data(indice, Qt::DisplayRole).toString()) return false;
    // gravaCodTCE works on CdsDed's current record, so the cursor must be on the edited row first.
    dm_.CdsDed.vaiPara(indice.row());
    try {
        if (!dm_.gravaCodTCE(codigo)) {
            caixaMensagem(tela_, QStringLiteral("Atenção"), dm_.MsgErro, TipoMensagem::Advertencia);
            return false;
        }
    } catch (...) {
        AplicacaoSicom::mostraErro(std::current_exception(), tela_);
        // After an exception the model is reloaded, so the grid shows what the database actually
        // holds rather than the typed text.
        recarrega();
        return false;
    }
    // Only the edited cell is announced. On this path nothing else in the row is changed.
    Q_EMIT dataChanged(indice, indice);
    return true;
}

TFrmLocRecFundeb::TFrmLocRecFundeb(TdmDeducaoReceita &dm, QWidget *pai) : QDialog(pai), dm_(dm) {
    setWindowTitle(QStringLiteral(" RECEITAS FUNDEB TCE-MG"));
    setObjectName(QStringLiteral("FrmLocRecFundeb"));
    resize(640, 320);
    auto *grade = new QTableView(this);
    grade->setObjectName(QStringLiteral("grade"));
    auto *modelo = new ModeloTabela(dm_.CdsRec, {{QStringLiteral("CODRE"), QStringLiteral("Código")}, {QStringLiteral("NOMRE"), QStringLiteral("Descrição")}},
                                    this);
    // The list's grid reads CdsRec straight from the module this dialog shares with the screen.
    preparaGrade(grade, modelo);
    grade->setColumnWidth(0, 140);
    grade->horizontalHeader()->setStretchLastSection(true);
    mostraLinhaAtual(grade, modelo);
    connect(grade, &QTableView::doubleClicked, this, &QDialog::accept);

    auto *confirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    confirmar->setObjectName(QStringLiteral("btnConfirmar"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    connect(confirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(confirmar);
    botoes->addWidget(cancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grade);
    layout->addLayout(botoes);
}

QString TFrmLocRecFundeb::codigoEscolhido() const {
    // A closed or exhausted CdsRec yields an empty string, and abreLista then writes nothing.
    if (!dm_.CdsRec.aberta() || dm_.CdsRec.eof()) return {};
    // This reads the current record of CdsRec, so the choice is whatever row the table cursor is
    // on when the dialog closes.
    return dm_.CdsRec.texto(QStringLiteral("CODRE"));
}

TFrmDeducaoReceita::TFrmDeducaoReceita(std::unique_ptr<TdmDeducaoReceita> dm, QWidget *pai) : QDialog(pai), dm_(std::move(dm)) {
    setWindowTitle(QStringLiteral("Deduções da Receita do FUNDEB"));
    setObjectName(QStringLiteral("FrmDeducaoReceita"));
    resize(900, 420);
    // The module is started before the model is built, because ModeloDeducoes binds to dm_->CdsDed
    // at construction.
    dm_->iniciaForm();

    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("grade"));
    modelo_ = new ModeloDeducoes(*dm_, this);
    preparaGrade(grade_, modelo_);
    // Only the code's cell is edited by typing; F2 opens the list instead of the cell.
    grade_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    grade_->horizontalHeader()->setStretchLastSection(true);
    // Only the first four columns get fixed widths. The fifth, the code column, takes the rest
    // through setStretchLastSection.
    for (const auto &[coluna, largura] : {std::pair{0, 150}, {1, 130}, {2, 330}, {3, 120}}) grade_->setColumnWidth(coluna, largura);
    // The filter has to sit on the grid itself to see F2 before the view handles the key.
    grade_->installEventFilter(this);
    mostraLinhaAtual(grade_, modelo_);

    auto *sair = new QPushButton(QStringLiteral("Sair (Esc)"), this);
    sair->setObjectName(QStringLiteral("btnSair"));
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    auto *dica = new QLabel(QStringLiteral("F2: escolher o código da dedução na tabela do TCE-MG"), this);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(dica);
    rodape->addStretch();
    rodape->addWidget(sair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tituloTela(QStringLiteral("Deduções da Receita do FUNDEB"), this));
    layout->addWidget(grade_);
    layout->addLayout(rodape);
}

TFrmDeducaoReceita::~TFrmDeducaoReceita() = default;

bool TFrmDeducaoReceita::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == grade_ && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_F2) {
            abreLista();
            // Returning true consumes F2, so the view does not treat it as its own edit key.
            return true;
        }
        // The grid neither appends nor deletes a deduction.
        if (tecla->key() == Qt::Key_Insert || (tecla->key() == Qt::Key_Delete && tecla->modifiers() & Qt::ControlModifier)) return true;
    }
    // Every other key reaches the grid normally, including plain Delete and typing that starts the
    // code editor.
    return QDialog::eventFilter(objeto, evento);
}

void TFrmDeducaoReceita::abreLista() {
    // With no current deduction there is nothing to attach a code to, so the list is never shown.
    if (!dm_->CdsDed.aberta() || dm_->CdsDed.eof()) return;
    // This runs before the list dialog is built. The dialog's grid reads CdsRec as it stands at
    // that moment.
    dm_->insereReceitas();
    TFrmLocRecFundeb lista(*dm_, this);
    if (lista.exec() != QDialog::Accepted) return;
    const QString codigo = lista.codigoEscolhido();
    // A list confirmed on an empty or closed CdsRec gives an empty code and writes nothing.
    if (!codigo.isEmpty()) gravaCodigo(codigo);
}

void TFrmDeducaoReceita::gravaCodigo(const QString &codigo) {
    // The row is remembered before writing, because the reload below repositions the table.
    const int linha = dm_->CdsDed.posicao();
    try {
        if (!dm_->gravaCodTCE(codigo)) caixaMensagem(this, QStringLiteral("Atenção"), dm_->MsgErro, TipoMensagem::Advertencia);
    } catch (...) {
        AplicacaoSicom::mostraErro(std::current_exception(), this);
    }
    // The reload runs whether the write succeeded, was refused or threw, so the grid always
    // matches the stored data. vaiPara then puts the cursor back on the same row.
    modelo_->recarrega();
    dm_->CdsDed.vaiPara(linha);
    mostraLinhaAtual(grade_, modelo_);
}
