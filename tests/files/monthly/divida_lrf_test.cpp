// DDC (debt laws and contracts of the month, the pension fund's debt balance), PARPPS (always "99") and
// DCLRF (the complementary LRF data of the LRF registries' documents, by organ and month).

#include "files/monthly/despesa_teste.h"

#include "data/documentos.h"
#include "data/documentos_lrf.h"

using namespace despesa_teste;

namespace {

// Empty fixture over ArquivoDespesa that gives the DDC, PARPPS and DCLRF tests their own suite
// name; they use the inherited dados, mes, gera and gerador.
class ArquivoDivida : public ArquivoDespesa {};

// Seed for the DDC test in May 2017. The expected lines keep law 1234 (inserted on 2017-05-02) and
// law 1100 (altered on 2017-05-31 with ALT_LEI_EXISTENTE 'S'). Contracts 0012/2017 and 0013/2017,
// signed in May, give records 20. Contract 0014/2017, signed on 2017-06-01, and debt 4, whose
// NUMDOC is empty, give none. Debt 5 belongs to EMPRESA 2 and appears nowhere.
const char *const Dividas = R"SQL(
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, DTPUB, TIPOLEI, DT_INSERIR, DT_ALTERAR, ALT_LEI_EXISTENTE) VALUES (1, '1234', '2017-04-20', '2017-04-22', 'DIV', '2017-05-02', NULL, NULL);
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, DTPUB, TIPOLEI, DT_INSERIR, DT_ALTERAR, ALT_LEI_EXISTENTE) VALUES (2, '1100', '2016-03-01', '2016-03-02', 'DIV', '2016-03-05', '2017-05-31', 'S');
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, DTPUB, TIPOLEI, DT_INSERIR, DT_ALTERAR, ALT_LEI_EXISTENTE) VALUES (3, '1101', '2016-03-01', '2016-03-02', 'DIV', '2016-03-05', '2017-05-10', 'N');
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, DTPUB, TIPOLEI, DT_INSERIR) VALUES (4, '1200', '2017-05-01', '2017-05-01', 'LOA', '2017-05-01');
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, DTPUB, TIPOLEI, DT_INSERIR) VALUES (5, '1300', '2017-05-01', '2017-05-01', 'DIV', '2017-05-01');
INSERT INTO CONTRATOS (CODIGO, DTASSI, OBJETO_COMPLETO) VALUES ('0012/2017', '2017-05-15', 'FINANCIAMENTO DE MÁQUINAS; PROGRAMA CAMINHOS DE MINAS');
INSERT INTO CONTRATOS (CODIGO, DTASSI, OBJETO_COMPLETO) VALUES ('0013/2017', '2017-05-31', 'PARCELAMENTO DE PRECATÓRIOS');
INSERT INTO CONTRATOS (CODIGO, DTASSI, OBJETO_COMPLETO) VALUES ('0014/2017', '2017-06-01', 'OUTRO MÊS');
INSERT INTO CADDIVIDA_FUNDADA (CODIGO, LEI, EMPRESA, NUMDOC, BALCO_TIPO, NRO_PROC_JUD, DESCR) VALUES (1, '1234', 1, '0012/2017', 1, NULL, 'OPERAÇÃO DE CRÉDITO BDMG');
INSERT INTO CADDIVIDA_FUNDADA (CODIGO, LEI, EMPRESA, NUMDOC, BALCO_TIPO, NRO_PROC_JUD, DESCR) VALUES (2, NULL, 1, '0013/2017', 5, '0024.17.000123-4', 'PRECATÓRIOS');
INSERT INTO CADDIVIDA_FUNDADA (CODIGO, LEI, EMPRESA, NUMDOC, BALCO_TIPO, DESCR) VALUES (3, '1100', 1, '0014/2017', 1, 'JUNHO');
INSERT INTO CADDIVIDA_FUNDADA (CODIGO, LEI, EMPRESA, NUMDOC, BALCO_TIPO, DESCR) VALUES (4, '1101', 1, '', 1, 'SEM CONTRATO');
INSERT INTO CADDIVIDA_FUNDADA (CODIGO, LEI, EMPRESA, NUMDOC, BALCO_TIPO, DESCR) VALUES (5, '1300', 2, '0012/2017', 1, 'DA CÂMARA');
)SQL";

