/*
 * Records the statements an fb::Banco runs and replays them later. GravacaoSql registers itself as
 * the connection's observer and writes one compact JSON object per statement (database path, SQL
 * text, typed parameter values) per line. repeteSql reads every line, decodes the values and
 * refuses any statement that would commit, roll back or write outside the replay's transaction,
 * first by its words and then by the engine's classification. It then runs the statements on one
 * connection and transaction per database path, timing each, and rolls everything back at the end.
 * The Banco given to GravacaoSql must outlive it, since the destructor clears its observer.
 */
#include "data/gravacaosql.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Merges several lambdas into one overload set so std::visit can pick the one matching the Valor
// alternative; the deduction guide lets it be built straight from a list of lambdas.
template <class... F> struct Visitante : F... { using F::operator()...; };
template <class... F> Visitante(F...) -> Visitante<F...>;

std::runtime_error erroArquivo(const QString &arquivo, int linha, const QString &problema) {
    // For example ("run.jsonl", 3, "x") gives "run.jsonl, linha 3: x".
    return std::runtime_error(QStringLiteral("%1, linha %2: %3").arg(arquivo).arg(linha).arg(problema).toStdString());
}

// The words of a statement in capitals, without its comments, string literals and quoted names (a word
// inside them is no keyword).
QStringList palavrasSql(const QString &sql) {
    QStringList palavras;
    QString atual;
    // Flushes the word being built, in capitals; called at every separator so a word never spans a
    // comment, literal or punctuation.
    const auto fecha = [&] {
        if (!atual.isEmpty()) palavras << atual.toUpper();
        atual.clear();
    };
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // The scan stops on the newline and the outer ++i steps past it.
            fecha();
            while (i < n && sql[i] != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            fecha();
            i += 2;
            while (i + 1 < n && !(sql[i] == u'*' && sql[i + 1] == u'/')) ++i;
            ++i;
        } else if (c == u'\'' || c == u'"') {
            // A doubled quote inside is the quote itself: the loop leaves and enters the literal again.
            fecha();
            // Skips the opening quote; the scan stops on the closing one and the outer ++i steps
            // past it, so "a 'b c' d" gives A and D.
            ++i;
            while (i < n && sql[i] != c) ++i;
        } else if (c.isLetterOrNumber() || c == u'_' || c == u'$') {
            atual.append(c);
        } else {
            fecha();
        }
    }
    fecha();
    return palavras;
}

// Appended to every refusal, so each message ends telling the clerk what to do.
const QString AvisoRepeticao =
    QStringLiteral(" A repetição não altera a base de dados além dos geradores: retire o comando do arquivo gravado.");


} // namespace

// Each Valor alternative becomes {"t": tag, "v": text}. Integers and Dinheiro's scaled integer go
// as decimal text and doubles with 17 significant digits, so valorDeJson gets the same value back;
// bytes go as base64 and null has no "v".
QJsonObject valorParaJson(const Valor &v) {
    QJsonObject o;
    std::visit(Visitante{
                   [&](std::monostate) { o[u"t"] = QStringLiteral("nulo"); },
                   [&](const QString &s) { o[u"t"] = QStringLiteral("texto"); o[u"v"] = s; },
                   [&](int64_t i) { o[u"t"] = QStringLiteral("inteiro"); o[u"v"] = QString::number(i); },
                   [&](Dinheiro d) { o[u"t"] = QStringLiteral("dinheiro"); o[u"v"] = QString::number(d.escalado()); },
                   [&](double d) { o[u"t"] = QStringLiteral("real"); o[u"v"] = QString::number(d, 'g', 17); },
                   [&](const QDate &d) { o[u"t"] = QStringLiteral("data"); o[u"v"] = d.toString(Qt::ISODate); },
                   [&](const QDateTime &d) { o[u"t"] = QStringLiteral("datahora"); o[u"v"] = d.toString(Qt::ISODateWithMs); },
                   [&](const QTime &t) { o[u"t"] = QStringLiteral("hora"); o[u"v"] = t.toString(Qt::ISODateWithMs); },
                   [&](bool b) { o[u"t"] = QStringLiteral("logico"); o[u"v"] = b; },
                   [&](const QByteArray &b) { o[u"t"] = QStringLiteral("binario"); o[u"v"] = QString::fromLatin1(b.toBase64()); },
               },
               v.dados());
    return o;
}

