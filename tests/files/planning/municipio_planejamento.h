/*
 * Provides a gtest fixture that loads the municipality's data into a fresh year database and
 * prepares a generator run the way the city hall configures one, plus helpers that read back what
 * a routine produced. SetUp runs the SQL script, points the generator's output path at a temporary
 * directory, sets the run state and selects the planning-instruments check-list through tipo. A
 * test may then change data with executa, call limpaLog between cases, run a routine on g, and
 * compare results. arquivo returns the decoded output file, linhas builds the expected text, and
 * log converts the generator's log table into Entrada values that match those built by erro and
 * naoInformado. The generator shares the fixture's database and recording screen, so those members
 * are constructed before it.
 */
#pragma once
// The planning year of a small municipality, for the tests of the planning and program-inclusion files:
// a city hall (1, organ code "2"), a chamber (2, "1") and a health fund (3, "5"); budget units with and
// without allocations, budget lines and sources of funds; the PPA of 2014-2017 with its law, its amendments
// and the budget-guidelines laws; programs and actions with their goals; and, in May 2017, a PPA law that
// includes program 0005 with action 2005 (and changes program 0003), plus a June law and an inclusion of
// the fund's own, which a May remittance of the city hall must leave out.
//
// The fixture copies a year's database with the whole schema, loads this data, and runs one routine at a
// time with the run state a planning or inclusion run of the city hall sets.

#include "data/banco_ano.h"
#include "engine/gerador.h"
#include "engine/listas.h"
#include "engine/tela_gravador.h"

#include <gtest/gtest.h>
#include <ostream>

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

// Readable failures: QString shown as text. External linkage (inline), so that gtest's printer finds it
// by argument-dependent lookup where it is instantiated; a `static` one is not considered there.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace planejamento_teste {

// SetUp runs this as a single script after converting it from UTF-8, so the accented names reach
// the database as Unicode text. Several rows carry edge cases that the routines must default or
// report: a NULL or blank name, a CR LF inside a name, an objective padded by RPAD to 300
// characters, and a source code of one character where the others have two.
inline const char *const Municipio = R"SQL(
INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1, CGC, EST, HABITANTES)
VALUES (1, '2017', 'PREFEITURA MUNICIPAL DE VILA TESTE', '18.000.001/0001-00', 'MG', 12000);

INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA MUNICIPAL DE VILA TESTE', 1, '2');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CÂMARA MUNICIPAL DE VILA TESTE', 2, '1');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (3, 'FUNDO MUNICIPAL DE SAÚDE', 10, '5');

-- Units: CODLO power, organ, unit. 06 has only extra-budgetary allocations, 07 none; 05 has no name;
-- 05, 08 and 09 have allocations but no budget line (new units).
INSERT INTO TABUNIDADE (CODLO, NOME, EMPRESA, PODER, ORGAO, UNIDADE, CODAUDESP) VALUES ('010101', 'CÂMARA MUNICIPAL', 2, '01', '01', '01', NULL);
INSERT INTO TABUNIDADE (CODLO, NOME, EMPRESA, PODER, ORGAO, UNIDADE, CODAUDESP) VALUES ('020201', 'SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO' || ASCII_CHAR(13) || ASCII_CHAR(10) || ' E FINANÇAS PÚBLICAS', 1, '02', '02', '01', '0');
INSERT INTO TABUNIDADE (CODLO, NOME, EMPRESA, PODER, ORGAO, UNIDADE, CODAUDESP) VALUES ('020301', 'SECRETARIA DE EDUCAÇÃO', 1, '02', '03', '01', '1');
INSERT INTO TABUNIDADE (CODLO, NOME, EMPRESA, PODER, ORGAO, UNIDADE, CODAUDESP) VALUES ('020401', 'FUNDO MUNICIPAL DE SAÚDE', 1, '02', '04', '01', '2');
INSERT INTO TABUNIDADE (CODLO, NOME, EMPRESA, PODER, ORGAO, UNIDADE, CODAUDESP) VALUES ('020501', '', 1, '02', '05', '01', '5');
INSERT INTO TABUNIDADE (CODLO, NOME, EMPRESA, PODER, ORGAO, UNIDADE, CODAUDESP) VALUES ('020601', 'SECRETARIA DE OBRAS', 1, '02', '06', '01', '0');
INSERT INTO TABUNIDADE (CODLO, NOME, EMPRESA, PODER, ORGAO, UNIDADE, CODAUDESP) VALUES ('020701', 'SECRETARIA DE CULTURA', 1, '02', '07', '01', '0');
INSERT INTO TABUNIDADE (CODLO, NOME, EMPRESA, PODER, ORGAO, UNIDADE, CODAUDESP) VALUES ('020801', 'SECRETARIA DE ASSISTÊNCIA SOCIAL', 1, '02', '08', '01', '3');
INSERT INTO TABUNIDADE (CODLO, NOME, EMPRESA, PODER, ORGAO, UNIDADE, CODAUDESP) VALUES ('020901', 'FARMÁCIA POPULAR', 3, '02', '09', '01', '4');

