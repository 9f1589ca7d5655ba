// The screen of the SIACE/LRF export on a copy of the demo installation: it opens with every file chosen,
// runs one bimester into the folder typed (without its final separator) and lists the files written; with
// nothing chosen it writes nothing and says so.

#include "app/principal.h"
#include "app/siace.h"
#include "app_teste.h"
#include "data/tdm.h"
#include "engine/instalacao_demo.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "qstring_print.h"

namespace {

class TelaSIACETeste : public ::testing::Test {
protected:
    void SetUp() override {
        garanteAplicacao();
        mensagensVistas().clear();
        tdm = std::make_unique<TDM>(inst.ini());
        TDM::defineInstancia(tdm.get());
    }
    void TearDown() override {
        TDM::defineInstancia(nullptr);
        tdm.reset();
    }
    static QStringList marcados(const TFrmSIACE &t) {
        QStringList r;
        for (int i = 0; i < t.checkLista->count(); ++i)
            if (t.checkLista->item(i)->checkState() == Qt::Checked) r << t.checkLista->item(i)->text();
        return r;
    }
    // "&Gerar Arquivos" clicked; the run starts from the window's loop.
    static void clicaGerar(TFrmSIACE &t) {
        t.btnGerar->click();
        QCoreApplication::processEvents();
    }
    QString saida() const { return inst.remessas() + QStringLiteral("/siace"); }

    InstalacaoDemo inst;
    std::unique_ptr<TDM> tdm;
};

} // namespace

TEST_F(TelaSIACETeste, GeraOSegundoBimestreNaPastaEscolhida) {
    TFrmSIACE t(*tdm);
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Gerador de Arquivos SIACE/LRF"));
    EXPECT_EQ(t.cbBimestre->count(), 6);
    EXPECT_EQ(t.cbBimestre->currentText(), QStringLiteral("1º BIMESTRE"));
    EXPECT_TRUE(t.ckTodos->isChecked());
    EXPECT_EQ(marcados(t), siace::itens()) << "every file chosen as the screen opens";
    EXPECT_FALSE(t.abas->isTabVisible(1)) << "the SQL tab is for support installations";

    ASSERT_TRUE(QDir().mkpath(saida()));
    t.edPasta->setText(saida()); // typed without the final separator
    t.cbBimestre->setCurrentIndex(1);
    clicaGerar(t);
    ASSERT_TRUE(t.ultimoResultado().ok()) << t.ultimoResultado().mensagem.toStdString();
    EXPECT_EQ(mensagensVistas(), QStringList{QStringLiteral("Atenção: Geração de Arquivos Concluída!")});

    QStringList escritos;
    for (const QString &a : t.ultimoResultado().arquivos) escritos << QFileInfo(a).fileName();
    QStringList esperados;
    for (const QString &item : siace::itens()) esperados << item + QStringLiteral(".TXT");
    EXPECT_EQ(escritos, esperados) << "the demo holds the pension annexes of March and April";
    QStringList naPasta = QDir(saida()).entryList(QDir::Files);
    esperados.sort();
    EXPECT_EQ(naPasta, esperados);
    EXPECT_TRUE(QDir(inst.remessas()).entryList({QStringLiteral("siace*.TXT")}, QDir::Files).isEmpty())
        << "no file glued to the folder's name beside it";
    EXPECT_TRUE(t.btnGerar->isEnabled());
}

TEST_F(TelaSIACETeste, NadaMarcadoNadaGravado) {
    TFrmSIACE t(*tdm);
    ASSERT_TRUE(QDir().mkpath(saida()));
    t.edPasta->setText(saida() + u'/');
    t.ckTodos->click();
    EXPECT_TRUE(marcados(t).isEmpty());
    clicaGerar(t);
    EXPECT_EQ(mensagensVistas(), QStringList{QStringLiteral("Atenção: ") + MsgSIACENenhumItem});
    EXPECT_TRUE(QDir(saida()).entryList(QDir::Files).isEmpty());

    t.ckTodos->click();
    EXPECT_EQ(marcados(t), siace::itens());
}

// "Gerador SIACE" of the main window opens the screen, which fits a 1366x768 display less its bars.
TEST_F(TelaSIACETeste, AbertaPelaTelaPrincipal) {
    TFRM_PRINCIPAL principal({QStringLiteral("sicom-gui")});
    principal.show();
    QCoreApplication::processEvents();
    QToolButton *b = principal.botao(QStringLiteral("Gerador SIACE"));
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled());
    b->click();
    QCoreApplication::processEvents();
    auto *tela = principal.findChild<TFrmSIACE *>();
    ASSERT_NE(tela, nullptr);
    EXPECT_TRUE(tela->isVisible());
    EXPECT_LE(tela->minimumSizeHint().height(), 768 - 40 - 30);
    EXPECT_LE(tela->height(), 768 - 40 - 30);
    tela->close();
}
