/*
 * Builds the SIACE export for one bimester: it checks which of the fixed list of report items were
 * chosen, then runs one generator routine per item, in that list's order, inside a single read
 * transaction. The routines call abreArquivo, gravaLinha and fechaArquivo, and abreArquivo refuses
 * any item that was not chosen. While a run is under way the folder holds a marker file. The
 * marker is removed only when the run finishes or when this run replaced nothing. Cancelling or
 * any caught error ends the run with a ResultadoSIACE that names the files written, the ones
 * skipped and the ones not reached.
 */
#include "siace/siace.h"

#include "data/documentos.h"
#include "data/fb.h"
#include "data/tabela.h"
#include "data/tdm.h"
#include "engine/arquivo_sicom.h"
#include "engine/formata.h"

#include "data/gravaarquivo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>
#include <QStringEncoder>

namespace siace {

// The position of each name here matches the routine table in gerarArquivos; rotinaAtual indexes
// this list to work out which files a cancel left unwritten.
const QStringList &itens() {
    static const QStringList lista = {
        QStringLiteral("DESPESATOTALPESSOALPE"), QStringLiteral("DESPESACORRENTE"), QStringLiteral("DESPESACAPITAL"),
        QStringLiteral("DESPFUNCAOSUBFUNCAO"),   QStringLiteral("RECEITAPREV"),     QStringLiteral("DESPESAPREV"),
        QStringLiteral("ESPECIFPREV"),           QStringLiteral("PROJECAOATUARIAL"), QStringLiteral("METAARRECADACAO"),
        QStringLiteral("RECEITACORRENTE"),       QStringLiteral("RECEITACAPITAL"),  QStringLiteral("RECEITAINTRA"),
        QStringLiteral("DEDUCAORECEITA"),
    };
    return lista;
}

QString diasNoMes(const QString &mes, int ano) {
    const QString m = mes.trimmed().rightJustified(2, u'0');
    if (m == u"02") {
        const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
        return bissexto ? QStringLiteral("29") : QStringLiteral("28");
    }
    if (m == u"04" || m == u"06" || m == u"09" || m == u"11") return QStringLiteral("30");
    return QStringLiteral("31");
}

// The value goes through two formataCampo passes, VL and then IN. Each pass drops the last
// character of its result before the next step.
QString valor16(Dinheiro valor) {
    QString vl = formataCampo(u"VL", 16, formataValor(2, valor));
    vl.chop(1);
    QString in = formataCampo(u"IN", 16, vl);
    in.chop(1);
    return in;
}

// Same pattern as valor16: the ST-formatted field with its last character dropped.
QString texto(int largura, const QString &valor) {
    QString t = formataCampo(u"ST", largura, valor);
    t.chop(1);
    return t;
}

// Puts a blank between every two semicolons that meet, so "a;;b" becomes "a; ;b" and ";;;" becomes
// "; ; ;". The output is never shorter than the input.
QString separaVazios(const QString &linha) {
    QString r;
    r.reserve(linha.size() + 4);
    for (qsizetype i = 0; i < linha.size(); ++i) {
        if (i > 0 && linha[i] == u';' && linha[i - 1] == u';') r.append(u' ');
        r.append(linha[i]);
    }
    return r;
}

// Bimester 3 gives primeiro 5, so the result is ("05", "06"). Any value outside 1 to 6 gives two
// empty strings, which atualizaBimestre checks for.
std::pair<QString, QString> mesesDoBimestre(int bimestre) {
    if (bimestre < 1 || bimestre > 6) return {};
    const int primeiro = 2 * bimestre - 1;
    return {QStringLiteral("%1").arg(primeiro, 2, 10, QLatin1Char('0')), QStringLiteral("%1").arg(primeiro + 1, 2, 10, QLatin1Char('0'))};
}

// An empty or all-blank path stays empty, which lets callers reject it. A path already ending in
// '/' or '\\' is returned trimmed but otherwise unchanged.
QString pastaComSeparador(const QString &pasta) {
    const QString p = pasta.trimmed();
    if (p.isEmpty() || p.endsWith(u'/') || p.endsWith(u'\\')) return p;
    return p + QDir::separator();
}

// Sentences are appended only for the parts that apply, so a cancel with nothing written and no
// earlier files is just MsgSIACECancelada.
QString mensagemCancelamento(const QStringList &pendentes, bool haConcluidos, const QStringList &anteriores) {
    QString m = MsgSIACECancelada;
    if (!pendentes.isEmpty())
        m += QStringLiteral(" Os arquivos seguintes não foram gravados: %1.").arg(pendentes.join(QStringLiteral(", ")));
    if (haConcluidos) m += QStringLiteral(" Os arquivos já concluídos ficaram na pasta.");
    if (!anteriores.isEmpty())
        m += QStringLiteral(" Continuam na pasta, de uma geração anterior: %1.").arg(anteriores.join(QStringLiteral(", ")));
    return m;
}

// Returns an empty string when the marker is absent. Otherwise the warning includes the marker's
// first line in parentheses, provided it can be read.
QString exportacaoIncompleta(const QString &pasta) {
    const QString caminho = pastaComSeparador(pasta) + MarcaIncompleta;
    QFileInfo fi(caminho);
    if (!fi.exists()) return {};
    QString quando;
    QFile f(caminho);
    if (fi.isFile() && f.open(QIODevice::ReadOnly)) {
        // Our own one-line text; only its beginning is read, whatever the file became.
        quando = QString::fromUtf8(f.read(512)).section(u'\n', 0, 0).trimmed();
        // Drops control characters, so a damaged marker cannot break the message text.
        quando.removeIf([](QChar c) { return c.unicode() < u' '; });
    }
    return QStringLiteral("A última exportação nesta pasta não terminou%1: a pasta pode misturar arquivos novos e de uma "
                          "exportação anterior. Gere os arquivos novamente.")
        .arg(quando.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(quando));
}

// The result follows the order of itens(), not the order of escolhidos, and each item appears once
// however often it was chosen. Matching trims and upper-cases each choice.
QStringList arquivosEscolhidos(const QStringList &escolhidos) {
    QStringList r;
    for (const QString &item : itens())
        for (const QString &e : escolhidos)
            if (e.trimmed().toUpper() == item) {
                r << item + QStringLiteral(".TXT");
                break;
            }
    return r;
}

} // namespace siace

