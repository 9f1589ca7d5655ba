// Recording and replaying a run's SQL: every value keeps its exact type through the file, the replay
// executes the same statements with the same values and fetches every row, changes nothing in the
// database, and a damaged file is refused naming its line.

#include "banco_teste.h"
#include "data/gravacaosql.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

TEST(GravacaoSql, ValoresVoltamExatos) {
    // Every Valor must survive valorParaJson and then valorDeJson unchanged. The cases include
    // null, an empty string, exact money at both scales, millisecond times and bytes holding NUL.
    const Valor valores[] = {
        Valor(),
        Valor(QStringLiteral("AÇÃO; \"aspas\"\r\nlinha")),
        Valor(QString()),
        Valor(int64_t(-9007199254740993)), // beyond a double's exact integers
        Valor(Dinheiro::deEscalado(999999999999999999)),
        Valor(Dinheiro::deTexto(u"-0,0050")),
        Valor(0.1),
        Valor(QDate(2017, 5, 31)),
        Valor(QDateTime(QDate(2017, 2, 28), QTime(23, 59, 58, 123))),
        Valor(QTime(8, 30, 0, 5)),
        Valor(true),
        Valor(false),
        Valor(QByteArray("\x00\xff\x01;", 4)),
    };
    for (const Valor &v : valores) {
        const Valor volta = valorDeJson(valorParaJson(v));
        EXPECT_TRUE(volta == v) << v.texto().toStdString();
    }
    // A date not in the expected form, an integer with a letter, and an unknown type name all
    // throw std::runtime_error.
    EXPECT_THROW(valorDeJson(QJsonObject{{"t", "data"}, {"v", "31/05/2017"}}), std::runtime_error);
    EXPECT_THROW(valorDeJson(QJsonObject{{"t", "inteiro"}, {"v", "12a"}}), std::runtime_error);
    EXPECT_THROW(valorDeJson(QJsonObject{{"t", "outro"}}), std::runtime_error);
}

TEST(GravacaoSql, RepeteOsComandosLendoTodasAsLinhasSemAlterarNada) {
    BancoTemporario b;
    b.banco.executaScript(QStringLiteral(
        "CREATE TABLE MOV (ID INTEGER NOT NULL PRIMARY KEY, DATA DATE, VALOR NUMERIC(18,4), NOME VARCHAR(40));\n"
        "INSERT INTO MOV VALUES (1, '2017-05-01', 10.5, 'A');\n"
        "INSERT INTO MOV VALUES (2, '2017-05-15', 20, 'B');\n"
        "INSERT INTO MOV VALUES (3, '2017-06-01', 30, 'C');\n"));

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("sql.jsonl"));
    {
        // Only statements run while gravacao exists are recorded: the load, the scalar read and
        // the UPDATE, three in all.
        GravacaoSql gravacao(arquivo, b.banco);
        fb::Transacao tr(b.banco);
        Tabela t;
        // Both May rows are above 10,4999 (10,5 and 20), so two rows come back.
        fb::carregaTabela(tr, QStringLiteral("SELECT * FROM MOV WHERE DATA BETWEEN ? AND ? AND VALOR > ?"),
                          {Valor(QDate(2017, 5, 1)), Valor(QDate(2017, 5, 31)), Valor(Dinheiro::deTexto(u"10,4999"))}, t);
        EXPECT_EQ(t.quantidade(), 2);
        EXPECT_EQ(fb::escalar(tr, QStringLiteral("SELECT NOME FROM MOV WHERE ID = ?"), {3}).texto(), u"C");
        fb::Comando(tr, QStringLiteral("UPDATE MOV SET NOME = ? WHERE ID = ?")).ligaTodos({Valor("Z"), Valor(1)}).executa();
        tr.confirma();
        EXPECT_EQ(gravacao.quantidade(), 3);
    }
    // Statements after the recording ended are not in the file.
    fb::executa(b.banco, QStringLiteral("UPDATE MOV SET NOME = 'A' WHERE ID = 1"));
    // The connection is closed so that the replay opens its own from the "banco" path written in
    // the file.
    b.banco.desconecta();

    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One JSON object per line, three lines in all.
    EXPECT_EQ(f.readAll().count('\n'), 3);
    f.close();

    std::vector<std::pair<QString, int64_t>> vistos;
    const ResultadoRepeticao r =
        repeteSql(arquivo, fb::Credenciais{}, [&](const QString &sql, double ms, int64_t linhas) {
            EXPECT_GE(ms, 0.0);
            vistos.emplace_back(sql, linhas);
        });
    EXPECT_EQ(r.comandos, 3);
    // The total is 2 rows from the load plus 1 from the scalar read. The UPDATE is counted as a
    // statement, not as rows.
    EXPECT_EQ(r.linhas, 3); // two rows of the month, one name
    ASSERT_EQ(vistos.size(), 3u);
    EXPECT_EQ(vistos[0].second, 2);
    EXPECT_TRUE(vistos[2].first.startsWith(u"UPDATE"));

    // The replayed UPDATE was undone.
    fb::Banco banco = fb::Banco::conecta(b.caminho, fb::Credenciais{});
    fb::Transacao tr(banco);
    // The UPDATE run after recording set NOME back to 'A'. Still reading 'A' shows that the
    // replayed UPDATE setting 'Z' was not kept.
    EXPECT_EQ(fb::escalar(tr, QStringLiteral("SELECT NOME FROM MOV WHERE ID = 1")).texto(), u"A");
}

