/*
 * Builds and runs the item export query, reads the sale prices of the range in one query, and
 * copies both into a worksheet. sql checks the ticked captions against the fixed choice table and
 * emits their columns in table order. The item number comes first and a constant column comes
 * last. run binds the range and renames that last column to ".". prices groups the price rows by
 * item, and fill writes the header row, then one row per item, with each item's price groups to
 * the right after an empty column.
 */
#include "master/ItemSelection.h"

#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"
#include "platform/numbers/Format.h"
#include "platform/sheet/Worksheet.h"

namespace master {

const std::vector<ItemColumnChoice>& itemColumnChoices() {
    // "Cuentas" adds five columns; every other caption adds one. The table is built once and
    // shared.
    static const std::vector<ItemColumnChoice> choices = {
        {QStringLiteral("Codigo"), {QStringLiteral("CODIGO")}},
        {QStringLiteral("Grupo"), {QStringLiteral("GRUPO")}},
        {QStringLiteral("Sub Grupo"), {QStringLiteral("SUBGRUPO")}},
        {QStringLiteral("Referencia"), {QStringLiteral("REFERENCIA")}},
        {QStringLiteral("Nombre"), {QStringLiteral("NOMBRE")}},
        {QStringLiteral("Unidad Venta"), {QStringLiteral("UNIDAD")}},
        {QStringLiteral("Cantdad Minima"), {QStringLiteral("CANTIDADMINIMA")}},
        {QStringLiteral("Cantdad Maxima"), {QStringLiteral("CANTIDADMAXIMA")}},
        {QStringLiteral("Punto de Pedido"), {QStringLiteral("PUNTOPEDIDO")}},
        {QStringLiteral("Codigo Barras"), {QStringLiteral("CODIGOBARRAS")}},
        {QStringLiteral("Precio"), {QStringLiteral("VALORUNIDAD")}},
        {QStringLiteral("% Iva"), {QStringLiteral("VALORIVA")}},
        {QStringLiteral("Valor sin Iva"), {QStringLiteral("VALORUNIDAD")}},
        {QStringLiteral("Titulo"), {QStringLiteral("TITULO")}},
        {QStringLiteral("Autor o Fabricante"), {QStringLiteral("AUTOR")}},
        {QStringLiteral("Tema"), {QStringLiteral("TEMA")}},
        {QStringLiteral("Lote"), {QStringLiteral("LOTE")}},
        {QStringLiteral("Editorial"), {QStringLiteral("EDITORIAL")}},
        {QStringLiteral("Cantidad Empaque"), {QStringLiteral("CANTIDADEMPACADA")}},
        {QStringLiteral("Cuentas"),
         {QStringLiteral("PROSACUENTADB"), QStringLiteral("PROSACUENTACR"), QStringLiteral("CUENTACONTABLEC"),
          QStringLiteral("CUENTACONTABLE"), QStringLiteral("CUENTACONTABLECOSTO")}},
    };
    return choices;
}

QString ItemSelection::sql(const ItemSelectionRequest& request) {
    // Every caption is checked before the statement is built. Column names reach the SQL only from
    // this table, never as typed.
    for (const QString& caption : request.captions) {
        bool known = false;
        for (const ItemColumnChoice& c : itemColumnChoices())
            known = known || c.caption == caption;
        if (!known) throw db::Refusal(QStringLiteral("No hay una columna \"%1\" para exportar").arg(caption));
    }
    // PRODUCTO is always the first column, which fill relies on to find an item's prices from
    // values[0].
    QString sql = QStringLiteral(" SELECT Productos.PRODUCTO,\n");
    // The fixed order of the boxes, whatever order they were ticked in.
    for (const ItemColumnChoice& c : itemColumnChoices())
        if (request.captions.contains(c.caption))
            for (const QString& column : c.columns)
                sql += QStringLiteral("Productos.%1,\n").arg(column);
    // Each column line ends in a comma, and the constant closes the list. With no captions ticked,
    // the list is just PRODUCTO and '.'.
    sql += QStringLiteral(" '.' \n FROM PRODUCTOS Productos\n"
                          " WHERE Productos.PRODUCTO >= :DESDE AND Productos.PRODUCTO <= :HASTA\n");
    sql += request.alphabetic ? QStringLiteral("ORDER BY Productos.NOMBRE, Productos.PRODUCTO")
                              : QStringLiteral("ORDER BY Productos.PRODUCTO");
    return sql;
}

ItemSelectionResult ItemSelection::run(db::Session& session, const ItemSelectionRequest& request) {
    db::Statement st(session, sql(request));
    st.bind(QStringLiteral("DESDE"), request.from);
    st.bind(QStringLiteral("HASTA"), request.to);
    st.execute();
    ItemSelectionResult out;
    out.columns = st.columnNames();
    // Whatever name the database gives the constant column is replaced, so the header shows ".".
    if (!out.columns.isEmpty()) out.columns.back() = QStringLiteral(".");
    while (st.next())
        out.rows.push_back(st.row().values());
    return out;
}

std::map<qint64, std::vector<SalePrice>> ItemSelection::prices(db::Session& session, qint64 from, qint64 to) {
    std::map<qint64, std::vector<SalePrice>> out;
    db::Statement st(session,
                     QStringLiteral("SELECT PRODUCTO, UNIDAD, CANTIDAD, VALORVENTAMOSTRADOR, "
                                    "VALORVENTAEMPRESA FROM PRODUCTOSVALORVENTA "
                                    "WHERE PRODUCTO >= ? AND PRODUCTO <= ? ORDER BY PRODUCTO, UNIDAD"));
    st.bind(db::Params{from, to});
    st.execute();
    // Ordered by item, then unit, so each item's prices come in unit order; the unit is trimmed.
    while (st.next())
        out[st.value(0).toLongLong()].push_back({st.value(1).toString().trimmed(), st.value(2).toDouble(),
                                                 st.value(3).toDouble(), st.value(4).toDouble()});
    return out;
}

void ItemSelection::fill(const ItemSelectionResult& selection,
                         const std::map<qint64, std::vector<SalePrice>>* prices, sheet::Worksheet& sheet) {
    const int n = int(selection.columns.size());
    // Cells are 1-based: the header goes in row 1 and the items start at row 2.
    for (int c = 0; c < n; ++c)
        sheet.setCell(1, c + 1, selection.columns[c]);
    int row = 2;
    for (const auto& values : selection.rows) {
        // Item values are written as formatted, trimmed text; a row shorter than the header fills
        // only the cells it has.
        for (int c = 0; c < n && c < int(values.size()); ++c)
            sheet.setCell(row, c + 1, numbers::formatValue(values[size_t(c)]).trimmed());
        if (prices && !values.empty()) {
            const auto it = prices->find(values[0].toLongLong());
            if (it != prices->end()) {
                // With four columns, column 5 stays empty, and the price groups take columns 6–8,
                // then 9–11, and so on. Items with no price row get none.
                int column = n + 2;
                for (const SalePrice& p : it->second) {
                    sheet.setCell(row, column,
                                  p.unidad + QStringLiteral(" * ") + numbers::formatValue(p.cantidad));
                    sheet.setCell(row, column + 1, p.mostrador);
                    sheet.setCell(row, column + 2, p.empresa);
                    column += 3;
                }
            }
        }
        ++row;
    }
}

} // namespace master
