#pragma once
// Writing a printed report to a PDF file: the A4 page at the reports' resolution, the file replaced only
// when the whole document was painted. Shared by every printed report.

#include <QFont>
#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace impressao {

// Dots per inch every report is laid out in: a device it is painted on must be set to it.
constexpr int Resolucao = 300;

// A length in millimetres as dots at Resolucao.
constexpr double mm(double milimetros) { return milimetros * Resolucao / 25.4; }

// The reports' typeface (DejaVu Sans, which every installation has) at `pontos` points.
QFont fonte(double pontos, bool negrito = false);

// Creates `arquivo` as an A4 PDF (landscape when asked, no margins, at Resolucao), hands it to `pinta` and
// commits the file. Returns what `pinta` returned (the number of pages). A file that cannot be written
// raises std::runtime_error with a Portuguese message.
int gravaPdf(const QString &arquivo, const QString &titulo, bool paisagem, const std::function<int(QPagedPaintDevice &)> &pinta);

} // namespace impressao
