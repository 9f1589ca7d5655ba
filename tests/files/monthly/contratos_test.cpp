// CONTRATOS: contracts of the month with items, allocations and signatures; amendments numbered across
// contracts with their amended items; annotations; terminations summed exactly. Kinds '04' and '05' have
// no items, allocations nor supply terms. Every item sent joins the run's list for ITEM.

#include "files/monthly/despesa_teste.h"

using namespace despesa_teste;

namespace {

// Fixture name over ArquivoDespesa, also the base of OrigemDoContrato below.
class ArquivoCONTRATOS : public ArquivoDespesa {};

// Two contracts of May (a purchase by waiver, kind '01'; a lease by non-requirement, kind '04'), one of
// June, and a 2016 contract amended and terminated in May.
const char *const Contratos = R"SQL(
INSERT INTO CADEST (CADPRO, DISC1, UNID1, CADPROTCE) VALUES ('001.001.002', 'CANETA', 'UN', '77');
INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, CODLO_GESTOR, DTASSI, CODIF, FUNDLEGAL, MODALI, PROCLIC, TIPOCO, OBJETO, TIPO_INSTRU,
  VIGENI, VIGENF, VALCON, REGEXE, FORPAG, GARANT, RESPON, RESPON_DOC, DTPUBL, VEICPUB)
  VALUES ('0001/2017', 2017, 1, '010201', '2017-05-10', 1, 'DISPENSA DE LICITAÇÃO', 'DISPENSA', '000012/17', '01', 'MATERIAL DE ESCRITORIO', '1',
  '2017-05-10', '2017-12-31', 1500.5, '2', 'MENSAL', '02', 'PREFEITO', '123.456.789-09', '2017-05-11', 'DIARIO OFICIAL');
INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, ANO, EMPRESA, CODLO_GESTOR, DTASSI, CODIF, FUNDLEGAL, MODALI, TIPOCO, OBJETI, TIPO_INSTRU,
  VIGENI, VIGENF, VALCON, REGEXE, FORPAG, GARANT, RESPON, RESPON_DOC, DTPUBL)
  VALUES ('0002/2017', '0015/2017', 2017, 1, '010201', '2017-05-31', 3, 'INEXIGIBILIDADE', 'INEXIGIBILIDADE', '04', 'LOCACAO DE IMOVEL', '2',
  '2017-05-31', '2018-05-30', 24000, '1', 'MENSAL', '01', 'PREFEITO', '123.456.789-09', '2017-06-01');
INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, CODLO_GESTOR, DTASSI, TIPOCO) VALUES ('0003/2017', 2017, 1, '010201', '2017-06-01', '01');
INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, CODLO_GESTOR, DTASSI, TIPOCO, VALCON, LIQUIDADOANT, TIPOANU, DTANULA)
  VALUES ('0009/2016', 2016, 1, '010203', '2016-03-01', '01', 1000, 300, 2, '2017-05-28');
INSERT INTO CONTRATOSITEMLICIT (CONTRATO, CADPRO, QTD, VLUNIT) VALUES ('0001/2017', '001.001.001', 10, 2.5);
INSERT INTO CONTRATOSITEMLICIT (CONTRATO, CADPRO, QTD, VLUNIT) VALUES ('0001/2017', '001.001.002', 1, 4.12345);
INSERT INTO CONTRATOSITEMLICIT (CONTRATO, CADPRO, QTD, VLUNIT) VALUES ('0002/2017', '009.009.009', 1, 2000);
INSERT INTO CONTRATOS_DOTACAO (CONTRATO, EMPRESA, CODLO, CFPRO, CATEC, FONCODIGO, VINGRUPO, VALOR)
  VALUES ('0001/2017', 1, '0102010', '04.122.0001.2001', '3.3.90.30.00', '01', '100', 1500.5);
INSERT INTO CONTRATOS_DOTACAO (CONTRATO, EMPRESA, CODLO, CFPRO, CATEC, FONCODIGO, VINGRUPO, VALOR)
  VALUES ('0002/2017', 1, '0102010', '04.122.0001.2001', '3.3.90.36.00', '01', '100', 24000);
INSERT INTO CONTRATOS_DOTACAO (CONTRATO, EMPRESA, CODLO, VALOR) VALUES ('0009/2016', 1, '0102030', 1000);
INSERT INTO CPFCONTRATOS (CONTRATO, CPF, TIPOASSINATURA) VALUES ('0001/2017', '987.654.321-00', 'F');
INSERT INTO CPFCONTRATOS (CONTRATO, CPF, TIPOASSINATURA) VALUES ('0001/2017', '111.444.777-35', 'T');
)SQL";

