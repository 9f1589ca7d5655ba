// The text of a date value, written by hand for speed, must be exactly what Qt writes for "dd/MM/yyyy"
// (and, at midnight, for a date-time), at the edges of the years Qt writes with four digits and beyond.

#include "data/valor.h"

#include <gtest/gtest.h>

TEST(ValorTexto, DataComoOQtEscreve) {
    const QDate datas[] = {{2017, 5, 1},  {2017, 5, 31}, {2016, 2, 29}, {2017, 12, 31}, {1, 1, 1},  {999, 7, 4},
                           {1000, 1, 1},  {9999, 12, 31}, {10000, 1, 1}, {-5, 3, 9},    {1900, 10, 10}};
    for (const QDate &d : datas) {
        const QString esperado = d.toString(QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(Valor(d).texto(), esperado) << esperado.toStdString();
        EXPECT_EQ(Valor(QDateTime(d, QTime(0, 0))).texto(), esperado) << esperado.toStdString();
    }
    EXPECT_EQ(Valor(QDate(2017, 5, 1)).texto(), QStringLiteral("01/05/2017"));
    EXPECT_EQ(Valor(QDate()).texto(), QString());
}
