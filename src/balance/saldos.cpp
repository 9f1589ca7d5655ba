/*
 * Keeps one Saldo per (account, source) pair in a vector, in the order the pairs first appear,
 * with a hash from the joined pair to its vector position. saldo() finds or creates a balance, and
 * every write goes through it: the opening and recorded-closing sums, and movimenta(), which
 * merges a movement into the matching line or numbers a new one from a counter shared by all
 * balances. procura, finalConta and divergentes only read. A reference or pointer taken from here
 * stays valid only until the next new pair is created, because push_back may reallocate the
 * vector.
 */
#include "balance/saldos.h"

namespace saldos {

namespace {
// The separator character keeps the pairs ("1","23") and ("12","3") from giving the same key.
QString chave(const QString &conta, const QString &fonte) { return conta + QChar(0x1f) + fonte; }
} // namespace

Dinheiro Saldo::entradas() const {
    Dinheiro t;
    for (const LinhaMovimento &l : movimentos)
        if (l.sentido == Sentido::Entrada) t += l.valor;
    return t;
}

Dinheiro Saldo::saidas() const {
    Dinheiro t;
    for (const LinhaMovimento &l : movimentos)
        if (l.sentido == Sentido::Saida) t += l.valor;
    return t;
}

Dinheiro Saldo::total(Sentido sentido, const QString &tipo) const {
    Dinheiro t;
    for (const LinhaMovimento &l : movimentos)
        if (l.sentido == sentido && l.tipo == tipo) t += l.valor;
    return t;
}

Saldo &Apuracao::saldo(const QString &conta, const QString &fonte) {
    const QString k = chave(conta, fonte);
    auto it = indice_.constFind(k);
    // The hash holds the position in saldos_, so an existing pair is returned in place and never
    // duplicated.
    if (it != indice_.constEnd()) return saldos_[size_t(it.value())];
    indice_.insert(k, int(saldos_.size()));
    Saldo s;
    s.conta = conta;
    s.fonte = fonte;
    saldos_.push_back(std::move(s));
    return saldos_.back();
}

void Apuracao::somaInicial(const QString &conta, const QString &fonte, Dinheiro valor) { saldo(conta, fonte).inicial += valor; }

void Apuracao::somaFinalRegistrado(const QString &conta, const QString &fonte, Dinheiro valor) {
    Saldo &s = saldo(conta, fonte);
    // The first recorded closing starts from zero and later ones add to it: recording 100 and then
    // 50 gives 150.
    s.finalRegistrado = s.finalRegistrado.value_or(Dinheiro()) + valor;
}

int Apuracao::movimenta(const Movimento &m) {
    Saldo &s = saldo(m.conta, m.fonte);
    // Linear search over this balance's lines: a movement joins a line only when direction, kind
    // and both counterpart fields all match.
    for (LinhaMovimento &l : s.movimentos)
        if (l.sentido == m.sentido && l.tipo == m.tipo && l.contaContrapartida == m.contaContrapartida &&
            l.fonteContrapartida == m.fonteContrapartida) {
            l.valor += m.valor;
            // A merged movement returns the number its line got when it was created, so repeated
            // movements share one number.
            return l.numero;
        }
    LinhaMovimento l;
    l.sentido = m.sentido;
    l.tipo = m.tipo;
    l.contaContrapartida = m.contaContrapartida;
    l.fonteContrapartida = m.fonteContrapartida;
    l.valor = m.valor;
    // The counter runs across all balances: a first line for pair A gets 1 and a first line for
    // pair B gets 2, even though each is the first of its own balance.
    l.numero = ++linhas_;
    s.movimentos.push_back(std::move(l));
    return linhas_;
}

const Saldo *Apuracao::procura(const QString &conta, const QString &fonte) const {
    auto it = indice_.constFind(chave(conta, fonte));
    return it == indice_.constEnd() ? nullptr : &saldos_[size_t(it.value())];
}

// Sums the computed closing balances, not the recorded ones, over every source of the account.
Dinheiro Apuracao::finalConta(const QString &conta) const {
    Dinheiro t;
    for (const Saldo &s : saldos_)
        if (s.conta == conta) t += s.final();
    return t;
}

// Pointers into saldos_, in creation order, holding only those balances whose recorded closing
// differs from opening + inflows - outflows.
std::vector<const Saldo *> Apuracao::divergentes() const {
    std::vector<const Saldo *> r;
    for (const Saldo &s : saldos_)
        if (!s.confere()) r.push_back(&s);
    return r;
}

} // namespace saldos