// Runs the same seed for two months: May produces laws and contracts, and April produces only the
// closing record.
TEST_F(ArquivoDivida, LeisEContratosDoMes) {
    // The month is not set, so the fixture's default month is used. The May dates in the
    // expectations imply that this default is May 2017.
    dados(Dividas);
    // Law 1101 was changed without being an existing law; 1200 is no debt law; 1300 is the chamber's.
    EXPECT_EQ(gera("DDC"), QStringList({
                               "10;02;1100;01032016;02032016;",
                               "10;02;1234;20042017;22042017;",
                               "20;02;0012/2017;15052017;1;1234;20042017;FINANCIAMENTO DE MÁQUINAS, PROGRAMA CAMINHOS DE MINAS;OPERAÇÃO DE CRÉDITO BDMG;",
                               "20;02;0024.17.000123-4;31052017;2; ; ;PARCELAMENTO DE PRECATÓRIOS;PRECATÓRIOS;",
                           }));
    // No law or contract in the seed is inserted, altered or signed in April 2017, so the only
    // output left is "99;".
    mes(4);
    EXPECT_EQ(gera("DDC"), QStringList({"99;"}));
}

// Only account 222110000 of UG 3 shows in the expected balances. The 700 in account 222120000 and
// the 700 of UG 1 would otherwise change every figure. Traced for May: the previous balance is the
// 10000 credit of January 10, and the current balance is 10000 − 2500.50 = 7499.50.
TEST_F(ArquivoDivida, SaldoDaDividaDoRegimeProprio) {
    // The pension fund (entity type 8) and the accounts of the fiscal-management annex.
    dados(R"SQL(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (3, 'INSTITUTO DE PREVIDÊNCIA', 8, '5');
INSERT INTO STN_SQL (ANEXO, EXERCICIO, ITEM, BALCO, TIPO) VALUES ('RGF02_PR', 2017, 2, '222110000', 'U');
INSERT INTO STN_SQL (ANEXO, EXERCICIO, ITEM, BALCO, TIPO) VALUES ('RGF02_PR', 2017, 3, '222120000', 'U');
INSERT INTO CONDIA_TCE (BALCO, UG, DATAE, CREDI, DEBIT) VALUES ('222110000', 3, '2017-01-10', 10000, 0);
INSERT INTO CONDIA_TCE (BALCO, UG, DATAE, CREDI, DEBIT) VALUES ('222110000', 3, '2017-05-31', 0, 2500.5);
INSERT INTO CONDIA_TCE (BALCO, UG, DATAE, CREDI, DEBIT) VALUES ('222110000', 3, '2017-06-01', 0, 9000);
INSERT INTO CONDIA_TCE (BALCO, UG, DATAE, CREDI, DEBIT) VALUES ('222120000', 3, '2017-02-10', 700, 0);
INSERT INTO CONDIA_TCE (BALCO, UG, DATAE, CREDI, DEBIT) VALUES ('222110000', 1, '2017-02-10', 700, 0);
)SQL");
    // Points the generator at entity 3, the seeded type-8 entity. The organ code "05" is echoed as
    // the second field of each record 40.
    gerador->ctx.entidade = 3;
    gerador->ctx.codigoOrgao = QStringLiteral("05");
    // Each case pairs a month with the single DDC line expected for it. In June the 9000 debit
    // exceeds the 7499.50 brought forward, and the line shows 0,00 with its third field 2. In
    // January nothing precedes the 10000 credit, so the previous balance is 0,00.
    struct {
        int mes;
        const char *linha;
    } casos[] = {{5, "40;05;1;10000,00;7499,50;"}, {6, "40;05;2;7499,50;0,00;"}, {1, "40;05;1;0,00;10000,00;"}};
    for (const auto &c : casos) {
        // Tags any failure with the month, because one loop covers all three cases.
        SCOPED_TRACE(c.mes);
        // The month must be set before each gera, because the balances are cut by the period.
        mes(c.mes);
        EXPECT_EQ(gera("DDC"), QStringList({QString::fromUtf8(c.linha)}));
    }
}

