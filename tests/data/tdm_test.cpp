// TDM: the suite's folder rules, the located configuration, and the three connections on small embedded
// databases created in a temporary folder (a server-mode case runs when SICOM_TEST_SERVER=1).
#include "data/tdm.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Sets (or unsets) an environment variable for the scope of a test.
class Ambiente {
public:
    // Remembers the earlier value only when the variable is set, so the destructor can tell "was
    // unset" from "was set to empty" and restore exactly that state.
    Ambiente(const char *nome, std::optional<QByteArray> valor) : nome_(nome) {
        if (qEnvironmentVariableIsSet(nome)) antes_ = qgetenv(nome);
        if (valor) qputenv(nome, *valor);
        else qunsetenv(nome);
    }
    // Puts back the state found at construction. When the same variable is nested, as with
    // SICOM_DB_USER in the credentials test, the inner object restores what the outer one set.
    ~Ambiente() {
        if (antes_) qputenv(nome_, *antes_);
        else qunsetenv(nome_);
    }

private:
    // Keeps the caller's pointer rather than a copy, so the name must outlive the object. Every
    // call here passes a string literal.
    const char *nome_;
    // Empty when the variable was unset before the test touched it.
    std::optional<QByteArray> antes_;
};

// Writes an INI in Windows-1252 with CR LF, as the suite's Windows programs leave it.
void escreveIni(const QString &caminho, const QStringList &linhas) {
    // Creates missing parent folders, so a test can write straight into a user folder that the
    // module has not yet created.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    // ASSERT_TRUE inside a void helper only leaves this helper. The calling test goes on and fails
    // on its own checks.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Accented letters such as "ã" become single Windows-1252 bytes. This exercises the module's
    // decoding of that encoding, not UTF-8.
    QStringEncoder enc("windows-1252");
    // Every line ends in CR LF, including the last one, so the final key is terminated like the
    // others.
    f.write(enc.encode(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// Reads the year straight from the file on disk, bypassing any TDM, to check what was or was not
// copied or overwritten.
QString leAno(const QString &caminho) { return ArquivoIni(caminho).le("TARV", "Ano"); }

// The message of the ErroConfiguracao raised by `f` (empty when none was raised).
template <typename F>
QString erroDe(F &&f) {
    // Only ErroConfiguracao is caught. Any other exception escapes and fails the test, so an
    // unexpected error type is not mistaken for "no error".
    try {
        f();
    } catch (const ErroConfiguracao &e) {
        return e.mensagem();
    }
    // Reached when `f` returns normally. Callers test isEmpty() to mean that nothing was raised.
    return {};
}

} // namespace

// ---------------------------------------------------------------- paths

TEST(TDMCaminhos, RegrasDoTarvIni) {
    // One row of the table: a label for failure output, the keys added after "Ano=2017", the suite
    // code passed to caminhoSuite and the exact path expected.
    struct Caso {
        const char *nome;
        QStringList ini;
        const char *codigo;
        const char *esperado;
    };
    // With SO_Servidor=LINUX the database paths use '/' and carry the "srvbd:" prefix.
    // Diretorio_Servidor gives the folder this machine sees, used by the "D" code.
    const QStringList linuxServidor{"Servidor=srvbd", "SO_Servidor=LINUX", "Caminho_Base_Dados=/dados/TARV_8/",
                                    "Diretorio_Servidor=/mnt/tarv/"};
    // Without SO_Servidor the expected paths keep backslashes. "D" resolves through the UNC share
    // in Diretorio_Servidor.
    const QStringList windowsServidor{"Servidor=srvbd", "Caminho_Base_Dados=C:\\TARV_8\\",
                                      "Diretorio_Servidor=\\\\srvbd\\TARV_8\\"};
    // An empty Servidor counts as local: every code resolves under Caminho_Base_Dados with no host
    // prefix.
    const QStringList windowsLocal{"Servidor=", "Caminho_Base_Dados=C:\\TARV_8\\"};
    // No Servidor key at all behaves like the empty one above.
    const QStringList linuxLocal{"Caminho_Base_Dados=/dados/TARV_8/"};
    // The expected values show the rules. B and D give the ARQ folder of Ano; BA, BA1 and BA2 go
    // back one, one and two years, so BA2 with Ano=2017 gives ARQ2015. TB and TD give TABDEF,
    // preferring the *_TABDEF keys. Codes are case-insensitive ("ba2"). A root holding a TARV_8
    // segment is cut after it before TABDEF is appended. A root without one gets TABDEF appended
    // directly.
    const Caso casos[] = {
        {"server+LINUX B", linuxServidor, "B", "srvbd:/dados/TARV_8/ARQ2017/"},
        {"server+LINUX BA", linuxServidor, "BA", "srvbd:/dados/TARV_8/ARQ2016/"},
        {"server+LINUX BA2", linuxServidor, "BA2", "srvbd:/dados/TARV_8/ARQ2015/"},
        {"server+LINUX D", linuxServidor, "D", "/mnt/tarv/ARQ2017/"},
        {"server+LINUX TB", linuxServidor, "TB", "srvbd:/dados/TARV_8/TABDEF/"},
        {"server+LINUX TB own keys", linuxServidor + QStringList{"ServidorTABDEF=srvtab", "Caminho_Base_Dados_TABDEF=/tabdef"}, "TB",
         "srvtab:/tabdef/TABDEF/"},
        {"server+LINUX TD", linuxServidor + QStringList{"Diretorio_Servidor_TABDEF=/mnt/tab/"}, "TD", "/mnt/tab/TABDEF/"},
        {"server+LINUX TD default", linuxServidor, "TD", "/mnt/tarv/TABDEF/"},
        {"server+WINDOWS B", windowsServidor, "B", "srvbd:C:\\TARV_8\\ARQ2017\\"},
        {"server+WINDOWS D", windowsServidor, "D", "\\\\srvbd\\TARV_8\\ARQ2017\\"},
        {"server+WINDOWS TB", windowsServidor, "TB", "srvbd:C:\\TARV_8\\TABDEF\\"},
        {"local Windows D", windowsLocal, "D", "C:\\TARV_8\\ARQ2017\\"},
        {"local Windows B", windowsLocal, "B", "C:\\TARV_8\\ARQ2017\\"},
        {"local Windows BA1", windowsLocal, "BA1", "C:\\TARV_8\\ARQ2016\\"},
        {"local Windows TB", windowsLocal, "TB", "C:\\TARV_8\\TABDEF\\"},
        {"local Windows TB cut at TARV_8", {"Caminho_Base_Dados=D:\\SISTEMAS\\TARV_8\\DADOS\\"}, "TB", "D:\\SISTEMAS\\TARV_8\\TABDEF\\"},
        {"local Windows TB own key", windowsLocal + QStringList{"Caminho_Base_Dados_TABDEF=E:\\TAB\\"}, "TB", "E:\\TAB\\TABDEF\\"},
        {"local Linux B", linuxLocal, "B", "/dados/TARV_8/ARQ2017/"},
        {"local Linux D", linuxLocal, "D", "/dados/TARV_8/ARQ2017/"},
        {"local Linux BA2", linuxLocal, "ba2", "/dados/TARV_8/ARQ2015/"},
        {"local Linux TB", linuxLocal, "TB", "/dados/TARV_8/TABDEF/"},
        {"local Linux TB own key", linuxLocal + QStringList{"Caminho_Base_Dados_TABDEF=/opt/tabdef"}, "TB", "/opt/tabdef/TABDEF/"},
        {"local Linux root without final /", {"Caminho_Base_Dados=/dados/TARV_8"}, "B", "/dados/TARV_8/ARQ2017/"},
        {"local Linux TB without TARV_8", {"Caminho_Base_Dados=/srv/contab/"}, "TB", "/srv/contab/TABDEF/"},
    };
    // One folder serves every case: each iteration overwrites the same TARV.INI.
    QTemporaryDir dir;
    for (const Caso &c : casos) {
        const QString ini = dir.filePath("TARV.INI");
        // The year is fixed at 2017, so every ARQ folder in the table is counted back from it.
        escreveIni(ini, QStringList{"[TARV]", "Ano=2017"} + c.ini);
        // A fresh TDM for each case, so nothing read for an earlier case can leak into this one.
        const TDM tdm(ini);
        // Streaming the label names the failing case among the two dozen checks.
        EXPECT_EQ(tdm.caminhoSuite(QString::fromLatin1(c.codigo)), QString::fromLatin1(c.esperado)) << c.nome;
    }
}

// With a server, the year's data folder of this machine is Diretorio_Servidor's: left empty it would be the
// folder the program happened to start in, so it is refused by its name.
TEST(TDMCaminhos, ServidorSemDiretorioServidorERecusado) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("TARV.INI");
    // Two variants, the key absent and the key holding only spaces, both expected to count as
    // empty. Blank values are therefore trimmed before the check.
    for (const QStringList &chaves : {QStringList{"Servidor=srvbd", "SO_Servidor=LINUX", "Caminho_Base_Dados=/dados/TARV_8/"},
                                      QStringList{"Servidor=srvbd", "SO_Servidor=LINUX", "Caminho_Base_Dados=/dados/TARV_8/", "Diretorio_Servidor=  "}}) {
        escreveIni(ini, QStringList{"[TARV]", "Ano=2017"} + chaves);
        // Construction does not complain. The error appears only when the "D" path is asked for.
        const TDM tdm(ini);
        const QString msg = erroDe([&] { tdm.caminhoSuite("D"); });
        // The message starts by naming the key, the section and the file, so a user knows what to
        // fill in.
        EXPECT_TRUE(msg.startsWith(QString::fromUtf8("A chave \"Diretorio_Servidor\" da seção [TARV] do TARV.INI está vazia"))) << msg.toStdString();
        // The database paths do not need it.
        EXPECT_EQ(tdm.caminhoSuite("B"), "srvbd:/dados/TARV_8/ARQ2017/");
    }
}

TEST(TDMCaminhos, StringConexaoAnt) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("TARV.INI");
    // Local Windows layout, so the previous-year path below has no host prefix and uses
    // backslashes.
    escreveIni(ini, {"[TARV]", "Ano=2017", "Caminho_Base_Dados=C:\\TARV_8\\"});
    const TDM windows(ini);
    // The first argument is the current year and the second the year wanted. The result is
    // ARQ<year>\TARV<year>.FDB under the root. The int and string overloads give the same shape.
    EXPECT_EQ(windows.StringConexaoAnt(2017, 2016), "C:\\TARV_8\\ARQ2016\\TARV2016.FDB");
    EXPECT_EQ(windows.StringConexaoAnt("2017", "2015"), "C:\\TARV_8\\ARQ2015\\TARV2015.FDB");

    escreveIni(ini, {"[TARV]", "Ano=2017", "Servidor=srvbd", "SO_Servidor=LINUX", "Caminho_Base_Dados=/dados/TARV_8/"});
    const TDM servidor(ini);
    // With a server, the host prefix and the '/' separators of SO_Servidor=LINUX apply here too.
    EXPECT_EQ(servidor.StringConexaoAnt(2017, 2016), "srvbd:/dados/TARV_8/ARQ2016/TARV2016.FDB");
    // A non-numeric year raises ErroConfiguracao. Calling size() only uses the returned value.
    EXPECT_FALSE(erroDe([&] { servidor.StringConexaoAnt("2017", "dois mil").size(); }).isEmpty());
}

