// The files of one remittance read one moment of the database. In server mode other clerks keep posting
// while a run writes; the run reads every file in one read-only snapshot, so that LQD never points at a
// commitment EMP did not see. Runs only with the test server (scripts/test starts one).

#include "banco_teste.h"
#include "engine/gerador.h"
#include "engine/tela_gravador.h"
#include "files/monthly/despesa_teste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace {

// A commitment of May with its liquidation (the demo's authorisers and creditors of the fixture).
QString empenhoLiquidado(int pkemp, const QString &numero) {
    return QStringLiteral(
               "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,"
               " CATEC, PRODU) VALUES (%1, '%2', '2017-05-03', 'OR', 1000, 101, 1, '3', '3', '90', '30', '01', '3.3.90.30.01', 'MATERIAL');\n"
               "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (%1, 1, '2017-05-05', 1000, 21);\n")
        .arg(pkemp)
        .arg(numero);
}

// A generator that lets another clerk post a commitment and its liquidation between EMP and LQD.
class GeradorComOutroEscriturario : public TdmGera2017 {
public:
    GeradorComOutroEscriturario(fb::Banco &conexao, Tela &tela, const QString &pasta, fb::Banco &outro)
        : TdmGera2017(conexao, tela, pasta), outro_(outro) {}
    bool lancou = false;

protected:
    void chamaRotina(const catalogo::Arquivo &arquivo) override {
        if (arquivo.nomeArquivo() == u"LQD" && !lancou) {
            outro_.executaScript(empenhoLiquidado(2, QStringLiteral("0202/2017")));
            lancou = true;
        }
        TdmGera2017::chamaRotina(arquivo);
    }

private:
    fb::Banco &outro_;
};

QStringList linhas(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<missing>")};
    const QString texto = QStringDecoder("windows-1252").decode(f.readAll());
    return texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The commitment numbers a file's records 10 carry in field `campo` (1-based).
QSet<QString> empenhos(const QStringList &l, int campo) {
    QSet<QString> r;
    for (const QString &x : l)
        if (x.startsWith(QStringLiteral("10;"))) r.insert(x.split(u';').value(campo - 1));
    return r;
}

} // namespace

TEST(LeituraInstantanea, ArquivosDaRemessaConcordamEnquantoOutroEscriturarioLanca) {
    if (!servidorDisponivel()) GTEST_SKIP() << "set SICOM_TEST_SERVER=1 with a Firebird server on 127.0.0.1";
    QTemporaryDir pasta;
    // The server works under its own account: it must reach the folder and the file.
    QFile::setPermissions(pasta.path(), QFileDevice::Permissions(0x7777));
    const QString caminho = pasta.path() + QStringLiteral("/TARV2017.FDB");
    ASSERT_TRUE(QFile::copy(despesa_teste::bancoModelo(), caminho));
    QFile::setPermissions(caminho, QFileDevice::Permissions(0x6666));
    const QString remoto = QStringLiteral("127.0.0.1:") + caminho;
    fb::Banco banco = fb::Banco::conecta(remoto, credenciaisServidor());
    fb::Banco outro = fb::Banco::conecta(remoto, credenciaisServidor());
    banco.executaScript(empenhoLiquidado(1, QStringLiteral("0101/2017")) +
                        QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2017-05-31', CODAUDESP = '2';\n"
                                       "UPDATE CADCLI SET HABITANTES = 12873;\n"));

    const auto executa = [&](TdmGera2017 &gerador, TelaGravador &tela) {
        EscolhasGeracao e;
        e.entidade = 1;
        e.tipo = listas::TipoGeracao::AcompanhamentoMensal;
        e.municipio = 0;
        e.mes = 5;
        e.pasta = pasta.path();
        e.arquivos = QStringList{QStringLiteral("EMP"), QStringLiteral("LQD")};
        // Only EMP and LQD are written: the archive of a remittance without its other files is not made.
        const ResultadoGeracao r = gerador.executaGeracao(e);
        EXPECT_EQ(r.situacao, SituacaoGeracao::Incompleta) << r.mensagem.toStdString();
        EXPECT_FALSE(r.faltando.contains(QStringLiteral("EMP")));
        EXPECT_FALSE(r.faltando.contains(QStringLiteral("LQD")));
        (void)tela;
    };
    const QString emp = pasta.path() + QStringLiteral("/ACOMP_MENS/EMP.CSV");
    const QString lqd = pasta.path() + QStringLiteral("/ACOMP_MENS/LQD.CSV");
    {
        TelaGravador tela;
        GeradorComOutroEscriturario gerador(banco, tela, pasta.path() + u'/', outro);
        executa(gerador, tela);
        ASSERT_TRUE(gerador.lancou);
        // The commitment posted in the middle of the run is in neither file: LQD points only at EMP's.
        const QSet<QString> noEmp = empenhos(linhas(emp), 11), noLqd = empenhos(linhas(lqd), 6);
        EXPECT_EQ(noEmp, QSet<QString>{QStringLiteral("01012017")});
        EXPECT_EQ(noLqd, QSet<QString>{QStringLiteral("01012017")});
    }
    // The next run sees it, in both files.
    {
        TelaGravador tela;
        TdmGera2017 gerador(banco, tela, pasta.path() + u'/');
        executa(gerador, tela);
        const QSet<QString> todos{QStringLiteral("01012017"), QStringLiteral("02022017")};
        EXPECT_EQ(empenhos(linhas(emp), 11), todos);
        EXPECT_EQ(empenhos(linhas(lqd), 6), todos);
        // The run leaves its connection reading committed data again.
        EXPECT_FALSE(banco.leituraInstantanea());
    }
    outro.desconecta();
    banco.desconecta();
}
