// The file-routine frame of the generator: which files are written, their exact bytes, the file list on
// the screen, log-only runs, and input/output failures that must never pass as a complete file.

#include "banco_teste.h"
#include "engine/catalogo.h"
#include "engine/gerador.h"
#include "engine/leiaute.h"
#include "engine/tela_gravador.h"

#include "limite_arquivo.h"

#include <gtest/gtest.h>
#include <ostream>

#include "qstring_print.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// Catalogue rows of a kind of three files: what an empty file gets is each row's own.
const catalogo::Arquivo IDE{"4.01", "IDE", u"4.01 IDE - Identificação da Remessa", nullptr, {}, catalogo::Vazio::Nada, 1};
const catalogo::Arquivo ORGAO{"4.02", "ORGAO", u"4.02 ORGAO - Órgãos", nullptr, {}, catalogo::Vazio::Registro99, 2};
const catalogo::Arquivo CONTRATOS{"4.06", "CONTRATOS", u"4.06 CONTRATOS - Contratos", nullptr, {}, catalogo::Vazio::Registro99, 3};

QByteArray leArquivo(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
}

// Lines as an independent reader counts them: CR LF, CR or LF end a line; text after the last break is one more.
int contaLinhas(const QByteArray &b) {
    int linhas = 0;
    qsizetype i = 0;
    while (i < b.size()) {
        while (i < b.size() && b[i] != '\r' && b[i] != '\n') ++i;
        ++linhas;
        if (i < b.size() && b[i] == '\r') ++i;
        if (i < b.size() && b[i] == '\n') ++i;
    }
    return linhas;
}

Tabela tabelaComLinhas(int n) {
    Tabela t({DefinicaoCampo{QStringLiteral("ID"), TipoCampo::Inteiro}});
    for (int i = 0; i < n; ++i) t.anexaCarregada({Valor(i + 1)});
    t.primeiro();
    return t;
}

class GeradorArquivo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        gerador.arquivosEscolhidos = QStringList{QStringLiteral("IDE"), QStringLiteral("ORGAO"), QStringLiteral("CONTRATOS")};
        gerador.PathCSV = pasta.path() + QStringLiteral("/ACOMP_MENS/");
        gerador.ArqZIP = QStringLiteral("AM_01338_02_05_2017");
        // These tests write lines of their own into the files, not the court's records.
        gerador.verificaLeiaute = false;
    }
    QString caminho(const QString &arq) const { return gerador.PathCSV + arq; }

    QTemporaryDir pasta;
    fb::Banco banco; // not connected: these tests run no query
    TelaGravador tela;
    TdmGera2017 gerador{banco, tela, QString()};
};

} // namespace

TEST_F(GeradorArquivo, GravaBytesWindows1252ComRegraDosSeparadores) {
    // An old file of the same name is replaced, not partly overwritten.
    QDir().mkpath(gerador.PathCSV);
    {
        QFile velho(caminho("IDE.CSV"));
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write(QByteArray(500, 'x'));
    }
    gerador.CdsAux = tabelaComLinhas(1);
    ASSERT_TRUE(gerador.abreArquivo(IDE));
    EXPECT_EQ(gerador.NomeARQ, "IDE");
    EXPECT_EQ(gerador.Arq, "IDE.CSV");
    EXPECT_EQ(gerador.DescrARQ, "4.01 IDE - Identificação da Remessa");
    EXPECT_EQ(gerador.SeqLINHA, 1);

    gerador.gravaLinha(QStringLiteral("10;;;x;"));
    gerador.gravaLinha(QStringLiteral(";a;"));                                // a leading ";" stays
    gerador.gravaLinha(Registro().TF(2, "11").ST(10, QStringLiteral("ção€")).ST(5, ""));
    gerador.gravaLinha(QStringLiteral("Ł;😀;\u0000;"));                        // outside the code page: "?"
    gerador.gravaLinha(QStringLiteral("fim;"), false);
    EXPECT_EQ(gerador.SeqLINHA, 6);
    gerador.fechaArquivo();
    EXPECT_FALSE(gerador.arquivoAberto());

    const QByteArray esperado = QByteArray("10; ; ;x;\r\n")
                                + ";a;\r\n"
                                + "11;\xE7\xE3o\x80; ;\r\n"
                                + "?;?;?;\r\n"
                                + "fim;";
    EXPECT_EQ(leArquivo(caminho("IDE.CSV")), esperado);

    ASSERT_EQ(tela.linhasArquivos.size(), 1);
    const auto &l = tela.linhasArquivos[0];
    EXPECT_EQ(l.arquivo, "IDE.CSV");
    EXPECT_EQ(l.tipo(), "AM_01338_02_05_2017");
    EXPECT_EQ(l.linhas(), "5");
    EXPECT_EQ(l.data(), QDate::currentDate().toString(u"dd/MM/yyyy"));
    EXPECT_EQ(l.tamanho(), "0,039 Kb"); // 40 bytes
    // The three characters written "?" are a warning of their line.
    EXPECT_EQ(l.status(), "COM ADVERTÊNCIA!");
    EXPECT_EQ(l.imagem, ImagemComAdvertencia);
    ASSERT_EQ(gerador.CdsLog.quantidade(), 1);
    gerador.CdsLog.primeiro();
    EXPECT_EQ(gerador.CdsLog.texto(QStringLiteral("STATUS")), "ADVERTENCIA");
    EXPECT_EQ(gerador.CdsLog.texto(QStringLiteral("TIPOARQUIVO")), "LINHA 4");
    EXPECT_EQ(gerador.CdsLog.inteiro(QStringLiteral("REGISTRO")), 4);
    EXPECT_TRUE(gerador.CdsLog.texto(QStringLiteral("DESCRICAO")).startsWith(u"3 CARACTERE(S) SEM CORRESPONDENTE NO PADRÃO WINDOWS-1252"));
    EXPECT_EQ(tela.texto(Rotulo::ArquivoAtual), "Gerando o Arquivo \"IDE.CSV\" ");
    EXPECT_EQ(tela.texto(Rotulo::RegistroAtual), "Iniciando Registro... ");
    EXPECT_FALSE(gerador.CdsAux.aberta()); // closed for the next routine
}

