// The generation run end to end on copies of the demo installation: the checks that refuse a run, the
// diary lock, the run's dates and names, the monthly remittance with its archive and validation log, the
// log-only run, the packing rules, and the runs that must end with an error and without an archive (a
// folder removed or made read-only mid-run, an error raised by a file routine, a cancel).

#include "data/datapacket.h"
#include "data/tdm.h"
#include "engine/catalogo.h"
#include "engine/catalogo.h"
#include "engine/gerador.h"
#include "engine/instalacao_demo.h"
#include "engine/listas.h"
#include "engine/tela_gravador.h"

#include "limite_arquivo.h"

#include <gtest/gtest.h>
#include <ostream>

#include "qstring_print.h"

#include <QDir>
#include <QLockFile>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <set>
#include <unistd.h>
#include <csignal>
#include <sys/resource.h>
#include <QTemporaryDir>
#include <QThread>

namespace {

using listas::TipoGeracao;

const QString MsgDiario = QStringLiteral("Não foram feitos os lançamentos do Diário referentes ao mês %1! "
                                         "Efetuar o lançamento no módulo Diário / Razão!");

// The recorder with hooks on the file list, to act in the middle of a run.
class TelaComGatilhos : public TelaGravador {
public:
    std::function<void(const QString &)> aoAdicionar;  // a file's row appears (the file is created next)
    std::function<void(const QString &)> aoCompletar;  // a file is complete
    EscolhasGeracao e; // the clerk's choices for the run (entity 1)

    void adicionaLinhaArquivo(const QString &arquivo, int imagem, const QString &tipo) override {
        TelaGravador::adicionaLinhaArquivo(arquivo, imagem, tipo);
        if (aoAdicionar) aoAdicionar(arquivo);
    }
    void completaLinhaArquivo(const QString &linhas, const QString &data, const QString &tamanho, const QString &status,
                              int imagem) override {
        TelaGravador::completaLinhaArquivo(linhas, data, tamanho, status, imagem);
        if (aoCompletar && !linhasArquivos.isEmpty()) aoCompletar(linhasArquivos.last().arquivo);
    }

    // The choices: kind, municipality 1338, month (position in the month list, -1 none), folder, every
    // file of the kind chosen.
    void escolhe(std::optional<TipoGeracao> tipo, int mes, const QString &pasta, int municipio = 0) {
        e = EscolhasGeracao{};
        e.entidade = 1;
        e.tipo = tipo;
        if (municipio >= 0) e.municipio = municipio;
        if (mes >= 0) e.mes = mes + 1;
        e.pasta = pasta;
        e.escolheTodosOsArquivos();
    }
    void desmarcaTodos() { e.arquivos.clear(); }
    bool mostrou(const QString &texto) const {
        for (const auto &m : mensagens)
            if (m.texto == texto) return true;
        return false;
    }
    bool mostrouSucesso() const {
        return mostrou(QStringLiteral("Arquivos Gerados com Sucesso!")) ||
               mostrou(QStringLiteral("Concluído com Sucesso, porem, existem Arquivos Gerados com Advertências!"));
    }
};

// A generator whose file routines are stand-ins: each writes its file through the frame (abreArquivo,
// gravaLinha, fechaArquivo), one record for those named in `escreve`, none for the others. `antes` runs
// before a routine (to fail or cancel at a chosen file).
class GeradorSimulado : public TdmGera2017 {
public:
    // The stand-ins write lines of their own, not the court's records: no layout check.
    template <typename... A>
    explicit GeradorSimulado(A &&...a) : TdmGera2017(std::forward<A>(a)...) { verificaLeiaute = false; }
    std::set<QString> escreve{QStringLiteral("IDE"), QStringLiteral("ORGAO"), QStringLiteral("CONSID")};
    std::function<void(const QString &)> antes;
    QStringList chamadas;

protected:
    // The kind's real catalogue with every file counted as built: the stand-ins write them.
    const std::vector<catalogo::Arquivo> &catalogoDoTipo(TipoGeracao tipo) const override {
        std::vector<catalogo::Arquivo> &c = catalogos_[std::size_t(listas::posicaoDoTipo(tipo))];
        if (c.empty()) {
            c = catalogo::arquivosDoTipo(tipo);
            for (catalogo::Arquivo &a : c)
                if (!a.construido()) a.rotina = &TdmGera2017::geraIDE; // never called: chamaRotina stands in
        }
        return c;
    }
    void chamaRotina(const catalogo::Arquivo &arquivo) override {
        const QString nome = arquivo.nomeArquivo();
        if (arquivo.papel == catalogo::Papel::SoContagem) {
            TdmGera2017::chamaRotina(arquivo);
            return;
        }
        chamadas << nome;
        if (antes) antes(nome);
        if (!abreArquivo()) return;
        // The routines of `escreve` write one record; the others find nothing (their file gets "99" or
        // stays empty, as the catalogue says).
        if (escreve.count(nome)) gravaLinha(Registro().TF(2, "10").ST(10, nome));
        fechaArquivo();
    }

private:
    mutable std::array<std::vector<catalogo::Arquivo>, listas::QuantidadeTipos> catalogos_;
};

// The .CSV names of every file of the monthly remittance, as an archive lists them.
QStringList arquivosDoMensal(const QStringList &mais = {}) {
    QStringList r = mais;
    for (const catalogo::Arquivo &a : catalogo::arquivosDoTipo(TipoGeracao::AcompanhamentoMensal))
        if (a.papel == catalogo::Papel::Arquivo) r << a.nomeArquivo() + QStringLiteral(".CSV");
    r.sort();
    return r;
}

class Execucao : public ::testing::Test {
protected:
    void SetUp() override { tdm = std::make_unique<TDM>(inst.ini()); }
    void TearDown() override { tdm.reset(); }
    void sql(const QString &comando, const QVector<Valor> &parametros = {}) { fb::executa(tdm->Conexao(), comando, parametros); }
    QString acomp() const { return inst.remessas() + QStringLiteral("/ACOMP_MENS/"); }
    QString zipMaio() const { return acomp() + QStringLiteral("AM_01338_02_05_2017.ZIP"); }

    InstalacaoDemo inst;
    std::unique_ptr<TDM> tdm;
};

} // namespace

TEST_F(Execucao, ChecagensQueRecusamMostramAMensagemEOFoco) {
    const int maio = 4;
    struct Caso {
        const char *nome;
        std::function<void(TelaComGatilhos &)> prepara;
        int habitantes; // of the installation record
        QString mensagem;
        QString foco;
    } casos[] = {
        {"sem tipo", [&](TelaComGatilhos &t) { t.escolhe(std::nullopt, maio, inst.remessas()); }, 12873,
         QStringLiteral("Selecione pelo menos um Tipo de Geração."), QStringLiteral("ComboTipo")},
        {"sem município", [&](TelaComGatilhos &t) { t.escolhe(TipoGeracao::AcompanhamentoMensal, maio, inst.remessas(), -1); },
         12873, QStringLiteral("Escolha o Município!"), QStringLiteral("ComboMUN")},
        {"pasta vazia", [&](TelaComGatilhos &t) { t.escolhe(TipoGeracao::AcompanhamentoMensal, maio, QString()); }, 12873,
         QStringLiteral("Escolha o local onde serão gravados os arquivos!"), QStringLiteral("Edpasta")},
        {"pasta em branco", [&](TelaComGatilhos &t) { t.escolhe(TipoGeracao::AcompanhamentoMensal, maio, QStringLiteral("   ")); },
         12873, QStringLiteral("Escolha o local onde serão gravados os arquivos!"), QStringLiteral("Edpasta")},
        {"pasta inexistente",
         [&](TelaComGatilhos &t) { t.escolhe(TipoGeracao::AcompanhamentoMensal, maio, inst.remessas() + QStringLiteral("/nao/existe")); },
         12873, QStringLiteral("Local onde o Arquivo será gerado Inexistente!"), QStringLiteral("Edpasta")},
        {"sem mês", [&](TelaComGatilhos &t) { t.escolhe(TipoGeracao::AcompanhamentoMensal, -1, inst.remessas()); }, 12873,
         QStringLiteral("Escolha o Mês de Referência!"), QStringLiteral("ComboMes")},
        {"planejamento sem habitantes", [&](TelaComGatilhos &t) { t.escolhe(TipoGeracao::InstrumentosPlanejamento, -1, inst.remessas()); },
         0, QStringLiteral("Informe o nº de Habitantes do Município em Configurações / Entidades"), QString()},
        {"planejamento de 49.999 habitantes sem LRF",
         [&](TelaComGatilhos &t) { t.escolhe(TipoGeracao::InstrumentosPlanejamento, -1, inst.remessas()); }, 49999,
         QStringLiteral("Selecione o Relatório LRF"), QStringLiteral("ComboLRF")},
        {"trava do diário", [&](TelaComGatilhos &t) { t.escolhe(TipoGeracao::AcompanhamentoMensal, 5, inst.remessas()); }, 12873,
         MsgDiario.arg(QStringLiteral("06 - JUNHO")), QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("UPDATE CADCLI SET HABITANTES = ?"), {c.habitantes});
        TelaComGatilhos tela;
        c.prepara(tela);
        TdmGera2017 gerador(*tdm, tela);
        EXPECT_FALSE(gerador.confirmar(tela.e));
        EXPECT_EQ(gerador.MsgErro, c.mensagem);
        EXPECT_EQ(gerador.ComponenteFocus, c.foco);
        ASSERT_EQ(tela.mensagens.size(), 1);
        EXPECT_EQ(tela.mensagens[0].texto, c.mensagem);
        EXPECT_EQ(tela.mensagens[0].tipo, TipoMensagem::Advertencia);
        // Nothing written: no folder of the kind, no log file, the start button untouched.
        EXPECT_TRUE(arquivosEm(inst.remessas()).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(inst.log()));
        EXPECT_FALSE(tela.executando);
        EXPECT_FALSE(tela.chamadas.contains(QStringLiteral("executando = 1")));
        // The run's start reset the error counter and the log's file filter before the checks.
        EXPECT_EQ(tela.texto(Rotulo::Erros), "...");
        EXPECT_EQ(tela.arquivosComEntradas, QStringList{QStringLiteral("TODOS")});
    }
}