-- Allocations; the health unit is allocated to the city hall and to the fund.
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO) VALUES (1, 2, 'N', '01', '01', '01', '010101');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO) VALUES (2, 1, 'N', '02', '02', '01', '020201');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO) VALUES (3, 1, 'N', '02', '03', '01', '020301');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO) VALUES (4, 1, 'N', '02', '04', '01', '020401');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO) VALUES (5, 3, 'N', '02', '04', '01', '020401');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO) VALUES (6, 1, 'N', '02', '05', '01', '020501');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO) VALUES (7, 1, 'S', '02', '06', '01', '020601');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO) VALUES (8, 1, 'N', '02', '08', '01', '020801');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO) VALUES (9, 3, 'N', '02', '09', '01', '020901');

INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME, CATEC) VALUES ('3', '1', '90', '11', '00', 'VENCIMENTOS E VANTAGENS FIXAS', '3.1.90.11.00');
INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME, CATEC) VALUES ('3', '3', '90', '30', '00', 'MATERIAL DE CONSUMO', '3.3.90.30.00');
INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME, CATEC) VALUES ('4', '4', '90', '52', '00', 'EQUIPAMENTOS E MATERIAL PERMANENTE', '4.4.90.52.00');

-- Budget lines. Lines 3 and 4 differ only in the allocation (and the source); line 5's source has two
-- characters. The codes stored by an earlier run are stale.
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
  CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DOTAC, FONGRUPO, FONCODIGO, VINGRUPO, COD_RELACIONAMENTO_TCE)
VALUES (1, 2, '01', '01', '01', '010101', '01', '031', '0001', '2001', '3', '1', '90', '11', '00', 500000, '1', '01', '100', 42);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
  CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DOTAC, FONGRUPO, FONCODIGO, VINGRUPO, COD_RELACIONAMENTO_TCE)
VALUES (2, 1, '02', '02', '01', '020201', '04', '122', '0002', '2002', '3', '1', '90', '11', '00', 120000.5, '1', '01', '100', 42);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
  CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DOTAC, FONGRUPO, FONCODIGO, VINGRUPO)
VALUES (3, 1, '02', '03', '01', '020301', '12', '361', '0003', '2003', '3', '3', '90', '30', '00', 1000000, '1', '01', '101');
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
  CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DOTAC, FONGRUPO, FONCODIGO, VINGRUPO)
VALUES (4, 1, '02', '03', '01', '020301', '12', '361', '0003', '2003', '3', '3', '90', '30', '00', 250000.25, '1', '01', '100');
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
  CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DOTAC, FONGRUPO, FONCODIGO, VINGRUPO)
VALUES (5, 1, '02', '04', '01', '020401', '10', '301', '0004', '1001', '4', '4', '90', '52', '00', 80000, '1', '1', '102');

INSERT INTO RELACIONAMENTO_TCE_I (COD, DESPESA) VALUES (7, '0101010103100012001319011');
INSERT INTO RELACIONAMENTO_TCE_I (COD, DESPESA) VALUES (99, NULL);

INSERT INTO PARAMORC (LEI, DTLEI, DTPUBLICACAO, DOTACAO, PERCE) VALUES ('1234', '2016-12-20', '2016-12-22', 'E', 20);

