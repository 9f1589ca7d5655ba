// The screen "Relacionamento das Contas Bancárias": a code typed in the grid reaches the database on
// "&OK" with the success message, keys other than digits do nothing in the code's editor, "&Cancelar"
// leaves the database as it was.

#include "app/contabancaria.h"
#include "app_teste.h"
#include "data/banco_ano.h"
#include "registries/contabancaria.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "qstring_print.h"

namespace {

// Each test starts with two DESCON rows: account 1001 with a null code and 1002 with code '55'.
class TelaContaBancaria : public ::testing::Test, protected MensagensDoTeste {
protected:
    void SetUp() override {
        // Set before grava(); any box not of the Sim/Não kind is answered OK anyway.
        resposta = BotaoMensagem::Ok;
        grava();
        // The rows are inserted before the screen is built, so the screen loads both.
        bd.banco.executaScript(QStringLiteral(
            "INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BALCO, BANCO, AGENCIA, NOME_COMPLETO) VALUES ('1001', NULL, 1, '111110201', '001', '1234', 'BANCO DO BRASIL');\n"
            "INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BALCO, BANCO, AGENCIA, NOME_COMPLETO) VALUES ('1002', '55', 1, '111110202', '104', '0987', 'CAIXA');\n"));
        tela = std::make_unique<Tfrm_contabancaria>(std::make_unique<TdmContaBancaria>(bd.banco));
        tela->show();
    }
    void TearDown() override {
        tela.reset();
        restaura();
    }
    // Reads the code through a separate transaction, so the check sees the database and not the
    // screen's model.
    QString codigoNoBanco(const char *conta) {
        fb::Transacao tr(bd.banco, true);
        tr.inicia();
        return fb::escalar(tr, QStringLiteral("select CODIGO_TCE from DESCON where CONTA = ?"), {Valor(conta)}).texto();
    }
    // Sends only a KeyPress straight to the widget, carrying the typed character in `texto`.
    void tecla(QWidget *w, int codigo, const QString &texto) {
        QKeyEvent aperta(QEvent::KeyPress, codigo, Qt::NoModifier, texto);
        QCoreApplication::sendEvent(w, &aperta);
    }

    BancoAnoTemporario bd;
    std::unique_ptr<Tfrm_contabancaria> tela;
};

} // namespace

TEST_F(TelaContaBancaria, CodigoDigitadoEhGravadoComOK) {
    QTableView *grade = tela->findChild<QTableView *>(QStringLiteral("DBGrid1"));
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 2);
    EXPECT_EQ(grade->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cod. TCE"));
    // Only the code column can be edited; a pasted code keeps its digits.
    EXPECT_FALSE(grade->model()->flags(grade->model()->index(0, 5)) & Qt::ItemIsEditable);
    ASSERT_TRUE(grade->model()->setData(grade->model()->index(0, 0), QStringLiteral("70-01a")));
    tela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    EXPECT_EQ(vistas, QStringList({QStringLiteral("Informação: Alteração Salva Com Sucesso!")}));
    EXPECT_EQ(codigoNoBanco("1001"), QStringLiteral("7001"));
    // The row that was not touched keeps its code.
    EXPECT_EQ(codigoNoBanco("1002"), QStringLiteral("55"));

    // Saving again with no change still succeeds.
    vistas.clear();
    EXPECT_TRUE(tela->ok());
    EXPECT_EQ(vistas, QStringList({QStringLiteral("Informação: Alteração Salva Com Sucesso!")}));
}

TEST_F(TelaContaBancaria, LetrasEHifenNaoEntramNoCodigo) {
    QTableView *grade = tela->findChild<QTableView *>(QStringLiteral("DBGrid1"));
    const QModelIndex indice = grade->model()->index(1, 0);
    grade->setCurrentIndex(indice);
    grade->edit(indice);
    auto *editor = grade->findChild<QLineEdit *>(QStringLiteral("edCodigoTce"));
    ASSERT_NE(editor, nullptr);
    // Cleared so the editor holds only the keys typed below.
    editor->clear();
    const struct {
        int tecla;
        const char *texto;
    } teclas[] = {{Qt::Key_1, "1"}, {Qt::Key_A, "a"}, {Qt::Key_Minus, "-"}, {Qt::Key_2, "2"}, {Qt::Key_Space, " "}, {Qt::Key_3, "3"}};
    for (const auto &t : teclas) tecla(editor, t.tecla, QString::fromLatin1(t.texto));
    EXPECT_EQ(editor->text(), QStringLiteral("123"));
    tecla(editor, Qt::Key_Backspace, QString());
    EXPECT_EQ(editor->text(), QStringLiteral("12"));
    // Calling ok() with the editor still open saves the editor's text "12".
    EXPECT_TRUE(tela->ok());
    EXPECT_EQ(codigoNoBanco("1002"), QStringLiteral("12"));
}

TEST_F(TelaContaBancaria, CancelarDescartaOQueFoiDigitado) {
    QTableView *grade = tela->findChild<QTableView *>(QStringLiteral("DBGrid1"));
    grade->model()->setData(grade->model()->index(1, 0), QStringLiteral("999"));
    tela->findChild<QPushButton *>(QStringLiteral("btncancelar"))->click();
    // "&Cancelar" closes the screen without asking.
    EXPECT_FALSE(tela->isVisible());
    EXPECT_EQ(codigoNoBanco("1002"), QStringLiteral("55"));
    // Cancelling shows no box at all.
    EXPECT_TRUE(vistas.isEmpty());
}
