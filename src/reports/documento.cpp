/*
 * Formats money for the reports and paints a DocumentoRelatorio onto any paged device. Pintor does
 * one paint: it opens the painter, puts a header and footer on each new page, and lays each
 * section out as a grid of wrapped cells, reprinting the column titles after a page break. It
 * keeps the last rows of the last section on the same page as the closing lines (place and date,
 * signatures). When a Paginacao is given it records the page of every row, the page of the closing
 * lines and the page count.
 */
#include "reports/documento.h"

#include "reports/pdf.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace relatorios {

// Example: formata(2) giving "-1234567,89" takes "1234567", inserts dots at index 4 and then 1,
// and returns "-1.234.567,89".
QString moeda(Dinheiro v) {
    const QString t = v.formata(2);
    const bool negativo = t.startsWith(u'-');
    QString inteiro = t.mid(negativo ? 1 : 0, t.indexOf(u',') - (negativo ? 1 : 0));
    const QString decimais = t.mid(t.indexOf(u','));
    for (int i = int(inteiro.size()) - 3; i > 0; i -= 3) inteiro.insert(i, u'.');
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + decimais;
}

namespace {

using impressao::fonte;
using impressao::mm;

// The footer band sits inside the bottom margin's line, so rows stop at limite(), AlturaRodape
// above it.
const double Margem = mm(12);
const double AlturaRodape = mm(9);
const double Folga = mm(1.2); // inner padding of a cell

class Pintor {
public:
    // Painting starts here and the first page's header and footer are drawn at once. The device is
    // already on its first page, so no newPage is called. A device that cannot begin raises
    // std::runtime_error.
    Pintor(const DocumentoRelatorio &doc, QPagedPaintDevice &d, Paginacao *paginacao)
        : doc_(doc), dispositivo_(d), impressao_(QDateTime::currentDateTime()), paginacao_(paginacao) {
        if (!p_.begin(&dispositivo_)) throw std::runtime_error("O dispositivo de impressão não está pronto.");
        largura_ = dispositivo_.width();
        altura_ = dispositivo_.height();
        novaPagina(false);
    }

    // Sections paint in order, and only the last one is told it precedes the closing lines. The
    // page count is both stored and returned.
    int pinta() {
        if (paginacao_) *paginacao_ = Paginacao();
        for (qsizetype i = 0; i < doc_.secoes.size(); ++i) secao(doc_.secoes[i], i + 1 == doc_.secoes.size());
        fechamento();
        p_.end();
        if (paginacao_) paginacao_->paginas = pagina_;
        return pagina_;
    }

private:
    double util() const { return largura_ - 2 * Margem; }
    double limite() const { return altura_ - Margem - AlturaRodape; }

    // Height of `texto` wrapped in `largura`.
    double alturaTexto(const QString &texto, const QFont &f, double largura) {
        const QFontMetricsF fm(f, &dispositivo_);
        const QRectF r = fm.boundingRect(QRectF(0, 0, largura, 1e6), Qt::TextWordWrap, texto);
        // The tall box keeps the wrap unbounded. An empty text still takes one line's height.
        return std::max(r.height(), fm.height());
    }

    // Returns true only when it started a new page, which tells `secao` to repeat the column
    // titles there.
    bool garante(double altura) {
        if (y_ + altura <= limite()) return false;
        novaPagina(true);
        return true;
    }

    // The page number goes up before the header is painted, so the header shows the page it sits
    // on. The footer's position is fixed, so it can be painted first.
    void novaPagina(bool anterior) {
        if (anterior) dispositivo_.newPage();
        ++pagina_;
        cabecalho();
        rodape();
    }

