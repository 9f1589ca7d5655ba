// DISPENSA: the entity's direct contracting homologated in the month (waiver "1", unenforceability "2";
// one with execution of works '1' is sent neither here nor anywhere else: a warning names it). Per
// procedure: record 10 with its checks, its lots (11) and items of lots (13) when it goes by lot, its
// items (12), responsible people (14), quotations (15), allocations (16) and winners with their
// certificates (17). Every detail kind is read once for the month and matched to the procedure in memory;
// the certificates of a winner are its own, never those of the winner before it.

#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"
#include "files/monthly/licitacao_comum.h"

#include <QHash>

using namespace licitacao;
using despesa::IndiceLinhas;
using despesa::textoEm;

namespace {

// Maps the kind of procedure to '2' for unenforceability and '1' for the two waiver kinds. The
// queries that use it are also filtered by dispensasDoMes, so in them '0' is never produced.
const char *const TipoProcesso =
    " (case when cl.LICIT = 'INEXIGIBILIDADE' then '2' when cl.LICIT in ('DISPENSA', 'OBRA DISPENSA') then '1' else '0' end) ";

// The waivers of the month: parameters of parametrosMesEntidade.
QString dispensasDoMes() {
    // The COALESCE treats a missing EXECUCAO_OBRA as '2', so a procedure without the field is
    // sent. TRIM lets a padded '2 ' match as well. Each use of this fragment adds one set of month
    // parameters to its query.
    return QStringLiteral(" cl.LICIT in ('INEXIGIBILIDADE', 'DISPENSA', 'OBRA DISPENSA')"
                          " and (TRIM(COALESCE(cl.EXECUCAO_OBRA, '2')) = '2') and") +
           QString::fromUtf8(HomologadaNoMesDaEntidadeQualquerModalidade);
}

// The direct contracting of the month with execution of works (EXECUCAO_OBRA other than '2'): neither
// this file nor the bidding files take it, and no file of the monthly remittance has a place the court
// is known to accept for it. It is not sent; the clerk is told which procedure was left out, by number.
QString sqlComExecucaoDeObra() {
    // Uses the same COALESCE and TRIM as dispensasDoMes, with the comparison negated, so a
    // procedure falls on one side of the works test or the other. Sorting by year, number and
    // NUMLIC keeps the order of the warnings stable.
    return QStringLiteral("select") + QString::fromUtf8(ExercicioLicitacao) + QStringLiteral("as ANOEXERCICIOPROCESSO,") +
           QString::fromUtf8(ProcessoLicitatorio) +
           QStringLiteral("as NROPROCESSO, cl.LICIT from CADLIC cl inner join CADLICITACAO cll on cll.NUMLIC = cl.NUMLIC"
                          " where cl.LICIT in ('INEXIGIBILIDADE', 'DISPENSA', 'OBRA DISPENSA')"
                          " and TRIM(COALESCE(cl.EXECUCAO_OBRA, '2')) <> '2' and") +
           QString::fromUtf8(HomologadaNoMesDaEntidadeQualquerModalidade) + QStringLiteral(" order by 1, 2, cl.NUMLIC");
}

// The shared FROM clause of lots, items, winners and certificates, starting with " from" so it can
// follow a select list directly. The proposal is the one of the final's last session. The
// CADPROLIC item comes from the proposal's ITEM when there is one, and otherwise from the final's
// ITEM. Left joins keep a final row that has no proposal, item or stock entry, with nulls in those
// columns.
const char *const ResultadoVencedor =
    " from CADPRO_FINAL CadPro_Final"
    " inner join CADLICITACAO cll on cll.NUMLIC = CadPro_Final.NUMLIC"
    " inner join CADLIC cl on cl.NUMLIC = CadPro_Final.NUMLIC"
    " left join CADPRO_PROPOSTA pp on pp.NUMLIC = CadPro_Final.NUMLIC and pp.SESSAO = CadPro_Final.ULT_SESSAO"
    " and pp.CODIF = CadPro_Final.CODIF and pp.ITEMP = CadPro_Final.ITEMP"
    " left join CADPROLIC CadProLic on CadProLic.NUMLIC = CadPro_Final.NUMLIC and CadProLic.ITEM = coalesce(pp.ITEM, CadPro_Final.ITEM)"
    " left join CADEST e on e.CADPRO = CadPro_Final.CADPRO";

QString sqlProcedimentos() {
    // DISTINCT is needed because the joins to finals, proposals and PROLIC repeat the procedure
    // once per item. Inner joins mean only procedures with a final row SUBEM '1' that has a
    // matching proposal and PROLIC row are sent. PROCESSOPORLOTE is 'LOTE' only when DISCR7
    // contains GLOBAL and no item of the procedure lacks LOTELIC; otherwise it is GLOBAL or ITEM.
    return QStringLiteral("select distinct") + QString::fromUtf8(ExercicioLicitacao) + QStringLiteral("as ANOEXERCICIOPROCESSO,") +
           QString::fromUtf8(ProcessoLicitatorio) + QStringLiteral("as NROPROCESSO,") + QString::fromUtf8(TipoProcesso) +
           QStringLiteral("as TIPOPROCESSO, cl.DATAE as DTABERTURA, coalesce(cl.ESPECIETCE, '2') as NATUREZAOBJETO,"
                          " substring(cl.DISCR from 1 for 250) as OBJETO, cl.JUSTIF_CONTRATACAO_TCEMG as JUSTIFICATIVA,"
                          " substring(cl.JUSTIFCONTRATACAOTCE from 1 for 250) as RAZAO,"
                          " (case when cl.DISCR7 containing 'GLOBAL' and not exists (select 1 from CADPROLIC pn where pn.NUMLIC = cl.NUMLIC"
                          "  and pn.LOTELIC is null) then 'LOTE' when cl.DISCR7 containing 'GLOBAL' then 'GLOBAL' else 'ITEM' end) as PROCESSOPORLOTE,"
                          " cl.DTHOM, cl.NUMLIC, cl.ARTIGO_INCISO"
                          " from CADPRO_FINAL f"
                          " inner join CADPRO_PROPOSTA pp on pp.NUMLIC = f.NUMLIC and pp.SESSAO = f.ULT_SESSAO and pp.CODIF = f.CODIF and pp.ITEMP = f.ITEMP"
                          " inner join PROLIC pl on pl.NUMLIC = f.NUMLIC and pl.CODIF = f.CODIF"
                          " inner join CADLICITACAO cll on cll.NUMLIC = f.NUMLIC"
                          " inner join CADLIC cl on cl.NUMLIC = f.NUMLIC"
                          " where f.SUBEM = '1' and") +
           dispensasDoMes() + QStringLiteral(" order by 1, 2");
}

QString sqlPublicacoes() {
    // Ordered by NUMLIC, then publication date, so the first indexed row of a procedure is its
    // earliest publication. geraDISPENSA uses only that row. A publication with no matching DESFOR
    // row yields a null vehicle name.
    return QStringLiteral("select pl.NUMLIC, pl.DTPUB as DTPUBLICACAO, d.NOME as VEICULOPUBLICACAO from PUBLICLIC pl"
                          " left join DESFOR d on d.CODIF = pl.CODIF"
                          " inner join CADLIC cl on cl.NUMLIC = pl.NUMLIC where") +
           dispensasDoMes() + QStringLiteral(" order by pl.NUMLIC, pl.DTPUB");
}

QString sqlLotes() {
    // The lot number is the four characters of LOTELIC from position 5. Grouping by procedure and
    // lot writes each lot once, however many items share it.
    return QStringLiteral("select CadPro_Final.NUMLIC, substring(pp.LOTELIC from 5 for 4) as NROLOTE") + QString::fromUtf8(ResultadoVencedor) +
           QStringLiteral(" where CadPro_Final.SUBEM = '1' and pp.LOTELIC is not null and") + dispensasDoMes() +
           QStringLiteral(" group by 1, 2 order by 1, 2");
}

QString sqlItens(const QString &numeroItem) {
    // `numeroItem` is pasted between NUMLIC and CADPRO with no comma added after it. It must
    // therefore carry its own alias NROITEM, which geraDISPENSA reads, and its own trailing comma.
    // An item without a lot gets an empty NROLOTE. The sort by NUMLIC, item number and CADPRO
    // survives indexing, so records 12, 13 and 15 follow it.
    return QStringLiteral("select distinct CadPro_Final.NUMLIC,") + numeroItem +
           QStringLiteral(" CadPro_Final.CADPRO, coalesce(e.CADPROTCE, CadPro_Final.CADPRO) as CODITEM,"
                          " coalesce(substring(pp.LOTELIC from 5 for 4), '') as NROLOTE, e.DISC1, CadProLic.VAMED1 as VLCOTPRECOSUNITARIO,"
                          " CadProLic.QUAN1 as QUANTIDADE") +
           QString::fromUtf8(ResultadoVencedor) + QStringLiteral(" where CadPro_Final.SUBEM = '1' and") + dispensasDoMes() +
           QStringLiteral(" order by 1, 2, 3");
}

// The responsible people of every procedure (of any year) that shares its process number with a waiver
// of the month. The process numbers of the month are read once, as a derived table joined to the
// procedures (written as "<process> in (<process numbers of the month>)", the engine ran the month's
// waivers again for every procedure of the table).
QString sqlResponsaveis() {
    // The process number is the first six characters of PROCLIC, on both sides of the join, so
    // procedures of other years with the same six characters also contribute. Left joins yield
    // rows with a null TIPORESP for procedures without sessions or responsible people.
    // geraDISPENSA drops these with its range check on the kind.
    return QStringLiteral("select distinct substring(lc.PROCLIC from 1 for 6) as NROPROCESSO, r.CODIGO_TCE as TIPORESP, d.INSMF as NROCPFRESP"
                          " from (select distinct substring(cll.PROCLIC from 1 for 6) as PROCESSO"
                          " from CADLICITACAO cll inner join CADLIC cl on cl.NUMLIC = cll.NUMLIC where") +
           dispensasDoMes() +
           QStringLiteral(") x inner join CADLICITACAO lc on substring(lc.PROCLIC from 1 for 6) = x.PROCESSO"
                          " left join CADLIC_SESSAO s on s.NUMLIC = lc.NUMLIC"
                          " left join RESPFASELIC r on r.NUMLIC = s.NUMLIC and r.SESSAO = s.SESSAO"
                          " left join DESFOR d on d.CODIF = r.CODIF"
                          " order by 1, 2, 3");
}

// The budget allocations of each waiver, one record 16 per classification with the planned amounts of
// its allocations: each allocation (FICHA) of the waiver's items once, however many items it pays, and
// each of its distinct planned amounts once (as ABERLIC reads them). A DISTINCT over the classification
// and the amount sent two allocations alike in both as one (9 900 planned sent as 4 950); summed per
// classification, two allocations alike in classification are one record with both amounts, never two
// identical records. Parameters: those of the month twice.
QString sqlDotacoes(const QString &fonte) {
    // `fonte` is substituted for %1, and geraDISPENSA passes an expression over the DESDIS alias
    // dd. arg() is applied to the first literal alone, so the later fragments are never scanned
    // for markers. An allocation with no planned row still gives a record, with a null sum.
    // Example: two allocations of one classification, each planned at 4 950, give one row of 9
    // 900.
    return QStringLiteral("select x.NUMLIC, x.CODLO, x.FUNCAO, x.SUBFUNCAO, x.PROGRAMA, x.PROJATIV, x.NATUREZADESPESA, x.CODFONTERECURSOS,"
                          " sum(fp.VALOR) as VLRECURSO"
                          " from (select distinct p.NUMLIC, p.FICHA, dd.CODLO, dd.FUNCAO, dd.SUBFUNCAO, dd.PROGRAMA, dd.PROJATIV,"
                          " dd.CATEGORIA || dd.GRUPO || dd.MODALIDADE || dd.ELEMENTO as NATUREZADESPESA, %1 as CODFONTERECURSOS"
                          " from CADPROLIC p inner join CADLIC cl on cl.NUMLIC = p.NUMLIC"
                          " left join DESDIS dd on dd.FICHA = p.FICHA where")
               .arg(fonte) +
           dispensasDoMes() +
           QStringLiteral(") x left join (select distinct f.NUMLIC, f.FICHA, f.VALOR from CADPRO_FICHA_PREVISTA f"
                          " inner join CADLIC cl on cl.NUMLIC = f.NUMLIC where") +
           dispensasDoMes() +
           QStringLiteral(") fp on fp.NUMLIC = x.NUMLIC and fp.FICHA = x.FICHA"
                          " group by 1, 2, 3, 4, 5, 6, 7, 8 order by 1, 2, 3, 4, 5, 6, 7, 8");
}

QString sqlVencedores() {
    // Summing the quantity while grouping by the other twelve columns gives one row per winner,
    // lot, item and unit value. Column 11 in the sort is CADPRO. The inner join to DESFOR drops a
    // winning row whose supplier is missing.
    return QStringLiteral("select CadPro_Final.NUMLIC, coalesce(substring(pp.LOTELIC from 5 for 4), '') as NROLOTE,") +
           QString::fromUtf8(TipoDocumento) + QStringLiteral("as TIPODOCUMENTO,") + QString::fromUtf8(NumeroDocumento) +
           QStringLiteral("as NRODOCUMENTO, d.CODIF, d.NOME, d.INEST as NROINSCRICAOESTADUAL, d.UF as UFINSCRICAOESTADUAL,"
                          " CadPro_Final.VATOF as VALORITEM, cl.CHAMADAPUB, CadPro_Final.CADPRO,"
                          " coalesce(e.CADPROTCE, CadPro_Final.CADPRO) as CODITEM, sum(CadPro_Final.QUAN1) as QUANTIDADE") +
           QString::fromUtf8(ResultadoVencedor) + QStringLiteral(" inner join DESFOR d on d.CODIF = CadPro_Final.CODIF") +
           QStringLiteral(" where CadPro_Final.SUBEM = '1' and") + dispensasDoMes() +
           QStringLiteral(" group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 order by 1, 2, 3, 4, 11");
}

// The first certificate of each court kind of the winners of the month. The winners are read once, as a
// derived table joined to the certificates (written as "CODIF in (<winners>)", the engine ran the winners
// of the month again for every certificate: seconds in a capital); certificates alike in the sort keys
// stay in the table's own order (RDB$DB_KEY), as the plain reading gave them.
QString sqlCertidoes() {
    // Only kinds 01, 02 and 03 are read. Within a supplier and kind, the sort takes the lowest
    // certificate number first, not the latest date. The loop in geraDISPENSA keeps only that
    // first row.
    return QStringLiteral("select cr.CODIF, cr.TIPOCERT_TCE as TIPO, cr.DOCNUMCRC as NRO, cr.DATAEMICRC as DTEMISSAO, cr.DATAFIM as DTVALIDADE"
                          " from (select distinct CadPro_Final.CODIF as VALOR") +
           QString::fromUtf8(ResultadoVencedor) + QStringLiteral(" where CadPro_Final.SUBEM = '1' and") + dispensasDoMes() +
           QStringLiteral(") x inner join DESFORCRC cr on cr.CODIF = x.VALOR where cr.TIPOCERT_TCE in ('01', '02', '03')"
                          " order by cr.CODIF, cr.TIPOCERT_TCE, cr.DOCNUMCRC, cr.RDB$DB_KEY");
}

// A Certidao taken by QHash::value for a kind the supplier lacks has an empty number and invalid
// dates. The checks before record 17 read that as not informed.
struct Certidao {
    QString numero;
    QDate emissao, validade;
};

} // namespace