TEST(GravacaoSql, ArquivoDanificadoEhRecusadoComALinha) {
    BancoTemporario b;
    b.banco.desconecta();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("sql.jsonl"));
    // Each case pairs a bad second line with the text expected in the error: an unclosed object,
    // an empty SQL text, and a date parameter that cannot be read.
    const struct {
        const char *segunda;
        const char *problema;
    } casos[] = {
        {"{\"banco\": \"%1\", \"sql\": \"SELECT 1 FROM RDB$DATABASE\"", "linha 2"},
        {"{\"banco\": \"%1\", \"sql\": \"\"}", "sem banco ou sem SQL"},
        {"{\"banco\": \"%1\", \"sql\": \"SELECT ? FROM RDB$DATABASE\", \"parametros\": [{\"t\": \"data\", \"v\": \"ontem\"}]}",
         "valor gravado inválido"},
    };
    for (const auto &c : casos) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QString primeira = QStringLiteral("{\"banco\": \"%1\", \"sql\": \"SELECT 1 FROM RDB$DATABASE\"}\n").arg(b.caminho);
        f.write(primeira.toUtf8() + QString::fromUtf8(c.segunda).arg(b.caminho).toUtf8() + "\n");
        f.close();
        try {
            repeteSql(arquivo, fb::Credenciais{});
            ADD_FAILURE() << c.segunda;
        } catch (const std::runtime_error &e) {
            const QString mensagem = QString::fromUtf8(e.what());
            EXPECT_TRUE(mensagem.contains(QString::fromUtf8(c.problema))) << mensagem.toStdString();
            EXPECT_TRUE(mensagem.contains(u"linha 2")) << mensagem.toStdString();
        }
    }
    // A missing file is refused with std::runtime_error.
    EXPECT_THROW(repeteSql(pasta.filePath(QStringLiteral("nao-existe.jsonl")), fb::Credenciais{}), std::runtime_error);
}

