// PAREC, REC and ARC: the revenue of the month. PAREC sends the updates of the revenue forecast (RECALP),
// REC the collections (RECEIT) and ARC their reversals; each a detail record per revenue nature with one
// record per source of funds of that nature under it.
//
// - Every query is two parts. Ordinary revenue: the movement's allocation row (RECDIS), its plan row RT
//   and RT's originating row RTO, whose number gives the nature and whose name describes the record. Plan
//   rows numbered 9... are deductions and stay out of this part, except the 999... ones. Deductions: the
//   movement names the allocation row it reduces (FICHA_DEDUZ / FICHADEDUZ); the nature comes from that
//   row's plan, the deduction code from the first two characters of the deducting row's plan code.
// - A deduction is collected with a negative amount: in REC its negative rows are the collections and in
//   ARC its positive rows the reversals, both sent positive. In PAREC the kind of update is '1' (increase)
//   for a positive revenue update and '2' for a negative one, the other way round for a deduction; the
//   amounts are sent without their sign.
// - The records under a detail record are the source rows of the same deduction flag, deduction code and
//   nature (PAREC: and kind of update), and name: the court adds them up against the detail record. Both queries
//   run once; the source rows are matched in memory.
// - The identifier of the detail record is a running number from 1 in each file.

#include "engine/gerador.h"
#include "files/monthly/receita_comum.h"

#include <QHash>

