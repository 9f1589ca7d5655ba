// The search filter: terms and patterns bound as parameters (the statement never changes with what is
// typed, quotes included), names that are not identifiers refused; the searches run on a scratch year.

#include "data/banco_ano.h"
#include "registries/pesquisa.h"

#include <gtest/gtest.h>
#include <ostream>

#include "qstring_print.h"

namespace {

// Tests the search filter. filtroPesquisa and consultaPesquisa are checked as text, and
// TdmPesquisa and TdmPesquisaEmpresa run against a BancoAnoTemporario. The text is split at ';'.
// Each term adds an AND-joined "Upper(field) like ?" condition, whose uppercased pattern goes to
// parametros. The first term's pattern ends in % and the later terms' patterns are wrapped in %.
// Table, column and field names that are not plain identifiers throw std::invalid_argument.
// padroes and coluna turn parameters and result columns into string lists for comparison.
QStringList padroes(const FiltroPesquisa &f) {
    QStringList p;
    for (const Valor &v : f.parametros) p << v.texto();
    return p;
}

QStringList coluna(Tabela &t, const QString &campo) {
    QStringList v;
    for (t.primeiro(); !t.eof(); t.proximo()) v << t.texto(campo);
    return v;
}

} // namespace

// In the padded case, the first term loses its blanks on both sides. The second term loses only
// its trailing blanks, giving "%  MUNICIPAL%". An empty first term gives the pattern "%". Text of
// blanks only gives no condition and no parameter.
TEST(FiltroPesquisa, TermosViramCondicoesComPadroes) {
    const struct {
        const char *texto;
        const char *condicao;
        QStringList padroes;
    } casos[] = {
        {"ESCOLA;MUNICIPAL", " (Upper(NOME) like ?) AND  (Upper(NOME) like ?)", {"ESCOLA%", "%MUNICIPAL%"}},
        {"  escola ;  municipal ", " (Upper(NOME) like ?) AND  (Upper(NOME) like ?)", {"ESCOLA%", "%  MUNICIPAL%"}},
        {";SAUDE", " (Upper(NOME) like ?) AND  (Upper(NOME) like ?)", {"%", "%SAUDE%"}},
        {"secretaria", " (Upper(NOME) like ?)", {"SECRETARIA%"}},
        {"D'ÁGUA", " (Upper(NOME) like ?)", {"D'ÁGUA%"}},
        {"   ", "", {}},
    };
    for (const auto &c : casos) {
        const FiltroPesquisa f = filtroPesquisa(QStringLiteral("NOME"), QString::fromUtf8(c.texto));
        EXPECT_EQ(f.condicao, QString::fromLatin1(c.condicao)) << c.texto;
        EXPECT_EQ(padroes(f), c.padroes) << c.texto;
    }
}

// With no text there is no where clause. With quoted text the statement is the same as for any
// single term, and only the uppercased parameter carries the quotes.
TEST(FiltroPesquisa, ConsultaComESemTexto) {
    EXPECT_EQ(consultaPesquisa(QStringLiteral("tabunidade"), QStringLiteral("*"), QStringLiteral("NOME"), QString()).sql,
              QStringLiteral("select * from tabunidade order by NOME"));
    const ConsultaPesquisa c = consultaPesquisa(QStringLiteral("tabunidade"), QStringLiteral("CODLO, NOME"), QStringLiteral("NOME"),
                                                QStringLiteral("x') or ('1'='1"));
    EXPECT_EQ(c.sql, QStringLiteral("select CODLO, NOME from tabunidade where  (Upper(NOME) like ?) order by NOME"));
    ASSERT_EQ(c.parametros.size(), 1);
    EXPECT_EQ(c.parametros[0].texto(), QStringLiteral("X') OR ('1'='1%"));
}

TEST(FiltroPesquisa, NomesQueNaoSaoIdentificadoresSaoRecusados) {
    EXPECT_THROW(filtroPesquisa(QStringLiteral("NOME) or (1=1"), QStringLiteral("A")), std::invalid_argument);
    EXPECT_THROW(consultaPesquisa(QStringLiteral("TABUNIDADE; delete from X"), QStringLiteral("*"), QStringLiteral("NOME"), {}),
                 std::invalid_argument);
    EXPECT_THROW(consultaPesquisa(QStringLiteral("TABUNIDADE"), QStringLiteral("NOME, (select 1)"), QStringLiteral("NOME"), {}),
                 std::invalid_argument);
    // A comma-separated list of plain column names is accepted.
    EXPECT_NO_THROW(consultaPesquisa(QStringLiteral("TABEMPRESA"), QStringLiteral("EMPRESA, NOME"), QStringLiteral("NOME"), {}));
}

