-- Prior-year payables, invoices, the fleet, the consolidated debt and the LRF data of the demo city hall
-- (loaded into the 2016 and 2017 databases; :ANO is the year):
-- - payables of 2012 (carried on a line liquidated in its year and one not liquidated) and of 2013,
--   besides the payable 80 of 030_despesa, listed in the payables document; two cancellations in May;
-- - invoices of May: one national electronic invoice over two liquidations, one whose key carries
--   another issuer's CNPJ, a printed one of a creditor without address, a municipal one of a payable;
-- - a school bus bought in May with its fuel and two routes, a digger lent by a company, a pick-up
--   written off by auction;
-- - a debt law entered in May and the financing contract it authorises; the pension fund's debt;
-- - the publications of the fiscal reports and the complementary LRF figures.

-- Payables.
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, FONGRUPO, FONCODIGO, VINGRUPO)
VALUES (903, 1, 'S', '321120100', 'S', '01', '00', '0201001', '04', '122', '0001', '2001', '1', '01', '100');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, CODIF, PRODU,
  ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG, FRC, VINGRUPO)
VALUES (9801, '45', '2012-08-15', 'OR', 3500, 902, '4', '4', '90', '51', '01', '4.4.90.51.01', 2, 'RESTOS A PAGAR - REFORMA DA ESCOLA MUNICIPAL',
  2012, '0203001', '12.361.0003.2003', '44905101', '1', '01', '101');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, CODIF, PRODU,
  ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG, FRC, VINGRUPO)
VALUES (9802, '45', '2012-08-15', 'OR', 500, 903, '4', '4', '90', '51', '01', '4.4.90.51.01', 2, 'RESTOS A PAGAR - REFORMA DA ESCOLA MUNICIPAL',
  2012, '0203001', '12.361.0003.2003', '44905101', '1', '01', '101');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, CODIF, PRODU,
  ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG, FRC, VINGRUPO)
VALUES (9803, '230', '2013-10-03', 'OR', 800, 903, '3', '3', '90', '30', '01', '3.3.90.30.01', 3, 'RESTOS A PAGAR - MATERIAL DE EXPEDIENTE',
  2013, '0202001', '04.122.0002.2002', '33903001', '1', '01', '100');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, PRODU, FRG, FRC, VINGRUPO)
VALUES (9811, 9801, '45', ':ANO-05-18', 'AN', -250, 902, 2, 'CANCELAMENTO DE RESTOS A PAGAR - SERVIÇO NÃO EXECUTADO', '1', '01', '101');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, PRODU, FRG, FRC, VINGRUPO)
VALUES (9812, 9803, '230', ':ANO-05-29', 'AN', -80, 903, 3, 'CANCELAMENTO DE RESTOS A PAGAR - PRESCRIÇÃO', '1', '01', '100');

