#pragma once
// TdmLogErros: the printed validation log. It reads the log the last run saved ("LOG_ERROS.XML" in the
// year's data folder) into CdsLogErros and renders it as a PDF: a page header with the installation's logo,
// name, address, CNPJ, the page number, the title "ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS" and the date and
// time of the run; one group per file ("Arquivo: "), in the order the files first appear in the log; per
// entry its line ("Linha:"), field ("Campo:"), problem ("Problema: ") and hint ("Como Resolver:"), the two
// texts wrapped over as many lines (and pages) as they need; and a footer with the printing date and time.
//
// Rendering needs a QGuiApplication (fonts); reading the log does not. Nothing here changes the log.

#include "data/tabela.h"
#include "reports/pdf.h"

#include <QImage>
#include <QString>

class TDM;
class Mensageiro;
class QPagedPaintDevice;

// What the page header shows of the installation.
struct CabecalhoLog {
    QString nome;
    QString endereco;
    QString cnpj;
    QImage logo; // null: no logo
};

class TdmLogErros {
public:
    explicit TdmLogErros(TDM &tdm);

    Tabela CdsLogErros;
    QString MsgErro;

    // Full path of "LOG_ERROS.XML" in the year's data folder.
    QString arquivoLog() const;
    // Loads the saved log into CdsLogErros; false, with MsgErro "Arquivo de Log não Encontrado!", when there
    // is none. A file that is not a valid data packet raises ErroDocumento.
    bool carregaLog();
    // The installation's name, address, CNPJ and logo (empty texts when the database cannot be read: the
    // log is still printed).
    CabecalhoLog cabecalho();
    // Loads the log and renders it into `arquivoPdf`. Without a saved log: false, MsgErro set and, when a
    // mensageiro is given, the warning shown. A PDF that cannot be written raises std::runtime_error.
    bool imprimirLog(const QString &arquivoPdf, Mensageiro *mensageiro = nullptr);

    // Dots per inch the report is laid out in: a device it is painted on must be set to it.
    static constexpr int ResolucaoImpressao = impressao::Resolucao;

    // Renders `log` (the fields of the validation log) with `cabecalho` into `arquivoPdf` (A4 portrait).
    // Returns the number of pages.
    static int renderizaLog(const Tabela &log, const CabecalhoLog &cabecalho, const QString &arquivoPdf);
    // The same pages painted on `dispositivo` (a printer or the print preview's), which the caller has set
    // to A4, full page, at ResolucaoImpressao.
    static int renderizaLog(const Tabela &log, const CabecalhoLog &cabecalho, QPagedPaintDevice &dispositivo);

private:
    TDM &tdm_;
};
