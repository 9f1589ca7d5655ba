/*
 * Supplies the reports' DejaVu Sans font and writes a report to a PDF through a QSaveFile. The
 * writer is set to A4 in the chosen orientation, with no margins, at Resolucao dpi, and `pinta`
 * paints the pages. Commit replaces the target only at the end, so a failed open or commit, or a
 * `pinta` that throws, leaves any earlier file as it was.
 */
#include "reports/pdf.h"

#include "data/tdm.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

#include <stdexcept>

namespace impressao {

QFont fonte(double pontos, bool negrito) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

int gravaPdf(const QString &arquivo, const QString &titulo, bool paisagem, const std::function<int(QPagedPaintDevice &)> &pinta) {
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(arquivo, saida.errorString()).toStdString());
    int paginas = 0;
    {
        // The writer lives only inside this block, so it is destroyed before commit runs.
        QPdfWriter pdf(&saida);
        pdf.setResolution(Resolucao);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
        pdf.setTitle(titulo);
        pdf.setCreator(TDM::versaoPrograma(QStringLiteral("SICOM MG")));
        paginas = pinta(pdf);
    }
    if (!saida.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(arquivo, saida.errorString()).toStdString());
    return paginas;
}

} // namespace impressao