Valor valorDeJson(const QJsonObject &o) {
    const QString t = o.value(u"t").toString();
    const QString s = o.value(u"v").toString();
    // Parsing steps clear ok on bad text; any unknown tag also clears it.
    bool ok = true;
    Valor v;
    // Null is returned before "v" is looked at, since it has none.
    if (t == u"nulo") return Valor();
    if (t == u"texto") v = Valor(s);
    else if (t == u"inteiro") v = Valor(int64_t(s.toLongLong(&ok)));
    else if (t == u"dinheiro") v = Valor(Dinheiro::deEscalado(s.toLongLong(&ok)));
    else if (t == u"real") v = Valor(s.toDouble(&ok));
    else if (t == u"data") { const QDate d = QDate::fromString(s, Qt::ISODate); ok = d.isValid(); v = Valor(d); }
    else if (t == u"datahora") { const QDateTime d = QDateTime::fromString(s, Qt::ISODateWithMs); ok = d.isValid(); v = Valor(d); }
    else if (t == u"hora") { const QTime h = QTime::fromString(s, Qt::ISODateWithMs); ok = h.isValid(); v = Valor(h); }
    else if (t == u"logico") { ok = o.value(u"v").isBool(); v = Valor(o.value(u"v").toBool()); }
    else if (t == u"binario") v = Valor(QByteArray::fromBase64(s.toLatin1()));
    else ok = false;
    // Throws naming the tag and the text, e.g. an "inteiro" whose text is "12x".
    if (!ok) throw std::runtime_error(QStringLiteral("valor gravado inválido: %1 \"%2\"").arg(t, s).toStdString());
    return v;
}

GravacaoSql::GravacaoSql(const QString &arquivo, fb::Banco &banco) : arquivo_(arquivo), banco_(banco) {
    // Truncate: each recording starts an empty file.
    if (!arquivo_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QStringLiteral("Não foi possível criar %1: %2").arg(arquivo, arquivo_.errorString()).toStdString());
    // From here every statement the connection runs reaches comando.
    banco_.defineObservador(this);
}

GravacaoSql::~GravacaoSql() {
    // Cleared before the file closes, so no statement is reported to a closed file.
    banco_.defineObservador(nullptr);
    arquivo_.close();
}

void GravacaoSql::comando(const QString &banco, const QString &sql, const QVector<Valor> &parametros) {
    QJsonArray valores;
    for (const Valor &v : parametros) valores.append(valorParaJson(v));
    QJsonObject o;
    o[u"banco"] = banco;
    o[u"sql"] = sql;
    o[u"parametros"] = valores;
    // Compact output has no line breaks inside, so one statement is exactly one line, as repeteSql
    // reads it.
    QByteArray linha = QJsonDocument(o).toJson(QJsonDocument::Compact);
    linha.append('\n');
    if (arquivo_.write(linha) != linha.size())
        throw std::runtime_error(QStringLiteral("Erro ao gravar %1: %2").arg(arquivo_.fileName(), arquivo_.errorString()).toStdString());
    ++quantidade_;
}

QString comandoQueAlteraSemDesfazer(const QString &sql) {
    const QStringList p = palavrasSql(sql);
    // An empty statement, or one that is only comments, is let through.
    if (p.isEmpty()) return {};
    const QString &primeira = p.first();
    // Only the first word decides; "set transaction read only" gives SET, TRANSACTION and the
    // message names SET TRANSACTION.
    if (primeira == u"COMMIT" || primeira == u"ROLLBACK" || primeira == u"SAVEPOINT" || primeira == u"RELEASE"
        || (primeira == u"SET" && p.size() > 1 && p[1] == u"TRANSACTION"))
        return QStringLiteral("comando de controle de transação (%1) recusado: ele confirmaria ou desfaria a transação da "
                              "repetição.")
                   .arg(primeira == u"SET" ? QStringLiteral("SET TRANSACTION") : primeira)
               + AvisoRepeticao;
    // A statement built from a text at run time: its words are in a literal (or a variable), so nothing here
    // can tell what it does; WITH AUTONOMOUS TRANSACTION commits on its own.
    for (qsizetype i = 0; i + 1 < p.size(); ++i)
        if (p[i] == u"EXECUTE" && p[i + 1] == u"STATEMENT")
            return QStringLiteral("comando com EXECUTE STATEMENT recusado: o texto que ele executa (confirmações e transações "
                                  "autônomas inclusive) não pode ser conferido antes.")
                   + AvisoRepeticao;
    // Matches both the PSQL block form "IN AUTONOMOUS TRANSACTION" and the "WITH" form.
    for (qsizetype i = 0; i + 2 < p.size(); ++i)
        if ((p[i] == u"IN" || p[i] == u"WITH") && p[i + 1] == u"AUTONOMOUS" && p[i + 2] == u"TRANSACTION")
            return QStringLiteral("comando com %1 AUTONOMOUS TRANSACTION recusado: ele gravaria numa transação própria, que a "
                                  "repetição não desfaz.")
                       .arg(p[i])
                   + AvisoRepeticao;
    // Empty means allowed here; repeteSql still asks the engine after preparing.
    return {};
}

