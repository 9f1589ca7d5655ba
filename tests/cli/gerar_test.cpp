// `sicom gerar`, `sicom log` and `sicom demo` as a script calls them: the built program run on a copy of
// the demo installation, its exit code, what it prints and what it leaves on disk. The test process
// never attaches to the copy's databases itself (the embedded engine lets one process open a file).

#include "engine/instalacao_demo.h"

#include "processo_sicom.h"

#include <gtest/gtest.h>
#include <ostream>

#include "qstring_print.h"

#include <QDir>
#include <QStandardPaths>

namespace {

class ComandoGerar : public ::testing::Test {
protected:
    QStringList base(const QString &mes = QStringLiteral("05")) const {
        return {QStringLiteral("gerar"), QStringLiteral("--ini"), inst.ini(), QStringLiteral("--entidade"), QStringLiteral("1"),
                QStringLiteral("--municipio"), QStringLiteral("1338"), QStringLiteral("--tipo"), QStringLiteral("mensal"),
                QStringLiteral("--mes"), mes, QStringLiteral("--pasta"), inst.remessas()};
    }
    // The planning remittance, whose files are all built: a remittance the court can receive. The demo's
    // planning data carry errors on purpose (six; five in the test environment), so it exits with 1.
    QStringList planejamento() const {
        return {QStringLiteral("gerar"), QStringLiteral("--ini"), inst.ini(), QStringLiteral("--entidade"), QStringLiteral("1"),
                QStringLiteral("--municipio"), QStringLiteral("1338"), QStringLiteral("--tipo"), QStringLiteral("planejamento"),
                QStringLiteral("--lrf"), QStringLiteral("1"), QStringLiteral("--pasta"), inst.remessas()};
    }
    InstalacaoDemo inst;
};

} // namespace

TEST(ComandoAjuda, DocumentaCadaOpcao) {
    const SaidaSicom s = sicom({QStringLiteral("gerar"), QStringLiteral("--help")});
    EXPECT_EQ(s.codigo, 0);
    for (const char *opcao : {"--ini", "--entidade", "--municipio", "--tipo", "--mes", "--pasta", "--lrf", "--teste", "--apenas-log",
                              "--zipar", "--nao-exportar-licitacao", "--tempos", "--pdf", "mensal", "planejamento", "inclusao", "balancete",
                              "dcasp", "demo", "info", "--substitui", "destrava", "--forca", "repita os comandos numa"})
        EXPECT_TRUE(s.out.contains(QString::fromLatin1(opcao))) << opcao;
}

