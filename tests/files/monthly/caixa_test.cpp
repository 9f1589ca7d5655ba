// CAIXA: the cash file from a small cash book: the organ's record always written, balances by source
// each followed only by its movements, revenue details after the receipts, transfers with the bank
// account as counterpart, January's opening entries, and the error, with the amount and the entries no
// kind takes, when the books and the movements disagree. Every file written must balance source by source.

#include "files/monthly/tesouraria_teste.h"

using namespace despesa_teste;
using namespace tesouraria_teste;

namespace {

// One case of the parameterised CAIXA test. dados is run on top of DadosTesouraria, and the file
// is generated for month mes and compared line for line with esperado. log and fecha are checked
// against the run's log and its balances.
struct CasoCaixa {
    // Also the label gtest shows for the case, through PrintTo.
    const char *nome;
    // Month given to mes() before generating; the January case uses 1.
    int mes;
    // SQL for this case only; an empty string means no rows are added.
    const char *dados;
    QStringList esperado;
    QStringList log; // "STATUS: description"
    bool fecha;      // every source balances in the file
};

// Lets gtest print a failing case by its nome rather than as the raw bytes of the struct.
void PrintTo(const CasoCaixa &c, std::ostream *os) { *os << c.nome; }

// ArquivoDespesa gives the database, dados and gera; WithParamInterface gives GetParam, which
// hands each test one CasoCaixa from Casos.
class ArquivoCAIXA : public ArquivoDespesa, public ::testing::WithParamInterface<CasoCaixa> {
protected:
    void SetUp() override {
        // Runs first, since dados below writes into the database that the base fixture sets up.
        ArquivoDespesa::SetUp();
        // Loads the treasury rows shared by every case, before each case's own SQL is added in
        // GravaOArquivo.
        dados(DadosTesouraria);
    }
};

// In the first case the opening balances are A1 500 and A2 100, 600 in all. Rows on CONTAD 1 end
// under source 100: 500 + 40 + 6 receipts - 100 transfer - 25 payment = 421. Rows on CONTAD 2 end
// under source 101: 100 + 30 = 130. So record 10 shows 421 + 130 = 551. The two 13 details, 6 and
// 40, add up to the 46 of their 12 record. J1, dated in June, is left out.
const CasoCaixa Casos[] = {
    {"two sources: receipts with their details, a transfer to a bank account (2/04) and from one (1/03), a cash payment (2/06)", 5,
     R"SQL(
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI) VALUES (1, 'A1', 1, '90', 1, '2017-04-01', 500);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI) VALUES (2, 'A2', 1, '90', 2, '2017-04-02', 100);
INSERT INTO RECEIT (ORDCRE, FICHA, VAREC, CONTA, CONTAD, DTLAN) VALUES (1, 11, 40, '90', 1, '2017-05-03');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (3, 'R1', 1, '90', 1, '2017-05-03', 40, 1);
INSERT INTO RECEIT (ORDCRE, FICHA, FICHADEDUZ, VAREC, CONTA, CONTAD, DTLAN) VALUES (2, 19, 11, 6, '90', 1, '2017-05-04');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (4, 'R2', 1, '90', 1, '2017-05-04', 6, 2);
INSERT INTO TRANSFERENCIA (NTRANSF, EMPRESA, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, VALOR, DTLAN) VALUES (7, 1, '90', 1, '10', 1, 100, '2017-05-10');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, DEBIT, NTRANSF) VALUES (5, 'T7', 1, '90', 1, '2017-05-10', 100, 7);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, NTRANSF) VALUES (6, 'T7', 1, '10', 1, '2017-05-10', 100, 7);
INSERT INTO TRANSFERENCIA (NTRANSF, EMPRESA, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, VALOR, DTLAN) VALUES (8, 1, '10', 3, '90', 2, 30, '2017-05-11');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, NTRANSF) VALUES (7, 'T8', 1, '90', 2, '2017-05-11', 30, 8);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA) VALUES (1, '0001', '2017-05-02', 'OR', 28, 101);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, VALOR, DATAE, COMP) VALUES (501, 77, 1, 28, '2017-05-12', 'S');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, EMPRESA, CONTA, CONTAD, VALOR, DESCO, DTLAN) VALUES (1, 501, 77, 1, 1, '90', 1, 25, 3, '2017-05-12');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, EMPRESA, CONTA, CONTAD, VALOR, DESCO, DTLAN, CHEQN) VALUES (2, 501, 77, 1, 1, '90', 1, 3, 0, '2017-05-12', 'DESCONTO');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, DEBIT, ORDPG) VALUES (8, 'P1', 1, '90', 1, '2017-05-12', 25, 77);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI) VALUES (9, 'J1', 1, '90', 1, '2017-06-01', 1000);
)SQL",
     {"10;02;600,00;551,00;", "11;100;500,00;421,00;", "12;1;100;1;01; ;46,00; ; ;", "13;1;01;91;11120200;6,00;", "13;1;02; ;11120200;40,00;",
      "12;3;100;2;04; ;100,00;7001;100;", "12;4;100;2;06; ;25,00; ; ;", "11;101;100,00;130,00;", "12;2;101;1;03; ;30,00;7001;101;"},
     {},
     true},
    {"no cash line at all: the organ's record alone, never 99", 5, "", {"10;02;0,00;0,00;"}, {}, true},
    {"January: a receipt of 1 January is the opening balance, not a movement", 1, R"SQL(
INSERT INTO RECEIT (ORDCRE, FICHA, VAREC, CONTA, CONTAD, DTLAN) VALUES (1, 11, 200, '90', 1, '2017-01-01');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (1, 'R1', 1, '90', 1, '2017-01-01', 200, 1);
)SQL",
     {"10;02;200,00;200,00;", "11;100;200,00;200,00;"}, {}, true},
    {"a cash payment missing from the cash book: the books' balance is written and the log warns naming the source", 5, R"SQL(
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI) VALUES (1, 'A1', 1, '90', 1, '2017-04-01', 500);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA) VALUES (1, '0001', '2017-05-02', 'OR', 25, 101);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, VALOR, DATAE, COMP) VALUES (501, 77, 1, 25, '2017-05-12', 'S');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, EMPRESA, CONTA, CONTAD, VALOR, DESCO, DTLAN) VALUES (1, 501, 77, 1, 1, '90', 1, 25, 0, '2017-05-12');
)SQL",
     {"10;02;500,00;500,00;", "11;100;500,00;500,00;", "12;1;100;2;06; ;25,00; ; ;"},
     {"ERRO: O saldo final do caixa do órgão 02 na fonte 100 (500,00) difere do saldo inicial mais as movimentações do mês (475,00). "
      "Diferença de 25,00; nenhum lançamento do caixa fora dos tipos de movimentação: verificar as movimentações do mês que não estão "
      "no livro caixa."},
     false},
    {"extra-budgetary money and a revenue reversal kept in cash fit no kind of cash movement: an error naming the amount and the "
     "entries",
     5, R"SQL(
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FONCODIGO, VINGRUPO) VALUES (16, 1, '501', 'S', '01', '100');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI) VALUES (1, 'A1', 1, '90', 1, '2017-04-01', 1500);
INSERT INTO RECEIT (ORDCRE, FICHA, VAREC, CONTA, CONTAD, DTLAN) VALUES (1, 11, 335, '90', 1, '2017-05-03');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (2, 'R1', 1, '90', 1, '2017-05-03', 335, 1);
INSERT INTO RECEIT (ORDCRE, FICHA, VAREC, CONTA, CONTAD, DTLAN) VALUES (3, 16, 100, '90', 1, '2017-05-04');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (3, 'X1', 1, '90', 1, '2017-05-04', 100, 3);
INSERT INTO RECEIT (ORDCRE, FICHA, VAREC, CONTA, CONTAD, DTLAN) VALUES (4, 11, -10, '90', 1, '2017-05-05');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (4, 'X2', 1, '90', 1, '2017-05-05', -10, 4);
)SQL",
     {"10;02;1500,00;1925,00;", "11;100;1500,00;1925,00;", "12;1;100;1;01; ;335,00; ; ;", "13;1;02; ;11120200;335,00;"},
     {"ERRO: O saldo final do caixa do órgão 02 na fonte 100 (1925,00) difere do saldo inicial mais as movimentações do mês (1835,00). "
      "Diferença de 90,00; lançamentos do caixa que não cabem em nenhum tipo de movimentação do caixa: X1 (100,00), X2 (-10,00)."},
     false},
    {"two transfers from cash to two bank accounts: two 2/04 movements, one per counterpart, never merged", 5, R"SQL(
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI) VALUES (1, 'A1', 1, '90', 1, '2017-04-01', 500);
INSERT INTO TRANSFERENCIA (NTRANSF, EMPRESA, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, VALOR, DTLAN) VALUES (7, 1, '90', 1, '10', 1, 100, '2017-05-10');
INSERT INTO TRANSFERENCIA (NTRANSF, EMPRESA, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, VALOR, DTLAN) VALUES (8, 1, '90', 1, '30', 1, 60, '2017-05-11');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, DEBIT, NTRANSF) VALUES (2, 'T7', 1, '90', 1, '2017-05-10', 100, 7);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, NTRANSF) VALUES (3, 'T7', 1, '10', 1, '2017-05-10', 100, 7);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, DEBIT, NTRANSF) VALUES (4, 'T8', 1, '90', 1, '2017-05-11', 60, 8);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, NTRANSF) VALUES (5, 'T8', 1, '30', 1, '2017-05-11', 60, 8);
)SQL",
     {"10;02;500,00;340,00;", "11;100;500,00;340,00;", "12;1;100;2;04; ;60,00;30;100;", "12;2;100;2;04; ;100,00;7001;100;"},
     {},
     true},
};

} // namespace

