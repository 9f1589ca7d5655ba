// NTF (the invoices of the month's liquidations) and CVC (the entity's vehicles and equipment: bought,
// fuelled, on school routes, written off).

#include "files/monthly/despesa_teste.h"

using namespace despesa_teste;

namespace {

// Empty fixtures over ArquivoDespesa; each only names the TEST_F suite for its file.
class ArquivoNTF : public ArquivoDespesa {};
class ArquivoCVC : public ArquivoDespesa {};

// The company 1 (CNPJ 18000010000120) with its address; the person 3 without city, postal code, state.
// Commitments 1 (liquidated on 05/05 and on the last day of May, and on 1 June), 2 (on 10/05), 3 (the
// person's, on 12/05), 4 (a prior-year payable of the unit 02/04 in its year, on 15/05).
const char *const Liquidacoes = R"SQL(
UPDATE DESFOR SET CEPCI = 'BELO HORIZONTE', CEP = '30.130-000', UF = 'MG', INEST = '062.123.456/0001', INSCIM = '12.345-6' WHERE CODIF = 1;
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF) VALUES (1, '101', '2017-04-10', 'OR', 2000, 101, 1);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF) VALUES (2, '102', '2017-05-02', 'OR', 500, 103, 1);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF) VALUES (3, '103', '2017-05-03', 'OR', 300, 101, 3);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT) VALUES (4, '80', '2016-11-02', 'OR', 90, 902, 1, 2016, '0204001');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '2017-05-05', 600);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 2, '2017-05-31', 400);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 3, '2017-06-01', 100);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (2, 1, '2017-05-10', 500);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (3, 1, '2017-05-12', 300);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (4, 1, '2017-05-15', 90);
)SQL";