// No data is loaded, so the closing line comes out on an empty database.
TEST_F(ArquivoDivida, ProjecaoAtuarialSempreVazia) {
    EXPECT_EQ(gera("PARPPS"), QStringList({"99;"}));
}

// The documents of the LRF registries.
void guardaDadosLRF(fb::Banco &banco) {
    // The first column is the two-character month. The 16 decimal columns follow at indices 1 to
    // 16, which is what the numeric define loop below relies on.
    QList<DefinicaoCampo> c = {{QStringLiteral("mesReferencia"), TipoCampo::Texto, 2, 0}};
    for (const char *n : {"passReconhecidos", "transfObrig", "concInterna", "concExterna", "contrInterna", "contrExterna",
                          "receitaPrivatizacao", "dotAtuContr", "empContr", "dotAtuInst", "empInst", "liqContr", "liqInst",
                          "RPNPContr", "RPNPInst", "recurNaoAplic"})
        c.append({QString::fromLatin1(n), TipoCampo::Decimal, 0, 2});
    // The two memo fields and the integer goal flag come after the decimals, so they are set by
    // name rather than by index.
    c.append({QStringLiteral("medidasCorretivas"), TipoCampo::Memo, 0, 0});
    c.append({QStringLiteral("medidasAdotadas"), TipoCampo::Memo, 0, 0});
    c.append({QStringLiteral("metaCumprida"), TipoCampo::Inteiro, 0, 0});
    Tabela t(c);
    // April appears twice, so the DCLRF test can check that a month with two rows gives a single
    // record 10.
    for (const char *mes : {"01", "03", "04", "04"}) {
        t.anexa();
        t.define(QStringLiteral("mesReferencia"), Valor(mes));
        // Sets each decimal column to its own index, so the output reads 2,00 … 16,00 in column
        // order and any misplaced field shows up.
        for (int i = 1; i <= 16; ++i) t.define(i, Valor(Dinheiro::deInteiro(i)));
        // Overwrites the first decimal with 1234.567, parsed with a comma separator. The expected
        // record prints 1234,57, which exposes the rounding to two places.
        t.define(QStringLiteral("passReconhecidos"), Valor(*Dinheiro::analisa(u"1234,567", u',')));
        // The embedded CR/LF is dropped in the output, which reads "REDUÇÃODAS GARANTIAS".
        t.define(QStringLiteral("medidasCorretivas"), Valor("REDUÇÃO\r\nDAS GARANTIAS"));
        t.define(QStringLiteral("medidasAdotadas"), Valor("COBRANÇA DA DÍVIDA ATIVA"));
        // Only the April rows get goal flag 2. Flag 2 is the only value that comes out as "2"
        // together with the adopted measures; rows with 1 print "0" and a blank.
        t.define(QStringLiteral("metaCumprida"), Valor(QStringLiteral("04") == QString::fromLatin1(mes) ? 2 : 1));
        t.posta();
    }
    // Saved as the DadosLRF document that the DCLRF generator reads.
    ASSERT_TRUE(documentos::salva(banco, t, documentos::DadosLRF));
}

