// LAO and AOC (the budget-change laws and decrees of the month), CRONEM (the monthly twelfth of the budget)
// and METAREAL: the records as the court reads them, the city hall against the other
// entities, "99" against an empty file, and the validation-log entries of the checks.

#include "files/monthly/despesa_teste.h"

using namespace despesa_teste;

namespace {

// Fixture for the budget-change routines, built on the expense-file fixture. Each run is for the
// city hall unless a test calls entidade.
class ArquivosAlteracoes : public ArquivoDespesa {
protected:
    void SetUp() override {
        ArquivoDespesa::SetUp();
        gerador->ctx.prefeitura = true;
    }

    // The entity of the run: 1 the city hall (organ "02"), 2 the chamber (organ "01").
    void entidade(int e) {
        // The three context fields are set together so they agree. Any value but 1 gets prefeitura
        // false and organ "01", as entity 3 does in the CRONEM test.
        gerador->ctx.entidade = e;
        gerador->ctx.prefeitura = e == 1;
        gerador->ctx.codigoOrgao = e == 1 ? QStringLiteral("02") : QStringLiteral("01");
    }
};

// Laws of May (first and last day, a number of blanks, a text with ";" and a line break, one longer than the
// field, one in Windows-1252 only), of the days just outside May, and of July (only a law that authorises
// changes).
const char *const Leis = R"SQL(
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, TIPOLEI, TIPOCREDITO, ARTIGO, JUSTIFICATIVA, VL_AUTORIZADO, AUTPERC)
  VALUES (1, '1234', '2017-05-03', 'LAO', '1', '1', 'Abre crédito suplementar;' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'conforme anexo', 150000, NULL);
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, TIPOLEI, TIPOCREDITO, ARTIGO, JUSTIFICATIVA, VL_AUTORIZADO, AUTPERC)
  VALUES (2, '1234', '2017-05-03', 'LAO', '2', '2', LPAD('', 600, 'x'), 80000, NULL);
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, TIPOLEI, TIPOCREDITO, ARTIGO, JUSTIFICATIVA, VL_AUTORIZADO, AUTPERC)
  VALUES (3, '1235', '2017-05-01', 'LAO', '1', '1', 'Crédito “especial” de € 5 mil', 5000, NULL);
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, TIPOLEI, TIPOCREDITO, ARTIGO, JUSTIFICATIVA, VL_AUTORIZADO, AUTPERC)
  VALUES (4, '  ', '2017-05-15', 'LAO', '1', '1', 'Sem número', 1000, NULL);
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, TIPOLEI, TIPOCREDITO, ARTIGO, JUSTIFICATIVA, VL_AUTORIZADO, AUTPERC)
  VALUES (5, '1240', '2017-05-31', 'AOP', '1', '3', 'Autoriza; remanejamento', NULL, 10);
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, TIPOLEI, TIPOCREDITO, ARTIGO, JUSTIFICATIVA, VL_AUTORIZADO, AUTPERC)
  VALUES (6, '', '2017-05-12', 'AOP', '2', '4', 'Sem número', NULL, 5);
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, TIPOLEI, TIPOCREDITO, ARTIGO, JUSTIFICATIVA, VL_AUTORIZADO, AUTPERC)
  VALUES (7, '1199', '2017-04-30', 'LAO', '1', '1', 'De abril', 1, NULL);
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, TIPOLEI, TIPOCREDITO, ARTIGO, JUSTIFICATIVA, VL_AUTORIZADO, AUTPERC)
  VALUES (8, '1300', '2017-06-01', 'AOP', '1', '1', 'De junho', NULL, 1);
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, TIPOLEI, TIPOCREDITO, ARTIGO, JUSTIFICATIVA, VL_AUTORIZADO, AUTPERC)
  VALUES (9, '1400', '2017-07-10', 'AOP', '3', '2', 'Percentual', NULL, 12.5);
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, TIPOLEI, TIPOCREDITO, ARTIGO, JUSTIFICATIVA, VL_AUTORIZADO, AUTPERC)
  VALUES (10, '1401', '2017-07-11', 'OUT', '1', '1', 'Outra espécie', 1, NULL);
)SQL";

