/*
 * Implements the "Considerações" dialog and the read-only grid model over the registry's table.
 * ModeloConsid reads its cells straight from the Tabela that TdmConsid owns, and recarrega resets
 * it after each change to that table. The dialog keeps the grid's current row and the table's
 * position in step. Each button handler calls the registry, reloads the model, refills the fields
 * with mostraAtual and switches between travaCampos and liberaCampos. The flag mostrando_ is
 * raised while the fields are being filled, so their change signals neither rebuild the file list
 * nor move the table.
 */
#include "app/consid.h"

#include "app/aplicacao.h"
#include "app/widgets.h"
#include "data/tabela.h"
#include "data/tdm.h"
#include "registries/consid.h"

#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QPalette>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The grid's columns: field and title.
struct ColunaGrade {
    const char *campo;
    const char *titulo;
};
// The order here fixes the grid's column indexes: the widths set in montaTela assume it.
// CONSIDERACOES is last so the stretched last section is the long text.
const ColunaGrade Colunas[] = {
    {"MES_REMESSA", "Mês Remessa"}, {"ANO_REMESSA", "Ano Remessa"}, {"MODULO", "Módulo"},
    {"ARQUIVO", "Arquivo"},         {"MES_CONSID", "Mês Ref."},     {"ANO_CONSID", "Ano Ref."},
    {"CONSIDERACOES", "Considerações"},
};
// Derived from the array, so adding an entry widens the model without other changes.
constexpr int QuantidadeColunas = int(sizeof(Colunas) / sizeof(Colunas[0]));

// The suite's colours ($EAF4EA and $66CCFF are blue-green-red values).
const QColor CorLinhaAlternada(0xEA, 0xF4, 0xEA);
// Locked fields get a fixed grey background and black text instead of the style's disabled look;
// the grid keeps the same selection colours locked or not and only its background changes.
const QString EstiloTravado = QStringLiteral("background-color: rgb(232, 232, 232); color: black;");
const QString EstiloGradeAtiva = QStringLiteral(
    "QTableView { background-color: rgb(239, 239, 230); selection-background-color: #FFCC66; selection-color: black; }");
const QString EstiloGradeTravada = QStringLiteral(
    "QTableView { background-color: palette(button); selection-background-color: #FFCC66; selection-color: black; }");

// Line breaks as a text box shows them (the document keeps CR LF).
QString quebrasTela(QString texto) {
    // The order matters: CR LF pairs are collapsed first, because replacing lone CRs first would
    // turn "a\r\nb" into "a\n\nb".
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    return texto;
}

// The item of a month list whose value ("05") is `mes`; 0 (the empty item) when none.
int indiceMes(const QComboBox *combo, const QString &mes) {
    // Item 0 is the empty item and is skipped; matching compares the first two characters of each
    // item. For example, " 05" is trimmed to "05" and selects the first item whose text begins
    // "05".
    const QString m = mes.trimmed();
    if (m.isEmpty()) return 0;
    for (int i = 1; i < combo->count(); ++i)
        if (combo->itemText(i).left(2) == m) return i;
    return 0;
}

// The inverse of indiceMes: the empty item gives an empty string, and any other item gives its
// first two characters.
QString valorMes(const QComboBox *combo) { return combo->currentIndex() > 0 ? combo->currentText().left(2) : QString(); }

} // namespace

// ---------------------------------------------------------------------------------------- ModeloConsid

int ModeloConsid::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : tabela_.quantidade(); }

int ModeloConsid::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : QuantidadeColunas; }

QVariant ModeloConsid::data(const QModelIndex &indice, int papel) const {
    // Indexes outside the table or the column list give an empty QVariant instead of reading past
    // either.
    if (!indice.isValid() || indice.row() >= tabela_.quantidade() || indice.column() >= QuantidadeColunas) return {};
    if (papel == Qt::BackgroundRole)
        return indice.row() % 2 == 1 ? CorLinhaAlternada : QGuiApplication::palette().color(QPalette::Base);
    if (papel != Qt::DisplayRole && papel != Qt::ToolTipRole) return {};
    // The field is looked up by name on each call; a column whose field the table lacks shows
    // empty.
    const int campo = tabela_.indiceCampo(QString::fromLatin1(Colunas[indice.column()].campo));
    if (campo < 0) return {};
    QString texto = tabela_.valorEm(indice.row(), campo).texto();
    // Only the display is flattened: "a\r\nb" shows as "a b" in the cell, while the tooltip gets
    // the stored text with its breaks.
    if (papel == Qt::DisplayRole) texto = quebrasTela(texto).replace(u'\n', u' ');
    return texto;
}

