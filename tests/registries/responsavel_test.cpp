// The responsible-persons registry: the import from the entity records (only into an empty table, the six
// roles in order, the number of the address, the phone split, a failure stopping silently where it got),
// the checks of a save, save and deletion in one transaction, and the list's searches with bound values.

#include "data/banco_ano.h"
#include "registries/responsavel.h"

#include <gtest/gtest.h>
#include <ostream>

#include "qstring_print.h"

namespace {

// Every test gets a fresh temporary year database and a registry module on it. dm is declared
// after bd, so it is built once the database exists. Nothing is imported until a test calls
// abreTela or FazImportacaoTabEmpresa.
class RegistroResponsavel : public ::testing::Test {
protected:
    // Runs setup SQL straight on the database, beside the module, with optional bound values, so
    // the rows exist before the module opens its screen.
    void executa(const QString &sql, const QVector<Valor> &p = {}) { fb::executa(bd.banco, sql, p); }

    // The persons in the database: "EMPRESA/CODIGO TIPO_RELAT NOME".
    QStringList pessoas() {
        Tabela t;
        fb::Transacao tr(bd.banco, true);
        // Ordering by CODIGO makes the list comparable, because the import hands out codes in the
        // order it creates persons.
        fb::carregaTabela(tr, QStringLiteral("select EMPRESA, CODIGO, TIPO_RELAT, NOME from RESPONSAVEIS order by CODIGO"), {}, t);
        QStringList r;
        for (t.primeiro(); !t.eof(); t.proximo())
            r << t.texto(QStringLiteral("EMPRESA")) + u'/' + t.texto(QStringLiteral("CODIGO")) + u' ' + t.texto(QStringLiteral("TIPO_RELAT")) +
                     u' ' + t.texto(QStringLiteral("NOME"));
        return r;
    }

    // Returns one person's whole row, found by a bound code; the tests read its columns by name.
    Tabela pessoa(int codigo) {
        Tabela t;
        fb::Transacao tr(bd.banco, true);
        fb::carregaTabela(tr, QStringLiteral("select * from RESPONSAVEIS where CODIGO = ?"), {Valor(codigo)}, t);
        return t;
    }

    // Entity 1 with an accountant (full data) and a manager.
    void entidadeComContadorEGestor() {
        // CARGO_CONTADOR and CARGO_CONT hold different values, so the import's choice of column
        // shows. The manager has no address, and his phone is longer than a DDD plus an
        // eight-digit number.
        executa(QStringLiteral(
            "insert into TABEMPRESA (EMPRESA, NOME, NOME_CONT, CPF_CONT, RG_CONT, RG_EMISSOR_CONT, ENDERECO_CONT, BAIRRO_CONT, "
            "CIDADE_CONT, UF_CONT, CEP_CONT, FONE_CONT, FILIACAO_CONT, EMAIL_CONT, CARGO_CONTADOR, CARGO_CONT, INIMANDATO_CONT, "
            "FIMMANDATO_CONT, CRC_CONT, CRC_CONT_UF, NOME_GESTOR, CPF_GESTOR, CARGO_GESTOR, FONE_GESTOR) values (1, 'PREFEITURA', "
            "'MARIA SOUZA', '234.567.891-73', 'MG-12', 'SSP/MG', 'RUA 7, NUMERO 1234, APTO 56', 'CENTRO', 'VILA', 'MG', '39999-000', "
            "'(38) 3555-1010', 'ANA E JOSÉ', 'maria@x.br', 'CONTADORA', 'OUTRO CARGO', '2017-01-01', '2020-12-31', 'MG-098765/O', "
            "'MG', 'JOÃO PEREIRA', '123.456.789-09', 'PREFEITO', '38999991000123')"));
    }

    BancoAnoTemporario bd;
    TdmCadResponsavel dm{bd.banco};
};

} // namespace

