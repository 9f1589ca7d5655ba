// The field formatter and the text helpers: each code character by character, as the court's validator
// reads them.

#include "engine/formata.h"
#include "engine/registro.h"
#include "engine/arquivo_sicom.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <ostream>

#include "qstring_print.h"

namespace {

struct CasoCampo {
    const char *codigo;
    int largura;
    QString valor;
    QString esperado;
};

} // namespace

TEST(FormataCampo, CodigosDoLeiaute) {
    const QString crlf = QStringLiteral("\r\n");
    const CasoCampo casos[] = {
        // ST: cut to the width, trailing blanks dropped, leading kept, empty gives one blank.
        {"ST", 20, "", " ;"},
        {"ST", 20, "   ", " ;"},
        {"ST", 5, "abcdefgh", "abcde;"},
        {"ST", 10, "  ab  ", "  ab;"},
        {"ST", 50, "a;b", "ab;"},
        {"ST", 50, "x" + crlf + "y", "xy;"},
        {"ST", 50, "x\ty\t\r", "xy;"},            // control characters dropped, inside too
        {"ST", 50, "x\ry", "xy;"},                // a lone CR would end the record: dropped
        {"ST", 50, "x\r;\ny", "xy;"},
        {"ST", 3, "a;;bcd", "abc;"},              // cut after the clean-up
        {"ST", 0, "abc", " ;"},
        {"ST", 10, "Ação", "Ação;"},
        // SE: exactly the width.
        {"SE", 5, "ab", "ab   ;"},
        {"SE", 3, "abcdef", "abc;"},
        {"SE", 4, "", "    ;"},
        // IN / TF: "." and "," removed, zeros in front, never cut.
        {"IN", 4, "7", "0007;"},
        {"IN", 2, "12345", "12345;"},
        {"TF", 2, "", "00;"},
        {"IN", 6, "1.234,5", "012345;"},
        {"TF", 2, "10", "10;"},
        {"IN", 4, "  7", "0  7;"},                 // the zeros go in front of the blanks
        {"IN", 3, " 7 ", "0 7 ;"},
        {"IN", 3, "   ", "000   ;"},
        // VL: decimal comma fixed, places by the code's digit.
        {"VL", 14, "1234,5", "1234,50;"},
        {"VL4", 14, "-0,5", "-0,5000;"},
        {"VL", 14, "", "0,00;"},
        {"VL0", 14, "3", "3,00;"},
        {"VLX", 14, "3", "3,00;"},
        {"VL3", 14, "1,2345", "1,235;"},          // half away from zero when written
        {"VL", 14, "1,005", "1,01;"},
        {"VL", 14, "-1,005", "-1,01;"},
        {"VL", 14, "-0,001", "0,00;"},            // never "-0,00"
        {"VL", 14, "0,00005", "0,00;"},           // read to four places, ties to even: 0,0000
        {"VL4", 14, "0,00015", "0,0002;"},        // ties to even: 0,0002
        {"VL4", 14, "0,00025", "0,0002;"},
        {"VL6", 14, "1,5", "1,500000;"},
        {"VL", 3, "1234,5", "1234,50;"},          // never cut: a cut amount is another amount
        {"VL", 14, "1,999", "2,00;"},              // the whole text is read (not "1,99" of its first 4)
        {"VL", 14, " 12 ", "12,00;"},
        {"VL", 14, "12;3", "123,00;"},
        {"VL", 20, "12345678901234,5678", "12345678901234,57;"},
        // VZ: two places, zeros in front, sign over the first character.
        {"VZ", 8, "1,5", "00001,50;"},
        {"VZ", 8, "-1,5", "-0001,50;"},
        {"VZ", 4, "-1,5", "-1,50;"},               // the sign does not take a digit's place
        {"VZ", 4, "12345,5", "12345,50;"},
        // Dates: the width does not matter; blank gives an empty field.
        {"DS", 8, "05/03/2017", "05032017;"},
        {"DTR", 10, "05/03/2017", "2017-03-05;"},
        {"DB", 2, "05/03/2017", "05/03/2017;"},
        {"DB", 10, "5/3/2017", "05/03/2017;"},
        {"DS", 8, "   ", ";"},
        {"DB", 10, "", ";"},
        // SP: punctuation of CNPJ/CPF removed, zeros in front, never cut.
        {"SP", 14, "1.234/5-6", "00000000123456;"},
        {"SP", 11, "123.456.789-01", "12345678901;"},
        {"SP", 3, "12.345", "12345;"},
        // Other codes: the cleaned text.
        {"XX", 3, "a;bcde", "abc;"},
        {"st", 5, "  a  ", "  a  ;"},              // codes are case-sensitive
        {"VLx", 14, "", "0,00;"},                  // "VL" by its first two characters
    };
    for (const CasoCampo &c : casos)
        EXPECT_EQ(formataCampo(QString::fromLatin1(c.codigo), c.largura, c.valor), c.esperado)
            << c.codigo << " " << c.largura << " '" << c.valor.toStdString() << "'";
}

