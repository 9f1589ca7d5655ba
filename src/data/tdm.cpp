/*
 * Implements the database module: one instance held by an owner local to this file plus a separate
 * current pointer, the configuration read from the TARV.INI that localConfiguracao locates, folder
 * codes turned into paths by caminhoSuite from keys of section [TARV], and three connections
 * opened on first use. All three connections go through abre, which turns an engine error into
 * ErroConexao with a Portuguese message chosen by mensagemConexao. ano, configuracao and
 * caminhoSuite raise ErroConfiguracao only when a call needs a file or key that is missing.
 * Session values take what the program set first, then environment variables.
 */
#include "data/tdm.h"

#include "engine/formata.h"

#include "versao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtDebug>

namespace {

constexpr intptr_t gdsJaAberto = 335545107; // Database already opened with engine instance, incompatible ...
constexpr intptr_t gdsRedeLocal = 335544722; // Network error (connection lost)

// Every key this module reads from TARV.INI, including the per-user switch and the database
// account, is looked up in this section.
const QString kSecao = QStringLiteral("TARV");

// `atual` is what instancia() returns and `proprio()` owns what inicia created; the two differ
// after defineInstancia, so inicia, encerra and the destructor compare them before touching
// either.
TDM *atual = nullptr;
std::unique_ptr<TDM> &proprio() {
    static std::unique_ptr<TDM> p;
    return p;
}

// Before a QCoreApplication exists, applicationDirPath cannot be asked, so the executable's folder
// comes from /proc/self/exe, with symbolic links resolved by canonicalFilePath.
QString pastaExecutavel() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    return QFileInfo(exe.canonicalFilePath()).absolutePath();
}

// `nome` inside `pasta`, matched ignoring case as Windows does (the suite's files are written in
// capitals, an installation copied by hand may have them in lower case).
QString arquivoNaPasta(const QString &pasta, const QString &nome) {
    // The exact name is tried first, so the folder is listed only when that fails; when no entry
    // matches, the exact path is still returned, so later messages name the file that was
    // expected.
    const QString exato = pasta + nome;
    if (QFileInfo::exists(exato)) return exato;
    const QStringList achados = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
    for (const QString &a : achados)
        if (a.compare(nome, Qt::CaseInsensitive) == 0) return pasta + a;
    return exato;
}

QString comSeparador(const QString &pasta, const QString &sep) {
    // An empty folder stays empty instead of becoming a lone separator, which would make a
    // relative name absolute; a folder already ending in either separator is left as is, e.g.
    // "C:\TARV_8" with "\" gives "C:\TARV_8\".
    if (pasta.isEmpty() || pasta.endsWith(u'/') || pasta.endsWith(u'\\')) return pasta;
    return pasta + sep;
}

// The separator of a local path: "\" for a Windows path (one that holds "\"), "/" for the others.
QString separadorLocal(const QString &caminho, const QString &separadorWindows) {
    return caminho.contains(u'\\') ? separadorWindows : QStringLiteral("/");
}

// The server named in "server:path" (empty for a local path; "C:\..." is a drive, not a server).
QString servidorDe(const QString &caminho) {
    // Requiring i > 1 rejects the colon of a drive letter: "C:\dados" has i = 1 and gives no
    // server, while "srv:/dados" has i = 3 and gives "srv".
    const qsizetype i = caminho.indexOf(u':');
    return i > 1 ? caminho.left(i) : QString();
}

