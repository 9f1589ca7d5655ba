/*
 * The frame every file routine runs inside. executaArquivo marks a catalogue row as the current
 * file and times its routine. abreArquivo resets the per-file state and creates the file (with an
 * optional layout checker fed by its writes). abreConsulta and percorreConsulta run the routine's
 * queries and echo them on the SQL tab, and gravaLinha and gravaTexto write records and log their
 * replaced or cut characters. fechaArquivo closes the file, checks it and completes its row in the
 * screen's list. Cancellation (Fechar) is polled before files, queries and rows, and time is
 * summed by cause in `tempos`.
 */
#include "engine/gerador.h"

#include <QElapsedTimer>

#include "data/tdm.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

// CdsLog binds to Log.CdsLog; the header declares Log just before CdsLog, so Log is already built
// when this reference is taken.
TdmGera2017::TdmGera2017(fb::Banco &conexao, Tela &tela, const QString &pastaDados)
    : CdsLog(Log.CdsLog), conexao_(conexao), tela_(tela), pastaDados_(pastaDados) {}

TdmGera2017::TdmGera2017(TDM &tdm, Tela &tela) : TdmGera2017(tdm.Conexao(), tela, tdm.caminhoSuite(QStringLiteral("D"))) {
    cnpjFornecedorSoftware = tdm.cnpjFornecedorSoftware();
    anoInstalacao_ = tdm.ano();
    // The lambda keeps a reference to `tdm`, so conexaoPCASP may only be called while that module
    // still lives.
    conexaoPCASP = [&tdm]() -> fb::Banco & { return tdm.ConexaoPCASP(); };
}

// A file still open at destruction is dropped, not left half written under its name.
TdmGera2017::~TdmGera2017() {
    abandonaArquivo();
}

void TdmGera2017::abandonaArquivo() noexcept {
    if (!arquivo_) return;
    // The routine that left it open has already failed with its own error: what it wrote is no file of the
    // remittance, and never takes the file's name.
    arquivo_->abandona();
    // Both pointers go together: the checker's mirror lambda holds a raw pointer into verificador_
    // and is owned by arquivo_.
    arquivo_.reset();
    verificador_.reset();
}

void TdmGera2017::geraArquivo(const QString &nome) {
    const catalogo::Arquivo *arquivo = nullptr;
    // There is no break, so if two rows shared a name the last one would win.
    for (const catalogo::Arquivo &a : catalogoDoTipo(ctx.tipo))
        if (a.nomeArquivo() == nome) arquivo = &a;
    if (!arquivo) throw std::logic_error("file not in the catalogue of the kind: " + nome.toStdString());
    // The file's preparation (write phase) runs first, alone, as a run would do before the read
    // phase.
    if (arquivo->preparo) fasePreparo({arquivo});
    executaArquivo(*arquivo);
}

void TdmGera2017::executaArquivo(const catalogo::Arquivo &arquivo) {
    arquivoAtual_ = &arquivo;
    try {
        // A copy of the totals from before the routine: the per-file entry holds only the
        // differences. If `consultas` was 5 before and 8 after, the file is charged 3.
        const TemposGeracao antes = tempos;
        QElapsedTimer relogio;
        relogio.start();
        chamaRotina(arquivo);
        tempos.porArquivo.append({arquivo.nomeArquivo(), relogio.nsecsElapsed(), tempos.consultas - antes.consultas,
                                  tempos.gravacao - antes.gravacao, tempos.log - antes.log});
    } catch (...) {
        // A failed routine adds no per-file entry; clearing the row makes a later abreArquivo()
        // without argument throw rather than reuse a stale row.
        arquivoAtual_ = nullptr;
        throw;
    }
    arquivoAtual_ = nullptr;
}

void TdmGera2017::chamaRotina(const catalogo::Arquivo &arquivo) {
    if (arquivo.rotina) {
        (this->*arquivo.rotina)();
        return;
    }
    // No file to write (SUPDEF), or a file not built yet: a chosen item only counts on the files bar.
    if (!Fechar && arquivosEscolhidos.contains(arquivo.nomeArquivo())) tela_.avancaBarra(Barra::Arquivos, 0, true, -99);
}

