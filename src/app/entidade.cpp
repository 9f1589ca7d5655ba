/*
 * Runs the entity configuration screen, where an entity chosen in a list on the left is shown and
 * edited across seven tabs of fields. The module TdmCadEntidade holds the state. editando() is
 * simply dm_->Alterando(), and every mode change goes through dm_->alterar, dm_->confirmar or
 * dm_->fechar before the widgets are locked or unlocked. Fields are built by Formulario and bound
 * by column name. mostraCampos fills them from CdsEntidade, and from CdsCliente for the
 * GrupoCliente group. gravaCampos writes both back on confirm. The document fields and the
 * procurement-organ field carry an event filter, so leaving them while editing runs saiuDoCampo.
 */
#include "app/entidade.h"

#include "app/aplicacao.h"
#include "app/pesquisa.h"
#include "app/widgets.h"
#include "data/tdm.h"
#include "registries/entidade.h"

#include <QComboBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// This name is passed to defineGrupo just before the HABITANTES field. It is the same name that
// mostraCampos and gravaCampos pass together with CdsCliente, so those widgets read from and write
// to the installation record instead of the entity.
const QString GrupoCliente = QStringLiteral("cliente");

} // namespace


TFrmEntidade::TFrmEntidade(std::unique_ptr<TdmCadEntidade> dm, QWidget *pai) : QWidget(pai), dm_(std::move(dm)) {
    setObjectName(QStringLiteral("FrmEntidade"));
    setWindowTitle(QStringLiteral("Configurações da Entidade"));
    montaTela();
    // The screen opens in browsing mode, with the fields locked before any data is loaded into
    // them.
    travaCampos(this);
    dm_->iniciaForm();
    modeloLista_->recarrega();
    // Only the code column is sized to its contents. The name column stretches over the rest of
    // the fixed 250-pixel width.
    grdEntidades_->resizeColumnToContents(0);
    mostraEntidade();
    abas_->setCurrentIndex(0);
    // Close starts enabled and Confirm disabled, which is the browsing state that confirmar and
    // descartaEdicao also restore.
    btnFechar_->setEnabled(true);
    btnConfirmar_->setEnabled(false);
}

TFrmEntidade::~TFrmEntidade() = default;

bool TFrmEntidade::editando() const { return dm_->Alterando(); }

