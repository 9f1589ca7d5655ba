/*
 * Builds the report screens and the one route by which they show a report. Each screen copies its
 * period, amounts and options into a report module object (TdmAnexos, TDmRelatorios or
 * TDmSuplementacaoSuperavit), gets a DocumentoRelatorio from it and hands that to
 * mostraRelatorioImpresso, which writes the PDF and opens the print preview. Input the report
 * cannot use is refused with a warning box and the focus goes back to the field at fault; any
 * exception raised while preparing a report goes to AplicacaoSicom::mostraErro. The annexes screen
 * loads the FUNDEB manager when it is built and stores it again when it is destroyed.
 */
#include "app/relatorios.h"

#include "app/aplicacao.h"
#include "app/logtab.h"
#include "app/pesquisa.h"
#include "data/fb.h"
#include "data/ini.h"
#include "data/tdm.h"
#include "reports/anexos.h"
#include "reports/creditos.h"
#include "reports/pdf.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

void mostraRelatorioImpresso(QWidget *pai, TDM &tdm, const relatorios::DocumentoRelatorio &doc) {
    // The PDF goes to the folder tdm gives for "D". An empty path, or one that is not an existing
    // directory, falls back to the system temporary folder.
    QString pasta = tdm.caminhoSuite(QStringLiteral("D"));
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) pasta = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    // The file is named after the document, for example a document named "Anexo" gives "Anexo.pdf"
    // in the chosen folder.
    QString pdf = QDir(pasta).filePath(doc.nome + QStringLiteral(".pdf"));
    try {
        relatorios::gravaRelatorioPdf(doc, pdf);
    } catch (const std::runtime_error &e) {
        // A read-only data folder must not cost the clerk the printout.
        qWarning().noquote() << "The report could not be saved in the data folder:" << e.what();
        // Only a std::runtime_error leads to this second try, in the temporary folder. If that
        // write fails as well, the exception reaches the caller; every screen in this file catches
        // it and shows it.
        pdf = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(doc.nome + QStringLiteral(".pdf"));
        relatorios::gravaRelatorioPdf(doc, pdf);
    }
    // When no preview function is set, the report is only saved and nothing is shown.
    if (!mostraPreviaImpressao) return;
    // The printing callback captures doc by reference, so doc has to outlive every call the
    // preview makes to it.
    mostraPreviaImpressao(pai, pdf, [&doc](QPrinter &impressora) {
        // The renderer gets the whole A4 sheet with zero margins, in landscape when doc.paisagem
        // is set and in portrait otherwise, at the program's fixed print resolution.
        impressora.setFullPage(true);
        impressora.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), doc.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                                             QMarginsF(0, 0, 0, 0)));
        impressora.setResolution(impressao::Resolucao);
        // A rendering failure is logged rather than thrown, so it never escapes the preview's
        // callback.
        try {
            relatorios::renderizaRelatorio(doc, impressora);
        } catch (const std::exception &e) {
            qWarning().noquote() << "Printing the report failed:" << e.what();
        }
    });
}

// ------------------------------------------------------------------------------------------- annexes

