// REC of the planning remittance: the budgeted revenue by nature with its sources, the deductions with the
// court's description texts, the plan rows left out, and the year guard.

#include "receita_teste.h"

using namespace receita_teste;


namespace {

// The city hall budgets IPTU (one source), FPM (two sources), a 999... revenue and a FUNDEB deduction plan
// row (9..., left out of the revenue part); the pension fund budgets its contributions. Deductions: the
// FUNDEB share of the FPM in two allocation rows (two sources) and IPTU refunds without court code.
const char *const Receitas = R"SQL(
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, CODRENUMERO) VALUES ('1112.02', 'IMPOSTO PREDIAL E TERRITORIAL URBANO - IPTU', '1112.02', '11120200');
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, CODRENUMERO) VALUES ('1112.02.01', 'IPTU - PRINCIPAL', '1112.02', '1112020001');
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, CODRENUMERO) VALUES ('1721.01.02', 'COTA-PARTE DO FPM', '1721.01.02', '17210102');
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, CODRENUMERO) VALUES ('9517.21.01', 'DEDUÇÃO PARA O FUNDEB - FPM', '9517.21.01', '9517210102');
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, CODRENUMERO) VALUES ('9990.01', 'RECEITA INTRAORÇAMENTÁRIA', '9990.01', '99900001');
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, CODRENUMERO) VALUES ('1210.29.01', 'CONTRIBUIÇÃO DO SERVIDOR PARA O RPPS', '1210.29.01', '12102901');

INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (1, 1, '1112.02.01', 850000, '1', '01', '100');
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (2, 1, '1721.01.02', 7200000, '1', '01', '100');
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (3, 1, '1721.01.02', 3000000, '1', '01', '101');
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (4, 1, '9517.21.01', -2400000, '1', '01', '100');
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (5, 1, '9990.01', 1000.505, '1', '01', '100');
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (6, 3, '1210.29.01', 960000, '1', '01', '103');

INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, VALOR, COD_TCE) VALUES (2, '9517.21.01', '1721.01.02', -2400000, '95.1.7.2.1.01.02');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, VALOR, COD_TCE) VALUES (3, '9517.21.01', '1721.01.02', -1000000, '95.17210102');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, VALOR, COD_TCE) VALUES (1, '9911.12.02', '1112.02.01', -5000, NULL);
)SQL";

class RecPlanejamento : public ArquivosReceita {
protected:
    void SetUp() override {
        ArquivosReceita::SetUp();
        executa(QString::fromUtf8(Receitas));
    }
};

} // namespace

TEST_F(RecPlanejamento, ReceitaPorNaturezaComFontesEDeducoes) {
    g.geraArquivo(QStringLiteral("REC"));
    EXPECT_EQ(arquivo(QStringLiteral("REC.CSV")),
              linhas({
                  QStringLiteral("10;1;02;2; ;11120200;IMPOSTO PREDIAL E TERRITORIAL URBANO - IPTU;850000,00;"),
                  QStringLiteral("11;1;100;850000,00;"),
                  // One record 10 per nature; one record 11 per source of the same flag and nature.
                  QStringLiteral("10;2;02;2; ;17210102;COTA-PARTE DO FPM;10200000,00;"),
                  QStringLiteral("11;2;100;7200000,00;"),
                  QStringLiteral("11;2;101;3000000,00;"),
                  // 999... stays; the 9... deduction plan row does not; the fund's revenue is not the city's.
                  QStringLiteral("10;3;02;2; ;99900001;RECEITA INTRAORÇAMENTÁRIA;1000,51;"),
                  QStringLiteral("11;3;100;1000,51;"),
                  // A deduction without the court's code: empty code, nature and description, logged.
                  QStringLiteral("10;4;02;1; ; ; ;5000,00;"),
                  QStringLiteral("11;4;100;5000,00;"),
                  QStringLiteral("10;5;02;1;95;17210102;DEDUÇÃO DE RECEITA PARA FORMAÇÃO DO FUNDEB - FPM;3400000,00;"),
                  QStringLiteral("11;5;100;2400000,00;"),
                  QStringLiteral("11;5;101;1000000,00;"),
              }));
    EXPECT_EQ(log(), QList<Entrada>({{QStringLiteral("ERRO"), QStringLiteral("REC"),
                                      QStringLiteral("CÓDIGO DA DEDUÇÃO DA RECEITA DO SICOM-MG"), 8,
                                      QStringLiteral("NÃO INFORMADO."),
                                      QStringLiteral("INFORMAR EM MÓDULO GERADOR > CONTAS > DEDUÇÕES DA RECEITA.")}}));
    ASSERT_FALSE(tela.linhasArquivos.isEmpty());
    EXPECT_EQ(tela.linhasArquivos.last().linhas(), "12");
    EXPECT_EQ(tela.linhasArquivos.last().status(), "1 REGISTROS COM ERROS!");
    EXPECT_TRUE(tela.mensagens.isEmpty()) << "the title is the check-list's";
}

