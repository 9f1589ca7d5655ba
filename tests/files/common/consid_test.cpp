// CONSID of every kind of remittance: the rows of the considerations document for the remittance's kind,
// year (and month), each kind with its own record; "99" without a document or without a row.

#include "data/documentos.h"
#include "files/planning/receita_teste.h"
#include "registries/consid.h"

using namespace receita_teste;
using listas::TipoGeracao;


namespace {

// Fixture for the CONSID runs, built on the revenue-file fixture. Each test starts in month 5 of
// the context's year. That month decides which rows with a remittance month fall in an AM or
// BALANCETE run.
class Consid : public ArquivosReceita {
protected:
    // The base SetUp runs first so the context exists before its period is changed.
    void SetUp() override {
        ArquivosReceita::SetUp();
        g.ctx.definePeriodo(g.ctx.ano, 5);
    }

    // The registry's document with one row per consideration.
    void guarda(const QList<TdmConsid::Consideracao> &linhas) {
        // Builds the considerations document with the registry's own columns, appending one row
        // per consideration, and saves it under the registry's document name. An empty month or
        // year is stored as a null value, not as empty text or 0, so a planning row has no
        // remittance month at all.
        Tabela t(TdmConsid::camposConsid());
        for (const auto &c : linhas) {
            t.anexa();
            const auto inteiroOuNulo = [](const QString &s) { return s.isEmpty() ? Valor() : Valor(s.toInt()); };
            const auto textoOuNulo = [](const QString &s) { return s.isEmpty() ? Valor() : Valor(s); };
            // Months stay text, so "05" keeps its leading zero. Years become integers, e.g. "2017"
            // is stored as 2017.
            t.define(QStringLiteral("MES_REMESSA"), textoOuNulo(c.mesRemessa));
            t.define(QStringLiteral("ANO_REMESSA"), inteiroOuNulo(c.anoRemessa));
            t.define(QStringLiteral("MES_CONSID"), textoOuNulo(c.mesConsid));
            t.define(QStringLiteral("ANO_CONSID"), inteiroOuNulo(c.anoConsid));
            t.define(QStringLiteral("MODULO"), Valor(c.modulo));
            t.define(QStringLiteral("ARQUIVO"), Valor(c.arquivo));
            t.define(QStringLiteral("CONSIDERACOES"), Valor(c.consideracoes));
        }
        // A failed save stops only this helper, since a fatal assertion returns from the function
        // it is in. The calling test still goes on to generate.
        ASSERT_TRUE(documentos::salva(bd.banco, t, TdmConsid::NomeDocumento));
    }

    // Sets the remittance kind, runs the CONSID routine and returns CONSID.CSV decoded from
    // Windows-1252. The tests compare it with linhas(...) of the expected records.
    QString geraConsid(TipoGeracao t) {
        tipo(t);
        g.geraArquivo(QStringLiteral("CONSID"));
        return arquivo(QStringLiteral("CONSID.CSV"));
    }
};

} // namespace

