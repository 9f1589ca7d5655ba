// ITEM: the products the court must know for this month's remittance, one record 10 each: those
// registered in the month and not yet sent, those marked as sent in the month, and those that the
// procurement and contract files of this run named (listaItensRemessa) although they were registered
// after the month (a product quoted in May and registered in June). The last ones are sent now and, once
// the run succeeds, marked as sent on the first day of the month (marcaItensEnviados), so that a rerun of
// the month sends them again and a later month does not. A run that fails or is cancelled marks nothing.
//
// The registration date is a timestamp: it is compared by its day, so that a product registered on the
// last day of the month after midnight is still of the month.

#include "engine/gerador.h"

#include <QSet>

namespace {

// Parameters: first and last day (registered, not sent); first and last day (sent); last day (registered
// later, not sent: kept only when the run named the product).
const char *const SqlItens =
    "select coalesce(nullif(trim(a.CADPROTCE), ''), a.CADPRO) as CODITEM, a.CADPRO, a.DISC1,"
    " substring(a.DISCR1 from 1 for 1000) as DISCR1, a.UNID1 as UNIDADEMEDIDA, '1' as TIPOCADASTRO,"
    " case when a.ENVIADO_TCE is null and cast(a.DTAINSERE as date) > ? then 'S' else 'N' end as TARDIO"
    " from CADEST a"
    " where a.DISC1 is not null and ("
    "  (cast(a.DTAINSERE as date) between ? and ? and a.ENVIADO_TCE is null)"
    "  or a.ENVIADO_TCE between ? and ?"
    "  or (a.ENVIADO_TCE is null and cast(a.DTAINSERE as date) > ?))"
    " order by 1, 2";

} // namespace

void TdmGera2017::geraITEM() {
    if (!abreArquivo()) return;

    itensAMarcar.clear();
    const QSet<QString> daRemessa(listaItensRemessa.cbegin(), listaItensRemessa.cend());
    const Valor inicio(ctx.inicio), fim(ctx.fim);
    abreConsulta(QString::fromLatin1(SqlItens), CdsAux, {fim, inicio, fim, inicio, fim, fim});
    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString cadpro = CdsAux.texto(QStringLiteral("CADPRO"));
        if (CdsAux.texto(QStringLiteral("TARDIO")) == u"S") {
            if (!daRemessa.contains(cadpro)) continue;
            itensAMarcar << cadpro;
        }
        const QString codigo = somenteNumeros(CdsAux.texto(QStringLiteral("CODITEM")));
        QString descricao = CdsAux.texto(QStringLiteral("DISC1"));
        const QString longa = CdsAux.texto(QStringLiteral("DISCR1"));
        if (!longa.trimmed().isEmpty()) descricao += QStringLiteral(" - ") + longa;
        descricao = removeQuebras(descricao.replace(u'\t', u' '));
        const QString unidade = CdsAux.texto(QStringLiteral("UNIDADEMEDIDA"));
        if (unidade.trimmed().isEmpty())
            registraErro(QStringLiteral("Unidade de medida do item: ") + CdsAux.texto(QStringLiteral("CODITEM")), QStringLiteral("NÃO INFORMADO."),
                         false, QStringLiteral("Informar em: Compras > Cadastros > Produtos"));
        const QString tipo = CdsAux.texto(QStringLiteral("TIPOCADASTRO"));
        gravaLinha(Registro()
                       .TF(2, "10")
                       .ST(15, codigo)
                       .ST(1000, descricao)
                       .ST(50, unidade)
                       .TF(1, tipo)
                       .ST(100, tipo == u"2" ? QStringLiteral("ATUALIZAÇÃO") : QStringLiteral(" ")));
    }
    fechaArquivo();
}

void TdmGera2017::marcaItensEnviados() {
    if (itensAMarcar.isEmpty() || !ctx.inicio.isValid()) return;
    fb::Transacao tr(conexao_);
    fb::Comando marca(tr, QStringLiteral("update CADEST A set A.ENVIADO_TCE = ? where A.CADPRO = ? and A.ENVIADO_TCE is null"));
    for (const QString &cadpro : std::as_const(itensAMarcar)) {
        marca.ligaTodos({Valor(ctx.inicio), Valor(cadpro)});
        marca.executa();
    }
    tr.confirma();
    itensAMarcar.clear();
}
