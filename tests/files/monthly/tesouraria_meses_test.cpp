// The treasury files over three months (April, May, June) of one small city hall whose books hold what
// real books hold: revenue received net of its deduction, an order split over two accounts, transfers
// between accounts and to the chamber, payments, withholdings, cash receipts and transfers. Beyond the
// bytes, the properties the court checks: in every month each bank and cash balance is its opening plus
// its movements, the revenue details of a movement add up to it, no record is repeated; from one month to
// the next every closing balance (bank account and source, cash source, extra-budgetary type and source)
// is the next opening balance; and the run logs no error.

#include "files/monthly/tesouraria_teste.h"

using namespace despesa_teste;
using namespace tesouraria_teste;

namespace {

const char *const TresMeses = R"SQL(
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FONCODIGO, VINGRUPO) VALUES (15, 1, '1.1.1.3.05.00.00', 'N', '01', '100');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FONCODIGO, VINGRUPO) VALUES (18, 1, '9.1.7.2.1.01.02', 'N', '01', '100');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI) VALUES (1, 'A0', 1, '10', 1, '2017-03-01', 1000);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI) VALUES (2, 'C0', 1, '90', 1, '2017-03-01', 500);

-- April: FPM received net of the FUNDEB deduction; a transfer between bank accounts; a cash receipt and
-- cash taken to the bank.
INSERT INTO RECEIT (ORDCRE, FICHA, VAREC, CONTA, CONTAD, DTLAN) VALUES (40, 14, 1000, '10', 1, '2017-04-10');
INSERT INTO RECEIT (ORDCRE, FICHA, FICHADEDUZ, VAREC, CONTA, CONTAD, DTLAN) VALUES (40, 18, 14, -200, '10', 1, '2017-04-10');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (10, 'F4', 1, '10', 1, '2017-04-10', 800, 40);
INSERT INTO TRANSFERENCIA (NTRANSF, EMPRESA, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, VALOR, DTLAN) VALUES (41, 1, '10', 1, '30', 1, 100, '2017-04-12');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, DEBIT, NTRANSF) VALUES (11, 'T41', 1, '10', 1, '2017-04-12', 100, 41);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, NTRANSF) VALUES (12, 'T41', 1, '30', 1, '2017-04-12', 100, 41);
INSERT INTO RECEIT (ORDCRE, FICHA, VAREC, CONTA, CONTAD, DTLAN) VALUES (42, 11, 40, '90', 1, '2017-04-15');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (13, 'R42', 1, '90', 1, '2017-04-15', 40, 42);
INSERT INTO TRANSFERENCIA (NTRANSF, EMPRESA, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, VALOR, DTLAN) VALUES (43, 1, '90', 1, '10', 1, 100, '2017-04-20');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, DEBIT, NTRANSF) VALUES (14, 'T43', 1, '90', 1, '2017-04-20', 100, 43);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, NTRANSF) VALUES (15, 'T43', 1, '10', 1, '2017-04-20', 100, 43);

-- May: an order of three equal lines received by two accounts; a budget payment from the bank and one in
-- cash.
INSERT INTO RECEIT (ORDCRE, FICHA, VAREC, DTLAN) VALUES (50, 11, 50, '2017-05-11');
INSERT INTO RECEIT (ORDCRE, FICHA, VAREC, DTLAN) VALUES (50, 14, 50, '2017-05-11');
INSERT INTO RECEIT (ORDCRE, FICHA, VAREC, DTLAN) VALUES (50, 15, 50, '2017-05-11');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (20, 'R50', 1, '10', 1, '2017-05-11', 100, 50);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (21, 'R50', 1, '30', 1, '2017-05-11', 50, 50);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA) VALUES (1, '0001', '2017-05-02', 'OR', 85, 101);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, VALOR, DATAE, COMP) VALUES (501, 77, 1, 60, '2017-05-12', 'S');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, VALOR, DATAE, COMP) VALUES (502, 78, 1, 25, '2017-05-13', 'S');
INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (501, 1, 1);
INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (502, 1, 1);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, EMPRESA, CONTA, CONTAD, VALOR, DESCO, DTLAN) VALUES (1, 501, 77, 1, 1, '10', 1, 60, 0, '2017-05-12');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, DEBIT, ORDPG) VALUES (22, 'P77', 1, '10', 1, '2017-05-12', 60, 77);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, EMPRESA, CONTA, CONTAD, VALOR, DESCO, DTLAN) VALUES (2, 502, 78, 1, 1, '90', 1, 25, 0, '2017-05-13');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, DEBIT, ORDPG) VALUES (23, 'P78', 1, '90', 1, '2017-05-13', 25, 78);

