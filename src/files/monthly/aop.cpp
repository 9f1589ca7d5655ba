// AOP: the reversals of payments made in the month, records 10 and 11 per reversal: orders with a
// negative value that reverse the payment of a liquidation part, and paid commitments annulled as a whole
// ("DA"). The value is written positive.
//
// The reversed order is named as OPS wrote it: only a completed order (COMP = 'S') pays, in both parts, and
// its date is the date OPS gave it, the entry date (DTLAN) of its payment split, not the order's payment
// date: the court links a reversal to its payment by order number and date. An order without a payment
// split (which OPS never sent) keeps its payment date, so that the field is not left empty.

#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"

using namespace despesa;

namespace {

// Columns 4 and 5 (the reversed order and its date) are the order of the file. Parameters: first and
// last day and entity, for each of the two parts.
QString sqlAnulacoesPagamento(const QString &fonte) {
    return QStringLiteral(
               // Orders that reverse the payment of the liquidation part NUMSUBA.
               "select ds.PKEMP as CODREDUZIDO, te.CODAUDESP, dd.ORGAO || '0' || dd.UNIDADE as CODUNIDADE,"
               " opa.ORDPGSEQ as NROOP,"
               " coalesce((select min(rp.DTLAN) from RATEIO_PAGAMENTO rp where rp.ORDPG = opa.ORDPG and rp.PKEMP = ds.PKEMP"
               "  and rp.NUMSUB = ds.NUMSUBA and rp.VALOR > 0), opa.DTPAG) as DTEMISSAO, op.ORDPGSEQ as NROANULACAOOP, op.DATAE as DTANULACAO,"
               " op.PRODU as JUSTIFICATIVA, op.VALOR as VLANULACAOOP,"
               " cast(case when dd.BALCO like '3211%' and dd.RPROC = 'N' then '5'"
               "  when dd.BALCO like '3211%' and dd.RPROC = 'S' then '4'"
               "  when dp.TPEM = 'EX' then '3'"
               "  when dp.ELEMENTO = '71' then '2' else '1' end as varchar(1)) as TIPOPAGAMENTO,"
               " dp.NEMPG, dp.DATAE as DTEMPENHO, l.NUMSUB as NROLIQUIDACAO, l.DATAE as DTLIQUIDACAO,"
               " %1 as CODFONTERECURSOS"
               " from ORDPAG op"
               " inner join SUBORD so on so.ORDPG = op.ORDPG"
               " inner join DESSUB ds on ds.PKEMP = so.PKEMP and ds.NUMSUB = so.NUMSUB"
               " inner join DESPES dp on dp.PKEMP = ds.PKEMP"
               " inner join DESDIS dd on dd.FICHA = dp.FICHA"
               " left join TABEMPRESA te on te.EMPRESA = dd.EMPRESA"
               " left join DESSUB l on l.PKEMP = ds.PKEMP and l.NUMSUB = ds.NUMSUBA"
               " left join ORDPAG opa on opa.ORDPG = (select first 1 soa.ORDPG from SUBORD soa"
               "  inner join ORDPAG o on o.ORDPG = soa.ORDPG"
               "  where soa.PKEMP = ds.PKEMP and soa.NUMSUB = ds.NUMSUBA and o.COMP = 'S' and o.VALOR > 0 order by o.DATAE, o.ORDPG)"
               " where op.VALOR < 0 and op.COMP = 'S' and op.DATAE between ? and ? and dd.EMPRESA = ?"
               " and dp.TPEM <> 'DA' and dd.EXTRA <> 'S'"
               " union all"
               // Paid commitments annulled as a whole: the order that paid the commitment, the number of
               // its liquidation as the annulment number.
               " select dp.PKEMP, te.CODAUDESP, dd.ORGAO || '0' || dd.UNIDADE,"
               " (select first 1 o.ORDPGSEQ from SUBORD s inner join ORDPAG o on o.ORDPG = s.ORDPG"
               "  where s.PKEMP = dp.PKEMPA and o.COMP = 'S' and o.VALOR > 0 order by o.DATAE, o.ORDPG),"
               " coalesce((select min(rp.DTLAN) from RATEIO_PAGAMENTO rp where rp.PKEMP = dp.PKEMPA and rp.VALOR > 0"
               "  and rp.ORDPG = (select first 1 o.ORDPG from SUBORD s inner join ORDPAG o on o.ORDPG = s.ORDPG"
               "   where s.PKEMP = dp.PKEMPA and o.COMP = 'S' and o.VALOR > 0 order by o.DATAE, o.ORDPG)), e.DTPAG),"
               " (select first 1 l.NUMSUB from VIEWLIQ l where l.PKEMP = dp.PKEMPA order by l.NUMSUB),"
               " dp.DATAE, dp.PRODU, (dp.vadem * -1), '1', e.NEMPG, e.DATAE,"
               " (select first 1 l.NUMSUB from VIEWLIQ l where l.PKEMP = dp.PKEMPA order by l.NUMSUB),"
               " (select first 1 l.DATAE from VIEWLIQ l where l.PKEMP = dp.PKEMPA order by l.NUMSUB),"
               " %1"
               " from DESPES dp"
               " inner join DESDIS dd on dd.FICHA = dp.FICHA"
               " left join TABEMPRESA te on te.EMPRESA = dd.EMPRESA"
               " left join DESPES e on e.PKEMP = dp.PKEMPA"
               " where dp.tpem = 'DA' and dp.DTPAG between ? and ? and dp.vadem < 0 and dp.vapag < 0 and dd.EMPRESA = ?"
               " order by 4, 5, 6")
        .arg(fonte);
}

} // namespace