TEST(FormataCampo, NenhumaQuebraOuControleDentroDoCampo) {
    // Whatever a clerk typed into an e-mail, an office, a description: no character of it may end the
    // record or reach the court as a control character, whatever the code.
    const QString sujo = QStringLiteral("a\nb\rc\td\x01" "e\x7F" "f") + QChar(0x85) + u'g' + QChar(0x2028) + u'h';
    const CasoCampo casos[] = {
        {"ST", 50, sujo, "abcdefgh;"},
        {"ST", 50, "\n", " ;"},
        {"ST", 4, "a\nb\nc\nd\ne", "abcd;"},     // the width counts what is written
        {"SE", 10, sujo, "abcdefgh  ;"},
        {"XX", 50, sujo, "abcdefgh;"},
        {"IN", 4, "1\n2", "0012;"},
        {"TF", 2, "\r7", "07;"},
        {"SP", 11, "123.456\n.789-01", "12345678901;"},
        {"VL", 14, "12\n3,4", "123,40;"},
        {"VZ", 8, "1\r,5", "00001,50;"},
    };
    for (const CasoCampo &c : casos)
        EXPECT_EQ(formataCampo(QString::fromLatin1(c.codigo), c.largura, c.valor), c.esperado) << c.codigo;
}

TEST(FormataCampo, ValorInvalidoLevantaErroNomeandoOValor) {
    const CasoCampo casos[] = {
        {"VL", 14, "abc", ""},
        {"VL", 14, "1.234,5", ""},     // no grouping inside the program
        {"VL", 14, "  ", ""},          // blank is not empty
        {"VZ", 8, "", ""},             // VZ does not take an empty value
        {"DB", 10, "31/02/2017", ""},
        {"DS", 8, "2017-03-05", ""},
        {"DTR", 10, "x", ""},
    };
    for (const CasoCampo &c : casos) {
        try {
            formataCampo(QString::fromLatin1(c.codigo), c.largura, c.valor);
            ADD_FAILURE() << "no error for " << c.codigo << " '" << c.valor.toStdString() << "'";
        } catch (const ErroConversao &e) {
            EXPECT_EQ(e.valor(), c.valor);
            EXPECT_TRUE(e.mensagem().contains(c.valor)) << e.mensagem().toStdString();
        }
    }
}

TEST(FormataValor, VirgulaFixaSemAgrupamento) {
    EXPECT_EQ(formataValor(2, Dinheiro::deTexto(u"1234567,891")), "1234567,89");
    EXPECT_EQ(formataValor(2, Dinheiro::deTexto(u"-0,005")), "-0,01");
    EXPECT_EQ(formataValor(0, Dinheiro::deTexto(u"2,5")), "3");
    EXPECT_EQ(formataValor(3, int64_t(-12)), "-12,000");
    EXPECT_EQ(formataValor(0, 7), "7");
    EXPECT_EQ(formataValor(1, qint64(1) << 40), "1099511627776,0");
    EXPECT_EQ(formataValor(2, 1.005), "1,01");             // as a person reads the binary value
    EXPECT_EQ(formataValor(2, -2.675), "-2,68");
    EXPECT_EQ(formataValor(2, 1e16), "10000000000000000,00");
    // What formataValor writes, formataCampo reads back unchanged.
    const Dinheiro d = Dinheiro::deTexto(u"-98765,4321");
    EXPECT_EQ(formataCampo(u"VL4", 20, formataValor(4, d)), formataValor(4, d) + ";");
}

