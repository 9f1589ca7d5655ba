#pragma once
// TdmCadResponsavel: the responsible-persons registry behind "Cadastro de Responsáveis". One row of
// RESPONSAVEIS per person and role of an entity (key EMPRESA + CODIGO; CODIGO unique over the table).
// `CdsLista` is the screen's list, `CdsResponsavel` the one row being shown or edited.
//
// The first time the screen opens on an empty table, the people the suite keeps on the entity records
// (TABEMPRESA's accountant, treasurer, ordering officer, finance secretary, authority and manager columns)
// are copied into it, each person committed on its own so that the next number is seen; a failure stops
// the copy where it got, silently (the operator can type the rest).
//
// Invariants:
// - Every value reaches the database as a bound parameter (the search texts included).
// - A save or a deletion is one transaction: committed whole or rolled back, the edited row kept as it
//   was typed (save) or restored (deletion), with "ERRO ao Salvar/Excluir o Registro: " + the reason.
// - Messages follow the registry protocol (MsgErro, MsgSucesso, ComponenteFocus, return false).

#include "data/tdmbase.h"

#include <QString>
#include <QStringList>

// A CPF or CNPJ as people read it, from the digits of `texto`: 14 digits "00.000.000/0000-00",
// 12 digits "00.000.00000-00", 11 digits "000.000.000-00"; any other count gives the digits alone.
QString formataDocumento(const QString &texto);

class TdmCadResponsavel : public TdmBase {
public:
    // The names of the controls a refused check focuses.
    inline static const QString FocoEmpresa = QStringLiteral("edEmpresa");
    inline static const QString FocoCPF = QStringLiteral("edCPF");
    inline static const QString FocoTipoRelat = QStringLiteral("cbTipoRelat");
    inline static const QString FocoCNPJTerceirizada = QStringLiteral("edCNPJ_EMPRESA_TERC");

    // The roles ("AUTORIDADE" ... "SETOR JURIDICO") and kinds of appointment the screen offers.
    static const QStringList &tiposRelat();
    static const QStringList &provimentos();

    explicit TdmCadResponsavel(TDM &tdm);
    // Tests and tools: a connection without a database module.
    explicit TdmCadResponsavel(fb::Banco &conexao);

    // EMPRESA, CODIGO, CPF, NOME, TIPO_RELAT of the listed persons.
    Tabela CdsLista;
    // The person shown or edited: every column of RESPONSAVEIS.
    Tabela CdsResponsavel;

    // What the screen typed in the entity, CPF, role and outsourced firm's CNPJ fields, copied before
    // `validaCampos`.
    QString Empresa, CPF, TipoRelat, CNPJTerceirizada;
    // The entity name found by `pesqEmpresa`.
    QString NomeEmpresa;

    // The import from the entity records (when the table is empty), then the whole list.
    void abreTela();
    // Copies the people of TABEMPRESA into an empty RESPONSAVEIS (see above). Never raises.
    void FazImportacaoTabEmpresa();
    // Lists the persons: with `filtro`, option 0 those of code `texto`, option 1 those whose name holds
    // `texto` regardless of case and accents ("jose" finds "JOSÉ"); without, everyone. Ordered by entity
    // and code. The name is matched on the rows read, by the key the grids sort texts by (`chaveTexto`):
    // it does not depend on the character set or collation of the suite's column.
    void FazSQLResponsavel(const QString &texto, int opcao, bool filtro);
    // The list again with the last condition, staying on the same person when still listed.
    void reabreLista();
    // Opens the list's current person as the edited row; false when the list has none.
    bool selecionaRegistro();
    bool registroAberto() const;
    // A new person: an empty row whose CODIGO is 0 until saved (tIncluindo).
    void inserir();
    // Editing the open person (tAlterando); false when none is open.
    bool alterar();
    // The highest code of the table + 1 ("1" for an empty table).
    QString AchaProxRegistro();
    // The checks of a save, on Empresa, CPF, CNPJTerceirizada and TipoRelat: true, or MsgErro and
    // ComponenteFocus. The CPF and the CNPJ follow the rule of every document field (documentoAceito).
    bool validaCampos();
    // Applies the edited row in one transaction. A new person gets the next code then. False after a
    // rollback with "ERRO ao Salvar o Registro: " + the reason; the row keeps what was typed.
    bool salvar();
    // Deletes the open person in one transaction. True with "Responsável excluído com Sucesso!" in
    // MsgSucesso; false after a rollback with "ERRO ao Excluir o Registro: " + the reason.
    bool excluir();
    // Drops the edits and rolls back an open transaction (browsing).
    void cancelar();
    // Looks up entity `numero`: true with its name in NomeEmpresa; false (NomeEmpresa empty) when none.
    bool pesqEmpresa(const QString &numero);

private:
    void carregaLista();

    QString condicao_;
    QString nomeProcurado_; // chaveTexto of the name searched; empty: no name condition
    QVector<Valor> parametros_;
};
