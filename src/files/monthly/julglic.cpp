// JULGLIC: the judgement of the entity's procedures homologated in the month: one record 10 per item
// result with a price (winner, lot, item, unit price, quantity summed), and after the records of each
// procedure its record 40 (the judgement date of its last row). A result without price (0) is not sent
// and does not name its product to the item list.

#include "engine/gerador.h"
#include "files/monthly/licitacao_comum.h"

using namespace licitacao;

namespace {

// The procedures of the month come first (the derived table `h`, with the unit of each from its first
// item, computed once per procedure), then their item results: computed per item result, the unit is
// thousands of lookups and sorts in a capital, and a join from the results reads every procedure.
QString sqlJulgamento() {
    return QStringLiteral("select h.CODUNIDADE,") +
           QString::fromUtf8(ExercicioLicitacao) + QStringLiteral("as EXERCICIOLICITACAO,") + QString::fromUtf8(ProcessoLicitatorio) +
           QStringLiteral("as NROPROCESSOLICITATORIO, coalesce(substring(pp.LOTELIC from 5 for 4), '') as NROLOTE, c.ITEM, c.CADPRO,"
                          " coalesce(e.CADPROTCE, c.CADPRO) as CODITEM, e.DISC1, c.VAUN1 as VLUNITARIO, u.TCEMT_COD as UNIDADE,") +
           QString::fromUtf8(TipoDocumento) + QStringLiteral("as TIPODOCUMENTO,") + QString::fromUtf8(NumeroDocumento) +
           QStringLiteral("as NRODOCUMENTO, cl.DTREAL as DTJULGAMENTO, cl.NUMLIC, cl.ART109_JULG_TCEMG as PRESENCALICITANTES,"
                          " cl.RENUN_PRAZO_RECUR_JULG_TCEMG as RENUNCIAPRAZO, sum(c.QUAN1) as QUANTIDADE"
                          " from (select cl.NUMLIC,") +
           QString::fromUtf8(UnidadeLicitacao) + QStringLiteral("as CODUNIDADE from CADLIC cl where") +
           QString::fromUtf8(HomologadaNoMesDaEntidade) +
           QStringLiteral(") h inner join CADLIC cl on cl.NUMLIC = h.NUMLIC inner join CADLICITACAO cll on cll.NUMLIC = h.NUMLIC"
                          " inner join CADPRO c on c.NUMLIC = h.NUMLIC") +
           QString::fromUtf8(JuncoesDoResultado) +
           QStringLiteral(" where c.VAUN1 > 0"
                          " group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 order by 1, 2, 3, 4, 5, 6");
}

} // namespace

void TdmGera2017::geraJULGLIC() {
    if (!abreArquivo()) return;
    abreConsulta(sqlJulgamento(), CdsAux, parametrosMesEntidade(*this));

    struct Procedimento {
        QString numlic, unidade, exercicio, processo, presenca, renuncia;
        QDate julgamento;
    } atual;
    const auto gravaFechamento = [&] {
        if (!atual.julgamento.isValid())
            registraErro(QStringLiteral("Data de Julgamento da Licitação: ") + nomeProcedimento(atual.processo, atual.exercicio),
                         QStringLiteral("NÃO INFORMADO."), false, QStringLiteral("Informar em: Compras > Cad.Licitação"));
        gravaLinha(Registro()
                       .TF(2, "40")
                       .TF(2, ctx.codigoOrgao)
                       .ST(5, atual.unidade)
                       .ST(4, atual.exercicio)
                       .ST(12, atual.processo)
                       .DS(8, atual.julgamento)
                       .ST(1, atual.presenca)
                       .ST(1, atual.renuncia));
    };

    bool primeiro = true;
    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString numlic = CdsAux.texto(QStringLiteral("NUMLIC"));
        if (primeiro || numlic != atual.numlic) {
            if (!primeiro) gravaFechamento();
            primeiro = false;
            atual = {numlic, CdsAux.texto(QStringLiteral("CODUNIDADE")), CdsAux.texto(QStringLiteral("EXERCICIOLICITACAO")),
                     CdsAux.texto(QStringLiteral("NROPROCESSOLICITATORIO")), CdsAux.texto(QStringLiteral("PRESENCALICITANTES")),
                     CdsAux.texto(QStringLiteral("RENUNCIAPRAZO")), QDate()};
        }
        incluiItem(*this, CdsAux.texto(QStringLiteral("CADPRO")));
        gravaLinha(Registro()
                       .TF(2, "10")
                       .TF(2, ctx.codigoOrgao)
                       .ST(5, atual.unidade)
                       .ST(4, atual.exercicio)
                       .ST(12, atual.processo)
                       .ST(1, CdsAux.texto(QStringLiteral("TIPODOCUMENTO")))
                       .ST(14, somenteNumeros(CdsAux.texto(QStringLiteral("NRODOCUMENTO"))))
                       .ST(4, CdsAux.texto(QStringLiteral("NROLOTE")))
                       .ST(15, somenteNumeros(CdsAux.texto(QStringLiteral("CODITEM"))))
                       .VL(14, formataValor(2, CdsAux.dinheiro(QStringLiteral("VLUNITARIO"))), 4)
                       .VL(14, formataValor(4, CdsAux.dinheiro(QStringLiteral("QUANTIDADE"))), 4));
        atual.julgamento = CdsAux.data(QStringLiteral("DTJULGAMENTO"));
    }
    if (!primeiro) gravaFechamento();
    fechaArquivo();
}
