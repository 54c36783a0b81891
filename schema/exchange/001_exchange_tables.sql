-- Exchange database, schema version 1: what head office and the branches pass to each other. Purchase
-- orders travel with the items, groups, sub-groups and third parties they name; warehouse documents
-- travel with their lines. Each table has the name, columns and key of the inventory table it carries,
-- so a row is copied column for column. There are no triggers, views or foreign keys: nothing is
-- computed here. Its version is kept in INTERCAMBIO_SCHEMA_VERSION, which is also what tells an
-- exchange database from an inventory or a ledger.

CREATE TABLE GRUPOS (
    GRUPO                   CHAR(2) NOT NULL,
    NOMBRE                  CHAR(40),
    CONSTRAINT PK_GRUPOS PRIMARY KEY (GRUPO)
);

CREATE TABLE SUBGRUPOS (
    SUBGRUPO                INTEGER NOT NULL,
    NOMBRE                  CHAR(40),
    CUENTA                  CHAR(16),
    MODELO                  VARCHAR(10),
    CONSTRAINT PK_SUBGRUPOS PRIMARY KEY (SUBGRUPO)
);

CREATE TABLE PRODUCTOS (
    CODIGO                  CHAR(12) NOT NULL,
    GRUPO                   CHAR(2) NOT NULL,
    SUBGRUPO                INTEGER NOT NULL,
    PRODUCTO                INTEGER NOT NULL,
    REFERENCIA              CHAR(20),
    NOMBRE                  CHAR(40),
    UNIDAD                  CHAR(2) NOT NULL,   -- unit of entry
    UNIDADS                 CHAR(2),            -- unit of issue
    UNIDADALMACEN           CHAR(2),
    VALORUNIDAD             DOUBLE PRECISION,   -- sale price
    CANTIDADSTOK            DOUBLE PRECISION,
    CANTIDADMINIMA          DOUBLE PRECISION,
    CANTIDADMAXIMA          DOUBLE PRECISION,
    PUNTOPEDIDO             DOUBLE PRECISION,
    ULTIMOPROVEEDOR         DOUBLE PRECISION,   -- NIT
    VALORPROMEDIO           DOUBLE PRECISION,   -- weighted average cost
    VALORIVA                DOUBLE PRECISION,   -- VAT percentage
    PRECIOCOMPRA            DOUBLE PRECISION,
    PRECIOMASIVA            CHAR(1),
    CANTIDADEMPACADA        DOUBLE PRECISION,
    CODIGOBARRAS            CHAR(25),
    TITULO                  CHAR(80),
    AUTOR                   CHAR(80),
    EDITORIAL               CHAR(80),
    TEMA                    CHAR(80),
    LOTE                    CHAR(40),
    AJUSTAINFLACION         CHAR(1),
    CUENTACONTABLE          CHAR(16),
    CUENTACONTABLEC         CHAR(16),
    CUENTACONTABLEV         CHAR(16),
    CUENTACONTABLEV1        CHAR(16),
    CUENTACONTABLEIVAC      CHAR(16),
    CUENTACONTABLEIVAV      CHAR(16),
    CUENTACONTABLECOSTO     CHAR(16),
    PROSACUENTADB           CHAR(16),
    PROSACUENTACR           CHAR(16),
    PROENCUENTADB           CHAR(16),
    PROENCUENTACR           CHAR(16),
    SALMCUENTADB            CHAR(16),
    SALMCUENTACR            CHAR(16),
    VALORUNIDADM            DOUBLE PRECISION,
    VALORUNIDADE            DOUBLE PRECISION,
    SOLICITAR               DOUBLE PRECISION,
    SOLICITARAQUIEN         DOUBLE PRECISION,   -- NIT
    CONSTRAINT PK_PRODUCTOS PRIMARY KEY (PRODUCTO)
);

