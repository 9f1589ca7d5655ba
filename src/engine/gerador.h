#pragma once
// TdmGera2017: the SICOM generator. This unit holds the frame every file routine follows and the
// per-file state it keeps:
//
//     if (!abreArquivo("4.25 ANL - Empenhos Anulados no mês")) return;
//     abreConsulta(sql, CdsAux, {CodEntidade, ...});
//     for (; !CdsAux.eof(); proximoRegistro()) gravaLinha(Registro().TF(2, "10") ... );
//     if (Contador == 0) gravaRegistro99();
//     fechaArquivo();
//
// Files: one ".CSV" per SICOM file in PathCSV, Windows-1252 without byte-order mark (a character the code
// page cannot hold is written "?"), ";" after every field, an empty field between two separators written
// as one blank, CR LF after every line. Writes are buffered (never flushed per line); the file is complete
// and closed when fechaArquivo returns, and every input/output failure (creating, writing, closing, disk
// full, a folder removed under the file) raises ErroArquivo naming the file - never a silently short file.
// A file is open only between a successful abreArquivo and its fechaArquivo. The "Linhas" of the file list
// are counted while writing, by the rule a reader of the file uses (CR LF, CR or LF end a line), which
// gives the number read back from disk without reading the file again.
//
// The screen is reached only through Tela (command words), so the same run serves the desktop, the
// command line and the tests.
//
// A run (execucao.cpp): `confirmar` checks the screen's choices and calls the file routines of the kind in
// their fixed order; `finalizaGeracao` packs the archive, shows the summary and saves the validation log;
// `executaGeracao` does both and turns an error raised by a file routine into an interrupted run (the
// file being written keeps its "Sendo Preenchido" row, no archive is made, no success is reported).
// Invariant of a run: an archive is made only when every file the run wrote is still in PathCSV.

#include "data/fb.h"
#include "data/tabela.h"
#include "data/valor.h"
#include "engine/registro.h"
#include "engine/listas.h"
#include "engine/tela.h"

#include <QString>
#include <QVector>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// An input/output failure on a remittance file. The message is for the operator (Portuguese).
class ErroArquivo : public std::runtime_error {
public:
    ErroArquivo(const QString &mensagem, const QString &caminho);
    const QString &mensagem() const { return mensagem_; }
    const QString &caminho() const { return caminho_; }

private:
    QString mensagem_;
    QString caminho_;
};

class ArquivoSicom; // the open .CSV file (gerador.cpp)
class TDM;
class TdmGera2017;

// The file routines of every kind, in the order the run calls them. A routine whose file is not built
// yet is a stub (rotinas_pendentes.cpp) that only advances the files bar when its item is checked.
struct RotinaArquivo {
    const char *nome;                 // SICOM name of the file ("EMP")
    void (TdmGera2017::*rotina)();
};
const std::vector<RotinaArquivo> &rotinasDoTipo(listas::TipoGeracao tipo);

// How a run ended (executaGeracao).
enum class SituacaoGeracao {
    Recusada,     // a check refused the choices (MsgErro / ComponenteFocus); nothing was written
    Concluida,    // every routine ran; see erros / advertencias / compactado
    Interrompida, // an error raised by a file routine (or by the end of the run) stopped it
    Cancelada,    // the operator cancelled (Fechar): no archive, no summary
};

struct ResultadoGeracao {
    SituacaoGeracao situacao = SituacaoGeracao::Recusada;
    QString mensagem;            // Recusada: the check's message; Interrompida: the error for the operator
    QString foco;                // Recusada: the control to focus ("ComboTipo", "Edpasta"...), may be empty
    std::exception_ptr excecao;  // Interrompida: the error itself, for an application-wide handler
    int erros = 0;               // ErrosGeral
    int advertencias = 0;        // warnings in the log
    bool compactado = false;     // the archive was made (never in a log-only run)
    QString arquivoZip;          // full path of the archive when made
    QString erroCompactacao;     // why the archive could not be made

    bool ok() const { return situacao == SituacaoGeracao::Concluida; }
};

// What the entity look-up of the screen fills (consultaEntidade).
struct DadosEntidade {
    bool encontrada = false;
    QString nome;
    QString orgao;   // "Cód. Orgão" shown on the screen
    QString unidade; // "Cód. Unidade" shown on the screen
    bool faltaResponsavelLicitacao = false; // Orgao_Resplic or Unid_Resplic blank
};