TEST_F(Execucao, PlanejamentoPedeOpcaoDaLRFSoAbaixoDe50MilHabitantes) {
    struct Caso {
        int habitantes;
        int lrf;
        bool fazLRF;
        int opcaoSemestral;
    } casos[] = {{50000, -1, false, 0}, {49999, 0, true, 1}, {12873, 1, true, 2}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.habitantes);
        sql(QStringLiteral("UPDATE CADCLI SET HABITANTES = ?"), {c.habitantes});
        TelaComGatilhos tela;
        tela.escolhe(TipoGeracao::InstrumentosPlanejamento, -1, inst.remessas());
        if (c.lrf >= 0) tela.e.lrf = c.lrf + 1;
        tela.desmarcaTodos();
        TdmGera2017 gerador(*tdm, tela);
        EXPECT_TRUE(gerador.confirmar(tela.e)) << gerador.MsgErro.toStdString();
        EXPECT_EQ(gerador.ctx.fazLRF, c.fazLRF);
        EXPECT_EQ(gerador.ctx.opcaoSemestral, c.opcaoSemestral);
        EXPECT_EQ(gerador.ArqZIP, "IP_01338_2017");
        EXPECT_EQ(gerador.PathCSV, inst.remessas() + QStringLiteral("/INSTR_PLAN/"));
    }
}

TEST_F(Execucao, TravaDoDiarioComparaSoOMes) {
    struct Caso {
        const char *mes;
        const char *trava; // nullptr: no lock date
        bool apenasLog;
        bool executa;
    } casos[] = {
        {"05", "2017-04-30", false, false},
        {"05", "2017-05-31", false, true},
        {"05", "2016-12-31", false, true}, // the year is not compared
        // The closing month is posted in December: a December lock lets it through, an earlier one not.
        {"13", "2017-12-31", false, true},
        {"13", "2017-11-30", false, false},
        {"13", "2016-12-31", false, true}, // the year is not compared
        {"13", "2017-11-30", true, true}, // a log-only run skips the lock
        {"05", nullptr, false, false},    // an empty lock refuses every month
        {"01", nullptr, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.mes) + " " + (c.trava ? c.trava : "null") + (c.apenasLog ? " log" : ""));
        sql(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = ? WHERE EMPRESA = 1"),
            {c.trava ? Valor(QDate::fromString(QString::fromLatin1(c.trava), Qt::ISODate)) : Valor()});
        TelaComGatilhos tela;
        const int mes = *listas::posicaoDoMes(QString::fromLatin1(c.mes));
        tela.escolhe(TipoGeracao::AcompanhamentoMensal, mes, inst.remessas());
        tela.desmarcaTodos();
        TdmGera2017 gerador(*tdm, tela);
        tela.e.apenasLog = c.apenasLog;
        EXPECT_EQ(gerador.confirmar(tela.e), c.executa);
        if (!c.executa) {
            EXPECT_EQ(gerador.MsgErro, MsgDiario.arg(listas::itensMes()[mes]));
            EXPECT_EQ(gerador.ComponenteFocus, "");
        }
    }
}

// The installation names the year (TARV.INI "Ano"); a year's database holding another year is refused
// before anything is written: 2016's data under TARV2017.FDB would go out as 2017's remittance.
TEST_F(Execucao, BaseDeOutroExercicioERecusada) {
    sql(QStringLiteral("UPDATE CADCLI SET MEXER = '2016'"));
    TelaComGatilhos tela;
    tela.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
    TdmGera2017 gerador(*tdm, tela);
    const ResultadoGeracao r = gerador.executaGeracao(tela.e);
    EXPECT_EQ(r.situacao, SituacaoGeracao::Recusada);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("A base de dados do exercício 2017 ("))) << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("está com o exercício \"2016\""))) << r.mensagem.toStdString();
    EXPECT_TRUE(arquivosEm(inst.remessas()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(inst.log()));
}

TEST(ContextoRemessa, PeriodoDoMes) {
    struct Caso {
        int ano, mes;
        const char *inicio, *fim, *digitosInicio, *digitosFim, *textoMes;
    } casos[] = {
        {2016, 2, "2016-02-01", "2016-02-29", "01022016", "29022016", "02"}, // leap year
        {2017, 2, "2017-02-01", "2017-02-28", "01022017", "28022017", "02"},
        {2017, 4, "2017-04-01", "2017-04-30", "01042017", "30042017", "04"},
        {2017, 12, "2017-12-01", "2017-12-31", "01122017", "31122017", "12"},
        // The thirteenth month closes the year: no day of its own (queries of it find nothing), its
        // number kept in the texts.
        {2017, 13, "", "", "01132017", "31132017", "13"},
        {2017, 0, "", "", "012017", "312017", ""},
    };
    for (const Caso &c : casos) {
        ContextoRemessa ctx;
        ctx.definePeriodo(c.ano, c.mes);
        EXPECT_EQ(ctx.inicio.toString(Qt::ISODate), QString::fromLatin1(c.inicio)) << c.ano << "/" << c.mes;
        EXPECT_EQ(ctx.fim.toString(Qt::ISODate), QString::fromLatin1(c.fim)) << c.ano << "/" << c.mes;
        EXPECT_EQ(ctx.digitosInicio(), QString::fromLatin1(c.digitosInicio));
        EXPECT_EQ(ctx.digitosFim(), QString::fromLatin1(c.digitosFim));
        EXPECT_EQ(ctx.textoMes(), QString::fromLatin1(c.textoMes));
        EXPECT_EQ(ctx.textoAno(), QString::number(c.ano));
    }
}

TEST_F(Execucao, DatasCaminhoENomeDoArquivoDaRemessa) {
    struct Caso {
        const char *ano;
        const char *mes;
        bool teste;
        QString dataIni, dataFim, arqZip;
    } casos[] = {
        {"2017", "02", false, "01/02/2017", "28/02/2017", "AM_01338_02_02_2017"},
        {"2017", "04", false, "01/04/2017", "30/04/2017", "AM_01338_02_04_2017"},
        {"2017", "05", false, "01/05/2017", "31/05/2017", "AM_01338_02_05_2017"},
        {"2017", "05", true, "01/05/2017", "31/05/2017", "AM_F0043_01_05_2017"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.ano) + "/" + c.mes);
        sql(QStringLiteral("UPDATE CADCLI SET MEXER = ?"), {QString::fromLatin1(c.ano)});
        TelaComGatilhos tela;
        tela.escolhe(TipoGeracao::AcompanhamentoMensal, *listas::posicaoDoMes(QString::fromLatin1(c.mes)), inst.remessas());
        tela.desmarcaTodos();
        TdmGera2017 gerador(*tdm, tela);
        tela.e.ambienteTeste = c.teste;
        gerador.consultaEntidade(1);
        ASSERT_TRUE(gerador.confirmar(tela.e)) << gerador.MsgErro.toStdString();
        EXPECT_EQ(gerador.ctx.textoAno(), QString::fromLatin1(c.ano));
        EXPECT_EQ(gerador.ctx.textoMes(), QString::fromLatin1(c.mes));
        EXPECT_EQ(gerador.ctx.inicio.toString(u"dd/MM/yyyy"), c.dataIni);
        EXPECT_EQ(gerador.ctx.fim.toString(u"dd/MM/yyyy"), c.dataFim);
        EXPECT_EQ(gerador.ArqZIP, c.arqZip);
        EXPECT_EQ(gerador.ctx.codigoMunicipio, "01338");
        EXPECT_EQ(gerador.PathCSV, inst.remessas() + QStringLiteral("/ACOMP_MENS/"));
        EXPECT_EQ(gerador.ctx.cnpjEntidade, "18000001000100");
        EXPECT_TRUE(gerador.ctx.prefeitura);
        EXPECT_EQ(gerador.ctx.dataGeracao, QDate::currentDate());
        EXPECT_EQ(gerador.ctx.ambienteTeste, c.teste);
    }
}

