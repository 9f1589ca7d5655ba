// The readers of outside bytes run on the fuzz targets' seed corpus and on every input kept from a fault
// the fuzzing found (tests/fuzz/casos/<reader>/): each is accepted or refused by the reader's own error,
// with the invariants of tests/fuzz/leitores.h (a broken one aborts the test program).

#include "../fuzz/leitores.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>
#include <functional>

namespace {

QString pastaFuzz() { return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../fuzz/"); }

// Every file of the reader's seeds and kept cases; `sementes` counts the seeds.
QStringList entradas(const QString &leitor, int &sementes) {
    QStringList r;
    sementes = 0;
    for (const char *onde : {"sementes/", "casos/"}) {
        QDirIterator it(pastaFuzz() + QString::fromLatin1(onde) + leitor, QDir::Files);
        while (it.hasNext()) {
            r << it.next();
            if (onde[0] == 's') ++sementes;
        }
    }
    return r;
}

} // namespace

TEST(Leitores, SementesECasosGuardadosDosAlvosDeFuzz) {
    const struct {
        const char *leitor;
        std::function<void(const QByteArray &)> le;
    } leitores[] = {
        {"documento", leitores::documento}, {"log", leitores::log},
        {"ini", leitores::ini},             {"saldos", leitores::saldos},
        {"verifica_csv", leitores::verificaCsv}, {"verifica_zip", leitores::verificaZip},
    };
    for (const auto &l : leitores) {
        int sementes = 0;
        const QStringList arquivos = entradas(QString::fromLatin1(l.leitor), sementes);
        EXPECT_GE(sementes, 1) << l.leitor << ": a target without seeds";
        for (const QString &a : arquivos) {
            SCOPED_TRACE(a.toStdString());
            QFile f(a);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_NO_THROW(l.le(f.readAll()));
        }
    }
}

// The seeds are inputs the readers accept: a corpus of refused inputs would teach the fuzzer little.
TEST(Leitores, SementesAceitas) {
    int n = 0;
    for (const QString &a : entradas(QStringLiteral("documento"), n)) {
        QFile f(a);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        Tabela t;
        EXPECT_NO_THROW(carregaDataPacket(f.readAll(), t)) << a.toStdString();
    }
    for (const QString &a : entradas(QStringLiteral("log"), n)) {
        QFile f(a);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        Tabela t;
        EXPECT_NO_THROW(LogValidacao::carregaDados(f.readAll(), QStringLiteral("LOG_ERROS.XML"), t)) << a.toStdString();
        EXPECT_EQ(t.quantidade(), 2);
    }
    for (const QString &a : entradas(QStringLiteral("saldos"), n)) {
        QFile f(a);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(saldos_balancete::leArquivo(f.readAll()).size(), 3) << a.toStdString();
    }
}
