// The supplier and product registries: searches by the typed fields (a document by its digits, a product
// code mask with blanks as wildcards), a date correction that moves a supplier into the month's PESSOA,
// and saves that touch nothing when nothing changed.

#include "files/monthly/despesa_teste.h"
#include "registries/fornecedor_itens.h"

using namespace despesa_teste;

namespace {

// Tests the supplier search (TdmFornecedor) and the product search (TdmItens) against the fixture
// database of ArquivoDespesa. Each search case runs pesquisar, reads the code column with coluna,
// and compares the result in order. The helper conta counts LOG_DB rows before and after a save,
// which shows whether a save wrote anything. The date test needs its steps in order: it moves
// supplier 5's DTCAD out of May and checks PESSOA, saves once with no change, then sets the date
// back into May through cdsDesFor and regenerates PESSOA with gera.
class RegistroFornecedorItens : public ArquivoDespesa {
protected:
    // Runs the statement in its own transaction and reads the one value it returns as an integer.
    // Here it is used only for COUNT(*).
    int64_t conta(const char *sql) {
        fb::Transacao tr(bd.banco);
        return fb::escalar(tr, QString::fromLatin1(sql)).inteiro();
    }
    // Walks the table from its first row to eof, so the cursor ends past the last row. The list
    // keeps the order the search returned.
    static QStringList coluna(Tabela &t, const char *campo) {
        QStringList r;
        for (t.primeiro(); !t.eof(); t.proximo()) r << t.texto(QString::fromLatin1(campo));
        return r;
    }
};

// One search case: the typed code, name and document, and the codes expected in result order. An
// empty list means no row. The product cases leave documento empty.
struct CasoPesquisa {
    const char *codigo, *nome, *documento;
    QStringList codigos;
};

} // namespace

TEST_F(RegistroFornecedorItens, PesquisaDeFornecedores) {
    TdmFornecedor f(bd.banco);
    // The document "18.000.010/0001" is reduced to its digits, 180000100001, and matched at the
    // start of the stored document. Digits from the middle match nothing. When code and name are
    // both given, a row must match both: code 3 with "maria" returns no row.
    const CasoPesquisa casos[] = {
        {"", "", "", {"3", "1", "4", "5"}}, // ordered by name
        {"", "", "18.000.010/0001", {"1"}},  // typed with punctuation: its digits, at the start
        {"", "", "000.010", {}},             // digits from the middle find nothing
        {"", "maria", "", {"5"}},
        {"3", "", "", {"3"}},
        {"3", "maria", "", {}},
    };
    for (const CasoPesquisa &c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + "|" + c.nome + "|" + c.documento);
        ASSERT_TRUE(f.pesquisar(QString::fromUtf8(c.codigo), QString::fromUtf8(c.nome), QString::fromUtf8(c.documento)));
        EXPECT_EQ(coluna(f.cdsDesFor, "CODIF"), c.codigos);
    }
    // When the code contains quotes, pesquisar returns false and fills MsgErro rather than
    // returning rows.
    EXPECT_FALSE(f.pesquisar(QStringLiteral("1' or '1'='1"), {}, {}));
    EXPECT_FALSE(f.MsgErro.isEmpty());
}

TEST_F(RegistroFornecedorItens, PesquisaDeProdutosPelaMascara) {
    dados(R"SQL(
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('001.002.003', 'PAPEL', 'UN');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('001.005.003', 'CANETA AZUL', 'UN');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('002.002.003', 'CANETA PRETA', 'UN');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('002.002.004', 'LAPIS', 'UN');
)SQL");
    TdmItens i(bd.banco);
    // In the mask, blank groups match any digits. "001.   .003" matches 001.002.003 and
    // 001.005.003 but not 002.002.003. Rows come back ordered by DISC1, so CANETA AZUL comes
    // before PAPEL. An all-blank mask with "caneta" filters by name alone, and case is ignored.
    const CasoPesquisa casos[] = {
        {"001.   .003", "", "", {"001.005.003", "001.002.003"}}, // ordered by description
        {"   .002.   ", "", "", {"002.002.003", "002.002.004", "001.002.003"}},
        {"002.   .   ", "", "", {"002.002.003", "002.002.004"}},
        {"   .   .   ", "caneta", "", {"001.005.003", "002.002.003"}},
        {"", "", "", {"001.005.003", "002.002.003", "002.002.004", "001.002.003"}},
    };
    for (const CasoPesquisa &c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + "|" + c.nome);
        ASSERT_TRUE(i.pesquisar(QString::fromUtf8(c.codigo), QString::fromUtf8(c.nome)));
        EXPECT_EQ(coluna(i.cdsCadEst, "CADPRO"), c.codigos);
    }
}

TEST_F(RegistroFornecedorItens, CorrecaoDaDataLevaOFornecedorAoPessoaDoMes) {
    // Supplier 5's registration date is moved out of May, so the PESSOA that gera produces is only
    // the line "99;".
    dados("UPDATE DESFOR SET DTCAD = '2017-01-10' WHERE CODIF = 5;");
    EXPECT_EQ(gera(QStringLiteral("PESSOA")), QStringList({"99;"}));
    const int64_t logAntes = conta("SELECT COUNT(*) FROM LOG_DB");

    TdmFornecedor f(bd.banco);
    // Calling salvar right after iniciaForm, before any field changes, still reports success. The
    // LOG_DB count stays the same.
    f.iniciaForm();
    // Saving with no change: success, nothing written.
    ASSERT_TRUE(f.salvar());
    EXPECT_EQ(f.MsgSucesso, QStringLiteral("Alteração Salva Com Sucesso!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LOG_DB"), logAntes);

    // Searching code 5 puts cdsDesFor on that supplier, so define changes DTCAD on its row.
    ASSERT_TRUE(f.pesquisar(QStringLiteral("5"), {}, {}));
    f.cdsDesFor.define(QStringLiteral("DTCAD"), Valor(QDate(2017, 5, 10)));
    ASSERT_TRUE(f.salvar()) << f.MsgErro.toStdString();
    // With DTCAD back in May, supplier 5 now appears in the month's PESSOA.
    EXPECT_EQ(gera(QStringLiteral("PESSOA")), QStringList({"10;1;23456789173;MARIA APARECIDA SOUZA;1; ;"}));
}

TEST_F(RegistroFornecedorItens, ProdutoSalvoFicaNoLogDeAtividades) {
    dados("INSERT INTO CADEST (CADPRO, DISC1, UNID1, DTAINSERE) VALUES ('009.001', 'MESA', 'UN', '2017-06-10 10:00:00');");
    TdmItens i(bd.banco);
    ASSERT_TRUE(i.pesquisar(QStringLiteral("009.001"), {}));
    ASSERT_EQ(i.cdsCadEst.quantidade(), 1);
    // The save must add exactly one LOG_DB row, and it must name CADEST. The second count is 1
    // overall, so the fixture had no CADEST log rows before.
    const int64_t logAntes = conta("SELECT COUNT(*) FROM LOG_DB");
    i.cdsCadEst.define(QStringLiteral("ENVIADO_TCE"), Valor(QDate(2017, 5, 1)));
    ASSERT_TRUE(i.salvar()) << i.MsgErro.toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LOG_DB"), logAntes + 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LOG_DB WHERE TABELA = 'CADEST'"), 1);
    // May's ITEM now lists the product by its sent date.
    EXPECT_EQ(gera(QStringLiteral("ITEM")), QStringList({"10;009001;MESA;UN;1; ;"}));
}
