// The conventions of the SIACE/LRF files (days of the month, amounts, blank fields), the bimester's
// periods, the classification rules and the run as a whole (what is written where, what is said).

#include "siace/classifica.h"
#include "siace_teste.h"

#include <QFileInfo>

using namespace siace_teste;

// Covers leap years by the Gregorian rules (2016 and 2000 are leap, 1900 is not), every 30-day
// month, and months written with one digit ("2", "7"). A one-digit month must give the same answer
// as its two-digit form. The month and year streamed after the check name the failing case.
TEST(SiaceConvencoes, DiasDoMes) {
    struct Caso { const char *mes; int ano; const char *dias; };
    const Caso casos[] = {
        {"02", 2016, "29"}, {"02", 2017, "28"}, {"02", 2000, "29"}, {"02", 1900, "28"}, {"2", 2016, "29"},
        {"04", 2017, "30"}, {"06", 2017, "30"}, {"09", 2017, "30"}, {"11", 2017, "30"}, {"01", 2017, "31"},
        {"12", 2017, "31"}, {"7", 2017, "31"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(siace::diasNoMes(QString::fromLatin1(c.mes), c.ano), QString::fromLatin1(c.dias)) << c.mes << '/' << c.ano;
}

// Each amount is parsed by Dinheiro::deTexto through the helper v and must come out as exactly
// sixteen characters of cents, zero-padded on the left. For example, "1234,565" is 123456.5 cents
// and rounds to 123457. The last case fills all sixteen characters with no padding.
TEST(SiaceConvencoes, ValorEmDezesseisCaracteresDeCentavos) {
    struct Caso { const char *valor; const char *escrito; };
    const Caso casos[] = {
        {"-12,50", "00000000000-1250"},   // the minus sign after the leading zeros
        {"0", "0000000000000000"},
        {"12,5", "0000000000001250"},
        {"1234,565", "0000000000123457"}, // two places, half away from zero
        {"-0,004", "0000000000000000"},   // rounds to zero: no "-0"
        {"12345678901234,56", "1234567890123456"},
    };
    for (const Caso &c : casos) EXPECT_EQ(v(c.valor), QString::fromLatin1(c.escrito)) << c.valor;
}

// texto(n, s) is expected to drop a trailing space and cut s to n characters, and to give a single
// space, not n spaces, for a null string. separaVazios puts a space between each pair of adjacent
// semicolons, runs of three included, so no field is empty. A lone leading or trailing semicolon
// stays as it is.
TEST(SiaceConvencoes, TextosEVazios) {
    EXPECT_EQ(siace::texto(2, QStringLiteral("01 ")), QStringLiteral("01"));
    EXPECT_EQ(siace::texto(3, QStringLiteral("12345")), QStringLiteral("123"));
    EXPECT_EQ(siace::texto(3, QString()), QStringLiteral(" "));
    EXPECT_EQ(siace::separaVazios(QStringLiteral("a;;b;;;")), QStringLiteral("a; ;b; ; ;"));
    EXPECT_EQ(siace::separaVazios(QStringLiteral(";x;")), QStringLiteral(";x;"));
}

// Index 0 is January and February, 1 is March and April, and 5 is November and December. Each
// DTINI string carries a space after its closing quote and each DTFIM string none, so the
// comparison checks that spacing too.
TEST(SiaceConvencoes, PeriodosDoBimestre) {
    struct Caso { int ano, indice; const char *dtini1, *dtfim1, *dtini2, *dtfim2; };
    const Caso casos[] = {
        {2016, 0, "'01.01.2016' ", "'31.01.2016'", "'01.02.2016' ", "'29.02.2016'"},
        {2017, 0, "'01.01.2017' ", "'31.01.2017'", "'01.02.2017' ", "'28.02.2017'"},
        {2016, 5, "'01.11.2016' ", "'30.11.2016'", "'01.12.2016' ", "'31.12.2016'"},
        {2017, 1, "'01.03.2017' ", "'31.03.2017'", "'01.04.2017' ", "'30.04.2017'"},
    };
    // One scratch database serves every case, while each case builds a new TDmSIACE so it starts
    // from fresh fields.
    BancoAnoTemporario bd;
    for (const Caso &c : casos) {
        TDmSIACE m(bd.banco, bd.pasta.path());
        m.EXERCICIO = c.ano;
        m.atualizaBimestre(c.indice);
        EXPECT_EQ(m.DTINI1, QString::fromLatin1(c.dtini1)) << c.ano << ' ' << c.indice;
        EXPECT_EQ(m.DTFIM1, QString::fromLatin1(c.dtfim1)) << c.ano << ' ' << c.indice;
        EXPECT_EQ(m.DTINI2, QString::fromLatin1(c.dtini2)) << c.ano << ' ' << c.indice;
        EXPECT_EQ(m.DTFIM2, QString::fromLatin1(c.dtfim2)) << c.ano << ' ' << c.indice;
        // mid(1, 10) skips the opening quote and takes the ten characters dd.MM.yyyy:
        // "'29.02.2016'" gives 29.02.2016, which must equal the QDate in fim2.
        EXPECT_EQ(m.fim2, QDate::fromString(QString::fromLatin1(c.dtfim2).mid(1, 10), QStringLiteral("dd.MM.yyyy")));
    }
    // After the valid index 2 (May and June), indices 6 and -1 fall outside 0..5. MES1 and MES2
    // must keep the values index 2 set.
    TDmSIACE m(bd.banco, bd.pasta.path());
    m.EXERCICIO = 2017;
    m.atualizaBimestre(2);
    m.atualizaBimestre(6);
    m.atualizaBimestre(-1);
    EXPECT_EQ(m.MES1, QStringLiteral("05")) << "another index changes nothing";
    EXPECT_EQ(m.MES2, QStringLiteral("06"));
}

TEST(SiaceClassificacao, DespesaComPessoal) {
    struct Caso { const char *catec, *campo; };
    const Caso casos[] = {
        {"3.1.90.11.01", "vencVantagens"}, {"3.1.90.11.05", "vencVantagens"}, {"3.1.90.11.06", ""},
        {"3.1.90.04.01", "vencVantagens"}, {"3.1.90.01.01", "inativos"},      {"3.1.90.05.01", "inativos"},
        {"3.1.90.03.01", "pensionistas"},  {"3.1.90.13.99", "salarioFamilia"}, {"3.1.90.13.01", "obrigPatronais"},
        {"3.1.90.11.07", "subsPrefeito"},  {"3.1.90.11.08", "subsVice"},      {"3.1.90.11.09", "subsSecret"},
        {"3.1.90.99.00", "repassePatronal"}, {"3.1.90.91.00", "sentJudPessoal"}, {"3.1.90.94.01", "indenDemissao"},
        {"3.1.90.94.02", "incDemVolunt"},  {"3.1.90.01.02", "inatPensFontCustProp"}, {"3.1.90.05.03", "inatPensFontCustProp"},
        {"3.1.90.16.00", "outrasDespesasPessoal"}, {"3.1.90.92.00", "despAnteriores"}, {"3.3.90.39.00", ""},
    };
    for (const Caso &c : casos) EXPECT_EQ(siace::campoPessoal(QString::fromLatin1(c.catec)), QString::fromUtf8(c.campo)) << c.catec;
}

// The year changes the rule: 2114.99.00 is recOutOpCred in 2017 but recRetOpCred in 2018, and
// 2112.00.1.1 goes the other way. Only 2123.10 is given a name, and it is expected under
// recRefDivida. Codes outside group 2, as 9211 and 1112, get no field.
TEST(SiaceClassificacao, ReceitaDeCapitalPorExercicio) {
    struct Caso { const char *codre, *nome; int ano; const char *campo; };
    const Caso casos[] = {
        {"2114.99.00", "", 2017, "recOutOpCred"},  {"2114.99.00", "", 2018, "recRetOpCred"},
        {"2112.00.1.1", "", 2018, "recOutOpCred"}, {"2112.00.1.1", "", 2017, "recRetOpCred"},
        {"2119.00", "", 2017, "recOutOpCred"},     {"2211.01.00", "", 2017, "recPrivat"},
        {"2212.00", "", 2017, "recAlienacao"},     {"2471.00", "", 2017, "recConvenios"},
        {"2421.00", "", 2017, "recTransfCapital"}, {"2300.00", "", 2017, "recAmort"},
        {"2500.00", "", 2017, "outRecCap"},        {"2123.10", "Refinanciamento da dívida", 2017, "recRefDivida"},
        {"9211.00", "", 2017, ""},                 {"1112.02", "", 2017, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(siace::campoReceitaCapital(QString::fromLatin1(c.codre), QString::fromUtf8(c.nome), c.ano), QString::fromLatin1(c.campo))
            << c.codre << ' ' << c.ano;
}

// The 2018 cases use the longer code layout, as 1118.01.1.0 and 1321.00.1.1. 1325.01 moves from
// recAplic in 2017 to outrasRec in 2018. The forecast flag alone decides 9111.00:
// deducoesExcFundeb with it, no field without it.
TEST(SiaceClassificacao, ReceitaCorrentePorExercicio) {
    struct Caso { const char *codre; int ano; bool previsao; const char *campo; };
    const Caso casos[] = {
        {"1112.02.00", 2017, false, "recIPTU"},      {"1118.01.1.0", 2018, false, "recIPTU"},
        {"1112.04.00", 2017, false, "transfIRRF"},   {"1113.03", 2018, false, "transfIRRF"},
        {"1325.01", 2017, false, "recAplic"},        {"1325.01", 2018, false, "outrasRec"},
        {"1321.00.1.1", 2018, false, "recAplic"},    {"1721.01.02", 2017, false, "cotaParteFPM"},
        {"1721.01.05", 2017, false, ""},             {"1721.36.00", 2017, false, ""},
        {"1729.00", 2017, false, "outrasTransf"},    {"1761.00", 2017, false, "Convênios"},
        {"1711.00", 2018, false, "Convênios"},       {"1758.00", 2018, false, "transfFUNDEB"},
        {"1724.01", 2017, false, "transfFUNDEB"},    {"9111.00", 2017, true, "deducoesExcFundeb"},
        {"9111.00", 2017, false, ""},                {"1210.29", 2017, false, "recContrib"},
        {"1122.01", 2017, false, "tribTaxas"},       {"1130.00", 2017, false, "tribContMelhoria"},
    };
    // fromUtf8 because the expected "Convênios" holds a character outside ASCII.
    for (const Caso &c : casos)
        EXPECT_EQ(siace::campoReceitaCorrente(QString::fromLatin1(c.codre), c.ano, c.previsao), QString::fromUtf8(c.campo))
            << c.codre << ' ' << c.ano;
}

TEST(SiaceClassificacao, CotasPartesDeICMSIPVAEIPIPorExercicio) {
    // Each share in its own field, by the code set of the year; the other year's code falls to the year's
    // general rules (another transfer before 2018, the covenants' "172" from 2018).
    struct Caso { const char *codre; int ano; const char *campo; };
    // Codes with extra trailing groups, as 1722.01.01.00 and 1728.01.1.1.01, land in the same
    // field as their shorter form. 1722.01.03 has no share of its own and falls to outrasTransf in
    // 2017. The 2019 cases follow the 2018 code set.
    const Caso casos[] = {
        {"1722.01.01", 2017, "cotaParteICMS"},  {"1722.01.01.00", 2017, "cotaParteICMS"}, {"1722.01.02", 2017, "cotaParteIPVA"},
        {"1722.01.04", 2017, "cotaParteIPI"},   {"1722.01.03", 2017, "outrasTransf"},    {"1728.01.1.1", 2017, "outrasTransf"},
        {"1728.01.1.1", 2018, "cotaParteICMS"}, {"1728.01.1.1.01", 2018, "cotaParteICMS"}, {"1728.01.2.1", 2018, "cotaParteIPVA"},
        {"1728.01.3.1", 2018, "cotaParteIPI"},  {"1728.01.4.1", 2018, "Convênios"},      {"1722.01.01", 2018, "Convênios"},
        {"1722.01.02", 2019, "Convênios"},   {"1728.01.2.1", 2019, "cotaParteIPVA"},
    };
    // Unlike 9111.00 in the previous test, every code here must give the same field with and
    // without the forecast flag.
    for (const Caso &c : casos) {
        EXPECT_EQ(siace::campoReceitaCorrente(QString::fromLatin1(c.codre), c.ano, false), QString::fromUtf8(c.campo)) << c.codre << ' ' << c.ano;
        EXPECT_EQ(siace::campoReceitaCorrente(QString::fromLatin1(c.codre), c.ano, true), QString::fromUtf8(c.campo))
            << "forecast " << c.codre << ' ' << c.ano;
    }
}

// Category 4 with element 66 is concEmprestimos, 63 and 64 share aquisicaoTitulos, and 65 gets no
// field. The other capital elements split by their catec group (4.3, 4.4, 4.5, 4.6). The one
// category 3 case gets no field.
TEST(SiaceClassificacao, DespesaDeCapital) {
    struct Caso { const char *categoria, *elemento, *catec, *campo; };
    const Caso casos[] = {
        {"4", "66", "4.5.90.66", "concEmprestimos"}, {"4", "63", "4.5.90.63", "aquisicaoTitulos"},
        {"4", "64", "4.5.90.64", "aquisicaoTitulos"}, {"4", "65", "4.5.90.65", ""},
        {"4", "52", "4.4.90.52", "despInvest"},       {"4", "61", "4.5.90.61", "despInvFinan"},
        {"4", "71", "4.6.90.71", "despAmortDivInt"},  {"4", "20", "4.3.90.20", "despOutDespCap"},
        {"3", "39", "3.3.90.39", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(siace::campoDespesaCapital(QString::fromLatin1(c.categoria), QString::fromLatin1(c.elemento), QString::fromLatin1(c.catec)),
                  QString::fromLatin1(c.campo))
            << c.catec;
}

// ---- the run -----------------------------------------------------------------------------------------

TEST_F(ArquivoSIACE, TodosOsArquivosNaOrdemDaLista) {
    // Runs every item of siace::itens() for bimester 2 and expects the success message.
    const ResultadoSIACE r = executa(siace::itens(), 2);
    ASSERT_TRUE(r.ok()) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, QStringLiteral("Geração de Arquivos Concluída!"));
    // Compares file names only, since the paths hold the temporary folder; the equality also fixes
    // the order of the list.
    QStringList nomes;
    for (const QString &a : r.arquivos) nomes << QFileInfo(a).fileName();
    // The pension files need the month's annexes, which this database does not hold.
    EXPECT_EQ(nomes, (QStringList{"DESPESATOTALPESSOALPE.TXT", "DESPESACORRENTE.TXT", "DESPESACAPITAL.TXT", "DESPFUNCAOSUBFUNCAO.TXT",
                                  "ESPECIFPREV.TXT", "PROJECAOATUARIAL.TXT", "METAARRECADACAO.TXT", "RECEITACORRENTE.TXT",
                                  "RECEITACAPITAL.TXT", "RECEITAINTRA.TXT", "DEDUCAORECEITA.TXT"}));
    // Each reported path must exist on disk, not just appear in the result.
    for (const QString &a : r.arquivos) EXPECT_TRUE(QFile::exists(a)) << a.toStdString();
}

TEST_F(ArquivoSIACE, NadaMarcadoNadaGravadoEAvisa) {
    // An empty item list ends as NenhumItem with MsgSIACENenhumItem. It writes no file into the
    // folder, not even the marker.
    const ResultadoSIACE r = executa({}, 2);
    EXPECT_EQ(r.situacao, ResultadoSIACE::Situacao::NenhumItem);
    EXPECT_EQ(r.mensagem, MsgSIACENenhumItem);
    EXPECT_TRUE(r.arquivos.isEmpty());
    EXPECT_TRUE(QDir(pasta()).entryList(QDir::Files).isEmpty());
}

TEST_F(ArquivoSIACE, PastaSemSeparadorFinalGuardaOsArquivosDentroDela) {
    // The folder is given without the final '/', unlike pasta(). The file must land inside it, not
    // beside it as "saidaMETAARRECADACAO.TXT".
    const QString semBarra = saida.path() + QStringLiteral("/saida");
    ASSERT_TRUE(QDir().mkpath(semBarra));
    const ResultadoSIACE r = executa({QStringLiteral("METAARRECADACAO")}, 1, semBarra);
    ASSERT_TRUE(r.ok()) << r.mensagem.toStdString();
    EXPECT_TRUE(QFile::exists(semBarra + QStringLiteral("/METAARRECADACAO.TXT")));
    EXPECT_FALSE(QFile::exists(semBarra + QStringLiteral("METAARRECADACAO.TXT"))) << "no file glued to the folder's name";
}

TEST_F(ArquivoSIACE, PastaInexistenteInterrompeSemGravar) {
    // The path names folders that were never made. The run must stop as Interrompida, say "não
    // existe" and report no file.
    const ResultadoSIACE r = executa(siace::itens(), 1, saida.path() + QStringLiteral("/nao/existe/"));
    EXPECT_EQ(r.situacao, ResultadoSIACE::Situacao::Interrompida);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("não existe"))) << r.mensagem.toStdString();
    EXPECT_TRUE(r.arquivos.isEmpty());
}

TEST_F(ArquivoSIACE, ErroDaBaseInterrompeEGuardaOQueFoiGravado) {
    // DESPESACORRENTE reads the expenditure forecast, which this database lost.
    dados("DROP TABLE CRODES;");
    // Three items in order: the first completes, the second reads the dropped CRODES table, and
    // the third must not be reached.
    const ResultadoSIACE r = executa({QStringLiteral("DESPESATOTALPESSOALPE"), QStringLiteral("DESPESACORRENTE"), QStringLiteral("DEDUCAORECEITA")}, 1);
    EXPECT_EQ(r.situacao, ResultadoSIACE::Situacao::Interrompida);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Erro na base de dados"))) << r.mensagem.toStdString();
    // Only the completed file is reported. linhas strips the final CR LF, so it must hold exactly
    // two lines.
    EXPECT_EQ(r.arquivos, QStringList{pasta() + QStringLiteral("DESPESATOTALPESSOALPE.TXT")}) << "the file written stays";
    EXPECT_EQ(linhas(pasta() + QStringLiteral("DESPESATOTALPESSOALPE.TXT")).size(), 2);
    EXPECT_FALSE(QFile::exists(pasta() + QStringLiteral("DESPESACORRENTE.TXT"))) << "the file being written is removed, not left partial";
    // No working file with the .gravando suffix may remain after the failure.
    EXPECT_TRUE(QDir(pasta()).entryList({QStringLiteral("*.gravando")}, QDir::Files).isEmpty());
    EXPECT_FALSE(QFile::exists(pasta() + QStringLiteral("DEDUCAORECEITA.TXT")));
}

// A run stopped midway never deletes a file of an earlier run before its new version is whole, and marks
// the folder as holding an unfinished export until a run ends whole; the next run reports it.
TEST_F(ArquivoSIACE, ExportacaoInterrompidaGuardaOsAnterioresEMarcaAPasta) {
    // Seeds each item's file with one known line, so a later check can tell an earlier file kept
    // whole from a rewritten one.
    for (const QString &item : siace::itens()) {
        QFile f(pasta() + item + QStringLiteral(".TXT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ANTERIOR\r\n");
    }
    // Reads a whole file, or gives "<sem arquivo>" when the file cannot be opened, so a missing
    // file fails the comparison visibly.
    const auto conteudo = [this](const char *nome) {
        QFile f(pasta() + QString::fromLatin1(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    };
    const QString marca = pasta() + siace::MarcaIncompleta;
    // Before any run the seeded folder carries no marker, so the warning is empty.
    EXPECT_TRUE(siace::exportacaoIncompleta(pasta()).isEmpty());

    // A failure before anything was replaced leaves the folder as whole as it was: no marker.
    dados("DROP TABLE CRODES;");
    // Only DESPESACORRENTE, which fails at once; nothing is replaced, so no marker may be written
    // and the seeded file stays.
    ResultadoSIACE r = executa({QStringLiteral("DESPESACORRENTE")}, 2);
    ASSERT_EQ(r.situacao, ResultadoSIACE::Situacao::Interrompida);
    EXPECT_FALSE(QFile::exists(marca));
    EXPECT_EQ(conteudo("DESPESACORRENTE.TXT"), QByteArray("ANTERIOR\r\n"));

    // DESPESACORRENTE fails after the personnel file was written.
    r = executa({QStringLiteral("DESPESATOTALPESSOALPE"), QStringLiteral("DESPESACORRENTE"), QStringLiteral("DEDUCAORECEITA")}, 2);
    // This time the personnel file was replaced before the failure. The folder now mixes old and
    // new files and must carry the marker.
    ASSERT_EQ(r.situacao, ResultadoSIACE::Situacao::Interrompida);
    EXPECT_EQ(linhas(pasta() + QStringLiteral("DESPESATOTALPESSOALPE.TXT")).size(), 2) << "the new file is in place";
    EXPECT_EQ(conteudo("DESPESACORRENTE.TXT"), QByteArray("ANTERIOR\r\n")) << "the earlier file stays whole";
    EXPECT_EQ(conteudo("DEDUCAORECEITA.TXT"), QByteArray("ANTERIOR\r\n"));
    EXPECT_TRUE(QDir(pasta()).entryList({QStringLiteral("*.gravando")}, QDir::Files).isEmpty());
    // The message of an interrupted run that did replace a file ends with the warning naming
    // SIACE_INCOMPLETA.INFO.
    EXPECT_TRUE(r.mensagem.endsWith(QStringLiteral("A exportação ficou incompleta: a pasta mistura arquivos desta exportação com os de "
                                                   "uma anterior até que uma exportação termine (aviso em \"SIACE_INCOMPLETA.INFO\").")))
        << r.mensagem.toStdString();
    ASSERT_TRUE(QFile::exists(marca));
    const QString aviso = siace::exportacaoIncompleta(pasta());
    // The marker's text names the bimester and year of the interrupted run, followed by when it
    // started.
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("A última exportação nesta pasta não terminou (exportação do 2º bimestre de 2017 iniciada em ")))
        << aviso.toStdString();
    // The same warning must come back when the folder is given without its final separator.
    EXPECT_EQ(siace::exportacaoIncompleta(saida.path()), aviso) << "the folder typed without its final separator";

    // The next run is told; once it ends whole the mark goes.
    r = executa({QStringLiteral("METAARRECADACAO")}, 2);
    // A whole run reports the earlier warning in anteriorIncompleta and adds a sentence to
    // MsgSIACEConcluida. It then removes the marker.
    ASSERT_TRUE(r.ok()) << r.mensagem.toStdString();
    EXPECT_EQ(r.anteriorIncompleta, aviso);
    EXPECT_EQ(r.mensagem, MsgSIACEConcluida + QStringLiteral(" A exportação anterior nesta pasta não havia terminado; os arquivos "
                                                             "escolhidos agora estão completos."));
    EXPECT_FALSE(QFile::exists(marca));
    EXPECT_TRUE(siace::exportacaoIncompleta(pasta()).isEmpty());
    // The seeded METAARRECADACAO.TXT must have been rewritten by this run.
    EXPECT_NE(conteudo("METAARRECADACAO.TXT"), QByteArray("ANTERIOR\r\n"));
}

// A run killed midway leaves its marker and its working file: both are seen by the next run, which
// replaces the working file and, ending whole, the marker.
TEST_F(ArquivoSIACE, ExportacaoMortaAvisadaNaProxima) {
    {
        // Builds by hand what a killed run leaves: a marker whose first line describes the run,
        // followed by a garbage line, and a partial working file. The enclosing scope closes both
        // files before the checks.
        QFile m(pasta() + siace::MarcaIncompleta);
        ASSERT_TRUE(m.open(QIODevice::WriteOnly));
        m.write("exportação do 1º bimestre de 2017 iniciada em 01/03/2017 às 10:00:00\r\n\x01lixo\r\n");
        QFile g(pasta() + QStringLiteral("METAARRECADACAO.TXT.gravando"));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write("1;000000");
    }
    // Only the marker's first line appears inside the warning; the garbage line does not.
    EXPECT_EQ(siace::exportacaoIncompleta(pasta()),
              QStringLiteral("A última exportação nesta pasta não terminou (exportação do 1º bimestre de 2017 iniciada em 01/03/2017 às "
                             "10:00:00): a pasta pode misturar arquivos novos e de uma exportação anterior. Gere os arquivos novamente."));
    // Runs the item whose working file was left behind.
    const ResultadoSIACE r = executa({QStringLiteral("METAARRECADACAO")}, 1);
    ASSERT_TRUE(r.ok()) << r.mensagem.toStdString();
    EXPECT_FALSE(r.anteriorIncompleta.isEmpty());
    // The only file left is the new METAARRECADACAO.TXT: the stale working file and the marker are
    // both gone.
    EXPECT_EQ(QDir(pasta()).entryList(QDir::Files), QStringList{QStringLiteral("METAARRECADACAO.TXT")});
}
