// The file-routine frame of the generator: which files are written, their exact bytes, the file list on
// the screen, log-only runs, and input/output failures that must never pass as a complete file.

#include "banco_teste.h"
#include "engine/gerador.h"
#include "engine/tela_gravador.h"

#include <gtest/gtest.h>
#include <ostream>

#include "qstring_print.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

const QStringList ITENS = {
    QStringLiteral("4.01 IDE - Identificação da Remessa"),
    QStringLiteral("4.02 ORGAO - Órgãos"),
    QStringLiteral("4.06 CONTRATOS - Contratos"),
};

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
        tela.defineArquivos(ITENS);
        gerador.PathCSV = pasta.path() + QStringLiteral("/ACOMP_MENS/");
        gerador.ArqZIP = QStringLiteral("AM_01338_02_05_2017");
    }
    QString caminho(const QString &arq) const { return gerador.PathCSV + arq; }

    QTemporaryDir pasta;
    fb::Banco banco; // not connected: these tests run no query
    TelaGravador tela;
    TdmGera2017 gerador{banco, tela};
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
    ASSERT_TRUE(gerador.abreArquivo(QStringLiteral("4.01 - IDE - Identificação da Remessa")));
    EXPECT_EQ(gerador.NomeARQ, "IDE");
    EXPECT_EQ(gerador.Arq, "IDE.CSV");
    EXPECT_EQ(gerador.DescrARQ, ITENS[0]);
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
    EXPECT_EQ(l.status(), "");
    EXPECT_EQ(l.imagem, ImagemComSucesso);
    EXPECT_EQ(tela.texto(TTela::lblArqAtual), "Gerando o Arquivo \"IDE.CSV\" ");
    EXPECT_EQ(tela.texto(TTela::lblRegAtual), "Iniciando Registro... ");
    EXPECT_FALSE(gerador.CdsAux.aberta()); // closed for the next routine
}

TEST_F(GeradorArquivo, ArquivoSemDadosTemRegistro99) {
    ASSERT_TRUE(gerador.abreArquivo(QStringLiteral("4.02 ORGAO - Órgãos")));
    gerador.gravaRegistro99();
    gerador.fechaArquivo();
    EXPECT_EQ(leArquivo(caminho("ORGAO.CSV")), QByteArray("99;\r\n"));
    ASSERT_EQ(tela.linhasArquivos.size(), 1);
    EXPECT_EQ(tela.linhasArquivos[0].linhas(), "1");
    EXPECT_EQ(tela.linhasArquivos[0].tamanho(), "0,005 Kb");
    EXPECT_EQ(tela.linhasArquivos[0].imagem, ImagemNenhumaInformacao);
}

TEST_F(GeradorArquivo, StatusEImagemDaLinhaDoArquivo) {
    struct Caso {
        int linhasCdsAux;  // -1: CdsAux never opened
        int linhasCdsAux4; // -1: not opened
        const char *titulo;
        int erros;
        const char *tipoErro;
        QString status;
        int imagem;
    } casos[] = {
        {3, -1, "4.02 ORGAO", 0, "", "", ImagemComSucesso},
        {3, -1, "4.02 ORGAO", 0, "ADVERTENCIA", "COM ADVERTÊNCIA!", ImagemComAdvertencia},
        // An error anywhere wins over a last warning.
        {3, -1, "4.02 ORGAO", 2, "ADVERTENCIA", "2 REGISTROS COM ERROS!", ImagemDadosIncorretos},
        {3, -1, "4.02 ORGAO", 1, "ERRO", "1 REGISTROS COM ERROS!", ImagemDadosIncorretos},
        // No row in the main query: "Nenhuma Informação" whatever the log says; the status text stays.
        {0, -1, "4.02 ORGAO", 1, "ERRO", "1 REGISTROS COM ERROS!", ImagemNenhumaInformacao},
        {-1, -1, "4.02 ORGAO", 0, "", "", ImagemNenhumaInformacao},
        // CONTRATOS counts its second source as well.
        {0, 2, "4.06 CONTRATOS", 0, "", "", ImagemComSucesso},
        {0, 2, "4.02 ORGAO", 0, "", "", ImagemNenhumaInformacao},
    };
    for (const Caso &c : casos) {
        tela.linhasArquivos.clear();
        gerador.CdsAux = c.linhasCdsAux < 0 ? Tabela() : tabelaComLinhas(c.linhasCdsAux);
        gerador.CdsAux4 = c.linhasCdsAux4 < 0 ? Tabela() : tabelaComLinhas(c.linhasCdsAux4);
        ASSERT_TRUE(gerador.abreArquivo(QString::fromLatin1(c.titulo)));
        EXPECT_EQ(gerador.QtdErros, 0);
        EXPECT_EQ(gerador.TipoERRO, "");
        gerador.gravaLinha(QStringLiteral("10;"));
        gerador.QtdErros = c.erros;
        gerador.TipoERRO = QString::fromLatin1(c.tipoErro);
        gerador.fechaArquivo();
        ASSERT_EQ(tela.linhasArquivos.size(), 1);
        EXPECT_EQ(tela.linhasArquivos[0].status(), c.status) << c.titulo << " " << c.erros << c.tipoErro;
        EXPECT_EQ(tela.linhasArquivos[0].imagem, c.imagem) << c.titulo << " " << c.erros << c.tipoErro;
    }
}

