-- Runs before the other books' scripts that post to the ledger, so that the ledger is created whole here.
-- The ledger in the audit court's chart of accounts, as the suite keeps it, and the balance table of the
-- trial balance: what the trial balance reads and writes of them. Every table and column is created only
-- when missing, so that another area's script may bring it first.
--   CONPLA_TCE      the chart of accounts (BALCO the account; ESPECIFIC carries the current-account type
--                   as "(11)"; TIPO 'A' analytic; IDENTIFICADOR_SUP_FINAN the default financial-surplus
--                   attribute, F or P).
--   CONPLA_TCE_MES  monthly account balances per entity (UG): MES "00" the balances brought forward,
--                   "01" to "12" the months, "13" and "14" the closing movements of the year.
--   CONDIA_TCE      the daily entries, with the details of the current accounts. IE is the entry kind:
--                   "0" and "1" the opening-balance entries, "30" and above the year-closing entries.
--   SICOM_MG_SALDOS the trial balance's balances per entity, month, year, current-account type, account
--                   and detail; each month's closing is the next month's opening.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CONPLA_TCE')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CONPLA_TCE (
      BALCO VARCHAR(20) NOT NULL PRIMARY KEY,
      NOME VARCHAR(200),
      ESPECIFIC VARCHAR(60),
      TIPO CHAR(1),
      IDENTIFICADOR_SUP_FINAN CHAR(1))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CONPLA_TCE_MES')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CONPLA_TCE_MES (
      UG INTEGER NOT NULL,
      MES VARCHAR(2) NOT NULL,
      BALCO VARCHAR(20) NOT NULL,
      SALDO_INICIAL NUMERIC(18,4) DEFAULT 0,
      DEBIT NUMERIC(18,4) DEFAULT 0,
      CREDI NUMERIC(18,4) DEFAULT 0,
      SALDO_FINAL NUMERIC(18,4) DEFAULT 0,
      CONSTRAINT PK_CONPLA_TCE_MES PRIMARY KEY (UG, MES, BALCO))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CONDIA_TCE')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CONDIA_TCE (
      ID INTEGER NOT NULL PRIMARY KEY,
      UG INTEGER NOT NULL,
      BALCO VARCHAR(20) NOT NULL,
      DATAE DATE NOT NULL,
      IE VARCHAR(2),
      DEBIT NUMERIC(18,4) DEFAULT 0,
      CREDI NUMERIC(18,4) DEFAULT 0,
      ISF CHAR(1),
      CODLO VARCHAR(7),
      UO VARCHAR(4),
      UE VARCHAR(4),
      CDCATEC VARCHAR(20),
      SUBDESDOBRO VARCHAR(4),
      CDFUNCAO VARCHAR(2),
      CDSUBFUNCAO VARCHAR(3),
      CDPROGRAMA VARCHAR(4),
      CDPROJATIV VARCHAR(4),
      CDACAO VARCHAR(4),
      FONCODIGO VARCHAR(4),
      FONGRUPO VARCHAR(2),
      VINGRUPO VARCHAR(3),
      CODRE VARCHAR(30),
      NDOC VARCHAR(20),
      ANO_DOC VARCHAR(4),
      ANO_RESTO VARCHAR(4),
      CONTA VARCHAR(20),
      FORN_IDENT VARCHAR(20),
      FORN_TIPO VARCHAR(2),
      HISTORICO VARCHAR(200))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SICOM_MG_SALDOS')) THEN
    EXECUTE STATEMENT 'CREATE TABLE SICOM_MG_SALDOS (
      CODIGO INTEGER NOT NULL PRIMARY KEY,
      EMPRESA INTEGER NOT NULL,
      MES INTEGER NOT NULL,
      EXERCICIO INTEGER NOT NULL,
      CONTACONTABIL VARCHAR(20) NOT NULL,
      CONTACORRENTE VARCHAR(2) NOT NULL,
      DETALHE VARCHAR(400) NOT NULL,
      SALDOINICIAL NUMERIC(18,4) DEFAULT 0,
      DEBIT NUMERIC(18,4) DEFAULT 0,
      CREDIT NUMERIC(18,4) DEFAULT 0,
      SALDOFINAL NUMERIC(18,4) DEFAULT 0)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'TABUNIDADE' AND RDB$FIELD_NAME = 'CODTCE')) THEN
    EXECUTE STATEMENT 'ALTER TABLE TABUNIDADE ADD CODTCE VARCHAR(5)';
END^
SET TERM ; ^
COMMIT;

CREATE INDEX IX_CONDIA_TCE_BALCO ON CONDIA_TCE (UG, BALCO, DATAE);
CREATE INDEX IX_SICOM_MG_SALDOS_MES ON SICOM_MG_SALDOS (EMPRESA, EXERCICIO, MES);
CREATE GENERATOR GEN_SICOM_MG_SALDOS;

SET TERM ^ ;
-- A row comes with CODIGO 0: the database gives the next number.
CREATE TRIGGER SICOM_MG_SALDOS_BI FOR SICOM_MG_SALDOS ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN NEW.CODIGO = GEN_ID(GEN_SICOM_MG_SALDOS, 1);
END^
SET TERM ; ^
COMMIT;

CREATE GENERATOR GEN_CONDIA_TCE;

SET TERM ^ ;
-- An entry posted without a number (the other books post to the ledger too): the database gives one, far
-- above the numbers the ledger is loaded with.
CREATE TRIGGER CONDIA_TCE_BI FOR CONDIA_TCE ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = 800000000 + GEN_ID(GEN_CONDIA_TCE, 1);
END^
SET TERM ; ^