class PesquisaNoBanco : public ::testing::Test {
protected:
    void SetUp() override {
        // "MUNICIPAL ESCOLA" contains both words, but its name does not start with the first one.
        const char *unidades[][2] = {
            {"0201001", "ESCOLA MUNICIPAL JOÃO XXIII"},
            {"0201002", "ESCOLA ESTADUAL MUNICIPAL"},
            {"0202001", "SECRETARIA MUNICIPAL DE SAUDE"},
            {"0202002", "FUNDO MUNICIPAL DE SAUDE"},
            {"0203001", "CAIXA D'ÁGUA DO CENTRO"},
            {"0203002", "MUNICIPAL ESCOLA"},
        };
        for (const auto &u : unidades)
            fb::executa(bd.banco, QStringLiteral("insert into TABUNIDADE (CODLO, NOME) values (?, ?)"),
                        {Valor(QString::fromUtf8(u[0])), Valor(QString::fromUtf8(u[1]))});
    }
    BancoAnoTemporario bd;
};

TEST_F(PesquisaNoBanco, PrimeiroTermoComecaOsOutrosEmQualquerLugar) {
    TdmPesquisa dm(bd.banco, QStringLiteral("tabunidade"), QStringLiteral("NOME"));
    // Only the two names starting with ESCOLA and containing MUNICIPAL match, ordered by NOME.
    dm.pesquisa(QStringLiteral("ESCOLA;MUNICIPAL"));
    EXPECT_EQ(coluna(dm.CdsPesquisa, QStringLiteral("NOME")),
              (QStringList{QStringLiteral("ESCOLA ESTADUAL MUNICIPAL"), QStringLiteral("ESCOLA MUNICIPAL JOÃO XXIII")}));

    // A first term that is empty matches anything, so the second term matches anywhere. FUNDO
    // sorts before SECRETARIA, which puts 0202002 first.
    dm.pesquisa(QStringLiteral(";saude"));
    EXPECT_EQ(coluna(dm.CdsPesquisa, QStringLiteral("CODLO")), (QStringList{QStringLiteral("0202002"), QStringLiteral("0202001")}));

    dm.pesquisa(QStringLiteral("caixa d'água"));
    EXPECT_EQ(coluna(dm.CdsPesquisa, QStringLiteral("CODLO")), QStringList{QStringLiteral("0203001")});

    dm.pesquisa(QStringLiteral("x') or (1=1"));
    EXPECT_TRUE(dm.CdsPesquisa.vazio());

    // A null text returns all six rows, and with no column list given, every column is selected.
    dm.pesquisa(QString());
    EXPECT_EQ(dm.CdsPesquisa.quantidade(), 6);
    EXPECT_TRUE(dm.CdsPesquisa.temCampo(QStringLiteral("CODLO")) && dm.CdsPesquisa.temCampo(QStringLiteral("EMPRESA")))
        << "every column by default";
}

TEST(PesquisaEmpresa, LetraDigitadaVaiAoPrimeiroNomeEClienteEhOInicial) {
    BancoAnoTemporario bd;
    for (const auto &[n, nome] : std::initializer_list<std::pair<int, const char *>>{
             {1, "PREFEITURA MUNICIPAL"}, {2, "CÂMARA MUNICIPAL"}, {3, "instituto de previdência"}, {4, "CONSÓRCIO"}})
        fb::executa(bd.banco, QStringLiteral("insert into TABEMPRESA (EMPRESA, NOME) values (?, ?)"), {Valor(n), Valor(QString::fromUtf8(nome))});
    // The EMPRESA of the CADCLI row, 3, is the entity the search opens on.
    fb::executa(bd.banco, QStringLiteral("insert into CADCLI (EMPRESA, MEXER) values (3, '2017')"));

    TdmPesquisaEmpresa dm(bd.banco);
    dm.abre();
    EXPECT_EQ(dm.empresa(), 3) << "opens on the installation's entity";

    // Sorting twice by the same column turns the order to descending. localizaInicial sorts by
    // name again before it searches.
    ordenaPorColuna(dm.CdsEmpresas, QStringLiteral("EMPRESA"));
    ordenaPorColuna(dm.CdsEmpresas, QStringLiteral("EMPRESA")); // descending
    // "c" lands on CÂMARA before CONSÓRCIO, and the lowercase "instituto" is found by "I".
    EXPECT_TRUE(dm.localizaInicial(QStringLiteral("c")));
    EXPECT_EQ(dm.nome(), QStringLiteral("CÂMARA MUNICIPAL")) << "sorted by name again, accents and case ignored";
    EXPECT_TRUE(dm.localizaInicial(QStringLiteral("I")));
    EXPECT_EQ(dm.empresa(), 3);
    EXPECT_FALSE(dm.localizaInicial(QStringLiteral("z")));
    EXPECT_EQ(dm.empresa(), 3) << "no name: the row stays";
}
