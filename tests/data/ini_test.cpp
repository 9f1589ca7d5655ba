// ArquivoIni reads and writes as Windows' profile functions do: the suite's Windows programs share
// these files with us.
#include "data/ini.h"

#include <QFile>
#include <QStringEncoder>
#include <QDir>
#include <QTemporaryDir>
#include "limite_arquivo.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray le(const QString &caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void escreve(const QString &caminho, const QByteArray &bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A TARV.INI as the suite writes it on Windows: mixed case, Windows-1252, CR LF and a stray LF.
const QByteArray kTarv =
    "; configuração do TARV\r\n"
    "[tarv]\r\n"
    "ANO = 2017 \r\n"
    "caminho_base_dados=  C:\\S\xC3O JO\xC3O\\TARV_8\\  \r\n"
    "Servidor=\r\n"
    "Municipio=\"Santa B\xE1rbara \"\n"
    "Apelido='x\"\r\n"
    "Ano=1999\r\n"
    "  ;Ano=1888\r\n"
    "SemIgual\r\n"
    "[Outra]\r\n"
    "Chave=1\r\n"
    "[TARV]\r\n"
    "DLL=segunda\r\n";

} // namespace

TEST(ArquivoIni, LeComoOWindows) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("TARV.INI");
    escreve(caminho, kTarv);
    const ArquivoIni ini(caminho);
    ASSERT_TRUE(ini.existe());

    struct Caso {
        const char *secao, *chave, *esperado;
    };
    const Caso casos[] = {
        {"TARV", "Ano", "2017"},                                // case-insensitive, trimmed, first wins
        {" Tarv ", " ano ", "2017"},                            // names trimmed
        {"TARV", "Caminho_Base_Dados", "C:\\S\u00C3O JO\u00C3O\\TARV_8\\"}, // Windows-1252 decoded
        {"TARV", "Servidor", ""},                              // present and empty: "" not the default
        {"TARV", "Municipio", "Santa B\u00E1rbara "},           // quotes dropped, inner blank kept
        {"TARV", "Apelido", "'x\""},                            // unmatched quotes stay
        {"TARV", "SemIgual", ""},
        {"TARV", "DLL", "padrao"},                              // the repeated section is not read
        {"OUTRA", "chave", "1"},
        {"TARV", "Inexistente", "padrao"},
        {"Nenhuma", "Ano", "padrao"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ini.le(QString::fromUtf8(c.secao), QString::fromUtf8(c.chave), QStringLiteral("padrao")),
                  QString::fromUtf8(c.esperado))
            << c.secao << "/" << c.chave;

    EXPECT_EQ(ini.secoes(), (QStringList{"tarv", "Outra"}));
    EXPECT_EQ(ini.chaves("TARV"), (QStringList{"ANO", "caminho_base_dados", "Servidor", "Municipio", "Apelido", "SemIgual"}));
    EXPECT_TRUE(ini.temChave("tarv", "servidor"));
    EXPECT_FALSE(ini.temChave("tarv", "dll"));
}

TEST(ArquivoIni, ArquivoAusenteEhVazio) {
    QTemporaryDir dir;
    const ArquivoIni ini(dir.filePath("NAOEXISTE.INI"));
    EXPECT_FALSE(ini.existe());
    EXPECT_EQ(ini.le("TARV", "Ano", "2007"), "2007");
    EXPECT_TRUE(ini.secoes().isEmpty());
}

TEST(ArquivoIni, MarcaUtf8EhLidaComoUtf8) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("a.ini");
    escreve(caminho, "\xEF\xBB\xBF[S]\nNome=Jo\xC3\xA3o\n");
    EXPECT_EQ(ArquivoIni(caminho).le("s", "nome"), QString::fromUtf8("João"));
}

