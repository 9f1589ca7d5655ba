/*
 * Prints the validation log of file generation as a PDF, grouped by the file each entry concerns.
 * imprimirLog loads the log, reads the header from the client record and the LOGO table, then
 * calls renderizaLog. The device overload of renderizaLog can paint on any paged device and
 * returns the page count. Impressor begins its painter in the constructor and ends it in termina,
 * so every grupo and entrada call must come between the two. It repeats the header and footer on
 * each page and flows long texts line by line.
 */
#include "reports/logerros.h"

#include "data/datapacket.h"
#include "data/fb.h"
#include "data/tdm.h"
#include "engine/formata.h"
#include "engine/logvalidacao.h"
#include "engine/tela.h"
#include "reports/pdf.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

#include <stdexcept>

namespace {

const QString &NomeArquivoLog = ArquivoLogErros;
const QString SemLog = QStringLiteral("Arquivo de Log não Encontrado!");

using impressao::fonte;
using impressao::mm;

const double Margem = mm(12);
const double AlturaCabecalho = mm(38);
const double AlturaRodape = mm(10);

QString formataCnpj(const QString &cgc) {
    const QString d = somenteNumeros(cgc);
    // Anything other than exactly 14 digits is printed as given, only trimmed. Example:
    // "12345678000190" becomes "12.345.678/0001-90".
    if (d.size() != 14) return cgc.trimmed();
    return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
}

// Paints the report page by page: header and footer on every page, the body flowing line by line so that
// an entry with long texts continues on the next page.
class Impressor {
public:
    // Painting starts at once, and the first page's header and footer are drawn here. The print
    // time is taken once, so every footer shows the same time.
    Impressor(QPagedPaintDevice &pdf, const CabecalhoLog &cabecalho, QString dataHoraGeracao)
        : pdf_(pdf), cabecalho_(cabecalho), dataHoraGeracao_(std::move(dataHoraGeracao)),
          impressao_(QDateTime::currentDateTime()) {
        if (!pintor_.begin(&pdf_)) throw std::runtime_error("O dispositivo de impressão não está pronto.");
        largura_ = pdf_.width();
        altura_ = pdf_.height();
        novaPagina(false);
    }

    // Call this once, after the last entry. The page count comes from pagina_, which each
    // novaPagina increments.
    int termina() {
        pintor_.end();
        return pagina_;
    }

    void grupo(const QString &arquivo) {
        const QFont f = fonte(9.5, true);
        const double altura = QFontMetricsF(f, &pdf_).height() + mm(2);
        // A group title never ends a page alone: it comes with room for the first lines of an entry.
        garante(altura + 4 * QFontMetricsF(fonte(8), &pdf_).height());
        y_ += mm(1.5);
        pintor_.fillRect(QRectF(Margem, y_, largura_ - 2 * Margem, altura), QColor(225, 225, 225));
        pintor_.setFont(f);
        pintor_.setPen(Qt::black);
        pintor_.drawText(QRectF(Margem + mm(1.5), y_, largura_ - 2 * Margem, altura), Qt::AlignVCenter | Qt::AlignLeft,
                         QStringLiteral("Arquivo: ") + arquivo);
        y_ += altura + mm(1);
    }

    void entrada(const QString &linha, const QString &campo, const QString &problema, const QString &resolver) {
        const double alturaLinha = QFontMetricsF(fonte(8), &pdf_).height();
        // Room for three lines before starting, so an entry does not begin at the very foot of a
        // page.
        garante(3 * alturaLinha);
        const double x = Margem + mm(2);
        const double direita = largura_ - Margem;
        // "Linha:" and "Campo:" share the first line; a long field label wraps under its own column.
        rotulo(QStringLiteral("Linha:"), x);
        texto(linha, x + mm(12), mm(16), false);
        // The row number is painted without advancing; its line and page are kept because the
        // field text may wrap onto a new page.
        const double yLinha = y_;
        const int paginaLinha = pagina_;
        rotulo(QStringLiteral("Campo:"), x + mm(30));
        texto(campo, x + mm(43), direita - (x + mm(43)), true);
        // When the field stayed on the same page, the next label goes below whichever is lower,
        // the number's line or the wrapped field. After a page break, the new page's position is
        // used as it is.
        if (pagina_ == paginaLinha) y_ = std::max(y_, yLinha + alturaLinha);
        rotulo(QStringLiteral("Problema: "), x);
        texto(problema, x + mm(30), direita - (x + mm(30)), true);
        rotulo(QStringLiteral("Como Resolver:"), x);
        texto(resolver, x + mm(30), direita - (x + mm(30)), true);
        y_ += mm(1);
        // The separator gets its own check so it is never drawn over the footer.
        garante(mm(1.5));
        pintor_.setPen(QPen(QColor(190, 190, 190), mm(0.15)));
        pintor_.drawLine(QPointF(Margem, y_), QPointF(direita, y_));
        pintor_.setPen(Qt::black);
        y_ += mm(1.5);
    }

private:
    // A label at the current line (it stays on the line its text begins on).
    void rotulo(const QString &r, double x) {
        // The check uses the regular font's height; on a break the label goes to the top of the
        // new page.
        garante(QFontMetricsF(fonte(8), &pdf_).height());
        const QFont f = fonte(8, true);
        pintor_.setFont(f);
        pintor_.drawText(QPointF(x, y_ + QFontMetricsF(f, &pdf_).ascent()), r);
    }

