// The registry base: applying a change log to the database (statements, key, shapes, rows not found),
// the generic save (all or nothing, never raising), the number mask and the binding to TDM.

#include "banco_ano.h"
#include "banco_teste.h"
#include "data/datapacket.h"
#include "data/tdm.h"
#include "data/tdmbase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Scans from the first row and stops at the first row whose field compares equal. When no row
// matches, FAIL records the failure and returns with the cursor at the end.
void vaiPara(Tabela &t, const QString &campo, const Valor &valor) {
    for (t.primeiro(); !t.eof(); t.proximo())
        if (comparaValores(t.valor(campo), valor) == 0) return;
    FAIL() << "row not found: " << campo.toStdString() << "=" << valor.texto().toStdString();
}

// Every row of a query as "v1|v2|...", to compare database states.
QStringList linhas(fb::Banco &b, const QString &sql) {
    // Loads through a read-only transaction that is confirmed afterwards. Nulls print as "<null>",
    // so they stay distinct from empty text.
    Tabela t;
    fb::Transacao tr(b, true);
    fb::carregaTabela(tr, sql, {}, t);
    tr.confirma();
    QStringList saida;
    for (t.primeiro(); !t.eof(); t.proximo()) {
        QStringList v;
        for (int i = 0; i < t.campos().size(); ++i) v << (t.valor(i).nulo() ? QStringLiteral("<null>") : t.valor(i).texto());
        saida << v.join(u'|');
    }
    return saida;
}

class AplicaAlteracoes : public ::testing::Test {
protected:
    void SetUp() override {
        // Four items: 001, 002, 003 and 005, with no 004. Each has DISC1 "ITEM <code>" and UNID1
        // 'UN', giving known states to compare.
        for (const char *cod : {"001", "002", "003", "005"})
            fb::executa(db.banco, "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES (?, ?, 'UN')",
                        {Valor(cod), Valor(QStringLiteral("ITEM ") + cod)});
    }
    Tabela carrega(const QString &sql) {
        // The loaded table then records every define, apaga and anexa as changes for
        // aplicaAlteracoes to write.
        Tabela t;
        fb::Transacao tr(db.banco, true);
        fb::carregaTabela(tr, sql, {}, t);
        tr.confirma();
        return t;
    }
    BancoAnoTemporario db;
};

} // namespace

TEST_F(AplicaAlteracoes, InsereAlteraSoOQueMudouEApagaPelaChaveOriginal) {
    // A display field that is no column of CADEST travels with the table.
    Tabela t = carrega("SELECT C.*, 'UNIDADE ' || C.UNID1 AS DESCRICAO_UNIDADE FROM CADEST C ORDER BY CADPRO");
    // Another clerk changes the unit of 001 after our table was read.
    fb::executa(db.banco, "UPDATE CADEST SET UNID1 = 'CX' WHERE CADPRO = '001'");

    vaiPara(t, "CADPRO", "001");
    t.define("DISC1", Valor("PARAFUSO O'BRIEN"));
    t.define("DESCRICAO_UNIDADE", Valor("qualquer"));
    vaiPara(t, "CADPRO", "005");
    t.define("DISC1", Valor("PORCA"));
    vaiPara(t, "CADPRO", "002");
    t.apaga();
    vaiPara(t, "CADPRO", "003");
    // Moves 003 onto the key that 002 frees. This only works because deletions are applied before
    // changes.
    t.define("CADPRO", Valor("002")); // takes the key freed by the deletion
    t.anexa();
    // After anexa, define fills the appended row. Its UNID1 is never set and stays null.
    t.define("CADPRO", Valor("009"));
    t.define("DISC1", Valor("ARRUELA"));

    QStringList vistos;
    fb::Transacao tr(db.banco);
    // The lower-case table name and the empty key list are accepted. The callback sees each
    // applied row: tipo 2 is a deletion, 1 an insertion and 0 a change. antigo is absent on
    // insertions, and novo is absent for a field that did not change.
    const ResultadoAplicacao r = aplicaAlteracoes(tr, t, {"cadest", {}}, [&](const RegistroAplicado &reg, fb::Transacao &) {
        const int cod = reg.indiceCampo("CADPRO");
        vistos << QString::number(int(reg.tipo())) + u':' + (reg.antigo(cod) ? reg.antigo(cod)->texto() : "-") + u'>' +
                      (reg.novo(cod) ? reg.novo(cod)->texto() : "-");
    });
    // On failure, prints the first reason.
    ASSERT_EQ(r.erros(), 0) << r.falhas.front().mensagem.toStdString();
    tr.confirma();

    // Five changes go through: two DISC1 updates, the deletion, the key change and the insertion.
    EXPECT_EQ(r.aplicados, 5);
    // UPDATE SET DISC1 (two rows), DELETE, UPDATE SET CADPRO, INSERT: four shapes.
    EXPECT_EQ(r.comandosPreparados, 4);
    // Deletion first; then changes and insertions in the table's order.
    EXPECT_EQ(vistos, (QStringList{"2:002>-", "0:001>-", "0:003>002", "0:005>-", "1:->009"}));
    // The quote in O'BRIEN is stored literally, so values are bound. CX survived, and 009's unit
    // is null.
    EXPECT_EQ(linhas(db.banco, "SELECT CADPRO, DISC1, UNID1 FROM CADEST ORDER BY CADPRO"),
              (QStringList{"001|PARAFUSO O'BRIEN|CX", "002|ITEM 003|UN", "005|PORCA|UN", "009|ARRUELA|<null>"}));
    // The change log is the caller's to merge.
    EXPECT_TRUE(t.temAlteracoes());
}

