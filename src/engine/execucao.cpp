// The generation run: the checks of the screen's choices, the repairs of known data problems, the run's
// dates and names, the file routines of the kind in their fixed order, and the end of the run (archive,
// summary, validation log, "Zipar Arquivos Gerados?").
//
// Every value that reaches SQL here is bound; the texts of the statements are fixed.
//
// What a run never does: report success for files it could not write, or pack an archive that lacks a
// file of the run. An error raised by a file routine ends the run on the spot (the file being written
// keeps what it holds and its "Sendo Preenchido" row), and before packing the run checks that every file
// it wrote is still in its folder (a folder removed between two files is recreated by the next file, and
// would otherwise give an archive with only the later files).

#include "engine/gerador.h"

#include "data/datapacket.h"
#include "data/tdm.h"
#include "engine/compacta.h"
#include "engine/erros.h"
#include "engine/formata.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

const QString ArquivoLogErros = QStringLiteral("LOG_ERROS.XML");

// The four certificates the court asks of every supplier: the marker each description carries, and the
// description given to a missing one.
struct CertidaoPadrao {
    const char *marca;
    const char *descricao;
};
const CertidaoPadrao CertidoesPadrao[] = {
    {"(CNDT)", "CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS (CNDT)"},
    {"(CVM)", "COMISSÃO DE VALORES MOBILIÁRIOS (CVM)"},
    {"(INSS)", "CERTIDÃO DE REGULARIDADE DO INSS (INSS)"},
    {"(FGTS)", "CERTIDÃO DE REGULARIDADE DO FGTS (FGTS)"},
};

QString comSeparador(const QString &pasta) {
    if (pasta.endsWith(u'/') || pasta.endsWith(u'\\')) return pasta;
    return pasta + u'/';
}

// The operator's text of an error that ended a run.
QString mensagemDoErro(std::exception_ptr excecao) {
    try {
        std::rethrow_exception(excecao);
    } catch (const ErroArquivo &e) {
        return e.mensagem();
    } catch (...) {
    }
    const AvisoErro aviso = traduzErro(ErroCapturado::deExcecao(excecao));
    return aviso.texto.isEmpty() ? QStringLiteral("Erro desconhecido durante a geração.") : aviso.texto;
}

} // namespace

TdmGera2017::TdmGera2017(TDM &tdm, Tela &tela) : TdmGera2017(tdm.Conexao(), tela) {
    tdm_ = &tdm;
}

TDM &TdmGera2017::dm() const {
    return tdm_ ? *tdm_ : TDM::instancia();
}

void TdmGera2017::chamaRotina(const RotinaArquivo &rotina) {
    (this->*rotina.rotina)();
}

void TdmGera2017::LimparMsgs() {
    MsgErro.clear();
    ComponenteFocus.clear();
}

bool TdmGera2017::recusa(const QString &mensagem, const QString &foco) {
    MsgErro = mensagem;
    ComponenteFocus = foco;
    tela_.mostraMensagem(mensagem, TipoMensagem::Advertencia);
    return false;
}

// --- The screen's helpers ------------------------------------------------------------------------------

void TdmGera2017::iniciaForm() {
    VbGerarEmAmbienteTeste = false;
    // The separator of the files is the constant Delimitador (";"): nothing to set.
    TDM &tdm = dm();
    tdm.reabreCliente();
    Tabela &cliente = tdm.CdsCliente();
    if (!cliente.eof()) AnoAtu = cliente.texto(QStringLiteral("MEXER")).trimmed();
}

bool TdmGera2017::mudaComboLRF() {
    TDM &tdm = dm();
    tdm.reabreCliente();
    Tabela &cliente = tdm.CdsCliente();
    const int64_t habitantes = cliente.eof() ? 0 : cliente.valor(QStringLiteral("HABITANTES")).inteiro();
    if (habitantes > 0) return true;
    tela_.mostraMensagem(QStringLiteral("Informe o nº de Habitantes do Município em Configurações / Entidades"),
                         TipoMensagem::Advertencia);
    return false;
}

void TdmGera2017::mudaAmbienteTeste(bool ligado) {
    VbGerarEmAmbienteTeste = ligado;
    tela_.comandoRotulo("MOSTRAR", TTela::lblAmbTeste, ligado);
}

