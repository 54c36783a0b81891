// The line grid's model: what each cell shows, what a typed cell counts as, and what the row keeps of
// the stored line.

#include "movements/ui/LineGridModel.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace {

using M = movements::LineGridModel;

// The quantity is negative and the price has a third decimal, so the display masks and the
// unrounded value behind a cell can be checked.
movements::ShownLine storedLine() {
    movements::ShownLine s;
    s.line.linea = 1;
    s.line.producto = 7;
    s.line.cantidad = -3;
    s.line.precioUnidad = 999.995;
    s.line.subtotal = 3000;
    s.nombre = QStringLiteral("CEMENTO GRIS");
    return s;
}

TEST(LineGridModel, ShowsStoredLinesThroughTheirMasksAndAnEmptyRowAfterThem) {
    M m(movements::DocumentType{});
    // In Fatal mode the tester aborts on any breach of the item-model contract while the model is
    // filled.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // One stored line gives two rows: the line and the empty new row after it. Every cell of the
    // new row shows an empty string, and the new row is the one isNew reports.
    m.setLines({storedLine()}, {});
    ASSERT_EQ(m.rowCount(), 2);
    const auto shown = [&](int row, int column) { return m.index(row, column).data().toString(); };
    EXPECT_EQ(shown(0, M::Linea), QStringLiteral("1"));
    EXPECT_EQ(shown(0, M::Nombre), QStringLiteral("CEMENTO GRIS"));
    // The masks show two decimals and a thousands separator: -3 shows as "-3.00" and 3000 as
    // "3,000.00".
    EXPECT_EQ(shown(0, M::Cantidad), QStringLiteral("-3.00"));
    EXPECT_EQ(shown(0, M::Subtotal), QStringLiteral("3,000.00"));
    EXPECT_FALSE(m.isNew(0));
    EXPECT_TRUE(m.isNew(1));
    for (int c = 0; c < M::ColumnCount; ++c)
        EXPECT_EQ(shown(1, c), QString()) << c;
    // The item name is shown but not editable, while the quantity can be typed.
    EXPECT_FALSE(m.flags(m.index(0, M::Nombre)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m.flags(m.index(0, M::Cantidad)) & Qt::ItemIsEditable);
}

TEST(LineGridModel, TypedTextCountsAsTypedUntilTheLineIsShownAgain) {
    M m(movements::DocumentType{});
    m.setLines({storedLine()}, {});
    EXPECT_FALSE(m.isDirty(0));

    // Text left as shown keeps the value behind it, unrounded.
    m.setData(m.index(0, M::Valor), m.index(0, M::Valor).data());
    // Putting the shown, rounded text back still reports the stored 999.995, yet the row counts as
    // typed.
    EXPECT_DOUBLE_EQ(m.number(0, M::Valor), 999.995);
    EXPECT_TRUE(m.isDirty(0));

    // The thousands separator is accepted in typed numbers: "1,250.5" counts as 1250.5.
    m.setData(m.index(0, M::Cantidad), QStringLiteral("1,250.5"));
    EXPECT_DOUBLE_EQ(m.number(0, M::Cantidad), 1250.5);
    // Text that is not a number is kept as typed for display, but number() and lineOf count it as
    // 0. The warehouse passed to lineOf, 4 here, becomes the line's bodega.
    m.setData(m.index(0, M::Cantidad), QStringLiteral("doce"));
    EXPECT_EQ(m.index(0, M::Cantidad).data().toString(), QStringLiteral("doce"));
    EXPECT_DOUBLE_EQ(m.number(0, M::Cantidad), 0.0);
    EXPECT_DOUBLE_EQ(m.lineOf(0, 4).cantidad, 0.0);
    EXPECT_EQ(m.lineOf(0, 4).bodega, 4);
    EXPECT_DOUBLE_EQ(m.stored(0).cantidad, -3.0); // the database's quantity stays known

    movements::MovementLine posted = storedLine().line;
    posted.cantidad = -5;
    // showLine replaces both what the row shows and its stored line, and clears the typed state.
    m.showLine(0, posted);
    EXPECT_FALSE(m.isDirty(0));
    EXPECT_EQ(m.index(0, M::Cantidad).data().toString(), QStringLiteral("-5.00"));
    EXPECT_DOUBLE_EQ(m.stored(0).cantidad, -5.0);
}

} // namespace
