// The screen of the SIACE/LRF export on a copy of the demo installation: it opens with every file chosen,
// runs one bimester into the folder typed (without its final separator) on a thread of its own while the
// window goes on answering, and lists the files written; with nothing chosen it writes nothing and says
// so. "Cancelar" and closing the screen stop a run: the file being written is removed, the complete ones
// stay, and the clerk is told which files were not written. The module, cancelled at a known line,
// shows the same without depending on the machine's speed.

#include "app/principal.h"
#include "app/siace.h"
#include "app_teste.h"
#include "data/tdm.h"
#include "engine/instalacao_demo.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "qstring_print.h"

namespace {

class TelaSIACETeste : public ::testing::Test {
protected:
    void SetUp() override {
        garanteAplicacao();
        mensagensVistas().clear();
        tdm = std::make_unique<TDM>(inst.ini());
        TDM::defineInstancia(tdm.get());
    }
    void TearDown() override {
        interceptaMensagens = nullptr;
        garanteAplicacao();
        TDM::defineInstancia(nullptr);
        tdm.reset();
    }
    static QStringList marcados(const TFrmSIACE &t) {
        QStringList r;
        for (int i = 0; i < t.checkLista->count(); ++i)
            if (t.checkLista->item(i)->checkState() == Qt::Checked) r << t.checkLista->item(i)->text();
        return r;
    }
    // A whole export of the 2nd bimester into `pasta` (created), the reference of the interrupted runs.
    void exportaInteira(const QString &pasta) {
        ASSERT_TRUE(QDir().mkpath(pasta));
        EscolhasSIACE e;
        e.bimestre = 2;
        e.itens = siace::itens();
        e.pasta = pasta;
        TDmSIACE m(*tdm);
        ASSERT_TRUE(m.gerarArquivos(e).ok());
    }
    // The file `caminho` holds the same bytes as the file of its name in `referencia`.
    static void igualAoDaExportacaoInteira(const QString &caminho, const QString &referencia) {
        QFile arquivo(caminho), inteiro(referencia + QFileInfo(caminho).fileName());
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
        ASSERT_TRUE(inteiro.open(QIODevice::ReadOnly)) << caminho.toStdString();
        EXPECT_EQ(arquivo.readAll(), inteiro.readAll()) << caminho.toStdString();
    }
    // "&Gerar Arquivos" clicked; the run starts from the window's loop (and goes on on its own thread).
    static void clicaGerar(TFrmSIACE &t) {
        t.btnGerar->click();
        QCoreApplication::processEvents();
    }
    // Lets the window's thread run until `pronto` (the run's end reaches it as a queued call). False when
    // it did not come in two minutes.
    template <class F> static bool espera(F pronto) {
        QTimer despertador; // wakes the loop up now and then, whatever arrives
        despertador.start(10);
        QElapsedTimer relogio;
        relogio.start();
        while (!pronto() && relogio.elapsed() < 120000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return pronto();
    }
    static bool esperaFim(const TFrmSIACE &t) { return espera([&] { return !t.rodando(); }); }
    static QStringList nomes(const QStringList &caminhos) {
        QStringList r;
        for (const QString &a : caminhos) r << QFileInfo(a).fileName();
        return r;
    }
    static QStringList todos() {
        QStringList r;
        for (const QString &item : siace::itens()) r << item + QStringLiteral(".TXT");
        return r;
    }
    // The main window's question about a run on is answered `resposta`; every box is still recorded.
    static void respondeCancelamento(BotaoMensagem resposta) {
        interceptaMensagens = [resposta](const QString &titulo, const QString &texto, TipoMensagem, BotoesMensagem botoes) {
            mensagensVistas() << titulo + QStringLiteral(": ") + texto;
            if (texto == TFrmSIACE::PerguntaCancelamento) return resposta;
            return botoes == BotoesMensagem::SimNao ? BotaoMensagem::Nao : BotaoMensagem::Ok;
        };
    }
    QString saida() const { return inst.remessas() + QStringLiteral("/siace"); }

    InstalacaoDemo inst;
    std::unique_ptr<TDM> tdm;
};

} // namespace

TEST_F(TelaSIACETeste, GeraOSegundoBimestreNaPastaEscolhida) {
    TFrmSIACE t(*tdm);
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Gerador de Arquivos SIACE/LRF"));
    EXPECT_EQ(t.cbBimestre->count(), 6);
    EXPECT_EQ(t.cbBimestre->currentText(), QStringLiteral("1º BIMESTRE"));
    EXPECT_TRUE(t.ckTodos->isChecked());
    EXPECT_EQ(marcados(t), siace::itens()) << "every file chosen as the screen opens";
    EXPECT_FALSE(t.abas->isTabVisible(1)) << "the SQL tab is for support installations";

    ASSERT_TRUE(QDir().mkpath(saida()));
    t.edPasta->setText(saida()); // typed without the final separator
    t.cbBimestre->setCurrentIndex(1);
    // A clock of the window's thread: it ticks only when the thread is free to handle events. While the
    // run is on, the choices are locked and "Cancelar" stays available.
    int tiques = 0;
    bool escolhasTravadas = true, cancelarDisponivel = true;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        if (!t.rodando()) return;
        ++tiques;
        escolhasTravadas = escolhasTravadas && !t.btnGerar->isEnabled() && !t.edPasta->isEnabled() && !t.checkLista->isEnabled();
        cancelarDisponivel = cancelarDisponivel && t.btnCancelar->isEnabled();
    });
    relogio.start(1);
    clicaGerar(t);
    EXPECT_TRUE(t.rodando()) << "the start returns while the run goes on";
    ASSERT_TRUE(esperaFim(t));
    EXPECT_GE(tiques, 1) << "the window's thread handled its clock during the run";
    EXPECT_TRUE(escolhasTravadas);
    EXPECT_TRUE(cancelarDisponivel);
    ASSERT_TRUE(t.ultimoResultado().ok()) << t.ultimoResultado().mensagem.toStdString();
    EXPECT_EQ(mensagensVistas(), QStringList{QStringLiteral("Atenção: Geração de Arquivos Concluída!")});

    QStringList escritos;
    for (const QString &a : t.ultimoResultado().arquivos) escritos << QFileInfo(a).fileName();
    QStringList esperados;
    for (const QString &item : siace::itens()) esperados << item + QStringLiteral(".TXT");
    EXPECT_EQ(escritos, esperados) << "the demo holds the pension annexes of March and April";
    QStringList naPasta = QDir(saida()).entryList(QDir::Files);
    esperados.sort();
    EXPECT_EQ(naPasta, esperados);
    EXPECT_TRUE(QDir(inst.remessas()).entryList({QStringLiteral("siace*.TXT")}, QDir::Files).isEmpty())
        << "no file glued to the folder's name beside it";
    EXPECT_TRUE(t.btnGerar->isEnabled());
    EXPECT_TRUE(t.edPasta->isEnabled());
}

