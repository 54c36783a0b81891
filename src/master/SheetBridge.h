#pragma once
// The spreadsheet bridge of the item window: a document type's movements copied into a sheet
// ("Copiar ", 35 columns), and sheet rows loaded as new items ("Importar"), as the lines of a new
// inventory document ("Inventario") or as third parties ("Terceros"). A load checks every row first
// (empty rows are skipped); one bad row writes nothing and every bad row is listed. Otherwise it
// writes in one transaction: the document gets its header and next number and its lines go through
// the line rules as one batch (movements::LineBatch), signed as the line grid signs them; a refusal or
// an engine error rolls everything back and names its row.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace db {
class Session;
}
namespace sheet {
class Worksheet;
class XlsxReader;
} // namespace sheet

namespace master {

// The 35 columns of "Copiar ", header columns first.
const QStringList& movementSheetColumns();

struct RowResult {
    int row = 0;
    QString text; // "Ok", "Ok producto N" or the reason the row is refused
};

struct LoadResult {
    bool loaded = false;         // false: nothing was written
    std::vector<RowResult> rows; // every row read, in order (refused ones only when refused)
    int documentNumber = 0;      // "Inventario"
    int count = 0;               // items, lines or third parties written
};

struct InventoryLoad {
    QString empresa, documento;
    int bodega = 0;
    double tercero = 0;
    QDate fecha = QDate::currentDate();
    bool valuedIssues = false; // "Salidas Valorizadas Con Promedio Ponderado"
    bool convert = false;      // answer "Realizamos Conversion ?" with yes
    // Post the lines one by one through the line rules rather than as one batch (same figures, slower).
    bool lineByLine = false;
};

class SheetBridge {
  public:
    explicit SheetBridge(db::Session& session) : session_(session) {}

    // The document types (code, name) by code, for the window's list.
    static std::vector<std::pair<QString, QString>> documentTypes(db::Session& session);

    // The company's movements of a type between two days (both whole), every line with its header.
    int copyMovements(const QString& empresa, const QString& documento, const QDate& desde,
                      const QDate& hasta, sheet::Worksheet& sheet);

    // Cell 2 the new item's name, 3 its counter price. Each item takes the greatest number so far + 3
    // (group "1", sub-group 1, unit "UN", VAT 16 included in the price) and one price row for "UN".
    LoadResult loadItems(const sheet::XlsxReader& book, int first, int last);
    // Rows `first` to `last` (0: the sheet's last) of the first sheet: cell 4 the item's exact name,
    // 3 the quantity as typed (signed by the type), 6 the unit price.
    LoadResult loadInventory(const sheet::XlsxReader& book, int first, int last, const InventoryLoad& load);
    // Cell 1 the NIT, 2 the name, 3 telephone, 4 address, 5 e-mail, 6 contact: new NITs, unrepeated,
    // texts that fit their columns.
    LoadResult loadThirdParties(const sheet::XlsxReader& book, int first, int last);

  private:
    db::Session& session_;
};

// The loaded sheet with each row's result in column `column`, for the user to keep.
void writeResults(const sheet::XlsxReader& book, const LoadResult& result, int column,
                  sheet::Worksheet& copy);

} // namespace master
