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
// - REC and ARC read a capital's month of collections (over a hundred thousand rows) once, summed in memory
//   per allocation row, and the allocation rows with their plan apart; the two parts, the grouping and the
//   order are then made in memory exactly as the queries of PAREC make them.
// - The identifier of the detail record is a running number from 1 in each file.

#include "engine/gerador.h"
#include "files/monthly/receita_comum.h"

#include <QHash>
#include <QPair>

#include <algorithm>

namespace {

enum class Movimento { Previsao, Arrecadacao, Estorno };

// PAREC's query over the forecast updates of the month (RECALP), revenue before deductions, by nature.
// Columns: DEDUCAORECEITA, IDENTDEDUCAO, NATUREZARECEITA, DESCRICAO, TIPOATUALIZACAO, [CODFONTRECURSOS],
// VALOR. The kind of update is '1' (increase) for a positive revenue update and '2' for a negative one,
// the other way round for a deduction. `fonte` (the source-of-funds expression on the movement's
// allocation row RD) adds the source column. Parameters: first day, last day, entity, for each part.
QString sqlPrevisao(const QString &fonte) {
    const bool comFonte = !fonte.isEmpty();
    const auto parte = [&](bool deducao) {
        const QString ident = deducao ? QStringLiteral("CAST(SUBSTRING(RD.CODRE FROM 1 FOR 2) AS VARCHAR(2))")
                                      : QStringLiteral("CAST('' AS VARCHAR(2))");
        const QString descricao = deducao ? QStringLiteral("CAST('' AS VARCHAR(120))") : QStringLiteral("RTO.NOMRE");
        const QString natureza = QStringLiteral("SUBSTRING(RTO.CODRENUMERO FROM 1 FOR 8)");
        const QString tipo = deducao ? QStringLiteral("CAST(CASE WHEN A.VALOR > 0 THEN '2' ELSE '1' END AS VARCHAR(1))")
                                     : QStringLiteral("CAST(CASE WHEN A.VALOR > 0 THEN '1' ELSE '2' END AS VARCHAR(1))");

        QStringList colunas = {deducao ? QStringLiteral("'1' AS DEDUCAORECEITA") : QStringLiteral("'2' AS DEDUCAORECEITA"),
                               ident + QStringLiteral(" AS IDENTDEDUCAO"), natureza + QStringLiteral(" AS NATUREZARECEITA"),
                               descricao + QStringLiteral(" AS DESCRICAO"), tipo + QStringLiteral(" AS TIPOATUALIZACAO")};
        QStringList grupo = {natureza, deducao ? ident : descricao, tipo};
        if (comFonte) {
            colunas << fonte + QStringLiteral(" AS CODFONTRECURSOS");
            grupo << fonte;
        }
        colunas << QStringLiteral("SUM(A.VALOR) AS VALOR");

        QString sql = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", "))
                      + QStringLiteral(" FROM RECALP A INNER JOIN RECDIS RD ON RD.FICHA = A.FICHA");
        if (deducao)
            sql += QStringLiteral(" INNER JOIN RECDIS DED ON DED.FICHA = A.FICHA_DEDUZ INNER JOIN RECTAB RT ON RT.CODRE = DED.CODRE");
        else
            sql += QStringLiteral(" INNER JOIN RECTAB RT ON RT.CODRE = RD.CODRE");
        sql += QStringLiteral(" INNER JOIN RECTAB RTO ON RTO.CODRE = RT.CODRE_ORIGEM WHERE A.DTLAN BETWEEN ? AND ? AND RD.EMPRESA = ?"
                              " AND A.VALOR <> 0");
        if (!deducao) sql += QStringLiteral(" AND (RT.CODRENUMERO NOT LIKE '9%' OR RT.CODRENUMERO LIKE '999%')");
        sql += QStringLiteral(" GROUP BY ") + grupo.join(QStringLiteral(", "));
        return sql;
    };
    return parte(false) + QStringLiteral(" UNION ALL ") + parte(true)
           + (comFonte ? QStringLiteral(" ORDER BY 1 DESC, 3, 2, 5, 6") : QStringLiteral(" ORDER BY 1 DESC, 3, 2, 5"));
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

} // namespace receita

