// REGLIC, ABERLIC and RESPLIC on the fixture's month of procedures (licitacao_teste.h).

#include "files/monthly/licitacao_teste.h"

using namespace despesa_teste;
using namespace licitacao_teste;

namespace {
class ArquivoAberturaLicitacao : public ArquivoLicitacao {};
} // namespace

TEST_F(ArquivoAberturaLicitacao, REGLIC) {
    dados(Procedimentos);
    // Decrees of the month, of every procedure (the chamber's too); June's decree is not of the month.
    const QStringList maio = {"10;02;1;1234;02052017;03052017;", "10;02;1;1234;20052017; ;"};
    struct Caso {
        const char *nome;
        bool prefeitura;
        int mes;
        QStringList linhas;
    } casos[] = {
        {"city hall in May", true, 5, maio},
        {"city hall in June: price registration", true, 6, {"10;02;2;999;01062017; ;"}},
        {"city hall in April: none", true, 4, {"99;"}},
        {"not the city hall", false, 5, {"99;"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        gerador->ctx.prefeitura = c.prefeitura;
        mes(c.mes);
        EXPECT_EQ(gera("REGLIC"), c.linhas);
    }
}

TEST_F(ArquivoAberturaLicitacao, ABERLIC) {
    dados(Procedimentos);
    // Procedure 50 has items of both contracting limits: two records 10 in a row, then its details once.
    const QStringList detalhes50 = {
        "11;02;02001;2017;000050;0001;LOTE NRO: 0001" + QString(236, u' ') + ";",
        "12;02;02001;2017;000050;001001;1;",
        "12;02;02001;2017;000050;7701;2;",
        "13;02;02001;2017;000050;0001;001001;",
        "13;02;02001;2017;000050;0001;7701;",
        "14;02;02001;2017;000050;0001;001001;31032017;0,00;2,5000;10,0000;0,00;",
        "14;02;02001;2017;000050;0001;7701;31032017;0,00;12,3456;5,0000;0,00;",
        "16;02;02001;2017;000050;02;02001;04;122;0001;2001; ;339030;100;1500,00;",
    };
    const QString abertura50 = "10;02;02001;2017;000050;1;3/2017;1;03042017;05042017;06042017; ; ; ; ;31052017;1;2;"
                               "AQUISIÇÃO DE MATERIAL DE LIMPEZA; ;2; ;2;12;EM 30 DIAS;Menor Preço Global;3;1;1;1;1;";
    QStringList esperado = QStringList{abertura50 + "1;", abertura50 + "2;"} + detalhes50;
    // Procedure 51 (items without lot, quotation of June) and nothing of 60 (June), 70 (a waiver) nor 80
    // (the chamber).
    esperado << "10;02;02001;2017;000051;5;7/2017;2;01032017;02032017; ; ; ; ; ;10022018;1;2;PNEUS; ; ; ;1;6; ;Criterio a definir;3;2;2;2;2;2;"
             << "12;02;02001;2017;000051;002001;1;"
             << "14;02;02001;2017;000051; ;002001;01062017;0,00;450,0000;4,0000;0,00;"
             << "16;02;02001;2017;000051;02;02003;12;361;0003;2003; ;339030;101;0,00;";
    EXPECT_EQ(gera("ABERLIC"), esperado);

    const QString publicacoes = "MÓDULO COMPRAS > LICITAÇÕES > FASES DA LICITAÇÃO > PUBLICAÇÕES";
    const auto veiculo = [&](int linha) {
        return QList<EntradaLog>{
            {"ADVERTENCIA", "DATA DE PUBLICAÇÃO DO EDITAL NO VEÍCULO DE DIVULGAÇÃO 1", "NÃO INFORMADO.", publicacoes, linha},
            {"ADVERTENCIA", "NOME DO VEÍCULO DE DIVULGAÇÃO 1", "NÃO INFORMADO.", publicacoes, linha}};
    };
    QList<EntradaLog> log = veiculo(1) + veiculo(2);
    log << EntradaLog{"ERRO", "A forma de pagamento da Licitação: 000051/2017", "NÃO INFORMADO.", "Informar em: Compras > Cad.Licitação", 11}
        // Receiving date in February of the next year: later than the remittance although its month is earlier.
        << EntradaLog{"ERRO", "Data prevista para recebimento da documentação",
                      "O Exercício e Mês informados não podem ser superiores ao Exercício e Mês de referência da Remessa Mensal.",
                      "Corrigir em: Compras > Cad.Licitação", 11}
        << EntradaLog{"ADVERTENCIA", "DATA DE PUBLICAÇÃO DO EDITAL NO DIÁRIO OFICIAL", "NÃO INFORMADO.", publicacoes, 11};
    log += veiculo(11);
    log << EntradaLog{"ERRO", "Período de Cotação",
                      "O Exercício e Mês informados não podem ser superiores ao Exercício e Mês de referência da Remessa Mensal. "
                      "Verifique a cotação: 511",
                      "Informar em: Compras > Cota Preços", 13};
    EXPECT_EQ(this->log(), log);
    // The products of records 12, 13 and 14, each time (51's awarded item without lot adds its product
    // though no record 13 is written).
    EXPECT_EQ(gerador->listaItensRemessa.count("001.001"), 3);
    EXPECT_EQ(gerador->listaItensRemessa.count("002.001"), 3);
}

// The planned amounts of a procedure on an allocation: none is sent as zero, each distinct amount once,
// smallest first; another procedure's amount on the same allocation does not count.
TEST_F(ArquivoAberturaLicitacao, ABERLICValoresPrevistosDaDotacao) {
    dados(Procedimentos);
    const QString dotacao50 = "16;02;02001;2017;000050;02;02001;04;122;0001;2001; ;339030;100;";
    struct Caso {
        const char *nome, *sql;
        QStringList valores;
    } casos[] = {
        {"one amount", "", {"1500,00"}},
        {"the same amount twice", "INSERT INTO CADPRO_FICHA_PREVISTA (NUMLIC, FICHA, VALOR) VALUES (50, 101, 1500);", {"1500,00"}},
        {"a second, smaller amount", "INSERT INTO CADPRO_FICHA_PREVISTA (NUMLIC, FICHA, VALOR) VALUES (50, 101, 250.5);",
         {"250,50", "1500,00"}},
        {"none", "DELETE FROM CADPRO_FICHA_PREVISTA WHERE NUMLIC = 50;", {"0,00"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dados(c.sql);
        QStringList esperado;
        for (const QString &v : c.valores) esperado << dotacao50 + v + ";";
        QStringList registros16;
        for (const QString &l : gera("ABERLIC"))
            if (l.startsWith("16;02;02001;2017;000050;")) registros16 << l;
        // Procedure 50 has two records 10 (two contracting limits) and its allocations once.
        EXPECT_EQ(registros16, esperado);
    }
}

TEST_F(ArquivoAberturaLicitacao, ABERLICDataDeRecebimento) {
    dados(Procedimentos);
    dados("UPDATE CADLIC SET DISCR9 = 'A VISTA' WHERE NUMLIC = 51;"
          "UPDATE CADORC SET DTORC = '2017-05-31' WHERE NUMORC = '511';"
          "INSERT INTO PUBLICLIC (NUMLIC, DTPUB, TIPOPUBL) VALUES (51, '2017-03-03', 'DIARIO OFICIAL DA UNIAO');");
    const EntradaLog posterior{"ERRO", "Data prevista para recebimento da documentação",
                               "O Exercício e Mês informados não podem ser superiores ao Exercício e Mês de referência da Remessa Mensal.",
                               "Corrigir em: Compras > Cad.Licitação", 11};
    const EntradaLog vazia{"ERRO", "Data prevista para recebimento da documentação", "Nao Informado para a licitação: 000051/2017",
                           "Informar em: Compras > Cad.Licitação", 11};
    struct Caso {
        const char *data;
        QList<EntradaLog> erros;
    } casos[] = {
        {"'2017-05-31'", {}},
        {"'2016-12-01'", {}},
        {"'2017-06-01'", {posterior}},
        {"'2018-01-01'", {posterior}},
        {"NULL", {vazia}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.data);
        dados(QString("UPDATE CADLIC SET DTREAL = %1 WHERE NUMLIC = 51;").arg(c.data).toUtf8().constData());
        gerador->Log.reinicia();
        gera("ABERLIC");
        QList<EntradaLog> erros;
        for (const EntradaLog &e : log())
            if (e.linha == 11 && e.status == "ERRO") erros << e;
        EXPECT_EQ(erros, c.erros);
    }
}

// The contracts of a works procedure give its execution regime, never its number of records: one record
// 10 per contracting limit whatever the contracts, the regime of the first contract (by code) that has
// one, and the details once, with the planned amount once.
TEST_F(ArquivoAberturaLicitacao, ABERLICContratosDoProcedimento) {
    dados(Procedimentos);
    dados("UPDATE CADLIC SET ESPECIETCE = '1' WHERE NUMLIC = 50;");
    const EntradaLog semRegime{"ERRO", "Regime de execução", "NÃO INFORMADO.", "COMPRAS > LICITAÇÕES > CADASTRO DE CONTRATOS", 1};
    struct Caso {
        const char *nome, *sql;
        QString regime;
        bool erro;
    } casos[] = {
        {"two contracts of different regimes",
         "INSERT INTO CONTRATOS (CODIGO, NUMLIC, REGEXE) VALUES ('0002/2017', '50', '2');"
         "INSERT INTO CONTRATOS (CODIGO, NUMLIC, REGEXE) VALUES ('0001/2017', '50', '1');",
         "1", false},
        {"three contracts, the first without regime",
         "INSERT INTO CONTRATOS (CODIGO, NUMLIC, REGEXE) VALUES ('0001/2017', '50', NULL);"
         "INSERT INTO CONTRATOS (CODIGO, NUMLIC, REGEXE) VALUES ('0002/2017', '50', '3');"
         "INSERT INTO CONTRATOS (CODIGO, NUMLIC, REGEXE) VALUES ('0003/2017', '50', '2');",
         "3", false},
        {"one contract", "INSERT INTO CONTRATOS (CODIGO, NUMLIC, REGEXE) VALUES ('0001/2017', '50', '2');", "2", false},
        {"no contract with a regime", "INSERT INTO CONTRATOS (CODIGO, NUMLIC, REGEXE) VALUES ('0001/2017', '50', ' ');", " ", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dados("DELETE FROM CONTRATOS;");
        dados(c.sql);
        gerador->Log.reinicia();
        QStringList do50;
        for (const QString &l : gera("ABERLIC"))
            if (l.contains(";2017;000050;")) do50 << l;
        const QStringList aberturas = registros(do50, "10");
        ASSERT_EQ(aberturas.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QStringList campos = aberturas[i].split(u';');
            EXPECT_EQ(campos.value(19), c.regime);
            EXPECT_EQ(campos.value(31), QString::number(i + 1)); // the contracting limits "1" and "2"
        }
        // Lot, two items, two items by lot, two quotations and one allocation: once.
        EXPECT_EQ(do50.size(), 2 + 1 + 2 + 2 + 2 + 1);
        EXPECT_EQ(QSet<QString>(do50.begin(), do50.end()).size(), do50.size());
        EXPECT_EQ(registros(do50, "16"), QStringList({"16;02;02001;2017;000050;02;02001;04;122;0001;2001; ;339030;100;1500,00;"}));
        QList<EntradaLog> erros;
        for (const EntradaLog &e : log())
            if (e.campo == semRegime.campo) erros << e;
        EXPECT_EQ(erros, c.erro ? QList<EntradaLog>({semRegime, {semRegime.status, semRegime.campo, semRegime.descricao, semRegime.resolver, 2}})
                                : QList<EntradaLog>());
    }
}

TEST_F(ArquivoAberturaLicitacao, RESPLIC) {
    dados(Procedimentos);
    // Records 10: procedure 50 (the kind "0" skipped; 70 is a waiver, 80 of the chamber); then records 20:
    // the commissions of 50 and of the chamber's 80 (the member query has no entity filter).
    EXPECT_EQ(gera("RESPLIC"), QStringList({
                                   "10;02;02001;2017;000050;1;23456789173;",
                                   "10;02;02001;2017;000050;4;89123456728;",
                                   "20;02;02001;2017;000050;1;1;45/2017;02012017;02012017; ;12345678909;3;Presidente" + QString(40, u' ') + ";1;",
                                   "20;02;02001;2017;000050;1;1;45/2017;02012017;02012017; ;98765432100;2;Secretário de Obras" + QString(31, u' ') + ";3;",
                                   "20;02;01002;2017;000080;2;1;12;01022017; ;31122017;11122233396;1;Leiloeiro" + QString(41, u' ') + ";5;",
                               }));
    EXPECT_EQ(log(), QList<EntradaLog>({
                         {"ERRO", "Data Final Vigência", "Não Informado", "Membro: 12345678909 Completar em Comissões da Licitação: 000050/2017", 3},
                         {"ERRO", "Data Final Vigência", "Não Informado", "Membro: 98765432100 Completar em Comissões da Licitação: 000050/2017", 4},
                         {"ERRO", "Data Inicio Vigência", "Não Informado", "Membro: 11122233396 Completar em Comissões da Licitação: 000080/2017", 5},
                     }));
}

TEST_F(ArquivoAberturaLicitacao, RESPLICSemResponsaveisNaoEnviaMembros) {
    dados(Procedimentos);
    dados("DELETE FROM RESPFASELIC WHERE NUMLIC = 50;");
    EXPECT_EQ(gera("RESPLIC"), QStringList({"99;"}));
}
