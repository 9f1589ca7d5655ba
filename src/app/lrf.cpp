/*
 * Three modal dialogs, each owning an LRF registry module that loads its XML in the constructor
 * and holds every rule and message. Each screen reads and writes the module's tables: the grids
 * are ModeloTabela views over CdsPub, Cdstipo or cdsDados, and the field widgets are copied to and
 * from the table's current row. The grids do not follow changes by themselves. After any module
 * call that can change a table, the screen calls recarrega and then mostraLinhaAtual to put the
 * selection back on the module's current row. Closing a dialog with unsaved typing asks first; a
 * "Não" keeps the dialog open.
 */
#include "app/lrf.h"

#include "app/aplicacao.h"
#include "app/widgets.h"
#include "data/tabela.h"
#include "registries/lrf.h"
#include "registries/rotas.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A Yes/No question whose default button is "Não". It returns true only when "Sim" is chosen, so
// Enter or closing the box counts as a refusal.
bool pergunta(QWidget *pai, const QString &titulo, const QString &texto) {
    return caixaMensagem(pai, titulo, texto, TipoMensagem::Confirmacao, BotoesMensagem::SimNao, BotaoMensagem::Nao) == BotaoMensagem::Sim;
}

// A warning box titled "Atenção". Most error texts shown here come from the module's MsgErro.
void aviso(QWidget *pai, const QString &texto) { caixaMensagem(pai, QStringLiteral("Atenção"), texto, TipoMensagem::Advertencia); }

// The publications grid, edited in place (date, place, period).
class ModeloPublicacoes : public ModeloTabela {
public:
    using ModeloTabela::ModeloTabela;
    // Every column except TipoRel is editable, compared without case. The grid built below shows
    // only DataPub, LocalPub and PeriodoReferencia, so all three of its columns can be edited.
    Qt::ItemFlags flags(const QModelIndex &i) const override {
        Qt::ItemFlags f = ModeloTabela::flags(i);
        if (campoDaColuna(i.column()).compare(QStringLiteral("TipoRel"), Qt::CaseInsensitive) != 0) f |= Qt::ItemIsEditable;
        return f;
    }
    // Only edits are accepted. The table's cursor is moved to the edited row first, because define
    // writes to the current row, not to the cell's row.
    bool setData(const QModelIndex &i, const QVariant &v, int papel) override {
        if (papel != Qt::EditRole) return false;
        tabela().vaiPara(i.row());
        const QString campo = campoDaColuna(i.column());
        const QString texto = v.toString().trimmed();
        if (campo.compare(QStringLiteral("DataPub"), Qt::CaseInsensitive) == 0) {
            // Only the first 10 characters are parsed, strictly as dd/MM/yyyy, and stored at
            // midnight. A day that does not exist, such as day 31 of a 30-day month, makes the
            // date invalid. The edit is then refused and the field keeps its old value.
            const QDate d = QDate::fromString(texto.left(10), QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid()) return false;
            tabela().define(campo, Valor(QDateTime(d, QTime(0, 0))));
        } else {
            // Every other column is stored as trimmed text, so an all-blank entry becomes an empty
            // string.
            tabela().define(campo, Valor(texto));
        }
        // Only the edited cell is repainted. Rows added or removed still need recarrega.
        Q_EMIT dataChanged(i, i);
        return true;
    }
};

} // namespace

// ------------------------------------------------------------------------------------------ TFrmPubLRF

