#pragma once
// The data pass of a printed document: the layout its type's INFORME chooses (or the one asked for),
// run over the document or a range of numbers. The windows preview what it returns, the command line
// writes it to a file; neither changes anything in the database.

#include "movements/HeaderRules.h"

#include <QDateTime>
#include <QString>
#include <memory>

namespace db {
class Session;
}
namespace report {
class ReportData;
class Registry;
} // namespace report

namespace movements {

struct PrintRequest {
    HeaderKey document{};
    int hasta = 0;        // the last number of a range; 0: the document alone
    bool reprint = false; // "&Reimprimir" rather than "&Imprimir"
    QString layout{};     // a layout's class name instead of the type's choice ("TFrmFacturaRptKV")
    QString title{};      // TITULO; empty: the layout's own
    QDateTime printedAt{};
};

struct PreparedPrint {
    QString className; // empty: the type prints nothing from "&Imprimir"
    std::shared_ptr<const report::ReportData> data;
};

class DocumentPrinting {
  public:
    static inline const QString kUnknownLayout = QStringLiteral("No existe el formato %1");

    // Throws db::Refusal: HeaderRules::kNotFound for a document (or type) that is not there,
    // kUnknownLayout for a layout name that is not one of the layouts. A type whose INFORME is 99 is
    // titled with its NOMBRE.
    static PreparedPrint prepare(db::Session& session, const report::Registry& reports,
                                 const PrintRequest& request);
};

} // namespace movements
