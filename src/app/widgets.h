#pragma once
// Screen helpers shared by the registry screens: the browsing and editing looks (`travaCampos`,
// `liberaCampos`), a grid model over an in-memory table with sorting by a click on a column title
// (`ModeloTabela`, `ordenaPorColuna`), the binding of edit controls to the fields of a table row
// (`mostraCampos`, `gravaCampos`) and the keyboard moves between fields (`navegacaoPorTeclado`).
//
// Two dynamic properties of a control carry what the suite's screens kept in their components:
// - "tag" (int, 0 when absent): exceptions to the looks, as the rules below say;
// - "campo" (text): the table field the control shows. A control with "campo" is data-bound; without
//   it, it is a plain control (a plain drop-down list loses its selection when the screen is locked).
//   An optional "grupo" (text) tells apart controls bound to different tables of one screen.
//
// The looks never touch labels, tabs, radio buttons or containers, only the kinds of control named.

#include "app/aplicacao.h"
#include "data/tabela.h"
#include "engine/documento.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QTableView;
class QWidget;

// The suite's colours.
inline const QColor CorCampoTravado(232, 232, 232);    // locked edit fields
inline const QColor CorGradeAtiva(239, 239, 230);      // a grid that can be used
inline const QColor CorLinhaImpar(239, 239, 230);      // search dialogs: odd rows
inline const QColor CorLinhaPar(247, 247, 239);        // search dialogs: even rows
inline const QColor CorLinhaSelecionada(247, 222, 156);

// The title at the top of a registry screen: its text in bold, three points above the screen's font.
QLabel *tituloTela(const QString &texto, QWidget *pai);

int tag(const QObject *controle);
void defineTag(QObject *controle, int valor);

// Browsing look. Edit fields, date and number fields, drop-down lists and memos are disabled and painted
// light grey (a plain memo with tag 99 is left alone; a plain drop-down list also loses its selection);
// check boxes and tool ("speed") buttons are disabled; grids are enabled and pale beige, except grids
// with tag 2 or 55, disabled in the button colour; push buttons named "BTNOK" or "BTNCANCEL" (any case)
// are disabled, other push buttons enabled; buttons with tag 2 are left as they are.
void travaCampos(QWidget *tela);
// Editing look, the reverse: the same fields enabled in the window colour; grids disabled in the button
// colour, those with tag 2 or 55 enabled and beige, those with tag 77 left alone; "BTNOK"/"BTNCANCEL"
// enabled, other push buttons disabled (tag 2 left alone).
void liberaCampos(QWidget *tela);
// One field locked (disabled, grey) or open (enabled, window colour), for the exceptions a screen makes
// after the look (a code that is never typed, fields open only for one role).
void travaCampo(QWidget *campo);
void liberaCampo(QWidget *campo);

// A read-only grid over a Tabela: the visible rows in their order, the given columns (all fields when
// none are given, titled by their names). Dates "DD/MM/YYYY", decimals with their places and a comma.
class ModeloTabela : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;
        QString titulo;
    };
    explicit ModeloTabela(Tabela &tabela, QList<Coluna> colunas = {}, QObject *pai = nullptr);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

    // The rows of the search dialogs: odd and even rows in their colours, black text.
    void defineCoresPesquisa(bool ligado) { coresPesquisa_ = ligado; }
    // The table changed (reloaded, sorted, edited); the columns follow its fields when none were given.
    void recarrega();
    QString campoDaColuna(int secao) const;
    Tabela &tabela() const { return tabela_; }

private:
    QList<Coluna> colunasEfetivas() const;
    Tabela &tabela_;
    QList<Coluna> colunas_;
    QList<Coluna> efetivas_;
    bool coresPesquisa_ = false;
};

// The text of a value as the screens show it (see ModeloTabela).
QString textoDoCampo(const DefinicaoCampo &definicao, const Valor &valor);

// Prepares a grid over `modelo`: whole-row selection, read only, the selected row in the suite's colours,
// the table's current row kept in step with the grid's.
void preparaGrade(QTableView *grade, ModeloTabela *modelo);
// Puts the grid on the table's current row (after a reload or a move made by the program).
void mostraLinhaAtual(QTableView *grade, ModeloTabela *modelo);
// A click on the title of column `secao`: sorts the table by that field with the cycling order of the
// grids (ascending, descending, ascending...), shows the order on the title and moves to the first
// row. Binary columns are not sorted. Returns whether it sorted.
bool ordenaPorColuna(QTableView *grade, ModeloTabela *modelo, int secao);

// Shows the current row of `tabela` in the controls of `tela` bound to its fields (property "campo",
// and "grupo" equal to `grupo`); without a current row the controls are emptied.
void mostraCampos(QWidget *tela, const Tabela &tabela, const QString &grupo = {});
// Writes what the bound controls hold into the current row; only the fields that changed are set.
// A text that does not fit its field (a date that does not exist, a number that is not one) stops it:
// the control and the message ("Data inválida!", "Valor inválido!") are returned.
struct CampoInvalido {
    QWidget *controle = nullptr;
    QString mensagem;
};
std::optional<CampoInvalido> gravaCampos(QWidget *tela, Tabela &tabela, const QString &grupo = {});

