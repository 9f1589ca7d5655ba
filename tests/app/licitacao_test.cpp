// The procurement registries' screens: a forecast typed with a short procedure number, saved and set on
// the procedure's items; a responsible person refused for another person's period; the searches they
// open. Message boxes are answered by the test.

#include "app/licitacao.h"
#include "app_teste.h"
#include "files/monthly/despesa_teste.h"
#include "registries/licitacao.h"
#include "registries/pesquisar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace despesa_teste;

namespace {

class TelasLicitacao : public ::testing::Test, protected MensagensDoTeste {
protected:
    void SetUp() override {
        grava();
    }
    void TearDown() override { restaura(); }
    // Runs a whole SQL script on the copied database; the tests call it before building a screen,
    // so the screen loads the rows it adds.
    void dados(const char *sql) { bd.banco.executaScript(QString::fromUtf8(sql)); }
    // Reads one scalar, always a COUNT(*) here, in its own transaction and narrows it to int, so
    // the tests can check what a save or delete left in the tables.
    int conta(const char *sql) {
        fb::Transacao tr(bd.banco, true);
        return int(fb::escalar(tr, QString::fromUtf8(sql)).inteiro());
    }
    // A missing widget records a failure naming it, but the pointer is returned either way.
    template <typename T> static T *filho(QWidget *tela, const QString &nome) {
        T *w = tela->findChild<T *>(nome);
        EXPECT_NE(w, nullptr) << nome.toStdString();
        return w;
    }
    // After the text is set, the field is left, so the screen's leave-field handling runs. This is
    // what completes a procedure number, looks up an allocation or opens a search, as the later
    // checks show.
    static void digita(QWidget *tela, const QString &nome, const QString &texto) {
        auto *e = filho<QLineEdit>(tela, nome);
        e->setText(texto);
        saiDoCampo(e);
    }

