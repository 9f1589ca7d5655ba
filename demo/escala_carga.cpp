// Bulk loading of the scaled movement: the plain indexes of the tables being filled are switched off while
// the rows go in and rebuilt once at the end, instead of being updated row by row (a random date index of
// hundreds of thousands of rows no longer fits the page cache, and every insert then reads and writes
// pages of it). Keys, unique and constraint indexes stay on: they check the rows as they come.

#include "demo/escala.h"

#include "data/fb.h"

#include <QStringList>
#include <utility>

namespace demo {

namespace {

void altera(fb::Banco &banco, const QStringList &indices, const char *estado) {
    if (indices.isEmpty()) return;
    fb::Transacao tr(banco);
    for (const QString &indice : indices) {
        QString nome = indice;
        fb::Comando(tr, QStringLiteral("ALTER INDEX \"%1\" %2").arg(nome.replace(u'"', QStringLiteral("\"\"")), QLatin1String(estado))).executa();
    }
    tr.confirma();
}

} // namespace

IndicesDesligados::IndicesDesligados(fb::Banco &banco, const QStringList &tabelas) : banco_(banco) {
    {
        fb::Transacao tr(banco_);
        fb::Comando c(tr, QStringLiteral("SELECT TRIM(i.RDB$INDEX_NAME) FROM RDB$INDICES i WHERE TRIM(i.RDB$RELATION_NAME) = ?"
                                         " AND COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(i.RDB$INDEX_INACTIVE, 0) = 0 AND COALESCE(i.RDB$UNIQUE_FLAG, 0) = 0"
                                         " AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS rc WHERE rc.RDB$INDEX_NAME = i.RDB$INDEX_NAME)"
                                         " AND NOT EXISTS (SELECT 1 FROM RDB$INDICES f WHERE f.RDB$FOREIGN_KEY = i.RDB$INDEX_NAME)"
                                         " ORDER BY i.RDB$INDEX_NAME"));
        for (const QString &tabela : tabelas) {
            c.ligaTodos({tabela});
            for (c.abre(); c.proximo();) indices_ << c.coluna(0).texto();
        }
    }
    altera(banco_, indices_, "INACTIVE");
}

IndicesDesligados::~IndicesDesligados() {
    try {
        religa();
    } catch (...) {
    }
}

void IndicesDesligados::religa() {
    const QStringList indices = std::exchange(indices_, {});
    altera(banco_, indices, "ACTIVE");
}

} // namespace demo
