// The extra-budgetary type screens: the accounts of the entity kept in TCEMSPARAM.INI, linking a type to
// an account by a double click (and the refusal without a type), adding a type through the entry panel
// with a refused check first, and the search positioning the types.

#include "app/extraconfig.h"
#include "app_teste.h"
#include "data/banco_ano.h"
#include "registries/extraconfig.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "qstring_print.h"

namespace {

// The data holds two entities; type codes 1 and 7; account 11 of entity 1, linked to type 1; and
// account 21 of entity 2, with no type.
const char *const Dados = R"SQL(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', 1, '2');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', 2, '1');
INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, DESCR_DESDOBRA) VALUES (1, 1, 1, 1, 'INSS', 'INSS SERVIDORES');
INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO) VALUES (7, 1, 5, 0, 'CAUÇÃO');
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, DESCRICAO, BALCO, COD_TIPOEXTRA) VALUES (11, 1, 'INSS', 'INSS RETIDO', '218810101', 1);
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, DESCRICAO, BALCO, COD_TIPOEXTRA) VALUES (21, 2, 'CAUÇÃO DA CÂMARA', 'CAUÇÕES RECEBIDAS', '218840101', NULL);
)SQL";

// The fixture also derives from MensagensDoTeste: grava and restaura wrap each test, and the
// messages shown are collected in vistas. A fresh TCEMSPARAM.INI with COMBOTIPOENT=1 is written in
// a temporary folder before each test.
class TelaExtraConfig : public ::testing::Test, protected MensagensDoTeste {
protected:
    void SetUp() override {
        grava();
        bd.banco.executaScript(QString::fromUtf8(Dados));
        ini = pasta.filePath(QStringLiteral("TCEMSPARAM.INI"));
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write("[TCEMS]\r\nCOMBOTIPOENT=1\r\n");
    }
    void TearDown() override { restaura(); }
    // Starts the transaction explicitly before reading the scalar.
    QString valor(const QString &sql) {
        fb::Transacao tr(bd.banco, true);
        tr.inicia();
        return fb::escalar(tr, sql).texto();
    }

    BancoAnoTemporario bd;
    QTemporaryDir pasta;
    QString ini;
};

} // namespace

TEST_F(TelaExtraConfig, VinculaUmTipoAContaComDuploClique) {
    // With COMBOTIPOENT=1 the combo starts on its second entry, entity 2, so the grid lists only
    // that entity's account, 21.
    TFrmExtraConfig tela(std::make_unique<TdmExtraConfig>(bd.banco), ini);
    tela.show();
    // The entity kept in the settings: the chamber, with its one account.
    EXPECT_EQ(tela.findChild<QComboBox *>(QStringLiteral("ComboTipoENT"))->currentText(), QStringLiteral("0002 - CAMARA"));
    ASSERT_EQ(tela.grade()->model()->rowCount(), 1);
    tela.grade()->setCurrentIndex(tela.grade()->model()->index(0, 0));
    EXPECT_EQ(tela.findChild<QLabel *>(QStringLiteral("lblDescricao"))->text(), QStringLiteral("Descr. Ficha Extra: CAUÇÕES RECEBIDAS"));

    // Linking mode: no maintenance, the account named; a double click on the guarantee type links it.
    bool abriu = false;
    // aoAbrir receives the type dialog that the double click opens, letting the test check its
    // linking mode and act in it.
    tela.aoAbrir = [&](TFrmCadTipoExtra &cad) {
        abriu = true;
        EXPECT_TRUE(cad.vinculando());
        EXPECT_EQ(cad.findChild<QLabel *>(QStringLiteral("lblFicha"))->text(), QStringLiteral("Vinculando na FICHA: \"21\""));
        EXPECT_FALSE(cad.findChild<QPushButton *>(QStringLiteral("btnAdicionar"))->isVisibleTo(&cad));
        EXPECT_FALSE(cad.findChild<QWidget *>(QStringLiteral("painelEntrada"))->isVisibleTo(&cad));
        QTableView *tipos = cad.grade();
        ASSERT_EQ(tipos->model()->rowCount(), 2);
        // A double click in linking mode accepts the dialog with the type on that row. The
        // database check below expects CODIGO 7 to be linked.
        Q_EMIT tipos->doubleClicked(tipos->model()->index(1, 0));
        EXPECT_EQ(cad.result(), QDialog::Accepted);
    };
    Q_EMIT tela.grade()->doubleClicked(tela.grade()->model()->index(0, 0));
    EXPECT_TRUE(abriu);
    EXPECT_EQ(vistas, QStringList({QStringLiteral("Informação: Gravação na Ficha Extra \"21\" efetuada com Sucesso!")}));
    EXPECT_EQ(valor(QStringLiteral("select COD_TIPOEXTRA from EXTRA where EXTRA = 21")), QStringLiteral("7"));
    // The list shows the new link.
    EXPECT_EQ(tela.grade()->model()->index(0, 5).data().toString(), QStringLiteral("CAUÇÃO"));

    // Another entity is kept for the next time.
    tela.findChild<QComboBox *>(QStringLiteral("ComboTipoENT"))->setCurrentIndex(0);
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("COMBOTIPOENT=0"));
}

