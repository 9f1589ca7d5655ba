// The planning-instrument files built from laws, units, programs, actions and budget lines (LPP, LOA,
// LDO, UOC, PRO, AMP, DSP): the small municipality of municipio_planejamento.h, one routine run, the
// written lines read back as Windows-1252 and the validation log compared with what the court and the
// operator must see.

#include "files/planning/municipio_planejamento.h"

using namespace planejamento_teste;

namespace {

const QString ResolverLeiPPA = QStringLiteral("INFORMAR EM: MÓDULO PPA - PPA - LEI DO PPA.");
const QString ResolverLOA = QStringLiteral("INFORMAR EM: MÓDULO ORÇAMENTO - PARAMETROS - ORÇAMENTÁRIO. ");
const QString ResolverPrograma = QStringLiteral("INFORMAR EM: MÓDULO PPA - PPA - PROGRAMAS. ");

// Program 0003's objective: its first 230 characters without the line break inside them.
const QString ObjetivoEducacao = QStringLiteral("GARANTIR O ACESSOE A PERMANÊNCIA") + QString(196, u'.');

class ArquivosPlanejamento : public MunicipioPlanejamento {
protected:
    // The relation rows as "COD=DESPESA", in code order (the suite's own rows show an empty key).
    QStringList relacionamentos() {
        Tabela t;
        fb::Transacao tr(bd.banco);
        fb::carregaTabela(tr, QStringLiteral("SELECT COD, DESPESA FROM RELACIONAMENTO_TCE_I ORDER BY COD"), {}, t);
        QStringList r;
        for (int i = 0; i < t.quantidade(); ++i) r << t.valorEm(i, 0).texto() + u'=' + t.valorEm(i, 1).texto();
        return r;
    }
    QStringList codigosDasFichas() {
        Tabela t;
        fb::Transacao tr(bd.banco);
        fb::carregaTabela(tr, QStringLiteral("SELECT FICHA, COD_RELACIONAMENTO_TCE FROM DESORC ORDER BY FICHA"), {}, t);
        QStringList r;
        for (int i = 0; i < t.quantidade(); ++i) r << t.valorEm(i, 0).texto() + u'=' + t.valorEm(i, 1).texto();
        return r;
    }
};

} // namespace

TEST_F(ArquivosPlanejamento, LppLeiDoPPAComAUltimaAlteracao) {
    // Each case changes the laws further.
    const struct {
        const char *alteracao;
        QString conteudo;
        QList<Entrada> log;
    } casos[] = {
        // Of the three amendments the highest number, neither the first nor the last registered.
        {"", linhas({QStringLiteral("1500;20082013;25082013;1810;05102016;06102016;")}), {}},
        {"UPDATE PPA_CADASTRO SET LEI = '  ', DTLEI = NULL, DTPUBL = NULL WHERE CODLEI = 1;",
         linhas({QStringLiteral(" ; ; ;1810;05102016;06102016;")}),
         {naoInformado("LPP", QStringLiteral("LEI DO PPA"), 1, ResolverLeiPPA),
          naoInformado("LPP", QStringLiteral("DATA DA LEI DO PPA "), 1, ResolverLeiPPA),
          naoInformado("LPP", QStringLiteral("DATA DA LEI DA PUBLICAÇÃO DO PPA"), 1, ResolverLeiPPA)}},
        // Without amendments the three last fields are empty, each still followed by its separator.
        {"UPDATE PPA_CADASTRO SET LEI = '1500', DTLEI = '2013-08-20', DTPUBL = '2013-08-25' WHERE CODLEI = 1;"
         "DELETE FROM PPA_CADASTRO WHERE MODULO = 'ALT' AND TIPO_LANC = 'AL';",
         linhas({QStringLiteral("1500;20082013;25082013; ; ; ;")}), {}},
        // No law: an empty file, no record "99".
        {"DELETE FROM PPA_CADASTRO WHERE MODULO = 'PPA';", QString(), {}},
    };
    for (const auto &c : casos) {
        executa(QString::fromUtf8(c.alteracao));
        limpaLog();
        g.geraArquivo(QStringLiteral("LPP"));
        EXPECT_EQ(arquivo("LPP.CSV"), c.conteudo) << c.alteracao;
        EXPECT_EQ(log(), c.log) << c.alteracao;
    }
    EXPECT_TRUE(tela.mensagens.isEmpty());
}

