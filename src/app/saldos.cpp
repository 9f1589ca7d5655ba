/*
 * Collects a month, a year, a CSV file path and an entity code, and stores the file's balances
 * through saldos_balancete::grava when "Gravar" is pressed. Leaving the entity field looks up the
 * entity's name in TabEmpresa. An empty, non-numeric or unknown code opens the entity search
 * through abrePesquisaEntidade instead. The constructor points that hook at a modal
 * TFrmPesquisaEmpresa, and it may be replaced before use.
 */
#include "app/saldos.h"

#include "app/aplicacao.h"
#include "app/pesquisa.h"
#include "data/fb.h"
#include "registries/saldos_balancete.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TFrmConfigSaldosMG::TFrmConfigSaldosMG(fb::Banco &conexao, QWidget *pai) : QDialog(pai), conexao_(conexao) {
    setObjectName(QStringLiteral("FrmConfigSaldosMG"));
    setWindowTitle(QStringLiteral("Gerar Saldos do Balancete"));
    // A search closed without acceptance yields nullopt, so btnPesqEmpresaClick leaves the field
    // and label untouched.
    abrePesquisaEntidade = [this](QWidget *p) -> std::optional<std::pair<int, QString>> {
        TFrmPesquisaEmpresa pesquisa(conexao_, p);
        if (pesquisa.exec() != QDialog::Accepted) return std::nullopt;
        return std::make_pair(int(pesquisa.empresa()), pesquisa.nome());
    };

    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Quero gravar na tabela o mês e o ano de:"), this), 0, 0, 1, 3);
    cmbMes_ = new QComboBox(this);
    cmbMes_->setObjectName(QStringLiteral("cmbMes"));
    // The item order is the month number minus one: gravar adds 1 to currentIndex, so "03 - Março"
    // at index 2 becomes month 3.
    cmbMes_->addItems({QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"), QStringLiteral("04 - Abril"),
                       QStringLiteral("05 - Maio"), QStringLiteral("06 - Junho"), QStringLiteral("07 - Julho"), QStringLiteral("08 - Agosto"),
                       QStringLiteral("09 - Setembro"), QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"),
                       QStringLiteral("12 - Dezembro")});
    edtAno_ = new QLineEdit(this);
    edtAno_->setObjectName(QStringLiteral("edtAno"));
    edtAno_->setMaxLength(4);
    g->addWidget(cmbMes_, 1, 0);
    g->addWidget(edtAno_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Selecione o arquivo referente ao mês e ano escolhidos."), this), 2, 0, 1, 3);
    edpasta_ = new QLineEdit(this);
    edpasta_->setObjectName(QStringLiteral("edpasta"));
    auto *btnArquivo = new QToolButton(this);
    btnArquivo->setText(QStringLiteral("..."));
    connect(btnArquivo, &QToolButton::clicked, this, [this] {
        // The dialog starts from the path already typed; a cancelled dialog returns an empty
        // string and the old path is kept.
        const QString arquivo = QFileDialog::getOpenFileName(this, windowTitle(), edpasta_->text(), QStringLiteral("CSV (*.csv)"));
        if (!arquivo.isEmpty()) edpasta_->setText(arquivo);
    });
    g->addWidget(edpasta_, 3, 0, 1, 2);
    g->addWidget(btnArquivo, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Entidade"), this), 4, 0, 1, 3);
    edtEmpresa_ = new QLineEdit(this);
    edtEmpresa_->setObjectName(QStringLiteral("edtEmpresa"));
    auto *btnPesq = new QToolButton(this);
    btnPesq->setText(QStringLiteral("..."));
    btnPesq->setToolTip(QStringLiteral("Pesquisa de Empresas"));
    connect(btnPesq, &QToolButton::clicked, this, &TFrmConfigSaldosMG::btnPesqEmpresaClick);
    // Both leaving the field and pressing Enter finish editing, so the name lookup runs on either.
    connect(edtEmpresa_, &QLineEdit::editingFinished, this, &TFrmConfigSaldosMG::edtEmpresaExit);
    lblEmpresa_ = new QLabel(this);
    lblEmpresa_->setObjectName(QStringLiteral("lblEmpresa"));
    g->addWidget(edtEmpresa_, 5, 0);
    g->addWidget(btnPesq, 5, 1);
    g->addWidget(lblEmpresa_, 5, 2);
    auto *btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    connect(btnGravar, &QPushButton::clicked, this, [this] { gravar(); });
    g->addWidget(btnGravar, 6, 2);
}

bool TFrmConfigSaldosMG::gravar() {
    // Every error box carries the same opening sentence with the specific reason appended, and
    // returning false lets each check end with "return falha(...)".
    const auto falha = [this](const QString &texto) {
        caixaMensagem(this, QStringLiteral("Erro"), QStringLiteral("Não foi possível gravar os saldos na tabela!\r") + texto, TipoMensagem::Erro);
        return false;
    };
    bool okAno = false, okEmpresa = false;
    // toInt sets okAno false for an empty field or any non-digit text such as "20a4"; trimming
    // lets " 2024 " through.
    const int ano = edtAno_->text().trimmed().toInt(&okAno);
    const int empresa = edtEmpresa_->text().trimmed().toInt(&okEmpresa);
    // The year is checked first, so with both fields empty only "Informe o ano." is shown.
    if (!okAno) return falha(QStringLiteral("Informe o ano."));
    if (!okEmpresa) return falha(QStringLiteral("Informe a entidade."));
    // The specific catches come before std::exception, so import and database errors show their
    // own mensagem rather than what().
    try {
        saldos_balancete::grava(conexao_, cmbMes_->currentIndex() + 1, ano, edpasta_->text(), empresa);
    } catch (const saldos_balancete::ErroImportacao &e) {
        return falha(e.mensagem());
    } catch (const fb::ErroBanco &e) {
        return falha(e.mensagem());
    } catch (const std::exception &e) {
        return falha(QString::fromLocal8Bit(e.what()));
    }
    caixaMensagem(this, QStringLiteral("Informação"), QStringLiteral("Registros gerados com sucesso!"), TipoMensagem::Informacao);
    return true;
}

void TFrmConfigSaldosMG::edtEmpresaExit() {
    // The label is cleared first, so a failed lookup never leaves a previous entity's name beside
    // a new code.
    lblEmpresa_->clear();
    const QString texto = edtEmpresa_->text().trimmed();
    if (texto.isEmpty()) return;
    bool ok = false;
    const int empresa = texto.toInt(&ok);
    // Non-numeric text skips the query entirely and leaves nome null.
    const Valor nome = ok ? fb::escalar(conexao_.transacaoPadrao(), QStringLiteral("SELECT Nome FROM TabEmpresa WHERE empresa = ?"), {empresa})
                          : Valor();
    // The default transaction is committed after the read, even when no query ran.
    conexao_.confirmaPadrao();
    // For example, "abc" or a code with no TabEmpresa row both open the search.
    if (!ok || nome.nulo()) {
        btnPesqEmpresaClick();
        return;
    }
    lblEmpresa_->setText(nome.texto());
}

void TFrmConfigSaldosMG::btnPesqEmpresaClick() {
    // An empty hook makes the button do nothing.
    if (!abrePesquisaEntidade) return;
    const std::optional<std::pair<int, QString>> escolha = abrePesquisaEntidade(this);
    if (!escolha) return;
    edtEmpresa_->setText(QString::number(escolha->first));
    lblEmpresa_->setText(escolha->second);
    // Focus is returned only when the field accepts it, since setting focus on a disabled widget
    // has no effect.
    if (edtEmpresa_->isEnabled()) edtEmpresa_->setFocus();
}
