/*
 * Command-line front end: executa() matches the first word to a command, and each command parses
 * its options with Argumentos, checks them, opens the installation (TDM) from the INI file and
 * runs the matching engine. Result paths go to stdout, while progress, messages and errors go to
 * stderr through two shared streams. Exit codes are 0 for success, 1 for a result with logged
 * errors or warnings, 2 for invalid input, refusal, interruption or cancellation, and 3 for an
 * incomplete remittance. Configuration, database and standard exceptions thrown by any command are
 * caught once in executa and turned into exit code 2. The log and report commands work only when
 * the GUI headers were available at build time.
 */
#include "cli/comandos.h"

#include "cli/telaterminal.h"
#include "data/fb.h"
#include "data/gravacaosql.h"
#include "data/tdm.h"
#include "demo/demo.h"
#include "engine/gerador.h"
#include "engine/listas.h"
#include "engine/trava.h"
#include "engine/verifica_remessa.h"
#include "siace/siace.h"

#if __has_include(<QGuiApplication>)
#include "reports/lista.h"
#include "reports/logerros.h"
// Defined only when the GUI header exists; without it, log and relatorio exit with code 2.
#define SICOM_COM_RELATORIOS 1
#endif

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>

namespace cli {

namespace {

// A single stdout stream shared by every command, built on first use.
QTextStream &saida() {
    static QTextStream s(stdout);
    return s;
}

QTextStream &erro() {
    static QTextStream s(stderr);
    return s;
}

// The placeholder @RELATORIOS@ is replaced at run time by the list of report names.
const char *AJUDA_GERAL =
    "sicom - gerador das remessas SICOM (TCE/MG) a partir da base de dados do exercício\n"
    "\n"
    "Uso: sicom COMANDO [opções]\n"
    "\n"
    "Comandos:\n"
    "  gerar    gera uma remessa, como o botão \"Iniciar Geração\" do Gerador CSV\n"
    "  siace    gera os arquivos do SIACE/LRF (TCE/MG) de um bimestre, como o botão \"Gerar Arquivos\"\n"
    "           do Gerador de Arquivos SIACE/LRF\n"
    "  log      imprime em PDF o log de erros da última geração (LOG_ERROS.XML)\n"
    "  relatorio imprime em PDF os anexos do ensino, da saúde, do pessoal e do FUNDEB e os\n"
    "           demonstrativos dos créditos adicionais (Resolução 012/2016)\n"
    "  demo     cria a instalação de demonstração (município fictício 1338) e gera a remessa mensal\n"
    "           de maio de 2017 da prefeitura (entidade 1) em <pasta>/remessas\n"
    "  info     conecta à base de dados do exercício de um TARV.INI e mostra a instalação\n"
    "  destrava libera a trava deixada por uma geração que não terminou (computador desligado no meio\n"
    "           dela): sicom destrava ARQUIVO.lock [--forca]\n"
    "  verifica confere uma remessa (pasta, arquivo compactado .ZIP ou arquivo .CSV) com o leiaute\n"
    "           do TCE: sicom verifica CAMINHO [--tipo TIPO]\n"
    "  versao   mostra a versão do programa\n"
    "\n"
    "Opções de gerar:\n"
    "  --ini ARQUIVO        o TARV.INI da instalação (padrão: TARV.INI na pasta do programa)\n"
    "  --entidade N         número da entidade contábil (EMPRESA de TABEMPRESA); obrigatória\n"
    "  --municipio CODIGO   código do município no TCE, como 1338 (ABADIA DOS DOURADOS)\n"
    "  --tipo TIPO          tipo de geração: mensal (ACOMPANHAMENTO MENSAL), planejamento\n"
    "                       (INSTRUMENTOS DE PLANEJAMENTO), inclusao (INCLUSÃO DE PROGRAMAS),\n"
    "                       balancete (BALANCETE CONTÁBIL) ou dcasp (DEMONSTRAÇÕES CONTÁBEIS)\n"
    "  --mes MM             mês de referência, 01 a 12, ou 13 (encerramento do exercício)\n"
    "  --pasta DIR          pasta onde os arquivos serão gravados (a subpasta do tipo é criada nela)\n"
    "  --lrf 1|2            relatório da LRF: 1 - SEMESTRAL, 2 - NÃO SEMESTRAL (instrumentos de\n"
    "                       planejamento de municípios com menos de 50.000 habitantes)\n"
    "  --teste              ambiente de teste (identificação de teste do TCE)\n"
    "  --apenas-log         gera apenas o log de erros: nenhum arquivo é gravado na pasta\n"
    "  --zipar              \"Zipar Arquivos Gerados?\": apaga os .CSV gerados depois de compactados\n"
    "  --nao-exportar-licitacao\n"
    "                       \"Não Exportar Nº de Licitação nos Empenhos\"\n"
    "  --substitui          substitui a remessa de outra entidade com o mesmo nome de arquivo compactado\n"
    "                       na pasta (planejamento, inclusao e --teste não têm o órgão no nome); sem ela\n"
    "                       a geração é recusada e nada é gravado\n"
    "  --grava-sql ARQUIVO  grava em ARQUIVO os comandos SQL que a geração executa (para repete-sql)\n"
    "  --tempos             mostra ao fim onde foi o tempo da geração: preparo, consultas, gravação,\n"
    "                       leiaute, log, demais trabalhos das rotinas e final (compactação)\n"
    "  --data-geracao DD/MM/AAAA\n"
    "                       data de geração gravada na remessa (padrão: hoje); para repetir uma remessa\n"
    "  Todos os arquivos do tipo são gerados. O progresso aparece em stderr; o caminho do arquivo\n"
    "  compactado (.ZIP) é impresso em stdout. Ctrl+C cancela: os arquivos seguintes não são gerados\n"
    "  e nenhum arquivo compactado é feito.\n"
    "\n"
    "Opções de siace:\n"
    "  --ini ARQUIVO        o TARV.INI da instalação (padrão: TARV.INI na pasta do programa)\n"
    "  --entidade N         número da entidade contábil (EMPRESA de TABEMPRESA); obrigatória\n"
    "  --bimestre B         bimestre do exercício, 1 a 6; obrigatória\n"
    "  --pasta DIR          pasta onde os arquivos .TXT serão gravados; obrigatória\n"
    "  --itens A,B,...      os arquivos a gerar, sem extensão (padrão: os treze): DESPESATOTALPESSOALPE,\n"
    "                       DESPESACORRENTE, DESPESACAPITAL, DESPFUNCAOSUBFUNCAO, RECEITAPREV, DESPESAPREV,\n"
    "                       ESPECIFPREV, PROJECAOATUARIAL, METAARRECADACAO, RECEITACORRENTE, RECEITACAPITAL,\n"
    "                       RECEITAINTRA, DEDUCAORECEITA\n"
    "  Os caminhos dos arquivos gravados são impressos em stdout; sai com 0 quando a geração foi\n"
    "  concluída, com 1 quando foi concluída sem algum arquivo escolhido (RECEITAPREV e DESPESAPREV\n"
    "  sem os anexos do RREO de cada mês; o motivo sai em stderr) e com 2 em argumentos inválidos ou\n"
    "  geração interrompida por erro ou cancelada.\n"
    "  Ctrl+C cancela: o arquivo em gravação é removido e os seguintes não são gerados.\n"
    "\n"
    "Opções de log:\n"
    "  --ini ARQUIVO        o TARV.INI da instalação\n"
    "  --pdf ARQUIVO        o PDF a gravar (obrigatória)\n"
    "\n"
    "Opções de relatorio:\n"
    "  --ini ARQUIVO        o TARV.INI da instalação\n"
    "  --entidade N         entidade do cabeçalho e da análise de superavit; obrigatória\n"
    "  --relatorio NOME     o relatório (abaixo), ou todos\n"
    "  --de MM --ate MM     período: do primeiro dia do mês --de ao último do mês --ate (padrão:\n"
    "                       01 a 12); o fim do período é a data da análise de superavit\n"
    "  --pdf ARQUIVO        o PDF a gravar (um relatório)\n"
    "  --pasta DIR          com --relatorio todos: a pasta onde cada relatório é gravado (NOME.pdf)\n"
    "  --ensino VALOR       restos a pagar de exerc. ant. sem disponibilidade de caixa pagos no\n"
    "  --saude VALOR        exercício atual (H) do ensino e da saúde, como 1234,56 (padrão: 0)\n"
    "  --consolidado        análise de superavit de todas as entidades\n"
    "  Relatórios:\n"
    "@RELATORIOS@"
    "\n"
    "Opções de demo:\n"
    "  --pasta DIR          pasta da instalação (padrão: ./demo-sicom)\n"
    "  --escala N           volume de movimento: 1 é a demonstração; cada unidade acima de 1 acrescenta\n"
    "                       um bloco de movimento de cidade média (medições de desempenho)\n"
    "  --recriar            apaga e recria as bases de dados que já existirem na pasta\n"
    "\n"
    "Opções de repete-sql:\n"
    "  --ini ARQUIVO        o TARV.INI da instalação (usuário e senha da base de dados)\n"
    "  --arquivo ARQUIVO    os comandos gravados por gerar --grava-sql (obrigatória)\n"
    "  --detalhe            mostra em stderr o tempo e as linhas de cada comando\n"
    "  Os comandos rodam numa só transação, desfeita no fim: as linhas que eles gravam não ficam na base.\n"
    "  Fica o que a base de dados não desfaz: os geradores (GEN_ID, NEXT VALUE FOR) avançados pelos\n"
    "  comandos e pelos gatilhos das tabelas em que eles gravam. Um arquivo com comando que confirmaria\n"
    "  ou gravaria fora dessa transação (COMMIT, ROLLBACK, SAVEPOINT, SET TRANSACTION, IN/WITH AUTONOMOUS\n"
    "  TRANSACTION, EXECUTE STATEMENT) é recusado inteiro antes de qualquer execução. Para não alterar\n"
    "  nada, repita os comandos numa cópia da base de dados.\n"
    "\n"
    "Opções de verifica:\n"
    "  --tipo TIPO          tipo da remessa (mensal, planejamento, inclusao, balancete, dcasp); sem ela,\n"
    "                       o tipo vem do nome do arquivo compactado (AM_..., IP_...), do nome da pasta\n"
    "                       (ACOMP_MENS, INSTR_PLAN...) ou dos arquivos encontrados\n"
    "  Confere cada linha de cada arquivo (tipo de registro, quantidade de campos, largura, números,\n"
    "  datas, caracteres, fim de linha CR LF, registro 99) e o conjunto de arquivos da remessa; os\n"
    "  problemas saem em stdout, com arquivo, linha, registro e campo. Sai com 0 sem problemas, 1 com\n"
    "  problemas e 2 quando a remessa não pode ser lida (arquivo compactado danificado ou que não é\n"
    "  ZIP, arquivo que não está em Windows-1252, caminho inexistente).\n"
    "\n"
    "Opções de destrava:\n"
    "  ARQUIVO.lock         a trava que a mensagem da geração recusada indica (pasta da remessa ou\n"
    "                       pasta do log de erros)\n"
    "  --forca              libera sem perguntar; sem ela, mostra quem tem a trava e pede confirmação (s/N)\n"
    "  A trava de um processo ainda em andamento neste computador nunca é liberada.\n"
    "\n"
    "Opções de info:\n"
    "  --ini ARQUIVO        o TARV.INI da instalação (padrão: TARV.INI na pasta do programa)\n"
    "\n"
    "A conta da base de dados vem de TARV.INI (chaves Usuario_BD, Senha_BD, Papel_BD da seção [TARV])\n"
    "ou das variáveis SICOM_DB_USER, SICOM_DB_PASSWORD, SICOM_DB_ROLE; a sessão do sistema, de\n"
    "TARV_EMPRESA, TARV_USUARIO e TARV_CODIGO.\n"
    "\n"
    "Códigos de saída:\n"
    "  0  sucesso (gerar: remessa compactada, ou log gerado, sem erros)\n"
    "  1  a geração registrou erros no log (os arquivos e o arquivo compactado foram gerados)\n"
    "  2  argumentos inválidos, verificação recusada (mesma mensagem da tela), geração interrompida\n"
    "     por erro ou cancelada, ou arquivo compactado não gerado\n"
    "  3  remessa incompleta: o tipo tem arquivos que este programa não gera; os demais\n"
    "     arquivos ficam na pasta, mas nenhum arquivo compactado é feito\n"
    "  demo sai com 0 quando a remessa de demonstração foi gerada (seus dados têm erros de propósito).\n";

// The help text with the names of the printed reports.
QString ajuda() {
    QString lista;
#ifdef SICOM_COM_RELATORIOS
    // A negative field width left-aligns the report name in ten characters, so the descriptions
    // line up in one column.
    for (const auto &n : relatorios::nomesRelatorios()) lista += QStringLiteral("    %1 %2\n").arg(n.first, -10).arg(n.second);
#endif
    return QString::fromUtf8(AJUDA_GERAL).replace(QStringLiteral("@RELATORIOS@"), lista);
}

// Options "--name value" and flags "--name"; anything else is an error.
struct Argumentos {
    // Each option name maps to its value, and a flag maps to "1". A repeated option keeps its last
    // value.
    std::map<QString, QString> valores;
    QString problema;