// A folder whose last export did not end is shown as such under the folder, from the moment it is typed
// until an export in it ends whole.
TEST_F(TelaSIACETeste, PastaComExportacaoIncompletaAvisada) {
    TFrmSIACE t(*tdm);
    ASSERT_TRUE(QDir().mkpath(saida()));
    t.edPasta->setText(saida());
    EXPECT_TRUE(t.lblIncompleta->isHidden());
    {
        QFile m(saida() + u'/' + siace::MarcaIncompleta);
        ASSERT_TRUE(m.open(QIODevice::WriteOnly));
        m.write("exportação do 2º bimestre de 2017 iniciada em 02/05/2017 às 09:00:00\r\n");
    }
    t.edPasta->setText(saida() + u'/');
    EXPECT_FALSE(t.lblIncompleta->isHidden());
    EXPECT_EQ(t.lblIncompleta->text(), siace::exportacaoIncompleta(saida()));
    EXPECT_TRUE(t.lblIncompleta->text().contains(QStringLiteral("02/05/2017 às 09:00:00")));
    t.ckTodos->setChecked(false);
    t.marcaTodos(false);
    for (int i = 0; i < t.checkLista->count(); ++i)
        if (t.checkLista->item(i)->text() == u"METAARRECADACAO") t.checkLista->item(i)->setCheckState(Qt::Checked);
    clicaGerar(t);
    ASSERT_TRUE(esperaFim(t));
    ASSERT_TRUE(t.ultimoResultado().ok()) << t.ultimoResultado().mensagem.toStdString();
    EXPECT_TRUE(t.lblIncompleta->isHidden());
    EXPECT_FALSE(QFile::exists(saida() + u'/' + siace::MarcaIncompleta));
}

