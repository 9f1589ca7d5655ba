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
-- what was collected in the period (RECEIT; a deduction's entries are on the deduction's own line). Each
-- table is read once and summed by line (no look-up per line: RECEIT and RECALP have no index by line).
SET TERM ^ ;
CREATE OR ALTER PROCEDURE RECEITA_NIVEL (DTINI DATE, DTFIM DATE)
RETURNS (FICHA INTEGER, EMPRESA INTEGER, ORCADA_INICIAL NUMERIC(18,4), ORCADA_ATUAL NUMERIC(18,4), MES NUMERIC(18,4))
AS
BEGIN
  FOR SELECT D.FICHA, D.EMPRESA, G.INICIAL, G.INICIAL + G.ALTERACOES, G.MES
      FROM (SELECT X.FICHA, SUM(X.INICIAL) AS INICIAL, SUM(X.ALTERACOES) AS ALTERACOES, SUM(X.MES) AS MES
            FROM (SELECT O.FICHA, COALESCE(O.TOTOR, 0) AS INICIAL, CAST(0 AS NUMERIC(18,4)) AS ALTERACOES,
                         CAST(0 AS NUMERIC(18,4)) AS MES FROM RECORC O
                  UNION ALL
                  SELECT A.FICHA, 0, COALESCE(A.VALOR, 0), 0 FROM RECALP A WHERE A.DTLAN <= :DTFIM
                  UNION ALL
                  SELECT R.FICHA, 0, 0, COALESCE(R.VAREC, 0) FROM RECEIT R WHERE R.DTLAN BETWEEN :DTINI AND :DTFIM) X
            GROUP BY X.FICHA) G
      JOIN RECDIS D ON D.FICHA = G.FICHA
      WHERE COALESCE(D.EXTRA, 'N') <> 'S'
      INTO :FICHA, :EMPRESA, :ORCADA_INICIAL, :ORCADA_ATUAL, :MES
  DO SUSPEND;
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
BEGIN
  FOR SELECT G.FICHA, D.EMPRESA, T.CODRE, D.CODRE, COALESCE(O.TOTOR, 0), COALESCE(O.TOTOR, 0) + G.ALTERACOES, G.MES
      FROM (SELECT X.FICHA, X.DEDUZ, SUM(X.ALTERACOES) AS ALTERACOES, SUM(X.MES) AS MES
            FROM (SELECT R.FICHA, R.FICHADEDUZ AS DEDUZ, CAST(0 AS NUMERIC(18,4)) AS ALTERACOES,
                         CAST(CASE WHEN R.DTLAN BETWEEN :DTINI AND :DTFIM THEN COALESCE(R.VAREC, 0) ELSE 0 END AS NUMERIC(18,4)) AS MES
                  FROM RECEIT R WHERE R.FICHADEDUZ IS NOT NULL
                  UNION ALL
                  SELECT A.FICHA, A.FICHA_DEDUZ, CASE WHEN A.DTLAN <= :DTFIM THEN COALESCE(A.VALOR, 0) ELSE 0 END, 0
                  FROM RECALP A WHERE A.FICHA_DEDUZ IS NOT NULL) X
            GROUP BY X.FICHA, X.DEDUZ) G
      JOIN RECDIS D ON D.FICHA = G.FICHA
      LEFT JOIN RECDIS T ON T.FICHA = G.DEDUZ
      LEFT JOIN RECORC O ON O.FICHA = G.FICHA
      INTO :FICHA, :EMPRESA, :CODRE, :CODRE_REF, :ORCADA_INICIAL, :ORCADA_ATUAL, :MES
  DO SUSPEND;
END^
SET TERM ; ^

