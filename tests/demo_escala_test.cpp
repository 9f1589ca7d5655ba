// The demo at a larger scale: the generated movement holds together as the suite's would (no orphan
// rows, nothing liquidated beyond what was committed, payments that add up to what they pay, documents
// with valid check digits, dates within the half year), and the monthly remittance of the scaled
// installation writes the known number of commitment and liquidation records for May. The run's SQL,
// recorded with `gerar --grava-sql`, replays with `repete-sql`.

#include "data/fb.h"
#include "demo/demo.h"
#include "engine/documento.h"
#include "engine/formata.h"

#include "files/monthly/tesouraria_teste.h"
#include "processo_sicom.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace {

// Records of type `tipo` in a remittance file.
int registros(const QString &arquivo, const QString &tipo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    QStringDecoder cp1252("windows-1252");
    int n = 0;
    for (const QString &linha : QString(cp1252(f.readAll())).split(QStringLiteral("\r\n")))
        if (linha.startsWith(tipo + u';')) ++n;
    return n;
}

int64_t conta(fb::Transacao &tr, const char *sql) { return fb::escalar(tr, QString::fromUtf8(sql)).inteiro(); }

// The city hall's records 10 in the May remittance of the demo at scale 3. The scaled movement comes from
// a fixed seed, so these are known numbers, counted once from the files:
// - EMP: one per commitment of May on the city hall's budget lines (ordinary, global, estimated and
//   advance; reinforcements are records 20 and annulments go to ANL): the demo's own 11 and 267 of the
//   two generated blocks;
// - LQD: one per liquidation of May with a positive value: the demo's own 11 and 295 of the blocks.
// A change here means the remittance selects other rows, or the generated movement itself changed.
constexpr int RegistrosEmpMaio = 278;
constexpr int RegistrosLqdMaio = 306;
// AOC: the decrees of May with an addition, the demo's own 4 and three per block; records 14, the demo's
// own 8 and eight per generated decree (four allocations added to, four reduced).
constexpr int DecretosMaio = 10;
constexpr int DotacoesAlteradasMaio = 56;
// - REC: one per revenue nature collected in May and one per deduction code and nature: the demo's own 8;
//   per generated block, 90 city hall natures (the pension fund's other 10 are not the city hall's) and
//   20 FUNDEB deductions (every fifth nature).
constexpr int RegistrosRecMaio = 228;

// Records 10 of a revenue file whose records 11 (same identifier) do not add up to them, as "id: amount
// / sum"; the court refuses such a file.
QStringList fontesQueNaoSomam(const QString &arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("sem arquivo")};
    QStringDecoder cp1252("windows-1252");
    QMap<QString, std::pair<Dinheiro, Dinheiro>> somas;
    const auto valor = [](const QString &t) { return Valor(t).dinheiro(); };
    for (const QString &linha : QString(cp1252(f.readAll())).split(QStringLiteral("\r\n"))) {
        const QStringList c = linha.split(u';');
        if (c.value(0) == u"10") somas[c.value(1)].first = valor(c.value(c.size() - 2));
        else if (c.value(0) == u"11") somas[c.value(1)].second = somas[c.value(1)].second + valor(c.value(3));
    }
    QStringList diferentes;
    for (auto it = somas.cbegin(); it != somas.cend(); ++it)
        if (!(it.value().first == it.value().second))
            diferentes << it.key() + QStringLiteral(": ") + formataValor(2, it.value().first) + QStringLiteral(" / ") + formataValor(2, it.value().second);
    return diferentes;
}
// CONTRATOS: the demo's own 5 contracts of May (the debt's loan contract among them), one per block and the
// block's financing contract (records 10), 2 amendments and those of
// the blocks' contracts with items (the second block's March contract is a lease, never amended in the
// file): 5 records 20. ITEM: the demo's own 4 products and, per block, those registered in May and the one
// of June its May contract quotes (the first block's May contract is of a kind without items): 11.
constexpr int ContratosMaio = 9;
constexpr int AditivosMaio = 5;
constexpr int ItensMaio = 11;

} // namespace