TEST(TDMCaminhos, ChavesEmQualquerCaixaEValoresWindows1252) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("TARV.INI");
    // Lower-case section and keys, spaces around '=', a Windows-1252 "ã", and an upper-case empty
    // SERVIDOR. Keys are expected to match in any case and values to be trimmed and decoded.
    escreveIni(ini, {"[tarv]", "ano = 2017", QString::fromUtf8("caminho_base_dados=/dados/São João/TARV_8/"), "SERVIDOR="});
    const TDM tdm(ini);
    EXPECT_EQ(tdm.ano(), 2017);
    // The accented path comes back intact, and the empty SERVIDOR made the configuration local.
    EXPECT_EQ(tdm.caminhoSuite("B"), QString::fromUtf8("/dados/São João/TARV_8/ARQ2017/"));
}

TEST(TDMCaminhos, ErrosDeConfiguracao) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("TARV.INI");

    // Missing file: every use says which file.
    const TDM semIni(ini);
    // A missing file does not stop construction. The first path request raises an error that says
    // the file was not found and names its full path.
    const QString semArquivo = erroDe([&] { semIni.caminhoSuite("B"); });
    EXPECT_TRUE(semArquivo.contains(QString::fromUtf8("não foi encontrado"))) << semArquivo.toStdString();
    EXPECT_TRUE(semArquivo.contains(ini));

    struct Caso {
        const char *ano;
        const char *trecho;
    };
    // Bad years: empty, a letter O in place of a zero, only two digits, and a trailing letter.
    // Each message must name the "Ano" key. An empty value says it was not given, and each other
    // value is quoted back.
    for (const Caso &c : {Caso{"", "não foi informada"}, Caso{"2O17", "\"2O17\""}, Caso{"17", "\"17\""}, Caso{"2017a", "\"2017a\""}}) {
        escreveIni(ini, {"[TARV]", QStringLiteral("Ano=") + c.ano, "Caminho_Base_Dados=/dados/"});
        TDM tdm(ini);
        // Conexao() is used here, so the year is validated before any attempt to reach a database.
        const QString msg = erroDe([&] { tdm.Conexao(); });
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.trecho))) << c.ano << ": " << msg.toStdString();
        EXPECT_TRUE(msg.contains("\"Ano\"")) << msg.toStdString();
    }

    escreveIni(ini, {"[TARV]", "Ano=2017"});
    const TDM tdm(ini);
    // An unknown code, and BA followed by something other than digits, are both refused with the
    // code quoted.
    EXPECT_TRUE(erroDe([&] { tdm.caminhoSuite("X"); }).contains("\"X\""));
    EXPECT_TRUE(erroDe([&] { tdm.caminhoSuite("BAX"); }).contains("\"BAX\""));
}

