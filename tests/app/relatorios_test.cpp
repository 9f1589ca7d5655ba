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
#include "reports/anexos.h"
#include "reports/documento.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace {

// Each test gets the demo installation, a TDM on it set as the global instance, and a print
// preview replaced by a function that records the PDF name asked for and paints the pages into a
// PDF printer in a temporary folder.
class TelasRelatorios : public ::testing::Test {
protected:
    void SetUp() override {
        garanteAplicacao();
        // Cleared so that the checks on messages in each test only see messages raised by that
        // test.
        mensagensVistas().clear();
        tdm = std::make_unique<TDM>(inst.ini());
        TDM::defineInstancia(tdm.get());
        previaAnterior = mostraPreviaImpressao;
        // The painted file is named from the count after appending, so the first preview writes
        // previa1.pdf and the second previa2.pdf; impressos keeps those paths in the same order as
        // pdfs.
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
        // The hook is restored and the global instance cleared before the TDM is destroyed, so the
        // global never points at a freed object.
        mostraPreviaImpressao = previaAnterior;
        TDM::defineInstancia(nullptr);
        tdm.reset();
    }
    // Runs pdftotext in layout mode, with its output sent to standard output, waits up to 60
    // seconds and returns that output as text; callers first check that the program is installed.
    static QString texto(const QString &pdf) {
        QProcess p;
        p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Declared before pasta and tdm, so the installation is built first and destroyed last.
    InstalacaoDemo inst;
    QTemporaryDir pasta;
    std::unique_ptr<TDM> tdm;
    decltype(mostraPreviaImpressao) previaAnterior;
    QStringList pdfs, impressos;
};

} // namespace

TEST_F(TelasRelatorios, AnexoClicadoVaiParaAPreviaEGestorFica) {
    {
        // Built in an inner block: leaving the block destroys the screen, and the second screen
        // opened after it must show the manager typed here.
        TFrmAnexos tela(*tdm, 1);
        EXPECT_EQ(tela.windowTitle(), QStringLiteral("Anexos Ensino/Saúde"));
        ASSERT_EQ(tela.ListView1->count(), 7);
        EXPECT_TRUE(tela.ListView1->item(0)->text().startsWith(QStringLiteral("ANEXO II  -  ")));
        EXPECT_EQ(tela.dtDe->date(), QDate(2017, 1, 1));
        EXPECT_EQ(tela.dtAte->date(), QDate(2017, 12, 31));
        tela.gestorNome->setText(QStringLiteral("CARLA DE ASSIS"));
        tela.gestorCargo->setText(QStringLiteral("SECRETÁRIA DE EDUCAÇÃO"));
        tela.vlrEnsino->setText(QStringLiteral("1.000,50"));
        // Index 6 of the annex list must produce a preview whose PDF is named anexo8.pdf; the file
        // must exist on disk.
        tela.imprimeAnexo(6);
        ASSERT_EQ(pdfs.size(), 1);
        EXPECT_TRUE(QFileInfo(pdfs[0]).isFile());
        EXPECT_EQ(QFileInfo(pdfs[0]).fileName(), QStringLiteral("anexo8.pdf"));
        tela.imprimeAnexo(1);
        ASSERT_EQ(pdfs.size(), 2);
        // The content checks only run where pdftotext is installed; elsewhere only the file names
        // are checked.
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            // impressos[0] is the file painted for index 6, which must carry the manager's name
            // typed above.
            EXPECT_TRUE(texto(impressos[0]).contains(QStringLiteral("CARLA DE ASSIS")));
            // H of education enters the total applied: 8.434.000,00 + 1.000,50.
            EXPECT_TRUE(texto(impressos[1]).contains(QStringLiteral("8.435.000,50")));
        }
        // A period that ends before it starts is refused before any query.
        tela.dtAte->setDate(QDate(2016, 12, 31));
        // With the end date before the start date, index 0 adds no preview, so pdfs stays at 2,
        // and the last message mentions the final date.
        tela.imprimeAnexo(0);
        EXPECT_EQ(pdfs.size(), 2);
        ASSERT_FALSE(mensagensVistas().isEmpty());
        EXPECT_TRUE(mensagensVistas().last().contains(QStringLiteral("data final")));
    }
    // Closing the screen kept the manager; the next opening shows it.
    TFrmAnexos outra(*tdm, 1);
    EXPECT_EQ(outra.gestorNome->text(), QStringLiteral("CARLA DE ASSIS"));
    // The role typed on the first screen must be stored in TCEMGPARAM.ini in the installation's
    // data folder under GESTOR_FUNDEB and CARGO.
    EXPECT_EQ(ArquivoIni(inst.dados() + QStringLiteral("TCEMGPARAM.ini")).le(QStringLiteral("GESTOR_FUNDEB"), QStringLiteral("CARGO")),
              QStringLiteral("SECRETÁRIA DE EDUCAÇÃO"));
}

