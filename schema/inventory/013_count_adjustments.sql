-- Inventory database, schema version 13: what marks a physical count as adjusted.
--
-- The cards carry their own mark (TARJETASINVENTARIO.FECHAAJUSTE). The scans have none, so the
-- adjustment from the scans leaves one row per company here, naming the documents it wrote;
-- preparing the company's cards again removes it, and with it the refusal to adjust once more.
CREATE TABLE AJUSTESTOMA (
    EMPRESA                 CHAR(5) NOT NULL,
    FECHAAJUSTE             TIMESTAMP NOT NULL,
    DESDE                   TIMESTAMP,          -- the scans counted were taken on or after it
    DOCUMENTOSOBRANTES      CHAR(5),
    CONSECUTIVOSOBRANTES    INTEGER,
    DOCUMENTOFALTANTES      CHAR(5),
    CONSECUTIVOFALTANTES    INTEGER,
    CONSTRAINT PK_AJUSTESTOMA PRIMARY KEY (EMPRESA)
);

-- The scans of one company since its cards were prepared.
CREATE INDEX IX_TOMAINVENTARIO_EMP_FECHA ON TOMAINVENTARIO (EMPRESA, FECHA);