-- Laws: the PPA, the LDO, three amendments (the highest number wins, neither the first nor the last), an amendment-module law of its own
-- whose number is longer than six characters and has no publication date, and the PPA laws of May and
-- June 2017.
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, LEI, DTLEI, DTPUBL, TIPO_LANC, ANOINI, ANOFIM) VALUES (1, 'PPA', '1500', '2013-08-20', '2013-08-25', 'NV', 2014, 2017);
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, LEI, DTLEI, DTPUBL, TIPO_LANC, ANOINI, ANOFIM) VALUES (2, 'LDO', '1650', '2016-06-10', '2016-06-15', 'NV', 2017, 2017);
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, LEI, DTLEI, DTPUBL, TIPO_LANC, ANOINI, ANOFIM) VALUES (3, 'ALT', '1700', '2015-11-30', '2015-12-02', 'AL', 2014, 2017);
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, LEI, DTLEI, DTPUBL, TIPO_LANC, ANOINI, ANOFIM) VALUES (4, 'ALT', '1810', '2016-10-05', '2016-10-06', 'AL', 2014, 2017);
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, LEI, DTLEI, DTPUBL, TIPO_LANC, ANOINI, ANOFIM) VALUES (8, 'ALT', '1750', '2016-12-01', '2016-12-02', 'AL', 2014, 2017);
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, LEI, DTLEI, DTPUBL, TIPO_LANC, ANOINI, ANOFIM) VALUES (5, 'PPA', '1900', '2017-05-10', '2017-05-12', 'AL', 2014, 2017);
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, LEI, DTLEI, DTPUBL, TIPO_LANC, ANOINI, ANOFIM) VALUES (6, 'PPA', '1950', '2017-06-02', '2017-06-05', 'AL', 2014, 2017);
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, LEI, DTLEI, DTPUBL, TIPO_LANC, ANOINI, ANOFIM) VALUES (7, 'ALT', '1660/2016', '2016-07-01', NULL, 'NV', 2017, 2017);

INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0001', 'PROCESSO LEGISLATIVO', 'APOIAR O PODER LEGISLATIVO');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0002', 'GESTÃO ADMINISTRATIVA', NULL);
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0003', 'EDUCAÇÃO BÁSICA',
  'GARANTIR O ACESSO' || ASCII_CHAR(13) || ASCII_CHAR(10) || RPAD('E A PERMANÊNCIA', 300, '.'));
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0004', NULL, 'CUIDAR DA SAÚDE');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0005', '  ASSISTÊNCIA SOCIAL  ', 'PROTEGER AS FAMÍLIAS');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0006', 'CULTURA', 'VALORIZAR A CULTURA');

INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI) VALUES (10, '0001', 'NV', 1);
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI) VALUES (20, '0002', 'NV', 1);
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI) VALUES (30, '0003', 'NV', 1);
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI) VALUES (40, '0004', 'NV', 1);
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI) VALUES (50, '0005', 'IN', 5);
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI) VALUES (60, '0006', 'IN', 6);

-- Program 0005 is included and changed in May; 0003 changed in May.
INSERT INTO PPA_PROGALT (CODPROG, CODLEI) VALUES (30, 5);
INSERT INTO PPA_PROGALT (CODPROG, CODLEI) VALUES (50, 5);

