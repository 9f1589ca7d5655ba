// EXT and AEX: the extra-budgetary items (withholdings, deposits, guarantees, transfers to other
// entities) by the court's type of each account (TIPO_EXTRA, kept by the type registry), without the
// prior-year payables (3211...), which RSP reports.
//
// EXT: the types first moved in the year this month (10), the balance of every type and source with the
// month's debits and credits (20), and every payment order of the month that settles them (30) with its
// bank documents (31). The movements of the year up to the month are read once, grouped by type, source
// and month; the balance of a type and source is balance/saldos (previous + debits - credits), with the
// suite's sign: receipts count negative (a credit balance), payments positive.
// AEX: the annulments of extra-budgetary payment orders of the month, written positive.

#include "balance/saldos.h"
#include "engine/formata.h"
#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"
#include "files/monthly/tesouraria_comum.h"

#include <QHash>
#include <QSet>
#include <algorithm>

using namespace despesa;
using saldos::Sentido;

namespace {

// The court's code of a type: CODIGO_TCE where filled, else CODIGO.
const char *const CodigoTipo = "coalesce(nullif(trim(te.CODIGO_TCE), ''), cast(te.CODIGO as varchar(15)))";
// Extra-budgetary accounts that are not prior-year payables.
const char *const NaoRestos = "coalesce(e.BALCO, '') not like '3211%'";
// The paid part of a payment split, never its withheld part.
const char *const NaoDesconto = "(rp.CHEQN <> 'DESCONTO' or rp.CHEQN is null)";

struct TipoExtra {
    int codigo = 0;
    QString codExt, tipo, subTipo, desdobra, descrSubTipo, descrDesdobra;
    int ordemTipo = 0, ordemSub = 0, ordemDesd = 0;
};

// "D" for a signed balance above zero, "C" otherwise (receipts make it negative: a credit balance).
QString natureza(Dinheiro saldo) { return saldo > Dinheiro() ? QStringLiteral("D") : QStringLiteral("C"); }

QString tipoDocumentoCredor(const QString &codtip) {
    if (codtip == u"01") return QStringLiteral("2");
    if (codtip == u"02") return QStringLiteral("1");
    if (codtip == u"03") return QStringLiteral("3");
    return {};
}

QString tipoDocumentoOP(const QString &tipodocfinan) {
    const QString t = tipodocfinan.trimmed();
    if (t == u"2") return QStringLiteral("01");
    if (t == u"6") return QStringLiteral("02");
    if (t == u"5") return QStringLiteral("03");
    if (t == u"3") return QStringLiteral("04");
    return QStringLiteral("99");
}

} // namespace

