// Documents kept in the database, through the database module on an installation in a temporary
// folder (year 2017 and the previous year's database): names, leftover files, empty saves, damaged
// documents, refused saves and deletions.

#include "banco_ano.h"
#include "banco_teste.h"
#include "data/datapacket.h"
#include "data/documentos.h"
#include "data/tdm.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A considerations registry as the screens keep it.
Tabela consideracoes(const QStringList &descricoes) {
    // Builds an opened table with four fields, one row per description, where every row gets TIPO
    // 1 and VALOR 10,5 and only MES and DESCRICAO differ. For example, {"SEGUNDA", "TERCEIRA"}
    // gives rows with MES "01" and "02".
    Tabela t({{"MES", TipoCampo::Texto, 2}, {"TIPO", TipoCampo::Inteiro}, {"VALOR", TipoCampo::Decimal, 18, 2},
              {"DESCRICAO", TipoCampo::Texto, 200}});
    int mes = 1;
    // MES is the row's order number, padded to two digits with '0', so 1 gives "01" and 12 gives
    // "12". The order of the descriptions is the order of the rows.
    for (const QString &d : descricoes)
        t.anexaCarregada({Valor(QStringLiteral("%1").arg(mes++, 2, 10, QChar(u'0'))), Valor(1), Valor(Dinheiro::deTexto(u"10,5")), Valor(d)});
    // The rows are appended before abre. The tests below depend on this being a table with no
    // pending changes of its own.
    t.abre();
    return t;
}

// Moves the table's own cursor and leaves it at eof. Because each call starts again at primeiro,
// calling it twice on the same table, as the leftover-file test does, gives the same list both
// times.
QStringList descricoes(Tabela &t) {
    QStringList s;
    for (t.primeiro(); !t.eof(); t.proximo()) s << t.texto("DESCRICAO");
    return s;
}

// Reads the stored bytes straight from XMLFORFILES, without going through the documents module, so
// comparisons see exactly what was written. The name must be the stored form, for example
// "TCEMG_RESTOS.XML", not a path.
QByteArray armazenado(fb::Banco &b, const QString &nome) {
    fb::Transacao tr(b, true);
    const Valor v = fb::escalar(tr, "SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = ?", {Valor(nome)});
    tr.confirma();
    return v.bytes();
}

// Counts every row in XMLFORFILES. The tests use it to prove that saves under different paths or
// case still leave one row per document.
int quantidade(fb::Banco &b) {
    fb::Transacao tr(b, true);
    const int n = int(fb::escalar(tr, "SELECT COUNT(*) FROM XMLFORFILES").inteiro());
    tr.confirma();
    return n;
}

void escreve(const QString &caminho, const QByteArray &dados) {
    QFile f(caminho);
    // On failure, ASSERT_TRUE returns only from this helper, and the calling test goes on. The
    // QFile closes, and so flushes, when it goes out of scope.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

class Documentos : public ::testing::Test {
protected:
    // Builds an installation under the temporary folder: TARV_8 holds ARQ2016 and ARQ2017, each
    // with its copy of the year database. TARV.INI names year 2017 and points Caminho_Base_Dados
    // at that root. The TDM is built only after both databases and the INI exist.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        raiz = dir.path() + "/TARV_8/";
        for (int ano : {2016, 2017}) {
            QDir().mkpath(raiz + QStringLiteral("ARQ%1").arg(ano));
            copiaBancoAno(raiz + QStringLiteral("ARQ%1/TARV%1.FDB").arg(ano));
        }
        // The INI uses CRLF line endings, and Servidor is left empty.
        escreve(raiz + "TARV.INI", ("[TARV]\r\nAno=2017\r\nServidor=\r\nCaminho_Base_Dados=" + raiz + "\r\n").toUtf8());
        tdm = std::make_unique<TDM>(raiz + "TARV.INI");
        // dados is the folder that the tests below use both for the paths they pass and for the
        // leftover files they drop.
        dados = tdm->caminhoSuite("D");
    }

    // dir is declared before tdm. Members are destroyed in reverse order, so the TDM and its
    // connections go away before the temporary folder is removed.
    QTemporaryDir dir;
    QString raiz, dados;
    std::unique_ptr<TDM> tdm;
};

} // namespace

