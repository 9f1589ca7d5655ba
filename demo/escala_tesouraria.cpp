// The treasury of the scaled demo: the bank statements and extra-budgetary movement of a large city on
// top of the generated expenditure. Every payment split of the generated orders becomes its cash-book
// line; each block adds, every month from January to June, revenue received in the bank and cash
// accounts (with reversals, FUNDEB deductions and investment income), transfers between detail accounts,
// between accounts and to and from the cash account, the opening balances of 1 January, the withholdings
// received as extra-budgetary revenue and their monthly payment to the government. The cash book always
// agrees with what caused it, so every bank and cash account of the files balances.
//
// Deterministic (a fixed seed); keys far above the demo's own and the expenditure generator's.

#include "demo/escala.h"

#include "data/dinheiro.h"
#include "data/fb.h"

#include <QDate>
#include <QVector>
#include <algorithm>
#include <random>
#include <tuple>

namespace demo {

namespace {

constexpr int PrimeiroLancamento = 20000001; // ORDCAI
constexpr int PrimeiraOrdemReceita = 2000001; // ORDCRE numbers of RECEIT
constexpr int PrimeiraTransferencia = 2000001;
constexpr int PrimeiroEmpenhoExtra = 900001; // DESPES, ORDPAG, CHEQORD, RATEIO_PAGAMENTO of the extra-budgetary payments (below the expenditure generator's keys)
constexpr int FichaExtraIss = 5000001;        // the ISSQN line of extra-budgetary expense (the demo has INSS's, 5101)

Dinheiro centavos(int64_t c) { return Dinheiro::deEscalado(c * (Dinheiro::ESCALA / 100)); }

class GeradorTesouraria {
public:
    GeradorTesouraria(fb::Transacao &tr, int ano)
        : tr_(tr), ano_(ano), sorte_(20170502u),
          lancamento_(tr, QStringLiteral("INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, DEBIT, ORDCRE, NTRANSF, ORDPG,"
                                         " HISTORICO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
          receita_(tr, QStringLiteral("INSERT INTO RECEIT (ORDCRE, FICHA, FICHADEDUZ, VAREC, CONTA, CONTAD, DTLAN, DTREC)"
                                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?)")),
          transferencia_(tr, QStringLiteral("INSERT INTO TRANSFERENCIA (NTRANSF, EMPRESA, CONTAORIGEM, CONTADORIGEM, CONTADESTINO,"
                                            " CONTADDESTINO, VALOR, DTLAN) VALUES (?, 1, ?, ?, ?, ?, ?, ?)")) {}

    int64_t executa(int blocos) {
        // Every paid part of the generated payment orders (and every reversal) is a line of its account.
        linhas_ += executa(QStringLiteral(
            "INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, DEBIT, ORDPG, HISTORICO)"
            " SELECT rp.ID + 10000000, 'P' || rp.ID, rp.EMPRESA, rp.CONTA, rp.CONTAD, rp.DTLAN,"
            " CASE WHEN rp.VALOR < 0 THEN -rp.VALOR ELSE 0 END, CASE WHEN rp.VALOR > 0 THEN rp.VALOR ELSE 0 END, rp.ORDPGSEQ,"
            " 'PAGAMENTO DA ORDEM ' || rp.ORDPGSEQ"
            " FROM RATEIO_PAGAMENTO rp WHERE rp.ID >= 1000001 AND (rp.CHEQN IS NULL OR rp.CHEQN <> 'DESCONTO')"));
        // The withholdings of the generated liquidations are received on their extra-budgetary revenue lines.
        linhas_ += executa(QStringLiteral(
            "INSERT INTO RECEIT (ORDCRE, FICHA, VAREC, CONTA, CONTAD, DTLAN, DTREC)"
            " SELECT NULL, d.FICHA, d.VALOR, '1001', 1, s.DATAE, s.DATAE FROM DESCSUB d"
            " INNER JOIN DESSUB s ON s.PKEMP = d.PKEMP AND s.NUMSUB = d.NUMSUB"
            " WHERE d.PKEMP >= 1000001 AND d.FICHA IN (1101, 1102)"));

        // Opening balances of 1 January.
        const QDate abertura(ano_, 1, 1);
        const struct {
            int entidade;
            const char *conta;
            int contad;
            int64_t reaisPorBloco;
        } aberturas[] = {{1, "1001", 1, 3000000}, {1, "1001", 2, 800000}, {1, "1002", 1, 1500000},
                         {1, "1000", 1, 20000},   {2, "2001", 1, 300000}, {3, "3001", 1, 400000}};
        for (const auto &a : aberturas)
            linha(a.entidade, a.conta, a.contad, abertura, centavos(a.reaisPorBloco * 100 * blocos), Dinheiro(), Valor(), Valor(), Valor(),
                  QStringLiteral("SALDO DO EXERCÍCIO ANTERIOR"));

        for (int b = 0; b < blocos; ++b)
            for (int mes = 1; mes <= 6; ++mes) movimentoDoMes(mes);
        pagamentosExtra();
        return linhas_;
    }

private:
    int64_t executa(const QString &sql) {
        fb::Comando c(tr_, sql);
        return std::max<int64_t>(0, c.executa());
    }
    int sorteia(int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(sorte_); }
    QDate dia(int mes) {
        const QDate primeiro(ano_, mes, 1);
        return QDate(ano_, mes, sorteia(mes == 1 ? 2 : 1, primeiro.daysInMonth()));
    }
    void linha(int entidade, const QString &conta, int contad, const QDate &data, Dinheiro credito, Dinheiro debito, const Valor &ordcre,
               const Valor &ntransf, const Valor &ordpg, const QString &historico) {
        const int id = PrimeiroLancamento + int(proximoLancamento_++);
        lancamento_.ligaTodos({id, QStringLiteral("E%1").arg(id), entidade, conta, contad, data, credito, debito, ordcre, ntransf, ordpg, historico});
        lancamento_.executa();
        ++linhas_;
    }
    // A revenue order of one or two revenue lines, received in the account.
    void receita(const QString &conta, int contad, const QDate &data, const QVector<std::pair<int, Dinheiro>> &linhas, const Valor &deduzida = {}) {
        const int ordcre = PrimeiraOrdemReceita + int(proximaOrdemReceita_++);
        Dinheiro total;
        for (const auto &[ficha, valor] : linhas) {
            receita_.ligaTodos({ordcre, ficha, deduzida, valor, conta, contad, data, data});
            receita_.executa();
            ++linhas_;
            total += valor;
        }
        linha(1, conta, contad, data, total, Dinheiro(), ordcre, Valor(), Valor(), QStringLiteral("RECEITA %1").arg(ordcre));
    }
    void transfere(const QString &origem, int contadOrigem, const QString &destino, int contadDestino, const QDate &data, Dinheiro valor) {
        const int ntransf = PrimeiraTransferencia + int(proximaTransferencia_++);
        transferencia_.ligaTodos({ntransf, origem, contadOrigem, destino, contadDestino, valor, data});
        transferencia_.executa();
        ++linhas_;
        linha(1, origem, contadOrigem, data, Dinheiro(), valor, Valor(), ntransf, Valor(), QStringLiteral("TRANSFERÊNCIA %1").arg(ntransf));
        linha(1, destino, contadDestino, data, valor, Dinheiro(), Valor(), ntransf, Valor(), QStringLiteral("TRANSFERÊNCIA %1").arg(ntransf));
    }

    void movimentoDoMes(int mes) {
        // Taxes, fees and shares received in the city hall's main account; two lines in one order now and then.
        for (int i = 0; i < 20; ++i) {
            const int t = sorteia(1, 10);
            const int ficha = t <= 5 ? 5104 : t <= 8 ? 1002 : 5107;
            QVector<std::pair<int, Dinheiro>> linhas{{ficha, centavos(sorteia(1000, 5000000))}};
            if (sorteia(1, 10) == 1) linhas.append({1001, centavos(sorteia(1000, 200000))});
            receita(QStringLiteral("1001"), 1, dia(mes), linhas);
        }
        // FUNDEB in its account; the FUNDEB share deducted from an FPM receipt.
        for (int i = 0; i < 4; ++i) receita(QStringLiteral("1002"), 1, dia(mes), {{5105, centavos(sorteia(100000, 8000000))}});
        const QDate fpm = dia(mes);
        const int64_t valorFpm = sorteia(1000000, 9000000);
        receita(QStringLiteral("1001"), 1, fpm, {{5107, centavos(valorFpm)}});
        receita(QStringLiteral("1001"), 1, fpm, {{5106, centavos(-valorFpm / 5)}}, Valor(5107));
        // A receipt reversed.
        receita(QStringLiteral("1001"), 1, dia(mes), {{5104, centavos(-sorteia(1000, 50000))}});
        // Fees paid at the cash desk.
        for (int i = 0; i < 3; ++i) receita(QStringLiteral("1000"), 1, dia(mes), {{1002, centavos(sorteia(500, 20000))}});
        // Investment income of the FUNDEB investment account, once it exists.
        if (mes >= 5) receita(QStringLiteral("1003"), 1, QDate(ano_, mes, QDate(ano_, mes, 1).daysInMonth()), {{5108, centavos(sorteia(100, 90000))}});
        // Transfers: between the sources of one account, to the FUNDEB account, to and from the cash desk.
        for (int i = 0; i < 2; ++i) transfere(QStringLiteral("1001"), 1, QStringLiteral("1001"), 2, dia(mes), centavos(sorteia(10000, 500000)));
        transfere(QStringLiteral("1001"), 1, QStringLiteral("1002"), 1, dia(mes), centavos(sorteia(10000, 900000)));
        transfere(QStringLiteral("1001"), 1, QStringLiteral("1000"), 1, dia(mes), centavos(sorteia(50000, 300000)));
        transfere(QStringLiteral("1000"), 1, QStringLiteral("1001"), 1, dia(mes), centavos(sorteia(10000, 50000)));
    }

    // Each month from February the INSS and ISSQN withheld in the month before are paid to the
    // government: one extra-budgetary commitment, liquidation, order, document and bank line each.
    void pagamentosExtra() {
        executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA, ORGAO, UNIDADE, FONGRUPO, FONCODIGO, VINGRUPO)"
                               " VALUES (%1, 1, 'S', '218810102', 12, '02', '00', '1', '01', '100')")
                    .arg(FichaExtraIss));
        fb::Comando retido(tr_, QStringLiteral("SELECT COALESCE(SUM(d.VALOR), 0) FROM DESCSUB d INNER JOIN DESSUB s ON s.PKEMP = d.PKEMP"
                                               " AND s.NUMSUB = d.NUMSUB WHERE d.PKEMP >= 1000001 AND d.FICHA = ? AND s.DATAE BETWEEN ? AND ?"));
        fb::Comando empenho(tr_, QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, VAPAG, DTPAG, FICHA, CODIF, PRODU)"
                                                " VALUES (?, ?, ?, 'EX', ?, ?, ?, ?, 1, ?)"));
        fb::Comando liquidacao(tr_, QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, VAPAG, DESCO) VALUES (?, 1, 1, ?, ?, ?, 0)"));
        fb::Comando ordem(tr_, QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, PRODU, COMP, VALOR, DATAE, DTPAG) VALUES (?, ?, 1, ?, 'S', ?, ?, ?)"));
        fb::Comando linhaOrdem(tr_, QStringLiteral("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (?, ?, 1)"));
        fb::Comando documento(tr_, QStringLiteral("INSERT INTO CHEQORD (CHEQORD, CHEQN, TIPODOCFINAN) VALUES (?, ?, '5')"));
        fb::Comando rateio(tr_, QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CONTAD,"
                                               " VALOR, DESCO, DTLAN, CHEQN, CHEQORDR, TIPODOCFINAN) VALUES (?, ?, ?, ?, ?, 1, 1, '1001', 1, ?, 0, ?, ?, ?, '5')"));
        int chave = PrimeiroEmpenhoExtra;
        for (int mes = 2; mes <= 6; ++mes) {
            const QDate inicio(ano_, mes - 1, 1), fim(ano_, mes - 1, QDate(ano_, mes - 1, 1).daysInMonth()), data(ano_, mes, 20);
            for (const auto &[fichaReceita, fichaDespesa, nome] :
                 {std::tuple{1101, 5101, "INSS"}, std::tuple{1102, FichaExtraIss, "ISSQN"}}) {
                retido.ligaTodos({fichaReceita, inicio, fim});
                retido.abre();
                const Dinheiro valor = retido.proximo() ? retido.coluna(0).dinheiro() : Dinheiro();
                retido.fechaCursor();
                if (valor.zero()) continue;
                const QString descricao = QStringLiteral("RECOLHIMENTO DO %1 RETIDO EM %2/%3").arg(QLatin1String(nome)).arg(mes - 1, 2, 10, QChar(u'0')).arg(ano_);
                const QString numero = QString::number(chave);
                empenho.ligaTodos({chave, numero, data, valor, valor, data, fichaDespesa, descricao});
                empenho.executa();
                liquidacao.ligaTodos({chave, data, valor, valor});
                liquidacao.executa();
                ordem.ligaTodos({chave, chave, descricao, valor, data, data});
                ordem.executa();
                linhaOrdem.ligaTodos({chave, chave});
                linhaOrdem.executa();
                documento.ligaTodos({chave, QStringLiteral("TED%1").arg(chave)});
                documento.executa();
                rateio.ligaTodos({chave, chave, chave, chave, numero, valor, data, QStringLiteral("TED%1").arg(chave), chave});
                rateio.executa();
                linha(1, QStringLiteral("1001"), 1, data, Dinheiro(), valor, Valor(), Valor(), chave, descricao);
                linhas_ += 6;
                ++chave;
            }
        }
    }

    fb::Transacao &tr_;
    const int ano_;
    std::mt19937 sorte_;
    fb::Comando lancamento_, receita_, transferencia_;
    int64_t linhas_ = 0, proximoLancamento_ = 0, proximaOrdemReceita_ = 0, proximaTransferencia_ = 0;
};

} // namespace

int64_t geraTesouraria(fb::Banco &banco, int ano, int blocos) {
    if (blocos <= 0) return 0;
    fb::Transacao tr(banco);
    const int64_t linhas = GeradorTesouraria(tr, ano).executa(blocos);
    tr.confirma();
    return linhas;
}

} // namespace demo
