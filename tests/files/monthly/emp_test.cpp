// EMP: the commitment records as the court reads them, the procurement, contract and covenant fields by
// their rules, the reinforcements, and the validation-log entries of the checks.

#include "files/monthly/despesa_teste.h"

#include <map>

using namespace despesa_teste;

namespace {

// Empty fixture over ArquivoDespesa for the EMP tests.
class ArquivoEMP : public ArquivoDespesa {};

// One ordinary commitment of 03/05 on line 101 (unit 02001, source 100), creditor 1 (a company), with
// the columns given after the fixed ones.
QString empenho(const QString &colunas, const QString &valores) {
    // %1 and %2 receive the extra columns and values, each prefixed with ", " only when non-empty,
    // so empty arguments give the base insert. For example, ("CONTRATO", "'0034/2017'") ends the
    // statement with "PRODU, CONTRATO) VALUES (…, 'MATERIAL', '0034/2017');".
    return QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,"
                          " DESDOBRO, CODIF, PRODU%1) VALUES (1, '0001', '2017-05-03', 'OR', 100, 101, '3', '3', '90', '30', '01', 1,"
                          " 'MATERIAL'%2);\n")
        .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas, valores.isEmpty() ? QString() : QStringLiteral(", ") + valores);
}

} // namespace

// The value 1500.505 prints as 1500,51 in records 10 and 11. PRODU is trimmed and its ';' becomes
// ','. Process '000020/17' is split into 000020 and 2017. This waiver has EXECUCAO_OBRA '2', so
// field 26 is 3 and the process fields are kept.
TEST_F(ArquivoEMP, EmpenhoDispensaComProcessoGravaOsTresRegistros) {
    dados(R"SQL(
INSERT INTO CADLIC (NUMLIC, LICIT, EXECUCAO_OBRA, ARTIGO_INCISO) VALUES (20, 'DISPENSA', '2', 'ART. 25');
INSERT INTO CADLICITACAO (NUMLIC, PROCLIC, NLICITACAO) VALUES (20, '000020/17', '20');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CODIF, PRODU,
  FUNDLEGAL, LICIT, PROCLIC, NUMLIC)
  VALUES (1, '0001', '2017-05-03', 'OR', 1500.505, 101, '3', '3', '90', '30', '01', 1, '  MATERIAL; DE EXPEDIENTE  ',
  'DISPENSA', 'DISPENSA', '000020/17', '20');
)SQL");
    EXPECT_EQ(gera("EMP"),
              QStringList({"10;02;02001;04;122;0001;2001; ;339030;01;0001;03052017;1;01;1500,51;MATERIAL, DE EXPEDIENTE;2; ; ; ; ; ;2; ; ;"
                           "3; ;02001;000020;2017;1;34567891228; ;",
                           "11;02001;0001;100;1500,51;",
                           "12;02001;0001;2;18000010000120;"}));
    // A fully filled commitment must produce no log entry at all.
    EXPECT_TRUE(log().isEmpty());
    // One file line on the screen, marked with the success image.
    ASSERT_EQ(tela.linhasArquivos.size(), 1);
    EXPECT_EQ(tela.linhasArquivos[0].imagem, ImagemComSucesso);
}