TEST(DemoEscala, MovimentoCoerenteERemessaDeMaioCompleta) {
    QTemporaryDir pasta;
    demo::Opcoes op;
    op.pasta = pasta.path() + QStringLiteral("/inst");
    op.escala = 3; // two blocks on top of the demo
    QStringList progresso;
    const demo::Resultado r = demo::cria(op, [&](const QString &linha) { progresso << linha; });
    ASSERT_TRUE(r.criou);
    EXPECT_TRUE(progresso.filter(QStringLiteral("Escala 3:")).size() == 1) << progresso.join(u'\n').toStdString();

    {
        fb::Banco banco = fb::Banco::conecta(op.pasta + QStringLiteral("/ARQ2017/TARV2017.FDB"), fb::Credenciais{});
        fb::Transacao tr(banco);

        // Each block commits 150 times in May (reinforcements and annulments apart).
        EXPECT_EQ(conta(tr, "SELECT COUNT(*) FROM DESPES WHERE PKEMP >= 1000001 AND PKEMPA IS NULL"
                            " AND DATAE BETWEEN '2017-05-01' AND '2017-05-31'"),
                  300);
        // Every entity moves; the city hall the most.
        EXPECT_GT(conta(tr, "SELECT COUNT(*) FROM DESPES d JOIN DESDIS dd ON dd.FICHA = d.FICHA WHERE dd.EMPRESA = 2 AND d.PKEMP >= 1000001"), 0);
        EXPECT_GT(conta(tr, "SELECT COUNT(*) FROM DESPES d JOIN DESDIS dd ON dd.FICHA = d.FICHA WHERE dd.EMPRESA = 3 AND d.PKEMP >= 1000001"), 0);

        const struct {
            const char *oque, *sql;
        } nenhum[] = {
            {"commitment without budget line", "SELECT COUNT(*) FROM DESPES d WHERE NOT EXISTS (SELECT 1 FROM DESDIS dd WHERE dd.FICHA = d.FICHA)"},
            {"commitment without creditor", "SELECT COUNT(*) FROM DESPES d WHERE NOT EXISTS (SELECT 1 FROM DESFOR f WHERE f.CODIF = d.CODIF)"},
            {"liquidation without commitment", "SELECT COUNT(*) FROM DESSUB s WHERE NOT EXISTS (SELECT 1 FROM DESPES d WHERE d.PKEMP = s.PKEMP)"},
            {"order line without liquidation",
             "SELECT COUNT(*) FROM SUBORD o WHERE NOT EXISTS (SELECT 1 FROM DESSUB s WHERE s.PKEMP = o.PKEMP AND s.NUMSUB = o.NUMSUB)"},
            {"payment split without order", "SELECT COUNT(*) FROM RATEIO_PAGAMENTO rp WHERE NOT EXISTS (SELECT 1 FROM ORDPAG o WHERE o.ORDPG = rp.ORDPG)"},
            {"payment split without account", "SELECT COUNT(*) FROM RATEIO_PAGAMENTO rp WHERE NOT EXISTS (SELECT 1 FROM DESCON c WHERE c.CONTA = rp.CONTA)"},
            {"bank document missing",
             "SELECT COUNT(*) FROM RATEIO_PAGAMENTO rp WHERE rp.CHEQORDR IS NOT NULL"
             " AND NOT EXISTS (SELECT 1 FROM CHEQORD c WHERE c.CHEQORD = rp.CHEQORDR)"},
            {"withholding to an unknown revenue line", "SELECT COUNT(*) FROM DESCSUB s WHERE NOT EXISTS (SELECT 1 FROM RECDIS r WHERE r.FICHA = s.FICHA)"},
            {"generated row outside January to June",
             "SELECT COUNT(*) FROM DESPES WHERE PKEMP >= 1000001 AND DATAE NOT BETWEEN '2017-01-01' AND '2017-06-30'"},
            {"liquidated beyond the commitment",
             "SELECT COUNT(*) FROM DESPES e WHERE e.PKEMP >= 1000001 AND e.PKEMPA IS NULL AND"
             " (SELECT COALESCE(SUM(s.VADEM), 0) FROM DESSUB s WHERE s.PKEMP = e.PKEMP) >"
             " (SELECT SUM(x.VADEM) FROM DESPES x WHERE x.PKEMP = e.PKEMP OR x.PKEMPA = e.PKEMP)"},
            {"paid liquidation whose order does not add up",
             "SELECT COUNT(*) FROM DESSUB s WHERE s.PKEMP >= 1000001 AND s.VADEM > 0 AND s.VAPAG > 0 AND s.VADEM <>"
             " (SELECT SUM(rp.VALOR) FROM RATEIO_PAGAMENTO rp WHERE rp.PKEMP = s.PKEMP AND rp.NUMSUB = s.NUMSUB AND rp.VALOR > 0)"},
            {"withheld part different from the withholdings",
             "SELECT COUNT(*) FROM DESSUB s WHERE s.PKEMP >= 1000001 AND s.DESCO <>"
             " (SELECT COALESCE(SUM(d.VALOR), 0) FROM DESCSUB d WHERE d.PKEMP = s.PKEMP AND d.NUMSUB = s.NUMSUB)"},
            {"budget change without decree", "SELECT COUNT(*) FROM DESALD m WHERE NOT EXISTS (SELECT 1 FROM CADDECRETO c WHERE c.DECRETO = m.DECRETO)"},
            {"budget change on an unknown allocation", "SELECT COUNT(*) FROM DESALD m WHERE NOT EXISTS (SELECT 1 FROM DESDIS d WHERE d.FICHA = m.FICHA)"},
            {"decree without its law",
             "SELECT COUNT(*) FROM CADDECRETO c WHERE NOT EXISTS (SELECT 1 FROM AUTORCAM a WHERE a.LEI = c.LEI AND a.DTLEI = c.DTLEI)"},
            {"procurement item without its procedure",
             "SELECT COUNT(*) FROM CADPROLIC p WHERE NOT EXISTS (SELECT 1 FROM CADLIC c WHERE c.NUMLIC = p.NUMLIC)"},
            {"awarded result without the winning proposal",
             "SELECT COUNT(*) FROM CADPRO_FINAL f WHERE NOT EXISTS (SELECT 1 FROM CADPRO_PROPOSTA p WHERE p.NUMLIC = f.NUMLIC"
             " AND p.SESSAO = f.ULT_SESSAO AND p.CODIF = f.CODIF AND p.ITEMP = f.ITEMP)"},
            {"winner that is not a bidder",
             "SELECT COUNT(*) FROM CADPRO_FINAL f WHERE NOT EXISTS (SELECT 1 FROM PROLIC l WHERE l.NUMLIC = f.NUMLIC AND l.CODIF = f.CODIF)"},
            {"generated allocation without initial amount or budget line",
             "SELECT COUNT(*) FROM DESDIS d WHERE d.FICHA >= 10001 AND d.EXTRA <> 'S' AND (d.DOTAC IS NULL OR NOT EXISTS (SELECT 1 FROM DESORC o WHERE o.FICHA = d.FICHA))"},
        };
        for (const auto &c : nenhum) EXPECT_EQ(conta(tr, c.sql), 0) << c.oque;

        // Documents: valid, or left blank on purpose (the checks report those).
        fb::Comando credores(tr, QStringLiteral("SELECT INSMF, CODTIP FROM DESFOR WHERE CODIF >= 10001"));
        credores.abre();
        int blancos = 0, total = 0;
        while (credores.proximo()) {
            ++total;
            const QString doc = credores.coluna(0).texto();
            if (doc.isEmpty()) { ++blancos; continue; }
            if (credores.coluna(1).texto() == u"02") EXPECT_TRUE(validaCPF(doc)) << doc.toStdString();
            else EXPECT_TRUE(validaCNPJ(doc)) << doc.toStdString();
        }
        EXPECT_EQ(total, 80 + 8); // the blocks' creditors and the suppliers registered in May
        EXPECT_LT(blancos, 5);

        tr.confirma();
    }

    const QString remessas = pasta.path() + QStringLiteral("/remessas");
    ASSERT_TRUE(QDir().mkpath(remessas));
    const QString sql = pasta.path() + QStringLiteral("/sql.jsonl");
    const SaidaSicom g = sicom({QStringLiteral("gerar"), QStringLiteral("--ini"), r.arquivoIni, QStringLiteral("--entidade"), QStringLiteral("1"),
                           QStringLiteral("--municipio"), QStringLiteral("1338"), QStringLiteral("--tipo"), QStringLiteral("mensal"),
                           QStringLiteral("--mes"), QStringLiteral("05"), QStringLiteral("--pasta"), remessas,
                           QStringLiteral("--grava-sql"), sql});
    // Written and packed, with the errors the data carry on purpose.
    ASSERT_EQ(g.codigo, 1) << g.err.toStdString();
    EXPECT_EQ(registros(remessas + QStringLiteral("/ACOMP_MENS/EMP.CSV"), QStringLiteral("10")), RegistrosEmpMaio);
    EXPECT_EQ(registros(remessas + QStringLiteral("/ACOMP_MENS/LQD.CSV"), QStringLiteral("10")), RegistrosLqdMaio);
    EXPECT_EQ(registros(remessas + QStringLiteral("/ACOMP_MENS/AOC.CSV"), QStringLiteral("10")), DecretosMaio);
    EXPECT_EQ(registros(remessas + QStringLiteral("/ACOMP_MENS/AOC.CSV"), QStringLiteral("14")), DotacoesAlteradasMaio);
    EXPECT_EQ(registros(remessas + QStringLiteral("/ACOMP_MENS/REC.CSV"), QStringLiteral("10")), RegistrosRecMaio);
    for (const char *arquivo : {"PAREC", "REC"})
        EXPECT_EQ(fontesQueNaoSomam(remessas + QStringLiteral("/ACOMP_MENS/%1.CSV").arg(QString::fromLatin1(arquivo))), QStringList()) << arquivo;
    // The treasury of the scaled city: statements of thousands of lines, and every bank and cash account
    // balances source by source, as the court checks it; the extra-budgetary withholdings are paid.
    for (const bool caixa : {false, true}) {
        QFile f(remessas + (caixa ? QStringLiteral("/ACOMP_MENS/CAIXA.CSV") : QStringLiteral("/ACOMP_MENS/CTB.CSV")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList linhas = QString(QStringDecoder("windows-1252")(f.readAll())).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        EXPECT_EQ(tesouraria_teste::contasQueNaoFecham(linhas, caixa), QStringList()) << (caixa ? "CAIXA" : "CTB");
    }
    EXPECT_GE(registros(remessas + QStringLiteral("/ACOMP_MENS/CTB.CSV"), QStringLiteral("21")), 15);
    EXPECT_GE(registros(remessas + QStringLiteral("/ACOMP_MENS/CTB.CSV"), QStringLiteral("22")), 5);
    EXPECT_GE(registros(remessas + QStringLiteral("/ACOMP_MENS/EXT.CSV"), QStringLiteral("30")), 3);
    // The procurement and persons files hold no record twice, whatever the scaled data join.
    for (const char *arquivo : {"PESSOA", "AOC", "ABERLIC", "HABLIC", "JULGLIC", "HOMOLIC", "PARELIC", "REGADESAO", "DISPENSA"})
        EXPECT_EQ(tesouraria_teste::linhasRepetidas(tesouraria_teste::linhasDoCsv(remessas + QStringLiteral("/ACOMP_MENS/%1.CSV").arg(QLatin1String(arquivo)))),
                  QStringList()) << arquivo;
    // One procedure per block homologated in May, with items of both contracting limits (two records 10
    // each), besides the demo's two procedures (three records 10); twenty items each.
    EXPECT_EQ(registros(remessas + QStringLiteral("/ACOMP_MENS/ABERLIC.CSV"), QStringLiteral("10")), 2 * 2 + 3);
    EXPECT_EQ(registros(remessas + QStringLiteral("/ACOMP_MENS/HOMOLIC.CSV"), QStringLiteral("10")), 2 * 20 + 3);
    EXPECT_EQ(registros(remessas + QStringLiteral("/ACOMP_MENS/CONTRATOS.CSV"), QStringLiteral("10")), ContratosMaio);
    EXPECT_EQ(registros(remessas + QStringLiteral("/ACOMP_MENS/CONTRATOS.CSV"), QStringLiteral("20")), AditivosMaio);
    EXPECT_EQ(registros(remessas + QStringLiteral("/ACOMP_MENS/ITEM.CSV"), QStringLiteral("10")), ItensMaio);
    // The demo's own persons and direct contracts, and per block six persons (four registered, two changed)
    // and the direct twin of its May procedure.
    EXPECT_EQ(registros(remessas + QStringLiteral("/ACOMP_MENS/PESSOA.CSV"), QStringLiteral("10")), 4 + 2 * 6);
    EXPECT_EQ(registros(remessas + QStringLiteral("/ACOMP_MENS/DISPENSA.CSV"), QStringLiteral("10")), 2 + 2);
    // The demo's own records and, per block: the decree of its May procedure; the opinion on that procedure
    // (once, however many items it awarded); an adhesion to a price registration (one record of each type); a
    // consortium with its accounts of May (two expense lines); a debt law entered in May and its financing;
    // an extra-budgetary payment of April annulled in May.
    const struct {
        const char *arquivo, *tipo;
        int demo, porBloco;
    } porBloco[] = {{"REGLIC", "10", 2, 1},    {"PARELIC", "10", 2, 1},  {"REGADESAO", "10", 1, 1}, {"REGADESAO", "14", 1, 1},
                    {"CONSOR", "10", 1, 1},    {"CONSOR", "30", 1, 2},    {"DDC", "10", 1, 1},       {"DDC", "20", 1, 1},
                    {"AEX", "10", 1, 1}};
    for (const auto &c : porBloco)
        EXPECT_EQ(registros(remessas + QStringLiteral("/ACOMP_MENS/%1.CSV").arg(QLatin1String(c.arquivo)), QString::fromLatin1(c.tipo)),
                  c.demo + 2 * c.porBloco)
            << c.arquivo << " " << c.tipo;

    QFile gravado(sql);
    ASSERT_TRUE(gravado.open(QIODevice::ReadOnly));
    const int comandos = int(gravado.readAll().count('\n'));
    EXPECT_GT(comandos, 20);
    const SaidaSicom p = sicom({QStringLiteral("repete-sql"), QStringLiteral("--ini"), r.arquivoIni, QStringLiteral("--arquivo"), sql});
    EXPECT_EQ(p.codigo, 0) << p.err.toStdString();
    EXPECT_TRUE(p.out.startsWith(QStringLiteral("%1 comando(s) executado(s)").arg(comandos))) << p.out.toStdString();

    const SaidaSicom semArquivo = sicom({QStringLiteral("repete-sql"), QStringLiteral("--ini"), r.arquivoIni});
    EXPECT_EQ(semArquivo.codigo, 2);
    EXPECT_TRUE(semArquivo.err.contains(QStringLiteral("--arquivo"))) << semArquivo.err.toStdString();
}

// The treasury of the scaled demo over March, April and May (the demo's books are closed up to May), as
// the court checks it: in every month each
// bank account and source, and each cash source, is its opening balance plus its movements; the revenue
// details of every movement add up to it; no treasury record is repeated; and every closing balance (bank
// account and source, cash, extra-budgetary type and source) is the next month's opening balance.
TEST(DemoEscala, TesourariaFechaEContinuaDeMarcoAMaio) {
    QTemporaryDir pasta;
    demo::Opcoes op;
    op.pasta = pasta.path() + QStringLiteral("/inst");
    op.escala = 2; // one block on top of the demo
    const demo::Resultado r = demo::cria(op, [](const QString &) {});
    ASSERT_TRUE(r.criou);

    const QStringList arquivos = {QStringLiteral("CTB"), QStringLiteral("CAIXA"), QStringLiteral("EXT")};
    QMap<QString, QList<QStringList>> porArquivo;
    for (const char *mes : {"03", "04", "05"}) {
        const QString remessas = pasta.path() + QStringLiteral("/remessas") + QLatin1String(mes);
        ASSERT_TRUE(QDir().mkpath(remessas));
        const SaidaSicom g = sicom({QStringLiteral("gerar"), QStringLiteral("--ini"), r.arquivoIni, QStringLiteral("--entidade"),
                                    QStringLiteral("1"), QStringLiteral("--municipio"), QStringLiteral("1338"), QStringLiteral("--tipo"),
                                    QStringLiteral("mensal"), QStringLiteral("--mes"), QLatin1String(mes), QStringLiteral("--pasta"), remessas});
        ASSERT_NE(g.codigo, -1) << g.err.toStdString();
        ASSERT_NE(g.codigo, 2) << g.err.toStdString();
        for (const QString &nome : arquivos) {
            const QStringList linhas = tesouraria_teste::linhasDoCsv(remessas + QStringLiteral("/ACOMP_MENS/") + nome + QStringLiteral(".CSV"));
            porArquivo[nome].append(linhas);
            const std::string onde = nome.toStdString() + " month " + mes;
            EXPECT_EQ(tesouraria_teste::linhasRepetidas(linhas), QStringList()) << onde;
            if (nome != u"EXT") {
                EXPECT_EQ(tesouraria_teste::contasQueNaoFecham(linhas, nome == u"CAIXA"), QStringList()) << onde;
                EXPECT_EQ(tesouraria_teste::detalhesQueNaoSomam(linhas, nome == u"CAIXA"), QStringList()) << onde;
            }
        }
    }
    for (const QString &nome : arquivos) {
        const QList<QStringList> &meses = porArquivo[nome];
        ASSERT_EQ(meses.size(), 3);
        EXPECT_GT(meses[1].size(), 2) << nome.toStdString();
        EXPECT_EQ(tesouraria_teste::saldosQueNaoContinuam(meses[0], meses[1], nome), QStringList()) << nome.toStdString() << " March -> April";
        EXPECT_EQ(tesouraria_teste::saldosQueNaoContinuam(meses[1], meses[2], nome), QStringList()) << nome.toStdString() << " April -> May";
    }
}