class TdmGera2017 {
public:
    TdmGera2017(fb::Banco &conexao, Tela &tela);
    // Bound to the year's connection of `tdm`, whose path lookup ("D": the validation log) and
    // installation record (year, name, inhabitants) the run reads.
    TdmGera2017(TDM &tdm, Tela &tela);
    virtual ~TdmGera2017();
    TdmGera2017(const TdmGera2017 &) = delete;
    TdmGera2017 &operator=(const TdmGera2017 &) = delete;

    // --- Per-file state (reset by abreArquivo unless said otherwise) --------------------------------
    QString NomeARQ;    // SICOM name of the current file ("IDE", "ORGAO")
    QString Arq;        // NomeARQ + ".CSV"
    QString DescrARQ;   // text of the check-list item that selected the file
    QString PathCSV;    // target folder of the run, with trailing "/" (set by the run)
    int SeqLINHA = 1;   // number of the line the next gravaLinha writes
    int QtdErros = 0;   // errors logged for the current file
    QString TipoERRO;   // kind of the last log entry of the file: "", "ERRO" or "ADVERTENCIA"
    int Contador = 0;   // records written by the current routine (kept by the routines)
    bool PulaLinha = true;  // line end wanted (the statement routines clear it for their last line)
    bool Apenas_Log = false; // log-only run: no file created or written (whole run)
    bool Fechar = false;     // when set, abreArquivo refuses every further file (cleared by the run)
    QString ArqZIP;     // archive name of the run (without extension), shown in the file list

    Tabela CdsAux;      // main source query of the current file: its rows are the file's record count
    Tabela CdsAux1, CdsAux2, CdsAux3, CdsAux4, CdsAux5, CdsAux6, CdsAux7, CdsAux8;
    Tabela CdsNomesArquivos; // field "Endereco": every file written when "Zipar Arquivos Gerados?" is checked

    // --- The frame of a file routine ----------------------------------------------------------------
    // Begins the file named by the title ("4.01 - IDE - Identificação da Remessa"); false when it is not
    // to be written (Fechar, not listed, not checked). Creates the file unless the run is log-only.
    bool abreArquivo(const QString &titulo);
    // Runs `sql` with bound `parametros` into `tabela` (read-committed, the connection's default
    // transaction) and echoes it on the SQL tab. The table is left on its first row.
    void abreConsulta(const QString &sql, Tabela &tabela, const QVector<Valor> &parametros = {});
    // Next row of CdsAux; the records bar advances.
    void proximoRegistro();
    // Writes one record ("; ;" rule, CR LF when fimLinha). Nothing in a log-only run, but the line
    // number still advances so that the log of a log-only run equals that of a normal run.
    void gravaLinha(const QString &texto, bool fimLinha = true);
    void gravaLinha(const Registro &registro, bool fimLinha = true) { gravaLinha(registro.texto(), fimLinha); }
    // The record "99;" CR LF of a file without data.
    void gravaRegistro99();
    // Closes the file and completes its row in the file list (lines, date, size, status, image).
    void fechaArquivo();

    // Closes a file left open by a routine that ended with an error, keeping what was written so far
    // (the write buffer is emptied into it); failures are ignored, the routine's own error stands. The run
    // calls it on its error path; abreArquivo and the destructor call it too.
    void abandonaArquivo() noexcept;

    bool arquivoAberto() const { return arquivo_ != nullptr; }
    fb::Banco &conexao() const { return conexao_; }
    Tela &tela() const { return tela_; }

    // --- Run state (read by the file routines; set by confirmar) ------------------------------------
    int CodEntidade = 0;          // EMPRESA of TABEMPRESA typed on the screen
    QString CgcENT;               // digits of the entity's CGC
    bool FazPrefeitura = false;   // the entity's TIPO is 1 (city hall)
    bool FazLRF = true;           // cleared in a planning run of a municipality above 49,999 inhabitants
    int OpcaoSemestral = 0;       // 1 "1 - SEMESTRAL", 2 "2 - NÃO SEMESTRAL" (planning runs)
    QString AnoAtu;               // MEXER of the installation record
    QString NomeENT;              // CLNT1 of the installation record
    QString CodMunENT;            // "0" + first four characters of the municipality item ("01338")
    QString CodigoSicom;          // the entity's organ code, two digits (set by the screen)
    QString CodOrgao_Resplic, CodUnid_Resplic; // procurement organ and unit (set by the screen)
    QString edtOrgaoText, edtUnidadeText;      // organ and unit shown on the screen at the start
    QString mesAtu;               // "01".."13"
    QString DataINI, DataFIM;     // "01/MM/YYYY" and the month's last day
    QString DataATU;              // today, eight digits DDMMYYYY
    QStringList listaItensRemessa; // products named by the procurement and contract files (read by ITEM)
    std::optional<listas::TipoGeracao> tipoGeracao; // the kind of the run
    bool VbGerarEmAmbienteTeste = false;

