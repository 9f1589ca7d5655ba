// The legal opinions of the scaled procurement: every procedure of the blocks (escala_licitacao.cpp) has
// the opinion of one of the two municipal attorneys a few days before its homologation, on the notice
// (technical) for the odd ones and on the judgement (legal) for the even ones.

#include "demo/escala.h"

#include "data/fb.h"

namespace demo {

int64_t geraPareceresLicitacao(fb::Banco &banco, int ano, int blocos) {
    (void)ano;
    if (blocos <= 0) return 0;
    fb::Transacao tr(banco);
    fb::Comando parecer(tr, QStringLiteral(
        "INSERT INTO PARECERLIC (NUMLIC, PARECERDT, PARECERRESPDOC, PARECERRESPTPDOC, PARECER, PARECERRESP)"
        " SELECT l.NUMLIC, DATEADD(-(3 + MOD(l.NUMLIC, 5)) DAY TO l.DTHOM),"
        " CASE MOD(l.NUMLIC, 3) WHEN 0 THEN CAST(? AS VARCHAR(18)) ELSE CAST(? AS VARCHAR(18)) END, 'C',"
        " CASE MOD(l.NUMLIC, 2) WHEN 0 THEN 'J' ELSE 'T' END,"
        " CASE MOD(l.NUMLIC, 3) WHEN 0 THEN CAST(? AS VARCHAR(80)) ELSE CAST(? AS VARCHAR(80)) END"
        " FROM CADLIC l WHERE l.NUMLIC BETWEEN ? AND ? AND l.DTHOM IS NOT NULL"));
    parecer.ligaTodos({QStringLiteral("456.789.123-64"), QStringLiteral("234.567.891-73"), QStringLiteral("ANA LÚCIA FERREIRA"),
                       QStringLiteral("MARIA APARECIDA SOUZA"), 100001, 100000 + blocos * 2});
    const int64_t linhas = std::max<int64_t>(0, parecer.executa());
    tr.confirma();
    return linhas;
}

} // namespace demo
