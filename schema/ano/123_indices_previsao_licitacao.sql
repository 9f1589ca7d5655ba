-- The budget lines planned for a procurement, by procurement and budget line: the direct-contracting
-- file reads, for every item of the month's waivers, the planned value of the item's budget line (a left
-- join on NUMLIC and FICHA). Without this index the engine reads the whole table for every item.
-- Created only when missing.

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'CADPRO_FICHA_PREVISTA_LICITACAO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX CADPRO_FICHA_PREVISTA_LICITACAO ON CADPRO_FICHA_PREVISTA (NUMLIC, FICHA)';
END^
SET TERM ; ^
COMMIT;
