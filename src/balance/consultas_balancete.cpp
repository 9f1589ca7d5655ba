/*
 * Builds the SQL text and bound values of the trial-balance queries. saldosDasContas joins one to
 * three branches made by `ramo` over the monthly account table; when there are several, it sums
 * them per account with `Externo` over a common table expression. sqlMovimento puts the PCASP
 * engine's select and group lists for a current-account type ahead of the type's tail from
 * `cauda`. After January it also unions a part for the earlier months. parametrosMovimento must
 * then supply values in the order of that text's placeholders, part by part.
 */
#include "balance/consultas_balancete.h"

namespace balancete {

namespace {

// A zero typed as NUMERIC(18,4), so that a branch with no amount for a column still yields a
// number of one declared type in that column of the union.
const QString Zero = QStringLiteral("CAST(0 AS NUMERIC(18,4))");

// One branch of the account-balance queries over the month `?` of the entity `?`.
QString ramo(const QString &inicial, const QString &debitos, const QString &creditos, const QString &final) {
    // Binds two values, the entity (UG) then the month, and reads only analytic accounts (TIPO
    // 'A'), one row per account and Especific. The text ends in a space, so callers can append
    // "union all" or "order by" directly.
    return QStringLiteral("select m.balco as ContaContabil, t.Especific as Especific, ") + inicial + QStringLiteral(" as SaldoInicial, ")
           + debitos + QStringLiteral(" as TotalDebitos, ") + creditos + QStringLiteral(" as TotalCreditos, ") + final
           + QStringLiteral(" as SaldoFinal from conpla_tce_mes as m inner join conpla_tce as t on t.balco = m.balco"
                            " where m.UG = ? and m.Mes = ? and t.TIPO = 'A' group by 1,2 ");
}

// The outer select of the multi-branch months sums the first four amounts per account; each caller
// appends its own SaldoFinal expression and the from, group and order clauses.
const QString Externo = QStringLiteral(
    "select ContaContabil, Especific, sum(SaldoInicial) as SaldoInicial, sum(TotalDebitos) as TotalDebitos,"
    " sum(TotalCreditos) as TotalCreditos, ");

// The per-type text that follows the engine's lists: the current part's extra columns with 'ATU',
// the sums and FROM; the joins; the extra group columns; the earlier part's columns with 'ANT' and
// zero amounts; the final order.
struct Cauda {
    QString selecao, juncoes, grupo, anteriores, ordem;
};

// Types 11 to 14 and 24 join the unit table and add its code; 17, 22 and 24 join DESCON; every
// type joins the plan table. A type outside the cases gets an empty tail, which sqlMovimento never
// reaches because it checks tipoComMovimento first.
Cauda cauda(int tipo) {
    const QString conpla = QStringLiteral("LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO ");
    const QString unidade = QStringLiteral("left join tabunidade on tabunidade.codlo = condia_tce.codlo ");
    const QString descon = QStringLiteral("LEFT JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA ");
    const QString somas = QStringLiteral("sum(condia_tce.debit) as debit, sum(condia_tce.credi) as credi");
    const QString zeros = Zero + QStringLiteral(" as debit, ") + Zero + QStringLiteral(" as credi");
    const QString de = QStringLiteral(" FROM CONDIA_TCE ");
    switch (tipo) {
    case 11: case 12: case 13: case 14:
        return {QStringLiteral(",TabUnidade.CodLo, 'ATU' as TipoLcto, CONDIA_TCE.IE, ") + somas + de, unidade + conpla,
                QStringLiteral(",TabUnidade.CodLo, CONDIA_TCE.IE "),
                QStringLiteral(",TabUnidade.CodLo, 'ANT' as TipoLcto, CONDIA_TCE.IE, ") + zeros + de, QStringLiteral(" order by 1,2,3,4,5,6,7 ")};
    case 15:
        return {QStringLiteral(", 'ATU' as TipoLcto, ") + somas + de, conpla, QString(),
                QStringLiteral(", 'ANT' as TipoLcto, ") + zeros + de, QStringLiteral(" order by 1,2,3 ")};
    case 16:
        return {QStringLiteral(", 'ATU' as TipoLcto, CONDIA_TCE.IE, ") + somas + de, conpla, QStringLiteral(", CONDIA_TCE.IE "),
                QStringLiteral(", 'ANT' as TipoLcto, CONDIA_TCE.IE, ") + zeros + de, QStringLiteral(" order by 1,2,3 ")};
    case 17: case 22:
        return {QStringLiteral(", DESCON.CODIGO_TCE, CONDIA_TCE.ie, 'ATU' as TipoLcto, ") + somas + de, conpla + descon,
                QStringLiteral(", DESCON.CODIGO_TCE, CONDIA_TCE.ie "),
                QStringLiteral(", DESCON.CODIGO_TCE, CONDIA_TCE.ie, 'ANT' as TipoLcto, ") + zeros + de, QStringLiteral(" order by 1,2,3 ")};
    case 18: case 19: case 20: case 21:
        return {QStringLiteral(", CONDIA_TCE.ie, 'ATU' as TipoLcto, ") + somas + de, conpla, QStringLiteral(", CONDIA_TCE.ie "),
                QStringLiteral(", CONDIA_TCE.ie, 'ANT' as TipoLcto, ") + zeros + de, QStringLiteral(" order by 1,2,3 ")};
    case 24:
        return {QStringLiteral(", DESCON.CODIGO_TCE, CONDIA_TCE.ie, 'ATU' as TipoLcto, ") + somas + QStringLiteral(", TabUnidade.CodLo") + de,
                unidade + conpla + descon, QStringLiteral(", DESCON.CODIGO_TCE, CONDIA_TCE.ie, TabUnidade.CodLo "),
                QStringLiteral(", DESCON.CODIGO_TCE, CONDIA_TCE.ie, 'ANT' as TipoLcto, ") + zeros + QStringLiteral(", TabUnidade.CodLo") + de,
                QStringLiteral(" order by 1,2,3 ")};
    default:
        return {};
    }
}

// January has no earlier months. Month 13 lists every detail of the year (months 1 to 12) as any month
// lists the earlier months': a detail without closing entries still carries its December balance.
bool comAnteriores(int mes) { return mes != 1; }

} // namespace

// Types 11 to 22 and 24 only; type 23 and any type below 11 or above 24 have no movement query.
bool tipoComMovimento(int tipo) { return (tipo >= 11 && tipo <= 22) || tipo == 24; }

// A text with fewer than two characters, such as "(", gives an empty slice and so "00".
QString tipoDaContaCorrente(const QString &texto) {
    const QString t = texto.mid(1, 2).trimmed();
    return t.isEmpty() ? QStringLiteral("00") : t;
}

Consulta saldosDasContas(int mes, int entidade) {
    Consulta c;
    if (mes == 1) {
        c.sql = QStringLiteral("with tabInicial as (")
                + ramo(Zero, Zero, Zero, QStringLiteral("sum(m.Saldo_Inicial)")) + QStringLiteral(" union all ")
                + ramo(QStringLiteral("sum(m.Saldo_Inicial)"), QStringLiteral("sum(m.Debit)"), QStringLiteral("sum(m.Credi)"),
                       QStringLiteral("sum(m.Saldo_Final)"))
                + QStringLiteral(") ") + Externo + QStringLiteral("sum(SaldoFinal) as SaldoFinal from tabInicial group by 1,2 order by 1,2");
        // Placeholders in branch order, UG and month for each: the "00" record contributes only
        // its Saldo_Inicial, as a final balance, and the "01" record contributes all four amounts.
        c.parametros = {entidade, QStringLiteral("00"), entidade, QStringLiteral("01")};
    } else if (mes == 13) {
        // The year's closing: December's final balance becomes the initial one, months 13 and 14
        // add their debits and credits, and the final balance is computed rather than read. For
        // example, 100 from December, debits 30 and credits 10 in 13, and credits 5 in 14 give 100
        // + 30 - 15 = 115.
        c.sql = QStringLiteral("with tabFinal as (")
                + ramo(QStringLiteral("sum(m.Saldo_Final)"), Zero, Zero, Zero) + QStringLiteral(" union all ")
                + ramo(Zero, QStringLiteral("sum(m.Debit)"), QStringLiteral("sum(m.Credi)"), Zero) + QStringLiteral(" union all ")
                + ramo(Zero, QStringLiteral("sum(m.Debit)"), QStringLiteral("sum(m.Credi)"), Zero) + QStringLiteral(") ") + Externo
                + QStringLiteral("sum(SaldoInicial)+sum(TotalDebitos)-sum(TotalCreditos) as SaldoFinal from tabFinal group by 1,2 order by 1,2");
        c.parametros = {entidade, QStringLiteral("12"), entidade, QStringLiteral("13"), entidade, QStringLiteral("14")};
    } else {
        c.sql = ramo(QStringLiteral("sum(m.Saldo_Inicial)"), QStringLiteral("sum(m.Debit)"), QStringLiteral("sum(m.Credi)"),
                     QStringLiteral("sum(m.Saldo_Final)"))
                + QStringLiteral("order by 1,2 ");
        // The month as two digits with a leading zero, so 3 binds "03".
        c.parametros = {entidade, QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))};
    }
    return c;
}

