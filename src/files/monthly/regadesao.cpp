// REGADESAO: the entity's adhesions to another body's price registration homologated in the month: record
// 10 per adhesion (the adhesion process is characters 2-5 of the quotation number), then the lots (11),
// items (12), items of lots (13) and quotations (14) of that adhesion, matched by adhesion process and
// exercise. The detail rows of all adhesions of the month are read once, one query per kind. A lot number
// stored longer than four characters is sent with its last four.

#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"
#include "files/monthly/licitacao_comum.h"

using namespace licitacao;
using despesa::IndiceLinhas;
using despesa::textoEm;

namespace {

// Every query selects this expression as its first column and the exercise as its second. That is
// why all five result sets sort with "order by 2, 1" (exercise, then process).
const char *const ProcessoAdesao = " substring(o.NUMORC from 2 for 4) ";

// The adhesions of the month: the current registration document of a price registration joined by another
// body. Parameters of parametrosMesEntidade.
QString adesoesDoMes() {
    // Only the REGPRECODOC row marked ULTIMA = 'S' is joined. Every query uses this same join and
    // filtroAdesoes, so the lots, items and quotations are limited to exactly the adhesions of
    // record 10.
    return QStringLiteral(" inner join CADLICITACAO cll on cll.NUMLIC = o.NUMLIC"
                          " inner join CADLIC cl on cl.NUMLIC = o.NUMLIC"
                          " inner join REGPRECODOC rp on rp.NUMLIC = cl.NUMLIC and rp.ULTIMA = 'S'") ;
}

// The filter ends in "and" and is completed by the shared homologated-in-month condition. Its
// placeholders are why every query here is opened with the parametrosMesEntidade values.
QString filtroAdesoes() {
    return QStringLiteral(" where cl.REGISTROPRECO = 'S' and cl.CARONA = 'S' and") +
           QString::fromUtf8(HomologadaNoMesDaEntidadeQualquerModalidade);
}

// Builds the head of every query: "select distinct", then the process as column 1 and the exercise
// as column 2, then campos. The index in geraREGADESAO reads these two columns by name to build
// its key.
QString chave(const char *campos) {
    return QStringLiteral("select distinct") + QString::fromUtf8(ProcessoAdesao) + QStringLiteral("as NROPROCESSOADESAO,") +
           QString::fromUtf8(ExercicioLicitacao) + QStringLiteral("as EXERCICIOLICITACAO, ") + QString::fromUtf8(campos);
}

// One row per adhesion. The person responsible for approving it (phase '0') is looked up apart: a
// procedure has several sessions and only one of them, as a rule, names that person; joined to the
// sessions, an adhesion came once per session, the other copies with an empty CPF and a false error. The
// first session (then the first person) with a CPF gives it; none at all is the error of the check.
QString sqlAdesoes() {
    // PROCESSOPORLOTE: a GLOBAL judgment whose items all have a lot gives LOTE, a GLOBAL one with
    // any item without a lot gives GLOBAL, and anything else gives ITEM. Only LOTE becomes "1" in
    // record 10.
    return chave("") + QString::fromUtf8(UnidadeLicitacao) +
           QStringLiteral("as CODUNIDADE, cl.DTORD as DATAABERTURAPROC, te.NOME as NOMEORGAOGERENCIADOR,") +
           QString::fromUtf8(ProcessoLicitatorio) +
           QStringLiteral("as NROPROCESSOLICITATORIO,"
                          " (case when cl.LICIT starting with 'PREGÃO' then '2' else '1' end) as CODMODALIDADELICITACAO,"
                          " cl.NUMPRO as NROMODALIDADE, rp.DTPRAZO as DATAVALIDADE,"
                          " (select first 1 pl.DTPUB from PUBLICLIC pl where pl.NUMLIC = cl.NUMLIC order by pl.DTPUB) as DTPUBLICACAOAVISOINTENC,"
                          " cl.DISCR as OBJETOADESAO,"
                          " (select first 1 d.INSMF from CADLIC_SESSAO s"
                          "  inner join RESPFASELIC r on r.NUMLIC = s.NUMLIC and r.SESSAO = s.SESSAO and r.CODIGO_TCE = '0'"
                          "  inner join DESFOR d on d.CODIF = r.CODIF"
                          "  where s.NUMLIC = cl.NUMLIC and trim(coalesce(d.INSMF, '')) <> ''"
                          "  order by s.SESSAO, r.CODIF) as NROCPFRESPONSAVEL,"
                          " (case when cl.DISCR7 containing 'GLOBAL' and not exists (select 1 from CADPROLIC pn where pn.NUMLIC = cl.NUMLIC"
                          "  and pn.LOTELIC is null) then 'LOTE' when cl.DISCR7 containing 'GLOBAL' then 'GLOBAL' else 'ITEM' end) as PROCESSOPORLOTE,"
                          " cl.NUMLIC"
                          " from CADORC o") +
           adesoesDoMes() +
           QStringLiteral(" left join TABEMPRESA te on te.EMPRESA = cl.EMPRESA") +
           filtroAdesoes() + QStringLiteral(" order by 2, 1");
}

QString sqlLotes() {
    // Columns 1-4 are process, exercise, unit and lot. The rows are ordered by exercise, process
    // and lot.
    return chave("") + QString::fromUtf8(UnidadeLicitacao) +
           QStringLiteral("as CODUNIDADE, lt.LOTELIC as LOTE, lt.DESCR as DSCLOTE from CADORC o") + adesoesDoMes() +
           QStringLiteral(" inner join CADLOTELIC lt on lt.NUMLIC = cl.NUMLIC") + filtroAdesoes() + QStringLiteral(" order by 2, 1, 4");
}

QString sqlItens() {
    // CODITEM falls back to the product code when CADEST has no court code. Column 6 is the item
    // number and column 4 the product, so the rows come by exercise, process, item number, then
    // product.
    return chave("") + QString::fromUtf8(UnidadeLicitacao) +
           QStringLiteral("as CODUNIDADE, p.CADPRO, coalesce(e.CADPROTCE, p.CADPRO) as CODITEM, p.ITEM as NROITEM from CADORC o") +
           adesoesDoMes() +
           QStringLiteral(" inner join CADPROLIC p on p.NUMLIC = cl.NUMLIC left join CADEST e on e.CADPRO = p.CADPRO") + filtroAdesoes() +
           QStringLiteral(" order by 2, 1, 6, 4");
}

QString sqlItensDeLotes() {
    // The inner join on CADLOTELIC drops items that have no lot, so record 13 only lists items
    // placed in a lot. The rows are ordered by exercise, process, lot (column 4) and product
    // (column 5).
    return chave("") + QString::fromUtf8(UnidadeLicitacao) +
           QStringLiteral("as CODUNIDADE, lt.LOTELIC as NROLOTE, p.CADPRO, coalesce(e.CADPROTCE, p.CADPRO) as CODITEM from CADORC o") +
           adesoesDoMes() +
           QStringLiteral(" inner join CADPROLIC p on p.NUMLIC = cl.NUMLIC left join CADEST e on e.CADPRO = p.CADPRO"
                          " inner join CADLOTELIC lt on lt.NUMLIC = p.NUMLIC and lt.LOTELIC = p.LOTELIC") +
           filtroAdesoes() + QStringLiteral(" order by 2, 1, 4, 5");
}

QString sqlCotacoes() {
    // The unit is taken from the allocation's DESDIS row, or else from the cost centre, with '00'
    // when neither has one. Following standard SQL, the whole concatenation is null when neither
    // has an ORGAO. The rows are ordered by exercise, process and item (column 10).
    return chave("") +
           QStringLiteral("coalesce(dd.ORGAO, cc.ORGAO) || '0' || coalesce(dd.UNIDADE, cc.UNIDADE, '00') as CODUNIDADE, p.LOTELIC as NROLOTE,"
                          " p.CADPRO, coalesce(e.CADPROTCE, p.CADPRO) as CODITEM, oi.DTORC as DTCOTACAO, p.VAMED1 as PRECOUNI,"
                          " p.QUAN1 as QUANTIDADE, p.ITEM from CADORC o") +
           adesoesDoMes() +
           QStringLiteral(" inner join CADPROLIC p on p.NUMLIC = cl.NUMLIC"
                          " inner join CADORC oi on oi.ID_CADORC = p.ID_CADORC"
                          " left join CADEST e on e.CADPRO = p.CADPRO"
                          " left join DESDIS dd on dd.FICHA = p.FICHA"
                          " left join CENTROCUSTO cc on cc.CODCCUSTO = p.CODCCUSTO") +
           filtroAdesoes() + QStringLiteral(" order by 2, 1, 10");
}

} // namespace

