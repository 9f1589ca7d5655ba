// The files common to every remittance (IDE, ORGAO, FUNDOS): a small municipality in a scratch year
// database, one routine run, the written lines read back as Windows-1252 and the validation log compared
// with what the court and the operator must see.

#include "data/banco_ano.h"
#include "data/tdm.h"
#include "engine/catalogo.h"
#include "engine/gerador.h"
#include "engine/listas.h"
#include "engine/tela_gravador.h"

#include <gtest/gtest.h>
#include <ostream>

#include "qstring_print.h"

#include <QDate>
#include <QFile>
#include "files/gerador_teste.h"

#include <QStringDecoder>
#include <QTemporaryDir>

using listas::TipoGeracao;

namespace {

// City hall (1), chamber without CEP and phone (2), and an entity of a type the court does not know (3).
// The city hall has a manager, an accountant and a treasurer (not a role of the file), no internal
// control; the chamber's manager has no CPF; entity 3 has nobody.
const char *const Municipio = R"SQL(
INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1, CGC, EST, HABITANTES)
VALUES (1, '2017', 'PREFEITURA MUNICIPAL DE VILA TESTE', '18.000.001/0001-00', 'MG', 12000);

INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP, ENDERECO, BAIRRO, CEP, FONE, EMAIL_EMPRESA)
VALUES (1, 'PREFEITURA MUNICIPAL DE VILA TESTE', '18.000.001/0001-00', 1, '2', 'PRAÇA DA MATRIZ, 100', 'CENTRO',
        '39.999-000', '(38) 3555-1000', 'prefeitura@vilateste.mg.gov.br');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP, ENDERECO, BAIRRO, CEP, FONE, EMAIL_EMPRESA)
VALUES (2, 'CÂMARA MUNICIPAL DE VILA TESTE', '18.000.002/0001-46', 2, '1', 'RUA DO COMÉRCIO, 45', 'CENTRO',
        NULL, NULL, 'camara@vilateste.mg.leg.br');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP, ENDERECO, BAIRRO, CEP, FONE, EMAIL_EMPRESA)
VALUES (3, 'CONSÓRCIO INTERMUNICIPAL DE SAÚDE', '18.000.003/0001-90', 11, '3', 'RUA DAS ACÁCIAS, 300', 'CENTRO',
        '39999000', '3835553000', 'consorcio@cis.mg.gov.br');

INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, TIPO_RELAT, CPF, RG, ORGAO_EXP, ENDERECO, BAIRRO, CEP,
  DDDFONE, FONE, EMAIL)
VALUES (1, 1, 'JOÃO DA SILVA PEREIRA', 'PREFEITO MUNICIPAL', 'GESTOR', '123.456.789-09', 'MG-1234567', 'SSP/MG',
  'RUA DAS FLORES, 12', 'CENTRO', '39999-000', '38', '999991000', 'joao@vilateste.mg.gov.br');
INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, TIPO_RELAT, CPF, RG, ORGAO_EXP, ENDERECO, BAIRRO, CEP,
  DDDFONE, FONE, EMAIL, CRC, UF_CRC)
VALUES (1, 2, 'MARIA APARECIDA SOUZA', 'CONTADORA', 'CONTADOR', '234.567.891-73', 'MG7654321', 'SSP/MG',
  'AVENIDA BRASIL, 1234', 'CENTRO', '39999000', '38', '35551010', 'contabilidade@vilateste.mg.gov.br',
  'MG-098765/O', 'MG');
INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, TIPO_RELAT, CPF, RG, ORGAO_EXP, ENDERECO, BAIRRO, CEP,
  DDDFONE, FONE, EMAIL)
VALUES (1, 3, 'ANA LÚCIA FERREIRA', 'TESOUREIRA', 'TESOUREIRO', '456.789.123-64', NULL, NULL,
  NULL, NULL, NULL, NULL, NULL, NULL);

INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, TIPO_RELAT, CPF, RG, ORGAO_EXP, ENDERECO, BAIRRO, CEP,
  DDDFONE, FONE, EMAIL)
