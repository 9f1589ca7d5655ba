#include "engine/compacta.h"

#include "engine/tela.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <zip.h>

#include <algorithm>
#include <memory>

namespace {

ResultadoCompactacao falha(ResultadoCompactacao r, const QString &erro) {
    r.situacao = SituacaoCompactacao::Falhou;
    r.erro = erro;
    r.incluidos.clear();
    r.entradas.clear();
    qWarning().noquote() << "Packing of" << r.arquivo << "failed:" << erro;
    return r;
}

bool temExtensaoZip(const QString &nome) {
    const qsizetype ponto = nome.lastIndexOf(u'.');
    return ponto >= 0 && QStringView(nome).mid(ponto + 1).compare(u"zip", Qt::CaseInsensitive) == 0;
}

// A plain file name: no folder part, nothing that climbs out of PathCSV.
bool nomeSimples(const QString &nome) {
    return !nome.isEmpty() && !nome.contains(u'/') && !nome.contains(u'\\') && nome != u"." && nome != u"..";
}

// The files to pack as absolute paths, ordered by their path relative to `base` so that the archive is the
// same on every machine; empty when one of them is not inside `base`.
QStringList ordenados(const QString &base, const QStringList &arquivos, QString &fora) {
    QStringList r;
    const QDir dir(base);
    for (const QString &a : arquivos) {
        const QString absoluto = QFileInfo(a).absoluteFilePath();
        const QString relativo = dir.relativeFilePath(absoluto);
        if (relativo.startsWith(QStringLiteral("..")) || QFileInfo(relativo).isAbsolute()) {
            fora = a;
            return {};
        }
        if (!r.contains(absoluto)) r.append(absoluto);
    }
    std::sort(r.begin(), r.end(), [&dir](const QString &a, const QString &b) { return dir.relativeFilePath(a) < dir.relativeFilePath(b); });
    return r;
}

// libzip's temporary files of an archive ("AM_...ZIP.a1B2c3") that a killed run left behind.
void removeTemporariosAntigos(const QDir &pasta, const QString &nomeFinal) {
    for (const QString &nome : pasta.entryList({nomeFinal + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden))
        QFile::remove(pasta.filePath(nome));
}

struct FechaZip {
    void operator()(zip_t *z) const { zip_discard(z); }
};

constexpr zip_uint32_t NivelCompressao = 6;

QString mensagemZip(zip_t *z) { return QString::fromLocal8Bit(zip_strerror(z)); }

} // namespace

PerguntaSubstituir perguntaSubstituirPorMensageiro(Mensageiro &mensageiro) {
    return [&mensageiro](const QString &caminho) {
        return mensageiro.mostraMensagem(QStringLiteral("Substituir Arquivo Existente: ") + caminho + u'?',
                                         TipoMensagem::Confirmacao, BotoesMensagem::SimNao) == BotaoMensagem::Sim;
    };
}

ResultadoCompactacao compactaRemessa(const QString &pathCSV, const QString &nomeArquivo, const QStringList &arquivosDaRemessa,
                                     const PerguntaSubstituir &pergunta) {
    ResultadoCompactacao r;
    const QFileInfo infoPasta(pathCSV);
    r.pasta = infoPasta.absoluteFilePath();
    r.arquivo = QDir(r.pasta).filePath(nomeArquivo);
    if (!infoPasta.isDir())
        return falha(r, QStringLiteral("Pasta dos arquivos gerados inexistente: ") + pathCSV);
    if (!nomeSimples(nomeArquivo))
        return falha(r, QStringLiteral("Nome de arquivo compactado inválido: ") + nomeArquivo);

    // 1. The archive of an earlier run of the same remittance is replaced unasked, when the new one is
    // whole. Only a name that is already an archive name: any other file is the operator's, asked about below.
    const QDir pasta(r.pasta);
    const QFileInfo anterior(pasta.filePath(nomeArquivo));
    const bool substituiAnterior = temExtensaoZip(nomeArquivo) && anterior.isFile() && !anterior.isSymLink();

    // 2. The extension rule, and the question when something is still in the way.
    const QString nomeFinal = temExtensaoZip(nomeArquivo) ? nomeArquivo : nomeArquivo + QStringLiteral(".zip");
    r.arquivo = pasta.filePath(nomeFinal);
    removeTemporariosAntigos(pasta, nomeFinal);
    if (!substituiAnterior && (QFileInfo::exists(r.arquivo) || QFileInfo(r.arquivo).isSymLink())) {
        if (!pergunta || !pergunta(r.arquivo)) {
            r.situacao = SituacaoCompactacao::Recusado;
            return r;
        }
        if (!QFile::remove(r.arquivo))
            return falha(r, QStringLiteral("Não foi possível apagar o arquivo existente: ") + r.arquivo);
    }

    // 3. The files. Entries are relative to PathCSV; the current folder stays as it is.
    QString fora;
    const QStringList arquivos = ordenados(r.pasta, arquivosDaRemessa, fora);
    if (!fora.isEmpty()) return falha(r, QStringLiteral("Arquivo fora da pasta da remessa: ") + fora);
    if (arquivos.isEmpty()) return falha(r, QStringLiteral("Nenhum arquivo a compactar em ") + r.pasta);

    int erroAbertura = 0;
    const QByteArray caminhoZip = QFile::encodeName(r.arquivo);
    // The earlier archive is truncated only in libzip's temporary copy, renamed over it at the end; with
    // none, ZIP_EXCL: a file that appeared since the question is not overwritten.
    const int modo = substituiAnterior ? (ZIP_CREATE | ZIP_TRUNCATE) : (ZIP_CREATE | ZIP_EXCL);
    std::unique_ptr<zip_t, FechaZip> zip(zip_open(caminhoZip.constData(), modo, &erroAbertura));
    if (!zip) {
        zip_error_t erro;
        zip_error_init_with_code(&erro, erroAbertura);
        const QString texto = QString::fromLocal8Bit(zip_error_strerror(&erro));
        zip_error_fini(&erro);
        return falha(r, QStringLiteral("Não foi possível criar o arquivo compactado ") + r.arquivo + QStringLiteral(": ") + texto);
    }

    for (const QString &arquivo : arquivos) {
        const QString entrada = pasta.relativeFilePath(arquivo);
        zip_source_t *fonte = zip_source_file(zip.get(), QFile::encodeName(arquivo).constData(), 0, -1);
        if (!fonte)
            return falha(r, QStringLiteral("Não foi possível ler o arquivo ") + arquivo + QStringLiteral(": ") + mensagemZip(zip.get()));
        const zip_int64_t indice =
            zip_file_add(zip.get(), entrada.toUtf8().constData(), fonte, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (indice < 0) {
            zip_source_free(fonte);
            return falha(r, QStringLiteral("Não foi possível incluir o arquivo ") + arquivo + QStringLiteral(": ") +
                                mensagemZip(zip.get()));
        }
        // Deflate at zlib's usual level: libzip's own default is the slowest level, which takes four times
        // as long on a large city's files for an archive only 3% smaller.
        if (zip_set_file_compression(zip.get(), static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE, NivelCompressao) != 0)
            return falha(r, QStringLiteral("Não foi possível compactar o arquivo ") + arquivo + QStringLiteral(": ") +
                                mensagemZip(zip.get()));
        r.incluidos.append(arquivo);
        r.entradas.append(entrada);
    }

    // The files are read and the archive written here, into a temporary file renamed at the end: a failure
    // leaves neither a partial archive nor the temporary file.
    if (zip_close(zip.get()) != 0) {
        const QString texto = mensagemZip(zip.get());
        return falha(r, QStringLiteral("Não foi possível gravar o arquivo compactado ") + r.arquivo + QStringLiteral(": ") + texto);
    }
    (void)zip.release(); // zip_close freed it
    r.situacao = SituacaoCompactacao::Compactado;
    return r;
}

bool apagaArquivosCompactados(const ResultadoCompactacao &resultado, const QStringList &arquivos) {
    if (!resultado.ok() || !QFileInfo(resultado.arquivo).isFile()) return false;
    QSet<QString> noArquivo;
    for (const QString &incluido : resultado.incluidos) noArquivo.insert(QFileInfo(incluido).canonicalFilePath());
    for (const QString &arquivo : arquivos) {
        const QString canonico = QFileInfo(arquivo).canonicalFilePath();
        if (canonico.isEmpty()) continue; // already gone
        if (!noArquivo.contains(canonico)) {
            qWarning().noquote() << "Kept" << arquivo << "because it is not in" << resultado.arquivo;
            continue;
        }
        if (!QFile::remove(arquivo)) qWarning().noquote() << "Packed file could not be deleted:" << arquivo;
    }
    return true;
}