-- Expenditure of a period per budget appropriation (DESDIS, EXTRA 'N'): the initial appropriation, the
-- changes up to the period's last day (DESALD), the commitments of the period net of their annulments, and
-- the liquidations of the period (net of their annulments). Each table is read once and summed by line.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE DESPESA_NIVEL (DTINI DATE, DTFIM DATE)
RETURNS (FICHA INTEGER, DOTAC NUMERIC(18,4), ALTDO NUMERIC(18,4), EMPMES NUMERIC(18,4), LIQMES NUMERIC(18,4))
AS
BEGIN
  FOR SELECT G.FICHA, G.DOTAC, G.ALTDO, G.EMPMES, G.LIQMES
      FROM (SELECT X.FICHA, SUM(X.DOTAC) AS DOTAC, SUM(X.ALTDO) AS ALTDO, SUM(X.EMPMES) AS EMPMES, SUM(X.LIQMES) AS LIQMES
            FROM (SELECT D.FICHA, COALESCE(D.DOTAC, 0) AS DOTAC, CAST(0 AS NUMERIC(18,4)) AS ALTDO,
                         CAST(0 AS NUMERIC(18,4)) AS EMPMES, CAST(0 AS NUMERIC(18,4)) AS LIQMES
                  FROM DESDIS D WHERE COALESCE(D.EXTRA, 'N') = 'N'
                  UNION ALL
                  SELECT A.FICHA, 0, COALESCE(A.VALOR, 0), 0, 0 FROM DESALD A WHERE A.DTLAN <= :DTFIM
                  UNION ALL
                  SELECT P.FICHA, 0, 0, COALESCE(P.VADEM, 0), 0 FROM DESPES P WHERE P.DATAE BETWEEN :DTINI AND :DTFIM
                  UNION ALL
                  SELECT P.FICHA, 0, 0, 0, COALESCE(L.VADEM, 0) FROM VIEWLIQ L JOIN DESPES P ON P.PKEMP = L.PKEMP
                  WHERE L.DATAE BETWEEN :DTINI AND :DTFIM) X
            GROUP BY X.FICHA) G
      JOIN DESDIS D ON D.FICHA = G.FICHA
      WHERE COALESCE(D.EXTRA, 'N') = 'N'
      INTO :FICHA, :DOTAC, :ALTDO, :EMPMES, :LIQMES
  DO SUSPEND;
END^
SET TERM ; ^

-- The position of every commitment (a row of DESPES that annuls or reinforces nothing) at a date: its
-- committed amount with the reinforcements, what was liquidated (net) and what was annulled (negative),
-- counting only what happened up to that date. The commitments, their changes and their liquidations are
-- each read once and summed by commitment.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE CALCULA_SITUACAO_COM_ANULACAO (DATA DATE)
RETURNS (PKEMP INTEGER, EMPENHADO NUMERIC(18,4), LIQUIDADO NUMERIC(18,4), ANULADO NUMERIC(18,4))
AS
BEGIN
  FOR SELECT G.PKEMP, G.EMPENHADO, G.LIQUIDADO, G.ANULADO
      FROM (SELECT X.PKEMP, SUM(X.EMPENHADO) AS EMPENHADO, SUM(X.LIQUIDADO) AS LIQUIDADO, SUM(X.ANULADO) AS ANULADO
            FROM (SELECT P.PKEMP, COALESCE(P.VADEM, 0) AS EMPENHADO, CAST(0 AS NUMERIC(18,4)) AS LIQUIDADO,
                         CAST(0 AS NUMERIC(18,4)) AS ANULADO
                  FROM DESPES P WHERE P.PKEMPA IS NULL AND P.DATAE <= :DATA
                  UNION ALL
                  SELECT R.PKEMPA, CASE WHEN R.VADEM > 0 THEN R.VADEM ELSE 0 END, 0, CASE WHEN R.VADEM < 0 THEN R.VADEM ELSE 0 END
                  FROM DESPES R WHERE R.PKEMPA IS NOT NULL AND R.DATAE <= :DATA
                  UNION ALL
                  SELECT L.PKEMP, 0, COALESCE(L.VADEM, 0), 0 FROM VIEWLIQ L WHERE L.DATAE <= :DATA) X
            GROUP BY X.PKEMP) G
      JOIN DESPES C ON C.PKEMP = G.PKEMP
      WHERE C.PKEMPA IS NULL AND C.DATAE <= :DATA
      INTO :PKEMP, :EMPENHADO, :LIQUIDADO, :ANULADO
  DO SUSPEND;
END^
SET TERM ; ^
COMMIT;