CREATE TABLE PROVEEDORES (
    NIT                     DOUBLE PRECISION NOT NULL,
    DV                      CHAR(1),
    TIPOTERCERO             CHAR(1),
    CLASETERCERO            CHAR(1),
    NOMBRE                  CHAR(40),
    CONTACTO                CHAR(40),
    DIRECCION               CHAR(40),
    TELEFONO                CHAR(20),
    FAX                     CHAR(10),
    CIUDAD                  CHAR(20),
    PAIS                    CHAR(20),
    EMAIL                   CHAR(60),
    CUPOCREDITO             DOUBLE PRECISION,
    CUPO                    DOUBLE PRECISION,
    AUTERRETENEDOR          CHAR(1),
    ICA                     CHAR(1),
    FECHACUMPLEANOS         CHAR(5),
    FECHANACIMIENTO         TIMESTAMP,
    NOTA                    CHAR(160),
    ZONA                    CHAR(5),
    SUBZONA                 CHAR(5),
    VENDEDOR                CHAR(5),
    COBRADOR                CHAR(5),
    SUPERVISOR              CHAR(5),
    CUENTACONTABLEC         CHAR(16),
    CUENTACONTABLEV         CHAR(16),
    PADRE                   DOUBLE PRECISION,
    ABUELO                  DOUBLE PRECISION,
    BLOQUEO                 CHAR(1),
    CLASECLIENTE            CHAR(2),
    CONDICION               CHAR(2),
    DESCUENTOAUT            DOUBLE PRECISION,
    CONSTRAINT PK_PROVEEDORES PRIMARY KEY (NIT)
);

CREATE TABLE ORDENCOMPRA (
    EMPRESA                 CHAR(5) NOT NULL,
    CONSECUTIVO             INTEGER NOT NULL,
    PROVEEDOR               DOUBLE PRECISION,   -- NIT of the supplier
    FECHA                   TIMESTAMP,
    VENDEDOR                CHAR(40),
    SOLICITADOPOR           CHAR(40),
    OBESERVACIONES          CHAR(160),
    STATUS                  CHAR(1),
    FECHAENTREGA            TIMESTAMP,
    SUBTOTAL                DOUBLE PRECISION,
    DESCUENTO               DOUBLE PRECISION,
    IVA                     DOUBLE PRECISION,
    FLETES                  DOUBLE PRECISION,
    SEGUROS                 DOUBLE PRECISION,
    NETO                    DOUBLE PRECISION,
    REQUISICION             INTEGER,
    CENTROCOSTOS            CHAR(6),
    CEDULAELABORA           DOUBLE PRECISION,
    FECHAELABORA            TIMESTAMP,
    CEDULAAPRUEBA           DOUBLE PRECISION,
    FECHAAPRUEBA            TIMESTAMP,
    CCP                     INTEGER,
    CONSTRAINT PK_ORDENCOMPRA PRIMARY KEY (EMPRESA, CONSECUTIVO)
);

CREATE TABLE ORDENCOMPRADETALLE (
    EMPRESA                 CHAR(5) NOT NULL,
    CONSECUTIVO             INTEGER NOT NULL,
    LINEA                   INTEGER NOT NULL,
    PRODUCTO                INTEGER,
    CANTIDAD                DOUBLE PRECISION,
    RECIBIDA                DOUBLE PRECISION,
    OBESERVACIONES          CHAR(40),
    STATUS                  CHAR(1),
    PRECIOUNIDAD            DOUBLE PRECISION,
    DESCUENTO               DOUBLE PRECISION,
    SUBTOTAL                DOUBLE PRECISION,
    IVA                     DOUBLE PRECISION,
    VALORIVA                DOUBLE PRECISION,
    VALORDESCUENTO          DOUBLE PRECISION,
    UNIDADCOMPRA            CHAR(2),
    MASOBS                  CHAR(60),
    CONSTRAINT PK_ORDENCOMPRADETALLE PRIMARY KEY (EMPRESA, CONSECUTIVO, LINEA)
);

