// OPS: the payment orders of the month (budget expense paid from bank accounts; cash payments go to the
// cash file). Per order one record 10; per commitment and liquidation it pays a record 11, numbered 1,
// 2, 3... within the order (codReduzidoOP), followed by its bank documents (records 12) and its
// withholdings (records 13). A month without orders gives an empty file.
//
// Four queries for the whole month (orders, lines, documents, withholdings) and one of the suppliers; the
// lines, documents and withholdings of an order and the supplier of a line are found through in-memory
// indexes, the paying officer by period in memory.

#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <numeric>

using namespace despesa;

namespace {

// The completed payments of the month: paid parts of orders, budget lines of the entity, bank accounts
// (a cash account, 3111, appears in the cash file instead). Parameters: entity, first and last day.
const char *const PagamentosDoMes =
    " from RATEIO_PAGAMENTO rp"
    " inner join ORDPAG op on op.ORDPG = rp.ORDPG"
    " inner join DESPES d on d.PKEMP = rp.PKEMP"
    " inner join DESDIS dd on dd.FICHA = d.FICHA"
    " inner join DESCON dc on dc.CONTA = rp.CONTA";
const char *const FiltroPagamentosDoMes =
    " where rp.VALOR > 0 and op.COMP = 'S' and dd.EMPRESA = ? and dd.EXTRA = 'N'"
    " and coalesce(dc.BALCO, '') not like '3111%' and rp.DTLAN between ? and ?";
// A part without a document number is paid as well: only "DESCONTO" marks a withheld part.
const char *const PartePaga = " and coalesce(rp.CHEQN, '') <> 'DESCONTO'";

QString pagamentos(const char *juncoes = "") {
    return QString::fromLatin1(PagamentosDoMes) + QString::fromLatin1(juncoes) + QString::fromLatin1(FiltroPagamentosDoMes);
}

// Records 10. Columns 3 and 4 are the order of the file: order number, date. The whole order is one
// record even when it pays commitments with different descriptions (the first one stands in for an
// order without its own). The entity's organ code is not among the groups: every row is of the one
// entity of the filter, and the record writes the organ code of the run.
QString sqlOrdens() {
    return QStringLiteral("select dd.ORGAO || '0' || dd.UNIDADE as CODUNIDADESUB, op.PRODU,"
                          " rp.ORDPGSEQ as NROOP, rp.DTLAN as DTEMISSAOOP, sum(rp.VALOR) as VLOP,"
                          " min(d.PRODU) as PRODU_EMPENHO, min(rp.NEMPG) as NEMPG")
           + pagamentos() + QStringLiteral(" group by 1, 2, 3, 4 order by 3, 4, 1");
}

// Records 10 without their texts: the same groups as sqlOrdens() whenever no two orders (ORDPG) share a
// number, a date and a unit, which is what a sound database holds; the order's own description is then
// read by ORDPG, and the first commitment's description only for the orders without their own. The sort
// of sqlOrdens() carries both descriptions at their declared width (2000 characters), twice the time of
// the query without them in a capital.
QString sqlOrdensSemTextos() {
    return QStringLiteral("select dd.ORGAO || '0' || dd.UNIDADE as CODUNIDADESUB, rp.ORDPG,"
                          " rp.ORDPGSEQ as NROOP, rp.DTLAN as DTEMISSAOOP, sum(rp.VALOR) as VLOP, min(rp.NEMPG) as NEMPG")
           + pagamentos() + QStringLiteral(" group by 1, 2, 3, 4 order by 3, 4, 1");
}

// The descriptions of the orders paid in the period, by ORDPG (a line per paid part: neither sort nor
// the joins of the payments). Parameters: first and last day.
const char *const SqlDescricoesOrdens =
    "select rp.ORDPG, op.PRODU from RATEIO_PAGAMENTO rp inner join ORDPAG op on op.ORDPG = rp.ORDPG"
    " where rp.DTLAN between ? and ?";

// The least commitment description of each group of sqlOrdensSemTextos() whose order has no description
// of its own (NULL or spaces, as the file tests it).
QString sqlDescricoesEmpenhos() {
    return QStringLiteral("select dd.ORGAO || '0' || dd.UNIDADE as CODUNIDADESUB, rp.ORDPG,"
                          " rp.ORDPGSEQ as NROOP, rp.DTLAN as DTEMISSAOOP, min(d.PRODU) as PRODU_EMPENHO")
           + pagamentos() + QStringLiteral(" and coalesce(op.PRODU, '') = '' group by 1, 2, 3, 4");
}

// Records 11: one per commitment and liquidation paid (a liquidation paid from two accounts is one line).
// The rows come one per paid part, in the file's order (commitment, its date, liquidation, its date) and
// then by order: the parts of one line are identical rows, and the routine keeps the first of them
// (linhasDistintas over the first ColunasDaLinha columns: one sort instead of a DISTINCT followed by the
// ORDER BY). The supplier is read apart by CODIF (SqlFornecedores), so the sort does not carry its name.
// The columns after them are the paid part's bank document, account and amount: the documents (records 12)
// are grouped from these same rows in memory, not by a query of their own that would join the month's
// paid parts again.
constexpr int ColunasDaLinha = 17;
QString sqlLinhas(const QString &fonte) {
    return QStringLiteral("select dd.ORGAO || '0' || dd.UNIDADE as CODUNIDADESUB, rp.ORDPGSEQ as NROOP,"
                          " rp.DTLAN as DTEMISSAOOP, dd.BALCO, dd.RPROC, d.TPEM,"
                          " rp.NEMPG, d.DATAE as DTEMPENHO, v.NUMSUB as NROLIQUIDACAO, v.DATAE as DTLIQUIDACAO,"
                          " %1 as CODFONTERECURSOS, ds.VAPAG, d.CODIF, d.ELEMENTO,"
                          " d.CATEGORIA || d.GRUPO || d.MODALIDADE || d.ELEMENTO as ELEMENTODESPESA, dd.FICHA, rp.PKEMP,"
                          " rp.CHEQORDR, rp.CONTA as CONTA_PAGA, rp.CONTAD as CONTAD_PAGA, dc.CODIGO_TCE as CONTA,"
                          " ds.VAPAG - coalesce(ds.DESCO, 0) as VALOR_DOCUMENTO")
               .arg(fonte)
           + pagamentos(" inner join VIEWLIQ v on v.PKEMP = rp.PKEMP and v.NUMSUB = rp.NUMSUB"
                        " inner join DESSUB ds on ds.PKEMP = rp.PKEMP and ds.NUMSUB = rp.NUMSUB")
           + QString::fromLatin1(PartePaga) + QStringLiteral(" order by 7, 8, 9, 10, 17, 2, 3");
}

// The suppliers, by CODIF: document type and number and name of the creditor of each line.
const char *const SqlFornecedores = "select f.CODIF, f.CODTIP, f.INSMF, f.NOME from DESFOR f";

// Records 12: the bank documents, by liquidation; the source is the bank detail account's. They are the
// groups of the month's paid parts (the rows of sqlLinhas) by order, date, document type and number,
// account, source, commitment and liquidation, each with the sum of its parts' liquidation amount less
// its discount. The document (type, number) and the detail account's source are read apart and matched
// by key: only the documents of the month's paid parts, and the detail accounts whole (a few rows).
const char *const SqlDocumentosDoMes =
    "select cq.CHEQORD, case trim(cq.TIPODOCFINAN) when '2' then '01' when '6' then '02' when '5' then '03'"
    " when '3' then '04' else '99' end as TIPODOCUMENTOOP, cq.CHEQN as NRODOCUMENTO"
    " from (select distinct rp.CHEQORDR from RATEIO_PAGAMENTO rp where rp.DTLAN between ? and ?) p"
    " inner join CHEQORD cq on cq.CHEQORD = p.CHEQORDR";
QString sqlContasDetalhe(const QString &fonteConta) {
    return QStringLiteral("select dcd.CONTA, dcd.CONTAD, %1 as CODFONTERECURSOS from DESCON_DETALHE dcd").arg(fonteConta);
}

// A text as the database compares it in a group or a sort: trailing blanks do not count.
QString semBrancosFinais(QString t) {
    while (t.endsWith(u' ')) t.chop(1);
    return t;
}

// Two values as the database orders the keys of a GROUP BY: NULL first, numbers and dates by value, texts
// character by character without their trailing blanks.
int comparaChave(const Valor &a, const Valor &b) {
    if (a.nulo() || b.nulo()) return int(b.nulo()) - int(a.nulo());
    if (std::holds_alternative<QString>(a.dados()) && std::holds_alternative<QString>(b.dados()))
        return semBrancosFinais(a.texto()).compare(semBrancosFinais(b.texto()));
    return comparaValores(a, b);
}

// Records 13: the withholdings of the liquidations whose withheld part ("DESCONTO") was paid in the
// month, typed by the revenue that receives them: budget revenue by its name, extra-budgetary revenue by
// its court type.
QString sqlRetencoes() {
    return QStringLiteral("with DESCONTOS as (select distinct rp.ORDPGSEQ, rp.DTLAN, rp.NEMPG, rp.PKEMP, rp.NUMSUB")
           + pagamentos() + QStringLiteral(" and rp.CHEQN = 'DESCONTO')"
           " select x.NROOP, x.DTEMISSAO, x.NEMPG, x.NUMSUB, x.TIPORETENCAO, x.DESCRICAO, sum(x.VALOR) as VALOR from ("
           "  select p.ORDPGSEQ as NROOP, p.DTLAN as DTEMISSAO, p.NEMPG, p.NUMSUB,"
           "   cast(case when r.NOMRE containing 'INSS' then '0001' when r.NOMRE containing 'RPPS' then '0002'"
           "    when r.NOMRE containing 'IRRF' then '0003' when r.NOMRE containing 'ISS' then '0004'"
           "    else '9999' end as varchar(10)) as TIPORETENCAO,"
           "   cast('' as varchar(100)) as DESCRICAO, s.VALOR"
           "  from DESCSUB s"
           "  inner join DESCONTOS p on p.PKEMP = s.PKEMP and p.NUMSUB = s.NUMSUB"
           "  inner join RECDIS c on c.FICHA = s.FICHA"
           "  left join RECTAB r on r.CODRE = c.CODRE"
           "  where s.VALOR > 0 and s.COMP = 'S' and coalesce(c.EXTRA, 'N') <> 'S'"
           "  union all"
           "  select p.ORDPGSEQ, p.DTLAN, p.NEMPG, p.NUMSUB,"
           "   cast(case when trim(t.DESCR_SUBTIPO) = 'INSS' then '0001' when trim(t.DESCR_SUBTIPO) = 'RPPS' then '0002'"
           "    when trim(t.DESCR_SUBTIPO) = 'IRRF' then '0003' when trim(t.DESCR_SUBTIPO) in ('ISS', 'ISSQN') then '0004'"
           "    when coalesce(trim(t.DESCR_SUBTIPO), '') = '' then '9999' else cast(t.CODSUBTIPO as varchar(10)) end as varchar(10)),"
           "   cast(t.DESCR_SUBTIPO as varchar(100)), s.VALOR"
           "  from DESCSUB s"
           "  inner join DESCONTOS p on p.PKEMP = s.PKEMP and p.NUMSUB = s.NUMSUB"
           "  inner join RECDIS rd on rd.FICHA = s.FICHA"
           "  left join EXTRA x on x.EXTRA = rd.FICHA_EXTRA"
           "  left join TIPO_EXTRA t on t.CODIGO = x.COD_TIPOEXTRA"
           "  where s.VALOR > 0 and s.COMP = 'S' and rd.EXTRA = 'S'"
           " ) x group by 1, 2, 3, 4, 5, 6 order by 1, 3, 4, 5");
}

// tipoop of a line, the conditions tested in this order.
QString tipoOP(const Tabela &t, int i, int cElemento, int cTpem, int cBalco, int cRproc) {
    const bool restos = textoEm(t, i, cBalco).startsWith(u"3211");
    const QString rproc = textoEm(t, i, cRproc).trimmed();
    if (textoEm(t, i, cElemento).trimmed() == u"71") return QStringLiteral("2");
    if (textoEm(t, i, cTpem).trimmed() == u"EX" && !restos) return QStringLiteral("3");
    if (restos && rproc == u"S") return QStringLiteral("4");
    if (restos && rproc == u"N") return QStringLiteral("5");
    return QStringLiteral("1");
}

QString chave(const QString &a, const QString &b, const QString &c = {}, const QString &d = {}, const QString &e = {}) {
    return a + u'\x1f' + b + u'\x1f' + c + u'\x1f' + d + u'\x1f' + e;
}

// The documents of the month's paid parts (the rows of sqlLinhas, duplicates included: each is a part),
// as the documents' GROUP BY gives them: columns NROOP, DTEMISSAO, TIPODOCUMENTOOP, NRODOCUMENTO, CONTA,
// CODFONTERECURSOS, NEMPG, NUMSUB, VLDOCUMENTO, in the order of those keys.
Tabela documentosDoMes(TdmGera2017 &g, const Tabela &partes, const QVector<Valor> &filtro) {
    // The bank documents of the month's paid parts: type and number, by CHEQORD (absent: "99", no number).
    Tabela t;
    g.abreConsulta(QString::fromLatin1(SqlDocumentosDoMes), t, {filtro.at(1), filtro.at(2)});
    QHash<int64_t, std::pair<Valor, Valor>> documento;
    documento.reserve(t.quantidade());
    for (int i = 0; i < t.quantidade(); ++i) documento.insert(t.valorEm(i, 0).inteiro(), {t.valorEm(i, 1), t.valorEm(i, 2)});
    // The detail accounts' sources, by account and detail (absent: no source).
    g.abreConsulta(sqlContasDetalhe(g.expressaoFonte(QStringLiteral("dcd"))), t);
    const auto chaveConta = [](const Valor &conta, const Valor &detalhe) {
        return semBrancosFinais(conta.texto()) + u'\x1f' + semBrancosFinais(detalhe.texto());
    };
    QHash<QString, Valor> fonteDaConta;
    for (int i = 0; i < t.quantidade(); ++i)
        if (!t.valorEm(i, 0).nulo() && !t.valorEm(i, 1).nulo()) fonteDaConta.insert(chaveConta(t.valorEm(i, 0), t.valorEm(i, 1)), t.valorEm(i, 2));

    const int pOrdem = partes.campo(QStringLiteral("NROOP")), pData = partes.campo(QStringLiteral("DTEMISSAOOP")),
              pEmpenho = partes.campo(QStringLiteral("NEMPG")), pLiquidacao = partes.campo(QStringLiteral("NROLIQUIDACAO")),
              pDocumento = partes.campo(QStringLiteral("CHEQORDR")), pConta = partes.campo(QStringLiteral("CONTA_PAGA")),
              pDetalhe = partes.campo(QStringLiteral("CONTAD_PAGA")), pContaTce = partes.campo(QStringLiteral("CONTA")),
              pValor = partes.campo(QStringLiteral("VALOR_DOCUMENTO"));
    struct Grupo {
        QVector<Valor> chave; // the eight keys
        Dinheiro soma;
        bool temValor = false; // SUM of NULLs only is NULL
    };
    QVector<Grupo> grupos;
    QHash<QString, int> grupoDaChave;
    grupoDaChave.reserve(partes.quantidade());
    const Valor semNumero, tipoOutros(QStringLiteral("99"));
    for (int i = 0; i < partes.quantidade(); ++i) {
        const Valor &cheque = partes.valorEm(i, pDocumento);
        const auto doc = cheque.nulo() ? documento.cend() : documento.constFind(cheque.inteiro());
        const Valor &conta = partes.valorEm(i, pConta), &detalhe = partes.valorEm(i, pDetalhe);
        const auto fonte = conta.nulo() || detalhe.nulo() ? fonteDaConta.cend() : fonteDaConta.constFind(chaveConta(conta, detalhe));
        QVector<Valor> chave = {partes.valorEm(i, pOrdem),
                                partes.valorEm(i, pData),
                                doc == documento.cend() ? tipoOutros : doc->first,
                                doc == documento.cend() ? semNumero : doc->second,
                                partes.valorEm(i, pContaTce),
                                fonte == fonteDaConta.cend() ? Valor() : fonte.value(),
                                partes.valorEm(i, pEmpenho),
                                partes.valorEm(i, pLiquidacao)};
        QString texto;
        for (const Valor &v : chave) {
            texto += v.nulo() ? QStringLiteral("\x01") : semBrancosFinais(v.texto());
            texto += u'\x1f';
        }
        auto it = grupoDaChave.constFind(texto);
        if (it == grupoDaChave.cend()) {
            it = grupoDaChave.insert(texto, int(grupos.size()));
            grupos.append({std::move(chave), Dinheiro(), false});
        }
        Grupo &grupo = grupos[it.value()];
        if (const Valor &v = partes.valorEm(i, pValor); !v.nulo()) {
            grupo.soma += v.dinheiro();
            grupo.temValor = true;
        }
    }
    std::sort(grupos.begin(), grupos.end(), [](const Grupo &a, const Grupo &b) {
        for (int k = 0; k < a.chave.size(); ++k)
            if (const int c = comparaChave(a.chave[k], b.chave[k])) return c < 0;
        return false;
    });

    Tabela documentos({{QStringLiteral("NROOP")}, {QStringLiteral("DTEMISSAO")}, {QStringLiteral("TIPODOCUMENTOOP")},
                       {QStringLiteral("NRODOCUMENTO")}, {QStringLiteral("CONTA")}, {QStringLiteral("CODFONTERECURSOS")},
                       {QStringLiteral("NEMPG")}, {QStringLiteral("NUMSUB")}, {QStringLiteral("VLDOCUMENTO"), TipoCampo::Decimal, 0, 4}});
    for (Grupo &grupo : grupos) {
        grupo.chave.append(grupo.temValor ? Valor(grupo.soma) : Valor());
        documentos.anexaCarregada(std::move(grupo.chave));
    }
    documentos.abre();
    return documentos;
}

} // namespace

