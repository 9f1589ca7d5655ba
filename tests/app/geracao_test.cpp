// The generation screen on copies of the demo installation: the settings file restored on reopening, the
// kind change and the check-list groups, the entity look-up, a whole monthly run started from the screen
// (file list, log tab, SQL tab, printed log), cancelling, closing the screen in the middle of a run, the
// main window's question before it drops a run, the main window's two rows of this screen, and the last
// run's log read back when the screen opens.

#include "app/geracao.h"
#include "app/geracao_escolhas.h"
#include "app/logtab.h"
#include "app/principal.h"
#include "app/sinais.h"
#include "app_teste.h"
#include "data/ini.h"
#include "data/tdm.h"
#include "engine/catalogo.h"
#include "engine/gerador.h"
#include "engine/instalacao_demo.h"
#include "engine/listas.h"

#include <gtest/gtest.h>
#include <csignal>
#include <ostream>

#include "qstring_print.h"
#include "../engine/tela_gravador.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QUrl>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using listas::TipoGeracao;

const QString AvisoResponsaveis = QStringLiteral("Atenção: Preencha os responsáveis pelo processo de licitação para essa entidade!\n"
                                                 "Informação obrigatória para alguns arquivos de envio ao SICOM!\n"
                                                 "(Configurações > Entidades)");

class TelaGeracaoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        garanteAplicacao();
        interceptaAnterior = interceptaMensagens;
        mensagensVistas().clear();
        tdm = std::make_unique<TDM>(inst.ini());
        TDM::defineInstancia(tdm.get());
        pdfsAbertos.clear();
        paginasImpressas.clear();
        previaAnterior = mostraPreviaImpressao;
        // The preview's pages are printed to a PDF of their own, to prove the preview paints the log.
        mostraPreviaImpressao = [this](QWidget *, const QString &pdf, const std::function<void(QPrinter &)> &pinta) {
            pdfsAbertos << pdf;
            QPrinter impressora(QPrinter::HighResolution);
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(pastaImpressao.filePath(QStringLiteral("previa.pdf")));
            pinta(impressora);
            paginasImpressas << QFileInfo(impressora.outputFileName()).size();
        };
    }
    void TearDown() override {
        interceptaMensagens = interceptaAnterior;
        mostraPreviaImpressao = previaAnterior;
        TDM::defineInstancia(nullptr);
        tdm.reset();
    }
    void sql(const QString &comando, const QVector<Valor> &parametros = {}) { fb::executa(tdm->Conexao(), comando, parametros); }

    std::unique_ptr<TFRM_GERA2017> abre() {
        auto t = std::make_unique<TFRM_GERA2017>(*tdm);
        t->resize(1280, 760);
        t->inicia();
        return t;
    }
    template <class T> static T *w(const QWidget *tela, const char *nome) {
        T *r = tela->findChild<T *>(QString::fromLatin1(nome));
        EXPECT_NE(r, nullptr) << nome;
        return r;
    }
    static QTabWidget *abas(const QWidget *t) { return w<QTabWidget>(t, "abas"); }
    static bool abaVisivel(const QWidget *t, const char *nome) {
        QTabWidget *a = abas(t);
        return a->isTabVisible(a->indexOf(w<QWidget>(t, nome)));
    }
    // The choices of a monthly remittance of the city hall for May into the remittance folder.
    void escolheMaio(TFRM_GERA2017 &t) {
        escolheMensalDeMaio(t, inst.remessas() + u'/');
    }
    static QStringList itensMarcados(const QWidget *t) {
        QStringList r;
        QListWidget *l = w<QListWidget>(t, "checkTXT");
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->checkState() == Qt::Checked) r << l->item(i)->text().left(4);
        return r;
    }
    // Lets the screen's thread run until the run started from the screen has ended (the run works on its
    // own thread; its end reaches the screen as a queued call). False when it did not end in two minutes.
    static bool esperaFim(const TFRM_GERA2017 &t) { return espera([&] { return !t.rodando(); }); }
    template <class F> static bool espera(F pronto) {
        QTimer despertador; // wakes the loop up now and then, whatever arrives
        despertador.start(10);
        QElapsedTimer relogio;
        relogio.start();
        while (!pronto() && relogio.elapsed() < 120000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return pronto();
    }
    bool viu(const QString &texto) const { return mensagensVistas().contains(QStringLiteral("Atenção: ") + texto); }
    QString zipMaio() const { return inst.remessas() + QStringLiteral("/ACOMP_MENS/AM_01338_02_05_2017.ZIP"); }

    InstalacaoDemo inst;
    std::unique_ptr<TDM> tdm;
    QStringList pdfsAbertos;           // where each printed log was saved
    QList<qint64> paginasImpressas;    // the size of what each preview printed
    QTemporaryDir pastaImpressao;
    decltype(mostraPreviaImpressao) previaAnterior;
    decltype(interceptaMensagens) interceptaAnterior;

    // The main window's question about a run on is answered `resposta`; every box is still recorded.
    void respondeCancelamento(BotaoMensagem resposta) {
        interceptaMensagens = [this, resposta](const QString &titulo, const QString &texto, TipoMensagem tipo, BotoesMensagem botoes) {
            if (texto == PerguntaCancelamento) {
                mensagensVistas() << titulo + QStringLiteral(": ") + texto;
                return resposta;
            }
            return interceptaAnterior(titulo, texto, tipo, botoes);
        };
    }
    static inline const QString PerguntaCancelamento = QStringLiteral("Existe uma geração em andamento. Deseja cancelá-la?");
    static inline const QString CancelamentoAposOFim =
        QStringLiteral("A geração terminou antes que o cancelamento fosse atendido: os arquivos gerados estão completos.");
};

} // namespace

