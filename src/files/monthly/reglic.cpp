// REGLIC: the municipal decrees that regulate procurement, dated in the month (city hall only): one
// record 10 per decree, its kind "1" for the ordinary procedures, "2" for price registration. Several
// procedures may cite the same decree; the decree is sent once.

#include "engine/gerador.h"

void TdmGera2017::geraREGLIC() {
    if (!abreArquivo()) return;
    if (ctx.prefeitura) {
        abreConsulta(QStringLiteral(
                         "select distinct case when cl.registropreco = 'N' then '1'     else '2'   end as tipodecreto,"
                         " cl.DECRETO as nrodecretomunicipal, cl.DTDECRETO as datadecretomunicipal,"
                         " cl.DTPUBDECRETO as datapublicacaodecretomunicipal"
                         " from CADLIC cl cross join TABEMPRESA te"
                         " where te.EMPRESA = ? and cl.COMP = '3' and cl.DTDECRETO between ? and ?"
                         " order by 2, 3"),
                     CdsAux, {Valor(ctx.entidade), Valor(ctx.inicio), Valor(ctx.fim)});
        for (; !CdsAux.eof(); proximoRegistro())
            gravaLinha(Registro()
                           .TF(2, "10")
                           .TF(2, ctx.codigoOrgao)
                           .TF(1, CdsAux.texto(QStringLiteral("TIPODECRETO")))
                           .ST(8, CdsAux.texto(QStringLiteral("NRODECRETOMUNICIPAL")))
                           .DS(8, CdsAux.data(QStringLiteral("DATADECRETOMUNICIPAL")))
                           .DS(8, CdsAux.data(QStringLiteral("DATAPUBLICACAODECRETOMUNICIPAL"))));
    }
    fechaArquivo();
}
