// sicom_capturas: pictures of the desktop screens, for people checking them by eye (layouts, captions,
// texts that must fit). Not a test: it asserts nothing and ctest does not run it. It drives the same
// screens with the same fixtures as the GUI tests (a scratch year's database, a copy of the demo
// installation) into the states worth seeing, and saves each as "<folder>/<name>.png".
//
//   build/sicom_capturas DIR [TARV.INI]   (offscreen by default; under Xvfb with QT_QPA_PLATFORM=xcb)
//
// With a TARV.INI (an installation such as `sicom demo --escala 100` makes) the generation screen is also
// pictured in the middle of that installation's run of May, and after it.

#include "app/deducao_receita.h"
#include "app/entidade.h"
#include "app/geracao.h"
#include "app/licitacao.h"
#include "app/geracao_escolhas.h"
#include "app/logtab.h"
#include "app/pesquisa.h"
#include "app/principal.h"
#include "app/relatorios.h"
#include "app/responsavel.h"
#include "app/siace.h"
#include "app/app_teste.h"
#include "data/banco_ano.h"
#include "data/tdm.h"
#include "engine/instalacao_demo.h"
#include "engine/listas.h"
#include "registries/deducao_receita.h"
#include "registries/entidade.h"
#include "registries/licitacao.h"
#include "registries/pesquisa.h"
#include "registries/responsavel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>