TEST_F(GeradorArquivo, ArquivoSemDadosTemRegistro99) {
    // A row with the "99" rule gets it when nothing was written; a row without gets an empty file.
    ASSERT_TRUE(gerador.abreArquivo(IDE));
    gerador.fechaArquivo();
    EXPECT_EQ(leArquivo(caminho("IDE.CSV")), QByteArray(""));
    tela.linhasArquivos.clear();
    ASSERT_TRUE(gerador.abreArquivo(ORGAO));
    EXPECT_EQ(gerador.registrosGravados(), 0);
    gerador.fechaArquivo();
    EXPECT_EQ(leArquivo(caminho("ORGAO.CSV")), QByteArray("99;\r\n"));
    ASSERT_EQ(tela.linhasArquivos.size(), 1);
    EXPECT_EQ(tela.linhasArquivos[0].linhas(), "1");
    EXPECT_EQ(tela.linhasArquivos[0].tamanho(), "0,005 Kb");
    EXPECT_EQ(tela.linhasArquivos[0].imagem, ImagemNenhumaInformacao);
}

TEST_F(GeradorArquivo, UltimaLinhaSemFimDeLinhaQuandoOArquivoPede) {
    // The statements: every line but the last ends with CR LF, however the routine wrote them; lines
    // and size on the list are those of the bytes on disk.
    const struct {
        const char *caso;
        QStringList linhas;
        QByteArray esperado;
        const char *contagem, *tamanho;
    } casos[] = {
        {"no line", {}, "", "0", "0,000 Kb"},
        {"one line", {"10;1;"}, "10;1;", "1", "0,005 Kb"},
        {"three lines", {"10;1;", "20;2;", "30;1;"}, "10;1;\r\n20;2;\r\n30;1;", "3", "0,019 Kb"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        tela.linhasArquivos.clear();
        ASSERT_TRUE(gerador.abreArquivo(IDE));
        gerador.omiteFimDaUltimaLinha();
        for (const QString &l : c.linhas) gerador.gravaLinha(l);
        gerador.fechaArquivo();
        EXPECT_EQ(leArquivo(caminho("IDE.CSV")), c.esperado);
        ASSERT_EQ(tela.linhasArquivos.size(), 1);
        EXPECT_EQ(tela.linhasArquivos[0].linhas(), c.contagem);
        EXPECT_EQ(tela.linhasArquivos[0].tamanho(), c.tamanho);
    }
    // The next file of the run ends its lines as usual.
    ASSERT_TRUE(gerador.abreArquivo(ORGAO));
    gerador.gravaLinha(QStringLiteral("10;"));
    gerador.fechaArquivo();
    EXPECT_EQ(leArquivo(caminho("ORGAO.CSV")), QByteArray("10;\r\n"));
}

TEST_F(GeradorArquivo, ValorForaDaLarguraEhErroDoArquivoDaLinhaEDoCampo) {
    ASSERT_TRUE(gerador.abreArquivo(ORGAO));
    gerador.gravaLinha(Registro().TF(2, "10").VL(14, Dinheiro::deTexto(u"1,5")));
    gerador.gravaLinha(Registro().TF(2, "11").ST(5, "01001").VL(14, Dinheiro::deTexto(u"1234567890123,45")).VL(3, 7));
    gerador.fechaArquivo();
    // Written whole, never cut into another amount.
    EXPECT_EQ(leArquivo(caminho("ORGAO.CSV")), QByteArray("10;1,50;\r\n11;01001;1234567890123,45;7,00;\r\n"));

    ASSERT_EQ(gerador.CdsLog.quantidade(), 2);
    const struct {
        const char *rotulo, *valor, *largura;
    } esperados[] = {{"CAMPO 3 DO REGISTRO 11", "1234567890123,45", "14"}, {"CAMPO 4 DO REGISTRO 11", "7,00", "3"}};
    gerador.CdsLog.primeiro();
    for (const auto &e : esperados) {
        EXPECT_EQ(gerador.CdsLog.texto(QStringLiteral("STATUS")), "ERRO");
        EXPECT_EQ(gerador.CdsLog.texto(QStringLiteral("ARQUIVO")), "ORGAO");
        EXPECT_EQ(gerador.CdsLog.inteiro(QStringLiteral("REGISTRO")), 2); // the line about to be written
        EXPECT_EQ(gerador.CdsLog.texto(QStringLiteral("TIPOARQUIVO")), QString::fromLatin1(e.rotulo));
        const QString problema = gerador.CdsLog.texto(QStringLiteral("DESCRICAO"));
        EXPECT_TRUE(problema.contains(QStringLiteral("O VALOR %1 NÃO CABE NAS %2 POSIÇÕES").arg(QString::fromLatin1(e.valor),
                                                                                               QString::fromLatin1(e.largura))))
            << problema.toStdString();
        gerador.CdsLog.proximo();
    }
    EXPECT_EQ(gerador.Log.erros(), 2);
    EXPECT_EQ(tela.linhasArquivos[0].status(), "2 REGISTROS COM ERROS!");
}

// A text the file does not hold as typed - cut to its field's width, or with characters the code page
// cannot hold, written "?" - is a warning of its line naming the field, so the clerk can fix it at its
// origin; a "?" typed by the clerk is text like any other. Every "?" the writer put in place of a
// character is in the log, also on a line built by hand, and a log-only run logs the same.
TEST_F(GeradorArquivo, TextoAlteradoEhAdvertenciaDaLinhaComOCampo) {
    const leiaute::Arquivo *layout = leiaute::arquivo(listas::TipoGeracao::AcompanhamentoMensal, u"CONTRATOS");
    ASSERT_NE(layout, nullptr);
    const leiaute::Registro *r10 = layout->registro(u"10");
    ASSERT_NE(r10, nullptr);
    ASSERT_GE(r10->campos.size(), 5u);
    const auto rotulo = [&](int campo) {
        return QStringLiteral("%1 (CAMPO %2 DO REGISTRO 10)").arg(r10->campos[campo - 1].nome.toUpper()).arg(campo);
    };
    const QString longa = QString(10000, u'x');
    struct Esperado {
        QString rotulo;
        int linha;
        QString problema;
    };
    const QList<Esperado> esperados = {
        {rotulo(2), 1, QStringLiteral("O TEXTO TEM 10000 CARACTERES E FOI CORTADO NAS 3000 POSIÇÕES DO CAMPO.")},
        {rotulo(3), 2, QStringLiteral("2 CARACTERE(S) SEM CORRESPONDENTE NO PADRÃO WINDOWS-1252 (🚧中) FOI(RAM) GRAVADO(S) COMO \"?\".")},
        {rotulo(2), 4, QStringLiteral("O TEXTO TEM 7 CARACTERES E FOI CORTADO NAS 3 POSIÇÕES DO CAMPO.")},
        {rotulo(2), 4, QStringLiteral("1 CARACTERE(S) SEM CORRESPONDENTE NO PADRÃO WINDOWS-1252 (😀) FOI(RAM) GRAVADO(S) COMO \"?\".")},
        {QStringLiteral("LINHA 5"), 5, QStringLiteral("2 CARACTERE(S) SEM CORRESPONDENTE NO PADRÃO WINDOWS-1252 FOI(RAM) GRAVADO(S) COMO \"?\".")},
    };
    // Texts cut, texts with characters outside Windows-1252 and "?" typed by the clerk, through the record
    // builder and in a line built by hand.
    const auto gravaLinhas = [&] {
        gerador.gravaLinha(Registro().TF(2, "10").ST(3000, longa));
        gerador.gravaLinha(Registro().TF(2, "10").ST(2, "ok").ST(30, QStringLiteral("Obra 🚧 中 pronta?")));
        gerador.gravaLinha(Registro().TF(2, "10").ST(30, QStringLiteral("quem? “aspas” — 50€ ção")).ST(4, "abcd"));
        gerador.gravaLinha(Registro().TF(2, "10").ST(3, QStringLiteral("a😀bcdef")));
        gerador.gravaLinha(QStringLiteral("10;Ł;ok?;\u0416;"));
    };
    for (const bool apenasLog : {false, true}) {
        SCOPED_TRACE(apenasLog ? "apenas log" : "arquivo");
        gerador.Log.reinicia();
        gerador.Apenas_Log = apenasLog;
        ASSERT_TRUE(gerador.abreArquivo(CONTRATOS));
        gravaLinhas();
        gerador.fechaArquivo();
        QList<Esperado> vistos;
        for (int i = 0; i < gerador.CdsLog.quantidade(); ++i) {
            EXPECT_EQ(gerador.CdsLog.valorEm(i, 0).texto(), "ADVERTENCIA");
            EXPECT_EQ(gerador.CdsLog.valorEm(i, 1).texto(), "CONTRATOS");
            EXPECT_EQ(gerador.CdsLog.valorEm(i, 5).texto(), i == 0 || i == 2 ? QStringLiteral("RESUMIR O TEXTO NA ORIGEM EM NO MÁXIMO %1 CARACTERES.").arg(i == 0 ? 3000 : 3)
                                                                          : TdmGera2017::DicaForaDoCodigo);
            vistos.append({gerador.CdsLog.valorEm(i, 2).texto(), int(gerador.CdsLog.valorEm(i, 3).inteiro()), gerador.CdsLog.valorEm(i, 4).texto()});
        }
        ASSERT_EQ(vistos.size(), esperados.size());
        for (int i = 0; i < esperados.size(); ++i) {
            EXPECT_EQ(vistos[i].rotulo, esperados[i].rotulo) << i;
            EXPECT_EQ(vistos[i].linha, esperados[i].linha) << i;
            EXPECT_EQ(vistos[i].problema, esperados[i].problema) << i;
        }
        EXPECT_EQ(gerador.Log.erros(), 0);
    }
    // Every "?" the file holds is either typed or counted in the log: 2 typed, 2 + 1 + 2 replaced.
    gerador.Apenas_Log = false;
    ASSERT_TRUE(gerador.abreArquivo(CONTRATOS));
    gravaLinhas();
    gerador.fechaArquivo();
    const QByteArray bytes = leArquivo(caminho("CONTRATOS.CSV"));
    EXPECT_EQ(bytes.mid(bytes.indexOf("\r\n") + 2),
              QByteArray("10;ok;Obra ? ? pronta?;\r\n10;quem? \x93" "aspas\x94 \x97 50\x80 \xE7\xE3o;abcd;\r\n10;a?;\r\n10;?;ok?;?;\r\n"));
}

TEST_F(GeradorArquivo, CadaArquivoGravadoEhConferidoComOLeiaute) {
    const catalogo::Arquivo ANL{"4.26", "ANL", u"4.26 ANL - Anulações de Empenho", nullptr, {}, catalogo::Vazio::Registro99, 4};
    gerador.verificaLeiaute = true;
    gerador.arquivosEscolhidos << QStringLiteral("ANL");
    const struct {
        const char *caso;
        QStringList linhas;
        QByteArray esperado; // the file, exactly as written: the check changes nothing in it
        QStringList problemas; // "line|label|part of the problem"
    } casos[] = {
        {"anulação certa", {u"10;02;02000;101;03052017;15052017;5001;1;ANULAÇÃO PARCIAL;200,00;"_s, u"11;02000;101;5001;100;200,00;"_s},
         "10;02;02000;101;03052017;15052017;5001;1;ANULA\xC7\xC3O PARCIAL;200,00;\r\n11;02000;101;5001;100;200,00;\r\n", {}},
        {"unidade sem o zero à esquerda e um campo a menos",
         {u"10;02;2000;101;03052017;15052017;5001;1;ANULAÇÃO PARCIAL;200,00;"_s, u"11;02000;101;5001;100;"_s},
         "10;02;2000;101;03052017;15052017;5001;1;ANULA\xC7\xC3O PARCIAL;200,00;\r\n11;02000;101;5001;100;\r\n",
         {u"1|ANL.CSV, REGISTRO 10, CAMPO 3 (unit)|exatamente 5 caracteres"_s, u"2|ANL.CSV, REGISTRO 11, CAMPO 6 (value)|falta este campo"_s}},
        // The file without records gets its "99" from the frame: nothing to report.
        {"sem registros", {}, "99;\r\n", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        tela.linhasArquivos.clear();
        gerador.Log.reinicia();
        ASSERT_TRUE(gerador.abreArquivo(ANL));
        for (const QString &l : c.linhas) gerador.gravaLinha(l);
        gerador.fechaArquivo();
        EXPECT_EQ(leArquivo(caminho("ANL.CSV")), c.esperado);
        ASSERT_EQ(gerador.CdsLog.quantidade(), c.problemas.size());
        gerador.CdsLog.primeiro();
        for (const QString &p : c.problemas) {
            const QStringList partes = p.split(u'|');
            EXPECT_EQ(gerador.CdsLog.texto(u"STATUS"_s), "ERRO");
            EXPECT_EQ(gerador.CdsLog.texto(u"ARQUIVO"_s), TdmGera2017::GrupoLeiaute);
            EXPECT_EQ(gerador.CdsLog.inteiro(u"REGISTRO"_s), partes[0].toInt());
            EXPECT_TRUE(gerador.CdsLog.texto(u"TIPOARQUIVO"_s).startsWith(partes[1])) << gerador.CdsLog.texto(u"TIPOARQUIVO"_s).toStdString();
            EXPECT_TRUE(gerador.CdsLog.texto(u"DESCRICAO"_s).contains(partes[2])) << gerador.CdsLog.texto(u"DESCRICAO"_s).toStdString();
            gerador.CdsLog.proximo();
        }
        // The errors are the file's: its line in the list says so, and the log's file filter has the group.
        ASSERT_EQ(tela.linhasArquivos.size(), 1);
        EXPECT_EQ(tela.linhasArquivos[0].status(),
                  c.problemas.isEmpty() ? QString() : QStringLiteral("%1 REGISTROS COM ERROS!").arg(c.problemas.size()));
        EXPECT_EQ(gerador.Log.arquivosComEntradas().contains(TdmGera2017::GrupoLeiaute), !c.problemas.isEmpty());
    }

    // A file with more problems than the log keeps per file: the first ones, then how many more.
    gerador.Log.reinicia();
    ASSERT_TRUE(gerador.abreArquivo(ANL));
    for (int i = 0; i < 250; ++i) gerador.gravaLinha(u"11;02000;101;5001;100;"_s);
    gerador.fechaArquivo();
    ASSERT_EQ(gerador.CdsLog.quantidade(), leiaute::VerificadorArquivo::MaximoProblemas + 1);
    gerador.CdsLog.ultimo();
    EXPECT_EQ(gerador.CdsLog.inteiro(u"REGISTRO"_s), 0);
    EXPECT_TRUE(gerador.CdsLog.texto(u"DESCRICAO"_s).contains(u"Mais 50 problema(s)"_s)) << gerador.CdsLog.texto(u"DESCRICAO"_s).toStdString();
}

TEST_F(GeradorArquivo, StatusEImagemDaLinhaDoArquivo) {
    struct Caso {
        int registros; // records written
        int erros;
        const char *tipoErro;
        QString status;
        int imagem;
    } casos[] = {
        {1, 0, "", "", ImagemComSucesso},
        {1, 0, "ADVERTENCIA", "COM ADVERTÊNCIA!", ImagemComAdvertencia},
        // An error anywhere wins over a last warning.
        {1, 2, "ADVERTENCIA", "2 REGISTROS COM ERROS!", ImagemDadosIncorretos},
        {3, 1, "ERRO", "1 REGISTROS COM ERROS!", ImagemDadosIncorretos},
        // No record written (the file holds only "99"): "Nenhuma Informação" whatever the log says; the
        // status text stays. What a query returned does not count, only what was written.
        {0, 1, "ERRO", "1 REGISTROS COM ERROS!", ImagemNenhumaInformacao},
        {0, 0, "", "", ImagemNenhumaInformacao},
    };
    for (const Caso &c : casos) {
        tela.linhasArquivos.clear();
        gerador.CdsAux = tabelaComLinhas(5);
        ASSERT_TRUE(gerador.abreArquivo(ORGAO));
        EXPECT_EQ(gerador.QtdErros, 0);
        EXPECT_EQ(gerador.TipoERRO, "");
        for (int i = 0; i < c.registros; ++i) gerador.gravaLinha(QStringLiteral("10;"));
        EXPECT_EQ(gerador.registrosGravados(), c.registros);
        gerador.QtdErros = c.erros;
        gerador.TipoERRO = QString::fromLatin1(c.tipoErro);
        gerador.fechaArquivo();
        ASSERT_EQ(tela.linhasArquivos.size(), 1);
        EXPECT_EQ(tela.linhasArquivos[0].status(), c.status) << c.registros << " " << c.erros << c.tipoErro;
        EXPECT_EQ(tela.linhasArquivos[0].imagem, c.imagem) << c.registros << " " << c.erros << c.tipoErro;
        EXPECT_EQ(tela.linhasArquivos[0].linhas(), QString::number(std::max(c.registros, 1)));
    }
}

TEST_F(GeradorArquivo, ArquivoDesmarcadoNaoECriadoENemListado) {
    gerador.arquivosEscolhidos.removeAll(QStringLiteral("ORGAO"));
    ASSERT_TRUE(gerador.abreArquivo(IDE));
    gerador.gravaLinha(QStringLiteral("10;"));
    gerador.fechaArquivo();

    EXPECT_FALSE(gerador.abreArquivo(ORGAO));
    EXPECT_EQ(gerador.DescrARQ, "4.02 ORGAO - Órgãos");
    EXPECT_FALSE(gerador.arquivoAberto());
    EXPECT_FALSE(QFile::exists(caminho("ORGAO.CSV")));
    ASSERT_EQ(tela.linhasArquivos.size(), 1);
    EXPECT_EQ(tela.linhasArquivos[0].arquivo, "IDE.CSV");
    EXPECT_EQ(tela.barra(Barra::Arquivos).feito, 1);
    EXPECT_TRUE(tela.mensagens.isEmpty());
}

TEST_F(GeradorArquivo, ExecucaoApenasLogNaoCriaNadaMasAvancaABarra) {
    gerador.Apenas_Log = true;
    for (const catalogo::Arquivo *arquivo : {&IDE, &ORGAO}) {
        ASSERT_TRUE(gerador.abreArquivo(*arquivo));
        gerador.gravaLinha(QStringLiteral("10;"));
        gerador.gravaLinha(Registro().TF(2, "11"));
        // The line number moves as in a normal run, so the log's line numbers are the same.
        EXPECT_EQ(gerador.SeqLINHA, 3);
        gerador.fechaArquivo();
    }
    EXPECT_FALSE(QFileInfo::exists(gerador.PathCSV));
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_TRUE(tela.linhasArquivos.isEmpty());
    EXPECT_EQ(tela.barra(Barra::Arquivos).feito, 2);
}

TEST_F(GeradorArquivo, FecharRecusaOsArquivosSeguintes) {
    gerador.Fechar = true;
    EXPECT_FALSE(gerador.abreArquivo(IDE));
    EXPECT_FALSE(QFileInfo::exists(caminho("IDE.CSV")));
    EXPECT_TRUE(tela.linhasArquivos.isEmpty());
    EXPECT_EQ(tela.barra(Barra::Arquivos).feito, 0);
}

TEST_F(GeradorArquivo, GuardaOCaminhoDeCadaArquivoGerado) {
    for (const catalogo::Arquivo *arquivo : {&IDE, &ORGAO}) {
        ASSERT_TRUE(gerador.abreArquivo(*arquivo));
        gerador.fechaArquivo();
    }
    EXPECT_EQ(gerador.arquivosGerados(), QStringList({caminho("IDE.CSV"), caminho("ORGAO.CSV")}));
}

TEST_F(GeradorArquivo, ArquivoGrandeCompletoEContadoComoRelidoDoDisco) {
    // Many blocks of the write buffer, with line breaks inside values (a lone CR or LF is a line for a
    // reader of the file) and a last line without line end.
    gerador.CdsAux = tabelaComLinhas(1);
    ASSERT_TRUE(gerador.abreArquivo(ORGAO));
    QByteArray esperado;
    for (int i = 0; i < 60000; ++i) {
        QString linha = QStringLiteral("10;%1;;ação;").arg(i);
        if (i % 1000 == 7) linha += QStringLiteral("a\rb");
        if (i % 1000 == 8) linha += QStringLiteral("a\nb");
        gerador.gravaLinha(linha, i != 59999);
        esperado += QStringLiteral("10;%1; ;ação;").arg(i).toLatin1();
        if (i % 1000 == 7) esperado += "a\rb";
        if (i % 1000 == 8) esperado += "a\nb";
        if (i != 59999) esperado += "\r\n";
    }
    gerador.fechaArquivo();
    const QByteArray gravado = leArquivo(caminho("ORGAO.CSV"));
    ASSERT_EQ(gravado.size(), esperado.size());
    EXPECT_TRUE(gravado == esperado);
    EXPECT_EQ(tela.linhasArquivos[0].linhas(), QString::number(contaLinhas(gravado)));
    EXPECT_EQ(tela.linhasArquivos[0].linhas(), "60120");
    const qint64 milesimos = (qint64(gravado.size()) * 1000 + 512) / 1024;
    EXPECT_EQ(tela.linhasArquivos[0].tamanho(),
              QStringLiteral("%1,%2 Kb").arg(milesimos / 1000).arg(milesimos % 1000, 3, 10, QChar(u'0')));
}

TEST_F(GeradorArquivo, RotinaInterrompidaNaoDeixaArquivoComONomeDoArquivo) {
    // An earlier, complete IDE of the folder stays until a new one is whole.
    ASSERT_TRUE(gerador.abreArquivo(IDE));
    gerador.gravaLinha(QStringLiteral("10;0;"));
    gerador.fechaArquivo();
    tela.linhasArquivos.clear();
    ASSERT_TRUE(gerador.abreArquivo(IDE));
    gerador.gravaLinha(QStringLiteral("10;1;"));
    gerador.gravaLinha(QStringLiteral("10;2;"));
    EXPECT_EQ(leArquivo(caminho("IDE.CSV")), QByteArray("10;0;\r\n")); // written beside it until complete
    EXPECT_THROW(gerador.gravaLinha(Registro().TF(2, "10").VL(14, QStringLiteral("1O,5"))), ErroConversao);
    gerador.abandonaArquivo();
    EXPECT_FALSE(gerador.arquivoAberto());
    // What the stopped routine wrote is gone; the complete file of before is untouched.
    EXPECT_EQ(leArquivo(caminho("IDE.CSV")), QByteArray("10;0;\r\n"));
    EXPECT_EQ(QDir(gerador.PathCSV).entryList(QDir::Files), QStringList{QStringLiteral("IDE.CSV")});
    EXPECT_EQ(tela.linhasArquivos[0].imagem, ImagemSendoPreenchido);
    // The next file of a new run starts clean.
    ASSERT_TRUE(gerador.abreArquivo(ORGAO));
    EXPECT_EQ(gerador.SeqLINHA, 1);
}

TEST_F(GeradorArquivo, PastaInvalidaLevantaErroDeCriacao) {
    QFile arquivoNoCaminho(pasta.path() + QStringLiteral("/ocupado"));
    ASSERT_TRUE(arquivoNoCaminho.open(QIODevice::WriteOnly));
    arquivoNoCaminho.close();
    gerador.PathCSV = pasta.path() + QStringLiteral("/ocupado/ACOMP_MENS/");
    // The folder of the kind cannot be made: the error says why, not merely that the file failed.
    try {
        gerador.abreArquivo(IDE);
        FAIL() << "no error";
    } catch (const ErroArquivo &e) {
        EXPECT_EQ(e.caminho(), gerador.PathCSV);
        EXPECT_EQ(e.mensagem(), "Não foi possível criar a pasta \"" + gerador.PathCSV + "\": caminho inválido.");
    }
    EXPECT_FALSE(gerador.arquivoAberto());
    EXPECT_TRUE(tela.linhasArquivos.isEmpty());

    // The folder exists but the file cannot be created in it: the file's error; its row keeps "Sendo
    // Preenchido" (the run stopped on this file).
    gerador.PathCSV = pasta.path() + QStringLiteral("/ACOMP_MENS/");
    QDir().mkpath(gerador.PathCSV + QStringLiteral("IDE.CSV.gravando/dentro"));
    try {
        gerador.abreArquivo(IDE);
        FAIL() << "no error";
    } catch (const ErroArquivo &e) {
        EXPECT_EQ(e.caminho(), gerador.PathCSV + "IDE.CSV");
        EXPECT_TRUE(e.mensagem().startsWith("Não foi possível criar o arquivo \"" + gerador.PathCSV + "IDE.CSV\""))
            << e.mensagem().toStdString();
    }
    ASSERT_EQ(tela.linhasArquivos.size(), 1);
    EXPECT_EQ(tela.linhasArquivos[0].imagem, ImagemSendoPreenchido);
}

TEST_F(GeradorArquivo, PastaRemovidaDuranteAGravacaoLevantaErro) {
    ASSERT_TRUE(gerador.abreArquivo(IDE));
    gerador.gravaLinha(QStringLiteral("10;"));
    ASSERT_TRUE(QDir(gerador.PathCSV).removeRecursively());
    try {
        gerador.fechaArquivo();
        FAIL() << "no error";
    } catch (const ErroArquivo &e) {
        EXPECT_EQ(e.mensagem(), "O arquivo \"" + gerador.PathCSV + "IDE.CSV\" foi removido durante a gravação.");
    }
    EXPECT_FALSE(gerador.arquivoAberto());
    ASSERT_EQ(tela.linhasArquivos.size(), 1);
    EXPECT_EQ(tela.linhasArquivos[0].imagem, ImagemSendoPreenchido);
}

TEST_F(GeradorArquivo, FalhaDeGravacaoLevantaErroNuncaArquivoCurto) {
    // The file-size limit of the process makes write() fail (EFBIG), as a full disk does (ENOSPC).
    ASSERT_TRUE(gerador.abreArquivo(IDE));
    QString mensagem;
    {
        LimiteTamanhoArquivo discoCheio(100000);
        try {
            for (int i = 0; i < 20000; ++i) gerador.gravaLinha(QStringLiteral("10;%1;texto do registro;").arg(i));
            gerador.fechaArquivo();
        } catch (const ErroArquivo &e) {
            mensagem = e.mensagem();
        }
    }

    EXPECT_EQ(mensagem, "Erro ao gravar o arquivo \"" + gerador.PathCSV + "IDE.CSV\": tamanho máximo de arquivo excedido.");
    ASSERT_EQ(tela.linhasArquivos.size(), 1);
    EXPECT_EQ(tela.linhasArquivos[0].imagem, ImagemSendoPreenchido);
}

TEST(Tela, AvancaBarra) {
    TelaGravador tela;
    const Barra b = Barra::Arquivos;
    struct {
        int feito;
        bool passo;
        int total;
        int feitoEsperado;
        int totalEsperado;
    } passos[] = {
        {0, false, 0, 0, 0},     // start of a run: 0 of 0
        {-99, false, 42, 0, 42}, // only the total
        {0, true, 0, 1, 42},     // one more part (the other arguments do not matter)
        {7, true, 99, 2, 42},
        {10, false, -99, 10, 42},
        {-1, false, -99, 42, 42}, // all
        {-1, false, 5, 5, 5},     // all of the new total
    };
    for (const auto &p : passos) {
        tela.avancaBarra(b, p.feito, p.passo, p.total);
        EXPECT_EQ(tela.barra(b).feito, p.feitoEsperado);
        EXPECT_EQ(tela.barra(b).total, p.totalEsperado);
    }
}

TEST(GeradorConsulta, AbreConsultaComParametrosEEco) {
    BancoTemporario bd;
    bd.banco.executaScript(QStringLiteral(
        "CREATE TABLE EMPENHO (EMPRESA INTEGER, NUMERO VARCHAR(10), VALOR NUMERIC(18,4), DATA DATE);\n"
        "INSERT INTO EMPENHO VALUES (2, '1', 10.5, '2017-05-02');\n"
        "INSERT INTO EMPENHO VALUES (2, '2', 1.005, '2017-05-03');\n"
        "INSERT INTO EMPENHO VALUES (3, '9', 1, '2017-05-04');\n"));
    TelaGravador tela;
    QTemporaryDir pasta;
    TdmGera2017 gerador(bd.banco, tela, QString());
    gerador.verificaLeiaute = false; // a line of its own, not the court's record
    gerador.arquivosEscolhidos = QStringList{QStringLiteral("ORGAO")};
    gerador.PathCSV = pasta.path() + u'/';

    ASSERT_TRUE(gerador.abreArquivo(ORGAO));
    const QString sql = QStringLiteral("SELECT NUMERO, VALOR, DATA FROM EMPENHO WHERE EMPRESA = ? ORDER BY NUMERO");
    gerador.abreConsulta(sql, gerador.CdsAux, {Valor(2)});

    EXPECT_EQ(tela.texto(Rotulo::RegistroAtual), "Gerando Registro 4.02 ORGAO - Órgãos");
    EXPECT_EQ(tela.sql,
              QStringList({"", "-- ############ ORGAO ############", "", sql, "-- parâmetros: '2'"}));
    EXPECT_EQ(tela.barra(Barra::Registros).total, 2);
    EXPECT_EQ(tela.barra(Barra::Registros).feito, 0);

    for (; !gerador.CdsAux.eof(); gerador.proximoRegistro())
        gerador.gravaLinha(Registro()
                               .TF(2, "10")
                               .ST(10, gerador.CdsAux.texto("NUMERO"))
                               .VL(14, gerador.CdsAux.dinheiro("VALOR"))
                               .DS(8, gerador.CdsAux.data("DATA")));
    EXPECT_EQ(tela.barra(Barra::Registros).feito, 2);
    gerador.fechaArquivo();
    EXPECT_EQ(leArquivo(pasta.path() + "/ORGAO.CSV"), QByteArray("10;1;10,50;02052017;\r\n10;2;1,01;03052017;\r\n"));
    EXPECT_EQ(tela.linhasArquivos[0].imagem, ImagemComSucesso);

    // A failing query raises the database error; the echo is already on the SQL tab.
    EXPECT_THROW(gerador.abreConsulta(QStringLiteral("SELECT X FROM NADA"), gerador.CdsAux1), fb::ErroBanco);
    EXPECT_EQ(tela.sql.last(), "SELECT X FROM NADA");
}

// A month of a capital is streamed and summed in memory: the rows arrive in order with their bound values,
// the query is echoed like any other, the records bar takes the count of the rows the routine assembled,
// and a cancel stops the stream between rows instead of at its end.
TEST(GeradorConsulta, PercorreConsultaLinhaALinhaEPrincipalMontadaEmMemoria) {
    BancoTemporario bd;
    bd.banco.executaScript(QStringLiteral(
        "CREATE TABLE MOVIMENTO (FICHA INTEGER, VALOR NUMERIC(18,4));\n"
        "INSERT INTO MOVIMENTO VALUES (1, 10.5);\n"
        "INSERT INTO MOVIMENTO VALUES (2, -3);\n"
        "INSERT INTO MOVIMENTO VALUES (1, 0.25);\n"));
    TelaGravador tela;
    QTemporaryDir pasta;
    TdmGera2017 gerador(bd.banco, tela, QString());
    gerador.verificaLeiaute = false;
    gerador.arquivosEscolhidos = QStringList{QStringLiteral("ORGAO")};
    gerador.PathCSV = pasta.path() + u'/';
    ASSERT_TRUE(gerador.abreArquivo(ORGAO));

    const QString sql = QStringLiteral("SELECT FICHA, VALOR FROM MOVIMENTO WHERE VALOR > ? ORDER BY FICHA, VALOR");
    QHash<int64_t, Dinheiro> soma;
    QList<int64_t> ordem;
    gerador.percorreConsulta(sql, {Valor(0)}, [&](const fb::Comando &c) {
        soma[c.coluna(0).inteiro()] += c.coluna(1).dinheiro();
        ordem << c.coluna(0).inteiro();
    });
    EXPECT_EQ(ordem, QList<int64_t>({1, 1}));
    EXPECT_EQ(soma.value(1).formata(2), "10,75");
    EXPECT_EQ(tela.sql, QStringList({"", "-- ############ ORGAO ############", "", sql, "-- parâmetros: '0'"}));

    Tabela linhas({{QStringLiteral("FICHA"), TipoCampo::Inteiro}, {QStringLiteral("VALOR"), TipoCampo::Decimal, 0, 4}});
    linhas.anexaCarregada({Valor(1), Valor(soma.value(1))});
    gerador.defineConsultaPrincipal(std::move(linhas));
    EXPECT_EQ(tela.barra(Barra::Registros).total, 1);
    ASSERT_FALSE(gerador.CdsAux.eof());
    EXPECT_EQ(gerador.CdsAux.dinheiro(QStringLiteral("VALOR")).formata(2), "10,75");

    // Cancelled while a long stream runs (10,000 rows): it stops within a few thousand rows.
    int lidas = 0;
    const QString longa = QStringLiteral("WITH RECURSIVE N (I) AS (SELECT 1 FROM RDB$DATABASE UNION ALL "
                                         "SELECT I + 1 FROM N WHERE I < 100) SELECT A.I FROM N A CROSS JOIN N B");
    EXPECT_THROW(gerador.percorreConsulta(longa, {}, [&](const fb::Comando &) {
        if (++lidas == 10) gerador.Fechar = true;
    }), GeracaoCancelada);
    EXPECT_LT(lidas, 5000);
    gerador.abandonaArquivo();
}
