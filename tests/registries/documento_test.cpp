// CPF and CNPJ: the modulo-11 check digits (with or without punctuation, the remainder-below-2 case,
// repeated digits and wrong lengths refused) and the grouping the responsible-persons screen shows.

#include "engine/documento.h"
#include "registries/responsavel.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// One typed document and whether the validator must accept it.
struct CasoDocumento {
    const char *texto;
    bool valido;
};

} // namespace

TEST(CpfCnpj, CPF) {
    const CasoDocumento casos[] = {
        {"123.456.789-09", true},   // first check digit 0: remainder 1
        {"12345678909", true},
        {"529.982.247-25", true},
        {" 529 982 247 25 ", true},
        {"11111111112", false},
        {"123.456.789-00", false},
        {"111.111.111-11", false},  // right by the arithmetic, never issued
        {"00000000000", false},
        {"1234567890", false},      // ten digits
        {"123456789090", false},    // twelve
        {"", false},
        {"abc", false},
    };
    // Spaces, dots and dashes around the digits are ignored, but exactly eleven digits must
    // remain, so ten, twelve, empty and letters are all refused.
    for (const CasoDocumento &c : casos) EXPECT_EQ(validaCPF(QString::fromLatin1(c.texto)), c.valido) << c.texto;
}

// The refused valid-looking cases change one check digit each: "-82" alters the second and "-71"
// the first. The all-zero and all-ones numbers are refused, while an all-zero root with branch
// 0001 and digits 91 passes.
TEST(CpfCnpj, CNPJ) {
    const CasoDocumento casos[] = {
        {"11.222.333/0001-81", true},
        {"11222333000181", true},
        {"00.000.000/0001-91", true},
        {"11.222.333/0001-82", false},
        {"11.222.333/0001-71", false},
        {"00.000.000/0000-00", false},
        {"11111111111111", false},
        {"1122233300018", false},
        {"", false},
    };
    for (const CasoDocumento &c : casos) EXPECT_EQ(validaCNPJ(QString::fromLatin1(c.texto)), c.valido) << c.texto;
}

// Completing a base with its check digits gives the documents the validators accept, and nothing for a
// base of the wrong length.
TEST(CpfCnpj, CompletaDigitosVerificadores) {
    struct Caso {
        const char *base, *cpf, *cnpj;
    };
    const Caso casos[] = {
        {"123.456.789", "12345678909", ""},
        {"529982247", "52998224725", ""},
        {"11.222.333/0001", "", "11222333000181"},
        {"000000000001", "", "00000000000191"},
        {"12345678", "", ""},
        {"", "", ""},
    };
    // Each base goes to both completers, and the one whose length does not fit returns an empty
    // string. So a nine-digit base yields only a CPF and a twelve-digit base only a CNPJ, with
    // punctuation ignored. Eight digits or an empty base yield neither.
    for (const Caso &c : casos) {
        EXPECT_EQ(completaCPF(QString::fromLatin1(c.base)), QString::fromLatin1(c.cpf)) << c.base;
        EXPECT_EQ(completaCNPJ(QString::fromLatin1(c.base)), QString::fromLatin1(c.cnpj)) << c.base;
    }
    // For i up to 499, i*1234567 is at most 616048933, below the modulus. The CPF base therefore
    // runs from 100000000 to 716048933 and always has nine digits. The CNPJ root, 10000000 +
    // i*7919, peaks at 13951581, is padded to eight digits and is followed by branch 0001, giving
    // twelve.
    for (int i = 0; i < 500; ++i) {
        const QString cpf = completaCPF(QString::number(100000000 + i * 1234567 % 800000000));
        const QString cnpj = completaCNPJ(QStringLiteral("%1").arg(10000000 + i * 7919, 8, 10, QChar(u'0')) + QStringLiteral("0001"));
        EXPECT_TRUE(validaCPF(cpf)) << cpf.toStdString();
        EXPECT_TRUE(validaCNPJ(cnpj)) << cnpj.toStdString();
    }
}

// Spaces, dots and dashes alone count as blank, so an untouched input mask is no document. Any
// digit or letter is not blank.
TEST(CpfCnpj, EmBrancoEhSoPontuacao) {
    EXPECT_TRUE(documentoEmBranco(u""));
    EXPECT_TRUE(documentoEmBranco(u"   .   .   -  "));
    EXPECT_FALSE(documentoEmBranco(u"1"));
    EXPECT_FALSE(documentoEmBranco(u"abc"));
}

// Punctuation is stripped and the mask is chosen by digit count: 14 gets the CNPJ mask, 12 gets
// "xx.xxx.xxxxx-xx" and 11 the CPF mask. Any other count comes back as bare digits, e.g. "12-345"
// becomes "12345".
TEST(CpfCnpj, FormataDocumento) {
    const struct {
        const char *texto, *esperado;
    } casos[] = {
        {"11222333000181", "11.222.333/0001-81"},
        {"11.222.333/0001-81", "11.222.333/0001-81"},
        {"123456789012", "12.345.67890-12"},
        {"12345678909", "123.456.789-09"},
        {"123 456 789 09", "123.456.789-09"},
        {"12-345", "12345"},
        {"1234567890123", "1234567890123"},
        {"", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(formataDocumento(QString::fromLatin1(c.texto)), QString::fromLatin1(c.esperado)) << c.texto;
}

TEST(CpfCnpj, RegraEPontuacaoDosCamposDeDocumento) {
    const struct {
        TipoDocumento tipo;
        const char *texto;
        bool aceito;
        const char *pontuado;
    } casos[] = {
        {TipoDocumento::CPF, "12345678909", true, "123.456.789-09"},
        {TipoDocumento::CPF, "123.456.789-09", true, "123.456.789-09"},
        {TipoDocumento::CPF, "12345678900", false, "123.456.789-00"},
        {TipoDocumento::CPF, "1234567890", false, "1234567890"},
        {TipoDocumento::CPF, "11222333000181", false, "11222333000181"},
        {TipoDocumento::CPF, "", true, ""},
        {TipoDocumento::CPF, "   .   .   -  ", true, "   .   .   -  "},
        {TipoDocumento::CNPJ, "11222333000181", true, "11.222.333/0001-81"},
        {TipoDocumento::CNPJ, "11.222.333/0001-82", false, "11.222.333/0001-82"},
        {TipoDocumento::CNPJ, "12345678909", false, "12345678909"},
        {TipoDocumento::CNPJ, "", true, ""},
    };
    // A blank value, the empty mask included, is accepted for either type. pontuaDocumento masks
    // whenever the digit count fits the type, even with wrong check digits ("12345678900" becomes
    // "123.456.789-00"). Any other input, including a CNPJ typed in a CPF field, is returned
    // exactly as typed.
    for (const auto &c : casos) {
        const QString texto = QString::fromLatin1(c.texto);
        EXPECT_EQ(documentoAceito(c.tipo, texto), c.aceito) << c.texto;
        EXPECT_EQ(pontuaDocumento(c.tipo, texto), QString::fromLatin1(c.pontuado)) << c.texto;
    }
    // Masked widths: 11 digits plus three marks for CPF gives 14, and 14 digits plus four marks
    // for CNPJ gives 18.
    EXPECT_EQ(tamanhoDocumento(TipoDocumento::CPF), 14);
    EXPECT_EQ(tamanhoDocumento(TipoDocumento::CNPJ), 18);
}
