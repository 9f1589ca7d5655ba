// AOB: annulments of other write-offs of commitments by accounting entry. Like OBELAC, always reported
// empty (record 99).

#include "engine/gerador.h"

void TdmGera2017::geraAOB() {
    if (!abreArquivo(QStringLiteral("4.34 AOB - Anulações de Outras Baixas de Empenhos por Lançamento Contábil"))) return;
    abreConsulta(QStringLiteral(" select * from TabEmpresa Where Empresa = '0' "), CdsAux);
    if (CdsAux.vazio()) gravaRegistro99();
    fechaArquivo();
}
