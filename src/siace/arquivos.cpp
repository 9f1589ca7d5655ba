// The five SIACE/LRF files that are not budget series: revenue targets, actuarial projection, the pension
// fund's cash, expenditure by function and sub-function, personnel expenditure.

#include "siace/classifica.h"
#include "siace/linha.h"
#include "siace/siace.h"

#include "data/tabela.h"

#include <QHash>
#include <map>

using siace::Linha;

// METAARRECADACAO: the revenue forecast of each bimester of the year; the same file whatever the bimester.
// A month left blank counts as zero: otherwise the other month of its bimester would be lost with it.
void TDmSIACE::geraMETAARRECADACAO() {
    // A false from abreArquivo ends the function before any query runs, so nothing is written for
    // this file.
    if (!abreArquivo(QStringLiteral("METAARRECADACAO.TXT"))) return;
    Tabela cds;
    // Each of the six parts sums one bimester's two month columns over all PREREC rows. `GROUP BY
    // 1` on the constant makes an empty PREREC yield no rows, and so no lines, rather than six
    // NULL sums. Example: January 100 and February NULL give bimester 1 a value of 100.
    abreConsulta(QStringLiteral(
                     "SELECT 1 AS BIM, SUM(COALESCE(A.VJANEIRO, 0) + COALESCE(A.VFEVEREIRO, 0)) AS VALOR FROM PREREC A GROUP BY 1 UNION ALL "
                     "SELECT 2 AS BIM, SUM(COALESCE(A.VMARCO, 0) + COALESCE(A.VABRIL, 0)) AS VALOR FROM PREREC A GROUP BY 1 UNION ALL "
                     "SELECT 3 AS BIM, SUM(COALESCE(A.VMAIO, 0) + COALESCE(A.VJUNHO, 0)) AS VALOR FROM PREREC A GROUP BY 1 UNION ALL "
                     "SELECT 4 AS BIM, SUM(COALESCE(A.VJULHO, 0) + COALESCE(A.VAGOSTO, 0)) AS VALOR FROM PREREC A GROUP BY 1 UNION ALL "
                     "SELECT 5 AS BIM, SUM(COALESCE(A.VSETEMBRO, 0) + COALESCE(A.VOUTUBRO, 0)) AS VALOR FROM PREREC A GROUP BY 1 UNION ALL "
                     "SELECT 6 AS BIM, SUM(COALESCE(A.VNOVEMBRO, 0) + COALESCE(A.VDEZEMBRO, 0)) AS VALOR FROM PREREC A GROUP BY 1 "),
                 {}, cds);
    // Each line holds the bimester, cut to two characters, and the amount, with every field ending
    // in ';'.
    for (; !cds.eof(); cds.proximo())
        gravaLinha(Linha().st(2, cds.texto(QStringLiteral("BIM"))).vl(cds.dinheiro(QStringLiteral("VALOR"))).comFinal());
    fechaArquivo();
}

// PROJECAOATUARIAL: the actuarial projection the suite's report left in the database, one line per year.
void TDmSIACE::geraPROJECAOATUARIAL() {
    // When RREO_ANEXO10.XML is absent the file is still opened and closed, with no line written in
    // between.
    if (!abreArquivo(QStringLiteral("PROJECAOATUARIAL.TXT"))) return;
    const QString documento = QStringLiteral("RREO_ANEXO10.XML");
    if (documentoExiste(documento)) {
        Tabela cds;
        carregaDocumento(documento, cds);
        // A column the document lacks counts as a zero amount on every line.
        const auto dinheiro = [&cds](const QString &campo) { return cds.temCampo(campo) ? cds.dinheiro(campo) : Dinheiro(); };
        // Without an ANO column the lines keep the document's row order and their year field is
        // empty.
        if (cds.temCampo(QStringLiteral("ANO"))) cds.ordenaPorCampos(QStringLiteral("ANO"));
        // Line layout: the year in four characters, a zero amount, RECEITA, DESPESA, then another
        // zero amount.
        for (cds.primeiro(); !cds.eof(); cds.proximo())
            gravaLinha(Linha()
                           .st(4, cds.temCampo(QStringLiteral("ANO")) ? cds.texto(QStringLiteral("ANO")) : QString())
                           .vl(Dinheiro())
                           .vl(dinheiro(QStringLiteral("RECEITA")))
                           .vl(dinheiro(QStringLiteral("DESPESA")))
                           .vl(Dinheiro())
                           .comFinal());
    }
    fechaArquivo();
}

