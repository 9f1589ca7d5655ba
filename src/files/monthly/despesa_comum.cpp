/*
 * Implements the helpers the monthly expenditure files share. The month bounds come from the
 * generator's context. Dates, commitment numbers and free texts are reduced to the forms the
 * records take. Authoriser periods are loaded by one query and then searched in memory. The
 * prior-year expense query is built here, and its indexed rows are written as records 12. A loaded
 * table can also be deduplicated here instead of in SQL.
 */
#include "files/monthly/despesa_comum.h"

#include "engine/formata.h"
#include "engine/gerador.h"

namespace despesa {

// Both bounds are wrapped as Valor so they can go straight into a parameter list next to other
// bound values.
Valor inicioDoMes(const TdmGera2017 &gerador) { return Valor(gerador.ctx.inicio); }
Valor fimDoMes(const TdmGera2017 &gerador) { return Valor(gerador.ctx.fim); }

// Only the digits of the value's text are kept. The separators drop out, and the digit order is
// whatever the text of the Valor has.
QString digitosData(const Valor &data) { return somenteNumeros(data.texto()); }

QString numeroEmpenho(const QString &nempg) { return somenteNumeros(nempg); }

// The text is trimmed before it is cut, so leading blanks never use up the limit. The ';' swap is
// one for one and keeps the length. Example: "  a;b  " with limite 3 becomes "a;b" after trimming
// and cutting, then "a,b".
QString textoLivre(const QString &texto, int limite) {
    QString t = texto.trimmed().left(limite);
    t.replace(u';', u',');
    return removeQuebras(t);
}

// The list is cleared first, so loading another kind of operation replaces the periods instead of
// adding to them. The kind is bound as the text of its enum number: Liquidacao is bound as "2".
void OrdenadoresPorPeriodo::carrega(TdmGera2017 &gerador, Operacao operacao) {
    periodos_.clear();
    // No order: the first period in the table's own order wins, as "select first 1" of the suite.
    Tabela t;
    gerador.abreConsulta(QStringLiteral("select o.PERINICI, o.PERFINAL, o.CPF, o.CODLO from ORDENPER o"
                                        " where o.EMPRESA = ? and o.TIPO_OPERACAO = ?"),
                         t, {Valor(gerador.ctx.entidade), Valor(QString::number(static_cast<int>(operacao)))});
    // Rows are appended in the order the query returns them, and both cpf overloads return the
    // first match. That order therefore decides between overlapping periods. CODLO is trimmed here
    // so it compares equal to the trimmed unit in the second overload.
    for (; !t.eof(); t.proximo())
        periodos_.append({t.data(QStringLiteral("PERINICI")), t.data(QStringLiteral("PERFINAL")),
                          t.texto(QStringLiteral("CPF")), t.texto(QStringLiteral("CODLO")).trimmed()});
}

// Linear scan over the loaded periods. An invalid date matches nothing and gives an empty CPF
// without scanning.
QString OrdenadoresPorPeriodo::cpf(const QDate &data) const {
    if (!data.isValid()) return {};
    for (const Periodo &p : periodos_)
        if (p.inicio.isValid() && p.fim.isValid() && p.inicio <= data && data <= p.fim) return p.cpf;
    return {};
}

// Only the argument is trimmed here; stored units were trimmed in carrega. A unit that differs in
// case or inner spacing does not match.
QString OrdenadoresPorPeriodo::cpf(const QDate &data, const QString &codlo) const {
    if (!data.isValid()) return {};
    const QString unidade = codlo.trimmed();
    for (const Periodo &p : periodos_)
        if (p.codlo == unidade && p.inicio.isValid() && p.fim.isValid() && p.inicio <= data && data <= p.fim) return p.cpf;
    return {};
}

// The leading and trailing spaces let the condition be pasted between other SQL fragments. The
// coalesce makes a null BALCO count as "not 3211", so such a line passes only with EXTRA 'N'.
const char *const RegraRestosAPagar =
    " ((dd.BALCO like '3211%' and dd.EXTRA = 'S') or (coalesce(dd.BALCO, '') not like '3211%' and dd.EXTRA = 'N')) ";

// CODREDUZIDO2 is pkemp left-padded to seven digits followed by numsub padded the same way. For
// example, pkemp 42 and numsub 3 give "0000042" + "0000003", fourteen characters. The
// positive-VADEM branch binds one value for the year, and the annulment branch binds two dates.
// Rows come sorted by entry, then year, then month.
QString sqlDespesasExerciciosAnteriores(bool anulacoes) {
    return QStringLiteral(
               "select RIGHT('0000000'||v.pkemp,7) || RIGHT('0000000'||v.numsub,7) as CODREDUZIDO2,"
               " extract(month from v.DATAE) as MESCOMPETENCIA, extract(year from v.DATAE) as EXERCICIOCOMPETENCIA,"
               " sum(v.VADEM) as VLDESPEXERCANT"
               " from VIEWLIQ v"
               " left join DESPES d on d.PKEMP = v.PKEMP"
               " left join DESDIS dd on dd.FICHA = d.FICHA"
               " where (d.CATEC LIKE '3.1.__.91%' OR d.CATEC LIKE '3.1.__.92%') and dd.EMPRESA = ? and ")
           + (anulacoes ? QStringLiteral("v.VADEM < 0 and v.DATAE between ? and ?") : QStringLiteral("v.VADEM > 0 and extract(year from v.DATAE) < ?"))
           + QStringLiteral(" group by 1, 2, 3 order by 1, 3, 2");
}

// Field positions are resolved once, outside the loop. `codigo` must be the CODREDUZIDO2 text the
// index was built with, or nothing is written. The month is left-padded, so 3 becomes "03".
void gravaDespesasExerciciosAnteriores(TdmGera2017 &g, const Tabela &t, const IndiceLinhas &indice, const QString &codigo) {
    const int cMes = t.campo(QStringLiteral("MESCOMPETENCIA"));
    const int cAno = t.campo(QStringLiteral("EXERCICIOCOMPETENCIA"));
    const int cValor = t.campo(QStringLiteral("VLDESPEXERCANT"));
    for (int i : indice.linhas(codigo))
        g.gravaLinha(Registro()
                         .TF(2, "12")
                         .ST(15, codigo)
                         .ST(2, zerosEsquerda(textoEm(t, i, cMes), 2))
                         .ST(4, textoEm(t, i, cAno))
                         .VL(14, t.valorEm(i, cValor).dinheiro()));
}

// If `comparadas` is zero, negative or not below the column count, all columns are compared. Keys
// are grouped by text: a null key goes under an empty QString, and any other key goes under "="
// plus its text, so a null and an empty text never share a group.
QVector<bool> linhasDistintas(const Tabela &t, int chave, int comparadas) {
    const int n = t.quantidade(), todas = static_cast<int>(t.campos().size());
    const int colunas = comparadas > 0 && comparadas < todas ? comparadas : todas;
    QVector<bool> distinta(n, true);
    QHash<QString, QVector<int>> porChave;
    porChave.reserve(n);
    for (int i = 0; i < n; ++i) {
        const Valor &k = t.valorEm(i, chave);
        QVector<int> &mesmas = porChave[k.nulo() ? QString() : QStringLiteral("=") + k.texto()];
        for (int j : mesmas) {
            int c = 0;
            while (c < colunas && t.valorEm(i, c) == t.valorEm(j, c)) ++c;
            if (c == colunas) {
                distinta[i] = false;
                break;
            }
        }
        // Only rows kept as distinct join their group, so each later row is compared with the
        // first of each set only. Example: rows (A,1), (A,2), (A,1) give true, true, false.
        if (distinta[i]) mesmas.append(i);
    }
    return distinta;
}

} // namespace despesa