bool TdmGera2017::abreArquivo() {
    // Only valid while executaArquivo is running a row; otherwise there is no current file to
    // open.
    if (!arquivoAtual_) throw std::logic_error("abreArquivo called outside the run of a catalogue file");
    return abreArquivo(*arquivoAtual_);
}

bool TdmGera2017::abreArquivo(const catalogo::Arquivo &atual) {
    // The row becomes current and NomeARQ is set even when the file is then refused, so log
    // entries and labels name it.
    arquivoAtual_ = &atual;
    NomeARQ = atual.nomeArquivo();

    if (Fechar) return false;

    // A log-only run leaves the target folder untouched.
    if (!Apenas_Log && !PathCSV.isEmpty() && !QFileInfo::exists(PathCSV)) criaPasta(PathCSV);

    DescrARQ = atual.textoTitulo();
    // A file that was not chosen gets its title but none of the reset below; the routine returns
    // at once.
    if (!arquivosEscolhidos.contains(NomeARQ)) return false;

    // Any file still open from an earlier failure is dropped before the per-file counters start
    // again.
    abandonaArquivo();
    TipoERRO.clear();
    QtdErros = 0;
    SeqLINHA = 1;
    registrosArquivo_ = 0;
    PulaLinha = true;
    Arq = NomeARQ + QStringLiteral(".CSV");
    tela_.avancaBarra(Barra::Arquivos, 0, true, 0);
    // Nothing of the previous file's records stays on the bar.
    tela_.avancaBarra(Barra::Registros, 0, false, 0);

    // A log-only run returns true with no file, so the routine still runs its queries and logs
    // what a normal run logs.
    if (Apenas_Log) return true;

    tela_.adicionaLinhaArquivo(Arq, ImagemSendoPreenchido, ArqZIP);
    tela_.rolaListaArquivos();
    tela_.defineRotulo(Rotulo::ArquivoAtual, QStringLiteral("Gerando o Arquivo \"") + Arq + QStringLiteral("\" "));
    tela_.defineRotulo(Rotulo::RegistroAtual, QStringLiteral("Iniciando Registro... "));
    tela_.atualizaTela();

    // PathCSV ends in "/", so this is the full path of the CSV file.
    arquivo_ = std::make_unique<ArquivoSicom>(PathCSV + Arq);
    if (verificaLeiaute) {
        verificador_ = std::make_unique<leiaute::VerificadorArquivo>(ctx.tipo, Arq, true);
        // Every byte block the writer emits is also handed to the checker, and the time is charged
        // to tempos.leiaute.
        arquivo_->defineEspelho([v = verificador_.get(), &soma = tempos.leiaute](QByteArrayView bytes) {
            const Cronometro c(soma);
            v->acrescenta(bytes);
        });
    }
    return true;
}

void TdmGera2017::abreConsulta(const QString &sql, Tabela &tabela, const QVector<Valor> &parametros) {
    if (Fechar) throw GeracaoCancelada();
    // The main query is told apart by identity: only CdsAux drives the records bar.
    const bool principal = &tabela == &CdsAux;
    if (principal) {
        // The main query of a file may take a while: the screen says so, with an empty records bar.
        tela_.avancaBarra(Barra::Registros, 0, false, 0);
        tela_.defineRotulo(Rotulo::RegistroAtual, QStringLiteral("Consultando..."));
    } else {
        tela_.defineRotulo(Rotulo::RegistroAtual, QStringLiteral("Gerando Registro ") + DescrARQ);
    }
    mostraConsulta(sql, parametros);

    if (principal) tela_.atualizaTela();
    // The table is emptied before loading, so rows of an earlier query never mix with the new
    // ones.
    tabela.fecha();
    {
        const Cronometro c(tempos.consultas);
        fb::carregaTabela(leitura(), sql, parametros, tabela);
    }
    tabela.primeiro();
    // The main query's row count is the records bar's total.
    if (principal) {
        tela_.defineRotulo(Rotulo::RegistroAtual, QStringLiteral("Gerando Registro ") + DescrARQ);
        tela_.avancaBarra(Barra::Registros, 0, false, tabela.quantidade());
    }
    tela_.atualizaTela();
}

