/*
 * A base dialog for screens that search a table, list its rows in a grid and let the dates of the
 * current row be corrected, with one subclass for suppliers and one for items. A subclass
 * constructor first adds its search fields with campoPesquisa, then calls montaResto for the grid,
 * the date form and the buttons, and finally its module's iniciaForm and mostraResultado. A
 * search, a column sort or "&OK" first writes the typed dates into the current row through
 * gravaDatas, and a refused date stops that action. The pure virtuals pesquisar and salvaModulo
 * pass the screen's fields to the module and return the module's messages.
 */
#include "app/fornecedor_itens.h"

#include "app/aplicacao.h"
#include "app/widgets.h"
#include "registries/fornecedor_itens.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Only the outer layout and an empty search row exist here; grade_, modelo_ and datas_ stay null
// until montaResto runs, so nothing may use them before a subclass has called it.
TFrmDatasCadastro::TFrmDatasCadastro(Tabela &tabela, QWidget *pai) : QDialog(pai), tabela_(tabela) {
    setModal(true);
    resize(900, 560);
    vbox_ = new QVBoxLayout(this);
    linhaPesquisa_ = new QHBoxLayout;
    vbox_->addLayout(linhaPesquisa_);
}

QLineEdit *TFrmDatasCadastro::campoPesquisa(const QString &rotulo, const QString &nome) {
    linhaPesquisa_->addWidget(new QLabel(rotulo, this));
    auto *e = new QLineEdit(this);
    e->setObjectName(nome);
    linhaPesquisa_->addWidget(e);
    // Enter searches only after the typed dates were accepted into the current row; a refused date
    // leaves the grid as it was, with the focus on that date.
    connect(e, &QLineEdit::returnPressed, this, [this] {
        if (gravaDatas()) pesquisar();
    });
    return e;
}

void TFrmDatasCadastro::montaResto(const QStringList &camposData, const QStringList &rotulosData) {
    auto *btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    // No button becomes the dialog's default, so Enter in a search field runs only that field's
    // own search and not a button as well.
    btnPesquisar->setAutoDefault(false);
    linhaPesquisa_->addWidget(btnPesquisar);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] {
        if (gravaDatas()) pesquisar();
    });

    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("grade"));
    modelo_ = new ModeloTabela(tabela_, {}, this);
    preparaGrade(grade_, modelo_);
    vbox_->addWidget(grade_, 1);
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int secao) {
        // The fields are shown again from the table's current row after every header click,
        // whether or not the sort took place.
        if (gravaDatas()) ordenaPorColuna(grade_, modelo_, secao);
        mostraCampos(datas_, tabela_);
    });

    datas_ = new QWidget(this);
    // Dates and labels are paired by index, so rotulosData must have at least as many entries as
    // camposData.
    Formulario f(datas_, int(camposData.size()));
    for (int i = 0; i < camposData.size(); ++i) f.data(rotulosData[i], camposData[i]);
    f.fim();
    vbox_->addWidget(datas_);
    // Moving to another row only shows that row's dates in the fields.
    connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &) { mostraCampos(datas_, tabela_); });

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    auto *btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnOk->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    vbox_->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, &TFrmDatasCadastro::ok);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFrmDatasCadastro::gravaDatas() {
    // With no current row (for example after a search that found nothing) there is nothing to
    // write, so the action goes on.
    if (tabela_.eof()) return true;
    if (auto invalido = gravaCampos(datas_, tabela_)) {
        // The caller gets false, so it skips its search, sort or save; the offending date editor
        // takes the focus when one is named.
        caixaMensagem(this, QStringLiteral("Atenção"), invalido->mensagem, TipoMensagem::Advertencia);
        if (invalido->controle) invalido->controle->setFocus();
        return false;
    }
    return true;
}

bool TFrmDatasCadastro::ok() {
    if (!gravaDatas()) return false;
    QString mensagem;
    // The module chooses the text: its success message when saving worked, its error message when
    // it did not.
    const bool salvo = salvaModulo(mensagem);
    caixaMensagem(this, QStringLiteral("Atenção"), mensagem, salvo ? TipoMensagem::Informacao : TipoMensagem::Erro);
    // The grid is reloaded whether or not the save worked, so it shows what the table now holds.
    modelo_->recarrega();
    mostraLinhaAtual(grade_, modelo_);
    return salvo;
}

