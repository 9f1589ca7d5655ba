/*
 * Builds the two additional-credit control reports from read-only queries. creditosExcesso runs
 * three grouped statements (revenue, excess credits, appropriations) in one transaction, merges
 * them by the three-character source of funds into a sorted map and prints one row per source plus
 * a total. TDmSuplementacaoSuperavit::imprimir runs five steps and an entity lookup, merges them
 * by a six-part key (entity, source, group, code, destination, detail), computes each row with
 * calculaSuperavit and drops the empty ones. Both fill their public `linhas` map with the computed
 * rows of the last report.
 */
#include "reports/creditos.h"

#include "data/fb.h"
#include "data/tdm.h"
#include "reports/anexos.h"

#include <QHash>

namespace relatorios {

namespace {

// The three-character source of funds of a row with FONCODIGO and VINGRUPO.
QString fonte(const QString &alias) {
    // Takes the 2nd character of FONCODIGO and the 2nd and 3rd of VINGRUPO (SQL positions are
    // 1-based), so FONCODIGO "02" with VINGRUPO "100" gives source "200". The statements group by
    // this expression as column 1.
    return QStringLiteral("(SUBSTRING(%1.FONCODIGO FROM 2 FOR 1) || SUBSTRING(%1.VINGRUPO FROM 2 FOR 2))").arg(alias);
}

// The installation year is MEXER of the first client row; with no client row the current calendar
// year is used.
int anoInstalacao(TDM &tdm) {
    Tabela &cli = tdm.CdsCliente();
    cli.primeiro();
    return cli.eof() ? QDate::currentDate().year() : cli.texto(QStringLiteral("MEXER")).trimmed().toInt();
}

} // namespace

// The year is fixed here, so every later creditosExcesso call reports on that same year.
TDmRelatorios::TDmRelatorios(TDM &tdm, int entidade) : tdm_(tdm), entidade_(entidade) { ano = anoInstalacao(tdm); }

// The period is always the whole year `ano`, from 01/01 to 31/12; there are no date parameters.
DocumentoRelatorio TDmRelatorios::creditosExcesso() {
    const QDate inicio(ano, 1, 1), fim(ano, 12, 31);
    fb::Transacao tr(tdm_.Conexao(), true);
    Tabela rec, cred, desp;
    // COALESCE keeps revenue lines without CODRE: their NULL substring would make NOT IN unknown
    // and drop them. Lines whose CODRE starts with 95 or 97 are excluded.
    fb::carregaTabela(tr,
                      QStringLiteral("SELECT %1 AS FONTE, SUM(RN.ORCADA_ATUAL) AS PREVISTA, SUM(RN.ATUAL) AS ARRECADADA"
                                     " FROM RECEITA_NIVEL(?, ?) RN INNER JOIN RECDIS A ON A.FICHA = RN.FICHA"
                                     " WHERE COALESCE(SUBSTRING(A.CODRE FROM 1 FOR 2), '') NOT IN ('95', '97')"
                                     " GROUP BY 1").arg(fonte(QStringLiteral("A"))),
                      {inicio, fim}, rec);
    // Only IE = 2 movements with a positive value dated in the year are counted, and their source
    // comes from the budget line (DESDIS), not from the decree.
    fb::carregaTabela(tr,
                      QStringLiteral("SELECT %1 AS FONTE, SUM(A.VALOR) AS CREDITOS FROM DESALD A"
                                     " INNER JOIN CADDECRETO C ON C.DECRETO = A.DECRETO"
                                     " INNER JOIN DESDIS D ON D.FICHA = A.FICHA"
                                     " WHERE A.IE = 2 AND A.VALOR > 0 AND A.DTLAN BETWEEN ? AND ? GROUP BY 1").arg(fonte(QStringLiteral("D"))),
                      {inicio, fim}, cred);
    // Updated appropriation is the original plus its changes (DOTAC + ALTDO), and commitments are
    // EMPATUAL of the period.
    fb::carregaTabela(tr,
                      // Only the year's budget lines: the payables of earlier years and the other
                      // extra-budgetary lines are neither appropriation nor commitment of the year (as in the
                      // surplus analysis).
                      QStringLiteral("SELECT %1 AS FONTE, SUM(DN.DOTAC) + SUM(DN.ALTDO) AS ATUALIZADA, SUM(DN.EMPATUAL) AS EMPENHADA"
                                     " FROM DESPESA_NIVEL(?, ?) DN INNER JOIN DESDIS D ON D.FICHA = DN.FICHA"
                                     " WHERE COALESCE(D.EXTRA, 'N') = 'N' GROUP BY 1")
                          .arg(fonte(QStringLiteral("D"))),
                      {inicio, fim}, desp);
    // All three tables are loaded before the commit, so the merge and the layout below work only
    // on memory.
    tr.confirma();

    struct Soma { Dinheiro b, c, e, g, h; };
    // A QMap keeps the sources in ascending order, so the rows print sorted and an empty source
    // comes first.
    QMap<QString, Soma> porFonte;
    for (rec.primeiro(); !rec.eof(); rec.proximo()) {
        // Keys are trimmed so the same source from the three statements falls into one entry. A
        // source found in only one statement keeps zero in the other fields.
        Soma &s = porFonte[rec.texto(QStringLiteral("FONTE")).trimmed()];
        s.b += rec.dinheiro(QStringLiteral("PREVISTA"));
        s.c += rec.dinheiro(QStringLiteral("ARRECADADA"));
    }
    for (cred.primeiro(); !cred.eof(); cred.proximo()) porFonte[cred.texto(QStringLiteral("FONTE")).trimmed()].e += cred.dinheiro(QStringLiteral("CREDITOS"));
    for (desp.primeiro(); !desp.eof(); desp.proximo()) {
        Soma &s = porFonte[desp.texto(QStringLiteral("FONTE")).trimmed()];
        s.g += desp.dinheiro(QStringLiteral("ATUALIZADA"));
        s.h += desp.dinheiro(QStringLiteral("EMPENHADA"));
    }

    const Cabecalho cab = carregaCabecalho(tdm_, entidade_);
    DocumentoRelatorio d;
    d.nome = QStringLiteral("excesso");
    d.titulo = QStringLiteral("DEMONSTRATIVO DE CRÉDITOS ADICIONAIS ABERTOS POR EXCESSO DE ARRECADAÇÃO");
    d.descricao = QStringLiteral("Controle dos Créditos Adicionais (Excesso)");
    d.baseLegal = QStringLiteral("Resolução 012/2016");
    d.entidade = cab.entidade;
    d.logo = cab.logo;
    d.periodo = QStringLiteral("EXERCÍCIO: %1").arg(ano);
    d.paisagem = true;
    SecaoRelatorio s;
    s.pontos = 7;
    s.colunas = {{QStringLiteral("Fonte"), 0.6, false},
                 {QStringLiteral("(B) Receita Prevista"), 1, true},
                 {QStringLiteral("(C) Receita Arrecadada"), 1, true},
                 {QStringLiteral("(D)= C-B Excesso de Arrecadação"), 1, true},
                 {QStringLiteral("(E) Créditos Abertos por Excesso"), 1, true},
                 {QStringLiteral("(F)=E-D Créd. Adicionais sem Recursos"), 1, true},
                 {QStringLiteral("(G) Despesa Atualizada"), 1, true},
                 {QStringLiteral("(H) Despesa Empenhada"), 1, true},
                 {QStringLiteral("(I)=G-H Saldo a Empenhar"), 1, true},
                 {QStringLiteral("((J)=G-F-H Despesa Empenhada sem Recursos"), 1, true}};
    // Cleared first so `linhas` holds only the sources of this report.
    linhas.clear();
    LinhaExcesso t;
    for (auto it = porFonte.cbegin(); it != porFonte.cend(); ++it) {
        const Soma &x = it.value();
        const LinhaExcesso l = calculaExcesso(x.b, x.c, x.e, x.g, x.h);
        linhas.insert(it.key(), l);
        // A row with no source is labelled "(sem fonte)" on paper, but its key stays empty in
        // `linhas`.
        s.linha({it.key().isEmpty() ? QStringLiteral("(sem fonte)") : it.key(), moeda(l.prevista), moeda(l.arrecadada), moeda(l.excesso), moeda(l.creditos), moeda(l.semRecursos),
                 moeda(l.atualizada), moeda(l.empenhada), moeda(l.saldo), moeda(l.empenhadaSemRecursos)});
        // The total row adds the per-source computed values; it is not recomputed by
        // calculaExcesso from the summed B, C, E, G and H.
        t.prevista += l.prevista; t.arrecadada += l.arrecadada; t.excesso += l.excesso; t.creditos += l.creditos;
        t.semRecursos += l.semRecursos; t.atualizada += l.atualizada; t.empenhada += l.empenhada; t.saldo += l.saldo;
        t.empenhadaSemRecursos += l.empenhadaSemRecursos;
    }
    s.linha({QStringLiteral("Total"), moeda(t.prevista), moeda(t.arrecadada), moeda(t.excesso), moeda(t.creditos), moeda(t.semRecursos),
             moeda(t.atualizada), moeda(t.empenhada), moeda(t.saldo), moeda(t.empenhadaSemRecursos)}, EstiloLinha::Total);
    d.secoes << s;
    return d;
}

// Example: key "3|200|1|02|100|5" with entity 3 named X prints "3 - X" and, on a second line,
// "Fonte 200 (grupo 1, código 02, vínculo 100/5)". The parts are read by position, as chaveDe in
// imprimir builds them.
QString nomeFonteSuperavit(const QString &chave, const QHash<QString, QString> &nomesEntidades) {
    const QStringList p = chave.split(u'|');
    const QString entidade = p.value(0);
    const QString nome = nomesEntidades.value(entidade);
    // A missing or empty part, including one past the end of a short key, prints as "-".
    auto parte = [](const QString &v) { return v.isEmpty() ? QStringLiteral("-") : v; };
    return QStringLiteral("%1 - %2\nFonte %3 (grupo %4, código %5, vínculo %6/%7)")
        .arg(entidade, nome.isEmpty() ? QStringLiteral("(entidade não cadastrada)") : nome, parte(p.value(1)), parte(p.value(2)),
             parte(p.value(3)), parte(p.value(4)), parte(p.value(5)));
}

// `entidadeCabecalho_` chooses only the header and signatures; the rows are filtered by the public
// `entidade` and `consolidado`.
TDmSuplementacaoSuperavit::TDmSuplementacaoSuperavit(TDM &tdm, int entidade) : tdm_(tdm), entidadeCabecalho_(entidade) {}

bool TDmSuplementacaoSuperavit::imprimir(DocumentoRelatorio &d) {
    MsgErro.clear();
    // A consolidated report ignores `entidade`; otherwise it must be positive. On this and every
    // other false return, `d` is left as the caller passed it.
    if (!consolidado && entidade <= 0) {
        MsgErro = QStringLiteral("Empresa deve ser informada!");
        return false;
    }
    // The statements run up to R. Only appropriations and commitments are restricted to 01/01 of
    // R's year through R.
    const QDate r = dataFinal.isValid() ? dataFinal : QDate::currentDate();
    const QDate inicioAno(r.year(), 1, 1);
    // The entity filter is a fixed piece of SQL; its value is bound.
    auto filtro = [this](const QString &coluna) { return consolidado ? QString() : QStringLiteral(" AND %1 = ?").arg(coluna); };
    // The entity value is appended after the statement's own values because its `?` is the last
    // one in every filtered statement. Consolidated statements get neither the clause nor the
    // value.
    auto params = [this](QVector<Valor> p) {
        if (!consolidado) p << entidade;
        return p;
    };
    // Every statement but the payables one selects these five key columns under the same names
    // (the payables one selects them by its own derived columns), so chaveDe reads every table
    // alike. `%1` is the entity column and `%2` the alias of the source columns.
    const QString chave = QStringLiteral("%1 AS EMPRESA, %2.FONGRUPO AS FONGRUPO, %2.FONCODIGO AS FONCODIGO, %2.VINGRUPO AS VINGRUPO,"
                                         " %2.VINCODIGO AS VINCODIGO");
    // The steps the report takes, one statement each.
    const QStringList etapas = {QStringLiteral("saldo financeiro"), QStringLiteral("empenhos a pagar e restos a pagar"),
                                QStringLiteral("extra-orçamentárias"), QStringLiteral("suplementações por superavit"),
                                QStringLiteral("dotações e empenhos")};
    int etapa = 0;
    // Reports step `etapa` of five with its description. With no callback set, every step
    // proceeds.
    auto avanca = [&] {
        ++etapa;
        if (!progresso || progresso(etapa, int(etapas.size()), etapas.value(etapa - 1))) return true;
        MsgErro = QStringLiteral("Relatório cancelado.");
        return false;
    };
    fb::Transacao tr(tdm_.Conexao(), true);
    Tabela caixa, apagar, extra, supl, dot;
    if (!avanca()) return false;
    // Cash balance is credits minus debits of every cash movement up to R, with the source taken
    // from the account detail (DESCON_DETALHE).
    fb::carregaTabela(tr,
                      QStringLiteral("SELECT %1, SUM(O.CREDI - O.DEBIT) AS VALOR FROM ORDCAI O"
                                     " INNER JOIN DESCON_DETALHE DD ON DD.CONTA = O.CONTA AND DD.CONTAD = O.CONTAD"
                                     " INNER JOIN DESCON FIN ON FIN.CONTA = O.CONTA"
                                     " WHERE O.DTLAN <= ?%2 GROUP BY 1, 2, 3, 4, 5")
                          .arg(chave.arg(QStringLiteral("FIN.EMPRESA"), QStringLiteral("DD")), filtro(QStringLiteral("FIN.EMPRESA"))),
                      params({r}), caixa);
    if (!avanca()) return false;
    // Lines whose BALCO starts with 3211 are kept even when extra-budgetary and are marked 'R'
    // (payables of earlier years). Any other line must be budgetary and is marked 'N'. TIPO is
    // part of the grouping, so one key can get one row of each kind.
    fb::carregaTabela(tr,
                      // A payable's source is one set: the commitment's own group, code and destination
                      // when it carries all three, else the budget line's (never a part of each). The
                      // commitment has no destination detail (VINCODIGO): the line's is kept.
                      QStringLiteral("SELECT X.EMPRESA, X.FONGRUPO, X.FONCODIGO, X.VINGRUPO, X.VINCODIGO, X.TIPO,"
                                     " SUM(X.A_LIQUIDAR) AS A_LIQUIDAR, SUM(X.LIQUIDADO) AS LIQUIDADO FROM ("
                                     "SELECT FIN.EMPRESA AS EMPRESA,"
                                     " CASE WHEN %2 THEN E.FONGRUPO ELSE FIN.FONGRUPO END AS FONGRUPO,"
                                     " CASE WHEN %2 THEN E.FONCODIGO ELSE FIN.FONCODIGO END AS FONCODIGO,"
                                     " CASE WHEN %2 THEN E.VINGRUPO ELSE FIN.VINGRUPO END AS VINGRUPO,"
                                     " FIN.VINCODIGO AS VINCODIGO,"
                                     " CASE WHEN FIN.BALCO STARTING WITH '3211' THEN 'R' ELSE 'N' END AS TIPO,"
                                     " P.A_LIQUIDAR, P.LIQUIDADO"
                                     // The procedure is read once, each of its rows finding its commitment
                                     // by key (an inner join may run it again for every commitment).
                                     " FROM CALCULA_APAGAR(?) P"
                                     " LEFT JOIN DESPES E ON E.PKEMP = P.PKEMP"
                                     " INNER JOIN DESDIS FIN ON FIN.FICHA = E.FICHA"
                                     " WHERE (FIN.BALCO STARTING WITH '3211' OR COALESCE(FIN.EXTRA, 'N') = 'N')%1) X"
                                     " GROUP BY 1, 2, 3, 4, 5, 6")
                          .arg(filtro(QStringLiteral("FIN.EMPRESA")),
                               QStringLiteral("(TRIM(COALESCE(E.FONGRUPO, '')) <> '' AND TRIM(COALESCE(E.FONCODIGO, '')) <> ''"
                                              " AND TRIM(COALESCE(E.VINGRUPO, '')) <> '')")),
                      params({r}), apagar);
    if (!avanca()) return false;
    // This step has no date: it sums opening balances of the extra-budgetary accounts whose court
    // code starts with 2188 or 113.
    fb::carregaTabela(tr,
                      QStringLiteral("SELECT %1, SUM(FIN.SALDO_INICIAL) AS VALOR FROM EXTRA FIN"
                                     " WHERE (FIN.BALCO_TCE STARTING WITH '2188' OR FIN.BALCO_TCE STARTING WITH '113')%2"
                                     " GROUP BY 1, 2, 3, 4, 5")
                          .arg(chave.arg(QStringLiteral("FIN.EMPRESA"), QStringLiteral("FIN")), filtro(QStringLiteral("FIN.EMPRESA"))),
                      params({}), extra);
    // Credits opened by the previous year's surplus (resource kind 1) on lines of the previous year's sources.
    if (!avanca()) return false;
    // Only lines whose FONCODIGO is 2 once leading zeros are removed ("2", "02", "002") are
    // counted. The same filter applies to the appropriations step.
    fb::carregaTabela(tr,
                      QStringLiteral("SELECT %1, SUM(A.VALOR) AS VALOR FROM DESALD A INNER JOIN DESDIS FIN ON FIN.FICHA = A.FICHA"
                                     " WHERE A.DTLAN <= ? AND A.IE = 1 AND COALESCE(FIN.EXTRA, 'N') = 'N'"
                                     " AND TRIM(LEADING '0' FROM FIN.FONCODIGO) = '2'%2 GROUP BY 1, 2, 3, 4, 5")
                          .arg(chave.arg(QStringLiteral("FIN.EMPRESA"), QStringLiteral("FIN")), filtro(QStringLiteral("FIN.EMPRESA"))),
                      params({r}), supl);
    if (!avanca()) return false;
    fb::carregaTabela(tr,
                      QStringLiteral("SELECT %1, SUM(DN.DOTAC + DN.ALTDO) AS DOTACAO, SUM(DN.EMPATUAL) AS EMPENHADO"
                                     " FROM DESPESA_NIVEL(?, ?) DN INNER JOIN DESDIS FIN ON FIN.FICHA = DN.FICHA"
                                     " WHERE COALESCE(FIN.EXTRA, 'N') = 'N' AND TRIM(LEADING '0' FROM FIN.FONCODIGO) = '2'%2"
                                     " GROUP BY 1, 2, 3, 4, 5")
                          .arg(chave.arg(QStringLiteral("FIN.EMPRESA"), QStringLiteral("FIN")), filtro(QStringLiteral("FIN.EMPRESA"))),
                      params({inicioAno, r}), dot);
    // The entities by name (a handful of rows), for the rows and the heading.
    Tabela empresas;
    fb::carregaTabela(tr, QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA"), {}, empresas);
    // The entity names are the last read; the rest runs on the loaded tables only.
    tr.confirma();
    QHash<QString, QString> nomes;
    for (empresas.primeiro(); !empresas.eof(); empresas.proximo())
        nomes.insert(empresas.texto(QStringLiteral("EMPRESA")).trimmed(), empresas.texto(QStringLiteral("NOME")).trimmed());
    // Looks up the entity's name by its number as text; a consolidated report has no entity name.
    const QString nomeEntidade = consolidado ? QString() : nomes.value(QString::number(entidade));

    // Builds the same key that nomeFonteSuperavit splits. With EMPRESA "3", FONGRUPO "1",
    // FONCODIGO "02", VINGRUPO "100" and VINCODIGO "5" it gives "3|200|1|02|100|5", the source
    // part cut from the trimmed texts.
    auto chaveDe = [](const Tabela &t) {
        const QString fc = t.texto(QStringLiteral("FONCODIGO")).trimmed(), vg = t.texto(QStringLiteral("VINGRUPO")).trimmed();
        return QStringLiteral("%1|%2|%3|%4|%5")
            .arg(t.texto(QStringLiteral("EMPRESA")).trimmed(), fc.mid(1, 1) + vg.mid(1, 2), t.texto(QStringLiteral("FONGRUPO")).trimmed(), fc, vg)
            + u'|' + t.texto(QStringLiteral("VINCODIGO")).trimmed();
    };
    // Each step adds into its own field of the row for its key, so a source absent from a step
    // keeps zero there.
    QMap<QString, LinhaSuperavit> m;
    for (caixa.primeiro(); !caixa.eof(); caixa.proximo()) m[chaveDe(caixa)].saldo += caixa.dinheiro(QStringLiteral("VALOR"));
    for (apagar.primeiro(); !apagar.eof(); apagar.proximo()) {
        LinhaSuperavit &l = m[chaveDe(apagar)];
        // 'R' amounts go to the earlier-years columns (restos), 'N' amounts to this year's
        // payables.
        if (apagar.texto(QStringLiteral("TIPO")) == u"R") {
            l.rpALiquidar += apagar.dinheiro(QStringLiteral("A_LIQUIDAR"));
            l.rpLiquidado += apagar.dinheiro(QStringLiteral("LIQUIDADO"));
        } else {
            l.aLiquidar += apagar.dinheiro(QStringLiteral("A_LIQUIDAR"));
            l.liquidado += apagar.dinheiro(QStringLiteral("LIQUIDADO"));
        }
    }
    for (extra.primeiro(); !extra.eof(); extra.proximo()) m[chaveDe(extra)].extra += extra.dinheiro(QStringLiteral("VALOR"));
    for (supl.primeiro(); !supl.eof(); supl.proximo()) m[chaveDe(supl)].suplementacao += supl.dinheiro(QStringLiteral("VALOR"));
    for (dot.primeiro(); !dot.eof(); dot.proximo()) {
        LinhaSuperavit &l = m[chaveDe(dot)];
        l.dotacao += dot.dinheiro(QStringLiteral("DOTACAO"));
        l.empenhado += dot.dinheiro(QStringLiteral("EMPENHADO"));
    }

    const Cabecalho cab = carregaCabecalho(tdm_, entidadeCabecalho_);
    // The caller's document is replaced only here, after every statement has succeeded.
    d = DocumentoRelatorio();
    d.nome = QStringLiteral("superavit");
    // A blank title falls back to the default title.
    d.titulo = titulo.trimmed().isEmpty() ? QStringLiteral("Análise de suplementação por Superavit Financeiro") : titulo.trimmed();
    d.descricao = consolidado ? QStringLiteral("CONSOLIDADO") : nomeEntidade;
    d.entidade = cab.entidade;
    d.logo = cab.logo;
    d.periodo = QStringLiteral("Análise em ") + r.toString(QStringLiteral("dd/MM/yyyy"));
    d.paisagem = true;
    SecaoRelatorio s;
    s.pontos = 6.5;
    s.colunas = {{QStringLiteral("Entidade / Fonte de Recursos"), 2.2, false}, {QStringLiteral("Saldo Financeiro"), 1, true},
                 {QStringLiteral("Extra-orçamentária"), 1, true}, {QStringLiteral("Restos Não Processados"), 1, true},
                 {QStringLiteral("Restos Processados"), 1, true}, {QStringLiteral("A Pagar Não Liquidado"), 1, true},
                 {QStringLiteral("A Pagar Liquidado"), 1, true}, {QStringLiteral("Suficiência / Insuficiência"), 1, true},
                 {QStringLiteral("Suplementação por Superavit"), 1, true}, {QStringLiteral("Crédito sem Recurso"), 1, true},
                 {QStringLiteral("Dotação"), 1, true}, {QStringLiteral("Empenhado"), 1, true},
                 {QStringLiteral("Empenho sem Recurso"), 1, true}};
    linhas.clear();
    LinhaSuperavit t;
    // `m` is a QMap, so rows come out in key order: by entity text, then by source.
    for (auto it = m.begin(); it != m.end(); ++it) {
        LinhaSuperavit l = it.value();
        calculaSuperavit(l, opcoes);
        // Rows that superavitVazia marks as empty after the calculation are left out of `linhas`,
        // the printed rows and the total.
        if (superavitVazia(l)) continue;
        linhas.insert(it.key(), l);
        s.linha({nomeFonteSuperavit(it.key(), nomes),
                 moeda(l.saldo), moeda(l.extra), moeda(l.rpALiquidar),
                 moeda(l.rpLiquidado), moeda(l.aLiquidar), moeda(l.liquidado), moeda(l.suficiencia), moeda(l.suplementacao),
                 moeda(l.creditoSemRecurso), moeda(l.dotacao), moeda(l.empenhado), moeda(l.empenhoSemRecurso)});
        t.saldo += l.saldo; t.extra += l.extra; t.rpALiquidar += l.rpALiquidar; t.rpLiquidado += l.rpLiquidado;
        t.aLiquidar += l.aLiquidar; t.liquidado += l.liquidado; t.suficiencia += l.suficiencia; t.suplementacao += l.suplementacao;
        t.creditoSemRecurso += l.creditoSemRecurso; t.dotacao += l.dotacao; t.empenhado += l.empenhado; t.empenhoSemRecurso += l.empenhoSemRecurso;
    }
    // Like the excess report, the total adds each printed row's computed values.
    s.linha({QStringLiteral("Total"), moeda(t.saldo), moeda(t.extra), moeda(t.rpALiquidar), moeda(t.rpLiquidado), moeda(t.aLiquidar),
             moeda(t.liquidado), moeda(t.suficiencia), moeda(t.suplementacao), moeda(t.creditoSemRecurso), moeda(t.dotacao),
             moeda(t.empenhado), moeda(t.empenhoSemRecurso)}, EstiloLinha::Total);
    d.secoes << s;
    return true;
}

} // namespace relatorios
