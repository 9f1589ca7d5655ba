/*
 * Maintains the extra-budgetary entry types (TIPO_EXTRA) and links them to the EXTRA records.
 * `CdsSub` is the edited table of types, opened by `FazSQL`. `incluir` appends a row with the next
 * CODIGO, and `mudaTipoExtra` and `verifica_SubTipoExtra` propose subtype and breakdown numbers.
 * `validaCamposTipoExtra` checks the typed values; `salvaTipoExtra` writes them in one transaction
 * and finds the row again after reopening. `CdsExtra` lists an entity's EXTRA records, `CdsLoc` is
 * the search list of types, and `gravaTipoExtra` links the current type to one record by a direct
 * UPDATE.
 */
#include "registries/extraconfig.h"

#include "engine/formata.h"

#include <QDebug>

namespace {

// Type rows are written back and found again by CODIGO.
const DestinoAlteracoes DestinoTipos{QStringLiteral("TIPO_EXTRA"), {QStringLiteral("CODIGO")}};

// "DESCR_SUBTIPO" and, when present, " - " and "DESCR_DESDOBRA", of the alias `te`.
const char *const DescricaoTipo =
    "te.DESCR_SUBTIPO || coalesce(nullif(' - ' || te.DESCR_DESDOBRA, ' - '), '')";

} // namespace

TdmExtraConfig::TdmExtraConfig(TDM &tdm) : TdmBase(tdm) {}

TdmExtraConfig::TdmExtraConfig(fb::Banco &conexao) : TdmBase(conexao) {}

const QStringList &TdmExtraConfig::tiposLancamento() {
    // Each item starts with its two-digit type number, which `numeroTipo` reads back.
    static const QStringList itens = {QStringLiteral("01 - Depósitos e Consignações"), QStringLiteral("02 - Débitos de Tesouraria"),
                                      QStringLiteral("03 - Ativo Realizável"), QStringLiteral("04 - Transferências Financeiras"),
                                      QStringLiteral("05 - Diversos")};
    return itens;
}

int TdmExtraConfig::numeroTipo(const QString &textoTipo) {
    bool ok = false;
    // "04 - Transferências Financeiras" gives 4; "", "xx" or "07" give 0, meaning no type.
    const int n = textoTipo.left(2).toInt(&ok);
    return ok && n >= 1 && n <= 5 ? n : 0;
}

// Non-digits are dropped before padding: "1a" gives "1", then "001".
QString TdmExtraConfig::tresDigitos(const QString &codigo) { return zerosEsquerda(somenteNumeros(codigo), 3); }

// `tipoIndex` is the position in `tiposLancamento` (0 is type 01, 3 is type 04), not the type
// number. Index 0 with subtype "4" gives "ISSQN"; any other pair gives an empty text.
QString TdmExtraConfig::descricaoPadrao(const QString &subTipo, int tipoIndex) {
    const QString s = tresDigitos(subTipo);
    if (tipoIndex == 0) {
        if (s == u"001") return QStringLiteral("INSS");
        if (s == u"002") return QStringLiteral("RPPS");
        if (s == u"003") return QStringLiteral("IRRF");
        if (s == u"004") return QStringLiteral("ISSQN");
    } else if (tipoIndex == 3) {
        if (s == u"001") return QStringLiteral("Câmara Municipal");
        if (s == u"002") return QStringLiteral("FUNDEB");
        if (s == u"003") return QStringLiteral("FMS");
    }
    return {};
}

// False exactly for the pairs whose breakdown `validaCamposTipoExtra` forbids to be zero: type 1
// with subtype 001 to 004, and type 4 with 001 or 003.
bool TdmExtraConfig::desdobraZero(int tipo, const QString &subTipo) {
    const QString s = tresDigitos(subTipo);
    if (tipo == 1 && (s == u"001" || s == u"002" || s == u"003" || s == u"004")) return false;
    if (tipo == 4 && (s == u"001" || s == u"003")) return false;
    return true;
}

// Always false, so a caller can return it directly; an empty `foco` names no control.
bool TdmExtraConfig::recusa(const QString &mensagem, const QString &foco) {
    MsgErro = mensagem;
    ComponenteFocus = foco;
    return false;
}

QStringList TdmExtraConfig::entidades() {
    Tabela t;
    abreConsulta(t, QStringLiteral("select EMPRESA, NOME from TABEMPRESA order by EMPRESA"));
    QStringList r;
    // Entries look like "0001 - NAME"; `filtraExtras` reads the first four characters back.
    for (; !t.eof(); t.proximo())
        r << zerosEsquerda(t.texto(QStringLiteral("EMPRESA")), 4) + QStringLiteral(" - ") + t.texto(QStringLiteral("NOME"));
    return r;
}

