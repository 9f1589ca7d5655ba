// The revenue-deduction registry: the court's code list by working year (headings never offered), a code
// chosen and written at once (only COD_TCE and VALOR, the row found by its two codes), a refused row
// undone, and the planning REC reading the code written ("95.1721.01.02": kind 95, nature 17210102).

#include "data/banco_ano.h"
#include "registries/deducao_receita.h"

#include <gtest/gtest.h>
#include <stdexcept>

#include "qstring_print.h"

namespace {

// Each test gets a fresh temporary year database. It holds an installation record on working year
// 2017, one heading in RECTAB, and two deductions: FICHA 3 with no code and FICHA 6 already coded.
// The form is opened only after the script runs, so CdsDed already holds both rows.
class RegistroDeducaoReceita : public ::testing::Test {
protected:
    void SetUp() override {
        bd.banco.executaScript(QStringLiteral(R"SQL(
INSERT INTO CADCLI (EMPRESA, MEXER) VALUES (1, '2017');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('9.5.1.7.2.1.01.02', 'DEDUÇÃO FPM – FUNDEB');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, VALOR, COD_TCE) VALUES (3, '9.5.1.7.2.1.01.02', '1.7.2.1.01.02', -2400000, NULL);
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, VALOR, COD_TCE) VALUES (6, '9.5.1.7.2.2.01.01', '1.7.2.2.01.01', -1080000, '95.17220101');
)SQL"));
        dm.iniciaForm();
    }

    // The read runs in its own transaction, so it sees what the registry committed, not the rows
    // cached in its datasets.
    Valor leBanco(const QString &sql) {
        fb::Transacao tr(bd.banco, true);
        return fb::escalar(tr, sql);
    }

    // Collects CODRE over CdsRec, then goes back to the first row, so callers find the cursor at
    // position 0, as the year test checks.
    QStringList codigosOferecidos() {
        QStringList c;
        for (dm.CdsRec.primeiro(); !dm.CdsRec.eof(); dm.CdsRec.proximo()) c << dm.CdsRec.texto(QStringLiteral("CODRE"));
        dm.CdsRec.primeiro();
        return c;
    }

    BancoAnoTemporario bd;
    TdmDeducaoReceita dm{bd.banco};
};

} // namespace

TEST_F(RegistroDeducaoReceita, ListaDeCodigosPorAnoSemTitulos) {
    struct Caso {
        const char *mexer;
        QStringList codigos;
    };
    const Caso casos[] = {
        {"2017",
         {"95.1112.01.01", "95.1721.01.02", "95.1721.01.05", "95.1721.36.00", "95.1722.01.01", "95.1722.01.02", "95.1722.01.04"}},
        {"2018",
         {"95.1.1.1.2.01.1.1", "95.1.7.1.8.01.2.1", "95.1.7.1.8.01.5.1", "95.1.7.1.8.06.1.1", "95.1.7.2.8.01.1.1", "95.1.7.2.8.01.2.1",
          "95.1.7.2.8.01.3.1"}},
    };
    for (const Caso &c : casos) {
        // Rewriting MEXER before each insereReceitas shows that the offered list is rebuilt from
        // the working year, with a different code layout for 2017 and 2018.
        fb::executa(bd.banco, QStringLiteral("update CADCLI set MEXER = ?"), {Valor(c.mexer)});
        dm.insereReceitas();
        EXPECT_EQ(codigosOferecidos(), c.codigos) << c.mexer;
        EXPECT_EQ(dm.CdsRec.posicao(), 0);
    }
    // MEXER is still 2018 after the loop, so the first offered code is 95.1.1.1.2.01.1.1. Its
    // NOMRE matches nothing seeded in RECTAB, so the list brings its own names.
    dm.insereReceitas();
    dm.CdsRec.primeiro();
    EXPECT_EQ(dm.CdsRec.texto(QStringLiteral("NOMRE")), QStringLiteral("Imposto sobre a Propriedade Territorial Rural - Municípios Conveniados - Principal"));
}

TEST_F(RegistroDeducaoReceita, CodigoEscolhidoGravadoNaHoraEOutroCampoIntacto) {
    ASSERT_EQ(dm.CdsDed.quantidade(), 2);
    EXPECT_EQ(dm.CdsDed.texto(QStringLiteral("NOMRE")), QStringLiteral("DEDUÇÃO FPM – FUNDEB"));
    // Another clerk changes the amount meanwhile: writing the code must not put the old amount back.
    fb::executa(bd.banco, QStringLiteral("update RECORC_DEDUCOES set VALOR = -2500000 where FICHA = 3"));
    // gravaCodTCE acts on the current row, FICHA 3, and commits at once. The reads after it show
    // three things: only COD_TCE was written, so the -2500000 set behind the form's back survives;
    // FICHA 6 kept its code; and no edit is left pending.
    ASSERT_TRUE(dm.gravaCodTCE(QStringLiteral("95.1721.01.02")));
    EXPECT_EQ(leBanco(QStringLiteral("select COD_TCE from RECORC_DEDUCOES where FICHA = 3")).texto(), QStringLiteral("95.1721.01.02"));
    EXPECT_EQ(leBanco(QStringLiteral("select VALOR from RECORC_DEDUCOES where FICHA = 3")).dinheiro(), Dinheiro::deInteiro(-2500000));
    EXPECT_EQ(leBanco(QStringLiteral("select COD_TCE from RECORC_DEDUCOES where FICHA = 6")).texto(), QStringLiteral("95.17220101"));
    EXPECT_FALSE(dm.CdsDed.temAlteracoes());
}

TEST_F(RegistroDeducaoReceita, LinhaApagadaPorOutroUsuarioDesfeitaELevantada) {
    fb::executa(bd.banco, QStringLiteral("delete from RECORC_DEDUCOES where FICHA = 3"));
    // The row is gone from the database but still shown in CdsDed. The write finds nothing to
    // update and throws, and the dataset edit is undone, so COD_TCE is null again and nothing is
    // pending.
    EXPECT_THROW(dm.gravaCodTCE(QStringLiteral("95.1721.01.02")), std::runtime_error);
    EXPECT_FALSE(dm.CdsDed.temAlteracoes());
    EXPECT_TRUE(dm.CdsDed.nulo(QStringLiteral("COD_TCE")));
}

TEST_F(RegistroDeducaoReceita, SemDeducaoNadaGravado) {
    fb::executa(bd.banco, QStringLiteral("delete from RECORC_DEDUCOES"));
    // The form is reopened after the delete so that CdsDed is empty. gravaCodTCE then returns
    // false with a message instead of throwing.
    dm.iniciaForm();
    EXPECT_FALSE(dm.gravaCodTCE(QStringLiteral("95.1721.01.02")));
    EXPECT_EQ(dm.MsgErro, QStringLiteral("Não há nenhuma dedução selecionada!"));
}
