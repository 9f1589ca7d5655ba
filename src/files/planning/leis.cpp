// LPP, LOA, LDO: the laws of the planning remittance. The PPA law and the budget-guidelines laws each
// carry the plan's latest amending law beside them; the budget law writes its parameters in two records.
// None of these files has a closing record "99": a year without laws sends an empty file.

#include "engine/gerador.h"
#include "files/planning/planejamento_comum.h"

using planejamento::informado;
using planejamento::textoAtual;

namespace {

// The plan's latest amending law (module 'ALT', kind 'AL', the highest number) beside every law: its
// number, date and publication date, null when the plan was never amended.
const QString LeiAlteracao = QStringLiteral(
    " ALT.LEI AS NROLEIALTERACAO, ALT.DTLEI AS DATALEIALTERACAO, ALT.DTPUBL AS DATAPUBLEIALT"
    " FROM PPA_CADASTRO A"
    " LEFT JOIN (SELECT FIRST 1 L.LEI, L.DTLEI, L.DTPUBL FROM PPA_CADASTRO L"
    "            WHERE L.MODULO = 'ALT' AND L.TIPO_LANC = 'AL' ORDER BY L.LEI DESC NULLS LAST) ALT ON 1 = 1");

// The plan's own law, in the order of the table's first and third columns.
const QString SqlLeisPPA = QStringLiteral("SELECT A.LEI, A.DTLEI, A.DTPUBL,") + LeiAlteracao
                           + QStringLiteral(" WHERE A.TIPO_LANC = 'NV' AND A.MODULO = 'PPA' ORDER BY A.CODLEI, A.LEI");

const QString SqlLeisLDO = QStringLiteral("SELECT CAST(SUBSTRING(A.LEI FROM 1 FOR 6) AS VARCHAR(6)) AS NROLDO,"
                                          " A.DTLEI AS DATALDO, A.DTPUBL AS DATAPUBLDO,")
                           + LeiAlteracao
                           + QStringLiteral(" WHERE A.MODULO IN ('LDO', 'ALT') AND A.TIPO_LANC = 'NV' ORDER BY A.CODLEI");

const QString SqlParametrosLOA = QStringLiteral(
    "SELECT PO.*, CASE WHEN PO.DOTACAO = 'E' THEN '1' ELSE '2' END AS DISCRIDESPLOA, '1' AS TIPOAUTORIZACAO"
    " FROM PARAMORC PO");

} // namespace

// LPP: the PPA law, one line per law, with the latest amendment.
void TdmGera2017::geraLPP() {
    if (!abreArquivo()) return;
    const QString resolver = QStringLiteral("INFORMAR EM: MÓDULO PPA - PPA - LEI DO PPA.");

    abreConsulta(SqlLeisPPA, CdsAux);
    for (; !CdsAux.eof(); proximoRegistro()) {
        gravaLinha(Registro()
                       .ST(6, informado(*this, CdsAux.texto(QStringLiteral("LEI")), QStringLiteral("LEI DO PPA"), resolver))
                       .DS(8, informado(*this, CdsAux.texto(QStringLiteral("DTLEI")), QStringLiteral("DATA DA LEI DO PPA "), resolver))
                       .DS(8, informado(*this, CdsAux.texto(QStringLiteral("DTPUBL")),
                                        QStringLiteral("DATA DA LEI DA PUBLICAÇÃO DO PPA"), resolver))
                       .ST(6, CdsAux.texto(QStringLiteral("NROLEIALTERACAO")))
                       .DS(8, CdsAux.texto(QStringLiteral("DATALEIALTERACAO")))
                       .DS(8, CdsAux.texto(QStringLiteral("DATAPUBLEIALT"))));
    }
    fechaArquivo();
}

// LOA: the budget law's parameters (the first row of PARAMORC). Both records are written even without
// parameters, with empty values and an error for each missing law datum.
void TdmGera2017::geraLOA() {
    if (!abreArquivo()) return;
    const QString resolver = QStringLiteral("INFORMAR EM: MÓDULO ORÇAMENTO - PARAMETROS - ORÇAMENTÁRIO. ");

    abreConsulta(SqlParametrosLOA, CdsAux);
    gravaLinha(Registro()
                   .ST(2, "10")
                   .IN(6, informado(*this, textoAtual(CdsAux, QStringLiteral("LEI")), QStringLiteral("LEI DA LOA"), resolver))
                   .DS(8, informado(*this, textoAtual(CdsAux, QStringLiteral("DTLEI")), QStringLiteral("DATA DA LOA"), resolver))
                   .DS(8, informado(*this, textoAtual(CdsAux, QStringLiteral("DTPUBLICACAO")),
                                    QStringLiteral("DATA DA LEI DE PUBLICAÇÃO DA LOA"), resolver))
                   .IN(1, textoAtual(CdsAux, QStringLiteral("DISCRIDESPLOA"))));      // 1 by element, 2 otherwise
    gravaLinha(Registro()
                   .ST(2, "11")
                   .IN(1, textoAtual(CdsAux, QStringLiteral("TIPOAUTORIZACAO")))
                   .VL(6, CdsAux.eof() ? Dinheiro() : CdsAux.dinheiro(QStringLiteral("PERCE")))); // supplementary credits, %
    fechaArquivo();
}

// LDO: the budget-guidelines laws (and the plan's laws of their own kept in the amendment module), one line
// per law, with the plan's latest amendment.
void TdmGera2017::geraLDO() {
    if (!abreArquivo()) return;
    const QString resolver = QStringLiteral("INFORMAR EM: MÓDULO PPA - LDO - LEI DA LDO.");

    abreConsulta(SqlLeisLDO, CdsAux);
    for (; !CdsAux.eof(); proximoRegistro()) {
        gravaLinha(Registro()
                       .ST(6, informado(*this, CdsAux.texto(QStringLiteral("NROLDO")), QStringLiteral("LEI DA LDO"), resolver))
                       .DS(8, informado(*this, CdsAux.texto(QStringLiteral("DATALDO")), QStringLiteral("DATA DA LEI DA LDO"), resolver))
                       .DS(8, informado(*this, CdsAux.texto(QStringLiteral("DATAPUBLDO")),
                                        QStringLiteral("DATA DA LEI DE PUBLICAÇÃO DA LDO"), resolver))
                       .ST(6, CdsAux.texto(QStringLiteral("NROLEIALTERACAO")))
                       .DS(8, CdsAux.texto(QStringLiteral("DATALEIALTERACAO")))
                       .DS(8, CdsAux.texto(QStringLiteral("DATAPUBLEIALT"))));
    }
    fechaArquivo();
}
