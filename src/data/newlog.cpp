/*
 * Writes audit entries into LOG_DB, one row per entry: user, action word, table, a CR LF-joined
 * text, and the program's path, file name and version. Log turns a RegistroAplicado into that text
 * from its old and new field values, headed by the table's primary key. The key is read from the
 * Firebird system tables once per table and cached. ConexaoProjeto must be called before any entry
 * is written. The INSERT is prepared once and reused while the same transaction object and
 * attachment are in use. The login, logout and SQL entries go through gravaSozinho, which writes
 * in a transaction of its own and commits it.
 */
#include "data/newlog.h"

#include "data/tdm.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>
#include <QtDebug>

#include <cmath>
#include <netdb.h>
#include <sys/socket.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

namespace {

// Shown for any value that vazioComoTexto finds empty, whether it is absent, NULL or empty text.
const QString kEmBranco = QStringLiteral("Em branco");
// The first line of the text when the table has no primary-key columns, i.e. chavePrimaria
// returned an empty list.
const QString kSemChave = QStringLiteral("Tabela não existe... Erro no processo de LOG");
// Text appended to the headings and session entries; the suite's web platform filled it, this program
// never does.
const QString kPlataforma;

// Eight parameters, bound in this column order by grava; SQL is always bound as NULL there.
const QString kInsere = QStringLiteral(
    "INSERT INTO LOG_DB (USUARIO, ACAO, TABELA, LOG, SQL, CAMINHOARQ, NOMEARQ, VERSAOARQ) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");

// The primary-key columns of a relation, in key order, with their domain's type (the suite's "qrPK").
const QString kChavePrimaria = QStringLiteral(
    "SELECT RC.RDB$RELATION_NAME AS TABELA, TRIM(S.RDB$FIELD_NAME) AS CAMPO, S.RDB$FIELD_POSITION AS POSICAO, "
    "F.RDB$FIELD_TYPE AS TIPO, T.RDB$TYPE_NAME AS TIPO_NOME, F.RDB$FIELD_LENGTH AS TAMANHO "
    "FROM RDB$RELATION_CONSTRAINTS RC "
    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
    "LEFT JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = RC.RDB$RELATION_NAME "
    "AND RF.RDB$FIELD_NAME = S.RDB$FIELD_NAME "
    "LEFT JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
    "LEFT JOIN RDB$TYPES T ON T.RDB$FIELD_NAME = 'RDB$FIELD_TYPE' AND T.RDB$TYPE = F.RDB$FIELD_TYPE "
    "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND RC.RDB$RELATION_NAME = ? "
    "ORDER BY S.RDB$FIELD_POSITION");

// Widths of the program columns of LOG_DB: a program installed in a deep folder must not make every
// save fail on a string truncation.
constexpr int kLarguraUsuario = 30;
// These widths are applied with left() in the constructor, so a longer path is cut rather than
// making the INSERT fail.
constexpr int kLarguraCaminho = 255;
constexpr int kLarguraNome = 100;
constexpr int kLarguraVersao = 30;

// Treats an absent value, a NULL and an empty text alike, so a field changed to "" logs as
// "Apagou" and an inserted empty field is left out.
bool vazioComoTexto(const std::optional<Valor> &v) { return !v || v->nulo() || v->texto().isEmpty(); }

// Two places, point as decimal separator, no grouping, half away from zero.
QString textoDecimal(const Valor &v) {
    // Doubles below 9e14 go through Dinheiro for its rounding; larger magnitudes fall back to
    // QString::number with two places.
    if (const double *d = std::get_if<double>(&v.dados())) {
        if (std::abs(*d) < 9.0e14) return Dinheiro::deDouble(*d).formata(2, u'.');
        return QString::number(*d, 'f', 2);
    }
    return v.dinheiro().formata(2, u'.');
}

// An int64 prints exactly; a double is rounded to no decimals the same way textoDecimal rounds to
// two; anything else goes through dinheiro().
QString textoInteiro(const Valor &v) {
    if (const int64_t *i = std::get_if<int64_t>(&v.dados())) return QString::number(*i);
    if (const double *d = std::get_if<double>(&v.dados())) {
        if (std::abs(*d) < 9.0e14) return Dinheiro::deDouble(*d).formata(0, u'.');
        return QString::number(*d, 'f', 0);
    }
    return v.dinheiro().formata(0, u'.');
}

} // namespace

// ---------------------------------------------------------------- RegistroAplicado