    // Text from the current line down, wrapped in `largura`; a page break may fall between two lines.
    // Without `avanca` the position stays on the first line (for the short values of a shared line).
    void texto(const QString &valor, double x, double largura, bool avanca) {
        const QFont f = fonte(8);
        const QFontMetricsF fm(f, &pdf_);
        pintor_.setFont(f);
        const double inicio = y_;
        QString limpo = valor;
        // Carriage returns are removed so that CRLF text splits into paragraphs on '\n' alone.
        limpo.remove(u'\r');
        const QStringList paragrafos = limpo.split(u'\n');
        bool primeira = true;
        for (const QString &paragrafo : paragrafos) {
            QTextLayout layout(paragrafo, f, &pdf_);
            QTextOption opcao;
            // Long unbroken words may break anywhere, so no line is wider than `largura`.
            opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(opcao);
            layout.beginLayout();
            QStringList linhas;
            // Only each line's text is taken from the layout; the lines are drawn one by one below
            // so that a page break can fall between any two of them.
            for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
                l.setLineWidth(largura);
                linhas << paragrafo.mid(l.textStart(), l.textLength());
            }
            layout.endLayout();
            // An empty paragraph still takes one line, so blank lines keep their height.
            if (linhas.isEmpty()) linhas << QString();
            for (const QString &l : linhas) {
                if (!primeira) {
                    y_ += fm.height();
                    // The header of a new page changes the painter's font, so the value font is
                    // set again.
                    if (garante(fm.height())) pintor_.setFont(f);
                }
                primeira = false;
                // Each line is trimmed, so spaces left at wrap points are not drawn.
                pintor_.drawText(QPointF(x, y_ + fm.ascent()), l.trimmed());
            }
        }
        // With avanca the position ends below the last line; otherwise it goes back to the top of
        // the first line.
        if (avanca) y_ += fm.height();
        else y_ = inicio;
    }

    // Starts a new page when `altura` does not fit above the footer. True when it did.
    bool garante(double altura) {
        // The usable bottom is the page height less the margin and the footer band.
        if (y_ + altura <= altura_ - Margem - AlturaRodape) return false;
        novaPagina(true);
        return true;
    }

    void novaPagina(bool anterior) {
        // The first page already exists when painting begins, so only later pages call newPage.
        if (anterior) pdf_.newPage();
        ++pagina_;
        desenhaCabecalho();
        desenhaRodape();
        y_ = Margem + AlturaCabecalho;
    }

