// OPS: payment orders with their lines, bank documents and withholdings; what is left out (cash
// accounts, withheld parts, other months); the types of documents and withholdings; the checks.

#include "files/monthly/despesa_teste.h"

using namespace despesa_teste;

namespace {

// An empty subclass, so these tests get their own fixture name while sharing what ArquivoDespesa
// gives them: dados, gera, log, registros, bd and gerador.
class ArquivoOPS : public ArquivoDespesa {};

// A paid part of a liquidation: its amount and the bank document (number and CHEQORD) that paid it.
struct ParteDocumento {
    // Amount of the part in whole units, written as-is into RATEIO_PAGAMENTO.VALOR; for example,
    // 10 is stored as 10.
    int valor;
    // Goes into RATEIO_PAGAMENTO.CHEQN only. The printed document number comes from the CHEQORD
    // row, as the part on the unregistered CHEQORDR 99 shows: it is written with no number
    // although its CHEQN is "X".
    const char *numero;
    // Key stored in CHEQORDR and looked up in CHEQORD for the document's type and number. It must
    // match a CHEQORD row the test inserts, or the part comes out as a type "99" document.
    int cheqord;
};

// Commitment `pkemp` (100,00, allocation 103, supplier 1) with liquidation 1 of 100,00, paid by order
// `ordem` on 22/05/2017 from bank account 1001 detail 1 in the given parts.
QByteArray liquidacaoPagaEmPartes(int pkemp, int ordem, std::initializer_list<ParteDocumento> partes) {
    // QString::arg fills every occurrence of the lowest marker, so .arg(pkemp) sets both PKEMP and
    // NEMPG and .arg(ordem) sets both ORDPG and ORDPGSEQ. For example, pkemp 130 and ordem 505
    // give NEMPG '130' and ORDPGSEQ 505. The liquidation is always 100,00, so callers make their
    // parts add up to that.
    QString sql = QStringLiteral(
                      "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)\n"
                      "  VALUES (%1, '%1', '2017-05-02', 'OR', 100, 103, 1, '3', '3', '90', '39', '99');\n"
                      "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DESCO) VALUES (%1, 1, '2017-05-08', 100, 100, 0);\n"
                      "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, PRODU, COMP, VALOR, DATAE) VALUES (%2, %2, 1, 'SERVIÇO', 'S', 100, '2017-05-22');\n")
                      .arg(pkemp)
                      .arg(ordem);
    // Numbers the parts 1, 2, 3… as RATEIO_PAGAMENTO.ID. The pre-increment makes the first ID 1,
    // and the count restarts on every call.
    int id = 0;
    // One RATEIO_PAGAMENTO row per part, all on liquidation 1, account 1001 detail 1, dated 22/05.
    // In this chain %1 is the ID, %2 the order (twice), %3 the commitment (twice), %4 the amount,
    // %5 the quoted number and %6 the unquoted CHEQORDR.
    for (const ParteDocumento &p : partes)
        sql += QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, VALOR, DTLAN, CHEQN, CHEQORDR)\n"
                              "  VALUES (%1, %2, %2, %3, '%3', 1, '1001', 1, %4, '2017-05-22', '%5', %6);\n")
                   .arg(++id)
                   .arg(ordem)
                   .arg(pkemp)
                   .arg(p.valor)
                   .arg(QString::fromUtf8(p.numero))
                   .arg(p.cheqord);
    // UTF-8 because 'SERVIÇO' is not ASCII. Callers pass .constData() to dados within the same
    // full expression, so the temporary QByteArray outlives that call.
    return sql.toUtf8();
}

