-- Inventory database: what the purchases-against-budget report reads.
--
-- MOVIMIENTOPRESUPUESTOCOMPRA: the item codes a company's purchases report lists: budgeted in any
-- year, or on one of its purchase-order lines with a quantity (an annulled line, zeroed, lists
-- nothing). An ordered item without its row lists by its number. Like the other budget views it has
-- no year or period of its own: the report binds them.
CREATE VIEW MOVIMIENTOPRESUPUESTOCOMPRA (EMPRESA, CODIGO) AS
SELECT EMPRESA, CODIGO FROM PRESUPUESTO
UNION
SELECT O.EMPRESA, COALESCE(P.CODIGO, CAST(O.PRODUCTO AS VARCHAR(12)))
  FROM MOVIMIENTOORDENCOMPRA O
  LEFT JOIN PRODUCTOS P ON P.PRODUCTO = O.PRODUCTO
 WHERE O.CANTIDAD <> 0;
