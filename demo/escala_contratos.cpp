// The contracts, agreements, consortia and products of a larger municipality, on top of the scaled
// movement: the block creditors get their registration date; each block registers twenty products over
// the first six months (the tenth registered only in June, quoted by the May contract), signs six contracts
// (one a month, kinds '01' to '05' in turn; the kinds with items carry three items, an allocation of the
// block and a signature), amends its January contract in May (a reduction with an amended item, unpublished in one block of five) and its
// March contract (an extension), annotates its February contract in May, and every fifth block terminates
// its April contract in May. Each block also receives an agreement registered in one of the six months,
// with an amendment. Deterministic: everything follows from the block number.

#include "demo/escala.h"

#include "data/dinheiro.h"
#include "data/fb.h"
#include "data/valor.h"

#include <QDate>
#include <QDateTime>
#include <QVector>

namespace demo {

namespace {

constexpr int PrimeiraFicha = 10001;
constexpr int PrimeiroCredor = 10001;
const char *const Tipos[] = {"01", "02", "03", "04", "05"};

Dinheiro reais(int64_t r) { return Dinheiro::deInteiro(r); }

} // namespace

int64_t geraContratos(fb::Banco &banco, int ano, int blocos) {
    if (blocos <= 0) return 0;
    int64_t linhas = 0;
    fb::Transacao tr(banco);

    {
        fb::Comando c(tr, QStringLiteral("UPDATE DESFOR SET DTCAD = DT_INSERIR WHERE CODIF >= ? AND DTCAD IS NULL"));
        c.ligaTodos({PrimeiroCredor});
        linhas += std::max<int64_t>(0, c.executa());
    }
    QVector<int> credores;
    {
        fb::Comando c(tr, QStringLiteral("SELECT CODIF FROM DESFOR WHERE CODIF >= ? ORDER BY CODIF"));
        c.ligaTodos({PrimeiroCredor});
        c.abre();
        while (c.proximo()) credores.append(int(c.coluna(0).inteiro()));
    }
    if (credores.isEmpty()) credores.append(1);

    fb::Comando produto(tr, QStringLiteral("INSERT INTO CADEST (CADPRO, DISC1, DISCR1, UNID1, DTAINSERE) VALUES (?, ?, ?, ?, ?)"));
    fb::Comando contrato(tr, QStringLiteral(
        "INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, CODLO_GESTOR, DTASSI, CODIF, FUNDLEGAL, MODALI, TIPOCO, OBJETO, TIPO_INSTRU,"
        " VIGENI, VIGENF, VALCON, REGEXE, FORPAG, GARANT, RESPON, RESPON_DOC, DTPUBL, VEICPUB)"
        " VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, '1', ?, ?, ?, '2', 'MENSAL', '01', 'JOSÉ CARLOS DE OLIVEIRA', '345.678.912-28', ?,"
        " 'DIÁRIO OFICIAL DO MUNICÍPIO')"));
    fb::Comando item(tr, QStringLiteral("INSERT INTO CONTRATOSITEMLICIT (CONTRATO, CADPRO, QTD, VLUNIT) VALUES (?, ?, ?, ?)"));
    fb::Comando dotacao(tr, QStringLiteral(
        "INSERT INTO CONTRATOS_DOTACAO (CONTRATO, EMPRESA, CODLO, FICHA, CFPRO, CATEC, FONGRUPO, FONCODIGO, VINGRUPO, VALOR)"
        " SELECT ?, EMPRESA, CODLO, FICHA, FUNCAO || '.' || SUBFUNCAO || '.' || PROGRAMA || '.' || PROJATIV, '3.3.90.30.01',"
        " FONGRUPO, FONCODIGO, VINGRUPO, ? FROM DESDIS WHERE FICHA = ?"));
    fb::Comando assinatura(tr, QStringLiteral("INSERT INTO CPFCONTRATOS (CONTRATO, CPF, TIPOASSINATURA) VALUES (?, '345.678.912-28', 'F')"));
    fb::Comando aditivo(tr, QStringLiteral("INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, TIPO_TCE, DESCRICAO, DATAENCERRAMENTO, VALOR)"
                                           " VALUES (?, ?, ?, ?, ?, ?, ?)"));
    fb::Comando publicacao(tr, QStringLiteral("INSERT INTO CONTRATOS_PUBLICACOES (CONTRATO, DTLAN, TERMO, ENVIA_TCE, DTPUB, NOME_VEICPUB)"
                                              " VALUES (?, ?, ?, 'S', ?, 'DIÁRIO OFICIAL DO MUNICÍPIO')"));
    fb::Comando itemAditado(tr, QStringLiteral("INSERT INTO CONTRATOS_ITENSADIT (CONTRATO, TERMO, DTLAN, CADPRO, QTD_ADITADA, QTD_ANTERIOR,"
                                               " VL_UNITARIO) VALUES (?, ?, ?, ?, 8, 10, ?)"));
    fb::Comando apostila(tr, QStringLiteral("INSERT INTO CONTRATOSAPOSTILAMENTO (CONTRATO, TIPO_APOSTILA, TERMO, DTLAN, TIPO_ALT, DESCRICAO,"
                                            " VALOR) VALUES (?, '01', ?, ?, '1', 'REAJUSTE CONTRATUAL', ?)"));
    fb::Comando rescisao(tr, QStringLiteral("UPDATE CONTRATOS SET TIPOANU = 2, DTANULA = ?, LIQUIDADOANT = 0 WHERE CODIGO = ?"));
    fb::Comando convenio(tr, QStringLiteral(
        "INSERT INTO CADCONV (CONVENIO, NUMCONV, DTASSI, ESPECIF, DATA, DTVENC, VALOR, VALORCONTRAPARTIDA, TIPO, TIPOESFERA, CODIF_CONC,"
        " DT_INSERIR, EMPRESA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 5, 'E', ?, ?, 1)"));
    fb::Comando aditivoConvenio(tr, QStringLiteral("INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DESCRICAO, DTLAN, VALOR)"
                                                   " VALUES (?, ?, 'ACRÉSCIMO DE VALOR', ?, ?)"));

    const QString textoAno = QString::number(ano);
    for (int b = 0; b < blocos; ++b) {
        // Products: "6BBBB.NNN", one a working day spread over January to June; the tenth one in June.
        QStringList produtos;
        for (int i = 0; i < 20; ++i) {
            const QString cadpro = QStringLiteral("6%1.%2").arg(b % 10000, 4, 10, QChar(u'0')).arg(i + 1 + (b / 10000) * 100, 3, 10, QChar(u'0'));
            const int mes = i == 9 ? 6 : 1 + i % 5;
            produto.ligaTodos({cadpro, QStringLiteral("PRODUTO %1 DO LOTE %2").arg(i + 1).arg(b + 1),
                               i % 3 == 0 ? Valor(QStringLiteral("DESCRIÇÃO COMPLETA DO PRODUTO %1").arg(i + 1)) : Valor(),
                               i % 4 == 0 ? QStringLiteral("CX") : QStringLiteral("UN"),
                               QDateTime(QDate(ano, mes, 1 + (b + i) % 28), QTime(8 + i % 10, 0))});
            produto.executa();
            produtos << cadpro;
            ++linhas;
        }

        QStringList codigos;
        for (int k = 0; k < 6; ++k) {
            const int n = b * 6 + k;
            const QString codigo = QStringLiteral("%1/%2/%3").arg(1000 + n % 9000, 4, 10, QChar(u'0')).arg(textoAno).arg(n);
            codigos << codigo;
            const QString tipo = QString::fromLatin1(Tipos[n % 5]);
            const QDate dataAssinatura(ano, k + 1, 2 + b % 25);
            const int ficha = PrimeiraFicha + b * 10 + k % 8;
            const Dinheiro valor = reais(5000 + (n % 37) * 250);
            contrato.ligaTodos({codigo, ano, QStringLiteral("02%1").arg(1 + k % 5, 2, 10, QChar(u'0')) + QStringLiteral("00"), dataAssinatura,
                                credores[n % credores.size()],
                                k % 2 ? QStringLiteral("DISPENSA DE LICITAÇÃO") : QStringLiteral("LICITAÇÃO - PREGÃO PRESENCIAL"),
                                k % 2 ? QStringLiteral("DISPENSA") : QStringLiteral("PREGAO"), tipo,
                                QStringLiteral("CONTRATO %1 DO LOTE %2").arg(k + 1).arg(b + 1), dataAssinatura, QDate(ano, 12, 31), valor,
                                dataAssinatura.addDays(2)});
            contrato.executa();
            assinatura.ligaTodos({codigo});
            assinatura.executa();
            linhas += 2;
            if (tipo == u"04" || tipo == u"05") continue;
            for (int i = 0; i < 3; ++i) {
                // The May contract quotes the product registered in June.
                const QString cadpro = (k == 4 && i == 0) ? produtos[9] : produtos[(k * 3 + i) % 20];
                item.ligaTodos({codigo, cadpro, reais(10 + i), reais(25 + i * 10)});
                item.executa();
                ++linhas;
            }
            dotacao.ligaTodos({codigo, valor, ficha});
            linhas += std::max<int64_t>(0, dotacao.executa());
        }

        // May: amendments of the January and March contracts, an annotation of the February one.
        const QDate maio(ano, 5, 10 + b % 15);
        const QString termo = QStringLiteral("00001/") + textoAno;
        aditivo.ligaTodos({codigos[0], termo, maio, QStringLiteral("09"), QStringLiteral("SUPRESSÃO DE ITENS"), Valor(), reais(-50)});
        aditivo.executa();
        itemAditado.ligaTodos({codigos[0], termo, maio, produtos[0], reais(25)});
        itemAditado.executa();
        // One block in five does not publish its reduction: CONTRATOS reports the missing vehicle.
        if (b % 5 != 0) {
            publicacao.ligaTodos({codigos[0], maio, termo, maio.addDays(1)});
            publicacao.executa();
            ++linhas;
        }
        aditivo.ligaTodos({codigos[2], termo, maio, QStringLiteral("07"), QStringLiteral("PRORROGAÇÃO DE PRAZO"), QDate(ano, 12, 31), reais(0)});
        aditivo.executa();
        publicacao.ligaTodos({codigos[2], maio, termo, maio.addDays(1)});
        publicacao.executa();
        apostila.ligaTodos({codigos[1], QStringLiteral("001/") + textoAno, maio, reais(100 + b % 50)});
        apostila.executa();
        linhas += 5;
        if (b % 5 == 4) {
            rescisao.ligaTodos({QDate(ano, 5, 28), codigos[3]});
            rescisao.executa();
            ++linhas;
        }

        // An agreement of the block, registered in one of the first six months, with an amendment.
        const int numero = 1000 + b;
        const QDate registro(ano, 1 + b % 6, 1 + b % 28);
        convenio.ligaTodos({numero, QStringLiteral("%1/%2").arg(numero).arg(textoAno), registro,
                            QStringLiteral("CONVÊNIO %1 DO LOTE").arg(b + 1), registro, QDate(ano, 12, 31), reais(50000 + b * 10),
                            reais(5000), credores[b % credores.size()], registro});
        convenio.executa();
        aditivoConvenio.ligaTodos({numero, termo, registro.addDays(3), reais(60000 + b * 10)});
        aditivoConvenio.executa();
        linhas += 2;
    }
    tr.confirma();
    return linhas;
}

} // namespace demo