// With no considerations document, each of the four kinds that have CONSID writes only the closing
// record "99;". Its screen line shows the no-information image.
TEST_F(Consid, SemDocumentoSoORegistro99EmCadaTipo) {
    for (TipoGeracao t : {TipoGeracao::InstrumentosPlanejamento, TipoGeracao::InclusaoProgramas, TipoGeracao::AcompanhamentoMensal,
                          TipoGeracao::BalanceteContabil}) {
        EXPECT_EQ(geraConsid(t), linhas({QStringLiteral("99;")})) << listas::nomeTipo(t).toStdString();
        EXPECT_EQ(tela.linhasArquivos.last().imagem, ImagemNenhumaInformacao);
    }
    EXPECT_TRUE(tela.mensagens.isEmpty()) << "every kind finds its own check-list title";
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(Consid, CadaTipoLevaSuasConsideracoes) {
    // 3100 characters against a field of 3000. The EMP row is written with its first 3000 and is
    // the one warning left in the log.
    const QString longa = QString(3100, u'x');
    guarda({
        {QString(), QStringLiteral("2017"), QString(), QStringLiteral("2017"), QStringLiteral("IP"), QStringLiteral("REC"),
         QStringLiteral("Receita estimada\r\ncom base na LOA; revista em março")},
        {QString(), QStringLiteral("2016"), QString(), QStringLiteral("2016"), QStringLiteral("IP"), QStringLiteral("LOA"),
         QStringLiteral("Do ano anterior")},
        {QStringLiteral("03"), QStringLiteral("2017"), QString(), QString(), QStringLiteral("AIP"), QStringLiteral("INCPRO"),
         QStringLiteral("Programa incluído pela Lei nº 12")},
        {QStringLiteral("05"), QStringLiteral("2017"), QStringLiteral("04"), QStringLiteral("2017"), QStringLiteral("AM"),
         QStringLiteral("EMP"), longa},
        {QStringLiteral("06"), QStringLiteral("2017"), QStringLiteral("06"), QStringLiteral("2017"), QStringLiteral("AM"),
         QStringLiteral("LQD"), QStringLiteral("De junho")},
        {QStringLiteral("05"), QStringLiteral("2017"), QStringLiteral("05"), QStringLiteral("2017"), QStringLiteral("AM"),
         QStringLiteral("CONTRATOS"), QStringLiteral("Aditivo\nsem valor")},
        {QStringLiteral("05"), QStringLiteral("2017"), QStringLiteral("05"), QStringLiteral("2017"), QStringLiteral("BALANCETE"),
         QStringLiteral("BALANCETE"), QStringLiteral("Saldo conciliado")},
    });

    // Per kind, only rows of its own module and year are written. IP and AM records carry the
    // year, and AM also the consideration month (EMP shows "04" from MES_CONSID). INCPRO carries
    // neither. The 2016 IP row and the June LQD row are left out. Line breaks are dropped and ";"
    // removed, so "estimada\r\ncom base na LOA; revista" becomes "estimadacom base na LOA
    // revista".
    const struct {
        TipoGeracao tipo;
        QStringList linhas;
    } casos[] = {
        {TipoGeracao::InstrumentosPlanejamento, {QStringLiteral("10;REC;2017;Receita estimadacom base na LOA revista em março;")}},
        {TipoGeracao::InclusaoProgramas, {QStringLiteral("10;INCPRO;Programa incluído pela Lei nº 12;")}},
        {TipoGeracao::AcompanhamentoMensal,
         {QStringLiteral("10;EMP;2017;04;") + QString(3000, u'x') + u';', QStringLiteral("10;CONTRATOS;2017;05;Aditivosem valor;")}},
        {TipoGeracao::BalanceteContabil, {QStringLiteral("10;BALANCETE;2017;05;Saldo conciliado;")}},
    };
    // The InclusaoProgramas run takes the row with remittance month 03 although the period is
    // month 5.
    for (const auto &c : casos) EXPECT_EQ(geraConsid(c.tipo), linhas(c.linhas)) << listas::nomeTipo(c.tipo).toStdString();

    // Another month of the same year, another year: nothing of theirs.
    g.ctx.definePeriodo(g.ctx.ano, 7);
    // Month 7 has no AM rows, so only "99;" is written.
    EXPECT_EQ(geraConsid(TipoGeracao::AcompanhamentoMensal), linhas({QStringLiteral("99;")}));
    // The year is set directly on the context. No IP row is of 2018, so again only "99;".
    g.ctx.ano = 2018;
    EXPECT_EQ(geraConsid(TipoGeracao::InstrumentosPlanejamento), linhas({QStringLiteral("99;")}));
    // The only entry: the consideration cut to the field, a warning of its line.
    const QList<Entrada> l = log();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].status, "ADVERTENCIA");
    EXPECT_EQ(l[0].arquivo, "CONSID");
    EXPECT_EQ(l[0].linha, 1);
    EXPECT_EQ(l[0].problema, QStringLiteral("O TEXTO TEM 3100 CARACTERES E FOI CORTADO NAS 3000 POSIÇÕES DO CAMPO."));
}