TEST_F(TelaGeracaoTeste, ParametrosDaUltimaPartidaVoltamAoReabrir) {
    // A new installation: no settings file, the defaults of the keys.
    {
        auto t = abre();
        EXPECT_EQ(t->windowTitle(), "GERADOR DE ARQUIVO");
        EXPECT_EQ(w<QComboBox>(t.get(), "comboMUN")->currentIndex(), -1);
        EXPECT_EQ(w<QComboBox>(t.get(), "comboMES")->currentIndex(), -1);
        EXPECT_EQ(w<QComboBox>(t.get(), "comboTIPO")->currentText(), "ACOMPANHAMENTO MENSAL");
        EXPECT_EQ(w<QComboBox>(t.get(), "comboLRF")->currentIndex(), -1);
        EXPECT_EQ(w<QLineEdit>(t.get(), "edPasta")->text(), "");
        EXPECT_FALSE(w<QCheckBox>(t.get(), "chLicitacao")->isChecked());
        EXPECT_TRUE(abaVisivel(t.get(), "abaGeracao"));
        EXPECT_FALSE(abaVisivel(t.get(), "abaLog"));
        EXPECT_FALSE(abaVisivel(t.get(), "abaSql"));
        EXPECT_FALSE(w<QLabel>(t.get(), "lblAmbTeste")->isVisibleTo(t.get()));
        EXPECT_TRUE(w<QPushButton>(t.get(), "btnConfirma")->isEnabled());
    }
    // A start refused by its checks still writes the choices; the refusal focuses the folder.
    const QString inexistente = inst.remessas() + QStringLiteral("/nao/existe/");
    {
        auto t = abre();
        t->show();
        t->activateWindow();
        QCoreApplication::processEvents();
        w<QComboBox>(t.get(), "comboMUN")->setCurrentIndex(1);
        w<QLineEdit>(t.get(), "edEntidade")->setText(QStringLiteral("2"));
        w<QComboBox>(t.get(), "comboMES")->setCurrentIndex(11);
        w<QComboBox>(t.get(), "comboTIPO")->setCurrentIndex(listas::posicaoDoTipo(TipoGeracao::BalanceteContabil));
        w<QComboBox>(t.get(), "comboLRF")->setCurrentIndex(1);
        w<QCheckBox>(t.get(), "chLicitacao")->setChecked(true);
        w<QLineEdit>(t.get(), "edPasta")->setText(inexistente);
        t->iniciarGeracao();
        ASSERT_TRUE(esperaFim(*t));
        EXPECT_TRUE(viu(QStringLiteral("Local onde o Arquivo será gerado Inexistente!"))) << mensagensVistas().join(u'\n').toStdString();
        EXPECT_TRUE(w<QLineEdit>(t.get(), "edPasta")->hasFocus());
        EXPECT_FALSE(t->rodando());
    }
    const ArquivoIni ini(inst.dados() + QStringLiteral("TCEMGPARAM.ini"));
    EXPECT_EQ(ini.le(QStringLiteral("TCEMG"), QStringLiteral("MUNICIPIO")), "1");
    EXPECT_EQ(ini.le(QStringLiteral("TCEMG"), QStringLiteral("CAMINHO")), inexistente);
    EXPECT_EQ(ini.le(QStringLiteral("TCEMG"), QStringLiteral("ENTIDADE")), "2");
    EXPECT_EQ(ini.le(QStringLiteral("TCEMG"), QStringLiteral("MES")), "11");
    EXPECT_EQ(ini.le(QStringLiteral("TCEMG"), QStringLiteral("TIPODOC")), "3");
    EXPECT_EQ(ini.le(QStringLiteral("TCEMG"), QStringLiteral("TIPOLRF")), "1");
    EXPECT_EQ(ini.le(QStringLiteral("TCEMG"), QStringLiteral("CHLICITACAO")), "1");

    auto t = abre();
    EXPECT_EQ(w<QComboBox>(t.get(), "comboMUN")->currentText(), "1339 - ABAETÉ");
    EXPECT_EQ(w<QLineEdit>(t.get(), "edPasta")->text(), inexistente);
    EXPECT_EQ(w<QLineEdit>(t.get(), "edEntidade")->text(), "2");
    EXPECT_EQ(w<QLabel>(t.get(), "lblNomeEntidade")->text(), "CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO");
    EXPECT_EQ(w<QLineEdit>(t.get(), "edOrgao")->text(), "01");
    EXPECT_EQ(w<QComboBox>(t.get(), "comboMES")->currentText(), "12 - DEZEMBRO");
    EXPECT_EQ(w<QComboBox>(t.get(), "comboTIPO")->currentText(), "BALANCETE CONTÁBIL");
    EXPECT_EQ(w<QComboBox>(t.get(), "comboLRF")->currentText(), listas::itensLRF()[1]);
    EXPECT_TRUE(w<QCheckBox>(t.get(), "chLicitacao")->isChecked());
    // The restored kind already drives the lists.
    EXPECT_EQ(w<QListWidget>(t.get(), "checkTXT")->count(), listas::itensArquivos(TipoGeracao::BalanceteContabil).size());
    EXPECT_TRUE(w<QComboBox>(t.get(), "comboMES")->isEnabled());
    EXPECT_FALSE(w<QComboBox>(t.get(), "comboLRF")->isEnabled());
}

TEST_F(TelaGeracaoTeste, TipoDeGeracaoLiberaMesOuLRFERefazAListaDeArquivos) {
    struct Caso {
        TipoGeracao tipo;
        bool mes, lrf, grupos;
    } casos[] = {
        {TipoGeracao::DemonstracoesContabeis, false, true, false},
        {TipoGeracao::BalanceteContabil, true, false, false},
        {TipoGeracao::InstrumentosPlanejamento, false, true, false},
        {TipoGeracao::InclusaoProgramas, true, false, false},
        {TipoGeracao::AcompanhamentoMensal, true, false, true},
    };
    auto t = abre();
    QComboBox *tipo = w<QComboBox>(t.get(), "comboTIPO");
    for (const Caso &c : casos) {
        SCOPED_TRACE(listas::nomeTipo(c.tipo).toStdString());
        const int posicao = listas::posicaoDoTipo(c.tipo);
        tipo->setCurrentIndex(posicao);
        Q_EMIT tipo->activated(posicao); // the operator's choice
        EXPECT_EQ(w<QComboBox>(t.get(), "comboMES")->isEnabled(), c.mes);
        EXPECT_EQ(w<QComboBox>(t.get(), "comboLRF")->isEnabled(), c.lrf);
        EXPECT_EQ(!w<QCheckBox>(t.get(), "ckContabilidade")->isHidden(), c.grupos);
        EXPECT_EQ(!w<QCheckBox>(t.get(), "ckFrota")->isHidden(), c.grupos);
        // The check-list is the kind's, every item checked as "Todos" is; the run reads the same list.
        const QStringList itens = listas::itensArquivos(c.tipo);
        QListWidget *lista = w<QListWidget>(t.get(), "checkTXT");
        ASSERT_EQ(lista->count(), itens.size());
        for (int i = 0; i < itens.size(); ++i) {
            EXPECT_EQ(lista->item(i)->text(), itens[i]);
        }
        EXPECT_EQ(t->escolhas(1).arquivos, catalogo::nomesDoTipo(c.tipo));
    }
}

TEST_F(TelaGeracaoTeste, GruposETodosMarcamEDesmarcamOsArquivos) {
    auto t = abre();
    QComboBox *tipo = w<QComboBox>(t.get(), "comboTIPO");
    tipo->setCurrentIndex(listas::posicaoDoTipo(TipoGeracao::AcompanhamentoMensal));
    t->mudaTipo();
    ASSERT_TRUE(itensMarcados(t.get()).contains(QStringLiteral("4.05")));

    // "Contabilidade" unchecked: PAREC and REC (and every accounting file) go, IDE and procurement stay.
    w<QCheckBox>(t.get(), "ckContabilidade")->click();
    QStringList marcados = itensMarcados(t.get());
    for (const char *fora : {"4.05", "4.06", "4.24", "4.22", "4.40"}) EXPECT_FALSE(marcados.contains(QString::fromLatin1(fora))) << fora;
    for (const char *dentro : {"4.01", "4.02", "4.03", "4.12", "4.36"}) EXPECT_TRUE(marcados.contains(QString::fromLatin1(dentro))) << dentro;
    EXPECT_TRUE(t->escolhas(1).arquivos.contains(QStringLiteral("IDE")));
    EXPECT_FALSE(t->escolhas(1).arquivos.contains(QStringLiteral("PAREC")));

    // "Licitação" and "Frota" unchecked as well; then one file checked by hand counts for the run.
    w<QCheckBox>(t.get(), "ckLicitacao")->click();
    w<QCheckBox>(t.get(), "ckFrota")->click();
    marcados = itensMarcados(t.get());
    EXPECT_FALSE(marcados.contains(QStringLiteral("4.12")));
    EXPECT_FALSE(marcados.contains(QStringLiteral("4.36")));
    EXPECT_TRUE(marcados.contains(QStringLiteral("4.01")));
    QListWidget *lista = w<QListWidget>(t.get(), "checkTXT");
    lista->item(23)->setCheckState(Qt::Checked); // 4.24 EMP
    EXPECT_TRUE(t->escolhas(1).arquivos.contains(QStringLiteral("EMP")));

    // "Todos" off: nothing checked, the groups follow; on again: everything.
    w<QCheckBox>(t.get(), "ckTodos")->click();
    EXPECT_TRUE(itensMarcados(t.get()).isEmpty());
    EXPECT_FALSE(w<QCheckBox>(t.get(), "ckContabilidade")->isChecked());
    w<QCheckBox>(t.get(), "ckTodos")->click();
    EXPECT_EQ(itensMarcados(t.get()).size(), 43);
    EXPECT_TRUE(w<QCheckBox>(t.get(), "ckLicitacao")->isChecked());
    // A kind change keeps "Todos" as it is.
    w<QCheckBox>(t.get(), "ckTodos")->click();
    tipo->setCurrentIndex(listas::posicaoDoTipo(TipoGeracao::BalanceteContabil));
    t->mudaTipo();
    EXPECT_TRUE(itensMarcados(t.get()).isEmpty());
}