TFrmPubLRF::TFrmPubLRF(std::unique_ptr<TdmPubLRF> dm, QWidget *pai) : QDialog(pai), dm_(std::move(dm)) {
    setObjectName(QStringLiteral("FrmPubLRF"));
    setWindowTitle(QStringLiteral("  LRF - Publicidade"));
    setModal(true);
    resize(820, 520);
    auto *vbox = new QVBoxLayout(this);
    vbox->addWidget(tituloTela(QStringLiteral("  LRF - Publicidade"), this));
    vbox->addWidget(new QLabel(QStringLiteral("Aperte 'F2' para visualizar opções para o campo 'Período de Referência'"), this));
    // Both tables are loaded before the grids are built over them. Nothing is shown until the
    // recarrega at the end of the constructor.
    dm_->carregaXML();
    dm_->iniciaCdsTipo();
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("grade"));
    modelo_ = new ModeloPublicacoes(dm_->CdsPub,
                                    {{QStringLiteral("DataPub"), QStringLiteral("Data da Publicação")},
                                     {QStringLiteral("LocalPub"), QStringLiteral("Local da Publicação")},
                                     {QStringLiteral("PeriodoReferencia"), QStringLiteral("Período de Referência")}},
                                    grade_);
    preparaGrade(grade_, modelo_);
    // An edit starts on a double click or any key. F2 and Delete never start one, because the
    // event filter installed next takes them from the grid first.
    grade_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    grade_->installEventFilter(this);
    vbox->addWidget(grade_, 1);

    // The period list is a hidden panel inside the dialog, not a separate window. Only F2 shows
    // it, and "Fechar" or a choice hides it again.
    painelPeriodos_ = new QWidget(this);
    painelPeriodos_->setObjectName(QStringLiteral("painelPeriodos"));
    auto *vp = new QVBoxLayout(painelPeriodos_);
    gradePeriodos_ = new QTableView(painelPeriodos_);
    gradePeriodos_->setObjectName(QStringLiteral("gradePeriodos"));
    modeloPeriodos_ = new ModeloTabela(dm_->Cdstipo, {{QStringLiteral("Codigo"), QStringLiteral("Código")}, {QStringLiteral("Descr"), QStringLiteral("Descrição")}},
                                       gradePeriodos_);
    preparaGrade(gradePeriodos_, modeloPeriodos_);
    vp->addWidget(gradePeriodos_);
    auto *lp = new QHBoxLayout;
    lp->addStretch(1);
    QPushButton *fecharPeriodos = botaoNaLinha(painelPeriodos_, lp, QStringLiteral("Fechar"), "btnFecharPeriodos");
    vp->addLayout(lp);
    painelPeriodos_->hide();
    vbox->addWidget(painelPeriodos_);

    vbox->addWidget(new QLabel(QStringLiteral(" Selecione um registro e aperte <DELETE> para deletá-lo."), this));
    auto *linha = new QHBoxLayout;
    linha->addStretch(1);
    QPushButton *inserir = botaoNaLinha(this, linha, QStringLiteral("&Inserir"), "btnInserir");
    QPushButton *salvar = botaoNaLinha(this, linha, QStringLiteral("&Salvar"), "btnSalvar");
    QPushButton *cancelar = botaoNaLinha(this, linha, QStringLiteral("Cancela&r"), "btnCancelar");
    QPushButton *sair = botaoNaLinha(this, linha, QStringLiteral("Sair (Esc)"), "btnSair");
    vbox->addLayout(linha);

    connect(inserir, &QPushButton::clicked, this, &TFrmPubLRF::incluir);
    connect(salvar, &QPushButton::clicked, this, &TFrmPubLRF::salvar);
    connect(cancelar, &QPushButton::clicked, this, &TFrmPubLRF::cancelar);
    connect(sair, &QPushButton::clicked, this, &TFrmPubLRF::reject);
    connect(fecharPeriodos, &QPushButton::clicked, painelPeriodos_, &QWidget::hide);
    // A double click on a period writes it into the publication row that is current in the main
    // grid.
    connect(gradePeriodos_, &QTableView::doubleClicked, this, &TFrmPubLRF::escolhePeriodo);
    modelo_->recarrega();
}

TFrmPubLRF::~TFrmPubLRF() = default;

// The module appends the row. After the reload, the selection is moved to the module's current
// row, which should be the new one, so typing can start there.
void TFrmPubLRF::incluir() {
    dm_->incluir();
    modelo_->recarrega();
    mostraLinhaAtual(grade_, modelo_);
}

// The grid is reloaded whether or not the save succeeded, since the module may have changed the
// table either way. Both messages are the module's own texts.
void TFrmPubLRF::salvar() {
    const bool ok = dm_->salvar();
    modelo_->recarrega();
    if (ok) caixaMensagem(this, QStringLiteral("OK"), dm_->MsgSucesso, TipoMensagem::Informacao);
    else aviso(this, dm_->MsgErro);
    mostraLinhaAtual(grade_, modelo_);
}

// Without pending changes, cancelling is silent and does nothing. Otherwise it asks before the
// module drops the changes.
void TFrmPubLRF::cancelar() {
    if (!dm_->CdsPub.temAlteracoes()) return;
    if (!pergunta(this, QStringLiteral("Deseja Cancelar?"), QStringLiteral("Deseja realmente cancelar a digitação sem salvar?"))) return;
    dm_->cancelar();
    modelo_->recarrega();
}

void TFrmPubLRF::mostraPeriodos() {
    painelPeriodos_->show();
    gradePeriodos_->setFocus();
}

