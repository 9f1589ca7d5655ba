// The entity registry: the check of its CNPJ and of the CPFs of its six people (on leaving a field and
// before every save), the procurement organ's two digits, and the save of
// entity and installation record in one transaction (both or neither), edits kept after a failure and
// dropped by "fechar".

#include "data/banco_ano.h"
#include "registries/entidade.h"

#include <gtest/gtest.h>
#include <ostream>

#include "qstring_print.h"

namespace {

// Seeds two entities, only the first with a procurement organ, and one installation record with
// 100 inhabitants. The form opens after seeding, so the current entity is EMPRESA 1, which the
// later tests rely on without moving.
class RegistroEntidade : public ::testing::Test {
protected:
    void SetUp() override {
        fb::executa(bd.banco, QStringLiteral("insert into TABEMPRESA (EMPRESA, NOME, TIPO, ORGAO_RESPLIC) values (1, 'PREFEITURA', 1, '02')"));
        fb::executa(bd.banco, QStringLiteral("insert into TABEMPRESA (EMPRESA, NOME, TIPO) values (2, 'CÂMARA', 2)"));
        fb::executa(bd.banco, QStringLiteral("insert into CADCLI (EMPRESA, MEXER, HABITANTES) values (1, '2017', 100)"));
        dm.iniciaForm();
    }

    // Uses its own transaction, so it reads what was committed, not the rows held by the datasets.
    Valor leBanco(const QString &sql) {
        fb::Transacao tr(bd.banco, true);
        return fb::escalar(tr, sql);
    }

    BancoAnoTemporario bd;
    TdmCadEntidade dm{bd.banco};
};

} // namespace

TEST_F(RegistroEntidade, CpfDeCadaPapel) {
    // Arguments are the role, the typed value and the field to focus. An empty or all-space value
    // is no CPF and passes without setting MsgErro.
    EXPECT_TRUE(dm.cpfValido(QStringLiteral("CONTADOR"), QString(), QStringLiteral("edCPF_CONT")));
    EXPECT_TRUE(dm.cpfValido(QStringLiteral("CONTADOR"), QStringLiteral("   "), QStringLiteral("edCPF_CONT")));
    EXPECT_TRUE(dm.cpfValido(QStringLiteral("CONTADOR"), QStringLiteral("123.456.789-09"), QStringLiteral("edCPF_CONT")));
    EXPECT_TRUE(dm.MsgErro.isEmpty());

    // On refusal the message is built as role name plus ": Campo CPF Inválido!", and
    // ComponenteFocus receives the field name passed in.
    EXPECT_FALSE(dm.cpfValido(QStringLiteral("CONTADOR"), QStringLiteral("11111111112"), QStringLiteral("edCPF_CONT")));
    EXPECT_EQ(dm.MsgErro, QStringLiteral("CONTADOR: Campo CPF Inválido!"));
    EXPECT_EQ(dm.ComponenteFocus, QStringLiteral("edCPF_CONT"));

    QStringList papeis;
    // The list starts with the entity itself, whose document is the CNPJ, followed by the six
    // people. The last role is then checked with a three-digit value to show that each role gets
    // its own message.
    for (const auto &p : TdmCadEntidade::documentos()) papeis << p.papel;
    EXPECT_EQ(papeis, (QStringList{QStringLiteral("ENTIDADE"), QStringLiteral("GESTOR"), QStringLiteral("AUTORIDADE"), QStringLiteral("CONTADOR"),
                                   QStringLiteral("TESOUREIRO"), QStringLiteral("AUTORIZADOR DE DESPESA"), QStringLiteral("SECRETÁRIO DE FINANÇAS")}));
    EXPECT_FALSE(dm.cpfValido(papeis.last(), QStringLiteral("123"), QStringLiteral("edCPF_FINAN")));
    EXPECT_EQ(dm.MsgErro, QStringLiteral("SECRETÁRIO DE FINANÇAS: Campo CPF Inválido!"));
}