TEST(GravacaoSql, ComandoQueConfirmariaOuGravariaForaDaRepeticaoRecusaOArquivoInteiro) {
    // Each statement comes after an UPDATE in the recorded file: the whole file is refused, naming the
    // line, before anything runs, and the database keeps what it had.
    BancoTemporario b;
    b.banco.executaScript(QStringLiteral("CREATE TABLE MOV (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40));\n"
                                         "INSERT INTO MOV VALUES (1, 'A');\n"));
    b.banco.desconecta();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("sql.jsonl"));
    // The list covers commit and rollback forms, including ones after comments, transaction
    // settings, savepoints, and autonomous transactions whose words are split by line breaks or
    // comments. It also covers EXECUTE STATEMENT, where the text it runs is held in a literal or a
    // variable.
    const char *const recusados[] = {
        "COMMIT",
        "commit work",
        "COMMIT RETAIN",
        "/* fim */ ROLLBACK",
        "-- desfaz\nrollback",
        "SET TRANSACTION READ ONLY",
        "SAVEPOINT S1",
        "RELEASE SAVEPOINT S1",
        "EXECUTE BLOCK AS BEGIN IN AUTONOMOUS TRANSACTION DO UPDATE MOV SET NOME = 'W' WHERE ID = 1; END",
        "execute block as begin\n  in\n autonomous /* x */ transaction do update MOV set NOME = 'W'; end",
        // A statement run from a text: what it runs is in a literal, COMMIT or an autonomous transaction alike.
        "EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT 'UPDATE MOV SET NOME = ''W'' WHERE ID = 1' WITH AUTONOMOUS TRANSACTION; END",
        "EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT 'EXECUTE BLOCK AS BEGIN IN AUTONOMOUS TRANSACTION DO "
        "UPDATE MOV SET NOME = ''W''; END'; END",
        "execute block as declare s varchar(100) = 'commit'; begin execute statement :s; end",
        "EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT ('UPDATE MOV SET NOME = ?') (NOME := 'W') WITH AUTONOMOUS TRANSACTION; END",
    };
    for (const char *sql : recusados) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString &comando : {QStringLiteral("UPDATE MOV SET NOME = 'Z' WHERE ID = 1"), QString::fromUtf8(sql)}) {
            QJsonObject o;
            o[u"banco"] = b.caminho;
            o[u"sql"] = comando;
            o[u"parametros"] = QJsonArray();
            f.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + "\n");
        }
        f.close();
        int executados = 0;
        try {
            // executados staying at 0 shows that the whole file is checked before the first
            // statement runs.
            repeteSql(arquivo, fb::Credenciais{}, [&](const QString &, double, int64_t) { ++executados; });
            ADD_FAILURE() << "accepted: " << sql;
        } catch (const std::runtime_error &e) {
            const QString mensagem = QString::fromUtf8(e.what());
            EXPECT_TRUE(mensagem.contains(u"linha 2")) << mensagem.toStdString();
            EXPECT_TRUE(mensagem.contains(u"recusado")) << mensagem.toStdString();
            EXPECT_TRUE(mensagem.contains(QString::fromUtf8("não altera a base de dados"))) << mensagem.toStdString();
        }
        EXPECT_EQ(executados, 0) << sql;
        // A fresh connection still reads 'A', so the line-1 UPDATE never reached the database.
        fb::Banco banco = fb::Banco::conecta(b.caminho, fb::Credenciais{});
        fb::Transacao tr(banco);
        EXPECT_EQ(fb::escalar(tr, QStringLiteral("SELECT NOME FROM MOV WHERE ID = 1")).texto(), u"A") << sql;
    }

    // The words inside literals, quoted names and comments are no statements.
    for (const char *sql : {"SELECT 'COMMIT' FROM RDB$DATABASE", "UPDATE MOV SET NOME = 'IN AUTONOMOUS TRANSACTION'",
                            "SELECT 1 AS \"COMMIT\" FROM RDB$DATABASE", "/* COMMIT */ SELECT 1 FROM RDB$DATABASE",
                            "SELECT 1 FROM RDB$DATABASE -- ROLLBACK", "SELECT COMMIT_DATE FROM X"})
        EXPECT_TRUE(comandoQueAlteraSemDesfazer(QString::fromUtf8(sql)).isEmpty()) << sql;
}
