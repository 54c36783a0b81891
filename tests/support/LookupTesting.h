#pragma once
// Reading and driving a ui::LookupDialog by the object names of its parts, as a user sees it.

#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/Session.h"
#include "platform/ui/LookupDialog.h"
#include "support/Widgets.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace test {

// Four suppliers the searches are tried on: NIT, name, phone, city and referrer (PADRE).
inline void seedSuppliers(db::Session& s) {
    const QVariant null;
    struct Supplier {
        double nit;
        const char *name, *phone, *city;
        QVariant referrer;
    };
    for (const Supplier& p : {Supplier{100, "ACME LTDA", "555-3", "CALI", 900.0},
                              Supplier{200, "BETA SA", "555-1", "BOGOTA", null},
                              Supplier{300, "DELTA", "555-4", "MEDELLIN", 100.0},
                              Supplier{900123456, "ZETA", "555-2", "ARMENIA", null}})
        s.execute(
            "INSERT INTO PROVEEDORES (NIT, DV, NOMBRE, TELEFONO, CIUDAD, PADRE) VALUES (?, '1', ?, ?, ?, ?)",
            {p.nit, p.name, p.phone, p.city, p.referrer});
}

inline QLineEdit* searchBox(QWidget& d) {
    return d.findChild<QLineEdit*>(QStringLiteral("edtBuscar"));
}
inline QTableView* grid(QWidget& d) {
    return d.findChild<QTableView*>(QStringLiteral("grdBuscar"));
}
inline void pressIn(QWidget* w, Qt::Key key) {
    QTest::keyClick(w, key);
}

// The row the dialog stands on, as the grid column `column` shows it.
inline QString currentIn(ui::LookupDialog& d, const QString& column) {
    return d.dataset().isEmpty() ? QString() : d.dataset().current().text(column);
}

// A grid column's texts, top to bottom.
inline QStringList columnTexts(ui::LookupDialog& d, const QString& column) {
    const int c = int(d.model().columnNames().indexOf(column));
    QStringList out;
    for (int r = 0; r < d.model().rowCount(); ++r)
        out << d.model().index(r, c).data().toString();
    return out;
}

// What the grid shows in a cell, through the delegate of its column.
inline QString shownText(ui::LookupDialog& d, int row, const QString& column) {
    const QModelIndex i = d.model().index(row, int(d.model().columnNames().indexOf(column)));
    auto* delegate = qobject_cast<QStyledItemDelegate*>(grid(d)->itemDelegateForIndex(i));
    return delegate ? delegate->displayText(i.data(), QLocale()) : QStringLiteral("<no delegate>");
}

} // namespace test