void TdmExtraConfig::filtraExtras(const QString &textoEntidade) {
    // An empty entity text lists the records of every entity.
    const QString numero = textoEntidade.left(4).trimmed();
    QString sql = QStringLiteral("select e.EMPRESA, e.EXTRA, e.BALCO, e.DESCRICAO, e.VINGRUPO, e.VINCODIGO,"
                                 " te.CODTIPO, te.CODSUBTIPO, te.CODDESDSUBTIPO, te.CODIGO, %1 as DESCRICAO_TIPO, e.NOME, e.COD_TIPOEXTRA"
                                 " from EXTRA e left join TIPO_EXTRA te on te.CODIGO = e.COD_TIPOEXTRA"
                                 " where coalesce(e.BALCO, '') not like '3211%'")
                      .arg(QLatin1String(DescricaoTipo));
    QVector<Valor> parametros;
    if (!numero.isEmpty()) {
        sql += QStringLiteral(" and e.EMPRESA = ?");
        // A number that does not parse binds 0.
        parametros << Valor(numero.toInt());
    }
    // By position: CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCRICAO_TIPO, EXTRA.
    sql += QStringLiteral(" order by 7, 8, 9, 11, 2");
    abreConsulta(CdsExtra, sql, parametros);
}

void TdmExtraConfig::FazSQL() {
    abreConsulta(CdsSub, QStringLiteral("select * from TIPO_EXTRA te order by CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, CODIGO"));
    Condicao = tCondicao::tConsultando;
}

void TdmExtraConfig::incluir() {
    FazSQL();
    Tabela t;
    abreConsulta(t, QStringLiteral("Select Max(Coalesce(te.codigo,0))+1 as codigo from tipo_extra te "));
    // An empty TIPO_EXTRA yields a null maximum, hence code 1.
    const int64_t codigo = t.eof() || t.nulo(QStringLiteral("CODIGO")) ? 1 : t.inteiro(QStringLiteral("CODIGO"));
    CdsSub.anexa();
    CdsSub.define(QStringLiteral("CODIGO"), Valor(codigo));
    Condicao = tCondicao::tIncluindo;
}

bool TdmExtraConfig::alterarTipoExtra() {
    LimparMsgs();
    if (CdsSub.vazio() || CdsSub.eof()) return recusa(QStringLiteral("Não existem registros para alterar!!!"), {});
    Condicao = tCondicao::tAlterando;
    return true;
}

QString TdmExtraConfig::mudaTipoExtra(const QString &textoTipo) {
    const int tipo = numeroTipo(textoTipo);
    // Only while including and with a valid type; otherwise an empty text means no proposal. With
    // subtypes up to 5 under type 2 it returns "6".
    if (!Incluindo() || tipo == 0) return {};
    Tabela t;
    abreConsulta(t, QStringLiteral("select coalesce(max(CODSUBTIPO), 0) + 1 as PROXIMO from TIPO_EXTRA where CODTIPO = ?"), {Valor(tipo)});
    return t.texto(QStringLiteral("PROXIMO"));
}

TdmExtraConfig::Proposta TdmExtraConfig::verifica_SubTipoExtra(const QString &desdobra, const QString &textoTipo, int tipoIndex,
                                                               const QString &subTipo) {
    Proposta p;
    // While editing, a breakdown already typed is kept; while including the proposal is always
    // made.
    if (!Incluindo() && !desdobra.trimmed().isEmpty()) return p;
    const int tipo = numeroTipo(textoTipo);
    if (tipo == 0 || somenteNumeros(subTipo).isEmpty()) return p;
    p.descricao = descricaoPadrao(subTipo, tipoIndex);
    // Type 2 with any subtype gives "0". Type 1 with subtype "2" gives the highest breakdown of
    // (1, 2) plus one, or "1" when there is none.
    if (desdobraZero(tipo, subTipo)) {
        p.desdobra = QStringLiteral("0");
    } else {
        Tabela t;
        abreConsulta(t, QStringLiteral("select coalesce(max(CODDESDSUBTIPO), 0) + 1 as PROXIMO from TIPO_EXTRA where CODTIPO = ? and CODSUBTIPO = ?"),
                     {Valor(tipo), Valor(tresDigitos(subTipo).toInt())});
        p.desdobra = t.texto(QStringLiteral("PROXIMO"));
    }
    return p;
}

