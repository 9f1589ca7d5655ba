/*
 * Shows the error and warning log of a remittance as a grid tab, and prints it to a PDF with a
 * preview. ModeloLog reads a Tabela in place through the fixed column list Colunas, drawing column
 * 0 as a status icon from imagemEstado. AbaLogErros wraps that model with filter combos, a
 * per-file summary label and a memo holding the full text of the current entry. It does not filter
 * rows itself; it emits filtroMudou and expects recarrega to be called after the table changes.
 * mostraLogImpresso loads the log through TdmLogErros, saves the PDF beside the remittance or in
 * the temp folder, then shows it through the replaceable mostraPreviaImpressao.
 */
#include "app/logtab.h"

#include "app/aplicacao.h"
#include "data/tabela.h"
#include "data/tdm.h"
#include "reports/logerros.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QDir>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

#include <array>

namespace {

// One grid column: the Tabela field it reads, its header title and its starting width in pixels.
struct ColunaLog {
    const char *campo;
    const char *titulo;
    int largura;
};
// The first column shows only the status icon.
const ColunaLog Colunas[] = {
    {"STATUS", "", 30},
    {"ARQUIVO", "Arquivo", 80},
    {"TIPOARQUIVO", "Campo", 200},
    {"DESCRICAO", "Descrição do Erro / Advertência", 340},
    {"RESOLVER", "Como Resolver", 340},
    {"REGISTRO", "N.º da Linha", 85},
    {"DATA", "Data de Geração", 110},
    {"HORA", "Hora", 70},
};
// Eight columns; every column bound check in the model and tab is against this count.
constexpr int QuantidadeColunas = int(sizeof(Colunas) / sizeof(Colunas[0]));

// A text the grid shows on one line.
QString umaLinha(QString texto) {
    // The CRLF pair is replaced first, so a Windows line break becomes one space rather than two.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    texto.replace(u'\r', u' ');
    texto.replace(u'\n', u' ');
    return texto;
}

// Draws the icon for one status value as a square pixmap. A value outside the listed cases gives a
// transparent square.
QPixmap desenhaEstado(int imagem, int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Shapes are given in a 16-unit square and scaled to the side. At side 32, m is 2, so the
    // circle at 1..15 units covers 2..30 pixels.
    const qreal m = lado / 16.0; // drawn on a 16-unit grid
    g.scale(m, m);
    const QRectF circulo(1, 1, 14, 14);
    QPen branca(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (imagem) {
    case ImagemDadosIncorretos:
        g.setPen(QPen(QColor(150, 20, 20), 0.8));
        g.setBrush(QColor(215, 40, 40));
        g.drawEllipse(circulo);
        g.setPen(branca);
        g.drawLine(QPointF(5.2, 5.2), QPointF(10.8, 10.8));
        g.drawLine(QPointF(10.8, 5.2), QPointF(5.2, 10.8));
        break;
    case ImagemComSucesso:
        g.setPen(QPen(QColor(20, 110, 40), 0.8));
        g.setBrush(QColor(40, 160, 70));
        g.drawEllipse(circulo);
        g.setPen(branca);
        g.drawPolyline(QPolygonF({QPointF(4.5, 8.3), QPointF(7.0, 10.8), QPointF(11.6, 5.4)}));
        break;
    case ImagemSendoPreenchido:
        g.setPen(QPen(QColor(20, 70, 150), 0.8));
        g.setBrush(QColor(45, 115, 210));
        g.drawEllipse(circulo);
        g.setPen(Qt::NoPen);
        g.setBrush(Qt::white);
        for (qreal x : {4.6, 8.0, 11.4}) g.drawEllipse(QPointF(x, 8.0), 1.25, 1.25);
        break;
    case ImagemNenhumaInformacao:
        g.setPen(QPen(QColor(110, 110, 110), 0.8));
        g.setBrush(QColor(165, 165, 165));
        g.drawEllipse(circulo);
        g.setPen(branca);
        g.drawLine(QPointF(4.8, 8.0), QPointF(11.2, 8.0));
        break;
    case ImagemComAdvertencia: {
        QPainterPath triangulo;
        triangulo.moveTo(8, 1.2);
        triangulo.lineTo(15.2, 14.4);
        triangulo.lineTo(0.8, 14.4);
        triangulo.closeSubpath();
        g.setPen(QPen(QColor(170, 110, 0), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.setBrush(QColor(250, 190, 30));
        g.drawPath(triangulo);
        g.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(8, 5.6), QPointF(8, 9.6));
        g.drawPoint(QPointF(8, 12.2));
        break;
    }
    default:
        break;
    }
    return p;
}

QString pastaPdf() {
    // TempLocation may come back empty, and QDir::tempPath then supplies the folder.
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (pasta.isEmpty()) pasta = QDir::tempPath();
    return pasta;
}

} // namespace

// Icon i is whatever desenhaEstado draws for the value i. Each icon holds 16, 24 and 32 pixel
// versions, so views pick a sharp size.
QIcon imagemEstado(int imagem) {
    // The static initializer runs on the first call only, so the five icons are drawn once for the
    // whole program.
    static std::array<QIcon, 5> icones = [] {
        std::array<QIcon, 5> r;
        for (int i = 0; i < 5; ++i)
            for (int lado : {16, 24, 32}) r[std::size_t(i)].addPixmap(desenhaEstado(i, lado));
        return r;
    }();
    // A value below 0 or above 4 gives a null icon instead of indexing outside the array.
    if (imagem < 0 || imagem >= int(icones.size())) return QIcon();
    return icones[std::size_t(imagem)];
}

QString legendaEstado(int imagem) {
    switch (imagem) {
    case ImagemDadosIncorretos: return QStringLiteral("Dados incorretos");
    case ImagemComSucesso: return QStringLiteral("Com Sucesso");
    case ImagemSendoPreenchido: return QStringLiteral("Sendo Preenchido");
    case ImagemNenhumaInformacao: return QStringLiteral("Nenhuma Informação");
    case ImagemComAdvertencia: return QStringLiteral("Com Advertência");
    }
    return QString();
}

// ------------------------------------------------------------------------------------------- ModeloLog

ModeloLog::ModeloLog(const Tabela &tabela, QObject *pai) : QAbstractTableModel(pai), tabela_(tabela) {}

int ModeloLog::rowCount(const QModelIndex &pai) const {
    // A table with no fields yet shows no rows. The same guard protects textoCompleto and data.
    if (pai.isValid() || tabela_.campos().isEmpty()) return 0;
    return tabela_.quantidade();
}

int ModeloLog::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : QuantidadeColunas; }

QString ModeloLog::campoDaColuna(int coluna) {
    if (coluna < 0 || coluna >= QuantidadeColunas) return QString();
    return QString::fromLatin1(Colunas[coluna].campo);
}

// Maps the column to its field name, then to that field's index in the table. An out-of-range row
// or column, or a field missing from the table, gives an empty string, never an error.
QString ModeloLog::textoCompleto(int linha, int coluna) const {
    if (linha < 0 || coluna < 0 || coluna >= QuantidadeColunas || tabela_.campos().isEmpty() || linha >= tabela_.quantidade())
        return QString();
    const int campo = tabela_.indiceCampo(campoDaColuna(coluna));
    if (campo < 0) return QString();
    return tabela_.valorEm(linha, campo).texto();
}

QVariant ModeloLog::data(const QModelIndex &indice, int papel) const {
    if (!indice.isValid()) return {};
    const int linha = indice.row();
    const int coluna = indice.column();
    if (tabela_.campos().isEmpty() || linha >= tabela_.quantidade()) return {};
    switch (papel) {
    case Qt::DisplayRole:
        // Column 0 has no text; its content is the decoration below.
        if (coluna == 0) return {};
        return umaLinha(textoCompleto(linha, coluna));
    case Qt::DecorationRole:
        if (coluna != 0) return {};
        // Only a trimmed "ERRO" gets the red error icon; any other status, empty included, shows
        // the warning triangle.
        return imagemEstado(textoCompleto(linha, 0).trimmed() == u"ERRO" ? ImagemDadosIncorretos : ImagemComAdvertencia);
    case Qt::ToolTipRole: {
        const QString t = textoCompleto(linha, coluna);
        // Long texts are cut for the tooltip. A 1000-character description shows its first 600
        // characters plus an ellipsis, 601 in all.
        return t.size() > 600 ? t.left(600) + QStringLiteral("…") : t;
    }
    case Qt::TextAlignmentRole:
        if (coluna == 0) return int(Qt::AlignCenter);
        // Column 5 is the line number, so it is right-aligned like a number.
        if (coluna == 5) return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ModeloLog::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= QuantidadeColunas) return {};
    // Column 0 has an empty title, so its tooltip below is the only place that names it.
    if (papel == Qt::DisplayRole) return QString::fromUtf8(Colunas[secao].titulo);
    if (papel == Qt::ToolTipRole && secao == 0) return QStringLiteral("Status");
    return {};
}

// The model keeps no copy of the rows. A reset makes attached views re-read rowCount and data
// after the table has changed underneath.
void ModeloLog::recarrega() {
    beginResetModel();
    endResetModel();
}

// ----------------------------------------------------------------------------------------- AbaLogErros

AbaLogErros::AbaLogErros(Tabela &log, QWidget *pai) : QWidget(pai), log_(log) {
    setObjectName(QStringLiteral("abaLog"));
    auto *vbox = new QVBoxLayout(this);

    auto *filtros = new QHBoxLayout();
    auto *lblFiltro = new QLabel(QStringLiteral("Filtrar por:"), this);
    comboFiltro_ = new QComboBox(this);
    comboFiltro_->setObjectName(QStringLiteral("comboFiltro"));
    comboFiltro_->addItems({QStringLiteral("Erros"), QStringLiteral("Advertências"), QStringLiteral("Erros e Advertências"), QString()});
    // Index 2, errors and warnings together, is the starting filter.
    comboFiltro_->setCurrentIndex(2);
    comboFiltro_->setMinimumContentsLength(20);
    auto *lblArquivo = new QLabel(QStringLiteral("Arquivo:"), this);
    comboXML_ = new QComboBox(this);
    comboXML_->setObjectName(QStringLiteral("comboXML"));
    comboXML_->addItem(QStringLiteral("TODOS"));
    comboXML_->setCurrentIndex(0);
    comboXML_->setMinimumContentsLength(14);
    btnImprimir_ = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprimir_->setObjectName(QStringLiteral("btnImprimir"));
    filtros->addWidget(lblFiltro);
    filtros->addWidget(comboFiltro_);
    filtros->addSpacing(16);
    filtros->addWidget(lblArquivo);
    filtros->addWidget(comboXML_);
    filtros->addSpacing(16);
    resumo_ = new QLabel(this);
    resumo_->setObjectName(QStringLiteral("lblResumoLog"));
    filtros->addWidget(resumo_);
    filtros->addStretch();
    filtros->addWidget(btnImprimir_);
    vbox->addLayout(filtros);

    modelo_ = new ModeloLog(log_, this);
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("gradeLog"));
    grade_->setModel(modelo_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setWordWrap(false);
    grade_->setAlternatingRowColors(true);
    grade_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed row height of the font plus 8 pixels keeps rows even, since word wrap is off.
    grade_->verticalHeader()->setDefaultSectionSize(grade_->fontMetrics().height() + 8);
    grade_->verticalHeader()->hide();
    QHeaderView *titulos = grade_->horizontalHeader();
    titulos->setSectionsClickable(true);
    titulos->setSortIndicatorShown(false);
    titulos->setHighlightSections(false);
    titulos->setStretchLastSection(true);
    // Widths come from Colunas, and the last column also stretches to fill the grid.
    for (int i = 0; i < QuantidadeColunas; ++i) grade_->setColumnWidth(i, Colunas[i].largura);
    vbox->addWidget(grade_, 1);

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("memoLog"));
    memo_->setReadOnly(true);
    // About four text lines tall, plus room for the frame.
    memo_->setFixedHeight(memo_->fontMetrics().lineSpacing() * 4 + 12);
    vbox->addWidget(memo_);

