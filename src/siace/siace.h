#pragma once
// TDmSIACE: the bimonthly fiscal-responsibility export of the court's SIACE/LRF system. For one bimester
// it writes up to thirteen plain-text files (".TXT", Windows-1252, CR LF, fields joined by ";") into a
// folder the clerk chooses: the revenue and expenditure series of the summary budget report, personnel
// expenditure, expenditure by function, the pension fund's figures and the revenue targets.
//
// The export reads the year's database in one read-only snapshot (every file sees the same data) and the
// report documents the suite stored in it (the pension annexes, the actuarial projection). It has its own
// file conventions and does not use the SICOM file writer or the validation log:
// - every amount is written in cents with sixteen characters, zeros in front, a negative amount with its
//   minus sign after the zeros ("00000000000-1250" for minus 12,50);
// - two ";" never meet: a blank goes between them.
//
// What the clerk chose reaches the run as EscolhasSIACE; progress is shown through TelaSIACE (output only).
// A database or file error ends the run (ResultadoSIACE::Interrompida with the message); a cancel
// (`cancela`, from any thread) ends it at its next line or statement (ResultadoSIACE::Cancelada). Either
// way the files completed up to then stay in the folder and the file being written is dropped: a file is
// under its final name only once it is complete, and an earlier run's file of that name stays whole until
// then (never deleted before its new version is written).
//
// A run that writes leaves in the folder the marker "SIACE_INCOMPLETA.INFO" from its start until it ends
// whole: a run killed or stopped midway leaves it, so the next run and the screen tell the clerk that the
// folder may mix new and earlier files.

#include "data/dinheiro.h"
#include "data/valor.h"
#include "engine/tela.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <memory>

class TDM;
class Tabela;
namespace fb {
class Banco;
class Transacao;
}

// What the export shows while it runs (the screen, the command line's progress, the tests' recorder).
class TelaSIACE : public Mensageiro {
public:
    // "Gerando o Arquivo "NOME.TXT" ".
    virtual void defineArquivoAtual(const QString &texto) = 0;
    // Barra::Arquivos: the thirteen files; Barra::Registros: the rows of the current statement.
    virtual void defineBarra(Barra barra, int feito, int total) = 0;
    virtual void insereLinhaSql(const QString &linha) = 0;
    virtual void limpaSql() = 0;
    // Called after every line and file on the run's thread: the command line looks at Ctrl+C here. It
    // must stay cheap.
    virtual void atualizaTela() = 0;
};

// What the clerk chose.
struct EscolhasSIACE {
    int bimestre = 1;   // 1 to 6
    QString pasta;      // the output folder, as typed (with or without the final separator)
    QStringList itens;  // the names chosen, without extension ("DESPESACORRENTE"...)
};

struct ResultadoSIACE {
    enum class Situacao {
        Concluida,    // "Geração de Arquivos Concluída!"
        NenhumItem,   // nothing was chosen: nothing written
        Interrompida, // a database or file error ended the run (mensagem)
        Cancelada,    // the clerk cancelled: `pendentes` were not written (mensagem)
    };
    Situacao situacao = Situacao::Concluida;
    QString mensagem;      // the text to show the clerk
    QStringList arquivos;  // full paths of the files written, in order (ListaTxt)
    QStringList pendentes; // cancelled: the chosen files not written (".TXT" names)
    QStringList anteriores; // cancelled: the pending names the folder still holds from an earlier run
    // Files chosen that the run could not write although it went to its end, each with its reason (the
    // pension files without the annexes they read). The clerk is told them after `mensagem`.
    QStringList avisos;
    QString anteriorIncompleta; // the folder's earlier export had not ended (siace::exportacaoIncompleta)
    bool ok() const { return situacao == Situacao::Concluida; }
    // What the clerk reads at the end: the message, then each file not written.
    QString textoFinal() const { return avisos.isEmpty() ? mensagem : mensagem + u'\n' + avisos.join(u'\n'); }
};

// The texts the screen shows at the end of a run.
inline const QString MsgSIACEConcluida = QStringLiteral("Geração de Arquivos Concluída!");
// Cancelled: followed by the files not written.
inline const QString MsgSIACECancelada = QStringLiteral("Geração de Arquivos Cancelada!");
inline const QString MsgSIACENenhumItem =
    QStringLiteral("Nenhum arquivo foi selecionado: selecione os arquivos a serem gerados. Nenhum arquivo foi gravado.");

