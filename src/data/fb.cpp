/*
 * Wraps the Firebird OO API for the rest of the program. Banco owns one attachment and a lazily
 * started default transaction, Transacao owns one engine transaction, and Comando prepares a
 * statement inside a Transacao, binds Valor parameters, runs it or walks its cursor, and converts
 * columns back into Valor. Engine errors surface as FbException through a Status object, and
 * protege turns them into ErroBanco carrying the engine's codes, message and SQL text. A Comando
 * keeps a pointer to its Transacao and a Transacao a pointer to its Banco, so each must be
 * destroyed before the object below it.
 */
#include "data/fb.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QFile>
#include <QStringDecoder>
#include <cstring>

using namespace Firebird;

namespace fb {

namespace {

IMaster *master() {
    // Function-local statics: the master, util and dispatcher interfaces are fetched once on first
    // use and kept for the program's life.
    static IMaster *m = fb_get_master_interface();
    return m;
}

IUtil *util() {
    static IUtil *u = master()->getUtilInterface();
    return u;
}

IProvider *provider() {
    static IProvider *p = master()->getDispatcher();
    return p;
}

// One status object per call site, disposed with the wrapper.
struct Status {
    IStatus *base = master()->getStatus();
    ThrowStatusWrapper w{base};
    ~Status() { base->dispose(); }
    // Overloading operator& lets call sites write &st and hand the engine the throwing wrapper, so
    // a failed call raises FbException instead of leaving an error to be checked.
    ThrowStatusWrapper *operator&() { return &w; }
};

ErroBanco converte(const FbException &e, const QString &sql = {}) {
    IStatus *st = e.getStatus();
    // Only isc_arg_gds entries are kept as codes, which is what ErroBanco::tem searches; other
    // argument kinds are skipped by their width.
    std::vector<intptr_t> codigos;
    const intptr_t *v = st->getErrors();
    // The vector is a sequence of (arg type, value) pairs; strings carry pointers, cstrings a length too.
    for (const intptr_t *p = v; *p != isc_arg_end;) {
        const intptr_t tipo = *p++;
        if (tipo == isc_arg_gds) codigos.push_back(*p++);
        else if (tipo == isc_arg_cstring) p += 2;
        else p += 1;
    }
    // formatStatus writes the readable text of the whole status vector, cut to the buffer's 4096
    // bytes.
    char buffer[4096];
    util()->formatStatus(buffer, sizeof buffer, st);
    QString msg = QString::fromUtf8(buffer).trimmed();
    return ErroBanco(std::move(codigos), msg, sql);
}

// Runs f and turns an engine exception into ErroBanco tagged with sql; f's result passes through
// and any other exception type propagates unchanged.
template <typename F>
auto protege(F &&f, const QString &sql = {}) -> decltype(f()) {
    try {
        return f();
    } catch (const FbException &e) {
        throw converte(e, sql);
    }
}

QString decodificaTexto(const char *p, unsigned bytes, unsigned charset) {
    // 0 NONE, 1 OCTETS: raw bytes; 2 ASCII; 4 UTF8; 3 UNICODE_FSS; 53 WIN1252.
    if (charset == 4 || charset == 3 || charset == 2) return QString::fromUtf8(p, bytes);
    // WIN1252 goes through Qt's windows-1252 decoder; NONE, OCTETS and any other charset fall to
    // Latin-1, one character per byte.
    if (charset == 53) {
        QStringDecoder dec("windows-1252");
        return dec.decode(QByteArrayView(p, bytes));
    }
    return QString::fromLatin1(p, bytes);
}

int bytesPorCaractere(unsigned charset) {
    // Maximum bytes per character in a charset, used to turn declared byte lengths into character
    // widths; unknown ids count 1.
    switch (charset) {
    case 4: return 4;
    case 3: return 3;
    default: return 1;
    }
}

// Rescales an integer of `escala` (negative: decimals) to Dinheiro's four places, half away from zero.
Dinheiro paraDinheiro(int64_t valor, int escala) {
    // Example: scale -2 and 12345 (123.45) are multiplied twice to 1234500, i.e. 123.4500. Scale
    // -6 and -1234567: div is 100, (1234567 + 50) / 100 = 12346, sign restored to -12346, i.e.
    // -1.2346; rounding on the magnitude gives half away from zero.
    __int128 v = valor;
    if (escala > -4) {
        for (int k = escala; k > -4; --k) v *= 10;
    } else if (escala < -4) {
        __int128 div = 1;
        for (int k = escala; k < -4; ++k) div *= 10;
        const __int128 a = v < 0 ? -v : v;
        __int128 q = (a + div / 2) / div;
        v = v < 0 ? -q : q;
    }
    // Scales -1 to -3 multiply by up to 1000 and can leave int64; that raises std::overflow_error,
    // which protege does not convert.
    if (v > INT64_MAX || v < INT64_MIN) throw std::overflow_error("Dinheiro: column value out of range");
    return Dinheiro::deEscalado(static_cast<int64_t>(v));
}

QDate decodificaData(ISC_DATE d) {
    unsigned a, m, dia;
    util()->decodeDate(d, &a, &m, &dia);
    return QDate(int(a), int(m), int(dia));
}

QTime decodificaHora(ISC_TIME t) {
    unsigned h, mi, s, frac;
    util()->decodeTime(t, &h, &mi, &s, &frac);
    // The engine's fraction counts tenths of a millisecond, so 2500 becomes 250 ms.
    return QTime(int(h), int(mi), int(s), int(frac / 10));
}

// Decides by the leading keyword, trimmed and upper-cased, whether executaScript commits right
// after the statement.
bool ehDDL(const QString &sql) {
    const QString s = sql.trimmed().toUpper();
    static const char *prefixos[] = {"CREATE", "ALTER", "DROP", "RECREATE", "DECLARE", "COMMENT", "GRANT", "REVOKE", "SET GENERATOR", "SET STATISTICS"};
    for (const char *p : prefixos)
        if (s.startsWith(QLatin1String(p))) return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------- ErroBanco

ErroBanco::ErroBanco(std::vector<intptr_t> codigos, QString mensagem, QString sql)
    : std::runtime_error(mensagem.toStdString()), codigos_(std::move(codigos)), mensagem_(std::move(mensagem)),
      sql_(std::move(sql)) {}

// Searches the codes gathered from the status vector; an error raised locally with no codes never
// matches.
bool ErroBanco::tem(intptr_t codigo) const {
    return std::find(codigos_.begin(), codigos_.end(), codigo) != codigos_.end();
}

// ---------------------------------------------------------------- Banco

namespace {

// The caller must dispose the returned builder. Password and role are sent only when set; creation
// adds SQL dialect 3, 8192-byte pages and, if given, the database's default charset.
IXpbBuilder *dpb(const Credenciais &cred, bool criacao, const QString &charsetPadrao) {
    Status st;
    IXpbBuilder *b = util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    b->insertString(&st, isc_dpb_user_name, cred.usuario.toUtf8().constData());
    if (!cred.senha.isEmpty()) b->insertString(&st, isc_dpb_password, cred.senha.toUtf8().constData());
    if (!cred.papel.isEmpty()) b->insertString(&st, isc_dpb_sql_role_name, cred.papel.toUtf8().constData());
    b->insertString(&st, isc_dpb_lc_ctype, cred.charset.toUtf8().constData());
    if (criacao) {
        b->insertInt(&st, isc_dpb_sql_dialect, 3);
        b->insertInt(&st, isc_dpb_page_size, 8192);
        if (!charsetPadrao.isEmpty()) b->insertString(&st, isc_dpb_set_db_charset, charsetPadrao.toUtf8().constData());
    }
    return b;
}

} // namespace

Banco::~Banco() {
    try {
        // A destructor must not throw, so a failing detach is swallowed; call desconecta directly
        // to see the error.
        desconecta();
    } catch (...) {
    }
}

Banco::Banco(Banco &&o) noexcept
    : att_(o.att_), caminho_(std::move(o.caminho_)), padrao_(std::move(o.padrao_)), instantaneo_(o.instantaneo_),
      observador_(o.observador_) {
    // A null attachment leaves the moved-from object's destructor nothing to detach.
    o.att_ = nullptr;
}

Banco &Banco::operator=(Banco &&o) noexcept {
    if (this != &o) {
        try {
            desconecta();
        } catch (...) {
        }
        att_ = o.att_;
        caminho_ = std::move(o.caminho_);
        padrao_ = std::move(o.padrao_);
        instantaneo_ = o.instantaneo_;
        observador_ = o.observador_;
        o.att_ = nullptr;
    }
    return *this;
}

Banco Banco::conecta(const QString &caminho, const Credenciais &cred) {
    // The builder is disposed on both paths, and caminho_ is set only once the attachment exists.
    return protege([&] {
        Status st;
        IXpbBuilder *b = dpb(cred, false, {});
        Banco banco;
        try {
            banco.att_ = provider()->attachDatabase(&st, caminho.toUtf8().constData(), b->getBufferLength(&st), b->getBuffer(&st));
        } catch (...) {
            b->dispose();
            throw;
        }
        b->dispose();
        banco.caminho_ = caminho;
        return banco;
    });
}

Banco Banco::cria(const QString &caminho, const Credenciais &cred, const QString &charsetPadrao) {
    return protege([&] {
        Status st;
        IXpbBuilder *b = dpb(cred, true, charsetPadrao);
        Banco banco;
        try {
            banco.att_ = provider()->createDatabase(&st, caminho.toUtf8().constData(), b->getBufferLength(&st), b->getBuffer(&st));
        } catch (...) {
            b->dispose();
            throw;
        }
        b->dispose();
        banco.caminho_ = caminho;
        return banco;
    });
}

void Banco::desconecta() {
    // The default transaction is rolled back, not committed: work not passed through
    // confirmaPadrao is lost on disconnect.
    if (padrao_) {
        if (padrao_->ativa()) padrao_->desfaz();
        padrao_.reset();
    }
    if (!att_) return;
    // att_ is cleared before detaching, so a repeat call or the destructor does nothing even if
    // detach fails; on failure the interface is only released and the error rethrown as ErroBanco.
    IAttachment *a = att_;
    att_ = nullptr;
    protege([&] {
        Status st;
        try {
            a->detach(&st);
        } catch (...) {
            a->release();
            throw;
        }
    });
}

// Drops the database file itself with the same steps as desconecta; criaBanco uses it on a
// database whose scripts failed.
void Banco::apaga() {
    if (padrao_) {
        if (padrao_->ativa()) padrao_->desfaz();
        padrao_.reset();
    }
    if (!att_) return;
    IAttachment *a = att_;
    att_ = nullptr;
    protege([&] {
        Status st;
        try {
            a->dropDatabase(&st);
        } catch (...) {
            a->release();
            throw;
        }
    });
}

void Banco::cancelaOperacao() noexcept {
    if (!att_) return;
    try {
        Status st;
        // fb_cancel_raise makes the request running on this attachment fail with a cancel error in
        // the call that runs it.
        att_->cancelOperation(&st, fb_cancel_raise);
    } catch (...) {
        // Nothing running, or the attachment going away: nothing to stop.
    }
}

void Banco::defineLeituraInstantanea(bool instantaneo) {
    // With the mode unchanged and a default transaction present nothing happens; otherwise the
    // open default transaction is committed and dropped, so the next transacaoPadrao builds one in
    // the new mode.
    if (instantaneo == instantaneo_ && padrao_) return;
    confirmaPadrao();
    instantaneo_ = instantaneo;
    padrao_.reset();
}

Transacao &Banco::transacaoPadrao() {
    // Created on first use and restarted after each commit, so callers always get an active
    // transaction; in instant mode it is a read-only snapshot.
    if (!padrao_) padrao_ = std::make_unique<Transacao>(*this, false, instantaneo_);
    if (!padrao_->ativa()) padrao_->inicia();
    return *padrao_;
}

void Banco::confirmaPadrao() {
    if (padrao_ && padrao_->ativa()) padrao_->confirma();
}

namespace {

// Splits a script into statements: ";" (or the terminator set by "SET TERM x ;") outside quotes and
// comments ends a statement.
QStringList divideScript(const QString &script) {
    // Trace: in "SET TERM ^ ;" the ";" ends the text "SET TERM ^", whose rest after eight
    // characters, trimmed, makes "^" the terminator; "BEGIN x = 1; END^" then stays one statement,
    // and "SET TERM ; ^" restores ";". SET TERM lines are consumed, not returned.
    QStringList comandos;
    QString term = QStringLiteral(";");
    QString atual;
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = script[i];
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            while (i < n && script[i] != u'\n') ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            const qsizetype fim = script.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype ate = fim < 0 ? n : fim + 2;
            atual += script.mid(i, ate - i);
            i = ate;
            continue;
        }
        // Quoted text is copied whole, a doubled quote counting as an escaped one, so a terminator
        // inside quotes never splits; an unterminated quote takes the rest of the script.
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            atual += script.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        if (QStringView(script).mid(i).startsWith(term)) {
            const QString cmd = atual.trimmed();
            atual.clear();
            i += term.size();
            if (cmd.isEmpty()) continue;
            const QString up = cmd.toUpper();
            if (up.startsWith(QLatin1String("SET TERM"))) {
                term = cmd.mid(8).trimmed();
                continue;
            }
            comandos << cmd;
            continue;
        }
        atual += c;
        ++i;
    }
    // Text after the last terminator still becomes a statement, so a script need not end with ";".
    if (!atual.trimmed().isEmpty()) comandos << atual.trimmed();
    return comandos;
}

} // namespace

void Banco::executaScript(const QString &script) {
    // One read-write transaction runs the script: a COMMIT line commits it and the next statement
    // starts a new one, and each DDL statement is committed at once so later statements run
    // against committed metadata. On failure tr's destructor rolls back only what ran since the
    // last commit.
    Transacao tr(*this);
    for (const QString &cmd : divideScript(script)) {
        const QString up = cmd.toUpper();
        if (up == u"COMMIT" || up == u"COMMIT WORK") {
            if (tr.ativa()) tr.confirma();
            continue;
        }
        if (!tr.ativa()) tr.inicia();
        protege([&] {
            Status st;
            att_->execute(&st, tr.tra(), 0, cmd.toUtf8().constData(), 3, nullptr, nullptr, nullptr, nullptr);
        }, cmd);
        if (ehDDL(cmd)) tr.confirma();
    }
    if (tr.ativa()) tr.confirma();
}

// ---------------------------------------------------------------- Transacao

Transacao::Transacao(Banco &banco, bool somenteLeitura) : banco_(&banco), somenteLeitura_(somenteLeitura) {}

// An instant (snapshot) transaction is always read-only, whatever somenteLeitura says.
Transacao::Transacao(Banco &banco, bool somenteLeitura, bool instantaneo)
    : banco_(&banco), somenteLeitura_(somenteLeitura || instantaneo), instantaneo_(instantaneo) {}

Transacao::~Transacao() {
    try {
        // A transaction still active at destruction is rolled back, never committed.
        if (tra_) desfaz();
    } catch (...) {
    }
}

void Transacao::inicia() {
    if (tra_) return;
    // A closed Banco raises ErroBanco without engine codes.
    if (!banco_->att()) throw ErroBanco({}, QStringLiteral("Conexão com a base de dados fechada"));
    protege([&] {
        Status st;
        IXpbBuilder *b = util()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        b->insertTag(&st, somenteLeitura_ ? isc_tpb_read : isc_tpb_write);
        // Snapshot mode uses concurrency isolation, seeing data as of the transaction's start;
        // otherwise read committed with record versions reads the latest committed versions.
        // isc_tpb_wait makes lock conflicts wait instead of failing at once.
        if (instantaneo_) {
            b->insertTag(&st, isc_tpb_concurrency);
        } else {
            b->insertTag(&st, isc_tpb_read_committed);
            b->insertTag(&st, isc_tpb_rec_version);
        }
        b->insertTag(&st, isc_tpb_wait);
        try {
            tra_ = banco_->att()->startTransaction(&st, b->getBufferLength(&st), b->getBuffer(&st));
        } catch (...) {
            b->dispose();
            throw;
        }
        b->dispose();
    });
}

ITransaction *Transacao::tra() {
    if (!tra_) inicia();
    return tra_;
}

// If commit throws, tra_ stays set, so desfaz or the destructor can still roll back.
void Transacao::confirma() {
    if (!tra_) return;
    protege([&] {
        Status st;
        tra_->commit(&st); // on success the interface is released by commit
        tra_ = nullptr;
    });
}

void Transacao::desfaz() {
    if (!tra_) return;
    // Cleared before the rollback, so even a failed rollback leaves this object inactive; the
    // interface is then released and the error rethrown.
    ITransaction *t = tra_;
    tra_ = nullptr;
    protege([&] {
        Status st;
        try {
            t->rollback(&st);
        } catch (...) {
            t->release();
            throw;
        }
    });
}

// ---------------------------------------------------------------- Comando

struct Comando::Impl {
    // Borrowed from the caller; the Comando never ends the transaction.
    Transacao *tr = nullptr;
    IStatement *stmt = nullptr;
    IMessageMetadata *entrada = nullptr;  // as declared by the engine
    IMessageMetadata *saida = nullptr;    // as declared by the engine
    IResultSet *cursor = nullptr;
    QVector<Valor> parametros;
    std::vector<unsigned char> bufferSaida;
    unsigned tipoComando = 0;
    struct Coluna {
        QString nome;
        unsigned tipo, comprimento, charset, offset, nullOffset;
        int escala, subtipo;
    };
    std::vector<Coluna> colunas;
    // Upper-cased column name to index; with duplicate names the later column wins.
    QHash<QString, int> indice;

