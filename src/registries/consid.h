#pragma once
// TdmConsid: the considerations registry. Free texts about any file of any remittance, to be sent in the
// CONSID file of a chosen remittance, kept as one document "TCEMG_CONSID.XML" in the year's database (the
// whole table `cdsConsid`, one row per consideration). Every CONSID file routine reads that document.
//
// Editing follows the registry protocol (TdmBase): `incluir` appends a row and `alterar` takes the current
// one; `salvar` checks the values typed on the screen, writes them into that row and stores the whole
// table as the document; a refused check leaves `MsgErro` and `ComponenteFocus` (a control name below)
// and stores nothing; `cancelar` drops the typing by reloading the document. The module shows no dialog.
//
// Invariants:
// - The document is replaced whole or not at all (one statement); a save the database refuses raises and
//   the registry does not report success.
// - An empty table is never stored (the store keeps the previous document): deleting the last row
//   removes the document itself, so the CONSID files then hold only "99".
// - A failed removal is reported, never answered with "Registro excluído com Sucesso!".

#include "data/documentos.h"
#include "data/tdmbase.h"

#include <QString>
#include <QStringList>

class TdmConsid : public TdmBase {
public:
    // The document's name and the names of the screen's controls that a refused save focuses.
    inline static const QString NomeDocumento = documentos::Consideracoes;
    inline static const QString FocoMesRemessa = QStringLiteral("cbMesRemessa");
    inline static const QString FocoAnoRemessa = QStringLiteral("edAnoRemessa");
    inline static const QString FocoModulo = QStringLiteral("cbModulo");
    inline static const QString FocoArquivo = QStringLiteral("cbArquivo");
    inline static const QString FocoConsideracoes = QStringLiteral("mmConsideracoes");
    inline static const QString FocoMesConsid = QStringLiteral("cbMesConsid");
    inline static const QString FocoAnoConsid = QStringLiteral("edAnoConsid");

    // Bound to the year's connection of `tdm` (the document's folder from its path lookup).
    explicit TdmConsid(TDM &tdm);
    // Bound to the program's database module.
    // Bound to a connection without a database module (tests): the document is addressed by its name
    // alone, so no file left in a data folder is imported.
    explicit TdmConsid(fb::Banco &conexao);

    // One row per consideration: MES_REMESSA, ANO_REMESSA, MES_CONSID, ANO_CONSID, MODULO, ARQUIVO,
    // CONSIDERACOES.
    Tabela cdsConsid;
    static QList<DefinicaoCampo> camposConsid();

    // The values of a consideration as typed on the screen (years as typed, months "01".."12" or empty,
    // the kind as its code "IP", "AIP", "AM", "BALANCETE").
    struct Consideracao {
        QString mesRemessa, anoRemessa, mesConsid, anoConsid, modulo, arquivo, consideracoes;
    };
    // The current row as such values (empty when there is none).
    Consideracao atual() const;

    // The data folder + "TCEMG_CONSID.XML" (just the name without a database module).
    QString caminhoDocumento() const;
    // Loads the document (a file left in the data folder is moved into the database first), or starts
    // an empty table when there is none; moves to the last row; state tConsultando.
    void carregaXML();
    // Appends an empty row and makes it current (tIncluindo).
    void incluir();
    // Edits the current row (tAlterando); false with "Não há nenhum registro selecionado!" without one.
    bool alterar();
    // Checks the values, writes them into the row being edited and stores the document; true when stored
    // ("Dados Salvos com Sucesso" in MsgSucesso). A failed check: MsgErro, ComponenteFocus, false.
    bool salvar(const Consideracao &valores);
    // Drops what was typed: the document is reloaded.
    void cancelar();
    // Whether there is a current row to delete; false with "Não há nenhum registro selecionado!",
    // true with the question "Deseja realmente excluir esse registro?" in MsgPergunta.
    bool podeExcluir();
    // Deletes the current row and stores the document again, or removes it when no row is left; then
    // reloads it. True with "Registro excluído com Sucesso!"; false with MsgErro.
    bool excluir();

    // The kinds of remittance: codes in the order of the screen's list, and their names.
    static const QStringList &modulos();
    static QString nomeModulo(const QString &modulo);
    // The files offered for a kind (empty for an unknown kind).
    static QStringList arquivosDoModulo(const QString &modulo);
    // "01 - Janeiro" ... "12 - Dezembro".
    static const QStringList &meses();

private:
    bool recusa(const QString &mensagem, const QString &foco);
};