// Rows vanished under the table, plus a duplicate insertion. Each failure is counted and the rest
// still run.
TEST_F(AplicaAlteracoes, LinhaSumidaContaErroEAsOutrasSeguem) {
    Tabela t = carrega("SELECT * FROM CADEST ORDER BY CADPRO");
    vaiPara(t, "CADPRO", "001");
    t.define("DISC1", Valor("NOVO"));
    vaiPara(t, "CADPRO", "002");
    t.apaga();
    vaiPara(t, "CADPRO", "003");
    t.define("DISC1", Valor("OUTRO"));
    t.anexa();
    // 005 already exists, so this insertion hits the unique key.
    t.define("CADPRO", Valor("005")); // duplicate key
    // Removing 001 and 002 outside the table makes the update of 001 and the deletion of 002 match
    // no row.
    fb::executa(db.banco, "DELETE FROM CADEST WHERE CADPRO IN ('001', '002')");

    int chamadas = 0;
    fb::Transacao tr(db.banco);
    const ResultadoAplicacao r = aplicaAlteracoes(tr, t, {"CADEST", {"CADPRO"}}, [&](const RegistroAplicado &, fb::Transacao &) { ++chamadas; });
    // Three failures: the deletion, the update of 001 and the insertion. Only the update of 003
    // applies, and the callback runs just for it.
    ASSERT_EQ(r.erros(), 3);
    EXPECT_EQ(r.aplicados, 1);
    EXPECT_EQ(chamadas, 1); // only for the row that went through
    EXPECT_EQ(r.falhas[0].tipo, TipoAlteracao::Exclusao);
    EXPECT_TRUE(r.falhas[0].mensagem.contains(QString::fromUtf8("Registro não encontrado ou alterado por outro usuário")));
    EXPECT_EQ(r.falhas[1].tipo, TipoAlteracao::Alteracao);
    EXPECT_EQ(r.falhas[2].tipo, TipoAlteracao::Inclusao);
    // The insertion's failure carries the engine's unique-key-violation code.
    EXPECT_NE(std::find(r.falhas[2].codigos.begin(), r.falhas[2].codigos.end(), fb::gds::unique_key_violation), r.falhas[2].codigos.end());
    // The caller owns the transaction and decides: here it is rolled back.
    tr.desfaz();
}

TEST_F(AplicaAlteracoes, TabelaSemChaveTocaUmSoDeRegistrosIguais) {
    fb::executa(db.banco, "INSERT INTO LOGO (MOSTRA) VALUES ('S')");
    // Two identical rows in a table with no key. Only one of them may change.
    fb::executa(db.banco, "INSERT INTO LOGO (MOSTRA) VALUES ('S')");
    Tabela t = carrega("SELECT MOSTRA FROM LOGO");
    t.primeiro();
    t.define("MOSTRA", Valor("N"));
    fb::Transacao tr(db.banco);
    const ResultadoAplicacao r = aplicaAlteracoes(tr, t, {"LOGO", {}});
    ASSERT_EQ(r.erros(), 0);
    tr.confirma();
    // One row became N and the other stayed S.
    EXPECT_EQ(linhas(db.banco, "SELECT MOSTRA FROM LOGO ORDER BY MOSTRA"), (QStringList{"N", "S"}));
}