    ~Impl() {
        // A failing close or free falls back to release only, so the destructor never throws.
        if (cursor) { Status st; try { cursor->close(&st); } catch (...) { cursor->release(); } }
        if (entrada) entrada->release();
        if (saida) saida->release();
        if (stmt) { Status st; try { stmt->free(&st); } catch (...) { stmt->release(); } }
    }

    // Builds the input message from the bound values: each value travels in its own exact type.
    std::pair<IMessageMetadata *, std::vector<unsigned char>> montaEntrada();
    void escreveBlob(ISC_QUAD *id, const QByteArray &dados);
    QByteArray leBlob(ISC_QUAD id);
    Valor leColuna(int i) const;
};

Comando::Comando(Transacao &tr, const QString &sql) : d_(std::make_unique<Impl>()), sql_(sql) {
    d_->tr = &tr;
    protege([&] {
        Status st;
        // Preparing calls tr.tra(), starting the transaction if needed; 3 is the SQL dialect.
        d_->stmt = tr.banco().att()->prepare(&st, tr.tra(), 0, sql.toUtf8().constData(), 3,
                                             IStatement::PREPARE_PREFETCH_METADATA);
        d_->tipoComando = d_->stmt->getType(&st);
        d_->entrada = d_->stmt->getInputMetadata(&st);
        d_->saida = d_->stmt->getOutputMetadata(&st);
        const unsigned n = d_->saida->getCount(&st);
        // Output: text kept as declared; everything else read in its native form.
        d_->bufferSaida.assign(d_->saida->getMessageLength(&st), 0);
        for (unsigned i = 0; i < n; ++i) {
            Impl::Coluna c;
            const char *alias = d_->saida->getAlias(&st, i);
            const char *campo = d_->saida->getField(&st, i);
            // The alias when there is one, else the field name; the index stores it upper-cased so
            // lookups ignore case.
            c.nome = QString::fromUtf8(alias && *alias ? alias : campo);
            // The low bit of a Firebird SQL type marks it nullable; masking it leaves the base
            // type the switches below compare.
            c.tipo = d_->saida->getType(&st, i) & ~1u;
            c.comprimento = d_->saida->getLength(&st, i);
            c.charset = d_->saida->getCharSet(&st, i);
            c.offset = d_->saida->getOffset(&st, i);
            c.nullOffset = d_->saida->getNullOffset(&st, i);
            c.escala = d_->saida->getScale(&st, i);
            c.subtipo = d_->saida->getSubType(&st, i);
            d_->indice.insert(c.nome.toUpper(), int(i));
            d_->colunas.push_back(c);
        }
        // One default Valor per input marker; liga and ligaTodos fill them before a run.
        d_->parametros.resize(int(d_->entrada->getCount(&st)));
    }, sql);
}

Comando::~Comando() = default;

int Comando::quantidadeParametros() const { return d_->parametros.size(); }

Comando &Comando::liga(int i, const Valor &v) {
    if (i < 0 || i >= d_->parametros.size())
        throw ErroBanco({}, QStringLiteral("Parâmetro %1 inexistente no comando").arg(i + 1), sql_);
    d_->parametros[i] = v;
    return *this;
}

Comando &Comando::ligaTodos(const QVector<Valor> &valores) {
    // The count must match exactly, so an empty list fails on a statement with markers.
    if (valores.size() != d_->parametros.size())
        throw ErroBanco({}, QStringLiteral("O comando espera %1 parâmetros e recebeu %2")
                               .arg(d_->parametros.size()).arg(valores.size()), sql_);
    d_->parametros = valores;
    return *this;
}

// createBlob writes the new blob's id into the message slot, then data goes in segments of at most
// 32000 bytes; empty data gives an empty blob.
void Comando::Impl::escreveBlob(ISC_QUAD *id, const QByteArray &dados) {
    Status st;
    IBlob *blob = tr->banco().att()->createBlob(&st, tr->tra(), id, 0, nullptr);
    try {
        qsizetype pos = 0;
        while (pos < dados.size()) {
            const unsigned parte = unsigned(std::min<qsizetype>(dados.size() - pos, 32000));
            blob->putSegment(&st, parte, dados.constData() + pos);
            pos += parte;
        }
        blob->close(&st);
    } catch (...) {
        blob->release();
        throw;
    }
}

// Reads until getSegment returns neither OK nor SEGMENT; SEGMENT means the buffer held only part
// of a longer segment, whose rest comes next call.
QByteArray Comando::Impl::leBlob(ISC_QUAD id) {
    Status st;
    IBlob *blob = tr->banco().att()->openBlob(&st, tr->tra(), &id, 0, nullptr);
    QByteArray dados;
    try {
        char buffer[32768];
        for (;;) {
            unsigned lidos = 0;
            const int r = blob->getSegment(&st, sizeof buffer, buffer, &lidos);
            if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT) dados.append(buffer, lidos);
            else break;
        }
        blob->close(&st);
    } catch (...) {
        blob->release();
        throw;
    }
    return dados;
}

