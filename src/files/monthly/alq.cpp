// ALQ: the annulments of liquidations made in the month, records 10 and 11 per annulment and its
// expenses of earlier years (records 12, kept negative as stored). An entry that annuls a whole
// commitment ("DA") refers to the annulled commitment, to its liquidation's date and to its own entry
// number as the liquidation annulled.

#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"

using namespace despesa;

namespace {

// Columns 5, 6, 8 and 9 are the order of the file: commitment number and date, annulment number and date.
QString sqlAnulacoesLiquidacao(const QString &fonte) {
    // Selects each entry of VIEWLIQ with a negative value dated in the month for the entity. The
    // parameters are first day, last day, entity. CODREDUZIDO joins PKEMP and NUMSUB, each padded
    // to seven digits: PKEMP 42 and NUMSUB 3 give "00000420000003". For "DA", the liquidation date
    // is that of the annulled commitment's lowest NUMSUB; otherwise it is that of the liquidation
    // NUMSUBA. TPLIQUIDACAO is 2 when BALCO starts with 3211. The where clause ends in "and", so
    // RegraRestosAPagar must supply a condition. Column 15 (PKEMP) breaks ties.
    return QStringLiteral(
               "select RIGHT('0000000'||v.pkemp,7) || RIGHT('0000000'||v.numsub,7) as CODREDUZIDO,"
               " dd.ORGAO || '0' || dd.UNIDADE as CODUNIDADE, d.TPEM, v.NUMSUBA,"
               " case when d.TPEM = 'DA' then e.NEMPG else d.NEMPG end as NROEMPENHO,"
               " case when d.TPEM = 'DA' then e.DATAE else d.DATAE end as DTEMPENHO,"
               " case when d.TPEM = 'DA'"
               "  then (select first 1 l.DATAE from VIEWLIQ l where l.PKEMP = d.PKEMPA order by l.NUMSUB)"
               "  else (select first 1 l.DATAE from VIEWLIQ l where l.PKEMP = v.PKEMP and l.NUMSUB = v.NUMSUBA) end as DTLIQUIDACAO,"
               " v.NUMSUB as NROLIQUIDACAOANL, v.DATAE as DTANULACAOLIQ,"
               " case when d.TPEM = 'DA' then v.NUMSUB else v.NUMSUBA end as NROLIQUIDACAO,"
               " case when dd.BALCO like '3211%' then 2 else 1 end as TPLIQUIDACAO,"
               " %1 as CODFONTERECURSOS, v.PRODU, v.VADEM, v.PKEMP"
               " from VIEWLIQ v"
               " left join DESPES d on d.PKEMP = v.PKEMP"
               " left join DESPES e on e.PKEMP = d.PKEMPA"
               " left join DESDIS dd on dd.FICHA = d.FICHA"
               " left join TABEMPRESA te on te.EMPRESA = dd.EMPRESA"
               " where V.vadem <0 and v.DATAE between ? and ? and dd.EMPRESA = ? and")
               .arg(fonte)
           + QString::fromLatin1(RegraRestosAPagar) + QStringLiteral(" ORDER BY 5, 6, 8, 9, 15");
}

} // namespace

void TdmGera2017::geraALQ() {
    // Nothing is queried or written when the file cannot be opened.
    if (!abreArquivo()) return;

    const Valor inicio = inicioDoMes(*this), fim = fimDoMes(*this);
    // Every expense of earlier years for the month is loaded once into CdsAux2. Its parameters are
    // entity, first day, last day, which is not the order used for the annulments below.
    abreConsulta(sqlDespesasExerciciosAnteriores(true), CdsAux2, {Valor(ctx.entidade), inicio, fim});
    IndiceLinhas exerciciosAnteriores;
    const int cCodigo2 = CdsAux2.campo(QStringLiteral("CODREDUZIDO2"));
    // Indexes the CdsAux2 rows by CODREDUZIDO2, so each annulment finds its records 12 in memory
    // without another query.
    exerciciosAnteriores.monta(CdsAux2, [&](int i) { return textoEm(CdsAux2, i, cCodigo2); });

    // The parameter order (first day, last day, entity) follows the placeholders of
    // sqlAnulacoesLiquidacao.
    abreConsulta(sqlAnulacoesLiquidacao(expressaoFonte(QStringLiteral("dd"))), CdsAux, {inicio, fim, Valor(ctx.entidade)});
    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString codigo = CdsAux.texto(QStringLiteral("CODREDUZIDO"));
        // The query keeps only negative VADEM, so negating gives a positive amount: -150.00
        // becomes 150.00. Records 10 and 11 carry the same amount.
        const Dinheiro valor = CdsAux.dinheiro(QStringLiteral("VADEM")).negado();

        gravaLinha(Registro()
                       .TF(2, "10")
                       .ST(15, codigo)
                       .ST(2, ctx.codigoOrgao)
                       .ST(5, CdsAux.texto(QStringLiteral("CODUNIDADE")))
                       .ST(22, numeroEmpenho(CdsAux.texto(QStringLiteral("NROEMPENHO"))))
                       .ST(8, digitosData(CdsAux.valor(QStringLiteral("DTEMPENHO"))))
                       .ST(8, digitosData(CdsAux.valor(QStringLiteral("DTLIQUIDACAO"))))
                       .ST(22, CdsAux.texto(QStringLiteral("NROLIQUIDACAO")))
                       .ST(8, digitosData(CdsAux.valor(QStringLiteral("DTANULACAOLIQ"))))
                       .ST(22, CdsAux.texto(QStringLiteral("NROLIQUIDACAOANL")))
                       .TF(1, CdsAux.texto(QStringLiteral("TPLIQUIDACAO")))
                       .ST(500, textoLivre(CdsAux.texto(QStringLiteral("PRODU")), 500))
                       .VL(14, valor));
        // Record 11 repeats the code of record 10 as its link, with the source computed by the
        // query.
        gravaLinha(Registro()
                       .TF(2, "11")
                       .ST(15, codigo)
                       .TF(3, CdsAux.texto(QStringLiteral("CODFONTERECURSOS")))
                       .VL(14, valor));
        // Runs after records 10 and 11 so that this annulment's records 12 follow them. It uses
        // the index built above with the same code.
        gravaDespesasExerciciosAnteriores(*this, CdsAux2, exerciciosAnteriores, codigo);
    }
    // The file is closed even when the query returned no rows.
    fechaArquivo();
}
