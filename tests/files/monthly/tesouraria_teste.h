#pragma once
// Fixture of the treasury files (CTB, CAIXA, EXT, AEX): the expenditure fixture's city hall (entity 1,
// organ "02") with its bank accounts, the revenue lines behind its receipts, and a check of a written
// bank or cash file: every account and source balances, as the court checks it.

#include "files/monthly/despesa_teste.h"

#include "data/dinheiro.h"

#include <QMap>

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

} // namespace tesouraria_teste
