// LQD and ALQ: liquidations and their annulments, the reduced code that ties the records together, the
// prior-year payables, the liquidating officer by the two rules of RESP_LIQ, and the annulment of a
// whole commitment.

#include "files/monthly/despesa_teste.h"

using namespace despesa_teste;

namespace {

// Adds nothing to ArquivoDespesa; a class of its own gives these TEST_F cases their own suite
// name.
class ArquivoLQD : public ArquivoDespesa {};

// Commitments 1 ("101", line 101, unit 02001), 123 ("123", line 103, unit 02003) and a prior-year
// payable 80 ("80", line 902, its year's unit 0102040 and its own source 102).
const char *const Empenhos = R"SQL(
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, CATEC) VALUES (1, '101', '2017-05-03', 'OR', 1000, 101, 1, '3.3.90.30.01');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, CATEC) VALUES (123, '123', '2017-04-03', 'OR', 5000, 103, 1, '3.3.90.39.99');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, FRG, FRC, VINGRUPO)
  VALUES (80, '80', '2017-01-02', 'OR', 1200, 902, 1, 2016, '0102040', '1', '01', '102');
)SQL";

} // namespace

// Each liquidation of May yields a record 10 and a record 11, joined by the commitment key and the
// liquidation number, each padded to seven digits: commitment 123, liquidation 4 gives
// 00001230000004. The amount 2500.125 is written rounded, as 2500,13. The payable 80 is sent with
// type 2, its year's unit 02004 and source 102. The commitments of the year carry type 1 and their
// line's source, 100 or 101.
TEST_F(ArquivoLQD, LiquidacoesDoMes) {
    dados(Empenhos);
    // The annulment (NUMSUBA set, negative value) and the April liquidation of commitment 123
    // produce no records, so only positive liquidations dated in the month are read.
    dados(R"SQL(
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (1, 1, '2017-05-05', 1000, 21);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (123, 4, '2017-05-15', 2500.125, 21);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (80, 1, '2017-05-10', 1200, 21);
-- Not liquidations of the month: an annulment, another month.
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, CODPER) VALUES (1, 2, 1, '2017-05-20', -300, 21);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (123, 1, '2017-04-15', 100, 21);
)SQL");
    EXPECT_EQ(gera("LQD"), QStringList({
                                                      "10;00000010000001;02;02001;1;101;03052017;05052017;1;1000,00;23456789173;",
                                                      "11;00000010000001;100;1000,00;",
                                                      "10;00001230000004;02;02003;1;123;03042017;15052017;4;2500,13;23456789173;",
                                                      "11;00001230000004;101;2500,13;",
                                                      "10;00000800000001;02;02004;2;80;02012017;10052017;1;1200,00;23456789173;",
                                                      "11;00000800000001;102;1200,00;",
                                                  }));
    // Every liquidation here names period 21, whose CPF 23456789173 ends each record 10, so
    // nothing is logged.
    EXPECT_TRUE(log().isEmpty());
}

// With no liquidation in the month, LQD writes no record at all, not even a 99, and the screen
// counts 0 lines for the file.
TEST_F(ArquivoLQD, MesSemLiquidacoesDaArquivoVazio) {
    dados(Empenhos);
    EXPECT_EQ(gera("LQD"), QStringList());
    EXPECT_EQ(tela.linhasArquivos[0].linhas(), "0");
}