// ---------------------------------------------------------------- located configuration

class TDMLocalConfiguracao : public ::testing::Test {
protected:
    // Both folders must exist. `programa` holds the TARV.INI beside the program, and each test
    // points XDG_CONFIG_HOME at `usuario`, so any user-side folder is created inside a temporary
    // directory.
    void SetUp() override {
        ASSERT_TRUE(programa.isValid() && usuario.isValid());
        ini = programa.filePath("TARV.INI");
    }
    QTemporaryDir programa, usuario;
    QString ini;
};

TEST_F(TDMLocalConfiguracao, SemTerminalServicesUsaAPastaDoPrograma) {
    // TERMINAL_SERVICES=N keeps the configuration in the program's folder.
    escreveIni(ini, {"[TARV]", "Ano=2017", "TERMINAL_SERVICES=N"});
    Ambiente xdg("XDG_CONFIG_HOME", usuario.path().toUtf8());
    const TDM tdm(ini);
    // The folder is returned with a trailing '/', ready for a file name to be appended.
    EXPECT_EQ(tdm.localConfiguracao("TARV.INI"), programa.path() + "/");
    EXPECT_EQ(tdm.arquivoConfiguracao(), ini);
    // Nothing may be created under the user's configuration folder when terminal services are off.
    EXPECT_FALSE(QFileInfo::exists(usuario.filePath("Belmarco")));
}

