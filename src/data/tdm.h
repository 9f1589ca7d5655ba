#pragma once
// TDM: the database module. One instance per program (`TDM::inicia`, reached everywhere through
// `TDM::instancia()`); it reads the suite's configuration file "TARV.INI", finds the suite's folders and
// database files (`caminhoSuite`), and owns the three connections: the year's database (`Conexao`), the
// previous year's (`ConexaoAnt`) and the chart-of-accounts reference database "TCE_PCASP.FDB"
// (`ConexaoPCASP`). Each connection is opened on first use and kept; a failed attempt leaves it closed,
// so the next call tries again. Configuration and connection problems raise ErroConfiguracao (or
// ErroConexao) carrying a complete Portuguese message; nothing is half-set when they do.
//
// Folders and files:
// - "The program's folder" is the folder of the TARV.INI handed to the constructor (the program's
//   `--ini` option) or, when none is given, the folder of the executable; there "TARV.INI" is looked up
//   ignoring case, as Windows would find it.
// - With "TERMINAL_SERVICES" = "S" each user works on a copy of the configuration files in a folder of
//   their own: $XDG_CONFIG_HOME (or $HOME/.config) + "/Belmarco/TARV_8/" (`localConfiguracao`).
//   The configuration is read from the located TARV.INI, once, when the module is created
//   (`recarregaConfiguracao` reads it again).
//
// The database account (user, password, SQL role) is a setting, never a constant of the code:
//   section [TARV] of TARV.INI, keys "Usuario_BD", "Senha_BD", "Papel_BD", each overridden by the
//   environment variables SICOM_DB_USER, SICOM_DB_PASSWORD, SICOM_DB_ROLE when these are set and not
//   empty; defaults SYSDBA / masterkey / no role. In embedded mode the engine checks no password. The
//   password is never written to a log or a message.
//
// The suite session (company, user and code of the suite's main module that started the program):
//   what the program set through `defineTARV_Empresa/Usuario/Codigo` (its command-line options), else
//   the environment variables TARV_EMPRESA, TARV_USUARIO, TARV_CODIGO, else empty.
//
// The key "DLL" of TARV.INI (the Windows client library) has no meaning here: the program is linked to
// Firebird's client library, which opens a plain path with the embedded engine and "server:path"
// through the server. Every connection talks UTF8; the engine converts from the database's WIN1252.

#include "data/fb.h"
#include "data/ini.h"
#include "data/tabela.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// A failed connection: the Portuguese message plus the engine's GDS codes (empty when the failure was
// found before asking the engine).
class ErroConexao : public ErroConfiguracao {
public:
    ErroConexao(const QString &mensagem, std::vector<intptr_t> codigos = {})
        : ErroConfiguracao(mensagem), codigos_(std::move(codigos)) {}
    const std::vector<intptr_t> &codigos() const { return codigos_; }

private:
    std::vector<intptr_t> codigos_;
};

class TDM {
public:
    // `arquivoIni`: the TARV.INI to use (its folder is the program's folder); empty: "TARV.INI" in the
    // executable's folder. Never raises: a missing file is reported by the first call that needs it.
    explicit TDM(const QString &arquivoIni = {});
    ~TDM();
    TDM(const TDM &) = delete;
    TDM &operator=(const TDM &) = delete;

    // The program's instance: created once by `inicia`, destroyed by `encerra`.
    static TDM &inicia(const QString &arquivoIni = {});
    static TDM &instancia();  // raises std::logic_error when there is none
    static bool temInstancia();
    static void encerra();
    // Tests: points `instancia()` at a module they own (nullptr: none). A module being destroyed
    // stops being the instance by itself.
    static void defineInstancia(TDM *tdm);

    // ---- configuration -----------------------------------------------------------------------------
    // The program's folder, with a trailing "/".
    const QString &pastaPrograma() const { return pastaPrograma_; }
    // The TARV.INI read (in the per-user folder under terminal services).
    QString arquivoConfiguracao() const { return config_.caminho(); }
    // The configuration; raises ErroConfiguracao when TARV.INI was not found.
    const ArquivoIni &configuracao() const;
    void recarregaConfiguracao();
    // Key "Ano" of section [TARV]: four digits, else ErroConfiguracao.
    int ano() const;

    // The folder (trailing separator) holding configuration file `fileName`: the program's folder, or
    // under TERMINAL_SERVICES = "S" the per-user folder, where the file is copied from the program's
    // folder when missing there or when `forceCopy` (never overwriting). Falls back to the program's
    // folder when the per-user folder cannot be created or the copy fails.
    QString localConfiguracao(const QString &fileName, bool forceCopy = false) const;