TEST(TextoAuxiliar, Funcoes) {
    EXPECT_EQ(somenteNumeros(u"12.345-6/7a８"), "1234567");   // full-width digits are not "0" to "9"
    EXPECT_TRUE(estaVazio(u""));
    EXPECT_TRUE(estaVazio(u"   "));
    EXPECT_FALSE(estaVazio(u" \t "));
    EXPECT_EQ(removeQuebras(QStringLiteral("a\r\nb\rc\nd")), "abcd");
    EXPECT_EQ(removeEspacos(QStringLiteral(" a b\tc ")), "ab\tc");
    EXPECT_EQ(trocaCaractere(QStringLiteral("1.234.5"), u'.', u','), "1,234,5");
    EXPECT_EQ(repeteCaractere(3, u'x'), "xxx");
    EXPECT_EQ(repeteCaractere(0, u'x'), "");
    EXPECT_EQ(repeteCaractere(-2, u'x'), "");
    EXPECT_EQ(direita(QStringLiteral("abcdef"), 2), "ef");
    EXPECT_EQ(direita(QStringLiteral("ab"), 5), "ab");
    EXPECT_EQ(zerosEsquerda(u"12a3", 2), "23");
    EXPECT_EQ(zerosEsquerda(u"5", 3), "005");
    EXPECT_EQ(zerosEsquerda(u"", 2), "00");
    EXPECT_EQ(zerosEsquerda(u" 2 ", 2), "02");
}

TEST(TextoAuxiliar, RemoveAcentos) {
    EXPECT_EQ(removeAcentos(QStringLiteral("àâãá êé í ôõó ûúü ç ÀÂÃÁ ÊÉ Í ÔÕÓ ÛÚÜ Ç º° ª")),
              "aaaa ee i ooo uuu c AAAA EE I OOO UUU C oo a");
    EXPECT_EQ(removeAcentos(QStringLiteral("*?!@#$%´`¨^~\"'€")), QString(15, u' '));
    EXPECT_EQ(removeAcentos(QStringLiteral("P&D")), "PED");
    // Letters outside the table stay.
    EXPECT_EQ(removeAcentos(QStringLiteral("è ì ò ñ ÿ ß")), "è ì ò ñ ÿ ß");
    EXPECT_EQ(removeAcentos(QStringLiteral("CONSTRUÇÃO Nº 5 - \"ÁGUA\"")), "CONSTRUCAO No 5 -  AGUA ");
}

TEST(TextoAuxiliar, UltimoDiaMes) {
    struct {
        const char16_t *data;
        int dias;
    } casos[] = {
        {u"01.02.2016", 29}, {u"01.02.2017", 28}, {u"02/2016", 29}, {u"01/11/2017", 30},
        {u"15/04/2017", 30}, {u"15/06/2017", 30}, {u"15/09/2017", 30}, {u"15/01/2017", 31},
        {u"01/12/2017", 31}, {u"01/13/2017", 31}, {u"02/16", 29}, {u"01/02/17", 28},
        {u"01/02/2000", 29}, {u"01/02/2020", 29}, {u"01/02/1921", 28}, {u"01-02-2024", 29},
    };
    for (const auto &c : casos) EXPECT_EQ(ultimoDiaMes(c.data), c.dias) << QString::fromUtf16(c.data).toStdString();
    EXPECT_THROW(ultimoDiaMes(u"01/02/20xx"), ErroConversao);
}

