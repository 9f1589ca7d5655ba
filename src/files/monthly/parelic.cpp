// PARELIC: the legal opinions (by a person, with CPF) on the entity's procedures homologated in the month,
// whatever their kind: one record 10 per opinion and awarded final result of its procedure.

#include "engine/gerador.h"
#include "files/monthly/licitacao_comum.h"

using namespace licitacao;

void TdmGera2017::geraPARELIC() {
    if (!abreArquivo()) return;
    abreConsulta(QStringLiteral("select") + QString::fromUtf8(UnidadeLicitacao) + QStringLiteral("as CODUNIDADE,") +
                     QString::fromUtf8(ExercicioLicitacao) + QStringLiteral("as EXERCICIOLICITACAO,") +
                     QString::fromUtf8(ProcessoLicitatorio) +
                     QStringLiteral("as NROPROCESSOLICITATORIO, pa.PARECERDT as DATAPARECER, pa.PARECERRESPDOC as NROCPF,"
                                    " (case pa.PARECER when 'T' then '1' when 'E' then '2' when 'J' then '3' else '4' end) as TIPOPARECER"
                                    " from CADPRO_FINAL f"
                                    " inner join CADLICITACAO cll on cll.NUMLIC = f.NUMLIC"
                                    " inner join CADLIC cl on cl.NUMLIC = f.NUMLIC"
                                    " inner join PARECERLIC pa on pa.NUMLIC = cl.NUMLIC"
                                    " where f.SUBEM = '1' and pa.PARECERRESPTPDOC = 'C' and") +
                     QString::fromUtf8(HomologadaNoMesDaEntidadeQualquerModalidade) +
                     QStringLiteral(" order by 3, 2, 4, 6, 5"),
                 CdsAux, parametrosMesEntidade(*this));
    for (; !CdsAux.eof(); proximoRegistro())
        gravaLinha(Registro()
                       .TF(2, "10")
                       .TF(2, ctx.codigoOrgao)
                       .ST(5, CdsAux.texto(QStringLiteral("CODUNIDADE")))
                       .ST(4, CdsAux.texto(QStringLiteral("EXERCICIOLICITACAO")))
                       .ST(12, CdsAux.texto(QStringLiteral("NROPROCESSOLICITATORIO")))
                       .DS(8, CdsAux.data(QStringLiteral("DATAPARECER")))
                       .TF(1, CdsAux.texto(QStringLiteral("TIPOPARECER")))
                       .ST(11, somenteNumeros(CdsAux.texto(QStringLiteral("NROCPF")))));
    fechaArquivo();
}
