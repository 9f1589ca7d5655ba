-- The demo municipality's budget changes in May: the law 1234 that opens a supplementary and a special
-- credit, the law 1240 that authorises changes (a new percentage), a law registered without number (LAO
-- reports it), and the decrees of the month: 345 supplementary (additions from reductions and from excess
-- revenue, with a reduction of its own), 346 special (opening allocation 520 of the new social-assistance
-- unit), 347 resting on the law that authorises changes (financial surplus), 348 with only a reduction
-- (not sent), 349 a transfer between allocations. An April law and decree stay out of May. The allocations
-- of the budget law take their initial amount and classification from their budget lines. :ANO is the year.

MERGE INTO DESDIS d
USING (SELECT FICHA, DOTAC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO FROM DESORC WHERE FICHA BETWEEN 501 AND 520) o
ON d.FICHA = o.FICHA
WHEN MATCHED THEN UPDATE SET DOTAC = o.DOTAC, CATEGORIA = o.CATEGORIA, GRUPO = o.GRUPO, MODALIDADE = o.MODALIDADE,
  ELEMENTO = o.ELEMENTO, DESDOBRO = o.DESDOBRO;
UPDATE DESDIS SET DOTAC = 0, CATEGORIA = '3', GRUPO = '3', MODALIDADE = '90', ELEMENTO = '39', DESDOBRO = '00' WHERE FICHA = 520;

INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, TIPOLEI, TIPOCREDITO, ARTIGO, JUSTIFICATIVA, VL_AUTORIZADO, AUTPERC)
VALUES (1, '1234', ':ANO-05-03', 'LAO', '1', '1',
  'Fica o Poder Executivo autorizado a abrir créditos suplementares até o limite de R$ 150.000,00; destinados ao reforço das dotações da educação e da saúde.',
  150000, NULL);
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, TIPOLEI, TIPOCREDITO, ARTIGO, JUSTIFICATIVA, VL_AUTORIZADO, AUTPERC)
VALUES (2, '1234', ':ANO-05-03', 'LAO', '2', '2',
  'Fica o Poder Executivo autorizado a abrir crédito especial de R$ 80.000,00 para a implantação da unidade de assistência social.',
  80000, NULL);
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, TIPOLEI, TIPOCREDITO, ARTIGO, JUSTIFICATIVA, VL_AUTORIZADO, AUTPERC)
VALUES (3, '1240', ':ANO-05-19', 'AOP', '1', '4',
  'Altera para 15% o limite para abertura de créditos suplementares previsto na Lei Orçamentária.', NULL, 15);
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, TIPOLEI, TIPOCREDITO, ARTIGO, JUSTIFICATIVA, VL_AUTORIZADO, AUTPERC)
VALUES (4, '', ':ANO-05-24', 'LAO', '1', '1', 'Lei de crédito suplementar registrada sem o número.', 10000, NULL);
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, TIPOLEI, TIPOCREDITO, ARTIGO, JUSTIFICATIVA, VL_AUTORIZADO, AUTPERC)
VALUES (5, '1198', ':ANO-04-12', 'LAO', '1', '1', 'Crédito suplementar de abril.', 5000, NULL);

INSERT INTO CADDECRETO (DECRETO, DTLAN, TIPO_DECRETO, LEI, DTLEI) VALUES ('340', ':ANO-04-20', '01', '1198', ':ANO-04-12');
INSERT INTO CADDECRETO (DECRETO, DTLAN, TIPO_DECRETO, LEI, DTLEI) VALUES ('345', ':ANO-05-05', '01', '1234', ':ANO-05-03');
INSERT INTO CADDECRETO (DECRETO, DTLAN, TIPO_DECRETO, LEI, DTLEI) VALUES ('346', ':ANO-05-12', '02', '1234', ':ANO-05-03');
INSERT INTO CADDECRETO (DECRETO, DTLAN, TIPO_DECRETO, LEI, DTLEI) VALUES ('347', ':ANO-05-22', '01', '1240', ':ANO-05-19');
INSERT INTO CADDECRETO (DECRETO, DTLAN, TIPO_DECRETO, LEI, DTLEI) VALUES ('348', ':ANO-05-26', '01', '1234', ':ANO-05-03');
INSERT INTO CADDECRETO (DECRETO, DTLAN, TIPO_DECRETO, LEI, DTLEI) VALUES ('349', ':ANO-05-29', '09', '1234', ':ANO-05-03');

-- IE: 1 financial surplus, 2 excess revenue, 3 reduction of allocations.
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (1, '340', 503, ':ANO-04-20', 5000, 3);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (2, '345', 506, ':ANO-05-05', 50000, 3);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (3, '345', 509, ':ANO-05-05', -50000, 3);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (4, '345', 510, ':ANO-05-05', 30000, 2);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (5, '346', 520, ':ANO-05-12', 80000, 3);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (6, '346', 513, ':ANO-05-12', -80000, 3);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (7, '347', 507, ':ANO-05-22', 20000, 1);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (8, '348', 511, ':ANO-05-26', -15000, 3);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (9, '349', 504, ':ANO-05-29', 10000, 3);
INSERT INTO DESALD (CODIGO, DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (10, '349', 505, ':ANO-05-29', -10000, 3);
