/*
 * Lets the operator type the court's code of each treasury account in DESCON. `iniciaForm` opens
 * the table once. `salvar` first asks `codigoRepetido` whether a changed row shares a code with
 * another account of the same entity. Only then does it apply the pending rows in one transaction,
 * keyed on CONTA, and mark them applied once nothing was refused. `teclaAceita` and `codigoAceito`
 * keep the typed code to digits.
 */
#include "registries/contabancaria.h"

#include "engine/formata.h"

#include <QDebug>
#include <QHash>
#include <QVector>

namespace {
// DESCON rows are written back and found again by their CONTA value.
const DestinoAlteracoes DestinoDescon{QStringLiteral("DESCON"), {QStringLiteral("CONTA")}};
} // namespace

TdmContaBancaria::TdmContaBancaria(TDM &tdm) : TdmBase(tdm) {}

TdmContaBancaria::TdmContaBancaria(fb::Banco &conexao) : TdmBase(conexao) {}

void TdmContaBancaria::iniciaForm() {
    // Opening only when closed keeps the pending edits when the form is shown again.
    if (cdsDesCon.aberta()) return;
    abreConsulta(cdsDesCon, QStringLiteral("select * from DESCON order by CONTA"));
}

QString TdmContaBancaria::codigoRepetido() const {
    const int cEmpresa = cdsDesCon.indiceCampo(QStringLiteral("EMPRESA"));
    const int cConta = cdsDesCon.indiceCampo(QStringLiteral("CONTA"));
    const int cCodigo = cdsDesCon.indiceCampo(QStringLiteral("CODIGO_TCE"));
    // Without the account or code column there is nothing to compare, so nothing is refused;
    // without EMPRESA every account falls in one entity.
    if (cConta < 0 || cCodigo < 0) return {};
    // The code each account is known by at the court: its own, else its number (as the files write it).
    struct Conta {
        QString empresa, conta, codigo;
        bool alterada;
    };
    QVector<Conta> contas;
    for (const Tabela::Linha &l : cdsDesCon.linhas()) {
        // Deleted rows no longer claim their code.
        if (l.estado == EstadoLinha::Apagada) continue;
        const QString conta = l.valores.value(cConta).texto().trimmed();
        const QString codigo = l.valores.value(cCodigo).texto().trimmed();
        contas.append({cEmpresa < 0 ? QString() : l.valores.value(cEmpresa).texto().trimmed(), conta,
                       codigo.isEmpty() ? conta : codigo, l.estado != EstadoLinha::Inalterada});
    }
    QHash<QString, int> primeira; // entity and code -> first account with it
    for (int i = 0; i < contas.size(); ++i) {
        // The 0x1f separator keeps entity "1" with code "23" apart from entity "12" with code "3".
        const QString chave = contas[i].empresa + QChar(0x1f) + contas[i].codigo;
        auto it = primeira.constFind(chave);
        if (it == primeira.constEnd()) {
            primeira.insert(chave, i);
            continue;
        }
        const Conta &outra = contas[it.value()];
        // Codes repeated before anything was typed are not what this save is about.
        if (!contas[i].alterada && !outra.alterada) continue;
        // The changed account is named first. If unchanged account 10 holds code 55 and account 20
        // is typed with 55, the text says code 55 of account 20 is used by account 10. Only the
        // first repeat found is reported.
        const Conta &digitada = contas[i].alterada ? contas[i] : outra;
        const Conta &existente = contas[i].alterada ? outra : contas[i];
        return QStringLiteral("O Cod. TCE \"%1\" da conta %2 já é usado pela conta %3 da mesma entidade.")
            .arg(digitada.codigo, digitada.conta, existente.conta);
    }
    return {};
}

bool TdmContaBancaria::salvar() {
    LimparMsgs();
    Erros = 0;
    if (const QString repetido = codigoRepetido(); !repetido.isEmpty()) {
        MsgErro = repetido;
        // The grid takes the focus because the codes are typed in it.
        ComponenteFocus = QStringLiteral("DBGrid1");
        return false;
    }
    if (cdsDesCon.temAlteracoes()) {
        const QString detalhe = aplicaNumaTransacao({{&cdsDesCon, DestinoDescon}});
        // `Erros` was reset above and is counted by `aplicaNumaTransacao`; `confirmaAlteracoes` is
        // skipped, so the rows stay pending for another attempt.
        if (Erros > 0) {
            qWarning().noquote() << "Bank account codes not saved:" << detalhe;
            MsgErro = detalhe;
            return false;
        }
        cdsDesCon.confirmaAlteracoes();
    }
    MsgSucesso = QStringLiteral("Alteração Salva Com Sucesso!");
    return true;
}

bool TdmContaBancaria::teclaAceita(int tecla, QChar caractere) {
    // Control keys pass whatever character they carry.
    if (tecla == Qt::Key_Backspace || tecla == Qt::Key_Return || tecla == Qt::Key_Enter) return true;
    return caractere >= u'0' && caractere <= u'9';
}

QString TdmContaBancaria::codigoAceito(const QString &texto) { return somenteNumeros(texto); }
