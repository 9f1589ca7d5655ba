/*
 * Helpers shared by the screens. They lock and unlock a screen's controls by kind and tag, show a
 * Tabela in a QTableView through a table model, and move values between a Tabela's current row and
 * the controls bound to its fields by the "campo" and "grupo" properties. They also move focus
 * between fields with Enter and the arrow keys, and lay out label-and-field forms on a grid.
 * tipoDe classifies controls for both aplicaVisual and the keyboard filter, so changing it changes
 * what is locked and where focus goes. mostraCampos turns the current row into text, and
 * gravaCampos parses the text back with valorDoTexto, writing only the fields whose value changed.
 */
#include "app/widgets.h"

#include "app/aplicacao.h"
#include "engine/formata.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

QLabel *tituloTela(const QString &texto, QWidget *pai) {
    auto *titulo = new QLabel(texto, pai);
    QFont f = titulo->font();
    // The title is 3 points larger than the label's default font, and bold.
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    titulo->setFont(f);
    return titulo;
}

int tag(const QObject *controle) {
    // A control with no "tag" property gives 0; toInt also gives 0 for a value that is not a
    // number.
    const QVariant v = controle->property("tag");
    return v.isValid() ? v.toInt() : 0;
}

void defineTag(QObject *controle, int valor) { controle->setProperty("tag", valor); }

namespace {

// A control counts as bound only when "campo" holds a non-empty name.
bool ligado(const QWidget *w) { return w->property("campo").isValid() && !w->property("campo").toString().isEmpty(); }

// An edit field, a date or number field, a drop-down list or a memo; the line edits inside lists and
// number fields belong to them.
enum class Tipo { Nenhum, Edicao, Memo, Lista, Marca, Rapido, Grade, Botao };

// The order of the tests matters. A QLineEdit inside a combo box or spin box gives Nenhum, so the
// owning control is the only one locked or navigated. Tab-bar arrows and a combo's pop-up view are
// excluded before the general QToolButton and item-view cases would catch them.
Tipo tipoDe(QWidget *w) {
    // The parts of other controls (a grid's titles, the arrows of a row of tabs) are not controls of
    // the screen.
    if (qobject_cast<QHeaderView *>(w)) return Tipo::Nenhum;
    if (qobject_cast<QToolButton *>(w) && w->parentWidget() && qobject_cast<QTabBar *>(w->parentWidget())) return Tipo::Nenhum;
    if (qobject_cast<QLineEdit *>(w)) {
        QWidget *p = w->parentWidget();
        if (p && (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p))) return Tipo::Nenhum;
        return Tipo::Edicao;
    }
    if (qobject_cast<QAbstractSpinBox *>(w)) return Tipo::Edicao;
    if (qobject_cast<QComboBox *>(w)) return Tipo::Lista;
    if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)) return Tipo::Memo;
    if (qobject_cast<QCheckBox *>(w)) return Tipo::Marca;
    if (qobject_cast<QToolButton *>(w)) return Tipo::Rapido;
    if (qobject_cast<QAbstractItemView *>(w)) {
        // The drop-down part of a list is not a grid of the screen.
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<QComboBox *>(p)) return Tipo::Nenhum;
        return Tipo::Grade;
    }
    if (qobject_cast<QPushButton *>(w)) return Tipo::Botao;
    return Tipo::Nenhum;
}

void pinta(QWidget *w, const QColor &fundo) {
    QPalette p = w->palette();
    // Base is set in all three color groups so a disabled field shows the same background as an
    // enabled one. Combo boxes also get Button.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Base, fundo);
        if (qobject_cast<QComboBox *>(w)) p.setColor(g, QPalette::Button, fundo);
    }
    // A locked field still has to be read: its text stays dark.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(60, 60, 60));
    // ButtonText covers the disabled text of a combo box, as Text does for edits and memos.
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(60, 60, 60));
    w->setPalette(p);
}

// Goes back to the application's palette for this kind of widget, undoing pinta.
void pintaJanela(QWidget *w) { w->setPalette(QApplication::palette(w)); }

