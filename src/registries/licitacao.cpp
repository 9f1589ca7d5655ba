/*
 * Keeps the forecast allocations (FICHA) of each procedure and the persons responsible for each
 * phase of a procedure. The licitacao_cadastro functions complete a typed process number, check a
 * responsible's period for overlaps, and write forecasts or responsibles directly in transactions
 * of their own. TdmPrevisao and TdmFaseLicitacao each edit one in-memory table: incluir or alterar
 * sets Condicao and records the original key, salvar or confirmar checks the row and applies it
 * with aplicaNumaTransacao, then iniciaForm reloads and the cursor returns to the saved row.
 * fechar discards whatever was being typed.
 */
#include "registries/licitacao.h"

#include "engine/formata.h"

#include <QHash>

namespace licitacao_cadastro {

QString completaProcesso(const QString &digitado, const QString &mexer) {
    const QString texto = digitado.trimmed();
    // Empty input or a lone slash gives an empty result, which callers treat as no procedure
    // given.
    if (texto.isEmpty() || texto == u"/") return {};
    const qsizetype barra = texto.indexOf(u'/');
    const QString numero = somenteNumeros(barra < 0 ? texto : texto.left(barra));
    QString ano = barra < 0 ? QString() : somenteNumeros(texto.mid(barra + 1));
    // With no year typed, the year comes from the exercise: mexer "2024" gives "24", so "15"
    // becomes zerosEsquerda of "15" to 6, a slash, and zerosEsquerda of "24" to 2.
    if (ano.isEmpty()) ano = mexer.mid(2, 2);
    return zerosEsquerda(numero, 6) + u'/' + zerosEsquerda(ano, 2);
}

std::optional<int> buscaNumlic(fb::Transacao &tr, const QString &processo) {
    const Valor v = fb::escalar(tr, QStringLiteral("SELECT NUMLIC FROM CADLIC WHERE PROCLIC = ?"), {processo});
    // A process number with no procedure gives nullopt rather than 0.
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
        // Delete then insert replaces any forecast of the same procedure and allocation, so a
        // repeated save never duplicates it.
        fb::Comando apaga(tr, QStringLiteral("DELETE FROM CADPRO_FICHA_PREVISTA WHERE NUMLIC = ? AND FICHA = ?"));
        apaga.ligaTodos({p.numlic, p.ficha}).executa();
        // Selecting from RDB$DATABASE yields exactly one row; ELEMENTO and DESDOBRO are copied
        // from the DESDIS row of the allocation, and are null when there is none.
        fb::Comando insere(tr, QStringLiteral("INSERT INTO CADPRO_FICHA_PREVISTA (NUMLIC, FICHA, ELEMENTO, DESDOBRO, VALOR)"
                                              " SELECT ?, ?, (SELECT ELEMENTO FROM DESDIS WHERE FICHA = ?),"
                                              " (SELECT DESDOBRO FROM DESDIS WHERE FICHA = ?), ? FROM RDB$DATABASE"));
        insere.ligaTodos({p.numlic, p.ficha, p.ficha, p.ficha, p.valor}).executa();
        // Every item of the procedure takes the allocation, in the same transaction as the
        // forecast.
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

RecusaResponsavel recusaResponsavel(fb::Transacao &tr, const ResponsavelFase &r, const ResponsavelFase *original) {
    // Checks run in this order and stop at the first; the second value names the field that should
    // take focus, which confirmar turns into a control name.
    if (r.empresa <= 0) return {QStringLiteral("Campo Entidade Obrigatório!"), QStringLiteral("EMPRESA")};
    if (!r.inicio.isValid()) return {QStringLiteral("Campo Data Inicial Obrigatório!"), QStringLiteral("DTINI")};
    if (!r.fim.isValid()) return {QStringLiteral("Campo Data Final Obrigatório!"), QStringLiteral("DTFIM")};
    // The phase must be one of 0 to 9, the positions of the fases() list.
    if (r.fase < 0 || r.fase > 9) return {QStringLiteral("Campo Fase Obrigatório!"), QStringLiteral("FASE")};
    if (r.codif <= 0) return {QStringLiteral("Campo Responsável pela Fase Obrigatório!"), QStringLiteral("CODIF")};
    // Refused when the end date precedes the start date; equal dates pass.
    if (r.fim < r.inicio) return {QStringLiteral("Data Inicial não pode ser menor que a Data Final!"), QStringLiteral("DTFIM")};
    // A registered period overlaps the new one when it holds its start or its end, or lies inside it.
    QString sql = QStringLiteral("SELECT FIRST 1 CODIF FROM TCEMG_RESPFASELIC WHERE EMPRESA = ? AND FASE = ?"
                                 " AND CODIF <> ? AND DTINI <= ? AND DTFIM >= ?");
    // FASE is bound as text, so phase 3 is compared as "3"; the CODIF <> ? condition means the
    // same person may hold overlapping periods.
    QVector<Valor> parametros{r.empresa, QString::number(r.fase), r.codif, r.fim, r.inicio};
    if (original) {
        // When editing, the row as it was before the edit is left out, so it never clashes with
        // itself; IS NOT DISTINCT FROM also matches rows whose dates are null.
        sql += QStringLiteral(" AND NOT (EMPRESA = ? AND FASE = ? AND CODIF = ? AND DTINI IS NOT DISTINCT FROM ?"
                              " AND DTFIM IS NOT DISTINCT FROM ?)");
        parametros << original->empresa << QString::number(original->fase) << original->codif << original->inicio << original->fim;
    }
    // Of several overlapping rows, the one that starts earliest names the responsible in the
    // message.
    const Valor outro = fb::escalar(tr, sql + QStringLiteral(" ORDER BY DTINI"), parametros);
    if (!outro.nulo())
        return {QStringLiteral("Responsável  ") + outro.texto() + QStringLiteral("  já registrado para esse intervalo! "), QStringLiteral("DTINI")};
    return {};
}

QString verificaResponsavel(fb::Transacao &tr, const ResponsavelFase &r, const ResponsavelFase *original) {
    return recusaResponsavel(tr, r, original).mensagem;
}

bool salvaResponsavel(fb::Banco &banco, const ResponsavelFase &r, QString &erro) {
    fb::Transacao tr(banco);
    try {
        // Validation and insert share one transaction, so a refused check rolls back with nothing
        // written.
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

// ------------------------------------------------------------------------------------------ TdmPrevisao

namespace {

const DestinoAlteracoes DestinoPrevisao{QStringLiteral("CADPRO_FICHA_PREVISTA"), {QStringLiteral("NUMLIC"), QStringLiteral("FICHA")}};
const DestinoAlteracoes DestinoFases{QStringLiteral("TCEMG_RESPFASELIC"), {}};

// Reads a value through its text: null, blank or non-numeric gives 0, so " 12 " gives 12 and "abc"
// gives 0.
int64_t inteiroOuZero(const Valor &v) {
    if (v.nulo()) return 0;
    bool ok = false;
    const int64_t n = v.texto().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

TdmPrevisao::TdmPrevisao(TDM &tdm) : TdmBase(tdm) {}
TdmPrevisao::TdmPrevisao(fb::Banco &conexao) : TdmBase(conexao) {}

void TdmPrevisao::iniciaForm() {
    // VALOR is cast to two decimals; the LEFT JOIN keeps forecasts whose procedure is missing from
    // CADLIC, with PROCLIC null.
    abreConsulta(CdsPrevisao, QStringLiteral("SELECT P.FICHA, P.ELEMENTO, P.DESDOBRO, P.SUBDESDOBRO, P.BALCO_TCE,"
                                             " CAST(P.VALOR AS NUMERIC(18,2)) AS VALOR, P.NUMLIC,"
                                             " C.PROCLIC FROM CADPRO_FICHA_PREVISTA P LEFT JOIN CADLIC C ON C.NUMLIC = P.NUMLIC"
                                             " ORDER BY C.PROCLIC, P.NUMLIC, P.FICHA"));
    CdsPrevisao.primeiro();
    Condicao = tCondicao::tConsultando;
}

QString TdmPrevisao::exercicio() {
    // Read once per module, then cached; any MEXER that is not four characters falls back to the
    // current year.
    if (exercicio_.isEmpty()) {
        Tabela t;
        abreConsulta(t, QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI"));
        exercicio_ = t.vazio() ? QString() : t.texto(QStringLiteral("MEXER")).trimmed();
        if (exercicio_.size() != 4) exercicio_ = QString::number(QDate::currentDate().year());
    }
    return exercicio_;
}

void TdmPrevisao::incluir() {
    LimparMsgs();
    CdsPrevisao.anexa();
    // Zeroed originals make the duplicate check in salvar run for every new row, since a valid
    // row's NUMLIC is above 0.
    numlicOriginal_ = fichaOriginal_ = 0;
    Condicao = tCondicao::tIncluindo;
}

bool TdmPrevisao::alterar() {
    LimparMsgs();
    if (CdsPrevisao.eof()) {
        MsgErro = QStringLiteral("Não há Registros para Alterar!");
        return false;
    }
    // The key as it was before editing, so salvar skips the duplicate check when neither NUMLIC
    // nor FICHA changed.
    numlicOriginal_ = inteiroOuZero(CdsPrevisao.valor(QStringLiteral("NUMLIC")));
    fichaOriginal_ = inteiroOuZero(CdsPrevisao.valor(QStringLiteral("FICHA")));
    Condicao = tCondicao::tAlterando;
    return true;
}

bool TdmPrevisao::recusa(const QString &mensagem, const QString &foco) {
    MsgErro = mensagem;
    ComponenteFocus = foco;
    return false;
}

QString TdmPrevisao::buscaNumlic(const QString &processo) {
    const QString completo = licitacao_cadastro::completaProcesso(processo, exercicio());
    // With no current row, only the completed text is returned and nothing is written.
    if (CdsPrevisao.eof()) return completo;
    Tabela t;
    if (!completo.isEmpty())
        abreConsulta(t, QStringLiteral("SELECT NUMLIC, PROCLIC FROM CADLIC WHERE PROCLIC = ?"), {Valor(completo)});
    if (!t.vazio()) {
        CdsPrevisao.define(QStringLiteral("NUMLIC"), t.valor(QStringLiteral("NUMLIC")));
        CdsPrevisao.define(QStringLiteral("PROCLIC"), t.valor(QStringLiteral("PROCLIC")));
    } else {
        // A process number not found leaves NUMLIC 0 and PROCLIC null on the row, which salvar
        // then refuses.
        CdsPrevisao.define(QStringLiteral("NUMLIC"), Valor(0));
        CdsPrevisao.define(QStringLiteral("PROCLIC"), Valor());
    }
    return completo;
}

QString TdmPrevisao::pegaProclic() const {
    if (CdsPrevisao.eof()) return {};
    return CdsPrevisao.texto(QStringLiteral("PROCLIC"));
}

bool TdmPrevisao::buscaElemDesdobro(int64_t ficha) {
    Tabela t;
    // An allocation of 0 or less runs no query.
    if (ficha > 0) abreConsulta(t, QStringLiteral("SELECT ELEMENTO, DESDOBRO FROM DESDIS WHERE FICHA = ?"), {Valor(ficha)});
    if (CdsPrevisao.eof()) return !t.vazio();
    // ELEMENTO and DESDOBRO are overwritten on every call, and cleared when the allocation is not
    // found.
    CdsPrevisao.define(QStringLiteral("ELEMENTO"), t.vazio() ? Valor() : t.valor(QStringLiteral("ELEMENTO")));
    CdsPrevisao.define(QStringLiteral("DESDOBRO"), t.vazio() ? Valor() : t.valor(QStringLiteral("DESDOBRO")));
    return !t.vazio();
}

bool TdmPrevisao::salvar(const QString &processo) {
    LimparMsgs();
    // Saving is only possible from incluir or alterar, and with a current row.
    if (CdsPrevisao.eof() || (!Incluindo() && !Alterando())) return recusa(QStringLiteral("Não há Registros para Alterar!"), {});
    // Resolves the typed process number and writes NUMLIC and PROCLIC into the row before the
    // checks read them.
    const QString completo = buscaNumlic(processo);
    if (completo.isEmpty()) return recusa(QStringLiteral("Informe uma licitação/dispensa!!!"), FocoProcesso);
    const int64_t numlic = inteiroOuZero(CdsPrevisao.valor(QStringLiteral("NUMLIC")));
    // A forecast of no procedure would be read by no file: it is refused, with the number kept.
    if (numlic <= 0) return recusa(QStringLiteral("Licitação/dispensa ") + completo + QStringLiteral(" não encontrada!"), FocoProcesso);
    const int64_t ficha = inteiroOuZero(CdsPrevisao.valor(QStringLiteral("FICHA")));
    if (ficha <= 0) return recusa(QStringLiteral("Campo Ficha Obrigatório!"), FocoFicha);
    // The allocation is set on every item of the procedure: an allocation row that does not exist is
    // refused before it reaches them.
    if (!buscaElemDesdobro(ficha)) return recusa(QStringLiteral("Ficha ") + QString::number(ficha) + QStringLiteral(" não encontrada!"), FocoFicha);
    if (numlic != numlicOriginal_ || ficha != fichaOriginal_) {
        Tabela t;
        abreConsulta(t, QStringLiteral("SELECT COUNT(*) AS N FROM CADPRO_FICHA_PREVISTA WHERE NUMLIC = ? AND FICHA = ?"), {Valor(numlic), Valor(ficha)});
        if (t.inteiro(QStringLiteral("N")) > 0)
            return recusa(QStringLiteral("A ficha ") + QString::number(ficha) + QStringLiteral(" já está prevista para esta licitação/dispensa!"),
                          FocoFicha);
    }
    CdsPrevisao.posta();
    // The CADPROLIC update runs inside the hook given to aplicaNumaTransacao, together with the
    // forecast rows.
    const QString detalhe = aplicaNumaTransacao({{&CdsPrevisao, DestinoPrevisao}}, [this, numlic, ficha] {
        executaComando(QStringLiteral("UPDATE CADPROLIC SET FICHA = ? WHERE NUMLIC = ?"), {Valor(ficha), Valor(numlic)});
    });
    // Erros above 0 marks a failed save; the detail, when there is one, goes on a second line of
    // MsgErro.
    if (Erros > 0) {
        MsgErro = QStringLiteral("Erro ao Gravar o Registro!");
        if (!detalhe.isEmpty()) MsgErro += u'\n' + detalhe;
        return false;
    }
    CdsPrevisao.confirmaAlteracoes();
    Condicao = tCondicao::tConsultando;
    iniciaForm();
    // After the reload, the cursor looks for the saved procedure and allocation, and falls back to
    // the first row when it is gone.
    for (CdsPrevisao.primeiro(); !CdsPrevisao.eof(); CdsPrevisao.proximo())
        if (CdsPrevisao.inteiro(QStringLiteral("NUMLIC")) == numlic && CdsPrevisao.inteiro(QStringLiteral("FICHA")) == ficha) break;
    if (CdsPrevisao.eof()) CdsPrevisao.primeiro();
    return true;
}

bool TdmPrevisao::podeExcluir() { return podeExcluirLinha(CdsPrevisao); }

bool TdmPrevisao::excluir() { return excluiLinha(CdsPrevisao, DestinoPrevisao); }

void TdmPrevisao::fechar() {
    LimparMsgs();
    // Drops the changes not yet saved and returns to consulting.
    CdsPrevisao.desfazAlteracoes();
    CdsPrevisao.primeiro();
    Condicao = tCondicao::tConsultando;
}

// ------------------------------------------------------------------------------------ TdmFaseLicitacao

TdmFaseLicitacao::TdmFaseLicitacao(TDM &tdm) : TdmBase(tdm) {}
TdmFaseLicitacao::TdmFaseLicitacao(fb::Banco &conexao) : TdmBase(conexao) {}

const QStringList &TdmFaseLicitacao::fases() {
    // The item at position n is phase n, matching the 0 to 9 range that recusaResponsavel accepts.
    static const QStringList l = {
        QStringLiteral("0 - Responsável pela aprovação do pedido de adesão;"),
        QStringLiteral("1 - Autorização para abertura do procedimento licitatório;"),
        QStringLiteral("2 - Emissão do edital;"),
        QStringLiteral("3 - Pesquisa de preços;"),
        QStringLiteral("4 - Informação de existência de recursos orçamentários;"),
        QStringLiteral("5 - Condução do procedimento licitatório;"),
        QStringLiteral("6 - Homologação;"),
        QStringLiteral("7 - Adjudicação;"),
        QStringLiteral("8 - Publicação em órgão Oficial;"),
        QStringLiteral("9 - Avaliação de Bens;"),
    };
    return l;
}

void TdmFaseLicitacao::iniciaForm() {
    // The LEFT JOIN keeps responsibles whose CODIF has no DESFOR row, with NOME null.
    abreConsulta(CdsFases, QStringLiteral("SELECT R.EMPRESA, R.FASE, R.CODIF, R.DTINI, R.DTFIM, D.NOME FROM TCEMG_RESPFASELIC R"
                                          " LEFT JOIN DESFOR D ON D.CODIF = R.CODIF ORDER BY R.EMPRESA, R.FASE, R.DTINI, R.CODIF"));
    CdsFases.primeiro();
    Condicao = tCondicao::tConsultando;
}

void TdmFaseLicitacao::incluir() {
    LimparMsgs();
    CdsFases.anexa();
    // With no original, the overlap check compares the new row against every registered period.
    original_.reset();
    Condicao = tCondicao::tIncluindo;
}

namespace {
licitacao_cadastro::ResponsavelFase linhaFase(const Tabela &t) {
    licitacao_cadastro::ResponsavelFase r;
    r.empresa = int(inteiroOuZero(t.valor(QStringLiteral("EMPRESA"))));
    const QString fase = t.texto(QStringLiteral("FASE")).trimmed();
    // FASE is kept as text; only a single digit is read, so "3" gives 3, while "10" or empty gives
    // -1 and is refused as a missing phase.
    r.fase = fase.size() == 1 && fase[0].isDigit() ? fase[0].digitValue() : -1;
    r.codif = int(inteiroOuZero(t.valor(QStringLiteral("CODIF"))));
    r.inicio = t.data(QStringLiteral("DTINI"));
    r.fim = t.data(QStringLiteral("DTFIM"));
    return r;
}
} // namespace

bool TdmFaseLicitacao::alterar() {
    LimparMsgs();
    if (CdsFases.eof()) {
        MsgErro = QStringLiteral("Não há Registros para Alterar!");
        return false;
    }
    // The row as it was before editing, needed both to leave it out of the overlap check and
    // because the table has no key of its own.
    original_ = linhaFase(CdsFases);
    Condicao = tCondicao::tAlterando;
    return true;
}

bool TdmFaseLicitacao::recusa(const QString &mensagem, const QString &foco) {
    MsgErro = mensagem;
    ComponenteFocus = foco;
    return false;
}

bool TdmFaseLicitacao::confirmar() {
    LimparMsgs();
    if (CdsFases.eof() || (!Incluindo() && !Alterando())) return recusa(QStringLiteral("Não há Registros para Alterar!"), {});
    const licitacao_cadastro::ResponsavelFase r = linhaFase(CdsFases);
    licitacao_cadastro::RecusaResponsavel recusada;
    {
        // The check runs in its own transaction, which ends at the closing brace before the save
        // starts.
        fb::Transacao tr(Conexao(), true);
        recusada = licitacao_cadastro::recusaResponsavel(tr, r, original_ ? &*original_ : nullptr);
    }
    if (!recusada.mensagem.isEmpty()) {
        static const QHash<QString, QString> foco = {{QStringLiteral("EMPRESA"), FocoEmpresa}, {QStringLiteral("DTINI"), FocoInicio},
                                                     {QStringLiteral("DTFIM"), FocoFim},       {QStringLiteral("FASE"), FocoFase},
                                                     {QStringLiteral("CODIF"), FocoPessoa}};
        // A field code missing from the map gives an empty focus.
        return recusa(recusada.mensagem, foco.value(recusada.campo));
    }
    CdsFases.posta();
    const QString detalhe = aplicaNumaTransacao({{&CdsFases, DestinoFases}});
    if (Erros > 0) {
        MsgErro = QStringLiteral("Erro ao Gravar o Registro!");
        if (!detalhe.isEmpty()) MsgErro += u'\n' + detalhe;
        return false;
    }
    CdsFases.confirmaAlteracoes();
    original_.reset();
    Condicao = tCondicao::tConsultando;
    iniciaForm();
    // With no key column, the saved row is found again by comparing all five fields.
    for (CdsFases.primeiro(); !CdsFases.eof(); CdsFases.proximo()) {
        const auto l = linhaFase(CdsFases);
        if (l.empresa == r.empresa && l.fase == r.fase && l.codif == r.codif && l.inicio == r.inicio && l.fim == r.fim) break;
    }
    if (CdsFases.eof()) CdsFases.primeiro();
    return true;
}

bool TdmFaseLicitacao::podeExcluir() { return podeExcluirLinha(CdsFases); }

bool TdmFaseLicitacao::excluir() { return excluiLinha(CdsFases, DestinoFases); }

void TdmFaseLicitacao::fechar() {
    LimparMsgs();
    CdsFases.desfazAlteracoes();
    original_.reset();
    CdsFases.primeiro();
    Condicao = tCondicao::tConsultando;
}

bool TdmFaseLicitacao::entidadeExiste(int64_t empresa) {
    // An entity number of 0 or less is never looked up.
    if (empresa <= 0) return false;
    Tabela t;
    abreConsulta(t, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = ?"), {Valor(empresa)});
    return !t.vazio();
}

QString TdmFaseLicitacao::nomePessoa(int64_t codif) {
    if (codif <= 0) return {};
    Tabela t;
    // Only a DESFOR row with CODTIP '02' gives a name; any other code gives an empty text.
    abreConsulta(t, QStringLiteral("SELECT NOME FROM DESFOR WHERE CODIF = ? AND CODTIP = '02'"), {Valor(codif)});
    return t.vazio() ? QString() : t.texto(QStringLiteral("NOME"));
}