bool TdmExtraConfig::validaCamposTipoExtra(const CamposTipoExtra &c) {
    LimparMsgs();
    const int tipo = numeroTipo(c.tipo);
    // The checks run in this order and the first refusal wins: type, subtype, zero subtype,
    // breakdown, breakdown rules, duplicate.
    if (c.tipo.trimmed().isEmpty() || tipo == 0) return recusa(QStringLiteral("Selecione o Tipo de Lançamento!!!"), FocoTipo);
    if (somenteNumeros(c.subtipo).isEmpty()) return recusa(QStringLiteral("Informe o Código do SubTipo!!!"), FocoSubTipo);
    const QString sub = tresDigitos(c.subtipo);
    if (sub == u"000") return recusa(QStringLiteral("O Códido do SubTipo do Lançamento Extra não pode ser ZERO."), FocoSubTipo);
    if (somenteNumeros(c.desdobra).isEmpty()) return recusa(QStringLiteral("Informe o Código do Desdobramento do SubTipo!!!"), FocoDesdobra);
    const QString desd = tresDigitos(c.desdobra);
    // Type 1 with subtype 001–004 and type 4 with 001 need a nonzero breakdown; type 4 with 003
    // accepts only 001 or 002; every other pair needs 000. Type 2, subtype 005, breakdown 001 is
    // refused with "precisa ser Zero".
    if (tipo == 1 && (sub == u"001" || sub == u"002" || sub == u"003" || sub == u"004")) {
        if (desd == u"000")
            return recusa(QStringLiteral("O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 1 e o SubTipo for "
                                         "001,002,003 ou 004"),
                          FocoDesdobra);
    } else if (tipo == 4 && sub == u"001") {
        if (desd == u"000")
            return recusa(QStringLiteral("O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 4 e o SubTipo for 001"),
                          FocoDesdobra);
    } else if (tipo == 4 && sub == u"003") {
        if (desd == u"000")
            return recusa(QStringLiteral("O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 4 e o SubTipo for 003"),
                          FocoDesdobra);
        if (desd != u"001" && desd != u"002")
            return recusa(QStringLiteral("O Desdobramento de Subtipo do Lançamento não pode ser diferente de 001 ou 002 quando o Tipo for 4 "
                                         "e o SubTipo for 003"),
                          FocoDesdobra);
    } else if (desd != u"000") {
        return recusa(QStringLiteral("O Desdobramento de Subtipo do Lançamento precisa ser Zero."), FocoDesdobra);
    }
    // Only a new row is checked for an existing triple, so an edited row may keep its own.
    // RDB$DATABASE has one row, so one query yields both the count and the next free breakdown.
    if (Incluindo()) {
        Tabela t;
        abreConsulta(t, QStringLiteral("select (select count(*) from TIPO_EXTRA where CODTIPO = ? and CODSUBTIPO = ? and CODDESDSUBTIPO = ?) as EXISTE,"
                                       " (select coalesce(max(CODDESDSUBTIPO), 0) + 1 from TIPO_EXTRA where CODTIPO = ? and CODSUBTIPO = ?) as PROXIMO"
                                       " from RDB$DATABASE"),
                     {Valor(tipo), Valor(sub.toInt()), Valor(desd.toInt()), Valor(tipo), Valor(sub.toInt())});
        if (t.inteiro(QStringLiteral("EXISTE")) > 0)
            return recusa(QStringLiteral("Este código de Desdobramento já foi utilizado!\nCódigo indicado para utilização: \"%1\"")
                              .arg(t.texto(QStringLiteral("PROXIMO"))),
                          FocoDesdobra);
    }
    return true;
}

bool TdmExtraConfig::salvaTipoExtra(const CamposTipoExtra &c) {
    LimparMsgs();
    Erros = 0;
    // No current row to write into.
    if (CdsSub.eof()) return recusa(QStringLiteral("Erro ao Gravar o Registro!"), {});
    // A blank text is stored as null.
    auto texto = [](const QString &v) { return v.trimmed().isEmpty() ? Valor() : Valor(v.trimmed()); };
    CdsSub.define(QStringLiteral("CODTIPO"), Valor(numeroTipo(c.tipo)));
    CdsSub.define(QStringLiteral("CODSUBTIPO"), Valor(tresDigitos(c.subtipo).toInt()));
    CdsSub.define(QStringLiteral("CODDESDSUBTIPO"), Valor(tresDigitos(c.desdobra).toInt()));
    CdsSub.define(QStringLiteral("DESCR_SUBTIPO"), texto(c.descrSubTipo));
    CdsSub.define(QStringLiteral("DESCR_DESDOBRA"), texto(c.descrDesdobra));
    CdsSub.define(QStringLiteral("CODIGO_TCE"), texto(c.codigoTce));
    const QString detalhe = aplicaNumaTransacao({{&CdsSub, DestinoTipos}});
    if (Erros > 0) {
        qWarning().noquote() << "Extra-budgetary type not saved:" << detalhe;
        // The typed values stay in the row, so the save can be retried.
        return recusa(QStringLiteral("Erro ao Gravar o Registro!"), {});
    }
    // The code is read before the reopen so the saved row can be found again; when it is not found
    // the table is left past its last row.
    const Valor codigo = CdsSub.valor(QStringLiteral("CODIGO"));
    CdsSub.confirmaAlteracoes();
    FazSQL();
    for (CdsSub.primeiro(); !CdsSub.eof(); CdsSub.proximo())
        if (CdsSub.inteiro(QStringLiteral("CODIGO")) == codigo.inteiro()) break;
    MsgSucesso = QStringLiteral("Salvo com sucesso!");
    return true;
}

