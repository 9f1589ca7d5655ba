#pragma once
// Tela: what the generator knows of whatever shows its progress (the desktop generation screen, the
// command line's progress line, the tests' recorder). The generator never sees a widget: it names a
// control of the generation screen (TTela) and sends it a command word, as the run has always done.
//
// The command words (comandoRotulo, comandoCombo, ...) are interpreted here, once, and become calls of the
// typed operations below, which each front end implements. An unknown command word does nothing and
// returns an empty (null) Valor.
//
// Cost: atualizaTela is called after every row move, log entry, list row and query - hundreds of
// thousands of times in a run. An implementation must make it cheap: the desktop lets pending input in
// and repaints at most every ~50 ms (not after every call); the command line redraws its line as rarely.
// The other operations are rare (per file or per log entry) and may act at once.

#include "data/valor.h"

#include <QAnyStringView>
#include <QString>
#include <utility>

// The controls of the generation screen that the generator reaches.
enum class TTela {
    lblErros,    // error counter label
    lblAmbTeste, // test-environment label
    comboXML,    // file filter of the log tab
    progTotal,   // files progress bar
    progParcial, // records progress bar
    LstArqs,     // list of produced files
    iLst,        // the list row of the current file
    lblArqAtual, // current-file label
    lblRegAtual, // current-record label
    checkTXT,    // check-list of the files of the chosen kind
    ckZipar,     // "Zipar Arquivos Gerados?"
    comboTIPO,   // generation kind
    comboMUN,    // municipality
    edPasta,     // target folder
    comboLRF,    // LRF reporting option
    comboMES,    // month
    btnConfirma, // start button
    btnFechar,   // cancel/close button
    Memo1,       // SQL tab
    chLicitacao, // option check box
};

// The control's name as the screen calls it (for logs and test recordings).
QString nomeControle(TTela controle);

// State images of the file list rows; the screen's legend shows the texts.
enum ImagemArquivo : int {
    ImagemDadosIncorretos = 0,   // "Dados incorretos": at least one error
    ImagemComSucesso = 1,        // "Com Sucesso"
    ImagemSendoPreenchido = 2,   // "Sendo Preenchido": while being written
    ImagemNenhumaInformacao = 3, // "Nenhuma Informação": the main query returned no row
    ImagemComAdvertencia = 4,    // "Com Advertência": last entry of the file was a warning
};

enum class TipoMensagem { Advertencia, Erro, Informacao, Confirmacao };
enum class BotoesMensagem { Ok, SimNao };
enum class BotaoMensagem { Ok, Sim, Nao };

// Every dialog of the generator goes through here. The desktop shows a modal box; the command line
// prints the text on stderr and answers a question with the default the caller documents.
class Mensageiro {
public:
    virtual ~Mensageiro() = default;
    // Shows `texto`; returns the button pressed (Ok for a box with only OK).
    virtual BotaoMensagem mostraMensagem(const QString &texto, TipoMensagem tipo,
                                         BotoesMensagem botoes = BotoesMensagem::Ok) = 0;
};

class Tela : public Mensageiro {
public:
    // --- The command words of the run ---------------------------------------------------------------
    // Label: "TEXTO" (caption := valor), "MOSTRAR" (visible := valor).
    Valor comandoRotulo(QAnyStringView comando, TTela controle, const Valor &valor = {});
    // Drop-down list: "INSERIR_ITEM" (append valor), "INICIAR" (only "TODOS", selected), "PEGA_TEXTO"
    // (text shown), "PEGA_INDEX" (selected position, -1 when none).
    Valor comandoCombo(QAnyStringView comando, TTela controle, const Valor &valor = {});
    // Button: "TEXTO" (caption := valor), "ATIVAR" (enabled := valor).
    Valor comandoBotao(QAnyStringView comando, TTela controle, const Valor &valor = {});
    // Check-list: "CONTAGEM" (number of items), "PEGA_TEXTO" (text of the item at position valor).
    Valor comandoLista(QAnyStringView comando, TTela controle, const Valor &valor = {});
    // Multi-line text: "INSERE_LINHA" (append valor as a line), "LIMPAR".
    Valor comandoMemo(QAnyStringView comando, TTela controle, const Valor &valor = {});
    // Progress bar: with `passo`, one more part done; otherwise parts done := `feito` (unless -99; -1
    // means all) and total := `total` (unless -99).
    void avancaBarra(TTela barra, int feito, bool passo, int total);

    // --- Typed operations, implemented by each front end -------------------------------------------
    virtual bool itemMarcado(TTela lista, int posicao) const = 0;
    virtual bool caixaMarcada(TTela caixa) const = 0;
    // Lets the screen process pending input and repaint; see the cost note above.
    virtual void atualizaTela() = 0;

    virtual void defineTexto(TTela controle, const QString &texto) = 0;     // label or button caption
    virtual void defineVisivel(TTela controle, bool visivel) = 0;
    virtual void defineAtivo(TTela controle, bool ativo) = 0;
    virtual void insereItem(TTela controle, const QString &texto) = 0;      // combo item or memo line
    virtual void limpa(TTela controle) = 0;                                  // combo items or memo lines
    virtual void selecionaItem(TTela controle, int posicao) = 0;
    virtual QString textoAtual(TTela controle) const = 0;
    virtual int indiceAtual(TTela controle) const = 0;
    virtual int quantidadeItens(TTela controle) const = 0;                   // check-list items
    virtual QString textoItem(TTela controle, int posicao) const = 0;        // check-list item text
    virtual std::pair<int, int> estadoBarra(TTela barra) const = 0;          // {done, total}
    virtual void defineBarra(TTela barra, int feito, int total) = 0;

    // The file list (LstArqs). A new row becomes the current row (iLst): caption `arquivo`, state image,
    // first sub-item `tipo` (the archive name).
    virtual void adicionaLinhaArquivo(const QString &arquivo, int imagem, const QString &tipo) = 0;
    // Completes the current row: "Linhas", "Data", "Tamanho", "Status" and the final state image.
    virtual void completaLinhaArquivo(const QString &linhas, const QString &data, const QString &tamanho,
                                      const QString &status, int imagem) = 0;
    virtual void limpaListaArquivos() = 0;
    // Scrolls the file list to its last row.
    virtual void rolaListaArquivos() = 0;
};