namespace {

// The run works on its own thread: the screen is pictured once it has ended (and shown its summary).
void esperaFimDaGeracao(TFRM_GERA2017 &t) {
    QElapsedTimer relogio;
    relogio.start();
    while (t.rodando() && relogio.elapsed() < 120000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
}


QString destino;
int falhas = 0;

void captura(QWidget *tela, const QString &nome) {
    QCoreApplication::processEvents(); // layouts of a tab just shown
    const QString arquivo = destino + u'/' + nome + QStringLiteral(".png");
    if (tela->grab().save(arquivo)) {
        std::printf("%s\n", qPrintable(arquivo));
    } else {
        std::fprintf(stderr, "sicom_capturas: cannot save %s\n", qPrintable(arquivo));
        ++falhas;
    }
}

// The print preview a report opens, pictured as `nome` at `tamanho` instead of waiting for the clerk.
void capturaPrevia(QWidget *pai, const QString &pdf, const std::function<void(QPrinter &)> &pinta, const QSize &tamanho,
                   const QString &nome) {
    QPrinter impressora(QPrinter::HighResolution);
    QPrintPreviewDialog previa(&impressora, pai);
    previa.setWindowTitle(QStringLiteral("Visualizar Impressão - salvo em ") + pdf);
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa, [&](QPrinter *p) { pinta(*p); });
    previa.resize(tamanho);
    previa.show();
    captura(&previa, nome);
    previa.close();
}

template <class T> T *filho(const QWidget *tela, const char *nome) {
    T *w = tela->findChild<T *>(QString::fromLatin1(nome));
    if (!w) throw std::runtime_error(std::string("no widget ") + nome);
    return w;
}

// "Configurações da Entidade": browsing, editing with an invalid CPF, the search of units.
void entidade() {
    BancoAnoTemporario bd;
    for (const char *sql : {
             "insert into TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP, ORGAO_RESPLIC, CONTEMPLA_MG, PERC_MG, TRAVA, NOME_CONT, "
             "CPF_CONT, CRC_CONT, NOME_GESTOR, CPF_GESTOR, INIMANDATO_GESTOR) values (1, 'PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO', "
             "'18.000.001/0001-00', 1, '2', '02', '1-SIM', 25, '2017-05-31', 'MARIA APARECIDA SOUZA', '234.567.891-73', "
             "'MG-098765/O', 'JOÃO DA SILVA PEREIRA', '123.456.789-09', '2017-01-01')",
             "insert into TABEMPRESA (EMPRESA, NOME, TIPO) values (2, 'CÂMARA MUNICIPAL', 2)",
             "insert into CADCLI (EMPRESA, MEXER, HABITANTES) values (1, '2017', 12873)",
             "insert into TABUNIDADE (CODLO, NOME, EMPRESA) values ('0201001', 'GABINETE DO PREFEITO', 1)",
             "insert into TABUNIDADE (CODLO, NOME, EMPRESA) values ('0204001', 'SECRETARIA MUNICIPAL DE SAÚDE', 1)",
             "insert into TABUNIDADE (CODLO, NOME, EMPRESA) values ('0205001', 'FUNDO MUNICIPAL DE SAÚDE', 1)"})
        fb::executa(bd.banco, QString::fromUtf8(sql));
    auto tela = std::make_unique<TFrmEntidade>(std::make_unique<TdmCadEntidade>(bd.banco));
    tela->resize(1000, 640);
    tela->show();
    captura(tela.get(), QStringLiteral("entidade_consulta"));

    tela->alterar();
    filho<QLineEdit>(tela.get(), "edCPF_CONT")->setText(QStringLiteral("11111111112"));
    saiDoCampo(filho<QLineEdit>(tela.get(), "edCPF_CONT"));
    captura(tela.get(), QStringLiteral("entidade_edicao"));

    QTimer::singleShot(0, [] {
        auto *pesquisa = qobject_cast<TFrmPesquisa *>(QApplication::activeModalWidget());
        if (!pesquisa) return;
        pesquisa->campoPesquisa()->setText(QStringLiteral(";saúde"));
        pesquisa->pesquisar();
        captura(pesquisa, QStringLiteral("pesquisa_unidades"));
        pesquisa->confirmar();
    });
    tela->consultaUnidades();
    tela->fechar();
}

// "Cadastro de Responsáveis": a person opened, the list, a new person being typed, the search of entities.
void responsavel() {
    BancoAnoTemporario bd;
    fb::executa(bd.banco, QStringLiteral(
        "insert into TABEMPRESA (EMPRESA, NOME, NOME_CONT, CPF_CONT, CARGO_CONTADOR, ENDERECO_CONT, FONE_CONT, CRC_CONT, CRC_CONT_UF, "
        "INIMANDATO_CONT, NOME_GESTOR, CPF_GESTOR, CARGO_GESTOR) values (1, 'PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO', "
        "'MARIA APARECIDA SOUZA', '234.567.891-73', 'CONTADORA', 'AVENIDA BRASIL, 1234 APTO 56', '(38) 3555-1010', 'MG-098765/O', "
        "'MG', '2017-01-01', 'JOÃO DA SILVA PEREIRA', '123.456.789-09', 'PREFEITO MUNICIPAL')"));
    fb::executa(bd.banco, QStringLiteral("insert into TABEMPRESA (EMPRESA, NOME) values (2, 'CÂMARA MUNICIPAL')"));
    fb::executa(bd.banco, QStringLiteral("insert into CADCLI (EMPRESA, MEXER) values (1, '2017')"));
    auto tela = std::make_unique<TFrmResponsavel>(std::make_unique<TdmCadResponsavel>(bd.banco));
    tela->show();
    tela->navega(0);
    captura(tela.get(), QStringLiteral("responsavel_consulta"));
    filho<QTabWidget>(tela.get(), "abas")->setCurrentIndex(1);
    captura(tela.get(), QStringLiteral("responsavel_lista"));

    tela->inserir();
    filho<QLineEdit>(tela.get(), "edEmpresa")->setText(QStringLiteral("1"));
    saiDoCampo(filho<QLineEdit>(tela.get(), "edEmpresa"));
    filho<QLineEdit>(tela.get(), "edCPF")->setText(QStringLiteral("52998224725"));
    saiDoCampo(filho<QLineEdit>(tela.get(), "edCPF"));
    filho<QComboBox>(tela.get(), "cbTipoRelat")->setCurrentText(QStringLiteral("CONTADOR"));
    filho<QLineEdit>(tela.get(), "edNOME")->setText(QStringLiteral("RITA DE CÁSSIA ALMEIDA"));
    filho<QLineEdit>(tela.get(), "edDATA_INICIO")->setText(QStringLiteral("01/01/2017"));
    captura(tela.get(), QStringLiteral("responsavel_edicao"));

    // An entity that does not exist opens the search of entities.
    filho<QLineEdit>(tela.get(), "edEmpresa")->setText(QStringLiteral("99"));
    QTimer::singleShot(0, [] {
        auto *pesquisa = qobject_cast<TFrmPesquisaEmpresa *>(QApplication::activeModalWidget());
        if (!pesquisa) return;
        QKeyEvent c(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
        QCoreApplication::sendEvent(pesquisa->grade(), &c);
        captura(pesquisa, QStringLiteral("pesquisa_empresas"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(pesquisa->grade(), &enter);
    });
    saiDoCampo(filho<QLineEdit>(tela.get(), "edEmpresa"));
    tela->cancelar();
}

// The choices of the city hall's monthly remittance of May.
void escolheMaio(TFRM_GERA2017 &t, const InstalacaoDemo &inst) { escolheMensalDeMaio(t, inst.remessas() + u'/'); }

// The generation screen before and after a run of the demo's May, alone and inside the main window; and
// the entity screen opened from the main window.
void geracao() {
    InstalacaoDemo inst;
    TDM tdm(inst.ini());
    TDM::defineInstancia(&tdm);
    {
        TFRM_GERA2017 t(tdm);
        t.resize(1280, 760);
        t.inicia();
        t.show();
        escolheMaio(t, inst);
        captura(&t, QStringLiteral("geracao_antes"));
        t.iniciarGeracao();
        esperaFimDaGeracao(t);
        QTabWidget *abas = filho<QTabWidget>(&t, "abas");
        abas->setCurrentWidget(filho<QWidget>(&t, "abaGeracao"));
        captura(&t, QStringLiteral("geracao_depois"));
        abas->setCurrentWidget(filho<QWidget>(&t, "abaLog"));
        QTableView *log = filho<QTableView>(&t, "gradeLog");
        log->setCurrentIndex(log->model()->index(0, 3));
        captura(&t, QStringLiteral("geracao_log"));
        abas->setCurrentWidget(filho<QWidget>(&t, "abaArquivos"));
        captura(&t, QStringLiteral("geracao_arquivos"));

        // "Imprimir" on the log tab: the print preview, pictured instead of waiting for the clerk.
        const auto previaAnterior = mostraPreviaImpressao;
        mostraPreviaImpressao = [](QWidget *pai, const QString &pdf, const std::function<void(QPrinter &)> &pinta) {
            capturaPrevia(pai, pdf, pinta, QSize(1100, 700), QStringLiteral("log_previa_impressao"));
        };
        abas->setCurrentWidget(filho<QWidget>(&t, "abaLog"));
        filho<QPushButton>(&t, "btnImprimir")->click();
        mostraPreviaImpressao = previaAnterior;
    }
    {
        TFRM_PRINCIPAL principal({QStringLiteral("sicom-gui")});
        principal.show();
        QCoreApplication::processEvents();
        principal.botao(QStringLiteral("Gerador CSV"))->click();
        QCoreApplication::processEvents();
        if (auto *t = qobject_cast<TFRM_GERA2017 *>(principal.filhoAtual())) {
            escolheMaio(*t, inst);
            // The longest kind, to see that it fits its list.
            filho<QComboBox>(t, "comboTIPO")->setCurrentIndex(0);
            captura(&principal, QStringLiteral("geracao_principal_planejamento"));
            filho<QComboBox>(t, "comboTIPO")->setCurrentIndex(2);
            t->iniciarGeracao();
            esperaFimDaGeracao(*t);
            filho<QTabWidget>(t, "abas")->setCurrentWidget(filho<QWidget>(t, "abaGeracao"));
            captura(&principal, QStringLiteral("geracao_principal"));
        }
        principal.botao(QStringLiteral("Entidades"))->click();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        captura(&principal, QStringLiteral("entidade_principal"));
    }
    TDM::defineInstancia(nullptr);
}

// An installation's run of May on the generation screen at the main window's size: pictured once four
// files are listed (the run still going) and at its end.
void geracaoGrande(const QString &ini) {
    TDM tdm(ini);
    TDM::defineInstancia(&tdm);
    {
        TFRM_GERA2017 t(tdm);
        t.resize(1230, 610);
        t.inicia();
        t.show();
        escolheMensalDeMaio(t, QFileInfo(ini).absolutePath() + QStringLiteral("/remessas/"));
        t.iniciarGeracao();
        QTreeWidget *arquivos = filho<QTreeWidget>(&t, "LstArqs");
        QElapsedTimer relogio;
        relogio.start();
        while (t.rodando() && arquivos->topLevelItemCount() < 4 && relogio.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        captura(&t, t.rodando() ? QStringLiteral("geracao_grande_durante") : QStringLiteral("geracao_grande_terminou_antes"));
        esperaFimDaGeracao(t);
        captura(&t, QStringLiteral("geracao_grande_depois"));
    }
    TDM::defineInstancia(nullptr);
}

// "Deduções da Receita do FUNDEB": the deductions and the list of the court's codes opened with F2.
void deducaoReceita() {
    BancoAnoTemporario bd;
    bd.banco.executaScript(QStringLiteral(R"SQL(
INSERT INTO CADCLI (EMPRESA, MEXER) VALUES (1, '2017');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('9.5.1.7.2.1.01.02', 'DEDUÇÃO DA RECEITA PARA FORMAÇÃO DO FUNDEB - FPM');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('9.5.1.7.2.2.01.01', 'DEDUÇÃO DA RECEITA PARA FORMAÇÃO DO FUNDEB - ICMS');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, VALOR, COD_TCE) VALUES (3, '9.5.1.7.2.1.01.02', '1.7.2.1.01.02', -2400000, '95.1721.01.02');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, VALOR, COD_TCE) VALUES (6, '9.5.1.7.2.2.01.01', '1.7.2.2.01.01', -1080000, NULL);
)SQL"));
    TFrmDeducaoReceita tela(std::make_unique<TdmDeducaoReceita>(bd.banco));
    tela.show();
    captura(&tela, QStringLiteral("deducao_receita"));
    QTimer::singleShot(0, [] {
        if (QWidget *lista = QApplication::activeModalWidget()) {
            captura(lista, QStringLiteral("deducao_receita_lista"));
            lista->close();
        }
    });
    tela.abreLista();
}

// "Previsão de Recursos Orçamentários" with a row being typed and the allocation search; "Responsáveis
// pelas Fases da Licitação" with an overlapping person refused and the search of persons.
void licitacao() {
    BancoAnoTemporario bd;
    bd.banco.executaScript(QStringLiteral(R"SQL(
INSERT INTO CADCLI (EMPRESA, MEXER) VALUES (1, '2017');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO', 1);
INSERT INTO TABUNIDADE (CODLO, NOME, EMPRESA) VALUES ('0204001', 'SECRETARIA MUNICIPAL DE SAÚDE', 1);
INSERT INTO TABUNIDADE (CODLO, NOME, EMPRESA) VALUES ('0205001', 'SECRETARIA MUNICIPAL DE EDUCAÇÃO', 1);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, CREDITO, DOTAC)
  VALUES (103, 1, 'N', '0204001', '10', '301', '0010', '2031', '3', '3', '90', '30', '01', '1', '02', 'OR', 250000);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, CREDITO, DOTAC)
  VALUES (121, 1, 'N', '0205001', '12', '361', '0012', '2041', '3', '3', '90', '39', '00', '1', '01', 'OR', 480000);
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC) VALUES (12, 1, '000012/17');
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC) VALUES (15, 1, '000015/17');
INSERT INTO CADPRO_FICHA_PREVISTA (NUMLIC, FICHA, ELEMENTO, DESDOBRO, VALOR) VALUES (15, 121, '39', '00', 48000);
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ENDERECO, CEP, CEPCI, UF) VALUES (905, 'MARIA APARECIDA SOUZA', '234.567.891-73', '02', 'RUA DAS FLORES, 10', '35500-000', 'VILA DEMONSTRAÇÃO', 'MG');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ENDERECO, CEP, CEPCI, UF) VALUES (906, 'JOSÉ CARLOS PEREIRA', '891.234.567-28', '02', 'AV. BRASIL, 200', '35500-000', 'VILA DEMONSTRAÇÃO', 'MG');
INSERT INTO TCEMG_RESPFASELIC (EMPRESA, FASE, CODIF, DTINI, DTFIM) VALUES (1, '5', 905, '2017-01-01', '2017-06-30');
)SQL"));
    {
        TFrmPrevisao tela(std::make_unique<TdmPrevisao>(bd.banco));
        tela.show();
        captura(&tela, QStringLiteral("previsao_consulta"));
        tela.inserir();
        auto *processo = filho<QLineEdit>(&tela, "edProcesso");
        processo->setText(QStringLiteral("12"));
        saiDoCampo(processo);
        tela.escolheFicha = [](Tfrmlocalizafichades &l) {
            l.show();
            captura(&l, QStringLiteral("previsao_localizar"));
            l.confirmar();
            return l.ficha();
        };
        tela.localizarFicha();
        filho<QLineEdit>(&tela, "edValor")->setText(QStringLiteral("25.000,00"));
        captura(&tela, QStringLiteral("previsao_edicao"));
        tela.salvar();
        captura(&tela, QStringLiteral("previsao_salva"));
    }
    {
        TFrmFaseLicitacao tela(std::make_unique<TdmFaseLicitacao>(bd.banco));
        tela.show();
        captura(&tela, QStringLiteral("fases_consulta"));
        tela.inserir();
        filho<QLineEdit>(&tela, "edEmpresa")->setText(QStringLiteral("1"));
        filho<QComboBox>(&tela, "cbFase")->setCurrentIndex(5);
        tela.escolhe = [](TFrmPesquisar &p) {
            p.show();
            p.campoPesquisa()->setText(QStringLiteral("jos"));
            p.pesquisar();
            captura(&p, QStringLiteral("pesquisar_pessoa"));
            p.confirmar();
            return true;
        };
        auto *codif = filho<QLineEdit>(&tela, "edCodif");
        codif->setText(QStringLiteral("9"));
        saiDoCampo(codif);
        filho<QLineEdit>(&tela, "edDtIni")->setText(QStringLiteral("01/06/2017"));
        filho<QLineEdit>(&tela, "edDtFim")->setText(QStringLiteral("31/12/2017"));
        tela.salvar(); // refused: person 905 answers for phase 5 until 30/06
        captura(&tela, QStringLiteral("fases_edicao"));
        tela.cancelar();
    }
}

