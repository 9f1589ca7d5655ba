-- The revenue movement of the year read by the monthly revenue files (PAREC, REC, ARC).

-- Updates of the revenue forecast: the allocation row FICHA (RECDIS) whose forecast changes, by the signed
-- amount VALOR on DTLAN. A deduction's update names in FICHA_DEDUZ the allocation row it reduces.
CREATE TABLE RECALP (
  CODIGO INTEGER NOT NULL PRIMARY KEY,
  FICHA INTEGER,
  FICHA_DEDUZ INTEGER,
  DTLAN DATE,
  VALOR NUMERIC(18,4),
  HISTORICO VARCHAR(200)
);
CREATE INDEX RECALP_DTLAN ON RECALP (DTLAN);

-- Collections: the allocation row FICHA credited on DTLAN by VAREC (positive for a collection, negative
-- for a reversal). A deduction's collection is negative and names in FICHADEDUZ the allocation row it
-- reduces.
CREATE TABLE RECEIT (
  CODIGO INTEGER NOT NULL PRIMARY KEY,
  FICHA INTEGER,
  FICHADEDUZ INTEGER,
  DTLAN DATE,
  VAREC NUMERIC(18,4),
  HISTORICO VARCHAR(200)
);
CREATE INDEX RECEIT_DTLAN ON RECEIT (DTLAN);

-- Entries posted by the cash book (a revenue order's lines) come without a number: the database gives one,
-- far above the numbers the collections are loaded with.
CREATE GENERATOR GEN_RECEIT;

SET TERM ^ ;
CREATE TRIGGER RECEIT_BI FOR RECEIT ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.CODIGO IS NULL) THEN
    NEW.CODIGO = 900000000 + GEN_ID(GEN_RECEIT, 1);
END^
SET TERM ; ^