VALUES (2, 4, 'PAULO ROBERTO MENDES', 'PRESIDENTE DA CÂMARA', 'GESTOR', NULL, '5551234', 'PC/MG',
  'RUA DOS IPÊS, 8', 'JARDIM', '39999000', '38', '35552000', 'paulo@vilateste.mg.leg.br');
INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, TIPO_RELAT, CPF, RG, ORGAO_EXP, ENDERECO, BAIRRO, CEP,
  DDDFONE, FONE, EMAIL, CRC, UF_CRC)
VALUES (2, 5, 'MARIA APARECIDA SOUZA', 'CONTADORA', 'CONTADOR', '234.567.891-73', 'MG7654321', 'SSP/MG',
  'AVENIDA BRASIL, 1234', 'CENTRO', '39999000', '38', '35551010', 'contabilidade@vilateste.mg.gov.br',
  'MG-098765/O', 'MG');
INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, TIPO_RELAT, CPF, RG, ORGAO_EXP, ENDERECO, BAIRRO, CEP,
  DDDFONE, FONE, EMAIL)
VALUES (2, 6, 'RITA DE CÁSSIA ALMEIDA', 'CONTROLADORA', 'CONTROLE INTERNO', '789.123.456-64', '7778889', 'SSP/MG',
  'RUA DOS IPÊS, 10', 'JARDIM', '39999000', '38', '35552010', 'controle@vilateste.mg.leg.br');
INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, TIPO_RELAT, CPF, RG, ORGAO_EXP, ENDERECO, BAIRRO, CEP,
  DDDFONE, FONE, EMAIL)
VALUES (2, 7, 'JOSÉ CARLOS DE OLIVEIRA', 'DIRETOR ADMINISTRATIVO', 'ORDENADOR', '345.678.912-28', '1112223', 'SSP/MG',
  'RUA SETE, 77', 'CENTRO', '39999000', '38', '35552020', 'jose@vilateste.mg.leg.br');

INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'JOÃO DA SILVA PEREIRA', '123.456.789-09');
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (2, 'MARIA APARECIDA SOUZA', '234.567.891-73');
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (3, 'RITA DE CÁSSIA ALMEIDA', '789.123.456-64');
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (4, 'JOSÉ CARLOS DE OLIVEIRA', '345.678.912-28');
)SQL";

using gerador_teste::Entrada;

// Builds the log entry the tests expect: severity "ERRO", the file name as plain ASCII, then
// label, 1-based record number, problem and resolution, in the same order the entries read back by
// log() compare field by field.
Entrada erro(const char *arquivo, const QString &rotulo, int linha, const QString &problema, const QString &resolver) {
    return {QStringLiteral("ERRO"), QString::fromLatin1(arquivo), rotulo, linha, problema, resolver};
}

// The date of generation the fixture fixes (every IDE writes it).
const QString Hoje = QStringLiteral("15052017");
// The tests append the entity's code, so entity 1 gives "NÃO FOI CADASTRADO. Empresa: 1".
const QString SemCadastro = QStringLiteral("NÃO FOI CADASTRADO. Empresa: ");
// The resolution shared by every entry about a required role with nobody registered, and by the
// entry for an entity with no responsibles at all.
const QString ResolverResponsaveis = QStringLiteral("SICOM > Configurações > Responsáveis");