void TdmGera2017::mostraConsulta(const QString &sql, const QVector<Valor> &parametros) {
    tela_.insereLinhaSql(QString());
    tela_.insereLinhaSql(QStringLiteral("-- ############ ") + NomeARQ.toUpper() + QStringLiteral(" ############"));
    tela_.insereLinhaSql(QString());
    tela_.insereLinhaSql(sql);
    if (!parametros.isEmpty()) {
        // The values are bound, not written into the SQL: show them, so the tab still tells what ran.
        QStringList textos;
        // Bound values are shown quoted and nulls as NULL, e.g. a text X and a null give "--
        // parâmetros: 'X', NULL".
        for (const Valor &v : parametros) textos << (v.nulo() ? QStringLiteral("NULL") : u'\'' + v.texto() + u'\'');
        tela_.insereLinhaSql(QStringLiteral("-- parâmetros: ") + textos.join(QStringLiteral(", ")));
    }
}

void TdmGera2017::percorreConsulta(const QString &sql, const QVector<Valor> &parametros,
                                   const std::function<void(const fb::Comando &)> &porLinha) {
    if (Fechar) throw GeracaoCancelada();
    tela_.defineRotulo(Rotulo::RegistroAtual, QStringLiteral("Consultando..."));
    mostraConsulta(sql, parametros);
    tela_.atualizaTela();
    // The timer lives to the end of the function, so the time spent in `porLinha` is counted as
    // query time too.
    const Cronometro c(tempos.consultas);
    fb::Comando comando(leitura(), sql);
    comando.ligaTodos(parametros);
    comando.abre();
    for (int linha = 1; comando.proximo(); ++linha) {
        porLinha(comando);
        // Cancellation and repaint every 4096 rows: with 10000 rows the checks fall on rows 4096
        // and 8192.
        if (linha % 4096 == 0) {
            if (Fechar) throw GeracaoCancelada();
            tela_.atualizaTela();
        }
    }
    tela_.defineRotulo(Rotulo::RegistroAtual, QStringLiteral("Gerando Registro ") + DescrARQ);
    tela_.atualizaTela();
}

void TdmGera2017::defineConsultaPrincipal(Tabela &&linhas) {
    CdsAux.substituiPor(std::move(linhas));
    CdsAux.primeiro();
    tela_.avancaBarra(Barra::Registros, 0, false, CdsAux.quantidade());
    tela_.atualizaTela();
}

void TdmGera2017::proximoRegistro() {
    // The check comes before the move, so a cancelled run never advances past the row just
    // written.
    if (Fechar) throw GeracaoCancelada();
    CdsAux.proximo();
    tela_.avancaBarra(Barra::Registros, 0, true, 0);
    tela_.atualizaTela();
}

void TdmGera2017::gravaLinha(const QString &texto, bool fimLinha) { gravaTexto(texto, fimLinha, 0); }

void TdmGera2017::gravaTexto(const QString &texto, bool fimLinha, int foraDoCodigoConhecidos) {
    int substituidos = 0;
    if (!Apenas_Log) {
        // Outside a log-only run, writing with no open file (before abreArquivo or after
        // fechaArquivo) raises ErroArquivo.
        if (!arquivo_)
            throw ErroArquivo(QStringLiteral("Nenhum arquivo aberto para gravar o registro (\"%1\").").arg(PathCSV + Arq),
                              PathCSV + Arq);
        const Cronometro c(tempos.gravacao);
        substituidos = arquivo_->grava(texto, fimLinha);
    } else {
        // The same count without a file: a log-only run logs what a normal run logs.
        substituidos = contaForaDoWindows1252(texto);
    }
    // What the writer replaced is the authority: a "?" it wrote in place of a character is never left
    // without an entry of its line (a "?" typed by the clerk is not counted).
    if (substituidos > 0 && foraDoCodigoConhecidos == 0)
        registraErro(QStringLiteral("LINHA %1").arg(SeqLINHA),
                     QStringLiteral("%1 CARACTERE(S) SEM CORRESPONDENTE NO PADRÃO WINDOWS-1252 FOI(RAM) GRAVADO(S) COMO \"?\".").arg(substituidos),
                     true, DicaForaDoCodigo);
    // Both counters advance in log-only runs too, keeping line numbers in the log equal to those
    // of a normal run.
    ++registrosArquivo_;
    ++SeqLINHA;
}