-- June: a revenue reversal in the bank; two transfers from one account to two others.
INSERT INTO RECEIT (ORDCRE, FICHA, VAREC, CONTA, CONTAD, DTLAN) VALUES (60, 11, -20, '10', 1, '2017-06-05');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, ORDCRE) VALUES (30, 'E60', 1, '10', 1, '2017-06-05', -20, 60);
INSERT INTO TRANSFERENCIA (NTRANSF, EMPRESA, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, VALOR, DTLAN) VALUES (61, 1, '10', 1, '30', 1, 25, '2017-06-10');
INSERT INTO TRANSFERENCIA (NTRANSF, EMPRESA, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, VALOR, DTLAN) VALUES (62, 1, '10', 1, '90', 2, 15, '2017-06-11');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, DEBIT, NTRANSF) VALUES (31, 'T61', 1, '10', 1, '2017-06-10', 25, 61);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, NTRANSF) VALUES (32, 'T61', 1, '30', 1, '2017-06-10', 25, 61);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, DEBIT, NTRANSF) VALUES (33, 'T62', 1, '10', 1, '2017-06-11', 15, 62);
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, CREDI, NTRANSF) VALUES (34, 'T62', 1, '90', 2, '2017-06-11', 15, 62);

-- Extra-budgetary: INSS withheld in April and May and paid in May; the chamber's monthly share charged
-- to its transfer type every month.
INSERT INTO TIPO_EXTRA (CODIGO, CODIGO_TCE, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, DESCR_DESDOBRA) VALUES (1, NULL, 1, 1, 1, 'INSS', 'INSS SERVIDORES');
INSERT INTO TIPO_EXTRA (CODIGO, CODIGO_TCE, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, DESCR_DESDOBRA) VALUES (3, NULL, 4, 1, 1, 'Câmara Municipal', 'Duodécimo');
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, COD_TIPOEXTRA, ORGAO_EX, UNIDADE_EX) VALUES (501, 1, 'INSS RETIDO', '218810100', 1, '02', '01');
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, COD_TIPOEXTRA, ORGAO_EX, UNIDADE_EX) VALUES (508, 1, 'DUODECIMO', '351200000', 3, '02', '01');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FICHA_EXTRA, FONCODIGO, VINGRUPO) VALUES (601, 1, '501', 'S', 501, '01', '100');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA, ORGAO, UNIDADE, FONCODIGO, VINGRUPO) VALUES (701, 1, 'S', '218810100', 501, '02', '01', '01', '100');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA, ORGAO, UNIDADE, FONCODIGO, VINGRUPO) VALUES (708, 1, 'S', '351200000', 508, '02', '01', '01', '100');
INSERT INTO RECEIT (FICHA, VAREC, DTREC, DTLAN) VALUES (601, 100, '2017-04-10', '2017-04-10');
INSERT INTO RECEIT (FICHA, VAREC, DTREC, DTLAN) VALUES (601, 30, '2017-05-05', '2017-05-05');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, PRODU) VALUES (10, '0010', '2017-05-10', 'EX', 80, 701, 1, 'INSS ABRIL');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, PRODU, COMP, VALOR, DATAE, DTPAG) VALUES (810, 91, 1, 'RECOLHIMENTO INSS', 'S', 80, '2017-05-10', '2017-05-10');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, EMPRESA, CONTA, CONTAD, VALOR, DESCO, DTLAN) VALUES (10, 810, 91, 10, 1, '30', 1, 80, 0, '2017-05-10');
INSERT INTO ORDCAI (ID, NLANC, EMPRESA, CONTA, CONTAD, DTLAN, DEBIT, ORDPG) VALUES (24, 'P91', 1, '30', 1, '2017-05-10', 80, 91);
INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, EMPRESA, EMPRESA_DESTINO, VALOR, DTLAN) VALUES (1, 1, 2, 300, '2017-04-20');
INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, EMPRESA, EMPRESA_DESTINO, VALOR, DTLAN) VALUES (2, 1, 2, 300, '2017-05-20');
INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, EMPRESA, EMPRESA_DESTINO, VALOR, DTLAN) VALUES (3, 1, 2, 310, '2017-06-20');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, TRANSFENTIDADE) VALUES (20, '0020', '2017-04-20', 'EX', 300, 708, 1, 1);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, TRANSFENTIDADE) VALUES (21, '0021', '2017-05-20', 'EX', 300, 708, 1, 2);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, TRANSFENTIDADE) VALUES (22, '0022', '2017-06-20', 'EX', 310, 708, 1, 3);
)SQL";

// Adds nothing to ArquivoDespesa; it gives this suite a fixture type of its own for TEST_F.
class TesourariaTresMeses : public ArquivoDespesa {};

} // namespace

