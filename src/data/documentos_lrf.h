#pragma once
// The documents kept in the database (documentos.h) that the prior-year payables and the LRF registries
// write and the monthly files read.

#include <QString>

namespace documentos {

// The prior-year payables carried into the year (the payables registry writes it; RSP reads it).
inline const QString RestosAPagar = QStringLiteral("TCEMG_RESTOS.XML");
// The publications of the fiscal reports, the complementary LRF figures per month and the answers on
// credit operations (the LRF registries write them; DCLRF reads them).
inline const QString PublicacoesLRF = QStringLiteral("PUBLICLRF.XML");
inline const QString DadosLRF = QStringLiteral("DADOSLRF.XML");
inline const QString OperacoesCreditoLRF = QStringLiteral("OPERCRED_LRF.XML");

} // namespace documentos