TEST_F(TelasRelatorios, DemonstrativosDaResolucao) {
    TFrmRelatorios tela(*tdm, 1);
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("  Demonstrativos da Resolução 012/2016"));
    ASSERT_EQ(tela.lstMensais->count(), 2);
    // The first of the two monthly reports must reach the preview as excesso.pdf.
    tela.executa(0);
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(QFileInfo(pdfs[0]).fileName(), QStringLiteral("excesso.pdf"));

    TFrmSuplementacaoSuperavit s(*tdm, 0);
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Análise de Suplementação"));
    EXPECT_EQ(s.EDTIT->text(), QStringLiteral("Análise de suplementação por Superavit Financeiro"));
    // Choosing "Entidade" enables the code field; printing with that field empty returns false,
    // shows the message below and sends nothing to the preview.
    s.REntidade->setChecked(true);
    EXPECT_TRUE(s.editempresa->isEnabled());
    EXPECT_FALSE(s.imprimir());
    EXPECT_EQ(mensagensVistas().last(), QStringLiteral("Informação: Empresa deve ser informada!"));
    EXPECT_EQ(pdfs.size(), 1);
    // With a code and a final date filled in, printing succeeds and the second preview is
    // superavit.pdf.
    s.editempresa->setText(QStringLiteral("1"));
    s.DATAFINAL->setDate(QDate(2017, 12, 31));
    s.chApagarProcessado->setChecked(true);
    EXPECT_TRUE(s.imprimir());
    ASSERT_EQ(pdfs.size(), 2);
    EXPECT_EQ(QFileInfo(pdfs[1]).fileName(), QStringLiteral("superavit.pdf"));
}

// Building the main window is enough: both buttons must exist and be enabled, without clicking
// them.
TEST_F(TelasRelatorios, BotoesDaJanelaPrincipalAbremAsTelas) {
    TFRM_PRINCIPAL principal({QStringLiteral("sicom-gui")});
    for (const char *nome : {"Relatórios", "Anexos"}) {
        QToolButton *b = principal.botao(QString::fromUtf8(nome));
        ASSERT_NE(b, nullptr) << nome;
        EXPECT_TRUE(b->isEnabled()) << nome;
    }
}