TEST_F(ArquivosPlanejamento, LoaParametrosDoOrcamento) {
    const struct {
        const char *alteracao;
        QStringList linhas;
        QList<Entrada> log;
    } casos[] = {
        {"", {"10;001234;20122016;22122016;1;", "11;1;20,00;"}, {}},
        // Itemised other than by element; the percentage rounded half away from zero.
        {"UPDATE PARAMORC SET DOTACAO = 'M', PERCE = 12.345;", {"10;001234;20122016;22122016;2;", "11;1;12,35;"}, {}},
        {"UPDATE PARAMORC SET DOTACAO = NULL, LEI = ' ', DTPUBLICACAO = NULL;",
         {"10;000000 ;20122016; ;2;", "11;1;12,35;"}, // the numeric field keeps the blank after its zeros
         {naoInformado("LOA", QStringLiteral("LEI DA LOA"), 1, ResolverLOA),
          naoInformado("LOA", QStringLiteral("DATA DA LEI DE PUBLICAÇÃO DA LOA"), 1, ResolverLOA),
          // ... which the court's layout refuses: the check of the written file says so too.
          {QStringLiteral("ERRO"), TdmGera2017::GrupoLeiaute, QStringLiteral("LOA.CSV, REGISTRO 10, CAMPO 2 (budget law number)"), 1,
           QStringLiteral("\"000000 \" não é um número inteiro (código IN: só dígitos)"), TdmGera2017::DicaLeiaute}}},
        // No parameters at all: both records all the same, with empty values.
        {"DELETE FROM PARAMORC;",
         {"10;000000; ; ;0;", "11;0;0,00;"},
         {naoInformado("LOA", QStringLiteral("LEI DA LOA"), 1, ResolverLOA),
          naoInformado("LOA", QStringLiteral("DATA DA LOA"), 1, ResolverLOA),
          naoInformado("LOA", QStringLiteral("DATA DA LEI DE PUBLICAÇÃO DA LOA"), 1, ResolverLOA)}},
    };
    for (const auto &c : casos) {
        executa(QString::fromUtf8(c.alteracao));
        limpaLog();
        g.geraArquivo(QStringLiteral("LOA"));
        EXPECT_EQ(arquivo("LOA.CSV"), linhas(c.linhas)) << c.alteracao;
        EXPECT_EQ(log(), c.log) << c.alteracao;
    }
}

TEST_F(ArquivosPlanejamento, LdoLeisDeDiretrizesComAUltimaAlteracaoDoPPA) {
    g.geraArquivo(QStringLiteral("LDO"));
    // The amendment-module law of its own is listed too, its number cut to six characters.
    EXPECT_EQ(arquivo("LDO.CSV"), linhas({"1650;10062016;15062016;1810;05102016;06102016;",
                                          "1660/2;01072016; ;1810;05102016;06102016;"}));
    EXPECT_EQ(log(), QList<Entrada>({naoInformado("LDO", QStringLiteral("DATA DA LEI DE PUBLICAÇÃO DA LDO"), 2,
                                                  QStringLiteral("INFORMAR EM: MÓDULO PPA - LDO - LEI DA LDO."))}));
}

TEST_F(ArquivosPlanejamento, UocUnidadesComDotacao) {
    g.geraArquivo(QStringLiteral("UOC"));
    // Units without allocations or with extra-budgetary ones only are left out; the health unit,
    // allocated to two entities, comes once per entity. Fund codes: none, 0 and 5 are "other funds".
    EXPECT_EQ(arquivo("UOC.CSV"), linhas({
                                      "02;01001;99;CÂMARA MUNICIPAL;2;",
                                      "02;02001;99;SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO E FINANÇAS;2;",
                                      "02;03001;01;SECRETARIA DE EDUCAÇÃO;2;",
                                      "02;04001;02;FUNDO MUNICIPAL DE SAÚDE;2;",
                                      "02;04001;02;FUNDO MUNICIPAL DE SAÚDE;2;",
                                      "02;05001;99; ;2;",
                                      "02;08001;03;SECRETARIA DE ASSISTÊNCIA SOCIAL;2;",
                                      "02;09001;04;FARMÁCIA POPULAR;2;",
                                  }));
    EXPECT_EQ(log(), QList<Entrada>({naoInformado(
                         "UOC", QStringLiteral("DESCRIÇÃO DA UNIDADE ORÇAMENTÁRIA"), 6,
                         QStringLiteral("INFORMAR PARA 02.05001 EM: MÓDULO ORÇAMENTO - DESPESA - TABELA - CÓDIGO LOCAL - "
                                        "UNIDADE OU SUBUNIDADE."))}));
    EXPECT_EQ(tela.linhasArquivos.last().status(), "1 REGISTROS COM ERROS!");
}

