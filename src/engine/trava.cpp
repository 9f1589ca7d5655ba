/*
 * Reads, describes, takes and removes the lock files QLockFile writes for a run. tentaTravar takes
 * a lock at once. When it fails, tentaTravar either names the holder through leTrava or asks
 * causaDaFalhaDeGravacao why the folder refused the file. liberaTrava relies on the same reading
 * to refuse a lock whose process still runs on this computer. A process is only looked up when the
 * lock's host name is this computer's, since its number means nothing on another machine.
 */
#include "engine/trava.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool processoExiste(qint64 pid) {
    if (pid <= 0) return false;
    // Signal 0 sends nothing and only checks: success, or EPERM (it exists but belongs to another
    // user), both mean the process is alive.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

QString InfoTrava::descricao() const {
    QString t = QStringLiteral("processo %1").arg(processo);
    if (!programa.isEmpty()) t += QStringLiteral(" (%1)").arg(programa);
    t += QStringLiteral(" no computador %1").arg(computador.isEmpty() ? QStringLiteral("desconhecido") : computador);
    if (desde.isValid()) t += QStringLiteral(", desde %1").arg(desde.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    return t;
}

InfoTrava leTrava(const QString &caminho) {
    InfoTrava i;
    QLockFile trava(caminho);
    // A missing or unparsable lock file leaves existe false and every other field at its default.
    if (!trava.getLockInfo(&i.processo, &i.computador, &i.programa)) return i;
    i.existe = true;
    // The file's modification time is taken as the moment the lock was written.
    i.desde = QFileInfo(caminho).lastModified();
    // A lock with no host name is treated as this computer's, so its process number is still
    // checked.
    i.desteComputador = i.computador.isEmpty() || i.computador == QSysInfo::machineHostName();
    i.processoVivo = i.desteComputador && processoExiste(i.processo);
    return i;
}

QString causaDaFalhaDeGravacao(const QString &pasta) {
    if (!QFileInfo(pasta).isDir()) return QStringLiteral("pasta inexistente");
    // The process number in the name keeps two probes running in the same folder at once from
    // sharing one file.
    const QByteArray nome = QFile::encodeName(QDir(pasta).filePath(QStringLiteral(".sicom-teste-gravacao-%1").arg(::getpid())));
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int erro = 0;
    if (fd < 0) {
        erro = errno;
    } else {
        // As much as a lock file holds.
        const char bloco[256] = {};
        // A short write without an error means the disk filled midway: 100 of 256 bytes is
        // reported as ENOSPC.
        const ssize_t gravados = ::write(fd, bloco, sizeof bloco);
        if (gravados < 0) erro = errno;
        else if (gravados < ssize_t(sizeof bloco)) erro = ENOSPC;
        // A full disk may only show up when the data is flushed; only the first error found is
        // kept.
        if (::fsync(fd) != 0 && erro == 0) erro = errno;
        ::close(fd);
        ::unlink(nome.constData());
    }
    switch (erro) {
    // The probe succeeded, so the folder accepts files now and no cause can be named.
    case 0: return QStringLiteral("erro ao gravar");
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return QStringLiteral("disco cheio");
    case EACCES:
    case EPERM:
    case EROFS: return QStringLiteral("acesso negado");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("pasta inexistente");
    default: return QString::fromLocal8Bit(std::strerror(erro));
    }
}

QString tentaTravar(QLockFile &trava, const QString &caminho, const QString &oQue, const QString &ocupada, const QString &pasta) {
    // A timeout of 0 makes one attempt without waiting for the holder.
    if (trava.tryLock(0)) return {};
    // Any failure other than a lock already held means the lock file itself could not be written,
    // so the folder is probed for the cause.
    if (trava.error() != QLockFile::LockFailedError)
        return QStringLiteral("Não foi possível gravar na pasta \"%1\": %2.").arg(QDir::toNativeSeparators(pasta), causaDaFalhaDeGravacao(pasta));
    const InfoTrava info = leTrava(caminho);
    // The lock was held at the attempt but could not be read a moment later (gone or unparsable),
    // so no holder can be named.
    if (!info.existe) return QStringLiteral("%1 (outro processo). %2").arg(oQue, ocupada);
    if (info.desteComputador) return QStringLiteral("%1 (%2). %3").arg(oQue, info.descricao(), ocupada);
    // Another computer's run: alive or not, this computer cannot tell.
    return QStringLiteral("%1 (%2). %3 Se essa geração não está mais em andamento (o computador %4 foi desligado ou o programa "
                          "fechado no meio dela), a trava ficou para trás: libere-a no Gerador CSV, respondendo Sim à pergunta, "
                          "ou com o comando: sicom destrava \"%5\"")
        .arg(oQue, info.descricao(), ocupada, info.computador, QDir::toNativeSeparators(caminho));
}

bool travaDeOutroComputador(const QString &caminho) {
    const InfoTrava info = leTrava(caminho);
    return info.existe && !info.desteComputador;
}

LiberacaoTrava liberaTrava(const QString &caminho) {
    const QFileInfo arquivo(caminho);
    // A dangling link reports exists() false, so isSymLink is checked too. Such a link goes on to
    // the checks below instead of being called absent.
    if (!arquivo.exists() && !arquivo.isSymLink()) return LiberacaoTrava::Inexistente;
    const InfoTrava info = leTrava(caminho);
    // Removal needs all three: a file readable as a lock, a ".lock" name and a regular file.
    if (!info.existe || !arquivo.fileName().endsWith(QStringLiteral(".lock")) || !arquivo.isFile()) return LiberacaoTrava::NaoETrava;
    if (info.processoVivo) return LiberacaoTrava::EmAndamento;
    QLockFile trava(caminho);
    if (trava.removeStaleLockFile()) return LiberacaoTrava::Liberada;
    // When removal reports failure but the file is already gone, for example removed by someone
    // else meanwhile, the result is still Liberada.
    return QFileInfo::exists(caminho) ? LiberacaoTrava::Falhou : LiberacaoTrava::Liberada;
}
