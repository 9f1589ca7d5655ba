// The screen "Gerar Saldos do Balancete": the month chosen is the month stored (December is 12), the
// entity's name after its code, and a damaged file refused with its line and the screen's message.
// Message boxes are answered by the test.

#include "app/saldos.h"
#include "app_teste.h"
#include "files/monthly/despesa_teste.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace {

// SetUp answers every box with Ok, builds the screen on bd.banco and replaces the entity search
// with a stub that counts its openings and returns no choice.
class TelaSaldos : public ::testing::Test, protected MensagensDoTeste {
protected:
    void SetUp() override {
        resposta = BotaoMensagem::Ok;
        grava();
        tela = std::make_unique<TFrmConfigSaldosMG>(bd.banco);
        tela->abrePesquisaEntidade = [this](QWidget *) -> std::optional<std::pair<int, QString>> {
            ++pesquisas;
            return std::nullopt;
        };
    }
    void TearDown() override {
        tela.reset();
        restaura();
    }
    // Writes the bytes to BALANCETE.CSV in bd's folder, truncating it, so each case replaces the
    // previous file.
    QString arquivo(const QByteArray &conteudo) {
        const QString caminho = bd.pasta.path() + QStringLiteral("/BALANCETE.CSV");
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(conteudo);
        return caminho;
    }
    // Counts SICOM_MG_SALDOS rows matching the condition on the default transaction, then calls
    // confirmaPadrao on it after the read.
    int64_t linhas(const QString &onde) {
        const int64_t n = fb::escalar(bd.banco.transacaoPadrao(), QStringLiteral("SELECT COUNT(*) FROM SICOM_MG_SALDOS WHERE ") + onde).inteiro();
        bd.banco.confirmaPadrao();
        return n;
    }

    despesa_teste::BancoCopiado bd;
    std::unique_ptr<TFrmConfigSaldosMG> tela;
    int pesquisas = 0;
};

TEST_F(TelaSaldos, GravaOMesEscolhidoERecusaArquivoDanificado) {
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Gerar Saldos do Balancete"));
    ASSERT_EQ(tela->cmbMes()->count(), 12);
    struct Caso {
        int item;
        QByteArray conteudo;
        bool grava;
        const char *mensagem;
        const char *onde;
    } casos[] = {
        {11, "10;111110100;00000000;1234,56;C;0,00;0,00;1234,56;C;\r\n", true, "Informação: Registros gerados com sucesso!",
         "MES = 12 AND EXERCICIO = 2017 AND EMPRESA = 1 AND SALDOINICIAL = -1234.56"},
        {0, "10;111110100;00000000;1,00;D;0,00;0,00;1,00;D;\r\n10;111110100;00000000;1,00;D\r\n", false,
         "Erro: Não foi possível gravar os saldos na tabela!\rLinha 2: o registro 10 tem 5 campos", "MES = 1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.item);
        vistas.clear();
        tela->cmbMes()->setCurrentIndex(c.item);
        tela->edtAno()->setText(QStringLiteral("2017"));
        tela->edtEmpresa()->setText(QStringLiteral("1"));
        tela->edpasta()->setText(arquivo(c.conteudo));
        EXPECT_EQ(tela->gravar(), c.grava);
        ASSERT_EQ(vistas.size(), 1);
        // Only the start is compared, because the message may go on after it.
        EXPECT_TRUE(vistas.first().startsWith(QString::fromUtf8(c.mensagem))) << vistas.first().toStdString();
        EXPECT_EQ(linhas(QString::fromLatin1(c.onde)), c.grava ? 1 : 0);
    }
}

TEST_F(TelaSaldos, EntidadeMostraONomeOuAbreAPesquisa) {
    tela->edtEmpresa()->setText(QStringLiteral("2"));
    // Code 2 shows CAMARA without the search; the unknown 77 empties the label and opens the
    // search once.
    tela->edtEmpresaExit();
    EXPECT_EQ(tela->lblEmpresa()->text(), QStringLiteral("CAMARA"));
    EXPECT_EQ(pesquisas, 0);
    tela->edtEmpresa()->setText(QStringLiteral("77"));
    tela->edtEmpresaExit();
    EXPECT_TRUE(tela->lblEmpresa()->text().isEmpty());
    EXPECT_EQ(pesquisas, 1);
}

} // namespace
