-- Inventory database, schema version 10: stored stock periods.
--
-- A balance at a date used to sum every line of the item up to it, so it grew with the history. Now
-- a company's months can be closed: PERIODOSSALDOS holds the closed period ends (the last day of a
-- month) and SALDOSPERIODO the quantity and the value at cost of every item and warehouse with all
-- lines dated on or before that day. A balance at a date is the snapshot of the last period end on
-- or before it plus the lines after that end, which are read by item and date through the header's
-- date copied onto the line (FECHAMOVIMIENTO, IX_MOVDET_PRODUCTO_EMP_FECHA).
--
-- Value at cost, one basis for every figure here: a line with CANTIDAD above 0 is worth
-- SUBTOTAL - VALORDESCUENTO, one below 0 is worth CANTIDAD x COSTO, nulls count as 0 and a line with
-- CANTIDAD 0 counts nowhere (VALORCOSTO).
--
-- Closing never forbids posting. The triggers keep one invariant for every writer: a snapshot holds
-- exactly the lines whose FECHAMOVIMIENTO is on or before its day, and FECHAMOVIMIENTO is the date of
-- the line's header. A back-dated, edited or deleted line, a re-dated or renumbered header and a
-- COSTO rewrite move their amounts in every snapshot on or after the line's date. A line dated after
-- the last closed period touches no snapshot, so posting in an open period writes no shared row.
--
-- A line without a warehouse is kept under BODEGA -1, so that the company's totals still count it.

ALTER TABLE MOVIMIENTODETALLE ADD FECHAMOVIMIENTO TIMESTAMP;

UPDATE MOVIMIENTODETALLE D
   SET FECHAMOVIMIENTO = (SELECT M.FECHA FROM MOVIMIENTO M
                           WHERE M.EMPRESA = D.EMPRESA AND M.DOCUMENTO = D.DOCUMENTO
                             AND M.CONSECUTIVO = D.CONSECUTIVO);

-- An item's lines by date: the lines after a snapshot and the kardex of a period.
CREATE INDEX IX_MOVDET_PRODUCTO_EMP_FECHA ON MOVIMIENTODETALLE (PRODUCTO, EMPRESA, FECHAMOVIMIENTO);

CREATE TABLE PERIODOSSALDOS (
    EMPRESA                 CHAR(5) NOT NULL,
    FECHA                   DATE NOT NULL,      -- last day of the closed period
    CERRADO                 TIMESTAMP,          -- when it was closed
    CONSTRAINT PK_PERIODOSSALDOS PRIMARY KEY (EMPRESA, FECHA)
);

CREATE TABLE SALDOSPERIODO (
    EMPRESA                 CHAR(5) NOT NULL,
    FECHA                   DATE NOT NULL,      -- a PERIODOSSALDOS.FECHA
    PRODUCTO                INTEGER NOT NULL,
    BODEGA                  INTEGER NOT NULL,   -- -1: lines without a warehouse
    CANTIDAD                DOUBLE PRECISION NOT NULL,
    VALOR                   DOUBLE PRECISION NOT NULL,
    CONSTRAINT PK_SALDOSPERIODO PRIMARY KEY (EMPRESA, FECHA, PRODUCTO, BODEGA)
);

SET TERM ^ ;

CREATE FUNCTION VALORCOSTO (
    CANTIDAD DOUBLE PRECISION, SUBTOTAL DOUBLE PRECISION, VALORDESCUENTO DOUBLE PRECISION,
    COSTO DOUBLE PRECISION) RETURNS DOUBLE PRECISION
AS
BEGIN
  IF (CANTIDAD > 0) THEN RETURN COALESCE(SUBTOTAL, 0) - COALESCE(VALORDESCUENTO, 0);
  IF (CANTIDAD < 0) THEN RETURN CANTIDAD * COALESCE(COSTO, 0);
  RETURN 0;
END^

-- Adds a quantity and value to the snapshots of every closed period whose day is on or after a
-- line's date; negative amounts take them out again.
CREATE PROCEDURE SALDOSPERIODO_SUMAR (
    EMPRESA CHAR(5), PRODUCTO INTEGER, BODEGA INTEGER, FECHA TIMESTAMP, CANTIDAD DOUBLE PRECISION,
    VALOR DOUBLE PRECISION)
