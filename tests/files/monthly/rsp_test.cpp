// RSP: the prior-year payables of the document the payables registry prepares. January: every payable
// with records 10, 11 (per source) and 12 (years before 2013); every month: the cancellations of the
// month under their payables, in the document's order, written positive.

#include "files/monthly/despesa_teste.h"
#include "registries/restos.h"

#include "data/documentos.h"

using namespace despesa_teste;

namespace {

// Payables carried into 2017 (lines 902: not liquidated in their year; 903: liquidated):
//   55/2012 (a person's, before 2013: record 12), 7/2013, 80/2015 and 80/2016 (the same number in two
//   years; 80/2016 has two sources), 99/2016 (left out of the document).
// Cancellations: in March 80/2016 (80,00), 55/2012 on the last day of March without a source, 99/2016
// (not in the document); 80/2016 again on 1 April.
const char *const Restos = R"SQL(
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC, ORGAO, UNIDADE) VALUES (903, 1, 'S', '321120100', 'S', '02', '01');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRC, VINGRUPO)
  VALUES (9001, '80', '2016-11-02', 'OR', 1200, 902, 1, 2016, '0204001', '10.301.0004.2004', '33903999', '01', '102');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRC, VINGRUPO)
  VALUES (9002, '80', '2016-11-02', 'OR', 300, 903, 1, 2016, '0204001', '10.301.0004.2004', '33903999', '01', '100');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRC, VINGRUPO)
  VALUES (9003, '55', '2012-06-01', 'OR', 500, 902, 3, 2012, '0203021', '12.361.0003.2003', '3.3.90.30.01', '01', '101');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRC, VINGRUPO)
  VALUES (9004, '80', '2015-03-09', 'OR', 100, 902, 1, 2015, '0204001', '10.301.0004.2004', '33903999', '01', '100');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRC, VINGRUPO)
  VALUES (9005, '7', '2013-02-01', 'OR', 50, 903, 1, 2013, '0204001', '10.301.0004.2004', '33903999', '01', '100');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRC, VINGRUPO)
  VALUES (9006, '99', '2016-12-01', 'OR', 70, 902, 1, 2016, '0204001', '10.301.0004.2004', '33903999', '01', '100');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA, FRC, VINGRUPO) VALUES (9101, 9001, '80', '2017-03-10', 'AN', -80, 902, '01', '102');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA) VALUES (9102, 9003, '55', '2017-03-31', 'AN', -20.5, 902);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA, FRC, VINGRUPO) VALUES (9103, 9006, '99', '2017-03-15', 'AN', -10, 902, '01', '100');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA, FRC, VINGRUPO) VALUES (9104, 9001, '80', '2017-04-01', 'AN', -5, 902, '01', '102');
)SQL";

class ArquivoRSP : public ArquivoDespesa {
protected:
    // The document as the registry prepares it from the accounting, without the payable 99/2016.
    void preparaDocumento() {
        dados(Restos);
        TdmRestos restos(bd.banco);
        ASSERT_TRUE(restos.geraPrevia(QStringLiteral("1"))) << restos.MsgErro.toStdString();
        for (restos.cdsDados.primeiro(); !restos.cdsDados.eof(); restos.cdsDados.proximo())
            if (restos.cdsDados.texto(QStringLiteral("NRO_EMP_TARV")) == u"99") break;
        ASSERT_FALSE(restos.cdsDados.eof());
        restos.excluir();
        ASSERT_TRUE(restos.salvarXML()) << restos.MsgErro.toStdString();
    }
};

const QString SemFonte = QStringLiteral("INFORMAR EM: MÓDULO CONTAS - DESPESA - EMPENHOS - LOCALIZE O EMPENHO E ALTERE INFORMANDO-O.");

TEST_F(ArquivoRSP, JaneiroListaCadaRestoComFontesECredorAte2012) {
    preparaDocumento();
    mes(1);
    EXPECT_EQ(gera("RSP"), QStringList({
                               "10;2012000055;02;02002;02002;55;2012;01062012;123610003200333903001;500,00;0,00;500,00;",
                               "11;2012000055;101;500,00;0,00;500,00;",
                               "12;2012000055;1;89123456728;",
                               "10;2013000007;02;02004;02004;7;2013;01022013; ;50,00;50,00;0,00;",
                               "11;2013000007;100;50,00;50,00;0,00;",
                               "10;2015000080;02;02004;02004;80;2015;09032015; ;100,00;0,00;100,00;",
                               "11;2015000080;100;100,00;0,00;100,00;",
                               "10;2016000080;02;02004;02004;80;2016;02112016; ;1500,00;300,00;1200,00;",
                               "11;2016000080;100;300,00;300,00;0,00;",
                               "11;2016000080;102;1200,00;0,00;1200,00;",
                           }));
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(ArquivoRSP, OutroMesSoCancelamentosSobSeusRestos) {
    preparaDocumento();
    mes(3);
    // 80/2015 shares its number with 80/2016 and gets nothing; 99/2016 is not in the document; the
    // cancellation of 1 April is another month's.
    EXPECT_EQ(gera("RSP"), QStringList({
                               "20;9102;02;02002;02002;55;2012;01062012;2;1;31032017;123610003200333903001;20,50;00;00000;NENHUMA;DECRETO;01062012;",
                               "21;9102;000;20,50;",
                               "20;9101;02;02004;02004;80;2016;02112016;2;1;10032017;103010004200433903999;80,00;00;00000;NENHUMA;DECRETO;02112016;",
                               "21;9101;102;80,00;",
                           }));
    EXPECT_EQ(log(), QList<EntradaLog>({{"ERRO", "A FONTE DE RECURSO DO EMPENHO: 55", "NÃO INFORMADO.", SemFonte, 1}}));
}

TEST_F(ArquivoRSP, SemCancelamentoOuSemDocumentoSoRegistro99) {
    struct Caso {
        const char *nome;
        bool documento;
        int mes;
        QList<EntradaLog> log;
    } casos[] = {
        {"maio sem cancelamentos", true, 5, {}},
        {"fevereiro sem cancelamentos", true, 2, {}},
        {"janeiro sem documento",
         false,
         1,
         {{"ERRO", "RESTOS A PAGAR", "Configure os Restos a Pagar, caso existam!", "Módulo Gerador > Contas > Restos a Pagar", 1}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        documentos::apaga(bd.banco, documentos::RestosAPagar);
        dados("DELETE FROM DESPES;\nDELETE FROM DESDIS WHERE FICHA = 903;\n");
        if (c.documento) preparaDocumento();
        else dados(Restos);
        gerador->Log.reinicia();
        mes(c.mes);
        EXPECT_EQ(gera("RSP"), QStringList({"99;"}));
        EXPECT_EQ(log(), c.log);
    }
}

// The document holds the payables of every entity of the database; the chamber has none of them.
TEST_F(ArquivoRSP, SoOsRestosDaEntidade) {
    preparaDocumento();
    mes(1);
    gerador->ctx.entidade = 2;
    gerador->ctx.codigoOrgao = QStringLiteral("01");
    EXPECT_EQ(gera("RSP"), QStringList({"99;"}));
}

TEST_F(ArquivoRSP, MarcoSemDocumentoNaoGravaCancelamentos) {
    dados(Restos);
    mes(3);
    EXPECT_EQ(gera("RSP"), QStringList({"99;"}));
    ASSERT_EQ(log().size(), 1);
    EXPECT_EQ(log()[0].campo, QStringLiteral("RESTOS A PAGAR"));
}

} // namespace
