// The SIACE/LRF files, one fixture each: the lines written from a small database, with the periods'
// boundaries, the kinds of line kept per month and the signs the court expects.

#include "data/documentos.h"
#include "data/fb.h"
#include "data/tabela.h"
#include "siace_teste.h"

#include <initializer_list>

using namespace siace_teste;

namespace {

// A line of fields each followed by ";".
QString comFinal(std::initializer_list<QString> campos) {
    // Each field gets its own ";" after it, so the line ends in ";". For example {"1", "x"} gives
    // "1;x;", and an empty list gives an empty string.
    QString l;
    for (const QString &c : campos) l += c + u';';
    return l;
}

// A line of fields joined by ";" (the budget series).
QString juntos(std::initializer_list<QString> campos) { return QStringList(campos).join(u';'); }

// The (MES, TIPO) of every line of a budget series ("03/2").
QStringList chaves(const QStringList &linhas) {
    QStringList r;
    // Takes the first field as the month and the text after the last ";" as the type, so
    // "03;...;2" gives "03/2". On a line that ends in ";" that last section would be empty, so
    // this suits the joined budget-series lines.
    for (const QString &l : linhas) r << l.section(u';', 0, 0) + u'/' + l.section(u';', -1);
    return r;
}

} // namespace

// Each line is a bimester's sum of its two monthly amounts over the forecast rows. The first is
// 100 + 100 + 0.25 - 12.75 = 187.50. The sixth is 100 + 100 + 3 + the blank December = 203.
TEST_F(ArquivoSIACE, METAARRECADACAO_UmaLinhaPorBimestreQualquerQueSejaOEscolhido) {
    dados(R"SQL(
INSERT INTO PREREC (CODRE, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, VJULHO, VAGOSTO, VSETEMBRO, VOUTUBRO, VNOVEMBRO, VDEZEMBRO)
  VALUES ('1112.02.00', 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100);
INSERT INTO PREREC (CODRE, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, VJULHO, VAGOSTO, VSETEMBRO, VOUTUBRO, VNOVEMBRO, VDEZEMBRO)
  VALUES ('1722.01.01', 0.25, -12.75, 0, 0, 0, 0, 0, 0, 0, 0, 3, NULL);
)SQL");
    // November's 3 stays although December was left blank.
    const QStringList esperadas = {comFinal({"1", v("187,50")}), comFinal({"2", v("200")}), comFinal({"3", v("200")}),
                                   comFinal({"4", v("200")}),    comFinal({"5", v("200")}), comFinal({"6", v("203")})};
    EXPECT_EQ(gera(QStringLiteral("METAARRECADACAO"), 1), esperadas);
    // The first and the sixth bimester give the same six lines, so the chosen period does not
    // narrow this file.
    EXPECT_EQ(gera(QStringLiteral("METAARRECADACAO"), 6), esperadas);
}

TEST_F(ArquivoSIACE, PROJECAOATUARIAL_DoDocumentoEmOrdemDeAno) {
    EXPECT_EQ(gera(QStringLiteral("PROJECAOATUARIAL"), 2), QStringList{}) << "without the document: created and left empty";

    // The fields carry the names, kinds and sizes the projection reads: ANO as four characters and
    // the two amounts with two decimals.
    Tabela doc({{QStringLiteral("ANO"), TipoCampo::Texto, 4},
                {QStringLiteral("RECEITA"), TipoCampo::Decimal, 0, 2},
                {QStringLiteral("DESPESA"), TipoCampo::Decimal, 0, 2}});
    doc.anexaCarregada({Valor("2019"), Valor(Dinheiro::deTexto(u"1500,10")), Valor(Dinheiro::deTexto(u"-12,5"))});
    doc.anexaCarregada({Valor("2018"), Valor(Dinheiro::deTexto(u"1000")), Valor(Dinheiro::deTexto(u"900,99"))});
    // The table is stored under the name the export looks up. The 2019 row goes in first, so the
    // expected order comes from the year, not from insertion.
    ASSERT_TRUE(documentos::salva(bd.banco, doc, QStringLiteral("RREO_ANEXO10.XML")));
    // The -12,5 expense shows the negative layout. It is sixteen characters long, with the amount
    // in cents (1250) after a minus sign and zeros padding in front of the sign:
    // "00000000000-1250".
    EXPECT_EQ(gera(QStringLiteral("PROJECAOATUARIAL"), 2),
              (QStringList{comFinal({"2018", Z, v("1000"), v("900,99"), Z}), comFinal({"2019", Z, v("1500,10"), "00000000000-1250", Z})}));
}

