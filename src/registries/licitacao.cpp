#include "registries/licitacao.h"

#include "engine/formata.h"

namespace licitacao_cadastro {

QString completaProcesso(const QString &digitado, const QString &mexer) {
    const QString texto = digitado.trimmed();
    if (texto.isEmpty() || texto == u"/") return {};
    const qsizetype barra = texto.indexOf(u'/');
    const QString numero = somenteNumeros(barra < 0 ? texto : texto.left(barra));
    QString ano = barra < 0 ? QString() : somenteNumeros(texto.mid(barra + 1));
    if (ano.isEmpty()) ano = mexer.mid(2, 2);
    return zerosEsquerda(numero, 6) + u'/' + zerosEsquerda(ano, 2);
}

std::optional<int> buscaNumlic(fb::Transacao &tr, const QString &processo) {
    const Valor v = fb::escalar(tr, QStringLiteral("SELECT NUMLIC FROM CADLIC WHERE PROCLIC = ?"), {processo});
    if (v.nulo()) return std::nullopt;
    return int(v.inteiro());
}

bool salvaPrevisao(fb::Banco &banco, const Previsao &p, QString &erro) {
    if (p.numlic <= 0) {
        erro = QStringLiteral("Informe uma licitação/dispensa!!!");
        return false;
    }
    fb::Transacao tr(banco);
    try {
        fb::Comando apaga(tr, QStringLiteral("DELETE FROM CADPRO_FICHA_PREVISTA WHERE NUMLIC = ? AND FICHA = ?"));
        apaga.ligaTodos({p.numlic, p.ficha}).executa();
        fb::Comando insere(tr, QStringLiteral("INSERT INTO CADPRO_FICHA_PREVISTA (NUMLIC, FICHA, ELEMENTO, DESDOBRO, VALOR)"
                                              " SELECT ?, ?, (SELECT ELEMENTO FROM DESDIS WHERE FICHA = ?),"
                                              " (SELECT DESDOBRO FROM DESDIS WHERE FICHA = ?), ? FROM RDB$DATABASE"));
        insere.ligaTodos({p.numlic, p.ficha, p.ficha, p.ficha, p.valor}).executa();
        fb::Comando itens(tr, QStringLiteral("UPDATE CADPROLIC SET FICHA = ? WHERE NUMLIC = ?"));
        itens.ligaTodos({p.ficha, p.numlic}).executa();
        tr.confirma();
    } catch (const std::exception &) {
        if (tr.ativa()) tr.desfaz();
        erro = QStringLiteral("Erro ao Gravar o Registro!");
        return false;
    }
    return true;
}

QString verificaResponsavel(fb::Transacao &tr, const ResponsavelFase &r) {
    if (r.empresa <= 0) return QStringLiteral("Campo Entidade Obrigatório!");
    if (!r.inicio.isValid()) return QStringLiteral("Campo Data Inicial Obrigatório!");
    if (!r.fim.isValid()) return QStringLiteral("Campo Data Final Obrigatório!");
    if (r.fase < 0 || r.fase > 9) return QStringLiteral("Campo Fase Obrigatório!");
    if (r.codif <= 0) return QStringLiteral("Campo Responsável pela Fase Obrigatório!");
    if (r.fim < r.inicio) return QStringLiteral("Data Inicial não pode ser menor que a Data Final!");
    // A registered period overlaps the new one when it holds its start or its end, or lies inside it.
    const Valor outro = fb::escalar(tr, QStringLiteral("SELECT FIRST 1 CODIF FROM TCEMG_RESPFASELIC WHERE EMPRESA = ? AND FASE = ?"
                                                       " AND CODIF <> ? AND DTINI <= ? AND DTFIM >= ? ORDER BY DTINI"),
                                    {r.empresa, QString::number(r.fase), r.codif, r.fim, r.inicio});
    if (!outro.nulo())
        return QStringLiteral("Responsável  ") + outro.texto() + QStringLiteral("  já registrado para esse intervalo! ");
    return {};
}

bool salvaResponsavel(fb::Banco &banco, const ResponsavelFase &r, QString &erro) {
    fb::Transacao tr(banco);
    try {
        erro = verificaResponsavel(tr, r);
        if (!erro.isEmpty()) {
            tr.desfaz();
            return false;
        }
        fb::Comando insere(tr, QStringLiteral("INSERT INTO TCEMG_RESPFASELIC (EMPRESA, FASE, CODIF, DTINI, DTFIM) VALUES (?, ?, ?, ?, ?)"));
        insere.ligaTodos({r.empresa, QString::number(r.fase), r.codif, r.inicio, r.fim}).executa();
        tr.confirma();
    } catch (const std::exception &) {
        if (tr.ativa()) tr.desfaz();
        erro = QStringLiteral("Erro ao Gravar o Registro!");
        return false;
    }
    return true;
}

} // namespace licitacao_cadastro
