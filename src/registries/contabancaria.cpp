#include "registries/contabancaria.h"

#include "engine/formata.h"

#include <QDebug>

namespace {
const DestinoAlteracoes DestinoDescon{QStringLiteral("DESCON"), {QStringLiteral("CONTA")}};
} // namespace

TdmContaBancaria::TdmContaBancaria(TDM &tdm) : TdmBase(tdm) {}

TdmContaBancaria::TdmContaBancaria(fb::Banco &conexao) : TdmBase(conexao) {}

void TdmContaBancaria::iniciaForm() {
    if (cdsDesCon.aberta()) return;
    abreConsulta(cdsDesCon, QStringLiteral("select * from DESCON order by CONTA"));
}

bool TdmContaBancaria::salvar() {
    LimparMsgs();
    Erros = 0;
    if (cdsDesCon.temAlteracoes()) {
        const QString detalhe = aplicaNumaTransacao({{&cdsDesCon, DestinoDescon}});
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
    if (tecla == Qt::Key_Backspace || tecla == Qt::Key_Return || tecla == Qt::Key_Enter) return true;
    return caractere >= u'0' && caractere <= u'9';
}

QString TdmContaBancaria::codigoAceito(const QString &texto) { return somenteNumeros(texto); }