TEST_F(ArquivoEMP, CamposDoRegistro10PorRegra) {
    // Shared procurement, contract and covenant rows. They are reloaded for every case after the
    // tables are emptied.
    const char *const licitacoes = R"SQL(
INSERT INTO CADLIC (NUMLIC, LICIT, EXECUCAO_OBRA, ARTIGO_INCISO) VALUES (12, 'PREGÃO PRESENCIAL', '2', NULL);
INSERT INTO CADLICITACAO (NUMLIC, PROCLIC, NLICITACAO) VALUES (12, '000012/17', '12');
INSERT INTO CADLIC (NUMLIC, LICIT, EXECUCAO_OBRA, ARTIGO_INCISO) VALUES (20, 'OBRA DISPENSA', '1', NULL);
INSERT INTO CADLICITACAO (NUMLIC, PROCLIC, NLICITACAO) VALUES (20, '000020/17', '20');
INSERT INTO CADLIC (NUMLIC, LICIT, EXECUCAO_OBRA, ARTIGO_INCISO) VALUES (31, 'INEXIGIBILIDADE', NULL, 'ART. 25, I');
INSERT INTO CADLICITACAO (NUMLIC, PROCLIC, NLICITACAO) VALUES (31, '000031/17', '31');
INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, DTASSI) VALUES ('C0012017', '0012/2017', '2017-02-10');
INSERT INTO CONTRATOS_DOTACAO (CONTRATO, CODLO) VALUES ('C0012017', '0102030');
INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, DTASSI) VALUES ('0034/2017', NULL, '2017-03-01');
INSERT INTO CADCONV (CONVENIO, NUMCONV, DTASSI) VALUES (7, '123/2016', '2016-12-01');
)SQL";
    // esperado maps 1-based field numbers to text. Each case checks only the fields its rule
    // affects.
    struct Caso {
        const char *nome;
        QString colunas, valores;
        bool semLicitacao;
        std::map<int, QString> esperado; // field number (1-based) -> text
    } casos[] = {
        {"procurement that is no waiver gives 1 without process", "FUNDLEGAL, PROCLIC, NUMLIC", "'LICITAÇÃO', '000012/17', '12'", false,
         {{26, "1"}, {27, " "}, {28, " "}, {29, " "}, {30, " "}, {31, " "}}},
        {"waiver of a works execution gives 1", "FUNDLEGAL, LICIT, PROCLIC, NUMLIC", "'DISPENSA', 'DISPENSA', '000020/17', '20'", false,
         {{26, "1"}, {28, " "}, {29, " "}, {31, " "}}},
        {"procurement pointing at a non-requirement becomes 3", "FUNDLEGAL, LICIT, PROCLIC, NUMLIC",
         "'LICITAÇÃO', 'INEXIGIBILIDADE', '000031/17', '31'", false,
         {{26, "3"}, {27, " "}, {28, "02001"}, {29, "000031"}, {30, "2017"}, {31, "2"}}},
        {"option clears procurement data", "FUNDLEGAL, LICIT, PROCLIC, NUMLIC", "'LICITAÇÃO', 'INEXIGIBILIDADE', '000031/17', '31'", true,
         {{26, "1"}, {27, " "}, {28, " "}, {29, " "}, {30, " "}, {31, " "}}},
        {"option clears a waiver too", "FUNDLEGAL, LICIT, PROCLIC", "'DISPENSA', 'DISPENSA', '000020/17'", true,
         {{26, "1"}, {28, " "}, {29, " "}, {30, " "}, {31, " "}}},
        {"procurement without number", "FUNDLEGAL, PROCLIC", "'LICITAÇÃO', '000015/17'", false,
         {{26, "2"}, {28, "02001"}, {29, "000015"}, {30, "2017"}, {31, " "}}},
        {"process without year", "FUNDLEGAL, PROCLIC", "'LICITAÇÃO', '000015'", false, {{26, "2"}, {29, "000015"}, {30, " "}}},
        {"other legal ground", "FUNDLEGAL", "'OUTROS'", false, {{26, "1"}, {28, " "}}},
        {"contract: number without leading zeros, its allocation's unit, amendment 05 gives 5", "CONTRATO, TERMO", "'C0012017', '00105'",
         false, {{17, "1"}, {18, " "}, {19, "02003"}, {20, "12"}, {21, "10022017"}, {22, "5"}}},
        {"contract without number nor allocation", "CONTRATO", "'0034/2017'", false,
         {{17, "1"}, {19, "02001"}, {20, "0034"}, {21, "01032017"}, {22, " "}}},
        {"contract not found", "CONTRATO, TERMO", "'NAOEXISTE', 'TA-03'", false, {{17, "2"}, {19, " "}, {20, " "}, {21, " "}, {22, "3"}}},
        {"contract code with trailing blanks is the same contract, as the database compares it", "CONTRATO", "'C0012017   '", false,
         {{17, "1"}, {19, "02003"}, {20, "12"}, {21, "10022017"}}},
        {"leading blanks make another code", "CONTRATO", "' C0012017'", false, {{17, "2"}, {19, " "}, {20, " "}, {21, " "}}},
        {"covenant", "CONVENIO", "7", false, {{23, "1"}, {24, "123/2016"}, {25, "01122016"}}},
        {"no covenant", "", "", false, {{17, "2"}, {23, "2"}, {24, " "}, {25, " "}, {26, "1"}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Every table the cases touch is emptied first, so each case sees only its own commitment
        // and the shared rows.
        dados("DELETE FROM DESPES; DELETE FROM CADLIC; DELETE FROM CADLICITACAO; DELETE FROM CONTRATOS;"
              " DELETE FROM CONTRATOS_DOTACAO; DELETE FROM CADCONV;");
        dados(licitacoes);
        // Example: the "covenant" case inserts the base commitment with CONVENIO 7, which gives
        // fields 23–25 as 1, 123/2016 and 01122016.
        dados(empenho(c.colunas, c.valores).toUtf8().constData());
        // The flag is set in every case, so a true value cannot leak into the next case.
        gerador->ctx.naoExportarLicitacao = c.semLicitacao;
        const QStringList linhas = gera("EMP");
        // A commitment is expected to give exactly records 10, 11 and 12, and record 10 to have 33
        // fields. Otherwise the field indexing below would be meaningless, so the asserts stop the
        // case first.
        ASSERT_EQ(linhas.size(), 3);
        const QStringList f = campos(linhas[0]);
        ASSERT_EQ(f.size(), 33) << linhas[0].toStdString();
        // f is 0-based, so field n is f[n - 1].
        for (const auto &[n, valor] : c.esperado) EXPECT_EQ(f[n - 1], valor) << "field " << n << ": " << linhas[0].toStdString();
    }
}

// There are three commitments of three records each, hence 9 lines. The tests read linhas[3 * i]
// for record 10, 3 * i + 1 for record 11 and 3 * i + 2 for record 12.
TEST_F(ArquivoEMP, ModalidadeTipoECredor) {
    dados(R"SQL(
INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO_CAT) VALUES ('4', '6', '90', '71', '01', 'A');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CODIF)
  VALUES (1, 'E-001', '2017-05-02', 'ES', 10, 101, '3', '3', '90', '30', '01', 3);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CODIF)
  VALUES (2, '2', '2017-05-02', 'GL', 20, 103, '3', '3', '90', '30', '01', 4);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CODIF)
  VALUES (3, '3', '2017-05-02', 'AD', 30, 101, '4', '6', '90', '71', '01', 1);
)SQL");
    const QStringList linhas = gera("EMP");
    ASSERT_EQ(linhas.size(), 9);
    // Order: analytic elements first, then by source (100 before 101), then by key.
    struct Esperado {
        // From the expectations: 'E-001' is written as 001. ES gives modality 2, AD gives 1 and GL
        // gives 3. Only the analytic element 71 row gets type 02.
        QString numero, modalidade, tipo, elemento, fonte, credor;
    } esperados[] = {
        {"001", "2", "01", "339030", "100", "12;02001;001;1;89123456728;"},   // estimated; a person's CPF
        {"3", "1", "02", "469071", "100", "12;02001;3;2;18000010000120;"},    // advance; element 71
        {"2", "3", "01", "339030", "101", "12;02003;2;1; ;"},                 // global; a person without CPF
    };
    for (int i = 0; i < 3; ++i) {
        const QStringList f = campos(linhas[3 * i]);
        // f[10], f[12], f[13] and f[8] are fields 11, 13, 14 and 9 of record 10, and index 3 of
        // record 11 is the source.
        EXPECT_EQ(f[10], esperados[i].numero);
        EXPECT_EQ(f[12], esperados[i].modalidade);
        EXPECT_EQ(f[13], esperados[i].tipo);
        EXPECT_EQ(f[8], esperados[i].elemento);
        EXPECT_EQ(campos(linhas[3 * i + 1])[3], esperados[i].fonte);
        EXPECT_EQ(linhas[3 * i + 2], esperados[i].credor);
    }
}