TEST_F(Execucao, EntidadeDaTelaPreencheCodigosDaRemessa) {
    TelaComGatilhos tela;
    TdmGera2017 gerador(*tdm, tela);
    DadosEntidade e = gerador.consultaEntidade(1);
    EXPECT_TRUE(e.encontrada);
    EXPECT_EQ(e.codigoOrgao, "02");
    EXPECT_EQ(e.orgaoLicitacao, "02");
    EXPECT_EQ(e.unidadeLicitacao, "01001");
    EXPECT_FALSE(e.faltaResponsavelLicitacao);
    e = gerador.consultaEntidade(3); // the pension fund has no procurement responsibles
    EXPECT_TRUE(e.encontrada);
    EXPECT_EQ(e.codigoOrgao, "03");
    EXPECT_TRUE(e.faltaResponsavelLicitacao);
    EXPECT_FALSE(gerador.consultaEntidade(99).encontrada);

    // The run takes the codes of the entity it was given.
    tela.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
    tela.desmarcaTodos();
    ASSERT_TRUE(gerador.confirmar(tela.e));
    EXPECT_EQ(gerador.ctx.codigoOrgao, "02");
    EXPECT_EQ(gerador.ctx.orgaoLicitacao, "02");
    EXPECT_EQ(gerador.ctx.unidadeLicitacao, "01001");
    // An entity that does not exist is refused.
    tela.e.entidade = 99;
    EXPECT_FALSE(gerador.confirmar(tela.e));
    EXPECT_EQ(gerador.MsgErro, "Entidade 99 não encontrada na base de dados do exercício.");
}

// A kind with files not built yet (here the monthly kind with PESSOA and CONSOR taken out of its
// catalogue): the run writes every built file, counts every chosen item on the files bar, saves the log,
// but packs nothing and reports no success.
class GeradorComArquivosPorConstruir : public TdmGera2017 {
public:
    using TdmGera2017::TdmGera2017;

protected:
    const std::vector<catalogo::Arquivo> &catalogoDoTipo(TipoGeracao tipo) const override {
        if (catalogo_.empty()) {
            catalogo_ = TdmGera2017::catalogoDoTipo(tipo);
            for (catalogo::Arquivo &a : catalogo_)
                if (a.nomeArquivo() == u"PESSOA" || a.nomeArquivo() == u"CONSOR") a.rotina = nullptr;
        }
        return catalogo_;
    }

private:
    mutable std::vector<catalogo::Arquivo> catalogo_;
};

TEST_F(Execucao, RemessaComArquivosNaoConstruidosNaoECompactada) {
    TelaComGatilhos tela;
    tela.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
    GeradorComArquivosPorConstruir gerador(*tdm, tela);
    const ResultadoGeracao r = gerador.executaGeracao(tela.e);
    ASSERT_EQ(r.situacao, SituacaoGeracao::Incompleta) << r.mensagem.toStdString();
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.compactado);
    EXPECT_TRUE(arquivosEm(inst.remessas(), QStringLiteral("*.ZIP")).isEmpty());
    EXPECT_EQ(r.naoConstruidos, QStringList({QStringLiteral("PESSOA"), QStringLiteral("CONSOR")}));
    EXPECT_FALSE(r.naoConstruidos.contains(QStringLiteral("SUPDEF"))); // no file at all, never "not built"
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Remessa incompleta: os arquivos PESSOA e CONSOR"))) << r.mensagem.toStdString();
    EXPECT_FALSE(tela.mostrouSucesso());
    ASSERT_FALSE(tela.mensagens.isEmpty());
    EXPECT_EQ(tela.mensagens.last().texto, r.mensagem);
    EXPECT_EQ(tela.mensagens.last().tipo, TipoMensagem::Erro);
    EXPECT_TRUE(arquivosEm(acomp(), QStringLiteral("*.CSV")).contains(QStringLiteral("EMP.CSV")));
    EXPECT_FALSE(arquivosEm(acomp(), QStringLiteral("*.CSV")).contains(QStringLiteral("PESSOA.CSV")));
    EXPECT_TRUE(QFileInfo(inst.log()).isFile());
    EXPECT_FALSE(tela.executando);
    // Every checked item counted on the files bar, SUPDEF included.
    EXPECT_EQ(tela.barra(Barra::Arquivos).total, 43);
    EXPECT_EQ(tela.barra(Barra::Arquivos).feito, 43);
}

// Every kind's catalogue is whole: a remittance of any kind can be packed.
TEST(CatalogoCompleto, NenhumTipoTemArquivoPorConstruir) {
    for (const TipoGeracao tipo : {TipoGeracao::InstrumentosPlanejamento, TipoGeracao::InclusaoProgramas, TipoGeracao::AcompanhamentoMensal,
                                   TipoGeracao::BalanceteContabil, TipoGeracao::DemonstracoesContabeis})
        EXPECT_EQ(catalogo::naoConstruidos(tipo), QStringList()) << int(tipo);
}

TEST_F(Execucao, RemessaDePlanejamentoDaDemonstracao) {
    TelaComGatilhos tela;
    tela.escolhe(TipoGeracao::InstrumentosPlanejamento, -1, inst.remessas());
    tela.e.lrf = 1;
    TdmGera2017 gerador(*tdm, tela);
    const ResultadoGeracao r = gerador.executaGeracao(tela.e);
    ASSERT_EQ(r.situacao, SituacaoGeracao::Concluida) << r.mensagem.toStdString();
    ASSERT_TRUE(r.compactado) << r.erroCompactacao.toStdString();
    const QString pasta = inst.remessas() + QStringLiteral("/INSTR_PLAN/");
    const QString zip = pasta + QStringLiteral("IP_01338_2017.ZIP");
    EXPECT_EQ(r.arquivoZip, zip);
    EXPECT_TRUE(QFileInfo(zip).isFile());
    EXPECT_TRUE(r.naoConstruidos.isEmpty());

    // The archive holds every .CSV of the folder, and the run wrote every file of the kind.
    const QStringList csv = arquivosEm(pasta, QStringLiteral("*.CSV"));
    EXPECT_EQ(csv.size(), 14);
    EXPECT_EQ(entradasZip(zip), csv);
    for (const QString &a : gerador.arquivosGerados()) EXPECT_TRUE(QFileInfo(a).isFile()) << a.toStdString();
    for (const auto &l : tela.linhasArquivos) EXPECT_NE(l.imagem, ImagemSendoPreenchido) << l.arquivo.toStdString();
    EXPECT_EQ(tela.barra(Barra::Arquivos).total, 14);
    EXPECT_EQ(tela.barra(Barra::Arquivos).feito, 14);

    // The log on disk is the run's log.
    ASSERT_TRUE(QFileInfo(inst.log()).isFile());
    Tabela log;
    carregaDataPacketArquivo(inst.log(), log);
    EXPECT_EQ(log.campos().size(), 8);
    EXPECT_EQ(log.quantidade(), gerador.Log.quantidade());
    // The demo's planning data carry one error on purpose in each of six files (the pension fund's
    // manager CPF, the LDO law's publication date, a program's objective, an action's name, an invalid
    // source of funds, a revenue deduction code): six errors, no warning.
    EXPECT_EQ(r.erros, 6);
    EXPECT_EQ(r.advertencias, 0);
    EXPECT_EQ(gerador.Log.erros(), 6);
    EXPECT_EQ(gerador.Log.quantidade(), 6);
    EXPECT_EQ(gerador.Log.arquivosComEntradas(), QStringList({"ORGAO", "LDO", "PRO", "AMP", "DSP", "REC"}));

    // The summary, and the screen back to idle.
    ASSERT_FALSE(tela.mensagens.isEmpty());
    const auto &ultima = tela.mensagens.last();
    EXPECT_EQ(ultima.texto, "Existem Arquivos Gerados com Erro!");
    EXPECT_EQ(ultima.tipo, TipoMensagem::Erro);
    EXPECT_FALSE(tela.mostrouSucesso());
    EXPECT_FALSE(tela.executando);
    EXPECT_EQ(tela.texto(Rotulo::ArquivoAtual), "");

    // The repairs ran before the checks.
    fb::Transacao tr(tdm->Conexao());
    EXPECT_EQ(fb::escalar(tr, QStringLiteral("SELECT COUNT(*) FROM DESFORCRC_PADRAO")).inteiro(), 4);
    EXPECT_EQ(fb::escalar(tr, QStringLiteral("SELECT DISC1 FROM CADEST WHERE CADPRO = '003.002'")).texto(),
              "CIMENTO PORTLAND 50KG - 003.002");
}

