#pragma once
// TdmAnexos: the statutory annexes II to VIII (education 25 %, health 15 %, personnel against the limits of
// the fiscal-responsibility law, FUNDEB) for a period. Each annex reads the year's database once per query
// (values bound), assembles its rows in memory, computes its summary with the exact money type and returns
// the printed report as data (DocumentoRelatorio); nothing here draws or changes the database.

#include "reports/documento.h"
#include "reports/formulas.h"

#include <QDate>
#include <QHash>
#include <QString>

class TDM;
namespace fb { class Transacao; }

namespace relatorios {

struct TGestorFundeb {
    QString nome, cpf, cargo, endereco, telefone;
};
// The FUNDEB manager kept in "TCEMGPARAM.ini" of the data folder (path code "D"), section
// "GESTOR_FUNDEB": the desktop's configuration tab and the command line print the same one.
QString arquivoParametrosAnexos(TDM &tdm);
TGestorFundeb leGestorFundeb(TDM &tdm);
// Writes the manager back (a missing data folder writes nothing). Raises ErroConfiguracao when the file
// cannot be written.
void gravaGestorFundeb(TDM &tdm, const TGestorFundeb &g);

// What the header and the closing lines of every report show.
struct Cabecalho {
    QString entidade;
    QString cidade;
    QImage logo;
    QList<QPair<QString, QString>> assinaturas;
};
Cabecalho carregaCabecalho(TDM &tdm, int entidade);

// "31 de dezembro de 2017".
QString dataPorExtenso(const QDate &d);

class TdmAnexos {
public:
    TdmAnexos(TDM &tdm, int entidade);

    QDate inicio, fim;        // an invalid start is 01/01, an invalid end 31/12 of the year
    Dinheiro vlrEnsino, vlrSaude; // H of education and of health
    TGestorFundeb gestor;
    int ano = 0;              // MEXER of the installation

    // The annex `numero` (2 to 8). Database errors propagate.
    DocumentoRelatorio anexo(int numero);

    // The figures of the last annex prepared (for the screen and the tests).
    ResumoAplicacao resumoAplicacao;
    ResumoFuncao resumoFuncao;
    Dinheiro receitaBase;
    Dinheiro rcl;
    ResumoFundeb resumoFundeb;

private:
    struct LinhaReceita {
        QString origem;  // CODRE_ORIGEM
        QString codre;
        QString nome;
        QString vingrupo, vincodigo;
        Dinheiro valor;
    };
    void leReceitas(fb::Transacao &tr);
    Dinheiro somaReceita(const QStringList &codigos) const;

    DocumentoRelatorio base(int numero);
    DocumentoRelatorio anexoAplicacao(bool ensino);
    DocumentoRelatorio anexoFuncao(bool ensino, bool vazio);
    DocumentoRelatorio anexoPessoal();
    DocumentoRelatorio anexoFundeb();
    // The revenue base (A) as a section: its lines, deductions and total.
    SecaoRelatorio secaoReceitaBase(fb::Transacao &tr, bool somenteEnsino, Dinheiro &total);

    TDM &tdm_;
    int entidade_;
    QList<LinhaReceita> receitas_;
    QHash<QString, QString> nomesPlano_; // name of each court code of the revenue base, from the plan
};

} // namespace relatorios