CREATE TABLE MOVIMIENTO (
    EMPRESA                 CHAR(5) NOT NULL,
    DOCUMENTO               CHAR(5) NOT NULL,
    CONSECUTIVO             INTEGER NOT NULL,
    BODEGA                  INTEGER NOT NULL,
    FECHA                   TIMESTAMP,          -- every date filter uses this
    CLIENTE                 DOUBLE PRECISION,   -- NIT of the third party
    ORDENCOMPRASALIDA       INTEGER,            -- purchase order received against
    REMISION                INTEGER,
    FACTURA                 INTEGER,
    STATUS                  CHAR(1),            -- G created, L loaded, C closed, A active
    OBSERVACIONES           VARCHAR(160),
    SUBTOTAL                DOUBLE PRECISION,
    DESCUENTO               DOUBLE PRECISION,
    IVA                     DOUBLE PRECISION,
    NETO                    DOUBLE PRECISION,
    VENDEDOR                DOUBLE PRECISION,
    PLAZO                   INTEGER,
    SOLICITADOPOR           VARCHAR(60),
    FLETE                   DOUBLE PRECISION,
    DESPACHARA              VARCHAR(60),
    TERMINOS                VARCHAR(60),
    FORMAPAGO               VARCHAR(60),
    RETENCION               DOUBLE PRECISION,
    RETEICA                 DOUBLE PRECISION,
    RETEIVA                 DOUBLE PRECISION,
    MONEDA                  CHAR(5),
    TASA                    DOUBLE PRECISION,
    FECHAFACTURA            TIMESTAMP,
    RETENCION2              DOUBLE PRECISION,
    VENDEDEDOR              DOUBLE PRECISION,   -- unused second seller column, name kept as is
    CONSTRAINT PK_MOVIMIENTO PRIMARY KEY (EMPRESA, DOCUMENTO, CONSECUTIVO)
);

CREATE TABLE MOVIMIENTODETALLE (
    EMPRESA                 CHAR(5) NOT NULL,
    DOCUMENTO               CHAR(5) NOT NULL,
    CONSECUTIVO             INTEGER NOT NULL,
    LINEA                   INTEGER NOT NULL,
    PRODUCTO                INTEGER NOT NULL,
    CENTROCOSTOS            CHAR(6),
    CANTIDAD                DOUBLE PRECISION,   -- signed by its effect on stock
    PRECIOUNIDAD            DOUBLE PRECISION,
    PORCENTAJEDESCUENTO     DOUBLE PRECISION,
    VALORDESCUENTO          DOUBLE PRECISION,
    IVA                     DOUBLE PRECISION,   -- VAT percentage
    VALORIVA                DOUBLE PRECISION,
    SUBTOTAL                DOUBLE PRECISION,   -- never negative
    BODEGA                  INTEGER,
    DESCUENTO               DOUBLE PRECISION,   -- discount percentage
    UNIDADMOVIMIENTO        CHAR(2),
    UNIDADCOMPRA            CHAR(2),
    CANTIDADRECIBIDA        DOUBLE PRECISION,
    OBSERVACION             VARCHAR(60),
    SUBPRODUCTO             INTEGER,
    COSTO                   DOUBLE PRECISION,   -- unit cost when the line was posted
    FECHAMOVIMIENTO         TIMESTAMP,          -- the header's date, as the inventory keeps it
    CONSTRAINT PK_MOVIMIENTODETALLE PRIMARY KEY (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA)
);

-- Orders are listed by number and their lines read by order; documents are read by company and number.
CREATE INDEX IX_INT_MOVIMIENTO_EMPRESA ON MOVIMIENTO (EMPRESA, CONSECUTIVO);

-- The branches and head office open the exchange as ALMACENES.
GRANT ALL ON GRUPOS TO USER ALMACENES;
GRANT ALL ON SUBGRUPOS TO USER ALMACENES;
GRANT ALL ON PRODUCTOS TO USER ALMACENES;
GRANT ALL ON PROVEEDORES TO USER ALMACENES;
GRANT ALL ON ORDENCOMPRA TO USER ALMACENES;
GRANT ALL ON ORDENCOMPRADETALLE TO USER ALMACENES;
GRANT ALL ON MOVIMIENTO TO USER ALMACENES;
GRANT ALL ON MOVIMIENTODETALLE TO USER ALMACENES;
GRANT SELECT ON INTERCAMBIO_SCHEMA_VERSION TO USER ALMACENES;
