#pragma once
// TdmCadEntidade: the entity registry behind "Configurações da Entidade". It keeps the suite's entities
// (`CdsEntidade`, TABEMPRESA ordered by EMPRESA) and the installation record (`CdsCliente`, CADCLI, whose
// HABITANTES the same screen edits), and saves what the screen changed in both.
//
// Invariants:
// - A save is one transaction: the entity's changes, then the installation record's, are applied and
//   committed together, or everything is rolled back and the edits stay in the tables (the operator can
//   correct and confirm again). Nothing of a failed save reaches the database.
// - Leaving the editing state without saving (`fechar`) drops the edits of both tables, so a cancelled
//   change is never written by a later save.
// - Messages follow the registry protocol (MsgErro, ComponenteFocus, return false); no dialogs.

#include "data/tdmbase.h"

#include <QList>
#include <QString>

class TdmCadEntidade : public TdmBase {
public:
    explicit TdmCadEntidade(TDM &tdm);
    // Tests and tools: a connection without a database module.
    explicit TdmCadEntidade(fb::Banco &conexao);

    Tabela CdsEntidade;  // "select * from TABEMPRESA order by EMPRESA"
    Tabela CdsCliente;   // "select * from CADCLI"

    // Re-opens both tables (browsing); the entity shown before stays current when it still exists.
    void iniciaForm();
    // Editing state for both tables; false with a message when there is no entity to edit.
    bool alterar();
    // Saves the changes of both tables in one transaction. The entity's CNPJ and every person's CPF
    // are checked first (`validaDocumentos`): a refused one leaves its message and control and nothing
    // is written. True when committed (browsing again); false after a rollback, with "Erro ao Gravar o
    // Registro!" in MsgErro and the edits kept (`Erros` counts the rows the database refused).
    bool confirmar();
    // Drops the edits of both tables and rolls back an open transaction (browsing again).
    void fechar();

    // True for a blank value or a CPF whose check digits are right; otherwise MsgErro := papel +
    // ": Campo CPF Inválido!", ComponenteFocus := controle, false.
    bool cpfValido(const QString &papel, const QString &valor, const QString &controle);

    // The document fields of the entity, in the screen's order: the entity's CNPJ and the CPF of each of
    // the six people (manager, authority, accountant, treasurer, expenditure authoriser, finance
    // secretary). The role's name opens the message, the column holds the document; the screen's
    // control is "ed" + the column.
    struct CampoDocumento {
        QString papel;
        QString campo;
        TipoDocumento tipo;
    };
    static const QList<CampoDocumento> &documentos();
    // The check of one document field by its column (see `documentos`): true for a blank or valid
    // document and for a column that holds none; otherwise MsgErro := papel + ": Campo CPF Inválido!"
    // (or "...CNPJ Inválido!"), ComponenteFocus := "ed" + campo, false.
    bool documentoValido(const QString &campo, const QString &valor);
    // Every document of the current entity row, as a save would write it; stops at the first refused.
    bool validaDocumentos();

    // The procurement organ as stored: blanks removed and two digits ("1" gives "01"); a blank text
    // is left as it is.
    static QString orgaoResponsavel(const QString &texto);

    // Moves to entity `empresa`; false when there is none.
    bool localizaEmpresa(int64_t empresa);
};