INSERT INTO PPA_METAS (CODPROG, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (30, 1, 2000000, 2100000, 2200000, 2300000);
INSERT INTO PPA_METAS (CODPROG, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (30, 5, 0, 50000, 50000, 50000);
INSERT INTO PPA_METAS (CODPROG, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (50, 5, 100000, 110000, 120000.125, 130000);
INSERT INTO PPA_METAS (CODPROG, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (50, 5, 5000, 0, 0, 0);
INSERT INTO PPA_METAS (CODPROG, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (60, 6, 30000, 30000, 30000, 30000);

-- Actions: 1001 has no goals; 2004 has no name, product nor unit.
INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES ('1001', 'CONSTRUÇÃO DE UNIDADE DE SAÚDE', 'UNIDADE CONSTRUÍDA', 'M2');
INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES ('2001', 'MANUTENÇÃO DA CÂMARA', 'CÂMARA MANTIDA', 'UNIDADE');
INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES ('2002', 'GESTÃO ADMINISTRATIVA', NULL, 'MÊS');
INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES ('2003', 'MANUTENÇÃO DO ENSINO FUNDAMENTAL', 'ALUNO ATENDIDO', 'ALUNO');
INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES ('2004', NULL, NULL, NULL);
INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES ('2005', 'CONCESSÃO DE BENEFÍCIOS EVENTUAIS', 'FAMÍLIA ATENDIDA', 'UNIDADE');
INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES ('2006', 'APOIO À CULTURA', 'EVENTO REALIZADO', 'EVENTO');

INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO, TCEMT_COD) VALUES ('UNIDADE', 'UNIDADE', '1');

INSERT INTO PPA_ACOES (CODPROG, CODLEI, PROJATIV, TIPO_LANC, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO,
  META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
VALUES (10, 1, '2001', 'NV', 2, '01', '01', '01', '031', 1, 1, 1, 1, 500000, 520000, 540000, 560000);
INSERT INTO PPA_ACOES (CODPROG, CODLEI, PROJATIV, TIPO_LANC, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO,
  META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
VALUES (20, 1, '2002', 'NV', 1, '02', '01', '04', '122', 12, 12, 12, 12, 120000, 125000, 130000, 135000);
INSERT INTO PPA_ACOES (CODPROG, CODLEI, PROJATIV, TIPO_LANC, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO,
  META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
VALUES (30, 1, '2003', 'NV', 1, '03', '01', '12', '361', 1500, 1500, 1600, 1600, 1000000, 1100000, 1200000, 1300000);
INSERT INTO PPA_ACOES (CODPROG, CODLEI, PROJATIV, TIPO_LANC, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO,
  META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
VALUES (30, 1, '2003', 'NV', 1, '03', '02', '12', '365', 300, 300, 300, 300, 200000, 210000, 220000, 230000);
-- The May law raises action 2003: the plan at 1 January leaves it out, the goals of the plan add it.
INSERT INTO PPA_ACOES (CODPROG, CODLEI, PROJATIV, TIPO_LANC, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO,
  META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
VALUES (30, 5, '2003', 'AL', 1, '03', '01', '12', '361', 0, 100, 100, 100, 0, 50000, 50000, 50000);
INSERT INTO PPA_ACOES (CODPROG, CODLEI, PROJATIV, TIPO_LANC, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO,
  META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
VALUES (40, 1, '2004', 'NV', 1, '04', '01', '10', '301', NULL, NULL, NULL, NULL, 80000, 85000, 90000, 95000);
INSERT INTO PPA_ACOES (CODPROG, CODLEI, PROJATIV, TIPO_LANC, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO,
  META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
VALUES (50, 5, '2005', 'IN', 1, '08', '01', '08', '244', 200, 220, 240, 260, 100000, 110000, 120000, 130000);
INSERT INTO PPA_ACOES (CODPROG, CODLEI, PROJATIV, TIPO_LANC, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO,
  META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
VALUES (50, 5, '2005', 'IN', 1, '02', '01', '08', '244', 10.5, 0, 0, 0, 5000, 0, 0, 0);
-- Included in June (city hall) and in May by the fund.
INSERT INTO PPA_ACOES (CODPROG, CODLEI, PROJATIV, TIPO_LANC, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO,
  META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
VALUES (60, 6, '2006', 'IN', 1, '07', '01', '13', '392', 4, 4, 4, 4, 30000, 30000, 30000, 30000);
INSERT INTO PPA_ACOES (CODPROG, CODLEI, PROJATIV, TIPO_LANC, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO,
  META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
VALUES (60, 5, '2006', 'IN', 3, '09', '01', '10', '303', 2, 2, 2, 2, 15000, 15000, 15000, 15000);
)SQL";

// One entry of the validation log, as the tests compare it.
struct Entrada {
    // The members follow the column order of the generator's log table. log() fills them from
    // columns 0 to 5 in this order, with linha taken from column 3.
    QString status, arquivo, rotulo;
    // Defaults to zero when an entry is built without a line number.
    int linha = 0;
    QString problema, resolver;
    // The defaulted comparison checks all six members in declaration order. EXPECT_EQ on a
    // QList<Entrada> applies it element by element, so both the order and the count of log entries
    // must match.
    friend bool operator==(const Entrada &, const Entrada &) = default;
    // A hidden friend found by argument-dependent lookup, so a failing comparison prints each
    // entry as its six fields in braces rather than as raw bytes.
    friend void PrintTo(const Entrada &e, std::ostream *os) {
        *os << '{' << e.status.toStdString() << ", " << e.arquivo.toStdString() << ", " << e.rotulo.toStdString()
            << ", " << e.linha << ", " << e.problema.toStdString() << ", " << e.resolver.toStdString() << '}';
    }
};

// Builds an expected entry with status ERRO. The file name is decoded as Latin-1, so only ASCII
// names such as "DSP" come through exactly as written in the source.
inline Entrada erro(const char *arquivo, const QString &rotulo, int linha, const QString &problema, const QString &resolver) {
    return {QStringLiteral("ERRO"), QString::fromLatin1(arquivo), rotulo, linha, problema, resolver};
}
inline Entrada naoInformado(const char *arquivo, const QString &rotulo, int linha, const QString &resolver) {
    // Every "not informed" entry is an ERRO with this fixed problem text; only the file, label,
    // line and hint vary.
    return erro(arquivo, rotulo, linha, QStringLiteral("NÃO INFORMADO."), resolver);
}

// gtest creates a new fixture for each test, so the temporary directory, the database copy and the
// generator state are rebuilt every time. Statements run through executa therefore never reach
// another test.
class MunicipioPlanejamento : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion here ends SetUp, and gtest then skips the test body, so no routine
        // runs without a writable output directory.
        ASSERT_TRUE(pasta.isValid());
        // The data is loaded before any run setting, so every routine sees the full script.
        bd.banco.executaScript(QString::fromUtf8(Municipio));
        // arquivo appends the file name directly to PathCSV, so the path needs its trailing
        // separator.
        g.PathCSV = pasta.path() + u'/';
        g.AnoAtu = QStringLiteral("2017");
        g.CodMunENT = QStringLiteral("01338");
        // Entity 1 is the city hall (EMPRESA 1 in the script), so a run generates as the city hall
        // even where rows belong to the chamber or the fund.
        g.CodEntidade = 1;
        // The organ code that opens each expected UOC, AMP and DSP unit field, as in
        // "02;01001;...".
        g.CodigoSicom = QStringLiteral("02");
        g.FazPrefeitura = true;
        g.FazLRF = true;
        g.OpcaoSemestral = 2;
        // Called last so the screen's file list matches the default kind. A test that calls tipo
        // again replaces both the kind and the list.
        tipo(listas::TipoGeracao::InstrumentosPlanejamento);
    }

    // The kind of the run: its check-list, every item checked; the month of an inclusion run.
    void tipo(listas::TipoGeracao t, const QString &mes = {}) {
        // The kind is stored before the screen list is rebuilt, and an empty mes is the value a
        // planning run uses.
        g.tipoGeracao = t;
        g.mesAtu = mes;
        // The screen's file list is rebuilt from the check-list of this kind, so a change of kind
        // without this call would leave the previous list in place.
        tela.defineArquivos(listas::itensArquivos(t));
    }

    // Statements on the fixture's database, committed.
    void executa(const QString &sql) { bd.banco.executaScript(sql); }

    // The file as the court reads it (Windows-1252), or "<missing>".
    QString arquivo(const QString &nome) const {
        // The path is PathCSV plus the name as the routine wrote it, for example "LPP.CSV".
        QFile f(g.PathCSV + nome);
        // A file that was never written returns this marker, which differs from the empty string
        // of a file written with no lines, so the two cases stay distinguishable.
        if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<missing>");
        // The bytes are decoded as Windows-1252, so accented characters compare as the court's
        // reader sees them; a file written in another encoding would show up as mismatched
        // characters.
        QStringDecoder decodificador("windows-1252");
        return decodificador(f.readAll());
    }
    static QString linhas(const QStringList &l) {
        // Every line, including the last, ends with CR LF: {"a", "b"} gives "a\r\nb\r\n". An empty
        // list gives an empty string, which matches a file written without records.
        return l.isEmpty() ? QString() : l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    }

    QList<Entrada> log() const {
        QList<Entrada> entradas;
        // A reference to the generator's current log, so the result reflects only the runs since
        // the last limpaLog.
        const Tabela &t = g.CdsLog;
        // Rows are read in the order the generator appended them, and the comparison with an
        // expected list depends on that order.
        for (int i = 0; i < t.quantidade(); ++i)
            entradas.append({t.valorEm(i, 0).texto(), t.valorEm(i, 1).texto(), t.valorEm(i, 2).texto(),
                             int(t.valorEm(i, 3).inteiro()), t.valorEm(i, 4).texto(), t.valorEm(i, 5).texto()});
        return entradas;
    }
    void limpaLog() {
        // Replacing the table with an empty one drops earlier entries, and resetting ErrosGeral
        // clears the error count, so each case in a loop is judged on its own run.
        g.CdsLog = Tabela();
        g.ErrosGeral = 0;
    }

    // Members are constructed in declaration order: the directory, the database and the screen
    // exist before g, which binds to bd.banco and tela. They are destroyed in reverse order, so g
    // is destroyed first.
    QTemporaryDir pasta;
    // Each fixture owns its own database copy, which SetUp fills and the tests query and change.
    BancoAnoTemporario bd;
    // Records what the generator reports to the screen (messages, file status lines and bar
    // totals), which the tests inspect after a run.
    TelaGravador tela;
    // Must stay declared after bd and tela, because its initializer takes references to both.
    TdmGera2017 g{bd.banco, tela};
};

} // namespace planejamento_teste
