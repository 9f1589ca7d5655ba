// The main window: one child screen at a time, "Sair" closing the child before it asks, functions not
// built yet disabled, the year and client read from the installation.

#include "app/principal.h"
#include "app_teste.h"
#include "data/tdm.h"
#include "engine/instalacao_demo.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

TEST(TelaPrincipal, UmFilhoPorVezESairFechaSoOFilho) {
    garanteAplicacao();
    InstalacaoDemo instalacao;
    TDM tdm(instalacao.ini());
    TDM::defineInstancia(&tdm);

    TFRM_PRINCIPAL principal({QStringLiteral("sicom-gui")});
    principal.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(principal.windowTitle().startsWith(QStringLiteral("TARV 8.0 - MÓDULO GERADOR CSV   -  Versão: ")));
    EXPECT_FALSE(principal.botaoSaldos()->isVisible());
    bool temCliente = false;
    for (QLabel *l : principal.statusBar()->findChildren<QLabel *>())
        if (l->text() == u"PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO") temCliente = true;
    EXPECT_TRUE(temCliente);

    QToolButton *fornecedores = principal.botao(QStringLiteral("Fornecedores"));
    ASSERT_NE(fornecedores, nullptr);
    if (!fornecedores->isEnabled()) {
        EXPECT_EQ(fornecedores->toolTip(), u"Em desenvolvimento");
    }

    QPointer<QWidget> primeiro = new QWidget;
    principal.abreFilho(primeiro);
    EXPECT_EQ(principal.filhoAtual(), primeiro.data());
    QPointer<QWidget> segundo = new QWidget;
    principal.abreFilho(segundo);
    QCoreApplication::processEvents();
    EXPECT_TRUE(primeiro.isNull()) << "opening a screen frees the one that was open";
    EXPECT_EQ(principal.filhoAtual(), segundo.data());

    int perguntas = 0;
    principal.respostaSair = [&] { ++perguntas; return false; };
    principal.sair();
    QCoreApplication::processEvents();
    EXPECT_TRUE(segundo.isNull());
    EXPECT_EQ(perguntas, 0) << "with a child open, Sair only closes the child";
    EXPECT_TRUE(principal.isVisible());
    principal.sair();
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(principal.isVisible()) << "answering No keeps the program";
    TDM::defineInstancia(nullptr);
}

TEST(TelaPrincipal, SaldosDoBalanceteSoParaOSuporte) {
    garanteAplicacao();
    TFRM_PRINCIPAL principal({QStringLiteral("sicom-gui"), QStringLiteral("vortex")});
    principal.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(principal.botaoSaldos()->isVisible());
}