void TdmGera2017::geraDISPENSA() {
    // If the file cannot be opened, no query runs.
    if (!abreArquivo()) return;
    const QString numeroItem = expressaoNumeroItem(*this);
    // The month and entity parameters are built once and bound to every query. sqlDotacoes
    // receives them twice.
    const QVector<Valor> mes = parametrosMesEntidade(*this);
    {
        // The works warnings are raised before the check for an empty month, so they appear even
        // when no procedure is sent. The block frees the table before the detail queries run.
        Tabela comObra;
        abreConsulta(sqlComExecucaoDeObra(), comObra, mes);
        for (; !comObra.eof(); comObra.proximo())
            registraErro(QStringLiteral("EXECUÇÃO DE OBRA"),
                         QStringLiteral("PROC. LICIT. NRO. ") + comObra.texto(QStringLiteral("NROPROCESSO")) + QStringLiteral(" DO EXERCÍCIO ") +
                             comObra.texto(QStringLiteral("ANOEXERCICIOPROCESSO")) + QStringLiteral(" (") +
                             comObra.texto(QStringLiteral("LICIT")).trimmed() +
                             QStringLiteral(") COM EXECUÇÃO DE OBRA NÃO FOI ENVIADO EM NENHUM ARQUIVO DESTA REMESSA."),
                         true, QStringLiteral("VERIFICAR EM: COMPRAS > LICITAÇÕES > FASES DA LICITAÇÃO > CADASTRO DE LICITAÇÃO"));
    }
    // CdsAux drives the main loop and is advanced by proximoRegistro. With no procedure in the
    // month, the file is closed and none of the detail queries run.
    abreConsulta(sqlProcedimentos(), CdsAux, mes);
    if (CdsAux.vazio()) {
        fechaArquivo();
        return;
    }
    Tabela publicacoes, lotes, itens, responsaveis, dotacoes, vencedores, certidoes;
    abreConsulta(sqlPublicacoes(), publicacoes, mes);
    abreConsulta(sqlLotes(), lotes, mes);
    abreConsulta(sqlItens(numeroItem), itens, mes);
    abreConsulta(sqlResponsaveis(), responsaveis, mes);
    // The parameter vector is concatenated with itself because dispensasDoMes appears twice in
    // this query.
    abreConsulta(sqlDotacoes(expressaoFonte(QStringLiteral("dd"))), dotacoes, mes + mes);
    abreConsulta(sqlVencedores(), vencedores, mes);
    abreConsulta(sqlCertidoes(), certidoes, mes);

    // Builds an index on the text of one column, resolving the field position once. The indexes
    // hold row positions, which stay valid because none of these tables is reloaded before the
    // function ends.
    const auto indice = [](const Tabela &t, const char *campo) {
        IndiceLinhas i;
        const int c = t.campo(QString::fromUtf8(campo));
        i.monta(t, [&](int l) { return textoEm(t, l, c); });
        return i;
    };
    // Responsible people are keyed by process number, and the other details by NUMLIC. The
    // procedure loop therefore looks them up with `processo` and `numlic` respectively.
    const IndiceLinhas porPublicacao = indice(publicacoes, "NUMLIC"), porLote = indice(lotes, "NUMLIC"), porItem = indice(itens, "NUMLIC"),
                       porResponsavel = indice(responsaveis, "NROPROCESSO"), porDotacao = indice(dotacoes, "NUMLIC"),
                       porVencedor = indice(vencedores, "NUMLIC");
    // CODIF -> kind ("01", "02", "03") -> its first certificate.
    QHash<QString, QHash<QString, Certidao>> certidoesDe;
    // The contains test keeps only the first row of each supplier and kind. With the sort of
    // sqlCertidoes, that row is the lowest certificate number.
    for (int l = 0; l < certidoes.quantidade(); ++l) {
        const auto valor = [&](const char *nome) { return certidoes.valorEm(l, certidoes.campo(QString::fromUtf8(nome))); };
        QHash<QString, Certidao> &doFornecedor = certidoesDe[valor("CODIF").texto()];
        const QString tipo = valor("TIPO").texto();
        if (!doFornecedor.contains(tipo)) doFornecedor.insert(tipo, {valor("NRO").texto(), valor("DTEMISSAO").data(), valor("DTVALIDADE").data()});
    }
    const auto texto = [](const Tabela &t, int l, const char *nome) { return textoEm(t, l, t.campo(QString::fromUtf8(nome))); };
    const QString hintCadastro = QStringLiteral("Informar em: COMPRAS > Cad.Licitação > Aba Tribunal de Contas ");

    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString numlic = CdsAux.texto(QStringLiteral("NUMLIC"));
        const QString exercicio = CdsAux.texto(QStringLiteral("ANOEXERCICIOPROCESSO"));
        const QString processo = CdsAux.texto(QStringLiteral("NROPROCESSO"));
        const QString tipo = CdsAux.texto(QStringLiteral("TIPOPROCESSO"));
        const QString procedimento = nomeProcedimento(processo, exercicio);
        // Only "LOTE" sends the procedure by lot; both GLOBAL and ITEM are written as "2" and get
        // no records 11 or 13.
        const bool porLoteFlag = CdsAux.texto(QStringLiteral("PROCESSOPORLOTE")).trimmed() == u"LOTE";

        QDate dataPublicacao;
        QString veiculo;
        if (const QVector<int> &p = porPublicacao.linhas(numlic); !p.isEmpty()) {
            dataPublicacao = publicacoes.valorEm(p.first(), publicacoes.campo(QStringLiteral("DTPUBLICACAO"))).data();
            veiculo = texto(publicacoes, p.first(), "VEICULOPUBLICACAO");
        }
        const QString justificativa = CdsAux.texto(QStringLiteral("JUSTIFICATIVA"));
        const QString razao = CdsAux.texto(QStringLiteral("RAZAO"));
        // These checks only register warnings: record 10 is still written, with whatever value is
        // empty.
        if (justificativa.isEmpty())
            registraErro(QStringLiteral("Justificativa da Dispensa"), QStringLiteral("Justificativa da Dispensa deve ser informado: ") + procedimento,
                         false, hintCadastro);
        if (razao.isEmpty())
            registraErro(QStringLiteral("Razão da escolha do Fornecedor da Dispensa"),
                         QStringLiteral("Razão da escolha do Fornecedor da Dispensa deve ser informado: ") + procedimento, false, hintCadastro);
        if (!dataPublicacao.isValid())
            registraErro(QStringLiteral("Data de Publicação"),
                         QStringLiteral("Data de Publicação do Termo de Ratificação da Dispensa/Inexigibilidade deve ser informado: ") + procedimento,
                         false, QStringLiteral("Informar em: COMPRAS > Cad.Licitação > Publicações "));
        if (veiculo.isEmpty())
            registraErro(QStringLiteral("Veículo de divulgação"),
                         QStringLiteral("Nome do veículo de divulgação da Dispensa deve ser informado: ") + procedimento, false,
                         QStringLiteral("Informar em: COMPRAS > Cad.Licitação > Publicações  "));
        const QString artigo = CdsAux.texto(QStringLiteral("ARTIGO_INCISO"));
        // Both tests are substring tests on the raw text. For example, "ART. 24, INCISO II"
        // contains "24" and an uppercase I, so it raises the warning.
        if (artigo.contains(u"24") && artigo.contains(u'I'))
            registraErro(QStringLiteral("ARTIGO/INCISO"),
                         QStringLiteral("FOI INFORMADO ARTIGO 24, INCISO I OU II. PROC. LICIT. NRO. ") + processo + QStringLiteral(" DO EXERCÍCIO ") +
                             exercicio + u'.',
                         true, QStringLiteral("VERIFICAR EM: COMPRAS > LICITAÇÕES > FASES DA LICITAÇÃO > CADASTRO DE LICITAÇÃO"));

        // Each record starts from a fresh Registro with the same prefix: the record kind, the
        // organ, the unit, the year and the process number. The caller then appends the fields of
        // that kind.
        const auto inicio = [&](const char *registro) {
            Registro r;
            r.TF(2, QString::fromUtf8(registro)).TF(2, ctx.orgaoLicitacao).ST(5, ctx.unidadeLicitacao).ST(4, exercicio).ST(12, processo);
            return r;
        };
        gravaLinha(inicio("10")
                       .TF(1, tipo)
                       .DS(8, CdsAux.data(QStringLiteral("DTABERTURA")))
                       .TF(1, CdsAux.texto(QStringLiteral("NATUREZAOBJETO")))
                       .ST(500, removeQuebras(CdsAux.texto(QStringLiteral("OBJETO"))))
                       .ST(250, removeQuebras(justificativa))
                       .ST(250, removeQuebras(razao))
                       .DS(8, dataPublicacao)
                       .ST(50, veiculo)
                       .TF(1, porLoteFlag ? QStringLiteral("1") : QStringLiteral("2")));

        // A lot procedure gets one record 11 per distinct lot. The lot number is kept to its last
        // four characters, and its description is built from that number.
        if (porLoteFlag)
            for (int l : porLote.linhas(numlic)) {
                const QString lote = direita(texto(lotes, l, "NROLOTE"), 4);
                gravaLinha(inicio("11").ST(1, tipo).ST(4, lote).SE(250, QStringLiteral("LOTE NRO: ") + lote));
            }
        // One record 12 for every item row, lot procedure or not.
        for (int l : porItem.linhas(numlic)) {
            incluiItem(*this, texto(itens, l, "CADPRO"));
            gravaLinha(inicio("12").TF(1, tipo).ST(15, somenteNumeros(texto(itens, l, "CODITEM"))).ST(5, texto(itens, l, "NROITEM")));
        }
        // Records 13 reuse the item index. They come after all records 12 of the procedure and
        // carry each item's lot.
        if (porLoteFlag)
            for (int l : porItem.linhas(numlic)) {
                incluiItem(*this, texto(itens, l, "CADPRO"));
                gravaLinha(inicio("13").TF(1, tipo).ST(4, direita(texto(itens, l, "NROLOTE"), 4)).ST(15, somenteNumeros(texto(itens, l, "CODITEM"))));
            }
        for (int l : porResponsavel.linhas(processo)) {
            const QString tipoResp = texto(responsaveis, l, "TIPORESP");
            // A string comparison: "1" to "7" pass, while empty, "0" and "8" are skipped.
            if (!(tipoResp > QStringLiteral("0") && tipoResp < QStringLiteral("8"))) continue;
            gravaLinha(inicio("14").TF(1, tipo).TF(1, tipoResp).ST(11, somenteNumeros(texto(responsaveis, l, "NROCPFRESP"))));
        }
        // One quotation record per item row, with the unit price and quantity from CADPROLIC.
        for (int l : porItem.linhas(numlic)) {
            incluiItem(*this, texto(itens, l, "CADPRO"));
            gravaLinha(inicio("15")
                           .TF(1, tipo)
                           .ST(4, direita(texto(itens, l, "NROLOTE"), 4))
                           .ST(15, somenteNumeros(texto(itens, l, "CODITEM")))
                           .VL(14, itens.valorEm(l, itens.campo(QStringLiteral("VLCOTPRECOSUNITARIO"))).dinheiro(), 4)
                           .VL(14, itens.valorEm(l, itens.campo(QStringLiteral("QUANTIDADE"))).dinheiro(), 4));
        }
        // The unit is rebuilt from CODLO as characters 3–4, a '0', then characters 5–6. For
        // example, "010203" gives "02" + "0" + "03" = "02003".
        for (int l : porDotacao.linhas(numlic)) {
            const QString codlo = texto(dotacoes, l, "CODLO");
            gravaLinha(inicio("16")
                           .TF(1, tipo)
                           .TF(2, ctx.codigoOrgao)
                           .ST(5, codlo.mid(2, 2) + u'0' + codlo.mid(4, 2))
                           .TF(2, texto(dotacoes, l, "FUNCAO"))
                           .ST(3, texto(dotacoes, l, "SUBFUNCAO"))
                           .ST(4, texto(dotacoes, l, "PROGRAMA"))
                           .ST(4, texto(dotacoes, l, "PROJATIV"))
                           .ST(4, QString())
                           .ST(6, texto(dotacoes, l, "NATUREZADESPESA"))
                           .TF(3, texto(dotacoes, l, "CODFONTERECURSOS"))
                           .VL(14, dotacoes.valorEm(l, dotacoes.campo(QStringLiteral("VLRECURSO"))).dinheiro()));
        }
        for (int l : porVencedor.linhas(numlic)) {
            const QString tipoDocumento = texto(vencedores, l, "TIPODOCUMENTO");
            const QString documento = somenteNumeros(texto(vencedores, l, "NRODOCUMENTO"));
            // A supplier with no certificate at all gives an empty hash, so all three certificates
            // default to empty.
            const QHash<QString, Certidao> doFornecedor = certidoesDe.value(texto(vencedores, l, "CODIF"));
            const Certidao inss = doFornecedor.value(QStringLiteral("01")), fgts = doFornecedor.value(QStringLiteral("02")),
                           cndt = doFornecedor.value(QStringLiteral("03"));
            // Only document type "2" is checked, with one warning for each of the nine missing
            // values. The record is written whether or not warnings were raised.
            if (tipoDocumento == u"2") {
                const std::pair<bool, const char *> vazios[] = {
                    {inss.numero.trimmed().isEmpty(), "NÚMERO DA CERTIDÃO DE REGULARIDADE DO INSS"},
                    {!inss.emissao.isValid(), "DATA DE EMISSÃO DA CERTIDÃO DE REGULARIDADE DO INSS"},
                    {!inss.validade.isValid(), "DATA DE VALIDADE DA CERTIDÃO DE REGULARIDADE DO INSS"},
                    {fgts.numero.trimmed().isEmpty(), "NÚMERO DA CERTIDÃO DE REGULARIDADE DO FGTS"},
                    {!fgts.emissao.isValid(), "DATA DE EMISSÃO DA CERTIDÃO DE REGULARIDADE DO FGTS"},
                    {!fgts.validade.isValid(), "DATA DE VALIDADE DA CERTIDÃO DE REGULARIDADE DO FGTS"},
                    {cndt.numero.trimmed().isEmpty(), "NÚMERO DA CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS"},
                    {!cndt.emissao.isValid(), "DATA DE EMISSÃO DA CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS"},
                    {!cndt.validade.isValid(), "DATA DE VALIDADE DA CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS"},
                };
                for (const auto &[vazio, rotulo] : vazios)
                    if (vazio)
                        registraErro(QString::fromUtf8(rotulo), QStringLiteral("NÃO INFORMADO. CNPJ: ") + documento, true,
                                     QStringLiteral("INFORMAR EM COMPRAS >> CADASTROS >> FORNECEDORES >> CERTIDÃO DE REGISTRO CADASTRAL DO FORNECEDOR"));
            }
            incluiItem(*this, texto(vencedores, l, "CADPRO"));
            // Every winner row is written, even one whose certificates are missing.
            gravaLinha(inicio("17")
                           .TF(1, tipo)
                           .TF(1, tipoDocumento)
                           .ST(14, documento)
                           .ST(30, somenteNumeros(texto(vencedores, l, "NROINSCRICAOESTADUAL")))
                           .TF(2, texto(vencedores, l, "UFINSCRICAOESTADUAL"))
                           .ST(30, inss.numero)
                           .DS(8, inss.emissao)
                           .DS(8, inss.validade)
                           .ST(30, fgts.numero)
                           .DS(8, fgts.emissao)
                           .DS(8, fgts.validade)
                           .ST(30, cndt.numero)
                           .DS(8, cndt.emissao)
                           .DS(8, cndt.validade)
                           .ST(4, direita(texto(vencedores, l, "NROLOTE"), 4))
                           .ST(15, somenteNumeros(texto(vencedores, l, "CODITEM")))
                           .VL(14, vencedores.valorEm(l, vencedores.campo(QStringLiteral("QUANTIDADE"))).dinheiro(), 4)
                           .VL(14, vencedores.valorEm(l, vencedores.campo(QStringLiteral("VALORITEM"))).dinheiro(), 4));
        }
    }
    // Reached after the last procedure; the early returns above skip the loop.
    fechaArquivo();
}