// A damaged document (a value under a name no field has, a name with a control byte, an element a packet
// does not hold) would leave the projection's amounts blank: the export stops naming the document and the
// place, and the earlier file stays.
TEST_F(ArquivoSIACE, PROJECAOATUARIAL_DocumentoDanificadoInterrompeComONome) {
    const QByteArray inicio = "<?xml version=\"1.0\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                              "<FIELD attrname=\"ANO\" fieldtype=\"string\" WIDTH=\"4\"/><FIELD attrname=\"RECEITA\" fieldtype=\"fixed\" "
                              "WIDTH=\"18\" DECIMALS=\"2\"/><FIELD attrname=\"DESPESA\" fieldtype=\"fixed\" WIDTH=\"18\" DECIMALS=\"2\"/>"
                              "</FIELDS><PARAMS/></METADATA><ROWDATA>\n";
    // nome labels the trace, linhas holds the rows put after the header, and problema is a piece
    // of text the export's message must contain.
    struct Caso {
        const char *nome;
        QByteArray linhas;
        const char *problema;
    } casos[] = {
        {"campo com outro nome", "<ROW ANO=\"2018\" RECEITAS=\"10\" DESPESA=\"9\"/>", "atributo 'RECEITAS' desconhecido em ROW"},
        {"byte de controle no nome", "<ROW ANO=\"2018\" RECEITA\x01=\"10\" DESPESA=\"9\"/>", "RECEITA"},
        {"elemento desconhecido", "<ROW ANO=\"2018\" RECEITA=\"10\" DESPESA=\"9\"/><LINHA ANO=\"2019\"/>",
         "elemento 'LINHA' inesperado dentro de ROWDATA"},
    };
    // Each case starts from a fresh earlier file and replaces the stored document, so one case's
    // result does not carry into the next.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        {
            // The inner block closes the file when f leaves scope, so "ANTERIOR" is on disk before
            // the export runs.
            QFile f(pasta() + QStringLiteral("PROJECAOATUARIAL.TXT"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("ANTERIOR\r\n");
        }
        // UPDATE OR INSERT ... MATCHING keeps one document under the name, so this case's damaged
        // packet replaces the previous case's.
        fb::executa(bd.banco, "UPDATE OR INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?) MATCHING (NOMEARQUIVO)",
                    {Valor("RREO_ANEXO10.XML"), Valor(inicio + c.linhas + "\n</ROWDATA></DATAPACKET>")});
        const ResultadoSIACE r = executa({QStringLiteral("PROJECAOATUARIAL")}, 2);
        // The damaged packet must end the run as Interrompida, not as a success with blank
        // amounts.
        EXPECT_EQ(r.situacao, ResultadoSIACE::Situacao::Interrompida);
        EXPECT_TRUE(r.mensagem.contains(QStringLiteral("\"RREO_ANEXO10.XML\""))) << r.mensagem.toStdString();
        EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(c.problema))) << r.mensagem.toStdString();
        EXPECT_TRUE(r.mensagem.contains(QStringLiteral("(linha 3, coluna "))) << r.mensagem.toStdString();
        // The earlier file's single line is still all it holds, so no partial file took its place.
        EXPECT_EQ(linhas(pasta() + QStringLiteral("PROJECAOATUARIAL.TXT")), QStringList{QStringLiteral("ANTERIOR")});
    }
}

// Bimester 2 is March and April. Only accounts of company 8 mapped to a fund account count, so X1
// (company 1) and O1 (121...) are left out. March's C1 is 100 - 30 = 70; the 999 of 28 February
// and the 777 of 1 May fall outside the months.
TEST_F(ArquivoSIACE, ESPECIFPREV_SaldosDoFundoPorMesNosLimitesDoMes) {
    dados(R"SQL(
INSERT INTO DESCON (CONTA, EMPRESA, BALCO_TCE) VALUES ('C1', 8, '111110101');
INSERT INTO DESCON (CONTA, EMPRESA, BALCO_TCE) VALUES ('B1', 8, '111120101');
INSERT INTO DESCON (CONTA, EMPRESA, BALCO_TCE) VALUES ('A1', 8, '114110000');
INSERT INTO DESCON (CONTA, EMPRESA, BALCO_TCE) VALUES ('O1', 8, '121000000');
INSERT INTO DESCON (CONTA, EMPRESA, BALCO_TCE) VALUES ('X1', 1, '111110101');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD) VALUES ('C1', 1);
INSERT INTO DESCON_DETALHE (CONTA, CONTAD) VALUES ('B1', 1);
INSERT INTO DESCON_DETALHE (CONTA, CONTAD) VALUES ('A1', 1);
INSERT INTO DESCON_DETALHE (CONTA, CONTAD) VALUES ('O1', 1);
INSERT INTO DESCON_DETALHE (CONTA, CONTAD) VALUES ('X1', 1);
INSERT INTO ORDCAI (ID, CONTA, CONTAD, DTLAN, CREDI, DEBIT) VALUES (1, 'C1', 1, '2017-03-01', 100, 0);
INSERT INTO ORDCAI (ID, CONTA, CONTAD, DTLAN, CREDI, DEBIT) VALUES (2, 'C1', 1, '2017-03-31', 0, 30);
INSERT INTO ORDCAI (ID, CONTA, CONTAD, DTLAN, CREDI, DEBIT) VALUES (3, 'C1', 1, '2017-02-28', 999, 0);
INSERT INTO ORDCAI (ID, CONTA, CONTAD, DTLAN, CREDI, DEBIT) VALUES (4, 'C1', 1, '2017-04-01', 5, 0);
INSERT INTO ORDCAI (ID, CONTA, CONTAD, DTLAN, CREDI, DEBIT) VALUES (5, 'B1', 1, '2017-03-15', 1000.50, 0);
INSERT INTO ORDCAI (ID, CONTA, CONTAD, DTLAN, CREDI, DEBIT) VALUES (6, 'A1', 1, '2017-04-30', 250, 0);
INSERT INTO ORDCAI (ID, CONTA, CONTAD, DTLAN, CREDI, DEBIT) VALUES (7, 'A1', 1, '2017-05-01', 777, 0);
INSERT INTO ORDCAI (ID, CONTA, CONTAD, DTLAN, CREDI, DEBIT) VALUES (8, 'X1', 1, '2017-03-10', 444, 0);
INSERT INTO ORDCAI (ID, CONTA, CONTAD, DTLAN, CREDI, DEBIT) VALUES (9, 'O1', 1, '2017-03-10', 555, 0);
)SQL");
    // Each month's amounts are that month's movements, not running balances: April's C1 is 5, not
    // 70 + 5. The second field carries the 111110101 account, the third the 114110000 one, and the
    // fourth the 111120101 one.
    EXPECT_EQ(gera(QStringLiteral("ESPECIFPREV"), 2),
              (QStringList{comFinal({"03", v("70"), Z, v("1000,50")}), comFinal({"04", v("5"), v("250"), Z})}));
}

