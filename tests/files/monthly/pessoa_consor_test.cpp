// PESSOA: persons registered or changed in the month, each document once, checked by its check digits
// (foreign persons by their code, unchecked). CONSOR: the city hall's consortia, their transfers, their
// execution and, in December, their cash.

#include "files/monthly/despesa_teste.h"

using namespace despesa_teste;

namespace {
// Runs the generator on rows loaded through the despesa_teste fixture and compares the lines
// returned by gera, and the entries returned by log, with literal expectations. Each test loads
// SQL with dados and may change the month or gerador->ctx before calling gera, which reads them at
// that call, as the last CONSOR generation shows. The PESSOA cases that differ by one row run from
// a parameter table; the duplicated-document cases and the CONSOR test build their own rows. A
// file with nothing to send is the single line "99;".
class ArquivoPESSOA : public ArquivoDespesa {};
class ArquivoCONSOR : public ArquivoDespesa {};

// One PESSOA scenario; esperado and erro are tested by their first character, so neither may be
// null.
struct CasoPessoa {
    const char *nome;
    const char *sql;       // one DESFOR row (codes 10 on)
    const char *esperado;  // the record, or "" when the person is not sent
    const char *erro;      // the log's problem, or "" for none
};

// The cases bound the month by 30 April and 1 June, both outside, and 31 May, inside. The second
// field follows CODTIP ('02' gives 1, '01' gives 2, '03' gives 3), the document keeps only its
// digits, the name is upper-cased without accents, and the fifth field is 1 for a person
// registered in the month, else 2 with "ATUALIZACAO". A foreign person's document is its CODIF,
// 77. Wrong check digits still send the record, with one error.
const CasoPessoa CasosPessoa[] = {
    {"RegistradaEAlteradaNoMesUmaVezTipo1",
     "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, DTCAD, DT_ALTERAR) VALUES (10, 'Zé da Ótica', '123.456.789-09', '02', '2017-05-02', '2017-05-20');",
     "10;1;12345678909;ZE DA OTICA;1; ;", ""},
    {"SoAlteradaNoMesTipo2ComJustificativa",
     "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, DTCAD, DT_ALTERAR) VALUES (10, 'MINAS PECAS LTDA', '45.781.269/0001-90', '01', '2017-04-30', '2017-05-31');",
     "10;2;45781269000190;MINAS PECAS LTDA;2;ATUALIZACAO;", ""},
    {"RegistradaNoUltimoDiaDoMes",
     "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, DTCAD) VALUES (10, 'ANA', '987.654.321-00', '02', '2017-05-31');",
     "10;1;98765432100;ANA;1; ;", ""},
    {"RegistradaNaVesperaDoMesNaoVai",
     "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, DTCAD) VALUES (10, 'ANA', '987.654.321-00', '02', '2017-04-30');", "", ""},
    {"AlteradaNoMesSeguinteNaoVai",
     "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, DTCAD, DT_ALTERAR) VALUES (10, 'ANA', '987.654.321-00', '02', '2017-01-10', '2017-06-01');", "", ""},
    {"EstrangeiraPeloCodigoSemErro",
     "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, DTCAD) VALUES (77, 'ACME INC', 'US-99-1', '03', '2017-05-05');",
     "10;3;77;ACME INC;1; ;", ""},
    {"CpfInvalidoVaiComErro",
     "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, DTCAD) VALUES (12, 'Joao Sem Digito', '123.456.789-00', '02', '2017-05-05');",
     "10;1;12345678900;JOAO SEM DIGITO;1; ;", "Número do documento inválido para o Fornecedor 12 - JOAO SEM DIGITO."},
    {"CnpjInvalidoVaiComErro",
     "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, DTCAD) VALUES (13, 'Loja X', '45.781.269/0001-91', '01', '2017-05-05');",
     "10;2;45781269000191;LOJA X;1; ;", "Número do documento inválido para o Fornecedor 13 - LOJA X."},
};

class PessoaPorCaso : public ArquivoPESSOA, public ::testing::WithParamInterface<CasoPessoa> {};

} // namespace

TEST_P(PessoaPorCaso, RegistroEErro) {
    const CasoPessoa &c = GetParam();
    dados(c.sql);
    const QStringList linhas = gera(QStringLiteral("PESSOA"));
    // A person not sent leaves the file as the single line "99;", so an empty esperado is compared
    // with that line, not with an empty list.
    EXPECT_EQ(linhas, QStringList({QString::fromUtf8(*c.esperado ? c.esperado : "99;")}));
    const QList<EntradaLog> l = log();
    // An expected error must be the log's only entry, on the document field and pointing at the
    // first output line, the record's; a valid CPF or CNPJ must leave the log empty.
    if (*c.erro) {
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0], (EntradaLog{"ERRO", "Número do Documento", QString::fromUtf8(c.erro), "SICOM-MG > CONFIGURAÇÕES > FORNECEDORES", 1}));
    } else {
        EXPECT_TRUE(l.isEmpty());
    }
}

