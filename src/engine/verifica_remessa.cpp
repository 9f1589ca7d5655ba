/*
 * Checks a finished remittance against the court's layout and collects every finding in a
 * ResultadoRemessa. The remittance may be a folder of .CSV files, a single .CSV or a ZIP archive.
 * verificaRemessa picks the branch from what the file system reports. Each branch settles the
 * kind: the one given, or else the folder name or archive prefix, or else the best match of file
 * names. verificaConjunto then checks that the set of files is complete and has no repeats. Each
 * file's bytes go through VerificadorArquivo or verificaArquivo. A stopping reason sets ilegivel
 * and motivo, and the exit code comes from those flags and the finding count.
 */
#include "engine/verifica_remessa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <zip.h>

#include <algorithm>
#include <memory>

namespace leiaute {

namespace {

using listas::TipoGeracao;

// Every lookup below tries the kinds in this order, so a tie in tipoPelosArquivos goes to the
// earlier kind.
constexpr TipoGeracao Tipos[] = {TipoGeracao::InstrumentosPlanejamento, TipoGeracao::InclusaoProgramas,
                                 TipoGeracao::AcompanhamentoMensal, TipoGeracao::BalanceteContabil,
                                 TipoGeracao::DemonstracoesContabeis};

// The municipality: "0" and the court's four digits, or the test environment's code ("F0043").
const QString Municipio = QStringLiteral("(0\\d{4}|F\\d{4})");

// Builds a kind's archive-name pattern without the extension or anchors. For example, AM_ with
// 01234, 02, 12 and 2024 gives AM_01234_02_12_2024, which matches; months 01 to 13 pass.
QString padraoZip(TipoGeracao tipo) {
    const QString orgao = QStringLiteral("\\d{2}");
    const QString mes = QStringLiteral("(0[1-9]|1[0-3])");
    const QString ano = QStringLiteral("\\d{4}");
    switch (tipo) {
    case TipoGeracao::InstrumentosPlanejamento: return QStringLiteral("IP_") + Municipio + u'_' + ano;
    case TipoGeracao::InclusaoProgramas: return QStringLiteral("AIP_") + Municipio + u'_' + ano;
    case TipoGeracao::AcompanhamentoMensal: return QStringLiteral("AM_") + Municipio + u'_' + orgao + u'_' + mes + u'_' + ano;
    case TipoGeracao::BalanceteContabil:
        return QStringLiteral("BALANCETE_") + Municipio + u'_' + orgao + u'_' + mes + u'_' + ano;
    case TipoGeracao::DemonstracoesContabeis: return QStringLiteral("DCASP_ISOLADO_") + Municipio + u'_' + orgao + u'_' + ano;
    }
    // Reached only for a value outside the enum; callers then test the name against an empty
    // pattern followed by "\.ZIP".
    return {};
}

QString prefixoZip(TipoGeracao tipo) {
    switch (tipo) {
    case TipoGeracao::InstrumentosPlanejamento: return QStringLiteral("IP_");
    case TipoGeracao::InclusaoProgramas: return QStringLiteral("AIP_");
    case TipoGeracao::AcompanhamentoMensal: return QStringLiteral("AM_");
    case TipoGeracao::BalanceteContabil: return QStringLiteral("BALANCETE_");
    case TipoGeracao::DemonstracoesContabeis: return QStringLiteral("DCASP_ISOLADO_");
    }
    return {};
}

std::optional<TipoGeracao> tipoPelaPasta(const QString &pasta) {
    // Only the folder's last name counts, upper-cased. It is compared with each kind's subfolder
    // name minus its last character.
    const QString nome = QDir(pasta).dirName().toUpper();
    for (TipoGeracao t : Tipos)
        if (listas::subpasta(t).chopped(1) == nome) return t;
    return std::nullopt;
}

// The kind whose files best match the names found: most files in common, then fewest left over.
std::optional<TipoGeracao> tipoPelosArquivos(const QStringList &nomes) {
    std::optional<TipoGeracao> melhor;
    int melhorComuns = 0, melhorSobra = 0;
    for (TipoGeracao t : Tipos) {
        int comuns = 0;
        for (const QString &n : nomes)
            if (arquivo(t, n)) ++comuns;
        const int sobra = int(arquivosDoTipo(t).size()) - comuns;
        // comuns > 0 stops a kind with no matches from winning on a smaller sobra; with no match
        // at all the result stays empty. For example, if kind A has 10 files and kind B has 6, and
        // 5 names match both, B wins with 1 left over against 5.
        if (comuns > melhorComuns || (comuns == melhorComuns && comuns > 0 && sobra < melhorSobra)) {
            melhor = t;
            melhorComuns = comuns;
            melhorSobra = sobra;
        }
    }
    return melhor;
}

// The kind's display name is looked up by enum value in listas::itensTipo; an index outside the
// list gives an empty string.
QString nomeDoTipo(TipoGeracao t) { return listas::itensTipo().value(int(t)); }

// The set of files: each of the kind once, nothing else.
void verificaConjunto(ResultadoRemessa &r, const QString &nomeRemessa, const QStringList &nomes) {
    QSet<QString> vistos;
    for (const QString &n : nomes) {
        // Names are compared upper-cased, so EMP.CSV and emp.csv count as one file repeated; a
        // repeat is reported once per extra copy and is not checked against the kind again.
        const QString chave = n.toUpper();
        if (vistos.contains(chave)) {
            r.problemas.push_back({n, 0, {}, 0, {}, QStringLiteral("arquivo repetido na remessa")});
            continue;
        }
        vistos.insert(chave);
        // The kind must already be set: every caller returns before reaching here when it is not.
        if (!arquivo(*r.tipo, n))
            r.problemas.push_back({n, 0, {}, 0, {},
                                   QStringLiteral("arquivo que não faz parte da remessa do tipo %1").arg(nomeDoTipo(*r.tipo))});
    }
    for (const Arquivo &a : arquivosDoTipo(*r.tipo))
        if (!vistos.contains(a.nomeArquivo()))
            r.problemas.push_back({nomeRemessa, 0, {}, 0, {}, QStringLiteral("falta o arquivo %1").arg(a.nomeArquivo())});
}

// "/x/EMP.CSV", "C:\\x\\EMP.CSV", "../IDE.CSV", "A/../../IDE.CSV": the names an unpacker would write
// outside its folder (both separators: the court's side unpacks on Windows).
bool nomeQueSaiDaPasta(const QString &nome) {
    // A leading separator of either kind, or a drive letter such as "C:", makes the name absolute.
    if (nome.startsWith(u'/') || nome.startsWith(u'\\')) return true;
    if (nome.size() >= 2 && nome[1] == u':' && nome[0].isLetter()) return true;
    static const QRegularExpression separador(QStringLiteral("[/\\\\]"));
    // Only a whole ".." part counts: "A..B.CSV" passes, "A/../B.CSV" does not.
    for (const QString &parte : nome.split(separador))
        if (parte == u"..") return true;
    return false;
}

struct FechaZip {
    // zip_discard closes without writing anything back, which fits an archive opened read-only.
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct FechaEntrada {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

void verificaZip(ResultadoRemessa &r, const QString &caminho, std::optional<TipoGeracao> tipo) {
    const QString nomeZip = QFileInfo(caminho).fileName();
    // The given kind wins; otherwise the archive's prefix is used. If the prefix gives none
    // either, the entries' names decide further down.
    r.tipo = tipo ? tipo : tipoPeloNomeDoArquivoZip(nomeZip);
    // Only a regular file is opened (a device or a pipe would be read without end).
    if (!QFileInfo(caminho).isFile()) {
        r.ilegivel = true;
        r.motivo = QStringLiteral("O caminho \"%1\" não é um arquivo comum (dispositivo ou fila): não foi lido.").arg(caminho);
        return;
    }
    int erro = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency on opening, so a damaged archive
    // fails here instead of partway through reading.
    std::unique_ptr<zip_t, FechaZip> zip(zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &erro));
    // Two entries of one name fail the consistency check: opened again without it, each repeated entry is
    // reported below by its name.
    if (!zip && erro == ZIP_ER_EXISTS)
        zip.reset(zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY, &erro));
    if (!zip) {
        r.ilegivel = true;
        // Damaged or not a ZIP, unreachable file, or another libzip error: each failure gets its
        // own text, and the last one carries libzip's own wording.
        if (erro == ZIP_ER_NOZIP || erro == ZIP_ER_INCONS)
            r.motivo = QStringLiteral("O arquivo \"%1\" não é um arquivo compactado ZIP válido (danificado ou de outro formato).").arg(nomeZip);
        else if (erro == ZIP_ER_NOENT || erro == ZIP_ER_OPEN || erro == ZIP_ER_READ)
            r.motivo = QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(caminho);
        else {
            zip_error_t e;
            zip_error_init_with_code(&e, erro);
            r.motivo = QStringLiteral("O arquivo \"%1\" não pôde ser aberto como ZIP: %2.")
                           .arg(nomeZip, QString::fromLocal8Bit(zip_error_strerror(&e)));
            zip_error_fini(&e);
        }
        return;
    }
    struct Entrada {
        QString nome;
        zip_uint64_t indice;
    };
    std::vector<Entrada> entradas;
    std::vector<Problema> problemasDasEntradas;
    QSet<QString> nomesVistos;
    // A negative count, which means an error, leaves the loop unrun and the archive with no
    // entries.
    const zip_int64_t total = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < total; ++i) {
        // ZIP_FL_ENC_GUESS has libzip return names converted to UTF-8, which is why fromUtf8 reads
        // them below.
        const char *n = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        // An entry whose name cannot be read is skipped without a finding.
        if (!n) continue;
        const QString nome = QString::fromUtf8(n);
        // An entry that unpacks outside the folder it is unpacked in is no file of a remittance: it is
        // named and not read.
        if (nomeQueSaiDaPasta(nome)) {
            problemasDasEntradas.push_back(
                {nomeZip, 0, {}, 0, {},
                 QStringLiteral("a entrada \"%1\" tem um nome que sai da pasta da remessa (caminho absoluto ou com \"..\"): "
                                "não é uma remessa do Tribunal")
                     .arg(nome)});
            continue;
        }
        // Entry names are compared in full, case kept. The same base name in two folders passes
        // here and is caught upper-cased by verificaConjunto.
        if (nomesVistos.contains(nome)) {
            problemasDasEntradas.push_back(
                {nomeZip, 0, {}, 0, {}, QStringLiteral("a entrada \"%1\" aparece mais de uma vez no arquivo compactado").arg(nome)});
            continue;
        }
        nomesVistos.insert(nome);
        if (nome.endsWith(u'/')) continue; // a folder entry
        // Only the last path part is kept, so a file inside a folder of the archive is checked as
        // if it were at the top; the index still points to the entry.
        entradas.push_back({nome.section(u'/', -1), zip_uint64_t(i)});
    }
    // Entries are sorted by name, so files are checked and reported alphabetically whatever their
    // order in the archive.
    std::stable_sort(entradas.begin(), entradas.end(), [](const Entrada &a, const Entrada &b) { return a.nome < b.nome; });
    QStringList nomes;
    for (const Entrada &e : entradas) nomes << e.nome;
    if (!r.tipo) r.tipo = tipoPelosArquivos(nomes);
    if (!r.tipo) {
        r.ilegivel = true;
        r.motivo = QStringLiteral("Não foi possível reconhecer o tipo da remessa \"%1\": informe --tipo.").arg(nomeZip);
        return;
    }
    // A wrong archive name is a finding, not a stop: the contents are still checked.
    if (!QRegularExpression(QRegularExpression::anchoredPattern(padraoZip(*r.tipo) + QStringLiteral("\\.ZIP")),
                            QRegularExpression::CaseInsensitiveOption)
             .match(nomeZip)
             .hasMatch())
        r.problemas.push_back({nomeZip, 0, {}, 0, {},
                               QStringLiteral("o nome do arquivo compactado não segue o padrão da remessa do tipo %1 (%2...)")
                                   .arg(nomeDoTipo(*r.tipo), prefixoZip(*r.tipo))});
    // Findings are kept in this order: archive name, then entries, then the set of files.
    for (Problema &p : problemasDasEntradas) r.problemas.push_back(std::move(p));
    verificaConjunto(r, nomeZip, nomes);
    // One 64 KiB buffer serves every entry; Uninitialized skips zero-filling, since each read
    // overwrites the part it passes on.
    QByteArray bloco(1 << 16, Qt::Uninitialized);
    for (const Entrada &e : entradas) {
        VerificadorArquivo v(*r.tipo, e.nome);
        std::unique_ptr<zip_file_t, FechaEntrada> f(zip_fopen_index(zip.get(), e.indice, 0));
        // An entry that cannot be opened counts as unreadable, with no bytes fed to its checker.
        bool falhou = !f;
        while (!falhou) {
            const zip_int64_t lidos = zip_fread(f.get(), bloco.data(), zip_uint64_t(bloco.size()));
            if (lidos < 0) falhou = true;
            // 0 is the entry's end; a negative count stops the loop too, after marking the
            // failure.
            if (lidos <= 0) break;
            v.acrescenta(QByteArrayView(bloco.constData(), qsizetype(lidos)));
            if (v.encerrado()) break; // a NUL: the rest of the entry is never unpacked
        }
        // termina runs even after a failure, so every entry gets a result. Its findings are then
        // dropped, because checks on a partial read would mislead.
        ResultadoArquivo ra = v.termina();
        if (falhou) {
            ra.ilegivel = true;
            ra.motivo = QStringLiteral("não foi possível descompactar o arquivo (ZIP danificado): %1")
                            .arg(QString::fromLocal8Bit(f ? zip_file_strerror(f.get()) : zip_strerror(zip.get())));
            ra.problemas.clear();
            ra.totalProblemas = 0;
        }
        r.arquivos.push_back(std::move(ra));
    }
}

void verificaPasta(ResultadoRemessa &r, const QString &caminho, std::optional<TipoGeracao> tipo) {
    QDir pasta(caminho);
    // Only the .CSV files: the run keeps its lock and remittance record beside them, and the archive. A
    // ".CSV" that is a device or a pipe is listed too, to be reported as not a file.
    const QStringList csv = pasta.entryList({QStringLiteral("*.csv")}, QDir::Files | QDir::System, QDir::Name);
    QStringList nomes;
    for (const QString &n : csv)
        if (!nomes.contains(n)) nomes << n;
    // The kind comes from the caller, then from the folder's name, then from the files' names.
    r.tipo = tipo ? tipo : tipoPelaPasta(caminho);
    if (!r.tipo) r.tipo = tipoPelosArquivos(nomes);
    if (!r.tipo) {
        r.ilegivel = true;
        // An empty folder gets its own message, distinct from a set of files that matches no kind.
        r.motivo = nomes.isEmpty() ? QStringLiteral("A pasta \"%1\" não tem arquivos .CSV.").arg(caminho)
                                   : QStringLiteral("Não foi possível reconhecer o tipo da remessa na pasta \"%1\": informe --tipo.").arg(caminho);
        return;
    }
    verificaConjunto(r, pasta.dirName(), nomes);
    // Every listed name gets its own result, extra files included.
    for (const QString &n : nomes) r.arquivos.push_back(verificaArquivo(*r.tipo, pasta.filePath(n)));
}

} // namespace

