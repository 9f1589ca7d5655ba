// EXT and AEX: extra-budgetary balances by type and source with their previous and current nature, the
// record 10 only in the month a type first moved, payment orders numbered across types with their bank
// documents, the missing-type error written once, and annulments written positive.

#include "files/monthly/tesouraria_teste.h"

using namespace despesa_teste;
using namespace tesouraria_teste;

namespace {

// Types: 1 INSS (kind 1, sub-type 1, breakdown 1), 2 guarantee (kind 1, sub-type 5, court code 5001), 3
// the chamber's share (kind 4, never moved). Accounts 501 (INSS), 502 (guarantee), 503 a prior-year
// payable and 504, 505 without type. INSS withheld in February (100) and May (30, less 5 returned); two
// INSS payment orders in May (80 and 20, the second with a withheld part that is no payment); the
// guarantee received (50) and partly returned (15) in May.
const char *const DadosExtra = R"SQL(
INSERT INTO TIPO_EXTRA (CODIGO, CODIGO_TCE, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, DESCR_DESDOBRA) VALUES (1, NULL, 1, 1, 1, 'INSS', 'INSS SERVIDORES');
INSERT INTO TIPO_EXTRA (CODIGO, CODIGO_TCE, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, DESCR_DESDOBRA) VALUES (2, '5001', 1, 5, 0, 'CAUÇÃO', NULL);
INSERT INTO TIPO_EXTRA (CODIGO, CODIGO_TCE, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, DESCR_DESDOBRA) VALUES (3, NULL, 4, 1, 1, 'Câmara Municipal', 'Duodécimo');
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, COD_TIPOEXTRA, ORGAO_EX, UNIDADE_EX) VALUES (501, 1, 'INSS RETIDO', '218810100', 1, '02', '01');
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, COD_TIPOEXTRA, ORGAO_EX, UNIDADE_EX) VALUES (502, 1, 'CAUCAO', '218840100', 2, '02', '01');
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, COD_TIPOEXTRA, ORGAO_EX, UNIDADE_EX) VALUES (503, 1, 'RESTOS EXTRA', '321110100', NULL, '02', '01');
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, COD_TIPOEXTRA, ORGAO_EX, UNIDADE_EX) VALUES (504, 1, 'SEM TIPO', '218899000', NULL, '02', '01');
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, COD_TIPOEXTRA, ORGAO_EX, UNIDADE_EX) VALUES (505, 1, 'OUTRA SEM TIPO', NULL, NULL, '02', '01');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FICHA_EXTRA, FONCODIGO, VINGRUPO) VALUES (601, 1, '501', 'S', 501, '01', '100');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FICHA_EXTRA, FONCODIGO, VINGRUPO) VALUES (602, 1, '502', 'S', 502, '01', '100');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA, ORGAO, UNIDADE, FONCODIGO, VINGRUPO) VALUES (701, 1, 'S', '218810100', 501, '02', '01', '01', '100');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA, ORGAO, UNIDADE, FONCODIGO, VINGRUPO) VALUES (702, 1, 'S', '218840100', 502, '02', '01', '01', '100');
INSERT INTO RECEIT (FICHA, VAREC, DTREC, DTLAN) VALUES (601, 100, '2017-02-10', '2017-02-10');
INSERT INTO RECEIT (FICHA, VAREC, DTREC, DTLAN) VALUES (601, 30, '2017-05-05', '2017-05-05');
INSERT INTO RECEIT (FICHA, VAREC, DTREC, DTLAN) VALUES (601, -5, '2017-05-06', '2017-05-06');
INSERT INTO RECEIT (FICHA, VAREC, DTREC, DTLAN) VALUES (602, 50, '2017-05-15', '2017-05-15');
INSERT INTO CHEQORD (CHEQORD, CHEQN, TIPODOCFINAN) VALUES (1, '000123', '2');
INSERT INTO CHEQORD (CHEQORD, CHEQN, TIPODOCFINAN) VALUES (2, 'TED55', '9');
INSERT INTO CHEQORD (CHEQORD, CHEQN, TIPODOCFINAN) VALUES (3, 'CH9', '2');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, PRODU) VALUES (10, '0010', '2017-05-10', 'EX', 80, 701, 1, 'INSS MAIO');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, PRODU) VALUES (11, '0011', '2017-05-11', 'EX', 27, 701, 3, 'INSS RETIDO ABRIL');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, PRODU) VALUES (12, '0012', '2017-05-20', 'EX', 15, 702, 5, 'CAUCAO');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, PRODU, COMP, VALOR, DATAE, DTPAG) VALUES (810, 91, 1, 'RECOLHIMENTO INSS', 'S', 80, '2017-05-10', '2017-05-10');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, PRODU, COMP, VALOR, DATAE, DTPAG) VALUES (811, 92, 1, NULL, 'S', 27, '2017-05-11', '2017-05-11');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, PRODU, COMP, VALOR, DATAE, DTPAG) VALUES (812, 93, 1, 'DEVOLUCAO DE CAUCAO', 'S', 15, '2017-05-20', '2017-05-20');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, EMPRESA, CONTA, CONTAD, VALOR, DESCO, DTLAN, CHEQORDR) VALUES (1, 810, 91, 10, 1, '10', 1, 80, 0, '2017-05-10', 1);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, EMPRESA, CONTA, CONTAD, VALOR, DESCO, DTLAN, CHEQORDR) VALUES (2, 811, 92, 11, 1, '10', 1, 20, 0, '2017-05-11', 2);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, EMPRESA, CONTA, CONTAD, VALOR, DESCO, DTLAN, CHEQN) VALUES (3, 811, 92, 11, 1, '10', 1, 7, 0, '2017-05-11', 'DESCONTO');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, EMPRESA, CONTA, CONTAD, VALOR, DESCO, DTLAN, CHEQORDR) VALUES (4, 812, 93, 12, 1, '30', 1, 15, 0, '2017-05-20', 3);
)SQL";

