// The generation run: the checks of the clerk's choices, the repairs of known data problems, the context of
// the remittance, the write phase (repairs and the files' own writes, committed), the read phase (every
// file routine of the kind in the catalogue's order, in one read-only snapshot), and the end of the run
// (validation log, archive, summary, "Zipar Arquivos Gerados?").
//
// Every value that reaches SQL here is bound; the texts of the statements are fixed.
//
// What a run never does: report success for files it could not write or a kind whose files are not all
// built, pack an archive that is not exactly its remittance (its files, and those of the same remittance an
// earlier run left unchanged; never a stray file of the folder), replace an earlier archive with a partial
// one, replace another entity's remittance of the same archive name without the clerk's yes, say that no
// archive was made over one it made (the log is saved before the packing), or share its folder or its log
// with another run at the same moment. An error raised by a file
// routine ends the run on the spot (what the file held is removed, its row stays "Sendo Preenchido", the
// log says the run was interrupted), and before packing the run checks that every file it wrote is still
// in its folder (a folder removed between two files is recreated by the next file, and would otherwise
// give an archive with only the later files).

#include "engine/gerador.h"

#include "data/gravaarquivo.h"
#include "data/tdm.h"
#include "engine/compacta.h"
#include "engine/erros.h"
#include "engine/formata.h"
#include "engine/trava.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cstring>