DadosEntidade TdmGera2017::consultaEntidade(int entidade) {
    DadosEntidade d;
    CodigoSicom.clear();
    CodOrgao_Resplic.clear();
    CodUnid_Resplic.clear();
    edtOrgaoText.clear();
    edtUnidadeText.clear();

    Tabela t;
    fb::carregaTabela(conexao_.transacaoPadrao(),
                      QStringLiteral("SELECT Nome, CodAudesp, Codigo_Org, Cod_Unid, Orgao_Resplic, Unid_Resplic "
                                     "FROM TabEmpresa WHERE empresa = ?"),
                      {entidade}, t);
    if (t.eof()) return d;
    d.encontrada = true;
    d.nome = t.texto(QStringLiteral("NOME"));
    CodigoSicom = zerosEsquerda(removeEspacos(t.texto(QStringLiteral("CODAUDESP"))), 2);
    d.orgao = zerosEsquerda(removeEspacos(t.texto(QStringLiteral("CODIGO_ORG"))), 2);
    d.unidade = zerosEsquerda(removeEspacos(t.texto(QStringLiteral("COD_UNID"))), 2);
    CodOrgao_Resplic = t.texto(QStringLiteral("ORGAO_RESPLIC"));
    const QString unidade = t.texto(QStringLiteral("UNID_RESPLIC"));
    CodUnid_Resplic = unidade;
    // The suite keeps the unit as its local code ("0201001"); the files take organ digit pair 2, "0"
    // and the unit's last two digits ("01001").
    if (!estaVazio(unidade)) CodUnid_Resplic = unidade.mid(2, 2) + u'0' + direita(unidade, 2);
    d.faltaResponsavelLicitacao = estaVazio(CodOrgao_Resplic) || estaVazio(unidade);
    edtOrgaoText = d.orgao;
    edtUnidadeText = d.unidade;
    return d;
}

// --- Repairs -------------------------------------------------------------------------------------------

void TdmGera2017::reparaDados() {
    // 1. The four standard certificates. The query raises; an insert that fails is ignored (another
    //    clerk may have inserted the same code at the same moment).
    for (const CertidaoPadrao &c : CertidoesPadrao) {
        const int64_t existentes =
            fb::escalar(conexao_.transacaoPadrao(), QStringLiteral("SELECT COUNT(*) FROM DESFORCRC_PADRAO WHERE DESCR LIKE ?"),
                        {QStringLiteral("%") + QString::fromUtf8(c.marca) + QStringLiteral("%")})
                .inteiro();
        if (existentes > 0) continue;
        executaComando(QStringLiteral("INSERT INTO DESFORCRC_PADRAO (CODIGO, DESCR) "
                                      "SELECT COALESCE(MAX(CODIGO), 0) + 1, CAST(? AS VARCHAR(120)) FROM DESFORCRC_PADRAO"),
                       {QString::fromUtf8(c.descricao)});
    }
    conexao_.confirmaPadrao();

    // 2. The one-off repairs of a single installation (identified by its CNPJ) are not carried over.

    // 3. Unique item descriptions per unit: the court rejects two items with the same description and
    //    unit. The description and unit are bound, so a description holding a quote is no problem.
    fb::Transacao tr(conexao_);
    Tabela grupos;
    fb::carregaTabela(tr,
                      QStringLiteral("SELECT SUBSTRING(DISC1 FROM 1 FOR 250) AS DESCRICAO, UNID1 FROM CADEST "
                                     "WHERE DISC1 IS NOT NULL "
                                     "GROUP BY SUBSTRING(DISC1 FROM 1 FOR 250), UNID1 HAVING COUNT(*) > 1"),
                      {}, grupos);
    if (!grupos.vazio()) {
        fb::Comando produtos(tr, QStringLiteral("SELECT CADPRO FROM CADEST WHERE SUBSTRING(DISC1 FROM 1 FOR 250) = ? "
                                                "AND UNID1 IS NOT DISTINCT FROM ? ORDER BY CADPRO"));
        fb::Comando atualiza(tr, QStringLiteral("UPDATE CADEST SET DISC1 = SUBSTRING(DISC1 FROM 1 FOR 250) || ' - ' || CADPRO "
                                                "WHERE CADPRO = ?"));
        for (grupos.primeiro(); !grupos.eof(); grupos.proximo()) {
            produtos.ligaTodos({grupos.valor(QStringLiteral("DESCRICAO")), grupos.valor(QStringLiteral("UNID1"))});
            produtos.abre();
            QVector<Valor> codigos;
            while (produtos.proximo()) codigos << produtos.coluna(0);
            if (codigos.size() < 2) continue;
            for (const Valor &codigo : codigos) {
                atualiza.ligaTodos({codigo});
                atualiza.executa();
            }
        }
    }
    tr.confirma();
}