// Resolver text expected with each law-number error.
const QString Resolver = QStringLiteral("VERIFICAR EM: MÓDULO CONTAS - CADASTROS AUXILIARES - CADASTRO DE LEIS");

} // namespace

// Laws dated 30 April, 1 June and of kind OUT never appear. LAO laws give records 10/11 with the
// authorised value. AOP laws give records 20/21 with the percentage, e.g. 10 written "10,00" and
// 12.5 "12,50".
TEST_F(ArquivosAlteracoes, LAOPorEntidadeEMes) {
    dados(Leis);
    // A blank or empty law number is written " " and sorts before "1234" and "1235". The 1234 law
    // has one record 10 and one record 11 per article. ";" is dropped and the CRLF written as ",",
    // so "suplementar;\r\nconforme" becomes "suplementar,conforme". The 600-character text is cut
    // to 512 without any log entry, and the Windows-1252 text passes unchanged.
    const QStringList maio = {
        "10;02; ;15052017;",
        "11; ;1;1;Sem número;1000,00;",
        "10;02;1234;03052017;",
        "11;1234;1;1;Abre crédito suplementar,conforme anexo;150000,00;",
        "11;1234;2;2;" + QString(512, u'x') + ";80000,00;",
        "10;02;1235;01052017;",
        "11;1235;1;1;Crédito “especial” de € 5 mil;5000,00;",
        "20;02; ;12052017;",
        "21; ;2;4;Sem número;5,00;",
        "20;02;1240;31052017;",
        "21;1240;1;3;Autoriza remanejamento;10,00;",
    };
    // Each case gives the entity, the month and the full expected file. Month 13 is the closing of
    // the year.
    const struct {
        const char *caso;
        int entidade, mes;
        QStringList linhas;
    } casos[] = {
        {"city hall, May", 1, 5, maio},
        {"chamber, May: only the closing record", 2, 5, {"99;"}},
        {"city hall, a month without laws", 1, 3, {"99;"}},
        {"city hall, only a law that authorises changes: no 99", 1, 7, {"20;02;1400;10072017;", "21;1400;3;2;Percentual;12,50;"}},
        {"city hall, the closing of the year", 1, 13, {"99;"}},
    };
    // Entity and month are set before each run. The log is read only once, after all five runs.
    for (const auto &c : casos) {
        entidade(c.entidade);
        mes(c.mes);
        EXPECT_EQ(gera("LAO"), c.linhas) << c.caso;
    }
    // The checks of the May run (the other runs find nothing to report), at the lines of records 10 and 20.
    EXPECT_EQ(log(), QList<EntradaLog>({{"ERRO", "NÚMERO DA LEI", "INVÁLIDO OU NÃO INFORMADO.", Resolver, 1},
                                        {"ERRO", "NÚMERO DA LEI", "INVÁLIDO OU NÃO INFORMADO.", Resolver, 8}}));
}

