// The XML data packet: our packets round-trip every type exactly, the suite's packets load whole, and a
// broken document is refused without touching the table.

#include "data/datapacket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The path is built from __FILE__, so the fixtures are looked up in the fixtures folder beside
// this source file.
QString caminhoFixture(const char *nome) {
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/fixtures/") + QString::fromUtf8(nome);
}

// A missing fixture records a failure but does not stop the test. The unopened file reads as an
// empty array, so the test fails on its later expectations.
QByteArray leFixture(const char *nome) {
    QFile f(caminhoFixture(nome));
    if (!f.open(QIODevice::ReadOnly)) ADD_FAILURE() << "fixture missing: " << nome;
    return f.readAll();
}

// The test texts use '.' as the decimal separator whatever the locale.
Dinheiro dinheiro(const char *texto) { return Dinheiro::deTexto(QString::fromLatin1(texto), u'.'); }

// The text mixes XML's special characters, CR LF, a tab, a double space, accented letters and the
// euro sign. Each must be escaped or encoded on save and come back unchanged.
const QString textoDificil = QString::fromUtf8("<a & b> 'c' \"d\"\r\nsegunda linha\tfim  Ação, Município, çÇãõÉ ü €");

// There is one field per TipoCampo, and the three rows cover full, mostly NULL and boundary
// values. INTEIRO and GRANDE share a type yet are expected as i4 and i8, and GRANDE holds
// 1099511627776 (2^40), beyond 32 bits.
Tabela tabelaTodosOsTipos() {
    Tabela t({{"TEXTO", TipoCampo::Texto, 120},
              {"MEMO", TipoCampo::Memo},
              {"INTEIRO", TipoCampo::Inteiro},
              {"GRANDE", TipoCampo::Inteiro},
              {"VALOR", TipoCampo::Decimal, 18, 4},
              {"REAL", TipoCampo::Real},
              {"DATA", TipoCampo::Data},
              {"DATAHORA", TipoCampo::DataHora},
              {"HORA", TipoCampo::Hora},
              {"LOGICO", TipoCampo::Logico},
              {"BINARIO", TipoCampo::Binario}});
    t.anexaCarregada({Valor(textoDificil), Valor(QStringLiteral("  espaços  \n\n\tno memo\r")), Valor(-5),
                      Valor(int64_t(1099511627776)), Valor(dinheiro("99999999999999.9999")), Valor(0.1),
                      Valor(QDate(2017, 5, 31)), Valor(QDateTime(QDate(2017, 5, 31), QTime(14, 5, 9, 123))),
                      Valor(QTime(23, 59, 58, 7)), Valor(true), Valor(QByteArray("\x00\x01\xff<", 4))});
    // The empty TEXTO must stay distinct from NULL, and LOGICO false distinct from NULL. -0.0050
    // is expected back as "-0.005" in the XML and as scaled -50 at four decimals.
    t.anexaCarregada({Valor(QString("")), Valor(), Valor(), Valor(), Valor(dinheiro("-0.0050")), Valor(), Valor(),
                      Valor(), Valor(), Valor(false), Valor()});
    // These are the opposite extremes: the most negative 18.4 value, a tiny negative double,
    // 1900-01-01 and midnight.
    t.anexaCarregada({Valor("x"), Valor(), Valor(0), Valor(int64_t(-1)), Valor(dinheiro("-99999999999999.9999")),
                      Valor(-1.5e-300), Valor(QDate(1900, 1, 1)), Valor(QDateTime(QDate(2016, 12, 31), QTime(0, 0))),
                      Valor(QTime(0, 0)), Valor(), Valor()});
    return t;
}

