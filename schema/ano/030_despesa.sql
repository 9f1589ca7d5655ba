-- Budget expenditure, from the budget line to the payment: commitments and their changes, liquidations,
-- payment orders with their split by bank account, bank documents and withholdings, the treasury
-- accounts that pay them, the revenue lines that receive the withholdings, the extra-budgetary types, the
-- expense authorisers by period, and the contracts, covenants and procurements a commitment points to.
-- The suite owns the real schema; this is the least that the expenditure files need, with the suite's
-- names. Source of funds: every table that carries one holds FONGRUPO, FONCODIGO, VINGRUPO and the
-- counterpart FRG, FRC (read through expressaoFonte).

-- The creditor's document kind: '01' company (CNPJ), '02' natural person (CPF), '03' foreign. Added only
-- when missing, so that another area's script may bring the same column.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'DESFOR' AND RDB$FIELD_NAME = 'CODTIP')) THEN
    EXECUTE STATEMENT 'ALTER TABLE DESFOR ADD CODTIP VARCHAR(2)';
END^
SET TERM ; ^

-- Expense classification; TIPO_CAT 'S' marks a synthetic element, which no commitment may use.
CREATE TABLE TABCATEC (
  CATEGORIA VARCHAR(1) NOT NULL,
  GRUPO VARCHAR(1) NOT NULL,
  MODALIDADE VARCHAR(2) NOT NULL,
  ELEMENTO VARCHAR(2) NOT NULL,
  DESDOBRO VARCHAR(2) NOT NULL,
  NOME VARCHAR(120),
  TIPO_CAT VARCHAR(1),
  CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
);

-- Expense budget lines. EXTRA 'N' for budget expense; a line whose BALCO begins with 3211 is a
-- prior-year payable (EXTRA 'S'), RPROC 'S' when it was liquidated in its year. Unit: ORGAO, '0',
-- UNIDADE; CODLO is the local code (organ in characters 3-4, unit in 5-6).
CREATE TABLE DESDIS (
  FICHA INTEGER NOT NULL PRIMARY KEY,
  EMPRESA INTEGER NOT NULL,
  EXTRA VARCHAR(1),
  BALCO VARCHAR(20),
  RPROC VARCHAR(1),
  FICHA_EXTRA INTEGER,
  ORGAO VARCHAR(2),
  UNIDADE VARCHAR(2),
  CODLO VARCHAR(7),
  FUNCAO VARCHAR(2),
  SUBFUNCAO VARCHAR(3),
  PROGRAMA VARCHAR(4),
  PROJATIV VARCHAR(4),
  FONGRUPO VARCHAR(2),
  FONCODIGO VARCHAR(3),
  VINGRUPO VARCHAR(3),
  FRG VARCHAR(2),
  FRC VARCHAR(3)
);
CREATE INDEX DESDIS_EMPRESA ON DESDIS (EMPRESA);

-- Covenants.
CREATE TABLE CADCONV (
  CONVENIO INTEGER NOT NULL PRIMARY KEY,
  NUMCONV VARCHAR(30),
  DTASSI DATE,
  CONTA VARCHAR(20),
  EMPRESA INTEGER
);

-- Contracts: the first four characters of CODIGO are the contract number; CONTRATONUM is the number
-- as "number/year" when filled.
CREATE TABLE CONTRATOS (
  CODIGO VARCHAR(20) NOT NULL PRIMARY KEY,
  CONTRATONUM VARCHAR(20),
  ANO INTEGER,
  EMPRESA INTEGER,
  DTASSI DATE,
  CODIF INTEGER,
  OBJETO VARCHAR(250),
  VALCON NUMERIC(18,4)
);

-- Budget allocations of a contract (CODLO: organ in characters 3-4, unit in 5-6).
CREATE TABLE CONTRATOS_DOTACAO (
  CONTRATO VARCHAR(20) NOT NULL,
  CODLO VARCHAR(7),
  FICHA INTEGER,
  VALOR NUMERIC(18,4)
);
CREATE INDEX CONTRATOS_DOTACAO_CONTRATO ON CONTRATOS_DOTACAO (CONTRATO);

-- Procurement procedures and their process numbers (PROCLIC: characters 1-6 the number, 8-9 the year).
CREATE TABLE CADLIC (
  NUMLIC INTEGER NOT NULL PRIMARY KEY,
  EMPRESA INTEGER,
  LICIT VARCHAR(60),
  EXECUCAO_OBRA VARCHAR(1),
  ARTIGO_INCISO VARCHAR(60)
);

CREATE TABLE CADLICITACAO (
  NUMLIC INTEGER NOT NULL,
  PROCLIC VARCHAR(10),
  NLICITACAO VARCHAR(10)
);
CREATE INDEX CADLICITACAO_NLICITACAO ON CADLICITACAO (NLICITACAO);

