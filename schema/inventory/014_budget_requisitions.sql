-- Inventory database, schema version 14: the materials budget and the requisitions the purchase
-- committee passes.
--
-- A budget plan (PRESUPUESTOPLAN) gives a company's year its kind of period, which is also the number
-- of periods: 12, 24, 52, 53 (365 is accepted by the rules, not offered by the window). The calendar
-- (PRESUPUESTOCONTROL) holds each period's first and last day and the fortnight, month and quarter it
-- belongs to. Budget lines (PRESUPUESTO) hold a quantity per cost centre, item code and period; the
-- valuation fills VALOR and VALORINCREMENTADO, the latter after the quarterly increases per item group
-- (INCREMENTOS, shared by every company and year).
--
-- A requisition (COMITECOMPRAS) asks for goods for one cost centre; each of its lines
-- (COMITECOMPRASDETALLE) keeps the quantity of every stage beside the current one. PRESUPUESTO on the
-- header is the cost centre's remaining budget stored at the header's last save; VALORCOMPRA is the sum
-- of its lines' SUBTOTAL, kept by triggers for every writer, so that the remaining budget adds up a
-- cost centre's headers rather than every line it ever asked for.
-- COMITECOMPRASDETALLEP holds quotations per line and supplier; nothing writes it yet.

CREATE TABLE PRESUPUESTOPLAN (
    EMPRESA                 CHAR(5) NOT NULL,
    ANO                     INTEGER NOT NULL,
    ITEM                    INTEGER NOT NULL,
    CONSTRAINT PK_PRESUPUESTOPLAN PRIMARY KEY (EMPRESA, ANO)
);

CREATE TABLE PRESUPUESTOCONTROL (
    EMPRESA                 CHAR(5) NOT NULL,
    ANO                     INTEGER NOT NULL,
    ITEM                    INTEGER NOT NULL,
    FECHAINICIO             TIMESTAMP,
    FECHAFINAL              TIMESTAMP,
    PERIODOQUINCENAL        INTEGER,
    PERIODOMENSUAL          INTEGER,
    TRIMESTRE               INTEGER,
    INCREMENTO              DOUBLE PRECISION,
    CONSTRAINT PK_PRESUPUESTOCONTROL PRIMARY KEY (EMPRESA, ANO, ITEM)
);

CREATE TABLE PRESUPUESTO (
    EMPRESA                 CHAR(5) NOT NULL,
    ANO                     INTEGER NOT NULL,
    CENTROCOSTO             CHAR(6) NOT NULL,
    CODIGO                  CHAR(12) NOT NULL,
    ITEM                    INTEGER NOT NULL,
    CANTIDAD                DOUBLE PRECISION,
    VALORUNIDAD             DOUBLE PRECISION,
    VALOR                   DOUBLE PRECISION,
    VALORINCREMENTADO       DOUBLE PRECISION,
    CANTIDADREAL            DOUBLE PRECISION,
    VALORREAL               DOUBLE PRECISION,
    CONSTRAINT PK_PRESUPUESTO PRIMARY KEY (EMPRESA, ANO, CENTROCOSTO, CODIGO, ITEM)
);

-- The requisition's budget print sums one item's budget of one period over every cost centre, and
-- one period's budget of every item of a group.
CREATE INDEX IX_PRESUPUESTO_CODIGO_ITEM ON PRESUPUESTO (EMPRESA, ANO, CODIGO, ITEM);
CREATE INDEX IX_PRESUPUESTO_ITEM ON PRESUPUESTO (EMPRESA, ANO, ITEM);

CREATE TABLE INCREMENTOS (
    GRUPO                   CHAR(2) NOT NULL,
    TRIMESTRE               INTEGER NOT NULL,
    VALOR                   DOUBLE PRECISION,
    CONSTRAINT PK_INCREMENTOS PRIMARY KEY (GRUPO, TRIMESTRE)
);

-- One row per budgeted cost centre and item code of a year, with their names; a cost centre or item
-- deleted since still lists, without its name.
CREATE VIEW PRESUPUESTOBASE (EMPRESA, ANO, CENTROCOSTO, CODIGO, NOMBRECOSTO, NOMBREPRODUCTO) AS
SELECT B.EMPRESA, B.ANO, B.CENTROCOSTO, B.CODIGO, C.NOMBRE, P.NOMBRE
FROM (SELECT EMPRESA, ANO, CENTROCOSTO, CODIGO FROM PRESUPUESTO
      GROUP BY EMPRESA, ANO, CENTROCOSTO, CODIGO) B
LEFT JOIN CENTROCOSTOS C ON C.CENTROCOSTO = B.CENTROCOSTO
LEFT JOIN PRODUCTOS P ON P.CODIGO = B.CODIGO;