// NTF writes one record 10 per invoice, holding the sum of its May liquidations, then one record
// 20 per liquidation. Invoice 1234 covers 1/1 and 1/2 (600 + 400.25 = 1000,25); its June part,
// 1/3, is left out. The issuer's document kind is 2 for the company's CNPJ and 1 for the person's
// CPF. The registrations and the postal code go out as digits only, so 062.123.456/0001 becomes
// 0621234560001 and 30.130-000 becomes 30130000.
TEST_F(ArquivoNTF, NotasDasLiquidacoesDoMes) {
    dados(Liquidacoes);
    dados(R"SQL(
-- One national electronic invoice over two liquidations of May (and a third part in June, not here).
INSERT INTO NOTA (NOTA, SERIE, ELETRONICA, NFE_CHAVE_ACESSO, DTLAN, DTVENC, VALOR, PKEMP, NUMSUB)
  VALUES ('1234', '1', '1', '31170518000010000120550010000012341000012345', '2017-05-05', '2017-06-05', 600, 1, 1);
INSERT INTO NOTA (NOTA, SERIE, ELETRONICA, NFE_CHAVE_ACESSO, DTLAN, DTVENC, VALOR, PKEMP, NUMSUB)
  VALUES ('1234', '1', '1', '31170518000010000120550010000012341000012345', '2017-05-05', '2017-06-05', 400.25, 1, 2);
INSERT INTO NOTA (NOTA, SERIE, ELETRONICA, NFE_CHAVE_ACESSO, DTLAN, DTVENC, VALOR, PKEMP, NUMSUB)
  VALUES ('1234', '1', '1', '31170518000010000120550010000012341000012345', '2017-05-05', '2017-06-05', 99, 1, 3);
-- A key typed from another issuer's invoice.
INSERT INTO NOTA (NOTA, SERIE, ELETRONICA, NFE_CHAVE_ACESSO, DTLAN, DTVENC, VALOR, PKEMP, NUMSUB)
  VALUES ('77', 'a1', '4', '31170511222333000181550010000000771000000774', '2017-05-10', NULL, 500, 2, 1);
-- A printed invoice of the person with no address, and a municipal one without its key.
INSERT INTO NOTA (NOTA, SERIE, ELETRONICA, NFE_AUTORIZACAO, DTLAN, VALOR, PKEMP, NUMSUB) VALUES ('55', 'b', '3', '123456', '2017-05-12', 300, 3, 1);
INSERT INTO NOTA (NOTA, SERIE, ELETRONICA, DTLAN, VALOR, PKEMP, NUMSUB) VALUES ('9', NULL, '2', '2017-05-15', 90, 4, 1);
)SQL");
    // Fields 12 to 15 of record 10 are the kind, the access key, the municipal key and the
    // authorisation number; the printed invoice 55 sends only 123456 among them. For the payable
    // of commitment 4, record 20 carries unit 04000 and its own commitment date, 02112016.
    EXPECT_EQ(gera("NTF"),
              QStringList({
                  "10;1;02;1234; ;2;18000010000120;0621234560001;123456;BELO HORIZONTE;30130000;MG;1;31170518000010000120550010000012341000012345; ; ;05052017;05062017;1000,25;0,00;1000,25;",
                  "20;1234; ;2;18000010000120;31170518000010000120550010000012341000012345;05052017;02001;10042017;101;05052017;1;",
                  "20;1234; ;2;18000010000120;31170518000010000120550010000012341000012345;05052017;02001;10042017;101;31052017;2;",
                  "10;2;02;77; ;2;18000010000120;0621234560001;123456;BELO HORIZONTE;30130000;MG;4;31170511222333000181550010000000771000000774; ; ;10052017; ;500,00;0,00;500,00;",
                  "20;77; ;2;18000010000120;31170511222333000181550010000000771000000774;10052017;02003;02052017;102;10052017;1;",
                  "10;3;02;55;B;1;89123456728; ; ; ; ; ;3; ; ;123456;12052017; ;300,00;0,00;300,00;",
                  "20;55;B;1;89123456728; ;12052017;02001;03052017;103;12052017;1;",
                  "10;4;02;9; ;2;18000010000120;0621234560001;123456;BELO HORIZONTE;30130000;MG;2; ; ; ;15052017; ;90,00;0,00;90,00;",
                  "20;9; ;2;18000010000120; ;15052017;04000;02112016;80;15052017;1;",
              }));
    const QString liquidacao = QStringLiteral("INFORMAR EM: MÓDULO CONTAS - LIQUIDAÇÃO");
    const QString fornecedor = QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CADASTRO AUXILIARES - FORNECEDORES.");
    EXPECT_EQ(log(), QList<EntradaLog>({
                         {"ERRO", "CHAVE DE ACESSO",
                          "O número informado do 7º ao 20º dígito (11222333000181), deve ser igual ao número do documento do emitente (18000010000120)",
                          liquidacao, 4},
                         {"ERRO", "NOME DA CIDADE DO FORNEC: 89123456728 - ", "NÃO INFORMADO.", fornecedor, 6},
                         {"ERRO", "CEP FORNEC: 89123456728 - ", "NÃO INFORMADO.", fornecedor, 6},
                         {"ERRO", "UF FORNEC: 89123456728 - ", "NÃO INFORMADO.", fornecedor, 6},
                         {"ERRO", "CHAVE DE ACESSO MUNICIPAL", "NÃO INFORMADO.", liquidacao, 8},
                         {"ERRO", "SERIE DA NOTA FISCAL", "NÃO INFORMADO.", "INFORMAR EM: MÓDULO CONTAS - LIQUIDAÇÃO DO EMPENHO 80", 9},
                     }));
}

