// CONV: agreements registered in the month, net of the counterpart, with grantors and amendments.
// ITEM: products of the month, products the run's files named although registered later (marked as sent
// only once the run succeeds), never a product sent in an earlier month.

#include "files/monthly/despesa_teste.h"

using namespace despesa_teste;

namespace {
// Uses the expenditure fixture unchanged: a copied May 2017 database where each test adds its own
// agreements.
class ArquivoCONV : public ArquivoDespesa {};
// Adds a way to read a product's sent mark back from CADEST, so the test can tell what the run
// marked.
class ArquivoITEM : public ArquivoDespesa {
protected:
    // Reads ENVIADO_TCE of one CADPRO in its own transaction; a product never marked compares
    // equal to an empty QString in the checks below.
    QString enviado(const char *cadpro) {
        fb::Transacao tr(bd.banco);
        return fb::escalar(tr, QStringLiteral("select ENVIADO_TCE from CADEST where CADPRO = ?"), {Valor(QString::fromLatin1(cadpro))}).texto();
    }
};
} // namespace

// Agreements 2 (registered in April), 4 (TIPO 3) and 5 (entity 2) leave no record. Neither does
// the May amendment of agreement 2, so amendments follow only the agreements written. Values are
// net of the counterpart: 100000 - 20000 gives 80000,00 and 1000,10 - 0,10 gives 1000,00.
TEST_F(ArquivoCONV, ConveniosDoMesLiquidosDaContrapartida) {
    dados(R"SQL(
INSERT INTO CADCONV (CONVENIO, NUMCONV, DTASSI, ESPECIF, DATA, DTVENC, VALOR, VALORCONTRAPARTIDA, TIPO, TIPOESFERA, CODIF_CONC, DT_INSERIR, EMPRESA)
  VALUES (1, '123/2017', '2017-05-02', 'CONSTRUCAO DE CRECHE', '2017-05-03', '2018-05-02', 100000, 20000, 5, 'F', 1, '2017-05-02', 1);
INSERT INTO CADCONV (CONVENIO, NUMCONV, DTASSI, VALOR, VALORCONTRAPARTIDA, TIPO, TIPOESFERA, CODIF_CONC, DT_INSERIR, EMPRESA)
  VALUES (2, '99/2017', '2017-04-02', 5000, 0, 5, 'E', 1, '2017-04-30', 1);
INSERT INTO CADCONV (CONVENIO, NUMCONV, DTASSI, VALOR, VALORCONTRAPARTIDA, TIPO, TIPOESFERA, CODIF_CONC, DT_INSERIR, EMPRESA)
  VALUES (3, '7/2017', NULL, 1000.10, 0.10, 4, NULL, 1, '2017-05-31', 1);
INSERT INTO CADCONV (CONVENIO, NUMCONV, DTASSI, VALOR, TIPO, CODIF_CONC, DT_INSERIR, EMPRESA) VALUES (4, '8/2017', '2017-05-02', 1, 3, 1, '2017-05-02', 1);
INSERT INTO CADCONV (CONVENIO, NUMCONV, DTASSI, VALOR, TIPO, CODIF_CONC, DT_INSERIR, EMPRESA) VALUES (5, '9/2017', '2017-05-02', 1, 5, 1, '2017-05-02', 2);
INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR) VALUES (1, '00001/2017', 'PRORROGACAO', '2017-05-20', NULL, NULL);
INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR) VALUES (1, '00012/2017', 'ACRESCIMO', '2017-05-25', '2018-12-31', 120000);
INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DESCRICAO, DTLAN, VALOR) VALUES (2, '00001/2017', 'DE CONVENIO ANTIGO', '2017-05-20', 6000);
)SQL");
    // The amendment term keeps two digits of the number before the slash, so '00012/2017' gives
    // 12. An amendment with no value and no end date repeats the agreement's net value and due
    // date. The one worth 120000 gives 120000 - 20000 = 100000,00.
    EXPECT_EQ(gera(QStringLiteral("CONV")), QStringList({
                                                "10;1;02;123/2017;02052017;CONSTRUCAO DE CRECHE;03052017;02052018;80000,00;20000,00;",
                                                "11;1;2;18000010000120;1;80000,00;",
                                                "10;3;02;7/2017; ; ; ; ;1000,00;0,10;",
                                                "11;3;2;18000010000120; ;1000,00;",
                                                "20;02;123/2017;02052017;01;PRORROGACAO;20052017;02052018;80000,00;20000,00;",
                                                "20;02;123/2017;02052017;12;ACRESCIMO;25052017;31122018;100000,00;20000,00;",
                                            }));
    const QString dica = QStringLiteral("Informar em: Módulo Contas - Cad. Auxiliares - Convênios/Termos");
    EXPECT_EQ(log(), (QList<EntradaLog>{{"ERRO", "Data de assinatura do convênio código: 3", "NÃO INFORMADO.", dica, 3},
                                        {"ERRO", "Esfera do concedente do convênio código: 3", "NÃO INFORMADO.", dica, 4}}));
}

