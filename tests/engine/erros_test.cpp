// Error translation: the handler's rules in order (codes, database messages, conversion, structure,
// broken connection), TrataErros' cases with their look-ups, and real engine errors of a scratch database.

#include "engine/erros.h"

#include "banco_teste.h"
#include "data/dinheiro.h"
#include "data/ini.h"

#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>

#include "qstring_print.h"

namespace {

// Title of the ordinary notices. The structure errors use ESTRUTURA instead, and TrataErros cases
// 3 and above use "Erro".
const QString ATENCAO = QStringLiteral("Atenção");
const QString ESTRUTURA = QStringLiteral("ERRO DE ESTRUTURA");

// These helpers build a captured error of one kind. Only firebird() carries engine codes; the
// others have an empty code list, which decides which rules traduzErro applies.
ErroCapturado banco(const QString &m) { return {TipoErro::Banco, {}, m}; }
ErroCapturado firebird(std::vector<intptr_t> codigos, const QString &m) { return {TipoErro::Firebird, std::move(codigos), m}; }
ErroCapturado outro(const QString &m) { return {TipoErro::Outro, {}, m}; }

// Advice appended after the missing-field and missing-table texts, which end with " \n" before it.
const QString CONSELHO = QStringLiteral(
    "Atualize a estrutura dos arquivos!!!\n"
    "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\n"
    "Ou atualize as definições das tabelas (TABDEF) pelo Atualizador Automático do sistema.");

} // namespace

// MsgPTBR is indexed by TextoPadrao. Its size is SemArquivoAjuda plus one, and each row's key
// equals its position, so tabela[int(k)] is always the row of k.
TEST(MsgPTBR, TodasAsChavesComTexto) {
    const auto &tabela = MsgPTBR();
    ASSERT_EQ(tabela.size(), int(TextoPadrao::SemArquivoAjuda) + 1);
    for (int i = 0; i < tabela.size(); ++i) {
        EXPECT_EQ(int(tabela[i].chave), i);
        EXPECT_FALSE(tabela[i].texto.isEmpty());
    }
    EXPECT_EQ(textoPTBR(TextoPadrao::BotaoNaoParaTodos), QStringLiteral("N&ão para Todos"));
    EXPECT_EQ(textoPTBR(TextoPadrao::SemArquivoAjuda), QStringLiteral("Não há arquivo de ajuda"));
}