// --- The run -------------------------------------------------------------------------------------------

bool TdmGera2017::confirmar(int entidade) {
    // 1. Clean state.
    LimparMsgs();
    listaItensRemessa.clear();
    arquivosGerados_.clear();
    Arq.clear();
    CodEntidade = entidade;
    FazLRF = true;
    zeraLog();

    // 2. Repairs, before the checks.
    reparaDados();

    // 3. The list of files written for "Zipar Arquivos Gerados?".
    CdsNomesArquivos.defineCampos({DefinicaoCampo{QStringLiteral("Endereco"), TipoCampo::Texto, 0, 0}});

    // 4. The choices.
    const auto tipo = listas::tipoPorPosicao(static_cast<int>(tela_.comandoCombo("PEGA_INDEX", TTela::comboTIPO).inteiro()));
    if (!tipo) return recusa(QStringLiteral("Selecione pelo menos um Tipo de Geração."), QStringLiteral("ComboTipo"));
    if (tela_.comandoCombo("PEGA_INDEX", TTela::comboMUN).inteiro() < 0)
        return recusa(QStringLiteral("Escolha o Município!"), QStringLiteral("ComboMUN"));
    const QString pasta = tela_.textoAtual(TTela::edPasta);
    if (pasta.trimmed().isEmpty())
        return recusa(QStringLiteral("Escolha o local onde será gravados os arquivos!"), QStringLiteral("Edpasta"));
    if (!QFileInfo(pasta).isDir())
        return recusa(QStringLiteral("Local onde o Arquivo será gerado Inexistente!"), QStringLiteral("Edpasta"));

    // 5. The entity.
    {
        Tabela ent;
        fb::carregaTabela(conexao_.transacaoPadrao(), QStringLiteral("select * from tabempresa where empresa = ?"), {entidade}, ent);
        CgcENT = ent.eof() ? QString() : somenteNumeros(ent.texto(QStringLiteral("CGC")));
        FazPrefeitura = !ent.eof() && ent.texto(QStringLiteral("TIPO")).trimmed() == u"1";
    }

    // 6. The month, or for the planning instruments the LRF option.
    const QString textoMes = tela_.comandoCombo("PEGA_TEXTO", TTela::comboMES).texto();
    if (*tipo != listas::TipoGeracao::InstrumentosPlanejamento) {
        if (textoMes.isEmpty()) return recusa(QStringLiteral("Escolha o Mês de Referência!"), QStringLiteral("ComboMes"));
        if (tela_.comandoCombo("PEGA_INDEX", TTela::comboMES).inteiro() < 0)
            return recusa(QStringLiteral("Escolha o Mes!"), QStringLiteral("ComboMes"));
    } else {
        Tabela &cliente = dm().CdsCliente();
        const int64_t habitantes = cliente.eof() ? 0 : cliente.valor(QStringLiteral("HABITANTES")).inteiro();
        if (habitantes <= 0)
            return recusa(QStringLiteral("Informe o nº de Habitantes do Município em Configurações / Entidades"));
        if (habitantes > 49999) {
            FazLRF = false;
        } else {
            const int64_t lrf = tela_.comandoCombo("PEGA_INDEX", TTela::comboLRF).inteiro();
            if (lrf < 0) return recusa(QStringLiteral("Selecione o Relatório LRF"), QStringLiteral("ComboLRF"));
            OpcaoSemestral = lrf == 0 ? 1 : 2;
        }
    }

    // 7. The diary lock: the month may not be later than the last month posted to the diary. Months
    //    compared as texts, the year is not compared; an empty lock refuses every month.
    if (!Apenas_Log) {
        Tabela trava;
        fb::carregaTabela(conexao_.transacaoPadrao(), QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = ?"), {entidade},
                          trava);
        if (!trava.eof()) {
            const QString data = trava.texto(QStringLiteral("TRAVA")); // "DD/MM/YYYY" or empty
            if (textoMes.left(2) > data.mid(3, 2))
                return recusa(QStringLiteral("Não foram feitos os lançamentos do Diário referentes ao mês ") + textoMes +
                              QStringLiteral("! ") + QStringLiteral("Efetuar o lançamento no módulo Diário / Razão!"));
        }
    }
    conexao_.confirmaPadrao();

    // 8. Start.
    tela_.comandoRotulo("TEXTO", TTela::lblArqAtual, QStringLiteral("Iniciando Processo..."));
    tela_.comandoRotulo("TEXTO", TTela::lblRegAtual, QStringLiteral("Iniciando Processo..."));
    Fechar = false;
    tela_.comandoBotao("ATIVAR", TTela::btnConfirma, false);
    PathCSV = comSeparador(pasta);

    // 9. The validation log of this run.
    iniciaLog();

    // 10. Dates and names.
    {
        Tabela &cliente = dm().CdsCliente();
        if (!cliente.eof()) {
            AnoAtu = cliente.texto(QStringLiteral("MEXER")).trimmed();
            NomeENT = cliente.texto(QStringLiteral("CLNT1"));
        }
    }
    const QString itemMunicipio = tela_.comandoCombo("PEGA_TEXTO", TTela::comboMUN).texto();
    CodMunENT = u'0' + itemMunicipio.left(4);
    DataATU = QDate::currentDate().toString(u"ddMMyyyy");
    mesAtu = textoMes.left(2);
    DataINI = QStringLiteral("01/") + mesAtu + u'/' + AnoAtu;
    DataFIM = QStringLiteral("%1").arg(ultimoDiaMes(DataINI), 2, 10, QChar(u'0')) + u'/' + mesAtu + u'/' + AnoAtu;

    // 11. Screen.
    tela_.comandoBotao("TEXTO", TTela::btnFechar, QStringLiteral("Cancelar"));
    tela_.limpaListaArquivos();
    tela_.avancaBarra(TTela::progTotal, 0, false, 0);
    tela_.avancaBarra(TTela::progParcial, 0, false, 0);
    int marcados = 0;
    const int itens = static_cast<int>(tela_.comandoLista("CONTAGEM", TTela::checkTXT).inteiro());
    for (int i = 0; i < itens; ++i)
        if (tela_.itemMarcado(TTela::checkTXT, i)) ++marcados;
    tela_.avancaBarra(TTela::progTotal, -99, false, marcados);

    // 12. The kind's folder, archive name and file routines.
    tipoGeracao = *tipo;
    PathCSV = listas::caminhoCSV(pasta, *tipo);
    ArqZIP = listas::nomeArquivoZip(*tipo, itemMunicipio, CodigoSicom, mesAtu, AnoAtu, VbGerarEmAmbienteTeste,
                                    VsCodigoMunicioParaTeste, VsCodOrgao1ParaTeste);
    executaRotinas(*tipo);

    // 13.
    listaItensRemessa.clear();
    return true;
}