// Bank account 1001 (source 101 in detail 1, 100 in detail 2), cash account 1000; the withholding
// revenues: extra-budgetary INSS, ISSQN and alimony (a type of its own), budget IRRF and a fee.
const char *const Tesouraria = R"SQL(
INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BALCO) VALUES ('1001', '1001', 1, '111120100');
INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BALCO) VALUES ('1000', '1000', 1, '311110100');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, FONCODIGO, VINGRUPO) VALUES ('1001', 1, '01', '101');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, FONCODIGO, VINGRUPO) VALUES ('1001', 2, '01', '100');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, FONCODIGO, VINGRUPO) VALUES ('1000', 1, '01', '100');
INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (1, 1, 1, 'INSS');
INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (4, 1, 4, 'ISSQN');
INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (17, 1, 5, 'PENSÃO ALIMENTÍCIA; JUDICIAL');
INSERT INTO EXTRA (EXTRA, EMPRESA, COD_TIPOEXTRA) VALUES (11, 1, 1);
INSERT INTO EXTRA (EXTRA, EMPRESA, COD_TIPOEXTRA) VALUES (12, 1, 4);
INSERT INTO EXTRA (EXTRA, EMPRESA, COD_TIPOEXTRA) VALUES (13, 1, 17);
INSERT INTO EXTRA (EXTRA, EMPRESA, COD_TIPOEXTRA) VALUES (14, 1, NULL);
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.04.31', 'IMPOSTO DE RENDA RETIDO NA FONTE - IRRF');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1121.01.00', 'TAXA DE EXPEDIENTE');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (1101, 1, 'S', 11);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (1102, 1, 'S', 12);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (1103, 1, 'S', 13);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (1104, 1, 'S', 14);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (1001, 1, 'N', '1112.04.31');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (1002, 1, 'N', '1121.01.00');
INSERT INTO CHEQORD (CHEQORD, CHEQN, TIPODOCFINAN) VALUES (1, '850101', '2');
INSERT INTO CHEQORD (CHEQORD, CHEQN, TIPODOCFINAN) VALUES (2, 'DOC7788', '6');
)SQL";

// Commitment 90 (line 103, source 101, a company) liquidated twice in May, paid by order 501 on 22/05
// with a cheque and a transfer, 330,00 withheld for INSS from the first liquidation and 100,00 of ISSQN
// from the second.
const char *const OrdemDuasLiquidacoes = R"SQL(
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, PRODU)
  VALUES (90, '90', '2017-04-05', 'OR', 6000, 103, 1, '3', '3', '90', '39', '99', 'SERVIÇOS DE SAÚDE');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DESCO) VALUES (90, 1, '2017-05-05', 3000, 3000, 330);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DESCO) VALUES (90, 2, '2017-05-20', 2000, 2000, 100);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, PRODU, COMP, VALOR, DATAE, DTPAG) VALUES (501, 501, 1, 'PAGAMENTO SAÚDE', 'S', 5000, '2017-05-22', '2017-05-22');
INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (501, 90, 1);
INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (501, 90, 2);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CONTAD, VALOR, DTLAN, CHEQN, CHEQORDR)
  VALUES (1, 501, 501, 90, '90', 1, 1, '1001', 1, 2670, '2017-05-22', '850101', 1);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CONTAD, VALOR, DTLAN, CHEQN)
  VALUES (2, 501, 501, 90, '90', 1, 1, '1001', 1, 330, '2017-05-22', 'DESCONTO');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CONTAD, VALOR, DTLAN, CHEQN, CHEQORDR)
  VALUES (3, 501, 501, 90, '90', 2, 1, '1001', 1, 1900, '2017-05-22', NULL, 2);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CONTAD, VALOR, DTLAN, CHEQN)
  VALUES (4, 501, 501, 90, '90', 2, 1, '1001', 1, 100, '2017-05-22', 'DESCONTO');
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (90, 1, 1101, 330, 'S');
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (90, 2, 1102, 100, 'S');
)SQL";

} // namespace

// Expects a record 10 for the order, then for each liquidation a record 11 followed by its record
// 12 (bank document) and record 13 (withholding); the second field counts the liquidations as 1
// and 2. Record 11 holds the gross 3000,00, while record 12 holds the paid part 2670,00 = 3000 −
// 330. The 'DESCONTO' rows give no record 12; the DESCSUB withholdings give the records 13.
TEST_F(ArquivoOPS, OrdemQuePagaDuasLiquidacoes) {
    // Loads the accounts, their detail sources and the withholding revenues the order refers to.
    // The "1001;101" in record 12 is account 1001 with the VINGRUPO 101 of its detail 1.
    dados(Tesouraria);
    // The cheque part carries CHEQORDR 1 (type '2', printed "01"). The transfer part has CHEQN
    // NULL but CHEQORDR 2, and still prints DOC7788 as type "02", so the number comes from
    // CHEQORD.
    dados(OrdemDuasLiquidacoes);
    EXPECT_EQ(gera("OPS"), QStringList({
                                                      "10;02;02003;501;22052017;5000,00;PAGAMENTO SAÚDE;45678912364;",
                                                      "11;1;02003;501;22052017;1;90;05042017;1;05052017;101;3000,00;2;18000010000120; ; ;",
                                                      "12;1;01;850101;1001;101; ;22052017;2670,00;",
                                                      "13;1;0001; ;330,00",
                                                      "11;2;02003;501;22052017;1;90;05042017;2;20052017;101;2000,00;2;18000010000120; ; ;",
                                                      "12;2;02;DOC7788;1001;101; ;22052017;1900,00;",
                                                      "13;2;0004; ;100,00",
                                                  }));
    // An empty log shows that no check fires for this data, unlike VerificacoesDoPagamento below.
    EXPECT_TRUE(log().isEmpty());
}

