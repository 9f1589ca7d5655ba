#pragma once
// Errors as the clerk reads them: the Portuguese texts of the standard dialogs (MsgPTBR), the translation
// of every error that no screen catches (traduzErro) and of a failed registry save (TrataErros).
//
// Everything here is a pure decision: it returns what to show (title, icon, text) and what must happen
// next (reconnect the year's database, end the program); the desktop program only shows the box and acts.
// No function here raises and none shows anything. The only database access is the one TrataErros needs
// for two of its cases, and it goes through ConsultasErro, so that a failing or missing query simply
// makes that case count as not handled.
//
// How our Firebird layer meets the rules: every engine error is an fb::ErroBanco with the whole status
// vector. Its GDS codes are looked up in the code table in vector order (outermost first); the first code
// the table knows decides the text, so an update conflict (335544345, 335544336, 335544451) reads as
// 335544451. An ErroBanco with no code of the table is not swallowed: it goes on through the database-
// message rules (so the clerk always learns that the operation failed), where "Table unknown" and
// "Column unknown" give the structure advice. A message holding "unable to complete" (in any case) is a
// broken connection whatever its codes say: the connection text is shown and the year's connection must be
// closed and opened again, otherwise every later statement fails on the dead attachment.

#include "data/fb.h"
#include "engine/tela.h"

#include <QString>
#include <QVector>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

class ErroConversao;

// ---- Portuguese texts of the standard dialogs ----------------------------------------------------------

enum class TextoPadrao {
    BotaoSim,
    BotaoNao,
    BotaoCancelar,
    BotaoAbortar,
    BotaoRepetir,
    BotaoIgnorar,
    BotaoTodos,
    BotaoNaoParaTodos,
    BotaoSimParaTodos,
    BotaoFechar,
    BotaoAjuda,
    TituloAviso,       // warning box
    TituloErro,        // error box
    TituloInformacao,  // information box
    TituloConfirme,    // question box
    SemArquivoAjuda,   // help asked where there is none
};

struct TextoPTBR {
    TextoPadrao chave;
    QString texto;
};

// The whole table, applied by the desktop program when it starts (every key once, in enum order).
const QVector<TextoPTBR> &MsgPTBR();
QString textoPTBR(TextoPadrao chave);

// ---- What to show --------------------------------------------------------------------------------------

struct AvisoErro {
    bool mostrar = true;                               // false: show nothing at all
    QString titulo;                                    // "Atenção", "ERRO DE ESTRUTURA", "Erro"
    TipoMensagem icone = TipoMensagem::Informacao;     // Informacao, Advertencia or Erro
    QString texto;                                     // lines joined with "\n"
    bool reconectar = false;                           // close and reopen TDM's Conexao after the box
};

// ---- The application-wide handler ----------------------------------------------------------------------

enum class TipoErro {
    Firebird,        // an engine error with its GDS codes (fb::ErroBanco)
    Banco,           // another database error, known by its message only
    Conversao,       // a text that is not a number or a date (ErroConversao)
    ViolacaoAcesso,  // memory access violation: only a front end that can recognise one describes it
    Outro,           // anything else (configuration, files, library errors)
};

struct ErroCapturado {
    TipoErro tipo = TipoErro::Outro;
    std::vector<intptr_t> codigos;  // GDS codes, outermost first (Firebird only)
    QString mensagem;

    static ErroCapturado de(const fb::ErroBanco &e);
    static ErroCapturado de(const ErroConversao &e);
    // Picks the kind from the dynamic type (ErroBanco, ErroConversao, else Outro with what()).
    static ErroCapturado de(const std::exception &e);
    // For a `catch (...)`: what std::current_exception() holds; a non-standard exception is Outro with an
    // empty message.
    static ErroCapturado deExcecao(std::exception_ptr excecao) noexcept;
};

// The box for a caught error, by the rules in order (first match wins). An access violation is shown
// only while `reportarViolacaoAcesso` is on.
AvisoErro traduzErro(const ErroCapturado &erro, bool reportarViolacaoAcesso = false);

// ---- TrataErros: a registry save that the database refused ---------------------------------------------

// The lock columns of the installation record CADCLI.
struct BloqueioBanco {
    QString BLOQBANCO;
    QString BLOQNOME;
    QString BLOQMSG;
};

// The two look-ups TrataErros needs, on a connection of their own (the year's connection may be the one
// in trouble). Each raises on failure; an empty function counts as a failure.
struct ConsultasErro {
    // VALOR of CONFIG_TARV for (MODULO, PARAMETRO); empty when there is no such row.
    std::function<QString(const QString &modulo, const QString &parametro)> leParametro;
    // BLOQBANCO, BLOQNOME, BLOQMSG of CADCLI (empty texts when the table has no row).
    std::function<BloqueioBanco()> leBloqueio;
};

// Look-ups that attach to `caminhoBanco()` afresh for every query and detach at once.
ConsultasErro consultasConexaoSeparada(std::function<QString()> caminhoBanco, fb::Credenciais credenciais);

class TDM;
// The look-ups on a separate connection to the year's database of `tdm` (path and account of TDM's
// Conexao). `tdm` must outlive the returned functions.
ConsultasErro consultasDoAno(TDM &tdm);

struct ResultadoTrataErros {
    int caso = 9;                    // the check that matched, 1 to 9 (9: none)
    bool tratado = false;            // cases 1 to 8; case 9 still shows its box but is not handled
    AvisoErro aviso;                 // always shown
    bool finalizaPrograma = false;   // deadlock: end the program after the box
};

// The database message of a failed save, checked in the fixed order of the cases (first match wins).
ResultadoTrataErros TrataErros(const QString &mensagem, const ConsultasErro &consultas);
