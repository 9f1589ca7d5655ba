// The LRF registries (publications, complementary data, credit operations) and the school-route
// registry: their refusals, and what a save leaves in the database for the files to read.

#include "files/monthly/despesa_teste.h"
#include "registries/lrf.h"
#include "registries/rotas.h"

#include "data/documentos.h"

using namespace despesa_teste;

namespace {

// Tests the LRF registries TdmPubLRF, TdmDadosLRF and TdmOperCred, which keep their data in named
// documents through the documentos functions, and TdmRotasEscolares, which keeps rows in tables.
// An LRF case runs carregaXML, then incluir, then field changes, then salvar. The document is
// deleted before each case so no earlier save feeds the next. What was stored is read back with
// documentos::carrega or with a fresh object. The route fixture inserts two vehicles. preenche
// fills a complete route row, and each test then blanks or changes one field.
class RegistrosLRF : public ::testing::Test {
protected:
    BancoCopiado bd;
};

TEST_F(RegistrosLRF, PublicacaoNovaEPeriodo) {
    // A null local leaves LocalPub as incluir set it, and that placeholder is stored as
    // TdmPubLRF::LocalPadrao. Periods 1 to 6 are valid, while 0 and 7 are refused. An empty period
    // gets its own message. A place of blanks counts as missing.
    struct {
        const char *local, *periodo;
        const char *erro;
    } casos[] = {
        {nullptr, "1", ""}, // the new row unchanged: the placeholder is stored as the place
        {"DIÁRIO OFICIAL", "6", ""},
        {"DIÁRIO OFICIAL", "7", "Período de Referência inválido! Aperte \"F2\" para visualizar opções!"},
        {"DIÁRIO OFICIAL", "0", "Período de Referência inválido! Aperte \"F2\" para visualizar opções!"},
        {"DIÁRIO OFICIAL", "", "Informe o Período de Referência!"},
        {"  ", "2", "Informe o Local de Publicação!"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.local ? c.local : "(placeholder)") + " / " + c.periodo);
        // Without this delete, carrega could find a document left by an earlier case. With it,
        // carrega returns true only when this case's salvar succeeded.
        documentos::apaga(bd.banco, TdmPubLRF::NomeDocumento);
        TdmPubLRF m(bd.banco);
        m.carregaXML();
        m.incluir();
        // incluir fills today's date and period "1".
        EXPECT_EQ(m.CdsPub.data(QStringLiteral("DataPub")), QDate::currentDate());
        EXPECT_EQ(m.CdsPub.texto(QStringLiteral("PeriodoReferencia")), QStringLiteral("1"));
        if (c.local) m.CdsPub.define(QStringLiteral("LocalPub"), Valor(QString::fromUtf8(c.local)));
        m.selecionaPeriodo(QString::fromLatin1(c.periodo));
        // !*c.erro is true exactly when the expected message is empty.
        EXPECT_EQ(m.salvar(), !*c.erro);
        EXPECT_EQ(m.MsgErro, QString::fromUtf8(c.erro));
        Tabela guardada;
        EXPECT_EQ(documentos::carrega(bd.banco, TdmPubLRF::NomeDocumento, guardada), !*c.erro);
        if (!*c.erro && !c.local) {
            EXPECT_EQ(guardada.texto(QStringLiteral("LocalPub")), TdmPubLRF::LocalPadrao);
        }
    }
}

TEST_F(RegistrosLRF, PeriodosDaListaF2) {
    TdmPubLRF m(bd.banco);
    // iniciaCdsTipo fills the six periods of the F2 list, and the last one has code "6".
    m.iniciaCdsTipo();
    ASSERT_EQ(m.Cdstipo.quantidade(), 6);
    m.Cdstipo.ultimo();
    EXPECT_EQ(m.Cdstipo.texto(QStringLiteral("Codigo")), QStringLiteral("6"));
    EXPECT_EQ(m.Cdstipo.texto(QStringLiteral("Descr")), QStringLiteral("Sexto Bimestre / Terceiro Quadrimestre / Segundo Semestre"));
}

