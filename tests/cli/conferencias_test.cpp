// The checks every command makes before it writes: the year's database holds the installation's year
// (gerar, siace and relatorio alike), the entity exists, another entity's remittance is not replaced
// without --substitui, and a lock another computer left is named and released by `sicom destrava`.

#include "data/fb.h"
#include "data/tdm.h"
#include "engine/instalacao_demo.h"

#include "processo_sicom.h"

#include <gtest/gtest.h>

#include "qstring_print.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace {

class ConferenciasDosComandos : public ::testing::Test {
protected:
    // Runs `comando` on the copy's year database and lets it go (one process at a time opens it).
    void sql(const QString &comando) {
        TDM tdm(inst.ini());
        fb::executa(tdm.Conexao(), comando, {});
        tdm.desconecta();
    }
    QStringList planejamento(const QString &entidade) const {
        return {QStringLiteral("gerar"),  QStringLiteral("--ini"),   inst.ini(),      QStringLiteral("--entidade"), entidade,
                QStringLiteral("--municipio"), QStringLiteral("1338"), QStringLiteral("--tipo"), QStringLiteral("planejamento"),
                QStringLiteral("--lrf"), QStringLiteral("1"), QStringLiteral("--pasta"), inst.remessas(),
                QStringLiteral("--data-geracao"), QStringLiteral("15/05/2017")};
    }
    // Name and SHA-1 of every file of a folder.
    static QStringList assinatura(const QString &pasta) {
        QStringList r;
        for (const QString &nome : QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            QFile f(QDir(pasta).filePath(nome));
            if (!f.open(QIODevice::ReadOnly)) continue;
            r << nome + u' ' + QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
        }
        return r;
    }
    InstalacaoDemo inst;
};

} // namespace

// 2016's data under TARV2017.FDB would go out as 2017's bimester or annex: every command that reads the
// year refuses it with gerar's message; relatorio refuses an entity that does not exist as gerar does.
TEST_F(ConferenciasDosComandos, BaseDeOutroExercicioEEntidadeInexistenteSaoRecusadas) {
    const QString pdf = inst.remessas() + QStringLiteral("/anexo.pdf");
    const QStringList siace{QStringLiteral("siace"), QStringLiteral("--ini"), inst.ini(), QStringLiteral("--entidade"),
                            QStringLiteral("1"),     QStringLiteral("--bimestre"), QStringLiteral("2"), QStringLiteral("--pasta"),
                            inst.remessas()};
    const auto relatorio = [&](const QString &entidade) {
        return QStringList{QStringLiteral("relatorio"), QStringLiteral("--ini"), inst.ini(), QStringLiteral("--entidade"), entidade,
                           QStringLiteral("--relatorio"), QStringLiteral("anexo2"), QStringLiteral("--pdf"), pdf};
    };
    // The entity first, on the right year.
    SaidaSicom s = sicom(relatorio(QStringLiteral("99")));
    EXPECT_EQ(s.codigo, 2) << s.err.toStdString();
    EXPECT_TRUE(s.err.contains(QStringLiteral("Entidade 99 não encontrada na base de dados do exercício."))) << s.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));

    sql(QStringLiteral("UPDATE CADCLI SET MEXER = '2016'"));
    struct Caso {
        const char *nome;
        QStringList argumentos;
    } casos[] = {
        {"gerar", planejamento(QStringLiteral("1"))},
        {"siace", siace},
        {"relatorio", relatorio(QStringLiteral("1"))},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        s = sicom(c.argumentos);
        EXPECT_EQ(s.codigo, 2) << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(QStringLiteral("A base de dados do exercício 2017 ("))) << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(QStringLiteral("está com o exercício \"2016\" no cadastro do cliente"))) << s.err.toStdString();
        EXPECT_TRUE(s.out.isEmpty()) << s.out.toStdString();
        EXPECT_TRUE(arquivosEm(inst.remessas()).isEmpty()) << arquivosEm(inst.remessas()).join(u' ').toStdString();
    }
}

