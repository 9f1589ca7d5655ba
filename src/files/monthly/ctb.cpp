// CTB: the entity's bank accounts (every treasury account but the cash accounts, 3111...): accounts
// registered in the month (10), the balance of every account and source with the month's movements by
// kind (20, 21) and the revenue behind them (22), accounts changed (40) and closed (50) in the month.
//
// The court checks that, per account and source, the opening balance plus the inflows minus the outflows
// of the records 21 is the closing balance. The balances come from the cash book (ORDCAI), the movements
// from the statement of each detail account; the computation per account and source is balance/saldos.
// Every statement line is counted once, in the first kind that takes it (a line of no kind goes to 99):
// a line counted twice, or not at all, would break the account's balance. When the closing balance of
// the books differs from the opening balance plus the movements, the file keeps the books' figure and
// the log warns, naming the account and the source.
//
// The revenue behind a receipt (22) comes from the lines of its order that the account itself received
// (an order may be split over several accounts). An order received net of its deductions (FPM less the
// FUNDEB share) is written as what it is: the revenue at its gross amount (1/01) and the deductions as
// deductions (2/02), the two netting to the cash-book line. The details of a movement add up, as written,
// to the movement to the cent: the cents a split leaves go to the details that lost the most.
// Two accounts of the entity under one court code are an error naming both: the court would merge them.
//
// What each line is (revenue, transfer, payment) is read once per file and looked up in memory; the only
// query per detail account is its statement.

#include "balance/saldos.h"
#include "engine/formata.h"
#include "engine/gerador.h"
#include "files/monthly/tesouraria_comum.h"

#include <QHash>
#include <QSet>
#include <map>
#include <tuple>

using namespace tesouraria;
using saldos::Sentido;

