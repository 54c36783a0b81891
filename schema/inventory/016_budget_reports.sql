-- Inventory database, schema version 15: what the budget reports read.
--
-- Consumption (GENERALCOSTOS) is the issue lines (CANTIDAD below 0) of the document types that charge
-- cost centres (DOCUMENTOS.CENTROCOSTOS 'S') carrying a cost centre; its value is the line's SUBTOTAL,
-- the same basis as the budget's unit price, not the value at cost. The reports read a period of it by
-- company, type and date: the view starts from the few document types and reaches the headers through
-- IX_MOV_EMP_DOC_FECHA and the lines through their key, so a period never reads the whole history.
--
-- The budget views list the budgeted keys of every company and year, with no filter of their own: the
-- reports bind company, year and period. Names are joined with LEFT JOIN, so a budget line whose item,
-- group or cost centre is gone still lists, without its name.
--
-- PRODUCTOSPPTOCONTROL keeps the last period each company's reports were run for, and
-- PRESUPUESTO.INFORME and PRESUPUESTOXSUBGRUPOSXITEMR exist for other programs reading the same
-- database; no report takes its figures from any of them, so two workstations reporting different
-- periods at once each get their own.

CREATE TABLE PRODUCTOSPPTOCONTROL (
    EMPRESA                 CHAR(5) NOT NULL,
    ANO                     INTEGER,
    FECHAINICIAL            TIMESTAMP,
    FECHAFINAL              TIMESTAMP,
    CONSTRAINT PK_PRODUCTOSPPTOCONTROL PRIMARY KEY (EMPRESA)
);

ALTER TABLE PRESUPUESTO ADD INFORME INTEGER;

CREATE TABLE PRESUPUESTOXSUBGRUPOSXITEMR (
    EMPRESA                 CHAR(5) NOT NULL,
    ANO                     INTEGER NOT NULL,
    CENTROCOSTO             CHAR(6) NOT NULL,
    GRUPO                   CHAR(2),
    SUBGRUPO                INTEGER,
    ITEM                    INTEGER,
    CANTIDAD                DOUBLE PRECISION,
    VALOR                   DOUBLE PRECISION
);

-- Issue lines charged to a cost centre by the types that charge cost centres, with their header's
-- date. Quantities keep their sign (negative); SUBTOTAL is the line's value.
CREATE VIEW GENERALCOSTOS (
    EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, FECHA, PRODUCTO, CENTROCOSTOS, CANTIDAD, SUBTOTAL
) AS
SELECT D.EMPRESA, D.DOCUMENTO, D.CONSECUTIVO, D.LINEA, M.FECHA, D.PRODUCTO, D.CENTROCOSTOS,
       D.CANTIDAD, D.SUBTOTAL
  FROM DOCUMENTOS T
  JOIN MOVIMIENTO M
    ON M.DOCUMENTO = T.DOCUMENTO
  JOIN MOVIMIENTODETALLE D
    ON D.EMPRESA = M.EMPRESA
   AND D.DOCUMENTO = M.DOCUMENTO
   AND D.CONSECUTIVO = M.CONSECUTIVO
 WHERE T.CENTROCOSTOS = 'S'
   AND D.CANTIDAD < 0
   AND D.CENTROCOSTOS IS NOT NULL;

-- The item codes a company's item report lists: budgeted in any year, or consumed (an item consumed
-- without its row lists by its number).
CREATE VIEW MOVIMIENTOPRESUPUESTO (EMPRESA, CODIGO) AS
SELECT EMPRESA, CODIGO FROM PRESUPUESTO
UNION
SELECT G.EMPRESA, COALESCE(P.CODIGO, CAST(G.PRODUCTO AS VARCHAR(12)))
  FROM GENERALCOSTOS G
  LEFT JOIN PRODUCTOS P ON P.PRODUCTO = G.PRODUCTO;

-- Budgeted cost centre and item pairs of each company and year.
CREATE VIEW PRESUPUESTOXCOSTOS1 (EMPRESA, ANO, CENTROCOSTO, CODIGO) AS
SELECT EMPRESA, ANO, CENTROCOSTO, CODIGO FROM PRESUPUESTO
 GROUP BY EMPRESA, ANO, CENTROCOSTO, CODIGO;

-- The budget by company, year, cost centre, item group, sub-group and period (ITEM); VALOR is the
-- valued budget of the lines with a quantity.
CREATE VIEW PRESUPUESTOXSUBGRUPOSXITEM (EMPRESA, ANO, CENTROCOSTO, GRUPO, SUBGRUPO, ITEM, CANTIDAD, VALOR) AS
SELECT B.EMPRESA, B.ANO, B.CENTROCOSTO, P.GRUPO, P.SUBGRUPO, B.ITEM, SUM(B.CANTIDAD),
       SUM(CASE WHEN B.CANTIDAD <> 0 THEN B.VALORINCREMENTADO ELSE 0 END)
  FROM PRESUPUESTO B
  LEFT JOIN PRODUCTOS P ON P.CODIGO = B.CODIGO
 GROUP BY B.EMPRESA, B.ANO, B.CENTROCOSTO, P.GRUPO, P.SUBGRUPO, B.ITEM;

-- Budgeted items of each company and year.
CREATE VIEW PRESUPUESTOXPRODUCTO (EMPRESA, ANO, CODIGO) AS
SELECT EMPRESA, ANO, CODIGO FROM PRESUPUESTO
 GROUP BY EMPRESA, ANO, CODIGO;

-- Budgeted cost centre and item pairs of each company and year.
CREATE VIEW PRESUPUESTOXCOSTOSPP (EMPRESA, ANO, CENTROCOSTO, CODIGO) AS
SELECT EMPRESA, ANO, CENTROCOSTO, CODIGO FROM PRESUPUESTO
 GROUP BY EMPRESA, ANO, CENTROCOSTO, CODIGO;

-- Budgeted item groups of each company and year, with the year's quantity and valued budget.
CREATE VIEW PRESUPUESTOXGRUPOS1 (EMPRESA, ANO, GRUPO, CANTIDAD, VALOR) AS
SELECT B.EMPRESA, B.ANO, P.GRUPO, SUM(B.CANTIDAD),
       SUM(CASE WHEN B.CANTIDAD <> 0 THEN B.VALORINCREMENTADO ELSE 0 END)
  FROM PRESUPUESTO B
  LEFT JOIN PRODUCTOS P ON P.CODIGO = B.CODIGO
 GROUP BY B.EMPRESA, B.ANO, P.GRUPO;

-- Budgeted cost centre and item group pairs of each company and year, with the same figures.
CREATE VIEW PRESUPUESTOXGRUPOS (EMPRESA, ANO, CENTROCOSTO, GRUPO, CANTIDAD, VALOR) AS
SELECT B.EMPRESA, B.ANO, B.CENTROCOSTO, P.GRUPO, SUM(B.CANTIDAD),
       SUM(CASE WHEN B.CANTIDAD <> 0 THEN B.VALORINCREMENTADO ELSE 0 END)
  FROM PRESUPUESTO B
  LEFT JOIN PRODUCTOS P ON P.CODIGO = B.CODIGO
 GROUP BY B.EMPRESA, B.ANO, B.CENTROCOSTO, P.GRUPO;
