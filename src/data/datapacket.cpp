/*
 * Writes a Tabela as an XML data packet (a DATAPACKET Version 2.0 root with METADATA holding
 * FIELDS and PARAMS, then ROWDATA) and reads one back into a Tabela. Writing builds the bytes by
 * hand: each field becomes a FIELD element with its packet type, and each row a ROW whose
 * attributes carry its non-null values, with RowState bits marking inserted, deleted and changed
 * rows. Reading walks the document strictly with QXmlStreamReader and throws ErroDocumento at the
 * first thing the format does not allow. It collects the fields and raw rows in a Pacote;
 * resolveAlteracoes then pairs change rows with their originals, by CHANGE_LOG when usable and
 * otherwise by position, before the rows replace the table's. The file functions add whole-file
 * writing and the file name in error messages.
 */
#include "data/datapacket.h"

#include "data/gravaarquivo.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

// The position is appended only when the reader reports a line above zero; errors raised without
// one carry the detail alone.
QString mensagemDocumento(const QString &detalhe, qint64 linha, qint64 coluna) {
    QString m = QStringLiteral("Documento XML inválido: ") + detalhe;
    if (linha > 0) m += QStringLiteral(" (linha %1, coluna %2)").arg(linha).arg(coluna);
    return m;
}

} // namespace

// The message is built twice: once as std::string for what(), once kept as QString. Detail, line
// and column are kept separately so carregaDataPacketArquivo can rebuild the message with the file
// name inserted.
ErroDocumento::ErroDocumento(const QString &detalhe, qint64 linha, qint64 coluna)
    : std::runtime_error(mensagemDocumento(detalhe, linha, coluna).toStdString()),
      mensagem_(mensagemDocumento(detalhe, linha, coluna)), detalhe_(detalhe), linha_(linha), coluna_(coluna) {}

