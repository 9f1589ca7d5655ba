#pragma once
// What the procurement files share: the procedures homologated in the month, the exercise and process
// number of a procedure, the unit code of a procedure, the court's modality code and the grouping mode of
// the item numbers. Each is one SQL piece used by every file, so that all of them select and name a
// procedure the same way: the court links the opening, the outcome and the responsible people of a
// procedure by its exercise and process number.

#include "data/valor.h"

#include <QString>
#include <QVector>

class TdmGera2017;

namespace licitacao {

// Condition on the alias `cl` (CADLIC): a procurement procedure (COMP '3', LICIT a kind of bidding, not a
// waiver, works waivers included) homologated between two dates. Parameters: the first and last day of the month (parametrosMes).
extern const char *const HomologadaNoMes;
// The same restricted to the entity: one more parameter, the entity (parametrosMesEntidade).
extern const char *const HomologadaNoMesDaEntidade;
QVector<Valor> parametrosMes(const TdmGera2017 &gerador);
QVector<Valor> parametrosMesEntidade(const TdmGera2017 &gerador);

// The same without the kind of procedure (the opinions of every procedure of the entity): parameters of
// parametrosMesEntidade.
extern const char *const HomologadaNoMesDaEntidadeQualquerModalidade;

// The document kind of the person of the alias `d` (DESFOR): "1" a CPF (CODTIP '02'), "2" a CNPJ ('01'),
// "3" otherwise; and its document number: INSMF for the first two, CODIF otherwise.
extern const char *const TipoDocumento;
extern const char *const NumeroDocumento;

// The exercise (integer of characters 8-9 of PROCLIC plus 2000) and the process number (characters 1-6)
// of the alias `cll` (CADLICITACAO).
extern const char *const ExercicioLicitacao;
extern const char *const ProcessoLicitatorio;

// The unit code of the procedure of the alias `cl`: of its first item (CADPROLIC by ITEM), the organ of
// its allocation row or else of its cost centre, '0', and the unit of the allocation row, of the cost
// centre, or '00'.
extern const char *const UnidadeLicitacao;

// The item results of the procedures (CADPRO `c`) with the procedure (`cll`, `cl`), the winner (`d`), the
// product (`e`) and its unit (`u`), and the winning proposal (`pp`, for the lot): the FROM of JULGLIC and
// HOMOLIC, to which each adds its WHERE.
extern const char *const ResultadosDosItens;
// The joins of ResultadosDosItens after the procedure: from the result `c` to `d`, `e`, `u` and `pp`.
extern const char *const JuncoesDoResultado;

// The court's modality of the procedure of the alias `cl` from LICIT, first match wins.
extern const char *const ModalidadeLicitacao;

// The procedure as the messages name it: process number + "/" + exercise.
QString nomeProcedimento(const QString &processo, const QString &exercicio);

// The item-number expression of the grouping mode of the purchasing parameters: "CadProLic.Item_AG" when
// AGRUPACAO (blanks removed) is "1" or missing, else "CadPro_Final.ItemP". Reads the parameter into
// CdsAux.
QString expressaoNumeroItem(TdmGera2017 &gerador);

// Adds a product to the run's list of items sent (ITEM reads the list; a product may appear more than
// once, as every file that names it adds it).
void incluiItem(TdmGera2017 &gerador, const QString &cadpro);

} // namespace licitacao
