// The report screens: a click on an annex prints it through the print preview (its pages painted on a
// printer of the test), the FUNDEB manager kept in TCEMGPARAM.ini between two openings, the two
// additional-credit reports, and the surplus analysis refusing "Entidade" without a code.

#include "app/principal.h"
#include "app/relatorios.h"
#include "app/logtab.h"
#include "app_teste.h"
#include "data/ini.h"
#include "data/tdm.h"
#include "engine/instalacao_demo.h"
#include "qstring_print.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

class TelasRelatorios : public ::testing::Test {
protected:
    void SetUp() override {
        garanteAplicacao();
        mensagensVistas().clear();
        tdm = std::make_unique<TDM>(inst.ini());
        TDM::defineInstancia(tdm.get());
        previaAnterior = mostraPreviaImpressao;
        mostraPreviaImpressao = [this](QWidget *, const QString &pdf, const std::function<void(QPrinter &)> &pinta) {
            pdfs << pdf;
            QPrinter impressora(QPrinter::HighResolution);
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(pasta.filePath(QStringLiteral("previa%1.pdf").arg(pdfs.size())));
            pinta(impressora);
            impressos << impressora.outputFileName();
        };
    }
    void TearDown() override {
        mostraPreviaImpressao = previaAnterior;
        TDM::defineInstancia(nullptr);
        tdm.reset();
    }
    static QString texto(const QString &pdf) {
        QProcess p;
        p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    InstalacaoDemo inst;
    QTemporaryDir pasta;
    std::unique_ptr<TDM> tdm;
    decltype(mostraPreviaImpressao) previaAnterior;
    QStringList pdfs, impressos;
};

} // namespace

TEST_F(TelasRelatorios, AnexoClicadoVaiParaAPreviaEGestorFica) {
    {
        TFrmAnexos tela(*tdm, 1);
        EXPECT_EQ(tela.windowTitle(), QStringLiteral("Anexos Ensino/Saúde"));
        ASSERT_EQ(tela.ListView1->count(), 7);
        EXPECT_TRUE(tela.ListView1->item(0)->text().startsWith(QStringLiteral("ANEXO II  -  ")));
        EXPECT_EQ(tela.dtDe->date(), QDate(2017, 1, 1));
        EXPECT_EQ(tela.dtAte->date(), QDate(2017, 12, 31));
        tela.gestorNome->setText(QStringLiteral("CARLA DE ASSIS"));
        tela.gestorCargo->setText(QStringLiteral("SECRETÁRIA DE EDUCAÇÃO"));
        tela.vlrEnsino->setText(QStringLiteral("1.000,50"));
        tela.imprimeAnexo(6);
        ASSERT_EQ(pdfs.size(), 1);
        EXPECT_TRUE(QFileInfo(pdfs[0]).isFile());
        EXPECT_EQ(QFileInfo(pdfs[0]).fileName(), QStringLiteral("anexo8.pdf"));
        tela.imprimeAnexo(1);
        ASSERT_EQ(pdfs.size(), 2);
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            EXPECT_TRUE(texto(impressos[0]).contains(QStringLiteral("CARLA DE ASSIS")));
            // H of education enters the total applied: 8.434.000,00 + 1.000,50.
            EXPECT_TRUE(texto(impressos[1]).contains(QStringLiteral("8.435.000,50")));
        }
        // A period that ends before it starts is refused before any query.
        tela.dtAte->setDate(QDate(2016, 12, 31));
        tela.imprimeAnexo(0);
        EXPECT_EQ(pdfs.size(), 2);
        ASSERT_FALSE(mensagensVistas().isEmpty());
        EXPECT_TRUE(mensagensVistas().last().contains(QStringLiteral("data final")));
    }
    // Closing the screen kept the manager; the next opening shows it.
    TFrmAnexos outra(*tdm, 1);
    EXPECT_EQ(outra.gestorNome->text(), QStringLiteral("CARLA DE ASSIS"));
    EXPECT_EQ(ArquivoIni(inst.dados() + QStringLiteral("TCEMGPARAM.ini")).le(QStringLiteral("GESTOR_FUNDEB"), QStringLiteral("CARGO")),
              QStringLiteral("SECRETÁRIA DE EDUCAÇÃO"));
}

TEST_F(TelasRelatorios, DemonstrativosDaResolucao) {
    TFrmRelatorios tela(*tdm, 1);
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("  Demonstrativos da Resolução 012/2016"));
    ASSERT_EQ(tela.lstMensais->count(), 2);
    tela.executa(0);
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(QFileInfo(pdfs[0]).fileName(), QStringLiteral("excesso.pdf"));

    TFrmSuplementacaoSuperavit s(*tdm, 0);
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Análise de Suplementação"));
    EXPECT_EQ(s.EDTIT->text(), QStringLiteral("Análise de suplementação por Superavit Financeiro"));
    s.REntidade->setChecked(true);
    EXPECT_TRUE(s.editempresa->isEnabled());
    EXPECT_FALSE(s.imprimir());
    EXPECT_EQ(mensagensVistas().last(), QStringLiteral("Informação: Empresa deve ser informada!"));
    EXPECT_EQ(pdfs.size(), 1);
    s.editempresa->setText(QStringLiteral("1"));
    s.DATAFINAL->setDate(QDate(2017, 12, 31));
    s.chApagarProcessado->setChecked(true);
    EXPECT_TRUE(s.imprimir());
    ASSERT_EQ(pdfs.size(), 2);
    EXPECT_EQ(QFileInfo(pdfs[1]).fileName(), QStringLiteral("superavit.pdf"));
}

TEST_F(TelasRelatorios, BotoesDaJanelaPrincipalAbremAsTelas) {
    TFRM_PRINCIPAL principal({QStringLiteral("sicom-gui")});
    for (const char *nome : {"Relatórios", "Anexos"}) {
        QToolButton *b = principal.botao(QString::fromUtf8(nome));
        ASSERT_NE(b, nullptr) << nome;
        EXPECT_TRUE(b->isEnabled()) << nome;
    }
}