// Compares field definitions, then every visible row cell by cell. The ASSERTs on counts stop the
// comparison before indexing past the shorter table.
void esperaMesmaTabela(const Tabela &a, const Tabela &b) {
    ASSERT_EQ(a.campos().size(), b.campos().size());
    for (int i = 0; i < a.campos().size(); ++i) {
        EXPECT_EQ(a.campos()[i].nome, b.campos()[i].nome);
        EXPECT_EQ(a.campos()[i].tipo, b.campos()[i].tipo) << a.campos()[i].nome.toStdString();
        EXPECT_EQ(a.campos()[i].largura, b.campos()[i].largura) << a.campos()[i].nome.toStdString();
        EXPECT_EQ(a.campos()[i].decimais, b.campos()[i].decimais) << a.campos()[i].nome.toStdString();
    }
    ASSERT_EQ(a.quantidade(), b.quantidade());
    for (int l = 0; l < a.quantidade(); ++l)
        for (int c = 0; c < a.campos().size(); ++c)
            EXPECT_TRUE(a.valorEm(l, c) == b.valorEm(l, c))
                << "row " << l << " field " << a.campos()[c].nome.toStdString() << ": '"
                << a.valorEm(l, c).texto().toStdString() << "' x '" << b.valorEm(l, c).texto().toStdString() << "'";
}

// The exact text of the packet is checked fragment by fragment, then read back into a new table.
TEST(DataPacket, NossoPacoteIdaEVoltaTodosOsTipos) {
    const Tabela original = tabelaTodosOsTipos();
    const QByteArray xml = salvaDataPacket(original);
    const QString texto = QString::fromUtf8(xml);

    EXPECT_TRUE(texto.startsWith(u"<?xml version=\"1.0\" standalone=\"yes\"?>"));
    // The fragments pin each encoding. CR, LF and tab become &#013;, &#010; and &#009;, and the
    // apostrophe becomes &apos;. Dates are yyyymmdd, and milliseconds are three digits with no
    // separator: 7 ms gives "23:59:58007". Binary is lower-case hex. The second row shows that
    // only non-NULL fields are written.
    for (const char *trecho : {
             "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>",
             "<FIELD attrname=\"TEXTO\" fieldtype=\"string\" WIDTH=\"120\"/>",
             "<FIELD attrname=\"MEMO\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>",
             "<FIELD attrname=\"INTEIRO\" fieldtype=\"i4\"/>",
             "<FIELD attrname=\"GRANDE\" fieldtype=\"i8\"/>",
             "<FIELD attrname=\"VALOR\" fieldtype=\"fixed\" DECIMALS=\"4\" WIDTH=\"18\"/>",
             "</FIELDS><PARAMS/></METADATA><ROWDATA>",
             "TEXTO=\"&lt;a &amp; b&gt; &apos;c&apos; &quot;d&quot;&#013;&#010;segunda linha&#009;fim  Ação",
             "VALOR=\"99999999999999.9999\"", "VALOR=\"-0.005\"", "VALOR=\"-99999999999999.9999\"",
             "DATA=\"20170531\"", "DATAHORA=\"20170531T14:05:09123\"", "HORA=\"23:59:58007\"",
             "LOGICO=\"TRUE\"", "LOGICO=\"FALSE\"", "BINARIO=\"0001ff3c\"", "REAL=\"0.1\"",
             "<ROW TEXTO=\"\" VALOR=\"-0.005\" LOGICO=\"FALSE\"/>", // NULLs are left out
         })
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();
    // No raw CR or tab may appear anywhere, because they are written as character references.
    EXPECT_FALSE(texto.contains(u'\r'));
    EXPECT_FALSE(texto.contains(u'\t'));

    Tabela lida;
    carregaDataPacket(xml, lida);
    esperaMesmaTabela(original, lida);
    lida.primeiro();
    EXPECT_EQ(lida.texto("TEXTO"), textoDificil);
    // 99999999999999.9999 at four decimals scales to 999999999999999999, eighteen nines, which
    // still fits in int64.
    EXPECT_EQ(lida.dinheiro("VALOR").escalado(), 999999999999999999);
    lida.proximo();
    EXPECT_EQ(lida.dinheiro("VALOR").escalado(), -50);
    EXPECT_TRUE(lida.nulo("INTEIRO"));
    // A freshly loaded merged packet has no pending changes.
    EXPECT_FALSE(lida.temAlteracoes());
}

