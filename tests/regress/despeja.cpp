// sicom_despeja: text forms of what a run leaves besides its .CSV files, for the regression cases
// (tests/regress/executa) to compare with their expected copies.
//
//   sicom_despeja log LOG_ERROS.XML   one line per entry of the validation log, in the log's order:
//                                     STATUS | ARQUIVO | TIPOARQUIVO | REGISTRO | DESCRICAO | RESOLVER
//                                     (DATA and HORA are left out: they are the clock's). Backslash,
//                                     CR, LF and TAB inside a value are written \\ \r \n \t, so that an
//                                     entry stays on one line; spaces are kept as they are.
//   sicom_despeja zip ARQUIVO.ZIP     one line per archive entry, in the archive's order: name, size
//                                     and CRC-32 of the packed file (the archive's own bytes carry
//                                     the packing time and are not compared).
//
// The log is read by the program's own data packet reader. Output in UTF-8; exit code 0, or 2 with a
// message on stderr when the file cannot be read.

#include "data/datapacket.h"
#include "data/tabela.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <exception>
#include <zip.h>

namespace {

QString umaLinha(QString texto) {
    texto.replace(u'\\', QStringLiteral("\\\\"));
    texto.replace(u'\r', QStringLiteral("\\r"));
    texto.replace(u'\n', QStringLiteral("\\n"));
    texto.replace(u'\t', QStringLiteral("\\t"));
    return texto;
}

int despejaLog(const QString &arquivo, QTextStream &saida) {
    Tabela log;
    carregaDataPacketArquivo(arquivo, log);
    static const QStringList campos = {QStringLiteral("STATUS"),    QStringLiteral("ARQUIVO"),
                                       QStringLiteral("TIPOARQUIVO"), QStringLiteral("REGISTRO"),
                                       QStringLiteral("DESCRICAO"), QStringLiteral("RESOLVER")};
    for (log.primeiro(); !log.eof(); log.proximo()) {
        QStringList valores;
        for (const QString &campo : campos) valores << umaLinha(log.nulo(campo) ? QString() : log.texto(campo));
        saida << valores.join(QStringLiteral(" | ")) << '\n';
    }
    return 0;
}

int despejaZip(const QString &arquivo, QTextStream &saida) {
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z) {
        QTextStream(stderr) << "sicom_despeja: não foi possível abrir " << arquivo << " (libzip " << erro << ")\n";
        return 2;
    }
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0) {
            QTextStream(stderr) << "sicom_despeja: entrada " << i << " ilegível em " << arquivo << '\n';
            zip_discard(z);
            return 2;
        }
        saida << QString::fromUtf8(st.name) << ' ' << static_cast<qulonglong>(st.size) << ' '
              << QStringLiteral("%1").arg(st.crc, 8, 16, QLatin1Char('0')) << '\n';
    }
    zip_discard(z);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2 || (args[0] != u"log" && args[0] != u"zip")) {
        QTextStream(stderr) << "Uso: sicom_despeja log LOG_ERROS.XML | sicom_despeja zip ARQUIVO.ZIP\n";
        return 2;
    }
    QTextStream saida(stdout);
    saida.setEncoding(QStringConverter::Utf8);
    try {
        return args[0] == u"log" ? despejaLog(args[1], saida) : despejaZip(args[1], saida);
    } catch (const std::exception &e) {
        saida.flush();
        QTextStream(stderr) << "sicom_despeja: " << QString::fromUtf8(e.what()) << '\n';
        return 2;
    }
}
