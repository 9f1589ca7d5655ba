#pragma once
// Fixture of the expenditure files (EMP, ANL, LQD, ALQ, OPS, AOP, OBELAC, AOB): a scratch year database
// with the schema, a small city hall (entity 1, organ "02") and its authorisers, a run of May 2017, and
// helpers that run one file routine and give back its lines and its validation-log entries.

#include "data/banco_ano.h"
#include "modelo_em_disco.h"
#include "engine/catalogo.h"
#include "engine/gerador.h"
#include "engine/listas.h"
#include "engine/tela_gravador.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>
#include <ostream>

#include "qstring_print.h"

namespace despesa_teste {

// The entity, its budget lines (fichas 101, 103: sources 100 and 101; 106 without a source; 902 a
// prior-year payable; 201 of the chamber), creditors (1 a company, 3 a person, 4 a person without
// CPF), authorisers: commitments until 15/05, liquidations (codper 21 registered as a person, 22
// not), payments until 28/05.
inline const char *const DadosBase = R"SQL(
INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1, CGC, EST) VALUES (1, '2017', 'PREFEITURA', '18.000.001/0001-00', 'MG');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', 1, '2');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', 2, '1');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, FONGRUPO, FONCODIGO, VINGRUPO)
  VALUES (101, 1, 'N', '02', '01', '0102010', '04', '122', '0001', '2001', '1', '01', '100');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, FONGRUPO, FONCODIGO, VINGRUPO)
  VALUES (103, 1, 'N', '02', '03', '0102030', '12', '361', '0003', '2003', '1', '01', '101');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV)
  VALUES (106, 1, 'N', '02', '02', '0102020', '04', '122', '0002', '2002');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, FONGRUPO, FONCODIGO, VINGRUPO)
  VALUES (902, 1, 'S', '321110100', 'N', '02', '01', '0102010', '04', '122', '0001', '2001', '1', '01', '100');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, FONGRUPO, FONCODIGO, VINGRUPO)
  VALUES (201, 2, 'N', '01', '01', '0101010', '01', '031', '0001', '2001', '1', '01', '100');
INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO_CAT) VALUES ('3', '3', '90', '30', '01', 'A');
INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO_CAT) VALUES ('3', '3', '90', '30', '00', 'S');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (1, 'COMERCIAL MINAS GERAIS LTDA', '18.000.010/0001-20', '01');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (3, 'ANTONIO MARCOS RIBEIRO', '891.234.567-28', '02');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (4, 'JOSEFA DAS DORES', NULL, '02');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (5, 'MARIA APARECIDA SOUZA', '234.567.891-73', '02');
INSERT INTO ORDENPER (CODPER, EMPRESA, PERINICI, PERFINAL, TIPO_OPERACAO, CPF, CODLO) VALUES (1, 1, '2017-01-01', '2017-05-15', '1', '345.678.912-28', NULL);
INSERT INTO ORDENPER (CODPER, EMPRESA, PERINICI, PERFINAL, TIPO_OPERACAO, CPF, CODLO) VALUES (21, 1, '2017-01-01', '2017-12-31', '2', '234.567.891-73', '0102010');
INSERT INTO ORDENPER (CODPER, EMPRESA, PERINICI, PERFINAL, TIPO_OPERACAO, CPF, CODLO) VALUES (22, 1, '2017-01-01', '2017-12-31', '2', '789.123.456-64', '0102030');
INSERT INTO ORDENPER (CODPER, EMPRESA, PERINICI, PERFINAL, TIPO_OPERACAO, CPF, CODLO) VALUES (3, 1, '2017-01-01', '2017-05-28', '3', '456.789.123-64', NULL);
)SQL";

struct EntradaLog {
    QString status, campo, descricao, resolver;
    int linha = 0;
    friend bool operator==(const EntradaLog &, const EntradaLog &) = default;
    friend void PrintTo(const EntradaLog &e, std::ostream *os) {
        *os << e.status.toStdString() << " line " << e.linha << " [" << e.campo.toStdString() << "] "
            << e.descricao.toStdString() << " / " << e.resolver.toStdString();
    }
};