void TdmGera2017::executaRotinas(listas::TipoGeracao tipo) {
    for (const RotinaArquivo &rotina : rotinasDoTipo(tipo)) {
        if (Fechar) break; // cancelled: every further file would be refused anyway
        // The folder that holds this run's files was removed: the next file would recreate it, empty.
        if (!arquivosGerados_.isEmpty() && !QFileInfo(PathCSV).isDir())
            throw ErroArquivo(QStringLiteral("A pasta \"%1\" foi removida durante a geração: os arquivos já gerados nela "
                                             "se perderam. Gere a remessa novamente.")
                                  .arg(PathCSV),
                              PathCSV);
        // "4.40 SUPDEF" of the monthly list has no routine: its item only counts on the files bar.
        if (tipo == listas::TipoGeracao::AcompanhamentoMensal && std::strcmp(rotina.nome, "CRONEM") == 0)
            rotinaPendente("SUPDEF");
        const QString antes = Arq;
        chamaRotina(rotina);
        // abreArquivo sets Arq only for a file it opened; names are unique within a kind.
        if (!Apenas_Log && !Arq.isEmpty() && Arq != antes) arquivosGerados_ << PathCSV + Arq;
    }
}

void TdmGera2017::cancela() {
    Fechar = true;
    Para = true;
}

