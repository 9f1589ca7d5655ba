#pragma once
// The printed reports by name, for the command line: "anexo2" ... "anexo8", "excesso", "superavit".

#include "reports/documento.h"

#include <QDate>
#include <QStringList>

#include <functional>

class TDM;

namespace relatorios {

struct PedidoRelatorio {
    int entidade = 0;
    QDate inicio, fim;        // the period of the annexes; fim is also the surplus analysis' date
    Dinheiro vlrEnsino, vlrSaude;
    bool consolidado = true;  // surplus analysis of every entity
    // The long reports (the surplus analysis) call it before each step; false cancels the report.
    std::function<bool(int etapa, int total, const QString &descricao)> progresso;
};

// name, description
QList<QPair<QString, QString>> nomesRelatorios();
// Builds the report `nome`; false with `erro` set when it cannot be built (unknown name, missing entity).
bool montaRelatorio(TDM &tdm, const QString &nome, const PedidoRelatorio &p, DocumentoRelatorio &doc, QString &erro);

} // namespace relatorios
