#pragma once
// Which printed layout a document type's INFORME number chooses, from the line window's "&Imprimir"
// or the header window's "&Reimprimir", and the report each layout is registered under.

#include <QString>
#include <QStringList>

namespace movements {

// The layout's class name ("TFrmFacturaRpt02"); empty when nothing is printed ("&Imprimir" of a type
// whose INFORME is 0).
QString printLayout(int informe, bool reprint);

// The registered report of a layout: the class name without "TFrm", in lower case
// ("facturarpt02"). Empty for a name that is not one of the layouts.
QString layoutReportName(const QString& className);

// Every layout's class name, in INFORME order.
const QStringList& layoutClassNames();

// The layout of the point-of-sale ticket ("8") and of the copies ("KV") the line window asks for.
inline const QString kTicketLayout = QStringLiteral("TFrmFacturaRpt8");
inline const QString kCopiesLayout = QStringLiteral("TFrmFacturaRptKV");

} // namespace movements
