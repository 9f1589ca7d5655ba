// REC of the planning remittance: the revenue the budget law forecasts for the entity, one record 10 per
// revenue nature (and per kind of deduction), with one record 11 per source of funds under it. The same
// shape as the monthly REC, over the budgeted revenue RECORC and its deductions RECORC_DEDUCOES instead of
// the month's collections.
//
// - Both queries are empty unless the installation's working year (CADCLI.MEXER) is the year of the run:
//   the budget of another year is never sent under this one.
// - Revenue rows: the nature is the first eight digits of the originating plan row's number; plan rows
//   numbered 9... are deductions kept as revenue rows and stay out, except the 999... ones.
// - Deduction rows: the court's code of the registry of revenue deductions gives both the kind of
//   deduction (its first two characters) and the nature (the next eight digits once its dots are gone);
//   the amount is sent with its sign turned.
// - A revenue line whose plan row is missing, or has no originating plan row, has no nature to be sent
//   under: it stays out, and a warning names it with its amount, so that the forecast the court receives
//   is never short without a word (the deliberate 9... rows are not warned about).
// - The records 11 under a record 10 are the source rows of the same deduction flag, kind of deduction
//   and nature: the court adds them up and compares them with the record 10.

#include "engine/gerador.h"
#include "files/monthly/receita_comum.h"

#include <QHash>

namespace {

const QString FonteOrcamento = QStringLiteral("RO");

// Both parts of one query, revenue before deductions, by nature; `fonte` (the source-of-funds
// expression on RECORC) adds the source column, its grouping and its order. Parameters: entity, year,
// entity, year.
QString sqlReceitaPrevista(const QString &fonte) {
    const bool porFonte = !fonte.isEmpty();
    const QString colunaFonte = porFonte ? QStringLiteral(", %1 AS CODFONTRECURSOS").arg(fonte) : QString();
    const QString grupoFonte = porFonte ? QStringLiteral(", %1").arg(fonte) : QString();
    const QString valor = porFonte ? QStringLiteral("VLFONTE") : QStringLiteral("VLPREVISTO");
    return QStringLiteral(
               "SELECT '2' AS DEDUCAORECEITA, CAST('' AS VARCHAR(2)) AS IDENTDEDUCAO,"
               " SUBSTRING(RTO.CODRENUMERO FROM 1 FOR 8) AS NATUREZARECEITA, RTO.NOMRE AS DESCRICAORECEITA%1,"
               " SUM(RO.TOTOR) AS %3"
               " FROM RECORC RO"
               " INNER JOIN RECTAB RT ON RT.CODRE = RO.CODRE"
               " INNER JOIN RECTAB RTO ON RTO.CODRE = RT.CODRE_ORIGEM"
               " WHERE RO.EMPRESA = ? AND EXISTS (SELECT 1 FROM CADCLI C WHERE C.MEXER = ?)"
               " AND (RT.CODRENUMERO NOT LIKE '9%' OR RT.CODRENUMERO LIKE '999%')"
               " GROUP BY SUBSTRING(RTO.CODRENUMERO FROM 1 FOR 8), RTO.NOMRE%2"
               " UNION ALL "
               "SELECT '1' AS DEDUCAORECEITA, SUBSTRING(D.COD_TCE FROM 1 FOR 2) AS IDENTDEDUCAO,"
               " SUBSTRING(REPLACE(D.COD_TCE, '.', '') FROM 3 FOR 8) AS NATUREZARECEITA,"
               " CAST('' AS VARCHAR(120)) AS DESCRICAORECEITA%1, SUM(D.VALOR) * -1 AS %3"
               " FROM RECORC RO"
               " INNER JOIN RECORC_DEDUCOES D ON D.FICHA = RO.FICHA"
               " WHERE RO.EMPRESA = ? AND EXISTS (SELECT 1 FROM CADCLI C WHERE C.MEXER = ?)"
               " GROUP BY SUBSTRING(D.COD_TCE FROM 1 FOR 2), SUBSTRING(REPLACE(D.COD_TCE, '.', '') FROM 3 FOR 8)%2"
               " ORDER BY 1 DESC, 3, 2%4")
        .arg(colunaFonte, grupoFonte, valor, porFonte ? QStringLiteral(", 5") : QString());
}

// The entity's revenue lines of the year that the revenue part leaves out for want of a plan row with an
// originating row. Parameters: entity, year.
const QString SqlReceitasSemOrigem = QStringLiteral(
    "SELECT RO.FICHA, RO.CODRE, RT.NOMRE, RO.TOTOR"
    " FROM RECORC RO"
    " LEFT JOIN RECTAB RT ON RT.CODRE = RO.CODRE"
    " LEFT JOIN RECTAB RTO ON RTO.CODRE = RT.CODRE_ORIGEM"
    " WHERE RO.EMPRESA = ? AND EXISTS (SELECT 1 FROM CADCLI C WHERE C.MEXER = ?) AND RTO.CODRE IS NULL"
    " AND NOT (COALESCE(RT.CODRENUMERO, '') LIKE '9%' AND COALESCE(RT.CODRENUMERO, '') NOT LIKE '999%')"
    " ORDER BY RO.FICHA");

QString chaveFonte(const QString &deducao, const QString &identDeducao, const QString &natureza) {
    return deducao + u'|' + identDeducao + u'|' + natureza;
}

} // namespace