TEST_F(TDMLocalConfiguracao, CopiaParaAPastaDoUsuarioSemSobrescrever) {
    // The value " S " has spaces around it, so it is expected to be trimmed and still count as
    // yes.
    escreveIni(ini, {"[TARV]", "Ano=2017", "TERMINAL_SERVICES= S "});
    Ambiente xdg("XDG_CONFIG_HOME", usuario.path().toUtf8());
    // The user-side folder that the module is expected to build under XDG_CONFIG_HOME.
    const QString pastaUsuario = usuario.path() + "/Belmarco/TARV_8/";
    {
        // Inner scope: the first TDM copies the program's INI into the user folder and then reads
        // that copy.
        const TDM tdm(ini);
        EXPECT_EQ(tdm.arquivoConfiguracao(), pastaUsuario + "TARV.INI");
        EXPECT_EQ(leAno(pastaUsuario + "TARV.INI"), "2017");
    }
    // The user chose another year in their own copy: it is kept, also with forceCopy.
    escreveIni(pastaUsuario + "TARV.INI", {"[TARV]", "Ano=2016", "TERMINAL_SERVICES=S"});
    const TDM tdm(ini);
    // A new TDM reads the year from the user's copy, not from the program's 2017.
    EXPECT_EQ(tdm.ano(), 2016);
    // Passing true still leaves an existing copy alone, as the next check on disk shows.
    EXPECT_EQ(tdm.localConfiguracao("TARV.INI", true), pastaUsuario);
    EXPECT_EQ(leAno(pastaUsuario + "TARV.INI"), "2016");
    // A file the program's folder does not have cannot be copied: the program's folder.
    EXPECT_EQ(tdm.localConfiguracao("TCEMGPARAM.ini"), programa.path() + "/");
}