// Loaded only after Contratos. 0009/2016 gets three entries: an amendment of March, one of 15/05,
// and the '00000/00' entry of 16/05 that annuls the first. 0001/2017 gets one amendment of 20/05
// with two amended items: 001.001.003 goes from 8 to 5 and 001.001.004 stays at 4. There are also
// two annotations of 0001/2017, one without TERMO and with a blank kind. Commitment 50 of
// 0009/2016 is liquidated 400 on 10/04 and 100 on 29/05.
const char *const Aditivos = R"SQL(
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, TIPO_TCE, DESCRICAO, DATAENCERRAMENTO, VALOR)
  VALUES ('0009/2016', '00001/2017', '2017-03-10', '04', 'ACRESCIMO', NULL, 400);
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, TIPO_TCE, DESCRICAO, DATAENCERRAMENTO, VALOR)
  VALUES ('0009/2016', '00002/2017', '2017-05-15', '07', 'PRORROGACAO COM SUPRESSAO', '2018-01-31', -200);
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, TIPO_TCE, DESCRICAO, VALOR)
  VALUES ('0009/2016', '00000/00', '2017-05-16', '04', 'ANULADO O TERMO 1', -50);
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, TIPO_TCE, DESCRICAO, DATAENCERRAMENTO, VALOR)
  VALUES ('0001/2017', '00001/2017', '2017-05-20', '9', 'SUPRESSAO DE ITEM', '2019-01-01', 0);
INSERT INTO CONTRATOS_PUBLICACOES (CONTRATO, DTLAN, TERMO, ENVIA_TCE, DTPUB, NOME_VEICPUB)
  VALUES ('0009/2016', '2017-05-15', '00002/2017', 'S', '2017-05-16', 'JORNAL MINAS');
INSERT INTO CONTRATOS_ITENSADIT (CONTRATO, TERMO, DTLAN, CADPRO, QTD_ADITADA, QTD_ANTERIOR, VL_UNITARIO)
  VALUES ('0001/2017', '00001/2017', '2017-05-20', '001.001.003', 5, 8, 3);
INSERT INTO CONTRATOS_ITENSADIT (CONTRATO, TERMO, DTLAN, CADPRO, QTD_ADITADA, QTD_ANTERIOR, VL_UNITARIO)
  VALUES ('0001/2017', '00001/2017', '2017-05-20', '001.001.004', 4, 4, 3);
INSERT INTO CONTRATOSAPOSTILAMENTO (CONTRATO, TIPO_APOSTILA, TERMO, DTLAN, TIPO_ALT, DESCRICAO, VALOR)
  VALUES ('0001/2017', '01', '001/2017', '2017-05-25', '3', 'REAJUSTE', 99);
INSERT INTO CONTRATOSAPOSTILAMENTO (CONTRATO, TIPO_APOSTILA, TERMO, DTLAN, TIPO_ALT, DESCRICAO, VALOR)
  VALUES ('0001/2017', ' ', NULL, '2017-05-26', '1', 'ACRESCIMO', 10.5);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CONTRATO) VALUES (50, '50', '2017-01-10', 'OR', 1000, 103, '0009/2016');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (50, 1, '2017-04-10', 400);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (50, 2, '2017-05-29', 100);
)SQL";

} // namespace

TEST_F(ArquivoCONTRATOS, ContratosDoMesComItensDotacoesEAssinaturas) {
    dados(Contratos);
    const QStringList linhas = gera(QStringLiteral("CONTRATOS"));
    EXPECT_EQ(linhas, QStringList({
        "10;20170001;02;02001;0001;2017;10052017;3; ;02001;000012;2017;1;1;MATERIAL DE ESCRITORIO;1;10052017;31122017;1500,50;"
        "Empreitada por Preço Unitário;MENSAL;O prazo inicial é 10/05/2017 a 31/12/2017;Multa Rescisória;Multa Inadimplência;2;"
        "12345678909;11052017;DIARIO OFICIAL;",
        "11;20170001;001001001;10,0000;2,5000;",
        "11;20170001;77;1,0000;4,1235;",
        "12;20170001;02;02001;04;122;0001;2001; ;339030;100;1500,50;",
        "13;20170001;2;18000010000120;98765432100;",
        // Kind '04': no supply terms, no items, no allocations.
        "10;20170002;02;02001;15;2017;31052017;3; ;02001; ; ;2;4;LOCACAO DE IMOVEL;2;31052017;30052018;24000,00; ; ; ; ; ; ;"
        "12345678909;01062017; ;",
        // The 2016 contract terminated on 28/05, without amendments nor liquidations: 1000 - 300 before the system.
        "40;02;02003;0009;01032016;28052017;700,00;",
    }));
    // Only the items of 0001/2017 join the run's list; 009.009.009, which belongs to the kind '04'
    // contract, does not.
    EXPECT_EQ(gerador->listaItensRemessa, QStringList({"001.001.001", "001.001.002"}));
    const QString dica = QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CADASTROS AUXILIARES  - CONTRATOS.");
    // The whole log is compared. It holds an error for the signer whose TIPOASSINATURA is 'T'
    // rather than 'F', and one for 0002/2017, which has no VEICPUB and is named by its CONTRATONUM
    // 15/2017.
    EXPECT_EQ(log(), (QList<EntradaLog>{
                         {"ERRO", "Representante Legal do Contrato: 0001/2017", "Sem Tipo de Assinatura definida, para o CPF: 111.444.777-35",
                          "Informar em: Módulo Contas - Cad. Auxiliares - Contratos - Assinaturas, Tipo de assinatura 'F'.", 5},
                         {"ERRO", "VEICULO DE PUBLICAÇÃO DO CONTRATO: 15/2017", "NÃO INFORMADO.", dica, 6},
                     }));
}