void TdmGera2017::geraOPS() {
    if (!abreArquivo()) return;

    const QVector<Valor> filtro{Valor(ctx.entidade), inicioDoMes(*this), fimDoMes(*this)};
    OrdenadoresPorPeriodo pagadores;
    pagadores.carrega(*this, Operacao::Pagamento);

    // Lines of each order (order number, date, unit).
    Tabela linhas;
    abreConsulta(sqlLinhas(expressaoFonte(QStringLiteral("dd"))), linhas, filtro);
    const int lUnidade = linhas.campo(QStringLiteral("CODUNIDADESUB")), lOrdem = linhas.campo(QStringLiteral("NROOP")),
              lData = linhas.campo(QStringLiteral("DTEMISSAOOP")), lBalco = linhas.campo(QStringLiteral("BALCO")),
              lRproc = linhas.campo(QStringLiteral("RPROC")), lTpem = linhas.campo(QStringLiteral("TPEM")),
              lEmpenho = linhas.campo(QStringLiteral("NEMPG")), lDtEmpenho = linhas.campo(QStringLiteral("DTEMPENHO")),
              lLiquidacao = linhas.campo(QStringLiteral("NROLIQUIDACAO")), lDtLiquidacao = linhas.campo(QStringLiteral("DTLIQUIDACAO")),
              lFonte = linhas.campo(QStringLiteral("CODFONTERECURSOS")), lVapag = linhas.campo(QStringLiteral("VAPAG")),
              lCodif = linhas.campo(QStringLiteral("CODIF")), lElemento = linhas.campo(QStringLiteral("ELEMENTO")),
              lElementoDespesa = linhas.campo(QStringLiteral("ELEMENTODESPESA")), lFicha = linhas.campo(QStringLiteral("FICHA"));
    // One line per distinct row: the parts of a liquidation paid from two accounts repeat it.
    const QVector<bool> linhaDistinta = linhasDistintas(linhas, linhas.campo(QStringLiteral("PKEMP")), ColunasDaLinha);
    IndiceLinhas linhasDaOrdem;
    linhasDaOrdem.monta(
        linhas, [&](int i) { return chave(textoEm(linhas, i, lOrdem), textoEm(linhas, i, lData), textoEm(linhas, i, lUnidade)); },
        [&](int i) { return linhaDistinta[i]; });

    // The creditor of each line (a commitment without one has neither document nor name).
    Tabela fornecedores;
    abreConsulta(QString::fromLatin1(SqlFornecedores), fornecedores);
    const int fCodTip = fornecedores.campo(QStringLiteral("CODTIP")), fInsmf = fornecedores.campo(QStringLiteral("INSMF")),
              fNome = fornecedores.campo(QStringLiteral("NOME"));
    QHash<QString, int> fornecedorPorCodigo;
    fornecedorPorCodigo.reserve(fornecedores.quantidade());
    for (int i = 0; i < fornecedores.quantidade(); ++i)
        fornecedorPorCodigo.insert(textoEm(fornecedores, i, fornecedores.campo(QStringLiteral("CODIF"))), i);
    // The supplier's row of a line, -1 when the commitment names none or one missing from the registry.
    const auto fornecedorDaLinha = [&](int linha) {
        if (linhas.valorEm(linha, lCodif).nulo()) return -1;
        return fornecedorPorCodigo.value(textoEm(linhas, linha, lCodif), -1);
    };
    const auto dadoDoFornecedor = [&](int fornecedor, int campo) {
        return fornecedor < 0 ? QString() : textoEm(fornecedores, fornecedor, campo);
    };

    // Documents of each line (order, date, source, commitment, liquidation): the paid parts grouped.
    Tabela documentos = documentosDoMes(*this, linhas, filtro);
    const int dOrdem = documentos.campo(QStringLiteral("NROOP")), dData = documentos.campo(QStringLiteral("DTEMISSAO")),
              dTipo = documentos.campo(QStringLiteral("TIPODOCUMENTOOP")), dNumero = documentos.campo(QStringLiteral("NRODOCUMENTO")),
              dConta = documentos.campo(QStringLiteral("CONTA")), dFonte = documentos.campo(QStringLiteral("CODFONTERECURSOS")),
              dEmpenho = documentos.campo(QStringLiteral("NEMPG")), dLiquidacao = documentos.campo(QStringLiteral("NUMSUB")),
              dValor = documentos.campo(QStringLiteral("VLDOCUMENTO"));
    QVector<int> ordemDocumentos(documentos.quantidade());
    std::iota(ordemDocumentos.begin(), ordemDocumentos.end(), 0);
    std::stable_sort(ordemDocumentos.begin(), ordemDocumentos.end(), [&](int a, int b) {
        const int tipo = comparaValores(documentos.valorEm(a, dTipo), documentos.valorEm(b, dTipo));
        return tipo != 0 ? tipo < 0 : comparaValores(documentos.valorEm(a, dValor), documentos.valorEm(b, dValor)) < 0;
    });
    IndiceLinhas documentosDaLinha;
    documentosDaLinha.montaNaOrdem(documentos, ordemDocumentos, [&](int i) {
        return chave(textoEm(documentos, i, dOrdem), textoEm(documentos, i, dData), textoEm(documentos, i, dFonte),
                     textoEm(documentos, i, dEmpenho), textoEm(documentos, i, dLiquidacao));
    });

    // Withholdings of each line (order, date, commitment, liquidation).
    Tabela retencoes;
    abreConsulta(sqlRetencoes(), retencoes, filtro);
    const int rOrdem = retencoes.campo(QStringLiteral("NROOP")), rData = retencoes.campo(QStringLiteral("DTEMISSAO")),
              rEmpenho = retencoes.campo(QStringLiteral("NEMPG")), rLiquidacao = retencoes.campo(QStringLiteral("NUMSUB")),
              rTipo = retencoes.campo(QStringLiteral("TIPORETENCAO")), rDescricao = retencoes.campo(QStringLiteral("DESCRICAO")),
              rValor = retencoes.campo(QStringLiteral("VALOR"));
    IndiceLinhas retencoesDaLinha;
    retencoesDaLinha.monta(retencoes, [&](int i) {
        return chave(textoEm(retencoes, i, rOrdem), textoEm(retencoes, i, rData), textoEm(retencoes, i, rEmpenho),
                     textoEm(retencoes, i, rLiquidacao));
    });

    // Records 10: without their texts when every group is one order (see sqlOrdensSemTextos), else as
    // the texts group them.
    abreConsulta(sqlOrdensSemTextos(), CdsAux, filtro);
    bool semTextos = true;
    {
        const int cOrdem = CdsAux.campo(QStringLiteral("NROOP")), cData = CdsAux.campo(QStringLiteral("DTEMISSAOOP")),
                  cUnidade = CdsAux.campo(QStringLiteral("CODUNIDADESUB"));
        QSet<QString> grupos;
        grupos.reserve(CdsAux.quantidade());
        for (int i = 0; i < CdsAux.quantidade() && semTextos; ++i) {
            const QString g = chave(textoEm(CdsAux, i, cOrdem), textoEm(CdsAux, i, cData), textoEm(CdsAux, i, cUnidade));
            if (grupos.contains(g)) semTextos = false;
            grupos.insert(g);
        }
    }
    QHash<QString, QString> descricoesOrdens, descricoesEmpenhos;
    if (semTextos) {
        Tabela t;
        abreConsulta(QString::fromLatin1(SqlDescricoesOrdens), t, {filtro[1], filtro[2]});
        for (int i = 0; i < t.quantidade(); ++i)
            descricoesOrdens.insert(textoEm(t, i, t.campo(QStringLiteral("ORDPG"))), textoEm(t, i, t.campo(QStringLiteral("PRODU"))));
        abreConsulta(sqlDescricoesEmpenhos(), t, filtro);
        for (int i = 0; i < t.quantidade(); ++i)
            descricoesEmpenhos.insert(chave(textoEm(t, i, t.campo(QStringLiteral("CODUNIDADESUB"))), textoEm(t, i, t.campo(QStringLiteral("ORDPG"))),
                                            textoEm(t, i, t.campo(QStringLiteral("NROOP"))), textoEm(t, i, t.campo(QStringLiteral("DTEMISSAOOP")))),
                                      textoEm(t, i, t.campo(QStringLiteral("PRODU_EMPENHO"))));
    } else {
        abreConsulta(sqlOrdens(), CdsAux, filtro);
    }
    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString unidade = CdsAux.texto(QStringLiteral("CODUNIDADESUB"));
        const QString ordem = CdsAux.texto(QStringLiteral("NROOP"));
        const QString data = CdsAux.texto(QStringLiteral("DTEMISSAOOP"));
        const QVector<int> &linhasOrdem = linhasDaOrdem.linhas(chave(ordem, data, unidade));

        // Paying officer of the order's date; the error names the order's first commitment.
        const QString cpfPagador = somenteNumeros(pagadores.cpf(CdsAux.data(QStringLiteral("DTEMISSAOOP"))));
        if (cpfPagador.isEmpty())
            registraErro(QStringLiteral("CPF do Pagador da Despesa"),
                         QStringLiteral("Não informado para o empenho: ")
                             + (linhasOrdem.isEmpty() ? CdsAux.texto(QStringLiteral("NEMPG")) : textoEm(linhas, linhasOrdem.first(), lEmpenho)),
                         false, QStringLiteral("Informar em: Contas > Cadastros Auxiliares > Autorizador da Despesa > Por Período ( Resp.Pagamento ) "));

        QString descricaoOrdem, descricaoEmpenho;
        if (semTextos) {
            const QString ordpg = CdsAux.texto(QStringLiteral("ORDPG"));
            descricaoOrdem = descricoesOrdens.value(ordpg);
            if (estaVazio(descricaoOrdem))
                descricaoEmpenho = descricoesEmpenhos.value(chave(unidade, ordpg, ordem, data));
        } else {
            descricaoOrdem = CdsAux.texto(QStringLiteral("PRODU"));
            descricaoEmpenho = CdsAux.texto(QStringLiteral("PRODU_EMPENHO"));
        }
        const QString descricaoItem = estaVazio(descricaoOrdem) ? descricaoEmpenho : descricaoOrdem;
        gravaLinha(Registro()
                       .TF(2, "10")
                       .ST(2, ctx.codigoOrgao)
                       .ST(5, unidade)
                       .ST(22, ordem)
                       .ST(8, somenteNumeros(data))
                       .VL(14, CdsAux.dinheiro(QStringLiteral("VLOP")))
                       .ST(200, textoLivre(descricaoItem, 200))
                       .ST(11, cpfPagador));

        int codReduzidoOP = 0;
        for (int i : linhasOrdem) {
            const QString codigo = QString::number(++codReduzidoOP);
            const QString empenho = textoEm(linhas, i, lEmpenho);
            const QString liquidacao = textoEm(linhas, i, lLiquidacao);
            const QString fonte = textoEm(linhas, i, lFonte);
            const QString tipo = tipoOP(linhas, i, lElemento, lTpem, lBalco, lRproc);
            const int fornecedor = fornecedorDaLinha(i);
            const QString codTip = dadoDoFornecedor(fornecedor, fCodTip).trimmed();
            const QString documento = somenteNumeros(dadoDoFornecedor(fornecedor, fInsmf));
            const QString nome = dadoDoFornecedor(fornecedor, fNome);

            if ((tipo == u"1" || tipo == u"2") && documento.isEmpty() && !textoEm(linhas, i, lElementoDespesa).startsWith(u"31"))
                registraErro(QStringLiteral("FORNECEDOR: ") + nome + QStringLiteral(" DO EMPENHO: ") + empenho + QStringLiteral(" DE ")
                                 + textoEm(linhas, i, lDtEmpenho),
                             QStringLiteral("NÃO ESTÁ DEFINIDO COM CPF OU CNPJ."), false,
                             QStringLiteral("VERIFICAR EM: MÓDULO CONTAS - DESPESA - EMPENHO."));
            const QString fichaTexto = textoEm(linhas, i, lFicha).trimmed();
            const QChar ficha = fichaTexto.isEmpty() ? QChar() : fichaTexto.front();
            if (fonte.isEmpty() && ficha != u'7' && ficha != u'8' && ficha != u'9')
                registraErro(QStringLiteral("FONTE DE RECURSO DO EMPENHO : ") + empenho + QStringLiteral(" DO FORNECEDOR: ") + nome.left(120),
                             QStringLiteral("NÃO INFORMADO."), false,
                             QStringLiteral("INFORMAR EM CONFIGURAÇÕES  - FONTE DE RECURSOS OU VERIFIQUE SE A FICHA ESTA COM A FONTE DE RECURSO INFORMADA"));
            if (estaVazio(fonte))
                registraErro(QStringLiteral("FONTE DE RECURSO DO EMPENHO : ") + empenho, QStringLiteral("NÃO INFORMADO."), false,
                             QStringLiteral("INFORMAR EM CONFIGURAÇÕES  - FONTE DE RECURSOS OU VERIFIQUE NO CONTAS SE A FICHA UTILIZADA NO "
                                            "EMPENHO ESTA COM A FONTE DE RECURSO INFORMADA."));

            gravaLinha(Registro()
                           .TF(2, "11")
                           .ST(15, codigo)
                           .ST(5, unidade)
                           .ST(22, ordem)
                           .ST(8, somenteNumeros(data))
                           .ST(1, tipo)
                           .ST(22, numeroEmpenho(empenho))
                           .ST(8, digitosData(linhas.valorEm(i, lDtEmpenho)))
                           .ST(22, liquidacao)
                           .ST(8, digitosData(linhas.valorEm(i, lDtLiquidacao)))
                           .ST(3, fonte)
                           .VL(14, linhas.valorEm(i, lVapag).dinheiro())
                           .ST(1, codTip == u"01" ? QStringLiteral("2") : codTip == u"02" ? QStringLiteral("1") : QStringLiteral(" "))
                           .ST(14, documento)
                           .ST(2, tipo == u"5" ? ctx.codigoOrgao : QString())
                           .ST(5, tipo == u"5" ? unidade : QString()));

            for (int d : documentosDaLinha.linhas(chave(ordem, data, fonte, empenho, liquidacao))) {
                const QString tipoDocumento = textoEm(documentos, d, dTipo);
                const QString numeroDocumento = textoEm(documentos, d, dNumero);
                if (tipoDocumento != u"99" && estaVazio(numeroDocumento))
                    registraErro(QStringLiteral("Nº DE DOCUMENTO DA OP: ") + ordem + QStringLiteral(" DO EMPENHO: ") + empenho,
                                 QStringLiteral("NÃO INFORMADO."), false, QStringLiteral("INFORMAR EM: MÓDULO CONTAS - ORDEM DE PAGAMENTO"));
                gravaLinha(Registro()
                               .TF(2, "12")
                               .ST(15, codigo)
                               .ST(2, tipoDocumento)
                               .ST(15, numeroDocumento)
                               .ST(20, textoEm(documentos, d, dConta))
                               .ST(3, textoEm(documentos, d, dFonte))
                               .ST(50, tipoDocumento == u"99" ? QStringLiteral("OUTROS") : QString())
                               .ST(8, somenteNumeros(data))
                               .VL(14, documentos.valorEm(d, dValor).dinheiro()));
            }

            // Written as the court reads it, without the field formatter: no separator after the value.
            for (int r : retencoesDaLinha.linhas(chave(ordem, data, empenho, liquidacao))) {
                const QString tipoRetencao = zerosEsquerda(textoEm(retencoes, r, rTipo), 4);
                QString descricao;
                if (tipoRetencao == u"9999") descricao = QStringLiteral("OUTRAS RECEITAS");
                else if (tipoRetencao != u"0001" && tipoRetencao != u"0002" && tipoRetencao != u"0003" && tipoRetencao != u"0004")
                    descricao = textoLivre(textoEm(retencoes, r, rDescricao), 50);
                gravaLinha(QStringLiteral("13") + Delimitador + codigo + Delimitador + tipoRetencao + Delimitador + descricao + Delimitador
                           + formataValor(2, retencoes.valorEm(r, rValor).dinheiro()));
            }
        }
    }
    fechaArquivo();
}