// A month with no agreements still writes a file, holding only the record 99.
TEST_F(ArquivoCONV, MesSemConveniosGravaRegistro99) {
    EXPECT_EQ(gera(QStringLiteral("CONV")), QStringList({"99;"}));
}

TEST_F(ArquivoITEM, ItensDoMesETardiosDaRemessa) {
    // A product registered at 18:30 on 31 May still counts. 001.001.005 (30 April) and 002.001.003
    // (no DISC1) are left out, and so is 001.001.004: registered in May but sent in April, it
    // stays out even though the run names it.
    dados(R"SQL(
INSERT INTO CADEST (CADPRO, CADPROTCE, DISC1, DISCR1, UNID1, DTAINSERE) VALUES ('001.001.001', NULL, 'PAPEL A4', 'RESMA	500 FOLHAS', 'RESMA', '2017-05-31 18:30:00');
INSERT INTO CADEST (CADPRO, CADPROTCE, DISC1, UNID1, DTAINSERE) VALUES ('001.001.002', '77', 'CANETA', NULL, '2017-05-01 00:00:00');
INSERT INTO CADEST (CADPRO, DISC1, UNID1, DTAINSERE, ENVIADO_TCE) VALUES ('001.001.003', 'LAPIS', 'UN', '2017-03-01 10:00:00', '2017-05-01');
INSERT INTO CADEST (CADPRO, DISC1, UNID1, DTAINSERE, ENVIADO_TCE) VALUES ('001.001.004', 'BORRACHA', 'UN', '2017-05-02 10:00:00', '2017-04-01');
INSERT INTO CADEST (CADPRO, DISC1, UNID1, DTAINSERE) VALUES ('001.001.005', 'GRAMPO', 'CX', '2017-04-30 23:59:00');
INSERT INTO CADEST (CADPRO, DISC1, UNID1, DTAINSERE) VALUES ('002.001.001', 'CADEIRA', 'UN', '2017-06-10 09:00:00');
INSERT INTO CADEST (CADPRO, DISC1, UNID1, DTAINSERE) VALUES ('002.001.002', 'MESA', 'UN', '2017-06-10 09:00:00');
INSERT INTO CADEST (CADPRO, DISC1, UNID1, DTAINSERE) VALUES ('002.001.003', NULL, 'UN', '2017-05-10 09:00:00');
)SQL");
    // The procurement and contract files of the run named the chair (registered in June) and the
    // borrower sent in April.
    gerador->listaItensRemessa = {QStringLiteral("002.001.001"), QStringLiteral("001.001.004"), QStringLiteral("002.001.001")};
    // The dots of CADPRO are dropped unless CADPROTCE is set, which gives 77. DISCR1 follows DISC1
    // after ' - ', with its tab turned into a space. 001.001.003, registered in March, comes back
    // because its mark is May's. The chair is named twice but gives one line.
    EXPECT_EQ(gera(QStringLiteral("ITEM")), QStringList({
                                                "10;001001001;PAPEL A4 - RESMA 500 FOLHAS;RESMA;1; ;",
                                                "10;001001003;LAPIS;UN;1; ;",
                                                "10;002001001;CADEIRA;UN;1; ;",
                                                "10;77;CANETA; ;1; ;",
                                            }));
    // The product without a unit is written with a blank unit and flagged at record 4, its line in
    // the file.
    EXPECT_EQ(log(), (QList<EntradaLog>{{"ERRO", "Unidade de medida do item: 77", "NÃO INFORMADO.", "Informar em: Compras > Cadastros > Produtos", 4}}));

    // Writing the file marks nothing: only a run that succeeds does.
    EXPECT_EQ(enviado("002.001.001"), QString());
    // Only the chair waits to be marked: May's own products are chosen by their dates, and
    // 001.001.003 already carries a mark.
    EXPECT_EQ(gerador->itensAMarcar, QStringList({"002.001.001"}));
    // Marking stamps the first day of the run's month.
    gerador->marcaItensEnviados();
    EXPECT_EQ(enviado("002.001.001"), QStringLiteral("01/05/2017"));
    // The table, registered in June and named by no file, is not touched.
    EXPECT_EQ(enviado("002.001.002"), QString());

    // June: the chair was sent in May; a rerun of May sends it again, from its mark.
    gerador->listaItensRemessa.clear();
    // In June the chair's May mark keeps it out, while the table, registered in June, is sent.
    mes(6);
    EXPECT_EQ(gera(QStringLiteral("ITEM")), QStringList({"10;002001002;MESA;UN;1; ;"}));
    // Back in May, the chair comes in through its mark alone, with no list from other files.
    mes(5);
    EXPECT_TRUE(gera(QStringLiteral("ITEM")).contains(QStringLiteral("10;002001001;CADEIRA;UN;1; ;")));
}
