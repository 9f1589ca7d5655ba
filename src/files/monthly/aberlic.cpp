// ABERLIC: the opening of every procedure of the entity homologated in the month that awarded some item:
// record 10 per procedure and contracting limit (a procedure with items of both limits has two, one after
// the other), then, once per procedure, its lots (11), its items (12), its items by lot (13), the price
// quotations of its items (14) and its budget allocations (16). The detail rows are read once for the
// month, each kind by one query, and matched to the procedure in memory. Every product of a record 12, 13
// or 14 goes to the run's list of items sent (a record 13 without lot adds it even though no line is
// written).

#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"
#include "files/monthly/licitacao_comum.h"

#include <QHash>
#include <algorithm>

using namespace licitacao;
using despesa::IndiceLinhas;
using despesa::textoEm;

namespace {

// The joins every query of the file makes from a row with the procedure's NUMLIC as `numlic` to the
// procedure (cl) and its process (cll), restricted to the entity's procedures homologated in the month.
QString procedimentoDoMes(const char *numlic) {
    return QStringLiteral(" inner join CADLICITACAO cll on cll.NUMLIC = %1 inner join CADLIC cl on cl.NUMLIC = %1 where ")
               .arg(QString::fromUtf8(numlic)) +
           QString::fromUtf8(HomologadaNoMesDaEntidade);
}

// One row per procedure and contracting limit. The execution regime of works is the procedure's, read
// from its contracts: of the contracts with a regime, the first by contract code. Joined to the contracts,
// a procedure came once per contract of another regime, each copy with all its details again.
QString sqlProcedimentos() {
    return QStringLiteral("select distinct cl.NUMLIC,") + QString::fromUtf8(ExercicioLicitacao) +
           QStringLiteral("as EXERCICIOLICITACAO,") + QString::fromUtf8(ProcessoLicitatorio) +
           QStringLiteral("as NROPROCESSOLICITATORIO,") + QString::fromUtf8(ModalidadeLicitacao) +
           QStringLiteral(
               "as CODMODALIDADELICITACAO, cl.NUMPRO, cl.REGISTROPRECO, cl.CHAMADAPUB, cl.PROCESSO_DATA, cl.DATAE,"
               " (select first 1 pl.DTPUB from PUBLICLIC pl where pl.NUMLIC = cl.NUMLIC and pl.TIPOPUBL containing 'Diario Oficial'"
               "  order by pl.DTPUB) as DTPUB,"
               " cl.DTREAL, cl.DISCR7, cl.ESPECIETCE, cl.DISCR,"
               " (select first 1 ct.REGEXE from CONTRATOS ct where ct.NUMLIC = cll.NLICITACAO and trim(coalesce(ct.REGEXE, '')) <> ''"
               "  order by ct.CODIGO) as REGEXE,"
               " (case when cl.LICIT starting with 'MAT / SERV - CONVITE' or cl.LICIT starting with 'OBRA CONVITE'"
               "  then (select count(distinct pr.CODIF) from CADPRO_PROPOSTA pr where pr.NUMLIC = cl.NUMLIC) else 0 end) as NROCONVIDADOS,"
               " cl.PRAZOEXTP, cl.PRAZOEX, cl.DISCR9, cl.MICROEMPRESA,"
               " (case when cl.DISCR7 containing 'GLOBAL' and not exists (select 1 from CADPROLIC pn where pn.NUMLIC = cl.NUMLIC"
               "  and pn.LOTELIC is null) then 'LOTE' when cl.DISCR7 containing 'GLOBAL' then 'GLOBAL' else 'ITEM' end) as PROCESSOPORLOTE,"
               " (case when p.ITEM_LC147 = 'S' then '1' else '2' end) as LIMITECONTRATACAO"
               " from CADPRO_FINAL f"
               " inner join CADPRO_PROPOSTA pp on pp.NUMLIC = f.NUMLIC and pp.SESSAO = f.ULT_SESSAO and pp.CODIF = f.CODIF and pp.ITEMP = f.ITEMP"
               " inner join CADLICITACAO cll on cll.NUMLIC = f.NUMLIC"
               " inner join CADLIC cl on cl.NUMLIC = f.NUMLIC"
               " left join CADPROLIC p on p.NUMLIC = f.NUMLIC and p.ITEM = f.ITEM"
               " where f.SUBEM = '1' and") +
           QString::fromUtf8(HomologadaNoMesDaEntidade) + QStringLiteral(" order by 3, 2, 1, 22");
}

// Lots of the awarded results (proposal of the winning session with a lot).
QString sqlLotes() {
    return QStringLiteral("select f.NUMLIC, coalesce(substring(pp.LOTELIC from 5 for 4), '') as NROLOTE"
                          " from CADPRO_FINAL f"
                          " inner join CADPRO_PROPOSTA pp on pp.NUMLIC = f.NUMLIC and pp.SESSAO = f.ULT_SESSAO and pp.CODIF = f.CODIF"
                          " and pp.ITEMP = f.ITEMP") +
           procedimentoDoMes("f.NUMLIC") +
           QStringLiteral(" and f.SUBEM = '1' and pp.LOTELIC is not null group by 1, 2 order by 1, 2");
}

// Items of the procedures.
QString sqlItens() {
    return QStringLiteral("select p.NUMLIC, coalesce(substring(p.LOTELIC from 5 for 4), '') as NROLOTE, p.ITEM as NROITEM,"
                          " p.CADPRO, coalesce(e.CADPROTCE, p.CADPRO) as CODITEM"
                          " from CADPROLIC p left join CADEST e on e.CADPRO = p.CADPRO") +
           procedimentoDoMes("p.NUMLIC") + QStringLiteral(" group by 1, 2, 3, 4, 5 order by 1, 2, 3, 4, 5");
}

// Awarded items with the lot of their winning proposal.
QString sqlItensPorLote() {
    return QStringLiteral("select c.NUMLIC, coalesce(substring(pp.LOTELIC from 5 for 4), '') as NROLOTE, c.CADPRO,"
                          " coalesce(e.CADPROTCE, c.CADPRO) as CODITEM"
                          " from CADPRO c"
                          " left join CADPRO_PROPOSTA pp on pp.NUMLIC = c.NUMLIC and pp.SESSAO = c.ULT_SESSAO and pp.CODIF = c.CODIF"
                          " and pp.ITEMP = c.ITEMP"
                          " left join CADEST e on e.CADPRO = c.CADPRO") +
           procedimentoDoMes("c.NUMLIC") + QStringLiteral(" and c.SUBEM = '1' group by 1, 2, 3, 4 order by 1, 2, 3, 4");
}

// Every item with every quotation of its procedure.
QString sqlCotacoes() {
    return QStringLiteral("select p.NUMLIC, o.NUMORC, o.DTORC as DTCOTACAO, p.ITEM, p.CADPRO, coalesce(e.CADPROTCE, p.CADPRO) as CODITEM,"
                          " coalesce(substring(p.LOTELIC from 5 for 4), '') as NROLOTE, p.QUAN1 as QUANTIDADE, p.VAMED1 as VLITEM"
                          " from CADPROLIC p inner join CADORC o on o.NUMLIC = p.NUMLIC"
                          " left join CADEST e on e.CADPRO = p.CADPRO") +
           procedimentoDoMes("p.NUMLIC") + QStringLiteral(" order by p.NUMLIC, p.ITEM, o.NUMORC");
}

// Budget allocations of the items. An allocation shared by several items of the procedure is one
// allocation of the procedure: sent once.
QString sqlDotacoes(const QString &fonte) {
    return QStringLiteral("select distinct p.NUMLIC, dd.CODLO, dd.FUNCAO, dd.SUBFUNCAO, dd.PROGRAMA, dd.PROJATIV,"
                          " dd.CATEGORIA || dd.GRUPO || dd.MODALIDADE || dd.ELEMENTO as NATUREZADESPESA, %1 as CODFONTERECURSOS,"
                          " p.FICHA"
                          " from CADPROLIC p inner join DESDIS dd on dd.FICHA = p.FICHA")
               .arg(fonte) +
           procedimentoDoMes("p.NUMLIC") + QStringLiteral(" order by 1, 9");
}

// The planned amounts of the procedures on their allocations, read apart and matched in memory: the
// table has no index, and joined to every item it was read whole once per item.
QString sqlValoresPrevistos() {
    return QStringLiteral("select distinct fp.NUMLIC, fp.FICHA, fp.VALOR from CADPRO_FICHA_PREVISTA fp") +
           procedimentoDoMes("fp.NUMLIC");
}

// Kind of procurement from the acceptance criterion, tested in this order.
QString tipoLicitacao(const QString &criterio) {
    const QString c = removeAcentos(criterio);
    if (c.contains(u"Maior Preco", Qt::CaseInsensitive)) return QStringLiteral("4");
    if (c.contains(u"Tecnica e Preco", Qt::CaseInsensitive)) return QStringLiteral("3");
    if (c.contains(u"Melhor Tecnica", Qt::CaseInsensitive)) return QStringLiteral("2");
    if (c.contains(u"Menor Preco", Qt::CaseInsensitive)) return QStringLiteral("1");
    return QStringLiteral("1");
}

} // namespace