namespace siace {

// The marker of an export that has not ended, in the export's folder.
inline const QString MarcaIncompleta = QStringLiteral("SIACE_INCOMPLETA.INFO");
// What the clerk reads about the folder's marker: empty when there is none.
QString exportacaoIncompleta(const QString &pasta);

// The thirteen files, without extension, in the order of the run.
const QStringList &itens();
// Days of the month ("1".."12" or "01".."12") of `ano` as text: "29" for a leap February, "28", "30", "31".
QString diasNoMes(const QString &mes, int ano);
// The amount as the export writes it: cents, sixteen characters, zeros in front, "-" after the zeros.
QString valor16(Dinheiro valor);
// A text field: trailing blanks removed, cut to the width; empty gives one blank.
QString texto(int largura, const QString &valor);
// The line as written: a blank between two ";" that meet.
QString separaVazios(const QString &linha);
// The two months ("03", "04") of a bimester 1..6; empty texts for another number.
std::pair<QString, QString> mesesDoBimestre(int bimestre);
// The folder with its final separator: a folder typed without one still holds the files.
QString pastaComSeparador(const QString &pasta);
// What the clerk reads after a cancel: the files not written (".TXT" names), whether files completed
// before the cancel stay in the folder, and the files of an earlier run still there under names this run
// did not reach (they are not of this run).
QString mensagemCancelamento(const QStringList &pendentes, bool haConcluidos, const QStringList &anteriores = {});
// The items of `escolhidos` that are export files, as ".TXT" names in the order of the run.
QStringList arquivosEscolhidos(const QStringList &escolhidos);

} // namespace siace

class TDmSIACE {
public:
    // The year's database of the installation and its data folder (path code "D"), where the stored
    // documents are looked up.
    explicit TDmSIACE(TDM &tdm, TelaSIACE *tela = nullptr);
    // A year's database and the data folder of its documents.
    TDmSIACE(fb::Banco &banco, const QString &pastaDados, TelaSIACE *tela = nullptr);
    ~TDmSIACE();
    TDmSIACE(const TDmSIACE &) = delete;
    TDmSIACE &operator=(const TDmSIACE &) = delete;

    // Reads the year (MEXER of the installation record) into EXERCICIO.
    void iniciaForm();
    // Bimester index 0..5: the two months and their first and last days. Another index changes nothing.
    void atualizaBimestre(int indice);
    // The run. Sets the bimester of the choices first.
    ResultadoSIACE gerarArquivos(const EscolhasSIACE &escolhas);
    // Any thread: the run stops at its next line, statement or file and ends as cancelled. It stays so
    // (a cancel that comes before the run starts is not lost): a later run needs a new module.
    void cancela() { cancelado_ = true; }
    bool cancelado() const { return cancelado_; }

    // State of the run, named as the clerk's support team knows it.
    int EXERCICIO = 0;
    QString MES1, MES2;                    // "03", "04"
    QString DTINI1, DTFIM1, DTINI2, DTFIM2; // the days as the SQL echo shows them ('01.03.2017' ...)
    QDate inicio1, fim1, inicio2, fim2;
    QString NomeArquivo;
    QStringList ListaTxt;
    int PararProgresso = 0;

    // The routines of the thirteen files (run in this order).
    void geraDESPESATOTALPESSOALPE();
    void geraDESPESACORRENTE();
    void geraDESPESACAPITAL();
    void geraDESPFUNCAOSUBFUNCAO();
    void geraRECEITAPREV();
    void geraDESPESAPREV();
    void geraESPECIFPREV();
    void geraPROJECAOATUARIAL();
    void geraMETAARRECADACAO();
    void geraRECEITACORRENTE();
    void geraRECEITACAPITAL();
    void geraRECEITAINTRA();
    void geraDEDUCAORECEITA();

    // Used by the routines.
    bool abreArquivo(const QString &nome);
    // Whether the clerk chose the file (".TXT" name) in this run.
    bool escolhido(const QString &nome) const;
    // A chosen file the routine cannot write: the run goes on and ends telling the clerk why.
    void naoGerado(const QString &nome, const QString &motivo);
    void fechaArquivo();
    void gravaLinha(const QString &linha);
    // Runs a statement of the snapshot into `tabela`, echoing it on the SQL tab.
    void abreConsulta(const QString &sql, const QVector<Valor> &parametros, Tabela &tabela);
    // Whether a stored document of the data folder exists / loads it.
    bool documentoExiste(const QString &nome);
    bool carregaDocumento(const QString &nome, Tabela &tabela);
    TelaSIACE &tela() { return *tela_; }

private:
    struct Estado;
    // A cancelled run stops here (between lines and statements).
    void verificaCancelamento() const;
    fb::Banco &banco_;
    QString pastaDados_;
    TelaSIACE *tela_;
    std::unique_ptr<TelaSIACE> telaNula_;
    std::unique_ptr<Estado> e_;
    std::atomic<bool> cancelado_{false};
};
