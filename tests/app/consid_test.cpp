// The screen "Considerações": browsing and editing looks, the kind refilling the files offered, a refused
// save showing the registry's message and focusing its control, a save reaching the database, cancelling
// and deleting after the questions. Message boxes are answered by the test.

#include "app/consid.h"
#include "app/principal.h"
#include "app_teste.h"
#include "data/banco_ano.h"
#include "data/documentos.h"
#include "registries/consid.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

// Each test gets a fresh temporary year database in `bd` and a shown form built over it. Boxes are
// recorded in `vistas`, and a Sim/Não box is answered with `resposta`, which starts as Sim.
class TelaConsid : public ::testing::Test, protected MensagensDoTeste {
protected:
    void SetUp() override {
        // Recording starts before the form is built, so any box the form shows while it opens also
        // lands in `vistas`.
        grava();
        // The form receives its data module through a unique_ptr, so the module lives and dies
        // with `tela`.
        tela = std::make_unique<TFrmConsid>(std::make_unique<TdmConsid>(bd.banco));
        tela->show();
    }
    void TearDown() override {
        // The form is destroyed before restaura(), so a box shown while it closes still reaches
        // this test's interceptor, which captures `this`.
        tela.reset();
        restaura();
    }

    // Looks up a descendant by object name and returns null when none matches. The
    // TdmConsid::Foco* constants are used as these names, so the name the module reports in
    // ComponenteFocus is the widget that gets focus.
    template <typename T> T *filho(const QString &nome) const { return tela->findChild<T *>(nome); }
    QComboBox *combo(const QString &nome) const { return filho<QComboBox>(nome); }
    QLineEdit *edit(const QString &nome) const { return filho<QLineEdit>(nome); }
    QPushButton *botao(const char *nome) const { return filho<QPushButton>(QString::fromLatin1(nome)); }
    QTabWidget *abas() const { return filho<QTabWidget>(QStringLiteral("abas")); }
    QTableView *grade() const { return filho<QTableView>(QStringLiteral("grade")); }

    // Types a monthly consideration (kind chosen by its name, as the operator sees it).
    void digita(int mesRemessa, const char *ano, const char *modulo, const char *arquivo, int mesConsid, const char *anoConsid,
                const char *texto) {
        // Month combos are set by index, and index n is month n: 5 gives "05", and item 3 reads
        // "03 - Março". Index 0 leaves the month unset.
        combo(TdmConsid::FocoMesRemessa)->setCurrentIndex(mesRemessa);
        edit(TdmConsid::FocoAnoRemessa)->setText(QString::fromLatin1(ano));
        // The kind is chosen before the file because choosing a kind refills the file combo;
        // setting the file first would lose it. findText gives -1 for an unknown name, which
        // clears the selection.
        QComboBox *m = combo(TdmConsid::FocoModulo);
        m->setCurrentIndex(m->findText(QString::fromUtf8(modulo)));
        QComboBox *a = combo(TdmConsid::FocoArquivo);
        a->setCurrentIndex(a->findText(QString::fromLatin1(arquivo)));
        combo(TdmConsid::FocoMesConsid)->setCurrentIndex(mesConsid);
        edit(TdmConsid::FocoAnoConsid)->setText(QString::fromLatin1(anoConsid));
        // Lines are typed with "\n"; the saved document holds them as "\r\n".
        filho<QPlainTextEdit>(TdmConsid::FocoConsideracoes)->setPlainText(QString::fromUtf8(texto));
    }

    // Declared before `tela`, so the database outlives the form during destruction.
    BancoAnoTemporario bd;
    std::unique_ptr<TFrmConsid> tela;

private:
};

} // namespace