// Demonstrações contábeis has no CONSID in the catalogue. The lookup gives nullptr, asking the
// generator for it throws std::logic_error, and no CONSID.CSV exists to read, even with a matching
// AM row stored.
TEST_F(Consid, DemonstracoesContabeisNaoTemConsid) {
    guarda({{QStringLiteral("05"), QStringLiteral("2017"), QStringLiteral("05"), QStringLiteral("2017"), QStringLiteral("AM"),
             QStringLiteral("EMP"), QStringLiteral("x")}});
    tipo(TipoGeracao::DemonstracoesContabeis);
    EXPECT_EQ(catalogo::procura(TipoGeracao::DemonstracoesContabeis, u"CONSID"), nullptr);
    EXPECT_THROW(g.geraArquivo(QStringLiteral("CONSID")), std::logic_error);
    EXPECT_EQ(arquivo(QStringLiteral("CONSID.CSV")), QStringLiteral("<missing>"));
}

// A consideration longer than the field, or with characters the code page cannot hold, is written as the
// court takes it (cut, "?") and each is a warning of its line naming the field, so the clerk can shorten
// or correct the text; a typed "?" is not one.
TEST_F(Consid, TextoCortadoOuComCaracteresForaDoCodigoEhAdvertencia) {
    // Three AM rows of May: one of 10000 characters, one with characters Windows-1252 lacks, and
    // one whose characters all exist there.
    guarda({
        {QStringLiteral("05"), QStringLiteral("2017"), QStringLiteral("05"), QStringLiteral("2017"), QStringLiteral("AM"),
         QStringLiteral("EMP"), QString(10000, u'y')},
        {QStringLiteral("05"), QStringLiteral("2017"), QStringLiteral("05"), QStringLiteral("2017"), QStringLiteral("AM"),
         QStringLiteral("LQD"), QStringLiteral("Obra 🚧 entregue, 中文 ok?")},
        {QStringLiteral("05"), QStringLiteral("2017"), QStringLiteral("05"), QStringLiteral("2017"), QStringLiteral("AM"),
         QStringLiteral("CONTRATOS"), QStringLiteral("Sem mudança? “Nenhuma” — 50€")},
    });
    // The emoji becomes one "?" and each Chinese character another, while the typed "?" stays.
    // Curly quotes, the em dash and "€" exist in Windows-1252 and pass unchanged.
    EXPECT_EQ(geraConsid(TipoGeracao::AcompanhamentoMensal),
              linhas({QStringLiteral("10;EMP;2017;05;") + QString(3000, u'y') + u';', QStringLiteral("10;LQD;2017;05;Obra ? entregue, ?? ok?;"),
                      QStringLiteral("10;CONTRATOS;2017;05;Sem mudança? “Nenhuma” — 50€;")}));
    const QList<Entrada> l = log();
    // Two warnings: the cut EMP row and the LQD row with 3 unmapped characters. The CONTRATOS row
    // and its typed "?" give none.
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].status, "ADVERTENCIA");
    EXPECT_EQ(l[0].arquivo, "CONSID");
    // The consideration is the fifth field of record 10: "10", module, year, month, text.
    EXPECT_TRUE(l[0].rotulo.endsWith(u"(CAMPO 5 DO REGISTRO 10)")) << l[0].rotulo.toStdString();
    EXPECT_EQ(l[0].linha, 1);
    EXPECT_EQ(l[0].problema, QStringLiteral("O TEXTO TEM 10000 CARACTERES E FOI CORTADO NAS 3000 POSIÇÕES DO CAMPO."));
    EXPECT_EQ(l[1].arquivo, "CONSID");
    EXPECT_EQ(l[1].rotulo, l[0].rotulo);
    EXPECT_EQ(l[1].linha, 2);
    EXPECT_EQ(l[1].problema, QStringLiteral("3 CARACTERE(S) SEM CORRESPONDENTE NO PADRÃO WINDOWS-1252 (🚧中文) FOI(RAM) GRAVADO(S) COMO \"?\"."));
    // A warning, without any error, marks the file's screen line as written with warnings.
    EXPECT_EQ(tela.linhasArquivos.last().status(), "COM ADVERTÊNCIA!");
}