// Generates CTB, CAIXA and EXT for each of April to June and checks each month on its own. It then
// checks each consecutive pair of months for continuity, then the log, and last two records whose
// exact text is known.
TEST_F(TesourariaTresMeses, SaldosFechamNoMesEContinuamDeUmMesParaOOutro) {
    dados(DadosTesouraria);
    dados(TresMeses);
    // Months are appended in loop order, so index 0 is April, 1 May and 2 June. Each of the three
    // names gets exactly three entries, which the indexing at the end relies on.
    QMap<QString, QList<QStringList>> porArquivo; // file -> lines of April, May, June
    for (int m = 4; m <= 6; ++m) {
        // The period must be set before generating, since every gera call below writes the month
        // last set here.
        mes(m);
        for (const char *nome : {"CTB", "CAIXA", "EXT"}) {
            const QStringList linhas = gera(QString::fromLatin1(nome));
            porArquivo[QString::fromLatin1(nome)].append(linhas);
            // Label streamed after each failed expectation, e.g. "CAIXA month 5", so a failure
            // names its file and month.
            const std::string onde = std::string(nome) + " month " + std::to_string(m);
            // linhasRepetidas lists every extra copy of a line, so an empty list means no record
            // appears twice.
            EXPECT_EQ(linhasRepetidas(linhas), QStringList()) << onde;
            // EXT is left out of these two checks because they only know the bank (20/21/22) and
            // cash (11/12/13) record types. EXT's own arithmetic is checked later through
            // SaldoDaChave::confere.
            if (QLatin1String(nome) != u"EXT") {
                // The flag switches both the record types and the field positions the helpers
                // read, since cash keys balances by source alone while bank keys them by account
                // and source.
                const bool caixa = QLatin1String(nome) == u"CAIXA";
                // For each balance record, opening plus the inflows minus the outflows of the
                // movements after it must equal its closing. From these rows, cash source 100 in
                // April is 500 + 40 - 100 = 440.
                EXPECT_EQ(contasQueNaoFecham(linhas, caixa), QStringList()) << onde;
                // Each detail's second field must match its movement's key, and the details must
                // add up to the movement to the cent. A detail that falls outside its movement is
                // reported even when the sums agree.
                EXPECT_EQ(detalhesQueNaoSomam(linhas, caixa), QStringList()) << onde;
            }
        }
    }
    // QMap keys come back sorted (CAIXA, CTB, EXT), so failures are reported in that order and not
    // in generation order.
    for (const QString &nome : porArquivo.keys()) {
        const QList<QStringList> &meses = porArquivo[nome];
        // A key absent from one month counts as zero. For example, cash source 101 is first moved
        // in June by transfer 62, so it must open June at zero when May has no record of it. For
        // EXT, a record whose previous + debits - credits differs from current is also reported as
        // "!" plus its key.
        EXPECT_EQ(saldosQueNaoContinuam(meses[0], meses[1], nome), QStringList()) << nome.toStdString() << " April -> May";
        EXPECT_EQ(saldosQueNaoContinuam(meses[1], meses[2], nome), QStringList()) << nome.toStdString() << " May -> June";
    }
    // Only entries with status ERRO are gathered; other statuses do not fail the test.
    QStringList erros;
    // Each error is kept as "field: description", so the failing comparison prints every error at
    // once.
    for (const EntradaLog &e : log())
        if (e.status == u"ERRO") erros << e.campo + QStringLiteral(": ") + e.descricao;
    // Comparing with an empty list shows every gathered error in the failure message, where a bare
    // count would not.
    EXPECT_EQ(erros, QStringList());

    // The transfers to the chamber are credits of their month and of the balance after it: the type's
    // balance grows by each month's share.
    EXPECT_TRUE(porArquivo[QStringLiteral("EXT")][2].contains(QStringLiteral("20;02;3;100;600,00;C;0,00;310,00;910,00;C;")))
        << porArquivo[QStringLiteral("EXT")][2].join(u'\n').toStdString();
    // April's FPM: the gross revenue and the deduction apart, each with its own detail.
    const QStringList &abril = porArquivo[QStringLiteral("CTB")][0];
    // detalhesQueNaoSomam ties a record 22 to the record 21 whose fourth field equals the detail's
    // second. Movement keys 2 and 3 here therefore mean the gross 1000 and the 200 deduction of
    // order 40 are written as two movements, not one netted to 800.
    EXPECT_TRUE(abril.contains(QStringLiteral("22;2;2; ;17210102;1000,00;"))) << abril.join(u'\n').toStdString();
    // The deduction is written as a positive 200,00 and carries 91 in its fourth field, where the
    // gross detail has a blank.
    EXPECT_TRUE(abril.contains(QStringLiteral("22;3;1;91;17210102;200,00;"))) << abril.join(u'\n').toStdString();
}
