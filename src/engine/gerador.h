#pragma once
// TdmGera2017: the SICOM generator. A run takes the clerk's choices (EscolhasGeracao), checks them, fills
// the context of the remittance (ContextoRemessa `ctx`, read by every file routine) and calls the file
// routines of the kind as the catalogue (engine/catalogo.h) orders them. Every file routine follows one
// frame; it names nothing of its file, which the catalogue row the run is writing gives:
//
//     if (!abreArquivo()) return;                          // chosen? created (unless log-only)
//     abreConsulta(sql, CdsAux, {ctx.entidade, ...});      // one query, values bound
//     for (; !CdsAux.eof(); proximoRegistro()) gravaLinha(Registro().TF(2, "10") ... );
//     fechaArquivo();                                      // "99" when the row says so and nothing was written
//
// The phases of a run (execucao.cpp): the checks; the write phase (the repairs of known data problems and
// the files' own writes, such as DSP's numbering), committed; the read phase, every file in one read-only
// snapshot transaction, so that the files agree with each other while clerks keep posting; the end
// (archive, summary, validation log). A run that cannot finish never leaves a complete-looking archive
// and never reports success; a kind whose files are not all built yet is never packed as a remittance.
//
// The screen is reached only through Tela, which only shows; the same run serves the desktop, the
// command line and the tests.

#include "data/fb.h"
#include "data/tdm.h"
#include "data/tabela.h"
#include "data/valor.h"
#include "engine/arquivo_sicom.h"
#include "engine/catalogo.h"
#include "engine/contexto.h"
#include "engine/leiaute.h"
#include "engine/listas.h"
#include "engine/logvalidacao.h"
#include "engine/registro.h"
#include "engine/tela.h"
#include "engine/tempos.h"

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <vector>


// How a run ended (executaGeracao).
enum class SituacaoGeracao {
    Recusada,     // a check refused the choices (MsgErro / ComponenteFocus); nothing was written
    Concluida,    // every routine ran; see erros / advertencias / compactado
    Incompleta,   // every built routine ran, but the kind has files not built yet: no archive, no success
    Interrompida, // an error raised by a file routine (or by the end of the run) stopped it
    Cancelada,    // the operator cancelled (Fechar): no archive, no summary
};

struct ResultadoGeracao {
    SituacaoGeracao situacao = SituacaoGeracao::Recusada;
    QString mensagem;            // Recusada: the check's message; Interrompida: the error; Incompleta: what is missing
    QString foco;                // Recusada: the control to focus ("ComboTipo", "Edpasta"...), may be empty
    std::exception_ptr excecao;  // Interrompida: the error itself, for an application-wide handler
    int erros = 0;               // errors in the validation log
    int advertencias = 0;        // warnings in the validation log
    bool compactado = false;     // the archive was made (never in a log-only run)
    QString arquivoZip;          // full path of the archive when made
    QString erroCompactacao;     // why the archive could not be made
    QStringList naoConstruidos;  // Incompleta (and a log-only run of such a kind): the files not built yet
    QStringList faltando;        // Incompleta: files of the kind this remittance has neither now nor from before

    bool ok() const { return situacao == SituacaoGeracao::Concluida; }
};

// Raised between rows (proximoRegistro) and before a query (abreConsulta) once the run is cancelled:
// the file being written is dropped and the run ends as Cancelada.
struct GeracaoCancelada {};

// What the entity look-up of the screen fills (consultaEntidade).
struct DadosEntidade {
    bool encontrada = false;
    QString nome;
    QString codigoOrgao;      // the entity's organ code in SICOM, two digits
    QString codigoOrgaoCadastrado; // CODAUDESP as the registry holds it, without spaces
    QString orgao;            // "Cód. Órgão" shown on the screen
    QString unidade;          // "Cód. Unidade" shown on the screen
    QString orgaoLicitacao;   // organ responsible for procurement
    QString unidadeLicitacao; // its unit, five characters
    bool faltaResponsavelLicitacao = false; // Orgao_Resplic or Unid_Resplic blank
};

// The procurement warning of an entity without its procurement responsibles (screen and command line).
extern const QString AvisoResponsaveisLicitacao;