// Filter and sort shape only what is visible. Saving writes all three rows in stored order, which
// is why the result is compared with an untouched table.
TEST(DataPacket, GravaTodasAsLinhasIgnorandoFiltroEOrdem) {
    Tabela t = tabelaTodosOsTipos();
    t.defineFiltro("TEXTO = 'x'");
    t.filtrado(true);
    t.ordena({{"VALOR", true}});
    Tabela lida;
    carregaDataPacket(salvaDataPacket(t), lida);
    EXPECT_EQ(lida.quantidade(), 3);
    esperaMesmaTabela(tabelaTodosOsTipos(), lida);
}

// Characters XML 1.0 cannot carry (\x01, \x1f, U+FFFE) are each expected back as a space, while
// "í" is kept.
TEST(DataPacket, CaracteresDeControleNaoEstragamODocumento) {
    Tabela t({{"T", TipoCampo::Texto}});
    t.anexaCarregada({Valor(QString::fromUtf8("a\x01" "b\x1f" "c") + QChar(0xFFFE) + QString::fromUtf8("dí"))});
    Tabela lida;
    carregaDataPacket(salvaDataPacket(t), lida);
    lida.primeiro();
    EXPECT_EQ(lida.texto("T"), QString::fromUtf8("a b c dí"));
}

// With merging off, each change is written as its own RowState row.
TEST(DataPacket, LogDeAlteracoesSemMesclar) {
    Tabela t({{"CODIGO", TipoCampo::Inteiro}, {"NOME", TipoCampo::Texto, 20}, {"VALOR", TipoCampo::Decimal, 18, 4}});
    for (int i = 1; i <= 4; ++i)
        t.anexaCarregada({Valor(i), Valor(QStringLiteral("nome %1").arg(i)), Valor(Dinheiro::deInteiro(i))});
    // Positions are zero-based: this is the row with CODIGO 2, and it gets a new NOME and a NULL
    // VALOR.
    t.vaiPara(1);
    t.define("NOME", Valor("mudado"));
    t.define("VALOR", Valor());          // changed to NULL
    // CODIGO 3 is deleted, then CODIGO 5 is appended with VALOR left NULL.
    t.vaiPara(2);
    t.apaga();
    t.anexa();
    t.define("CODIGO", Valor(5));
    t.define("NOME", Valor("novo"));

    // Expected states: 1 for the original row, then 8 for its change holding only the changed
    // fields. A NULL there is written as VALOR="" so it differs from "unchanged". The deleted row
    // is 2 with its values, and the insert is 4 without its NULL VALOR.
    const QByteArray xml = salvaDataPacket(t, false);
    const QString texto = QString::fromUtf8(xml);
    EXPECT_TRUE(texto.contains(u"<ROW RowState=\"1\" CODIGO=\"2\" NOME=\"nome 2\" VALOR=\"2\"/>"
                               u"<ROW RowState=\"8\" NOME=\"mudado\" VALOR=\"\"/>")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"<ROW RowState=\"2\" CODIGO=\"3\" NOME=\"nome 3\" VALOR=\"3\"/>"));
    EXPECT_TRUE(texto.contains(u"<ROW RowState=\"4\" CODIGO=\"5\" NOME=\"novo\"/>"));

    // The original and its change become one Modificada entry, which gives five entries. The
    // deleted one is hidden, so four rows are visible.
    Tabela lida;
    carregaDataPacket(xml, lida);
    ASSERT_EQ(lida.linhas().size(), 5);
    const EstadoLinha estados[] = {EstadoLinha::Inalterada, EstadoLinha::Modificada, EstadoLinha::Apagada,
                                   EstadoLinha::Inalterada, EstadoLinha::Inserida};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(lida.linhas()[i].estado, estados[i]) << i;
    ASSERT_EQ(lida.quantidade(), 4);
    lida.vaiPara(1);
    EXPECT_EQ(lida.texto("NOME"), u"mudado");
    EXPECT_TRUE(lida.nulo("VALOR"));
    // Saving the loaded log unmerged gives back the same bytes.
    EXPECT_EQ(salvaDataPacket(lida, false), xml);

    // Undo restores all four original names, so the loaded log kept the original values as well as
    // the changes.
    lida.desfazAlteracoes();
    QStringList nomes;
    for (lida.primeiro(); !lida.eof(); lida.proximo()) nomes << lida.texto("NOME");
    EXPECT_EQ(nomes, QStringList({"nome 1", "nome 2", "nome 3", "nome 4"}));

    // Merged, the same table is just its current rows.
    Tabela mesclada;
    // Merged, the deleted row is gone, the changed one shows its new values and the insert comes
    // last, with no RowState anywhere.
    carregaDataPacket(salvaDataPacket(t), mesclada);
    EXPECT_FALSE(QString::fromUtf8(salvaDataPacket(t)).contains(u"RowState"));
    EXPECT_FALSE(mesclada.temAlteracoes());
    nomes.clear();
    for (mesclada.primeiro(); !mesclada.eof(); mesclada.proximo()) nomes << mesclada.texto("NOME");
    EXPECT_EQ(nomes, QStringList({"nome 1", "mudado", "nome 4", "novo"}));
}

