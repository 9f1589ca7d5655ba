// The extra-budgetary type registry: the checks of a type as a table of cases (kinds, sub-types and
// breakdowns, typed as the operator types them), the proposals of the next sub-type and breakdown, a
// save and a delete reaching the database, and the link of an account to a type.

#include "data/banco_ano.h"
#include "registries/extraconfig.h"

#include <gtest/gtest.h>

#include "qstring_print.h"

namespace {

// Rows 1 and 2 share kind 1, sub-type 1 with breakdowns 1 and 2, and row 7 is kind 1, sub-type 5,
// breakdown 0. The highest CODIGO is 7, so a new row gets 8. Accounts 11, 12 and 13 belong to
// entity 1, only 11 has a type, and 21 belongs to entity 2.
const char *const Tipos = R"SQL(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', 1, '2');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', 2, '1');
INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, DESCR_DESDOBRA) VALUES (1, 1, 1, 1, 'INSS', 'INSS SERVIDORES');
INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, DESCR_DESDOBRA) VALUES (2, 1, 1, 2, 'INSS', 'INSS TERCEIROS');
INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO) VALUES (7, 1, 5, 0, 'CAUÇÃO');
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, DESCRICAO, BALCO, COD_TIPOEXTRA) VALUES (11, 1, 'INSS', 'INSS RETIDO', '218810101', 1);
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, DESCRICAO, BALCO, COD_TIPOEXTRA) VALUES (12, 1, 'SEM TIPO', NULL, '218899000', NULL);
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, DESCRICAO, BALCO, COD_TIPOEXTRA) VALUES (13, 1, 'RESTOS', NULL, '321110100', NULL);
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, DESCRICAO, BALCO, COD_TIPOEXTRA) VALUES (21, 2, 'CAMARA', NULL, '218810101', NULL);
)SQL";

class RegistroTipoExtra : public ::testing::Test {
protected:
    void SetUp() override { bd.banco.executaScript(QString::fromUtf8(Tipos)); }
    // Returns the committed value as text, so counts and codes compare as strings such as "8" and
    // "0".
    QString valor(const QString &sql) {
        fb::Transacao tr(bd.banco, true);
        tr.inicia();
        return fb::escalar(tr, sql).texto();
    }
    BancoAnoTemporario bd;
};

// Maps a 1-based kind number to its label. 0 gives an empty label, meaning nothing was selected.
// The cases pass c.tipo - 1 alongside it as the 0-based index, so 0 becomes -1.
QString tipo(int n) { return n == 0 ? QString() : TdmExtraConfig::tiposLancamento().at(n - 1); }

} // namespace

