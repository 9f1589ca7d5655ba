// HABLIC, JULGLIC, HOMOLIC and PARELIC on the fixture's month of procedures and their outcome
// (licitacao_teste.h).

#include "files/monthly/licitacao_teste.h"

using namespace despesa_teste;
using namespace licitacao_teste;

namespace {
class ArquivoResultadoLicitacao : public ArquivoLicitacao {
protected:
    void SetUp() override {
        ArquivoLicitacao::SetUp();
        dados(Procedimentos);
        dados(Resultados);
    }
};
} // namespace

// The nine certificate warnings of a bidder, for the labels given (all nine when none).
QList<EntradaLog> avisosCertidao(const QString &documento, int linha, QStringList rotulos = {}) {
    if (rotulos.isEmpty())
        rotulos = {"NÚMERO DA CERTIDÃO DE REGULARIDADE DO INSS", "DATA DE EMISSÃO DA CERTIDÃO DE REGULARIDADE DO INSS",
                   "DATA DE VALIDADE DA CERTIDÃO DE REGULARIDADE DO INSS", "NÚMERO DA CERTIDÃO DE REGULARIDADE DO FGTS",
                   "DATA DE EMISSÃO DA CERTIDÃO DE REGULARIDADE DO FGTS", "DATA DE VALIDADE DA CERTIDÃO DE REGULARIDADE DO FGTS",
                   "NÚMERO DA CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS", "DATA DE EMISSÃO DA CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS",
                   "DATA DE VALIDADE DA CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS"};
    QList<EntradaLog> l;
    for (const QString &r : rotulos)
        l.append({"ADVERTENCIA", r, "NÃO INFORMADO. CNPJ: " + documento,
                  "INFORMAR EM COMPRAS >> CADASTROS >> FORNECEDORES >> CERTIDÃO DE REGISTRO CADASTRAL DO FORNECEDOR", linha});
    return l;
}

TEST_F(ArquivoResultadoLicitacao, HABLIC) {
    // The company winner of 50 with its activities, registration, two certificates and its one partner of
    // participation "3"; the natural person winner of 51: no company data, no record 11, nine warnings.
    // Bidder 3 of 50 won nothing there.
    EXPECT_EQ(gera("HABLIC"), QStringList({
                                  "10;02;02001;2017;000050;2;18000010000120;COMÉRCIO VAREJISTA. SERVIÇOS DE LIMPEZA;1;04032010;31200012345; ; ;"
                                  "062.123456.00-11;MG;CND-0417;01042017;01102017;CRF-2017;02042017; ; ; ; ;20042017;1;2;",
                                  "11;02;02001;2017;000050;2;18000010000120;1;23456789173;3;",
                                  "10;02;02003;2017;000051;1;89123456728; ; ; ; ; ; ; ;MG; ; ; ; ; ; ; ; ; ;25042017;2;1;",
                              }));
    EXPECT_EQ(log(), avisosCertidao("18000010000120", 1,
                                    {"DATA DE VALIDADE DA CERTIDÃO DE REGULARIDADE DO FGTS", "NÚMERO DA CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS",
                                     "DATA DE EMISSÃO DA CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS",
                                     "DATA DE VALIDADE DA CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS"}) +
                         avisosCertidao("89123456728", 3));
}