// Names each instance after nome, which therefore must hold only letters, digits and underscores
// and differ from case to case.
INSTANTIATE_TEST_SUITE_P(Casos, PessoaPorCaso, ::testing::ValuesIn(CasosPessoa),
                         [](const auto &info) { return std::string(info.param.nome); });

// Rows 20 and 22 were registered in May and row 21 only changed then, all with one CNPJ: one
// record comes out, kind 1, with row 20's name. The CPF 11144477735 comes first, so the records
// follow the document, not CODIF (23 is above 20).
TEST_F(ArquivoPESSOA, MesmoDocumentoUmaVezPeloPrimeiroNomeOrdenadoPeloDocumento) {
    dados(R"SQL(
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, DTCAD) VALUES (20, 'PADARIA BOM PAO', '20.030.040/0001-93', '01', '2017-05-03');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, DT_ALTERAR, DTCAD) VALUES (21, 'PADARIA BOM PAO FILIAL', '20.030.040/0001-93', '01', '2017-05-04', '2017-02-01');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, DTCAD) VALUES (22, 'OUTRA PADARIA', '20.030.040/0001-93', '01', '2017-05-09');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, DTCAD) VALUES (23, 'BETO', '111.444.777-35', '02', '2017-05-09');
)SQL");
    EXPECT_EQ(gera(QStringLiteral("PESSOA")), QStringList({"10;1;11144477735;BETO;1; ;", "10;2;20030040000193;PADARIA BOM PAO;1; ;"}));
}