void TFrmDatasCadastro::mostraResultado(bool ok, const QString &erro) {
    // A box appears only on failure; the reload and the date fields follow in both cases.
    if (!ok) caixaMensagem(this, QStringLiteral("Atenção"), erro, TipoMensagem::Advertencia);
    modelo_->recarrega();
    mostraLinhaAtual(grade_, modelo_);
    mostraCampos(datas_, tabela_);
}

Tfrm_fornecedor::Tfrm_fornecedor(std::unique_ptr<TdmFornecedor> dm, QWidget *pai)
    : TFrmDatasCadastro(dm->cdsDesFor, pai), dm_(std::move(dm)) {
    setObjectName(QStringLiteral("frm_fornecedor"));
    setWindowTitle(QStringLiteral(" Informações dos Fornecedores  (Ordenação por Nome)"));
    edNome_ = campoPesquisa(QStringLiteral("Nome:"), QStringLiteral("edNome"));
    edDocumento_ = campoPesquisa(QStringLiteral("CPF/CNPJ:"), QStringLiteral("edDocumento"));
    edCodigo_ = campoPesquisa(QStringLiteral("Código:"), QStringLiteral("edCodigo"));
    montaResto({QStringLiteral("DT_INSERIR"), QStringLiteral("DTCAD"), QStringLiteral("DT_ALTERAR")},
               {QStringLiteral("Inserido em:"), QStringLiteral("Cadastro:"), QStringLiteral("Alterado em:")});
    // The module loads its first contents; the grid then shows them with no message.
    dm_->iniciaForm();
    mostraResultado(true, {});
}

Tfrm_fornecedor::~Tfrm_fornecedor() = default;

void Tfrm_fornecedor::pesquisar() {
    // The module takes the code, then the name, then the document, which differs from the order in
    // which the fields were created.
    const bool ok = dm_->pesquisar(edCodigo_->text(), edNome_->text(), edDocumento_->text());
    mostraResultado(ok, dm_->MsgErro);
}

bool Tfrm_fornecedor::salvaModulo(QString &mensagem) {
    const bool ok = dm_->salvar();
    mensagem = ok ? dm_->MsgSucesso : dm_->MsgErro;
    return ok;
}

Tfrm_itens::Tfrm_itens(std::unique_ptr<TdmItens> dm, QWidget *pai) : TFrmDatasCadastro(dm->cdsCadEst, pai), dm_(std::move(dm)) {
    setObjectName(QStringLiteral("frm_itens"));
    setWindowTitle(QStringLiteral("Itens"));
    edCodigo_ = campoPesquisa(QStringLiteral("Código:"), QStringLiteral("edCodigo"));
    // Each x admits one optional character and a blank is shown as a space, so typing 12 displays
    // "12" followed by a space, a dot, three spaces, a dot and three spaces.
    edCodigo_->setInputMask(QStringLiteral("xxx.xxx.xxx; "));
    edDescricao_ = campoPesquisa(QStringLiteral("Descrição:"), QStringLiteral("edDescricao"));
    montaResto({QStringLiteral("DTAINSERE"), QStringLiteral("DTAALT"), QStringLiteral("ENVIADO_TCE")},
               {QStringLiteral("Inserido em:"), QStringLiteral("Alterado em:"), QStringLiteral("Enviado ao TCE:")});
    dm_->iniciaForm();
    mostraResultado(true, {});
}

Tfrm_itens::~Tfrm_itens() = default;

void Tfrm_itens::pesquisar() {
    // The mask's blanks are wildcards: the code as shown, blanks included.
    const bool ok = dm_->pesquisar(edCodigo_->displayText(), edDescricao_->text());
    mostraResultado(ok, dm_->MsgErro);
}

bool Tfrm_itens::salvaModulo(QString &mensagem) {
    const bool ok = dm_->salvar();
    mensagem = ok ? dm_->MsgSucesso : dm_->MsgErro;
    return ok;
}