-- The payables document as the registry leaves it (the 2013 payable was sent under another number).
INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES ('TCEMG_RESTOS.XML',
  '<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>'
  || '<FIELD attrname="TIPO_REGISTRO" fieldtype="string" WIDTH="2"/><FIELD attrname="ENTIDADE" fieldtype="i4"/>'
  || '<FIELD attrname="COD_UNIDADE" fieldtype="string" WIDTH="8"/><FIELD attrname="COD_UNIDADE_ORIG" fieldtype="string" WIDTH="8"/>'
  || '<FIELD attrname="NRO_EMP_SICOM" fieldtype="string" WIDTH="22"/><FIELD attrname="EXERCICIO_EMP" fieldtype="string" WIDTH="4"/>'
  || '<FIELD attrname="DATA_EMP" fieldtype="dateTime"/><FIELD attrname="DOT_ORIG" fieldtype="string" WIDTH="21"/>'
  || '<FIELD attrname="VL_ORIG_EMP" fieldtype="fixed" WIDTH="18" DECIMALS="2"/><FIELD attrname="SALDO_ANT_PROC" fieldtype="fixed" WIDTH="18" DECIMALS="2"/>'
  || '<FIELD attrname="SALDO_ANT_NPROC" fieldtype="fixed" WIDTH="18" DECIMALS="2"/><FIELD attrname="NRO_EMP_TARV" fieldtype="string" WIDTH="20"/>'
  || '<FIELD attrname="TIPODOC_CREDOR" fieldtype="string" WIDTH="1"/><FIELD attrname="NRODOC_CREDOR" fieldtype="string" WIDTH="14"/>'
  || '</FIELDS><PARAMS/></METADATA><ROWDATA>'
  || '<ROW TIPO_REGISTRO="10" ENTIDADE="1" COD_UNIDADE="02003" COD_UNIDADE_ORIG="02003" NRO_EMP_SICOM="45" EXERCICIO_EMP="2012"'
  || ' DATA_EMP="20120815T00:00:00000" DOT_ORIG="123610003200344905101" VL_ORIG_EMP="4000" SALDO_ANT_PROC="500" SALDO_ANT_NPROC="3500"'
  || ' NRO_EMP_TARV="45" TIPODOC_CREDOR="2" NRODOC_CREDOR="18000011000175"/>'
  || '<ROW TIPO_REGISTRO="10" ENTIDADE="1" COD_UNIDADE="02002" COD_UNIDADE_ORIG="02002" NRO_EMP_SICOM="2300" EXERCICIO_EMP="2013"'
  || ' DATA_EMP="20131003T00:00:00000" VL_ORIG_EMP="800" SALDO_ANT_PROC="800" SALDO_ANT_NPROC="0"'
  || ' NRO_EMP_TARV="230" TIPODOC_CREDOR="1" NRODOC_CREDOR="89123456728"/>'
  || '<ROW TIPO_REGISTRO="10" ENTIDADE="1" COD_UNIDADE="02004" COD_UNIDADE_ORIG="02004" NRO_EMP_SICOM="80" EXERCICIO_EMP="' || (:ANO - 1) || '"'
  || ' DATA_EMP="' || (:ANO - 1) || '1122T00:00:00000" VL_ORIG_EMP="1200" SALDO_ANT_PROC="0" SALDO_ANT_NPROC="1200"'
  || ' NRO_EMP_TARV="80" TIPODOC_CREDOR="2" NRODOC_CREDOR="18000011000175"/>'
  || '</ROWDATA></DATAPACKET>');

-- Invoices: the issuers' registrations and cities.
UPDATE DESFOR SET CEPCI = CIDADE, INEST = '062.000.123.00-45', INSCIM = '1.234-5' WHERE CODIF = 1;
UPDATE DESFOR SET CEPCI = CIDADE, INEST = '062.000.456.00-78' WHERE CODIF = 2;
INSERT INTO NOTA (NOTA, SERIE, ELETRONICA, NFE_CHAVE_ACESSO, DTLAN, DTVENC, VALOR, PKEMP, NUMSUB)
VALUES ('3456', '1', '1', '31' || SUBSTRING(CAST(:ANO AS VARCHAR(4)) FROM 3 FOR 2) || '0518000010000120550010000034561000034567', ':ANO-05-06', ':ANO-06-05', 1300, 1001, 1);
INSERT INTO NOTA (NOTA, SERIE, ELETRONICA, NFE_CHAVE_ACESSO, DTLAN, DTVENC, VALOR, PKEMP, NUMSUB)
VALUES ('3456', '1', '1', '31' || SUBSTRING(CAST(:ANO AS VARCHAR(4)) FROM 3 FOR 2) || '0518000010000120550010000034561000034567', ':ANO-05-06', ':ANO-06-05', 3000, 1005, 1);
-- The key was copied from another company's invoice.
INSERT INTO NOTA (NOTA, SERIE, ELETRONICA, NFE_CHAVE_ACESSO, DTLAN, DTVENC, VALOR, PKEMP, NUMSUB)
VALUES ('778', '1', '1', '31' || SUBSTRING(CAST(:ANO AS VARCHAR(4)) FROM 3 FOR 2) || '0518000011000175550010000007781000007785', ':ANO-05-18', NULL, 700, 1009, 1);
INSERT INTO NOTA (NOTA, SERIE, ELETRONICA, NFE_AUTORIZACAO, DTLAN, VALOR, PKEMP, NUMSUB)
VALUES ('12', 'a', '3', '310000123', ':ANO-05-08', 800, 1004, 1);
INSERT INTO NOTA (NOTA, SERIE, ELETRONICA, NFE_CHAVE_ACESSO_MUN, DTLAN, VALOR, PKEMP, NUMSUB)
VALUES ('981', 'E', '2', 'NFSE3199999' || :ANO || '0000981', ':ANO-05-10', 1200, 980, 1);

