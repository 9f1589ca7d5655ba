// Annulled extra-budgetary payments of the scaled town: per block an INSS complement paid to the
// government in April (extra-budgetary commitment, liquidation, order, bank document, payment split and
// its bank line), found paid twice and annulled in May: the annulling order, its negative split and the
// amount back in the bank account. The bank account ends May as it would without the payment.

#include "demo/escala.h"

#include "data/dinheiro.h"
#include "data/fb.h"

#include <QDate>

namespace demo {

namespace {

constexpr int PrimeiroPagamento = 950001; // commitment, order, document and split of the payment
constexpr int PrimeiraAnulacao = 960001;  // order and split of its annulment
constexpr int PrimeiroLancamento = 30000001;
constexpr int FichaInss = 5101; // the demo's extra-budgetary expense line of the INSS withheld

} // namespace

int64_t geraAnulacoesExtra(fb::Banco &banco, int ano, int blocos) {
    if (blocos <= 0) return 0;
    fb::Transacao tr(banco);
    if (!fb::escalar(tr, QStringLiteral("SELECT 1 FROM DESDIS WHERE FICHA = ? AND EXTRA = 'S'"), {FichaInss}).inteiro()) return 0;
    fb::Comando empenho(tr, QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, VAPAG, DTPAG, FICHA, CODIF, PRODU)"
                                           " VALUES (?, ?, ?, 'EX', ?, ?, ?, ?, 1, ?)"));
    fb::Comando liquidacao(tr, QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, VAPAG, DESCO) VALUES (?, 1, 1, ?, ?, ?, 0)"));
    fb::Comando ordem(tr, QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, PRODU, COMP, VALOR, DATAE, DTPAG, ORDPG_ANULA)"
                                         " VALUES (?, ?, 1, ?, 'S', ?, ?, ?, ?)"));
    fb::Comando linhaOrdem(tr, QStringLiteral("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (?, ?, 1)"));
    fb::Comando documento(tr, QStringLiteral("INSERT INTO CHEQORD (CHEQORD, CHEQN, TIPODOCFINAN) VALUES (?, ?, '5')"));
    fb::Comando rateio(tr, QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CONTAD,"
                                          " VALOR, DESCO, DTLAN, CHEQN, CHEQORDR, TIPODOCFINAN) VALUES (?, ?, ?, ?, ?, 1, 1, '1001', 1, ?, 0, ?, ?, ?, ?)"));
    fb::Comando caixa(tr, QStringLiteral("INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, DEBIT, ORDPG, HISTORICO)"
                                         " VALUES (?, ?, 1, '1001', 1, ?, ?, ?, ?, ?)"));
    int64_t linhas = 0;
    const auto executa = [&](fb::Comando &c, const QVector<Valor> &v) {
        c.ligaTodos(v);
        linhas += std::max<int64_t>(0, c.executa());
    };
    for (int b = 0; b < blocos; ++b) {
        const int chave = PrimeiroPagamento + b, anula = PrimeiraAnulacao + b, lancamento = PrimeiroLancamento + b * 2;
        const QString numero = QString::number(chave), ted = QStringLiteral("TED%1").arg(chave);
        const QDate pagamento(ano, 4, 10 + b % 15), anulacao(ano, 5, 3 + b % 25);
        const Dinheiro valor = Dinheiro::deEscalado((10000 + int64_t(b) * 321) * (Dinheiro::ESCALA / 100));
        const QString descricao = QStringLiteral("RECOLHIMENTO DO INSS - COMPLEMENTO %1").arg(b + 1);
        executa(empenho, {chave, numero, pagamento, valor, valor, pagamento, FichaInss, descricao});
        executa(liquidacao, {chave, pagamento, valor, valor});
        executa(ordem, {chave, chave, descricao, valor, pagamento, pagamento, Valor()});
        executa(linhaOrdem, {chave, chave});
        executa(documento, {chave, ted});
        executa(rateio, {chave, chave, chave, chave, numero, valor, pagamento, ted, chave, QStringLiteral("5")});
        executa(caixa, {lancamento, QStringLiteral("X%1").arg(lancamento), pagamento, Dinheiro(), valor, chave,
                        QStringLiteral("PAGAMENTO OP %1").arg(chave)});
        // The annulment in May: recolhimento em duplicidade.
        executa(ordem, {anula, anula, QStringLiteral("ANULAÇÃO - RECOLHIMENTO EM DUPLICIDADE"), -valor, anulacao, anulacao, chave});
        executa(linhaOrdem, {anula, chave});
        executa(rateio, {anula, anula, anula, chave, numero, -valor, anulacao, Valor(), Valor(), Valor()});
        executa(caixa, {lancamento + 1, QStringLiteral("X%1").arg(lancamento + 1), anulacao, valor, Dinheiro(), anula,
                        QStringLiteral("ANULAÇÃO OP %1").arg(chave)});
    }
    tr.confirma();
    return linhas;
}

} // namespace demo
