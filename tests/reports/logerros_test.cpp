// The printed validation log: reading the saved log, the warning when there is none, and the PDF the
// command line renders from it (its texts read back with pdftotext, long entries flowing over pages).

#include "data/datapacket.h"
#include "data/gravaarquivo.h"
#include "data/tdm.h"
#include "engine/gerador.h"
#include "engine/instalacao_demo.h"
#include "engine/tela_gravador.h"
#include "reports/logerros.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QStandardPaths>

namespace {

// A log as a run leaves it: entries of three files, in the order they were found.
void gravaLog(const QString &arquivo, int entradasLongas) {
    // The generator runs over an empty database and only its log table CdsLog is used. Each
    // registraErro entry takes the NomeARQ and SeqLINHA set just before it, which is why they are
    // reassigned between calls.
    fb::Banco banco;
    TelaGravador tela;
    TdmGera2017 g(banco, tela, QString());
    g.NomeARQ = QStringLiteral("IDE");
    g.registraErro(QStringLiteral("CNPJ DA ENTIDADE"), QStringLiteral("NÃO ENCONTRADO"), false,
                   QStringLiteral("INFORMAR EM: MÓDULO ORÇAMENTO - CADASTROS AUXILIARES - ENTIDADES CONTABEIS - ABA DADOS DA ENTIDADE"));
    g.NomeARQ = QStringLiteral("EMP");
    g.SeqLINHA = 4;
    g.registraErro(QStringLiteral("CPF do Ordenador da Despesa"), QStringLiteral("EMPENHO 1234 FORA DO PERÍODO DO ORDENADOR D'ÁGUA"), false,
                   QStringLiteral("Informar em: Configurações > Entidades"));
    g.NomeARQ = QStringLiteral("CTB");
    // Each long entry repeats its problem 40 times and its resolution 60 times, which the PDF test
    // counts back as 6 × 40 and 6 × 60 occurrences.
    for (int i = 0; i < entradasLongas; ++i) {
        g.SeqLINHA = 10 + i;
        g.registraErro(QStringLiteral("CONTA BANCÁRIA"), QString(QStringLiteral("PROBLEMA MUITO LONGO %1 ").arg(i)).repeated(40), true,
                       QStringLiteral("RESOLVER ASSIM ").repeated(60));
    }
    // A second EMP entry after the CTB ones checks that the printout groups by file rather than by
    // order of arrival.
    g.NomeARQ = QStringLiteral("EMP");
    g.SeqLINHA = 9;
    g.registraErro(QStringLiteral("VALOR"), QStringLiteral("NEGATIVO"), false, QStringLiteral("CORRIGIR"));
    // The log holds one IDE, one EMP, the long CTB entries and one more EMP, so with one long
    // entry it has 4 rows.
    salvaDataPacketArquivo(g.CdsLog, arquivo);
}

} // namespace

TEST(LogErros, SemLogSalvoAvisaArquivoNaoEncontrado) {
    InstalacaoDemo inst;
    TDM tdm(inst.ini());
    TdmLogErros relatorio(tdm);
    // The report looks for the log at the path the installation defines, before any log exists
    // there.
    EXPECT_EQ(relatorio.arquivoLog(), inst.log());
    TelaGravador tela;
    // Without a saved log, printing fails, leaves its message in MsgErro, shows it exactly once as
    // a warning, and creates no PDF.
    EXPECT_FALSE(relatorio.imprimirLog(inst.remessas() + QStringLiteral("/x.pdf"), &tela));
    EXPECT_EQ(relatorio.MsgErro, QStringLiteral("Arquivo de Log não Encontrado!"));
    ASSERT_EQ(tela.mensagens.size(), 1);
    EXPECT_EQ(tela.mensagens[0].texto, QStringLiteral("Arquivo de Log não Encontrado!"));
    EXPECT_EQ(tela.mensagens[0].tipo, TipoMensagem::Advertencia);
    EXPECT_FALSE(QFileInfo::exists(inst.remessas() + QStringLiteral("/x.pdf")));

    // Once the log is written, the same report object loads it in the order the entries were
    // registered.
    gravaLog(inst.log(), 1);
    ASSERT_TRUE(relatorio.carregaLog());
    EXPECT_EQ(relatorio.CdsLogErros.quantidade(), 4);
    EXPECT_EQ(relatorio.CdsLogErros.texto(QStringLiteral("ARQUIVO")), QStringLiteral("IDE"));
}