void TFrmEntidade::montaTela() {
    resize(1000, 640);
    auto *vbox = new QVBoxLayout(this);

    vbox->addWidget(tituloTela(QStringLiteral("Configurações da Entidade"), this));

    auto *corpo = new QHBoxLayout();
    vbox->addLayout(corpo, 1);

    grdEntidades_ = new QTableView(this);
    grdEntidades_->setObjectName(QStringLiteral("grdEntidades"));
    modeloLista_ = new ModeloTabela(dm_->CdsEntidade,
                                    {{QStringLiteral("EMPRESA"), QStringLiteral("Código")}, {QStringLiteral("NOME"), QStringLiteral("Entidade")}},
                                    grdEntidades_);
    preparaGrade(grdEntidades_, modeloLista_);
    grdEntidades_->horizontalHeader()->setStretchLastSection(true);
    grdEntidades_->setFixedWidth(250);
    grdEntidades_->setWordWrap(false);
    corpo->addWidget(grdEntidades_);
    // The lambda drops the signal's indexes. entidadeEscolhida redraws from the table's current
    // record and ignores the change while an edit is open.
    connect(grdEntidades_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { entidadeEscolhida(); });

    auto *direita = new QVBoxLayout();
    corpo->addLayout(direita, 1);
    lblEntidade_ = new QLabel(this);
    lblEntidade_->setObjectName(QStringLiteral("lblEntidade"));
    QFont fe = lblEntidade_->font();
    fe.setBold(true);
    lblEntidade_->setFont(fe);
    direita->addWidget(lblEntidade_);

    abas_ = new QTabWidget(this);
    abas_->setObjectName(QStringLiteral("abas"));
    direita->addWidget(abas_, 1);
    abas_->addTab(montaAbaEntidade(), QStringLiteral("Entidade"));
    // Each person tab's columns are the base names plus the suffix. For example, "_GESTOR" gives
    // NOME_GESTOR and CPF_GESTOR. Only "_CONT" gets the CRC fields, and only "_ORDENA" gets the
    // registration-number field.
    abas_->addTab(montaAbaPessoa(QStringLiteral("_GESTOR"), QStringLiteral("CARGO_GESTOR"), false, false), QStringLiteral("Gestor"));
    abas_->addTab(montaAbaPessoa(QStringLiteral("_AUTORID"), QStringLiteral("CARGO_AUTORID"), false, false), QStringLiteral("Autoridade"));
    abas_->addTab(montaAbaPessoa(QStringLiteral("_CONT"), QStringLiteral("CARGO_CONTADOR"), true, false), QStringLiteral("Contador"));
    abas_->addTab(montaAbaPessoa(QStringLiteral("_TESOU"), QStringLiteral("CARGO_TESOU"), false, false), QStringLiteral("Tesoureiro"));
    abas_->addTab(montaAbaPessoa(QStringLiteral("_ORDENA"), QStringLiteral("CARGO_ORDENA"), false, true),
                  QStringLiteral("Aut. de Despesa"));
    abas_->addTab(montaAbaPessoa(QStringLiteral("_FINAN"), QStringLiteral("CARGO_FINAN"), false, false),
                  QStringLiteral("Sec. de Finanças"));

    auto *hbotoes = new QHBoxLayout();
    const auto botao = [&](const QString &texto, const QString &nome) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        // Turning off auto-default keeps Enter from pressing whichever button has focus, so Enter
        // can move between fields instead.
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
        hbotoes->addWidget(b);
        return b;
    };
    hbotoes->addStretch();
    btnAlterar_ = botao(QStringLiteral("Alterar"), QStringLiteral("btnAlterar"));
    btnConfirmar_ = botao(QStringLiteral("&Confirmar"), QStringLiteral("BTNOK"));
    btnFechar_ = botao(QStringLiteral("Cancela&r"), QStringLiteral("btnFechar"));
    defineTag(btnFechar_, 2); // enabled in both looks
    // Pressing it never takes the focus: "Cancelar" works even while a CPF field refuses to be left.
    btnFechar_->setFocusPolicy(Qt::NoFocus);
    vbox->addLayout(hbotoes);

    connect(btnAlterar_, &QPushButton::clicked, this, &TFrmEntidade::alterar);
    connect(btnConfirmar_, &QPushButton::clicked, this, &TFrmEntidade::confirmar);
    connect(btnFechar_, &QPushButton::clicked, this, &TFrmEntidade::fechar);

    // The document fields and the procurement organ are checked when left.
    for (const TdmCadEntidade::CampoDocumento &d : TdmCadEntidade::documentos())
        if (auto *e = findChild<QLineEdit *>(QStringLiteral("ed") + d.campo)) {
            campoDocumento(e, d.tipo);
            e->installEventFilter(this);
        }
    if (auto *e = findChild<QLineEdit *>(QStringLiteral("edORGAO_RESPLIC"))) e->installEventFilter(this);
    // This runs after every tab has been built, so Enter-to-next-field covers every control that
    // was created, including the hand-built unit edit.
    navegacaoPorTeclado(this);
}

