-- Inventory database: the lines of many new documents written as one batch.
--
-- A point-of-sale file or a branch's movements arrive as thousands of small documents. Written with the
-- line triggers deferred (LINEAS_EN_LOTE, as for one document's batch), each document's key goes into
-- DOCUMENTOSLOTE and, before the transaction commits, MOVIMIENTODETALLE_LOTES_SUMAR adds what the row
-- triggers would have added for all of them in one pass per kind of total, grouped by item and day
-- instead of line by line. The batch's documents are few beside the lines, and the engine knows
-- nothing of a temporary table's size: each read starts from them by a fixed plan. A one-document batch goes the same way, so the procedure that summed one
-- document goes.

CREATE GLOBAL TEMPORARY TABLE DOCUMENTOSLOTE (
    EMPRESA                 CHAR(5) NOT NULL,
    DOCUMENTO               CHAR(5) NOT NULL,
    CONSECUTIVO             INTEGER NOT NULL,
    CONSTRAINT PK_DOCUMENTOSLOTE PRIMARY KEY (EMPRESA, DOCUMENTO, CONSECUTIVO)
) ON COMMIT DELETE ROWS;

SET TERM ^ ;

-- Adds the entry totals and stock snapshots of the lines of every document in DOCUMENTOSLOTE, then
-- empties it: entry lines (CANTIDAD above 0) to the year, month and date totals of their header's
-- date, per item; every line that moves something to the snapshot of each closed period on or after
-- that date, per item and warehouse. A total or snapshot row is made when missing.
CREATE PROCEDURE MOVIMIENTODETALLE_LOTES_SUMAR
AS
DECLARE VARIABLE PERIODO CHAR(1);
DECLARE VARIABLE PASO INTEGER = 1;
BEGIN
  WHILE (PASO <= 3) DO
  BEGIN
    PERIODO = SUBSTRING('AMF' FROM PASO FOR 1);
    MERGE INTO ENTRADASPRODUCTO E
    USING (SELECT B.EMPRESA, D.PRODUCTO, ENTRADASPRODUCTO_DESDE(:PERIODO, M.FECHA) DESDE,
                  SUM(D.CANTIDAD) CANTIDAD, SUM(COALESCE(D.SUBTOTAL, 0)) VALOR
             FROM DOCUMENTOSLOTE B
             JOIN MOVIMIENTO M
               ON M.EMPRESA = B.EMPRESA AND M.DOCUMENTO = B.DOCUMENTO AND M.CONSECUTIVO = B.CONSECUTIVO
             JOIN MOVIMIENTODETALLE D
               ON D.EMPRESA = B.EMPRESA AND D.DOCUMENTO = B.DOCUMENTO AND D.CONSECUTIVO = B.CONSECUTIVO
            WHERE D.CANTIDAD > 0 AND M.FECHA IS NOT NULL
            GROUP BY B.EMPRESA, D.PRODUCTO, ENTRADASPRODUCTO_DESDE(:PERIODO, M.FECHA)
             PLAN JOIN (B NATURAL, M INDEX (PK_MOVIMIENTO), D INDEX (FK_MOVIMIENTODETALLE_MOVIMIENTO))) L
       ON E.EMPRESA = L.EMPRESA AND E.PRODUCTO = L.PRODUCTO AND E.PERIODO = :PERIODO
      AND E.FECHA = L.DESDE
     WHEN MATCHED THEN UPDATE SET CANTIDAD = E.CANTIDAD + L.CANTIDAD, VALOR = E.VALOR + L.VALOR
     WHEN NOT MATCHED THEN INSERT (EMPRESA, PRODUCTO, PERIODO, FECHA, CANTIDAD, VALOR)
          VALUES (L.EMPRESA, L.PRODUCTO, :PERIODO, L.DESDE, L.CANTIDAD, L.VALOR);
    PASO = PASO + 1;
  END

  MERGE INTO SALDOSPERIODO S
  USING (SELECT B.EMPRESA, C.FECHA CIERRE, D.PRODUCTO, COALESCE(D.BODEGA, -1) BODEGA,
                SUM(COALESCE(D.CANTIDAD, 0)) CANTIDAD,
                SUM(VALORCOSTO(D.CANTIDAD, D.SUBTOTAL, D.VALORDESCUENTO, D.COSTO)) VALOR
           FROM DOCUMENTOSLOTE B
           JOIN MOVIMIENTO M
             ON M.EMPRESA = B.EMPRESA AND M.DOCUMENTO = B.DOCUMENTO AND M.CONSECUTIVO = B.CONSECUTIVO
           JOIN PERIODOSSALDOS C ON C.EMPRESA = B.EMPRESA AND C.FECHA >= CAST(M.FECHA AS DATE)
           JOIN MOVIMIENTODETALLE D
             ON D.EMPRESA = B.EMPRESA AND D.DOCUMENTO = B.DOCUMENTO AND D.CONSECUTIVO = B.CONSECUTIVO
          WHERE NOT (COALESCE(D.CANTIDAD, 0) = 0
                     AND VALORCOSTO(D.CANTIDAD, D.SUBTOTAL, D.VALORDESCUENTO, D.COSTO) = 0)
          GROUP BY B.EMPRESA, C.FECHA, D.PRODUCTO, COALESCE(D.BODEGA, -1)
           PLAN JOIN (B NATURAL, M INDEX (PK_MOVIMIENTO), C INDEX (PK_PERIODOSSALDOS),
                      D INDEX (FK_MOVIMIENTODETALLE_MOVIMIENTO))) L
     ON S.EMPRESA = L.EMPRESA AND S.FECHA = L.CIERRE AND S.PRODUCTO = L.PRODUCTO AND S.BODEGA = L.BODEGA
   WHEN MATCHED THEN UPDATE SET CANTIDAD = S.CANTIDAD + L.CANTIDAD, VALOR = S.VALOR + L.VALOR
   WHEN NOT MATCHED THEN INSERT (EMPRESA, FECHA, PRODUCTO, BODEGA, CANTIDAD, VALOR)
        VALUES (L.EMPRESA, L.CIERRE, L.PRODUCTO, L.BODEGA, L.CANTIDAD, L.VALOR);

  DELETE FROM DOCUMENTOSLOTE;
END^

SET TERM ; ^

DROP PROCEDURE MOVIMIENTODETALLE_LOTE_SUMAR;