namespace {

// Allocations: 101 and 103 with an initial allocation, 106 opened by the change itself, 107 an
// extraordinary credit without initial allocation (and a classification TABCATEC does not hold). Decrees
// of May: 101 (supplementary, additions from reductions and excess revenue, a reduction), 102 (special,
// opening 106), 103 (resting on a law that authorises changes), 104 (only a reduction), 105 (a kind that
// moves allocations without new resources, its movements on the last day); 099 of April; movements of
// the days just outside May. The law 1234 has two articles.
const char *const Decretos = R"SQL(
UPDATE DESDIS SET DOTAC = 1000, CATEGORIA = '3', GRUPO = '3', MODALIDADE = '90', ELEMENTO = '30', DESDOBRO = '01' WHERE FICHA = 101;
UPDATE DESDIS SET DOTAC = 500, CATEGORIA = '3', GRUPO = '3', MODALIDADE = '90', ELEMENTO = '30', DESDOBRO = '01' WHERE FICHA = 103;
UPDATE DESDIS SET DOTAC = 0, CATEGORIA = '3', GRUPO = '3', MODALIDADE = '90', ELEMENTO = '30', DESDOBRO = '01' WHERE FICHA = 106;
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, CREDITO,
  CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
  VALUES (107, 1, 'N', '02', '02', '0102020', '04', '122', '0002', '2002', 0, 'EX', '3', '3', '90', '30', '77');
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, TIPOLEI, TIPOCREDITO, ARTIGO, VL_AUTORIZADO) VALUES (1, '1234', '2017-05-03', 'LAO', '1', '1', 1000);
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, TIPOLEI, TIPOCREDITO, ARTIGO, VL_AUTORIZADO) VALUES (2, '1234', '2017-05-03', 'LAO', '2', '2', 1000);
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, TIPOLEI, TIPOCREDITO, ARTIGO, AUTPERC) VALUES (3, '1240', '2017-05-20', 'AOP', '1', '1', 10);
INSERT INTO CADDECRETO (DECRETO, DTLAN, TIPO_DECRETO, LEI, DTLEI) VALUES ('101', '2017-05-05', '01', '1234', '2017-05-03');
INSERT INTO CADDECRETO (DECRETO, DTLAN, TIPO_DECRETO, LEI, DTLEI) VALUES ('102', '2017-05-10', '02', '1234', '2017-05-03');
INSERT INTO CADDECRETO (DECRETO, DTLAN, TIPO_DECRETO, LEI, DTLEI) VALUES ('103', '2017-05-22', '01', '1240', '2017-05-20');
INSERT INTO CADDECRETO (DECRETO, DTLAN, TIPO_DECRETO, LEI, DTLEI) VALUES ('104', '2017-05-25', '01', '1234', '2017-05-03');
INSERT INTO CADDECRETO (DECRETO, DTLAN, TIPO_DECRETO, LEI, DTLEI) VALUES ('105', '2017-05-26', '09', '1234', '2017-05-03');
INSERT INTO CADDECRETO (DECRETO, DTLAN, TIPO_DECRETO, LEI, DTLEI) VALUES ('099', '2017-04-20', '01', '1234', '2017-05-03');
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (1, '101', 101, '2017-05-05', 300, 3);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (2, '101', 103, '2017-05-05', -300, 3);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (3, '101', 101, '2017-05-05', 200, 2);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (4, '102', 106, '2017-05-10', 800, 3);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (5, '102', 103, '2017-05-10', -800, 3);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (6, '102', 107, '2017-05-10', 100, 1);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (7, '103', 103, '2017-05-22', 50, 1);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (8, '104', 101, '2017-05-25', -70, 3);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (9, '105', 101, '2017-05-31', 40, 3);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (10, '105', 103, '2017-05-31', -40, 3);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (11, '099', 101, '2017-04-30', 999, 3);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (12, '101', 101, '2017-06-01', 999, 3);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (13, '101', 101, '2017-05-05', 150, 3);
)SQL";

} // namespace