// Two passes: the first retypes each non-null, non-blob parameter from the engine's declared
// metadata to its value's own type, letting the engine convert; the second lays the values into a
// buffer of the new layout. No markers give null metadata; otherwise the caller releases it.
std::pair<IMessageMetadata *, std::vector<unsigned char>> Comando::Impl::montaEntrada() {
    Status st;
    const unsigned n = entrada->getCount(&st);
    if (n == 0) return {nullptr, {}};
    IMetadataBuilder *b = entrada->getBuilder(&st);
    std::vector<QByteArray> textos(n);
    try {
        for (unsigned i = 0; i < n; ++i) {
            const unsigned declarado = entrada->getType(&st, i) & ~1u;
            const Valor &v = parametros[int(i)];
            // A null sends only its flag, and a blob slot must hold a blob id, so both keep the
            // declared type.
            if (v.nulo() || declarado == SQL_BLOB) continue; // keep the declared type
            std::visit([&](const auto &x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, QString>) {
                    // Texts go as UTF-8 VARCHAR declared with their byte length, e.g. "ação" as 6
                    // bytes; an empty string declares 1 and sends 0 bytes. textos keeps the bytes
                    // for the second pass.
                    textos[i] = x.toUtf8();
                    b->setType(&st, i, SQL_VARYING);
                    b->setCharSet(&st, i, 4);
                    b->setLength(&st, i, unsigned(std::max<qsizetype>(textos[i].size(), 1)));
                } else if constexpr (std::is_same_v<T, int64_t>) {
                    b->setType(&st, i, SQL_INT64); b->setScale(&st, i, 0); b->setLength(&st, i, 8);
                } else if constexpr (std::is_same_v<T, Dinheiro>) {
                    // Dinheiro travels as its four-place scaled integer, e.g. 12.5 as 125000.
                    b->setType(&st, i, SQL_INT64); b->setScale(&st, i, -4); b->setLength(&st, i, 8);
                } else if constexpr (std::is_same_v<T, double>) {
                    b->setType(&st, i, SQL_DOUBLE); b->setScale(&st, i, 0); b->setLength(&st, i, 8);
                } else if constexpr (std::is_same_v<T, QDate>) {
                    b->setType(&st, i, SQL_TYPE_DATE); b->setLength(&st, i, sizeof(ISC_DATE));
                } else if constexpr (std::is_same_v<T, QDateTime>) {
                    b->setType(&st, i, SQL_TIMESTAMP); b->setLength(&st, i, sizeof(ISC_TIMESTAMP));
                } else if constexpr (std::is_same_v<T, QTime>) {
                    b->setType(&st, i, SQL_TYPE_TIME); b->setLength(&st, i, sizeof(ISC_TIME));
                } else if constexpr (std::is_same_v<T, bool>) {
                    b->setType(&st, i, SQL_BOOLEAN); b->setLength(&st, i, 1);
                } else if constexpr (std::is_same_v<T, QByteArray>) {
                    textos[i] = x;
                    b->setType(&st, i, SQL_VARYING);
                    b->setCharSet(&st, i, 1);
                    b->setLength(&st, i, unsigned(std::max<qsizetype>(x.size(), 1)));
                }
            }, v.dados());
        }
    } catch (...) {
        b->release();
        throw;
    }
    IMessageMetadata *meta = b->getMetadata(&st);
    b->release();
    std::vector<unsigned char> buf;
    try {
        buf.assign(meta->getMessageLength(&st), 0);
        for (unsigned i = 0; i < n; ++i) {
            const Valor &v = parametros[int(i)];
            // Offsets come from the rebuilt metadata, since retyping changes each slot's size.
            unsigned char *p = buf.data() + meta->getOffset(&st, i);
            short *nulo = reinterpret_cast<short *>(buf.data() + meta->getNullOffset(&st, i));
            if (v.nulo()) { *nulo = -1; continue; }
            *nulo = 0;
            const unsigned tipo = meta->getType(&st, i) & ~1u;
            if (tipo == SQL_BLOB) {
                // The blob is written now, before execution; only its id goes in the message.
                const QByteArray dados = std::holds_alternative<QString>(v.dados()) ? v.texto().toUtf8() : v.bytes();
                escreveBlob(reinterpret_cast<ISC_QUAD *>(p), dados);
                continue;
            }
            std::visit([&](const auto &x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, QByteArray>) {
                    const QByteArray &t = textos[i];
                    const unsigned short len = static_cast<unsigned short>(t.size());
                    std::memcpy(p, &len, 2);
                    std::memcpy(p + 2, t.constData(), size_t(t.size()));
                } else if constexpr (std::is_same_v<T, int64_t>) {
                    std::memcpy(p, &x, 8);
                } else if constexpr (std::is_same_v<T, Dinheiro>) {
                    const int64_t e = x.escalado();
                    std::memcpy(p, &e, 8);
                } else if constexpr (std::is_same_v<T, double>) {
                    std::memcpy(p, &x, 8);
                } else if constexpr (std::is_same_v<T, QDate>) {
                    const ISC_DATE d = util()->encodeDate(unsigned(x.year()), unsigned(x.month()), unsigned(x.day()));
                    std::memcpy(p, &d, sizeof d);
                } else if constexpr (std::is_same_v<T, QDateTime>) {
                    ISC_TIMESTAMP ts;
                    ts.timestamp_date = util()->encodeDate(unsigned(x.date().year()), unsigned(x.date().month()), unsigned(x.date().day()));
                    // Milliseconds times 10 give the engine's fraction, e.g. 250 ms becomes 2500.
                    ts.timestamp_time = util()->encodeTime(unsigned(x.time().hour()), unsigned(x.time().minute()),
                                                           unsigned(x.time().second()), unsigned(x.time().msec() * 10));
                    std::memcpy(p, &ts, sizeof ts);
                } else if constexpr (std::is_same_v<T, QTime>) {
                    const ISC_TIME t = util()->encodeTime(unsigned(x.hour()), unsigned(x.minute()), unsigned(x.second()), unsigned(x.msec() * 10));
                    std::memcpy(p, &t, sizeof t);
                } else if constexpr (std::is_same_v<T, bool>) {
                    *p = x ? FB_TRUE : FB_FALSE;
                }
            }, v.dados());
        }
    } catch (...) {
        meta->release();
        throw;
    }
    return {meta, std::move(buf)};
}

