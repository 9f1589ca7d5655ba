// The main window: one child screen at a time, "Sair" closing the child before it asks, functions not
// built yet disabled and saying why in the status bar, one page per group, the year and client read from
// the installation, and a first size that fits a 1366x768 desktop un-maximised.

#include "app/aplicacao.h"
#include "app/principal.h"
#include "app_teste.h"
#include "data/tdm.h"
#include "engine/instalacao_demo.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBox>
#include <QUrl>
#include <QToolButton>
#include <QEnterEvent>

// Builds a TDM from the demo installation's ini and installs it as the global instance before the
// window exists, because the window reads the year and the client name from it; the TDM lives on
// this stack, so the global is set back to null at the end.
TEST(TelaPrincipal, UmFilhoPorVezESairFechaSoOFilho) {
    garanteAplicacao();
    InstalacaoDemo instalacao;
    TDM tdm(instalacao.ini());
    TDM::defineInstancia(&tdm);

    TFRM_PRINCIPAL principal({QStringLiteral("sicom-gui")});
    principal.show();
    // Two passes of the event loop, so that events queued while the first pass runs also run
    // before anything is checked.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(principal.windowTitle().startsWith(QStringLiteral("TARV 8.0 - MÓDULO GERADOR CSV   -  Versão: ")));
    // Started with the program name as its only argument, the balances button stays hidden; the
    // next test adds "vortex" and expects it shown.
    EXPECT_FALSE(principal.botaoSaldos()->isVisible());
    bool temCliente = false;
    // The client name is one of the status bar's labels; any label whose text matches exactly is
    // enough.
    for (QLabel *l : principal.statusBar()->findChildren<QLabel *>())
        if (l->text() == u"PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO") temCliente = true;
    EXPECT_TRUE(temCliente);

    QToolButton *fornecedores = principal.botao(QStringLiteral("Fornecedores"));
    ASSERT_NE(fornecedores, nullptr);
    // The tooltip is only checked when the button is disabled; an enabled button's tooltip is not
    // held to anything here.
    if (!fornecedores->isEnabled()) {
        EXPECT_EQ(fornecedores->toolTip(), u"Em desenvolvimento");
    }

    // QPointer becomes null when its widget is deleted, which is how the test sees that opening a
    // second child freed the first.
    QPointer<QWidget> primeiro = new QWidget;
    principal.abreFilho(primeiro);
    EXPECT_EQ(principal.filhoAtual(), primeiro.data());
    QPointer<QWidget> segundo = new QWidget;
    principal.abreFilho(segundo);
    // Runs the event loop so that a deletion posted for later has happened before the pointer is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(primeiro.isNull()) << "opening a screen frees the one that was open";
    EXPECT_EQ(principal.filhoAtual(), segundo.data());

    int perguntas = 0;
    // Replaces the quit question with a counter that answers No, so no dialog blocks the run and
    // each question is counted.
    principal.respostaSair = [&] { ++perguntas; return false; };
    principal.sair();
    QCoreApplication::processEvents();
    EXPECT_TRUE(segundo.isNull());
    EXPECT_EQ(perguntas, 0) << "with a child open, Sair only closes the child";
    EXPECT_TRUE(principal.isVisible());
    // Second call with no child left: now it asks, exactly once, and the No answer keeps the
    // window shown.
    principal.sair();
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(principal.isVisible()) << "answering No keeps the program";
    TDM::defineInstancia(nullptr);
}

// No TDM is installed here; only the extra "vortex" argument decides that the balances button is
// visible.
TEST(TelaPrincipal, SaldosDoBalanceteSoParaOSuporte) {
    garanteAplicacao();
    TFRM_PRINCIPAL principal({QStringLiteral("sicom-gui"), QStringLiteral("vortex")});
    principal.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(principal.botaoSaldos()->isVisible());
}