// Enter moves to the next field (and is not typed into it); in edit fields arrow down moves to the next
// field and arrow up to the previous one. Installed on every edit field and drop-down list of `tela`
// but those with the property "semNavegacao" (a search field where Enter searches).
void navegacaoPorTeclado(QWidget *tela);

// A push button added to a screen's row of buttons: named (the tests find it by name), never the dialog's
// default button.
QPushButton *botaoNaLinha(QWidget *pai, QHBoxLayout *linha, const QString &texto, const char *nome);

// The row of buttons of a registry screen that keeps its rows in a list: "&Inserir", "&Alterar",
// "&Excluir", "&Salvar", "Cancela&r" and "Sair (Esc)", to the right, each tied to the screen's slot of the
// same name ("Sair" closes the dialog).
template <class Tela> QHBoxLayout *botoesDeCadastro(Tela *tela) {
    auto *linha = new QHBoxLayout;
    linha->addStretch(1);
    QObject::connect(botaoNaLinha(tela, linha, QStringLiteral("&Inserir"), "btnInserir"), &QPushButton::clicked, tela, &Tela::inserir);
    QObject::connect(botaoNaLinha(tela, linha, QStringLiteral("&Alterar"), "btnAlterar"), &QPushButton::clicked, tela, &Tela::alterar);
    QObject::connect(botaoNaLinha(tela, linha, QStringLiteral("&Excluir"), "btnExcluir"), &QPushButton::clicked, tela, &Tela::excluir);
    QObject::connect(botaoNaLinha(tela, linha, QStringLiteral("&Salvar"), "btnSalvar"), &QPushButton::clicked, tela, &Tela::salvar);
    QObject::connect(botaoNaLinha(tela, linha, QStringLiteral("Cancela&r"), "btnCancelar"), &QPushButton::clicked, tela, &Tela::cancelar);
    QObject::connect(botaoNaLinha(tela, linha, QStringLiteral("Sair (Esc)"), "btnSair"), &QPushButton::clicked, static_cast<QDialog *>(tela),
                     &QDialog::reject);
    return linha;
}

// A CPF or CNPJ field, the same on every screen: only digits and the document's punctuation (". - /")
// can be typed, up to the punctuated length, and when the field is left with the document's count of
// digits it shows them punctuated (pontuaDocumento). Whether the document is valid is the registry
// module's check, not the field's.
void campoDocumento(QLineEdit *campo, TipoDocumento tipo);

// Esc and the window's close on a registry screen with an edit in progress ask before the typing is
// lost: "Deseja descartar as alterações?" (Sim/Não, Não by default). True for "Sim".
bool descartaAlteracoes(QWidget *tela);

// The steps the registry screens with a list share:
// - avisoNaTela: a warning ("Atenção") and then the focus on the control named `foco` (when given);
// - mostraRecusa: a save the registry module refused: its message on the control it names, or as an
//   error when it names none;
// - botoesDaEdicao: while editing the list is locked and only "Salvar" and "Cancelar" answer; while
//   browsing, the other way round (the buttons of botoesDeCadastro);
// - excluiComPergunta: "Excluir": the module's warning when there is nothing to delete, its question
//   (Sim/Não, Não by default), the delete, and its error if it failed. True when the delete was tried
//   (the list is then to be read again).
void avisoNaTela(QWidget *tela, const QString &texto, const QString &foco = {});
void mostraRecusa(QWidget *tela, const QString &mensagem, const QString &foco);
void botoesDaEdicao(QWidget *tela, QWidget *lista, bool editando);
template <class Modulo> bool excluiComPergunta(QWidget *tela, Modulo &dm) {
    if (!dm.podeExcluir()) {
        avisoNaTela(tela, dm.MsgErro);
        return false;
    }
    if (caixaMensagem(tela, QStringLiteral("Atenção"), dm.MsgPergunta, TipoMensagem::Confirmacao, BotoesMensagem::SimNao,
                      BotaoMensagem::Nao) != BotaoMensagem::Sim)
        return false;
    if (!dm.excluir()) caixaMensagem(tela, QStringLiteral("Erro"), dm.MsgErro, TipoMensagem::Erro);
    return true;
}

// Lays label/field pairs of a registry screen on a grid, `colunas` pairs per row. The fields it makes are
// bound to a table field (property "campo") and named "ed" + the field.
class Formulario {
public:
    Formulario(QWidget *pai, int colunas);
    // An edit field of `largura` pixels at most (0: as wide as the column) and `tamanho` characters at
    // most (0: no limit), spanning `extensao` pairs.
    QLineEdit *campo(const QString &rotulo, const QString &campo, int largura = 0, int tamanho = 0, int extensao = 1);
    // A date field "DD/MM/YYYY" (left empty for no date).
    QLineEdit *data(const QString &rotulo, const QString &campo);
    // Any control with its label.
    void adiciona(const QString &rotulo, QWidget *controle, int extensao = 1);
    // The next control starts a new row.
    void quebra();
    // Rows end here (the space left goes below).
    void fim();
    // Fields made from now on are bound to the table group `grupo` (see mostraCampos).
    void defineGrupo(const QString &grupo) { grupo_ = grupo; }
    QGridLayout *grade() const { return grade_; }

private:
    QWidget *pai_;
    QGridLayout *grade_;
    int colunas_;
    int linha_ = 0;
    int coluna_ = 0;
    QString grupo_;
};