// Each case leaves one invoice of value 1 on liquidation 1 of commitment 2, so the file holds
// exactly its record 10 and its record 20. The series x is sent upper-case only for kinds 2 and 3
// and for a missing kind. Only kinds 1 and 4 send the access key, and kind 4 logs an error without
// one; kind 2 sends the municipal key instead.
TEST_F(ArquivoNTF, TipoDaNotaDecideChaveESerie) {
    dados(Liquidacoes);
    // Digits 7 to 20 of this key equal company 1's CNPJ, so the kinds that send it log no key
    // error.
    const QString chave = QStringLiteral("31170518000010000120550010000012341000012345");
    struct Caso {
        const char *eletronica;
        bool comChave;
        QStringList registro10; // series, kind, key, municipal key
        const char *erro;       // label of the first error, or ""
    } casos[] = {
        {"1", true, {" ", "1", chave, " "}, ""},
        {"4", false, {" ", "4", " ", " "}, "CHAVE DE ACESSO"},
        {"2", true, {"X", "2", " ", "MUN-1"}, ""},
        {"3", true, {"X", "3", " ", " "}, ""},
        {"", true, {"X", " ", " ", " "}, "INFORMAR SE A NOTA FISCAL É ELETRÔNICA"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string("kind ") + c.eletronica);
        dados("DELETE FROM NOTA;");
        // NULLIF turns an empty kind or key into NULL, so the last case has no kind, and no case
        // without comChave stores a key.
        bd.banco.executaScript(QStringLiteral("INSERT INTO NOTA (NOTA, SERIE, ELETRONICA, NFE_CHAVE_ACESSO, NFE_CHAVE_ACESSO_MUN, DTLAN, VALOR, PKEMP, NUMSUB)"
                                              " VALUES ('1', 'x', NULLIF('%1', ''), NULLIF('%2', ''), 'MUN-1', '2017-05-10', 1, 2, 1);")
                                   .arg(QString::fromLatin1(c.eletronica), c.comChave ? chave : QString()));
        // Clears the log between cases, since only its first entry is compared.
        gerador->Log.reinicia();
        const QStringList linhas = gera(QStringLiteral("NTF"));
        ASSERT_EQ(linhas.size(), 2);
        const QStringList f = campos(linhas[0]);
        EXPECT_EQ(QStringList({f[4], f[12], f[13], f[14]}), c.registro10);
        const QList<EntradaLog> l = log();
        // Only the label of the first entry is checked; an empty erro means the case must log
        // nothing.
        if (*c.erro) {
            ASSERT_FALSE(l.isEmpty());
            EXPECT_EQ(l[0].campo, QString::fromUtf8(c.erro));
        } else {
            EXPECT_TRUE(l.isEmpty());
        }
    }
}

// The only invoice belongs to the liquidation of 1 June, outside May, so NTF writes just the 99
// record.
TEST_F(ArquivoNTF, MesSemNotasGravaRegistro99) {
    dados(Liquidacoes);
    dados("INSERT INTO NOTA (NOTA, ELETRONICA, DTLAN, VALOR, PKEMP, NUMSUB) VALUES ('1', '3', '2017-06-01', 10, 1, 3);");
    EXPECT_EQ(gera("NTF"), QStringList({"99;"}));
}

// The city hall's bus (a vehicle of its own fleet, whose registered owner is not sent), a digger of a
// person's (equipment: no plate, the chassis as serial number), the chamber's car; fuel of May for the
// bus; school routes; write-offs.
const char *const Frota = R"SQL(
INSERT INTO VEICULO_MARCA (CODIGO_MAR, DESCRICAO_MAR) VALUES (1, 'VOLKSWAGEN');
INSERT INTO CENTROCUSTO (CODCCUSTO, PLACA, ORGAO, UNIDADE, EMPRESA) VALUES (1, 'ABC1234', '02', '01', 1);
INSERT INTO CENTROCUSTO (CODCCUSTO, PLACA, ORGAO, UNIDADE, EMPRESA) VALUES (2, 'MAQ0001', '02', '03', 1);
INSERT INTO CENTROCUSTO (CODCCUSTO, PLACA, ORGAO, UNIDADE, EMPRESA) VALUES (3, 'CAM0001', '01', '01', 2);
INSERT INTO CENTROCUSTO (CODCCUSTO, PLACA, ORGAO, UNIDADE, EMPRESA) VALUES (4, 'OLD0001', '02', '02', 1);
INSERT INTO CENTROCUSTO (CODCCUSTO, PLACA, ORGAO, UNIDADE, EMPRESA) VALUES (5, 'OLD0002', '02', '02', 1);
INSERT INTO CENTROCUSTO (CODCCUSTO, PLACA, ORGAO, UNIDADE, EMPRESA) VALUES (6, 'OLD0003', '02', '02', 1);
INSERT INTO VEICULO (PLACA, TIPO_TCE, SUBTIPO_TCE, MODELO, ANO, CHASSI, RENAVAM, VINCULO_TCE, DESLOCAMENTO_TCE, HORIMETRO, KMINICIAL, AQUISICAO, CODIGO_MARCA_VEI, CODIF_TERCEIRO)
  VALUES ('ABC1234', '03', '01', 'ÔNIBUS ESCOLAR', '2016', '9BWZZZ377VT004251', '00123456789', '01', '01', 'N', 1000, '2017-05-31', 1, 1);