// Runs once per CasoCaixa: it loads the case's rows, sets the month and generates CAIXA. It then
// checks the lines, the log, whether each source balances, that the details add up and that no
// line repeats.
TEST_P(ArquivoCAIXA, GravaOArquivo) {
    const CasoCaixa &c = GetParam();
    // Testing the first character skips dados for the case whose SQL is "". That case must still
    // yield the organ's record 10 with zeros, never 99.
    if (*c.dados) dados(c.dados);
    // Set before gera. With month 1, the receipt of 1 January counts as the opening balance, so
    // record 11 shows 200 as both the opening and the final balance and no 12 record is written.
    mes(c.mes);
    const QStringList linhas = gera(QStringLiteral("CAIXA"));
    EXPECT_EQ(linhas, c.esperado);
    QStringList entradas;
    // Only status and description are compared; the log's other fields are left out of this check.
    for (const EntradaLog &e : log()) entradas << e.status + QStringLiteral(": ") + e.descricao;
    EXPECT_EQ(entradas, c.log);
    // fecha is false only where the books and the movements disagree. Missing payment: books 500,
    // movements 500 - 25 = 475, a difference of 25. Extra-budgetary case: books 1500 + 335 + 100 -
    // 10 = 1925, movements 1500 + 335 = 1835, a difference of 90, which is the sum of X1 (100) and
    // X2 (-10) named in the log.
    EXPECT_EQ(contasQueNaoFecham(linhas, true).isEmpty(), c.fecha);
    // Expected empty in every case, including those where fecha is false.
    EXPECT_EQ(detalhesQueNaoSomam(linhas, true), QStringList());
    // In the last case, the two transfers of 100 and 60 from cash to accounts '10' and '30' must
    // stay two 2/04 lines, not one line of 160.
    EXPECT_EQ(linhasRepetidas(linhas), QStringList());
}

// Instantiates GravaOArquivo once for each of the six elements of Casos, under the prefix
// Tesouraria.
INSTANTIATE_TEST_SUITE_P(Tesouraria, ArquivoCAIXA, ::testing::ValuesIn(Casos));
