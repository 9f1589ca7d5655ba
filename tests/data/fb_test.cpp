// The Firebird layer against real databases: exact money, texts in WIN1252 databases, NULLs, blobs,
// scripts with procedures, error codes, and the same statements through a server on 127.0.0.1.

#include "banco_teste.h"

#include <gtest/gtest.h>

#include <QDir>

using fb::Banco;
using fb::Comando;
using fb::Transacao;

namespace {

// The script covers the main column types, a selectable procedure between SET TERM lines, a
// comment containing a semicolon, and an insert whose literal holds a semicolon and doubled
// quotes. The script runner must split it correctly for anything after it to pass.
const char *ESQUEMA = R"(
CREATE TABLE T (
  ID INTEGER NOT NULL PRIMARY KEY,
  VALOR NUMERIC(18,4),
  VALOR2 NUMERIC(15,2),
  TAXA NUMERIC(9,6),
  NOME VARCHAR(60),
  SIGLA CHAR(5),
  DATA DATE,
  MOMENTO TIMESTAMP,
  FRACAO DOUBLE PRECISION,
  OBS BLOB SUB_TYPE TEXT,
  BIN BLOB SUB_TYPE 0,
  ATIVO BOOLEAN
);
SET TERM ^ ;
CREATE PROCEDURE DOBRA (N INTEGER) RETURNS (I INTEGER, D NUMERIC(18,4))
AS
BEGIN
  I = 1;
  WHILE (I <= N) DO
  BEGIN
    D = I * 2.5;
    SUSPEND;
    I = I + 1;
  END
END^
SET TERM ; ^
-- a comment with a ; inside
INSERT INTO T (ID, NOME) VALUES (100, 'texto com ; e ''aspas''');
)";

