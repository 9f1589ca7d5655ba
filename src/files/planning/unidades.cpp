// UOC and IUOC: the budget units. UOC (planning) lists every unit that receives budget allocations;
// IUOC (program inclusion) the units that received allocations during the year but have no line in the
// budget law. Both write the court's unit code (organ, "0", unit of the local code) and a description
// of at most 50 characters; they differ in where the organ and fund codes come from.

#include "engine/gerador.h"
#include "files/planning/planejamento_comum.h"

using namespace planejamento;

namespace {

// Units with budget allocations of an existing entity, once per distinct combination of the columns.
const QString SqlUnidades = QStringLiteral(
    "SELECT DISTINCT U.PODER, U.ORGAO, U.UNIDADE, U.NOME, U.CODLO, U.CODAUDESP AS IDFUNDO, E.EMPRESA, E.CODAUDESP"
    " FROM TABUNIDADE U"
    " LEFT JOIN DESDIS D ON D.PODER = U.PODER AND D.ORGAO = U.ORGAO AND D.UNIDADE = U.UNIDADE"
    " LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA"
    " WHERE E.EMPRESA IS NOT NULL AND D.EXTRA = 'N'"
    " ORDER BY U.PODER, U.ORGAO, U.UNIDADE");

// Units with budget allocations (EXTRA 'N') and no budget line. NOT EXISTS rather than NOT IN: one budget
// line without power, organ or unit would make NOT IN false for every unit and empty the file.
const QString SqlUnidadesNovas = QStringLiteral(
    "WITH RECURSIVE TABNOVAUNIDADE AS ("
    "  SELECT DISTINCT D.PODER, D.ORGAO, D.UNIDADE FROM DESDIS D"
    "  WHERE D.EXTRA = 'N' AND NOT EXISTS (SELECT 1 FROM DESORC O"
    "                                      WHERE O.PODER || O.ORGAO || O.UNIDADE = D.PODER || D.ORGAO || D.UNIDADE))"
    " SELECT DISTINCT U.PODER, U.ORGAO, U.UNIDADE, U.NOME, U.CODLO, E.EMPRESA, E.CODAUDESP"
    " FROM TABNOVAUNIDADE N"
    " INNER JOIN TABUNIDADE U ON U.PODER = N.PODER AND U.ORGAO = N.ORGAO AND U.UNIDADE = N.UNIDADE"
    " INNER JOIN DESDIS D ON D.PODER = U.PODER AND D.ORGAO = U.ORGAO AND D.UNIDADE = U.UNIDADE"
    " INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA"
    " ORDER BY U.PODER, U.ORGAO, U.UNIDADE");

// UOC: the unit's own fund identifier; 1 to 4 are the court's funds, anything else (none, 0, 99, a text)
// is "other funds".
QString codigoFundoDaUnidade(const QString &idFundo) {
    const int fundo = inteiroDe(idFundo);
    return fundo >= 1 && fundo <= 4 ? QStringLiteral("0%1").arg(fundo) : QStringLiteral("99");
}

// IUOC: the entity's organ code as a fund; 9 is "other funds", anything else beyond 1 to 4 has no fund
// code (an empty field, which the numeric field writes as "00").
QString codigoFundoDaEntidade(const QString &codAudesp) {
    const int fundo = inteiroDe(codAudesp);
    if (fundo >= 1 && fundo <= 4) return QStringLiteral("0%1").arg(fundo);
    if (fundo == 9) return QStringLiteral("99");
    return QString();
}

} // namespace

// UOC: one line per unit with budget allocations, under the organ code of the entity that generates.
void TdmGera2017::geraUOC() {
    if (!abreArquivo()) return;

    abreConsulta(SqlUnidades, CdsAux);
    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString unidade = codigoUnidade(CdsAux.texto(QStringLiteral("CODLO")));
        gravaLinha(Registro()
                       .TF(2, ctx.codigoOrgao)
                       .TF(5, unidade)
                       .ST(2, codigoFundoDaUnidade(CdsAux.texto(QStringLiteral("IDFUNDO"))))
                       .ST(50, descricaoUnidadeVerificada(*this, CdsAux.texto(QStringLiteral("NOME")), unidade))
                       .TF(1, "2")); // not a sub-unit
    }
    fechaArquivo();
}

// IUOC: one line per new unit, under its entity's organ code; "99" alone when there is none.
void TdmGera2017::geraIUOC() {
    if (!abreArquivo()) return;

    abreConsulta(SqlUnidadesNovas, CdsAux);
    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString codAudesp = CdsAux.texto(QStringLiteral("CODAUDESP"));
        const QString unidade = codigoUnidade(CdsAux.texto(QStringLiteral("CODLO")));
        gravaLinha(Registro()
                       .TF(2, inteiroDe(codAudesp))
                       .TF(5, unidade)
                       .TF(2, codigoFundoDaEntidade(codAudesp))
                       .ST(50, descricaoUnidadeVerificada(*this, CdsAux.texto(QStringLiteral("NOME")), unidade))
                       .TF(1, "2")); // not a sub-unit
    }
    fechaArquivo();
}
