// linhasDistintas: the rows a DISTINCT over every column keeps, for the queries that the expense files
// read without DISTINCT (so the engine sorts once) and deduplicate in memory.

#include "files/monthly/despesa_comum.h"

#include <gtest/gtest.h>

namespace {

TEST(LinhasDistintas, OPrimeiroDeCadaGrupoDeLinhasIguais) {
    struct Caso {
        const char *nome;
        QVector<QVector<Valor>> linhas; // KEY, TEXT, AMOUNT
        QVector<bool> esperado;
    } casos[] = {
        {"no rows", {}, {}},
        {"all different keys", {{1, "A", Dinheiro()}, {2, "A", Dinheiro()}}, {true, true}},
        // A liquidation paid from two accounts: the same row twice, not necessarily side by side.
        {"same row twice, apart",
         {{1, "A", Valor(int64_t(5))}, {2, "B", Valor(int64_t(5))}, {1, "A", Valor(int64_t(5))}},
         {true, true, false}},
        // Rows of one key that differ in any column are all kept, and a later copy of either is dropped.
        {"same key, other values",
         {{1, "A", Valor(int64_t(5))}, {1, "A", Valor(int64_t(6))}, {1, "B", Valor(int64_t(5))}, {1, "A", Valor(int64_t(6))}},
         {true, true, true, false}},
        // NULL is not the empty text (DISTINCT tells them apart), and a NULL key groups with NULL keys.
        {"null versus empty", {{1, Valor(), Dinheiro()}, {1, "", Dinheiro()}, {1, Valor(), Dinheiro()}}, {true, true, false}},
        {"null keys", {{Valor(), "A", Dinheiro()}, {Valor(), "A", Dinheiro()}, {Valor(), "B", Dinheiro()}}, {true, false, true}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Tabela t({{QStringLiteral("CHAVE"), TipoCampo::Inteiro},
                  {QStringLiteral("TEXTO"), TipoCampo::Texto, 10},
                  {QStringLiteral("VALOR"), TipoCampo::Decimal, 0, 4}});
        t.abre();
        for (const QVector<Valor> &l : c.linhas) t.anexaCarregada(l);
        EXPECT_EQ(despesa::linhasDistintas(t, 0), c.esperado);
    }
}

} // namespace