// "Cancelar" pressed as the run starts: it stops at its next line; what it completed stays, nothing
// partial is left, and the clerk reads which files were not written. Outside a run "Cancelar" closes.
TEST_F(TelaSIACETeste, CancelarDuranteAExportacao) {
    TFrmSIACE t(*tdm);
    t.show();
    ASSERT_TRUE(QDir().mkpath(saida()));
    t.edPasta->setText(saida() + u'/');
    t.cbBimestre->setCurrentIndex(1);
    // On a busy machine the whole run may end on its thread before the click is handled: such a try
    // says nothing of the cancel (the clerk is then told the files are whole); try again.
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        QDir(saida()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(saida()));
        mensagensVistas().clear();
        clicaGerar(t);
        ASSERT_TRUE(t.rodando());
        t.btnCancelar->click();
        EXPECT_TRUE(t.isVisible()) << "during a run \"Cancelar\" cancels, it does not close";
        ASSERT_TRUE(esperaFim(t));
        if (t.ultimoResultado().situacao == ResultadoSIACE::Situacao::Cancelada) break;
        EXPECT_EQ(mensagensVistas(), QStringList{QStringLiteral("Atenção: ") + MsgSIACEConcluida + u' ' + TFrmSIACE::CancelamentoAposOFim});
    }
    const ResultadoSIACE &r = t.ultimoResultado();
    ASSERT_EQ(r.situacao, ResultadoSIACE::Situacao::Cancelada);
    ASSERT_FALSE(r.pendentes.isEmpty());
    EXPECT_EQ(nomes(r.arquivos) + r.pendentes, todos()) << "every file chosen is either complete or named as not written";
    QString esperada = MsgSIACECancelada + QStringLiteral(" Os arquivos seguintes não foram gravados: ") + r.pendentes.join(QStringLiteral(", ")) + u'.';
    if (!r.arquivos.isEmpty())
        esperada += QStringLiteral(" Os arquivos já concluídos ficaram na pasta. A exportação ficou incompleta: a pasta mistura arquivos desta "
                                   "exportação com os de uma anterior até que uma exportação termine (aviso em \"SIACE_INCOMPLETA.INFO\").");
    EXPECT_EQ(mensagensVistas(), QStringList{QStringLiteral("Atenção: ") + esperada});
    QStringList naPasta = QDir(saida()).entryList(QDir::Files);
    QStringList completos = nomes(r.arquivos);
    // A folder where some files were replaced is marked as holding an unfinished export.
    if (!r.arquivos.isEmpty()) completos << siace::MarcaIncompleta;
    completos.sort();
    EXPECT_EQ(naPasta, completos) << "the file being written was removed";
    EXPECT_TRUE(t.btnGerar->isEnabled());
    EXPECT_TRUE(t.checkLista->isEnabled());

    // The next run is whole.
    mensagensVistas().clear();
    clicaGerar(t);
    ASSERT_TRUE(esperaFim(t));
    EXPECT_TRUE(t.ultimoResultado().ok()) << t.ultimoResultado().mensagem.toStdString();
    EXPECT_EQ(nomes(t.ultimoResultado().arquivos), todos());

    // Outside a run "Cancelar" closes the screen, without a question.
    mensagensVistas().clear();
    t.btnCancelar->click();
    EXPECT_FALSE(t.isVisible());
    EXPECT_TRUE(mensagensVistas().isEmpty());
}

