// The prior-year payables registry: the preview from the accounting, the checks before a save, and the
// document it stores (only on an explicit save).

#include "files/monthly/despesa_teste.h"
#include "registries/restos.h"

#include "data/documentos.h"

using namespace despesa_teste;

namespace {

// Each test works on its own database copy, and dados runs a multi-statement script on it.
class RegistroRestos : public ::testing::Test {
protected:
    void dados(const char *sql) { bd.banco.executaScript(QString::fromUtf8(sql)); }
    BancoCopiado bd;
};

const char *const Payables = R"SQL(
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC, ORGAO, UNIDADE) VALUES (903, 1, 'S', '321120100', 'S', '02', '01');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT)
  VALUES (1, '12', '2016-11-02', 'OR', 1200.456, 902, 1, 2016, '0204001', '10.301.0004.2004', '33903999');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT)
  VALUES (2, '12', '2016-11-02', 'OR', 300, 903, 1, 2016, '0204001', '10.301.0004.2004', '33903999');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT)
  VALUES (3, '5', '2012-06-01', 'OR', 500, 902, 3, 2012, '0203021', '12.361.0003.2003', '3.3.90.30.01');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT)
  VALUES (4, '6', '2012-06-01', 'OR', 10, 902, 4, 2012, '0203021', '12.361.0003.2003', '3.3.90.30.01');
-- Not payables of the entity: a cancellation, a budget commitment, the chamber's line.
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA) VALUES (5, 1, '12', '2017-03-10', 'AN', -80, 902);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA) VALUES (6, '1', '2017-03-10', 'OR', 80, 101);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA) VALUES (7, '1', '2016-03-10', 'OR', 80, 201);
)SQL";

// The unit keeps the local code's first two characters; the cases fix the rest, for example
// 0203021 gives 02002.
TEST(RestosRegras, UnidadeDoCodigoLocal) {
    struct {
        const char *codlo, *unidade;
    } casos[] = {{"0204001", "02004"}, {"0203021", "02002"}, {"0104100", "01010"}, {"0200001", "02000"}};
    for (const auto &c : casos) EXPECT_EQ(TdmRestos::unidadeDoCodigoLocal(QString::fromLatin1(c.codlo)), QString::fromLatin1(c.unidade)) << c.codlo;
}

