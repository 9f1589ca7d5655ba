// RSP: the prior-year payables. The list of payables is not the accounting's but the document
// "TCEMG_RESTOS.XML" that the payables registry prepares (number and unit under which each commitment
// was reported in its own year). In January every payable of the document is written with its original
// amount and opening balances (record 10), the same by source of funds (11) and, for payables of the
// years before 2013, the creditor (12). In every month the cancellations of the month (commitment rows
// of payable lines with a negative value) follow their payable, records 20 and 21, in the document's
// order; the value is written positive.
//
// The document holds the payables of every entity of the database (ENTIDADE): each remittance sends
// only its entity's.
//
// A cancellation is matched to its payable by the number and the year of the original commitment: a
// number repeats from one year to the next, and a cancellation of the payable 80 of 2015 must not be
// written again under the payable 80 of 2016. A cancellation of a commitment that the document does not
// list is not written (the court knows no payable to cancel).

#include "data/documentos.h"
#include "data/documentos_lrf.h"
#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"

using namespace despesa;

namespace {

// The payable's code in records 10 to 12: its year and its number with at least six digits.
QString codigoDoResto(const QString &exercicio, const QString &numero) {
    QString n = somenteNumeros(numero);
    if (n.size() < 6) n = QString(6 - n.size(), u'0') + n;
    return exercicio + n;
}

// The allocation of the payable's year: characters 1-2, 4-6, 8-11 and 13-16 of the functional-
// programmatic code ("10.301.0004.2004"), then the digits of the classification.
QString dotacaoAnterior(const QString &cfpro, const QString &catec) {
    return cfpro.mid(0, 2) + cfpro.mid(3, 3) + cfpro.mid(7, 4) + cfpro.mid(12, 4) + somenteNumeros(catec);
}

QString chave(const QString &exercicio, const QString &numero) { return exercicio.trimmed() + u'|' + numero.trimmed(); }

} // namespace