TEST(TelaPrincipal, CabeEm1366x768SemMaximizar) {
    garanteAplicacao();
    InstalacaoDemo instalacao;
    TDM tdm(instalacao.ini());
    TDM::defineInstancia(&tdm);
    // 1366x768 less a task bar (40) and the window's title bar (about 30).
    const QSize livre(1366, 768 - 40 - 30);
    TFRM_PRINCIPAL principal({QStringLiteral("sicom-gui")});
    // Checked before show: the size the constructor chose must fit 1366 by 698, that is 768 less
    // 40 less 30.
    EXPECT_LE(principal.width(), livre.width());
    EXPECT_LE(principal.height(), livre.height());
    EXPECT_LE(principal.sizeHint().height(), livre.height());
    principal.show();
    QCoreApplication::processEvents();
    // Opens the generation screen through its button, as a click would, so that it is laid out
    // inside the child area named "areaFilhos".
    principal.botao(QStringLiteral("Gerador CSV"))->click();
    QCoreApplication::processEvents();
    QWidget *geracao = principal.filhoAtual();
    ASSERT_NE(geracao, nullptr);
    QWidget *area = principal.findChild<QWidget *>(QStringLiteral("areaFilhos"));
    ASSERT_NE(area, nullptr);
    EXPECT_LE(geracao->minimumSizeHint().height(), area->height()) << "the generation screen is not squeezed";
    EXPECT_LE(geracao->minimumSizeHint().width(), area->width());
    // Its bottom buttons lie inside the area, above the status bar.
    for (const char *nome : {"btnFechar", "btnConfirma"}) {
        SCOPED_TRACE(nome);
        auto *b = geracao->findChild<QPushButton *>(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr);
        // mapTo gives the button's top-left in the area's coordinates, so a button pushed below
        // the area ends with y plus height above the area's height and the containment check
        // fails.
        const QRect r(b->mapTo(area, QPoint(0, 0)), b->size());
        EXPECT_TRUE(QRect(QPoint(0, 0), area->size()).contains(r)) << r.y() << "+" << r.height() << " in " << area->height();
    }
    TDM::defineInstancia(nullptr);
}

TEST(TelaPrincipal, UmGrupoPorPaginaEDicaNaBarraDeStatus) {
    garanteAplicacao();
    TFRM_PRINCIPAL principal({QStringLiteral("sicom-gui")});
    principal.show();
    QCoreApplication::processEvents();
    // One page per group of the function table, in its order; no empty page.
    QStringList grupos;
    // Expected pages are the distinct non-empty groups in order of first appearance; a function
    // with an empty group adds no page.
    for (const auto &f : funcoesDoPrograma())
        if (!f.grupo.isEmpty() && !grupos.contains(f.grupo)) grupos << f.grupo;
    QStringList paginas;
    for (int i = 0; i < principal.barra()->count(); ++i) paginas << principal.barra()->itemText(i);
    EXPECT_EQ(paginas, grupos);

    // The mouse over a function: the status bar says what its tooltip says, for a disabled one why.
    const struct {
        const char *botao;
        const char *status;
        bool habilitado;
    } casos[] = {
        {"Gerador CSV", "Gerar os arquivos das remessas SICOM", true},
        {"Fornecedores", "Datas de cadastro e alteração dos fornecedores", true},
        {"Conta Bancária", "Relacionamento das Contas Bancárias", true},
        {"Gerador SIACE", "Gerar os arquivos do SIACE/LRF", true},
        {"Anexos", "Anexos Ensino/Saúde", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.botao);
        QToolButton *b = principal.botao(QString::fromUtf8(c.botao));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->isEnabled(), c.habilitado);
        // Cleared first, so the message read afterwards can only come from this button's enter
        // event and not from the previous one.
        principal.statusBar()->clearMessage();
        // An enter event at 2,2 inside the button, with its global position mapped from the same
        // point, delivered at once by sendEvent, acts as the mouse moving over the button.
        QEnterEvent entra(QPointF(2, 2), QPointF(2, 2), QPointF(b->mapToGlobal(QPoint(2, 2))));
        QCoreApplication::sendEvent(b, &entra);
        EXPECT_EQ(principal.statusBar()->currentMessage(), QString::fromUtf8(c.status));
    }
}

// "Portal SICOM" opens the court's portal with the desktop's browser; without one it says so and gives the
// address, never nothing.
TEST(TelaPrincipal, PortalSicomSemNavegadorDizOEndereco) {
    garanteAplicacao();
    TFRM_PRINCIPAL principal({QStringLiteral("sicom-gui")});
    QStringList abertos, mensagens;
    bool abre = true;
    // The opener hook records every address asked for and returns the value of abre, which decides
    // whether opening counts as a success.
    principal.abreNoSistema = [&](const QUrl &url) {
        abertos << url.toString();
        return abre;
    };
    // The previous message interceptor is saved and put back at the end, so later tests keep their
    // own handling.
    const auto anterior = interceptaMensagens;
    interceptaMensagens = [&](const QString &, const QString &texto, TipoMensagem, BotoesMensagem) {
        mensagens << texto;
        return BotaoMensagem::Ok;
    };
    // The text used for the lookup begins with a space, matching the button's own text.
    QToolButton *portal = principal.botao(QStringLiteral(" Portal SICOM"));
    ASSERT_NE(portal, nullptr);
    portal->click();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos[0].startsWith(QStringLiteral("http"))) << abertos[0].toStdString();
    EXPECT_TRUE(mensagens.isEmpty());
    // With the opener failing, the second click must show exactly one message, which starts with
    // the failure sentence and ends with the same address the first click opened.
    abre = false;
    portal->click();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Não foi possível abrir o navegador deste computador."))) << mensagens[0].toStdString();
    EXPECT_TRUE(mensagens[0].endsWith(abertos[0])) << mensagens[0].toStdString();
    interceptaMensagens = anterior;
}