const QString TdmGera2017::DicaForaDoCodigo = QStringLiteral(
    "SUBSTITUIR NA ORIGEM OS CARACTERES ESPECIAIS (EMOJIS, ALFABETOS NÃO LATINOS, SÍMBOLOS) POR LETRAS E SINAIS COMUNS.");

QString TdmGera2017::rotuloCampo(int campo, QStringView tipo) const {
    QString nome;
    if (const leiaute::Arquivo *a = leiaute::arquivo(ctx.tipo, NomeARQ)) {
        // A layout without record types is searched with an empty type.
        const leiaute::Registro *r = a->registro(a->semTipoDeRegistro() ? QStringView() : tipo);
        // Fields are 1-based; out of range, or with no layout, the label falls back to position
        // only.
        if (r && campo >= 1 && campo <= int(r->campos.size())) nome = r->campos[campo - 1].nome.toUpper();
    }
    const QString posicao = QStringLiteral("CAMPO %1 DO REGISTRO %2").arg(campo).arg(tipo);
    // E.g. field 3 named "codOrgao" in record "10" gives "CODORGAO (CAMPO 3 DO REGISTRO 10)".
    return nome.isEmpty() ? posicao : QStringLiteral("%1 (%2)").arg(nome, posicao);
}

void TdmGera2017::gravaLinha(const Registro &registro, bool fimLinha) {
    // Values too wide are errors (not warnings), so they count in QtdErros and mark the file's row
    // as having errors.
    for (const Registro::CampoForaDaLargura &c : registro.foraDaLargura())
        registraErro(QStringLiteral("CAMPO %1 DO REGISTRO %2").arg(c.campo).arg(registro.tipo()),
                     QStringLiteral("O VALOR %1 NÃO CABE NAS %2 POSIÇÕES DO CAMPO. FOI GRAVADO POR INTEIRO, SEM CORTE, "
                                    "E O TRIBUNAL RECUSARÁ O REGISTRO.")
                         .arg(c.valor)
                         .arg(c.largura),
                     false, QStringLiteral("VERIFICAR O VALOR NA ORIGEM (LANÇAMENTO, DOTAÇÃO OU PREVISÃO) E CORRIGI-LO."));
    // Texts the file does not hold as typed: the clerk can fix them at their origin.
    for (const Registro::CampoAlterado &c : registro.alterados()) {
        const QString rotulo = rotuloCampo(c.campo, registro.tipo());
        if (c.alteracao.cortado)
            registraErro(rotulo,
                         QStringLiteral("O TEXTO TEM %1 CARACTERES E FOI CORTADO NAS %2 POSIÇÕES DO CAMPO.").arg(c.alteracao.tamanho).arg(c.largura),
                         true, QStringLiteral("RESUMIR O TEXTO NA ORIGEM EM NO MÁXIMO %1 CARACTERES.").arg(c.largura));
        if (c.alteracao.foraDoCodigo > 0)
            registraErro(rotulo,
                         QStringLiteral("%1 CARACTERE(S) SEM CORRESPONDENTE NO PADRÃO WINDOWS-1252 (%2) FOI(RAM) GRAVADO(S) COMO \"?\".")
                             .arg(c.alteracao.foraDoCodigo)
                             .arg(c.alteracao.exemplos),
                         true, DicaForaDoCodigo);
    }
    // The record's own count of replaced characters is passed so gravaTexto does not log them a
    // second time.
    gravaTexto(registro.texto(), fimLinha, registro.foraDoCodigo());
}

