#pragma once
// Fixture of the treasury files (CTB, CAIXA, EXT, AEX): the expenditure fixture's city hall (entity 1,
// organ "02") with its bank accounts, the revenue lines behind its receipts, and a check of a written
// bank or cash file: every account and source balances, as the court checks it.

#include "files/monthly/despesa_teste.h"

#include "data/dinheiro.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringDecoder>

namespace tesouraria_teste {

// Account 10 (court code 7001) with two detail accounts of source 100 (1, 2) and one of 101 (3); account
// 30 (no court code, source 100); cash account 90 (sources 100 and 101); revenue lines 11 (tax, nature
// of its origin 11120200), 12 (investment revenue), 19 (deduction 9... of line 11), 13 (extra-budgetary).
inline const char *const DadosTesouraria = R"SQL(
INSERT INTO AGENCIA (AGENCIA, DVAGENCIA) VALUES ('0123', '4');
INSERT INTO AGENCIA (AGENCIA, DVAGENCIA) VALUES ('0456-7', NULL);
INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BALCO, BANCO, AGENCIA, CONTAC, NOME_COMPLETO, DTLAN)
  VALUES ('10', '7001', 1, '111110201', '001', '0123', '12345-6', 'BANCO DO BRASIL MOVIMENTO', '2016-01-10');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, FONCODIGO, VINGRUPO) VALUES ('10', 1, '01', '100');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, FONCODIGO, VINGRUPO) VALUES ('10', 2, '01', '100');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, FONCODIGO, VINGRUPO) VALUES ('10', 3, '01', '101');
INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BALCO, BANCO, AGENCIA, CONTAC, NOME_COMPLETO, DTLAN)
  VALUES ('30', '  ', 1, '111110201', '104', '0123', '555-0', 'CAIXA ECONOMICA FEDERAL', '2016-02-01');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, FONCODIGO, VINGRUPO) VALUES ('30', 1, '01', '100');
INSERT INTO DESCON (CONTA, EMPRESA, BALCO, NOME_COMPLETO, DTLAN) VALUES ('90', 1, '311110100', 'CAIXA TESOURARIA', '2016-01-01');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, FONCODIGO, VINGRUPO) VALUES ('90', 1, '01', '100');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, FONCODIGO, VINGRUPO) VALUES ('90', 2, '01', '101');
INSERT INTO RECTAB (CODRE, CODRE_ORIGEM) VALUES ('1.1.1.2.02.00.00', '1.1.1.2.02.00.00.00');
INSERT INTO RECTAB (CODRE, CODRE_ORIGEM) VALUES ('1.3.2.5.01.00.00', '1.3.2.5.01.00.00.00');
INSERT INTO RECTAB (CODRE, CODRE_ORIGEM) VALUES ('9.1.1.1.2.02.00', '9.1.1.1.2.02.00.00');
INSERT INTO RECTAB (CODRE, CODRE_ORIGEM) VALUES ('1.7.2.1.01.02.00', '1.7.2.1.01.02.00.00');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FONCODIGO, VINGRUPO) VALUES (11, 1, '1.1.1.2.02.00.00', 'N', '01', '100');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FONCODIGO, VINGRUPO) VALUES (12, 1, '1.3.2.5.01.00.00', 'N', '01', '100');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FONCODIGO, VINGRUPO) VALUES (19, 1, '9.1.1.1.2.02.00', 'N', '01', '100');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FONCODIGO, VINGRUPO) VALUES (14, 1, '1.7.2.1.01.02.00', 'N', '01', '101');
)SQL";

// Checks a bank (CTB: records 20/21) or cash (CAIXA: records 11/12) file as the court does: for every
// balance record, opening + inflows - outflows of the movement records that follow it = closing. Gives
// the failures as text ("7001/100: ..."), empty when every account balances.
inline QStringList contasQueNaoFecham(const QStringList &linhas, bool caixa) {
    QStringList falhas;
    const QString tipoSaldo = caixa ? QStringLiteral("11") : QStringLiteral("20");
    const QString tipoMov = caixa ? QStringLiteral("12") : QStringLiteral("21");
    QString chave;
    Dinheiro inicial, final, movido;
    bool aberto = false;
    auto fecha = [&] {
        if (aberto && inicial + movido != final)
            falhas << QStringLiteral("%1: %2 + %3 <> %4").arg(chave, inicial.formata(), movido.formata(), final.formata());
        aberto = false;
    };
    for (const QString &l : linhas) {
        const QStringList c = l.split(u';');
        if (c[0] == tipoSaldo) {
            fecha();
            aberto = true;
            movido = Dinheiro();
            if (caixa) {
                chave = c[1];
                inicial = Dinheiro::deTexto(c[2]);
                final = Dinheiro::deTexto(c[3]);
            } else {
                chave = c[2] + u'/' + c[3];
                inicial = Dinheiro::deTexto(c[4]);
                final = Dinheiro::deTexto(c[5]);
            }
        } else if (c[0] == tipoMov) {
            const QString tipo = caixa ? c[3] : c[4];
            const Dinheiro v = Dinheiro::deTexto(c[6]);
            movido += tipo == u"1" ? v : -v;
        } else if (c[0] != u"22" && c[0] != u"13") {
            fecha();
        }
    }
    fecha();
    return falhas;
}