// ESPECIFPREV: the pension fund's cash, investments and bank balances moved in each month.
void TDmSIACE::geraESPECIFPREV() {
    if (!abreArquivo(QStringLiteral("ESPECIFPREV.TXT"))) return;
    // Sums credit minus debit of the period's movements on the pension fund's entities (TIPO 8,
    // plan 'P'), split by the account's BALCO_TCE. Prefix '114' goes to APLICFINAN, '1111101' to
    // CAIXA and any other '111' account to BANCO. Example: a '1111101' account with debit 50 and
    // credit 20 adds -30 to CAIXA.
    const QString sql = QStringLiteral(
        "SELECT "
        "COALESCE(SUM(CASE WHEN C.BALCO_TCE NOT STARTING WITH '114' AND C.BALCO_TCE STARTING WITH '1111101' "
        "THEN O.CREDI - O.DEBIT ELSE 0 END), 0) AS CAIXA, "
        "COALESCE(SUM(CASE WHEN C.BALCO_TCE STARTING WITH '114' THEN O.CREDI - O.DEBIT ELSE 0 END), 0) AS APLICFINAN, "
        "COALESCE(SUM(CASE WHEN C.BALCO_TCE NOT STARTING WITH '114' AND C.BALCO_TCE NOT STARTING WITH '1111101' "
        "THEN O.CREDI - O.DEBIT ELSE 0 END), 0) AS BANCO "
        "FROM ORDCAI O "
        "JOIN DESCON_DETALHE D ON D.CONTA = O.CONTA AND D.CONTAD = O.CONTAD "
        "JOIN DESCON C ON C.CONTA = O.CONTA "
        "JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA "
        "WHERE O.DTLAN BETWEEN ? AND ? AND E.TIPO = 8 AND E.TIPO_PLANO_PREV = 'P' "
        "AND (C.BALCO_TCE STARTING WITH '114' OR C.BALCO_TCE STARTING WITH '111')");
    // Pairs the bimester's two months with their first and last days; the query runs once per
    // month and writes one line per month.
    const std::pair<QString, std::pair<QDate, QDate>> meses[] = {{MES1, {inicio1, fim1}}, {MES2, {inicio2, fim2}}};
    for (const auto &[mes, periodo] : meses) {
        Tabela cds;
        abreConsulta(sql, {Valor(periodo.first), Valor(periodo.second)}, cds);
        // COALESCE makes each sum zero when nothing moved, and the aggregate without GROUP BY
        // gives one row; an empty result would still give zero amounts here.
        const auto valor = [&cds](const char *campo) { return cds.eof() ? Dinheiro() : cds.dinheiro(QString::fromLatin1(campo)); };
        gravaLinha(Linha().st(2, mes).vl(valor("CAIXA")).vl(valor("APLICFINAN")).vl(valor("BANCO")).comFinal());
    }
    fechaArquivo();
}