int64_t Comando::executa() {
    // The observer sees the path, SQL and parameters before the run, whether or not it succeeds.
    if (ObservadorComandos *o = d_->tr->banco().observador()) o->comando(d_->tr->banco().caminho(), sql_, d_->parametros);
    return protege([&]() -> int64_t {
        // The same prepared statement is reused, so a cursor left open by abre is closed first.
        if (d_->cursor) fechaCursor();
        Status st;
        auto [meta, buf] = d_->montaEntrada();
        try {
            // Output is requested only when the statement returns columns.
            const bool temSaida = !d_->colunas.empty();
            d_->stmt->execute(&st, d_->tr->tra(), meta, meta ? buf.data() : nullptr,
                              temSaida ? d_->saida : nullptr, temSaida ? d_->bufferSaida.data() : nullptr);
        } catch (...) {
            if (meta) meta->release();
            throw;
        }
        if (meta) meta->release();
        const ISC_UINT64 afetadas = d_->stmt->getAffectedRecords(&st);
        return static_cast<int64_t>(afetadas);
    }, sql_);
}

void Comando::abre() {
    if (ObservadorComandos *o = d_->tr->banco().observador()) o->comando(d_->tr->banco().caminho(), sql_, d_->parametros);
    protege([&] {
        if (d_->cursor) fechaCursor();
        Status st;
        auto [meta, buf] = d_->montaEntrada();
        // EXECUTE PROCEDURE opens no cursor: executing fills bufferSaida, and the flag makes the
        // first proximo report that row and the next one false.
        if (d_->tipoComando == isc_info_sql_stmt_exec_procedure) {
            // EXECUTE PROCEDURE returns one row through the output message; present it as a cursor of one.
            try {
                d_->stmt->execute(&st, d_->tr->tra(), meta, meta ? buf.data() : nullptr, d_->saida, d_->bufferSaida.data());
            } catch (...) {
                if (meta) meta->release();
                throw;
            }
            if (meta) meta->release();
            d_->cursor = nullptr;
            proc_linhaPendente_ = true;
            return;
        }
        try {
            d_->cursor = d_->stmt->openCursor(&st, d_->tr->tra(), meta, meta ? buf.data() : nullptr, d_->saida, 0);
        } catch (...) {
            if (meta) meta->release();
            throw;
        }
        if (meta) meta->release();
    }, sql_);
}

