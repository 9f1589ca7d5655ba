/*
 * Keeps, for each generation type, a fixed table of remittance files as static Arquivo rows. Each
 * row gives the file's number, name, on-screen title, the TdmGera2017 routine that writes it, its
 * group, how an empty file ends and its execution order; some rows also give a preparation routine
 * or a role. arquivosDoTipo picks a table from listas::TipoGeracao and the other functions read
 * it: ordemDeExecucao sorts its rows by the order column, procura finds one by name, and
 * nomesDoTipo and naoConstruidos list file names. The tables are const and never change, so every
 * reference and pointer handed out stays valid for the whole run.
 */
#include "engine/catalogo.h"

#include "engine/gerador.h"

#include <algorithm>

namespace catalogo {

namespace {

using listas::Grupo;
using T = TdmGera2017;
// These are short names for the empty column. Rows with R99 end in a record '99', and FUNDOS is
// that record alone; rows with Nada get none, as the trial balance and the statements show.
constexpr auto R99 = Vazio::Registro99;
constexpr auto Nada = Vazio::Nada;
// Used only by METAREAL, whose row says its routine writes its own '99'.
constexpr auto R99Rotina = Vazio::Registro99DaRotina;
// These fill the group column: SemGrupo is an empty optional, and the other three tie a row to
// listas::Grupo's Frota, Contabilidade or Licitacao.
constexpr std::optional<Grupo> SemGrupo{};
constexpr std::optional<Grupo> Frota{Grupo::Frota};
constexpr std::optional<Grupo> Contab{Grupo::Contabilidade};
constexpr std::optional<Grupo> Licit{Grupo::Licitacao};

// The texts are the screen's own, byte for byte (en dashes included): the clerk chooses by them and the
// log and the file list show them.

const std::vector<Arquivo> InstrumentosPlanejamento = {
    // number   name         title                                                   routine               group     empty order
    {"4.01", "IDE",       u"4.01 IDE - Identificação da Remessa",                    &T::geraIDE,           SemGrupo, Nada, 1},
    {"4.02", "ORGAO",     u"4.02 ORGAO - Órgãos",                                   &T::geraORGAO,         SemGrupo, R99,  2},
    {"4.03", "LPP",       u"4.03 LPP - Leis do PPA",                                 &T::geraLPP,           SemGrupo, Nada, 3},
    {"4.04", "LOA",       u"4.04 LOA - Lei Orçamentária",                            &T::geraLOA,           SemGrupo, Nada, 4},
    {"4.05", "LDO",       u"4.05 LDO - Lei de Diretrizes Orçamentárias",             &T::geraLDO,           SemGrupo, Nada, 5},
    {"4.06", "UOC",       u"4.06 UOC - Unidades e Subunidades Orçamentárias",        &T::geraUOC,           SemGrupo, Nada, 6},
    {"4.07", "PRO",       u"4.07 PRO - Programas",                                   &T::geraPRO,           SemGrupo, Nada, 7},
    {"4.08", "AMP",       u"4.08 AMP - Ações e Metas",                               &T::geraAMP,           SemGrupo, Nada, 8},
    // DSP numbers the budget lines of the year in the database before any file is read.
    {"4.09", "DSP",       u"4.09 DSP - Despesas do Orçamento",                       &T::geraDSP,           SemGrupo, Nada, 9, &T::preparaDSP},
    {"4.10", "REC",       u"4.10 REC - Receita Orçamentária dos Órgãos",             &T::geraREC_PLANEJAMENTO, SemGrupo, R99, 10},
    {"4.11", "MTFIS",     u"4.11 MTFIS - Detalhamento das Metas Fiscais",            &T::geraMTFIS,         SemGrupo, Nada, 11},
    {"4.12", "RFIS",      u"4.12 RFIS - Detalhamento dos Riscos Fiscais",            &T::geraRFIS,          SemGrupo, R99,  12},
    {"4.13", "MTBIARREC", u"4.13 MTBIARREC - Metas de Arrecadação de Receita",       &T::geraMTBIARREC,     SemGrupo, Nada, 13},
    {"4.14", "CONSID",    u"4.14 CONSID – Considerações",                            &T::geraCONSID,        SemGrupo, R99,  14},
};

// Here the order column rises with the rows, so ordemDeExecucao keeps this sequence unchanged.
const std::vector<Arquivo> InclusaoProgramas = {
    {"4.01", "IDE",    u"4.01 IDE - Identificação da Remessa",             &T::geraIDE,    SemGrupo, Nada, 1},
    {"4.02", "INCPRO", u"4.02 INCPRO - Inclusão de Programas",             &T::geraINCPRO, SemGrupo, R99,  2},
    {"4.03", "INCAMP", u"4.03 INCAMP - Inclusão de Ações e Metas",         &T::geraINCAMP, SemGrupo, R99,  3},
    {"4.04", "IUOC",   u"4.04 IUOC - Inclusão de Unidades Orçamentárias",  &T::geraIUOC,   SemGrupo, R99,  4},
    {"4.05", "CONSID", u"4.05 CONSID - Considerações",                     &T::geraCONSID, SemGrupo, R99,  5},
};

// ITEM is listed tenth but written last: the procurement and contract files before it collect the
// products it sends.
const std::vector<Arquivo> AcompanhamentoMensal = {
    {"4.01", "IDE",       u"4.01 IDE - Identificação da Remessa",                          &T::geraIDE,    SemGrupo, Nada, 1},
    {"4.02", "PESSOA",    u"4.02 PESSOA – Pessoas Físicas e Jurídicas (Novo)",              &T::geraPESSOA, SemGrupo, R99,  2},
    {"4.03", "ORGAO",     u"4.03 ORGAO - Órgão",                                           &T::geraORGAO,  SemGrupo, R99,  3},
    {"4.04", "CONSOR",    u"4.04 CONSOR – Consórcios (Novo)",                              &T::geraCONSOR, Contab,   R99,  4},
    {"4.05", "PAREC",     u"4.05 PAREC - Previsão Atualizada da Receita",                  &T::geraPAREC,  Contab,   R99,  5},
    {"4.06", "REC",       u"4.06 REC - Detalhamento das Receitas do Mês",                  &T::geraREC,    Contab,   R99,  6},
    {"4.07", "ARC",       u"4.07 ARC - Detalhamento das Correções de Receitas",            &T::geraARC,    Contab,   R99,  7},
    {"4.08", "LAO",       u"4.08 LAO - Lei de Alteração Orçamentária",                     &T::geraLAO,    Contab,   R99,  8},
    {"4.09", "AOC",       u"4.09 AOC - Alterações Orçamentárias",                          &T::geraAOC,    Contab,   R99,  9},
    {"4.10", "ITEM",      u"4.10 ITEM – Itens das Licitações, Adesões, Dispensas, Inexigibilidades, Contratos e Notas Fiscais (Novo)",
                                                                                           &T::geraITEM,   Licit,    R99,  99},
    {"4.11", "REGLIC",    u"4.11 REGLIC - Legislação Municipal para Licitação",            &T::geraREGLIC, Licit,    R99,  11},
    {"4.12", "ABERLIC",   u"4.12 ABERLIC - Abertura da Licitação",                         &T::geraABERLIC, Licit,    R99,  12},
    {"4.13", "RESPLIC",   u"4.13 RESPLIC - Responsáveis pela Licitação",                   &T::geraRESPLIC, Licit,    R99,  13},
    {"4.14", "HABLIC",    u"4.14 HABLIC - Habilitação da Licitação",                       &T::geraHABLIC, Licit,    R99,  14},
    {"4.15", "JULGLIC",   u"4.15 JULGLIC - Julgamento da Licitação",                       &T::geraJULGLIC, Licit,    R99,  15},
    {"4.16", "HOMOLIC",   u"4.16 HOMOLIC - Homologação da Licitação",                      &T::geraHOMOLIC, Licit,    R99,  16},
    {"4.17", "PARELIC",   u"4.17 PARELIC - Parecer da Licitação",                          &T::geraPARELIC, Licit,    R99,  17},
    {"4.18", "REGADESAO", u"4.18 REGADESAO - Adesão a Registro de Preços",                 &T::geraREGADESAO, Licit,    R99,  18},
    {"4.19", "DISPENSA",  u"4.19 DISPENSA - Dispensa ou Inexigibilidade",                  &T::geraDISPENSA, Licit,    R99,  19},
    {"4.20", "CONTRATOS", u"4.20 CONTRATOS - Contratos",                                   &T::geraCONTRATOS, Licit,    R99,  20},
    {"4.21", "CONV",      u"4.21 CONV – Convênios e Contratos de Repasse (Novo)",          &T::geraCONV,   Contab,   R99,  21},
    {"4.22", "CTB",       u"4.22 CTB - Contas Bancárias",                                  &T::geraCTB,       Contab,   R99,  22},
    {"4.23", "CAIXA",     u"4.23 CAIXA - Caixa",                                           &T::geraCAIXA,       Contab,   R99,  23},
    {"4.24", "EMP",       u"4.24 EMP - Detalhamento dos Empenhos do Mês",                  &T::geraEMP,    Contab,   R99,  24},
    {"4.25", "ANL",       u"4.25 ANL - Empenhos Anulados no mês",                          &T::geraANL,    Contab,   R99,  25},
    {"4.26", "RSP",       u"4.26 RSP - Restos a Pagar de Exercícios Anteriores",           &T::geraRSP,    Contab,   R99,  26},
    {"4.27", "LQD",       u"4.27 LQD - Detalhamento da liquidação da despesa",             &T::geraLQD,    Contab,   Nada, 27},
    {"4.28", "ALQ",       u"4.28 ALQ - Detalhamento da Anulação da liquidação da despesa", &T::geraALQ,    Contab,   R99,  28},
    {"4.29", "EXT",       u"4.29 EXT – Receitas e Despesas Extra Orçamentárias (exceto Restos a Pagar) e Transferências Financeiras",
                                                                                           &T::geraEXT,        Contab,   R99,  29},
    {"4.30", "AEX",       u"4.30 AEX - Anulação das Extra Orçamentárias (exceto Restos a Pagar) e Transferências Financeiras",
                                                                                           &T::geraAEX,        Contab,   R99,  30},
    {"4.31", "OPS",       u"4.31 OPS - Pagamentos das Despesas (exceto Extra Orçamentária)", &T::geraOPS,  Contab,   Nada, 31},
    {"4.32", "AOP",       u"4.32 AOP - Anulações das Ordens de Pagamento (exceto Extra Orçamentária)",
                                                                                           &T::geraAOP,    Contab,   R99,  32},
    {"4.33", "OBELAC",    u"4.33 OBELAC - Outras Baixas de Empenhos por Lançamento Contábil", &T::geraOBELAC, Contab, R99,  33},
    {"4.34", "AOB",       u"4.34 AOB - Anulações de Outras Baixas de Empenhos por Lançamento Contábil",
                                                                                           &T::geraAOB,    Contab,   R99,  34},
    {"4.35", "NTF",       u"4.35 NTF - Notas Fiscais",                                     &T::geraNTF,    Contab,   R99,  35},
    {"4.36", "CVC",       u"4.36 CVC - Cadastro de Veículos ou Equipamentos",              &T::geraCVC,    Frota,    R99,  36},
    {"4.37", "DDC",       u"4.37 DDC - Dívida Consolidada",                                &T::geraDDC,    Contab,   R99,  37},
    {"4.38", "PARPPS",    u"4.38 PARPPS - Projeção Atuarial do RPPS",                      &T::geraPARPPS, Contab,   R99,  38},
    {"4.39", "DCLRF",     u"4.39 DCLRF - Dados Complementares à LRF",                      &T::geraDCLRF,  Contab,   R99,  39},
    // The monthly run has no file for SUPDEF: its item only counts on the files bar, right before CRONEM.
    {"4.40", "SUPDEF",    u"4.40 SUPDEF - Superavit ou Deficit Financeiro do Exercicio Anterior",
                                                                                           nullptr,        Contab,   Nada, 40, nullptr, Papel::SoContagem},
    {"4.41", "CRONEM",    u"4.41 CRONEM – Cronograma de Execução Mensal de Desembolso",    &T::geraCRONEM, Contab,   R99,  41},
    // METAREAL writes its "99" itself: with an entity numbered 0 in the database the file stays empty.
    {"4.42", "METAREAL",  u"4.42 METAREAL – Metas Físicas Realizadas",                     &T::geraMETAREAL, Contab, R99Rotina, 42},
    {"4.43", "CONSID",    u"4.43 CONSID – Considerações (Novo)",                           &T::geraCONSID, SemGrupo, R99,  43},
};

// FUNDOS and CONSID keep R99 while BALANCETE uses Nada. BALANCETE also names preparaBALANCETE in
// the column after the order, the same slot DSP uses for preparaDSP.
const std::vector<Arquivo> BalanceteContabil = {
    {"4.01", "IDE",       u"4.01 IDE - Identificação da Remessa",            &T::geraIDE,    SemGrupo, Nada, 1},
    // The funds are not sent by this program: the file is the record "99" alone.
    {"4.02", "FUNDOS",    u"4.02 FUNDOS – Cadastro dos Fundos Municipais",   &T::geraFUNDOS, SemGrupo, R99,  2},
    // The trial balance ends without a record "99", also when empty.
    {"4.03", "BALANCETE", u"4.03 BALANCETE – Balancete Contábil",            &T::geraBALANCETE, SemGrupo, Nada, 3, &T::preparaBALANCETE},
    {"4.04", "CONSID",    u"4.04 CONSID – Considerações",                    &T::geraCONSID, SemGrupo, R99,  4},
};

// The statements end without a record "99" and without a line end after their last line.
const std::vector<Arquivo> DemonstracoesContabeis = {
    {"4.01", "IDE", u"4.01 IDE - Identificação da Remessa",                 &T::geraIDE, SemGrupo, Nada, 1},
    {"4.02", "BO",  u"4.02 BO – Balanço Orçamentário",                      &T::geraBO,  SemGrupo, Nada, 2},
    {"4.03", "BF",  u"4.03 BF – Balanço Financeiro",                        &T::geraBF,  SemGrupo, Nada, 3},
    {"4.04", "BP",  u"4.04 BP - Balanço Patrimonial",                       &T::geraBP,  SemGrupo, Nada, 4},
    {"4.05", "DVP", u"4.05 DVP - Demonstração das Variações Patrimoniais",  &T::geraDVP, SemGrupo, Nada, 5},
    {"4.06", "DFC", u"4.06 DFC - Demonstração dos Fluxos de Caixa",         &T::geraDFC, SemGrupo, Nada, 6},
};

} // namespace

// Returns a reference to a static table, so callers may keep the reference, and pointers into it,
// for the whole run.
const std::vector<Arquivo> &arquivosDoTipo(listas::TipoGeracao tipo) {
    switch (tipo) {
    case listas::TipoGeracao::InstrumentosPlanejamento: return InstrumentosPlanejamento;
    case listas::TipoGeracao::InclusaoProgramas: return InclusaoProgramas;
    case listas::TipoGeracao::AcompanhamentoMensal: return AcompanhamentoMensal;
    case listas::TipoGeracao::BalanceteContabil: return BalanceteContabil;
    case listas::TipoGeracao::DemonstracoesContabeis: return DemonstracoesContabeis;
    }
    // Reached by a value that matches none of the cases, such as an integer cast to the enum; it
    // falls back to the monthly table rather than returning nothing.
    return AcompanhamentoMensal;
}

// A convenience form for the table of a type; the pointers it returns point into that static
// table.
std::vector<const Arquivo *> ordemDeExecucao(listas::TipoGeracao tipo) { return ordemDeExecucao(arquivosDoTipo(tipo)); }

// Any vector may be passed, but the returned pointers borrow its rows, so the vector must outlive
// them and must not be resized.
std::vector<const Arquivo *> ordemDeExecucao(const std::vector<Arquivo> &arquivos) {
    std::vector<const Arquivo *> r;
    for (const Arquivo &a : arquivos) r.push_back(&a);
    // stable_sort keeps table order among equal ordem values, and a high value moves a row to the
    // end: ITEM, listed tenth with order 99, comes 43rd, after the 42 other monthly rows, CONSID's
    // 43 included.
    std::stable_sort(r.begin(), r.end(), [](const Arquivo *a, const Arquivo *b) { return a->ordem < b->ordem; });
    return r;
}

// A linear search on the short name column that compares the Latin-1 text with the view
// case-sensitively: 'CTB' matches but 'ctb' does not. The first matching row wins, and nullptr
// means the type has no such file.
const Arquivo *procura(listas::TipoGeracao tipo, QStringView nome) {
    for (const Arquivo &a : arquivosDoTipo(tipo))
        if (QLatin1StringView(a.nome) == nome) return &a;
    return nullptr;
}

// Names come in table order, not execution order, so ITEM stays tenth; each name is whatever
// Arquivo::nomeArquivo returns for its row.
QStringList nomesDoTipo(listas::TipoGeracao tipo) {
    QStringList r;
    for (const Arquivo &a : arquivosDoTipo(tipo)) r << a.nomeArquivo();
    return r;
}

// Lists the rows whose construido() is false, in table order; when every row is built the list is
// empty.
QStringList naoConstruidos(listas::TipoGeracao tipo) {
    QStringList r;
    for (const Arquivo &a : arquivosDoTipo(tipo))
        if (!a.construido()) r << a.nomeArquivo();
    return r;
}

} // namespace catalogo
