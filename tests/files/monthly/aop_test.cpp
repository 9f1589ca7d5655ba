// AOP, OBELAC and AOB: reversals of payments (an order with a negative value, a paid commitment annulled
// as a whole), written positive; the files that are always reported empty; and the month without
// payments, where OPS is empty and the other three have record 99.

#include "files/monthly/despesa_teste.h"

using namespace despesa_teste;

namespace {
// Only a fixture name over ArquivoDespesa; dados and gera come from the base.
class ArquivoAOP : public ArquivoDespesa {};
} // namespace

// The month holds two kinds of reversal. Order 510, with VALOR -3000, reverses the payment of
// liquidation 1 of commitment 105 through DESSUB 2 (NUMSUBA 1, VAPAG -3000). Commitment 96 annuls
// paid commitment 95 as a whole. Order 511 has COMP 'N' and no DTPAG and yields no line, so only
// two 10/11 pairs are expected.
TEST_F(ArquivoAOP, EstornosDePagamentoComValorPositivo) {
    dados(R"SQL(
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, ELEMENTO) VALUES (105, '105', '2017-05-08', 'OR', 3000, 101, 1, '39');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG) VALUES (105, 1, '2017-05-10', 3000, 3000);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, VALOR, DATAE, DTPAG) VALUES (509, 509, 1, 'S', 3000, '2017-05-10', '2017-05-10');
INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (509, 105, 1);
-- Order 510 reverses the payment of liquidation 1.
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, VAPAG) VALUES (105, 2, 1, '2017-05-27', 0, -3000);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, PRODU, COMP, VALOR, DATAE, DTPAG)
  VALUES (510, 510, 1, 'ESTORNO; DEVOLUÇÃO', 'S', -3000, '2017-05-27', '2017-05-27');
INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (510, 105, 2);
-- Commitment 95, liquidated and paid by order 40 in April, annulled as a whole in May.
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, VAPAG, DTPAG, FICHA, CODIF) VALUES (95, '95', '2017-04-10', 'OR', 400, 400, '2017-04-15', 103, 3);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG) VALUES (95, 1, '2017-04-12', 400, 400);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, VALOR, DATAE, DTPAG) VALUES (40, 40, 1, 'S', 400, '2017-04-15', '2017-04-15');
INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (40, 95, 1);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, VAPAG, DTPAG, FICHA, CODIF, PRODU)
  VALUES (96, 95, '5002', '2017-05-25', 'DA', -400, -400, '2017-05-25', 103, 3, 'ANULAÇÃO DO EMPENHO PAGO');
-- Not reversals of the month: an incomplete reversing order, another entity.
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, VALOR, DATAE) VALUES (511, 511, 1, 'N', -1, '2017-05-27');
INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (511, 105, 2);
)SQL");
    // Each reversal is a 10 record followed by its 11 record. For 105, the 10 record names the
    // paying order and its date (509, 10052017) and then the reversing order and its date (510,
    // 27052017). For 96, it names order 40, which paid commitment 95 in April, and the 11 record
    // gives 95's liquidation of 12042017. PRODU "ESTORNO; DEVOLUÇÃO" has its ';' turned into a
    // comma.
    EXPECT_EQ(gera("AOP"), QStringList({
                                                      "10;96;02;02003;40;15042017;1;25052017;ANULAÇÃO DO EMPENHO PAGO;400,00;",
                                                      "11;96;1;95;10042017;1;12042017;101;400,00;",
                                                      "10;105;02;02001;509;10052017;510;27052017;ESTORNO, DEVOLUÇÃO;3000,00;",
                                                      "11;105;1;105;08052017;1;10052017;100;3000,00;",
                                                  }));
}

TEST_F(ArquivoAOP, OrdemEstornadaEhAOrdemCompletaQuePagou) {
    // Liquidation 1 of commitment 105 is on two orders: 508 never completed (COMP 'N', the earlier one)
    // and 509, completed, which paid it. The reversal names 509, as in the whole-commitment part.
    dados(R"SQL(
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, ELEMENTO) VALUES (105, '105', '2017-05-08', 'OR', 3000, 101, 1, '39');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG) VALUES (105, 1, '2017-05-10', 3000, 3000);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, VALOR, DATAE, DTPAG) VALUES (508, 508, 1, 'N', 3000, '2017-05-09', NULL);
INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (508, 105, 1);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, VALOR, DATAE, DTPAG) VALUES (509, 509, 1, 'S', 3000, '2017-05-10', '2017-05-10');
INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (509, 105, 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, VAPAG) VALUES (105, 2, 1, '2017-05-27', 0, -3000);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, PRODU, COMP, VALOR, DATAE, DTPAG) VALUES (510, 510, 1, 'ESTORNO', 'S', -3000, '2017-05-27', '2017-05-27');
INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (510, 105, 2);
)SQL");
    // value(0) gives an empty string when no line is generated, so this comparison also fails if
    // the reversal is dropped; the 11 record is not checked here.
    EXPECT_EQ(gera("AOP").value(0), "10;105;02;02001;509;10052017;510;27052017;ESTORNO;3000,00;");
}

TEST_F(ArquivoAOP, MesSemPagamentosOPSVazioEOsOutrosComRegistro99) {
    dados("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF) VALUES (1, '101', '2017-05-03', 'OR', 100, 101, 1);");
    // OPS gives no line at all, while AOP, OBELAC and AOB each give the single record 99.
    EXPECT_EQ(gera("OPS"), QStringList());
    EXPECT_EQ(gera("AOP"), QStringList({"99;"}));
    EXPECT_EQ(gera("OBELAC"), QStringList({"99;"}));
    EXPECT_EQ(gera("AOB"), QStringList({"99;"}));
    // Each of the four gera calls adds one entry to tela.linhasArquivos, including OPS, which
    // wrote no line.
    ASSERT_EQ(tela.linhasArquivos.size(), 4);
    // Every entry must carry ImagemNenhumaInformacao; the file name is streamed after the check to
    // show which entry failed.
    for (const auto &l : tela.linhasArquivos) EXPECT_EQ(l.imagem, ImagemNenhumaInformacao) << l.arquivo.toStdString();
}