    connect(titulos, &QHeaderView::sectionClicked, this, &AbaLogErros::ordenaColuna);
    connect(grade_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual, const QModelIndex &) { mostraCelula(atual); });
    // clicked is needed as well as currentChanged, because clicking the cell that is already
    // current does not emit currentChanged.
    connect(grade_, &QTableView::clicked, this, &AbaLogErros::mostraCelula);
    const auto filtra = [this](int) { Q_EMIT filtroMudou(tipoFiltro(), arquivoFiltro()); };
    // activated fires only on the operator's choice, not on setCurrentIndex, so filling the combos
    // from code does not emit filtroMudou.
    connect(comboFiltro_, &QComboBox::activated, this, filtra);
    connect(comboXML_, &QComboBox::activated, this, filtra);
    connect(btnImprimir_, &QPushButton::clicked, this, &AbaLogErros::imprimir);
}

int AbaLogErros::tipoFiltro() const { return comboFiltro_->currentIndex(); }

QString AbaLogErros::arquivoFiltro() const {
    const QString t = comboXML_->currentText();
    return t.isEmpty() ? QStringLiteral("TODOS") : t;
}

void AbaLogErros::ordenaColuna(int coluna) {
    const QString campo = ModeloLog::campoDaColuna(coluna);
    // A column whose field the table lacks, or a position outside the list, is ignored and the
    // grid is left as it was.
    if (campo.isEmpty() || !log_.temCampo(campo)) return;
    ordenaPorColuna(log_, campo);
    recarrega();
}