    // A value option takes the next token whatever it is, even one that starts with "--". Parsing
    // stops at the first problem, and the values read up to that point stay stored.
    Argumentos(const QStringList &lista, const QStringList &comValor, const QStringList &flags) {
        for (int i = 0; i < lista.size(); ++i) {
            const QString &a = lista[i];
            if (comValor.contains(a)) {
                // An option given last with no value after it is an error instead of an empty
                // value.
                if (i + 1 >= lista.size()) { problema = QStringLiteral("A opção %1 precisa de um valor.").arg(a); return; }
                valores[a] = lista[++i];
            } else if (flags.contains(a)) {
                valores[a] = QStringLiteral("1");
            } else {
                problema = QStringLiteral("Opção desconhecida: %1").arg(a);
                return;
            }
        }
    }
    bool tem(const QString &k) const { return valores.count(k) > 0; }
    QString valor(const QString &k, const QString &padrao = {}) const {
        auto it = valores.find(k);
        return it == valores.end() ? padrao : it->second;
    }
};

// Prints the message on stderr and returns 2, the exit code for invalid arguments and refused
// runs.
int falha(const QString &mensagem) {
    erro() << mensagem << Qt::endl;
    return 2;
}

// Prints what the installation of a TARV.INI holds: the year's database and its entities.
int mostraInstalacao(TDM &tdm) {
    fb::Banco &banco = tdm.Conexao();
    Tabela &cliente = tdm.CdsCliente();
    saida() << "Base de dados: " << banco.caminho() << Qt::endl;
    if (!cliente.vazio())
        saida() << "Cliente: " << cliente.texto(QStringLiteral("CLNT1")) << " - exercício "
                << cliente.texto(QStringLiteral("MEXER")) << Qt::endl;
    Tabela entidades;
    // Reads the entities on the connection's default transaction, and the next line commits that
    // transaction after the read.
    fb::carregaTabela(banco.transacaoPadrao(), QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP FROM TABEMPRESA ORDER BY EMPRESA"), {}, entidades);
    banco.confirmaPadrao();
    for (entidades.primeiro(); !entidades.eof(); entidades.proximo())
        saida() << "  Entidade " << entidades.texto(QStringLiteral("EMPRESA")) << ": "
                << entidades.texto(QStringLiteral("NOME")) << " (órgão " << entidades.texto(QStringLiteral("CODAUDESP")).trimmed()
                << ")" << Qt::endl;
    saida().flush();
    return 0;
}

// --- gerar -------------------------------------------------------------------------------------------

// Reads the options of `gerar` into the run's choices; an empty text when they are valid, else what is
// wrong. An option left out leaves its choice empty, so that the run refuses it with the screen's own
// message. Every file of the kind is chosen.
QString leEscolhas(const Argumentos &a, EscolhasGeracao &e) {
    // Only --entidade is required here. The other choices stay empty when left out, so that the
    // generation run refuses them with its own messages.
    bool ok = false;
    if (!a.tem(QStringLiteral("--entidade"))) return QStringLiteral("Informe a entidade contábil: --entidade N.");
    e.entidade = a.valor(QStringLiteral("--entidade")).trimmed().toInt(&ok);
    if (!ok) return QStringLiteral("Entidade inválida: \"%1\" não é um número inteiro.").arg(a.valor(QStringLiteral("--entidade")));

    if (a.tem(QStringLiteral("--municipio"))) {
        const QString texto = a.valor(QStringLiteral("--municipio")).trimmed();
        const int codigo = texto.toInt(&ok);
        // A code that is not a number, or is not in the municipality list, gives the same
        // "unknown" message.
        const auto posicao = ok ? listas::posicaoDoMunicipio(codigo) : std::nullopt;
        if (!posicao) return QStringLiteral("Município desconhecido: \"%1\" (informe o código do TCE, como 1338).").arg(texto);
        e.municipio = *posicao;
    }
    if (a.tem(QStringLiteral("--tipo"))) {
        const QString texto = a.valor(QStringLiteral("--tipo")).trimmed();
        e.tipo = listas::tipoPorPalavra(texto);
        if (!e.tipo)
            return QStringLiteral("Tipo de geração desconhecido: \"%1\" (mensal, planejamento, inclusao, balancete ou dcasp).").arg(texto);
    }
    if (a.tem(QStringLiteral("--mes"))) {
        QString texto = a.valor(QStringLiteral("--mes")).trimmed();
        // A single digit gets a leading zero, so "5" is looked up as "05".
        if (texto.size() == 1) texto.prepend(u'0');
        const auto mes = listas::posicaoDoMes(texto);
        if (!mes) return QStringLiteral("Mês inválido: \"%1\" (01 a 12, ou 13).").arg(a.valor(QStringLiteral("--mes")));
        // The month number is the list position plus one.
        e.mes = *mes + 1;
    }
    if (a.tem(QStringLiteral("--lrf"))) {
        const QString texto = a.valor(QStringLiteral("--lrf")).trimmed();
        if (texto == u"1") e.lrf = 1;
        else if (texto == u"2") e.lrf = 2;
        else return QStringLiteral("Opção da LRF inválida: \"%1\" (1 - SEMESTRAL ou 2 - NÃO SEMESTRAL).").arg(texto);
    }
    if (a.tem(QStringLiteral("--data-geracao"))) {
        const QString texto = a.valor(QStringLiteral("--data-geracao")).trimmed();
        const QDate data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!data.isValid()) return QStringLiteral("Data de geração inválida: \"%1\" (DD/MM/AAAA).").arg(texto);
        e.dataGeracao = data;
    }
    e.pasta = a.valor(QStringLiteral("--pasta"));
    // A non-blank folder becomes an absolute, cleaned path. A blank one is stored unchanged, so
    // the run can refuse it.
    if (!e.pasta.trimmed().isEmpty()) e.pasta = QDir::cleanPath(QDir(e.pasta).absolutePath());
    e.ambienteTeste = a.tem(QStringLiteral("--teste"));
    e.apenasLog = a.tem(QStringLiteral("--apenas-log"));
    e.zipar = a.tem(QStringLiteral("--zipar"));
    e.naoExportarLicitacao = a.tem(QStringLiteral("--nao-exportar-licitacao"));
    // Non-interactive, so the run does not wait for answers from a screen.
    e.interativo = false;
    e.substituiOutraEntidade = a.tem(QStringLiteral("--substitui"));
    // Every file of the chosen type is selected; the command line has no option to pick single
    // files.
    e.escolheTodosOsArquivos();
    return {};
}

struct SaidaGeracao {
    // Starts at 2, so a return before the run finishes reports failure.
    int codigo = 2;
    ResultadoGeracao resultado;
};

// Runs one remittance as the generation screen does, with the command line's screen.
SaidaGeracao executaGeracao(TDM &tdm, const EscolhasGeracao &e, bool mostraTempos = false) {
    SaidaGeracao s;
    // The second argument tells the screen whether stderr is a terminal.
    TelaTerminal tela(erro(), ::isatty(::fileno(stderr)) == 1);
    TdmGera2017 gerador(tdm, tela);

    const DadosEntidade entidade = gerador.consultaEntidade(e.entidade);
    if (!entidade.encontrada) {
        s.codigo = falha(QStringLiteral("Entidade %1 não encontrada na base de dados do exercício.").arg(e.entidade));
        return s;
    }
    erro() << "Entidade " << e.entidade << ": " << entidade.nome << Qt::endl;
    if (entidade.faltaResponsavelLicitacao) tela.mostraMensagem(AvisoResponsaveisLicitacao, TipoMensagem::Advertencia);

    // The Ctrl+C handler is installed only after the entity is found, and the screen's callback
    // sends the cancellation to the generator.
    TelaTerminal::instalaCancelamento();
    tela.aoCancelar = [&gerador] { gerador.cancela(); };
    s.resultado = gerador.executaGeracao(e);
    tela.limpaLinha();
    if (mostraTempos) {
        erro() << "Tempos: " << gerador.tempos.resumo() << Qt::endl << "Arquivos mais demorados:" << Qt::endl;
        for (const QString &linha : gerador.tempos.arquivosMaisDemorados(10)) erro() << "  " << linha << Qt::endl;
    }
    const ResultadoGeracao &r = s.resultado;

    // Refused, interrupted and cancelled runs return 2 before the error and warning counts are
    // printed.
    switch (r.situacao) {
    case SituacaoGeracao::Recusada:
        // The check's message was shown by the run.
        s.codigo = 2;
        return s;
    case SituacaoGeracao::Interrompida:
        erro() << "Erro: " << r.mensagem << Qt::endl
               << "A geração foi interrompida; nenhum arquivo compactado foi gerado." << Qt::endl;
        s.codigo = 2;
        return s;
    case SituacaoGeracao::Cancelada:
        erro() << "Processo Cancelado!" << Qt::endl;
        s.codigo = 2;
        return s;
    case SituacaoGeracao::Incompleta:
    case SituacaoGeracao::Concluida: break;
    }
    erro() << QStringLiteral("%1 erro(s) e %2 advertência(s) registrados; log: %3")
                  .arg(r.erros)
                  .arg(r.advertencias)
                  .arg(gerador.arquivoLog())
           << Qt::endl;
    // An incomplete type returns 3 after the counts, and it does not print the archive path.
    if (r.situacao == SituacaoGeracao::Incompleta) {
        s.codigo = 3;
        return s;
    }
    if (r.compactado) saida() << r.arquivoZip << Qt::endl;
    // Without a ZIP the exit code is 2, unless only the log was asked for. Otherwise logged errors
    // give 1: for example, --apenas-log with 3 errors gives 1.
    if (!e.apenasLog && !r.compactado) s.codigo = 2;
    else s.codigo = r.erros > 0 ? 1 : 0;
    return s;
}

int comandoGerar(const QStringList &args) {
    Argumentos a(args,
                 {QStringLiteral("--ini"), QStringLiteral("--entidade"), QStringLiteral("--municipio"), QStringLiteral("--tipo"),
                  QStringLiteral("--mes"), QStringLiteral("--pasta"), QStringLiteral("--lrf"), QStringLiteral("--grava-sql"),
                  QStringLiteral("--data-geracao")},
                 {QStringLiteral("--teste"), QStringLiteral("--apenas-log"), QStringLiteral("--zipar"),
                  QStringLiteral("--nao-exportar-licitacao"), QStringLiteral("--tempos"), QStringLiteral("--substitui")});
    if (!a.problema.isEmpty()) return falha(a.problema);
    EscolhasGeracao e;
    const QString problema = leEscolhas(a, e);
    if (!problema.isEmpty()) return falha(problema);
    // A blank value for --grava-sql is an error, while leaving the option out turns the recording
    // off.
    const QString arquivoSql = a.valor(QStringLiteral("--grava-sql")).trimmed();
    if (a.tem(QStringLiteral("--grava-sql")) && arquivoSql.isEmpty())
        return falha(QStringLiteral("Informe o arquivo dos comandos SQL: --grava-sql ARQUIVO."));
    // An empty --ini value is passed through, and TDM then uses the default TARV.INI in the
    // program's folder, as the help text describes.
    TDM tdm(a.valor(QStringLiteral("--ini")));
    std::unique_ptr<GravacaoSql> gravacao;
    // The recorder holds the connection and stays in scope until the generation returns, so the
    // recording covers the whole run.
    if (!arquivoSql.isEmpty()) gravacao = std::make_unique<GravacaoSql>(arquivoSql, tdm.Conexao());
    return executaGeracao(tdm, e, a.tem(QStringLiteral("--tempos"))).codigo;
}

// --- siace ----------------------------------------------------------------------------------------

// The export's progress on stderr: the file being written. Ctrl+C cancels the export at its next line.
class TelaTerminalSIACE : public TelaSIACE {
public:
    // Called once, the first time atualizaTela sees that Ctrl+C was pressed.
    std::function<void()> aoCancelar;
    // Every message goes to stderr and is answered with Ok, because nobody is there to choose a
    // button.
    BotaoMensagem mostraMensagem(const QString &texto, TipoMensagem, BotoesMensagem) override {
        erro() << texto << Qt::endl;
        return BotaoMensagem::Ok;
    }
    void defineArquivoAtual(const QString &texto) override { erro() << texto.trimmed() << Qt::endl; }
    void defineBarra(Barra, int, int) override {}
    void insereLinhaSql(const QString &) override {}
    void limpaSql() override {}
    void atualizaTela() override {
        // Cancellation is polled each time the screen is refreshed, and cancelou_ makes sure the
        // notice and the callback happen only once.
        if (!TelaTerminal::cancelamentoPedido() || cancelou_) return;
        cancelou_ = true;
        erro() << "Cancelando: os arquivos seguintes não serão gerados..." << Qt::endl;
        if (aoCancelar) aoCancelar();
    }

private:
    bool cancelou_ = false;
};

int comandoSiace(const QStringList &args) {
    Argumentos a(args, {QStringLiteral("--ini"), QStringLiteral("--entidade"), QStringLiteral("--bimestre"), QStringLiteral("--pasta"),
                        QStringLiteral("--itens")},
                 {});
    if (!a.problema.isEmpty()) return falha(a.problema);
    bool ok = false;
    if (!a.tem(QStringLiteral("--entidade"))) return falha(QStringLiteral("Informe a entidade contábil: --entidade N."));
    const int entidade = a.valor(QStringLiteral("--entidade")).trimmed().toInt(&ok);
    if (!ok) return falha(QStringLiteral("Entidade inválida: \"%1\" não é um número inteiro.").arg(a.valor(QStringLiteral("--entidade"))));
    if (!a.tem(QStringLiteral("--bimestre"))) return falha(QStringLiteral("Informe o bimestre: --bimestre 1 a 6."));
    EscolhasSIACE e;
    e.bimestre = a.valor(QStringLiteral("--bimestre")).trimmed().toInt(&ok);
    // A non-number, or a number outside 1 to 6, is refused.
    if (!ok || e.bimestre < 1 || e.bimestre > 6)
        return falha(QStringLiteral("Bimestre inválido: \"%1\" (1 a 6).").arg(a.valor(QStringLiteral("--bimestre"))));
    e.pasta = a.valor(QStringLiteral("--pasta"));
    if (e.pasta.trimmed().isEmpty()) return falha(QStringLiteral("Informe a pasta onde os arquivos serão salvos: --pasta DIR."));
    if (a.tem(QStringLiteral("--itens"))) {
        // Item names are trimmed and upper-cased, so "receitacorrente" is accepted. The first
        // unknown name stops the command with the full list of valid names.
        for (const QString &item : a.valor(QStringLiteral("--itens")).split(u',', Qt::SkipEmptyParts)) {
            const QString nome = item.trimmed().toUpper();
            if (nome.isEmpty()) continue;
            if (!siace::itens().contains(nome))
                return falha(QStringLiteral("Arquivo desconhecido: \"%1\" (os arquivos são: %2).").arg(item.trimmed(), siace::itens().join(QStringLiteral(", "))));
            e.itens << nome;
        }
    } else {
        e.itens = siace::itens();
    }
    TDM tdm(a.valor(QStringLiteral("--ini")));
    // The command stops before any lookup when the database does not hold the installation's year.
    if (const QString problema = tdm.problemaDoExercicio(); !problema.isEmpty()) return falha(problema);
    Tabela entidades;
    // The entity number is a bound parameter, and the read transaction is committed right after.
    fb::carregaTabela(tdm.Conexao().transacaoPadrao(), QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"), {Valor(entidade)}, entidades);
    tdm.Conexao().confirmaPadrao();
    if (entidades.vazio()) return falha(QStringLiteral("Entidade %1 não encontrada na base de dados do exercício.").arg(entidade));
    erro() << "Entidade " << entidade << ": " << entidades.texto(QStringLiteral("NOME")) << Qt::endl;

    // The folder's last export was stopped midway: said before this one starts.
    if (const QString aviso = siace::exportacaoIncompleta(e.pasta); !aviso.isEmpty()) erro() << aviso << Qt::endl;
    TelaTerminalSIACE tela;
    TDmSIACE modulo(tdm, &tela);
    // The module is initialised before cancellation is connected and before the files are
    // generated.
    modulo.iniciaForm();
    TelaTerminal::instalaCancelamento();
    tela.aoCancelar = [&modulo] { modulo.cancela(); };
    const ResultadoSIACE r = modulo.gerarArquivos(e);
    for (const QString &arquivo : r.arquivos) saida() << QDir::cleanPath(arquivo) << Qt::endl;
    erro() << r.textoFinal() << Qt::endl;
    switch (r.situacao) {
    // Finishing with warnings, such as files skipped for lack of monthly annexes, gives exit code
    // 1.
    case ResultadoSIACE::Situacao::Concluida: return r.avisos.isEmpty() ? 0 : 1;
    case ResultadoSIACE::Situacao::NenhumItem:
    case ResultadoSIACE::Situacao::Interrompida:
    case ResultadoSIACE::Situacao::Cancelada: return 2;
    }
    return 2;
}

// --- repete-sql -----------------------------------------------------------------------------------

int comandoRepeteSql(const QStringList &args) {
    Argumentos a(args, {QStringLiteral("--ini"), QStringLiteral("--arquivo")}, {QStringLiteral("--detalhe")});
    if (!a.problema.isEmpty()) return falha(a.problema);
    const QString arquivo = a.valor(QStringLiteral("--arquivo")).trimmed();
    if (arquivo.isEmpty()) return falha(QStringLiteral("Informe os comandos gravados: --arquivo ARQUIVO."));
    TDM tdm(a.valor(QStringLiteral("--ini")));
    std::function<void(const QString &, double, int64_t)> detalhe;
    if (a.tem(QStringLiteral("--detalhe")))
        detalhe = [](const QString &sql, double ms, int64_t linhas) {
            // Each command's time in milliseconds, with one decimal in 9 columns, its row count in
            // 7 columns, and the first 110 characters of its SQL with whitespace collapsed.
            erro() << QStringLiteral("%1 ms %2 linha(s): %3").arg(ms, 9, 'f', 1).arg(linhas, 7).arg(sql.simplified().left(110)) << Qt::endl;
        };
    const ResultadoRepeticao r = repeteSql(arquivo, tdm.credenciais(), detalhe);
    saida() << QStringLiteral("%1 comando(s) executado(s), %2 linha(s) lida(s)").arg(r.comandos).arg(r.linhas) << Qt::endl;
    // Returns 0 whenever repeteSql returns. Its errors arrive as exceptions and are turned into 2
    // by executa.
    return 0;
}

// --- log -------------------------------------------------------------------------------------------

int comandoLog(const QStringList &args) {
    Argumentos a(args, {QStringLiteral("--ini"), QStringLiteral("--pdf")}, {});
    if (!a.problema.isEmpty()) return falha(a.problema);
    // Checked before the build check, so a missing --pdf is reported even where reports are not
    // built.
    if (a.valor(QStringLiteral("--pdf")).trimmed().isEmpty()) return falha(QStringLiteral("Informe o PDF a gravar: --pdf ARQUIVO."));
#ifdef SICOM_COM_RELATORIOS
    TDM tdm(a.valor(QStringLiteral("--ini")));
    TdmLogErros relatorio(tdm);
    // The path is made absolute, so stdout shows where the PDF went whatever the working
    // directory.
    const QString pdf = QFileInfo(a.valor(QStringLiteral("--pdf"))).absoluteFilePath();
    if (!relatorio.imprimirLog(pdf)) return falha(QStringLiteral("Atenção: ") + relatorio.MsgErro);
    saida() << pdf << Qt::endl;
    return 0;
#else
    return falha(QStringLiteral("Este programa foi compilado sem os relatórios (Qt Gui / PrintSupport)."));
#endif
}

// --- relatorio -------------------------------------------------------------------------------------

int comandoRelatorio(const QStringList &args) {
    Argumentos a(args,
                 {QStringLiteral("--ini"), QStringLiteral("--entidade"), QStringLiteral("--relatorio"), QStringLiteral("--de"),
                  QStringLiteral("--ate"), QStringLiteral("--pdf"), QStringLiteral("--pasta"), QStringLiteral("--ensino"),
                  QStringLiteral("--saude")},
                 {QStringLiteral("--consolidado")});
    if (!a.problema.isEmpty()) return falha(a.problema);
#ifdef SICOM_COM_RELATORIOS
    relatorios::PedidoRelatorio p;
    bool ok = false;
    p.entidade = a.valor(QStringLiteral("--entidade")).trimmed().toInt(&ok);
    // Zero, negative or non-numeric entities all give the same "informe" message.
    if (!ok || p.entidade <= 0) return falha(QStringLiteral("Informe a entidade contábil: --entidade N."));
    const QString nome = a.valor(QStringLiteral("--relatorio")).trimmed().toLower();
    if (nome.isEmpty()) return falha(QStringLiteral("Informe o relatório: --relatorio NOME (veja sicom relatorio --help)."));
    const bool todos = nome == u"todos";
    if (!todos) {
        const auto nomes = relatorios::nomesRelatorios();
        if (std::none_of(nomes.begin(), nomes.end(), [&](const auto &n) { return n.first == nome; }))
            return falha(QStringLiteral("Relatório desconhecido: \"%1\" (veja sicom relatorio --help).").arg(nome));
        if (a.valor(QStringLiteral("--pdf")).trimmed().isEmpty()) return falha(QStringLiteral("Informe o PDF a gravar: --pdf ARQUIVO."));
    } else if (a.valor(QStringLiteral("--pasta")).trimmed().isEmpty()) {
        return falha(QStringLiteral("Informe a pasta dos relatórios: --pasta DIR."));
    }
    // A month left out takes its default and counts as valid; a given month must be an integer
    // from 1 to 12.
    auto mes = [&](const QString &opcao, int padrao, int &m) {
        if (!a.tem(opcao)) { m = padrao; return true; }
        bool certo = false;
        m = a.valor(opcao).trimmed().toInt(&certo);
        return certo && m >= 1 && m <= 12;
    };
    int de = 1, ate = 12;
    if (!mes(QStringLiteral("--de"), 1, de)) return falha(QStringLiteral("Mês inválido em --de: \"%1\" (01 a 12).").arg(a.valor(QStringLiteral("--de"))));
    if (!mes(QStringLiteral("--ate"), 12, ate)) return falha(QStringLiteral("Mês inválido em --ate: \"%1\" (01 a 12).").arg(a.valor(QStringLiteral("--ate"))));
    if (de > ate) return falha(QStringLiteral("O mês --de deve ser anterior ou igual ao mês --ate."));
    for (const QString &opcao : {QStringLiteral("--ensino"), QStringLiteral("--saude")}) {
        if (!a.tem(opcao)) continue;
        const auto v = Dinheiro::analisa(a.valor(opcao).trimmed());
        if (!v) return falha(QStringLiteral("Valor inválido em %1: \"%2\" (como 1234,56).").arg(opcao, a.valor(opcao)));
        (opcao == u"--ensino" ? p.vlrEnsino : p.vlrSaude) = *v;
    }
    p.consolidado = a.tem(QStringLiteral("--consolidado"));
    TDM tdm(a.valor(QStringLiteral("--ini")));
    // The year's database must hold the installation's year, and the entity must exist, as for gerar.
    const int ano = tdm.ano();
    // The year is read before the year check, and it is used only after the check passes.
    if (const QString problema = tdm.problemaDoExercicio(); !problema.isEmpty()) return falha(problema);
    {
        Tabela entidade;
        fb::carregaTabela(tdm.Conexao().transacaoPadrao(), QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"),
                          {Valor(p.entidade)}, entidade);
        tdm.Conexao().confirmaPadrao();
        if (entidade.vazio()) return falha(QStringLiteral("Entidade %1 não encontrada na base de dados do exercício.").arg(p.entidade));
    }
    p.inicio = QDate(ano, de, 1);
    p.fim = QDate(ano, ate, 1);
    // The end moves from day 1 to the last day of its month. For --ate 2 in a leap year it moves
    // 29 - 1 = 28 days, to day 29.
    p.fim = p.fim.addDays(p.fim.daysInMonth() - 1);

    QList<QPair<QString, QString>> pedidos;
    if (todos) {
        const QString pasta = QFileInfo(a.valor(QStringLiteral("--pasta"))).absoluteFilePath();
        if (!QDir().mkpath(pasta)) return falha(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));
        // One PDF per report, named after the report, inside the folder created above.
        for (const auto &n : relatorios::nomesRelatorios()) pedidos << qMakePair(n.first, QDir(pasta).filePath(n.first + QStringLiteral(".pdf")));
    } else {
        pedidos << qMakePair(nome, QFileInfo(a.valor(QStringLiteral("--pdf"))).absoluteFilePath());
    }
    // The long reports show each step on stderr; Ctrl+C cancels between two steps.
    TelaTerminal::instalaCancelamento();
    int codigo = 0;
    for (const auto &pedido : pedidos) {
        // Cancellation is checked before each report. Once Ctrl+C is pressed, every remaining
        // report is listed as cancelled and the exit code becomes 2.
        if (TelaTerminal::cancelamentoPedido()) {
            erro() << pedido.first << ": " << "Relatório cancelado." << Qt::endl;
            codigo = 2;
            continue;
        }
        // Returning false tells the report to stop at its next step; the report's name is captured
        // by value for the messages.
        p.progresso = [nome = pedido.first](int etapa, int total, const QString &descricao) {
            if (TelaTerminal::cancelamentoPedido()) return false;
            erro() << QStringLiteral("%1: etapa %2 de %3: %4").arg(nome).arg(etapa).arg(total).arg(descricao) << Qt::endl;
            return true;
        };
        relatorios::DocumentoRelatorio doc;
        QString problema;
        // A failed report sets exit code 2, and the loop goes on with the next one.
        if (!relatorios::montaRelatorio(tdm, pedido.first, p, doc, problema)) {
            erro() << pedido.first << ": " << problema << Qt::endl;
            codigo = 2;
            continue;
        }
        relatorios::gravaRelatorioPdf(doc, pedido.second);
        saida() << pedido.second << Qt::endl;
    }
    return codigo;
#else
    return falha(QStringLiteral("Este programa foi compilado sem os relatórios (Qt Gui / PrintSupport)."));
#endif
}

// --- verifica --------------------------------------------------------------------------------------

int comandoVerifica(const QStringList &args) {
    QString caminho;
    QStringList opcoes;
    // The path is the first token that is not an option and does not follow --tipo. With "--tipo
    // mensal X.zip", "mensal" goes with the options and "X.zip" is the path.
    for (const QString &x : args) {
        if (caminho.isEmpty() && !x.startsWith(QStringLiteral("--")) && (opcoes.isEmpty() || opcoes.last() != u"--tipo"))
            caminho = x;
        else
            opcoes << x;
    }
    Argumentos a(opcoes, {QStringLiteral("--tipo")}, {});
    if (!a.problema.isEmpty()) return falha(a.problema);
    if (caminho.isEmpty()) return falha(QStringLiteral("Informe a remessa a verificar: sicom verifica CAMINHO [--tipo TIPO]."));
    std::optional<listas::TipoGeracao> tipo;
    if (a.tem(QStringLiteral("--tipo"))) {
        const QString texto = a.valor(QStringLiteral("--tipo")).trimmed();
        tipo = listas::tipoPorPalavra(texto);
        if (!tipo)
            return falha(QStringLiteral("Tipo de remessa desconhecido: \"%1\" (mensal, planejamento, inclusao, balancete ou dcasp).").arg(texto));
    }
    const leiaute::ResultadoRemessa r = leiaute::verificaRemessa(caminho, tipo);
    if (r.ilegivel) {
        erro() << r.motivo << Qt::endl;
        return 2;
    }
    QTextStream &s = saida();
    // The type shown is the one verificaRemessa determined, whether it came from --tipo, the name
    // or the files found.
    s << QStringLiteral("Remessa: %1 (%2)").arg(r.caminho, listas::itensTipo().value(int(*r.tipo))) << Qt::endl;
    for (const leiaute::Problema &p : r.problemas) s << p.descricao() << '\n';
    for (const leiaute::ResultadoArquivo &ra : r.arquivos) {
        if (ra.ilegivel) {
            s << QStringLiteral("%1: ilegível: %2").arg(ra.arquivo, ra.motivo) << '\n';
            erro() << QStringLiteral("O arquivo %1 não pode ser verificado: %2.").arg(ra.arquivo, ra.motivo) << Qt::endl;
            continue;
        }
        for (const leiaute::Problema &p : ra.problemas) s << p.descricao() << '\n';
        // Only part of an unreadable-heavy file's problems are listed, and a count line covers the
        // rest.
        if (ra.totalProblemas > qint64(ra.problemas.size()))
            s << QStringLiteral("%1: e mais %2 problema(s) neste arquivo").arg(ra.arquivo).arg(ra.totalProblemas - qint64(ra.problemas.size()))
              << '\n';
    }
    const qint64 total = r.totalProblemas();
    if (r.algumIlegivel())
        s << QStringLiteral("%1 arquivo(s) verificado(s); há arquivos que não puderam ser lidos.").arg(r.arquivos.size()) << Qt::endl;
    else if (total == 0)
        s << QStringLiteral("%1 arquivo(s) verificado(s): nenhum problema; a remessa segue o leiaute.").arg(r.arquivos.size()) << Qt::endl;
    else
        s << QStringLiteral("%1 arquivo(s) verificado(s): %2 problema(s).").arg(r.arquivos.size()).arg(total) << Qt::endl;
    // The exit code comes from the result: 0, 1, or 2 when something could not be read.
    return r.codigoSaida();
}

// --- destrava -------------------------------------------------------------------------------------

int comandoDestrava(const QStringList &args) {
    QString caminho;
    QStringList opcoes;
    for (const QString &x : args) {
        if (caminho.isEmpty() && !x.startsWith(QStringLiteral("--"))) caminho = x;
        else opcoes << x;
    }
    Argumentos a(opcoes, {}, {QStringLiteral("--forca")});
    if (!a.problema.isEmpty()) return falha(a.problema);
    if (caminho.isEmpty()) return falha(QStringLiteral("Informe a trava a liberar: sicom destrava ARQUIVO.lock [--forca]."));
    // The lock is read before the existence check, but any refusal still happens before anything
    // is deleted.
    const InfoTrava info = leTrava(caminho);
    if (!QFileInfo::exists(caminho)) return falha(QStringLiteral("Não há trava em \"%1\".").arg(caminho));
    // Only a file that reads as a generation lock and ends in ".lock" is accepted.
    if (!info.existe || !caminho.endsWith(QStringLiteral(".lock")))
        return falha(QStringLiteral("O arquivo \"%1\" não é uma trava de geração: nada foi apagado.").arg(caminho));
    // A lock held by a process still running on this machine is refused, even with --forca.
    if (info.processoVivo)
        return falha(QStringLiteral("A trava \"%1\" é de uma geração em andamento neste computador (%2): aguarde o fim dela.")
                         .arg(caminho, info.descricao()));
    erro() << QStringLiteral("Trava \"%1\": %2.").arg(caminho, info.descricao()) << Qt::endl;
    if (!a.tem(QStringLiteral("--forca"))) {
        // Flushed so the question shows before the program waits on stdin.
        erro() << QStringLiteral("Libere-a só se essa geração não está mais em andamento. Liberar a trava? (s/N) ") << Qt::flush;
        QTextStream entrada(stdin);
        const QString resposta = entrada.readLine().trimmed().toLower();
        // Only "s" or "sim", in any letter case, releases the lock; anything else, including an
        // empty answer, keeps it.
        if (resposta != u"s" && resposta != u"sim") {
            erro() << "Trava mantida." << Qt::endl;
            return 2;
        }
    }
    switch (liberaTrava(caminho)) {
    case LiberacaoTrava::Liberada:
    // A lock that vanished between the check and the release is reported as released.
    case LiberacaoTrava::Inexistente:
        saida() << QStringLiteral("Trava liberada: %1").arg(caminho) << Qt::endl;
        return 0;
    case LiberacaoTrava::EmAndamento:
        // The state can change after the first check, so liberaTrava's own answer is handled again
        // here.
        return falha(QStringLiteral("A trava \"%1\" é de uma geração em andamento neste computador: aguarde o fim dela.").arg(caminho));
    case LiberacaoTrava::NaoETrava:
        return falha(QStringLiteral("O arquivo \"%1\" não é uma trava de geração: nada foi apagado.").arg(caminho));
    case LiberacaoTrava::Falhou: break;
    }
    return falha(QStringLiteral("Não foi possível liberar a trava \"%1\" (em uso ou sem permissão).").arg(caminho));
}

// --- demo, info ----------------------------------------------------------------------------------------

int comandoDemo(const QStringList &args) {
    Argumentos a(args, {QStringLiteral("--pasta"), QStringLiteral("--escala")}, {QStringLiteral("--recriar")});
    if (!a.problema.isEmpty()) return falha(a.problema);
    demo::Opcoes op;
    op.pasta = a.valor(QStringLiteral("--pasta"), op.pasta);
    bool ok = true;
    // The scale defaults to 1, and anything below 1 or not an integer is refused.
    op.escala = a.valor(QStringLiteral("--escala"), QStringLiteral("1")).toInt(&ok);
    if (!ok || op.escala < 1) return falha(QStringLiteral("A escala deve ser um número inteiro maior que zero."));
    op.recriar = a.tem(QStringLiteral("--recriar"));
    // Progress from building the demo installation is written line by line to stderr.
    const demo::Resultado r = demo::cria(op, [](const QString &linha) { erro() << linha << Qt::endl; });
    saida() << (r.criou ? "Instalação de demonstração criada: " : "Instalação de demonstração já existente: ")
            << r.arquivoIni << Qt::endl;
    TDM tdm(r.arquivoIni);
    // Shows the database and entities of the installation that was just created or found.
    mostraInstalacao(tdm);

    // The city hall's monthly remittance of May 2017.
    EscolhasGeracao e;
    e.entidade = 1;
    // The code is stored as its position in the municipality list, as leEscolhas does for
    // --municipio.
    e.municipio = listas::posicaoDoMunicipio(1338);
    e.tipo = listas::TipoGeracao::AcompanhamentoMensal;
    e.mes = 5;
    e.interativo = false;
    e.escolheTodosOsArquivos();
    // Remittances go to a "remessas" folder beside the demo's INI file.
    e.pasta = QFileInfo(r.arquivoIni).absolutePath() + QStringLiteral("/remessas");
    if (!QDir().mkpath(e.pasta)) return falha(QStringLiteral("Não foi possível criar a pasta %1.").arg(e.pasta));
    erro() << "Gerando a remessa mensal de maio de 2017 da prefeitura em " << e.pasta << Qt::endl;
    const SaidaGeracao s = executaGeracao(tdm, e);
    // The demo's data carry errors on purpose: a remittance that was packed is the demo working. Should the
    // monthly kind ever have files this program does not write (a catalogue row without its routine), the
    // demo writes the others for the clerk to look at and says which are missing.
    if (s.resultado.ok() && s.resultado.compactado) return 0;
    if (s.resultado.situacao == SituacaoGeracao::Incompleta) {
        erro() << "Demonstração concluída: os arquivos já construídos estão em " << e.pasta
               << "/ACOMP_MENS; ainda não construídos: " << s.resultado.naoConstruidos.join(QStringLiteral(", ")) << "."
               << Qt::endl;
        // An incomplete type still exits with 0 and lists the files not yet built.
        return 0;
    }
    return 2;
}

int comandoInfo(const QStringList &args) {
    Argumentos a(args, {QStringLiteral("--ini")}, {});
    if (!a.problema.isEmpty()) return falha(a.problema);
    TDM tdm(a.valor(QStringLiteral("--ini")));
    return mostraInstalacao(tdm);
}

} // namespace

int executa(const QStringList &argumentos) {
    if (argumentos.isEmpty() || argumentos[0] == u"--help" || argumentos[0] == u"-h" || argumentos[0] == u"ajuda") {
        saida() << ajuda();
        // Running with no arguments prints help and returns 2, while an explicit help word returns
        // 0.
        return argumentos.isEmpty() ? 2 : 0;
    }
    const QString comando = argumentos[0];
    const QStringList resto = argumentos.mid(1);
    // A help option anywhere after the command prints the general help instead of running the
    // command.
    if (resto.contains(QStringLiteral("--help")) || resto.contains(QStringLiteral("-h"))) {
        saida() << ajuda();
        return 0;
    }
    try {
        if (comando == u"gerar") return comandoGerar(resto);
        if (comando == u"log") return comandoLog(resto);
        if (comando == u"relatorio") return comandoRelatorio(resto);
        if (comando == u"siace") return comandoSiace(resto);
        if (comando == u"demo") return comandoDemo(resto);
        if (comando == u"info") return comandoInfo(resto);
        if (comando == u"verifica") return comandoVerifica(resto);
        if (comando == u"repete-sql") return comandoRepeteSql(resto);
        if (comando == u"destrava") return comandoDestrava(resto);
        if (comando == u"versao" || comando == u"--version") {
            saida() << TDM::versaoPrograma(QStringLiteral("SICOM MG")) << Qt::endl;
            return 0;
        }
        // Unknown commands return 2 with a pointer to --help.
        return falha(QStringLiteral("Comando desconhecido: %1 (veja sicom --help)").arg(comando));
    } catch (const ErroConfiguracao &e) {
        return falha(e.mensagem());
    } catch (const fb::ErroBanco &e) {
        return falha(QStringLiteral("Erro na base de dados: %1").arg(e.mensagem()));
    } catch (const std::exception &e) {
        return falha(QString::fromUtf8(e.what()));
    }
}

bool precisaInterfaceGrafica(const QStringList &argumentos) {
    // Only log and relatorio draw PDFs, so only they need the GUI application.
    return !argumentos.isEmpty() && (argumentos[0] == u"log" || argumentos[0] == u"relatorio");
}

// Shuts down the database engine once the command is done.
void finaliza() { fb::encerraMotor(); }

} // namespace cli