void TdmGera2017::geraREGADESAO() {
    // When the file can't be opened, nothing is queried and nothing is closed.
    if (!abreArquivo()) return;
    const QVector<Valor> mes = parametrosMesEntidade(*this);
    // The record 10 query runs first. With no adhesion in the month, the file is closed empty and
    // the four detail queries never run.
    abreConsulta(sqlAdesoes(), CdsAux, mes);
    if (CdsAux.vazio()) {
        fechaArquivo();
        return;
    }
    // Each detail query runs once for the whole month, not once per adhesion. The rows are then
    // reached through the indexes built below.
    Tabela lotes, itens, itensDeLotes, cotacoes;
    abreConsulta(sqlLotes(), lotes, mes);
    abreConsulta(sqlItens(), itens, mes);
    abreConsulta(sqlItensDeLotes(), itensDeLotes, mes);
    abreConsulta(sqlCotacoes(), cotacoes, mes);
    // Keys each detail table by "process/exercise", the same text as chaveAdesao. For example,
    // process "0123" with exercise "2024" gives "0123/2024".
    const auto indice = [](const Tabela &t) {
        IndiceLinhas i;
        const int processo = t.campo(QStringLiteral("NROPROCESSOADESAO")), exercicio = t.campo(QStringLiteral("EXERCICIOLICITACAO"));
        i.monta(t, [&](int l) { return textoEm(t, l, processo) + u'/' + textoEm(t, l, exercicio); });
        return i;
    };
    const IndiceLinhas porLote = indice(lotes), porItem = indice(itens), porItemDeLote = indice(itensDeLotes),
                       porCotacao = indice(cotacoes);

    // proximoRegistro is what advances CdsAux, so the detail tables are walked only through their
    // indexes.
    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString processo = CdsAux.texto(QStringLiteral("NROPROCESSOADESAO"));
        const QString exercicio = CdsAux.texto(QStringLiteral("EXERCICIOLICITACAO"));
        // The CPF is reduced to digits. When nothing is left, the error is logged but record 10 is
        // still written, with the CPF field empty.
        const QString cpf = somenteNumeros(CdsAux.texto(QStringLiteral("NROCPFRESPONSAVEL")));
        if (cpf.isEmpty())
            registraErro(QStringLiteral("CPF do Responsável pela Adesão a Registro de Preço"),
                         QStringLiteral("Não informado para processo: ") + processo + u'/' + exercicio, false,
                         QStringLiteral("Informar em: Módulo Gerador > Compras/Licitação > Resp.Licitação > fase 0."));
        // The exercise is written twice (adhesion and procedure) and so is DATAABERTURAPROC. The
        // two "1" fields are constants.
        gravaLinha(Registro()
                       .TF(2, "10")
                       .TF(2, ctx.codigoOrgao)
                       .ST(5, CdsAux.texto(QStringLiteral("CODUNIDADE")))
                       .ST(12, processo)
                       .ST(4, exercicio)
                       .DS(8, CdsAux.data(QStringLiteral("DATAABERTURAPROC")))
                       .ST(100, CdsAux.texto(QStringLiteral("NOMEORGAOGERENCIADOR")))
                       .ST(4, exercicio)
                       .ST(20, CdsAux.texto(QStringLiteral("NROPROCESSOLICITATORIO")))
                       .TF(1, somenteNumeros(CdsAux.texto(QStringLiteral("CODMODALIDADELICITACAO"))))
                       .ST(10, somenteNumeros(CdsAux.texto(QStringLiteral("NROMODALIDADE"))))
                       .DS(8, CdsAux.data(QStringLiteral("DATAABERTURAPROC")))
                       .DS(8, CdsAux.data(QStringLiteral("DATAVALIDADE")))
                       .TF(1, QStringLiteral("1"))
                       .DS(8, CdsAux.data(QStringLiteral("DTPUBLICACAOAVISOINTENC")))
                       .ST(500, CdsAux.texto(QStringLiteral("OBJETOADESAO")))
                       .ST(11, cpf)
                       .TF(1, QStringLiteral("1"))
                       .TF(1, CdsAux.texto(QStringLiteral("PROCESSOPORLOTE")).trimmed() == u"LOTE" ? QStringLiteral("1") : QStringLiteral("2")));

        // A detail row belongs to this adhesion only when both its process and its exercise match,
        // since the same process number can repeat across exercises.
        const QString chaveAdesao = processo + u'/' + exercicio;
        // Builds the opening fields shared by records 11-14. The unit, process and exercise come
        // from the detail row itself, not from CdsAux.
        const auto inicio = [&](const char *tipo, const Tabela &t, int l) {
            Registro r;
            r.TF(2, QString::fromUtf8(tipo))
                .TF(2, ctx.codigoOrgao)
                .ST(5, textoEm(t, l, t.campo(QStringLiteral("CODUNIDADE"))))
                .ST(12, textoEm(t, l, t.campo(QStringLiteral("NROPROCESSOADESAO"))))
                .ST(4, textoEm(t, l, t.campo(QStringLiteral("EXERCICIOLICITACAO"))));
            return r;
        };
        const auto texto = [](const Tabela &t, int l, const char *nome) { return textoEm(t, l, t.campo(QString::fromUtf8(nome))); };
        for (int l : porLote.linhas(chaveAdesao))
            gravaLinha(inicio("11", lotes, l).ST(4, direita(texto(lotes, l, "LOTE"), 4)).ST(250, texto(lotes, l, "DSCLOTE")));
        for (int l : porItem.linhas(chaveAdesao)) {
            // Every product written in records 12, 13 and 14 is passed to incluiItem, so a product
            // present in several of them is passed once per row.
            incluiItem(*this, texto(itens, l, "CADPRO"));
            gravaLinha(inicio("12", itens, l).ST(15, somenteNumeros(texto(itens, l, "CODITEM"))).ST(5, texto(itens, l, "NROITEM")));
        }
        for (int l : porItemDeLote.linhas(chaveAdesao)) {
            incluiItem(*this, texto(itensDeLotes, l, "CADPRO"));
            gravaLinha(inicio("13", itensDeLotes, l)
                           .ST(4, direita(texto(itensDeLotes, l, "NROLOTE"), 4))
                           .ST(15, somenteNumeros(texto(itensDeLotes, l, "CODITEM"))));
        }
        // The quotation's lot is cut to its last four characters like the lots in records 11 and
        // 13, so the three record kinds carry the same lot text.
        for (int l : porCotacao.linhas(chaveAdesao)) {
            incluiItem(*this, texto(cotacoes, l, "CADPRO"));
            gravaLinha(inicio("14", cotacoes, l)
                           .ST(4, direita(texto(cotacoes, l, "NROLOTE"), 4))
                           .ST(15, somenteNumeros(texto(cotacoes, l, "CODITEM")))
                           .DS(8, cotacoes.valorEm(l, cotacoes.campo(QStringLiteral("DTCOTACAO"))).data())
                           .VL(14, cotacoes.valorEm(l, cotacoes.campo(QStringLiteral("PRECOUNI"))).dinheiro(), 4)
                           .VL(14, cotacoes.valorEm(l, cotacoes.campo(QStringLiteral("QUANTIDADE"))).dinheiro(), 4));
        }
    }
    // The file is closed after the last adhesion and its details have been written.
    fechaArquivo();
}