// One commitment, liquidation, order and payment part, all carrying the same 12-digit amount, so
// the three records that print an amount each get the same 15-character value.
TEST_F(ArquivoOPS, ValorMaiorQueOCampoNuncaCortado) {
    // 123456789012,34 has 15 characters for fields of 14: written whole in the order, its line and its
    // bank document (the court refuses the field; a cut one would be another amount it accepts).
    dados(Tesouraria);
    dados(R"SQL(
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, PRODU)
  VALUES (91, '91', '2017-05-02', 'OR', 123456789012.34, 103, 1, '4', '4', '90', '51', '99', 'OBRA');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DESCO) VALUES (91, 1, '2017-05-05', 123456789012.34, 123456789012.34, 0);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, PRODU, COMP, VALOR, DATAE, DTPAG) VALUES (502, 502, 1, 'OBRA', 'S', 123456789012.34, '2017-05-22', '2017-05-22');
INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (502, 91, 1);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CONTAD, VALOR, DTLAN, CHEQN, CHEQORDR)
  VALUES (1, 502, 502, 91, '91', 1, 1, '1001', 1, 123456789012.34, '2017-05-22', '850101', 1);
)SQL");
    // Only the lines are compared. Any log entry about the amount's size does not make this test
    // fail. Record 11 carries the commitment's DATAE (02052017) and the liquidation's date
    // (05052017).
    EXPECT_EQ(gera("OPS"), QStringList({
                                                      "10;02;02003;502;22052017;123456789012,34;OBRA;45678912364;",
                                                      "11;1;02003;502;22052017;1;91;02052017;1;05052017;101;123456789012,34;2;18000010000120; ; ;",
                                                      "12;1;01;850101;1001;101; ;22052017;123456789012,34;",
                                                  }));
}

// Each case changes one thing in OrdemDuasLiquidacoes and expects no lines at all, not even record
// 10. FICHA 201 and 902 are lines found in none of the data this file loads; the case names say
// what they stand for, and the test only shows that they yield nothing.
TEST_F(ArquivoOPS, DeixaDeFora) {
    // Tesouraria is loaded once and never deleted, since the loop clears only the order's tables.
    dados(Tesouraria);
    // This load is wiped by the loop's first delete. Each case reloads the order itself.
    dados(OrdemDuasLiquidacoes);
    // One exclusion: a label for the trace and an SQL change applied over the fresh order data.
    struct Caso {
        const char *nome;
        const char *sql;
    } casos[] = {
        {"a payment from a cash account", "UPDATE RATEIO_PAGAMENTO SET CONTA = '1000';"},
        {"an order not complete", "UPDATE ORDPAG SET COMP = 'N';"},
        {"a payment of another month", "UPDATE RATEIO_PAGAMENTO SET DTLAN = '2017-06-01';"},
        {"another entity's line", "UPDATE DESPES SET FICHA = 201;"},
        {"an extra-budgetary line", "UPDATE DESPES SET FICHA = 902;"},
    };
    // Each case starts from the same order data, so the changes never pile up. For example, the
    // June date would otherwise still hide every later case, whatever that case changed.
    for (const Caso &c : casos) {
        // Adds the case name to any failure reported inside this iteration.
        SCOPED_TRACE(c.nome);
        // Clears exactly the tables OrdemDuasLiquidacoes fills and keeps Tesouraria's tables
        // (DESCON, EXTRA, RECDIS, CHEQORD…).
        bd.banco.executaScript(QStringLiteral("DELETE FROM RATEIO_PAGAMENTO; DELETE FROM DESPES; DELETE FROM DESSUB; DELETE FROM ORDPAG;"
                                              " DELETE FROM SUBORD; DELETE FROM DESCSUB;"));
        dados(OrdemDuasLiquidacoes);
        // The UPDATEs have no WHERE, so they hit every row. For example, both liquidations'
        // payment parts move to 01/06.
        dados(c.sql);
        // One changed field empties the whole month's file, so no order is left to write.
        EXPECT_EQ(gera("OPS"), QStringList());
    }
}