TEST_F(AplicaAlteracoes, TabelaOuChaveInexistenteLevantaErro) {
    Tabela t = carrega("SELECT * FROM CADEST");
    t.primeiro();
    t.define("DISC1", Valor("X"));
    fb::Transacao tr(db.banco);
    // An unknown table raises fb::ErroBanco, and a key column the table lacks raises
    // std::invalid_argument, instead of being counted as failed rows.
    EXPECT_THROW(aplicaAlteracoes(tr, t, {"NAO_EXISTE", {}}), fb::ErroBanco);
    EXPECT_THROW(aplicaAlteracoes(tr, t, {"CADEST", {"CODIGO"}}), std::invalid_argument);
}

// ---------------------------------------------------------------- the generic save

namespace {

// A registry module with two tables, as a screen would save them.
class ModuloTeste : public TdmBase {
public:
    explicit ModuloTeste(fb::Banco &b) : TdmBase(b) {
        // Registers each table under a name used by Salvar, with its target table and key. Only
        // the items get logaRegistros, so only they write LOG_DB entries.
        registraTabela("cdsItens", cdsItens, {"CADEST", {}}, logaRegistros("CADEST"));
        registraTabela("cdsEmpresas", cdsEmpresas, {"TABEMPRESA", {"EMPRESA"}});
    }
    Tabela cdsItens, cdsEmpresas;
};

} // namespace

class SalvarModulo : public AplicaAlteracoes {
protected:
    // Companies 1 and 2 are added, so a new company with code 1 collides.
    void SetUp() override {
        AplicaAlteracoes::SetUp();
        fb::executa(db.banco, "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')");
        fb::executa(db.banco, "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')");
    }
    // The screen's side: the tables read, edited, and sent with their change logs.
    QByteArray itensEditados() {
        // Edits 001, appends item 100 and deletes 003, then packs the table with its changes as a
        // screen would send it.
        Tabela t = carrega("SELECT * FROM CADEST ORDER BY CADPRO");
        vaiPara(t, "CADPRO", "001");
        t.define("DISC1", Valor("EDITADO"));
        t.anexa();
        t.define("CADPRO", Valor("100"));
        t.define("DISC1", Valor("NOVO"));
        vaiPara(t, "CADPRO", "003");
        t.apaga();
        return salvaDataPacket(t, false);
    }
    // Renames company 2 and appends a company with the given code. Passing 1 makes the save fail
    // on the primary key.
    QByteArray empresas(int novoCodigo) {
        Tabela t = carrega("SELECT * FROM TABEMPRESA ORDER BY EMPRESA");
        vaiPara(t, "EMPRESA", 2);
        t.define("NOME", Valor("CAMARA MUNICIPAL"));
        t.anexa();
        t.define("EMPRESA", Valor(novoCodigo));
        t.define("NOME", Valor("FUNDO"));
        return salvaDataPacket(t, false);
    }
    // Covers both tables and LOG_DB, so a rollback must also undo the log entries.
    QStringList estado() {
        return linhas(db.banco, "SELECT * FROM CADEST ORDER BY CADPRO") + linhas(db.banco, "SELECT * FROM TABEMPRESA ORDER BY EMPRESA") +
               linhas(db.banco, "SELECT ID, ACAO, TABELA, LOG FROM LOG_DB ORDER BY ID");
    }
};

TEST_F(SalvarModulo, FalhaNaSegundaTabelaDeixaABaseComoEstava) {
    ModuloTeste m(db.banco);
    // Set beforehand to prove that Salvar clears it.
    m.ComponenteFocus = "edNome";
    const QStringList antes = estado();
    TdmBase::ResultadoSalvar r;
    // Company 1 already exists: the second table's insertion violates the primary key after the first
    // table's rows (and their log entries) were written.
    EXPECT_NO_THROW(r = m.Salvar({"cdsItens", "CDSEMPRESAS"}, {itensEditados(), empresas(1)}));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.erros, 1);
    EXPECT_EQ(m.Erros, 1);
    EXPECT_FALSE(m.MsgErro.isEmpty());
    EXPECT_EQ(m.MsgErro, r.erro);
    EXPECT_TRUE(m.ComponenteFocus.isEmpty()); // the save starts by clearing the messages
    EXPECT_FALSE(m.cdsItens.aberta());
    EXPECT_FALSE(m.cdsEmpresas.aberta());
    EXPECT_FALSE(m.TD().ativa());
    // Everything was rolled back, including the items already written and their log rows, the
    // tables were closed and no transaction was left open.
    EXPECT_EQ(estado(), antes);
}

