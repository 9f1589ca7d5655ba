// The supplier and product screens: a document typed with its punctuation finds the supplier; a product
// code typed in the mask with blanks finds the codes with anything in those places; a registration date
// corrected on the screen and saved with "&OK" moves the supplier into May's PESSOA.

#include "app/fornecedor_itens.h"
#include "app_teste.h"
#include "files/monthly/despesa_teste.h"
#include "registries/fornecedor_itens.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace despesa_teste;

namespace {
// Fixture for the screen tests: the base fixture's setup runs first, and the screens below are
// built on its bd.banco.
class TelaDatasCadastro : public ArquivoDespesa {
protected:
    void SetUp() override {
        ArquivoDespesa::SetUp();
        garanteAplicacao();
        // Emptied so that the check on "Alteração Salva Com Sucesso!" sees only the boxes shown by
        // this test.
        mensagensVistas().clear();
    }
    // Finds a control by its object name; a missing one fails the test with that name, and null
    // comes back.
    template <typename T = QLineEdit>
    static T *controle(QWidget *tela, const char *nome) {
        T *w = tela->findChild<T *>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
};
} // namespace

TEST_F(TelaDatasCadastro, FornecedorPeloDocumentoEDataCorrigidaVaiAoPessoa) {
    Tfrm_fornecedor tela(std::make_unique<TdmFornecedor>(bd.banco));
    tela.show();
    // Gives the event loop one pass after show, before the title and grid are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.windowTitle(), QStringLiteral(" Informações dos Fornecedores  (Ordenação por Nome)"));
    EXPECT_EQ(tela.grade()->model()->rowCount(), 4);

    // A partial document with its dots and dash still narrows the four suppliers to one, code 3.
    controle(&tela, "edDocumento")->setText(QStringLiteral("891.234.567-"));
    controle<QPushButton>(&tela, "btnPesquisar")->click();
    ASSERT_EQ(tela.grade()->model()->rowCount(), 1);
    EXPECT_EQ(tela.dm().cdsDesFor.texto(QStringLiteral("CODIF")), QStringLiteral("3"));

    // The document is cleared so that only the code is typed for the next search.
    controle(&tela, "edDocumento")->clear();
    controle(&tela, "edCodigo")->setText(QStringLiteral("5"));
    controle<QPushButton>(&tela, "btnPesquisar")->click();
    ASSERT_EQ(tela.grade()->model()->rowCount(), 1);
    controle(&tela, "edDTCAD")->setText(QStringLiteral("10/05/2017"));
    controle<QPushButton>(&tela, "btnOk")->click();
    EXPECT_TRUE(mensagensVistas().join(u'\n').contains(QStringLiteral("Alteração Salva Com Sucesso!"))) << mensagensVistas().join(u'\n').toStdString();
    // Saving the corrected date makes the supplier with code 5 the only line of May's PESSOA.
    EXPECT_EQ(gera(QStringLiteral("PESSOA")), QStringList({"10;1;23456789173;MARIA APARECIDA SOUZA;1; ;"}));
}

TEST_F(TelaDatasCadastro, ProdutoPelaMascaraComBrancos) {
    dados(R"SQL(
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('001.002.003', 'PAPEL', 'UN');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('001.005.003', 'CANETA AZUL', 'UN');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('002.002.003', 'CANETA PRETA', 'UN');
)SQL");
    Tfrm_itens tela(std::make_unique<TdmItens>(bd.banco));
    tela.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.grade()->model()->rowCount(), 3);
    QLineEdit *codigo = controle(&tela, "edCodigo");
    codigo->setText(QStringLiteral("001   003"));
    // The mask adds the dots itself and keeps the three blanks as typed.
    EXPECT_EQ(codigo->displayText(), QStringLiteral("001.   .003"));
    controle<QPushButton>(&tela, "btnPesquisar")->click();
    // The blanks match any middle group, so 001.002.003 and 001.005.003 match, and 002.002.003
    // does not.
    EXPECT_EQ(tela.grade()->model()->rowCount(), 2);
}
