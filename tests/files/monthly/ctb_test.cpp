// CTB: the bank-account file from a small cash book: the period of January, balances by account and
// source, every kind of movement with its revenue details, the accounts registered, changed and closed in
// the month, and the checks of a new account. Every file written must balance account by account.

#include "files/monthly/tesouraria_teste.h"

using namespace despesa_teste;
using namespace tesouraria_teste;

namespace {

// One run of the file: its label, the month of the run, SQL added on top of the treasury data, and
// the lines the CTB file must hold, in order.
struct CasoCTB {
    // In the new-account case, agency '0456-7' and CONTAC '98765-0' are split at the hyphen, and
    // the long name is cut to 50 characters.
    const char *nome;
    // Passed to mes() after the data goes in; only the first case runs January, the rest run May.
    int mes;
    // Can be empty, as in the record-99 case; the test then runs no script.
    const char *dados;
    // Detail account 3 of account 10 books to source 101 and detail 1 to source 100, so the
    // transfer between them gives two balances, each with a 99 movement of 40. Account 10 is
    // written as 7001, while account 30, with no court code, keeps its number.
    QStringList esperado;
};

// Lets gtest print a case by its label in failure messages instead of its raw bytes.
void PrintTo(const CasoCTB &c, std::ostream *os) { *os << c.nome; }

// Every case starts from the same database: the base data of ArquivoDespesa plus the treasury
// data.
class ArquivoCTB : public ArquivoDespesa, public ::testing::WithParamInterface<CasoCTB> {
protected:
    // The parent runs first, so the generator and the May period exist. The treasury data then
    // goes in before each case adds its own rows.
    void SetUp() override {
        ArquivoDespesa::SetUp();
        dados(DadosTesouraria);
    }
};

// Each record 20 carries the opening and closing balances. In January, 1000 booked on the 1st
// opens and 1000 + 50 closes. With two detail accounts of source 100, April's 300 + 200 open at
// 500 and May's 100 + 50 close at 650, while June's 999 is ignored. In the reversal case 80 - 20 +
// 7 closes at 67. The payment case opens at 100 and closes at 100 - 55 - 5 - 9 = 31, the withheld
// 5 and the prior-year 9 joined in one 99 movement of 14.
const CasoCTB Casos[] = {
    {"janeiro: entries of 1 January are the opening balance; accounts registered on the 1st are not new", 1, R"SQL(
INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BANCO, AGENCIA, CONTAC, NOME_COMPLETO, DTLAN) VALUES ('41', 1, '111110201', '001', '0123', '41-1', 'CONTA DE 1 DE JANEIRO', '2017-01-01');
INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BANCO, AGENCIA, CONTAC, NOME_COMPLETO, DTLAN) VALUES ('42', 1, '111110201', '001', '0123', '42-2', 'CONTA DE 2 DE JANEIRO', '2017-01-02');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI) VALUES (1, 'L1', 1, '10', 1, '2017-01-01', 1000);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (2, 'L2', 1, '10', 1, '2017-01-02', 50, 1);
INSERT INTO RECEIT (ORDCRE, FICHA, VAREC, CONTA, CONTAD, DTLAN) VALUES (1, 11, 50, '10', 1, '2017-01-02');
)SQL",
     {"10;42;02;001;0123;4;42;2;01; ; ;CONTA DE 2 DE JANEIRO;2; ; ;", "20;02;7001;100;1000,00;1050,00;",
      "21;7001;100;1;1;01;50,00; ; ;", "22;1;2; ;11120200;50,00;"}},
    {"account registered in the month without movement: record 10 alone, agency digit after the hyphen, investment type", 5, R"SQL(
INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BANCO, AGENCIA, CONTAC, TIPOAPLICMG, NOME_COMPLETO, DTLAN)
  VALUES ('20', 1, '311410100', '237', '0456-7', '98765-0', '01', 'APLICACAO FUNDO MUNICIPAL DE SAUDE RENDA FIXA CURTO PRAZO 2017', '2017-05-31');
INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BANCO, AGENCIA, CONTAC, NOME_COMPLETO, DTLAN) VALUES ('21', 1, '111110201', '001', '0123', '21-1', 'ABRIL', '2017-04-30');
INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BANCO, AGENCIA, CONTAC, NOME_COMPLETO, DTLAN) VALUES ('22', 1, '111110201', '001', '0123', '22-1', 'JUNHO', '2017-06-01');
INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BANCO, AGENCIA, CONTAC, NOME_COMPLETO, DTLAN) VALUES ('23', 1, '311110100', '001', '0123', '23-1', 'CAIXA NOVO', '2017-05-10');
INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BANCO, AGENCIA, CONTAC, NOME_COMPLETO, DTLAN) VALUES ('24', 2, '111110201', '001', '0123', '24-1', 'DA CAMARA', '2017-05-10');
INSERT INTO CADCONV (CONVENIO, NUMCONV, DTASSI, CONTA, EMPRESA) VALUES (1, '123/2017', '2017-04-01', '20', 1);
)SQL",
     {"10;20;02;237;0456;7;98765;0;02;01; ;APLICACAO FUNDO MUNICIPAL DE SAUDE RENDA FIXA CURT;1;123/2017;01042017;"}},
    {"two detail accounts of one source add into one balance, one movement and one revenue detail", 5, R"SQL(
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI) VALUES (1, 'A1', 1, '10', 1, '2017-04-10', 300);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI) VALUES (2, 'A2', 1, '10', 2, '2017-04-30', 200);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (3, 'M1', 1, '10', 1, '2017-05-01', 100, 1);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (4, 'M2', 1, '10', 2, '2017-05-31', 50, 2);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (5, 'J1', 1, '10', 2, '2017-06-01', 999, 2);
INSERT INTO RECEIT (ORDCRE, FICHA, VAREC, DTLAN) VALUES (1, 11, 100, '2017-05-01');
INSERT INTO RECEIT (ORDCRE, FICHA, VAREC, DTLAN) VALUES (2, 11, 50, '2017-05-31');
)SQL",
     {"20;02;7001;100;500,00;650,00;", "21;7001;100;1;1;01;150,00; ; ;", "22;1;2; ;11120200;150,00;"}},
    {"investment revenue is 1/04 without details; a reversal is 2/03 and never reduces 1/01", 5, R"SQL(
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (1, 'M1', 1, '10', 1, '2017-05-02', 80, 1);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (2, 'M2', 1, '10', 1, '2017-05-05', -20, 2);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (3, 'M3', 1, '10', 1, '2017-05-06', 7, 3);
INSERT INTO RECEIT (ORDCRE, FICHA, VAREC, DTLAN) VALUES (1, 11, 80, '2017-05-02');
INSERT INTO RECEIT (ORDCRE, FICHA, VAREC, DTLAN) VALUES (2, 11, -20, '2017-05-05');
INSERT INTO RECEIT (ORDCRE, FICHA, VAREC, DTLAN) VALUES (3, 12, 7, '2017-05-06');
)SQL",
     {"20;02;7001;100;0,00;67,00;", "21;7001;100;1;1;01;80,00; ; ;", "22;1;2; ;11120200;80,00;", "21;7001;100;2;2;03;20,00; ; ;",
      "22;2;2; ;11120200;20,00;", "21;7001;100;3;1;04;7,00; ; ;"}},
    {"a deduction is 2/02 with its identifier and the nature of the line it reduces", 5, R"SQL(
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (1, 'M1', 1, '10', 1, '2017-05-08', -15, 4);
INSERT INTO RECEIT (ORDCRE, FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (4, 19, 11, -15, '2017-05-08');
)SQL",
     {"20;02;7001;100;0,00;-15,00;", "21;7001;100;1;2;02;15,00; ; ;", "22;1;1;91;11120200;15,00;"}},
    {"a transfer between detail accounts of one account is neither 05 nor 06 but 99", 5, R"SQL(
INSERT INTO TRANSFERENCIA (NTRANSF, EMPRESA, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, VALOR, DTLAN) VALUES (5, 1, '10', 1, '10', 3, 40, '2017-05-09');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI) VALUES (3, 'A1', 1, '10', 1, '2017-03-01', 100);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, DEBIT, NTRANSF) VALUES (1, 'T1', 1, '10', 1, '2017-05-09', 40, 5);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, NTRANSF) VALUES (2, 'T1', 1, '10', 3, '2017-05-09', 40, 5);
)SQL",
     {"20;02;7001;100;100,00;60,00;", "21;7001;100;1;2;99;40,00; ; ;", "20;02;7001;101;0,00;40,00;", "21;7001;101;2;1;99;40,00; ; ;"}},
    {"a transfer to another account is 2/06 here and 1/05 there, each naming the other; a blank court code is the account number", 5, R"SQL(
INSERT INTO TRANSFERENCIA (NTRANSF, EMPRESA, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, VALOR, DTLAN) VALUES (6, 1, '10', 1, '30', 1, 25, '2017-05-10');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, DEBIT, NTRANSF) VALUES (1, 'T2', 1, '10', 1, '2017-05-10', 25, 6);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, NTRANSF) VALUES (2, 'T2', 1, '30', 1, '2017-05-10', 25, 6);
)SQL",
     {"20;02;30;100;0,00;25,00;", "21;30;100;1;1;05;25,00;7001;100;", "20;02;7001;100;0,00;-25,00;", "21;7001;100;2;2;06;25,00;30;100;"}},
    {"a payment is 2/08; its withheld part and a prior-year extra-budgetary payable are 99", 5, R"SQL(
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA) VALUES (1, '0001', '2017-05-02', 'OR', 60, 101);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, ANO_RESTO) VALUES (2, '0002', '2016-05-02', 'EX', 9, 902, 2016);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, VALOR, DATAE, COMP) VALUES (501, 77, 1, 60, '2017-05-12', 'S');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, VALOR, DATAE, COMP) VALUES (502, 78, 1, 9, '2017-05-13', 'S');
INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (501, 1, 1);
INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (502, 2, 1);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI) VALUES (4, 'A1', 1, '10', 1, '2017-01-05', 100);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, DEBIT, ORDPG) VALUES (1, 'P1', 1, '10', 1, '2017-05-12', 55, 77);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, DEBIT, ORDPG, CHEQN) VALUES (2, 'P1', 1, '10', 1, '2017-05-12', 5, 77, 'DESCON');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, DEBIT, ORDPG) VALUES (3, 'P2', 1, '10', 1, '2017-05-13', 9, 78);
)SQL",
     {"20;02;7001;100;100,00;31,00;", "21;7001;100;1;2;08;55,00; ; ;", "21;7001;100;2;2;99;14,00; ; ;"}},
    {"a revenue order of a transfer from another entity is 1/12", 5, R"SQL(
INSERT INTO ORDCRE (ORDCRE, TRANSFENTIDADE) VALUES (7, 3);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (1, 'R7', 1, '10', 1, '2017-05-15', 33, 7);
)SQL",
     {"20;02;7001;100;0,00;33,00;", "21;7001;100;1;1;12;33,00; ; ;"}},
    {"one revenue order of two lines: the line counted once, its details split by the lines", 5, R"SQL(
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (1, 'R8', 1, '10', 3, '2017-05-16', 100, 8);
INSERT INTO RECEIT (ORDCRE, FICHA, VAREC, DTLAN) VALUES (8, 11, 60, '2017-05-16');
INSERT INTO RECEIT (ORDCRE, FICHA, VAREC, DTLAN) VALUES (8, 14, 40, '2017-05-16');
)SQL",
     {"20;02;7001;101;0,00;100,00;", "21;7001;101;1;1;01;100,00; ; ;", "22;1;2; ;11120200;60,00;", "22;1;2; ;17210102;40,00;"}},
    {"accounts changed and closed in the month: 40 and 50 (cash and accounts registered in the month left out)", 5, R"SQL(
UPDATE DESCON SET DT_ALTERAR = '2017-05-20' WHERE CONTA = '10';
UPDATE DESCON SET DT_ALTERAR = '2017-04-01', DATA_ENCERRA = '2017-05-31' WHERE CONTA = '30';
UPDATE DESCON SET DT_ALTERAR = '2017-05-20', DATA_ENCERRA = '2017-05-20' WHERE CONTA = '90';
INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BANCO, AGENCIA, CONTAC, NOME_COMPLETO, DTLAN, DT_ALTERAR) VALUES ('43', 1, '111110201', '001', '0123', '43-1', 'NOVA', '2017-05-02', '2017-05-03');
INSERT INTO CADCONV (CONVENIO, NUMCONV, DTASSI, CONTA, EMPRESA) VALUES (2, '77/2016', '2016-06-01', '10', 1);
)SQL",
     {"10;43;02;001;0123;4;43;1;01; ; ;NOVA;2; ; ;", "40;02;7001;BANCO DO BRASIL MOVIMENTO;77/2016;01062016;", "50;02;30;E;31052017;"}},
    {"no account, no balance: the record 99", 5, "", {"99;"}},
};

} // namespace

