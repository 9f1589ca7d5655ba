// The locks of a run: why one could not be created (a full disk is no denied access), who holds one, and
// the release of a lock another computer left, which never touches a live run nor a file that is no lock.

#include "engine/trava.h"

#include "limite_arquivo.h"

#include <gtest/gtest.h>

#include "qstring_print.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <optional>
#include <ostream>

#include <unistd.h>

// Messages of failed expectations quote the texts.
static std::ostream &operator<<(std::ostream &o, const QString &s) { return o << s.toStdString(); }

namespace {

// Writes the bytes and truncates any earlier content. A failed open aborts only this helper (an
// ASSERT in a void function), while the calling test goes on with the failure recorded.
void grava(const QString &caminho, const QByteArray &conteudo) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

} // namespace

// Each case points tentaTravar at a folder where the lock cannot be created. It checks that the
// message names that folder, ends with the case's own cause, and leaves no lock file behind.
TEST(Trava, FalhaAoCriarDizACausa) {
    QTemporaryDir pasta;
    struct Caso {
        const char *nome;
        QString pasta;
        rlim_t limite; // file-size limit while locking (a full disk); 0: none
        // Set for the read-only case, which is skipped when the effective user is root, because
        // root ignores the missing write bit and the lock would be created.
        bool precisaSemRoot;
        QString causa;
    } casos[] = {
        {"disco cheio", pasta.path(), 1, false, QStringLiteral(": disco cheio.")},
        {"pasta inexistente", pasta.path() + QStringLiteral("/nao/existe"), 0, false, QStringLiteral(": pasta inexistente.")},
        {"pasta somente leitura", pasta.path() + QStringLiteral("/ro"), 0, true, QStringLiteral(": acesso negado.")},
    };
    QDir().mkpath(pasta.path() + QStringLiteral("/ro"));
    // The owner keeps read and execute but loses write, so creating the lock inside "ro" is denied
    // while the folder itself still exists.
    QFile::setPermissions(pasta.path() + QStringLiteral("/ro"), QFile::ReadOwner | QFile::ExeOwner);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.precisaSemRoot && ::geteuid() == 0) continue;
        const QString caminho = c.pasta + QStringLiteral("/.ACOMP_MENS.lock");
        QLockFile trava(caminho);
        QString problema;
        {
            // The limit lives only inside this block, so it covers the locking call alone and has
            // ended before the checks and the next case. A limit of 1 makes writing the lock's
            // contents exceed the allowed file size.
            std::optional<LimiteTamanhoArquivo> limite;
            if (c.limite) limite.emplace(c.limite);
            problema = tentaTravar(trava, caminho, QStringLiteral("Outra geração"), QStringLiteral("Aguarde."), c.pasta);
        }
        EXPECT_TRUE(problema.startsWith(QStringLiteral("Não foi possível gravar na pasta \"%1\"").arg(c.pasta))) << problema;
        EXPECT_TRUE(problema.endsWith(c.causa)) << problema;
        // A failed attempt must not leave a partial lock file that a later run would take for a
        // held lock.
        EXPECT_FALSE(QFileInfo::exists(caminho));
    }
    // With room again the same lock is taken.
    QLockFile trava(pasta.filePath(QStringLiteral(".ACOMP_MENS.lock")));
    // An empty problem text means the lock was taken. The two texts for the holder's message may
    // be empty here.
    EXPECT_TRUE(tentaTravar(trava, pasta.filePath(QStringLiteral(".ACOMP_MENS.lock")), {}, {}, pasta.path()).isEmpty());
}

TEST(Trava, LiberacaoSoDeTravaQueNaoEstaEmAndamentoNesteComputador) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral(".ACOMP_MENS.lock"));
    // Encoded as UTF-8 so it can be joined with the byte contents of a lock file (pid, program,
    // host, one per line).
    const QByteArray esteComputador = QSysInfo::machineHostName().toUtf8();
    struct Caso {
        const char *nome;
        QString arquivo;
        QByteArray conteudo;
        LiberacaoTrava resultado;
    } casos[] = {
        {"outro computador", caminho, "4242\nsicom\nCAIXA-DO-SETOR-07\n", LiberacaoTrava::Liberada},
        {"processo vivo deste computador", caminho, QByteArray::number(qint64(::getpid())) + "\nsicom\n" + esteComputador + '\n',
         LiberacaoTrava::EmAndamento},
        {"arquivo que não é trava", pasta.filePath(QStringLiteral("IDE.CSV")), "10;02;\r\n", LiberacaoTrava::NaoETrava},
        {"trava com nome de outro arquivo", pasta.filePath(QStringLiteral("TARV.INI")), "4242\nsicom\nCAIXA-DO-SETOR-07\n",
         LiberacaoTrava::NaoETrava},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case writes its file, asks for the release, and expects the file to disappear only
        // when the result is Liberada. It then removes what is left so the next case starts from
        // an empty path.
        grava(c.arquivo, c.conteudo);
        EXPECT_EQ(liberaTrava(c.arquivo), c.resultado);
        EXPECT_EQ(QFileInfo::exists(c.arquivo), c.resultado != LiberacaoTrava::Liberada);
        QFile::remove(c.arquivo);
    }
    // The last case removed the file, so a release on a path with no file reports Inexistente.
    EXPECT_EQ(liberaTrava(caminho), LiberacaoTrava::Inexistente);

    // Who holds it, for the messages.
    grava(caminho, "4242\nsicom-gui\nCAIXA-DO-SETOR-07\n");
    const InfoTrava info = leTrava(caminho);
    EXPECT_TRUE(info.existe);
    // The lock names a host other than this machine's.
    EXPECT_FALSE(info.desteComputador);
    EXPECT_TRUE(info.descricao().startsWith(QStringLiteral("processo 4242 (sicom-gui) no computador CAIXA-DO-SETOR-07, desde ")))
        << info.descricao();
}