TEST_F(ArquivoResultadoLicitacao, HABLICQuadroSocietarioEAtividades) {
    // Checked once record 10 is written: the entry names the line after it.
    const EntradaLog socios{"ERRO", "HABLIC", "Completar",
                            "CNPJ: 18000010000120 É necessário informar todos os tipos de participação no quadro societário para empresa habilitada", 2};
    const EntradaLog atividades{"ERRO", "Atividades do fornecedor CNPJ: 18000010000120", "NÃO INFORMADO.",
                                "COMPRAS > CADASTROS > FORNECEDORES > CADASTROS DE FORNECEDORES", 1};
    struct Caso {
        const char *nome, *sql;
        int registros11;
        QList<EntradaLog> erros;
    } casos[] = {
        {"one partner of participation 3", "", 1, {}},
        {"one partner of another participation", "UPDATE DESFOR_SOCIOS SET CARGOSOCIO = '1';", 1, {socios}},
        {"no partner", "DELETE FROM DESFOR_SOCIOS;", 0, {socios}},
        {"two partners", "UPDATE DESFOR_SOCIOS SET CARGOSOCIO = '1'; INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO, CARGOSOCIO) VALUES (1, 3, '2');", 2, {}},
        {"no activity", "DELETE FROM DESFOR_ATIVIDADES WHERE CODIF = 1;", 1, {atividades}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dados("DELETE FROM DESFOR_SOCIOS;"
              "INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO, CARGOSOCIO) VALUES (1, 5, '3');"
              "DELETE FROM DESFOR_ATIVIDADES WHERE CODIF = 1;"
              "INSERT INTO DESFOR_ATIVIDADES (CODIF, CODATIV) VALUES (1, 10);");
        if (*c.sql) dados(c.sql);
        gerador->Log.reinicia();
        const QStringList linhas = gera("HABLIC");
        EXPECT_EQ(registros(linhas, "11").size(), c.registros11);
        QList<EntradaLog> erros;
        for (const EntradaLog &e : log())
            if (e.status == "ERRO") erros << e;
        EXPECT_EQ(erros, c.erros);
    }
}

TEST_F(ArquivoResultadoLicitacao, HABLICCertidoes) {
    // The company winner of 50 has INSS "CND-0417" (01/04 to 01/10) and FGTS "CRF-2017" (02/04) in the
    // fixture. Of each kind the first by number is written, a certificate without number before all; the
    // CVM registration is the first certificate whose description contains "(CVM)" in any case, also
    // when it is of a court kind too.
    struct Caso {
        const char *nome, *sql;
        QStringList cvm, inss, fgts; // number and dates as record 10 writes them
    } casos[] = {
        {"fixture", "", {" ", " "}, {"CND-0417", "01042017", "01102017"}, {"CRF-2017", "02042017", " "}},
        {"CVM registration",
         "INSERT INTO DESFORCRC (CODIF, DOCNUMCRC, DATAEMICRC, DATAFIM, DESCCERTIDAO, TIPOCERT_TCE)"
         " VALUES (1, 'CVM-9', '2017-03-03', NULL, 'REGISTRO (CVM)', NULL);",
         {"03032017", "CVM-9"}, {"CND-0417", "01042017", "01102017"}, {"CRF-2017", "02042017", " "}},
        {"an INSS of lower number, also the CVM registration",
         "INSERT INTO DESFORCRC (CODIF, DOCNUMCRC, DATAEMICRC, DATAFIM, DESCCERTIDAO, TIPOCERT_TCE)"
         " VALUES (1, 'CND-0001', '2017-02-02', '2017-08-08', 'registro (cvm)', '01');"
         "INSERT INTO DESFORCRC (CODIF, DOCNUMCRC, DATAEMICRC, DATAFIM, DESCCERTIDAO, TIPOCERT_TCE)"
         " VALUES (1, 'CRF-2018', '2017-05-05', NULL, 'CRF FGTS', '02');",
         {"02022017", "CND-0001"}, {"CND-0001", "02022017", "08082017"}, {"CRF-2017", "02042017", " "}},
        {"an INSS without number",
         "INSERT INTO DESFORCRC (CODIF, DOCNUMCRC, DATAEMICRC, DATAFIM, DESCCERTIDAO, TIPOCERT_TCE)"
         " VALUES (1, NULL, '2017-01-01', '2017-06-01', 'CND INSS', '01');",
         {" ", " "}, {" ", "01012017", "01062017"}, {"CRF-2017", "02042017", " "}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dados("DELETE FROM DESFORCRC WHERE CODIF = 1;"
              "INSERT INTO DESFORCRC (CODIF, DOCNUMCRC, DATAEMICRC, DATAFIM, DESCCERTIDAO, TIPOCERT_TCE)"
              " VALUES (1, 'CND-0417', '2017-04-01', '2017-10-01', 'CND INSS', '01');"
              "INSERT INTO DESFORCRC (CODIF, DOCNUMCRC, DATAEMICRC, DATAFIM, DESCCERTIDAO, TIPOCERT_TCE)"
              " VALUES (1, 'CRF-2017', '2017-04-02', NULL, 'CRF FGTS', '02');");
        if (*c.sql) dados(c.sql);
        gerador->Log.reinicia();
        const QStringList campos = registros(gera("HABLIC"), "10").value(0).split(u';');
        ASSERT_GE(campos.size(), 21);
        EXPECT_EQ(campos.mid(11, 2), c.cvm);
        EXPECT_EQ(campos.mid(15, 3), c.inss);
        EXPECT_EQ(campos.mid(18, 3), c.fgts);
    }
}

// A company is qualified once per procedure, whatever registrations its partner rows carry: the
// registration is the first partner's (by partner code) that has a date or a number; every partner still
// has its record 11.
TEST_F(ArquivoResultadoLicitacao, HABLICUmRegistroPorLicitanteComVariosSocios) {
    struct Caso {
        const char *nome, *sql;
        QStringList registro; // date and number as record 10 writes them
        int socios;
    } casos[] = {
        {"one partner", "", {"04032010", "31200012345"}, 1},
        {"a second partner with another registration",
         "INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO, CARGOSOCIO, DT_JUNTACOMER, NUMREGISTRO) VALUES (1, 3, '2', '2012-01-01', '31200099999');",
         {"01012012", "31200099999"}, 2},
        {"a second partner without registration",
         "INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO, CARGOSOCIO, DT_JUNTACOMER, NUMREGISTRO) VALUES (1, 3, '2', NULL, NULL);",
         {"04032010", "31200012345"}, 2},
        {"a second partner with a number only",
         "INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO, CARGOSOCIO, DT_JUNTACOMER, NUMREGISTRO) VALUES (1, 3, '2', NULL, '31200077777');",
         {" ", "31200077777"}, 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dados("DELETE FROM DESFOR_SOCIOS WHERE CODIF_SOCIO = 3;");
        if (*c.sql) dados(c.sql);
        QStringList do50;
        for (const QString &l : gera("HABLIC"))
            if (l.contains(";2017;000050;")) do50 << l;
        const QStringList aberturas = registros(do50, "10");
        ASSERT_EQ(aberturas.size(), 1);
        EXPECT_EQ(aberturas[0].split(u';').mid(9, 2), c.registro);
        EXPECT_EQ(registros(do50, "11").size(), c.socios);
        EXPECT_EQ(do50.size(), 1 + c.socios);
    }
}

TEST_F(ArquivoResultadoLicitacao, JULGLIC) {
    // Each procedure's records 10 followed by its record 40; the bid of price 0 is not sent. The unit price
    // is rounded to two places (2.345 gives 2,35) and written with four.
    EXPECT_EQ(gera("JULGLIC"), QStringList({
                                   "10;02;02001;2017;000050;2;18000010000120;0001;001001;2,3500;10,0000;",
                                   "10;02;02001;2017;000050;2;18000010000120;0001;7701;12,0000;5,0000;",
                                   "40;02;02001;2017;000050;31052017;1;2;",
                                   "10;02;02003;2017;000051;1;89123456728; ;002001;450,0000;4,0000;",
                                   "40;02;02003;2017;000051;28042017;2;1;",
                               }));
    EXPECT_TRUE(log().isEmpty());
    EXPECT_EQ(gerador->listaItensRemessa, QStringList({"001.001", "001.002", "002.001"}));
}

TEST_F(ArquivoResultadoLicitacao, JULGLICSemDataDeJulgamento) {
    dados("UPDATE CADLIC SET DTREAL = NULL WHERE NUMLIC = 50;");
    const QStringList linhas = gera("JULGLIC");
    EXPECT_EQ(linhas.value(2), "40;02;02001;2017;000050; ;1;2;");
    EXPECT_EQ(log(), QList<EntradaLog>({{"ERRO", "Data de Julgamento da Licitação: 000050/2017", "NÃO INFORMADO.",
                                         "Informar em: Compras > Cad.Licitação", 3}}));
}

TEST_F(ArquivoResultadoLicitacao, ArquivosDeResultadoSemLicitacaoNoMes) {
    mes(4);
    for (const char *arquivo : {"HABLIC", "JULGLIC", "HOMOLIC", "PARELIC", "REGADESAO", "DISPENSA"}) {
        SCOPED_TRACE(arquivo);
        EXPECT_EQ(gera(arquivo), QStringList({"99;"}));
    }
}

TEST_F(ArquivoResultadoLicitacao, HOMOLIC) {
    // Records 10 of the awarded items; records 40 of every procedure of the month, 52 without awarded
    // items too; no award date for a price registration (51, 52).
    EXPECT_EQ(gera("HOMOLIC"), QStringList({
                                   "10;02;02001;2017;000050;2;18000010000120;0001;001001;10,0000;23,4500;",
                                   "10;02;02001;2017;000050;2;18000010000120;0001;7701;5,0000;60,0000;",
                                   "10;02;02003;2017;000051;1;89123456728; ;002001;4,0000;1800,0000;",
                                   "40;02;02001;2017;000050;31052017;30052017;",
                                   "40;02;02003;2017;000051;01052017; ;",
                                   "40;02;02003;2017;000052;15052017; ;",
                               }));
    EXPECT_EQ(gerador->listaItensRemessa, QStringList({"001.001", "001.002", "002.001"}));
}

TEST_F(ArquivoResultadoLicitacao, PARELIC) {
    // The opinion on 50 once, however many awarded results it has (two); the body's opinion is not sent;
    // the waiver 70 is.
    EXPECT_EQ(gera("PARELIC"), QStringList({
                                   "10;02;02001;2017;000050;29052017;3;34567891228;",
                                   "10;02;02001;2017;000070;09052017;4;45678912364;",
                               }));
}

// No two identical records: an opinion once whatever joins and copies stand behind it; two opinions of
// one procedure that differ in anything are both sent; a procedure that awarded nothing has none.
TEST_F(ArquivoResultadoLicitacao, PARELICUmaVezPorParecer) {
    const QString parecer50 = "10;02;02001;2017;000050;29052017;3;34567891228;";
    const QString parecer70 = "10;02;02001;2017;000070;09052017;4;45678912364;";
    struct Caso {
        const char *nome, *sql;
        QStringList linhas;
    } casos[] = {
        {"a third awarded result",
         "INSERT INTO CADPRO_FINAL (NUMLIC, ITEM, CODIF, CADPRO, SUBEM, ULT_SESSAO, ITEMP) VALUES (50, 3, 3, '002.001', '1', 1, 3);",
         {parecer50, parecer70}},
        {"the opinion stored again without punctuation",
         "INSERT INTO PARECERLIC (NUMLIC, PARECERDT, PARECERRESPDOC, PARECERRESPTPDOC, PARECER, PARECERRESP)"
         " VALUES (50, '2017-05-29', '34567891228', 'C', 'J', 'DRA. SILVA');",
         {parecer50, parecer70}},
        {"a second opinion of another kind",
         "INSERT INTO PARECERLIC (NUMLIC, PARECERDT, PARECERRESPDOC, PARECERRESPTPDOC, PARECER, PARECERRESP)"
         " VALUES (50, '2017-05-29', '345.678.912-28', 'C', 'T', 'DRA. SILVA');",
         {"10;02;02001;2017;000050;29052017;1;34567891228;", parecer50, parecer70}},
        {"an opinion on a procedure without awarded result",
         "INSERT INTO PARECERLIC (NUMLIC, PARECERDT, PARECERRESPDOC, PARECERRESPTPDOC, PARECER, PARECERRESP)"
         " VALUES (52, '2017-05-14', '345.678.912-28', 'C', 'T', 'DRA. SILVA');",
         {parecer50, parecer70}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dados("DELETE FROM PARECERLIC WHERE NUMLIC IN (50, 52) AND PARECERRESPTPDOC = 'C';"
              "DELETE FROM CADPRO_FINAL WHERE NUMLIC = 50 AND ITEM = 3;"
              "INSERT INTO PARECERLIC (NUMLIC, PARECERDT, PARECERRESPDOC, PARECERRESPTPDOC, PARECER, PARECERRESP)"
              " VALUES (50, '2017-05-29', '345.678.912-28', 'C', 'J', 'DRA. SILVA');");
        dados(c.sql);
        EXPECT_EQ(gera("PARELIC"), c.linhas);
    }
}

TEST_F(ArquivoResultadoLicitacao, REGADESAO) {
    dados(Adesoes);
    // Each adhesion with only its own lots, items and quotations; the lot stored as "00010002" sent as
    // "0002"; the adhesion without the CPF of its phase-0 person gets an empty field and an error.
    EXPECT_EQ(gera("REGADESAO"), QStringList({
                                     "10;02;02003;0123;2017;10052017;PREFEITURA;2017;000090;2;152017;10052017;09052018;1;11052017;"
                                     "ADESÃO À ATA DE PNEUS;23456789173;1;1;",
                                     "11;02;02003;0123;2017;0002;LOTE DE PNEUS;",
                                     "12;02;02003;0123;2017;002001;1;",
                                     "13;02;02003;0123;2017;0002;002001;",
                                     "14;02;02003;0123;2017;0002;002001;05052017;430,5000;8,0000;",
                                     "10;02;02001;0124;2017;02052017;PREFEITURA;2017;000091;1;4;02052017;01052018;1; ;ADESÃO À ATA DE LIMPEZA; ;1;2;",
                                     "12;02;02001;0124;2017;7701;1;",
                                     "14;02;02001;0124;2017; ;7701;28042017;11,9000;20,0000;",
                                 }));
    EXPECT_EQ(log(), QList<EntradaLog>({{"ERRO", "CPF do Responsável pela Adesão a Registro de Preço", "Não informado para processo: 0124/2017",
                                         "Informar em: Módulo Gerador > Compras/Licitação > Resp.Licitação > fase 0.", 6}}));
    EXPECT_EQ(gerador->listaItensRemessa, QStringList({"002.001", "002.001", "002.001", "001.002", "001.002"}));
}

// The person who approved an adhesion (phase '0') is named on one session of the procedure; the other
// sessions neither repeat the adhesion nor take its CPF away. The error only when no session names one
// with a CPF.
TEST_F(ArquivoResultadoLicitacao, REGADESAOUmRegistroPorAdesaoComVariasSessoes) {
    dados(Adesoes);
    const QString cpf90 = "23456789173", cpf3 = "89123456728";
    const EntradaLog semCpf{"ERRO", "CPF do Responsável pela Adesão a Registro de Preço", "Não informado para processo: 0123/2017",
                            "Informar em: Módulo Gerador > Compras/Licitação > Resp.Licitação > fase 0.", 1};
    struct Caso {
        const char *nome, *sql;
        QString cpf;
        bool erro;
    } casos[] = {
        {"one session", "", cpf90, false},
        {"a second session without phase-0 person",
         "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (90, 2);"
         "INSERT INTO RESPFASELIC (NUMLIC, SESSAO, CODIF, CODIGO_TCE) VALUES (90, 2, 3, '4');",
         cpf90, false},
        {"the phase-0 person only in the second session",
         "DELETE FROM RESPFASELIC WHERE NUMLIC = 90 AND CODIGO_TCE = '0';"
         "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (90, 2);"
         "INSERT INTO RESPFASELIC (NUMLIC, SESSAO, CODIF, CODIGO_TCE) VALUES (90, 2, 3, '0');",
         cpf3, false},
        {"the first session's phase-0 person without CPF",
         "UPDATE RESPFASELIC SET CODIF = 4 WHERE NUMLIC = 90 AND CODIGO_TCE = '0';"
         "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (90, 2);"
         "INSERT INTO RESPFASELIC (NUMLIC, SESSAO, CODIF, CODIGO_TCE) VALUES (90, 2, 3, '0');",
         cpf3, false},
        {"two sessions, no phase-0 person",
         "DELETE FROM RESPFASELIC WHERE NUMLIC = 90 AND CODIGO_TCE = '0';"
         "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (90, 2);",
         "", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dados("DELETE FROM RESPFASELIC WHERE NUMLIC = 90; DELETE FROM CADLIC_SESSAO WHERE NUMLIC = 90;"
              "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (90, 1);"
              "INSERT INTO RESPFASELIC (NUMLIC, SESSAO, CODIF, CODIGO_TCE) VALUES (90, 1, 5, '0');"
              "INSERT INTO RESPFASELIC (NUMLIC, SESSAO, CODIF, CODIGO_TCE) VALUES (90, 1, 3, '1');");
        if (*c.sql) dados(c.sql);
        gerador->Log.reinicia();
        QStringList da0123;
        for (const QString &l : gera("REGADESAO"))
            if (l.contains(";0123;2017;")) da0123 << l;
        // Record 10 once, then lot, item, item of lot and quotation once each.
        ASSERT_EQ(da0123.size(), 5);
        EXPECT_EQ(registros(da0123, "10").size(), 1);
        EXPECT_EQ(da0123[0].split(u';').value(16), c.cpf.isEmpty() ? QStringLiteral(" ") : c.cpf);
        QList<EntradaLog> erros;
        for (const EntradaLog &e : log())
            if (e.descricao.contains("0123")) erros << e;
        EXPECT_EQ(erros, c.erro ? QList<EntradaLog>({semCpf}) : QList<EntradaLog>());
    }
}

TEST_F(ArquivoResultadoLicitacao, DISPENSA) {
    dados(Dispensas);
    // 70 by lot: records 11 and 13; the responsible people of 2016's procedure of the same number too
    // (kind "8" not); the company's certificates. 72 by item: no 11 nor 13; a person without
    // certificate values nor warnings. 73 (works waiver with execution of works) is not sent.
    EXPECT_EQ(gera("DISPENSA"), QStringList({
        "10;02;02001;2017;000070;1;02052017;2;COMPRA DIRETADE DETERGENTE;VALOR ABAIXO DO LIMITE;MENOR PREÇO;06052017;"
        "DIÁRIO OFICIAL DOS MUNICÍPIOS MINEIROS;1;",
        "11;02;02001;2017;000070;1;0003;LOTE NRO: 0003" + QString(236, u' ') + ";",
        "12;02;02001;2017;000070;1;001001;1;",
        "13;02;02001;2017;000070;1;0003;001001;",
        "14;02;02001;2017;000070;1;1;89123456728;",
        "14;02;02001;2017;000070;1;2;23456789173;",
        "15;02;02001;2017;000070;1;0003;001001;50,0000;3,0000;",
        "16;02;02001;2017;000070;1;02;02001;04;122;0001;2001; ;339030;100;150,00;",
        "17;02;02001;2017;000070;1;2;18000010000120;0621234560011;MG;CND-0417;01042017;01102017;CRF-2017;02042017; ; ; ; ;0003;001001;3,0000;150,0000;",
        "10;02;02001;2017;000072;2;03052017;2;SHOW; ; ; ; ;2;",
        "12;02;02001;2017;000072;2;7701;1;",
        "15;02;02001;2017;000072;2; ;7701;99,9000;2,0000;",
        "16;02;02001;2017;000072;2;02;02003;12;361;0003;2003; ;339030;101;0,00;",
        "17;02;02001;2017;000072;2;1;89123456728; ;MG; ; ; ; ; ; ; ; ; ; ;7701;2,0000;199,8000;",
    }));
    const QString cadastro = "Informar em: COMPRAS > Cad.Licitação > Aba Tribunal de Contas ";
    EXPECT_EQ(log(), QList<EntradaLog>({
                         {"ADVERTENCIA", "EXECUÇÃO DE OBRA",
                          "PROC. LICIT. NRO. 000073 DO EXERCÍCIO 2017 (OBRA DISPENSA) COM EXECUÇÃO DE OBRA NÃO FOI ENVIADO EM NENHUM ARQUIVO DESTA REMESSA.",
                          "VERIFICAR EM: COMPRAS > LICITAÇÕES > FASES DA LICITAÇÃO > CADASTRO DE LICITAÇÃO", 1},
                         {"ADVERTENCIA", "ARTIGO/INCISO", "FOI INFORMADO ARTIGO 24, INCISO I OU II. PROC. LICIT. NRO. 000070 DO EXERCÍCIO 2017.",
                          "VERIFICAR EM: COMPRAS > LICITAÇÕES > FASES DA LICITAÇÃO > CADASTRO DE LICITAÇÃO", 1},
                     }) + avisosCertidao("18000010000120", 9,
                                         {"DATA DE VALIDADE DA CERTIDÃO DE REGULARIDADE DO FGTS", "NÚMERO DA CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS",
                                          "DATA DE EMISSÃO DA CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS",
                                          "DATA DE VALIDADE DA CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS"}) +
                         QList<EntradaLog>({
                             {"ERRO", "Justificativa da Dispensa", "Justificativa da Dispensa deve ser informado: 000072/2017", cadastro, 10},
                             {"ERRO", "Razão da escolha do Fornecedor da Dispensa",
                              "Razão da escolha do Fornecedor da Dispensa deve ser informado: 000072/2017", cadastro, 10},
                             {"ERRO", "Data de Publicação",
                              "Data de Publicação do Termo de Ratificação da Dispensa/Inexigibilidade deve ser informado: 000072/2017",
                              "Informar em: COMPRAS > Cad.Licitação > Publicações ", 10},
                             {"ERRO", "Veículo de divulgação", "Nome do veículo de divulgação da Dispensa deve ser informado: 000072/2017",
                              "Informar em: COMPRAS > Cad.Licitação > Publicações  ", 10},
                         }));
    // Records 12, 13, 15 and 17 name their products.
    EXPECT_EQ(gerador->listaItensRemessa, QStringList({"001.001", "001.001", "001.001", "001.001", "001.002", "001.002", "001.002"}));
}

// The allocations of a waiver: each allocation's planned amount once, however many items it pays, and
// two allocations alike in classification one record with both amounts (never one amount lost, never two
// identical records).
TEST_F(ArquivoResultadoLicitacao, DISPENSADotacoesCadaUmaUmaVez) {
    dados(Dispensas);
    // Allocation 107: the classification and source of 101 (another sub-element); allocation 103 another.
    dados("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, FONGRUPO, FONCODIGO, VINGRUPO,"
          " CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)"
          " VALUES (107, 1, 'N', '02', '01', '0102010', '04', '122', '0001', '2001', '1', '01', '100', '3', '3', '90', '30', '02');"
          "UPDATE CADPRO_FICHA_PREVISTA SET VALOR = 4950 WHERE NUMLIC = 70;");
    const QString dotacao101 = "16;02;02001;2017;000070;1;02;02001;04;122;0001;2001; ;339030;100;";
    const QString dotacao103 = "16;02;02001;2017;000070;1;02;02003;12;361;0003;2003; ;339030;101;";
    struct Caso {
        const char *nome, *sql;
        QStringList linhas;
    } casos[] = {
        {"one allocation", "", {dotacao101 + "4950,00;"}},
        {"two allocations alike with the same amount",
         "INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, FICHA, QUAN1, VAMED1) VALUES (70, 2, 2, '001.002', 107, 1, 10);"
         "INSERT INTO CADPRO_FICHA_PREVISTA (NUMLIC, FICHA, VALOR) VALUES (70, 107, 4950);",
         {dotacao101 + "9900,00;"}},
        {"two allocations alike with other amounts",
         "INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, FICHA, QUAN1, VAMED1) VALUES (70, 2, 2, '001.002', 107, 1, 10);"
         "INSERT INTO CADPRO_FICHA_PREVISTA (NUMLIC, FICHA, VALOR) VALUES (70, 107, 50.5);",
         {dotacao101 + "5000,50;"}},
        {"one allocation paying two items",
         "INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, FICHA, QUAN1, VAMED1) VALUES (70, 2, 2, '001.002', 101, 1, 10);",
         {dotacao101 + "4950,00;"}},
        {"another allocation without planned amount",
         "INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, FICHA, QUAN1, VAMED1) VALUES (70, 2, 2, '001.002', 103, 1, 10);",
         {dotacao101 + "4950,00;", dotacao103 + "0,00;"}},
        {"another allocation with the same amount",
         "INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, FICHA, QUAN1, VAMED1) VALUES (70, 2, 2, '001.002', 103, 1, 10);"
         "INSERT INTO CADPRO_FICHA_PREVISTA (NUMLIC, FICHA, VALOR) VALUES (70, 103, 4950);",
         {dotacao101 + "4950,00;", dotacao103 + "4950,00;"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dados("DELETE FROM CADPROLIC WHERE NUMLIC = 70 AND ITEM = 2; DELETE FROM CADPRO_FICHA_PREVISTA WHERE NUMLIC = 70 AND FICHA <> 101;");
        if (*c.sql) dados(c.sql);
        QStringList do70;
        for (const QString &l : gera("DISPENSA"))
            if (l.contains(";2017;000070;")) do70 << l;
        EXPECT_EQ(registros(do70, "16"), c.linhas);
    }
}

// A winner's certificate of each kind is its first by number, as HABLIC sends it: a second certificate
// of a kind, of higher or lower number, never adds a record 17 nor mixes its dates with the first's.
TEST_F(ArquivoResultadoLicitacao, DISPENSACertidoesDeUmTipo) {
    dados(Dispensas);
    struct Caso {
        const char *nome, *sql;
        QStringList inss, fgts; // number, issue and validity as record 17 writes them
    } casos[] = {
        {"fixture", "", {"CND-0417", "01042017", "01102017"}, {"CRF-2017", "02042017", " "}},
        {"a second INSS of higher number",
         "INSERT INTO DESFORCRC (CODIF, DOCNUMCRC, DATAEMICRC, DATAFIM, DESCCERTIDAO, TIPOCERT_TCE)"
         " VALUES (1, 'CND-0900', '2017-05-01', '2017-11-01', 'CND INSS', '01');",
         {"CND-0417", "01042017", "01102017"}, {"CRF-2017", "02042017", " "}},
        {"a second INSS of lower number",
         "INSERT INTO DESFORCRC (CODIF, DOCNUMCRC, DATAEMICRC, DATAFIM, DESCCERTIDAO, TIPOCERT_TCE)"
         " VALUES (1, 'CND-0001', '2017-02-02', NULL, 'CND INSS', '01');",
         {"CND-0001", "02022017", " "}, {"CRF-2017", "02042017", " "}},
        {"a second FGTS of lower number",
         "INSERT INTO DESFORCRC (CODIF, DOCNUMCRC, DATAEMICRC, DATAFIM, DESCCERTIDAO, TIPOCERT_TCE)"
         " VALUES (1, 'CRF-2016', '2016-12-01', '2017-06-30', 'CRF FGTS', '02');",
         {"CND-0417", "01042017", "01102017"}, {"CRF-2016", "01122016", "30062017"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dados("DELETE FROM DESFORCRC WHERE CODIF = 1 AND DOCNUMCRC NOT IN ('CND-0417', 'CRF-2017');");
        if (*c.sql) dados(c.sql);
        QStringList do70;
        for (const QString &l : gera("DISPENSA"))
            if (l.contains(";2017;000070;")) do70 << l;
        const QStringList vencedores = registros(do70, "17");
        ASSERT_EQ(vencedores.size(), 1);
        const QStringList campos = vencedores[0].split(u';');
        EXPECT_EQ(campos.mid(10, 3), c.inss);
        EXPECT_EQ(campos.mid(13, 3), c.fgts);
    }
}

// A direct contracting with execution of works is sent in no file of the remittance: each one of the
// month is a warning that names it, whatever its kind; one without execution of works is sent and not
// warned about.
TEST_F(ArquivoResultadoLicitacao, DISPENSAComExecucaoDeObraAvisada) {
    dados(Dispensas);
    const auto aviso = [](const char *processo, const char *tipo) {
        return EntradaLog{"ADVERTENCIA", "EXECUÇÃO DE OBRA",
                          QStringLiteral("PROC. LICIT. NRO. %1 DO EXERCÍCIO 2017 (%2) COM EXECUÇÃO DE OBRA NÃO FOI ENVIADO EM NENHUM ARQUIVO DESTA REMESSA.")
                              .arg(QLatin1String(processo), QString::fromUtf8(tipo)),
                          "VERIFICAR EM: COMPRAS > LICITAÇÕES > FASES DA LICITAÇÃO > CADASTRO DE LICITAÇÃO", 1};
    };
    struct Caso {
        const char *nome, *sql;
        QList<EntradaLog> avisos;
        bool enviado73;
    } casos[] = {
        {"works waiver with execution of works", "", {aviso("000073", "OBRA DISPENSA")}, false},
        {"and a waiver with execution of works", "UPDATE CADLIC SET EXECUCAO_OBRA = '1' WHERE NUMLIC = 72;",
         {aviso("000072", "INEXIGIBILIDADE"), aviso("000073", "OBRA DISPENSA")}, false},
        {"works waiver without execution of works", "UPDATE CADLIC SET EXECUCAO_OBRA = '2' WHERE NUMLIC = 73;", {}, true},
        {"works waiver with execution unknown", "UPDATE CADLIC SET EXECUCAO_OBRA = NULL WHERE NUMLIC = 73;", {}, true},
        {"works waiver of June", "UPDATE CADLIC SET DTHOM = '2017-06-01' WHERE NUMLIC = 73;", {}, false},
        {"works waiver of the chamber", "UPDATE CADLIC SET EMPRESA = 2 WHERE NUMLIC = 73;", {}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dados("UPDATE CADLIC SET EXECUCAO_OBRA = NULL WHERE NUMLIC = 72;"
              "UPDATE CADLIC SET EXECUCAO_OBRA = '1', DTHOM = '2017-05-04', EMPRESA = 1 WHERE NUMLIC = 73;");
        if (*c.sql) dados(c.sql);
        gerador->Log.reinicia();
        const QStringList linhas = gera("DISPENSA");
        QList<EntradaLog> avisos;
        for (const EntradaLog &e : log())
            if (e.campo == "EXECUÇÃO DE OBRA") avisos << e;
        EXPECT_EQ(avisos, c.avisos);
        EXPECT_EQ(registros(linhas, "10").filter(";2017;000073;").size(), c.enviado73 ? 1 : 0);
    }
}

TEST_F(ArquivoResultadoLicitacao, DispensasNaoSaoLicitacoes) {
    // The waiver 70 and the works waiver 73 are direct contracting: never the opening, judgement or
    // homologation of a bidding.
    dados(Dispensas);
    for (const char *arquivo : {"ABERLIC", "RESPLIC", "HABLIC", "JULGLIC", "HOMOLIC"}) {
        SCOPED_TRACE(arquivo);
        for (const QString &linha : gera(arquivo)) {
            EXPECT_FALSE(linha.contains(";000070;")) << linha.toStdString();
            EXPECT_FALSE(linha.contains(";000073;")) << linha.toStdString();
        }
    }
}
