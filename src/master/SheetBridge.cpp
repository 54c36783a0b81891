/*
 * Moves data between spreadsheets and the database: exports movement headers joined to their lines
 * into a worksheet, and imports inventory lines, new items and new third parties from the first
 * sheet of an .xlsx book. Each loader checks every row of the range first and collects reasons per
 * refused row; if any row is refused it writes nothing and returns only those reasons. Otherwise
 * it writes all rows in one transaction, turning the first database failure into a refusal naming
 * the sheet row. writeResults copies the book and adds the per-row texts in one column.
 */
#include "master/SheetBridge.h"

#include "master/ItemPrices.h"
#include "master/ItemRules.h"

#include "movements/DocumentHeaders.h"
#include "movements/DocumentTypes.h"
#include "movements/LineBatch.h"
#include "movements/LineCellRules.h"
#include "movements/LineRules.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"
#include "platform/numbers/Format.h"
#include "platform/sheet/Worksheet.h"
#include "platform/sheet/XlsxReader.h"

#include <QHash>
#include <QSet>
#include <map>

namespace master {

namespace {

// Reads sheet 0 only; a number cell goes through numbers::formatValue so numeric cells yield text
// in the program's number format, any other cell is trimmed text, and an empty cell gives an empty
// string.
QString textOf(const sheet::XlsxReader& book, int row, int column) {
    const QVariant v = book.cell(0, row, column);
    if (v.typeId() == QMetaType::Double) return numbers::formatValue(v);
    return v.toString().trimmed();
}

// A cell as a number: a number cell, or text written with the fixed separators.
std::optional<double> numberOf(const sheet::XlsxReader& book, int row, int column) {
    const QVariant v = book.cell(0, row, column);
    // A number cell is taken as is; anything else goes to numbers::parseNumber, whose empty
    // optional marks a cell that is not a number.
    if (v.typeId() == QMetaType::Double) return v.toDouble();
    return numbers::parseNumber(v.toString());
}

// Columns 1 through `columns` are checked through textOf, so a cell holding only blanks counts as
// empty.
bool emptyRow(const sheet::XlsxReader& book, int row, int columns) {
    for (int c = 1; c <= columns; ++c)
        if (!textOf(book, row, c).isEmpty()) return false;
    return true;
}

// Clamps the requested last row to the sheet: with 120 rows, last 0 or 500 gives 120 and last 50
// gives 50; a book without sheets gives 0, so the loaders' loops do not run.
int lastRow(const sheet::XlsxReader& book, int last) {
    const int rows = book.sheetCount() > 0 ? book.rowCount(0) : 0;
    return last <= 0 || last > rows ? rows : last;
}

} // namespace

// Header captions for copyMovements, one per selected column in the same order; IVA, SUBTOTAL,
// BODEGA and DESCUENTO appear twice, first for the header and then for the line.
const QStringList& movementSheetColumns() {
    static const QStringList columns = {"EMPRESA",
                                        "DOCUMENTO",
                                        "CONSECUTIVO",
                                        "BODEGA",
                                        "FECHA",
                                        "CLIENTE",
                                        "ORDENCOMPRASALIDA",
                                        "REMISION",
                                        "FACTURA",
                                        "STATUS",
                                        "OBSERVACIONES",
                                        "SUBTOTAL",
                                        "DESCUENTO",
                                        "IVA",
                                        "NETO",
                                        "VENDEDOR",
                                        "PLAZO",
                                        "LINEA",
                                        "PRODUCTO",
                                        "CENTROCOSTOS",
                                        "CANTIDAD",
                                        "PRECIOUNIDAD",
                                        "PORCENTAJEDESCUENTO",
                                        "VALORDESCUENTO",
                                        "IVA",
                                        "VALORIVA",
                                        "SUBTOTAL",
                                        "BODEGA",
                                        "DESCUENTO",
                                        "UNIDADMOVIMIENTO",
                                        "UNIDADCOMPRA",
                                        "CANTIDADRECIBIDA",
                                        "OBSERVACION",
                                        "SUBPRODUCTO",
                                        "COSTO"};
    return columns;
}

std::vector<std::pair<QString, QString>> SheetBridge::documentTypes(db::Session& session) {
    std::vector<std::pair<QString, QString>> out;
    for (const db::Row& r :
         session.all(QStringLiteral("SELECT DOCUMENTO, NOMBRE FROM DOCUMENTOS ORDER BY DOCUMENTO")))
        out.emplace_back(r.at(0).toString().trimmed(), r.at(1).toString().trimmed());
    return out;
}

// Fills `sheet` with one row per movement line joined to its header, for one company and document
// type over a date range, and returns the number of data rows, zero when none match.
int SheetBridge::copyMovements(const QString& empresa, const QString& documento, const QDate& desde,
                               const QDate& hasta, sheet::Worksheet& sheet) {
    db::Statement st(
        session_,
        QStringLiteral(
            "SELECT M.EMPRESA, M.DOCUMENTO, M.CONSECUTIVO, M.BODEGA, M.FECHA, M.CLIENTE, "
            "M.ORDENCOMPRASALIDA, M.REMISION, M.FACTURA, M.STATUS, M.OBSERVACIONES, M.SUBTOTAL, "
            "M.DESCUENTO, M.IVA, M.NETO, M.VENDEDOR, M.PLAZO, D.LINEA, D.PRODUCTO, D.CENTROCOSTOS, "
            "D.CANTIDAD, D.PRECIOUNIDAD, D.PORCENTAJEDESCUENTO, D.VALORDESCUENTO, D.IVA, D.VALORIVA, "
            "D.SUBTOTAL, D.BODEGA, D.DESCUENTO, D.UNIDADMOVIMIENTO, D.UNIDADCOMPRA, "
            "D.CANTIDADRECIBIDA, D.OBSERVACION, D.SUBPRODUCTO, D.COSTO "
            "FROM MOVIMIENTO M JOIN MOVIMIENTODETALLE D ON D.EMPRESA = M.EMPRESA "
            "AND D.DOCUMENTO = M.DOCUMENTO AND D.CONSECUTIVO = M.CONSECUTIVO "
            "WHERE M.EMPRESA = ? AND M.DOCUMENTO = ? AND M.FECHA >= ? AND M.FECHA < ? "
            "ORDER BY M.EMPRESA, M.DOCUMENTO, M.CONSECUTIVO, D.LINEA"));
    // The range is half-open on whole days: FECHA from desde at midnight up to but excluding the
    // midnight after hasta, so movements at any time on hasta's day are included.
    st.bind(db::Params{empresa, documento, QDateTime(desde, QTime(0, 0)),
                       QDateTime(hasta.addDays(1), QTime(0, 0))});
    st.execute();
    const QStringList& columns = movementSheetColumns();
    // Row 1 carries the bold captions and data starts on row 2, which is why the count returned is
    // row - 1.
    for (int c = 0; c < columns.size(); ++c)
        sheet.setBold(1, c + 1, columns[c]);
    int row = 1;
    while (st.next()) {
        ++row;
        const auto& values = st.row().values();
        for (int c = 0; c < int(values.size()); ++c) {
            const QVariant& v = values[size_t(c)];
            // Strings are trimmed and date-times get a dd/mm/yyyy cell format; other values are
            // written unchanged.
            sheet.setCell(row, c + 1, v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v,
                          v.typeId() == QMetaType::QDateTime ? QStringLiteral("dd/mm/yyyy") : QString());
        }
    }
    return row - 1;
}

// Refuses the whole load when the document type, company or warehouse does not exist, before any
// sheet row is read. Each sheet row gives a quantity in column 3, an item name in column 4 and a
// price in column 6.
LoadResult SheetBridge::loadInventory(const sheet::XlsxReader& book, int first, int last,
                                      const InventoryLoad& load) {
    LoadResult result;
    const auto type = movements::DocumentType::byCode(session_, load.documento);
    if (!type) throw db::Refusal(QStringLiteral("No existe el tipo de documento %1").arg(load.documento));
    if (!session_.scalar(QStringLiteral("SELECT 1 FROM EMPRESAS WHERE EMPRESA = ?"), {load.empresa})
             .isValid())
        throw db::Refusal(QStringLiteral("No existe la empresa %1").arg(load.empresa));
    if (!session_.scalar(QStringLiteral("SELECT 1 FROM BODEGAS WHERE BODEGA = ?"), {load.bodega}).isValid())
        throw db::Refusal(QStringLiteral("No existe la bodega %1").arg(load.bodega));

    struct Line {
        int row;
        int producto;
        double cantidad, precio;
    };
    std::vector<Line> lines;
    std::vector<RowResult> refused;
    // Every item by its stored name (trailing blanks aside, as the engine compares them), read once: a
    // sheet names thousands of items.
    QHash<QString, std::vector<int>> byName;
    // Names are right-trimmed of spaces only, and several items may share one name; keeping a list
    // per name is what lets a row naming two items be refused rather than posted to either.
    for (const db::Row& r :
         session_.all(QStringLiteral("SELECT NOMBRE, PRODUCTO FROM PRODUCTOS WHERE NOMBRE IS NOT NULL"))) {
        QString stored = r.at(0).toString();
        while (stored.endsWith(QLatin1Char(' ')))
            stored.chop(1);
        byName[stored].push_back(r.at(1).toInt());
    }
    const int end = lastRow(book, last);
    for (int r = std::max(first, 1); r <= end; ++r) {
        // Rows blank in columns 1 to 6 are skipped silently and get no result text.
        if (emptyRow(book, r, 6)) continue;
        const QString name = textOf(book, r, 4);
        const auto cantidad = numberOf(book, r, 3);
        const auto precio = numberOf(book, r, 6);
        QStringList why;
        // A zero quantity is refused with the same text as a non-number; every reason found for
        // the row is joined with "; ", so a bad price and an unknown name are reported together.
        if (!cantidad || *cantidad == 0)
            why << QStringLiteral("la cantidad \"%1\" no es un número").arg(textOf(book, r, 3));
        if (!precio) why << QStringLiteral("el precio \"%1\" no es un número").arg(textOf(book, r, 6));
        const std::vector<int> found = byName.value(name);
        if (found.empty()) why << QStringLiteral("no hay un producto llamado \"%1\"").arg(name);
        if (found.size() > 1) why << QStringLiteral("hay varios productos llamados \"%1\"").arg(name);
        if (!why.isEmpty()) {
            refused.push_back({r, why.join(QStringLiteral("; "))});
            continue;
        }
        // The quantity is stored already signed for the document type by
        // LineCellRules::signedQuantity.
        lines.push_back(
            {r, found.front(), movements::LineCellRules::signedQuantity(*cantidad, *type), *precio});
    }
    // Any refused row ends the load before a transaction opens, and the result carries only the
    // refused rows.
    if (!refused.empty()) {
        result.rows = std::move(refused);
        return result;
    }
    // A range with no lines counts as loaded but creates no document and sets no count or number.
    if (lines.empty()) {
        result.loaded = true;
        return result;
    }
    db::Transaction tx(session_);
    movements::NewHeader header;
    header.empresa = load.empresa;
    header.documento = load.documento;
    header.bodega = load.bodega;
    header.fecha = load.fecha;
    header.cliente = load.tercero;
    // The header is written inside the same transaction as the lines, giving the document number
    // every line is posted under.
    const int number = movements::DocumentHeaders::create(session_, header);
    movements::LineOptions options;
    options.valuedIssues = load.valuedIssues;
    const bool convert = load.convert;
    // Every unit-conversion question is answered with load.convert, so a load never stops to ask.
    options.confirmConversion = [convert](const QString&, const QString&) { return convert; };
    const movements::HeaderKey key{load.empresa, load.documento, number};
    std::vector<movements::MovementLine> posted;
    for (const Line& l : lines) {
        movements::MovementLine line;
        line.producto = l.producto;
        line.cantidad = l.cantidad;
        line.precioUnidad = l.precio;
        posted.push_back(line);
    }
    // The batch path is taken only when line-by-line posting was not asked for and LineBatch
    // accepts this type and these lines; a refused batch line is mapped back through its index to
    // its sheet row in the message.
    if (!load.lineByLine && movements::LineBatch::handles(*type, posted)) {
        try {
            movements::LineBatch(session_).post(key, posted, options);
        } catch (const movements::BatchLineRefused& e) {
            throw db::Refusal(QStringLiteral("Fila %1: %2").arg(lines[size_t(e.index())].row).arg(e.text()));
        }
        for (const Line& l : lines)
            result.rows.push_back({l.row, QStringLiteral("Ok")});
    } else {
        // Line by line, a refusal or database error on any line is rethrown as a refusal prefixed
        // with its sheet row, such as "Fila 12: ...", so the commit below is never reached.
        movements::LineRules rules(session_);
        for (size_t i = 0; i < lines.size(); ++i) {
            try {
                rules.post(key, posted[i], true, options);
            } catch (const db::Refusal& e) {
                throw db::Refusal(QStringLiteral("Fila %1: %2").arg(lines[i].row).arg(e.text()));
            } catch (const db::DbError& e) {
                throw db::Refusal(QStringLiteral("Fila %1: %2").arg(lines[i].row).arg(e.userText()));
            }
            result.rows.push_back({lines[i].row, QStringLiteral("Ok")});
        }
    }
    tx.commit();
    result.loaded = true;
    result.documentNumber = number;
    result.count = int(lines.size());
    return result;
}

// Creates one item per row with the name in column 2 and the counter price in column 3, all under
// group 1, sub-group 1 and unit UN.
LoadResult SheetBridge::loadItems(const sheet::XlsxReader& book, int first, int last) {
    LoadResult result;
    struct Item {
        int row;
        int producto;
        QString nombre;
        double precio;
    };
    const QString grupo = QStringLiteral("1");
    const int subgrupo = 1;
    // The width of PRODUCTOS.NOMBRE is read from the Firebird system tables; when it reads as 0
    // the length check is skipped.
    const int nameWidth =
        session_
            .scalar(
                QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF "
                               "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                               "WHERE RF.RDB$RELATION_NAME = 'PRODUCTOS' AND RF.RDB$FIELD_NAME = 'NOMBRE'"))
            .toInt();
    // The numbers follow the greatest one as it will be when each item is written: max + 3, then + 3.
    int next = session_.scalar(QStringLiteral("SELECT MAX(PRODUCTO) FROM PRODUCTOS")).toInt();
    std::vector<Item> items;
    std::vector<RowResult> refused;
    QSet<QString> seen;
    const int end = lastRow(book, last);
    for (int r = std::max(first, 1); r <= end; ++r) {
        if (emptyRow(book, r, 6)) continue;
        QStringList why;
        // Stored as the item rules store it, so that the checks compare what will be written.
        const QString nombre = textOf(book, r, 2).toUpper();
        const auto precio = numberOf(book, r, 3);
        // The name checks are exclusive, so a row gets at most one name reason: missing, too long,
        // repeated earlier in the sheet, then taken in the database; the price check adds its own.
        if (nombre.isEmpty())
            why << QStringLiteral("falta el nombre");
        else if (nameWidth > 0 && nombre.size() > nameWidth)
            why << QStringLiteral("NOMBRE tiene más de %1 caracteres").arg(nameWidth);
        else if (seen.contains(nombre))
            why << QStringLiteral("el nombre \"%1\" se repite en la hoja").arg(nombre);
        else if (const auto taken = ItemRules::nameTaken(session_, nombre))
            why << ItemRules::nameTakenText(taken->trimmed());
        // Zero is an accepted price; only a negative or unreadable one is refused.
        if (!precio || *precio < 0)
            why << QStringLiteral("el precio \"%1\" no es un número").arg(textOf(book, r, 3));
        if (!why.isEmpty()) {
            refused.push_back({r, why.join(QStringLiteral("; "))});
            continue;
        }
        seen.insert(nombre);
        // Numbers are taken only by accepted rows: with MAX(PRODUCTO) 120, three accepted rows get
        // 123, 126 and 129; an empty table reads as 0, giving 3 first.
        next += 3;
        items.push_back({r, next, nombre, *precio});
    }
    if (!refused.empty()) {
        result.rows = std::move(refused);
        return result;
    }
    // Numbers only grow, so the last accepted item has the largest; if composeCode refuses it,
    // that row alone is reported and nothing is written.
    if (!items.empty()) {
        try {
            // The last number decides whether every code fits its column.
            ItemRules::composeCode(grupo, subgrupo, items.back().producto);
        } catch (const db::Refusal& e) {
            result.rows.push_back({items.back().row, e.text()});
            return result;
        }
    }
    // All items and their prices share one transaction; a failure on any row is rethrown with its
    // sheet row before the commit.
    db::Transaction tx(session_);
    for (const Item& i : items) {
        NewItem item;
        item.grupo = grupo;
        item.subgrupo = subgrupo;
        item.producto = i.producto;
        item.nombre = i.nombre;
        // The bar code is the item number as text, and every imported item gets the same fixed
        // units, tax value and account columns.
        item.codigoBarras = QString::number(i.producto);
        item.unidad = QStringLiteral("UN");
        item.unidadSalida = QStringLiteral("UN");
        item.valorIva = 16;
        item.cantidadEmpacada = 1;
        item.precioMasIva = true;
        item.otros = {{QStringLiteral("CANTIDADMINIMA"), 1},
                      {QStringLiteral("CANTIDADMAXIMA"), 1},
                      {QStringLiteral("PUNTOPEDIDO"), 1},
                      {QStringLiteral("CUENTACONTABLE"), QStringLiteral("14552503")},
                      {QStringLiteral("CUENTACONTABLECOSTO"), QStringLiteral("710103")},
                      {QStringLiteral("CUENTACONTABLEC"), QStringLiteral("41200501")},
                      {QStringLiteral("CUENTACONTABLEV"), QStringLiteral("41200501")},
                      {QStringLiteral("CUENTACONTABLEIVAV"), QStringLiteral("24080501")},
                      {QStringLiteral("CUENTACONTABLEIVAC"), QStringLiteral("24080503")}};
        try {
            ItemRules::create(session_, item);
            PriceRow price;
            price.cantidad = 1;
            price.mostrador = i.precio;
            price.ind = 0;
            // Each item gets one price row for unit UN at quantity 1, holding the sheet price as
            // the counter price.
            ItemPrices::write(session_, i.producto, QStringLiteral("UN"), price);
        } catch (const db::Refusal& e) {
            throw db::Refusal(QStringLiteral("Fila %1: %2").arg(i.row).arg(e.text()));
        } catch (const db::DbError& e) {
            throw db::Refusal(QStringLiteral("Fila %1: %2").arg(i.row).arg(e.userText()));
        }
        result.rows.push_back({i.row, QStringLiteral("Ok producto %1").arg(i.producto)});
    }
    tx.commit();
    result.loaded = true;
    result.count = int(items.size());
    return result;
}

// Inserts new third parties of type 'P' with the NIT in column 1 and NOMBRE, TELEFONO, DIRECCION,
// EMAIL and CONTACTO in columns 2 to 6.
LoadResult SheetBridge::loadThirdParties(const sheet::XlsxReader& book, int first, int last) {
    LoadResult result;
    struct Party {
        int row;
        double nit;
        QStringList texts; // NOMBRE, TELEFONO, DIRECCION, EMAIL, CONTACTO
    };
    // The columns' lengths, read from the table itself.
    std::map<QString, int> widths;
    // TRIM is needed because Firebird pads system-table field names; without it no column name
    // here would match.
    for (const db::Row& r : session_.all(QStringLiteral(
             "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF "
             "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
             "WHERE RF.RDB$RELATION_NAME = 'PROVEEDORES'")))
        widths[r.at(0).toString()] = r.at(1).toInt();
    const QStringList columns = {QStringLiteral("NOMBRE"), QStringLiteral("TELEFONO"),
                                 QStringLiteral("DIRECCION"), QStringLiteral("EMAIL"),
                                 QStringLiteral("CONTACTO")};
    std::vector<Party> parties;
    std::vector<RowResult> refused;
    QSet<double> seen;
    const int end = lastRow(book, last);
    for (int r = std::max(first, 1); r <= end; ++r) {
        if (emptyRow(book, r, 6)) continue;
        QStringList why;
        const auto nit = numberOf(book, r, 1);
        // The NIT must be a positive whole number: 900123 passes while 0, -5 or 12.5 are refused;
        // repeats in the sheet and existing NITs are checked only once the number itself is valid.
        if (!nit || *nit <= 0 || *nit != qint64(*nit))
            why << QStringLiteral("el NIT \"%1\" no es un número").arg(textOf(book, r, 1));
        else if (seen.contains(*nit))
            why << QStringLiteral("el NIT %1 se repite en la hoja").arg(qint64(*nit));
        else if (session_.scalar(QStringLiteral("SELECT 1 FROM PROVEEDORES WHERE NIT = ?"), {*nit}).isValid())
            why << QStringLiteral("el NIT %1 ya existe").arg(qint64(*nit));
        // The texts are checked even when the NIT was refused, so all reasons for the row are
        // reported together; value_or(0) only fills refused rows, which are never written.
        Party p{r, nit.value_or(0), {}};
        for (int c = 0; c < columns.size(); ++c) {
            const QString text = textOf(book, r, c + 2);
            // A column missing from the widths map counts as width 0 and is not length-checked.
            const int width = widths.count(columns[c]) ? widths[columns[c]] : 0;
            if (width > 0 && text.size() > width)
                why << QStringLiteral("%1 tiene más de %2 caracteres").arg(columns[c]).arg(width);
            p.texts << text;
        }
        if (p.texts[0].isEmpty()) why << QStringLiteral("falta el nombre");
        if (!why.isEmpty()) {
            refused.push_back({r, why.join(QStringLiteral("; "))});
            continue;
        }
        // A NIT counts as seen only once its row is accepted, so a later row with the NIT of a
        // refused row is judged on its own.
        seen.insert(p.nit);
        parties.push_back(std::move(p));
    }
    if (!refused.empty()) {
        result.rows = std::move(refused);
        return result;
    }
    db::Transaction tx(session_);
    for (const Party& p : parties) {
        try {
            // A database error on insert is rethrown as a refusal naming the sheet row, leaving
            // the commit unreached.
            session_.execute(
                QStringLiteral("INSERT INTO PROVEEDORES (NIT, TIPOTERCERO, NOMBRE, TELEFONO, DIRECCION, "
                               "EMAIL, CONTACTO) VALUES (?, 'P', ?, ?, ?, ?, ?)"),
                {p.nit, p.texts[0], p.texts[1], p.texts[2], p.texts[3], p.texts[4]});
        } catch (const db::DbError& e) {
            throw db::Refusal(QStringLiteral("Fila %1: %2").arg(p.row).arg(e.userText()));
        }
        result.rows.push_back({p.row, QStringLiteral("Ok")});
    }
    tx.commit();
    result.loaded = true;
    result.count = int(parties.size());
    return result;
}

// Copies every non-empty cell of the book's first sheet into `copy`, then writes each result's
// text into `column` of its row, over any value copied there.
void writeResults(const sheet::XlsxReader& book, const LoadResult& result, int column,
                  sheet::Worksheet& copy) {
    const int rows = book.sheetCount() > 0 ? book.rowCount(0) : 0;
    const int columns = book.sheetCount() > 0 ? book.columnCount(0) : 0;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
            const QVariant v = book.cell(0, r, c);
            if (v.isValid()) copy.setCell(r, c, v);
        }
    for (const RowResult& r : result.rows)
        copy.setCell(r.row, column, r.text);
}

} // namespace master
