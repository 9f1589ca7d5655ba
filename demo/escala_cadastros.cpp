// The supplier register of the scaled municipality through the month: per block four suppliers
// registered in May (three companies and a person, on days spread over the month) and two of the block's
// creditors changed in May (a new address). They are not yet committed: a supplier registered today is
// first quoted, then committed. Deterministic: everything follows from the block number.

#include "demo/escala.h"

#include "data/fb.h"
#include "data/valor.h"
#include "engine/documento.h"

#include <QDate>

namespace demo {

namespace {

constexpr int PrimeiroFornecedor = 800001;  // far above the creditors of the blocks (10001...)
constexpr int PrimeiroCredor = 10001;
constexpr int CredoresPorBloco = 40;
const char *const Ramos[] = {"PAPELARIA", "MATERIAIS ELÉTRICOS", "LOCAÇÃO DE MÁQUINAS", "GRÁFICA"};
const char *const Nomes[] = {"JOÃO", "MÁRCIA", "PEDRO", "CÉLIA", "RAIMUNDO"};

} // namespace

int64_t geraCadastros(fb::Banco &banco, int ano, int blocos) {
    if (blocos <= 0) return 0;
    int64_t linhas = 0;
    fb::Transacao tr(banco);
    fb::Comando fornecedor(tr, QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, TIPO_PESSOA, CODTIP, ENDERECO, CIDADE, UF,"
                                              " DT_INSERIR, DTCAD) VALUES (?, ?, ?, ?, ?, ?, 'VILA DEMONSTRAÇÃO', 'MG', ?, ?)"));
    for (int b = 0; b < blocos; ++b) {
        for (int i = 0; i < 4; ++i) {
            const int codif = PrimeiroFornecedor + b * 4 + i;
            const bool pessoaFisica = i == 3;
            const QDate dia(ano, 5, 1 + (b * 7 + i * 9) % 31);
            const QString documento =
                pessoaFisica ? completaCPF(QString::number(200000000 + codif % 700000000))
                             : completaCNPJ(QStringLiteral("%1").arg(20000000 + codif, 8, 10, QChar(u'0')) + QStringLiteral("0001"));
            const QString nome = pessoaFisica ? QStringLiteral("%1 DE SOUZA %2").arg(QString::fromUtf8(Nomes[b % 5])).arg(b + 1)
                                              : QStringLiteral("%1 %2 LTDA").arg(QString::fromUtf8(Ramos[i])).arg(b + 1);
            fornecedor.ligaTodos({codif, nome, documento, pessoaFisica ? "F" : "J", pessoaFisica ? "02" : "01",
                                  QStringLiteral("RUA NOVA, %1").arg(b * 4 + i + 1), dia, dia});
            fornecedor.executa();
            ++linhas;
        }
    }
    // Two creditors of each block (its 5th and 25th) move in May.
    fb::Comando alteracao(tr, QStringLiteral("UPDATE DESFOR SET ENDERECO = 'AVENIDA DOS BANDEIRANTES, ' || CODIF,"
                                             " DT_ALTERAR = DATEADD(MOD(CODIF, 31) DAY TO CAST(? AS DATE))"
                                             " WHERE CODIF >= ? AND CODIF < ? AND MOD(CODIF - ?, ?) IN (4, 24)"));
    alteracao.ligaTodos({QDate(ano, 5, 1), PrimeiroCredor, PrimeiroCredor + blocos * CredoresPorBloco, PrimeiroCredor, CredoresPorBloco});
    linhas += std::max<int64_t>(0, alteracao.executa());
    tr.confirma();
    return linhas;
}

} // namespace demo