-- Expense authorisers by period: TIPO_OPERACAO '1' commitment, '2' liquidation, '3' payment; CODLO
-- narrows a liquidation authoriser to a unit.
CREATE TABLE ORDENPER (
  CODPER INTEGER NOT NULL PRIMARY KEY,
  EMPRESA INTEGER NOT NULL,
  PERINICI DATE,
  PERFINAL DATE,
  TIPO_OPERACAO VARCHAR(1),
  AUTORIZADOR_NOME VARCHAR(60),
  CPF VARCHAR(14),
  CODLO VARCHAR(7)
);

-- Commitments, one row per commitment and per change of one. TPEM 'OR' ordinary, 'AD' advance, 'ES'
-- estimated, 'GL' global, 'AN' and 'DA' annulments (DA annuls a whole commitment), 'EX'
-- extra-budgetary; REFORCO 'S' for a reinforcement. PKEMPA points an annulment or a reinforcement at the
-- commitment it changes; VADEM is negative for an annulment. A prior-year payable keeps the unit, the
-- functional class and the classification of its year in CODLO_ANT, CFPRO_ANT and CATEC_ANT.
CREATE TABLE DESPES (
  PKEMP INTEGER NOT NULL PRIMARY KEY,
  PKEMPA INTEGER,
  NEMPG VARCHAR(20),
  DATAE DATE,
  TPEM VARCHAR(2),
  REFORCO VARCHAR(1),
  VADEM NUMERIC(18,4),
  VAPAG NUMERIC(18,4),
  DTPAG DATE,
  FICHA INTEGER,
  CATEGORIA VARCHAR(1),
  GRUPO VARCHAR(1),
  MODALIDADE VARCHAR(2),
  ELEMENTO VARCHAR(2),
  DESDOBRO VARCHAR(2),
  CATEC VARCHAR(20),
  CODIF INTEGER,
  PRODU VARCHAR(2000),
  CONTRATO VARCHAR(20),
  TERMO VARCHAR(10),
  CONVENIO INTEGER,
  FUNDLEGAL VARCHAR(40),
  LICIT VARCHAR(60),
  PROCLIC VARCHAR(10),
  NUMLIC VARCHAR(10),
  ANO_RESTO INTEGER,
  CODLO_ANT VARCHAR(7),
  CFPRO_ANT VARCHAR(30),
  CATEC_ANT VARCHAR(20),
  TRANSFENTIDADE INTEGER,
  FONGRUPO VARCHAR(2),
  FONCODIGO VARCHAR(3),
  VINGRUPO VARCHAR(3),
  FRG VARCHAR(2),
  FRC VARCHAR(3)
);
CREATE INDEX DESPES_DATAE ON DESPES (DATAE);
CREATE INDEX DESPES_PKEMPA ON DESPES (PKEMPA);
CREATE INDEX DESPES_DTPAG ON DESPES (DTPAG);

-- Liquidation parts of a commitment: a liquidation (VADEM > 0), its annulment (VADEM < 0, NUMSUBA the
-- liquidation annulled) or the reversal of a payment (VADEM 0, VAPAG < 0, NUMSUBA the part whose payment
-- is reversed). VAPAG is the amount paid, DESCO the part of it withheld; CODPER the authoriser period.
CREATE TABLE DESSUB (
  PKEMP INTEGER NOT NULL,
  NUMSUB INTEGER NOT NULL,
  NUMLIQ INTEGER,
  NUMSUBA INTEGER,
  DATAE DATE,
  VADEM NUMERIC(18,4),
  VAPAG NUMERIC(18,4),
  DESCO NUMERIC(18,4),
  CODPER INTEGER,
  PRODU VARCHAR(2000),
  CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB)
);
CREATE INDEX DESSUB_DATAE ON DESSUB (DATAE);

-- One row per liquidation entry: liquidations and their annulments.
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, CODPER, PRODU) AS
  SELECT S.PKEMP, S.NUMSUB, S.NUMSUBA, S.DATAE, S.VADEM, S.CODPER, S.PRODU
  FROM DESSUB S
  WHERE S.VADEM <> 0;

-- Withholdings of a liquidation, credited to the revenue line FICHA (RECDIS).
CREATE TABLE DESCSUB (
  PKEMP INTEGER NOT NULL,
  NUMSUB INTEGER NOT NULL,
  FICHA INTEGER NOT NULL,
  VALOR NUMERIC(18,4),
  COMP VARCHAR(1)
);
CREATE INDEX DESCSUB_LIQUIDACAO ON DESCSUB (PKEMP, NUMSUB);

-- Payment orders: ORDPGSEQ is the number the user sees; VALOR is negative for an order that reverses
-- a payment; COMP 'S' when complete; ORDPG_ANULA the order an annulling order cancels.
CREATE TABLE ORDPAG (
  ORDPG INTEGER NOT NULL PRIMARY KEY,
  ORDPGSEQ INTEGER,
  EMPRESA INTEGER,
  PRODU VARCHAR(2000),
  COMP VARCHAR(1),
  VALOR NUMERIC(18,4),
  DATAE DATE,
  DTPAG DATE,
  ORDPG_ANULA INTEGER
);
CREATE INDEX ORDPAG_DATAE ON ORDPAG (DATAE);

