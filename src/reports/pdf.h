#pragma once
// Writing a printed report to a PDF file: the A4 page at the reports' resolution, the file replaced only
// when the whole document was painted. Shared by every printed report.

#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace impressao {

// Dots per inch every report is laid out in: a device it is painted on must be set to it.
constexpr int Resolucao = 300;

// Creates `arquivo` as an A4 PDF (landscape when asked, no margins, at Resolucao), hands it to `pinta` and
// commits the file. Returns what `pinta` returned (the number of pages). A file that cannot be written
// raises std::runtime_error with a Portuguese message.
int gravaPdf(const QString &arquivo, const QString &titulo, bool paisagem, const std::function<int(QPagedPaintDevice &)> &pinta);

} // namespace impressao