TEST_F(TelaGeracaoTeste, ConsultaDaEntidade) {
    sql(QStringLiteral("UPDATE TABEMPRESA SET ORGAO_RESPLIC = '02', UNID_RESPLIC = '0201001' WHERE EMPRESA = 1"));
    auto t = abre();
    QStringList pesquisas;
    std::optional<std::pair<int, QString>> escolha;
    t->abrePesquisaEntidade = [&](QWidget *) {
        pesquisas << w<QLineEdit>(t.get(), "edEntidade")->text();
        return escolha;
    };
    QLineEdit *campo = w<QLineEdit>(t.get(), "edEntidade");
    QLabel *nome = w<QLabel>(t.get(), "lblNomeEntidade");

    campo->setText(QStringLiteral("1"));
    t->consultaEntidade();
    EXPECT_EQ(nome->text(), "PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO");
    EXPECT_EQ(w<QLineEdit>(t.get(), "edOrgao")->text(), "02");
    EXPECT_EQ(w<QLineEdit>(t.get(), "edUnidade")->text(), "01");
    EXPECT_TRUE(mensagensVistas().isEmpty()) << mensagensVistas().join(u'\n').toStdString();
    EXPECT_TRUE(pesquisas.isEmpty());

    // The pension fund has no procurement responsibles: the three-line warning.
    campo->setText(QStringLiteral("3"));
    t->consultaEntidade();
    ASSERT_EQ(mensagensVistas().size(), 1);
    EXPECT_EQ(mensagensVistas()[0], AvisoResponsaveis);

    // A number that does not exist, or no number at all, opens the search; cancelled, the fields stay clear.
    for (const char *texto : {"99", "abc"}) {
        SCOPED_TRACE(texto);
        pesquisas.clear();
        campo->setText(QString::fromLatin1(texto));
        t->consultaEntidade();
        EXPECT_EQ(pesquisas, QStringList{QString::fromLatin1(texto)});
        EXPECT_EQ(nome->text(), "");
    }
    // Chosen in the search: number and name into the fields, the codes with them.
    escolha = std::make_pair(2, QStringLiteral("CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
    campo->setText(QStringLiteral("99"));
    t->consultaEntidade();
    EXPECT_EQ(campo->text(), "2");
    EXPECT_EQ(nome->text(), "CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO");
    // The "..." button opens the same search.
    pesquisas.clear();
    w<QToolButton>(t.get(), "btnPesquisaEntidade")->click();
    EXPECT_EQ(pesquisas.size(), 1);
    // An empty field looks nothing up and clears.
    campo->clear();
    t->consultaEntidade();
    EXPECT_EQ(nome->text(), "");
}

TEST_F(TelaGeracaoTeste, AmbienteTesteEAbaSqlDoSuporte) {
    {
        auto t = abre();
        QCheckBox *teste = w<QCheckBox>(t.get(), "ckAmbienteTeste");
        teste->click();
        EXPECT_TRUE(t->escolhas(1).ambienteTeste);
        EXPECT_TRUE(w<QLabel>(t.get(), "lblAmbTeste")->isVisibleTo(t.get()));
        EXPECT_EQ(w<QLabel>(t.get(), "lblAmbTeste")->text(), "AMBIENTE TESTE");
        teste->click();
        EXPECT_FALSE(t->escolhas(1).ambienteTeste);
        EXPECT_FALSE(w<QLabel>(t.get(), "lblAmbTeste")->isVisibleTo(t.get()));
    }
    // The support flag file in the program's folder (the folder of TARV.INI) shows the SQL tab.
    QFile marca(inst.raiz() + QStringLiteral("/pelomarfuxinq.ktw"));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    auto t = abre();
    EXPECT_TRUE(abaVisivel(t.get(), "abaSql"));
}

TEST_F(TelaGeracaoTeste, EnterESetasAndamPelasEscolhasECtrlASelecionaOSql) {
    auto t = abre();
    t->abrePesquisaEntidade = [](QWidget *) { return std::nullopt; };
    t->show();
    t->activateWindow();
    QCoreApplication::processEvents();
    const auto tecla = [](QWidget *alvo, int codigo, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, codigo, mod);
        QCoreApplication::sendEvent(alvo, &e);
    };
    QComboBox *mes = w<QComboBox>(t.get(), "comboMES");
    mes->setFocus();
    tecla(mes, Qt::Key_Return);
    EXPECT_TRUE(w<QComboBox>(t.get(), "comboTIPO")->hasFocus());
    QLineEdit *entidade = w<QLineEdit>(t.get(), "edEntidade");
    entidade->setFocus();
    tecla(entidade, Qt::Key_Up);
    EXPECT_TRUE(w<QComboBox>(t.get(), "comboMUN")->hasFocus());
    entidade->setFocus();
    tecla(entidade, Qt::Key_Down);
    EXPECT_FALSE(entidade->hasFocus());

    QPlainTextEdit *memo = w<QPlainTextEdit>(t.get(), "Memo1");
    t->tela().insereLinhaSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    tecla(memo, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(memo->textCursor().selectedText(), "SELECT 1 FROM RDB$DATABASE");
    EXPECT_TRUE(memo->isReadOnly());
}

TEST_F(TelaGeracaoTeste, EntidadeQueNaoENumeroNaoComecaAGeracao) {
    auto t = abre();
    escolheMaio(*t);
    t->abrePesquisaEntidade = [](QWidget *) { return std::nullopt; };
    w<QLineEdit>(t.get(), "edEntidade")->setText(QStringLiteral("1x"));
    mensagensVistas().clear();
    t->iniciarGeracao();
    ASSERT_FALSE(mensagensVistas().isEmpty());
    EXPECT_TRUE(mensagensVistas().last().contains(QStringLiteral("'1x'"))) << mensagensVistas().last().toStdString();
    EXPECT_FALSE(QFileInfo::exists(inst.log()));
    EXPECT_EQ(w<QTreeWidget>(t.get(), "LstArqs")->topLevelItemCount(), 0);
}

TEST_F(TelaGeracaoTeste, RemessaMensalIniciadaPelaTela) {
    auto t = abre();
    t->show();
    QCoreApplication::processEvents();
    escolheMaio(*t);
    QTreeWidget *arquivos = w<QTreeWidget>(t.get(), "LstArqs");

    // A second start while the run is on does nothing (tried at the first file's row).
    int tentativas = 0;
    bool rodavaNaSegunda = false;
    QObject::connect(arquivos->model(), &QAbstractItemModel::rowsInserted, t.get(), [&] {
        if (tentativas++ > 0) return;
        rodavaNaSegunda = t->rodando();
        t->iniciarGeracao();
    });
    w<QPushButton>(t.get(), "btnConfirma")->click();
    EXPECT_EQ(arquivos->topLevelItemCount(), 0) << "the start is queued, not run inside the click";
    QCoreApplication::processEvents();
    ASSERT_TRUE(esperaFim(*t));
    EXPECT_TRUE(rodavaNaSegunda);

    // The files of the remittance, packed: the monthly kind is whole. The screen says the run has errors
    // and never names a file as missing.
    EXPECT_TRUE(QFileInfo::exists(zipMaio()));
    const TdmGera2017 &g = t->dm();
    for (const QString &m : mensagensVistas()) {
        EXPECT_FALSE(m.contains(QStringLiteral("Sucesso"))) << m.toStdString();
        EXPECT_FALSE(m.contains(QStringLiteral("Remessa incompleta"))) << m.toStdString();
    }
    EXPECT_TRUE(viu(QStringLiteral("Existem Arquivos Gerados com Erro!"))) << mensagensVistas().join(u'\n').toStdString();

    // The file list: one row per written file, the archive name, lines, size, a final state.
    ASSERT_GT(arquivos->topLevelItemCount(), 2);
    QStringList nomes, comErros, comAdvertencia;
    for (int i = 0; i < arquivos->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *l = arquivos->topLevelItem(i);
        nomes << l->text(0);
        if (l->text(5).endsWith(QStringLiteral("COM ERROS!"))) comErros << l->text(0);
        if (l->text(5).endsWith(QStringLiteral("COM ADVERTÊNCIA!"))) comAdvertencia << l->text(0);
        EXPECT_EQ(l->text(1), "AM_01338_02_05_2017");
        EXPECT_FALSE(l->text(2).isEmpty()) << l->text(0).toStdString();
        EXPECT_TRUE(l->text(4).endsWith(QStringLiteral(" Kb"))) << l->text(0).toStdString();
        // Narrow columns: every cell's whole text on hover.
        for (int c = 0; c < arquivos->columnCount(); ++c) EXPECT_EQ(l->toolTip(c), l->text(c)) << l->text(0).toStdString() << " " << c;
        if (l->text(5).endsWith(QStringLiteral("COM ERROS!"))) {
            EXPECT_EQ(l->background(0).color(), QColor(255, 230, 230));
        } else if (l->text(5).endsWith(QStringLiteral("COM ADVERTÊNCIA!"))) {
            EXPECT_EQ(l->background(0).color(), arquivos->palette().color(QPalette::Button));
        } else {
            EXPECT_EQ(l->background(0).style(), Qt::NoBrush);
        }
    }
    EXPECT_EQ(nomes.first(), "IDE.CSV");
    // The demo's May data carry errors on purpose in these files (EXT: an account without type; NTF: invoices); EMP's one warning is outweighed by
    // its errors. The procurement files warn of missing publications and certificates.
    EXPECT_EQ(comErros, QStringList({"PESSOA.CSV", "ORGAO.CSV", "REC.CSV", "LAO.CSV", "RESPLIC.CSV", "CONTRATOS.CSV", "CONV.CSV", "EMP.CSV", "LQD.CSV",
                                     "EXT.CSV", "OPS.CSV", "NTF.CSV", "ITEM.CSV"}));
    EXPECT_EQ(comAdvertencia, QStringList({"ABERLIC.CSV", "HABLIC.CSV", "DISPENSA.CSV"}));
    QStringList gerados;
    for (const QString &a : g.arquivosGerados()) gerados << QFileInfo(a).fileName();
    EXPECT_EQ(nomes, gerados);

    // Progress, labels and buttons at the end of a run.
    QProgressBar *total = w<QProgressBar>(t.get(), "progTotal");
    EXPECT_EQ(total->maximum(), 43);
    EXPECT_EQ(total->value(), 43);
    EXPECT_EQ(w<QLabel>(t.get(), "lblArqAtual")->text(), "");
    EXPECT_EQ(w<QLabel>(t.get(), "lblRegAtual")->text(), "");
    EXPECT_EQ(w<QPushButton>(t.get(), "btnFechar")->text(), "Fechar");
    EXPECT_TRUE(w<QPushButton>(t.get(), "btnConfirma")->isEnabled());
    EXPECT_TRUE(w<QCheckBox>(t.get(), "ckZipar")->isEnabled());
    EXPECT_TRUE(w<QWidget>(t.get(), "painelEscolhas")->isEnabled());
    // The demo's May run: 45 errors and 36 warnings (one the works waiver with execution of works that no
    // file takes).
    EXPECT_EQ(g.Log.erros(), 45);
    EXPECT_EQ(g.Log.advertencias(), 36);
    const QString erros = w<QLabel>(t.get(), "lblErros")->text();
    EXPECT_TRUE(erros.startsWith(QStringLiteral("45 "))) << erros.toStdString();

    // The SQL of every file went to the SQL tab.
    const QString textoSql = w<QPlainTextEdit>(t.get(), "Memo1")->toPlainText();
    EXPECT_TRUE(textoSql.contains(QStringLiteral("-- ############ IDE ############")));
    EXPECT_TRUE(textoSql.contains(QStringLiteral("-- ############ ORGAO ############")));

    // The log tab: visible, one grid row per entry, the file filter filled by the run.
    EXPECT_TRUE(abaVisivel(t.get(), "abaLog"));
    QTableView *grade = w<QTableView>(t.get(), "gradeLog");
    ASSERT_EQ(g.Log.quantidade(), 81);
    EXPECT_EQ(grade->model()->rowCount(), g.Log.quantidade());
    EXPECT_EQ(w<QLabel>(t.get(), "lblResumoLog")->text(), "45 erros, 36 advertências");
    QComboBox *arquivoLog = w<QComboBox>(t.get(), "comboXML");
    EXPECT_EQ(arquivoLog->itemText(0), "TODOS");
    EXPECT_EQ(arquivoLog->count(), g.Log.arquivosComEntradas().size() + 1);
    EXPECT_EQ(g.Log.arquivosComEntradas(), QStringList({"PESSOA", "ORGAO", "REC", "LAO", "ABERLIC", "RESPLIC", "HABLIC", "DISPENSA", "CONTRATOS",
                                                         "CONV", "EMP", "LQD", "EXT", "OPS", "NTF", "ITEM"}));
    // A run with errors brings the log tab to the front.
    EXPECT_EQ(abas(t.get())->currentWidget(), w<QWidget>(t.get(), "abaLog"));
    const QStringList titulos = [&] {
        QStringList r;
        for (int c = 0; c < grade->model()->columnCount(); ++c) r << grade->model()->headerData(c, Qt::Horizontal).toString();
        return r;
    }();
    EXPECT_EQ(titulos, QStringList({"", "Arquivo", "Campo", "Descrição do Erro / Advertência", "Como Resolver", "N.º da Linha",
                                    "Data de Geração", "Hora"}));
    const QString status = grade->model()->index(0, 0).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(status == u"ERRO" || status == u"ADVERTENCIA") << status.toStdString();
    EXPECT_FALSE(grade->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());

    // The current entry's whole problem and its hint under the grid.
    grade->setCurrentIndex(grade->model()->index(0, 3));
    const QString problema = g.CdsLog.valorEm(0, g.CdsLog.campo(QStringLiteral("DESCRICAO"))).texto();
    const QString resolver = g.CdsLog.valorEm(0, g.CdsLog.campo(QStringLiteral("RESOLVER"))).texto().trimmed();
    EXPECT_FALSE(resolver.isEmpty());
    EXPECT_EQ(w<QPlainTextEdit>(t.get(), "memoLog")->toPlainText(), problema + QStringLiteral("\n\nComo resolver: ") + resolver);

    // Sorting by a column title: ascending, then reversed.
    QHeaderView *cabecalho = grade->horizontalHeader();
    Q_EMIT cabecalho->sectionClicked(1);
    EXPECT_EQ(OrdemColuna::daTabela(g.CdsLog), OrdemColuna(QStringLiteral("ARQUIVO"), false));
    const QString primeiroAsc = grade->model()->index(0, 1).data().toString();
    Q_EMIT cabecalho->sectionClicked(1);
    EXPECT_EQ(OrdemColuna::daTabela(g.CdsLog), OrdemColuna(QStringLiteral("ARQUIVO"), true));
    EXPECT_GE(grade->model()->index(0, 1).data().toString(), primeiroAsc);
    EXPECT_EQ(cabecalho->sortIndicatorSection(), 1);
    EXPECT_EQ(cabecalho->sortIndicatorOrder(), Qt::DescendingOrder);

    // The filters: only warnings; then one file.
    QComboBox *filtro = w<QComboBox>(t.get(), "comboFiltro");
    filtro->setCurrentIndex(1);
    Q_EMIT filtro->activated(1);
    EXPECT_EQ(grade->model()->rowCount(), g.Log.advertencias());
    filtro->setCurrentIndex(2);
    Q_EMIT filtro->activated(2);
    arquivoLog->setCurrentIndex(1);
    Q_EMIT arquivoLog->activated(1);
    const QString umArquivo = arquivoLog->itemText(1);
    ASSERT_GT(grade->model()->rowCount(), 0);
    for (int i = 0; i < grade->model()->rowCount(); ++i) EXPECT_EQ(grade->model()->index(i, 1).data().toString(), umArquivo);

    // A double-click on a row of the file list: the log tab filtered to that file; a file without
    // entries is said so and changes nothing.
    abas(t.get())->setCurrentWidget(w<QWidget>(t.get(), "abaGeracao"));
    for (const char *nome : {"EMP", "ORGAO"}) {
        const auto linhas = arquivos->findItems(QString::fromLatin1(nome) + QStringLiteral(".CSV"), Qt::MatchExactly, 0);
        ASSERT_EQ(linhas.size(), 1) << nome;
        Q_EMIT arquivos->itemDoubleClicked(linhas[0], 2);
        EXPECT_EQ(abas(t.get())->currentWidget(), w<QWidget>(t.get(), "abaLog")) << nome;
        EXPECT_EQ(arquivoLog->currentText(), QString::fromLatin1(nome));
        ASSERT_GT(grade->model()->rowCount(), 0) << nome;
        for (int i = 0; i < grade->model()->rowCount(); ++i) EXPECT_EQ(grade->model()->index(i, 1).data().toString(), nome);
        EXPECT_TRUE(w<QLabel>(t.get(), "lblResumoLog")->text().startsWith(QString::fromLatin1(nome) + QStringLiteral(": ")));
    }
    abas(t.get())->setCurrentWidget(w<QWidget>(t.get(), "abaGeracao"));
    mensagensVistas().clear();
    Q_EMIT arquivos->itemDoubleClicked(arquivos->findItems(QStringLiteral("IDE.CSV"), Qt::MatchExactly, 0).value(0), 0);
    EXPECT_EQ(mensagensVistas(), QStringList{QStringLiteral("Atenção: O arquivo IDE.CSV não tem erros nem advertências.")});
    EXPECT_EQ(abas(t.get())->currentWidget(), w<QWidget>(t.get(), "abaGeracao"));
    EXPECT_EQ(arquivoLog->currentText(), "ORGAO");

    // "Imprimir": the saved log as a PDF.
    // "Imprimir": the saved log as a PDF beside the remittance, and its print preview.
    w<QPushButton>(t.get(), "btnImprimir")->click();
    ASSERT_EQ(pdfsAbertos.size(), 1);
    EXPECT_EQ(pdfsAbertos[0], inst.remessas() + QStringLiteral("/ACOMP_MENS/LOG_ERROS.pdf"));
    QFile pdf(pdfsAbertos[0]);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    pdf.close();
    ASSERT_EQ(paginasImpressas.size(), 1);
    EXPECT_GT(paginasImpressas[0], 1000);

    // A remittance folder where the PDF cannot be saved: the printout still comes, from the temporary folder.
    QFile::remove(pdfsAbertos[0]);
    ASSERT_TRUE(QDir().mkpath(pdfsAbertos[0])); // a folder where the file should go
    w<QPushButton>(t.get(), "btnImprimir")->click();
    ASSERT_EQ(pdfsAbertos.size(), 2);
    EXPECT_FALSE(pdfsAbertos[1].startsWith(inst.remessas())) << pdfsAbertos[1].toStdString();
    EXPECT_TRUE(QFileInfo(pdfsAbertos[1]).isFile());
    EXPECT_EQ(paginasImpressas.size(), 2);
    QFile::remove(pdfsAbertos[1]);
    QDir().rmdir(pdfsAbertos[0]);
}

TEST_F(TelaGeracaoTeste, CancelarDuranteAGeracao) {
    auto t = abre();
    escolheMaio(*t);
    QTreeWidget *arquivos = w<QTreeWidget>(t.get(), "LstArqs");
    // The operator presses "Cancelar" when the first file shows on the list: the run is on its own thread,
    // the screen handles the click at once and the run stops at its next row.
    int linhas = 0;
    bool rodavaAoCancelar = false;
    QObject::connect(arquivos->model(), &QAbstractItemModel::rowsInserted, t.get(), [&] {
        if (++linhas != 1) return;
        rodavaAoCancelar = t->rodando();
        w<QPushButton>(t.get(), "btnFechar")->click();
    });
    // The demo's run takes some tens of milliseconds: on a busy machine it can end on its thread before
    // the screen handles the first row. Such a try says nothing of the cancel; try again (a few times).
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        linhas = 0;
        mensagensVistas().clear();
        t->iniciarGeracao();
        ASSERT_TRUE(esperaFim(*t));
        if (viu(QStringLiteral("Processo Cancelado!"))) break;
        ASSERT_FALSE(QFileInfo::exists(zipMaio())); // the monthly remittance is never packed yet
        for (const QString &csv : arquivosEm(inst.remessas() + QStringLiteral("/ACOMP_MENS"), QStringLiteral("*.CSV")))
            QFile::remove(inst.remessas() + QStringLiteral("/ACOMP_MENS/") + csv);
    }
    EXPECT_TRUE(rodavaAoCancelar);
    EXPECT_TRUE(viu(QStringLiteral("Processo Cancelado!")));
    EXPECT_FALSE(QFileInfo::exists(zipMaio())) << "a cancelled remittance is not packed";
    for (const QString &m : mensagensVistas()) EXPECT_FALSE(m.contains(QStringLiteral("Sucesso"))) << m.toStdString();
    // The file being written when the cancel landed is dropped: no more files than rows shown, and far
    // from the remittance's 43.
    const int csv = arquivosEm(inst.remessas(), QStringLiteral("*.CSV")).size();
    EXPECT_LE(csv, linhas);
    EXPECT_LT(linhas, 43);
    // The screen is back to empty: list, bars, error counter, labels.
    EXPECT_EQ(arquivos->topLevelItemCount(), 0);
    EXPECT_EQ(w<QProgressBar>(t.get(), "progTotal")->value(), 0);
    EXPECT_EQ(w<QProgressBar>(t.get(), "progParcial")->value(), 0);
    EXPECT_EQ(w<QLabel>(t.get(), "lblErros")->text(), "...");
    EXPECT_EQ(w<QLabel>(t.get(), "lblArqAtual")->text(), "");
    EXPECT_EQ(w<QLabel>(t.get(), "lblRegAtual")->text(), "");
    EXPECT_EQ(w<QPushButton>(t.get(), "btnFechar")->text(), "Fechar");
    EXPECT_TRUE(w<QPushButton>(t.get(), "btnConfirma")->isEnabled());
    EXPECT_TRUE(w<QWidget>(t.get(), "painelEscolhas")->isEnabled());
    EXPECT_TRUE(QFileInfo::exists(inst.log())) << "the log of what ran is kept";

    // "Fechar" closes the screen.
    t->show();
    w<QPushButton>(t.get(), "btnFechar")->click();
    EXPECT_FALSE(t->isVisible());
}

TEST_F(TelaGeracaoTeste, AJanelaAtendeEnquantoAGeracaoCorre) {
    auto t = abre();
    t->show();
    escolheMaio(*t);
    // A clock of the screen's thread: it ticks only when the thread is free to handle events.
    // (How much of the run the clock sees depends on the machine's load: the demo's files take a few
    // milliseconds each. The pauses of a long run are measured by bench/tela-responsiva.)
    int tiques = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        if (t->rodando()) ++tiques;
    });
    relogio.start(10);
    t->iniciarGeracao();
    EXPECT_TRUE(t->rodando()) << "the start returns while the run goes on";
    ASSERT_TRUE(esperaFim(*t));
    EXPECT_GE(tiques, 2);
    EXPECT_EQ(w<QProgressBar>(t.get(), "progTotal")->value(), 43);
}