// The 2016 exercise makes 29 February the month's last day, so the 1000 on that date counts in
// February while the 7777 of 1 March does not. Company 2's ficha 201 and element 11.06 appear in
// no field.
TEST_F(ArquivoSIACE, DESPESATOTALPESSOALPE_FevereiroBissextoSemCamaraNemElementosSemCampo) {
    dados(R"SQL(
UPDATE CADCLI SET MEXER = '2016';
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, SUBFUNCAO) VALUES (101, 1, 'N', '04', '122');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, SUBFUNCAO) VALUES (201, 2, 'N', '01', '031');
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA, CATEC) VALUES (1, '2016-01-05', 5000, 101, '3.1.90.11.01');
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA, CATEC) VALUES (2, '2016-01-05', 500, 101, '3.1.90.11.06');
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA, CATEC) VALUES (3, '2016-01-05', 900, 201, '3.1.90.11.01');
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA, CATEC) VALUES (4, '2016-01-05', 100, 101, '3.1.90.13.99');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '2016-02-29', 1000);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 2, '2016-03-01', 7777);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 3, '2016-01-31', 100);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (1, 4, 1, '2016-02-10', -50);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (2, 1, '2016-02-10', 500);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (3, 1, '2016-02-10', 900);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (4, 1, '2016-01-15', 12.5);
)SQL");
    // vencVantagens ... outrasDespesasPessoal, "N", despAnteriores and the four without source.
    const auto linha = [](const char *mes, const QString &venc, const QString &salarioFamilia) {
        // Each line has 22 fields, each followed by ";". The month comes first, the two amounts
        // sit in the second and fifth places, "N" is the seventeenth, and Z fills the rest.
        QString l = QString::fromLatin1(mes) + u';' + venc + u';' + Z + u';' + Z + u';' + salarioFamilia + u';';
        for (int i = 0; i < 11; ++i) l += Z + u';';
        l += QStringLiteral("N;");
        for (int i = 0; i < 5; ++i) l += Z + u';';
        return l;
    };
    // January's 100 is the liquidation of 31 January, and 12.50 is that of element 13.99.
    // February's 950 is the 1000 liquidated less the 50 annulment (NUMSUBA 1). The committed
    // amounts themselves (5000, 500, 900) appear nowhere.
    EXPECT_EQ(gera(QStringLiteral("DESPESATOTALPESSOALPE"), 1),
              (QStringList{linha("01", v("100"), v("12,50")), linha("02", v("950"), Z)}));
}

// In bimester 1 the initial dotation (1000 and 500) appears only in January's lines. The updated
// dotation adds each month's additions: 1000 + 200 = 1200 in January, then 1200 - 100 = 1100 in
// February, leaving out March's 7777. Function 99 (ficha 199) yields no line even with 100
// committed.
TEST_F(ArquivoSIACE, DESPFUNCAOSUBFUNCAO_DotacaoSoEmJaneiroAnulacoesEFuncao99) {
    dados(R"SQL(
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, SUBFUNCAO, DOTAC) VALUES (101, 1, 'N', '04', '122', 1000);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, SUBFUNCAO, DOTAC) VALUES (201, 2, 'N', '01', '031', 500);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, SUBFUNCAO, DOTAC) VALUES (199, 1, 'N', '99', '999', 50);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FUNCAO, SUBFUNCAO) VALUES (902, 1, 'S', '321110100', '04', '122');
INSERT INTO DESALD (CODIGO, FICHA, DTLAN, VALOR) VALUES (1, 101, '2017-01-15', 200);
INSERT INTO DESALD (CODIGO, FICHA, DTLAN, VALOR) VALUES (2, 101, '2017-02-10', -100);
INSERT INTO DESALD (CODIGO, FICHA, DTLAN, VALOR) VALUES (3, 101, '2017-03-01', 7777);
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA) VALUES (11, '2017-01-10', 300, 101);
INSERT INTO DESPES (PKEMP, PKEMPA, DATAE, VADEM, FICHA) VALUES (12, 11, '2017-02-05', -40, 101);
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA, CFPRO_ANT) VALUES (13, '2017-02-07', -25, 902, '10.301.0002.2010');
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA) VALUES (14, '2017-01-10', 100, 199);
INSERT INTO DESPES (PKEMP, PKEMPA, DATAE, VADEM, FICHA) VALUES (15, 11, '2017-03-01', -60, 101);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (11, 1, '2017-01-20', 120);
)SQL");
    // Every line ends with one more field holding a single space, after the comFinal fields.
    const QString fim = QStringLiteral(" ;");
    // The month field has no leading zero ("1", "2"). Company 2's line has type "03" and company
    // 1's has "01", and within each month the "03" line is expected first.
    EXPECT_EQ(gera(QStringLiteral("DESPFUNCAOSUBFUNCAO"), 1),
              (QStringList{
                  comFinal({"1", "03", v("500"), v("500"), Z, Z, Z, "01", "031"}) + fim,
                  comFinal({"1", "01", v("1000"), v("1200"), v("300"), v("120"), Z, "04", "122"}) + fim,
                  comFinal({"2", "03", Z, v("500"), Z, Z, Z, "01", "031"}) + fim,
                  // The month's commitments net of its annulments, plus what was annulled: nothing was committed.
                  comFinal({"2", "01", Z, v("1100"), Z, Z, v("40"), "04", "122"}) + fim,
                  // The cancelled payable of an earlier year (PKEMP 13, extra-budgetary line 902) is neither
                  // a commitment nor an annulment of the year: no line of its former function 10.301.
              }));
}

