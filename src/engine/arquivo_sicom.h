#pragma once
// ArquivoSicom: one remittance file being written. Windows-1252 without byte-order mark (a character the
// code page cannot hold is written "?"), ";" after every field with an empty field between two separators
// written as one blank, CR LF after every line. Bytes are gathered in a buffer and written to the
// descriptor in blocks (never flushed per line); every input/output failure (creating, writing, closing,
// disk full, the file or its folder removed while being written) raises ErroArquivo naming the file -
// never a silently short file.
//
// A file is under its final name only once it is complete: it is written as "<name>.gravando" and renamed
// over the final name by `fecha` (an earlier file of that name stays until then). A file abandoned by a
// run that stopped (`abandona`, or the destructor) is removed: nothing partial looks like a remittance file.
//
// It counts what the file list shows: the lines as a reader of the file counts them, the records the
// routine wrote (the closing "99" is not a record: a file with only it holds no information) and the
// bytes.
//
// POSIX calls (not QFile) so that the failure of every write and of the close is seen with its errno.

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QStringView>
#include <QByteArrayView>
#include <cstdint>
#include <functional>
#include <stdexcept>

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

// The operator's text of an errno ("disco cheio", "acesso negado"...).
QString descreveErroSistema(int erro);
// Creates the folder `caminho` (one level) unless it exists; raises ErroArquivo with the system's reason
// ("acesso negado", "pasta inexistente" for a missing parent...) when it cannot.
void criaPasta(const QString &caminho);

class ArquivoSicom {
public:
    // Creates `caminho` anew (an old file, or a link in its place, is removed, never written through).
    explicit ArquivoSicom(QString caminho);
    ~ArquivoSicom();
    ArquivoSicom(const ArquivoSicom &) = delete;
    ArquivoSicom &operator=(const ArquivoSicom &) = delete;

    // One line: the text with the "; ;" rule, then CR LF when `fimLinha`. `registro`: the line is a
    // record of the file's data (false for the closing "99"). Returns how many characters of the text
    // were written "?" because the code page cannot hold them (a "?" of the text itself is not counted).
    int grava(QStringView texto, bool fimLinha, bool registro = true);
    // From now on the line end of a line is written only when another line follows it: the file ends
    // with its last line, without a line end (the court's reader of the statements refuses one there),
    // whichever routine step wrote that line.
    void omiteFimDaUltimaLinha() { reteFimLinha_ = true; }
    // Every block of bytes, exactly as it goes to the file and before it is written (the run checks its
    // files against the court's layout this way, without reading them back).
    void defineEspelho(std::function<void(QByteArrayView)> espelho) { espelho_ = std::move(espelho); }
    // Writes what is left, makes sure the file is still where it was made, closes it and gives it its
    // final name. A line end held back (omiteFimDaUltimaLinha) is dropped.
    void fecha();
    // A run that stopped: closes and removes what was written, failures ignored.
    void abandona() noexcept;

    // Lines as a reader of the file counts them: each CR LF, lone CR or lone LF ends one; text after the
    // last break is one more line. Counted while writing: the same number as reading the file back.
    int linhas() const { return static_cast<int>(quebras_ + (conteudoAposQuebra_ ? 1 : 0)); }
    // Records of data written (the closing "99" excluded).
    int registros() const { return registros_; }
    int64_t bytes() const { return bytes_; }
    const QString &caminho() const { return caminho_; }

private:
    void conta(char c);
    void descarrega();
    [[noreturn]] void falha(const QString &modelo) const;

    QString caminho_;
    QString temporario_; // caminho_ + ".gravando"
    QStringEncoder codificador_;
    std::function<void(QByteArrayView)> espelho_;
    int fd_ = -1;
    QByteArray codificado_;
    QByteArray buffer_;
    int64_t quebras_ = 0;
    int64_t bytes_ = 0;
    int registros_ = 0;
    bool ultimoCR_ = false;
    bool conteudoAposQuebra_ = false;
    bool reteFimLinha_ = false;     // line ends are written before the next line, never after the last
    bool fimLinhaPendente_ = false; // the line end of the last line, held back
};