// An empty period list, or a cursor past its end, does nothing and leaves the panel open.
// Otherwise the Codigo of the list's current row is handed to the module, which writes it into the
// publication row.
void TFrmPubLRF::escolhePeriodo() {
    if (dm_->Cdstipo.eof()) return;
    dm_->selecionaPeriodo(dm_->Cdstipo.texto(QStringLiteral("Codigo")));
    modelo_->recarrega();
    mostraLinhaAtual(grade_, modelo_);
    painelPeriodos_->hide();
}

// Esc and "Sair" both end here. With pending changes, a "Não" to the question returns without
// closing; a "Sim" drops the changes and then closes.
void TFrmPubLRF::reject() {
    if (dm_->CdsPub.temAlteracoes()) {
        if (!pergunta(this, QStringLiteral("Deseja Cancelar?"), QStringLiteral("Deseja realmente cancelar a digitação sem salvar?"))) return;
        dm_->cancelar();
    }
    QDialog::reject();
}

// F2 and Delete are consumed, returning true, even when the deletion is declined. This keeps the
// grid from starting an edit with those keys. Delete with no current row does nothing and asks
// nothing.
bool TFrmPubLRF::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == grade_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_F2) {
            mostraPeriodos();
            return true;
        }
        if (tecla == Qt::Key_Delete) {
            if (!dm_->CdsPub.eof() && pergunta(this, QStringLiteral("Atenção"), QStringLiteral("Deseja realmente excluir esse registro?"))) {
                dm_->excluir();
                modelo_->recarrega();
            }
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------------------- TFrmDadosLRF

TFrmDadosLRF::TFrmDadosLRF(std::unique_ptr<TdmDadosLRF> dm, QWidget *pai) : QDialog(pai), dm_(std::move(dm)) {
    setObjectName(QStringLiteral("FrmDadosLRF"));
    setWindowTitle(QStringLiteral("  Dados Complementares à LRF"));
    setModal(true);
    resize(900, 640);
    auto *vbox = new QVBoxLayout(this);
    vbox->addWidget(tituloTela(QStringLiteral("  Dados Complementares à LRF"), this));
    abas_ = new QTabWidget(this);
    abas_->setObjectName(QStringLiteral("abas"));
    vbox->addWidget(abas_, 1);

    campos_ = new QWidget;
    auto *form = new QFormLayout(campos_);
    cbMes_ = new QComboBox(campos_);
    // The combo carries the module's focus name, so salvar can find and focus it by name when the
    // module reports the month as the problem.
    cbMes_->setObjectName(TdmDadosLRF::FocoMes);
    // The combo's positions follow the month list: index i stands for month i+1. Both mostraAtual
    // and salvar depend on this order.
    cbMes_->addItems(TdmRotasEscolares::meses());
    form->addRow(QStringLiteral("Mês de Referência:"), cbMes_);
    for (const auto &c : TdmDadosLRF::camposValor()) {
        auto *e = new QLineEdit(campos_);
        // The object name is the field name, so a control named in ComponenteFocus can be found by
        // findChild when a save fails.
        e->setObjectName(c.first);
        e->setProperty("campo", c.first);
        form->addRow(c.second + u':', e);
    }
    auto *corretivas = new QPlainTextEdit(campos_);
    corretivas->setObjectName(QStringLiteral("memoMedidasCorretivas"));
    corretivas->setProperty("campo", QStringLiteral("medidasCorretivas"));
    form->addRow(QStringLiteral("Medidas corretivas (limite de garantias):"), corretivas);
    auto *meta = new QWidget(campos_);
    auto *hm = new QHBoxLayout(meta);
    rbSim_ = new QRadioButton(QStringLiteral("Sim"), meta);
    rbSim_->setObjectName(QStringLiteral("rbSim"));
    rbNao_ = new QRadioButton(QStringLiteral("Não"), meta);
    rbNao_->setObjectName(QStringLiteral("rbNao"));
    auto *grupo = new QButtonGroup(meta);
    // The group is not exclusive, so both buttons can be unchecked, which stands for "no answer".
    // An exclusive group would refuse to uncheck its last checked button. The two toggled handlers
    // keep at most one of them checked.
    grupo->setExclusive(false);
    grupo->addButton(rbSim_);
    grupo->addButton(rbNao_);
    connect(rbSim_, &QRadioButton::toggled, this, [this](bool on) { if (on) rbNao_->setChecked(false); });
    connect(rbNao_, &QRadioButton::toggled, this, [this](bool on) { if (on) rbSim_->setChecked(false); });
    hm->addWidget(rbSim_);
    hm->addWidget(rbNao_);
    hm->addStretch(1);
    form->addRow(QStringLiteral("Meta bimestral de arrecadação cumprida?"), meta);
    auto *adotadas = new QPlainTextEdit(campos_);
    adotadas->setObjectName(TdmDadosLRF::FocoMedidas);
    adotadas->setProperty("campo", QStringLiteral("medidasAdotadas"));
    form->addRow(QStringLiteral("Medidas adotadas e a adotar:"), adotadas);
    auto *rolagem = new QScrollArea;
    rolagem->setWidget(campos_);
    rolagem->setWidgetResizable(true);

    auto *visualizar = new QWidget;
    auto *vv = new QVBoxLayout(visualizar);
    grade_ = new QTableView(visualizar);
    grade_->setObjectName(QStringLiteral("grade"));
    // The grid shows the month, then each value field in the module's order, then metaCumprida.
    QList<ModeloTabela::Coluna> colunas = {{QStringLiteral("mesReferencia"), QStringLiteral("Mês")}};
    for (const auto &c : TdmDadosLRF::camposValor()) colunas.append({c.first, c.second});
    colunas.append({QStringLiteral("metaCumprida"), QStringLiteral("Meta Cumprida")});
    modelo_ = new ModeloTabela(dm_->cdsDados, colunas, grade_);
    preparaGrade(grade_, modelo_);
    vv->addWidget(grade_);
    abas_->addTab(visualizar, QStringLiteral("Visualizar"));
    abas_->addTab(rolagem, QStringLiteral("Configurar"));

    vbox->addLayout(botoesDeCadastro(this));
    connect(grade_, &QTableView::doubleClicked, this, &TFrmDadosLRF::alterar);
    // Moving through the grid refreshes the fields only outside editing, so a row change never
    // overwrites typed values.
    connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { if (!editando()) mostraAtual(); });
    navegacaoPorTeclado(campos_);

    dm_->carregaXML();
    modelo_->recarrega();
    mostraLinhaAtual(grade_, modelo_);
    mostraAtual();
    modoEdicao(false);
}