// Only years 2002 to 2012 give a value: the digits of the first code followed by those of the
// second, so '10.301.0004.2004' and '3.3.90.39.99' give 103010004200433903999. Any other year, or
// none, gives empty.
TEST(RestosRegras, DotacaoOriginalSoDe2002a2012) {
    struct {
        const char *ano, *dotacao;
    } casos[] = {{"2001", ""}, {"2002", "103010004200433903999"}, {"2012", "103010004200433903999"}, {"2013", ""}, {"", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(TdmRestos::dotacaoOriginal(QString::fromLatin1(c.ano), QStringLiteral("10.301.0004.2004"), QStringLiteral("3.3.90.39.99")),
                  QString::fromLatin1(c.dotacao))
            << c.ano;
}

TEST_F(RegistroRestos, PreviaDaContabilidade) {
    dados(Payables);
    TdmRestos r(bd.banco);
    // MsgErro is streamed so that a failing preview shows its reason.
    ASSERT_TRUE(r.geraPrevia(QStringLiteral("1"))) << r.MsgErro.toStdString();
    // The 2016 row sums commitments 1 and 2: 1200.456 + 300 = 1500.456, shown as 1500,46, with 300
    // and 1200,46 beside it. The 2016 row has no original appropriation, because 2016 is outside
    // 2002 to 2012.
    QStringList linhas;
    for (r.cdsDados.primeiro(); !r.cdsDados.eof(); r.cdsDados.proximo()) {
        QStringList c;
        // The row has one column per entry of campos(), joined with '|', so the expected strings
        // follow the order of campos().
        for (const DefinicaoCampo &d : TdmRestos::campos()) c << r.cdsDados.texto(d.nome);
        linhas << c.join(u'|');
    }
    // Ordered by year and number (a text: "12" before "5"); the person's CPF, the company's CNPJ, and a
    // creditor without document keeps its kind; amounts rounded to 2 places.
    EXPECT_EQ(linhas, QStringList({
                          "10|1|02002|02002|5|2012|01/06/2012|123610003200333903001|500|0|500|5|1|89123456728",
                          "10|1|02002|02002|6|2012|01/06/2012|123610003200333903001|10|0|10|6|1|",
                          "10|1|02004|02004|12|2016|02/11/2016||1500,46|300|1200,46|12|2|18000010000120",
                      }));
}

TEST_F(RegistroRestos, PreviaRecusada) {
    TdmRestos r(bd.banco);
    // A blank entity is refused, and the focus goes to the entity field.
    EXPECT_FALSE(r.geraPrevia(QStringLiteral(" ")));
    EXPECT_EQ(r.MsgErro, QStringLiteral("Informe a entidade!"));
    EXPECT_EQ(r.ComponenteFocus, QStringLiteral("edEmpresa"));
    // Without the payables script the copy has nothing for entity 1, so the preview fails and
    // leaves cdsDados empty.
    EXPECT_FALSE(r.geraPrevia(QStringLiteral("1")));
    EXPECT_EQ(r.MsgErro, QStringLiteral("Não foram encontrados registros de Restos a Pagar para esta Entidade!"));
    EXPECT_EQ(r.cdsDados.quantidade(), 0);
}

TEST_F(RegistroRestos, UnidadeDe5Ou8Caracteres) {
    dados(Payables);
    struct {
        const char *campo, *valor;
        bool aceita;
        const char *mensagem;
    } casos[] = {
        {"COD_UNIDADE", "02004", true, ""},
        {"COD_UNIDADE", "02004001", true, ""},
        {"COD_UNIDADE", "0200", false, "O campo \"Unidade\" deve ter tamanho 5 ou 8. Verifique!"},
        {"COD_UNIDADE_ORIG", "020040", false, "O campo \"Unidade Original\" deve ter tamanho 5 ou 8. Verifique!"},
        {"COD_UNIDADE_ORIG", "", false, "O campo \"Unidade Original\" deve ter tamanho 5 ou 8. Verifique!"},
    };
    // Each case starts from a new module and a fresh preview, and the document is deleted at the
    // end of the case, so no case sees another's save.
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + "=" + c.valor);
        TdmRestos r(bd.banco);
        ASSERT_TRUE(r.geraPrevia(QStringLiteral("1")));
        // The edit goes to the last row, the 2016 one.
        r.cdsDados.ultimo();
        r.cdsDados.define(QString::fromLatin1(c.campo), Valor(QString::fromLatin1(c.valor)));
        // Both COD_UNIDADE and COD_UNIDADE_ORIG must be 5 or 8 characters long; an empty value is
        // refused too.
        EXPECT_EQ(r.salvarXML(), c.aceita);
        EXPECT_EQ(r.MsgErro, QString::fromUtf8(c.mensagem));
        // A refused save stores nothing.
        EXPECT_EQ(documentos::existe(bd.banco, TdmRestos::NomeDocumento), c.aceita);
        documentos::apaga(bd.banco, TdmRestos::NomeDocumento);
    }
}

TEST_F(RegistroRestos, SalvaEditaReabre) {
    dados(Payables);
    {
        // This module is destroyed at the end of the block, so the second one can only read what
        // was stored.
        TdmRestos r(bd.banco);
        ASSERT_TRUE(r.geraPrevia(QStringLiteral("1")));
        r.cdsDados.primeiro();
        // The first row is the 2012 number '5', which sorts before '12' as text.
        r.cdsDados.define(QStringLiteral("NRO_EMP_SICOM"), Valor("5017"));
        ASSERT_TRUE(r.salvarXML());
        EXPECT_EQ(r.MsgSucesso, QStringLiteral("Dados Salvos com Sucesso"));
    }
    TdmRestos r(bd.banco);
    // The loaded document keeps the edited value and the row order, with the cursor on its first
    // row.
    r.carregaXML();
    ASSERT_EQ(r.cdsDados.quantidade(), 3);
    EXPECT_EQ(r.cdsDados.texto(QStringLiteral("NRO_EMP_SICOM")), QStringLiteral("5017"));
    EXPECT_EQ(r.cdsDados.texto(QStringLiteral("NRO_EMP_TARV")), QStringLiteral("5"));
}