// Call after any change to the table: it resets the model, then rebuilds the sort indicator, the
// memo and the summary from the table's own state.
void AbaLogErros::recarrega() {
    modelo_->recarrega();
    const OrdemColuna ordem = OrdemColuna::daTabela(log_);
    QHeaderView *titulos = grade_->horizontalHeader();
    int coluna = -1;
    // Compares the table's sort column with each grid field, ignoring case. If several matched,
    // the last one would be marked.
    for (int i = 0; i < QuantidadeColunas && !ordem.vazia(); ++i)
        if (ordem.coluna().compare(ModeloLog::campoDaColuna(i), Qt::CaseInsensitive) == 0) coluna = i;
    titulos->setSortIndicatorShown(coluna >= 0);
    if (coluna >= 0) titulos->setSortIndicator(coluna, ordem.descendente() ? Qt::DescendingOrder : Qt::AscendingOrder);
    memo_->clear();
    mostraResumo();
    // Selecting row 0 emits currentChanged, which refills the memo just cleared with that entry.
    // Column 1 is used because column 0 holds only the icon.
    if (modelo_->rowCount() > 0) grade_->setCurrentIndex(modelo_->index(0, 1));
}

void AbaLogErros::mostraResumo() {
    // The rows the grid shows, then every file of the log whatever the filter (the label's tooltip).
    ContagemLog visiveis;
    // Each model row is counted from its STATUS text, through the rule in ContagemLog::conta.
    for (int i = 0; i < modelo_->rowCount(); ++i) visiveis.conta(modelo_->textoCompleto(i, 0));
    const QString arquivo = arquivoFiltro();
    resumo_->setText(arquivo == u"TODOS" ? visiveis.texto() : arquivo + QStringLiteral(": ") + visiveis.texto());

    const int cStatus = log_.indiceCampo(QStringLiteral("STATUS"));
    const int cArquivo = log_.indiceCampo(QStringLiteral("ARQUIVO"));
    QStringList ordem;
    QHash<QString, ContagemLog> porArquivo;
    if (cStatus >= 0 && cArquivo >= 0)
        for (const auto &linha : log_.linhas()) {
            // Deleted rows stay in linhas() and are skipped here.
            if (linha.estado == EstadoLinha::Apagada) continue;
            const QString nome = linha.valores.value(cArquivo).texto();
            // File names are listed in the order they first appear. For rows A ERRO, B ADVERTENCIA
            // and A ADVERTENCIA, the tooltip reads "A: 1 erro, 1 advertência" then "B: 0 erros, 1
            // advertência".
            if (!porArquivo.contains(nome)) ordem << nome;
            porArquivo[nome].conta(linha.valores.value(cStatus).texto());
        }
    QStringList dica;
    for (const QString &nome : ordem) dica << nome + QStringLiteral(": ") + porArquivo.value(nome).texto();
    resumo_->setToolTip(dica.join(u'\n'));
}

