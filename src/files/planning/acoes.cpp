// AMP and INCAMP: the actions of the plan, each a record 10 followed by its goals by unit, function,
// sub-function and program as records 12. Every action is declared without sub-actions, so no record
// 11 is ever written. AMP (planning) sends every action of the classification with the goals of the
// plan; INCAMP (program inclusion) the actions of the entity included by a law of the month.
//
// The goals of all actions come from one query, looked up per action in memory.

#include "engine/gerador.h"
#include "files/planning/planejamento_comum.h"

using namespace planejamento;

namespace {

const QString SqlAcoes = QStringLiteral(
    "SELECT '2' AS POSSUISUBACAO, PROJATIV AS IDACAO, SUBSTRING(NOME FROM 1 FOR 100) AS DESCACAO,"
    " SUBSTRING(NOME FROM 1 FOR 230) AS FINALIDADEACAO, SUBSTRING(INDICADOR FROM 1 FOR 50) AS PRODUTO,"
    " SUBSTRING(UNIDADE FROM 1 FOR 15) AS UNIDADEMEDIDA"
    " FROM TABPROJATIV"
    " GROUP BY 2, 3, 4, 5, 6 ORDER BY 2, 3, 4, 5, 6");

// The goals of the plan by action, organ code, unit, function, sub-function and program.
const QString SqlMetasDasAcoes = QStringLiteral(
    "SELECT A.PROJATIV AS IDACAO, E.CODAUDESP AS CODORGAO, A.ORGAO || '0' || A.UNIDADE AS CODUNIDADE,"
    " A.FUNCAO AS CODFUNCAO, A.SUBFUNCAO AS CODSUBFUNCAO, P.PROGRAMA AS CODPROGRAMA, ' ' AS IDSUBACAO,"
    " SUM(COALESCE(A.META1, 0)) AS META1ANO, SUM(COALESCE(A.META2, 0)) AS META2ANO,"
    " SUM(COALESCE(A.META3, 0)) AS META3ANO, SUM(COALESCE(A.META4, 0)) AS META4ANO,"
    " SUM(COALESCE(A.ANO1, 0)) AS RECURSOS1ANO, SUM(COALESCE(A.ANO2, 0)) AS RECURSOS2ANO,"
    " SUM(COALESCE(A.ANO3, 0)) AS RECURSOS3ANO, SUM(COALESCE(A.ANO4, 0)) AS RECURSOS4ANO"
    " FROM PPA_ACOES A"
    " LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA"
    " LEFT JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG"
    " GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2, 3, 4, 5, 6");

// The entity's actions included by a law of the month, with `colunas` (parameters: entity, year, month).
QString sqlAcoesIncluidas(const char *colunas, const char *ordem) {
    return QStringLiteral(
               "SELECT DISTINCT %1"
               " FROM PPA_ACOES A"
               " INNER JOIN TABPROJATIV T ON T.PROJATIV = A.PROJATIV"
               " INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG"
               " INNER JOIN TABPROGRAMA TP ON TP.PROGRAMA = P.PROGRAMA"
               " INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI"
               " WHERE A.TIPO_LANC = 'IN' AND A.EMPRESA = ?"
               " AND EXTRACT(YEAR FROM C.DTLEI) = ? AND EXTRACT(MONTH FROM C.DTLEI) = ?"
               " ORDER BY %2")
        .arg(QString::fromLatin1(colunas), QString::fromLatin1(ordem));
}

// The purpose is the program's objective, its first 500 characters (a longer text is cut, never refused).
const QString SqlAcoesIncluidas = sqlAcoesIncluidas(
    "A.PROJATIV AS IDACAO, T.NOME AS DESCACAO, SUBSTRING(TP.OBJETIVO FROM 1 FOR 500) AS FINALIDADEACAO,"
    " T.UNIDADE AS UNIDADEMEDIDA",
    "1");

const QString SqlMetasIncluidas = sqlAcoesIncluidas(
    "A.ORGAO || '0' || A.UNIDADE AS CODUNIDADESUB, A.FUNCAO AS CODFUNCAO, A.SUBFUNCAO AS CODSUBFUNCAO,"
    " P.PROGRAMA AS CODPROGRAMA, A.PROJATIV AS IDACAO,"
    " A.META1 AS METAS1ANO, A.META2 AS METAS2ANO, A.META3 AS METAS3ANO, A.META4 AS METAS4ANO,"
    " A.ANO1 AS RECURSOS1ANO, A.ANO2 AS RECURSOS2ANO, A.ANO3 AS RECURSOS3ANO, A.ANO4 AS RECURSOS4ANO",
    "5, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13");

// Positions of the goal columns, read by row number from the loaded goals.
struct ColunasMetas {
    int unidade, funcao, subfuncao, programa, metas[4], recursos[4];

    ColunasMetas(const Tabela &t, const char *unidade_, const char *metas_, const char *recursos_) {
        unidade = t.campo(QString::fromLatin1(unidade_));
        funcao = t.campo(QStringLiteral("CODFUNCAO"));
        subfuncao = t.campo(QStringLiteral("CODSUBFUNCAO"));
        programa = t.campo(QStringLiteral("CODPROGRAMA"));
        for (int i = 0; i < 4; ++i) {
            metas[i] = t.campo(QString::fromLatin1(metas_).arg(i + 1));
            recursos[i] = t.campo(QString::fromLatin1(recursos_).arg(i + 1));
        }
    }
};

} // namespace