-- Lines of a payment order: the liquidation parts it pays.
CREATE TABLE SUBORD (
  ORDPG INTEGER NOT NULL,
  PKEMP INTEGER NOT NULL,
  NUMSUB INTEGER NOT NULL
);
CREATE INDEX SUBORD_ORDPG ON SUBORD (ORDPG);
CREATE INDEX SUBORD_LIQUIDACAO ON SUBORD (PKEMP, NUMSUB);

-- Bank documents (cheques, transfers...). TIPODOCFINAN: 2 cheque, 3, 5, 6 the court's other kinds,
-- anything else "other".
CREATE TABLE CHEQORD (
  CHEQORD INTEGER NOT NULL PRIMARY KEY,
  CHEQN VARCHAR(20),
  TIPODOCFINAN VARCHAR(2)
);

-- Treasury accounts; BALCO beginning with 3111 marks a cash account, 3114 an investment account.
CREATE TABLE DESCON (
  CONTA VARCHAR(20) NOT NULL PRIMARY KEY,
  CODIGO_TCE VARCHAR(20),
  EMPRESA INTEGER,
  BALCO VARCHAR(20),
  BANCO VARCHAR(3),
  AGENCIA VARCHAR(10),
  AGENCIA_XML VARCHAR(6),
  DVAGENCIA_XML VARCHAR(2),
  CONTA_XML VARCHAR(12),
  DV_CONTA_XML VARCHAR(2),
  CONTAC VARCHAR(20),
  TIPOAPLICMG VARCHAR(2),
  NOME_COMPLETO VARCHAR(80),
  DTLAN DATE,
  DT_ALTERAR DATE,
  DATA_ENCERRA DATE,
  FONGRUPO VARCHAR(2),
  FONCODIGO VARCHAR(3)
);

-- Detail accounts: one per account and source of funds.
CREATE TABLE DESCON_DETALHE (
  CONTA VARCHAR(20) NOT NULL,
  CONTAD INTEGER NOT NULL,
  FONGRUPO VARCHAR(2),
  FONCODIGO VARCHAR(3),
  VINGRUPO VARCHAR(3),
  FRG VARCHAR(2),
  FRC VARCHAR(3),
  CONSTRAINT PK_DESCON_DETALHE PRIMARY KEY (CONTA, CONTAD)
);

-- Split of a payment by bank account and liquidation. CHEQN 'DESCONTO' marks the part of a payment that
-- is withheld instead of paid; CHEQORDR points to the bank document.
CREATE TABLE RATEIO_PAGAMENTO (
  ID INTEGER NOT NULL PRIMARY KEY,
  ORDPG INTEGER NOT NULL,
  ORDPGSEQ INTEGER,
  PKEMP INTEGER,
  NEMPG VARCHAR(20),
  NUMSUB INTEGER,
  EMPRESA INTEGER,
  CONTA VARCHAR(20),
  CONTAD INTEGER,
  VALOR NUMERIC(18,4),
  DESCO NUMERIC(18,4),
  DTLAN DATE,
  CHEQN VARCHAR(20),
  CHEQORDR INTEGER,
  TIPODOCFINAN VARCHAR(2)
);
CREATE INDEX RATEIO_PAGAMENTO_DTLAN ON RATEIO_PAGAMENTO (DTLAN);
CREATE INDEX RATEIO_PAGAMENTO_LIQUIDACAO ON RATEIO_PAGAMENTO (PKEMP, NUMSUB);

-- Revenue names.
CREATE TABLE RECTAB (
  CODRE VARCHAR(20) NOT NULL PRIMARY KEY,
  NOMRE VARCHAR(120),
  CODRE_ORIGEM VARCHAR(20),
  CODRENUMERO VARCHAR(20)
);

-- Revenue budget lines; EXTRA 'S' for an extra-budgetary revenue, FICHA_EXTRA its account (EXTRA).
CREATE TABLE RECDIS (
  FICHA INTEGER NOT NULL PRIMARY KEY,
  EMPRESA INTEGER,
  CODRE VARCHAR(20),
  EXTRA VARCHAR(1),
  FICHA_EXTRA INTEGER,
  FONGRUPO VARCHAR(2),
  FONCODIGO VARCHAR(3),
  VINGRUPO VARCHAR(3),
  FRG VARCHAR(2),
  FRC VARCHAR(3)
);

-- The extra-budgetary types of the court (kept by the registry of extra-budgetary types).
CREATE TABLE TIPO_EXTRA (
  CODIGO INTEGER NOT NULL PRIMARY KEY,
  CODIGO_TCE VARCHAR(15),
  CODTIPO INTEGER,
  CODSUBTIPO INTEGER,
  CODDESDSUBTIPO INTEGER,
  DESCR_SUBTIPO VARCHAR(100),
  DESCR_DESDOBRA VARCHAR(100)
);

-- Extra-budgetary accounts and their court type.
CREATE TABLE EXTRA (
  EXTRA INTEGER NOT NULL PRIMARY KEY,
  EMPRESA INTEGER,
  NOME VARCHAR(80),
  BALCO VARCHAR(20),
  COD_TIPOEXTRA INTEGER,
  ORGAO_EX VARCHAR(2),
  UNIDADE_EX VARCHAR(2)
);
