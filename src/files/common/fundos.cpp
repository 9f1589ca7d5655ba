// FUNDOS: the register of the municipal funds in the trial-balance remittance. The funds are not sent
// by this program: the file gets no record, so the frame closes it with the record "99" alone, and its
// row in the file list shows that it holds no information.

#include "engine/gerador.h"

void TdmGera2017::geraFUNDOS() {
    if (!abreArquivo()) return;
    fechaArquivo();
}