// ---- the module --------------------------------------------------------------------------------------

namespace {

class TelaNula : public TelaSIACE {
public:
    BotaoMensagem mostraMensagem(const QString &, TipoMensagem, BotoesMensagem) override { return BotaoMensagem::Ok; }
    void defineArquivoAtual(const QString &) override {}
    void defineBarra(Barra, int, int) override {}
    void insereLinhaSql(const QString &) override {}
    void limpaSql() override {}
    void atualizaTela() override {}
};

// The clerk cancelled: the run unwinds to its end.
struct ExportacaoCancelada {};

// A file or folder problem: ends the run with a Portuguese message.
class ErroArquivoSIACE : public std::runtime_error {
public:
    explicit ErroArquivoSIACE(const QString &m) : std::runtime_error(m.toStdString()), mensagem(m) {}
    QString mensagem;
};

} // namespace

struct TDmSIACE::Estado {
    QString pasta;
    QStringList escolhidos;
    // Filled by naoGerado and handed back as ResultadoSIACE::avisos.
    QStringList avisos; // chosen files not written, with the reason
    std::unique_ptr<ArquivoSicom> arquivo; // the file being written
    // The single read transaction shared by every query in one run. abreConsulta loads through it,
    // and gerarArquivos confirms or drops it.
    std::unique_ptr<fb::Transacao> leitura;
    // Incremented by every fechaArquivo call, even when no file was open.
    int arquivosFeitos = 0;
    int rotinaAtual = 0; // index of the routine running (siace::itens())
};

// Delegates with the TDM's connection and its suite path for "D", which becomes pastaDados_.
TDmSIACE::TDmSIACE(TDM &tdm, TelaSIACE *tela) : TDmSIACE(tdm.Conexao(), tdm.caminhoSuite(QStringLiteral("D")), tela) {}

TDmSIACE::TDmSIACE(fb::Banco &banco, const QString &pastaDados, TelaSIACE *tela)
    : banco_(banco), pastaDados_(pastaDados), tela_(tela), e_(std::make_unique<Estado>()) {
    // A null screen is replaced by an owned TelaNula, so tela_ is never null after construction.
    if (!tela_) {
        telaNula_ = std::make_unique<TelaNula>();
        tela_ = telaNula_.get();
    }
}

TDmSIACE::~TDmSIACE() = default;