QVariant ModeloConsid::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= QuantidadeColunas) return {};
    return QString::fromUtf8(Colunas[secao].titulo);
}

// No row-level signals are sent: any change to the table rebuilds the whole view, and the
// modelReset connection made in montaTela puts the grid back on the table's row.
void ModeloConsid::recarrega() {
    beginResetModel();
    endResetModel();
}

// ------------------------------------------------------------------------------------------ TFrmConsid


TFrmConsid::TFrmConsid(std::unique_ptr<TdmConsid> dm, QWidget *pai) : QDialog(pai), dm_(std::move(dm)) {
    setObjectName(QStringLiteral("FrmConsid"));
    setWindowTitle(QStringLiteral("Considerações"));
    setModal(true);
    // The widgets, and the model that references cdsConsid, must exist before carregaXML fills the
    // table; recarrega then tells the grid about the loaded rows.
    montaTela();
    dm_->carregaXML();
    modelo_->recarrega();
    // Setting the current index fires currentChanged, so linhaAtualMudou moves the table to the
    // same row; mostraAtual runs even when the table has no current row.
    if (!dm_->cdsConsid.eof()) grade_->setCurrentIndex(modelo_->index(dm_->cdsConsid.posicao(), 0));
    mostraAtual();
    // The dialog always opens browsing, with the fields locked.
    travaCampos();
}

// Defined here, where TdmConsid is a complete type, because unique_ptr needs the full type to
// delete it.
TFrmConsid::~TFrmConsid() = default;

