-- Indexes that the monthly remittance of a large city needs: lookups by contract in the commitments and
-- in the contract amendments, by procurement number in the contracts, and by document in the suppliers
-- (the first supplier of a document names the person). Without them the engine reads the whole table once
-- per contract, or per person, of the month. Each index is created only when missing.

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'DESPES_CONTRATO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX DESPES_CONTRATO ON DESPES (CONTRATO)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'CONTRATOSADITAMENTO_CONTRATO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX CONTRATOSADITAMENTO_CONTRATO ON CONTRATOSADITAMENTO (CONTRATO)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'CONTRATOS_NUMLIC')) THEN
    EXECUTE STATEMENT 'CREATE INDEX CONTRATOS_NUMLIC ON CONTRATOS (NUMLIC)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'DESFOR_INSMF')) THEN
    EXECUTE STATEMENT 'CREATE INDEX DESFOR_INSMF ON DESFOR (INSMF)';
END^
SET TERM ; ^
COMMIT;