namespace {

enum class Movimento { Previsao, Arrecadacao, Estorno };

struct Partes {
    QString tabela, fichaDeduz, filtroReceita, filtroDeducao, valorReceita, valorDeducao;
    QString tipoReceita, tipoDeducao; // PAREC: the kind of update of each part
    bool somenteOrcamentaria = false; // RECDIS.EXTRA = 'N'
    // The amounts of a part have one sign (no kind of update by row): the rows may be summed per
    // allocation row before the joins.
    bool somaPorFicha = false;
};

Partes partesDo(Movimento m) {
    switch (m) {
    case Movimento::Previsao:
        return {QStringLiteral("RECALP"), QStringLiteral("A.FICHA_DEDUZ"), QStringLiteral("A.VALOR <> 0"),
                QStringLiteral("A.VALOR <> 0"), QStringLiteral("SUM(A.VALOR)"), QStringLiteral("SUM(A.VALOR)"),
                QStringLiteral("CAST(CASE WHEN A.VALOR > 0 THEN '1' ELSE '2' END AS VARCHAR(1))"),
                QStringLiteral("CAST(CASE WHEN A.VALOR > 0 THEN '2' ELSE '1' END AS VARCHAR(1))"), false};
    case Movimento::Arrecadacao:
        return {QStringLiteral("RECEIT"), QStringLiteral("A.FICHADEDUZ"), QStringLiteral("A.VAREC > 0"),
                QStringLiteral("A.VAREC < 0"), QStringLiteral("SUM(A.VAREC)"), QStringLiteral("SUM(A.VAREC) * -1"), {}, {}, true, true};
    case Movimento::Estorno:
        return {QStringLiteral("RECEIT"), QStringLiteral("A.FICHADEDUZ"), QStringLiteral("A.VAREC < 0"),
                QStringLiteral("A.VAREC > 0"), QStringLiteral("SUM(A.VAREC)"), QStringLiteral("SUM(A.VAREC) * -1"), {}, {}, true, true};
    }
    return {};
}

// Columns: DEDUCAORECEITA, IDENTDEDUCAO, NATUREZARECEITA, DESCRICAO, [TIPOATUALIZACAO],
// [CODFONTRECURSOS], VALOR; revenue before deductions, by nature. `fonte` (the source-of-funds expression
// on the movement's allocation row RD) adds the source column. Parameters: first day, last day, entity,
// for each part.
QString sqlMovimento(Movimento m, const QString &fonte) {
    const Partes p = partesDo(m);
    const bool comTipo = !p.tipoReceita.isEmpty();
    const bool comFonte = !fonte.isEmpty();

    const auto parte = [&](bool deducao) {
        const QString ident = deducao ? QStringLiteral("CAST(SUBSTRING(RD.CODRE FROM 1 FOR 2) AS VARCHAR(2))")
                                      : QStringLiteral("CAST('' AS VARCHAR(2))");
        const QString descricao = deducao ? QStringLiteral("CAST('' AS VARCHAR(120))") : QStringLiteral("RTO.NOMRE");
        const QString natureza = QStringLiteral("SUBSTRING(RTO.CODRENUMERO FROM 1 FOR 8)");
        const QString tipo = deducao ? p.tipoDeducao : p.tipoReceita;

        QStringList colunas = {deducao ? QStringLiteral("'1' AS DEDUCAORECEITA") : QStringLiteral("'2' AS DEDUCAORECEITA"),
                               ident + QStringLiteral(" AS IDENTDEDUCAO"), natureza + QStringLiteral(" AS NATUREZARECEITA"),
                               descricao + QStringLiteral(" AS DESCRICAO")};
        QStringList grupo = {natureza};
        if (deducao) grupo << ident;
        else grupo << descricao;
        if (comTipo) {
            colunas << tipo + QStringLiteral(" AS TIPOATUALIZACAO");
            grupo << tipo;
        }
        if (comFonte) {
            colunas << fonte + QStringLiteral(" AS CODFONTRECURSOS");
            grupo << fonte;
        }
        colunas << (deducao ? p.valorDeducao : p.valorReceita) + QStringLiteral(" AS VALOR");

        QString sql = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ");
        if (p.somaPorFicha) {
            // The month's collections summed per allocation row (and deducted row) first: the joins and the
            // grouping by nature then see a few thousand rows instead of every collection of a capital.
            const QString fichas = deducao ? QStringLiteral("A.FICHA, ") + p.fichaDeduz : QStringLiteral("A.FICHA");
            sql += QStringLiteral("(SELECT ") + fichas + QStringLiteral(", SUM(A.VAREC) AS VAREC FROM ") + p.tabela
                   + QStringLiteral(" A WHERE A.DTLAN BETWEEN ? AND ? AND ") + (deducao ? p.filtroDeducao : p.filtroReceita)
                   + QStringLiteral(" GROUP BY ") + fichas + QStringLiteral(") A");
        } else {
            sql += p.tabela + QStringLiteral(" A");
        }
        sql += QStringLiteral(" INNER JOIN RECDIS RD ON RD.FICHA = A.FICHA");
        if (deducao)
            sql += QStringLiteral(" INNER JOIN RECDIS DED ON DED.FICHA = ") + p.fichaDeduz
                   + QStringLiteral(" INNER JOIN RECTAB RT ON RT.CODRE = DED.CODRE");
        else
            sql += QStringLiteral(" INNER JOIN RECTAB RT ON RT.CODRE = RD.CODRE");
        sql += QStringLiteral(" INNER JOIN RECTAB RTO ON RTO.CODRE = RT.CODRE_ORIGEM WHERE ");
        if (p.somaPorFicha) sql += QStringLiteral("RD.EMPRESA = ?");
        else sql += QStringLiteral("A.DTLAN BETWEEN ? AND ? AND RD.EMPRESA = ? AND ") + (deducao ? p.filtroDeducao : p.filtroReceita);
        if (p.somenteOrcamentaria) sql += QStringLiteral(" AND RD.EXTRA = 'N'");
        if (!deducao) sql += QStringLiteral(" AND (RT.CODRENUMERO NOT LIKE '9%' OR RT.CODRENUMERO LIKE '999%')");
        sql += QStringLiteral(" GROUP BY ") + grupo.join(QStringLiteral(", "));
        return sql;
    };

    QString ordem = QStringLiteral(" ORDER BY 1 DESC, 3, 2");
    int coluna = 5;
    if (comTipo) ordem += QStringLiteral(", %1").arg(coluna++);
    if (comFonte) ordem += QStringLiteral(", %1").arg(coluna++);
    return parte(false) + QStringLiteral(" UNION ALL ") + parte(true) + ordem;
}

// Every column the detail rows are grouped by (the name too: two originating rows whose numbers share
// their first eight digits are two records, each with its own sources).
QString chave(const QString &deducao, const QString &ident, const QString &natureza, const QString &tipo, const QString &nome) {
    return deducao + u'|' + ident + u'|' + natureza + u'|' + tipo + u'|' + nome;
}

struct Layout {
    const char *detalhe, *fonte;
    bool orgaoAntesDoIdentificador; // ARC's record 20
};

} // namespace

