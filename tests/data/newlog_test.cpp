// The activity log: record-change entries written through the apply mechanism on a scratch year
// database, their texts line by line, the tables without a key, and the session entries.

#include "banco_ano.h"
#include "banco_teste.h"
#include "data/newlog.h"
#include "data/tdm.h"
#include "data/tdmbase.h"

#include <QFileInfo>
#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One LOG_DB row as the tests inspect it; the two null flags tell a NULL TABELA or SQL column
// apart from an empty text, which the text fields alone cannot show.
struct Entrada {
    QString usuario, acao, tabela, log;
    bool tabelaNula = false, sqlNulo = false;
    QString caminho, nome, versao;
};

// Reads every LOG_DB row in ID order through the caller's transaction, so it also sees entries
// that transaction wrote but has not committed.
QList<Entrada> entradas(fb::Transacao &tr) {
    Tabela t;
    fb::carregaTabela(tr, "SELECT * FROM LOG_DB ORDER BY ID", {}, t);
    QList<Entrada> saida;
    for (t.primeiro(); !t.eof(); t.proximo())
        saida << Entrada{t.texto("USUARIO"), t.texto("ACAO"), t.texto("TABELA"), t.texto("LOG"), t.nulo("TABELA"),
                         t.nulo("SQL"), t.texto("CAMINHOARQ"), t.texto("NOMEARQ"), t.texto("VERSAOARQ")};
    return saida;
}

// Opens a transaction of its own, the same way carrega does, and confirms it after reading, so it
// only sees committed entries.
QList<Entrada> entradas(fb::Banco &b) {
    fb::Transacao tr(b, true);
    QList<Entrada> e = entradas(tr);
    tr.confirma();
    return e;
}

// Moves the cursor to the row whose `campo` reads `valor`.
void vaiPara(Tabela &t, const QString &campo, const Valor &valor) {
    // Scans from the first row and stops on the first match. With no match, FAIL returns from this
    // helper only, and the caller goes on with the cursor at eof.
    for (t.primeiro(); !t.eof(); t.proximo())
        if (comparaValores(t.valor(campo), valor) == 0) return;
    FAIL() << "row not found: " << campo.toStdString() << "=" << valor.texto().toStdString();
}

// Each test gets a fresh scratch year database with the seed rows below, and its own log object
// pointed at that database.
class NewLog : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed rows feed the expected texts. CADEST 001 has a DT_INSERIR and 005 does not.
        // TABEMPRESA has TRAVA 31/05/2017 and no PERC_MG, which gives the "Old=Em branco" lines.
        // RESPONSAVEIS has the composite key EMPRESA, CODIGO = 1, 7.
        fb::executa(db.banco, "INSERT INTO CADEST (CADPRO, DISC1, UNID1, DT_INSERIR) VALUES ('001', 'A', 'UN', '2017-05-02')");
        fb::executa(db.banco, "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('005', 'PARAFUSO', 'CX')");
        fb::executa(db.banco, "INSERT INTO TABEMPRESA (EMPRESA, NOME, TRAVA) VALUES (1, 'PREFEITURA', '2017-05-31')");
        fb::executa(db.banco, "INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME) VALUES (1, 7, 'JOSE')");
        log.ConexaoProjeto(db.banco);
    }

    // Loads a query in its own confirmed transaction and returns the table, which can be edited
    // afterwards.
    Tabela carrega(const QString &sql) {
        Tabela t;
        fb::Transacao tr(db.banco, true);
        fb::carregaTabela(tr, sql, {}, t);
        tr.confirma();
        return t;
    }

    // Applies the table's changes with the activity log hooked after each row, as a registry does.
    void aplicaComLog(const Tabela &t, const QString &tabela, const QString &usuario = "MARIA") {
        // The hook gets the apply's transaction and passes it to Log, so each entry commits
        // together with the row it describes when confirma runs.
        fb::Transacao tr(db.banco);
        const ResultadoAplicacao r = aplicaAlteracoes(tr, t, {tabela, {}}, [&](const RegistroAplicado &reg, fb::Transacao &tx) {
            // The table name is lowercased here, yet the entries read "CADEST". So the stored name
            // is uppercased: "nao_existe" is stored as "NAO_EXISTE".
            log.Log(usuario, tabela.toLower(), reg, &tx);
        });
        // A failed ASSERT returns from this helper without confirming. The streamed message, which
        // reads falhas.front(), is only built when the assertion fails, that is when there are
        // errors.
        ASSERT_EQ(r.erros(), 0) << r.falhas.front().mensagem.toStdString();
        tr.confirma();
    }

    BancoAnoTemporario db;
    TdmNewLog log;
};

} // namespace