TEST_F(TelaExtraConfig, NovoTipoPeloPainelComChecagemRecusadaAntes) {
    TdmExtraConfig dm(bd.banco);
    TFrmCadTipoExtra cad(dm, QString());
    cad.show();
    // adicionarAlterar shows the entry panel and incluir starts a new record, which changes the
    // close caption to "Cancela&r".
    cad.adicionarAlterar();
    EXPECT_TRUE(cad.findChild<QWidget *>(QStringLiteral("painelEntrada"))->isVisible());
    cad.incluir();
    EXPECT_EQ(cad.findChild<QPushButton *>(QStringLiteral("btnFechar"))->text(), QStringLiteral("Cancela&r"));
    auto *tipo = cad.findChild<QComboBox *>(TdmExtraConfig::FocoTipo);
    tipo->setCurrentIndex(3); // 04 - Transferências Financeiras: the next sub-type proposed
    auto *sub = cad.findChild<QLineEdit *>(TdmExtraConfig::FocoSubTipo);
    EXPECT_EQ(sub->text(), QStringLiteral("1"));
    sub->setText(QStringLiteral("3"));
    // Finishing the sub-type proposes the breakdown 1 and fills the sub-type description.
    Q_EMIT sub->editingFinished();
    auto *desd = cad.findChild<QLineEdit *>(TdmExtraConfig::FocoDesdobra);
    EXPECT_EQ(desd->text(), QStringLiteral("1"));
    EXPECT_EQ(cad.findChild<QLineEdit *>(QStringLiteral("DescrSubTipo"))->text(), QStringLiteral("FMS"));
    desd->setText(QStringLiteral("5"));
    // With type 4 and sub-type 3, breakdown 5 is refused with the message below and the dialog
    // stays in editing; 2 is then accepted. In this data the new row gets CODIGO 8.
    cad.confirmar();
    EXPECT_EQ(vistas.value(0), QStringLiteral("Atenção: O Desdobramento de Subtipo do Lançamento não pode ser diferente de 001 ou 002 quando o "
                                              "Tipo for 4 e o SubTipo for 003"));
    EXPECT_TRUE(cad.editando());
    desd->setText(QStringLiteral("2"));
    cad.confirmar();
    EXPECT_EQ(vistas.value(1), QStringLiteral("Informação: Salvo com sucesso!"));
    EXPECT_FALSE(cad.editando());
    EXPECT_EQ(valor(QStringLiteral("select CODTIPO || '/' || CODSUBTIPO || '/' || CODDESDSUBTIPO || '/' || DESCR_SUBTIPO from TIPO_EXTRA where CODIGO = 8")),
              QStringLiteral("4/3/2/FMS"));
    EXPECT_EQ(cad.grade()->model()->rowCount(), 3);

    // The search positions the types on the one chosen.
    TFrmLocSubTipo loc(dm);
    // Filtering on "cauç" leaves one type. Confirming positions CdsSub on it, so CODIGO is 7.
    loc.filtra(QStringLiteral("cauç"));
    ASSERT_EQ(loc.grade()->model()->rowCount(), 1);
    loc.confirmar();
    EXPECT_EQ(loc.result(), QDialog::Accepted);
    EXPECT_EQ(dm.CdsSub.inteiro(QStringLiteral("CODIGO")), 7);

    // Deleting it after the question.
    cad.excluir();
    EXPECT_EQ(vistas.value(2), QStringLiteral("Atenção: Deseja realmente Excluir o Registro?"));
    EXPECT_EQ(vistas.value(3), QStringLiteral("Informação: Registro Excluído com Sucesso!!!"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TIPO_EXTRA where CODIGO = 7")), QStringLiteral("0"));
}