TEST_F(TDMLocalConfiguracao, PastaDoUsuarioQueNaoPodeSerCriadaUsaAPastaDoPrograma) {
    escreveIni(ini, {"[TARV]", "Ano=2017", "TERMINAL_SERVICES=S"});
    QFile arquivo(usuario.filePath("um-arquivo"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // XDG_CONFIG_HOME names a regular file, so no folder can be created under it. The module must
    // fall back to the program's folder and its INI.
    Ambiente xdg("XDG_CONFIG_HOME", usuario.filePath("um-arquivo").toUtf8()); // a file, not a folder
    const TDM tdm(ini);
    EXPECT_EQ(tdm.localConfiguracao("TARV.INI", true), programa.path() + "/");
    EXPECT_EQ(tdm.arquivoConfiguracao(), ini);
    EXPECT_EQ(tdm.ano(), 2017);
}

// ---------------------------------------------------------------- account, session, program

TEST(TDMPrograma, ContaDoBancoSessaoEVersao) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("TARV.INI");
    // The keys are written in mixed case. usuario_bd gives the account and Papel_BD the role.
    escreveIni(ini, {"[TARV]", "Ano=2017", "usuario_bd=ANA", "Papel_BD=CONTADOR"});
    // The SICOM_DB_* variables are cleared so the INI values are used, and the TARV_* session
    // variables are set, leaving the code unset.
    Ambiente u("SICOM_DB_USER", std::nullopt), s("SICOM_DB_PASSWORD", std::nullopt), r("SICOM_DB_ROLE", std::nullopt);
    Ambiente e("TARV_EMPRESA", QByteArray("3")), us("TARV_USUARIO", QByteArray("maria")), c("TARV_CODIGO", std::nullopt);

    TDM tdm(ini);
    fb::Credenciais cred = tdm.credenciais();
    EXPECT_EQ(cred.usuario, "ANA");
    // No password in the INI, so the default one applies.
    EXPECT_EQ(cred.senha, "masterkey");
    EXPECT_EQ(cred.papel, "CONTADOR");
    {
        // The environment overrides the INI's user and supplies the password. The same TDM picks
        // up the change, so credentials are read on every call rather than kept.
        Ambiente u2("SICOM_DB_USER", QByteArray("BETO")), s2("SICOM_DB_PASSWORD", QByteArray("segredo"));
        cred = tdm.credenciais();
        EXPECT_EQ(cred.usuario, "BETO");
        EXPECT_EQ(cred.senha, "segredo");
    }
    // With no INI at all the account defaults to SYSDBA, and no error is raised.
    EXPECT_EQ(TDM(dir.filePath("OUTRO.INI")).credenciais().usuario, "SYSDBA");

    EXPECT_EQ(tdm.getTARV_Empresa(), "3");
    EXPECT_EQ(tdm.getTARV_Usuario(), "maria");
    // An unset TARV_CODIGO reads as an empty string.
    EXPECT_EQ(tdm.getTARV_Codigo(), "");
    // Values defined on the module replace the ones taken from the environment.
    tdm.defineTARV_Usuario("joao");
    tdm.defineTARV_Codigo("");
    EXPECT_EQ(tdm.getTARV_Usuario(), "joao");
    EXPECT_EQ(tdm.getTARV_Codigo(), "");

    const QString versao = TDM::versaoPrograma();
    // The version must be four dot-separated numbers. A blank argument yields the same default,
    // and the form title embeds it.
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(versao).hasMatch()) << versao.toStdString();
    EXPECT_EQ(TDM::versaoPrograma("  "), versao);
    EXPECT_EQ(TDM::tituloForm(), "SICOM MG (" + versao + ")");
    EXPECT_EQ(TDM::Delimitador, ";");
}