    void desenhaCabecalho() {
        pintor_.setPen(Qt::black);
        const double topo = Margem;
        double x = Margem;
        // The logo is scaled into an 18 mm square, keeping its aspect. The texts shift right by 21
        // mm only when there is a logo.
        if (!cabecalho_.logo.isNull()) {
            const QRectF area(Margem, topo, mm(18), mm(18));
            const QSizeF tamanho = QSizeF(cabecalho_.logo.size()).scaled(area.size(), Qt::KeepAspectRatio);
            pintor_.drawImage(QRectF(area.topLeft(), tamanho), cabecalho_.logo);
            x += mm(21);
        }
        const double direita = largura_ - Margem;

        QFont f = fonte(11, true);
        pintor_.setFont(f);
        // The name and address leave 30 mm at the right for the page number.
        pintor_.drawText(QRectF(x, topo, direita - x - mm(30), mm(6)), Qt::AlignLeft | Qt::AlignVCenter, cabecalho_.nome);
        f = fonte(8);
        pintor_.setFont(f);
        pintor_.drawText(QRectF(x, topo + mm(6), direita - x - mm(30), mm(5)), Qt::AlignLeft | Qt::AlignVCenter,
                         cabecalho_.endereco);
        pintor_.drawText(QRectF(x, topo + mm(11), direita - x, mm(5)), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("CNPJ: ") + cabecalho_.cnpj);
        pintor_.drawText(QRectF(direita - mm(30), topo, mm(30), mm(6)), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Página: ") + QString::number(pagina_));

        pintor_.setPen(QPen(Qt::black, mm(0.3)));
        pintor_.drawLine(QPointF(Margem, topo + mm(19)), QPointF(direita, topo + mm(19)));
        pintor_.setFont(fonte(11, true));
        pintor_.drawText(QRectF(Margem, topo + mm(20), direita - Margem, mm(7)), Qt::AlignCenter,
                         QStringLiteral("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS"));
        pintor_.setFont(fonte(8));
        pintor_.drawText(QRectF(Margem, topo + mm(27), direita - Margem, mm(5)), Qt::AlignCenter,
                         QStringLiteral("DATA/HORA DA GERAÇÃO: ") + dataHoraGeracao_);
        pintor_.drawLine(QPointF(Margem, topo + mm(33)), QPointF(direita, topo + mm(33)));
        pintor_.setPen(Qt::black);
    }

    void desenhaRodape() {
        const double base = altura_ - Margem;
        const double direita = largura_ - Margem;
        pintor_.setPen(QPen(Qt::black, mm(0.3)));
        // The rule sits 6 mm above the bottom margin, and the date and time share the 5 mm band
        // under it, one left and one right.
        pintor_.drawLine(QPointF(Margem, base - mm(6)), QPointF(direita, base - mm(6)));
        pintor_.setPen(Qt::black);
        pintor_.setFont(fonte(8));
        const QRectF linha(Margem, base - mm(5), direita - Margem, mm(5));
        pintor_.drawText(linha, Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Data: ") + impressao_.date().toString(u"dd/MM/yyyy"));
        pintor_.drawText(linha, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Hora: ") + impressao_.time().toString(u"HH:mm:ss"));
    }

    QPagedPaintDevice &pdf_;
    const CabecalhoLog &cabecalho_;
    QString dataHoraGeracao_;
    QDateTime impressao_;
    QPainter pintor_;
    double largura_ = 0;
    double altura_ = 0;
    double y_ = 0;
    int pagina_ = 0;
};

QString textoHora(const Valor &v) {
    // A null value gives an empty text, a QTime is printed with seconds, and any other type uses
    // its own text.
    if (v.nulo()) return QString();
    if (const auto *t = std::get_if<QTime>(&v.dados())) return t->toString(u"HH:mm:ss");
    return v.texto();
}

} // namespace

TdmLogErros::TdmLogErros(TDM &tdm) : tdm_(tdm) {}

QString TdmLogErros::arquivoLog() const {
    // The fixed log name is appended to the suite's "D" path with no separator added.
    return tdm_.caminhoSuite(QStringLiteral("D")) + NomeArquivoLog;
}

bool TdmLogErros::carregaLog() {
    // MsgErro holds only the failure of the latest load.
    MsgErro.clear();
    const QString caminho = arquivoLog();
    if (!QFileInfo(caminho).isFile()) {
        MsgErro = SemLog;
        return false;
    }
    // A damaged log is refused (named, with its place) rather than printed with entries missing.
    LogValidacao::carrega(caminho, CdsLogErros);
    // After loading, the cursor is placed on the first record.
    CdsLogErros.primeiro();
    return true;
}

CabecalhoLog TdmLogErros::cabecalho() {
    CabecalhoLog c;
    // Any failure here leaves the header only partly filled instead of stopping the print.
    try {
        Tabela &cliente = tdm_.CdsCliente();
        // Only the current client record is read, and only when there is one.
        if (!cliente.eof()) {
            c.nome = cliente.texto(QStringLiteral("CLNT1")).trimmed();
            c.endereco = cliente.texto(QStringLiteral("ENDERE")).trimmed();
            const QString cidade = cliente.texto(QStringLiteral("CID")).trimmed();
            const QString uf = cliente.texto(QStringLiteral("EST")).trimmed();
            if (!cidade.isEmpty()) c.endereco += (c.endereco.isEmpty() ? QString() : QStringLiteral(" - ")) + cidade;
            if (!uf.isEmpty()) c.endereco += u'/' + uf;
            c.cnpj = formataCnpj(cliente.texto(QStringLiteral("CGC")));
        }
        fb::Transacao tr(tdm_.Conexao(), true);
        Tabela logo;
        fb::carregaTabela(tr, QStringLiteral("SELECT FIRST 1 LOGO, MOSTRA FROM LOGO"), {}, logo);
        tr.confirma();
        // The logo is shown unless MOSTRA is "N" in any case. Image data that fails to decode
        // leaves a null logo, which the header skips.
        if (!logo.eof() && logo.texto(QStringLiteral("MOSTRA")).trimmed().compare(u"N", Qt::CaseInsensitive) != 0)
            c.logo = QImage::fromData(logo.valor(QStringLiteral("LOGO")).bytes());
    } catch (const std::exception &e) {
        // The log is printed even when the installation record cannot be read.
        qWarning().noquote() << "Log report header incomplete:" << e.what();
    }
    return c;
}

bool TdmLogErros::imprimirLog(const QString &arquivoPdf, Mensageiro *mensageiro) {
    // The message is shown only when a messenger is given. Exceptions from rendering, such as
    // missing columns or a device that cannot paint, reach the caller.
    if (!carregaLog()) {
        if (mensageiro) mensageiro->mostraMensagem(MsgErro, TipoMensagem::Advertencia);
        return false;
    }
    renderizaLog(CdsLogErros, cabecalho(), arquivoPdf);
    return true;
}

int TdmLogErros::renderizaLog(const Tabela &log, const CabecalhoLog &cabecalho, QPagedPaintDevice &dispositivo) {
    // DATA and HORA are optional; the other six columns are required.
    const int cStatus = log.indiceCampo(QStringLiteral("STATUS"));
    const int cArquivo = log.indiceCampo(QStringLiteral("ARQUIVO"));
    const int cCampo = log.indiceCampo(QStringLiteral("TIPOARQUIVO"));
    const int cRegistro = log.indiceCampo(QStringLiteral("REGISTRO"));
    const int cDescricao = log.indiceCampo(QStringLiteral("DESCRICAO"));
    const int cResolver = log.indiceCampo(QStringLiteral("RESOLVER"));
    const int cData = log.indiceCampo(QStringLiteral("DATA"));
    const int cHora = log.indiceCampo(QStringLiteral("HORA"));
    if (cStatus < 0 || cArquivo < 0 || cCampo < 0 || cRegistro < 0 || cDescricao < 0 || cResolver < 0)
        throw std::runtime_error(QStringLiteral("O arquivo de log não tem os campos do log de erros.").toStdString());

    const int n = log.quantidade();
    // The groups in the order the files first appear; the entries of a file keep their order.
    QStringList ordem;
    // Each file's row indexes are stored in log order; `ordem` keeps the first appearance of each
    // file.
    QHash<QString, QVector<int>> porArquivo;
    for (int i = 0; i < n; ++i) {
        const QString arquivo = log.valorEm(i, cArquivo).texto();
        if (!porArquivo.contains(arquivo)) ordem << arquivo;
        porArquivo[arquivo] << i;
    }
    QString dataHora;
    if (n > 0) {
        // The generation date and time in the header come from the first entry only; an empty log
        // leaves them blank.
        if (cData >= 0) dataHora = log.valorEm(0, cData).texto();
        if (cHora >= 0) dataHora += u' ' + textoHora(log.valorEm(0, cHora));
        dataHora = dataHora.trimmed();
    }

    // With no entries the report is still one page with its header and footer, and 1 is returned.
    Impressor impressor(dispositivo, cabecalho, dataHora);
    for (const QString &nome : ordem) {
        impressor.grupo(nome);
        for (int i : porArquivo.value(nome))
            impressor.entrada(log.valorEm(i, cRegistro).texto(), log.valorEm(i, cCampo).texto(),
                              log.valorEm(i, cDescricao).texto(), log.valorEm(i, cResolver).texto());
    }
    return impressor.termina();
}

int TdmLogErros::renderizaLog(const Tabela &log, const CabecalhoLog &cabecalho, const QString &arquivoPdf) {
    // The PDF overload lets impressao::gravaPdf create the device and paints on it through the
    // overload above.
    return impressao::gravaPdf(arquivoPdf, QStringLiteral("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS"), false,
                               [&](QPagedPaintDevice &pdf) { return renderizaLog(log, cabecalho, pdf); });
}