// Each test gets a fresh temporary folder, a scratch year database loaded with Municipio, a screen
// that records what the run shows, and a generator writing into that folder. The members are built
// in declaration order, so pasta, bd and tela must stay above g, whose initializer uses all three.
class ArquivosComuns : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp stops the test before anything is written to an invalid folder.
        ASSERT_TRUE(pasta.isValid());
        bd.banco.executaScript(QString::fromUtf8(Municipio));
        // The trailing slash is needed because arquivo() appends the file name directly to
        // PathCSV.
        g.PathCSV = pasta.path() + u'/';
        g.ctx.ano = 2017;
        g.ctx.codigoMunicipio = QStringLiteral("01338");
        // Month 5 of 2017 is the period every test checks: "05" in the monthly IDE and
        // "01052017;31052017" in each ORGAO record 11.
        g.ctx.definePeriodo(g.ctx.ano, 5);
        // The same day as Hoje, so an IDE written with this date ends in "15052017".
        g.ctx.dataGeracao = QDate(2017, 5, 15);
        g.ctx.opcaoSemestral = 2;
        // Tests that do not choose an entity run as the city hall.
        entidade(1);
    }

    // The run state that the generation run sets for an entity of the fixture.
    void entidade(int codigo) {
        // Indexed by entity code, with slot 0 unused so codes 1 to 3 index directly, and only
        // those codes have entries. The CNPJs are the fixture's CGC values without punctuation;
        // the organ codes are CODAUDESP padded to two digits ('2' gives "02").
        static const char *cnpjs[] = {"", "18000001000100", "18000002000146", "18000003000190"};
        static const char *orgaos[] = {"", "02", "01", "03"};
        g.ctx.entidade = codigo;
        g.ctx.cnpjEntidade = QString::fromLatin1(cnpjs[codigo]);
        g.ctx.codigoOrgao = QString::fromLatin1(orgaos[codigo]);
        // Only entity 1 counts as the city hall, which decides, for example, whether the
        // program-inclusion IDE writes a record.
        g.ctx.prefeitura = codigo == 1;
    }

    // The kind and the list of chosen files change together, so a run never mixes one kind with
    // another kind's file list; each test calls this before geraArquivo.
    void tipo(TipoGeracao t) {
        g.ctx.tipo = t;
        g.arquivosEscolhidos = catalogo::nomesDoTipo(t);
    }

    // The file as the court reads it (Windows-1252), or "<missing>".
    QString arquivo(const QString &nome) const { return gerador_teste::leCsv(g.PathCSV + nome); }
    // Joins with CRLF and, by default, ends the last line too: {"a", "b"} gives "a\r\nb\r\n". Pass
    // false for files whose last line has no line end.
    static QString linhas(const QStringList &l, bool fimUltima = true) {
        return l.join(QStringLiteral("\r\n")) + (fimUltima ? QStringLiteral("\r\n") : QString());
    }

    QList<Entrada> log() const { return gerador_teste::entradasLog(g); }
    // Tests clear the log between phases so the next comparison sees only the entries of the new
    // run.
    void limpaLog() { gerador_teste::limpaLog(g); }

    QTemporaryDir pasta;
    BancoAnoTemporario bd;
    // Records the run's messages and one line per file (status, line count, image), which the
    // tests inspect after each generation.
    TelaGravador tela;
    TdmGera2017 g{bd.banco, tela, pasta.path() + u'/'};
};

} // namespace

// The PPA period moves in four-year blocks: 2017 falls in 2014–2017; 2018, 2020 and 2021 fall in
// 2018–2021; 2022 starts 2022–2025. Only the year changes between runs, and each run rewrites
// IDE.CSV, so each check sees that run alone.
TEST_F(ArquivosComuns, IdePlanejamentoAnosDoPPA) {
    tipo(TipoGeracao::InstrumentosPlanejamento);
    const struct {
        const char *ano, *inicio, *fim;
    } casos[] = {{"2017", "2014", "2017"}, {"2018", "2018", "2021"}, {"2020", "2018", "2021"},
                 {"2021", "2018", "2021"}, {"2022", "2022", "2025"}};
    for (const auto &c : casos) {
        // The year is kept as text in the cases so the same literal also fills the expected line.
        g.ctx.ano = QString::fromLatin1(c.ano).toInt();
        g.geraArquivo(QStringLiteral("IDE"));
        EXPECT_EQ(arquivo("IDE.CSV"),
                  linhas({QStringLiteral("01338;18000001000100;02;02;%1;%2;%3;2;%4; ;").arg(c.ano, c.inicio, c.fim, Hoje)}))
            << c.ano;
    }
    // Five runs in a row with valid data must leave no entry at all.
    EXPECT_TRUE(log().isEmpty());
    EXPECT_TRUE(tela.mensagens.isEmpty()); // the title is the check-list's
    EXPECT_EQ(tela.linhasArquivos.last().imagem, ImagemComSucesso);
}