TEST(TDMPrograma, Instancia) {
    QTemporaryDir dir;
    // Saves any module another suite installed, so it can be given back at the end of this test.
    TDM *antes = TDM::temInstancia() ? &TDM::instancia() : nullptr; // another suite's, given back at the end
    TDM::defineInstancia(nullptr);
    // With no instance set, instancia() throws std::logic_error instead of returning a dangling
    // reference.
    EXPECT_THROW(TDM::instancia(), std::logic_error);
    {
        // A module on the stack is installed as the instance for the length of this scope.
        TDM teste(dir.filePath("TARV.INI"));
        TDM::defineInstancia(&teste);
        EXPECT_EQ(&TDM::instancia(), &teste);
    }
    // Destroying the installed module clears the global, so instancia() cannot reach a destroyed
    // object.
    EXPECT_FALSE(TDM::temInstancia()); // a destroyed module is not left behind
    // Run only when no earlier instance exists. inicia creates the module, a second inicia throws,
    // and encerra removes it.
    if (!antes) {
        TDM &p = TDM::inicia(dir.filePath("TARV.INI"));
        EXPECT_EQ(&TDM::instancia(), &p);
        EXPECT_THROW(TDM::inicia(dir.filePath("TARV.INI")), std::logic_error);
        TDM::encerra();
        EXPECT_FALSE(TDM::temInstancia());
    }
    // Restores whatever was installed before, or null.
    TDM::defineInstancia(antes);
}

// ---------------------------------------------------------------- connections (embedded)

class TDMConexoes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The root ends in TARV_8/, so the TABDEF folder is expected at raiz + "TABDEF", as the
        // chart-of-accounts test checks.
        raiz = dir.path() + "/TARV_8/";
        ini = raiz + "TARV.INI";
        // An empty Servidor selects local, embedded databases under the temporary root.
        escreveIni(ini, {"[TARV]", "Ano=2017", "Servidor=", "Caminho_Base_Dados=" + raiz});
    }

    // An empty year database with the suite's tables this module reads.
    void criaAno(int ano) {
        // Uses the ARQ<year>/TARV<year>.FDB layout that caminhoSuite("B") produces, so the module
        // finds the file.
        const QString pasta = raiz + QStringLiteral("ARQ%1/").arg(ano);
        QDir().mkpath(pasta);
        fb::Banco b = fb::Banco::cria(pasta + QStringLiteral("TARV%1.FDB").arg(ano), fb::Credenciais{});
        b.executaScript(
            "CREATE TABLE CADCLI (CLNT1 VARCHAR(60), MEXER INTEGER, HABITANTES INTEGER);\n"
            "CREATE TABLE CONFIG_TARV (MODULO VARCHAR(30), PARAMETRO VARCHAR(60), DESCRICAO VARCHAR(200),\n"
            "  VALOR VARCHAR(200), TIPO VARCHAR(1), VALORESVALIDOS VARCHAR(200), DETALHAMENTO VARCHAR(200));\n");
        // MEXER holds the year, so a test can tell which year's database was read. The accented
        // name checks the round trip of text.
        fb::executa(b, "INSERT INTO CADCLI (CLNT1, MEXER, HABITANTES) VALUES (?, ?, ?)",
                    {QString::fromUtf8("PREFEITURA MUNICIPAL DE SÃO JOÃO"), ano, 12000});
        // Closes the file before the test opens it through TDM with the embedded engine.
        b.desconecta();
    }

    QTemporaryDir dir;
    QString raiz, ini;
};

