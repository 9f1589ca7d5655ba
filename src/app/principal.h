#pragma once
// TFRM_PRINCIPAL: the main window. A header with the year and the buttons "Gerar Saldos do Balancete" and
// "Sair", a bar of grouped function buttons on the left, one maximised child screen at a time in the
// middle, and a status bar with the court's name, date, time, year, client and version.
//
// Every function is a row of the button table (principal.cpp): a child screen, a modal dialog or an
// action. A function whose screen is not built yet stays disabled with the hint "Em desenvolvimento"; the
// status bar shows a function's hint while the mouse is over it. One page of the bar per group.

#include <QMainWindow>
#include <QString>
#include <functional>
#include <vector>

class QUrl;
class TDM;

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QToolBox;
class QToolButton;

class TFRM_PRINCIPAL : public QMainWindow {
    Q_OBJECT
public:
    enum class Modo { Filho, Modal, Acao };
    // The program's database module: the one place the screens get it from (they are handed it).
    TDM &tdm() const;
    // Opens an address with the desktop's program (tests replace it); false when none opened it.
    std::function<bool(const QUrl &)> abreNoSistema;
    struct Funcao {
        QString grupo;       // "Gerador", "Configurações", ...; empty for the header button
        QString texto;       // caption (a "\n" breaks it in two lines)
        QString dica;        // tooltip
        Modo modo = Modo::Filho;
        // Creates the screen (Filho, Modal) with the given parent, or runs the action (Acao: returns null).
        std::function<QWidget *(TFRM_PRINCIPAL *)> cria;
    };

    // `argumentos`: the program's arguments (the second one may reveal "Gerar Saldos do Balancete").
    explicit TFRM_PRINCIPAL(const QStringList &argumentos, QWidget *pai = nullptr);

    // Opens a child screen: closes and frees the current one first (only one exists at a time). When the
    // current one refuses to close (an edit the clerk chose to keep), it stays and `tela` is freed.
    void abreFilho(QWidget *tela);
    // The child screen now open (null when none).
    QWidget *filhoAtual() const;
    // "Sair": closes the child when one is open and visible; otherwise asks and ends the program.
    void sair();
    // Before the child screen is freed or the program ends: when the generation screen has a run on, asks
    // whether to cancel it (unless `perguntar` is false). "Não": false, everything stays as it was. "Sim":
    // the run is cancelled and awaited; true. True as well when no run is on.
    bool liberaGeracao(bool perguntar = true);
    // Ends the program without a question (the session is ending): a run on is cancelled and awaited,
    // then the window closes.
    void encerraSemPerguntar();
    // The function button with this caption (tests).
    QToolButton *botao(const QString &texto) const;
    QPushButton *botaoSaldos() const { return btnSaldos_; }
    QToolBox *barra() const { return barra_; }

    // Answers the "Sair" question without a dialog (tests): empty = ask the operator.
    std::function<bool()> respostaSair;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void montaBarra();
    void executaFuncao(const Funcao &f);
    void atualizaCabecalho();

    QStringList argumentos_;
    std::vector<Funcao> funcoes_;
    QToolBox *barra_ = nullptr;
    QMdiArea *area_ = nullptr;
    QLabel *lblAno1_ = nullptr;
    QLabel *lblAno2_ = nullptr;
    QLabel *stAno_ = nullptr;
    QLabel *stCliente_ = nullptr;
    QLabel *stVersao_ = nullptr;
    QLabel *stData_ = nullptr;
    QPushButton *btnSaldos_ = nullptr;
    QPushButton *btnSair_ = nullptr;
    bool mostrada_ = false;
    bool encerrando_ = false; // closing without questions (encerraSemPerguntar)
};

// The rows of the function table; screens register themselves here as they are built.
std::vector<TFRM_PRINCIPAL::Funcao> funcoesDoPrograma();
