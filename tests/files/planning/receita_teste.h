#pragma once
// Fixture of the planning remittance's revenue and fiscal files (REC, MTFIS, RFIS, MTBIARREC) and of the
// CONSID files: a scratch year database with the whole schema, a city hall (entity 1, organ "02") and a
// pension fund (entity 3), the generator with a recording screen whose check-list is the kind's, and the
// run state a planning run of 2017 sets. Tests add their own rows and compare the file as the court reads
// it (Windows-1252) and the validation log.

#include "data/banco_ano.h"
#include "engine/catalogo.h"
#include "engine/gerador.h"
#include "engine/listas.h"
#include "engine/tela_gravador.h"

#include <gtest/gtest.h>
#include <ostream>

#include "qstring_print.h"

#include <QFile>
#include "files/gerador_teste.h"

#include <QStringDecoder>
#include <QTemporaryDir>

namespace receita_teste {

// REC reads the revenue-nature number of the revenue plan; the expenditure script that creates the plan
// table may not have the column yet.
inline void garanteNumeroDaReceita(fb::Banco &banco) {
    banco.executaScript(QStringLiteral(
        "SET TERM ^ ;\n"
        "EXECUTE BLOCK AS BEGIN\n"
        "  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RECTAB'\n"
        "                  AND RDB$FIELD_NAME = 'CODRENUMERO')) THEN\n"
        "    EXECUTE STATEMENT 'ALTER TABLE RECTAB ADD CODRENUMERO VARCHAR(20)';\n"
        "END^\n"
        "SET TERM ; ^\n"
        "COMMIT;\n"));
}

inline const char *const Municipio = R"SQL(
INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1, CGC, EST, HABITANTES)
VALUES (1, '2017', 'PREFEITURA MUNICIPAL DE VILA TESTE', '18.000.001/0001-00', 'MG', 12000);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA MUNICIPAL DE VILA TESTE', '18.000.001/0001-00', 1, '2');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (3, 'INSTITUTO DE PREVIDÊNCIA', '18.000.003/0001-90', 5, '3');
)SQL";

using gerador_teste::Entrada;

class ArquivosReceita : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        garanteNumeroDaReceita(bd.banco);
        bd.banco.executaScript(QString::fromUtf8(Municipio));
        g.PathCSV = pasta.path() + u'/';
        g.ctx.ano = 2017;
        g.ctx.codigoMunicipio = QStringLiteral("01338");
        g.ctx.entidade = 1;
        g.ctx.codigoOrgao = QStringLiteral("02");
        g.ctx.prefeitura = true;
        tipo(listas::TipoGeracao::InstrumentosPlanejamento);
    }

    void tipo(listas::TipoGeracao t) {
        g.ctx.tipo = t;
        g.arquivosEscolhidos = catalogo::nomesDoTipo(t);
    }
    void executa(const QString &sql) { bd.banco.executaScript(sql); }

    // The file as the court reads it (Windows-1252), or "<missing>".
    QString arquivo(const QString &nome) const { return gerador_teste::leCsv(g.PathCSV + nome); }
    static QString linhas(const QStringList &l) { return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

    QList<Entrada> log() const { return gerador_teste::entradasLog(g); }
    void limpaLog() { gerador_teste::limpaLog(g); }

    QTemporaryDir pasta;
    BancoAnoTemporario bd;
    TelaGravador tela;
    TdmGera2017 g{bd.banco, tela, pasta.path() + u'/'};
};

} // namespace receita_teste
