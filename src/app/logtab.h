#pragma once
// The validation log as the desktop shows it: the five state images of the generation screen (file list,
// legend and log grid), the tab "Log de Erros" (a grid over the generator's CdsLog, its two filter lists,
// the counts of what they show, the current entry's problem and hint, and "Imprimir"), and the printed log
// opened as a PDF (also the main window's "Log de Erros").
//
// The grid never copies the log: it reads CdsLog through the table's visible rows (filter and order are
// the table's own, set by filtraCdsLOG and by clicks on the column titles). A run appends rows without
// telling the grid; the screen reloads the grid when a run starts and ends, and every read checks the row
// against the table's current size, so a repaint in the middle of a run never reads past the table.

#include "engine/tela.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QString>
#include <QWidget>
#include <functional>

class QPrinter;

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TDM;
class Tabela;

// The state image `imagem` (ImagemArquivo) drawn at run time: red cross "Dados incorretos", green tick
// "Com Sucesso", blue dots "Sendo Preenchido", grey bar "Nenhuma Informação", amber triangle "Com
// Advertência". Out-of-range values give an empty icon.
QIcon imagemEstado(int imagem);
// The legend text of a state image.
QString legendaEstado(int imagem);

// The log grid's columns: status icon, "Arquivo", "Campo", "Descrição do Erro / Advertência",
// "Como Resolver", "N.º da Linha", "Data de Geração", "Hora".
class ModeloLog : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloLog(const Tabela &tabela, QObject *pai = nullptr);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

    // The field shown in a column ("STATUS", "ARQUIVO", ...).
    static QString campoDaColuna(int coluna);
    // The whole text of a cell (the grid cuts long texts); empty outside the table.
    QString textoCompleto(int linha, int coluna) const;
    // The table changed (new run, filter, order, rows appended).
    void recarrega();

private:
    const Tabela &tabela_;
};

// Entries of the log by kind, as the tab's summary says them ("11 erros, 1 advertência").
struct ContagemLog {
    int erros = 0;
    int advertencias = 0;
    void conta(const QString &status); // "ERRO" or "ADVERTENCIA"
    QString texto() const;
};

// The tab "Log de Erros". The screen connects `filtroMudou` to filtraCdsLOG and `imprimir` to the
// printed log; `comboXML` is the file filter the generator fills.
class AbaLogErros : public QWidget {
    Q_OBJECT
public:
    AbaLogErros(Tabela &log, QWidget *pai = nullptr);

    QComboBox *comboFiltro() const { return comboFiltro_; }   // "Filtrar por:"
    QComboBox *comboXML() const { return comboXML_; }         // "Arquivo:"
    QTableView *grade() const { return grade_; }
    QPlainTextEdit *memo() const { return memo_; }
    QPushButton *botaoImprimir() const { return btnImprimir_; }
    // Errors and warnings the grid shows ("ORGAO: 11 erros, 0 advertências" when filtered to a file);
    // its tooltip has the counts of every file of the log.
    QLabel *resumo() const { return resumo_; }
    ModeloLog *modelo() const { return modelo_; }

    // The filter index for filtraCdsLOG (0 errors, 1 warnings, other: all) and the chosen file.
    int tipoFiltro() const;
    QString arquivoFiltro() const;

    // A click on a column title: the table sorted by that column (ascending, then reversed on a second
    // click on the same column), the grid reloaded.
    void ordenaColuna(int coluna);
    // Reloads the grid and the sort mark from the table.
    void recarrega();
    // What the box under the grid shows for a visible row: the entry's problem and, when it has one, its
    // hint ("Como resolver: ..."); empty outside the table.
    QString textoDaEntrada(int linha) const;

Q_SIGNALS:
    void filtroMudou(int tipo, const QString &arquivo);
    void imprimir();

private:
    void mostraCelula(const QModelIndex &indice);
    void mostraResumo();

    Tabela &log_;
    ModeloLog *modelo_ = nullptr;
    QComboBox *comboFiltro_ = nullptr;
    QComboBox *comboXML_ = nullptr;
    QTableView *grade_ = nullptr;
    QPlainTextEdit *memo_ = nullptr;
    QPushButton *btnImprimir_ = nullptr;
    QLabel *resumo_ = nullptr;
};

// The print preview of a report: `pinta` paints its pages on the printer it is given; `pdf` is where the
// report was saved as a PDF (shown in the title). Tests replace it.
extern std::function<void(QWidget *pai, const QString &pdf, const std::function<void(QPrinter &)> &pinta)> mostraPreviaImpressao;

// The printed validation log: loads "LOG_ERROS.XML" of the year's data folder, saves it as "LOG_ERROS.pdf"
// beside the remittance (`pastaRemessa`, the folder the run writes the remittance in) or, without one,
// beside the log, and opens the print preview. A folder where the PDF cannot be written leaves it in the
// user's temporary folder instead, and the preview says where. Without a saved log shows "Arquivo de Log
// não Encontrado!" titled "Atenção" as a box of kind `semLog` and returns false. A log that cannot be read
// is shown by the application's error box (false). `tdm`: the database module whose data folder holds the
// log.
bool mostraLogImpresso(QWidget *pai, TipoMensagem semLog, TDM &tdm, const QString &pastaRemessa = QString());
