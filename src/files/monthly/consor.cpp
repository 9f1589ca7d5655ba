// CONSOR: the city hall's part in public consortia. Record 10 names each consortium with an
// accountability of the month; 20 the transfers by apportionment paid to it in the month, per source of
// funds; 30 the consortium's own execution of the month, per function, sub-function, expenditure nature,
// sub-element and source; 40 (December only) the cash each consortium holds, per source. Any other
// entity sends the record "99" alone.
//
// A consortium is a supplier (DESFOR) reached through its contract; it is always sent by the digits of
// its CNPJ. The record 50 has no data in the suite's database, so it is never written.

#include "engine/gerador.h"

namespace {

// Parameters: entity, month ("05").
const char *const SqlConsorcios =
    "select distinct f.INSMF as CNPJ_CONSORCIO, c.ATUACAO as AREA_ATUACAO, c.DESC_ATUACAO as DESC_AREA_ATUACAO"
    " from CONSORCIO c"
    " inner join CONSORCIO_PREST p on p.CONSORCIO = c.CODIGO"
    " left join CONTRATOS ct on ct.CODIGO = c.CONTRATO"
    " left join DESFOR f on f.CODIF = ct.CODIF"
    " where c.EMPRESA = ? and p.MESREF = ?"
    " order by 1, 2";

// Parameters: entity, month, year. %1: the source of funds of the budget line.
const char *const SqlRateio =
    "select f.INSMF as CNPJ_CONSORCIO, %1 as FONTE_RECURSO, sum(v.VAPAG) as VL_TRANSF_RATEIO"
    " from VIEWVAPAG v"
    " inner join DESPES d on d.PKEMP = v.PKEMP"
    " inner join DESDIS dd on dd.FICHA = d.FICHA"
    " inner join CONSORCIO c on c.CONTRATO = d.CONTRATO"
    " left join CONTRATOS ct on ct.CODIGO = c.CONTRATO"
    " left join DESFOR f on f.CODIF = ct.CODIF"
    " where dd.ELEMENTO = '70' and dd.MODALIDADE in ('71', '73', '74') and c.EMPRESA = ?"
    " and extract(month from v.DTPAG) = ? and extract(year from v.DTPAG) = ?"
    " group by 1, 2 order by 1, 2";

// Parameters: entity, month ("05"), year. %1: the counterpart source of the consortium's allocation.
const char *const SqlExecucao =
    "select f.INSMF as CNPJ_CONSORCIO, p.MESREF as MES_REFER,"
    " substring(cf.CFPRO from 1 for 2) as FUNCAO, substring(cf.CFPRO from 4 for 3) as SUBFUNCAO,"
    " substring(pd.CATEC from 1 for 9) as NATUREZA_DESPESA, substring(pd.CATEC from 11 for 2) as SUBELEMENTO,"
    " %1 as FONTE_RECURSO, c.CODIGO,"
    " sum(pd.VLR_EMPENHADO) as EMPENHADO, sum(pd.VLR_EMPENHADOA) as ANULA_EMP,"
    " sum(pd.VLR_LIQUIDADO) as LIQUIDADO, sum(pd.VLR_LIQUIDADOA) as ANULA_LIQ,"
    " sum(pd.VLR_PAGO) as PAGO, sum(pd.VLR_PAGOA) as ANULA_PGTO"
    " from CONSORCIO c"
    " inner join CONSORCIO_PREST p on p.CONSORCIO = c.CODIGO"
    " inner join CONSORCIO_PDETALHE pd on pd.CODIGOPREST = p.CODIGO"
    " inner join CONSORCIO_FICHA cf on cf.CODIGO = pd.CODFICHA"
    " inner join TABCATEC t on t.CATEC = pd.CATEC"
    " left join CONTRATOS ct on ct.CODIGO = c.CONTRATO"
    " left join DESFOR f on f.CODIF = ct.CODIF"
    " where c.EMPRESA = ? and p.MESREF = ? and p.ANOREF = ? and t.MODALIDADE in ('90', '95', '96')"
    " group by 1, 2, 3, 4, 5, 6, 7, 8 order by 1, 3, 4, 5, 6, 7";

// Parameters: entity, year. %1: the counterpart source of the consortium's allocation.
const char *const SqlDisponibilidade =
    "select f.INSMF as CNPJ_CONSORCIO, %1 as FONTE_RECURSO,"
    " coalesce(sum(pd.VLR_RECEBIDO), 0) - coalesce(sum(pd.VLR_PAGO), 0) as DISP_CAIXA"
    " from CONSORCIO c"
    " inner join CONSORCIO_PREST p on p.CONSORCIO = c.CODIGO"
    " inner join CONSORCIO_PDETALHE pd on pd.CODIGOPREST = p.CODIGO"
    " inner join CONSORCIO_FICHA cf on cf.CODIGO = pd.CODFICHA"
    " left join CONTRATOS ct on ct.CODIGO = c.CONTRATO"
    " left join DESFOR f on f.CODIF = ct.CODIF"
    " where c.EMPRESA = ? and p.ANOREF = ?"
    " group by 1, 2 order by 1, 2";

} // namespace