namespace {

const QString DicaConta = QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CONTA CORRENTES  - MANUTENÇÃO.");
const QString DicaCodigoTce = QStringLiteral("INFORMAR EM: MÓDULO GERADOR - RELACIONAMENTO DAS CONTAS BANCÁRIAS.");

// Accounts registered in the period (not cash). Parameters: entity, first and last day. An account whose
// agency is missing or not registered is still sent (its record 10 is what opens it at the court); the
// check of the agency then names it.
QString sqlContasNovas() {
    return QStringLiteral(
               "select %1 as CODCTB, dc.CONTA, dc.BANCO, dc.AGENCIA, ag.DVAGENCIA, ag.AGENCIA as AGENCIA_CADASTRADA,"
               " dc.AGENCIA_XML, dc.DVAGENCIA_XML,"
               " dc.CONTA_XML, dc.DV_CONTA_XML, dc.CONTAC, dc.BALCO, dc.TIPOAPLICMG, dc.NOME_COMPLETO,"
               " (select first 1 cv.NUMCONV from CADCONV cv where cv.CONTA = dc.CONTA order by cv.DTASSI, cv.CONVENIO) as NUMCONV,"
               " (select first 1 cv.DTASSI from CADCONV cv where cv.CONTA = dc.CONTA order by cv.DTASSI, cv.CONVENIO) as DTASSI,"
               " (select first 1 c.CONTATCE from CADCLI c) as CONTATCE"
               " from DESCON dc"
               " left join AGENCIA ag on ag.AGENCIA = dc.AGENCIA"
               " where dc.BALCO not like '3111%' and dc.EMPRESA = ? and dc.DTLAN between ? and ?"
               " order by dc.CONTA")
        .arg(expressaoCodigo(QStringLiteral("dc")));
}

// Balance of every detail account (not cash) before (`antes`) or up to a day. Parameters: day, entity.
// The cash book is summed per detail account first: the joins then see one row per account instead of
// every cash-book line of the year.
QString sqlSaldos(const QString &fonte, bool antes) {
    return QStringLiteral("select %1 as CODCTB, b.CONTA, b.CONTAD, %2 as FONTE, sum(b.SALDO) as SALDO"
                          " from (select o.CONTA, o.CONTAD, sum(o.CREDI - o.DEBIT) as SALDO from ORDCAI o"
                          " where o.DTLAN %3 ? group by o.CONTA, o.CONTAD) b"
                          " inner join DESCON_DETALHE c on c.CONTA = b.CONTA and c.CONTAD = b.CONTAD"
                          " inner join DESCON a on a.CONTA = b.CONTA"
                          " where a.BALCO not like '3111%' and a.EMPRESA = ?"
                          " group by 1, 2, 3, 4 order by 1, 2, 3, 4")
        .arg(expressaoCodigo(QStringLiteral("a")), fonte, antes ? QStringLiteral("<") : QStringLiteral("<="));
}

// The budget revenue lines of the revenue orders met in the cash book of the period. Parameters: first
// and last day.
//
// The query starts from the orders of the month's cash book (few) and reaches their revenue lines by
// RECEIT_ORDCRE; starting from the revenue lines would read every collection of the year.
const char *const SqlReceitasDasOrdens =
    "select R.ORDCRE, D.CODRE, coalesce(T.CODRE_ORIGEM, D.CODRE) as ORIGEM, R.FICHADEDUZ,"
    " coalesce(TD.CODRE_ORIGEM, DD.CODRE) as ORIGEM_DEDUZIDA, R.VAREC, R.CONTA, R.CONTAD"
    " from (select distinct o.ORDCRE from ORDCAI o where o.DTLAN between ? and ? and o.ORDCRE is not null) X"
    " inner join RECEIT R on R.ORDCRE = X.ORDCRE"
    " inner join RECDIS D on D.FICHA = R.FICHA"
    " left join RECTAB T on T.CODRE = D.CODRE"
    " left join RECDIS DD on DD.FICHA = R.FICHADEDUZ"
    " left join RECTAB TD on TD.CODRE = DD.CODRE"
    " where D.EXTRA = 'N'"
    " order by R.ORDCRE, R.FICHA";

// The transfers met in the cash book of the period, with both sides' codes and sources.
QString sqlTransferencias(TdmGera2017 &g) {
    return QStringLiteral("select T.NTRANSF, T.CONTAORIGEM, T.CONTADORIGEM, T.CONTADESTINO, T.CONTADDESTINO,"
                          " %1 as CODORIGEM, %2 as FONTEORIGEM, %3 as CODDESTINO, %4 as FONTEDESTINO"
                          " from TRANSFERENCIA T"
                          " left join DESCON O on O.CONTA = T.CONTAORIGEM"
                          " left join DESCON_DETALHE DO on DO.CONTA = T.CONTAORIGEM and DO.CONTAD = T.CONTADORIGEM"
                          " left join DESCON S on S.CONTA = T.CONTADESTINO"
                          " left join DESCON_DETALHE DS on DS.CONTA = T.CONTADESTINO and DS.CONTAD = T.CONTADDESTINO"
                          " where exists (select 1 from ORDCAI x where x.NTRANSF = T.NTRANSF and x.DTLAN + 0 between ? and ?)")
        .arg(expressaoCodigo(QStringLiteral("O")), g.expressaoFonte(QStringLiteral("DO")), expressaoCodigo(QStringLiteral("S")),
             g.expressaoFonte(QStringLiteral("DS")));
}

// The payment orders (by ORDPGSEQ) of the entity met in the cash book of the period that pay budget
// commitments or current extra-budgetary ones (prior-year extra-budgetary payables are reported
// elsewhere). Parameters: first and last day, entity.
//
// The orders of the month's cash book are matched to ORDPAG first (one hash join; ORDPGSEQ has no
// index) and only those orders reach their lines and commitments: testing every order of the year
// against the cash book, and joining every one to its lines, reads the whole year.
const char *const SqlOrdensPagamento =
    "select distinct O.ORDPGSEQ from (select distinct OP.ORDPG, OP.ORDPGSEQ from ORDPAG OP"
    " inner join (select distinct x.ORDPG from ORDCAI x where x.DTLAN between ? and ? and x.ORDPG is not null) X"
    " on X.ORDPG = OP.ORDPGSEQ) O"
    " inner join SUBORD S on S.ORDPG = O.ORDPG"
    " inner join DESPES D on D.PKEMP = S.PKEMP"
    " inner join DESDIS DD on DD.FICHA = D.FICHA"
    " where DD.EMPRESA = ? and (D.TPEM <> 'EX' or (D.TPEM = 'EX' and D.ANO_RESTO is null))";

struct Transferencia {
    QString contaOrigem, contaDestino;
    int contadOrigem = 0, contadDestino = 0;
    QString codOrigem, fonteOrigem, codDestino, fonteDestino;
};

using ChaveDetalhe = std::tuple<QString, QString, QString>; // eDeducao, identificador, natureza

} // namespace

