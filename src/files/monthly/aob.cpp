// AOB: annulments of other write-offs of commitments by accounting entry. Like OBELAC, always reported
// empty (record 99).

#include "engine/gerador.h"

void TdmGera2017::geraAOB() {
    if (!abreArquivo()) return;
    abreConsulta(QStringLiteral(" select * from TabEmpresa Where Empresa = '0' "), CdsAux);
    fechaArquivo();
}
