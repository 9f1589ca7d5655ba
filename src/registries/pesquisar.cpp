/*
 * Two searches over rows already fetched or fetched once with bound values. TdmPesquisar runs its
 * fixed query once into CdsTodos with abre, and each filtra builds a new table from CdsTodos and
 * moves it into CdsPesquisa, so the database is read only once per abre. TdmLocalizaFicha builds
 * one statement per pesquisa from a FiltroFichas. Every number typed is checked as digits before
 * it is bound. A refused text leaves the result table as it was and returns false with MsgErro.
 */
#include "registries/pesquisar.h"

#include <QStringList>

TdmPesquisar::TdmPesquisar(fb::Banco &conexao, const QString &sql) : TdmBase(conexao), sql_(sql) {}

void TdmPesquisar::abre() {
    abreConsulta(CdsTodos, sql_);
    // An empty column gives index -1, which turns off the row test below, so every row of CdsTodos
    // is copied.
    filtra({}, {});
}

bool TdmPesquisar::filtra(const QString &coluna, const QString &texto) {
    LimparMsgs();
    const QString procurado = texto.trimmed();
    // An unknown column name also gives -1 and lists every row, as an empty column does.
    const int indice = coluna.isEmpty() ? -1 : CdsTodos.indiceCampo(coluna);
    const bool numero = indice >= 0 && CdsTodos.campos()[indice].tipo == TipoCampo::Inteiro;
    int64_t alvo = 0;
    if (numero && !procurado.isEmpty()) {
        bool ok = !procurado.isEmpty();
        for (const QChar c : procurado) ok = ok && c.isDigit();
        // Digits alone can still overflow int64 (for example 20 nines); toLongLong then clears ok
        // and the text is refused like one with letters.
        if (ok) alvo = procurado.toLongLong(&ok);
        if (!ok) {
            MsgErro = QStringLiteral("A Pesquisa por ") + coluna + QStringLiteral(" aceita somente números! Clique na coluna que deseja pesquisar !");
            return false;
        }
    }
    Tabela resultado(CdsTodos.campos());
    for (int i = 0; i < CdsTodos.quantidade(); ++i) {
        if (indice >= 0 && !procurado.isEmpty()) {
            const Valor &v = CdsTodos.valorEm(i, indice);
            // A NULL in a whole-number column never matches a number. A text column holds the
            // search anywhere: "esc" matches "ESCOLA" and "Lesc".
            if (numero ? (v.nulo() || v.inteiro() != alvo) : !v.texto().contains(procurado, Qt::CaseInsensitive)) continue;
        }
        QVector<Valor> linha;
        linha.reserve(CdsTodos.campos().size());
        for (int c = 0; c < CdsTodos.campos().size(); ++c) linha << CdsTodos.valorEm(i, c);
        resultado.anexaCarregada(std::move(linha));
    }
    // The result is built apart and moved in at the end, so a refused search never touches
    // CdsPesquisa.
    CdsPesquisa.substituiPor(std::move(resultado));
    CdsPesquisa.primeiro();
    return true;
}

TdmLocalizaFicha::TdmLocalizaFicha(fb::Banco &conexao) : TdmBase(conexao) {}

