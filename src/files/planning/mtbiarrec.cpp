// MTBIARREC: the revenue collection targets of the year by bimester, from the monthly revenue forecast.
// Always exactly one line, without record type: the six bimesters' totals (zero when there is no
// forecast). No checks and no record "99".
//
// The totals are summed over the forecast alone: a revenue code with several budget allocation rows
// (one per source of funds) must count once, not once per row. A month left blank counts as zero
// instead of blanking out its bimester.

#include "engine/gerador.h"

void TdmGera2017::geraMTBIARREC() {
    if (!abreArquivo()) return;

    abreConsulta(QStringLiteral(
                     "SELECT"
                     " SUM(COALESCE(P.VJANEIRO, 0) + COALESCE(P.VFEVEREIRO, 0)) AS BIM1,"
                     " SUM(COALESCE(P.VMARCO, 0) + COALESCE(P.VABRIL, 0)) AS BIM2,"
                     " SUM(COALESCE(P.VMAIO, 0) + COALESCE(P.VJUNHO, 0)) AS BIM3,"
                     " SUM(COALESCE(P.VJULHO, 0) + COALESCE(P.VAGOSTO, 0)) AS BIM4,"
                     " SUM(COALESCE(P.VSETEMBRO, 0) + COALESCE(P.VOUTUBRO, 0)) AS BIM5,"
                     " SUM(COALESCE(P.VNOVEMBRO, 0) + COALESCE(P.VDEZEMBRO, 0)) AS BIM6"
                     " FROM PREREC P"),
                 CdsAux);
    const auto bimestre = [this](const char *campo) {
        return formataValor(2, CdsAux.eof() ? Dinheiro() : CdsAux.dinheiro(QString::fromLatin1(campo)));
    };
    gravaLinha(Registro()
                   .VL(14, bimestre("BIM1"))
                   .VL(14, bimestre("BIM2"))
                   .VL(14, bimestre("BIM3"))
                   .VL(14, bimestre("BIM4"))
                   .VL(14, bimestre("BIM5"))
                   .VL(14, bimestre("BIM6")));
    fechaArquivo();
}