std::optional<TipoGeracao> tipoPeloNomeDoArquivoZip(const QString &nome) {
    // "AIP_" before "IP_" does not matter: both are anchored at the start.
    for (TipoGeracao t : Tipos)
        if (nome.startsWith(prefixoZip(t), Qt::CaseInsensitive)) return t;
    return std::nullopt;
}

bool nomeDoArquivoZipValido(TipoGeracao tipo, const QString &nome) {
    // This is the same anchored, case-insensitive test verificaZip applies:
    // "am_01234_02_12_2024.zip" passes for AcompanhamentoMensal.
    return QRegularExpression(QRegularExpression::anchoredPattern(padraoZip(tipo) + QStringLiteral("\\.ZIP")),
                              QRegularExpression::CaseInsensitiveOption)
        .match(nome)
        .hasMatch();
}

qint64 ResultadoRemessa::totalProblemas() const {
    qint64 t = qint64(problemas.size());
    // This adds each file's totalProblemas, a separate field from its problemas list.
    for (const ResultadoArquivo &a : arquivos) t += a.totalProblemas;
    return t;
}

bool ResultadoRemessa::algumIlegivel() const {
    if (ilegivel) return true;
    return std::any_of(arquivos.begin(), arquivos.end(), [](const ResultadoArquivo &a) { return a.ilegivel; });
}

