// DSP: the expenditure of the budget law by functional-programmatic and economic classification, record
// 10 per expenditure with its total and records 11 with its sources of funds.
//
// The court identifies each expenditure by a code of our choosing that must stay the same in the
// monthly files of the year. The code lives in the database: relacionamento_tce_i numbers every distinct
// expenditure key (power, organ, unit, function, sub-function, program, action, six-digit nature) 1, 2,
// 3 ... in ascending key order, renumbered on every run, and DESORC.cod_relacionamento_tce points each
// budget line at its number. Budget lines that differ only in their allocation (FICHA) share the code and
// are summed. The relation rows without a DESPESA belong to the suite and are left alone.
//
// A budget line whose classification is not in TABCATEC has no nature: it stays out of the file, and a
// warning names it with its amount, so that the budget the court receives is never short without a word.
//
// The numbering is written in the run's write phase (preparaDSP), committed before any file is read, so the
// file reads the codes in the same snapshot as every other file. The delete and the update are
// fire-and-forget (executaComando): when one fails, the file is written with the codes the database then
// holds. Saving the new numbers is not: a failure there stops the run.

#include "engine/gerador.h"
#include "files/planning/planejamento_comum.h"

#include <QSet>
#include <QStringList>

using planejamento::IndiceDetalhes;

namespace {

// The six-digit nature of the classification "3.3.90.30.00": characters 1, 3, 5-6 and 8-9.
const QString Natureza = QStringLiteral(
    "SUBSTRING(C.CATEC FROM 1 FOR 1) || SUBSTRING(C.CATEC FROM 3 FOR 1) || SUBSTRING(C.CATEC FROM 5 FOR 2)"
    " || SUBSTRING(C.CATEC FROM 8 FOR 2)");

// The expenditure key of the budget line D.
const QString ChaveDespesa = QStringLiteral("D.PODER || D.ORGAO || D.UNIDADE || D.FUNCAO || D.SUBFUNCAO || D.PROGRAMA || D.PROJATIV || ")
                             + Natureza;

// The classification row C of the budget line D.
const QString JuncaoClassificacao = QStringLiteral(
    "C.CATEGORIA = D.CATEGORIA AND C.GRUPO = D.GRUPO AND C.MODALIDADE = D.MODALIDADE AND C.ELEMENTO = D.ELEMENTO"
    " AND C.DESDOBRO = D.DESDOBRO");

// A line without a complete key (a column or its classification missing) gets no code: it must not leave
// a relation row without DESPESA behind, which no later run would remove.
const QString SqlChaves = QStringLiteral("SELECT DISTINCT ") + ChaveDespesa
                          + QStringLiteral(" AS DESPESA, D.FICHA FROM DESORC D INNER JOIN TABCATEC C ON ") + JuncaoClassificacao
                          + QStringLiteral(" WHERE ") + ChaveDespesa + QStringLiteral(" IS NOT NULL ORDER BY 1, 2");

const QString SqlRelacionamentos = QStringLiteral("select cod, despesa from relacionamento_tce_i ");

const QString SqlApagaRelacionamentos = QStringLiteral("delete from relacionamento_tce_i where despesa is not null");

const QString SqlInsereRelacionamento = QStringLiteral("INSERT INTO RELACIONAMENTO_TCE_I (COD, DESPESA) VALUES (?, ?)");

const QString SqlAtualizaCodigos = QStringLiteral(
                                       "UPDATE DESORC D SET D.COD_RELACIONAMENTO_TCE = ("
                                       "SELECT FIRST 1 R.COD FROM RELACIONAMENTO_TCE_I R INNER JOIN TABCATEC C ON ")
                                   + JuncaoClassificacao + QStringLiteral(" WHERE R.DESPESA = ") + ChaveDespesa
                                   + QStringLiteral(")");

const QString SqlDespesas = QStringLiteral(
                                "SELECT D.COD_RELACIONAMENTO_TCE AS CODDESPESA, E.CODAUDESP, D.ORGAO || '0' || D.UNIDADE AS CODUNIDADE,"
                                " D.FUNCAO AS CODFUNCAO, D.SUBFUNCAO AS CODSUBFUNCAO, D.PROGRAMA AS CODPROGRAMA, D.PROJATIV AS IDACAO, ")
                            + Natureza
                            + QStringLiteral(" AS NATUREZADESPESA, CAST(SUM(COALESCE(D.DOTAC, 0)) AS NUMERIC(14,2)) AS VLTOTALRECURSO"
                                             " FROM DESORC D"
                                             " INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA"
                                             " INNER JOIN TABCATEC C ON ")
                            + JuncaoClassificacao + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8");

// The budget lines the file leaves out for want of a classification row.
const QString SqlDespesasSemClassificacao = QStringLiteral(
                                                "SELECT D.FICHA, D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO, D.DESDOBRO,"
                                                " COALESCE(D.DOTAC, 0) AS DOTAC"
                                                " FROM DESORC D INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA"
                                                " WHERE NOT EXISTS (SELECT 1 FROM TABCATEC C WHERE ")
                                            + JuncaoClassificacao + QStringLiteral(") ORDER BY D.FICHA");

QString sqlFontes(const QString &fonte) {
    return QStringLiteral("SELECT D.COD_RELACIONAMENTO_TCE AS CODDESPESA1, %1 AS CODFONTERECURSOS,"
                          " SUM(COALESCE(D.DOTAC, 0)) AS VALORFONTE"
                          " FROM DESORC D GROUP BY 1, 2 ORDER BY 1, 2")
        .arg(fonte);
}

} // namespace