void TdmGera2017::geraABERLIC() {
    if (!abreArquivo()) return;

    Tabela lotes, itens, itensPorLote, cotacoes, dotacoes;
    const QVector<Valor> mes = parametrosMesEntidade(*this);
    abreConsulta(sqlProcedimentos(), CdsAux, mes);
    if (CdsAux.vazio()) {
        fechaArquivo();
        return;
    }
    abreConsulta(sqlLotes(), lotes, mes);
    abreConsulta(sqlItens(), itens, mes);
    abreConsulta(sqlItensPorLote(), itensPorLote, mes);
    abreConsulta(sqlCotacoes(), cotacoes, mes);
    abreConsulta(sqlDotacoes(expressaoFonte(QStringLiteral("dd"))), dotacoes, mes);
    // By procedure and allocation, the distinct planned amounts in ascending order: an allocation with
    // none is sent once with zero, with several once per amount.
    QHash<QString, QVector<Dinheiro>> valoresPrevistos;
    {
        Tabela t;
        abreConsulta(sqlValoresPrevistos(), t, mes);
        for (; !t.eof(); t.proximo())
            valoresPrevistos[t.texto(QStringLiteral("NUMLIC")) + u'|' + t.texto(QStringLiteral("FICHA"))].append(
                t.dinheiro(QStringLiteral("VALOR")));
        for (QVector<Dinheiro> &v : valoresPrevistos) std::sort(v.begin(), v.end());
    }

    const auto indice = [](const Tabela &t) {
        IndiceLinhas i;
        const int numlic = t.campo(QStringLiteral("NUMLIC"));
        i.monta(t, [&](int linha) { return textoEm(t, linha, numlic); });
        return i;
    };
    const IndiceLinhas porLote = indice(lotes), porItem = indice(itens), porItemLote = indice(itensPorLote),
                       porCotacao = indice(cotacoes), porDotacao = indice(dotacoes);
    const QString periodoRemessa = ctx.textoAno() + ctx.textoMes();
    const QString hintCadastro = QStringLiteral("Informar em: Compras > Cad.Licitação");
    const QString hintPublicacao = QStringLiteral("MÓDULO COMPRAS > LICITAÇÕES > FASES DA LICITAÇÃO > PUBLICAÇÕES");

    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString numlic = CdsAux.texto(QStringLiteral("NUMLIC"));
        const QString exercicio = CdsAux.texto(QStringLiteral("EXERCICIOLICITACAO"));
        const QString processo = CdsAux.texto(QStringLiteral("NROPROCESSOLICITATORIO"));
        const QString procedimento = nomeProcedimento(processo, exercicio);
        const QString modalidade = CdsAux.texto(QStringLiteral("CODMODALIDADELICITACAO"));
        const QString criterio = CdsAux.texto(QStringLiteral("DISCR7"));

        QString natureza = CdsAux.texto(QStringLiteral("REGISTROPRECO")) == u"S" ? QStringLiteral("2") : QStringLiteral("1");
        if (CdsAux.texto(QStringLiteral("CHAMADAPUB")) == u"S") natureza = QStringLiteral("3");
        const QString tipo = modalidade == u"4" ? QStringLiteral(" ") : tipoLicitacao(criterio);
        const QString naturezaObjeto = CdsAux.nulo(QStringLiteral("ESPECIETCE")) ? QStringLiteral("2") : CdsAux.texto(QStringLiteral("ESPECIETCE"));
        const QString regime = naturezaObjeto == u"1" ? CdsAux.texto(QStringLiteral("REGEXE")) : QStringLiteral(" ");
        const QString convidados = modalidade == u"1" ? CdsAux.texto(QStringLiteral("NROCONVIDADOS")) : QStringLiteral(" ");
        const QString pagamento = CdsAux.texto(QStringLiteral("DISCR9"));
        const QString prazo = CdsAux.texto(QStringLiteral("PRAZOEX"));
        const QString micro = CdsAux.texto(QStringLiteral("MICROEMPRESA"));
        const QDate recebimento = CdsAux.data(QStringLiteral("DTREAL"));
        const QDate publicacao = CdsAux.data(QStringLiteral("DTPUB"));

        if (naturezaObjeto == u"1" && regime.trimmed().isEmpty())
            registraErro(QStringLiteral("Regime de execução"), QStringLiteral("NÃO INFORMADO."), false,
                         QStringLiteral("COMPRAS > LICITAÇÕES > CADASTRO DE CONTRATOS"));
        if (pagamento.trimmed().isEmpty())
            registraErro(QStringLiteral("A forma de pagamento da Licitação: ") + procedimento, QStringLiteral("NÃO INFORMADO."), false, hintCadastro);
        if (prazo.trimmed().isEmpty())
            registraErro(QStringLiteral("Prazo de Execução da Licitação: ") + procedimento, QStringLiteral("NÃO INFORMADO."), false, hintCadastro);
        if (recebimento.isValid()) {
            if (recebimento.year() > ctx.ano || (recebimento.year() == ctx.ano && recebimento.month() > ctx.mes))
                registraErro(QStringLiteral("Data prevista para recebimento da documentação"),
                             QStringLiteral("O Exercício e Mês informados não podem ser superiores ao Exercício e Mês de referência da Remessa Mensal."),
                             false, QStringLiteral("Corrigir em: Compras > Cad.Licitação"));
        } else {
            registraErro(QStringLiteral("Data prevista para recebimento da documentação"),
                         QStringLiteral("Nao Informado para a licitação: ") + procedimento, false, hintCadastro);
        }
        if (modalidade != u"4" && !(tipo == u"1" || tipo == u"2" || tipo == u"3" || tipo == u"4"))
            registraErro(QStringLiteral("Tipo de Licitação"), QStringLiteral("Nao Informado para a licitação: ") + procedimento, false, hintCadastro);
        if (!publicacao.isValid())
            registraErro(QStringLiteral("DATA DE PUBLICAÇÃO DO EDITAL NO DIÁRIO OFICIAL"), QStringLiteral("NÃO INFORMADO."), true, hintPublicacao);
        registraErro(QStringLiteral("DATA DE PUBLICAÇÃO DO EDITAL NO VEÍCULO DE DIVULGAÇÃO 1"), QStringLiteral("NÃO INFORMADO."), true, hintPublicacao);
        registraErro(QStringLiteral("NOME DO VEÍCULO DE DIVULGAÇÃO 1"), QStringLiteral("NÃO INFORMADO."), true, hintPublicacao);

        const QString processoPorLote = CdsAux.texto(QStringLiteral("PROCESSOPORLOTE")).trimmed(); // CHAR: padded
        gravaLinha(Registro()
                       .TF(2, "10")
                       .TF(2, ctx.orgaoLicitacao)
                       .ST(5, ctx.unidadeLicitacao)
                       .ST(4, exercicio)
                       .ST(12, processo)
                       .TF(1, modalidade)
                       .ST(10, CdsAux.texto(QStringLiteral("NUMPRO")))
                       .TF(1, natureza)
                       .DS(8, CdsAux.data(QStringLiteral("PROCESSO_DATA")))
                       .DS(8, CdsAux.data(QStringLiteral("DATAE")))
                       .DS(8, publicacao)
                       .DS(8, QStringLiteral(" "))
                       .ST(50, QStringLiteral(" "))
                       .DS(8, QStringLiteral(" "))
                       .ST(50, QStringLiteral(" "))
                       .DS(8, recebimento)
                       .ST(1, tipo)
                       .ST(1, naturezaObjeto)
                       .ST(500, CdsAux.texto(QStringLiteral("DISCR")))
                       .ST(1, regime)
                       .ST(3, convidados)
                       .ST(250, QString())
                       .ST(1, CdsAux.texto(QStringLiteral("PRAZOEXTP")) == u"M" ? QStringLiteral("2") : QStringLiteral("1"))
                       .ST(4, prazo)
                       .ST(80, pagamento)
                       .ST(80, criterio)
                       .ST(1, QStringLiteral("3"))
                       .ST(1, processoPorLote == u"LOTE" ? QStringLiteral("1") : QStringLiteral("2"))
                       .ST(1, micro == u"0" ? QStringLiteral("2") : QStringLiteral("1"))
                       .ST(1, micro == u"1" ? QStringLiteral("1") : QStringLiteral("2"))
                       .ST(1, micro == u"1" ? QStringLiteral("1") : QStringLiteral("2"))
                       .ST(1, CdsAux.texto(QStringLiteral("LIMITECONTRATACAO"))));

        // A procedure with items of both contracting limits has two records 10 in a row; its details are
        // its own, not the limit's: written once, after the last of them.
        const int proxima = CdsAux.posicao() + 1;
        if (proxima < CdsAux.quantidade() && textoEm(CdsAux, proxima, CdsAux.campo(QStringLiteral("NUMLIC"))) == numlic) continue;

        const auto inicio = [&](const char *tipoRegistro) {
            Registro r;
            r.TF(2, QString::fromUtf8(tipoRegistro)).TF(2, ctx.orgaoLicitacao).ST(5, ctx.unidadeLicitacao).ST(4, exercicio).ST(12, processo);
            return r;
        };

        for (int l : porLote.linhas(numlic)) {
            const QString lote = lotes.valorEm(l, lotes.campo(QStringLiteral("NROLOTE"))).texto();
            gravaLinha(inicio("11").ST(4, lote).SE(250, QStringLiteral("LOTE NRO: ") + lote));
        }
        for (int l : porItem.linhas(numlic)) {
            incluiItem(*this, itens.valorEm(l, itens.campo(QStringLiteral("CADPRO"))).texto());
            gravaLinha(inicio("12")
                           .ST(15, somenteNumeros(itens.valorEm(l, itens.campo(QStringLiteral("CODITEM"))).texto()))
                           .ST(5, itens.valorEm(l, itens.campo(QStringLiteral("NROITEM"))).texto()));
        }
        for (int l : porItemLote.linhas(numlic)) {
            incluiItem(*this, itensPorLote.valorEm(l, itensPorLote.campo(QStringLiteral("CADPRO"))).texto());
            const QString lote = itensPorLote.valorEm(l, itensPorLote.campo(QStringLiteral("NROLOTE"))).texto();
            if (lote.isEmpty()) continue;
            gravaLinha(inicio("13").ST(4, lote).ST(15, somenteNumeros(itensPorLote.valorEm(l, itensPorLote.campo(QStringLiteral("CODITEM"))).texto())));
        }
        for (int l : porCotacao.linhas(numlic)) {
            const auto valor = [&](const char *nome) { return cotacoes.valorEm(l, cotacoes.campo(QString::fromUtf8(nome))); };
            incluiItem(*this, valor("CADPRO").texto());
            const QDate data = valor("DTCOTACAO").data();
            if (data.isValid() && data.toString(QStringLiteral("yyyyMM")) > periodoRemessa)
                registraErro(QStringLiteral("Período de Cotação"),
                             QStringLiteral("O Exercício e Mês informados não podem ser superiores ao Exercício e Mês de referência da "
                                            "Remessa Mensal. Verifique a cotação: ") + valor("NUMORC").texto(),
                             false, QStringLiteral("Informar em: Compras > Cota Preços"));
            gravaLinha(inicio("14")
                           .ST(4, valor("NROLOTE").texto())
                           .ST(15, somenteNumeros(valor("CODITEM").texto()))
                           .DS(8, data)
                           .VL(6, Dinheiro())
                           .VL(15, valor("VLITEM").dinheiro(), 4)
                           .VL(14, valor("QUANTIDADE").dinheiro(), 4)
                           .VL(14, Dinheiro()));
        }
        for (int l : porDotacao.linhas(numlic)) {
            const auto texto = [&](const char *nome) { return dotacoes.valorEm(l, dotacoes.campo(QString::fromUtf8(nome))).texto(); };
            const QString codlo = texto("CODLO");
            QVector<Dinheiro> valores = valoresPrevistos.value(numlic + u'|' + texto("FICHA"));
            if (valores.isEmpty()) valores.append(Dinheiro());
            for (const Dinheiro &valor : valores)
                gravaLinha(inicio("16")
                               .TF(2, ctx.codigoOrgao)
                               .ST(5, codlo.mid(2, 2) + u'0' + codlo.mid(4, 2))
                               .TF(2, texto("FUNCAO"))
                               .ST(3, texto("SUBFUNCAO"))
                               .ST(4, texto("PROGRAMA"))
                               .ST(4, texto("PROJATIV"))
                               .ST(4, QStringLiteral(" "))
                               .ST(6, texto("NATUREZADESPESA"))
                               .TF(3, texto("CODFONTERECURSOS"))
                               .VL(14, valor));
        }
    }
    fechaArquivo();
}
