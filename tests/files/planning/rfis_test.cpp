// RFIS: no risk gives "99"; each risk gives a record 10 and a record 11 under the same running number
// (zero-filled: the identifiers are whole-number fields), descriptions cut to 50 characters and without
// line breaks.

#include "receita_teste.h"

using namespace receita_teste;


// With no LDO_RISCOS row the file is only the closing "99" record, the screen shows the
// no-information image, and nothing is logged.
TEST_F(ArquivosReceita, RfisSemRiscosSoORegistro99) {
    g.geraArquivo(QStringLiteral("RFIS"));
    EXPECT_EQ(arquivo(QStringLiteral("RFIS.CSV")), linhas({QStringLiteral("99;")}));
    EXPECT_EQ(tela.linhasArquivos.last().imagem, ImagemNenhumaInformacao);
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(ArquivosReceita, RfisRiscoEProvidenciaComOMesmoNumero) {
    // Risk 1's description passes 50 characters and is expected cut to its first words within that
    // limit, and its 150000.005 is expected as 150000,01. Risk 2's texts hold CR LF and a lone LF,
    // which are expected to be dropped with nothing in their place, and its NULL VANO2 is expected
    // as 0,00.
    executa(QStringLiteral(
        "INSERT INTO LDO_RISCOS (COD, ANO, DESC1, VANO1, DESC2, VANO2, TIPO) VALUES (1, '2017',"
        " 'DEMANDAS JUDICIAIS TRABALHISTAS E PREVIDENCIÁRIAS CONTRA O MUNICÍPIO', 150000.005,"
        " 'RESERVA DE CONTINGÊNCIA', 150000, '1');\n"
        "INSERT INTO LDO_RISCOS (COD, ANO, DESC1, VANO1, DESC2, VANO2, TIPO) VALUES (2, '2017',"
        " 'FRUSTRAÇÃO' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'DE ARRECADAÇÃO', 320000,"
        " 'LIMITAÇÃO DE EMPENHO' || ASCII_CHAR(10) || 'E MOVIMENTAÇÃO', NULL, '2');\n"));
    g.geraArquivo(QStringLiteral("RFIS"));
    EXPECT_EQ(arquivo(QStringLiteral("RFIS.CSV")),
              linhas({
                  QStringLiteral("10;000000000000001;02;2017;10;DEMANDAS JUDICIAIS TRABALHISTAS E PREVIDENCIÁRIAS;150000,01;"),
                  QStringLiteral("11;000000000000001;000001;RESERVA DE CONTINGÊNCIA;150000,00;"),
                  QStringLiteral("10;000000000000002;02;2017;10;FRUSTRAÇÃODE ARRECADAÇÃO;320000,00;"),
                  QStringLiteral("11;000000000000002;000002;LIMITAÇÃO DE EMPENHOE MOVIMENTAÇÃO;0,00;"),
              }));
    // Four lines, a record 10 and a record 11 per risk; no "99" is written when there are risks.
    EXPECT_EQ(tela.linhasArquivos.last().linhas(), "4");
    EXPECT_EQ(tela.linhasArquivos.last().imagem, ImagemComSucesso);
    EXPECT_TRUE(log().isEmpty());
}
