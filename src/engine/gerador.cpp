#include "engine/gerador.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ErroArquivo::ErroArquivo(const QString &mensagem, const QString &caminho)
    : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem), caminho_(caminho) {}

namespace {

QString descreveErro(int erro) {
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

constexpr qsizetype LimiteBuffer = 64 * 1024;

} // namespace

// The open .CSV file: Windows-1252 bytes gathered in a buffer and written to the descriptor in blocks.
// POSIX calls (not QFile) so that the failure of every write and of the close is seen with its errno.
class ArquivoSicom {
public:
    explicit ArquivoSicom(QString caminho)
        : caminho_(std::move(caminho)),
          // Characters the code page cannot hold come out as NUL bytes, turned into "?" below (a NUL of
          // the text itself becomes "?" too: it has no place in a text file the court reads). Qt's
          // default would write the control character SUB (0x1A) instead.
          codificador_("windows-1252", QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInvalidToNull) {
        if (!codificador_.isValid())
            throw ErroArquivo(QStringLiteral("Codificação Windows-1252 indisponível para gravar \"%1\".").arg(caminho_), caminho_);
        const QByteArray nome = QFile::encodeName(caminho_);
        // Recreated anew: an old file (or a link in its place) is removed, never written through.
        if (::unlink(nome.constData()) != 0 && errno != ENOENT) falha(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2."));
        fd_ = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0) falha(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2."));
        buffer_.reserve(2 * LimiteBuffer);
    }

    ~ArquivoSicom() {
        if (fd_ < 0) return;
        try {
            descarrega();
        } catch (...) {
        }
        ::close(fd_);
    }

    // One record: the text with an empty field between two separators written as one blank, then
    // CR LF when `fimLinha`. Windows-1252 has one byte per character, so the rule and the line count
    // work on the bytes exactly as on the characters.
    void grava(QStringView texto, bool fimLinha) {
        codificado_.resize(codificador_.requiredSpace(texto.size()));
        char *fim = codificador_.appendToBuffer(codificado_.data(), texto);
        const qsizetype n = fim - codificado_.data();

        const qsizetype antes = buffer_.size();
        buffer_.resize(antes + 2 * n + 2);
        char *saida = buffer_.data() + antes;
        char anterior = 0;
        for (qsizetype i = 0; i < n; ++i) {
            char c = codificado_[i];
            if (c == ';' && anterior == ';') *saida++ = ' ';
            anterior = c;
            if (c == '\0') c = '?';
            *saida++ = c;
            conta(c);
        }
        if (fimLinha) {
            *saida++ = '\r';
            *saida++ = '\n';
            conta('\r');
            conta('\n');
        }
        buffer_.resize(saida - buffer_.data());
        if (buffer_.size() >= LimiteBuffer) descarrega();
    }

    // Writes what is left, makes sure the file is still where it was made, and closes it.
    void fecha() {
        try {
            descarrega();
            struct stat st {};
            if (::fstat(fd_, &st) != 0) falha(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2."));
            // Removed (or its folder removed) while being written: the data went nowhere the run can use.
            if (st.st_nlink == 0)
                throw ErroArquivo(QStringLiteral("O arquivo \"%1\" foi removido durante a gravação.").arg(caminho_), caminho_);
        } catch (...) {
            ::close(fd_);
            fd_ = -1;
            throw;
        }
        const int r = ::close(fd_);
        fd_ = -1;
        if (r != 0) falha(QStringLiteral("Erro ao fechar o arquivo \"%1\": %2."));
    }

    // Lines as a reader of the file counts them: each CR LF, lone CR or lone LF ends one; text after the
    // last break is one more line. Counted while writing: the same number as reading the file back.
    int linhas() const { return static_cast<int>(quebras_ + (conteudoAposQuebra_ ? 1 : 0)); }

    const QString &caminho() const { return caminho_; }

private:
    void conta(char c) {
        if (c == '\n') {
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

    void descarrega() {
        const char *p = buffer_.constData();
        qsizetype resta = buffer_.size();
        while (resta > 0) {
            const ssize_t w = ::write(fd_, p, static_cast<size_t>(resta));
            if (w < 0) {
                if (errno == EINTR) continue;
                falha(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2."));
            }
            if (w == 0) {
                errno = ENOSPC;
                falha(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2."));
            }
            p += w;
            resta -= w;
        }
        buffer_.resize(0);
    }

    [[noreturn]] void falha(const QString &modelo) const {
        const int erro = errno;
        throw ErroArquivo(modelo.arg(caminho_, descreveErro(erro)), caminho_);
    }

    QString caminho_;
    QStringEncoder codificador_;
    int fd_ = -1;
    QByteArray codificado_;
    QByteArray buffer_;
    int64_t quebras_ = 0;
    bool ultimoCR_ = false;
    bool conteudoAposQuebra_ = false;
};

TdmGera2017::TdmGera2017(fb::Banco &conexao, Tela &tela)
    : CdsNomesArquivos({DefinicaoCampo{QStringLiteral("Endereco"), TipoCampo::Texto, 0, 0}}),
      conexao_(conexao),
      tela_(tela) {}

TdmGera2017::~TdmGera2017() {
    abandonaArquivo();
}

void TdmGera2017::abandonaArquivo() noexcept {
    if (!arquivo_) return;
    try {
        arquivo_->fecha();
    } catch (...) {
        // The routine that left it open has already failed with its own error.
    }
    arquivo_.reset();
}

bool TdmGera2017::abreArquivo(const QString &titulo) {
    // "4.01 - IDE - Identificação da Remessa": words split at "-" and blanks; number, then name.
    QStringList palavras;
    {
        QString palavra;
        for (QChar c : titulo) {
            if (c == u'-' || c == u' ') {
                if (!palavra.isEmpty()) palavras << palavra;
                palavra.clear();
            } else {
                palavra += c;
            }
        }
        if (!palavra.isEmpty()) palavras << palavra;
    }
    const QString numero = palavras.value(0);
    NomeARQ = palavras.value(1);

    if (Fechar) return false;

    // A log-only run leaves the target folder untouched.
    if (!Apenas_Log && !PathCSV.isEmpty() && !QFileInfo::exists(PathCSV)) QDir().mkdir(PathCSV);

    const int itens = static_cast<int>(tela_.comandoLista("CONTAGEM", TTela::checkTXT).inteiro());
    int posicao = -1;
    QString item;
    for (int i = 0; i < itens; ++i) {
        item = tela_.comandoLista("PEGA_TEXTO", TTela::checkTXT, i).texto();
        if (item.left(4) == numero.left(4)) {
            posicao = i;
            break;
        }
    }
    if (posicao < 0) {
        tela_.mostraMensagem(QStringLiteral("Arquivo não Listado. Nome: ") + NomeARQ + QStringLiteral(" (") + numero + u')',
                             TipoMensagem::Advertencia);
        return false;
    }
    DescrARQ = item;
    if (!tela_.itemMarcado(TTela::checkTXT, posicao)) return false;

    abandonaArquivo();
    TipoERRO.clear();
    QtdErros = 0;
    SeqLINHA = 1;
    Arq = NomeARQ + QStringLiteral(".CSV");
    tela_.avancaBarra(TTela::progTotal, 0, true, 0);

    if (Apenas_Log) return true;

    tela_.adicionaLinhaArquivo(Arq, ImagemSendoPreenchido, ArqZIP);
    tela_.rolaListaArquivos();
    tela_.comandoRotulo("TEXTO", TTela::lblArqAtual, QStringLiteral("Gerando o Arquivo \"") + Arq + QStringLiteral("\" "));
    tela_.comandoRotulo("TEXTO", TTela::lblRegAtual, QStringLiteral("Iniciando Registro... "));
    tela_.atualizaTela();

    arquivo_ = std::make_unique<ArquivoSicom>(PathCSV + Arq);
    return true;
}

void TdmGera2017::abreConsulta(const QString &sql, Tabela &tabela, const QVector<Valor> &parametros) {
    tela_.comandoRotulo("TEXTO", TTela::lblRegAtual, QStringLiteral("Gerando Registro ") + DescrARQ);
    tela_.comandoMemo("INSERE_LINHA", TTela::Memo1, QString());
    tela_.comandoMemo("INSERE_LINHA", TTela::Memo1, QStringLiteral("-- ############ ") + NomeARQ.toUpper() + QStringLiteral(" ############"));
    tela_.comandoMemo("INSERE_LINHA", TTela::Memo1, QString());
    tela_.comandoMemo("INSERE_LINHA", TTela::Memo1, sql);
    if (!parametros.isEmpty()) {
        // The values are bound, not written into the SQL: show them, so the tab still tells what ran.
        QStringList textos;
        for (const Valor &v : parametros) textos << (v.nulo() ? QStringLiteral("NULL") : u'\'' + v.texto() + u'\'');
        tela_.comandoMemo("INSERE_LINHA", TTela::Memo1, QStringLiteral("-- parâmetros: ") + textos.join(QStringLiteral(", ")));
    }

    tabela.fecha();
    fb::carregaTabela(conexao_.transacaoPadrao(), sql, parametros, tabela);
    tabela.primeiro();
    // The main query's row count is the records bar's total.
    if (&tabela == &CdsAux) tela_.avancaBarra(TTela::progParcial, 0, false, tabela.quantidade());
    tela_.atualizaTela();
}

void TdmGera2017::proximoRegistro() {
    CdsAux.proximo();
    tela_.avancaBarra(TTela::progParcial, 0, true, 0);
    tela_.atualizaTela();
}

void TdmGera2017::gravaLinha(const QString &texto, bool fimLinha) {
    if (!Apenas_Log) {
        if (!arquivo_)
            throw ErroArquivo(QStringLiteral("Nenhum arquivo aberto para gravar o registro (\"%1\").").arg(PathCSV + Arq),
                              PathCSV + Arq);
        arquivo_->grava(texto, fimLinha);
    }
    ++SeqLINHA;
}

void TdmGera2017::gravaRegistro99() {
    gravaLinha(formataCampo(u"TF", 2, QStringLiteral("99")), true);
}

void TdmGera2017::fechaArquivo() {
    if (Apenas_Log || !arquivo_) return;

    int registros = CdsAux.aberta() ? CdsAux.quantidade() : 0;
    if (Arq.compare(u"CONTRATOS.CSV", Qt::CaseInsensitive) == 0 && CdsAux4.aberta()) registros += CdsAux4.quantidade();
    CdsAux.fecha();
    // The auxiliary tables keep no filter between routines: Tabela has none to switch off.

    const std::unique_ptr<ArquivoSicom> arquivo = std::move(arquivo_);
    arquivo->fecha();
    const QString caminho = arquivo->caminho();

    if (tela_.caixaMarcada(TTela::ckZipar)) CdsNomesArquivos.anexaCarregada({Valor(caminho)});

    const QFileInfo info(caminho);
    const qint64 bytes = info.exists() ? info.size() : 1;
    // Kb with three places, half away from zero; bytes/1024 in thousandths, exactly.
    const qint64 milesimos = (bytes * 1000 + 512) / 1024;
    const QString tamanho = QStringLiteral("%1,%2 Kb").arg(milesimos / 1000).arg(milesimos % 1000, 3, 10, QChar(u'0'));

    QString status;
    int imagem;
    if (QtdErros > 0) {
        status = QString::number(QtdErros) + QStringLiteral(" REGISTROS COM ERROS!");
        imagem = ImagemDadosIncorretos;
    } else if (TipoERRO == u"ADVERTENCIA") {
        status = QStringLiteral("COM ADVERTÊNCIA!");
        imagem = ImagemComAdvertencia;
    } else {
        imagem = ImagemComSucesso;
    }
    if (registros == 0) imagem = ImagemNenhumaInformacao;

    tela_.completaLinhaArquivo(QString::number(arquivo->linhas()), QDate::currentDate().toString(u"dd/MM/yyyy"),
                               tamanho, status, imagem);
    tela_.atualizaTela();
}
