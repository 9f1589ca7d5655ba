// The program-inclusion files INCPRO, INCAMP and IUOC: the programs, actions and units added to the plan
// by the laws of the month, on the small municipality of municipio_planejamento.h (a PPA law of May 2017
// includes program 0005 and action 2005 and changes program 0003; a June law includes 0006).

#include "files/planning/municipio_planejamento.h"

using namespace planejamento_teste;
using listas::TipoGeracao;

namespace {

const QString ObjetivoEducacao = QStringLiteral("GARANTIR O ACESSOE A PERMANÊNCIA") + QString(196, u'.');

class ArquivosInclusao : public MunicipioPlanejamento {
protected:
    void SetUp() override {
        MunicipioPlanejamento::SetUp();
        tipo(TipoGeracao::InclusaoProgramas, QStringLiteral("05"));
    }
};

} // namespace

TEST_F(ArquivosInclusao, IncproProgramasIncluidosEAlteradosPorLeiDoMes) {
    const struct {
        const char *mes;
        QStringList linhas;
    } casos[] = {
        // 0005 is included and changed: once from each part. The four-decimal goal is rounded once.
        {"05",
         {"0005;ASSISTÊNCIA SOCIAL;PROTEGER AS FAMÍLIAS;105000,00;110000,00;120000,13;130000,00;1900;10052017;12052017;",
          "0003;EDUCAÇÃO BÁSICA;" + ObjetivoEducacao + ";0,00;50000,00;50000,00;50000,00;1900;10052017;12052017;",
          "0005;ASSISTÊNCIA SOCIAL;PROTEGER AS FAMÍLIAS;105000,00;110000,00;120000,13;130000,00;1900;10052017;12052017;"}},
        {"06", {"0006;CULTURA;VALORIZAR A CULTURA;30000,00;30000,00;30000,00;30000,00;1950;02062017;05062017;"}},
        {"04", {"99;"}},
    };
    for (const auto &c : casos) {
        g.ctx.definePeriodo(g.ctx.ano, QString::fromLatin1(c.mes).toInt());
        g.geraArquivo(QStringLiteral("INCPRO"));
        EXPECT_EQ(arquivo("INCPRO.CSV"), linhas(c.linhas)) << c.mes;
    }
    EXPECT_TRUE(log().isEmpty());
    EXPECT_TRUE(tela.mensagens.isEmpty());
    EXPECT_EQ(tela.linhasArquivos.last().imagem, ImagemNenhumaInformacao);
}

TEST_F(ArquivosInclusao, IncampAcoesIncluidasDaEntidadeComSuasMetas) {
    const struct {
        int entidade;
        const char *orgao, *mes;
        QStringList linhas;
    } casos[] = {
        // The purpose is the program's objective; the unit of measure goes with the layout's two characters.
        // The change of action 2003 in May is no inclusion; 2006 is the fund's in May and the city hall's in June.
        {1, "02", "05",
         {"10;2;2005;CONCESSÃO DE BENEFÍCIOS EVENTUAIS;PROTEGER AS FAMÍLIAS; ;UN;",
          "12;02;02001;08;244;0005;2005; ;10,50;0,00;0,00;0,00;5000,00;0,00;0,00;0,00;",
          "12;02;08001;08;244;0005;2005; ;200,00;220,00;240,00;260,00;100000,00;110000,00;120000,00;130000,00;"}},
        {3, "05", "05",
         {"10;2;2006;APOIO À CULTURA;VALORIZAR A CULTURA; ;EV;",
          "12;05;09001;10;303;0006;2006; ;2,00;2,00;2,00;2,00;15000,00;15000,00;15000,00;15000,00;"}},
        {1, "02", "06",
         {"10;2;2006;APOIO À CULTURA;VALORIZAR A CULTURA; ;EV;",
          "12;02;07001;13;392;0006;2006; ;4,00;4,00;4,00;4,00;30000,00;30000,00;30000,00;30000,00;"}},
        {1, "02", "04", {"99;"}},
    };
    for (const auto &c : casos) {
        g.ctx.entidade = c.entidade;
        g.ctx.codigoOrgao = QString::fromLatin1(c.orgao);
        g.ctx.definePeriodo(g.ctx.ano, QString::fromLatin1(c.mes).toInt());
        g.geraArquivo(QStringLiteral("INCAMP"));
        EXPECT_EQ(arquivo("INCAMP.CSV"), linhas(c.linhas)) << c.entidade << " " << c.mes;
    }
    // The only entries: the unit of measure, longer than the field's two positions, cut on each action line.
    const auto entradas = log();
    EXPECT_FALSE(entradas.isEmpty());
    for (const auto &e : entradas) {
        EXPECT_EQ(e.status, "ADVERTENCIA");
        EXPECT_EQ(e.arquivo, "INCAMP");
        EXPECT_TRUE(e.rotulo.endsWith(u"(CAMPO 7 DO REGISTRO 10)")) << e.rotulo.toStdString();
        EXPECT_TRUE(e.problema.endsWith(u"E FOI CORTADO NAS 2 POSIÇÕES DO CAMPO.")) << e.problema.toStdString();
    }
    EXPECT_TRUE(tela.mensagens.isEmpty());
}

TEST_F(ArquivosInclusao, IuocUnidadesComDotacaoESemLinhaNoOrcamento) {
    g.geraArquivo(QStringLiteral("IUOC"));
    // The organ code is the unit's entity's; its fund code 5 is no fund (an empty code, written "00").
    EXPECT_EQ(arquivo("IUOC.CSV"), linhas({"02;05001;02; ;2;", "02;08001;02;SECRETARIA DE ASSISTÊNCIA SOCIAL;2;",
                                           "05;09001;00;FARMÁCIA POPULAR;2;"}));
    EXPECT_EQ(log(), QList<Entrada>({naoInformado(
                         "IUOC", QStringLiteral("DESCRIÇÃO DA UNIDADE ORÇAMENTÁRIA"), 1,
                         QStringLiteral("INFORMAR PARA 02.05001 EM: MÓDULO ORÇAMENTO - DESPESA - TABELA - CÓDIGO LOCAL - "
                                        "UNIDADE OU SUBUNIDADE."))}));

    // A budget line without power, organ or unit does not hide the new units.
    executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, DOTAC) VALUES (99, 1, 10);"));
    limpaLog();
    g.geraArquivo(QStringLiteral("IUOC"));
    EXPECT_EQ(arquivo("IUOC.CSV").count(QStringLiteral("\r\n")), 3);

    // Entity code 9 is "other funds"; once every unit has its budget line, only "99".
    executa(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = '9' WHERE EMPRESA = 3;"));
    g.geraArquivo(QStringLiteral("IUOC"));
    EXPECT_TRUE(arquivo("IUOC.CSV").endsWith(QStringLiteral("09;09001;99;FARMÁCIA POPULAR;2;\r\n")));
    executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (6, 1, '02', '05', '01');"
                           "INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (8, 1, '02', '08', '01');"
                           "INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (9, 3, '02', '09', '01');"));
    g.geraArquivo(QStringLiteral("IUOC"));
    EXPECT_EQ(arquivo("IUOC.CSV"), linhas({"99;"}));
    EXPECT_EQ(tela.linhasArquivos.last().imagem, ImagemNenhumaInformacao);
    EXPECT_TRUE(tela.mensagens.isEmpty());
}