// Opening the registry and leaving without a save keeps what was stored (the document of someone who
// prepared it is never replaced by an empty one); saving an emptied registry removes the document.
TEST_F(RegistroRestos, SoGravaNoSalvar) {
    dados(Payables);
    {
        TdmRestos vazio(bd.banco);
        // Loading when no document exists gives an empty set and stores nothing.
        vazio.carregaXML();
        EXPECT_EQ(vazio.cdsDados.quantidade(), 0);
    }
    EXPECT_FALSE(documentos::existe(bd.banco, TdmRestos::NomeDocumento));
    {
        TdmRestos r(bd.banco);
        ASSERT_TRUE(r.geraPrevia(QStringLiteral("1")));
        ASSERT_TRUE(r.salvarXML());
    }
    {
        TdmRestos r(bd.banco);
        r.carregaXML();
        r.geraPrevia(QStringLiteral("1")); // a preview not saved
        // Deleting a row without a save changes nothing stored, so the next load still has three
        // rows.
        r.excluir();
    }
    TdmRestos r(bd.banco);
    r.carregaXML();
    EXPECT_EQ(r.cdsDados.quantidade(), 3);
    while (!r.cdsDados.eof()) r.excluir();
    ASSERT_TRUE(r.salvarXML());
    EXPECT_FALSE(documentos::existe(bd.banco, TdmRestos::NomeDocumento));
}

TEST_F(RegistroRestos, DocumentoDoAnoAnterior) {
    dados(Payables);
    // This second database copy is given to r below as the previous year's database, and it gets
    // its own stored document.
    BancoCopiado anterior;
    {
        // The module is built before the payables script runs, yet the preview still finds them,
        // so the data is read only when the preview is asked for.
        TdmRestos r(anterior.banco);
        anterior.banco.executaScript(QString::fromUtf8(Payables));
        ASSERT_TRUE(r.geraPrevia(QStringLiteral("1")));
        ASSERT_TRUE(r.salvarXML());
    }
    TdmRestos r(bd.banco, &anterior.banco);
    r.carregaXML();
    // The previous document goes into cdsDadosAnt; cdsDados stays empty because the current year
    // has nothing stored.
    EXPECT_TRUE(r.carregaXML_Anterior());
    EXPECT_EQ(r.cdsDados.quantidade(), 0);
    EXPECT_EQ(r.cdsDadosAnt.quantidade(), 3);
    TdmRestos semAnterior(bd.banco);
    // Without a previous database, loading the previous document returns false.
    EXPECT_FALSE(semAnterior.carregaXML_Anterior());
}

} // namespace

namespace {

// One document serves every entity: the chamber's preview keeps the city hall's payables, and the other
// way round.
TEST_F(RegistroRestos, PreviaDeUmaEntidadeGuardaAsOutras) {
    dados(Payables);
    dados("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC, ORGAO, UNIDADE) VALUES (904, 2, 'S', '321110100', 'N', '01', '01');\n"
          "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT) VALUES (20, '3', '2016-05-02', 'OR', 70, 904, 1, 2016, '0101001');\n");
    {
        TdmRestos r(bd.banco);
        ASSERT_TRUE(r.geraPrevia(QStringLiteral("1")));
        ASSERT_TRUE(r.salvarXML());
    }
    {
        TdmRestos r(bd.banco);
        r.carregaXML();
        // Entity 2's preview, made after loading the stored document, keeps entity 1's rows from
        // it.
        ASSERT_TRUE(r.geraPrevia(QStringLiteral("2")));
        ASSERT_TRUE(r.salvarXML());
        ASSERT_TRUE(r.geraPrevia(QStringLiteral("2"))); // again: the chamber's row is replaced, not doubled
        ASSERT_TRUE(r.salvarXML());
    }
    TdmRestos r(bd.banco);
    r.carregaXML();
    QStringList linhas;
    // The loop starts without primeiro and relies on carregaXML leaving the cursor on the first
    // row.
    for (; !r.cdsDados.eof(); r.cdsDados.proximo())
        linhas << r.cdsDados.texto(QStringLiteral("ENTIDADE")) + u'/' + r.cdsDados.texto(QStringLiteral("NRO_EMP_TARV"));
    // Entity 1's three rows come first, then entity 2's single row, so the repeated preview of one
    // entity replaced its own rows and left the others alone.
    EXPECT_EQ(linhas, QStringList({"1/5", "1/6", "1/12", "2/3"}));
}

} // namespace