TEST(OrgaoResponsavelLicitacao, DoisDigitos) {
    // Trims, then left-pads a single digit with zero and keeps two digits. A blank value comes
    // back unchanged rather than becoming "00" or empty.
    EXPECT_EQ(TdmCadEntidade::orgaoResponsavel(QStringLiteral("1")), QStringLiteral("01"));
    EXPECT_EQ(TdmCadEntidade::orgaoResponsavel(QStringLiteral(" 2 ")), QStringLiteral("02"));
    EXPECT_EQ(TdmCadEntidade::orgaoResponsavel(QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_EQ(TdmCadEntidade::orgaoResponsavel(QStringLiteral("  ")), QStringLiteral("  ")) << "blank: left alone";
}

TEST_F(RegistroEntidade, ConfirmarGravaEntidadeEHabitantesJuntos) {
    ASSERT_EQ(dm.CdsEntidade.quantidade(), 2);
    // Moving to EMPRESA 2 before editing means the save must touch only that row, which the read
    // of EMPRESA 1 below confirms.
    ASSERT_TRUE(dm.localizaEmpresa(2));
    ASSERT_TRUE(dm.alterar());
    dm.CdsEntidade.define(QStringLiteral("ORGAO_RESPLIC"), Valor(TdmCadEntidade::orgaoResponsavel(QStringLiteral("1"))));
    dm.CdsEntidade.define(QStringLiteral("NOME"), Valor(QStringLiteral("CÂMARA MUNICIPAL")));
    // HABITANTES lives in CdsCliente, on CADCLI, a second table written by the same confirmar.
    dm.CdsCliente.define(QStringLiteral("HABITANTES"), Valor(12873));
    // On success confirmar leaves edit mode and clears pending changes in CdsEntidade.
    ASSERT_TRUE(dm.confirmar()) << dm.MsgErro.toStdString();
    EXPECT_FALSE(dm.Alterando());
    EXPECT_FALSE(dm.CdsEntidade.temAlteracoes());

    EXPECT_EQ(leBanco(QStringLiteral("select ORGAO_RESPLIC from TABEMPRESA where EMPRESA = 2")).texto(), QStringLiteral("01"));
    EXPECT_EQ(leBanco(QStringLiteral("select NOME from TABEMPRESA where EMPRESA = 2")).texto(), QStringLiteral("CÂMARA MUNICIPAL"));
    EXPECT_EQ(leBanco(QStringLiteral("select NOME from TABEMPRESA where EMPRESA = 1")).texto(), QStringLiteral("PREFEITURA"));
    EXPECT_EQ(leBanco(QStringLiteral("select HABITANTES from CADCLI")).inteiro(), 12873);

    dm.iniciaForm();
    EXPECT_EQ(dm.CdsEntidade.inteiro(QStringLiteral("EMPRESA")), 2) << "reopening stays on the entity shown";
}

TEST_F(RegistroEntidade, FalhaDesfazTudoEMantemAsEdicoes) {
    ASSERT_TRUE(dm.alterar());
    dm.CdsEntidade.define(QStringLiteral("NOME"), Valor(QStringLiteral("PREFEITURA MUNICIPAL")));
    // The text makes the CADCLI write fail inside the transaction shared with TABEMPRESA.
    // confirmar returns false with the generic message, counts one error, stays in edit mode and
    // keeps the dataset edit. The TABEMPRESA change is rolled back together with it.
    dm.CdsCliente.define(QStringLiteral("HABITANTES"), Valor(QStringLiteral("muitos"))); // the database refuses it
    EXPECT_FALSE(dm.confirmar());
    EXPECT_EQ(dm.MsgErro, QStringLiteral("Erro ao Gravar o Registro!"));
    EXPECT_EQ(dm.Erros, 1);
    EXPECT_TRUE(dm.Alterando());
    EXPECT_EQ(leBanco(QStringLiteral("select NOME from TABEMPRESA where EMPRESA = 1")).texto(), QStringLiteral("PREFEITURA"))
        << "the entity's change went back with the refused installation record";
    EXPECT_EQ(dm.CdsEntidade.texto(QStringLiteral("NOME")), QStringLiteral("PREFEITURA MUNICIPAL")) << "the edits stay";

    // Corrected and confirmed again.
    dm.CdsCliente.define(QStringLiteral("HABITANTES"), Valor(500));
    // Only HABITANTES was corrected, yet the kept NOME edit is written with it, so nothing needs
    // retyping after a failure.
    ASSERT_TRUE(dm.confirmar()) << dm.MsgErro.toStdString();
    EXPECT_EQ(leBanco(QStringLiteral("select NOME from TABEMPRESA where EMPRESA = 1")).texto(), QStringLiteral("PREFEITURA MUNICIPAL"));
    EXPECT_EQ(leBanco(QStringLiteral("select HABITANTES from CADCLI")).inteiro(), 500);
}

TEST_F(RegistroEntidade, FecharDescartaAsEdicoesDasDuasTabelas) {
    ASSERT_TRUE(dm.alterar());
    dm.CdsEntidade.define(QStringLiteral("NOME"), Valor(QStringLiteral("OUTRO NOME")));
    dm.CdsCliente.define(QStringLiteral("HABITANTES"), Valor(7));
    // fechar cancels pending edits in both datasets and restores the loaded values. The alterar
    // and confirmar that follow therefore carry nothing of the cancelled edit, and CADCLI stays at
    // 100.
    dm.fechar();
    EXPECT_EQ(dm.CdsEntidade.texto(QStringLiteral("NOME")), QStringLiteral("PREFEITURA"));
    EXPECT_EQ(dm.CdsCliente.inteiro(QStringLiteral("HABITANTES")), 100);
    // A later save writes nothing of what was cancelled.
    ASSERT_TRUE(dm.alterar());
    ASSERT_TRUE(dm.confirmar());
    EXPECT_EQ(leBanco(QStringLiteral("select HABITANTES from CADCLI")).inteiro(), 100);
}

// With no entity seeded there is no row to edit, so alterar returns false and explains why.
TEST(RegistroEntidadeVazio, AlterarSemEntidade) {
    BancoAnoTemporario bd;
    TdmCadEntidade dm(bd.banco);
    dm.iniciaForm();
    EXPECT_FALSE(dm.alterar());
    EXPECT_FALSE(dm.MsgErro.isEmpty());
}

// Every document of the entity is checked by the save itself, whatever the screen did before: the
// manager's CPF and the entity's CNPJ were written unchecked.
TEST_F(RegistroEntidade, ConfirmarRecusaDocumentoInvalido) {
    const struct {
        const char *campo, *valor, *mensagem;
    } casos[] = {
        {"CPF_GESTOR", "12345678900", "GESTOR: Campo CPF Inválido!"},
        {"CPF_GESTOR", "123.456.789", "GESTOR: Campo CPF Inválido!"},
        {"CGC", "11.222.333/0001-82", "ENTIDADE: Campo CNPJ Inválido!"},
        {"CGC", "123.456.789-09", "ENTIDADE: Campo CNPJ Inválido!"},
        {"CPF_AUTORID", "11111111111", "AUTORIDADE: Campo CPF Inválido!"},
        {"CPF_CONT", "11.222.333/0001-81", "CONTADOR: Campo CPF Inválido!"},
    };
    // Each case also edits NOME, showing that one bad document blocks the whole row. Focus goes to
    // "ed" plus the column name. fechar drops the edits so the next case starts from the stored
    // row. Mixed-up documents, such as a CNPJ in a CPF column or a CPF in CGC, are refused, and so
    // is a nine-digit CPF.
    for (const auto &c : casos) {
        const QString campo = QString::fromLatin1(c.campo);
        ASSERT_TRUE(dm.alterar());
        dm.CdsEntidade.define(QStringLiteral("NOME"), Valor(QStringLiteral("NOVO NOME")));
        dm.CdsEntidade.define(campo, Valor(QString::fromLatin1(c.valor)));
        EXPECT_FALSE(dm.confirmar()) << c.campo << " " << c.valor;
        EXPECT_EQ(dm.MsgErro, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(dm.ComponenteFocus, QStringLiteral("ed") + campo);
        EXPECT_EQ(leBanco(QStringLiteral("select NOME from TABEMPRESA where EMPRESA = 1")).texto(), QStringLiteral("PREFEITURA")) << "nothing written";
        dm.fechar();
    }
    // Valid or blank documents go through.
    ASSERT_TRUE(dm.alterar());
    // The document is stored as typed, punctuation included. The blank mask in CPF_CONT counts as
    // no document and does not block the save.
    dm.CdsEntidade.define(QStringLiteral("CPF_GESTOR"), Valor(QStringLiteral("123.456.789-09")));
    dm.CdsEntidade.define(QStringLiteral("CGC"), Valor(QStringLiteral("11222333000181")));
    dm.CdsEntidade.define(QStringLiteral("CPF_CONT"), Valor(QStringLiteral("   .   .   -  ")));
    EXPECT_TRUE(dm.confirmar()) << dm.MsgErro.toStdString();
    EXPECT_EQ(leBanco(QStringLiteral("select CPF_GESTOR from TABEMPRESA where EMPRESA = 1")).texto(), QStringLiteral("123.456.789-09"));
}