void TdmGera2017::geraEXT() {
    if (!abreArquivo()) return;

    const Valor entidade(ctx.entidade), ano(ctx.ano), mes(ctx.mes);
    const int mesAtual = ctx.mes;

    // The types, in the court's order.
    QHash<int, TipoExtra> tipos;
    abreConsulta(QStringLiteral("select te.CODIGO, %1 as CODEXT, te.CODTIPO, te.CODSUBTIPO, te.CODDESDSUBTIPO, te.DESCR_SUBTIPO,"
                                " te.DESCR_DESDOBRA from TIPO_EXTRA te")
                     .arg(QLatin1String(CodigoTipo)),
                 CdsAux);
    for (; !CdsAux.eof(); CdsAux.proximo()) {
        TipoExtra t;
        t.codigo = int(CdsAux.inteiro(QStringLiteral("CODIGO")));
        t.codExt = CdsAux.texto(QStringLiteral("CODEXT"));
        t.tipo = CdsAux.texto(QStringLiteral("CODTIPO"));
        t.subTipo = CdsAux.texto(QStringLiteral("CODSUBTIPO"));
        t.desdobra = CdsAux.texto(QStringLiteral("CODDESDSUBTIPO"));
        t.descrSubTipo = CdsAux.texto(QStringLiteral("DESCR_SUBTIPO"));
        t.descrDesdobra = CdsAux.texto(QStringLiteral("DESCR_DESDOBRA"));
        t.ordemTipo = int(CdsAux.inteiro(QStringLiteral("CODTIPO")));
        t.ordemSub = int(CdsAux.inteiro(QStringLiteral("CODSUBTIPO")));
        t.ordemDesd = int(CdsAux.inteiro(QStringLiteral("CODDESDSUBTIPO")));
        tipos.insert(t.codigo, t);
    }
    auto antes = [&](int a, int b) {
        const TipoExtra &x = tipos[a], &y = tipos[b];
        return std::tie(x.ordemTipo, x.ordemSub, x.ordemDesd, x.codigo) < std::tie(y.ordemTipo, y.ordemSub, y.ordemDesd, y.codigo);
    };

    // Movements of the year up to the month, by type, source and month. Receipts on the extra-budgetary
    // revenue lines (negative amounts kept apart: they are debits), payments of extra-budgetary
    // commitments (paid plus withheld), transfers to other entities charged to them.
    struct Soma {
        Dinheiro anterior, debito, credito;
    };
    QHash<int, QHash<QString, Soma>> somas;  // type -> source -> sums
    QHash<int, int> primeiroMes;             // type -> first month with a movement
    auto registra = [&](int tipo, const QString &fonte, int m, Dinheiro anterior, Dinheiro debito, Dinheiro credito) {
        Soma &s = somas[tipo][fonte];
        if (m < mesAtual) s.anterior += anterior;
        else if (m == mesAtual) { s.debito += debito; s.credito += credito; }
        auto it = primeiroMes.find(tipo);
        if (it == primeiroMes.end() || m < it.value()) primeiroMes[tipo] = m;
    };
    abreConsulta(QStringLiteral("select e.COD_TIPOEXTRA as TIPO, %1 as FONTE, extract(month from r.DTREC) as MES,"
                                " sum(case when r.VAREC < 0 then r.VAREC else 0 end) as NEGATIVOS,"
                                " sum(case when r.VAREC > 0 then r.VAREC else 0 end) as POSITIVOS"
                                " from RECEIT r inner join RECDIS rd on rd.FICHA = r.FICHA"
                                " inner join EXTRA e on e.EXTRA = rd.FICHA_EXTRA"
                                " where rd.EXTRA = 'S' and rd.EMPRESA = ? and %2 and e.COD_TIPOEXTRA is not null"
                                " and extract(year from r.DTREC) = ? and extract(month from r.DTREC) <= ?"
                                " group by 1, 2, 3")
                     .arg(expressaoFonte(QStringLiteral("rd")), QLatin1String(NaoRestos)),
                 CdsAux, {entidade, ano, mes});
    for (; !CdsAux.eof(); CdsAux.proximo()) {
        const Dinheiro neg = CdsAux.dinheiro(QStringLiteral("NEGATIVOS")), pos = CdsAux.dinheiro(QStringLiteral("POSITIVOS"));
        registra(int(CdsAux.inteiro(QStringLiteral("TIPO"))), CdsAux.texto(QStringLiteral("FONTE")).trimmed(),
                 int(CdsAux.inteiro(QStringLiteral("MES"))), -(neg + pos), -neg, pos);
    }
    // The payments of the year are found from the entity's extra-budgetary commitments (d.PKEMP + 0 keeps the
    // engine from starting at every payment of the year, which it would then look up one by one).
    abreConsulta(QStringLiteral("select e.COD_TIPOEXTRA as TIPO, %1 as FONTE, extract(month from rp.DTLAN) as MES,"
                                " sum(rp.VALOR + coalesce(rp.DESCO, 0)) as VALOR"
                                " from RATEIO_PAGAMENTO rp inner join DESPES d on rp.PKEMP = d.PKEMP + 0"
                                " inner join DESDIS dd on dd.FICHA = d.FICHA inner join EXTRA e on e.EXTRA = dd.FICHA_EXTRA"
                                " where dd.EXTRA = 'S' and dd.EMPRESA = ? and %2 and %3 and e.COD_TIPOEXTRA is not null"
                                " and extract(year from rp.DTLAN) = ? and extract(month from rp.DTLAN) <= ?"
                                " group by 1, 2, 3")
                     .arg(expressaoFonte(QStringLiteral("dd")), QLatin1String(NaoRestos), QLatin1String(NaoDesconto)),
                 CdsAux, {entidade, ano, mes});
    for (; !CdsAux.eof(); CdsAux.proximo()) {
        const Dinheiro v = CdsAux.dinheiro(QStringLiteral("VALOR"));
        registra(int(CdsAux.inteiro(QStringLiteral("TIPO"))), CdsAux.texto(QStringLiteral("FONTE")).trimmed(),
                 int(CdsAux.inteiro(QStringLiteral("MES"))), v, v, Dinheiro());
    }
    abreConsulta(QStringLiteral("select e.COD_TIPOEXTRA as TIPO, %1 as FONTE, extract(month from tf.DTLAN) as MES, sum(tf.VALOR) as VALOR"
                                " from TRANSFENTIDADE tf"
                                " inner join DESPES d on d.PKEMP = (select min(x.PKEMP) from DESPES x where x.TRANSFENTIDADE = tf.TRANSFENTIDADE)"
                                " inner join DESDIS dd on dd.FICHA = d.FICHA inner join EXTRA e on e.EXTRA = dd.FICHA_EXTRA"
                                " where dd.EXTRA = 'S' and dd.EMPRESA = ? and %2 and e.COD_TIPOEXTRA is not null"
                                " and extract(year from tf.DTLAN) = ? and extract(month from tf.DTLAN) <= ?"
                                " group by 1, 2, 3")
                     .arg(expressaoFonte(QStringLiteral("dd")), QLatin1String(NaoRestos)),
                 CdsAux, {entidade, ano, mes});
    for (; !CdsAux.eof(); CdsAux.proximo()) {
        const Dinheiro v = CdsAux.dinheiro(QStringLiteral("VALOR"));
        // A transfer is a credit of its month, so it is a credit in the balance of the months after it too
        // (counted negative, as receipts are): the closing of a month is the opening of the next.
        registra(int(CdsAux.inteiro(QStringLiteral("TIPO"))), CdsAux.texto(QStringLiteral("FONTE")).trimmed(),
                 int(CdsAux.inteiro(QStringLiteral("MES"))), -v, Dinheiro(), v);
    }

    // Accounts without a type are reported once.
    abreConsulta(QStringLiteral("select count(*) as QTD from EXTRA e where e.EMPRESA = ? and %1 and e.COD_TIPOEXTRA is null")
                     .arg(QLatin1String(NaoRestos)),
                 CdsAux, {entidade});
    if (CdsAux.inteiro(QStringLiteral("QTD")) > 0)
        registraErro(QStringLiteral("Tipo da Extra"), QStringLiteral("Existem extras não vinculadas ao Tipo da Extra"), false,
                     QStringLiteral("Informar em: Módulo Gerador > Contas > Extra-Orçamentárias"));

    // 1. Types first moved this month.
    QVector<int> ordem;
    for (auto it = somas.cbegin(); it != somas.cend(); ++it)
        if (tipos.contains(it.key())) ordem.append(it.key());
    std::sort(ordem.begin(), ordem.end(), antes);
    for (int codigo : ordem) {
        if (primeiroMes.value(codigo) != mesAtual) continue;
        const TipoExtra &t = tipos[codigo];
        const int sub = t.ordemSub;
        // The breakdowns the type registry requires: kind 1 with sub-types 1 to 4, kind 4 with sub-types 1
        // (the chamber's share) and 3 (health fund); every other type has none.
        const bool comDesdobra = (t.tipo == u"1" && sub >= 1 && sub <= 4) || (t.tipo == u"4" && (sub == 1 || sub == 3));
        const QString desdobra = comDesdobra ? zerosEsquerda(somenteNumeros(t.desdobra), 4) : QString();
        // A breakdown without a description of its own is described by its sub-type (an empty description
        // is refused by the court).
        const QString descricao =
            removeQuebras(desdobra.isEmpty() || estaVazio(t.descrDesdobra) ? t.descrSubTipo : t.descrDesdobra);
        gravaLinha(Registro()
                       .TF(2, "10")
                       .ST(15, t.codExt)
                       .TF(2, ctx.codigoOrgao)
                       .TF(2, t.tipo)
                       .TF(4, t.subTipo)
                       .ST(4, desdobra)
                       .ST(50, descricao.left(50)));
    }

    // Payment orders of the month and their bank documents, read once, found by type, source, date and order.
    const Valor inicio = inicioDoMes(*this), fim = fimDoMes(*this);
    // The paid parts of the month's extra-budgetary payment orders, with the joins a query adds.
    auto pagamentosDoMes = [](const QString &juncoes) {
        return QStringLiteral(" from RATEIO_PAGAMENTO rp inner join ORDPAG op on op.ORDPG = rp.ORDPG"
                              " inner join DESPES d on d.PKEMP = rp.PKEMP inner join DESDIS dd on dd.FICHA = d.FICHA"
                              " inner join EXTRA e on e.EXTRA = dd.FICHA_EXTRA %1"
                              " where dd.EXTRA = 'S' and dd.EMPRESA = ? and %2 and %3 and e.COD_TIPOEXTRA is not null"
                              " and rp.DTLAN between ? and ? and rp.VALOR > 0")
            .arg(juncoes, QLatin1String(NaoRestos), QLatin1String(NaoDesconto));
    };
    Tabela ordens, documentos;
    abreConsulta(QStringLiteral("select e.COD_TIPOEXTRA as TIPO, %1 as FONTE, rp.DTLAN as DATA, op.ORDPGSEQ as NROOP,"
                                " e.ORGAO_EX, e.UNIDADE_EX, f.CODTIP, f.INSMF, f.ESTRANGEIRO_DOC,"
                                " coalesce(nullif(trim(op.PRODU), ''), d.PRODU) as DESCRICAO, sum(rp.VALOR) as VALOR"
                                " %2 group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 order by 3, 4")
                     .arg(expressaoFonte(QStringLiteral("dd")), pagamentosDoMes(QStringLiteral("left join DESFOR f on f.CODIF = d.CODIF"))),
                 ordens, {entidade, inicio, fim});
    abreConsulta(QStringLiteral("select e.COD_TIPOEXTRA as TIPO, %1 as FONTE, rp.DTLAN as DATA, op.ORDPGSEQ as NROOP,"
                                " coalesce(cq.TIPODOCFINAN, rp.TIPODOCFINAN) as TIPODOC, cq.CHEQN as DOCUMENTO,"
                                " %2 as CONTA, %3 as FONTECTB, sum(rp.VALOR) as VALOR"
                                " %4 group by 1, 2, 3, 4, 5, 6, 7, 8 order by 5, 6, 7, 8")
                     .arg(expressaoFonte(QStringLiteral("dd")), tesouraria::expressaoCodigo(QStringLiteral("dc")),
                          expressaoFonte(QStringLiteral("dcd")),
                          pagamentosDoMes(QStringLiteral("left join CHEQORD cq on cq.CHEQORD = rp.CHEQORDR"
                                                         " left join DESCON dc on dc.CONTA = rp.CONTA"
                                                         " left join DESCON_DETALHE dcd on dcd.CONTA = rp.CONTA and dcd.CONTAD = rp.CONTAD"))),
                 documentos, {entidade, inicio, fim});
    auto chave = [](const Tabela &t, int i) {
        return textoEm(t, i, t.campo(QStringLiteral("TIPO"))) + u'|' + textoEm(t, i, t.campo(QStringLiteral("FONTE"))).trimmed() + u'|' +
               textoEm(t, i, t.campo(QStringLiteral("DATA"))) + u'|' + textoEm(t, i, t.campo(QStringLiteral("NROOP")));
    };
    IndiceLinhas indiceDocumentos;
    QHash<QString, QVector<int>> ordensPorTipoFonte;
    for (int i = 0; i < ordens.quantidade(); ++i)
        ordensPorTipoFonte[textoEm(ordens, i, ordens.campo(QStringLiteral("TIPO"))) + u'|' +
                           textoEm(ordens, i, ordens.campo(QStringLiteral("FONTE"))).trimmed()]
            .append(i);
    indiceDocumentos.monta(documentos, [&](int i) { return chave(documentos, i); });
    OrdenadoresPorPeriodo pagadores;
    pagadores.carrega(*this, Operacao::Pagamento);

    // 2. Balances by type and source, each followed by its payment orders.
    saldos::Apuracao apuracao;
    QHash<QString, int> tipoDoCodigo;
    for (int codigo : ordem) {
        const QHash<QString, Soma> &porFonte = somas[codigo];
        QStringList fontes = porFonte.keys();
        fontes.sort();
        const QString codExt = tipos[codigo].codExt;
        for (const QString &f : fontes) {
            const Soma &s = porFonte[f];
            apuracao.somaInicial(codExt, f, s.anterior.arredondado(2));
            apuracao.movimenta({codExt, f, Sentido::Entrada, QStringLiteral("D"), s.debito.arredondado(2), {}, {}});
            apuracao.movimenta({codExt, f, Sentido::Saida, QStringLiteral("C"), s.credito.arredondado(2), {}, {}});
            tipoDoCodigo.insert(codExt + u'|' + f, codigo);
        }
    }
    int codReduzidoOP = 0;
    for (const saldos::Saldo &s : apuracao.saldos()) {
        const Dinheiro debito = s.total(Sentido::Entrada, QStringLiteral("D")), credito = s.total(Sentido::Saida, QStringLiteral("C"));
        gravaLinha(Registro()
                       .TF(2, "20")
                       .TF(2, ctx.codigoOrgao)
                       .ST(15, s.conta)
                       .ST(3, s.fonte)
                       .VL(14, s.inicial.absoluto())
                       .ST(1, natureza(s.inicial))
                       .VL(14, debito)
                       .VL(14, credito)
                       .VL(14, s.final().absoluto())
                       .ST(1, natureza(s.final())));
        const int codigo = tipoDoCodigo.value(s.conta + u'|' + s.fonte);
        for (int i : ordensPorTipoFonte.value(QString::number(codigo) + u'|' + s.fonte)) {
            ordens.vaiPara(i);
            const QDate data = ordens.data(QStringLiteral("DATA"));
            QString cpf = somenteNumeros(pagadores.cpf(data));
            if (cpf.isEmpty())
                registraErro(QStringLiteral("CPF do Pagador da Despesa"), QStringLiteral("Não informado para o extra: ") + s.conta, false,
                             QStringLiteral("Informar em: Contas > Cadastros Auxiliares > Autorizador da Despesa > Por Período ( Resp.Pagamento ) "));
            const QString codtip = ordens.texto(QStringLiteral("CODTIP")).trimmed();
            const QString documento = somenteNumeros(codtip == u"03" ? ordens.texto(QStringLiteral("ESTRANGEIRO_DOC"))
                                                                      : ordens.texto(QStringLiteral("INSMF")));
            const QString digitos = digitosData(ordens.valor(QStringLiteral("DATA")));
            ++codReduzidoOP;
            gravaLinha(Registro()
                           .TF(2, "30")
                           .ST(15, s.conta)
                           .ST(3, s.fonte)
                           .ST(15, codReduzidoOP)
                           .ST(22, ordens.texto(QStringLiteral("NROOP")))
                           .ST(5, ordens.texto(QStringLiteral("ORGAO_EX")) + u'0' + ordens.texto(QStringLiteral("UNIDADE_EX")))
                           .ST(8, digitos)
                           .ST(1, tipoDocumentoCredor(codtip))
                           .ST(14, documento)
                           .VL(14, ordens.dinheiro(QStringLiteral("VALOR")))
                           .ST(200, removeQuebras(ordens.texto(QStringLiteral("DESCRICAO"))).left(200))
                           .ST(11, cpf));
            for (int j : indiceDocumentos.linhas(chave(ordens, i))) {
                documentos.vaiPara(j);
                const QString tipoDoc = tipoDocumentoOP(documentos.texto(QStringLiteral("TIPODOC")));
                gravaLinha(Registro()
                               .TF(2, "31")
                               .ST(15, codReduzidoOP)
                               .TF(2, tipoDoc)
                               .ST(15, documentos.texto(QStringLiteral("DOCUMENTO")))
                               .ST(20, documentos.texto(QStringLiteral("CONTA")))
                               .ST(3, documentos.texto(QStringLiteral("FONTECTB")).trimmed())
                               .ST(50, tipoDoc == u"99" ? QStringLiteral("OUTROS") : QString())
                               .ST(8, digitos)
                               .VL(14, documentos.dinheiro(QStringLiteral("VALOR"))));
            }
        }
    }
    fechaArquivo();
}

