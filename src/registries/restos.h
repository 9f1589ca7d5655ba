#pragma once
// TdmRestos: the prior-year payables registry. The January RSP file needs, for every commitment carried
// into the year, the number and unit under which it was reported in its own year, which the accounting
// does not keep. The module builds a preview of those payables from the accounting (`geraPrevia`), the
// operator corrects it on the screen, and `salvarXML` stores the whole table as the document
// "TCEMG_RESTOS.XML" of the year's database (RSP and BALANCETE read it). The previous year's document is
// loaded beside it for reference (`cdsDadosAnt`).
//
// Invariants:
// - The stored document changes only on an explicit save: opening the registry (`carregaXML`) never
//   writes, so a document prepared earlier is never replaced by an empty one.
// - An empty table is never stored (the document store keeps no empty document): saving an emptied
//   registry removes the document.
// - One document serves every entity of the database (field ENTIDADE): a preview replaces only the rows
//   of its entity, and RSP sends only the rows of the remittance's entity.
// - Nothing is stored while a unit has a length other than 5 or 8 (`validaCampos`).

#include "data/documentos_lrf.h"
#include "data/tdmbase.h"

#include <QString>

class TdmRestos : public TdmBase {
public:
    inline static const QString NomeDocumento = documentos::RestosAPagar;
    inline static const QString FocoEmpresa = QStringLiteral("edEmpresa");

    // Bound to the program's database module (the previous year's document from its previous-year
    // connection).
    explicit TdmRestos(TDM &tdm);
    // Bound to a connection without a database module (tests); `anterior`, when given, is the previous
    // year's database.
    explicit TdmRestos(fb::Banco &conexao, fb::Banco *anterior = nullptr);

    // The rows of the document: TIPO_REGISTRO, ENTIDADE, COD_UNIDADE, COD_UNIDADE_ORIG, NRO_EMP_SICOM,
    // EXERCICIO_EMP, DATA_EMP, DOT_ORIG, VL_ORIG_EMP, SALDO_ANT_PROC, SALDO_ANT_NPROC, NRO_EMP_TARV,
    // TIPODOC_CREDOR, NRODOC_CREDOR.
    Tabela cdsDados, cdsDadosAnt;
    static QList<DefinicaoCampo> campos();

    // Rebuilds the rows of the entity (its number as text) in `cdsDados` from the accounting, keeping the
    // rows of the other entities (one document serves the whole database); true when rows were produced. Without an entity: "Informe a entidade!" (focus edEmpresa); without payables the table is
    // emptied and MsgErro says so.
    bool geraPrevia(const QString &entidade);
    // True when every row's COD_UNIDADE and COD_UNIDADE_ORIG have 5 or 8 characters; otherwise MsgErro
    // names the first wrong field and the current row is that row.
    bool validaCampos();
    // Stores `cdsDados` as the document (a table without rows removes it). True with "Dados Salvos com
    // Sucesso" in MsgSucesso.
    bool salvarXML();
    // Loads the year's document, or starts an empty table when there is none (nothing is stored).
    void carregaXML();
    // Loads the previous year's document into `cdsDadosAnt` (empty table when there is none); false when
    // there is no previous year's database.
    bool carregaXML_Anterior();
    // Deletes the current row (stored on the next save).
    void excluir();

    // The unit of a payable from the local code of its year: characters 1-2, "0", then characters 5-6,
    // or 3-4 when those are "00".
    static QString unidadeDoCodigoLocal(const QString &codlo);
    // The original allocation of a payable of the years 2002 to 2012 (empty for the others): characters
    // 1-2, 4-6, 8-11 and 13-16 of the functional-programmatic code, then the digits of the
    // classification.
    static QString dotacaoOriginal(const QString &exercicio, const QString &cfpro, const QString &catec);

private:
    fb::Banco *anterior_ = nullptr;
};
