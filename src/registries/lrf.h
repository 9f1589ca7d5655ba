#pragma once
// The LRF registries: facts of the fiscal-responsibility law that no accounting table holds, each kept as
// one document of the year's database and read by the DCLRF file.
//
//   TdmPubLRF    "PUBLICLRF.XML"      the publications of the fiscal reports (date, place, period 1 to 6)
//   TdmDadosLRF  "DADOSLRF.XML"       the complementary figures per reference month
//   TdmOperCred  "OPERCRED_LRF.XML"   the answers on credit operations (one row)
//
// Each document is loaded whole into an in-memory table that the screen edits and is stored whole again
// on "Salvar", after the checks; a refused check leaves MsgErro and ComponenteFocus and stores nothing.
// Opening a screen never writes: the store keeps no empty document, so a registry without rows simply
// has no document (and the file writes its starting values). The modules show no dialog.

#include "data/documentos_lrf.h"
#include "data/tdmbase.h"

#include <QString>
#include <QStringList>

class TdmPubLRF : public TdmBase {
public:
    inline static const QString NomeDocumento = documentos::PublicacoesLRF;
    inline static const QString LocalPadrao = QStringLiteral("Digite o local onde foi publicado...");

    explicit TdmPubLRF(TDM &tdm);
    explicit TdmPubLRF(fb::Banco &conexao);

    // DataPub, LocalPub, TipoRel, PeriodoReferencia.
    Tabela CdsPub;
    static QList<DefinicaoCampo> campos();
    // The periods of the F2 list: Codigo, Descr.
    Tabela Cdstipo;

    // Loads the document (or starts an empty table).
    void carregaXML();
    void iniciaForm() { carregaXML(); }
    // Appends a publication of now, with the placeholder place and period "1".
    void incluir();
    // Fills the six periods.
    void iniciaCdsTipo();
    // Writes the code of the period `codigo` into the current publication.
    void selecionaPeriodo(const QString &codigo);
    // Checks every publication (place, period "1" to "6") and stores the document, or removes it when
    // no row is left. True with "Dados Salvos com Sucesso".
    bool salvar();
    // Drops what was typed (reloads the document).
    void cancelar();
    // Deletes the current publication (stored on the next save).
    void excluir();
};

class TdmDadosLRF : public TdmBase {
public:
    inline static const QString NomeDocumento = documentos::DadosLRF;
    inline static const QString FocoMes = QStringLiteral("ComboBox1");
    inline static const QString FocoMedidas = QStringLiteral("memoMedidasAdotadas");

    explicit TdmDadosLRF(TDM &tdm);
    explicit TdmDadosLRF(fb::Banco &conexao);

    Tabela cdsDados;
    static QList<DefinicaoCampo> campos();
    // The money fields with their labels, in the screen's order.
    static const QList<QPair<QString, QString>> &camposValor();

    // Loads the document (or starts an empty table) and goes to its last row.
    void carregaXML();
    void incluir();
    bool alterar();
    // The answer on the target: `sim` 1, `nao` 2, neither 0. Checks the month and the measures, then
    // stores the whole document.
    bool salvar(bool sim, bool nao);
    // Deletes the current row and stores the document (or removes it when none is left), then reloads.
    bool excluir();
    void cancelar() { LimparMsgs(); carregaXML(); }
};

class TdmOperCred : public TdmBase {
public:
    inline static const QString NomeDocumento = documentos::OperacoesCreditoLRF;
    inline static const QString FocoDescricao = QStringLiteral("memoDescricao");

    explicit TdmOperCred(TDM &tdm);
    explicit TdmOperCred(fb::Banco &conexao);

    Tabela cdsDados;
    static QList<DefinicaoCampo> campos();
    // The four kinds of prohibited operation, asked when opCredVedadas is 1.
    static const QStringList &subQuestoes();

    // Loads the document's row, or starts one answered "Não" everywhere.
    void carregaXML();
    // Writes 1 (yes) or 2 (no) into a field of the row.
    void responde(const QString &campo, bool sim);
    bool sim(const QString &campo) const;
    // A description is required when contOpCredito is 1. Stores the row; "Dados Salvos com Sucesso!".
    // The sub-answers are kept even when opCredVedadas is 2 (the file leaves them out).
    bool salvar();
    // Discards what was not saved.
    void sair() { carregaXML(); }
};

// The period codes and descriptions of the publications.
const QList<QPair<QString, QString>> &periodosLRF();