// The consortium's entity type is unknown to the court. Its own organ code "03" is still written,
// but the type field becomes "00", one error is logged and the record is kept.
TEST_F(ArquivosComuns, IdePlanejamentoVerificaMunicipioCnpjETipoDoOrgao) {
    tipo(TipoGeracao::InstrumentosPlanejamento);
    entidade(3);
    g.geraArquivo(QStringLiteral("IDE"));
    EXPECT_EQ(arquivo("IDE.CSV"), linhas({"01338;18000003000190;03;00;2017;2014;2017;2;" + Hoje + "; ;"}));
    EXPECT_EQ(log(), QList<Entrada>({erro("IDE", QStringLiteral("TIPO DO ORGÃO"), 1, QStringLiteral("NÃO INFORMADO."),
                                          QStringLiteral("INFORMAR NO MÓDULO CONTAS - PARÂMETROS GERAIS - ENTIDADES CONTABEIS - "
                                                         "ABA DADOS DA ENTIDADE. ENTIDADE:  CONSÓRCIO INTERMUNICIPAL DE SAÚDE"))}));
    EXPECT_EQ(tela.linhasArquivos.last().status(), "1 REGISTROS COM ERROS!");

    // Without this the consortium's entry would still be in the log when the second comparison
    // runs.
    limpaLog();
    entidade(1);
    g.ctx.codigoMunicipio.clear();
    g.ctx.cnpjEntidade.clear();
    g.geraArquivo(QStringLiteral("IDE"));
    // Missing municipality code and CNPJ are written as zeros of the field's width (5 and 14
    // digits), and each logs its own error with its own resolution text.
    EXPECT_EQ(arquivo("IDE.CSV"), linhas({"00000;00000000000000;02;02;2017;2014;2017;2;" + Hoje + "; ;"}));
    EXPECT_EQ(log(), QList<Entrada>({
                         erro("IDE", QStringLiteral("CÓDIGO TRIBUNAL DO MUNICIPIO"), 1, QStringLiteral("NÃO ENCONTRADO"),
                              QStringLiteral("VERIFICAR NA TELA DE GERAÇÃO DOS ARQUIVOS.")),
                         erro("IDE", QStringLiteral("CNPJ DA ENTIDADE"), 1, QStringLiteral("NÃO ENCONTRADO"),
                              QStringLiteral("INFORMAR EM: MÓDULO ORÇAMENTO - CADASTROS AUXILIARES - ENTIDADES CONTABEIS - ABA DADOS DA ENTIDADE")),
                     }));
}

// In the test environment the planning files replace the municipality's identity with the court's
// fixed test values, while the monthly kind ignores the flag.
TEST_F(ArquivosComuns, AmbienteTesteTrocaAIdentidadeSoNoPlanejamento) {
    g.ctx.ambienteTeste = true;

    tipo(TipoGeracao::InstrumentosPlanejamento);
    g.geraArquivo(QStringLiteral("IDE"));
    EXPECT_EQ(arquivo("IDE.CSV"), linhas({"F0043;24681357000190;01;02;2017;2014;2017;2;" + Hoje + "; ;"}));
    // Three entities in the municipality, yet only the court's two test organs.
    g.geraArquivo(QStringLiteral("ORGAO"));
    // Two fixed lines are written although the fixture has three entities.
    EXPECT_EQ(arquivo("ORGAO.CSV"), linhas({"01;86420975312;02;", "02;86420975312;01;"}));
    EXPECT_TRUE(log().isEmpty()); // only the first entity is checked, and it has its manager

    // The monthly files keep the municipality's own identity.
    tipo(TipoGeracao::AcompanhamentoMensal);
    g.geraArquivo(QStringLiteral("IDE"));
    EXPECT_EQ(arquivo("IDE.CSV"), linhas({"01338;18000001000100;02;02;2017;05;" + Hoje + "; ;"}));
    g.geraArquivo(QStringLiteral("ORGAO"));
    // Record 10 of the monthly ORGAO starts with the city hall's real organ code and CNPJ despite
    // the flag.
    EXPECT_TRUE(arquivo("ORGAO.CSV").startsWith("10;02;02;18000001000100;2;"));
}

