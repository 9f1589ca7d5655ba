#pragma once
// The readers of outside bytes, each as one entry that takes any bytes: what the fuzz targets (libFuzzer,
// built by tests/fuzz/CMakeLists.txt) call, and what the test program runs on the seed corpus and on every
// input kept from a failure (tests/fuzz/casos/<reader>/), so that a fault once found stays found.
//
// Every entry either accepts its input or refuses it with the reader's own exception; anything else
// (another exception, a crash, a broken invariant) is a fault. Invariants checked:
// - documento: a packet read and written again reads back to the same packet (same bytes when saved);
// - log: a log accepted has exactly the log's eight fields;
// - ini: every key listed is found, and a value written is read back;
// - saldos: every record accepted has a key no other record has;
// - verifica_csv / verifica_zip: the problems kept never exceed those counted.

#include "data/datapacket.h"
#include "data/ini.h"
#include "engine/leiaute.h"
#include "engine/logvalidacao.h"
#include "engine/verifica_remessa.h"
#include "registries/saldos_balancete.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStandardPaths>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace leitores {

[[noreturn]] inline void invarianteQuebrada(const char *qual) {
    std::fprintf(stderr, "invariant broken: %s\n", qual);
    std::abort();
}

// A scratch folder of this process for the readers that take a path.
inline QString pastaTemporaria() {
    static const QString pasta = [] {
        const QString p = QDir::tempPath() + QStringLiteral("/sicom-leitores-%1").arg(::getpid());
        QDir().mkpath(p);
        return p;
    }();
    return pasta;
}

inline void escreve(const QString &caminho, const QByteArray &dados) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) invarianteQuebrada("scratch file not writable");
    f.write(dados);
}

inline void documento(const QByteArray &dados) {
    Tabela t;
    try {
        carregaDataPacket(dados, t);
    } catch (const ErroDocumento &) {
        return;
    }
    QByteArray salvo;
    try {
        salvo = salvaDataPacket(t, false);
    } catch (const std::invalid_argument &) {
        return; // a column name XML cannot carry as an attribute (documented)
    }
    Tabela denovo;
    try {
        carregaDataPacket(salvo, denovo);
    } catch (const ErroDocumento &) {
        invarianteQuebrada("a packet this program wrote cannot be read back");
    }
    if (salvaDataPacket(denovo, false) != salvo) invarianteQuebrada("a packet read back is not the packet written");
}

inline void log(const QByteArray &dados) {
    Tabela t;
    try {
        LogValidacao::carregaDados(dados, QStringLiteral("LOG_ERROS.XML"), t);
    } catch (const ErroDocumento &) {
        return;
    }
    if (t.campos().size() != LogValidacao::campos().size()) invarianteQuebrada("a log accepted without its eight fields");
}

inline void ini(const QByteArray &dados) {
    const QString caminho = pastaTemporaria() + QStringLiteral("/TARV.INI");
    escreve(caminho, dados);
    ArquivoIni a(caminho);
    for (const QString &s : a.secoes())
        for (const QString &k : a.chaves(s))
            if (!a.temChave(s, k)) invarianteQuebrada("a key listed is not found");
    a.grava(QStringLiteral("TARV"), QStringLiteral("Ano"), QStringLiteral("2017"));
    if (a.le(QStringLiteral("tarv"), QStringLiteral("ANO")) != u"2017") invarianteQuebrada("a value written is not read back");
    try {
        a.salva();
    } catch (const ErroConfiguracao &) {
        return;
    }
    const ArquivoIni b(caminho);
    if (b.le(QStringLiteral("TARV"), QStringLiteral("Ano")) != u"2017") invarianteQuebrada("a value saved is not read back");
}

inline void saldos(const QByteArray &dados) {
    QVector<saldos_balancete::Linha> linhas;
    try {
        linhas = saldos_balancete::leArquivo(dados);
    } catch (const saldos_balancete::ErroImportacao &) {
        return;
    }
    QSet<QString> chaves;
    for (const auto &l : linhas) {
        const QString chave = l.tipo + u'|' + l.detalhe;
        if (chaves.contains(chave)) invarianteQuebrada("a key stored twice");
        chaves.insert(chave);
    }
}

inline void confere(const leiaute::ResultadoArquivo &r) {
    if (qint64(r.problemas.size()) > r.totalProblemas) invarianteQuebrada("more problems kept than counted");
}

// The first byte chooses the file and the kind, the second the size of the blocks the bytes come in.
inline void verificaCsv(const QByteArray &dados) {
    if (dados.size() < 2) return;
    static const char *const nomes[] = {"IDE.CSV", "EMP.CSV", "BALANCETE.CSV", "CONSID.CSV", "BO.CSV", "REC.CSV", "X.CSV", "ORGAO.CSV"};
    const auto escolha = static_cast<unsigned char>(dados[0]);
    const auto tipo = static_cast<listas::TipoGeracao>(escolha % listas::QuantidadeTipos);
    const qsizetype bloco = 1 + static_cast<unsigned char>(dados[1]);
    leiaute::VerificadorArquivo v(tipo, QString::fromLatin1(nomes[(escolha / listas::QuantidadeTipos) % 8]), escolha & 0x80);
    const QByteArrayView resto(dados.constData() + 2, dados.size() - 2);
    for (qsizetype i = 0; i < resto.size(); i += bloco) v.acrescenta(resto.sliced(i, std::min(bloco, resto.size() - i)));
    confere(v.termina());
}

inline void verificaZip(const QByteArray &dados) {
    const QString caminho = pastaTemporaria() + QStringLiteral("/AM_01338_02_05_2017.ZIP");
    escreve(caminho, dados);
    const leiaute::ResultadoRemessa r = leiaute::verificaRemessa(caminho);
    for (const auto &a : r.arquivos) confere(a);
    if (r.codigoSaida() < 0 || r.codigoSaida() > 2) invarianteQuebrada("exit code out of range");
}

} // namespace leitores
