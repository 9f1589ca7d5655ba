// CAIXA: the entity's cash accounts (balance-sheet accounts 3111...): the organ's opening and closing cash
// (10), the same by source of funds (11), the month's receipts, transfers and cash payments by source
// (12) and the revenue behind the receipts (13).
//
// The balances come from the cash book (ORDCAI) of the cash accounts, the movements from the revenue
// entries, transfers and payment splits that name a cash account; per source, balance/saldos checks that
// the opening balance plus the movements gives the closing balance of the books. A difference is an error
// naming the source, the amount and the cash-book entries that fit none of the kinds of the layout
// (extra-budgetary money kept in cash, a revenue reversal): the court would reject the file, so the run
// must not pass it as good (the books' figure is still what is written). Every movement is taken from
// the same period as the balances (in January from the 2nd: the entries of the 1st open the books), so
// that a movement is never counted both in the opening balance and in the month.

#include "balance/saldos.h"
#include "engine/formata.h"
#include "engine/gerador.h"
#include "files/monthly/tesouraria_comum.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <map>
#include <tuple>

using namespace tesouraria;
using saldos::Sentido;

namespace {

// Cash balance of the entity before (`antes`) or up to a day, in all (`fonte` empty) or by source.
// Parameters: entity, day.
QString sqlSaldoCaixa(const QString &fonte, bool antes) {
    const QString comparacao = antes ? QStringLiteral("<") : QStringLiteral("<=");
    if (fonte.isEmpty())
        return QStringLiteral("select sum(b.CREDI - b.DEBIT) as SALDO from ORDCAI b inner join DESCON a on a.CONTA = b.CONTA"
                              " where a.BALCO like '3111%' and a.EMPRESA = ? and b.DTLAN %1 ?")
            .arg(comparacao);
    return QStringLiteral("select %1 as FONTE, sum(b.CREDI - b.DEBIT) as SALDO from ORDCAI b"
                          " inner join DESCON_DETALHE c on c.CONTA = b.CONTA and c.CONTAD = b.CONTAD"
                          " inner join DESCON a on a.CONTA = b.CONTA"
                          " where a.BALCO like '3111%' and a.EMPRESA = ? and b.DTLAN %2 ?"
                          " group by 1 order by 1")
        .arg(fonte, comparacao);
}

using ChaveDetalhe = std::tuple<QString, QString, QString>; // eDeducao, identificador, natureza

} // namespace