TEST_F(ArquivoEMP, CredorEstrangeiroComTipoDeDocumentoEmBranco) {
    // A creditor that is neither a person nor a company: the kind is one blank, as the layout allows.
    dados("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (6, 'GLOBAL SUPPLIES INC', 'US-554433', '03');");
    // Swaps CODIF 1 for 6 by matching the literal "'01', 1," that ends DESDOBRO and CODIF in
    // empenho's template. The replacement depends on that template text staying as it is.
    dados(empenho(QString(), QString()).replace(QStringLiteral("'01', 1,"), QStringLiteral("'01', 6,")).toUtf8().constData());
    const QStringList linhas = gera("EMP");
    ASSERT_EQ(linhas.size(), 3);
    // Both the document and the kind of document are blank for this creditor.
    EXPECT_EQ(linhas[2], "12;02001;0001; ; ;");
}

// Commitment 0001 is from April, so only its reinforcement appears. The output is record 10 to 12
// for 0002, plus two records 20: 3 + 2 = 5 lines.
TEST_F(ArquivoEMP, ReforcosDepoisDosEmpenhos) {
    dados(R"SQL(
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CODIF)
  VALUES (1, '0001', '2017-04-03', 'ES', 100, 103, '3', '3', '90', '30', '01', 1);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CODIF)
  VALUES (2, '0002', '2017-05-03', 'OR', 50, 101, '3', '3', '90', '30', '01', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, REFORCO, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CODIF)
  VALUES (1201, 1, '0001', '2017-05-20', 'ES', 'S', 5000, 103, '3', '3', '90', '30', '01', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, REFORCO, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CODIF)
  VALUES (1202, 2, '0002', '2017-05-21', 'OR', 'S', 0, 101, '3', '3', '90', '30', '01', 1);
)SQL");
    const QStringList linhas = gera("EMP");
    ASSERT_EQ(linhas.size(), 5);
    // A reinforcement line carries the original commitment's date and its own key and date. Fiche
    // 103 maps to unit 02003 and source 101.
    EXPECT_EQ(linhas[3], "20;02;02003;0001;03042017;1201;20052017;101;5000,00;");
    EXPECT_EQ(linhas[4], "20;02;02001;0002;03052017;1202;21052017;100;0,00;");
    // The zero-value reinforcement 1202 is logged as an error. The last field, 5, is the line of
    // its record 20 in the file.
    EXPECT_EQ(log(), QList<EntradaLog>({{"ERRO", "EMPENHO Nº: 0002", "COM VALOR ZERO.", "VERIFICAR EM: MÓDULO CONTAS - DESPESA - EMPENHO.", 5}}));
}

