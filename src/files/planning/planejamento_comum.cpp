/*
 * Helpers shared by the planning files: a check that logs an error for an empty value and returns
 * it, the budget unit's code and description, a null-safe column read, a lenient integer parse,
 * and an index from a column's trimmed text to row numbers. The index is filled once by monta and
 * then read by linhas for each record.
 */
#include "files/planning/planejamento_comum.h"

#include "engine/formata.h"
#include "engine/gerador.h"

namespace planejamento {

QString informado(TdmGera2017 &gerador, const QString &valor, const QString &rotulo, const QString &resolver) {
    if (estaVazio(valor)) gerador.registraErro(rotulo, QStringLiteral("NÃO INFORMADO."), false, resolver);
    return valor;
}

QString codigoUnidade(const QString &codlo) {
    // QString::mid past the end gives empty, so a short code shrinks: "0203" gives "03" + "0" + ""
    // = "030".
    return codlo.mid(2, 2) + u'0' + codlo.mid(4, 2);
}

QString descricaoUnidade(const QString &nome) {
    // The name is cut to 50 before CR and LF are removed, so a name with breaks in it comes out
    // shorter than 50.
    return removeQuebras(nome.left(50));
}

QString descricaoUnidadeVerificada(TdmGera2017 &gerador, const QString &nome, const QString &unidade) {
    const QString descricao = descricaoUnidade(nome);
    if (estaVazio(descricao))
        gerador.registraErro(QStringLiteral("DESCRIÇÃO DA UNIDADE ORÇAMENTÁRIA"), QStringLiteral("NÃO INFORMADO."), false,
                             QStringLiteral("INFORMAR PARA ") + gerador.ctx.codigoOrgao + u'.' + unidade
                                 + QStringLiteral(" EM: MÓDULO ORÇAMENTO - DESPESA - TABELA - CÓDIGO LOCAL - UNIDADE OU SUBUNIDADE."));
    return descricao;
}

QString textoAtual(const Tabela &tabela, const QString &campo) {
    return tabela.eof() ? QString() : tabela.texto(campo);
}

int inteiroDe(const QString &texto, bool *ok) {
    const QString t = texto.trimmed();
    bool valido = true;
    // Empty text counts as valid 0; " 12 " gives 12; "1a" gives 0 with ok false.
    const int n = t.isEmpty() ? 0 : t.toInt(&valido);
    if (ok) *ok = valido;
    return valido ? n : 0;
}

void IndiceDetalhes::monta(const Tabela &tabela, const QString &campo) {
    linhas_.clear();
    const int c = tabela.campo(campo);
    // Rows are appended in index order, so each key's list keeps the table's order; trimming makes
    // "12 " and "12" one key.
    for (int i = 0; i < tabela.quantidade(); ++i) linhas_[tabela.valorEm(i, c).texto().trimmed()].append(i);
}

const QVector<int> &IndiceDetalhes::linhas(const QString &chave) const {
    // The static empty vector lets a missing key still return a reference; a found key's reference
    // is only good until monta runs again.
    static const QVector<int> nenhuma;
    auto it = linhas_.constFind(chave.trimmed());
    return it == linhas_.constEnd() ? nenhuma : it.value();
}

} // namespace planejamento