TFrmDadosLRF::~TFrmDadosLRF() = default;

bool TFrmDadosLRF::editando() const { return dm_->Incluindo() || dm_->Alterando(); }

// The month text is read as a number, and 1 to 12 selects index mes-1. For example, "03" becomes 3
// and selects index 2. Anything else, or no row at all, leaves the combo blank. For metaCumprida,
// 1 checks "Sim", 2 checks "Não", and null or any other value checks neither.
void TFrmDadosLRF::mostraAtual() {
    mostraCampos(campos_, dm_->cdsDados);
    const bool linha = !dm_->cdsDados.eof();
    const int mes = linha ? dm_->cdsDados.texto(QStringLiteral("mesReferencia")).toInt() : 0;
    cbMes_->setCurrentIndex(mes >= 1 && mes <= 12 ? mes - 1 : -1);
    const int meta = linha && !dm_->cdsDados.nulo(QStringLiteral("metaCumprida")) ? int(dm_->cdsDados.inteiro(QStringLiteral("metaCumprida"))) : 0;
    rbSim_->setChecked(meta == 1);
    rbNao_->setChecked(meta == 2);
}

// The fields, radio buttons and month are enabled only while editing. The grid is disabled then,
// so the current row cannot change in the middle of an edit.
void TFrmDadosLRF::modoEdicao(bool e) {
    if (e) liberaCampos(campos_);
    else travaCampos(campos_);
    rbSim_->setEnabled(e);
    rbNao_->setEnabled(e);
    cbMes_->setEnabled(e);
    grade_->setEnabled(!e);
}

// mostraAtual fills the new row's fields, then the month and the answer are cleared so that
// nothing is chosen yet. The "Configurar" page (index 1) is opened for typing.
void TFrmDadosLRF::inserir() {
    dm_->incluir();
    modelo_->recarrega();
    mostraAtual();
    cbMes_->setCurrentIndex(-1);
    rbSim_->setChecked(false);
    rbNao_->setChecked(false);
    abas_->setCurrentIndex(1);
    modoEdicao(true);
    cbMes_->setFocus();
}