bool Comando::proximo() {
    if (proc_linhaPendente_) {
        proc_linhaPendente_ = false;
        return true;
    }
    if (!d_->cursor) return false;
    return protege([&] {
        Status st;
        // At the end of the rows the cursor closes at once, so later calls keep returning false.
        if (d_->cursor->fetchNext(&st, d_->bufferSaida.data()) == IStatus::RESULT_OK) return true;
        fechaCursor();
        return false;
    }, sql_);
}

void Comando::fechaCursor() {
    // Also drops a pending procedure row, so proximo returns false after a close.
    proc_linhaPendente_ = false;
    if (!d_->cursor) return;
    IResultSet *c = d_->cursor;
    d_->cursor = nullptr;
    protege([&] {
        Status st;
        try {
            c->close(&st);
        } catch (...) {
            c->release();
            throw;
        }
    }, sql_);
}

int Comando::quantidadeColunas() const { return int(d_->colunas.size()); }

bool Comando::controlaTransacao() const {
    switch (d_->tipoComando) {
    case isc_info_sql_stmt_start_trans:
    case isc_info_sql_stmt_commit:
    case isc_info_sql_stmt_rollback:
    case isc_info_sql_stmt_savepoint:
        return true;
    default:
        return false;
    }
}

QString Comando::nomeColuna(int i) const { return d_->colunas.at(size_t(i)).nome; }

