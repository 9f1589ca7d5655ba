-- The people responsible for the procurement phases of the city hall in 2017: the opening authorised by
-- person 3 all year; the homologation by person 4 until June and by person 3 from July.
INSERT INTO TCEMG_RESPFASELIC (EMPRESA, FASE, CODIF, DTINI, DTFIM) VALUES (1, '1', 3, '2017-01-01', '2017-12-31');
INSERT INTO TCEMG_RESPFASELIC (EMPRESA, FASE, CODIF, DTINI, DTFIM) VALUES (1, '6', 4, '2017-01-01', '2017-06-30');
INSERT INTO TCEMG_RESPFASELIC (EMPRESA, FASE, CODIF, DTINI, DTFIM) VALUES (1, '6', 3, '2017-07-01', '2017-12-31');
