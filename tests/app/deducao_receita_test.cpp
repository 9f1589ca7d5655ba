// The screen "Deduções da Receita do FUNDEB": a deduction's court code chosen from the list with F2 (the
// list without its headings) or typed in its cell, written at once and read back by a new screen; the grid
// adds and deletes nothing.

#include "app/deducao_receita.h"
#include "app_teste.h"
#include "data/banco_ano.h"
#include "registries/deducao_receita.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "qstring_print.h"

namespace {

// Each test gets a temporary year database seeded with one CADCLI row, one revenue name and two
// deductions: ficha 3 without a court code and ficha 6 with one. A screen is then opened on it.
class TelaDeducaoReceita : public ::testing::Test {
protected:
    void SetUp() override {
        garanteAplicacao();
        // Only ficha 3's CODRE has a RECTAB row, and that row supplies the name the first test
        // reads in column 2.
        bd.banco.executaScript(QStringLiteral(R"SQL(
INSERT INTO CADCLI (EMPRESA, MEXER) VALUES (1, '2017');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('9.5.1.7.2.1.01.02', 'DEDUÇÃO FPM - FUNDEB');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, VALOR, COD_TCE) VALUES (3, '9.5.1.7.2.1.01.02', '1.7.2.1.01.02', -2400000, NULL);
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, VALOR, COD_TCE) VALUES (6, '9.5.1.7.2.2.01.01', '1.7.2.2.01.01', -1080000, '95.17220101');
)SQL"));
        tela = abre();
    }

    // Each call builds a screen around its own data module over the same database connection, so a
    // screen opened after another is destroyed shows only what was stored. It is shown so the F2
    // dialog and focus behave as in real use.
    std::unique_ptr<TFrmDeducaoReceita> abre() {
        auto t = std::make_unique<TFrmDeducaoReceita>(std::make_unique<TdmDeducaoReceita>(bd.banco));
        t->show();
        return t;
    }
    // The deduction screen and the F2 list are both searched for a table named "grade", so both
    // must keep that object name.
    static QTableView *grade(QWidget *w) { return w->findChild<QTableView *>(QStringLiteral("grade")); }
    static QString celula(QWidget *w, int linha, int coluna) {
        QTableView *g = grade(w);
        // Reads the display text through the model, not from the view.
        return g->model()->index(linha, coluna).data().toString();
    }
    // Reads a single scalar through a fresh transaction of its own, independent of the screen's
    // data module, so each assertion sees only what reached the database.
    QString banco(const QString &sql) {
        fb::Transacao tr(bd.banco, true);
        return fb::escalar(tr, sql).texto();
    }
    // sendEvent delivers the key press synchronously to the given widget without giving it focus,
    // so the handler has finished by the time this returns.
    static void tecla(QWidget *w, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(w, &e);
    }

    BancoAnoTemporario bd;
    std::unique_ptr<TFrmDeducaoReceita> tela;
};

} // namespace