class TdmGera2017 {
public:
    // Over the year's connection `conexao`; the validation log is saved in `pastaDados` (the year's data
    // folder) as "LOG_ERROS.XML".
    TdmGera2017(fb::Banco &conexao, Tela &tela, const QString &pastaDados);
    // Over the database module's year connection, with its data folder (path code "D").
    TdmGera2017(TDM &tdm, Tela &tela);
    virtual ~TdmGera2017();
    TdmGera2017(const TdmGera2017 &) = delete;
    TdmGera2017 &operator=(const TdmGera2017 &) = delete;

    // --- The context of the remittance (read by the file routines; filled by the run) ---------------
    ContextoRemessa ctx;
    // The files the run writes (SICOM names); the run takes them from the choices.
    QStringList arquivosEscolhidos;
    // Log-only run: no file created or written (whole run).
    bool Apenas_Log = false;
    // Every file written is checked against the court's layout as it is written (off only for tests of the
    // frame, whose stand-in routines write lines of their own rather than the court's records).
    bool verificaLeiaute = true;

    // --- Per-file state (reset by abreArquivo) -------------------------------------------------------
    QString NomeARQ;    // SICOM name of the current file ("IDE", "ORGAO")
    QString Arq;        // NomeARQ + ".CSV"
    QString DescrARQ;   // the title of the current file ("4.24 EMP - Detalhamento dos Empenhos do Mês")
    QString PathCSV;    // target folder of the run, with trailing "/" (set by the run)
    int SeqLINHA = 1;   // number of the line the next gravaLinha writes
    int QtdErros = 0;   // errors logged for the current file
    QString TipoERRO;   // kind of the last log entry of the file: "", "ERRO" or "ADVERTENCIA"
    bool PulaLinha = true;  // line end wanted (the statements' IDE clears it for its last line)
    // Set by cancela (from any thread): abreArquivo refuses every further file and the next row or query
    // of the file being written raises GeracaoCancelada. Cleared when a run ends.
    std::atomic<bool> Fechar{false};
    // Where the last run's time went, by cause (`sicom gerar --tempos`, the benchmark).
    TemposGeracao tempos;
    QString ArqZIP;     // archive name of the run (without extension), shown in the file list

    Tabela CdsAux;      // the main source query of the current file: its rows drive the records bar
    Tabela CdsAux1, CdsAux2, CdsAux4;

    // --- The frame of a file routine ----------------------------------------------------------------
    // Begins the file of the catalogue row being written; false when it is not to be written (Fechar,
    // not chosen). Creates the file unless the run is log-only.
    bool abreArquivo();
    // The same for a given catalogue row, which becomes the file being written (tests of the frame).
    bool abreArquivo(const catalogo::Arquivo &arquivo);
    // Runs `sql` with bound `parametros` into `tabela` (the run's read transaction) and echoes it on the
    // SQL tab. The table is left on its first row.
    void abreConsulta(const QString &sql, Tabela &tabela, const QVector<Valor> &parametros = {});
    // Runs `sql` with bound `parametros` (the run's read transaction, echoed on the SQL tab like
    // abreConsulta) and hands each row to `porLinha` as it is fetched, keeping none: for the queries of
    // a capital's month (a hundred thousand rows) that a routine sums in memory. A cancelled run stops
    // between rows (GeracaoCancelada).
    void percorreConsulta(const QString &sql, const QVector<Valor> &parametros,
                          const std::function<void(const fb::Comando &)> &porLinha);
    // The main rows of the file assembled in memory (from percorreConsulta): CdsAux takes them, on its
    // first row, and the records bar their count, as after abreConsulta into CdsAux.
    void defineConsultaPrincipal(Tabela &&linhas);
    // The transaction every query of the files reads in: during a run, one read-only snapshot.
    fb::Transacao &leitura() { return conexao_.transacaoPadrao(); }
    // Next row of CdsAux; the records bar advances. A cancelled run stops here (GeracaoCancelada).
    void proximoRegistro();
    // Writes one record ("; ;" rule, CR LF when fimLinha). Nothing in a log-only run, but the line
    // number still advances so that the log of a log-only run equals that of a normal run.
    void gravaLinha(const QString &texto, bool fimLinha = true);
    // A record: every amount of it that did not fit its field is first an error of this line in the log
    // (the field by its position and record type, the width, the value written whole); every text cut to
    // its field's width, or with characters the code page cannot hold (written "?"), a warning of this
    // line naming the field. Characters written "?" that no field accounts for (a line built by hand) are a
    // warning of the line all the same: no replaced character reaches a file unnoticed.
    void gravaLinha(const Registro &registro, bool fimLinha = true);
    // Records written in the current file so far.
    int registrosGravados() const { return registrosArquivo_; }
    // The record "99;" of a file without data, for a routine that decides it itself (its catalogue row
    // writes nothing when empty): not a record of data, so the file still shows no information.
    void gravaRegistro99();
    // Closes the file: the record "99;" first when the catalogue row asks for it and no record was
    // written; then its row in the file list is completed (lines, date, size, status, image).
    void fechaArquivo();

