/*
 * Writes one remittance file through POSIX descriptors. The constructor removes any leftover
 * '.gravando' file and creates it exclusively. grava encodes each line to Windows-1252, applies
 * the separator and line-end rules into buffer_ while conta keeps the line count, and descarrega
 * writes buffer_ out once it passes 64 KiB. fecha flushes, checks the file still has a link,
 * closes it and renames the temporary over the final name; abandona, also run by the destructor,
 * closes and unlinks it instead, and every failure reaches ErroArquivo through falha.
 */
#include "engine/arquivo_sicom.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ErroArquivo::ErroArquivo(const QString &mensagem, const QString &caminho)
    : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem), caminho_(caminho) {}

QString descreveErroSistema(int erro) {
    switch (erro) {
    case ENOSPC: return QStringLiteral("disco cheio");
    case EDQUOT: return QStringLiteral("cota de disco excedida");
    case EFBIG: return QStringLiteral("tamanho máximo de arquivo excedido");
    case ENOENT: return QStringLiteral("pasta inexistente");
    case ENOTDIR: return QStringLiteral("caminho inválido");
    case EACCES:
    case EPERM: return QStringLiteral("acesso negado");
    case EROFS: return QStringLiteral("unidade somente para leitura");
    case EIO: return QStringLiteral("erro de leitura/gravação no dispositivo");
    case EISDIR: return QStringLiteral("existe uma pasta com este nome");
    case EEXIST: return QStringLiteral("o arquivo existente não pôde ser substituído");
    default: return QStringLiteral("erro do sistema %1 (%2)").arg(erro).arg(QString::fromLocal8Bit(std::strerror(erro)));
    }
}

namespace {
// This is a flush threshold, not a cap: one grava can push buffer_ past it by up to 2n+4 bytes
// before descarrega runs, which is why the constructor reserves twice this size.
constexpr qsizetype LimiteBuffer = 64 * 1024;
} // namespace

void criaPasta(const QString &caminho) {
    QString c = caminho;
    while (c.size() > 1 && c.endsWith(u'/')) c.chop(1);
    const QByteArray nome = QFile::encodeName(c);
    if (::mkdir(nome.constData(), 0777) == 0 || errno == EEXIST) return;
    const int erro = errno;
    throw ErroArquivo(QStringLiteral("Não foi possível criar a pasta \"%1\": %2.").arg(caminho, descreveErroSistema(erro)), caminho);
}