-- The fleet.
UPDATE CADEST SET TIPOPRO_TCE = '01 - COMBUSTÍVEL' WHERE CADPRO = '002.001';
INSERT INTO VEICULO_MARCA (CODIGO_MAR, DESCRICAO_MAR) VALUES (1, 'MERCEDES-BENZ');
INSERT INTO VEICULO_MARCA (CODIGO_MAR, DESCRICAO_MAR) VALUES (2, 'CATERPILLAR');
INSERT INTO CENTROCUSTO (CODCCUSTO, DESCR, PLACA, ORGAO, UNIDADE, EMPRESA) VALUES (1, 'TRANSPORTE ESCOLAR', 'HMG1A23', '03', '00', 1);
INSERT INTO CENTROCUSTO (CODCCUSTO, DESCR, PLACA, ORGAO, UNIDADE, EMPRESA) VALUES (2, 'OBRAS E ESTRADAS', 'CAT0416', '05', '00', 1);
INSERT INTO CENTROCUSTO (CODCCUSTO, DESCR, PLACA, ORGAO, UNIDADE, EMPRESA) VALUES (3, 'ADMINISTRAÇÃO', 'GVD2C45', '02', '00', 1);
INSERT INTO VEICULO (PLACA, TIPO_TCE, SUBTIPO_TCE, MODELO, ANO, CHASSI, RENAVAM, VINCULO_TCE, DESLOCAMENTO_TCE, HORIMETRO, KMINICIAL,
  AQUISICAO, CODIGO_MARCA_VEI, CODIF_TERCEIRO)
VALUES ('HMG1A23', '03', '05', 'ÔNIBUS ESCOLAR OF-1519', '2017', '9BM384078HB012345', '01123456789', '01', '02', 'N', 0, ':ANO-05-12', 1, NULL);
INSERT INTO VEICULO (PLACA, TIPO_TCE, SUBTIPO_TCE, MODELO, ANO, CHASSI, RENAVAM, VINCULO_TCE, DESLOCAMENTO_TCE, HORIMETRO, KMINICIAL,
  AQUISICAO, CODIGO_MARCA_VEI, CODIF_TERCEIRO)
VALUES ('CAT0416', '05', '01', 'RETROESCAVADEIRA 416F', '2014', 'CAT0416FJWF01234', NULL, '03', '02', 'S', 3200, ':ANO-05-03', 2, 2);
INSERT INTO VEICULO (PLACA, TIPO_TCE, SUBTIPO_TCE, MODELO, ANO, CHASSI, RENAVAM, VINCULO_TCE, DESLOCAMENTO_TCE, AQUISICAO,
  CODIGO_MARCA_VEI, BAIXADO, DTBAIXA, TIPOBAIXA_TCE, NOTAEXPBAIXA)
VALUES ('GVD2C45', '03', '02', 'CAMINHONETE CABINE DUPLA', '2005', '9BWZZZ377VT004251', '00876543210', '01', '01', '2005-03-10',
  1, 'S', ':ANO-05-22', '99', 'ALIENAÇÃO EM LEILÃO PÚBLICO');
