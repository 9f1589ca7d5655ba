/*
 * Keeps the school routes of cdsRotas in step with ROTAS_ESCOLARES and searches vehicles by plate
 * or model. A search fills the table and leaves Condicao in tConsultando. inserir or alterar must
 * come before salvar, which checks the required fields and applies the pending change through
 * aplicaNumaTransacao with DestinoRotas. excluir uses the same transaction path, and each failure
 * is reported through Erros and MsgErro.
 */
#include "registries/rotas.h"

#include "data/tdm.h"

namespace {

// Changes of cdsRotas are written to ROTAS_ESCOLARES with CODIGO as the column that identifies
// each row, for saves and deletes alike.
const DestinoAlteracoes DestinoRotas{QStringLiteral("ROTAS_ESCOLARES"), {QStringLiteral("CODIGO")}};

// A required field counts as missing when it is null or only blanks, so a plate typed as spaces is
// refused like an empty one.
bool vazio(const Valor &v) { return v.nulo() || v.texto().trimmed().isEmpty(); }

} // namespace

TdmRotasEscolares::TdmRotasEscolares(TDM &tdm) : TdmBase(tdm) {}
TdmRotasEscolares::TdmRotasEscolares(fb::Banco &conexao) : TdmBase(conexao) {}

void TdmRotasEscolares::iniciaForm() { pesquisar({}, {}, {}); }

void TdmRotasEscolares::pesquisar(const QString &codigo, const QString &placa, const QString &nome) {
    // The 1=1 lets each filter append its own AND without checking whether it is the first;
    // parameters are pushed in the same order as their placeholders.
    QString sql = QStringLiteral(" SELECT * FROM ROTAS_ESCOLARES WHERE 1=1 ");
    QVector<Valor> p;
    if (!codigo.trimmed().isEmpty()) {
        // The code is compared as text with a trailing wildcard, so "12" finds 12, 120 and 1234.
        sql += QStringLiteral(" AND CAST(CODIGO AS VARCHAR(12)) LIKE CAST(? AS VARCHAR(300)) ");
        p << Valor(codigo.trimmed() + u'%');
    }
    if (!placa.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND PLACA LIKE CAST(? AS VARCHAR(300)) ");
        p << Valor(u'%' + placa.trimmed() + u'%');
    }
    if (!nome.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND NOME_ESTAB LIKE CAST(? AS VARCHAR(300)) ");
        p << Valor(u'%' + nome.trimmed() + u'%');
    }
    abreConsulta(cdsRotas, sql + QStringLiteral(" ORDER BY 1 "), p);
    cdsRotas.primeiro();
    Condicao = tCondicao::tConsultando;
}

void TdmRotasEscolares::inserir() {
    LimparMsgs();
    // The new row stays pending in cdsRotas until salvar applies it or cancelar drops it.
    cdsRotas.anexa();
    cdsRotas.define(QStringLiteral("CODIGO"), Valor(0));
    Condicao = tCondicao::tIncluindo;
}

bool TdmRotasEscolares::alterar() {
    LimparMsgs();
    if (cdsRotas.eof()) {
        MsgErro = QStringLiteral("Não há nenhum registro selecionado!");
        return false;
    }
    Condicao = tCondicao::tAlterando;
    return true;
}

// Sets the message and the control to focus and returns false, so salvar can return its result
// directly.
bool TdmRotasEscolares::recusa(const QString &mensagem, const QString &foco) {
    MsgErro = mensagem;
    ComponenteFocus = foco;
    return false;
}

bool TdmRotasEscolares::salvar() {
    LimparMsgs();
    // Without inserir or alterar first, for instance after cancelar or a search, Condicao is
    // tConsultando and the save is refused.
    if (cdsRotas.eof() || (!Incluindo() && !Alterando())) {
        MsgErro = QStringLiteral("Não há nenhum registro selecionado!");
        return false;
    }
    // Checked in this order and only the first missing field is reported: with MES and PLACA both
    // blank the message is "Informe o Mês!" and the focus cbMes.
    const struct {
        const char *campo, *mensagem;
        const QString &foco;
    } obrigatorios[] = {
        {"MES", "Informe o Mês!", FocoMes},
        {"PLACA", "Informe o Veículo(Placa)!", FocoPlaca},
        {"TURNO", "Informe o Turno!", FocoTurno},
        {"NOME_ESTAB", "Informe o Nome do Estabelecimento de Ensino!", FocoNome},
        {"LOCALIDADE", "Informe a Localidade do Estabelecimento de Ensino!", FocoLocalidade},
        {"QTD_DIAS", "Informe a quantidade de dias rodados pelo veículo no mês!", FocoDias},
        {"DISTANCIA", "Informe a distância total percorrida pelo veículo no mês!", FocoDistancia},
        {"NRO_PASSAG", "Informe a quantidade de passageiros transportados pelo veículo no mês!", FocoPassageiros},
    };
    for (const auto &o : obrigatorios)
        if (vazio(cdsRotas.valor(QString::fromLatin1(o.campo)))) return recusa(QString::fromUtf8(o.mensagem), o.foco);

    // aplicaNumaTransacao reports failure by raising Erros, so it is reset here and read right
    // after; the returned text is the detail shown to the operator.
    Erros = 0;
    const QString detalhe = aplicaNumaTransacao({{&cdsRotas, DestinoRotas}}, [this] { cdsRotas.posta(); });
    // On failure the pending row and Condicao are kept, so the operator can correct the row and
    // save again.
    if (Erros > 0) {
        MsgErro = QStringLiteral("Erro ao salvar o registro!\n") + detalhe;
        return false;
    }
    cdsRotas.confirmaAlteracoes();
    Condicao = tCondicao::tConsultando;
    MsgSucesso = QStringLiteral("Registro salvo com sucesso!");
    return true;
}