// Orders 601 (commitment 91, "B SERVIÇO DE LIMPEZA", 1000,00) and 602 (commitment 92, "A MATERIAL DE
// LIMPEZA", 500,00), both paid on 10/05 from account 1001; each case sets their numbers and descriptions.
const char *const DuasOrdens = R"SQL(
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, PRODU)
  VALUES (91, '91', '2017-05-02', 'OR', 1000, 103, 1, '3', '3', '90', '39', '99', 'B SERVIÇO DE LIMPEZA');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, PRODU)
  VALUES (92, '92', '2017-05-02', 'OR', 500, 103, 1, '3', '3', '90', '30', '01', 'A MATERIAL DE LIMPEZA');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DESCO) VALUES (91, 1, '2017-05-05', 1000, 1000, 0);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DESCO) VALUES (92, 1, '2017-05-05', 500, 500, 0);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, VALOR, DATAE, DTPAG) VALUES (601, 601, 1, 'S', 1000, '2017-05-10', '2017-05-10');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, VALOR, DATAE, DTPAG) VALUES (602, 602, 1, 'S', 500, '2017-05-10', '2017-05-10');
INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (601, 91, 1);
INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (602, 92, 1);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CONTAD, VALOR, DTLAN, CHEQN, CHEQORDR)
  VALUES (11, 601, 601, 91, '91', 1, 1, '1001', 1, 1000, '2017-05-10', '850101', 1);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CONTAD, VALOR, DTLAN, CHEQN, CHEQORDR)
  VALUES (12, 602, 602, 92, '92', 1, 1, '1001', 1, 500, '2017-05-10', 'DOC7788', 2);
)SQL";

// Record 10 takes ORDPAG.PRODU when it has non-blank text, and the commitment's PRODU otherwise.
// Rows sharing ORDPGSEQ and date become one record 10 whose amount is the sum: 1000 + 500 =
// 1500,00. With no order description, that merged record takes the least commitment description:
// "A MATERIAL…" sorts before "B SERVIÇO…".
TEST_F(ArquivoOPS, DescricaoDaOrdem) {
    dados(Tesouraria);
    // The paying officer's fields that end every record 10 here. They are appended to each
    // expected line so the cases list only what varies.
    const QString pagador = QStringLiteral(";45678912364;");
    struct Caso {
        const char *nome;
        const char *sql;
        // Expected records 10 in output order.
        QStringList registros10; // without the paying officer
    } casos[] = {
        {"each order its own description", "UPDATE ORDPAG SET PRODU = 'LIMPEZA ' || ORDPG;",
         {"10;02;02003;601;10052017;1000,00;LIMPEZA 601", "10;02;02003;602;10052017;500,00;LIMPEZA 602"}},
        {"no description, or only spaces: the commitment's",
         "UPDATE ORDPAG SET PRODU = NULL WHERE ORDPG = 601; UPDATE ORDPAG SET PRODU = '   ' WHERE ORDPG = 602;",
         {"10;02;02003;601;10052017;1000,00;B SERVIÇO DE LIMPEZA", "10;02;02003;602;10052017;500,00;A MATERIAL DE LIMPEZA"}},
        {"two orders under one number and date, one description: one order",
         "UPDATE ORDPAG SET PRODU = 'LIMPEZA'; UPDATE RATEIO_PAGAMENTO SET ORDPGSEQ = 601;",
         {"10;02;02003;601;10052017;1500,00;LIMPEZA"}},
        {"two orders under one number and date, no description: one order, the least commitment description",
         "UPDATE RATEIO_PAGAMENTO SET ORDPGSEQ = 601;", {"10;02;02003;601;10052017;1500,00;A MATERIAL DE LIMPEZA"}},
    };
    // Same reset-and-reload pattern as DeixaDeFora, so each case's UPDATEs act on the two
    // untouched orders.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // SUBORD is cleared too, because DuasOrdens inserts into it. DESCSUB is left alone since
        // nothing here writes to it.
        bd.banco.executaScript(QStringLiteral("DELETE FROM RATEIO_PAGAMENTO; DELETE FROM DESPES; DELETE FROM DESSUB; DELETE FROM ORDPAG;"
                                              " DELETE FROM SUBORD;"));
        dados(DuasOrdens);
        // `||` is SQL concatenation, so ORDPG 601 gets "LIMPEZA 601". Setting ORDPGSEQ = 601 on
        // both payment rows puts both orders under number 601.
        dados(c.sql);
        QStringList registros10;
        // Keeps only the records 10. The records 11 and 12 of these orders are checked elsewhere.
        for (const QString &l : gera("OPS"))
            if (l.startsWith(u"10;")) registros10.append(l);
        QStringList esperados;
        // Each expected line becomes the case's text followed by ";45678912364;".
        for (const QString &r : c.registros10) esperados.append(r + pagador);
        // Order matters: 601's record must come before 602's.
        EXPECT_EQ(registros10, esperados);
    }
}