INSERT INTO REQUI (REQUI, PKEMP_REQUI, NEMPG_REQUI, DTPAG) VALUES (1, 1005, '105', ':ANO-05-15');
INSERT INTO REQUI (REQUI, PKEMP_REQUI, NEMPG_REQUI, DTPAG) VALUES (2, 1005, '105', ':ANO-05-28');
INSERT INTO ICADREQ (REQUI, ITEM, CADPRO, PLACA, CODCCUSTO, QUAN2, VATO2, KM) VALUES (1, 1, '002.001', 'HMG1A23', 1, 120, 720, 150);
INSERT INTO ICADREQ (REQUI, ITEM, CADPRO, PLACA, CODCCUSTO, QUAN2, VATO2, KM) VALUES (2, 1, '002.001', 'HMG1A23', 1, 100.5, 603, 980);
INSERT INTO ROTAS_ESCOLARES (PLACA, MES, NOME_ESTAB, LOCALIDADE, QTD_DIAS, DISTANCIA, NRO_PASSAG, TURNO)
VALUES ('HMG1A23', '05', 'E. M. PROFESSORA ANA ROSA', 'ZONA RURAL - COMUNIDADE DO BARREIRO', 20, 1680.5, 880, '04');
INSERT INTO ROTAS_ESCOLARES (PLACA, MES, NOME_ESTAB, LOCALIDADE, QTD_DIAS, DISTANCIA, NRO_PASSAG, TURNO)
VALUES ('HMG1A23', '05', 'ROTA 02 - ESCOLA ESTADUAL CENTRAL', 'DISTRITO DE SÃO JOSÉ', 20, 960, 600, '01');
INSERT INTO ROTAS_ESCOLARES (PLACA, MES, NOME_ESTAB, LOCALIDADE, QTD_DIAS, DISTANCIA, NRO_PASSAG, TURNO)
VALUES ('HMG1A23', '06', 'E. M. PROFESSORA ANA ROSA', 'ZONA RURAL - COMUNIDADE DO BARREIRO', 10, 840, 440, '04');

-- The consolidated debt: the law of May and the financing it authorises.
INSERT INTO AUTORCAM (CODIGO, LEI, DTLEI, DTPUB, TIPOLEI, DT_INSERIR) VALUES (9001, '1987', ':ANO-04-28', ':ANO-04-30', 'DIV', ':ANO-05-04');
INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, ANO, EMPRESA, DTASSI, CODIF, OBJETO, OBJETO_COMPLETO, VALCON)
VALUES ('00312017', '0031/:ANO', :ANO, 1, ':ANO-05-20', 2, 'FINANCIAMENTO DE MÁQUINAS RODOVIÁRIAS',
  'FINANCIAMENTO DE MÁQUINAS RODOVIÁRIAS JUNTO AO BDMG; PROGRAMA DE RECUPERAÇÃO DE ESTRADAS VICINAIS', 480000);
INSERT INTO CADDIVIDA_FUNDADA (CODIGO, LEI, EMPRESA, NUMDOC, BALCO_TIPO, DTASSI, DESCR)
VALUES (1, '1987', 1, '00312017', 1, ':ANO-05-20', 'OPERAÇÃO DE CRÉDITO INTERNA - BDMG');

