// The screens of the payables, school-route and LRF registries: the main path of each, its refusals
// shown with the module's message and the focus on the control named, and what reaches the database.
// Message boxes are answered by the test.

#include "app/lrf.h"
#include "app/restos.h"
#include "app/rotas.h"
#include "app_teste.h"
#include "files/monthly/despesa_teste.h"
#include "registries/lrf.h"
#include "registries/restos.h"
#include "registries/rotas.h"

#include "data/documentos.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>

using namespace despesa_teste;

namespace {

// Each test runs between grava in SetUp and restaura in TearDown. vistas collects every message
// box as "title: text", in the order the screen raised them, and the tests clear it before each
// step they check.
class TelasRegistros : public ::testing::Test, protected MensagensDoTeste {
protected:
    void SetUp() override {
        grava();
    }
    void TearDown() override { restaura(); }
    // Runs the SQL as a script on the test's own database before the screen is built, so the
    // screen's queries see those rows.
    void dados(const char *sql) { bd.banco.executaScript(QString::fromUtf8(sql)); }

    // Finds a child widget by its object name. It uses EXPECT_NE, not ASSERT_NE, because gtest's
    // ASSERT macros only work in functions returning void. A missing name is reported with the
    // name, and nullptr comes back.
    template <typename T> static T *filho(QWidget *tela, const QString &nome) {
        T *w = tela->findChild<T *>(nome);
        EXPECT_NE(w, nullptr) << nome.toStdString();
        return w;
    }

    // One database per test: every screen, module and reread module here is built on bd.banco.
    BancoCopiado bd;

private:
};

TEST_F(TelasRegistros, RestosPreviaEditaSalvaReabre) {
    // A single commitment of 2016, the one row the preview grid is expected to hold.
    dados("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT) VALUES (1, '12', '2016-11-02', 'OR', 90, 902, 1, 2016, '0204001');\n");
    {
        // Opened and left: nothing stored; without a previous year's database the screen says so.
        TFrmRestos tela(std::make_unique<TdmRestos>(bd.banco));
        EXPECT_EQ(tela.windowTitle(), QStringLiteral("  Configurar Restos a Pagar"));
        EXPECT_EQ(vistas, QStringList({QStringLiteral("Informação: Não foi possível carregar configurações da base anterior!")}));
        tela.close();
    }
    EXPECT_FALSE(documentos::existe(bd.banco, TdmRestos::NomeDocumento));

    vistas.clear();
    // With the same database passed as the previous year's base, the screen opens without a
    // message: vistas, cleared above, holds only the entity refusal after the next gerarPrevia.
    TFrmRestos tela(std::make_unique<TdmRestos>(bd.banco, &bd.banco));
    tela.gerarPrevia();
    EXPECT_EQ(vistas, QStringList({QStringLiteral("Atenção: Informe a entidade!")}));
    filho<QLineEdit>(&tela, QStringLiteral("edEmpresa"))->setText(QStringLiteral("1"));
    // mostraEntidade reports true for code 1, and the preview then finds the row.
    EXPECT_TRUE(tela.mostraEntidade());
    tela.gerarPrevia();
    QTableView *grade = filho<QTableView>(&tela, QStringLiteral("DBAtual"));
    ASSERT_EQ(grade->model()->rowCount(), 1);
    // The operator corrects the number sent in 2016 and then a unit to a wrong length.
    int colNumero = -1, colUnidade = -1;
    // Columns are found by their header text, not by their position.
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
        const QString t = grade->model()->headerData(c, Qt::Horizontal).toString();
        if (t == u"NRO_EMP_SICOM") colNumero = c;
        if (t == u"COD_UNIDADE") colUnidade = c;
    }
    ASSERT_GE(colNumero, 0);
    EXPECT_TRUE(grade->model()->setData(grade->model()->index(0, colNumero), QStringLiteral("5012"), Qt::EditRole));
    // "0200" has 4 characters, neither 5 nor 8, so the save is refused after the confirmation
    // question is answered.
    EXPECT_TRUE(grade->model()->setData(grade->model()->index(0, colUnidade), QStringLiteral("0200"), Qt::EditRole));
    vistas.clear();
    tela.salvar();
    EXPECT_EQ(vistas, QStringList({QStringLiteral("Deseja Salvar?: Deseja realmente salvar as alterações?"),
                                   QStringLiteral("Atenção: O campo \"Unidade\" deve ter tamanho 5 ou 8. Verifique!")}));
    // A refused save stores no document at all, not even the valid number edited above.
    EXPECT_FALSE(documentos::existe(bd.banco, TdmRestos::NomeDocumento));
    // "02004" has 5 characters and passes. Only the last message is checked, since the
    // confirmation comes first.
    grade->model()->setData(grade->model()->index(0, colUnidade), QStringLiteral("02004"), Qt::EditRole);
    vistas.clear();
    tela.salvar();
    EXPECT_EQ(vistas.last(), QStringLiteral("OK: Dados Salvos com Sucesso"));