TEST_F(TelaGeracaoTeste, BarraDeRegistrosZeradaEConsultandoNoInicioDeCadaArquivo) {
    // The records bar and its label, in the order the run sets them (the rows' own steps left out).
    class Gravador : public TelaGravador {
    public:
        void defineBarra(Barra b, int feito, int total) override {
            TelaGravador::defineBarra(b, feito, total);
            if (b == Barra::Registros && feito == 0) chamadas << QStringLiteral("registros = 0/%1").arg(total);
        }
    } tela;
    auto t = abre();
    escolheMaio(*t);
    TdmGera2017 g(*tdm, tela);
    ASSERT_NE(g.executaGeracao(t->escolhas(1)).situacao, SituacaoGeracao::Interrompida);
    const QStringList &c = tela.chamadas;
    const auto ultimaBarraAntes = [&](int i) {
        for (int j = i - 1; j >= 0; --j)
            if (c[j].startsWith(QStringLiteral("registros = "))) return c[j];
        return QString();
    };
    int arquivosVistos = 0, consultas = 0;
    for (int i = 0; i < c.size(); ++i) {
        if (c[i].startsWith(QStringLiteral("rotulo arquivoAtual = Gerando o Arquivo"))) {
            ++arquivosVistos;
            EXPECT_EQ(ultimaBarraAntes(i), "registros = 0/0") << c[i].toStdString();
        }
        if (c[i] == u"rotulo registroAtual = Consultando...") {
            ++consultas;
            EXPECT_EQ(ultimaBarraAntes(i), "registros = 0/0");
            // After the query: the file's label, then the bar's total.
            ASSERT_LT(i + 1, c.size());
            EXPECT_TRUE(c[i + 1].startsWith(QStringLiteral("rotulo registroAtual = Gerando Registro "))) << c[i + 1].toStdString();
        }
    }
    EXPECT_GT(arquivosVistos, 10);
    EXPECT_GE(consultas, 5);
}