TEST_F(NewLog, CampoApagadoGeraUmaLinhaEColunasDoPrograma) {
    Tabela t = carrega("SELECT * FROM CADEST");
    vaiPara(t, "CADPRO", "001");
    t.define("DISC1", Valor(QString("")));
    t.define("UNID1", Valor("UN")); // written again with the same value: not a change
    // The user name is 40 characters long. The entry keeps 30 of them, as the check below shows.
    aplicaComLog(t, "CADEST", QString(40, u'U'));

    // Only DISC1 counts as a change: UNID1 got its old value back. The emptied field reads
    // "Apagou", and with the key unchanged the key line has only the old key.
    const QList<Entrada> e = entradas(db.banco);
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0].acao, "ALTEROU");
    EXPECT_EQ(e[0].tabela, "CADEST");
    EXPECT_EQ(e[0].usuario, QString(30, u'U'));
    EXPECT_EQ(e[0].log, "Old PK: CADPRO=001\r\n\r\n---[ Campo(s) Alterado(s) ]---\r\n\r\nDISC1 -> Old=A -> New=Apagou\r\n");
    // A record-change entry leaves SQL NULL and fills the three program columns from the running
    // program's path, file name and version.
    EXPECT_TRUE(e[0].sqlNulo);
    EXPECT_EQ(e[0].caminho, TdmNewLog::caminhoPrograma());
    EXPECT_EQ(e[0].nome, QFileInfo(TdmNewLog::caminhoPrograma()).fileName());
    EXPECT_FALSE(e[0].nome.isEmpty());
    EXPECT_EQ(e[0].versao, TDM::versaoPrograma());
}

