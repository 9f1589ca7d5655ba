#pragma once
// TdmExtraConfig: the court's types of the extra-budgetary items (TIPO_EXTRA: kind of entry, sub-type,
// breakdown of the sub-type, descriptions, the court's code) and the link of each extra-budgetary account
// of the suite (EXTRA.COD_TIPOEXTRA) to one type. The extra-budgetary file reports every account's
// movements under its type's codes; the payment file types withholdings by them.
//
// Three screens share the module: the accounts of an entity with their types, the maintenance of the
// types with the linking of one to an account, and the search of a type by description. The module
// shows no dialog: a refused check leaves MsgErro and ComponenteFocus (a control name below) and
// returns false. A type's save and delete are one transaction each, all or nothing; the link of an
// account is one statement.

#include "data/tdmbase.h"

#include <QString>
#include <QStringList>

class TdmExtraConfig : public TdmBase {
public:
    inline static const QString FocoTipo = QStringLiteral("CbTipo");
    inline static const QString FocoSubTipo = QStringLiteral("SubTipo");
    inline static const QString FocoDesdobra = QStringLiteral("Desdobra");

    explicit TdmExtraConfig(TDM &tdm);
    explicit TdmExtraConfig(fb::Banco &conexao);

    // The accounts of the entity with their type: the EXTRA columns, CODTIPO, CODSUBTIPO,
    // CODDESDSUBTIPO, CODIGO and DESCRICAO_TIPO of the linked type. Prior-year payables (3211...) never.
    Tabela CdsExtra;
    // The types, by kind, sub-type and breakdown.
    Tabela CdsSub;
    // The search screen's list (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCRICAO).
    Tabela CdsLoc;

    // The items of the kind list: "01 - Depósitos e Consignações" ... "05 - Diversos".
    static const QStringList &tiposLancamento();
    // The kind number of an item of that list (its first two characters); 0 when empty or not a kind.
    static int numeroTipo(const QString &textoTipo);
    // A sub-type or breakdown as the rules compare it: digits only, zeros in front, the last three.
    static QString tresDigitos(const QString &codigo);
    // The standard description of a sub-type of a kind (tipoIndex: position in the kind list), or empty.
    static QString descricaoPadrao(const QString &subTipo, int tipoIndex);
    // Whether the kind and sub-type take the breakdown "000" (every pair but kind 1 with sub-types 1 to
    // 4 and kind 4 with sub-types 1 and 3).
    static bool desdobraZero(int tipo, const QString &subTipo);

    // The entity items of the accounts screen: "0001 - PREFEITURA ...", by number.
    QStringList entidades();
    // Reloads CdsExtra for the entity whose number is the first four characters of the item (every
    // entity when empty).
    void filtraExtras(const QString &textoEntidade);
    // Reloads CdsSub.
    void FazSQL();

    // The values typed in the entry panel.
    struct CamposTipoExtra {
        QString tipo;          // the kind list's text
        int tipoIndex = -1;
        QString subtipo, desdobra;
        QString descrSubTipo, descrDesdobra, codigoTce;
    };
    // A new row in CdsSub, its CODIGO the highest plus 1 (tIncluindo).
    void incluir();
    // The current type in edit (tAlterando); false with "Não existem registros para alterar!!!" when
    // there is none.
    bool alterarTipoExtra();
    // For a new row and a kind: the next sub-type of that kind (highest plus 1, as text); else empty.
    QString mudaTipoExtra(const QString &textoTipo);
    // For a new row, or when the breakdown is empty: the proposal for the breakdown ("0" when the kind
    // and sub-type take none, else the highest of that kind and sub-type plus 1) and the standard
    // description of the sub-type. Nothing proposed (both empty) otherwise.
    struct Proposta {
        QString desdobra, descricao;
    };
    Proposta verifica_SubTipoExtra(const QString &desdobra, const QString &textoTipo, int tipoIndex, const QString &subTipo);
    // The checks of a type before it is saved, in order; false with MsgErro and ComponenteFocus.
    bool validaCamposTipoExtra(const CamposTipoExtra &campos);
    // Writes the values into the row being edited and saves it in one transaction; false (rolled back)
    // with "Erro ao Gravar o Registro!" in MsgErro, true with "Salvo com sucesso!" in MsgSucesso.
    bool salvaTipoExtra(const CamposTipoExtra &campos);
    // Drops the row being typed.
    void cancelaTipoExtra();
    // Deletes the current type in one transaction: false (rolled back) with "Erro ao Excluir o
    // Regitro!!!"; true with "Registro Excluído com Sucesso!!!".
    bool excluirTipoExtra();
    // Links the account to the current type at once; false with "É necessário escolher um código antes
    // de gravar!" and "Processo Cancelado!" when there is no type or no account.
    bool gravaTipoExtra(const QString &conta);

    // The search: every type by kind, sub-type and breakdown, or those whose descriptions hold the
    // trimmed filter, by the two descriptions.
    void filtraSubTipoExtra(const QString &filtro);
    void iniciaFormLocSubTipo() { filtraSubTipoExtra({}); }
    // Positions CdsSub on the type chosen in CdsLoc; false when there is none.
    bool selecionaTipoExtra();

private:
    bool recusa(const QString &mensagem, const QString &foco);
};