TEST_F(ArquivosPlanejamento, ProProgramasComOsRecursosDoPlanoEm1DeJaneiro) {
    g.geraArquivo(QStringLiteral("PRO"));
    // The May law that raises action 2003 and the actions included during the year are not in the plan
    // as it stood on 1 January.
    EXPECT_EQ(arquivo("PRO.CSV"),
              linhas({
                  "0001;PROCESSO LEGISLATIVO;APOIAR O PODER LEGISLATIVO;500000,00;520000,00;540000,00;560000,00;",
                  "0002;GESTÃO ADMINISTRATIVA; ;120000,00;125000,00;130000,00;135000,00;",
                  "0003;EDUCAÇÃO BÁSICA;" + ObjetivoEducacao + ";1200000,00;1310000,00;1420000,00;1530000,00;",
                  "0004; ;CUIDAR DA SAÚDE;80000,00;85000,00;90000,00;95000,00;",
              }));
    EXPECT_EQ(log(), QList<Entrada>({naoInformado("PRO", QStringLiteral("OBJETIVO DO PROGRAMA"), 2, ResolverPrograma),
                                     naoInformado("PRO", QStringLiteral("NOME DO PROGRAMA"), 4, ResolverPrograma)}));
}

TEST_F(ArquivosPlanejamento, AmpAcoesComAsMetasPorUnidade) {
    g.geraArquivo(QStringLiteral("AMP"));
    EXPECT_EQ(arquivo("AMP.CSV"),
              linhas({
                  // No goals: the action alone.
                  "10;2;1001;CONSTRUÇÃO DE UNIDADE DE SAÚDE;CONSTRUÇÃO DE UNIDADE DE SAÚDE;UNIDADE CONSTRUÍDA;M2;",
                  "10;2;2001;MANUTENÇÃO DA CÂMARA;MANUTENÇÃO DA CÂMARA;CÂMARA MANTIDA;UNIDADE;",
                  "12;02;01001;01;031;0001;2001; ;1,00;1,00;1,00;1,00;500000,00;520000,00;540000,00;560000,00;",
                  // No product: it takes the purpose.
                  "10;2;2002;GESTÃO ADMINISTRATIVA;GESTÃO ADMINISTRATIVA;GESTÃO ADMINISTRATIVA;MÊS;",
                  "12;02;02001;04;122;0002;2002; ;12,00;12,00;12,00;12,00;120000,00;125000,00;130000,00;135000,00;",
                  // The goals of one unit are summed over the laws; each unit is a record.
                  "10;2;2003;MANUTENÇÃO DO ENSINO FUNDAMENTAL;MANUTENÇÃO DO ENSINO FUNDAMENTAL;ALUNO ATENDIDO;ALUNO;",
                  "12;02;03001;12;361;0003;2003; ;1500,00;1600,00;1700,00;1700,00;1000000,00;1150000,00;1250000,00;1350000,00;",
                  "12;02;03002;12;365;0003;2003; ;300,00;300,00;300,00;300,00;200000,00;210000,00;220000,00;230000,00;",
                  // Nothing but the number: empty texts, the unit "UNIDADE" and one error.
                  "10;2;2004; ; ; ;UNIDADE;",
                  "12;02;04001;10;301;0004;2004; ;0,00;0,00;0,00;0,00;80000,00;85000,00;90000,00;95000,00;",
                  "10;2;2005;CONCESSÃO DE BENEFÍCIOS EVENTUAIS;CONCESSÃO DE BENEFÍCIOS EVENTUAIS;FAMÍLIA ATENDIDA;UNIDADE;",
                  "12;02;02001;08;244;0005;2005; ;10,50;0,00;0,00;0,00;5000,00;0,00;0,00;0,00;",
                  "12;02;08001;08;244;0005;2005; ;200,00;220,00;240,00;260,00;100000,00;110000,00;120000,00;130000,00;",
                  // Every entity's goals, all under the organ code of the entity that generates.
                  "10;2;2006;APOIO À CULTURA;APOIO À CULTURA;EVENTO REALIZADO;EVENTO;",
                  "12;02;07001;13;392;0006;2006; ;4,00;4,00;4,00;4,00;30000,00;30000,00;30000,00;30000,00;",
                  "12;02;09001;10;303;0006;2006; ;2,00;2,00;2,00;2,00;15000,00;15000,00;15000,00;15000,00;",
              }));
    EXPECT_EQ(log(), QList<Entrada>({naoInformado(
                         "AMP", QStringLiteral("NOME DA AÇÃO"), 9,
                         QStringLiteral("INFORMAR EM: MÓDULO ORÇAMENTO - DESPESA - TABELA - FUNCIONAL PROGRAMÁTICA - AÇÃO. "
                                        "Nº Ação (Projeto Ativ.) : 2004"))}));
    // The records bar counts the actions, not the goals.
    EXPECT_EQ(tela.barra(Barra::Registros).total, 7);
}

