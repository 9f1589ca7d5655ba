// RESPLIC: the people responsible for the entity's procedures homologated in the month (records 10, one
// per person and kind of responsibility) and then the members of the commissions of every procedure
// homologated in the month (records 20). Members are sent only when the entity has responsible people.

#include "engine/gerador.h"
#include "files/monthly/licitacao_comum.h"

using namespace licitacao;

namespace {

// Joining the sessions repeats a person once per session, and "select distinct" folds the
// identical rows. Only procedures with a CADPRO_FINAL row whose SUBEM is '1' qualify. The rows are
// ordered by process, exercise, kind and CPF.
QString sqlResponsaveis() {
    return QStringLiteral("select distinct cl.ANO as EXERCICIOLICITACAO, cl.NUMERO as NROPROCESSOLICITATORIO,"
                          " r.CODIGO_TCE as TIPORESP, d.INSMF as NROCPFRESP,") +
           QString::fromUtf8(UnidadeLicitacao) +
           QStringLiteral("as CODUNIDADE"
                          " from CADPRO_FINAL f"
                          " inner join CADLICITACAO cll on cll.NUMLIC = f.NUMLIC"
                          " inner join CADLIC cl on cl.NUMLIC = f.NUMLIC"
                          " inner join CADLIC_SESSAO s on s.NUMLIC = f.NUMLIC"
                          " inner join RESPFASELIC r on r.NUMLIC = s.NUMLIC and r.SESSAO = s.SESSAO"
                          " inner join DESFOR d on d.CODIF = r.CODIF"
                          " where f.SUBEM = '1' and") +
           QString::fromUtf8(HomologadaNoMesDaEntidade) + QStringLiteral(" order by 2, 1, 3, 4");
}

// The filter uses HomologadaNoMes, not the entity-bound condition, so it is opened with
// parametrosMes. An unknown CARGO is sent as attribution '2' and an unknown CARGOTP as nature '6'.
// The rows are ordered by process, exercise and CPF (column 6).
QString sqlMembros() {
    return QStringLiteral("select distinct") + QString::fromUtf8(ExercicioLicitacao) + QStringLiteral("as EXERCICIOLICITACAO,") +
           QString::fromUtf8(ProcessoLicitatorio) + QStringLiteral("as NROPROCESSOLICITATORIO,") + QString::fromUtf8(UnidadeLicitacao) +
           QStringLiteral(
               "as CODUNIDADE,"
               " (case when c.TIPO = 'E' then '1' else '2' end) as TIPOCOMISSAO,"
               " (case m.CARGO when 'Leiloeiro' then '1' when 'Membro' then '2' when 'Presidente' then '3'"
               "  when 'Secretario' then '4' when 'Servidor Designado' then '5' when 'Pregoeiro' then '6' else '2' end) as CODATRIBUICAO,"
               " m.CPF as CPFMEMBROCOMISSAO, '1' as TIPOATONOMEACAO, c.PORTARIA as NROATONOMEACAO, c.DATA as DATAATONOMEACAO,"
               " c.DT_INI_PI as INICIOVIGENCIA, c.DT_FIM_PI as FINALVIGENCIA, m.CARGO,"
               " (case m.CARGOTP when 'Servidor Efetivo' then '1' when 'Emprego Temporário' then '2' when 'Cargo Comissão' then '3'"
               "  when 'Empregado Público' then '4' when 'Agente Político' then '5' else '6' end) as NATUREZACARGO"
               " from CADLIC cl"
               " inner join CADLICITACAO cll on cll.NUMLIC = cl.NUMLIC"
               " inner join LICITCOMISS lc on lc.NUMLIC = cl.NUMLIC"
               " inner join COMISSAO c on c.CODCOMISS = lc.CODCOMISS"
               " inner join MEMBROS m on m.CODCOMISS = c.CODCOMISS"
               " where exists (select 1 from CADPRO_FINAL f where f.NUMLIC = cl.NUMLIC and f.SUBEM = '1') and") +
           QString::fromUtf8(HomologadaNoMes) + QStringLiteral(" order by 2, 1, 6");
}

} // namespace

