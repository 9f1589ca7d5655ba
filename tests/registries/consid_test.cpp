// The considerations registry: the checks of a save in their order, the document kept across sessions,
// deleting the last consideration removing the document (so every CONSID holds "99"), an emptied table
// never replacing the stored document, and a document left as a file in the data folder moving into the
// database.

#include "data/banco_ano.h"
#include "data/datapacket.h"
#include "data/documentos.h"
#include "data/tdm.h"
#include "engine/catalogo.h"
#include "engine/instalacao_demo.h"
#include "engine/gerador.h"
#include "engine/listas.h"
#include "engine/tela_gravador.h"
#include "registries/consid.h"

#include <gtest/gtest.h>
#include <ostream>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include "qstring_print.h"

namespace {

using C = TdmConsid::Consideracao;

// A complete monthly consideration: May 2017 about EMP, referring to April.
C mensal() {
    // Every case of ChecagensNaOrdem starts from this row, so changing a field here changes which
    // check each case reaches; the fields go, in order, to the remittance's month and year, the
    // reference month and year, the module, the file and the text.
    return {QStringLiteral("05"), QStringLiteral("2017"), QStringLiteral("04"), QStringLiteral("2017"), QStringLiteral("AM"),
            QStringLiteral("EMP"), QStringLiteral("Empenhos por estimativa.")};
}

// Each test gets a fresh temporary year database and a module over it; bd is declared before dm so
// that it is built first, since dm is constructed from bd.banco.
class RegistroConsid : public ::testing::Test {
protected:
    // Loads what the database holds (nothing at first), so each test starts from the stored state,
    // as a session does.
    void SetUp() override { dm.carregaXML(); }

    // Rows of the stored document, read by a fresh module (another session).
    int linhasGuardadas() {
        // A second module on the same database counts what was actually stored, not dm's table in
        // memory, which may still hold a row that a refused save left behind.
        TdmConsid outro(bd.banco);
        outro.carregaXML();
        return outro.cdsConsid.quantidade();
    }

    BancoAnoTemporario bd;
    TdmConsid dm{bd.banco};
};

} // namespace

// The cases are tried in turn on one module. "sem ano da remessa, e sem o resto" clears every
// field but the month and still expects the year's message, so the remittance's year is checked
// before the module, the file and the text.
TEST_F(RegistroConsid, ChecagensNaOrdem) {
    const QString mesRemessa = QStringLiteral("Informe o MÊS em que será gerado e enviado o arquivo \"CONSID - Considerações\"!");
    const QString anoRemessa = QStringLiteral("Informe o ANO em que será gerado e enviado o arquivo \"CONSID - Considerações\"!");
    const QString mesConsid = QStringLiteral("Informe o MÊS a que se referem as considerações informadas!");
    const QString anoConsid = QStringLiteral("Informe o ANO a que se referem as considerações informadas!");
    const QString anoMaior = QStringLiteral(
        "O ANO a que se referem as considerações não pode ser maior que o ANO em que o arquivo CONSID será enviado!");
    const QString mesMaior = QStringLiteral(
        "O MÊS a que se referem as considerações não pode ser maior que o MÊS em que o arquivo CONSID será enviado!");

    // One case: how it changes the complete row, the message expected (empty when accepted) and
    // the field that should get focus.
    const struct {
        const char *nome;
        std::function<void(C &)> muda;
        QString mensagem; // empty: accepted
        QString foco;
    } casos[] = {
        {"completa", [](C &) {}, {}, {}},
        {"sem mes da remessa (em branco)", [](C &c) { c.mesRemessa = QStringLiteral("  "); }, mesRemessa, TdmConsid::FocoMesRemessa},
        {"sem ano da remessa, e sem o resto", [](C &c) { c = C(); c.mesRemessa = QStringLiteral("05"); }, anoRemessa, TdmConsid::FocoAnoRemessa},
        {"sem modulo", [](C &c) { c.modulo.clear(); }, QStringLiteral("Informe o MÓDULO!"), TdmConsid::FocoModulo},
        {"sem arquivo", [](C &c) { c.arquivo = QStringLiteral(" "); }, QStringLiteral("Informe o ARQUIVO!"), TdmConsid::FocoArquivo},
        {"sem texto", [](C &c) { c.consideracoes = QStringLiteral(" \n "); }, QStringLiteral("Informe as CONSIDERAÇÕES!"),
         TdmConsid::FocoConsideracoes},
        {"mensal sem mes de referencia", [](C &c) { c.mesConsid.clear(); }, mesConsid, TdmConsid::FocoMesConsid},
        {"balancete sem mes de referencia", [](C &c) { c.modulo = QStringLiteral("BALANCETE"); c.mesConsid.clear(); }, mesConsid,
         TdmConsid::FocoMesConsid},
        {"planejamento sem mes de referencia", [](C &c) { c.modulo = QStringLiteral("IP"); c.mesConsid.clear(); }, {}, {}},
        {"planejamento sem ano de referencia", [](C &c) { c.modulo = QStringLiteral("IP"); c.mesConsid.clear(); c.anoConsid.clear(); },
         anoConsid, TdmConsid::FocoAnoConsid},
        {"mensal sem ano de referencia", [](C &c) { c.anoConsid.clear(); }, anoConsid, TdmConsid::FocoAnoConsid},
        {"inclusao sem mes nem ano", [](C &c) { c.modulo = QStringLiteral("AIP"); c.mesConsid.clear(); c.anoConsid.clear(); }, {}, {}},
        {"ano seguinte ao da remessa", [](C &c) { c.anoConsid = QStringLiteral("2018"); }, anoMaior, TdmConsid::FocoAnoConsid},
        {"mes seguinte ao da remessa", [](C &c) { c.mesConsid = QStringLiteral("06"); }, mesMaior, TdmConsid::FocoMesConsid},
        {"mes posterior em ano anterior", [](C &c) { c.mesConsid = QStringLiteral("12"); c.anoConsid = QStringLiteral("2016"); }, {}, {}},
        {"mesmo mes", [](C &c) { c.mesConsid = QStringLiteral("05"); }, {}, {}},
    };
    // Accepted cases so far; of the sixteen cases, five are accepted, each adding one stored row.
    int guardadas = 0;
    for (const auto &caso : casos) {
        C c = mensal();
        caso.muda(c);
        // Each case opens a new row, so an accepted case adds a row rather than replacing the
        // previous one.
        dm.incluir();
        const bool salvou = dm.salvar(c);
        EXPECT_EQ(salvou, caso.mensagem.isEmpty()) << caso.nome;
        EXPECT_EQ(dm.MsgErro, caso.mensagem) << caso.nome;
        EXPECT_EQ(dm.ComponenteFocus, caso.foco) << caso.nome;
        if (salvou) {
            ++guardadas;
            EXPECT_EQ(dm.MsgSucesso, u"Dados Salvos com Sucesso") << caso.nome;
        } else {
            dm.cancelar(); // a refused save stores nothing
        }
        // Checked after every case, so a refused save that still stored something shows up as one
        // row too many at that case.
        EXPECT_EQ(linhasGuardadas(), guardadas) << caso.nome;
    }
}