TEST(Registro, MontaOLeiauteCampoACampo) {
    const QString linha = Registro()
                              .TF(2, "10")
                              .TF(2, 2)
                              .ST(22, "  EMP 1;2  ")
                              .SE(4, "ab")
                              .SP(14, "12.345.678/0001-90")
                              .VL(14, Dinheiro::deTexto(u"-1234,565"))
                              .VL(14, Dinheiro::deTexto(u"0,33335"), 4)
                              .VL(14, 5)
                              .IN(4, int64_t(7))
                              .DB(10, QDate(2017, 3, 5))
                              .DS(8, QDate())
                              .DTR(10, "05/03/2017")
                              .texto();
    EXPECT_EQ(linha, "10;02;  EMP 12;ab  ;12345678000190;-1234,57;0,3334;5,00;0007;05/03/2017;;2017-03-05;");
}

TEST(Registro, ValorMaiorQueOCampoGravadoInteiroEApontado) {
    // Amounts wider than their fields: each written whole (never cut into another amount) and named by
    // its position, width and text, for the validation log; text fields are cut as the layout asks and
    // are no problem.
    const Registro r = Registro()
                           .TF(2, "12")
                           .VL(14, Dinheiro::deTexto(u"123456789012,34"))     // 15 characters
                           .ST(3, "abcdef")
                           .VL(14, Dinheiro::deTexto(u"12345678901,23"))      // 14: fits
                           .VL(3, QStringLiteral("1234,5"))
                           .campo(u"VL4", 6, QStringLiteral("-1,5"))
                           .VZ(4, QStringLiteral("-1,5"))
                           .DS(8, QDate(2017, 5, 31));
    EXPECT_EQ(r.texto(), "12;123456789012,34;abc;12345678901,23;1234,50;-1,5000;-1,50;31052017;");
    EXPECT_EQ(r.tipo(), u"12");
    const std::vector<Registro::CampoForaDaLargura> &f = r.foraDaLargura();
    ASSERT_EQ(f.size(), 4u);
    const struct {
        int campo, largura;
        const char *valor;
    } esperados[] = {{2, 14, "123456789012,34"}, {5, 3, "1234,50"}, {6, 6, "-1,5000"}, {7, 4, "-1,50"}};
    for (size_t i = 0; i < f.size(); ++i) {
        EXPECT_EQ(f[i].campo, esperados[i].campo) << i;
        EXPECT_EQ(f[i].largura, esperados[i].largura) << i;
        EXPECT_EQ(f[i].valor, QString::fromLatin1(esperados[i].valor)) << i;
    }
    EXPECT_TRUE(Registro().TF(2, "10").VL(14, Dinheiro::deTexto(u"-1234567890,12")).foraDaLargura().empty());
}

TEST(Registro, SobrecargasTipadasIguaisAoFormatadorDeTexto) {
    // The typed paths take shortcuts; they must give exactly what formataCampo gives for the text.
    const char16_t *valores[] = {u"0", u"-0,005", u"1234,5", u"99999999999,99", u"-1234567890123,4567",
                                 u"0,00005", u"12345678901234,5"};
    for (const char16_t *v : valores) {
        const Dinheiro d = Dinheiro::deTexto(v);
        for (int casas : {1, 2, 3, 4, 6}) {
            for (int largura : {3, 8, 14, 20}) {
                const QString codigo = QStringLiteral("VL%1").arg(casas);
                EXPECT_EQ(Registro().VL(largura, d, casas).texto(), formataCampo(codigo, largura, formataValor(casas, d)))
                    << QString::fromUtf16(v).toStdString() << " " << casas << " " << largura;
            }
        }
    }
    for (const QDate &d : {QDate(2017, 12, 31), QDate(1999, 1, 2), QDate()}) {
        const QString texto = d.isValid() ? d.toString(u"dd/MM/yyyy") : QString();
        EXPECT_EQ(Registro().DB(10, d).texto(), formataCampo(u"DB", 10, texto));
        EXPECT_EQ(Registro().DTR(10, d).texto(), formataCampo(u"DTR", 10, texto));
        EXPECT_EQ(Registro().DS(8, d).texto(), formataCampo(u"DS", 8, texto));
    }
    EXPECT_EQ(Registro().campo(u"VL3", 14, "2,5").texto(), "2,500;");
}