void TdmGera2017::geraAOP() {
    if (!abreArquivo()) return;

    const Valor inicio = inicioDoMes(*this), fim = fimDoMes(*this), entidade(ctx.entidade);
    abreConsulta(sqlAnulacoesPagamento(expressaoFonte(QStringLiteral("dd"))), CdsAux, {inicio, fim, entidade, inicio, fim, entidade});
    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString codigo = CdsAux.texto(QStringLiteral("CODREDUZIDO"));
        const Dinheiro valor = CdsAux.dinheiro(QStringLiteral("VLANULACAOOP")).absoluto();

        gravaLinha(Registro()
                       .TF(2, "10")
                       .ST(15, codigo)
                       .ST(2, ctx.codigoOrgao)
                       .ST(5, CdsAux.texto(QStringLiteral("CODUNIDADE")))
                       .ST(22, CdsAux.texto(QStringLiteral("NROOP")))
                       .ST(8, digitosData(CdsAux.valor(QStringLiteral("DTEMISSAO"))))
                       .ST(22, CdsAux.texto(QStringLiteral("NROANULACAOOP")))
                       .ST(8, digitosData(CdsAux.valor(QStringLiteral("DTANULACAO"))))
                       .ST(500, textoLivre(CdsAux.texto(QStringLiteral("JUSTIFICATIVA")), 500))
                       .VL(14, valor));
        gravaLinha(Registro()
                       .TF(2, "11")
                       .ST(15, codigo)
                       .ST(1, CdsAux.texto(QStringLiteral("TIPOPAGAMENTO")))
                       .ST(22, numeroEmpenho(CdsAux.texto(QStringLiteral("NEMPG"))))
                       .ST(8, digitosData(CdsAux.valor(QStringLiteral("DTEMPENHO"))))
                       .ST(22, CdsAux.texto(QStringLiteral("NROLIQUIDACAO")))
                       .ST(8, digitosData(CdsAux.valor(QStringLiteral("DTLIQUIDACAO"))))
                       .ST(3, somenteNumeros(CdsAux.texto(QStringLiteral("CODFONTERECURSOS"))))
                       .VL(14, valor));
    }
    fechaArquivo();
}