// AMP: every action of the classification (record 10) with its goals in the plan (records 12).
void TdmGera2017::geraAMP() {
    if (!abreArquivo()) return;

    abreConsulta(SqlMetasDasAcoes, CdsAux2);
    IndiceDetalhes metasDaAcao;
    metasDaAcao.monta(CdsAux2, QStringLiteral("IDACAO"));
    const ColunasMetas col(CdsAux2, "CODUNIDADE", "META%1ANO", "RECURSOS%1ANO");

    abreConsulta(SqlAcoes, CdsAux);
    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString idAcao = CdsAux.texto(QStringLiteral("IDACAO"));
        const QString descricao = CdsAux.texto(QStringLiteral("DESCACAO"));
        QString finalidade = removeQuebras(CdsAux.texto(QStringLiteral("FINALIDADEACAO")));
        if (estaVazio(finalidade)) finalidade = descricao;
        QString produto = CdsAux.texto(QStringLiteral("PRODUTO"));
        if (estaVazio(produto)) produto = finalidade;
        QString unidadeMedida = CdsAux.texto(QStringLiteral("UNIDADEMEDIDA"));
        if (estaVazio(unidadeMedida)) unidadeMedida = QStringLiteral("UNIDADE");

        gravaLinha(Registro()
                       .TF(2, "10")
                       .IN(1, CdsAux.texto(QStringLiteral("POSSUISUBACAO")))
                       .TF(4, idAcao)
                       .ST(200, informado(*this, descricao, QStringLiteral("NOME DA AÇÃO"),
                                          QStringLiteral("INFORMAR EM: MÓDULO ORÇAMENTO - DESPESA - TABELA - FUNCIONAL "
                                                         "PROGRAMÁTICA - AÇÃO. Nº Ação (Projeto Ativ.) : ") + idAcao))
                       .ST(500, finalidade)
                       .ST(50, produto)
                       .ST(15, unidadeMedida));

        for (int l : metasDaAcao.linhas(idAcao)) {
            const auto valor = [&](int c) { return CdsAux2.valorEm(l, c); };
            Registro r;
            r.TF(2, "12")
                .TF(2, ctx.codigoOrgao)
                .TF(5, valor(col.unidade).texto())
                .TF(2, valor(col.funcao).texto())
                .TF(3, valor(col.subfuncao).texto())
                .TF(4, valor(col.programa).texto())
                .TF(4, idAcao)
                .ST(4, CdsAux2.valorEm(l, CdsAux2.campo(QStringLiteral("IDSUBACAO"))).texto());
            for (int c : col.metas) r.VL(11, valor(c).dinheiro());
            for (int c : col.recursos) r.VL(14, valor(c).dinheiro());
            gravaLinha(r);
        }
    }
    fechaArquivo();
}

// INCAMP: the entity's actions included in the month (record 10) with their goals (records 12); "99"
// alone when there is none.
void TdmGera2017::geraINCAMP() {
    if (!abreArquivo()) return;
    const QVector<Valor> parametros{ctx.entidade, ctx.ano, ctx.mes};

    abreConsulta(SqlMetasIncluidas, CdsAux2, parametros);
    IndiceDetalhes metasDaAcao;
    metasDaAcao.monta(CdsAux2, QStringLiteral("IDACAO"));
    const ColunasMetas col(CdsAux2, "CODUNIDADESUB", "METAS%1ANO", "RECURSOS%1ANO");

    abreConsulta(SqlAcoesIncluidas, CdsAux, parametros);
    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString idAcao = CdsAux.texto(QStringLiteral("IDACAO"));
        gravaLinha(Registro()
                       .TF(2, "10")
                       .TF(1, "2") // no sub-actions
                       .TF(4, idAcao)
                       .ST(200, CdsAux.texto(QStringLiteral("DESCACAO")).left(200))
                       .ST(500, CdsAux.texto(QStringLiteral("FINALIDADEACAO")).left(500))
                       .ST(50, QString())                                          // product
                       .ST(2, CdsAux.texto(QStringLiteral("UNIDADEMEDIDA")).left(15))); // the layout's width: "UNIDADE" goes as "UN"

        for (int l : metasDaAcao.linhas(idAcao)) {
            const auto valor = [&](int c) { return CdsAux2.valorEm(l, c); };
            Registro r;
            r.TF(2, "12")
                .TF(2, ctx.codigoOrgao)
                .TF(5, valor(col.unidade).texto())
                .TF(2, valor(col.funcao).texto())
                .TF(3, valor(col.subfuncao).texto())
                .TF(4, somenteNumeros(valor(col.programa).texto()))
                .TF(4, idAcao)
                .ST(4, QString()); // sub-action
            for (int c : col.metas) r.VL(11, valor(c).dinheiro());
            for (int c : col.recursos) r.VL(14, valor(c).dinheiro());
            gravaLinha(r);
        }
    }
    fechaArquivo();
}
