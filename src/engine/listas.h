#pragma once
// The fixed lists of the generation screen, shared by the desktop screen, the command line and the run:
// the generation kinds with their file check-lists, subfolders and archive names; the months; the LRF
// options; the 853 municipalities of Minas Gerais with the audit court's codes; and the behaviour of the
// file check-list ("Todos", the groups "Frota", "Contabilidade", "Licitação", the "(VETADO)" rule) on a
// plain model, so that the screen only mirrors the model and the tests exercise the same code.
//
// Invariants: every text here is the one the operator sees and the one the run matches against (the run
// finds a file routine's item by its text, the archive name takes the first four characters of the
// municipality item), so the texts are kept byte for byte, en dashes included. Positions are those of the
// lists on the screen and of the settings file "TCEMGPARAM.ini"; they never change order.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

namespace listas {

// The generation kinds, by their position in the kind list (the settings key "TIPODOC" stores it).
enum class TipoGeracao : int {
    InstrumentosPlanejamento = 0, // "INSTRUMENTOS DE PLANEJAMENTO"
    InclusaoProgramas = 1,        // "INCLUSÃO DE PROGRAMAS"
    AcompanhamentoMensal = 2,     // "ACOMPANHAMENTO MENSAL"
    BalanceteContabil = 3,        // "BALANCETE CONTÁBIL"
    DemonstracoesContabeis = 4,   // "DEMONSTRAÇÕES CONTÁBEIS"
};
inline constexpr int QuantidadeTipos = 5;

// The kind at a position of the kind list; nothing for -1 (no choice) or any other position.
std::optional<TipoGeracao> tipoPorPosicao(int posicao);
inline int posicaoDoTipo(TipoGeracao tipo) { return static_cast<int>(tipo); }
// The kind named by the command line's word: "planejamento", "inclusao", "mensal", "balancete", "dcasp".
std::optional<TipoGeracao> tipoPorPalavra(QStringView palavra);

// The five texts of the kind list, in order.
const QStringList &itensTipo();
QString nomeTipo(TipoGeracao tipo);

// The titles of the files of a kind, in the order of its check-list ("4.01 IDE - Identificação da Remessa"
// ...). The monthly list also carries "4.40 SUPDEF ...", which no routine writes.
const QStringList &itensArquivos(TipoGeracao tipo);

// The kind's subfolder with its trailing separator ("ACOMP_MENS/").
QString subpasta(TipoGeracao tipo);
// PathCSV of a run: the target folder, one separator (added only when the folder lacks it) and the kind's
// subfolder. "/dados/" and "/dados" both give "/dados/ACOMP_MENS/".
QString caminhoCSV(const QString &pasta, TipoGeracao tipo);

// Month list enabled: "INCLUSÃO DE PROGRAMAS", "ACOMPANHAMENTO MENSAL" and "BALANCETE CONTÁBIL". The LRF
// list is enabled exactly when the month list is not (no kind chosen included).
bool mesAtivo(std::optional<TipoGeracao> tipo);
inline bool lrfAtivo(std::optional<TipoGeracao> tipo) { return !mesAtivo(tipo); }
// Only the monthly check-list shows the group boxes.
bool temGrupos(std::optional<TipoGeracao> tipo);

// "01 - JANEIRO" ... "12 - DEZEMBRO", "13" (the thirteenth month closes the year).
const QStringList &itensMes();
// The position of the month whose item begins with `mes` ("05" gives 4, "13" gives 12); nothing when none.
std::optional<int> posicaoDoMes(QStringView mes);
// "1 - SEMESTRAL", "2 - NÃO SEMESTRAL".
const QStringList &itensLRF();

// The 853 municipality items, "1338 - ABADIA DOS DOURADOS" ... "3563 - WENCESLAU BRAZ": the court's code,
// " - ", the name. The code is 1338 + the position, except for 32 municipalities with codes of their own.
const QStringList &itensMunicipio();
// The court's code of the item at a position (-1 outside the list).
int codigoMunicipio(int posicao);
// The position of the municipality with the court's code `codigo`; nothing when no item has it.
std::optional<int> posicaoDoMunicipio(int codigo);
// The municipality code as the run takes it: the first four characters of the item. BOA ESPERANÇA, the
// only three-digit code, gives "814 " with its trailing blank, and the run keeps it so.
QString codigoDoItemMunicipio(const QString &itemMunicipio);

// The archive name of a remittance, without extension:
//   planning        "IP_0" + code + "_" + year                         test: "IP_" + test code + "_" + year
//   inclusion       "AIP_0" + code + "_" + year                        test: "AIP_" + ...
//   monthly         "AM_0" + code + "_" + organ + "_" + month + "_" + year
//   trial balance   "BALANCETE_0" + code + "_" + organ + "_" + month + "_" + year
//   statements      "DCASP_ISOLADO_0" + code + "_" + organ + "_" + year
// "code" is codigoDoItemMunicipio; in the test environment the test municipality ("F0043") replaces
// "0" + code and the test organ ("01") replaces CodigoSicom. Example: "AM_01338_02_05_2017".
QString nomeArquivoZip(TipoGeracao tipo, const QString &itemMunicipio, const QString &codigoSicom,
                       const QString &mesAtu, const QString &anoAtu, bool ambienteTeste,
                       const QString &municipioTeste, const QString &orgaoTeste);

// --- The file check-list ---------------------------------------------------------------------------

// The groups of the monthly check-list.
enum class Grupo : int { Frota = 0, Contabilidade = 1, Licitacao = 2 };
inline constexpr int QuantidadeGrupos = 3;
// "Frota", "Contabilidade", "Licitação".
QString nomeGrupo(Grupo grupo);
// The SICOM names that select an item for the group.
const QStringList &nomesDoGrupo(Grupo grupo);
// An item belongs to a group when its text contains one of the group's names anywhere, case-sensitive:
// "REC" also selects "4.05 PAREC ...", "EMP" only the upper-case "EMP".
bool pertenceAoGrupo(QStringView item, Grupo grupo);

// A vetoed file: the last eight characters of the item, in capitals, are "(VETADO)". Such an item is
// always disabled and unchecked.
bool itemVetado(QStringView item);

struct ItemArquivo {
    QString texto;
    bool marcado = false;
    bool ativo = true;
};

// The state of the tab "Escolha os Arquivos" and of the two lists that follow the kind. The screen calls
// one operation per event and then copies the whole state to its widgets (with their signals blocked:
// setting a box from here must not count as the operator's click).
struct ListaArquivos {
    std::vector<ItemArquivo> itens;
    bool todos = true;                          // "Todos"
    std::array<bool, QuantidadeGrupos> grupos{true, true, true}; // "Frota", "Contabilidade", "Licitação"
    bool gruposVisiveis = false;
    bool mesAtivo = false;
    bool lrfAtivo = true;

    // Kind changed: the month and LRF lists follow the kind, the check-list is refilled with the kind's
    // items (empty without a kind), the group boxes show for the monthly kind, then "Todos" is applied
    // with its current state.
    void mudaTipo(std::optional<TipoGeracao> tipo);
    // "Todos" clicked (`marcado` is its new state): vetoed items disabled and unchecked, every other item
    // and the three group boxes take the state.
    void clicaTodos(bool marcado);
    // A group box clicked: the group's items take the box's state; vetoed items are disabled and unchecked.
    void clicaGrupo(Grupo grupo, bool marcado);

    int quantidadeMarcados() const;
    QStringList textos() const;
};

} // namespace listas
