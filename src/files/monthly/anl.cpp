// ANL: the annulments of commitments made in the month, records 10 and 11 per annulment. The annulled
// commitment is found through PKEMPA; the value is written positive although it is stored negative.

#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"

using namespace despesa;

namespace {

// Column 4 (the annulled commitment's number) is the order of the file.
QString sqlAnulacoes(const QString &fonte) {
    // Keeps only "AN" and "DA" entries with a negative value on non-extra allocations, dated in
    // the month. The inner join drops entries without an allocation. The left join leaves
    // NEMPG_ANULADO and DTEMPENHO null when PKEMPA matches no commitment. Rows are sorted by the
    // annulled number, then by PKEMP.
    return QStringLiteral(
               "select d.PKEMP, dd.ORGAO || '0' || dd.UNIDADE as CODUNIDADE, e.DATAE as DTEMPENHO, e.NEMPG as NEMPG_ANULADO,"
               " d.DATAE as DTANULACAO, d.NEMPG as NROANULACAO, d.PRODU, d.VADEM, %1 as CODFONTERECURSOS"
               " from DESPES d"
               " inner join DESDIS dd on dd.FICHA = d.FICHA"
               " left join DESPES e on e.PKEMP = d.PKEMPA"
               " where D.TPEM IN ('AN', 'DA') and d.vadem<0 and dd.EXTRA = 'N'"
               " and d.DATAE between ? and ? and dd.EMPRESA = ?"
               " order by 4, 1")
        .arg(fonte);
}

} // namespace

void TdmGera2017::geraANL() {
    if (!abreArquivo()) return;

    // The parameters follow the placeholders: first day, last day, entity.
    abreConsulta(sqlAnulacoes(expressaoFonte(QStringLiteral("dd"))), CdsAux,
                 {inicioDoMes(*this), fimDoMes(*this), Valor(ctx.entidade)});
    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString unidade = CdsAux.texto(QStringLiteral("CODUNIDADE"));
        // Both records use the same filtered numbers, so that record 11 matches its record 10.
        const QString numeroEmpenho = somenteNumeros(CdsAux.texto(QStringLiteral("NEMPG_ANULADO")));
        const QString numeroAnulacao = somenteNumeros(CdsAux.texto(QStringLiteral("NROANULACAO")));
        // VADEM is negative by the query's filter, so negating it gives the positive amount:
        // -80.00 becomes 80.00.
        const Dinheiro valor = CdsAux.dinheiro(QStringLiteral("VADEM")).negado();

        // Record 10 always writes kind "1" for every annulment, whether "AN" or "DA".
        gravaLinha(Registro()
                       .TF(2, "10")
                       .TF(2, ctx.codigoOrgao)
                       .TF(5, unidade)
                       .ST(22, numeroEmpenho)
                       .ST(8, digitosData(CdsAux.valor(QStringLiteral("DTEMPENHO"))))
                       .ST(8, digitosData(CdsAux.valor(QStringLiteral("DTANULACAO"))))
                       .ST(22, numeroAnulacao)
                       .TF(1, "1")                                                    // TIPOANULACAO
                       .ST(200, textoLivre(CdsAux.texto(QStringLiteral("PRODU")), 200))
                       .VL(14, valor));
        // Record 11 repeats unit, commitment and annulment numbers as the key to its record 10.
        gravaLinha(Registro()
                       .TF(2, "11")
                       .TF(5, unidade)
                       .ST(22, numeroEmpenho)
                       .ST(22, numeroAnulacao)
                       .ST(3, CdsAux.texto(QStringLiteral("CODFONTERECURSOS")))
                       .VL(14, valor));
    }
    fechaArquivo();
}