void TdmExtraConfig::cancelaTipoExtra() {
    CdsSub.desfazAlteracoes();
    Condicao = tCondicao::tConsultando;
}

bool TdmExtraConfig::excluirTipoExtra() {
    LimparMsgs();
    Erros = 0;
    if (CdsSub.vazio() || CdsSub.eof()) return recusa(QStringLiteral("Não existem registros para excluir!!!"), {});
    // The row is marked deleted by the callback handed to `aplicaNumaTransacao`.
    const QString detalhe = aplicaNumaTransacao({{&CdsSub, DestinoTipos}}, [this] { CdsSub.apaga(); });
    if (Erros > 0) {
        qWarning().noquote() << "Extra-budgetary type not deleted:" << detalhe;
        // The deletion is undone in the table, so the row shows again.
        CdsSub.desfazAlteracoes();
        return recusa(QStringLiteral("Erro ao Excluir o Regitro!!!"), {});
    }
    CdsSub.confirmaAlteracoes();
    MsgSucesso = QStringLiteral("Registro Excluído com Sucesso!!!");
    return true;
}

bool TdmExtraConfig::gravaTipoExtra(const QString &conta) {
    LimparMsgs();
    // A record number and a current type with a code are both required.
    if (conta.trimmed().isEmpty() || CdsSub.vazio() || CdsSub.eof() || CdsSub.nulo(QStringLiteral("CODIGO")))
        return recusa(QStringLiteral("É necessário escolher um código antes de gravar!\nProcesso Cancelado!"), {});
    // Written straight to EXTRA, outside the table edits; a record number that does not parse
    // binds 0.
    executaComando(QStringLiteral("Update extra e set e.cod_tipoExtra = ? where e.Extra = ?"),
                   {CdsSub.valor(QStringLiteral("CODIGO")), Valor(conta.trimmed().toInt())});
    MsgSucesso = QStringLiteral("Gravação na Ficha Extra \"%1\" efetuada com Sucesso!").arg(conta.trimmed());
    return true;
}

void TdmExtraConfig::filtraSubTipoExtra(const QString &filtro) {
    const QString f = filtro.trimmed();
    const QString colunas = QStringLiteral("select te.CODIGO, te.CODTIPO, te.CODSUBTIPO, te.CODDESDSUBTIPO, %1 as DESCRICAO from TIPO_EXTRA te")
                                .arg(QLatin1String(DescricaoTipo));
    // An empty filter lists every type by its numbers. Otherwise Firebird's CONTAINING gives a
    // substring match on either description, ordered by description; the same text is bound twice.
    if (f.isEmpty())
        abreConsulta(CdsLoc, colunas + QStringLiteral(" order by te.CODTIPO, te.CODSUBTIPO, te.CODDESDSUBTIPO"));
    else
        abreConsulta(CdsLoc,
                     colunas + QStringLiteral(" where upper(te.DESCR_SUBTIPO) containing upper(?) or upper(te.DESCR_DESDOBRA) containing upper(?)"
                                              " order by te.DESCR_SUBTIPO, te.DESCR_DESDOBRA"),
                     {Valor(f), Valor(f)});
}

bool TdmExtraConfig::selecionaTipoExtra() {
    // Nothing chosen in the search list: `CdsSub` is not moved.
    if (CdsLoc.vazio() || CdsLoc.eof()) return false;
    const int64_t codigo = CdsLoc.inteiro(QStringLiteral("CODIGO"));
    if (!CdsSub.aberta()) FazSQL();
    for (CdsSub.primeiro(); !CdsSub.eof(); CdsSub.proximo())
        if (CdsSub.inteiro(QStringLiteral("CODIGO")) == codigo) return true;
    // The chosen type is not in `CdsSub`, so the table goes back to its first row.
    CdsSub.primeiro();
    return false;
}