TEST(DocumentosNome, NomeDoDocumentoDeQualquerCaminho) {
    const std::pair<const char *, const char *> casos[] = {
        {"C:\\TARV_8\\ARQ2017\\tcemg_consid.xml", "TCEMG_CONSID.XML"},
        {"TCEMG_CONSID.XML", "TCEMG_CONSID.XML"},
        {"/dados/TARV_8/ARQ2017/Tcemg_Restos.xml", "TCEMG_RESTOS.XML"},
        {"\\\\srvbd\\TARV_8\\ARQ2017\\publicLRF.xml", "PUBLICLRF.XML"},
        {"C:\\misturado/pasta\\dadoslrf.xml", "DADOSLRF.XML"},
        {"  opercred_lrf.xml ", "OPERCRED_LRF.XML"},
        {"/dados/ARQ2017/", ""},
    };
    // Only the last path component survives, whether the separators are backslashes, slashes or a
    // mix. Surrounding spaces are trimmed and the result is upper-cased. A path ending in a
    // separator gives an empty name.
    for (const auto &[caminho, nome] : casos) EXPECT_EQ(documentos::nomeDocumento(caminho), nome) << caminho;
}

TEST_F(Documentos, DoisCaminhosOMesmoDocumento) {
    // The Windows path and the data-folder path with different case reduce to the same name. The
    // second save therefore replaces the first, and the count stays at 1.
    EXPECT_TRUE(tdm->SAVE_XML_DB(consideracoes({"PRIMEIRA"}), "C:\\TARV_8\\ARQ2017\\tcemg_consid.xml"));
    EXPECT_TRUE(tdm->XML_DB_EXISTE("TCEMG_CONSID.XML"));
    EXPECT_TRUE(tdm->SAVE_XML_DB(consideracoes({"SEGUNDA", "TERCEIRA"}), dados + "Tcemg_Consid.xml"));
    EXPECT_EQ(quantidade(tdm->Conexao()), 1);

    Tabela lida;
    // Loading through the first path returns the second save's rows, with the money value exact.
    ASSERT_TRUE(tdm->LOAD_XML_DB(lida, "C:\\TARV_8\\ARQ2017\\tcemg_consid.xml"));
    EXPECT_EQ(lida.dinheiro("VALOR"), Dinheiro::deTexto(u"10,5"));
    EXPECT_EQ(descricoes(lida), (QStringList{"SEGUNDA", "TERCEIRA"}));

    EXPECT_FALSE(tdm->XML_DB_EXISTE(dados + "TCEMG_RESTOS.XML"));
    Tabela intacta = consideracoes({"FICA"});
    // A LOAD of a missing document returns false and leaves the target table's rows as they were.
    EXPECT_FALSE(tdm->LOAD_XML_DB(intacta, dados + "TCEMG_RESTOS.XML"));
    EXPECT_EQ(descricoes(intacta), QStringList{"FICA"});
}

TEST_F(Documentos, ArquivoRemanescenteImportadoUmaVezERenomeado) {
    const QByteArray antigo = salvaDataPacket(consideracoes({"DO ARQUIVO"}));
    escreve(dados + "tcemg_restos.xml", antigo); // found ignoring case, as Windows does

    // Only the lookup in the next line runs before the file is gone. The lookup itself imports the
    // leftover: it finds the file in lower case, stores its bytes unchanged and renames it with
    // the "_IMPORTADO_" prefix, keeping the file's own case.
    EXPECT_TRUE(tdm->XML_DB_EXISTE(dados + "TCEMG_RESTOS.XML"));
    EXPECT_FALSE(QFile::exists(dados + "tcemg_restos.xml"));
    QFile renomeado(dados + "_IMPORTADO_tcemg_restos.xml");
    ASSERT_TRUE(renomeado.open(QIODevice::ReadOnly));
    EXPECT_EQ(renomeado.readAll(), antigo);
    EXPECT_EQ(armazenado(tdm->Conexao(), "TCEMG_RESTOS.XML"), antigo);

    // The registry saves a newer version; later look-ups do not bring the file back.
    ASSERT_TRUE(tdm->SAVE_XML_DB(consideracoes({"NOVA"}), dados + "TCEMG_RESTOS.XML"));
    Tabela lida;
    ASSERT_TRUE(tdm->LOAD_XML_DB(lida, dados + "TCEMG_RESTOS.XML"));
    EXPECT_EQ(descricoes(lida), QStringList{"NOVA"});
    EXPECT_TRUE(tdm->XML_DB_EXISTE(dados + "TCEMG_RESTOS.XML"));
    EXPECT_EQ(descricoes(lida), QStringList{"NOVA"});

    // Another leftover of the same name (copied back by hand) is imported by LOAD as well, and the
    // earlier imported copy is kept.
    escreve(dados + "tcemg_restos.xml", antigo);
    // The new leftover overwrites the "NOVA" version in the database. Because "_IMPORTADO_" is
    // already taken, the file is renamed with "_IMPORTADO_2_", and there is still one row.
    ASSERT_TRUE(tdm->LOAD_XML_DB(lida, dados + "TCEMG_RESTOS.XML"));
    EXPECT_EQ(descricoes(lida), QStringList{"DO ARQUIVO"});
    EXPECT_FALSE(QFile::exists(dados + "tcemg_restos.xml"));
    EXPECT_TRUE(QFile::exists(dados + "_IMPORTADO_tcemg_restos.xml"));
    EXPECT_TRUE(QFile::exists(dados + "_IMPORTADO_2_tcemg_restos.xml"));
    EXPECT_EQ(quantidade(tdm->Conexao()), 1);
}