void guardaPublicacoes(fb::Banco &banco) {
    // TipoRel is declared but never set on any row, and PeriodoReferencia holds a single
    // character.
    Tabela t({{QStringLiteral("DataPub"), TipoCampo::DataHora, 0, 0},
              {QStringLiteral("LocalPub"), TipoCampo::Texto, 1000, 0},
              {QStringLiteral("TipoRel"), TipoCampo::Inteiro, 0, 0},
              {QStringLiteral("PeriodoReferencia"), TipoCampo::Texto, 1, 0}});
    // Three publications. The one dated 2016-12-31 never appears in the expected DCLRF lines. The
    // other two appear as Publicado and the "SITE" line, in that order.
    const struct {
        QDate data;
        const char *local, *periodo;
    } linhas[] = {{QDate(2016, 12, 31), "DIÁRIO OFICIAL", "6"}, {QDate(2017, 3, 30), "QUADRO DE AVISOS DA PREFEITURA", "1"}, {QDate(2017, 1, 1), "SITE", "6"}};
    for (const auto &l : linhas) {
        t.anexa();
        // The 10:30 time is dropped, and the record carries only ddMMyyyy.
        t.define(QStringLiteral("DataPub"), Valor(QDateTime(l.data, QTime(10, 30))));
        t.define(QStringLiteral("LocalPub"), Valor(l.local));
        t.define(QStringLiteral("PeriodoReferencia"), Valor(l.periodo));
        t.posta();
    }
    ASSERT_TRUE(documentos::salva(banco, t, documentos::PublicacoesLRF));
}

// Stores one credit-operations row. Only its two flags vary, so the test can see how each flag
// shapes record 20.
void guardaOperacoes(fb::Banco &banco, int contOpCredito, int opCredVedadas) {
    Tabela t({{QStringLiteral("contOpCredito"), TipoCampo::Inteiro, 0, 0},
              {QStringLiteral("descricao"), TipoCampo::Memo, 0, 0},
              {QStringLiteral("opCredVedadas"), TipoCampo::Inteiro, 0, 0},
              {QStringLiteral("captacaoAntec"), TipoCampo::Inteiro, 0, 0},
              {QStringLiteral("recebimentoAntec"), TipoCampo::Inteiro, 0, 0},
              {QStringLiteral("assuncaoDireta"), TipoCampo::Inteiro, 0, 0},
              {QStringLiteral("assuncaoObrig"), TipoCampo::Inteiro, 0, 0}});
    t.anexa();
    t.define(QStringLiteral("contOpCredito"), Valor(contOpCredito));
    t.define(QStringLiteral("descricao"), Valor("CONTRATADA SEM AUTORIZAÇÃO"));
    t.define(QStringLiteral("opCredVedadas"), Valor(opCredVedadas));
    t.define(QStringLiteral("captacaoAntec"), Valor(1));
    t.define(QStringLiteral("recebimentoAntec"), Valor(2));
    t.define(QStringLiteral("assuncaoDireta"), Valor(2));
    t.define(QStringLiteral("assuncaoObrig"), Valor(1));
    t.posta();
    // Clears the stored operations document before saving, because the December test calls this
    // once per case and compares a single record 20 each time.
    documentos::apaga(banco, documentos::OperacoesCreditoLRF);
    ASSERT_TRUE(documentos::salva(banco, t, documentos::OperacoesCreditoLRF));
}

// The record 30 expected whenever the publications document is present; it comes from the
// 2017-03-30 row.
const char *const Publicado = "30;1;30032017;QUADRO DE AVISOS DA PREFEITURA;1;";
// The record 30 written when no publications document exists: flag 2 and blank fields.
const char *const NadaPublicado = "30;2; ; ; ;";

