// LQD: the liquidations of the month, records 10 and 11 per liquidation and the expenses of earlier
// years it pays (records 12). A liquidation of a prior-year payable is of type 2 and keeps the unit and
// the source of funds of its commitment's year. A month without liquidations gives an empty file.
//
// The liquidating officer is the authoriser of the liquidation's own period, or (parameter RESP_LIQ of
// CONTAS set to "N") the authoriser of the date and unit, read once for the file; the officers
// registered as natural persons are read once as well.

#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"

#include <QSet>

using namespace despesa;

namespace {

// Columns 7 and 10 are the order of the file: commitment number, liquidation number.
QString sqlLiquidacoes(const QString &fonteLinha, const QString &fonteEmpenho) {
    return QStringLiteral(
               "select RIGHT('0000000'||v.pkemp,7) || RIGHT('0000000'||v.numsub,7) as CODREDUZIDO,"
               " case when dd.BALCO like '3211%' then 2 else 1 end as TPLIQUIDACAO,"
               " case when dd.BALCO like '3211%'"
               "  then substring(d.CODLO_ANT from 3 for 2) || '0' || substring(d.CODLO_ANT from 5 for 2)"
               "  else dd.ORGAO || '0' || dd.UNIDADE end as CODUNIDADE,"
               " case when dd.BALCO like '3211%' then d.CODLO_ANT else dd.CODLO end as CODLO,"
               " case when dd.BALCO like '3211%' then %2 else %1 end as CODFONTERECURSOS,"
               " o.CPF, d.NEMPG, d.DATAE as DTEMPENHO, v.DATAE as DTLIQUIDACAO, v.NUMSUB, v.VADEM, v.PKEMP"
               " from VIEWLIQ v"
               " left join DESPES d on d.PKEMP = v.PKEMP"
               " left join DESDIS dd on dd.FICHA = d.FICHA"
               " left join TABEMPRESA te on te.EMPRESA = dd.EMPRESA"
               " left join ORDENPER o on o.CODPER = v.CODPER"
               " where v.VADEM > 0 and v.DATAE between ? and ? and")
               .arg(fonteLinha, fonteEmpenho)
           + QString::fromLatin1(RegraRestosAPagar) + QStringLiteral(" and dd.EMPRESA = ? order by 7, 10, 12");
}

} // namespace

void TdmGera2017::geraLQD() {
    if (!abreArquivo()) return;

    const QString respLiq = fb::escalar(leitura(),
                                        QStringLiteral("SELECT A.VALOR FROM CONFIG_TARV A WHERE A.MODULO = ? AND A.PARAMETRO = ?"),
                                        {Valor("CONTAS"), Valor("RESP_LIQ")})
                                .texto()
                                .trimmed();
    const bool porDataEUnidade = respLiq == u"N";
    OrdenadoresPorPeriodo liquidantes;
    if (porDataEUnidade) liquidantes.carrega(*this, Operacao::Liquidacao);

    // The officers that may liquidate, among the creditors registered as natural persons.
    QSet<QString> pessoasFisicas;
    {
        Tabela t;
        abreConsulta(QStringLiteral("select distinct f.INSMF from DESFOR f where f.CODTIP = '02'"
                                    " and f.INSMF in (select o.CPF from ORDENPER o where o.EMPRESA = ?)"),
                     t, {Valor(ctx.entidade)});
        for (; !t.eof(); t.proximo()) pessoasFisicas.insert(t.texto(QStringLiteral("INSMF")).trimmed());
    }

    bool ok = false;
    const int ano = ctx.textoAno().trimmed().toInt(&ok);
    abreConsulta(sqlDespesasExerciciosAnteriores(false), CdsAux2, {Valor(ctx.entidade), ok ? Valor(ano) : Valor()});
    IndiceLinhas exerciciosAnteriores;
    const int cCodigo2 = CdsAux2.campo(QStringLiteral("CODREDUZIDO2"));
    exerciciosAnteriores.monta(CdsAux2, [&](int i) { return textoEm(CdsAux2, i, cCodigo2); });

    abreConsulta(sqlLiquidacoes(expressaoFonte(QStringLiteral("dd")), expressaoFonte(QStringLiteral("d"), true)), CdsAux,
                 {inicioDoMes(*this), fimDoMes(*this), Valor(ctx.entidade)});
    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString codigo = CdsAux.texto(QStringLiteral("CODREDUZIDO"));
        const QString numero = numeroEmpenho(CdsAux.texto(QStringLiteral("NEMPG")));
        const Dinheiro valor = CdsAux.dinheiro(QStringLiteral("VADEM"));

        // Liquidating officer.
        QString cpf = CdsAux.texto(QStringLiteral("CPF"));
        if (porDataEUnidade) cpf = liquidantes.cpf(CdsAux.data(QStringLiteral("DTLIQUIDACAO")), CdsAux.texto(QStringLiteral("CODLO")));
        if (cpf.isEmpty())
            registraErro(QStringLiteral("CPF do Liquidante da Despesa"), QStringLiteral("Não informado para o empenho: ") + numero, false,
                         QStringLiteral("Informar em: Contas > Cadastros Auxiliares > Autorizador da Despesa > Por Período ( Resp.Liquidação ) "));
        if (!pessoasFisicas.contains(cpf.trimmed()))
            registraErro(QStringLiteral("CPF do Liquidante da Despesa"), QStringLiteral("Cadastrar CPF como pessoa fisica: ") + cpf, false,
                         QStringLiteral("Informar em: Contas > Cadastros Auxiliares > Fornecedores "));

        gravaLinha(Registro()
                       .TF(2, "10")
                       .ST(15, codigo)
                       .ST(2, ctx.codigoOrgao)
                       .ST(5, CdsAux.texto(QStringLiteral("CODUNIDADE")))
                       .ST(1, CdsAux.texto(QStringLiteral("TPLIQUIDACAO")))
                       .ST(22, numero)
                       .ST(8, digitosData(CdsAux.valor(QStringLiteral("DTEMPENHO"))))
                       .ST(8, digitosData(CdsAux.valor(QStringLiteral("DTLIQUIDACAO"))))
                       .ST(22, CdsAux.texto(QStringLiteral("NUMSUB")))
                       .VL(14, valor)
                       .ST(11, somenteNumeros(cpf)));
        gravaLinha(Registro()
                       .TF(2, "11")
                       .ST(15, codigo)
                       .ST(3, CdsAux.texto(QStringLiteral("CODFONTERECURSOS")))
                       .VL(14, valor));
        gravaDespesasExerciciosAnteriores(*this, CdsAux2, exerciciosAnteriores, codigo);
    }
    fechaArquivo();
}