// Database messages (rules of the structure errors and of the message table), in their order.
TEST(TraduzErro, MensagensDoBanco) {
    // The icon defaults to Informacao; only the bare "Key violation" row expects Advertencia.
    struct Caso {
        QString mensagem;
        QString titulo;
        QString texto;
        TipoMensagem icone = TipoMensagem::Informacao;
    };
    const Caso casos[] = {
        // "Key violation" alone versus inside a longer message.
        {"Key violation", ATENCAO, "Não foi possível inserir este Registro. Violação de Chave!!", TipoMensagem::Advertencia},
        {"Key violation.\nTabela X", ATENCAO, "Violação de chave primária! Código já existe! Verifique! \nKey violation.\nTabela X"},
        {"Master has detail records. Cannot delete or modify.", ATENCAO,
         "Não é possivel deletar este registro.\nEstá sendo utilizado em outro(s) cadastro(s).\n\nVerifique e tente novamente..."},
        {"'31/02/2017' is not a valid date", ATENCAO, "Data inválida, favor redigitá-la."},
        {"Field 'NOME' must have a value", ATENCAO, "O Campo NOME deve ser preenchido!!"},
        {"Record locked by another user. Table: X", ATENCAO,
         "Acesso ao registro foi negado.\n\nO mesmo esta em uso por outro usuário.\n\nVerifique, ou tente mais tarde."},
        {"Record/Key deleted", ATENCAO, "Este registro foi excluído por outro usuário!!"},
        {"Cannot perform this operation on a closed dataset", ATENCAO, "Um Arquivo utilizado por esta janela não está Aberto!!"},
        {"Table does not exist.\nFile: C:\\DADOS\\X.DB", ATENCAO, "O Arquivo não existe. -> C:\\DADOS\\X.DB"},
        {"Operation not allowed on an empty dataset", ATENCAO, "Operação inválida em uma tabela vazia!!"},
        {"'1,2,3' is not a valid floating point value", ATENCAO, "Número inválido favor redigitá-lo!"},
        {"'150' is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100.", ATENCAO,
         "O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve estar entre  <0>  e  <100%>"},
        {"5 is not a valid value for field 'Qtde'. The allowed range is 1 to 3.", ATENCAO,
         "O Valor Informado de: <5%> é Inválido!!  O Valor do Campo  <Qtde>  deve estar entre  <1>  e  <3%>"},
        // "Field ... NOT FOUND": the table before "Field", the field between the quotes after it.
        {"SqlCadcli: Field 'NOMEX' not found", ESTRUTURA,
         "O Campo \"NOMEX\" não foi encontrado na tabela SqlCadcli!! \n" + CONSELHO},
        {"CdsEmp: Field 'CODAUDESP' NOT FOUND", ESTRUTURA,
         "O Campo \"CODAUDESP\" não foi encontrado na tabela CdsEmp!! \n" + CONSELHO},
        // "Field" is checked as written: a lower-case "field" is not this rule.
        {"field 'X' not found", ATENCAO, "field 'X' not found"},
        {"Field 'VALOR' is not of the expected type", ESTRUTURA,
         "O Tipo do Campo \"VALOR\" foi modificado !!  \nAtualize a estrutura dos arquivos!!!\n"
         "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da Estrutura\"!!!"},
        // The engine's structure errors, as our layer formats them.
        {"Dynamic SQL Error\n-SQL error code = -206\n-Column unknown\n-A.NOMEX\n-At line 1, column 8", ESTRUTURA,
         "O Campo \"A.NOMEX\" não foi encontrado na tabela !! \n" + CONSELHO},
        {"anything else", ATENCAO, "anything else"},
    };
    // Every database message is shown and never asks to reconnect. The rules are tried in the
    // order of the cases, and a message no rule matches comes back unchanged ("anything else").
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        const AvisoErro a = traduzErro(banco(c.mensagem));
        EXPECT_TRUE(a.mostrar);
        EXPECT_EQ(a.titulo, c.titulo);
        EXPECT_EQ(a.texto, c.texto);
        EXPECT_EQ(a.icone, c.icone);
        EXPECT_FALSE(a.reconectar);
    }
}