QString mensagemConexao(const QString &caminho, const fb::ErroBanco &e) {
    const QString inicio = QStringLiteral("Não foi possível efetuar a conexão com a base de dados %1").arg(caminho);
    const QString motivo = e.mensagem();
    // Cases are tested in this order: file already opened, network failure, rejected login,
    // anything else. Each tests the engine's code first and its English text as a fallback. Every
    // branch appends the engine's own message after the Portuguese explanation.
    if (e.tem(gdsJaAberto) || motivo.contains(QLatin1String("already opened"), Qt::CaseInsensitive)) {
        return inicio + QStringLiteral(
                            ".\nA base de dados já está aberta por outro programa neste computador: sem servidor de "
                            "banco de dados, apenas um programa pode abrir cada base de cada vez.\nFeche o outro "
                            "programa ou informe o servidor de banco de dados na chave \"Servidor\" da seção [TARV] "
                            "do arquivo TARV.INI, para que vários usuários trabalhem ao mesmo tempo.\n") +
               motivo;
    }
    if (e.tem(fb::gds::network_error) || e.tem(gdsRedeLocal) ||
        motivo.contains(QLatin1String("Unable to complete network request"), Qt::CaseInsensitive)) {
        return inicio + QStringLiteral(".\nO servidor de banco de dados \"%1\" não respondeu. Verifique se ele está "
                                       "ativo e acessível por este computador (chave \"Servidor\" do arquivo "
                                       "TARV.INI).\n")
                            .arg(servidorDe(caminho)) +
               motivo;
    }
    if (e.tem(fb::gds::login)) {
        return inicio + QStringLiteral(".\nO usuário ou a senha do banco de dados não foram aceitos pelo servidor. "
                                       "Verifique as chaves \"Usuario_BD\" e \"Senha_BD\" do arquivo TARV.INI ou as "
                                       "variáveis de ambiente SICOM_DB_USER e SICOM_DB_PASSWORD.\n") +
               motivo;
    }
    return inicio + u'\n' + motivo;
}

QString doAmbiente(const char *variavel) { return qEnvironmentVariable(variavel); }

} // namespace

// ---------------------------------------------------------------- instance

TDM::TDM(const QString &arquivoIni) {
    // An explicit file fixes the program's folder to that file's folder, whatever the file is
    // called; otherwise the executable's folder is used and "TARV.INI" is matched ignoring case.
    if (arquivoIni.isEmpty()) {
        pastaPrograma_ = comSeparador(pastaExecutavel(), QStringLiteral("/"));
        arquivoPrograma_ = arquivoNaPasta(pastaPrograma_, QStringLiteral("TARV.INI"));
    } else {
        const QFileInfo fi(arquivoIni);
        pastaPrograma_ = comSeparador(fi.absolutePath(), QStringLiteral("/"));
        arquivoPrograma_ = fi.absoluteFilePath();
    }
    // Only reads; a missing file is left for configuracao() to report when it is first needed.
    recarregaConfiguracao();
}

TDM::~TDM() {
    // Cleared before the connections are closed, so instancia() can never return a module being
    // destroyed, including one installed through defineInstancia.
    if (atual == this) atual = nullptr;
    desconecta();
}

TDM &TDM::inicia(const QString &arquivoIni) {
    // A second call is refused only while the owned module is current; after defineInstancia
    // pointed elsewhere, this replaces the owned module and makes the new one current.
    if (atual && atual == proprio().get()) throw std::logic_error("TDM::inicia called twice");
    proprio() = std::make_unique<TDM>(arquivoIni);
    atual = proprio().get();
    return *atual;
}

TDM &TDM::instancia() {
    if (!atual) throw std::logic_error("TDM::instancia called before TDM::inicia");
    return *atual;
}

bool TDM::temInstancia() { return atual != nullptr; }

void TDM::encerra() {
    // A module installed through defineInstancia stays current; only the owned one is dropped.
    if (atual == proprio().get()) atual = nullptr;
    proprio().reset();
}

void TDM::defineInstancia(TDM *tdm) { atual = tdm; }

// ---------------------------------------------------------------- configuration

void TDM::recarregaConfiguracao() {
    // Only the file name is passed on: localConfiguracao picks the folder, and when it answers the
    // program's folder the already located path (with the case found on disk) is kept.
    const QString nome = QFileInfo(arquivoPrograma_).fileName();
    const QString pasta = localConfiguracao(nome);
    config_ = ArquivoIni(pasta == pastaPrograma_ ? arquivoPrograma_ : pasta + nome);
}

const ArquivoIni &TDM::configuracao() const {
    if (!config_.existe()) {
        throw ErroConfiguracao(QStringLiteral("O arquivo de configuração %1 não foi encontrado.\nInforme o "
                                              "arquivo TARV.INI da instalação (opção --ini) ou copie-o para a "
                                              "pasta do programa.")
                                   .arg(config_.caminho()));
    }
    return config_;
}