QColor corBotao() { return QApplication::palette().color(QPalette::Button); }

// The object name is compared without case, so "btnOk" and "BtnCancel" match.
bool botaoOkCancel(const QWidget *w) {
    const QString n = w->objectName();
    return n.compare(QStringLiteral("BTNOK"), Qt::CaseInsensitive) == 0 ||
           n.compare(QStringLiteral("BTNCANCEL"), Qt::CaseInsensitive) == 0;
}

// travar true locks the screen for browsing; false opens it for editing. Edits, lists, bound
// memos, check boxes and tool buttons are enabled only when unlocked. OK/Cancel buttons follow the
// fields, and every other push button is the reverse. Grids are enabled when locked unless their
// tag inverts the rule.
void aplicaVisual(QWidget *tela, bool travar) {
    for (QWidget *w : tela->findChildren<QWidget *>()) {
        const int t = tag(w);
        switch (tipoDe(w)) {
        case Tipo::Nenhum: break;
        case Tipo::Memo:
            // An unbound memo with tag 99 is left as it is in both directions.
            if (!ligado(w) && t == 99) break;
            [[fallthrough]];
        case Tipo::Edicao:
        case Tipo::Lista:
            w->setEnabled(!travar);
            if (travar) pinta(w, CorCampoTravado);
            else pintaJanela(w);
            // Locking clears the current item of an unbound combo box, so it shows nothing while
            // browsing.
            if (travar && !ligado(w))
                if (auto *c = qobject_cast<QComboBox *>(w)) c->setCurrentIndex(-1);
            break;
        case Tipo::Marca:
        case Tipo::Rapido:
            w->setEnabled(!travar);
            break;
        case Tipo::Grade: {
            // On unlock a grid with tag 77 keeps its state; on lock it follows the rule below like
            // any grid.
            if (!travar && t == 77) break;
            const bool invertida = t == 2 || t == 55;
            // Worked cases: tag 0 locked gives true != false, so enabled; tag 0 unlocked gives
            // disabled; tag 2 locked gives true != true, so disabled. An enabled grid is painted
            // CorGradeAtiva, a disabled one the button color.
            const bool ativa = travar != invertida;
            w->setEnabled(ativa);
            pinta(w, ativa ? CorGradeAtiva : corBotao());
            break;
        }
        case Tipo::Botao:
            // A push button with tag 2 is never changed here.
            if (t == 2) break;
            w->setEnabled(botaoOkCancel(w) ? !travar : travar);
            break;
        }
    }
}

// True for an empty text or one made only of blanks and mask separators, which is what an empty
// masked date field gives; such a date becomes NULL.
bool somenteMascara(const QString &texto) {
    for (QChar c : texto)
        if (!c.isSpace() && c != u'/' && c != u':' && c != u'.' && c != u'-' && c != u'_') return false;
    return true;
}

QString textoDoControle(QWidget *w) {
    if (auto *e = qobject_cast<QLineEdit *>(w)) return e->text();
    // A non-editable combo box with no current item reads as empty.
    if (auto *c = qobject_cast<QComboBox *>(w)) return c->currentIndex() < 0 && !c->isEditable() ? QString() : c->currentText();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w)) return m->toPlainText();
    if (auto *m = qobject_cast<QTextEdit *>(w)) return m->toPlainText();
    return {};
}

void mostraTexto(QWidget *w, const QString &texto) {
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(texto);
        // Cursor at 0 shows the start of a text longer than the field.
        e->setCursorPosition(0);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // An empty value clears the selection instead of picking an item that happens to be empty.
        if (texto.isEmpty()) {
            c->setCurrentIndex(-1);
            return;
        }
        int i = c->findText(texto);
        // A second try with the trimmed text, so a value such as "SP  " still finds the item "SP".
        if (i < 0) i = c->findText(texto.trimmed());
        if (i < 0) {
            // A value the list does not offer is still shown, never silently replaced.
            c->addItem(texto.trimmed());
            i = c->count() - 1;
        }
        c->setCurrentIndex(i);
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
        m->setPlainText(texto);
    } else if (auto *m = qobject_cast<QTextEdit *>(w)) {
        m->setPlainText(texto);
    }
}

