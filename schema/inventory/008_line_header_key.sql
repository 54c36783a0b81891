-- Inventory database, schema version 8: every line belongs to a header.
--
-- MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO) is a foreign key to MOVIMIENTO. A line cannot
-- be written before its header nor moved to a document that does not exist, and a header that still
-- has lines cannot be deleted. Renumbering a header carries its lines along (ON UPDATE CASCADE).
--
-- With the key in place the balances that read only the lines (SALDOS, SALDOSBODEGA, SALDOSXGRUPO1)
-- count exactly the lines that the views joined with the header count, so two balance reports of the
-- same item agree. They stay without the join: SALDOSBODEGA is read on every line post.
--
-- Lines that had no header before this version get a stand-in header rather than being deleted:
-- dated the day of the upgrade, so that every balance, dated or not, counts the same lines from then
-- on; with the warehouse of the lines, status G (open, as a new header) and an OBSERVACIONES text
-- users can search for and review.

SET TERM ^ ;

-- A line counts at its header's date. An update that changes only the key of a line whose old
-- header is no longer there is the cascade of a renumbered header: the header's trigger accounts
-- for that (whichever fires first), so the line changes nothing here.
CREATE OR ALTER TRIGGER MOVIMIENTODETALLE_ENTRADAS FOR MOVIMIENTODETALLE
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (UPDATING) THEN
    IF (OLD.PRODUCTO = NEW.PRODUCTO AND OLD.CANTIDAD IS NOT DISTINCT FROM NEW.CANTIDAD
        AND OLD.SUBTOTAL IS NOT DISTINCT FROM NEW.SUBTOTAL) THEN
    BEGIN
      IF (OLD.EMPRESA = NEW.EMPRESA AND OLD.DOCUMENTO = NEW.DOCUMENTO
          AND OLD.CONSECUTIVO = NEW.CONSECUTIVO) THEN EXIT;
      IF (NOT EXISTS (SELECT 1 FROM MOVIMIENTO
                       WHERE EMPRESA = OLD.EMPRESA AND DOCUMENTO = OLD.DOCUMENTO
                         AND CONSECUTIVO = OLD.CONSECUTIVO)) THEN EXIT;
    END
  IF (NOT INSERTING AND OLD.CANTIDAD > 0) THEN
    EXECUTE PROCEDURE ENTRADASPRODUCTO_LINEA (OLD.EMPRESA, OLD.DOCUMENTO, OLD.CONSECUTIVO, OLD.PRODUCTO,
                                              -OLD.CANTIDAD, -COALESCE(OLD.SUBTOTAL, 0));
  IF (NOT DELETING AND NEW.CANTIDAD > 0) THEN
    EXECUTE PROCEDURE ENTRADASPRODUCTO_LINEA (NEW.EMPRESA, NEW.DOCUMENTO, NEW.CONSECUTIVO, NEW.PRODUCTO,
                                              NEW.CANTIDAD, COALESCE(NEW.SUBTOTAL, 0));
END^

-- A header's key change alone moves nothing: its lines keep counting at the same date, under
-- whichever key they hold. A date change moves the document's entry lines from the old date to the
-- new one; during a renumbering they are under the old key until the cascade has carried them and
-- under the new key afterwards, so both keys are looked at (only one holds them).
CREATE OR ALTER TRIGGER MOVIMIENTO_ENTRADAS FOR MOVIMIENTO
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (INSERTING) THEN
    EXECUTE PROCEDURE ENTRADASPRODUCTO_DOCUMENTO (NEW.EMPRESA, NEW.DOCUMENTO, NEW.CONSECUTIVO,
                                                  NEW.FECHA, 1);
  ELSE IF (DELETING) THEN
    EXECUTE PROCEDURE ENTRADASPRODUCTO_DOCUMENTO (OLD.EMPRESA, OLD.DOCUMENTO, OLD.CONSECUTIVO,
                                                  OLD.FECHA, -1);
  ELSE IF (OLD.FECHA IS DISTINCT FROM NEW.FECHA) THEN
  BEGIN
    EXECUTE PROCEDURE ENTRADASPRODUCTO_DOCUMENTO (OLD.EMPRESA, OLD.DOCUMENTO, OLD.CONSECUTIVO,
                                                  OLD.FECHA, -1);
    EXECUTE PROCEDURE ENTRADASPRODUCTO_DOCUMENTO (OLD.EMPRESA, OLD.DOCUMENTO, OLD.CONSECUTIVO,
                                                  NEW.FECHA, 1);
    IF (OLD.EMPRESA <> NEW.EMPRESA OR OLD.DOCUMENTO <> NEW.DOCUMENTO
        OR OLD.CONSECUTIVO <> NEW.CONSECUTIVO) THEN
    BEGIN
      EXECUTE PROCEDURE ENTRADASPRODUCTO_DOCUMENTO (NEW.EMPRESA, NEW.DOCUMENTO, NEW.CONSECUTIVO,
                                                    OLD.FECHA, -1);
      EXECUTE PROCEDURE ENTRADASPRODUCTO_DOCUMENTO (NEW.EMPRESA, NEW.DOCUMENTO, NEW.CONSECUTIVO,
                                                    NEW.FECHA, 1);
    END
  END
END^

SET TERM ; ^

-- Stand-in headers for lines that have none. Inserting a header counts its entry lines in
-- ENTRADASPRODUCTO at the header's date, as for any header.
INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, STATUS, OBSERVACIONES)
SELECT D.EMPRESA, D.DOCUMENTO, D.CONSECUTIVO, COALESCE(MIN(D.BODEGA), 0), CAST(CURRENT_DATE AS TIMESTAMP),
       'G', 'Encabezado recreado al actualizar la base de datos para líneas que no tenían encabezado; '
            || 'revise el documento'
  FROM MOVIMIENTODETALLE D
 WHERE NOT EXISTS (SELECT 1 FROM MOVIMIENTO M
                    WHERE M.EMPRESA = D.EMPRESA AND M.DOCUMENTO = D.DOCUMENTO
                      AND M.CONSECUTIVO = D.CONSECUTIVO)
 GROUP BY D.EMPRESA, D.DOCUMENTO, D.CONSECUTIVO;

-- No ON DELETE action: a header with lines is refused a delete.
ALTER TABLE MOVIMIENTODETALLE ADD CONSTRAINT FK_MOVIMIENTODETALLE_MOVIMIENTO
    FOREIGN KEY (EMPRESA, DOCUMENTO, CONSECUTIVO)
    REFERENCES MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO)
    ON UPDATE CASCADE;