// "Gerador de Arquivos SIACE/LRF" over the demo, before and after the 2nd bimester is written.
void telaSiace() {
    InstalacaoDemo inst;
    TDM tdm(inst.ini());
    TDM::defineInstancia(&tdm);
    {
        TFrmSIACE tela(tdm);
        tela.show();
        captura(&tela, QStringLiteral("siace_escolhas"));
        tela.cbBimestre->setCurrentIndex(1);
        tela.edPasta->setText(inst.remessas() + QStringLiteral("/SIACE"));
        QDir().mkpath(inst.remessas() + QStringLiteral("/SIACE"));
        tela.gerarArquivos();
        // The run works on its own thread: the screen takes its end from the loop.
        while (tela.rodando()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        captura(&tela, QStringLiteral("siace_depois"));
    }
    TDM::defineInstancia(nullptr);
}

// The report screens over the demo: the annexes' two tabs, the additional-credit list, the surplus
// dialog, and the print preview of an annex.
void telasRelatorios() {
    InstalacaoDemo inst;
    TDM tdm(inst.ini());
    TDM::defineInstancia(&tdm);
    {
        TFrmAnexos anexos(tdm, 1);
        anexos.resize(900, 560);
        anexos.show();
        captura(&anexos, QStringLiteral("anexos_imprimir"));
        if (auto *abas = anexos.findChild<QTabWidget *>()) abas->setCurrentIndex(1);
        captura(&anexos, QStringLiteral("anexos_configuracoes"));
        TFrmRelatorios lista(tdm, 1);
        lista.show();
        captura(&lista, QStringLiteral("relatorios_resolucao"));
        TFrmSuplementacaoSuperavit superavit(tdm, 1);
        superavit.show();
        captura(&superavit, QStringLiteral("relatorios_superavit"));
        const auto previaAnterior = mostraPreviaImpressao;
        mostraPreviaImpressao = [](QWidget *pai, const QString &pdf, const std::function<void(QPrinter &)> &pinta) {
            capturaPrevia(pai, pdf, pinta, QSize(1000, 760), QFileInfo(pdf).completeBaseName() + QStringLiteral("_previa_impressao"));
        };
        anexos.imprimeAnexo(1);
        lista.executa(0);
        mostraPreviaImpressao = previaAnterior;
    }
    TDM::defineInstancia(nullptr);
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2 || argc > 3 || QByteArray(argv[1]).startsWith('-')) {
        std::fprintf(stderr, "usage: sicom_capturas DIR [TARV.INI]\n  saves pictures of the desktop screens into DIR as PNG\n");
        return 2;
    }
    garanteAplicacao(); // offscreen unless QT_QPA_PLATFORM says otherwise; message boxes answered, not shown
    destino = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(destino);
    int erros = 0;
    const QString grande = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    const std::function<void()> partes[] = {entidade, responsavel, deducaoReceita, licitacao, geracao, telasRelatorios, telaSiace, [&grande] {
                                                if (!grande.isEmpty()) geracaoGrande(grande);
                                            }};
    for (const auto &parte : partes) {
        try {
            parte();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "sicom_capturas: %s\n", e.what());
            ++erros;
        }
    }
    return erros || falhas ? 1 : 0;
}
