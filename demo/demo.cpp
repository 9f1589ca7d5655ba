/*
 * Builds a demo installation under a folder: three databases, each created from an area's schema
 * and then filled by that area's demo scripts, and a TARV.INI that points at them. `cria` builds
 * the chart-of-accounts database under TABDEF first, then the previous year's database, then the
 * current year's. Only the current year's database gets the optional scaled movement, which runs
 * on the same open database before it is disconnected. Databases that already exist are kept
 * unless `recriar` is set. The ini is written when any database was created or when it is missing.
 */
#include "demo/demo.h"

#include "data/esquema.h"
#include "demo/escala.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

namespace demo {

namespace {

// The year of the installation. The previous year's database is built for ANO - 1 with the same
// scripts.
const int ANO = 2017;

// Reads every .sql file from the resource folder of the area, sorted by name, so the file names
// set the order in which the scripts run. An unreadable file throws instead of being skipped.
QStringList scriptsDemo(const QString &area) {
    const QDir dir(QStringLiteral(":/demo/") + area);
    QStringList textos;
    for (const QString &nome : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("demo script not readable: " + nome.toStdString());
        textos << QString::fromUtf8(f.readAll());
    }
    return textos;
}

// Written with CRLF line ends and encoded as windows-1252, so the accented comment line becomes
// single bytes. Both database paths are the absolute root with a trailing slash. A failed open, a
// short write or a failed flush throws.
void escreveIni(const QString &arquivo, const QString &raiz) {
    const QString texto = QStringLiteral(
        "[TARV]\r\n"
        "Ano=%1\r\n"
        "Servidor=\r\n"
        "SO_Servidor=LINUX\r\n"
        "Caminho_Base_Dados=%2/\r\n"
        "Diretorio_Servidor=\r\n"
        "Caminho_Base_Dados_TABDEF=%2/\r\n"
        "TERMINAL_SERVICES=N\r\n"
        "; Município fictício de demonstração\r\n").arg(ANO).arg(raiz);
    QStringEncoder enc("windows-1252");
    const QByteArray bytes = enc.encode(texto);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1").arg(arquivo).toStdString());
}

// Creates the database with the area's schema and demo data; `complemento` (optional) adds more in the
// same attachment. A failure removes the half-built file.
void criaBanco(const QString &caminho, const QString &area, int ano, bool recriar,
               const std::function<void(const QString &)> &progresso, bool &criou,
               const std::function<void(fb::Banco &)> &complemento = {}) {
    // A kept file returns without touching `criou`, so the flag shared by the three calls ends up
    // true if any one of them created a database.
    if (QFileInfo::exists(caminho)) {
        if (!recriar) return;
        QFile::remove(caminho);
    }
    if (progresso) progresso(QStringLiteral("Criando %1").arg(caminho));
    // Creates the parent folder, such as ARQ2016, which does not exist on a first run.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    fb::Banco banco = esquema::criaBanco(caminho, area, fb::Credenciais{});
    try {
        // `s` is a copy, so `replace` can edit it in place; each ":ANO" becomes the year, e.g.
        // "2016" for the previous year's database.
        for (QString s : scriptsDemo(area)) banco.executaScript(s.replace(QStringLiteral(":ANO"), QString::number(ano)));
        if (complemento) complemento(banco);
        banco.desconecta();
    } catch (...) {
        // Any failure while filling drops the half-built file. An error from `apaga` itself is
        // swallowed so that the original exception is the one rethrown.
        try { banco.apaga(); } catch (...) {}
        throw;
    }
    criou = true;
}

} // namespace

Resultado cria(const Opcoes &opcoes, const std::function<void(const QString &)> &progresso) {
    Resultado r;
    QDir().mkpath(opcoes.pasta);
    const QString raiz = QDir(opcoes.pasta).absolutePath();
    r.arquivoIni = raiz + QStringLiteral("/TARV.INI");
    criaBanco(raiz + QStringLiteral("/TABDEF/TCE_PCASP.FDB"), QStringLiteral("pcasp"), ANO, opcoes.recriar, progresso, r.criou);
    criaBanco(raiz + QStringLiteral("/ARQ%1/TARV%1.FDB").arg(ANO - 1), QStringLiteral("ano"), ANO - 1, opcoes.recriar, progresso, r.criou);
    // A scale above 1 adds its blocks of movement to the year's database (benchmarks).
    const auto movimento = [&](fb::Banco &banco) {
        // Scale N passes N - 1 blocks, so escala 3 adds 2 blocks and escala 1 adds none.
        if (opcoes.escala <= 1) return;
        const VolumeMovimento v = geraMovimento(banco, ANO, opcoes.escala - 1, progresso);
        if (progresso)
            progresso(QStringLiteral("Escala %1: %2 credores, %3 dotações, %4 empenhos (%5 reforços, %6 anulações), %7 liquidações"
                                     " (%8 anulações), %9 ordens de pagamento (%10 estornos), %11 documentos bancários, %12 retenções")
                          .arg(opcoes.escala)
                          .arg(v.credores).arg(v.dotacoes).arg(v.empenhos).arg(v.reforcos).arg(v.anulacoesEmpenho)
                          .arg(v.liquidacoes).arg(v.anulacoesLiquidacao).arg(v.ordens).arg(v.estornos).arg(v.documentos)
                          .arg(v.retencoes));
    };
    // Checked before the call, because `criaBanco` would create the file and hide that the scale
    // was not applied.
    const bool anoExistia = QFileInfo::exists(raiz + QStringLiteral("/ARQ%1/TARV%1.FDB").arg(ANO)) && !opcoes.recriar;
    criaBanco(raiz + QStringLiteral("/ARQ%1/TARV%1.FDB").arg(ANO), QStringLiteral("ano"), ANO, opcoes.recriar, progresso, r.criou,
              movimento);
    if (anoExistia && opcoes.escala > 1 && progresso)
        progresso(QStringLiteral("A base do exercício já existe: a escala %1 só é aplicada com --recriar.").arg(opcoes.escala));
    // Rewriting after any creation keeps the ini's root path in step with the databases just
    // built.
    if (r.criou || !QFileInfo::exists(r.arquivoIni)) escreveIni(r.arquivoIni, raiz);
    return r;
}

} // namespace demo
