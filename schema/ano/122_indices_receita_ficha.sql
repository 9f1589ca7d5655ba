-- The revenue entries of an allocation row: the extra-budgetary file sums, for the entity's few
-- extra-budgetary rows, their receipts of the year up to the month (by receipt date, which has no index).
-- Without this index the engine reads every revenue entry of the year to find them. Created only when
-- missing.

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'RECEIT_FICHA')) THEN
    EXECUTE STATEMENT 'CREATE INDEX RECEIT_FICHA ON RECEIT (FICHA)';
END^
SET TERM ; ^
COMMIT;