namespace {

// ---------------------------------------------------------------------------------------------------
// Writing

bool nomeXmlValido(const QString &nome) {
    // Stricter than nomeAtributoValido, which also allows a colon. salvaDataPacket checks every
    // field with it before writing anything.
    if (nome.isEmpty()) return false;
    const QChar p = nome.front();
    if (!(p.isLetter() || p == u'_')) return false;
    for (QChar c : nome)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.')) return false;
    return true;
}

// Appends `s` as the content of an attribute in double quotes. The escaped characters are all ASCII,
// so the work is done on the UTF-8 bytes, copying the runs between them.
void escreveTexto(QByteArray &saida, const QString &s) {
    const QByteArray u = s.toUtf8();
    const char *p = u.constData();
    const qsizetype n = u.size();
    qsizetype inicio = 0;
    // troca flushes the unescaped run [inicio, i), then the replacement, and skips tamanho bytes;
    // for "a<b" it appends "a" and "&lt;", and the final append adds "b".
    auto troca = [&](qsizetype i, qsizetype tamanho, const char *por) {
        saida.append(p + inicio, i - inicio);
        saida.append(por);
        inicio = i + tamanho;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        switch (c) {
        case '&': troca(i, 1, "&amp;"); break;
        case '<': troca(i, 1, "&lt;"); break;
        case '>': troca(i, 1, "&gt;"); break;
        case '\'': troca(i, 1, "&apos;"); break;
        case '"': troca(i, 1, "&quot;"); break;
        // Line breaks and tabs become character references because a parser normalises literal
        // ones inside attribute values to spaces; escaped, they survive the round trip.
        case '\r': troca(i, 1, "&#013;"); break;
        case '\n': troca(i, 1, "&#010;"); break;
        case '\t': troca(i, 1, "&#009;"); break;
        default:
            // XML 1.0 has no way to carry other control characters (nor U+FFFE, U+FFFF), not even as
            // references: a packet holding one could never be read again, so it becomes a blank.
            if (c < 0x20) {
                troca(i, 1, " ");
            } else if (c == 0xEF && i + 2 < n && static_cast<unsigned char>(p[i + 1]) == 0xBF
                       && (static_cast<unsigned char>(p[i + 2]) & 0xFE) == 0xBE) {
                troca(i, 3, " ");
                i += 2;
            }
        }
    }
    // The tail after the last replacement; when nothing was escaped this is the whole string.
    saida.append(p + inicio, n - inicio);
}

void escreveAtributo(QByteArray &saida, const QString &nome, const QString &valor) {
    saida += ' ';
    saida += nome.toUtf8();
    saida += "=\"";
    escreveTexto(saida, valor);
    saida += '"';
}

QString textoDinheiroExato(Dinheiro d) {
    // The four-decimal text is trimmed of trailing zeros and then of a lone point, so "12.5000"
    // becomes "12.5" and "3.0000" becomes "3". The field's own decimals play no part, so the value
    // is written exactly.
    QString s = d.formata(4, u'.');
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    return s;
}

// Each form is one leValor reads back. Dates are yyyyMMdd, and times put the milliseconds right
// after the seconds, the HH:MM:SSmmm form leHora accepts. Reals use the shortest text that reads
// back to the same double.
QString textoValor(const DefinicaoCampo &d, const Valor &v) {
    switch (d.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::Memo: return v.texto();
    case TipoCampo::Inteiro: return QString::number(v.inteiro());
    case TipoCampo::Decimal: return textoDinheiroExato(v.dinheiro());
    case TipoCampo::Real: return QString::number(v.real(), 'g', QLocale::FloatingPointShortest);
    case TipoCampo::Data: return v.data().toString(QStringLiteral("yyyyMMdd"));
    case TipoCampo::DataHora: return v.dataHora().toString(QStringLiteral("yyyyMMdd'T'HH:mm:sszzz"));
    case TipoCampo::Hora: return v.hora().toString(QStringLiteral("HH:mm:sszzz"));
    case TipoCampo::Logico: return v.logico() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case TipoCampo::Binario: return QString::fromLatin1(v.bytes().toHex());
    }
    return v.texto();
}

// An integer column is declared i8 only if some current or original value lies outside 32 bits,
// e.g. 3000000000; otherwise it is i4. Every row is scanned once per integer field.
bool precisaI8(const Tabela &t, int campo) {
    for (const Tabela::Linha &l : t.linhas()) {
        for (const QVector<Valor> *vs : {&l.valores, &l.originais}) {
            // Rows may be shorter than the field list, and nulls carry no number; both are
            // skipped.
            if (campo >= vs->size() || (*vs)[campo].nulo()) continue;
            const int64_t n = (*vs)[campo].inteiro();
            if (n > std::numeric_limits<int32_t>::max() || n < std::numeric_limits<int32_t>::min()) return true;
        }
    }
    return false;
}

void escreveCampo(QByteArray &saida, const Tabela &t, int i) {
    const DefinicaoCampo &d = t.campos()[i];
    saida += "<FIELD";
    escreveAtributo(saida, QStringLiteral("attrname"), d.nome);
    switch (d.tipo) {
    case TipoCampo::Texto:
        escreveAtributo(saida, QStringLiteral("fieldtype"), QStringLiteral("string"));
        // A width of 0 means unknown, and then WIDTH is left out.
        if (d.largura > 0) escreveAtributo(saida, QStringLiteral("WIDTH"), QString::number(d.largura));
        break;
    case TipoCampo::Memo:
        escreveAtributo(saida, QStringLiteral("fieldtype"), QStringLiteral("bin.hex"));
        escreveAtributo(saida, QStringLiteral("SUBTYPE"), QStringLiteral("Text"));
        break;
    case TipoCampo::Binario:
        escreveAtributo(saida, QStringLiteral("fieldtype"), QStringLiteral("bin.hex"));
        escreveAtributo(saida, QStringLiteral("SUBTYPE"), QStringLiteral("Binary"));
        break;
    case TipoCampo::Inteiro:
        escreveAtributo(saida, QStringLiteral("fieldtype"), precisaI8(t, i) ? QStringLiteral("i8") : QStringLiteral("i4"));
        break;
    case TipoCampo::Decimal:
        escreveAtributo(saida, QStringLiteral("fieldtype"), QStringLiteral("fixed"));
        escreveAtributo(saida, QStringLiteral("DECIMALS"), QString::number(d.decimais));
        // The suite's readers need a precision; 18 is the width of its money columns.
        escreveAtributo(saida, QStringLiteral("WIDTH"), QString::number(d.largura > 0 ? d.largura : 18));
        break;
    case TipoCampo::Real: escreveAtributo(saida, QStringLiteral("fieldtype"), QStringLiteral("r8")); break;
    case TipoCampo::Data: escreveAtributo(saida, QStringLiteral("fieldtype"), QStringLiteral("date")); break;
    case TipoCampo::DataHora: escreveAtributo(saida, QStringLiteral("fieldtype"), QStringLiteral("dateTime")); break;
    case TipoCampo::Hora: escreveAtributo(saida, QStringLiteral("fieldtype"), QStringLiteral("time")); break;
    case TipoCampo::Logico: escreveAtributo(saida, QStringLiteral("fieldtype"), QStringLiteral("boolean")); break;
    }
    saida += "/>";
}

// estado 0 writes no RowState, as for unchanged rows and merged output. Only non-null values
// become attributes, so when read back a missing attribute leaves the field at a default Valor.
void escreveLinha(QByteArray &saida, const Tabela &t, const QVector<Valor> &valores, int estado) {
    saida += "<ROW";
    if (estado != 0) escreveAtributo(saida, QStringLiteral("RowState"), QString::number(estado));
    for (int i = 0; i < t.campos().size() && i < valores.size(); ++i)
        if (!valores[i].nulo()) escreveAtributo(saida, t.campos()[i].nome, textoValor(t.campos()[i], valores[i]));
    saida += "/>";
}

// The changed fields of a changed row; a field changed to NULL is an empty attribute.
void escreveAlteracao(QByteArray &saida, const Tabela &t, const Tabela::Linha &l) {
    // Unlike escreveLinha, a field that became NULL is still written, as an empty attribute,
    // because here absence means unchanged. On reading, an empty attribute gives Valor() for
    // non-text fields but an empty string for Texto and Memo. A field past the end of originals
    // counts as changed, since value(i) yields a default Valor there.
    saida += "<ROW RowState=\"8\"";
    for (int i = 0; i < t.campos().size(); ++i) {
        const Valor &novo = l.valores.value(i);
        if (i < l.originais.size() && l.originais[i] == novo) continue;
        escreveAtributo(saida, t.campos()[i].nome, novo.nulo() ? QString() : textoValor(t.campos()[i], novo));
    }
    saida += "/>";
}

// RowState bits of the suite's in-memory tables.
constexpr int EstadoOriginal = 1;
// Bits combined in one RowState; resolveAlteracoes tests each with &, so a row may carry several,
// e.g. 12 is inserted and modified.
constexpr int EstadoApagado = 2;
constexpr int EstadoInserido = 4;
constexpr int EstadoModificado = 8;

// ---------------------------------------------------------------------------------------------------
// Reading

struct LinhaLida {
    // presente records which attributes the ROW carried. For a change row, only those fields
    // overwrite the original's in resolveAlteracoes. estado is the raw RowState, 0 when the
    // attribute is absent.
    QVector<Valor> valores;
    QVector<bool> presente;
    int estado = 0;
};

[[noreturn]] void falha(const QXmlStreamReader &x, const QString &detalhe) {
    throw ErroDocumento(detalhe, x.lineNumber(), x.columnNumber());
}

// Turns the reader's own error (malformed XML) into ErroDocumento, dropping the final period so
// the position can follow the text.
void verificaLeitor(const QXmlStreamReader &x) {
    if (!x.hasError()) return;
    QString msg = x.errorString();
    if (msg.endsWith(u'.')) msg.chop(1);
    throw ErroDocumento(msg, x.lineNumber(), x.columnNumber());
}

// Three outcomes: absent gives nullopt, text that is not a number gives -1 so the caller rejects
// it together with negatives, and a number gives itself.
std::optional<int> inteiroAtributo(const QXmlStreamAttributes &a, QLatin1String nome) {
    if (!a.hasAttribute(nome)) return std::nullopt;
    bool ok = false;
    const int n = a.value(nome).trimmed().toInt(&ok);
    if (!ok) return -1;
    return n;
}

// nomeAtributo receives the attrname, which is how ROW attributes name the field; d.nome is the
// column name, taken from fieldname when that is present and non-empty.
DefinicaoCampo leCampo(const QXmlStreamReader &x, QString &nomeAtributo) {
    const QXmlStreamAttributes a = x.attributes();
    nomeAtributo = a.value(QLatin1String("attrname")).toString();
    if (nomeAtributo.isEmpty()) falha(x, QStringLiteral("FIELD sem o atributo 'attrname'"));
    DefinicaoCampo d;
    // A column whose name is not an XML name travels as attrname with its real name in fieldname.
    d.nome = a.hasAttribute(QLatin1String("fieldname")) && !a.value(QLatin1String("fieldname")).isEmpty() ? a.value(QLatin1String("fieldname")).toString()
                                                                               : nomeAtributo;
    // Type and subtype are compared trimmed and lower-cased, so "I4" and " i4" map alike.
    const QString tipo = a.value(QLatin1String("fieldtype")).toString().trimmed().toLower();
    const QString subtipo = a.value(QLatin1String("SUBTYPE")).toString().trimmed().toLower();
    const auto largura = inteiroAtributo(a, QLatin1String("WIDTH"));
    const auto decimais = inteiroAtributo(a, QLatin1String("DECIMALS"));
    // A WIDTH such as "abc" arrives here as -1 and fails like a negative one.
    if ((largura && *largura < 0) || (decimais && *decimais < 0))
        falha(x, QStringLiteral("WIDTH ou DECIMALS inválido no campo %1").arg(d.nome));

    if (tipo == u"string" || tipo == u"string.uni") {
        d.tipo = TipoCampo::Texto;
        d.largura = largura.value_or(0);
    } else if (tipo == u"i1" || tipo == u"i2" || tipo == u"i4" || tipo == u"i8" || tipo == u"ui1" || tipo == u"ui2"
               || tipo == u"ui4" || tipo == u"ui8") {
        d.tipo = TipoCampo::Inteiro;
    } else if (tipo == u"fixed" || tipo == u"fixedfmt") {
        d.tipo = TipoCampo::Decimal;
        d.largura = largura.value_or(0);
        d.decimais = decimais.value_or(0);
    } else if (tipo == u"r8" || tipo == u"r4") {
        // The suite's currency fields travel as r8 with the "Money" subtype: they are money here.
        if (subtipo == u"money") {
            d.tipo = TipoCampo::Decimal;
            // Fixed at a width of 18 with 4 decimals, the same width the writer gives a decimal
            // field that has none.
            d.largura = 18;
            d.decimais = 4;
        } else {
            d.tipo = TipoCampo::Real;
        }
    } else if (tipo == u"date") {
        d.tipo = TipoCampo::Data;
    } else if (tipo == u"datetime" || tipo == u"sqldatetime") {
        d.tipo = TipoCampo::DataHora;
    } else if (tipo == u"time") {
        d.tipo = TipoCampo::Hora;
    } else if (tipo == u"boolean") {
        d.tipo = TipoCampo::Logico;
    } else if (tipo == u"bin.hex") {
        // Any other subtype, or none at all, reads as binary.
        const bool texto = subtipo == u"text" || subtipo == u"widetext" || subtipo == u"fmtmemo" || subtipo == u"memo";
        d.tipo = texto ? TipoCampo::Memo : TipoCampo::Binario;
    } else if (tipo == u"nested") {
        falha(x, QStringLiteral("o campo %1 é uma tabela aninhada (nested), que não é aceita").arg(d.nome));
    } else if (tipo.isEmpty()) {
        falha(x, QStringLiteral("FIELD %1 sem o atributo 'fieldtype'").arg(d.nome));
    } else {
        falha(x, QStringLiteral("tipo '%1' do campo %2 desconhecido").arg(a.value(QLatin1String("fieldtype")).toString(), d.nome));
    }
    return d;
}

// Digits of s[inicio, inicio + n) as a number; -1 when any is not a digit. Dates and times are read by
// hand: a log of many thousand rows has one of each per row.
int digitos(QStringView s, qsizetype inicio, qsizetype n) {
    // digitos(u"1230", 1, 2) is 23; a slice out of range or a sign gives -1, which every caller
    // treats as failure.
    if (inicio < 0 || n <= 0 || inicio + n > s.size()) return -1;
    int v = 0;
    for (qsizetype i = inicio; i < inicio + n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// HH:MM, HH:MM:SS, HH:MM:SSmmm (the packet's form) or HH:MM:SS.mmm; the hour may have one digit.
std::optional<QTime> leHora(QStringView s) {
    // A colon at index 1 or 2 fixes how many digits the hour has: "9:05" has hour 9, while ":05"
    // and "123:05" are refused.
    const qsizetype p1 = s.indexOf(u':');
    if (p1 < 1 || p1 > 2) return std::nullopt;
    const int h = digitos(s, 0, p1);
    const int m = digitos(s, p1 + 1, 2);
    int seg = 0, ms = 0;
    // i points just past the minutes; anything after them must begin with ':' and two digits of
    // seconds.
    qsizetype i = p1 + 3;
    if (i < s.size()) {
        if (s[i] != u':') return std::nullopt;
        seg = digitos(s, i + 1, 2);
        i += 3;
        if (i < s.size() && (s[i] == u'.' || s[i] == u',')) ++i;
        const qsizetype resto = s.size() - i;
        // At most three fraction digits: "12:00:00.1234" is refused, not truncated.
        if (resto > 3) return std::nullopt;
        if (resto > 0) {
            ms = digitos(s, i, resto);
            for (qsizetype k = resto; k < 3 && ms >= 0; ++k) ms *= 10; // a fraction: ".5" is 500 ms
        }
    }
    // Any -1 from digitos ends up here; QTime then rejects parts out of range, such as minute 75.
    if (h < 0 || m < 0 || seg < 0 || ms < 0) return std::nullopt;
    const QTime t(h, m, seg, ms);
    if (!t.isValid()) return std::nullopt;
    return t;
}

// YYYYMMDD (the packet's form) or YYYY-MM-DD.
std::optional<QDate> leData(QStringView s) {
    int a = -1, m = -1, d = -1;
    // Any other length leaves all parts at -1 and returns nullopt.
    if (s.size() == 8) {
        a = digitos(s, 0, 4); m = digitos(s, 4, 2); d = digitos(s, 6, 2);
    } else if (s.size() == 10 && s[4] == u'-' && s[7] == u'-') {
        a = digitos(s, 0, 4); m = digitos(s, 5, 2); d = digitos(s, 8, 2);
    }
    if (a < 0 || m < 0 || d < 0) return std::nullopt;
    const QDate data(a, m, d);
    if (!data.isValid()) return std::nullopt;
    return data;
}

std::optional<Valor> leValor(const DefinicaoCampo &d, const QString &texto) {
    // Text and memo keep the attribute exactly, blanks included. Every other type is trimmed, and
    // blank text means NULL.
    if (d.tipo == TipoCampo::Texto || d.tipo == TipoCampo::Memo) return Valor(texto);
    const QString t = texto.trimmed();
    if (t.isEmpty()) return Valor();
    switch (d.tipo) {
    case TipoCampo::Inteiro: {
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (!ok) return std::nullopt;
        return Valor(int64_t(n));
    }
    case TipoCampo::Decimal: {
        if (auto m = Dinheiro::analisa(t, u'.')) return Valor(*m);
        // Floating values of r8 "Money" columns may come in exponent form.
        bool ok = false;
        const double x = t.toDouble(&ok);
        if (!ok || std::fabs(x) >= 9.2e14) return std::nullopt;
        return Valor(Dinheiro::deDouble(x));
    }
    case TipoCampo::Real: {
        bool ok = false;
        const double x = t.toDouble(&ok);
        if (!ok) return std::nullopt;
        return Valor(x);
    }
    case TipoCampo::Data: {
        // A date field also accepts date-time text: only the part before 'T' is parsed, and its
        // time is ignored.
        auto data = leData(QStringView(t).left(t.indexOf(u'T') >= 0 ? t.indexOf(u'T') : t.size()));
        if (!data) return std::nullopt;
        return Valor(*data);
    }
    case TipoCampo::DataHora: {
        const qsizetype sep = t.indexOf(u'T');
        const auto data = leData(sep >= 0 ? QStringView(t).left(sep) : QStringView(t));
        if (!data) return std::nullopt;
        // Without a 'T' the time is midnight.
        QTime hora(0, 0);
        if (sep >= 0) {
            const auto h = leHora(QStringView(t).mid(sep + 1));
            if (!h) return std::nullopt;
            hora = *h;
        }
        return Valor(QDateTime(*data, hora));
    }
    case TipoCampo::Hora: {
        const auto h = leHora(t);
        if (!h) return std::nullopt;
        return Valor(*h);
    }
    case TipoCampo::Logico: {
        const QString u = t.toUpper();
        // Compared upper-cased, so "true", "t" and "1" all read as true.
        if (u == u"TRUE" || u == u"1" || u == u"T") return Valor(true);
        if (u == u"FALSE" || u == u"0" || u == u"F") return Valor(false);
        return std::nullopt;
    }
    case TipoCampo::Binario: {
        // Hex is tried first, so an even number of hex digits is read as hex even when it is also
        // valid Base64: "ABCD" gives two bytes, not three.
        const QByteArray b = t.toLatin1();
        static const QRegularExpression hex(QStringLiteral("^(?:[0-9A-Fa-f]{2})*$"));
        if (hex.match(t).hasMatch()) return Valor(QByteArray::fromHex(b));
        auto r = QByteArray::fromBase64Encoding(b, QByteArray::AbortOnBase64DecodingErrors);
        if (!r) return std::nullopt;
        return Valor(*r);
    }
    default: break;
    }
    return std::nullopt;
}

// Type names in Portuguese, used only in the invalid-value message of leLinhas.
QString nomeTipo(TipoCampo t) {
    switch (t) {
    case TipoCampo::Texto: return QStringLiteral("texto");
    case TipoCampo::Memo: return QStringLiteral("memo");
    case TipoCampo::Inteiro: return QStringLiteral("inteiro");
    case TipoCampo::Decimal: return QStringLiteral("decimal");
    case TipoCampo::Real: return QStringLiteral("real");
    case TipoCampo::Data: return QStringLiteral("data");
    case TipoCampo::DataHora: return QStringLiteral("data e hora");
    case TipoCampo::Hora: return QStringLiteral("hora");
    case TipoCampo::Logico: return QStringLiteral("lógico");
    case TipoCampo::Binario: return QStringLiteral("binário");
    }
    return QString();
}

// Packets without a declared encoding are UTF-8 by the XML rules; older files of the suite wrote
// them in the Windows code page all the same. Those are recognised by not being valid UTF-8.
bool precisaCodigoWindows(const QByteArray &doc) {
    // A byte-order mark, or an encoding named inside the declaration (searched only up to its
    // "?>"), lets the reader decide the encoding on its own.
    if (doc.startsWith("\xEF\xBB\xBF") || doc.startsWith("\xFF\xFE") || doc.startsWith("\xFE\xFF")) return false;
    if (doc.startsWith("<?xml")) {
        const qsizetype fim = doc.indexOf("?>");
        if (fim > 0 && doc.left(fim).contains("encoding")) return false;
    }
    // The whole buffer is decoded in a single call, so an invalid UTF-8 sequence anywhere in it
    // sets hasError.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decodificado = utf8.decode(doc); // the conversion runs here
    return utf8.hasError();
}

// Intermediate result of lePacote: fields in document order, rows as read with their raw RowState,
// and the CHANGE_LOG text. temChangeLog tells an empty log apart from an absent one.
struct Pacote {
    QList<DefinicaoCampo> campos;
    std::vector<LinhaLida> linhas;
    QString changeLog;
    bool temChangeLog = false;
};

// A name as the clerk's support team can read it in a message: control characters (which a damaged
// document may carry inside a name) shown as their code, and cut after 60 characters.
QString visivel(QStringView nome) {
    QString r;
    for (QChar c : nome.left(60)) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            r += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            r += c;
    }
    if (nome.size() > 60) r += QStringLiteral("...");
    return r;
}

// The next child element of the current one: true at its start, false at the end of the current one.
// Between elements only blanks and comments belong to a packet; any other text, processing instruction,
// document type or entity is a damaged document.
bool proximoFilho(QXmlStreamReader &x, QStringView pai) {
    // Called in a loop per parent. Each true return leaves the reader on a child's start, and the
    // caller must consume that child to its end before calling again; a false return has consumed
    // the parent's end tag. Every failing case throws, so no case falls through.
    for (;;) {
        switch (x.readNext()) {
        case QXmlStreamReader::StartElement: return true;
        case QXmlStreamReader::EndElement: return false;
        case QXmlStreamReader::Comment: continue;
        case QXmlStreamReader::Characters:
            if (x.isWhitespace()) continue;
            falha(x, QStringLiteral("texto inesperado dentro de %1").arg(pai));
        case QXmlStreamReader::Invalid:
            // verificaLeitor throws with the reader's own message when it has one; only otherwise
            // does the generic message apply.
            verificaLeitor(x);
            falha(x, QStringLiteral("documento incompleto"));
        case QXmlStreamReader::EndDocument: falha(x, QStringLiteral("documento incompleto"));
        default: falha(x, QStringLiteral("conteúdo inesperado dentro de %1").arg(pai));
        }
    }
}

[[noreturn]] void elementoInesperado(const QXmlStreamReader &x, QStringView pai) {
    falha(x, QStringLiteral("elemento '%1' inesperado dentro de %2").arg(visivel(x.name()), pai));
}

// Every attribute of the current element is one of `conhecidos` (as the suite writes them).
void verificaAtributos(const QXmlStreamReader &x, std::initializer_list<QLatin1String> conhecidos) {
    // Names are compared exactly, case included; an empty list, as for METADATA, refuses every
    // attribute.
    for (const QXmlStreamAttribute &a : x.attributes()) {
        bool ok = false;
        for (QLatin1String c : conhecidos) ok = ok || a.name() == c;
        if (!ok) falha(x, QStringLiteral("atributo '%1' desconhecido em %2").arg(visivel(a.name()), x.name()));
    }
}

// An element that holds nothing (no attribute, no child): the packet's frame elements.
void semFilhos(QXmlStreamReader &x) {
    // Called after the caller has read the element's attributes: it consumes up to the end tag and
    // refuses any child element or non-blank text.
    const QString nome = x.name().toString();
    if (proximoFilho(x, nome)) elementoInesperado(x, nome);
}

// A name XML allows (a damaged document may carry control bytes inside one, which a lenient reader passes).
bool nomeAtributoValido(QStringView nome) {
    if (nome.isEmpty()) return false;
    const QChar p = nome.front();
    if (!(p.isLetter() || p == u'_' || p == u':')) return false;
    for (QChar c : nome)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.' || c == u':')) return false;
    return true;
}

void leMetadados(QXmlStreamReader &x, Pacote &p, QHash<QString, int> &porAtributo) {
    // The order is fixed: FIELDS first and only once, then PARAMS at most once. Anything else,
    // including PARAMS before FIELDS or a second FIELDS, is rejected.
    verificaAtributos(x, {});
    bool temCampos = false, temParametros = false;
    while (proximoFilho(x, u"METADATA")) {
        if (x.name() == u"FIELDS" && !temCampos && !temParametros) {
            temCampos = true;
            verificaAtributos(x, {});
            while (proximoFilho(x, u"FIELDS")) {
                if (x.name() != u"FIELD") elementoInesperado(x, u"FIELDS");
                verificaAtributos(x, {QLatin1String("attrname"), QLatin1String("fieldname"), QLatin1String("fieldtype"),
                                      QLatin1String("WIDTH"), QLatin1String("DECIMALS"), QLatin1String("SUBTYPE"),
                                      QLatin1String("required"), QLatin1String("readonly"), QLatin1String("hidden"),
                                      QLatin1String("linkfield")});
                QString atributo;
                DefinicaoCampo d = leCampo(x, atributo);
                if (!nomeAtributoValido(atributo))
                    falha(x, QStringLiteral("o nome de campo '%1' não é um nome XML").arg(visivel(atributo)));
                // Column names are compared case-insensitively, so "Valor" and "VALOR" fail as a
                // duplicate.
                for (const DefinicaoCampo &outro : p.campos)
                    if (outro.nome.compare(d.nome, Qt::CaseInsensitive) == 0)
                        falha(x, QStringLiteral("campo %1 definido duas vezes").arg(visivel(d.nome)));
                // The key is the attrname, not the column name, because ROW attributes use the
                // attrname; the value is the field's index.
                porAtributo.insert(atributo, static_cast<int>(p.campos.size()));
                p.campos.push_back(d);
                // The suite describes a field further with PARAM children (its origin...): nothing else.
                while (proximoFilho(x, u"FIELD")) {
                    if (x.name() != u"PARAM") elementoInesperado(x, u"FIELD");
                    verificaAtributos(x, {QLatin1String("Name"), QLatin1String("Value"), QLatin1String("Type"),
                                          QLatin1String("Roundtrip")});
                    semFilhos(x);
                }
            }
        } else if (x.name() == u"PARAMS" && temCampos && !temParametros) {
            temParametros = true;
            // Parameters of the table are named freely (LCID, CHANGE_LOG, DEFAULT_ORDER...), but by names.
            const QXmlStreamAttributes a = x.attributes();
            // Any valid XML name is accepted here, but CHANGE_LOG is the only parameter used.
            for (const QXmlStreamAttribute &at : a)
                if (!nomeAtributoValido(at.name()))
                    falha(x, QStringLiteral("atributo '%1' desconhecido em PARAMS").arg(visivel(at.name())));
            if (a.hasAttribute(QLatin1String("CHANGE_LOG"))) {
                p.temChangeLog = true;
                p.changeLog = a.value(QLatin1String("CHANGE_LOG")).toString();
            }
            semFilhos(x);
        } else {
            elementoInesperado(x, u"METADATA");
        }
    }
    if (!temCampos) falha(x, QStringLiteral("METADATA sem FIELDS"));
    verificaLeitor(x);
}

void leLinhas(QXmlStreamReader &x, Pacote &p, const QHash<QString, int> &porAtributo) {
    verificaAtributos(x, {});
    const int n = static_cast<int>(p.campos.size());
    // Rows name their attributes in the order of the fields as a rule: guessing the next field saves a
    // hash lookup (and a string copy) per value.
    QVector<QString> nomes(n);
    // nomes inverts porAtributo, from index to attrname, for the guess below.
    for (auto it = porAtributo.begin(); it != porAtributo.end(); ++it) nomes[it.value()] = it.key();
    while (proximoFilho(x, u"ROWDATA")) {
        if (x.name() != u"ROW") elementoInesperado(x, u"ROWDATA");
        LinhaLida l;
        l.valores.resize(n);
        l.presente.fill(false, n);
        // palpite is the field after the last one matched. With fields A, B, C and a ROW holding A
        // then C, A matches guess 0; guess 1 is B, so C goes through the hash.
        int palpite = 0;
        const QXmlStreamAttributes atributos = x.attributes();
        for (const QXmlStreamAttribute &a : atributos) {
            const QStringView nome = a.name();
            // RowState is not a field; salvaDataPacket refuses a field of that name, so the two
            // never clash in written packets.
            if (nome == u"RowState") {
                bool ok = false;
                l.estado = a.value().trimmed().toInt(&ok);
                if (!ok || l.estado < 0) falha(x, QStringLiteral("RowState '%1' inválido").arg(a.value()));
                continue;
            }
            int i = -1;
            if (palpite < n && nomes[palpite] == nome) {
                i = palpite;
            } else {
                i = porAtributo.value(nome.toString(), -1);
                // Last resort: a case-insensitive scan over the attrnames, so "valor" finds the
                // field "VALOR".
                if (i < 0) {
                    for (int k = 0; k < n; ++k)
                        if (nome.compare(nomes[k], Qt::CaseInsensitive) == 0) { i = k; break; }
                }
            }
            // A value of no column of the packet: damaged (a value must never be dropped unseen).
            if (i < 0) falha(x, QStringLiteral("atributo '%1' desconhecido em ROW: o pacote não tem esse campo").arg(visivel(nome)));
            // Reached when two attributes resolve to the same field, such as "valor" and "VALOR"
            // through the case-insensitive scan.
            if (l.presente[i]) falha(x, QStringLiteral("campo %1 repetido em ROW").arg(visivel(nome)));
            palpite = i + 1;
            const DefinicaoCampo &d = p.campos[i];
            const QString texto = a.value().toString();
            auto v = leValor(d, texto);
            if (!v)
                falha(x, QStringLiteral("valor '%1' inválido para o campo %2 (%3)").arg(texto, d.nome, nomeTipo(d.tipo)));
            l.valores[i] = std::move(*v);
            l.presente[i] = true;
        }
        p.linhas.push_back(std::move(l));
        // Consumes the ROW's end tag, so a ROW with child elements fails.
        semFilhos(x);
    }
    verificaLeitor(x);
}

Pacote lePacote(const QByteArray &documento) {
    QXmlStreamReader x;
    if (precisaCodigoWindows(documento)) {
        // If this Qt build has no windows-1252 codec, the bytes are read as Latin-1 instead.
        QStringDecoder windows("windows-1252");
        const QString texto = windows.isValid() ? windows.decode(documento) : QString::fromLatin1(documento);
        // Fed back as UTF-8 bytes: the declaration names no encoding, so UTF-8 is what the reader expects.
        x.addData(texto.toUtf8());
    } else {
        x.addData(documento);
    }
    Pacote p;
    QHash<QString, int> porAtributo;
    // Before the root: the declaration, blanks and comments only.
    for (bool raiz = false; !raiz;) {
        switch (x.readNext()) {
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::Comment: break;
        case QXmlStreamReader::Characters:
            if (!x.isWhitespace()) falha(x, QStringLiteral("texto antes do elemento raiz"));
            break;
        case QXmlStreamReader::StartElement: raiz = true; break;
        case QXmlStreamReader::Invalid:
            verificaLeitor(x);
            throw ErroDocumento(QStringLiteral("documento vazio"));
        case QXmlStreamReader::EndDocument: throw ErroDocumento(QStringLiteral("documento vazio"));
        default: falha(x, QStringLiteral("conteúdo inesperado antes do elemento raiz"));
        }
    }
    if (x.name() != u"DATAPACKET") falha(x, QStringLiteral("o elemento raiz é '%1', e não 'DATAPACKET'").arg(visivel(x.name())));
    verificaAtributos(x, {QLatin1String("Version")});
    // Version must be exactly "2.0", with no surrounding blanks.
    if (x.attributes().value(QLatin1String("Version")) != u"2.0")
        falha(x, QStringLiteral("DATAPACKET sem Version=\"2.0\""));
    bool temMetadados = false, temLinhas = false;
    while (proximoFilho(x, u"DATAPACKET")) {
        if (x.name() == u"METADATA" && !temMetadados) {
            leMetadados(x, p, porAtributo);
            temMetadados = true;
            // Checked right after METADATA, so FIELDS without any FIELD fails before any rows are
            // read.
            if (p.campos.isEmpty()) falha(x, QStringLiteral("o pacote não define nenhum campo"));
        } else if (x.name() == u"ROWDATA" && temMetadados && !temLinhas) {
            leLinhas(x, p, porAtributo);
            temLinhas = true;
        } else if (x.name() == u"ROWDATA" && !temMetadados) {
            falha(x, QStringLiteral("ROWDATA antes de METADATA"));
        } else if (x.name() == u"METADATA") {
            falha(x, QStringLiteral("METADATA repetido"));
        } else {
            elementoInesperado(x, u"DATAPACKET");
        }
    }
    verificaLeitor(x);
    // Whatever follows the root must still be well-formed (comments, blanks).
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::Characters && !x.isWhitespace()) falha(x, QStringLiteral("texto depois do elemento raiz"));
        if (t == QXmlStreamReader::ProcessingInstruction || t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference)
            falha(x, QStringLiteral("conteúdo inesperado depois do elemento raiz"));
    }
    verificaLeitor(x);
    // ROWDATA is required even when a table has no rows: the writer always emits it.
    if (!temMetadados) throw ErroDocumento(QStringLiteral("o pacote não tem METADATA"));
    if (!temLinhas) throw ErroDocumento(QStringLiteral("o pacote não tem ROWDATA"));
    return p;
}