// Decree 101 in May adds 300 and 150 (IE 3, ficha 101) and 200 (IE 2), and takes 300 from ficha
// 103. Record 11 and record 12 show 650 = 300+200+150, and the 999 of 1 June is left out. Record
// 13 splits this by kind: "01" 450 = 300+150, and "02" 200.
TEST_F(ArquivosAlteracoes, AOCPorEntidadeEMes) {
    dados(Decretos);
    // Under kind "01", ficha 101's 300 and 150 are one item of 450, and ficha 103's reduction is
    // item 2 as a positive 300. Decree 102's 100 to the extraordinary ficha 107 has kind " " and
    // blank classification fields. Ficha 106, opened by the decree, has a blank last
    // classification field. Decree 104, with only a reduction, and decree 099 of April are not
    // listed. Decree 105 appears under kind "98" with its 31 May movements.
    const QStringList maio = {
        "10;02;101;05052017;",
        "11;101;101;01;650,00;",
        "12;101;1234;03052017;LAO;1;650,00;",
        "13;101;01;450,00;",
        "13;101;02;200,00;",
        "14;101;01;1;02;02001;04;122;0001;2001; ;339030;100;450,00;",
        "14;101;01;2;02;02003;12;361;0003;2003; ;339030;101;300,00;",
        "14;101;02;1;02;02001;04;122;0001;2001; ;339030;100;200,00;",
        "10;02;102;10052017;",
        "11;102;102;02;900,00;",
        "12;102;1234;03052017;LAO;2;900,00;",
        "13;102; ;100,00;",
        "13;102;01;800,00;",
        "14;102; ;1;02;02002;04;122;0002;2002; ; ; ;100,00;",
        "14;102;01;1;02;02002;04;122;0002;2002; ;339030; ;800,00;",
        "14;102;01;2;02;02003;12;361;0003;2003; ;339030;101;800,00;",
        "10;02;103;22052017;",
        "11;103;103;01;50,00;",
        "12;103;1240;20052017;LAOP; ;50,00;",
        "13;103;03;50,00;",
        "14;103;03;1;02;02003;12;361;0003;2003; ;339030;101;50,00;",
        "10;02;105;26052017;",
        "11;105;105;09;40,00;",
        "12;105;1234;03052017;LAO;3;40,00;",
        "13;105;98;40,00;",
        "14;105;98;1;02;02001;04;122;0001;2001; ;339030;100;40,00;",
        "14;105;98;2;02;02003;12;361;0003;2003; ;339030;101;40,00;",
    };
    // The chamber, March and month 13 each write only the closing record.
    const struct {
        const char *caso;
        int entidade, mes;
        QStringList linhas;
    } casos[] = {
        {"city hall, May", 1, 5, maio},
        {"chamber, May: only the closing record", 2, 5, {"99;"}},
        {"city hall, a month without changes", 1, 3, {"99;"}},
        {"city hall, the closing of the year", 1, 13, {"99;"}},
    };
    for (const auto &c : casos) {
        entidade(c.entidade);
        mes(c.mes);
        EXPECT_EQ(gera("AOC"), c.linhas) << c.caso;
    }
    // None of the four AOC runs writes to the log.
    EXPECT_TRUE(log().isEmpty());
}

// A movement of value 0 neither adds nor reduces: it is no record 14 (the layout has no kind of change
// for it), and the decree is named once in a warning; the decree's other records stay as they were. A
// decree whose movements of the month are all of value 0 is not listed and not warned about.
TEST_F(ArquivosAlteracoes, AOCMovimentoDeValorZeroForaComAviso) {
    dados(Decretos);
    dados("INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (20, '101', 106, '2017-05-05', 0, 3);"
          "INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (21, '103', 101, '2017-05-22', 0, 1);"
          "INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (22, '103', 103, '2017-05-22', 0, 1);"
          "INSERT INTO CADDECRETO (DECRETO, DTLAN, TIPO_DECRETO, LEI, DTLEI) VALUES ('106', '2017-05-27', '01', '1234', '2017-05-03');"
          "INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (23, '106', 101, '2017-05-27', 0, 3);");
    // A single run for the city hall in May, as set by the fixture and the base setup.
    const QStringList linhas = gera("AOC");
    // The same records as without the movements of value 0 (AOCPorEntidadeEMes).
    EXPECT_EQ(registros(linhas, "10"), QStringList({"10;02;101;05052017;", "10;02;102;10052017;", "10;02;103;22052017;", "10;02;105;26052017;"}));
    EXPECT_EQ(registros(linhas, "14"), QStringList({
                                           "14;101;01;1;02;02001;04;122;0001;2001; ;339030;100;450,00;",
                                           "14;101;01;2;02;02003;12;361;0003;2003; ;339030;101;300,00;",
                                           "14;101;02;1;02;02001;04;122;0001;2001; ;339030;100;200,00;",
                                           "14;102; ;1;02;02002;04;122;0002;2002; ; ; ;100,00;",
                                           "14;102;01;1;02;02002;04;122;0002;2002; ;339030; ;800,00;",
                                           "14;102;01;2;02;02003;12;361;0003;2003; ;339030;101;800,00;",
                                           "14;103;03;1;02;02003;12;361;0003;2003; ;339030;101;50,00;",
                                           "14;105;98;1;02;02001;04;122;0001;2001; ;339030;100;40,00;",
                                           "14;105;98;2;02;02003;12;361;0003;2003; ;339030;101;40,00;",
                                       }));
    // No record 14 has "0" as its fourth field.
    for (const QString &l : registros(linhas, "14")) EXPECT_NE(l.split(u';').value(3), "0") << l.toStdString();
    QList<EntradaLog> avisos;
    // The line is set to 0 so the comparison checks the warnings without depending on where the
    // records land.
    for (const EntradaLog &e : log()) avisos << EntradaLog{e.status, e.campo, e.descricao, e.resolver, 0};
    const auto aviso = [](const char *decreto) {
        return EntradaLog{"ADVERTENCIA", "VALOR DA ALTERAÇÃO ORÇAMENTÁRIA",
                          QStringLiteral("O DECRETO %1 TEM MOVIMENTO DE VALOR ZERO, QUE NÃO FOI ENVIADO (NÃO É ACRÉSCIMO NEM REDUÇÃO).").arg(QLatin1String(decreto)),
                          QStringLiteral("VERIFICAR EM: MÓDULO CONTAS - ALTERAÇÕES ORÇAMENTÁRIAS DO DECRETO %1").arg(QLatin1String(decreto)), 0};
    };
    // One warning each for 101 and 103, in that order, and none for 106.
    EXPECT_EQ(avisos, QList<EntradaLog>({aviso("101"), aviso("103")}));
}