// Bimester 2 brings a March line although March has no movement. It holds only the updated
// dotation of 1000, and the initial dotation is empty because March is not January.
TEST_F(ArquivoSIACE, DESPFUNCAOSUBFUNCAO_CancelamentoDeRestosNaoEntraComoEmpenho) {
    dados(R"SQL(
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, SUBFUNCAO, DOTAC) VALUES (101, 1, 'N', '04', '122', 1000);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FUNCAO, SUBFUNCAO) VALUES (902, 1, 'S', '321110100', '04', '122');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FUNCAO, SUBFUNCAO) VALUES (903, 1, 'S', '321210100', '12', '361');
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA) VALUES (11, '2017-04-03', 300, 101);
INSERT INTO DESPES (PKEMP, PKEMPA, DATAE, VADEM, FICHA) VALUES (12, 11, '2017-04-20', -100, 101);
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA, CFPRO_ANT) VALUES (13, '2017-04-07', -750, 902, '10.301.0002.2010');
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA) VALUES (14, '2017-04-08', -80, 903);
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA) VALUES (15, '2017-04-09', 1950, 902);
)SQL");
    // April: 300 committed, 100 of it annulled; the cancellations of payables of earlier years (750 under
    // the former programme 10.301, 80 on the education line) and the payable's own row add nothing.
    const QString fim = QStringLiteral(" ;");
    EXPECT_EQ(gera(QStringLiteral("DESPFUNCAOSUBFUNCAO"), 2),
              (QStringList{comFinal({"3", "01", Z, v("1000"), Z, Z, Z, "04", "122"}) + fim,
                           comFinal({"4", "01", Z, v("1000"), v("300"), Z, v("100"), "04", "122"}) + fim}));
}

// Only the 95-prefixed ficha 2 feeds the deduction lines: its budget of -1000 becomes 1000 in both
// months' type 2 lines. The -30 received on the 99-prefixed ficha 3 appears nowhere.
TEST_F(ArquivoSIACE, DEDUCAORECEITA_SinalInvertidoEPrevisaoSoNoSegundoMes) {
    dados(R"SQL(
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (1, 1, 'N', '1722.01.01');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (2, 1, 'N', '95.1722.01.01');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (3, 1, 'N', '99.1112.02');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (4, 1, 'N', '1112.02.00');
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (2, 1, '95.1722.01.01', -1000);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (1, 2, 1, '2017-03-10', -500);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (2, 2, 1, '2017-04-10', 200);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (3, 3, 4, '2017-03-12', -30);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (4, 2, 1, '2017-02-28', -999);
INSERT INTO PREREC (CODRE, VMARCO, VABRIL) VALUES ('9517.22', -100, -120);
INSERT INTO PREREC (CODRE, VMARCO, VABRIL) VALUES ('1112.02', 4000, 5000);
)SQL");
    // March's -500 becomes +500.00 ("...050000") and April's +200 becomes -200.00 ("...-20000").
    // The sign is inverted, the amount is in cents, and it is padded to sixteen characters. Type 3
    // exists only for April, from the 9517.22 row's -120, and the 999 of 28 February falls outside
    // the bimester.
    EXPECT_EQ(gera(QStringLiteral("DEDUCAORECEITA"), 2),
              (QStringList{juntos({"03", v("1000"), "2"}), juntos({"04", v("1000"), "2"}), juntos({"04", v("120"), "3"}),
                           juntos({"03", "0000000000050000", "4"}), juntos({"04", "0000000000-20000", "4"})}));
}