TEST_F(TelaGeracaoTeste, CancelarAntesDeQualquerGeracao) {
    auto t = abre();
    QPushButton *fechar = w<QPushButton>(t.get(), "btnFechar");
    EXPECT_EQ(fechar->text(), "Cancelar");
    fechar->click();
    EXPECT_EQ(fechar->text(), "Fechar");
    EXPECT_TRUE(viu(QStringLiteral("Processo Cancelado!")));
    // The cancel does not stick to the next run.
    escolheMaio(*t);
    for (int i = 1; i < w<QListWidget>(t.get(), "checkTXT")->count(); ++i)
        w<QListWidget>(t.get(), "checkTXT")->item(i)->setCheckState(Qt::Unchecked);
    t->iniciarGeracao();
    ASSERT_TRUE(esperaFim(*t));
    EXPECT_EQ(w<QTreeWidget>(t.get(), "LstArqs")->topLevelItemCount(), 1);
    EXPECT_TRUE(QFileInfo(QFileInfo(zipMaio()).absolutePath() + QStringLiteral("/IDE.CSV")).isFile());
    EXPECT_FALSE(QFileInfo::exists(zipMaio())); // a remittance of one file is not whole
}

TEST_F(TelaGeracaoTeste, FecharATelaNoMeioDaGeracaoCancelaEla) {
    TFRM_PRINCIPAL principal({QStringLiteral("sicom-gui")});
    principal.show();
    QCoreApplication::processEvents();
    QToolButton *gerador = principal.botao(QStringLiteral("Gerador CSV"));
    ASSERT_NE(gerador, nullptr);
    ASSERT_TRUE(gerador->isEnabled());
    gerador->click();
    QCoreApplication::processEvents();
    QPointer<TFRM_GERA2017> t = qobject_cast<TFRM_GERA2017 *>(principal.filhoAtual());
    ASSERT_FALSE(t.isNull());
    escolheMaio(*t);
    respondeCancelamento(BotaoMensagem::Sim);
    int linhas = 0, linhasAoFechar = -1;
    bool rodavaAoFechar = false;
    QObject::connect(w<QTreeWidget>(t.data(), "LstArqs")->model(), &QAbstractItemModel::rowsInserted, t.data(), [&] {
        if (++linhas != 2) return;
        // Another function opened while the run is on: the main window frees the screen.
        QTimer::singleShot(0, &principal, [&] {
            rodavaAoFechar = t && t->rodando();
            linhasAoFechar = linhas;
            principal.abreFilho(new QWidget);
        });
    });
    t->iniciarGeracao();
    ASSERT_TRUE(espera([&] { return t.isNull(); }));
    EXPECT_TRUE(rodavaAoFechar);
    EXPECT_TRUE(viu(PerguntaCancelamento));
    // The screen waited for the run's thread: the file being written was dropped, none came after it.
    // (The run may be some files ahead of the rows the screen had shown when it was closed: it handles
    // the run's queued rows before it goes, so every file written has its row.)
    EXPECT_GE(linhasAoFechar, 2);
    EXPECT_LE(arquivosEm(inst.remessas(), QStringLiteral("*.CSV")).size(), linhas);
    EXPECT_LT(linhas, 43);
    EXPECT_FALSE(QFileInfo::exists(zipMaio()));
}