TEST_F(TelaConsid, AparenciaDeNavegacaoEDeEdicao) {
    EXPECT_EQ(tela->windowTitle(), u"Considerações");
    EXPECT_EQ(abas()->tabText(0), u"Configurar");
    EXPECT_EQ(abas()->tabText(1), u"Visualizar");
    // ASSERT stops the test at the first missing button, whose name is streamed into the failure
    // message.
    for (const char *b : {"btnInserir", "btnAlterar", "btnExcluir", "btnSalvar", "btnCancelar", "btnSair"}) ASSERT_NE(botao(b), nullptr) << b;
    EXPECT_EQ(botao("btnInserir")->text(), u"&Inserir");
    EXPECT_EQ(botao("btnCancelar")->text(), u"Cancela&r");
    EXPECT_EQ(botao("btnSair")->text(), u"Sair (Esc)");
    QStringList modulos;
    for (int i = 0; i < combo(TdmConsid::FocoModulo)->count(); ++i) modulos << combo(TdmConsid::FocoModulo)->itemText(i);
    // The first item is blank, so a kind can be left unchosen.
    EXPECT_EQ(modulos, QStringList({QString(), QStringLiteral("INSTRUMENTOS DE PLANEJAMENTO"), QStringLiteral("INCLUSÃO DE PROGRAMAS"),
                                    QStringLiteral("ACOMPANHAMENTO MENSAL"), QStringLiteral("BALANCETE CONTÁBIL")}));
    EXPECT_EQ(combo(TdmConsid::FocoMesRemessa)->itemText(3), u"03 - Março");

    // Browsing: fields locked, Salvar and Cancelar off.
    EXPECT_FALSE(combo(TdmConsid::FocoMesRemessa)->isEnabled());
    EXPECT_FALSE(botao("btnSalvar")->isEnabled());
    EXPECT_TRUE(botao("btnInserir")->isEnabled());
    EXPECT_TRUE(grade()->isEnabled());

    // "&Alterar" without any row.
    tela->alterar();
    // Each entry is "title: text", as the interceptor records it.
    EXPECT_EQ(vistas, QStringList({QStringLiteral("Atenção: Não há nenhum registro selecionado!")}));

    tela->inserir();
    EXPECT_TRUE(combo(TdmConsid::FocoMesRemessa)->isEnabled());
    EXPECT_TRUE(botao("btnSalvar")->isEnabled());
    EXPECT_FALSE(botao("btnInserir")->isEnabled());
    // Inserting disables the grid, so the row being typed cannot be left.
    EXPECT_FALSE(grade()->isEnabled()) << "the row being typed cannot be left";
    EXPECT_EQ(abas()->currentIndex(), 0);

    // The kind refills the files offered.
    QComboBox *modulo = combo(TdmConsid::FocoModulo);
    modulo->setCurrentIndex(modulo->findText(QStringLiteral("BALANCETE CONTÁBIL")));
    QStringList arquivos;
    // Starts at 1 to skip the blank first item.
    for (int i = 1; i < combo(TdmConsid::FocoArquivo)->count(); ++i) arquivos << combo(TdmConsid::FocoArquivo)->itemText(i);
    EXPECT_EQ(arquivos, QStringList({QStringLiteral("IDE"), QStringLiteral("FUNDOS"), QStringLiteral("BALANCETE"), QStringLiteral("CONSID")}));
    modulo->setCurrentIndex(modulo->findText(QStringLiteral("INCLUSÃO DE PROGRAMAS")));
    // The count of 6 includes the blank item.
    EXPECT_EQ(combo(TdmConsid::FocoArquivo)->count(), 6); // blank + IDE, INCPRO, INCAMP, IUOC, CONSID
}