TEST_F(RecPlanejamento, ReceitaSemRubricaDeOrigemAvisadaComFichaEValor) {
    // ISS without an originating plan row and a line whose plan row does not exist have no nature: they
    // stay out, each named in a warning. A 9... row without origin is left out on purpose, and another
    // entity's line is not this file's: neither is warned about.
    executa(QStringLiteral(
        "INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, CODRENUMERO) VALUES ('1113.05', 'ISS', NULL, '11130500');\n"
        "INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, CODRENUMERO) VALUES ('9518.00', 'OUTRA DEDUÇÃO', NULL, '95180000');\n"
        "INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (7, 1, '1113.05', 1450000, '1', '01', '100');\n"
        "INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (8, 1, '1999.99', 10.5, '1', '01', '100');\n"
        "INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (9, 1, '9518.00', -10, '1', '01', '100');\n"
        "INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (10, 3, '1113.05', 99, '1', '01', '103');\n"));
    g.geraArquivo(QStringLiteral("REC"));
    EXPECT_FALSE(arquivo(QStringLiteral("REC.CSV")).contains(QStringLiteral("11130500")));
    const QString resolver = QStringLiteral("INFORMAR A RUBRICA DE ORIGEM DA RECEITA NO PLANO DE RECEITAS DO MÓDULO ORÇAMENTO.");
    const QList<Entrada> entradas = log();
    ASSERT_EQ(entradas.size(), 3); // the two warnings, then the deduction without code of the fixture
    EXPECT_EQ(entradas[0], (Entrada{QStringLiteral("ADVERTENCIA"), QStringLiteral("REC"), QStringLiteral("FICHA DE RECEITA 7"), 1,
                                    QStringLiteral("A RECEITA 1113.05 - ISS, PREVISTA EM 1450000,00, NÃO TEM RUBRICA DE ORIGEM NO PLANO "
                                                   "DE RECEITAS E NÃO FOI ENVIADA."),
                                    resolver}));
    EXPECT_EQ(entradas[1], (Entrada{QStringLiteral("ADVERTENCIA"), QStringLiteral("REC"), QStringLiteral("FICHA DE RECEITA 8"), 1,
                                    QStringLiteral("A RECEITA 1999.99 - , PREVISTA EM 10,50, NÃO TEM RUBRICA DE ORIGEM NO PLANO "
                                                   "DE RECEITAS E NÃO FOI ENVIADA."),
                                    resolver}));
}

TEST_F(RecPlanejamento, OutraEntidadeSoComSuasReceitas) {
    g.ctx.entidade = 3;
    g.ctx.codigoOrgao = QStringLiteral("03");
    g.geraArquivo(QStringLiteral("REC"));
    EXPECT_EQ(arquivo(QStringLiteral("REC.CSV")),
              linhas({QStringLiteral("10;1;03;2; ;12102901;CONTRIBUIÇÃO DO SERVIDOR PARA O RPPS;960000,00;"),
                      QStringLiteral("11;1;103;960000,00;")}));
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(RecPlanejamento, AnoDiferenteDoExercicioDaInstalacaoSoORegistro99) {
    g.ctx.ano = 2018;
    g.geraArquivo(QStringLiteral("REC"));
    EXPECT_EQ(arquivo(QStringLiteral("REC.CSV")), linhas({QStringLiteral("99;")}));
    EXPECT_TRUE(log().isEmpty());
    EXPECT_EQ(tela.linhasArquivos.last().imagem, ImagemNenhumaInformacao);
}

TEST_F(RecPlanejamento, DescricaoDasDeducoesPeloCodigoDoTribunal) {
    const struct {
        const char *codTce;
        const char *registro; // code, nature and description of the record 10
    } casos[] = {
        {"95.17210100", "95;17210100;DEDUÇÃO DAS RECEITAS DE TRANSFERÊNCIAS DA UNIÃO;"},
        {"95.1.7.2.1.01.00", "95;17210100;DEDUÇÃO DAS RECEITAS DE TRANSFERÊNCIAS DA UNIÃO;"},
        {"95.1721.01.02", "95;17210102;DEDUÇÃO DE RECEITA PARA FORMAÇÃO DO FUNDEB - FPM;"}, // as the registry's list writes it
        {"95.11120101", "95;11120101;DEDUÇÃO DE RECEITA PARA FORMAÇÃO DO FUNDEB – ITR – MUNICÍPIOS CONVENIADOS;"},
        {"95.17213600", "95;17213600;DEDUÇÃO DE RECEITA PARA FORMAÇÃO DO FUNDEB - ICMS DESONERAÇÃO – LC N° 87/96;"},
        {"95.17220104", "95;17220104;DEDUÇÃO DE RECEITA PARA FORMAÇÃO DO FUNDEB - IPI SOBRE EXPORTAÇÃO;"},
        {"95.12345678", "95;12345678; ;"}, // a nature outside the FUNDEB table: empty, no error
        {"90.11120200", "90;11120200;DEDUÇÕES DA RECEITA;"},
        {"91.11120200", "91;11120200;RENÚNCIA;"},
        {"92.11120200", "92;11120200;RESTITUIÇÕES;"},
        {"93.11120200", "93;11120200;DESCONTOS CONCEDIDOS;"},
        {"96.11120200", "96;11120200;COMPENSAÇÕES;"},
        {"98.11120200", "98;11120200;RETIFICAÇÕES;"},
        {"99.11120200", "99;11120200;OUTRAS DEDUÇÕES;"},
        {"97.11120200", "97;11120200; ;"},
    };
    for (const auto &c : casos) {
        executa(QStringLiteral("DELETE FROM RECORC_DEDUCOES;\n"
                               "INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, VALOR, COD_TCE) VALUES (1, 'X', 'Y', -100, '%1');")
                    .arg(QString::fromLatin1(c.codTce)));
        g.geraArquivo(QStringLiteral("REC"));
        const QString texto = arquivo(QStringLiteral("REC.CSV"));
        EXPECT_TRUE(texto.contains(QStringLiteral("10;4;02;1;") + QString::fromUtf8(c.registro) + QStringLiteral("100,00;\r\n11;4;100;100,00;\r\n")))
            << c.codTce << "\n" << texto.toStdString();
    }
    EXPECT_TRUE(log().isEmpty());
}