ArquivoSicom::ArquivoSicom(QString caminho)
    : caminho_(std::move(caminho)),
      temporario_(caminho_ + QStringLiteral(".gravando")),
      // Characters the code page cannot hold come out as NUL bytes, turned into "?" below (a NUL of the
      // text itself becomes "?" too: it has no place in a text file the court reads). Qt's default would
      // write the control character SUB (0x1A) instead.
      codificador_("windows-1252", QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInvalidToNull) {
    if (!codificador_.isValid())
        throw ErroArquivo(QStringLiteral("Codificação Windows-1252 indisponível para gravar \"%1\".").arg(caminho_), caminho_);
    // Created anew (a file left by a killed run, or a link in its place, is removed, never written through).
    const QByteArray nome = QFile::encodeName(temporario_);
    // A missing file is the normal case; O_EXCL on the open then fails instead of following
    // anything that appears under the name in between.
    if (::unlink(nome.constData()) != 0 && errno != ENOENT) falha(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2."));
    fd_ = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0) falha(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2."));
    buffer_.reserve(2 * LimiteBuffer);
}

ArquivoSicom::~ArquivoSicom() { abandona(); }

void ArquivoSicom::abandona() noexcept {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(QFile::encodeName(temporario_).constData());
}

// Windows-1252 has one byte per character, so the "; ;" rule and the line count work on the bytes
// exactly as on the characters.
int ArquivoSicom::grava(QStringView texto, bool fimLinha, bool registro) {
    codificado_.resize(codificador_.requiredSpace(texto.size()));
    char *fim = codificador_.appendToBuffer(codificado_.data(), texto);
    const qsizetype n = fim - codificado_.data();

    const qsizetype antes = buffer_.size();
    // Worst case: every byte gets a blank before it (2n), plus a held-back CR LF at the front and
    // one at the end (4).
    buffer_.resize(antes + 2 * n + 4);
    char *saida = buffer_.data() + antes;
    // The line end held back from the previous line is written only now, because another line
    // follows it.
    if (fimLinhaPendente_) {
        *saida++ = '\r';
        *saida++ = '\n';
        conta('\r');
        conta('\n');
        fimLinhaPendente_ = false;
    }
    // anterior restarts at every call and tracks the encoded byte before NUL replacement, so ';;;'
    // within one text becomes '; ; ;'.
    char anterior = 0;
    int substituidos = 0;
    for (qsizetype i = 0; i < n; ++i) {
        char c = codificado_[i];
        if (c == ';' && anterior == ';') *saida++ = ' ';
        anterior = c;
        if (c == '\0') {
            c = '?';
            ++substituidos;
        }
        *saida++ = c;
        conta(c);
    }
    if (fimLinha && reteFimLinha_) {
        fimLinhaPendente_ = true;
    } else if (fimLinha) {
        *saida++ = '\r';
        *saida++ = '\n';
        conta('\r');
        conta('\n');
    }
    buffer_.resize(saida - buffer_.data());
    // bytes_ counts the inserted blanks and the written line ends too, but never a line end still
    // held back.
    bytes_ += buffer_.size() - antes;
    if (registro) ++registros_;
    if (buffer_.size() >= LimiteBuffer) descarrega();
    return substituidos;
}

void ArquivoSicom::fecha() {
    try {
        descarrega();
        struct stat st {};
        if (::fstat(fd_, &st) != 0) falha(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2."));
        // Removed (or its folder removed) while being written: the data went nowhere the run can use.
        if (st.st_nlink == 0)
            throw ErroArquivo(QStringLiteral("O arquivo \"%1\" foi removido durante a gravação.").arg(caminho_), caminho_);
    } catch (...) {
        // Any failure before the close removes the temporary and rethrows, leaving fd_ at -1 so
        // the destructor does nothing more.
        abandona();
        throw;
    }
    const int r = ::close(fd_);
    fd_ = -1;
    if (r != 0) {
        // errno is saved across unlink, whose own failure could replace it, so falha reports the
        // close's error.
        const int erro = errno;
        ::unlink(QFile::encodeName(temporario_).constData());
        errno = erro;
        falha(QStringLiteral("Erro ao fechar o arquivo \"%1\": %2."));
    }
    // Complete: under its final name, over an earlier file of that name.
    if (::rename(QFile::encodeName(temporario_).constData(), QFile::encodeName(caminho_).constData()) != 0) {
        const int erro = errno;
        ::unlink(QFile::encodeName(temporario_).constData());
        errno = erro;
        falha(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2."));
    }
}

void ArquivoSicom::conta(char c) {
    if (c == '\n') {
        // A CR already counted its break, so the LF of a CR LF adds none: A, CR, LF, B gives one
        // break plus trailing content, which is two lines.
        if (!ultimoCR_) ++quebras_;
        ultimoCR_ = false;
        conteudoAposQuebra_ = false;
    } else if (c == '\r') {
        ++quebras_;
        ultimoCR_ = true;
        conteudoAposQuebra_ = false;
    } else {
        ultimoCR_ = false;
        conteudoAposQuebra_ = true;
    }
}

void ArquivoSicom::descarrega() {
    // The mirror sees each block before write is attempted, so it may have seen bytes that a
    // failing write never stored.
    if (espelho_ && !buffer_.isEmpty()) espelho_(buffer_);
    const char *p = buffer_.constData();
    qsizetype resta = buffer_.size();
    while (resta > 0) {
        const ssize_t w = ::write(fd_, p, static_cast<size_t>(resta));
        if (w < 0) {
            if (errno == EINTR) continue;
            falha(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2."));
        }
        // A write of zero bytes would otherwise loop forever; it is reported as disk full.
        if (w == 0) {
            errno = ENOSPC;
            falha(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2."));
        }
        p += w;
        resta -= w;
    }
    buffer_.resize(0);
}

void ArquivoSicom::falha(const QString &modelo) const {
    const int erro = errno;
    throw ErroArquivo(modelo.arg(caminho_, descreveErroSistema(erro)), caminho_);
}