// Program inclusion writes an IDE record only for the city hall; for the chamber the file is
// created but left empty.
TEST_F(ArquivosComuns, IdeInclusaoDeProgramasSoDaPrefeitura) {
    tipo(TipoGeracao::InclusaoProgramas);
    g.geraArquivo(QStringLiteral("IDE"));
    EXPECT_EQ(arquivo("IDE.CSV"), linhas({"01338;18000001000100;02;02;2017;05;15052017; ;"}));

    entidade(2);
    g.ctx.ambienteTeste = true; // no effect on this file
    g.geraArquivo(QStringLiteral("IDE"));
    // An empty string, not "<missing>", shows the file exists with no content.
    EXPECT_EQ(arquivo("IDE.CSV"), QString()); // created, and empty
    EXPECT_EQ(tela.linhasArquivos.last().linhas(), "0");
    // A created but empty file shows zero lines and the "nothing to report" image, and it is not
    // an error.
    EXPECT_EQ(tela.linhasArquivos.last().imagem, ImagemNenhumaInformacao);
    EXPECT_TRUE(log().isEmpty());
}

// For the chamber, the monthly and trial-balance IDE carry the city hall's CNPJ with the chamber's
// organ code "01"; the statements IDE carries the entity's own CNPJ, with kind 1 for the chamber
// and 2 for the city hall.
TEST_F(ArquivosComuns, IdeMensalBalanceteEDemonstracoes) {
    // The chamber: the monthly identification carries the city hall's CNPJ, the statements its own.
    entidade(2);
    const struct {
        TipoGeracao tipo;
        int entidade;
        QString conteudo;
    } casos[] = {
        {TipoGeracao::AcompanhamentoMensal, 2, linhas({"01338;18000001000100;01;01;2017;05;" + Hoje + "; ;"})},
        {TipoGeracao::BalanceteContabil, 2, linhas({"01338;18000001000100;01;01;2017;05;" + Hoje + "; ;"})},
        // The statements file ends without a line end; kind "2" only for the city hall.
        {TipoGeracao::DemonstracoesContabeis, 2, linhas({"01338;18000002000146;01;01;1;2017;" + Hoje + "; ;"}, false)},
        {TipoGeracao::DemonstracoesContabeis, 1, linhas({"01338;18000001000100;02;02;2;2017;" + Hoje + "; ;"}, false)},
    };
    for (const auto &c : casos) {
        entidade(c.entidade);
        tipo(c.tipo);
        g.geraArquivo(QStringLiteral("IDE"));
        EXPECT_EQ(arquivo("IDE.CSV"), c.conteudo) << listas::nomeTipo(c.tipo).toStdString();
        // Each case checks that the flag is still set after the run, before the next kind starts.
        EXPECT_TRUE(g.PulaLinha); // left as the next routine expects it
    }
    EXPECT_TRUE(log().isEmpty());
    EXPECT_TRUE(tela.mensagens.isEmpty());

    // Missing municipality code and date: errors naming the entity; the record is still written.
    entidade(2);
    tipo(TipoGeracao::AcompanhamentoMensal);
    g.ctx.codigoMunicipio.clear();
    // An invalid date stands for a missing generation date.
    g.ctx.dataGeracao = QDate();
    g.geraArquivo(QStringLiteral("IDE"));
    // The record is still written: the code becomes "00000" and the date a single blank.
    EXPECT_EQ(arquivo("IDE.CSV"), linhas({"00000;18000001000100;01;01;2017;05; ; ;"}));
    const QString resolver = QStringLiteral("VERIFICAR NA TELA DE GERAÇÃO DOS ARQUIVOS. ENTIDADE:  CÂMARA MUNICIPAL DE VILA TESTE");
    EXPECT_EQ(log(), QList<Entrada>({
                         erro("IDE", QStringLiteral("CÓDIGO TRIBUNAL DO MUNICIPIO"), 1, QStringLiteral("NÃO ENCONTRADO"), resolver),
                         erro("IDE", QStringLiteral("DATA"), 1, QStringLiteral("NÃO ENCONTRADO NO COMPUTADOR LOCAL"), resolver),
                     }));
}