// Takes any Banco, so the embedded and server tests run the same checks. It inserts five money
// cases plus a row of NULLs with ID 6, reads each case back, then loads rows 6 and 100.
void exerciteBanco(Banco &banco) {
    banco.executaScript(QString::fromUtf8(ESQUEMA));
    struct Caso { int id; const char *texto; const char *esperado4; const char *esperado2; };
    // esperado4 and esperado2 are VALOR formatted with 4 and 2 places. A half rounds away from
    // zero: 1,005 gives 1,01, -0,0050 gives -0,01, and 99999999999999,9999 carries over into
    // 100000000000000,00.
    const Caso casos[] = {
        {1, "99999999999999,9999", "99999999999999,9999", "100000000000000,00"},
        {2, "1,005", "1,0050", "1,01"},
        {3, "-0,0050", "-0,0050", "-0,01"},
        {4, "-922337203685477,5807", "-922337203685477,5807", "-922337203685477,58"},
        {5, "0", "0,0000", "0,00"},
    };
    {
        // The insert transaction sits in its own scope and is confirmed there, before the reads.
        Transacao tr(banco);
        Comando ins(tr, QStringLiteral("INSERT INTO T (ID, VALOR, VALOR2, TAXA, NOME, SIGLA, DATA, MOMENTO, FRACAO, OBS, BIN, ATIVO) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const Caso &c : casos) {
            const Dinheiro d = Dinheiro::deTexto(QString::fromUtf8(c.texto));
            // The twelve values are bound in column order. Only ID and VALOR change from case to
            // case, so every case checks the same other columns.
            ins.ligaTodos({c.id, d, Dinheiro::deTexto(u"12,34"), Dinheiro::deTexto(u"0,1234"),
                           QStringLiteral("Ação € ção"), QStringLiteral("AB"), QDate(2016, 2, 29),
                           QDateTime(QDate(2017, 5, 31), QTime(23, 59, 58, 120)), 0.1,
                           QStringLiteral("linha 1\r\nlinha 2 çã"), QByteArray("\x00\x01\xff", 3), true});
            ins.executa();
        }
        Comando nulos(tr, QStringLiteral("INSERT INTO T (ID) VALUES (?)"));
        // Only ID is bound, so every other column of row 6 is NULL.
        nulos.liga(0, 6).executa();
        tr.confirma();
    }
    Transacao tr(banco, true);
    for (const Caso &c : casos) {
        // The statement is prepared again for each case, inside the read-only loop.
        Comando sel(tr, QStringLiteral("SELECT VALOR, VALOR2, TAXA, NOME, SIGLA, DATA, MOMENTO, FRACAO, OBS, BIN, ATIVO FROM T WHERE ID = ?"));
        sel.liga(0, c.id);
        sel.abre();
        ASSERT_TRUE(sel.proximo()) << c.id;
        EXPECT_EQ(sel.coluna(0).dinheiro().formata(4), QString::fromUtf8(c.esperado4)) << c.id;
        EXPECT_EQ(sel.coluna(0).dinheiro().formata(2), QString::fromUtf8(c.esperado2)) << c.id;
        EXPECT_EQ(sel.coluna(1).dinheiro().formata(2), u"12,34");
        EXPECT_EQ(sel.coluna(2).dinheiro().formata(4), u"0,1234");
        EXPECT_EQ(sel.coluna(3).texto(), u"Ação € ção");
        EXPECT_EQ(sel.coluna(4).texto(), u"AB   "); // CHAR keeps its padding, exactly 5 characters
        // A DATE read as text comes back as dd/MM/yyyy.
        EXPECT_EQ(sel.coluna(5).texto(), u"29/02/2016");
        EXPECT_EQ(sel.coluna(6).dataHora(), QDateTime(QDate(2017, 5, 31), QTime(23, 59, 58, 120)));
        EXPECT_DOUBLE_EQ(sel.coluna(7).real(), 0.1);
        EXPECT_EQ(sel.coluna(8).texto(), u"linha 1\r\nlinha 2 çã");
        EXPECT_EQ(sel.coluna(9).bytes(), QByteArray("\x00\x01\xff", 3));
        EXPECT_TRUE(sel.coluna(10).logico());
        // Each ID matches exactly one row.
        EXPECT_FALSE(sel.proximo());
    }
    Tabela t;
    // Rows 6 and 100 come back in ID order. Row 6 has NULL VALOR and OBS. Field names match
    // regardless of case ("obs"), a NULL NOME reads as an empty QString, and VALOR is typed
    // Decimal.
    fb::carregaTabela(tr, QStringLiteral("SELECT ID, VALOR, NOME, OBS FROM T WHERE ID >= ? ORDER BY ID"), {6}, t);
    ASSERT_EQ(t.quantidade(), 2);
    EXPECT_TRUE(t.nulo("VALOR"));
    EXPECT_TRUE(t.nulo("obs"));
    EXPECT_EQ(t.texto("NOME"), QString());
    EXPECT_EQ(t.campos()[1].tipo, TipoCampo::Decimal);
    t.proximo();
    EXPECT_EQ(t.texto("NOME"), u"texto com ; e 'aspas'");

    // A quote in a bound value is data, never SQL.
    EXPECT_EQ(fb::escalar(tr, QStringLiteral("SELECT COUNT(*) FROM T WHERE NOME = ?"), {QStringLiteral("x' OR '1'='1")}).inteiro(), 0);

    Tabela proc;
    // The procedure yields one row per I, so N = 3 gives three rows, and the last D is 3 × 2,5 =
    // 7,50.
    fb::carregaTabela(tr, QStringLiteral("SELECT I, D FROM DOBRA(?)"), {3}, proc);
    ASSERT_EQ(proc.quantidade(), 3);
    proc.ultimo();
    EXPECT_EQ(proc.dinheiro("D").formata(2), u"7,50");
}

} // namespace

TEST(Firebird, TiposExatosNoMotorEmbutido) {
    BancoTemporario bt;
    exerciteBanco(bt.banco);
}

TEST(Firebird, ErrosTrazemOsCodigosGds) {
    BancoTemporario bt;
    bt.banco.executaScript(QStringLiteral("CREATE TABLE U (ID INTEGER NOT NULL PRIMARY KEY);"));
    fb::executa(bt.banco, QStringLiteral("INSERT INTO U VALUES (?)"), {1});
    try {
        // The duplicate key must raise an error that carries the GDS code, not only the message
        // text.
        fb::executa(bt.banco, QStringLiteral("INSERT INTO U VALUES (?)"), {1});
        FAIL() << "a duplicate key must raise";
    } catch (const fb::ErroBanco &e) {
        EXPECT_TRUE(e.tem(fb::gds::unique_key_violation)) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(u"PRIMARY or UNIQUE KEY"));
    }
    // The default transaction is usable again after the failure.
    bt.banco.transacaoPadrao().desfaz();
    EXPECT_EQ(fb::executa(bt.banco, QStringLiteral("INSERT INTO U VALUES (?)"), {2}), 1);

    try {
        Transacao tr(bt.banco);
        // Preparing an unknown column throws in the Comando constructor, so FAIL runs only if
        // preparation succeeds. The error carries the statement text.
        Comando c(tr, QStringLiteral("SELECT NADA FROM U"));
        FAIL();
    } catch (const fb::ErroBanco &e) {
        EXPECT_TRUE(e.tem(fb::gds::dsql_error));
        EXPECT_EQ(e.sql(), u"SELECT NADA FROM U");
    }

    try {
        // A path in a folder that does not exist fails to connect with io_error.
        Banco::conecta(QDir::tempPath() + QStringLiteral("/nao-existe-sicom/X.FDB"), fb::Credenciais{});
        FAIL();
    } catch (const fb::ErroBanco &e) {
        EXPECT_TRUE(e.tem(fb::gds::io_error)) << e.mensagem().toStdString();
    }
}