// A double click during an edit is ignored. The module can refuse to edit a row, and then its
// MsgErro is shown and nothing is unlocked.
void TFrmDadosLRF::alterar() {
    if (editando()) return;
    if (!dm_->alterar()) {
        aviso(this, dm_->MsgErro);
        return;
    }
    abas_->setCurrentIndex(1);
    modoEdicao(true);
}

void TFrmDadosLRF::salvar() {
    if (!editando()) return;
    // The month is saved as the first two characters of the chosen item's text. With no month
    // chosen, an empty string is stored, and the module decides whether that is accepted.
    dm_->cdsDados.define(QStringLiteral("mesReferencia"), Valor(cbMes_->currentIndex() >= 0 ? cbMes_->currentText().left(2) : QString()));
    // gravaCampos reports the first invalid control. Its message is shown, the control is focused,
    // and the module's save is not called.
    if (const auto invalido = gravaCampos(campos_, dm_->cdsDados)) {
        aviso(this, invalido->mensagem);
        invalido->controle->setFocus();
        return;
    }
    // Both radio states are passed. Neither checked means "no answer", and the module decides
    // whether that is accepted.
    if (!dm_->salvar(rbSim_->isChecked(), rbNao_->isChecked())) {
        aviso(this, dm_->MsgErro);
        // The module names the control to focus. A name that matches no child focuses nothing.
        if (QWidget *w = findChild<QWidget *>(dm_->ComponenteFocus)) w->setFocus();
        return;
    }
    caixaMensagem(this, QStringLiteral("OK"), dm_->MsgSucesso, TipoMensagem::Informacao);
    modelo_->recarrega();
    mostraLinhaAtual(grade_, modelo_);
    modoEdicao(false);
    abas_->setCurrentIndex(0);
}

// The selection is checked before asking. The grid and fields are refreshed whatever the
// deletion's outcome.
void TFrmDadosLRF::excluir() {
    if (dm_->cdsDados.eof()) {
        aviso(this, QStringLiteral("Não há nenhum registro selecionado!"));
        return;
    }
    if (!pergunta(this, QStringLiteral("Atenção"), QStringLiteral("Deseja realmente excluir esse registro?"))) return;
    if (dm_->excluir()) caixaMensagem(this, QStringLiteral("OK"), dm_->MsgSucesso, TipoMensagem::Informacao);
    else aviso(this, dm_->MsgErro);
    modelo_->recarrega();
    mostraLinhaAtual(grade_, modelo_);
    mostraAtual();
}

void TFrmDadosLRF::cancelar() {
    if (!editando()) return;
    if (!pergunta(this, QStringLiteral("Deseja Cancelar?"), QStringLiteral("Deseja realmente cancelar a digitação sem salvar?"))) return;
    dm_->cancelar();
    modelo_->recarrega();
    mostraLinhaAtual(grade_, modelo_);
    mostraAtual();
    modoEdicao(false);
    abas_->setCurrentIndex(0);
}

// Unlike the publications screen, the question depends on the insert or edit mode, not on pending
// changes in the table.
void TFrmDadosLRF::reject() {
    if (editando()) {
        if (!pergunta(this, QStringLiteral("Deseja Cancelar?"), QStringLiteral("Deseja realmente cancelar a digitação sem salvar?"))) return;
        dm_->cancelar();
    }
    QDialog::reject();
}

// ---------------------------------------------------------------------------------------- TFrmOperCred