// REC and ARC in memory. The month's collections are read once, summed per allocation row (the revenue
// part) and per allocation row and deducted row (the deduction part); each sum then takes the nature,
// name, deduction code and source of its rows, exactly as PAREC's joins give them, and the records are the
// groups of those in PAREC's order.
namespace {

// What an allocation row (RECDIS) brings to the records, with its plan row RT and RT's originating row RTO.
struct Ficha {
    bool daEntidade = false; // of the entity and budgetary (RD.EMPRESA = ? AND RD.EXTRA = 'N')
    Valor ident;             // the first two characters of its plan code (the deduction code of a deducting row)
    Valor fonte;             // its source of funds
    bool comPlano = false;   // RT and RTO found
    bool receita = false;    // RT numbered outside 9..., or 999...
    Valor natureza, nome;    // RTO's number (its first eight digits) and name
};

// The allocation rows of every entity (a deducted row may be another entity's), by number. The rows and
// the plan are read apart and joined here: the engine would look the plan up twice for every row.
QHash<int64_t, Ficha> leFichas(TdmGera2017 &g) {
    // A plan code as the database compares it: trailing blanks do not count.
    const auto codigo = [](const Valor &v) {
        QString t = v.texto();
        while (t.endsWith(u' ')) t.chop(1);
        return t;
    };
    struct Plano {
        bool temOrigem = false; // CODRE_ORIGEM not NULL
        QString origem;
        bool receita = false;
        Valor natureza, nome;
    };
    QHash<QString, Plano> plano;
    g.percorreConsulta(QStringLiteral("SELECT CODRE, CODRE_ORIGEM, "
                                      "CASE WHEN CODRENUMERO NOT LIKE '9%' OR CODRENUMERO LIKE '999%' THEN 1 ELSE 0 END AS RECEITA, "
                                      "SUBSTRING(CODRENUMERO FROM 1 FOR 8) AS NATUREZARECEITA, NOMRE AS DESCRICAO FROM RECTAB"),
                       {}, [&](const fb::Comando &c) {
                           const Valor origem = c.coluna(1);
                           plano.insert(codigo(c.coluna(0)), {!origem.nulo(), codigo(origem), c.coluna(2).inteiro() == 1, c.coluna(3), c.coluna(4)});
                       });

    QHash<int64_t, Ficha> fichas;
    g.percorreConsulta(QStringLiteral("SELECT RD.FICHA, CASE WHEN RD.EMPRESA = ? AND RD.EXTRA = 'N' THEN 1 ELSE 0 END AS DA_ENTIDADE, "
                                      "CAST(SUBSTRING(RD.CODRE FROM 1 FOR 2) AS VARCHAR(2)) AS IDENTDEDUCAO, ")
                           + g.expressaoFonte(QStringLiteral("RD")) + QStringLiteral(" AS CODFONTRECURSOS, RD.CODRE FROM RECDIS RD"),
                       {Valor(g.ctx.entidade)}, [&](const fb::Comando &c) {
                           Ficha f;
                           f.daEntidade = c.coluna(1).inteiro() == 1;
                           f.ident = c.coluna(2);
                           f.fonte = c.coluna(3);
                           // RT (the row's plan) and RTO (RT's originating row) must both exist.
                           const Valor codre = c.coluna(4);
                           const auto rt = codre.nulo() ? plano.cend() : plano.constFind(codigo(codre));
                           if (rt != plano.cend()) {
                               f.receita = rt->receita;
                               if (const auto rto = plano.constFind(rt->origem); rt->temOrigem && rto != plano.cend()) {
                                   f.comPlano = true;
                                   f.natureza = rto->natureza;
                                   f.nome = rto->nome;
                               }
                           }
                           fichas.insert(c.coluna(0).inteiro(), f);
                       });
    return fichas;
}

// One record of a file before it is written: its columns and the sum of its rows.
struct Grupo {
    Valor deducao, ident, natureza, nome, fonte;
    Dinheiro valor;
};

// Two texts as the database orders them in these columns of digits: NULL first, then character by character.
int compara(const Valor &a, const Valor &b) {
    if (a.nulo() || b.nulo()) return int(b.nulo()) - int(a.nulo());
    return a.texto().compare(b.texto());
}

// ORDER BY 1 DESC, 3, 2 [, 5]: revenue ('2') before deductions, then nature, deduction code and source;
// a name apart (two originating rows sharing their first eight digits) comes last.
bool antes(const Grupo &a, const Grupo &b) {
    if (int c = compara(a.deducao, b.deducao)) return c > 0;
    if (int c = compara(a.natureza, b.natureza)) return c < 0;
    if (int c = compara(a.ident, b.ident)) return c < 0;
    if (int c = compara(a.fonte, b.fonte)) return c < 0;
    return compara(a.nome, b.nome) < 0;
}

QString chaveGrupo(const Grupo &g) {
    QString k;
    for (const Valor *v : {&g.deducao, &g.ident, &g.natureza, &g.nome, &g.fonte})
        k += (v->nulo() ? QStringLiteral("\x01") : v->texto()) + u'\x02';
    return k;
}

// The rows of the groups, sorted, as the table the records loop reads (with or without the source).
Tabela tabelaDe(QHash<QString, Grupo> grupos, bool comFonte) {
    QVector<Grupo> ordem;
    ordem.reserve(grupos.size());
    for (auto &g : grupos) ordem.append(std::move(g));
    std::sort(ordem.begin(), ordem.end(), antes);
    QList<DefinicaoCampo> campos = {{QStringLiteral("DEDUCAORECEITA")}, {QStringLiteral("IDENTDEDUCAO")},
                                    {QStringLiteral("NATUREZARECEITA")}, {QStringLiteral("DESCRICAO")}};
    if (comFonte) campos.append({QStringLiteral("CODFONTRECURSOS")});
    campos.append({QStringLiteral("VALOR"), TipoCampo::Decimal, 0, 4});
    Tabela t(campos);
    for (const Grupo &g : ordem) {
        QVector<Valor> linha = {g.deducao, g.ident, g.natureza, g.nome};
        if (comFonte) linha.append(g.fonte);
        linha.append(Valor(g.valor));
        t.anexaCarregada(std::move(linha));
    }
    t.abre();
    return t;
}

} // namespace

