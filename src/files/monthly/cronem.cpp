// CRONEM: the monthly disbursement schedule, one record 10 per unit and expenditure group of the entity's
// budget lines (DESORC): a twelfth of the year's budgeted amount. The lines of a unit and group are summed
// first and the sum divided (at the database's four places, then written with two).
//
// Only the entity's own budget lines: the record carries the entity's organ code, and a unit of another
// entity under it is one the court does not know in that organ.
//
// METAREAL: the physical goals achieved are not kept by the suite. The file holds the record "99" while
// the database has no entity numbered 0, whichever entity is exported; with such an entity it is left
// empty.

#include "engine/gerador.h"

namespace {

// Parameter: the entity.
const QString SqlCronograma = QStringLiteral(
    "select SUBSTRING(A.CODLO FROM 3 FOR 2) || '0' ||  SUBSTRING(A.CODLO FROM 5 FOR 2) as CodUnidade,A.GRUPO,"
    " sum(a.dotac)/12 as Valor from desorc A where A.EMPRESA = ? group by 1,2 order by 1,2");

} // namespace

void TdmGera2017::geraCRONEM() {
    if (!abreArquivo()) return;
    abreConsulta(SqlCronograma, CdsAux, {Valor(ctx.entidade)});
    for (; !CdsAux.eof(); proximoRegistro())
        gravaLinha(Registro()
                       .TF(2, "10")
                       .TF(2, ctx.codigoOrgao)
                       .TF(5, CdsAux.texto(QStringLiteral("CODUNIDADE")))
                       .ST(1, CdsAux.texto(QStringLiteral("GRUPO")))
                       .VL(14, CdsAux.dinheiro(QStringLiteral("VALOR"))));
    fechaArquivo();
}

void TdmGera2017::geraMETAREAL() {
    if (!abreArquivo()) return;
    abreConsulta(QStringLiteral(" select * from TabEmpresa Where Empresa = 0 "), CdsAux);
    if (CdsAux.vazio()) gravaRegistro99();
    fechaArquivo();
}