TFrmAnexos::TFrmAnexos(TDM &tdm, int entidade, QWidget *pai) : QWidget(pai), tdm_(tdm), entidade_(entidade) {
    // Two tabs: "Imprimir" holds the period and the list of annexes, and "Configurações" holds
    // amount H and the FUNDEB manager.
    setWindowTitle(QStringLiteral("Anexos Ensino/Saúde"));
    auto *abas = new QTabWidget(this);
    auto *imprimir = new QWidget;
    auto *periodo = new QGroupBox(QStringLiteral("Período"));
    auto *lp = new QHBoxLayout(periodo);
    dtDe = new QDateEdit;
    dtAte = new QDateEdit;
    for (QDateEdit *d : {dtDe, dtAte}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    // The default period is a whole calendar year. That is the current year unless the client
    // table has a row, in which case the year comes from the trimmed "MEXER" text of its first
    // row. Year N gives 1 January to 31 December of N.
    int ano = QDate::currentDate().year();
    Tabela &cli = tdm_.CdsCliente();
    cli.primeiro();
    if (!cli.eof()) ano = cli.texto(QStringLiteral("MEXER")).trimmed().toInt();
    dtDe->setDate(QDate(ano, 1, 1));
    dtAte->setDate(QDate(ano, 12, 31));
    lp->addWidget(new QLabel(QStringLiteral("De:")));
    lp->addWidget(dtDe);
    lp->addWidget(new QLabel(QStringLiteral("Até:")));
    lp->addWidget(dtAte);
    lp->addStretch();
    ListView1 = new QListWidget;
    // Seven rows, in the order imprimeAnexo expects: row i prints annex number i + 2.
    static const char *const itens[][2] = {
        {"ANEXO II", "Demonstrativos das Receitas e Despesas com Manutenção e Desenvolvimento do Ensino (Art.212 da C.F)"},
        {"ANEXO III", "Demonstrativo da Aplicação na Manutenção e Desenvolvimento do Ensino (Art. 212 da CR/88)"},
        {"ANEXO IV", "Demonstrativo das Receitas e Despesas com Ações e Serviços Públicos de Saúde"},
        {"ANEXO V", "Demonstrativo dos Gastos nas Ações e Serviços Públicos de Saúde (Art. 198, §2º, III da CR/88, LC 141/2012 e IN 05/2012)"},
        {"ANEXO VI", "Demonstrativo da Aplicação do Resíduo (art. 25 da LC 141/2012)"},
        {"ANEXO VII", "Demonstrativo da Despesa com Pessoal por Poder"},
        {"ANEXO VIII", "Fundo de Manutenção e Desenvolvimento da Educação Básica e de Valorização dos Profissionais da Educação - FUNDEB"},
    };
    for (const auto &i : itens) ListView1->addItem(QString::fromUtf8(i[0]) + QStringLiteral("  -  ") + QString::fromUtf8(i[1]));
    // A single click prints at once; nothing else needs to be confirmed.
    connect(ListView1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { imprimeAnexo(ListView1->row(item)); });
    auto *li = new QVBoxLayout(imprimir);
    li->addWidget(periodo);
    li->addWidget(ListView1);
    abas->addTab(imprimir, QStringLiteral("Imprimir"));

    auto *config = new QWidget;
    auto *lc = new QVBoxLayout(config);
    auto *gh = new QGroupBox(QStringLiteral("Anexo III (Ensino) - Anexo V (Saúde)"));
    auto *fh = new QFormLayout(gh);
    fh->addRow(new QLabel(QStringLiteral("Restos a Pagar de Exerc. Ant. sem disponibilidade de caixa pagos no exercício atual (Consulta 932.736) (H)")));
    // The amounts use a decimal comma. imprimeAnexo removes the thousands dots before it parses
    // them.
    vlrEnsino = new QLineEdit(QStringLiteral("0,00"));
    vlrSaude = new QLineEdit(QStringLiteral("0,00"));
    fh->addRow(QStringLiteral("Ensino:"), vlrEnsino);
    fh->addRow(QStringLiteral("Saúde:"), vlrSaude);
    auto *gg = new QGroupBox(QStringLiteral("Anexo VIII"));
    auto *fg = new QFormLayout(gg);
    fg->addRow(new QLabel(QStringLiteral("Gestor(a) do FUNDEB")));
    gestorNome = new QLineEdit;
    gestorCpf = new QLineEdit;
    // The mask allows only the digits of a CPF and shows '_' in each empty position.
    gestorCpf->setInputMask(QStringLiteral("999.999.999-99;_"));
    gestorCargo = new QLineEdit;
    gestorEndereco = new QLineEdit;
    gestorTelefone = new QLineEdit;
    fg->addRow(QStringLiteral("Nome:"), gestorNome);
    fg->addRow(QStringLiteral("CPF:"), gestorCpf);
    fg->addRow(QStringLiteral("Cargo:"), gestorCargo);
    fg->addRow(QStringLiteral("Endereço:"), gestorEndereco);
    fg->addRow(QStringLiteral("Telefone:"), gestorTelefone);
    lc->addWidget(gh);
    lc->addWidget(gg);
    lc->addStretch();
    abas->addTab(config, QStringLiteral("Configurações"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(abas);
    // Runs last, after every manager field has been created.
    leGestor();
}

// The manager is saved on every destruction, whether or not an annex was printed. A failure is
// only logged, so no exception leaves the destructor.
TFrmAnexos::~TFrmAnexos() {
    try {
        gravaGestor();
    } catch (const std::exception &e) {
        qWarning().noquote() << "The FUNDEB manager could not be saved:" << e.what();
    }
}

void TFrmAnexos::leGestor() {
    const relatorios::TGestorFundeb g = relatorios::leGestorFundeb(tdm_);
    gestorNome->setText(g.nome);
    gestorCpf->setText(g.cpf);
    gestorCargo->setText(g.cargo);
    gestorEndereco->setText(g.endereco);
    gestorTelefone->setText(g.telefone);
}

void TFrmAnexos::gravaGestor() {
    // The braced list follows TGestorFundeb's order: name, CPF, position, address, phone. Each
    // value is trimmed first.
    relatorios::gravaGestorFundeb(tdm_, {gestorNome->text().trimmed(), gestorCpf->text().trimmed(), gestorCargo->text().trimmed(),
                                         gestorEndereco->text().trimmed(), gestorTelefone->text().trimmed()});
}

void TFrmAnexos::imprimeAnexo(int linha) {
    // Only rows 0 to 6 exist; any other value does nothing.
    if (linha < 0 || linha > 6) return;
    try {
        relatorios::TdmAnexos dm(tdm_, entidade_);
        dm.inicio = dtDe->date();
        dm.fim = dtAte->date();
        // An end date before the start date is refused and the focus goes to the end date. Equal
        // dates are accepted.
        if (dm.fim < dm.inicio) {
            caixaMensagem(this, QStringLiteral("Atenção"), QStringLiteral("A data final deve ser igual ou posterior à data inicial."),
                          TipoMensagem::Advertencia);
            dtAte->setFocus();
            return;
        }
        // Each pair joins a line edit to the TdmAnexos field it fills, so both amounts go through
        // the same parsing.
        for (auto par : {std::pair{vlrEnsino, &dm.vlrEnsino}, std::pair{vlrSaude, &dm.vlrSaude}}) {
            // The thousands dots are removed, so "1.234,56" becomes "1234,56" before
            // Dinheiro::analisa reads it. An empty field gives a default-constructed Dinheiro.
            const QString texto = par.first->text().trimmed().remove(u'.');
            const auto v = texto.isEmpty() ? std::optional<Dinheiro>(Dinheiro()) : Dinheiro::analisa(texto);
            // Text that does not parse stops the print and shows the text as it was typed. Any
            // amount already assigned stays only in the local dm, which is thrown away.
            if (!v) {
                caixaMensagem(this, QStringLiteral("Atenção"), QStringLiteral("Valor inválido: \"%1\" (como 1234,56).").arg(par.first->text()),
                              TipoMensagem::Advertencia);
                par.first->setFocus();
                return;
            }
            *par.second = *v;
        }
        // The manager data is taken from the fields as they are now, so edits that have not been
        // saved yet still appear on the annex.
        dm.gestor = {gestorNome->text().trimmed(), gestorCpf->text().trimmed(), gestorCargo->text().trimmed(),
                     gestorEndereco->text().trimmed(), gestorTelefone->text().trimmed()};
        // The wait cursor while the annex is prepared (restored on error too).
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The cursor is restored on both paths: before the rethrow, and before the preview opens.
        relatorios::DocumentoRelatorio doc;
        try {
            // Row 0 asks for annex 2 (ANEXO II) and row 6 for annex 8 (ANEXO VIII).
            doc = dm.anexo(linha + 2);
        } catch (...) {
            QGuiApplication::restoreOverrideCursor();
            throw;
        }
        QGuiApplication::restoreOverrideCursor();
        mostraRelatorioImpresso(this, tdm_, doc);
    } catch (...) {
        // Catches everything, including the rethrow above and any failure to save the PDF.
        AplicacaoSicom::mostraErro(std::current_exception(), this);
    }
}

// -------------------------------------------------------------------------- additional-credit reports

TFrmRelatorios::TFrmRelatorios(TDM &tdm, int entidade, QWidget *pai) : QDialog(pai), tdm_(tdm), entidade_(entidade) {
    setWindowTitle(QStringLiteral("  Demonstrativos da Resolução 012/2016"));
    lstMensais = new QListWidget;
    lstMensais->addItem(QStringLiteral("Controle dos Créditos Adicionais (Excesso)"));
    lstMensais->addItem(QStringLiteral("Controle dos Créditos Adicionais (Superavit Financeiro)"));
    // The clicked row number goes straight to executa: row 0 is the excess report and row 1 is the
    // surplus dialog.
    connect(lstMensais, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) { executa(lstMensais->row(i)); });
    auto *fechar = new QPushButton(QStringLiteral("Fecha&r"));
    // "Fechar" rejects the dialog; nothing in it needs saving.
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    auto *l = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("  Demonstrativos da Resolução 012/2016"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    l->addWidget(titulo);
    l->addWidget(lstMensais);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(fechar);
    l->addLayout(b);
    resize(520, 260);
}

// Any item other than 0 or 1 does nothing.
void TFrmRelatorios::executa(int item) {
    try {
        if (item == 0) {
            relatorios::TDmRelatorios dm(tdm_, entidade_);
            mostraRelatorioImpresso(this, tdm_, dm.creditosExcesso());
        } else if (item == 1) {
            // The dialog is a stack object run with exec, so it blocks this one until it closes
            // and is freed when this branch ends.
            TFrmSuplementacaoSuperavit d(tdm_, entidade_, this);
            d.exec();
        }
    } catch (...) {
        AplicacaoSicom::mostraErro(std::current_exception(), this);
    }
}

TFrmSuplementacaoSuperavit::TFrmSuplementacaoSuperavit(TDM &tdm, int entidade, QWidget *pai)
    : QDialog(pai), tdm_(tdm), entidade_(entidade) {
    setWindowTitle(QStringLiteral("Análise de Suplementação"));
    auto *l = new QVBoxLayout(this);
    auto *painel = new QLabel(QStringLiteral("  Análise de Suplementação por Superavit"));
    QFont f = painel->font();
    f.setBold(true);
    painel->setFont(f);
    l->addWidget(painel);
    auto *escolha = new QHBoxLayout;
    consolidado = new QRadioButton(QStringLiteral("Consolidado"));
    REntidade = new QRadioButton(QStringLiteral("Entidade"));
    consolidado->setChecked(true);
    // The entity code is filled in only for a positive entity number; otherwise the field starts
    // empty.
    editempresa = new QLineEdit(entidade > 0 ? QString::number(entidade) : QString());
    editempresa->setToolTip(QStringLiteral("Consulta tabela de Entidades"));
    btnPesquisaEmpresa = new QToolButton;
    btnPesquisaEmpresa->setText(QStringLiteral("..."));
    btnPesquisaEmpresa->setToolTip(QStringLiteral("Consulta tabela de Entidades"));
    // The default search opens the entity search dialog and returns the chosen code and name, or
    // nullopt when the operator does not accept it.
    abrePesquisaEntidade = [this](QWidget *p) -> std::optional<std::pair<int, QString>> {
        TFrmPesquisaEmpresa pesquisa(tdm_.Conexao(), p);
        if (pesquisa.exec() != QDialog::Accepted) return std::nullopt;
        return std::make_pair(int(pesquisa.empresa()), pesquisa.nome());
    };
    auto *nome = new QLabel;
    lblEmpresa = nome;
    escolha->addWidget(consolidado);
    escolha->addWidget(REntidade);
    escolha->addWidget(editempresa);
    escolha->addWidget(btnPesquisaEmpresa);
    escolha->addWidget(nome, 1);
    l->addLayout(escolha);
    // Enables the entity controls only when "Entidade" is checked, and reloads the name label from
    // TABEMPRESA for the typed code. A code that is not a number, or a failed read, leaves the
    // label empty; a read error is only logged.
    auto atualizaEntidade = [this, nome] {
        editempresa->setEnabled(REntidade->isChecked());
        btnPesquisaEmpresa->setEnabled(REntidade->isChecked());
        nome->setEnabled(REntidade->isChecked());
        bool ok = false;
        const int codigo = editempresa->text().trimmed().toInt(&ok);
        QString texto;
        if (ok) {
            try {
                fb::Transacao tr(tdm_.Conexao(), true);
                texto = fb::escalar(tr, QStringLiteral("select nome from TABEMPRESA where empresa = ?"), {codigo}).texto().trimmed();
                tr.confirma();
            } catch (const std::exception &e) {
                qWarning().noquote() << "Entity name not read:" << e.what();
            }
        }
        nome->setText(texto);
    };
    // The label is refreshed on the radio toggle, when editing of the code ends, and after a
    // search.
    connect(REntidade, &QRadioButton::toggled, this, atualizaEntidade);
    connect(editempresa, &QLineEdit::editingFinished, this, atualizaEntidade);
    connect(btnPesquisaEmpresa, &QToolButton::clicked, this, [this, atualizaEntidade] {
        if (!abrePesquisaEntidade) return;
        const auto escolhida = abrePesquisaEntidade(this);
        if (!escolhida) return;
        // Only the chosen code is used. atualizaEntidade then reads the name from the database
        // again instead of using the name the search returned.
        editempresa->setText(QString::number(escolhida->first));
        atualizaEntidade();
        editempresa->setFocus();
    });
    // Because "Consolidado" starts checked, this first call leaves the entity controls disabled.
    atualizaEntidade();
    auto *fd = new QFormLayout;
    // The reference date starts at today.
    DATAFINAL = new QDateEdit(QDate::currentDate());
    DATAFINAL->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DATAFINAL->setCalendarPopup(true);
    fd->addRow(QStringLiteral("Data de referência - Até"), DATAFINAL);
    l->addLayout(fd);
    auto *g = new QGroupBox(QStringLiteral("Considerar no calculo de Suficiencia/Insuficiência"));
    auto *lg = new QVBoxLayout(g);
    chextra = new QCheckBox(QStringLiteral("Comprometido por extra-orçamentária"));
    chRpNProcessado = new QCheckBox(QStringLiteral("Comprometido por Restos Não Processados"));
    chRpProcessado = new QCheckBox(QStringLiteral("Comprometido por Restos Processados"));
    chApagarNProcessado = new QCheckBox(QStringLiteral("Comprometido por Empenhos a pagar Não liquidado"));
    chApagarProcessado = new QCheckBox(QStringLiteral("Comprometido por Empenhos a pagar liquidado"));
    for (QCheckBox *c : {chextra, chRpNProcessado, chRpProcessado, chApagarNProcessado, chApagarProcessado}) lg->addWidget(c);
    l->addWidget(g);
    auto *ft = new QFormLayout;
    EDTIT = new QLineEdit(QStringLiteral("Análise de suplementação por Superavit Financeiro"));
    ft->addRow(QStringLiteral("Título opcional para o Relatório"), EDTIT);
    l->addLayout(ft);
    auto *b = new QHBoxLayout;
    auto *imprimirBotao = new QPushButton(QStringLiteral("&Imprimir"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancela&r"));
    // The result of imprimir is not used here; the dialog stays open either way.
    connect(imprimirBotao, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    b->addStretch();
    b->addWidget(imprimirBotao);
    b->addWidget(cancelar);
    l->addLayout(b);
}

bool TFrmSuplementacaoSuperavit::imprimir() {
    try {
        relatorios::TDmSuplementacaoSuperavit dm(tdm_, entidade_);
        dm.consolidado = consolidado->isChecked();
        // The code is read even for a consolidated run. Text that is not a number gives 0.
        dm.entidade = editempresa->text().trimmed().toInt();
        dm.dataFinal = DATAFINAL->date();
        dm.opcoes = {chextra->isChecked(), chRpNProcessado->isChecked(), chRpProcessado->isChecked(), chApagarNProcessado->isChecked(),
                     chApagarProcessado->isChecked()};
        dm.titulo = EDTIT->text();
        // Progress per step of the report (shown only when it takes a while); "Cancelar" stops it before
        // its next step.
        QProgressDialog progresso(QStringLiteral("Preparando a análise..."), QStringLiteral("Cancelar"), 0, 1, this);
        progresso.setWindowTitle(windowTitle());
        progresso.setWindowModality(Qt::WindowModal);
        progresso.setMinimumDuration(800);
        // Step k of n shows k - 1 of n, so the bar is not full while the last step runs. For
        // example, step 3 of 4 shows 2 of 4. processEvents lets a click on Cancelar be seen;
        // returning false asks the report to stop.
        dm.progresso = [&progresso](int etapa, int total, const QString &descricao) {
            progresso.setMaximum(total);
            progresso.setValue(etapa - 1);
            progresso.setLabelText(QStringLiteral("Etapa %1 de %2: %3").arg(etapa).arg(total).arg(descricao));
            QCoreApplication::processEvents();
            return !progresso.wasCanceled();
        };
        relatorios::DocumentoRelatorio doc;
        const bool impresso = dm.imprimir(doc);
        // The cancel state is read before the dialog is reset.
        const bool cancelado = progresso.wasCanceled();
        progresso.reset();
        // A run cancelled by the operator ends quietly. A run that simply failed shows dm.MsgErro
        // and moves the focus to the entity code.
        if (!impresso && cancelado) return false;
        if (!impresso) {
            caixaMensagem(this, QStringLiteral("Informação"), dm.MsgErro, TipoMensagem::Informacao);
            editempresa->setFocus();
            return false;
        }
        mostraRelatorioImpresso(this, tdm_, doc);
        return true;
    } catch (...) {
        AplicacaoSicom::mostraErro(std::current_exception(), this);
        return false;
    }
}
