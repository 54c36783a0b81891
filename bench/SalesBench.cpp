/*
 * Times two sales reports against their bare queries over one company, sales type and date range.
 * benchSales fills any missing option: the company and type of the pair with most MOVIMIENTO rows
 * among types whose ENTRA is 'V', that pair's last date, and a one-year range ending there. It
 * counts VAT-base rows, seller headers and lines in the range. Then it times kVatRaw and
 * kSellerRaw as prepared statements, and each report's DataPass with and without a PDF written to
 * a temporary folder, each max(1, repeat) times.
 */
#include "bench/SalesBench.h"

#include "platform/db/Session.h"
#include "platform/db/Statement.h"
#include "platform/report/DataPass.h"
#include "platform/report/Output.h"
#include "reports/MovementListReports.h"
#include "reports/SalesReports.h"

#include <QTemporaryDir>
#include <stdexcept>

namespace bench {

namespace {

// One row per document and VAT rate, with discount, VAT and subtotal summed over its lines, within
// a half-open date range.
const char* const kVatRaw =
    "SELECT M.DOCUMENTO, M.FECHA, M.FACTURA, M.CONSECUTIVO, M.CLIENTE, COALESCE(L.IVA, 0) IVA, "
    "SUM(COALESCE(L.VALORDESCUENTO, 0)) DESCUENTO, SUM(COALESCE(L.VALORIVA, 0)) VALORIVA, "
    "SUM(COALESCE(L.SUBTOTAL, 0)) SUBTOTAL "
    "FROM MOVIMIENTO M JOIN MOVIMIENTODETALLE L ON L.EMPRESA = M.EMPRESA AND L.DOCUMENTO = M.DOCUMENTO "
    "AND L.CONSECUTIVO = M.CONSECUTIVO WHERE M.EMPRESA = ? AND M.DOCUMENTO = ? AND M.FECHA >= ? "
    "AND M.FECHA < ? GROUP BY M.DOCUMENTO, M.FECHA, M.FACTURA, M.CONSECUTIVO, M.CLIENTE, COALESCE(L.IVA, 0)";

// Only headers with VENDEDOR 1 or above, ordered by seller.
const char* const kSellerRaw =
    "SELECT M.VENDEDOR, M.DOCUMENTO, M.CONSECUTIVO, M.CLIENTE, M.SUBTOTAL, M.DESCUENTO FROM MOVIMIENTO M "
    "WHERE M.EMPRESA = ? AND M.DOCUMENTO = ? AND M.VENDEDOR >= 1 AND M.FECHA >= ? AND M.FECHA < ? "
    "ORDER BY M.VENDEDOR, M.DOCUMENTO, M.CONSECUTIVO";

// Wraps the query as a derived table; no row counts as 0.
qint64 count(db::Session& s, const QString& sql, const db::Params& params) {
    const auto row = s.first(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(sql), params);
    return row ? row->at(0).toLongLong() : 0;
}

} // namespace

SalesBenchResult benchSales(db::Session& s, SalesBenchOptions o) {
    if (o.empresa.isEmpty() || o.documento.isEmpty()) {
        // Each missing field is filled from this pair on its own. A given company keeps its value,
        // while an empty type still comes from the busiest pair across all companies.
        const auto busiest = s.first(QStringLiteral(
            "SELECT FIRST 1 M.EMPRESA, M.DOCUMENTO, COUNT(*) FROM MOVIMIENTO M JOIN DOCUMENTOS D "
            "ON D.DOCUMENTO = M.DOCUMENTO WHERE D.ENTRA = 'V' GROUP BY M.EMPRESA, M.DOCUMENTO ORDER BY 3 "
            "DESC"));
        if (!busiest) throw std::invalid_argument("no sales");
        // Trimmed, as CHAR columns come back padded.
        if (o.empresa.isEmpty()) o.empresa = busiest->at(0).toString().trimmed();
        if (o.documento.isEmpty()) o.documento = busiest->at(1).toString().trimmed();
    }
    if (!o.hasta.isValid()) {
        const auto last =
            s.first(QStringLiteral("SELECT MAX(FECHA) FROM MOVIMIENTO WHERE EMPRESA = ? AND DOCUMENTO = ?"),
                    {o.empresa, o.documento});
        if (!last || last->at(0).isNull()) throw std::invalid_argument("no sales");
        o.hasta = last->at(0).toDateTime().date();
    }
    // Goes back a year and forward a day, so the range covers one year with both ends included.
    if (!o.desde.isValid()) o.desde = o.hasta.addYears(-1).addDays(1);

    SalesBenchResult r;
    r.empresa = o.empresa;
    r.documento = o.documento;
    r.desde = o.desde;
    r.hasta = o.hasta;
    // The upper bound is midnight after hasta, so FECHA < it takes all of hasta's day.
    const db::Params range = {o.empresa, o.documento, QDateTime(o.desde, QTime(0, 0)),
                              QDateTime(o.hasta.addDays(1), QTime(0, 0))};
    r.vatRows = count(s, QString::fromLatin1(kVatRaw), range);
    // Cuts the ORDER BY off before counting, so only the filtered rows are counted.
    r.headers = count(s, QString::fromLatin1(kSellerRaw).section(QStringLiteral(" ORDER BY"), 0, 0), range);
    r.lines = count(
        s,
        QStringLiteral("SELECT L.LINEA FROM MOVIMIENTO M JOIN MOVIMIENTODETALLE L ON L.EMPRESA = M.EMPRESA "
                       "AND L.DOCUMENTO = M.DOCUMENTO AND L.CONSECUTIVO = M.CONSECUTIVO WHERE "
                       "M.EMPRESA = ? AND M.DOCUMENTO = ? AND M.FECHA >= ? AND M.FECHA < ?"),
        range);

    // Identical parameters, one entry per repetition, at least one; measure runs once per entry.
    const std::vector<db::Params> inputs(size_t(std::max(1, o.repeat)), range);
    db::Statement vatRaw(s, QString::fromLatin1(kVatRaw));
    r.vatRaw = measure(vatRaw, inputs);
    db::Statement sellerRaw(s, QString::fromLatin1(kSellerRaw));
    r.sellerRaw = measure(sellerRaw, inputs);

    QTemporaryDir dir;
    // The definition is shared once per report. Each repetition runs a full DataPass, and with pdf
    // also writes b.pdf, overwriting it each time.
    const auto time = [&](report::ReportDefinition def, const QVariantMap& parameters, bool pdf) {
        auto shared = std::make_shared<const report::ReportDefinition>(std::move(def));
        report::DataPass::Options options;
        options.parameters = parameters;
        return measure(inputs.size(), [&](std::size_t) {
            const auto data = report::DataPass::run(shared, s, options);
            if (pdf)
                report::Output::write(*data, report::OutputFormat::Pdf,
                                      dir.filePath(QStringLiteral("b.pdf")));
        });
    };
    const QVariantMap vat = {{QStringLiteral("EMPRESA"), o.empresa},
                             {QStringLiteral("DOCUMENTO"), o.documento},
                             {QStringLiteral("FECHAI"), o.desde},
                             {QStringLiteral("FECHAF"), o.hasta}};
    QVariantMap seller = vat;
    // The seller report takes the VAT parameters plus NITI and NITF.
    seller.insert(QStringLiteral("NITI"), 1.0);
    seller.insert(QStringLiteral("NITF"), 9e14);
    r.vatPass = time(reports::vatBasesReport(), vat, false);
    r.vatPdf = time(reports::vatBasesReport(), vat, true);
    r.sellerPass = time(reports::salesBySellerReport(), seller, false);
    r.sellerPdf = time(reports::salesBySellerReport(), seller, true);
    return r;
}

} // namespace bench
