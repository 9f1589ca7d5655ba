/*
 * Holds one nullable cell value as a std::variant and converts it on demand. texto renders any
 * alternative in the program's fixed text form, with comma decimals and dd/MM/yyyy dates. The
 * typed getters return their own alternative or parse a QString, and raise ErroConversao when the
 * text or an incompatible alternative cannot be converted. real and logico fall back on dinheiro
 * and inteiro, so those methods' parsing rules carry over to them.
 */
#include "data/valor.h"

namespace {

QString textoReal(double d) {
    // Fifteen significant digits come first, then fixed notation with ten decimals when that gave
    // an exponent: 1e-6 comes out as '1e-06', then '0.0000010000', then '0.000001' after trimming,
    // and '0,000001' after the comma swap.
    QString s = QString::number(d, 'g', 15);
    if (s.contains(u'e') || s.contains(u'E')) s = QString::number(d, 'f', 10);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    return s.replace(u'.', u',');
}

QString textoDinheiro(Dinheiro d) {
    // The four decimals from Dinheiro are trimmed back: given a comma decimal such as '1234,5000',
    // the loops leave '1234,5', and '7,0000' ends as '7'.
    QString s = d.formata(4);
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u',')) s.chop(1);
    return s;
}

// "dd/MM/yyyy", as QDate::toString writes it, without reading a format on every call: the files turn the
// dates of every row of a capital's month into text (keys, fields). Years outside 1 to 9999 go through
// Qt, which writes them its own way.
QString textoData(const QDate &d) {
    const int ano = d.year();
    if (ano < 1 || ano > 9999) return d.toString(QStringLiteral("dd/MM/yyyy"));
    const int dia = d.day(), mes = d.month();
    // Each field is written at a fixed width from its digits: day 5, month 3 and year 987 give
    // '05/03/0987', the same zero padding the Qt format would produce.
    const char16_t texto[10] = {char16_t(u'0' + dia / 10), char16_t(u'0' + dia % 10), u'/', char16_t(u'0' + mes / 10),
                                char16_t(u'0' + mes % 10), u'/', char16_t(u'0' + ano / 1000), char16_t(u'0' + ano / 100 % 10),
                                char16_t(u'0' + ano / 10 % 10), char16_t(u'0' + ano % 10)};
    return QString(reinterpret_cast<const QChar *>(texto), 10);
}

// Tries dd/MM/yyyy, then yyyy-MM-dd, then the unpadded d/M/yyyy, each on the first ten characters
// of the trimmed text, so a trailing time such as ' 10:00:00' is ignored. The error names the
// untrimmed input.
QDate lerData(const QString &s) {
    const QString t = s.trimmed();
    QDate d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) d = QDate::fromString(t.left(10), QStringLiteral("d/M/yyyy"));
    if (!d.isValid())
        throw ErroConversao(QStringLiteral("'%1' não é uma data válida").arg(s), s);
    return d;
}

} // namespace

QString Valor::texto() const {
    return std::visit([](const auto &v) -> QString {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) return QString();
        else if constexpr (std::is_same_v<T, QString>) return v;
        else if constexpr (std::is_same_v<T, int64_t>) return QString::number(v);
        else if constexpr (std::is_same_v<T, Dinheiro>) return textoDinheiro(v);
        else if constexpr (std::is_same_v<T, double>) return textoReal(v);
        else if constexpr (std::is_same_v<T, QDate>) return textoData(v);
        else if constexpr (std::is_same_v<T, QDateTime>) {
            // A date-time at exactly midnight is written as a bare date, matching how dataHora
            // turns a date into a midnight date-time.
            if (v.time() == QTime(0, 0)) return textoData(v.date());
            return v.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        } else if constexpr (std::is_same_v<T, QTime>) return v.toString(QStringLiteral("HH:mm:ss"));
        else if constexpr (std::is_same_v<T, bool>) return v ? QStringLiteral("True") : QStringLiteral("False");
        else return QString::fromLatin1(v);
    }, d_);
}

