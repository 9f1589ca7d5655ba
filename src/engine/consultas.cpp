// Query helpers shared by the file routines of several remittances: the source-of-funds expression, a
// fire-and-forget statement and the SICOM organ type.

#include "engine/gerador.h"

QString TdmGera2017::expressaoFonte(const QString &alias, bool contrapartida) {
    // Up to 2017 one installation kept the old group + code form of the source of funds.
    fb::Transacao &tr = leitura();
    const QString cgc = fb::escalar(tr, QStringLiteral("SELECT CGC FROM CADCLI")).texto();
    const int ano = ctx.ano;
    if (cgc != u"11222333/0001-81" || ano > 2017) {
        if (contrapartida)
            return QStringLiteral(" SUBSTRING(%1.frc from 2 for 1) ||  SUBSTRING(%1.vingrupo from 2 for 2) ").arg(alias);
        return QStringLiteral(" SUBSTRING(%1.foncodigo from 2 for 1) ||  SUBSTRING(%1.vingrupo from 2 for 2) ").arg(alias);
    }
    if (contrapartida) return QStringLiteral(" %1.frg || %1.frc ").arg(alias);
    return QStringLiteral(" %1.fongrupo || %1.foncodigo ").arg(alias);
}

void TdmGera2017::executaComando(const QString &sql, const QVector<Valor> &parametros) {
    try {
        fb::Transacao tr(conexao_);
        fb::Comando cmd(tr, sql);
        if (!parametros.isEmpty() || cmd.quantidadeParametros() > 0) cmd.ligaTodos(parametros);
        cmd.executa();
        tr.confirma();
    } catch (...) {
        // A fire-and-forget statement: its callers write their files from whatever the database holds.
    }
}

QString TdmGera2017::codigoTipoOrgao(const Valor &tipo) {
    static const char *tipos[] = {"02", "01", "02", "04", "03", "04", "08", "05", "09", "07"};
    int64_t t = 0;
    try {
        t = tipo.inteiro();
    } catch (const ErroConversao &) {
        t = 0;
    }
    if (t >= 1 && t <= 10) return QString::fromLatin1(tipos[t - 1]);
    const QString entidade = (!CdsAux.eof() && CdsAux.temCampo(QStringLiteral("NOME"))) ? CdsAux.texto(QStringLiteral("NOME")) : QString();
    registraErro(QStringLiteral("TIPO DO ORGÃO"), QStringLiteral("NÃO INFORMADO."), false,
                 QStringLiteral("INFORMAR NO MÓDULO CONTAS - PARÂMETROS GERAIS - ENTIDADES CONTABEIS - ABA DADOS DA ENTIDADE. ENTIDADE:  ") + entidade);
    return QStringLiteral("00");
}