namespace receita {

// Both tables of a file over the days from `inicio` to `fim` (invalid: none), then its records.
static void geraArquivoReceita(TdmGera2017 &g, Movimento m, const Layout &layout, const QDate &inicio, const QDate &fim) {
    if (m == Movimento::Previsao) {
        QVector<Valor> parametros;
        for (int parte = 0; parte < 2; ++parte) parametros << Valor(inicio) << Valor(fim) << Valor(g.ctx.entidade);
        g.abreConsulta(sqlPrevisao({}), g.CdsAux, parametros);
        g.abreConsulta(sqlPrevisao(g.expressaoFonte(QStringLiteral("RD"))), g.CdsAux1, parametros);
        gravaMovimento(g, m, layout);
        return;
    }

    // The revenue part takes the collections (REC) or the reversals (ARC) of the month, by allocation row;
    // the deduction part the rows of the other sign that name the row they deduct.
    const int sinalReceita = m == Movimento::Arrecadacao ? 1 : -1;
    QHash<int64_t, Dinheiro> porFicha;
    QHash<QPair<int64_t, int64_t>, Dinheiro> porDeducao;
    g.percorreConsulta(QStringLiteral("SELECT A.FICHA, A.FICHADEDUZ, A.VAREC FROM RECEIT A "
                                      "WHERE A.DTLAN BETWEEN ? AND ? AND A.VAREC <> 0 AND A.FICHA IS NOT NULL"),
                       {Valor(inicio), Valor(fim)}, [&](const fb::Comando &c) {
                           const Dinheiro valor = c.coluna(2).dinheiro();
                           if ((valor > Dinheiro()) == (sinalReceita > 0)) porFicha[c.coluna(0).inteiro()] += valor;
                           else if (const Valor deduz = c.coluna(1); !deduz.nulo())
                               porDeducao[{c.coluna(0).inteiro(), deduz.inteiro()}] += valor;
                       });
    const QHash<int64_t, Ficha> fichas = leFichas(g);

    QHash<QString, Grupo> detalhes, fontes;
    const auto soma = [&](Grupo grupo) {
        Grupo &comFonte = fontes[chaveGrupo(grupo)];
        if (comFonte.deducao.nulo()) comFonte = grupo;
        else comFonte.valor += grupo.valor;
        grupo.fonte = Valor();
        Grupo &detalhe = detalhes[chaveGrupo(grupo)];
        if (detalhe.deducao.nulo()) detalhe = grupo;
        else detalhe.valor += grupo.valor;
    };
    for (auto it = porFicha.cbegin(); it != porFicha.cend(); ++it) {
        const auto rd = fichas.constFind(it.key());
        if (rd == fichas.cend() || !rd->daEntidade || !rd->comPlano || !rd->receita) continue;
        soma({Valor(QStringLiteral("2")), Valor(QString()), rd->natureza, rd->nome, rd->fonte, it.value()});
    }
    for (auto it = porDeducao.cbegin(); it != porDeducao.cend(); ++it) {
        const auto rd = fichas.constFind(it.key().first);
        const auto ded = fichas.constFind(it.key().second);
        if (rd == fichas.cend() || !rd->daEntidade || ded == fichas.cend() || !ded->comPlano) continue;
        soma({Valor(QStringLiteral("1")), rd->ident, ded->natureza, Valor(QString()), rd->fonte, -it.value()});
    }

    g.CdsAux1.substituiPor(tabelaDe(std::move(fontes), true));
    g.defineConsultaPrincipal(tabelaDe(std::move(detalhes), false));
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