ResultadoGeracao TdmGera2017::finalizaGeracao() {
    ResultadoGeracao r;
    r.situacao = SituacaoGeracao::Concluida;
    r.erros = ErrosGeral;
    r.advertencias = quantidadeAdvertencias();

    const auto restauraTela = [this] {
        tela_.comandoBotao("ATIVAR", TTela::btnConfirma, true);
        tela_.defineAtivo(TTela::ckZipar, true);
        tela_.atualizaTela();
        tela_.comandoRotulo("TEXTO", TTela::lblArqAtual, QString());
        tela_.comandoRotulo("TEXTO", TTela::lblRegAtual, QString());
        tela_.comandoBotao("TEXTO", TTela::btnFechar, QStringLiteral("Fechar"));
    };

    if (Fechar) {
        // Cancelled: the files of the run are incomplete; no archive, no summary.
        r.situacao = SituacaoGeracao::Cancelada;
        salvaLog();
        restauraTela();
        return r;
    }

    // An archive only with every file of the run in it.
    if (!Apenas_Log) {
        for (const QString &arquivo : arquivosGerados_)
            if (!QFileInfo(arquivo).isFile())
                throw ErroArquivo(QStringLiteral("O arquivo \"%1\" gerado nesta remessa não está mais na pasta. A remessa não "
                                                 "foi compactada: gere-a novamente.")
                                      .arg(arquivo),
                                  arquivo);
    }

    ResultadoCompactacao zip;
    if (!Apenas_Log) {
        zip = compactaRemessa(PathCSV, ArqZIP + QStringLiteral(".ZIP"), perguntaSubstituirPorMensageiro(tela_));
        r.compactado = zip.ok();
        if (zip.ok()) r.arquivoZip = zip.arquivo;
        else if (zip.situacao == SituacaoCompactacao::Recusado) r.erroCompactacao = QStringLiteral("Arquivo existente não substituído.");
        else r.erroCompactacao = zip.erro;
    }

    // The log is saved before the summary, so that what the summary speaks of is on disk.
    salvaLog();
    CdsLog.primeiro();

    const bool logVazio = quantidadeLog() == 0;
    if (ErrosGeral > 0) {
        tela_.mostraMensagem(Apenas_Log ? QStringLiteral("Existem Erros!") : QStringLiteral("Existem Arquivos Gerados com Erro!"),
                             TipoMensagem::Erro);
    } else if (Apenas_Log) {
        if (logVazio) tela_.mostraMensagem(QStringLiteral("Não existem advertências/erros!"), TipoMensagem::Informacao);
        else tela_.mostraMensagem(QStringLiteral("Existem Advertências!"), TipoMensagem::Advertencia);
    } else if (r.compactado) {
        // Success is reported only with the remittance's archive made.
        if (logVazio) tela_.mostraMensagem(QStringLiteral("Arquivos Gerados com Sucesso!"), TipoMensagem::Informacao);
        else
            tela_.mostraMensagem(QStringLiteral("Concluído com Sucesso, porem, existem Arquivos Gerados com Advertências!"),
                                 TipoMensagem::Advertencia);
    }

    if (!Apenas_Log) {
        bool naoZipou = !zip.ok();
        if (!naoZipou && tela_.caixaMarcada(TTela::ckZipar)) {
            QStringList escritos;
            for (const auto &linha : CdsNomesArquivos.linhas())
                if (linha.estado != EstadoLinha::Apagada && !linha.valores.isEmpty()) escritos << linha.valores[0].texto();
            naoZipou = !apagaArquivosCompactados(zip, escritos);
        }
        // Whether or not the box is checked: an archive that could not be made is never passed over in silence.
        if (naoZipou) {
            QString texto = QStringLiteral("Não foi possível zipar os arquivos!!") + u'\n' +
                            QStringLiteral("Os mesmos deverão ser zipados manualmente");
            if (!r.erroCompactacao.isEmpty()) texto += u'\n' + r.erroCompactacao;
            tela_.mostraMensagem(texto, TipoMensagem::Erro);
        }
    }

    restauraTela();
    try {
        conexao_.confirmaPadrao();
    } catch (...) {
        // Only reads ran in it.
    }
    return r;
}

