-- Inventory database: the lines of many new documents written as one batch.
--
-- A point-of-sale file or a branch's movements arrive as thousands of small documents. Written with the
-- line triggers deferred (LINEAS_EN_LOTE, as for one document's batch), each document's key goes into
-- DOCUMENTOSLOTE and, before the transaction commits, MOVIMIENTODETALLE_LOTES_SUMAR adds what the row
-- triggers would have added for all of them in one pass per kind of total, grouped by item and day
-- instead of line by line. The batch's documents are few beside the lines, and the engine knows
-- nothing of a temporary table's size: each read starts from them by a fixed plan. A one-document
-- batch goes the same way, so the procedure that summed one document goes.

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
BEGIN
  -- The entry lines summed per item and header date once, then spread over the year, month and date
  -- buckets, worked out inline as ENTRADASPRODUCTO_DESDE does (a function call per line would cost
  -- more than the rest of the pass).
  MERGE INTO ENTRADASPRODUCTO E
  USING (SELECT G.EMPRESA, G.PRODUCTO, P.PERIODO,
                CASE P.PERIODO
                  WHEN 'A' THEN CAST(DATEADD(-EXTRACT(YEARDAY FROM G.FECHA) DAY TO CAST(G.FECHA AS DATE))
                                     AS TIMESTAMP)
                  WHEN 'M' THEN CAST(DATEADD(1 - EXTRACT(DAY FROM G.FECHA) DAY TO CAST(G.FECHA AS DATE))
                                     AS TIMESTAMP)
                  ELSE G.FECHA
                END DESDE,
                SUM(G.CANTIDAD) CANTIDAD, SUM(G.VALOR) VALOR
           FROM (SELECT B.EMPRESA, D.PRODUCTO, M.FECHA,
                        SUM(D.CANTIDAD) CANTIDAD, SUM(COALESCE(D.SUBTOTAL, 0)) VALOR
                   FROM DOCUMENTOSLOTE B
                   JOIN MOVIMIENTO M
                     ON M.EMPRESA = B.EMPRESA AND M.DOCUMENTO = B.DOCUMENTO AND M.CONSECUTIVO = B.CONSECUTIVO
                   JOIN MOVIMIENTODETALLE D
                     ON D.EMPRESA = B.EMPRESA AND D.DOCUMENTO = B.DOCUMENTO AND D.CONSECUTIVO = B.CONSECUTIVO
                  WHERE D.CANTIDAD > 0 AND M.FECHA IS NOT NULL
                  GROUP BY B.EMPRESA, D.PRODUCTO, M.FECHA
                   PLAN JOIN (B NATURAL, M INDEX (PK_MOVIMIENTO),
                              D INDEX (FK_MOVIMIENTODETALLE_MOVIMIENTO))) G
          CROSS JOIN (SELECT 'A' PERIODO FROM RDB$DATABASE UNION ALL SELECT 'M' FROM RDB$DATABASE
                      UNION ALL SELECT 'F' FROM RDB$DATABASE) P
          GROUP BY 1, 2, 3, 4) L
     ON E.EMPRESA = L.EMPRESA AND E.PRODUCTO = L.PRODUCTO AND E.PERIODO = L.PERIODO AND E.FECHA = L.DESDE
   WHEN MATCHED THEN UPDATE SET CANTIDAD = E.CANTIDAD + L.CANTIDAD, VALOR = E.VALOR + L.VALOR
   WHEN NOT MATCHED THEN INSERT (EMPRESA, PRODUCTO, PERIODO, FECHA, CANTIDAD, VALOR)
        VALUES (L.EMPRESA, L.PRODUCTO, L.PERIODO, L.DESDE, L.CANTIDAD, L.VALOR);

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