void ContagemLog::conta(const QString &status) {
    // Only a trimmed "ERRO" counts as an error; every other status counts as a warning.
    if (status.trimmed() == u"ERRO") ++erros;
    else ++advertencias;
}

QString ContagemLog::texto() const {
    // The singular form is used only for exactly 1, so zero reads "0 erros, 0 advertências".
    return QString::number(erros) + (erros == 1 ? QStringLiteral(" erro, ") : QStringLiteral(" erros, ")) +
           QString::number(advertencias) + (advertencias == 1 ? QStringLiteral(" advertência") : QStringLiteral(" advertências"));
}

void AbaLogErros::mostraCelula(const QModelIndex &indice) {
    memo_->setPlainText(indice.isValid() ? textoDaEntrada(indice.row()) : QString());
}

// Columns 3 and 4 are the description and the remedy. An empty or blank remedy leaves only the
// description.
QString AbaLogErros::textoDaEntrada(int linha) const {
    // The whole entry, whatever column was clicked: the clerk reads the problem and what to do about it.
    const QString problema = modelo_->textoCompleto(linha, 3);
    const QString resolver = modelo_->textoCompleto(linha, 4).trimmed();
    if (resolver.isEmpty()) return problema;
    return problema + QStringLiteral("\n\nComo resolver: ") + resolver;
}