// Searches all descendants, not just direct children. A control with no "grupo" matches an empty
// group, because an invalid property reads as an empty string.
QList<QWidget *> controlesLigados(QWidget *tela, const QString &grupo) {
    QList<QWidget *> lista;
    for (QWidget *w : tela->findChildren<QWidget *>())
        if (ligado(w) && w->property("grupo").toString() == grupo) lista << w;
    return lista;
}

// The value a text gives for a field; nullopt when it does not fit.
std::optional<Valor> valorDoTexto(const DefinicaoCampo &d, const QString &texto) {
    // Every type maps blank input to a NULL Valor. Decimal drops '.' as the thousands separator
    // and uses ',' for decimals, so "1.234,56" is parsed as "1234,56". Real also turns ',' into
    // '.', so "1.234,5" gives 1234.5. Types not listed give nullopt, which gravaCampos reports as
    // an invalid value.
    switch (d.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::Memo:
        return texto.isEmpty() ? Valor() : Valor(texto);
    case TipoCampo::Inteiro: {
        const QString t = texto.trimmed();
        if (t.isEmpty()) return Valor();
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (!ok) return std::nullopt;
        return Valor(int64_t(n));
    }
    case TipoCampo::Decimal: {
        QString t = texto.trimmed();
        if (t.isEmpty()) return Valor();
        t.remove(u'.');
        const auto d1 = Dinheiro::analisa(t, u',');
        if (!d1) return std::nullopt;
        return Valor(*d1);
    }
    case TipoCampo::Real: {
        QString t = texto.trimmed();
        if (t.isEmpty()) return Valor();
        t.remove(u'.');
        t.replace(u',', u'.');
        bool ok = false;
        const double x = t.toDouble(&ok);
        if (!ok) return std::nullopt;
        return Valor(x);
    }
    case TipoCampo::Data: {
        const QString t = texto.trimmed();
        if (somenteMascara(t)) return Valor();
        const QDate data = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (!data.isValid()) return std::nullopt;
        return Valor(data);
    }
    case TipoCampo::DataHora: {
        const QString t = texto.trimmed();
        if (somenteMascara(t)) return Valor();
        QDateTime dh = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        // A text with only day, month and year is accepted as that day at midnight.
        if (!dh.isValid()) dh = QDateTime(QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
        if (!dh.isValid()) return std::nullopt;
        return Valor(dh);
    }
    default:
        return std::nullopt;
    }
}

class NavegacaoTeclado : public QObject {
public:
    using QObject::QObject;

protected:
    // Return and Enter move forward from any filtered control. Up and Down move only from a line
    // edit, leaving the arrows to change the item in a list. Handled keys are consumed; everything
    // else passes through.
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        auto *w = qobject_cast<QWidget *>(objeto);
        if (!w) return false;
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        const bool edicao = qobject_cast<QLineEdit *>(w) != nullptr;
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || (edicao && tecla == Qt::Key_Down)) {
            move(w, true);
            return true;
        }
        if (edicao && tecla == Qt::Key_Up) {
            move(w, false);
            return true;
        }
        return false;
    }

private:
    // Accepts only edits, lists, memos and check boxes that are enabled, visible, reachable by
    // Tab, in the same window and without a focus proxy.
    static void move(QWidget *w, bool adiante) {
        // The next enabled field in the tab order (buttons, grids and tabs are passed over).
        QWidget *atual = w;
        // The walk stops on returning to w or on a null, and the 500-step cap ends it in any other
        // case.
        for (int i = 0; i < 500; ++i) {
            atual = adiante ? atual->nextInFocusChain() : atual->previousInFocusChain();
            if (!atual || atual == w) return;
            const Tipo t = tipoDe(atual);
            const bool campo = t == Tipo::Edicao || t == Tipo::Lista || t == Tipo::Memo || t == Tipo::Marca;
            if (campo && atual->isEnabled() && atual->isVisible() && (atual->focusPolicy() & Qt::TabFocus) &&
                atual->window() == w->window() && atual->focusProxy() == nullptr) {
                atual->setFocus(adiante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return;
            }
        }
    }
};

} // namespace