// The suite's form: UTF-8 declaration, indentation, attributes in another order, absent WIDTH and
// DECIMALS, extra FIELD attributes and PARAM children, and an unmerged change log whose changed row
// stands at the end, linked by CHANGE_LOG, or (without that list) found by its RowState alone.
TEST(DataPacket, PacoteDaSuiteCarregaInteiro) {
    const QByteArray comLista = leFixture("pacote_suite.xml");
    QByteArray semLista = comLista;
    // The ASSERT_NE proves the replace matched; otherwise both iterations would test the same
    // document.
    semLista.replace(" CHANGE_LOG=\"3 0 4 5 2 8 4 0 2\"", "");
    ASSERT_NE(semLista, comLista);
    // With or without CHANGE_LOG, the two documents must load to the same table.
    for (const QByteArray &doc : {comLista, semLista}) {
        Tabela t;
        carregaDataPacket(doc, t);
        // An absent WIDTH or DECIMALS reads as 0, as for DESCRICAO and CODIGO.
        const QList<DefinicaoCampo> esperados = {
            {"CODIGO", TipoCampo::Inteiro, 0, 0},   {"DESCRICAO", TipoCampo::Texto, 0, 0},
            {"VALOR", TipoCampo::Decimal, 20, 2},   {"SALDO", TipoCampo::Decimal, 18, 4},
            {"DATA", TipoCampo::Data, 0, 0},        {"ALTERADO", TipoCampo::DataHora, 0, 0},
            {"ATIVO", TipoCampo::Logico, 0, 0},     {"OBS", TipoCampo::Memo, 0, 0},
            {"QTD", TipoCampo::Inteiro, 0, 0},      {"CODIGO_LONGO", TipoCampo::Inteiro, 0, 0},
            {"TAXA", TipoCampo::Decimal, 32, 8},    {"HORA", TipoCampo::Hora, 0, 0},
            {"NOME", TipoCampo::Texto, 30, 0},
        };
        ASSERT_EQ(t.campos().size(), esperados.size());
        for (int i = 0; i < esperados.size(); ++i) {
            EXPECT_EQ(t.campos()[i].nome, esperados[i].nome);
            EXPECT_EQ(t.campos()[i].tipo, esperados[i].tipo) << esperados[i].nome.toStdString();
            EXPECT_EQ(t.campos()[i].largura, esperados[i].largura) << esperados[i].nome.toStdString();
            EXPECT_EQ(t.campos()[i].decimais, esperados[i].decimais) << esperados[i].nome.toStdString();
        }

        // Four stored entries (three current plus the deletion) but three visible rows.
        ASSERT_EQ(t.quantidade(), 3); // the deleted row is not shown, the changed one not doubled
        ASSERT_EQ(t.linhas().size(), 4);
        t.primeiro();
        EXPECT_EQ(t.inteiro("CODIGO"), 1);
        EXPECT_EQ(t.texto("DESCRICAO"), QString::fromUtf8("Receitas Orçamentárias <correntes>"));
        EXPECT_EQ(t.dinheiro("VALOR"), dinheiro("1234.56"));
        EXPECT_EQ(t.dinheiro("SALDO"), dinheiro("98765.4321"));
        EXPECT_EQ(t.data("DATA"), QDate(2017, 12, 31));
        EXPECT_EQ(t.valor("ALTERADO").dataHora(), QDateTime(QDate(2017, 12, 31), QTime(23, 59, 59)));
        EXPECT_TRUE(t.valor("ATIVO").logico());
        EXPECT_EQ(t.texto("OBS"), u"linha 1\r\nlinha 2\tfim");
        EXPECT_EQ(t.inteiro("QTD"), -7);
        // 9007199254740993 is 2^53+1, which a double cannot hold, so the value must be read as an
        // integer.
        EXPECT_EQ(t.inteiro("CODIGO_LONGO"), 9007199254740993);
        EXPECT_EQ(t.dinheiro("TAXA"), dinheiro("0.1235"));
        EXPECT_EQ(t.valor("HORA").hora(), QTime(8, 30));
        EXPECT_EQ(t.texto("NOME"), u"Jo's & \"Cia\"");

        t.proximo();
        EXPECT_EQ(t.inteiro("CODIGO"), 2);
        EXPECT_EQ(t.dinheiro("VALOR"), dinheiro("20.5"));
        EXPECT_EQ(t.valor("ALTERADO").dataHora(), QDateTime(QDate(2018, 1, 2), QTime(3, 4, 5, 6)));
        EXPECT_EQ(t.texto("NOME"), u"Original");      // unchanged fields keep their original values
        EXPECT_EQ(t.dinheiro("SALDO"), dinheiro("0.1"));
        EXPECT_FALSE(t.valor("ATIVO").logico());
        EXPECT_FALSE(t.nulo("ATIVO"));
        // The change that stands at the end of the document is attached to its original, at
        // position 1, not added as a new row.
        EXPECT_EQ(t.linhas()[1].estado, EstadoLinha::Modificada);

        t.proximo();
        EXPECT_EQ(t.inteiro("CODIGO"), 3);
        EXPECT_EQ(t.texto("DESCRICAO"), QString::fromUtf8("Incluída depois"));
        EXPECT_EQ(t.dinheiro("VALOR"), dinheiro("-0.05"));
        EXPECT_TRUE(t.nulo("DATA"));
        // Stored order after the merge of the change is the two originals, the insertion, then the
        // deletion.
        EXPECT_EQ(t.linhas()[2].estado, EstadoLinha::Inserida);
        EXPECT_EQ(t.linhas()[3].estado, EstadoLinha::Apagada);

        // Saved again merged, as the document store does, it is the three current rows.
        Tabela denovo;
        // Changes are confirmed before a merged save, and the reloaded table must equal the
        // confirmed one.
        t.confirmaAlteracoes();
        carregaDataPacket(salvaDataPacket(t), denovo);
        esperaMesmaTabela(t, denovo);
    }
}