// Saves with one module, then reads and edits with another, as two sessions of the program would.
TEST_F(RegistroConsid, DocumentoAtravessaSessoesEAlteracao) {
    C c = mensal();
    c.consideracoes = QStringLiteral("Primeira linha\nsegunda linha");
    dm.incluir();
    ASSERT_TRUE(dm.salvar(c)) << dm.MsgErro.toStdString();

    TdmConsid outro(bd.banco);
    outro.carregaXML();
    ASSERT_EQ(outro.cdsConsid.quantidade(), 1);
    const C lida = outro.atual();
    EXPECT_EQ(lida.mesRemessa, u"05");
    EXPECT_EQ(lida.anoRemessa, u"2017");
    EXPECT_EQ(lida.mesConsid, u"04");
    EXPECT_EQ(lida.modulo, u"AM");
    EXPECT_EQ(lida.arquivo, u"EMP");
    EXPECT_EQ(lida.consideracoes, u"Primeira linha\r\nsegunda linha") << "line breaks kept as the suite's memo keeps them";

    // The edit has to be opened first; salvar then replaces the current row (still one row), and
    // dm reloads because its table in memory still holds the old file.
    ASSERT_TRUE(outro.alterar());
    C nova = lida;
    nova.arquivo = QStringLiteral("LQD");
    ASSERT_TRUE(outro.salvar(nova));
    dm.carregaXML();
    ASSERT_EQ(dm.cdsConsid.quantidade(), 1) << "an edit replaces the row";
    EXPECT_EQ(dm.atual().arquivo, u"LQD");

    // Without a current row there is nothing to edit or delete.
    TdmConsid vazio(bd.banco);
    // This module never loaded the document, so it has no current row, and both alterar and
    // podeExcluir refuse with the same message.
    EXPECT_FALSE(vazio.alterar());
    EXPECT_EQ(vazio.MsgErro, u"Não há nenhum registro selecionado!");
    EXPECT_FALSE(vazio.podeExcluir());
    EXPECT_EQ(vazio.MsgErro, u"Não há nenhum registro selecionado!");
}