TEST_F(GeradorArquivo, ArquivoDesmarcadoNaoECriadoENemListado) {
    tela.defineArquivos(ITENS, {QStringLiteral("4.02")});
    ASSERT_TRUE(gerador.abreArquivo(QStringLiteral("4.01 - IDE - Identificação da Remessa")));
    gerador.gravaLinha(QStringLiteral("10;"));
    gerador.fechaArquivo();

    EXPECT_FALSE(gerador.abreArquivo(QStringLiteral("4.02 ORGAO - Órgãos")));
    EXPECT_EQ(gerador.DescrARQ, ITENS[1]);
    EXPECT_FALSE(gerador.arquivoAberto());
    EXPECT_FALSE(QFile::exists(caminho("ORGAO.CSV")));
    ASSERT_EQ(tela.linhasArquivos.size(), 1);
    EXPECT_EQ(tela.linhasArquivos[0].arquivo, "IDE.CSV");
    EXPECT_EQ(tela.barra(TTela::progTotal).feito, 1);
    EXPECT_TRUE(tela.mensagens.isEmpty());
}

TEST_F(GeradorArquivo, ArquivoNaoListadoAvisaENaoGrava) {
    EXPECT_FALSE(gerador.abreArquivo(QStringLiteral("4.99 - XYZ - Desconhecido")));
    ASSERT_EQ(tela.mensagens.size(), 1);
    EXPECT_EQ(tela.mensagens[0].texto, "Arquivo não Listado. Nome: XYZ (4.99)");
    EXPECT_EQ(tela.mensagens[0].tipo, TipoMensagem::Advertencia);
    EXPECT_TRUE(tela.linhasArquivos.isEmpty());
    EXPECT_EQ(tela.barra(TTela::progTotal).feito, 0);
}

TEST_F(GeradorArquivo, ExecucaoApenasLogNaoCriaNadaMasAvancaABarra) {
    gerador.Apenas_Log = true;
    for (const char *titulo : {"4.01 - IDE - Identificação da Remessa", "4.02 ORGAO - Órgãos"}) {
        ASSERT_TRUE(gerador.abreArquivo(QString::fromUtf8(titulo)));
        gerador.gravaLinha(QStringLiteral("10;"));
        gerador.gravaLinha(Registro().TF(2, "11"));
        // The line number moves as in a normal run, so the log's line numbers are the same.
        EXPECT_EQ(gerador.SeqLINHA, 3);
        gerador.fechaArquivo();
    }
    EXPECT_FALSE(QFileInfo::exists(gerador.PathCSV));
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_TRUE(tela.linhasArquivos.isEmpty());
    EXPECT_EQ(tela.barra(TTela::progTotal).feito, 2);
}

TEST_F(GeradorArquivo, FecharRecusaOsArquivosSeguintes) {
    gerador.Fechar = true;
    EXPECT_FALSE(gerador.abreArquivo(QStringLiteral("4.01 - IDE - Identificação da Remessa")));
    EXPECT_FALSE(QFileInfo::exists(caminho("IDE.CSV")));
    EXPECT_TRUE(tela.linhasArquivos.isEmpty());
    EXPECT_EQ(tela.barra(TTela::progTotal).feito, 0);
}

TEST_F(GeradorArquivo, ZiparGuardaOCaminhoDeCadaArquivo) {
    tela.caixas[TTela::ckZipar] = true;
    for (const char *titulo : {"4.01 - IDE - x", "4.02 ORGAO - y"}) {
        ASSERT_TRUE(gerador.abreArquivo(QString::fromLatin1(titulo)));
        gerador.gravaRegistro99();
        gerador.fechaArquivo();
    }
    ASSERT_EQ(gerador.CdsNomesArquivos.quantidade(), 2);
    EXPECT_EQ(gerador.CdsNomesArquivos.valorEm(0, 0).texto(), caminho("IDE.CSV"));
    EXPECT_EQ(gerador.CdsNomesArquivos.valorEm(1, 0).texto(), caminho("ORGAO.CSV"));
}

