// RFIS: the fiscal risks of the budget-guidelines law. Per risk a record 10 (the risk and its amount) and a
// record 11 (the provision that covers it), both under a running number that starts at 1; the provision
// carries the same number as its risk. Without risks the file holds only the record "99" (the frame writes it). No checks.
//
// The descriptions are sent cut to their first 50 characters, as the court has always received them from
// this program, and without line breaks: a break typed in the suite's memo would split the record.

#include "engine/gerador.h"

void TdmGera2017::geraRFIS() {
    if (!abreArquivo()) return;

    // The working year is the exercise of every risk: read once, not per risk.
    abreConsulta(QStringLiteral("SELECT CADCLI.MEXER FROM CADCLI "), CdsAux2);
    const QString exercicio = CdsAux2.eof() ? ctx.textoAno() : CdsAux2.texto(QStringLiteral("MEXER"));
    CdsAux2.fecha();

    // The risks are the main query: they are the file's records in the file list.
    abreConsulta(QStringLiteral("SELECT cod, ano, desc1, vano1, desc2, vano2, sql, tot, tipo from ldo_riscos order by cod, ano"),
                 CdsAux);
    int risco = 0;
    for (; !CdsAux.eof(); proximoRegistro()) {
        ++risco;
        gravaLinha(Registro()
                       .IN(2, "10")
                       .IN(15, risco)
                       .TF(2, ctx.codigoOrgao)
                       .IN(4, exercicio)
                       .TF(2, "10")
                       .ST(500, removeQuebras(CdsAux.texto(QStringLiteral("desc1")).left(50)))
                       .VL(14, formataValor(2, CdsAux.dinheiro(QStringLiteral("vano1")))));
        gravaLinha(Registro()
                       .IN(2, "11")
                       .IN(15, risco)
                       .IN(6, risco)
                       .ST(500, removeQuebras(CdsAux.texto(QStringLiteral("desc2")).left(50)))
                       .VL(14, formataValor(2, CdsAux.dinheiro(QStringLiteral("vano2")))));
    }
    fechaArquivo();
}