void TFrmConsid::montaTela() {
    resize(820, 560);
    auto *vbox = new QVBoxLayout(this);

    vbox->addWidget(tituloTela(QStringLiteral("Considerações para envio ao SICOM (Arquivo CONSID)"), this));

    abas_ = new QTabWidget(this);
    abas_->setObjectName(QStringLiteral("abas"));
    vbox->addWidget(abas_, 1);

    // "Configurar": the fields of one consideration.
    auto *configurar = new QWidget(abas_);
    auto *vcfg = new QVBoxLayout(configurar);

    auto *grupoRemessa = new QGroupBox(QStringLiteral("Remessa em que será enviado o arquivo CONSID"), configurar);
    auto *formRemessa = new QFormLayout(grupoRemessa);
    cbMesRemessa_ = new QComboBox(grupoRemessa);
    // Object names equal to TdmConsid's Foco constants let focaComponente find the control the
    // registry names in ComponenteFocus.
    cbMesRemessa_->setObjectName(TdmConsid::FocoMesRemessa);
    // Item 0 is left empty so a record without a month shows blank; indiceMes and valorMes depend
    // on this position.
    cbMesRemessa_->addItem(QString());
    cbMesRemessa_->addItems(TdmConsid::meses());
    edAnoRemessa_ = new QLineEdit(grupoRemessa);
    edAnoRemessa_->setObjectName(TdmConsid::FocoAnoRemessa);
    // The validator and length limit keep the year to at most four digits but do not demand four;
    // whether the value is complete is left to the registry.
    edAnoRemessa_->setValidator(new QIntValidator(0, 9999, edAnoRemessa_));
    edAnoRemessa_->setMaxLength(4);
    edAnoRemessa_->setMaximumWidth(80);
    cbModulo_ = new QComboBox(grupoRemessa);
    cbModulo_->setObjectName(TdmConsid::FocoModulo);
    // Item data holds the module's code and the text holds its display name; mostraAtual searches
    // by data and salvar reads data, so the empty item yields an empty code.
    cbModulo_->addItem(QString(), QString());
    for (const QString &m : TdmConsid::modulos()) cbModulo_->addItem(TdmConsid::nomeModulo(m), m);
    cbArquivo_ = new QComboBox(grupoRemessa);
    cbArquivo_->setObjectName(TdmConsid::FocoArquivo);
    cbArquivo_->setMinimumWidth(160);
    formRemessa->addRow(QStringLiteral("Mês:"), cbMesRemessa_);
    formRemessa->addRow(QStringLiteral("Ano:"), edAnoRemessa_);
    formRemessa->addRow(QStringLiteral("Módulo:"), cbModulo_);
    formRemessa->addRow(QStringLiteral("Arquivo:"), cbArquivo_);

    auto *grupoReferencia = new QGroupBox(QStringLiteral("Período a que se referem as considerações"), configurar);
    auto *formReferencia = new QFormLayout(grupoReferencia);
    cbMesConsid_ = new QComboBox(grupoReferencia);
    cbMesConsid_->setObjectName(TdmConsid::FocoMesConsid);
    cbMesConsid_->addItem(QString());
    cbMesConsid_->addItems(TdmConsid::meses());
    edAnoConsid_ = new QLineEdit(grupoReferencia);
    edAnoConsid_->setObjectName(TdmConsid::FocoAnoConsid);
    edAnoConsid_->setValidator(new QIntValidator(0, 9999, edAnoConsid_));
    edAnoConsid_->setMaxLength(4);
    edAnoConsid_->setMaximumWidth(80);
    formReferencia->addRow(QStringLiteral("Mês:"), cbMesConsid_);
    formReferencia->addRow(QStringLiteral("Ano:"), edAnoConsid_);

    auto *hgrupos = new QHBoxLayout();
    hgrupos->addWidget(grupoRemessa, 3);
    hgrupos->addWidget(grupoReferencia, 2);
    vcfg->addLayout(hgrupos);

    vcfg->addWidget(new QLabel(QStringLiteral("Considerações:"), configurar));
    mmConsideracoes_ = new QPlainTextEdit(configurar);
    mmConsideracoes_->setObjectName(TdmConsid::FocoConsideracoes);
    vcfg->addWidget(mmConsideracoes_, 1);
    abas_->addTab(configurar, QStringLiteral("Configurar"));

    // "Visualizar": every consideration.
    grade_ = new QTableView(abas_);
    grade_->setObjectName(QStringLiteral("grade"));
    modelo_ = new ModeloConsid(dm_->cdsConsid, grade_);
    grade_->setModel(modelo_);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    // One cell at a time: currentChanged also fires when moving along a row, and linhaAtualMudou
    // then simply reloads the same record.
    grade_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->setVisible(false);
    grade_->horizontalHeader()->setStretchLastSection(true);
    grade_->setWordWrap(false);
    // Only the first six columns get fixed widths; the seventh takes the remaining space.
    grade_->setColumnWidth(0, 100);
    grade_->setColumnWidth(1, 100);
    grade_->setColumnWidth(2, 90);
    grade_->setColumnWidth(3, 100);
    grade_->setColumnWidth(4, 70);
    grade_->setColumnWidth(5, 70);
    connect(grade_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { linhaAtualMudou(); });
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
        // A reset drops the selection model's current index: keep the grid on the table's row.
        if (!dm_->cdsConsid.eof()) grade_->setCurrentIndex(modelo_->index(dm_->cdsConsid.posicao(), 0));
    });
    abas_->addTab(grade_, QStringLiteral("Visualizar"));

    // Buttons.
    auto *hbotoes = new QHBoxLayout();
    const auto botao = [&](const QString &texto, const char *nome) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        // Auto-default is turned off on every button so that Enter in a field does not press one
        // of them.
        b->setAutoDefault(false);
        b->setMinimumWidth(95);
        hbotoes->addWidget(b);
        return b;
    };
    btnInserir_ = botao(QStringLiteral("&Inserir"), "btnInserir");
    btnAlterar_ = botao(QStringLiteral("&Alterar"), "btnAlterar");
    btnExcluir_ = botao(QStringLiteral("&Excluir"), "btnExcluir");
    btnSalvar_ = botao(QStringLiteral("&Salvar"), "btnSalvar");
    btnCancelar_ = botao(QStringLiteral("Cancela&r"), "btnCancelar");
    hbotoes->addStretch();
    // "Sair" calls reject, the same path as Esc in a QDialog, so both go through
    // confirmaCancelamento.
    btnSair_ = botao(QStringLiteral("Sair (Esc)"), "btnSair");
    vbox->addLayout(hbotoes);

    connect(btnInserir_, &QPushButton::clicked, this, &TFrmConsid::inserir);
    connect(btnAlterar_, &QPushButton::clicked, this, &TFrmConsid::alterar);
    connect(btnExcluir_, &QPushButton::clicked, this, &TFrmConsid::excluir);
    connect(btnSalvar_, &QPushButton::clicked, this, &TFrmConsid::salvar);
    connect(btnCancelar_, &QPushButton::clicked, this, &TFrmConsid::cancelar);
    connect(btnSair_, &QPushButton::clicked, this, &TFrmConsid::reject);
    // Ignored while mostrando_ is set because mostraAtual rebuilds the file list itself from the
    // record's module.
    connect(cbModulo_, &QComboBox::currentIndexChanged, this, [this] {
        if (!mostrando_) mudaModulo();
    });
}