TEST_F(TDMConexoes, AnoAtualParametrosECliente) {
    criaAno(2017);
    TDM tdm(ini);
    // The connection opens on the first call, and later calls return the same object.
    fb::Banco &b = tdm.Conexao();
    ASSERT_TRUE(b.conectado());
    EXPECT_EQ(b.caminho(), raiz + "ARQ2017/TARV2017.FDB");
    EXPECT_EQ(&tdm.Conexao(), &b); // kept

    // The stored value has quotes, SQL-looking text and surrounding spaces. The parameter name has
    // a quote too. Both keys are bound as values.
    fb::executa(b, "INSERT INTO CONFIG_TARV (MODULO, PARAMETRO, VALOR) VALUES (?, ?, ?)",
                {"TCEMG", "CAMINHO'S", QString::fromUtf8("  D'ÁGUA ' OR '1'='1  ")});
    fb::executa(b, "INSERT INTO CONFIG_TARV (MODULO, PARAMETRO, VALOR) VALUES (?, ?, ?)", {"TCEMG", "OUTRO", "X"});
    // The value comes back trimmed, with its inner quotes intact.
    EXPECT_EQ(tdm.RETORNA_PARAMETRO("TCEMG", "CAMINHO'S"), QString::fromUtf8("D'ÁGUA ' OR '1'='1"));
    EXPECT_EQ(tdm.RETORNA_PARAMETRO("TCEMG", "NAO EXISTE"), "");
    // A name shaped like an SQL injection matches nothing and returns empty.
    EXPECT_EQ(tdm.RETORNA_PARAMETRO("TCEMG", "X' OR '1'='1"), ""); // a value, never SQL

    Tabela &cli = tdm.CdsCliente();
    // Field names are looked up in any case ("clnt1"), and MEXER shows the 2017 database was read.
    EXPECT_EQ(cli.quantidade(), 1);
    EXPECT_EQ(cli.inteiro("MEXER"), 2017);
    EXPECT_EQ(cli.texto("clnt1"), QString::fromUtf8("PREFEITURA MUNICIPAL DE SÃO JOÃO"));
    fb::executa(b, "UPDATE CADCLI SET HABITANTES = 13500");
    // The client table is loaded once, so the later UPDATE is not seen until reabreCliente reloads
    // it.
    EXPECT_EQ(tdm.CdsCliente().inteiro("HABITANTES"), 12000); // loaded once
    tdm.reabreCliente();
    EXPECT_EQ(tdm.CdsCliente().inteiro("HABITANTES"), 13500);
}

TEST_F(TDMConexoes, BaseAusenteNaoDeixaConexaoPelaMetadeETentaDeNovo) {
    TDM tdm(ini);
    const QString caminho = raiz + "ARQ2017/TARV2017.FDB";
    try {
        // The year's file was never created, so the connection must fail with ErroConexao.
        tdm.Conexao();
        FAIL() << "the year's database does not exist";
    } catch (const ErroConexao &e) {
        // The message starts with a fixed sentence plus the full path. The engine's reason follows
        // on further lines, with its error codes attached.
        EXPECT_TRUE(e.mensagem().startsWith(QString::fromUtf8("Não foi possível efetuar a conexão com a base de dados ") + caminho))
            << e.mensagem().toStdString();
        EXPECT_GT(e.mensagem().split('\n').size(), 1); // the engine's reason follows
        EXPECT_FALSE(e.codigos().empty());
    }
    // After the file is created, the same TDM connects. The failed attempt left no half-open
    // connection behind.
    criaAno(2017);
    EXPECT_TRUE(tdm.Conexao().conectado());
    EXPECT_TRUE(tdm.reconecta().conectado());
}

TEST_F(TDMConexoes, AnoAnteriorEBancoExiste) {
    criaAno(2016);
    TDM tdm(ini);
    // bancoExiste looks for the file in the folder of the given code. BA is the previous year,
    // 2016, and no 2017 file was created.
    EXPECT_TRUE(tdm.bancoExiste("TARV2016.FDB", "BA"));
    EXPECT_TRUE(tdm.bancoExiste("TARV2017.FDB", "D") == false);
    // ConexaoAnt opens the previous year's database.
    EXPECT_EQ(tdm.ConexaoAnt().caminho(), raiz + "ARQ2016/TARV2016.FDB");
}

TEST_F(TDMConexoes, BaseDoPlanoDeContas) {
    TDM tdm(ini);
    try {
        // A missing chart-of-accounts database gives one fixed message that names the file.
        tdm.ConexaoPCASP();
        FAIL() << "TCE_PCASP.FDB does not exist";
    } catch (const ErroConexao &e) {
        EXPECT_EQ(e.mensagem(), QString::fromUtf8("Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema será finalizado."));
    }
    QDir().mkpath(raiz + "TABDEF");
    fb::Banco::cria(raiz + "TABDEF/TCE_PCASP.FDB", fb::Credenciais{}).desconecta();
    // In a local configuration TD and the TABDEF folder of the connection are the same place.
    EXPECT_TRUE(tdm.bancoExiste("TCE_PCASP.FDB", "TD"));
    EXPECT_EQ(tdm.ConexaoPCASP().caminho(), raiz + "TABDEF/TCE_PCASP.FDB");
}