void TdmGera2017::geraCTB() {
    if (!abreArquivo()) return;

    const QDate inicio = primeiroDia(*this), fim = ultimoDia(*this);
    const Valor entidade(ctx.entidade), vInicio(inicio), vFim(fim);
    const QString fonte = expressaoFonte(QStringLiteral("c"));

    // 1. Accounts registered in the month.
    abreConsulta(sqlContasNovas(), CdsAux, {entidade, vInicio, vFim});
    QVector<Registro> registros10;
    for (; !CdsAux.eof(); proximoRegistro()) {
        QString agencia, dvAgencia, conta, dvConta;
        const QString contac = CdsAux.texto(QStringLiteral("CONTAC"));
        if (CdsAux.texto(QStringLiteral("CONTATCE")).trimmed() != u"S") {
            const QString ag = CdsAux.texto(QStringLiteral("AGENCIA"));
            if (!estaVazio(ag)) agencia = ag.section(u'-', 0, 0).trimmed();
            dvAgencia = CdsAux.texto(QStringLiteral("DVAGENCIA")).trimmed();
            if (dvAgencia.isEmpty() && ag.contains(u'-')) dvAgencia = ag.section(u'-', 1).trimmed();
            if (!estaVazio(contac)) conta = contac.section(u'-', 0, 0).trimmed();
            if (contac.contains(u'-')) dvConta = contac.section(u'-', 1).trimmed();
        } else {
            agencia = CdsAux.texto(QStringLiteral("AGENCIA_XML")).trimmed();
            dvAgencia = CdsAux.texto(QStringLiteral("DVAGENCIA_XML")).trimmed();
            conta = CdsAux.texto(QStringLiteral("CONTA_XML")).trimmed();
            dvConta = CdsAux.texto(QStringLiteral("DV_CONTA_XML")).trimmed();
        }
        const QString banco = CdsAux.texto(QStringLiteral("BANCO")).trimmed();
        const QString nome = CdsAux.texto(QStringLiteral("NOME_COMPLETO"));
        if (banco.isEmpty()) registraErro(QStringLiteral("BANCO DA CONTA: ") + contac, QStringLiteral("NÃO INFORMADO."), false, DicaConta);
        // An agency absent from the agencies' registry has no check digit the court can trust.
        const bool agenciaCadastrada = !CdsAux.nulo(QStringLiteral("AGENCIA_CADASTRADA"));
        if (agencia.isEmpty() || (!agenciaCadastrada && CdsAux.texto(QStringLiteral("CONTATCE")).trimmed() != u"S"))
            registraErro(QStringLiteral("AGENCIA DA CONTA: ") + contac, QStringLiteral("NÃO INFORMADO."), false, DicaConta);
        if (estaVazio(nome)) registraErro(QStringLiteral("NOME DA CONTA: ") + contac, QStringLiteral("NÃO INFORMADO."), false, DicaConta);
        if (conta.isEmpty()) registraErro(QStringLiteral("NUMERO DA CONTA: ") + contac, QStringLiteral("NÃO INFORMADO."), false, DicaConta);

        const bool aplicacao = CdsAux.texto(QStringLiteral("BALCO")).startsWith(u"3114");
        const QString convenio = CdsAux.texto(QStringLiteral("NUMCONV"));
        registros10.append(Registro()
                               .TF(2, "10")
                               .ST(20, CdsAux.texto(QStringLiteral("CODCTB")))
                               .TF(2, ctx.codigoOrgao)
                               .TF(3, banco)
                               .ST(6, agencia)
                               .ST(2, dvAgencia)
                               .ST(12, conta)
                               .ST(2, dvConta)
                               .TF(2, aplicacao ? QStringLiteral("02") : QStringLiteral("01"))
                               .ST(2, aplicacao ? CdsAux.texto(QStringLiteral("TIPOAPLICMG")) : QString())
                               .ST(2, QString())
                               .ST(50, nome.left(50))
                               .TF(1, estaVazio(convenio) ? QStringLiteral("2") : QStringLiteral("1"))
                               .ST(30, convenio)
                               .DS(8, CdsAux.data(QStringLiteral("DTASSI"))));
    }

    // Two accounts under one court code would be one account at the court: their balances merged, and the
    // closing of either read as the closing of both. The file cannot tell them apart; the clerk must.
    abreConsulta(QStringLiteral("select %1 as CODCTB, dc.CONTA from DESCON dc where dc.EMPRESA = ? and dc.BALCO not like '3111%'"
                                " order by 1, 2")
                     .arg(expressaoCodigo(QStringLiteral("dc"))),
                 CdsAux, {entidade});
    {
        QString codigoAnterior, contasDoCodigo;
        int quantas = 0;
        auto avisa = [&] {
            if (quantas > 1)
                registraErro(QStringLiteral("CÓDIGO TCE DA CONTA: ") + codigoAnterior,
                             QStringLiteral("O código %1 está informado para mais de uma conta bancária: %2.").arg(codigoAnterior, contasDoCodigo),
                             false, DicaCodigoTce);
        };
        for (; !CdsAux.eof(); CdsAux.proximo()) {
            const QString codigo = CdsAux.texto(QStringLiteral("CODCTB")).trimmed();
            const QString contaBanco = CdsAux.texto(QStringLiteral("CONTA")).trimmed();
            if (codigo != codigoAnterior || quantas == 0) {
                avisa();
                codigoAnterior = codigo;
                contasDoCodigo = contaBanco;
                quantas = 1;
            } else {
                contasDoCodigo += QStringLiteral(" e ") + contaBanco;
                ++quantas;
            }
        }
        avisa();
    }

    // What each statement line may be: read once.
    QHash<int64_t, QVector<ReceitaOrdem>> receitas;
    {
        Tabela t;
        abreConsulta(QString::fromLatin1(SqlReceitasDasOrdens), t, {vInicio, vFim});
        for (; !t.eof(); t.proximo()) {
            ReceitaOrdem r;
            r.codre = t.texto(QStringLiteral("CODRE"));
            r.natureza = natureza(t.texto(QStringLiteral("ORIGEM")));
            r.deducao = !t.nulo(QStringLiteral("FICHADEDUZ"));
            r.naturezaDeduzida = natureza(t.texto(QStringLiteral("ORIGEM_DEDUZIDA")));
            r.valor = t.dinheiro(QStringLiteral("VAREC"));
            r.conta = t.texto(QStringLiteral("CONTA")).trimmed();
            r.contad = int(t.inteiro(QStringLiteral("CONTAD")));
            receitas[t.inteiro(QStringLiteral("ORDCRE"))].append(r);
        }
    }
    QSet<int64_t> ordensDeTransferenciaEntidade;
    {
        Tabela t;
        abreConsulta(QStringLiteral("select o.ORDCRE from ORDCRE o where o.TRANSFENTIDADE is not null"), t);
        for (; !t.eof(); t.proximo()) ordensDeTransferenciaEntidade.insert(t.inteiro(QStringLiteral("ORDCRE")));
    }
    QHash<int64_t, Transferencia> transferencias;
    {
        Tabela t;
        abreConsulta(sqlTransferencias(*this), t, {vInicio, vFim});
        for (; !t.eof(); t.proximo())
            transferencias.insert(t.inteiro(QStringLiteral("NTRANSF")),
                                  {t.texto(QStringLiteral("CONTAORIGEM")), t.texto(QStringLiteral("CONTADESTINO")),
                                   int(t.inteiro(QStringLiteral("CONTADORIGEM"))), int(t.inteiro(QStringLiteral("CONTADDESTINO"))),
                                   t.texto(QStringLiteral("CODORIGEM")), t.texto(QStringLiteral("FONTEORIGEM")).trimmed(),
                                   t.texto(QStringLiteral("CODDESTINO")), t.texto(QStringLiteral("FONTEDESTINO")).trimmed()});
    }
    QSet<int64_t> ordensPagamento;
    {
        Tabela t;
        abreConsulta(QString::fromLatin1(SqlOrdensPagamento), t, {vInicio, vFim, entidade});
        for (; !t.eof(); t.proximo()) ordensPagamento.insert(t.inteiro(QStringLiteral("ORDPGSEQ")));
    }

    // 2. Opening balances.
    saldos::Apuracao apuracao;
    abreConsulta(sqlSaldos(fonte, true), CdsAux, {vInicio, entidade});
    for (; !CdsAux.eof(); proximoRegistro())
        apuracao.somaInicial(CdsAux.texto(QStringLiteral("CODCTB")), CdsAux.texto(QStringLiteral("FONTE")).trimmed(),
                             CdsAux.dinheiro(QStringLiteral("SALDO")));

    // 3. Closing balances and, per detail account, its statement of the month.
    std::map<int, std::map<ChaveDetalhe, Dinheiro>> detalhes; // by movement number
    auto somaDetalhe = [&](int numero, const QString &eDed, const QString &ident, const QString &nat, Dinheiro v) {
        detalhes[numero][{eDed, ident, nat}] += v;
    };
    Tabela extrato;
    const QString sqlExtrato = QStringLiteral(
        "select E.NLANC, E.DEBIT, E.CREDIT, E.ORDCRE, E.NTRANSF, E.ORDPG, E.CHEQN"
        " from EXTRATO_DESCON_DETALHE(?, ?, '%', ?, ?, 'A', '', '') E where E.DEBIT <> 0 or E.CREDIT <> 0");
    const QString textoInicio = textoProcedimento(inicio), textoFim = textoProcedimento(fim);

    abreConsulta(sqlSaldos(fonte, false), CdsAux, {vFim, entidade});
    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString codCtb = CdsAux.texto(QStringLiteral("CODCTB"));
        const QString fonteConta = CdsAux.texto(QStringLiteral("FONTE")).trimmed();
        const QString conta = CdsAux.texto(QStringLiteral("CONTA"));
        const int contad = int(CdsAux.inteiro(QStringLiteral("CONTAD")));
        apuracao.somaFinalRegistrado(codCtb, fonteConta, CdsAux.dinheiro(QStringLiteral("SALDO")));
        if (textoInicio.isEmpty() || textoFim.isEmpty()) continue;

        abreConsulta(sqlExtrato, extrato, {Valor(QString::number(contad)), Valor(conta), Valor(textoInicio), Valor(textoFim)});
        for (; !extrato.eof(); extrato.proximo()) {
            const Dinheiro debito = extrato.dinheiro(QStringLiteral("DEBIT")), credito = extrato.dinheiro(QStringLiteral("CREDIT"));
            const Dinheiro liquido = credito - debito;
            if (liquido.zero()) continue;
            const bool entrada = liquido > Dinheiro();
            const Dinheiro valor = liquido.absoluto();
            const bool temTransf = !extrato.nulo(QStringLiteral("NTRANSF"));
            const bool temOrdcre = !extrato.nulo(QStringLiteral("ORDCRE"));
            const int64_t ordcre = extrato.inteiro(QStringLiteral("ORDCRE"));
            const QVector<ReceitaOrdem> *rec = nullptr;
            if (temOrdcre) {
                auto it = receitas.constFind(ordcre);
                if (it != receitas.constEnd()) rec = &it.value();
            }

            saldos::Movimento m{codCtb, fonteConta, entrada ? Sentido::Entrada : Sentido::Saida, QStringLiteral("99"), valor, {}, {}};
            // Revenue lines of the order that make this line a kind with revenue details, and their key.
            QVector<const ReceitaOrdem *> linhasReceita;
            bool deducao = false;
            // Deductions carried inside a receipt (an order received net of them): written apart, as 2/02.
            QVector<const ReceitaOrdem *> deducoesDaEntrada;
            // Only the lines of the order this detail account received explain its line.
            const QVector<const ReceitaOrdem *> daConta =
                rec ? linhasDaConta(*rec, conta, contad) : QVector<const ReceitaOrdem *>();

            // A transfer between two different accounts: the counterpart is the other side.
            const Transferencia *tr = nullptr;
            if (temTransf && !temOrdcre) {
                auto it = transferencias.constFind(extrato.inteiro(QStringLiteral("NTRANSF")));
                if (it != transferencias.constEnd() && it->contaOrigem != it->contaDestino) tr = &it.value();
            }
            auto contrapartida = [&](const Transferencia &t) {
                const bool souOrigem = t.contaOrigem == conta && t.contadOrigem == contad;
                m.contaContrapartida = souOrigem ? t.codDestino : t.codOrigem;
                m.fonteContrapartida = souOrigem ? t.fonteDestino : t.fonteOrigem;
            };

            if (entrada) {
                if (credito > Dinheiro() && !temTransf && !daConta.isEmpty()) {
                    QVector<const ReceitaOrdem *> brutas, deducoes;
                    for (const ReceitaOrdem *r : daConta) (r->ehDeducao() ? deducoes : brutas).append(r);
                    // An order of deductions alone (a deduction given back) keeps the revenue reading.
                    if (brutas.isEmpty()) {
                        brutas = daConta;
                        deducoes.clear();
                    }
                    bool todasAplicacao = true, algumaAplicacao = false;
                    Dinheiro bruto, deduzido;
                    for (const ReceitaOrdem *r : brutas) {
                        if (receitaAplicacao(r->codre)) algumaAplicacao = true;
                        else todasAplicacao = false;
                        bruto += r->valor;
                    }
                    for (const ReceitaOrdem *r : deducoes) deduzido -= r->valor; // deductions are stored negative
                    m.tipo = todasAplicacao ? QStringLiteral("04") : QStringLiteral("01");
                    if (!todasAplicacao) {
                        for (const ReceitaOrdem *r : brutas)
                            if (!receitaAplicacao(r->codre)) linhasReceita.append(r);
                        // Received net of its deductions: the revenue at its gross amount, the deductions
                        // apart. When the figures do not meet (part of the order elsewhere), the line is
                        // the revenue's alone, split over the revenue lines.
                        if (!deducoes.isEmpty() && !algumaAplicacao && deduzido > Dinheiro() && bruto - deduzido == valor) {
                            m.valor = bruto;
                            deducoesDaEntrada = deducoes;
                        }
                    }
                } else if (tr) {
                    m.tipo = QStringLiteral("05");
                    contrapartida(*tr);
                } else if (temOrdcre && ordensDeTransferenciaEntidade.contains(ordcre)) {
                    m.tipo = QStringLiteral("12");
                }
            } else {
                if (credito < Dinheiro() && !temTransf && !daConta.isEmpty()) {
                    for (const ReceitaOrdem *r : daConta)
                        if (r->codre.startsWith(u'9')) linhasReceita.append(r);
                    if (!linhasReceita.isEmpty()) {
                        m.tipo = QStringLiteral("02");
                        deducao = true;
                    } else {
                        for (const ReceitaOrdem *r : daConta)
                            if (!receitaAplicacao(r->codre) && !r->deducao) linhasReceita.append(r);
                        if (!linhasReceita.isEmpty()) m.tipo = QStringLiteral("03");
                    }
                } else if (tr) {
                    m.tipo = QStringLiteral("06");
                    contrapartida(*tr);
                } else if (debito > Dinheiro() && !temTransf && !extrato.nulo(QStringLiteral("ORDPG")) &&
                           extrato.texto(QStringLiteral("CHEQN")) != u"DESCON" &&
                           ordensPagamento.contains(extrato.inteiro(QStringLiteral("ORDPG")))) {
                    m.tipo = QStringLiteral("08");
                }
            }

            // Splits `total` over the lines by their amounts into the details of movement `numero`.
            auto detalha = [&](int numero, Dinheiro total, const QVector<const ReceitaOrdem *> &linhas, bool comoDeducao) {
                QVector<Dinheiro> pesos;
                for (const ReceitaOrdem *r : linhas) pesos.append(r->valor);
                const QVector<Dinheiro> partes = reparte(total, pesos);
                for (int i = 0; i < linhas.size(); ++i) {
                    const ReceitaOrdem &r = *linhas[i];
                    if (comoDeducao)
                        somaDetalhe(numero, QStringLiteral("1"), identificadorDeducao(r.codre),
                                    r.naturezaDeduzida.isEmpty() ? r.natureza : r.naturezaDeduzida, partes[i]);
                    else
                        somaDetalhe(numero, QStringLiteral("2"), QString(), r.natureza, partes[i]);
                }
            };
            const int numero = apuracao.movimenta(m);
            if (!linhasReceita.isEmpty()) detalha(numero, m.valor, linhasReceita, deducao);
            if (!deducoesDaEntrada.isEmpty()) {
                const Dinheiro deduzido = m.valor - valor;
                const int numeroDeducao =
                    apuracao.movimenta({codCtb, fonteConta, Sentido::Saida, QStringLiteral("02"), deduzido, {}, {}});
                detalha(numeroDeducao, deduzido, deducoesDaEntrada, true);
            }
        }
    }

    // 4. Writing.
    for (const Registro &r : registros10) gravaLinha(r);
    for (const saldos::Saldo &s : apuracao.saldos()) {
        gravaLinha(Registro()
                       .TF(2, "20")
                       .TF(2, ctx.codigoOrgao)
                       .ST(20, s.conta)
                       .TF(3, s.fonte)
                       .VL(14, s.inicial)
                       .VL(14, s.finalInformado()));
        if (!s.confere())
            registraErro(QStringLiteral("SALDO FINAL DA CONTA: ") + s.conta + QStringLiteral(" FONTE: ") + s.fonte,
                         QStringLiteral("O saldo final da conta %1 na fonte %2 (%3) difere do saldo inicial mais as movimentações do mês (%4).")
                             .arg(s.conta, s.fonte, formataValor(2, s.finalInformado()), formataValor(2, s.final())),
                         true, QStringLiteral("Verificar os lançamentos da conta em: Módulo Contas - Conta Correntes - Extrato."));
        for (const saldos::LinhaMovimento &l : s.movimentos) {
            if (l.valor.zero()) continue;
            gravaLinha(Registro()
                           .TF(2, "21")
                           .ST(20, s.conta)
                           .TF(3, s.fonte)
                           .ST(15, l.numero)
                           .TF(1, l.sentido == Sentido::Entrada ? QStringLiteral("1") : QStringLiteral("2"))
                           .TF(2, l.tipo)
                           .VL(14, l.valor)
                           .ST(20, l.contaContrapartida)
                           .ST(3, l.fonteContrapartida));
            static const QSet<QString> comDetalhe = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                                      QStringLiteral("15"), QStringLiteral("16")};
            if (!comDetalhe.contains(l.tipo)) continue;
            auto it = detalhes.find(l.numero);
            if (it == detalhes.end()) continue;
            // The details add up to their movement as written, to the cent.
            QVector<Dinheiro> exatos;
            for (const auto &par : it->second) exatos.append(par.second);
            const QVector<Dinheiro> escritos = distribuiCentavos(l.valor, exatos);
            int i = 0;
            for (const auto &[chave, exato] : it->second) {
                (void)exato;
                gravaLinha(Registro()
                               .TF(2, "22")
                               .ST(15, l.numero)
                               .IN(1, std::get<0>(chave))
                               .ST(2, std::get<1>(chave))
                               .ST(8, std::get<2>(chave))
                               .VL(14, escritos[i++]));
            }
        }
    }

    // Accounts changed (not registered) and closed in the month.
    const Valor mes(ctx.mes), ano(ctx.ano);
    abreConsulta(QStringLiteral("select dc.CONTA, %1 as CODCTB, dc.NOME_COMPLETO,"
                                " (select first 1 cv.NUMCONV from CADCONV cv where cv.CONTA = dc.CONTA order by cv.DTASSI, cv.CONVENIO) as NUMCONV,"
                                " (select first 1 cv.DTASSI from CADCONV cv where cv.CONTA = dc.CONTA order by cv.DTASSI, cv.CONVENIO) as DTASSI"
                                " from DESCON dc where dc.EMPRESA = ? and dc.BALCO not like '3111%'"
                                " and extract(month from dc.DT_ALTERAR) = ? and extract(year from dc.DT_ALTERAR) = ?"
                                " and (dc.DTLAN is null or extract(month from dc.DTLAN) <> ? or extract(year from dc.DTLAN) <> ?)"
                                " order by 2")
                     .arg(expressaoCodigo(QStringLiteral("dc"))),
                 CdsAux, {entidade, mes, ano, mes, ano});
    for (; !CdsAux.eof(); proximoRegistro())
        gravaLinha(Registro()
                       .TF(2, "40")
                       .ST(2, ctx.codigoOrgao)
                       .ST(20, CdsAux.texto(QStringLiteral("CODCTB")))
                       .ST(50, CdsAux.texto(QStringLiteral("NOME_COMPLETO")))
                       .ST(30, CdsAux.texto(QStringLiteral("NUMCONV")))
                       .DS(8, CdsAux.data(QStringLiteral("DTASSI"))));
    abreConsulta(QStringLiteral("select dc.CONTA, %1 as CODCTB, dc.DATA_ENCERRA from DESCON dc"
                                " where dc.EMPRESA = ? and dc.BALCO not like '3111%'"
                                " and extract(month from dc.DATA_ENCERRA) = ? and extract(year from dc.DATA_ENCERRA) = ?"
                                " order by 2")
                     .arg(expressaoCodigo(QStringLiteral("dc"))),
                 CdsAux, {entidade, mes, ano});
    for (; !CdsAux.eof(); proximoRegistro())
        gravaLinha(Registro()
                       .TF(2, "50")
                       .ST(2, ctx.codigoOrgao)
                       .ST(20, CdsAux.texto(QStringLiteral("CODCTB")))
                       .ST(1, QStringLiteral("E"))
                       .DS(8, CdsAux.data(QStringLiteral("DATA_ENCERRA"))));

    fechaArquivo();
}
