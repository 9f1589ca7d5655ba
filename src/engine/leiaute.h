#pragma once
// The court's layout of the remittance files and the check of a file against it.
//
// The layout (leiaute_tabela.cpp) is data taken from the court's tables, not from our file routines: it
// can disagree with them, and that is its purpose. Per file of each kind: the record types, per record the
// fields in order with code and width, and what an empty file holds ("99;" or nothing).
//
// VerificadorArquivo checks one file as a stream of bytes (any chunking, bounded memory: one line at a
// time, a line longer than LinhaMaxima is reported and skipped, at most MaximoProblemas problems kept per
// file while all are counted). It knows nothing of databases or screens: the run hands it each file it has
// written (verificaArquivo with the kind and the file's path, after fechaArquivo; each Problema names the
// file, line, record type, field number and name, and says what is wrong), `sicom verifica` the files of a
// folder or of a ZIP archive (engine/verifica_remessa.h).
//
// What is checked, line by line: the line end (CR LF; a CR or LF alone is a line break inside a field), the
// final ";" and the field count of the record type, a record type the file does not have, per field its
// width, the digits of the numeric codes, the decimal comma and places of "VL", the dates of "DS", "DB"
// and "DTR" (a valid day, in the code's pattern), an empty field where the code always writes something,
// control characters and bytes that are no Windows-1252 character; and per file, the record "99" alone
// where an empty file must have it and nowhere else. A file in UTF-8 (or with a byte-order mark, or with
// NUL bytes: UTF-16) is not a Windows-1252 file at all: it is reported as unreadable, not line by line.

#include "engine/leiaute_tabela.h"
#include "engine/listas.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

class QIODevice;

namespace leiaute {

using tabela::Vazio;

enum class Codigo { TF, ST, SE, IN, SP, VL, VZ, DS, DB, DTR };

struct Campo {
    int numero = 0;     // 1 for the first field
    QString nome;
    Codigo codigo = Codigo::ST;
    int casas = 2;      // decimal places of VL
    int largura = 0;
    QString textoCodigo; // "VL4", as the layout writes it
    bool vazioPermitido = false; // the layout's text lets this field be empty whatever its code
    // Whether the field may be empty (a blank): text and dates may; the numeric codes always write digits
    // unless the layout says otherwise for the field.
    bool podeVazio() const;
};

struct Registro {
    QString tipo; // "10"; empty for a file whose lines carry no record type
    QByteArray tipoBytes; // the same, as the file has it
    std::vector<Campo> campos; // empty: a record type the layout names without laying out its fields
    bool fimSemPontoEVirgula = false; // the layout writes no ";" after the last field (both forms are read)
};

struct Arquivo {
    listas::TipoGeracao tipoGeracao = listas::TipoGeracao::AcompanhamentoMensal;
    QString nome; // "EMP"
    Vazio vazio = Vazio::Registro99;
    bool descrito = true;
    bool ultimaSemQuebra = false;
    std::vector<Registro> registros;

    QString nomeArquivo() const { return nome + QStringLiteral(".CSV"); }
    bool semTipoDeRegistro() const { return registros.size() == 1 && registros.front().tipo.isEmpty(); }
    const Registro *registro(QStringView tipo) const;
};

// The files of a kind, in the order of the court's list.
const std::vector<Arquivo> &arquivosDoTipo(listas::TipoGeracao tipo);
// The file `nome` ("EMP" or "EMP.CSV", any letter case) of the kind; nullptr when the kind has none.
const Arquivo *arquivo(listas::TipoGeracao tipo, QStringView nome);

// One problem found: where (file, line, record type, field) and what.
struct Problema {
    QString arquivo;   // "EMP.CSV"; for a remittance-wide problem the archive or folder name
    qint64 linha = 0;  // 1 for the first line; 0 when the problem is of the file or the remittance
    QString registro;  // record type of the line, when known
    int campo = 0;     // 1 for the first field; 0 when the problem is of the line
    QString nomeCampo; // the layout's name of the field, when known
    QString texto;     // what is wrong (Portuguese)

    // "EMP.CSV, linha 3, registro 10, campo 15 (vlbruto): ..."
    QString descricao() const;
};

struct ResultadoArquivo {
    QString arquivo;
    std::vector<Problema> problemas; // the first MaximoProblemas, in the order found
    qint64 totalProblemas = 0;       // all of them
    qint64 linhas = 0;
    bool ilegivel = false;           // not a Windows-1252 text file (or not readable at all)
    QString motivo;                  // why, when ilegivel

    bool limpo() const { return !ilegivel && totalProblemas == 0; }
};

class VerificadorArquivo {
public:
    static constexpr qsizetype LinhaMaxima = 1 << 20;
    static constexpr qsizetype MaximoProblemas = 200;

    // `nomeArquivo` as it is in the remittance ("EMP.CSV"); a file the kind does not have is checked for
    // its encoding and line ends only. `windows1252`: the bytes are known to be Windows-1252 (the run's own
    // files), so a file whose accented letters happen to form UTF-8 sequences is still checked line by line.
    VerificadorArquivo(listas::TipoGeracao tipo, const QString &nomeArquivo, bool windows1252 = false);

    // The next bytes of the file, in any chunking.
    void acrescenta(QByteArrayView bytes);
    // The file is already known to be unreadable (a NUL byte, another encoding): the reader stops here,
    // whatever is left of the file (a 3 GB file of NULs, an endless device) is never read.
    bool encerrado() const { return r_.ilegivel; }
    // The end of the file: checks the last line and the file's rules, and gives the result.
    ResultadoArquivo termina();

private:
    void linha(QByteArrayView conteudo, bool comCR, bool comLF);
    void verificaCampos(QByteArrayView conteudo);
    void problema(qint64 linha, const QString &registro, int campo, const QString &nomeCampo, const QString &texto);
    void bytesUtf8(QByteArrayView bytes);

    const Arquivo *arquivo_;
    ResultadoArquivo r_;
    QByteArray pendente_;
    std::vector<QByteArrayView> campos_;
    bool descartando_ = false; // inside a line longer than LinhaMaxima
    qint64 linhaAtual_ = 0;
    qint64 linhaDo99_ = 0;
    qint64 outrasLinhas_ = 0;
    bool inicio_ = true;
    // UTF-8 detection: a file whose bytes above 127 all form UTF-8 sequences is UTF-8.
    int utf8Continuacoes_ = 0;
    bool utf8Invalido_ = false;
    bool utf8Multibyte_ = false;
    bool nul_ = false;
    bool windows1252_ = false;
};

// Checks a whole file from a device (read in blocks).
ResultadoArquivo verificaArquivo(listas::TipoGeracao tipo, const QString &nomeArquivo, QIODevice &dispositivo);
// Checks the file at `caminho`, named by its file name in the remittance.
ResultadoArquivo verificaArquivo(listas::TipoGeracao tipo, const QString &caminho);
// Checks lines already in memory (each without its line end; written with CR LF).
ResultadoArquivo verificaLinhas(listas::TipoGeracao tipo, const QString &nomeArquivo, const QStringList &linhas);

} // namespace leiaute
