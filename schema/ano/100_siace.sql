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

-- Revenue of a period per budget revenue line (RECDIS, not extra-budgetary): what was collected in the
-- period (MES; a deduction's entries are on the deduction's own line) and in the year up to the period's
-- last day (ATUAL), the initial forecast of the budget law (ORCADA_INICIAL, RECORC.TOTOR), the forecast
-- updated by the year's changes up to the last day (ORCADA_ATUAL, RECALP), the line's entity, and its plan
-- code and name (N7, NOME7; N4 the first four digits of the court's code). The same procedure serves the
-- statutory annexes; each table is read once and summed by line (RECEIT and RECALP have no index by line).
SET TERM ^ ;
CREATE OR ALTER PROCEDURE RECEITA_NIVEL (DATAINI DATE, DATAFIM DATE)
RETURNS (FICHA INTEGER, MES NUMERIC(18,4), ATUAL NUMERIC(18,4), ORCADA_ATUAL NUMERIC(18,4),
         N4 VARCHAR(20), NOME4 VARCHAR(120), N7 VARCHAR(20), NOME7 VARCHAR(120),
         ORCADA_INICIAL NUMERIC(18,4), EMPRESA INTEGER)
AS
DECLARE VARIABLE INICIOANO DATE;
BEGIN
  INICIOANO = CAST(EXTRACT(YEAR FROM DATAFIM) || '-01-01' AS DATE);
  FOR SELECT D.FICHA, G.MES, G.ATUAL, G.INICIAL + G.ALTERACOES,
             SUBSTRING(T.CODRE_ORIGEM FROM 1 FOR 4), T.CODRE, T.NOMRE, G.INICIAL, D.EMPRESA
      FROM (SELECT X.FICHA, SUM(X.INICIAL) AS INICIAL, SUM(X.ALTERACOES) AS ALTERACOES, SUM(X.MES) AS MES, SUM(X.ATUAL) AS ATUAL
            FROM (SELECT L.FICHA, CAST(0 AS NUMERIC(18,4)) AS INICIAL, CAST(0 AS NUMERIC(18,4)) AS ALTERACOES,
                         CAST(0 AS NUMERIC(18,4)) AS MES, CAST(0 AS NUMERIC(18,4)) AS ATUAL FROM RECDIS L
                  UNION ALL
                  SELECT O.FICHA, COALESCE(O.TOTOR, 0), 0, 0, 0 FROM RECORC O
                  UNION ALL
                  SELECT A.FICHA, 0, COALESCE(A.VALOR, 0), 0, 0 FROM RECALP A WHERE A.DTLAN BETWEEN :INICIOANO AND :DATAFIM
                  UNION ALL
                  SELECT R.FICHA, 0, 0, CASE WHEN R.DTLAN >= :DATAINI THEN COALESCE(R.VAREC, 0) ELSE 0 END, COALESCE(R.VAREC, 0)
                  FROM RECEIT R WHERE R.DTLAN BETWEEN :INICIOANO AND :DATAFIM) X
            GROUP BY X.FICHA) G
      JOIN RECDIS D ON D.FICHA = G.FICHA
      LEFT JOIN RECTAB T ON T.CODRE = D.CODRE
      WHERE COALESCE(D.EXTRA, 'N') <> 'S'
      INTO :FICHA, :MES, :ATUAL, :ORCADA_ATUAL, :N4, :N7, :NOME7, :ORCADA_INICIAL, :EMPRESA
  DO
  BEGIN
    NOME4 = NULL;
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

-- Expenditure of a period per appropriation (DESDIS): one row per appropriation with its initial
-- allocation (DOTAC) and the year's changes up to the period's last day (ALTDO, DESALD), and per
-- appropriation and classification of its commitments (CATEC) the committed (EMPMES, net of annulments),
-- liquidated (LIQMES) and paid (PAGOMES) amounts of the period and the committed amount of the year up to
-- the last day (EMPATUAL). The same procedure serves the statutory annexes; each table is read once.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE DESPESA_NIVEL (DATAINI DATE, DATAFIM DATE)
RETURNS (FICHA INTEGER, CATEC VARCHAR(20), DOTAC NUMERIC(18,4), ALTDO NUMERIC(18,4), EMPMES NUMERIC(18,4),
         LIQMES NUMERIC(18,4), PAGOMES NUMERIC(18,4), EMPATUAL NUMERIC(18,4))
AS
DECLARE VARIABLE INICIOANO DATE;
BEGIN
  INICIOANO = CAST(EXTRACT(YEAR FROM DATAFIM) || '-01-01' AS DATE);
  FOR SELECT G.FICHA, G.DOTAC, G.ALTDO
      FROM (SELECT X.FICHA, SUM(X.DOTAC) AS DOTAC, SUM(X.ALTDO) AS ALTDO
            FROM (SELECT L.FICHA, COALESCE(L.DOTAC, 0) AS DOTAC, CAST(0 AS NUMERIC(18,4)) AS ALTDO FROM DESDIS L
                  UNION ALL
                  SELECT M.FICHA, 0, COALESCE(M.VALOR, 0) FROM DESALD M WHERE M.DTLAN BETWEEN :INICIOANO AND :DATAFIM) X
            GROUP BY X.FICHA) G
      JOIN DESDIS D ON D.FICHA = G.FICHA
      INTO :FICHA, :DOTAC, :ALTDO
  DO
  BEGIN
    CATEC = NULL;
    EMPMES = 0;
    LIQMES = 0;
    PAGOMES = 0;
    EMPATUAL = 0;
    SUSPEND;
  END
  FOR SELECT M.FICHA, M.CATEC, SUM(M.EMPMES), SUM(M.LIQMES), SUM(M.PAGOMES), SUM(M.EMPATUAL)
      FROM (SELECT E.FICHA, E.CATEC,
                   CASE WHEN E.DATAE >= :DATAINI THEN E.VADEM ELSE CAST(0 AS NUMERIC(18,4)) END AS EMPMES,
                   CAST(0 AS NUMERIC(18,4)) AS LIQMES, CAST(0 AS NUMERIC(18,4)) AS PAGOMES, E.VADEM AS EMPATUAL
            FROM DESPES E
            WHERE E.DATAE BETWEEN :INICIOANO AND :DATAFIM
            UNION ALL
            SELECT E.FICHA, E.CATEC, CAST(0 AS NUMERIC(18,4)), COALESCE(S.VADEM, 0), COALESCE(S.VAPAG, 0), CAST(0 AS NUMERIC(18,4))
            FROM DESSUB S
            INNER JOIN DESPES E ON E.PKEMP = S.PKEMP
            WHERE S.DATAE BETWEEN :DATAINI AND :DATAFIM) M
      GROUP BY M.FICHA, M.CATEC
      INTO :FICHA, :CATEC, :EMPMES, :LIQMES, :PAGOMES, :EMPATUAL
  DO
  BEGIN
    DOTAC = 0;
    ALTDO = 0;
    SUSPEND;
  END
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
