// MTBIARREC: always one line of six bimester totals; a revenue code budgeted in several allocation rows
// counts once; a blank month does not blank its bimester.

#include "receita_teste.h"

using namespace receita_teste;


TEST_F(ArquivosReceita, MtbiarrecSemPrevisaoUmaLinhaZerada) {
    g.geraArquivo(QStringLiteral("MTBIARREC"));
    EXPECT_EQ(arquivo(QStringLiteral("MTBIARREC.CSV")), linhas({QStringLiteral("0,00;0,00;0,00;0,00;0,00;0,00;")}));
    EXPECT_EQ(tela.linhasArquivos.last().linhas(), "1");
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(ArquivosReceita, MtbiarrecSomaPorBimestre) {
    executa(QStringLiteral(
        "INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, CODRENUMERO) VALUES ('1721.01.02', 'FPM', '1721.01.02', '17210102');\n"
        // The FPM is budgeted in two sources: its forecast must still count once.
        "INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (1, 1, '1721.01.02', 7000);\n"
        "INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (2, 1, '1721.01.02', 5000);\n"
        "INSERT INTO PREREC (CODRE, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, VJULHO, VAGOSTO, VSETEMBRO,"
        " VOUTUBRO, VNOVEMBRO, VDEZEMBRO) VALUES ('1721.01.02', 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000,"
        " 1000, 1000, 1000);\n"
        // No budget row; December left blank; cents rounded half away from zero.
        "INSERT INTO PREREC (CODRE, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, VJULHO, VAGOSTO, VSETEMBRO,"
        " VOUTUBRO, VNOVEMBRO, VDEZEMBRO) VALUES ('1112.02', 100.005, 0, 200, 0, 0, 0, 0, 0, 0, 0, 300, NULL);\n"));
    g.geraArquivo(QStringLiteral("MTBIARREC"));
    EXPECT_EQ(arquivo(QStringLiteral("MTBIARREC.CSV")),
              linhas({QStringLiteral("2100,01;2200,00;2000,00;2000,00;2000,00;2300,00;")}));
    EXPECT_TRUE(log().isEmpty());
}