    // A module built with only the base reads back the stored document: one row, carrying the
    // number edited on the grid.
    TdmRestos relido(bd.banco);
    relido.carregaXML();
    ASSERT_EQ(relido.cdsDados.quantidade(), 1);
    EXPECT_EQ(relido.cdsDados.texto(QStringLiteral("NRO_EMP_SICOM")), QStringLiteral("5012"));
}

TEST_F(TelasRegistros, RotaSemPassageirosRecusadaComFocoNoCampo) {
    dados("INSERT INTO VEICULO (PLACA, MODELO) VALUES ('HMG1A23', 'ÔNIBUS ESCOLAR');\n");
    TFrmRotasEscolares tela(std::make_unique<TdmRotasEscolares>(bd.banco));
    tela.show();
    int pesquisas = 0;
    // Replaces the vehicle search window: it counts each opening and returns an empty plate, as
    // when the clerk closes it without choosing.
    tela.escolheVeiculo = [&](TFrmPesqVeiculo &) {
        ++pesquisas;
        return QString(); // closed without a choice
    };
    // The month stays locked until inserir starts a new record.
    EXPECT_FALSE(filho<QComboBox>(&tela, QStringLiteral("cbMes"))->isEnabled());
    tela.inserir();
    EXPECT_TRUE(filho<QComboBox>(&tela, QStringLiteral("cbMes"))->isEnabled());
    // Month index 4 is stored as MES 05 and turn index 3 as TURNO 04, giving "05/04/880" in the
    // final query.
    filho<QComboBox>(&tela, QStringLiteral("cbMes"))->setCurrentIndex(4);
    filho<QComboBox>(&tela, QStringLiteral("cbTurnos"))->setCurrentIndex(3);
    QLineEdit *placa = filho<QLineEdit>(&tela, QStringLiteral("dbPlaca"));
    placa->setText(QStringLiteral("XYZ9999"));
    // A plate not in VEICULO opens the search once. The registered HMG1A23 below is accepted
    // without it, so the count stays 1.
    tela.conferePlaca();
    EXPECT_EQ(pesquisas, 1);
    EXPECT_EQ(placa->text(), QStringLiteral("XYZ9999")) << "closing the search keeps what was typed";
    placa->setText(QStringLiteral("HMG1A23"));
    tela.conferePlaca();
    EXPECT_EQ(pesquisas, 1);
    filho<QLineEdit>(&tela, QStringLiteral("dbNome"))->setText(QStringLiteral("E. M. ANA ROSA"));
    filho<QLineEdit>(&tela, QStringLiteral("dbLocalidade"))->setText(QStringLiteral("ZONA RURAL"));
    filho<QLineEdit>(&tela, QStringLiteral("dbDias"))->setText(QStringLiteral("20"));
    filho<QLineEdit>(&tela, QStringLiteral("dbDistancia"))->setText(QStringLiteral("1680,5"));
    // Every field but dbPassag is filled: the save is refused, focus goes to that field and the
    // record stays in editing.
    tela.salvar();
    EXPECT_EQ(vistas, QStringList({QStringLiteral("Atenção: Informe a quantidade de passageiros transportados pelo veículo no mês!")}));
    EXPECT_EQ(tela.focusWidget(), filho<QLineEdit>(&tela, QStringLiteral("dbPassag")));
    EXPECT_TRUE(tela.editando());

    filho<QLineEdit>(&tela, QStringLiteral("dbPassag"))->setText(QStringLiteral("880"));
    vistas.clear();
    tela.salvar();
    EXPECT_EQ(vistas, QStringList({QStringLiteral("Informação: Registro salvo com sucesso!")}));
    // A successful save ends editing, and the grid shows the one row stored.
    EXPECT_FALSE(tela.editando());
    QTableView *grade = filho<QTableView>(&tela, QStringLiteral("grade"));
    ASSERT_EQ(grade->model()->rowCount(), 1);
    fb::Transacao tr(bd.banco);
    EXPECT_EQ(fb::escalar(tr, QStringLiteral("SELECT MES || '/' || TURNO || '/' || NRO_PASSAG FROM ROTAS_ESCOLARES")).texto(),
              QStringLiteral("05/04/880"));
}

