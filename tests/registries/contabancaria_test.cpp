// The bank-account code registry: a code that another account of the same entity already answers to (its
// code, or its number when it has none) is refused with both accounts named, and nothing reaches the
// database; the same code in another entity, or a repetition already stored before the save, is not this
// save's business.

#include "data/banco_ano.h"
#include "registries/contabancaria.h"

#include <gtest/gtest.h>

#include "qstring_print.h"

namespace {

const char *const Contas = R"SQL(
INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BALCO, BANCO, AGENCIA, NOME_COMPLETO) VALUES ('1001', '7001', 1, '111110201', '001', '1234', 'BANCO DO BRASIL');
INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BALCO, BANCO, AGENCIA, NOME_COMPLETO) VALUES ('1002', NULL, 1, '111110202', '104', '0987', 'CAIXA ECONOMICA');
INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BALCO, BANCO, AGENCIA, NOME_COMPLETO) VALUES ('1003', '55', 1, '111110202', '237', '0987', 'BRADESCO');
INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BALCO, BANCO, AGENCIA, NOME_COMPLETO) VALUES ('2001', '8001', 2, '111110201', '001', '1234', 'DA CAMARA');
INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BALCO, BANCO, AGENCIA, NOME_COMPLETO) VALUES ('2002', '8001', 2, '111110201', '001', '1234', 'DA CAMARA REPETIDA');
)SQL";

struct CasoCodigo {
    const char *nome;
    const char *conta;   // the account whose code is typed
    const char *codigo;  // what is typed
    const char *erro;    // empty: accepted
};

void PrintTo(const CasoCodigo &c, std::ostream *os) { *os << c.nome; }

class RegistroContaBancaria : public ::testing::TestWithParam<CasoCodigo> {
protected:
    void SetUp() override { bd.banco.executaScript(QString::fromUtf8(Contas)); }
    QString codigoNoBanco(const char *conta) {
        fb::Transacao tr(bd.banco, true);
        tr.inicia();
        return fb::escalar(tr, QStringLiteral("select CODIGO_TCE from DESCON where CONTA = ?"), {Valor(conta)}).texto();
    }
    BancoAnoTemporario bd;
};

const CasoCodigo Casos[] = {
    {"the code of another account of the entity", "1002", "7001",
     "O Cod. TCE \"7001\" da conta 1002 já é usado pela conta 1001 da mesma entidade."},
    {"the number of another account of the entity that has no code", "1003", "1002",
     "O Cod. TCE \"1002\" da conta 1003 já é usado pela conta 1002 da mesma entidade."},
    {"the code of an account of another entity", "1002", "8001", ""},
    {"a free code", "1002", "7002", ""},
    {"the account's own number", "1002", "1002", ""},
};

} // namespace

TEST_P(RegistroContaBancaria, RecusaCodigoDeOutraContaDaEntidade) {
    const CasoCodigo &c = GetParam();
    TdmContaBancaria dm(bd.banco);
    dm.iniciaForm();
    const QString antes = codigoNoBanco(c.conta);
    for (dm.cdsDesCon.primeiro(); !dm.cdsDesCon.eof(); dm.cdsDesCon.proximo())
        if (dm.cdsDesCon.texto(QStringLiteral("CONTA")) == QLatin1String(c.conta)) break;
    ASSERT_FALSE(dm.cdsDesCon.eof());
    dm.cdsDesCon.define(QStringLiteral("CODIGO_TCE"), Valor(QString::fromLatin1(c.codigo)));
    dm.cdsDesCon.posta();
    const bool salvou = dm.salvar();
    EXPECT_EQ(salvou, *c.erro == 0);
    EXPECT_EQ(dm.MsgErro, QString::fromUtf8(c.erro));
    EXPECT_EQ(codigoNoBanco(c.conta), salvou ? QString::fromLatin1(c.codigo) : antes);
    if (!salvou) {
        // Corrected in the grid, the same save goes through.
        dm.cdsDesCon.define(QStringLiteral("CODIGO_TCE"), Valor(QStringLiteral("7777")));
        dm.cdsDesCon.posta();
        EXPECT_TRUE(dm.salvar()) << dm.MsgErro.toStdString();
        EXPECT_EQ(codigoNoBanco(c.conta), QStringLiteral("7777"));
    }
}

INSTANTIATE_TEST_SUITE_P(Tesouraria, RegistroContaBancaria, ::testing::ValuesIn(Casos));
