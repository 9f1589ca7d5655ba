#pragma once
// TdmRotasEscolares: the school-route registry (table ROTAS_ESCOLARES), one row per vehicle, month and
// route, read by the vehicle file CVC; and TdmPesqVeiculo, the vehicle search by plate or model.
//
// A save checks the row being typed (the first missing value names the control to focus), then applies
// it in one transaction. A new row carries CODIGO 0 and the database gives its number. A save the
// database refuses keeps what was typed, so the operator can save again: nothing typed is lost.

#include "data/tdmbase.h"

#include <QString>
#include <QStringList>

class TdmRotasEscolares : public TdmBase {
public:
    inline static const QString FocoMes = QStringLiteral("cbMes");
    inline static const QString FocoPlaca = QStringLiteral("dbPlaca");
    inline static const QString FocoTurno = QStringLiteral("cbTurnos");
    inline static const QString FocoNome = QStringLiteral("dbNome");
    inline static const QString FocoLocalidade = QStringLiteral("dbLocalidade");
    inline static const QString FocoDias = QStringLiteral("dbDias");
    inline static const QString FocoDistancia = QStringLiteral("dbDistancia");
    inline static const QString FocoPassageiros = QStringLiteral("dbPassag");

    explicit TdmRotasEscolares(TDM &tdm);
    explicit TdmRotasEscolares(fb::Banco &conexao);

    // CODIGO, PLACA, MES, NOME_ESTAB, LOCALIDADE, QTD_DIAS, DISTANCIA, NRO_PASSAG, TURNO.
    Tabela cdsRotas;

    // Every route, by code.
    void iniciaForm();
    // Routes whose code begins with `codigo`, whose plate holds `placa` and whose school holds `nome`
    // (blank arguments do not filter), by code.
    void pesquisar(const QString &codigo, const QString &placa, const QString &nome);
    // A new row (CODIGO 0) made current.
    void inserir();
    // Edits the current row; false with "Não há nenhum registro selecionado!" without one.
    bool alterar();
    // Checks the row and applies it; true with "Registro salvo com sucesso!".
    bool salvar();
    // Whether there is a row to delete; the question in MsgPergunta.
    bool podeExcluir();
    // Deletes the current row in one transaction.
    bool excluir();
    // Drops what was typed.
    void cancelar();
    // Whether the plate is a vehicle of the register.
    bool placaExiste(const QString &placa);

    // "01 - Janeiro" ... "12 - Dezembro"; "01 - Manhã" ... "07 - Manhã, Tarde e Noite".
    static const QStringList &meses();
    static const QStringList &turnos();

private:
    bool recusa(const QString &mensagem, const QString &foco);
};

class TdmPesqVeiculo : public TdmBase {
public:
    explicit TdmPesqVeiculo(TDM &tdm);
    explicit TdmPesqVeiculo(fb::Banco &conexao);

    // PLACA, MODELO.
    Tabela cdsVeiculos;
    void iniciaForm() { pesquisar({}, {}); }
    // Vehicles whose plate and model hold the texts (blank: no filter), by plate.
    void pesquisar(const QString &placa, const QString &modelo);
};