// Two rows are saved and the current one is deleted each time; the first deletion leaves one
// stored row, the second removes the document itself.
TEST_F(RegistroConsid, ExcluirAUltimaRemoveODocumentoEOConsidFicaCom99) {
    for (const char *arquivo : {"EMP", "LQD"}) {
        C c = mensal();
        c.arquivo = QString::fromLatin1(arquivo);
        dm.incluir();
        ASSERT_TRUE(dm.salvar(c));
    }
    ASSERT_TRUE(dm.podeExcluir());
    EXPECT_EQ(dm.MsgPergunta, u"Deseja realmente excluir esse registro?");
    // The current row after two saves is the last saved one ("LQD"), so this deletes LQD and
    // leaves EMP.
    ASSERT_TRUE(dm.excluir());
    EXPECT_EQ(dm.MsgSucesso, u"Registro excluído com Sucesso!");
    EXPECT_EQ(linhasGuardadas(), 1);
    EXPECT_EQ(dm.atual().arquivo, u"EMP") << "reloaded, on the last row";

    ASSERT_TRUE(dm.excluir());
    EXPECT_FALSE(documentos::existe(bd.banco, TdmConsid::NomeDocumento));

    // The monthly CONSID of May now holds only "99".
    bd.banco.executaScript(QStringLiteral("INSERT INTO CADCLI (EMPRESA, MEXER) VALUES (1, '2017');"));
    QTemporaryDir pasta;
    TelaGravador tela;
    // A generator writing into the temporary folder; the database row above gives it company 1 and
    // the year 2017.
    TdmGera2017 g(bd.banco, tela, pasta.path() + u'/');
    g.ctx.tipo = listas::TipoGeracao::AcompanhamentoMensal;
    // All of the monthly kind's files are chosen, but geraArquivo below writes only CONSID.
    g.arquivosEscolhidos = catalogo::nomesDoTipo(listas::TipoGeracao::AcompanhamentoMensal);
    g.PathCSV = pasta.path() + u'/';
    g.ctx.ano = 2017;
    // May 2017, the month of the deleted considerations; with no document left, CONSID holds only
    // the "99" line.
    g.ctx.definePeriodo(g.ctx.ano, 5);
    g.geraArquivo(QStringLiteral("CONSID"));
    QFile f(g.PathCSV + QStringLiteral("CONSID.CSV"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("99;\r\n"));
}

TEST_F(RegistroConsid, TabelaEsvaziadaNaoSubstituiODocumento) {
    dm.incluir();
    ASSERT_TRUE(dm.salvar(mensal()));
    // Emptied in memory (not through excluir): the store refuses to keep an empty document.
    dm.cdsConsid.apaga();
    EXPECT_EQ(dm.cdsConsid.quantidade(), 0);
    // documentos::salva returns false for an empty table and leaves the stored document as it was,
    // so another session still reads one row.
    EXPECT_FALSE(documentos::salva(bd.banco, dm.cdsConsid, TdmConsid::NomeDocumento));
    EXPECT_EQ(linhasGuardadas(), 1);
    // Cancelling restores the row that was saved, since the emptying was never stored.
    dm.cancelar();
    EXPECT_EQ(dm.cdsConsid.quantidade(), 1);
}

// Uses a full demo installation, so the module finds the data folder through the installation's
// INI.
TEST(RegistroConsidInstalacao, ArquivoDeixadoNaPastaDeDadosVaiParaABase) {
    InstalacaoDemo instalacao;
    TDM tdm(instalacao.ini());

    TdmConsid dm(tdm);
    const QString caminho = dm.caminhoDocumento();
    EXPECT_TRUE(caminho.endsWith(QStringLiteral("/TCEMG_CONSID.XML"))) << caminho.toStdString();

    // A document of an older installation, left as a file (lower case, as Windows kept it).
    Tabela antiga(TdmConsid::camposConsid());
    // anexa appends a row, which the define calls below then fill; ANO_REMESSA is given as a
    // number.
    antiga.anexa();
    antiga.define(QStringLiteral("MES_REMESSA"), Valor(QStringLiteral("02")));
    antiga.define(QStringLiteral("ANO_REMESSA"), Valor(2017));
    antiga.define(QStringLiteral("MODULO"), Valor(QStringLiteral("AIP")));
    antiga.define(QStringLiteral("ARQUIVO"), Valor(QStringLiteral("IUOC")));
    antiga.define(QStringLiteral("CONSIDERACOES"), Valor(QStringLiteral("Da instalação antiga")));
    const QString pastaDados = QFileInfo(caminho).absolutePath();
    salvaDataPacketArquivo(antiga, pastaDados + QStringLiteral("/tcemg_consid.xml"));

    // Loading finds the lowercase file in the data folder, moves its row into the database and
    // renames the file with the _IMPORTADO_ prefix, so it is not imported a second time.
    dm.carregaXML();
    ASSERT_EQ(dm.cdsConsid.quantidade(), 1);
    EXPECT_EQ(dm.atual().arquivo, u"IUOC");
    EXPECT_FALSE(QFileInfo::exists(pastaDados + QStringLiteral("/tcemg_consid.xml")));
    EXPECT_TRUE(QFileInfo::exists(pastaDados + QStringLiteral("/_IMPORTADO_tcemg_consid.xml")));
}