void travaCampos(QWidget *tela) { aplicaVisual(tela, true); }

// Unlike aplicaVisual, these single-field versions apply to any widget without checking its kind
// or tag.
void travaCampo(QWidget *campo) {
    campo->setEnabled(false);
    pinta(campo, CorCampoTravado);
}

void liberaCampo(QWidget *campo) {
    campo->setEnabled(true);
    pintaJanela(campo);
}

void liberaCampos(QWidget *tela) { aplicaVisual(tela, false); }

// ----------------------------------------------------------------------------------------- ModeloTabela

QString textoDoCampo(const DefinicaoCampo &definicao, const Valor &valor) {
    // NULL shows as an empty text for every type.
    if (valor.nulo()) return {};
    switch (definicao.tipo) {
    case TipoCampo::Decimal:
        // A decimal field declaring no places is shown with 2.
        return formataValor(definicao.decimais > 0 ? definicao.decimais : 2, valor.dinheiro());
    case TipoCampo::Binario:
        return {};
    default:
        return valor.texto();
    }
}

ModeloTabela::ModeloTabela(Tabela &tabela, QList<Coluna> colunas, QObject *pai)
    : QAbstractTableModel(pai), tabela_(tabela), colunas_(std::move(colunas)) {
    // efetivas_ is fixed here and recomputed only by recarrega, so a table whose fields change
    // needs recarrega before its default columns follow.
    efetivas_ = colunasEfetivas();
}

QList<ModeloTabela::Coluna> ModeloTabela::colunasEfetivas() const {
    // Given columns are used as they are. With none, there is one column per field of the table,
    // titled with the field's name.
    if (!colunas_.isEmpty()) return colunas_;
    QList<Coluna> c;
    for (const DefinicaoCampo &d : tabela_.campos()) c << Coluna{d.nome, d.nome};
    return c;
}

int ModeloTabela::rowCount(const QModelIndex &pai) const {
    // A closed table shows no rows.
    return pai.isValid() || !tabela_.aberta() ? 0 : tabela_.quantidade();
}

int ModeloTabela::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(efetivas_.size()); }

QVariant ModeloTabela::data(const QModelIndex &indice, int papel) const {
    // The row is checked against the current count, so an index left over from before the table
    // shrank gives nothing.
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= efetivas_.size()) return {};
    if (coresPesquisa_) {
        // Rows are counted from 1: the first row is odd.
        if (papel == Qt::BackgroundRole) return indice.row() % 2 == 0 ? CorLinhaImpar : CorLinhaPar;
        if (papel == Qt::ForegroundRole) return QColor(Qt::black);
    }
    if (papel != Qt::DisplayRole && papel != Qt::ToolTipRole) return {};
    // The field is looked up by name on each call; a column naming a field the table lacks shows
    // empty.
    const int campo = tabela_.indiceCampo(efetivas_[indice.column()].campo);
    if (campo < 0) return {};
    QString texto = textoDoCampo(tabela_.campos()[campo], tabela_.valorEm(indice.row(), campo));
    // The tooltip keeps the full text with its line breaks; the cell shows one line. "\r\n" is
    // replaced first, so it becomes one space, not two.
    if (papel == Qt::DisplayRole) {
        texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        texto.replace(u'\n', u' ');
        texto.replace(u'\r', u' ');
    }
    return texto;
}

QVariant ModeloTabela::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= efetivas_.size()) return {};
    return efetivas_[secao].titulo;
}

void ModeloTabela::recarrega() {
    // A reset tells every view that all rows and columns may have changed.
    beginResetModel();
    efetivas_ = colunasEfetivas();
    endResetModel();
}