// The write phase of the run (before any file is read): the codes of this run.
void TdmGera2017::preparaDSP() {
    // The codes of this run: every key the relation does not hold gets the next number, in key order.
    executaComando(SqlApagaRelacionamentos);
    abreConsulta(SqlChaves, CdsAux1);
    Tabela cds_dsp;
    abreConsulta(SqlRelacionamentos, cds_dsp);
    QSet<QString> conhecidas;
    for (int i = 0; i < cds_dsp.quantidade(); ++i)
        if (!cds_dsp.valorEm(i, 1).nulo()) conhecidas.insert(cds_dsp.valorEm(i, 1).texto());
    QVector<std::pair<int, QString>> novas;
    int contador = 1;
    for (int i = 0; i < CdsAux1.quantidade(); ++i) {
        const QString chave = CdsAux1.valorEm(i, 0).texto();
        if (conhecidas.contains(chave)) continue;
        conhecidas.insert(chave);
        novas.append({contador++, chave});
    }
    if (!novas.isEmpty()) {
        fb::Transacao tr(conexao_);
        fb::Comando insere(tr, SqlInsereRelacionamento);
        for (const auto &[codigo, chave] : novas) {
            insere.ligaTodos({codigo, chave});
            insere.executa();
        }
        tr.confirma();
    }
    executaComando(SqlAtualizaCodigos);
    CdsAux1.fecha();
}

void TdmGera2017::geraDSP() {
    if (!abreArquivo()) return;

    {
        Tabela semClassificacao;
        abreConsulta(SqlDespesasSemClassificacao, semClassificacao);
        for (; !semClassificacao.eof(); semClassificacao.proximo()) {
            QStringList elemento;
            for (const char *c : {"CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO"})
                elemento << semClassificacao.texto(QString::fromLatin1(c)).trimmed();
            registraErro(QStringLiteral("FICHA DE DESPESA ") + semClassificacao.texto(QStringLiteral("FICHA")),
                         QStringLiteral("O ELEMENTO DE DESPESA \"") + elemento.join(u'.')
                             + QStringLiteral("\" NÃO ESTÁ NA TABELA DE ELEMENTOS: A DOTAÇÃO DE ")
                             + formataValor(2, semClassificacao.dinheiro(QStringLiteral("DOTAC"))) + QStringLiteral(" NÃO FOI ENVIADA."),
                         true, QStringLiteral("VERIFIQUE EM: MÓDULO TCE > CONFIGURAÇÕES > ELEMENTO DE DESPESA. "));
        }
    }
    abreConsulta(SqlDespesas, CdsAux);
    abreConsulta(sqlFontes(expressaoFonte(QStringLiteral("D"))), CdsAux2);
    IndiceDetalhes fontesDaDespesa;
    fontesDaDespesa.monta(CdsAux2, QStringLiteral("CODDESPESA1"));
    const int colCodigo = CdsAux2.campo(QStringLiteral("CODDESPESA1"));
    const int colFonte = CdsAux2.campo(QStringLiteral("CODFONTERECURSOS"));
    const int colValor = CdsAux2.campo(QStringLiteral("VALORFONTE"));

    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString codigo = CdsAux.texto(QStringLiteral("CODDESPESA"));
        gravaLinha(Registro()
                       .IN(2, "10")
                       .ST(15, codigo)
                       .TF(2, ctx.codigoOrgao)
                       .TF(5, CdsAux.texto(QStringLiteral("CODUNIDADE")))
                       .TF(2, CdsAux.texto(QStringLiteral("CODFUNCAO")))
                       .TF(3, CdsAux.texto(QStringLiteral("CODSUBFUNCAO")))
                       .TF(4, CdsAux.texto(QStringLiteral("CODPROGRAMA")))
                       .TF(4, CdsAux.texto(QStringLiteral("IDACAO")))
                       .ST(4, QStringLiteral(" ")) // sub-action
                       .TF(6, CdsAux.texto(QStringLiteral("NATUREZADESPESA")))
                       .VL(14, CdsAux.dinheiro(QStringLiteral("VLTOTALRECURSO"))));

        for (int l : fontesDaDespesa.linhas(codigo)) {
            const QString fonte = CdsAux2.valorEm(l, colFonte).texto();
            if (fonte.size() < 3)
                registraErro(QStringLiteral("FONTE DE RECURSO"), QStringLiteral("O CODIGO INFORMADO É INVÁLIDO."), false,
                             QStringLiteral("INFORMAR EM: CONFIGURAÇÕES - FONTE DE RECURSOS."));
            gravaLinha(Registro()
                           .IN(2, "11")
                           .ST(15, CdsAux2.valorEm(l, colCodigo).texto())
                           .IN(3, fonte)
                           .VL(14, CdsAux2.valorEm(l, colValor).dinheiro()));
        }
    }
    fechaArquivo();
}
