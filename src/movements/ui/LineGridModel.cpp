/*
 * Holds one Row per grid row: the stored MovementLine, the current value of each cell, a map from
 * column to typed text, and a dirty flag. Display shows a cell's typed text when it has some, else
 * its value formatted with the column's mask. text() and number() read cells the same way, and
 * lineOf() folds the row back into a MovementLine for the rules. fill() makes a row clean: it
 * copies a written line into the cells, clears the typed text and remembers the name, reference
 * and sub-item so revert() can put them back. The window writes values through setCell or
 * showLine, while setData only records typing.
 */
#include "movements/ui/LineGridModel.h"

#include "movements/LineCellRules.h"
#include "platform/numbers/Format.h"

namespace movements {

namespace {

using C = LineGridModel::Column;

// These follow the Column enum order; headerData indexes them by section.
const char* const kTitles[] = {"Linea",           "Producto",    "Nombre",   "SubP",     "Subproducto",
                               "Referencia",      "Unidad",      "C.Costos", "Cantidad", "Valor",
                               "Costo Unidad",    "% Descuento", "% IVA",    "SUBTOTAL", "Valor Iva",
                               "Valor Descuento", "OBSERVACION"};

// An empty mask marks a text column. shown() formats it without a mask, and unreadable() never
// flags it, except for PctDescuento.
QString maskOf(int column) {
    switch (column) {
    case C::Cantidad:
        return LineGridModel::kQuantity;
    case C::Valor:
    case C::Costo:
    case C::Subtotal:
    case C::ValorIva:
    case C::ValorDescuento:
        return LineGridModel::kMoney;
    default:
        return {};
    }
}

} // namespace

LineGridModel::LineGridModel(DocumentType type, QObject* parent)
    : QAbstractTableModel(parent), type_(std::move(type)) {}

// Columns outside this list, such as Linea, Nombre, Costo, PctIva and ValorIva, are never typed
// into. Valor depends on the document type.
bool LineGridModel::editable(int column, const DocumentType& type) {
    switch (column) {
    case C::Producto:
    case C::SubP:
    case C::Unidad:
    case C::CCostos:
    case C::Cantidad:
    case C::PctDescuento:
    case C::Subtotal:
    case C::Observacion:
        return true;
    case C::Valor:
        return LineCellRules::priceTyped(type);
    default:
        return false;
    }
}

// n lines give n+1 rows, the last one empty for a new line. Nombre and Referencia are set before
// fill so it records them as the stored values. Without a subItemName function the Subproducto
// cell stays empty.
void LineGridModel::setLines(const std::vector<ShownLine>& lines,
                             const std::function<QString(const MovementLine&)>& subItemName) {
    beginResetModel();
    rows_.assign(lines.size() + 1, Row{});
    for (size_t i = 0; i < lines.size(); ++i) {
        rows_[i].cells[C::Nombre] = lines[i].nombre;
        rows_[i].cells[C::Referencia] = lines[i].referencia;
        fill(rows_[i], lines[i].line, subItemName ? subItemName(lines[i].line) : QString());
    }
    endResetModel();
}

void LineGridModel::appendEmptyRow() {
    const int r = int(rows_.size());
    beginInsertRows({}, r, r);
    rows_.emplace_back();
    endInsertRows();
}

// A row out of range is ignored.
void LineGridModel::removeLine(int row) {
    if (row < 0 || row >= int(rows_.size())) return;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

// Dropping the typed text makes the cell show the masked value. The dirty flag is left as it is.
void LineGridModel::setCell(int row, int column, const QVariant& value) {
    Row& r = rows_.at(size_t(row));
    r.cells[size_t(column)] = value;
    r.typed.erase(column);
    changed(row, column, column);
}

void LineGridModel::showLine(int row, const MovementLine& line, const QString& subItemName) {
    fill(rows_.at(size_t(row)), line, subItemName);
    changed(row, 0, ColumnCount - 1);
}

// A null subItemName leaves the Subproducto cell as it was; revert() relies on this after
// restoring it. Linea 0, the new row, shows an empty cell.
void LineGridModel::fill(Row& r, const MovementLine& l, const QString& subItemName) {
    r.stored = l;
    r.defaultsFrom = l.producto;
    r.dirty = false;
    r.typed.clear();
    r.cells[C::Linea] = l.linea > 0 ? QVariant(l.linea) : QVariant();
    r.cells[C::Producto] = l.producto;
    r.cells[C::SubP] = l.subproducto;
    if (!subItemName.isNull()) r.cells[C::Subproducto] = subItemName;
    r.cells[C::Unidad] = l.unidadMovimiento;
    r.cells[C::CCostos] = l.centroCostos;
    r.cells[C::Cantidad] = l.cantidad;
    r.cells[C::Valor] = l.precioUnidad;
    r.cells[C::Costo] = l.costo;
    r.cells[C::PctDescuento] = l.descuento;
    r.cells[C::PctIva] = l.iva;
    r.cells[C::Subtotal] = l.subtotal;
    r.cells[C::ValorIva] = l.valorIva;
    r.cells[C::ValorDescuento] = l.valorDescuento;
    r.cells[C::Observacion] = l.observacion;
    r.storedNombre = r.cells[C::Nombre];
    r.storedReferencia = r.cells[C::Referencia];
    r.storedSubItem = r.cells[C::Subproducto];
}

// A null or invalid value shows as empty text rather than a formatted zero.
QString LineGridModel::shown(const Row& row, int column) const {
    const QVariant& v = row.cells[size_t(column)];
    return v.isNull() || !v.isValid() ? QString() : numbers::formatValue(v, maskOf(column));
}

// Typed text takes precedence over the stored value.
QString LineGridModel::text(int row, int column) const {
    const Row& r = rows_.at(size_t(row));
    const auto typed = r.typed.find(column);
    return (typed != r.typed.end() ? typed->second : shown(r, column)).trimmed();
}

// While the typed text still equals what the mask shows, the cell's own value is used, so digits
// the mask hides are not lost. Typed text that does not parse counts as 0.
double LineGridModel::number(int row, int column) const {
    const Row& r = rows_.at(size_t(row));
    const auto typed = r.typed.find(column);
    if (typed == r.typed.end() || typed->second == shown(r, column))
        return r.cells[size_t(column)].toDouble();
    return numbers::parseNumber(typed->second).value_or(0.0);
}

// A new row, one with linea 0, is reset entirely, which also clears its typed text and dirty flag.
// A stored row gets back its name, reference and sub-item, then its stored line.
void LineGridModel::revert(int row) {
    Row& r = rows_.at(size_t(row));
    if (r.stored.linea == 0) {
        r = Row{};
    } else {
        r.cells[C::Nombre] = r.storedNombre;
        r.cells[C::Referencia] = r.storedReferencia;
        r.cells[C::Subproducto] = r.storedSubItem;
        fill(r, r.stored, {});
    }
    changed(row, 0, ColumnCount - 1);
}

// Blank text, or text equal to what the mask shows, is never unreadable. For example "abc" typed
// under Cantidad is unreadable, while an empty Cantidad is not.
bool LineGridModel::unreadable(int row, int column) const {
    if (maskOf(column).isEmpty() && column != C::PctDescuento) return false;
    const Row& r = rows_.at(size_t(row));
    const auto typed = r.typed.find(column);
    return typed != r.typed.end() && !typed->second.trimmed().isEmpty() &&
           typed->second != shown(r, column) && !numbers::parseNumber(typed->second);
}

// Starting from the stored line keeps every field the grid does not show. An empty SubP becomes a
// null subproducto, and a non-numeric product becomes 0 through toInt. Only a new line takes its
// purchase unit from the movement unit, and the received quantity always follows the quantity.
MovementLine LineGridModel::lineOf(int row, int bodega) const {
    MovementLine l = stored(row);
    l.producto = text(row, C::Producto).toInt();
    const QString sub = text(row, C::SubP);
    l.subproducto = sub.isEmpty() ? QVariant() : QVariant(sub.toInt());
    l.unidadMovimiento = text(row, C::Unidad);
    if (isNew(row)) l.unidadCompra = l.unidadMovimiento;
    l.centroCostos = text(row, C::CCostos);
    l.cantidad = number(row, C::Cantidad);
    l.precioUnidad = number(row, C::Valor);
    l.descuento = number(row, C::PctDescuento);
    l.subtotal = number(row, C::Subtotal);
    l.observacion = text(row, C::Observacion);
    l.cantidadRecibida = l.cantidad;
    l.bodega = bodega;
    return l;
}

// The table is flat: no index has child rows.
int LineGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int LineGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LineGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Row& r = rows_.at(size_t(index.row()));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const auto typed = r.typed.find(index.column());
        return typed != r.typed.end() ? typed->second : shown(r, index.column());
    }
    // Alignment follows the cell's stored value, so a number cell stays right-aligned even while
    // it shows typed text.
    case Qt::TextAlignmentRole: {
        const QVariant& v = r.cells[size_t(index.column())];
        const bool isNumber = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int;
        return isNumber ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    }
    default:
        return {};
    }
}

// The text is stored unparsed; it is read only by text(), number() and lineOf(). Roles other than
// EditRole are refused.
bool LineGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    Row& r = rows_.at(size_t(index.row()));
    r.typed[index.column()] = value.toString();
    r.dirty = true;
    changed(index.row(), index.column(), index.column());
    return true;
}

Qt::ItemFlags LineGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable(index.column(), type_)) f |= Qt::ItemIsEditable;
    return f;
}

// Rows are numbered from 1; a column section outside the titles gets no header.
QVariant LineGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(kTitles[section]) : QVariant();
}

void LineGridModel::changed(int row, int firstColumn, int lastColumn) {
    emit dataChanged(index(row, firstColumn), index(row, lastColumn));
}

} // namespace movements