// Row 0 is the deduction whose CODRE has a RECTAB row, so its name is read from column 2.
TEST_F(TelaDeducaoReceita, CodigoEscolhidoComF2GravadoELidoDeNovo) {
    // The screen lists each seeded deduction; the F2 lookup below works on whichever row is
    // selected, here row 0 (ficha 3, which has no court code yet).
    ASSERT_EQ(grade(tela.get())->model()->rowCount(), 2);
    EXPECT_EQ(celula(tela.get(), 0, 2), QStringLiteral("DEDUÇÃO FPM - FUNDEB"));
    grade(tela.get())->selectRow(0);
    QStringList oferecidos;
    // The F2 list is modal, so the key press below does not return until the list closes.
    // singleShot(0) queues this lambda to run inside the list's own event loop, where it reads the
    // offered codes, selects one and confirms, ending the modal loop.
    QTimer::singleShot(0, [&] {
        auto *lista = qobject_cast<TFrmLocRecFundeb *>(QApplication::activeModalWidget());
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->windowTitle(), QStringLiteral(" RECEITAS FUNDEB TCE-MG"));
        QTableView *g = grade(lista);
        // Every code in column 0 is collected while the list is open; the comparison with the
        // expected seven codes is made after it closes.
        for (int i = 0; i < g->model()->rowCount(); ++i) oferecidos << g->model()->index(i, 0).data().toString();
        // The row is found by searching the collected codes, so the choice does not depend on
        // where the code sits in the list.
        g->selectRow(int(oferecidos.indexOf(QStringLiteral("95.1721.01.02"))));
        lista->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
    });
    tecla(grade(tela.get()), Qt::Key_F2);
    // Exactly these seven codes, in this order, so the list offers only code rows and no heading
    // rows.
    EXPECT_EQ(oferecidos, (QStringList{"95.1112.01.01", "95.1721.01.02", "95.1721.01.05", "95.1721.36.00", "95.1722.01.01",
                                       "95.1722.01.02", "95.1722.01.04"}));
    // Nothing is confirmed or saved before this query, so the code must reach RECORC_DEDUCOES as
    // soon as the list closes. Ficha 6, which was not touched, keeps its unpunctuated code.
    EXPECT_EQ(banco(QStringLiteral("select COD_TCE from RECORC_DEDUCOES where FICHA = 3")), QStringLiteral("95.1721.01.02"));
    EXPECT_EQ(banco(QStringLiteral("select COD_TCE from RECORC_DEDUCOES where FICHA = 6")), QStringLiteral("95.17220101"));

    // The first screen is destroyed before a second is opened over the same database, so the
    // reread reflects what was written rather than what was in memory.
    tela.reset();
    auto outra = abre();
    EXPECT_EQ(celula(outra.get(), 0, ModeloDeducoes::ColunaCodigo), QStringLiteral("95.1721.01.02"));
}

// Only the code column takes typing. The test passes through the model as a cell editor would, and
// then checks the database with no save step in between.
TEST_F(TelaDeducaoReceita, CodigoDigitadoNaCelulaGravadoNaHora) {
    QAbstractItemModel *m = grade(tela.get())->model();
    // Column 3 is locked (the assertion message says the amount belongs to the budget), so a code
    // edit cannot change it.
    ASSERT_TRUE(m->flags(m->index(1, ModeloDeducoes::ColunaCodigo)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(1, 3)) & Qt::ItemIsEditable) << "the amount is the budget's";
    // setData returning true means the value was accepted; the write is then expected to be in the
    // table immediately.
    ASSERT_TRUE(m->setData(m->index(1, ModeloDeducoes::ColunaCodigo), QStringLiteral("95.1722.01.02")));
    EXPECT_EQ(banco(QStringLiteral("select COD_TCE from RECORC_DEDUCOES where FICHA = 6")), QStringLiteral("95.1722.01.02"));
    tela.reset();
    auto outra = abre();
    EXPECT_EQ(celula(outra.get(), 1, ModeloDeducoes::ColunaCodigo), QStringLiteral("95.1722.01.02"));
}

// Insert, Ctrl+Delete and two Down presses on the last of the two rows are the usual ways a
// dataset grid appends or deletes. None of them may change the row count, leave pending changes in
// CdsDed, or alter the table.
TEST_F(TelaDeducaoReceita, GradeNaoIncluiNemExclui) {
    QTableView *g = grade(tela.get());
    g->selectRow(1);
    tecla(g, Qt::Key_Insert);
    tecla(g, Qt::Key_Delete, Qt::ControlModifier);
    tecla(g, Qt::Key_Down);
    tecla(g, Qt::Key_Down);
    EXPECT_EQ(g->model()->rowCount(), 2);
    EXPECT_FALSE(tela->dm().CdsDed.temAlteracoes());
    EXPECT_EQ(banco(QStringLiteral("select count(*) from RECORC_DEDUCOES")), QStringLiteral("2"));
}