int TDM::ano() const {
    const ArquivoIni &c = configuracao();
    const QString v = c.le(kSecao, QStringLiteral("Ano")).trimmed();
    if (v.isEmpty()) {
        throw ErroConfiguracao(QStringLiteral("A chave \"Ano\" da seção [TARV] não foi informada no arquivo de "
                                              "configuração %1.")
                                   .arg(c.caminho()));
    }
    // Checked after trimming, so " 2017 " is accepted while "17" or "20170" raise; the value is
    // not compared with any range of years.
    static const QRegularExpression quatroDigitos(QStringLiteral("^[0-9]{4}$"));
    if (!quatroDigitos.match(v).hasMatch()) {
        throw ErroConfiguracao(QStringLiteral("O ano \"%1\" da chave \"Ano\" do arquivo de configuração %2 não é "
                                              "válido: informe o ano com quatro dígitos, por exemplo 2017.")
                                   .arg(v, c.caminho()));
    }
    return v.toInt();
}

QString TDM::localConfiguracao(const QString &fileName, bool forceCopy) const {
    const ArquivoIni ini(arquivoPrograma_);
    // The switch is read from the program folder's TARV.INI, never from a per-user copy, and only
    // the exact trimmed value "S" turns it on ("s" does not).
    if (ini.le(kSecao, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")).trimmed() != QLatin1String("S"))
        return pastaPrograma_;

    // Linux counterpart of %APPDATA%: the user's configuration folder (XDG; a relative value is ignored).
    QString base = doAmbiente("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is treated as unset; with no HOME either, there is no per-user
    // folder and the program's folder is used.
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        const QString home = doAmbiente("HOME");
        if (home.isEmpty()) return pastaPrograma_;
        base = home + QStringLiteral("/.config");
    }
    const QString pasta = QDir::cleanPath(base) + QStringLiteral("/Belmarco/TARV_8/");
    const QString destino = pasta + fileName;
    // With forceCopy and an existing copy only the folder is created; the inner existence test
    // keeps the user's file from being overwritten.
    if (!QFileInfo::exists(destino) || forceCopy) {
        if (!QDir().mkpath(pasta)) {
            qWarning() << "Per-user configuration folder cannot be created:" << pasta;
            return pastaPrograma_;
        }
        if (!QFileInfo::exists(destino)) {
            const QString origem = arquivoNaPasta(pastaPrograma_, fileName);
            if (!QFile::copy(origem, destino)) {
                qWarning() << "Configuration file cannot be copied:" << origem << "->" << destino;
                return pastaPrograma_;
            }
            // The copy is the user's own: it must be writable even when the installation's is not.
            QFile::setPermissions(destino, QFile::permissions(destino) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
    // The folder is answered only if the file is really there, so a caller never gets a folder
    // lacking the file.
    return QFileInfo::exists(destino) ? pasta : pastaPrograma_;
}

QString TDM::caminhoSuite(const QString &codigo) const {
    const ArquivoIni &c = configuracao();
    const auto chave = [&](const char *nome) { return c.le(kSecao, QLatin1String(nome)).trimmed(); };
    const QString cod = codigo.trimmed().toUpper();
    const QString servidor = chave("Servidor");
    // Any value other than LINUX, ignoring case, including an empty one, gives the Windows
    // separator for server paths.
    const QString sepServidor =
        chave("SO_Servidor").compare(QLatin1String("LINUX"), Qt::CaseInsensitive) == 0 ? QStringLiteral("/") : QStringLiteral("\\");
    const QString windows = QStringLiteral("\\");

    // Example for year 2017: with Servidor "srv" and base "D:\TARV_8" the result is
    // "srv:D:\TARV_8\ARQ2017\"; with no server and base "/dados/TARV_8" it is
    // "/dados/TARV_8/ARQ2017/".
    const auto pastaDoAno = [&](int ano) {
        const QString base = chave("Caminho_Base_Dados");
        const QString arq = QStringLiteral("ARQ") + QString::number(ano);
        if (!servidor.isEmpty()) return servidor + u':' + comSeparador(base, sepServidor) + arq + sepServidor;
        const QString sep = separadorLocal(base, windows);
        return comSeparador(base, sep) + arq + sep;
    };
    // Root of the table-definitions database: its own key, else the database root up to "TARV_8".
    const auto raizTabdef = [&] {
        QString r = chave("Caminho_Base_Dados_TABDEF");
        if (r.isEmpty()) {
            r = chave("Caminho_Base_Dados");
            // Cutting at i + 6 keeps the match itself, the six characters of "TARV_8":
            // "D:\TARV_8\BASES" becomes "D:\TARV_8"; with no match the whole root is kept.
            const qsizetype i = r.indexOf(QLatin1String("TARV_8"), 0, Qt::CaseInsensitive);
            if (i >= 0) r = r.left(i + 6);
        }
        return r;
    };

    if (cod == QLatin1String("B")) return pastaDoAno(ano());
    if (cod.startsWith(QLatin1String("BA"))) {
        bool ok = true;
        // "BA" alone means one year back and "BA3" means three; with year 2017, "BA2" gives the
        // ARQ2015 folder. A non-numeric tail leaves ok false and falls through to the unknown-code
        // error.
        const int n = cod.size() == 2 ? 1 : cod.mid(2).toInt(&ok);
        if (ok) return pastaDoAno(ano() - n);
    } else if (cod == QLatin1String("D")) {
        if (servidor.isEmpty()) return pastaDoAno(ano());
        const QString dir = chave("Diretorio_Servidor");
        // Without it the year's data folder (the validation log, the settings) would be wherever the program
        // was started from.
        if (dir.trimmed().isEmpty())
            throw ErroConfiguracao(QStringLiteral("A chave \"Diretorio_Servidor\" da seção [TARV] do TARV.INI está vazia: com \"Servidor\" "
                                                  "preenchido, ela deve indicar a pasta desta máquina onde ficam as pastas ARQ<ano> "
                                                  "da instalação."));
        const QString sep = separadorLocal(dir, windows);
        return comSeparador(dir, sep) + QStringLiteral("ARQ") + QString::number(ano()) + sep;
    } else if (cod == QLatin1String("TB")) {
        const QString raiz = raizTabdef();
        if (!servidor.isEmpty()) {
            QString srv = chave("ServidorTABDEF");
            if (srv.isEmpty()) srv = servidor;
            return srv + u':' + comSeparador(raiz, sepServidor) + QStringLiteral("TABDEF") + sepServidor;
        }
        const QString sep = separadorLocal(raiz, sepServidor);
        return comSeparador(raiz, sep) + QStringLiteral("TABDEF") + sep;
    } else if (cod == QLatin1String("TD")) {
        // The table-definitions folder as this machine sees it (a shared folder when there is a server).
        if (servidor.isEmpty()) return caminhoSuite(QStringLiteral("TB"));
        QString dir = chave("Diretorio_Servidor_TABDEF");
        if (dir.isEmpty()) dir = chave("Diretorio_Servidor");
        const QString sep = separadorLocal(dir, windows);
        return comSeparador(dir, sep) + QStringLiteral("TABDEF") + sep;
    }
    throw ErroConfiguracao(QStringLiteral("Código de caminho desconhecido: \"%1\".").arg(codigo));
}

QString TDM::StringConexaoAnt(int anoAtual, int anoAnt) const {
    // Example: years 2017 and 2015 give caminhoSuite("BA2") + "TARV2015.FDB".
    return caminhoSuite(QStringLiteral("BA") + QString::number(anoAtual - anoAnt)) + QStringLiteral("TARV") +
           QString::number(anoAnt) + QStringLiteral(".FDB");
}

QString TDM::StringConexaoAnt(const QString &anoAtual, const QString &anoAnt) const {
    bool ok1 = false, ok2 = false;
    const int a = anoAtual.trimmed().toInt(&ok1);
    const int b = anoAnt.trimmed().toInt(&ok2);
    // Both texts are trimmed first, so " 2017" parses; either one failing to parse raises before
    // any path is built.
    if (!ok1 || !ok2)
        throw ErroConfiguracao(QStringLiteral("Ano inválido para a base de dados anterior: \"%1\", \"%2\".").arg(anoAtual, anoAnt));
    return StringConexaoAnt(a, b);
}

bool TDM::bancoExiste(const QString &fileName, const QString &codigo) const {
    QString cod = codigo.trimmed().toUpper();
    // Only the first "D" is replaced, so "D" becomes "B" and "TD" becomes "TB": a data-folder code
    // asks for its matching database folder.
    const qsizetype d = cod.indexOf(u'D');
    if (d >= 0) cod[d] = u'B';
    const QString caminho = caminhoSuite(cod) + fileName;
    try {
        // Attaching is the existence test itself; any engine error, not only a missing file,
        // counts as absent and is only logged.
        fb::Banco b = fb::Banco::conecta(caminho, credenciais());
        b.desconecta();
        return true;
    } catch (const fb::ErroBanco &e) {
        qWarning().noquote() << "Database" << caminho << "cannot be attached:" << e.mensagem();
        return false;
    }
}

fb::Credenciais TDM::credenciais() const {
    // Precedence is: non-empty environment variable, then the trimmed TARV.INI key, then the
    // default. config_.existe() is tested so the account can be read without raising when TARV.INI
    // is missing.
    const auto le = [&](const char *variavel, const char *chave, const char *padrao) {
        QString v = doAmbiente(variavel);
        if (v.isEmpty() && config_.existe()) v = config_.le(kSecao, QLatin1String(chave)).trimmed();
        return v.isEmpty() ? QString::fromLatin1(padrao) : v;
    };
    fb::Credenciais c;
    c.usuario = le("SICOM_DB_USER", "Usuario_BD", "SYSDBA");
    c.senha = le("SICOM_DB_PASSWORD", "Senha_BD", "masterkey");
    c.papel = le("SICOM_DB_ROLE", "Papel_BD", "");
    return c;
}

QString TDM::cnpjFornecedorSoftware() const {
    // Only digits are kept, so a value with no digits at all falls back to the default.
    const QString v = config_.existe() ? somenteNumeros(config_.le(kSecao, QStringLiteral("CNPJ_Fornecedor_Software"))) : QString();
    return v.isEmpty() ? CnpjFornecedorSoftwarePadrao : v;
}

// ---------------------------------------------------------------- connections

fb::Banco &TDM::abre(fb::Banco &banco, const QString &caminho) {
    try {
        // On failure `banco` is never assigned, so it stays closed and the next call to the same
        // connection tries again.
        banco = fb::Banco::conecta(caminho, credenciais());
    } catch (const fb::ErroBanco &e) {
        qWarning().noquote() << "Connection to" << caminho << "failed:" << e.mensagem();
        throw ErroConexao(mensagemConexao(caminho, e), e.codigos());
    }
    return banco;
}

fb::Banco &TDM::Conexao() {
    if (conexao_.conectado()) return conexao_;
    // ano() is read first, so a bad "Ano" raises ErroConfiguracao before any attachment is tried.
    const int a = ano();
    return abre(conexao_, caminhoSuite(QStringLiteral("B")) + QStringLiteral("TARV") + QString::number(a) + QStringLiteral(".FDB"));
}

fb::Banco &TDM::ConexaoAnt() {
    if (conexaoAnt_.conectado()) return conexaoAnt_;
    const int a = ano();
    return abre(conexaoAnt_, StringConexaoAnt(a, a - 1));
}

fb::Banco &TDM::ConexaoPCASP() {
    if (conexaoPCASP_.conectado()) return conexaoPCASP_;
    const QString arquivo = QStringLiteral("TCE_PCASP.FDB");
    // Existence is probed with a separate attachment under "TD" (read as "TB" by bancoExiste);
    // only then is the kept connection opened under "TB".
    if (!bancoExiste(arquivo, QStringLiteral("TD")))
        throw ErroConexao(QStringLiteral("Base de Dados do sistema não encontrada ") + arquivo +
                          QStringLiteral("!!! O Sistema será finalizado."));
    return abre(conexaoPCASP_, caminhoSuite(QStringLiteral("TB")) + arquivo);
}

fb::Banco &TDM::reconecta() {
    try {
        // Failures while closing are swallowed so that the reconnection below is always attempted.
        conexao_.desconecta();
    } catch (const fb::ErroBanco &e) {
        // A broken connection cannot be detached cleanly; it is dropped all the same.
        qWarning().noquote() << "Closing the year's connection failed:" << e.mensagem();
    }
    return Conexao();
}

void TDM::desconecta() {
    // Each connection is closed inside its own try, so one failure neither stops the others from
    // closing nor escapes; the destructor depends on this.
    for (fb::Banco *b : {&conexao_, &conexaoAnt_, &conexaoPCASP_}) {
        try {
            b->desconecta();
        } catch (const fb::ErroBanco &e) {
            qWarning().noquote() << "Closing" << b->caminho() << "failed:" << e.mensagem();
        }
    }
}

QString TDM::RETORNA_PARAMETRO(const QString &modulo, const QString &parametro) {
    // Goes through Conexao(), so asking for a parameter opens the year's database if it is not
    // open yet.
    fb::Transacao tr(Conexao(), true);
    const Valor v = fb::escalar(tr, QStringLiteral("SELECT A.VALOR FROM CONFIG_TARV A WHERE A.MODULO = ? AND A.PARAMETRO = ?"),
                                {Valor(modulo), Valor(parametro)});
    tr.confirma();
    return v.texto().trimmed();
}

Tabela &TDM::CdsCliente() {
    if (!cliente_.aberta()) reabreCliente();
    return cliente_;
}

void TDM::reabreCliente() {
    // Loads into a fresh table and moves it in only after the commit, so a failed query leaves
    // cliente_ as it was.
    Tabela nova;
    fb::Transacao tr(Conexao(), true);
    fb::carregaTabela(tr, QStringLiteral("select * from cadcli"), {}, nova);
    tr.confirma();
    cliente_ = std::move(nova);
}

// ---------------------------------------------------------------- program and session

QString TDM::versaoPrograma(const QString &prefixo) {
    // The version text comes from the SICOM_VERSAO macro of versao.h; a blank prefix gives it
    // alone.
    const QString versao = QStringLiteral(SICOM_VERSAO);
    if (prefixo.trimmed().isEmpty()) return versao;
    return prefixo + QStringLiteral(" (") + versao + u')';
}

QString TDM::tituloForm() { return versaoPrograma(QStringLiteral("SICOM MG")); }

// A value set by the program wins even when it is empty, because only an unset optional falls back
// to the environment.
QString TDM::getTARV_Empresa() const { return empresa_ ? *empresa_ : doAmbiente("TARV_EMPRESA"); }
QString TDM::getTARV_Usuario() const { return usuario_ ? *usuario_ : doAmbiente("TARV_USUARIO"); }
QString TDM::getTARV_Codigo() const { return codigo_ ? *codigo_ : doAmbiente("TARV_CODIGO"); }

QString TDM::problemaDoExercicio(fb::Banco &banco, int ano) {
    // Reads the first CADCLI row through the connection's default transaction and commits that
    // transaction right after.
    const Valor mexer = fb::escalar(banco.transacaoPadrao(), QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI"));
    banco.confirmaPadrao();
    const QString texto = mexer.nulo() ? QString() : mexer.texto().trimmed();
    // The trimmed text must equal the year exactly: MEXER "2016" with year 2017, or a NULL MEXER
    // (read as empty), produces the refusal message.
    if (texto == QString::number(ano)) return {};
    return QStringLiteral("A base de dados do exercício %1 (%2) está com o exercício \"%3\" no cadastro do cliente "
                          "(CADCLI.MEXER). Verifique a chave \"Ano\" do TARV.INI e a base de dados aberta.")
        .arg(ano)
        .arg(banco.caminho(), texto);
}
