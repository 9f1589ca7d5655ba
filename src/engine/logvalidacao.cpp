/*
 * Keeps the validation log of a run in the table CdsLog, using the eight fields of campos() in a
 * fixed order. registra appends one row per problem, counts the errors and notes which files have
 * entries, until para sets the stop flag; marcaGeracao writes past that flag. carregaDados parses
 * a saved packet into a local table and checks it before replacing the caller's table. salva
 * writes CdsLog as a data packet, and textoFiltro builds the log tab's filter text, which filtra
 * applies to the table.
 */
#include "engine/logvalidacao.h"

#include "data/datapacket.h"
#include "data/gravaarquivo.h"
#include "engine/arquivo_sicom.h"

#include <QDateTime>
#include <QFile>

namespace {
// Caps the list of files with entries; entries for files past the cap are still logged and
// counted, only not listed.
const int MaximoArquivosFiltro = 500;
} // namespace

LogValidacao::LogValidacao() { CdsLog.defineCampos(campos()); }

// std::atomic cannot be copied, so the stop flag is copied through load(); the assignment operator
// below does the same.
LogValidacao::LogValidacao(const LogValidacao &outro)
    : CdsLog(outro.CdsLog), erros_(outro.erros_), arquivos_(outro.arquivos_), parado_(outro.parado_.load()) {}

LogValidacao &LogValidacao::operator=(const LogValidacao &outro) {
    CdsLog = outro.CdsLog;
    erros_ = outro.erros_;
    arquivos_ = outro.arquivos_;
    parado_ = outro.parado_.load();
    return *this;
}

// The order is binding: registra writes each value by its position 0 to 7, and carregaDados checks
// a loaded log's fields against this list position by position.
QList<DefinicaoCampo> LogValidacao::campos() {
    return {
        {QStringLiteral("STATUS"), TipoCampo::Texto, 11, 0},
        {QStringLiteral("ARQUIVO"), TipoCampo::Texto, 50, 0},
        {QStringLiteral("TIPOARQUIVO"), TipoCampo::Texto, 150, 0},
        {QStringLiteral("REGISTRO"), TipoCampo::Inteiro, 0, 0},
        {QStringLiteral("DESCRICAO"), TipoCampo::Texto, 5000, 0},
        {QStringLiteral("RESOLVER"), TipoCampo::Texto, 5000, 0},
        {QStringLiteral("DATA"), TipoCampo::Data, 0, 0},
        {QStringLiteral("HORA"), TipoCampo::Hora, 0, 0},
    };
}

// The packet is read into a local table, so a parse or check failure leaves `destino` untouched. A
// parse error is thrown again with the log's name added, keeping its line and column.
void LogValidacao::carregaDados(const QByteArray &dados, const QString &nome, Tabela &destino) {
    Tabela lida;
    try {
        carregaDataPacket(dados, lida);
    } catch (const ErroDocumento &e) {
        throw ErroDocumento(QStringLiteral("%1 no log \"%2\"").arg(e.detalhe(), nome), e.linha(), e.coluna());
    }
    const QList<DefinicaoCampo> esperados = campos();
    const auto recusa = [&nome](const QString &detalhe) {
        return ErroDocumento(QStringLiteral("%1 no log \"%2\"").arg(detalhe, nome));
    };
    if (lida.campos().size() != esperados.size())
        throw recusa(QStringLiteral("o log tem %1 campos; são esperados %2 (%3)")
                         .arg(lida.campos().size())
                         .arg(esperados.size())
                         .arg(QStringLiteral("STATUS, ARQUIVO, TIPOARQUIVO, REGISTRO, DESCRICAO, RESOLVER, DATA, HORA")));
    // A field name matches whatever its case, but its type must be exactly the expected one.
    for (int i = 0; i < esperados.size(); ++i) {
        const DefinicaoCampo &d = lida.campos()[i];
        if (d.nome.compare(esperados[i].nome, Qt::CaseInsensitive) != 0 || d.tipo != esperados[i].tipo)
            throw recusa(QStringLiteral("o campo %1 do log (%2) não tem o nome e o tipo esperados").arg(i + 1).arg(esperados[i].nome));
    }
    for (int i = 0; i < lida.quantidade(); ++i) {
        // STATUS is trimmed before the check; only its first 20 characters go into the message.
        const QString status = lida.valorEm(i, 0).texto().trimmed();
        if (status != u"ERRO" && status != u"ADVERTENCIA")
            throw recusa(QStringLiteral("a entrada %1 tem STATUS \"%2\" (ERRO ou ADVERTENCIA)").arg(i + 1).arg(status.left(20)));
    }
    // Reached only when every field and every row has passed the checks.
    destino.substituiPor(std::move(lida));
}