TEST_F(SalvarModulo, SucessoGravaTudoRegistraOLogEDevolveOsDadosMesclados) {
    ModuloTeste m(db.banco);
    // The user recorded in each log entry.
    m.Tarv_Usuario = "MARIA";
    const TdmBase::ResultadoSalvar r = m.Salvar({"cdsItens", "cdsEmpresas"}, {itensEditados(), empresas(3)});
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_TRUE(m.MsgErro.isEmpty());
    EXPECT_FALSE(m.TD().ativa());

    EXPECT_EQ(linhas(db.banco, "SELECT CADPRO, DISC1 FROM CADEST ORDER BY CADPRO"),
              (QStringList{"001|EDITADO", "002|ITEM 002", "005|ITEM 005", "100|NOVO"}));
    EXPECT_EQ(linhas(db.banco, "SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"),
              (QStringList{"1|PREFEITURA", "2|CAMARA MUNICIPAL", "3|FUNDO"}));
    // Only the items are logged, one entry per row.
    EXPECT_EQ(linhas(db.banco, "SELECT USUARIO, ACAO, TABELA FROM LOG_DB ORDER BY ID"),
              (QStringList{"MARIA|EXCLUIU|CADEST", "MARIA|ALTEROU|CADEST", "MARIA|INCLUIU|CADEST"}));

    Tabela devolvida;
    // The returned packet is the merged data: 001, 002, 005 and 100, with no pending changes.
    carregaDataPacket(r.dados, devolvida);
    EXPECT_FALSE(devolvida.temAlteracoes());
    EXPECT_EQ(devolvida.quantidade(), 4);
    EXPECT_FALSE(m.cdsItens.temAlteracoes());

    // Saving the returned data again changes nothing.
    const TdmBase::ResultadoSalvar de_novo = m.Salvar("cdsItens", r.dados);
    EXPECT_TRUE(de_novo.ok);
    EXPECT_EQ(linhas(db.banco, "SELECT COUNT(*) FROM LOG_DB"), QStringList{"3"});
}

