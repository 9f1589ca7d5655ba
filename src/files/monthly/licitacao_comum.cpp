/*
 * Shared SQL text and helpers for the monthly procurement files. The fragments cover the selection
 * of procedures homologated in the month, the winner's document type and number, the year and
 * process taken from PROCLIC, the joins from an item result to its supplier, product, unit and
 * proposal, a procedure's unit, and its modality code. The fragments are spliced into queries as
 * plain text and rely on the aliases cl, cll, c, d and e. Their "?" placeholders are bound in the
 * order that parametrosMes and parametrosMesEntidade give: first day, last day, then entity.
 * incluiItem gathers the products that ITEM must send.
 */
#include "files/monthly/licitacao_comum.h"

#include "engine/gerador.h"

namespace licitacao {

// A works waiver ('OBRA DISPENSA') begins like a works bidding but is a direct contracting: it is sent in
// DISPENSA only, never as the opening or outcome of a bidding (with modality "0", which the court refuses).
#define LICITACAO_SELECIONADA                                                                                        \
    "cl.COMP = '3' and cl.DTHOM between ? and ?"                                                                   \
    " and (cl.LICIT starting with 'MAT / SERV' or (cl.LICIT starting with 'OBRA' and cl.LICIT <> 'OBRA DISPENSA')"  \
    " or cl.LICIT starting with 'LEIL' or cl.LICIT starting with 'PREGÃO')"

// Two placeholders, first and last day of homologation, which match parametrosMes.
const char *const HomologadaNoMes = " (" LICITACAO_SELECIONADA ") ";
// Three placeholders, with the entity last, which match parametrosMesEntidade.
const char *const HomologadaNoMesDaEntidade = " (" LICITACAO_SELECIONADA " and cl.EMPRESA = ?) ";

// Leaves out the LICIT filter, so waivers, including 'OBRA DISPENSA', are selected as well.
const char *const HomologadaNoMesDaEntidadeQualquerModalidade =
    " (cl.COMP = '3' and cl.DTHOM between ? and ? and cl.EMPRESA = ?) ";

#undef LICITACAO_SELECIONADA

// CODTIP '02' gives '1', '01' gives '2', and any other code gives '3'.
const char *const TipoDocumento = " (case when d.CODTIP = '02' then '1' when d.CODTIP = '01' then '2' else '3' end) ";
// For the two coded types the INSMF is used. Otherwise the supplier code is cast to text.
const char *const NumeroDocumento =
    " (case when d.CODTIP in ('01', '02') then d.INSMF else cast(d.CODIF as varchar(18)) end) ";

QVector<Valor> parametrosMes(const TdmGera2017 &gerador) {
    return {Valor(gerador.ctx.inicio), Valor(gerador.ctx.fim)};
}

QVector<Valor> parametrosMesEntidade(const TdmGera2017 &gerador) {
    return {Valor(gerador.ctx.inicio), Valor(gerador.ctx.fim), Valor(gerador.ctx.entidade)};
}

// Characters 8–9 of PROCLIC are read as a two-digit year: "000123/24" yields 24 + 2000 = 2024.
const char *const ExercicioLicitacao = " (cast(substring(cll.PROCLIC from 8 for 2) as integer) + 2000) ";
// The first six characters, "000123" in the example above.
const char *const ProcessoLicitatorio = " substring(cll.PROCLIC from 1 for 6) ";

#define JUNCOES_DO_RESULTADO                                                                                       \
    " inner join DESFOR d on d.CODIF = c.CODIF"                                                                    \
    " inner join CADEST e on e.CADPRO = c.CADPRO"                                                                  \
    " left join CADUNIMEDIDA u on u.SIGLA = e.UNID1"                                                               \
    " left join CADPRO_PROPOSTA pp on pp.NUMLIC = c.NUMLIC and pp.SESSAO = c.ULT_SESSAO and pp.CODIF = c.CODIF"    \
    " and pp.ITEMP = c.ITEMP"

// A complete from clause for queries that start from the item results (CADPRO c) rather than from
// the derived table h.
const char *const ResultadosDosItens =
    " from CADPRO c"
    " inner join CADLICITACAO cll on cll.NUMLIC = c.NUMLIC"
    " inner join CADLIC cl on cl.NUMLIC = c.NUMLIC" JUNCOES_DO_RESULTADO;

// Only the joins, for queries that already join CADPRO c, cl and cll. The inner joins drop results
// with no DESFOR or CADEST row. The left joins keep results that lack a unit or a proposal.
const char *const JuncoesDoResultado = JUNCOES_DO_RESULTADO;

#undef JUNCOES_DO_RESULTADO

// Takes the budget line of the procedure's lowest ITEM, falling back to its cost centre. ORGAO
// '02' and UNIDADE '05' give '02005', and a missing UNIDADE gives '00'. With no items, the value
// is null.
const char *const UnidadeLicitacao =
    " (select first 1 coalesce(ddu.ORGAO, ccu.ORGAO) || '0' || coalesce(ddu.UNIDADE, ccu.UNIDADE, '00')"
    " from CADPROLIC pu left join DESDIS ddu on ddu.FICHA = pu.FICHA"
    " left join CENTROCUSTO ccu on ccu.CODCCUSTO = pu.CODCCUSTO"
    " where pu.NUMLIC = cl.NUMLIC order by pu.ITEM) ";

// Cases are tried in order. Anything unmatched, such as 'OBRA DISPENSA', falls to '0'.
const char *const ModalidadeLicitacao =
    " (case"
    " when cl.LICIT starting with 'MAT / SERV - CONVITE' or cl.LICIT starting with 'OBRA CONVITE' then '1'"
    " when cl.LICIT starting with 'MAT / SERV - TOMADA' or cl.LICIT starting with 'OBRA TOMADA' then '2'"
    " when cl.LICIT starting with 'MAT / SERV - CONCORRENCIA' or cl.LICIT starting with 'OBRA CONCORRENCIA' then '3'"
    " when cl.LICIT starting with 'LEIL' then '7'"
    " when cl.LICIT starting with 'DISPENSA' or cl.LICIT starting with 'INEX' then '0'"
    " when cl.LICIT starting with 'PREGÃO PRESENCIAL' then '5'"
    " when cl.LICIT starting with 'PREGÃO ELETRÔNICO' then '6'"
    " else '0' end) ";

// "000123" and "2024" give "000123/2024".
QString nomeProcedimento(const QString &processo, const QString &exercicio) {
    return processo + u'/' + exercicio;
}

// Overwrites CdsAux, so callers must not be reading rows from it when they call this.
QString expressaoNumeroItem(TdmGera2017 &gerador) {
    gerador.abreConsulta(QStringLiteral("SELECT COALESCE(AGRUPACAO, '1') as AGRUPACAO FROM PARAMCOPRAS WHERE ID = 1 "),
                         gerador.CdsAux);
    // With no PARAMCOPRAS row, or a null AGRUPACAO, the mode is '1'.
    const QString modo = gerador.CdsAux.eof() ? QStringLiteral("1")
                                              : removeEspacos(gerador.CdsAux.texto(QStringLiteral("AGRUPACAO")));
    // Returns a select-list fragment that needs the aliases CadProLic or CadPro_Final in the
    // caller's query.
    return modo == u"1" ? QStringLiteral("  CadProLic.Item_AG  AS nroItem, ")
                        : QStringLiteral("  CadPro_Final.ItemP AS nroItem, ");
}

// Empty codes are skipped. Duplicates are kept, and geraITEM turns the list into a set.
void incluiItem(TdmGera2017 &gerador, const QString &cadpro) {
    if (!cadpro.isEmpty()) gerador.listaItensRemessa.append(cadpro);
}

} // namespace licitacao