QString ModeloTabela::campoDaColuna(int secao) const {
    return secao >= 0 && secao < efetivas_.size() ? efetivas_[secao].campo : QString();
}

void preparaGrade(QTableView *grade, ModeloTabela *modelo) {
    // Single-row selection, read-only cells, no row header and rows one font height plus 6 pixels
    // tall.
    grade->setModel(modelo);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->setVisible(false);
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
    grade->horizontalHeader()->setHighlightSections(false);
    QPalette p = grade->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Highlight, CorLinhaSelecionada);
        p.setColor(g, QPalette::HighlightedText, Qt::black);
    }
    grade->setPalette(p);
    // Moving the grid's current row moves the table's cursor, so the table's current row is the
    // one the grid shows.
    QObject::connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, grade,
                     [modelo](const QModelIndex &atual) {
                         if (atual.isValid() && modelo->tabela().aberta()) modelo->tabela().vaiPara(atual.row());
                     });
    // A reset drops the selection; mostraLinhaAtual puts it back on the table's current row.
    QObject::connect(modelo, &QAbstractItemModel::modelReset, grade, [grade, modelo] { mostraLinhaAtual(grade, modelo); });
}

void mostraLinhaAtual(QTableView *grade, ModeloTabela *modelo) {
    const Tabela &t = modelo->tabela();
    // There is nothing to select on a closed table or past its last row.
    if (!t.aberta() || t.eof()) return;
    const int linha = t.posicao();
    // Keeps the column of the current cell; with none, the -1 becomes column 0.
    const QModelIndex i = modelo->index(linha, std::max(0, grade->currentIndex().column()));
    grade->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grade->scrollTo(i);
}

bool ordenaPorColuna(QTableView *grade, ModeloTabela *modelo, int secao) {
    Tabela &t = modelo->tabela();
    const QString campo = modelo->campoDaColuna(secao);
    const int i = t.indiceCampo(campo);
    // An unknown column or a binary field leaves the order unchanged and returns false.
    if (i < 0 || t.campos()[i].tipo == TipoCampo::Binario) return false;
    ordenaPorColuna(t, campo);
    modelo->recarrega();
    // The header's arrow shows the direction read back from the table after sorting, not one
    // computed here.
    const OrdemColuna ordem = OrdemColuna::daTabela(t);
    grade->horizontalHeader()->setSortIndicatorShown(true);
    grade->horizontalHeader()->setSortIndicator(secao, ordem.descendente() ? Qt::DescendingOrder : Qt::AscendingOrder);
    mostraLinhaAtual(grade, modelo);
    return true;
}

// --------------------------------------------------------------------------------------------- binding

void mostraCampos(QWidget *tela, const Tabela &tabela, const QString &grupo) {
    // With no current row, every bound control is cleared.
    const bool temLinha = tabela.aberta() && !tabela.eof();
    for (QWidget *w : controlesLigados(tela, grupo)) {
        const int i = tabela.indiceCampo(w->property("campo").toString());
        // A control naming a field the table lacks is cleared as well.
        if (i < 0 || !temLinha) {
            mostraTexto(w, QString());
            continue;
        }
        mostraTexto(w, textoDoCampo(tabela.campos()[i], tabela.valor(i)));
    }
}