void TdmGera2017::geraRSP() {
    if (!abreArquivo()) return;

    // The payables of the document; none when the registry has not prepared it.
    CdsAux.fecha();
    CdsAux.filtrado(false);
    CdsAux.defineFiltro(QString());
    if (!documentos::carrega(conexao(), documentos::RestosAPagar, CdsAux)) {
        CdsAux.defineCampos({});
        registraErro(QStringLiteral("RESTOS A PAGAR"), QStringLiteral("Configure os Restos a Pagar, caso existam!"), false,
                     QStringLiteral("Módulo Gerador > Contas > Restos a Pagar"));
    }
    const bool janeiro = ctx.mes == 1;

    // Original amount and opening balances of every payable by source of funds.
    Tabela saldos;
    abreConsulta(QStringLiteral("select d.ANO_RESTO as EXERCICIOEMPENHO, d.NEMPG as NROEMPENHO, %1 as CODFONTERECURSOS,"
                                " sum(d.VADEM) as VLORIGINAL,"
                                " sum(case when dd.RPROC = 'S' then d.VADEM else 0 end) as VLSALDOANTPROCE,"
                                " sum(case when dd.RPROC = 'N' then d.VADEM else 0 end) as VLSALDOANTNAOPROC"
                                " from DESPES d"
                                " inner join DESDIS dd on dd.FICHA = d.FICHA"
                                " where dd.BALCO like '3211%' and dd.EMPRESA = ? and d.VADEM > 0"
                                " group by 1, 2, 3 order by 1, 2, 3")
                     .arg(expressaoFonte(QStringLiteral("d"), true)),
                 saldos, {Valor(ctx.entidade)});
    IndiceLinhas saldosDoResto;
    saldosDoResto.monta(saldos, [&](int i) { return chave(textoEm(saldos, i, 0), textoEm(saldos, i, 1)); });

    // The cancellations of the month, with the number, year and date of the commitment they cancel.
    Tabela movimentos;
    abreConsulta(QStringLiteral("select d.PKEMP as CODREDUZIDO2, o.NEMPG as NROEMPENHO2,"
                                " coalesce(o.ANO_RESTO, d.ANO_RESTO) as EXERCICIOEMPENHO2, o.DATAE as DTEMPENHO2,"
                                " dd.RPROC, d.DATAE as DTMOVIMENTO, coalesce(o.CFPRO_ANT, d.CFPRO_ANT) as CFPRO_ANT,"
                                " coalesce(o.CATEC_ANT, d.CATEC_ANT) as CATEC_ANT, (d.VADEM * -1) as VLMOVIMENTO,"
                                " %1 as CODFONTERECURSOS2"
                                " from DESPES d"
                                " left join DESDIS dd on dd.FICHA = d.FICHA"
                                " left join TABEMPRESA te on te.EMPRESA = dd.EMPRESA"
                                " left join DESPES o on o.PKEMP = d.PKEMPA"
                                " left join DESFOR f on f.CODIF = d.CODIF"
                                " where dd.BALCO like '3211%' and d.VADEM < 0 and d.DATAE between ? and ? and dd.EMPRESA = ?"
                                " order by 2, 1")
                     .arg(expressaoFonte(QStringLiteral("d"), true)),
                 movimentos, {inicioDoMes(*this), fimDoMes(*this), Valor(ctx.entidade)});
    IndiceLinhas movimentosDoResto;
    movimentosDoResto.monta(movimentos, [&](int i) { return chave(textoEm(movimentos, i, 2), textoEm(movimentos, i, 1)); });

    CdsAux.primeiro();
    tela().avancaBarra(Barra::Registros, 0, false, CdsAux.quantidade());
    const bool porEntidade = CdsAux.temCampo(QStringLiteral("ENTIDADE"));
    for (; !CdsAux.eof(); proximoRegistro()) {
        // One document serves every entity of the database: each sends only its own payables.
        if (porEntidade && !CdsAux.nulo(QStringLiteral("ENTIDADE")) && CdsAux.inteiro(QStringLiteral("ENTIDADE")) != ctx.entidade) continue;
        const QString exercicio = CdsAux.texto(QStringLiteral("EXERCICIO_EMP")).trimmed();
        const QString numero = CdsAux.texto(QStringLiteral("NRO_EMP_TARV")).trimmed();
        const QString unidade = CdsAux.texto(QStringLiteral("COD_UNIDADE"));
        const QString unidadeOrigem = CdsAux.texto(QStringLiteral("COD_UNIDADE_ORIG"));
        const QString numeroSicom = CdsAux.texto(QStringLiteral("NRO_EMP_SICOM"));

        if (janeiro) {
            const QString codigo = codigoDoResto(exercicio, numero);
            gravaLinha(Registro()
                           .TF(2, "10")
                           .ST(15, codigo)
                           .TF(2, ctx.codigoOrgao)
                           .TF(5, unidade)
                           .TF(5, unidadeOrigem)
                           .ST(22, numeroSicom)
                           .ST(4, exercicio)
                           .DS(8, CdsAux.data(QStringLiteral("DATA_EMP")))
                           .ST(21, CdsAux.texto(QStringLiteral("DOT_ORIG")))
                           .VL(14, CdsAux.dinheiro(QStringLiteral("VL_ORIG_EMP")))
                           .VL(14, CdsAux.dinheiro(QStringLiteral("SALDO_ANT_PROC")))
                           .VL(14, CdsAux.dinheiro(QStringLiteral("SALDO_ANT_NPROC"))));
            for (int i : saldosDoResto.linhas(chave(exercicio, numero)))
                gravaLinha(Registro()
                               .TF(2, "11")
                               .ST(15, codigo)
                               .TF(3, textoEm(saldos, i, 2))
                               .VL(14, saldos.valorEm(i, 3).dinheiro())
                               .VL(14, saldos.valorEm(i, 4).dinheiro())
                               .VL(14, saldos.valorEm(i, 5).dinheiro()));
            if (exercicio < u"2013")
                gravaLinha(Registro()
                               .TF(2, "12")
                               .ST(15, codigo)
                               .TF(1, CdsAux.texto(QStringLiteral("TIPODOC_CREDOR")))
                               .ST(14, somenteNumeros(CdsAux.texto(QStringLiteral("NRODOC_CREDOR")))));
        }

        for (int i : movimentosDoResto.linhas(chave(exercicio, numero))) {
            const QString codigo = textoEm(movimentos, i, 0);
            const QString fonte = textoEm(movimentos, i, 9).trimmed();
            const Dinheiro valor = movimentos.valorEm(i, 8).dinheiro();
            const Valor dataEmpenho = movimentos.valorEm(i, 3);
            if (fonte.isEmpty())
                registraErro(QStringLiteral("A FONTE DE RECURSO DO EMPENHO: ") + numeroSicom, QStringLiteral("NÃO INFORMADO."), false,
                             QStringLiteral("INFORMAR EM: MÓDULO CONTAS - DESPESA - EMPENHOS - LOCALIZE O EMPENHO E ALTERE INFORMANDO-O."));
            gravaLinha(Registro()
                           .TF(2, "20")
                           .ST(15, codigo)
                           .TF(2, ctx.codigoOrgao)
                           .TF(5, unidade)
                           .TF(5, unidadeOrigem)
                           .ST(22, numeroSicom)
                           .ST(4, textoEm(movimentos, i, 2))
                           .ST(8, digitosData(dataEmpenho))
                           .TF(1, textoEm(movimentos, i, 4).trimmed() == u"S" ? "1" : "2")
                           .TF(1, "1")
                           .ST(8, digitosData(movimentos.valorEm(i, 5)))
                           .ST(21, dotacaoAnterior(textoEm(movimentos, i, 6), textoEm(movimentos, i, 7)))
                           .VL(14, valor)
                           .TF(2, QString())
                           .TF(5, QString())
                           .ST(500, QStringLiteral("NENHUMA"))
                           .ST(20, QStringLiteral("DECRETO"))
                           .DS(8, dataEmpenho.data()));
            gravaLinha(Registro().TF(2, "21").ST(15, codigo).TF(3, fonte).VL(14, valor));
        }
    }
    fechaArquivo();
}
