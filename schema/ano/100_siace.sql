-- What the bimonthly fiscal-responsibility export (SIACE/LRF) reads besides the tables of the monthly
-- files: the monthly expenditure forecast, the pension-fund marks of entities and accounts, the transfers
-- received by the fund, and the suite's selectable procedures that total revenue and expenditure over a
-- period. The suite owns the real schema and procedures; these give the columns the export relies on, with
-- the suite's names. Each piece is added only when missing, so that another area's script may bring it.

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  -- Monthly expenditure forecast by economic category and group.
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CRODES')) THEN
    EXECUTE STATEMENT
      'CREATE TABLE CRODES (
         CODIGO INTEGER NOT NULL PRIMARY KEY,
         EMPRESA INTEGER,
         CATEGORIA VARCHAR(1),
         GRUPO VARCHAR(1),
         VJANEIRO NUMERIC(18,4), VFEVEREIRO NUMERIC(18,4), VMARCO NUMERIC(18,4), VABRIL NUMERIC(18,4),
         VMAIO NUMERIC(18,4), VJUNHO NUMERIC(18,4), VJULHO NUMERIC(18,4), VAGOSTO NUMERIC(18,4),
         VSETEMBRO NUMERIC(18,4), VOUTUBRO NUMERIC(18,4), VNOVEMBRO NUMERIC(18,4), VDEZEMBRO NUMERIC(18,4)
       )';
  -- 'P' marks the entity (TIPO 8) that keeps the pension fund's own plan.
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TABEMPRESA' AND RDB$FIELD_NAME = 'TIPO_PLANO_PREV')) THEN
    EXECUTE STATEMENT 'ALTER TABLE TABEMPRESA ADD TIPO_PLANO_PREV VARCHAR(1)';
  -- The court's balance account of a treasury account (111... cash and banks, 114... investments).
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'DESCON' AND RDB$FIELD_NAME = 'BALCO_TCE')) THEN
    EXECUTE STATEMENT 'ALTER TABLE DESCON ADD BALCO_TCE VARCHAR(20)';
  -- A transfer between entities received into a revenue line (FICHARECEITA, RECDIS), and the court's
  -- account of that receipt.
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TRANSFENTIDADE' AND RDB$FIELD_NAME = 'FICHARECEITA')) THEN
    EXECUTE STATEMENT 'ALTER TABLE TRANSFENTIDADE ADD FICHARECEITA INTEGER';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TRANSFENTIDADE' AND RDB$FIELD_NAME = 'BALCO_TCED')) THEN
    EXECUTE STATEMENT 'ALTER TABLE TRANSFENTIDADE ADD BALCO_TCED VARCHAR(20)';
END^
SET TERM ; ^
COMMIT;

-- Revenue of a period per budget revenue line (RECDIS, not extra-budgetary): the initial forecast of the
-- budget law (RECORC.TOTOR), the forecast updated by the changes up to the period's last day (RECALP), and
-- what was collected in the period (RECEIT; a deduction's entries are on the deduction's own line).
SET TERM ^ ;
CREATE OR ALTER PROCEDURE RECEITA_NIVEL (DTINI DATE, DTFIM DATE)
RETURNS (FICHA INTEGER, EMPRESA INTEGER, ORCADA_INICIAL NUMERIC(18,4), ORCADA_ATUAL NUMERIC(18,4), MES NUMERIC(18,4))
AS
BEGIN
  FOR SELECT D.FICHA, D.EMPRESA, COALESCE((SELECT SUM(O.TOTOR) FROM RECORC O WHERE O.FICHA = D.FICHA), 0)
      FROM RECDIS D
      WHERE COALESCE(D.EXTRA, 'N') <> 'S'
      INTO :FICHA, :EMPRESA, :ORCADA_INICIAL
  DO BEGIN
    ORCADA_ATUAL = ORCADA_INICIAL + COALESCE((SELECT SUM(A.VALOR) FROM RECALP A WHERE A.FICHA = :FICHA AND A.DTLAN <= :DTFIM), 0);
    MES = COALESCE((SELECT SUM(R.VAREC) FROM RECEIT R WHERE R.FICHA = :FICHA AND R.DTLAN BETWEEN :DTINI AND :DTFIM), 0);
    SUSPEND;
  END
END^
SET TERM ; ^

-- Deductions of revenue over a period, one row per deduction line (FICHA) and revenue line it deducts:
-- CODRE the code of the revenue deducted, CODRE_REF the deduction line's own code, whose first two digits
-- give the kind of deduction (95, 97...), and the deduction's forecast and collections, negative as they
-- are entered.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE RECEITA_NIVEL_DEDUCOES_TCE (DTINI DATE, DTFIM DATE)
RETURNS (FICHA INTEGER, EMPRESA INTEGER, CODRE VARCHAR(20), CODRE_REF VARCHAR(20), ORCADA_INICIAL NUMERIC(18,4),
         ORCADA_ATUAL NUMERIC(18,4), MES NUMERIC(18,4))