// Each known engine code given alone, with "msg" as the message. Some texts append the message
// after ". " or " ", two (335544472, 0x14000004) glue it on directly, and the rest drop it. All
// use the Atenção title and the Informacao icon.
TEST(TraduzErro, CodigosFirebird) {
    const QString m = QStringLiteral("msg");
    const struct {
        intptr_t codigo;
        QString texto;
    } casos[] = {
        {335544346, "Tabelas de Sistema Corrompidas"},
        {335544363, "Operação inválida. Transação inválida ou Nula. Reinicie o Computador "},
        {335544402, "Internal ERROR. msg"},
        {335544415, "Internal ERROR. msg"},
        {335544451, "A atualização atual conflita com outro processo na rede\nO Registro pode estar sendo atualizado por outro Usuário"},
        {335544466, "Este registro não pode ser excluído porque\nExistem outros que dependem dele e que não foram excluídos"},
        {335544472, "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administradormsg"},
        {335544517, "Exceção encontrata no banco de dados. msg"},
        {335544531, "Voce não pode entrar com um Registro NULO."},
        {335544665, "Chave Primária já existente. Registro não pode ser duplicado"},
        {335544676, "Falta de Memória no Servidor Interbase"},
        {335544706, "O Nome do Servidor não foi Encontrado msg"},
        {335544721, "O servidor de rede selecionado no SetupServer não foi encontrado msg"},
        {335544722, "Erro na Conexão de Rede Local msg"},
        {335544726, "Erro Lendo dados da Conexão. Contate o Adminstrador da Rede"},
        {335544741, "Base de Dados está fora do ar. Favor entrar\nem contato com o responsável pela rede na \n"
                    "localidade selecionada ou tente mais tarde."},
        {335544751, "O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido"},
        {335544753, "Usuário Já Existente no Interbase"},
        {335544754, "Erro Adicionando Usuário"},
        {335544755, "Erro Modificando dados do Usuário"},
        {335544756, "Erro deletando Usuário do Servidor Interbase"},
        {0x14000001, "Expressão numérica inválida ou string truncada. Contate Suporte"},
        {0x14000004, "Endereço inválido para o Banco de dados. Conexão não está Ativamsg"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        const AvisoErro a = traduzErro(firebird({c.codigo}, m));
        EXPECT_TRUE(a.mostrar);
        EXPECT_EQ(a.titulo, ATENCAO);
        EXPECT_EQ(a.icone, TipoMensagem::Informacao);
        EXPECT_EQ(a.texto, c.texto);
    }
    // The paraphrased ones: their first lines as written, the rest our own advice.
    EXPECT_TRUE(traduzErro(firebird({335544375}, m)).texto.startsWith(QStringLiteral("O Serviço do Interbase está desligado.\n")));
    // For 335544375 and 335544404 only the opening lines are fixed text; the lines after them are
    // not compared.
    EXPECT_TRUE(traduzErro(firebird({335544404}, m))
                    .texto.startsWith(QStringLiteral("Foi detecado corrupção no Banco de Dados.\n Anote o módulo que está operando\n")));
}

// With several codes, the first one found in the table decides. Traced: 335544345 and 335544336
// are not in it, so 335544451's update-conflict text wins. In {335544466, 335544665}, 466 comes
// first, so the delete text wins over duplicate key.
TEST(TraduzErro, VetorDeCodigos) {
    // An update conflict: lock conflict and deadlock come first, the first code the table knows decides.
    EXPECT_EQ(traduzErro(firebird({335544345, 335544336, 335544451}, "lock conflict")).texto,
              QStringLiteral("A atualização atual conflita com outro processo na rede\n"
                             "O Registro pode estar sendo atualizado por outro Usuário"));
    EXPECT_EQ(traduzErro(firebird({335544466, 335544665}, "x")).texto.left(18), QStringLiteral("Este registro não "));
    // No known code: not hidden, it goes through the message rules.
    const AvisoErro semCodigo = traduzErro(firebird({335544347}, "validation error for column \"T\".\"NOME\""));
    EXPECT_TRUE(semCodigo.mostrar);
    EXPECT_EQ(semCodigo.texto, QStringLiteral("validation error for column \"T\".\"NOME\""));
    // The unknown-table rule takes the name from the line after "-Table unknown", dropping the
    // dash ("-CADXYZ" gives CADXYZ).
    const AvisoErro tabela = traduzErro(
        firebird({335544569, 335544436}, "Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-CADXYZ\n-At line 1, column 15"));
    EXPECT_EQ(tabela.titulo, ESTRUTURA);
    EXPECT_EQ(tabela.texto, "A Tabela \"CADXYZ\" não foi encontrada no banco de dados !! \n" + CONSELHO);
    // An ErroBanco without any code (raised by our own layer) is a database message.
    EXPECT_EQ(traduzErro(firebird({}, "Key violation")).icone, TipoMensagem::Advertencia);
}

// "unable to complete" is matched in any letter case and for any kind of error. It sets reconectar
// and prefixes the connection notice to the untouched message. For 335544721 this replaces that
// code's own text.
TEST(TraduzErro, FalhaDeConexaoReconecta) {
    const QString conexao = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");
    const ErroCapturado casos[] = {
        banco("Unable to complete network request to host \"srv\"."),
        banco("unable to complete network request"),
        // The engine's network error: the broken connection wins over the code's own text.
        firebird({335544721, 335544727}, "UNABLE TO COMPLETE network request to host \"srv\".\n-Error writing data"),
        outro("Unable To Complete request"),
    };
    for (const ErroCapturado &e : casos) {
        SCOPED_TRACE(e.mensagem.toStdString());
        const AvisoErro a = traduzErro(e);
        EXPECT_TRUE(a.reconectar);
        EXPECT_EQ(a.texto, conexao + e.mensagem);
        EXPECT_EQ(a.titulo, ATENCAO);
    }
    // An ordinary message never asks to reconnect.
    EXPECT_FALSE(traduzErro(banco("Key violation")).reconectar);
}

// A conversion error gets the range advice followed by its message. The second constructor
// argument ("abc") does not appear in the text.
TEST(TraduzErro, ConversaoViolacaoEOutros) {
    const AvisoErro conv = traduzErro(ErroCapturado::de(ErroConversao("'abc' não é um valor numérico válido", "abc")));
    EXPECT_EQ(conv.texto, QStringLiteral("Data ou Número Inválido.\n Verifique se os dados digitados estão dentro da "
                                         "faixa permitida! O seguinte Erro Ocorreu:'abc' não é um valor numérico válido"));
    EXPECT_EQ(conv.titulo, ATENCAO);

    // An access violation stays hidden by default. Passing true as the second argument shows it,
    // with the advice, a blank line and then the message.
    const ErroCapturado av{TipoErro::ViolacaoAcesso, {}, QStringLiteral("at 0x0")};
    EXPECT_FALSE(traduzErro(av).mostrar);
    const AvisoErro avVisivel = traduzErro(av, true);
    EXPECT_TRUE(avVisivel.mostrar);
    EXPECT_EQ(avVisivel.texto, QStringLiteral("Erro de violação de compartilhamento de Memória.\nErro interno da "
                                              "aplicação.Anote o módulo que você está operando\n e contate seu "
                                              "representante...\n\nat 0x0"));

    // An unmatched message of another kind gets the generic prefix. "Column unknown" followed by
    // the name on the next line still becomes a structure error, even outside the engine.
    EXPECT_EQ(traduzErro(outro("disco cheio")).texto, QStringLiteral("O seguinte erro ocorreu...\nErro:disco cheio"));
    const AvisoErro coluna = traduzErro(outro("Column unknown\nNOMEX"));
    EXPECT_EQ(coluna.titulo, ESTRUTURA);
    EXPECT_EQ(coluna.texto, "O Campo \"NOMEX\" não foi encontrado na tabela !! \n" + CONSELHO);
}

// deExcecao classifies the current exception by its C++ type. captura throws any value and
// converts it inside the catch, where std::current_exception is valid.
TEST(TraduzErro, TipoPelaExcecao) {
    auto captura = [](auto excecao) {
        try {
            throw excecao;
        } catch (...) {
            return ErroCapturado::deExcecao(std::current_exception());
        }
    };
    // The engine's codes are kept, in their order.
    const ErroCapturado b = captura(fb::ErroBanco({335544665, 335544838}, QStringLiteral("violation")));
    EXPECT_EQ(b.tipo, TipoErro::Firebird);
    EXPECT_EQ(b.codigos, (std::vector<intptr_t>{335544665, 335544838}));
    EXPECT_EQ(captura(ErroConversao("x", "y")).tipo, TipoErro::Conversao);
    // A configuration error counts as Outro and keeps its message, accented letters included.
    const ErroCapturado cfg = captura(ErroConfiguracao(QStringLiteral("Ano inválido: ç")));
    EXPECT_EQ(cfg.tipo, TipoErro::Outro);
    EXPECT_EQ(cfg.mensagem, QStringLiteral("Ano inválido: ç"));
    EXPECT_EQ(captura(std::runtime_error("boom")).mensagem, QStringLiteral("boom"));
    // A thrown value that is not a known exception type (here an int) gives Outro with an empty
    // message.
    const ErroCapturado estranho = captura(42);
    EXPECT_EQ(estranho.tipo, TipoErro::Outro);
    EXPECT_TRUE(estranho.mensagem.isEmpty());
}

// ---- TrataErros --------------------------------------------------------------------------------------

namespace {

struct ConsultasFalsas {
    QString receitaDetalhe = QStringLiteral("S");
    QString ctaPagDesco = QStringLiteral("S");
    BloqueioBanco bloqueio;
    bool falha = false;
    int leituras = 0;

    // The lambdas capture this, so the ConsultasFalsas object must outlive the ConsultasErro it
    // returns. leParametro gives receitaDetalhe for RECEITA_DETALHE and ctaPagDesco for any other
    // parameter.
    ConsultasErro consultas() {
        ConsultasErro c;
        c.leParametro = [this](const QString &modulo, const QString &parametro) {
            ++leituras;
            if (falha) throw std::runtime_error("connection refused");
            EXPECT_EQ(modulo, QStringLiteral("CONTAS"));
            return parametro == QLatin1String("RECEITA_DETALHE") ? receitaDetalhe : ctaPagDesco;
        };
        c.leBloqueio = [this]() {
            ++leituras;
            if (falha) throw std::runtime_error("connection refused");
            return bloqueio;
        };
        return c;
    }
};

// The duplicate on the detail-discount index, naming the index and all three key columns. It is
// case 1 only when CTA_PAG_DESCO is not "S"; with both parameters "S" it is an ordinary case 5.
const QString DETALHE = QStringLiteral(
    "attempt to store duplicate value (visible to active transactions) in unique index \"UNQ1_DESCON_DETALHE\"\n"
    "-Problematic key value is (\"ID_RECEIT_DESCON_DETALHE\" = 1, \"COD_DESCSUB\" = 2, \"COD_SUBORD\" = 3)");

} // namespace

// TrataErros numbers its outcomes 1 to 9. Case 9 is the only unhandled one, only case 2 ends the
// program, and cases 3 and above use the "Erro" title and icon. An empty expected text is not
// compared.
TEST(TrataErros, OrdemDosCasos) {
    ConsultasFalsas f;
    const struct {
        QString mensagem;
        int caso;
        QString texto;  // empty: not checked here
    } casos[] = {
        {"lock conflict on no wait transaction\n-deadlock", 2, {}},
        {"Operation violates CHECK constraint VALOR_MENOR_ANULADO on view or table DESPES", 3,
         "Atenção!!! \n\nErro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir uma "
         "anulação! \nA Operação será cancelada.\n\n Checagem:VALOR_MENOR_ANULADO on view or table DESPES"},
        // FK before PK, the name cut at the next double quote.
        {"violation of FOREIGN KEY constraint \"FK_DESPES_PK_X\" on table \"DESPES\"", 4,
         "Atenção!!! \n\nExistem Registros que dependem do Registro que você está tentando alterar ou excluir...\n"
         "A Operação será cancelada.\n\n Erro de chave estrangeira:FK_DESPES_PK_X"},
        {"violation of PRIMARY or UNIQUE KEY constraint \"PK_DESFOR\" on table \"DESFOR\"", 5,
         "Atenção!!! \n\nViolação de Chave Primária! Registro já Existe...\nA Operação será cancelada.\n"
         "VIOLATION OF PRIMARY OR UNIQUE KEY CONSTRAINT \"PK_DESFOR\" ON TABLE \"DESFOR\""},
        // The detail-discount index with the detailing on: an ordinary unique violation.
        {DETALHE, 5, {}},
        {"Field 'NOME' must have a value", 6,
         "Atenção!!! \n\nCampo de Preenchimento Obrigatório!!!\nFavor Informar um Valor"},
        {"Dynamic SQL Error\n-Column unknown\n-CODTCE", 7,
         "Atenção!!! \n\nCampo não encontrado na Tabela do Banco de Dados...\nEfetuar Atualização do TABDEF...\n"
         "Pode ser Necessário Atualizar o Banco do Exercicio Anterior\n\nErro Campo Não Encontrado:CODTCE"},
        {"exception 3\n-E_BLOQ\n-Operação não permitida, banco de dados bloqueado!", 8,
         "exception 3\n-E_BLOQ\n-Operação não permitida, banco de dados bloqueado!"},
        {"algo estranho", 9, "Ocorreram Problemas...\nalgo estranho"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        const ResultadoTrataErros r = TrataErros(c.mensagem, f.consultas());
        EXPECT_EQ(r.caso, c.caso);
        EXPECT_EQ(r.tratado, c.caso != 9);
        EXPECT_EQ(r.finalizaPrograma, c.caso == 2);
        EXPECT_TRUE(r.aviso.mostrar);
        if (!c.texto.isEmpty()) {
            EXPECT_EQ(r.aviso.texto, c.texto);
        }
        if (c.caso >= 3) {
            EXPECT_EQ(r.aviso.titulo, QStringLiteral("Erro"));
            EXPECT_EQ(r.aviso.icone, TipoMensagem::Erro);
        }
    }
    // The deadlock case (2) keeps the Atenção title: its text opens with the notice that the
    // system will close and ends with the original message.
    const ResultadoTrataErros deadlock = TrataErros("deadlock\n-update conflicts", f.consultas());
    EXPECT_EQ(deadlock.aviso.titulo, ATENCAO);
    EXPECT_TRUE(deadlock.aviso.texto.startsWith(QStringLiteral("Ocorreram Problemas e o sistema será finalizado!")));
    EXPECT_TRUE(deadlock.aviso.texto.endsWith(QStringLiteral("Descrição do problema: deadlock\n-update conflicts")));
}

// With CTA_PAG_DESCO "N" the full message becomes case 1, a warning whose text ends with the
// original message.
TEST(TrataErros, DetalhamentoDosDescontos) {
    ConsultasFalsas f;
    f.ctaPagDesco = QStringLiteral("N");
    const ResultadoTrataErros r = TrataErros(DETALHE, f.consultas());
    EXPECT_EQ(r.caso, 1);
    EXPECT_EQ(r.aviso.titulo, ATENCAO);
    EXPECT_EQ(r.aviso.icone, TipoMensagem::Advertencia);
    EXPECT_TRUE(r.aviso.texto.startsWith(QStringLiteral("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!")));
    EXPECT_TRUE(r.aviso.texto.endsWith("Descrição do problema: " + DETALHE));

    // A message naming only some of the four parts is not this case (and reads no parameter).
    ConsultasFalsas g;
    g.receitaDetalhe = QStringLiteral("N");
    // The index name alone, without the key columns, skips case 1 before any parameter is read, as
    // leituras staying 0 shows.
    EXPECT_EQ(TrataErros("unique index \"UNQ1_DESCON_DETALHE\"", g.consultas()).caso, 5);
    EXPECT_EQ(g.leituras, 0);

    // The parameters cannot be read: not handled here, the next case takes it.
    ConsultasFalsas h;
    h.falha = true;
    // Look-ups that throw, or a ConsultasErro with no functions set, leave case 1 undecided, so
    // the duplicate falls to case 5.
    EXPECT_EQ(TrataErros(DETALHE, h.consultas()).caso, 5);
    EXPECT_EQ(TrataErros(DETALHE, ConsultasErro{}).caso, 5);
}

// "FALHA CATASTRÓFICA" is case 8 whether BLOQBANCO is "S" or "N". With "S" the notice names
// BLOQNOME and BLOQMSG; with "N" the text is the message itself.
TEST(TrataErros, BancoBloqueado) {
    const QString msg = QStringLiteral("FALHA CATASTRÓFICA");
    ConsultasFalsas f;
    f.bloqueio = {QStringLiteral("S"), QStringLiteral("MARIA"), QStringLiteral("Fechamento do mês")};
    ResultadoTrataErros r = TrataErros(msg, f.consultas());
    EXPECT_EQ(r.caso, 8);
    EXPECT_EQ(r.aviso.texto, QStringLiteral("Atenção!!! \n\nOperação não permitida, banco de dados bloqueado para "
                                            "manutenção!\nA Operação será cancelada.\n\nUsuário responsável pelo "
                                            "bloqueio: MARIA\nMensagem do usuário: Fechamento do mês"));
    f.bloqueio.BLOQBANCO = QStringLiteral("N");
    r = TrataErros(msg, f.consultas());
    EXPECT_EQ(r.caso, 8);
    EXPECT_EQ(r.aviso.texto, msg);
    // As the capitalised message reads it: "OPERAçãO NãO PERMITIDA ..." matches too.
    EXPECT_EQ(TrataErros("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!", f.consultas()).caso, 8);
    // When the lock look-up throws, case 8 is given up and the message ends unhandled as case 9.
    f.falha = true;
    r = TrataErros(msg, f.consultas());
    EXPECT_EQ(r.caso, 9);
    EXPECT_FALSE(r.tratado);
}

// ---- against a real database -------------------------------------------------------------------------

TEST(ErrosBanco, ErrosDoMotorEConsultasSeparadas) {
    // CONFIG_TARV and CADCLI's lock columns feed the separate-connection look-ups. The FILHO row
    // pointing at PAI 1 makes both the duplicate insert and the delete fail on real constraints.
    BancoTemporario t;
    t.banco.executaScript(QStringLiteral(R"(
CREATE TABLE CONFIG_TARV (MODULO VARCHAR(30) NOT NULL, PARAMETRO VARCHAR(60) NOT NULL, VALOR VARCHAR(200),
  CONSTRAINT PK_CONFIG_TARV PRIMARY KEY (MODULO, PARAMETRO));
CREATE TABLE CADCLI (MEXER VARCHAR(4), BLOQBANCO CHAR(1), BLOQNOME VARCHAR(40), BLOQMSG VARCHAR(200));
CREATE TABLE PAI (ID INTEGER NOT NULL CONSTRAINT PK_PAI PRIMARY KEY);
CREATE TABLE FILHO (ID INTEGER NOT NULL, PAI INTEGER CONSTRAINT FK_FILHO_PAI REFERENCES PAI(ID));
INSERT INTO CONFIG_TARV VALUES ('CONTAS', 'RECEITA_DETALHE', 'S');
INSERT INTO CONFIG_TARV VALUES ('CONTAS', 'CTA_PAG_DESCO', ' N ');
INSERT INTO CADCLI VALUES ('2017', 'S', 'JOSE', 'Virada do exercício');
INSERT INTO PAI VALUES (1);
INSERT INTO FILHO VALUES (1, 1);
)"));

    // Runs one statement that must fail. After a failure it undoes the default transaction so the
    // next statement starts clean. If nothing fails it records a test failure and returns an empty
    // capture.
    auto falha = [&](const char *sql) -> ErroCapturado {
        try {
            fb::executa(t.banco, QString::fromUtf8(sql));
        } catch (...) {
            t.banco.transacaoPadrao().desfaz();
            return ErroCapturado::deExcecao(std::current_exception());
        }
        ADD_FAILURE() << "no error: " << sql;
        return {};
    };
    // The same real duplicate is translated by code in traduzErro and by text alone in TrataErros,
    // which needs no look-up to reach case 5.
    const ErroCapturado dup = falha("INSERT INTO PAI VALUES (1)");
    EXPECT_EQ(traduzErro(dup).texto, QStringLiteral("Chave Primária já existente. Registro não pode ser duplicado"));
    EXPECT_EQ(TrataErros(dup.mensagem, {}).caso, 5);
    const ErroCapturado fk = falha("DELETE FROM PAI");
    EXPECT_TRUE(traduzErro(fk).texto.startsWith(QStringLiteral("Este registro não pode ser excluído porque")));
    // The foreign-key name is cut from the engine's own message, between the first pair of double
    // quotes.
    const ResultadoTrataErros rfk = TrataErros(fk.mensagem, {});
    EXPECT_EQ(rfk.caso, 4);
    EXPECT_TRUE(rfk.aviso.texto.endsWith(QStringLiteral(" Erro de chave estrangeira:FK_FILHO_PAI")));
    const AvisoErro coluna = traduzErro(falha("UPDATE PAI SET NOMEX = 1"));
    EXPECT_EQ(coluna.titulo, ESTRUTURA);
    EXPECT_TRUE(coluna.texto.startsWith(QStringLiteral("O Campo \"NOMEX\" não foi encontrado na tabela !! \n")));
    const AvisoErro tabela = traduzErro(falha("DELETE FROM CADXYZ"));
    EXPECT_TRUE(tabela.texto.startsWith(QStringLiteral("A Tabela \"CADXYZ\" não foi encontrada no banco de dados !! \n")));

    // The look-ups on a connection of their own, while this one stays attached.
    const QString caminho = t.caminho;
    // The look-ups open their own connection to the path the function returns, while t.banco stays
    // attached. A parameter with no row reads as an empty string.
    const ConsultasErro consultas = consultasConexaoSeparada([caminho] { return caminho; }, fb::Credenciais{});
    EXPECT_EQ(consultas.leParametro("CONTAS", "RECEITA_DETALHE"), QStringLiteral("S"));
    EXPECT_EQ(consultas.leParametro("CONTAS", "NAO_EXISTE"), QString());
    // CTA_PAG_DESCO is stored as " N " with spaces and still gives case 1.
    EXPECT_EQ(TrataErros(DETALHE, consultas).caso, 1);  // CTA_PAG_DESCO is " N "
    const ResultadoTrataErros bloq = TrataErros("FALHA CATASTRÓFICA", consultas);
    EXPECT_EQ(bloq.caso, 8);
    EXPECT_TRUE(bloq.aviso.texto.endsWith(QStringLiteral("JOSE\nMensagem do usuário: Virada do exercício")));

    // A database that does not answer: both look-ups fail and their cases are not handled.
    const ConsultasErro semBanco = consultasConexaoSeparada([caminho] { return caminho + ".nao"; }, fb::Credenciais{});
    EXPECT_EQ(TrataErros(DETALHE, semBanco).caso, 5);
    EXPECT_EQ(TrataErros("FALHA CATASTRÓFICA", semBanco).caso, 9);
}