// Ficha 10 (7210...) fills the second field and ficha 11 (8300...) fills the fourth. Ficha 12
// (1210...) and its 9999 appear nowhere.
TEST_F(ArquivoSIACE, RECEITAINTRA_PrevisaoInicialSoEmJaneiro) {
    dados(R"SQL(
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (10, 1, 'N', '7210.29.01');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (11, 1, 'N', '8300.00');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (12, 1, 'N', '1210.29.01');
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (10, 1, '7210.29.01', 800);
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (11, 1, '8300.00', 50);
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (12, 1, '1210.29.01', 9999);
INSERT INTO RECEIT (CODIGO, FICHA, DTLAN, VAREC) VALUES (1, 10, '2017-01-31', 70);
INSERT INTO RECEIT (CODIGO, FICHA, DTLAN, VAREC) VALUES (2, 10, '2017-02-01', 80);
INSERT INTO RECEIT (CODIGO, FICHA, DTLAN, VAREC) VALUES (3, 11, '2017-02-28', 5);
INSERT INTO RECEIT (CODIGO, FICHA, DTLAN, VAREC) VALUES (4, 12, '2017-02-28', 9999);
)SQL");
    // Type 1, with the budget's 800 and 50, appears only for January, and type 2 for both months.
    // Type 4 splits receipts by date: 70 on 31 January, 80 on 1 February, and the 8300 line's 5 in
    // February only.
    EXPECT_EQ(gera(QStringLiteral("RECEITAINTRA"), 1),
              (QStringList{juntos({"01", v("800"), "1", v("50")}), juntos({"01", v("800"), "2", v("50")}),
                           juntos({"02", v("800"), "2", v("50")}), juntos({"01", v("70"), "4", Z}), juntos({"02", v("80"), "4", v("5")})}));
}

// The two credit operations trade fields with the exercise. Before the exercise is set to 2018,
// 2112.00.1.1 (2000) goes to recRetOpCred and 2114.99.00 (1000) to recOutOpCred; afterwards it is
// the other way round.
TEST_F(ArquivoSIACE, RECEITACAPITAL_OperacoesDeCreditoPeloExercicio) {
    const char *dadosCapital = R"SQL(
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (20, 1, 'N', '2114.99.00');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (21, 1, 'N', '2112.00.1.1');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (22, 1, 'N', '99.2212.00');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (23, 1, 'N', '2212.00');
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (20, 1, '2114.99.00', 1000);
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (21, 1, '2112.00.1.1', 2000);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (1, 22, 23, '2017-03-10', -30);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (2, 22, 23, '2018-03-10', -30);
)SQL";
    dados(dadosCapital);
    // MES, recAlienacao, recAmort, recTransfCapital, recConvenios, outRecCap, recRetOpCred, recPrivat,
    // recRefDivida, recOutOpCred, deducoes, TIPO.
    const auto linha = [](const QString &retOp, const QString &outOp, const QString &deducoes, const char *tipo) {
        // Builds the March line of twelve joined fields, with the retOp and outOp amounts in the
        // seventh and tenth places.
        return juntos({"03", Z, Z, Z, Z, Z, retOp, Z, Z, outOp, deducoes, tipo});
    };
    QStringList l = gera(QStringLiteral("RECEITACAPITAL"), 2);
    // Type 3 comes only for April, the bimester's second month, while types 2 and 4 come for both
    // months.
    ASSERT_EQ(chaves(l), (QStringList{"03/2", "04/2", "04/3", "03/4", "04/4"}));
    EXPECT_EQ(l[0], linha(v("2000"), v("1000"), Z, "2"));
    // The -30 deduction of March 2017 (99-prefixed ficha 22, deducting from 23) shows as 30 in the
    // deductions field.
    EXPECT_EQ(l[3], juntos({"03", Z, Z, Z, Z, Z, Z, Z, Z, Z, v("30"), "4"})) << "deductions as a positive amount";

    // Only the exercise changes: the same forecasts are generated again and the count of lines
    // stays at 5.
    dados("UPDATE CADCLI SET MEXER = '2018';");
    l = gera(QStringLiteral("RECEITACAPITAL"), 2);
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[0], linha(v("1000"), v("2000"), Z, "2"));
}

