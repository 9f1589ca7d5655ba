// MTFIS: three lines of 25 fields (year, 8 goals at current prices, 8 at constant prices, 8 as % of the
// GDP), the values scaled as the court expects, missing goals as zero, other codes ignored.

#include "receita_teste.h"

using namespace receita_teste;


namespace {

// Eight zero goals at prices (VL) and in % of the GDP (VL3), as the file writes a year without goals.
QString zeros(int n, const char *zero) {
    QString s;
    for (int i = 0; i < n; ++i) s += QString::fromLatin1(zero) + u';';
    return s;
}

} // namespace

TEST_F(ArquivosReceita, MtfisSemMetasTresAnosZerados) {
    g.geraArquivo(QStringLiteral("MTFIS"));
    const QString zerado = zeros(16, "0,00") + zeros(8, "0,000");
    EXPECT_EQ(arquivo(QStringLiteral("MTFIS.CSV")),
              linhas({QStringLiteral("2017;") + zerado, QStringLiteral("2018;") + zerado, QStringLiteral("2019;") + zerado}));
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(ArquivosReceita, MtfisValoresEscaladosPorMeta) {
    // Goal 1 with every column distinct; goal 8 rounded to two places before scaling; goal 3 replaced by a
    // later row; a goal code outside 1-8 ignored; goals without rows are zero.
    executa(QStringLiteral(
        "INSERT INTO LDO_META (COD, ANO, ESP, VCRRA, VCSTA, VPIBA, VCRRB, VCSTB, VPIBB, VCRRC, VCSTC, VPIBC)"
        " VALUES (1, '2017', 'RECEITA TOTAL', 1234.56, 1100, 1.25, 2000, 1900, 1.3, 3000, 2800, 1.35);\n"
        "INSERT INTO LDO_META (COD, ANO, ESP, VCRRA) VALUES (3, '2017', 'DESPESA TOTAL', 999);\n"
        "INSERT INTO LDO_META (COD, ANO, ESP, VCRRA, VCSTA, VPIBA) VALUES (8, '2017', 'DCL', 10.005, -120.5, 0.0049);\n"
        "INSERT INTO LDO_META (COD, ANO, ESP, VCRRA) VALUES (3, '2017', 'DESPESA TOTAL', 777.77);\n"
        "INSERT INTO LDO_META (COD, ANO, ESP, VCRRA) VALUES (9, '2017', 'OUTRA', 555);\n"));
    g.geraArquivo(QStringLiteral("MTFIS"));

    // One year's line: current prices of goals 1, 3 and 8, constant prices of 1 and 8, GDP of 1 and 8.
    const auto linha = [](const char *ano, const char *c1, const char *c3, const char *c8, const char *k1, const char *k8,
                          const char *p1, const char *p8) {
        QStringList campos{QString::fromLatin1(ano)};
        for (int i = 1; i <= 8; ++i)
            campos << QString::fromLatin1(i == 1 ? c1 : i == 3 ? c3 : i == 8 ? c8 : "0,00");
        for (int i = 1; i <= 8; ++i) campos << QString::fromLatin1(i == 1 ? k1 : i == 8 ? k8 : "0,00");
        for (int i = 1; i <= 8; ++i) campos << QString::fromLatin1(i == 1 ? p1 : i == 8 ? p8 : "0,000");
        return campos.join(u';') + u';';
    };
    const QString texto = arquivo(QStringLiteral("MTFIS.CSV"));
    EXPECT_EQ(texto, linhas({
                         linha("2017", "123456,00", "77777,00", "1001,00", "110000,00", "-12050,00", "1250,000", "0,000"),
                         linha("2018", "200000,00", "0,00", "0,00", "190000,00", "0,00", "1300,000", "0,000"),
                         linha("2019", "300000,00", "0,00", "0,00", "280000,00", "0,00", "1350,000", "0,000"),
                     }));
    for (const QString &l : texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) EXPECT_EQ(l.count(u';'), 25) << l.toStdString();
    // A share of the GDP of 1250,000 does not fit the 7 positions of its field: written whole and an error
    // of its line, never cut into another figure.
    // The check of the written file against the court's layout finds the same three lines.
    const QList<Entrada> entradas = log();
    ASSERT_EQ(entradas.size(), 6);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entradas[i].status, "ERRO");
        EXPECT_EQ(entradas[i].linha, i + 1);
        EXPECT_TRUE(entradas[i].problema.contains(QStringLiteral("NÃO CABE NAS 7 POSIÇÕES"))) << entradas[i].problema.toStdString();
        const Entrada &leiaute = entradas[i + 3];
        EXPECT_EQ(leiaute.arquivo, TdmGera2017::GrupoLeiaute);
        EXPECT_EQ(leiaute.linha, i + 1);
        EXPECT_TRUE(leiaute.rotulo.startsWith(QStringLiteral("MTFIS.CSV, CAMPO 18"))) << leiaute.rotulo.toStdString();
        EXPECT_TRUE(leiaute.problema.contains(QStringLiteral("a largura do campo é 7"))) << leiaute.problema.toStdString();
    }
}
