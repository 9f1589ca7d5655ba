// `sicom siace` on a copy of the demo installation: the files of a bimester in the folder given, their
// paths on stdout, and the exit codes (0 done, 1 done without a file chosen, 2 bad arguments or a run that could
// not finish).

#include "data/tdm.h"
#include "engine/instalacao_demo.h"
#include "processo_sicom.h"

#include <gtest/gtest.h>

#include <QDir>

#include "qstring_print.h"

namespace {

// Each TEST_F gets a new fixture object, so every test here works on its own InstalacaoDemo and
// the ini and remittance folder it provides.
class ComandoSiace : public ::testing::Test {
protected:
    // Runs entity 1, bimester 2, into the folder given. The cases add options after these, so they
    // depend on a repeated option taking its last value: "--bimestre 2 ... --bimestre 7" must fail
    // as bimester 7.
    QStringList base(const QString &pasta) const {
        return {QStringLiteral("siace"), QStringLiteral("--ini"), inst.ini(), QStringLiteral("--entidade"), QStringLiteral("1"),
                QStringLiteral("--bimestre"), QStringLiteral("2"), QStringLiteral("--pasta"), pasta};
    }
    InstalacaoDemo inst;
};

} // namespace

// A plain TEST, since help needs no installation. The listed words must all appear on stdout: the
// command, two of its options and one file name usable in --itens.
TEST(ComandoSiaceAjuda, DocumentaOComando) {
    const SaidaSicom s = sicom({QStringLiteral("--help")});
    EXPECT_EQ(s.codigo, 0);
    for (const char *opcao : {"siace", "--bimestre", "--itens", "DEDUCAORECEITA"})
        EXPECT_TRUE(s.out.contains(QString::fromLatin1(opcao))) << opcao;
}

// Every bad call must end with 2, name its problem on stderr and print nothing on stdout, because
// stdout carries only the paths of files written.
TEST_F(ComandoSiace, ArgumentosInvalidosSaemComDois) {
    const QString pasta = inst.remessas();
    struct Caso {
        const char *nome;
        QStringList argumentos;
        QString mensagem;
    } casos[] = {
        {"bimestre fora", QStringList{base(pasta)} << QStringLiteral("--bimestre") << QStringLiteral("7"), QStringLiteral("Bimestre inválido")},
        {"arquivo desconhecido", QStringList{base(pasta)} << QStringLiteral("--itens") << QStringLiteral("RECEITACORRENTE,XYZ"),
         QStringLiteral("Arquivo desconhecido: \"XYZ\"")},
        {"entidade inexistente", QStringList{base(pasta)} << QStringLiteral("--entidade") << QStringLiteral("99"),
         QStringLiteral("Entidade 99 não encontrada")},
        {"sem pasta", QStringList{base(pasta)} << QStringLiteral("--pasta") << QString(), QStringLiteral("Informe a pasta")},
        {"pasta inexistente", QStringList{base(pasta + QStringLiteral("/nao/existe"))}, QStringLiteral("não existe")},
        {"nada escolhido", QStringList{base(pasta)} << QStringLiteral("--itens") << QStringLiteral(","),
         QStringLiteral("Nenhum arquivo foi selecionado")},
    };
    // SCOPED_TRACE puts the case name on every failure inside this iteration.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const SaidaSicom s = sicom(c.argumentos);
        EXPECT_EQ(s.codigo, 2) << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(c.mensagem)) << s.err.toStdString();
        EXPECT_TRUE(s.out.isEmpty()) << s.out.toStdString();
    }
    // Checked once after all cases: none of the refused runs left a .TXT in the folder.
    EXPECT_TRUE(QDir(pasta).entryList({QStringLiteral("*.TXT")}, QDir::Files).isEmpty());
}

// The item list is matched without regard to case or the space after the comma: "receitacorrente"
// still yields RECEITACORRENTE.TXT.
TEST_F(ComandoSiace, SoOsArquivosEscolhidosListadosNaSaida) {
    const QString pasta = inst.remessas();
    const SaidaSicom s = sicom(QStringList{base(pasta)} << QStringLiteral("--itens") << QStringLiteral("receitacorrente, DEDUCAORECEITA"));
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // One path per line, each built from the folder exactly as passed. The completion message goes
    // to stderr, so stdout stays a clean list for scripts.
    EXPECT_EQ(s.out, pasta + QStringLiteral("/RECEITACORRENTE.TXT\n") + pasta + QStringLiteral("/DEDUCAORECEITA.TXT\n"));
    EXPECT_TRUE(s.err.contains(QStringLiteral("Geração de Arquivos Concluída!")));
    // The folder holds only the two chosen files, listed by name, so DEDUCAORECEITA.TXT comes
    // first here.
    EXPECT_EQ(QDir(pasta).entryList({QStringLiteral("*.TXT")}, QDir::Files),
              (QStringList{QStringLiteral("DEDUCAORECEITA.TXT"), QStringLiteral("RECEITACORRENTE.TXT")}));
}

// Deleting the previdenciary annex row leaves RECEITAPREV without its source. The braces end the
// TDM before sicom runs, so the command never runs while this test still holds that object.
TEST_F(ComandoSiace, ArquivoDaPrevidenciaSemOAnexoDoMesSaiComUmEDizPorque) {
    {
        TDM tdm(inst.ini());
        tdm.Conexao().executaScript(QStringLiteral("DELETE FROM XMLFORFILES WHERE NOMEARQUIVO = 'BIM04_RREO_ANEXO04_SICONFI.XML';"));
    }
    const QString pasta = inst.remessas();
    const SaidaSicom s = sicom(QStringList{base(pasta)} << QStringLiteral("--itens") << QStringLiteral("RECEITAPREV,METAARRECADACAO"));
    // One chosen file could not be built, so the run finishes with 1 rather than 0 or 2.
    EXPECT_EQ(s.codigo, 1) << s.err.toStdString();
    EXPECT_EQ(s.out, pasta + QStringLiteral("/METAARRECADACAO.TXT\n"));
    // Bimester 2 ends in month 04, which is why the missing annex is
    // BIM04_RREO_ANEXO04_SICONFI.XML. The reason follows the completion message on stderr.
    EXPECT_TRUE(s.err.contains(QStringLiteral("Geração de Arquivos Concluída!\nRECEITAPREV.TXT não foi gerado: falta o demonstrativo "
                                              "previdenciário do RREO (Anexo 04) do mês 04 (BIM04_RREO_ANEXO04_SICONFI.XML).")))
        << s.err.toStdString();
    // The file that could not be built is not left behind, not even empty.
    EXPECT_EQ(QDir(pasta).entryList({QStringLiteral("*.TXT")}, QDir::Files), QStringList{QStringLiteral("METAARRECADACAO.TXT")});
}
