// PRO and INCPRO: the programs of the multi-year plan. PRO (planning) sends every program with the
// resources of its actions for the plan's four years as they stand on 1 January of the fiscal year;
// INCPRO (program inclusion) the programs included or changed by a PPA law of the month, with the
// financial goals that law set.

#include "engine/gerador.h"
#include "files/planning/planejamento_comum.h"

#include <QDate>

using planejamento::informado;

namespace {

// Programs with the sums of their actions' final resources (parameter: the first day of the year).
const QString SqlProgramas = QStringLiteral(
    "SELECT L.PROGRAMA AS CODPROGRAMA, SUBSTRING(L.NOMEPROGRAMA FROM 1 FOR 50) AS NOMEPROGRAMA,"
    " SUBSTRING(TP.OBJETIVO FROM 1 FOR 230) AS OBJETIVO,"
    " SUM(COALESCE(L.ANO1_FINAL, 0)) AS TOTRECURSOS1ANO, SUM(COALESCE(L.ANO2_FINAL, 0)) AS TOTRECURSOS2ANO,"
    " SUM(COALESCE(L.ANO3_FINAL, 0)) AS TOTRECURSOS3ANO, SUM(COALESCE(L.ANO4_FINAL, 0)) AS TOTRECURSOS4ANO"
    " FROM PPA_LISTA_ACOES('A', ?) L"
    " INNER JOIN TABEMPRESA E ON E.EMPRESA = L.EMPRESA"
    " INNER JOIN TABPROJATIV A ON A.PROJATIV = L.PROJATIV"
    " LEFT JOIN CADUNIMEDIDA M ON M.SIGLA = A.UNIDADE"
    " LEFT JOIN TABPROGRAMA TP ON TP.PROGRAMA = L.PROGRAMA"
    " GROUP BY 1, 2, 3 ORDER BY 1, 2, 3");

// One part of INCPRO's union: programs chosen by `condicao`, with their goals and PPA law of the month
// (parameters: year, month).
QString sqlProgramasDoMes(const char *condicao) {
    return QStringLiteral(
               "SELECT P.PROGRAMA AS CODPROGRAMA, SUBSTRING(T.NOME FROM 1 FOR 100) AS NOME,"
               " SUBSTRING(T.OBJETIVO FROM 1 FOR 230) AS OBJETIVO, C.ANOINI, C.ANOFIM, C.LEI, C.DTLEI, C.DTPUBL,"
               " CAST(SUM(COALESCE(M.ANO1, 0)) AS NUMERIC(14,2)) AS ANO1, CAST(SUM(COALESCE(M.ANO2, 0)) AS NUMERIC(14,2)) AS ANO2,"
               " CAST(SUM(COALESCE(M.ANO3, 0)) AS NUMERIC(14,2)) AS ANO3, CAST(SUM(COALESCE(M.ANO4, 0)) AS NUMERIC(14,2)) AS ANO4"
               " FROM PPA_PROGRAMA P"
               " INNER JOIN PPA_METAS M ON M.CODPROG = P.CODPROG"
               " INNER JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI"
               " LEFT JOIN TABPROGRAMA T ON T.PROGRAMA = P.PROGRAMA"
               " WHERE %1 AND C.MODULO = 'PPA'"
               " AND EXTRACT(YEAR FROM C.DTLEI) = ? AND EXTRACT(MONTH FROM C.DTLEI) = ?"
               " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8")
        .arg(QString::fromLatin1(condicao));
}

// Included programs, then programs changed by a law (a program that is both comes twice).
const QString SqlProgramasIncluidos = sqlProgramasDoMes("P.TIPO_LANC = 'IN'") + QStringLiteral(" UNION ALL ")
                                      + sqlProgramasDoMes("EXISTS (SELECT 1 FROM PPA_PROGALT A WHERE A.CODPROG = P.CODPROG)");

} // namespace

// PRO: one line per program.
void TdmGera2017::geraPRO() {
    if (!abreArquivo()) return;
    const QString resolver = QStringLiteral("INFORMAR EM: MÓDULO PPA - PPA - PROGRAMAS. ");

    abreConsulta(SqlProgramas, CdsAux, {QDate(ctx.ano, 1, 1)});
    for (; !CdsAux.eof(); proximoRegistro()) {
        gravaLinha(Registro()
                       .TF(4, CdsAux.texto(QStringLiteral("CODPROGRAMA")))
                       .ST(200, informado(*this, removeQuebras(CdsAux.texto(QStringLiteral("NOMEPROGRAMA")).left(100)),
                                          QStringLiteral("NOME DO PROGRAMA"), resolver))
                       .ST(500, informado(*this, removeQuebras(CdsAux.texto(QStringLiteral("OBJETIVO"))),
                                          QStringLiteral("OBJETIVO DO PROGRAMA"), resolver))
                       .VL(14, CdsAux.dinheiro(QStringLiteral("TOTRECURSOS1ANO")))
                       .VL(14, CdsAux.dinheiro(QStringLiteral("TOTRECURSOS2ANO")))
                       .VL(14, CdsAux.dinheiro(QStringLiteral("TOTRECURSOS3ANO")))
                       .VL(14, CdsAux.dinheiro(QStringLiteral("TOTRECURSOS4ANO"))));
    }
    fechaArquivo();
}

// INCPRO: one line per program and law of the month; "99" alone when there is none.
void TdmGera2017::geraINCPRO() {
    if (!abreArquivo()) return;

    const int ano = ctx.ano;
    const int mes = ctx.mes;
    abreConsulta(SqlProgramasIncluidos, CdsAux, {ano, mes, ano, mes});
    for (; !CdsAux.eof(); proximoRegistro()) {
        if (CdsAux.texto(QStringLiteral("ANO1")).trimmed().isEmpty()) continue;
        // The resources as the layout's formatter reads them: four decimals first, the field's two after.
        const auto recurso = [this](const char *campo) {
            return formataValor(4, CdsAux.dinheiro(QString::fromLatin1(campo)));
        };
        gravaLinha(Registro()
                       .TF(4, CdsAux.texto(QStringLiteral("CODPROGRAMA")))
                       .ST(200, CdsAux.texto(QStringLiteral("NOME")).trimmed().left(100))
                       .ST(500, CdsAux.texto(QStringLiteral("OBJETIVO")).trimmed().left(230))
                       .VL(14, recurso("ANO1"))
                       .VL(14, recurso("ANO2"))
                       .VL(14, recurso("ANO3"))
                       .VL(14, recurso("ANO4"))
                       .ST(6, CdsAux.texto(QStringLiteral("LEI")))
                       .DS(8, CdsAux.texto(QStringLiteral("DTLEI")))
                       .DS(8, CdsAux.texto(QStringLiteral("DTPUBL"))));
    }
    fechaArquivo();
}