// Whether the screen is editing is held by the registry, not by the screen.
bool TFrmConsid::editando() const { return dm_->Incluindo() || dm_->Alterando(); }

void TFrmConsid::mudaModulo() {
    // The current file is kept across a module change when the new list also offers it. Otherwise
    // the empty item is chosen, and i > 0 also sends a not-found -1 there.
    const QString arquivo = cbArquivo_->currentText();
    cbArquivo_->clear();
    cbArquivo_->addItem(QString());
    cbArquivo_->addItems(TdmConsid::arquivosDoModulo(cbModulo_->currentData().toString()));
    const int i = cbArquivo_->findText(arquivo);
    cbArquivo_->setCurrentIndex(i > 0 ? i : 0);
}

void TFrmConsid::mostraAtual() {
    mostrando_ = true;
    const TdmConsid::Consideracao c = dm_->atual();
    cbMesRemessa_->setCurrentIndex(indiceMes(cbMesRemessa_, c.mesRemessa));
    edAnoRemessa_->setText(c.anoRemessa);
    // An unknown or empty code finds -1 or the empty item 0; both select the empty item.
    const int modulo = cbModulo_->findData(c.modulo.trimmed());
    cbModulo_->setCurrentIndex(modulo > 0 ? modulo : 0);
    cbArquivo_->clear();
    cbArquivo_->addItem(QString());
    cbArquivo_->addItems(TdmConsid::arquivosDoModulo(c.modulo));
    // A file of a document written elsewhere that the list does not offer is still shown.
    if (!c.arquivo.trimmed().isEmpty() && cbArquivo_->findText(c.arquivo.trimmed()) < 0) cbArquivo_->addItem(c.arquivo.trimmed());
    // findText of an empty name finds the empty item 0; std::max turns a not-found -1 into that
    // same item.
    cbArquivo_->setCurrentIndex(std::max(0, cbArquivo_->findText(c.arquivo.trimmed())));
    cbMesConsid_->setCurrentIndex(indiceMes(cbMesConsid_, c.mesConsid));
    edAnoConsid_->setText(c.anoConsid);
    mmConsideracoes_->setPlainText(quebrasTela(c.consideracoes));
    mostrando_ = false;
}

void TFrmConsid::linhaAtualMudou() {
    // The grid is disabled while editing, but resets still move its current index (inserir's
    // recarrega, for one). This guard keeps the table on the row being typed.
    if (editando() || mostrando_) return;
    const QModelIndex atual = grade_->currentIndex();
    if (!atual.isValid()) return;
    dm_->cdsConsid.vaiPara(atual.row());
    mostraAtual();
}

void TFrmConsid::travaCampos() {
    for (QWidget *w : std::initializer_list<QWidget *>{cbMesRemessa_, edAnoRemessa_, cbModulo_, cbArquivo_, cbMesConsid_,
                                                       edAnoConsid_, mmConsideracoes_}) {
        w->setEnabled(false);
        w->setStyleSheet(EstiloTravado);
    }
    grade_->setEnabled(true);
    grade_->setStyleSheet(EstiloGradeAtiva);
    btnInserir_->setEnabled(true);
    btnAlterar_->setEnabled(true);
    btnExcluir_->setEnabled(true);
    btnSair_->setEnabled(true);
    btnSalvar_->setEnabled(false);
    btnCancelar_->setEnabled(false);
}

// "Sair" is not disabled here, so it stays usable while editing; reject then asks before the
// typing is dropped.
void TFrmConsid::liberaCampos() {
    for (QWidget *w : std::initializer_list<QWidget *>{cbMesRemessa_, edAnoRemessa_, cbModulo_, cbArquivo_, cbMesConsid_,
                                                       edAnoConsid_, mmConsideracoes_}) {
        w->setEnabled(true);
        w->setStyleSheet(QString());
    }
    grade_->setEnabled(false);
    grade_->setStyleSheet(EstiloGradeTravada);
    btnInserir_->setEnabled(false);
    btnAlterar_->setEnabled(false);
    btnExcluir_->setEnabled(false);
    btnSalvar_->setEnabled(true);
    btnCancelar_->setEnabled(true);
}

void TFrmConsid::aviso(const QString &texto) {
    // Fixed title "Atenção", warning icon and a single OK button.
    caixaMensagem(this, QStringLiteral("Atenção"), texto, TipoMensagem::Advertencia);
}

