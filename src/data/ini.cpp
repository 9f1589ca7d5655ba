#include "data/ini.h"

#include "data/gravaarquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtDebug>

ErroConfiguracao::ErroConfiguracao(const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}

namespace {

// Windows-1252 bytes of `texto`, one character at a time; characters outside the code page become "?".
// The encoder alone would write the control character SUB for most of them (Windows programs show a box)
// and drop some without a trace (U+FEFF, zero-width spaces): a line "\uFEFF[x]", read as a key, would
// come back as the section "[x]". Blanks outside the code page become blanks.
QByteArray paraWindows1252(const QString &texto) {
    QStringEncoder enc("windows-1252", QStringConverter::Flag::Stateless);
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const qsizetype n = (texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) ? 2 : 1;
        const QByteArray b = enc.encode(QStringView(texto).mid(i, n));
        if (b.size() == 1 && (b[0] != '\x1A' || texto[i] == QChar(0x1A))) bytes += b;
        // A blank of another code page stays a blank, so that a line keeps its meaning: "\u2003[x]" is the
        // section "[x]" when read and must not come back as the key "?[x]".
        else bytes += (n == 1 && texto[i].isSpace()) ? ' ' : '?';
        i += n - 1;
    }
    return bytes;
}

QString semAspas(const QString &valor) {
    if (valor.size() >= 2) {
        const QChar q = valor.front();
        if ((q == u'"' || q == u'\'') && valor.back() == q) return valor.mid(1, valor.size() - 2);
    }
    return valor;
}

bool mesmoNome(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

ArquivoIni::ArquivoIni(const QString &caminho) : caminho_(caminho) { carrega(); }

void ArquivoIni::carrega() {
    linhas_.clear();
    QFile f(caminho_);
    existe_ = f.exists();
    if (!existe_) return;
    if (!f.open(QIODevice::ReadOnly)) {
        qWarning() << "INI file" << caminho_ << "exists but cannot be read:" << f.errorString();
        return;
    }
    QByteArray bytes = f.readAll();
    QString texto;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        texto = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    } else {
        QStringDecoder dec("windows-1252");
        texto = dec.decode(bytes);
    }
    QStringList partes = texto.split(u'\n');
    // A final line end does not start another line.
    if (!partes.isEmpty() && partes.back().isEmpty()) partes.removeLast();
    linhas_.reserve(partes.size());
    for (QString &s : partes) {
        if (s.endsWith(u'\r')) s.chop(1);
        Linha l;
        l.texto = s;
        const QString t = s.trimmed();
        if (t.isEmpty() || t.startsWith(u';')) {
            l.tipo = Tipo::Outra;
        } else if (t.startsWith(u'[')) {
            const qsizetype fim = t.indexOf(u']');
            // A header without "]" is not a section (Windows skips it).
            if (fim > 0) {
                l.tipo = Tipo::Secao;
                l.nome = t.mid(1, fim - 1).trimmed();
            }
        } else {
            l.tipo = Tipo::Chave;
            const qsizetype igual = t.indexOf(u'=');
            if (igual < 0) {
                l.nome = t;
            } else {
                l.nome = t.left(igual).trimmed();
                l.valor = t.mid(igual + 1).trimmed();
            }
        }
        linhas_.push_back(std::move(l));
    }
}

int ArquivoIni::indiceSecao(const QString &secao) const {
    const QString nome = secao.trimmed();
    for (int i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].tipo == Tipo::Secao && mesmoNome(linhas_[i].nome, nome)) return i;
    return -1;
}

int ArquivoIni::indiceChave(int inicio, const QString &chave) const {
    const QString nome = chave.trimmed();
    for (int i = inicio + 1; i < linhas_.size() && linhas_[i].tipo != Tipo::Secao; ++i)
        if (linhas_[i].tipo == Tipo::Chave && mesmoNome(linhas_[i].nome, nome)) return i;
    return -1;
}

QString ArquivoIni::le(const QString &secao, const QString &chave, const QString &padrao) const {
    const int s = indiceSecao(secao);
    if (s < 0) return padrao;
    const int k = indiceChave(s, chave);
    if (k < 0) return padrao;
    return semAspas(linhas_[k].valor);
}

bool ArquivoIni::temSecao(const QString &secao) const { return indiceSecao(secao) >= 0; }

bool ArquivoIni::temChave(const QString &secao, const QString &chave) const {
    const int s = indiceSecao(secao);
    return s >= 0 && indiceChave(s, chave) >= 0;
}

QStringList ArquivoIni::secoes() const {
    QStringList r;
    for (const Linha &l : linhas_)
        if (l.tipo == Tipo::Secao && !r.contains(l.nome, Qt::CaseInsensitive))
            r << l.nome;
    return r;
}

QStringList ArquivoIni::chaves(const QString &secao) const {
    QStringList r;
    const int s = indiceSecao(secao);
    if (s < 0) return r;
    for (int i = s + 1; i < linhas_.size() && linhas_[i].tipo != Tipo::Secao; ++i)
        if (linhas_[i].tipo == Tipo::Chave && !r.contains(linhas_[i].nome, Qt::CaseInsensitive))
            r << linhas_[i].nome;
    return r;
}

void ArquivoIni::grava(const QString &secao, const QString &chave, const QString &valor) {
    QString v = valor;
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString nomeSecao = secao.trimmed();
    const QString nomeChave = chave.trimmed();

    int s = indiceSecao(nomeSecao);
    if (s < 0) {
        Linha cab;
        cab.tipo = Tipo::Secao;
        cab.nome = nomeSecao;
        cab.texto = u'[' + nomeSecao + u']';
        linhas_.push_back(cab);
        s = linhas_.size() - 1;
    }
    const int k = indiceChave(s, nomeChave);
    if (k >= 0) {
        Linha &l = linhas_[k];
        l.texto = l.nome + u'=' + v;
        l.valor = v.trimmed();
        return;
    }
    // After the last key of the section, so that the blank lines separating it from the next stay there.
    int pos = s;
    for (int i = s + 1; i < linhas_.size() && linhas_[i].tipo != Tipo::Secao; ++i)
        if (linhas_[i].tipo == Tipo::Chave) pos = i;
    Linha nova;
    nova.tipo = Tipo::Chave;
    nova.nome = nomeChave;
    nova.valor = v.trimmed();
    nova.texto = nomeChave + u'=' + v;
    linhas_.insert(pos + 1, nova);
}

void ArquivoIni::salva() {
    QByteArray bytes;
    for (const Linha &l : linhas_) {
        bytes += paraWindows1252(l.texto);
        bytes += "\r\n";
    }
    const QFileInfo info(caminho_);
    QDir().mkpath(info.absolutePath());
    // Written whole or not at all: a full disk leaves the previous settings in place.
    QString erro;
    if (!gravaArquivoInteiro(caminho_, bytes, erro)) {
        throw ErroConfiguracao(QStringLiteral("Não foi possível gravar o arquivo de configuração \"%1\": %2")
                                   .arg(QDir::toNativeSeparators(caminho_), erro));
    }
    existe_ = true;
}
