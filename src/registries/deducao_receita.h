#pragma once
// TdmDeducaoReceita: the registry behind "Deduções da Receita do FUNDEB". Each deduction of the budgeted
// revenue (RECORC_DEDUCOES, one row per deducting and deducted revenue) gets the court's code of the
// deduction for the formation of the FUNDEB (COD_TCE, "95.1721.01.02"): its first two characters are the
// kind of deduction and its digits 3 to 10 the revenue nature, as the planning REC reads them.
//
// - The deductions are only changed, never added or removed here (the budget makes them): the module has
//   no operation for either, and the screen's grid offers none.
// - A code chosen from the list is written at once (`gravaCodTCE`); a change typed in the grid likewise
//   (`salvar`): only COD_TCE and VALOR are written, the row found by CODRE and CODRE_REF. A row the
//   database refuses leaves nothing half-written: the change is undone in the table and raised.
// - The list of codes offers only the codes that can be chosen; the headings of the court's table (kind
//   'S') are kept in it but filtered out.

#include "data/tdmbase.h"

#include <QString>

class TdmDeducaoReceita : public TdmBase {
public:
    explicit TdmDeducaoReceita(TDM &tdm);
    // Tests and tools: a connection without a database module.
    explicit TdmDeducaoReceita(fb::Banco &conexao);

    // The deductions: CODRE, CODRE_REF, NOMRE (name of the deducting revenue, never written), VALOR,
    // COD_TCE; ordered by CODRE_REF, CODRE.
    Tabela CdsDed;
    // The court's codes: CODRE, NOMRE, TIPO ('A' can be chosen, 'S' heading), filtered on TIPO = 'A'.
    Tabela CdsRec;

    // (Re)opens the deductions; the deduction shown before stays current when it still exists.
    void iniciaForm();
    // Rebuilds the list of codes for the installation's working year (CADCLI.MEXER: the table of 2018 on,
    // or the one up to 2017) and puts it on its first row.
    void insereReceitas();
    // The current deduction takes `codigo` as its court code, applied to the database at once. False
    // (MsgErro) when there is no deduction; a row the database refuses is undone and raised.
    bool gravaCodTCE(const QString &codigo);
    // Applies what was typed in the grid (COD_TCE, VALOR) at once; the same rules as gravaCodTCE.
    bool salvar();

private:
    bool aplica();
};
