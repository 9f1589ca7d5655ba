-- Planning instruments: the laws of the PPA module (PPA, LDO and their amendments), the programs and
-- actions of the multi-year plan with their physical and financial goals, the programs and actions
-- included or changed during the year, the budget law's parameters, the programs and actions of the
-- functional-programmatic classification, and the units of measure. The suite owns the real schema; this
-- is the least that the planning and program-inclusion files need, with the suite's names.
-- The budget lines (DESORC) and what the planning files add to the expenditure tables of 030_despesa are
-- in 035_planejamento_despesa, which runs after it.

-- Budget units: the power, organ and unit of the local code (CODLO: power in characters 1-2, organ in 3-4,
-- unit in 5-6) and the unit's fund identifier CODAUDESP (0 not applicable, 1 FUNDEB, 2 FMS, 3 FMAS,
-- 4 FMCA, 99 other funds). Added only when missing, so that another area's script may bring them.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'TABUNIDADE' AND RDB$FIELD_NAME = 'PODER')) THEN
    EXECUTE STATEMENT 'ALTER TABLE TABUNIDADE ADD PODER VARCHAR(2)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'TABUNIDADE' AND RDB$FIELD_NAME = 'ORGAO')) THEN
    EXECUTE STATEMENT 'ALTER TABLE TABUNIDADE ADD ORGAO VARCHAR(2)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'TABUNIDADE' AND RDB$FIELD_NAME = 'UNIDADE')) THEN
    EXECUTE STATEMENT 'ALTER TABLE TABUNIDADE ADD UNIDADE VARCHAR(2)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'TABUNIDADE' AND RDB$FIELD_NAME = 'CODAUDESP')) THEN
    EXECUTE STATEMENT 'ALTER TABLE TABUNIDADE ADD CODAUDESP VARCHAR(10)';
END^
SET TERM ; ^
COMMIT;

-- Laws of the PPA module. MODULO 'PPA' (the plan), 'LDO' (budget guidelines) or 'ALT' (an amendment);
-- TIPO_LANC 'NV' for a law of its own, 'AL' for an amending law; ANOINI and ANOFIM the years it covers.
-- The planning file LPP orders the laws by the table's first and third columns (CODLEI, LEI).
CREATE TABLE PPA_CADASTRO (
  CODLEI INTEGER NOT NULL PRIMARY KEY,
  MODULO VARCHAR(3) NOT NULL,
  LEI VARCHAR(10),
  DTLEI DATE,
  DTPUBL DATE,
  TIPO_LANC VARCHAR(2),
  ANOINI INTEGER,
  ANOFIM INTEGER,
  DESCRICAO VARCHAR(200)
);

-- Programs of the functional-programmatic classification (number, name, objective).
CREATE TABLE TABPROGRAMA (
  PROGRAMA VARCHAR(4) NOT NULL PRIMARY KEY,
  NOME VARCHAR(200),
  OBJETIVO VARCHAR(1000)
);

-- Actions (projects and activities): name, the product it delivers (INDICADOR) and its unit of measure.
CREATE TABLE TABPROJATIV (
  PROJATIV VARCHAR(4) NOT NULL PRIMARY KEY,
  NOME VARCHAR(300),
  INDICADOR VARCHAR(100),
  UNIDADE VARCHAR(20)
);

-- Units of measure; TCEMT_COD is the court's code of the unit.
CREATE TABLE CADUNIMEDIDA (
  SIGLA VARCHAR(20) NOT NULL PRIMARY KEY,
  DESCRICAO VARCHAR(60),
  TCEMT_COD VARCHAR(10)
);

-- Programs of the plan. TIPO_LANC 'NV' for a program of the plan's own law, 'IN' for one included
-- during its term by the law CODLEI.
CREATE TABLE PPA_PROGRAMA (
  CODPROG INTEGER NOT NULL PRIMARY KEY,
  PROGRAMA VARCHAR(4) NOT NULL,
  TIPO_LANC VARCHAR(2),
  CODLEI INTEGER
);

-- Programs changed by a law (CODLEI).
CREATE TABLE PPA_PROGALT (
  CODPROG INTEGER NOT NULL,
  CODLEI INTEGER
);
CREATE INDEX PPA_PROGALT_CODPROG ON PPA_PROGALT (CODPROG);

