// "Cadastro de Responsáveis": the first opening imports the entity's people and counts them under the
// list; inserting shows the next code and checks the entity, CPF and role with the module's messages and
// focus names; CRC only for the accountant; the CPF grouped when the field is left; deletion asks first.

#include "app/pesquisa.h"
#include "registries/pesquisa.h"
#include "app/responsavel.h"
#include "app_teste.h"
#include "data/banco_ano.h"
#include "registries/responsavel.h"

#include <gtest/gtest.h>
#include <ostream>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QValidator>

#include "qstring_print.h"

namespace {

// Each test gets a temporary year database holding one entity row with its accountant and manager
// fields, then opens the screen, whose first opening imports those two people.
class TelaResponsavel : public ::testing::Test {
protected:
    void SetUp() override {
        garanteAplicacao();
        mensagensVistas().clear();
        fb::executa(bd.banco, QStringLiteral(
            "insert into TABEMPRESA (EMPRESA, NOME, NOME_CONT, CPF_CONT, CARGO_CONTADOR, ENDERECO_CONT, FONE_CONT, CRC_CONT, CRC_CONT_UF, "
            "INIMANDATO_CONT, NOME_GESTOR, CPF_GESTOR, CARGO_GESTOR) values (1, 'PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO', "
            "'MARIA APARECIDA SOUZA', '234.567.891-73', 'CONTADORA', 'AVENIDA BRASIL, 1234 APTO 56', '(38) 3555-1010', 'MG-098765/O', "
            "'MG', '2017-01-01', 'JOÃO DA SILVA PEREIRA', '123.456.789-09', 'PREFEITO MUNICIPAL')"));
        // The screen gets its own data module on the temporary database; tela is a QPointer, so it
        // is null if the screen was already deleted when TearDown runs.
        tela = new TFrmResponsavel(std::make_unique<TdmCadResponsavel>(bd.banco));
        tela->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        delete tela;
        interceptaMensagens = nullptr; // back to the default answers
        garanteAplicacao();
    }

    // Finds a child of the screen by object name, of type QLineEdit unless told otherwise; a
    // missing child is reported as a failure naming it.
    template <typename T = QLineEdit>
    T *controle(const QString &nome) {
        T *w = tela->findChild<T *>(nome);
        EXPECT_NE(w, nullptr) << nome.toStdString();
        return w;
    }
    // Counts the people straight from the RESPONSAVEIS table in a new transaction, apart from what
    // the screen shows.
    int pessoasNoBanco() {
        fb::Transacao tr(bd.banco, true);
        return int(fb::escalar(tr, QStringLiteral("select count(*) from RESPONSAVEIS")).inteiro());
    }

    BancoAnoTemporario bd;
    QPointer<TFrmResponsavel> tela;
};

} // namespace