    // The file being written ends with its last line, without a line end (the statements: the court's
    // reader refuses a line end there), whichever step of the routine writes that line. Called after
    // abreArquivo; the line end of each line is then written only when another line follows it.
    void omiteFimDaUltimaLinha();
    // Ends the file being written without it: a file that must not be sent as it stands (a document it
    // copies cannot be read or lacks a column). What was written is removed, and so is an earlier file
    // under the file's name, made from documents that no longer stand, so that neither can be packed as
    // this remittance's; the file's row in the list shows `motivo` as data in error. The routine has put
    // the reasons in the validation log.
    void descartaArquivo(const QString &motivo);

    // Drops a file left open by a routine that ended with an error: what was written is removed, never
    // left under the file's name; failures are ignored, the routine's own error stands. The run calls it
    // on its error path; abreArquivo and the destructor call it too.
    void abandonaArquivo() noexcept;

    // Runs the routine of the file `nome` of the context's kind, as the run does (tests of one file).
    void geraArquivo(const QString &nome);

    bool arquivoAberto() const { return arquivo_ != nullptr; }
    fb::Banco &conexao() const { return conexao_; }
    Tela &tela() const { return tela_; }

    QStringList listaItensRemessa; // products named by the procurement and contract files (read by ITEM)
    // Products registered after the month that ITEM sent in it (CADPRO). They are marked as sent on the
    // first day of the month (CADEST.ENVIADO_TCE) only when the run succeeds, by marcaItensEnviados: a run
    // that fails or is cancelled marks nothing, and the products are sent again by the next run.
    QStringList itensAMarcar;
    // The mark, in a transaction of its own, after the read phase (never inside the read snapshot).
    void marcaItensEnviados();

    // The court's fixed identifiers of the test environment.
    inline static const QString VsCodigoMunicioParaTeste = QStringLiteral("F0043");
    inline static const QString VsCnpjMunicipioParaTeste = QStringLiteral("24681357000190");
    inline static const QString VsCpfParaTeste = QStringLiteral("86420975312");
    inline static const QString VsCodOrgao1ParaTeste = QStringLiteral("01");
    inline static const QString VsTipoOrgao1ParaTeste = QStringLiteral("02");
    inline static const QString VsCodOrgao2ParaTeste = QStringLiteral("02");
    inline static const QString VsTipoOrgao2ParaTeste = QStringLiteral("01");
    inline static const QString VsCodUnidadeParaTeste = QStringLiteral("01000");

    // The reference database "TCE_PCASP.FDB" of the installation (the trial balance's PCASP engine reads it);
    // set by the constructor over the database module, empty otherwise.
    std::function<fb::Banco &()> conexaoPCASP;

    // The software supplier's CNPJ written in ORGAO (a setting of the installation; see TDM).
    QString cnpjFornecedorSoftware = TDM::CnpjFornecedorSoftwarePadrao;