TEST_F(GeradorArquivo, ArquivoGrandeCompletoEContadoComoRelidoDoDisco) {
    // Many blocks of the write buffer, with line breaks inside values (a lone CR or LF is a line for a
    // reader of the file) and a last line without line end.
    gerador.CdsAux = tabelaComLinhas(1);
    ASSERT_TRUE(gerador.abreArquivo(QStringLiteral("4.02 ORGAO - Órgãos")));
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

TEST_F(GeradorArquivo, RotinaInterrompidaDeixaOQueFoiGravado) {
    ASSERT_TRUE(gerador.abreArquivo(QStringLiteral("4.01 - IDE - x")));
    gerador.gravaLinha(QStringLiteral("10;1;"));
    gerador.gravaLinha(QStringLiteral("10;2;"));
    EXPECT_THROW(gerador.gravaLinha(Registro().TF(2, "10").VL(14, QStringLiteral("1O,5"))), ErroConversao);
    gerador.abandonaArquivo();
    EXPECT_FALSE(gerador.arquivoAberto());
    EXPECT_EQ(leArquivo(caminho("IDE.CSV")), QByteArray("10;1;\r\n10;2;\r\n"));
    EXPECT_EQ(tela.linhasArquivos[0].imagem, ImagemSendoPreenchido);
    // The next file of a new run starts clean.
    ASSERT_TRUE(gerador.abreArquivo(QStringLiteral("4.02 ORGAO - y")));
    EXPECT_EQ(gerador.SeqLINHA, 1);
}

TEST_F(GeradorArquivo, PastaInvalidaLevantaErroDeCriacao) {
    QFile arquivoNoCaminho(pasta.path() + QStringLiteral("/ocupado"));
    ASSERT_TRUE(arquivoNoCaminho.open(QIODevice::WriteOnly));
    arquivoNoCaminho.close();
    gerador.PathCSV = pasta.path() + QStringLiteral("/ocupado/ACOMP_MENS/");
    try {
        gerador.abreArquivo(QStringLiteral("4.01 - IDE - x"));
        FAIL() << "no error";
    } catch (const ErroArquivo &e) {
        EXPECT_EQ(e.caminho(), gerador.PathCSV + "IDE.CSV");
        EXPECT_TRUE(e.mensagem().startsWith("Não foi possível criar o arquivo \"" + gerador.PathCSV + "IDE.CSV\""))
            << e.mensagem().toStdString();
    }
    EXPECT_FALSE(gerador.arquivoAberto());
    // The row keeps "Sendo Preenchido": the run stopped on this file.
    ASSERT_EQ(tela.linhasArquivos.size(), 1);
    EXPECT_EQ(tela.linhasArquivos[0].imagem, ImagemSendoPreenchido);
}

TEST_F(GeradorArquivo, PastaRemovidaDuranteAGravacaoLevantaErro) {
    ASSERT_TRUE(gerador.abreArquivo(QStringLiteral("4.01 - IDE - x")));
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
    struct sigaction ignora {}, antes {};
    ignora.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignora, &antes);
    rlimit limiteAntes{};
    getrlimit(RLIMIT_FSIZE, &limiteAntes);
    rlimit limite = limiteAntes;
    limite.rlim_cur = 100000;

    ASSERT_TRUE(gerador.abreArquivo(QStringLiteral("4.01 - IDE - x")));
    setrlimit(RLIMIT_FSIZE, &limite);
    QString mensagem;
    try {
        for (int i = 0; i < 20000; ++i) gerador.gravaLinha(QStringLiteral("10;%1;texto do registro;").arg(i));
        gerador.fechaArquivo();
    } catch (const ErroArquivo &e) {
        mensagem = e.mensagem();
    }
    setrlimit(RLIMIT_FSIZE, &limiteAntes);
    sigaction(SIGXFSZ, &antes, nullptr);

    EXPECT_EQ(mensagem, "Erro ao gravar o arquivo \"" + gerador.PathCSV + "IDE.CSV\": tamanho máximo de arquivo excedido.");
    ASSERT_EQ(tela.linhasArquivos.size(), 1);
    EXPECT_EQ(tela.linhasArquivos[0].imagem, ImagemSendoPreenchido);
}

