-- Inventory database: the two document types of the point-of-sale load. DOCUMENTOCARGUE is shown by
-- the sales report window; DOCUMENTOFACTURA is the sales type whose invoices that window lists and
-- `facturas-pos` prints. The table holds one row at most: FILA is its key and may only be 1, so a
-- second row is refused by the engine whoever writes it.
CREATE TABLE PARAMETROSVENTAS (
    FILA                    SMALLINT DEFAULT 1 NOT NULL,
    DOCUMENTOCARGUE         CHAR(5),
    DOCUMENTOFACTURA        CHAR(5),
    CONSTRAINT PK_PARAMETROSVENTAS PRIMARY KEY (FILA),
    CONSTRAINT CK_PARAMETROSVENTAS_FILA CHECK (FILA = 1)
);