// The year's schema with the base data: a model built once (modelo_em_disco.h, from the year's model and
// DadosBase) that every test copies.
inline const QString &bancoModelo() {
    static const QString caminho =
        modelo_teste::pastaModelo(QStringLiteral("despesa"),
                                  modelo_teste::Impressao().recursos(QStringLiteral(":/schema")).dados(DadosBase),
                                  [](const QString &pasta) {
                                      const QString c = pasta + QStringLiteral("/DESPESA.FDB");
                                      copiaBancoAno(c);
                                      fb::Banco b = fb::Banco::conecta(c, fb::Credenciais{});
                                      b.executaScript(QString::fromUtf8(DadosBase));
                                      b.desconecta();
                                  }) + QStringLiteral("/DESPESA.FDB");
    return caminho;
}

struct BancoCopiado {
    QTemporaryDir pasta;
    fb::Banco banco;
    BancoCopiado() {
        const QString caminho = pasta.path() + QStringLiteral("/TESTE.FDB");
        modelo_teste::copiaArquivoModelo(bancoModelo(), caminho);
        banco = fb::Banco::conecta(caminho, fb::Credenciais{});
    }
};

class ArquivoDespesa : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        gerador = std::make_unique<TdmGera2017>(bd.banco, tela, pasta.path() + u'/');
        gerador->ctx.tipo = listas::TipoGeracao::AcompanhamentoMensal;
        gerador->arquivosEscolhidos = catalogo::nomesDoTipo(listas::TipoGeracao::AcompanhamentoMensal);
        gerador->PathCSV = pasta.path() + QStringLiteral("/ACOMP_MENS/");
        gerador->ctx.entidade = 1;
        gerador->ctx.codigoOrgao = QStringLiteral("02");
        gerador->ctx.orgaoLicitacao = QStringLiteral("02");
        gerador->ctx.unidadeLicitacao = QStringLiteral("02001");
        gerador->ctx.ano = 2017;
        mes(5);
    }

    // The month of the run (13: the closing of the year, with no first and last day).
    void mes(int m) { gerador->ctx.definePeriodo(2017, m); }

    void dados(const char *sql) { bd.banco.executaScript(QString::fromUtf8(sql)); }

    // Runs one routine and gives back the lines of its file (CR LF removed; a file that ends without a
    // line end gives its last line all the same). "<sem arquivo>" when no file was written.
    QStringList gera(const QString &nome) {
        gerador->geraArquivo(nome);
        EXPECT_FALSE(gerador->arquivoAberto());
        QFile f(gerador->PathCSV + nome + QStringLiteral(".CSV"));
        if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<sem arquivo>")};
        const QByteArray bytes = f.readAll();
        QString texto = QStringDecoder("windows-1252").decode(bytes);
        if (texto.isEmpty()) return {};
        EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\n"))) << nome.toStdString();
        if (texto.endsWith(QStringLiteral("\r\n"))) texto.chop(2);
        return texto.split(QStringLiteral("\r\n"));
    }

    QList<EntradaLog> log() const {
        QList<EntradaLog> entradas;
        Tabela &l = gerador->CdsLog;
        for (l.primeiro(); !l.eof(); l.proximo())
            entradas.append({l.texto(QStringLiteral("STATUS")), l.texto(QStringLiteral("TIPOARQUIVO")), l.texto(QStringLiteral("DESCRICAO")),
                             l.texto(QStringLiteral("RESOLVER")), int(l.inteiro(QStringLiteral("REGISTRO")))});
        return entradas;
    }

    // The fields of a record (the text between separators, the last empty piece dropped).
    static QStringList campos(const QString &linha) {
        QStringList c = linha.split(u';');
        if (!c.isEmpty() && c.last().isEmpty()) c.removeLast();
        return c;
    }

    // The lines that begin with a record type.
    static QStringList registros(const QStringList &linhas, const QString &tipo) {
        QStringList r;
        for (const QString &l : linhas)
            if (l.startsWith(tipo + u';')) r << l;
        return r;
    }

    BancoCopiado bd;
    QTemporaryDir pasta;
    TelaGravador tela;
    std::unique_ptr<TdmGera2017> gerador;
};

} // namespace despesa_teste
