#include "registries/saldos_balancete.h"

#include <QFile>
#include <QFileInfo>

namespace saldos_balancete {

int grava(fb::Banco &banco, int mes, int ano, const QString &caminho, int empresa) {
    if (mes < 1 || mes > 12) throw ErroImportacao(QStringLiteral("Mês inválido: %1.").arg(mes));
    // A trial balance of the largest city is a few megabytes: anything that is not a regular file of a
    // sane size (a device, a pipe, a file of gigabytes) is not one, and is not read whole.
    const QFileInfo info(caminho);
    if (info.exists() && !info.isFile())
        throw ErroImportacao(QStringLiteral("\"%1\" não é um arquivo de balancete.").arg(caminho));
    if (info.size() > TamanhoMaximo)
        throw ErroImportacao(QStringLiteral("O arquivo \"%1\" é grande demais para um balancete (%2 MB).").arg(caminho).arg(info.size() >> 20));
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroImportacao(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(caminho, f.errorString()));
    const QVector<Linha> linhas = leArquivo(f.readAll());
    if (f.error() != QFileDevice::NoError)
        throw ErroImportacao(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(caminho, f.errorString()));

    fb::Transacao tr(banco);
    {
        fb::Comando apaga(tr, QStringLiteral("DELETE FROM SICOM_MG_SALDOS WHERE MES = ? AND EXERCICIO = ? AND EMPRESA = ?"));
        apaga.ligaTodos({mes, ano, empresa});
        apaga.executa();
        fb::Comando insere(tr, QStringLiteral("INSERT INTO SICOM_MG_SALDOS (CODIGO, EMPRESA, MES, EXERCICIO, CONTACORRENTE, CONTACONTABIL,"
                                              " DETALHE, SALDOINICIAL, DEBIT, CREDIT, SALDOFINAL) VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const Linha &l : linhas) {
            insere.ligaTodos({empresa, mes, ano, l.tipo, l.conta, l.detalhe, l.inicial, l.debito, l.credito, l.final});
            insere.executa();
        }
    }
    tr.confirma();
    return static_cast<int>(linhas.size());
}

} // namespace saldos_balancete
