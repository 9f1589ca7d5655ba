// Reading a BALANCETE file into the balance table's rows (no database here: the fuzz targets and the
// import share it).

#include "registries/saldos_balancete.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringList>

namespace saldos_balancete {

namespace {

// Fields of the detail key (after the register type) per register.
int camposDaChave(int registro) {
    switch (registro) {
    case 10: return 2;
    case 11: return 12;
    case 12: return 4;
    case 13: return 5;
    case 14: return 15;
    case 15: return 3;
    case 16: return 4;
    case 17: return 5;
    case 18: return 3;
    case 19: return 3;
    case 20: return 9;
    case 21: return 4;
    case 22: return 4;
    case 23: return 3;
    case 24: return 4;
    case 25: return 4;
    default: return -1;
    }
}

// The largest amount the balance table holds: NUMERIC(18,4), fourteen integer digits.
constexpr Dinheiro Maior = Dinheiro::deEscalado(999999999999999999);

// An amount of a BALANCETE file: digits with a decimal comma and at most two places (the file's form), an
// optional minus sign. Returns the problem for the clerk, or an empty text with `valor` set.
QString leValor(QStringView texto, Dinheiro &valor) {
    const QStringView t = texto.trimmed();
    qsizetype i = t.startsWith(u'-') ? 1 : 0;
    qsizetype inteiros = 0, decimais = 0;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') ++i, ++inteiros;
    if (i < t.size() && t[i] == u',') {
        ++i;
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') ++i, ++decimais;
    }
    if (i != t.size() || inteiros == 0) return QStringLiteral("não é um número");
    if (decimais > 2) return QStringLiteral("tem mais de duas casas decimais");
    const std::optional<Dinheiro> v = Dinheiro::analisa(t, u',');
    if (!v || v->absoluto() > Maior)
        return QStringLiteral("é grande demais para a tabela de saldos (no máximo 99999999999999,99)");
    valor = *v;
    return {};
}

} // namespace

QVector<Linha> leArquivo(const QByteArray &bytes) {
    QVector<Linha> linhas;
    // Key of each record (current-account type and detail) -> its line: the next month's opening balance
    // is looked up by this key, so a key stored twice would be read at random.
    QHash<QString, int> chaves;
    int numero = 0;
    for (QByteArray bruta : bytes.split('\n')) {
        ++numero;
        if (bruta.endsWith('\r')) bruta.chop(1);
        if (bruta.trimmed().isEmpty()) continue;
        const auto erro = [numero](const QString &texto) { return ErroImportacao(QStringLiteral("Linha %1: %2").arg(numero).arg(texto)); };
        QStringDecoder decodificador("windows-1252");
        const QString texto = decodificador.decode(bruta);
        if (decodificador.hasError() || bruta.contains('\0'))
            throw erro(QStringLiteral("o arquivo não é um texto (Windows-1252) de balancete."));
        QStringList c = texto.split(u';');
        if (c.size() > 1 && c.last().isEmpty()) c.removeLast();
        bool ok = false;
        const int registro = c.first().trimmed().toInt(&ok);
        const int n = ok ? camposDaChave(registro) : -1;
        if (n < 0) throw erro(QStringLiteral("o registro \"%1\" não é de um balancete.").arg(c.first().trimmed()));
        if (c.size() != 1 + n + 6)
            throw erro(QStringLiteral("o registro %1 tem %2 campos; são esperados %3.").arg(registro).arg(c.size()).arg(1 + n + 6));
        Linha l;
        l.tipo = registro == 10 ? QStringLiteral("00") : c.first().trimmed();
        l.conta = c[1];
        for (int i = 1; i <= n; ++i) l.detalhe += c[i] + u';';
        Dinheiro *valores[] = {&l.inicial, &l.debito, &l.credito, &l.final};
        const int posicoes[] = {n + 1, n + 3, n + 4, n + 5};
        for (int i = 0; i < 4; ++i) {
            const QString problema = leValor(c[posicoes[i]], *valores[i]);
            if (!problema.isEmpty())
                throw erro(QStringLiteral("o valor \"%1\" (campo %2) %3.").arg(c[posicoes[i]]).arg(posicoes[i] + 1).arg(problema));
        }
        for (const int p : {n + 2, n + 6}) {
            const QString natureza = c[p].trimmed();
            if (natureza != u"D" && natureza != u"C")
                throw erro(QStringLiteral("a natureza \"%1\" (campo %2) não é D nem C.").arg(c[p]).arg(p + 1));
            if (natureza == u"C") *(p == n + 2 ? &l.inicial : &l.final) = -*(p == n + 2 ? &l.inicial : &l.final);
        }
        const QString chave = l.tipo + u'|' + l.detalhe;
        const auto anterior = chaves.constFind(chave);
        if (anterior != chaves.cend())
            throw erro(QStringLiteral("o registro %1 repete a conta e o detalhe da linha %2 (%3); cada saldo deve aparecer uma só vez.")
                           .arg(registro).arg(*anterior).arg(l.detalhe));
        chaves.insert(chave, numero);
        linhas.append(l);
    }
    if (linhas.isEmpty())
        throw ErroImportacao(QStringLiteral("O arquivo não tem nenhum registro de balancete. Nenhum saldo foi alterado."));
    return linhas;
}

} // namespace saldos_balancete