void TFrmConsid::focaComponente(const QString &nome) {
    if (nome.isEmpty()) return;
    // Disabled controls are not focused. The "Configurar" tab is shown first because every control
    // the registry can name lives there, and a hidden tab's control cannot take focus.
    if (auto *w = findChild<QWidget *>(nome); w && w->isEnabled()) {
        abas_->setCurrentIndex(0);
        w->setFocus();
    }
}

void TFrmConsid::inserir() {
    dm_->incluir();
    // The model is reset before mostraAtual so the grid counts the new row; linhaAtualMudou
    // ignores the reset's index change because editando() now holds.
    modelo_->recarrega();
    mostraAtual(); // the new row is empty
    liberaCampos();
    abas_->setCurrentIndex(0);
    cbMesRemessa_->setFocus();
}

void TFrmConsid::alterar() {
    // A refusal shows the registry's MsgErro and leaves the screen browsing.
    if (!dm_->alterar()) {
        aviso(dm_->MsgErro);
        return;
    }
    liberaCampos();
    abas_->setCurrentIndex(0);
    cbMesRemessa_->setFocus();
}

void TFrmConsid::excluir() {
    if (!dm_->podeExcluir()) {
        aviso(dm_->MsgErro);
        return;
    }
    // Two gates protect a delete: the registry's podeExcluir, then a question whose default button
    // is "Não", so a stray Enter does not delete.
    if (caixaMensagem(this, QStringLiteral("Confirmação"), dm_->MsgPergunta, TipoMensagem::Confirmacao, BotoesMensagem::SimNao,
                      BotaoMensagem::Nao) != BotaoMensagem::Sim)
        return;
    // The grid and the fields are refreshed whatever the outcome, so the screen shows the table as
    // excluir left it before any message appears.
    const bool ok = dm_->excluir();
    modelo_->recarrega();
    mostraAtual();
    if (ok)
        caixaMensagem(this, QStringLiteral("Informação"), dm_->MsgSucesso, TipoMensagem::Informacao);
    else
        aviso(dm_->MsgErro);
}

void TFrmConsid::salvar() {
    TdmConsid::Consideracao c;
    // The fields are copied into a fresh record: an empty month item gives an empty string, the
    // empty module item an empty code, and the years come as typed. Every check is left to the
    // registry.
    c.mesRemessa = valorMes(cbMesRemessa_);
    c.anoRemessa = edAnoRemessa_->text();
    c.modulo = cbModulo_->currentData().toString();
    c.arquivo = cbArquivo_->currentText();
    c.mesConsid = valorMes(cbMesConsid_);
    c.anoConsid = edAnoConsid_->text();
    c.consideracoes = mmConsideracoes_->toPlainText();
    // On refusal the screen stays in editing with the typing kept, and focus moves to the control
    // the registry named, if that name is non-empty and the control is enabled.
    if (!dm_->salvar(c)) {
        aviso(dm_->MsgErro);
        focaComponente(dm_->ComponenteFocus);
        return;
    }
    // After a successful save the screen returns to browsing and shows the "Visualizar" tab before
    // the success message.
    modelo_->recarrega();
    travaCampos();
    abas_->setCurrentIndex(1);
    caixaMensagem(this, QStringLiteral("Informação"), dm_->MsgSucesso, TipoMensagem::Informacao);
}

bool TFrmConsid::confirmaCancelamento() {
    // When not editing there is nothing to lose, so leaving or closing proceeds without a
    // question.
    if (!editando()) return true;
    if (caixaMensagem(this, QStringLiteral("Deseja Cancelar?"), QStringLiteral("Deseja realmente cancelar a digitação sem salvar?"),
                      TipoMensagem::Confirmacao, BotoesMensagem::SimNao, BotaoMensagem::Nao) != BotaoMensagem::Sim)
        return false;
    // The registry undoes the typing first; then the model is reset, the fields are refilled from
    // the restored row, and the screen is locked, in that order.
    dm_->cancelar();
    modelo_->recarrega();
    mostraAtual();
    travaCampos();
    return true;
}

// The answer is discarded: after "Não" the screen simply stays in editing.
void TFrmConsid::cancelar() { confirmaCancelamento(); }

void TFrmConsid::reject() {
    // Leaving while typing asks first, as "Cancela&r" does: a consideration is not lost by a stray Esc.
    if (!confirmaCancelamento()) return;
    QDialog::reject();
}

void TFrmConsid::closeEvent(QCloseEvent *evento) {
    // Ignoring the event keeps the dialog open when the user chooses to go on typing; the window's
    // close button takes the same path as "Sair".
    if (!confirmaCancelamento()) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}
