// The printed annexes and additional-credit reports over the demo installation: every report rendered by
// the command line and its key figures read back from the PDF (pdftotext); the year whose revenue codes
// are unknown; the surplus analysis per entity and without one; the command's refusals.

#include "data/fb.h"
#include "data/tdm.h"
#include "engine/instalacao_demo.h"
#include "processo_sicom.h"
#include "qstring_print.h"
#include "reports/anexos.h"
#include "reports/creditos.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

using namespace relatorios;

namespace {

// Callers skip before this when pdftotext is absent. The wait result is not checked, so a tool
// that fails shows up as missing fragments.
QString textoPdf(const QString &pdf) {
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One report name and the text fragments its PDF must contain.
struct CasoPdf {
    const char *relatorio;
    std::vector<const char *> esperados;
};

// PrintTo lets gtest name each parameter by its report instead of dumping the struct's bytes.
void PrintTo(const CasoPdf &c, std::ostream *os) { *os << c.relatorio; }

class RelatorioPdf : public ::testing::TestWithParam<CasoPdf> {};

} // namespace

// Each report is rendered for entity 1 over the whole year (months 01 to 12). The command prints
// the path of the PDF it wrote, and a missing fragment dumps the whole text.
TEST_P(RelatorioPdf, DemoTrazSeusNumeros) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    const CasoPdf &c = GetParam();
    InstalacaoDemo inst;
    const QString pdf = inst.remessas() + QStringLiteral("/") + QString::fromLatin1(c.relatorio) + QStringLiteral(".pdf");
    const SaidaSicom s = sicom({QStringLiteral("relatorio"), QStringLiteral("--ini"), inst.ini(), QStringLiteral("--entidade"),
                                QStringLiteral("1"), QStringLiteral("--relatorio"), QString::fromLatin1(c.relatorio),
                                QStringLiteral("--de"), QStringLiteral("01"), QStringLiteral("--ate"), QStringLiteral("12"),
                                QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(s.out.trimmed(), pdf);
    const QString t = textoPdf(pdf);
    // Every report carries the demo header and at least one numbered page.
    for (const char *e : {"PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO", "Página: 1"}) EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e;
    for (const char *e : c.esperados) EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << c.relatorio << ": " << e << "\n" << t.toStdString();
}

// In anexo2, 7.947.795,74 is 25 % of 31.791.182,95 rounded at print, and 486.204,26 is
// 8.434.000,00 less it. 8.434.000,00 over the base gives 26,53, and 26,53 − 25 = 1,53. In anexo7,
// 19.621.309,71 is 54 % of 36.335.758,72, and 43,65 + 3,26 = 46,91. The anexo8 figures are the 60
// % and 92,30 of the FUNDEB formula case.
INSTANTIATE_TEST_SUITE_P(
    Demo, RelatorioPdf,
    ::testing::Values(
        // Education: revenue base, 25 %, applied (FUNDEB deductions and payables without cash), difference.
        CasoPdf{"anexo2", {"ANEXO II", "PERÍODO: DE 01/01/2017 ATÉ 31/12/2017", "1112.02.00", "-12.480,00", "31.791.182,95",
                           "7.947.795,74", "8.434.000,00", "26,53", "486.204,26", "1,53", "VILA DEMONSTRAÇÃO, 31 de dezembro de 2017",
                           "JOÃO DA SILVA PEREIRA"}},
        CasoPdf{"anexo3", {"ANEXO III", "12.361 - Ensino Fundamental", "2.130.000,00", "5.184.000,00", "8.489.000,00", "55.000,00",
                           "8.434.000,00"}},
        // Health: free cash above the payables, G = 0.
        CasoPdf{"anexo4", {"ANEXO IV", "4.768.677,44", "6.280.000,00", "19,75", "E - Valor não Aplicado de Exercício Anterior"}},
        CasoPdf{"anexo5", {"ANEXO V", "10.302 - Assistência Hospitalar", "6.030.000,00", "540.000,00", "6.280.000,00"}},
        CasoPdf{"anexo6", {"ANEXO VI", "Total Aplicado (I = C - G + H)"}},
        CasoPdf{"anexo7", {"ANEXO VII", "17.722.000,00", "677.000,00", "36.335.758,72", "19.621.309,71", "43,65", "3,26", "46,91"}},
        CasoPdf{"anexo8", {"ANEXO VIII", "5.688.250,75", "3.412.950,45", "5.250.000,00", "92,30", "Gestor(a) do Fundeb"}},
        CasoPdf{"excesso", {"DEMONSTRATIVO DE CRÉDITOS ADICIONAIS ABERTOS POR EXCESSO DE ARRECADAÇÃO", "EXERCÍCIO: 2017",
                            "6.188.338,95", "330.000,00", "580.000,00"}},
        CasoPdf{"superavit", {"Análise de suplementação por Superavit Financeiro", "Análise em 31/12/2017", "180.000,00",
                              "-90.000,00", "18.500,00"}}));

// The first run, with the whole of 2017, sets the base to 31791182,95, so the switch to 2018
// visibly clears it rather than leaving a base never filled.
TEST(Relatorios, AnoSemCodigosDeReceitaImprimeZeros) {
    InstalacaoDemo inst;
    TDM tdm(inst.ini());
    TdmAnexos a(tdm, 1);
    ASSERT_EQ(a.ano, 2017);
    a.inicio = QDate(2017, 1, 1);
    a.fim = QDate(2017, 12, 31);
    a.anexo(2);
    EXPECT_EQ(a.receitaBase, Dinheiro::deTexto(u"31791182,95"));
    // The court's revenue codes are known for 2016 and 2017 only: another year prints the lines with zero.
    a.ano = 2018;
    const DocumentoRelatorio d = a.anexo(2);
    EXPECT_TRUE(a.receitaBase.zero());
    EXPECT_EQ(a.resumoAplicacao.percentualAplicada.formata(), QStringLiteral("0,00"));
    EXPECT_EQ(a.resumoAplicacao.percentualDevida.formata(), QStringLiteral("0,00"));
    ASSERT_FALSE(d.secoes.isEmpty());
    // value(2) is empty on lines with fewer cells, so only lines printing an amount in that column
    // are checked.
    for (const LinhaRelatorio &l : d.secoes.first().linhas) {
        if (!l.celulas.value(2).isEmpty()) {
            EXPECT_EQ(l.celulas.value(2), QStringLiteral("0,00")) << l.celulas.value(1).toStdString();
        }
    }
}

TEST(Relatorios, ExcessoSemArrecadacaoAcimaDaPrevisaoNaoTemCreditoSemRecurso) {
    InstalacaoDemo inst;
    TDM tdm(inst.ini());
    // creditosExcesso fills linhas keyed by the resource code, such as "102".
    TDmRelatorios r(tdm, 1);
    r.creditosExcesso();
    // Health (102): collected below the forecast, credits by excess opened anyway.
    ASSERT_TRUE(r.linhas.contains(QStringLiteral("102")));
    const LinhaExcesso &l = r.linhas[QStringLiteral("102")];
    EXPECT_EQ(l.creditos, Dinheiro::deTexto(u"330000"));
    // The floors hold on the demo data exactly as in the "arrecadou menos" formula case.
    EXPECT_TRUE(l.excesso.zero());
    EXPECT_TRUE(l.semRecursos.zero());
}

// One report object and one document are reused across four runs; linhas is inspected after each
// imprimir.
TEST(Relatorios, SuperavitPorEntidadeEConsolidado) {
    InstalacaoDemo inst;
    TDM tdm(inst.ini());
    TDmSuplementacaoSuperavit s(tdm, 1);
    s.dataFinal = QDate(2017, 12, 31);
    DocumentoRelatorio d;

    s.consolidado = false;
    s.entidade = 0;
    // A single-entity run with entity 0 is refused, with the reason in MsgErro.
    EXPECT_FALSE(s.imprimir(d));
    EXPECT_EQ(s.MsgErro, QStringLiteral("Empresa deve ser informada!"));

    // The chamber alone: only its rows, bound by its code (its payables count with the options ticked).
    s.entidade = 2;
    s.opcoes = {true, true, true, true, true};
    ASSERT_TRUE(s.imprimir(d)) << s.MsgErro.toStdString();
    EXPECT_FALSE(s.linhas.isEmpty());
    EXPECT_EQ(d.descricao, QStringLiteral("CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
    // Keys begin with the entity code and a bar, so "2|" picks the chamber's rows.
    for (const QString &k : s.linhas.keys()) EXPECT_TRUE(k.startsWith(QStringLiteral("2|"))) << k.toStdString();

    // Consolidated, the rows of both entities, keyed "1|" and "2|", appear in one report.
    s.consolidado = true;
    ASSERT_TRUE(s.imprimir(d));
    EXPECT_EQ(d.descricao, QStringLiteral("CONSOLIDADO"));
    bool prefeitura = false, camara = false;
    for (const QString &k : s.linhas.keys()) {
        prefeitura = prefeitura || k.startsWith(QStringLiteral("1|"));
        camara = camara || k.startsWith(QStringLiteral("2|"));
    }
    EXPECT_TRUE(prefeitura && camara);
    // The health credit opened by the previous year's surplus (source 202): with no option ticked the
    // sufficiency is the cash alone.
    s.opcoes = {};
    ASSERT_TRUE(s.imprimir(d));
    // The first row with a nonzero supplementation is the one checked. Its key places it in entity
    // 1, source 202, and its figures match the formula case: 180000 − 120000 = 60000.
    const auto it = std::find_if(s.linhas.cbegin(), s.linhas.cend(), [](const LinhaSuperavit &l) { return !l.suplementacao.zero(); });
    ASSERT_NE(it, s.linhas.cend());
    EXPECT_TRUE(it.key().startsWith(QStringLiteral("1|202|")));
    EXPECT_EQ(it->suplementacao, Dinheiro::deTexto(u"180000"));
    EXPECT_EQ(it->suficiencia, Dinheiro::deTexto(u"120000"));
    EXPECT_EQ(it->creditoSemRecurso, Dinheiro::deTexto(u"60000"));
}

TEST(Relatorios, ComandoRecusaArgumentosInvalidos) {
    InstalacaoDemo inst;
    struct Caso { QStringList args; const char *mensagem; };
    const QString ini = inst.ini();
    const Caso casos[] = {
        {{"--relatorio", "anexo2", "--pdf", "/tmp/x.pdf"}, "Informe a entidade contábil"},
        {{"--entidade", "1", "--relatorio", "anexo9", "--pdf", "/tmp/x.pdf"}, "Relatório desconhecido: \"anexo9\""},
        {{"--entidade", "1", "--relatorio", "anexo2"}, "Informe o PDF a gravar"},
        {{"--entidade", "1", "--relatorio", "todos"}, "Informe a pasta dos relatórios"},
        {{"--entidade", "1", "--relatorio", "anexo2", "--de", "13", "--pdf", "/tmp/x.pdf"}, "Mês inválido em --de"},
        {{"--entidade", "1", "--relatorio", "anexo2", "--de", "06", "--ate", "05", "--pdf", "/tmp/x.pdf"}, "anterior ou igual"},
        {{"--entidade", "1", "--relatorio", "anexo2", "--ensino", "abc", "--pdf", "/tmp/x.pdf"}, "Valor inválido em --ensino"},
    };
    for (const Caso &c : casos) {
        const SaidaSicom s = sicom(QStringList{QStringLiteral("relatorio"), QStringLiteral("--ini"), ini} + c.args);
        // Each invalid argument set ends with exit code 2 and a message on stderr. Months outside
        // 01–12 are refused, as is a --de after --ate.
        EXPECT_EQ(s.codigo, 2) << c.mensagem;
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.mensagem))) << s.err.toStdString();
    }
    // --help works without an ini and lists the report names.
    const SaidaSicom ajuda = sicom({QStringLiteral("relatorio"), QStringLiteral("--help")});
    for (const char *nome : {"anexo2", "anexo8", "excesso", "superavit"}) EXPECT_TRUE(ajuda.out.contains(QString::fromLatin1(nome))) << nome;
}

TEST(Relatorios, TodosNaPasta) {
    InstalacaoDemo inst;
    const QString pasta = inst.remessas() + QStringLiteral("/relatorios");
    const SaidaSicom s = sicom({QStringLiteral("relatorio"), QStringLiteral("--ini"), inst.ini(), QStringLiteral("--entidade"),
                                QStringLiteral("1"), QStringLiteral("--relatorio"), QStringLiteral("todos"), QStringLiteral("--pasta"), pasta});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(arquivosEm(pasta),
              (QStringList{"anexo2.pdf", "anexo3.pdf", "anexo4.pdf", "anexo5.pdf", "anexo6.pdf", "anexo7.pdf", "anexo8.pdf", "excesso.pdf",
                           "superavit.pdf"}));
}