// Logged for the untyped accounts 504 and 505. Account 503 has no type either, but the January
// case types the others while excluding 503 and expects no errors, so 503 does not trigger this
// message.
const QString ErroTipo = QStringLiteral("Existem extras não vinculadas ao Tipo da Extra");

// One parametrised EXT case. dados is SQL applied after the shared seed, and it is empty when
// nothing is added.
struct CasoEXT {
    const char *nome;
    int mes;
    const char *dados;
    QStringList esperado;
    QStringList erros; // descriptions of the log entries, in order
};

// Lets gtest print a failing parameter by its description instead of its raw bytes.
void PrintTo(const CasoEXT &c, std::ostream *os) { *os << c.nome; }

class ArquivoEXT : public ArquivoDespesa, public ::testing::WithParamInterface<CasoEXT> {
protected:
    // The base setup runs first. The treasury seed and then DadosExtra are loaded into every case.
    void SetUp() override {
        ArquivoDespesa::SetUp();
        dados(DadosTesouraria);
        dados(DadosExtra);
    }
};

// Worked May balance for INSS: the previous balance is 100 from February. Debits are 80 + 20 + 5
// returned = 105; the withheld 7 is not counted. Credits are 30. The current balance is 100 + 30 −
// 105 = 25 C. The guarantee gives 0 + 50 − 15 = 35 C. In June the INSS balance is 25 − 200 = −175,
// printed as 175,00 with nature D.
const CasoEXT Casos[] = {
    {"February: the type's first month gives its record 10 with the breakdown of kind 1, sub-type 1", 2, "",
     {"10;1;02;01;0001;0001;INSS SERVIDORES;", "20;02;1;100;0,00;C;0,00;100,00;100,00;C;"}, {ErroTipo}},
    {"May: a type moved in February has no record 10; receipts are credits, payments and returned receipts debits; orders "
     "numbered across types, withheld parts left out",
     5, "",
     {"10;5001;02;01;0005; ;CAUÇÃO;", "20;02;1;100;100,00;C;105,00;30,00;25,00;C;",
      "30;1;100;1;91;02001;10052017;2;18000010000120;80,00;RECOLHIMENTO INSS;45678912364;", "31;1;01;000123;7001;100; ;10052017;80,00;",
      "30;1;100;2;92;02001;11052017;1;89123456728;20,00;INSS RETIDO ABRIL;45678912364;", "31;2;99;TED55;7001;100;OUTROS;11052017;20,00;",
      "20;02;5001;100;0,00;C;15,00;50,00;35,00;C;",
      "30;5001;100;3;93;02001;20052017;1;23456789173;15,00;DEVOLUCAO DE CAUCAO;45678912364;", "31;3;01;CH9;30;100; ;20052017;15,00;"},
     {ErroTipo}},
    {"payments above the withholdings give a debit balance of nature D; no paying officer on the date is an error", 6, R"SQL(
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, PRODU, COMP, VALOR, DATAE, DTPAG) VALUES (820, 99, 1, 'INSS JUNHO', 'S', 200, '2017-06-05', '2017-06-05');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, EMPRESA, CONTA, CONTAD, VALOR, DESCO, DTLAN, CHEQORDR) VALUES (9, 820, 99, 10, 1, '10', 1, 200, 0, '2017-06-05', 1);
UPDATE EXTRA SET COD_TIPOEXTRA = 3 WHERE EXTRA IN (504, 505);
)SQL",
     {"20;02;1;100;25,00;C;200,00;0,00;175,00;D;", "30;1;100;1;99;02001;05062017;2;18000010000120;200,00;INSS JUNHO; ;",
      "31;1;01;000123;7001;100; ;05062017;200,00;", "20;02;5001;100;35,00;C;0,00;0,00;35,00;C;"},
     {QStringLiteral("Não informado para o extra: 1")}},
    {"a breakdown without a description of its own is described by its sub-type", 2,
     "UPDATE TIPO_EXTRA SET DESCR_DESDOBRA = NULL WHERE CODIGO = 1;",
     {"10;1;02;01;0001;0001;INSS;", "20;02;1;100;0,00;C;0,00;100,00;100,00;C;"}, {ErroTipo}},
    {"no movement in the year yet: the record 99", 1, "UPDATE EXTRA SET COD_TIPOEXTRA = 3 WHERE COD_TIPOEXTRA IS NULL AND EXTRA <> 503;",
     {"99;"}, {}},
};

} // namespace

