#pragma once
// The additional-credit control reports: credits opened by excess revenue against the excess collected
// (TDmRelatorios), and the supplementation by the previous year's financial surplus against the cash left
// per source of funds (TDmSuplementacaoSuperavit). Both read only and return the printed report as data.

#include "reports/documento.h"
#include "reports/formulas.h"

#include <QDate>
#include <QHash>
#include <QMap>

#include <functional>

class TDM;

namespace relatorios {

class TDmRelatorios {
public:
    TDmRelatorios(TDM &tdm, int entidade);
    int ano = 0;
    // "DEMONSTRATIVO DE CRÉDITOS ADICIONAIS ABERTOS POR EXCESSO DE ARRECADAÇÃO" of the whole year.
    DocumentoRelatorio creditosExcesso();
    QMap<QString, LinhaExcesso> linhas; // per source of funds, of the last report

private:
    TDM &tdm_;
    int entidade_;
};

// The printed name of a row of the surplus analysis from its key ("entity|source|group|code|destination|
// detail"): the entity's number and name, then the source of funds with each of its parts.
QString nomeFonteSuperavit(const QString &chave, const QHash<QString, QString> &nomesEntidades);

class TDmSuplementacaoSuperavit {
public:
    TDmSuplementacaoSuperavit(TDM &tdm, int entidade);
    bool consolidado = true;
    int entidade = 0;                  // with consolidado false: the entity analysed (required)
    QDate dataFinal;                   // R; today when invalid
    OpcoesSuperavit opcoes;
    QString titulo = QStringLiteral("Análise de suplementação por Superavit Financeiro");
    QString MsgErro;
    // Called before each of the report's steps (`etapa` 1..`total`, what it reads); returning false
    // cancels the report there (imprimir returns false with MsgErro "Relatório cancelado.").
    std::function<bool(int etapa, int total, const QString &descricao)> progresso;

    // False, with MsgErro "Empresa deve ser informada!", when the entity is required and missing, or
    // "Relatório cancelado." when `progresso` cancelled it.
    bool imprimir(DocumentoRelatorio &doc);
    QMap<QString, LinhaSuperavit> linhas; // per source of funds, of the last report

private:
    TDM &tdm_;
    int entidadeCabecalho_;
};

} // namespace relatorios