DefinicaoCampo Comando::definicaoColuna(int i) const {
    const auto &c = d_->colunas.at(size_t(i));
    DefinicaoCampo def;
    def.nome = c.nome;
    // E.g. VARCHAR(10) on a UTF8 connection declares 40 bytes, giving width 10; an INT64 at scale
    // -2 gives Decimal with 2 places and width 18; OCTETS text and non-text blobs become Binario,
    // unknown types Texto.
    switch (c.tipo) {
    case SQL_TEXT:
    case SQL_VARYING:
        def.tipo = c.charset == 1 ? TipoCampo::Binario : TipoCampo::Texto;
        def.largura = int(c.comprimento) / bytesPorCaractere(c.charset);
        break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (c.escala < 0) {
            def.tipo = TipoCampo::Decimal;
            def.decimais = -c.escala;
            def.largura = 18;
        } else {
            def.tipo = TipoCampo::Inteiro;
        }
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: def.tipo = TipoCampo::Real; break;
    case SQL_TYPE_DATE: def.tipo = TipoCampo::Data; break;
    case SQL_TIMESTAMP: def.tipo = TipoCampo::DataHora; break;
    case SQL_TYPE_TIME: def.tipo = TipoCampo::Hora; break;
    case SQL_BOOLEAN: def.tipo = TipoCampo::Logico; break;
    case SQL_BLOB: def.tipo = c.subtipo == 1 ? TipoCampo::Memo : TipoCampo::Binario; break;
    default: def.tipo = TipoCampo::Texto; break;
    }
    return def;
}