CREATE TABLE COMITECOMPRAS (
    EMPRESA                 CHAR(5) NOT NULL,
    CONSECUTIVO             INTEGER NOT NULL,
    FECHA                   TIMESTAMP,
    OBSERVACIONES           BLOB SUB_TYPE TEXT,
    PRESUPUESTO             DOUBLE PRECISION,
    CENTROCOSTO             CHAR(6),
    SEDE                    CHAR(60),
    DIRECCION               CHAR(60),
    MAIL                    CHAR(60),
    TELEFONO                CHAR(20),
    CEDULASOLICITA          DOUBLE PRECISION,
    FECHASOLICITA           TIMESTAMP,
    CEDULARESIDENTE         DOUBLE PRECISION,
    FECHARESIDENTE          TIMESTAMP,
    CEDULAINGENIERO         DOUBLE PRECISION,
    FECHAINGENIERO          TIMESTAMP,
    CEDULAFINANCIERO        DOUBLE PRECISION,
    FECHAFINANCIERO         TIMESTAMP,
    STATUS                  CHAR(1),
    VALORCOMPRA             DOUBLE PRECISION DEFAULT 0 NOT NULL,
    CONSTRAINT PK_COMITECOMPRAS PRIMARY KEY (EMPRESA, CONSECUTIVO)
);

-- The remaining budget sums the lines of a cost centre's requisitions up to a date.
CREATE INDEX IX_COMITECOMPRAS_CENTRO_FECHA ON COMITECOMPRAS (EMPRESA, CENTROCOSTO, FECHA);

CREATE TABLE COMITECOMPRASDETALLE (
    EMPRESA                 CHAR(5) NOT NULL,
    CONSECUTIVO             INTEGER NOT NULL,
    LINEA                   INTEGER NOT NULL,
    PRODUCTO                INTEGER NOT NULL,
    UNIDADCOMPRA            CHAR(2),
    CANTIDAD                DOUBLE PRECISION,
    PRECIOUNIDAD            DOUBLE PRECISION,
    SUBTOTAL                DOUBLE PRECISION,
    CANTIDADSOLICITUD       DOUBLE PRECISION,
    CANTIDADRESIDENTE       DOUBLE PRECISION,
    CANTIDADINGENIERO       DOUBLE PRECISION,
    CANTIDADFINANCIERO      DOUBLE PRECISION,
    SUBPRODUCTO             INTEGER,
    STATUS                  CHAR(1),
    CONSTRAINT PK_COMITECOMPRASDETALLE PRIMARY KEY (EMPRESA, CONSECUTIVO, LINEA)
);

SET TERM ^ ;

CREATE TRIGGER COMITECOMPRASDETALLE_TOTAL FOR COMITECOMPRASDETALLE
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (UPDATING AND OLD.EMPRESA = NEW.EMPRESA AND OLD.CONSECUTIVO = NEW.CONSECUTIVO
      AND OLD.SUBTOTAL IS NOT DISTINCT FROM NEW.SUBTOTAL) THEN EXIT;
  IF (NOT INSERTING) THEN
    UPDATE COMITECOMPRAS SET VALORCOMPRA = VALORCOMPRA - COALESCE(OLD.SUBTOTAL, 0)
     WHERE EMPRESA = OLD.EMPRESA AND CONSECUTIVO = OLD.CONSECUTIVO;
  IF (NOT DELETING) THEN
    UPDATE COMITECOMPRAS SET VALORCOMPRA = VALORCOMPRA + COALESCE(NEW.SUBTOTAL, 0)
     WHERE EMPRESA = NEW.EMPRESA AND CONSECUTIVO = NEW.CONSECUTIVO;
END^

SET TERM ; ^

CREATE TABLE COMITECOMPRASDETALLEP (
    EMPRESA                 CHAR(5) NOT NULL,
    CONSECUTIVO             INTEGER NOT NULL,
    LINEA                   INTEGER NOT NULL,
    PRODUCTO                INTEGER,
    PROVEEDOR               DOUBLE PRECISION NOT NULL,
    PRECIOUNIDAD            DOUBLE PRECISION,
    CANTIDAD                DOUBLE PRECISION,
    STATUS                  CHAR(1),
    CONSTRAINT PK_COMITECOMPRASDETALLEP PRIMARY KEY (EMPRESA, CONSECUTIVO, LINEA, PROVEEDOR)
);

-- The delete of a requisition asks whether an order of its company names it.
CREATE INDEX IX_ORDENCOMPRA_REQUISICION ON ORDENCOMPRA (EMPRESA, REQUISICION);
