/*
 * Turns error texts and caught exceptions into Portuguese message boxes (AvisoErro).
 * ErroCapturado::deExcecao rethrows an exception_ptr and sorts it by its real type into a kind,
 * its engine codes and its message. traduzErro then picks the box by kind: Firebird errors go
 * first to the connection-failure check, then to the code table in textoCodigo, and last to
 * erroBanco's ordered matching on message text, while other kinds have boxes of their own.
 * TrataErros is a separate path that tests the message against constraint names and keywords in a
 * fixed order, giving numbered cases 1 to 9, and some cases read the database through
 * ConsultasErro callbacks.
 */
#include "engine/erros.h"

#include "data/dinheiro.h"
#include "data/tdm.h"

#include <QStringList>
#include <utility>

namespace {

const QString ATENCAO = QStringLiteral("Atenção");
const QString ESTRUTURA = QStringLiteral("ERRO DE ESTRUTURA");
const QString ERRO = QStringLiteral("Erro");

// Sets only the title, text and icon; every other AvisoErro field keeps its default, and callers
// such as falhaConexao and traduzErro change reconectar or mostrar on the returned value.
AvisoErro aviso(const QString &titulo, const QString &texto, TipoMensagem icone = TipoMensagem::Informacao) {
    AvisoErro a;
    a.titulo = titulo;
    a.texto = texto;
    a.icone = icone;
    return a;
}

// An empty QString among the parts becomes a blank line, which is how several boxes below put a
// gap between paragraphs.
QString linhas(std::initializer_list<QString> partes) { return QStringList(partes).join(u'\n'); }

// Case-sensitive, so the engine's mixed-case phrases ("Field", "Key violation") must match letter
// for letter; contemMaiusculas is the variant for the words tested in capitals.
bool contem(const QString &s, QStringView palavra) { return s.contains(palavra); }
// "in capitals": the message upper-cased contains the word (accents included: "OPERAçãO" and
// "OPERAÇÃO" both match).
bool contemMaiusculas(const QString &s, QStringView palavra) { return s.contains(palavra, Qt::CaseInsensitive); }

// The name between the first pair of single quotes at or after `desde`; empty when there is none.
QString entreAspasSimples(const QString &s, qsizetype desde = 0) {
    // Example: in "Field 'NOMEX' not found" searched from 0 the quotes are at 6 and 12, so mid(7,
    // 5) gives "NOMEX".
    const qsizetype a = s.indexOf(u'\'', desde);
    if (a < 0) return {};
    const qsizetype b = s.indexOf(u'\'', a + 1);
    // An opening quote with no closing one also gives empty text rather than the rest of the
    // message.
    if (b < 0) return {};
    return s.mid(a + 1, b - a - 1);
}

// The name the engine writes after `palavra` ("Table unknown", "Column unknown"): the next non-empty
// line, without the "-" the status formatter puts before each line and without quotes.
QString nomeAposPalavra(const QString &s, QStringView palavra) {
    // The word is found case-insensitively, so "Table unknown" and "TABLE UNKNOWN" are treated
    // alike.
    const qsizetype i = s.indexOf(palavra, 0, Qt::CaseInsensitive);
    if (i < 0) return {};
    // Only the text after the word is split; the rest of the word's own line is the first
    // candidate, and it is usually empty and skipped.
    const QStringList resto = s.mid(i + palavra.size()).split(u'\n');
    for (QString linha : resto) {
        linha = linha.trimmed();
        while (linha.startsWith(u'-')) linha = linha.mid(1).trimmed();
        // Double quotes are removed only when they wrap the whole line and the line has at least
        // two characters.
        if (linha.size() >= 2 && linha.startsWith(u'"') && linha.endsWith(u'"')) linha = linha.mid(1, linha.size() - 2);
        if (!linha.isEmpty()) return linha;
    }
    return {};
}

// A constraint name: from the matching word up to the next double quote (or the end of its line, since the
// engine does not quote every name, e.g. in CHECK violations).
QString nomeRestricao(const QString &s, QStringView palavra) {
    // The result begins at the matched word itself, so for FK_ it is a name such as
    // "FK_PEDIDO_CLIENTE" and not the text in front of it.
    const qsizetype i = s.indexOf(palavra, 0, Qt::CaseInsensitive);
    if (i < 0) return {};
    qsizetype fim = s.indexOf(u'"', i);
    const qsizetype fimLinha = s.indexOf(u'\n', i);
    if (fim < 0 || (fimLinha >= 0 && fimLinha < fim)) fim = fimLinha;
    return (fim < 0 ? s.mid(i) : s.mid(i, fim - i)).trimmed();
}

// ---- structure advice --------------------------------------------------------------------------------

const QString ATUALIZE = QStringLiteral("Atualize a estrutura dos arquivos!!!");

// Shared advice appended under the box of a missing table or field, telling how to update the
// structure.
QString conselhoAtualizacao() {
    return linhas({ATUALIZE,
                   QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!"),
                   QStringLiteral("Ou atualize as definições das tabelas (TABDEF) pelo Atualizador Automático do "
                                  "sistema.")});
}

AvisoErro campoNaoEncontrado(const QString &m) {
    // "SqlCli: Field 'NOMEX' not found": the table is what comes before "Field", the field the first
    // quoted name after it (or, unquoted, the words up to "not found").
    const qsizetype iField = m.indexOf(QLatin1String("Field"));
    QString tabela = m.left(iField).trimmed();
    // Only one trailing colon is removed; the second trim drops a blank that stood before it, as
    // in "TABELA :".
    if (tabela.endsWith(u':')) tabela.chop(1);
    tabela = tabela.trimmed();
    QString campo = entreAspasSimples(m, iField);
    if (campo.isEmpty()) {
        // 5 is the length of "Field": with no quoted name, the field is whatever lies between
        // "Field" and "not found", or the rest of the message when that phrase is missing.
        // Example: "X: Field NOMEX not found" gives "NOMEX".
        const qsizetype inicio = iField + 5;
        const qsizetype fim = m.indexOf(QLatin1String("not found"), inicio, Qt::CaseInsensitive);
        campo = m.mid(inicio, fim < 0 ? -1 : fim - inicio).trimmed();
    }
    return aviso(ESTRUTURA, QStringLiteral("O Campo \"") + campo + QStringLiteral("\" não foi encontrado na tabela ") +
                                tabela + QStringLiteral("!! ") + u'\n' + conselhoAtualizacao());
}

AvisoErro tipoModificado(const QString &m) {
    // Same extraction as campoNaoEncontrado, but the unquoted name ends at "is not of", and no
    // table name is taken for this box.
    const qsizetype iField = m.indexOf(QLatin1String("Field"));
    QString campo = entreAspasSimples(m, iField);
    if (campo.isEmpty()) {
        const qsizetype inicio = iField + 5;
        const qsizetype fim = m.indexOf(QLatin1String("is not of"), inicio, Qt::CaseInsensitive);
        campo = m.mid(inicio, fim < 0 ? -1 : fim - inicio).trimmed();
    }
    return aviso(ESTRUTURA,
                 linhas({QStringLiteral("O Tipo do Campo \"") + campo + QStringLiteral("\" foi modificado !!  "), ATUALIZE,
                         QStringLiteral("Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de "
                                        "Dados\" - \"Correção da Estrutura\"!!!")}));
}

// TABLE UNKNOWN / COLUMN UNKNOWN: the structure boxes; false when neither word is there.
bool estruturaDesconhecida(const QString &m, AvisoErro &a) {
    // TABLE UNKNOWN is tested before COLUMN UNKNOWN, so a message naming both gets the table box.
    // `a` is written only when true is returned.
    if (contemMaiusculas(m, u"TABLE UNKNOWN")) {
        a = aviso(ESTRUTURA, QStringLiteral("A Tabela \"") + nomeAposPalavra(m, u"TABLE UNKNOWN") +
                                 QStringLiteral("\" não foi encontrada no banco de dados !! ") + u'\n' +
                                 conselhoAtualizacao());
        return true;
    }
    if (contemMaiusculas(m, u"COLUMN UNKNOWN")) {
        a = aviso(ESTRUTURA, QStringLiteral("O Campo \"") + nomeAposPalavra(m, u"COLUMN UNKNOWN") +
                                 QStringLiteral("\" não foi encontrado na tabela !! ") + u'\n' + conselhoAtualizacao());
        return true;
    }
    return false;
}

AvisoErro falhaConexao(const QString &m) {
    // The engine text is joined to the fixed warning with no separator. reconectar is set only in
    // this function.
    AvisoErro a = aviso(ATENCAO, QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + m);
    a.reconectar = true;
    return a;
}

// ---- Firebird codes ----------------------------------------------------------------------------------

// The text of a GDS code of the table; false for a code the table does not know.
bool textoCodigo(intptr_t codigo, const QString &m, QString &texto) {
    // Some texts append the engine message `m` and others leave it out. An unknown code returns
    // false and leaves `texto` as it was.
    switch (codigo) {
    case 335544346: texto = QStringLiteral("Tabelas de Sistema Corrompidas"); return true;
    case 335544363:
        texto = QStringLiteral("Operação inválida. Transação inválida ou Nula. Reinicie o Computador ");
        return true;
    case 335544375:
        texto = linhas({QStringLiteral("O Serviço do Interbase está desligado."),
                        QStringLiteral("Causas prováveis:"),
                        QStringLiteral(" - o servidor de banco de dados (Firebird) não foi instalado;"),
                        QStringLiteral(" - o servidor de banco de dados foi desinstalado;"),
                        QStringLiteral(" - o serviço do banco de dados não foi iniciado junto com o sistema operacional."),
                        QStringLiteral("Verifique, no computador servidor, se o serviço do Firebird está instalado e em "
                                       "execução.")});
        return true;
    case 335544402:
    // Both codes share the same text, followed by the engine message.
    case 335544415: texto = QStringLiteral("Internal ERROR. ") + m; return true;
    case 335544404:
        texto = linhas({QStringLiteral("Foi detecado corrupção no Banco de Dados."),
                        QStringLiteral(" Anote o módulo que está operando"),
                        QStringLiteral("e entre em contato com o suporte técnico do sistema.")});
        return true;
    case 335544451:
        texto = linhas({QStringLiteral("A atualização atual conflita com outro processo na rede"),
                        QStringLiteral("O Registro pode estar sendo atualizado por outro Usuário")});
        return true;
    case 335544466:
        texto = linhas({QStringLiteral("Este registro não pode ser excluído porque"),
                        QStringLiteral("Existem outros que dependem dele e que não foram excluídos")});
        return true;
    case 335544472:
        texto = QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador") + m;
        return true;
    case 335544517: texto = QStringLiteral("Exceção encontrata no banco de dados. ") + m; return true;
    case 335544531: texto = QStringLiteral("Voce não pode entrar com um Registro NULO."); return true;
    case 335544665: texto = QStringLiteral("Chave Primária já existente. Registro não pode ser duplicado"); return true;
    case 335544676: texto = QStringLiteral("Falta de Memória no Servidor Interbase"); return true;
    case 335544706: texto = QStringLiteral("O Nome do Servidor não foi Encontrado ") + m; return true;
    case 335544721:
        texto = QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado ") + m;
        return true;
    case 335544722: texto = QStringLiteral("Erro na Conexão de Rede Local ") + m; return true;
    case 335544726: texto = QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede"); return true;
    case 335544741:
        texto = linhas({QStringLiteral("Base de Dados está fora do ar. Favor entrar"),
                        QStringLiteral("em contato com o responsável pela rede na "),
                        QStringLiteral("localidade selecionada ou tente mais tarde.")});
        return true;
    case 335544751:
        texto = QStringLiteral("O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido");
        return true;
    case 335544753: texto = QStringLiteral("Usuário Já Existente no Interbase"); return true;
    case 335544754: texto = QStringLiteral("Erro Adicionando Usuário"); return true;
    case 335544755: texto = QStringLiteral("Erro Modificando dados do Usuário"); return true;
    case 335544756: texto = QStringLiteral("Erro deletando Usuário do Servidor Interbase"); return true;
    case 0x14000001: texto = QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte"); return true;
    case 0x14000004:
        texto = QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa") + m;
        return true;
    default: return false;
    }
}

// ---- database messages -------------------------------------------------------------------------------

// "'150' is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100."
AvisoErro valorForaDaFaixa(const QString &m) {
    // Trace: "'150' is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100."
    // gives valor "150", campo "Percentual de Consumo", minimo "0" and maximo "100", so the box
    // shows <150%>, <Percentual de Consumo>, <0> and <100%>.
    const QString marca = QStringLiteral("is not a valid value for field");
    const qsizetype i = m.indexOf(marca);
    // The value is everything before the phrase, with one pair of surrounding single quotes
    // removed when both are there.
    QString valor = m.left(i).trimmed();
    if (valor.size() >= 2 && valor.startsWith(u'\'') && valor.endsWith(u'\'')) valor = valor.mid(1, valor.size() - 2);
    QString campo = entreAspasSimples(m, i + marca.size());
    // Only these two field names are replaced by readable labels, compared case-insensitively; any
    // other name is shown as written.
    if (campo.compare(QLatin1String("PercConsumo"), Qt::CaseInsensitive) == 0)
        campo = QStringLiteral("Percentual de Consumo");
    else if (campo.compare(QLatin1String("PercPerda"), Qt::CaseInsensitive) == 0)
        campo = QStringLiteral("Percentual da Perda");
    QString minimo, maximo;
    const qsizetype r = m.indexOf(QLatin1String("range is"), i, Qt::CaseInsensitive);
    // Without "range is" both limits stay empty and the box shows empty brackets.
    if (r >= 0) {
        // 8 is the length of "range is"; the limits are split at the first " to ".
        const QString faixa = m.mid(r + 8).trimmed();
        const qsizetype a = faixa.indexOf(QLatin1String(" to "));
        if (a >= 0) {
            minimo = faixa.left(a).trimmed();
            // 4 skips " to "; a single trailing full stop is then removed from the upper limit.
            maximo = faixa.mid(a + 4).trimmed();
            if (maximo.endsWith(u'.')) maximo.chop(1);
        }
    }
    return aviso(ATENCAO, QStringLiteral("O Valor Informado de: <") + valor +
                              QStringLiteral("%> é Inválido!!  O Valor do Campo  <") + campo +
                              QStringLiteral(">  deve estar entre  <") + minimo + QStringLiteral(">  e  <") + maximo +
                              QStringLiteral("%>"));
}

// The text after "File:" up to the end of its line.
QString arquivoAposFile(const QString &m) {
    const qsizetype i = m.indexOf(QLatin1String("File:"));
    if (i < 0) return {};
    // 5 is the length of "File:"; section keeps only the rest of that line.
    return m.mid(i + 5).section(u'\n', 0, 0).trimmed();
}

AvisoErro erroBanco(const QString &mensagem) {
    const QString &m = mensagem;
    // Whole-message comparisons use the trimmed text, while every substring test searches the
    // message as received.
    const QString exata = m.trimmed();

    // Tests run in order and the first match decides. Both structure tests need "Field" in exact
    // case and the phrase in any case.
    if (contem(m, u"Field") && contemMaiusculas(m, u"NOT FOUND")) return campoNaoEncontrado(m);
    if (contem(m, u"Field") && contemMaiusculas(m, u"IS NOT OF THE EXPECTED TYPE")) return tipoModificado(m);

    if (exata == QLatin1String("Key violation"))
        return aviso(ATENCAO, QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"),
                     TipoMensagem::Advertencia);
    if (exata == QLatin1String("Master has detail records. Cannot delete or modify."))
        return aviso(ATENCAO, linhas({QStringLiteral("Não é possivel deletar este registro."),
                                      QStringLiteral("Está sendo utilizado em outro(s) cadastro(s)."), QString(),
                                      QStringLiteral("Verifique e tente novamente...")}));
    if (contem(m, u"a valid date")) return aviso(ATENCAO, QStringLiteral("Data inválida, favor redigitá-la."));
    // Both "must have a value" and "Field value required" give the same box, naming the first
    // single-quoted name anywhere in the message.
    if (contem(m, u"must have a value"))
        return aviso(ATENCAO, QStringLiteral("O Campo ") + entreAspasSimples(m) + QStringLiteral(" deve ser preenchido!!"));
    if (contem(m, u"Record locked by another user"))
        return aviso(ATENCAO, linhas({QStringLiteral("Acesso ao registro foi negado."), QString(),
                                      QStringLiteral("O mesmo esta em uso por outro usuário."), QString(),
                                      QStringLiteral("Verifique, ou tente mais tarde.")}));
    if (exata == QLatin1String("Record/Key deleted"))
        return aviso(ATENCAO, QStringLiteral("Este registro foi excluído por outro usuário!!"));
    if (contem(m, u"Field value required"))
        return aviso(ATENCAO, QStringLiteral("O Campo ") + entreAspasSimples(m) + QStringLiteral(" deve ser preenchido!!"));
    if (exata == QLatin1String("Cannot perform this operation on a closed dataset"))
        return aviso(ATENCAO, QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    if (contem(m, u"There is no default printer currently selected"))
        return aviso(ATENCAO, QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    if (contem(m, u"Table does not exist"))
        return aviso(ATENCAO, QStringLiteral("O Arquivo não existe. -> ") + arquivoAposFile(m));
    if (contem(m, u"Dataset not in edit or insert mode"))
        return aviso(ATENCAO, QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    if (contem(m, u"Cannot focus a disable"))
        return aviso(ATENCAO, QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
    if (contem(m, u"empty dataset")) return aviso(ATENCAO, QStringLiteral("Operação inválida em uma tabela vazia!!"));
    if (contem(m, u"Circular datalinks are not")) return aviso(ATENCAO, QStringLiteral("Ocorreu um Circular Datalink!!"));
    if (contem(m, u"is not a valid floating point"))
        return aviso(ATENCAO, QStringLiteral("Número inválido favor redigitá-lo!"));
    if (contem(m, u"Key violation"))
        return aviso(ATENCAO, QStringLiteral("Violação de chave primária! Código já existe! Verifique! ") + u'\n' + m);
    if (contem(m, u"Invalid input value."))
        return aviso(ATENCAO, QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para "
                                             "retornar o conteúdo anterior"));
    if (contem(m, u"is not a valid value for field")) return valorForaDaFaixa(m);
    // Connection failures are recognised only after every specific phrase above has been tried.
    if (contemMaiusculas(m, u"UNABLE TO COMPLETE")) return falhaConexao(m);
    // The engine's own structure errors ("Table unknown", "Column unknown") come this way in our layer.
    AvisoErro a;
    if (estruturaDesconhecida(m, a)) return a;
    return aviso(ATENCAO, m);
}

AvisoErro erroFirebird(const ErroCapturado &e) {
    // A connection failure in the message wins over any code the error carries.
    if (contemMaiusculas(e.mensagem, u"UNABLE TO COMPLETE")) return falhaConexao(e.mensagem);
    QString texto;
    // Codes are tried in the order the error lists them, and the first one the table knows decides
    // the box; texto is written only by a successful lookup.
    for (const intptr_t codigo : e.codigos)
        if (textoCodigo(codigo, e.mensagem, texto)) return aviso(ATENCAO, texto);
    // No known code: the message goes through the same phrase matching as a non-Firebird database
    // error.
    return erroBanco(e.mensagem);
}

AvisoErro outroErro(const QString &m) {
    AvisoErro a;
    // Unlike erroBanco, the structure words are tested before the connection failure here; any
    // other text gets the generic box with "Erro:" directly before it.
    if (estruturaDesconhecida(m, a)) return a;
    if (contemMaiusculas(m, u"UNABLE TO COMPLETE")) return falhaConexao(m);
    return aviso(ATENCAO, QStringLiteral("O seguinte erro ocorreu...") + u'\n' + QStringLiteral("Erro:") + m);
}

} // namespace

// ---- MsgPTBR ---------------------------------------------------------------------------------------------

const QVector<TextoPTBR> &MsgPTBR() {
    // Built once, on the first call, and shared by every later call.
    static const QVector<TextoPTBR> tabela = {
        {TextoPadrao::BotaoSim, QStringLiteral("&Sim")},
        {TextoPadrao::BotaoNao, QStringLiteral("&Não")},
        {TextoPadrao::BotaoCancelar, QStringLiteral("Cancelar")},
        {TextoPadrao::BotaoAbortar, QStringLiteral("&Abortar")},
        {TextoPadrao::BotaoRepetir, QStringLiteral("&Repetir")},
        {TextoPadrao::BotaoIgnorar, QStringLiteral("&Ignorar")},
        {TextoPadrao::BotaoTodos, QStringLiteral("&Todos")},
        {TextoPadrao::BotaoNaoParaTodos, QStringLiteral("N&ão para Todos")},
        {TextoPadrao::BotaoSimParaTodos, QStringLiteral("Sim para &Todos")},
        {TextoPadrao::BotaoFechar, QStringLiteral("&Fechar")},
        {TextoPadrao::BotaoAjuda, QStringLiteral("&Ajuda")},
        {TextoPadrao::TituloAviso, QStringLiteral("Aviso")},
        {TextoPadrao::TituloErro, QStringLiteral("Erro")},
        {TextoPadrao::TituloInformacao, QStringLiteral("Informação")},
        {TextoPadrao::TituloConfirme, QStringLiteral("Confirme")},
        {TextoPadrao::SemArquivoAjuda, QStringLiteral("Não há arquivo de ajuda")},
    };
    return tabela;
}

QString textoPTBR(TextoPadrao chave) {
    // Linear search returning the first entry with the key; a key missing from the table gives an
    // empty text.
    for (const TextoPTBR &t : MsgPTBR())
        if (t.chave == chave) return t.texto;
    return {};
}

// ---- the application-wide handler ------------------------------------------------------------------------

ErroCapturado ErroCapturado::de(const fb::ErroBanco &e) {
    ErroCapturado c;
    c.tipo = TipoErro::Firebird;
    // Only Firebird errors carry engine codes, which erroFirebird later looks up.
    c.codigos = e.codigos();
    c.mensagem = e.mensagem();
    return c;
}

ErroCapturado ErroCapturado::de(const ErroConversao &e) {
    ErroCapturado c;
    c.tipo = TipoErro::Conversao;
    c.mensagem = e.mensagem();
    return c;
}

ErroCapturado ErroCapturado::de(const std::exception &e) {
    // dynamic_cast sends an engine or conversion error caught as std::exception to its own
    // overload, so its kind and codes are kept; the engine error is tested first.
    if (const auto *b = dynamic_cast<const fb::ErroBanco *>(&e)) return de(*b);
    if (const auto *c = dynamic_cast<const ErroConversao *>(&e)) return de(*c);
    ErroCapturado c;
    c.tipo = TipoErro::Outro;
    // Our own errors keep their Portuguese text in what() as UTF-8.
    if (const auto *cfg = dynamic_cast<const ErroConfiguracao *>(&e)) c.mensagem = cfg->mensagem();
    else c.mensagem = QString::fromUtf8(e.what());
    return c;
}

// Rethrowing is how the real type of the stored exception is recovered. A null pointer, or an
// exception not derived from std::exception, gives a default ErroCapturado.
ErroCapturado ErroCapturado::deExcecao(std::exception_ptr excecao) noexcept {
    try {
        if (excecao) std::rethrow_exception(excecao);
    } catch (const std::exception &e) {
        // The inner try keeps any throw raised while building the result inside this noexcept
        // function, which would otherwise end the program.
        try {
            return de(e);
        } catch (...) {
        }
    } catch (...) {
    }
    return {};
}

AvisoErro traduzErro(const ErroCapturado &erro, bool reportarViolacaoAcesso) {
    // No overload of de shown here produces Banco or ViolacaoAcesso; those kinds are handled here
    // whenever an ErroCapturado arrives with them.
    switch (erro.tipo) {
    case TipoErro::Firebird: return erroFirebird(erro);
    case TipoErro::Banco: return erroBanco(erro.mensagem);
    case TipoErro::Conversao:
        return aviso(ATENCAO, QStringLiteral("Data ou Número Inválido.") + u'\n' +
                                  QStringLiteral(" Verifique se os dados digitados estão dentro da faixa permitida! O "
                                                 "seguinte Erro Ocorreu:") +
                                  erro.mensagem);
    case TipoErro::ViolacaoAcesso: {
        AvisoErro a = aviso(ATENCAO, linhas({QStringLiteral("Erro de violação de compartilhamento de Memória."),
                                             QStringLiteral("Erro interno da aplicação.Anote o módulo que você está operando"),
                                             QStringLiteral(" e contate seu representante..."), QString(), erro.mensagem}));
        // The flag decides only this box; every other kind keeps AvisoErro's default for mostrar.
        a.mostrar = reportarViolacaoAcesso;
        return a;
    }
    case TipoErro::Outro: break;
    }
    return outroErro(erro.mensagem);
}

// ---- TrataErros ------------------------------------------------------------------------------------------

ConsultasErro consultasConexaoSeparada(std::function<QString()> caminhoBanco, fb::Credenciais credenciais) {
    ConsultasErro c;
    // Each call opens its own connection and transaction with the path given by caminhoBanco at
    // that moment, independent of any transaction the caller holds.
    c.leParametro = [caminhoBanco, credenciais](const QString &modulo, const QString &parametro) {
        fb::Banco banco = fb::Banco::conecta(caminhoBanco(), credenciais);
        fb::Transacao tr(banco, true);
        const Valor v = fb::escalar(tr, QStringLiteral("SELECT A.VALOR FROM CONFIG_TARV A WHERE A.MODULO = ? AND A.PARAMETRO = ?"),
                                    {Valor(modulo), Valor(parametro)});
        // The read transaction is confirmed before the value is returned.
        tr.confirma();
        return v.texto();
    };
    c.leBloqueio = [caminhoBanco, credenciais]() {
        fb::Banco banco = fb::Banco::conecta(caminhoBanco(), credenciais);
        fb::Transacao tr(banco, true);
        // With no row in CADCLI, or with only its first row read, the fields not filled stay as
        // BloqueioBanco's defaults.
        BloqueioBanco b;
        {
            fb::Comando cmd(tr, QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
            cmd.abre();
            if (cmd.proximo()) {
                b.BLOQBANCO = cmd.coluna(0).texto();
                b.BLOQNOME = cmd.coluna(1).texto();
                b.BLOQMSG = cmd.coluna(2).texto();
            }
            cmd.fechaCursor();
        }
        tr.confirma();
        return b;
    };
    return c;
}

ConsultasErro consultasDoAno(TDM &tdm) {
    // tdm is captured by reference, so it must outlive the returned callbacks; the path is read
    // from its connection on each call, while the credentials are copied now.
    return consultasConexaoSeparada([&tdm] { return tdm.Conexao().caminho(); }, tdm.credenciais());
}

namespace {

const QString ATENCAO3 = QStringLiteral("Atenção!!! ");
const QString CANCELADA = QStringLiteral("A Operação será cancelada.");

// Builds a handled result; boxes take the title ERRO and the error icon unless the caller supplies
// others.
ResultadoTrataErros tratado(int caso, const QString &texto, const QString &titulo = ERRO,
                            TipoMensagem icone = TipoMensagem::Erro) {
    ResultadoTrataErros r;
    r.caso = caso;
    r.tratado = true;
    r.aviso = aviso(titulo, texto, icone);
    return r;
}

// Case 1: whether either parameter of the revenue detailing says "N"; false also when it cannot be read.
bool detalhamentoDesligado(const ConsultasErro &consultas) {
    // Without the callback the detailing counts as switched on, so case 1 does not apply.
    if (!consultas.leParametro) return false;
    try {
        return consultas.leParametro(QStringLiteral("CONTAS"), QStringLiteral("RECEITA_DETALHE")).trimmed() ==
                   QLatin1String("N") ||
               consultas.leParametro(QStringLiteral("CONTAS"), QStringLiteral("CTA_PAG_DESCO")).trimmed() ==
                   QLatin1String("N");
    } catch (...) {
        return false;
    }
}

} // namespace

// Cases are tested in order 1 to 9 and the first match returns. FK_ is tested before PK_, so a
// message naming both is case 4.
ResultadoTrataErros TrataErros(const QString &mensagem, const ConsultasErro &consultas) {
    const QString &m = mensagem;

    if (contemMaiusculas(m, u"UNQ1_DESCON_DETALHE") && contemMaiusculas(m, u"_RECEIT_DESCON_DETALHE") &&
        contemMaiusculas(m, u"_DESCSUB") && contemMaiusculas(m, u"_SUBORD") && detalhamentoDesligado(consultas)) {
        return tratado(1,
                       QStringLiteral("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!") +
                           QStringLiteral("\n\nOs saldos dos descontos de pagamento são controlados pelo detalhamento "
                                          "da conta de receita; com o detalhamento desligado o mesmo desconto não "
                                          "pode ser lançado duas vezes para a mesma receita.\n\n") +
                           QStringLiteral("Descrição do problema: ") + m,
                       ATENCAO, TipoMensagem::Advertencia);
    }
    if (contemMaiusculas(m, u"DEADLOCK")) {
        ResultadoTrataErros r =
            tratado(2,
                    QStringLiteral("Ocorreram Problemas e o sistema será finalizado!") +
                        QStringLiteral("\nTente novamente e, se o problema persistir, entre em contato com o suporte.\n\n") +
                        QStringLiteral("Descrição do problema: ") + m,
                    ATENCAO);
        // Case 2 is the only one that asks for the program to be finished.
        r.finalizaPrograma = true;
        return r;
    }
    if (contemMaiusculas(m, u"VALOR_MENOR_ANULADO"))
        return tratado(3, ATENCAO3 + QStringLiteral("\n\n") +
                              QStringLiteral("Erro de checagem! Com essa alteração o valor poderá ficar negativo devido "
                                             "já existir uma anulação! ") +
                              u'\n' + CANCELADA + QStringLiteral("\n\n") + QStringLiteral(" Checagem:") +
                              nomeRestricao(m, u"VALOR_MENOR_ANULADO"));
    // The name quoted in the box starts at "FK_" and ends at the next double quote or line end, as
    // nomeRestricao reads it.
    if (contemMaiusculas(m, u"FK_"))
        return tratado(4, ATENCAO3 + QStringLiteral("\n\n") +
                              QStringLiteral("Existem Registros que dependem do Registro que você está tentando alterar "
                                             "ou excluir...") +
                              u'\n' + CANCELADA + QStringLiteral("\n\n") + QStringLiteral(" Erro de chave estrangeira:") +
                              nomeRestricao(m, u"FK_"));
    // A unique index or a PK_ name gives case 5, with the whole message upper-cased below the
    // warning.
    if (contemMaiusculas(m, u"UNIQUE INDEX") || contemMaiusculas(m, u"PK_"))
        return tratado(5, ATENCAO3 + QStringLiteral("\n\n") + QStringLiteral("Violação de Chave Primária! Registro já Existe...") +
                              u'\n' + CANCELADA + u'\n' + m.toUpper());
    if (contemMaiusculas(m, u"MUST HAVE A VALUE"))
        return tratado(6, ATENCAO3 + QStringLiteral("\n\n") + QStringLiteral("Campo de Preenchimento Obrigatório!!!") +
                              u'\n' + QStringLiteral("Favor Informar um Valor"));
    if (contemMaiusculas(m, u"COLUMN UNKNOWN"))
        return tratado(7, ATENCAO3 + QStringLiteral("\n\n") +
                              QStringLiteral("Campo não encontrado na Tabela do Banco de Dados...") + u'\n' +
                              QStringLiteral("Efetuar Atualização do TABDEF...") + u'\n' +
                              QStringLiteral("Pode ser Necessário Atualizar o Banco do Exercicio Anterior") +
                              QStringLiteral("\n\n") + QStringLiteral("Erro Campo Não Encontrado:") +
                              nomeAposPalavra(m, u"COLUMN UNKNOWN"));
    // Case 8 needs the lock-reading callback; without it these messages fall through to case 9.
    if ((contemMaiusculas(m, u"OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!") ||
         contemMaiusculas(m, u"FALHA CATASTRÓFICA")) &&
        consultas.leBloqueio) {
        try {
            const BloqueioBanco b = consultas.leBloqueio();
            // Only "S" in BLOQBANCO gives the maintenance box with the user and their message; any
            // other value still counts as case 8 but shows the raw message.
            if (b.BLOQBANCO.trimmed() == QLatin1String("S"))
                return tratado(8, ATENCAO3 + QStringLiteral("\n\n") +
                                      QStringLiteral("Operação não permitida, banco de dados bloqueado para manutenção!") +
                                      u'\n' + CANCELADA + QStringLiteral("\n\n") +
                                      QStringLiteral("Usuário responsável pelo bloqueio: ") + b.BLOQNOME + u'\n' +
                                      QStringLiteral("Mensagem do usuário: ") + b.BLOQMSG);
            return tratado(8, m);
        } catch (...) {
            // The lock could not be read: the step is not handled and the message goes on to the last case.
        }
    }
    // Case 9 marks the message as not handled, yet still fills the box with the engine text under
    // "Ocorreram Problemas...".
    ResultadoTrataErros r;
    r.caso = 9;
    r.tratado = false;
    r.aviso = aviso(ERRO, QStringLiteral("Ocorreram Problemas...") + u'\n' + m, TipoMensagem::Erro);
    return r;
}