TEST_F(TelaGeracaoTeste, JanelaPrincipalPerguntaAntesDeLargarUmaGeracao) {
    // What would free the screen or end the program while a run is on, and the clerk's answer.
    struct Caso {
        const char *acao;
        std::function<void(TFRM_PRINCIPAL &)> faz;
        BotaoMensagem resposta;
    };
    const auto outraFuncao = [](TFRM_PRINCIPAL &p) { p.botao(QStringLiteral("Entidades"))->click(); };
    const auto sair = [](TFRM_PRINCIPAL &p) { p.findChild<QPushButton *>(QStringLiteral("btnSair"))->click(); };
    const auto fechaJanela = [](TFRM_PRINCIPAL &p) { p.close(); };
    const Caso casos[] = {
        {"outra função", outraFuncao, BotaoMensagem::Nao}, {"outra função", outraFuncao, BotaoMensagem::Sim},
        {"Sair", sair, BotaoMensagem::Nao},                {"Sair", sair, BotaoMensagem::Sim},
        {"fechar a janela", fechaJanela, BotaoMensagem::Nao}, {"fechar a janela", fechaJanela, BotaoMensagem::Sim},
    };
    for (const Caso &caso : casos) {
        const bool sim = caso.resposta == BotaoMensagem::Sim;
        SCOPED_TRACE(std::string(caso.acao) + (sim ? " / Sim" : " / Não"));
        for (const QString &csv : arquivosEm(inst.remessas(), QStringLiteral("*.CSV"))) QFile::remove(inst.remessas() + u'/' + csv);
        mensagensVistas().clear();
        respondeCancelamento(caso.resposta);
        TFRM_PRINCIPAL principal({QStringLiteral("sicom-gui")});
        principal.show();
        QCoreApplication::processEvents();
        principal.botao(QStringLiteral("Gerador CSV"))->click();
        QPointer<TFRM_GERA2017> t = qobject_cast<TFRM_GERA2017 *>(principal.filhoAtual());
        ASSERT_FALSE(t.isNull());
        escolheMaio(*t);
        bool feito = false, rodavaAntes = false, rodavaDepois = false, mesmaTela = false, janelaVisivel = false;
        int linhas = 0;
        QObject::connect(w<QTreeWidget>(t.data(), "LstArqs")->model(), &QAbstractItemModel::rowsInserted, t.data(), [&] {
            if (++linhas != 1) return;
            QTimer::singleShot(0, &principal, [&] {
                rodavaAntes = t && t->rodando();
                caso.faz(principal);
                rodavaDepois = t && t->rodando();
                mesmaTela = principal.filhoAtual() == t.data() && t && t->isVisible();
                janelaVisivel = principal.isVisible();
                feito = true;
            });
        });
        t->iniciarGeracao();
        ASSERT_TRUE(espera([&] { return feito; }));
        ASSERT_TRUE(rodavaAntes);
        EXPECT_EQ(mensagensVistas().count(QStringLiteral("Atenção: ") + PerguntaCancelamento), 1);
        if (sim) {
            // Cancelled and awaited before anything else, no box; the file being written when the cancel
            // landed was dropped: no more files than rows shown, far from the remittance's 43.
            EXPECT_FALSE(rodavaDepois);
            EXPECT_LE(arquivosEm(inst.remessas(), QStringLiteral("*.CSV")).size(), linhas);
            EXPECT_LT(linhas, 43);
            EXPECT_FALSE(viu(QStringLiteral("Processo Cancelado!")));
            EXPECT_FALSE(QFileInfo::exists(zipMaio()));
            EXPECT_EQ(janelaVisivel, caso.acao != std::string("fechar a janela"));
            if (caso.acao == std::string("outra função")) {
                EXPECT_TRUE(t.isNull()) << "the generation screen was freed";
                EXPECT_NE(principal.filhoAtual(), nullptr) << "the function asked for opened";
            }
        } else {
            // Nothing changed: the run goes on in the same screen, the program stays.
            EXPECT_TRUE(rodavaDepois);
            EXPECT_TRUE(mesmaTela);
            EXPECT_TRUE(janelaVisivel);
            ASSERT_FALSE(t.isNull());
            // The run went on while the question was up: it may have ended since (a quick run, a slow
            // build). Still on, "Cancelar" ends it. (Its end reaches the screen only through the event loop,
            // so it cannot end between this check and the click.)
            if (t->rodando()) {
                w<QPushButton>(t.data(), "btnFechar")->click();
                ASSERT_TRUE(esperaFim(*t));
                // Cancelled, or ended whole after its last file: either way the clerk is told which.
                EXPECT_NE(viu(QStringLiteral("Processo Cancelado!")), viu(CancelamentoAposOFim));
            } else {
                ASSERT_TRUE(esperaFim(*t));
            }
        }
        for (const QString &m : mensagensVistas()) EXPECT_FALSE(m.contains(QStringLiteral("Finalizar"))) << m.toStdString();
    }
}

