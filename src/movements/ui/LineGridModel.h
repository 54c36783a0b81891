#pragma once
// The lines of one document as the line window's grid shows them: one row per stored line, with the
// line as it is in the database, what each cell holds now, the text the user typed into a cell until
// the window reads it, and whether the row was typed into since it was last written; then one empty
// row for a new line. Masks are applied here, so the view shows what the model says.

#include "movements/DocumentLines.h"
#include "movements/DocumentTypes.h"
#include "movements/LineRules.h"

#include <QAbstractTableModel>
#include <QVariant>
#include <array>
#include <functional>
#include <map>
#include <vector>

namespace movements {

class LineGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Grid columns, in order.
    enum Column {
        Linea,
        Producto,
        Nombre,
        SubP,
        Subproducto,
        Referencia,
        Unidad,
        CCostos,
        Cantidad,
        Valor,
        Costo,
        PctDescuento,
        PctIva,
        Subtotal,
        ValorIva,
        ValorDescuento,
        Observacion,
        ColumnCount
    };

    static inline const QString kMoney = QStringLiteral("###,###.00");
    static inline const QString kQuantity = QStringLiteral("###,###.00##");

    explicit LineGridModel(DocumentType type, QObject* parent = nullptr);

    // Whether the user may type into a column of a document of `type`.
    static bool editable(int column, const DocumentType& type);

    // The stored lines, each with its item's name and reference, then one empty row.
    void setLines(const std::vector<ShownLine>& lines,
                  const std::function<QString(const MovementLine&)>& subItemName);
    void appendEmptyRow();
    void removeLine(int row);

    // A cell set by the window (not typed): its value and the text the mask gives it.
    void setCell(int row, int column, const QVariant& value);
    // Shows a line as written by the rules: its values become the stored ones and the row is clean.
    void showLine(int row, const MovementLine& line, const QString& subItemName = {});
    void markDirty(int row) { rows_.at(size_t(row)).dirty = true; }
    // Cancels what was typed into a row since it was last written: a stored line shows its stored
    // values again, the new row is emptied.
    void revert(int row);
    // Whether a cell holds typed text that is not a number (only number cells can).
    bool unreadable(int row, int column) const;

    // What a cell shows, trimmed; what a number cell counts as: the value behind the text while the
    // text is as shown, else the typed text read with the fixed separators (0 when not a number).
    QString text(int row, int column) const;
    double number(int row, int column) const;
    bool isNew(int row) const { return stored(row).linea == 0; }
    bool isDirty(int row) const { return rows_.at(size_t(row)).dirty; }
    // The line as written in the database (linea 0 for the new row).
    const MovementLine& stored(int row) const { return rows_.at(size_t(row)).stored; }
    // The item whose defaults the row carries (so revisiting the item cell keeps what was typed).
    int defaultsFrom(int row) const { return rows_.at(size_t(row)).defaultsFrom; }
    void setDefaultsFrom(int row, int producto) { rows_.at(size_t(row)).defaultsFrom = producto; }
    // The line the rules get: the stored line (every value the rules do not compute again, such as the
    // cost and the VAT of a line the rules leave them alone on) with what the row holds now.
    MovementLine lineOf(int row, int bodega) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The user's typing: the text is kept as typed and the row becomes dirty.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  private:
    struct Row {
        MovementLine stored{};
        std::array<QVariant, ColumnCount> cells{};
        std::map<int, QString> typed{};
        // The item's name, reference and sub-item name that go with the stored line.
        QVariant storedNombre{}, storedReferencia{}, storedSubItem{};
        int defaultsFrom = 0;
        bool dirty = false;
    };

    static void fill(Row& row, const MovementLine& line, const QString& subItemName);
    QString shown(const Row& row, int column) const;
    void changed(int row, int firstColumn, int lastColumn);

    DocumentType type_;
    std::vector<Row> rows_;
};

} // namespace movements