// A UTF-8 file saved back in Windows-1252: characters outside the code page become "?", also those the
// encoder would drop without a trace (a byte-order mark or a zero-width space at the start of a line),
// so a key line never comes back as a section and a value saved is read back; a blank outside the code
// page is saved as a blank, so a section line stays a section.
TEST(ArquivoIni, CaracteresForaDoCodigoViramInterrogacaoAoSalvar) {
    const struct {
        const char *utf8;   // the line after "[TARV]" in the UTF-8 file
        const char *salva;  // the same line as saved
    } casos[] = {
        {"\xEF\xBB\xBF[tarv]", "?[tarv]"},
        {"\xE2\x80\x8B[tarv]", "?[tarv]"},
        {"Nome=Jo\xC3\xA3o \xF0\x9F\x98\x80", "Nome=Jo\xE3o ?"},
        {"Nome=\xE2\x82\xAC \xD0\x96", "Nome=\x80 ?"},
        {"Nome=a\xE2\x80\x83" "b", "Nome=a b"},
    };
    for (const auto &c : casos) {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("a.ini");
        escreve(caminho, QByteArray("\xEF\xBB\xBF[TARV]\n") + c.utf8 + "\n");
        ArquivoIni a(caminho);
        a.grava("TARV", "Ano", "2017");
        a.salva();
        EXPECT_EQ(le(caminho), QByteArray("[TARV]\r\n") + c.salva + "\r\nAno=2017\r\n") << c.salva;
        EXPECT_EQ(ArquivoIni(caminho).le("tarv", "ano"), "2017") << c.salva;
    }
    QTemporaryDir dir;
    const QString caminho = dir.filePath("b.ini");
    escreve(caminho, "\xEF\xBB\xBF\xE2\x80\x83[TARV]\nAno=2016\n");
    ArquivoIni a(caminho);
    a.grava("TARV", "Ano", "2017");
    a.salva();
    EXPECT_EQ(le(caminho), QByteArray(" [TARV]\r\nAno=2017\r\n"));
    EXPECT_EQ(ArquivoIni(caminho).le("tarv", "ano"), "2017");
}

TEST(ArquivoIni, GravaMantendoOResto) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("TCEMGPARAM.ini");
    escreve(caminho,
            "; escolhas\n"
            "[GERAL]\n"
            "Entidade=1\n"
            "Pasta=C:\\SICOM\n"
            "\n"
            "[ARQUIVOS]\n"
            "EMP=S\n");
    ArquivoIni ini(caminho);
    ini.grava("geral", "PASTA", QString::fromUtf8("/home/operador/remessas/Município"));
    ini.grava("GERAL", "Mes", "05");
    ini.grava("ARQUIVOS", "LQD", QString::fromUtf8("N\u4E2D")); // outside Windows-1252
    ini.grava("Nova", "Chave", "linha1\r\nlinha2");
    ini.salva();

    EXPECT_EQ(le(caminho), QByteArray("; escolhas\r\n"
                                      "[GERAL]\r\n"
                                      "Entidade=1\r\n"
                                      "Pasta=/home/operador/remessas/Munic\xEDpio\r\n"
                                      "Mes=05\r\n"
                                      "\r\n"
                                      "[ARQUIVOS]\r\n"
                                      "EMP=S\r\n"
                                      "LQD=N?\r\n"
                                      "[Nova]\r\n"
                                      "Chave=linha1  linha2\r\n"));
    const ArquivoIni relido(caminho);
    EXPECT_EQ(relido.le("GERAL", "Pasta"), QString::fromUtf8("/home/operador/remessas/Município"));
    EXPECT_EQ(relido.le("GERAL", "Mes"), "05");
}

TEST(ArquivoIni, GravaArquivoNovoEFalhaComMensagem) {
    QTemporaryDir dir;
    ArquivoIni novo(dir.filePath("sub/NOVO.INI"));
    EXPECT_FALSE(novo.existe());
    novo.grava("S", "K", "v");
    novo.salva();
    EXPECT_TRUE(novo.existe());
    EXPECT_EQ(le(dir.filePath("sub/NOVO.INI")), QByteArray("[S]\r\nK=v\r\n"));

    // A folder that cannot exist: its parent is a file.
    escreve(dir.filePath("arquivo"), "x");
    ArquivoIni impossivel(dir.filePath("arquivo/X.INI"));
    impossivel.grava("S", "K", "v");
    try {
        impossivel.salva();
        FAIL() << "salva should have failed";
    } catch (const ErroConfiguracao &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QString::fromUtf8("Não foi possível gravar o arquivo de configuração")));
        EXPECT_TRUE(e.mensagem().contains("X.INI"));
    }
}

TEST(ArquivoIni, GravacaoCurtaEhErroEOArquivoAnteriorFica) {
    // The file-size limit of the process makes the write fail (EFBIG), as a full disk does (ENOSPC): the
    // save is an error, the settings saved before are whole, and no temporary file is left behind.
    QTemporaryDir dir;
    const QString caminho = dir.filePath("TCEMGPARAM.ini");
    escreve(caminho, "[GERA2017]\r\nCAMINHO=/remessas\r\n");
    ArquivoIni ini(caminho);
    ini.grava("GERA2017", "CAMINHO", QString(5000, u'x'));

    bool falhou = false;
    {
        LimiteTamanhoArquivo discoCheio(1000);
        try {
            ini.salva();
        } catch (const ErroConfiguracao &) {
            falhou = true;
        }
    }

    EXPECT_TRUE(falhou);
    EXPECT_EQ(le(caminho), QByteArray("[GERA2017]\r\nCAMINHO=/remessas\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"TCEMGPARAM.ini"}));
}