void TDmSIACE::iniciaForm() {
    // The exercise year comes from MEXER in the first CADCLI row. Text that does not convert gives
    // 0, and gerarArquivos then calls this again on its next run.
    const Valor mexer = fb::escalar(banco_.transacaoPadrao(), QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI"));
    banco_.confirmaPadrao();
    EXERCICIO = mexer.texto().trimmed().toInt();
}

// indice is zero-based. With indice 0 and EXERCICIO 2024, MES1 is "01", MES2 is "02" and DTFIM2 is
// "'29.02.2024'". The quoted strings go into SQL text, and the QDate fields hold the same bounds
// as dates.
void TDmSIACE::atualizaBimestre(int indice) {
    const auto [m1, m2] = siace::mesesDoBimestre(indice + 1);
    if (m1.isEmpty()) return;
    MES1 = m1;
    MES2 = m2;
    const QString ano = QString::number(EXERCICIO);
    DTINI1 = QStringLiteral("'01.%1.%2' ").arg(MES1, ano);
    DTINI2 = QStringLiteral("'01.%1.%2' ").arg(MES2, ano);
    DTFIM1 = QStringLiteral("'%1.%2.%3'").arg(siace::diasNoMes(MES1, EXERCICIO), MES1, ano);
    DTFIM2 = QStringLiteral("'%1.%2.%3'").arg(siace::diasNoMes(MES2, EXERCICIO), MES2, ano);
    inicio1 = QDate(EXERCICIO, MES1.toInt(), 1);
    inicio2 = QDate(EXERCICIO, MES2.toInt(), 1);
    fim1 = QDate(EXERCICIO, MES1.toInt(), siace::diasNoMes(MES1, EXERCICIO).toInt());
    fim2 = QDate(EXERCICIO, MES2.toInt(), siace::diasNoMes(MES2, EXERCICIO).toInt());
}

ResultadoSIACE TDmSIACE::gerarArquivos(const EscolhasSIACE &escolhas) {
    ResultadoSIACE r;
    if (EXERCICIO == 0) iniciaForm();
    atualizaBimestre(escolhas.bimestre - 1);
    tela_->limpaSql();
    // Resets the per-run state, so output and warnings from an earlier run do not leak into this
    // result.
    PararProgresso = 0;
    ListaTxt.clear();
    e_->arquivosFeitos = 0;
    e_->escolhidos.clear();
    e_->avisos.clear();
    for (const QString &item : escolhas.itens)
        if (siace::itens().contains(item.trimmed().toUpper())) e_->escolhidos << item.trimmed().toUpper();
    if (e_->escolhidos.isEmpty()) {
        // Nothing to write: the clerk is told so instead of a success that wrote nothing.
        r.situacao = ResultadoSIACE::Situacao::NenhumItem;
        r.mensagem = MsgSIACENenhumItem;
        return r;
    }
    e_->pasta = siace::pastaComSeparador(escolhas.pasta);
    if (e_->pasta.isEmpty() || !QDir(e_->pasta).exists()) {
        r.situacao = ResultadoSIACE::Situacao::Interrompida;
        r.mensagem = QStringLiteral("A pasta onde os arquivos serão salvos não existe: \"%1\".").arg(escolhas.pasta);
        return r;
    }
    // From here until the run ends whole the folder carries the marker of an unfinished export.
    const QString marca = e_->pasta + siace::MarcaIncompleta;
    // Read before the new marker overwrites it, so the result can tell whether the previous run
    // had also stopped.
    r.anteriorIncompleta = siace::exportacaoIncompleta(e_->pasta);
    {
        const QString texto = QStringLiteral("exportação do %1º bimestre de %2 iniciada em %3\r\n")
                                  .arg(escolhas.bimestre)
                                  .arg(EXERCICIO)
                                  .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm:ss")));
        QString erro;
        // If the marker cannot be written, nothing else is touched and the run stops here.
        if (!gravaArquivoInteiro(marca, texto.toUtf8(), erro)) {
            r.situacao = ResultadoSIACE::Situacao::Interrompida;
            r.mensagem = QStringLiteral("Não foi possível gravar na pasta \"%1\": %2").arg(escolhas.pasta, erro);
            return r;
        }
    }
    tela_->defineBarra(Barra::Registros, 0, 1);
    tela_->defineBarra(Barra::Arquivos, 0, int(siace::itens().size()));

    using Rotina = void (TDmSIACE::*)();
    // This order must stay the same as siace::itens(). Every routine runs, including the unchosen
    // ones, and abreArquivo turns those away.
    static const Rotina rotinas[] = {
        &TDmSIACE::geraDESPESATOTALPESSOALPE, &TDmSIACE::geraDESPESACORRENTE, &TDmSIACE::geraDESPESACAPITAL,
        &TDmSIACE::geraDESPFUNCAOSUBFUNCAO,   &TDmSIACE::geraRECEITAPREV,     &TDmSIACE::geraDESPESAPREV,
        &TDmSIACE::geraESPECIFPREV,           &TDmSIACE::geraPROJECAOATUARIAL, &TDmSIACE::geraMETAARRECADACAO,
        &TDmSIACE::geraRECEITACORRENTE,       &TDmSIACE::geraRECEITACAPITAL,  &TDmSIACE::geraRECEITAINTRA,
        &TDmSIACE::geraDEDUCAORECEITA,
    };
    e_->rotinaAtual = 0;
    try {
        e_->leitura = std::make_unique<fb::Transacao>(banco_, true, true);
        for (Rotina rotina : rotinas) {
            // A cancel after the last file comes too late: the run is whole.
            verificaCancelamento();
            (this->*rotina)();
            tela_->atualizaTela();
            // Advanced only after a routine returns. On a cancel it points at the routine that was
            // interrupted, which counts as pending.
            ++e_->rotinaAtual;
        }
        // The transaction is confirmed only after all routines have run.
        e_->leitura->confirma();
        e_->leitura.reset();
    } catch (const ExportacaoCancelada &) {
        r.situacao = ResultadoSIACE::Situacao::Cancelada;
    } catch (const ErroArquivo &erro) {
        r.situacao = ResultadoSIACE::Situacao::Interrompida;
        r.mensagem = erro.mensagem();
    } catch (const ErroArquivoSIACE &erro) {
        r.situacao = ResultadoSIACE::Situacao::Interrompida;
        r.mensagem = erro.mensagem;
    } catch (const fb::ErroBanco &erro) {
        r.situacao = ResultadoSIACE::Situacao::Interrompida;
        r.mensagem = QStringLiteral("Erro na base de dados: %1").arg(erro.mensagem());
    } catch (const ErroConversao &erro) {
        r.situacao = ResultadoSIACE::Situacao::Interrompida;
        r.mensagem = erro.mensagem();
    } catch (const std::exception &erro) {
        // A stored document that cannot be read, a leftover file that cannot be imported.
        r.situacao = ResultadoSIACE::Situacao::Interrompida;
        r.mensagem = QString::fromUtf8(erro.what());
    }
    // The file being written when the run stopped is removed: nothing partial under a final name.
    if (e_->arquivo) e_->arquivo->abandona();
    e_->arquivo.reset();
    try {
        // Dropping the transaction after a failure may itself throw. That exception is swallowed
        // so the result can still be built.
        e_->leitura.reset();
    } catch (...) {
    }
    // A statement stopped by the cancel fails as a database error: it was the cancel.
    if (cancelado_ && r.situacao == ResultadoSIACE::Situacao::Interrompida) r.situacao = ResultadoSIACE::Situacao::Cancelada;
    r.arquivos = ListaTxt;
    r.avisos = e_->avisos;
    if (r.situacao == ResultadoSIACE::Situacao::Cancelada) {
        // Pending files are the chosen items from the interrupted routine onward.
        for (int i = e_->rotinaAtual; i < int(siace::itens().size()); ++i)
            if (e_->escolhidos.contains(siace::itens()[i])) r.pendentes << siace::itens()[i] + QStringLiteral(".TXT");
        // Files of an earlier run under the names not reached are left alone, and named.
        for (const QString &nome : r.pendentes)
            if (QFile::exists(e_->pasta + nome)) r.anteriores << nome;
        r.mensagem = siace::mensagemCancelamento(r.pendentes, !ListaTxt.isEmpty(), r.anteriores);
    }
    if (r.situacao == ResultadoSIACE::Situacao::Concluida) {
        const int total = int(siace::itens().size());
        tela_->defineBarra(Barra::Arquivos, total, total);
        tela_->defineBarra(Barra::Registros, 1, 1);
        r.mensagem = MsgSIACEConcluida;
        // The marker is removed only here, after a whole run. Failing to remove it is only logged,
        // and the run still counts as finished.
        if (!QFile::remove(marca)) qWarning().noquote() << "SIACE export ended but its marker stays:" << marca;
        if (!r.anteriorIncompleta.isEmpty())
            r.mensagem += QStringLiteral(" A exportação anterior nesta pasta não havia terminado; os arquivos escolhidos agora estão completos.");
    } else if (ListaTxt.isEmpty() && r.anteriorIncompleta.isEmpty()) {
        // Nothing of the folder was replaced: it is as whole as it was.
        QFile::remove(marca);
    } else {
        r.mensagem += QStringLiteral(" A exportação ficou incompleta: a pasta mistura arquivos desta exportação com os de uma "
                                     "anterior até que uma exportação termine (aviso em \"%1\").")
                          .arg(siace::MarcaIncompleta);
    }
    return r;
}

bool TDmSIACE::abreArquivo(const QString &nome) {
    NomeArquivo = nome;
    // Removes the four-character ".TXT" suffix to get the item name; "RECEITAPREV.TXT" gives
    // "RECEITAPREV".
    const QString item = nome.left(nome.size() - 4);
    // Returning false tells the routine to skip its file. NomeArquivo is still set, so
    // abreConsulta's log shows the name.
    if (PararProgresso == 1 || !e_->escolhidos.contains(item)) return false;
    verificaCancelamento();
    const QString caminho = e_->pasta + nome;
    // The file of an earlier run stays until this one is whole (ArquivoSicom writes beside it and renames).
    tela_->defineArquivoAtual(QStringLiteral("Gerando o Arquivo \"%1\" ").arg(nome));
    // Only one file is open at a time. A file left open from before is replaced here, and is
    // closed neither by fecha nor by abandona.
    e_->arquivo = std::make_unique<ArquivoSicom>(caminho);
    tela_->defineBarra(Barra::Registros, 1, 1);
    return true;
}

bool TDmSIACE::escolhido(const QString &nome) const { return e_->escolhidos.contains(nome.left(nome.size() - 4)); }

// Warnings are recorded only for chosen files. If an older file with the same name exists, the
// warning says so, so the clerk knows it is stale.
void TDmSIACE::naoGerado(const QString &nome, const QString &motivo) {
    if (!escolhido(nome)) return;
    QString aviso = QStringLiteral("%1 não foi gerado: %2").arg(nome, motivo);
    if (QFile::exists(e_->pasta + nome)) aviso += QStringLiteral(" O %1 que está na pasta é de uma geração anterior.").arg(nome);
    e_->avisos << aviso;
}

void TDmSIACE::fechaArquivo() {
    ++e_->arquivosFeitos;
    // The bar advances even for files that were skipped, so it reaches the total item count.
    tela_->defineBarra(Barra::Arquivos, e_->arquivosFeitos, int(siace::itens().size()));
    if (e_->arquivo) {
        e_->arquivo->fecha();
        // ListaTxt gets only the files that were actually written, and the end of gerarArquivos
        // uses it to tell whether the folder was changed.
        ListaTxt << e_->arquivo->caminho();
        e_->arquivo.reset();
    }
}

void TDmSIACE::gravaLinha(const QString &linha) {
    verificaCancelamento();
    // A routine that writes without a successful abreArquivo ends the run, instead of losing the
    // line without notice.
    if (!e_->arquivo) throw ErroArquivoSIACE(QStringLiteral("Nenhum arquivo aberto para gravar a linha (\"%1\").").arg(NomeArquivo));
    // The writer puts the blank between two ";" that meet (siace::separaVazios) and the CR LF.
    e_->arquivo->grava(linha, true);
    tela_->atualizaTela();
}

void TDmSIACE::verificaCancelamento() const {
    // The check is made between steps; a running database call is not stopped here.
    if (cancelado_) throw ExportacaoCancelada();
}

void TDmSIACE::abreConsulta(const QString &sql, const QVector<Valor> &parametros, Tabela &tabela) {
    // Each query is written to the screen's SQL log under a header naming the current file.
    tela_->insereLinhaSql(QStringLiteral("--********** %1 **********").arg(NomeArquivo.toUpper()));
    tela_->insereLinhaSql(QStringLiteral(" "));
    tela_->insereLinhaSql(sql);
    for (int i = 0; i < 3; ++i) tela_->insereLinhaSql(QStringLiteral(" "));
    // Cancelling is checked before and after the load, because a load can take long.
    verificaCancelamento();
    tabela.fecha();
    fb::carregaTabela(*e_->leitura, sql, parametros, tabela);
    verificaCancelamento();
    tabela.primeiro();
    // The maximum is at least 1, so an empty result still gives a valid bar range.
    tela_->defineBarra(Barra::Registros, 0, std::max(1, tabela.quantidade()));
}

// A document left as a file in the data folder by an older installation is moved into the database first.
bool TDmSIACE::documentoExiste(const QString &nome) {
    verificaCancelamento();
    // The import runs before every lookup, so a leftover file is always found. Errors it throws
    // end the run through gerarArquivos' std::exception handler.
    documentos::importaArquivo(banco_, pastaDados_ + nome);
    return documentos::existe(banco_, nome);
}

bool TDmSIACE::carregaDocumento(const QString &nome, Tabela &tabela) {
    verificaCancelamento();
    // As in documentoExiste, the file is imported first, then the table is filled from the
    // database copy.
    documentos::importaArquivo(banco_, pastaDados_ + nome);
    return documentos::carrega(banco_, nome, tabela);
}