TEST_F(TelaResponsavel, ListaContaOsImportados) {
    // Two records: the accountant and the manager imported from the entity row inserted in SetUp.
    EXPECT_EQ(tela->textoRegistros(), QStringLiteral(".: 2 Registros encontrados."));
    EXPECT_EQ(controle<QTabWidget>(QStringLiteral("abas"))->currentIndex(), 0);
    EXPECT_EQ(controle<QTabWidget>(QStringLiteral("abas"))->tabText(1), QStringLiteral(" Visualizar "));
    // Browsing: person fields locked, search open.
    EXPECT_FALSE(controle(QStringLiteral("edNOME"))->isEnabled());
    EXPECT_TRUE(controle(QStringLiteral("edPesquisa"))->isEnabled());
    EXPECT_FALSE(controle<QPushButton>(QStringLiteral("BTNOK"))->isEnabled());
    EXPECT_TRUE(controle<QPushButton>(QStringLiteral("btnInserir"))->isEnabled());

    // The search matches lowercase text against the uppercase name, leaving one record; clearing
    // it brings back both.
    controle(QStringLiteral("edPesquisa"))->setText(QStringLiteral("souza"));
    tela->pesquisar();
    EXPECT_EQ(tela->textoRegistros(), QStringLiteral(".: 1 Registros encontrados."));
    controle(QStringLiteral("edPesquisa"))->clear();
    tela->pesquisar();
    EXPECT_EQ(tela->textoRegistros(), QStringLiteral(".: 2 Registros encontrados."));

    // Navigation opens the person.
    tela->navega(3);
    EXPECT_EQ(controle(QStringLiteral("edNOME"))->text(), QStringLiteral("JOÃO DA SILVA PEREIRA"));
    EXPECT_EQ(controle<QLabel>(QStringLiteral("lblNomeEmpresa"))->text(), QStringLiteral("PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
    tela->navega(0);
    EXPECT_EQ(controle(QStringLiteral("edNOME"))->text(), QStringLiteral("MARIA APARECIDA SOUZA"));
    EXPECT_EQ(controle(QStringLiteral("edNUMERO"))->text(), QStringLiteral("3456"));
    EXPECT_EQ(controle<QComboBox>(QStringLiteral("cbTipoRelat"))->currentText(), QStringLiteral("CONTADOR"));
    controle<QTabWidget>(QStringLiteral("abas"))->setCurrentIndex(1);
}

TEST_F(TelaResponsavel, InserirComAsChecagensDoModulo) {
    // Two people exist, so the next code offered is 3; the code field stays disabled and the list
    // is locked while inserting.
    tela->inserir();
    QLineEdit *codigo = controle(QStringLiteral("edCodigo"));
    EXPECT_EQ(codigo->text(), QStringLiteral("3"));
    EXPECT_FALSE(codigo->isEnabled());
    EXPECT_TRUE(controle(QStringLiteral("edNOME"))->isEnabled());
    EXPECT_FALSE(controle<QTableView>(QStringLiteral("grdLista"))->isEnabled());

    // With every field empty, only the entity message is shown, so the checks stop at the first
    // that fails.
    tela->ok();
    EXPECT_EQ(mensagensVistas(), QStringList{QStringLiteral("Atenção: Código da Empresa do Responsável precisa ser Informado!")});

    QLineEdit *empresa = controle(QStringLiteral("edEmpresa"));
    empresa->setText(QStringLiteral("1"));
    // Leaving the entity field looks the entity up and fills its name label.
    saiDoCampo(empresa);
    EXPECT_EQ(controle<QLabel>(QStringLiteral("lblNomeEmpresa"))->text(), QStringLiteral("PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"));

    QLineEdit *cpf = controle(QStringLiteral("edCPF"));
    // A CPF whose check digits do not match must be refused on "&Ok" with the CPF message.
    cpf->setText(QStringLiteral("11111111112"));
    mensagensVistas().clear();
    tela->ok();
    EXPECT_EQ(mensagensVistas(), QStringList{QStringLiteral("Atenção: CPF do Responsável Inválido!")});

    // A valid CPF typed as eleven digits is grouped as 000.000.000-00 when the field is left; the
    // next check that fails is the role.
    cpf->setText(QStringLiteral("52998224725"));
    saiDoCampo(cpf);
    EXPECT_EQ(cpf->text(), QStringLiteral("529.982.247-25"));
    mensagensVistas().clear();
    tela->ok();
    EXPECT_EQ(mensagensVistas(), QStringList{QStringLiteral("Atenção: Tipo de Cargo necessário informar!")});

    auto *tipo = controle<QComboBox>(QStringLiteral("cbTipoRelat"));
    QLineEdit *crc = controle(QStringLiteral("edCRC"));
    // CRC is enabled only while the role is CONTADOR, and disabled again for any other role.
    EXPECT_FALSE(crc->isEnabled());
    tipo->setCurrentText(QStringLiteral("CONTADOR"));
    EXPECT_TRUE(crc->isEnabled());
    tipo->setCurrentText(QStringLiteral("CONTROLE INTERNO"));
    EXPECT_FALSE(crc->isEnabled());
    controle(QStringLiteral("edNOME"))->setText(QStringLiteral("RITA DE CÁSSIA ALMEIDA"));
    controle(QStringLiteral("edDATA_INICIO"))->setText(QStringLiteral("01/01/2017"));

    mensagensVistas().clear();
    tela->ok();
    // Saving shows no message, ends the edit, adds the row to the database and to the count, and
    // keeps code 3 on the screen.
    EXPECT_TRUE(mensagensVistas().isEmpty()) << mensagensVistas().join(u'\n').toStdString();
    EXPECT_FALSE(tela->editando());
    EXPECT_EQ(pessoasNoBanco(), 3);
    EXPECT_EQ(tela->textoRegistros(), QStringLiteral(".: 3 Registros encontrados."));
    EXPECT_EQ(codigo->text(), QStringLiteral("3"));
    EXPECT_EQ(tela->dm().CdsResponsavel.data(QStringLiteral("DATA_INICIO")), QDate(2017, 1, 1));

    // Deleting asks: "Não" keeps, "Sim" deletes.
    mensagensVistas().clear();
    // The default answer to the question is No, so the row stays and the count is still 3.
    tela->excluir();
    EXPECT_EQ(mensagensVistas(), QStringList{QStringLiteral("Excluir?: Deseja realmente excluir esse registro?")});
    EXPECT_EQ(pessoasNoBanco(), 3);
    // From here the question is answered Yes; the question is message 0 and the success message
    // message 1.
    interceptaMensagens = [](const QString &titulo, const QString &texto, TipoMensagem, BotoesMensagem) {
        mensagensVistas() << titulo + QStringLiteral(": ") + texto;
        return BotaoMensagem::Sim;
    };
    mensagensVistas().clear();
    tela->excluir();
    EXPECT_EQ(pessoasNoBanco(), 2);
    EXPECT_EQ(mensagensVistas().value(1), QStringLiteral("Atenção: Responsável excluído com Sucesso!"));
    EXPECT_EQ(tela->textoRegistros(), QStringLiteral(".: 2 Registros encontrados."));
}

TEST_F(TelaResponsavel, AlterarECancelar) {
    // Tab 1 is current, so the test also sees that alterar moves back to tab 0.
    controle<QTabWidget>(QStringLiteral("abas"))->setCurrentIndex(1);
    tela->alterar(); // opens the list's current person first
    ASSERT_TRUE(tela->editando());
    EXPECT_EQ(controle<QTabWidget>(QStringLiteral("abas"))->currentIndex(), 0);
    EXPECT_TRUE(controle(QStringLiteral("edCRC"))->isEnabled()) << "the accountant";
    controle(QStringLiteral("edNOME"))->setText(QStringLiteral("OUTRA"));
    // Cancelling restores the saved name and leaves the entity label empty.
    tela->cancelar();
    EXPECT_FALSE(tela->editando());
    EXPECT_EQ(controle(QStringLiteral("edNOME"))->text(), QStringLiteral("MARIA APARECIDA SOUZA"));
    EXPECT_TRUE(controle<QLabel>(QStringLiteral("lblNomeEmpresa"))->text().isEmpty());
}

TEST_F(TelaResponsavel, EmpresaInexistenteAbrePesquisaDeEmpresas) {
    // Two more entities, both starting with C, and a CADCLI row are inserted before inserting a
    // person.
    fb::executa(bd.banco, QStringLiteral("insert into TABEMPRESA (EMPRESA, NOME) values (2, 'CÂMARA MUNICIPAL')"));
    fb::executa(bd.banco, QStringLiteral("insert into TABEMPRESA (EMPRESA, NOME) values (3, 'CONSÓRCIO INTERMUNICIPAL')"));
    fb::executa(bd.banco, QStringLiteral("insert into CADCLI (EMPRESA, MEXER) values (1, '2017')"));
    tela->inserir();
    QLineEdit *empresa = controle(QStringLiteral("edEmpresa"));
    empresa->setText(QStringLiteral("99"));
    QStringList vistas;
    // The zero-delay timer fires inside the modal search's own event loop, which saiDoCampo starts
    // for the unknown code 99, so activeModalWidget is the search.
    QTimer::singleShot(0, [&] {
        auto *pesquisa = qobject_cast<TFrmPesquisaEmpresa *>(QApplication::activeModalWidget());
        ASSERT_NE(pesquisa, nullptr);
        vistas << pesquisa->windowTitle() << pesquisa->dm().nome();
        // A letter typed in the grid: the first name beginning with it.
        QKeyEvent c(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
        // "c" moves to the first name starting with C, the "CÂMARA" entity, ahead of the
        // consortium; "z" after it matches nothing and the current row stays.
        QCoreApplication::sendEvent(pesquisa->grade(), &c);
        vistas << pesquisa->dm().nome();
        QKeyEvent o(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
        QCoreApplication::sendEvent(pesquisa->grade(), &o);
        vistas << pesquisa->dm().nome();
        // Return in the grid picks the current entity, closing the search and filling code 2 and
        // its name.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(pesquisa->grade(), &enter);
    });
    saiDoCampo(empresa);
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("Pesquisa de Entidades"), QStringLiteral("PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"),
                                   QStringLiteral("CÂMARA MUNICIPAL"), QStringLiteral("CÂMARA MUNICIPAL")}));
    EXPECT_EQ(empresa->text(), QStringLiteral("2"));
    EXPECT_EQ(controle<QLabel>(QStringLiteral("lblNomeEmpresa"))->text(), QStringLiteral("CÂMARA MUNICIPAL"));
}

TEST_F(TelaResponsavel, AbreNoPrimeiroRegistro) {
    EXPECT_EQ(controle(QStringLiteral("edNOME"))->text(), QStringLiteral("MARIA APARECIDA SOUZA"));
    EXPECT_EQ(controle(QStringLiteral("edCodigo"))->text(), QStringLiteral("1"));
    EXPECT_EQ(controle<QLabel>(QStringLiteral("lblNomeEmpresa"))->text(), QStringLiteral("PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
    EXPECT_FALSE(controle(QStringLiteral("edNOME"))->isEnabled()) << "browsing";
    // "&Alterar" at once edits that person.
    tela->alterar();
    EXPECT_TRUE(tela->editando());
}

TEST_F(TelaResponsavel, PesquisaIgnoraAcentosECaixa) {
    // A third person whose name has accents is inserted directly into the table.
    fb::executa(bd.banco, QStringLiteral("insert into RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT) values (1, 3, 'JOSÉ DE ASSUNÇÃO', 'TESOUREIRO')"));
    const struct {
        const char *texto;
        const char *primeiro;
        int quantidade;
    } casos[] = {
        {"jose", "JOSÉ DE ASSUNÇÃO", 1},
        {"assuncao", "JOSÉ DE ASSUNÇÃO", 1},
        {"joao da", "JOÃO DA SILVA PEREIRA", 1},
        {"a", "MARIA APARECIDA SOUZA", 3},
    };
    // Each search must give the count and, as the list's current row, the first name shown:
    // "assuncao" finds "ASSUNÇÃO" with ç and ã ignored, and "a" matches all three.
    for (const auto &c : casos) {
        controle(QStringLiteral("edPesquisa"))->setText(QString::fromUtf8(c.texto));
        tela->pesquisar();
        EXPECT_EQ(tela->textoRegistros(), QStringLiteral(".: %1 Registros encontrados.").arg(c.quantidade)) << c.texto;
        EXPECT_EQ(tela->dm().CdsLista.texto(QStringLiteral("NOME")), QString::fromUtf8(c.primeiro)) << c.texto;
    }
}

// Esc during an edit asks before the typing is lost; while browsing it closes, as "&Voltar".
TEST_F(TelaResponsavel, EscDuranteAEdicaoPergunta) {
    tela->alterar();
    QLineEdit *nome = controle(QStringLiteral("edNOME"));
    nome->setText(QStringLiteral("DIGITADO"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);

    mensagensVistas().clear();
    // Under the default interceptor the answer is No, so the edit and the typed text both stay.
    QCoreApplication::sendEvent(nome, &esc); // answered "Não"
    EXPECT_EQ(mensagensVistas(), QStringList{QStringLiteral("Atenção: Deseja descartar as alterações?")});
    EXPECT_TRUE(tela->editando());
    EXPECT_TRUE(tela->isVisible());
    EXPECT_EQ(nome->text(), QStringLiteral("DIGITADO"));

    // With Yes, Esc discards the typing, reloads the saved name and leaves the database at two
    // people.
    interceptaMensagens = [](const QString &titulo, const QString &texto, TipoMensagem, BotoesMensagem) {
        mensagensVistas() << titulo + QStringLiteral(": ") + texto;
        return BotaoMensagem::Sim;
    };
    mensagensVistas().clear();
    QCoreApplication::sendEvent(nome, &esc);
    EXPECT_EQ(mensagensVistas(), QStringList{QStringLiteral("Atenção: Deseja descartar as alterações?")});
    EXPECT_FALSE(tela->editando());
    EXPECT_TRUE(tela->isVisible()) << "Esc left the edit, not the screen";
    EXPECT_EQ(nome->text(), QStringLiteral("MARIA APARECIDA SOUZA"));
    EXPECT_EQ(pessoasNoBanco(), 2);

    // The window's close during an edit asks too, then closes.
    tela->alterar();
    mensagensVistas().clear();
    // The Yes interceptor is still active, so closing asks once, discards and hides the screen.
    tela->close();
    EXPECT_EQ(mensagensVistas(), QStringList{QStringLiteral("Atenção: Deseja descartar as alterações?")});
    EXPECT_FALSE(tela->isVisible());

    // Browsing: Esc closes without a question.
    tela->show();
    mensagensVistas().clear();
    // While browsing, Esc on the list closes the screen without any question.
    QCoreApplication::sendEvent(controle<QTableView>(QStringLiteral("grdLista")), &esc);
    EXPECT_TRUE(mensagensVistas().isEmpty());
    EXPECT_FALSE(tela->isVisible());
}

// The CPF and the outsourced firm's CNPJ: no letters, punctuated when left, checked on "&Ok".
TEST_F(TelaResponsavel, CamposDeDocumento) {
    tela->alterar();
    const struct {
        const char *controle, *digitos, *pontuado;
    } casos[] = {
        {"edCPF", "52998224725", "529.982.247-25"},
        {"edCNPJ_EMPRESA_TERC", "11222333000181", "11.222.333/0001-81"},
    };
    for (const auto &c : casos) {
        QLineEdit *campo = controle(QString::fromLatin1(c.controle));
        ASSERT_NE(campo->validator(), nullptr) << c.controle;
        int pos = 0;
        QString letras = QStringLiteral("12x");
        // The validator refuses any text holding a letter, judged here on "12x".
        EXPECT_EQ(campo->validator()->validate(letras, pos), QValidator::Invalid) << c.controle;
        campo->setText(QString::fromLatin1(c.digitos));
        saiDoCampo(campo);
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.pontuado)) << c.controle;
    }
    QLineEdit *cnpj = controle(QStringLiteral("edCNPJ_EMPRESA_TERC"));
    // A CNPJ whose last check digit is off by one is refused on "&Ok" with its own message, and
    // the edit stays open.
    cnpj->setText(QStringLiteral("11.222.333/0001-80"));
    mensagensVistas().clear();
    tela->ok();
    EXPECT_EQ(mensagensVistas(), QStringList{QStringLiteral("Atenção: CNPJ da Empresa Terceirizada Inválido!")});
    EXPECT_TRUE(tela->editando());
}
