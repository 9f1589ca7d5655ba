/*
 * Tests compactaRemessa, which packs the given full paths of a remittance folder into one zip
 * archive, and apagaArquivosCompactados, which deletes written files only when a packing produced
 * an archive. Every test writes files under a fresh folder through the fixture. It calls
 * compactaRemessa with that folder, an archive name, the full paths and an optional callback that
 * decides on replacing a file. It then reads the result back with libzip through leZip. The cases
 * cover entry names and compression, the ".zip" extension, replacement with and without asking,
 * failures that must leave nothing behind, and deleting only what was packed.
 */
#include "engine/compacta.h"

#include "engine/tela_gravador.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// One archive entry as read back: its uncompressed bytes and the compression method libzip reports
// for it.
struct Entrada {
    QByteArray conteudo;
    zip_uint16_t metodo = 0;
};

// The archive as an unzip tool sees it: entry name -> contents and compression method.
std::map<QString, Entrada> leZip(const QString &caminho) {
    std::map<QString, Entrada> entradas;
    int erro = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency on open, so a malformed archive
    // fails here and the libzip error code is reported.
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &erro);
    if (!z) {
        ADD_FAILURE() << "cannot open " << caminho.toStdString() << ", libzip error " << erro;
        return entradas;
    }
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        Entrada e;
        e.metodo = st.comp_method;
        // Sized to the uncompressed size from the stat, so the single read below must fill it
        // exactly.
        e.conteudo.resize(static_cast<qsizetype>(st.size));
        zip_file_t *f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        EXPECT_NE(f, nullptr);
        if (f) {
            EXPECT_EQ(zip_fread(f, e.conteudo.data(), st.size), static_cast<zip_int64_t>(st.size)); // checks CRC
            zip_fclose(f);
        }
        // Keyed by entry name: the map keeps names sorted, so nomes yields them alphabetically
        // whatever order the archive stores them in.
        entradas[QString::fromUtf8(st.name)] = e;
    }
    zip_close(z);
    return entradas;
}

// Names in map order, which is why the expected lists in the tests are alphabetical, e.g. IDE,
// ORGAO, OUTRA/EMP.
QStringList nomes(const std::map<QString, Entrada> &entradas) {
    QStringList lista;
    for (const auto &[nome, e] : entradas) lista << nome;
    return lista;
}