ResultadoGeracao TdmGera2017::executaGeracao(int entidade) {
    try {
        if (!confirmar(entidade)) {
            ResultadoGeracao r;
            r.situacao = SituacaoGeracao::Recusada;
            r.mensagem = MsgErro;
            r.foco = ComponenteFocus;
            try {
                conexao_.confirmaPadrao();
            } catch (...) {
            }
            return r;
        }
        return finalizaGeracao();
    } catch (...) {
        ResultadoGeracao r;
        r.situacao = SituacaoGeracao::Interrompida;
        r.excecao = std::current_exception();
        r.mensagem = mensagemDoErro(r.excecao);
        qWarning().noquote() << "Generation run stopped by an error:" << r.mensagem;
        // The file being written keeps what it holds; its row stays "Sendo Preenchido".
        abandonaArquivo();
        listaItensRemessa.clear();
        r.erros = ErrosGeral;
        r.advertencias = quantidadeAdvertencias();
        if (logIniciado_) {
            try {
                salvaLog();
            } catch (const std::exception &e) {
                qWarning().noquote() << "The validation log could not be saved either:" << e.what();
            }
        }
        try {
            conexao_.transacaoPadrao().desfaz();
        } catch (...) {
        }
        return r;
    }
}

// --- Validation log: start, save, filter ----------------------------------------------------------------

QString TdmGera2017::arquivoLog() const {
    return dm().caminhoSuite(QStringLiteral("D")) + ArquivoLogErros;
}

void TdmGera2017::zeraLog() {
    QtdErros = 0;
    ErrosGeral = 0;
    Para = false;
    TipoERRO.clear();
    tela_.comandoRotulo("TEXTO", TTela::lblErros, QStringLiteral("..."));
    tela_.comandoCombo("INICIAR", TTela::comboXML);
    ErrosTabelas.clear();
    logIniciado_ = false;
}

void TdmGera2017::iniciaLog() {
    const QString caminho = arquivoLog();
    if (QFileInfo::exists(caminho) && !QFile::remove(caminho))
        throw ErroArquivo(QStringLiteral("Não foi possível apagar o arquivo de log \"%1\".").arg(caminho), caminho);
    CdsLog.defineCampos(camposCdsLog());
    try {
        salvaDataPacketArquivo(CdsLog, caminho);
    } catch (const ErroArquivo &) {
        throw;
    } catch (const std::runtime_error &e) {
        throw ErroArquivo(QString::fromUtf8(e.what()), caminho);
    }
    logIniciado_ = true;
}

void TdmGera2017::salvaLog() {
    if (CdsLog.campos().isEmpty()) CdsLog.defineCampos(camposCdsLog());
    const QString caminho = arquivoLog();
    try {
        salvaDataPacketArquivo(CdsLog, caminho);
    } catch (const ErroArquivo &) {
        throw;
    } catch (const std::runtime_error &e) {
        throw ErroArquivo(QString::fromUtf8(e.what()), caminho);
    }
}

QString TdmGera2017::textoFiltroLog(int tipo, const QString &arquivo) {
    QString filtro;
    if (tipo == 0) filtro = QStringLiteral("(STATUS = 'ERRO') ");
    else if (tipo == 1) filtro = QStringLiteral("(STATUS = 'ADVERTENCIA') ");
    if (arquivo != u"TODOS") {
        const QString nome = u'\'' + QString(arquivo).replace(u'\'', QStringLiteral("''")) + u'\'';
        if (filtro.isEmpty()) filtro = QStringLiteral(" (ARQUIVO = ") + nome + QStringLiteral(") ");
        else filtro += QStringLiteral(" and (ARQUIVO = ") + nome + QStringLiteral(") ");
    }
    return filtro;
}

void TdmGera2017::filtraCdsLOG(int tipo, const QString &arquivo) {
    if (CdsLog.campos().isEmpty()) CdsLog.defineCampos(camposCdsLog());
    CdsLog.filtrado(false);
    CdsLog.defineFiltro(textoFiltroLog(tipo, arquivo));
    CdsLog.filtrado(true);
}

int TdmGera2017::quantidadeLog() const {
    int n = 0;
    for (const auto &linha : CdsLog.linhas())
        if (linha.estado != EstadoLinha::Apagada) ++n;
    return n;
}

int TdmGera2017::quantidadeAdvertencias() const {
    const int status = CdsLog.indiceCampo(QStringLiteral("STATUS"));
    if (status < 0) return 0;
    int n = 0;
    for (const auto &linha : CdsLog.linhas())
        if (linha.estado != EstadoLinha::Apagada && linha.valores.value(status).texto() == u"ADVERTENCIA") ++n;
    return n;
}