TEST_F(NewLog, LinhaDaChaveECamposPorTipoDeAlteracao) {
    struct Caso {
        const char *nome;
        QString tabela;
        std::function<void(Tabela &)> edita;
        QString acao;
        QStringList linhas;
    };
    // Each case edits a fresh copy of the seed data and expects one entry. The key line holds the
    // old key, " -> New PK: " and the new key, each side present only when it applies.
    const Caso casos[] = {
        {"key changed", "CADEST",
         [](Tabela &t) {
             // Changing the key column shows both keys, and CADPRO also appears among the changed
             // fields.
             vaiPara(t, "CADPRO", "005");
             t.define("CADPRO", Valor("006"));
             t.define("UNID1", Valor("PC"));
         },
         "ALTEROU",
         {"Old PK: CADPRO=005 -> New PK: CADPRO=006", "", "---[ Campo(s) Alterado(s) ]---", "", "CADPRO -> Old=005 -> New=006",
          "UNID1 -> Old=CX -> New=PC"}},
        {"insertion: key line starts with the new key, empty values left out", "CADEST",
         [](Tabela &t) {
             // An insertion has no old key, so the key line starts with " -> New PK". UNID1 is
             // empty and left out. The date is written dd/MM/yyyy, and quotes and ampersands stay
             // as typed.
             t.anexa();
             t.define("CADPRO", Valor("010"));
             t.define("DISC1", Valor("ARRUELA 'INOX' & CIA"));
             t.define("UNID1", Valor(QString("")));
             t.define("DT_INSERIR", Valor(QDate(2017, 6, 1)));
         },
         "INCLUIU",
         {" -> New PK: CADPRO=010", "", "---[ Registro Incluído ]---", "", "CADPRO=010", "DISC1=ARRUELA 'INOX' & CIA",
          "DT_INSERIR=01/06/2017"}},
        {"deletion", "CADEST", [](Tabela &t) { vaiPara(t, "CADPRO", "001"); t.apaga(); }, "EXCLUIU",
         {"Old PK: CADPRO=001", "", "---[ Registro Excluído ]---", "", "CADPRO=001", "DISC1=A", "UNID1=UN", "DT_INSERIR=02/05/2017"}},
        {"composite key, second column changed: no new key (the first did not change)", "RESPONSAVEIS",
         [](Tabela &t) { t.primeiro(); t.define("CODIGO", Valor(8)); },
         "ALTEROU",
         {"Old PK: EMPRESA=1 CODIGO=7", "", "---[ Campo(s) Alterado(s) ]---", "", "CODIGO -> Old=7 -> New=8"}},
        {"composite key, first column changed: unchanged columns read Em branco", "RESPONSAVEIS",
         [](Tabela &t) { t.primeiro(); t.define("EMPRESA", Valor(2)); },
         "ALTEROU",
         {"Old PK: EMPRESA=1 CODIGO=7 -> New PK: EMPRESA=2 CODIGO=Em branco", "", "---[ Campo(s) Alterado(s) ]---", "",
          "EMPRESA -> Old=1 -> New=2"}},
    };
    // Each case reloads its table, because the previous case's save was rolled back.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Tabela t = carrega("SELECT * FROM " + c.tabela);
        c.edita(t);
        fb::Transacao tr(db.banco);
        const ResultadoAplicacao r =
            aplicaAlteracoes(tr, t, {c.tabela, {}}, [&](const RegistroAplicado &reg, fb::Transacao &tx) { log.Log("ANA", c.tabela, reg, &tx); });
        ASSERT_EQ(r.erros(), 0);
        // Read inside the save's transaction, before the rollback, so the entry is visible here
        // and nowhere else.
        const QList<Entrada> e = entradas(tr);
        // The entry belongs to the save's transaction: rolled back with it (and each case starts afresh).
        tr.desfaz();
        EXPECT_TRUE(entradas(db.banco).isEmpty());
        ASSERT_EQ(e.size(), 1);
        EXPECT_EQ(e[0].acao, c.acao);
        EXPECT_EQ(e[0].log, TdmNewLog::juntaLinhas(c.linhas));
    }
}

// Under a comma-decimal locale the trail still writes a point with two decimals. The previous
// default locale is restored before the checks.
TEST_F(NewLog, ValoresComPontoDecimalEDataNulaEmBranco) {
    // The machine's locale must not matter: the trail always writes a point.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Tabela t = carrega("SELECT EMPRESA, NOME, PERC_MG, TRAVA FROM TABEMPRESA");
    t.primeiro();
    // PERC_MG was NULL before, so the old side reads "Em branco". Setting TRAVA to null reads
    // "Apagou".
    t.define("PERC_MG", Valor(Dinheiro::deTexto(u"1200,5")));
    t.define("TRAVA", Valor());
    aplicaComLog(t, "TABEMPRESA");

    Tabela t2 = carrega("SELECT EMPRESA, NOME, PERC_MG, TRAVA FROM TABEMPRESA");
    t2.primeiro();
    t2.define("TRAVA", Valor(QDate(2017, 12, 31)));
    // -0,005 is written "-0.01": two decimals, with the half rounded away from zero. Compare
    // -0,0049, which gives "0.00" without a sign.
    t2.define("PERC_MG", Valor(Dinheiro::deTexto(u"-0,005")));
    aplicaComLog(t2, "TABEMPRESA");
    QLocale::setDefault(antes);

    const QList<Entrada> e = entradas(db.banco);
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[0].log, TdmNewLog::juntaLinhas({"Old PK: EMPRESA=1", "", "---[ Campo(s) Alterado(s) ]---", "",
                                                "PERC_MG -> Old=Em branco -> New=1200.50", "TRAVA -> Old=31/05/2017 -> New=Apagou"}));
    EXPECT_EQ(e[1].log, TdmNewLog::juntaLinhas({"Old PK: EMPRESA=1", "", "---[ Campo(s) Alterado(s) ]---", "",
                                                "PERC_MG -> Old=1200.50 -> New=-0.01", "TRAVA -> Old=Em branco -> New=31/12/2017"}));
    // The program's own number texts keep their decimal comma.
    EXPECT_EQ(Valor(Dinheiro::deTexto(u"1200,5")).texto(), "1200,5");
}

