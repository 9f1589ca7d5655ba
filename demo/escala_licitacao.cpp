// The procurement of a larger municipality, on top of the scaled movement: each block homologates two
// procedures of the city hall, one in May and one in another month of the first half, each with twenty
// items in four lots over the block's allocations, two bidders per item (the block's creditors), the
// winning proposal, a quotation, a planned amount per allocation, a publication and a responsible person.
// Deterministic: everything follows from the block, procedure and item numbers.

#include "demo/escala.h"

#include "data/dinheiro.h"
#include "data/fb.h"
#include "data/valor.h"

#include <QDate>
#include <QVector>

namespace demo {

namespace {

// Procedure b*2+k gets NUMLIC 100001 + b*2 + k. escala_dispensas.cpp and escala_parelic.cpp select
// their rows by this same base.
constexpr int PrimeiroProcedimento = 100001;
constexpr int ItensPorProcedimento = 20;
// Product codes run from 900.001 to 900.060, and every procedure draws its items from this pool.
constexpr int Produtos = 60;
const char *const Modalidades[] = {"PREGÃO PRESENCIAL", "MAT / SERV - TOMADA DE PREÇOS", "PREGÃO ELETRÔNICO", "OBRA CONCORRENCIA"};

// Wraps n modulo Produtos, so n = 65 gives 900.006.
QString produto(int n) { return QStringLiteral("900.%1").arg(n % Produtos + 1, 3, 10, QChar(u'0')); }

} // namespace

// Returns the number of insert calls made, not the row counts the database reports. It returns 0
// before inserting anything when no allocations or fewer than two creditors exist.
int64_t geraLicitacoes(fb::Banco &banco, int ano, int blocos) {
    if (blocos <= 0) return 0;
    int64_t linhas = 0;
    fb::Transacao tr(banco);

    // The city-hall allocations of the blocks and the creditors that bid.
    QVector<int> fichas, credores;
    {
        // Takes the first ten allocation numbers per block; with three blocks that is 10001 to
        // 10030, company 1 only.
        fb::Comando c(tr, QStringLiteral("SELECT FICHA FROM DESDIS WHERE FICHA BETWEEN 10001 AND ? AND EMPRESA = 1 ORDER BY FICHA"));
        c.ligaTodos({10000 + blocos * 10});
        c.abre();
        while (c.proximo()) fichas.append(int(c.coluna(0).inteiro()));
        fb::Comando f(tr, QStringLiteral("SELECT CODIF FROM DESFOR WHERE CODIF >= 10001 AND INSMF IS NOT NULL ORDER BY CODIF"));
        f.abre();
        while (f.proximo()) credores.append(int(f.coluna(0).inteiro()));
    }
    // Two creditors are the minimum so that the winner and loser indices, which are consecutive
    // modulo the list size, are different creditors.
    if (fichas.isEmpty() || credores.size() < 2) return 0;

    fb::Comando produtoCmd(tr, QStringLiteral("INSERT INTO CADEST (CADPRO, DISC1, UNID1, CADPROTCE, DT_INSERIR) VALUES (?, ?, 'UN', ?, ?)"));
    // The 60 products are inserted once per call, outside the block loop.
    for (int p = 0; p < Produtos; ++p) {
        produtoCmd.ligaTodos({produto(p), QStringLiteral("MATERIAL DE CONSUMO %1").arg(p + 1), QStringLiteral("90.%1").arg(p + 1), QDate(ano, 1, 3)});
        produtoCmd.executa();
        ++linhas;
    }

    fb::Comando licitacao(tr, QStringLiteral(
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, COMP, LICIT, NUMPRO, REGISTROPRECO, CHAMADAPUB, PROCESSO_DATA, DATAE, DTREAL, DTENV, DTADJ,"
        " DTHOM, DISCR, DISCR7, DISCR9, ESPECIETCE, PRAZOEX, PRAZOEXTP, MICROEMPRESA, ANO, NUMERO, ART109_TCEMG,"
        " RENUN_PRAZO_RECUR_HAB_TCEMG, ART109_JULG_TCEMG, RENUN_PRAZO_RECUR_JULG_TCEMG)"
        " VALUES (?, 1, '3', ?, ?, 'N', 'N', ?, ?, ?, ?, ?, ?, ?, 'Menor Preco Global', 'EM 30 DIAS', '2', 12, 'M', '1', ?, ?, '1', '2', '1', '2')"));
    fb::Comando processo(tr, QStringLiteral("INSERT INTO CADLICITACAO (NUMLIC, PROCLIC, NLICITACAO) VALUES (?, ?, ?)"));
    fb::Comando item(tr, QStringLiteral("INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, LOTELIC, FICHA, QUAN1, VAMED1, ITEM_LC147)"
                                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    fb::Comando licitante(tr, QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (?, ?)"));
    fb::Comando proposta(tr, QStringLiteral("INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM, CADPRO, LOTELIC, QUAN1, VAUN1)"
                                            " VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?)"));
    fb::Comando final(tr, QStringLiteral("INSERT INTO CADPRO_FINAL (NUMLIC, ITEM, CODIF, CADPRO, SUBEM, ULT_SESSAO, ITEMP, QUAN1, VAUN1, VATO1)"
                                         " VALUES (?, ?, ?, ?, '1', 1, ?, ?, ?, ?)"));
    fb::Comando resultado(tr, QStringLiteral("INSERT INTO CADPRO (NUMLIC, ITEM, CODIF, CADPRO, SUBEM, ULT_SESSAO, ITEMP, QUAN1, VAUN1, VATO1)"
                                             " VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?)"));
    fb::Comando cotacao(tr, QStringLiteral("INSERT INTO CADORC (NUMORC, NUMLIC, DTORC, ID_CADORC) VALUES (?, ?, ?, ?)"));
    fb::Comando previsto(tr, QStringLiteral("INSERT INTO CADPRO_FICHA_PREVISTA (NUMLIC, FICHA, VALOR) VALUES (?, ?, ?)"));
    fb::Comando publicacao(tr, QStringLiteral("INSERT INTO PUBLICLIC (NUMLIC, DTPUB, TIPOPUBL) VALUES (?, ?, 'Diario Oficial do Municipio')"));
    fb::Comando sessao(tr, QStringLiteral("INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO, DTSESSAO) VALUES (?, 1, ?)"));
    fb::Comando responsavel(tr, QStringLiteral("INSERT INTO RESPFASELIC (NUMLIC, SESSAO, CODIF, CODIGO_TCE) VALUES (?, 1, ?, ?)"));

    // Counts one row per call whatever executa returns.
    const auto insere = [&](fb::Comando &c, const QVector<Valor> &valores) {
        c.ligaTodos(valores);
        c.executa();
        ++linhas;
    };
    for (int b = 0; b < blocos; ++b) {
        for (int k = 0; k < 2; ++k) {
            const int numlic = PrimeiroProcedimento + b * 2 + k;
            // The first procedure is always in May. The second uses b % 6 + 1, with May moved to
            // June, so block 4 goes to June and block 7 to February. Only the first is ever
            // homologated in May, which is the month escala_dispensas.cpp copies.
            const int mes = k == 0 ? 5 : (b % 6 + 1 == 5 ? 6 : b % 6 + 1);
            const QDate homologacao(ano, mes, 2 + (b + k) % 25);
            // Dates count back from homologation: opening 40 days before, judgement 10 days
            // before, and adjudication one day before.
            const QDate abertura = homologacao.addDays(-40), julgamento = homologacao.addDays(-10);
            // The number is zero-padded to six digits, so NUMLIC 100001 gives 100001.
            const QString numero = QStringLiteral("%1").arg(numlic % 1000000, 6, 10, QChar(u'0'));
            insere(licitacao, {numlic, QString::fromUtf8(Modalidades[(b + k) % 4]), QStringLiteral("%1/%2").arg(b * 2 + k + 100).arg(ano),
                               abertura, abertura.addDays(2), julgamento, julgamento, homologacao.addDays(-1), homologacao,
                               QStringLiteral("AQUISIÇÃO DE MATERIAL DE CONSUMO - PROCESSO %1").arg(numero), ano, numero});
            // PROCLIC is the six-digit number, a slash and the two-digit year.
            // escala_dispensas.cpp reads the year back from characters 8 and 9, which holds only
            // while the number keeps six digits.
            insere(processo, {numlic, numero + u'/' + QString::number(ano % 100).rightJustified(2, u'0'), QString::number(numlic)});
            // Creditors rotate with the procedure index, and the loser is always the next creditor
            // after the winner.
            const int vencedor = credores[(b * 2 + k) % credores.size()], perdedor = credores[(b * 2 + k + 1) % credores.size()];
            insere(licitante, {numlic, vencedor});
            insere(licitante, {numlic, perdedor});
            // The two allocations are three places apart in the list. They coincide only when the
            // list holds one or three allocations.
            const int fichaA = fichas[(b * 2 + k) % fichas.size()], fichaB = fichas[(b * 2 + k + 3) % fichas.size()];
            int64_t totalA = 0, totalB = 0;
            for (int i = 1; i <= ItensPorProcedimento; ++i) {
                const QString cadpro = produto(b * 7 + k * 11 + i);
                // The lot is 0001 followed by the four-digit lot number: items 1 to 5 fall in
                // 00010001 and items 16 to 20 in 00010004.
                const QString lote = QStringLiteral("0001%1").arg((i - 1) / 5 + 1, 4, 10, QChar(u'0'));
                const int ficha = i % 2 ? fichaA : fichaB;
                // For NUMLIC 100001, item 1 gives quantity 10 + 100002 % 90 = 22.
                const int64_t quantidade = 10 + (numlic + i) % 90;
                // For the same item, 150 + (1300013 + 37) % 9000 = 4200 cents, so the total is
                // 4200 × 22 = 92400 cents.
                const int64_t centavos = 150 + (numlic * 13 + i * 37) % 9000; // the winning unit price
                const Dinheiro preco = Dinheiro::deEscalado(centavos * 100), precoPerdedor = Dinheiro::deEscalado((centavos + 25) * 100);
                const Dinheiro total = Dinheiro::deEscalado(centavos * 100 * quantidade);
                (i % 2 ? totalA : totalB) += centavos * quantidade;
                // The estimated price is 40 cents above the winning one, and every third item is
                // flagged S in ITEM_LC147.
                insere(item, {numlic, i, i, cadpro, lote, ficha, Dinheiro::deInteiro(quantidade), Dinheiro::deEscalado((centavos + 40) * 100),
                              i % 3 == 0 ? "S" : "N"});
                insere(proposta, {numlic, vencedor, i, i, cadpro, lote, Dinheiro::deInteiro(quantidade), preco});
                insere(proposta, {numlic, perdedor, i, i, cadpro, lote, Dinheiro::deInteiro(quantidade), precoPerdedor});
                insere(final, {numlic, i, vencedor, cadpro, i, Dinheiro::deInteiro(quantidade), preco, total});
                // CADPRO holds both bidders, with SUBEM 1 for the winner and 0 for the loser.
                // CADPRO_FINAL holds only the winner.
                insere(resultado, {numlic, i, vencedor, cadpro, "1", i, Dinheiro::deInteiro(quantidade), preco, total});
                insere(resultado, {numlic, i, perdedor, cadpro, "0", i, Dinheiro::deInteiro(quantidade), precoPerdedor,
                                   Dinheiro::deEscalado((centavos + 25) * 100 * quantidade)});
            }
            insere(cotacao, {numero, numlic, abertura.addDays(-5), numlic});
            // The planned amount for each allocation equals the sum of its winning item totals.
            insere(previsto, {numlic, fichaA, Dinheiro::deEscalado(totalA * 100)});
            // Skipped when both allocations coincide, so one allocation never gets two planned
            // rows.
            if (fichaB != fichaA) insere(previsto, {numlic, fichaB, Dinheiro::deEscalado(totalB * 100)});
            insere(publicacao, {numlic, abertura.addDays(3)});
            insere(sessao, {numlic, julgamento});
            // The responsible person is another creditor, rotating with the block, with a TCE code
            // from 1 to 7.
            insere(responsavel, {numlic, credores[(b + 5) % credores.size()], QString::number(1 + (b + k) % 7)});
        }
    }
    // Everything is committed at once, so a failure midway leaves none of the procedures.
    tr.confirma();
    return linhas;
}

} // namespace demo
