// OBELAC: other write-offs of commitments by accounting entry. The suite records none, so the file is
// always reported empty (record 99); the query on an entity that never exists keeps the frame of every
// file (its row count is the file's record count).

#include "engine/gerador.h"

void TdmGera2017::geraOBELAC() {
    if (!abreArquivo()) return;
    abreConsulta(QStringLiteral(" select * from TabEmpresa Where Empresa = '0' "), CdsAux);
    fechaArquivo();
}
