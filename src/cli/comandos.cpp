#include "cli/comandos.h"

#include "data/fb.h"
#include "data/tdm.h"
#include "demo/demo.h"

#include <QDir>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <map>

namespace cli {

namespace {

QTextStream &saida() {
    static QTextStream s(stdout);
    return s;
}

QTextStream &erro() {
    static QTextStream s(stderr);
    return s;
}

const char *AJUDA_GERAL =
    "sicom - gerador das remessas SICOM (TCE/MG) a partir da base de dados do exercício\n"
    "\n"
    "Uso: sicom COMANDO [opções]\n"
    "\n"
    "Comandos:\n"
    "  demo     cria a instalação de demonstração (município fictício 1338) e mostra suas entidades\n"
    "  info     conecta à base de dados do exercício de um TARV.INI e mostra a instalação\n"
    "  versao   mostra a versão do programa\n"
    "\n"
    "Opções de demo:\n"
    "  --pasta DIR     pasta da instalação (padrão: ./demo-sicom)\n"
    "  --escala N      multiplica o volume de movimento da demonstração (padrão: 1)\n"
    "  --recriar       apaga e recria as bases de dados que já existirem na pasta\n"
    "\n"
    "Opções de info:\n"
    "  --ini ARQUIVO   o TARV.INI da instalação (padrão: TARV.INI na pasta do programa)\n"
    "\n"
    "A conta da base de dados vem de TARV.INI (chaves Usuario_BD, Senha_BD, Papel_BD da seção [TARV])\n"
    "ou das variáveis SICOM_DB_USER, SICOM_DB_PASSWORD, SICOM_DB_ROLE; a sessão do sistema, de\n"
    "TARV_EMPRESA, TARV_USUARIO e TARV_CODIGO.\n"
    "\n"
    "Códigos de saída: 0 sucesso; 1 a geração registrou erros; 2 argumentos inválidos ou falha.\n";

// Options "--name value" and flags "--name"; anything else is an error.
struct Argumentos {
    std::map<QString, QString> valores;
    QString problema;

    Argumentos(const QStringList &lista, const QStringList &comValor, const QStringList &flags) {
        for (int i = 0; i < lista.size(); ++i) {
            const QString &a = lista[i];
            if (comValor.contains(a)) {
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
    fb::carregaTabela(banco.transacaoPadrao(), QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP FROM TABEMPRESA ORDER BY EMPRESA"), {}, entidades);
    banco.confirmaPadrao();
    for (entidades.primeiro(); !entidades.eof(); entidades.proximo())
        saida() << "  Entidade " << entidades.texto(QStringLiteral("EMPRESA")) << ": "
                << entidades.texto(QStringLiteral("NOME")) << " (órgão " << entidades.texto(QStringLiteral("CODAUDESP")).trimmed()
                << ")" << Qt::endl;
    return 0;
}

int comandoDemo(const QStringList &args) {
    Argumentos a(args, {QStringLiteral("--pasta"), QStringLiteral("--escala")}, {QStringLiteral("--recriar")});
    if (!a.problema.isEmpty()) return falha(a.problema);
    demo::Opcoes op;
    op.pasta = a.valor(QStringLiteral("--pasta"), op.pasta);
    bool ok = true;
    op.escala = a.valor(QStringLiteral("--escala"), QStringLiteral("1")).toInt(&ok);
    if (!ok || op.escala < 1) return falha(QStringLiteral("A escala deve ser um número inteiro maior que zero."));
    op.recriar = a.tem(QStringLiteral("--recriar"));
    const demo::Resultado r = demo::cria(op, [](const QString &linha) { erro() << linha << Qt::endl; });
    saida() << (r.criou ? "Instalação de demonstração criada: " : "Instalação de demonstração já existente: ")
            << r.arquivoIni << Qt::endl;
    TDM tdm(r.arquivoIni);
    return mostraInstalacao(tdm);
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
        saida() << AJUDA_GERAL;
        return argumentos.isEmpty() ? 2 : 0;
    }
    const QString comando = argumentos[0];
    const QStringList resto = argumentos.mid(1);
    if (resto.contains(QStringLiteral("--help"))) {
        saida() << AJUDA_GERAL;
        return 0;
    }
    try {
        if (comando == u"demo") return comandoDemo(resto);
        if (comando == u"info") return comandoInfo(resto);
        if (comando == u"versao" || comando == u"--version") {
            saida() << TDM::versaoPrograma(QStringLiteral("SICOM MG")) << Qt::endl;
            return 0;
        }
        return falha(QStringLiteral("Comando desconhecido: %1 (veja sicom --help)").arg(comando));
    } catch (const ErroConfiguracao &e) {
        return falha(e.mensagem());
    } catch (const fb::ErroBanco &e) {
        return falha(QStringLiteral("Erro na base de dados: %1").arg(e.mensagem()));
    } catch (const std::exception &e) {
        return falha(QString::fromUtf8(e.what()));
    }
}

void finaliza() { fb::encerraMotor(); }

} // namespace cli
