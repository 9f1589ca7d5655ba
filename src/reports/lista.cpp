/*
 * Maps each report name to the module that builds it, copying into that module the request fields
 * it reads. It also lists the names with their descriptions for the command line's help.
 */
#include "reports/lista.h"

#include "reports/anexos.h"
#include "reports/creditos.h"

namespace relatorios {

QList<QPair<QString, QString>> nomesRelatorios() {
    return {
        {QStringLiteral("anexo2"), QStringLiteral("ANEXO II - Receitas e Despesas com Manutenção e Desenvolvimento do Ensino")},
        {QStringLiteral("anexo3"), QStringLiteral("ANEXO III - Aplicação na Manutenção e Desenvolvimento do Ensino")},
        {QStringLiteral("anexo4"), QStringLiteral("ANEXO IV - Receitas e Despesas com Ações e Serviços Públicos de Saúde")},
        {QStringLiteral("anexo5"), QStringLiteral("ANEXO V - Gastos nas Ações e Serviços Públicos de Saúde")},
        {QStringLiteral("anexo6"), QStringLiteral("ANEXO VI - Aplicação do Resíduo (art. 25 da LC 141/2012)")},
        {QStringLiteral("anexo7"), QStringLiteral("ANEXO VII - Despesa com Pessoal por Poder")},
        {QStringLiteral("anexo8"), QStringLiteral("ANEXO VIII - FUNDEB")},
        {QStringLiteral("excesso"), QStringLiteral("Controle dos Créditos Adicionais (Excesso)")},
        {QStringLiteral("superavit"), QStringLiteral("Controle dos Créditos Adicionais (Superavit Financeiro)")},
    };
}

bool montaRelatorio(TDM &tdm, const QString &nome, const PedidoRelatorio &p, DocumentoRelatorio &doc, QString &erro) {
    // The number after "anexo" must parse and lie in 2..8; a name such as "anexo9" or "anexoX"
    // falls through to the unknown-name error below.
    if (nome.startsWith(QStringLiteral("anexo"))) {
        bool ok = false;
        const int n = nome.mid(5).toInt(&ok);
        if (ok && n >= 2 && n <= 8) {
            TdmAnexos a(tdm, p.entidade);
            a.inicio = p.inicio;
            a.fim = p.fim;
            a.vlrEnsino = p.vlrEnsino;
            a.vlrSaude = p.vlrSaude;
            // The FUNDEB manager the desktop's configuration tab keeps.
            a.gestor = leGestorFundeb(tdm);
            // The whole document is replaced. The annex and excess branches always report success.
            doc = a.anexo(n);
            return true;
        }
    } else if (nome == u"excesso") {
        TDmRelatorios r(tdm, p.entidade);
        doc = r.creditosExcesso();
        return true;
    } else if (nome == u"superavit") {
        TDmSuplementacaoSuperavit s(tdm, p.entidade);
        s.consolidado = p.consolidado;
        s.entidade = p.entidade;
        s.dataFinal = p.fim;
        // All five commitment options are turned on for the command line.
        s.opcoes = {true, true, true, true, true};
        s.progresso = p.progresso;
        // Only the surplus analysis can fail here, and its own message becomes erro.
        if (!s.imprimir(doc)) {
            erro = s.MsgErro;
            return false;
        }
        return true;
    }
    erro = QStringLiteral("Relatório desconhecido: \"%1\" (veja sicom relatorio --help).").arg(nome);
    return false;
}

} // namespace relatorios