AS
DECLARE VARIABLE CIERRE DATE;
BEGIN
  IF (FECHA IS NULL OR (CANTIDAD = 0 AND VALOR = 0)) THEN EXIT;
  FOR SELECT FECHA FROM PERIODOSSALDOS
       WHERE EMPRESA = :EMPRESA AND FECHA >= CAST(:FECHA AS DATE)
        INTO :CIERRE
  DO
  BEGIN
    UPDATE SALDOSPERIODO SET CANTIDAD = CANTIDAD + :CANTIDAD, VALOR = VALOR + :VALOR
     WHERE EMPRESA = :EMPRESA AND FECHA = :CIERRE AND PRODUCTO = :PRODUCTO AND BODEGA = :BODEGA;
    IF (ROW_COUNT = 0) THEN
      INSERT INTO SALDOSPERIODO (EMPRESA, FECHA, PRODUCTO, BODEGA, CANTIDAD, VALOR)
      VALUES (:EMPRESA, :CIERRE, :PRODUCTO, :BODEGA, :CANTIDAD, :VALOR);
  END
END^

-- The line carries its header's date, whoever writes it. While a renumbering is under way the line
-- may still hold the old key, whose header is gone: then the date the header's trigger set stays.
CREATE TRIGGER MOVIMIENTODETALLE_FECHA FOR MOVIMIENTODETALLE
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
DECLARE VARIABLE FECHA TIMESTAMP;
BEGIN
  SELECT FECHA FROM MOVIMIENTO
   WHERE EMPRESA = NEW.EMPRESA AND DOCUMENTO = NEW.DOCUMENTO AND CONSECUTIVO = NEW.CONSECUTIVO
    INTO :FECHA;
  IF (ROW_COUNT > 0) THEN NEW.FECHAMOVIMIENTO = FECHA;
END^

CREATE TRIGGER MOVIMIENTODETALLE_SALDOS FOR MOVIMIENTODETALLE
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 1
AS
DECLARE VARIABLE VALORVIEJO DOUBLE PRECISION = 0;
DECLARE VARIABLE VALORNUEVO DOUBLE PRECISION = 0;
BEGIN
  IF (NOT INSERTING) THEN
    VALORVIEJO = VALORCOSTO(OLD.CANTIDAD, OLD.SUBTOTAL, OLD.VALORDESCUENTO, OLD.COSTO);
  IF (NOT DELETING) THEN
    VALORNUEVO = VALORCOSTO(NEW.CANTIDAD, NEW.SUBTOTAL, NEW.VALORDESCUENTO, NEW.COSTO);
  IF (UPDATING) THEN
    IF (OLD.EMPRESA = NEW.EMPRESA AND OLD.PRODUCTO = NEW.PRODUCTO
        AND OLD.BODEGA IS NOT DISTINCT FROM NEW.BODEGA
        AND OLD.FECHAMOVIMIENTO IS NOT DISTINCT FROM NEW.FECHAMOVIMIENTO
        AND OLD.CANTIDAD IS NOT DISTINCT FROM NEW.CANTIDAD AND VALORVIEJO = VALORNUEVO) THEN EXIT;
  IF (NOT INSERTING) THEN
    EXECUTE PROCEDURE SALDOSPERIODO_SUMAR (OLD.EMPRESA, OLD.PRODUCTO, COALESCE(OLD.BODEGA, -1),
                                           OLD.FECHAMOVIMIENTO, -COALESCE(OLD.CANTIDAD, 0), -VALORVIEJO);
  IF (NOT DELETING) THEN
    EXECUTE PROCEDURE SALDOSPERIODO_SUMAR (NEW.EMPRESA, NEW.PRODUCTO, COALESCE(NEW.BODEGA, -1),
                                           NEW.FECHAMOVIMIENTO, COALESCE(NEW.CANTIDAD, 0), VALORNUEVO);
END^

-- A re-dated header re-dates its lines. During a renumbering they are under the old key until the
-- cascade has carried them and under the new key afterwards, so both keys are written.
CREATE TRIGGER MOVIMIENTO_FECHALINEAS FOR MOVIMIENTO
ACTIVE AFTER UPDATE POSITION 1
AS
BEGIN
  IF (OLD.FECHA IS NOT DISTINCT FROM NEW.FECHA) THEN EXIT;
  UPDATE MOVIMIENTODETALLE SET FECHAMOVIMIENTO = NEW.FECHA
   WHERE EMPRESA = OLD.EMPRESA AND DOCUMENTO = OLD.DOCUMENTO AND CONSECUTIVO = OLD.CONSECUTIVO;
  IF (OLD.EMPRESA <> NEW.EMPRESA OR OLD.DOCUMENTO <> NEW.DOCUMENTO
      OR OLD.CONSECUTIVO <> NEW.CONSECUTIVO) THEN
    UPDATE MOVIMIENTODETALLE SET FECHAMOVIMIENTO = NEW.FECHA
     WHERE EMPRESA = NEW.EMPRESA AND DOCUMENTO = NEW.DOCUMENTO AND CONSECUTIVO = NEW.CONSECUTIVO;
END^

SET TERM ; ^