-- The pension fund (an entity of type 8, the court's organ type "05") and its actuarial debt.
UPDATE TABEMPRESA SET TIPO = 8 WHERE EMPRESA = 3;
INSERT INTO STN_SQL (ANEXO, EXERCICIO, ITEM, BALCO, TIPO) VALUES ('RGF02_PR', :ANO, 2, '227210000', 'U');
INSERT INTO CONDIA_TCE (BALCO, UG, DATAE, CREDI, DEBIT) VALUES ('227210000', 3, ':ANO-01-02', 12500000, 0);
INSERT INTO CONDIA_TCE (BALCO, UG, DATAE, CREDI, DEBIT) VALUES ('227210000', 3, ':ANO-05-31', 0, 150000);

-- Publications of the fiscal reports (one of the year before) and the complementary LRF figures.
INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES ('PUBLICLRF.XML',
  '<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>'
  || '<FIELD attrname="DataPub" fieldtype="dateTime"/><FIELD attrname="LocalPub" fieldtype="string" WIDTH="1000"/>'
  || '<FIELD attrname="TipoRel" fieldtype="i4"/><FIELD attrname="PeriodoReferencia" fieldtype="string" WIDTH="1"/>'
  || '</FIELDS><PARAMS/></METADATA><ROWDATA>'
  || '<ROW DataPub="' || (:ANO - 1) || '1230T09:00:00000" LocalPub="QUADRO DE AVISOS DA PREFEITURA" PeriodoReferencia="6"/>'
  || '<ROW DataPub="' || :ANO || '0330T09:00:00000" LocalPub="QUADRO DE AVISOS DA PREFEITURA E SÍTIO ELETRÔNICO OFICIAL" PeriodoReferencia="1"/>'
  || '<ROW DataPub="' || :ANO || '0529T09:00:00000" LocalPub="DIÁRIO OFICIAL DOS MUNICÍPIOS MINEIROS" PeriodoReferencia="2"/>'
  || '</ROWDATA></DATAPACKET>');
INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES ('DADOSLRF.XML',
  '<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>'
  || '<FIELD attrname="mesReferencia" fieldtype="string" WIDTH="2"/>'
  || '<FIELD attrname="passReconhecidos" fieldtype="fixed" WIDTH="18" DECIMALS="2"/><FIELD attrname="transfObrig" fieldtype="fixed" WIDTH="18" DECIMALS="2"/>'
  || '<FIELD attrname="receitaPrivatizacao" fieldtype="fixed" WIDTH="18" DECIMALS="2"/><FIELD attrname="recurNaoAplic" fieldtype="fixed" WIDTH="18" DECIMALS="2"/>'
  || '<FIELD attrname="concInterna" fieldtype="fixed" WIDTH="18" DECIMALS="2"/><FIELD attrname="concExterna" fieldtype="fixed" WIDTH="18" DECIMALS="2"/>'
  || '<FIELD attrname="contrInterna" fieldtype="fixed" WIDTH="18" DECIMALS="2"/><FIELD attrname="contrExterna" fieldtype="fixed" WIDTH="18" DECIMALS="2"/>'
  || '<FIELD attrname="dotAtuContr" fieldtype="fixed" WIDTH="18" DECIMALS="2"/><FIELD attrname="empContr" fieldtype="fixed" WIDTH="18" DECIMALS="2"/>'
  || '<FIELD attrname="liqContr" fieldtype="fixed" WIDTH="18" DECIMALS="2"/><FIELD attrname="RPNPContr" fieldtype="fixed" WIDTH="18" DECIMALS="2"/>'
  || '<FIELD attrname="dotAtuInst" fieldtype="fixed" WIDTH="18" DECIMALS="2"/><FIELD attrname="empInst" fieldtype="fixed" WIDTH="18" DECIMALS="2"/>'
  || '<FIELD attrname="liqInst" fieldtype="fixed" WIDTH="18" DECIMALS="2"/><FIELD attrname="RPNPInst" fieldtype="fixed" WIDTH="18" DECIMALS="2"/>'
  || '<FIELD attrname="medidasCorretivas" fieldtype="bin.hex" SUBTYPE="Text"/><FIELD attrname="medidasAdotadas" fieldtype="bin.hex" SUBTYPE="Text"/>'
  || '<FIELD attrname="metaCumprida" fieldtype="i4"/>'
  || '</FIELDS><PARAMS/></METADATA><ROWDATA>'
  || '<ROW mesReferencia="01" passReconhecidos="0" transfObrig="0" receitaPrivatizacao="0" recurNaoAplic="15320.4" concInterna="0" concExterna="0"'
  || ' contrInterna="0" contrExterna="0" dotAtuContr="0" empContr="0" liqContr="0" RPNPContr="0" dotAtuInst="0" empInst="0" liqInst="0" RPNPInst="0" metaCumprida="0"/>'
  || '<ROW mesReferencia="04" passReconhecidos="125000" transfObrig="0" receitaPrivatizacao="0" recurNaoAplic="0" concInterna="0" concExterna="0"'
  || ' contrInterna="0" contrExterna="0" dotAtuContr="50000" empContr="42000" liqContr="30000" RPNPContr="0" dotAtuInst="0" empInst="0" liqInst="0" RPNPInst="0"'
  || ' medidasAdotadas="COBRANÇA ADMINISTRATIVA E PROTESTO DA DÍVIDA ATIVA" metaCumprida="2"/>'
  || '<ROW mesReferencia="05" passReconhecidos="125000" transfObrig="18750.33" receitaPrivatizacao="0" recurNaoAplic="999" concInterna="200000" concExterna="0"'
  || ' contrInterna="200000" contrExterna="0" dotAtuContr="50000" empContr="45000" liqContr="38000.5" RPNPContr="1200" dotAtuInst="0" empInst="0" liqInst="0" RPNPInst="0"'
  || ' medidasCorretivas="NENHUMA: O LIMITE DE GARANTIAS NÃO FOI ULTRAPASSADO." medidasAdotadas="NÃO SE APLICA NESTE MÊS" metaCumprida="1"/>'
  || '</ROWDATA></DATAPACKET>');