TEST_F(ComandoGerar, ArgumentosInvalidosEChecagensSaemComDois) {
    struct Caso {
        const char *nome;
        QStringList argumentos;
        QString mensagem;
    } casos[] = {
        {"opção desconhecida", base() << QStringLiteral("--xyz"), QStringLiteral("Opção desconhecida: --xyz")},
        {"tipo desconhecido", base() << QStringLiteral("--tipo") << QStringLiteral("anual"), QStringLiteral("Tipo de geração desconhecido")},
        {"município desconhecido", base() << QStringLiteral("--municipio") << QStringLiteral("9999"), QStringLiteral("Município desconhecido")},
        {"mês inválido", base() << QStringLiteral("--mes") << QStringLiteral("14"), QStringLiteral("Mês inválido")},
        {"entidade não numérica", base() << QStringLiteral("--entidade") << QStringLiteral("um"), QStringLiteral("Entidade inválida")},
        {"entidade inexistente", base() << QStringLiteral("--entidade") << QStringLiteral("99"),
         QStringLiteral("Entidade 99 não encontrada")},
        {"sem tipo", QStringList{QStringLiteral("gerar"), QStringLiteral("--ini"), inst.ini(), QStringLiteral("--entidade"),
                                 QStringLiteral("1"), QStringLiteral("--municipio"), QStringLiteral("1338"), QStringLiteral("--pasta"),
                                 inst.remessas()},
         QStringLiteral("Selecione pelo menos um Tipo de Geração.")},
        {"pasta inexistente", base() << QStringLiteral("--pasta") << inst.remessas() + QStringLiteral("/nao/existe"),
         QStringLiteral("Local onde o Arquivo será gerado Inexistente!")},
        {"sem mês", QStringList{QStringLiteral("gerar"), QStringLiteral("--ini"), inst.ini(), QStringLiteral("--entidade"),
                                QStringLiteral("1"), QStringLiteral("--municipio"), QStringLiteral("1338"), QStringLiteral("--tipo"),
                                QStringLiteral("mensal"), QStringLiteral("--pasta"), inst.remessas()},
         QStringLiteral("Escolha o Mês de Referência!")},
        // The pension fund's diary is locked at April.
        {"trava do diário", base() << QStringLiteral("--entidade") << QStringLiteral("3"),
         QStringLiteral("Não foram feitos os lançamentos do Diário referentes ao mês 05 - MAIO! Efetuar o lançamento no módulo "
                        "Diário / Razão!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const SaidaSicom s = sicom(c.argumentos);
        EXPECT_EQ(s.codigo, 2) << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(c.mensagem)) << s.err.toStdString();
        EXPECT_TRUE(s.out.isEmpty()) << s.out.toStdString();
        EXPECT_TRUE(arquivosEm(inst.remessas()).isEmpty());
    }
}

TEST_F(ComandoGerar, RemessaCompactadaEImpressaoDoLog) {
    // Before any run there is no log to print.
    const QString pdf = inst.remessas() + QStringLiteral("/log.pdf");
    SaidaSicom s = sicom({QStringLiteral("log"), QStringLiteral("--ini"), inst.ini(), QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(s.codigo, 2);
    EXPECT_TRUE(s.err.contains(QStringLiteral("Arquivo de Log não Encontrado!"))) << s.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));

    s = sicom(planejamento());
    const QString zip = inst.remessas() + QStringLiteral("/INSTR_PLAN/IP_01338_2017.ZIP");
    ASSERT_TRUE(QFileInfo(inst.log()).isFile()) << s.err.toStdString();
    EXPECT_EQ(s.codigo, 1) << s.err.toStdString();
    EXPECT_EQ(s.out.trimmed(), zip);
    EXPECT_TRUE(QFileInfo(zip).isFile());
    EXPECT_EQ(entradasZip(zip), arquivosEm(inst.remessas() + QStringLiteral("/INSTR_PLAN"), QStringLiteral("*.CSV")));
    EXPECT_TRUE(s.err.contains(QStringLiteral("IDE.CSV"))) << s.err.toStdString(); // one progress line per file

    s = sicom({QStringLiteral("log"), QStringLiteral("--ini"), inst.ini(), QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(s.out.trimmed(), pdf);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
}

// Every file of the monthly remittance is written: the demo's May run, with the errors its data carry on
// purpose, is packed and exits with 1 (errors in the log), naming the archive on stdout.
TEST_F(ComandoGerar, RemessaMensalInteiraECompactada) {
    SaidaSicom s = sicom(base() << QStringLiteral("--nao-exportar-licitacao") << QStringLiteral("--tempos"));
    EXPECT_EQ(s.codigo, 1) << s.err.toStdString();
    // --tempos: where the run's time went, by cause and for the ten slowest files.
    EXPECT_TRUE(s.err.contains(QStringLiteral("Tempos: preparo "))) << s.err.toStdString();
    EXPECT_EQ(s.err.section(QStringLiteral("Arquivos mais demorados:\n"), 1).split(u'\n').filter(QStringLiteral(" (consultas ")).size(), 10);
    EXPECT_EQ(s.out.trimmed(), inst.remessas() + QStringLiteral("/ACOMP_MENS/AM_01338_02_05_2017.ZIP"));
    EXPECT_FALSE(s.err.contains(QStringLiteral("Remessa incompleta"))) << s.err.toStdString();
    EXPECT_EQ(arquivosEm(inst.remessas(), QStringLiteral("*.ZIP")), QStringList{QStringLiteral("ACOMP_MENS/AM_01338_02_05_2017.ZIP")});
    EXPECT_EQ(entradasZip(inst.remessas() + QStringLiteral("/ACOMP_MENS/AM_01338_02_05_2017.ZIP")).size(), 42);
    EXPECT_TRUE(QFileInfo(inst.log()).isFile());
    QDir(inst.remessas() + QStringLiteral("/ACOMP_MENS")).removeRecursively();

    // The trial balance is whole: the demo's trial balance goes into its archive.
    s = sicom(base() << QStringLiteral("--tipo") << QStringLiteral("balancete"));
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(arquivosEm(inst.remessas(), QStringLiteral("*.ZIP")),
              QStringList{QStringLiteral("BALANCETE/BALANCETE_01338_02_05_2017.ZIP")});
    EXPECT_EQ(entradasZip(inst.remessas() + QStringLiteral("/BALANCETE/BALANCETE_01338_02_05_2017.ZIP")).size(), 4);
    QDir(inst.remessas() + QStringLiteral("/BALANCETE")).removeRecursively();
    // The statements are whole: the demo's statements go into their archive.
    s = sicom(base() << QStringLiteral("--tipo") << QStringLiteral("dcasp"));
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(arquivosEm(inst.remessas(), QStringLiteral("*.ZIP")),
              QStringList{QStringLiteral("DEMO_CONTABEIS/DCASP_ISOLADO_01338_02_2017.ZIP")});
    EXPECT_EQ(entradasZip(inst.remessas() + QStringLiteral("/DEMO_CONTABEIS/DCASP_ISOLADO_01338_02_2017.ZIP")).size(), 6);
    QDir(inst.remessas() + QStringLiteral("/DEMO_CONTABEIS")).removeRecursively();

    // A log-only run: the May data's errors make it exit with 1; no file is named as missing.
    s = sicom(base() << QStringLiteral("--apenas-log"));
    EXPECT_EQ(s.codigo, 1) << s.err.toStdString();
    EXPECT_FALSE(s.err.contains(QStringLiteral("O log não verificou os dados desses arquivos."))) << s.err.toStdString();
}

TEST_F(ComandoGerar, ZiparEApenasLog) {
    SaidaSicom s = sicom(planejamento() << QStringLiteral("--apenas-log"));
    EXPECT_EQ(s.codigo, 1) << s.err.toStdString();
    EXPECT_TRUE(s.out.isEmpty());
    EXPECT_TRUE(arquivosEm(inst.remessas()).isEmpty());

    s = sicom(planejamento() << QStringLiteral("--zipar"));
    EXPECT_EQ(s.codigo, 1) << s.err.toStdString();
    EXPECT_EQ(arquivosEm(inst.remessas()), QStringList{QStringLiteral("INSTR_PLAN/IP_01338_2017.ZIP")});
    EXPECT_FALSE(entradasZip(inst.remessas() + QStringLiteral("/INSTR_PLAN/IP_01338_2017.ZIP")).isEmpty());

    s = sicom(planejamento() << QStringLiteral("--teste") << QStringLiteral("--zipar"));
    EXPECT_EQ(s.codigo, 1) << s.err.toStdString();
    EXPECT_EQ(s.out.trimmed(), inst.remessas() + QStringLiteral("/INSTR_PLAN/IP_F0043_2017.ZIP"));
}

TEST(ComandoDemo, CriaAInstalacaoEGeraARemessaDeMaio) {
    QTemporaryDir pasta;
    const QString raiz = pasta.path() + QStringLiteral("/demo");
    const SaidaSicom s = sicom({QStringLiteral("demo"), QStringLiteral("--pasta"), raiz});
    // The demo ends normally with its remittance of May packed (its data carry errors on purpose).
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_FALSE(s.err.contains(QStringLiteral("ainda não construídos"))) << s.err.toStdString();
    EXPECT_TRUE(QFileInfo(raiz + QStringLiteral("/remessas/ACOMP_MENS/EMP.CSV")).isFile());
    EXPECT_TRUE(QFileInfo(raiz + QStringLiteral("/remessas/ACOMP_MENS/AM_01338_02_05_2017.ZIP")).isFile());
    EXPECT_TRUE(QFileInfo(raiz + QStringLiteral("/ARQ2017/LOG_ERROS.XML")).isFile());
}