// Returns an empty query when the type has none or the engine gives no lists; the engine gives
// none for any plan state other than MG.
ConsultaMovimento sqlMovimento(const pcasp::PCASP &motor, int tipo, int mes) {
    if (!tipoComMovimento(tipo)) return {};
    // The select list's values are kept apart from the text because the list occurs in both parts
    // of the union and must be bound once per part.
    const pcasp::Colunas selecao = motor.colunasContaCorrente(tipo, QStringLiteral("TCES"));
    const QString s = selecao.texto;
    const QString g = motor.colunasContaCorrente(tipo, QStringLiteral("TCEG")).texto;
    if (s.isEmpty() || g.isEmpty()) return {};
    const Cauda c = cauda(tipo);
    // Type 18 gives one row per entry date; both parts of the union carry the date.
    const QString data = tipo == 18 ? QStringLiteral("CONDIA_TCE.DATAE, ") : QString();
    // The three placeholders after the month, in the order parametrosMovimento fills them: the
    // Especific pattern, the account, the entity. The IE filter sits between account and entity.
    const auto condicoes = [](const QString &filtroIE) {
        return QStringLiteral("AND CONPLA_TCE.ESPECIFIC LIKE ? AND CONDIA_TCE.BALCO = ? ") + filtroIE + QStringLiteral("AND CONDIA_TCE.UG = ? ");
    };
    // The month's entries: the closing entries of December for month 13, the ordinary ones otherwise.
    const QString filtroIE = mes == 13 ? QStringLiteral("AND CONDIA_TCE.IE >= '30' ") : QStringLiteral("AND CONDIA_TCE.IE < '30' ");
    // The group list repeats the date, the engine's group text and the tail's group columns; the
    // tail's TipoLcto literal and sums need no grouping.
    QString sql = QStringLiteral("SELECT ") + data + s + c.selecao + c.juncoes
                  + QStringLiteral("where extract(month from condia_tce.datae) = ? ") + condicoes(filtroIE) + QStringLiteral("group by ") + data + g
                  + c.grupo;
    // The details that moved in the earlier months, with zero amounts (the ordinary entries: the closing
    // entries belong to month 13 alone).
    if (comAnteriores(mes))
        sql += QStringLiteral(" UNION SELECT ") + data + s + c.anteriores + c.juncoes
               + QStringLiteral("where extract(month from condia_tce.datae) < ? ") + condicoes(QStringLiteral("AND CONDIA_TCE.IE < '30' "))
               + QStringLiteral("group by ") + data + g + c.grupo;
    // The order clause is appended once, after the union, so it sorts the rows of both parts
    // together.
    return {sql + c.ordem, selecao.parametros};
}

// Placeholders part by part: the select's values, the month, the Especific pattern, the account,
// the entity. Type 17 gives the pattern "%(17)%". Month 13 binds 12 in the first part, for
// December's closing entries, and 13 in the earlier part, whose "month < ?" then covers January to
// December. January has no earlier part.
QVector<Valor> parametrosMovimento(const ConsultaMovimento &consulta, int tipo, int mes, int entidade, const QString &conta) {
    const QString especific = QStringLiteral("%(") + QString::number(tipo) + QStringLiteral(")%");
    QVector<Valor> p = consulta.parametrosSelecao;
    p += QVector<Valor>{mes == 13 ? 12 : mes, especific, conta, entidade};
    if (comAnteriores(mes)) p += consulta.parametrosSelecao + QVector<Valor>{mes, especific, conta, entidade};
    return p;
}

} // namespace balancete
