// The price-registration adhesions of the scaled town: per block the city hall joins, in May, another
// body's price registration the way the demo's adhesion does (its procedure, registration document,
// quotation, lot, item, publication, session and responsible person), under its own procedure, process
// and quotation numbers. The rows are copied from the demo's adhesion table by table.

#include "demo/escala.h"

#include "data/fb.h"
#include "data/valor.h"

#include <QHash>
#include <functional>
#include <QStringList>
#include <QVector>

namespace demo {

namespace {

constexpr int Modelo = 41;                 // the demo's adhesion
constexpr int PrimeiraAdesao = 200001;     // above the blocks' procedures, below their direct twins
constexpr int PrimeiraCotacao = 200001;    // ID_CADORC of the copies

QStringList colunasDe(fb::Transacao &tr, const QString &tabela) {
    fb::Comando c(tr, QStringLiteral("SELECT TRIM(rf.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS rf"
                                     " INNER JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE"
                                     " WHERE rf.RDB$RELATION_NAME = ? AND f.RDB$COMPUTED_BLR IS NULL ORDER BY rf.RDB$FIELD_POSITION"));
    c.ligaTodos({tabela});
    QStringList l;
    for (c.abre(); c.proximo();) l.append(c.coluna(0).texto());
    return l;
}

} // namespace

int64_t geraAdesoes(fb::Banco &banco, int ano, int blocos) {
    if (blocos <= 0) return 0;
    fb::Transacao tr(banco);
    if (!fb::escalar(tr, QStringLiteral("SELECT 1 FROM CADLIC WHERE NUMLIC = ? AND CARONA = 'S'"), {Modelo}).inteiro()) return 0;

    // Per table, the columns whose copy differs from the model, as an expression over a block's values
    // (bound in the order of the table's columns).
    struct Troca {
        QString expressao;
        std::function<Valor(int b)> valor;
    };
    const auto numlic = [](int b) { return Valor(PrimeiraAdesao + b); };
    const auto cotacao = [](int b) { return Valor(PrimeiraCotacao + b); };
    const QHash<QString, Troca> comum{{QStringLiteral("NUMLIC"), {QStringLiteral("CAST(? AS INTEGER)"), numlic}},
                                      {QStringLiteral("ID_CADORC"), {QStringLiteral("CAST(? AS INTEGER)"), cotacao}}};
    const struct {
        const char *nome;
        QHash<QString, Troca> troca;
    } tabelas[] = {
        {"CADLIC",
         {{QStringLiteral("NUMPRO"), {QStringLiteral("CAST(? AS VARCHAR(10))"), [ano](int b) { return Valor(QStringLiteral("PE %1/%2").arg(200 + b).arg(ano % 100, 2, 10, QChar(u'0'))); }}},
          {QStringLiteral("NUMERO"), {QStringLiteral("CAST(? AS VARCHAR(12))"), [](int b) { return Valor(QStringLiteral("%1").arg(PrimeiraAdesao + b, 6, 10, QChar(u'0'))); }}}}},
        {"CADLICITACAO",
         {{QStringLiteral("PROCLIC"), {QStringLiteral("CAST(? AS VARCHAR(10))"), [ano](int b) { return Valor(QStringLiteral("%1/%2").arg(PrimeiraAdesao + b, 6, 10, QChar(u'0')).arg(ano % 100, 2, 10, QChar(u'0'))); }}},
          {QStringLiteral("NLICITACAO"), {QStringLiteral("CAST(? AS VARCHAR(10))"), [](int b) { return Valor(QString::number(PrimeiraAdesao + b)); }}}}},
        {"REGPRECODOC", {}},
        {"CADORC", {{QStringLiteral("NUMORC"), {QStringLiteral("CAST(? AS VARCHAR(10))"), [](int b) { return Valor(QStringLiteral("A%1").arg(1000 + b)); }}}}},
        {"CADLOTELIC", {}},
        {"CADPROLIC", {}},
        {"PUBLICLIC", {}},
        {"CADLIC_SESSAO", {}},
        {"RESPFASELIC", {}},
    };

    int64_t linhas = 0;
    for (const auto &t : tabelas) {
        const QString nome = QString::fromLatin1(t.nome);
        const QStringList colunas = colunasDe(tr, nome);
        if (!colunas.contains(QStringLiteral("NUMLIC"))) continue;
        QStringList valores;
        QVector<std::function<Valor(int)>> parametros;
        for (const QString &c : colunas) {
            const auto propria = t.troca.constFind(c), geral = comum.constFind(c);
            const Troca *troca = propria != t.troca.cend() ? &*propria : geral != comum.cend() ? &*geral : nullptr;
            if (!troca) {
                valores.append(c);
            } else {
                valores.append(troca->expressao);
                parametros.append(troca->valor);
            }
        }
        fb::Comando copia(tr, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE NUMLIC = ?")
                                  .arg(nome, colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
        for (int b = 0; b < blocos; ++b) {
            QVector<Valor> v;
            for (const auto &p : parametros) v.append(p(b));
            v.append(Valor(Modelo));
            copia.ligaTodos(v);
            linhas += std::max<int64_t>(0, copia.executa());
        }
    }
    tr.confirma();
    return linhas;
}

} // namespace demo
