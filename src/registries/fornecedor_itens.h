#pragma once
// TdmFornecedor and TdmItens: the two small registries that correct the dates deciding in which month a
// supplier (PESSOA: registration and change dates) or a product (ITEM: registration, change and sent
// dates) goes to the court. Each keeps one in-memory table over the suite's table, searched by the
// screen's fields (every typed value bound, never written into the SQL) and saved back in one
// transaction: every row or none. Saving with no change touches nothing and still reports success, as
// the clerk expects from "OK". Each product row written is recorded in the activity log (table
// "CADEST"). The modules show no dialog: MsgErro / MsgSucesso and false / true.

#include "data/tdmbase.h"

#include <QString>

class TdmFornecedor : public TdmBase {
public:
    explicit TdmFornecedor(TDM &tdm) : TdmBase(tdm) {}
    explicit TdmFornecedor(fb::Banco &conexao) : TdmBase(conexao) {}

    // NOME, CODIF, CODTIP, INSMF, DT_INSERIR, DTCAD, DT_ALTERAR, ordered by name.
    Tabela cdsDesFor;

    // Opens the table with every supplier when it is closed.
    void iniciaForm();
    // Reopens the table with the suppliers matching every non-empty argument: the code exactly, the name
    // anywhere in it (any case), the document by its digits at the start of the stored number without its
    // dots, slashes and dashes. A code that is not a number: MsgErro, false, the table unchanged.
    bool pesquisar(const QString &codigo, const QString &nome, const QString &documento);
    // Posts the row being edited and applies the changes in one transaction; MsgSucesso or MsgErro.
    bool salvar();
};

class TdmItens : public TdmBase {
public:
    explicit TdmItens(TDM &tdm) : TdmBase(tdm) {}
    explicit TdmItens(fb::Banco &conexao) : TdmBase(conexao) {}

    // DISC1, CADPRO, DTAINSERE, DTAALT, ENVIADO_TCE, ordered by the description.
    Tabela cdsCadEst;

    void iniciaForm();
    // Reopens the table with the products matching every non-empty argument: the code as typed in the
    // mask "   .   .   " (each blank of its first 11 characters matches any one character, and any end
    // follows), the description anywhere in it (any case).
    bool pesquisar(const QString &codigo, const QString &descricao);
    bool salvar();

    // The LIKE pattern of a code typed in the mask (exposed for the screen's hint and the tests).
    static QString padraoCodigo(const QString &codigo);
};