QWidget *TFrmEntidade::montaAbaEntidade() {
    auto *rolagem = new QScrollArea(this);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto *pagina = new QWidget(rolagem);
    Formulario f(pagina, 2);
    f.campo(QStringLiteral("CNPJ:"), QStringLiteral("CGC"), 170, 18);
    // The TIPO field accepts digits only, and an empty field is allowed.
    f.campo(QStringLiteral("Tipo:"), QStringLiteral("TIPO"), 60)->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), pagina));
    f.campo(QStringLiteral("Nome:"), QStringLiteral("NOME"), 0, 80, 2);
    f.campo(QStringLiteral("Código do Órgão informado\nno Portal SICOM:"), QStringLiteral("CODAUDESP"), 80, 10);
    f.quebra();
    f.campo(QStringLiteral("Órgão Padrão:"), QStringLiteral("CODIGO_ORG"), 60, 2);
    f.campo(QStringLiteral("Unidade Padrão:"), QStringLiteral("COD_UNID"), 90, 7);
    f.campo(QStringLiteral("Órgão Resp. Licitação:"), QStringLiteral("ORGAO_RESPLIC"), 60, 2);

    // The procurement unit with its search.
    auto *unidade = new QWidget(pagina);
    auto *hu = new QHBoxLayout(unidade);
    hu->setContentsMargins(0, 0, 0, 0);
    // This edit is built by hand so a search button can sit beside it. Its objectName follows the
    // "ed" + column pattern that consultaUnidades and the findChild lookups rely on, and its
    // "campo" property is set the same way as on the combo below.
    auto *edUnid = new QLineEdit(unidade);
    edUnid->setObjectName(QStringLiteral("edUNID_RESPLIC"));
    edUnid->setProperty("campo", QStringLiteral("UNID_RESPLIC"));
    edUnid->setMaxLength(7);
    edUnid->setMaximumWidth(90);
    btnUnidades_ = new QToolButton(unidade);
    btnUnidades_->setObjectName(QStringLiteral("btnUnidades"));
    btnUnidades_->setText(QStringLiteral("..."));
    btnUnidades_->setToolTip(QStringLiteral("Consulta tabela de Unidades"));
    hu->addWidget(edUnid);
    hu->addWidget(btnUnidades_);
    hu->addStretch();
    connect(btnUnidades_, &QToolButton::clicked, this, &TFrmEntidade::consultaUnidades);
    f.adiciona(QStringLiteral("Unidade Resp. Licitação:"), unidade);

    f.campo(QStringLiteral("Endereço:"), QStringLiteral("ENDERECO"), 0, 80);
    f.campo(QStringLiteral("Bairro:"), QStringLiteral("BAIRRO"), 0, 40);
    f.campo(QStringLiteral("CEP:"), QStringLiteral("CEP"), 110, 10);
    f.campo(QStringLiteral("Telefone:"), QStringLiteral("FONE"), 160, 20);
    f.campo(QStringLiteral("Fax:"), QStringLiteral("FAX"), 160, 20);
    f.campo(QStringLiteral("E-mail:"), QStringLiteral("EMAIL_EMPRESA"), 0, 80);

    auto *contempla = new QComboBox(pagina);
    contempla->setObjectName(QStringLiteral("cbCONTEMPLA_MG"));
    contempla->setProperty("campo", QStringLiteral("CONTEMPLA_MG"));
    // The two items carry their codes in front, "1-SIM" and "2-NAO".
    contempla->addItems({QStringLiteral("1-SIM"), QStringLiteral("2-NAO")});
    contempla->setMaximumWidth(100);
    f.adiciona(QStringLiteral("Cota para ME/EPP\nno Planejamento:"), contempla);
    QLineEdit *perc = f.campo(QStringLiteral("Percentual da Cota (%):"), QStringLiteral("PERC_MG"), 90);
    // The pattern accepts up to three digits, optionally followed by a comma and up to two
    // decimals. For example, "100,5" and "12," are accepted, while "1000" and "12,345" are
    // refused.
    perc->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}(,\\d{0,2})?")), perc));
    f.data(QStringLiteral("Diário fechado até:"), QStringLiteral("TRAVA"));
    f.defineGrupo(GrupoCliente);
    QLineEdit *habitantes = f.campo(QStringLiteral("Nº de Habitantes:"), QStringLiteral("HABITANTES"), 110, 9);
    habitantes->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), habitantes));
    f.fim();
    rolagem->setWidget(pagina);
    return rolagem;
}

QWidget *TFrmEntidade::montaAbaPessoa(const QString &sufixo, const QString &campoCargo, bool contador, bool ordenador) {
    auto *rolagem = new QScrollArea(this);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto *pagina = new QWidget(rolagem);
    Formulario f(pagina, 2);
    f.campo(QStringLiteral("Nome:"), QStringLiteral("NOME") + sufixo, 0, 60);
    f.campo(QStringLiteral("CPF:"), QStringLiteral("CPF") + sufixo, 150, 14);
    f.campo(QStringLiteral("Cargo:"), campoCargo, 0, 60);
    // The matrícula row is added only for the spending-authority tab.
    if (ordenador) f.campo(QStringLiteral("Matrícula:"), QStringLiteral("MATR_ORDENA"), 150, 20);
    if (contador) {
        f.campo(QStringLiteral("CRC:"), QStringLiteral("CRC_CONT"), 150, 20);
        f.campo(QStringLiteral("UF do CRC:"), QStringLiteral("CRC_CONT_UF"), 50, 2);
    }
    f.quebra();
    f.campo(QStringLiteral("RG:"), QStringLiteral("RG") + sufixo, 170, 20);
    f.campo(QStringLiteral("Órgão Emissor:"), QStringLiteral("RG_EMISSOR") + sufixo, 170, 20);
    f.campo(QStringLiteral("Endereço:"), QStringLiteral("ENDERECO") + sufixo, 0, 80);
    f.campo(QStringLiteral("Bairro:"), QStringLiteral("BAIRRO") + sufixo, 0, 40);
    f.campo(QStringLiteral("Cidade:"), QStringLiteral("CIDADE") + sufixo, 0, 40);
    f.campo(QStringLiteral("UF:"), QStringLiteral("UF") + sufixo, 50, 2);
    f.campo(QStringLiteral("CEP:"), QStringLiteral("CEP") + sufixo, 110, 10);
    f.campo(QStringLiteral("Telefone:"), QStringLiteral("FONE") + sufixo, 160, 20);
    f.campo(QStringLiteral("E-mail:"), QStringLiteral("EMAIL") + sufixo, 0, 80);
    f.campo(QStringLiteral("Filiação:"), QStringLiteral("FILIACAO") + sufixo, 0, 120);
    f.data(QStringLiteral("Início do Mandato:"), QStringLiteral("INIMANDATO") + sufixo);
    f.data(QStringLiteral("Fim do Mandato:"), QStringLiteral("FIMMANDATO") + sufixo);
    f.fim();
    rolagem->setWidget(pagina);
    return rolagem;
}