// Closing the screen during a run asks first: "Não" leaves the run going in the screen still open; "Sim"
// cancels and awaits it before the screen goes, with no other box and nothing partial left.
TEST_F(TelaSIACETeste, FecharDuranteAExportacaoPergunta) {
    for (const BotaoMensagem resposta : {BotaoMensagem::Nao, BotaoMensagem::Sim}) {
        const bool sim = resposta == BotaoMensagem::Sim;
        SCOPED_TRACE(sim ? "Sim" : "Não");
        QDir(saida()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(saida()));
        mensagensVistas().clear();
        respondeCancelamento(resposta);
        TFrmSIACE t(*tdm);
        t.show();
        t.edPasta->setText(saida());
        t.cbBimestre->setCurrentIndex(1);
        clicaGerar(t);
        ASSERT_TRUE(t.rodando());
        const bool fechou = t.close();
        EXPECT_EQ(mensagensVistas().value(0), QStringLiteral("Atenção: ") + TFrmSIACE::PerguntaCancelamento);
        EXPECT_EQ(fechou, sim);
        EXPECT_EQ(t.isVisible(), !sim);
        if (sim) {
            EXPECT_FALSE(t.rodando()) << "cancelled and awaited before the screen went";
            EXPECT_EQ(mensagensVistas().size(), 1) << "no box after the question";
        } else {
            ASSERT_TRUE(esperaFim(t));
        }
        const ResultadoSIACE &r = t.ultimoResultado();
        QStringList completos = nomes(r.arquivos);
        // Cancelled after some files were replaced: the folder is marked as holding an unfinished export.
        if (!r.ok() && !r.arquivos.isEmpty()) completos << siace::MarcaIncompleta;
        completos.sort();
        EXPECT_EQ(QDir(saida()).entryList(QDir::Files), completos);
        if (!sim) {
            EXPECT_TRUE(r.ok()) << r.mensagem.toStdString();
        }
    }
}

// The screen destroyed during a run (the program ending): the run is cancelled and awaited first; every
// file left in the folder is whole (as a whole run writes it), none is left under its working name.
TEST_F(TelaSIACETeste, TelaDestruidaDuranteAExportacao) {
    const QString inteira = saida() + QStringLiteral("/inteira/");
    const QString destruida = saida() + QStringLiteral("/destruida/");
    ASSERT_NO_FATAL_FAILURE(exportaInteira(inteira));
    ASSERT_TRUE(QDir().mkpath(destruida));
    auto t = std::make_unique<TFrmSIACE>(*tdm);
    t->edPasta->setText(destruida);
    t->cbBimestre->setCurrentIndex(1);
    clicaGerar(*t);
    ASSERT_TRUE(t->rodando());
    t.reset();
    QCoreApplication::processEvents(); // what the run had queued went with the screen
    EXPECT_TRUE(mensagensVistas().isEmpty());
    EXPECT_TRUE(QDir(destruida).entryList({QStringLiteral("*.gravando")}, QDir::Files).isEmpty());
    for (const QString &nome : QDir(destruida).entryList(QDir::Files)) igualAoDaExportacaoInteira(destruida + nome, inteira);
}