INSERT INTO VEICULO (PLACA, TIPO_TCE, SUBTIPO_TCE, MODELO, ANO, CHASSI, RENAVAM, VINCULO_TCE, DESLOCAMENTO_TCE, HORIMETRO, KMINICIAL, AQUISICAO, CODIGO_MARCA_VEI, CODIF_TERCEIRO)
  VALUES ('MAQ0001', '05', '02', 'RETROESCAVADEIRA', '2015', 'SERIE12345678901234567890', '999', '02', '02', 'S', 0, '2017-05-01', NULL, 3);
INSERT INTO VEICULO (PLACA, TIPO_TCE, SUBTIPO_TCE, MODELO, ANO, VINCULO_TCE, AQUISICAO, CODIGO_MARCA_VEI)
  VALUES ('CAM0001', '03', '01', 'SEDAN', '2017', '01', '2017-05-10', 1);
INSERT INTO VEICULO (PLACA, TIPO_TCE, MODELO, AQUISICAO, BAIXADO, DTBAIXA, TIPOBAIXA_TCE, NOTAEXPBAIXA)
  VALUES ('OLD0001', '03', 'CAMINHÃO', '2001-01-01', 'S', '2017-05-20', '99', 'SINISTRO COM PERDA TOTAL');
INSERT INTO VEICULO (PLACA, TIPO_TCE, MODELO, AQUISICAO, BAIXADO, DTBAIXA, TIPOBAIXA_TCE, NOTAEXPBAIXA)
  VALUES ('OLD0002', '03', 'PICAPE', '2001-01-01', 'S', '2017-05-02', NULL, 'LEILÃO');
INSERT INTO VEICULO (PLACA, TIPO_TCE, MODELO, AQUISICAO, BAIXADO, DTBAIXA, TIPOBAIXA_TCE, NOTAEXPBAIXA)
  VALUES ('OLD0003', '03', 'MOTO', '2001-01-01', 'S', '2017-06-01', '01', 'LEILÃO');
INSERT INTO CADEST (CADPRO, DISC1, TIPOPRO_TCE) VALUES ('GAS', 'GASOLINA COMUM', '01 - COMBUSTIVEL');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF) VALUES (1, '0101/2017', '2017-04-10', 'OR', 2000, 101, 1);
INSERT INTO REQUI (REQUI, PKEMP_REQUI, NEMPG_REQUI, DTPAG) VALUES (1, 1, '0101/2017', '2017-05-10');
INSERT INTO REQUI (REQUI, PKEMP_REQUI, NEMPG_REQUI, DTPAG) VALUES (2, 1, '0101/2017', '2017-05-31');
INSERT INTO REQUI (REQUI, PKEMP_REQUI, NEMPG_REQUI, DTPAG) VALUES (3, 1, '0101/2017', '2017-06-01');
INSERT INTO ICADREQ (REQUI, ITEM, CADPRO, PLACA, CODCCUSTO, QUAN2, VATO2, KM) VALUES (1, 1, 'GAS', 'ABC1234', 1, 40, 200, 1500);
INSERT INTO ICADREQ (REQUI, ITEM, CADPRO, PLACA, CODCCUSTO, QUAN2, VATO2, KM) VALUES (2, 1, 'GAS', 'ABC1234', 1, 35.1234, 180.5, 1720);
INSERT INTO ICADREQ (REQUI, ITEM, CADPRO, PLACA, CODCCUSTO, QUAN2, VATO2, KM) VALUES (3, 1, 'GAS', 'ABC1234', 1, 10, 50, 1900);
INSERT INTO ICADREQ (REQUI, ITEM, CADPRO, PLACA, CODCCUSTO, QUAN2, VATO2, KM) VALUES (1, 2, 'GAS', NULL, 1, 5, 25, NULL);
INSERT INTO ROTAS_ESCOLARES (CODIGO, PLACA, MES, NOME_ESTAB, LOCALIDADE, QTD_DIAS, DISTANCIA, NRO_PASSAG, TURNO)
  VALUES (1, 'ABC1234', '05', 'ESCOLA MUNICIPAL RURAL', 'ZONA RURAL - CÓRREGO FUNDO', 20, 1234.5, 600, '04');
