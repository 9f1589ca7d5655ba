/*
 * Builds and runs searches whose table and column names arrive as text. Each name must match an
 * identifier pattern or std::invalid_argument is thrown, and the typed text goes into the SQL only
 * as bound parameters. filtroPesquisa turns "A;B" into a prefix match on the first term and a
 * contains match on each later term. consultaPesquisa wraps that condition in a select ordered by
 * the searched column. TdmPesquisa checks its names once when built and swaps in each new result.
 * TdmPesquisaEmpresa lists the entities, starts on the one in CADCLI, and finds an entity by code
 * or by the start of its name.
 */
#include "registries/pesquisa.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {

// "NOME" and "A.NOME" pass. "A.B.C", "NOME DESC" and anything with spaces, quotes or parentheses
// fail.
const QRegularExpression &padraoNome() {
    // A column or table name, optionally qualified by an alias ("A.NOME").
    static const QRegularExpression r(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    return r;
}

// The name is trimmed before matching, but the message quotes it as given. `papel` only names the
// kind in that message.
QString nomeVerificado(const QString &nome, const char *papel) {
    const QString n = nome.trimmed();
    if (!padraoNome().match(n).hasMatch())
        throw std::invalid_argument(QStringLiteral("Nome de %1 inválido para a pesquisa: \"%2\"")
                                        .arg(QString::fromLatin1(papel), nome).toStdString());
    return n;
}

// Empty or "*" gives "*". Otherwise each comma part is checked, and "X.*" is accepted by checking
// X as a table name. Example: " a , B.* " gives "a, B.*". An empty part, as in "A,,B", fails the
// pattern and throws.
QString colunasVerificadas(const QString &colunas) {
    const QString c = colunas.trimmed();
    if (c.isEmpty() || c == u"*") return QStringLiteral("*");
    QStringList nomes;
    for (const QString &parte : c.split(u',')) {
        const QString p = parte.trimmed();
        if (p.endsWith(QStringLiteral(".*")))
            nomes << nomeVerificado(p.chopped(2), "tabela") + QStringLiteral(".*");
        else
            nomes << nomeVerificado(p, "coluna");
    }
    return nomes.join(QStringLiteral(", "));
}

} // namespace

FiltroPesquisa filtroPesquisa(const QString &coluna, const QString &texto) {
    // The column is checked even when the text is empty, so a bad column throws in every case.
    const QString col = nomeVerificado(coluna, "coluna");
    FiltroPesquisa f;
    const QString busca = texto.trimmed().toUpper();
    // Empty text gives an empty condition and no parameters, which lists every row.
    if (busca.isEmpty()) return f;
    QStringList termos = busca.split(u';');
    // Every term but the last is trimmed (the whole text already was).
    for (qsizetype i = 0; i + 1 < termos.size(); ++i) termos[i] = termos[i].trimmed();
    QStringList partes;
    for (qsizetype i = 0; i < termos.size(); ++i) {
        // Example: "joao;silva" becomes "JOAO%" and "%SILVA%", joined by AND. A trailing ";" adds
        // the pattern "%%", which every non-null value matches.
        const QString padrao = i == 0 ? termos[i] + u'%' : u'%' + termos[i] + u'%';
        partes << QStringLiteral(" (Upper(") + col + QStringLiteral(") like ?)");
        // One parameter per "?", in the same order as the parts.
        f.parametros << Valor(padrao);
    }
    f.condicao = partes.join(QStringLiteral(" AND "));
    return f;
}

ConsultaPesquisa consultaPesquisa(const QString &tabela, const QString &colunas, const QString &coluna, const QString &texto) {
    const QString tab = nomeVerificado(tabela, "tabela");
    const QString cols = colunasVerificadas(colunas);
    // The table is checked first, then the columns, then the searched column; the first bad name
    // throws. The order by reuses the column that filtroPesquisa has already checked.
    const FiltroPesquisa f = filtroPesquisa(coluna, texto);
    const QString col = coluna.trimmed();
    ConsultaPesquisa c;
    if (f.condicao.isEmpty())
        c.sql = QStringLiteral("select ") + cols + QStringLiteral(" from ") + tab + QStringLiteral(" order by ") + col;
    else
        c.sql = QStringLiteral("select ") + cols + QStringLiteral(" from ") + tab + QStringLiteral(" where ") + f.condicao +
                QStringLiteral(" order by ") + col;
    c.parametros = f.parametros;
    return c;
}