void LogValidacao::carrega(const QString &caminho, Tabela &destino) {
    const QByteArray dados = leArquivoInteiro(caminho);
    carregaDados(dados, caminho, destino);
}

void LogValidacao::reinicia() {
    CdsLog.defineCampos(campos());
    erros_ = 0;
    arquivos_.clear();
    parado_ = false;
}

bool LogValidacao::registra(const QString &arquivo, int linha, const QString &rotulo, const QString &problema,
                            bool advertencia, const QString &resolver, const QDateTime &quando) {
    // While stopped, nothing is counted, listed or appended.
    if (parado_) return false;
    if (!advertencia) ++erros_;
    // A file is listed once, at its first entry; the lookup is linear over at most 500 names.
    if (!arquivos_.contains(arquivo) && arquivos_.size() < MaximoArquivosFiltro) arquivos_ << arquivo;
    const QDateTime momento = quando.isValid() ? quando : QDateTime::currentDateTime();
    // A table left without fields gets the eight again, because the define calls below write by
    // position.
    if (CdsLog.campos().isEmpty()) CdsLog.defineCampos(campos());
    CdsLog.anexa();
    CdsLog.define(0, advertencia ? QStringLiteral("ADVERTENCIA") : QStringLiteral("ERRO"));
    CdsLog.define(1, arquivo);
    CdsLog.define(2, rotulo);
    CdsLog.define(3, int64_t(linha));
    CdsLog.define(4, problema);
    CdsLog.define(5, resolver);
    CdsLog.define(6, momento.date());
    CdsLog.define(7, momento.time());
    return true;
}

void LogValidacao::marcaGeracao(const QString &rotulo, const QString &problema, const QString &resolver) {
    // The stop flag is cleared just for this entry and then restored, so a cancelled run still
    // records it as an error.
    const bool parado = parado_;
    parado_ = false;
    registra(QStringLiteral("GERACAO"), 0, rotulo, problema, false, resolver);
    parado_ = parado;
}

int LogValidacao::quantidade() const {
    int n = 0;
    for (const auto &linha : CdsLog.linhas())
        if (linha.estado != EstadoLinha::Apagada) ++n;
    return n;
}

// The STATUS column is looked up by name; a table without it counts no warnings.
int LogValidacao::advertencias() const {
    const int status = CdsLog.indiceCampo(QStringLiteral("STATUS"));
    if (status < 0) return 0;
    int n = 0;
    for (const auto &linha : CdsLog.linhas())
        if (linha.estado != EstadoLinha::Apagada && linha.valores.value(status).texto() == u"ADVERTENCIA") ++n;
    return n;
}

// ErroArquivo passes through unchanged; any other runtime_error becomes an ErroArquivo carrying
// the path.
void LogValidacao::salva(const QString &caminho) {
    if (CdsLog.campos().isEmpty()) CdsLog.defineCampos(campos());
    try {
        salvaDataPacketArquivo(CdsLog, caminho);
    } catch (const ErroArquivo &) {
        throw;
    } catch (const std::runtime_error &e) {
        throw ErroArquivo(QString::fromUtf8(e.what()), caminho);
    }
}

QString LogValidacao::textoFiltro(int tipo, const QString &arquivo) {
    QString filtro;
    if (tipo == 0) filtro = QStringLiteral("(STATUS = 'ERRO') ");
    else if (tipo == 1) filtro = QStringLiteral("(STATUS = 'ADVERTENCIA') ");
    if (arquivo != u"TODOS") {
        const QString nome = u'\'' + QString(arquivo).replace(u'\'', QStringLiteral("''")) + u'\'';
        if (filtro.isEmpty()) filtro = QStringLiteral(" (ARQUIVO = ") + nome + QStringLiteral(") ");
        else filtro += QStringLiteral(" and (ARQUIVO = ") + nome + QStringLiteral(") ");
    }
    return filtro;
}

void LogValidacao::filtra(int tipo, const QString &arquivo) {
    if (CdsLog.campos().isEmpty()) CdsLog.defineCampos(campos());
    // The filter is switched off before its text is replaced and switched back on afterwards.
    CdsLog.filtrado(false);
    CdsLog.defineFiltro(textoFiltro(tipo, arquivo));
    CdsLog.filtrado(true);
}