// The chamber's planning run into the folder with the city hall's planning remittance (the archive names
// carry no organ): refused, nothing touched, unless --substitui.
TEST_F(ConferenciasDosComandos, RemessaDeOutraEntidadeSoComSubstitui) {
    SaidaSicom s = sicom(planejamento(QStringLiteral("1")));
    ASSERT_TRUE(s.codigo == 0 || s.codigo == 1) << s.err.toStdString();
    const QString pasta = inst.remessas() + QStringLiteral("/INSTR_PLAN");
    const QStringList antes = assinatura(pasta);
    ASSERT_TRUE(antes.filter(QStringLiteral("IP_01338_2017.ZIP ")).size() == 1) << antes.join(u'\n').toStdString();

    s = sicom(planejamento(QStringLiteral("2")));
    EXPECT_EQ(s.codigo, 2) << s.err.toStdString();
    for (const char *parte : {"entidade 1 - PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO", "entidade 2 - CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO",
                              "--substitui"})
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(parte))) << parte << "\n" << s.err.toStdString();
    EXPECT_TRUE(s.out.isEmpty());
    EXPECT_EQ(assinatura(pasta), antes);

    s = sicom(planejamento(QStringLiteral("2")) << QStringLiteral("--substitui"));
    EXPECT_TRUE(s.codigo == 0 || s.codigo == 1) << s.err.toStdString();
    EXPECT_EQ(s.out.trimmed(), pasta + QStringLiteral("/IP_01338_2017.ZIP"));
    EXPECT_NE(assinatura(pasta), antes);
    QFile registro(pasta + QStringLiteral("/.IP_01338_2017.remessa"));
    ASSERT_TRUE(registro.open(QIODevice::ReadOnly));
    EXPECT_EQ(registro.readLine().trimmed(), "ENTIDADE;2");
}

// A lock left by a run on a computer switched off mid-run: gerar names who holds it and the command that
// releases it; `sicom destrava` asks before releasing (no answer keeps it), --forca does not ask.
TEST_F(ConferenciasDosComandos, TravaDeOutroComputadorLiberadaComDestrava) {
    const QString trava = inst.log() + QStringLiteral(".lock");
    const auto criaTrava = [&] {
        QFile f(trava);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("4242\nsicom\nCAIXA-DO-SETOR-07\n");
    };
    criaTrava();
    SaidaSicom s = sicom(planejamento(QStringLiteral("1")));
    EXPECT_EQ(s.codigo, 2) << s.err.toStdString();
    for (const QString &parte : {QStringLiteral("processo 4242 (sicom) no computador CAIXA-DO-SETOR-07, desde "),
                                 QStringLiteral("sicom destrava \"%1\"").arg(trava)})
        EXPECT_TRUE(s.err.contains(parte)) << s.err.toStdString();
    EXPECT_TRUE(arquivosEm(inst.remessas()).isEmpty());

    struct Caso {
        const char *nome;
        QStringList opcoes;
        QByteArray resposta;
        int codigo;
        bool liberada;
    } casos[] = {
        {"sem resposta", {}, {}, 2, false},
        {"não", {}, "n\n", 2, false},
        {"sim", {}, "s\n", 0, true},
        {"--forca", {QStringLiteral("--forca")}, {}, 0, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        criaTrava();
        s = sicom(QStringList{QStringLiteral("destrava"), trava} + c.opcoes, c.resposta);
        EXPECT_EQ(s.codigo, c.codigo) << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(QStringLiteral("processo 4242 (sicom) no computador CAIXA-DO-SETOR-07"))) << s.err.toStdString();
        EXPECT_EQ(QFileInfo::exists(trava), !c.liberada);
    }
    s = sicom(planejamento(QStringLiteral("1")));
    EXPECT_TRUE(s.codigo == 0 || s.codigo == 1) << s.err.toStdString();

    // A file that is no lock is never removed.
    s = sicom({QStringLiteral("destrava"), inst.ini(), QStringLiteral("--forca")});
    EXPECT_EQ(s.codigo, 2);
    EXPECT_TRUE(s.err.contains(QStringLiteral("não é uma trava de geração"))) << s.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(inst.ini()));
}
