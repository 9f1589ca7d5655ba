#pragma once
// The movement of a larger municipality, generated on top of the demo's own data so that the monthly
// remittance can be measured at city scale. Each block adds what a mid-sized town moves in half a year:
// creditors, budget lines of the three entities (city hall 80%, chamber and pension fund 10% each),
// and from January to June commitments with their reinforcements and annulments, liquidations and their
// annulments, payment orders split by bank account with their bank documents and withholdings, and
// reversals of payments. Dates spread across every month; May holds 150 commitments per block.
//
// The data are deterministic (a fixed seed) and mostly clean; a small share carries the faults the
// checks report (a creditor without document, a synthetic element, a payment after the paying
// officer's period), as a real database does.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace fb {
class Banco;
}

namespace demo {

struct VolumeMovimento {
    int64_t credores = 0, dotacoes = 0, empenhos = 0, anulacoesEmpenho = 0, reforcos = 0;
    int64_t liquidacoes = 0, anulacoesLiquidacao = 0, ordens = 0, estornos = 0;
    int64_t documentos = 0, retencoes = 0, linhas = 0; // linhas: every row inserted
};

// Inserts `blocos` blocks into the year's database `banco` (year `ano`), one transaction per block,
// through prepared statements. `progresso` receives a line every few blocks.
VolumeMovimento geraMovimento(fb::Banco &banco, int ano, int blocos,
                              const std::function<void(const QString &)> &progresso = {});

// The budget changes of the same municipality (escala_alteracoes.cpp), over the allocations of the
// `blocos` blocks that geraMovimento made: their initial amounts and budget lines, laws, decrees and their
// movements from January to June. One transaction; returns the rows inserted or changed.
int64_t geraAlteracoes(fb::Banco &banco, int ano, int blocos);
struct VolumeReceita {
    int64_t naturezas = 0, fichas = 0, arrecadacoes = 0, deducoes = 0, estornos = 0, atualizacoes = 0;
    int64_t linhas = 0; // every row inserted
};

// The revenue of a larger town, `blocos` blocks on top of the demo's own (escala_receita.cpp): per block
// 100 revenue natures, most of the city hall's in two sources of funds and some of the pension fund's;
// collections on working days from January to June, the FUNDEB deduction of every fifth nature on the
// day of its collection, a few reversals, and updates of the forecast (increases and reductions). One
// transaction per block, prepared statements, a fixed seed.
VolumeReceita geraReceita(fb::Banco &banco, int ano, int blocos, const std::function<void(const QString &)> &progresso = {});
// The treasury of the same blocks (demo/escala_tesouraria.cpp): the cash book of every generated payment,
// revenue received, transfers, opening balances, extra-budgetary receipts and payments. Returns the rows
// inserted.
int64_t geraTesouraria(fb::Banco &banco, int ano, int blocos);
// The prior-year payables (and their document), invoices of the scaled liquidations and the fleet with
// its fuel and school routes, for `blocos` blocks (escala_restos.cpp).
void geraRestosNotasFrota(fb::Banco &banco, int ano, int blocos);

// The procurement of the same municipality (escala_licitacao.cpp): per block two procedures of the city
// hall homologated in the first half (one in May) with lots, items, bidders, winning proposals,
// quotations, planned amounts, publications and responsible people. One transaction; returns the rows
// inserted.
int64_t geraLicitacoes(fb::Banco &banco, int ano, int blocos);

// The city hall's ledger of the same municipality (escala_balancete.cpp), January to May, for the trial
// balance: `blocos` blocks of balanced entries over many details, and the monthly account table summed
// again from all the entries. One transaction; returns the rows inserted.
int64_t geraRazao(fb::Banco &banco, int ano, int blocos);

// The contracts, agreements and products of the same municipality (escala_contratos.cpp): products
// registered over the first six months, six contracts a block with items, allocations and signatures,
// May's amendments, annotations and terminations, an agreement a block. One transaction; returns the rows
// inserted or changed.
int64_t geraContratos(fb::Banco &banco, int ano, int blocos);

// The supplier register of the same municipality in May (escala_cadastros.cpp): per block suppliers
// registered in the month and creditors changed in it. One transaction; returns the rows inserted or changed.
int64_t geraCadastros(fb::Banco &banco, int ano, int blocos);

// The direct contracting of the same municipality (escala_dispensas.cpp): a waiver or unenforceability
// twin of every procedure of the blocks homologated in May. One transaction; returns the rows inserted.
int64_t geraDispensas(fb::Banco &banco, int ano, int blocos);

// The monthly files of procurement rules, legal opinions, price-registration adhesions, consortia and
// consolidated debt of the same municipality in May (escala_reglic.cpp, escala_parelic.cpp,
// escala_regadesao.cpp, escala_consor.cpp, escala_ddc.cpp). Each returns the rows inserted or changed.
int64_t geraDecretosLicitacao(fb::Banco &banco, int ano, int blocos);
int64_t geraPareceresLicitacao(fb::Banco &banco, int ano, int blocos);
int64_t geraAdesoes(fb::Banco &banco, int ano, int blocos);
int64_t geraConsorcios(fb::Banco &banco, int ano, int blocos);
int64_t geraDividaConsolidada(fb::Banco &banco, int ano, int blocos);
// Per block an extra-budgetary payment of April annulled in May (escala_aex.cpp).
int64_t geraAnulacoesExtra(fb::Banco &banco, int ano, int blocos);

// The plain indexes of `tabelas` switched off while the scaled rows are loaded, and rebuilt by religa() or
// at the end of the scope (escala_carga.cpp).
class IndicesDesligados {
public:
    IndicesDesligados(fb::Banco &banco, const QStringList &tabelas);
    ~IndicesDesligados();
    IndicesDesligados(const IndicesDesligados &) = delete;
    IndicesDesligados &operator=(const IndicesDesligados &) = delete;
    void religa();

private:
    fb::Banco &banco_;
    QStringList indices_;
};

} // namespace demo
