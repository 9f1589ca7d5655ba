#pragma once
// Fixture of the SIACE/LRF export: a scratch year database with the schema, a city hall (1), a chamber (2)
// and the pension fund (8, TIPO 8 with its own plan), and a helper that runs the export for one file and
// bimester and gives back the file's lines.

#include "data/banco_ano.h"
#include "siace/siace.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>

#include "qstring_print.h"

namespace siace_teste {

inline const char *const DadosBase = R"SQL(
INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1) VALUES (1, '2017', 'PREFEITURA');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', 1);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'CAMARA', 2);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TIPO_PLANO_PREV) VALUES (8, 'FUNDO DE PREVIDENCIA', 8, 'P');
)SQL";

class ArquivoSIACE : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(saida.isValid());
        dados(DadosBase);
        QDir().mkpath(pastaDados());
    }

    void dados(const char *sql) { bd.banco.executaScript(QString::fromUtf8(sql)); }
    void dados(const QString &sql) { bd.banco.executaScript(sql); }
    QString pastaDados() const { return bd.pasta.path() + QStringLiteral("/ARQ/"); }
    QString pasta() const { return saida.path() + u'/'; }

    ResultadoSIACE executa(const QStringList &itens, int bimestre, const QString &pastaSaida = {}) {
        TDmSIACE m(bd.banco, pastaDados());
        m.iniciaForm();
        EscolhasSIACE e;
        e.bimestre = bimestre;
        e.itens = itens;
        e.pasta = pastaSaida.isNull() ? pasta() : pastaSaida;
        return m.gerarArquivos(e);
    }

    // The lines of a file as the court reads it (Windows-1252, CR LF removed); "<sem arquivo>" when the
    // file was not written.
    static QStringList linhas(const QString &caminho) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<sem arquivo>")};
        QString texto = QStringDecoder("windows-1252").decode(f.readAll());
        if (texto.isEmpty()) return {};
        EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\n")));
        texto.chop(2);
        return texto.split(QStringLiteral("\r\n"));
    }

    // Runs the export of one file and gives back its lines.
    QStringList gera(const QString &item, int bimestre) {
        const ResultadoSIACE r = executa({item}, bimestre);
        EXPECT_TRUE(r.ok()) << r.mensagem.toStdString();
        return linhas(pasta() + item + QStringLiteral(".TXT"));
    }

    BancoAnoTemporario bd;
    QTemporaryDir saida;
};

// Sixteen characters of cents, as the export writes an amount.
inline QString v(const char *valor) { return siace::valor16(Dinheiro::deTexto(QString::fromLatin1(valor))); }
inline const QString Z = QString(16, u'0');

} // namespace siace_teste
