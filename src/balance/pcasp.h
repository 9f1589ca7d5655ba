#pragma once
// The PCASP engine: how the public-sector chart of accounts of a state is laid out for a year. Which
// state's revenue, expense and account tables apply, whether the PCASP is in force, how a current-account
// ("conta corrente") type of an account breaks down into SQL columns, and the lookups of the reference
// database "TCE_PCASP.FDB".
//
// The engine reads two databases through AcessoDadosPCASP, so that it can be driven (and tested) without
// either: the suite's year database and the reference database. Every value it sends is bound ("?").
//
// The trial balance creates one engine per run for "MG" and the year of the remittance and asks it, for
// each current-account type, for the select and group lists of its movement queries (modes "TCES" and
// "TCEG"). The column sets are those of the plan state "MG"; the engine answers nothing for another plan
// state.

#include "data/tabela.h"
#include "data/valor.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace pcasp {

// The two queries the engine needs. Each returns the whole result; errors propagate as exceptions.
class AcessoDadosPCASP {
public:
    virtual ~AcessoDadosPCASP() = default;
    // A SELECT on the reference database "TCE_PCASP.FDB".
    virtual Tabela consultaPcasp(const QString &sql, const QVector<Valor> &parametros) = 0;
    // A SELECT on the suite's year database.
    virtual Tabela consultaBase(const QString &sql, const QVector<Valor> &parametros) = 0;
};

// The 27 states, in this order; a code outside the list has ordinal -1.
enum class UF { AC, AL, AM, AP, BA, CE, DF, ES, GO, MA, MG, MS, MT, PA, PB, PE, PI, PR, RJ, RN, RO, RR, RS, SC, SE, SP, TO };
int ordinalUF(const QString &codigo);
// The default sub-item of the state's expense classification ("00" for MG); empty for an unknown code.
QString subdesdobroPadrao(const QString &uf);
// Characters of the state's revenue code (8 for MG); 8 for an unknown code.
int tamanhoReceita(const QString &uf);

// An expense classification ("natureza da despesa") "3.3.90.39.05[.01.02]".
struct TCatec {
    QString Categoria, Grupo, Modalidade, Elemento, Desdobro, Subdesdobro;
    explicit TCatec(const QString &valor);
    // "3.3.90.39[.05][.0102]".
    QString toString() const;
    // The digits of the five first levels followed by the sub-item, or the state's default sub-item.
    QString toString(const QString &uf) const;
};

// A revenue code.
struct TCodre {
    QString Codre;
    explicit TCodre(const QString &valor) : Codre(valor) {}
    // Without the dots, cut to the state's revenue-code length.
    QString toString(const QString &uf) const;
};

struct ResultadoDespesa {
    QString contaDebito, filtroDebito, contaCredito, filtroCredito;
};
struct ResultadoReceita {
    QString contaBalcoPatrimV, contaBalcoPatrimC, filtroBalcoPatrimV, filtroBalcoPatrimC;
};

// The column set of a current-account type in one mode: the names ("A"), or one SQL text (the others),
// with the values of its "?" in order (the select of type 20 compares with the year of the engine).
struct Colunas {
    QStringList nomes;
    QString texto;
    QVector<Valor> parametros;
    bool vazio() const { return nomes.isEmpty() && texto.isEmpty(); }
};

class PCASP {
public:
    // Reads the entity's settings (cadcli) and the state's (ESTADOS_PCASP). Errors propagate.
    PCASP(const QString &estado, const QString &exercicio, std::shared_ptr<AcessoDadosPCASP> acesso);

    ResultadoDespesa consultaDespesa(const QString &catec);
    ResultadoReceita consultaReceita(const QString &codre);
    bool utilizaPcasp();
    bool utilizaPlanoEstadual();
    bool utilizaPlanoPadrao() const { return utilizaPlanoPadrao_; }
    QString ufReceita() const { return ufReceita_; }
    QString ufDespesa() const { return ufDespesa_; }
    QString ufPlano() const { return ufPlano_; }
    bool classificacaoNova() const;
    int niveisMascara() const;
    QString mascaraCodigo() const;
    static int tamanhoSubdesdobro(const QString &uf) { return static_cast<int>(subdesdobroPadrao(uf).size()); }
    // The account paired with `conta` in the event 8.13-22 of the previous year; empty when none or debit.
    QString contaParEvento(const QString &conta);
    // The data of an auxiliary file of the reference database; a null Valor when there is none.
    Valor dadosArquivoAuxiliar(const QString &nome);
    // The column set of the current-account type `tipo` in `modo` ("A", "S", "G", "TCES", "TCEG"); empty for
    // a type or mode the plan state has none of.
    Colunas colunasContaCorrente(int tipo, const QString &modo) const;
    // The state's default source-of-funds condition over the table alias.
    QString filtroFontePadrao(const QString &alias) const;

    bool pcaspAtivo() const { return pcaspAtivo_; }
    // The SQL expression of the source of funds over CONDIA_TCE (empty for states other than MG).
    const QString &filtroFonte() const { return filtroFonte_; }
    const QString &estado() const { return estado_; }
    const QString &exercicio() const { return exercicio_; }

private:
    std::shared_ptr<AcessoDadosPCASP> acesso_;
    bool pcaspAtivo_ = false;
    QString exercicio_;
    QString estado_;
    QString filtroFonte_;
    bool utilizaPcasp_ = false;
    bool consultaUtilizaPcasp_ = true;
    bool utilizaPlanoPadrao_ = false;
    QString ufReceita_, ufDespesa_, ufPlano_;
};

} // namespace pcasp