TEST(Tela, PalavrasDeComando) {
    TelaGravador tela;
    tela.defineArquivos(ITENS, {QStringLiteral("4.02")});

    EXPECT_TRUE(tela.comandoRotulo("TEXTO", TTela::lblErros, "1 Erro Encontrado.").nulo());
    EXPECT_EQ(tela.texto(TTela::lblErros), "1 Erro Encontrado.");
    tela.comandoRotulo("MOSTRAR", TTela::lblAmbTeste, true);
    EXPECT_TRUE(tela.visiveis[TTela::lblAmbTeste]);
    tela.comandoBotao("ATIVAR", TTela::btnConfirma, false);
    EXPECT_FALSE(tela.ativos[TTela::btnConfirma]);
    tela.comandoBotao("TEXTO", TTela::btnFechar, "Cancelar");
    EXPECT_EQ(tela.texto(TTela::btnFechar), "Cancelar");

    tela.comandoCombo("INSERIR_ITEM", TTela::comboXML, "CTB");
    tela.comandoCombo("INICIAR", TTela::comboXML);
    tela.comandoCombo("INSERIR_ITEM", TTela::comboXML, "EMP");
    EXPECT_EQ(tela.itensDe(TTela::comboXML), QStringList({"TODOS", "EMP"}));
    EXPECT_EQ(tela.comandoCombo("PEGA_TEXTO", TTela::comboXML).texto(), "TODOS");
    EXPECT_EQ(tela.comandoCombo("PEGA_INDEX", TTela::comboXML).inteiro(), 0);
    EXPECT_EQ(tela.comandoCombo("PEGA_INDEX", TTela::comboMES).inteiro(), -1);

    EXPECT_EQ(tela.comandoLista("CONTAGEM", TTela::checkTXT).inteiro(), 3);
    EXPECT_EQ(tela.comandoLista("PEGA_TEXTO", TTela::checkTXT, 1).texto(), ITENS[1]);
    EXPECT_FALSE(tela.itemMarcado(TTela::checkTXT, 1));

    tela.comandoMemo("INSERE_LINHA", TTela::Memo1, "select 1");
    tela.comandoMemo("LIMPAR", TTela::Memo1);
    EXPECT_TRUE(tela.itensDe(TTela::Memo1).isEmpty());

    // Unknown words (and a known word of another control kind) do nothing and return nothing.
    const int antes = tela.chamadas.size();
    EXPECT_TRUE(tela.comandoRotulo("APAGAR", TTela::lblErros, "x").nulo());
    EXPECT_TRUE(tela.comandoCombo("texto", TTela::comboXML, "x").nulo());
    EXPECT_TRUE(tela.comandoLista("INSERE_LINHA", TTela::checkTXT, "x").nulo());
    EXPECT_TRUE(tela.comandoMemo("PEGA_TEXTO", TTela::Memo1).nulo());
    EXPECT_TRUE(tela.comandoBotao("MOSTRAR", TTela::btnConfirma, true).nulo());
    EXPECT_EQ(tela.chamadas.size(), antes);
    EXPECT_EQ(tela.texto(TTela::lblErros), "1 Erro Encontrado.");
}

TEST(Tela, AvancaBarra) {
    TelaGravador tela;
    const TTela b = TTela::progTotal;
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
    tela.defineArquivos(ITENS);
    QTemporaryDir pasta;
    TdmGera2017 gerador(bd.banco, tela);
    gerador.PathCSV = pasta.path() + u'/';

    ASSERT_TRUE(gerador.abreArquivo(QStringLiteral("4.02 ORGAO - Órgãos")));
    const QString sql = QStringLiteral("SELECT NUMERO, VALOR, DATA FROM EMPENHO WHERE EMPRESA = ? ORDER BY NUMERO");
    gerador.abreConsulta(sql, gerador.CdsAux, {Valor(2)});

    EXPECT_EQ(tela.texto(TTela::lblRegAtual), "Gerando Registro " + ITENS[1]);
    EXPECT_EQ(tela.itensDe(TTela::Memo1),
              QStringList({"", "-- ############ ORGAO ############", "", sql, "-- parâmetros: '2'"}));
    EXPECT_EQ(tela.barra(TTela::progParcial).total, 2);
    EXPECT_EQ(tela.barra(TTela::progParcial).feito, 0);

    for (; !gerador.CdsAux.eof(); gerador.proximoRegistro())
        gerador.gravaLinha(Registro()
                               .TF(2, "10")
                               .ST(10, gerador.CdsAux.texto("NUMERO"))
                               .VL(14, gerador.CdsAux.dinheiro("VALOR"))
                               .DS(8, gerador.CdsAux.data("DATA")));
    EXPECT_EQ(tela.barra(TTela::progParcial).feito, 2);
    gerador.fechaArquivo();
    EXPECT_EQ(leArquivo(pasta.path() + "/ORGAO.CSV"), QByteArray("10;1;10,50;02052017;\r\n10;2;1,01;03052017;\r\n"));
    EXPECT_EQ(tela.linhasArquivos[0].imagem, ImagemComSucesso);

    // A failing query raises the database error; the echo is already on the SQL tab.
    EXPECT_THROW(gerador.abreConsulta(QStringLiteral("SELECT X FROM NADA"), gerador.CdsAux1), fb::ErroBanco);
    EXPECT_EQ(tela.itensDe(TTela::Memo1).last(), "SELECT X FROM NADA");
}