TEST(NewLogTextos, TextoDeCadaTipo) {
    struct Caso {
        TipoCampo tipo;
        std::optional<Valor> valor;
        const char *esperado;
    };
    // A missing value, a NULL and an empty text all read "Em branco". Integer fields round a
    // decimal amount (2,5 gives "3"). Decimal and Real give two places with halves rounded up
    // (1234567.125 gives "1234567.13", 0.125 gives "0.13"). Dates read dd/MM/yyyy and booleans
    // read True or False.
    const Caso casos[] = {
        {TipoCampo::Texto, std::nullopt, "Em branco"},
        {TipoCampo::Texto, Valor(), "Em branco"},
        {TipoCampo::Texto, Valor(QString("")), "Em branco"},
        {TipoCampo::Data, Valor(), "Em branco"},
        {TipoCampo::Texto, Valor(" x "), " x "},
        {TipoCampo::Memo, Valor("linha 1\r\nlinha 2"), "linha 1\r\nlinha 2"},
        {TipoCampo::Inteiro, Valor(int64_t(-42)), "-42"},
        {TipoCampo::Inteiro, Valor(Dinheiro::deTexto(u"2,5")), "3"},
        {TipoCampo::Decimal, Valor(Dinheiro::deTexto(u"1200,5")), "1200.50"},
        {TipoCampo::Decimal, Valor(Dinheiro::deTexto(u"1234567,125")), "1234567.13"},
        {TipoCampo::Decimal, Valor(Dinheiro::deTexto(u"-0,0049")), "0.00"},
        {TipoCampo::Decimal, Valor(int64_t(7)), "7.00"},
        {TipoCampo::Real, Valor(1200.5), "1200.50"},
        {TipoCampo::Real, Valor(0.125), "0.13"},
        {TipoCampo::Data, Valor(QDate(2017, 1, 9)), "09/01/2017"},
        {TipoCampo::Hora, Valor(QTime(8, 5, 3)), "08:05:03"},
        {TipoCampo::DataHora, Valor(QDateTime(QDate(2017, 1, 9), QTime(0, 0))), "09/01/2017 00:00:00"},
        {TipoCampo::DataHora, Valor(QDateTime(QDate(2017, 1, 9), QTime(23, 59, 58))), "09/01/2017 23:59:58"},
        {TipoCampo::Logico, Valor(true), "True"},
        {TipoCampo::Logico, Valor(false), "False"},
        {TipoCampo::Decimal, Valor("abc"), "abc"}, // not a number: the trail keeps what was typed
    };
    for (const Caso &c : casos) {
        // Only the field type matters to textoValor here; the name "X" does not appear in any
        // expected text.
        DefinicaoCampo d{"X", c.tipo};
        EXPECT_EQ(TdmNewLog::textoValor(d, c.valor), QString::fromUtf8(c.esperado)) << c.esperado;
    }
}

// LOGO has no key, so the key line is replaced by the error text, but the changed fields are still
// listed.
TEST_F(NewLog, TabelaSemChaveOuDesconhecidaAindaGeraEntrada) {
    fb::executa(db.banco, "INSERT INTO LOGO (MOSTRA) VALUES ('S')");
    Tabela t = carrega("SELECT * FROM LOGO");
    t.primeiro();
    t.define("MOSTRA", Valor("N"));
    aplicaComLog(t, "LOGO");

    Tabela semBanco({{"CODIGO", TipoCampo::Inteiro}});
    semBanco.anexa();
    semBanco.define("CODIGO", Valor(3));
    // Logged without a transaction, for a table the database lacks; the committed read below still
    // finds the entry.
    log.Log("ANA", "nao_existe", RegistroAplicado(TipoAlteracao::Inclusao, semBanco.campos(), semBanco.linhas()[0]));

    const QList<Entrada> e = entradas(db.banco);
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[0].log, TdmNewLog::juntaLinhas({QString::fromUtf8("Tabela não existe... Erro no processo de LOG"), "",
                                                "---[ Campo(s) Alterado(s) ]---", "", "MOSTRA -> Old=S -> New=N"}));
    EXPECT_EQ(e[1].tabela, "NAO_EXISTE");
    EXPECT_EQ(e[1].acao, "INCLUIU");
    EXPECT_TRUE(e[1].log.startsWith(QString::fromUtf8("Tabela não existe... Erro no processo de LOG\r\n\r\n---[ Registro Incluído ]---")));
}