TEST_F(ArquivoLQD, LiquidanteConformeParametro) {
    dados(Empenhos);
    // Liquidation 1 has no period of its own; liquidation 123 names an officer not registered as a person.
    dados(R"SQL(
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (1, 1, '2017-05-05', 1000, NULL);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (123, 4, '2017-05-15', 2500, 22);
)SQL");
    const QString liquidacao = QStringLiteral("Informar em: Contas > Cadastros Auxiliares > Autorizador da Despesa > Por Período ( Resp.Liquidação ) ");
    const QString fornecedores = QStringLiteral("Informar em: Contas > Cadastros Auxiliares > Fornecedores ");
    struct Caso {
        const char *parametro; // RESP_LIQ; nullptr: absent
        QString cpf1, cpf123;
        QList<EntradaLog> log;
    } casos[] = {
        {nullptr, " ", "78912345664",
         {{"ERRO", "CPF do Liquidante da Despesa", "Não informado para o empenho: 101", liquidacao, 1},
          {"ERRO", "CPF do Liquidante da Despesa", "Cadastrar CPF como pessoa fisica: ", fornecedores, 1},
          {"ERRO", "CPF do Liquidante da Despesa", "Cadastrar CPF como pessoa fisica: 789.123.456-64", fornecedores, 3}}},
        {"S", " ", "78912345664",
         {{"ERRO", "CPF do Liquidante da Despesa", "Não informado para o empenho: 101", liquidacao, 1},
          {"ERRO", "CPF do Liquidante da Despesa", "Cadastrar CPF como pessoa fisica: ", fornecedores, 1},
          {"ERRO", "CPF do Liquidante da Despesa", "Cadastrar CPF como pessoa fisica: 789.123.456-64", fornecedores, 3}}},
        // By date and unit: line 101 (0102010) has Maria's period, line 103 (0102030) Rita's.
        {"N", "23456789173", "78912345664",
         {{"ERRO", "CPF do Liquidante da Despesa", "Cadastrar CPF como pessoa fisica: 789.123.456-64", fornecedores, 3}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.parametro ? c.parametro : "absent");
        dados("DELETE FROM CONFIG_TARV;");
        // The value is stored with a space on each side, so the N case passes only if the reader
        // ignores them.
        if (c.parametro)
            dados(QStringLiteral("INSERT INTO CONFIG_TARV (MODULO, PARAMETRO, VALOR) VALUES ('CONTAS', 'RESP_LIQ', ' %1 ');")
                      .arg(QString::fromLatin1(c.parametro)).toUtf8().constData());
        // Clears the log so each case compares only its own entries.
        gerador->CdsLog = Tabela();
        const QStringList linhas = gera("LQD");
        // Two liquidations give a record 10 and a record 11 each; the check ends the case before
        // linhas[2] could be read out of range.
        ASSERT_EQ(linhas.size(), 4);
        // Field 10 of record 10 is the officer's CPF; value() yields an empty string if the line
        // is short.
        EXPECT_EQ(campos(linhas[0]).value(10), c.cpf1);
        EXPECT_EQ(campos(linhas[2]).value(10), c.cpf123);
        EXPECT_EQ(log(), c.log);
    }
}

// ALQ keeps the annulled liquidation's number and date, carries the annulment's own code and makes
// the amount positive. The semicolon in PRODU becomes a comma, so the text stays one field. The DA
// entry 96 reports commitment 95 with its April liquidation, since only the annulment falls in
// May. The value before the type is 2 for the partial annulments and 1 for the whole commitment.
TEST_F(ArquivoLQD, AnulacoesDeLiquidacao) {
    dados(Empenhos);
    dados(R"SQL(
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, CATEC) VALUES (95, '95', '2017-04-10', 'OR', 400, 101, 3, '3.1.90.92.01');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, CATEC)
  VALUES (96, 95, '5002', '2017-05-25', 'DA', -400, 101, 3, '3.1.90.92.01');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (1, 1, '2017-05-05', 1000, 21);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, CODPER, PRODU) VALUES (1, 2, 1, '2017-05-20', -300, 21, 'ESTORNO;PARCIAL');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (95, 1, '2017-04-12', 400, 21);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER, PRODU) VALUES (96, 1, '2017-05-25', -400, 21, 'ANULAÇÃO DO EMPENHO');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (80, 1, '2017-05-02', 1200, 21);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, CODPER) VALUES (80, 2, 1, '2017-05-03', -200, 21);
)SQL");
    EXPECT_EQ(gera("ALQ"),
              QStringList({
                  "10;00000010000002;02;02001;101;03052017;05052017;1;20052017;2;1;ESTORNO,PARCIAL;300,00;",
                  "11;00000010000002;100;300,00;",
                  // A prior-year payable: type 2, but the line's unit and source.
                  "10;00000800000002;02;02001;80;02012017;02052017;1;03052017;2;2; ;200,00;",
                  "11;00000800000002;100;200,00;",
                  // A whole commitment annulled: the annulled commitment, its liquidation's date, the entry's own number;
                  // an expense of earlier years gets its record 12, negative.
                  "10;00000960000001;02;02001;95;10042017;12042017;1;25052017;1;1;ANULAÇÃO DO EMPENHO;400,00;",
                  "11;00000960000001;100;400,00;",
                  "12;00000960000001;05;2017;-400,00;",
              }));
}

// A month with liquidations but no annulment still gives ALQ a lone 99 record, unlike the empty
// LQD file.
TEST_F(ArquivoLQD, MesSemAnulacoesDeLiquidacaoGravaRegistro99) {
    dados(Empenhos);
    dados("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (1, 1, '2017-05-05', 1000, 21);");
    EXPECT_EQ(gera("ALQ"), QStringList({"99;"}));
}
