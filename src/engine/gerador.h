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

#include "data/fb.h"
#include "data/tabela.h"
#include "data/valor.h"
#include "engine/registro.h"
#include "engine/listas.h"
#include "engine/tela.h"

#include <QString>
#include <QVector>
#include <QStringList>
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

// The file routines of every kind, in the order the run calls them. A routine whose file is not built
// yet is a stub (rotinas_pendentes.cpp) that only advances the files bar when its item is checked.
struct RotinaArquivo {
    const char *nome;                 // SICOM name of the file ("EMP")
    void (TdmGera2017::*rotina)();
};
const std::vector<RotinaArquivo> &rotinasDoTipo(listas::TipoGeracao tipo);

class TdmGera2017 {
public:
    TdmGera2017(fb::Banco &conexao, Tela &tela);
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

protected:
    fb::Banco &conexao_;
    Tela &tela_;

private:
    std::unique_ptr<ArquivoSicom> arquivo_;
};