void TdmGera2017::gravaRegistro99() {
    // registrosArquivo_ is not advanced, so registrosGravados() still reports zero records after
    // this line; only the line number moves on.
    if (!Apenas_Log && arquivo_) arquivo_->grava(formataCampo(u"TF", 2, QStringLiteral("99")), true, false);
    ++SeqLINHA;
}

void TdmGera2017::fechaArquivo() {
    // The closing "99" of a file that received no record (the line "99;" CR LF).
    const bool vazio = registrosArquivo_ == 0;
    // The closing "99" only when the routine wrote nothing and the catalogue row asks for it.
    if (vazio && arquivoAtual_ && arquivoAtual_->vazio == catalogo::Vazio::Registro99) gravaRegistro99();
    // CdsAux is closed even in log-only runs and when no file is open.
    CdsAux.fecha();
    if (Apenas_Log || !arquivo_) return;

    // Taking ownership first makes arquivoAberto() false from here on, so a throw below cannot
    // make abandonaArquivo remove a file already closed.
    const std::unique_ptr<ArquivoSicom> arquivo = std::move(arquivo_);
    {
        const Cronometro c(tempos.gravacao);
        arquivo->fecha();
    }
    // The path is recorded before the layout check, so a file with layout problems is still listed
    // among the files written.
    arquivosGerados_ << arquivo->caminho();
    // The file as written, against the court's layout: what breaks it is an error of the file.
    if (const std::unique_ptr<leiaute::VerificadorArquivo> verificador = std::move(verificador_)) {
        leiaute::ResultadoArquivo resultado;
        {
            // Counted with the records too, as the check of each block written is (it runs inside the write).
            const Cronometro c(tempos.leiaute), g(tempos.gravacao);
            resultado = verificador->termina();
        }
        // Layout problems are logged as errors here, before the status below is chosen, so they
        // count in QtdErros.
        registraLeiaute(resultado);
    }

    // Kb with three places, half away from zero; bytes/1024 in thousandths, exactly.
    const qint64 milesimos = (arquivo->bytes() * 1000 + 512) / 1024;
    const QString tamanho = QStringLiteral("%1,%2 Kb").arg(milesimos / 1000).arg(milesimos % 1000, 3, 10, QChar(u'0'));

    QString status;
    int imagem;
    // Errors take precedence over warnings; a file with neither gets the success image and an
    // empty status.
    if (QtdErros > 0) {
        status = QString::number(QtdErros) + QStringLiteral(" REGISTROS COM ERROS!");
        imagem = ImagemDadosIncorretos;
    } else if (TipoERRO == u"ADVERTENCIA") {
        status = QStringLiteral("COM ADVERTÊNCIA!");
        imagem = ImagemComAdvertencia;
    } else {
        imagem = ImagemComSucesso;
    }
    // "Nenhuma Informação": no record of data in the file (a lone "99" is none).
    if (arquivo->registros() == 0) imagem = ImagemNenhumaInformacao;

    tela_.completaLinhaArquivo(QString::number(arquivo->linhas()), QDate::currentDate().toString(u"dd/MM/yyyy"),
                               tamanho, status, imagem);
    tela_.atualizaTela();
}

void TdmGera2017::omiteFimDaUltimaLinha() {
    // A no-op in log-only runs, where no file is open.
    if (arquivo_) arquivo_->omiteFimDaUltimaLinha();
}

void TdmGera2017::descartaArquivo(const QString &motivo) {
    CdsAux.fecha();
    if (Apenas_Log || !arquivo_) return;
    // The path is read before abandonaArquivo resets arquivo_.
    const QString caminho = arquivo_->caminho();
    abandonaArquivo();
    // Besides what was just written, a file left at this path by an earlier run is removed; if
    // removal fails the run stops with ErroArquivo.
    if (QFileInfo::exists(caminho) && !QFile::remove(caminho))
        throw ErroArquivo(QStringLiteral("O arquivo \"%1\" de uma geração anterior não pôde ser removido; ele não "
                                         "corresponde aos documentos atuais e não deve ser enviado.")
                              .arg(caminho),
                          caminho);
    tela_.completaLinhaArquivo(QStringLiteral("0"), QDate::currentDate().toString(u"dd/MM/yyyy"), QStringLiteral("0,000 Kb"),
                               motivo, ImagemDadosIncorretos);
    tela_.atualizaTela();
}