-- Financial goals of a program for the plan's four years, as set by the law CODLEI.
CREATE TABLE PPA_METAS (
  CODPROG INTEGER NOT NULL,
  CODLEI INTEGER,
  ANO1 NUMERIC(18,4),
  ANO2 NUMERIC(18,4),
  ANO3 NUMERIC(18,4),
  ANO4 NUMERIC(18,4)
);
CREATE INDEX PPA_METAS_CODPROG ON PPA_METAS (CODPROG);

-- Actions of the plan by entity and unit (ORGAO, '0', UNIDADE) with their function and sub-function:
-- physical goals META1 to META4 and resources ANO1 to ANO4 of the plan's four years, as set by the law
-- CODLEI. TIPO_LANC 'NV' for an action of the plan's own law, 'IN' for one included during its term.
CREATE TABLE PPA_ACOES (
  CODPROG INTEGER NOT NULL,
  CODLEI INTEGER,
  PROJATIV VARCHAR(4) NOT NULL,
  TIPO_LANC VARCHAR(2),
  EMPRESA INTEGER,
  ORGAO VARCHAR(2),
  UNIDADE VARCHAR(2),
  FUNCAO VARCHAR(2),
  SUBFUNCAO VARCHAR(3),
  META1 NUMERIC(18,4),
  META2 NUMERIC(18,4),
  META3 NUMERIC(18,4),
  META4 NUMERIC(18,4),
  ANO1 NUMERIC(18,4),
  ANO2 NUMERIC(18,4),
  ANO3 NUMERIC(18,4),
  ANO4 NUMERIC(18,4)
);
CREATE INDEX PPA_ACOES_PROJATIV ON PPA_ACOES (PROJATIV);
CREATE INDEX PPA_ACOES_CODPROG ON PPA_ACOES (CODPROG);

-- The budget law's parameters (one row): law, dates, how expenditure is itemised (DOTACAO 'E' by
-- element, anything else by modality) and the percentage authorised for supplementary credits.
CREATE TABLE PARAMORC (
  LEI VARCHAR(10),
  DTLEI DATE,
  DTPUBLICACAO DATE,
  DOTACAO VARCHAR(1),
  PERCE NUMERIC(18,4)
);

-- The court's codes of the suite's keys. The planning file DSP owns the rows with a DESPESA (the
-- expenditure key of a budget line) and renumbers them on every run; the other rows belong to the suite.
CREATE TABLE RELACIONAMENTO_TCE_I (
  COD INTEGER NOT NULL,
  DESPESA VARCHAR(40)
);
CREATE INDEX RELACIONAMENTO_TCE_I_DESPESA ON RELACIONAMENTO_TCE_I (DESPESA);

-- The actions of the plan with their resources as they stand at DATA: per program, entity and action, the
-- sums of ANO1 to ANO4 of the action's rows set by laws dated up to DATA (rows without a law count
-- always). TIPO 'A' lists the actions; no other kind is known to this program, and any other gives no row.
SET TERM ^ ;
CREATE PROCEDURE PPA_LISTA_ACOES (TIPO VARCHAR(1), DATA DATE)
RETURNS (
  PROGRAMA VARCHAR(4),
  NOMEPROGRAMA VARCHAR(200),
  EMPRESA INTEGER,
  PROJATIV VARCHAR(4),
  ANO1_FINAL NUMERIC(18,4),
  ANO2_FINAL NUMERIC(18,4),
  ANO3_FINAL NUMERIC(18,4),
  ANO4_FINAL NUMERIC(18,4))
AS
BEGIN
  IF (TIPO IS DISTINCT FROM 'A') THEN EXIT;
  FOR SELECT P.PROGRAMA, MAX(T.NOME), A.EMPRESA, A.PROJATIV,
             SUM(COALESCE(A.ANO1, 0)), SUM(COALESCE(A.ANO2, 0)), SUM(COALESCE(A.ANO3, 0)), SUM(COALESCE(A.ANO4, 0))
      FROM PPA_ACOES A
      INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG
      LEFT JOIN TABPROGRAMA T ON T.PROGRAMA = P.PROGRAMA
      LEFT JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI
      WHERE C.DTLEI IS NULL OR C.DTLEI <= :DATA
      GROUP BY P.PROGRAMA, A.EMPRESA, A.PROJATIV
      INTO :PROGRAMA, :NOMEPROGRAMA, :EMPRESA, :PROJATIV, :ANO1_FINAL, :ANO2_FINAL, :ANO3_FINAL, :ANO4_FINAL
  DO
    SUSPEND;
END^
SET TERM ; ^