// The fixture is in Windows-1252, and its accented names must decode to the same text as the UTF-8
// literals.
TEST(DataPacket, ArquivoAntigoNoCodigoDoWindows) {
    Tabela t;
    carregaDataPacket(leFixture("pacote_windows1252.xml"), t);
    ASSERT_EQ(t.quantidade(), 2);
    t.primeiro();
    EXPECT_EQ(t.texto("NOME"), QString::fromUtf8("Ação Educação"));
    t.proximo();
    EXPECT_EQ(t.texto("NOME"), QString::fromUtf8("Município de São João d'Aliança"));
    EXPECT_EQ(t.dinheiro("VALOR"), Dinheiro::deInteiro(2));
}

// Every case starts from a one-row, filtered table. After the refusal the fields, the row and the
// filter must all be as before, so loading is all or nothing.
TEST(DataPacket, DocumentoInvalidoRecusadoSemTocarNaTabela) {
    Tabela modelo({{"STATUS", TipoCampo::Texto, 11}, {"REGISTRO", TipoCampo::Inteiro}});
    const QByteArray bom = salvaDataPacket(tabelaTodosOsTipos());
    const QByteArray cabecalho = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    // Wraps given FIELD and ROW text in an otherwise valid packet, so each case breaks one thing.
    auto pacote = [&](const char *campos, const char *linhas) {
        return cabecalho + campos + "</FIELDS><PARAMS/></METADATA><ROWDATA>" + linhas + "</ROWDATA></DATAPACKET>";
    };
    // comLinha demands a line number above 0 in the error. trecho, when set, is text the message
    // must contain.
    struct Caso { const char *nome; QByteArray doc; bool comLinha; const char *trecho = nullptr; };
    const QByteArray t = "<FIELD attrname=\"T\" fieldtype=\"string\"/>";
    // The first cut keeps indexOf plus 9 characters, i.e. up to `VALOR="-0`, ending inside an
    // attribute value. The empty document and the one without ROWDATA are the cases not required
    // to give a line.
    const Caso casos[] = {
        {"vazio", QByteArray(), false},
        {"cortado no meio de um atributo", bom.left(bom.indexOf("VALOR=\"-0.005\"") + 9), true},
        {"cortado antes de fechar ROWDATA", bom.left(bom.indexOf("</ROWDATA>")), true},
        {"cortado depois de METADATA", bom.left(bom.indexOf("<ROWDATA>")), true},
        {"sem o fim", bom.left(bom.size() - 3), true},
        {"não é XML", "STATUS;ARQUIVO\r\nERRO;CTB\r\n", true},
        {"lixo depois da raiz", bom + "<ROW/>", true},
        {"raiz errada", "<?xml version=\"1.0\"?><TABELA/>", true},
        {"sem METADATA", "<DATAPACKET Version=\"2.0\"><ROWDATA/></DATAPACKET>", true},
        {"sem campos", pacote("", ""), true},
        {"FIELD sem attrname", pacote("<FIELD fieldtype=\"i4\"/>", ""), true},
        {"FIELD sem fieldtype", pacote("<FIELD attrname=\"A\"/>", ""), true},
        {"tipo desconhecido", pacote("<FIELD attrname=\"A\" fieldtype=\"xyz\"/>", ""), true},
        {"tabela aninhada", pacote("<FIELD attrname=\"A\" fieldtype=\"nested\"/>", ""), true},
        {"campo repetido", pacote("<FIELD attrname=\"A\" fieldtype=\"i4\"/><FIELD attrname=\"a\" fieldtype=\"i4\"/>", ""), true},
        {"WIDTH inválido", pacote("<FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"dez\"/>", ""), true},
        {"data inválida", pacote("<FIELD attrname=\"D\" fieldtype=\"date\"/>", "<ROW D=\"20171332\"/>"), true},
        {"inteiro inválido", pacote("<FIELD attrname=\"I\" fieldtype=\"i4\"/>", "<ROW I=\"1.5\"/>"), true},
        {"decimal com vírgula", pacote("<FIELD attrname=\"V\" fieldtype=\"fixed\"/>", "<ROW V=\"12,5\"/>"), true},
        {"lógico inválido", pacote("<FIELD attrname=\"B\" fieldtype=\"boolean\"/>", "<ROW B=\"talvez\"/>"), true},
        {"hora inválida", pacote("<FIELD attrname=\"H\" fieldtype=\"time\"/>", "<ROW H=\"25:00:00000\"/>"), true},
        {"RowState inválido", pacote("<FIELD attrname=\"I\" fieldtype=\"i4\"/>", "<ROW RowState=\"x\" I=\"1\"/>"), true},
        {"entidade desconhecida", pacote("<FIELD attrname=\"T\" fieldtype=\"string\"/>", "<ROW T=\"&nbsp;\"/>"), true},
        {"UTF-8 declarado mas inválido",
         QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                    "<FIELD attrname=\"T\" fieldtype=\"string\"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW T=\"A\xe7\xe3o\"/>"
                    "</ROWDATA></DATAPACKET>"), true},
        // A damaged packet is not read with values silently missing: what does not belong is named.
        {"atributo sem campo", pacote(t, "<ROW T=\"a\" X=\"b\"/>"), true, "atributo 'X' desconhecido em ROW"},
        {"byte de controle no nome", pacote(t, "<ROW T=\"a\" T\x01=\"b\"/>"), true, "T"},
        {"byte de controle no nome do campo", pacote("<FIELD attrname=\"T\x02\" fieldtype=\"string\"/>", ""), true},
        {"campo repetido na linha", pacote(t, "<ROW T=\"a\" t=\"b\"/>"), true, "campo t repetido em ROW"},
        {"elemento desconhecido em ROWDATA", pacote(t, "<ROW T=\"a\"/><LINHA T=\"b\"/>"), true, "elemento 'LINHA' inesperado dentro de ROWDATA"},
        {"ROW com filho", pacote(t, "<ROW T=\"a\"><ROW T=\"b\"/></ROW>"), true, "elemento 'ROW' inesperado dentro de ROW"},
        {"texto em ROWDATA", pacote(t, "<ROW T=\"a\"/>perdido"), true, "texto inesperado dentro de ROWDATA"},
        {"instrução em ROWDATA", pacote(t, "<?pi x?><ROW T=\"a\"/>"), true, "conteúdo inesperado dentro de ROWDATA"},
        {"atributo desconhecido em FIELD", pacote("<FIELD attrname=\"T\" fieldtype=\"string\" tamanho=\"3\"/>", ""), true,
         "atributo 'tamanho' desconhecido em FIELD"},
        {"elemento desconhecido em FIELDS", pacote("<FIELD attrname=\"T\" fieldtype=\"string\"/><CAMPO/>", ""), true,
         "elemento 'CAMPO' inesperado dentro de FIELDS"},
        {"elemento desconhecido em METADATA",
         cabecalho + t + "</FIELDS><OUTRO/><PARAMS/></METADATA><ROWDATA/></DATAPACKET>", true, "elemento 'OUTRO' inesperado dentro de METADATA"},
        {"elemento desconhecido na raiz",
         cabecalho + t + "</FIELDS><PARAMS/></METADATA><EXTRA/><ROWDATA/></DATAPACKET>", true, "elemento 'EXTRA' inesperado dentro de DATAPACKET"},
        {"sem ROWDATA", cabecalho + t + "</FIELDS><PARAMS/></METADATA></DATAPACKET>", false, "o pacote não tem ROWDATA"},
        {"sem Version", "<DATAPACKET><METADATA><FIELDS>" + t + "</FIELDS></METADATA><ROWDATA/></DATAPACKET>", true, "Version"},
        {"atributo desconhecido na raiz",
         "<DATAPACKET Version=\"2.0\" X=\"1\"><METADATA><FIELDS>" + t + "</FIELDS></METADATA><ROWDATA/></DATAPACKET>", true,
         "atributo 'X' desconhecido em DATAPACKET"},
        {"PARAMS antes de FIELDS",
         "<DATAPACKET Version=\"2.0\"><METADATA><PARAMS/><FIELDS>" + t + "</FIELDS></METADATA><ROWDATA/></DATAPACKET>", true,
         "elemento 'PARAMS' inesperado dentro de METADATA"},
        {"DOCTYPE", "<!DOCTYPE x><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + t + "</FIELDS></METADATA><ROWDATA/></DATAPACKET>", true,
         "antes do elemento raiz"},
    };
    for (const Caso &c : casos) {
        // A fresh copy of the model for each case, so one case's failure cannot leak into the
        // next.
        Tabela t = modelo;
        t.anexaCarregada({Valor("ERRO"), Valor(7)});
        t.defineFiltro("STATUS = 'ERRO'");
        t.filtrado(true);
        try {
            // Only ErroDocumento is caught, so any other exception escapes and fails the test.
            carregaDataPacket(c.doc, t);
            ADD_FAILURE() << "accepted: " << c.nome;
        } catch (const ErroDocumento &e) {
            // Every refusal shares the same prefix, and what() must be the same message in UTF-8.
            EXPECT_TRUE(e.mensagem().startsWith(u"Documento XML inválido: ")) << c.nome;
            EXPECT_EQ(QString::fromUtf8(e.what()), e.mensagem());
            if (c.comLinha) {
                EXPECT_GT(e.linha(), 0) << c.nome << ": " << e.what();
            }
            if (c.trecho) {
                EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.trecho))) << c.nome << ": " << e.what();
            }
        }
        // The table must be untouched: two fields, one row with REGISTRO 7, filter still on.
        ASSERT_EQ(t.campos().size(), 2) << c.nome;
        EXPECT_EQ(t.campos()[0].nome, u"STATUS") << c.nome;
        ASSERT_EQ(t.quantidade(), 1) << c.nome;
        t.primeiro();
        EXPECT_EQ(t.inteiro("REGISTRO"), 7) << c.nome;
        EXPECT_TRUE(t.filtrado()) << c.nome;
    }
}

