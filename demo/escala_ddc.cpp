// The consolidated debt of the scaled town: per block a law authorising a financing, entered in May, and
// the financing contract with the state development bank signed in the same month under that law.

#include "demo/escala.h"

#include "data/dinheiro.h"
#include "data/fb.h"

#include <QDate>

namespace demo {

// Inserts one law, one contract and one debt row per block b, all in one transaction. Returns the
// sum of the counts executa reports, each clamped at zero; blocos of zero or less returns 0
// without opening a transaction.
int64_t geraDividaConsolidada(fb::Banco &banco, int ano, int blocos) {
    if (blocos <= 0) return 0;
    fb::Transacao tr(banco);
    fb::Comando lei(tr, QStringLiteral("INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, DTPUB, TIPOLEI, DT_INSERIR) VALUES (?, ?, ?, ?, 'DIV', ?)"));
    fb::Comando contrato(tr, QStringLiteral("INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, ANO, EMPRESA, DTASSI, CODIF, OBJETO, OBJETO_COMPLETO, VALCON)"
                                            " VALUES (?, ?, ?, 1, ?, 2, ?, ?, ?)"));
    fb::Comando divida(tr, QStringLiteral("INSERT INTO CADDIVIDA_FUNDADA (CODIGO, LEI, EMPRESA, NUMDOC, BALCO_TIPO, DTASSI, DESCR)"
                                          " VALUES (?, ?, 1, ?, 1, ?, ?)"));
    // Chosen by b % 5, so blocks 0 and 5 finance the same object.
    const char *const Objetos[] = {"PAVIMENTAÇÃO DE VIAS URBANAS", "AQUISIÇÃO DE MÁQUINAS RODOVIÁRIAS", "CONSTRUÇÃO DE UNIDADE BÁSICA DE SAÚDE",
                                   "SANEAMENTO E DRENAGEM PLUVIAL", "ILUMINAÇÃO PÚBLICA EFICIENTE"};
    int64_t linhas = 0;
    const auto executa = [&](fb::Comando &c, const QVector<Valor> &v) {
        c.ligaTodos(v);
        linhas += std::max<int64_t>(0, c.executa());
    };
    for (int b = 0; b < blocos; ++b) {
        const QString numeroLei = QString::number(3000 + b);
        // The law falls on April 10 to 27 and the signature on May 3 to 27, so the law always
        // comes before the contract it authorises.
        const QDate dataLei(ano, 4, 10 + b % 18), assinatura(ano, 5, 3 + b % 25);
        // The contract key is 7000 + b followed by the year, so block 3 gets 7003 and then the
        // year; CONTRATONUM holds the same two parts joined by a slash.
        const QString codigo = QStringLiteral("%1%2").arg(7000 + b).arg(ano);
        const QString objeto = QString::fromUtf8(Objetos[b % 5]);
        executa(lei, {90001 + b, numeroLei, dataLei, dataLei.addDays(2), QDate(ano, 5, 2 + b % 20)});
        executa(contrato, {codigo, QStringLiteral("%1/%2").arg(7000 + b).arg(ano), ano, assinatura, QStringLiteral("FINANCIAMENTO - %1").arg(objeto),
                           QStringLiteral("FINANCIAMENTO JUNTO AO BDMG; %1, LEI %2").arg(objeto, numeroLei),
                           Dinheiro::deInteiro(200000 + (b % 40) * 25000)});
        // The debt row links the law number to the contract key through NUMDOC and reuses the
        // signature date.
        executa(divida, {1001 + b, numeroLei, codigo, assinatura, QStringLiteral("OPERAÇÃO DE CRÉDITO INTERNA - BDMG - %1").arg(objeto)});
    }
    tr.confirma();
    return linhas;
}

} // namespace demo
