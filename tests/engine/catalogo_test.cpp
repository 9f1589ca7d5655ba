// The catalogue is the only place a file is declared: these checks catch a mistyped row before a run
// does (a title that names another file, a number out of order, a name twice in a kind, a group the
// check-list would not give it).

#include "engine/catalogo.h"
#include "engine/gerador.h"
#include "engine/listas.h"

#include <gtest/gtest.h>

#include <QSet>

using listas::TipoGeracao;

TEST(Catalogo, CadaLinhaDeclaraUmArquivoCoerente) {
    for (int t = 0; t < listas::QuantidadeTipos; ++t) {
        const auto tipo = static_cast<TipoGeracao>(t);
        SCOPED_TRACE(listas::nomeTipo(tipo).toStdString());
        const auto &arquivos = catalogo::arquivosDoTipo(tipo);
        ASSERT_FALSE(arquivos.empty());
        EXPECT_EQ(QLatin1StringView(arquivos.front().nome), u"IDE"); // every remittance opens with its identification
        QSet<QString> nomes, numeros;
        QSet<int> ordens;
        for (std::size_t i = 0; i < arquivos.size(); ++i) {
            const catalogo::Arquivo &a = arquivos[i];
            const QString titulo = a.textoTitulo();
            SCOPED_TRACE(titulo.toStdString());
            // The title begins with the number and the name, and the numbers run 4.01, 4.02 ... in order.
            EXPECT_TRUE(titulo.startsWith(QString::fromLatin1(a.numero) + u' ' + a.nomeArquivo() + u' '));
            EXPECT_EQ(QString::fromLatin1(a.numero), QStringLiteral("4.%1").arg(int(i) + 1, 2, 10, QChar(u'0')));
            EXPECT_FALSE(nomes.contains(a.nomeArquivo()));
            EXPECT_FALSE(ordens.contains(a.ordem));
            nomes.insert(a.nomeArquivo());
            ordens.insert(a.ordem);
            // The check-list groups of the monthly list are what the screen's rule finds in the title.
            for (int g = 0; g < listas::QuantidadeGrupos; ++g) {
                const auto grupo = static_cast<listas::Grupo>(g);
                const bool doGrupo = a.grupo && *a.grupo == grupo;
                if (tipo == TipoGeracao::AcompanhamentoMensal) EXPECT_EQ(listas::pertenceAoGrupo(titulo, grupo), doGrupo) << g;
                else EXPECT_FALSE(doGrupo);
            }
            EXPECT_EQ(catalogo::procura(tipo, a.nomeArquivo()), &a);
        }
        // The screen's check-list is the catalogue's titles, in its order.
        QStringList titulos;
        for (const catalogo::Arquivo &a : arquivos) titulos << a.textoTitulo();
        EXPECT_EQ(listas::itensArquivos(tipo), titulos);
    }
}

TEST(Catalogo, OrdemDaExecucao) {
    // ITEM is listed tenth but written last (the files before it name the products it sends); SUPDEF only
    // counts on the bar, right before CRONEM; everything else in the order of the list.
    QStringList ordem;
    for (const catalogo::Arquivo *a : catalogo::ordemDeExecucao(TipoGeracao::AcompanhamentoMensal)) ordem << a->nomeArquivo();
    EXPECT_EQ(ordem.last(), "ITEM");
    EXPECT_EQ(ordem.indexOf(QStringLiteral("SUPDEF")) + 1, ordem.indexOf(QStringLiteral("CRONEM")));
    EXPECT_EQ(ordem.indexOf(QStringLiteral("RESPLIC")), ordem.indexOf(QStringLiteral("ABERLIC")) + 1);
    EXPECT_EQ(ordem.size(), 43);
    QStringList semItem = catalogo::nomesDoTipo(TipoGeracao::AcompanhamentoMensal);
    semItem.removeAll(QStringLiteral("ITEM"));
    ordem.removeLast();
    EXPECT_EQ(ordem, semItem);
    // SUPDEF has no file at all: it is never reported as a file to build.
    EXPECT_FALSE(catalogo::naoConstruidos(TipoGeracao::AcompanhamentoMensal).contains(QStringLiteral("SUPDEF")));
    EXPECT_TRUE(catalogo::naoConstruidos(TipoGeracao::InstrumentosPlanejamento).isEmpty());
    EXPECT_TRUE(catalogo::naoConstruidos(TipoGeracao::InclusaoProgramas).isEmpty());
    EXPECT_TRUE(catalogo::naoConstruidos(TipoGeracao::BalanceteContabil).isEmpty());
    EXPECT_TRUE(catalogo::naoConstruidos(TipoGeracao::DemonstracoesContabeis).isEmpty());
}
