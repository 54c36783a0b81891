#pragma once
// What the inventory report windows offer to choose from: the companies with their cut-off dates and
// the document types.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Session;
}

namespace reports {

struct CompanyChoice {
    QString empresa;
    QString nombre;
    QDate fechaCorte; // invalid when the company has none
};

std::vector<CompanyChoice> companyChoices(db::Session& session);

struct DocumentTypeChoice {
    QString documento;
    QString nombre;
};

// Every document type in the table's key order; a window shows the name and passes the code, so two
// types named alike stay two.
std::vector<DocumentTypeChoice> documentTypeChoices(db::Session& session);

struct ItemChoice {
    qint64 producto = 0;
    QString referencia;
    QString nombre;
    QString unidad;
    double precioCompra = 0;
};

// The items of a range in number order: the list of the spreadsheet kardex.
std::vector<ItemChoice> itemChoices(db::Session& session, qint64 first, qint64 last);

// A whole item number typed in a range field, or nothing when the text is not one.
std::optional<qint64> itemNumber(const QString& text);

} // namespace reports
