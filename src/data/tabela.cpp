/*
 * Keeps an in-memory table whose rows record their own edit state (unchanged, modified, inserted,
 * deleted), with the values from before the first edit kept as originals, and a view of the
 * visible rows, shaped by a filter and a multi-field sort. Filter text is split into tokens,
 * parsed into a flat list of conditions joined only by AND, then resolved against the field
 * definitions into a field index and a typed target value. Values are ordered by comparaValores:
 * NULL first, numbers exactly where possible, texts by an accent- and case-free key. The view is
 * rebuilt after most edits, but rows loaded while a sort is set only mark it pending, so the sort
 * runs once, on the next call to visao(). The cursor pos_ is a position in the view and is kept no
 * greater than its size.
 */
#include "data/tabela.h"

#include <QDebug>

#include <stdexcept>
#include <vector>

// ---------------------------------------------------------------------------------------------------
// Comparison of values

namespace {

// Reduces any compare result to -1, 0 or 1, so results from different compare functions can be
// tested the same way.
int sinal(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

// Uses only operator<, so it serves __int128, double, QDateTime and QTime alike. Two doubles where
// neither is less than the other (a NaN, for one) come out equal.
template <typename T>
int comparaOrdenavel(const T &a, const T &b) {
    if (a < b) return -1;
    if (b < a) return 1;
    return 0;
}

// Groups the alternatives of Valor::Dados into classes whose members can be ordered against each
// other.
enum class Classe { Nulo, Numero, Temporal, Hora, Texto, Bytes };

// The cases follow the position of each alternative in Valor::Dados. Reordering that variant
// changes this mapping without any error at compile time.
Classe classe(const Valor::Dados &d) {
    switch (d.index()) {
    case 0: return Classe::Nulo;
    case 1: return Classe::Texto;
    case 2: case 3: case 4: case 8: return Classe::Numero; // int64, Dinheiro, double, bool
    case 5: case 6: return Classe::Temporal;              // QDate, QDateTime
    case 7: return Classe::Hora;
    default: return Classe::Bytes;
    }
}

// Whole numbers, money and booleans as a number scaled by 10^4, exactly; false for doubles.
bool exato(const Valor::Dados &d, __int128 &saida) {
    // The 128-bit product cannot overflow for any int64. Example: 5 becomes 50000 and true becomes
    // 10000, so true compares equal to 1 and to money 1.0000.
    if (const int64_t *i = std::get_if<int64_t>(&d)) { saida = (__int128)*i * Dinheiro::ESCALA; return true; }
    if (const Dinheiro *m = std::get_if<Dinheiro>(&d)) { saida = m->escalado(); return true; }
    if (const bool *b = std::get_if<bool>(&d)) { saida = *b ? Dinheiro::ESCALA : 0; return true; }
    return false;
}

// Called only for the Numero class, so any non-double here is one that exato accepts. Money 12.5,
// scaled to 125000, comes back as 125000 / 10000 = 12.5.
double comoDouble(const Valor::Dados &d) {
    if (const double *x = std::get_if<double>(&d)) return *x;
    __int128 e = 0;
    exato(d, e);
    return static_cast<double>(e) / Dinheiro::ESCALA;
}

// A plain date becomes midnight of that day, so a date equals a date-time at 00:00 of the same day
// and comes before any later time that day.
QDateTime comoDataHora(const Valor::Dados &d) {
    if (const QDateTime *x = std::get_if<QDateTime>(&d)) return *x;
    return QDateTime(std::get<QDate>(d), QTime(0, 0));
}

// Texts are ordered by their chaveTexto key first, and only ties fall back to a plain compare.
// This keeps the order total while grouping variants together. Example: "abc" and "ABC" share the
// key "ABC"; the raw compare then puts "ABC" first.
int comparaTexto(const QString &a, const QString &b) {
    if (a == b) return 0;
    const int c = QString::compare(chaveTexto(a), chaveTexto(b));
    if (c != 0) return sinal(c);
    return sinal(QString::compare(a, b));
}

} // namespace

// Pure ASCII only needs upper-casing. Any other text is decomposed (NFD), so an accented letter
// splits into its base letter plus combining marks; the non-spacing marks are dropped and the rest
// is upper-cased. Example: "ção" decomposes to c, cedilla, a, tilde, o, which gives "CAO".
QString chaveTexto(const QString &texto) {
    bool ascii = true;
    for (QChar c : texto)
        if (c.unicode() >= 0x80) { ascii = false; break; }
    if (ascii) return texto.toUpper();
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString chave;
    chave.reserve(decomposto.size());
    for (QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing) chave += c;
    return chave.toUpper();
}

// NULL equals NULL and comes before every other value. Within the Numero class, an int64 2 and
// money 2.0000 meet exactly (20000 against 20000); an int64 2 and a double 2.0 meet as doubles.
// Both pairs compare equal.
int comparaValores(const Valor &a, const Valor &b) {
    const Valor::Dados &da = a.dados();
    const Valor::Dados &db = b.dados();
    const Classe ca = classe(da);
    const Classe cb = classe(db);
    if (ca == Classe::Nulo || cb == Classe::Nulo) return (ca == cb) ? 0 : (ca == Classe::Nulo ? -1 : 1);
    // Values of different classes, such as a number against a text, are ordered by their text
    // forms, so the text "10" comes before "9".
    if (ca != cb) return comparaTexto(a.texto(), b.texto());
    switch (ca) {
    case Classe::Numero: {
        __int128 ea = 0, eb = 0;
        if (exato(da, ea) && exato(db, eb)) return comparaOrdenavel(ea, eb);
        return comparaOrdenavel(comoDouble(da), comoDouble(db));
    }
    // A date and a date-time share this class and meet through comoDataHora.
    case Classe::Temporal: return comparaOrdenavel(comoDataHora(da), comoDataHora(db));
    case Classe::Hora: return comparaOrdenavel(std::get<QTime>(da), std::get<QTime>(db));
    case Classe::Texto: return comparaTexto(std::get<QString>(da), std::get<QString>(db));
    case Classe::Bytes: return sinal(std::get<QByteArray>(da).compare(std::get<QByteArray>(db)));
    case Classe::Nulo: break;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------
// Filter parsing

namespace {

// posicao is the 1-based column shown in error messages. The final Fim token takes the position
// just past the end of the text.
struct Token {
    enum Tipo { Fim, AbreParentese, FechaParentese, Nome, Texto, Numero, Operador } tipo = Fim;
    QString texto;
    int posicao = 0; // 1-based, for messages
};

[[noreturn]] void filtroInvalido(const QString &filtro, const QString &detalhe) {
    throw std::invalid_argument(
        QStringLiteral("Filtro inválido \"%1\": %2").arg(filtro.trimmed(), detalhe).toStdString());
}

// Every token that cannot be read throws std::invalid_argument through filtroInvalido, with the
// whole filter text and the token's position in the message.
QVector<Token> separaTokens(const QString &s) {
    QVector<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto ehInicioNome = [](QChar c) { return c.isLetter() || c == u'_'; };
    auto ehNome = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) { ++i; continue; }
        Token t;
        t.posicao = static_cast<int>(i + 1);
        if (c == u'(') { t.tipo = Token::AbreParentese; ++i; }
        else if (c == u')') { t.tipo = Token::FechaParentese; ++i; }
        else if (c == u'\'') {
            t.tipo = Token::Texto;
            ++i;
            bool fechou = false;
            while (i < n) {
                if (s[i] == u'\'') {
                    if (i + 1 < n && s[i + 1] == u'\'') { t.texto += u'\''; i += 2; continue; }
                    ++i;
                    fechou = true;
                    break;
                }
                t.texto += s[i++];
            }
            if (!fechou) filtroInvalido(s, QStringLiteral("texto sem o apóstrofo de fechamento (posição %1)").arg(t.posicao));
        } else if (c == u'[') {
            t.tipo = Token::Nome;
            const qsizetype fim = s.indexOf(u']', i + 1);
            if (fim < 0) filtroInvalido(s, QStringLiteral("nome de campo sem o colchete de fechamento (posição %1)").arg(t.posicao));
            t.texto = s.mid(i + 1, fim - i - 1).trimmed();
            i = fim + 1;
        } else if (c.isDigit() || ((c == u'-' || c == u'+') && i + 1 < n && s[i + 1].isDigit())) {
            t.tipo = Token::Numero;
            qsizetype j = i + 1;
            while (j < n && (s[j].isDigit() || s[j] == u'.')) ++j;
            t.texto = s.mid(i, j - i);
            // A number running straight into a letter, '_' or '$' is rejected, so "12abc" and
            // "1e5" are errors and are never read as a number followed by a name.
            if (j < n && ehNome(s[j]))
                filtroInvalido(s, QStringLiteral("número mal formado (posição %1)").arg(t.posicao));
            i = j;
        } else if (ehInicioNome(c)) {
            t.tipo = Token::Nome;
            qsizetype j = i + 1;
            while (j < n && ehNome(s[j])) ++j;
            t.texto = s.mid(i, j - i);
            i = j;
        } else if (c == u'=' ) { t.tipo = Token::Operador; t.texto = QStringLiteral("="); ++i; }
        else if (c == u'<' || c == u'>' || c == u'!') {
            t.tipo = Token::Operador;
            QString op(c);
            if (i + 1 < n && (s[i + 1] == u'=' || (c == u'<' && s[i + 1] == u'>'))) op += s[i + 1];
            if (op == u"!") filtroInvalido(s, QStringLiteral("operador '!' desconhecido (posição %1)").arg(t.posicao));
            t.texto = op;
            i += op.size();
        } else {
            filtroInvalido(s, QStringLiteral("caractere '%1' inesperado (posição %2)").arg(c).arg(t.posicao));
        }
        tokens.push_back(t);
    }
    // The Fim token always closes the list, so atual() can never index past the end while the
    // parser looks ahead.
    Token fim;
    fim.posicao = static_cast<int>(n + 1);
    tokens.push_back(fim);
    return tokens;
}

// Keywords are Nome tokens matched without regard to case. A bracketed name is a Nome token too,
// so [and] is taken as the keyword.
bool palavra(const Token &t, const char *p) {
    return t.tipo == Token::Nome && t.texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
}

// expressao := termo { AND termo } ; termo := '(' expressao ')' | comparacao
// comparacao := campo operador literal | campo IS [NOT] NULL
template <typename Condicao>
class AnalisadorFiltro {
public:
    // Condicao must provide the fields campo, operador, literal and literalTexto, and the operator
    // values used below.
    explicit AnalisadorFiltro(const QString &texto) : texto_(texto), tokens_(separaTokens(texto)) {}

    // An empty or all-blank filter gives no conditions. Tokens left over after a full expression
    // are an error, and a leftover OR gets its own message.
    QVector<Condicao> analisa() {
        QVector<Condicao> saida;
        if (atual().tipo == Token::Fim) return saida;
        expressao(saida);
        if (atual().tipo != Token::Fim) {
            if (palavra(atual(), "or"))
                erro(QStringLiteral("o operador OR não é aceito (posição %1)").arg(atual().posicao));
            erro(QStringLiteral("esperado AND ou o fim do filtro (posição %1)").arg(atual().posicao));
        }
        return saida;
    }

private:
    const Token &atual() const { return tokens_[i_]; }
    [[noreturn]] void erro(const QString &detalhe) const { filtroInvalido(texto_, detalhe); }

    // Parentheses only group: every comparison is appended to the same flat list. Example: "(A=1
    // AND B=2) AND C IS NULL" gives three conditions.
    void expressao(QVector<Condicao> &saida) {
        termo(saida);
        while (palavra(atual(), "and")) {
            ++i_;
            termo(saida);
        }
    }

    void termo(QVector<Condicao> &saida) {
        if (atual().tipo == Token::AbreParentese) {
            ++i_;
            expressao(saida);
            if (atual().tipo != Token::FechaParentese)
                erro(QStringLiteral("esperado ')' (posição %1)").arg(atual().posicao));
            ++i_;
            return;
        }
        comparacao(saida);
    }

    // Example: "[Valor] >= 10" gives campo "Valor", operator MaiorIgual, literal "10" and
    // literalTexto false. "X IS NOT NULL" gives NaoNulo and carries no literal.
    void comparacao(QVector<Condicao> &saida) {
        const Token campo = atual();
        if (campo.tipo != Token::Nome || palavra(campo, "and") || palavra(campo, "or") || palavra(campo, "not"))
            erro(QStringLiteral("esperado nome de campo (posição %1)").arg(campo.posicao));
        ++i_;
        Condicao c;
        c.campo = campo.texto;
        if (palavra(atual(), "is")) {
            ++i_;
            bool nao = false;
            if (palavra(atual(), "not")) { nao = true; ++i_; }
            if (!palavra(atual(), "null"))
                erro(QStringLiteral("esperado NULL (posição %1)").arg(atual().posicao));
            ++i_;
            c.operador = nao ? Condicao::NaoNulo : Condicao::Nulo;
            saida.push_back(c);
            return;
        }
        const Token op = atual();
        if (op.tipo != Token::Operador)
            erro(QStringLiteral("esperado operador de comparação após %1 (posição %2)").arg(campo.texto).arg(op.posicao));
        // The tokenizer makes no other operator texts, so the final else can only be ">=".
        if (op.texto == u"=") c.operador = Condicao::Igual;
        else if (op.texto == u"<>" || op.texto == u"!=") c.operador = Condicao::Diferente;
        else if (op.texto == u"<") c.operador = Condicao::Menor;
        else if (op.texto == u"<=") c.operador = Condicao::MenorIgual;
        else if (op.texto == u">") c.operador = Condicao::Maior;
        else c.operador = Condicao::MaiorIgual;
        ++i_;
        const Token lit = atual();
        // The words true and false pass as untyped literals, kept as written. Only resolveFiltro,
        // which knows the field types, decides what a literal means.
        if (lit.tipo == Token::Texto) c.literalTexto = true;
        else if (lit.tipo == Token::Numero) c.literalTexto = false;
        else if (palavra(lit, "true") || palavra(lit, "false")) c.literalTexto = false;
        else if (palavra(lit, "null"))
            erro(QStringLiteral("use IS NULL para comparar com nulo (posição %1)").arg(lit.posicao));
        else
            erro(QStringLiteral("esperado um valor após o operador (posição %1)").arg(lit.posicao));
        c.literal = lit.texto;
        ++i_;
        saida.push_back(c);
    }

    QString texto_;
    QVector<Token> tokens_;
    qsizetype i_ = 0;
};

// Accepts T, S, TRUE, 1 and F, N, FALSE, 0, ignoring case and surrounding spaces; any other text
// gives nullopt.
std::optional<bool> leLogico(const QString &s) {
    const QString t = s.trimmed().toUpper();
    if (t == u"TRUE" || t == u"T" || t == u"S" || t == u"1") return true;
    if (t == u"FALSE" || t == u"F" || t == u"N" || t == u"0") return false;
    return std::nullopt;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Definition and cursor

void Tabela::defineCampos(QList<DefinicaoCampo> campos) {
    // Replacing the fields empties the rows and the view. The index maps upper-case names, and
    // QHash::insert overwrites, so of two equal names the later one wins. The existing filter and
    // order are then re-checked against the new fields.
    campos_ = std::move(campos);
    indice_.clear();
    nomesMaiusculos_.clear();
    for (int i = 0; i < campos_.size(); ++i) {
        nomesMaiusculos_.append(campos_[i].nome.toUpper());
        indice_.insert(nomesMaiusculos_.last(), i);
    }
    linhas_.clear();
    visiveis_.clear();
    visaoPendente_ = false;
    pos_ = 0;
    aberta_ = true;
    reajustaFiltroEOrdem();
}

int Tabela::indiceCampo(const QString &nome) const {
    // A read by name is made for every field of every record a file writes. Callers nearly always write
    // the name in upper case, as the names are kept: a scan comparing sizes first finds it several times
    // faster than hashing the name. From the last field, as the index keeps the last of two equal names.
    for (qsizetype i = nomesMaiusculos_.size() - 1; i >= 0; --i)
        if (nomesMaiusculos_[i] == nome) return int(i);
    // A name not given in upper case falls back to the hash, for example "cadpro" looking up
    // "CADPRO". It gives -1 when the field is absent.
    return indice_.value(nome.toUpper(), -1);
}

// Same look-up as indiceCampo, but a missing field throws std::out_of_range instead of giving -1.
int Tabela::campo(const QString &nome) const {
    const int i = indiceCampo(nome);
    if (i < 0) throw std::out_of_range(QStringLiteral("Campo '%1' não encontrado").arg(nome).toStdString());
    return i;
}

// Empties the rows and the view but keeps the field definitions, the filter and the order.
void Tabela::fecha() {
    linhas_.clear();
    visiveis_.clear();
    visaoPendente_ = false;
    pos_ = 0;
    aberta_ = false;
}

// Settles a sort left pending by loading before handing out the view; every read by view position
// should go through here.
const QVector<int> &Tabela::visao() const {
    if (visaoPendente_) recalculaVisiveis();
    return visiveis_;
}

// pos_ is a view position, translated here into an index in linhas_.
Tabela::Linha &Tabela::linhaAtual() {
    if (eof()) throw std::out_of_range("Tabela: no current row");
    return linhas_[visiveis_[pos_]];
}

const Tabela::Linha &Tabela::linhaAtual() const {
    if (eof()) throw std::out_of_range("Tabela: no current row");
    return linhas_[visiveis_[pos_]];
}

const Valor &Tabela::valor(int campo) const {
    const Linha &l = linhaAtual();
    if (campo < 0 || campo >= l.valores.size()) throw std::out_of_range("Tabela: field index out of range");
    return l.valores[campo];
}

// linha is a position in the view, not in linhas_; the view is settled first through visao().
const Valor &Tabela::valorEm(int linha, int campo) const {
    return linhas_.at(visao().at(linha)).valores.at(campo);
}

// ---------------------------------------------------------------------------------------------------
// Editing and the change log

void Tabela::anexaCarregada(QVector<Valor> valores) {
    // Loaded rows are marked unchanged, and their value count is fitted to the field count. While
    // a sort is set, or the view is already pending, the next recalculation places the row, so it
    // is not added to the view here.
    valores.resize(campos_.size());
    linhas_.push_back(Linha{std::move(valores), {}, EstadoLinha::Inalterada});
    if (!ordemIndices_.isEmpty()) {
        visaoPendente_ = true; // sorted once, on first use
    } else if (!visaoPendente_ && passaFiltro(linhas_.back())) {
        visiveis_.push_back(static_cast<int>(linhas_.size() - 1));
    }
}

// Adds a row that already has an edit state. A modified or deleted row with no originals takes its
// current values as its originals. Any other state drops them.
void Tabela::anexaLinha(Linha linha) {
    const qsizetype n = campos_.size();
    linha.valores.resize(n);
    if (linha.estado == EstadoLinha::Modificada || linha.estado == EstadoLinha::Apagada) {
        if (linha.originais.isEmpty()) linha.originais = linha.valores;
        linha.originais.resize(n);
    } else {
        linha.originais.clear();
    }
    const bool apagada = linha.estado == EstadoLinha::Apagada;
    linhas_.push_back(std::move(linha));
    // A deleted row keeps its place in linhas_ for the change log but never enters the view.
    if (apagada) return;
    if (!ordemIndices_.isEmpty()) visaoPendente_ = true;
    else if (!visaoPendente_ && passaFiltro(linhas_.back()))
        visiveis_.push_back(static_cast<int>(linhas_.size() - 1));
}

// Takes over the fields and rows of outra while keeping this table's own filter and order, which
// are re-checked against the new fields before the view is rebuilt. outra is left closed.
void Tabela::substituiPor(Tabela &&outra) {
    campos_ = std::move(outra.campos_);
    indice_ = std::move(outra.indice_);
    nomesMaiusculos_ = std::move(outra.nomesMaiusculos_);
    linhas_ = std::move(outra.linhas_);
    aberta_ = true;
    pos_ = 0;
    reajustaFiltroEOrdem();
    recalculaVisiveis();
    outra.fecha();
}

void Tabela::anexa() {
    visao(); // a pending sort first, so that the new row lands at the end of the settled view
    linhas_.push_back(Linha{QVector<Valor>(campos_.size()), {}, EstadoLinha::Inserida});
    // The new row joins the end of the view whatever the filter or order, so the cursor stands on
    // it until posta rebuilds the view.
    visiveis_.push_back(static_cast<int>(linhas_.size() - 1));
    pos_ = visiveis_.size() - 1;
}

// The first edit of an unchanged row keeps its values as originals; a row already modified keeps
// the originals of its first edit. A text longer than the field's width is cut: with width 5,
// "PARAFUSO" is stored as "PARAF".
void Tabela::define(int campo, const Valor &v) {
    Linha &l = linhaAtual();
    if (campo < 0 || campo >= campos_.size()) throw std::out_of_range("Tabela: field index out of range");
    if (l.estado == EstadoLinha::Inalterada) {
        l.originais = l.valores;
        l.estado = EstadoLinha::Modificada;
    }
    const DefinicaoCampo &c = campos_[campo];
    if (c.tipo == TipoCampo::Texto && c.largura > 0 && !v.nulo()) {
        const QString t = v.texto();
        l.valores[campo] = t.size() > c.largura ? Valor(t.left(c.largura)) : Valor(t);
    } else {
        l.valores[campo] = v;
    }
}

// An inserted row is removed outright, and every view index above it drops by one: a view [0,2,3]
// with row 2 deleted becomes [0,2]. Any other row is only marked deleted. The cursor keeps its
// position, which now shows the next row.
void Tabela::apaga() {
    Linha &l = linhaAtual();
    const int indice = visiveis_[pos_];
    if (l.estado == EstadoLinha::Inserida) {
        // An inserted row that is deleted again leaves no trace in the change log.
        linhas_.remove(indice);
        visiveis_.remove(pos_);
        for (int &v : visiveis_)
            if (v > indice) --v;
    } else {
        if (l.estado == EstadoLinha::Inalterada) l.originais = l.valores;
        l.estado = EstadoLinha::Apagada;
        visiveis_.remove(pos_);
    }
    if (pos_ > visiveis_.size()) pos_ = visiveis_.size();
}

// Rebuilds the view so the edited row takes its place under the filter and order. The cursor
// follows that row when it is still visible; otherwise only its position is kept in range.
void Tabela::posta() {
    const int atual = eof() ? -1 : visiveis_[pos_];
    recalculaVisiveis();
    if (atual >= 0) {
        const qsizetype onde = visiveis_.indexOf(atual);
        if (onde >= 0) { pos_ = onde; return; }
    }
    if (pos_ > visiveis_.size()) pos_ = visiveis_.size();
}

bool Tabela::temAlteracoes() const {
    for (const Linha &l : linhas_)
        if (l.estado != EstadoLinha::Inalterada) return true;
    return false;
}

// Makes the edits final: deleted rows are dropped, and the rest become unchanged rows without
// originals.
void Tabela::confirmaAlteracoes() {
    QVector<Linha> novas;
    novas.reserve(linhas_.size());
    for (Linha &l : linhas_) {
        if (l.estado == EstadoLinha::Apagada) continue;
        l.estado = EstadoLinha::Inalterada;
        l.originais.clear();
        novas.push_back(std::move(l));
    }
    linhas_ = std::move(novas);
    refazVisiveis();
}

// Inserted rows are dropped, and modified or deleted rows get their original values back.
void Tabela::desfazAlteracoes() {
    QVector<Linha> novas;
    for (Linha &l : linhas_) {
        if (l.estado == EstadoLinha::Inserida) continue;
        if (l.estado != EstadoLinha::Inalterada) l.valores = l.originais;
        l.estado = EstadoLinha::Inalterada;
        l.originais.clear();
        novas.push_back(std::move(l));
    }
    linhas_ = std::move(novas);
    refazVisiveis();
}

// ---------------------------------------------------------------------------------------------------
// Visible rows: filter and order

void Tabela::refazVisiveis() {
    recalculaVisiveis();
    if (pos_ > visiveis_.size()) pos_ = visiveis_.size();
}

// Deleted rows and rows failing the filter are left out first; the sort then works on what
// remains. The key vectors have one slot per row of linhas_ so they can be indexed by row number,
// and only slots of visible text cells are filled.
void Tabela::recalculaVisiveis() const {
    visaoPendente_ = false;
    visiveis_.clear();
    visiveis_.reserve(linhas_.size());
    for (int i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].estado != EstadoLinha::Apagada && passaFiltro(linhas_[i])) visiveis_.push_back(i);
    if (ordemIndices_.isEmpty()) return;

    // Text keys are computed once per cell, not once per comparison.
    std::vector<std::vector<QString>> chaves(ordemIndices_.size());
    for (qsizetype k = 0; k < ordemIndices_.size(); ++k) {
        const int c = ordemIndices_[k].first;
        chaves[k].resize(linhas_.size());
        for (int i : visiveis_)
            if (const QString *s = std::get_if<QString>(&linhas_[i].valores[c].dados())) chaves[k][i] = chaveTexto(*s);
    }
    // Two texts meet by key and then by raw text, the same rule as comparaTexto. Any other pair
    // goes through comparaValores, so NULLs come first in an ascending order.
    auto compara = [&](int a, int b) {
        for (qsizetype k = 0; k < ordemIndices_.size(); ++k) {
            const auto [c, descendente] = ordemIndices_[k];
            const Valor &va = linhas_[a].valores[c];
            const Valor &vb = linhas_[b].valores[c];
            int r;
            const QString *sa = std::get_if<QString>(&va.dados());
            const QString *sb = std::get_if<QString>(&vb.dados());
            if (sa && sb) {
                r = sinal(QString::compare(chaves[k][a], chaves[k][b]));
                if (r == 0) r = sinal(QString::compare(*sa, *sb));
            } else {
                r = comparaValores(va, vb);
            }
            // A descending criterion flips only a non-zero result. Equal rows return false, and
            // stable_sort keeps them in the order of linhas_.
            if (r != 0) return descendente ? r > 0 : r < 0;
        }
        return false;
    };
    std::stable_sort(visiveis_.begin(), visiveis_.end(), compara);
}

// Every condition must hold. On text fields an empty text counts as NULL for IS NULL and IS NOT
// NULL; = and <> compare exactly, with case, while the other operators use the case- and
// accent-free order. On other fields a NULL value fails every comparison, <> included.
bool Tabela::passaFiltro(const Linha &l) const {
    if (!filtrado_) return true;
    for (const Condicao &c : filtro_) {
        const Valor &v = l.valores[c.indice];
        if (c.operador == Condicao::Nulo || c.operador == Condicao::NaoNulo) {
            const bool nulo = v.nulo() || (c.campoTexto && v.texto().isEmpty());
            if (nulo != (c.operador == Condicao::Nulo)) return false;
            continue;
        }
        int r;
        if (c.campoTexto) {
            // A NULL text is the empty text, as the grids show it.
            const QString *s = std::get_if<QString>(&v.dados());
            const QString texto = s ? *s : v.texto();
            const QString &alvo = std::get<QString>(c.alvo.dados());
            if (c.operador == Condicao::Igual) { if (texto != alvo) return false; continue; }
            if (c.operador == Condicao::Diferente) { if (texto == alvo) return false; continue; }
            r = comparaTexto(texto, alvo);
        } else {
            if (v.nulo()) return false;
            r = comparaValores(v, c.alvo);
        }
        bool ok = false;
        switch (c.operador) {
        case Condicao::Igual: ok = r == 0; break;
        case Condicao::Diferente: ok = r != 0; break;
        case Condicao::Menor: ok = r < 0; break;
        case Condicao::MenorIgual: ok = r <= 0; break;
        case Condicao::Maior: ok = r > 0; break;
        case Condicao::MaiorIgual: ok = r >= 0; break;
        default: break;
        }
        if (!ok) return false;
    }
    return true;
}

// Turns each parsed condition into a field index plus a typed target. Any condition that does not
// fit throws std::invalid_argument quoting filtroTexto_.
void Tabela::resolveFiltro(QVector<Condicao> &condicoes) const {
    for (Condicao &c : condicoes) {
        auto invalido = [&](const QString &detalhe) {
            throw std::invalid_argument(
                QStringLiteral("Filtro inválido \"%1\": %2").arg(filtroTexto_.trimmed(), detalhe).toStdString());
        };
        c.indice = indiceCampo(c.campo);
        if (c.indice < 0) invalido(QStringLiteral("campo '%1' não encontrado").arg(c.campo));
        const DefinicaoCampo &d = campos_[c.indice];
        c.campoTexto = d.tipo == TipoCampo::Texto || d.tipo == TipoCampo::Memo;
        if (c.operador == Condicao::Nulo || c.operador == Condicao::NaoNulo) continue;
        const QString &lit = c.literal;
        const QString naoServe = QStringLiteral("o valor '%1' não serve para o campo %2").arg(lit, d.nome);
        switch (d.tipo) {
        case TipoCampo::Texto:
        case TipoCampo::Memo:
            // A bare word that reads as a boolean is refused for a text field, so [NOME] = True is
            // an error, while [NOME] = 1 or [NOME] = 'True' compare as texts.
            if (!c.literalTexto && leLogico(lit) && !lit.front().isDigit()) invalido(naoServe);
            c.alvo = Valor(lit);
            break;
        case TipoCampo::Inteiro:
        case TipoCampo::Decimal:
        case TipoCampo::Real: {
            // The literal is read as fixed-point money with '.' and then with ',' as the
            // separator. When neither reading works, a double is accepted only for Real fields.
            auto d1 = Dinheiro::analisa(lit, u'.');
            if (!d1) d1 = Dinheiro::analisa(lit, u',');
            if (d1) { c.alvo = Valor(*d1); break; }
            bool ok = false;
            const double x = lit.trimmed().toDouble(&ok);
            if (!ok || d.tipo != TipoCampo::Real) invalido(naoServe);
            c.alvo = Valor(x);
            break;
        }
        case TipoCampo::Data:
        case TipoCampo::DataHora:
            try {
                // The literal is read through Valor's own text conversion; a conversion error or a
                // NULL result counts as a value that does not fit.
                const Valor v(lit);
                c.alvo = d.tipo == TipoCampo::Data ? Valor(v.data()) : Valor(v.dataHora());
            } catch (const ErroConversao &) {
                invalido(naoServe);
            }
            if (c.alvo.nulo()) invalido(naoServe);
            break;
        case TipoCampo::Hora: {
            // Accepts "HH:mm:ss" and then "HH:mm".
            QTime t = QTime::fromString(lit.trimmed(), QStringLiteral("HH:mm:ss"));
            if (!t.isValid()) t = QTime::fromString(lit.trimmed(), QStringLiteral("HH:mm"));
            if (!t.isValid()) invalido(naoServe);
            c.alvo = Valor(t);
            break;
        }
        case TipoCampo::Logico: {
            const auto b = leLogico(lit);
            if (!b) invalido(naoServe);
            c.alvo = Valor(*b);
            break;
        }
        case TipoCampo::Binario:
            invalido(QStringLiteral("o campo binário %1 não pode ser filtrado").arg(d.nome));
        }
    }
}

// Parsing comes first, so a syntax error changes nothing. The new conditions are resolved only
// while filtering is on; otherwise that happens when it is switched on. A failed resolve puts the
// previous text back before rethrowing.
void Tabela::defineFiltro(const QString &texto) {
    QVector<Condicao> novo = AnalisadorFiltro<Condicao>(texto).analisa();
    const QString anterior = filtroTexto_;
    filtroTexto_ = texto; // for the messages of resolveFiltro
    if (filtrado_) {
        try {
            resolveFiltro(novo);
        } catch (...) {
            filtroTexto_ = anterior;
            throw;
        }
    }
    filtro_ = std::move(novo);
    if (filtrado_) {
        recalculaVisiveis();
        pos_ = 0;
    }
}

// Resolving before the flag is set means a filter that does not fit throws while filtering stays
// off.
void Tabela::filtrado(bool ligado) {
    if (ligado == filtrado_) return;
    if (ligado) resolveFiltro(filtro_);
    filtrado_ = ligado;
    recalculaVisiveis();
    pos_ = 0;
}

// Names are resolved before anything changes, so an unknown field throws with the old order
// intact. The cursor follows its row, or goes to the top. An empty list returns the view to row
// order.
void Tabela::ordena(const QList<CriterioOrdem> &criterios) {
    QVector<std::pair<int, bool>> indices;
    for (const CriterioOrdem &c : criterios) indices.push_back({campo(c.campo), c.descendente});
    const int atual = eof() ? -1 : visiveis_[pos_];
    ordem_ = criterios;
    ordemIndices_ = std::move(indices);
    recalculaVisiveis();
    const qsizetype onde = atual >= 0 ? visiveis_.indexOf(atual) : -1;
    pos_ = onde >= 0 ? onde : 0;
}

// Each name from a ';'-separated list sorts ascending; "CADPRO;DISC1" sorts by CADPRO, then DISC1.
// Empty pieces are skipped.
void Tabela::ordenaPorCampos(const QString &nomes) {
    QList<CriterioOrdem> criterios;
    for (const QString &n : nomes.split(u';', Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty()) criterios.push_back({n.trimmed(), false});
    ordena(criterios);
}

// Unlike defineFiltro and filtrado, a filter that no longer fits the fields is switched off with a
// warning rather than thrown, and order criteria on missing fields are dropped silently.
void Tabela::reajustaFiltroEOrdem() {
    if (filtrado_) {
        try {
            resolveFiltro(filtro_);
        } catch (const std::invalid_argument &e) {
            qWarning("Tabela: filter switched off after a change of fields: %s", e.what());
            filtrado_ = false;
        }
    }
    QList<CriterioOrdem> ordem;
    QVector<std::pair<int, bool>> indices;
    for (const CriterioOrdem &c : ordem_) {
        const int i = indiceCampo(c.campo);
        if (i < 0) continue;
        ordem.push_back(c);
        indices.push_back({i, c.descendente});
    }
    ordem_ = std::move(ordem);
    ordemIndices_ = std::move(indices);
}

// ---------------------------------------------------------------------------------------------------
// Grid title clicks

OrdemColuna OrdemColuna::daTabela(const Tabela &t) {
    // Only an order by one field maps to a column; any other order gives an empty OrdemColuna.
    if (t.ordem().size() != 1) return {};
    return OrdemColuna(t.ordem().front().campo, t.ordem().front().descendente);
}

OrdemColuna OrdemColuna::clique(const QString &coluna) const {
    // Clicking the ordered column again, in any case, flips its direction, and any other column
    // starts ascending. Ordered by CADPRO ascending, a click on "cadpro" gives CADPRO descending;
    // a click on DISC1 gives DISC1 ascending.
    if (!vazia() && coluna_.compare(coluna, Qt::CaseInsensitive) == 0) return OrdemColuna(coluna_, !descendente_);
    return OrdemColuna(coluna, false);
}

QString OrdemColuna::nomeIndice() const {
    if (vazia()) return {};
    // Example: CADPRO descending gives "idxCADPRODec".
    return QStringLiteral("idx") + coluna_ + (descendente_ ? QStringLiteral("Dec") : QStringLiteral("Asc"));
}

QList<CriterioOrdem> OrdemColuna::criterios() const {
    if (vazia()) return {};
    return {CriterioOrdem{coluna_, descendente_}};
}

void ordenaPorColuna(Tabela &tabela, const QString &coluna) {
    // Turns the table's current order into a column state, applies the click and sorts by the
    // result, then calls primeiro().
    tabela.ordena(OrdemColuna::daTabela(tabela).clique(coluna).criterios());
    tabela.primeiro();
}