TEST(LogErros, PdfComCabecalhoGruposEEntradas) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The PDF's content is only checked through pdftotext, so the test is skipped where the tool
    // is absent.
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    InstalacaoDemo inst;
    gravaLog(inst.log(), 6);
    const QString pdf = inst.remessas() + QStringLiteral("/log.pdf");

    QProcess p;
    // The built binary runs as a separate process, so the log subcommand, its arguments and its
    // exit code are all exercised.
    p.start(QStringLiteral(SICOM_BIN_DIR) + QStringLiteral("/sicom"),
            {QStringLiteral("log"), QStringLiteral("--ini"), inst.ini(), QStringLiteral("--pdf"), pdf});
    // Rendering may take up to 120 s; on a non-zero exit the command's stderr is shown.
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    QProcess texto;
    // -layout keeps each printed line together, and "-" sends the text to standard output.
    texto.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(60000));
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    // "Página: 2" appears only because the six long entries push the log past the first page.
    for (const char *esperado :
         {"PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO", "CNPJ: 18.000.001/0001-00", "Página: 1", "Página: 2",
          "ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS", "DATA/HORA DA GERAÇÃO:", "Arquivo: IDE", "Arquivo: EMP", "Arquivo: CTB",
          "Linha:", "Campo:", "CNPJ DA ENTIDADE", "Problema:", "EMPENHO 1234 FORA DO PERÍODO DO ORDENADOR D'ÁGUA", "Como Resolver:",
          "Data:", "Hora:"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    // One group per file, in the order of the first entry; the second EMP entry joins its group.
    EXPECT_EQ(t.count(QStringLiteral("Arquivo: EMP")), 1);
    EXPECT_LT(t.indexOf(QStringLiteral("Arquivo: IDE")), t.indexOf(QStringLiteral("Arquivo: EMP")));
    EXPECT_LT(t.indexOf(QStringLiteral("Arquivo: EMP")), t.indexOf(QStringLiteral("Arquivo: CTB")));
    // The late EMP entry ("NEGATIVO") prints inside the EMP group, ahead of the CTB group.
    EXPECT_LT(t.indexOf(QStringLiteral("NEGATIVO")), t.indexOf(QStringLiteral("Arquivo: CTB")));
    // The long texts are printed whole, over several pages.
    EXPECT_EQ(t.count(QStringLiteral("LONGO")), 6 * 40);
    EXPECT_EQ(t.count(QStringLiteral("ASSIM")), 6 * 60);
}

// A damaged log is refused whole, named with its first offending place, never printed with entries
// missing; the table that was to receive it stays as it was.
TEST(LogErros, LogDanificadoRecusadoComONomeEOLugar) {
    // The log is written once and its good bytes kept; each case damages a copy at one place.
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("LOG_ERROS.XML"));
    gravaLog(caminho, 1);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bom = f.readAll();
    f.close();
    // troca changes only the first occurrence of the pattern. The EXPECT flags any case whose
    // pattern no longer exists in the written log.
    const auto troca = [&bom](const QByteArray &de, const QByteArray &para) {
        QByteArray d = bom;
        const qsizetype i = d.indexOf(de);
        EXPECT_GE(i, 0) << de.toStdString();
        return d.replace(i, de.size(), para);
    };
    struct Caso {
        const char *nome;
        QByteArray documento;
        // A fragment the error message must contain. For the control byte, it is only the part of
        // the name before the byte.
        const char *problema;
    } casos[] = {
        {"atributo com outro nome", troca(" DESCRICAO=\"NEGATIVO\"", " DESCRICA0=\"NEGATIVO\""), "atributo 'DESCRICA0' desconhecido em ROW"},
        {"byte de controle no nome", troca(" ARQUIVO=\"CTB\"", " ARQ\x01UIVO=\"CTB\""), "ARQ"},
        {"entrada em outro elemento", troca("<ROW ", "<LINHA "), "elemento 'LINHA' inesperado dentro de ROWDATA"},
        {"texto entre as entradas", troca("</ROWDATA>", "lixo</ROWDATA>"), "texto inesperado dentro de ROWDATA"},
        {"campo a mais", troca("<FIELD attrname=\"HORA\" fieldtype=\"time\"/>", "<FIELD attrname=\"HORA\" fieldtype=\"time\"/><FIELD attrname=\"X\" fieldtype=\"i4\"/>"),
         "o log tem 9 campos; são esperados 8"},
        {"campo de outro tipo", troca("<FIELD attrname=\"REGISTRO\" fieldtype=\"i4\"/>", "<FIELD attrname=\"REGISTRO\" fieldtype=\"string\"/>"),
         "o campo 4 do log (REGISTRO) não tem o nome e o tipo esperados"},
        {"situação desconhecida", troca("STATUS=\"ERRO\"", "STATUS=\"OK\""), "a entrada 1 tem STATUS \"OK\""},
    };
    // The STATUS changed is the first in the document and is reported as entry 1, so entries are
    // counted from 1.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QString erro;
        // Each damaged document replaces the log file whole.
        ASSERT_TRUE(gravaArquivoInteiro(caminho, c.documento, erro)) << erro.toStdString();
        Tabela destino(LogValidacao::campos());
        // destino gets one row beforehand, one value per each of the eight fields. This lets the
        // count after a refused load show that nothing was added or cleared.
        destino.anexaCarregada({Valor("ERRO"), Valor("X"), Valor("Y"), Valor(1), Valor("P"), Valor("R"), Valor(), Valor()});
        try {
            // carrega throws ErroDocumento on a damaged log, so reaching the next line means the
            // damage was accepted.
            LogValidacao::carrega(caminho, destino);
            ADD_FAILURE() << "accepted";
        } catch (const ErroDocumento &e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.problema))) << e.mensagem().toStdString();
            // The message must name the file's path as well as the offending place.
            EXPECT_TRUE(e.mensagem().contains(caminho)) << e.mensagem().toStdString();
        }
        EXPECT_EQ(destino.quantidade(), 1);
    }
    // The log as written loads whole.
    QString erro;
    // Restoring the good bytes shows that the damage, not the writing, caused each refusal: the
    // log then loads its 4 entries.
    ASSERT_TRUE(gravaArquivoInteiro(caminho, bom, erro));
    Tabela lida;
    LogValidacao::carrega(caminho, lida);
    EXPECT_EQ(lida.quantidade(), 4);
}