bool TdmRotasEscolares::podeExcluir() {
    LimparMsgs();
    if (cdsRotas.eof()) {
        MsgErro = QStringLiteral("Selecione um registro!");
        return false;
    }
    MsgPergunta = QStringLiteral("Deseja realmente excluir esse registro?");
    return true;
}

bool TdmRotasEscolares::excluir() {
    // The question left in MsgPergunta is cleared by the next line, so the screen must ask before
    // calling excluir.
    if (!podeExcluir()) return false;
    LimparMsgs();
    Erros = 0;
    const QString detalhe = aplicaNumaTransacao({{&cdsRotas, DestinoRotas}}, [this] { cdsRotas.apaga(); });
    if (Erros > 0) {
        // A refused delete restores the row in cdsRotas, so the grid still shows what the table
        // holds.
        cdsRotas.desfazAlteracoes();
        MsgErro = QStringLiteral("Erro ao excluir o registro!\n") + detalhe;
        return false;
    }
    cdsRotas.confirmaAlteracoes();
    Condicao = tCondicao::tConsultando;
    return true;
}

void TdmRotasEscolares::cancelar() {
    LimparMsgs();
    cdsRotas.desfazAlteracoes();
    cdsRotas.primeiro();
    Condicao = tCondicao::tConsultando;
}

bool TdmRotasEscolares::placaExiste(const QString &placa) {
    Tabela t;
    // Exact match on the trimmed plate; any returned row means the vehicle exists.
    abreConsulta(t, QStringLiteral("select placa from veiculo where placa = ?"), {Valor(placa.trimmed())});
    return !t.vazio();
}

const QStringList &TdmRotasEscolares::meses() {
    // Built once on the first call and returned by reference for the life of the program.
    static const QStringList l = {
        QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
        QStringLiteral("04 - Abril"),   QStringLiteral("05 - Maio"),      QStringLiteral("06 - Junho"),
        QStringLiteral("07 - Julho"),   QStringLiteral("08 - Agosto"),    QStringLiteral("09 - Setembro"),
        QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"),  QStringLiteral("12 - Dezembro"),
    };
    return l;
}

const QStringList &TdmRotasEscolares::turnos() {
    static const QStringList l = {
        QStringLiteral("01 - Manhã"),         QStringLiteral("02 - Tarde"),         QStringLiteral("03 - Noite"),
        QStringLiteral("04 - Manhã e Tarde"), QStringLiteral("05 - Manhã e Noite"), QStringLiteral("06 - Tarde e Noite"),
        QStringLiteral("07 - Manhã, Tarde e Noite"),
    };
    return l;
}

TdmPesqVeiculo::TdmPesqVeiculo(TDM &tdm) : TdmBase(tdm) {}
TdmPesqVeiculo::TdmPesqVeiculo(fb::Banco &conexao) : TdmBase(conexao) {}

// Same filtering as the route search: blank texts add no condition, the others match anywhere in
// the column.
void TdmPesqVeiculo::pesquisar(const QString &placa, const QString &modelo) {
    QString sql = QStringLiteral(" select placa, modelo from veiculo where 1=1 ");
    QVector<Valor> p;
    if (!placa.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND PLACA LIKE CAST(? AS VARCHAR(300)) ");
        p << Valor(u'%' + placa.trimmed() + u'%');
    }
    if (!modelo.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND MODELO LIKE CAST(? AS VARCHAR(300)) ");
        p << Valor(u'%' + modelo.trimmed() + u'%');
    }
    abreConsulta(cdsVeiculos, sql + QStringLiteral(" ORDER BY 1 "), p);
    cdsVeiculos.primeiro();
}