TEST_F(RegistroResponsavel, ImportaContadorEGestorNumerados1E2) {
    entidadeComContadorEGestor();
    // The person table is empty, so opening the screen runs the import: the accountant gets code 1
    // and the manager code 2.
    dm.abreTela();
    EXPECT_EQ(pessoas(), (QStringList{QStringLiteral("1/1 CONTADOR MARIA SOUZA"), QStringLiteral("1/2 GESTOR JOÃO PEREIRA")}));
    // The list is read after the import, so it already shows both persons.
    EXPECT_EQ(dm.CdsLista.quantidade(), 2);

    Tabela c = pessoa(1);
    const auto texto = [&](const char *campo) { return c.texto(QString::fromLatin1(campo)); };
    // The digits of 'RUA 7, NUMERO 1234, APTO 56' are 7123456; the last four, 3456, are taken, not
    // the house number 1234.
    EXPECT_EQ(texto("NUMERO"), QStringLiteral("3456")) << "the last four digits of the whole address";
    EXPECT_EQ(texto("ENDERECO"), QStringLiteral("RUA 7, NUMERO 1234, APTO 56"));
    // From '(38) 3555-1010' the first two digits become the DDD and the other eight the number.
    EXPECT_EQ(texto("DDDFONE"), QStringLiteral("38"));
    EXPECT_EQ(texto("FONE"), QStringLiteral("35551010"));
    EXPECT_EQ(texto("CARGO"), QStringLiteral("CONTADORA")) << "the accountant's position column is CARGO_CONTADOR";
    EXPECT_EQ(texto("CPF"), QStringLiteral("234.567.891-73"));
    EXPECT_EQ(texto("RG"), QStringLiteral("MG-12"));
    EXPECT_EQ(texto("ORGAO_EXP"), QStringLiteral("SSP/MG"));
    EXPECT_EQ(texto("MUNICIPIO"), QStringLiteral("VILA"));
    EXPECT_EQ(texto("ESTADO"), QStringLiteral("MG"));
    EXPECT_EQ(texto("CEP"), QStringLiteral("39999-000"));
    EXPECT_EQ(texto("FILIACAO"), QStringLiteral("ANA E JOSÉ"));
    EXPECT_EQ(texto("EMAIL"), QStringLiteral("maria@x.br"));
    // The mandate dates come from INIMANDATO_CONT and FIMMANDATO_CONT.
    EXPECT_EQ(c.data(QStringLiteral("DATA_INICIO")), QDate(2017, 1, 1));
    EXPECT_EQ(c.data(QStringLiteral("DATA_FIM")), QDate(2020, 12, 31));
    EXPECT_EQ(texto("CRC"), QStringLiteral("MG-098765/O"));
    EXPECT_EQ(texto("UF_CRC"), QStringLiteral("MG"));

    Tabela g = pessoa(2);
    EXPECT_EQ(g.texto(QStringLiteral("DDDFONE")), QStringLiteral("38"));
    // '38999991000123' has fourteen digits: 38 is the DDD, digits 3 to 12 give 9999910001, and the
    // final 23 is dropped.
    EXPECT_EQ(g.texto(QStringLiteral("FONE")), QStringLiteral("9999910001")) << "digits 3 to 12 of the phone";
    EXPECT_EQ(g.texto(QStringLiteral("NUMERO")), QString()) << "an address without digits";
    EXPECT_TRUE(g.texto(QStringLiteral("CRC")).isEmpty()) << "the CRC only for the accountant";

    // Opening again imports nothing more: the table is not empty.
    TdmCadResponsavel outra(bd.banco);
    outra.abreTela();
    EXPECT_EQ(pessoas().size(), 2);
}

// Entity 1 fills all six name columns, but the codes follow the fixed order CONTADOR, TESOUREIRO,
// ORDENADOR, FINANÇAS, AUTORIDADE, GESTOR, not the order of the columns, and the numbering carries
// on across entities.
TEST_F(RegistroResponsavel, SeisPapeisNaOrdemPorEntidade) {
    executa(QStringLiteral("insert into TABEMPRESA (EMPRESA, NOME, NOME_GESTOR, NOME_AUTORID, NOME_FINAN, NOME_ORDENA, NOME_TESOU, "
                           "NOME_CONT) values (1, 'P', 'G1', 'A1', 'F1', 'O1', 'T1', 'C1')"));
    // The TESOUREIRO name of entity 2 is blank, so no person is made for it and entity 2 gets only
    // codes 7 and 8.
    executa(QStringLiteral("insert into TABEMPRESA (EMPRESA, NOME, NOME_GESTOR, NOME_TESOU, NOME_CONT) values (2, 'C', 'G2', '  ', 'C2')"));
    // The import is called directly here, without opening the screen.
    dm.FazImportacaoTabEmpresa();
    EXPECT_EQ(pessoas(), (QStringList{QStringLiteral("1/1 CONTADOR C1"), QStringLiteral("1/2 TESOUREIRO T1"), QStringLiteral("1/3 ORDENADOR O1"),
                                      QStringLiteral("1/4 FINANÇAS F1"), QStringLiteral("1/5 AUTORIDADE A1"), QStringLiteral("1/6 GESTOR G1"),
                                      QStringLiteral("2/7 CONTADOR C2"), QStringLiteral("2/8 GESTOR G2")}));
}

