// `sicom verifica` as a clerk or a script calls it: the demo's remittances of the kinds whose files are all
// built pass the court's layout; an archive or a file it cannot read ends with 2 and a Portuguese message.

#include "engine/instalacao_demo.h"

#include "processo_sicom.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qstring_print.h"

// Messages of failed expectations name files and fields.
static std::ostream &operator<<(std::ostream &o, const QString &s) { return o << s.toStdString(); }

using namespace Qt::StringLiterals;

namespace {

class ComandoVerifica : public ::testing::Test {
protected:
    QStringList gerar(const QString &tipo) const {
        QStringList a{u"gerar"_s,  u"--ini"_s,  inst.ini(), u"--entidade"_s, u"1"_s,          u"--municipio"_s,
                      u"1338"_s,   u"--tipo"_s, tipo,       u"--pasta"_s,    inst.remessas(), u"--data-geracao"_s,
                      u"15/05/2017"_s};
        if (tipo == u"planejamento") a << u"--lrf"_s << u"1"_s;
        else a << u"--mes"_s << u"05"_s;
        return a;
    }
    InstalacaoDemo inst;
};

} // namespace

TEST_F(ComandoVerifica, RemessasDeDemonstracaoSeguemOLeiaute) {
    struct Caso {
        const char *tipo;
        const char *zip;
        const char *pasta;
    } casos[] = {
        {"planejamento", "/INSTR_PLAN/IP_01338_2017.ZIP", "/INSTR_PLAN"},
        {"inclusao", "/INCL_PROG/AIP_01338_2017.ZIP", "/INCL_PROG"},
    };
    for (const Caso &c : casos) {
        const SaidaSicom g = sicom(gerar(QString::fromLatin1(c.tipo)));
        ASSERT_TRUE(g.codigo == 0 || g.codigo == 1) << c.tipo << " " << g.err;
        const QString zip = inst.remessas() + QString::fromLatin1(c.zip);
        SaidaSicom s = sicom({u"verifica"_s, zip});
        EXPECT_EQ(s.codigo, 0) << c.tipo << "\n" << s.out << s.err;
        EXPECT_TRUE(s.out.contains(u"nenhum problema"_s)) << s.out;
        // The folder the run wrote, its kind found from the folder's name.
        QFile::remove(zip);
        s = sicom({u"verifica"_s, inst.remessas() + QString::fromLatin1(c.pasta)});
        EXPECT_EQ(s.codigo, 0) << c.tipo << "\n" << s.out << s.err;
    }
}

TEST_F(ComandoVerifica, ProblemaSaiComUmEIlegivelComDois) {
    ASSERT_TRUE(QDir().mkpath(inst.remessas() + u"/INCL_PROG"_s));
    const SaidaSicom g = sicom(gerar(u"inclusao"_s));
    ASSERT_TRUE(g.codigo == 0 || g.codigo == 1) << g.err;
    const QString pasta = inst.remessas() + u"/INCL_PROG"_s;
    QFile::remove(pasta + u"/AIP_01338_2017.ZIP"_s);

    // One record type the file does not have: reported with file, line and record.
    {
        QFile f(pasta + u"/CONSID.CSV"_s);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("77;X;\r\n");
    }
    SaidaSicom s = sicom({u"verifica"_s, pasta, u"--tipo"_s, u"inclusao"_s});
    EXPECT_EQ(s.codigo, 1) << s.out << s.err;
    EXPECT_TRUE(s.out.contains(u"CONSID.CSV, linha"_s) && s.out.contains(u"registro 77"_s)) << s.out;

    // The same file in UTF-8: not a Windows-1252 file.
    {
        QFile f(pasta + u"/CONSID.CSV"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("10;IDE;CONSIDERA\xC3\x87\xC3\x95" "ES;\r\n");
    }
    s = sicom({u"verifica"_s, pasta});
    EXPECT_EQ(s.codigo, 2) << s.out << s.err;
    EXPECT_TRUE(s.err.contains(u"UTF-8, não em Windows-1252"_s)) << s.err;

    // A damaged archive.
    const QString zip = inst.remessas() + u"/AM_01338_02_05_2017.ZIP"_s;
    {
        QFile f(zip);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PK\x03\x04 cortado");
    }
    s = sicom({u"verifica"_s, zip});
    EXPECT_EQ(s.codigo, 2) << s.out << s.err;
    EXPECT_TRUE(s.err.contains(u"não é um arquivo compactado ZIP válido"_s)) << s.err;

    struct Caso {
        const char *nome;
        QStringList argumentos;
        const char *mensagem;
    } casos[] = {
        {"sem caminho", {u"verifica"_s}, "Informe a remessa a verificar"},
        {"tipo desconhecido", {u"verifica"_s, pasta, u"--tipo"_s, u"anual"_s}, "Tipo de remessa desconhecido"},
        {"opção desconhecida", {u"verifica"_s, pasta, u"--xyz"_s}, "Opção desconhecida: --xyz"},
    };
    for (const Caso &c : casos) {
        s = sicom(c.argumentos);
        EXPECT_EQ(s.codigo, 2) << c.nome;
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.mensagem))) << c.nome << ": " << s.err;
    }
}

TEST(ComandoVerificaAjuda, DocumentaOComando) {
    const SaidaSicom s = sicom({u"--help"_s});
    EXPECT_EQ(s.codigo, 0);
    EXPECT_TRUE(s.out.contains(u"verifica"_s) && s.out.contains(u"Opções de verifica"_s)) << s.out;
}