AS
DECLARE VARIABLE DEDUZ INTEGER;
BEGIN
  FOR SELECT X.FICHA, X.DEDUZ, D.EMPRESA, D.CODRE, T.CODRE
      FROM (SELECT R.FICHA, R.FICHADEDUZ AS DEDUZ FROM RECEIT R WHERE R.FICHADEDUZ IS NOT NULL
            UNION
            SELECT A.FICHA, A.FICHA_DEDUZ FROM RECALP A WHERE A.FICHA_DEDUZ IS NOT NULL) X
      JOIN RECDIS D ON D.FICHA = X.FICHA
      LEFT JOIN RECDIS T ON T.FICHA = X.DEDUZ
      INTO :FICHA, :DEDUZ, :EMPRESA, :CODRE_REF, :CODRE
  DO BEGIN
    ORCADA_INICIAL = COALESCE((SELECT SUM(O.TOTOR) FROM RECORC O WHERE O.FICHA = :FICHA), 0);
    ORCADA_ATUAL = ORCADA_INICIAL + COALESCE((SELECT SUM(A.VALOR) FROM RECALP A
                                              WHERE A.FICHA = :FICHA AND A.FICHA_DEDUZ = :DEDUZ AND A.DTLAN <= :DTFIM), 0);
    MES = COALESCE((SELECT SUM(R.VAREC) FROM RECEIT R
                    WHERE R.FICHA = :FICHA AND R.FICHADEDUZ = :DEDUZ AND R.DTLAN BETWEEN :DTINI AND :DTFIM), 0);
    SUSPEND;
  END
END^
SET TERM ; ^

-- Expenditure of a period per budget appropriation (DESDIS, EXTRA 'N'): the initial appropriation, the
-- changes up to the period's last day (DESALD), the commitments of the period net of their annulments, and
-- the liquidations of the period (net of their annulments).
SET TERM ^ ;
CREATE OR ALTER PROCEDURE DESPESA_NIVEL (DTINI DATE, DTFIM DATE)
RETURNS (FICHA INTEGER, DOTAC NUMERIC(18,4), ALTDO NUMERIC(18,4), EMPMES NUMERIC(18,4), LIQMES NUMERIC(18,4))
AS
BEGIN
  FOR SELECT D.FICHA, COALESCE(D.DOTAC, 0) FROM DESDIS D WHERE COALESCE(D.EXTRA, 'N') = 'N'
      INTO :FICHA, :DOTAC
  DO BEGIN
    ALTDO = COALESCE((SELECT SUM(A.VALOR) FROM DESALD A WHERE A.FICHA = :FICHA AND A.DTLAN <= :DTFIM), 0);
    EMPMES = COALESCE((SELECT SUM(P.VADEM) FROM DESPES P WHERE P.FICHA = :FICHA AND P.DATAE BETWEEN :DTINI AND :DTFIM), 0);
    LIQMES = COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L JOIN DESPES P ON P.PKEMP = L.PKEMP
                       WHERE P.FICHA = :FICHA AND L.DATAE BETWEEN :DTINI AND :DTFIM), 0);
    SUSPEND;
  END
END^
SET TERM ; ^

-- The position of every commitment (a row of DESPES that annuls or reinforces nothing) at a date: its
-- committed amount with the reinforcements, what was liquidated (net) and what was annulled (negative),
-- counting only what happened up to that date.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE CALCULA_SITUACAO_COM_ANULACAO (DATA DATE)
RETURNS (PKEMP INTEGER, EMPENHADO NUMERIC(18,4), LIQUIDADO NUMERIC(18,4), ANULADO NUMERIC(18,4))
AS
BEGIN
  FOR SELECT P.PKEMP, COALESCE(P.VADEM, 0) FROM DESPES P WHERE P.PKEMPA IS NULL AND P.DATAE <= :DATA
      INTO :PKEMP, :EMPENHADO
  DO BEGIN
    EMPENHADO = EMPENHADO + COALESCE((SELECT SUM(R.VADEM) FROM DESPES R
                                      WHERE R.PKEMPA = :PKEMP AND R.VADEM > 0 AND R.DATAE <= :DATA), 0);
    ANULADO = COALESCE((SELECT SUM(R.VADEM) FROM DESPES R WHERE R.PKEMPA = :PKEMP AND R.VADEM < 0 AND R.DATAE <= :DATA), 0);
    LIQUIDADO = COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L WHERE L.PKEMP = :PKEMP AND L.DATAE <= :DATA), 0);
    SUSPEND;
  END
END^
SET TERM ; ^
COMMIT;