// Record 12's type follows CHEQORD.TIPODOCFINAN: '2' gives 01, '6' gives 02, '5' gives 03 and '3'
// gives 04. Any other type, or no CHEQORD row, gives 99 with no number and "OUTROS". Record 13
// takes IRRF's line as 0003. Extra withholdings take their TIPO_EXTRA subtype (1 → 0001, 4 → 0004,
// 5 → 0005 with its description). The fee and the extra withholding with no type become 9999
// OUTRAS RECEITAS.
TEST_F(ArquivoOPS, TiposDeDocumentoERetencao) {
    dados(Tesouraria);
    struct Caso {
        const char *nome;
        // Both are nullptr in the last case, so no CHEQORD row is inserted and CHEQORDR 1 points
        // at nothing.
        const char *tipoDocumento, *numeroDocumento; // CHEQORD of the paid part
        // A RECDIS FICHA from Tesouraria: 1001 and 1002 are budget revenues, 1101 to 1104
        // extra-budgetary ones.
        int fichaRetencao;                           // revenue line receiving 50,00 withheld
        // Expected fourth and fifth… rather, third and fourth lines of the file. In the alimony
        // case the ';' of the description comes out as ',', so the field count stays the same.
        QString registro12, registro13;
    } casos[] = {
        {"cheque, budget IRRF", "2", "123", 1001, "12;1;01;123;1001;100; ;10052017;950,00;", "13;1;0003; ;50,00"},
        {"kind 6, extra ISSQN", "6", "9", 1102, "12;1;02;9;1001;100; ;10052017;950,00;", "13;1;0004; ;50,00"},
        {"kind 5, budget fee", "5", "77", 1002, "12;1;03;77;1001;100; ;10052017;950,00;", "13;1;9999;OUTRAS RECEITAS;50,00"},
        {"kind 3, extra INSS", "3", "78", 1101, "12;1;04;78;1001;100; ;10052017;950,00;", "13;1;0001; ;50,00"},
        {"another kind needs no number, own extra type", "9", "", 1103, "12;1;99; ;1001;100;OUTROS;10052017;950,00;",
         "13;1;0005;PENSÃO ALIMENTÍCIA, JUDICIAL;50,00"},
        {"no kind at all, extra without type", nullptr, nullptr, 1104, "12;1;99; ;1001;100;OUTROS;10052017;950,00;",
         "13;1;9999;OUTRAS RECEITAS;50,00"},
    };
    // Each case rebuilds one order of 1000,00: a paid part of 950,00 and a 'DESCONTO' part of
    // 50,00, both from account 1001 detail 2, which is why record 12 shows source 100.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // DESCSUB and CHEQORD are cleared as well, since every case inserts its own withholding
        // and document row.
        bd.banco.executaScript(QStringLiteral("DELETE FROM RATEIO_PAGAMENTO; DELETE FROM DESPES; DELETE FROM DESSUB; DELETE FROM ORDPAG;"
                                              " DELETE FROM DESCSUB; DELETE FROM CHEQORD;"));
        // The paid part's CHEQN is always 'X'. The printed number changes with the case's CHEQORD
        // row, which shows where record 12 takes the number from.
        dados(R"SQL(
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
  VALUES (1, '101', '2017-05-03', 'OR', 1000, 101, 1, '3', '3', '90', '30', '01');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DESCO) VALUES (1, 1, '2017-05-05', 1000, 1000, 50);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, VALOR, DATAE) VALUES (7, 7, 1, 'S', 1000, '2017-05-10');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, VALOR, DTLAN, CHEQN, CHEQORDR)
  VALUES (1, 7, 7, 1, '101', 1, '1001', 2, 950, '2017-05-10', 'X', 1);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, VALOR, DTLAN, CHEQN)
  VALUES (2, 7, 7, 1, '101', 1, '1001', 2, 50, '2017-05-10', 'DESCONTO');
)SQL");
        // Skipped only for the case with no type. The kind-9 case inserts an empty number, which
        // is printed as " ".
        if (c.tipoDocumento)
            bd.banco.executaScript(QStringLiteral("INSERT INTO CHEQORD (CHEQORD, CHEQN, TIPODOCFINAN) VALUES (1, '%1', '%2');")
                                       .arg(QString::fromLatin1(c.numeroDocumento), QString::fromLatin1(c.tipoDocumento)));
        // Withholds 50,00 to the case's revenue line, with COMP 'S' like the other withholdings in
        // this file.
        bd.banco.executaScript(QStringLiteral("INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (1, 1, %1, 50, 'S');")
                                   .arg(c.fichaRetencao));
        // Gives gerador a fresh CdsLog before each run, so entries written by an earlier case are
        // not in the table this run writes to.
        gerador->CdsLog = Tabela();
        const QStringList linhas = gera("OPS");
        // Expects records 10, 11, 12 and 13. ASSERT ends the case before linhas[2] or linhas[3]
        // could be out of range.
        ASSERT_EQ(linhas.size(), 4);
        EXPECT_EQ(linhas[2], c.registro12);
        EXPECT_EQ(linhas[3], c.registro13);
        EXPECT_TRUE(log().isEmpty());
    }
}