TFrmOperCred::TFrmOperCred(std::unique_ptr<TdmOperCred> dm, QWidget *pai) : QDialog(pai), dm_(std::move(dm)) {
    setObjectName(QStringLiteral("FrmOperCred"));
    setWindowTitle(QStringLiteral("  Operações de Crédito"));
    setModal(true);
    resize(760, 560);
    // The data is loaded before the widgets are built, so the answers and the description can be
    // shown at the end of the constructor.
    dm_->carregaXML();
    auto *vbox = new QVBoxLayout(this);
    vbox->addWidget(tituloTela(QStringLiteral("  Operações de Crédito"), this));

    // A Yes/No pair writing 1 or 2 into its field at once.
    const auto par = [this](QWidget *pai, QFormLayout *form, const QString &campo, const QString &texto) {
        auto *w = new QWidget(pai);
        auto *h = new QHBoxLayout(w);
        auto *sim = new QRadioButton(QStringLiteral("Sim"), w);
        sim->setObjectName(campo + QStringLiteral("Sim"));
        auto *nao = new QRadioButton(QStringLiteral("Não"), w);
        nao->setObjectName(campo + QStringLiteral("Nao"));
        h->addWidget(sim);
        h->addWidget(nao);
        h->addStretch(1);
        connect(sim, &QRadioButton::clicked, this, [this, campo] { dm_->responde(campo, true); mostraRespostas(); });
        connect(nao, &QRadioButton::clicked, this, [this, campo] { dm_->responde(campo, false); mostraRespostas(); });
        auto *rotulo = new QLabel(texto, pai);
        rotulo->setWordWrap(true);
        form->addRow(rotulo, w);
    };
    auto *form = new QFormLayout;
    par(this, form, QStringLiteral("contOpCredito"),
        QStringLiteral("Foi contratada operação de crédito em desacordo com as condições do art. 33 da LRF?"));
    memoDescricao_ = new QPlainTextEdit(this);
    memoDescricao_->setObjectName(TdmOperCred::FocoDescricao);
    form->addRow(QStringLiteral("Descrição da ocorrência:"), memoDescricao_);
    par(this, form, QStringLiteral("opCredVedadas"), QStringLiteral("Foram realizadas operações de crédito vedadas pelo art. 37 da LRF?"));
    vbox->addLayout(form);
    subQuestoes_ = new QGroupBox(QStringLiteral("Operações vedadas"), this);
    subQuestoes_->setObjectName(QStringLiteral("subQuestoes"));
    auto *fs = new QFormLayout(subQuestoes_);
    const QStringList textos = {QStringLiteral("Captação de recursos a título de antecipação de receita de tributo?"),
                                QStringLiteral("Recebimento antecipado de valores de empresa estatal?"),
                                QStringLiteral("Assunção direta de compromisso, confissão de dívida ou operação assemelhada?"),
                                QStringLiteral("Assunção de obrigação com fornecedores para pagamento a posteriori?")};
    // Text i labels sub-question i, so the texts follow the order of TdmOperCred::subQuestoes().
    for (int i = 0; i < TdmOperCred::subQuestoes().size(); ++i) par(subQuestoes_, fs, TdmOperCred::subQuestoes()[i], textos[i]);
    vbox->addWidget(subQuestoes_);
    vbox->addStretch(1);
    auto *linha = new QHBoxLayout;
    linha->addStretch(1);
    QPushButton *salvar = botaoNaLinha(this, linha, QStringLiteral("&Salvar"), "btnSalvar");
    QPushButton *sair = botaoNaLinha(this, linha, QStringLiteral("Sair (Esc)"), "btnSair");
    vbox->addLayout(linha);
    connect(salvar, &QPushButton::clicked, this, &TFrmOperCred::salvar);
    connect(sair, &QPushButton::clicked, this, &TFrmOperCred::reject);
    memoDescricao_->setPlainText(dm_->cdsDados.texto(QStringLiteral("descricao")));
    mostraRespostas();
}

TFrmOperCred::~TFrmOperCred() = default;

// Every answer is redrawn from the module: a field that is not "Sim" shows "Não" checked,
// including fields never answered. The sub-questions are hidden unless opCredVedadas is "Sim".
// Hiding them does not clear their answers.
void TFrmOperCred::mostraRespostas() {
    const QStringList todos = QStringList({QStringLiteral("contOpCredito"), QStringLiteral("opCredVedadas")}) + TdmOperCred::subQuestoes();
    for (const QString &campo : todos) {
        const bool s = dm_->sim(campo);
        if (auto *b = findChild<QRadioButton *>(campo + QStringLiteral("Sim"))) b->setChecked(s);
        if (auto *b = findChild<QRadioButton *>(campo + QStringLiteral("Nao"))) b->setChecked(!s);
    }
    subQuestoes_->setVisible(dm_->sim(QStringLiteral("opCredVedadas")));
}

void TFrmOperCred::salvar() {
    // The description is copied into the table before the module checks it. The memo is focused
    // only when the module names it as the problem.
    dm_->cdsDados.define(QStringLiteral("descricao"), Valor(memoDescricao_->toPlainText()));
    if (!dm_->salvar()) {
        aviso(this, dm_->MsgErro);
        if (dm_->ComponenteFocus == TdmOperCred::FocoDescricao) memoDescricao_->setFocus();
        return;
    }
    caixaMensagem(this, QStringLiteral("OK"), dm_->MsgSucesso, TipoMensagem::Informacao);
}

void TFrmOperCred::reject() {
    // Closing never asks here. The module's sair runs first, whatever the state of the answers.
    dm_->sair();
    QDialog::reject();
}
