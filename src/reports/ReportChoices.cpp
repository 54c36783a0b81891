/*
 * Reads the choice lists for the inventory report windows straight from the company, document type
 * and item tables, and parses a typed item number. Every text column is trimmed so padded codes
 * show and compare as typed. Each query orders by its key column.
 */
#include "reports/ReportChoices.h"

#include "platform/db/Session.h"

#include <QDateTime>

namespace reports {

// A null FECHACORTE turns into an invalid QDate through toDateTime().date(), which is how a
// company without a cut-off day is marked.
std::vector<CompanyChoice> companyChoices(db::Session& s) {
    std::vector<CompanyChoice> out;
    for (const db::Row& r :
         s.all(QStringLiteral("SELECT EMPRESA, NOMBRE, FECHACORTE FROM EMPRESAS ORDER BY EMPRESA")))
        out.push_back(
            {r.at(0).toString().trimmed(), r.at(1).toString().trimmed(), r.at(2).toDateTime().date()});
    return out;
}

std::vector<DocumentTypeChoice> documentTypeChoices(db::Session& s) {
    std::vector<DocumentTypeChoice> out;
    for (const db::Row& r :
         s.all(QStringLiteral("SELECT DOCUMENTO, NOMBRE FROM DOCUMENTOS ORDER BY DOCUMENTO")))
        out.push_back({r.at(0).toString().trimmed(), r.at(1).toString().trimmed()});
    return out;
}

// Both bounds are inclusive; with first above last the list is empty.
std::vector<ItemChoice> itemChoices(db::Session& s, qint64 first, qint64 last) {
    std::vector<ItemChoice> out;
    for (const db::Row& r :
         s.all(QStringLiteral("SELECT PRODUCTO, REFERENCIA, NOMBRE, UNIDAD, PRECIOCOMPRA FROM "
                              "PRODUCTOS WHERE PRODUCTO >= ? AND PRODUCTO <= ? ORDER BY PRODUCTO"),
               {first, last}))
        out.push_back({r.at(0).toLongLong(), r.at(1).toString().trimmed(), r.at(2).toString().trimmed(),
                       r.at(3).toString().trimmed(), r.at(4).toDouble()});
    return out;
}

// Accepts only whole numbers from 0 to 2147483647, the 32-bit signed range: " 42 " gives 42, while
// "-1", "4.5", "" or "3000000000" give nothing.
std::optional<qint64> itemNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 0 || n > 2147483647) return std::nullopt;
    return n;
}

} // namespace reports