    // The database that the screens, dados and conta all use, so the counts see what the screens
    // saved.
    BancoCopiado bd;

private:
};

TEST_F(TelasLicitacao, PrevisaoCompletaONumeroESubstituiAFichaDosItens) {
    // Allocation 103 gets element 30 and sub-element 01 so the saved forecast can be checked for
    // them. Procedures 12 and 13 share the number 12 but differ in year, and item 2 of procedure
    // 12 starts with no allocation.
    dados("UPDATE DESDIS SET ELEMENTO = '30', DESDOBRO = '01' WHERE FICHA = 103;"
          "INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC) VALUES (12, 1, '000012/17');"
          "INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC) VALUES (13, 1, '000012/16');"
          "INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, FICHA) VALUES (12, 1, '001.001', 101);"
          "INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, FICHA) VALUES (12, 2, '001.002', NULL);"
          "INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, FICHA) VALUES (13, 1, '001.002', 101);");
    TFrmPrevisao tela(std::make_unique<TdmPrevisao>(bd.banco));
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Previsão de Recursos Orçamentários"));
    // Before inserir the screen is only browsing, so its fields are disabled.
    EXPECT_FALSE(filho<QLineEdit>(&tela, QStringLiteral("edFicha"))->isEnabled()); // browsing

    tela.inserir();
    // Nothing but the "/" typed: refused, nothing stored.
    tela.salvar();
    // Only the "/" of the empty procedure field is there, so the save is refused and the data
    // module marks edProcesso for focus.
    EXPECT_EQ(vistas, QStringList{QStringLiteral("Atenção: Informe uma licitação/dispensa!!!")});
    EXPECT_EQ(tela.dm().ComponenteFocus, QStringLiteral("edProcesso"));

    // "12" typed without a year: completed with the fiscal year's.
    digita(&tela, QStringLiteral("edProcesso"), QStringLiteral("12"));
    // "12" is padded to six digits and given year 17, so it resolves to procedure 12
    // ("000012/17"), not 13 ("000012/16").
    EXPECT_EQ(filho<QLineEdit>(&tela, QStringLiteral("edProcesso"))->text(), QStringLiteral("000012/17"));
    EXPECT_EQ(tela.dm().CdsPrevisao.inteiro(QStringLiteral("NUMLIC")), 12);

    // The allocation row chosen in the search, by its number.
    tela.escolheFicha = [](Tfrmlocalizafichades &l) {
        // Answers the allocation search as an operator would: it types 103, searches, expects one
        // row, confirms and returns that allocation to localizarFicha.
        l.findChild<QLineEdit *>(QStringLiteral("edFicha"))->setText(QStringLiteral("103"));
        l.pesquisar();
        EXPECT_EQ(l.dm().CdsFichas.quantidade(), 1);
        l.confirmar();
        return l.ficha();
    };
    tela.localizarFicha();
    // The chosen allocation fills both its number and the element set up for it.
    EXPECT_EQ(filho<QLineEdit>(&tela, QStringLiteral("edFicha"))->text(), QStringLiteral("103"));
    EXPECT_EQ(filho<QLineEdit>(&tela, QStringLiteral("edElemento"))->text(), QStringLiteral("30"));
    // The value is typed with a comma as the decimal mark; it is stored as 1500.
    digita(&tela, QStringLiteral("edValor"), QStringLiteral("1500,00"));
    vistas.clear();
    tela.salvar();
    EXPECT_EQ(vistas, QStringList());
    EXPECT_FALSE(tela.editando());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CADPRO_FICHA_PREVISTA WHERE NUMLIC = 12 AND FICHA = 103 AND VALOR = 1500"
                    " AND ELEMENTO = '30' AND DESDOBRO = '01'"), 1);
    // Every item of the procedure takes the allocation; another procedure's items keep theirs.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CADPROLIC WHERE NUMLIC = 12 AND FICHA = 103"), 2);
    // Procedure 13 shares the number but is from another year, so its item keeps allocation 101.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CADPROLIC WHERE NUMLIC = 13 AND FICHA = 101"), 1);
    EXPECT_EQ(tela.findChild<QTableView *>(QStringLiteral("grdPrevisao"))->model()->rowCount(), 1);

    // The same allocation again for the procedure, and a procedure that does not exist: refused with
    // what was typed kept.
    const struct {
        // Each case fails a different check. It is the same allocation again for 000012/17, then
        // "99" completed to 000099/17, which does not exist, then an unknown allocation on 12/16,
        // which is procedure 13.
        const char *processo, *ficha, *mensagem;
    } recusas[] = {
        {"12/17", "103", "Atenção: A ficha 103 já está prevista para esta licitação/dispensa!"},
        {"99", "103", "Atenção: Licitação/dispensa 000099/17 não encontrada!"},
        {"12/16", "999", "Atenção: Ficha 999 não encontrada!"},
    };
    // Every case starts a new insert. A refused save keeps the screen editing with the typed
    // allocation, and cancelar discards it before the next case.
    for (const auto &r : recusas) {
        SCOPED_TRACE(r.processo);
        tela.inserir();
        digita(&tela, QStringLiteral("edProcesso"), QString::fromUtf8(r.processo));
        digita(&tela, QStringLiteral("edFicha"), QString::fromUtf8(r.ficha));
        digita(&tela, QStringLiteral("edValor"), QStringLiteral("10,00"));
        vistas.clear();
        tela.salvar();
        EXPECT_EQ(vistas, QStringList{QString::fromUtf8(r.mensagem)});
        EXPECT_TRUE(tela.editando());
        EXPECT_EQ(filho<QLineEdit>(&tela, QStringLiteral("edFicha"))->text(), QString::fromUtf8(r.ficha));
        tela.cancelar();
    }
    // None of the refused saves added a forecast, and procedure 13's item, used by the third case,
    // was not touched.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CADPRO_FICHA_PREVISTA"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CADPROLIC WHERE NUMLIC = 13 AND FICHA = 101"), 1);

    // Changing the saved row to another allocation moves the items with it.
    tela.alterar();
    // alterar loads the saved row, so the procedure shows in its full form.
    EXPECT_EQ(filho<QLineEdit>(&tela, QStringLiteral("edProcesso"))->text(), QStringLiteral("000012/17"));
    digita(&tela, QStringLiteral("edFicha"), QStringLiteral("101"));
    vistas.clear();
    tela.salvar();
    EXPECT_EQ(vistas, QStringList());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CADPRO_FICHA_PREVISTA WHERE NUMLIC = 12 AND FICHA = 101"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CADPRO_FICHA_PREVISTA"), 1);
    // The forecast count stays 1, so the row was changed, not added, and both items of procedure
    // 12 moved from 103 to 101.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CADPROLIC WHERE NUMLIC = 12 AND FICHA = 101"), 2);

    tela.excluir(); // the question is answered "Sim"
    // The save before this added no message, so the confirmation question is the only one
    // recorded.
    EXPECT_EQ(vistas, QStringList{QStringLiteral("Atenção: Deseja realmente Excluir o Registro?")});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CADPRO_FICHA_PREVISTA"), 0);
}