int ResultadoRemessa::codigoSaida() const {
    // 2 for anything unreadable, even with findings as well; 1 for findings only; 0 when nothing
    // was found.
    if (algumIlegivel()) return 2;
    return totalProblemas() > 0 ? 1 : 0;
}

ResultadoRemessa verificaRemessa(const QString &caminho, std::optional<TipoGeracao> tipo) {
    ResultadoRemessa r;
    r.caminho = caminho;
    const QFileInfo info(caminho);
    // Order matters. A folder is handled before the readability test. An unreadable file stops
    // before its extension chooses between CSV and ZIP.
    if (!info.exists()) {
        r.ilegivel = true;
        r.motivo = QStringLiteral("O caminho \"%1\" não existe.").arg(caminho);
    } else if (info.isDir()) {
        verificaPasta(r, caminho, tipo);
    } else if (!info.isReadable()) {
        r.ilegivel = true;
        r.motivo = QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(caminho);
    } else if (info.suffix().compare(u"csv", Qt::CaseInsensitive) == 0) {
        // A lone CSV takes its kind from the folder that holds it, since its name alone does not
        // give one.
        r.tipo = tipo ? tipo : tipoPelaPasta(info.absolutePath());
        if (!r.tipo) {
            r.ilegivel = true;
            r.motivo = QStringLiteral("Informe o tipo da remessa (--tipo) para verificar o arquivo \"%1\".").arg(info.fileName());
        } else {
            r.arquivos.push_back(verificaArquivo(*r.tipo, caminho));
        }
    } else {
        // Any other readable file is opened as a ZIP, whatever its extension.
        verificaZip(r, caminho, tipo);
    }
    return r;
}

} // namespace leiaute
