#pragma once
// Tela: whatever shows a generation run's progress (the desktop generation screen, the command line's
// progress line, the tests' recorder). It only shows: the run never reads a choice back from it. What
// the clerk chose reaches the run as EscolhasGeracao (engine/contexto.h).
//
// What it shows: the file being written and its record (two labels), two progress bars (files, records),
// the list of written files with their state, the error counter, the files with log entries (the log
// tab's file filter), the SQL of each file (the SQL tab), whether a run is on, and the messages of the
// run. Cancelling is the front end's business: it calls TdmGera2017::cancela.
//
// Cost: atualizaTela is called after every row move, log entry, list row and query - hundreds of
// thousands of times in a run. An implementation must make it cheap: the desktop lets pending input in
// and repaints at most every ~50 ms (not after every call); the command line redraws its line as rarely.
// The other operations are rare (per file or per log entry) and may act at once.

#include <QString>
#include <utility>

// State images of the file list rows; the screen's legend shows the texts.
enum ImagemArquivo : int {
    ImagemDadosIncorretos = 0,   // "Dados incorretos": at least one error
    ImagemComSucesso = 1,        // "Com Sucesso"
    ImagemSendoPreenchido = 2,   // "Sendo Preenchido": while being written
    ImagemNenhumaInformacao = 3, // "Nenhuma Informação": the file holds no record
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

// The labels of a run.
enum class Rotulo {
    Erros,         // the error counter ("...", "1 Erro Encontrado.", "3 Erros Encontrados.")
    ArquivoAtual,  // "Gerando o Arquivo "EMP.CSV" "
    RegistroAtual, // "Gerando Registro 4.24 EMP - ..."
};
// The progress bars of a run.
enum class Barra {
    Arquivos,  // one part per chosen file
    Registros, // one part per row of the file's main query
};

QString nomeRotulo(Rotulo rotulo);
QString nomeBarra(Barra barra);

class Tela : public Mensageiro {
public:
    // --- Progress bars -------------------------------------------------------------------------------
    // With `passo`, one more part done; otherwise parts done := `feito` (unless -99; -1 means all) and
    // total := `total` (unless -99).
    void avancaBarra(Barra barra, int feito, bool passo, int total);
    std::pair<int, int> estadoBarra(Barra barra) const { return barras_[static_cast<int>(barra)]; }

    // --- What each front end shows ------------------------------------------------------------------
    virtual void defineRotulo(Rotulo rotulo, const QString &texto) = 0;
    virtual void defineBarra(Barra barra, int feito, int total) = 0;
    // Lets the screen process pending input and repaint; see the cost note above.
    virtual void atualizaTela() = 0;
    // A run starts (start button disabled, "Cancelar") or ends (start enabled, "Fechar", zip box enabled).
    virtual void defineExecutando(bool executando) = 0;

    // The SQL tab: one more line; emptied.
    virtual void insereLinhaSql(const QString &linha) = 0;
    virtual void limpaSql() = 0;

    // The log tab's file filter: back to only "TODOS"; one more file with entries.
    virtual void reiniciaArquivosComEntradas() = 0;
    virtual void insereArquivoComEntradas(const QString &arquivo) = 0;

    // The file list. A new row becomes the current row: caption `arquivo`, state image, first sub-item
    // `tipo` (the archive name).
    virtual void adicionaLinhaArquivo(const QString &arquivo, int imagem, const QString &tipo) = 0;
    // Completes the current row: "Linhas", "Data", "Tamanho", "Status" and the final state image.
    virtual void completaLinhaArquivo(const QString &linhas, const QString &data, const QString &tamanho,
                                      const QString &status, int imagem) = 0;
    virtual void limpaListaArquivos() = 0;
    // Scrolls the file list to its last row.
    virtual void rolaListaArquivos() = 0;

private:
    std::pair<int, int> barras_[2]{};
};