TEST_F(RegistroTipoExtra, ChecagensDoTipo) {
    const struct {
        int tipo;
        const char *subtipo, *desdobra;
        bool novo;
        const char *mensagem; // nullptr: accepted
        const char *foco;
    } casos[] = {
        {0, "1", "1", true, "Selecione o Tipo de Lançamento!!!", "CbTipo"},
        {1, "", "1", true, "Informe o Código do SubTipo!!!", "SubTipo"},
        {1, "000", "1", true, "O Códido do SubTipo do Lançamento Extra não pode ser ZERO.", "SubTipo"},
        {1, "5", "", true, "Informe o Código do Desdobramento do SubTipo!!!", "Desdobra"},
        {1, "6", "0", true, nullptr, ""},
        {1, "1", "0", true, "O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 1 e o SubTipo for 001,002,003 ou 004", "Desdobra"},
        {1, "004", "000", true, "O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 1 e o SubTipo for 001,002,003 ou 004", "Desdobra"},
        {4, "1", "0", true, "O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 4 e o SubTipo for 001", "Desdobra"},
        {4, "3", "0", true, "O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 4 e o SubTipo for 003", "Desdobra"},
        {4, "3", "3", true, "O Desdobramento de Subtipo do Lançamento não pode ser diferente de 001 ou 002 quando o Tipo for 4 e o SubTipo for 003", "Desdobra"},
        {4, "3", "2", true, nullptr, ""},
        {4, "003", "001", true, nullptr, ""},
        {2, "1", "1", true, "O Desdobramento de Subtipo do Lançamento precisa ser Zero.", "Desdobra"},
        // A type that exists is refused for a new row, with the next free breakdown (type 7 is 1/005/000).
        {1, "5", "0", true, "Este código de Desdobramento já foi utilizado!\nCódigo indicado para utilização: \"1\"", "Desdobra"},
        // "1" is compared as "001": the triple 1/001/001 exists, the next breakdown is proposed.
        {1, "1", "1", true, "Este código de Desdobramento já foi utilizado!\nCódigo indicado para utilização: \"3\"", "Desdobra"},
        {1, "001", "0001", false, nullptr, ""},
        {1, "5", "0", false, nullptr, ""},
    };
    TdmExtraConfig dm(bd.banco);
    // One registry serves every case. FazSQL reloads, incluir starts a new row when the case needs
    // one, and cancelaTipoExtra discards it afterwards, so no case sees another's row.
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.subtipo) + "/" + c.desdobra);
        dm.FazSQL();
        if (c.novo) dm.incluir();
        TdmExtraConfig::CamposTipoExtra campos{tipo(c.tipo), c.tipo - 1, QString::fromLatin1(c.subtipo), QString::fromLatin1(c.desdobra),
                                              QString(), QString(), QString()};
        // The first failing check decides, in this order: kind, blank sub-type, zero sub-type,
        // blank breakdown, the kind and sub-type breakdown rules, then repetition. Codes compare
        // as numbers after padding, so "004"/"000" and "1"/"001" behave alike. Repetition is
        // checked only on a new row: 1/001/0001 exists, yet it passes when editing.
        const bool aceito = dm.validaCamposTipoExtra(campos);
        EXPECT_EQ(aceito, c.mensagem == nullptr);
        EXPECT_EQ(dm.MsgErro, c.mensagem ? QString::fromUtf8(c.mensagem) : QString());
        EXPECT_EQ(dm.ComponenteFocus, QString::fromLatin1(c.foco));
        dm.cancelaTipoExtra();
    }
}

TEST_F(RegistroTipoExtra, PropostasDeSubTipoEDesdobramento) {
    TdmExtraConfig dm(bd.banco);
    dm.FazSQL();
    EXPECT_EQ(dm.mudaTipoExtra(tipo(1)), QString()); // not a new row
    dm.incluir();
    EXPECT_EQ(dm.CdsSub.inteiro(QStringLiteral("CODIGO")), 8);
    // Outside a new row no proposal is made. After incluir the new row is CODIGO 8, and the next
    // sub-type is proposed: 6 for kind 1, whose highest is 5, and 1 for kind 4, which has none.
    EXPECT_EQ(dm.mudaTipoExtra(tipo(1)), QStringLiteral("6"));
    EXPECT_EQ(dm.mudaTipoExtra(tipo(4)), QStringLiteral("1"));
    EXPECT_EQ(dm.mudaTipoExtra(QString()), QString());
    const struct {
        int tipo;
        const char *subtipo, *desdobra, *descricao;
    } casos[] = {{1, "1", "3", "INSS"}, {1, "4", "1", "ISSQN"}, {1, "5", "0", ""}, {4, "1", "1", "Câmara Municipal"},
                 {4, "2", "0", "FUNDEB"}, {4, "3", "1", "FMS"}, {5, "1", "0", ""}};
    for (const auto &c : casos) {
        // Gives the breakdown and description to prefill. Where breakdowns exist, the next free
        // one is given (1/1 gives 3, after 1 and 2). Where the checks demand zero, it gives 0
        // (1/5, 4/2, 5/1). Otherwise it gives 1, with an empty description for 1/5 and 5/1.
        const auto p = dm.verifica_SubTipoExtra(QString(), tipo(c.tipo), c.tipo - 1, QString::fromLatin1(c.subtipo));
        EXPECT_EQ(p.desdobra, QString::fromLatin1(c.desdobra)) << c.tipo << "/" << c.subtipo;
        EXPECT_EQ(p.descricao, QString::fromUtf8(c.descricao)) << c.tipo << "/" << c.subtipo;
    }
}