TEST_F(Execucao, DemonstracoesContabeisDaDemonstracao) {
    const QString pasta = inst.remessas() + QStringLiteral("/DEMO_CONTABEIS/");
    const QString zip = pasta + QStringLiteral("DCASP_ISOLADO_01338_02_2017.ZIP");
    const QStringList todos{"BF.CSV", "BO.CSV", "BP.CSV", "DFC.CSV", "DVP.CSV", "IDE.CSV"};
    {
        TelaComGatilhos tela;
        tela.escolhe(TipoGeracao::DemonstracoesContabeis, 4, inst.remessas());
        TdmGera2017 gerador(*tdm, tela);
        const ResultadoGeracao r = gerador.executaGeracao(tela.e);
        ASSERT_EQ(r.situacao, SituacaoGeracao::Concluida) << r.mensagem.toStdString();
        EXPECT_TRUE(r.naoConstruidos.isEmpty());
        ASSERT_TRUE(r.compactado) << r.erroCompactacao.toStdString();
        EXPECT_EQ(r.erros, 0);
        EXPECT_EQ(arquivosEm(pasta, QStringLiteral("*.CSV")), todos);
        EXPECT_EQ(entradasZip(zip), todos);
    }
    QFile::remove(zip);

    // A statement document that cannot be read: its file is neither written nor kept from the run
    // before, the others are; the log names the document and no archive passes for the remittance.
    sql(QStringLiteral("UPDATE XMLFORFILES SET ARQUIVO = ? WHERE NOMEARQUIVO = 'BP_ANEXO14_DET_SUPDEF_FINAN.XML'"),
        {Valor(QByteArray("<DATAPACKET Version=\"2.0\"><METADATA>"))});
    TelaComGatilhos tela;
    tela.escolhe(TipoGeracao::DemonstracoesContabeis, 4, inst.remessas());
    TdmGera2017 gerador(*tdm, tela);
    const ResultadoGeracao r = gerador.executaGeracao(tela.e);
    EXPECT_EQ(r.situacao, SituacaoGeracao::Incompleta) << r.mensagem.toStdString();
    EXPECT_FALSE(r.compactado);
    EXPECT_FALSE(QFileInfo::exists(zip));
    EXPECT_EQ(r.faltando, QStringList{QStringLiteral("BP")});
    EXPECT_EQ(r.erros, 1);
    EXPECT_EQ(gerador.Log.arquivosComEntradas(), QStringList{QStringLiteral("BP")});
    QStringList semBP = todos;
    semBP.removeAll(QStringLiteral("BP.CSV"));
    EXPECT_EQ(arquivosEm(pasta, QStringLiteral("*.CSV")), semBP);
    EXPECT_FALSE(tela.mostrouSucesso());
}