// DESPFUNCAOSUBFUNCAO: the bimester's appropriations, commitments, liquidations and annulments by function
// and sub-function. Only the year's budget lines count: the cancellation of a payable of an earlier year
// (an extra-budgetary line) is no annulment of the year's commitments, as its line is no appropriation.
void TDmSIACE::geraDESPFUNCAOSUBFUNCAO() {
    if (!abreArquivo(QStringLiteral("DESPFUNCAOSUBFUNCAO.TXT"))) return;
    // Selects one month's appropriation per FICHA; its three parameters are the month number and
    // the period DESPESA_NIVEL covers. CODVINC is '03' for entities of TIPO 2 and '01' otherwise,
    // and ALTDO is the updated appropriation (DOTAC plus ALTDO). ANULADO is zero so the rows line
    // up with the annulment part of the union.
    const QString nivel = QStringLiteral(
        "SELECT D.FUNCAO, D.SUBFUNCAO, CAST(? AS INTEGER) AS MES, "
        "CAST(CASE WHEN E.TIPO = 2 THEN '03' ELSE '01' END AS VARCHAR(2)) AS CODVINC, "
        "N.DOTAC, N.DOTAC + N.ALTDO AS ALTDO, N.EMPMES, N.LIQMES, CAST(0 AS NUMERIC(18,4)) AS ANULADO "
        "FROM DESPESA_NIVEL(?, ?) N "
        "JOIN DESDIS D ON D.FICHA = N.FICHA "
        "JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
        "WHERE COALESCE(D.EXTRA, 'N') = 'N' ");
    // Unites both months' appropriations with the commitments of negative VADEM dated in the
    // bimester. An annulment takes its function and sub-function from CFPRO_ANT (characters 1-2
    // and 4-6) when that is filled. Since ANULADO is negative, subtracting it adds the annulled
    // amount back to EMPMES: commitments of 1000 with annulments of -200 give EMPMES 1200 and
    // ANULADO 200. Function '99' is left out, while a NULL function is kept.
    const QString sql = QStringLiteral(
        "SELECT X.FUNCAO, X.SUBFUNCAO, X.MES, X.CODVINC, SUM(X.DOTAC) AS DOTAC, SUM(X.ALTDO) AS ALTDO, "
        "SUM(X.EMPMES) - SUM(X.ANULADO) AS EMPMES, SUM(X.LIQMES) AS LIQMES, -SUM(X.ANULADO) AS ANULADO FROM ( ")
        + nivel + QStringLiteral("UNION ALL ") + nivel
        + QStringLiteral(
            "UNION ALL "
            "SELECT CAST(CASE WHEN TRIM(COALESCE(P.CFPRO_ANT, '')) <> '' THEN SUBSTRING(P.CFPRO_ANT FROM 1 FOR 2) "
            "ELSE D.FUNCAO END AS VARCHAR(2)), "
            "CAST(CASE WHEN TRIM(COALESCE(P.CFPRO_ANT, '')) <> '' THEN SUBSTRING(P.CFPRO_ANT FROM 4 FOR 3) "
            "ELSE D.SUBFUNCAO END AS VARCHAR(3)), "
            "CAST(EXTRACT(MONTH FROM P.DATAE) AS INTEGER), "
            "CAST(CASE WHEN E.TIPO = 2 THEN '03' ELSE '01' END AS VARCHAR(2)), "
            "0, 0, 0, 0, P.VADEM "
            "FROM DESPES P "
            "JOIN DESDIS D ON D.FICHA = P.FICHA "
            "JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
            "WHERE P.VADEM < 0 AND COALESCE(D.EXTRA, 'N') = 'N' "
            "AND P.DATAE BETWEEN ? AND ? "
            ") X WHERE COALESCE(X.FUNCAO, '') <> '99' "
            "GROUP BY X.FUNCAO, X.SUBFUNCAO, X.MES, X.CODVINC "
            "ORDER BY X.MES, X.FUNCAO, X.SUBFUNCAO, X.CODVINC");
    Tabela cds;
    // The parameter order follows the SQL: month, start and end of the first month; the same for
    // the second month; then the annulments' range, from the first month's start to the second
    // month's end.
    abreConsulta(sql,
                 {Valor(MES1.toInt()), Valor(inicio1), Valor(fim1), Valor(MES2.toInt()), Valor(inicio2), Valor(fim2),
                  Valor(inicio1), Valor(fim2)},
                 cds);
    for (; !cds.eof(); cds.proximo()) {
        // MES holds the month as a number, so it is written without a leading zero ('3' for
        // March). DOTAC is only sent on the January line and is zero otherwise. The last field is
        // an empty three-character text.
        const int mes = int(cds.inteiro(QStringLiteral("MES")));
        gravaLinha(Linha()
                       .st(2, QString::number(mes))
                       .st(2, cds.texto(QStringLiteral("CODVINC")))
                       .vl(mes == 1 ? cds.dinheiro(QStringLiteral("DOTAC")) : Dinheiro())
                       .vl(cds.dinheiro(QStringLiteral("ALTDO")))
                       .vl(cds.dinheiro(QStringLiteral("EMPMES")))
                       .vl(cds.dinheiro(QStringLiteral("LIQMES")))
                       .vl(cds.dinheiro(QStringLiteral("ANULADO")))
                       .st(2, cds.texto(QStringLiteral("FUNCAO")))
                       .st(3, cds.texto(QStringLiteral("SUBFUNCAO")))
                       .st(3, QString())
                       .comFinal());
    }
    fechaArquivo();
}