// ---------------------------------------------------------------------------------------- TdmPesquisa

TdmPesquisa::TdmPesquisa(fb::Banco &conexao, const QString &tabela, const QString &coluna, const QString &colunas)
    : TdmBase(conexao), tabela_(nomeVerificado(tabela, "tabela")), coluna_(nomeVerificado(coluna, "coluna")),
      colunas_(colunasVerificadas(colunas)) {}

void TdmPesquisa::pesquisa(const QString &texto) {
    const ConsultaPesquisa c = consultaPesquisa(tabela_, colunas_, coluna_, texto);
    Tabela nova;
    // CdsPesquisa is replaced only after the query has been opened into the new table.
    abreConsulta(nova, c.sql, c.parametros);
    CdsPesquisa.substituiPor(std::move(nova));
}

// ---------------------------------------------------------------------------------- TdmPesquisaEmpresa

TdmPesquisaEmpresa::TdmPesquisaEmpresa(fb::Banco &conexao) : TdmBase(conexao) {}

void TdmPesquisaEmpresa::abre() {
    Tabela nova;
    abreConsulta(nova, QStringLiteral("select A.EMPRESA, A.NOME from TABEMPRESA A order by A.NOME"));
    // The ordering left by localizaInicial is cleared before the new rows come in.
    CdsEmpresas.ordena({});
    CdsEmpresas.substituiPor(std::move(nova));
    Tabela cliente;
    abreConsulta(cliente, QStringLiteral("select first 1 EMPRESA from CADCLI"));
    // The installation's entity becomes current when CADCLI has one. Otherwise the position stays
    // wherever the swap left it.
    if (!cliente.vazio() && !cliente.nulo(QStringLiteral("EMPRESA")))
        localizaEmpresa(cliente.inteiro(QStringLiteral("EMPRESA")));
}

bool TdmPesquisaEmpresa::localizaEmpresa(int64_t empresa) {
    // A linear scan by row index that skips null codes. When nothing is found, the current row is
    // left where it was.
    for (int i = 0; i < CdsEmpresas.quantidade(); ++i) {
        const Valor &v = CdsEmpresas.valorEm(i, CdsEmpresas.campo(QStringLiteral("EMPRESA")));
        if (!v.nulo() && v.inteiro() == empresa) {
            CdsEmpresas.vaiPara(i);
            return true;
        }
    }
    return false;
}

bool TdmPesquisaEmpresa::localizaInicial(const QString &inicio) {
    if (!CdsEmpresas.aberta() || !CdsEmpresas.temCampo(QStringLiteral("NOME"))) return false;
    // The sort happens before the empty-key check, so even an empty `inicio` leaves the list
    // sorted by NOME.
    CdsEmpresas.ordena({CriterioOrdem{QStringLiteral("NOME"), false}});
    const QString chave = chaveTexto(inicio);
    if (chave.isEmpty()) return false;
    const int campo = CdsEmpresas.campo(QStringLiteral("NOME"));
    for (int i = 0; i < CdsEmpresas.quantidade(); ++i) {
        // Both sides go through chaveTexto, and the first row in NOME order whose key starts with
        // the typed key becomes current.
        if (chaveTexto(CdsEmpresas.valorEm(i, campo).texto().trimmed()).startsWith(chave)) {
            CdsEmpresas.vaiPara(i);
            return true;
        }
    }
    return false;
}

int64_t TdmPesquisaEmpresa::empresa() const {
    // 0 when the list is not open or has no current row.
    if (!CdsEmpresas.aberta() || CdsEmpresas.eof()) return 0;
    return CdsEmpresas.inteiro(QStringLiteral("EMPRESA"));
}

QString TdmPesquisaEmpresa::nome() const {
    // Empty under the same conditions as empresa().
    if (!CdsEmpresas.aberta() || CdsEmpresas.eof()) return {};
    return CdsEmpresas.texto(QStringLiteral("NOME"));
}
