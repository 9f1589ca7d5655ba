// The scaled movement's prior-year payables, invoices and fleet (see escala.h): per block ten payables
// carried from the year before (a few from 2012), of which every fourth is partly cancelled in May; an
// invoice for every third liquidation of the scaled commitments (a national electronic invoice of a
// company, a printed one of a person); two vehicles or machines per block with their fuel, the school
// routes of the buses from January to June, and now and then a write-off in May. The payables document
// is then prepared as the registry would, from the accounting. Deterministic: every value follows from
// the block and row numbers.

#include "demo/escala.h"

#include "data/fb.h"
#include "registries/restos.h"

#include <QDate>
#include <algorithm>
#include <vector>

namespace demo {

namespace {

constexpr int PrimeiroResto = 500001; // below the scaled commitments (1000001 on), above the demo's
constexpr int PrimeiroCancelamento = 600001;
constexpr int PrimeiroNumeroResto = 30001;
constexpr int PrimeiroCentroCusto = 1001;
constexpr int PrimeiraRequisicao = 1001;

const char *const CodigosLocais[] = {"0201001", "0202001", "0203001", "0204001", "0205001"};
const char *const Funcionais[] = {"04.122.0001.2001", "04.122.0002.2002", "12.361.0003.2003", "10.301.0004.2004", "15.451.0005.1001"};
const char *const Orgaos[] = {"01", "02", "03", "04", "05"};

} // namespace

void geraRestosNotasFrota(fb::Banco &banco, int ano, int blocos) {
    if (blocos <= 0) return;
    {
        fb::Transacao tr(banco);
        fb::Comando resto(tr, QStringLiteral(
                                  "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE,"
                                  " ELEMENTO, DESDOBRO, CATEC, CODIF, PRODU, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG, FRC, VINGRUPO)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, '3', '3', '90', '39', '99', '3.3.90.39.99', ?, ?, ?, ?, ?, '33903999',"
                                  " '1', '01', '100')"));
        fb::Comando veiculo(tr, QStringLiteral(
                                    "INSERT INTO VEICULO (PLACA, TIPO_TCE, SUBTIPO_TCE, MODELO, ANO, CHASSI, RENAVAM, VINCULO_TCE,"
                                    " DESLOCAMENTO_TCE, HORIMETRO, KMINICIAL, AQUISICAO, CODIGO_MARCA_VEI, CODIF_TERCEIRO, BAIXADO, DTBAIXA,"
                                    " TIPOBAIXA_TCE, NOTAEXPBAIXA) VALUES (?, ?, '01', ?, ?, ?, ?, ?, '01', ?, ?, ?, 1, ?, ?, ?, ?, ?)"));
        fb::Comando centro(tr, QStringLiteral("INSERT INTO CENTROCUSTO (CODCCUSTO, DESCR, PLACA, ORGAO, UNIDADE, EMPRESA) VALUES (?, ?, ?, ?, '00', 1)"));
        fb::Comando requisicao(tr, QStringLiteral("INSERT INTO REQUI (REQUI, PKEMP_REQUI, NEMPG_REQUI, DTPAG) VALUES (?, ?, ?, ?)"));
        // A requisition is paid by the latest of the city hall's scaled commitments issued by its day. The
        // commitments are read once, by date, with the latest key issued up to each of them.
        struct Empenho {
            QDate data;
            int pkemp;
            Valor nempg;
        };
        std::vector<Empenho> ultimos;
        {
            fb::Comando c(tr, QStringLiteral("SELECT d.DATAE, d.PKEMP, d.NEMPG FROM DESPES d INNER JOIN DESDIS dd ON dd.FICHA = d.FICHA"
                                             " WHERE d.PKEMP >= 1000001 AND d.PKEMP < 2000000 AND d.PKEMPA IS NULL AND d.VADEM > 0"
                                             " AND dd.EMPRESA = 1 AND d.DATAE IS NOT NULL ORDER BY d.DATAE, d.PKEMP"));
            for (c.abre(); c.proximo();) {
                Empenho e{c.coluna(0).data(), int(c.coluna(1).inteiro()), c.coluna(2)};
                if (!ultimos.empty() && ultimos.back().pkemp > e.pkemp) e = Empenho{e.data, ultimos.back().pkemp, ultimos.back().nempg};
                ultimos.push_back(std::move(e));
            }
        }
        const auto ultimoAte = [&](const QDate &dia) -> const Empenho * {
            const auto fim = std::upper_bound(ultimos.begin(), ultimos.end(), dia, [](const QDate &d, const Empenho &e) { return d < e.data; });
            return fim == ultimos.begin() ? nullptr : &*(fim - 1);
        };
        fb::Comando item(tr, QStringLiteral("INSERT INTO ICADREQ (REQUI, ITEM, CADPRO, PLACA, CODCCUSTO, QUAN2, VATO2, KM)"
                                            " VALUES (?, ?, '002.001', ?, ?, ?, ?, ?)"));
        fb::Comando rota(tr, QStringLiteral("INSERT INTO ROTAS_ESCOLARES (PLACA, MES, NOME_ESTAB, LOCALIDADE, QTD_DIAS, DISTANCIA, NRO_PASSAG, TURNO)"
                                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        const auto executa = [](fb::Comando &c, const QVector<Valor> &v) {
            c.ligaTodos(v);
            c.executa();
        };
        const int credores = 40 * blocos; // the creditors the scaled movement registered
        for (int b = 0; b < blocos; ++b) {
            // Payables carried from the year before, every fifth from 2012; every fourth cancelled in May.
            for (int i = 0; i < 10; ++i) {
                const int n = b * 10 + i;
                const int exercicio = n % 5 == 0 ? 2012 : ano - 1;
                const int64_t centavos = 50000 + (n * 7919) % 2000000;
                const Dinheiro valor = Dinheiro::deEscalado(centavos * (Dinheiro::ESCALA / 100));
                executa(resto, {PrimeiroResto + n, Valor(), QString::number(PrimeiroNumeroResto + n), QDate(exercicio, 1 + n % 12, 1 + n % 28),
                                QStringLiteral("OR"), valor, n % 3 == 0 ? 903 : 902, 10001 + n % credores,
                                QStringLiteral("RESTOS A PAGAR DE %1").arg(exercicio), exercicio, QString::fromLatin1(CodigosLocais[n % 5]),
                                QString::fromLatin1(Funcionais[n % 5])});
                if (n % 4 == 0)
                    executa(resto, {PrimeiroCancelamento + n, PrimeiroResto + n, QString::number(PrimeiroNumeroResto + n),
                                    QDate(ano, 5, 1 + n % 28), QStringLiteral("AN"), Dinheiro::deEscalado(-centavos * (Dinheiro::ESCALA / 100) / 5),
                                    n % 3 == 0 ? 903 : 902, 10001 + n % credores, QStringLiteral("CANCELAMENTO DE RESTOS A PAGAR"), Valor(),
                                    Valor(), Valor()});
            }
            // Two vehicles or machines: buses with school routes, diggers lent by a company.
            for (int i = 0; i < 2; ++i) {
                const int n = b * 2 + i;
                const QString placa = QStringLiteral("ESC%1").arg(n, 4, 10, QChar(u'0'));
                const bool onibus = i == 0;
                const bool baixado = n % 10 == 9;
                const QDate aquisicao(ano, 1 + n % 6, 1 + n % 28);
                executa(veiculo, {placa, onibus ? "03" : "05", onibus ? "ÔNIBUS ESCOLAR" : "PÁ CARREGADEIRA", QString::number(2010 + n % 8),
                                  QStringLiteral("9BM%1").arg(n, 14, 10, QChar(u'0')), onibus ? Valor(QStringLiteral("%1").arg(n, 11, 10, QChar(u'0'))) : Valor(),
                                  onibus ? "01" : "03", onibus ? "N" : "S", 1000 * (n % 50), aquisicao,
                                  onibus ? Valor() : Valor(10001 + n % credores), baixado ? "S" : "N", baixado ? Valor(QDate(ano, 5, 20)) : Valor(),
                                  baixado ? Valor("99") : Valor(), baixado ? Valor("ALIENAÇÃO EM LEILÃO") : Valor()});
                executa(centro, {PrimeiroCentroCusto + n, onibus ? "TRANSPORTE ESCOLAR" : "OBRAS", placa, QString::fromLatin1(Orgaos[n % 5])});
                for (int mes = 1; mes <= 6; ++mes) {
                    const int requi = PrimeiraRequisicao + n * 6 + mes - 1;
                    const QDate dia(ano, mes, 10 + n % 18);
                    if (const Empenho *e = ultimoAte(dia)) executa(requisicao, {requi, e->pkemp, e->nempg, dia});
                    for (int k = 1; k <= 2; ++k)
                        executa(item, {requi, k, placa, PrimeiroCentroCusto + n, 40 + k * 5 + n % 30, Dinheiro::deInteiro(240 + k * 30 + n % 100),
                                       1000 * (n % 50) + mes * 900 + k * 400});
                    if (onibus)
                        executa(rota, {placa, QStringLiteral("%1").arg(mes, 2, 10, QChar(u'0')), QStringLiteral("ROTA %1 - ESCOLA MUNICIPAL").arg(n + 1),
                                       QStringLiteral("ZONA RURAL - COMUNIDADE %1").arg(n % 40 + 1), 18 + mes % 4,
                                       Dinheiro::deInteiro(800 + n % 700), 300 + n % 600, QStringLiteral("0%1").arg(1 + n % 7)});
                }
            }
        }
        // Invoices of every third liquidation of the scaled commitments.
        fb::Comando notas(tr, QStringLiteral(
                                  "INSERT INTO NOTA (NOTA, SERIE, ELETRONICA, NFE_CHAVE_ACESSO, NFE_AUTORIZACAO, DTLAN, DTVENC, VALOR, PKEMP, NUMSUB)"
                                  " SELECT CAST(s.PKEMP - 1000000 AS VARCHAR(12)) || LPAD(CAST(s.NUMSUB AS VARCHAR(12)), 2, '0'),"
                                  " CASE WHEN f.CODTIP = '01' AND f.INSMF IS NOT NULL THEN '1' ELSE 'A' END,"
                                  " CASE WHEN f.CODTIP = '01' AND f.INSMF IS NOT NULL THEN '1' ELSE '3' END,"
                                  " CASE WHEN f.CODTIP = '01' AND f.INSMF IS NOT NULL THEN '31' || SUBSTRING(CAST(? AS VARCHAR(4)) FROM 3 FOR 2)"
                                  "  || LPAD(CAST(EXTRACT(MONTH FROM s.DATAE) AS VARCHAR(2)), 2, '0') || REPLACE(REPLACE(REPLACE(f.INSMF, '.', ''), '/', ''), '-', '') || '55001' || LPAD(CAST(s.PKEMP AS VARCHAR(12)), 9, '0') || '1'"
                                  "  || LPAD(CAST(s.NUMSUB AS VARCHAR(12)), 8, '0') || '0' END,"
                                  " CASE WHEN f.CODTIP = '01' AND f.INSMF IS NOT NULL THEN NULL ELSE '3100' || LPAD(CAST(s.PKEMP AS VARCHAR(12)), 8, '0') END,"
                                  " s.DATAE, DATEADD(30 DAY TO s.DATAE), s.VADEM, s.PKEMP, s.NUMSUB"
                                  " FROM DESSUB s INNER JOIN DESPES d ON d.PKEMP = s.PKEMP LEFT JOIN DESFOR f ON f.CODIF = d.CODIF"
                                  " WHERE s.PKEMP >= 1000001 AND s.PKEMP < 2000000 AND s.VADEM > 0 AND MOD(s.PKEMP + s.NUMSUB, 3) = 0"));
        executa(notas, {ano});
        tr.confirma();
    }
    // The payables document, prepared from the accounting as the registry does.
    TdmRestos restos(banco);
    restos.carregaXML();
    if (restos.geraPrevia(QStringLiteral("1"))) restos.salvarXML();
}

} // namespace demo