void TdmGera2017::geraRESPLIC() {
    if (!abreArquivo()) return;

    abreConsulta(sqlResponsaveis(), CdsAux, parametrosMesEntidade(*this));
    if (CdsAux.vazio()) {
        fechaArquivo();
        return;
    }
    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString tipo = CdsAux.texto(QStringLiteral("TIPORESP"));
        // The kind is compared as text: "0" and an empty kind are skipped, while a kind that sorts
        // after "0", such as "1" or "5", is written.
        if (!(tipo > QStringLiteral("0"))) continue;
        gravaLinha(Registro()
                       .TF(2, "10")
                       .TF(2, ctx.codigoOrgao)
                       .ST(5, CdsAux.texto(QStringLiteral("CODUNIDADE")))
                       .ST(4, CdsAux.texto(QStringLiteral("EXERCICIOLICITACAO")))
                       .ST(12, CdsAux.texto(QStringLiteral("NROPROCESSOLICITATORIO")))
                       .TF(1, tipo)
                       .ST(11, somenteNumeros(CdsAux.texto(QStringLiteral("NROCPFRESP")))));
    }

    // The members use CdsAux2 and advance with membros.proximo(), because proximoRegistro moves
    // CdsAux, which is already at its end here.
    Tabela &membros = CdsAux2;
    abreConsulta(sqlMembros(), membros, parametrosMes(*this));
    for (; !membros.eof(); membros.proximo()) {
        const QString exercicio = membros.texto(QStringLiteral("EXERCICIOLICITACAO"));
        const QString processo = membros.texto(QStringLiteral("NROPROCESSOLICITATORIO"));
        const QString cpf = somenteNumeros(membros.texto(QStringLiteral("CPFMEMBROCOMISSAO")));
        const QDate inicio = membros.data(QStringLiteral("INICIOVIGENCIA"));
        const QDate fim = membros.data(QStringLiteral("FINALVIGENCIA"));
        // The hint names the member's CPF and the procedure, so a missing date can be traced to
        // the commission screen of that procedure.
        const QString hint = QStringLiteral("Membro: ") + cpf + QStringLiteral(" Completar em Comissões da Licitação: ") +
                             nomeProcedimento(processo, exercicio);
        // Missing validity dates only log errors. Record 20 is still written, with the invalid
        // QDate passed to DS.
        if (!inicio.isValid()) registraErro(QStringLiteral("Data Inicio Vigência"), QStringLiteral("Não Informado"), false, hint);
        if (!fim.isValid()) registraErro(QStringLiteral("Data Final Vigência"), QStringLiteral("Não Informado"), false, hint);
        gravaLinha(Registro()
                       .TF(2, "20")
                       .TF(2, ctx.codigoOrgao)
                       .ST(5, membros.texto(QStringLiteral("CODUNIDADE")))
                       .ST(4, exercicio)
                       .ST(12, processo)
                       .TF(1, membros.texto(QStringLiteral("TIPOCOMISSAO")))
                       .TF(1, membros.texto(QStringLiteral("TIPOATONOMEACAO")))
                       .ST(7, membros.texto(QStringLiteral("NROATONOMEACAO")))
                       .DS(8, membros.data(QStringLiteral("DATAATONOMEACAO")))
                       .DS(8, inicio)
                       .DS(8, fim)
                       .ST(11, cpf)
                       .ST(1, membros.texto(QStringLiteral("CODATRIBUICAO")))
                       .SE(50, membros.texto(QStringLiteral("CARGO")))
                       .ST(1, membros.texto(QStringLiteral("NATUREZACARGO"))));
    }
    // Closing here follows both record groups, including a month whose procedures have no
    // commission members.
    fechaArquivo();
}