// Planning ORGAO writes one line per entity in fixture order. Each line starts with the generating
// entity's organ code "02", then the manager's CPF digits or eleven zeros, then that entity's own
// code, or "00" for the unknown type. Entries point at those lines: chamber 2, consortium 3.
TEST_F(ArquivosComuns, OrgaoPlanejamentoTodasAsEntidadesComOCodigoDaQueGera) {
    tipo(TipoGeracao::InstrumentosPlanejamento);
    g.geraArquivo(QStringLiteral("ORGAO"));
    // The city hall's manager CPF "123.456.789-09" is written as its eleven digits.
    EXPECT_EQ(arquivo("ORGAO.CSV"), linhas({"02;12345678909;02;", "02;00000000000;01;", "02;00000000000;00;"}));
    const QString resolver = QStringLiteral("INFORMAR EM CONFIGURAÇÕES > RESPONSÁVEIS. ENTIDADE:  ");
    EXPECT_EQ(log(), QList<Entrada>({
                         erro("ORGAO", QStringLiteral("CPF DO GESTOR"), 2, QStringLiteral("NÃO INFORMADO."),
                              resolver + QStringLiteral("2 - CÂMARA MUNICIPAL DE VILA TESTE")),
                         erro("ORGAO", QStringLiteral("TIPO DO ORGÃO"), 3, QStringLiteral("NÃO INFORMADO."),
                              QStringLiteral("INFORMAR NO MÓDULO CONTAS - PARÂMETROS GERAIS - ENTIDADES CONTABEIS - "
                                             "ABA DADOS DA ENTIDADE. ENTIDADE:  CONSÓRCIO INTERMUNICIPAL DE SAÚDE")),
                         erro("ORGAO", QStringLiteral("CPF DO GESTOR"), 3, QStringLiteral("NÃO INFORMADO."),
                              resolver + QStringLiteral("3 - CONSÓRCIO INTERMUNICIPAL DE SAÚDE")),
                     }));
    EXPECT_TRUE(tela.mensagens.isEmpty());
}

// The city hall writes record 10, then a record 11 for the manager (01) and the accountant (02).
// The treasurer gets no record. RG and CPF lose punctuation and the "MG-" prefix ("MG-1234567"
// gives "1234567"), and only the accountant carries CRC and its state.
TEST_F(ArquivosComuns, OrgaoMensalSemControleInterno) {
    tipo(TipoGeracao::AcompanhamentoMensal);
    g.geraArquivo(QStringLiteral("ORGAO"));
    // The treasurer is not a person of this file.
    EXPECT_EQ(arquivo("ORGAO.CSV"),
              linhas({"10;02;02;18000001000100;2;24681357000190;" + TDM::versaoPrograma() + ";",
                      "11;01;1234567;SSP/MG;12345678909; ; ; ;01052017;31052017;joao@vilateste.mg.gov.br;",
                      "11;02;7654321;SSP/MG;23456789173;MG-098765/O;MG; ;01052017;31052017;contabilidade@vilateste.mg.gov.br;"}));
    // Three lines are written, so the missing internal-control person is logged against record 4,
    // where its record would go.
    EXPECT_EQ(log(), QList<Entrada>({erro("ORGAO", QStringLiteral("RESPONSÁVEL CONTROLE INTERNO"), 4, SemCadastro + "1",
                                          ResolverResponsaveis)}));
    EXPECT_TRUE(tela.mensagens.isEmpty());
}