std::optional<CampoInvalido> gravaCampos(QWidget *tela, Tabela &tabela, const QString &grupo) {
    // Nothing is written on a closed table or past its last row.
    if (!tabela.aberta() || tabela.eof()) return std::nullopt;
    for (QWidget *w : controlesLigados(tela, grupo)) {
        const int i = tabela.indiceCampo(w->property("campo").toString());
        if (i < 0) continue;
        const DefinicaoCampo &d = tabela.campos()[i];
        // Binary, logical and time fields are never written from controls.
        if (d.tipo == TipoCampo::Binario || d.tipo == TipoCampo::Logico || d.tipo == TipoCampo::Hora) continue;
        const std::optional<Valor> novo = valorDoTexto(d, textoDoControle(w));
        // The first control that fails to parse is returned with its message, and the controls
        // after it are not written. Fields before it in the list have already been defined.
        if (!novo) {
            const bool data = d.tipo == TipoCampo::Data || d.tipo == TipoCampo::DataHora;
            return CampoInvalido{w, data ? QStringLiteral("Data inválida!") : QStringLiteral("Valor inválido!")};
        }
        const Valor &atual = tabela.valor(i);
        const bool texto = d.tipo == TipoCampo::Texto || d.tipo == TipoCampo::Memo;
        // An empty text and NULL are the same to the operator: no change is made of it.
        const bool igual = texto ? atual.texto() == novo->texto()
                                 : (atual.nulo() == novo->nulo() && (atual.nulo() || comparaValores(atual, *novo) == 0));
        // For other types, two NULLs are equal, NULL against a value differs, and two values are
        // compared with comparaValores, so retyping the same number leaves the row unchanged.
        if (!igual) tabela.define(i, *novo);
    }
    return std::nullopt;
}

namespace {

// Punctuates the document of its field when the field is left.
class PontuaDocumentoAoSair : public QObject {
public:
    // The field is the filter's parent, so the filter is deleted with the field.
    PontuaDocumentoAoSair(QLineEdit *campo, TipoDocumento tipo) : QObject(campo), tipo_(tipo) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (evento->type() == QEvent::FocusOut)
            if (auto *campo = qobject_cast<QLineEdit *>(objeto); campo && campo->isEnabled() && !campo->isReadOnly()) {
                const QString pontuado = pontuaDocumento(tipo_, campo->text());
                if (pontuado != campo->text()) campo->setText(pontuado);
            }
        return false;
    }

private:
    TipoDocumento tipo_;
};

} // namespace

void campoDocumento(QLineEdit *campo, TipoDocumento tipo) {
    // Accepts only digits and the characters '.', '/' and '-'; the length limit comes from
    // tamanhoDocumento.
    campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9./-]*")), campo));
    campo->setMaxLength(tamanhoDocumento(tipo));
    campo->installEventFilter(new PontuaDocumentoAoSair(campo, tipo));
}

bool descartaAlteracoes(QWidget *tela) {
    // True only when the operator answers Sim; Nao is the default button.
    return caixaMensagem(tela, QStringLiteral("Atenção"), QStringLiteral("Deseja descartar as alterações?"), TipoMensagem::Confirmacao,
                         BotoesMensagem::SimNao, BotaoMensagem::Nao) == BotaoMensagem::Sim;
}

void avisoNaTela(QWidget *tela, const QString &texto, const QString &foco) {
    caixaMensagem(tela, QStringLiteral("Atenção"), texto, TipoMensagem::Advertencia);
    // Focus goes to the named child once the box has closed. An empty or unknown name leaves the
    // focus where it is.
    if (QWidget *w = foco.isEmpty() ? nullptr : tela->findChild<QWidget *>(foco)) w->setFocus();
}

void mostraRecusa(QWidget *tela, const QString &mensagem, const QString &foco) {
    // With no field to focus, the refusal is shown as an error box; otherwise it is a warning that
    // also moves the focus.
    if (foco.isEmpty()) caixaMensagem(tela, QStringLiteral("Erro"), mensagem, TipoMensagem::Erro);
    else avisoNaTela(tela, mensagem, foco);
}

void botoesDaEdicao(QWidget *tela, QWidget *lista, bool editando) {
    // While editing, the list and the insert, change and delete buttons are disabled, and save and
    // cancel are enabled. Buttons the screen lacks are skipped.
    lista->setEnabled(!editando);
    for (const char *nome : {"btnInserir", "btnAlterar", "btnExcluir"})
        if (auto *b = tela->findChild<QPushButton *>(QString::fromLatin1(nome))) b->setEnabled(!editando);
    for (const char *nome : {"btnSalvar", "btnCancelar"})
        if (auto *b = tela->findChild<QPushButton *>(QString::fromLatin1(nome))) b->setEnabled(editando);
}