// In bimester 2 the forecast rows of 9111.02 are deductions, shown positive, and the 99-prefixed
// ficha 2 carries the receipt deductions.
TEST_F(ArquivoSIACE, RECEITACORRENTE_TiposDeLinhaDoSegundoBimestre) {
    dados(R"SQL(
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (1, 1, 'N', '1112.02.00');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (2, 1, 'N', '99.1112.02');
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (1, 1, '1112.02.00', 1200);
INSERT INTO RECEIT (CODIGO, FICHA, DTLAN, VAREC) VALUES (1, 1, '2017-04-30', 99.99);
INSERT INTO RECEIT (CODIGO, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (2, 2, 1, '2017-04-18', -12.50);
INSERT INTO PREREC (CODRE, VMARCO, VABRIL) VALUES ('1112.02.00', 10, 20);
INSERT INTO PREREC (CODRE, VMARCO, VABRIL) VALUES ('9111.02', -1, -2);
)SQL");
    const QStringList l = gera(QStringLiteral("RECEITACORRENTE"), 2);
    ASSERT_EQ(chaves(l), (QStringList{"03/2", "04/2", "04/3", "03/4", "04/4"}));
    const auto campo = [](const QString &linha, int i) { return linha.section(u';', i, i); };
    // recIPTU is the 10th field after MES; deducoesExcFundeb the last before TIPO.
    EXPECT_EQ(campo(l[0], 10), v("1200"));
    EXPECT_EQ(campo(l[2], 10), v("20")) << "the forecast of the bimester's second month";
    EXPECT_EQ(campo(l[2], 21), v("2")) << "forecast deductions as a positive amount";
    // April's type 4 line holds the 99.99 received on 30 April and ficha 2's -12.50 made positive.
    // March's type 4 line stays empty because nothing was received in March.
    EXPECT_EQ(campo(l[4], 10), v("99,99"));
    EXPECT_EQ(campo(l[4], 21), v("12,50"));
    EXPECT_EQ(campo(l[3], 10), Z);
}

TEST_F(ArquivoSIACE, DESPESAS_TiposDeLinhaEPrevisaoDosTitulosPeloEmpenhado) {
    dados(R"SQL(
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC) VALUES (30, 1, 'N', '4', '5', '90', '64', 100);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC) VALUES (31, 1, 'N', '3', '1', '90', '11', 700);
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA, CATEGORIA, ELEMENTO, CATEC) VALUES (31, '2017-04-05', 60, 30, '4', '64', '4.5.90.64.00');
INSERT INTO DESPES (PKEMP, PKEMPA, DATAE, VADEM, FICHA, CATEGORIA, ELEMENTO, CATEC) VALUES (32, 31, '2017-04-20', -10, 30, '4', '64', '4.5.90.64.00');
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA, CATEGORIA, ELEMENTO, CATEC) VALUES (33, '2017-03-31', 300, 31, '3', '11', '3.1.90.11.01');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (33, 1, '2017-04-02', 300);
INSERT INTO CRODES (CODIGO, CATEGORIA, GRUPO, VMARCO, VABRIL) VALUES (1, '4', '5', 888, 999);
INSERT INTO CRODES (CODIGO, CATEGORIA, GRUPO, VMARCO, VABRIL) VALUES (2, '3', '1', 55, 66);
)SQL");
    const QStringList capital = gera(QStringLiteral("DESPESACAPITAL"), 2);
    // There are nine keys: types 2, 4, 5 and 6 for both months, and type 3 only for April.
    ASSERT_EQ(chaves(capital), (QStringList{"03/2", "04/2", "04/3", "03/4", "04/4", "03/5", "04/5", "03/6", "04/6"}));
    // MES, despInvest, despInvFinan, despAmortDivInt, despAmortDivExt, despAmortDivMob, despOutDespCap,
    // aquisicaoTitulos, concEmprestimos, incentContrib, incentInstFinan, TIPO.
    EXPECT_EQ(capital[2], juntos({"04", Z, v("999"), Z, Z, Z, Z, v("60"), Z, Z, Z, "3"}));
    EXPECT_EQ(capital[4], juntos({"04", Z, Z, Z, Z, Z, Z, v("60"), Z, Z, Z, "4"}));
    EXPECT_EQ(capital[8], juntos({"04", Z, Z, Z, Z, Z, Z, v("10"), Z, Z, Z, "6"})) << "annulled made positive";

    const QStringList corrente = gera(QStringLiteral("DESPESACORRENTE"), 2);
    // Ten keys here, because type 3 comes for both months in the current series.
    ASSERT_EQ(chaves(corrente), (QStringList{"03/2", "04/2", "03/3", "04/3", "03/4", "04/4", "03/5", "04/5", "03/6", "04/6"}));
    // March's type 3 line takes CRODES's March value of 55 for category 3, group 1.
    EXPECT_EQ(corrente[2], juntos({"03", v("55"), Z, Z, Z, "3"}));
    // The 300 committed on 31 March counts in March's type 4 line.
    EXPECT_EQ(corrente[4], juntos({"03", v("300"), Z, Z, Z, "4"}));
    EXPECT_EQ(corrente[6], juntos({"03", Z, Z, Z, Z, "5"})) << "liquidated in April, after the month's end";
    EXPECT_EQ(corrente[7], juntos({"04", Z, Z, Z, Z, "5"})) << "a March commitment is not April's";
}

