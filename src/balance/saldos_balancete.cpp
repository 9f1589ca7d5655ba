/*
 * Builds one month's trial-balance rows keyed by type, account and detail. Previous-month closings
 * are loaded with defineAnterior and then read by saldoAnterior. grava adds debits and credits to
 * a row, first under the given key and then under the alternative key, and creates the row under
 * the given key when neither exists. lancaContaCorrente sends each movement row either into the
 * opening or into grava, and it tracks which rows were opened by opening entries. linhas() returns
 * a sorted copy and leaves insertion order unchanged.
 */
#include "balance/saldos_balancete.h"

#include <algorithm>

namespace balancete {

// A signed balance decides the nature, and only a zero balance falls back to the account's first
// digit. For example, account "2..." with zero gives "C", and an empty account gives "D".
QString naturezaSaldoInicial(const QString &conta, Dinheiro saldo) {
    if (saldo < Dinheiro()) return QStringLiteral("C");
    if (Dinheiro() < saldo) return QStringLiteral("D");
    const QChar classe = conta.isEmpty() ? QChar() : conta.at(0);
    if (classe == u'2' || classe == u'4' || classe == u'6' || classe == u'8') return QStringLiteral("C");
    return QStringLiteral("D");
}

QString naturezaSaldoFinal(const QString &naturezaInicial, Dinheiro saldo) {
    if (saldo < Dinheiro()) return QStringLiteral("C");
    if (Dinheiro() < saldo) return QStringLiteral("D");
    return naturezaInicial;
}

// The account-level detail is the account followed by a fixed fund field of eight zeros between
// ";" separators.
QString chaveConta(const QString &conta) { return conta + QStringLiteral(";00000000;"); }

void SaldosDoMes::defineAnterior(const QString &tipo, const QString &detalhe, Dinheiro final) {
    anteriores_.insert(tipo + u'|' + detalhe, final);
}

std::optional<Dinheiro> SaldosDoMes::saldoAnterior(const QString &tipo, const QString &chave, const QString &alternativa) const {
    auto it = anteriores_.constFind(tipo + u'|' + chave);
    // The main key wins, and the alternative key is looked up only when the main key has no
    // closing.
    if (it != anteriores_.cend()) return *it;
    if (!alternativa.isEmpty()) {
        it = anteriores_.constFind(tipo + u'|' + alternativa);
        if (it != anteriores_.cend()) return *it;
    }
    return std::nullopt;
}

void SaldosDoMes::grava(const QString &tipo, const QString &conta, const QString &chave, const QString &alternativa,
                        Dinheiro debito, Dinheiro credito, std::optional<Dinheiro> inicial) {
    auto it = posicao_.constFind(indice(tipo, conta, chave));
    // An existing row under the alternative key takes the movement, so one detail does not end up
    // as two rows.
    if (it == posicao_.cend() && !alternativa.isEmpty()) it = posicao_.constFind(indice(tipo, conta, alternativa));
    if (it != posicao_.cend()) {
        LinhaSaldo &l = linhas_[*it];
        l.debito += debito;
        l.credito += credito;
        // A given opening overwrites the row's opening and never adds to it.
        if (inicial) l.inicial = *inicial;
        return;
    }
    // A new row is always stored under the main key, even when an alternative key was given.
    posicao_.insert(indice(tipo, conta, chave), static_cast<int>(linhas_.size()));
    linhas_.append({tipo, conta, chave, inicial.value_or(Dinheiro()), debito, credito});
}

void SaldosDoMes::lancaContaCorrente(const QString &tipo, const QString &conta, const QString &chave, const QString &alternativa,
                                     const QString &ie, const QString &tipoLancamento, Dinheiro debito, Dinheiro credito,
                                     bool janeiro) {
    // Only "0" and "1" after trimming count as opening-entry kinds, and only together with the
    // entry kind "ATU".
    const QString kind = ie.trimmed();
    if (tipoLancamento == u"ATU" && (kind == u"0" || kind == u"1")) {
        auto it = posicao_.constFind(indice(tipo, conta, chave));
        if (it == posicao_.cend() && !alternativa.isEmpty()) it = posicao_.constFind(indice(tipo, conta, alternativa));
        // The row's position marks whether its opening already came from opening entries. A row
        // created by a movement alone is not marked, so its first opening entry replaces that
        // opening through grava.
        if (it != posicao_.cend() && aberturaPorLancamento_.value(*it)) {
            // Later opening entries add: a debit of 100 followed by a credit of 30 leaves an
            // opening of 70.
            linhas_[*it].inicial += debito - credito;
            return;
        }
        // The first opening entry sets the opening through grava, with zero debit and credit.
        grava(tipo, conta, chave, alternativa, Dinheiro(), Dinheiro(), debito - credito);
        // The row is looked up again, under either key, because grava may have used the row of the
        // alternative key.
        it = posicao_.constFind(indice(tipo, conta, chave));
        if (it == posicao_.cend()) it = posicao_.constFind(indice(tipo, conta, alternativa));
        aberturaPorLancamento_.insert(*it, true);
        return;
    }
    // In January the opening is left alone, so the openings made from opening entries stay. In
    // later months each movement sets the opening to the previous month's closing, or to zero when
    // there is none.
    if (janeiro) grava(tipo, conta, chave, alternativa, debito, credito, std::nullopt);
    else grava(tipo, conta, chave, alternativa, debito, credito, saldoAnterior(tipo, chave, alternativa).value_or(Dinheiro()));
}

QVector<LinhaSaldo> SaldosDoMes::linhas() const {
    QVector<LinhaSaldo> r = linhas_;
    // The sort is stable on a copy, so rows with equal account, type and detail keep their
    // insertion order. QString comparison orders by UTF-16 code units.
    std::stable_sort(r.begin(), r.end(), [](const LinhaSaldo &a, const LinhaSaldo &b) {
        if (a.conta != b.conta) return a.conta < b.conta;
        if (a.tipo != b.tipo) return a.tipo < b.tipo;
        return a.detalhe < b.detalhe;
    });
    return r;
}

} // namespace balancete