    // --- Validation log -----------------------------------------------------------------------------
    // Appends one entry for the current file and line (label, problem, warning or error, hint).
    void registraErro(const QString &rotulo, const QString &problema, bool advertencia, const QString &resolver);
    // The log's group of the problems the run finds when it checks each file it wrote against the court's
    // layout (one error per problem, with file, record type and field in the label and the line).
    static inline const QString GrupoLeiaute = QStringLiteral("LEIAUTE");
    // The hint of a text with characters written "?".
    static const QString DicaForaDoCodigo;
    static inline const QString DicaLeiaute =
        QStringLiteral("O TRIBUNAL RECUSA O ARQUIVO QUE NÃO SEGUE O SEU LEIAUTE. CORRIJA O DADO NA ORIGEM E GERE NOVAMENTE; "
                       "SE O DADO ESTIVER CERTO, INFORME O SUPORTE DO PROGRAMA.");
    LogValidacao Log;
    Tabela &CdsLog;               // Log.CdsLog
    // Full path of "LOG_ERROS.XML" in the year's data folder.
    QString arquivoLog() const;
    // Start of a run's log (after the checks): "LOG_ERROS.XML" deleted and saved again empty. A folder
    // where it cannot be written raises ErroArquivo.
    void iniciaLog();
    // The log as it stands, saved as "LOG_ERROS.XML" (end of a run, whatever the outcome).
    void salvaLog();

    // --- Shared query helpers -----------------------------------------------------------------------
    // SQL expression of the three-character source-of-funds code of the row known as `alias`.
    QString expressaoFonte(const QString &alias, bool contrapartida = false);
    // Runs one statement on the main connection with bound values, in a transaction of its own; every
    // failure is swallowed. Only for the write phase (repairs, the files' preparations).
    void executaComando(const QString &sql, const QVector<Valor> &parametros = {});
    // SICOM organ type of an entity type ("02" for 1 ...); "00" logs "TIPO DO ORGÃO".
    QString codigoTipoOrgao(const Valor &tipo);

    // --- File routines (one per SICOM file; defined in src/files/..., listed in the catalogue) --------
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
    void preparaDSP();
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
    void geraEMP();
    void geraANL();
    void geraLQD();
    void geraALQ();
    void geraOPS();
    void geraAOP();
    void geraOBELAC();
    void geraAOB();
    // Files still to be written: declared here so that each arrives as its routine source and its
    // catalogue row alone.
    void geraPESSOA();
    void geraCONSOR();
    void geraPAREC();
    void geraREC();
    void geraARC();
    void geraLAO();
    void geraAOC();
    void geraITEM();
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
    void geraRSP();
    void geraEXT();
    void geraAEX();
    void geraNTF();
    void geraCVC();
    void geraDDC();
    void geraPARPPS();
    void geraDCLRF();
    void geraCRONEM();
    void geraMETAREAL();
    // Trial balance: the month's balances computed and saved in the write phase, the file written from them.
    void preparaBALANCETE();
    void geraBALANCETE();
    // Accounting statements.
    void geraBO();
    void geraBF();
    void geraBP();
    void geraDVP();
    void geraDFC();

    // --- The run (execucao.cpp) ---------------------------------------------------------------------
    // The registry protocol: a refused check leaves its text and the control to focus here.
    QString MsgErro;
    QString ComponenteFocus;
    void LimparMsgs();

    // The installation's inhabitants (the LRF option needs them); false (and the warning shown) when the
    // installation has none.
    bool mudaComboLRF();
    // The screen's entity look-up: name, organ codes, procurement responsibles.
    DadosEntidade consultaEntidade(int entidade);
    // Known data problems of the suite's database, repaired before every run: the four standard supplier
    // certificates, and unique stock item descriptions per unit.
    void reparaDados();
    // Performs the run (checks, log, context, write phase, read phase); false when a check refused it. An
    // error raised by a file routine is not caught here (executaGeracao handles it).
    bool confirmar(const EscolhasGeracao &escolhas);
    // The end of a run that confirmar completed: archive (unless log-only or incomplete), summary
    // messages, log saved, "Zipar Arquivos Gerados?", screen restored. Raises ErroArquivo when a file the
    // run wrote is gone.
    ResultadoGeracao finalizaGeracao();
    // confirmar + finalizaGeracao; an error of either ends the run as Interrompida: the open file is
    // closed with what it holds, its row stays "Sendo Preenchido", no archive, the log is saved.
    ResultadoGeracao executaGeracao(const EscolhasGeracao &escolhas);
    // The cancel button during a run (safe from another thread than the run's): every further file is
    // refused, every further entry ignored, and the file being written stops at its next row.
    void cancela();
    // "Ano" of TARV.INI, which the year's database must hold (the TDM constructor takes it from TDM).
    void defineAnoInstalacao(int ano) { anoInstalacao_ = ano; }