Valor Comando::Impl::leColuna(int i) const {
    const Coluna &c = colunas.at(size_t(i));
    const unsigned char *buf = bufferSaida.data();
    // A non-zero null indicator means SQL NULL, returned as an empty Valor.
    if (*reinterpret_cast<const short *>(buf + c.nullOffset)) return Valor();
    const unsigned char *p = buf + c.offset;
    switch (c.tipo) {
    case SQL_TEXT: {
        if (c.charset == 1) return Valor(QByteArray(reinterpret_cast<const char *>(p), int(c.comprimento)));
        QString s = decodificaTexto(reinterpret_cast<const char *>(p), c.comprimento, c.charset);
        // A multi-byte connection pads CHAR(n) to its byte length: keep exactly n characters.
        const int caracteres = int(c.comprimento) / bytesPorCaractere(c.charset);
        if (s.size() > caracteres) s.truncate(caracteres);
        return Valor(s);
    }
    case SQL_VARYING: {
        unsigned short len;
        std::memcpy(&len, p, 2);
        if (c.charset == 1) return Valor(QByteArray(reinterpret_cast<const char *>(p + 2), len));
        return Valor(decodificaTexto(reinterpret_cast<const char *>(p + 2), len, c.charset));
    }
    case SQL_SHORT: {
        int16_t v; std::memcpy(&v, p, 2);
        // Scaled integers become Dinheiro at four places; unscaled ones widen to int64.
        return c.escala < 0 ? Valor(paraDinheiro(v, c.escala)) : Valor(int64_t(v));
    }
    case SQL_LONG: {
        int32_t v; std::memcpy(&v, p, 4);
        return c.escala < 0 ? Valor(paraDinheiro(v, c.escala)) : Valor(int64_t(v));
    }
    case SQL_INT64: {
        int64_t v; std::memcpy(&v, p, 8);
        return c.escala < 0 ? Valor(paraDinheiro(v, c.escala)) : Valor(v);
    }
    case SQL_FLOAT: { float v; std::memcpy(&v, p, 4); return Valor(double(v)); }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: { double v; std::memcpy(&v, p, 8); return Valor(v); }
    case SQL_TYPE_DATE: { ISC_DATE d; std::memcpy(&d, p, sizeof d); return Valor(decodificaData(d)); }
    case SQL_TYPE_TIME: { ISC_TIME t; std::memcpy(&t, p, sizeof t); return Valor(decodificaHora(t)); }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts; std::memcpy(&ts, p, sizeof ts);
        return Valor(QDateTime(decodificaData(ts.timestamp_date), decodificaHora(ts.timestamp_time)));
    }
    case SQL_BOOLEAN: return Valor(*p != 0);
    case SQL_BLOB: {
        ISC_QUAD id; std::memcpy(&id, p, sizeof id);
        // The content is fetched only when the column is read, through tr->tra(); const_cast
        // because leBlob is not a const member.
        QByteArray dados = const_cast<Impl *>(this)->leBlob(id);
        if (c.subtipo == 1) return Valor(decodificaTexto(dados.constData(), unsigned(dados.size()), c.charset));
        return Valor(dados);
    }
    default:
        return Valor();
    }
}