TEST_F(RegistroResponsavel, NaoImportaQuandoJaHaResponsaveis) {
    entidadeComContadorEGestor();
    // A person of another entity (9) is enough to block the import, since the check looks at the
    // whole table, not at each entity.
    executa(QStringLiteral("insert into RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT) values (9, 40, 'JÁ CADASTRADO', 'GESTOR')"));
    dm.abreTela();
    EXPECT_EQ(pessoas(), QStringList{QStringLiteral("9/40 GESTOR JÁ CADASTRADO")});
}

TEST_F(RegistroResponsavel, FalhaNaImportacaoParaSemAvisoOndeChegou) {
    executa(QStringLiteral("insert into TABEMPRESA (EMPRESA, NOME, NOME_CONT, NOME_TESOU, NOME_GESTOR) values (1, 'P', 'C1', 'RECUSADO', 'G1')"));
    // The trigger refuses the TESOUREIRO, the second role in import order, so the accountant is
    // already in and the manager is never reached.
    bd.banco.executaScript(QStringLiteral(
        "CREATE EXCEPTION E_RECUSADO 'recusado';\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER RESP_RECUSA FOR RESPONSAVEIS ACTIVE BEFORE INSERT POSITION 5 AS BEGIN\n"
        "  IF (NEW.NOME = 'RECUSADO') THEN EXCEPTION E_RECUSADO;\n"
        "END^\n"
        "SET TERM ; ^\n"));
    // The failure is swallowed: opening still completes without an exception.
    EXPECT_NO_THROW(dm.abreTela());
    EXPECT_EQ(pessoas(), QStringList{QStringLiteral("1/1 CONTADOR C1")}) << "the accountant was committed before the failure";
    // The list is opened after the failed import and shows only what was committed.
    EXPECT_EQ(dm.CdsLista.quantidade(), 1);
}