// Runs each case: apply its SQL, set its month, generate CTB, then require the exact lines,
// accounts that all close, and an empty validation log.
TEST_P(ArquivoCTB, GravaOArquivo) {
    const CasoCTB &c = GetParam();
    // A case with no SQL of its own runs no script.
    if (*c.dados) dados(c.dados);
    // Set after the data, overriding the May chosen in SetUp.
    mes(c.mes);
    // In the deduction case, ficha 19 reduces ficha 11, so its record 22 carries ficha 11's nature
    // 11120200. In the two-line revenue order, 100 is one movement and its details split 60 and 40
    // by line.
    const QStringList linhas = gera(QStringLiteral("CTB"));
    // In the changed-and-closed case, account 10, changed on the 20th, gives record 40 with its
    // agreement, and account 30, closed on the 31st, gives record 50. Account 43, registered and
    // changed in May, gives only its record 10.
    EXPECT_EQ(linhas, c.esperado);
    // contasQueNaoFecham must return an empty list for every case, so each expected list must
    // itself balance account by account.
    EXPECT_EQ(contasQueNaoFecham(linhas, false), QStringList());
    // Every case's data is complete, so any log entry means a check fired where it should not.
    EXPECT_TRUE(log().isEmpty());
}

// Runs GravaOArquivo once for each of the twelve cases under the prefix Tesouraria, numbered by
// position; PrintTo supplies the label shown.
INSTANTIATE_TEST_SUITE_P(Tesouraria, ArquivoCTB, ::testing::ValuesIn(Casos));