TEST_F(TDMConexoes, BaseAbertaPorOutroProgramaSugereOServidor) {
    const QString isql = QStandardPaths::findExecutable("isql-fb");
    // The test needs a second engine process, so it is skipped when the isql-fb tool is absent.
    if (isql.isEmpty()) GTEST_SKIP() << "isql-fb not installed";
    criaAno(2017);
    const QString caminho = raiz + "ARQ2017/TARV2017.FDB";
    // Another process holds the file with its own embedded engine.
    QProcess outro;
    // Another process opens the same file with its own embedded engine.
    outro.start(isql, {"-q", "-user", "SYSDBA", caminho});
    ASSERT_TRUE(outro.waitForStarted());
    outro.write("SELECT COUNT(*) FROM CADCLI;\n");
    // Waiting for the query's output guarantees the file is held before TDM tries to open it.
    ASSERT_TRUE(outro.waitForReadyRead(20000));
    TDM tdm(ini);
    const QString msg = erroDe([&] { tdm.Conexao(); });
    // Ends the other process only after the message is captured.
    outro.write("QUIT;\n");
    outro.closeWriteChannel();
    outro.waitForFinished(20000);
    // Some engine setups share embedded files between processes. Then no error appears and there
    // is nothing to check.
    if (msg.isEmpty()) GTEST_SKIP() << "this engine configuration shares embedded files between processes";
    // The message must say the base is open in another program and point to the "Servidor" key.
    EXPECT_TRUE(msg.contains(QString::fromUtf8("já está aberta por outro programa"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains("\"Servidor\"")) << msg.toStdString();
}

// ---------------------------------------------------------------- server mode

TEST(TDMServidor, ServidorInacessivel) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("TARV.INI");
    // Port 1 of this machine: nobody listens there, the refusal is immediate.
    escreveIni(ini, {"[TARV]", "Ano=2017", "Servidor=127.0.0.1/1", "SO_Servidor=LINUX", "Caminho_Base_Dados=/dados/TARV_8/"});
    TDM tdm(ini);
    const QString msg = erroDe([&] { tdm.Conexao(); });
    // The server and port prefix the path with ':', as the database paths do.
    EXPECT_TRUE(msg.startsWith(QString::fromUtf8("Não foi possível efetuar a conexão com a base de dados 127.0.0.1/1:/dados/TARV_8/ARQ2017/TARV2017.FDB")))
        << msg.toStdString();
    EXPECT_TRUE(msg.contains(QString::fromUtf8("O servidor de banco de dados \"127.0.0.1/1\" não respondeu"))) << msg.toStdString();
}

TEST(TDMServidor, ConectaPeloServidor) {
    if (qEnvironmentVariable("SICOM_TEST_SERVER") != QLatin1String("1"))
        GTEST_SKIP() << "set SICOM_TEST_SERVER=1 with a Firebird server on 127.0.0.1";
    QTemporaryDir dir;
    // The server runs under its own account: it must reach the folder.
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777));
    const QString raiz = dir.path() + "/TARV_8/";
    QDir().mkpath(raiz + "ARQ2017");
    QFile::setPermissions(raiz, QFileDevice::Permissions(0x7777));
    QFile::setPermissions(raiz + "ARQ2017", QFileDevice::Permissions(0x7777));
    const QString ini = raiz + "TARV.INI";
    escreveIni(ini, {"[TARV]", "Ano=2017", "Servidor=127.0.0.1", "SO_Servidor=LINUX", "Caminho_Base_Dados=" + raiz});
    TDM tdm(ini);
    {
        // The database is created through the server with the module's credentials, so the later
        // connection opens the same file.
        fb::Banco b = fb::Banco::cria("127.0.0.1:" + raiz + "ARQ2017/TARV2017.FDB", tdm.credenciais());
        b.executaScript("CREATE TABLE CONFIG_TARV (MODULO VARCHAR(30), PARAMETRO VARCHAR(60), VALOR VARCHAR(200));\n");
        // The value is stored with spaces and is expected back trimmed.
        fb::executa(b, "INSERT INTO CONFIG_TARV VALUES (?, ?, ?)", {"M", "P", " V "});
        b.desconecta();
    }
    EXPECT_EQ(tdm.Conexao().caminho(), "127.0.0.1:" + raiz + "ARQ2017/TARV2017.FDB");
    EXPECT_EQ(tdm.RETORNA_PARAMETRO("M", "P"), "V");
    // Removes the database through the server that created it.
    tdm.Conexao().apaga();
}
