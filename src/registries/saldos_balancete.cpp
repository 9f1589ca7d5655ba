#include "registries/saldos_balancete.h"

#include "data/dinheiro.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <QVector>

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

struct Linha {
    QString tipo, conta, detalhe;
    Dinheiro inicial, debito, credito, final;
};

} // namespace

int grava(fb::Banco &banco, int mes, int ano, const QString &caminho, int empresa) {
    if (mes < 1 || mes > 12) throw ErroImportacao(QStringLiteral("Mês inválido: %1.").arg(mes));
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroImportacao(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(caminho, f.errorString()));
    const QByteArray bytes = f.readAll();
    QVector<Linha> linhas;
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
            const std::optional<Dinheiro> v = Dinheiro::analisa(QStringView(c[posicoes[i]]).trimmed(), u',');
            if (!v) throw erro(QStringLiteral("o valor \"%1\" (campo %2) não é um número.").arg(c[posicoes[i]]).arg(posicoes[i] + 1));
            *valores[i] = *v;
        }
        for (const int p : {n + 2, n + 6}) {
            const QString natureza = c[p].trimmed();
            if (natureza != u"D" && natureza != u"C")
                throw erro(QStringLiteral("a natureza \"%1\" (campo %2) não é D nem C.").arg(c[p]).arg(p + 1));
            if (natureza == u"C") *(p == n + 2 ? &l.inicial : &l.final) = -*(p == n + 2 ? &l.inicial : &l.final);
        }
        linhas.append(l);
    }

    fb::Transacao tr(banco);
    {
        fb::Comando apaga(tr, QStringLiteral("DELETE FROM SICOM_MG_SALDOS WHERE MES = ? AND EXERCICIO = ? AND EMPRESA = ?"));
        apaga.ligaTodos({mes, ano, empresa});
        apaga.executa();
        fb::Comando insere(tr, QStringLiteral("INSERT INTO SICOM_MG_SALDOS (CODIGO, EMPRESA, MES, EXERCICIO, CONTACORRENTE, CONTACONTABIL,"
                                              " DETALHE, SALDOINICIAL, DEBIT, CREDIT, SALDOFINAL) VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const Linha &l : linhas) {
            insere.ligaTodos({empresa, mes, ano, l.tipo, l.conta, l.detalhe, l.inicial, l.debito, l.credito, l.final});
            insere.executa();
        }
    }
    tr.confirma();
    return static_cast<int>(linhas.size());
}

} // namespace saldos_balancete
