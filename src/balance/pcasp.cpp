/*
 * Holds the accounting-plan rules for one state and fiscal year. The constructor reads, through
 * AcessoDadosPCASP, the client record and the state's ESTADOS_PCASP flags, and settles which
 * state's tables, its own or SP's, answer the expense, revenue and plan lookups. The lookup
 * methods then query those tables with codes formatted by TCatec and TCodre for the state.
 * colunasContaCorrente builds the select and group lists the trial-balance queries embed, and
 * answers only when the plan state is MG. utilizaPcasp decides once and keeps its answer.
 */
#include "balance/pcasp.h"

#include <array>

namespace pcasp {

namespace {

// The 27 federative-unit codes in alphabetical order; ordinalUF returns the position, so "AC" is 0
// and "TO" is 26.
const std::array<const char *, 27> Codigos = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                              "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

bool um(const QString &valor, std::initializer_list<const char *> lista) {
    for (const char *c : lista)
        if (valor == QLatin1String(c)) return true;
    return false;
}

// The first row's value of the column as text. It is empty when there is no row or no such column,
// so callers comparing with "S" then read it as no.
QString primeiroTexto(const Tabela &t, const QString &coluna) {
    if (t.vazio() || !t.temCampo(coluna)) return {};
    return t.valorEm(0, t.campo(coluna)).texto();
}

QString trocaConta(QString filtro) { return filtro.replace(QStringLiteral("/*CONTA*/"), QStringLiteral("BALCO")); }

} // namespace

// Returns -1 for any text not in the list, including a lower-case code.
int ordinalUF(const QString &codigo) {
    for (size_t i = 0; i < Codigos.size(); ++i)
        if (codigo == QLatin1String(Codigos[i])) return static_cast<int>(i);
    return -1;
}

// The zero sub-breakdown appended to an expense code that has none: eight digits for AL and TO,
// four for MT and PA, six for RO and RS, two for any other known code, and empty for an unknown
// one.
QString subdesdobroPadrao(const QString &uf) {
    if (ordinalUF(uf) < 0) return {};
    if (um(uf, {"AL", "TO"})) return QStringLiteral("00000000");
    if (um(uf, {"MT", "PA"})) return QStringLiteral("0000");
    if (um(uf, {"RO", "RS"})) return QStringLiteral("000000");
    return QStringLiteral("00");
}

// The digits kept of a revenue code: 16 for AL and TO, 10 for MT and PA, 12 for PR, 14 for RO and
// RS, and 8 for the rest. Unknown codes also get 8, since there is no ordinal check here.
int tamanhoReceita(const QString &uf) {
    if (um(uf, {"AL", "TO"})) return 16;
    if (um(uf, {"MT", "PA"})) return 10;
    if (uf == QLatin1String("PR")) return 12;
    if (um(uf, {"RO", "RS"})) return 14;
    return 8;
}

// Splits on dots. The first five parts fill Categoria to Desdobro in order, and every later part
// is appended, dots dropped, to Subdesdobro, so "3.3.90.39.01.02.03" gives Subdesdobro "0203".
// Fewer parts leave the later fields empty.
TCatec::TCatec(const QString &valor) {
    if (valor.isEmpty()) return;
    const QStringList partes = valor.split(u'.');
    QString *campos[] = {&Categoria, &Grupo, &Modalidade, &Elemento, &Desdobro};
    for (int i = 0; i < partes.size(); ++i) {
        if (i < 5) *campos[i] = partes[i];
        else Subdesdobro += partes[i];
    }
}

QString TCatec::toString() const {
    QString s = Categoria + u'.' + Grupo + u'.' + Modalidade + u'.' + Elemento;
    if (!Desdobro.isEmpty()) s += u'.' + Desdobro;
    if (!Subdesdobro.isEmpty()) s += u'.' + Subdesdobro;
    return s;
}

// The undotted form used as the expense tables' key; without a sub-breakdown the state's default
// fills it, so "3.3.90.39.01" with "MT" gives "339039010000".
QString TCatec::toString(const QString &uf) const {
    return Categoria + Grupo + Modalidade + Elemento + Desdobro + (Subdesdobro.isEmpty() ? subdesdobroPadrao(uf) : Subdesdobro);
}

// Dots are removed and the code is cut to the state's length: "1.1.1.2.04.10.34" gives
// "1112041034" for PR (12, so nothing is cut) and "11120410" for a state with 8.
QString TCodre::toString(const QString &uf) const {
    QString s = Codre;
    s.remove(u'.');
    return s.left(tamanhoReceita(uf));
}

PCASP::PCASP(const QString &estado, const QString &exercicio, std::shared_ptr<AcessoDadosPCASP> acesso)
    : acesso_(std::move(acesso)), exercicio_(exercicio), estado_(estado) {
    // Set only when the client record's PCASP column reads exactly "S"; utilizaPcasp reads it for
    // PA in 2014.
    pcaspAtivo_ = primeiroTexto(acesso_->consultaBase(QStringLiteral("select pcasp from cadcli"), {}), QStringLiteral("PCASP")) == u"S";
    // A year that is not a number reads as 0, so it counts as before 2014 below.
    const int ano = exercicio_.toInt();
    // The source-of-funds expression is built only for MG; colunasContaCorrente uses it only when
    // ufPlano_ is MG, which requires estado_ to be MG.
    if (estado_ == u"MG") {
        const QString cgc = primeiroTexto(acesso_->consultaBase(QStringLiteral("select cgc from cadcli"), {}), QStringLiteral("CGC"));
        // One entity kept the old source-of-funds code up to 2017.
        if (cgc == u"11222333/0001-81" && ano <= 2017)
            filtroFonte_ = QStringLiteral(" CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ");
        else
            filtroFonte_ = QStringLiteral(" SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||  SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) ");
    }
    const Tabela estados = acesso_->consultaPcasp(
        QStringLiteral("select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO from ESTADOS_PCASP where uf = ?"), {estado_});
    const bool antigo = ano < 2014;
    // Before 2014, RR, PI and PB take the SP revenue and expense tables whatever their flags, and
    // PE joins them for the plan. Otherwise a flag "S" chooses SP, and a missing row or any other
    // value chooses the state's own tables.
    const bool antigo3 = antigo && um(estado_, {"RR", "PI", "PB"});
    ufReceita_ = (antigo3 || primeiroTexto(estados, QStringLiteral("UTILIZA_RECEITA_PADRAO")) == u"S") ? QStringLiteral("SP") : estado_;
    ufDespesa_ = (antigo3 || primeiroTexto(estados, QStringLiteral("UTILIZA_DESPESA_PADRAO")) == u"S") ? QStringLiteral("SP") : estado_;
    utilizaPlanoPadrao_ = (antigo && um(estado_, {"RR", "PI", "PB", "PE"}))
                          || primeiroTexto(estados, QStringLiteral("UTILIZA_PLANO_PADRAO")) == u"S";
    ufPlano_ = utilizaPlanoPadrao_ ? QStringLiteral("SP") : estado_;
}

// The code is formatted with the state's own lengths but looked up in the rows of ufDespesa_,
// which may be SP. Only the first row is read, and no matching row leaves all four results empty.
ResultadoDespesa PCASP::consultaDespesa(const QString &catec) {
    const Tabela t = acesso_->consultaPcasp(QStringLiteral("select * from TABCATEC where CATEC = ? and uf = ? and ano = ?"),
                                           {TCatec(catec).toString(estado_), ufDespesa_, exercicio_});
    ResultadoDespesa r;
    r.filtroDebito = trocaConta(primeiroTexto(t, QStringLiteral("EMPENHO_DEBITO")));
    r.filtroCredito = trocaConta(primeiroTexto(t, QStringLiteral("EMPENHO_CREDITO")));
    r.contaDebito = primeiroTexto(t, QStringLiteral("CONTA_VARIACAO"));
    r.contaCredito = primeiroTexto(t, QStringLiteral("CONTA_COMPETEN"));
    return r;
}

ResultadoReceita PCASP::consultaReceita(const QString &codre) {
    // As in consultaDespesa, but for a revenue code cut to the state's length and looked up in the
    // rows of ufReceita_.
    const Tabela t = acesso_->consultaPcasp(QStringLiteral("select * from tabreceita where codre = ? and uf = ? and ano = ?"),
                                           {TCodre(codre).toString(estado_), ufReceita_, exercicio_});
    ResultadoReceita r;
    r.filtroBalcoPatrimV = trocaConta(primeiroTexto(t, QStringLiteral("FILTRO_VARIACAO")));
    r.filtroBalcoPatrimC = trocaConta(primeiroTexto(t, QStringLiteral("FILTRO_COMPETEN")));
    r.contaBalcoPatrimV = primeiroTexto(t, QStringLiteral("CONTA_VARIACAO"));
    r.contaBalcoPatrimC = primeiroTexto(t, QStringLiteral("CONTA_COMPETEN"));
    return r;
}

// Decides on the first call only, while consultaUtilizaPcasp_ is set, and afterwards returns the
// stored answer.
bool PCASP::utilizaPcasp() {
    if (!consultaUtilizaPcasp_) return utilizaPcasp_;
    // PA in 2014 with the client's PCASP flag counts as in force without reading ESTADOS_PCASP.
    if (exercicio_ == u"2014" && estado_ == u"PA" && pcaspAtivo_) {
        utilizaPcasp_ = true;
    } else {
        // The years are compared as texts, which orders four-digit years as numbers: "2014" <=
        // "2015".
        const QString inicial = primeiroTexto(
            acesso_->consultaPcasp(QStringLiteral("select exerc_inicial from ESTADOS_PCASP where uf = ?"), {estado_}),
            QStringLiteral("EXERC_INICIAL"));
        // No row for the state: the PCASP is not known to be in force.
        utilizaPcasp_ = !inicial.isEmpty() && inicial <= exercicio_;
    }
    consultaUtilizaPcasp_ = false;
    return utilizaPcasp_;
}

bool PCASP::utilizaPlanoEstadual() {
    return utilizaPcasp() && um(estado_, {"PR", "TO", "RO", "MT", "AL", "RS", "PA"});
}

// Applies from 2018 on, except for TO, which starts in 2019: TO in 2018 gives false, TO in 2019
// true.
bool PCASP::classificacaoNova() const {
    const int ano = exercicio_.toInt();
    if (ano < 2018) return false;
    return !(estado_ == u"TO" && ano == 2018);
}

// The levels of the account code mask for the state, by classification; any state not named gets 8
// under the new one and 7 under the old.
int PCASP::niveisMascara() const {
    if (classificacaoNova()) {
        if (um(estado_, {"RS", "MT", "TO", "RO", "PR", "AL"})) return 11;
        if (estado_ == u"BA") return 10;
        if (um(estado_, {"AC", "CE", "PA", "RN"})) return 9;
        return 8;
    }
    if (um(estado_, {"TO", "AL"})) return 11;
    if (um(estado_, {"RO", "RS"})) return 10;
    if (estado_ == u"PR") return 9;
    if (um(estado_, {"MT", "PA", "AC"})) return 8;
    return 7;
}

// Each level above the lowest adds a ".00" group. Under the new classification the third and
// fourth groups have one digit instead of two. The text after the mask, ";1;_", is the same for
// every level.
QString PCASP::mascaraCodigo() const {
    const int n = niveisMascara();
    if (classificacaoNova()) {
        if (n == 11) return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_");
        if (n == 10) return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_");
        if (n == 9) return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00;1;_");
        return QStringLiteral("0000\\.00\\.0\\.0\\.00;1;_");
    }
    if (n == 11) return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
    if (n == 10) return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
    if (n == 9) return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00;1;_");
    if (n == 8) return QStringLiteral("0000\\.00\\.00\\.00\\.00;1;_");
    return QStringLiteral("0000\\.00\\.00\\.00;1;_");
}

// Scans the previous year's rows of event '8.13-22' with accounts starting with 2, ordered by
// GRUPO, for the plan state; for 2020 it reads "2019". At the first row holding `conta` it returns
// the next row's account, or empty when that row is a debit (D_C "D") or the last one. No such
// row, or no CONTA column, also gives empty.
QString PCASP::contaParEvento(const QString &conta) {
    const Tabela t = acesso_->consultaPcasp(
        QStringLiteral("select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA LIKE '2%' AND ANO=? AND UF = ? ORDER BY GRUPO"),
        {QString::number(exercicio_.toInt() - 1), ufPlano_});
    const int cConta = t.temCampo(QStringLiteral("CONTA")) ? t.campo(QStringLiteral("CONTA")) : -1;
    const int cDC = t.temCampo(QStringLiteral("D_C")) ? t.campo(QStringLiteral("D_C")) : -1;
    if (cConta < 0) return {};
    for (int i = 0; i < t.quantidade(); ++i) {
        if (t.valorEm(i, cConta).texto() != conta) continue;
        if (cDC >= 0 && t.valorEm(i, cDC).texto() == u"D") return {};
        return i + 1 < t.quantidade() ? t.valorEm(i + 1, cConta).texto() : QString();
    }
    return {};
}

Valor PCASP::dadosArquivoAuxiliar(const QString &nome) {
    // The name is upper-cased before the lookup; the first row's DADOS is returned, or an empty
    // Valor when there is no row.
    const Tabela t = acesso_->consultaPcasp(QStringLiteral("select codigo,dados from arq_aux where nomearq = ?"), {nome.toUpper()});
    if (t.vazio()) return {};
    return t.valorEm(0, t.campo(QStringLiteral("DADOS")));
}

// A condition on the source columns of the table or alias `a`, wrapped in parentheses and spaces
// so it can be joined with AND. RS has none and gets empty. With "CONDIA_TCE" and BA it gives " (
// CAST(CONDIA_TCE.FONCODIGO AS INTEGER) IN (0) ) ".
QString PCASP::filtroFontePadrao(const QString &a) const {
    if (estado_ == u"BA") return QStringLiteral(" ( CAST(") + a + QStringLiteral(".FONCODIGO AS INTEGER) IN (0) ) ");
    if (estado_ == u"CE") return QStringLiteral(" ( CAST(") + a + QStringLiteral(".FONCODIGO AS INTEGER) IN (1) ) ");
    if (estado_ == u"GO")
        return QStringLiteral(" ((CAST(") + a + QStringLiteral(".FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR ") + QStringLiteral(" (CAST(") + a
               + QStringLiteral(".FONCODIGO AS INTEGER) IN (90,91,92,93) AND ") + a + QStringLiteral(".VINGRUPO IN ('024','028','032'))) ");
    if (um(estado_, {"MT", "MS"})) return QStringLiteral(" ( CAST(") + a + QStringLiteral(".FONCODIGO AS INTEGER) IN (0,1) ) ");
    if (estado_ == u"PA") return QStringLiteral(" ( CAST(") + a + QStringLiteral(".FONGRUPO AS INTEGER) IN (1,3) ) ");
    if (um(estado_, {"PI", "RR"})) return QStringLiteral(" ( CAST(") + a + QStringLiteral(".FONGRUPO AS INTEGER) IN (1,901) ) ");
    if (estado_ == u"SP") return QStringLiteral(" ( CAST(") + a + QStringLiteral(".FONGRUPO AS INTEGER) IN (1,4,91,94) ) ");
    if (estado_ == u"RS") return {};
    // States not named above; the literal 0001 is read as the integer 1.
    return QStringLiteral(" ( CAST(") + a + QStringLiteral(".FONCODIGO AS INTEGER) IN (0001,0020) ) ");
}

// "S" and "TCES" give the select text, "G" and "TCEG" the group text, and "A" only the field
// names; the TCE modes are the variants the trial balance passes. The result is empty for a plan
// state other than MG, for any other mode, and for a type without a case.
Colunas PCASP::colunasContaCorrente(int tipo, const QString &modo) const {
    Colunas c;
    if (ufPlano_ != u"MG") return c;
    const bool tces = modo == u"TCES", tceg = modo == u"TCEG";
    const bool selecao = modo == u"S" || tces;
    const bool grupo = modo == u"G" || tceg;
    const bool nomes = modo == u"A";
    if (!selecao && !grupo && !nomes) return c;
    const QString F = filtroFonte_;
    const QString ISF = QStringLiteral("COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");
    const QString UgBalco = QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO, ");
    const QString P11 = QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
                                       "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, ");
    // The resource type of a consortium's commitment: "10000" for the current year's, "2" and the year for an
    // earlier year's. The year is the engine's, bound: Firebird refuses a subquery (the installation
    // record's year) in the select list of a grouped query. The group list takes the column the expression
    // reads, which groups the same rows (the expression gives each year its own text).
    const QString R = QStringLiteral("CASE WHEN CONDIA_TCE.ANO_RESTO = ? THEN '10000' ELSE '2'||CONDIA_TCE.ANO_RESTO END");
    const auto lista = [](const char *s) { return QString::fromLatin1(s).split(u','); };
    // The select text of the mode (S or TCES) and the group text (G or TCEG).
    QString s, g;
    switch (tipo) {
    // Type 0 has text only in mode S; TCES, G and TCEG get an empty text, and A gets only the
    // names.
    case 0:
        if (nomes) c.nomes = lista("UG,BALCO,ISF");
        if (modo == u"S") c.texto = UgBalco + ISF + QStringLiteral(" AS ISF ");
        return c;
    case 11:
        if (nomes) c.nomes = lista("UG,BALCO,CDCATEC,CODLO,CDFUNCAO,CDSUBFUNCAO,CDPROGRAMA,CDPROJATIV,CDACAO,FONCODIGO,VINGRUPO");
        s = P11 + F + QStringLiteral(" AS FONTERECURSO ");
        // In the trial balance's modes the unit is the TCE code of the unit table, which the
        // movement query's tail joins for type 11.
        if (tces || tceg) s.replace(QStringLiteral("CONDIA_TCE.CODLO"), QStringLiteral("TABUNIDADE.CODTCE"));
        // The group text is the select text with its alias removed.
        g = s;
        g.remove(QStringLiteral(" AS FONTERECURSO "));
        break;
    case 12:
        if (nomes) c.nomes = lista("UG,BALCO,CODRE,FONCODIGO,VINGRUPO");
        s = QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, ") + F + QStringLiteral(" AS FONTERECURSO ");
        g = QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, ") + F;
        break;
    case 13:
        if (nomes) c.nomes = lista("UG,BALCO,CDPROGRAMA,CDPROJATIV,CDACAO");
        s = g = QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO ");
        break;
    case 14: {
        if (nomes) c.nomes = lista("UG,BALCO,CDCATEC,CODLO,CDFUNCAO,CDSUBFUNCAO,CDPROGRAMA,CDPROJATIV,CDACAO,FONCODIGO,VINGRUPO,NDOC,ANO_DOC");
        const QString base = QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
                                            "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, ");
        // A null action reads as '0000' in both lists, so the group matches the selected value.
        s = base + QStringLiteral("COALESCE(CONDIA_TCE.CDACAO, '0000') AS CDACAO, ") + F
            + QStringLiteral(" AS FONTERECURSO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC ");
        g = base + QStringLiteral("COALESCE(CONDIA_TCE.CDACAO, '0000'), ") + F + QStringLiteral(", CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC  ");
        break;
    }
    case 15:
        if (nomes) c.nomes = lista("UG,BALCO,ISF");
        s = UgBalco + ISF + QStringLiteral(" AS ISF, CONDIA_TCE.IE ");
        g = UgBalco + ISF + QStringLiteral(", CONDIA_TCE.IE ");
        break;
    case 16:
        if (nomes) c.nomes = lista("UG,BALCO,ISF,FONCODIGO,VINGRUPO");
        s = UgBalco + ISF + QStringLiteral(" AS ISF, ") + F + QStringLiteral(" AS FONTERECURSO ");
        g = UgBalco + ISF + QStringLiteral(", ") + F;
        break;
    case 17:
        if (nomes) c.nomes = lista("UG,BALCO,ISF,FONCODIGO,VINGRUPO,CONTA");
        s = UgBalco + ISF + QStringLiteral(" AS ISF, ") + F + QStringLiteral(" AS FONTERECURSO, CONDIA_TCE.CONTA ");
        g = UgBalco + ISF + QStringLiteral(", ") + F + QStringLiteral(", CONDIA_TCE.CONTA ");
        break;
    case 18:
        if (nomes) c.nomes = lista("UG,BALCO,FONCODIGO,VINGRUPO");
        s = UgBalco + F + QStringLiteral(" AS FONTERECURSO ");
        g = UgBalco + F;
        break;
    case 19:
        if (nomes) c.nomes = lista("UG,BALCO,FORN_IDENT,FORN_TIPO");
        s = g = UgBalco + QStringLiteral("CONDIA_TCE.FORN_IDENT ");
        break;
    case 20:
        if (nomes)
            c.nomes = lista("UG,BALCO,CDCATEC,CODLO,CDFUNCAO,CDSUBFUNCAO,CDPROGRAMA,CDPROJATIV,CDACAO,FONCODIGO,VINGRUPO,FORN_IDENT,"
                            "FORN_TIPO,NDOC,ANO_DOC");
        if (tces || tceg) {
            // Only the select text has the year's placeholder, so only TCES returns a value to
            // bind; the movement query binds it once per part of its union.
            s = P11 + F + QStringLiteral(" AS FONTERECURSO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, ") + R + QStringLiteral(" AS  TIPORECURSO ");
            g = P11 + F + QStringLiteral(", CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.ANO_RESTO ");
            if (tces) c.parametros = {exercicio_};
        } else {
            // Modes S and G list the document instead of the resource type, with nothing to bind.
            s = P11 + F + QStringLiteral(" AS FONTERECURSO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC ");
            g = P11 + F + QStringLiteral(", CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC ");
        }
        break;
    case 21:
        if (nomes) c.nomes = lista("UG,BALCO,FONCODIGO,VINGRUPO,FORN_IDENT,FORN_TIPO");
        s = UgBalco + QStringLiteral("CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, ") + F + QStringLiteral(" AS FONTERECURSO ");
        g = UgBalco + QStringLiteral("CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, ") + F;
        break;
    case 22:
        // The financial-surplus attribute; the movement query adds the bank account.
        if (nomes) c.nomes = lista("UG,BALCO,ISF,CONTA");
        s = UgBalco + ISF + QStringLiteral(" AS ISF ");
        g = UgBalco + ISF + QStringLiteral(" ");
        break;
    case 24:
        if (nomes) c.nomes = lista("UG,BALCO,CODLO");
        s = modo == u"S" ? QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO ")
                         : QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO");
        g = QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO");
        break;
    default:
        return c;
    }
    // Mode A reaches here with neither flag and returns only the names.
    if (selecao) c.texto = s;
    else if (grupo) c.texto = g;
    return c;
}

} // namespace pcasp