// The lines of a written remittance file as the court reads it (Windows-1252, CR LF), empty lines left
// out; {"<sem arquivo>"} when there is none.
inline QStringList linhasDoCsv(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<sem arquivo>")};
    return QString(QStringDecoder("windows-1252")(f.readAll())).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Checks that the revenue details of every movement of a bank (CTB: 21 and its 22) or cash (CAIXA: 12 and
// its 13) file add up, to the cent, to the movement as written. Gives "movement: amount <> sum of details".
inline QStringList detalhesQueNaoSomam(const QStringList &linhas, bool caixa) {
    const QString tipoMov = caixa ? QStringLiteral("12") : QStringLiteral("21");
    const QString tipoDet = caixa ? QStringLiteral("13") : QStringLiteral("22");
    QStringList falhas;
    QString movimento;
    Dinheiro valor, soma;
    bool comDetalhe = false;
    auto fecha = [&] {
        if (comDetalhe && soma != valor)
            falhas << QStringLiteral("%1: %2 <> %3").arg(movimento, valor.formata(), soma.formata());
        comDetalhe = false;
        soma = Dinheiro();
    };
    for (const QString &l : linhas) {
        const QStringList c = l.split(u';');
        if (c[0] == tipoMov) {
            fecha();
            movimento = caixa ? c[1] : c[3];
            valor = Dinheiro::deTexto(c[6]);
        } else if (c[0] == tipoDet) {
            if (c[1] != movimento) falhas << QStringLiteral("detalhe %1 fora do movimento %2").arg(c[1], movimento);
            comDetalhe = true;
            soma += Dinheiro::deTexto(c[5]);
        } else {
            fecha();
        }
    }
    fecha();
    return falhas;
}

// The opening and closing balance of every key of a balance file, signed: CTB (records 20, key account
// and source), CAIXA (record 10, key "orgao", and records 11, key the source) and EXT (records 20, key
// type and source; a balance of nature "C" counts negative). For EXT it also checks the record's own
// arithmetic (previous + debits - credits = current) and reports a failure under the key "!" + key.
struct SaldoDaChave {
    Dinheiro inicial, final;
    bool confere = true;
};
inline QMap<QString, SaldoDaChave> saldosDoArquivo(const QStringList &linhas, const QString &arquivo) {
    QMap<QString, SaldoDaChave> saldos;
    for (const QString &l : linhas) {
        const QStringList c = l.split(u';');
        if (arquivo == u"CTB" && c[0] == u"20") {
            saldos[c[2] + u'/' + c[3]] = {Dinheiro::deTexto(c[4]), Dinheiro::deTexto(c[5])};
        } else if (arquivo == u"CAIXA" && c[0] == u"10") {
            saldos[QStringLiteral("orgao")] = {Dinheiro::deTexto(c[2]), Dinheiro::deTexto(c[3])};
        } else if (arquivo == u"CAIXA" && c[0] == u"11") {
            saldos[c[1]] = {Dinheiro::deTexto(c[2]), Dinheiro::deTexto(c[3])};
        } else if (arquivo == u"EXT" && c[0] == u"20") {
            auto comSinal = [](const QString &v, const QString &natureza) {
                const Dinheiro d = Dinheiro::deTexto(v);
                return natureza == u"D" ? d : -d;
            };
            SaldoDaChave s{comSinal(c[4], c[5]), comSinal(c[8], c[9])};
            s.confere = s.inicial + Dinheiro::deTexto(c[6]) - Dinheiro::deTexto(c[7]) == s.final;
            saldos[c[2] + u'/' + c[3]] = s;
        }
    }
    return saldos;
}

// Month-to-month continuity of a balance file: for every key, the closing balance of one month is the
// opening balance of the next (a key missing from a month counts as zero). Gives "key: closing <>
// opening", and the EXT records whose own arithmetic fails.
inline QStringList saldosQueNaoContinuam(const QStringList &mes, const QStringList &seguinte, const QString &arquivo) {
    const QMap<QString, SaldoDaChave> a = saldosDoArquivo(mes, arquivo), b = saldosDoArquivo(seguinte, arquivo);
    QStringList falhas;
    QStringList chaves = a.keys() + b.keys();
    chaves.removeDuplicates();
    chaves.sort();
    for (const QString &k : chaves) {
        const Dinheiro fim = a.value(k).final, inicio = b.value(k).inicial;
        if (fim != inicio) falhas << QStringLiteral("%1: %2 <> %3").arg(k, fim.formata(), inicio.formata());
        if (!a.value(k).confere || !b.value(k).confere) falhas << QStringLiteral("!") + k;
    }
    falhas.removeDuplicates();
    return falhas;
}

// Records that appear more than once in a file (the court refuses a repeated record).
inline QStringList linhasRepetidas(const QStringList &linhas) {
    QSet<QString> vistas;
    QStringList repetidas;
    for (const QString &l : linhas)
        if (vistas.contains(l)) repetidas << l;
        else vistas.insert(l);
    return repetidas;
}

} // namespace tesouraria_teste