int64_t Valor::inteiro() const {
    return std::visit([this](const auto &v) -> int64_t {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) return 0;
        else if constexpr (std::is_same_v<T, int64_t>) return v;
        else if constexpr (std::is_same_v<T, Dinheiro>) return v.escalado() / Dinheiro::ESCALA;
        else if constexpr (std::is_same_v<T, double>) return static_cast<int64_t>(v);
        else if constexpr (std::is_same_v<T, bool>) return v ? 1 : 0;
        else if constexpr (std::is_same_v<T, QString>) {
            const QString t = v.trimmed();
            if (t.isEmpty()) return 0;
            bool ok = false;
            // toLongLong accepts no decimal comma or grouping, so '12,0' throws here even though
            // dinheiro would read it.
            const qlonglong n = t.toLongLong(&ok);
            if (!ok) throw ErroConversao(QStringLiteral("'%1' não é um número inteiro válido").arg(v), v);
            return n;
        } else {
            const QString t = texto();
            throw ErroConversao(QStringLiteral("'%1' não é um número inteiro válido").arg(t), t);
        }
    }, d_);
}

Dinheiro Valor::dinheiro() const {
    return std::visit([](const auto &v) -> Dinheiro {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) return Dinheiro();
        else if constexpr (std::is_same_v<T, int64_t>) return Dinheiro::deInteiro(v);
        else if constexpr (std::is_same_v<T, Dinheiro>) return v;
        else if constexpr (std::is_same_v<T, double>) return Dinheiro::deDouble(v);
        else if constexpr (std::is_same_v<T, QString>) {
            if (v.trimmed().isEmpty()) return Dinheiro();
            // The comma reading is tried first, so a text valid under both separators follows the
            // program's comma convention; the dot is only the fallback.
            if (auto d = Dinheiro::analisa(v, u',')) return *d;
            if (auto d = Dinheiro::analisa(v, u'.')) return *d;
            throw ErroConversao(QStringLiteral("'%1' não é um valor numérico válido").arg(v), v);
        } else if constexpr (std::is_same_v<T, bool>) return Dinheiro::deInteiro(v ? 1 : 0);
        else {
            throw ErroConversao(QStringLiteral("valor não numérico"), QString());
        }
    }, d_);
}

double Valor::real() const {
    // Only a stored double skips the exact money path; every other alternative, strings included,
    // goes through dinheiro and inherits its rules and exceptions.
    if (const double *d = std::get_if<double>(&d_)) return *d;
    return dinheiro().paraDouble();
}

QDate Valor::data() const {
    if (nulo()) return QDate();
    if (const QDate *d = std::get_if<QDate>(&d_)) return *d;
    if (const QDateTime *d = std::get_if<QDateTime>(&d_)) return d->date();
    if (const QString *s = std::get_if<QString>(&d_)) return s->trimmed().isEmpty() ? QDate() : lerData(*s);
    const QString t = texto();
    throw ErroConversao(QStringLiteral("'%1' não é uma data válida").arg(t), t);
}

QDateTime Valor::dataHora() const {
    if (nulo()) return QDateTime();
    if (const QDateTime *d = std::get_if<QDateTime>(&d_)) return *d;
    if (const QDate *d = std::get_if<QDate>(&d_)) return QDateTime(*d, QTime(0, 0));
    if (const QString *s = std::get_if<QString>(&d_)) {
        if (s->trimmed().isEmpty()) return QDateTime();
        // The full date-time format is tried first; failing that, the text must be a date and
        // becomes midnight, and lerData raises when it is neither.
        QDateTime dt = QDateTime::fromString(s->trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (dt.isValid()) return dt;
        return QDateTime(lerData(*s), QTime(0, 0));
    }
    const QString t = texto();
    throw ErroConversao(QStringLiteral("'%1' não é uma data válida").arg(t), t);
}

QTime Valor::hora() const {
    if (const QTime *t = std::get_if<QTime>(&d_)) return *t;
    if (const QDateTime *d = std::get_if<QDateTime>(&d_)) return d->time();
    // Never throws: an unparsable string, NULL or any other alternative yields an invalid QTime.
    if (const QString *s = std::get_if<QString>(&d_)) return QTime::fromString(s->trimmed(), QStringLiteral("HH:mm:ss"));
    return QTime();
}

bool Valor::logico() const {
    if (const bool *b = std::get_if<bool>(&d_)) return *b;
    if (const QString *s = std::get_if<QString>(&d_)) {
        const QString t = s->trimmed().toUpper();
        return t == u"TRUE" || t == u"S" || t == u"1" || t == u"T";
    }
    if (nulo()) return false;
    // A number counts as true when its integer part is non-zero, so money of 0,5 is false; dates
    // and times throw through inteiro.
    return inteiro() != 0;
}

QByteArray Valor::bytes() const {
    if (const QByteArray *b = std::get_if<QByteArray>(&d_)) return *b;
    if (const QString *s = std::get_if<QString>(&d_)) return s->toUtf8();
    return texto().toUtf8();
}