TEST_F(NewLog, EntradasDeSessao) {
    // The expected machine line comes from the same helpers the log offers, so the test holds on
    // any host.
    const QString maquina = TdmNewLog::nomeComputador() + " (" + TdmNewLog::enderecoIP() + ")";
    log.Log_Login("JOAO");
    // A user name full of quotes is stored exactly, both in USUARIO and inside the message text.
    log.Log_Login_Erro("X' OR '1'='1");
    // The full login takes the machine, the address and the system user from its arguments instead
    // of the host.
    log.Log_Login_Completo("JOAO", "ESTACAO01", "10.0.0.7", "joao");
    log.Log_SQL("JOAO", "UPDATE CADEST SET UNID1 = 'UN'", TAcao::acExecutou);
    log.Log_Logout("JOAO");

    const QList<Entrada> e = entradas(db.banco);
    ASSERT_EQ(e.size(), 5);
    const QString usuario = QString::fromUtf8("Usuário do Windows: ") + TdmNewLog::usuarioSistema();
    EXPECT_EQ(e[0].acao, "ENTROU");
    EXPECT_EQ(e[0].log, TdmNewLog::juntaLinhas({"Computador utilizado: " + maquina, usuario, ""}));
    EXPECT_EQ(e[1].acao, "ACESSO");
    EXPECT_EQ(e[1].usuario, "X' OR '1'='1");
    EXPECT_EQ(e[1].log, TdmNewLog::juntaLinhas({"Computador utilizado: " + maquina, usuario,
                                                QString::fromUtf8("Tentativa de acesso com usuário 'X' OR '1'='1' não cadastrado ou senha inválida."), ""}));
    EXPECT_EQ(e[2].log, TdmNewLog::juntaLinhas({"Computador utilizado: ESTACAO01 (10.0.0.7)", QString::fromUtf8("Usuário do Windows: joao"), ""}));
    EXPECT_EQ(e[3].acao, "EXECUTOU");
    // A SQL entry is the statement between two CR LF pairs, and a logout is a single CR LF. No
    // session entry has a table.
    EXPECT_EQ(e[3].log, "\r\nUPDATE CADEST SET UNID1 = 'UN'\r\n");
    EXPECT_EQ(e[4].acao, "SAIU");
    EXPECT_EQ(e[4].log, "\r\n");
    for (const Entrada &x : e) EXPECT_TRUE(x.tabelaNula);
}

// Without LOG_DB every write fails. Log_Logout swallows that error, while the other entries throw
// fb::ErroBanco.
TEST(NewLogSemTabela, LogoutIgnoraErrosOsDemaisNao) {
    BancoTemporario vazio; // no LOG_DB
    TdmNewLog log(vazio.banco);
    EXPECT_NO_THROW(log.Log_Logout("JOAO"));
    EXPECT_THROW(log.Log_SQL("JOAO", "x", TAcao::acMsg), fb::ErroBanco);
    EXPECT_THROW(log.Log_Login("JOAO"), fb::ErroBanco);
}

// palavraAcao follows the TAcao order 0 to 9. Inserting a value in the middle of the enum shifts
// every later word.
TEST(NewLogTextos, PalavrasDasAcoes) {
    const QStringList esperadas{"INCLUIU", "ALTEROU", "EXCLUIU", "EXECUTOU", "ENTROU", "SAIU", "SQL", "ERRO", "MSG", "LAYOUT"};
    for (int i = 0; i < esperadas.size(); ++i) EXPECT_EQ(palavraAcao(static_cast<TAcao>(i)), esperadas[i]);
}