    // Folder of a path code, with a trailing separator (rules of TARV.INI [TARV]):
    //   "B"  database folder of the year; "BA"/"BA"n the one of year - n ("BA" = 1);
    //   "D"  data folder of the year (files the program reads and writes);
    //   "TB" table-definitions folder (TCE_PCASP.FDB).
    // With "Servidor" set, "B", "BA"n and "TB" are "server:path" with the server's separator ("/" when
    // "SO_Servidor" is LINUX, else "\"), and "D" is "Diretorio_Servidor" as this machine sees it.
    // Without "Servidor" every code gives a local path; its separator is "\" for a Windows path (one
    // holding "\") and "/" otherwise, so "/dados/TARV_8/" works here as "C:\TARV_8\" works on Windows.
    // A root folder written without its final separator gets one. Unknown code: ErroConfiguracao.
    QString caminhoSuite(const QString &codigo) const;
    // caminhoSuite("BA" + (anoAtual - anoAnt)) + "TARV" + anoAnt + ".FDB".
    QString StringConexaoAnt(int anoAtual, int anoAnt) const;
    QString StringConexaoAnt(const QString &anoAtual, const QString &anoAnt) const;
    // Whether the database caminhoSuite(code) + fileName can be attached (first "D" of the code read as
    // "B": the database folder that goes with a data folder); the attachment is closed at once.
    bool bancoExiste(const QString &fileName, const QString &codigo) const;
    // The database account (see above).
    fb::Credenciais credenciais() const;
    // The software supplier's CNPJ that ORGAO declares (digits): key "CNPJ_Fornecedor_Software" of
    // [TARV], by default the one the remittances have always carried.
    QString cnpjFornecedorSoftware() const;
    inline static const QString CnpjFornecedorSoftwarePadrao = QStringLiteral("24681357000190");

    // ---- connections ---------------------------------------------------------------------------------
    // The year's database: caminhoSuite("B") + "TARV" + year + ".FDB".
    fb::Banco &Conexao();
    // The previous year's database: StringConexaoAnt(year, year - 1).
    fb::Banco &ConexaoAnt();
    // caminhoSuite("TB") + "TCE_PCASP.FDB"; when it cannot be attached, ErroConexao with the text
    // "Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema será finalizado." (the
    // caller shows it and ends the program).
    fb::Banco &ConexaoPCASP();
    // Closes `Conexao` and opens it again (after a broken network connection).
    fb::Banco &reconecta();
    // Closes the three connections (their open transactions are rolled back).
    void desconecta();

    // VALOR of CONFIG_TARV for (MODULO, PARAMETRO), trimmed; empty when there is no such row.
    QString RETORNA_PARAMETRO(const QString &modulo, const QString &parametro);

    // Empty when the year's database `banco` holds the year `ano` (MEXER of CADCLI); otherwise the message
    // that refuses working on it: 2016's data under TARV2017.FDB would go out as 2017's.
    static QString problemaDoExercicio(fb::Banco &banco, int ano);
    // The same for `Conexao` and the installation's "Ano".
    QString problemaDoExercicio() { return problemaDoExercicio(Conexao(), ano()); }

    // The suite's installation record ("select * from cadcli" on `Conexao`), loaded on first use.
    Tabela &CdsCliente();
    void reabreCliente();

    // ---- documents kept in the database (documentos.h, implemented in documentos.cpp) ----------------
    // `arquivo` is a path whose file name names the document (folder and case do not matter); a file
    // left at that path is first moved into the year's database. `baseAnterior` reads the previous
    // year's database.
    // Whether the document exists.
    bool XML_DB_EXISTE(const QString &arquivo, bool baseAnterior = false);
    // Loads the document into `cds` (definition and rows); false, `cds` untouched, when there is none.
    // A document that cannot be read raises ErroDocumento and leaves `cds` untouched.
    bool LOAD_XML_DB(Tabela &cds, const QString &arquivo, bool baseAnterior = false);
    // Stores `cds` (change log merged) in the year's database, inserting or replacing; an empty table
    // stores nothing (false). A refused save is rolled back and raises fb::ErroBanco.
    bool SAVE_XML_DB(const Tabela &cds, const QString &arquivo);
    // Deletes the document; false when that fails.
    bool XML_DB_DELETE(const QString &arquivo);

    // ---- program and session -------------------------------------------------------------------------
    // The program's version "major.minor.release.build", or prefixo + " (" + version + ")".
    static QString versaoPrograma(const QString &prefixo = {});
    // The title of every screen: "SICOM MG (" + version + ")".
    static QString tituloForm();

    QString getTARV_Empresa() const;
    QString getTARV_Usuario() const;
    QString getTARV_Codigo() const;
    void defineTARV_Empresa(const QString &v) { empresa_ = v; }
    void defineTARV_Usuario(const QString &v) { usuario_ = v; }
    void defineTARV_Codigo(const QString &v) { codigo_ = v; }

    // The separator of the fields of the court's files.
    inline static const QString Delimitador = QStringLiteral(";");

private:
    fb::Banco &abre(fb::Banco &banco, const QString &caminho);

    QString pastaPrograma_;
    QString arquivoPrograma_;  // the TARV.INI of the program's folder
    ArquivoIni config_;
    fb::Banco conexao_;
    fb::Banco conexaoAnt_;
    fb::Banco conexaoPCASP_;
    Tabela cliente_;
    std::optional<QString> empresa_, usuario_, codigo_;
};
