// The municipal procurement rules of the scaled town: every block's May procedure (escala_licitacao.cpp)
// is held under a decree of its own, signed early in May and published the next day.

#include "demo/escala.h"

#include "data/fb.h"

#include <QDate>

namespace demo {

int64_t geraDecretosLicitacao(fb::Banco &banco, int ano, int blocos) {
    if (blocos <= 0) return 0;
    fb::Transacao tr(banco);
    fb::Comando decreto(tr, QStringLiteral("UPDATE CADLIC SET DECRETO = ?, DTDECRETO = ?, DTPUBDECRETO = ? WHERE NUMLIC = ?"));
    int64_t linhas = 0;
    for (int b = 0; b < blocos; ++b) {
        const QDate assinatura(ano, 5, 1 + b % 20);
        decreto.ligaTodos({QStringLiteral("%1/%2").arg(100 + b, 3, 10, QChar(u'0')).arg(ano), assinatura, assinatura.addDays(1),
                           100001 + b * 2}); // the block's May procedure
        linhas += std::max<int64_t>(0, decreto.executa());
    }
    tr.confirma();
    return linhas;
}

} // namespace demo