    void cabecalho() {
        p_.setPen(Qt::black);
        double x = Margem;
        const double topo = Margem;
        if (!doc_.logo.isNull()) {
            const QRectF area(Margem, topo, mm(16), mm(16));
            // The logo is scaled to fit a 16 mm square, keeping its proportions, and the text
            // starts 19 mm to its right.
            const QSizeF t = QSizeF(doc_.logo.size()).scaled(area.size(), Qt::KeepAspectRatio);
            p_.drawImage(QRectF(area.topLeft(), t), doc_.logo);
            x += mm(19);
        }
        const double direita = largura_ - Margem;
        p_.setFont(fonte(8));
        p_.drawText(QRectF(direita - mm(30), topo, mm(30), mm(5)), Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("Página: ") + QString::number(pagina_));
        double y = topo;
        QFont f = fonte(11, true);
        // The entity line is 32 mm narrower than the rest, leaving room for the 30 mm page number
        // box at the right.
        double h = alturaTexto(doc_.entidade, f, direita - x - mm(32));
        p_.setFont(f);
        p_.drawText(QRectF(x, y, direita - x - mm(32), h), Qt::TextWordWrap | Qt::AlignLeft, doc_.entidade);
        y += h + mm(1);
        f = fonte(11, true);
        h = alturaTexto(doc_.titulo, f, direita - x);
        p_.setFont(f);
        p_.drawText(QRectF(x, y, direita - x, h), Qt::TextWordWrap | Qt::AlignLeft, doc_.titulo);
        y += h;
        // Description, legal basis and period are painted in this order; empty ones take no space,
        // and only the description is bold.
        const QString *linhas[] = {&doc_.descricao, &doc_.baseLegal, &doc_.periodo};
        for (const QString *pl : linhas) {
            const QString &linha = *pl;
            if (linha.isEmpty()) continue;
            f = fonte(8, pl == &doc_.descricao);
            h = alturaTexto(linha, f, direita - x);
            p_.setFont(f);
            p_.drawText(QRectF(x, y, direita - x, h), Qt::TextWordWrap | Qt::AlignLeft, linha);
            y += h;
        }
        // With a logo, the rule under the header falls at least 17 mm below the top, so it never
        // crosses the logo.
        y = std::max(y, doc_.logo.isNull() ? y : topo + mm(17)) + mm(1.5);
        p_.setPen(QPen(Qt::black, mm(0.3)));
        p_.drawLine(QPointF(Margem, y), QPointF(direita, y));
        p_.setPen(Qt::black);
        y_ = y + mm(2);
    }

    void rodape() {
        const double base = altura_ - Margem;
        const double direita = largura_ - Margem;
        p_.setPen(QPen(Qt::black, mm(0.2)));
        p_.drawLine(QPointF(Margem, base - mm(6)), QPointF(direita, base - mm(6)));
        p_.setPen(Qt::black);
        p_.setFont(fonte(7));
        const QRectF r(Margem, base - mm(5), direita - Margem, mm(5));
        // The printed time is taken once, when Pintor is built, so every page shows the same time.
        p_.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Impresso em ") + impressao_.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        p_.drawText(r, Qt::AlignRight | Qt::AlignVCenter, doc_.titulo);
    }

    QList<double> larguras(const SecaoRelatorio &s) const {
        double total = 0;
        for (const ColunaRelatorio &c : s.colunas) total += c.peso;
        QList<double> l;
        // Widths are proportional to the weights. In the excess report, "Fonte" has weight 0.6 of
        // a total 9.6 and gets one sixteenth of the width. A zero weight total gives every column
        // zero width.
        for (const ColunaRelatorio &c : s.colunas) l << util() * c.peso / (total > 0 ? total : 1);
        return l;
    }

    // The cell's font, made smaller when one of its words is wider than the cell (a cell never cuts a word).
    QFont fonteQueCabe(const QString &texto, QFont f, double largura) {
        // Shrinks the font by 10 % at most six times (down to about 53 % of the size) until the
        // widest word fits.
        for (int i = 0; i < 6; ++i) {
            const QFontMetricsF fm(f, &dispositivo_);
            double maior = 0;
            static const QRegularExpression espacos(QStringLiteral("\\s+"));
            for (const QString &palavra : texto.split(espacos, Qt::SkipEmptyParts))
                maior = std::max(maior, fm.horizontalAdvance(palavra));
            if (maior <= largura) break;
            f.setPointSizeF(f.pointSizeF() * 0.9);
        }
        return f;
    }

    // One row of cells; returns its height. Cells wrap; nothing is cut.
    double alturaLinha(const QStringList &celulas, const QList<double> &w, const QFont &f) {
        double h = 0;
        for (int i = 0; i < w.size(); ++i) {
            const QString t = i < celulas.size() ? celulas[i] : QString();
            // Measures with the same reduced font that pintaLinha paints with, so the measured
            // height matches the painted cell. Missing cells count as empty.
            h = std::max(h, alturaTexto(t, fonteQueCabe(t, f, w[i] - 2 * Folga), w[i] - 2 * Folga));
        }
        return h + 2 * Folga;
    }