// DESPESATOTALPESSOALPE: personnel expenditure liquidated in each month, by element (the chamber's own
// report is separate: its appropriations are left out).
void TDmSIACE::geraDESPESATOTALPESSOALPE() {
    if (!abreArquivo(QStringLiteral("DESPESATOTALPESSOALPE.TXT"))) return;
    // Sums the liquidations (VIEWLIQ) dated in the month by the commitment's element; entities of
    // TIPO 2 are left out, while a NULL TIPO counts.
    const QString sql = QStringLiteral(
        "SELECT P.CATEC, SUM(L.VADEM) AS VALOR "
        "FROM VIEWLIQ L "
        "JOIN DESPES P ON P.PKEMP = L.PKEMP "
        "JOIN DESDIS D ON D.FICHA = P.FICHA "
        "JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
        "WHERE L.DATAE BETWEEN ? AND ? AND COALESCE(E.TIPO, 0) <> 2 "
        "GROUP BY P.CATEC");
    const std::pair<QString, std::pair<QDate, QDate>> meses[] = {{MES1, {inicio1, fim1}}, {MES2, {inicio2, fim2}}};
    for (const auto &[mes, periodo] : meses) {
        Tabela cds;
        abreConsulta(sql, {Valor(periodo.first), Valor(periodo.second)}, cds);
        // Elements that campoPessoal maps to no field are dropped, and several elements may add
        // into one field.
        QHash<QString, Dinheiro> soma;
        for (; !cds.eof(); cds.proximo()) {
            const QString campo = siace::campoPessoal(cds.texto(QStringLiteral("CATEC")));
            if (!campo.isEmpty()) soma[campo] += cds.dinheiro(QStringLiteral("VALOR"));
        }
        Linha l;
        l.st(2, mes);
        // Writes the fifteen fields in the file's order; a field that no element fed is written as
        // a zero amount.
        for (const char *campo : {"vencVantagens", "inativos", "pensionistas", "salarioFamilia", "subsPrefeito", "subsVice",
                                  "subsSecret", "obrigPatronais", "repassePatronal", "sentJudPessoal", "indenDemissao",
                                  "incDemVolunt", "sentJudAnt", "inatPensFontCustProp", "outrasDespesasPessoal"})
            l.vl(soma.value(QString::fromLatin1(campo)));
        // After the fifteen amounts come a one-character 'N' field, then despAnteriores, then four
        // zero amounts.
        l.st(1, QStringLiteral("N"));
        l.vl(soma.value(QStringLiteral("despAnteriores")));
        for (int i = 0; i < 4; ++i) l.vl(Dinheiro()); // exclusions, corrections, matching and accrual: no source
        gravaLinha(l.comFinal());
    }
    fechaArquivo();
}
