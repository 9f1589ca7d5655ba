#include "files/monthly/tesouraria_comum.h"

#include "engine/formata.h"
#include "engine/gerador.h"

namespace tesouraria {

QDate primeiroDia(const TdmGera2017 &gerador) {
    const QDate d = gerador.ctx.inicio;
    if (d.isValid() && d.month() == 1) return d.addDays(1);
    return d;
}

QDate ultimoDia(const TdmGera2017 &gerador) { return gerador.ctx.fim; }

QString textoProcedimento(const QDate &data) { return data.isValid() ? data.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

QString expressaoCodigo(const QString &alias) {
    return QStringLiteral("coalesce(nullif(trim(%1.CODIGO_TCE), ''), %1.CONTA)").arg(alias);
}

QString natureza(const QString &codigoReceita) {
    QString semPontos = codigoReceita;
    semPontos.remove(u'.');
    return somenteNumeros(semPontos.left(8));
}

QString identificadorDeducao(const QString &codigoReceita) { return somenteNumeros(codigoReceita).left(2); }

bool receitaAplicacao(const QString &codigoReceita) {
    const QString d = somenteNumeros(codigoReceita);
    return d.startsWith(u"1325") || d.startsWith(u"1326") || d.startsWith(u"1327") || d.startsWith(u"1328");
}

QVector<Dinheiro> reparte(Dinheiro total, const QVector<Dinheiro> &pesos) {
    QVector<Dinheiro> r(pesos.size());
    if (pesos.isEmpty()) return r;
    __int128 soma = 0;
    for (const Dinheiro &p : pesos) soma += p.absoluto().escalado();
    Dinheiro dado;
    for (int i = 0; i + 1 < pesos.size(); ++i) {
        const int64_t parte = soma == 0 ? 0 : int64_t(__int128(total.escalado()) * pesos[i].absoluto().escalado() / soma);
        r[i] = Dinheiro::deEscalado(parte);
        dado += r[i];
    }
    r.last() = total - dado;
    return r;
}

} // namespace tesouraria