TEST_F(ArquivoSIACE, DESPESAS_RestosAPagarDeExerciciosAnterioresNaoSaoEmpenhosDoMes) {
    // The year's budget: one current and one capital line, each with a commitment in January. Prior-year
    // payables live on extra-budgetary lines (BALCO 3211...): their rows in the commitments table, their
    // liquidations and their cancellations are no expenditure of the year.
    dados(R"SQL(
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC) VALUES (31, 1, 'N', '3', '3', '90', '39', 500);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC) VALUES (32, 1, 'N', '4', '4', '90', '52', 800);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO) VALUES (901, 1, 'S', '321110100', '3', '3', '90', '39');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO) VALUES (902, 1, 'S', '321210100', '4', '4', '90', '52');
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA, CATEGORIA, ELEMENTO, CATEC) VALUES (1, '2017-01-10', 120, 31, '3', '39', '3.3.90.39.00');
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA, CATEGORIA, ELEMENTO, CATEC) VALUES (2, '2017-01-11', 200, 32, '4', '52', '4.4.90.52.00');
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA, CATEGORIA, ELEMENTO, CATEC) VALUES (3, '2017-01-02', 1950, 901, '3', '39', '3.3.90.39.00');
INSERT INTO DESPES (PKEMP, DATAE, VADEM, FICHA, CATEGORIA, ELEMENTO, CATEC) VALUES (4, '2017-01-02', 640, 902, '4', '52', '4.4.90.52.00');
INSERT INTO DESPES (PKEMP, PKEMPA, DATAE, VADEM, FICHA, CATEGORIA, ELEMENTO, CATEC) VALUES (5, 3, '2017-01-20', -50, 901, '3', '39', '3.3.90.39.00');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (3, 1, '2017-01-15', 700);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '2017-01-16', 20);
)SQL");
    const QStringList corrente = gera(QStringLiteral("DESPESACORRENTE"), 1);
    // There are eleven keys: type 1 only for January, and types 2 to 6 for both months.
    ASSERT_EQ(chaves(corrente), (QStringList{"01/1", "01/2", "02/2", "01/3", "02/3", "01/4", "02/4", "01/5", "02/5", "01/6", "02/6"}));
    // MES, despPesEncSoc, despJurEncDivInt, despJurEncDivExt, despOutDespCor, TIPO.
    EXPECT_EQ(corrente[0], juntos({"01", Z, Z, Z, v("500"), "1"}));
    EXPECT_EQ(corrente[5], juntos({"01", Z, Z, Z, v("120"), "4"})) << "committed in January: the year's 120, not 1 950 more";
    // Only ficha 31's liquidation of 20 counts; the 700 liquidated for the payable on ficha 901
    // does not.
    EXPECT_EQ(corrente[7], juntos({"01", Z, Z, Z, v("20"), "5"}));
    // The -50 annulment of PKEMP 3 on the extra-budgetary line leaves January's type 6 empty.
    EXPECT_EQ(corrente[9], juntos({"01", Z, Z, Z, Z, "6"}));

    const QStringList capital = gera(QStringLiteral("DESPESACAPITAL"), 1);
    // The capital keys skip 01/3, because type 3 appears only for February here.
    ASSERT_EQ(chaves(capital), (QStringList{"01/1", "01/2", "02/2", "02/3", "01/4", "02/4", "01/5", "02/5", "01/6", "02/6"}));
    EXPECT_EQ(capital[4], juntos({"01", v("200"), Z, Z, Z, Z, Z, Z, Z, Z, Z, "4"}));
}

namespace {

// Builds an annex table of five columns from rows of text. The first value becomes the integer SEQ
// and the other four become amounts, in the order given.
Tabela anexo4(std::initializer_list<std::array<const char *, 5>> linhas) {
    Tabela t({{QStringLiteral("SEQ"), TipoCampo::Inteiro},
              {QStringLiteral("PREV_INICIAL"), TipoCampo::Decimal, 0, 2},
              {QStringLiteral("PREV_ATUAL"), TipoCampo::Decimal, 0, 2},
              {QStringLiteral("PERIODO"), TipoCampo::Decimal, 0, 2},
              {QStringLiteral("EMPENHADO"), TipoCampo::Decimal, 0, 2}});
    for (const auto &l : linhas)
        t.anexaCarregada({Valor(QString::fromLatin1(l[0]).toInt()), Valor(Dinheiro::deTexto(QString::fromLatin1(l[1]))),
                          Valor(Dinheiro::deTexto(QString::fromLatin1(l[2]))), Valor(Dinheiro::deTexto(QString::fromLatin1(l[3]))),
                          Valor(Dinheiro::deTexto(QString::fromLatin1(l[4])))});
    return t;
}

} // namespace