TEST_F(ArquivoOPS, VerificacoesDoPagamento) {
    dados(Tesouraria);
    // The document CHEQORD 3 has type '3' and an empty number, so every record 12 prints type 04
    // with a blank number and logs its own entry.
    dados(R"SQL(
INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO_CAT) VALUES ('4', '6', '90', '71', '01', 'A');
-- Josefa has no CPF; line 106 has no source; the document of kind 3 has no number; paid on 30/05,
-- after the paying officer's period.
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
  VALUES (108, '108', '2017-05-16', 'OR', 500, 106, 4, '3', '3', '90', '36', '01');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
  VALUES (111, '111', '2017-05-16', 'OR', 700, 101, 4, '3', '1', '90', '11', '01');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
  VALUES (110, '110', '2017-05-16', 'OR', 900, 101, 1, '4', '6', '90', '71', '01');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DESCO) VALUES (108, 1, '2017-05-17', 500, 500, 0);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DESCO) VALUES (111, 1, '2017-05-17', 700, 700, 0);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DESCO) VALUES (110, 1, '2017-05-17', 900, 900, 0);
INSERT INTO CHEQORD (CHEQORD, CHEQN, TIPODOCFINAN) VALUES (3, '', '3');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, PRODU, COMP, VALOR, DATAE) VALUES (503, 503, 1, NULL, 'S', 2100, '2017-05-30');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, VALOR, DTLAN, CHEQORDR)
  VALUES (1, 503, 503, 108, '108', 1, '1001', 2, 500, '2017-05-30', 3);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, VALOR, DTLAN, CHEQORDR)
  VALUES (2, 503, 503, 111, '111', 1, '1001', 2, 700, '2017-05-30', 3);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, VALOR, DTLAN, CHEQORDR)
  VALUES (3, 503, 503, 110, '110', 1, '1001', 2, 900, '2017-05-30', 3);
)SQL");
    // Generated once; both the lines and the log below come from this run.
    const QStringList linhas = gera("OPS");
    // Units 02002 (line 106) and 02001 (lines 101): two records 10 of the same order.
    EXPECT_EQ(linhas, QStringList({
                          "10;02;02001;503;30052017;1600,00; ; ;",
                          "11;1;02001;503;30052017;2;110;16052017;1;17052017;100;900,00;2;18000010000120; ; ;",
                          "12;1;04; ;1001;100; ;30052017;900,00;",
                          "11;2;02001;503;30052017;1;111;16052017;1;17052017;100;700,00;1; ; ; ;",
                          "12;2;04; ;1001;100; ;30052017;700,00;",
                          "10;02;02002;503;30052017;500,00; ; ;",
                          "11;1;02002;503;30052017;1;108;16052017;1;17052017; ;500,00;1; ; ; ;",
                      }));
    // Shared hint of the paying-officer entries, for 110 and for 108.
    const QString pagamento = QStringLiteral("Informar em: Contas > Cadastros Auxiliares > Autorizador da Despesa > Por Período ( Resp.Pagamento ) ");
    // Shared hint of the missing document number entries.
    const QString documento = QStringLiteral("INFORMAR EM: MÓDULO CONTAS - ORDEM DE PAGAMENTO");
    // The last value of each entry matches the 1-based position in linhas of the record it
    // concerns: 1 and 6 are the two records 10, 3 and 5 the records 12, and 7 the record 11 of
    // commitment 108. Entries follow the output order.
    EXPECT_EQ(log(), QList<EntradaLog>({
                         {"ERRO", "CPF do Pagador da Despesa", "Não informado para o empenho: 110", pagamento, 1},
                         {"ERRO", "Nº DE DOCUMENTO DA OP: 503 DO EMPENHO: 110", "NÃO INFORMADO.", documento, 3},
                         // Personnel (element 31...) needs no creditor document.
                         {"ERRO", "Nº DE DOCUMENTO DA OP: 503 DO EMPENHO: 111", "NÃO INFORMADO.", documento, 5},
                         {"ERRO", "CPF do Pagador da Despesa", "Não informado para o empenho: 108", pagamento, 6},
                         {"ERRO", "FORNECEDOR: JOSEFA DAS DORES DO EMPENHO: 108 DE 16/05/2017", "NÃO ESTÁ DEFINIDO COM CPF OU CNPJ.",
                          "VERIFICAR EM: MÓDULO CONTAS - DESPESA - EMPENHO.", 7},
                         {"ERRO", "FONTE DE RECURSO DO EMPENHO : 108 DO FORNECEDOR: JOSEFA DAS DORES", "NÃO INFORMADO.",
                          "INFORMAR EM CONFIGURAÇÕES  - FONTE DE RECURSOS OU VERIFIQUE SE A FICHA ESTA COM A FONTE DE RECURSO INFORMADA", 7},
                         {"ERRO", "FONTE DE RECURSO DO EMPENHO : 108", "NÃO INFORMADO.",
                          "INFORMAR EM CONFIGURAÇÕES  - FONTE DE RECURSOS OU VERIFIQUE NO CONTAS SE A FICHA UTILIZADA NO EMPENHO ESTA COM A "
                          "FONTE DE RECURSO INFORMADA.",
                          7},
                     }));
}

