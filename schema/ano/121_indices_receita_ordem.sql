-- The revenue entries of a revenue order: the bank-account file reads, for the orders met in the month's
-- cash book, the revenue entries behind them. Without this index the engine reads every revenue entry of
-- the year to find them. Created only when missing.

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'RECEIT_ORDCRE')) THEN
    EXECUTE STATEMENT 'CREATE INDEX RECEIT_ORDCRE ON RECEIT (ORDCRE)';
END^
SET TERM ; ^
COMMIT;