void TdmGera2017::geraCONSOR() {
    if (!abreArquivo()) return;
    if (ctx.prefeitura && ctx.mes >= 1 && ctx.mes <= 12) {
        const Valor entidade(ctx.entidade), mes(ctx.textoMes()), mesNumero(ctx.mes), ano(ctx.ano);
        const auto cnpj = [this] { return somenteNumeros(CdsAux.texto(QStringLiteral("CNPJ_CONSORCIO"))); };

        abreConsulta(QString::fromLatin1(SqlConsorcios), CdsAux, {entidade, mes});
        for (; !CdsAux.eof(); proximoRegistro()) {
            const QString area = CdsAux.texto(QStringLiteral("AREA_ATUACAO"));
            gravaLinha(Registro()
                           .TF(2, "10")
                           .ST(2, ctx.codigoOrgao)
                           .ST(14, cnpj())
                           .ST(2, area)
                           .ST(150, area.trimmed() == u"99" ? CdsAux.texto(QStringLiteral("DESC_AREA_ATUACAO")) : QString()));
        }

        abreConsulta(QString::fromLatin1(SqlRateio).arg(expressaoFonte(QStringLiteral("dd"))), CdsAux, {entidade, mesNumero, ano});
        for (; !CdsAux.eof(); proximoRegistro())
            gravaLinha(Registro()
                           .TF(2, "20")
                           .ST(2, ctx.codigoOrgao)
                           .ST(14, cnpj())
                           .IN(3, CdsAux.texto(QStringLiteral("FONTE_RECURSO")))
                           .VL(14, CdsAux.dinheiro(QStringLiteral("VL_TRANSF_RATEIO")))
                           .IN(1, QString()));

        const QString fonteConsorcio = expressaoFonte(QStringLiteral("cf"), true);
        abreConsulta(QString::fromLatin1(SqlExecucao).arg(fonteConsorcio), CdsAux, {entidade, mes, ano});
        for (; !CdsAux.eof(); proximoRegistro())
            gravaLinha(Registro()
                           .TF(2, "30")
                           .ST(14, cnpj())
                           .ST(2, CdsAux.texto(QStringLiteral("MES_REFER")))
                           .ST(2, CdsAux.texto(QStringLiteral("FUNCAO")))
                           .ST(3, CdsAux.texto(QStringLiteral("SUBFUNCAO")))
                           .IN(6, CdsAux.texto(QStringLiteral("NATUREZA_DESPESA")))
                           .ST(2, CdsAux.texto(QStringLiteral("SUBELEMENTO")))
                           .IN(3, CdsAux.texto(QStringLiteral("FONTE_RECURSO")))
                           .VL(14, CdsAux.dinheiro(QStringLiteral("EMPENHADO")))
                           .VL(14, CdsAux.dinheiro(QStringLiteral("ANULA_EMP")))
                           .VL(14, CdsAux.dinheiro(QStringLiteral("LIQUIDADO")))
                           .VL(14, CdsAux.dinheiro(QStringLiteral("ANULA_LIQ")))
                           .VL(14, CdsAux.dinheiro(QStringLiteral("PAGO")))
                           .VL(14, CdsAux.dinheiro(QStringLiteral("ANULA_PGTO"))));

        if (ctx.mes == 12) {
            abreConsulta(QString::fromLatin1(SqlDisponibilidade).arg(fonteConsorcio), CdsAux, {entidade, ano});
            for (; !CdsAux.eof(); proximoRegistro())
                gravaLinha(Registro()
                               .TF(2, "40")
                               .ST(14, cnpj())
                               .IN(3, CdsAux.texto(QStringLiteral("FONTE_RECURSO")))
                               .VL(14, CdsAux.dinheiro(QStringLiteral("DISP_CAIXA"))));
        }
    }
    fechaArquivo();
}