Valor Comando::coluna(int i) const {
    return protege([&] { return d_->leColuna(i); }, sql_);
}

Valor Comando::coluna(const QString &nome) const {
    const int i = d_->indice.value(nome.toUpper(), -1);
    if (i < 0) throw ErroBanco({}, QStringLiteral("Campo '%1' não encontrado").arg(nome), sql_);
    return coluna(i);
}

// ---------------------------------------------------------------- helpers

void carregaTabela(Transacao &tr, const QString &sql, const QVector<Valor> &parametros, Tabela &tabela) {
    // Binding when parameters are given or expected makes a count mismatch raise rather than run
    // with defaults.
    Comando cmd(tr, sql);
    if (!parametros.isEmpty() || cmd.quantidadeParametros() > 0) cmd.ligaTodos(parametros);
    QList<DefinicaoCampo> defs;
    const int n = cmd.quantidadeColunas();
    for (int i = 0; i < n; ++i) defs << cmd.definicaoColuna(i);
    // The new table replaces tabela only after every row is read, so a failure leaves the caller's
    // table as it was.
    Tabela nova(defs);
    cmd.abre();
    while (cmd.proximo()) {
        QVector<Valor> linha;
        linha.reserve(n);
        for (int i = 0; i < n; ++i) linha.push_back(cmd.coluna(i));
        nova.anexaCarregada(std::move(linha));
    }
    nova.primeiro();
    tabela = std::move(nova);
}

int64_t executa(Banco &banco, const QString &sql, const QVector<Valor> &parametros) {
    // Runs in the default transaction, frees the statement at the block's end, then commits; on
    // error the exception leaves before any commit.
    Transacao &tr = banco.transacaoPadrao();
    int64_t n;
    {
        Comando cmd(tr, sql);
        if (!parametros.isEmpty() || cmd.quantidadeParametros() > 0) cmd.ligaTodos(parametros);
        n = cmd.executa();
    }
    banco.confirmaPadrao();
    return n;
}

Valor escalar(Transacao &tr, const QString &sql, const QVector<Valor> &parametros) {
    Comando cmd(tr, sql);
    if (!parametros.isEmpty() || cmd.quantidadeParametros() > 0) cmd.ligaTodos(parametros);
    cmd.abre();
    // No row gives an empty Valor; otherwise only the first column of the first row is read and
    // further rows are ignored.
    if (!cmd.proximo()) return Valor();
    Valor v = cmd.coluna(0);
    cmd.fechaCursor();
    return v;
}

void encerraMotor() {
    Status st;
    try {
        provider()->shutdown(&st, 0, fb_shutrsn_app_stopped);
    } catch (...) {
    }
}

} // namespace fb
