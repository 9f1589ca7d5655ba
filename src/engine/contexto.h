#pragma once
// The choices of a run and the context of the remittance it produces.
//
// EscolhasGeracao is what the clerk chose on the generation screen (or the command line chose for it):
// one typed value handed to the run, never read back from a screen. ContextoRemessa is what every file
// routine reads about the remittance being written: the entity, the period as numbers and dates, the
// organ codes and the date of generation. The run fills it once, after its checks, from the choices and
// the database; the tests fill it directly.

#include "engine/listas.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

struct EscolhasGeracao {
    std::optional<listas::TipoGeracao> tipo; // none: "Selecione pelo menos um Tipo de Geração."
    std::optional<int> municipio;            // position in listas::itensMunicipio(); none: "Escolha o Município!"
    int entidade = 0;                        // EMPRESA of TABEMPRESA
    std::optional<int> mes;                  // 1 to 12, or 13 (the closing of the year)
    std::optional<int> lrf;                  // 1 "1 - SEMESTRAL", 2 "2 - NÃO SEMESTRAL" (planning runs)
    QString pasta;                           // the target folder; the kind's subfolder is made inside it
    QStringList arquivos;                    // SICOM names of the files chosen ("IDE", "EMP"...)
    bool ambienteTeste = false;              // "Ambiente Teste": the court's test identity
    bool apenasLog = false;                  // "Gerar Apenas Log de Erros": no file is written
    bool zipar = false;                      // "Zipar Arquivos Gerados?": the .CSV removed once packed
    bool naoExportarLicitacao = false;       // "Não Exportar Nº de Licitação nos Empenhos"
    std::optional<QDate> dataGeracao;        // fixed date of generation (tests, reruns); today when none
    // The screen asks the clerk (another entity's remittance of the same archive name in the folder, a lock
    // left by another computer); the command line asks nothing and goes by its options.
    bool interativo = true;
    // Without questions: another entity's remittance of the same archive name (the planning and
    // program-inclusion archives carry no organ; the test environment names one fixed organ) is replaced
    // (--substitui) or the run is refused.
    bool substituiOutraEntidade = false;

    // Every file of the chosen kind (the command line sends whole remittances).
    void escolheTodosOsArquivos();
};

struct ContextoRemessa {
    listas::TipoGeracao tipo = listas::TipoGeracao::AcompanhamentoMensal;
    int entidade = 0;             // EMPRESA of TABEMPRESA
    QString cnpjEntidade;         // digits of the entity's CGC
    bool prefeitura = false;      // the entity's TIPO is 1 (city hall)
    bool fazLRF = true;           // cleared in a planning run of a municipality above 49,999 inhabitants
    int opcaoSemestral = 0;       // 1 "1 - SEMESTRAL", 2 "2 - NÃO SEMESTRAL" (planning runs); 0 otherwise
    int ano = 0;                  // the fiscal year (MEXER of the installation record)
    int mes = 0;                  // 1 to 13; 0 when the run has no month (planning)
    QDate inicio, fim;            // first and last day of the month; invalid for month 13 and for none,
                                  // so that a query of such a month finds nothing
    QDate dataGeracao;            // written in IDE; today unless fixed by the choices
    QString codigoMunicipio;      // the court's code of the municipality, five characters ("01338")
    QString codigoOrgao;          // the entity's organ code in SICOM, two digits ("02")
    QString orgaoLicitacao;       // organ responsible for procurement (ORGAO_RESPLIC)
    QString unidadeLicitacao;     // its unit, five characters ("02001")
    bool ambienteTeste = false;   // the court's test identity replaces the entity's
    bool naoExportarLicitacao = false; // commitments sent without their procurement number

    // Year and month for the period: the first and last day follow (month 13 and 0 leave them invalid).
    void definePeriodo(int anoPeriodo, int mesPeriodo);
    QString textoAno() const { return QString::number(ano); }
    // "05"; "13"; empty for a run without a month.
    QString textoMes() const;
    // The first and last day as eight digits, day, month, year: "01052017", "31052017". Month 13 keeps its
    // number: "01132017", "31132017".
    QString digitosInicio() const;
    QString digitosFim() const;
};