void TFrmEntidade::mostraEntidade() {
    mostraCampos(this, dm_->CdsEntidade);
    mostraCampos(this, dm_->CdsCliente, GrupoCliente);
    const Tabela &t = dm_->CdsEntidade;
    // The header reads "EMPRESA - NOME" for the current record, or stays empty when CdsEntidade is
    // closed or past its end.
    lblEntidade_->setText(t.aberta() && !t.eof() ? t.texto(QStringLiteral("EMPRESA")) + QStringLiteral(" - ") + t.texto(QStringLiteral("NOME"))
                                                 : QString());
}

void TFrmEntidade::entidadeEscolhida() {
    // While an edit is open, moving in the list must not overwrite the fields being typed, so the
    // redraw is skipped.
    if (editando()) return;
    mostraEntidade();
}

void TFrmEntidade::aviso(const QString &texto) {
    caixaMensagem(this, QStringLiteral("Atenção"), texto, TipoMensagem::Advertencia);
}

void TFrmEntidade::focaComponente(const QString &nome) {
    if (nome.isEmpty()) return;
    auto *w = findChild<QWidget *>(nome);
    // A missing or disabled control is left alone rather than focused, and the tab does not
    // change.
    if (!w || !w->isEnabled()) return;
    // The tab that holds the control first.
    for (int i = 0; i < abas_->count(); ++i)
        if (abas_->widget(i)->isAncestorOf(w)) abas_->setCurrentIndex(i);
    w->setFocus();
}

void TFrmEntidade::alterar() {
    // The module can refuse to start an edit. In that case its MsgErro is shown and the screen
    // stays in browsing mode.
    if (!dm_->alterar()) {
        aviso(dm_->MsgErro);
        return;
    }
    liberaCampos(this);
    btnFechar_->setText(QStringLiteral("Cancelar"));
    btnFechar_->setEnabled(true);
    abas_->setCurrentIndex(0);
    if (auto *cnpj = findChild<QLineEdit *>(QStringLiteral("edCGC"))) cnpj->setFocus();
    btnConfirmar_->setEnabled(true);
}

void TFrmEntidade::confirmar() {
    if (!editando()) return;
    if (auto *orgao = findChild<QLineEdit *>(QStringLiteral("edORGAO_RESPLIC")))
        orgao->setText(TdmCadEntidade::orgaoResponsavel(orgao->text()));
    // The entity fields are written first, then the installation group. The first control that is
    // refused stops the loop, gets the warning and receives the focus, and dm_->confirmar is not
    // reached.
    for (const auto &[tabela, grupo] : {std::pair<Tabela *, QString>{&dm_->CdsEntidade, QString()}, {&dm_->CdsCliente, GrupoCliente}}) {
        if (const auto invalido = gravaCampos(this, *tabela, grupo)) {
            aviso(invalido->mensagem);
            focaComponente(invalido->controle->objectName());
            return;
        }
    }
    if (!dm_->confirmar()) {
        // A refused field names its control; a refused save does not.
        if (!dm_->ComponenteFocus.isEmpty()) {
            aviso(dm_->MsgErro);
            focaComponente(dm_->ComponenteFocus);
        } else {
            caixaMensagem(this, QStringLiteral("Erro"), dm_->MsgErro, TipoMensagem::Erro);
        }
        return;
    }
    travaCampos(this);
    btnFechar_->setText(QStringLiteral("Fechar"));
    btnConfirmar_->setEnabled(false);
    // The list is reloaded because the saved name or code may have changed what it shows.
    modeloLista_->recarrega();
    mostraEntidade();
}

