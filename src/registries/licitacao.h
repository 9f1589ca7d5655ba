#pragma once
// The rules of the two procurement registries kept beside the suite's procurement data: the budget
// forecast of a procedure (CADPRO_FICHA_PREVISTA, read by the allocation records of ABERLIC and
// DISPENSA) and the people responsible for each procurement phase (TCEMG_RESPFASELIC, per entity,
// phase and period). Every value reaches the database bound, never written into the SQL text.

#include "data/dinheiro.h"
#include "data/fb.h"

#include <QDate>
#include <QString>
#include <optional>

namespace licitacao_cadastro {

// The procedure number as the screen's mask "      /  " gives it, completed: the part before "/" reduced
// to its digits and written with six digits, the year part with two digits or, when not typed, the last
// two digits of the fiscal year `mexer` ("2017" gives "17"). Empty when nothing but the "/" was typed.
QString completaProcesso(const QString &digitado, const QString &mexer);

// NUMLIC of the procedure whose PROCLIC is `processo`; none when there is none.
std::optional<int> buscaNumlic(fb::Transacao &tr, const QString &processo);

// A planned amount of an allocation row for a procedure.
struct Previsao {
    int numlic = 0;
    int ficha = 0;
    Dinheiro valor;
};

// Stores the forecast (a new row, or the row of the same procedure and allocation replaced), copies the
// allocation row's element and sub-element, and sets the allocation on every item of the procedure, all in
// one transaction. A failure rolls everything back and leaves the message "Erro ao Gravar o Registro!"
// in `erro`; a forecast without procedure gives "Informe uma licitação/dispensa!!!".
bool salvaPrevisao(fb::Banco &banco, const Previsao &p, QString &erro);

// A person responsible for a phase in a period.
struct ResponsavelFase {
    int empresa = 0;
    int fase = -1; // 0 to 9
    int codif = 0;
    QDate inicio, fim;
};

// The first check the registry refuses, with the message the screen shows; empty when the row may be
// saved. Besides the required fields and the order of the dates, another person registered for the same
// entity and phase in an overlapping period is refused ("Responsável  " + that person's code + "  já
// registrado para esse intervalo! "): a period that holds the new start or end date, and also one that
// lies strictly inside the new period.
QString verificaResponsavel(fb::Transacao &tr, const ResponsavelFase &r);

// Checks and stores the row in one transaction; false with the message in `erro`.
bool salvaResponsavel(fb::Banco &banco, const ResponsavelFase &r, QString &erro);

} // namespace licitacao_cadastro