TEST(Firebird, TransacaoDesfeitaNaoDeixaRastro) {
    BancoTemporario bt;
    bt.banco.executaScript(QStringLiteral("CREATE TABLE U (ID INTEGER NOT NULL PRIMARY KEY);"));
    {
        Transacao tr(bt.banco);
        // The Transacao is never confirmed, and the count below shows that the insert did not
        // survive.
        Comando(tr, QStringLiteral("INSERT INTO U VALUES (1)")).executa();
        // destroyed while active: rolled back
    }
    Transacao tr(bt.banco, true);
    EXPECT_EQ(fb::escalar(tr, QStringLiteral("SELECT COUNT(*) FROM U")).inteiro(), 0);
}

TEST(Firebird, ServidorLocal) {
    // Runs only when servidorDisponivel allows it.
    if (!servidorDisponivel()) GTEST_SKIP() << "SICOM_TEST_SERVER=1 not set: no Firebird server started";
    QTemporaryDir pasta;
    // In Qt's permission flags, 0x7777 sets read, write and execute for owner, user, group and
    // others. The server process therefore needs no extra rights to create the file in the folder.
    QFile::setPermissions(pasta.path(), QFile::Permissions(0x7777));
    const QString remoto = QStringLiteral("127.0.0.1:") + pasta.path() + QStringLiteral("/SERV.FDB");
    {
        Banco b = Banco::cria(remoto, credenciaisServidor());
        exerciteBanco(b);
        b.desconecta();
    }
    Banco b = Banco::conecta(remoto, credenciaisServidor());
    Transacao tr(b, true);
    // Seven rows: the five cases, row 6 and row 100 from the script.
    EXPECT_EQ(fb::escalar(tr, QStringLiteral("SELECT COUNT(*) FROM T")).inteiro(), 7);
    tr.confirma();
    b.apaga();

    fb::Credenciais errada = credenciaisServidor();
    errada.senha = QStringLiteral("errada!");
    try {
        // A wrong password must fail with the login code, even when creating a database.
        Banco::cria(QStringLiteral("127.0.0.1:") + pasta.path() + QStringLiteral("/X.FDB"), errada);
        FAIL();
    } catch (const fb::ErroBanco &e) {
        EXPECT_TRUE(e.tem(fb::gds::login)) << e.mensagem().toStdString();
    }
}

// Dates come back as the engine has them: each against the engine's own year, month and day of the same
// value, over the days around 1900, the leap days, a sweep of the years and the last day the engine keeps.
TEST(Firebird, DatasLidasComoOMotorAsTem) {
    BancoTemporario bt;
    Transacao tr(bt.banco);
    Tabela t;
    fb::carregaTabela(tr,
                  QStringLiteral("WITH RECURSIVE N (I) AS (SELECT 0 FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < 399), "
                                 "D (X) AS (SELECT DATEADD(I - 200 DAY TO DATE '1900-01-01') FROM N "
                                 "UNION ALL SELECT DATEADD(I DAY TO DATE '2015-12-01') FROM N "
                                 "UNION ALL SELECT DATEADD(I * 25 YEAR TO DATE '0001-03-01') FROM N WHERE I * 25 < 9999 "
                                 "UNION ALL SELECT DATE '9999-12-31' FROM RDB$DATABASE "
                                 "UNION ALL SELECT DATE '1858-11-17' FROM RDB$DATABASE) "
                                 "SELECT X, EXTRACT(YEAR FROM X) AS A, EXTRACT(MONTH FROM X) AS M, EXTRACT(DAY FROM X) AS DIA FROM D"),
                  {}, t);
    ASSERT_GT(t.quantidade(), 1000);
    for (; !t.eof(); t.proximo()) {
        // The expected date is built from the engine's own EXTRACT parts of the same value.
        const QDate esperada(int(t.inteiro(QStringLiteral("A"))), int(t.inteiro(QStringLiteral("M"))), int(t.inteiro(QStringLiteral("DIA"))));
        ASSERT_EQ(t.data(QStringLiteral("X")), esperada) << esperada.toString(Qt::ISODate).toStdString();
    }
}