// Record 11 of 120/1 is followed by one record 12 per cheque, each with the full 800,00, not its
// part of 500 or 300. Cheque 4002 pays parts of both commitments and appears under each
// liquidation. Record 10 sums 800 + 300 = 1100,00.
TEST_F(ArquivoOPS, LiquidacaoPagaEmDuasPartesEFornecedorSemCadastro) {
    // Order 504 pays liquidation 1 of commitment 120 with two cheques: one record 11, one record 12 per
    // cheque. Commitment 121 names a supplier (999) missing from the registry: no document, no type,
    // and the check names an empty supplier.
    dados(Tesouraria);
    // CHEQORD rows 4 and 5 are both type '2', so both cheques print as 01.
    dados(R"SQL(
INSERT INTO CHEQORD (CHEQORD, CHEQN, TIPODOCFINAN) VALUES (4, '4001', '2');
INSERT INTO CHEQORD (CHEQORD, CHEQN, TIPODOCFINAN) VALUES (5, '4002', '2');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
  VALUES (120, '120', '2017-05-02', 'OR', 800, 103, 1, '3', '3', '90', '39', '99');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
  VALUES (121, '121', '2017-05-02', 'OR', 300, 103, 999, '3', '3', '90', '39', '99');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DESCO) VALUES (120, 1, '2017-05-08', 800, 800, 0);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DESCO) VALUES (121, 1, '2017-05-08', 300, 300, 0);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, PRODU, COMP, VALOR, DATAE) VALUES (504, 504, 1, 'MATERIAL', 'S', 1100, '2017-05-22');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, VALOR, DTLAN, CHEQN, CHEQORDR)
  VALUES (1, 504, 504, 120, '120', 1, '1001', 1, 500, '2017-05-22', '4001', 4);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, VALOR, DTLAN, CHEQN, CHEQORDR)
  VALUES (2, 504, 504, 120, '120', 1, '1001', 1, 300, '2017-05-22', '4002', 5);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, VALOR, DTLAN, CHEQN, CHEQORDR)
  VALUES (3, 504, 504, 121, '121', 1, '1001', 1, 300, '2017-05-22', '4002', 5);
)SQL");
    // In record 11 of 121 the supplier's fields are blank, and its log entry points at position 5,
    // that record.
    EXPECT_EQ(gera("OPS"), QStringList({
                               "10;02;02003;504;22052017;1100,00;MATERIAL;45678912364;",
                               "11;1;02003;504;22052017;1;120;02052017;1;08052017;101;800,00;2;18000010000120; ; ;",
                               "12;1;01;4001;1001;101; ;22052017;800,00;",
                               "12;1;01;4002;1001;101; ;22052017;800,00;",
                               "11;2;02003;504;22052017;1;121;02052017;1;08052017;101;300,00; ; ; ; ;",
                               "12;2;01;4002;1001;101; ;22052017;300,00;",
                           }));
    // The supplier name between "FORNECEDOR:" and "DO EMPENHO" is empty because supplier 999 has
    // no row.
    EXPECT_EQ(log(), QList<EntradaLog>({
                         {"ERRO", "FORNECEDOR:  DO EMPENHO: 121 DE 02/05/2017", "NÃO ESTÁ DEFINIDO COM CPF OU CNPJ.",
                          "VERIFICAR EM: MÓDULO CONTAS - DESPESA - EMPENHO.", 5},
                     }));
}