void TdmGera2017::geraCAIXA() {
    if (!abreArquivo()) return;

    const QDate inicio = primeiroDia(*this), fim = ultimoDia(*this);
    const Valor entidade(ctx.entidade), vInicio(inicio), vFim(fim);
    const QString orgao = ctx.codigoOrgao;

    // 1. The organ's cash.
    Dinheiro inicialOrgao, finalOrgao;
    abreConsulta(sqlSaldoCaixa({}, true), CdsAux, {entidade, vInicio});
    if (!CdsAux.eof()) inicialOrgao = CdsAux.dinheiro(QStringLiteral("SALDO"));
    abreConsulta(sqlSaldoCaixa({}, false), CdsAux, {entidade, vFim});
    if (!CdsAux.eof()) finalOrgao = CdsAux.dinheiro(QStringLiteral("SALDO"));

    // 2. By source: opening balances first, then closing balances.
    const QString fonte = expressaoFonte(QStringLiteral("c"));
    saldos::Apuracao apuracao;
    abreConsulta(sqlSaldoCaixa(fonte, true), CdsAux, {entidade, vInicio});
    for (; !CdsAux.eof(); proximoRegistro())
        apuracao.somaInicial(orgao, CdsAux.texto(QStringLiteral("FONTE")).trimmed(), CdsAux.dinheiro(QStringLiteral("SALDO")));
    abreConsulta(sqlSaldoCaixa(fonte, false), CdsAux, {entidade, vFim});
    for (; !CdsAux.eof(); proximoRegistro())
        apuracao.somaFinalRegistrado(orgao, CdsAux.texto(QStringLiteral("FONTE")).trimmed(), CdsAux.dinheiro(QStringLiteral("SALDO")));

    // 3. The movements of the month, each query once for the entity, by source.
    std::map<int, std::map<ChaveDetalhe, Dinheiro>> detalhes;
    Tabela t;
    // 1/01: revenue received into cash, with its nature (a deduction by the line it reduces).
    abreConsulta(QStringLiteral("select %1 as FONTE, case when R.FICHADEDUZ is not null then '1' else '2' end as EDEDUCAO,"
                                " RD.CODRE, DD.CODRE as CODRE_DEDUZIDO, sum(R.VAREC) as VALOR"
                                " from RECEIT R"
                                " inner join RECDIS RD on RD.FICHA = R.FICHA"
                                " inner join DESCON a on a.CONTA = R.CONTA"
                                " inner join DESCON_DETALHE c on c.CONTA = R.CONTA and c.CONTAD = R.CONTAD"
                                " left join RECDIS DD on DD.FICHA = R.FICHADEDUZ"
                                " where a.BALCO like '3111%' and a.EMPRESA = ? and R.VAREC > 0 and RD.EXTRA = 'N'"
                                " and R.DTLAN between ? and ?"
                                " group by 1, 2, 3, 4 order by 1, 2, 3, 4")
                     .arg(fonte),
                 t, {entidade, vInicio, vFim});
    for (; !t.eof(); t.proximo()) {
        const Dinheiro v = t.dinheiro(QStringLiteral("VALOR"));
        const int numero = apuracao.movimenta({orgao, t.texto(QStringLiteral("FONTE")).trimmed(), Sentido::Entrada, QStringLiteral("01"), v, {}, {}});
        const bool deducao = t.texto(QStringLiteral("EDEDUCAO")) == u"1";
        const QString codre = t.texto(QStringLiteral("CODRE"));
        detalhes[numero][{t.texto(QStringLiteral("EDEDUCAO")), deducao ? identificadorDeducao(codre) : QString(),
                          natureza(deducao ? t.texto(QStringLiteral("CODRE_DEDUZIDO")) : codre)}] += v;
    }
    // 1/03 and 2/04: transfers into and out of the cash accounts, with the other side as counterpart.
    for (const bool recebida : {true, false}) {
        const QString caixa = recebida ? QStringLiteral("CONTADESTINO") : QStringLiteral("CONTAORIGEM");
        const QString caixaD = recebida ? QStringLiteral("CONTADDESTINO") : QStringLiteral("CONTADORIGEM");
        const QString outra = recebida ? QStringLiteral("CONTAORIGEM") : QStringLiteral("CONTADESTINO");
        const QString outraD = recebida ? QStringLiteral("CONTADORIGEM") : QStringLiteral("CONTADDESTINO");
        abreConsulta(QStringLiteral("select %1 as FONTE, %2 as CODOUTRA, %3 as FONTEOUTRA, coalesce(sum(T.VALOR), 0) as VALOR"
                                    " from TRANSFERENCIA T"
                                    " inner join DESCON a on a.CONTA = T.%4"
                                    " inner join DESCON_DETALHE c on c.CONTA = T.%4 and c.CONTAD = T.%5"
                                    " left join DESCON o on o.CONTA = T.%6"
                                    " left join DESCON_DETALHE co on co.CONTA = T.%6 and co.CONTAD = T.%7"
                                    " where a.BALCO like '3111%' and a.EMPRESA = ? and T.DTLAN between ? and ?"
                                    " group by 1, 2, 3 order by 1, 2, 3")
                         .arg(fonte, expressaoCodigo(QStringLiteral("o")), expressaoFonte(QStringLiteral("co")), caixa, caixaD, outra, outraD),
                     t, {entidade, vInicio, vFim});
        for (; !t.eof(); t.proximo())
            apuracao.movimenta({orgao, t.texto(QStringLiteral("FONTE")).trimmed(), recebida ? Sentido::Entrada : Sentido::Saida,
                                recebida ? QStringLiteral("03") : QStringLiteral("04"), t.dinheiro(QStringLiteral("VALOR")),
                                t.texto(QStringLiteral("CODOUTRA")), t.texto(QStringLiteral("FONTEOUTRA")).trimmed()});
    }
    // 2/06: budget payments made from a cash account (the withheld parts are no payment).
    abreConsulta(QStringLiteral("select %1 as FONTE, sum(A.VALOR) as VALOR"
                                " from RATEIO_PAGAMENTO A"
                                " inner join ORDPAG OP on OP.ORDPG = A.ORDPG"
                                " inner join DESPES D on D.PKEMP = A.PKEMP"
                                " inner join DESDIS B on B.FICHA = D.FICHA"
                                " inner join DESCON cx on cx.CONTA = A.CONTA"
                                " inner join DESCON_DETALHE c on c.CONTA = A.CONTA and c.CONTAD = A.CONTAD"
                                " where cx.BALCO like '3111%' and B.EMPRESA = ? and B.EXTRA = 'N'"
                                " and (A.CHEQN is null or A.CHEQN <> 'DESCONTO') and A.DTLAN between ? and ?"
                                " group by 1 order by 1")
                     .arg(fonte),
                 t, {entidade, vInicio, vFim});
    for (; !t.eof(); t.proximo())
        apuracao.movimenta({orgao, t.texto(QStringLiteral("FONTE")).trimmed(), Sentido::Saida, QStringLiteral("06"),
                            t.dinheiro(QStringLiteral("VALOR")), {}, {}});

    // The cash-book entries that none of the kinds above takes (extra-budgetary money kept in cash, a
    // revenue reversal, a loose entry): they are what leaves a source unbalanced, and the clerk is told
    // which they are. Read only when a source does not balance.
    QHash<QString, QStringList> semTipo; // source -> "entry (amount)"
    if (!apuracao.divergentes().empty()) {
        QSet<int64_t> ordensReceita, ordensPagamento;
        abreConsulta(QStringLiteral("select distinct R.ORDCRE from RECEIT R inner join RECDIS RD on RD.FICHA = R.FICHA"
                                    " inner join DESCON a on a.CONTA = R.CONTA"
                                    " where a.BALCO like '3111%' and a.EMPRESA = ? and R.VAREC > 0 and RD.EXTRA = 'N'"
                                    " and R.ORDCRE is not null and R.DTLAN between ? and ?"),
                     t, {entidade, vInicio, vFim});
        for (; !t.eof(); t.proximo()) ordensReceita.insert(t.inteiro(QStringLiteral("ORDCRE")));
        abreConsulta(QStringLiteral("select distinct A.ORDPGSEQ from RATEIO_PAGAMENTO A"
                                    " inner join DESPES D on D.PKEMP = A.PKEMP inner join DESDIS B on B.FICHA = D.FICHA"
                                    " inner join DESCON cx on cx.CONTA = A.CONTA"
                                    " where cx.BALCO like '3111%' and B.EMPRESA = ? and B.EXTRA = 'N' and A.ORDPGSEQ is not null"
                                    " and A.DTLAN between ? and ?"),
                     t, {entidade, vInicio, vFim});
        for (; !t.eof(); t.proximo()) ordensPagamento.insert(t.inteiro(QStringLiteral("ORDPGSEQ")));
        abreConsulta(QStringLiteral("select %1 as FONTE, b.ID, b.NLANC, b.CREDI - b.DEBIT as VALOR, b.ORDCRE, b.NTRANSF, b.ORDPG"
                                    " from ORDCAI b"
                                    " inner join DESCON_DETALHE c on c.CONTA = b.CONTA and c.CONTAD = b.CONTAD"
                                    " inner join DESCON a on a.CONTA = b.CONTA"
                                    " where a.BALCO like '3111%' and a.EMPRESA = ? and b.DTLAN between ? and ?"
                                    " order by b.DTLAN, b.ID")
                         .arg(fonte),
                     t, {entidade, vInicio, vFim});
        for (; !t.eof(); t.proximo()) {
            const Dinheiro v = t.dinheiro(QStringLiteral("VALOR"));
            if (v.zero()) continue;
            const bool receita = v > Dinheiro() && !t.nulo(QStringLiteral("ORDCRE")) && ordensReceita.contains(t.inteiro(QStringLiteral("ORDCRE")));
            const bool transferencia = !t.nulo(QStringLiteral("NTRANSF"));
            const bool pagamento = v < Dinheiro() && !t.nulo(QStringLiteral("ORDPG")) && ordensPagamento.contains(t.inteiro(QStringLiteral("ORDPG")));
            if (receita || transferencia || pagamento) continue;
            const QString nlanc = t.texto(QStringLiteral("NLANC")).trimmed();
            semTipo[t.texto(QStringLiteral("FONTE")).trimmed()].append(
                QStringLiteral("%1 (%2)").arg(nlanc.isEmpty() ? t.texto(QStringLiteral("ID")) : nlanc, formataValor(2, v)));
        }
    }

    // 4. Writing.
    gravaLinha(Registro().TF(2, "10").TF(2, orgao).VL(14, inicialOrgao).VL(14, finalOrgao));
    for (const saldos::Saldo &s : apuracao.saldos()) {
        gravaLinha(Registro().TF(2, "11").TF(3, s.fonte).VL(14, s.inicial).VL(14, s.finalInformado()));
        // The court rejects a cash file whose sources do not balance: an error, with the difference and the
        // entries of the cash book that no kind of cash movement takes.
        if (!s.confere()) {
            const QStringList entradas = semTipo.value(s.fonte);
            const QString causa =
                entradas.isEmpty()
                    ? QStringLiteral(" Diferença de %1; nenhum lançamento do caixa fora dos tipos de movimentação: verificar as "
                                     "movimentações do mês que não estão no livro caixa.")
                          .arg(formataValor(2, *s.finalRegistrado - s.final()))
                    : QStringLiteral(" Diferença de %1; lançamentos do caixa que não cabem em nenhum tipo de movimentação do caixa: %2.")
                          .arg(formataValor(2, *s.finalRegistrado - s.final()), entradas.join(QStringLiteral(", ")));
            registraErro(QStringLiteral("SALDO FINAL DO CAIXA: FONTE ") + s.fonte,
                         QStringLiteral("O saldo final do caixa do órgão %1 na fonte %2 (%3) difere do saldo inicial mais as movimentações do mês (%4).")
                                 .arg(orgao, s.fonte, formataValor(2, s.finalInformado()), formataValor(2, s.final())) +
                             causa,
                         false, QStringLiteral("Verificar os lançamentos das contas caixa em: Módulo Contas - Conta Correntes - Extrato."));
        }
        for (const saldos::LinhaMovimento &l : s.movimentos) {
            if (l.valor.zero()) continue;
            gravaLinha(Registro()
                           .TF(2, "12")
                           .ST(15, l.numero)
                           .TF(3, s.fonte)
                           .TF(1, l.sentido == Sentido::Entrada ? QStringLiteral("1") : QStringLiteral("2"))
                           .TF(2, l.tipo)
                           .ST(50, QString())
                           .VL(14, l.valor)
                           .ST(20, l.contaContrapartida)
                           .ST(3, l.fonteContrapartida));
            if (l.tipo != u"01") continue;
            auto it = detalhes.find(l.numero);
            if (it == detalhes.end()) continue;
            for (const auto &[chave, valor] : it->second)
                gravaLinha(Registro()
                               .TF(2, "13")
                               .ST(15, l.numero)
                               .IN(2, std::get<0>(chave))
                               .ST(2, std::get<1>(chave))
                               .ST(8, std::get<2>(chave))
                               .VL(14, valor));
        }
    }
    fechaArquivo();
}