// Turns the rows read, with their RowState bits, into rows of the table with their change-log state.
QVector<Tabela::Linha> resolveAlteracoes(Pacote &p) {
    const int n = static_cast<int>(p.linhas.size());
    // versaoDe links a change row to the row it changes. A chain, such as a change of a change,
    // ends at a root row, which is the only one emitted.
    std::vector<int> versaoDe(n, -1); // row -> the row it is a newer version of
    if (p.temChangeLog) {
        const QStringList partes = p.changeLog.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // CHANGE_LOG is read as triples whose first two numbers are 1-based row numbers: the
        // changed row, then the row it replaces; the third number is not used. "3 1 8" links row
        // index 2 to row index 0. If the count is not a multiple of three the whole log is
        // ignored; a triple with a bad number is skipped.
        if (partes.size() % 3 == 0) {
            for (qsizetype k = 0; k + 2 < partes.size(); k += 3) {
                bool ok1 = false, ok2 = false;
                const int registro = partes[k].toInt(&ok1) - 1;
                const int original = partes[k + 1].toInt(&ok2) - 1;
                if (!ok1 || !ok2 || registro < 0 || registro >= n || original < 0 || original >= n || registro == original)
                    continue;
                versaoDe[registro] = original;
            }
        }
    }
    // pareado marks an original that already has a change row, so the positional fallback below
    // does not give it a second one.
    std::vector<bool> pareado(n, false); // an original row that already has its changed row
    for (int i = 0; i < n; ++i)
        if (versaoDe[i] >= 0) pareado[versaoDe[i]] = true;
    for (int i = 0; i < n; ++i) {
        const int e = p.linhas[i].estado;
        // Fallback for modified rows the log did not link. A row marked both inserted and modified
        // stays a row of its own and is treated as inserted.
        if (versaoDe[i] >= 0 || !(e & EstadoModificado) || (e & EstadoInserido)) continue;
        int alvo = -1;
        // The row just before is preferred, as the writer puts each change right after its
        // original; otherwise the first unpaired original earlier in the packet. With no
        // candidate, the row stays unlinked and becomes a plain row holding only the fields it
        // carried.
        if (i > 0 && (p.linhas[i - 1].estado & EstadoOriginal) && !pareado[i - 1] && versaoDe[i - 1] < 0) {
            alvo = i - 1;
        } else {
            for (int j = 0; j < i; ++j)
                if ((p.linhas[j].estado & EstadoOriginal) && !pareado[j] && versaoDe[j] < 0) { alvo = j; break; }
        }
        if (alvo >= 0) {
            versaoDe[i] = alvo;
            pareado[alvo] = true;
        }
    }

    auto raiz = [&](int i) {
        // The walk stops after at most n + 1 steps, so a cycle in the log cannot loop forever.
        for (int passos = 0; versaoDe[i] >= 0 && passos <= n; ++passos) i = versaoDe[i];
        return i;
    };
    std::vector<std::vector<int>> versoes(n);
    for (int i = 0; i < n; ++i)
        if (versaoDe[i] >= 0) versoes[raiz(i)].push_back(i); // ascending: rows are visited in order

    QVector<Tabela::Linha> saida;
    saida.reserve(n);
    // Only roots are emitted, in document order. Each gets its versions' present fields applied in
    // row order, so a later change wins over an earlier one.
    for (int i = 0; i < n; ++i) {
        if (versaoDe[i] >= 0) continue;
        const LinhaLida &base = p.linhas[i];
        QVector<Valor> valores = base.valores;
        bool apagada = base.estado & EstadoApagado;
        for (int v : versoes[i]) {
            const LinhaLida &nova = p.linhas[v];
            for (int c = 0; c < valores.size(); ++c)
                if (nova.presente[c]) valores[c] = nova.valores[c];
            if (nova.estado & EstadoApagado) apagada = true;
        }
        Tabela::Linha l;
        if (base.estado & EstadoInserido) {
            if (apagada) continue; // inserted and deleted again: never existed
            l.estado = EstadoLinha::Inserida;
            l.valores = std::move(valores);
        } else if (apagada) {
            l.estado = EstadoLinha::Apagada;
            l.originais = base.valores;
            l.valores = std::move(valores);
        } else if (!versoes[i].empty()) {
            l.estado = EstadoLinha::Modificada;
            l.originais = base.valores;
            l.valores = std::move(valores);
        } else {
            l.valores = std::move(valores);
        }
        saida.push_back(std::move(l));
    }
    return saida;
}

} // namespace