// Bimester 2 needs the annexes of months 03 and 04, and only month 03's is stored.
TEST_F(ArquivoSIACE, PREVIDENCIA_SoComOsAnexosDosDoisMeses) {
    // A file of an earlier run stays when an annex is missing.
    QFile antigo(pasta() + QStringLiteral("RECEITAPREV.TXT"));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("ANTERIOR\r\n");
    antigo.close();
    ASSERT_TRUE(documentos::salva(bd.banco, anexo4({{"4", "1", "2", "3", "0"}}), QStringLiteral("BIM03_RREO_ANEXO04_SICONFI.XML")));
    const ResultadoSIACE r = executa({QStringLiteral("RECEITAPREV"), QStringLiteral("DESPESAPREV")}, 2);
    // ok() holds although nothing was written, because a missing annex is a warning, not a
    // failure.
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.arquivos.isEmpty());
    EXPECT_EQ(linhas(pasta() + QStringLiteral("RECEITAPREV.TXT")), QStringList{QStringLiteral("ANTERIOR")});
    EXPECT_EQ(linhas(pasta() + QStringLiteral("DESPESAPREV.TXT")), QStringList{QStringLiteral("<sem arquivo>")});
    // Not a plain success: each file chosen and not written is named with the annex it lacks, and the
    // file of an earlier run is said to be one.
    ASSERT_EQ(r.avisos.size(), 2) << r.textoFinal().toStdString();
    const QString receita = r.avisos[0], despesa = r.avisos[1];
    EXPECT_TRUE(receita.startsWith(QStringLiteral("RECEITAPREV.TXT não foi gerado: falta o demonstrativo previdenciário do RREO (Anexo 04) do mês 04 (BIM04_RREO_ANEXO04_SICONFI.XML)."))) << receita.toStdString();
    EXPECT_TRUE(receita.contains(QStringLiteral("LC101 >> RREO >> ANEXO 04"))) << receita.toStdString();
    EXPECT_TRUE(receita.endsWith(QStringLiteral("O RECEITAPREV.TXT que está na pasta é de uma geração anterior."))) << receita.toStdString();
    EXPECT_TRUE(despesa.startsWith(QStringLiteral("DESPESAPREV.TXT não foi gerado: falta"))) << despesa.toStdString();
    EXPECT_FALSE(despesa.contains(QStringLiteral("geração anterior"))) << despesa.toStdString();
    // The final text is the completion message followed by each warning on its own line, in the
    // chosen files' order.
    EXPECT_EQ(r.textoFinal(), MsgSIACEConcluida + u'\n' + receita + u'\n' + despesa);

    // Both annexes missing: both months named. A pension file not chosen is no warning.
    const ResultadoSIACE outro = executa({QStringLiteral("DESPESAPREV"), QStringLiteral("METAARRECADACAO")}, 3);
    ASSERT_EQ(outro.avisos.size(), 1);
    EXPECT_TRUE(outro.avisos[0].contains(QStringLiteral("dos meses 05 e 06 (BIM05_RREO_ANEXO04_SICONFI.XML, BIM06_RREO_ANEXO04_SICONFI.XML)")))
        << outro.avisos[0].toStdString();
    EXPECT_TRUE(executa({QStringLiteral("METAARRECADACAO")}, 3).avisos.isEmpty());
}

// BIM03 holds SEQ 4, 8 and 11, and BIM04 holds only SEQ 11. Rows 4 and 8 add into the second
// field, and SEQ 11 fills contribPat, so April's second field is empty.
TEST_F(ArquivoSIACE, RECEITAPREV_AnexoMaisAsReceitasDoFundo) {
    ASSERT_TRUE(documentos::salva(bd.banco, anexo4({{"4", "1", "2", "3", "0"}, {"8", "10", "20", "30", "0"}, {"11", "100", "200", "300", "0"}}),
                                  QStringLiteral("BIM03_RREO_ANEXO04_SICONFI.XML")));
    ASSERT_TRUE(documentos::salva(bd.banco, anexo4({{"11", "100", "200", "400", "0"}}), QStringLiteral("BIM04_RREO_ANEXO04_SICONFI.XML")));
    dados(R"SQL(
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (40, 8, 'N', '7210.29');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, FONGRUPO) VALUES (41, 8, 'N', '1990.00', '00');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (42, 1, 'N', '7210.29');
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (40, 8, '7210.29', 300);
INSERT INTO RECEIT (CODIGO, FICHA, DTLAN, VAREC) VALUES (1, 40, '2017-03-31', 30);
INSERT INTO RECEIT (CODIGO, FICHA, DTLAN, VAREC) VALUES (2, 42, '2017-03-31', 9999);
INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, EMPRESA, EMPRESA_DESTINO, VALOR, DTLAN, FICHARECEITA, BALCO_TCED)
  VALUES (1, 1, 8, 55, '2017-03-05', 41, '451120200');
INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, EMPRESA, EMPRESA_DESTINO, VALOR, DTLAN, FICHARECEITA, BALCO_TCED)
  VALUES (2, 1, 8, 66, '2017-03-06', 41, '451120100');
)SQL");
    // MES, contribPat, contribServAtivo, contribSerInatPens, recPatrimoniais, alienacaoBens, outrasRecCap,
    // compPrev, outrasRec, Tipo, contribPatAnterior, repassesPrev, receitasPrevIntra, deducoesreceita,
    // planoFinRecursosCobertura, planoFinRepassePagResp, then four more.
    const auto linha = [](const char *mes, const QString &contribPat, const QString &ativo, const char *tipo, const QString &intra,
                          const QString &repasse) {
        return comFinal({mes, contribPat, ativo, Z, Z, Z, Z, Z, Z, tipo, Z, Z, intra, Z, Z, repasse, Z, Z, Z, Z, Z});
    };
    // Type 2 takes PREV_ATUAL (200, and 2 + 20 = 22), and type 4 takes PERIODO (300 and 3 + 30 =
    // 33 in March, 400 in April); PREV_INICIAL appears nowhere. The intra amounts come from
    // company 8's ficha 40: the budget of 300 in type 2 and the 30 received in March in type 4,
    // while company 1's 9999 is left out. The transfer of 55 (BALCO_TCED 451120200) is the
    // repasse; the 66 (451120100) is not.
    EXPECT_EQ(gera(QStringLiteral("RECEITAPREV"), 2),
              (QStringList{linha("03", v("200"), v("22"), "2", v("300"), Z), linha("04", v("200"), Z, "2", v("300"), Z),
                           linha("03", v("300"), v("33"), "4", v("30"), v("55")), linha("04", v("400"), Z, "4", Z, Z)}));
}