TEST_F(TelaConsid, SalvarRecusadoMostraAMensagemESalvoVaiParaABase) {
    tela->inserir();
    // mesConsid 0 leaves the consideration's month blank, which the first save refuses.
    digita(5, "2017", "ACOMPANHAMENTO MENSAL", "EMP", 0, "2017", "Empenhos por estimativa.\nLiquidação em junho.");
    tela->salvar();
    EXPECT_EQ(vistas, QStringList({QStringLiteral("Atenção: Informe o MÊS a que se referem as considerações informadas!")}));
    // The refusal names the month-of-consideration control as the one to focus.
    EXPECT_EQ(tela->dm().ComponenteFocus, TdmConsid::FocoMesConsid);
    EXPECT_TRUE(tela->editando()) << "a refused save keeps the typing";
    // A refused save creates no stored document.
    EXPECT_FALSE(documentos::existe(bd.banco, TdmConsid::NomeDocumento));

    vistas.clear();
    combo(TdmConsid::FocoMesConsid)->setCurrentIndex(4);
    tela->salvar();
    EXPECT_EQ(vistas, QStringList({QStringLiteral("Informação: Dados Salvos com Sucesso")}));
    EXPECT_FALSE(tela->editando());
    EXPECT_FALSE(combo(TdmConsid::FocoMesRemessa)->isEnabled());
    EXPECT_EQ(abas()->currentIndex(), 1) << "after saving, the grid";
    EXPECT_EQ(grade()->model()->rowCount(), 1);
    // Column 3 of the grid shows the file.
    EXPECT_EQ(grade()->model()->index(0, 3).data().toString(), u"EMP");

    // A second module on the same database reads the stored document apart from the form. This
    // proves the save reached the database and did not stay in the form.
    TdmConsid outro(bd.banco);
    outro.carregaXML();
    ASSERT_EQ(outro.cdsConsid.quantidade(), 1);
    const auto c = outro.atual();
    EXPECT_EQ(c.mesRemessa, u"05");
    // The kind "ACOMPANHAMENTO MENSAL" is stored as the code "AM".
    EXPECT_EQ(c.modulo, u"AM");
    EXPECT_EQ(c.mesConsid, u"04");
    EXPECT_EQ(c.consideracoes, u"Empenhos por estimativa.\r\nLiquidação em junho.");
}

TEST_F(TelaConsid, CancelarEExcluirPerguntamAntes) {
    tela->inserir();
    digita(1, "2017", "INSTRUMENTOS DE PLANEJAMENTO", "REC", 0, "2017", "Receita estimada.");
    tela->salvar();
    ASSERT_FALSE(tela->editando());

    // "&Alterar", typing, "Cancela&r" answered No: still editing; Yes: the document as it was.
    vistas.clear();
    tela->alterar();
    edit(TdmConsid::FocoAnoConsid)->setText(QStringLiteral("2016"));
    // `resposta` is read when the box shows, so changing it between calls picks each call's
    // answer.
    resposta = BotaoMensagem::Nao;
    tela->cancelar();
    EXPECT_EQ(vistas, QStringList({QStringLiteral("Deseja Cancelar?: Deseja realmente cancelar a digitação sem salvar?")}));
    EXPECT_TRUE(tela->editando());
    resposta = BotaoMensagem::Sim;
    tela->cancelar();
    EXPECT_FALSE(tela->editando());
    // A cancel answered Sim restores the saved "2017" over the typed "2016".
    EXPECT_EQ(edit(TdmConsid::FocoAnoConsid)->text(), u"2017");

    // "&Excluir": asked, then done; the last row takes the document with it.
    vistas.clear();
    resposta = BotaoMensagem::Nao;
    tela->excluir();
    // A delete answered Não leaves the document in place.
    EXPECT_TRUE(documentos::existe(bd.banco, TdmConsid::NomeDocumento));
    resposta = BotaoMensagem::Sim;
    tela->excluir();
    EXPECT_EQ(vistas, QStringList({QStringLiteral("Confirmação: Deseja realmente excluir esse registro?"),
                                   QStringLiteral("Confirmação: Deseja realmente excluir esse registro?"),
                                   QStringLiteral("Informação: Registro excluído com Sucesso!")}));
    // Deleting the only row removes the whole stored document.
    EXPECT_FALSE(documentos::existe(bd.banco, TdmConsid::NomeDocumento));
    EXPECT_EQ(grade()->model()->rowCount(), 0);
}

// No fixture here: only the program's function table is checked, without opening a screen. The
// loop does not stop at a match, so every entry with this text is checked.
TEST(TelaConsidPrincipal, BotaoDasConsideracoesAbreATelaModal) {
    bool achou = false;
    for (const TFRM_PRINCIPAL::Funcao &f : funcoesDoPrograma()) {
        if (f.texto != u"Considerações\n(Arq. CONSID)") continue;
        achou = true;
        EXPECT_EQ(f.grupo, u"Configurações");
        EXPECT_EQ(f.modo, TFRM_PRINCIPAL::Modo::Modal);
        EXPECT_TRUE(bool(f.cria));
    }
    EXPECT_TRUE(achou);
}
