/*
 * Searches and saves two registries through TdmBase. Each pesquisar builds a SELECT from the
 * fields that are not empty, binds every value as a parameter and reopens its table. Each salvar
 * hands its table, target table and key column to aplica, which posts the edit in progress,
 * reports success at once when nothing changed, and otherwise applies the change log in the
 * module's TD() transaction, committing only when no row failed. The product save also passes a
 * hook that logs each applied row inside that transaction.
 */
#include "registries/fornecedor_itens.h"

#include "engine/formata.h"

#include <QDebug>

namespace {

// The one success text of both saves, also given when there was nothing to save.
const QString SalvoComSucesso = QStringLiteral("Alteração Salva Com Sucesso!");

// Applies the change log of `tabela` to `destino` in the module's save transaction; the hook records
// each row (or nothing). True when every row went through (committed), else MsgErro and rolled back.
bool aplica(TdmBase &modulo, Tabela &tabela, const DestinoAlteracoes &destino, const AposAplicarRegistro &aposAplicar = {}) {
    modulo.LimparMsgs();
    // Posted first so that the row still being typed counts as a change; with no change at all, no
    // transaction is opened.
    tabela.posta();
    if (!tabela.temAlteracoes()) {
        modulo.MsgSucesso = SalvoComSucesso;
        return true;
    }
    fb::Transacao &td = modulo.TD();
    QString falha;
    try {
        td.inicia();
        const ResultadoAplicacao r = aplicaAlteracoes(td, tabela, destino, aposAplicar);
        // Only the first failed row's message is reported, or a fixed text when that message is
        // empty; without a commit the transaction is left for the rollback below.
        if (r.falhas.isEmpty()) td.confirma();
        else falha = r.falhas.front().mensagem.isEmpty() ? QStringLiteral("Erro desconhecido") : r.falhas.front().mensagem;
    } catch (const fb::ErroBanco &e) {
        falha = e.mensagem();
    } catch (const std::exception &e) {
        falha = QString::fromUtf8(e.what());
    }
    if (falha.isEmpty()) {
        // The table's changes are confirmed only after the commit went through.
        tabela.confirmaAlteracoes();
        modulo.MsgSucesso = SalvoComSucesso;
        return true;
    }
    // A failing rollback is only logged, so MsgErro keeps the failure that caused it.
    try {
        td.desfaz();
    } catch (const std::exception &e) {
        qWarning() << "Rolling back the save transaction failed:" << e.what();
    }
    modulo.MsgErro = falha;
    return false;
}

} // namespace

void TdmFornecedor::iniciaForm() {
    if (!cdsDesFor.aberta()) pesquisar({}, {}, {});
}

bool TdmFornecedor::pesquisar(const QString &codigo, const QString &nome, const QString &documento) {
    LimparMsgs();
    // Codif <> '0' leaves out the row with code 0 in every search.
    QString sql = QStringLiteral(" select Nome,Codif,CodTip,InsMf,Dt_Inserir,DtCad,Dt_Alterar  from desFor where Codif <> '0' ");
    QVector<Valor> parametros;
    if (!codigo.trimmed().isEmpty()) {
        bool ok = false;
        // A code that does not parse as an integer refuses the search before any query runs.
        const qlonglong n = codigo.trimmed().toLongLong(&ok);
        if (!ok) {
            MsgErro = QStringLiteral("O código do fornecedor deve ser um número.");
            ComponenteFocus = QStringLiteral("edCodigo");
            return false;
        }
        sql += QStringLiteral(" AND CODIF = ? ");
        parametros << Valor(int64_t(n));
    }
    if (!nome.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND UPPER(NOME) LIKE ? ");
        parametros << Valor(u'%' + nome.trimmed().toUpper() + u'%');
    }
    const QString digitos = somenteNumeros(documento);
    if (!digitos.isEmpty()) {
        // Both sides lose their punctuation: typed "12.345" becomes the prefix "12345%", matching
        // any stored number that starts with those digits once its dots, slashes and dashes are
        // removed.
        sql += QStringLiteral(" AND REPLACE(REPLACE(REPLACE(insmf, '.', ''), '/', ''), '-', '') LIKE ? ");
        parametros << Valor(digitos + u'%');
    }
    sql += QStringLiteral(" ORDER BY 1 ");
    abreConsulta(cdsDesFor, sql, parametros);
    cdsDesFor.abre();
    return true;
}

bool TdmFornecedor::salvar() { return aplica(*this, cdsDesFor, {QStringLiteral("DESFOR"), {QStringLiteral("CODIF")}}); }

QString TdmItens::padraoCodigo(const QString &codigo) {
    // Example: in "123.4  .   " the blanks at positions 5, 6 and 8 to 10 become "_", LIKE's
    // one-character wildcard, giving "123.4__.___"; trimming the trailing "_" and "." leaves
    // "123.4", and the pattern is "123.4%".
    QString c = codigo;
    for (int i = 0; i < std::min<qsizetype>(11, c.size()); ++i)
        if (c[i] == u' ') c[i] = u'_';
    // Blanks the mask leaves after the typed part are no characters of the code.
    while (c.endsWith(u'_') || c.endsWith(u'.')) c.chop(1);
    return c + u'%';
}

void TdmItens::iniciaForm() {
    if (!cdsCadEst.aberta()) pesquisar({}, {});
}

bool TdmItens::pesquisar(const QString &codigo, const QString &descricao) {
    LimparMsgs();
    QString sql = QStringLiteral("select Disc1,CadPro,DtaInsere,DtaAlt,Enviado_Tce from CadEst  where cadpro is not null ");
    QVector<Valor> parametros;
    // The untouched mask, "..", or a code of only dots and blanks adds no code condition.
    if (!codigo.trimmed().isEmpty() && codigo.trimmed() != u".." && !QString(codigo).remove(u'.').trimmed().isEmpty()) {
        sql += QStringLiteral(" AND CADPRO LIKE ? ");
        parametros << Valor(padraoCodigo(codigo));
    }
    if (!descricao.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND UPPER(Disc1) LIKE ? ");
        parametros << Valor(u'%' + descricao.trimmed().toUpper() + u'%');
    }
    sql += QStringLiteral(" ORDER BY 1 ");
    abreConsulta(cdsCadEst, sql, parametros);
    cdsCadEst.abre();
    return true;
}

bool TdmItens::salvar() {
    // The hook passes tr, so each row's log entry is written in the save transaction itself.
    return aplica(*this, cdsCadEst, {QStringLiteral("CADEST"), {QStringLiteral("CADPRO")}},
                  [this](const RegistroAplicado &registro, fb::Transacao &tr) { Log.Log(Tarv_Usuario, QStringLiteral("CADEST"), registro, &tr); });
}