void TFrmEntidade::fechar() {
    // An enabled Alterar button is how this method tells browsing from editing.
    if (btnAlterar_->isEnabled()) {
        // Browsing: the screen closes (and frees its module).
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) sub->close();
        else close();
        return;
    }
    descartaEdicao();
}

void TFrmEntidade::descartaEdicao() {
    // The module leaves the edit first: locking the fields moves the focus out of them, and a field
    // left outside an edit is not checked.
    dm_->fechar();
    travaCampos(this);
    btnFechar_->setText(QStringLiteral("Fechar"));
    btnConfirmar_->setEnabled(false);
    // The list and fields are reloaded, so the values typed before the discard are replaced by the
    // stored record.
    modeloLista_->recarrega();
    mostraEntidade();
}

void TFrmEntidade::keyPressEvent(QKeyEvent *evento) {
    // Only a bare Escape is handled here. Every other key, including a modified Escape, goes on to
    // QWidget.
    if (evento->key() != Qt::Key_Escape || evento->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(evento);
        return;
    }
    evento->accept();
    // In browsing mode Escape behaves like the close button. While editing it only leaves the edit
    // after the discard question, and the screen stays open.
    if (!editando()) fechar();
    else if (descartaAlteracoes(this)) descartaEdicao();
}

void TFrmEntidade::closeEvent(QCloseEvent *evento) {
    if (editando()) {
        // Answering no ignores the close event, so the window stays open with the edit intact.
        if (!descartaAlteracoes(this)) {
            evento->ignore();
            return;
        }
        // The edit is dropped before the base close runs, so the module is back out of editing
        // when the screen closes.
        descartaEdicao();
    }
    QWidget::closeEvent(evento);
}

void TFrmEntidade::consultaUnidades() {
    TFrmPesquisa pesquisa(dm_->Conexao(), QStringLiteral("tabunidade"), QStringLiteral("NOME"), QStringLiteral("*"), true, this);
    // Cancelling the search leaves the unit field as it was.
    if (pesquisa.exec() != QDialog::Accepted) return;
    // The chosen row's "codlo" column is copied into the procurement-unit edit.
    if (auto *e = findChild<QLineEdit *>(QStringLiteral("edUNID_RESPLIC"))) e->setText(pesquisa.valor(QStringLiteral("codlo")).texto());
}

bool TFrmEntidade::saiuDoCampo(QLineEdit *campo, Qt::FocusReason motivo) {
    // This is skipped in browsing mode and while a warning is already open. The message box takes
    // the focus away from the field, and without avisando_ that could raise a second warning on
    // top of the first.
    if (!editando() || avisando_) return true;
    if (campo->objectName() == u"edORGAO_RESPLIC") {
        // Leaving the organ field rewrites it through orgaoResponsavel and never holds the focus
        // there.
        campo->setText(TdmCadEntidade::orgaoResponsavel(campo->text()));
        return true;
    }
    // The focus went to another window (a message box, the question of a close, another program), not
    // to another field: the document was not left yet.
    if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason) return true;
    for (const TdmCadEntidade::CampoDocumento &d : TdmCadEntidade::documentos()) {
        if (campo->objectName() != QStringLiteral("ed") + d.campo) continue;
        // A document the module accepts lets the focus move on. Any edit that is not one of the
        // listed documents reaches the final return true.
        if (dm_->documentoValido(d.campo, campo->text())) return true;
        avisando_ = true;
        aviso(dm_->MsgErro);
        avisando_ = false;
        // Back to the field once the focus change under way has finished.
        QTimer::singleShot(0, campo, [campo] { campo->setFocus(); });
        return false;
    }
    return true;
}

bool TFrmEntidade::eventFilter(QObject *objeto, QEvent *evento) {
    if (evento->type() == QEvent::FocusOut)
        if (auto *campo = qobject_cast<QLineEdit *>(objeto)) saiuDoCampo(campo, static_cast<QFocusEvent *>(evento)->reason());
    // The event is always passed on, so the field loses focus normally. A refused document gets
    // its focus back only through the queued timer.
    return QWidget::eventFilter(objeto, evento);
}
