/*
 * Edits the suite's entities (TABEMPRESA) and the installation record (CADCLI) from one screen.
 * `iniciaForm` rolls back the connection's transaction, reopens both tables and returns to the
 * entity shown before. `confirmar` checks the CNPJ and CPF columns of the current entity, then
 * applies the entity and then the installation record in one transaction. `fechar` drops the edits
 * and rolls back. After a commit, the program's copy of the installation record is reloaded when a
 * database module is bound.
 */
#include "registries/entidade.h"

#include "data/tdm.h"
#include "engine/documento.h"
#include "engine/formata.h"

#include <QtDebug>

namespace {

// Entity rows are written back and found again by EMPRESA.
const DestinoAlteracoes DestinoEntidade{QStringLiteral("TABEMPRESA"), {QStringLiteral("EMPRESA")}};
// CADCLI has no key: its single row is found by its original values.
const DestinoAlteracoes DestinoCliente{QStringLiteral("CADCLI"), {}};

} // namespace

TdmCadEntidade::TdmCadEntidade(TDM &tdm) : TdmBase(tdm) {}


TdmCadEntidade::TdmCadEntidade(fb::Banco &conexao) : TdmBase(conexao) {}

// Built once, on the first call; this order is the order in which `validaDocumentos` checks and
// stops.
const QList<TdmCadEntidade::CampoDocumento> &TdmCadEntidade::documentos() {
    static const QList<CampoDocumento> campos = {
        {QStringLiteral("ENTIDADE"), QStringLiteral("CGC"), TipoDocumento::CNPJ},
        {QStringLiteral("GESTOR"), QStringLiteral("CPF_GESTOR"), TipoDocumento::CPF},
        {QStringLiteral("AUTORIDADE"), QStringLiteral("CPF_AUTORID"), TipoDocumento::CPF},
        {QStringLiteral("CONTADOR"), QStringLiteral("CPF_CONT"), TipoDocumento::CPF},
        {QStringLiteral("TESOUREIRO"), QStringLiteral("CPF_TESOU"), TipoDocumento::CPF},
        {QStringLiteral("AUTORIZADOR DE DESPESA"), QStringLiteral("CPF_ORDENA"), TipoDocumento::CPF},
        {QStringLiteral("SECRETÁRIO DE FINANÇAS"), QStringLiteral("CPF_FINAN"), TipoDocumento::CPF},
    };
    return campos;
}

bool TdmCadEntidade::documentoValido(const QString &campo, const QString &valor) {
    LimparMsgs();
    for (const CampoDocumento &d : documentos()) {
        // Case-insensitive, so "cpf_gestor" matches CPF_GESTOR.
        if (d.campo.compare(campo, Qt::CaseInsensitive) != 0) continue;
        const QString nome = d.tipo == TipoDocumento::CPF ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
        // For column CPF_GESTOR the refusal reads "GESTOR: Campo CPF Inválido!" and focuses
        // "edCPF_GESTOR".
        return TdmBase::documentoValido(d.tipo, valor, d.papel + QStringLiteral(": Campo ") + nome + QStringLiteral(" Inválido!"),
                                        QStringLiteral("ed") + d.campo);
    }
    // A column that is not a document field has nothing to check.
    return true;
}

bool TdmCadEntidade::validaDocumentos() {
    LimparMsgs();
    // Without a current entity there is nothing to check, so the save may go on.
    if (!CdsEntidade.aberta() || CdsEntidade.eof()) return true;
    for (const CampoDocumento &d : documentos()) {
        const int i = CdsEntidade.indiceCampo(d.campo);
        // A column missing from the query is skipped; each check clears the messages, so only the
        // refused field's text remains.
        if (i >= 0 && !documentoValido(d.campo, CdsEntidade.valor(i).texto())) return false;
    }
    return true;
}