TEST_F(ArquivoOPS, DocumentosPorTipoValorENumero) {
    // Liquidation 130/1 (100,00) paid by order 505 with cheques A1 (two parts: 200,00 as the file sums
    // the liquidation once per part), C1 and B1 and the transfer Z9: a line's documents go by type, then
    // amount, then number.
    dados(Tesouraria);
    // A1, C1 and B1 are type '2' (printed 01); Z9 is type '6' (printed 02).
    dados(R"SQL(
INSERT INTO CHEQORD (CHEQORD, CHEQN, TIPODOCFINAN) VALUES (11, 'A1', '2');
INSERT INTO CHEQORD (CHEQORD, CHEQN, TIPODOCFINAN) VALUES (12, 'C1', '2');
INSERT INTO CHEQORD (CHEQORD, CHEQN, TIPODOCFINAN) VALUES (13, 'B1', '2');
INSERT INTO CHEQORD (CHEQORD, CHEQN, TIPODOCFINAN) VALUES (14, 'Z9', '6');
)SQL");
    // The parts add up to the liquidation's 100,00 and are given out of order on purpose. A1's two
    // parts share CHEQORD 11.
    dados(liquidacaoPagaEmPartes(130, 505, {{10, "A1", 11}, {20, "A1", 11}, {30, "C1", 12}, {15, "Z9", 14}, {25, "B1", 13}}).constData());
    // Type 01 comes before 02. Within 01, 100,00 comes before 200,00, and among the 100,00
    // documents B1 comes before C1, whatever the order of the input rows.
    EXPECT_EQ(gera("OPS"), QStringList({
                               "10;02;02003;505;22052017;100,00;SERVIÇO;45678912364;",
                               "11;1;02003;505;22052017;1;130;02052017;1;08052017;101;100,00;2;18000010000120; ; ;",
                               "12;1;01;B1;1001;101; ;22052017;100,00;",
                               "12;1;01;C1;1001;101; ;22052017;100,00;",
                               "12;1;01;A1;1001;101; ;22052017;200,00;",
                               "12;1;02;Z9;1001;101; ;22052017;100,00;",
                           }));
}

TEST_F(ArquivoOPS, DocumentosIguaisParaOBancoSaoUmSo) {
    // Order 506 pays liquidation 140/1 (100,00) with two registrations of one cheque whose numbers differ
    // only by a trailing blank ("D1" and "D1 "): the database compares them as equal, so they are one
    // document, with the liquidation once per part. A part whose document is not registered (CHEQORDR 99)
    // is a document of type "99" without number.
    dados(Tesouraria);
    // Two CHEQORD rows, both type '2', whose numbers differ only by the trailing blank.
    dados(R"SQL(
INSERT INTO CHEQORD (CHEQORD, CHEQN, TIPODOCFINAN) VALUES (21, 'D1', '2');
INSERT INTO CHEQORD (CHEQORD, CHEQN, TIPODOCFINAN) VALUES (22, 'D1 ', '2');
)SQL");
    // Parts of 40 and 50 on the two D1 rows, and 10 on CHEQORDR 99, which has no CHEQORD row.
    dados(liquidacaoPagaEmPartes(140, 506, {{40, "D1", 21}, {50, "D1", 22}, {10, "X", 99}}).constData());
    const QStringList linhas = gera("OPS");
    // Four lines: record 10, record 11 and two records 12, because the two D1 parts merge. On
    // failure every line is printed, one per row.
    ASSERT_EQ(linhas.size(), 4) << linhas.join(u'\n').toStdString();
    // 200,00 is the liquidation's 100,00 once for each of the two D1 parts.
    EXPECT_EQ(linhas[2], "12;1;01;D1;1001;101; ;22052017;200,00;");
    // The unregistered part prints type 99, no number and "OUTROS", with the liquidation's 100,00
    // once.
    EXPECT_EQ(linhas[3], "12;1;99; ;1001;101;OUTROS;22052017;100,00;");
}

// With only the treasury tables loaded and no order in the month, the file has no lines at all,
// not even a header.
TEST_F(ArquivoOPS, MesSemOrdensDaArquivoVazio) {
    dados(Tesouraria);
    EXPECT_EQ(gera("OPS"), QStringList());
}
