// FUNDOS: the register of the municipal funds in the trial-balance remittance. The funds are not sent
// by this program: the file is the record "99" alone, and its row in the file list shows that it holds
// no information.

#include "engine/gerador.h"

void TdmGera2017::geraFUNDOS() {
    if (!abreArquivo(QStringLiteral("4.02 FUNDOS – Cadastro dos Fundos Municipais"))) return;
    Contador = 0;
    CdsAux.fecha(); // no source query: "Nenhuma Informação"
    gravaLinha(formataCampo(u"IN", 2, QStringLiteral("99")));
    fechaArquivo();
}
