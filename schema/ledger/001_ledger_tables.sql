-- Stand-in ledger, schema version 1: the tables of the accounting product that the postings write and
-- read, with the columns they touch and nothing more, so that postings can be tried without that
-- product. Its version is kept in LEDGER_SCHEMA_VERSION, apart from an inventory database's.
--
-- Only key columns are NOT NULL; there are no foreign keys and no triggers. A voucher is its header's
-- key, and its lines carry that key plus ITEM, so a header cannot be inserted twice and deleting by
-- the key removes an earlier posting whole.

-- Voucher header.
CREATE TABLE COMPROBANTECONTABLE (
    CODIGOCOMPANIA          CHAR(5) NOT NULL,
    CODIGOTIPOCOMPROBANTE   CHAR(10) NOT NULL,
    NUMEROCOMPROBANTE       INTEGER NOT NULL,
    FECHA                   TIMESTAMP,
    VALORDB                 DOUBLE PRECISION,
    VALORCR                 DOUBLE PRECISION,
    DESCRIPCION             VARCHAR(120),
    CONSTRAINT PK_COMPROBANTECONTABLE PRIMARY KEY (CODIGOCOMPANIA, CODIGOTIPOCOMPROBANTE, NUMEROCOMPROBANTE)
);

-- Voucher line. TIPO is D (debit) or C (credit).
CREATE TABLE MOVIMIENTOCONTABLE (
    CODIGOCOMPANIA          CHAR(5) NOT NULL,
    CODIGOTIPOCOMPROBANTE   CHAR(10) NOT NULL,
    NUMEROCOMPROBANTE       INTEGER NOT NULL,
    FECHA                   TIMESTAMP,
    ITEM                    SMALLINT NOT NULL,
    CUENTA                  CHAR(15),
    TIPO                    CHAR(1),
    VALOR                   DOUBLE PRECISION,
    DETALLE                 VARCHAR(120),
    DOCUMENTO               CHAR(10),
    DOCUMENTO1              CHAR(10),
    NIT                     DOUBLE PRECISION,
    CODIGOCENTROCOSTO       CHAR(6),
    CODIGOMONEDA            CHAR(5),
    CODIGOUSUARIO           INTEGER,
    PLACA                   CHAR(10),
    FECHAGRABACION          TIMESTAMP,
    FECHAVENCIMIENTO        TIMESTAMP,
    CONSTRAINT PK_MOVIMIENTOCONTABLE PRIMARY KEY (CODIGOCOMPANIA, CODIGOTIPOCOMPROBANTE, NUMEROCOMPROBANTE, ITEM)
);

-- Payables. NUMEROCOTAS is spelled as the accounting product spells it.
CREATE TABLE CXP (
    CONSECUTIVO             INTEGER,
    CODIGOCOMPANIA          CHAR(5),
    NUMERODOCUMENTO         CHAR(20),
    NUMEROCOTAS             INTEGER,
    VALOR                   DOUBLE PRECISION,
    VALORCUOTA              DOUBLE PRECISION,
    SALDO                   DOUBLE PRECISION,
    FECHAVENCIMIENTO        TIMESTAMP,
    FECHAPAGO               TIMESTAMP,
    CODIGOTIPODOCUMENTO     CHAR(10),
    CUENTACAUSADA           CHAR(15),
    IVA                     DOUBLE PRECISION,
    DESCUENTO               DOUBLE PRECISION,
    RETENCIONES             DOUBLE PRECISION,
    RETENCIONIVA            DOUBLE PRECISION,
    RETENCIONICA            DOUBLE PRECISION,
    CAUSADO                 CHAR(1),
    PAGADO                  CHAR(1),
    NC                      CHAR(1),
    CUENTADS                CHAR(15),
    CODIGOPRODUCTO          CHAR(15),
    CODIGOCENTROCOSTO       CHAR(6),
    NITAUTORIZACION         DOUBLE PRECISION,
    NIT                     DOUBLE PRECISION,
    DETALLE                 VARCHAR(120),
    CUENTADB                CHAR(15),
    CUENTACR                CHAR(15)
);

-- A document's payable is found by company, voucher type and document number.
CREATE INDEX IX_CXP_DOCUMENTO ON CXP (CODIGOCOMPANIA, CODIGOTIPODOCUMENTO, CONSECUTIVO);

