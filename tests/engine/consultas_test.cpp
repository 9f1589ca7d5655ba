// The query helpers shared by the file routines: the source-of-funds expression (and the one installation
// that keeps the old form up to 2017), the purchasing module's grouping mode, the absolute value, and the
// fire-and-forget statement.

#include "banco_teste.h"
#include "engine/gerador.h"
#include "engine/tela_gravador.h"

#include <gtest/gtest.h>
#include <ostream>

#include "qstring_print.h"

namespace {

// Fixture for the query helpers: one database, a recording screen and a generator bound to both.
// The generator's answers depend on CADCLI's CGC and on ctx.ano, and each test sets these.
class Consultas : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables are created before the insert below. CADCLI gets exactly one row, so the
        // unqualified UPDATE in cgc() always changes that row and the helper reads a single CGC.
        bd.banco.executaScript(QStringLiteral("CREATE TABLE CADCLI (CGC VARCHAR(18), MEXER VARCHAR(4));\n"
                                              "CREATE TABLE PARAMCOPRAS (ID INTEGER NOT NULL PRIMARY KEY, AGRUPACAO VARCHAR(5));\n"
                                              "CREATE TABLE T (ID INTEGER);\n"));
        // With this CGC and MEXER 2017 the generator takes the substring form of the expression.
        // Only the CGC set by cgc() changes that.
        fb::executa(bd.banco, QStringLiteral("INSERT INTO CADCLI (CGC, MEXER) VALUES ('18.000.001/0001-00', '2017')"));
    }
    // Rewrites the CGC of every CADCLI row, which after SetUp is the single row. The value goes as
    // a parameter, so dots, slashes and dashes are stored exactly as written.
    void cgc(const char *valor) { fb::executa(bd.banco, QStringLiteral("UPDATE CADCLI SET CGC = ?"), {QString::fromLatin1(valor)}); }

    BancoTemporario bd;
    TelaGravador tela;
    // Declared after bd and tela, so both exist when the generator's constructor takes them by
    // reference.
    TdmGera2017 gerador{bd.banco, tela, QString()};
};

} // namespace

TEST_F(Consultas, ExpressaoFonte) {
    const QString novo = QStringLiteral(" SUBSTRING(dd.foncodigo from 2 for 1) ||  SUBSTRING(dd.vingrupo from 2 for 2) ");
    const QString novoContra = QStringLiteral(" SUBSTRING(dd.frc from 2 for 1) ||  SUBSTRING(dd.vingrupo from 2 for 2) ");
    struct Caso {
        const char *cgc;
        const char *ano;
        bool contrapartida;
        QString esperado;
    } casos[] = {
        {"18.000.001/0001-00", "2017", false, novo},
        {"18.000.001/0001-00", "2017", true, novoContra},
        {"11222333/0001-81", "2017", false, " dd.fongrupo || dd.foncodigo "},
        {"11222333/0001-81", "2017", true, " dd.frg || dd.frc "},
        {"11222333/0001-81", "2016", false, " dd.fongrupo || dd.foncodigo "},
        {"11222333/0001-81", "2018", false, novo},
        {"11222333/0001-81", "2018", true, novoContra},
        {"11.222.333/0001-81", "2017", false, novo}, // only that exact text
    };
    // For the one CGC "11222333/0001-81": 2016 and 2017 give the plain concatenation, and 2018
    // gives the substring form. The same digits with dots ("11.222.333/0001-81") at 2017 give the
    // substring form, so only that exact text keeps the old form.
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.cgc) + " " + c.ano + (c.contrapartida ? " contrapartida" : ""));
        cgc(c.cgc);
        // The year goes through toInt, so "2017" becomes 2017 and is compared as a number.
        gerador.ctx.ano = QString::fromLatin1(c.ano).toInt();
        const QString e = gerador.expressaoFonte(QStringLiteral("dd"), c.contrapartida);
        EXPECT_EQ(e, c.esperado);
        // Passing true as the second argument swaps the source columns for frc/frg. Neither
        // foncodigo nor fongrupo may appear, whichever form is chosen.
        if (c.contrapartida) {
            EXPECT_FALSE(e.contains(QStringLiteral("foncodigo")));
            EXPECT_FALSE(e.contains(QStringLiteral("fongrupo")));
        }
    }
}

// Runs the expression on the engine to show it is valid SQL. Traced: SUBSTRING('100' from 2 for 1)
// is '0' and SUBSTRING('200' from 2 for 2) is '00', giving "000". The counterpart takes '9' from
// frc '190', giving "900".
TEST_F(Consultas, ExpressaoFonteValeComoSQL) {
    bd.banco.executaScript(QStringLiteral("CREATE TABLE DESDIS (FONGRUPO VARCHAR(2), FONCODIGO VARCHAR(3), VINGRUPO VARCHAR(3), "
                                          "FRG VARCHAR(2), FRC VARCHAR(3));\n"));
    fb::executa(bd.banco, QStringLiteral("INSERT INTO DESDIS VALUES ('1', '100', '200', '2', '190')"));
    gerador.ctx.ano = 2017;
    fb::Transacao tr(bd.banco);
    // The expression carries its own leading and trailing spaces, so it is glued straight between
    // "SELECT" and "FROM" with no separators.
    EXPECT_EQ(fb::escalar(tr, QStringLiteral("SELECT") + gerador.expressaoFonte(QStringLiteral("dd")) + QStringLiteral("FROM DESDIS dd")).texto(),
              "000");
    EXPECT_EQ(fb::escalar(tr, QStringLiteral("SELECT") + gerador.expressaoFonte(QStringLiteral("dd"), true) +
                                  QStringLiteral("FROM DESDIS dd"))
                  .texto(),
              "900");
}

// executaComando raises nothing for a missing table or for a parameter that is not a number. Only
// the valid insert lands, so a new transaction counts exactly one row, holding 7.
TEST_F(Consultas, ExecutaComandoIgnoraFalhasEGravaOQueDeuCerto) {
    EXPECT_NO_THROW(gerador.executaComando(QStringLiteral("INSERT INTO TABELA_INEXISTENTE VALUES (1)")));
    EXPECT_NO_THROW(gerador.executaComando(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {QStringLiteral("não é número")}));
    gerador.executaComando(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {7});
    fb::Transacao tr(bd.banco);
    EXPECT_EQ(fb::escalar(tr, QStringLiteral("SELECT COUNT(*) FROM T")).inteiro(), 1);
    EXPECT_EQ(fb::escalar(tr, QStringLiteral("SELECT ID FROM T")).inteiro(), 7);
}
