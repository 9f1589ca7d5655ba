// The public consortia of the scaled town: per block the city hall joins a consortium, run by one of the
// block's companies, under an apportionment contract signed in January, and the consortium accounts in May
// for what it committed, liquidated, paid and received for the town.

#include "demo/escala.h"

#include "data/dinheiro.h"
#include "data/fb.h"

#include <QDate>
#include <QMap>

namespace demo {

// Blocks whose creditors include no qualifying company get no consortium, so fewer than `blocos`
// may be made.
int64_t geraConsorcios(fb::Banco &banco, int ano, int blocos) {
    if (blocos <= 0) return 0;
    fb::Transacao tr(banco);
    // The first company with a document among each block's creditors (escala.cpp: 40 per block from 10001).
    QMap<int, int> empresas;
    {
        fb::Comando c(tr, QStringLiteral("SELECT CODIF FROM DESFOR WHERE CODIF BETWEEN 10001 AND ? AND CODTIP = '01' AND INSMF IS NOT NULL"
                                         " ORDER BY CODIF"));
        // The bound is the last creditor of the last block.
        c.ligaTodos({10000 + blocos * 40});
        for (c.abre(); c.proximo();) {
            const int codif = int(c.coluna(0).inteiro());
            // The index (codif − 10001) / 40 gives the block: codif 10045 falls in block 1. ORDER
            // BY CODIF keeps the lowest code.
            if (!empresas.contains((codif - 10001) / 40)) empresas.insert((codif - 10001) / 40, codif);
        }
    }
    fb::Comando contrato(tr, QStringLiteral("INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, DTASSI, CODIF, TIPOCO, OBJETO, VALCON)"
                                            " VALUES (?, ?, 1, ?, ?, '05', ?, ?)"));
    fb::Comando consorcio(tr, QStringLiteral("INSERT INTO CONSORCIO (CODIGO, EMPRESA, CONTRATO, ATUACAO, DESC_ATUACAO) VALUES (?, 1, ?, '99', ?)"));
    fb::Comando prestacao(tr, QStringLiteral("INSERT INTO CONSORCIO_PREST (CODIGO, CONSORCIO, MESREF, ANOREF) VALUES (?, ?, '05', ?)"));
    fb::Comando ficha(tr, QStringLiteral("INSERT INTO CONSORCIO_FICHA (CODIGO, CONSORCIO, CFPRO, FRG, FRC, VINGRUPO, VLR_PAGO)"
                                         " VALUES (?, ?, ?, '1', '01', ?, 0)"));
    fb::Comando detalhe(tr, QStringLiteral("INSERT INTO CONSORCIO_PDETALHE (CODIGOPREST, CODFICHA, CATEC, VLR_EMPENHADO, VLR_EMPENHADOA,"
                                           " VLR_LIQUIDADO, VLR_LIQUIDADOA, VLR_PAGO, VLR_PAGOA, VLR_RECEBIDO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const struct {
        const char *atuacao, *funcional, *vinculo;
    } Areas[] = {{"ATENÇÃO ESPECIALIZADA EM SAÚDE", "10.302.0010.2010", "102"},
                 {"DESTINAÇÃO DE RESÍDUOS SÓLIDOS", "17.512.0011.2011", "100"},
                 {"TRANSPORTE SANITÁRIO", "10.302.0010.2012", "102"},
                 {"MANUTENÇÃO DE ESTRADAS RURAIS", "26.782.0012.2013", "100"}};
    int64_t linhas = 0;
    const auto executa = [&](fb::Comando &c, const QVector<Valor> &v) {
        c.ligaTodos(v);
        linhas += std::max<int64_t>(0, c.executa());
    };
    for (auto it = empresas.cbegin(); it != empresas.cend(); ++it) {
        // One code, 1001 + b, keys the consortium, its report, its budget line and both detail
        // rows.
        const int b = it.key(), codigo = 1001 + b;
        const auto &area = Areas[b % 4];
        // The text is 8000 + b followed by the year: block 3 gives "8003" and then ano.
        const QString numero = QStringLiteral("%1%2").arg(8000 + b).arg(ano);
        // Ranges from 500000 cents (b % 30 = 0) to 1587500 cents (b % 30 = 29); the contract is
        // twelve times this.
        const int64_t mensal = 500000 + (b % 30) * 37500; // cents
        executa(contrato, {numero, ano, QDate(ano, 1, 2), it.value(), QStringLiteral("CONTRATO DE RATEIO - %1").arg(QString::fromUtf8(area.atuacao)),
                           Dinheiro::deEscalado(mensal * 12 * (Dinheiro::ESCALA / 100))});
        executa(consorcio, {codigo, numero, QString::fromUtf8(area.atuacao)});
        executa(prestacao, {codigo, codigo, ano});
        executa(ficha, {codigo, codigo, QString::fromLatin1(area.funcional), QString::fromLatin1(area.vinculo)});
        // Converts cents to the money type's scale by multiplying by ESCALA / 100.
        const auto reais = [](int64_t c) { return Dinheiro::deEscalado(c * (Dinheiro::ESCALA / 100)); };
        // Liquidated is 90% and paid 80% of the committed amount, and received equals committed.
        // The prior-year commitment is set only when b % 7 == 0: b = 7 gives mensal 762500 and
        // 38125 cents.
        executa(detalhe, {codigo, codigo, QStringLiteral("3.3.90.30.01"), reais(mensal), reais(b % 7 == 0 ? mensal / 20 : 0), reais(mensal * 9 / 10),
                          reais(0), reais(mensal * 8 / 10), reais(0), reais(mensal)});
        // A second line of half the amount, paid 40%. A prior-year payment of 2% appears only when
        // b % 11 == 0.
        executa(detalhe, {codigo, codigo, QStringLiteral("3.3.90.39.99"), reais(mensal / 2), reais(0), reais(mensal / 2), reais(0),
                          reais(mensal * 4 / 10), reais(b % 11 == 0 ? mensal / 50 : 0), reais(mensal / 2)});
    }
    tr.confirma();
    return linhas;
}

} // namespace demo