// A document registered in the month is new (kind "1") whichever of its rows sorts first: an older row
// of the same CPF or CNPJ, changed in the month and stored with other punctuation, neither makes it an
// update nor sends it twice. Only changed rows of a document make it an update.
TEST_F(ArquivoPESSOA, RegistradaNoMesComLinhaAntigaDoMesmoDocumento) {
    // The expected names follow the row whose stored document sorts first as text: '.' and a
    // leading blank sort before digits, so row 30 gives the name in the first case and row 31 in
    // the second.
    struct Caso {
        const char *nome, *sql;
        QStringList linhas;
    } casos[] = {
        {"old row punctuated, new row digits only",
         "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, DTCAD, DT_ALTERAR) VALUES (30, 'Padaria Bom Pão', '20.030.040/0001-93', '01', '2016-03-01', '2017-05-10');"
         "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, DTCAD) VALUES (31, 'PADARIA BOM PAO II', '20030040000193', '01', '2017-05-12');",
         {"10;2;20030040000193;PADARIA BOM PAO;1; ;"}},
        {"old row digits only, new row punctuated",
         "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, DTCAD, DT_ALTERAR) VALUES (30, 'PADARIA BOM PAO', '20030040000193', '01', '2016-03-01', '2017-05-10');"
         "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, DTCAD) VALUES (31, 'PADARIA BOM PAO II', '20.030.040/0001-93', '01', '2017-05-12');",
         {"10;2;20030040000193;PADARIA BOM PAO II;1; ;"}},
        {"a CPF, old row with blanks",
         "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, DTCAD, DT_ALTERAR) VALUES (30, 'BETO', ' 111.444.777-35', '02', '2016-03-01', '2017-05-10');"
         "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, DTCAD) VALUES (31, 'BETO', '111.444.777-35', '02', '2017-05-12');",
         {"10;1;11144477735;BETO;1; ;"}},
        {"both rows only changed",
         "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, DTCAD, DT_ALTERAR) VALUES (30, 'PADARIA BOM PAO', '20.030.040/0001-93', '01', '2016-03-01', '2017-05-10');"
         "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, DTCAD, DT_ALTERAR) VALUES (31, 'PADARIA BOM PAO II', '20030040000193', '01', '2016-04-01', '2017-05-12');",
         {"10;2;20030040000193;PADARIA BOM PAO;2;ATUALIZACAO;"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the previous case's rows, so the codes can be inserted again and no old row joins
        // this case's document.
        dados("DELETE FROM DESFOR WHERE CODIF IN (30, 31);");
        dados(c.sql);
        EXPECT_EQ(gera(QStringLiteral("PESSOA")), c.linhas);
    }
}

// Consortium 2 (EMPRESA 2) is left out of record 10 though it shares the contract. Record 20 holds
// only the May payment on ficha 103, 250,25, not April's 50 nor the 10 on ficha 101. Record 30
// sums the May accountability's two detail rows, 100,10 + 0,90 = 101,00 and 1 + 0 = 1,00, leaving
// out April's 999; CFPRO '10.302.0010.2010' gives 10;302 and CATEC '3.3.90.30.01' gives 339030;01.
TEST_F(ArquivoCONSOR, MaioDaPrefeituraSemRegistro40) {
    dados(R"SQL(
UPDATE DESDIS SET ELEMENTO = '70', MODALIDADE = '71' WHERE FICHA = 103;
UPDATE TABCATEC SET CATEC = '3.3.90.30.01' WHERE DESDOBRO = '01';
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (30, 'CONSORCIO SAUDE', '45.781.269/0001-90', '01');
INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, CODIF) VALUES ('0099/2017', 2017, 1, 30);
INSERT INTO CONSORCIO (CODIGO, EMPRESA, CONTRATO, ATUACAO, DESC_ATUACAO) VALUES (1, 1, '0099/2017', '99', 'SAUDE REGIONAL');
INSERT INTO CONSORCIO (CODIGO, EMPRESA, CONTRATO, ATUACAO, DESC_ATUACAO) VALUES (2, 2, '0099/2017', '01', 'OUTRA ENTIDADE');
INSERT INTO CONSORCIO_PREST (CODIGO, CONSORCIO, MESREF, ANOREF) VALUES (1, 1, '05', 2017);
INSERT INTO CONSORCIO_PREST (CODIGO, CONSORCIO, MESREF, ANOREF) VALUES (2, 1, '04', 2017);
INSERT INTO CONSORCIO_PREST (CODIGO, CONSORCIO, MESREF, ANOREF) VALUES (3, 2, '05', 2017);
INSERT INTO CONSORCIO_FICHA (CODIGO, CONSORCIO, CFPRO, FRC, VINGRUPO) VALUES (1, 1, '10.302.0010.2010', '01', '102');
INSERT INTO CONSORCIO_PDETALHE (CODIGOPREST, CODFICHA, CATEC, VLR_EMPENHADO, VLR_EMPENHADOA, VLR_LIQUIDADO, VLR_LIQUIDADOA, VLR_PAGO, VLR_PAGOA, VLR_RECEBIDO)
  VALUES (1, 1, '3.3.90.30.01', 100.10, 1, 80, 2, 70, 3, 500);
INSERT INTO CONSORCIO_PDETALHE (CODIGOPREST, CODFICHA, CATEC, VLR_EMPENHADO, VLR_EMPENHADOA, VLR_LIQUIDADO, VLR_LIQUIDADOA, VLR_PAGO, VLR_PAGOA, VLR_RECEBIDO)
  VALUES (1, 1, '3.3.90.30.01', 0.90, 0, 0, 0, 0, 0, 0);
INSERT INTO CONSORCIO_PDETALHE (CODIGOPREST, CODFICHA, CATEC, VLR_EMPENHADO, VLR_RECEBIDO) VALUES (2, 1, '3.3.90.30.01', 999, 999);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, VAPAG, DTPAG, FICHA, CONTRATO) VALUES (1, '1', '2017-05-02', 'OR', 300, 250.25, '2017-05-31', 103, '0099/2017');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, VAPAG, DTPAG, FICHA, CONTRATO) VALUES (2, '2', '2017-04-02', 'OR', 300, 50, '2017-04-30', 103, '0099/2017');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, VAPAG, DTPAG, FICHA, CONTRATO) VALUES (3, '3', '2017-05-02', 'OR', 300, 10, '2017-05-10', 101, '0099/2017');
)SQL");
    // CONSOR's records come only with this flag set; with it false the same data gives "99;".
    gerador->ctx.prefeitura = true;
    EXPECT_EQ(gera(QStringLiteral("CONSOR")), QStringList({
                                                  "10;02;45781269000190;99;SAUDE REGIONAL;",
                                                  "20;02;45781269000190;101;250,25;0;",
                                                  "30;45781269000190;05;10;302;339030;01;102;101,00;1,00;80,00;2,00;70,00;3,00;",
                                              }));

    // December adds the cash of the year's accountability: 500 + 0 + 999 received, 70 paid.
    dados("UPDATE CONSORCIO_PREST SET MESREF = '12' WHERE CODIGO = 1;");
    mes(12);
    const QStringList dezembro = gera(QStringLiteral("CONSOR"));
    // 1499 received less 70 paid gives 1429,00, under the ficha's VINGRUPO 102.
    EXPECT_EQ(registros(dezembro, "40"), QStringList({"40;45781269000190;102;1429,00;"}));

    // Another entity than the city hall sends "99" alone.
    gerador->ctx.prefeitura = false;
    EXPECT_EQ(gera(QStringLiteral("CONSOR")), QStringList({"99;"}));
}