// Loads contracts and amendments together; registros picks the records by type, so each kind is
// checked on its own.
TEST_F(ArquivoCONTRATOS, AditivosNumeradosEntreContratosApostilasEItensAditados) {
    dados(Contratos);
    dados(Aditivos);
    const QStringList linhas = gera(QStringLiteral("CONTRATOS"));
    // Contract 0001 comes first: its amendment is number 1, the 2016 contract's is number 2. Value 0 is
    // sent empty (kind "3"); -200 is sent positive (kind "2"); the new end date only for kind "07". The
    // cancellation entry of 16/05 is no amendment.
    EXPECT_EQ(registros(linhas, "20"),
              QStringList({"20;1;02;02001;0001;10052017;1;20052017;3;09;SUPRESSAO DE ITEM; ; ; ; ;",
                           "20;2;02;02003;0009;01032016;2;15052017;2;07;PRORROGACAO COM SUPRESSAO;31012018;200,00;16052017;JORNAL MINAS;"}));
    // Only 001.001.003 is written, since its quantity changed from 8 to 5; 001.001.004 kept its 4
    // and gives no 21 record.
    EXPECT_EQ(registros(linhas, "21"), QStringList({"21;1;001001003;2;3,0000;3,0000;"}));
    // The kind '3' annotation is written with value 0,00 although its VALOR is 99, while the kind
    // '1' one keeps 10,50. TERMO '001/2017' gives 001, and the annotation without TERMO is
    // numbered 000 with a blank kind.
    EXPECT_EQ(registros(linhas, "30"), QStringList({"30;02;02001;0001;10052017;01;001;25052017;3;REAJUSTE;0,00;",
                                                    "30;02;02001;0001;10052017; ;000;26052017;1;ACRESCIMO;10,50;"}));
    // 1000 + (400 - 200, the cancellation entry left out) - 300 - 400 (liquidated up to the 28th).
    EXPECT_EQ(registros(linhas, "40"), QStringList({"40;02;02003;0009;01032016;28052017;500,00;"}));
    // The amended item that changed joins the list for ITEM; the unchanged one stays out, as the
    // next check shows.
    EXPECT_TRUE(gerador->listaItensRemessa.contains(QStringLiteral("001.001.003")));
    EXPECT_FALSE(gerador->listaItensRemessa.contains(QStringLiteral("001.001.004")));
    // The campo of each log entry is gathered and checked by membership, so neither the order nor
    // any other entries affect these checks.
    QStringList rotulos;
    for (const EntradaLog &e : log()) rotulos << e.campo;
    // 0001/2017's amendment has no row in CONTRATOS_PUBLICACOES, unlike the amendment of
    // 0009/2016.
    EXPECT_TRUE(rotulos.contains(QStringLiteral("Veículo De Divulgação, Contrato: 0001/2017, Termo: 1")));
    // Matches the annotation whose TERMO is NULL.
    EXPECT_TRUE(rotulos.contains(QStringLiteral("Número do Termo da apostila: Contrato 0001/2017")));
    // Matches the annotation whose TIPO_APOSTILA is ' '.
    EXPECT_TRUE(rotulos.contains(QStringLiteral("Tipo de apostila: Contrato 0001/2017")));
}

// Commitment 50 has VADEM 2000, yet only its liquidations enter the termination value. Aditivos is
// not loaded, so these two amendments are the contract's only ones.
TEST_F(ArquivoCONTRATOS, RescisaoContaOAditivoDoDiaENaoODepois) {
    dados(Contratos);
    // The 2016 contract is terminated on 28/05: the amendment of that day is part of its value, the one of
    // the day after is not; so is a liquidation of the day and not one of the day after.
    dados(R"SQL(
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, TIPO_TCE, DESCRICAO, VALOR)
  VALUES ('0009/2016', '00001/2017', '2017-05-28', '04', 'ACRESCIMO NO DIA DA RESCISAO', 250);
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, TIPO_TCE, DESCRICAO, VALOR)
  VALUES ('0009/2016', '00002/2017', '2017-05-29', '04', 'ACRESCIMO DEPOIS DA RESCISAO', 1000);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CONTRATO) VALUES (50, '50', '2017-01-10', 'OR', 2000, 103, '0009/2016');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (50, 1, '2017-05-28', 60);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (50, 2, '2017-05-29', 700);
)SQL");
    // 1000 + 250 - 300 (liquidated before the system) - 60.
    EXPECT_EQ(registros(gera(QStringLiteral("CONTRATOS")), "40"), QStringList({"40;02;02003;0009;01032016;28052017;890,00;"}));
}