    void pintaLinha(const QStringList &celulas, const SecaoRelatorio &s, const QList<double> &w, const QFont &f, double h,
                    const QColor &fundo, bool cabecalho) {
        double x = Margem;
        if (fundo.isValid()) p_.fillRect(QRectF(Margem, y_, util(), h), fundo);
        p_.setFont(f);
        p_.setPen(QPen(QColor(120, 120, 120), mm(0.1)));
        p_.drawRect(QRectF(Margem, y_, util(), h));
        for (int i = 0; i < w.size(); ++i) {
            if (i > 0) p_.drawLine(QPointF(x, y_), QPointF(x, y_ + h));
            // Column titles are centred; body cells are right-aligned in number columns and
            // left-aligned otherwise.
            const bool numero = s.colunas[i].numero && !cabecalho;
            const int alinhamento = Qt::TextWordWrap | Qt::AlignVCenter |
                                    (cabecalho ? Qt::AlignHCenter : (numero ? Qt::AlignRight : Qt::AlignLeft));
            p_.setPen(Qt::black);
            const QString texto = i < celulas.size() ? celulas[i] : QString();
            p_.setFont(fonteQueCabe(texto, f, w[i] - 2 * Folga));
            p_.drawText(QRectF(x + Folga, y_ + Folga, w[i] - 2 * Folga, h - 2 * Folga), alinhamento, texto);
            // The grey pen is restored after each cell's black text, so the next separator line is
            // grey.
            p_.setPen(QPen(QColor(120, 120, 120), mm(0.1)));
            x += w[i];
        }
        p_.setPen(Qt::black);
        y_ += h;
    }

    void titulosColunas(const SecaoRelatorio &s, const QList<double> &w) {
        const double pontos = s.pontos;
        QStringList t;
        bool algum = false;
        for (const ColunaRelatorio &c : s.colunas) {
            t << c.titulo;
            algum = algum || !c.titulo.isEmpty();
        }
        // A section whose column titles are all empty prints no title row.
        if (!algum) return;
        const QFont f = fonte(pontos, true);
        pintaLinha(t, s, w, f, alturaLinha(t, w, f), QColor(215, 215, 215), true);
    }

    bool temFechamento() const { return !doc_.localData.isEmpty() || !doc_.assinaturas.isEmpty(); }
    // The room the closing lines take (what fechamento asks before it paints).
    double alturaFechamento() {
        const double hLinha = QFontMetricsF(fonte(8), &dispositivo_).height();
        // Closing room is 8 mm plus the place-and-date line, 16 mm, and four lines for the
        // signature texts.
        return mm(8) + hLinha + mm(16) + 2 * hLinha * 2;
    }

    void secao(const SecaoRelatorio &s, bool ultima) {
        // Each section gets its own list, one page number per row in order.
        if (paginacao_) paginacao_->linhas.append(QList<int>());
        const QList<double> w = larguras(s);
        const QFont normal = fonte(s.pontos);
        const QFont negrito = fonte(s.pontos, true);
        double hTitulo = 0;
        if (!s.titulo.isEmpty()) hTitulo = alturaTexto(s.titulo, fonte(9, true), util()) + mm(2);
        QStringList t;
        for (const ColunaRelatorio &c : s.colunas) t << c.titulo;
        const double hColunas = alturaLinha(t, w, negrito);
        const double hPrimeira = s.linhas.isEmpty() ? 0 : alturaLinha(s.linhas.first().celulas, w, normal);
        auto alturaDe = [&](const LinhaRelatorio &l) { return alturaLinha(l.celulas, w, l.estilo == EstiloLinha::Normal ? normal : negrito); };
        // The last rows of the report that go with the closing lines to their page: a short last section
        // (a summary, the limits) whole, with its title, else its last two rows.
        const qsizetype comFechamento =
            ultima && temFechamento() ? (s.linhas.size() <= 4 ? s.linhas.size() : std::min<qsizetype>(2, s.linhas.size())) : 0;
        // A section's title never ends a page alone.
        double inicio = mm(3) + hTitulo + hColunas + hPrimeira;
        // A last section of up to four rows goes whole to the closing lines' page, so the first
        // check asks room for all its rows plus the closing lines. Otherwise it asks only for the
        // title, the column titles and the first row.
        if (comFechamento > 0 && comFechamento == s.linhas.size()) {
            inicio = mm(3) + hTitulo + hColunas + alturaFechamento();
            for (const LinhaRelatorio &l : s.linhas) inicio += alturaDe(l);
        }
        garante(inicio);
        y_ += mm(3);
        if (!s.titulo.isEmpty()) {
            p_.setFont(fonte(9, true));
            p_.drawText(QRectF(Margem, y_, util(), hTitulo), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, s.titulo);
            y_ += hTitulo;
        }
        titulosColunas(s, w);
        for (qsizetype i = 0; i < s.linhas.size(); ++i) {
            const LinhaRelatorio &l = s.linhas[i];
            const QFont &f = l.estilo == EstiloLinha::Normal ? normal : negrito;
            const double h = alturaLinha(l.celulas, w, f);
            bool quebrou = false;
            // At the first of the rows kept with the closing lines, the rest of the section plus
            // the closing lines must fit, else a new page starts here.
            if (comFechamento > 0 && i == s.linhas.size() - comFechamento) {
                double resto = alturaFechamento();
                for (qsizetype j = i; j < s.linhas.size(); ++j) resto += alturaDe(s.linhas[j]);
                quebrou = garante(resto);
            }
            if (!quebrou) quebrou = garante(h);
            // After a break only the column titles are repeated, not the section title.
            if (quebrou) titulosColunas(s, w);
            if (paginacao_) paginacao_->linhas.last().append(pagina_);
            QColor fundo;
            if (l.estilo == EstiloLinha::Grupo) fundo = QColor(235, 235, 235);
            else if (l.estilo == EstiloLinha::Total) fundo = QColor(225, 225, 225);
            pintaLinha(l.celulas, s, w, f, h, fundo, false);
        }
    }