    // The court's fixed identifiers of the test environment.
    inline static const QString VsCodigoMunicioParaTeste = QStringLiteral("F0043");
    inline static const QString VsCnpjMunicipioParaTeste = QStringLiteral("24681357000190");
    inline static const QString VsCpfParaTeste = QStringLiteral("86420975312");
    inline static const QString VsCodOrgao1ParaTeste = QStringLiteral("01");
    inline static const QString VsTipoOrgao1ParaTeste = QStringLiteral("02");
    inline static const QString VsCodOrgao2ParaTeste = QStringLiteral("02");
    inline static const QString VsTipoOrgao2ParaTeste = QStringLiteral("01");
    inline static const QString VsCodUnidadeParaTeste = QStringLiteral("01000");

    // --- Validation log -----------------------------------------------------------------------------
    // Appends one entry for the current file (label, problem, warning or error, hint); see logvalidacao.cpp.
    void registraErro(const QString &rotulo, const QString &problema, bool advertencia, const QString &resolver);
    static QList<DefinicaoCampo> camposCdsLog();
    Tabela CdsLog;                // STATUS, ARQUIVO, TIPOARQUIVO, REGISTRO, DESCRICAO, RESOLVER, DATA, HORA
    int ErrosGeral = 0;           // errors of the run (warnings not counted)
    QStringList ErrosTabelas;     // files with entries, in order of first entry (at most 500)
    bool Para = false;            // when set, registraErro ignores every entry

    // Start of a run's log (after the checks): "LOG_ERROS.XML" in the data folder deleted and saved
    // again empty; CdsLog re-created empty. A folder where it cannot be written raises ErroArquivo.
    void iniciaLog();
    // Start of every run (before the checks): counters, "..." on the error counter, the file filter back
    // to "TODOS", the list of files with entries emptied, `Para` cleared.
    void zeraLog();
    // The log as it stands, saved as "LOG_ERROS.XML" (end of a run, whatever the outcome).
    void salvaLog();
    // Full path of "LOG_ERROS.XML" in the year's data folder.
    QString arquivoLog() const;
    // The filter text of the log tab: kind 0 "Erros", 1 "Advertências", other: no condition; a file name
    // other than "TODOS" adds its condition (quotes doubled).
    static QString textoFiltroLog(int tipo, const QString &arquivo);
    // Applies that filter to CdsLog (an empty text shows every row).
    void filtraCdsLOG(int tipo, const QString &arquivo);
    // Entries of the log (the filter does not matter).
    int quantidadeLog() const;
    int quantidadeAdvertencias() const;

    // --- Shared query helpers -----------------------------------------------------------------------
    // SQL expression of the three-character source-of-funds code of the row known as `alias`.
    QString expressaoFonte(const QString &alias, bool contrapartida = false);
    // The purchasing module groups procurement items (PARAMCOPRAS.AGRUPACAO = "1"); leaves CdsAux open.
    bool agrupacaoCompras();
    static Dinheiro valorAbsoluto(Dinheiro valor) { return valor.absoluto(); }
    // Runs one statement on the main connection with bound values; every failure is swallowed.
    void executaComando(const QString &sql, const QVector<Valor> &parametros = {});
    // SICOM organ type of an entity type ("02" for 1 ...); "00" logs "TIPO DO ORGÃO".
    QString codigoTipoOrgao(const Valor &tipo);

