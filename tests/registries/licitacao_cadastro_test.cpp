// The rules of the procurement registries: the procedure number completed as typed on the screen, the
// budget forecast that sets the allocation of the procedure's items, and the responsible person of a
// procurement phase refused for another person's overlapping period.

#include "files/monthly/despesa_teste.h"
#include "registries/licitacao.h"

using namespace despesa_teste;
using namespace licitacao_cadastro;

// Tests the procurement rules in licitacao_cadastro, each test with its own BancoCopiado so its
// inserts stay in that test. completaProcesso turns the typed procedure number into the stored
// form, and buscaNumlic looks that form up. salvaPrevisao stores one forecast row per procedure
// and allocation, and moves the procedure's items onto that allocation. verificaResponsavel and
// recusaResponsavel return an empty message when a phase responsible is accepted, or the refusal
// text. salvaResponsavel stores nothing when refused and returns the same text in erro.
TEST(CadastroLicitacao, CompletaProcesso) {
    // The number is padded to six digits with a two-digit year. "12/5" becomes "000012/05" and
    // "1.234/16" drops the dot to give "001234/16". Without a year, the last two digits of the
    // fiscal year are used. Blanks or a lone slash give an empty string.
    const struct {
        const char *digitado, *esperado;
    } casos[] = {
        {"000012/17", "000012/17"},
        {"    12/  ", "000012/17"}, // no year: the fiscal year's
        {"12/5", "000012/05"},
        {"1.234/16", "001234/16"},
        {"12", "000012/17"},
        {"      /  ", ""},
        {"/", ""},
        {"", ""},
    };
    for (const auto &c : casos) EXPECT_EQ(completaProcesso(QString::fromUtf8(c.digitado), QStringLiteral("2017")), c.esperado) << c.digitado;
}

namespace {
// Counts in its own transaction, and narrows the 64-bit count to int.
int conta(fb::Banco &banco, const QString &sql) {
    fb::Transacao tr(banco, true);
    return int(fb::escalar(tr, sql).inteiro());
}
} // namespace

TEST(CadastroLicitacao, PrevisaoDefineADotacaoDeTodosOsItens) {
    BancoCopiado bd;
    // Ficha 103 gets element 30 and subelement 01, which the forecast row must copy. Procedure 50
    // has one item on ficha 101 and one with no ficha. The item of procedure 51 is a control that
    // must stay on 101.
    bd.banco.executaScript(QStringLiteral(
        "UPDATE DESDIS SET ELEMENTO = '30', DESDOBRO = '01' WHERE FICHA = 103;"
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC) VALUES (50, 1, '000050/17');"
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, FICHA) VALUES (50, 1, '001.001', 101);"
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, FICHA) VALUES (50, 2, '001.002', NULL);"
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, FICHA) VALUES (51, 1, '001.002', 101);"));
    {
        fb::Transacao tr(bd.banco, true);
        // "50/" completes to "000050/17", the PROCLIC of procedure 50. Procedure 51 has items but
        // no CADLIC row, so buscaNumlic finds nothing.
        EXPECT_EQ(buscaNumlic(tr, completaProcesso(QStringLiteral("50/"), QStringLiteral("2017"))), 50);
        EXPECT_EQ(buscaNumlic(tr, QStringLiteral("000051/17")), std::nullopt);
    }
    QString erro;
    // The argument is the procedure number, the ficha and the amount.
    ASSERT_TRUE(salvaPrevisao(bd.banco, {50, 103, Dinheiro::deInteiro(1500)}, erro)) << erro.toStdString();
    // Saved again with another amount: the same row replaced.
    ASSERT_TRUE(salvaPrevisao(bd.banco, {50, 103, Dinheiro::deInteiro(1750)}, erro)) << erro.toStdString();
    // Only one row exists with the second amount, 1750, so the second save replaced the first. The
    // row carries ELEMENTO and DESDOBRO taken from DESDIS.
    EXPECT_EQ(conta(bd.banco, "SELECT COUNT(*) FROM CADPRO_FICHA_PREVISTA WHERE NUMLIC = 50 AND FICHA = 103 AND VALOR = 1750"
                              " AND ELEMENTO = '30' AND DESDOBRO = '01'"), 1);
    // Both items of procedure 50 are now on ficha 103, including the one that had a NULL ficha and
    // the one that was on 101.
    EXPECT_EQ(conta(bd.banco, "SELECT COUNT(*) FROM CADPROLIC WHERE NUMLIC = 50 AND FICHA = 103"), 2);
    EXPECT_EQ(conta(bd.banco, "SELECT COUNT(*) FROM CADPROLIC WHERE NUMLIC = 51 AND FICHA = 101"), 1);

    // Procedure number 0 is refused before anything is written.
    EXPECT_FALSE(salvaPrevisao(bd.banco, {0, 103, Dinheiro::deInteiro(1)}, erro));
    EXPECT_EQ(erro, "Informe uma licitação/dispensa!!!");
}

