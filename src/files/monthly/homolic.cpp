// HOMOLIC: the homologation of the entity's procedures homologated in the month: one record 10 per awarded
// item result (winner, lot, item, quantity, value), then one record 40 per procedure of the month, with or
// without awarded items (its homologation date and, unless it is a price registration, its award date).

#include "engine/gerador.h"
#include "files/monthly/licitacao_comum.h"

using namespace licitacao;

namespace {

// The procedures of the month first, with their unit computed once each (as JULGLIC), then their awarded
// results.
QString sqlItensHomologados() {
    // Runs on the first day, last day and entity of parametrosMesEntidade, in that order. The
    // derived table h picks the entity's procedures homologated in the month and computes each
    // one's unit once. Only results with SUBEM = '1' are joined in. Rows come sorted by unit,
    // year, process, lot, item and product, and identical rows collapse to one. A missing proposal
    // leaves NROLOTE as an empty string.
    return QStringLiteral("select distinct h.CODUNIDADE,") +
           QString::fromUtf8(ExercicioLicitacao) + QStringLiteral("as EXERCICIOLICITACAO,") + QString::fromUtf8(ProcessoLicitatorio) +
           QStringLiteral("as NROPROCESSOLICITATORIO, coalesce(substring(pp.LOTELIC from 5 for 4), '') as NROLOTE, c.ITEM, c.CADPRO,"
                          " coalesce(e.CADPROTCE, c.CADPRO) as CODITEM, e.DISC1,") +
           QString::fromUtf8(TipoDocumento) + QStringLiteral("as TIPODOCUMENTO,") + QString::fromUtf8(NumeroDocumento) +
           QStringLiteral("as NRODOCUMENTO, u.TCEMT_COD, c.VATO1 as VLHOMOLOGACAO, cl.NUMLIC, c.QUAN1 as QUANTIDADE"
                          " from (select cl.NUMLIC,") +
           QString::fromUtf8(UnidadeLicitacao) + QStringLiteral("as CODUNIDADE from CADLIC cl where") +
           QString::fromUtf8(HomologadaNoMesDaEntidade) +
           QStringLiteral(") h inner join CADLIC cl on cl.NUMLIC = h.NUMLIC inner join CADLICITACAO cll on cll.NUMLIC = h.NUMLIC"
                          " inner join CADPRO c on c.NUMLIC = h.NUMLIC") +
           QString::fromUtf8(JuncoesDoResultado) + QStringLiteral(" where c.SUBEM = '1' order by 1, 2, 3, 4, 5, 6");
}

// Nothing here joins CADPRO, so every procedure of the month gets a record 40, whether or not it
// has awarded results. NATUREZAPROCEDIMENTO is '2' for a price registration and '1' otherwise.
QString sqlProcedimentos() {
    return QStringLiteral("select distinct") + QString::fromUtf8(UnidadeLicitacao) + QStringLiteral("as CODUNIDADE,") +
           QString::fromUtf8(ExercicioLicitacao) + QStringLiteral("as EXERCICIOLICITACAO,") + QString::fromUtf8(ProcessoLicitatorio) +
           QStringLiteral("as NROPROCESSOLICITATORIO, cl.DTHOM as DTHOMOLOGACAO, cl.DTADJ as DTADJUDICACAO,"
                          " (case when cl.REGISTROPRECO = 'S' then '2' else '1' end) as NATUREZAPROCEDIMENTO"
                          " from CADLIC cl inner join CADLICITACAO cll on cll.NUMLIC = cl.NUMLIC where") +
           QString::fromUtf8(HomologadaNoMesDaEntidade) + QStringLiteral(" order by 1, 2, 3");
}

} // namespace

void TdmGera2017::geraHOMOLIC() {
    // When the file cannot be opened, nothing is queried or written.
    if (!abreArquivo()) return;
    const QVector<Valor> mes = parametrosMesEntidade(*this);
    // The same parameter vector is reused for the procedures query below, since both bind
    // HomologadaNoMesDaEntidade.
    abreConsulta(sqlItensHomologados(), CdsAux, mes);
    // When no procedure of the month has an awarded result, the file is closed with no record at
    // all, not even the records 40.
    if (CdsAux.vazio()) {
        fechaArquivo();
        return;
    }
    for (; !CdsAux.eof(); proximoRegistro()) {
        // Appends the product to listaItensRemessa, which geraITEM reads. A product awarded here
        // is then sent in ITEM even when it was registered after the month, provided ITEM runs
        // later in the same run.
        incluiItem(*this, CdsAux.texto(QStringLiteral("CADPRO")));
        // Only the digits of the document and item codes are kept, so "12.345/6" becomes "123456".
        // The quantity is formatted with 4 decimals and the value with 2.
        gravaLinha(Registro()
                       .TF(2, "10")
                       .TF(2, ctx.codigoOrgao)
                       .ST(5, CdsAux.texto(QStringLiteral("CODUNIDADE")))
                       .ST(4, CdsAux.texto(QStringLiteral("EXERCICIOLICITACAO")))
                       .ST(12, CdsAux.texto(QStringLiteral("NROPROCESSOLICITATORIO")))
                       .TF(1, CdsAux.texto(QStringLiteral("TIPODOCUMENTO")))
                       .ST(14, somenteNumeros(CdsAux.texto(QStringLiteral("NRODOCUMENTO"))))
                       .ST(4, CdsAux.texto(QStringLiteral("NROLOTE")))
                       .ST(15, somenteNumeros(CdsAux.texto(QStringLiteral("CODITEM"))))
                       .VL(14, formataValor(4, CdsAux.dinheiro(QStringLiteral("QUANTIDADE"))), 4)
                       .VL(14, formataValor(2, CdsAux.dinheiro(QStringLiteral("VLHOMOLOGACAO"))), 4));
    }

    // A second table holds the procedures, so their rows are read and advanced on their own,
    // independently of CdsAux.
    Tabela &procedimentos = CdsAux2;
    abreConsulta(sqlProcedimentos(), procedimentos, mes);
    for (; !procedimentos.eof(); procedimentos.proximo()) {
        // A price registration gets an invalid QDate in place of DTADJUDICACAO, so no award date
        // is taken from the row.
        const bool registroPreco = procedimentos.texto(QStringLiteral("NATUREZAPROCEDIMENTO")) == u"2";
        gravaLinha(Registro()
                       .TF(2, "40")
                       .TF(2, ctx.codigoOrgao)
                       .ST(5, procedimentos.texto(QStringLiteral("CODUNIDADE")))
                       .ST(4, procedimentos.texto(QStringLiteral("EXERCICIOLICITACAO")))
                       .ST(12, procedimentos.texto(QStringLiteral("NROPROCESSOLICITATORIO")))
                       .DS(8, procedimentos.data(QStringLiteral("DTHOMOLOGACAO")))
                       .DS(8, registroPreco ? QDate() : procedimentos.data(QStringLiteral("DTADJUDICACAO"))));
    }
    // Reached whether or not any procedure row was read, so the file is always closed once it has
    // been opened.
    fechaArquivo();
}