TEST_P(ArquivoEXT, GravaOArquivo) {
    const CasoEXT &c = GetParam();
    // An empty dados string skips the call.
    if (*c.dados) dados(c.dados);
    mes(c.mes);
    EXPECT_EQ(gera(QStringLiteral("EXT")), c.esperado);
    QStringList erros;
    // Only the descriptions are compared, in log order.
    for (const EntradaLog &e : log()) erros << e.descricao;
    EXPECT_EQ(erros, c.erros);
}

// Tesouraria is the instantiation prefix in the test names.
INSTANTIATE_TEST_SUITE_P(Tesouraria, ArquivoEXT, ::testing::ValuesIn(Casos));

// Empty fixture over ArquivoDespesa for the AEX test.
class ArquivoAEX : public ArquivoDespesa {};

TEST_F(ArquivoAEX, AnulacaoDeOrdemExtraEhPositivaComAOrdemAnulada) {
    dados(DadosTesouraria);
    dados(DadosExtra);
    // Two annulments in May. 813 annuls the April order 814 on fiche 701 (INSS). 815 annuls 816,
    // whose 2016 commitment is on fiche 902, and fiche 902's account is pointed at 503.
    dados(R"SQL(
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF) VALUES (13, '0013', '2017-04-10', 'EX', 150, 701, 1);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF) VALUES (14, '0014', '2016-04-10', 'EX', 40, 902, 1);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, VALOR, DATAE, DTPAG) VALUES (814, 95, 1, 'S', 150, '2017-04-10', '2017-04-10');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, VALOR, DATAE, DTPAG, ORDPG_ANULA) VALUES (813, 94, 1, 'S', -150, '2017-05-25', '2017-05-25', 814);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, VALOR, DATAE, DTPAG) VALUES (816, 97, 1, 'S', 40, '2017-04-10', '2017-04-10');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, VALOR, DATAE, DTPAG, ORDPG_ANULA) VALUES (815, 96, 1, 'S', -40, '2017-05-26', '2017-05-26', 816);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, EMPRESA, CONTA, CONTAD, VALOR, DESCO, DTLAN) VALUES (5, 813, 94, 13, 1, '10', 1, -150, 0, '2017-05-25');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, EMPRESA, CONTA, CONTAD, VALOR, DESCO, DTLAN) VALUES (6, 815, 96, 14, 1, '10', 1, -40, 0, '2017-05-26');
UPDATE DESDIS SET FICHA_EXTRA = 503 WHERE FICHA = 902;
)SQL");
    // Only 813 is written. Its −150 comes out as 150,00, beside the annulled order's sequence 95
    // and date and its own sequence 94 and date.
    EXPECT_EQ(gera(QStringLiteral("AEX")), QStringList({"10;1;100;95;02001;10042017;94;25052017;150,00;"}));
    // June has no annulment, so the file holds only "99;".
    mes(6);
    EXPECT_EQ(gera(QStringLiteral("AEX")), QStringList({"99;"}));
}