class CompactaRemessa : public ::testing::Test {
protected:
    QTemporaryDir temp;
    QString pasta; // PathCSV of the run, with trailing "/"

    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        // The folder keeps its trailing "/", so relative names are appended directly.
        pasta = temp.path() + u"/ACOMP_MENS/"_s;
        ASSERT_TRUE(QDir().mkpath(pasta));
    }

    // Creates missing parent folders first, so a name such as "OUTRA/EMP.CSV" lands in a
    // subfolder.
    void grava(const QString &relativo, const QByteArray &conteudo) {
        const QString caminho = pasta + relativo;
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    QByteArray le(const QString &relativo) {
        QFile f(pasta + relativo);
        // A missing or unreadable file reads as an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The files given to the packing, as the run gives them (full paths).
    QStringList arquivos(const QStringList &relativos) const {
        QStringList r;
        for (const QString &x : relativos) r << pasta + x;
        return r;
    }
    QStringList conteudoDaPasta() const {
        // Files, folders and hidden entries sorted by name, so any leftover archive or temporary
        // file shows up in comparisons.
        return QDir(pasta).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};

TEST_F(CompactaRemessa, EmpacotaSoOsArquivosDadosComDeflateSemMudarAPastaAtual) {
    // A compressible record in Windows-1252 ("ÇÃO" as 0xC7 0xC3 0x4F).
    const QByteArray ide = QByteArray("10;01338;02;2017;05;\xC7\xC3O;\r\n").repeated(200);
    grava(u"IDE.CSV"_s, ide);
    grava(u"ORGAO.CSV"_s, "10;02;\r\n");
    grava(u"OUTRA/EMP.CSV"_s, "99;\r\n");
    grava(u"copia.csv"_s, "99;\r\n");     // another .CSV in the folder: not of this remittance
    grava(u"LEIAME.TXT"_s, "nao entra");
    grava(u"AM_01338_02_04_2017.ZIP"_s, "archive of another month: not a .CSV");
    // Kept to show that packing never leaves the process in another current folder.
    const QString atual = QDir::currentPath();

    const ResultadoCompactacao r =
        compactaRemessa(pasta, u"AM_01338_02_05_2017.ZIP"_s, arquivos({u"ORGAO.CSV"_s, u"OUTRA/EMP.CSV"_s, u"IDE.CSV"_s}), {});

    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    EXPECT_EQ(QDir::currentPath(), atual);
    EXPECT_EQ(r.arquivo, QDir(pasta).filePath(u"AM_01338_02_05_2017.ZIP"_s));
    EXPECT_EQ(QDir(r.pasta), QDir(pasta));
    const auto entradas = leZip(r.arquivo);
    // Entries are named relative to the remittance folder, keeping the subfolder in
    // "OUTRA/EMP.CSV".
    EXPECT_EQ(nomes(entradas), (QStringList{u"IDE.CSV"_s, u"ORGAO.CSV"_s, u"OUTRA/EMP.CSV"_s}));
    EXPECT_EQ(r.entradas, nomes(entradas));
    ASSERT_EQ(entradas.count(u"IDE.CSV"_s), 1u);
    EXPECT_EQ(entradas.at(u"IDE.CSV"_s).conteudo, ide);
    EXPECT_EQ(entradas.at(u"OUTRA/EMP.CSV"_s).conteudo, QByteArray("99;\r\n"));
    for (const auto &[nome, e] : entradas) EXPECT_EQ(e.metodo, ZIP_CM_DEFLATE) << nome.toStdString();
    // 200 copies of one record deflate to less than the raw bytes, so the entries are really
    // compressed, not stored.
    EXPECT_LT(QFileInfo(r.arquivo).size(), ide.size()); // really compressed
}

// A final ".zip" in any letter case is kept as given. Any other name gets ".zip" appended, so
// "AM.5" and "AM_6.ZIP.BAK" are not taken as having the extension.
TEST_F(CompactaRemessa, ExtensaoZipEmQualquerCaixaOuAcrescentada) {
    grava(u"IDE.CSV"_s, "10;\r\n");
    struct Caso {
        const char *nome;
        const char *arquivo;
    };
    const Caso casos[] = {
        {"AM_1.ZIP", "AM_1.ZIP"}, {"AM_2.zip", "AM_2.zip"}, {"AM_3.Zip", "AM_3.Zip"},
        {"AM_4", "AM_4.zip"},     {"AM.5", "AM.5.zip"},     {"AM_6.ZIP.BAK", "AM_6.ZIP.BAK.zip"},
    };
    for (const Caso &c : casos) {
        const ResultadoCompactacao r = compactaRemessa(pasta, QString::fromLatin1(c.nome), arquivos({u"IDE.CSV"_s}), {});
        ASSERT_TRUE(r.ok()) << c.nome << ": " << r.erro.toStdString();
        EXPECT_EQ(QFileInfo(r.arquivo).fileName(), QLatin1String(c.arquivo));
        EXPECT_EQ(nomes(leZip(r.arquivo)), QStringList{u"IDE.CSV"_s});
    }
}

TEST_F(CompactaRemessa, ArquivoAnteriorDaMesmaRemessaESubstituidoSemPergunta) {
    grava(u"IDE.CSV"_s, "primeira\r\n");
    ASSERT_TRUE(compactaRemessa(pasta, u"AM.ZIP"_s, arquivos({u"IDE.CSV"_s}), {}).ok());
    grava(u"IDE.CSV"_s, "segunda\r\n");
    bool perguntou = false;
    // The callback would refuse, and it records any call, so the test can show the earlier
    // packing's archive is replaced without asking.
    const ResultadoCompactacao r = compactaRemessa(pasta, u"AM.ZIP"_s, arquivos({u"IDE.CSV"_s}), [&](const QString &) {
        perguntou = true;
        return false;
    });
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    EXPECT_FALSE(perguntou);
    EXPECT_EQ(leZip(r.arquivo).at(u"IDE.CSV"_s).conteudo, QByteArray("segunda\r\n"));
}

// Here the file at the target path was written by the test, not by a packing. Replacing it goes
// through the callback, and the archive name "AM" resolves to "AM.zip".
TEST_F(CompactaRemessa, PerguntaAntesDeSubstituirArquivoNoCaminho) {
    grava(u"IDE.CSV"_s, "10;\r\n");
    grava(u"AM.zip"_s, "do operador");
    const QString caminho = QDir(pasta).filePath(u"AM.zip"_s);

    TelaGravador tela;
    tela.resposta = BotaoMensagem::Nao;
    // The recorder answers Nao, so the packing is refused and the file is left unchanged.
    ResultadoCompactacao r = compactaRemessa(pasta, u"AM"_s, arquivos({u"IDE.CSV"_s}), perguntaSubstituirPorMensageiro(tela));
    EXPECT_EQ(r.situacao, SituacaoCompactacao::Recusado);
    ASSERT_EQ(tela.mensagens.size(), 1);
    EXPECT_EQ(tela.mensagens[0].texto, u"Substituir Arquivo Existente: "_s + caminho + u"?"_s);
    EXPECT_EQ(tela.mensagens[0].tipo, TipoMensagem::Confirmacao);
    EXPECT_EQ(le(u"AM.zip"_s), QByteArray("do operador"));
    // The refused packing made no archive: the run must not delete the written files.
    EXPECT_FALSE(apagaArquivosCompactados(r, {pasta + u"IDE.CSV"_s}));
    EXPECT_TRUE(QFile::exists(pasta + u"IDE.CSV"_s));

    // Without anyone to ask, nothing is replaced either.
    EXPECT_EQ(compactaRemessa(pasta, u"AM"_s, arquivos({u"IDE.CSV"_s}), {}).situacao, SituacaoCompactacao::Recusado);
    EXPECT_EQ(le(u"AM.zip"_s), QByteArray("do operador"));

    // The same question answered Sim lets the packing replace the file with a real archive.
    tela.resposta = BotaoMensagem::Sim;
    r = compactaRemessa(pasta, u"AM"_s, arquivos({u"IDE.CSV"_s}), perguntaSubstituirPorMensageiro(tela));
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    EXPECT_EQ(nomes(leZip(caminho)), QStringList{u"IDE.CSV"_s});
}

// Each case makes compactaRemessa fail with an error, no included files, and a refusal to delete.
// Afterwards no archive or temporary file may remain anywhere.
TEST_F(CompactaRemessa, FalhaNaoDeixaArquivo) {
    grava(u"IDE.CSV"_s, "10;\r\n");
    QDir().mkpath(pasta + u"PASTA.ZIP"_s); // a folder where the archive should go
    // libzip writes "<archive>.XXXXXX" first: a 254-character name fits, its temporary file does not.
    const QString nomeLongo = QString(250, u'A') + u".ZIP"_s;
    const QString vazia = temp.path() + u"/VAZIA/"_s;
    // A folder with no files, for the case that gives an empty list.
    QDir().mkpath(vazia);

    struct Caso {
        const char *descricao;
        QString pasta;
        QString nome;
    };
    const Caso casos[] = {
        {"folder missing", temp.path() + u"/NAO_EXISTE/"_s, u"AM.ZIP"_s},
        {"folder in the name", pasta, u"../AM.ZIP"_s},
        {"parent folder as name", pasta, u".."_s},
        {"no file to pack", vazia, u"AM.ZIP"_s},
        {"folder in the way", pasta, u"PASTA.ZIP"_s},
        {"write fails", pasta, nomeLongo},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        const QStringList lista = c.pasta == vazia ? QStringList() : QStringList{c.pasta + u"IDE.CSV"_s};
        // The callback always agrees, so a refused replacement cannot be why a case fails, e.g.
        // the folder named PASTA.ZIP.
        const ResultadoCompactacao r = compactaRemessa(c.pasta, c.nome, lista, [](const QString &) { return true; });
        EXPECT_EQ(r.situacao, SituacaoCompactacao::Falhou);
        EXPECT_FALSE(r.erro.isEmpty());
        EXPECT_TRUE(r.incluidos.isEmpty());
        EXPECT_FALSE(apagaArquivosCompactados(r, {pasta + u"IDE.CSV"_s}));
    }
    // Nothing but what was there: no archive, no temporary file, the .CSV kept.
    EXPECT_EQ(conteudoDaPasta(), (QStringList{u"IDE.CSV"_s, u"PASTA.ZIP"_s}));
    EXPECT_TRUE(QDir(vazia).isEmpty());
    // No file reached the temporary root, where "../AM.ZIP" would otherwise have been written.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList());
}

TEST_F(CompactaRemessa, ArquivoAnteriorFicaAteONovoEstarInteiro) {
    grava(u"IDE.CSV"_s, "primeira\r\n");
    ASSERT_TRUE(compactaRemessa(pasta, u"AM.ZIP"_s, arquivos({u"IDE.CSV"_s}), {}).ok());
    const QByteArray antes = le(u"AM.ZIP"_s);
    // A killed run left libzip's temporary file behind: the next packing removes it.
    grava(u"AM.ZIP.a1B2c3"_s, "partial");
    // The new packing fails (a file that cannot be read): the earlier archive is still there, whole.
    grava(u"IDE.CSV"_s, "segunda\r\n");
    // SUMIU.CSV was never written, so reading it fails during the packing.
    const ResultadoCompactacao r = compactaRemessa(pasta, u"AM.ZIP"_s, arquivos({u"IDE.CSV"_s, u"SUMIU.CSV"_s}), {});
    EXPECT_EQ(r.situacao, SituacaoCompactacao::Falhou);
    EXPECT_EQ(le(u"AM.ZIP"_s), antes);
    // Only the earlier archive and the .CSV remain: the partial file is gone and the failed
    // packing left no temporary file.
    EXPECT_EQ(conteudoDaPasta(), (QStringList{u"AM.ZIP"_s, u"IDE.CSV"_s}));
    // A file outside the remittance's folder is refused.
    const ResultadoCompactacao fora = compactaRemessa(pasta, u"AM.ZIP"_s, {temp.path() + u"/ALHEIO.CSV"_s}, {});
    EXPECT_EQ(fora.situacao, SituacaoCompactacao::Falhou);
    EXPECT_EQ(le(u"AM.ZIP"_s), antes);
}

TEST_F(CompactaRemessa, DuasRemessasNaMesmaPasta) {
    grava(u"IDE.CSV"_s, "abril\r\n");
    grava(u"EMP.CSV"_s, "abril\r\n");
    const ResultadoCompactacao abril = compactaRemessa(pasta, u"AM_01338_02_04_2017.ZIP"_s, arquivos({u"IDE.CSV"_s, u"EMP.CSV"_s}), {});
    ASSERT_TRUE(abril.ok()) << abril.erro.toStdString();

    grava(u"IDE.CSV"_s, "maio\r\n");
    grava(u"ANL.CSV"_s, "maio\r\n");
    const ResultadoCompactacao maio = compactaRemessa(pasta, u"AM_01338_02_05_2017.ZIP"_s, arquivos({u"IDE.CSV"_s, u"ANL.CSV"_s}), {});
    ASSERT_TRUE(maio.ok()) << maio.erro.toStdString();

    // The second archive holds its own files only: April's EMP stays out.
    const auto entradas = leZip(maio.arquivo);
    // Only the listed files are packed, so April's EMP.CSV, still in the folder, does not enter
    // May's archive.
    EXPECT_EQ(nomes(entradas), (QStringList{u"ANL.CSV"_s, u"IDE.CSV"_s}));
    EXPECT_EQ(entradas.at(u"IDE.CSV"_s).conteudo, QByteArray("maio\r\n"));
    // The first archive is left as it was.
    EXPECT_EQ(nomes(leZip(abril.arquivo)), (QStringList{u"EMP.CSV"_s, u"IDE.CSV"_s}));
}

TEST_F(CompactaRemessa, ApagaSoOsArquivosGravadosQueEstaoNoZip) {
    grava(u"IDE.CSV"_s, "10;\r\n");
    grava(u"EMP.CSV"_s, "10;\r\n");
    grava(u"OUTRA_REMESSA.CSV"_s, "de outra remessa\r\n");
    grava(u"NOTAS.TXT"_s, "listed by mistake, not packed\r\n");
    const ResultadoCompactacao r = compactaRemessa(pasta, u"AM.ZIP"_s, arquivos({u"IDE.CSV"_s, u"EMP.CSV"_s}), {});
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();

    // The list holds the paths as the run wrote them (PathCSV + name); "//" is the same folder.
    const QStringList gravados{pasta + u"IDE.CSV"_s, temp.path() + u"/ACOMP_MENS//EMP.CSV"_s,
                               pasta + u"NOTAS.TXT"_s, pasta + u"SUMIU.CSV"_s};
    // IDE.CSV and EMP.CSV are deleted, the latter despite the "//" in its path. NOTAS.TXT is kept
    // because it is not in the archive, the missing SUMIU.CSV is passed over, and the unlisted
    // OUTRA_REMESSA.CSV stays.
    EXPECT_TRUE(apagaArquivosCompactados(r, gravados));
    EXPECT_EQ(conteudoDaPasta(), (QStringList{u"AM.ZIP"_s, u"NOTAS.TXT"_s, u"OUTRA_REMESSA.CSV"_s}));

    // With the archive gone the files stay and the run says the packing failed.
    grava(u"IDE.CSV"_s, "10;\r\n");
    const ResultadoCompactacao outro = compactaRemessa(pasta, u"AM.ZIP"_s, arquivos({u"IDE.CSV"_s}), {});
    ASSERT_TRUE(outro.ok());
    // The result still describes a successful packing, but with its archive removed, deletion is
    // refused.
    QFile::remove(outro.arquivo);
    EXPECT_FALSE(apagaArquivosCompactados(outro, {pasta + u"IDE.CSV"_s}));
    EXPECT_TRUE(QFile::exists(pasta + u"IDE.CSV"_s));
}

} // namespace
