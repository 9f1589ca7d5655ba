#pragma once
// A printed report as data: the page header (entity, title, description, legal basis, period), sections
// of tabular rows, and the closing place/date line with the signatures. The report modules fill it
// without widgets; renderizaRelatorio paints it page by page on a PDF writer, a printer or the print
// preview.

#include "data/dinheiro.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

namespace relatorios {

struct ColunaRelatorio {
    QString titulo;
    double peso = 1;      // share of the page width
    bool numero = true;   // right-aligned
};

enum class EstiloLinha { Normal, Grupo, Destaque, Total };

struct LinhaRelatorio {
    QStringList celulas;
    EstiloLinha estilo = EstiloLinha::Normal;
};

struct SecaoRelatorio {
    QString titulo;                 // printed above the columns; empty: none
    QList<ColunaRelatorio> colunas;
    QList<LinhaRelatorio> linhas;
    double pontos = 7.5;            // size of the text; wide tables use a smaller one

    SecaoRelatorio &linha(QStringList celulas, EstiloLinha estilo = EstiloLinha::Normal) {
        linhas.append({std::move(celulas), estilo});
        return *this;
    }
};

struct DocumentoRelatorio {
    QString nome;                   // the report's short name (file name of the PDF)
    QString titulo;                 // "ANEXO II", "DEMONSTRATIVO DE ..."
    QString descricao;
    QString baseLegal;
    QString entidade;
    QString periodo;                // "PERÍODO: DE 01/01/2017 ATÉ 31/12/2017"
    bool paisagem = false;
    QImage logo;
    QList<SecaoRelatorio> secoes;
    QString localData;              // "VILA DEMONSTRAÇÃO, 31 de dezembro de 2017"
    QList<QPair<QString, QString>> assinaturas; // office, name
};

// Money as printed in the reports: thousands with ".", two decimals after ",".
QString moeda(Dinheiro v);

// Where the painter put each part of a report: the page of every row of every section and of the closing
// place/date line and signatures (0 when the report has none).
struct Paginacao {
    QList<QList<int>> linhas; // per section, per row
    int fechamento = 0;
    int paginas = 0;
};

// Paints `doc` on `dispositivo`, which the caller has set to A4 (portrait or landscape as doc.paisagem),
// full page, at impressao::Resolucao. Returns the number of pages; `paginacao`, when given, receives where
// each row went. The closing lines never stand alone on a page: the last rows of the last section go
// with them.
int renderizaRelatorio(const DocumentoRelatorio &doc, QPagedPaintDevice &dispositivo, Paginacao *paginacao = nullptr);
// The same into a PDF file. Returns the number of pages.
int gravaRelatorioPdf(const DocumentoRelatorio &doc, const QString &arquivo, Paginacao *paginacao = nullptr);

} // namespace relatorios