ResultadoRepeticao repeteSql(const QString &arquivo, const fb::Credenciais &credenciais,
                             const std::function<void(const QString &, double, int64_t)> &aoExecutar) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível ler %1: %2").arg(arquivo, f.errorString()).toStdString());

    // The whole file is read and checked first: a refused statement on any line stops the replay before
    // anything runs.
    struct Gravado {
        // Kept so a refusal found at run time still names the file's line.
        int linha;
        QString caminho, sql;
        QVector<Valor> parametros;
    };
    std::vector<Gravado> gravados;
    int numeroLinha = 0;
    while (!f.atEnd()) {
        const QByteArray linha = f.readLine();
        ++numeroLinha;
        // Blank lines are skipped but counted, so reported numbers match the file.
        if (linha.trimmed().isEmpty()) continue;
        QJsonParseError erro;
        const QJsonDocument doc = QJsonDocument::fromJson(linha, &erro);
        if (!doc.isObject()) throw erroArquivo(arquivo, numeroLinha, erro.errorString());
        const QJsonObject o = doc.object();
        const QString caminho = o.value(u"banco").toString();
        const QString sql = o.value(u"sql").toString();
        // Both are required: the path picks the connection and the SQL is what runs.
        if (caminho.isEmpty() || sql.isEmpty()) throw erroArquivo(arquivo, numeroLinha, QStringLiteral("comando sem banco ou sem SQL"));
        QVector<Valor> parametros;
        try {
            for (const QJsonValue &p : o.value(u"parametros").toArray()) parametros.push_back(valorDeJson(p.toObject()));
        } catch (const std::runtime_error &e) {
            // Rethrown with the line number, since valorDeJson knows only the value.
            throw erroArquivo(arquivo, numeroLinha, QString::fromUtf8(e.what()));
        }
        const QString recusa = comandoQueAlteraSemDesfazer(sql);
        if (!recusa.isEmpty()) throw erroArquivo(arquivo, numeroLinha, recusa);
        gravados.push_back({numeroLinha, caminho, sql, std::move(parametros)});
    }
    f.close();

    // One attachment and its single transaction for each database path met in the file.
    struct Conexao {
        fb::Banco banco;
        std::unique_ptr<fb::Transacao> tr;
    };
    std::map<QString, Conexao> conexoes;
    // Every transaction is rolled back, also when a statement fails.
    const auto desfazTudo = [&]() noexcept {
        for (auto &[caminho, c] : conexoes) {
            try {
                if (c.tr) c.tr->desfaz();
            } catch (...) {
            }
            // The transaction goes before its attachment is closed.
            c.tr.reset();
            try {
                c.banco.desconecta();
            } catch (...) {
            }
        }
        conexoes.clear();
    };
    ResultadoRepeticao r;
    try {
        for (const Gravado &g : gravados) {
            auto it = conexoes.find(g.caminho);
            if (it == conexoes.end()) {
                Conexao c;
                c.banco = fb::Banco::conecta(g.caminho, credenciais);
                it = conexoes.emplace(g.caminho, std::move(c)).first;
                // Created only after emplace, so the transaction points to the Banco at its place
                // in the map, which std::map never moves.
                it->second.tr = std::make_unique<fb::Transacao>(it->second.banco);
            }
            // The time covers preparing, binding and fetching every row.
            QElapsedTimer relogio;
            relogio.start();
            int64_t linhas = 0;
            fb::Comando cmd(*it->second.tr, g.sql);
            // What the words did not show, the engine's own classification does (prepared, not run).
            if (cmd.controlaTransacao())
                throw erroArquivo(arquivo, g.linha, QStringLiteral("comando de controle de transação recusado: ele confirmaria ou "
                                                                   "desfaria a transação da repetição.")
                                                        + AvisoRepeticao);
            // Binds when either the statement or the record has parameters; with neither there is
            // nothing to bind.
            if (cmd.quantidadeParametros() > 0 || !g.parametros.isEmpty()) cmd.ligaTodos(g.parametros);
            // Statements with output columns are fetched to the last row, so fetching is timed and
            // rows counted; the rest count zero rows.
            if (cmd.quantidadeColunas() > 0) {
                cmd.abre();
                while (cmd.proximo()) ++linhas;
            } else {
                cmd.executa();
            }
            // Milliseconds: 2,500,000 ns gives 2.5.
            if (aoExecutar) aoExecutar(g.sql, relogio.nsecsElapsed() / 1e6, linhas);
            r.linhas += linhas;
            ++r.comandos;
        }
    } catch (...) {
        // Whatever failed, every connection is rolled back and closed before the error goes on.
        desfazTudo();
        throw;
    }
    // The successful path rolls back too, so a replay leaves the data as it found it, apart from
    // generators.
    for (auto &[caminho, c] : conexoes) {
        c.tr->desfaz();
        c.tr.reset();
        c.banco.desconecta();
    }
    return r;
}