INSERT INTO ROTAS_ESCOLARES (CODIGO, PLACA, MES, NOME_ESTAB, LOCALIDADE, QTD_DIAS, DISTANCIA, NRO_PASSAG, TURNO)
  VALUES (2, 'ABC1234', '06', 'ESCOLA ESTADUAL', 'CENTRO', 18, 500, 300, '01');
INSERT INTO ROTAS_ESCOLARES (CODIGO, PLACA, MES, NOME_ESTAB, LOCALIDADE, QTD_DIAS, DISTANCIA, NRO_PASSAG, TURNO)
  VALUES (3, 'CAM0001', '05', 'ESCOLA DA CÂMARA', 'CENTRO', 1, 1, 1, '01');
)SQL";

// Only the city hall's vehicles (EMPRESA 1) appear; the chamber's car and its route are left out.
// Record 10 goes only to vehicles acquired in the month, and its unit joins ORGAO and UNIDADE, so
// ORGAO 02 and UNIDADE 03 give 02003. Record 20 sums May's fuel: 40 + 35.1234 = 75,1234 and 200 +
// 180.5 = 380,50, from km 1500 to 1720. The June requisition and the item without a plate are left
// out. Record 40 sends the explanation only with type 99, so OLD0002, having no type, sends both
// blank.
TEST_F(ArquivoCVC, VeiculosGastosRotasEBaixasDoMes) {
    dados(Frota);
    EXPECT_EQ(gera("CVC"),
              QStringList({
                  "10;02;02001;ABC1234;03;01;ÔNIBUS ESCOLAR;VOLKSWAGEN;ÔNIBUS ESCOLAR;2016;ABC1234;9BWZZZ377VT004251;00123456789; ;01; ; ;01;",
                  "10;02;02003;MAQ0001;05;02;RETROESCAVADEIRA; ;RETROESCAVADEIRA;2015; ; ; ;SERIE123456789012345;02;1;89123456728;02;",
                  "20;02;02001;ABC1234;2;02001;01012017;10042017;1500;1720;01;75,1234;380,50;GASOLINA COMUM;1;",
                  "30;02;02001;ABC1234;ESCOLA MUNICIPAL RURAL;ZONA RURAL - CÓRREGO FUNDO;20;1234,50;600;04;",
                  "40;02;02002;OLD0001;99;SINISTRO COM PERDA TOTAL;20052017;",
                  "40;02;02002;OLD0002; ; ;02052017;",
              }));
    EXPECT_EQ(log(), QList<EntradaLog>({
                         {"ERRO", "MARCA SEM INFORMAÇÃO!", "NÃO INFORMADO.",
                          "INFORMAR PARA VEÍCULO MAQ0001 EM: COMPRAS > FROTAS > CADASTRO DE VEÍCULOS. ", 2},
                         // The series number of 25 characters, cut to the field's 20.
                         {"ADVERTENCIA", "NROSERIE (CAMPO 14 DO REGISTRO 10)", "O TEXTO TEM 25 CARACTERES E FOI CORTADO NAS 20 POSIÇÕES DO CAMPO.",
                          "RESUMIR O TEXTO NA ORIGEM EM NO MÁXIMO 20 CARACTERES.", 2},
                         {"ERRO", "TIPO DE BAIXA", "NÃO INFORMADO.",
                          "INFORMAR EM: COMPRAS > FROTA > CADASTRO DE VEÍCULOS > ABA \"TRIBUNAL DE CONTAS\"", 6},
                     }));
}