TEST(DocumentosImportacao, ArquivoQueNaoPodeSerRenomeadoNaoEImportado) {
    // A name so long that "_IMPORTADO_" + name exceeds what the file system allows: the rename fails
    // even for root, and the import must be undone.
    BancoTemporario db;
    // Only the table the import writes to is created. VARCHAR(300) lets the 250-character name fit
    // in the key, so the rename is the only step that fails.
    db.banco.executaScript("CREATE TABLE XMLFORFILES (NOMEARQUIVO VARCHAR(300) NOT NULL PRIMARY KEY, ARQUIVO BLOB SUB_TYPE 0);");
    QTemporaryDir pasta;
    const QString nome = QString(246, u'A') + ".XML"; // 250 characters; 261 once renamed
    escreve(pasta.filePath(nome), salvaDataPacket(consideracoes({"X"})));
    try {
        documentos::importaArquivo(db.banco, pasta.filePath(nome));
        FAIL() << "the rename cannot succeed";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8("não pôde ser renomeado"))) << e.what();
    }
    // The file keeps its original name and no row remains, so the stored row was removed when the
    // rename failed.
    EXPECT_TRUE(QFile::exists(pasta.filePath(nome)));
    EXPECT_EQ(quantidade(db.banco), 0);
}

TEST_F(Documentos, RegistroEsvaziadoMantemODocumentoAnterior) {
    Tabela t = consideracoes({"UM", "DOIS"});
    ASSERT_TRUE(tdm->SAVE_XML_DB(t, dados + "PUBLICLRF.XML"));
    const QByteArray guardado = armazenado(tdm->Conexao(), "PUBLICLRF.XML");

    // The loop has no proximo: each apaga removes the current row, and the loop ends at eof.
    for (t.primeiro(); !t.eof();) t.apaga();
    // Both ways of emptying the registry make SAVE return false, and the stored bytes stay
    // identical to the first save.
    EXPECT_FALSE(tdm->SAVE_XML_DB(t, dados + "PUBLICLRF.XML"));
    EXPECT_FALSE(tdm->SAVE_XML_DB(consideracoes({}), dados + "PUBLICLRF.XML"));
    EXPECT_EQ(armazenado(tdm->Conexao(), "PUBLICLRF.XML"), guardado);

    // A table whose filter hides every row is not empty: its rows are stored, change log merged, and
    // the caller's table keeps its own change log.
    Tabela filtrada = consideracoes({"A", "B", "C"});
    // Position 1 is the second row here: B is deleted, then A is edited, leaving "A EDITADA" and
    // "C". The filter MES = '99' matches no row.
    filtrada.vaiPara(1);
    filtrada.apaga();
    filtrada.primeiro();
    filtrada.define("DESCRICAO", Valor("A EDITADA"));
    filtrada.defineFiltro("MES = '99'");
    filtrada.filtrado(true);
    // The save still succeeds because the rows exist under the filter. The caller's table keeps
    // its pending changes, while the loaded copy has none.
    ASSERT_TRUE(tdm->SAVE_XML_DB(filtrada, dados + "PUBLICLRF.XML"));
    EXPECT_TRUE(filtrada.temAlteracoes());
    Tabela lida;
    ASSERT_TRUE(tdm->LOAD_XML_DB(lida, dados + "PUBLICLRF.XML"));
    EXPECT_FALSE(lida.temAlteracoes());
    EXPECT_EQ(descricoes(lida), (QStringList{"A EDITADA", "C"}));
}

TEST_F(Documentos, DocumentoDanificadoRecusadoSemTocarNaTabelaNemNoGuardado) {
    const QByteArray danificado = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                                  "<FIELD attrname=\"MES\" fieldtype=\"string\" WIDTH=\"2\"/></FIELDS><PARAMS/></METADATA>"
                                  "<ROWDATA><ROW MES=\"01\"/><ROW MES=";
    // The document is inserted straight into the table and ends in the middle of a ROW, so it
    // cannot be parsed.
    fb::executa(tdm->Conexao(), "INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?)", {Valor("TCEMG_CONSID.XML"), Valor(danificado)});

    Tabela alvo = consideracoes({"MINHA", "TABELA"});
    alvo.vaiPara(1);
    try {
        tdm->LOAD_XML_DB(alvo, dados + "TCEMG_CONSID.XML");
        FAIL() << "a damaged document must be refused";
    } catch (const ErroDocumento &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QString::fromUtf8("Documento XML inválido"))) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains("TCEMG_CONSID.XML")) << e.mensagem().toStdString();
    }
    // After the refusal, the target keeps its four fields, its position and its rows, and the
    // stored bytes are left untouched.
    EXPECT_EQ(alvo.campos().size(), 4);
    EXPECT_EQ(alvo.posicao(), 1);
    EXPECT_EQ(descricoes(alvo), (QStringList{"MINHA", "TABELA"}));
    EXPECT_EQ(armazenado(tdm->Conexao(), "TCEMG_CONSID.XML"), danificado);
}

