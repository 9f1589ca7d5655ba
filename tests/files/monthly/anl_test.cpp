// ANL: annulments of commitments, written positive, pointing at the annulled commitment; only budget
// annulments of the month and entity.

#include "files/monthly/despesa_teste.h"

using namespace despesa_teste;

namespace {
// Adds nothing to ArquivoDespesa: the ANL tests share its dados and gera and differ only in the
// fixture name.
class ArquivoANL : public ArquivoDespesa {};
} // namespace

// Each annulment gives a 10 record and then an 11 record, and both hold the value written
// positive: PKEMP 10's -200.5 becomes "200,50" and PKEMP 11's -400 becomes "400,00". Record 10
// carries the annulled commitment's number and date (101, 10042017). The ';' inside PRODU "VALOR;A
// MAIOR" comes out as a comma, because ';' separates the fields. Kinds 'AN' and 'DA' are both
// taken.
TEST_F(ArquivoANL, AnulacoesDoMesComValorPositivo) {
    dados(R"SQL(
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF) VALUES (1, '101', '2017-04-10', 'OR', 1000, 101, 1);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF) VALUES (2, '95', '2017-04-11', 'OR', 400, 103, 1);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA, PRODU)
  VALUES (10, 1, '5001', '2017-05-15', 'AN', -200.5, 101, 'VALOR;A MAIOR');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA, PRODU)
  VALUES (11, 2, '5002', '2017-05-25', 'DA', -400, 103, 'ANULAÇÃO TOTAL');
-- Not in the file: another month, no negative value, another entity's line, an extra-budgetary line.
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA) VALUES (12, 1, '5003', '2017-04-15', 'AN', -1, 101);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA) VALUES (13, 1, '5004', '2017-05-15', 'AN', 0, 101);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA) VALUES (14, 1, '5005', '2017-05-15', 'AN', -1, 201);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA) VALUES (15, 1, '5006', '2017-05-15', 'AN', -1, 902);
)SQL");
    // Ordered by the annulled commitment's number ("101" before "95": the number is a text).
    EXPECT_EQ(gera("ANL"), QStringList({
                                                      "10;02;02001;101;10042017;15052017;5001;1;VALOR,A MAIOR;200,50;",
                                                      "11;02001;101;5001;100;200,50;",
                                                      "10;02;02003;95;11042017;25052017;5002;1;ANULAÇÃO TOTAL;400,00;",
                                                      "11;02003;95;5002;101;400,00;",
                                                  }));
}

// The month's only line is an ordinary 'OR' commitment with no annulment, so record 99 is written
// alone.
TEST_F(ArquivoANL, MesSemAnulacoesGravaRegistro99) {
    dados("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA) VALUES (1, '101', '2017-05-10', 'OR', 1000, 101);");
    EXPECT_EQ(gera("ANL"), QStringList({"99;"}));
}