TEST_F(SalvarModulo, DadosInvalidosOuTabelaDesconhecidaViramResultado) {
    ModuloTeste m(db.banco);
    // Gives cdsItens a prior shape and a row, and estado() records the database, to check that a
    // failed save touches neither.
    m.cdsItens.defineCampos({{"CADPRO", TipoCampo::Texto, 20}});
    m.cdsItens.anexaCarregada({Valor("ANTES")});
    const QStringList antes = estado();
    struct Caso {
        const char *nome;
        QStringList nomes;
        QList<QByteArray> dados;
        const char *trecho;
    };
    const Caso casos[] = {
        {"malformed packet", {"cdsItens"}, {QByteArray("<DATAPACKET Version=\"2.0\"><METADATA>")}, "Documento XML inválido"},
        {"unknown table", {"cdsNada"}, {itensEditados()}, "cdsNada"},
        {"packets do not match the tables", {"cdsItens", "cdsEmpresas"}, {itensEditados()}, "pacote"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TdmBase::ResultadoSalvar r;
        // Each case should report through MsgErro without throwing: an XML error, the unknown
        // name, or a mismatch in the number of packets.
        EXPECT_NO_THROW(r = m.Salvar(c.nomes, c.dados));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(m.MsgErro.contains(QString::fromUtf8(c.trecho))) << m.MsgErro.toStdString();
    }
    // A table with changes on a database table that does not exist.
    m.registraTabela("cdsFantasma", m.cdsEmpresas, {"FANTASMA", {}});
    Tabela f({{"X", TipoCampo::Inteiro}});
    f.anexa();
    f.define("X", Valor(1));
    const TdmBase::ResultadoSalvar r = m.Salvar("cdsFantasma", salvaDataPacket(f, false));
    EXPECT_FALSE(r.ok);
    // The engine's error is reported with the table name, and the database is unchanged.
    EXPECT_TRUE(r.erro.contains("FANTASMA")) << r.erro.toStdString();
    EXPECT_EQ(estado(), antes);
}

// ---------------------------------------------------------------- utilities

TEST(TdmBaseMascara, FormataComMascara) {
    struct Caso {
        const char *mascara;
        Valor valor;
        const char *esperado;
    };
    const Caso casos[] = {
        {"0.00", Valor(1234.5), "1.234,50"},
        {"0.00", Valor(QString("")), "0,00"},
        {"0.00", Valor(), "0,00"},
        {"0.00", Valor("abc"), "0,00"},
        {"0.00", Valor("1234,5"), "1.234,50"},
        {"0.00", Valor(-1234567.891), "-1.234.567,89"},
        {"0.00", Valor(Dinheiro::deTexto(u"0,005")), "0,01"},
        {"0.00", Valor(Dinheiro::deTexto(u"-0,004")), "0,00"},
        {"0.00", Valor(Dinheiro::deTexto(u"999,995")), "1.000,00"},
        {"0.0000", Valor(Dinheiro::deTexto(u"12345678901234,5678")), "12.345.678.901.234,5678"},
        {"0", Valor(1234.5), "1.235"},
        {"0", Valor(int64_t(-100)), "-100"},
        {"0.00##", Valor(1.5), "1,50"},
        {"0.00##", Valor(Dinheiro::deTexto(u"1,2345")), "1,2345"},
        {"000.0", Valor(7), "007,0"},
    };
    // The mask and the expected text are printed to identify the failing case.
    for (const Caso &c : casos)
        EXPECT_EQ(TdmBase::FormataComMascara(c.mascara, c.valor), QString::fromUtf8(c.esperado)) << c.mascara << " " << c.esperado;
}

TEST(TdmBaseConexao, LigadoAoTdmComSessaoECaminhos) {
    QTemporaryDir dir;
    const QString raiz = dir.path() + "/TARV_8/";
    QDir().mkpath(raiz + "ARQ2017");
    {
        QFile ini(raiz + "TARV.INI");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Written in UTF-8 without the Windows-1252 encoder used in the other file's tests.
        ini.write(("[TARV]\r\nAno=2017\r\nCaminho_Base_Dados=" + raiz + "\r\n").toUtf8());
    }
    copiaBancoAno(raiz + "ARQ2017/TARV2017.FDB");
    TDM tdm(raiz + "TARV.INI");
    tdm.defineTARV_Usuario("JOAO");
    tdm.defineTARV_Empresa("1");
    // A registry module built from a TDM shares its connection and takes the session user and
    // company.
    TdmBase m(tdm);
    EXPECT_EQ(&m.Conexao(), &tdm.Conexao());
    EXPECT_EQ(m.Tarv_Usuario, "JOAO");
    EXPECT_EQ(m.Tarv_Empresa, "1");
    // getCaminhoDB resolves codes like TDM's caminhoSuite.
    EXPECT_EQ(m.getCaminhoDB("D"), raiz + "ARQ2017/");
    EXPECT_EQ(m.Condicao, tCondicao::tIndefinida);

    // The helper queries and commands bind their values.
    EXPECT_EQ(m.executaComando("INSERT INTO CADEST (CADPRO, DISC1) VALUES (?, ?)", {Valor("1"), Valor("X' OR '1'='1")}), 1);
    m.abreConsulta(m.sqlBusca, "SELECT DISC1 FROM CADEST WHERE CADPRO = ?", {Valor("1")});
    EXPECT_EQ(m.sqlBusca.texto("DISC1"), "X' OR '1'='1");
    // A command run while a save is in progress belongs to that save.
    m.TD().inicia();
    m.executaComando("DELETE FROM CADEST");
    m.abreConsulta(m.sqlAux, "SELECT COUNT(*) AS N FROM CADEST");
    EXPECT_EQ(m.sqlAux.inteiro("N"), 0);
    m.TD().desfaz();
    m.abreConsulta(m.sqlAux, "SELECT COUNT(*) AS N FROM CADEST");
    EXPECT_EQ(m.sqlAux.inteiro("N"), 1);
}