QByteArray salvaDataPacket(const Tabela &tabela, bool mesclarAlteracoes) {
    // Every name must be writable as an attribute, and "RowState" is reserved for the row state.
    // The check runs before any byte is built, so a refused table produces nothing.
    for (const DefinicaoCampo &d : tabela.campos())
        if (!nomeXmlValido(d.nome) || d.nome == u"RowState")
            throw std::invalid_argument(
                QStringLiteral("Campo '%1' não pode ser gravado em XML").arg(d.nome).toStdString());
    QByteArray saida;
    // Only a size guess: a quarter of 64 bytes per value, plus room for the frame.
    saida.reserve(256 + tabela.linhas().size() * 64 * std::max<qsizetype>(1, tabela.campos().size()) / 4);
    saida += "<?xml version=\"1.0\" standalone=\"yes\"?>\n";
    saida += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (int i = 0; i < tabela.campos().size(); ++i) escreveCampo(saida, tabela, i);
    // PARAMS is always written empty, so the packet carries no CHANGE_LOG; on reading, each change
    // row is paired with the original written just before it.
    saida += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    for (const Tabela::Linha &l : tabela.linhas()) {
        // Merged output writes each live row's current values with no RowState and drops deleted
        // rows, giving a plain table.
        if (mesclarAlteracoes) {
            if (l.estado != EstadoLinha::Apagada) escreveLinha(saida, tabela, l.valores, 0);
            continue;
        }
        switch (l.estado) {
        case EstadoLinha::Inalterada: escreveLinha(saida, tabela, l.valores, 0); break;
        case EstadoLinha::Inserida: escreveLinha(saida, tabela, l.valores, EstadoInserido); break;
        case EstadoLinha::Modificada:
            // A modified row becomes two ROWs in this order: the original (RowState 1), then its
            // changes (RowState 8). This is the adjacency resolveAlteracoes relies on when there
            // is no CHANGE_LOG.
            escreveLinha(saida, tabela, l.originais, EstadoOriginal);
            escreveAlteracao(saida, tabela, l);
            break;
        // A deleted row is written with its original values; its current values are not kept.
        case EstadoLinha::Apagada: escreveLinha(saida, tabela, l.originais, EstadoApagado); break;
        }
    }
    saida += "</ROWDATA></DATAPACKET>\n";
    return saida;
}