// What the file does to a text, told per field: cut to the width (codes that cut), characters the code
// page cannot hold. Only what reaches the file counts: not the control characters and ";" the code drops,
// not the characters beyond the width; a typed "?" is text. The count agrees with the "?" the writer puts
// in their place.
TEST(Registro, TextoCortadoOuForaDoCodigoApontadoPorCampo) {
    struct Caso {
        const char *codigo;
        int largura;
        QString valor;
        qsizetype tamanho;
        bool cortado;
        int foraDoCodigo;
        QString exemplos;
    } casos[] = {
        {"ST", 10, QStringLiteral("abc"), 3, false, 0, {}},
        {"ST", 5, QStringLiteral("abcdefgh"), 8, true, 0, {}},
        {"ST", 5, QStringLiteral("ab;c\r\nde"), 5, false, 0, {}},              // ";" and the line break are dropped first
        {"SE", 4, QStringLiteral("ação"), 4, false, 0, {}},
        {"ST", 3000, QString(10000, u'x'), 10000, true, 0, {}},
        {"ST", 40, QStringLiteral("quem? “aspas” — 50€ Œuvre ™"), 27, false, 0, {}}, // all in the code page
        {"ST", 20, QStringLiteral("café 😀 中文"), 9, false, 3, QStringLiteral("😀中文")},
        {"ST", 3, QStringLiteral("a😀bcdef"), 7, true, 1, QStringLiteral("😀")},      // the emoji reaches the file
        {"ST", 2, QStringLiteral("ab中"), 3, true, 0, {}},                      // cut before it: never written
        {"IN", 5, QStringLiteral("12中3"), 4, false, 1, QStringLiteral("中")},       // numbers are never cut
        {"SP", 14, QStringLiteral("1.234/5-6"), 6, false, 0, {}},
        {"VL", 14, QStringLiteral("1234,5"), 0, false, 0, {}},                 // numbers and dates: not texts
        {"XX", 2, QStringLiteral("Ω\u0141"), 2, false, 2, QStringLiteral("Ω\u0141")},
    };
    QTemporaryDir dir;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + c.valor.left(20).toStdString());
        const AlteracaoTexto a = analisaTexto(analisaCodigo(QString::fromLatin1(c.codigo)), c.largura, c.valor);
        EXPECT_EQ(a.tamanho, c.tamanho);
        EXPECT_EQ(a.cortado, c.cortado);
        EXPECT_EQ(a.foraDoCodigo, c.foraDoCodigo);
        EXPECT_EQ(a.exemplos, c.exemplos);
        // The record keeps the field only when something happened to it, and the writer agrees on the count.
        Registro r;
        r.TF(2, "10").campo(QString::fromLatin1(c.codigo), c.largura, c.valor);
        ASSERT_EQ(r.alterados().size(), a.alterado() ? 1u : 0u);
        if (a.alterado()) {
            EXPECT_EQ(r.alterados()[0].campo, 2);
            EXPECT_EQ(r.alterados()[0].largura, c.largura);
        }
        ArquivoSicom arquivo(dir.filePath(QStringLiteral("T.CSV")));
        EXPECT_EQ(arquivo.grava(r.texto(), true), c.foraDoCodigo);
        EXPECT_EQ(contaForaDoWindows1252(r.texto()), c.foraDoCodigo);
        arquivo.abandona();
    }
    for (char32_t ok : {U'A', U'\u00E7', U'\u00A0', U'\u20AC', U'\u2014', U'\u0178'}) EXPECT_TRUE(existeNoWindows1252(ok)) << int(ok);
    for (char32_t fora : {U'\u0100', U'\u0416', U'\u4E2D', U'\U0001F600', U'\u0081', U'\u2028'}) EXPECT_FALSE(existeNoWindows1252(fora)) << int(fora);
}