// One origin case: FUNDLEGAL, MODALI and whether the CADLIC row has EXECUCAO_OBRA set, with the
// fields expected in record 10. An empty execucaoObra means NULL.
struct CasoOrigem {
    const char *fundlegal, *modali, *execucaoObra;
    const char *origem, *processo, *tipoProcesso; // fields 8, 11 and 13 of record 10
};

// Parameterised over CasoOrigem, with ArquivoCONTRATOS's setup.
class OrigemDoContrato : public ArquivoCONTRATOS, public ::testing::WithParamInterface<CasoOrigem> {};

// The contract and CADLIC carry the same PROCLIC '000012/17'. FUNDLEGAL, MODALI and EXECUCAO_OBRA
// are filled in afterwards for each case.
TEST_P(OrigemDoContrato, OrigemProcessoETipo) {
    const CasoOrigem &c = GetParam();
    dados(R"SQL(
INSERT INTO CADLIC (NUMLIC, EMPRESA, EXECUCAO_OBRA, PROCLIC) VALUES (1, 1, NULL, '000012/17');
INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, CODLO_GESTOR, DTASSI, PROCLIC, TIPOCO, GARANT, TIPO_INSTRU)
  VALUES ('0001/2017', 2017, 1, '010201', '2017-05-10', '000012/17', '01', '01', '1');
)SQL");
    // Only the fixed literals '1' or NULL are formatted into the statement; the case strings
    // themselves are bound as parameters below.
    bd.banco.executaScript(QStringLiteral("UPDATE CADLIC SET EXECUCAO_OBRA = %1;").arg(*c.execucaoObra ? QStringLiteral("'1'") : QStringLiteral("NULL")));
    // The update runs in its own transaction and is committed before gera reads the contract.
    fb::Transacao tr(bd.banco);
    fb::Comando cmd(tr, QStringLiteral("UPDATE CONTRATOS SET FUNDLEGAL = ?, MODALI = ?"));
    cmd.ligaTodos({Valor(QString::fromUtf8(c.fundlegal)), Valor(QString::fromUtf8(c.modali))});
    cmd.executa();
    tr.confirma();
    // registros(...).value(0) is empty when there is no record 10, which leaves r too short for
    // the check below.
    const QStringList r = campos(registros(gera(QStringLiteral("CONTRATOS")), "10").value(0));
    // ASSERT stops the test before r[12] could be read past the end.
    ASSERT_GE(r.size(), 13);
    // Zero-based indexes 7, 10 and 12 are fields 8, 11 and 13.
    EXPECT_EQ(r[7], QString::fromUtf8(c.origem));
    EXPECT_EQ(r[10], QString::fromUtf8(c.processo));
    EXPECT_EQ(r[12], QString::fromUtf8(c.tipoProcesso));
}

// With EXECUCAO_OBRA '1', the origin is "1" and the process and type are blank. 'PREGAO' under
// 'LICITAÇÃO' gives "2" with a blank type. Waiver and non-requirement give "3", with types "1" and
// "2". 'CONTRATO DIRETO' gives "0" yet keeps the process "000012", the part of PROCLIC before the
// slash.
INSTANTIATE_TEST_SUITE_P(Casos, OrigemDoContrato,
                         ::testing::Values(CasoOrigem{"DISPENSA - LICITAÇÃO", "DISPENSA", "", "3", "000012", "1"},
                                           CasoOrigem{"LICITAÇÃO", "PREGAO", "", "2", "000012", " "},
                                           CasoOrigem{"INEXIGIBILIDADE", "INEXIGIBILIDADE", "", "3", "000012", "2"},
                                           CasoOrigem{"DISPENSA", "DISPENSA", "1", "1", " ", " "},
                                           CasoOrigem{"CONTRATO DIRETO", "OUTRA", "", "0", "000012", " "}));

// The only contract was signed on 30/04, outside the May contracts the other tests generate, so
// record 99 is written alone.
TEST_F(ArquivoCONTRATOS, MesSemContratosGravaRegistro99) {
    dados("INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, DTASSI, TIPOCO) VALUES ('0001/2017', 2017, 1, '2017-04-30', '01');");
    EXPECT_EQ(gera(QStringLiteral("CONTRATOS")), QStringList({"99;"}));
}
