// The ledger of the larger municipality (the trial balance at city scale): per block, January to May, the
// city hall's entries of the demo's pattern spread over more details (actions, programs, units, revenue
// codes, bank accounts and sources), each entry with its counterpart so that every month balances; then
// the monthly account table summed again from all the entries. Deterministic.

#include "demo/escala.h"

#include "data/dinheiro.h"
#include "data/fb.h"

#include <QDate>
#include <QStringList>

namespace demo {

namespace {

// Expense entries take their unit from this list by k % 5, so consecutive months of a block land
// in different units.
const char *const Unidades[] = {"0201001", "0202001", "0203001", "0204001", "0205001"};
// The revenue-side entry of each month takes its code from this list by k % 4.
const char *const Receitas[] = {"1.1.1.2.50.0.1.00", "1.1.1.3.03.1.1.00", "1.7.2.1.01.0.2.00", "1.9.2.2.99.0.0.00"};
// Taken by k % 3; every entry of a month that carries a source shares the same one, so each source
// balances on its own.
const char *const Vinculos[] = {"100", "101", "102"};

// The parameters are the month as two-digit text, then the month number four times. Rows of
// earlier months, or with IE '0' or '1', go to SALDO_INICIAL; the month's other rows go to DEBIT
// and CREDI; SALDO_FINAL is initial + D − C. For month 3, January and February entries form the
// opening balance and March's the movement.
const QString SqlMesAnual = QStringLiteral(
    "INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)"
    " SELECT UG, ?, BALCO, SUM(INICIAL), SUM(D), SUM(C), SUM(INICIAL) + SUM(D) - SUM(C) FROM ("
    "  SELECT UG, BALCO,"
    "   CASE WHEN EXTRACT(MONTH FROM DATAE) < ? OR IE IN ('0', '1') THEN DEBIT - CREDI ELSE 0 END AS INICIAL,"
    "   CASE WHEN EXTRACT(MONTH FROM DATAE) = ? AND IE NOT IN ('0', '1') THEN DEBIT ELSE 0 END AS D,"
    "   CASE WHEN EXTRACT(MONTH FROM DATAE) = ? AND IE NOT IN ('0', '1') THEN CREDI ELSE 0 END AS C"
    "  FROM CONDIA_TCE WHERE EXTRACT(MONTH FROM DATAE) <= ? AND IE < '30') GROUP BY UG, BALCO");

} // namespace

int64_t geraRazao(fb::Banco &banco, int ano, int blocos) {
    if (blocos <= 0) return 0;
    int64_t linhas = 0;
    fb::Transacao tr(banco);
    // New IDs continue above every existing row; on an empty table MAX is null, so the first entry
    // gets ID 1.
    const Valor maior = fb::escalar(tr, QStringLiteral("SELECT MAX(ID) FROM CONDIA_TCE"));
    int64_t id = maior.nulo() ? 0 : maior.inteiro();
    fb::Comando lanc(tr, QStringLiteral("INSERT INTO CONDIA_TCE (ID, UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF, CONTA, CODLO, CDCATEC,"
                                        " CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, FONCODIGO, VINGRUPO, CODRE)"
                                        " VALUES (?, 1, ?, ?, '10', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // An empty field is bound as NULL, so each entry fills only the details its account uses.
    struct Detalhe {
        QString isf, conta, codlo, catec, funcao, subfuncao, programa, acao, fonte, vinculo, codre;
    };
    const auto insere = [&](const QString &balco, const QDate &dia, Dinheiro d, Dinheiro c, const Detalhe &x) {
        const auto v = [](const QString &s) { return s.isEmpty() ? Valor() : Valor(s); };
        // acao is bound twice: it fills both CDPROJATIV and CDACAO.
        lanc.ligaTodos({++id, balco, dia, d, c, v(x.isf), v(x.conta), v(x.codlo), v(x.catec), v(x.funcao), v(x.subfuncao), v(x.programa),
                        v(x.acao), v(x.acao), v(x.fonte), v(x.vinculo), v(x.codre)});
        lanc.executa();
        ++linhas;
    };
    for (int b = 0; b < blocos; ++b) {
        for (int mes = 1; mes <= 5; ++mes) {
            // k is unique per block and month and drives every rotation. For b = 2, mes = 3: k =
            // 13, day 14, unit Unidades[3], receita 981 plus 2500 scaled units, empenho 489, pago
            // 277. The day never exceeds 28, so it is valid in February.
            const int k = b * 5 + mes;
            const QDate dia(ano, mes, 1 + k % 28);
            const QString vinculo = QString::fromLatin1(Vinculos[k % 3]);
            const QString codlo = QString::fromLatin1(Unidades[k % 5]);
            const QString acao = QString::number(2001 + b % 40);
            const QString programa = QStringLiteral("%1").arg(1 + b % 9, 4, 10, QLatin1Char('0'));
            const Dinheiro receita = Dinheiro::deInteiro(900 + (k * 37) % 400) + Dinheiro::deEscalado(2500);
            const Dinheiro empenho = Dinheiro::deInteiro(300 + (k * 53) % 500);
            const Dinheiro pago = Dinheiro::deInteiro(100 + (k * 29) % 200);
            const Dinheiro zero;
            // The bank account alternates with the parity of k.
            const Detalhe bancos{QStringLiteral("F"), k % 2 ? QStringLiteral("1001") : QStringLiteral("1002"), {}, {}, {}, {}, {}, {}, QStringLiteral("01"), vinculo, {}};
            const Detalhe rec{{}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("01"), vinculo, QString::fromLatin1(Receitas[k % 4])};
            const Detalhe desp{{}, {}, codlo, k % 3 ? QStringLiteral("3.3.90.39.05") : QStringLiteral("3.3.90.30.01"), QStringLiteral("04"),
                               QStringLiteral("122"), programa, acao, QStringLiteral("01"), vinculo, {}};
            const Detalhe forn{QStringLiteral("P"), {}, {}, {}, {}, {}, {}, {}, QStringLiteral("01"), vinculo, {}};
            const Detalhe prog{{}, {}, {}, {}, {}, {}, programa, acao, {}, {}, {}};
            const Detalhe unid{{}, {}, codlo, {}, {}, {}, {}, {}, {}, {}, {}};
            const Detalhe nada{};
            const Detalhe fonte{{}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("01"), vinculo, {}};
            // Each debit below is paired with a credit of the same amount on the same day: 14 rows
            // per month, 70 per block, so every month and source balances.
            insere(QStringLiteral("111110201"), dia, receita, zero, bancos);
            insere(QStringLiteral("621200000"), dia, zero, receita, rec);
            insere(QStringLiteral("622110000"), dia, empenho, zero, desp);
            insere(QStringLiteral("622130100"), dia, zero, empenho, desp);
            insere(QStringLiteral("333900000"), dia, empenho, zero, nada);
            insere(QStringLiteral("213110100"), dia, zero, empenho, forn);
            // The supplier account is credited with empenho (at least 300) and debited with pago
            // (at most 299), so its balance always stays on the credit side.
            insere(QStringLiteral("213110100"), dia, pago, zero, forn);
            // The bank is debited with receita (at least 900) and credited with pago, so its
            // balance stays positive.
            insere(QStringLiteral("111110201"), dia, zero, pago, bancos);
            insere(QStringLiteral("711110000"), dia, pago, zero, prog);
            insere(QStringLiteral("721110000"), dia, zero, pago, nada);
            insere(QStringLiteral("899100000"), dia, pago, zero, unid);
            insere(QStringLiteral("899200000"), dia, zero, pago, nada);
            insere(QStringLiteral("821110100"), dia, receita, zero, fonte);
            insere(QStringLiteral("821120100"), dia, zero, receita, fonte);
        }
    }
    // The monthly account table of the city hall, summed again from all its entries.
    {
        // The city hall's rows for every account that has entries are removed first, so the sums
        // below replace the table rather than adding to it.
        fb::Comando apaga(tr, QStringLiteral("DELETE FROM CONPLA_TCE_MES WHERE UG = 1 AND BALCO IN (SELECT DISTINCT BALCO FROM CONDIA_TCE WHERE UG = 1)"));
        apaga.executa();
        fb::Comando mesAnual(tr, SqlMesAnual);
        for (int mes = 1; mes <= 5; ++mes) {
            // Each run adds one row per UG and account group for that month.
            mesAnual.ligaTodos({QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')), mes, mes, mes, mes});
            linhas += mesAnual.executa();
        }
    }
    tr.confirma();
    return linhas;
}

} // namespace demo