void TdmCadEntidade::iniciaForm() {
    LimparMsgs();
    // -1 marks "no entity to return to"; an entity with a negative number is therefore never
    // restored.
    int64_t atual = -1;
    if (CdsEntidade.aberta() && !CdsEntidade.eof() && !CdsEntidade.nulo(QStringLiteral("EMPRESA")))
        atual = CdsEntidade.inteiro(QStringLiteral("EMPRESA"));
    // `TD().desfaz()` runs before the queries, so the reopened tables hold what the database has
    // after that rollback.
    TD().desfaz();
    Tabela entidades, cliente;
    abreConsulta(entidades, QStringLiteral("select * from TABEMPRESA order by EMPRESA"));
    abreConsulta(cliente, QStringLiteral("select * from CADCLI"));
    CdsEntidade.substituiPor(std::move(entidades));
    CdsCliente.substituiPor(std::move(cliente));
    if (atual >= 0) localizaEmpresa(atual);
    Condicao = tCondicao::tConsultando;
}

bool TdmCadEntidade::localizaEmpresa(int64_t empresa) {
    const int campo = CdsEntidade.indiceCampo(QStringLiteral("EMPRESA"));
    if (campo < 0) return false;
    // Linear search comparing as integers; null numbers are skipped.
    for (int i = 0; i < CdsEntidade.quantidade(); ++i) {
        const Valor &v = CdsEntidade.valorEm(i, campo);
        if (!v.nulo() && v.inteiro() == empresa) {
            CdsEntidade.vaiPara(i);
            return true;
        }
    }
    return false;
}

bool TdmCadEntidade::alterar() {
    LimparMsgs();
    if (!CdsEntidade.aberta() || CdsEntidade.eof()) {
        MsgErro = QStringLiteral("Não há nenhuma entidade cadastrada para alterar!");
        return false;
    }
    Condicao = tCondicao::tAlterando;
    return true;
}

bool TdmCadEntidade::confirmar() {
    LimparMsgs();
    Erros = 0;
    // Nothing changed: back to browsing, with no check and no transaction.
    if (!CdsEntidade.temAlteracoes() && !CdsCliente.temAlteracoes()) {
        Condicao = tCondicao::tConsultando;
        return true;
    }
    if (!validaDocumentos()) return false;
    // The client record is not applied after a refused entity.
    const QString detalhe = aplicaNumaTransacao({{&CdsEntidade, DestinoEntidade}, {&CdsCliente, DestinoCliente}});
    // The database's detail goes only to the log; the screen gets the fixed text.
    if (Erros > 0) {
        qWarning().noquote() << "Entity not saved:" << detalhe;
        MsgErro = QStringLiteral("Erro ao Gravar o Registro!");
        return false;
    }
    // Both tables are marked applied only after the whole transaction succeeded.
    CdsEntidade.confirmaAlteracoes();
    CdsCliente.confirmaAlteracoes();
    Condicao = tCondicao::tConsultando;
    // The program's copy of the installation record shows the new number of inhabitants.
    if (tdm_) {
        try {
            tdm_->reabreCliente();
        } catch (const std::exception &e) {
            qWarning() << "Reloading the installation record failed:" << e.what();
        }
    }
    return true;
}

void TdmCadEntidade::fechar() {
    // The edits are dropped first; a failed rollback is only logged, so `fechar` does not throw
    // because of it.
    CdsEntidade.desfazAlteracoes();
    CdsCliente.desfazAlteracoes();
    try {
        TD().desfaz();
    } catch (const std::exception &e) {
        qWarning() << "Rolling back the entity transaction failed:" << e.what();
    }
    Condicao = tCondicao::tConsultando;
}

bool TdmCadEntidade::cpfValido(const QString &papel, const QString &valor, const QString &controle) {
    LimparMsgs();
    return TdmBase::documentoValido(TipoDocumento::CPF, valor, papel + QStringLiteral(": Campo CPF Inválido!"), controle);
}

// A blank text is returned unchanged; " 1" becomes "1" and then "01".
QString TdmCadEntidade::orgaoResponsavel(const QString &texto) {
    if (estaVazio(texto)) return texto;
    return zerosEsquerda(removeEspacos(texto), 2);
}