    // The files this run wrote (full paths), in order.
    const QStringList &arquivosGerados() const { return arquivosGerados_; }
    // Takes the validation log and the written files of a run another generator made (the desktop runs
    // on a generator of the run's thread and shows the result on its own). Not during a run of either.
    void assumeResultado(const TdmGera2017 &execucao) {
        Log = execucao.Log;
        arquivosGerados_ = execucao.arquivosGerados_;
    }

protected:
    // Calls the routine of one catalogue row; tests override it to stand in for a routine.
    virtual void chamaRotina(const catalogo::Arquivo &arquivo);
    // The catalogue of a kind the run follows; tests stand in a catalogue of their own.
    virtual const std::vector<catalogo::Arquivo> &catalogoDoTipo(listas::TipoGeracao tipo) const {
        return catalogo::arquivosDoTipo(tipo);
    }

    fb::Banco &conexao_;
    Tela &tela_;
    QString pastaDados_;

private:
    // A refused check: message shown as a warning, control to focus kept; returns false.
    bool recusa(const QString &mensagem, const QString &foco = {});
    // The write phase: the preparations of the chosen files, each committed.
    void fasePreparo(const std::vector<const catalogo::Arquivo *> &ordem);
    // The read phase: the routines of the kind in order.
    void executaRotinas(const std::vector<const catalogo::Arquivo *> &ordem);
    // Runs the routine of one row with the row as the current file.
    void executaArquivo(const catalogo::Arquivo &arquivo);
    // The SQL tab's echo of a query of the current file: its text and its bound values.
    void mostraConsulta(const QString &sql, const QVector<Valor> &parametros);

    const catalogo::Arquivo *arquivoAtual_ = nullptr; // the catalogue row being written
    // The trial balance's log entries found while its balances were computed (write phase), logged when
    // its file is written.
    struct AvisoBalancete {
        QString rotulo, problema;
        bool advertencia;
        QString resolver;
    };
    QVector<AvisoBalancete> avisosBalancete_;
    // Computes the trial balance's month `mes` (1 to 13) and saves it in SICOM_MG_SALDOS.
    void calculaBalancete(int mes);
    // Two runs never write one folder, nor one "LOG_ERROS.XML", at the same time: each run holds the lock
    // of its target folder and of the year's log until it ends.
    bool travaRemessa(const QString &pasta, listas::TipoGeracao tipo, bool interativo);
    // False (refused) when PathCSV holds the archive or files of another entity's remittance of the name
    // ArqZIP and the clerk did not agree to replace them.
    bool confereDonoDaRemessa(const EscolhasGeracao &escolhas);
    void liberaTravas();
    // The files that go into the archive: this run's, and those of the kind an earlier run of the same
    // remittance left unchanged (its record, ".<ArqZIP>.remessa", names each with its SHA-1). `faltando`
    // gets the files of the kind that are neither.
    QStringList arquivosDaRemessa(QStringList &faltando);

    std::unique_ptr<QLockFile> travaPasta_, travaLog_;
    int anoInstalacao_ = 0;       // "Ano" of TARV.INI; the year's database must hold that year
    std::unique_ptr<ArquivoSicom> arquivo_;
    // Checks the bytes of arquivo_ against the court's layout while they are written.
    std::unique_ptr<leiaute::VerificadorArquivo> verificador_;
    void registraLeiaute(const leiaute::ResultadoArquivo &resultado);
    // The line as written; `foraDoCodigoConhecidos`: characters written "?" already in the log.
    void gravaTexto(const QString &texto, bool fimLinha, int foraDoCodigoConhecidos);
    // The name the court's layout gives field `campo` of record `tipo` of the current file ("CAMPO 3 DO
    // REGISTRO 10" with it, when the layout has it).
    QString rotuloCampo(int campo, QStringView tipo) const;
    void registraNoLog(const QString &arquivo, int linha, const QString &rotulo, const QString &problema, bool advertencia,
                       const QString &resolver);
    int registrosArquivo_ = 0;
    QStringList arquivosGerados_;
    QStringList naoConstruidos_;  // chosen files of the kind that are not built yet
    bool zipar_ = false;
    bool logIniciado_ = false;    // the log file was started by this run
};
