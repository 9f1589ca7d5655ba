// PAREC, REC and ARC over one small revenue plan: ordinary revenue (IPTU in two sources, FPM, a 999...
// row kept as revenue, a 9... row left out), deductions (FUNDEB 95 on the FPM, 95 on a nature outside the
// FUNDEB table, 99 on the IPTU, one without a court code), collections and reversals inside and just
// outside May, another entity's and an extra-budgetary row.

#include "files/monthly/despesa_teste.h"

using namespace despesa_teste;

namespace {

// Checks the PAREC, REC and ARC lines and the log produced from one shared data set: PlanoReceita
// and Arrecadacao are SQL scripts that each test runs with dados before calling gera. The
// parameter table fixes the file, entity and month of each run, and LinhasELog writes them into
// gerador->ctx and the fixture before generating, because gera reads them then. Two further tests
// check that numbering restarts in each file and how plan rows of one nature are split.
const char *const PlanoReceita = R"SQL(
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, CODRENUMERO) VALUES ('1.1.1.2.02.00', 'IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA - IPTU', '1.1.1.2.02.00', '11120200');
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, CODRENUMERO) VALUES ('1.1.1.2.02.00.01', 'IPTU - PRINCIPAL', '1.1.1.2.02.00', '1112020001');
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, CODRENUMERO) VALUES ('1.7.2.1.01.02', 'COTA-PARTE DO FPM “MENSAL” €', '1.7.2.1.01.02', '17210102');
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, CODRENUMERO) VALUES ('95.1721.01.02', 'DEDUÇÃO FUNDEB FPM', '95.1721.01.02', '9517210102');
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, CODRENUMERO) VALUES ('95.1112.02.00', 'DEDUÇÃO FUNDEB IPTU', '95.1112.02.00', '9511120200');
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, CODRENUMERO) VALUES ('99.1112.02.00', 'RESTITUIÇÕES DE IPTU', '99.1112.02.00', '9911120200');
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, CODRENUMERO) VALUES ('9.9.9.0.00', 'RECEITA INTRAORÇAMENTÁRIA DE SERVIÇOS PRESTADOS ENTRE ÓRGÃOS DO MUNICÍPIO – CONTRIBUIÇÃO PATRONAL AO RPPS E DEMAIS', '9.9.9.0.00', '99900000');
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, CODRENUMERO) VALUES ('9.1.0.0.01', 'DEDUÇÃO ANTIGA', '9.1.0.0.01', '91000001');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (501, 1, 'N', '1.1.1.2.02.00.01', '1', '01', '100');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (502, 1, 'N', '1.1.1.2.02.00.01', '1', '01', '101');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (503, 1, 'N', '1.7.2.1.01.02', '1', '01', '100');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (504, 1, 'N', '95.1721.01.02', '1', '01', '101');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (505, 1, 'N', '99.1112.02.00', '1', '01', '100');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (506, 1, 'N', '9.9.9.0.00', '1', '01', '100');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (507, 1, 'N', '9.1.0.0.01', '1', '01', '100');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (508, 1, 'N', NULL, '1', '01', '100');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (509, 1, 'N', '95.1112.02.00', '1', '01', '100');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (510, 2, 'N', '1.1.1.2.02.00.01', '1', '01', '100');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (511, 1, 'S', '1.1.1.2.02.00.01', '1', '01', '100');
)SQL";