TEST_F(ArquivoEMP, MesSoComReforcosOuDeOutraEntidadeGravaRegistro99) {
    dados(R"SQL(
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CODIF)
  VALUES (1, '0001', '2017-04-03', 'OR', 100, 101, '3', '3', '90', '30', '01', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, REFORCO, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CODIF)
  VALUES (2, 1, '0001', '2017-05-20', 'OR', 'S', 5000, 101, '3', '3', '90', '30', '01', 1);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CODIF)
  VALUES (3, '0003', '2017-05-03', 'OR', 100, 201, '3', '3', '90', '30', '01', 1);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CODIF)
  VALUES (4, 1, '0004', '2017-05-04', 'AN', -10, 101, '3', '3', '90', '30', '01', 1);
)SQL");
    // The month has only a reinforcement, an annulment and a commitment on fiche 201, none of
    // which gives record 10, so the file closes with "99;".
    EXPECT_EQ(gera("EMP"), QStringList({"99;"}));
    // The screen shows the no-information image rather than success.
    EXPECT_EQ(tela.linhasArquivos[0].imagem, ImagemNenhumaInformacao);
}

TEST_F(ArquivoEMP, EntradasDoLogComLinhaDoRegistro) {
    dados(R"SQL(
INSERT INTO CADLIC (NUMLIC, LICIT, EXECUCAO_OBRA, ARTIGO_INCISO) VALUES (20, 'DISPENSA', '2', 'ART. 24, INCISO II');
INSERT INTO CADLICITACAO (NUMLIC, PROCLIC, NLICITACAO) VALUES (20, '000020/17', '20');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CODIF,
  FUNDLEGAL, LICIT, PROCLIC, NUMLIC)
  VALUES (1, '101', '2017-05-03', 'OR', 100, 101, '3', '3', '90', '30', '01', 1, 'DISPENSA', 'DISPENSA', '000020/17', '20');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CODIF,
  FUNDLEGAL, LICIT)
  VALUES (2, '108', '2017-05-16', 'OR', 100, 101, '3', '3', '90', '30', '01', 1, 'INEXIGIBILIDADE (ART. 25)', 'INEXIGIBILIDADE');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CODIF)
  VALUES (3, '107', '2017-05-10', 'OR', 100, 101, '3', '3', '90', '30', '00', 1);
)SQL");
    const QStringList linhas = gera("EMP");
    ASSERT_EQ(linhas.size(), 9);
    // The commitment without authoriser is written with an empty (zero-filled) CPF.
    EXPECT_EQ(campos(linhas[3])[31], "00000000000");
    // Field 26 is 3 and field 31 is 2 for the commitment with no process number.
    EXPECT_EQ(campos(linhas[3])[25], "3");
    EXPECT_EQ(campos(linhas[3])[30], "2");
    EXPECT_EQ(log(),
              QList<EntradaLog>({
                  {"ADVERTENCIA", "ARTIGO/INCISO",
                   "FOI INFORMADO ARTIGO 24, INCISO I OU II. PROC. LICIT. NRO. 000020 DO EXERCÍCIO 2017 REFERENTE AO EMPENHO NRO. 101.",
                   "VERIFICAR EM: COMPRAS > LICITAÇÕES > FASES DA LICITAÇÃO > CADASTRO DE LICITAÇÃO", 1},
                  {"ERRO", "CPF do Ordenador da Despesa", "Não informado para o empenho: 108",
                   "Informar em: Contas > Cadastros Auxiliares > Autorizador da Despesa > Por Período ( Resp.Empenho ) ", 4},
                  {"ERRO", "INEXIGIBILIDADE - Nº DO PROCESSO LICITATORIO", "NO EMPENHO:108 NÃO FOI LOCALIZADO.",
                   "INFORMAR NO EMPENHO, TIPO: LICITAÇÃO, E ESCOLHER PROCESSO COM MODALIDADE INEXIGIBILIDADE", 4},
                  {"ERRO", "EMPENHO: 107 ELEMENTO DE DESPESA \"3.3.90.30.00\" ", "É DO TIPO SINTÉTICO. NÃO PODE SER UTILIZADO",
                   "VERIFIQUE EM: MÓDULO TCE > CONFIGURAÇÕES > ELEMENTO DE DESPESA. ", 7},
              }));
    // Only the three ERRO entries are counted; the ADVERTENCIA is not.
    EXPECT_EQ(tela.linhasArquivos[0].status(), "3 REGISTROS COM ERROS!");
}

TEST_F(ArquivoEMP, ArquivoDesmarcadoNaoConsultaNemGrava) {
    // With EMP unselected, gera returns its "<sem arquivo>" marker and the screen records no SQL
    // at all.
    gerador->arquivosEscolhidos.removeAll(QStringLiteral("EMP"));
    EXPECT_EQ(gera("EMP"), QStringList({"<sem arquivo>"}));
    EXPECT_TRUE(tela.sql.isEmpty());
}