void navegacaoPorTeclado(QWidget *tela) {
    const QString nome = QStringLiteral("navegacaoPorTeclado");
    // The filter is found by its object name among direct children, so calling this again, for
    // example after adding controls, reuses the same filter instead of creating another.
    QObject *filtro = tela->findChild<QObject *>(nome, Qt::FindDirectChildrenOnly);
    if (!filtro) {
        filtro = new NavegacaoTeclado(tela);
        filtro->setObjectName(nome);
    }
    for (QWidget *w : tela->findChildren<QWidget *>()) {
        const Tipo t = tipoDe(w);
        // Only edits and lists get the filter, and a true "semNavegacao" property opts a control
        // out.
        if ((t == Tipo::Edicao || t == Tipo::Lista) && !w->property("semNavegacao").toBool()) w->installEventFilter(filtro);
    }
}

// ------------------------------------------------------------------------------------------ Formulario

Formulario::Formulario(QWidget *pai, int colunas) : pai_(pai), grade_(new QGridLayout(pai)), colunas_(colunas) {
    grade_->setHorizontalSpacing(8);
    grade_->setVerticalSpacing(6);
    // Each form column uses two grid columns: the label at 2c and the control at 2c+1. Only the
    // control columns stretch.
    for (int c = 0; c < colunas; ++c) grade_->setColumnStretch(c * 2 + 1, 1);
}

QLineEdit *Formulario::campo(const QString &rotulo, const QString &campo, int largura, int tamanho, int extensao) {
    auto *e = new QLineEdit(pai_);
    // The edit is named "ed" plus the field's name and is bound through "campo" and the current
    // grupo_. A zero size or width means no limit.
    e->setObjectName(QStringLiteral("ed") + campo);
    e->setProperty("campo", campo);
    if (!grupo_.isEmpty()) e->setProperty("grupo", grupo_);
    if (tamanho > 0) e->setMaxLength(tamanho);
    if (largura > 0) e->setMaximumWidth(largura);
    adiciona(rotulo, e, extensao);
    return e;
}

QLineEdit *Formulario::data(const QString &rotulo, const QString &campoData) {
    QLineEdit *e = campo(rotulo, campoData, 110);
    // The mask's separators stay in the text when the field is empty, which valorDoTexto reads as
    // NULL through somenteMascara.
    e->setInputMask(QStringLiteral("00/00/0000"));
    return e;
}

void Formulario::adiciona(const QString &rotulo, QWidget *controle, int extensao) {
    extensao = std::clamp(extensao, 1, colunas_);
    // The span is kept between 1 and colunas_, and a control that does not fit in the rest of the
    // row starts a new one. For example, with 3 columns, coluna_ 2 and extensao 2, 4 > 3 breaks
    // the row.
    if (coluna_ + extensao > colunas_) quebra();
    auto *l = new QLabel(rotulo, pai_);
    l->setBuddy(controle);
    grade_->addWidget(l, linha_, coluna_ * 2, Qt::AlignRight | Qt::AlignVCenter);
    // The control spans extensao*2-1 grid columns, covering the label columns it passes over:
    // extensao 2 takes 3 grid columns.
    grade_->addWidget(controle, linha_, coluna_ * 2 + 1, 1, extensao * 2 - 1);
    coluna_ += extensao;
    // A full row moves on at once, so the next control starts at column 0.
    if (coluna_ >= colunas_) quebra();
}

void Formulario::quebra() {
    // An empty row does not advance, so repeated breaks add no blank rows.
    if (coluna_ == 0) return;
    ++linha_;
    coluna_ = 0;
}

void Formulario::fim() {
    quebra();
    // The stretch goes on the row after the last control, keeping the fields at the top.
    grade_->setRowStretch(linha_, 1);
}

QPushButton *botaoNaLinha(QWidget *pai, QHBoxLayout *linha, const QString &texto, const char *nome) {
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // With autoDefault off, the button never becomes the dialog's default button that Enter would
    // press.
    b->setAutoDefault(false);
    linha->addWidget(b);
    return b;
}