bool TdmLocalizaFicha::pesquisa(const FiltroFichas &f) {
    LimparMsgs();
    // "WHERE 1 = 1" lets every filter below begin with " AND " whatever filters are set.
    QString sql = QStringLiteral(
        "SELECT D.FICHA,"
        " CASE WHEN D.EXTRA = 'S' THEN COALESCE(X.NOME, U.NOME) ELSE U.NOME END AS NOME,"
        " COALESCE(D.FUNCAO, '') || '.' || COALESCE(D.SUBFUNCAO, '') || '.' || COALESCE(D.PROGRAMA, '') || '.' ||"
        " COALESCE(D.PROJATIV, '') AS FUNCIONAL,"
        " COALESCE(D.CATEGORIA, '') || '.' || COALESCE(D.GRUPO, '') || '.' || COALESCE(D.MODALIDADE, '') || '.' ||"
        " COALESCE(D.ELEMENTO, '') || '.' || COALESCE(D.DESDOBRO, '') AS CLASSIFICACAO,"
        " T.NOME AS NOME_ELEMENTO, A.NOME AS NOME_ACAO,"
        " CAST(D.DOTAC AS NUMERIC(18,2)) AS DOTAC, D.FICHA_EXTRA, D.BALCO, D.VINGRUPO, D.EXTRA, D.CREDITO,"
        " COALESCE(D.FONGRUPO, '') || COALESCE(D.FONCODIGO, '') AS FONTE, D.EMPRESA"
        " FROM DESDIS D"
        " LEFT JOIN TABUNIDADE U ON U.CODLO = D.CODLO"
        " LEFT JOIN EXTRA X ON X.EXTRA = D.FICHA_EXTRA"
        " LEFT JOIN TABCATEC T ON T.CATEGORIA = D.CATEGORIA AND T.GRUPO = D.GRUPO AND T.MODALIDADE = D.MODALIDADE"
        "  AND T.ELEMENTO = D.ELEMENTO AND T.DESDOBRO = '00'"
        " LEFT JOIN TABPROJATIV A ON A.PROJATIV = D.PROJATIV"
        " WHERE 1 = 1");
    QVector<Valor> p;
    // Each entry holds a reference to a text of `f` and is used only inside this call. `foco`
    // names the control to focus when that text is refused.
    const struct {
        const QString &texto;
        const char *condicao, *foco;
    } numeros[] = {
        {f.ficha, " AND D.FICHA = ?", "edFicha"},
        {f.fichaExtra, " AND D.FICHA_EXTRA = ?", "edFichaExtra"},
        {f.empresa, " AND D.EMPRESA = ?", "edEmpresa"},
    };
    for (const auto &n : numeros) {
        const QString t = n.texto.trimmed();
        if (t.isEmpty()) continue;
        bool ok = true;
        for (const QChar c : t) ok = ok && c.isDigit();
        // "12a" fails the digit loop and never reaches toLongLong. "007" binds 7.
        const int64_t valor = ok ? t.toLongLong(&ok) : 0;
        if (!ok) {
            MsgErro = QStringLiteral("Informe somente números!");
            ComponenteFocus = QString::fromLatin1(n.foco);
            return false;
        }
        sql += QString::fromLatin1(n.condicao);
        p.emplaceBack(valor);
    }
    const Valor fonte(f.fonte.trimmed());
    if (!fonte.texto().isEmpty()) {
        sql += QStringLiteral(" AND D.FONCODIGO = ?");
        p.append(fonte);
    }
    QStringList tipos;
    if (f.orcamentaria) tipos << QStringLiteral("(D.EXTRA = 'N' AND (D.CREDITO = 'OR' OR D.CREDITO IS NULL))");
    if (f.especial) tipos << QStringLiteral("(D.EXTRA = 'N' AND D.DOTAC = 0 AND D.CREDITO = 'ES')");
    if (f.restos) tipos << QStringLiteral("(D.BALCO LIKE '3211%' AND D.EXTRA = 'S')");
    if (f.outrasExtras) tipos << QStringLiteral("(D.BALCO NOT LIKE '3211%' AND D.EXTRA = 'S')");
    // The checked kinds are joined with OR inside one parenthesis and then ANDed to the rest. With
    // orcamentaria and restos checked: " AND ((D.EXTRA = 'N' AND ...) OR (D.BALCO LIKE '3211%' AND
    // D.EXTRA = 'S'))".
    if (!tipos.isEmpty()) sql += QStringLiteral(" AND (") + tipos.join(QStringLiteral(" OR ")) + u')';
    // Positions 3 and 4 are the FUNCIONAL and CLASSIFICACAO columns of the select list.
    abreConsulta(CdsFichas, sql + QStringLiteral(" ORDER BY D.CODLO, 3, 4, D.FICHA"), p);
    CdsFichas.primeiro();
    return true;
}