TEST_F(RegistroTipoExtra, SalvaExcluiEVinculaAConta) {
    TdmExtraConfig dm(bd.banco);
    dm.incluir();
    // The fields are kind label, 0-based index, sub-type, breakdown, two descriptions and the TCE
    // code, which lands in CODIGO_TCE as the read below shows.
    TdmExtraConfig::CamposTipoExtra campos{tipo(4), 3, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("FMS"),
                                          QStringLiteral("Transferência do Fundo Nacional de Saúde"), QStringLiteral("4031")};
    ASSERT_TRUE(dm.validaCamposTipoExtra(campos)) << dm.MsgErro.toStdString();
    ASSERT_TRUE(dm.salvaTipoExtra(campos)) << dm.MsgErro.toStdString();
    EXPECT_EQ(dm.MsgSucesso, QStringLiteral("Salvo com sucesso!"));
    EXPECT_EQ(valor(QStringLiteral("select CODTIPO || '/' || CODSUBTIPO || '/' || CODDESDSUBTIPO || '/' || CODIGO_TCE from TIPO_EXTRA where CODIGO = 8")),
              QStringLiteral("4/3/1/4031"));
    // The saved type stays current: linking the account without type.
    EXPECT_EQ(dm.CdsSub.inteiro(QStringLiteral("CODIGO")), 8);
    // Links the account given by its number to the current type, 8, by writing COD_TIPOEXTRA. An
    // empty number is refused with a message.
    ASSERT_TRUE(dm.gravaTipoExtra(QStringLiteral("12")));
    EXPECT_EQ(dm.MsgSucesso, QStringLiteral("Gravação na Ficha Extra \"12\" efetuada com Sucesso!"));
    EXPECT_EQ(valor(QStringLiteral("select COD_TIPOEXTRA from EXTRA where EXTRA = 12")), QStringLiteral("8"));
    // Without an account nothing changes.
    EXPECT_FALSE(dm.gravaTipoExtra(QString()));
    EXPECT_EQ(dm.MsgErro, QStringLiteral("É necessário escolher um código antes de gravar!\nProcesso Cancelado!"));

    // The accounts of an entity, prior-year payables never, with the type's description.
    dm.filtraExtras(QStringLiteral("0001 - PREFEITURA"));
    QStringList contas;
    for (dm.CdsExtra.primeiro(); !dm.CdsExtra.eof(); dm.CdsExtra.proximo())
        contas << dm.CdsExtra.texto(QStringLiteral("EXTRA")) + u':' + dm.CdsExtra.texto(QStringLiteral("DESCRICAO_TIPO"));
    EXPECT_EQ(contas, QStringList({"11:INSS - INSS SERVIDORES", "12:FMS - Transferência do Fundo Nacional de Saúde"}));
    dm.filtraExtras(QString());
    EXPECT_EQ(dm.CdsExtra.quantidade(), 3);
    EXPECT_EQ(dm.entidades(), QStringList({"0001 - PREFEITURA", "0002 - CAMARA"}));

    // The search finds by either description and positions the types on the chosen one.
    dm.filtraSubTipoExtra(QStringLiteral("  terceiros "));
    ASSERT_EQ(dm.CdsLoc.quantidade(), 1);
    ASSERT_TRUE(dm.selecionaTipoExtra());
    EXPECT_EQ(dm.CdsSub.inteiro(QStringLiteral("CODIGO")), 2);

    // Delete the current type.
    ASSERT_TRUE(dm.excluirTipoExtra()) << dm.MsgErro.toStdString();
    EXPECT_EQ(dm.MsgSucesso, QStringLiteral("Registro Excluído com Sucesso!!!"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TIPO_EXTRA where CODIGO = 2")), QStringLiteral("0"));
}