TEST_F(TelaGeracaoTeste, SinalDeEncerramentoCancelaAGeracaoSemPerguntar) {
    SinaisDoSistema sinais;
    TFRM_PRINCIPAL principal({QStringLiteral("sicom-gui")});
    QObject::connect(&sinais, &SinaisDoSistema::encerramentoPedido, &principal, &TFRM_PRINCIPAL::encerraSemPerguntar);
    principal.show();
    QCoreApplication::processEvents();
    principal.botao(QStringLiteral("Gerador CSV"))->click();
    QPointer<TFRM_GERA2017> t = qobject_cast<TFRM_GERA2017 *>(principal.filhoAtual());
    ASSERT_FALSE(t.isNull());
    escolheMaio(*t);
    int linhas = 0;
    QObject::connect(w<QTreeWidget>(t.data(), "LstArqs")->model(), &QAbstractItemModel::rowsInserted, t.data(), [&] {
        if (++linhas != 1) return;
        SinaisDoSistema::anotaSinal(SIGTERM); // as the handler does when the session ends
    });
    t->iniciarGeracao();
    ASSERT_TRUE(espera([&] { return !principal.isVisible(); }));
    ASSERT_FALSE(t.isNull());
    EXPECT_FALSE(t->rodando()) << "the run was cancelled and awaited before the window closed";
    EXPECT_FALSE(viu(PerguntaCancelamento));
    EXPECT_FALSE(viu(QStringLiteral("Processo Cancelado!")));
    // The file being written when the cancel landed was dropped: no more files than rows shown, far from 43.
    EXPECT_LE(arquivosEm(inst.remessas(), QStringLiteral("*.CSV")).size(), linhas);
    EXPECT_LT(linhas, 43);
    EXPECT_FALSE(QFileInfo::exists(zipMaio()));
}

