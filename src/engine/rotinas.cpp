/*
 * Lists, for each generation kind, the file routines a run calls and their order, each pairing a
 * file name with a TdmGera2017 member function. Each kind's list is a function-local static, built
 * on the first call and shared by reference after that. rotinaPendente handles a file with no
 * routine: it finds that file's item in the file check-list by name and moves the total progress
 * bar when the item is checked.
 */
#include "engine/gerador.h"

// The order in which a run calls the file routines of each kind. ITEM comes last in the monthly run:
// the procurement and contract files before it collect the products it lists.

const std::vector<RotinaArquivo> &rotinasDoTipo(listas::TipoGeracao tipo) {
    // Each name is the word that follows the file number in the check-list item ("IDE" in "4.01
    // IDE - ..."), the same word rotinaPendente matches.
    static const std::vector<RotinaArquivo> rotinasInstrumentosPlanejamento = {
        {"IDE", &TdmGera2017::geraIDE},
        {"ORGAO", &TdmGera2017::geraORGAO},
        {"LPP", &TdmGera2017::geraLPP},
        {"LOA", &TdmGera2017::geraLOA},
        {"LDO", &TdmGera2017::geraLDO},
        {"UOC", &TdmGera2017::geraUOC},
        {"PRO", &TdmGera2017::geraPRO},
        {"AMP", &TdmGera2017::geraAMP},
        {"DSP", &TdmGera2017::geraDSP},
        {"REC", &TdmGera2017::geraREC_PLANEJAMENTO},
        {"MTFIS", &TdmGera2017::geraMTFIS},
        {"RFIS", &TdmGera2017::geraRFIS},
        {"MTBIARREC", &TdmGera2017::geraMTBIARREC},
        {"CONSID", &TdmGera2017::geraCONSID},
    };
    static const std::vector<RotinaArquivo> rotinasInclusaoProgramas = {
        {"IDE", &TdmGera2017::geraIDE},
        {"INCPRO", &TdmGera2017::geraINCPRO},
        {"INCAMP", &TdmGera2017::geraINCAMP},
        {"IUOC", &TdmGera2017::geraIUOC},
        {"CONSID", &TdmGera2017::geraCONSID},
    };
    // IDE opens every kind's list. In this list CONSID sits just before ITEM, which must stay
    // last.
    static const std::vector<RotinaArquivo> rotinasAcompanhamentoMensal = {
        {"IDE", &TdmGera2017::geraIDE},
        {"PESSOA", &TdmGera2017::geraPESSOA},
        {"ORGAO", &TdmGera2017::geraORGAO},
        {"CONSOR", &TdmGera2017::geraCONSOR},
        {"PAREC", &TdmGera2017::geraPAREC},
        {"REC", &TdmGera2017::geraREC},
        {"ARC", &TdmGera2017::geraARC},
        {"LAO", &TdmGera2017::geraLAO},
        {"AOC", &TdmGera2017::geraAOC},
        {"REGLIC", &TdmGera2017::geraREGLIC},
        {"ABERLIC", &TdmGera2017::geraABERLIC},
        {"RESPLIC", &TdmGera2017::geraRESPLIC},
        {"HABLIC", &TdmGera2017::geraHABLIC},
        {"JULGLIC", &TdmGera2017::geraJULGLIC},
        {"HOMOLIC", &TdmGera2017::geraHOMOLIC},
        {"PARELIC", &TdmGera2017::geraPARELIC},
        {"REGADESAO", &TdmGera2017::geraREGADESAO},
        {"DISPENSA", &TdmGera2017::geraDISPENSA},
        {"CONTRATOS", &TdmGera2017::geraCONTRATOS},
        {"CONV", &TdmGera2017::geraCONV},
        {"CTB", &TdmGera2017::geraCTB},
        {"CAIXA", &TdmGera2017::geraCAIXA},
        {"EMP", &TdmGera2017::geraEMP},
        {"ANL", &TdmGera2017::geraANL},
        {"RSP", &TdmGera2017::geraRSP},
        {"LQD", &TdmGera2017::geraLQD},
        {"ALQ", &TdmGera2017::geraALQ},
        {"EXT", &TdmGera2017::geraEXT},
        {"AEX", &TdmGera2017::geraAEX},
        {"OPS", &TdmGera2017::geraOPS},
        {"AOP", &TdmGera2017::geraAOP},
        {"OBELAC", &TdmGera2017::geraOBELAC},
        {"AOB", &TdmGera2017::geraAOB},
        {"NTF", &TdmGera2017::geraNTF},
        {"CVC", &TdmGera2017::geraCVC},
        {"DDC", &TdmGera2017::geraDDC},
        {"PARPPS", &TdmGera2017::geraPARPPS},
        {"DCLRF", &TdmGera2017::geraDCLRF},
        {"CRONEM", &TdmGera2017::geraCRONEM},
        {"METAREAL", &TdmGera2017::geraMETAREAL},
        {"CONSID", &TdmGera2017::geraCONSID},
        {"ITEM", &TdmGera2017::geraITEM},
    };
    static const std::vector<RotinaArquivo> rotinasBalanceteContabil = {
        {"IDE", &TdmGera2017::geraIDE},
        {"FUNDOS", &TdmGera2017::geraFUNDOS},
        {"BALANCETE", &TdmGera2017::geraBALANCETE},
        {"CONSID", &TdmGera2017::geraCONSID},
    };
    static const std::vector<RotinaArquivo> rotinasDemonstracoesContabeis = {
        {"IDE", &TdmGera2017::geraIDE},
        {"BO", &TdmGera2017::geraBO},
        {"BF", &TdmGera2017::geraBF},
        {"BP", &TdmGera2017::geraBP},
        {"DVP", &TdmGera2017::geraDVP},
        {"DFC", &TdmGera2017::geraDFC},
    };
    // The switch covers all five kinds.
    switch (tipo) {
    case listas::TipoGeracao::InstrumentosPlanejamento: return rotinasInstrumentosPlanejamento;
    case listas::TipoGeracao::InclusaoProgramas: return rotinasInclusaoProgramas;
    case listas::TipoGeracao::AcompanhamentoMensal: return rotinasAcompanhamentoMensal;
    case listas::TipoGeracao::BalanceteContabil: return rotinasBalanceteContabil;
    case listas::TipoGeracao::DemonstracoesContabeis: return rotinasDemonstracoesContabeis;
    }
    // Reached only for a value outside the five enumerators, such as an int cast to TipoGeracao,
    // which then gets the monthly list.
    return rotinasAcompanhamentoMensal;
}

// Does nothing once Fechar is set. Only the first item whose name matches is considered, and no
// match leaves the bar alone.
void TdmGera2017::rotinaPendente(const char *nome) {
    if (Fechar) return;
    const QString procurado = QString::fromLatin1(nome);
    const int n = tela_.quantidadeItens(TTela::checkTXT);
    for (int i = 0; i < n; ++i) {
        // "4.24 EMP - Detalhamento ...": the word after the file number is the file's name.
        const QStringList palavras = tela_.textoItem(TTela::checkTXT, i).split(u' ', Qt::SkipEmptyParts);
        if (palavras.size() > 1 && palavras[1] == procurado) {
            // The bar moves only for a checked item; an unchecked one ends the search without
            // moving it.
            if (tela_.itemMarcado(TTela::checkTXT, i)) tela_.avancaBarra(TTela::progTotal, 0, true, -99);
            return;
        }
    }
}
