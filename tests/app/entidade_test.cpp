// "Configurações da Entidade": opened from the main window in place of the child that was open; the
// browsing and editing looks with their captions; a change confirmed reaching the database (entity and
// inhabitants), an invalid CPF keeping the screen in editing, the procurement organ's two digits when the
// field is left, and "Cancelar" dropping the typing.

#include "app/entidade.h"
#include "app/pesquisa.h"
#include "registries/pesquisa.h"
#include "app/principal.h"
#include "app_teste.h"
#include "data/banco_ano.h"
#include "data/tdm.h"
#include "engine/instalacao_demo.h"
#include "registries/entidade.h"

#include <gtest/gtest.h>
#include <ostream>

#include <QCoreApplication>
#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QValidator>

#include "qstring_print.h"

namespace {

// The fixture clears the recorded messages and seeds entity 1 with every field, entity 2 with only
// its name and type, the inhabitants of entity 1, and three units of entity 1 for the unit search.
// The screen is created with new and held by a QPointer, so if a test deletes it the pointer
// becomes null and TearDown's delete does nothing.
class TelaEntidade : public ::testing::Test {
protected:
    void SetUp() override {
        garanteAplicacao();
        // Messages recorded by earlier tests would otherwise make the exact list comparisons fail.
        mensagensVistas().clear();
        fb::executa(bd.banco, QStringLiteral(
            "insert into TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP, ORGAO_RESPLIC, CONTEMPLA_MG, PERC_MG, TRAVA, NOME_CONT, "
            "CPF_CONT, CRC_CONT, NOME_GESTOR, CPF_GESTOR, INIMANDATO_GESTOR) values (1, 'PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO', "
            "'18.000.001/0001-00', 1, '2', '02', '1-SIM', 25, '2017-05-31', 'MARIA APARECIDA SOUZA', '234.567.891-73', "
            "'MG-098765/O', 'JOÃO DA SILVA PEREIRA', '123.456.789-09', '2017-01-01')"));
        fb::executa(bd.banco, QStringLiteral("insert into TABEMPRESA (EMPRESA, NOME, TIPO) values (2, 'CÂMARA MUNICIPAL', 2)"));
        fb::executa(bd.banco, QStringLiteral("insert into CADCLI (EMPRESA, MEXER, HABITANTES) values (1, '2017', 12873)"));
        fb::executa(bd.banco, QStringLiteral("insert into TABUNIDADE (CODLO, NOME, EMPRESA) values ('0201001', 'GABINETE DO PREFEITO', 1)"));
        fb::executa(bd.banco, QStringLiteral("insert into TABUNIDADE (CODLO, NOME, EMPRESA) values ('0204001', 'SECRETARIA MUNICIPAL DE SAÚDE', 1)"));
        fb::executa(bd.banco, QStringLiteral("insert into TABUNIDADE (CODLO, NOME, EMPRESA) values ('0205001', 'FUNDO MUNICIPAL DE SAÚDE', 1)"));
        tela = new TFrmEntidade(std::make_unique<TdmCadEntidade>(bd.banco));
        tela->resize(1000, 640);
        tela->show();
        // Runs the events queued by show before the first check reads a control.
        QCoreApplication::processEvents();
    }
    void TearDown() override { delete tela; }