TEST_F(Documentos, SalvarRecusadoMantemAVersaoAnteriorELevantaErro) {
    ASSERT_TRUE(tdm->SAVE_XML_DB(consideracoes({"V1"}), dados + "DADOSLRF.XML"));
    fb::Banco &b = tdm->Conexao();
    // The trigger raises on every UPDATE of XMLFORFILES, so replacing an existing document fails
    // from here on.
    b.executaScript("CREATE EXCEPTION E_RECUSA 'documento recusado';\n"
                    "SET TERM ^ ;\n"
                    "CREATE TRIGGER XMLFORFILES_BU FOR XMLFORFILES ACTIVE BEFORE UPDATE AS BEGIN EXCEPTION E_RECUSA; END^\n"
                    "SET TERM ; ^\n");
    // A refused save raises fb::ErroBanco instead of returning false, and the LOAD that follows
    // still reads V1.
    EXPECT_THROW(tdm->SAVE_XML_DB(consideracoes({"V2"}), dados + "DADOSLRF.XML"), fb::ErroBanco);
    Tabela lida;
    ASSERT_TRUE(tdm->LOAD_XML_DB(lida, dados + "DADOSLRF.XML"));
    EXPECT_EQ(descricoes(lida), QStringList{"V1"});
    // This name is new, so the save is an insert that the BEFORE UPDATE trigger does not fire on.
    // The count staying at 1 shows that nothing was added.
    EXPECT_THROW(tdm->SAVE_XML_DB(consideracoes({"X"}), QString(120, u'N') + ".XML"), fb::ErroBanco); // too long a name
    EXPECT_EQ(quantidade(b), 1);
}

TEST_F(Documentos, BaseAnteriorSoParaLeitura) {
    // The save goes directly to the previous year's connection, under a bare name.
    ASSERT_TRUE(documentos::salva(tdm->ConexaoAnt(), consideracoes({"DE 2016"}), "TCEMG_RESTOS.XML"));
    // With true, the lookup and LOAD use the previous year's database, and there the 2016 path
    // finds the document. Without it, the current database has no such row.
    EXPECT_TRUE(tdm->XML_DB_EXISTE(dados + "TCEMG_RESTOS.XML", true));
    EXPECT_FALSE(tdm->XML_DB_EXISTE(dados + "TCEMG_RESTOS.XML"));
    Tabela lida;
    ASSERT_TRUE(tdm->LOAD_XML_DB(lida, "C:\\TARV_8\\ARQ2016\\tcemg_restos.xml", true));
    EXPECT_EQ(descricoes(lida), QStringList{"DE 2016"});
    // The failed LOAD against the current year leaves lida holding the 2016 rows.
    EXPECT_FALSE(tdm->LOAD_XML_DB(lida, dados + "TCEMG_RESTOS.XML"));
    EXPECT_EQ(descricoes(lida), QStringList{"DE 2016"});
}

TEST_F(Documentos, ExclusaoPeloNomeLigado) {
    ASSERT_TRUE(tdm->SAVE_XML_DB(consideracoes({"X"}), "O'BRIEN.XML"));
    ASSERT_TRUE(tdm->SAVE_XML_DB(consideracoes({"Y"}), "OUTRO.XML"));
    // The delete takes any path, matches case-insensitively, and handles a quote in the name.
    EXPECT_TRUE(tdm->XML_DB_DELETE("C:\\qualquer\\o'brien.xml"));
    EXPECT_FALSE(tdm->XML_DB_EXISTE("O'BRIEN.XML"));
    // This text returns true, yet OUTRO.XML survives, so the text is compared as a name and
    // matches no row.
    EXPECT_TRUE(tdm->XML_DB_DELETE("' OR '1'='1"));
    EXPECT_TRUE(tdm->XML_DB_EXISTE("OUTRO.XML"));

    BancoTemporario semTabela;
    // On a database without XMLFORFILES, apaga returns false instead of throwing.
    EXPECT_FALSE(documentos::apaga(semTabela.banco, "OUTRO.XML"));
}