// A plain fixture: this test loads the treasury data itself before changing it.
class ArquivoCTBChecagens : public ArquivoDespesa {};

TEST_F(ArquivoCTBChecagens, ContaNovaSemBancoNomeOuNumeroEhErroEOCampoAindaEhGravado) {
    dados(DadosTesouraria);
    // Sets CONTATCE to 'S' on every CADCLI row. The new account, registered on the last day of
    // May, has an agency in both AGENCIA and AGENCIA_XML but no BANCO and no NOME_COMPLETO.
    dados(R"SQL(
UPDATE CADCLI SET CONTATCE = 'S';
INSERT INTO DESCON (CONTA, EMPRESA, BALCO, AGENCIA, AGENCIA_XML, DVAGENCIA_XML, CONTAC, DTLAN) VALUES ('21', 1, '111110201', '0123', '0999', '9', '777-1', '2017-05-31');
)SQL");
    const QStringList linhas = gera(QStringLiteral("CTB"));
    // Only the record 10 of the new account is written; checking the count first stops the test
    // before linhas[0] is read on an empty list.
    ASSERT_EQ(linhas.size(), 1);
    // The missing bank is written as 000. The agency and its digit come from AGENCIA_XML and
    // DVAGENCIA_XML (0999 and 9) rather than from AGENCIA. The number and its digit come out blank
    // although CONTAC is 777-1.
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("10;21;02;000;0999;9; ; ;01;"))) << linhas[0].toStdString();
    const QString dica = QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CONTA CORRENTES  - MANUTENÇÃO.");
    // Three errors, all at record 1, each naming the account by CONTAC; the record is still
    // written without the fields it lacks.
    EXPECT_EQ(log(), QList<EntradaLog>({{"ERRO", "BANCO DA CONTA: 777-1", "NÃO INFORMADO.", dica, 1},
                                         {"ERRO", "NOME DA CONTA: 777-1", "NÃO INFORMADO.", dica, 1},
                                         {"ERRO", "NUMERO DA CONTA: 777-1", "NÃO INFORMADO.", dica, 1}}));
}