// Collections (RECEIT) feed REC and ARC, budget changes (RECALP) feed PAREC; FICHADEDUZ or
// FICHA_DEDUZ points at the revenue ficha a deduction applies to, and that ficha's nature is the
// one written. Rows dated 30 April or 1 June, on ficha 511 (EXTRA 'S') or on the 9.1 row are
// absent from every expected line, and so is the zero amount of RECALP 8.
const char *const Arrecadacao = R"SQL(
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (1, 501, NULL, '2017-05-01', 1000);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (2, 502, NULL, '2017-05-31', 250.50);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (3, 501, NULL, '2017-04-30', 999);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (4, 501, NULL, '2017-06-01', 999);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (5, 503, NULL, '2017-05-10', 50000);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (6, 504, 503, '2017-05-10', -10000);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (7, 506, NULL, '2017-05-15', 77);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (8, 507, NULL, '2017-05-15', 88);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (9, 508, 503, '2017-05-16', -5);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (10, 509, 501, '2017-05-17', -30);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (11, 505, 501, '2017-05-17', -20);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (12, 501, NULL, '2017-05-20', -100);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (13, 504, 503, '2017-05-20', 400);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (14, 510, NULL, '2017-05-20', 500);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (15, 511, NULL, '2017-05-20', 600);
INSERT INTO RECALP (CODIGO, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (1, 501, NULL, '2017-05-02', 5000);
INSERT INTO RECALP (CODIGO, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (2, 502, NULL, '2017-05-31', -300);
INSERT INTO RECALP (CODIGO, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (3, 501, NULL, '2017-05-03', -200);
INSERT INTO RECALP (CODIGO, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (4, 504, 503, '2017-05-04', -1000);
INSERT INTO RECALP (CODIGO, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (5, 504, 503, '2017-05-05', 150);
INSERT INTO RECALP (CODIGO, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (6, 507, NULL, '2017-05-05', 10);
INSERT INTO RECALP (CODIGO, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (7, 501, NULL, '2017-06-01', 70);
INSERT INTO RECALP (CODIGO, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (8, 501, NULL, '2017-05-09', 0);
INSERT INTO RECALP (CODIGO, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (9, 510, NULL, '2017-05-09', 40);
)SQL";

// The origin row's name, not that of the ficha's own row 'IPTU - PRINCIPAL': records carry the
// nature's first eight digits, 11120200, and the name of the row it comes from.
const QString Iptu = QStringLiteral("IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA - IPTU");
// Text written for deduction 95 on the FPM nature; it differs from the plan name 'DEDUÇÃO FUNDEB
// FPM', so it is not read from RECTAB.
const QString FundebFpm = QStringLiteral("DEDUÇÃO DE RECEITA PARA FORMAÇÃO DO FUNDEB - FPM");

// entidade selects the EMPRESA rows and the organ code; log is compared whole and in order.
struct Caso {
    const char *nome;
    const char *arquivo;
    int entidade;
    int mes;
    QStringList linhas;
    QList<EntradaLog> log;
};

// gtest prints a failing parameter through this PrintTo, found by argument-dependent lookup in
// this namespace, so a failure shows the case's name.
void PrintTo(const Caso &c, std::ostream *os) { *os << c.nome; }

// The entry for deducting ficha 508, whose plan code is NULL, pointing at the twelfth REC line,
// its record 10.
const QList<EntradaLog> SemCodigo = {{"ERRO", "CÓDIGO DA DEDUÇÃO DA RECEITA DO SICOM-MG", "NÃO INFORMADO.",
                                      "INFORMAR EM MÓDULO GERADOR > CONTAS > DEDUÇÕES DA RECEITA.", 12}};

// REC's IPTU record, 1250,50, is 1000 on ficha 501 (source 100) plus 250,50 on ficha 502 (source
// 101); receipt 12's -100 is not netted there but goes to ARC. Deductions are written positive,
// with fourth field 1 instead of 2, under the deducted ficha's nature: -30 and -20 on 501, -5 and
// -10000 on 503. In ARC a negative collection and a positive deduction (+400) are reversals. In
// PAREC 5000 is an increase and -200 with -300 a reduction of 500 split by source; on the
// deduction -1000 is an increase and 150 a reduction.
const Caso Casos[] = {
    {"REC_arrecadacao_e_deducoes", "REC", 1, 5,
     {
         "10;1;02;2; ;11120200;" + Iptu + ";1250,50;",
         "11;1;100;1000,00;",
         "11;1;101;250,50;",
         "10;2;02;2; ;17210102;COTA-PARTE DO FPM “MENSAL” €;50000,00;",
         "11;2;100;50000,00;",
         // A 999... plan row stays revenue; its name is cut to the field's 100 characters.
         "10;3;02;2; ;99900000;RECEITA INTRAORÇAMENTÁRIA DE SERVIÇOS PRESTADOS ENTRE ÓRGÃOS DO MUNICÍPIO – CONTRIBUIÇÃO PATRONAL AO;77,00;",
         "11;3;100;77,00;",
         // 95 on a nature outside the FUNDEB table: no text, no error.
         "10;4;02;1;95;11120200; ;30,00;",
         "11;4;100;30,00;",
         "10;5;02;1;99;11120200;OUTRAS DEDUÇÕES;20,00;",
         "11;5;100;20,00;",
         // The deducting row without plan code: written with empty code and text, logged.
         "10;6;02;1; ;17210102; ;5,00;",
         "11;6;100;5,00;",
         "10;7;02;1;95;17210102;" + FundebFpm + ";10000,00;",
         "11;7;101;10000,00;",
     },
     // The plan row's name cut to the field is a warning of its line.
     QList<EntradaLog>{{"ADVERTENCIA", "DESCRIPTION (CAMPO 7 DO REGISTRO 10)",
                        "O TEXTO TEM 114 CARACTERES E FOI CORTADO NAS 100 POSIÇÕES DO CAMPO.",
                        "RESUMIR O TEXTO NA ORIGEM EM NO MÁXIMO 100 CARACTERES.", 6}} + SemCodigo},
    {"ARC_estornos_positivos_numerados_de_novo", "ARC", 1, 5,
     {
         "20;02;1;2; ;11120200;" + Iptu + ";100,00;",
         "21;1;100;100,00;",
         "20;02;2;1;95;17210102;" + FundebFpm + ";400,00;",
         "21;2;101;400,00;",
     },
     {}},
    {"PAREC_acrescimo_reducao_e_deducao", "PAREC", 1, 5,
     {
         "10;1;02;2; ;11120200;1;" + Iptu + ";5000,00;",
         "11;1;100;5000,00;",
         "10;2;02;2; ;11120200;2;" + Iptu + ";500,00;",
         "11;2;100;200,00;",
         "11;2;101;300,00;",
         // The same negative amount on a deduction is an increase.
         "10;3;02;1;95;17210102;1;" + FundebFpm + ";1000,00;",
         "11;3;101;1000,00;",
         "10;4;02;1;95;17210102;2;" + FundebFpm + ";150,00;",
         "11;4;101;150,00;",
     },
     {}},
    {"REC_outra_entidade", "REC", 2, 5, {"10;1;01;2; ;11120200;" + Iptu + ";500,00;", "11;1;100;500,00;"}, {}},
    {"PAREC_outra_entidade", "PAREC", 2, 5, {"10;1;01;2; ;11120200;1;" + Iptu + ";40,00;", "11;1;100;40,00;"}, {}},
    {"REC_mes_sem_movimento", "REC", 1, 3, {"99;"}, {}},
    {"ARC_mes_sem_movimento", "ARC", 1, 3, {"99;"}, {}},
    {"PAREC_mes_sem_movimento", "PAREC", 1, 3, {"99;"}, {}},
    {"REC_mes_13", "REC", 1, 13, {"99;"}, {}},
    {"PAREC_mes_13", "PAREC", 1, 13, {"99;"}, {}},
};

// Parameterized fixture; ReceitaDoMes serves the tests that set their own data or order.
class ReceitaMensal : public ArquivoDespesa, public ::testing::WithParamInterface<Caso> {};
class ReceitaDoMes : public ArquivoDespesa {};

} // namespace

TEST_P(ReceitaMensal, LinhasELog) {
    const Caso &c = GetParam();
    dados(PlanoReceita);
    dados(Arrecadacao);
    // Entity 1 writes organ code "02", any other "01"; entity 2 sees only ficha 510 (EMPRESA 2),
    // giving REC 500,00 from receipt 14 and PAREC 40,00 from RECALP 9.
    gerador->ctx.entidade = c.entidade;
    gerador->ctx.codigoOrgao = c.entidade == 1 ? QStringLiteral("02") : QStringLiteral("01");
    // Months 3 and 13 have no movement in the data, so those runs expect only "99;".
    mes(c.mes);
    EXPECT_EQ(gera(QString::fromUtf8(c.arquivo)), c.linhas);
    EXPECT_EQ(log(), c.log);
}

INSTANTIATE_TEST_SUITE_P(Casos, ReceitaMensal, ::testing::ValuesIn(Casos),
                         [](const auto &info) { return std::string(info.param.nome); });

// The three files in one run: each numbers its records from 1, whatever the files before it wrote.
TEST_F(ReceitaDoMes, NumeracaoRecomecaEmCadaArquivo) {
    dados(PlanoReceita);
    dados(Arrecadacao);
    // The three files come from one generator in the order PAREC, REC, ARC, so a count left over
    // by one file would show in the next one's first record.
    const QStringList parec = gera(QStringLiteral("PAREC"));
    const QStringList rec = gera(QStringLiteral("REC"));
    const QStringList arc = gera(QStringLiteral("ARC"));
    ASSERT_FALSE(parec.isEmpty());
    ASSERT_FALSE(rec.isEmpty());
    ASSERT_FALSE(arc.isEmpty());
    // ARC writes the organ code before the sequence number, so its first record is checked as
    // "20;02;1;" rather than "10;1;".
    EXPECT_TRUE(parec[0].startsWith(QStringLiteral("10;1;")));
    EXPECT_TRUE(rec[0].startsWith(QStringLiteral("10;1;")));
    EXPECT_TRUE(arc[0].startsWith(QStringLiteral("20;02;1;")));
}

// Two originating plan rows whose numbers share their first eight digits are two records of the same
// nature (one per name); each carries only its own sources, so that each adds up.
TEST_F(ReceitaDoMes, NaturezaRepetidaComNomesDiferentesCadaUmComSuasFontes) {
    // Numbers 1310010001 and 1310010002 both cut to 13100100; sources 100 and 101 stay with fichas
    // 601 and 602, so record 1 holds 10,00 and record 2 holds 20,00.
    dados(R"SQL(
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, CODRENUMERO) VALUES ('1.3.1', 'ALUGUÉIS DE IMÓVEIS', '1.3.1', '1310010001');
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, CODRENUMERO) VALUES ('1.3.2', 'ALUGUÉIS DE MÁQUINAS', '1.3.2', '1310010002');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (601, 1, 'N', '1.3.1', '1', '01', '100');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (602, 1, 'N', '1.3.2', '1', '01', '101');
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (1, 601, NULL, '2017-05-05', 10);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (2, 602, NULL, '2017-05-06', 20);
)SQL");
    EXPECT_EQ(gera(QStringLiteral("REC")), QStringList({
                                               "10;1;02;2; ;13100100;ALUGUÉIS DE IMÓVEIS;10,00;",
                                               "11;1;100;10,00;",
                                               "10;2;02;2; ;13100100;ALUGUÉIS DE MÁQUINAS;20,00;",
                                               "11;2;101;20,00;",
                                           }));
}