void TdmGera2017::registraErro(const QString &rotulo, const QString &problema, bool advertencia, const QString &resolver) {
    // Entries are tied to SeqLINHA, the line about to be written, so an entry logged before
    // gravaLinha names that record's line.
    registraNoLog(NomeARQ, SeqLINHA, rotulo, problema, advertencia, resolver);
}

void TdmGera2017::registraLeiaute(const leiaute::ResultadoArquivo &resultado) {
    const QString &dica = DicaLeiaute;
    if (resultado.ilegivel) {
        registraNoLog(GrupoLeiaute, 0, resultado.arquivo, QStringLiteral("O arquivo não pôde ser conferido com o leiaute: %1.").arg(resultado.motivo),
                      false, dica);
        return;
    }
    for (const leiaute::Problema &p : resultado.problemas) {
        QString rotulo = p.arquivo;
        // Labels grow with what is known, e.g. "EMP, REGISTRO 10, CAMPO 4 (VLEMPENHO)".
        if (!p.registro.isEmpty()) rotulo += QStringLiteral(", REGISTRO ") + p.registro;
        if (p.campo > 0) {
            rotulo += QStringLiteral(", CAMPO %1").arg(p.campo);
            if (!p.nomeCampo.isEmpty()) rotulo += QStringLiteral(" (") + p.nomeCampo + u')';
        }
        registraNoLog(GrupoLeiaute, int(p.linha), rotulo, p.texto, false, dica);
    }
    // Problems counted beyond those listed: a total of 250 with 100 listed adds one entry "Mais
    // 150".
    const qint64 alem = resultado.totalProblemas - qint64(resultado.problemas.size());
    if (alem > 0)
        registraNoLog(GrupoLeiaute, 0, resultado.arquivo,
                      QStringLiteral("Mais %1 problema(s) de leiaute neste arquivo, além dos %2 acima: confira o arquivo com "
                                     "\"sicom verifica\".")
                          .arg(alem)
                          .arg(resultado.problemas.size()),
                      false, dica);
}

void TdmGera2017::registraNoLog(const QString &arquivo, int linha, const QString &rotulo, const QString &problema, bool advertencia,
                                const QString &resolver) {
    const Cronometro c(tempos.log);
    // Read before registering, so the screen's list of files with entries gains this file only at
    // its first accepted entry.
    const bool novoArquivo = !Log.arquivosComEntradas().contains(arquivo);
    // An entry the log refuses changes no counter, label or screen.
    if (!Log.registra(arquivo, linha, rotulo, problema, advertencia, resolver)) return;
    if (advertencia) {
        TipoERRO = QStringLiteral("ADVERTENCIA");
    } else {
        ++QtdErros;
        TipoERRO = QStringLiteral("ERRO");
        // The label shows the log's total over the run, while QtdErros counts only the current
        // file.
        const int erros = Log.erros();
        tela_.defineRotulo(Rotulo::Erros, QString::number(erros) + (erros > 1 ? QStringLiteral(" Erros Encontrados.")
                                                                               : QStringLiteral(" Erro Encontrado.")));
    }
    if (novoArquivo && Log.arquivosComEntradas().contains(arquivo)) tela_.insereArquivoComEntradas(arquivo);
    tela_.atualizaTela();
}

QString TdmGera2017::arquivoLog() const {
    if (pastaDados_.isEmpty()) throw std::logic_error("the generator has no data folder for its validation log");
    // The name is appended as is; no separator is added between folder and file name.
    return pastaDados_ + ArquivoLogErros;
}

void TdmGera2017::salvaLog() { Log.salva(arquivoLog()); }