void carregaDataPacket(const QByteArray &documento, Tabela &tabela) {
    // Everything is read into a separate table first; tabela is replaced only at the end, so an
    // ErroDocumento from lePacote leaves it unchanged.
    Pacote p = lePacote(documento);
    Tabela nova(p.campos);
    for (Tabela::Linha &l : resolveAlteracoes(p)) nova.anexaLinha(std::move(l));
    tabela.substituiPor(std::move(nova));
}

void salvaDataPacketArquivo(const Tabela &tabela, const QString &caminho, bool mesclarAlteracoes) {
    const QByteArray dados = salvaDataPacket(tabela, mesclarAlteracoes);
    // Whole or not at all: a full disk must not leave a log cut at a buffer's size in place of the old one.
    QString erro;
    // erro receives the reason, which is thrown with the path as a runtime_error.
    if (!gravaArquivoInteiro(caminho, dados, erro))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(caminho, erro).toStdString());
}

void carregaDataPacketArquivo(const QString &caminho, Tabela &tabela) {
    // Only ErroDocumento is rewrapped with the file name; an error from reading the file itself
    // propagates unchanged.
    const QByteArray dados = leArquivoInteiro(caminho);
    try {
        carregaDataPacket(dados, tabela);
    } catch (const ErroDocumento &e) {
        // Built from detalhe rather than the full message, so the position is added only once,
        // after the file name: "Documento XML inválido: ... no arquivo \"x\" (linha 3, coluna 7)".
        throw ErroDocumento(QStringLiteral("%1 no arquivo \"%2\"").arg(e.detalhe(), caminho), e.linha(), e.coluna());
    }
}