TEST_F(RegistrosLRF, DadosComplementaresMetaEMedidas) {
    // sim and nao are the two answers passed to salvar. metaCumprida is stored as 1 for sim, 2 for
    // não with measures, and 0 when neither is given. Não without measures is refused with focus
    // on memoMedidasAdotadas. An empty month is refused even with sim.
    struct {
        const char *mes;
        bool sim, nao;
        const char *medidas;
        const char *erro, *foco;
        int meta;
    } casos[] = {
        {"04", false, true, "", "Como a meta não foi cumprida, as medidas adotadas e a adotar devem ser informadas!", "memoMedidasAdotadas", 0},
        {"04", false, true, "PROTESTO DA DÍVIDA ATIVA", "", "", 2},
        {"04", true, false, "", "", "", 1},
        {"03", false, false, "", "", "", 0},
        {"", true, false, "", "Informe o mês de referência! (Para geração do Acompanhamento Mensal)", "ComboBox1", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.mes) + (c.sim ? " sim" : c.nao ? " não" : " -"));
        documentos::apaga(bd.banco, TdmDadosLRF::NomeDocumento);
        TdmDadosLRF m(bd.banco);
        m.carregaXML();
        m.incluir();
        m.cdsDados.define(QStringLiteral("mesReferencia"), Valor(QString::fromLatin1(c.mes)));
        m.cdsDados.define(QStringLiteral("medidasAdotadas"), Valor(QString::fromUtf8(c.medidas)));
        EXPECT_EQ(m.salvar(c.sim, c.nao), !*c.erro);
        EXPECT_EQ(m.MsgErro, QString::fromUtf8(c.erro));
        EXPECT_EQ(m.ComponenteFocus, QString::fromLatin1(c.foco));
        // A fresh object reads the document: no row after a refusal, one row after a save.
        TdmDadosLRF relido(bd.banco);
        relido.carregaXML();
        if (*c.erro) {
            EXPECT_EQ(relido.cdsDados.quantidade(), 0);
        } else {
            ASSERT_EQ(relido.cdsDados.quantidade(), 1);
            EXPECT_EQ(relido.cdsDados.inteiro(QStringLiteral("metaCumprida")), c.meta);
        }
    }
}

TEST_F(RegistrosLRF, ExcluirUltimoDadoRemoveODocumento) {
    TdmDadosLRF m(bd.banco);
    m.carregaXML();
    // excluir with nothing loaded fails and reports that no row is selected.
    EXPECT_FALSE(m.excluir());
    EXPECT_EQ(m.MsgErro, QStringLiteral("Não há nenhum registro selecionado!"));
    m.incluir();
    m.cdsDados.define(QStringLiteral("mesReferencia"), Valor("05"));
    ASSERT_TRUE(m.salvar(true, false));
    EXPECT_TRUE(documentos::existe(bd.banco, TdmDadosLRF::NomeDocumento));
    // Deleting the only row removes the whole document.
    EXPECT_TRUE(m.excluir());
    EXPECT_EQ(m.MsgSucesso, QStringLiteral("Registro excluído com Sucesso!"));
    EXPECT_FALSE(documentos::existe(bd.banco, TdmDadosLRF::NomeDocumento));
}

// Answering "Não" to the prohibited operations keeps the four sub-answers stored.
TEST_F(RegistrosLRF, OperacoesDeCredito) {
    // Before any answer, sim reports false.
    TdmOperCred m(bd.banco);
    m.carregaXML();
    EXPECT_FALSE(m.sim(QStringLiteral("contOpCredito")));
    // Answering yes to contOpCredito makes the description required. The refused save writes no
    // document.
    m.responde(QStringLiteral("contOpCredito"), true);
    EXPECT_FALSE(m.salvar());
    EXPECT_EQ(m.MsgErro, QStringLiteral("Informe a descrição da ocorrência!"));
    EXPECT_EQ(m.ComponenteFocus, QStringLiteral("memoDescricao"));
    EXPECT_FALSE(documentos::existe(bd.banco, TdmOperCred::NomeDocumento));
    m.cdsDados.define(QStringLiteral("descricao"), Valor("OPERAÇÃO SEM AUTORIZAÇÃO LEGISLATIVA"));
    m.responde(QStringLiteral("opCredVedadas"), true);
    m.responde(QStringLiteral("captacaoAntec"), true);
    ASSERT_TRUE(m.salvar());
    EXPECT_EQ(m.MsgSucesso, QStringLiteral("Dados Salvos com Sucesso!"));
    // Changing one sub-answer and saving again keeps the other answers as stored.
    m.responde(QStringLiteral("opCredVedadas"), false);
    ASSERT_TRUE(m.salvar());
    TdmOperCred relido(bd.banco);
    relido.carregaXML();
    EXPECT_FALSE(relido.sim(QStringLiteral("opCredVedadas")));
    EXPECT_TRUE(relido.sim(QStringLiteral("captacaoAntec")));
    EXPECT_TRUE(relido.sim(QStringLiteral("contOpCredito")));
}

class RegistroRotas : public ::testing::Test {
protected:
    void SetUp() override {
        // HMG1A23 is the plate used by preenche. CAT0416 gives the vehicle search a second row.
        bd.banco.executaScript(QStringLiteral("INSERT INTO VEICULO (PLACA, MODELO) VALUES ('HMG1A23', 'ÔNIBUS ESCOLAR');\n"
                                              "INSERT INTO VEICULO (PLACA, MODELO) VALUES ('CAT0416', 'RETROESCAVADEIRA');\n"));
    }
    // Sets all eight fields salvar requires on the current row, with DISTANCIA given as Dinheiro.
    void preenche(TdmRotasEscolares &m) {
        const struct {
            const char *campo;
            Valor valor;
        } valores[] = {{"MES", Valor("05")},          {"PLACA", Valor("HMG1A23")},  {"TURNO", Valor("04")},
                       {"NOME_ESTAB", Valor("E. M. ANA ROSA")}, {"LOCALIDADE", Valor("ZONA RURAL")}, {"QTD_DIAS", Valor(20)},
                       {"DISTANCIA", Valor(Dinheiro::deInteiro(1680))}, {"NRO_PASSAG", Valor(880)}};
        for (const auto &v : valores) m.cdsRotas.define(QString::fromLatin1(v.campo), v.valor);
    }
    BancoCopiado bd;
};