TEST_F(TelaGeracaoTeste, LogDeErrosDaJanelaPrincipal) {
    TFRM_PRINCIPAL principal({QStringLiteral("sicom-gui")});
    QToolButton *log = principal.botao(QStringLiteral("Log de Erros"));
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(log->isEnabled());
    log->click();
    EXPECT_EQ(mensagensVistas(), QStringList{QStringLiteral("Atenção: Arquivo de Log não Encontrado!")});
    EXPECT_TRUE(pdfsAbertos.isEmpty());

    {
        auto t = abre();
        escolheMaio(*t);
        t->iniciarGeracao();
        ASSERT_TRUE(esperaFim(*t));
    }
    ASSERT_TRUE(QFileInfo(inst.log()).isFile());
    log->click();
    // No remittance at hand: the PDF goes beside the log.
    ASSERT_EQ(pdfsAbertos.size(), 1);
    EXPECT_EQ(pdfsAbertos[0], QFileInfo(inst.log()).absolutePath() + QStringLiteral("/LOG_ERROS.pdf"));
    EXPECT_GT(QFileInfo(pdfsAbertos[0]).size(), 1000);
    EXPECT_EQ(paginasImpressas.size(), 1);
    QFile::remove(pdfsAbertos[0]);
}

TEST_F(TelaGeracaoTeste, LogDaUltimaGeracaoAoReabrirATela) {
    const QDateTime quando(QDate(2017, 6, 10), QTime(14, 30));
    struct Caso {
        const char *nome;
        std::function<void(const QString &caminho)> grava; // null: no saved log
        QStringList arquivos;                             // the file filter, after "TODOS"
        QString resumo;
        QString primeiraDescricao;
    };
    const Caso casos[] = {
        {"no saved log", nullptr, {}, QString(), QString()},
        {"a finished run's log",
         [&](const QString &caminho) {
             LogValidacao l;
             l.registra(QStringLiteral("ORGAO"), 2, QStringLiteral("CAMPO 3 DO REGISTRO 10"), QStringLiteral("CPF inválido."), false,
                        QStringLiteral("Corrija o CPF."), quando);
             l.registra(QStringLiteral("EMP"), 5, QStringLiteral("CAMPO 4 DO REGISTRO 10"), QStringLiteral("Sem modalidade."), true,
                        QString(), quando);
             l.salva(caminho);
         },
         {"ORGAO", "EMP"}, QStringLiteral("1 erro, 1 advertência"), QStringLiteral("CPF inválido.")},
        {"a run that did not end",
         [](const QString &caminho) {
             LogValidacao l;
             l.marcaGeracao(QStringLiteral("GERAÇÃO NÃO CONCLUÍDA"), QStringLiteral("A geração iniciada em 10/06/2017 14:30 não terminou."),
                            QStringLiteral("GERE A REMESSA NOVAMENTE."));
             l.salva(caminho);
         },
         {"GERACAO"}, QStringLiteral("1 erro, 0 advertências"), QStringLiteral("A geração iniciada em 10/06/2017 14:30 não terminou.")},
        {"a file that is no log",
         [](const QString &caminho) {
             QFile f(caminho);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("não é um log");
         },
         {}, QString(), QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(inst.log());
        if (c.grava) c.grava(inst.log());
        mensagensVistas().clear();
        auto t = abre();
        const bool mostrado = !c.arquivos.isEmpty();
        EXPECT_EQ(abaVisivel(t.get(), "abaLog"), mostrado);
        // The screen still opens on its first tab.
        EXPECT_EQ(abas(t.get())->currentWidget(), w<QWidget>(t.get(), "abaGeracao"));
        QTableView *grade = w<QTableView>(t.get(), "gradeLog");
        QComboBox *arquivos = w<QComboBox>(t.get(), "comboXML");
        QStringList itens;
        for (int i = 1; i < arquivos->count(); ++i) itens << arquivos->itemText(i);
        EXPECT_EQ(itens, c.arquivos);
        EXPECT_EQ(arquivos->currentText(), "TODOS");
        if (!mostrado) {
            EXPECT_EQ(grade->model()->rowCount(), 0);
            continue;
        }
        EXPECT_EQ(grade->model()->index(0, 3).data().toString(), c.primeiraDescricao);
        EXPECT_EQ(w<QLabel>(t.get(), "lblResumoLog")->text(), c.resumo);
        // The entries keep the date of the run that wrote them.
        if (c.arquivos.first() == u"ORGAO") {
            EXPECT_EQ(grade->model()->index(0, 6).data().toString(), "10/06/2017");
        }
        EXPECT_TRUE(mensagensVistas().filter(QStringLiteral("log")).isEmpty()) << mensagensVistas().join(u'\n').toStdString();
    }
}

// The end of a run that made an archive shows it, with a button to its folder; a run that made none hides
// them. A folder the desktop cannot open is said so, never passed over.
TEST_F(TelaGeracaoTeste, ArquivoGeradoEBotaoDaPasta) {
    auto t = abre();
    QStringList abertos;
    bool abre = true;
    t->abreNoSistema = [&](const QUrl &url) {
        abertos << url.toLocalFile();
        return abre;
    };
    QLabel *rotulo = w<QLabel>(t.get(), "lblArquivoZip");
    QPushButton *pasta = w<QPushButton>(t.get(), "btnAbrirPasta");
    EXPECT_TRUE(rotulo->isHidden());
    EXPECT_TRUE(pasta->isHidden());

    // The planning remittance is whole: packed.
    escolheMaio(*t);
    w<QComboBox>(t.get(), "comboTIPO")->setCurrentIndex(listas::posicaoDoTipo(TipoGeracao::InstrumentosPlanejamento));
    t->mudaTipo();
    w<QComboBox>(t.get(), "comboLRF")->setCurrentIndex(0);
    t->iniciarGeracao();
    ASSERT_TRUE(esperaFim(*t));
    const QString zip = inst.remessas() + QStringLiteral("/INSTR_PLAN/IP_01338_2017.ZIP");
    ASSERT_TRUE(QFileInfo(zip).isFile()) << mensagensVistas().join(u'\n').toStdString();
    EXPECT_FALSE(rotulo->isHidden());
    EXPECT_EQ(rotulo->text(), "Arquivo gerado: IP_01338_2017.ZIP");
    EXPECT_EQ(QFileInfo(rotulo->toolTip()), QFileInfo(zip));
    pasta->click();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(QFileInfo(abertos[0]), QFileInfo(inst.remessas() + QStringLiteral("/INSTR_PLAN")));
    abre = false;
    pasta->click();
    EXPECT_TRUE(viu(QStringLiteral("Não foi possível abrir a pasta \"%1\" neste computador.").arg(QFileInfo(zip).absolutePath())))
        << mensagensVistas().join(u'\n').toStdString();

    // A run that makes no archive (log only) hides them again.
    w<QComboBox>(t.get(), "comboTIPO")->setCurrentIndex(listas::posicaoDoTipo(TipoGeracao::AcompanhamentoMensal));
    t->mudaTipo();
    w<QCheckBox>(t.get(), "ckApenasLog")->setChecked(true);
    t->iniciarGeracao();
    ASSERT_TRUE(esperaFim(*t));
    EXPECT_TRUE(rotulo->isHidden());
    EXPECT_TRUE(pasta->isHidden());
}