// Loading replaces the rows but keeps the destination's filter and sort. From 3, 1, 9, 2 the
// filter keeps 3, 9 and 2 (the ADVERTENCIA row is out), and sorting REGISTRO with true yields 9,
// 3, 2, i.e. descending. The filter text with parentheses and a trailing space is accepted.
TEST(DataPacket, CargaMantemFiltroEOrdemDoDestino) {
    Tabela origem({{"STATUS", TipoCampo::Texto, 11}, {"REGISTRO", TipoCampo::Inteiro}});
    for (auto [s, r] : {std::pair{"ERRO", 3}, {"ADVERTENCIA", 1}, {"ERRO", 9}, {"ERRO", 2}})
        origem.anexaCarregada({Valor(s), Valor(r)});
    Tabela destino({{"STATUS", TipoCampo::Texto, 11}, {"REGISTRO", TipoCampo::Inteiro}});
    destino.defineFiltro("(STATUS = 'ERRO') ");
    destino.filtrado(true);
    destino.ordena({{"REGISTRO", true}});
    carregaDataPacket(salvaDataPacket(origem), destino);
    QList<int64_t> registros;
    for (destino.primeiro(); !destino.eof(); destino.proximo()) registros << destino.inteiro("REGISTRO");
    EXPECT_EQ(registros, (QList<int64_t>{9, 3, 2}));
}