// Budget lines are summed per unit and group of the run's entity, then divided by 12. CODLO
// "0102010" is written as organ "02" and unit "02001". Ficha 4 of group 1 gives 12 / 12 = 1,00.
// The chamber's 2400 in group 3 gives 200,00. Within a unit, group 1 comes before group 3.
TEST_F(ArquivosAlteracoes, CRONEMDozeAvosPorUnidadeEGrupoDaEntidade) {
    dados(R"SQL(
INSERT INTO DESORC (FICHA, EMPRESA, CODLO, GRUPO, DOTAC) VALUES (1, 1, '0102010', '3', 1200);
INSERT INTO DESORC (FICHA, EMPRESA, CODLO, GRUPO, DOTAC) VALUES (2, 1, '0102010', '3', 600.06);
INSERT INTO DESORC (FICHA, EMPRESA, CODLO, GRUPO, DOTAC) VALUES (3, 1, '0102030', '4', 1000);
INSERT INTO DESORC (FICHA, EMPRESA, CODLO, GRUPO, DOTAC) VALUES (4, 1, '0102010', '1', 12);
INSERT INTO DESORC (FICHA, EMPRESA, CODLO, GRUPO, DOTAC) VALUES (5, 2, '0101010', '3', 2400);
)SQL");
    // Entity 3 has no DESORC rows, so its file is only "99;".
    const struct {
        const char *caso;
        int entidade;
        QStringList linhas;
    } casos[] = {
        // 1800,06 / 12 = 150,005: written 150,01; 1000 / 12 = 83,3333...
        {"city hall", 1, {"10;02;02001;1;1,00;", "10;02;02001;3;150,01;", "10;02;02003;4;83,33;"}},
        {"chamber: its own lines only", 2, {"10;01;01001;3;200,00;"}},
        {"an entity without budget lines", 3, {"99;"}},
    };
    // The month is not changed, so every case runs in the fixture's period.
    for (const auto &c : casos) {
        entidade(c.entidade);
        EXPECT_EQ(gera("CRONEM"), c.linhas) << c.caso;
    }
    // Neither the rounding of 150,005 nor the empty entity is logged.
    EXPECT_TRUE(log().isEmpty());
}

// Without a TABEMPRESA row of EMPRESA 0, both entities write only "99;" and show the
// no-information image.
TEST_F(ArquivosAlteracoes, METAREALSo99SemEntidadeZero) {
    for (int e : {1, 2}) {
        entidade(e);
        EXPECT_EQ(gera("METAREAL"), QStringList{"99;"}) << e;
        EXPECT_EQ(tela.linhasArquivos.last().imagem, ImagemNenhumaInformacao);
    }
    // Once a company of code 0 exists, the file for either entity has no lines at all, not even
    // "99;".
    dados("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (0, 'CONSOLIDADO', 9);");
    for (int e : {1, 2}) {
        entidade(e);
        EXPECT_EQ(gera("METAREAL"), QStringList{}) << e;
    }
}