    // --- File routines (one per SICOM file; declared here, defined in src/files/...) -----------------
    // Identification and organ files (all kinds).
    void geraIDE();
    void geraORGAO();
    void geraFUNDOS();
    void geraCONSID();
    // Planning instruments.
    void geraLPP();
    void geraLOA();
    void geraLDO();
    void geraUOC();
    void geraPRO();
    void geraAMP();
    void geraDSP();
    void geraREC_PLANEJAMENTO();
    void geraMTFIS();
    void geraRFIS();
    void geraMTBIARREC();
    // Program inclusion.
    void geraINCPRO();
    void geraINCAMP();
    void geraIUOC();
    // Monthly follow-up.
    void geraPESSOA();
    void geraCONSOR();
    void geraPAREC();
    void geraREC();
    void geraARC();
    void geraLAO();
    void geraAOC();
    void geraREGLIC();
    void geraABERLIC();
    void geraRESPLIC();
    void geraHABLIC();
    void geraJULGLIC();
    void geraHOMOLIC();
    void geraPARELIC();
    void geraREGADESAO();
    void geraDISPENSA();
    void geraCONTRATOS();
    void geraCONV();
    void geraCTB();
    void geraCAIXA();
    void geraEMP();
    void geraANL();
    void geraRSP();
    void geraLQD();
    void geraALQ();
    void geraEXT();
    void geraAEX();
    void geraOPS();
    void geraAOP();
    void geraOBELAC();
    void geraAOB();
    void geraNTF();
    void geraCVC();
    void geraDDC();
    void geraPARPPS();
    void geraDCLRF();
    void geraCRONEM();
    void geraMETAREAL();
    void geraITEM();
    // Trial balance and statements.
    void geraBALANCETE();
    void geraBO();
    void geraBF();
    void geraBP();
    void geraDVP();
    void geraDFC();

    // A routine not built yet: advances the files bar when the item of `nome` is checked.
    void rotinaPendente(const char *nome);

    // --- The run (execucao.cpp) ---------------------------------------------------------------------
    // The registry protocol: a refused check leaves its text and the control to focus here.
    QString MsgErro;
    QString ComponenteFocus;
    void LimparMsgs();

    // Screen shown: test environment off, installation record re-read, AnoAtu from its "MEXER".
    void iniciaForm();
    // LRF option changed: false (and the warning shown) when the installation has no inhabitants.
    bool mudaComboLRF();
    // "Ambiente Teste" clicked: the flag and the label "AMBIENTE TESTE".
    void mudaAmbienteTeste(bool ligado);
    // The screen's entity look-up: CodigoSicom, CodOrgao_Resplic, CodUnid_Resplic and the organ and unit
    // shown (copied to edtOrgaoText / edtUnidadeText, as the start of a run does).
    DadosEntidade consultaEntidade(int entidade);
    // Known data problems of the suite's database, repaired before every run: the four standard supplier
    // certificates, and unique stock item descriptions per unit.
    void reparaDados();
    // Performs the run (checks, log, dates, names, file routines); false when a check refused it. An
    // error raised by a file routine is not caught here (executaGeracao handles it).
    bool confirmar(int entidade);
    // The end of a run that confirmar completed: archive (unless log-only), summary messages, log saved,
    // "Zipar Arquivos Gerados?", buttons restored. Raises ErroArquivo when a file the run wrote is gone.
    ResultadoGeracao finalizaGeracao();
    // confirmar + finalizaGeracao; an error of either ends the run as Interrompida: the open file is
    // closed with what it holds, its row stays "Sendo Preenchido", no archive, the log is saved.
    ResultadoGeracao executaGeracao(int entidade);
    // The cancel button during a run: every further file is refused and every further entry ignored.
    void cancela();

    // The files this run wrote (full paths), in order.
    const QStringList &arquivosGerados() const { return arquivosGerados_; }

protected:
    // Calls one file routine of the run; tests override it to stand in for a routine.
    virtual void chamaRotina(const RotinaArquivo &rotina);

    fb::Banco &conexao_;
    Tela &tela_;
    TDM *tdm_ = nullptr;
    // The database module: the one given to the constructor, else the program's instance.
    TDM &dm() const;

private:
    // A refused check: message shown as a warning, control to focus kept; returns false.
    bool recusa(const QString &mensagem, const QString &foco = {});
    // The routines of the kind in order, with the SUPDEF item of the monthly kind in its place.
    void executaRotinas(listas::TipoGeracao tipo);

    std::unique_ptr<ArquivoSicom> arquivo_;
    QStringList arquivosGerados_;
    bool logIniciado_ = false; // iniciaLog ran in this run: the log file belongs to it
};