    void fechamento() {
        if (!temFechamento()) return;
        const QFont f = fonte(8);
        const double hLinha = QFontMetricsF(f, &dispositivo_).height();
        // The closing lines move to a new page as one block when they do not fit, and the page
        // they land on is recorded.
        garante(alturaFechamento());
        if (paginacao_) paginacao_->fechamento = pagina_;
        y_ += mm(6);
        p_.setFont(f);
        if (!doc_.localData.isEmpty()) {
            p_.drawText(QRectF(Margem, y_, util(), hLinha), Qt::AlignRight | Qt::AlignVCenter, doc_.localData);
            y_ += hLinha;
        }
        if (doc_.assinaturas.isEmpty()) return;
        y_ += mm(14);
        const int n = int(doc_.assinaturas.size());
        // The width is split evenly among the signatures, each line inset 4 mm on both sides. The
        // empty case has already returned.
        const double w = util() / n;
        double hMax = 0;
        for (int i = 0; i < n; ++i) {
            const double x = Margem + i * w + mm(4);
            const double lw = w - mm(8);
            p_.setPen(QPen(Qt::black, mm(0.2)));
            p_.drawLine(QPointF(x, y_), QPointF(x + lw, y_));
            p_.setPen(Qt::black);
            // The pair's second value is printed above its first.
            const QString texto = doc_.assinaturas[i].second + u'\n' + doc_.assinaturas[i].first;
            const double h = alturaTexto(texto, f, lw);
            p_.drawText(QRectF(x, y_ + mm(1), lw, h), Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop, texto);
            hMax = std::max(hMax, h);
        }
        y_ += hMax + mm(2);
    }

    const DocumentoRelatorio &doc_;
    QPagedPaintDevice &dispositivo_;
    QDateTime impressao_;
    Paginacao *paginacao_;
    QPainter p_;
    double largura_ = 0, altura_ = 0, y_ = 0;
    int pagina_ = 0;
};

} // namespace

// Each call builds a new Pintor, so a document can be painted any number of times.
int renderizaRelatorio(const DocumentoRelatorio &doc, QPagedPaintDevice &dispositivo, Paginacao *paginacao) {
    Pintor p(doc, dispositivo, paginacao);
    return p.pinta();
}

// Opens the PDF through impressao::gravaPdf with the report's title and orientation. The callback
// paints onto the device that gravaPdf supplies.
int gravaRelatorioPdf(const DocumentoRelatorio &doc, const QString &arquivo, Paginacao *paginacao) {
    return impressao::gravaPdf(arquivo, doc.titulo, doc.paisagem,
                               [&doc, paginacao](QPagedPaintDevice &d) { return renderizaRelatorio(doc, d, paginacao); });
}

} // namespace relatorios
