/*
 * Checks that a document and its type exist, then picks its layout class and finds the registered
 * report for it. It then runs that report's data pass with the document's key, the range end and
 * the title as parameters.
 */
#include "movements/reports/DocumentPrinting.h"

#include "movements/DocumentTypes.h"
#include "movements/PrintLayout.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/report/DataPass.h"
#include "platform/report/Registry.h"

namespace movements {

namespace {

constexpr int kPointOfSale = 99;

} // namespace

PreparedPrint DocumentPrinting::prepare(db::Session& s, const report::Registry& reports,
                                        const PrintRequest& r) {
    const HeaderKey& k = r.document;
    const auto type = DocumentType::byCode(s, k.documento);
    // A missing type and a missing header give the same refusal.
    if (!type || !s.first(QStringLiteral("SELECT 1 FROM MOVIMIENTO WHERE EMPRESA = ? AND DOCUMENTO = ? AND "
                                         "CONSECUTIVO = ?"),
                          {k.empresa, k.documento, k.consecutivo}))
        throw db::Refusal(HeaderRules::kNotFound);
    PreparedPrint out;
    out.className = r.layout.isEmpty() ? printLayout(type->informe, r.reprint) : r.layout;
    // An empty class returns with null data, without looking up or running any report.
    if (out.className.isEmpty()) return out;
    const QString name = layoutReportName(out.className);
    const auto definition = name.isEmpty() ? nullptr : reports.find(name);
    if (!definition) throw db::Refusal(kUnknownLayout.arg(out.className));
    QString title = r.title;
    // The type's name becomes the title only for a first print through the type's own layout, with
    // no title given, of a point-of-sale type.
    if (title.isEmpty() && r.layout.isEmpty() && !r.reprint && type->informe == kPointOfSale)
        title = type->nombre;
    report::DataPass::Options options;
    options.parameters = {{QStringLiteral("EMPRESA"), k.empresa},
                          {QStringLiteral("DOCUMENTO"), k.documento},
                          {QStringLiteral("CONSECUTIVO"), k.consecutivo},
                          {QStringLiteral("HASTA"), r.hasta},
                          {QStringLiteral("TITULO"), title}};
    options.printedAt = r.printedAt;
    out.data = report::DataPass::run(definition, s, options);
    return out;
}

} // namespace movements