TEST_F(RegistroRotas, CampoFaltandoFocaOControle) {
    struct {
        const char *campo, *mensagem, *foco;
    } casos[] = {
        {"MES", "Informe o Mês!", "cbMes"},
        {"PLACA", "Informe o Veículo(Placa)!", "dbPlaca"},
        {"TURNO", "Informe o Turno!", "cbTurnos"},
        {"NOME_ESTAB", "Informe o Nome do Estabelecimento de Ensino!", "dbNome"},
        {"LOCALIDADE", "Informe a Localidade do Estabelecimento de Ensino!", "dbLocalidade"},
        {"QTD_DIAS", "Informe a quantidade de dias rodados pelo veículo no mês!", "dbDias"},
        {"DISTANCIA", "Informe a distância total percorrida pelo veículo no mês!", "dbDistancia"},
        {"NRO_PASSAG", "Informe a quantidade de passageiros transportados pelo veículo no mês!", "dbPassag"},
    };
    // Each case blanks one field with an empty Valor. salvar then refuses with that field's
    // message and focuses its control.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        TdmRotasEscolares m(bd.banco);
        m.iniciaForm();
        m.inserir();
        preenche(m);
        m.cdsRotas.define(QString::fromLatin1(c.campo), Valor());
        EXPECT_FALSE(m.salvar());
        EXPECT_EQ(m.MsgErro, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(m.ComponenteFocus, QString::fromLatin1(c.foco));
        // After iniciaForm reloads, there are no rows, so the refused row was never stored.
        m.iniciaForm();
        EXPECT_EQ(m.cdsRotas.quantidade(), 0);
    }
}

TEST_F(RegistroRotas, SalvaPesquisaExclui) {
    TdmRotasEscolares m(bd.banco);
    m.iniciaForm();
    // Twelve identical routes are saved, except that the last one gets a different school name.
    for (int i = 0; i < 12; ++i) {
        m.inserir();
        preenche(m);
        if (i == 11) m.cdsRotas.define(QStringLiteral("NOME_ESTAB"), Valor("ESCOLA ESTADUAL CENTRAL"));
        ASSERT_TRUE(m.salvar()) << m.MsgErro.toStdString();
        EXPECT_EQ(m.MsgSucesso, QStringLiteral("Registro salvo com sucesso!"));
    }
    // The database numbered them 1 to 12; code "1" also finds 10 to 12.
    m.pesquisar(QStringLiteral("1"), {}, {});
    EXPECT_EQ(m.cdsRotas.quantidade(), 4);
    // Both filters apply together. "MG1" matches inside HMG1A23, and "CENTRAL" is only in route
    // 12's school name.
    m.pesquisar({}, QStringLiteral("MG1"), QStringLiteral("CENTRAL"));
    ASSERT_EQ(m.cdsRotas.quantidade(), 1);
    EXPECT_EQ(m.cdsRotas.inteiro(QStringLiteral("CODIGO")), 12);
    // A plate typed with quotes is a value, not SQL, and a text longer than the column is no error.
    m.pesquisar({}, QStringLiteral("' OR 1=1 --"), {});
    EXPECT_EQ(m.cdsRotas.quantidade(), 0);
    // With route 12 selected, podeExcluir agrees and leaves a confirmation question. excluir then
    // removes the row, and a reload shows 11.
    m.pesquisar(QStringLiteral("12"), {}, {});
    EXPECT_TRUE(m.podeExcluir());
    EXPECT_EQ(m.MsgPergunta, QStringLiteral("Deseja realmente excluir esse registro?"));
    EXPECT_TRUE(m.excluir());
    m.iniciaForm();
    EXPECT_EQ(m.cdsRotas.quantidade(), 11);
    // Code 99 finds no row, so podeExcluir refuses and asks for a selection.
    m.pesquisar(QStringLiteral("99"), {}, {});
    EXPECT_FALSE(m.podeExcluir());
    EXPECT_EQ(m.MsgErro, QStringLiteral("Selecione um registro!"));
}

TEST_F(RegistroRotas, PesquisaDeVeiculos) {
    TdmRotasEscolares m(bd.banco);
    // The plate must match exactly: the prefix "HMG1A2" is not found.
    EXPECT_TRUE(m.placaExiste(QStringLiteral("HMG1A23")));
    EXPECT_FALSE(m.placaExiste(QStringLiteral("HMG1A2")));
    TdmPesqVeiculo p(bd.banco);
    // The second argument matches part of the model, so "RETRO" finds only the backhoe. iniciaForm
    // lists both vehicles.
    p.pesquisar({}, QStringLiteral("RETRO"));
    ASSERT_EQ(p.cdsVeiculos.quantidade(), 1);
    EXPECT_EQ(p.cdsVeiculos.texto(QStringLiteral("PLACA")), QStringLiteral("CAT0416"));
    p.iniciaForm();
    EXPECT_EQ(p.cdsVeiculos.quantidade(), 2);
}

} // namespace