// Organ "03" gets only "99;". Organ "01" gets only the publication records. Organ "02" also gets
// record 10 for the month. recurNaoAplic (16,00) is printed only for January; March and April show
// 0,00. May has no row, so it prints zeros and blank measures. December adds a record 20.
TEST_F(ArquivoDivida, DadosComplementaresPorOrgaoEMes) {
    struct Caso {
        const char *nome, *orgao;
        int mes;
        bool documentos;
        QStringList linhas;
    } casos[] = {
        {"outro órgão", "03", 5, true, {"99;"}},
        {"câmara: só as publicações", "01", 5, true, {Publicado, "30;1;01012017;SITE;6;"}},
        {"câmara sem documentos", "01", 5, false, {NadaPublicado}},
        {"janeiro: recursos não aplicados, sem meta",
         "02", 1, true,
         {"10;02;1234,57;2,00;3,00;4,00;5,00;6,00;REDUÇÃODAS GARANTIAS;7,00;8,00;9,00;10,00;11,00;12,00;13,00;14,00;15,00;16,00;0; ;",
          Publicado, "30;1;01012017;SITE;6;"}},
        {"março: sem recursos não aplicados nem meta",
         "02", 3, true,
         {"10;02;1234,57;2,00;3,00;4,00;5,00;6,00;REDUÇÃODAS GARANTIAS;7,00;8,00;9,00;10,00;11,00;12,00;13,00;14,00;15,00;0,00;0; ;",
          Publicado, "30;1;01012017;SITE;6;"}},
        {"abril: meta não cumprida com as medidas (a primeira linha do mês)",
         "02", 4, true,
         {"10;02;1234,57;2,00;3,00;4,00;5,00;6,00;REDUÇÃODAS GARANTIAS;7,00;8,00;9,00;10,00;11,00;12,00;13,00;14,00;15,00;0,00;2;COBRANÇA DA DÍVIDA ATIVA;",
          Publicado, "30;1;01012017;SITE;6;"}},
        {"maio sem linha do mês",
         "02", 5, true,
         {"10;02;0,00;0,00;0,00;0,00;0,00;0,00; ;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0; ;", Publicado, "30;1;01012017;SITE;6;"}},
        {"dezembro sem documentos",
         "02", 12, false,
         {"10;02;0,00;0,00;0,00;0,00;0,00;0,00; ;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0; ;", "20;2; ;2; ; ; ; ;", NadaPublicado}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // All three documents are cleared each time, so a case without documents does not see
        // those saved by the case before it.
        for (const QString &d : {documentos::DadosLRF, documentos::PublicacoesLRF, documentos::OperacoesCreditoLRF}) documentos::apaga(bd.banco, d);
        if (c.documentos) {
            guardaDadosLRF(bd.banco);
            guardaPublicacoes(bd.banco);
        }
        // The organ is switched per case. It selects between the "99;", publications-only and full
        // outputs.
        gerador->ctx.codigoOrgao = QString::fromLatin1(c.orgao);
        mes(c.mes);
        EXPECT_EQ(gera("DCLRF"), c.linhas);
    }
}

// Flag combinations traced from the cases: contOpCredito 2 blanks the description, and
// opCredVedadas 2 blanks the four fields after it.
TEST_F(ArquivoDivida, OperacoesDeCreditoEmDezembro) {
    struct {
        int contOpCredito, opCredVedadas;
        const char *linha;
    } casos[] = {
        {1, 1, "20;1;CONTRATADA SEM AUTORIZAÇÃO;1;1;2;2;1;"},
        {2, 1, "20;2; ;1;1;2;2;1;"},
        {1, 2, "20;1;CONTRATADA SEM AUTORIZAÇÃO;2; ; ; ; ;"},
    };
    // December is the only month in these tests whose DCLRF output carries a record 20, as the
    // "dezembro" case of the previous test shows.
    mes(12);
    for (const auto &c : casos) {
        guardaOperacoes(bd.banco, c.contOpCredito, c.opCredVedadas);
        // Only the lines that registros picks for type "20" are compared, so the record 10 and
        // record 30 lines do not matter here.
        EXPECT_EQ(registros(gera("DCLRF"), QStringLiteral("20")), QStringList({QString::fromUtf8(c.linha)}));
    }
}

} // namespace