TEST_F(RegistroResponsavel, ValidaCampos) {
    // The fourth case has both a bad CPF and no type, and the CPF message wins, so the CPF is
    // checked before the type. A blank "  " entity counts as missing, and an empty CPF passes.
    const struct {
        // cnpj defaults to empty, so the cases that leave it out check no outsourced firm; a mask
        // holding only separators and spaces also passes as empty.
        const char *empresa, *cpf, *tipo, *mensagem, *foco, *cnpj = "";
    } casos[] = {
        {"", "", "GESTOR", "Código da Empresa do Responsável precisa ser Informado!", "edEmpresa"},
        {"  ", "123.456.789-09", "GESTOR", "Código da Empresa do Responsável precisa ser Informado!", "edEmpresa"},
        {"1", "11111111112", "CONTADOR", "CPF do Responsável Inválido!", "edCPF"},
        {"1", "123.456.789-00", "", "CPF do Responsável Inválido!", "edCPF"},
        {"1", "", "", "Tipo de Cargo necessário informar!", "cbTipoRelat"},
        {"1", "", "GESTOR", "", ""},
        {"1", "123.456.789-09", "CONTADOR", "", ""},
        // The outsourced firm's CNPJ, by the same rule as every document field.
        {"1", "", "CONTADOR", "CNPJ da Empresa Terceirizada Inválido!", "edCNPJ_EMPRESA_TERC", "11.222.333/0001-82"},
        {"1", "", "CONTADOR", "CNPJ da Empresa Terceirizada Inválido!", "edCNPJ_EMPRESA_TERC", "1122233300018"},
        {"1", "", "CONTADOR", "", "", "11.222.333/0001-81"},
        {"1", "", "CONTADOR", "", "", "  .   .   /    -  "},
    };
    // Each case sets all four inputs. The passing case right after a failing one expects MsgErro
    // and ComponenteFocus to be empty, so validaCampos clears them on success.
    for (const auto &c : casos) {
        dm.Empresa = QString::fromUtf8(c.empresa);
        dm.CPF = QString::fromUtf8(c.cpf);
        dm.TipoRelat = QString::fromUtf8(c.tipo);
        dm.CNPJTerceirizada = QString::fromUtf8(c.cnpj);
        EXPECT_EQ(dm.validaCampos(), QString::fromUtf8(c.mensagem).isEmpty()) << c.empresa << "|" << c.cpf << "|" << c.tipo << "|" << c.cnpj;
        EXPECT_EQ(dm.MsgErro, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(dm.ComponenteFocus, QString::fromUtf8(c.foco));
    }
}

TEST_F(RegistroResponsavel, SalvarNovoErroDesfazERegistroFica) {
    // Code 5 is the highest one present, so the next number offered is 6.
    executa(QStringLiteral("insert into RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT) values (1, 5, 'PRIMEIRO', 'GESTOR')"));
    dm.abreTela();
    EXPECT_EQ(dm.AchaProxRegistro(), QStringLiteral("6"));
    dm.inserir();
    EXPECT_TRUE(dm.Incluindo());
    // A new row has code 0 until a successful save gives it its number.
    EXPECT_EQ(dm.CdsResponsavel.inteiro(QStringLiteral("CODIGO")), 0);
    dm.CdsResponsavel.define(QStringLiteral("NOME"), Valor(QStringLiteral("SEGUNDO")));
    dm.CdsResponsavel.define(QStringLiteral("TIPO_RELAT"), Valor(QStringLiteral("CONTADOR")));
    // No entity: the database refuses the row (EMPRESA is required).
    EXPECT_FALSE(dm.salvar());
    // The message is this fixed prefix followed by the database's reason.
    EXPECT_TRUE(dm.MsgErro.startsWith(QStringLiteral("ERRO ao Salvar o Registro: "))) << dm.MsgErro.toStdString();
    EXPECT_GT(dm.MsgErro.size(), QStringLiteral("ERRO ao Salvar o Registro: ").size()) << "with the reason";
    // After the failure the module stays in insert mode with the typed values, so setting EMPRESA
    // and saving again finishes the same insert; nothing reached the table.
    EXPECT_TRUE(dm.Incluindo());
    EXPECT_EQ(pessoas().size(), 1);

    dm.CdsResponsavel.define(QStringLiteral("EMPRESA"), Valor(1));
    ASSERT_TRUE(dm.salvar()) << dm.MsgErro.toStdString();
    EXPECT_FALSE(dm.Incluindo());
    EXPECT_EQ(dm.CdsResponsavel.inteiro(QStringLiteral("CODIGO")), 6) << "the next number";
    // Re-reading the list leaves its cursor on the saved person, and selecionaRegistro then loads
    // that person for editing.
    dm.reabreLista();
    EXPECT_EQ(dm.CdsLista.quantidade(), 2);
    EXPECT_EQ(dm.CdsLista.texto(QStringLiteral("NOME")), QStringLiteral("SEGUNDO")) << "the list stays on the person saved";

    // Changing and deleting.
    ASSERT_TRUE(dm.selecionaRegistro());
    ASSERT_TRUE(dm.alterar());
    // formataDocumento turns 12345678909 into the masked 123.456.789-09, which is what gets
    // stored.
    dm.CdsResponsavel.define(QStringLiteral("CPF"), Valor(formataDocumento(QStringLiteral("12345678909"))));
    ASSERT_TRUE(dm.salvar());
    EXPECT_EQ(pessoa(6).texto(QStringLiteral("CPF")), QStringLiteral("123.456.789-09"));
    // Deleting removes person 6 only; person 5 from the setup stays.
    ASSERT_TRUE(dm.excluir());
    EXPECT_EQ(dm.MsgSucesso, QStringLiteral("Responsável excluído com Sucesso!"));
    EXPECT_EQ(pessoas(), QStringList{QStringLiteral("1/5 GESTOR PRIMEIRO")});
}

TEST_F(RegistroResponsavel, CancelarDescartaAInclusao) {
    dm.abreTela();
    dm.inserir();
    dm.CdsResponsavel.define(QStringLiteral("NOME"), Valor(QStringLiteral("DESISTIU")));
    // Cancelling an insert closes the record, leaves insert mode and writes nothing.
    dm.cancelar();
    EXPECT_FALSE(dm.registroAberto());
    EXPECT_FALSE(dm.Incluindo());
    EXPECT_TRUE(pessoas().isEmpty());
}

TEST_F(RegistroResponsavel, PesquisasComValoresLigados) {
    executa(QStringLiteral("insert into TABEMPRESA (EMPRESA, NOME) values (1, 'PREFEITURA')"));
    // The quote is doubled only in this setup SQL; the searches below pass names as bound values.
    executa(QStringLiteral("insert into RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT) values (1, 1, 'JOANA D''ARC', 'GESTOR')"));
    executa(QStringLiteral("insert into RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT) values (1, 2, 'MARIA SOUZA', 'CONTADOR')"));
    executa(QStringLiteral("insert into RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT) values (2, 3, 'JOSÉ SOUZA', 'GESTOR')"));
    dm.abreTela();
    EXPECT_EQ(dm.CdsLista.quantidade(), 3);

    // Field 1 searches names by part, ignoring case: 'souza' finds MARIA SOUZA and JOSÉ SOUZA
    // across both entities.
    dm.FazSQLResponsavel(QStringLiteral("souza"), 1, true);
    EXPECT_EQ(dm.CdsLista.quantidade(), 2);
    // The quote reaches the query as a bound value and matches D'ARC.
    dm.FazSQLResponsavel(QStringLiteral("d'arc"), 1, true);
    ASSERT_EQ(dm.CdsLista.quantidade(), 1);
    EXPECT_EQ(dm.CdsLista.inteiro(QStringLiteral("CODIGO")), 1);
    // This text is matched as a literal part of a name, so it finds nobody.
    dm.FazSQLResponsavel(QStringLiteral("%' or ''='"), 1, true);
    EXPECT_EQ(dm.CdsLista.quantidade(), 0);
    // Field 0 searches by code: '2' matches code 2 alone.
    dm.FazSQLResponsavel(QStringLiteral("2"), 0, true);
    ASSERT_EQ(dm.CdsLista.quantidade(), 1);
    EXPECT_EQ(dm.CdsLista.texto(QStringLiteral("NOME")), QStringLiteral("MARIA SOUZA"));
    // Text that is not a number matches no code instead of failing.
    dm.FazSQLResponsavel(QStringLiteral("2 or 1=1"), 0, true);
    EXPECT_EQ(dm.CdsLista.quantidade(), 0) << "not a code: no person";
    // With the last argument false, the search text is ignored and every person is listed.
    dm.FazSQLResponsavel(QStringLiteral("ignored"), 1, false);
    EXPECT_EQ(dm.CdsLista.quantidade(), 3);

    EXPECT_TRUE(dm.pesqEmpresa(QStringLiteral("1")));
    EXPECT_EQ(dm.NomeEmpresa, QStringLiteral("PREFEITURA"));
    // An unknown entity returns false and also clears the name left by the previous lookup.
    EXPECT_FALSE(dm.pesqEmpresa(QStringLiteral("2")));
    EXPECT_TRUE(dm.NomeEmpresa.isEmpty());
    // A code carrying a quote is refused.
    EXPECT_FALSE(dm.pesqEmpresa(QStringLiteral("1'")));
}

TEST_F(RegistroResponsavel, PesquisaPorNomeIgnoraAcentosECaixa) {
    // The names mix accented, unaccented and lower-case spellings, so that both accents and case
    // must be folded.
    executa(QStringLiteral("insert into RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT) values (1, 1, 'JOSÉ DA CONCEIÇÃO', 'GESTOR')"));
    executa(QStringLiteral("insert into RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT) values (1, 2, 'Josefa Araújo', 'CONTADOR')"));
    executa(QStringLiteral("insert into RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT) values (2, 3, 'JOAO CONCEICAO', 'TESOUREIRO')"));
    dm.abreTela();
    const struct {
        const char *texto;
        QList<int> codigos;
    } casos[] = {
        {"jose", {1, 2}},
        {"JOSÉ DA", {1}},
        {"conceição", {1, 3}},
        {"CONCEICAO", {1, 3}},
        {"araujo", {2}},
        {"joão", {3}},
        {"maria", {}},
    };
    // Codes are collected in list order; each expected list is in code order.
    for (const auto &c : casos) {
        // 'jose' finds JOSÉ and Josefa, 'JOSÉ DA' finds only the first, and 'conceição' and
        // 'CONCEICAO' each find both spellings.
        dm.FazSQLResponsavel(QString::fromUtf8(c.texto), 1, true);
        QList<int> achados;
        for (dm.CdsLista.primeiro(); !dm.CdsLista.eof(); dm.CdsLista.proximo()) achados << int(dm.CdsLista.inteiro(QStringLiteral("CODIGO")));
        EXPECT_EQ(achados, c.codigos) << c.texto;
    }
    // The search stays in force when the list is read again (after a save).
    dm.FazSQLResponsavel(QStringLiteral("jose"), 1, true);
    // reabreLista reuses the last search, so the list stays at the two 'jose' matches rather than
    // all three persons.
    dm.reabreLista();
    EXPECT_EQ(dm.CdsLista.quantidade(), 2);
}