TEST_F(TelasRegistros, PublicacaoComPeriodoInvalidoRecusada) {
    TFrmPubLRF tela(std::make_unique<TdmPubLRF>(bd.banco));
    tela.incluir();
    // Period 7 is set straight on the dataset, bypassing the list, so salvar's own check refuses
    // it and stores nothing.
    tela.dm().CdsPub.define(QStringLiteral("PeriodoReferencia"), Valor("7"));
    tela.salvar();
    EXPECT_EQ(vistas, QStringList({QStringLiteral("Atenção: Período de Referência inválido! Aperte \"F2\" para visualizar opções!")}));
    EXPECT_FALSE(documentos::existe(bd.banco, TdmPubLRF::NomeDocumento));
    // F2 and a period chosen from the list.
    tela.mostraPeriodos();
    // The last entry of the period list is period 6, which escolhePeriodo copies into
    // PeriodoReferencia.
    tela.dm().Cdstipo.ultimo();
    tela.escolhePeriodo();
    EXPECT_EQ(tela.dm().CdsPub.texto(QStringLiteral("PeriodoReferencia")), QStringLiteral("6"));
    vistas.clear();
    tela.salvar();
    EXPECT_EQ(vistas, QStringList({QStringLiteral("OK: Dados Salvos com Sucesso")}));
    EXPECT_TRUE(documentos::existe(bd.banco, TdmPubLRF::NomeDocumento));
}

TEST_F(TelasRegistros, DadosComplementaresNaoSemMedidasRecusado) {
    TFrmDadosLRF tela(std::make_unique<TdmDadosLRF>(bd.banco));
    tela.show();
    tela.inserir();
    // ComboBox1 index 3 is read back as mesReferencia "04".
    filho<QComboBox>(&tela, QStringLiteral("ComboBox1"))->setCurrentIndex(3);
    // Goal not met and memoMedidasAdotadas left empty: the save is refused, focus goes to the
    // memo, and the record stays in editing.
    filho<QRadioButton>(&tela, QStringLiteral("rbNao"))->setChecked(true);
    tela.salvar();
    EXPECT_EQ(vistas, QStringList({QStringLiteral("Atenção: Como a meta não foi cumprida, as medidas adotadas e a adotar devem ser informadas!")}));
    EXPECT_EQ(tela.focusWidget(), filho<QPlainTextEdit>(&tela, QStringLiteral("memoMedidasAdotadas")));
    EXPECT_TRUE(tela.editando());
    filho<QRadioButton>(&tela, QStringLiteral("rbSim"))->setChecked(true);
    // rbSim and rbNao are exclusive: checking one clears the other. With rbSim, the record saves
    // without the measures and stores metaCumprida 1.
    EXPECT_FALSE(filho<QRadioButton>(&tela, QStringLiteral("rbNao"))->isChecked());
    vistas.clear();
    tela.salvar();
    EXPECT_EQ(vistas, QStringList({QStringLiteral("OK: Dados Salvos com Sucesso")}));
    TdmDadosLRF relido(bd.banco);
    relido.carregaXML();
    ASSERT_EQ(relido.cdsDados.quantidade(), 1);
    EXPECT_EQ(relido.cdsDados.texto(QStringLiteral("mesReferencia")), QStringLiteral("04"));
    EXPECT_EQ(relido.cdsDados.inteiro(QStringLiteral("metaCumprida")), 1);
}

TEST_F(TelasRegistros, OperacoesDeCreditoSubQuestoesEDescricao) {
    TFrmOperCred tela(std::make_unique<TdmOperCred>(bd.banco));
    tela.show();
    QGroupBox *sub = filho<QGroupBox>(&tela, QStringLiteral("subQuestoes"));
    // subQuestoes is shown only while opCredVedadasSim is checked.
    EXPECT_FALSE(sub->isVisible());
    filho<QRadioButton>(&tela, QStringLiteral("opCredVedadasSim"))->click();
    EXPECT_TRUE(sub->isVisible());
    // captacaoAntecSim is answered while visible, then hidden by opCredVedadasNao; the reread
    // module still finds it answered yes.
    filho<QRadioButton>(&tela, QStringLiteral("captacaoAntecSim"))->click();
    filho<QRadioButton>(&tela, QStringLiteral("opCredVedadasNao"))->click();
    EXPECT_FALSE(sub->isVisible());
    filho<QRadioButton>(&tela, QStringLiteral("contOpCreditoSim"))->click();
    tela.salvar();
    EXPECT_EQ(vistas, QStringList({QStringLiteral("Atenção: Informe a descrição da ocorrência!")}));
    EXPECT_EQ(tela.focusWidget(), filho<QPlainTextEdit>(&tela, QStringLiteral("memoDescricao")));
    filho<QPlainTextEdit>(&tela, QStringLiteral("memoDescricao"))->setPlainText(QStringLiteral("CONTRATADA SEM AUTORIZAÇÃO"));
    vistas.clear();
    tela.salvar();
    // This screen's success message ends with "!", unlike the other LRF screens'.
    EXPECT_EQ(vistas, QStringList({QStringLiteral("OK: Dados Salvos com Sucesso!")}));
    TdmOperCred relido(bd.banco);
    relido.carregaXML();
    EXPECT_TRUE(relido.sim(QStringLiteral("captacaoAntec"))) << "the hidden answer is kept";
    EXPECT_FALSE(relido.sim(QStringLiteral("opCredVedadas")));
}

} // namespace