int RegistroAplicado::indiceCampo(const QString &nome) const {
    // Case-insensitive, first match; -1 when the record has no such field, which antigo, novo and
    // alterado all treat as out of range.
    for (int i = 0; i < campos_->size(); ++i)
        if (campos_->at(i).nome.compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Nothing for an inclusion. When no originals were kept, the current values are the old ones,
// since the row was not edited.
std::optional<Valor> RegistroAplicado::antigo(int campo) const {
    if (tipo_ == TipoAlteracao::Inclusao || campo < 0 || campo >= campos_->size()) return std::nullopt;
    const QVector<Valor> &origem = linha_->originais.isEmpty() ? linha_->valores : linha_->originais;
    return campo < origem.size() ? std::optional<Valor>(origem[campo]) : std::nullopt;
}

// Nothing for a deletion. In an alteration only changed fields yield a value, which is how
// linhasAlteracao skips unchanged fields.
std::optional<Valor> RegistroAplicado::novo(int campo) const {
    if (tipo_ == TipoAlteracao::Exclusao || campo < 0 || campo >= campos_->size()) return std::nullopt;
    if (tipo_ == TipoAlteracao::Alteracao && !alterado(campo)) return std::nullopt;
    return campo < linha_->valores.size() ? std::optional<Valor>(linha_->valores[campo]) : std::nullopt;
}

// In an inclusion every field counts as changed and in a deletion none does. An alteration without
// originals reports no change.
bool RegistroAplicado::alterado(int campo) const {
    if (campo < 0 || campo >= campos_->size()) return false;
    switch (tipo_) {
    case TipoAlteracao::Inclusao: return true;
    case TipoAlteracao::Exclusao: return false;
    case TipoAlteracao::Alteracao: break;
    }
    if (linha_->originais.isEmpty() || campo >= linha_->originais.size() || campo >= linha_->valores.size()) return false;
    // By value: 1.5 and 1.50 are the same amount; NULL and "" are not the same thing.
    return comparaValores(linha_->valores[campo], linha_->originais[campo]) != 0;
}

// ---------------------------------------------------------------- actions and key

QString palavraAcao(TAcao acao) {
    // The word stored in the ACAO column.
    switch (acao) {
    case TAcao::acIncluiu: return QStringLiteral("INCLUIU");
    case TAcao::acAlterou: return QStringLiteral("ALTEROU");
    case TAcao::acExcluiu: return QStringLiteral("EXCLUIU");
    case TAcao::acExecutou: return QStringLiteral("EXECUTOU");
    case TAcao::acEntrou: return QStringLiteral("ENTROU");
    case TAcao::acSaiu: return QStringLiteral("SAIU");
    case TAcao::acSQL: return QStringLiteral("SQL");
    case TAcao::acErro: return QStringLiteral("ERRO");
    case TAcao::acMsg: return QStringLiteral("MSG");
    case TAcao::acLayout: return QStringLiteral("LAYOUT");
    }
    // Reached only for a value outside the listed enumerators, giving an empty action.
    return {};
}

// The name is trimmed and upper-cased to match how Firebird's system tables hold unquoted relation
// names. The result is empty when the relation has no primary key.
QStringList chavePrimaria(fb::Transacao &tr, const QString &tabela) {
    fb::Comando qrPK(tr, kChavePrimaria);
    qrPK.liga(0, Valor(tabela.trimmed().toUpper()));
    qrPK.abre();
    QStringList campos;
    while (qrPK.proximo()) campos << qrPK.coluna(QStringLiteral("CAMPO")).texto().trimmed();
    return campos;
}

// ---------------------------------------------------------------- TdmNewLog

TdmNewLog::TdmNewLog() {
    // Computed once per object, already cut to the LOG_DB column widths.
    const QString caminho = caminhoPrograma();
    caminhoArq_ = caminho.trimmed().left(kLarguraCaminho);
    nomeArq_ = QFileInfo(caminho).fileName().trimmed().left(kLarguraNome);
    versaoArq_ = TDM::versaoPrograma().trimmed().left(kLarguraVersao);
}

TdmNewLog::TdmNewLog(fb::Banco &conexao) : TdmNewLog() { ConexaoProjeto(conexao); }

TdmNewLog::~TdmNewLog() = default;

// The prepared INSERT and the cached keys belong to the previous connection, so both are dropped
// here.
void TdmNewLog::ConexaoProjeto(fb::Banco &conexao) {
    sqlLog_.reset();
    transacaoSqlLog_ = nullptr;
    chaves_.clear();
    banco_ = &conexao;
}

// Every entry needs a connection; without one set by ConexaoProjeto this throws std::logic_error.
fb::Banco &TdmNewLog::banco() const {
    if (!banco_) throw std::logic_error("TdmNewLog used before ConexaoProjeto");
    return *banco_;
}

// Without a QCoreApplication, the running executable is resolved through Linux's /proc/self/exe.
QString TdmNewLog::caminhoPrograma() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

// Cached under the name as given (Log passes it upper-cased). A key changed later in the database
// is not seen until ConexaoProjeto clears the cache.
const QStringList &TdmNewLog::chaveDe(fb::Transacao &tr, const QString &tabela) {
    auto it = chaves_.find(tabela);
    if (it == chaves_.end()) it = chaves_.insert(tabela, chavePrimaria(tr, tabela));
    return *it;
}

void TdmNewLog::grava(fb::Transacao &tr, const QString &usuario, const QString &acao, const Valor &tabela,
                      const QString &log) {
    // A statement belongs to the attachment; it is prepared again only for another transaction object or
    // after the connection was opened again.
    if (!sqlLog_ || transacaoSqlLog_ != &tr || attSqlLog_ != tr.banco().att()) {
        sqlLog_.reset();
        sqlLog_ = std::make_unique<fb::Comando>(tr, kInsere);
        transacaoSqlLog_ = &tr;
        attSqlLog_ = tr.banco().att();
    }
    // USUARIO is cut to 30 characters; the values follow the column order of kInsere, with NULL
    // for SQL.
    sqlLog_->ligaTodos({Valor(usuario.left(kLarguraUsuario)), Valor(acao), tabela, Valor(log), Valor(),
                        Valor(caminhoArq_), Valor(nomeArq_), Valor(versaoArq_)});
    sqlLog_->executa();
}

// Writes one entry in a new transaction and commits it. The statement is dropped on both paths:
// otherwise a later transaction object created at the same address would pass the check in grava
// and reuse a statement whose transaction has ended.
void TdmNewLog::gravaSozinho(const QString &usuario, const QString &acao, const Valor &tabela, const QString &log) {
    fb::Transacao tr(banco());
    try {
        grava(tr, usuario, acao, tabela, log);
        tr.confirma();
    } catch (...) {
        // The statement was prepared for a transaction that is about to end.
        sqlLog_.reset();
        transacaoSqlLog_ = nullptr;
        throw;
    }
    sqlLog_.reset();
    transacaoSqlLog_ = nullptr;
}

// The action word follows the record's type. With `tr`, the entry and the key lookup run in the
// caller's transaction and are committed only when the caller commits.
void TdmNewLog::Log(const QString &usuario, const QString &tabela, const RegistroAplicado &registro, fb::Transacao *tr) {
    vPlataforma.clear();
    const QString nome = tabela.trimmed().toUpper();
    const auto escreve = [&](fb::Transacao &t) {
        const QStringList linhas = linhasAlteracao(registro, chaveDe(t, nome));
        TAcao acao = TAcao::acAlterou;
        if (registro.tipo() == TipoAlteracao::Inclusao) acao = TAcao::acIncluiu;
        else if (registro.tipo() == TipoAlteracao::Exclusao) acao = TAcao::acExcluiu;
        grava(t, usuario, palavraAcao(acao), Valor(nome), juntaLinhas(linhas));
    };
    if (tr) {
        // A transaction of another connection is refused, because the INSERT and the key query
        // must run on the connection this object logs to.
        if (&tr->banco() != &banco()) throw std::logic_error("TdmNewLog::Log: transaction of another connection");
        escreve(*tr);
        return;
    }
    // Without a transaction, the entry is committed alone, with the same statement cleanup as
    // gravaSozinho.
    fb::Transacao propria(banco());
    try {
        escreve(propria);
        propria.confirma();
    } catch (...) {
        sqlLog_.reset();
        transacaoSqlLog_ = nullptr;
        throw;
    }
    sqlLog_.reset();
    transacaoSqlLog_ = nullptr;
}

// Two lines: the host name with its IPv4 address, and the operating-system user.
QStringList TdmNewLog::linhasLogin() const {
    return {QStringLiteral("Computador utilizado: ") + nomeComputador() + QStringLiteral(" (") + enderecoIP() + u')',
            QStringLiteral("Usuário do Windows: ") + usuarioSistema()};
}

// A session entry has no table: TABELA is bound as NULL.
void TdmNewLog::Log_Login(const QString &usuario) {
    vPlataforma.clear();
    gravaSozinho(usuario, palavraAcao(TAcao::acEntrou), Valor(), juntaLinhas(linhasLogin() << vPlataforma));
}

// A failed login is written under the action "ACESSO", which has no TAcao value, with the login
// lines plus the rejected user name.
void TdmNewLog::Log_Login_Erro(const QString &usuario) {
    vPlataforma.clear();
    QStringList linhas = linhasLogin();
    linhas << QStringLiteral("Tentativa de acesso com usuário '") + usuario +
                  QStringLiteral("' não cadastrado ou senha inválida.")
           << vPlataforma;
    gravaSozinho(usuario, QStringLiteral("ACESSO"), Valor(), juntaLinhas(linhas));
}

// Same entry as Log_Login, with the machine data supplied by the caller instead of read from this
// machine.
void TdmNewLog::Log_Login_Completo(const QString &usuario, const QString &computador, const QString &ip,
                                   const QString &userWindows) {
    vPlataforma.clear();
    const QStringList linhas{QStringLiteral("Computador utilizado: ") + computador + QStringLiteral(" (") + ip + u')',
                             QStringLiteral("Usuário do Windows: ") + userWindows, vPlataforma};
    gravaSozinho(usuario, palavraAcao(TAcao::acEntrou), Valor(), juntaLinhas(linhas));
}

// Every failure is only logged as a warning, so logging out can never throw.
void TdmNewLog::Log_Logout(const QString &usuario) noexcept {
    try {
        vPlataforma.clear();
        gravaSozinho(usuario, palavraAcao(TAcao::acSaiu), Valor(), juntaLinhas({vPlataforma}));
    } catch (const fb::ErroBanco &e) {
        qWarning().noquote() << "Log-out entry not written:" << e.mensagem();
    } catch (const std::exception &e) {
        qWarning() << "Log-out entry not written:" << e.what();
    } catch (...) {
        qWarning() << "Log-out entry not written";
    }
}

// The text is the vPlataforma line followed by the caller's log text.
void TdmNewLog::Log_SQL(const QString &usuario, const QString &log, TAcao acao) {
    vPlataforma.clear();
    gravaSozinho(usuario, palavraAcao(acao), Valor(), juntaLinhas({vPlataforma, log}));
}

// ---------------------------------------------------------------- texts

QString TdmNewLog::textoValor(const DefinicaoCampo &campo, const std::optional<Valor> &valor) {
    // Values are formatted by the field's declared type.
    if (vazioComoTexto(valor)) return kEmBranco;
    const Valor &v = *valor;
    try {
        switch (campo.tipo) {
        case TipoCampo::Texto:
        case TipoCampo::Memo:
        case TipoCampo::Binario: return v.texto();
        case TipoCampo::Inteiro: return textoInteiro(v);
        case TipoCampo::Decimal:
        case TipoCampo::Real: return textoDecimal(v);
        // Written as the words "True" and "False".
        case TipoCampo::Logico: return v.logico() ? QStringLiteral("True") : QStringLiteral("False");
        case TipoCampo::Data: return v.data().toString(QStringLiteral("dd/MM/yyyy"));
        case TipoCampo::Hora: return v.hora().toString(QStringLiteral("HH:mm:ss"));
        case TipoCampo::DataHora: return v.dataHora().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
    } catch (const std::exception &) {
        // A value its field cannot read (a text typed into a number field): the trail keeps what was there.
    }
    // Reached when the value does not convert to the field's type, and also when the type matches
    // no case in the switch.
    return v.texto();
}

// Builds the entry text: a key line, a blank line, a heading, a blank line, then one line per
// field.
QStringList TdmNewLog::linhasAlteracao(const RegistroAplicado &registro, const QStringList &chave) {
    const QList<DefinicaoCampo> &campos = registro.campos();
    const TipoAlteracao tipo = registro.tipo();
    // A key column missing from the record gets a default definition; its value is then absent and
    // prints as "Em branco".
    const auto definicao = [&](int i) { return i >= 0 ? campos[i] : DefinicaoCampo{}; };

    QString primeira;
    if (chave.isEmpty()) {
        primeira = kSemChave;
    } else {
        QVector<int> indices;
        for (const QString &c : chave) indices << registro.indiceCampo(c);
        // For example, with key ID, an alteration of NOME alone gives "Old PK: ID=5" and no New
        // PK, because novo(ID) is empty for an unchanged column. An inclusion with ID=7 gives " ->
        // New PK: ID=7" with no Old PK part.
        if (tipo == TipoAlteracao::Alteracao || tipo == TipoAlteracao::Exclusao) {
            primeira = QStringLiteral("Old PK:");
            for (int k = 0; k < chave.size(); ++k)
                primeira += u' ' + chave[k] + u'=' + textoValor(definicao(indices[k]), registro.antigo(indices[k]));
        }
        if (tipo == TipoAlteracao::Alteracao || tipo == TipoAlteracao::Inclusao) {
            // The new key is written when its first column got a value (a changed key, an inserted row);
            // the other columns then show their new values, "Em branco" where they did not change.
            const std::optional<Valor> primeiroNovo = registro.novo(indices[0]);
            if (primeiroNovo && !primeiroNovo->nulo()) {
                primeira += QStringLiteral(" -> New PK:");
                for (int k = 0; k < chave.size(); ++k)
                    primeira += u' ' + chave[k] + u'=' + textoValor(definicao(indices[k]), registro.novo(indices[k]));
            }
        }
    }

    QStringList linhas{primeira, QString()};
    switch (tipo) {
    case TipoAlteracao::Inclusao:
        linhas << QStringLiteral("---[ Registro Incluído ") + kPlataforma + QStringLiteral("]---") << QString();
        for (int i = 0; i < campos.size(); ++i) {
            const std::optional<Valor> novo = registro.novo(i);
            if (!vazioComoTexto(novo)) linhas << campos[i].nome + u'=' + textoValor(campos[i], novo);
        }
        break;
    case TipoAlteracao::Alteracao:
        linhas << QStringLiteral("---[ Campo(s) Alterado(s) ") + kPlataforma + QStringLiteral("]---") << QString();
        for (int i = 0; i < campos.size(); ++i) {
            const std::optional<Valor> novo = registro.novo(i);
            // Fields that did not change have no new value and are left out.
            if (!novo) continue;
            const QString inicio = campos[i].nome + QStringLiteral(" -> Old=") + textoValor(campos[i], registro.antigo(i));
            if (!vazioComoTexto(novo)) linhas << inicio + QStringLiteral(" -> New=") + textoValor(campos[i], novo);
            else linhas << inicio + QStringLiteral(" -> New=Apagou");
        }
        break;
    case TipoAlteracao::Exclusao:
        linhas << QStringLiteral("---[ Registro Excluído ") + kPlataforma + QStringLiteral("]---") << QString();
        for (int i = 0; i < campos.size(); ++i) {
            const std::optional<Valor> antigo = registro.antigo(i);
            if (!vazioComoTexto(antigo)) linhas << campos[i].nome + u'=' + textoValor(campos[i], antigo);
        }
        break;
    }
    return linhas;
}

// Each line, the last included, ends in CR LF.
QString TdmNewLog::juntaLinhas(const QStringList &linhas) {
    QString s;
    for (const QString &l : linhas) s += l + QStringLiteral("\r\n");
    return s;
}

// ---------------------------------------------------------------- machine and user

QString TdmNewLog::nomeComputador() { return QSysInfo::machineHostName(); }

// Resolves this machine's host name to its IPv4 addresses and keeps the last one listed. The
// result is empty when the name or the lookup fails. The buffer size minus one keeps a terminating
// zero.
QString TdmNewLog::enderecoIP() {
    char nome[256] = {};
    if (gethostname(nome, sizeof nome - 1) != 0) return {};
    addrinfo dica{};
    dica.ai_family = AF_INET;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo *lista = nullptr;
    if (getaddrinfo(nome, nullptr, &dica, &lista) != 0 || !lista) return {};
    QString ultimo;
    for (addrinfo *p = lista; p; p = p->ai_next) {
        if (p->ai_family != AF_INET) continue;
        char texto[INET_ADDRSTRLEN] = {};
        const auto *in = reinterpret_cast<const sockaddr_in *>(p->ai_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, texto, sizeof texto)) ultimo = QString::fromLatin1(texto);
    }
    freeaddrinfo(lista);
    return ultimo;
}

// Uses the USER variable, then getlogin(), and "Unknown" when both give nothing.
QString TdmNewLog::usuarioSistema() {
    QString u = qEnvironmentVariable("USER");
    if (u.isEmpty()) {
        if (const char *l = getlogin()) u = QString::fromLocal8Bit(l);
    }
    return u.isEmpty() ? QStringLiteral("Unknown") : u;
}
