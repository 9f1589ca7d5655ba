// The demo installation: built from the schema and demo scripts, reachable through TDM, never destroyed
// by a second run without "recriar".

#include "banco_teste.h"
#include "data/tdm.h"
#include "demo/demo.h"

#include <gtest/gtest.h>

#include <QFileInfo>

TEST(Demo, CriaInstalacaoCompletaENaoDestroiSemRecriar) {
    QTemporaryDir pasta;
    demo::Opcoes op;
    op.pasta = pasta.path() + QStringLiteral("/inst");
    // The first run builds the installation in op.pasta; r.arquivoIni is the INI that every TDM
    // below opens.
    const demo::Resultado r = demo::cria(op);
    EXPECT_TRUE(r.criou);
    for (const char *arq : {"TARV.INI", "ARQ2017/TARV2017.FDB", "ARQ2016/TARV2016.FDB", "TABDEF/TCE_PCASP.FDB"})
        EXPECT_TRUE(QFileInfo::exists(op.pasta + u'/' + QString::fromUtf8(arq))) << arq;

    {
        TDM tdm(r.arquivoIni);
        // The current connection reads year 2017 while the previous-year connection reads 2016, so
        // TDM holds two distinct year databases.
        EXPECT_EQ(tdm.CdsCliente().texto(QStringLiteral("MEXER")), u"2017");
        EXPECT_EQ(tdm.RETORNA_PARAMETRO(QStringLiteral("SICOM"), QStringLiteral("PORTAL")), u"https://portalsicom1.tce.mg.gov.br");
        fb::Transacao tr(tdm.Conexao());
        EXPECT_EQ(fb::escalar(tr, QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA")).inteiro(), 3);
        EXPECT_EQ(fb::escalar(tr, QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"), {2}).texto(),
                  u"CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO");
        // The committed change to CLNT1 is a marker: a second run without recriar must keep it,
        // and a run with recriar must bring back the demo's name.
        fb::Comando(tr, QStringLiteral("UPDATE CADCLI SET CLNT1 = 'ALTERADO'")).executa();
        tr.confirma();
        fb::Transacao ant(tdm.ConexaoAnt());
        EXPECT_EQ(fb::escalar(ant, QStringLiteral("SELECT MEXER FROM CADCLI")).texto(), u"2016");
        ant.confirma();
        EXPECT_TRUE(tdm.ConexaoPCASP().conectado());
    }

    // Same options on an existing folder: cria reports it created nothing and leaves the data as
    // they were.
    const demo::Resultado again = demo::cria(op);
    EXPECT_FALSE(again.criou);
    {
        TDM tdm(again.arquivoIni);
        EXPECT_EQ(tdm.CdsCliente().texto(QStringLiteral("CLNT1")), u"ALTERADO");
    }

    // With recriar set, the installation is rebuilt over the same folder, so the marker is gone.
    op.recriar = true;
    EXPECT_TRUE(demo::cria(op).criou);
    TDM tdm(r.arquivoIni);
    EXPECT_EQ(tdm.CdsCliente().texto(QStringLiteral("CLNT1")), u"PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO");
}
