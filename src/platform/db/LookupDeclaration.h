#pragma once
// What a search over one table offers: which rows (table, filter), the orders under "Selección", the
// grid's columns and the texts. It holds no widgets, so a rule library declares its searches and any
// window shows them with ui::pick.

#include "platform/db/Params.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {

struct LookupDeclaration {
    // A choice under "Selección" and the columns it orders the rows by (the key follows).
    struct Order {
        QString caption{};
        QStringList columns{};
    };
    struct Column {
        QString column{};
        QString caption{}; // empty: the column name
        QString mask{};    // numbers::formatValue's mask; empty: the plain value
    };
    // A leading ordering column the filter holds at one value.
    struct Fixed {
        QString column{};
        QVariant value{};
    };

    QString className{}; // object name of the dialog
    QString title{};
    QString table{};
    QString searchLabel{};
    std::vector<Order> orders{};
    // Empty: the table's key.
    QStringList openingOrder{};
    // The choice checked when the dialog opens; -1 checks none.
    int preselected = -1;
    std::vector<Column> grid{};
    // Columns the caller reads from the chosen row beside the grid's.
    QStringList resultColumns{};
    // A condition with "?" markers and its bound values; the rows outside it are not offered.
    QString filter{};
    Params filterParams{};
    // While the order starts with these columns, the typed text searches the column after them: every
    // row shown has their values, so the user types only what tells the rows apart.
    std::vector<Fixed> fixedColumns{};
};

} // namespace db
