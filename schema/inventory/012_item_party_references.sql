-- Inventory database, schema version 12: the checks before an item or a third party is deleted, and
-- the correction of a wrong NIT in the movement headers, read through indexes.
--
-- An item is still named by lines, purchase-order lines, count cards and scans, point-of-sale lines,
-- other items' sub-item lists and its suppliers; a third party by headers, purchase orders,
-- point-of-sale headers, item suppliers and other third parties' PADRE. Each check is one
-- "SELECT FIRST 1 1 ... WHERE column = ?"; the columns whose index led with the company need one of
-- their own. The NIT correction updates every header of one CLIENTE, across companies.

CREATE INDEX IX_MOV_CLIENTE ON MOVIMIENTO (CLIENTE);
CREATE INDEX IX_POSMOV_CLIENTE ON POSMOVIMIENTO (CLIENTE);
CREATE INDEX IX_ORDENCOMPRA_PROVEEDOR ON ORDENCOMPRA (PROVEEDOR);
CREATE INDEX IX_ORDCOMPRADET_PRODUCTO ON ORDENCOMPRADETALLE (PRODUCTO);
CREATE INDEX IX_TARJETAS_PRODUCTO ON TARJETASINVENTARIO (PRODUCTO);
CREATE INDEX IX_TOMAINVENTARIO_PRODUCTO ON TOMAINVENTARIO (PRODUCTO);
CREATE INDEX IX_PRODUCTOSSUB_SUBPRODUCTO ON PRODUCTOSSUB (SUBPRODUCTO);
CREATE INDEX IX_PRODPROVEEDOR_PROVEEDOR ON PRODUCTOSPROVEEDOR (PROVEEDOR);
CREATE INDEX IX_PROVEEDORES_PADRE ON PROVEEDORES (PADRE);