namespace {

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


const QString AvisoResponsaveisLicitacao = QStringLiteral("Preencha os responsáveis pelo processo de licitação para essa entidade!\n"
                                                          "Informação obrigatória para alguns arquivos de envio ao SICOM!\n"
                                                          "(Configurações > Entidades)");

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

bool TdmGera2017::mudaComboLRF() {
    const Valor habitantes = fb::escalar(conexao_.transacaoPadrao(), QStringLiteral("SELECT HABITANTES FROM CADCLI"));
    conexao_.confirmaPadrao();
    if (!habitantes.nulo() && habitantes.inteiro() > 0) return true;
    tela_.mostraMensagem(QStringLiteral("Informe o nº de Habitantes do Município em Configurações / Entidades"),
                         TipoMensagem::Advertencia);
    return false;
}

DadosEntidade TdmGera2017::consultaEntidade(int entidade) {
    DadosEntidade d;
    Tabela t;
    fb::carregaTabela(conexao_.transacaoPadrao(),
                      QStringLiteral("SELECT Nome, CodAudesp, Codigo_Org, Cod_Unid, Orgao_Resplic, Unid_Resplic "
                                     "FROM TabEmpresa WHERE empresa = ?"),
                      {entidade}, t);
    conexao_.confirmaPadrao();
    if (t.eof()) return d;
    d.encontrada = true;
    d.nome = t.texto(QStringLiteral("NOME"));
    d.codigoOrgaoCadastrado = removeEspacos(t.texto(QStringLiteral("CODAUDESP")));
    d.codigoOrgao = zerosEsquerda(d.codigoOrgaoCadastrado, 2);
    d.orgao = zerosEsquerda(removeEspacos(t.texto(QStringLiteral("CODIGO_ORG"))), 2);
    d.unidade = zerosEsquerda(removeEspacos(t.texto(QStringLiteral("COD_UNID"))), 2);
    d.orgaoLicitacao = t.texto(QStringLiteral("ORGAO_RESPLIC"));
    const QString unidade = t.texto(QStringLiteral("UNID_RESPLIC"));
    d.unidadeLicitacao = unidade;
    // The suite keeps the unit as its local code ("0201001"); the files take organ digit pair 2, "0"
    // and the unit's last two digits ("01001").
    if (!estaVazio(unidade)) d.unidadeLicitacao = unidade.mid(2, 2) + u'0' + direita(unidade, 2);
    d.faltaResponsavelLicitacao = estaVazio(d.orgaoLicitacao) || estaVazio(unidade);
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

bool TdmGera2017::confirmar(const EscolhasGeracao &escolhas) {
    // 1. Clean state.
    liberaTravas();
    LimparMsgs();
    listaItensRemessa.clear();
    itensAMarcar.clear();
    arquivosGerados_.clear();
    naoConstruidos_.clear();
    arquivosEscolhidos.clear();
    Arq.clear();
    Apenas_Log = escolhas.apenasLog;
    zipar_ = escolhas.zipar;
    ctx = ContextoRemessa{};
    ctx.entidade = escolhas.entidade;
    ctx.ambienteTeste = escolhas.ambienteTeste;
    ctx.naoExportarLicitacao = escolhas.naoExportarLicitacao;
    QtdErros = 0;
    TipoERRO.clear();
    Log.reinicia();
    logIniciado_ = false;
    tela_.defineRotulo(Rotulo::Erros, QStringLiteral("..."));
    tela_.reiniciaArquivosComEntradas();

    // 2. Repairs, before the checks.
    reparaDados();

    // 3. The choices.
    if (!escolhas.tipo) return recusa(QStringLiteral("Selecione pelo menos um Tipo de Geração."), QStringLiteral("ComboTipo"));
    const listas::TipoGeracao tipo = *escolhas.tipo;
    const QString itemMunicipio = escolhas.municipio ? listas::itensMunicipio().value(*escolhas.municipio) : QString();
    if (itemMunicipio.isEmpty()) return recusa(QStringLiteral("Escolha o Município!"), QStringLiteral("ComboMUN"));
    const QString &pasta = escolhas.pasta;
    if (pasta.trimmed().isEmpty())
        return recusa(QStringLiteral("Escolha o local onde serão gravados os arquivos!"), QStringLiteral("Edpasta"));
    if (!QFileInfo(pasta).isDir())
        return recusa(QStringLiteral("Local onde o Arquivo será gerado Inexistente!"), QStringLiteral("Edpasta"));

    // 4. The entity: its CNPJ and kind, its organ code and the procurement responsibles.
    const DadosEntidade dados = consultaEntidade(escolhas.entidade);
    if (!dados.encontrada)
        return recusa(QStringLiteral("Entidade %1 não encontrada na base de dados do exercício.").arg(escolhas.entidade),
                      QStringLiteral("EdEntidade"));
    {
        Tabela ent;
        fb::carregaTabela(conexao_.transacaoPadrao(), QStringLiteral("select * from tabempresa where empresa = ?"),
                          {escolhas.entidade}, ent);
        ctx.cnpjEntidade = ent.eof() ? QString() : somenteNumeros(ent.texto(QStringLiteral("CGC")));
        ctx.prefeitura = !ent.eof() && ent.texto(QStringLiteral("TIPO")).trimmed() == u"1";
    }
    // The organ code goes into the archive's name and IDE: letters there would silently become "00".
    if (somenteNumeros(dados.codigoOrgaoCadastrado) != dados.codigoOrgaoCadastrado)
        return recusa(QStringLiteral("O código do órgão no TCE da entidade %1 - %2 (\"%3\") não é numérico. "
                                     "Corrija-o em Configurações > Entidades.")
                          .arg(escolhas.entidade)
                          .arg(dados.nome.trimmed(), dados.codigoOrgaoCadastrado),
                      QStringLiteral("EdEntidade"));
    ctx.codigoOrgao = dados.codigoOrgao;
    ctx.orgaoLicitacao = dados.orgaoLicitacao;
    ctx.unidadeLicitacao = dados.unidadeLicitacao;

    // The installation record: the year, the inhabitants.
    Tabela cliente;
    fb::carregaTabela(conexao_.transacaoPadrao(), QStringLiteral("SELECT MEXER, HABITANTES FROM CADCLI"), {}, cliente);

    // The year's database must be the year the installation names: 2016's data under TARV2017.FDB would
    // give a remittance of 2016 under 2017's name.
    if (anoInstalacao_ > 0) {
        const QString problema = TDM::problemaDoExercicio(conexao_, anoInstalacao_);
        if (!problema.isEmpty()) return recusa(problema);
    }

    // 5. The month, or for the planning instruments the LRF option.
    const QString textoMes = escolhas.mes ? listas::itensMes().value(*escolhas.mes - 1) : QString();
    if (tipo != listas::TipoGeracao::InstrumentosPlanejamento) {
        if (textoMes.isEmpty()) return recusa(QStringLiteral("Escolha o Mês de Referência!"), QStringLiteral("ComboMes"));
    } else {
        const int64_t habitantes = cliente.eof() || cliente.valor(QStringLiteral("HABITANTES")).nulo()
                                       ? 0
                                       : cliente.valor(QStringLiteral("HABITANTES")).inteiro();
        if (habitantes <= 0)
            return recusa(QStringLiteral("Informe o nº de Habitantes do Município em Configurações / Entidades"));
        if (habitantes > 49999) {
            ctx.fazLRF = false;
        } else {
            if (!escolhas.lrf || (*escolhas.lrf != 1 && *escolhas.lrf != 2))
                return recusa(QStringLiteral("Selecione o Relatório LRF"), QStringLiteral("ComboLRF"));
            ctx.opcaoSemestral = *escolhas.lrf;
        }
    }

    // 6. The diary lock: the month may not be later than the last month posted to the diary. Months
    //    compared as texts, the year is not compared; an empty lock refuses every month. The closing
    //    month "13" is posted in December: a lock in December lets it through.
    if (!Apenas_Log) {
        Tabela trava;
        fb::carregaTabela(conexao_.transacaoPadrao(), QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = ?"),
                          {escolhas.entidade}, trava);
        if (!trava.eof()) {
            const QString data = trava.texto(QStringLiteral("TRAVA")); // "DD/MM/YYYY" or empty
            const QString mesDaTrava = textoMes.left(2) == u"13" ? QStringLiteral("12") : textoMes.left(2);
            if (mesDaTrava > data.mid(3, 2))
                return recusa(QStringLiteral("Não foram feitos os lançamentos do Diário referentes ao mês ") + textoMes +
                              QStringLiteral("! ") + QStringLiteral("Efetuar o lançamento no módulo Diário / Razão!"));
        }
    }
    conexao_.confirmaPadrao();

    // Alone on the folder and on the year's log.
    if (!travaRemessa(pasta, tipo, escolhas.interativo)) return false;

    // 7. The context of the remittance.
    ctx.tipo = tipo;
    {
        bool ok = false;
        const QString mexer = cliente.eof() ? QString() : cliente.texto(QStringLiteral("MEXER")).trimmed();
        const int ano = mexer.toInt(&ok);
        if (!ok) throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(mexer), mexer);
        ctx.definePeriodo(ano, textoMes.left(2).toInt());
    }
    ctx.codigoMunicipio = u'0' + listas::codigoDoItemMunicipio(itemMunicipio);
    ctx.dataGeracao = escolhas.dataGeracao.value_or(QDate::currentDate());

    // The kind's folder and archive name.
    PathCSV = listas::caminhoCSV(pasta, tipo);
    ArqZIP = listas::nomeArquivoZip(tipo, itemMunicipio, ctx.codigoOrgao, ctx.textoMes(), ctx.textoAno(), ctx.ambienteTeste,
                                    VsCodigoMunicioParaTeste, VsCodOrgao1ParaTeste);

    // Another entity's remittance of the same name is never replaced without the clerk's yes.
    if (!Apenas_Log && !confereDonoDaRemessa(escolhas)) {
        liberaTravas();
        return false;
    }

    // 8. Start; the validation log of this run.
    tela_.defineRotulo(Rotulo::ArquivoAtual, QStringLiteral("Iniciando Processo..."));
    tela_.defineRotulo(Rotulo::RegistroAtual, QStringLiteral("Iniciando Processo..."));
    tela_.defineExecutando(true);
    iniciaLog();

    // 9. The files chosen, in the kind's catalogue; the screen.
    const std::vector<catalogo::Arquivo> &catalogoDaRemessa = catalogoDoTipo(tipo);
    for (const catalogo::Arquivo &a : catalogoDaRemessa) {
        if (!escolhas.arquivos.contains(a.nomeArquivo())) continue;
        arquivosEscolhidos << a.nomeArquivo();
        if (!a.construido()) naoConstruidos_ << a.nomeArquivo();
    }
    tela_.limpaListaArquivos();
    tela_.avancaBarra(Barra::Arquivos, 0, false, 0);
    tela_.avancaBarra(Barra::Registros, 0, false, 0);
    tela_.avancaBarra(Barra::Arquivos, -99, false, static_cast<int>(arquivosEscolhidos.size()));

    // 10. The two phases.
    const std::vector<const catalogo::Arquivo *> ordem = catalogo::ordemDeExecucao(catalogoDaRemessa);
    {
        const Cronometro c(tempos.preparo);
        fasePreparo(ordem);
    }
    conexao_.defineLeituraInstantanea(true);
    {
        const Cronometro c(tempos.rotinas);
        executaRotinas(ordem);
    }
    conexao_.defineLeituraInstantanea(false);

    // 11.
    listaItensRemessa.clear();
    return true;
}

void TdmGera2017::fasePreparo(const std::vector<const catalogo::Arquivo *> &ordem) {
    for (const catalogo::Arquivo *arquivo : ordem) {
        if (!arquivo->preparo || Fechar || !arquivosEscolhidos.contains(arquivo->nomeArquivo())) continue;
        NomeARQ = arquivo->nomeArquivo();
        DescrARQ = arquivo->textoTitulo();
        arquivoAtual_ = arquivo;
        try {
            (this->*arquivo->preparo)();
        } catch (...) {
            arquivoAtual_ = nullptr;
            throw;
        }
        arquivoAtual_ = nullptr;
    }
    conexao_.confirmaPadrao();
}

void TdmGera2017::executaRotinas(const std::vector<const catalogo::Arquivo *> &ordem) {
    for (const catalogo::Arquivo *arquivo : ordem) {
        if (Fechar) break; // cancelled: every further file would be refused anyway
        // The folder that holds this run's files was removed: the next file would recreate it, empty.
        if (!arquivosGerados_.isEmpty() && !QFileInfo(PathCSV).isDir())
            throw ErroArquivo(QStringLiteral("A pasta \"%1\" foi removida durante a geração: os arquivos já gerados nela "
                                             "se perderam. Gere a remessa novamente.")
                                  .arg(PathCSV),
                              PathCSV);
        executaArquivo(*arquivo);
    }
}

void TdmGera2017::cancela() {
    // Two atomic flags: the run reads them between rows, on its own thread.
    Fechar = true;
    Log.para();
}

namespace {

QString listaNomes(const QStringList &nomes) {
    if (nomes.size() <= 1) return nomes.join(QString());
    return nomes.mid(0, nomes.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + nomes.last();
}

} // namespace

ResultadoGeracao TdmGera2017::finalizaGeracao() {
    ResultadoGeracao r;
    r.situacao = SituacaoGeracao::Concluida;
    r.erros = Log.erros();
    r.advertencias = Log.advertencias();
    r.naoConstruidos = naoConstruidos_;

    const auto restauraTela = [this] {
        tela_.defineExecutando(false);
        tela_.atualizaTela();
        tela_.defineRotulo(Rotulo::ArquivoAtual, QString());
        tela_.defineRotulo(Rotulo::RegistroAtual, QString());
    };

    if (Fechar) {
        // Cancelled: the files of the run are incomplete; no archive, no summary.
        r.situacao = SituacaoGeracao::Cancelada;
        Log.marcaGeracao(QStringLiteral("GERAÇÃO CANCELADA"),
                         QStringLiteral("A geração foi cancelada: os arquivos seguintes não foram gerados e nenhum arquivo compactado "
                                        "foi feito."),
                         QStringLiteral("GERE A REMESSA NOVAMENTE."));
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

    // A remittance with files this program does not write yet is never packed nor called a success.
    const QString faltam = naoConstruidos_.isEmpty()
                               ? QString()
                               : QStringLiteral("Remessa incompleta: %1 %2 ainda não %3 gerado%4 por este programa.")
                                     .arg(naoConstruidos_.size() == 1 ? QStringLiteral("o arquivo") : QStringLiteral("os arquivos"),
                                          listaNomes(naoConstruidos_),
                                          naoConstruidos_.size() == 1 ? QStringLiteral("é") : QStringLiteral("são"),
                                          naoConstruidos_.size() == 1 ? QString() : QStringLiteral("s"));
    if (!Apenas_Log && !naoConstruidos_.isEmpty()) {
        r.situacao = SituacaoGeracao::Incompleta;
        r.mensagem = faltam + u'\n' +
                     QStringLiteral("Os arquivos gerados ficaram na pasta para conferência, mas nenhum arquivo compactado foi feito: "
                                    "a remessa não pode ser enviada ao Tribunal.");
        salvaLog();
        CdsLog.primeiro();
        tela_.mostraMensagem(r.mensagem, TipoMensagem::Erro);
        restauraTela();
        return r;
    }

    // A run that wrote nothing makes no archive (an earlier archive stays as it was).
    if (!Apenas_Log && arquivosGerados_.isEmpty()) {
        r.mensagem = QStringLiteral("Nenhum arquivo foi gerado: nenhum arquivo compactado foi feito.");
        salvaLog();
        tela_.mostraMensagem(r.mensagem, TipoMensagem::Advertencia);
        restauraTela();
        return r;
    }

    // The archive holds this remittance whole, or is not made.
    QStringList lista;
    if (!Apenas_Log) {
        lista = arquivosDaRemessa(r.faltando);
        if (!r.faltando.isEmpty()) {
            r.situacao = SituacaoGeracao::Incompleta;
            r.mensagem = QStringLiteral("Remessa incompleta: %1 %2 não %3 desta remessa (nem desta geração, nem de uma anterior "
                                        "ainda intacta na pasta). Marque-%4 e gere novamente: nenhum arquivo compactado foi feito.")
                             .arg(r.faltando.size() == 1 ? QStringLiteral("o arquivo") : QStringLiteral("os arquivos"),
                                  listaNomes(r.faltando), r.faltando.size() == 1 ? QStringLiteral("é") : QStringLiteral("são"),
                                  r.faltando.size() == 1 ? QStringLiteral("o") : QStringLiteral("os"));
            salvaLog();
            CdsLog.primeiro();
            tela_.mostraMensagem(r.mensagem, TipoMensagem::Erro);
            restauraTela();
            return r;
        }
    }

    // The log is saved before the archive is made: a log that cannot be saved (a full disk, its folder
    // moved) ends the run here, with the earlier archive untouched and nothing marked as sent, so that the
    // run never says "no archive" over a new one already in place.
    salvaLog();
    CdsLog.primeiro();

    ResultadoCompactacao zip;
    if (!Apenas_Log) {
        {
            const Cronometro c(tempos.compactacao);
            zip = compactaRemessa(PathCSV, ArqZIP + QStringLiteral(".ZIP"), lista, perguntaSubstituirPorMensageiro(tela_));
        }
        r.compactado = zip.ok();
        if (zip.ok()) r.arquivoZip = zip.arquivo;
        // The remittance is whole: the products it sent late are now sent.
        if (zip.ok()) {
            try {
                marcaItensEnviados();
            } catch (const std::exception &e) {
                qWarning().noquote() << "Marking the products sent late failed:" << e.what();
            }
        }
        else if (zip.situacao == SituacaoCompactacao::Recusado) r.erroCompactacao = QStringLiteral("Arquivo existente não substituído.");
        else r.erroCompactacao = zip.erro;
    }

    const bool logVazio = Log.quantidade() == 0;
    if (Log.erros() > 0) {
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
    // A log-only run of a kind with files not built yet checked only part of the remittance.
    if (Apenas_Log && !naoConstruidos_.isEmpty()) {
        r.mensagem = faltam + QStringLiteral(" O log não verificou os dados desses arquivos.");
        tela_.mostraMensagem(r.mensagem, TipoMensagem::Advertencia);
    }

    if (!Apenas_Log) {
        bool naoZipou = !zip.ok();
        if (!naoZipou && zipar_) naoZipou = !apagaArquivosCompactados(zip, arquivosGerados_);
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

ResultadoGeracao TdmGera2017::executaGeracao(const EscolhasGeracao &escolhas) {
    // A cancel may arrive at any moment of the run, the checks included; it lasts until the run ends.
    struct Libera {
        TdmGera2017 &g;
        ~Libera() {
            g.liberaTravas();
            g.Fechar = false;
        }
    } libera{*this};
    tempos = {};
    try {
        if (!confirmar(escolhas)) {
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
        const Cronometro c(tempos.final);
        return finalizaGeracao();
    } catch (...) {
        if (Fechar) {
            // Cancelled between rows or before a query (or a query failing because of it): what the file
            // being written holds is dropped, the read transaction undone, and the run ends as cancelled.
            abandonaArquivo();
            listaItensRemessa.clear();
            itensAMarcar.clear();
            try {
                conexao_.transacaoPadrao().desfaz();
                conexao_.defineLeituraInstantanea(false);
            } catch (...) {
            }
            try {
                if (logIniciado_) return finalizaGeracao();
                tela_.defineExecutando(false);
            } catch (const std::exception &e) {
                qWarning().noquote() << "The end of a cancelled run failed:" << e.what();
            } catch (...) {
            }
            ResultadoGeracao r;
            r.situacao = SituacaoGeracao::Cancelada;
            r.erros = Log.erros();
            r.advertencias = Log.advertencias();
            return r;
        }
        ResultadoGeracao r;
        r.situacao = SituacaoGeracao::Interrompida;
        r.excecao = std::current_exception();
        r.mensagem = mensagemDoErro(r.excecao);
        qWarning().noquote() << "Generation run stopped by an error:" << r.mensagem;
        // The file being written keeps what it holds; its row stays "Sendo Preenchido".
        abandonaArquivo();
        listaItensRemessa.clear();
        itensAMarcar.clear();
        r.erros = Log.erros();
        r.advertencias = Log.advertencias();
        if (logIniciado_) {
            try {
                Log.marcaGeracao(QStringLiteral("GERAÇÃO INTERROMPIDA"),
                                 QStringLiteral("A geração parou por um erro: ") + r.mensagem +
                                     QStringLiteral(" Nenhum arquivo compactado foi feito."),
                                 QStringLiteral("CORRIJA A CAUSA E GERE A REMESSA NOVAMENTE."));
                salvaLog();
            } catch (const std::exception &e) {
                qWarning().noquote() << "The validation log could not be saved either:" << e.what();
            }
        }
        try {
            conexao_.transacaoPadrao().desfaz();
            conexao_.defineLeituraInstantanea(false);
        } catch (...) {
        }
        return r;
    }
}

// --- Validation log: start of a run ---------------------------------------------------------------------

void TdmGera2017::iniciaLog() {
    const QString caminho = arquivoLog();
    if (QFileInfo::exists(caminho) && !QFile::remove(caminho))
        throw ErroArquivo(QStringLiteral("Não foi possível apagar o arquivo de log \"%1\".").arg(caminho), caminho);
    Log.reinicia();
    // Until the run ends, the log on disk says it did not: a run killed half-way leaves this behind, never
    // a clean empty log.
    LogValidacao emAndamento;
    emAndamento.marcaGeracao(QStringLiteral("GERAÇÃO NÃO CONCLUÍDA"),
                             QStringLiteral("A geração iniciada em %1 não terminou: este log e os arquivos da pasta podem estar "
                                            "incompletos.")
                                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))),
                             QStringLiteral("GERE A REMESSA NOVAMENTE."));
    emAndamento.salva(caminho);
    logIniciado_ = true;
}

// --- One run at a time per folder and per log ----------------------------------------------------------

namespace {

std::unique_ptr<QLockFile> trava(const QString &caminho) {
    auto t = std::make_unique<QLockFile>(caminho);
    // A run may take many minutes: the lock never goes stale by age, only when its process is gone.
    t->setStaleLockTime(0);
    return t;
}

QByteArray sha1(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha1);
    if (!h.addData(&f)) return {};
    return h.result().toHex();
}

} // namespace

bool TdmGera2017::travaRemessa(const QString &pasta, listas::TipoGeracao tipo, bool interativo) {
    // A lock of another computer may be what a run left when its computer was switched off: the screen
    // offers to release it (the clerk knows whether that run still goes on), the command line says how.
    const auto tenta = [&](std::unique_ptr<QLockFile> &t, const QString &caminho, const QString &oQue, const QString &ocupada,
                           const QString &pastaDaTrava) {
        t = trava(caminho);
        QString problema = tentaTravar(*t, caminho, oQue, ocupada, pastaDaTrava);
        if (!problema.isEmpty() && interativo && travaDeOutroComputador(caminho)) {
            const InfoTrava info = leTrava(caminho);
            const QString pergunta = QStringLiteral("%1 (%2). Se essa geração não está mais em andamento (o computador %3 foi "
                                                    "desligado ou o programa fechado no meio dela), a trava ficou para trás.\n"
                                                    "Liberar a trava \"%4\" e gerar a remessa?")
                                         .arg(oQue, info.descricao(), info.computador, QDir::toNativeSeparators(caminho));
            if (tela_.mostraMensagem(pergunta, TipoMensagem::Confirmacao, BotoesMensagem::SimNao) == BotaoMensagem::Sim &&
                liberaTrava(caminho) == LiberacaoTrava::Liberada) {
                qWarning().noquote() << "Lock" << caminho << "of" << info.descricao() << "released by the clerk";
                problema = tentaTravar(*t, caminho, oQue, ocupada, pastaDaTrava);
            }
        }
        if (!problema.isEmpty()) t.reset();
        return problema;
    };
    const QString log = arquivoLog();
    QString problema = tenta(travaLog_, log + QStringLiteral(".lock"),
                             QStringLiteral("Outra geração está em andamento nesta instalação, com o log de erros \"%1\" em uso")
                                 .arg(QDir::toNativeSeparators(log)),
                             QStringLiteral("Aguarde o fim dela para que nenhum dos dois logs se perca."), QFileInfo(log).absolutePath());
    if (!problema.isEmpty()) return recusa(problema);
    if (Apenas_Log) return true; // no file of the folder is written
    problema = tenta(travaPasta_, comSeparador(pasta) + u'.' + listas::subpasta(tipo).chopped(1) + QStringLiteral(".lock"),
                     QStringLiteral("Outra geração está gravando na pasta \"%1\"").arg(listas::caminhoCSV(pasta, tipo)),
                     QStringLiteral("Aguarde o fim dela ou escolha outra pasta."), pasta);
    if (!problema.isEmpty()) {
        liberaTravas();
        return recusa(problema, QStringLiteral("Edpasta"));
    }
    return true;
}

void TdmGera2017::liberaTravas() {
    travaPasta_.reset();
    travaLog_.reset();
}

QStringList TdmGera2017::arquivosDaRemessa(QStringList &faltando) {
    const QString registro = PathCSV + u'.' + ArqZIP + QStringLiteral(".remessa");
    // The record names the entity (some archive names carry no organ: every entity's planning remittance
    // is "IP_<municipality>_<year>"), then "NOME.CSV;sha1" per line. Another entity's record proves nothing.
    const QByteArray cabecalho = "ENTIDADE;" + QByteArray::number(ctx.entidade);
    QHash<QString, QByteArray> anterior;
    {
        QFile f(registro);
        if (f.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> linhas = f.readAll().split('\n');
            if (!linhas.isEmpty() && linhas.first().trimmed() == cabecalho)
                for (const QByteArray &linha : linhas.mid(1)) {
                    const QList<QByteArray> partes = linha.trimmed().split(';');
                    if (partes.size() == 2) anterior.insert(QString::fromUtf8(partes[0]), partes[1]);
                }
        }
    }
    QStringList lista = arquivosGerados_;
    QByteArray novo = cabecalho + '\n';
    for (const QString &caminho : arquivosGerados_) novo += QFileInfo(caminho).fileName().toUtf8() + ';' + sha1(caminho) + '\n';
    for (const catalogo::Arquivo &a : catalogoDoTipo(ctx.tipo)) {
        if (a.papel != catalogo::Papel::Arquivo) continue;
        const QString nome = a.nomeArquivo() + QStringLiteral(".CSV");
        const QString caminho = PathCSV + nome;
        if (arquivosGerados_.contains(caminho)) continue;
        // Not written now: it goes in only when an earlier run of this remittance wrote it, unchanged since.
        const QByteArray hash = anterior.value(nome);
        if (!hash.isEmpty() && QFileInfo(caminho).isFile() && sha1(caminho) == hash) {
            lista << caminho;
            novo += nome.toUtf8() + ';' + hash + '\n';
        } else {
            faltando << a.nomeArquivo();
        }
    }
    QString erro;
    if (!gravaArquivoInteiro(registro, novo, erro))
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(registro, erro), registro);
    return lista;
}

bool TdmGera2017::confereDonoDaRemessa(const EscolhasGeracao &escolhas) {
    // The record of the last packing of this archive name names its entity (see arquivosDaRemessa).
    QFile registro(PathCSV + u'.' + ArqZIP + QStringLiteral(".remessa"));
    if (!registro.open(QIODevice::ReadOnly)) return true;
    const QByteArray primeira = registro.readLine(256).trimmed();
    registro.close();
    if (!primeira.startsWith("ENTIDADE;")) return true;
    bool ok = false;
    const int dono = primeira.mid(9).toInt(&ok);
    if (!ok || dono == ctx.entidade) return true;
    // Is anything of it still there: its archive or one of the kind's files.
    bool resta = QFileInfo::exists(PathCSV + ArqZIP + QStringLiteral(".ZIP"));
    for (const catalogo::Arquivo &a : catalogoDoTipo(ctx.tipo)) {
        if (resta) break;
        if (a.papel == catalogo::Papel::Arquivo) resta = QFileInfo::exists(PathCSV + a.nomeArquivo() + QStringLiteral(".CSV"));
    }
    if (!resta) return true;
    if (!escolhas.interativo && escolhas.substituiOutraEntidade) return true;

    const auto nome = [this](int entidade) {
        const DadosEntidade d = consultaEntidade(entidade);
        return d.encontrada ? QStringLiteral("%1 - %2").arg(entidade).arg(d.nome.trimmed()) : QString::number(entidade);
    };
    const QString outra = nome(dono), esta = nome(ctx.entidade);
    const QString situacao = QStringLiteral("A pasta \"%1\" tem a remessa %2 da entidade %3. Gerar nela a remessa da entidade %4 "
                                            "substitui o arquivo compactado e os arquivos .CSV da entidade %3.")
                                 .arg(QDir::toNativeSeparators(PathCSV), ArqZIP, outra, esta);
    if (escolhas.interativo &&
        tela_.mostraMensagem(situacao + QStringLiteral("\nSubstituir a remessa da entidade %1?").arg(outra), TipoMensagem::Confirmacao,
                             BotoesMensagem::SimNao) == BotaoMensagem::Sim)
        return true;
    if (!escolhas.interativo)
        return recusa(situacao + QStringLiteral(" Nada foi gravado: escolha outra pasta ou use --substitui para substituí-la."),
                      QStringLiteral("Edpasta"));
    return recusa(QStringLiteral("A remessa %1 da entidade %2 foi mantida: escolha outra pasta para a remessa da entidade %3.")
                      .arg(ArqZIP, outra, esta),
                  QStringLiteral("Edpasta"));
}