TEST_F(ArquivosPlanejamento, DspDespesasComCodigosRenumeradosEFontes) {
    g.geraArquivo(QStringLiteral("DSP"));
    // Lines 3 and 4 differ only in the allocation: one expenditure, summed, with a record per source.
    EXPECT_EQ(arquivo("DSP.CSV"), linhas({
                                      "10;1;02;01001;01;031;0001;2001; ;319011;500000,00;",
                                      "11;1;100;500000,00;",
                                      "10;2;02;02001;04;122;0002;2002; ;319011;120000,50;",
                                      "11;2;100;120000,50;",
                                      "10;3;02;03001;12;361;0003;2003; ;339030;1250000,25;",
                                      "11;3;100;250000,25;",
                                      "11;3;101;1000000,00;",
                                      "10;4;02;04001;10;301;0004;1001; ;449052;80000,00;",
                                      "11;4;002;80000,00;",
                                  }));
    EXPECT_EQ(log(), QList<Entrada>({erro("DSP", QStringLiteral("FONTE DE RECURSO"), 9, QStringLiteral("O CODIGO INFORMADO É INVÁLIDO."),
                                          QStringLiteral("INFORMAR EM: CONFIGURAÇÕES - FONTE DE RECURSOS."))}));
    // The stale codes are gone; the suite's row without an expenditure stays.
    EXPECT_EQ(relacionamentos(), QStringList({"1=0101010103100012001319011", "2=0202010412200022002319011",
                                              "3=0203011236100032003339030", "4=0204011030100041001449052", "99="}));
    EXPECT_EQ(codigosDasFichas(), QStringList({"1=1", "2=2", "3=3", "4=3", "5=4"}));

    // The next run numbers from 1 again, whatever the earlier run stored.
    executa(QStringLiteral("DELETE FROM DESORC WHERE FICHA = 1;"));
    limpaLog();
    g.geraArquivo(QStringLiteral("DSP"));
    EXPECT_TRUE(arquivo("DSP.CSV").startsWith("10;1;02;02001;04;122;0002;2002; ;319011;120000,50;\r\n"));
    EXPECT_EQ(relacionamentos(), QStringList({"1=0202010412200022002319011", "2=0203011236100032003339030",
                                              "3=0204011030100041001449052", "99="}));
    EXPECT_EQ(codigosDasFichas(), QStringList({"2=1", "3=2", "4=2", "5=3"}));
}

TEST_F(ArquivosPlanejamento, DspLinhaSemClassificacaoNaoDeixaRelacionamentoSemDespesa) {
    // A budget line whose classification is missing has no key: it gets no code and no relation row.
    executa(QStringLiteral("UPDATE DESORC SET ELEMENTO = '99' WHERE FICHA = 5;"));
    g.geraArquivo(QStringLiteral("DSP"));
    EXPECT_EQ(relacionamentos(), QStringList({"1=0101010103100012001319011", "2=0202010412200022002319011",
                                              "3=0203011236100032003339030", "99="}));
    EXPECT_EQ(codigosDasFichas(), QStringList({"1=1", "2=2", "3=3", "4=3", "5="}));
    EXPECT_FALSE(arquivo("DSP.CSV").contains(QStringLiteral("449052")));
}

TEST_F(ArquivosPlanejamento, DspLinhaSemClassificacaoAvisadaComFichaEDotacao) {
    // The budget line left out for want of its classification is named, with the amount the court does
    // not receive.
    executa(QStringLiteral("UPDATE DESORC SET ELEMENTO = '99', DOTAC = 1450000 WHERE FICHA = 5;"));
    g.geraArquivo(QStringLiteral("DSP"));
    EXPECT_EQ(log(), QList<Entrada>({{QStringLiteral("ADVERTENCIA"), QStringLiteral("DSP"), QStringLiteral("FICHA DE DESPESA 5"), 1,
                                      QStringLiteral("O ELEMENTO DE DESPESA \"4.4.90.99.00\" NÃO ESTÁ NA TABELA DE ELEMENTOS: A DOTAÇÃO "
                                                     "DE 1450000,00 NÃO FOI ENVIADA."),
                                      QStringLiteral("VERIFIQUE EM: MÓDULO TCE > CONFIGURAÇÕES > ELEMENTO DE DESPESA. ")}}));
}

TEST_F(ArquivosPlanejamento, ArquivoNaoMarcadoNaoEscreveNemMexeNaBase) {
    g.arquivosEscolhidos.removeAll(QStringLiteral("DSP"));
    g.geraArquivo(QStringLiteral("DSP"));
    EXPECT_EQ(arquivo("DSP.CSV"), "<missing>");
    EXPECT_EQ(relacionamentos(), QStringList({"7=0101010103100012001319011", "99="}));
}
