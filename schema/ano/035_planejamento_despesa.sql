-- What the planning files read and write of the expenditure tables of 030_despesa: the budget lines of
-- the budget law (DESORC) with the court's expenditure code that the planning file DSP keeps in
-- COD_RELACIONAMENTO_TCE, the power of an allocation (DESDIS.PODER) and the formatted classification
-- (TABCATEC.CATEC, "3.3.90.30.00"). Each piece is added only when missing, so that the expenditure area's
-- own script may bring it.

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  -- Budget lines of the budget law: one per allocation (FICHA) with its unit (power, organ, unit; CODLO
  -- the local code), functional-programmatic and economic classification, source of funds and the
  -- budgeted amount DOTAC.
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'DESORC')) THEN
    EXECUTE STATEMENT
      'CREATE TABLE DESORC (
         FICHA INTEGER NOT NULL PRIMARY KEY,
         EMPRESA INTEGER,
         PODER VARCHAR(2),
         ORGAO VARCHAR(2),
         UNIDADE VARCHAR(2),
         CODLO VARCHAR(7),
         FUNCAO VARCHAR(2),
         SUBFUNCAO VARCHAR(3),
         PROGRAMA VARCHAR(4),
         PROJATIV VARCHAR(4),
         CATEGORIA VARCHAR(1),
         GRUPO VARCHAR(1),
         MODALIDADE VARCHAR(2),
         ELEMENTO VARCHAR(2),
         DESDOBRO VARCHAR(2),
         DOTAC NUMERIC(18,4),
         FONGRUPO VARCHAR(2),
         FONCODIGO VARCHAR(3),
         VINGRUPO VARCHAR(3),
         FRG VARCHAR(2),
         FRC VARCHAR(3),
         COD_RELACIONAMENTO_TCE INTEGER
       )';
END^
SET TERM ; ^
COMMIT;

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'DESORC' AND RDB$FIELD_NAME = 'PODER')) THEN
    EXECUTE STATEMENT 'ALTER TABLE DESORC ADD PODER VARCHAR(2)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'DESORC' AND RDB$FIELD_NAME = 'COD_RELACIONAMENTO_TCE')) THEN
    EXECUTE STATEMENT 'ALTER TABLE DESORC ADD COD_RELACIONAMENTO_TCE INTEGER';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'DESDIS' AND RDB$FIELD_NAME = 'PODER')) THEN
    EXECUTE STATEMENT 'ALTER TABLE DESDIS ADD PODER VARCHAR(2)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'TABCATEC' AND RDB$FIELD_NAME = 'CATEC')) THEN
    EXECUTE STATEMENT 'ALTER TABLE TABCATEC ADD CATEC VARCHAR(20)';
END^
SET TERM ; ^
COMMIT;