TEST_F(TelasLicitacao, ResponsavelDeOutroPeriodoERecusado) {
    // Person 5 is responsible for phase '2' of entity 1 from 2017-01-01 to 2017-06-30; the new
    // periods are checked against this row.
    dados("INSERT INTO TCEMG_RESPFASELIC (EMPRESA, FASE, CODIF, DTINI, DTFIM) VALUES (1, '2', 5, '2017-01-01', '2017-06-30');");
    TFrmFaseLicitacao tela(std::make_unique<TdmFaseLicitacao>(bd.banco));
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Responsáveis pelas Fases da Licitação"));
    auto *fase = filho<QComboBox>(&tela, QStringLiteral("cbFase"));
    EXPECT_EQ(fase->count(), 10);
    // The combo starts on the phase of the row listed in the grid.
    EXPECT_EQ(fase->currentText(), QStringLiteral("2 - Emissão do edital;")); // the listed row's phase

    tela.inserir();
    digita(&tela, QStringLiteral("edEmpresa"), QStringLiteral("1"));
    // Index 2 is the phase saved as '2' at the end, the same phase as person 5's row.
    fase->setCurrentIndex(2);
    // A code that is no person of kind '02': the search of persons, where the operator first searches
    // the code column by letters, then by the number.
    QStringList colunas;
    // Answers the person search. Column 0 searches by code, so "x" is refused with a message, and
    // "4" narrows the three persons to one, which is confirmed.
    tela.escolhe = [&colunas](TFrmPesquisar &p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Pesquisar Pessoa"));
        EXPECT_EQ(p.dm().CdsPesquisa.quantidade(), 3);
        p.escolheColuna(0);
        colunas << p.findChild<QLabel *>(QStringLiteral("lblColuna"))->text();
        p.campoPesquisa()->setText(QStringLiteral("x"));
        p.pesquisar();
        p.campoPesquisa()->setText(QStringLiteral("4"));
        p.pesquisar();
        EXPECT_EQ(p.dm().CdsPesquisa.quantidade(), 1);
        p.confirmar();
        return p.result() == QDialog::Accepted;
    };
    // Code 1 is not a person of kind '02', so leaving the field opens the search. Its choice, 4,
    // then replaces the code and fills the name.
    digita(&tela, QStringLiteral("edCodif"), QStringLiteral("1"));
    EXPECT_EQ(colunas, QStringList{QStringLiteral("Pesquisando por CODIGO")});
    // The only message seen is the one the letters-only search raised inside the dialog.
    EXPECT_EQ(vistas, QStringList{QStringLiteral("Atenção: A Pesquisa por CODIGO aceita somente números! Clique na coluna que deseja pesquisar !")});
    EXPECT_EQ(filho<QLineEdit>(&tela, QStringLiteral("edCodif"))->text(), QStringLiteral("4"));
    EXPECT_EQ(filho<QLabel>(&tela, QStringLiteral("lblNome"))->text(), QStringLiteral("JOSEFA DAS DORES"));

    // Periods refused, in the order the checks run; nothing stored while refused.
    const QString sobreposto = QStringLiteral("Atenção: Responsável  5  já registrado para esse intervalo! ");
    const struct {
        const char *inicio, *fim;
        QString mensagem;
        const char *foco;
    } casos[] = {
        {"", "31/12/2017", QStringLiteral("Atenção: Campo Data Inicial Obrigatório!"), "edDtIni"},
        {"01/07/2017", "30/06/2017", QStringLiteral("Atenção: Data Inicial não pode ser menor que a Data Final!"), "edDtFim"},
        {"30/06/2017", "31/12/2017", sobreposto, "edDtIni"},  // starts on person 5's last day
        {"01/12/2016", "31/12/2017", sobreposto, "edDtIni"},  // strictly contains person 5's period
    };
    // The dates are retyped for each case on the same pending insert. A refused save keeps the
    // screen editing and sends focus to the field named in the case.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.inicio);
        digita(&tela, QStringLiteral("edDtIni"), QString::fromUtf8(c.inicio));
        digita(&tela, QStringLiteral("edDtFim"), QString::fromUtf8(c.fim));
        vistas.clear();
        tela.salvar();
        EXPECT_EQ(vistas, QStringList{c.mensagem});
        EXPECT_TRUE(tela.editando());
        EXPECT_EQ(tela.dm().ComponenteFocus, QString::fromUtf8(c.foco));
    }
    // Only person 5's row is stored while every case is refused.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TCEMG_RESPFASELIC"), 1);

    // 01/07/2017 is the day after person 5's last day, so the periods no longer overlap and the
    // save is accepted.
    digita(&tela, QStringLiteral("edDtIni"), QStringLiteral("01/07/2017"));
    digita(&tela, QStringLiteral("edDtFim"), QStringLiteral("31/12/2017"));
    vistas.clear();
    tela.salvar();
    EXPECT_EQ(vistas, QStringList());
    EXPECT_FALSE(tela.editando());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TCEMG_RESPFASELIC WHERE EMPRESA = 1 AND FASE = '2' AND CODIF = 4"
                    " AND DTINI = '2017-07-01' AND DTFIM = '2017-12-31'"), 1);
    // The grid now lists person 5's row and the new one.
    EXPECT_EQ(tela.findChild<QTableView *>(QStringLiteral("grdFases"))->model()->rowCount(), 2);

    // An entity that does not exist opens the search of entities; closed without a choice, the code stays.
    tela.inserir();
    QString titulo;
    // Returning false acts as closing the search without a choice.
    tela.escolhe = [&titulo](TFrmPesquisar &p) {
        titulo = p.windowTitle();
        return false;
    };
    // Entity 7 does not exist, so leaving the field opens the search of entities.
    digita(&tela, QStringLiteral("edEmpresa"), QStringLiteral("7"));
    EXPECT_EQ(titulo, QStringLiteral("Pesquisar Entidades"));
    EXPECT_EQ(filho<QLineEdit>(&tela, QStringLiteral("edEmpresa"))->text(), QStringLiteral("7"));
    tela.cancelar();
    // The cancelled insert stored nothing, so the two rows saved earlier remain.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TCEMG_RESPFASELIC"), 2);
}

} // namespace
