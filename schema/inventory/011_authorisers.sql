-- Inventory database, schema version 11: the authorisers who sign requisitions and purchase orders.
--
-- CLAVE holds the code of the user who acts as the authoriser (USUARIOS.CODIGO as plain decimal
-- text): requisitions and purchase orders find the authoriser by that exact text. NIVEL is the
-- approval level; IMPRIMIR is "S" when the authoriser may print, "N" when not. CAJA, COBRA and
-- CAMBIAPRECIO are kept as stored.

CREATE TABLE POSCAJEROS (
    CEDULA                  DOUBLE PRECISION NOT NULL,
    NOMBRE                  CHAR(80),
    CLAVE                   CHAR(10),
    NIVEL                   CHAR(1),
    CAJA                    DOUBLE PRECISION,
    IMPRIMIR                CHAR(1),
    COBRA                   CHAR(1),
    CAMBIAPRECIO            CHAR(1),
    CONSTRAINT PK_POSCAJEROS PRIMARY KEY (CEDULA)
);