// The same round trip as above, but through a file on disk.
TEST(DataPacket, Arquivos) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString caminho = dir.filePath(QStringLiteral("LOG_ERROS.XML"));
    const Tabela original = tabelaTodosOsTipos();
    salvaDataPacketArquivo(original, caminho);
    Tabela lida;
    carregaDataPacketArquivo(caminho, lida);
    esperaMesmaTabela(original, lida);

    // A file in a folder that does not exist must raise runtime_error instead of failing silently.
    EXPECT_THROW(salvaDataPacketArquivo(original, dir.filePath(QStringLiteral("nao/existe/X.XML"))), std::runtime_error);
    try {
        carregaDataPacketArquivo(dir.filePath(QStringLiteral("FALTA.XML")), lida);
        ADD_FAILURE() << "missing file accepted";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(u"Não foi possível abrir o arquivo")) << e.what();
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<DATAPACKET Version=\"2.0\"><METADATA>");
    f.close();
    // A truncated file is refused with its path in the message.
    try {
        carregaDataPacketArquivo(caminho, lida);
        ADD_FAILURE() << "truncated file accepted";
    } catch (const ErroDocumento &e) {
        EXPECT_TRUE(e.mensagem().contains(caminho)) << e.what();
    }
    // After the failed loads, lida still holds the three rows of the earlier successful load.
    EXPECT_EQ(lida.quantidade(), original.quantidade());
}

// "VALOR TOTAL" cannot be an XML attribute name, so saving throws invalid_argument rather than
// writing a document it could not read back.
TEST(DataPacket, NomeDeCampoQueOXmlNaoAceita) {
    Tabela t({{"VALOR TOTAL", TipoCampo::Inteiro}});
    EXPECT_THROW(salvaDataPacket(t), std::invalid_argument);
}

} // namespace