-- Receivables.
CREATE TABLE CXC (
    CONSECUTIVO             INTEGER,
    CODIGOCOMPANIA          CHAR(5),
    CODIGOTIPODOCUMENTO     CHAR(10),
    NUMERODOCUMENTO         CHAR(20),
    VALOR                   DOUBLE PRECISION,
    APAGAR                  DOUBLE PRECISION,
    FECHA                   TIMESTAMP,
    FECHAGRABACION          TIMESTAMP,
    FECHAVENCIMIENTO        TIMESTAMP,
    NUMEROCUOTAS            INTEGER,
    CUENTACAUSADA           CHAR(15),
    VENDEDOR                DOUBLE PRECISION,
    NITCLIENTE              DOUBLE PRECISION,
    CODIGOCENTROCOSTO       CHAR(6),
    DETALLE                 VARCHAR(120),
    CAUSADO                 CHAR(1),
    NC                      CHAR(1),
    CODIGOMONEDA            CHAR(5),
    STATUS                  CHAR(1),
    CUENTADB                CHAR(15),
    CUENTACR                CHAR(15)
);

CREATE INDEX IX_CXC_DOCUMENTO ON CXC (CODIGOCOMPANIA, CODIGOTIPODOCUMENTO, CONSECUTIVO);

-- Cash receipts.
CREATE TABLE RC (
    CODIGOCOMPANIA          CHAR(5) NOT NULL,
    CODIGOCAJA              CHAR(5),
    NUMERORECIBOCAJA        INTEGER NOT NULL,
    FECHA                   TIMESTAMP,
    VALOR                   DOUBLE PRECISION,
    NIT                     DOUBLE PRECISION,
    DETALLE                 VARCHAR(120),
    CONSTRAINT PK_RC PRIMARY KEY (CODIGOCOMPANIA, NUMERORECIBOCAJA)
);

-- Third parties of the ledger; TERCERO is the table the re-posting registers them in.
CREATE TABLE TERCEROS (
    NIT                     DOUBLE PRECISION NOT NULL,
    DV                      CHAR(1),
    TIPODOC                 CHAR(2),
    RAZONSOCIAL             CHAR(120),
    DIRECCION               CHAR(120),
    TELEFONO                CHAR(60),
    SUJETORETENCION         CHAR(1),
    CODIGOCIUDAD            INTEGER,
    EMAIL                   VARCHAR(120),
    CONSTRAINT PK_TERCEROS PRIMARY KEY (NIT)
);

CREATE TABLE TERCERO (
    NIT                     DOUBLE PRECISION NOT NULL,
    DV                      CHAR(1),
    TIPODOC                 CHAR(2),
    RAZONSOCIAL             CHAR(120),
    DIRECCION               CHAR(120),
    TELEFONO                CHAR(60),
    SUJETORETENCION         CHAR(1),
    CODIGOCIUDAD            INTEGER,
    EMAIL                   VARCHAR(120),
    CONSTRAINT PK_TERCERO PRIMARY KEY (NIT)
);

-- Account plan and voucher types: read for names only.
CREATE TABLE PLANUNICOCUENTAS (
    CUENTA                  CHAR(15) NOT NULL,
    DESCRIPCION             VARCHAR(120),
    CONSTRAINT PK_PLANUNICOCUENTAS PRIMARY KEY (CUENTA)
);

CREATE TABLE TIPOCOMPROBANTE (
    CODIGOCOMPANIA          CHAR(5) NOT NULL,
    CODIGOTIPOCOMPROBANTE   CHAR(10) NOT NULL,
    DESCRIPCION             VARCHAR(120),
    CONSTRAINT PK_TIPOCOMPROBANTE PRIMARY KEY (CODIGOCOMPANIA, CODIGOTIPOCOMPROBANTE)
);

-- Payments recorded against a receivable: one row per payment, so no key; a receivable's payments
-- are counted by company and document number.
CREATE TABLE CXCABONOS (
    CODIGOCOMPANIA          CHAR(5),
    CONSECUTIVO             INTEGER
);

CREATE INDEX IX_CXCABONOS_DOCUMENTO ON CXCABONOS (CODIGOCOMPANIA, CONSECUTIVO);

-- Cities: the ledger keeps a city code where the inventory keeps a city name.
CREATE TABLE CIUDADES (
    CIUDAD                  INTEGER NOT NULL,
    NOMBRE                  CHAR(40),
    DEPARTAMENTO            CHAR(2),
    MUNICIPIO               CHAR(3),
    CONSTRAINT PK_CIUDADES PRIMARY KEY (CIUDAD)
);
