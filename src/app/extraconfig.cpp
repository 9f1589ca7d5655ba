/*
 * Builds three dialogs over one shared TdmExtraConfig for typing the extra-budget records by type,
 * subtype and breakdown. TFrmExtraConfig lists CdsExtra filtered by the entity chosen in a combo,
 * and keeps that choice in an INI file. From there it opens TFrmCadTipoExtra, either with an empty
 * account to maintain the CdsSub table or with the record's EXTRA, where a double click binds the
 * chosen type to that account. TFrmCadTipoExtra can open TFrmLocSubTipo, which searches CdsLoc.
 * All three move the module's table cursors with vaiPara on clicks, and the module's calls act on
 * those current records.
 */
#include "app/extraconfig.h"

#include "app/aplicacao.h"
#include "app/widgets.h"
#include "data/ini.h"
#include "registries/extraconfig.h"

#include <QComboBox>
#include <QDebug>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The object name is set so that tests and findChild lookups can reach the button.
QPushButton *botao(QWidget *pai, const QString &texto, const char *nome) {
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// The grid allows one whole-row selection at a time and no in-place editing. All changes go
// through the dialogs' own panels and buttons.
QTableView *gradeSomenteLeitura(QWidget *pai, const char *nome) {
    auto *g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void aviso(QWidget *pai, const QString &texto) { caixaMensagem(pai, QStringLiteral("Atenção"), texto, TipoMensagem::Advertencia); }

} // namespace

// ------------------------------------------------------------------------------------- TFrmCadTipoExtra

TFrmCadTipoExtra::TFrmCadTipoExtra(TdmExtraConfig &dm, const QString &conta, QWidget *pai) : QDialog(pai), dm_(dm), conta_(conta) {
    setWindowTitle(QStringLiteral("Cadastro de Tipo, Sub Tipo e Desdobramento de Ficha Extra-Orçamentária"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tituloTela(QStringLiteral("Cadastro de Tipo, Sub Tipo e Desdobramento de Ficha Extra-Orçamentária"), this));

    // FazSQL runs before the model is built, because the model reads CdsSub as it stands.
    dm_.FazSQL();
    grade_ = gradeSomenteLeitura(this, "gradeTipos");
    modelo_ = new ModeloTabela(dm_.CdsSub,
                               {{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                                {QStringLiteral("CODTIPO"), QStringLiteral("Tipo")},
                                {QStringLiteral("CODSUBTIPO"), QStringLiteral("SubTipo")},
                                {QStringLiteral("CODDESDSUBTIPO"), QStringLiteral("Desdobramento")},
                                {QStringLiteral("DESCR_SUBTIPO"), QStringLiteral("Descrição do SubTipo")},
                                {QStringLiteral("DESCR_DESDOBRA"), QStringLiteral("Descrição do Desdobramento")},
                                {QStringLiteral("CODIGO_TCE"), QStringLiteral("Cód. TCE")}},
                               this);
    grade_->setModel(modelo_);
    layout->addWidget(grade_);
    // A click moves CdsSub's cursor to the clicked row and copies that row into the entry panel.
    connect(grade_, &QTableView::clicked, this, [this](const QModelIndex &i) {
        dm_.CdsSub.vaiPara(i.row());
        mostraLinha();
    });
    connect(grade_, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        dm_.CdsSub.vaiPara(i.row());
        // When binding to an account, a double click binds the row. Otherwise it starts editing
        // the row.
        if (vinculando()) vincula();
        else alterar();
    });

    auto *dica = new QLabel(vinculando() ? QStringLiteral("Clique 2 vezes na grade acima para vincular o código escolhido a ficha selecionada.")
                                         : QStringLiteral("Clique 2 vezes na grade acima para alterar o código escolhido."),
                            this);
    dica->setObjectName(QStringLiteral("lblDica"));
    layout->addWidget(dica);
    auto *ficha = new QLabel(vinculando() ? QStringLiteral("Vinculando na FICHA: \"%1\"").arg(conta_) : QString(), this);
    ficha->setObjectName(QStringLiteral("lblFicha"));
    ficha->setVisible(vinculando());
    layout->addWidget(ficha);

    painel_ = new QWidget(this);
    painel_->setObjectName(QStringLiteral("painelEntrada"));
    auto *form = new QFormLayout(painel_);
    cbTipo_ = new QComboBox(painel_);
    // The entry widgets are named with the module's focus constants, so a ComponenteFocus returned
    // by validation can be found with findChild in confirmar.
    cbTipo_->setObjectName(TdmExtraConfig::FocoTipo);
    cbTipo_->addItems(TdmExtraConfig::tiposLancamento());
    // The combo starts with no type chosen. The same -1 index is what limpaEntrada and mostraLinha
    // use for "none".
    cbTipo_->setCurrentIndex(-1);
    auto edit = [this](const QString &nome) {
        auto *e = new QLineEdit(painel_);
        e->setObjectName(nome);
        return e;
    };
    subTipo_ = edit(TdmExtraConfig::FocoSubTipo);
    subTipo_->setToolTip(QStringLiteral("Tipo 01: 001 - INSS, 002 - RPPS, 003 - IRRF, 004 - ISSQN (novos a partir de 005).\n"
                                        "Tipo 04: 001 - Câmara Municipal, 002 - FUNDEB, 003 - FMS (novos a partir de 004).\n"
                                        "Desdobramentos do tipo 04, subtipo 001: 001 – Duodécimo, 002 – Sessão Extraordinária, "
                                        "003 – Inativos (outros a partir de 004); subtipo 003: 001 – Transferência do Fundo Nacional "
                                        "de Saúde, 002 – Transferência do Poder Executivo."));
    desdobra_ = edit(TdmExtraConfig::FocoDesdobra);
    descrSubTipo_ = edit(QStringLiteral("DescrSubTipo"));
    descrDesdobra_ = edit(QStringLiteral("DescrDesdobra"));
    codigoTce_ = edit(QStringLiteral("CodigoTce"));
    form->addRow(QStringLiteral("Tipo de Lançamento"), cbTipo_);
    form->addRow(QStringLiteral("SubTipo"), subTipo_);
    form->addRow(QStringLiteral("Descrição do SubTipo"), descrSubTipo_);
    form->addRow(QStringLiteral("Desdobramento"), desdobra_);
    form->addRow(QStringLiteral("Descrição do Desdobramento"), descrDesdobra_);
    form->addRow(QStringLiteral("Cód. TCE"), codigoTce_);
    layout->addWidget(painel_);
    painel_->setVisible(false);

    connect(cbTipo_, &QComboBox::currentIndexChanged, this, [this](int) {
        // A subtype is proposed only while a new record is being added. Changing the type of an
        // existing record leaves its subtype as typed.
        if (!editando_ || !dm_.Incluindo()) return;
        const QString proposta = dm_.mudaTipoExtra(cbTipo_->currentText());
        if (!proposta.isEmpty()) subTipo_->setText(proposta);
    });
    connect(subTipo_, &QLineEdit::editingFinished, this, [this] {
        if (!editando_) return;
        const auto p = dm_.verifica_SubTipoExtra(desdobra_->text(), cbTipo_->currentText(), cbTipo_->currentIndex(), subTipo_->text());
        // Empty proposals leave the typed breakdown and description as they are.
        if (!p.desdobra.isEmpty()) desdobra_->setText(p.desdobra);
        if (!p.descricao.isEmpty()) descrSubTipo_->setText(p.descricao);
    });
    connect(descrSubTipo_, &QLineEdit::editingFinished, this, [this] {
        // Whenever a default description exists for this subtype and type, it replaces what was
        // typed on leaving the field during an edit.
        const QString padrao = TdmExtraConfig::descricaoPadrao(subTipo_->text(), cbTipo_->currentIndex());
        if (editando_ && !padrao.isEmpty()) descrSubTipo_->setText(padrao);
    });
    connect(desdobra_, &QLineEdit::editingFinished, this, [this] {
        // An empty breakdown description is filled with the subtype's description. A description
        // that was typed is kept.
        if (editando_ && descrDesdobra_->text().trimmed().isEmpty()) descrDesdobra_->setText(descrSubTipo_->text());
    });

    auto *botoes = new QHBoxLayout;
    auto *btnAdicionar = botao(this, QStringLiteral("Adicionar/Alterar"), "btnAdicionar");
    btnIncluir_ = botao(this, QStringLiteral("Incluir"), "btnIncluir");
    btnAlterar_ = botao(this, QStringLiteral("Alterar"), "btnAlterar");
    btnExcluir_ = botao(this, QStringLiteral("Excluir"), "btnExcluir");
    btnConfirmar_ = botao(this, QStringLiteral("Confirmar"), "btnConfirmar");
    auto *btnLocalizar = botao(this, QStringLiteral("Localizar"), "btnLocalizar");
    btnFechar_ = botao(this, QStringLiteral("Fecha&r"), "btnFechar");
    for (QPushButton *b : {btnAdicionar, btnIncluir_, btnAlterar_, btnExcluir_, btnConfirmar_, btnLocalizar, btnFechar_}) botoes->addWidget(b);
    layout->addLayout(botoes);
    // Add/Change is hidden when binding, and adicionarAlterar also returns early then, so the
    // binding dialog never shows the edit panel.
    btnAdicionar->setVisible(!vinculando());
    // The four edit buttons start hidden, together with the panel. adicionarAlterar shows or hides
    // all of them as one.
    for (QPushButton *b : {btnIncluir_, btnAlterar_, btnExcluir_, btnConfirmar_}) b->setVisible(false);
    connect(btnAdicionar, &QPushButton::clicked, this, &TFrmCadTipoExtra::adicionarAlterar);
    connect(btnIncluir_, &QPushButton::clicked, this, &TFrmCadTipoExtra::incluir);
    connect(btnAlterar_, &QPushButton::clicked, this, &TFrmCadTipoExtra::alterar);
    connect(btnExcluir_, &QPushButton::clicked, this, &TFrmCadTipoExtra::excluir);
    connect(btnConfirmar_, &QPushButton::clicked, this, &TFrmCadTipoExtra::confirmar);
    connect(btnLocalizar, &QPushButton::clicked, this, &TFrmCadTipoExtra::localizar);
    connect(btnFechar_, &QPushButton::clicked, this, &TFrmCadTipoExtra::fechar);
    navegacaoPorTeclado(painel_);
    resize(900, 560);
}

void TFrmCadTipoExtra::adicionarAlterar() {
    if (vinculando()) return;
    // The visibility of the Incluir button stands for the whole group, so each click flips the
    // panel and the four buttons together.
    const bool mostra = !btnIncluir_->isVisible();
    for (QPushButton *b : {btnIncluir_, btnAlterar_, btnExcluir_, btnConfirmar_}) b->setVisible(mostra);
    painel_->setVisible(mostra);
}

void TFrmCadTipoExtra::mostraLinha() {
    // This returns early while editing, so a row change cannot overwrite the values being typed.
    if (editando_) return;
    const Tabela &t = dm_.CdsSub;
    if (t.eof()) {
        cbTipo_->setCurrentIndex(-1);
        return;
    }
    const int tipo = int(t.inteiro(QStringLiteral("CODTIPO")));
    // CODTIPO 1 to 5 maps to combo item 0 to 4. For example, type 4 selects item 3, and any other
    // value leaves the combo blank.
    cbTipo_->setCurrentIndex(tipo >= 1 && tipo <= 5 ? tipo - 1 : -1);
    subTipo_->setText(t.texto(QStringLiteral("CODSUBTIPO")));
    desdobra_->setText(t.texto(QStringLiteral("CODDESDSUBTIPO")));
    descrSubTipo_->setText(t.texto(QStringLiteral("DESCR_SUBTIPO")));
    descrDesdobra_->setText(t.texto(QStringLiteral("DESCR_DESDOBRA")));
    codigoTce_->setText(t.texto(QStringLiteral("CODIGO_TCE")));
}

void TFrmCadTipoExtra::limpaEntrada() {
    cbTipo_->setCurrentIndex(-1);
    for (QLineEdit *e : {subTipo_, desdobra_, descrSubTipo_, descrDesdobra_, codigoTce_}) e->clear();
}

void TFrmCadTipoExtra::terminaEdicao() {
    editando_ = false;
    btnFechar_->setText(QStringLiteral("Fecha&r"));
    grade_->setEnabled(true);
}

void TFrmCadTipoExtra::incluir() {
    limpaEntrada();
    // The module starts the new record before the model reloads, so the grid reflects the insert
    // state. The grid is then disabled so the cursor cannot move mid-edit.
    dm_.incluir();
    modelo_->recarrega();
    editando_ = true;
    grade_->setEnabled(false);
    btnFechar_->setText(QStringLiteral("Cancela&r"));
    cbTipo_->setFocus();
}

void TFrmCadTipoExtra::alterar() {
    // The module may refuse to change the current row. Its MsgErro is shown and editing does not
    // start.
    if (!dm_.alterarTipoExtra()) {
        aviso(this, dm_.MsgErro);
        return;
    }
    // mostraLinha is called before editando_ is set, because it does nothing once editing is on.
    mostraLinha();
    editando_ = true;
    grade_->setEnabled(false);
    btnFechar_->setText(QStringLiteral("Cancela&r"));
    subTipo_->setFocus();
}

void TFrmCadTipoExtra::excluir() {
    if (dm_.CdsSub.vazio()) {
        aviso(this, QStringLiteral("Não existem registros para excluir!!!"));
        return;
    }
    if (caixaMensagem(this, QStringLiteral("Atenção"), QStringLiteral("Deseja realmente Excluir o Registro?"), TipoMensagem::Confirmacao,
                      BotoesMensagem::SimNao, BotaoMensagem::Nao) != BotaoMensagem::Sim)
        return;
    // The table is requeried and the grid reloaded whether the delete succeeded or failed.
    if (!dm_.excluirTipoExtra()) caixaMensagem(this, QStringLiteral("Erro"), dm_.MsgErro, TipoMensagem::Erro);
    else caixaMensagem(this, QStringLiteral("Informação"), dm_.MsgSucesso, TipoMensagem::Informacao);
    dm_.FazSQL();
    modelo_->recarrega();
}

void TFrmCadTipoExtra::confirmar() {
    if (!editando_) return;
    // The field values are passed in this order: type text, type index, subtype, breakdown,
    // subtype description, breakdown description, court code.
    TdmExtraConfig::CamposTipoExtra c{cbTipo_->currentText(), cbTipo_->currentIndex(), subTipo_->text(), desdobra_->text(),
                                      descrSubTipo_->text(), descrDesdobra_->text(), codigoTce_->text()};
    if (!dm_.validaCamposTipoExtra(c)) {
        aviso(this, dm_.MsgErro);
        // If the validation names no existing widget, the warning is shown and the focus stays
        // where it was.
        if (QWidget *w = findChild<QWidget *>(dm_.ComponenteFocus)) w->setFocus();
        return;
    }
    if (!dm_.salvaTipoExtra(c)) {
        caixaMensagem(this, QStringLiteral("Erro"), QStringLiteral("Erro ao Gravar o Registro!"), TipoMensagem::Erro);
        return;
    }
    caixaMensagem(this, QStringLiteral("Informação"), dm_.MsgSucesso, TipoMensagem::Informacao);
    // Editing ends before mostraLinha, which would otherwise return without refreshing, and the
    // grid is re-enabled before the saved row is selected.
    terminaEdicao();
    modelo_->recarrega();
    // The grid selects the row where the module left CdsSub's cursor after saving.
    grade_->selectRow(dm_.CdsSub.posicao());
    mostraLinha();
}

void TFrmCadTipoExtra::fechar() {
    if (editando_) {
        // While editing, Cancel drops the pending record and clears the panel but keeps the dialog
        // open. Only a second press closes it.
        dm_.cancelaTipoExtra();
        terminaEdicao();
        limpaEntrada();
        modelo_->recarrega();
        return;
    }
    reject();
}

void TFrmCadTipoExtra::localizar() {
    TFrmLocSubTipo loc(dm_, this);
    // The search shares the module, so after an accepted search the grid simply follows CdsSub's
    // cursor.
    if (loc.exec() == QDialog::Accepted) {
        modelo_->recarrega();
        grade_->selectRow(dm_.CdsSub.posicao());
        mostraLinha();
    }
}

void TFrmCadTipoExtra::vincula() {
    if (!vinculando()) return;
    // Binding writes the chosen type against conta_. A refusal keeps the dialog open, and success
    // closes it as Accepted.
    if (!dm_.gravaTipoExtra(conta_)) {
        aviso(this, dm_.MsgErro);
        return;
    }
    caixaMensagem(this, QStringLiteral("Informação"), dm_.MsgSucesso, TipoMensagem::Informacao);
    accept();
}

// --------------------------------------------------------------------------------------- TFrmLocSubTipo

TFrmLocSubTipo::TFrmLocSubTipo(TdmExtraConfig &dm, QWidget *pai) : QDialog(pai), dm_(dm) {
    setWindowTitle(QStringLiteral("Pesquisa Tipo de Lançamento de Ficha Extra Orçamentária"));
    auto *layout = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Localizar"), this));
    auto *filtro = new QLineEdit(this);
    filtro->setObjectName(QStringLiteral("edLocalizar"));
    linha->addWidget(filtro);
    layout->addLayout(linha);
    // The search table is prepared before its model is bound to CdsLoc.
    dm_.iniciaFormLocSubTipo();
    grade_ = gradeSomenteLeitura(this, "gradeLoc");
    modelo_ = new ModeloTabela(dm_.CdsLoc,
                               {{QStringLiteral("CODTIPO"), QStringLiteral("Tipo")},
                                {QStringLiteral("CODSUBTIPO"), QStringLiteral("SubTipo")},
                                {QStringLiteral("CODDESDSUBTIPO"), QStringLiteral("Desdobramento")},
                                {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}},
                               this);
    grade_->setModel(modelo_);
    layout->addWidget(grade_);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *btnConfirmar = botao(this, QStringLiteral("Confirmar"), "btnConfirmar");
    auto *btnFechar = botao(this, QStringLiteral("Fechar"), "btnFechar");
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
    // The filter is reapplied on every keystroke, and the grid reloads each time.
    connect(filtro, &QLineEdit::textChanged, this, &TFrmLocSubTipo::filtra);
    connect(btnConfirmar, &QPushButton::clicked, this, &TFrmLocSubTipo::confirmar);
    connect(grade_, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        dm_.CdsLoc.vaiPara(i.row());
        confirmar();
    });
    connect(grade_, &QTableView::clicked, this, [this](const QModelIndex &i) { dm_.CdsLoc.vaiPara(i.row()); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(700, 420);
}

void TFrmLocSubTipo::filtra(const QString &texto) {
    dm_.filtraSubTipoExtra(texto);
    modelo_->recarrega();
}

void TFrmLocSubTipo::confirmar() {
    // The dialog closes only when the module accepts the selection. Otherwise it stays open with
    // no message.
    if (dm_.selecionaTipoExtra()) accept();
}

// -------------------------------------------------------------------------------------- TFrmExtraConfig

TFrmExtraConfig::TFrmExtraConfig(std::unique_ptr<TdmExtraConfig> dm, const QString &arquivoParametros, QWidget *pai)
    : QDialog(pai), dm_(std::move(dm)), arquivoParametros_(arquivoParametros) {
    setWindowTitle(QStringLiteral("Configuração do Tipo de Lançamento da Ficha Extra Orçamentária"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tituloTela(QStringLiteral("Configuração do Tipo de Lançamento da Ficha Extra Orçamentária"), this));
    entidade_ = new QComboBox(this);
    entidade_->setObjectName(QStringLiteral("ComboTipoENT"));
    // The combo holds whatever texts the module lists as entities, and its current text is the
    // filter passed to filtraExtras.
    entidade_->addItems(dm_->entidades());
    layout->addWidget(entidade_);

    grade_ = gradeSomenteLeitura(this, "gradeExtras");
    modelo_ = new ModeloTabela(dm_->CdsExtra,
                               {{QStringLiteral("EXTRA"), QStringLiteral("Ficha")},
                                {QStringLiteral("NOME"), QStringLiteral("Nome")},
                                {QStringLiteral("CODTIPO"), QStringLiteral("Tipo")},
                                {QStringLiteral("CODSUBTIPO"), QStringLiteral("SubTipo")},
                                {QStringLiteral("CODDESDSUBTIPO"), QStringLiteral("Desdobramento")},
                                {QStringLiteral("DESCRICAO_TIPO"), QStringLiteral("Descrição do Tipo")}},
                               this);
    grade_->setModel(modelo_);
    layout->addWidget(grade_);
    descricao_ = new QLabel(QStringLiteral("..."), this);
    descricao_->setObjectName(QStringLiteral("lblDescricao"));
    layout->addWidget(descricao_);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *btnAdicionar = botao(this, QStringLiteral("Adicionar/Alterar"), "btnAdicionar");
    auto *btnFechar = botao(this, QStringLiteral("Fechar"), "btnFechar");
    botoes->addWidget(btnAdicionar);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);

    // The saved index comes from section TCEMS, key COMBOTIPOENT. A non-number or an out-of-range
    // value falls back to 0. For example, "7" with three entities gives 0.
    int indice = 0;
    if (!arquivoParametros_.isEmpty()) {
        bool ok = false;
        indice = ArquivoIni(arquivoParametros_).le(QStringLiteral("TCEMS"), QStringLiteral("COMBOTIPOENT"), QStringLiteral("0")).toInt(&ok);
        if (!ok || indice < 0 || indice >= entidade_->count()) indice = 0;
    }
    // An empty combo is set to -1 instead of 0.
    entidade_->setCurrentIndex(entidade_->count() > 0 ? indice : -1);
    // The first load runs before the change signal is connected, so opening the dialog neither
    // reloads twice nor rewrites the INI file.
    recarrega();

    connect(entidade_, &QComboBox::currentIndexChanged, this, [this](int i) {
        recarrega();
        if (arquivoParametros_.isEmpty()) return;
        try {
            ArquivoIni ini(arquivoParametros_);
            // The combo's index, not its text, is stored. It is read back against whatever entity
            // list the module gives the next time.
            ini.grava(QStringLiteral("TCEMS"), QStringLiteral("COMBOTIPOENT"), QString::number(i));
            ini.salva();
        } catch (const std::exception &e) {
            // A failure to write the INI file is only logged. The grid has already been reloaded
            // for the new entity.
            qWarning() << "TCEMSPARAM.INI not written:" << e.what();
        }
    });
    connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
        // An invalid index, such as the one sent while the model resets, leaves the cursor where
        // it is but still refreshes the description.
        if (i.isValid()) dm_->CdsExtra.vaiPara(i.row());
        mostraDescricao();
    });
    connect(grade_, &QTableView::clicked, this, [this](const QModelIndex &i) {
        dm_->CdsExtra.vaiPara(i.row());
        mostraDescricao();
    });
    connect(grade_, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        dm_->CdsExtra.vaiPara(i.row());
        vinculaAtual();
    });
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int secao) { ordenaPorColuna(grade_, modelo_, secao); });
    connect(btnAdicionar, &QPushButton::clicked, this, &TFrmExtraConfig::adicionarAlterar);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 560);
}

