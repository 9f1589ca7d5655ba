-- The planned revenue of the budget law and the fiscal annexes of the budget-guidelines law: what the
-- planning remittance reads of them (REC, MTFIS, RFIS, MTBIARREC). The revenue plan itself (RECTAB) and
-- the revenue allocation rows of the monthly movement (RECDIS) are kept with the expenditure tables.

-- Budgeted revenue per allocation row ("ficha") of the budget law, with its source of funds.
CREATE TABLE RECORC (
  FICHA INTEGER NOT NULL PRIMARY KEY,
  EMPRESA INTEGER,
  CODRE VARCHAR(20),
  TOTOR NUMERIC(18,4),
  FONGRUPO VARCHAR(2),
  FONCODIGO VARCHAR(3),
  VINGRUPO VARCHAR(3),
  FRG VARCHAR(2),
  FRC VARCHAR(3)
);
CREATE INDEX RECORC_EMPRESA ON RECORC (EMPRESA);

-- Deductions of the budgeted revenue: the deducting revenue CODRE of the deducted revenue CODRE_REF
-- (together the row's key for the revenue-deduction registry), the allocation row FICHA it belongs to,
-- and the court's deduction code with dots ("95.17210100"), whose first two digits are the kind of
-- deduction and the next eight the revenue nature.
CREATE TABLE RECORC_DEDUCOES (
  FICHA INTEGER,
  CODRE VARCHAR(20),
  CODRE_REF VARCHAR(20),
  VALOR NUMERIC(18,4),
  COD_TCE VARCHAR(20)
);
CREATE INDEX RECORC_DEDUCOES_FICHA ON RECORC_DEDUCOES (FICHA);

-- Fiscal goals of the budget-guidelines law: goal COD 1 to 8 for the three years A, B and C, at current
-- prices (VCRR), at constant prices (VCST) and as a percentage of the GDP (VPIB).
CREATE TABLE LDO_META (
  COD INTEGER NOT NULL,
  ANO VARCHAR(4),
  ESP VARCHAR(200),
  VCRRA NUMERIC(18,4),
  VCSTA NUMERIC(18,4),
  VPIBA NUMERIC(18,4),
  VCRRB NUMERIC(18,4),
  VCSTB NUMERIC(18,4),
  VPIBB NUMERIC(18,4),
  VCRRC NUMERIC(18,4),
  VCSTC NUMERIC(18,4),
  VPIBC NUMERIC(18,4),
  SQL VARCHAR(1000),
  TOT VARCHAR(1)
);

-- Fiscal risks of the budget-guidelines law: the risk (DESC1, VANO1) and the provision that covers it
-- (DESC2, VANO2).
CREATE TABLE LDO_RISCOS (
  COD INTEGER NOT NULL,
  ANO VARCHAR(4),
  DESC1 VARCHAR(500),
  VANO1 NUMERIC(18,4),
  DESC2 VARCHAR(500),
  VANO2 NUMERIC(18,4),
  SQL VARCHAR(1000),
  TOT VARCHAR(1),
  TIPO VARCHAR(2)
);

-- Monthly revenue forecast (collection targets) per revenue code.
CREATE TABLE PREREC (
  CODRE VARCHAR(20) NOT NULL PRIMARY KEY,
  VJANEIRO NUMERIC(18,4),
  VFEVEREIRO NUMERIC(18,4),
  VMARCO NUMERIC(18,4),
  VABRIL NUMERIC(18,4),
  VMAIO NUMERIC(18,4),
  VJUNHO NUMERIC(18,4),
  VJULHO NUMERIC(18,4),
  VAGOSTO NUMERIC(18,4),
  VSETEMBRO NUMERIC(18,4),
  VOUTUBRO NUMERIC(18,4),
  VNOVEMBRO NUMERIC(18,4),
  VDEZEMBRO NUMERIC(18,4)
);