namespace receita {

// The common loop of the three files over CdsAux (detail) and CdsAux1 (sources), already open.
static void gravaMovimento(TdmGera2017 &g, Movimento m, const Layout &layout) {
    const bool comTipo = m == Movimento::Previsao;
    Tabela &fontes = g.CdsAux1;
    QHash<QString, QVector<int>> fontesDaNatureza;
    {
        const int deducao = fontes.campo(QStringLiteral("DEDUCAORECEITA"));
        const int ident = fontes.campo(QStringLiteral("IDENTDEDUCAO"));
        const int natureza = fontes.campo(QStringLiteral("NATUREZARECEITA"));
        const int tipo = comTipo ? fontes.campo(QStringLiteral("TIPOATUALIZACAO")) : -1;
        const int nome = fontes.campo(QStringLiteral("DESCRICAO"));
        for (int i = 0; i < fontes.quantidade(); ++i)
            fontesDaNatureza[chave(fontes.valorEm(i, deducao).texto(), fontes.valorEm(i, ident).texto().trimmed(),
                                   fontes.valorEm(i, natureza).texto(), comTipo ? fontes.valorEm(i, tipo).texto() : QString(),
                                   fontes.valorEm(i, nome).texto())]
                .append(i);
    }
    const int colunaFonte = fontes.campo(QStringLiteral("CODFONTRECURSOS"));
    const int colunaValorFonte = fontes.campo(QStringLiteral("VALOR"));

    Tabela &detalhe = g.CdsAux;
    int identificador = 0;
    for (; !detalhe.eof(); g.proximoRegistro()) {
        const QString deducaoReceita = detalhe.texto(QStringLiteral("DEDUCAORECEITA"));
        const QString identDeducao = detalhe.texto(QStringLiteral("IDENTDEDUCAO")).trimmed();
        const QString naturezaReceita = detalhe.texto(QStringLiteral("NATUREZARECEITA"));
        const QString tipo = comTipo ? detalhe.texto(QStringLiteral("TIPOATUALIZACAO")) : QString();
        const QString nome = detalhe.texto(QStringLiteral("DESCRICAO"));
        QString descricao = nome;
        if (deducaoReceita == u"1") {
            if (estaVazio(identDeducao)) registraDeducaoSemCodigo(g);
            descricao = descricaoDeducao(identDeducao, naturezaReceita);
        }
        ++identificador;

        Registro r;
        r.TF(2, layout.detalhe);
        if (layout.orgaoAntesDoIdentificador) r.TF(2, g.ctx.codigoOrgao).ST(15, identificador);
        else r.ST(15, identificador).TF(2, g.ctx.codigoOrgao);
        r.TF(1, deducaoReceita).ST(2, identDeducao).ST(8, naturezaReceita);
        if (comTipo) r.IN(1, tipo);
        r.ST(100, descricao).VL(14, detalhe.dinheiro(QStringLiteral("VALOR")).absoluto());
        g.gravaLinha(r);

        for (int linha : fontesDaNatureza.value(chave(deducaoReceita, identDeducao, naturezaReceita, tipo, nome)))
            g.gravaLinha(Registro()
                             .TF(2, layout.fonte)
                             .ST(15, identificador)
                             .IN(3, fontes.valorEm(linha, colunaFonte).texto())
                             .VL(14, fontes.valorEm(linha, colunaValorFonte).dinheiro().absoluto()));
    }
    fontes.fecha();
}

// Both queries of a file over the days from `inicio` to `fim` (invalid: none), then its records.
static void geraArquivoReceita(TdmGera2017 &g, Movimento m, const Layout &layout, const QDate &inicio, const QDate &fim) {
    QVector<Valor> parametros;
    for (int parte = 0; parte < 2; ++parte) parametros << Valor(inicio) << Valor(fim) << Valor(g.ctx.entidade);
    g.abreConsulta(sqlMovimento(m, {}), g.CdsAux, parametros);
    g.abreConsulta(sqlMovimento(m, g.expressaoFonte(QStringLiteral("RD"))), g.CdsAux1, parametros);
    gravaMovimento(g, m, layout);
}

} // namespace receita

void TdmGera2017::geraPAREC() {
    if (!abreArquivo()) return;
    // The month of the installation's working year (CADCLI.MEXER), whatever the year of the run.
    const int anoInstalacao = fb::escalar(leitura(), QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI")).texto().trimmed().toInt();
    const QDate inicio(anoInstalacao, ctx.mes, 1);
    receita::geraArquivoReceita(*this, Movimento::Previsao, {"10", "11", false}, inicio,
                                inicio.isValid() ? inicio.addDays(inicio.daysInMonth() - 1) : QDate());
    fechaArquivo();
}

void TdmGera2017::geraREC() {
    if (!abreArquivo()) return;
    receita::geraArquivoReceita(*this, Movimento::Arrecadacao, {"10", "11", false}, ctx.inicio, ctx.fim);
    fechaArquivo();
}

void TdmGera2017::geraARC() {
    if (!abreArquivo()) return;
    receita::geraArquivoReceita(*this, Movimento::Estorno, {"20", "21", true}, ctx.inicio, ctx.fim);
    fechaArquivo();
}
