// The commitment as the other files point back to it: EMP, LQD, ALQ, OPS and AOP write the same form of the
// commitment number, and AOP names the reversed order by the number and date OPS gave it, so that the
// court can link every record to its commitment and every reversal to its payment.

#include "files/monthly/despesa_teste.h"

using namespace despesa_teste;

namespace {

class NumeroDoEmpenho : public ArquivoDespesa {};

// Commitment "0101/2017" of 03/05, reinforced on 20/05, liquidated on 05/05 (300,00 annulled on 20/05),
// paid by order 501 entered on 22/05 (DTLAN) and marked paid on 23/05 (DTPAG), the payment reversed on
// 27/05 by order 510.
const char *const EmpenhoComBarra = R"SQL(
INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BALCO) VALUES ('1001', '1001', 1, '111120100');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, PRODU)
  VALUES (1, '0101/2017', '2017-05-03', 'OR', 1000, 101, 1, '3', '3', '90', '30', '01', '3.3.90.30.01', 'MATERIAL');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, REFORCO, VADEM, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
  VALUES (1201, 1, '0101/2017', '2017-05-20', 'OR', 'S', 50, 101, 1, '3', '3', '90', '30', '01');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, CODPER) VALUES (1, 1, '2017-05-05', 1000, 1000, 21);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, CODPER) VALUES (1, 2, 1, '2017-05-20', -300, 21);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, PRODU, COMP, VALOR, DATAE, DTPAG) VALUES (501, 501, 1, 'PAGAMENTO', 'S', 1000, '2017-05-22', '2017-05-23');
INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (501, 1, 1);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CONTAD, VALOR, DTLAN)
  VALUES (1, 501, 501, 1, '0101/2017', 1, 1, '1001', 1, 1000, '2017-05-22');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, VAPAG) VALUES (1, 3, 1, '2017-05-27', 0, -1000);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, PRODU, COMP, VALOR, DATAE, DTPAG) VALUES (510, 510, 1, 'ESTORNO', 'S', -1000, '2017-05-27', '2017-05-27');
INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (510, 1, 3);
)SQL";

} // namespace

TEST_F(NumeroDoEmpenho, MesmaFormaEmTodosOsArquivosEEstornoComADataDaOPS) {
    dados(EmpenhoComBarra);
    const struct {
        const char *arquivo, *registro;
        int campo; // 1-based
    } casos[] = {
        {"EMP", "10", 11}, {"EMP", "11", 3}, {"EMP", "12", 3}, {"EMP", "20", 4},
        {"LQD", "10", 6},  {"ALQ", "10", 5}, {"OPS", "11", 7}, {"AOP", "11", 4},
    };
    for (const auto &c : casos) {
        const QStringList r = registros(gera(QString::fromLatin1(c.arquivo)), QString::fromLatin1(c.registro));
        ASSERT_EQ(r.size(), 1) << c.arquivo << " " << c.registro;
        EXPECT_EQ(campos(r[0]).value(c.campo - 1), "01012017") << c.arquivo << " " << c.registro << ": " << r[0].toStdString();
    }

    // The reversed order: number and date as OPS wrote the order (its entry date, not its payment date).
    const QStringList ops = campos(registros(gera("OPS"), "10").value(0));
    const QStringList aop = campos(registros(gera("AOP"), "10").value(0));
    ASSERT_GE(ops.size(), 5);
    ASSERT_GE(aop.size(), 6);
    EXPECT_EQ(ops.mid(3, 2), QStringList({"501", "22052017"}));
    EXPECT_EQ(aop.mid(4, 2), ops.mid(3, 2));
}