TEST(CadastroLicitacao, ResponsavelPorFaseSemSobreposicao) {
    BancoCopiado bd;
    // Person 5 answers for phase 0 of entity 1 in the first half of 2017.
    bd.banco.executaScript(QStringLiteral(
        "INSERT INTO TCEMG_RESPFASELIC (EMPRESA, FASE, CODIF, DTINI, DTFIM) VALUES (1, '0', 5, '2017-01-01', '2017-06-30');"));
    // The double spaces around the person's code are part of the message.
    const QString sobreposto = "Responsável  5  já registrado para esse intervalo! ";
    // ResponsavelFase holds entity, phase, person, start and end. A shared boundary day counts as
    // overlap: a start on 2017-06-30 is refused, while a start on 2017-07-01 is accepted. Phase 0
    // is a valid phase and -1 means no phase. The missing-field cases use dates after the stored
    // period, so only the field's message appears.
    const struct {
        const char *nome;
        ResponsavelFase r;
        const char *mensagem;
    } casos[] = {
        {"start inside", {1, 0, 3, QDate(2017, 6, 30), QDate(2017, 12, 31)}, "Responsável  5  já registrado para esse intervalo! "},
        {"end inside", {1, 0, 3, QDate(2016, 12, 1), QDate(2017, 1, 1)}, "Responsável  5  já registrado para esse intervalo! "},
        {"strictly containing", {1, 0, 3, QDate(2016, 12, 1), QDate(2017, 12, 31)}, "Responsável  5  já registrado para esse intervalo! "},
        {"the same person", {1, 0, 5, QDate(2017, 3, 1), QDate(2017, 12, 31)}, ""},
        {"after the period", {1, 0, 3, QDate(2017, 7, 1), QDate(2017, 12, 31)}, ""},
        {"another phase", {1, 1, 3, QDate(2017, 1, 1), QDate(2017, 6, 30)}, ""},
        {"another entity", {2, 0, 3, QDate(2017, 1, 1), QDate(2017, 6, 30)}, ""},
        {"no entity", {0, 0, 3, QDate(2017, 7, 1), QDate(2017, 12, 31)}, "Campo Entidade Obrigatório!"},
        {"no start", {1, 0, 3, QDate(), QDate(2017, 12, 31)}, "Campo Data Inicial Obrigatório!"},
        {"no end", {1, 0, 3, QDate(2017, 7, 1), QDate()}, "Campo Data Final Obrigatório!"},
        {"no phase", {1, -1, 3, QDate(2017, 7, 1), QDate(2017, 12, 31)}, "Campo Fase Obrigatório!"},
        {"no person", {1, 0, 0, QDate(2017, 7, 1), QDate(2017, 12, 31)}, "Campo Responsável pela Fase Obrigatório!"},
        {"end before start", {1, 0, 3, QDate(2017, 12, 31), QDate(2017, 7, 1)}, "Data Inicial não pode ser menor que a Data Final!"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case runs in its own transaction.
        fb::Transacao tr(bd.banco, true);
        EXPECT_EQ(verificaResponsavel(tr, c.r), QString::fromUtf8(c.mensagem));
    }

    // Saving: a refused row is not stored; an accepted one is.
    QString erro;
    // The refused save leaves the overlap message in erro. The final count of 1 for person 3 shows
    // that only the accepted row was stored.
    EXPECT_FALSE(salvaResponsavel(bd.banco, {1, 0, 3, QDate(2016, 12, 1), QDate(2017, 12, 31)}, erro));
    EXPECT_EQ(erro, sobreposto);
    EXPECT_TRUE(salvaResponsavel(bd.banco, {1, 0, 3, QDate(2017, 7, 1), QDate(2017, 12, 31)}, erro)) << erro.toStdString();
    EXPECT_EQ(conta(bd.banco, "SELECT COUNT(*) FROM TCEMG_RESPFASELIC WHERE CODIF = 3"), 1);
}

TEST(CadastroLicitacao, ResponsavelAlteradoNaoSeRecusaASiMesmo) {
    BancoCopiado bd;
    // Person 5 answers for phase 2 of entity 1 in the first half of 2017; person 4 in the second half.
    bd.banco.executaScript(QStringLiteral(
        "INSERT INTO TCEMG_RESPFASELIC (EMPRESA, FASE, CODIF, DTINI, DTFIM) VALUES (1, '2', 5, '2017-01-01', '2017-06-30');"
        "INSERT INTO TCEMG_RESPFASELIC (EMPRESA, FASE, CODIF, DTINI, DTFIM) VALUES (1, '2', 4, '2017-07-01', '2017-12-31');"));
    // The stored row being edited. recusaResponsavel receives it as its third argument, so this
    // row is left out of the overlap check.
    const ResponsavelFase deCinco{1, 2, 5, QDate(2017, 1, 1), QDate(2017, 6, 30)};
    // campo names the field the refusal points to. Stretching the end to 2017-07-01 meets person
    // 4's first day and blames DTINI. Phase 3 has no rows, so a whole year is accepted there. An
    // end before the start blames DTFIM.
    const struct {
        const char *nome;
        ResponsavelFase novo;
        const char *mensagem;
        const char *campo;
    } casos[] = {
        {"person 5's row given to person 3", {1, 2, 3, QDate(2017, 1, 1), QDate(2017, 6, 30)}, "", ""},
        {"person 5's row stretched into person 4's period", {1, 2, 5, QDate(2017, 1, 1), QDate(2017, 7, 1)},
         "Responsável  4  já registrado para esse intervalo! ", "DTINI"},
        {"person 5's row moved to phase 3", {1, 3, 3, QDate(2017, 1, 1), QDate(2017, 12, 31)}, "", ""},
        {"end before start", {1, 2, 5, QDate(2017, 6, 30), QDate(2017, 6, 29)}, "Data Inicial não pode ser menor que a Data Final!", "DTFIM"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        fb::Transacao tr(bd.banco, true);
        const RecusaResponsavel r = recusaResponsavel(tr, c.novo, &deCinco);
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r.campo, QString::fromUtf8(c.campo));
    }
    // Without the row being changed, person 5's own period refuses person 3.
    fb::Transacao tr(bd.banco, true);
    // Without the edited row passed in, person 5's own stored period refuses person 3.
    EXPECT_EQ(verificaResponsavel(tr, {1, 2, 3, QDate(2017, 1, 1), QDate(2017, 6, 30)}), "Responsável  5  já registrado para esse intervalo! ");
}
