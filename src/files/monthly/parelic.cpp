// PARELIC: the legal opinions (by a person, with CPF) on the entity's procedures homologated in the month
// that awarded some item, whatever their kind: one record 10 per opinion. The awarded results only admit
// the procedure (joined to them, an opinion came once per awarded item), and an opinion stored twice
// (the same date, kind and CPF, with or without punctuation) is one record: the court refuses a file
// with two identical records.

#include "engine/gerador.h"
#include "files/monthly/licitacao_comum.h"

#include <QSet>

using namespace licitacao;

void TdmGera2017::geraPARELIC() {
    if (!abreArquivo()) return;
    abreConsulta(QStringLiteral("select") + QString::fromUtf8(UnidadeLicitacao) + QStringLiteral("as CODUNIDADE,") +
                     QString::fromUtf8(ExercicioLicitacao) + QStringLiteral("as EXERCICIOLICITACAO,") +
                     QString::fromUtf8(ProcessoLicitatorio) +
                     QStringLiteral("as NROPROCESSOLICITATORIO, pa.PARECERDT as DATAPARECER, pa.PARECERRESPDOC as NROCPF,"
                                    " (case pa.PARECER when 'T' then '1' when 'E' then '2' when 'J' then '3' else '4' end) as TIPOPARECER"
                                    " from CADLIC cl"
                                    " inner join CADLICITACAO cll on cll.NUMLIC = cl.NUMLIC"
                                    " inner join PARECERLIC pa on pa.NUMLIC = cl.NUMLIC"
                                    " where exists (select 1 from CADPRO_FINAL f where f.NUMLIC = cl.NUMLIC and f.SUBEM = '1')"
                                    " and pa.PARECERRESPTPDOC = 'C' and") +
                     QString::fromUtf8(HomologadaNoMesDaEntidadeQualquerModalidade) +
                     QStringLiteral(" order by 3, 2, 4, 6, 5"),
                 CdsAux, parametrosMesEntidade(*this));
    QSet<QString> escritos;
    for (; !CdsAux.eof(); proximoRegistro()) {
        Registro r;
        r.TF(2, "10")
            .TF(2, ctx.codigoOrgao)
            .ST(5, CdsAux.texto(QStringLiteral("CODUNIDADE")))
            .ST(4, CdsAux.texto(QStringLiteral("EXERCICIOLICITACAO")))
            .ST(12, CdsAux.texto(QStringLiteral("NROPROCESSOLICITATORIO")))
            .DS(8, CdsAux.data(QStringLiteral("DATAPARECER")))
            .TF(1, CdsAux.texto(QStringLiteral("TIPOPARECER")))
            .ST(11, somenteNumeros(CdsAux.texto(QStringLiteral("NROCPF"))));
        if (escritos.contains(r.texto())) continue;
        escritos.insert(r.texto());
        gravaLinha(r);
    }
    fechaArquivo();
}