// The chamber's missing CEP and phone are logged against the header (record 1). The manager
// without CPF gets a blank CPF field and two entries on record 2: missing CPF, and a CPF not found
// among the suppliers. The ordering officer (04) also writes his position.
TEST_F(ArquivosComuns, OrgaoMensalRegistraCadaFaltaNaLinhaDoRegistro) {
    tipo(TipoGeracao::AcompanhamentoMensal);
    entidade(2);
    g.geraArquivo(QStringLiteral("ORGAO"));
    EXPECT_EQ(arquivo("ORGAO.CSV"),
              linhas({"10;01;01;18000002000146;2;24681357000190;" + TDM::versaoPrograma() + ";",
                      "11;01;5551234;PC/MG; ; ; ; ;01052017;31052017;paulo@vilateste.mg.leg.br;",
                      "11;02;7654321;SSP/MG;23456789173;MG-098765/O;MG; ;01052017;31052017;contabilidade@vilateste.mg.gov.br;",
                      "11;03;7778889;SSP/MG;78912345664; ; ; ;01052017;31052017;controle@vilateste.mg.leg.br;",
                      "11;04;1112223;SSP/MG;34567891228; ; ;DIRETOR ADMINISTRATIVO;01052017;31052017;jose@vilateste.mg.leg.br;"}));
    const QString entidade = QStringLiteral("INFORMAR EM CONFIGURAÇÕES - ENTIDADES - ABA DADOS DA ENTIDADE. ENTIDADE:  CÂMARA MUNICIPAL DE VILA TESTE");
    EXPECT_EQ(log(), QList<Entrada>({
                         erro("ORGAO", QStringLiteral("CEP"), 1, QStringLiteral("NÃO INFORMADO."), entidade),
                         erro("ORGAO", QStringLiteral("TELEFONE"), 1, QStringLiteral("NÃO INFORMADO."), entidade),
                         erro("ORGAO", QStringLiteral("CPF DO RESPONSÁVEL GESTOR"), 2, QStringLiteral("NÃO INFORMADO."),
                              QStringLiteral("INFORMAR EM CONFIGURAÇÕES - RESPONSÁVEIS. ENTIDADE:  CÂMARA MUNICIPAL DE VILA TESTE")),
                         // Not a registered person either: the court cross-checks the CPF.
                         erro("ORGAO", QStringLiteral("CPF do Responsável: "), 2, QStringLiteral("CADASTRAR NO SISTEMA"),
                              QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CADASTROS AUXILIARES - CAD. FORNECEDOR ")),
                     }));
    // The status number here equals the four log entries, not the two records they point at.
    EXPECT_EQ(tela.linhasArquivos.last().status(), "4 REGISTROS COM ERROS!");
}

TEST_F(ArquivosComuns, OrgaoMensalDePessoaIncompletaEEntidadeSemResponsaveis) {
    tipo(TipoGeracao::AcompanhamentoMensal);
    // The city hall's accountant loses everything but name and role; her CPF is no supplier's.
    bd.banco.executaScript(QStringLiteral(
        "UPDATE RESPONSAVEIS SET CPF = '999.888.777-66', RG = 'MG-', ORGAO_EXP = NULL, ENDERECO = ' ', BAIRRO = NULL, "
        "CEP = '-', DDDFONE = NULL, FONE = NULL, EMAIL = NULL, CRC = NULL, UF_CRC = NULL WHERE CODIGO = 2;"));
    g.geraArquivo(QStringLiteral("ORGAO"));
    // value(2) picks the accountant's line. After the "MG-" prefix is removed the RG is empty and
    // is written as a blank, like each other missing field.
    EXPECT_EQ(arquivo("ORGAO.CSV").split(QStringLiteral("\r\n")).value(2), "11;02; ; ;99988877766; ; ; ;01052017;31052017; ;");
    const QString resolver = QStringLiteral("INFORMAR EM CONFIGURAÇÕES - RESPONSÁVEIS. ENTIDADE:  PREFEITURA MUNICIPAL DE VILA TESTE");
    QList<Entrada> esperado;
    // A blank address and a CEP of only "-" count as missing. The nine entries come in this fixed
    // order, all on record 3.
    for (const char *prefixo : {"RG DO ", "ORGÃO EMISSOR DO RG DO ", "ENDEREÇO DO ", "BAIRRO DO ", "TELEFONE DO ", "EMAIL DO ",
                                "CEP DO ", "CRC DO ", "UF DO CRC DO "})
        esperado << erro("ORGAO", QString::fromUtf8(prefixo) + "RESPONSÁVEL CONTADOR", 3, QStringLiteral("NÃO INFORMADO."), resolver);
    // The supplier check names the CPF as stored, with its punctuation, in the label.
    esperado << erro("ORGAO", QStringLiteral("CPF do Responsável: 999.888.777-66"), 3, QStringLiteral("CADASTRAR NO SISTEMA"),
                     QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CADASTROS AUXILIARES - CAD. FORNECEDOR "));
    esperado << erro("ORGAO", QStringLiteral("RESPONSÁVEL CONTROLE INTERNO"), 4, SemCadastro + "1", ResolverResponsaveis);
    EXPECT_EQ(log(), esperado);

    // Nobody registered: one entry for the entity, then each required role; the ordering officer is not required.
    limpaLog();
    // An entity with no responsibles writes only its header. It then logs the type error, one
    // entry for the whole entity, and one per required role in this order, all on record 2.
    entidade(3);
    g.geraArquivo(QStringLiteral("ORGAO"));
    EXPECT_EQ(arquivo("ORGAO.CSV"), linhas({"10;03;00;18000003000190;2;24681357000190;" + TDM::versaoPrograma() + ";"}));
    const QList<Entrada> entradas = log();
    ASSERT_EQ(entradas.size(), 5);
    EXPECT_EQ(entradas[0].rotulo, "TIPO DO ORGÃO");
    EXPECT_EQ(entradas[1], erro("ORGAO", QStringLiteral("Responsaveis"), 2, QStringLiteral("Nenhum Responsavel foi cadastrado. Empresa: 3"),
                                ResolverResponsaveis));
    EXPECT_EQ(entradas[2], erro("ORGAO", QStringLiteral("RESPONSÁVEL CONTADOR"), 2, SemCadastro + "3", ResolverResponsaveis));
    EXPECT_EQ(entradas[3], erro("ORGAO", QStringLiteral("RESPONSÁVEL CONTROLE INTERNO"), 2, SemCadastro + "3", ResolverResponsaveis));
    EXPECT_EQ(entradas[4], erro("ORGAO", QStringLiteral("RESPONSÁVEL GESTOR"), 2, SemCadastro + "3", ResolverResponsaveis));
}

// These kinds have no ORGAO in their catalog, so the lookup finds nothing and asking for the file
// throws instead of writing.
TEST_F(ArquivosComuns, OrgaoSoNosTiposQueOTem) {
    // The other kinds do not declare the file at all: no run of theirs can write it.
    for (TipoGeracao t : {TipoGeracao::InclusaoProgramas, TipoGeracao::BalanceteContabil, TipoGeracao::DemonstracoesContabeis}) {
        tipo(t);
        EXPECT_EQ(catalogo::procura(t, u"ORGAO"), nullptr);
        EXPECT_THROW(g.geraArquivo(QStringLiteral("ORGAO")), std::logic_error);
    }
    // No file is created and no screen line is added by the failed calls.
    EXPECT_EQ(arquivo("ORGAO.CSV"), "<missing>");
    EXPECT_TRUE(tela.linhasArquivos.isEmpty());
}

// The trial-balance FUNDOS holds only the closing record 99. It counts as one line yet shows the
// "nothing to report" image.
TEST_F(ArquivosComuns, FundosSoORegistro99) {
    tipo(TipoGeracao::BalanceteContabil);
    g.geraArquivo(QStringLiteral("IDE")); // leaves nothing behind that FUNDOS would count
    g.geraArquivo(QStringLiteral("FUNDOS"));
    EXPECT_EQ(arquivo("FUNDOS.CSV"), linhas({"99;"}));
    const auto *linha = tela.linhaArquivo(QStringLiteral("FUNDOS.CSV"));
    ASSERT_NE(linha, nullptr);
    EXPECT_EQ(linha->linhas(), "1");
    EXPECT_EQ(linha->imagem, ImagemNenhumaInformacao);
    EXPECT_TRUE(tela.mensagens.isEmpty());
}