// Moving the requisitions four months back puts two of them in January (the 10th and the 31st) and
// one in February.
TEST_F(ArquivoCVC, QuilometragemInicialDeJaneiroEDoMes) {
    dados(Frota);
    dados("UPDATE REQUI SET DTPAG = DATEADD(-4 MONTH TO DTPAG);");
    mes(1);
    const QStringList janeiro = registros(gera("CVC"), QStringLiteral("20"));
    ASSERT_EQ(janeiro.size(), 1);
    EXPECT_EQ(campos(janeiro[0])[8], QStringLiteral("1000")); // the vehicle's kilometres at the start of the year
    // The final kilometres are still the last reading, 1720, while in May the initial value was
    // the month's first reading, 1500.
    EXPECT_EQ(campos(janeiro[0])[9], QStringLiteral("1720"));
}

// June has no acquisition, so there is no record 10. Its fuel is the single requisition of 1 June,
// so the initial and final km are both 1900. The write-off of OLD0003, of type 01, sends no
// explanation.
TEST_F(ArquivoCVC, MesSoComRotasSemRegistro99) {
    dados(Frota);
    mes(6);
    EXPECT_EQ(gera("CVC"), QStringList({
                               "20;02;02001;ABC1234;2;02001;01012017;10042017;1900;1900;01;10,0000;50,00;GASOLINA COMUM;1;",
                               "30;02;02001;ABC1234;ESCOLA ESTADUAL;CENTRO;18;500,00;300;01;",
                               "40;02;02002;OLD0003;01; ;01062017;",
                           }));
    // With the fuel and the write-off gone, only the route remains, and that alone keeps the 99
    // record out.
    dados("DELETE FROM ICADREQ;\nDELETE FROM VEICULO WHERE PLACA = 'OLD0003';\n");
    EXPECT_EQ(gera("CVC"), QStringList({"30;02;02001;ABC1234;ESCOLA ESTADUAL;CENTRO;18;500,00;300;01;"}));
    // July has no vehicle, fuel, route or write-off, so the file is the lone 99.
    mes(7);
    EXPECT_EQ(gera("CVC"), QStringList({"99;"}));
}

// Texts of the suite in Windows-1252 (curly quotes, the euro sign, the en dash) reach the file as they
// are; a school name as long as its field is written whole.
TEST_F(ArquivoCVC, TextosDaRotaNoCodigoDoWindows) {
    dados(Frota);
    dados("DELETE FROM ROTAS_ESCOLARES;");
    bd.banco.executaScript(QStringLiteral("INSERT INTO ROTAS_ESCOLARES (CODIGO, PLACA, MES, NOME_ESTAB, LOCALIDADE, QTD_DIAS, DISTANCIA, NRO_PASSAG, TURNO)"
                                          " VALUES (9, 'ABC1234', '05', '%1', 'VILA “SÃO JOSÉ” – € 5', 20, 10, 40, '01');")
                               .arg(QString(250, u'E')));
    const QStringList rotas = registros(gera("CVC"), QStringLiteral("30"));
    ASSERT_EQ(rotas.size(), 1);
    // Field 4 of record 30 is the school name and field 5 the place.
    EXPECT_EQ(campos(rotas[0])[4], QString(250, u'E'));
    EXPECT_EQ(campos(rotas[0])[5], QStringLiteral("VILA “SÃO JOSÉ” – € 5"));
}

} // namespace