TEST_F(TelasRelatorios, SuperavitPesquisaAEntidade) {
    TFrmSuplementacaoSuperavit s(*tdm, 0);
    ASSERT_NE(s.btnPesquisaEmpresa, nullptr);
    EXPECT_EQ(s.btnPesquisaEmpresa->toolTip(), QStringLiteral("Consulta tabela de Entidades"));
    // Under "Consolidado" the search button starts disabled.
    EXPECT_FALSE(s.btnPesquisaEmpresa->isEnabled()) << "\"Consolidado\": no entity to search";
    int aberturas = 0;
    std::optional<std::pair<int, QString>> resposta;
    // The search hook counts each opening and returns whatever resposta holds; an empty optional
    // stands for the search closed without a choice.
    s.abrePesquisaEntidade = [&](QWidget *) {
        ++aberturas;
        return resposta;
    };
    s.REntidade->setChecked(true);
    ASSERT_TRUE(s.btnPesquisaEmpresa->isEnabled());
    // Closing the search without a choice changes nothing.
    s.btnPesquisaEmpresa->click();
    EXPECT_EQ(aberturas, 1);
    EXPECT_TRUE(s.editempresa->text().isEmpty());
    // The entity chosen fills the code and the name.
    resposta = std::make_pair(2, QStringLiteral("CÂMARA"));
    s.btnPesquisaEmpresa->click();
    EXPECT_EQ(aberturas, 2);
    EXPECT_EQ(s.editempresa->text(), QStringLiteral("2"));
    EXPECT_EQ(s.lblEmpresa->text(), QStringLiteral("CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
    s.DATAFINAL->setDate(QDate(2017, 12, 31));
    EXPECT_TRUE(s.imprimir());
    ASSERT_EQ(pdfs.size(), 1);
}

namespace {

// The rows of `paginacao` on the page of the closing lines.
int linhasNaPaginaDoFechamento(const relatorios::Paginacao &p) {
    int n = 0;
    for (const QList<int> &secao : p.linhas)
        for (int pagina : secao) n += pagina == p.fechamento ? 1 : 0;
    return n;
}

} // namespace

// For every table length from 1 to 100 rows, the closing lines must be on the last page, share it
// with the report's last rows and never stand alone.
TEST_F(TelasRelatorios, AssinaturasNuncaSozinhasNaPagina) {
    relatorios::DocumentoRelatorio doc;
    doc.titulo = QStringLiteral("ANEXO VII");
    doc.entidade = QStringLiteral("PREFEITURA");
    doc.periodo = QStringLiteral("PERÍODO: DE 01/01/2017 ATÉ 31/12/2017");
    doc.localData = QStringLiteral("VILA DEMONSTRAÇÃO, 31 de dezembro de 2017");
    doc.assinaturas = {{QStringLiteral("PREFEITO"), QStringLiteral("A")}, {QStringLiteral("CONTADOR"), QStringLiteral("B")},
                       {QStringLiteral("TESOUREIRA"), QStringLiteral("C")}};
    relatorios::SecaoRelatorio s;
    s.colunas = {{QStringLiteral("Discriminação"), 5, false}, {QStringLiteral("Valor"), 1, true}};
    doc.secoes << s;
    // Every length of table across two page breaks: the closing lines always share their page with the
    // last rows of the report, and rows keep their order.
    int quebras = 0;
    for (int n = 1; n <= 100; ++n) {
        doc.secoes[0].linhas.clear();
        for (int i = 0; i < n; ++i) doc.secoes[0].linha({QStringLiteral("Linha %1").arg(i + 1), QStringLiteral("1,00")});
        relatorios::Paginacao p;
        // gravaRelatorioPdf returns the page count and fills the Paginacao with each row's page
        // and the closing page.
        const int paginas = relatorios::gravaRelatorioPdf(doc, pasta.filePath(QStringLiteral("assinaturas.pdf")), &p);
        ASSERT_EQ(p.paginas, paginas);
        ASSERT_EQ(p.linhas.size(), 1);
        ASSERT_EQ(p.linhas[0].size(), n);
        // Page numbers of the rows must never decrease, which is how row order is checked.
        EXPECT_TRUE(std::is_sorted(p.linhas[0].begin(), p.linhas[0].end())) << n;
        EXPECT_EQ(p.fechamento, paginas) << n;
        EXPECT_EQ(p.linhas[0].last(), p.fechamento) << n << " rows: the closing lines alone on page " << p.fechamento;
        // At least min(n, 2) rows sit with the closing lines: with 1 row that single row, from 2
        // rows on at least two.
        EXPECT_GE(linhasNaPaginaDoFechamento(p), std::min(n, 2)) << n;
        // The largest number of breaks seen is kept so that, after the loop, at least two breaks
        // prove the lengths tried reached three pages.
        quebras = std::max(quebras, paginas - 1);
        // A short last section (a summary of three rows) goes whole with the closing lines.
        relatorios::DocumentoRelatorio comResumo = doc;
        relatorios::SecaoRelatorio resumo;
        resumo.titulo = QStringLiteral("RESUMO");
        resumo.colunas = s.colunas;
        resumo.linha({QStringLiteral("Executivo"), QStringLiteral("1,00")})
            .linha({QStringLiteral("Legislativo"), QStringLiteral("2,00")})
            .linha({QStringLiteral("Município"), QStringLiteral("3,00")});
        comResumo.secoes << resumo;
        // The same Paginacao is reused; it is overwritten by this second write.
        relatorios::gravaRelatorioPdf(comResumo, pasta.filePath(QStringLiteral("resumo.pdf")), &p);
        ASSERT_EQ(p.linhas.size(), 2);
        EXPECT_EQ(p.linhas[1], (QList<int>{p.fechamento, p.fechamento, p.fechamento})) << n;
    }
    EXPECT_GE(quebras, 2) << "the lengths tried cross two page breaks";

    // The annex of personnel spending itself.
    relatorios::TdmAnexos a(*tdm, 1);
    a.inicio = QDate(2017, 1, 1);
    a.fim = QDate(2017, 12, 31);
    const relatorios::DocumentoRelatorio anexo = a.anexo(7);
    relatorios::Paginacao p;
    relatorios::gravaRelatorioPdf(anexo, pasta.filePath(QStringLiteral("anexo7.pdf")), &p);
    ASSERT_FALSE(p.linhas.isEmpty());
    // Its limits (the last section, three rows) go whole with the signatures.
    EXPECT_EQ(p.linhas.last(), (QList<int>{p.fechamento, p.fechamento, p.fechamento}));
}

TEST_F(TelasRelatorios, SuperavitCanceladoNaoImprimeNemAvisa) {
    TFrmSuplementacaoSuperavit s(*tdm, 1);
    s.DATAFINAL->setDate(QDate(2017, 12, 31));
    // "Cancelar" of the progress dialog, pressed while the first step runs.
    int cancelados = 0;
    // A zero-delay timer only fires when an event loop runs, here the one inside printing while
    // its progress dialog is up; exactly one dialog found proves the cancel hit the first step.
    QTimer::singleShot(0, &s, [&] {
        for (QProgressDialog *p : s.findChildren<QProgressDialog *>()) {
            p->cancel();
            ++cancelados;
        }
    });
    const qsizetype antes = mensagensVistas().size();
    EXPECT_FALSE(s.imprimir());
    EXPECT_EQ(cancelados, 1);
    EXPECT_EQ(mensagensVistas().size(), antes) << "no message box for a report the clerk cancelled";
    EXPECT_TRUE(pdfs.isEmpty());
    // The next one, not cancelled, is printed.
    EXPECT_TRUE(s.imprimir());
    EXPECT_EQ(pdfs.size(), 1);
}
