// The direct contracting of the scaled municipality: every procedure of the blocks homologated in May has
// a twin contracted without bidding (waivers on even numbers, unenforceability on odd ones), with the
// same items, quotations, winners, allocations and responsible people, under its own number and process,
// published in the newspaper, its winners holding their certificates. The rows are copied table by table
// in bulk (INSERT ... SELECT), the column lists read from the database's catalogue, so that a column
// added to these tables later is copied as well.

#include "demo/escala.h"

#include "data/fb.h"
#include "data/valor.h"

#include <QDate>
#include <QHash>
#include <QStringList>

namespace demo {

namespace {

constexpr int PrimeiroProcedimento = 100001; // the procedures of the blocks (escala_licitacao.cpp)
constexpr int Deslocamento = 400000;         // the twin of procedure n is n + 400000

// The tables of a procedure, by NUMLIC; per table the columns whose copy is not the original value.
struct Tabela {
    const char *nome;
    QHash<QString, QString> troca;
};

QStringList colunas(fb::Transacao &tr, const QString &tabela) {
    fb::Comando c(tr, QStringLiteral("SELECT TRIM(rf.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS rf"
                                     " INNER JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE"
                                     " WHERE rf.RDB$RELATION_NAME = ? AND f.RDB$COMPUTED_BLR IS NULL ORDER BY rf.RDB$FIELD_POSITION"));
    c.ligaTodos({tabela});
    c.abre();
    QStringList l;
    while (c.proximo()) l.append(c.coluna(0).texto());
    return l;
}

} // namespace

int64_t geraDispensas(fb::Banco &banco, int ano, int blocos) {
    if (blocos <= 0) return 0;
    const QString numlic = QStringLiteral("NUMLIC + %1").arg(Deslocamento);
    const Tabela tabelas[] = {
        {"CADLIC",
         {{QStringLiteral("NUMLIC"), numlic},
          {QStringLiteral("LICIT"), QStringLiteral("CASE MOD(NUMLIC, 2) WHEN 0 THEN 'DISPENSA' ELSE 'INEXIGIBILIDADE' END")},
          {QStringLiteral("NUMERO"), QStringLiteral("CAST(NUMLIC + %1 AS VARCHAR(12))").arg(Deslocamento)},
          {QStringLiteral("JUSTIF_CONTRATACAO_TCEMG"), QStringLiteral("'AQUISIÇÃO DE PEQUENO VULTO, ABAIXO DO LIMITE DA LEI'")},
          {QStringLiteral("JUSTIFCONTRATACAOTCE"), QStringLiteral("'PREÇO COMPATÍVEL COM O DE MERCADO, CONFORME COTAÇÕES'")}}},
        {"CADLICITACAO",
         {{QStringLiteral("NUMLIC"), numlic},
          {QStringLiteral("PROCLIC"), QStringLiteral("'5' || LPAD(MOD(NUMLIC, 100000), 5, '0') || '/' || SUBSTRING(PROCLIC FROM 8 FOR 2)")},
          {QStringLiteral("NLICITACAO"), QStringLiteral("CAST(NUMLIC + %1 AS VARCHAR(10))").arg(Deslocamento)}}},
        {"CADLIC_SESSAO", {{QStringLiteral("NUMLIC"), numlic}}},
        {"CADORC", {{QStringLiteral("NUMLIC"), numlic}}},
        {"CADPRO", {{QStringLiteral("NUMLIC"), numlic}}},
        {"CADPROLIC", {{QStringLiteral("NUMLIC"), numlic}}},
        {"CADPRO_FICHA_PREVISTA", {{QStringLiteral("NUMLIC"), numlic}}},
        {"CADPRO_FINAL", {{QStringLiteral("NUMLIC"), numlic}}},
        {"CADPRO_PROPOSTA", {{QStringLiteral("NUMLIC"), numlic}}},
        {"PROLIC", {{QStringLiteral("NUMLIC"), numlic}}},
        {"PUBLICLIC", // in the newspaper of the demo
         {{QStringLiteral("NUMLIC"), numlic}, {QStringLiteral("TIPOPUBL"), QStringLiteral("'Jornal'")}, {QStringLiteral("CODIF"), QStringLiteral("320")}}},
        {"RESPFASELIC", {{QStringLiteral("NUMLIC"), numlic}}},
    };

    int64_t linhas = 0;
    fb::Transacao tr(banco);
    for (const Tabela &t : tabelas) {
        const QString nome = QString::fromLatin1(t.nome);
        const QStringList cols = colunas(tr, nome);
        if (!cols.contains(QStringLiteral("NUMLIC"))) continue;
        QStringList valores;
        for (const QString &c : cols) valores.append(t.troca.value(c, c));
        fb::Comando copia(tr, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 t WHERE t.NUMLIC BETWEEN ? AND ?"
                                             " AND EXISTS (SELECT 1 FROM CADLIC p WHERE p.NUMLIC = t.NUMLIC AND p.DTHOM BETWEEN ? AND ?)")
                                  .arg(nome, cols.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
        copia.ligaTodos({PrimeiroProcedimento, Deslocamento, QDate(ano, 5, 1), QDate(ano, 5, 31)});
        linhas += std::max<int64_t>(0, copia.executa());
    }
    // A direct contract needs the winner's certificates (INSS, FGTS, labour debts) valid on the day: every
    // winner of a twin without one gets it, issued in April.
    const struct {
        const char *prefixo, *descricao, *tipo;
        QDate validade;
    } certidoes[] = {{"INSS", "CERTIDÃO NEGATIVA INSS", "01", QDate(ano, 10, 3)},
                     {"FGTS", "CERTIFICADO DE REGULARIDADE DO FGTS", "02", QDate(ano, 6, 2)},
                     {"CNDT", "CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS", "03", QDate(ano, 9, 30)}};
    for (const auto &c : certidoes) {
        fb::Comando certidao(tr, QStringLiteral("INSERT INTO DESFORCRC (CODIF, DOCNUMCRC, DATAEMICRC, DATAFIM, DESCCERTIDAO, TIPOCERT_TCE)"
                                                " SELECT DISTINCT f.CODIF, ? || f.CODIF, ?, ?, ?, ? FROM CADPRO_FINAL f"
                                                " WHERE f.NUMLIC > ? AND f.SUBEM = '1' AND NOT EXISTS (SELECT 1 FROM DESFORCRC x"
                                                " WHERE x.CODIF = f.CODIF AND x.TIPOCERT_TCE = ?)"));
        certidao.ligaTodos({QString::fromLatin1(c.prefixo), QDate(ano, 4, 3), c.validade, QString::fromUtf8(c.descricao),
                            QString::fromLatin1(c.tipo), Deslocamento, QString::fromLatin1(c.tipo)});
        linhas += std::max<int64_t>(0, certidao.executa());
    }
    tr.confirma();
    return linhas;
}

} // namespace demo
