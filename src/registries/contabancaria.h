#pragma once
// TdmContaBancaria: the court's code of each treasury account (DESCON.CODIGO_TCE), which the bank, cash,
// payment and extra-budgetary files write wherever it is filled (the suite's account number where it is
// not). `cdsDesCon` holds every treasury account; only CODIGO_TCE is meant to be typed, the other
// columns identify the account. `salvar` applies every change in one transaction: all or nothing.

#include "data/tdmbase.h"

#include <QChar>

class TdmContaBancaria : public TdmBase {
public:
    explicit TdmContaBancaria(TDM &tdm);
    explicit TdmContaBancaria(fb::Banco &conexao);

    Tabela cdsDesCon;

    // Opens `cdsDesCon` ("select * from descon", by account) when it is closed.
    void iniciaForm();
    // Applies the pending changes in one transaction and commits; true with "Alteração Salva Com
    // Sucesso!" in MsgSucesso (also without any change). On failure everything is rolled back, MsgErro
    // holds the database's message and the typed values stay in the table, to be corrected and saved
    // again.
    // A code typed for an account that another account of the same entity already has (as its code or, having
    // none, as its number) is refused: the court would take the two for one account.
    bool salvar();
    // The refusal of the save when a changed row repeats another account's code; empty when none does.
    QString codigoRepetido() const;
    // Undoes what was typed (the screen's "Cancelar").
    void cancelar() { cdsDesCon.desfazAlteracoes(); }

    // A key typed in the code column: only the digits, Backspace and Enter are accepted.
    static bool teclaAceita(int tecla, QChar caractere);
    // A code as typed or pasted, reduced to what the column accepts (digits only).
    static QString codigoAceito(const QString &texto);
};