void TdmGera2017::geraREC_PLANEJAMENTO() {
    if (!abreArquivo()) return;

    const QVector<Valor> parametros = {Valor(ctx.entidade), Valor(ctx.textoAno()), Valor(ctx.entidade), Valor(ctx.textoAno())};

    {
        Tabela semOrigem;
        abreConsulta(SqlReceitasSemOrigem, semOrigem, {Valor(ctx.entidade), Valor(ctx.textoAno())});
        for (; !semOrigem.eof(); semOrigem.proximo())
            registraErro(QStringLiteral("FICHA DE RECEITA ") + semOrigem.texto(QStringLiteral("FICHA")),
                         QStringLiteral("A RECEITA ") + semOrigem.texto(QStringLiteral("CODRE")).trimmed() + QStringLiteral(" - ")
                             + semOrigem.texto(QStringLiteral("NOMRE")).trimmed() + QStringLiteral(", PREVISTA EM ")
                             + formataValor(2, semOrigem.dinheiro(QStringLiteral("TOTOR")))
                             + QStringLiteral(", NÃO TEM RUBRICA DE ORIGEM NO PLANO DE RECEITAS E NÃO FOI ENVIADA."),
                         true, QStringLiteral("INFORMAR A RUBRICA DE ORIGEM DA RECEITA NO PLANO DE RECEITAS DO MÓDULO ORÇAMENTO."));
    }
    abreConsulta(sqlReceitaPrevista({}), CdsAux, parametros);
    abreConsulta(sqlReceitaPrevista(expressaoFonte(FonteOrcamento)), CdsAux1, parametros);

    // The source rows of each record 10, found without scanning the sources once per record.
    QHash<QString, QVector<int>> fontesDaNatureza;
    {
        const int deducao = CdsAux1.campo(QStringLiteral("DEDUCAORECEITA"));
        const int ident = CdsAux1.campo(QStringLiteral("IDENTDEDUCAO"));
        const int natureza = CdsAux1.campo(QStringLiteral("NATUREZARECEITA"));
        for (int i = 0; i < CdsAux1.quantidade(); ++i)
            fontesDaNatureza[chaveFonte(CdsAux1.valorEm(i, deducao).texto(), CdsAux1.valorEm(i, ident).texto().trimmed(),
                                        CdsAux1.valorEm(i, natureza).texto())]
                .append(i);
    }
    const int colunaFonte = CdsAux1.campo(QStringLiteral("CODFONTRECURSOS"));
    const int colunaValorFonte = CdsAux1.campo(QStringLiteral("VLFONTE"));

    int identificador = 0;
    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString deducaoReceita = CdsAux.texto(QStringLiteral("DEDUCAORECEITA"));
        const QString identDeducao = CdsAux.texto(QStringLiteral("IDENTDEDUCAO")).trimmed();
        const QString naturezaReceita = CdsAux.texto(QStringLiteral("NATUREZARECEITA"));
        QString descricaoReceita = CdsAux.texto(QStringLiteral("DESCRICAORECEITA"));
        if (deducaoReceita == u"1") {
            if (estaVazio(identDeducao)) receita::registraDeducaoSemCodigo(*this);
            descricaoReceita = receita::descricaoDeducao(identDeducao, naturezaReceita);
        }
        ++identificador;

        gravaLinha(Registro()
                       .TF(2, "10")
                       .ST(15, identificador)
                       .TF(2, ctx.codigoOrgao)
                       .TF(1, deducaoReceita)
                       .ST(2, identDeducao)
                       .ST(8, naturezaReceita)
                       .ST(100, descricaoReceita)
                       .VL(14, CdsAux.dinheiro(QStringLiteral("VLPREVISTO"))));

        for (int linha : fontesDaNatureza.value(chaveFonte(deducaoReceita, identDeducao, naturezaReceita))) {
            gravaLinha(Registro()
                           .TF(2, "11")
                           .ST(15, identificador)
                           .IN(3, CdsAux1.valorEm(linha, colunaFonte).texto())
                           .VL(14, CdsAux1.valorEm(linha, colunaValorFonte).dinheiro()));
        }
    }
    CdsAux1.fecha();
    fechaArquivo();
}