// ------------------------------------------------------------------------------------ the printed log

std::function<void(QWidget *, const QString &, const std::function<void(QPrinter &)> &)> mostraPreviaImpressao =
    [](QWidget *pai, const QString &pdf, const std::function<void(QPrinter &)> &pinta) {
        // Holds a default that shows a modal preview. Since it is a variable, it can be
        // reassigned; left empty, mostraLogImpresso skips the preview. A4 at high resolution is
        // used, with the document named after the PDF without its extension, for example
        // "LOG_ERROS".
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setPageSize(QPageSize(QPageSize::A4));
        impressora.setDocName(QFileInfo(pdf).completeBaseName());
        QPrintPreviewDialog previa(&impressora, pai);
        previa.setWindowTitle(QStringLiteral("Visualizar Impressão - salvo em ") + QDir::toNativeSeparators(pdf));
        // Every repaint of the preview calls pinta on the preview's own printer.
        QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa, [&](QPrinter *p) { pinta(*p); });
        // The preview is sized to 90% of the parent's window, when there is one.
        if (pai && pai->window()) previa.resize(pai->window()->size() * 9 / 10);
        previa.exec();
    };

bool mostraLogImpresso(QWidget *pai, TipoMensagem semLog, TDM &tdm, const QString &pastaRemessa) {
    try {
        TdmLogErros relatorio(tdm);
        // When the log cannot be loaded, the module's MsgErro is shown with the caller's message
        // type, and false tells the caller nothing was printed.
        if (!relatorio.carregaLog()) {
            caixaMensagem(pai, QStringLiteral("Atenção"), relatorio.MsgErro, semLog);
            return false;
        }
        const CabecalhoLog cabecalho = relatorio.cabecalho();
        const QString nome = QStringLiteral("LOG_ERROS.pdf");
        // The remittance folder is used only when it is given and is an existing folder; otherwise
        // the PDF goes beside the log file.
        const QString pasta = !pastaRemessa.isEmpty() && QFileInfo(pastaRemessa).isDir()
                                  ? pastaRemessa
                                  : QFileInfo(relatorio.arquivoLog()).absolutePath();
        QString pdf = QDir(pasta).filePath(nome);
        try {
            TdmLogErros::renderizaLog(relatorio.CdsLogErros, cabecalho, pdf);
        } catch (const std::runtime_error &e) {
            // A read-only remittance folder must not cost the clerk the printout.
            qWarning().noquote() << "The printed log could not be saved beside the remittance:" << e.what();
            // The fallback name carries the date and time down to milliseconds, so repeated runs
            // in the temp folder do not overwrite each other. A failure of this second save
            // reaches the outer catch.
            pdf = QDir(pastaPdf()).filePath(
                QStringLiteral("LOG_ERROS_%1.pdf").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz"))));
            TdmLogErros::renderizaLog(relatorio.CdsLogErros, cabecalho, pdf);
        }
        if (mostraPreviaImpressao) {
            const Tabela &log = relatorio.CdsLogErros;
            // The lambda keeps references to log and cabecalho. These stay valid because the
            // default preview runs exec() and returns before this function does.
            mostraPreviaImpressao(pai, pdf, [&log, &cabecalho](QPrinter &impressora) {
                // The printer the clerk picked in the print dialog gets the report's page and resolution too.
                impressora.setFullPage(true);
                impressora.setPageSize(QPageSize(QPageSize::A4));
                impressora.setResolution(TdmLogErros::ResolucaoImpressao);
                try {
                    // Exceptions are caught inside the paint handler, so a drawing failure is only
                    // logged and does not escape into Qt's signal dispatch.
                    TdmLogErros::renderizaLog(log, cabecalho, impressora);
                } catch (const std::exception &e) {
                    qWarning().noquote() << "Printing the log failed:" << e.what();
                }
            });
        }
        // True once the PDF has been written, whether or not a preview was shown.
        return true;
    } catch (...) {
        // Any other exception, including one from a failed second save, is shown to the clerk and
        // reported as false.
        AplicacaoSicom::mostraErro(std::current_exception(), pai);
        return false;
    }
}