    // Finds a child by object name, with QLineEdit as the default type. EXPECT rather than ASSERT
    // records the missing name and lets the test go on.
    template <typename T = QLineEdit>
    T *controle(const char *nome) {
        T *w = tela->findChild<T *>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    // Reads a single value through its own transaction, so the check sees the stored row and not
    // the screen's buffer.
    QString banco(const QString &sql) {
        fb::Transacao tr(bd.banco, true);
        return fb::escalar(tr, sql).texto();
    }

    BancoAnoTemporario bd;
    QPointer<TFrmEntidade> tela;
};

} // namespace

TEST_F(TelaEntidade, AlterarEConfirmarGravaAAlteracao) {
    QPushButton *alterar = controle<QPushButton>("btnAlterar");
    QPushButton *confirmar = controle<QPushButton>("BTNOK");
    QPushButton *fechar = controle<QPushButton>("btnFechar");
    QLineEdit *nome = controle("edNOME");
    QLineEdit *habitantes = controle("edHABITANTES");
    QTableView *lista = controle<QTableView>("grdEntidades");

    // Browsing.
    EXPECT_EQ(confirmar->text(), QStringLiteral("&Confirmar"));
    // The captions change with the state: "Cancela&r" while browsing at open, "Cancelar" while
    // editing, and "Fechar" after a confirm or a cancel.
    EXPECT_FALSE(confirmar->isEnabled());
    EXPECT_EQ(fechar->text(), QStringLiteral("Cancela&r"));
    EXPECT_TRUE(fechar->isEnabled());
    EXPECT_TRUE(alterar->isEnabled());
    EXPECT_FALSE(nome->isEnabled());
    EXPECT_TRUE(lista->isEnabled());
    EXPECT_EQ(nome->text(), QStringLiteral("PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
    EXPECT_EQ(habitantes->text(), QStringLiteral("12873"));
    // The stored values are shown in local format: the date 2017-05-31 appears as 31/05/2017 and
    // the percentage 25 as "25,00".
    EXPECT_EQ(controle("edTRAVA")->text(), QStringLiteral("31/05/2017"));
    EXPECT_EQ(controle("edPERC_MG")->text(), QStringLiteral("25,00"));

    // Editing.
    tela->alterar();
    EXPECT_EQ(fechar->text(), QStringLiteral("Cancelar"));
    EXPECT_TRUE(confirmar->isEnabled());
    EXPECT_FALSE(alterar->isEnabled());
    EXPECT_TRUE(nome->isEnabled());
    EXPECT_FALSE(lista->isEnabled());
    EXPECT_EQ(controle<QTabWidget>("abas")->currentIndex(), 0);
    EXPECT_TRUE(controle<QToolButton>("btnUnidades")->isEnabled());

    int pos = 0;
    QString letras = QStringLiteral("12a");
    // The inhabitants validator rejects any letter, so "12a" is Invalid.
    EXPECT_EQ(habitantes->validator()->validate(letras, pos), QValidator::Invalid) << "only digits";

    nome->setText(QStringLiteral("PREFEITURA DE VILA"));
    habitantes->setText(QStringLiteral("13000"));
    QLineEdit *orgao = controle("edORGAO_RESPLIC");
    orgao->setText(QStringLiteral("1"));
    // The organ code is padded to two digits when the field is left: "1" becomes "01". That padded
    // value is what later reaches ORGAO_RESPLIC.
    saiDoCampo(orgao);
    EXPECT_EQ(orgao->text(), QStringLiteral("01"));

    QLineEdit *cpfContador = controle("edCPF_CONT");
    cpfContador->setText(QStringLiteral("11111111112"));
    // An invalid CPF warns when its field is left. Confirming then repeats the same warning and
    // saves nothing, so the screen stays in editing and the stored name is unchanged.
    saiDoCampo(cpfContador);
    EXPECT_EQ(mensagensVistas(), QStringList{QStringLiteral("Atenção: CONTADOR: Campo CPF Inválido!")});
    mensagensVistas().clear();
    tela->confirmar();
    EXPECT_EQ(mensagensVistas(), QStringList{QStringLiteral("Atenção: CONTADOR: Campo CPF Inválido!")}) << "not saved with it";
    EXPECT_TRUE(tela->editando());
    EXPECT_EQ(banco(QStringLiteral("select NOME from TABEMPRESA where EMPRESA = 1")), QStringLiteral("PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"));

    mensagensVistas().clear();
    // With a valid punctuated CPF the save goes through with no message. It writes the entity
    // fields to TABEMPRESA and the inhabitants to CADCLI, and returns to browsing.
    cpfContador->setText(QStringLiteral("234.567.891-73"));
    tela->confirmar();
    EXPECT_TRUE(mensagensVistas().isEmpty()) << mensagensVistas().join(u'\n').toStdString();
    EXPECT_FALSE(tela->editando());
    EXPECT_EQ(banco(QStringLiteral("select NOME from TABEMPRESA where EMPRESA = 1")), QStringLiteral("PREFEITURA DE VILA"));
    EXPECT_EQ(banco(QStringLiteral("select ORGAO_RESPLIC from TABEMPRESA where EMPRESA = 1")), QStringLiteral("01"));
    EXPECT_EQ(banco(QStringLiteral("select HABITANTES from CADCLI")), QStringLiteral("13000"));
    // TRAVA was never edited, so the save must keep its stored value.
    EXPECT_EQ(banco(QStringLiteral("select TRAVA from TABEMPRESA where EMPRESA = 1")), QStringLiteral("31/05/2017")) << "untouched fields stay";
    EXPECT_EQ(fechar->text(), QStringLiteral("Fechar"));
    EXPECT_FALSE(confirmar->isEnabled());
    EXPECT_FALSE(nome->isEnabled());
    EXPECT_TRUE(lista->isEnabled());
}

TEST_F(TelaEntidade, CancelarDescartaEFecharSaiDaTela) {
    QLineEdit *nome = controle("edNOME");
    tela->alterar();
    nome->setText(QStringLiteral("DIGITADO E DESISTIDO"));
    // While editing, fechar acts as "Cancelar": it reverts the typed name, returns to browsing and
    // keeps the screen open.
    tela->fechar(); // "Cancelar"
    EXPECT_FALSE(tela->editando());
    EXPECT_EQ(nome->text(), QStringLiteral("PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
    EXPECT_EQ(controle<QPushButton>("btnFechar")->text(), QStringLiteral("Fechar"));
    EXPECT_TRUE(tela->isVisible());

    // Another entity from the list.
    QTableView *lista = controle<QTableView>("grdEntidades");
    // Moving the list's current row loads that entity into the fields. Entity 2 was seeded with no
    // accountant CPF, so the field comes up empty.
    lista->setCurrentIndex(lista->model()->index(1, 0));
    EXPECT_EQ(nome->text(), QStringLiteral("CÂMARA MUNICIPAL"));
    EXPECT_TRUE(controle("edCPF_CONT")->text().isEmpty());

    // The same call while browsing closes the screen.
    tela->fechar(); // browsing: closes
    EXPECT_FALSE(tela->isVisible());
}

// This test has no fixture: it registers a demo installation's TDM as the global instance and
// clears it at the end. The inner block destroys the main window before the registration is
// removed.
TEST(TelaEntidadePrincipal, AbrirEntidadesFechaOFilhoAberto) {
    garanteAplicacao();
    InstalacaoDemo instalacao;
    TDM tdm(instalacao.ini());
    TDM::defineInstancia(&tdm);
    {
        TFRM_PRINCIPAL principal({QStringLiteral("sicom-gui")});
        principal.show();
        QCoreApplication::processEvents();
        QPointer<QWidget> outro = new QWidget;
        // A plain widget stands in as the open child, and the QPointer shows when it has been
        // freed.
        principal.abreFilho(outro);

        QToolButton *entidades = principal.botao(QStringLiteral("Entidades"));
        ASSERT_NE(entidades, nullptr);
        ASSERT_TRUE(entidades->isEnabled());
        entidades->click();
        QCoreApplication::processEvents();
        // Deferred deletes are run explicitly here, because the processEvents call above does not
        // deliver them. Without this the old child would still exist when the check runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(outro.isNull()) << "the child that was open is closed and freed first";
        auto *tela = qobject_cast<TFrmEntidade *>(principal.filhoAtual());
        ASSERT_NE(tela, nullptr);
        // The count is what the test expects from the demo installation's database.
        EXPECT_EQ(tela->dm().CdsEntidade.quantidade(), 3);
        EXPECT_EQ(tela->findChild<QLineEdit *>(QStringLiteral("edHABITANTES"))->text(), QStringLiteral("12873"));

        // "Fechar" while browsing closes the child.
        QPointer<TFrmEntidade> aberta = tela;
        // fechar while browsing closes the child, and the main window then reports no current
        // child.
        tela->fechar();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(aberta.isNull());
        EXPECT_EQ(principal.filhoAtual(), nullptr);
    }
    TDM::defineInstancia(nullptr);
}

TEST_F(TelaEntidade, ConsultaDeUnidadesGuardaOCodlo) {
    tela->alterar();
    QStringList vistas;
    // The unit search is modal, so the same singleShot(0) pattern acts inside it before
    // consultaUnidades returns.
    QTimer::singleShot(0, [&] {
        auto *pesquisa = qobject_cast<TFrmPesquisa *>(QApplication::activeModalWidget());
        ASSERT_NE(pesquisa, nullptr);
        EXPECT_EQ(pesquisa->windowTitle(), QStringLiteral("Pesquisa..."));
        EXPECT_EQ(pesquisa->dm().CdsPesquisa.quantidade(), 3) << "listed as it opens";
        pesquisa->campoPesquisa()->setText(QStringLiteral(";saúde"));
        pesquisa->pesquisar();
        // The lowercase "saúde" still matches both seeded names written in capitals, SECRETARIA
        // MUNICIPAL DE SAÚDE and FUNDO MUNICIPAL DE SAÚDE, so three rows become two.
        EXPECT_EQ(pesquisa->dm().CdsPesquisa.quantidade(), 2);
        // The title twice: descending by name, the secretariat first.
        QHeaderView *titulos = pesquisa->grade()->horizontalHeader();
        const int nome = pesquisa->dm().CdsPesquisa.campo(QStringLiteral("NOME"));
        // Two clicks on the NOME header, per the comment above, sort descending, which puts
        // SECRETARIA before FUNDO. The current row is therefore CODLO 0204001.
        Q_EMIT titulos->sectionClicked(nome);
        Q_EMIT titulos->sectionClicked(nome);
        vistas << pesquisa->dm().CdsPesquisa.texto(QStringLiteral("CODLO"));
        pesquisa->confirmar();
    });
    // The CODLO confirmed in the search is copied into the UNID_RESPLIC field, and the confirm
    // below saves it.
    tela->consultaUnidades();
    EXPECT_EQ(vistas, QStringList{QStringLiteral("0204001")});
    EXPECT_EQ(controle("edUNID_RESPLIC")->text(), QStringLiteral("0204001"));
    tela->confirmar();
    EXPECT_EQ(banco(QStringLiteral("select UNID_RESPLIC from TABEMPRESA where EMPRESA = 1")), QStringLiteral("0204001"));
}

namespace {

// Sends a plain key press synchronously to the given widget.
void tecla(QWidget *alvo, int codigo) {
    QKeyEvent evento(QEvent::KeyPress, codigo, Qt::NoModifier);
    QCoreApplication::sendEvent(alvo, &evento);
}

// Replaces the message interception with one that records each message as "title: text" and
// answers Sim. It stays in force until interceptaMensagens is reset.
void respondeSim() {
    interceptaMensagens = [](const QString &titulo, const QString &texto, TipoMensagem, BotoesMensagem) {
        mensagensVistas() << titulo + QStringLiteral(": ") + texto;
        return BotaoMensagem::Sim;
    };
}

// The screen as the clerk uses it: active, with the keyboard focus moving for real.
void ativa(QWidget *tela) {
    tela->activateWindow();
    QApplication::setActiveWindow(tela);
    QCoreApplication::processEvents();
}

// The discard question exactly as the interceptors record it.
const QString Descartar = QStringLiteral("Atenção: Deseja descartar as alterações?");

} // namespace

// An invalid CPF once held the clerk in the edit: every way out ("Cancelar" locking the field that held
// the focus) moved the focus out of it and repeated the warning.
TEST_F(TelaEntidade, CancelarSaiDaEdicaoComCpfInvalido) {
    ativa(tela);
    tela->alterar();
    QLineEdit *cpf = controle("edCPF_CONT");
    // Tab 3 holds the accountant's CPF field, which must be visible before it can take focus.
    controle<QTabWidget>("abas")->setCurrentIndex(3);
    cpf->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(cpf->hasFocus());
    cpf->setText(QStringLiteral("11111111112"));
    // Tabbing away from the invalid CPF gives one warning and puts focus back in the CPF field.
    controle("edNOME_CONT")->setFocus(Qt::TabFocusReason); // the clerk tabs away
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagensVistas(), QStringList{QStringLiteral("Atenção: CONTADOR: Campo CPF Inválido!")});
    EXPECT_TRUE(cpf->hasFocus()) << "back to the field";

    mensagensVistas().clear();
    // Cancelar moves focus out of that invalid field too. It must leave the edit with no second
    // warning, restore the stored CPF and disable the field.
    controle<QPushButton>("btnFechar")->click(); // "Cancelar"
    QCoreApplication::processEvents();
    EXPECT_TRUE(mensagensVistas().isEmpty()) << mensagensVistas().join(u'\n').toStdString();
    EXPECT_FALSE(tela->editando());
    EXPECT_EQ(cpf->text(), QStringLiteral("234.567.891-73")) << "the typing dropped";
    EXPECT_FALSE(cpf->isEnabled());
    EXPECT_TRUE(tela->isVisible());
}

// Esc and the window's close during an edit ask first ("Não" keeps the edit, even with an invalid CPF in
// the focused field); "Sim" drops it, and the close then closes. While browsing Esc closes, as the close.
TEST_F(TelaEntidade, EscEFecharJanelaDuranteAEdicaoPerguntam) {
    enum class Saida { Esc, Fechar };
    for (const Saida saida : {Saida::Esc, Saida::Fechar}) {
        SCOPED_TRACE(saida == Saida::Esc ? "Esc" : "close");
        // The first pass deletes the screen at the end, which nulls the QPointer, so the second
        // pass opens a new one.
        if (!tela) {
            tela = new TFrmEntidade(std::make_unique<TdmCadEntidade>(bd.banco));
            tela->show();
        }
        ativa(tela);
        // The previous pass ended with respondeSim in force, so the interception is cleared and
        // garanteAplicacao is called again; each pass needs the first question answered with
        // something other than Sim.
        interceptaMensagens = nullptr;
        garanteAplicacao();
        tela->alterar();
        // The manager's CPF sits on tab 1. With an invalid value in the focused field, the test
        // checks that leaving by Esc or by closing shows only the discard question.
        QLineEdit *cpf = controle("edCPF_GESTOR");
        controle<QTabWidget>("abas")->setCurrentIndex(1);
        cpf->setFocus(Qt::TabFocusReason);
        cpf->setText(QStringLiteral("12345678900"));
        controle("edNOME")->setText(QStringLiteral("DESISTIDO"));
        // sai leaves the screen one of two ways: Esc on the focused CPF field, or the window's
        // close.
        const auto sai = [&] {
            if (saida == Saida::Esc) tecla(cpf, Qt::Key_Escape);
            else tela->close();
            QCoreApplication::processEvents();
        };

        mensagensVistas().clear();
        // With the default answer the edit is kept, including the invalid CPF typed in it.
        sai(); // answered "Não"
        EXPECT_EQ(mensagensVistas(), QStringList{Descartar});
        EXPECT_TRUE(tela->editando());
        EXPECT_TRUE(tela->isVisible());
        EXPECT_EQ(cpf->text(), QStringLiteral("12345678900"));

        respondeSim();
        mensagensVistas().clear();
        // With Sim the edit is dropped and the database keeps the original name. Esc then leaves
        // the screen open in browsing, and a second Esc on the list closes it without asking. The
        // close path closes at once.
        sai();
        EXPECT_EQ(mensagensVistas(), QStringList{Descartar});
        EXPECT_FALSE(tela->editando());
        EXPECT_EQ(banco(QStringLiteral("select NOME from TABEMPRESA where EMPRESA = 1")), QStringLiteral("PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
        if (saida == Saida::Esc) {
            EXPECT_TRUE(tela->isVisible());
            EXPECT_EQ(controle("edNOME")->text(), QStringLiteral("PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
            mensagensVistas().clear();
            tecla(controle<QTableView>("grdEntidades"), Qt::Key_Escape); // browsing: closes
            EXPECT_TRUE(mensagensVistas().isEmpty());
        }
        EXPECT_FALSE(tela->isVisible());
        // Deleting here nulls the QPointer, which both the next pass and TearDown rely on.
        delete tela;
    }
    // Puts back the default handler so that later tests do not get automatic Sim answers.
    interceptaMensagens = nullptr;
    garanteAplicacao();
}

// The save refuses every invalid document with the module's message and takes the clerk to the field,
// even when the field was never left (a click straight on "&Confirmar"); the mayor's CPF was saved.
TEST_F(TelaEntidade, ConfirmarRecusaDocumentoInvalidoEFocaOCampo) {
    ativa(tela);
    // Each case gives the control, an invalid value, the expected message and the tab that holds
    // the control.
    const struct {
        const char *controle, *valor, *mensagem;
        int aba;
    } casos[] = {
        {"edCPF_GESTOR", "12345678900", "Atenção: GESTOR: Campo CPF Inválido!", 1},
        {"edCGC", "18.000.001/0001-01", "Atenção: ENTIDADE: Campo CNPJ Inválido!", 0},
        {"edCPF_FINAN", "529.982.247-26", "Atenção: SECRETÁRIO DE FINANÇAS: Campo CPF Inválido!", 6},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.controle);
        tela->alterar();
        controle("edNOME")->setText(QStringLiteral("NÃO GRAVADO"));
        QLineEdit *campo = controle(c.controle);
        campo->setText(QString::fromLatin1(c.valor));
        // Another tab is brought forward before confirming (2 for a field on tab 0, otherwise 0).
        // Finding the screen on c.aba afterwards therefore shows that the save moved to it.
        controle<QTabWidget>("abas")->setCurrentIndex(c.aba == 0 ? 2 : 0);
        mensagensVistas().clear();
        // The field is never left, so the save's own check is the only source of the single
        // expected message.
        tela->confirmar();
        EXPECT_EQ(mensagensVistas(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(tela->editando());
        EXPECT_EQ(controle<QTabWidget>("abas")->currentIndex(), c.aba);
        EXPECT_TRUE(campo->hasFocus());
        EXPECT_EQ(banco(QStringLiteral("select NOME from TABEMPRESA where EMPRESA = 1")), QStringLiteral("PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
        // Cancels the edit so that the next case starts from alterar on the stored record.
        tela->fechar();
    }
}

// Every document field of the screen: letters are refused while typing, and the document is punctuated
// when the field is left (the manager's and the entity's fields were plain text).
TEST_F(TelaEntidade, CamposDeDocumentoSoDigitosEPontuadosAoSair) {
    tela->alterar();
    // documentos() lists each document field with its column and type; its control is named "ed"
    // followed by the column.
    for (const auto &d : TdmCadEntidade::documentos()) {
        SCOPED_TRACE(d.campo.toStdString());
        QLineEdit *campo = tela->findChild<QLineEdit *>(QStringLiteral("ed") + d.campo);
        ASSERT_NE(campo, nullptr);
        ASSERT_NE(campo->validator(), nullptr);
        int pos = 0;
        QString letras = QStringLiteral("123a");
        EXPECT_EQ(campo->validator()->validate(letras, pos), QValidator::Invalid);
        QString pontuado = QStringLiteral("123.456/7-8");
        // The punctuated form is not Invalid, so numbers entered with their punctuation are
        // accepted.
        EXPECT_NE(campo->validator()->validate(pontuado, pos), QValidator::Invalid);

        const bool cpf = d.tipo == TipoDocumento::CPF;
        mensagensVistas().clear();
        campo->setText(cpf ? QStringLiteral("52998224725") : QStringLiteral("11222333000181"));
        saiDoCampo(campo);
        // Digits are punctuated on leaving the field. A CPF goes from 52998224725 to
        // 529.982.247-25 (14 characters), and a CNPJ from 11222333000181 to 11.222.333/0001-81 (18
        // characters); these match each field's maxLength.
        EXPECT_EQ(campo->text(), cpf ? QStringLiteral("529.982.247-25") : QStringLiteral("11.222.333/0001-81"));
        EXPECT_TRUE(mensagensVistas().isEmpty()) << mensagensVistas().join(u'\n').toStdString();
        EXPECT_EQ(campo->maxLength(), cpf ? 14 : 18);
    }
    // The save stores the punctuated forms.
    tela->confirmar();
    EXPECT_EQ(banco(QStringLiteral("select CPF_GESTOR from TABEMPRESA where EMPRESA = 1")), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(banco(QStringLiteral("select CGC from TABEMPRESA where EMPRESA = 1")), QStringLiteral("11.222.333/0001-81"));
}