void TdmGera2017::geraAEX() {
    if (!abreArquivo()) return;
    abreConsulta(QStringLiteral("select %1 as CODEXT, %2 as FONTE, opa.ORDPGSEQ as NROOP, e.ORGAO_EX || '0' || e.UNIDADE_EX as CODUNIDADE,"
                                " opa.DTPAG as DTPAGAMENTO, op.ORDPGSEQ as NROANULA, op.DATAE as DTANULA, (sum(rp.VALOR) * -1) as VALOR"
                                " from RATEIO_PAGAMENTO rp inner join ORDPAG op on op.ORDPG = rp.ORDPG"
                                " inner join ORDPAG opa on op.ORDPG_ANULA = opa.ORDPG"
                                " inner join DESPES d on d.PKEMP = rp.PKEMP inner join DESDIS dd on dd.FICHA = d.FICHA"
                                " inner join EXTRA e on e.EXTRA = dd.FICHA_EXTRA inner join TIPO_EXTRA te on te.CODIGO = e.COD_TIPOEXTRA"
                                " where dd.EXTRA = 'S' and dd.EMPRESA = ? and %3 and %4 and rp.DTLAN between ? and ?"
                                " and (rp.VALOR + coalesce(rp.DESCO, 0) < 0)"
                                " group by 1, 2, 3, 4, 5, 6, 7 order by 6, 3, 1, 2")
                     .arg(QLatin1String(CodigoTipo), expressaoFonte(QStringLiteral("dd")), QLatin1String(NaoRestos), QLatin1String(NaoDesconto)),
                 CdsAux, {Valor(ctx.entidade), inicioDoMes(*this), fimDoMes(*this)});
    for (; !CdsAux.eof(); proximoRegistro())
        gravaLinha(Registro()
                       .TF(2, "10")
                       .ST(15, CdsAux.texto(QStringLiteral("CODEXT")))
                       .IN(3, CdsAux.texto(QStringLiteral("FONTE")).trimmed())
                       .ST(22, CdsAux.texto(QStringLiteral("NROOP")))
                       .ST(5, CdsAux.texto(QStringLiteral("CODUNIDADE")))
                       .DS(8, CdsAux.data(QStringLiteral("DTPAGAMENTO")))
                       .ST(22, CdsAux.texto(QStringLiteral("NROANULA")))
                       .DS(8, CdsAux.data(QStringLiteral("DTANULA")))
                       .VL(14, CdsAux.dinheiro(QStringLiteral("VALOR"))));
    fechaArquivo();
}
