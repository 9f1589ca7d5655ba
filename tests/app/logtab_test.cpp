// The "Log de Erros" tab over a validation log made here (no database): the box under the grid, the
// counts of what the filters show and the tooltips of cut cells.

#include "app/logtab.h"
#include "app_teste.h"
#include "engine/logvalidacao.h"

#include <gtest/gtest.h>

#include "qstring_print.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>

namespace {

class AbaLogTeste : public ::testing::Test {
protected:
    void SetUp() override {
        garanteAplicacao();
        // A problem long enough for the grid to cut it, with a line break; a hint; an entry without one.
        log.registra(QStringLiteral("ORGAO"), 2, QStringLiteral("CAMPO 3 DO REGISTRO 10"),
                     QStringLiteral("O CPF do ordenador \"123\" não é válido.\nVerifique o cadastro do órgão 02 antes de enviar."),
                     false, QStringLiteral("Corrija o CPF no cadastro do órgão."));
        log.registra(QStringLiteral("EMP"), 7, QStringLiteral("CAMPO 5 DO REGISTRO 10"), QStringLiteral("Empenho sem modalidade."),
                     true, QString());
        log.registra(QStringLiteral("EMP"), 9, QStringLiteral("CAMPO 6 DO REGISTRO 10"), QStringLiteral("Data fora do mês."),
                     false, QStringLiteral("Confira a data do empenho."));
        aba = std::make_unique<AbaLogErros>(log.CdsLog);
        aba->resize(900, 500);
        aba->recarrega();
    }
    LogValidacao log;
    std::unique_ptr<AbaLogErros> aba;
};

} // namespace

TEST_F(AbaLogTeste, CaixaMostraProblemaEComoResolverDaEntradaEmQualquerColuna) {
    const QString primeira = QStringLiteral("O CPF do ordenador \"123\" não é válido.\nVerifique o cadastro do órgão 02 antes de enviar.\n\n"
                                            "Como resolver: Corrija o CPF no cadastro do órgão.");
    struct Caso {
        int linha;
        QString esperado;
    };
    const Caso casos[] = {
        {0, primeira},
        {1, QStringLiteral("Empenho sem modalidade.")}, // no hint: the problem alone
        {2, QStringLiteral("Data fora do mês.\n\nComo resolver: Confira a data do empenho.")},
    };
    QTableView *grade = aba->grade();
    for (const Caso &c : casos)
        for (int coluna = 0; coluna < grade->model()->columnCount(); ++coluna) {
            // From another row first, so that every case is a change of the current cell.
            grade->setCurrentIndex(grade->model()->index(c.linha == 0 ? 1 : 0, 1));
            grade->setCurrentIndex(grade->model()->index(c.linha, coluna));
            EXPECT_EQ(aba->memo()->toPlainText(), c.esperado) << "row " << c.linha << ", column " << coluna;
            Q_EMIT grade->clicked(grade->model()->index(c.linha, coluna));
            EXPECT_EQ(aba->memo()->toPlainText(), c.esperado) << "clicked row " << c.linha << ", column " << coluna;
        }
    // The grid shows the problem on one line; the box keeps its line break.
    EXPECT_FALSE(grade->model()->index(0, 3).data().toString().contains(u'\n'));
}

TEST_F(AbaLogTeste, ContagemPorTipoEArquivoDoQueOFiltroMostra) {
    // The screen's part: the filter applied to the table, the tab reloaded.
    QObject::connect(aba.get(), &AbaLogErros::filtroMudou, aba.get(), [this](int tipo, const QString &arquivo) {
        log.filtra(tipo, arquivo);
        aba->recarrega();
    });
    aba->comboXML()->addItems(log.arquivosComEntradas());
    EXPECT_EQ(aba->resumo()->text(), "2 erros, 1 advertência");
    EXPECT_EQ(aba->resumo()->toolTip(), "ORGAO: 1 erro, 0 advertências\nEMP: 1 erro, 1 advertência");

    struct Caso {
        int tipo;
        const char *arquivo;
        QString esperado;
    };
    const Caso casos[] = {
        {0, "TODOS", QStringLiteral("2 erros, 0 advertências")},
        {1, "TODOS", QStringLiteral("0 erros, 1 advertência")},
        {2, "EMP", QStringLiteral("EMP: 1 erro, 1 advertência")},
        {0, "ORGAO", QStringLiteral("ORGAO: 1 erro, 0 advertências")},
        {1, "ORGAO", QStringLiteral("ORGAO: 0 erros, 0 advertências")},
        {2, "TODOS", QStringLiteral("2 erros, 1 advertência")},
    };
    for (const Caso &c : casos) {
        aba->comboFiltro()->setCurrentIndex(c.tipo);
        aba->comboXML()->setCurrentText(QString::fromLatin1(c.arquivo));
        Q_EMIT aba->comboXML()->activated(aba->comboXML()->currentIndex());
        EXPECT_EQ(aba->resumo()->text(), c.esperado) << c.tipo << " " << c.arquivo;
        EXPECT_EQ(aba->grade()->model()->rowCount(), log.CdsLog.quantidade());
        // The tooltip counts the whole log, whatever the filter.
        EXPECT_EQ(aba->resumo()->toolTip(), "ORGAO: 1 erro, 0 advertências\nEMP: 1 erro, 1 advertência");
    }
}

TEST_F(AbaLogTeste, CelulasCortadasMostramOTextoInteiroNaDica) {
    QAbstractItemModel *m = aba->grade()->model();
    struct Caso {
        int coluna;
        QString esperado;
    };
    const Caso casos[] = {
        {0, QStringLiteral("ERRO")},
        {1, QStringLiteral("ORGAO")},
        {2, QStringLiteral("CAMPO 3 DO REGISTRO 10")},
        {3, QStringLiteral("O CPF do ordenador \"123\" não é válido.\nVerifique o cadastro do órgão 02 antes de enviar.")},
        {4, QStringLiteral("Corrija o CPF no cadastro do órgão.")},
        {5, QStringLiteral("2")},
    };
    for (const Caso &c : casos) EXPECT_EQ(m->index(0, c.coluna).data(Qt::ToolTipRole).toString(), c.esperado) << c.coluna;
}