// The module cancelled while it writes the second line of a file, after at least one file is complete:
// the complete files are those of a whole run, byte for byte; the file being written is gone (and with
// it the file of that name an earlier run left); the files after it were not started.
TEST_F(TelaSIACETeste, CancelamentoRemoveOArquivoEmGravacao) {
    class Gravador : public TelaSIACE {
    public:
        BotaoMensagem mostraMensagem(const QString &, TipoMensagem, BotoesMensagem) override { return BotaoMensagem::Ok; }
        void defineArquivoAtual(const QString &texto) override {
            atual = texto;
            linhas = 0;
            ++arquivos;
        }
        void defineBarra(Barra, int, int) override {}
        void insereLinhaSql(const QString &) override {}
        void limpaSql() override {}
        // Called after every line written, and after every routine: a line is being written while the
        // file is still under its working name.
        void atualizaTela() override {
            if (!QFileInfo::exists(pasta + atual.section(u'"', 1, 1) + QStringLiteral(".gravando"))) return;
            if (++linhas == 2 && arquivos >= 2 && !modulo->cancelado()) {
                modulo->cancela();
                cancelado = atual;
            }
        }
        TDmSIACE *modulo = nullptr;
        QString pasta, atual, cancelado;
        int linhas = 0, arquivos = 0;
    };
    const QString inteira = saida() + QStringLiteral("/inteira/");
    const QString cancelada = saida() + QStringLiteral("/cancelada/");
    ASSERT_NO_FATAL_FAILURE(exportaInteira(inteira));
    ASSERT_TRUE(QDir().mkpath(cancelada));
    EscolhasSIACE e;
    e.bimestre = 2;
    e.itens = siace::itens();
    Gravador g;
    TDmSIACE m(*tdm, &g);
    g.modulo = &m;
    g.pasta = cancelada;
    e.pasta = cancelada;
    // The file of an earlier run under every name: the one being written when the cancel lands goes.
    for (const QString &nome : todos()) {
        QFile velho(cancelada + nome);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("ARQUIVO DE OUTRA GERACAO\r\n");
    }
    const ResultadoSIACE r = m.gerarArquivos(e);
    ASSERT_EQ(r.situacao, ResultadoSIACE::Situacao::Cancelada) << r.mensagem.toStdString();
    ASSERT_FALSE(g.cancelado.isEmpty()) << "no file of two lines after the first";
    const QString cortado = g.cancelado.section(u'"', 1, 1);
    ASSERT_FALSE(r.pendentes.isEmpty());
    EXPECT_EQ(r.pendentes.first(), cortado);
    EXPECT_EQ(nomes(r.arquivos) + r.pendentes, todos());
    // The file being written when the cancel landed is not left partial: the earlier one stays whole.
    QFile interrompido(cancelada + cortado);
    ASSERT_TRUE(interrompido.open(QIODevice::ReadOnly));
    EXPECT_EQ(interrompido.readAll(), QByteArray("ARQUIVO DE OUTRA GERACAO\r\n"));
    EXPECT_TRUE(QDir(cancelada).entryList({QStringLiteral("*.gravando")}, QDir::Files).isEmpty());
    for (const QString &caminho : r.arquivos) igualAoDaExportacaoInteira(caminho, inteira);
    // Every file not reached keeps what an earlier run wrote: the clerk is told they are not of this run,
    // and the folder is marked as holding an unfinished export.
    EXPECT_EQ(r.anteriores, r.pendentes);
    EXPECT_EQ(r.mensagem, MsgSIACECancelada + QStringLiteral(" Os arquivos seguintes não foram gravados: ") + r.pendentes.join(QStringLiteral(", ")) +
                              QStringLiteral(". Os arquivos já concluídos ficaram na pasta.") +
                              QStringLiteral(" Continuam na pasta, de uma geração anterior: ") + r.pendentes.join(QStringLiteral(", ")) +
                              QStringLiteral(". A exportação ficou incompleta: a pasta mistura arquivos desta exportação com os de uma anterior "
                                             "até que uma exportação termine (aviso em \"SIACE_INCOMPLETA.INFO\")."));
    EXPECT_TRUE(QFileInfo::exists(cancelada + siace::MarcaIncompleta));
}

TEST_F(TelaSIACETeste, NadaMarcadoNadaGravado) {
    TFrmSIACE t(*tdm);
    ASSERT_TRUE(QDir().mkpath(saida()));
    t.edPasta->setText(saida() + u'/');
    t.ckTodos->click();
    EXPECT_TRUE(marcados(t).isEmpty());
    clicaGerar(t);
    EXPECT_FALSE(t.rodando());
    EXPECT_EQ(mensagensVistas(), QStringList{QStringLiteral("Atenção: ") + MsgSIACENenhumItem});
    EXPECT_TRUE(QDir(saida()).entryList(QDir::Files).isEmpty());

    t.ckTodos->click();
    EXPECT_EQ(marcados(t), siace::itens());
}

// "Gerador SIACE" of the main window opens the screen, which fits a 1366x768 display less its bars.
TEST_F(TelaSIACETeste, AbertaPelaTelaPrincipal) {
    TFRM_PRINCIPAL principal({QStringLiteral("sicom-gui")});
    principal.show();
    QCoreApplication::processEvents();
    QToolButton *b = principal.botao(QStringLiteral("Gerador SIACE"));
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled());
    b->click();
    QCoreApplication::processEvents();
    auto *tela = principal.findChild<TFrmSIACE *>();
    ASSERT_NE(tela, nullptr);
    EXPECT_TRUE(tela->isVisible());
    EXPECT_LE(tela->minimumSizeHint().height(), 768 - 40 - 30);
    EXPECT_LE(tela->height(), 768 - 40 - 30);
    tela->close();
}