TEST_F(Execucao, ApenasLogNaoTocaAPastaNemCompacta) {
    TelaComGatilhos tela;
    tela.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
    tela.e.zipar = true;
    TdmGera2017 gerador(*tdm, tela);
    gerador.consultaEntidade(1);
    tela.e.apenasLog = true;
    const ResultadoGeracao r = gerador.executaGeracao(tela.e);
    ASSERT_EQ(r.situacao, SituacaoGeracao::Concluida) << r.mensagem.toStdString();
    EXPECT_FALSE(r.compactado);
    EXPECT_TRUE(QDir(inst.remessas()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_TRUE(tela.linhasArquivos.isEmpty());
    EXPECT_TRUE(gerador.arquivosGerados().isEmpty());
    EXPECT_EQ(tela.barra(Barra::Arquivos).feito, 43);
    EXPECT_TRUE(QFileInfo(inst.log()).isFile());
    ASSERT_FALSE(tela.mensagens.isEmpty());
    // The log of a log-only run is the full run's: the demo's May data give 45 errors and 36 warnings.
    EXPECT_EQ(r.erros, 45);
    EXPECT_EQ(r.advertencias, 36);
    EXPECT_TRUE(tela.mostrou(QStringLiteral("Existem Erros!")));
    EXPECT_FALSE(tela.mostrou(QStringLiteral("Existem Advertências!")));
    // The monthly kind is whole: no file is named as missing.
    EXPECT_TRUE(r.naoConstruidos.isEmpty());
    for (const auto &m : tela.mensagens) EXPECT_FALSE(m.texto.startsWith(QStringLiteral("Remessa incompleta"))) << m.texto.toStdString();
    EXPECT_FALSE(tela.mostrou(QStringLiteral("Não foi possível zipar os arquivos!!\nOs mesmos deverão ser zipados manualmente")));
}

// The archive holds exactly this remittance: the files this run wrote, and, when the clerk regenerates some
// files only, the others of the same remittance that an earlier run left unchanged. Never a stray .CSV of
// the folder, never a file of another month, entity or kind.
TEST_F(Execucao, ArquivoCompactadoLevaSoOsArquivosDestaRemessa) {
    QDir().mkpath(acomp());
    QFile avulso(acomp() + QStringLiteral("REC_ANTIGO.CSV"));
    ASSERT_TRUE(avulso.open(QIODevice::WriteOnly));
    avulso.write("99;\r\n");
    avulso.close();
    {
        TelaComGatilhos tela;
        tela.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
        GeradorSimulado gerador(*tdm, tela);
        ASSERT_TRUE(gerador.executaGeracao(tela.e).compactado);
        EXPECT_EQ(entradasZip(zipMaio()), arquivosDoMensal());
        EXPECT_TRUE(tela.mostrou(QStringLiteral("Arquivos Gerados com Sucesso!")));
    }
    // May again, only ORGAO regenerated: the other files of May's earlier run go in unchanged.
    {
        TelaComGatilhos tela;
        tela.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
        tela.e.arquivos = QStringList{QStringLiteral("ORGAO")};
        GeradorSimulado gerador(*tdm, tela);
        const ResultadoGeracao r = gerador.executaGeracao(tela.e);
        ASSERT_TRUE(r.compactado) << r.mensagem.toStdString();
        EXPECT_EQ(gerador.arquivosGerados(), QStringList{acomp() + QStringLiteral("ORGAO.CSV")});
        EXPECT_EQ(entradasZip(zipMaio()), arquivosDoMensal());
        EXPECT_EQ(tela.barra(Barra::Arquivos).total, 1);
    }
    // April, only ORGAO: May's files are not April's; the archive is not made, the missing files named.
    {
        TelaComGatilhos tela;
        tela.escolhe(TipoGeracao::AcompanhamentoMensal, 3, inst.remessas());
        tela.e.arquivos = QStringList{QStringLiteral("ORGAO")};
        GeradorSimulado gerador(*tdm, tela);
        const ResultadoGeracao r = gerador.executaGeracao(tela.e);
        EXPECT_EQ(r.situacao, SituacaoGeracao::Incompleta);
        EXPECT_FALSE(r.compactado);
        EXPECT_TRUE(r.faltando.contains(QStringLiteral("IDE")));
        EXPECT_FALSE(r.faltando.contains(QStringLiteral("ORGAO")));
        EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Remessa incompleta: os arquivos IDE, PESSOA,"))) << r.mensagem.toStdString();
        EXPECT_FALSE(QFileInfo::exists(acomp() + QStringLiteral("AM_01338_02_04_2017.ZIP")));
        EXPECT_FALSE(tela.mostrouSucesso());
    }
    // May's earlier file changed since (another entity's run, a clerk's edit): no longer provably May's.
    {
        QFile ide(acomp() + QStringLiteral("IDE.CSV"));
        ASSERT_TRUE(ide.open(QIODevice::Append));
        ide.write("10;x;\r\n");
        ide.close();
        TelaComGatilhos tela;
        tela.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
        tela.e.arquivos = QStringList{QStringLiteral("ORGAO")};
        GeradorSimulado gerador(*tdm, tela);
        const ResultadoGeracao r = gerador.executaGeracao(tela.e);
        EXPECT_EQ(r.situacao, SituacaoGeracao::Incompleta);
        EXPECT_EQ(r.faltando, QStringList{QStringLiteral("IDE")});
    }
}

// A run that writes no file makes no archive, says so, and leaves an earlier archive as it was.
TEST_F(Execucao, NenhumArquivoMarcadoNaoFazArquivoCompactado) {
    TelaComGatilhos tela;
    tela.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
    tela.desmarcaTodos();
    GeradorSimulado gerador(*tdm, tela);
    const ResultadoGeracao r = gerador.executaGeracao(tela.e);
    EXPECT_FALSE(r.compactado);
    EXPECT_EQ(r.mensagem, "Nenhum arquivo foi gerado: nenhum arquivo compactado foi feito.");
    EXPECT_TRUE(tela.mostrou(r.mensagem));
    EXPECT_FALSE(tela.mostrouSucesso());
    EXPECT_TRUE(arquivosEm(inst.remessas(), QStringLiteral("*.ZIP")).isEmpty());
}

// Two runs never write one folder, nor one validation log, at once: the second is refused with a clear
// message while the first holds them, and nothing of the first is touched.
// The planning archive's name carries no organ ("IP_01338_2017" for every entity): the chamber's run that
// regenerates one file never takes the city hall's other files as its own.
TEST_F(Execucao, ArquivosDeOutraEntidadeNaoProvamARemessa) {
    const auto planejamento = [&](int entidade, const QStringList &arquivos) {
        TelaComGatilhos tela;
        tela.escolhe(TipoGeracao::InstrumentosPlanejamento, -1, inst.remessas());
        tela.e.lrf = 1;
        tela.e.entidade = entidade;
        if (!arquivos.isEmpty()) tela.e.arquivos = arquivos;
        GeradorSimulado gerador(*tdm, tela);
        return gerador.executaGeracao(tela.e);
    };
    ASSERT_TRUE(planejamento(1, {}).compactado);
    // The city hall again, ORGAO only: its own earlier files go in.
    EXPECT_TRUE(planejamento(1, {QStringLiteral("ORGAO")}).compactado);
    // The chamber, ORGAO only: the city hall's files are not the chamber's.
    const ResultadoGeracao r = planejamento(2, {QStringLiteral("ORGAO")});
    EXPECT_EQ(r.situacao, SituacaoGeracao::Incompleta);
    EXPECT_FALSE(r.compactado);
    EXPECT_TRUE(r.faltando.contains(QStringLiteral("IDE")));
}

TEST_F(Execucao, DuasGeracoesNaMesmaPastaOuNoMesmoLogNaoSeMisturam) {
    TelaComGatilhos tela1;
    tela1.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
    GeradorSimulado primeira(*tdm, tela1);
    std::optional<ResultadoGeracao> segunda;
    TelaComGatilhos tela2;
    primeira.antes = [&](const QString &nome) {
        if (nome != u"ORGAO" || segunda) return;
        // The chamber's clerk starts a run into the same folder while the city hall's is writing.
        tela2.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
        tela2.e.entidade = 2;
        GeradorSimulado outro(*tdm, tela2);
        segunda = outro.executaGeracao(tela2.e);
    };
    const ResultadoGeracao r = primeira.executaGeracao(tela1.e);
    ASSERT_TRUE(segunda.has_value());
    EXPECT_EQ(segunda->situacao, SituacaoGeracao::Recusada);
    EXPECT_TRUE(segunda->mensagem.startsWith(QStringLiteral("Outra geração está em andamento nesta instalação"))) << segunda->mensagem.toStdString();
    ASSERT_TRUE(r.compactado) << r.mensagem.toStdString();
    EXPECT_EQ(entradasZip(zipMaio()), arquivosDoMensal());
    // Once the first has ended, the folder and the log are free again.
    tela2.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
    GeradorSimulado depois(*tdm, tela2);
    EXPECT_TRUE(depois.executaGeracao(tela2.e).compactado);

    // The folder alone (another installation's log, same target folder): refused with the folder's name.
    QFile trava(inst.remessas() + QStringLiteral("/.ACOMP_MENS.lock"));
    QLockFile outraInstalacao(trava.fileName());
    ASSERT_TRUE(outraInstalacao.tryLock(0));
    TelaComGatilhos tela3;
    tela3.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
    GeradorSimulado terceira(*tdm, tela3);
    const ResultadoGeracao t = terceira.executaGeracao(tela3.e);
    EXPECT_EQ(t.situacao, SituacaoGeracao::Recusada);
    EXPECT_TRUE(t.mensagem.startsWith(QStringLiteral("Outra geração está gravando na pasta"))) << t.mensagem.toStdString();
    EXPECT_EQ(t.foco, "Edpasta");
}

// Adding a file to a kind is one catalogue row (and its routine): the check-list counts it, the run calls
// it in its place, it is written and packed with the others.
class GeradorComArquivoNovo : public GeradorSimulado {
public:
    using GeradorSimulado::GeradorSimulado;

protected:
    const std::vector<catalogo::Arquivo> &catalogoDoTipo(TipoGeracao tipo) const override {
        if (catalogo_.empty()) {
            catalogo_ = GeradorSimulado::catalogoDoTipo(tipo);
            catalogo_.push_back({"4.44", "NOVO", u"4.44 NOVO - Arquivo Novo", &TdmGera2017::geraIDE, std::nullopt,
                                 catalogo::Vazio::Registro99, 45});
        }
        return catalogo_;
    }

private:
    mutable std::vector<catalogo::Arquivo> catalogo_;
};

TEST_F(Execucao, ArquivoNovoEhUmaLinhaDoCatalogo) {
    TelaComGatilhos tela;
    tela.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
    tela.e.arquivos << QStringLiteral("NOVO");
    GeradorComArquivoNovo gerador(*tdm, tela);
    gerador.escreve.insert(QStringLiteral("NOVO"));
    const ResultadoGeracao r = gerador.executaGeracao(tela.e);
    ASSERT_EQ(r.situacao, SituacaoGeracao::Concluida) << r.mensagem.toStdString();
    ASSERT_TRUE(r.compactado);
    EXPECT_EQ(entradasZip(zipMaio()), arquivosDoMensal({QStringLiteral("NOVO.CSV")}));
    EXPECT_EQ(tela.barra(Barra::Arquivos).total, 44);
    EXPECT_EQ(tela.barra(Barra::Arquivos).feito, 44);
    // In its place: after CONSID, before ITEM, which stays last.
    const qsizetype novo = gerador.chamadas.indexOf(QStringLiteral("NOVO"));
    EXPECT_EQ(gerador.chamadas.value(novo - 1), "CONSID");
    EXPECT_EQ(gerador.chamadas.last(), "ITEM");
}

TEST_F(Execucao, ZiparApagaSoOsArquivosDestaExecucao) {
    QDir().mkpath(acomp());
    QFile outro(acomp() + QStringLiteral("OUTRO.CSV"));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    outro.write("99;\r\n");
    outro.close();
    TelaComGatilhos tela;
    tela.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
    tela.e.zipar = true;
    GeradorSimulado gerador(*tdm, tela);
    gerador.consultaEntidade(1);
    const ResultadoGeracao r = gerador.executaGeracao(tela.e);
    ASSERT_TRUE(r.compactado) << r.erroCompactacao.toStdString();
    // The archive holds the remittance only; the run's files are deleted, the other file stays.
    EXPECT_EQ(entradasZip(zipMaio()), arquivosDoMensal());
    EXPECT_EQ(arquivosEm(acomp()), QStringList({"AM_01338_02_05_2017.ZIP", "OUTRO.CSV"}));
    EXPECT_FALSE(tela.mostrou(QStringLiteral("Não foi possível zipar os arquivos!!\nOs mesmos deverão ser zipados manualmente")));
    EXPECT_TRUE(tela.mostrou(QStringLiteral("Arquivos Gerados com Sucesso!")));
}

TEST_F(Execucao, PastaQueDeixaDeAceitarGravacaoTerminaComErroESemArquivoCompactado) {
    struct Caso {
        const char *nome;
        bool precisaSemRoot; // permissions do not stop root
        std::function<void(TelaComGatilhos &, const QString &pasta)> sabota;
        QString arquivoNaMensagem;
    } casos[] = {
        {"pasta removida ao criar ORGAO", false,
         [](TelaComGatilhos &t, const QString &pasta) {
             t.aoAdicionar = [pasta](const QString &arq) {
                 if (arq == u"ORGAO.CSV") QDir(pasta).removeRecursively();
             };
         },
         QStringLiteral("ORGAO.CSV")},
        {"pasta removida entre IDE e ORGAO", false,
         [](TelaComGatilhos &t, const QString &pasta) {
             t.aoCompletar = [pasta](const QString &arq) {
                 if (arq == u"IDE.CSV") QDir(pasta).removeRecursively();
             };
         },
         QStringLiteral("foi removida durante a geração")},
        {"pasta somente leitura", true,
         [](TelaComGatilhos &t, const QString &pasta) {
             t.aoCompletar = [pasta](const QString &arq) {
                 if (arq == u"IDE.CSV") QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner);
             };
         },
         QStringLiteral("ORGAO.CSV")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.precisaSemRoot && ::geteuid() == 0) continue;
        QDir(inst.remessas()).removeRecursively();
        QDir().mkpath(inst.remessas());
        QFile::remove(inst.log());
        TelaComGatilhos tela;
        tela.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
        c.sabota(tela, acomp());
        GeradorSimulado gerador(*tdm, tela);
        gerador.consultaEntidade(1);
        const ResultadoGeracao r = gerador.executaGeracao(tela.e);
        QFile::setPermissions(acomp(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        EXPECT_EQ(r.situacao, SituacaoGeracao::Interrompida);
        EXPECT_TRUE(r.mensagem.contains(c.arquivoNaMensagem)) << r.mensagem.toStdString();
        EXPECT_TRUE(r.excecao);
        EXPECT_FALSE(r.compactado);
        EXPECT_TRUE(arquivosEm(inst.remessas(), QStringLiteral("*.ZIP")).isEmpty());
        EXPECT_TRUE(arquivosEm(inst.remessas(), QStringLiteral("*.zip")).isEmpty());
        EXPECT_FALSE(tela.mostrouSucesso());
        EXPECT_FALSE(gerador.arquivoAberto());
        EXPECT_TRUE(QFileInfo(inst.log()).isFile()); // the log is saved whatever the outcome
        // The run stopped there: CONSID, after ORGAO, was never written.
        EXPECT_FALSE(QFileInfo::exists(acomp() + QStringLiteral("CONSID.CSV")));
    }
}

TEST_F(Execucao, ErroDeUmaRotinaEncerraAExecucaoSemCompactar) {
    struct Caso {
        const char *nome;
        std::function<void(GeradorSimulado &)> falha;
        bool banco;
    } casos[] = {
        {"valor que não converte",
         [](GeradorSimulado &g) { g.gravaLinha(Registro().TF(2, "10").VL(14, QStringLiteral("1O,5"))); }, false},
        {"erro do banco",
         [](GeradorSimulado &g) { g.abreConsulta(QStringLiteral("SELECT NADA FROM TABELA_QUE_NAO_EXISTE"), g.CdsAux); }, true},
        {"erro de arquivo",
         [](GeradorSimulado &) { throw ErroArquivo(QStringLiteral("Erro ao gravar o arquivo \"X\": disco cheio."), QStringLiteral("X")); },
         false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(inst.remessas()).removeRecursively();
        QDir().mkpath(inst.remessas());
        TelaComGatilhos tela;
        tela.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
        GeradorSimulado gerador(*tdm, tela);
        gerador.consultaEntidade(1);
        gerador.escreve.erase(QStringLiteral("ORGAO"));
        gerador.antes = [&](const QString &nome) {
            if (nome != u"ORGAO") return;
            ASSERT_TRUE(gerador.abreArquivo());
            gerador.gravaLinha(QStringLiteral("10;02;"));
            gerador.registraErro(QStringLiteral("CNPJ DO ÓRGÃO"), QStringLiteral("NÃO INFORMADO"), false, QStringLiteral("INFORMAR"));
            c.falha(gerador);
        };
        const ResultadoGeracao r = gerador.executaGeracao(tela.e);
        EXPECT_EQ(r.situacao, SituacaoGeracao::Interrompida);
        EXPECT_FALSE(r.mensagem.isEmpty());
        if (c.banco) {
            try {
                std::rethrow_exception(r.excecao);
            } catch (const fb::ErroBanco &) {
            } catch (...) {
                ADD_FAILURE() << "not a database error";
            }
        }
        EXPECT_FALSE(r.compactado);
        EXPECT_TRUE(arquivosEm(inst.remessas(), QStringLiteral("*.ZIP")).isEmpty());
        EXPECT_FALSE(tela.mostrouSucesso());
        EXPECT_FALSE(tela.mostrou(QStringLiteral("Existem Arquivos Gerados com Erro!")));
        // What the stopped file held never takes the file's name; its row stays "Sendo Preenchido";
        // nothing after it ran.
        EXPECT_FALSE(QFileInfo::exists(acomp() + QStringLiteral("ORGAO.CSV")));
        EXPECT_FALSE(QFileInfo::exists(acomp() + QStringLiteral("ORGAO.CSV.gravando")));
        EXPECT_TRUE(QFileInfo(acomp() + QStringLiteral("IDE.CSV")).isFile());
        ASSERT_FALSE(tela.linhasArquivos.isEmpty());
        EXPECT_EQ(tela.linhasArquivos.last().arquivo, "ORGAO.CSV");
        EXPECT_EQ(tela.linhasArquivos.last().imagem, ImagemSendoPreenchido);
        EXPECT_EQ(gerador.chamadas.last(), "ORGAO");
        EXPECT_TRUE(tela.executando); // the operator's "Cancelar" ends it
        // The log saved holds the entry made before the error, and says the run was interrupted.
        Tabela log;
        carregaDataPacketArquivo(inst.log(), log);
        ASSERT_EQ(log.quantidade(), 2);
        EXPECT_EQ(log.texto(QStringLiteral("ARQUIVO")), "ORGAO");
        log.proximo();
        EXPECT_EQ(log.texto(QStringLiteral("ARQUIVO")), "GERACAO");
        EXPECT_EQ(log.texto(QStringLiteral("TIPOARQUIVO")), "GERAÇÃO INTERROMPIDA");
        EXPECT_TRUE(log.texto(QStringLiteral("DESCRICAO")).startsWith(QStringLiteral("A geração parou por um erro: ")));
        EXPECT_EQ(r.erros, 1);
    }
}

TEST_F(Execucao, CancelamentoRecusaOsArquivosSeguintesENaoCompacta) {
    TelaComGatilhos tela;
    tela.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
    GeradorSimulado gerador(*tdm, tela);
    gerador.consultaEntidade(1);
    gerador.antes = [&](const QString &nome) {
        if (nome == u"PESSOA") gerador.cancela();
    };
    const ResultadoGeracao r = gerador.executaGeracao(tela.e);
    EXPECT_EQ(r.situacao, SituacaoGeracao::Cancelada);
    EXPECT_FALSE(r.compactado);
    EXPECT_EQ(arquivosEm(acomp()), QStringList{QStringLiteral("IDE.CSV")});
    EXPECT_TRUE(tela.mensagens.isEmpty());
    EXPECT_FALSE(tela.executando);
    // The log of the cancelled run says so.
    Tabela log;
    carregaDataPacketArquivo(inst.log(), log);
    ASSERT_GT(log.quantidade(), 0);
    log.ultimo();
    EXPECT_EQ(log.texto(QStringLiteral("TIPOARQUIVO")), "GERAÇÃO CANCELADA");
}

TEST_F(Execucao, ReparaDadosCompletaCertidoesEDescricoesRepetidas) {
    sql(QStringLiteral("INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES (?, ?, ?)"),
        {QStringLiteral("009.001"), QStringLiteral("TINTA D'ÁGUA BRANCA"), QStringLiteral("LATA")});
    sql(QStringLiteral("INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES (?, ?, ?)"),
        {QStringLiteral("009.002"), QStringLiteral("TINTA D'ÁGUA BRANCA"), QStringLiteral("LATA")});
    sql(QStringLiteral("INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES (?, ?, ?)"),
        {QStringLiteral("009.003"), QStringLiteral("TINTA D'ÁGUA BRANCA"), QStringLiteral("GALÃO")});
    TelaComGatilhos tela;
    TdmGera2017 gerador(*tdm, tela);
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        gerador.reparaDados();
        Tabela certidoes;
        fb::Transacao tr(tdm->Conexao());
        fb::carregaTabela(tr, QStringLiteral("SELECT CODIGO, DESCR FROM DESFORCRC_PADRAO ORDER BY CODIGO"), {}, certidoes);
        ASSERT_EQ(certidoes.quantidade(), 4);
        QStringList descricoes;
        for (certidoes.primeiro(); !certidoes.eof(); certidoes.proximo()) {
            EXPECT_EQ(certidoes.inteiro(QStringLiteral("CODIGO")), certidoes.posicao() + 1);
            descricoes << certidoes.texto(QStringLiteral("DESCR"));
        }
        EXPECT_EQ(descricoes, QStringList({"CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS (CNDT)", "COMISSÃO DE VALORES MOBILIÁRIOS (CVM)",
                                           "CERTIDÃO DE REGULARIDADE DO INSS (INSS)", "CERTIDÃO DE REGULARIDADE DO FGTS (FGTS)"}));
        const auto descricao = [&](const char *produto) {
            return fb::escalar(tr, QStringLiteral("SELECT DISC1 FROM CADEST WHERE CADPRO = ?"), {QString::fromLatin1(produto)}).texto();
        };
        EXPECT_EQ(descricao("009.001"), "TINTA D'ÁGUA BRANCA - 009.001");
        EXPECT_EQ(descricao("009.002"), "TINTA D'ÁGUA BRANCA - 009.002");
        EXPECT_EQ(descricao("009.003"), "TINTA D'ÁGUA BRANCA"); // another unit: not a repetition
        EXPECT_EQ(descricao("003.001"), "CIMENTO PORTLAND 50KG - 003.001");
        EXPECT_EQ(descricao("001.001"), "PAPEL SULFITE A4 75G");
        tr.confirma();
    }
}

TEST_F(Execucao, InicioDoLogRecriaOArquivoVazio) {
    QFile velho(inst.log());
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("lixo de uma execução anterior");
    velho.close();
    TelaComGatilhos tela;
    TdmGera2017 gerador(*tdm, tela);
    gerador.NomeARQ = QStringLiteral("CTB");
    gerador.registraErro(QStringLiteral("A"), QStringLiteral("B"), false, QStringLiteral("C"));
    EXPECT_EQ(tela.texto(Rotulo::Erros), "1 Erro Encontrado.");
    gerador.iniciaLog();
    EXPECT_EQ(gerador.Log.erros(), 0);
    EXPECT_TRUE(gerador.Log.arquivosComEntradas().isEmpty());
    // Until the run ends, the log on disk says it has not: a run killed now leaves that behind.
    {
        Tabela emAndamento;
        carregaDataPacketArquivo(inst.log(), emAndamento);
        ASSERT_EQ(emAndamento.quantidade(), 1);
        EXPECT_EQ(emAndamento.texto(QStringLiteral("TIPOARQUIVO")), "GERAÇÃO NÃO CONCLUÍDA");
        EXPECT_EQ(emAndamento.texto(QStringLiteral("STATUS")), "ERRO");
    }
    gerador.salvaLog();
    EXPECT_EQ(gerador.Log.quantidade(), 0);
    Tabela log;
    carregaDataPacketArquivo(inst.log(), log);
    EXPECT_EQ(log.quantidade(), 0);
    ASSERT_EQ(log.campos().size(), 8);
    EXPECT_EQ(log.campos()[3].nome, "REGISTRO");
    EXPECT_EQ(log.campos()[3].tipo, TipoCampo::Inteiro);
    EXPECT_EQ(log.campos()[6].tipo, TipoCampo::Data);
    EXPECT_EQ(log.campos()[7].tipo, TipoCampo::Hora);
}

// --- The log's filter (no database) ------------------------------------------------------------------

TEST(LogValidacao, TextosDoFiltro) {
    struct Caso {
        int tipo;
        const char *arquivo;
        QString esperado;
    } casos[] = {
        {0, "TODOS", "(STATUS = 'ERRO') "},
        {1, "TODOS", "(STATUS = 'ADVERTENCIA') "},
        {2, "TODOS", ""},
        {3, "TODOS", ""},
        {1, "CTB", "(STATUS = 'ADVERTENCIA')  and (ARQUIVO = 'CTB') "},
        {0, "EMP", "(STATUS = 'ERRO')  and (ARQUIVO = 'EMP') "},
        {2, "EMP", " (ARQUIVO = 'EMP') "},
        {-1, "A'B", " (ARQUIVO = 'A''B') "},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(LogValidacao::textoFiltro(c.tipo, QString::fromLatin1(c.arquivo)), c.esperado) << c.tipo << " " << c.arquivo;
}

TEST(LogValidacao, FiltroAplicadoAoLog) {
    LogValidacao log;
    const auto entrada = [&](const char *arquivo, bool advertencia) {
        EXPECT_TRUE(log.registra(QString::fromLatin1(arquivo), 3, QStringLiteral("CAMPO"), QStringLiteral("PROBLEMA"), advertencia,
                                 QStringLiteral("DICA")));
    };
    entrada("CTB", false);
    entrada("CTB", true);
    entrada("EMP", true);
    entrada("A'B", false);
    struct Caso {
        int tipo;
        const char *arquivo;
        int linhas;
    } casos[] = {{0, "TODOS", 2}, {1, "TODOS", 2}, {2, "TODOS", 4}, {1, "CTB", 1}, {0, "EMP", 0}, {2, "A'B", 1}, {2, "EMP", 1}};
    for (const Caso &c : casos) {
        log.filtra(c.tipo, QString::fromLatin1(c.arquivo));
        EXPECT_EQ(log.CdsLog.quantidade(), c.linhas) << c.tipo << " " << c.arquivo;
    }
    EXPECT_EQ(log.quantidade(), 4);
    EXPECT_EQ(log.erros(), 2);
    EXPECT_EQ(log.advertencias(), 2);
    EXPECT_EQ(log.arquivosComEntradas(), QStringList({"CTB", "EMP", "A'B"}));
    // A stopped log (a cancelled run) keeps nothing more.
    log.para();
    EXPECT_FALSE(log.registra(QStringLiteral("CTB"), 1, QStringLiteral("C"), QStringLiteral("P"), false, QStringLiteral("D")));
    EXPECT_EQ(log.quantidade(), 4);
    EXPECT_EQ(log.erros(), 2);
    log.reinicia();
    EXPECT_EQ(log.quantidade(), 0);
    EXPECT_TRUE(log.registra(QStringLiteral("CTB"), 1, QStringLiteral("C"), QStringLiteral("P"), false, QStringLiteral("D")));
}

TEST(LogValidacao, GravacaoCurtaEhErroEOLogAnteriorFica) {
    // The file-size limit of the process makes the write fail (EFBIG) as a full disk does (ENOSPC): the save
    // raises, the log saved before is whole, and no temporary file is left behind.
    QTemporaryDir dir;
    const QString caminho = dir.filePath(ArquivoLogErros);
    LogValidacao anterior;
    anterior.registra(QStringLiteral("EMP"), 2, QStringLiteral("CAMPO"), QStringLiteral("PROBLEMA"), false, QStringLiteral("DICA"));
    anterior.salva(caminho);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();

    LogValidacao grande;
    for (int i = 0; i < 50; ++i)
        grande.registra(QStringLiteral("CTB"), i, QStringLiteral("CAMPO"), QString(100, u'x'), false, QStringLiteral("DICA"));
    bool falhou = false;
    {
        LimiteTamanhoArquivo discoCheio(4096);
        try {
            grande.salva(caminho);
        } catch (const ErroArquivo &) {
            falhou = true;
        }
    }

    EXPECT_TRUE(falhou);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({ArquivoLogErros}));
}

// A product the run's files named, registered after the month, is sent by ITEM and marked as sent on the
// first day of the month only when the remittance is whole: a run stopped by an error or cancelled after
// ITEM marks nothing, so that the next run sends the product again.
namespace {

class GeradorItens : public GeradorSimulado {
public:
    using GeradorSimulado::GeradorSimulado;
    std::function<void()> depoisDoItem;

protected:
    void chamaRotina(const catalogo::Arquivo &arquivo) override {
        if (arquivo.nomeArquivo() != u"ITEM") {
            GeradorSimulado::chamaRotina(arquivo);
            return;
        }
        listaItensRemessa << QStringLiteral("099.001");
        TdmGera2017::chamaRotina(arquivo);
        if (depoisDoItem) depoisDoItem();
    }
};

struct CasoMarcaItem {
    const char *nome;
    SituacaoGeracao situacao;
    const char *enviado; // ENVIADO_TCE afterwards
};

} // namespace

TEST_F(Execucao, ItemRegistradoDepoisSoEMarcadoComARemessaCompleta) {
    sql(QStringLiteral("INSERT INTO CADEST (CADPRO, DISC1, UNID1, DTAINSERE) VALUES (?, ?, ?, ?)"),
        {QStringLiteral("099.001"), QStringLiteral("CADEIRA GIRATORIA"), QStringLiteral("UN"), Valor(QDateTime(QDate(2017, 6, 10), QTime(9, 0)))});
    const CasoMarcaItem casos[] = {
        {"interrompida", SituacaoGeracao::Interrompida, ""},
        {"cancelada", SituacaoGeracao::Cancelada, ""},
        {"concluida", SituacaoGeracao::Concluida, "01/05/2017"},
    };
    for (const CasoMarcaItem &c : casos) {
        SCOPED_TRACE(c.nome);
        TelaComGatilhos tela;
        tela.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
        GeradorItens gerador(*tdm, tela);
        if (c.situacao == SituacaoGeracao::Interrompida) gerador.depoisDoItem = [] { throw std::runtime_error("disco cheio"); };
        if (c.situacao == SituacaoGeracao::Cancelada) gerador.depoisDoItem = [&] { gerador.cancela(); };
        const ResultadoGeracao r = gerador.executaGeracao(tela.e);
        EXPECT_EQ(r.situacao, c.situacao) << r.mensagem.toStdString();
        QFile item(acomp() + QStringLiteral("ITEM.CSV"));
        if (c.situacao != SituacaoGeracao::Cancelada) {
            ASSERT_TRUE(item.open(QIODevice::ReadOnly));
            EXPECT_TRUE(item.readAll().contains("10;099001;CADEIRA GIRATORIA;UN;1; ;"));
        }
        fb::Transacao tr(tdm->Conexao());
        EXPECT_EQ(fb::escalar(tr, QStringLiteral("SELECT ENVIADO_TCE FROM CADEST WHERE CADPRO = '099.001'")).texto(),
                  QString::fromLatin1(c.enviado));
    }
}

// The end of a run says what is on disk: a validation log that cannot be saved (its folder moved, a full
// disk) ends the run before the archive is made, so the earlier archive stays, "no archive" is true and no
// product is marked as sent.
TEST_F(Execucao, LogQueNaoSeGravaNoFimNaoTrocaOArquivoCompactadoNemMarcaItens) {
    {
        TelaComGatilhos tela;
        tela.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
        GeradorSimulado gerador(*tdm, tela);
        ASSERT_TRUE(gerador.executaGeracao(tela.e).compactado);
    }
    QFile zip(zipMaio());
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    const QByteArray anterior = zip.readAll();
    zip.close();
    sql(QStringLiteral("INSERT INTO CADEST (CADPRO, DISC1, UNID1, DTAINSERE) VALUES (?, ?, ?, ?)"),
        {QStringLiteral("099.001"), QStringLiteral("CADEIRA GIRATORIA"), QStringLiteral("UN"), Valor(QDateTime(QDate(2017, 6, 10), QTime(9, 0)))});

    TelaComGatilhos tela;
    tela.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
    GeradorItens gerador(*tdm, tela);
    // The log's place taken by a folder once the last file is written: the log's save at the end fails.
    gerador.depoisDoItem = [&] {
        QFile::remove(inst.log());
        QDir().mkpath(inst.log() + QStringLiteral("/x"));
    };
    const ResultadoGeracao r = gerador.executaGeracao(tela.e);
    EXPECT_EQ(r.situacao, SituacaoGeracao::Interrompida) << r.mensagem.toStdString();
    EXPECT_FALSE(r.compactado);
    EXPECT_FALSE(tela.mostrouSucesso());
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    EXPECT_TRUE(zip.readAll() == anterior) << "the earlier archive was replaced";
    EXPECT_EQ(arquivosEm(acomp(), QStringLiteral("*.ZIP")), QStringList{QStringLiteral("AM_01338_02_05_2017.ZIP")});
    fb::Transacao tr(tdm->Conexao());
    EXPECT_EQ(fb::escalar(tr, QStringLiteral("SELECT ENVIADO_TCE FROM CADEST WHERE CADPRO = '099.001'")).texto(), QString());
}

// The planning archive carries no organ ("IP_01338_2017" for every entity): the chamber's run into the
// folder that holds the city hall's remittance replaces it only with the clerk's yes (the screen asks,
// naming both; the command line needs --substitui). The same entity again is never asked.
TEST_F(Execucao, RemessaDeOutraEntidadeSoESubstituidaComOSimDoEscriturario) {
    const QString instr = inst.remessas() + QStringLiteral("/INSTR_PLAN/");
    const QString registro = instr + QStringLiteral(".IP_01338_2017.remessa");
    const auto dono = [&] {
        QFile f(registro);
        return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed() : QByteArray();
    };
    struct Caso {
        const char *nome;
        int entidade;
        bool interativo;
        BotaoMensagem resposta;
        bool substitui;
        bool pergunta;     // the question is shown
        bool substituida;  // the run goes on and the record names the new entity
    } casos[] = {
        {"tela, Sim", 2, true, BotaoMensagem::Sim, false, true, true},
        {"tela, Não", 2, true, BotaoMensagem::Nao, false, true, false},
        {"linha de comando", 2, false, BotaoMensagem::Sim, false, false, false},
        {"linha de comando com --substitui", 2, false, BotaoMensagem::Nao, true, false, true},
        {"a mesma entidade", 1, true, BotaoMensagem::Nao, false, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(inst.remessas()).removeRecursively();
        QDir().mkpath(inst.remessas());
        {
            TelaComGatilhos tela;
            tela.escolhe(TipoGeracao::InstrumentosPlanejamento, -1, inst.remessas());
            tela.e.lrf = 1;
            GeradorSimulado gerador(*tdm, tela);
            ASSERT_TRUE(gerador.executaGeracao(tela.e).compactado);
        }
        ASSERT_EQ(dono(), "ENTIDADE;1");
        const QDateTime ide = QFileInfo(instr + QStringLiteral("IDE.CSV")).lastModified();

        TelaComGatilhos tela;
        tela.escolhe(TipoGeracao::InstrumentosPlanejamento, -1, inst.remessas());
        tela.e.lrf = 1;
        tela.e.entidade = c.entidade;
        tela.e.interativo = c.interativo;
        tela.e.substituiOutraEntidade = c.substitui;
        tela.resposta = c.resposta;
        GeradorSimulado gerador(*tdm, tela);
        QThread::msleep(20); // a rewritten file gets a later time
        const ResultadoGeracao r = gerador.executaGeracao(tela.e);

        bool perguntou = false;
        for (const auto &m : tela.mensagens)
            if (m.tipo == TipoMensagem::Confirmacao) {
                perguntou = true;
                EXPECT_TRUE(m.texto.contains(QStringLiteral("1 - PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"))) << m.texto.toStdString();
                EXPECT_TRUE(m.texto.contains(QStringLiteral("2 - CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO"))) << m.texto.toStdString();
            }
        EXPECT_EQ(perguntou, c.pergunta);
        if (c.substituida) {
            EXPECT_TRUE(r.compactado) << r.mensagem.toStdString();
            EXPECT_EQ(dono(), "ENTIDADE;" + QByteArray::number(c.entidade));
        } else {
            EXPECT_EQ(r.situacao, SituacaoGeracao::Recusada);
            EXPECT_EQ(r.foco, QStringLiteral("Edpasta"));
            EXPECT_TRUE(r.mensagem.contains(QStringLiteral("1 - PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"))) << r.mensagem.toStdString();
            if (!c.interativo) {
                EXPECT_TRUE(r.mensagem.contains(QStringLiteral("--substitui"))) << r.mensagem.toStdString();
            }
            EXPECT_EQ(dono(), "ENTIDADE;1");
            EXPECT_EQ(QFileInfo(instr + QStringLiteral("IDE.CSV")).lastModified(), ide) << "a file of the city hall was rewritten";
        }
    }
}

// The organ code goes into the archive's name and IDE: a code with letters is refused naming the entity,
// never turned into "00" or into its digits alone.
TEST_F(Execucao, CodigoDoOrgaoNaoNumericoERecusado) {
    struct Caso {
        const char *codigo;
        bool aceito;
    } casos[] = {{"AB", false}, {"0X", false}, {"2-", false}, {" 2", true}, {"02", true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        QDir(inst.remessas()).removeRecursively();
        QDir().mkpath(inst.remessas());
        sql(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = ? WHERE EMPRESA = 1"), {QString::fromLatin1(c.codigo)});
        TelaComGatilhos tela;
        tela.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
        GeradorSimulado gerador(*tdm, tela);
        const ResultadoGeracao r = gerador.executaGeracao(tela.e);
        if (c.aceito) {
            EXPECT_TRUE(r.compactado) << r.mensagem.toStdString();
            EXPECT_TRUE(QFileInfo::exists(zipMaio()));
            continue;
        }
        EXPECT_EQ(r.situacao, SituacaoGeracao::Recusada);
        EXPECT_TRUE(r.mensagem.contains(QStringLiteral("PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"))) << r.mensagem.toStdString();
        EXPECT_TRUE(r.mensagem.contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.codigo)))) << r.mensagem.toStdString();
        EXPECT_TRUE(arquivosEm(inst.remessas()).isEmpty());
    }
}

// A lock left by a run on another computer (switched off mid-run) never expires by itself: the refusal
// names the computer, the process and the time and says how to release it; the screen offers to release
// it, and a Sim lets the run go on.
TEST_F(Execucao, TravaDeOutroComputadorDizQuemEComoLiberar) {
    const QString travaLog = inst.log() + QStringLiteral(".lock");
    const QString travaPasta = inst.remessas() + QStringLiteral("/.ACOMP_MENS.lock");
    struct Caso {
        const char *nome;
        QString trava;
        bool interativo;
        BotaoMensagem resposta;
        bool gera;
    } casos[] = {
        {"log, tela, Não", travaLog, true, BotaoMensagem::Nao, false},
        {"log, linha de comando", travaLog, false, BotaoMensagem::Sim, false},
        {"pasta, linha de comando", travaPasta, false, BotaoMensagem::Sim, false},
        {"log, tela, Sim", travaLog, true, BotaoMensagem::Sim, true},
        {"pasta, tela, Sim", travaPasta, true, BotaoMensagem::Sim, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(inst.remessas()).removeRecursively();
        QDir().mkpath(inst.remessas());
        {
            QFile f(c.trava);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("4242\nsicom-gui\nCAIXA-DO-SETOR-07\n");
        }
        TelaComGatilhos tela;
        tela.escolhe(TipoGeracao::AcompanhamentoMensal, 4, inst.remessas());
        tela.e.interativo = c.interativo;
        tela.resposta = c.resposta;
        GeradorSimulado gerador(*tdm, tela);
        const ResultadoGeracao r = gerador.executaGeracao(tela.e);
        if (c.gera) {
            EXPECT_TRUE(r.compactado) << r.mensagem.toStdString();
            EXPECT_FALSE(QFileInfo::exists(c.trava));
            continue;
        }
        EXPECT_EQ(r.situacao, SituacaoGeracao::Recusada);
        for (const QString &parte : {QStringLiteral("processo 4242 (sicom-gui) no computador CAIXA-DO-SETOR-07, desde "),
                                     QStringLiteral("sicom destrava \"") + c.trava + u'"'})
            EXPECT_TRUE(r.mensagem.contains(parte)) << r.mensagem.toStdString();
        EXPECT_TRUE(QFileInfo::exists(c.trava));
        EXPECT_TRUE(arquivosEm(inst.remessas(), QStringLiteral("*.CSV")).isEmpty());
        QFile::remove(c.trava);
    }
}