TFrmExtraConfig::~TFrmExtraConfig() {
    // The grid is deleted before the model it shows.
    delete grade_;
    delete modelo_;
}

void TFrmExtraConfig::recarrega() {
    dm_->filtraExtras(entidade_->currentText());
    modelo_->recarrega();
    mostraDescricao();
}

void TFrmExtraConfig::mostraDescricao() {
    const Tabela &t = dm_->CdsExtra;
    // A blank or missing description shows "..." instead of an empty label.
    const QString d = t.eof() ? QString() : t.texto(QStringLiteral("DESCRICAO")).trimmed();
    descricao_->setText(d.isEmpty() ? QStringLiteral("...") : QStringLiteral("Descr. Ficha Extra: ") + d);
}

void TFrmExtraConfig::abreCadastro(const QString &conta) {
    TFrmCadTipoExtra cadastro(*dm_, conta, this);
    // When aoAbrir is set, it receives the dialog and exec is not called.
    if (aoAbrir) aoAbrir(cadastro);
    else cadastro.exec();
    // The position is taken after the dialog closes and restored after the entity filter reruns,
    // so the same row stays current.
    const int linha = dm_->CdsExtra.posicao();
    recarrega();
    dm_->CdsExtra.vaiPara(linha);
}

void TFrmExtraConfig::vinculaAtual() {
    // With no current record there is no account to bind, and the dialog does not open.
    if (dm_->CdsExtra.eof()) return;
    abreCadastro(dm_->CdsExtra.texto(QStringLiteral("EXTRA")));
}

void TFrmExtraConfig::adicionarAlterar() {
    // An empty account opens the type dialog for maintenance instead of binding.
    abreCadastro({});
}
