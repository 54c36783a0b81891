/*
 * Declares the sales listing, the commission reports and the sales-analysis grids with their
 * spreadsheet exports. Each factory fills a ReportDefinition with parameters, an optional check on
 * them, lookups from the headings helpers, the SQL, the bands and groups, and summed totals. Where
 * a value depends on earlier rows, a data hook keeps running figures in a State that it holds by
 * shared pointer. By event (Begin, group header, detail, group footer, summary) the hook resets or
 * adds to that State and sets computed fields by name, which the band elements then read. The
 * analysis reports share one builder and one column layout. Their sheet callbacks walk the detail
 * bands of the finished data.
 */
#include "reports/SalesReports.h"

#include "platform/numbers/Format.h"
#include "platform/numbers/Rounding.h"
#include "platform/report/Layouts.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportError.h"
#include "platform/sheet/Worksheet.h"
#include "reports/ReportHeadings.h"

#include <QDate>
#include <cmath>
#include <memory>

namespace reports {

namespace {

using namespace report;
namespace h = headings;

const QString kAmount = QString::fromLatin1(h::kAmount);
const QString kNit = QString::fromLatin1(h::kNit);
// The spreadsheet mask differs from the printed kAmount and is written into every numeric cell of
// the analysis sheets.
const QString kSheetNumber = QStringLiteral("#,##0.00");

// Ends in a space so that whatever is pasted right after it, a further JOIN or an AND that extends
// the ON condition, reads as separate SQL.
constexpr const char* kLinesJoin = "MOVIMIENTO M JOIN MOVIMIENTODETALLE L ON L.EMPRESA = M.EMPRESA "
                                   "AND L.DOCUMENTO = M.DOCUMENTO AND L.CONSECUTIVO = M.CONSECUTIVO ";

// The sales analyses read one company, or every company for "*".
constexpr const char* kCompanyOrAll = "(CAST(:EMPRESA AS VARCHAR(5)) = '*' OR M.EMPRESA = :EMPRESA)";

// Sellers are bounded by their NIT number, both ends included; the sales listing and the
// commission statement share these two parameters.
Parameter sellerFrom() {
    return h::parameter("NITI", Parameter::Type::Number, "Nit inicial del vendedor");
}
Parameter sellerTo() {
    return h::parameter("NITF", Parameter::Type::Number, "Nit final del vendedor (incluido)");
}

// Both period parameters are formatted with the same mask and joined by `between`, for example " a
// " or " Hasta ".
QString periodText(const BandValues& b, const QString& between, const QString& mask) {
    return h::date(b, ":FECHAI", mask) + between + h::date(b, ":FECHAF", mask);
}

// Visits only the detail bands, each wrapped as BandValues at its index, in band order; headers,
// footers and summaries are skipped, so a sheet that wants group breaks has to rebuild them.
template <typename F> void eachDetail(const ReportData& data, F row) {
    for (int i = 0; i < int(data.bands().size()); ++i)
        if (data.bands()[size_t(i)].kind == BandKind::Detail) row(BandValues(data, i));
}

// Besides a null, which the SQL already coalesces, this also catches a name made only of spaces.
QVariant undefinedIfEmpty(const BandValues& b, const char* name) {
    const QString v = b.text(QString::fromLatin1(name)).trimmed();
    return v.isEmpty() ? QString::fromLatin1(h::kUndefined) : v;
}

} // namespace

// Blank, unreadable, infinite, negative or above-100 text gives nothing; the text is trimmed
// before it is parsed, and 0 and 100 themselves are accepted.
std::optional<double> commissionPercentage(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    const std::optional<double> v = numbers::parseNumber(trimmed);
    if (!v || !std::isfinite(*v) || *v < 0 || *v > 100) return std::nullopt;
    return v;
}

// A zero quantity gives 0 instead of a division; otherwise the result is the absolute value per
// unit rounded to two places, so entries and issues both show a positive unit value: value 1000
// over quantity -3 gives 333.33.
double unitValue(double value, double quantity) {
    if (quantity == 0) return 0;
    return numbers::roundTo(std::fabs(value / quantity), 2);
}

// Lists each document of one type in the period, grouped by seller, with a footer per seller
// showing the net total and the commission on it at :COMISION percent; COMISION falls back to 7.
ReportDefinition salesBySellerReport() {
    ReportDefinition def;
    def.name = names::kSalesBySeller;
    def.title = QStringLiteral("RELACION DE VENTAS");
    using T = Parameter::Type;
    def.parameters = {h::parameter("EMPRESA", T::Text, "Empresa"),
                      h::parameter("DOCUMENTO", T::Text, "Tipo de documento"),
                      sellerFrom(),
                      sellerTo(),
                      h::parameter("FECHAI", T::Date, "Fecha inicial"),
                      h::parameter("FECHAF", T::Date, "Fecha final (incluida)"),
                      h::parameter("COMISION", T::Number, "Porcentaje de comisión", 7.0)};
    // The test is written as a negation so that a NaN rate, which fails both comparisons, is
    // refused as well.
    def.check = [](const QVariantMap& p) {
        const double rate = p.value(QStringLiteral("COMISION")).toDouble();
        if (!(rate >= 0 && rate <= 100))
            throw ReportError(QStringLiteral("El porcentaje de comisión debe estar entre 0 y 100"));
    };
    def.lookups = {h::companyLookup(true)};
    // Sellers and customers missing from the third parties still count, named "Sin Definir".
    def.sql =
        QStringLiteral(
            "SELECT M.VENDEDOR, COALESCE(V.NOMBRE, '%1') NOMBREVENDEDOR, M.DOCUMENTO, M.CONSECUTIVO, "
            "M.FECHA, M.CLIENTE, COALESCE(C.NOMBRE, '%1') NOMBRECLIENTE, COALESCE(M.SUBTOTAL, 0) "
            "SUBTOTAL, COALESCE(M.DESCUENTO, 0) DESCUENTO, COALESCE(M.SUBTOTAL, 0) - "
            "COALESCE(M.DESCUENTO, 0) NETO FROM MOVIMIENTO M "
            "LEFT JOIN PROVEEDORES V ON V.NIT = M.VENDEDOR LEFT JOIN PROVEEDORES C ON C.NIT = M.CLIENTE "
            "WHERE M.EMPRESA = :EMPRESA AND M.DOCUMENTO = :DOCUMENTO AND M.VENDEDOR >= :NITI "
            "AND M.VENDEDOR <= :NITF AND %2 ORDER BY M.VENDEDOR, M.DOCUMENTO, M.CONSECUTIVO")
            .arg(QLatin1String(h::kUndefined), h::period(QStringLiteral("M.FECHA")));
    // All bands are laid out on the definition's printable width, so the Neto column and the rules
    // end at its right edge.
    const double width = def.contentSize().width();
    def.pageHeader = h::pageHeader(
        width, {text(0, 0, def.title).strong(), text(0, 0, QStringLiteral("RELACION COMISIONES")).strong(),
                computed(0, 0, [](const BandValues& b) {
                    return QStringLiteral("Periodo ") +
                           periodText(b, QStringLiteral(" a "), QStringLiteral("dd mmm yyyy")) +
                           QStringLiteral("     % Comision ") +
                           numbers::formatValue(b.value(QStringLiteral(":COMISION")),
                                                QStringLiteral("###,###.000."));
                })});
    def.columnHeader.height = 6.5;
    def.columnHeader.elements = {text(0, 24, QStringLiteral("Factura")).strong(),
                                 text(25, 26, QStringLiteral("Nit")).strong().right(),
                                 text(53, 60, QStringLiteral("Cliente")).strong(),
                                 text(114, 26, QStringLiteral("Subtotal")).strong().right(),
                                 text(142, 26, QStringLiteral("Descuento")).strong().right(),
                                 text(170, 26, QStringLiteral("Neto")).strong().right(),
                                 line(0, width).at(5)};
    // The SQL orders by VENDEDOR first, so each seller's documents arrive together under one
    // group.
    Group seller;
    seller.name = QStringLiteral("vendedor");
    seller.columns = {QStringLiteral("VENDEDOR")};
    seller.header.height = 6;
    seller.header.elements = {text(0, 20, QStringLiteral("Vendedor :")).strong().at(1),
                              field(21, 30, QStringLiteral("VENDEDOR"), kNit).strong().at(1),
                              field(53, 100, QStringLiteral("NOMBREVENDEDOR")).strong().at(1)};
    seller.footer.height = 11;
    seller.footer.elements = {line(170, width - 170),
                              computed(53, 110,
                                       [](const BandValues& b) {
                                           return QStringLiteral("Total Ventas ") +
                                                  b.text(QStringLiteral("NOMBREVENDEDOR")).trimmed();
                                       })
                                  .strong()
                                  .at(1),
                              field(170, 26, QStringLiteral("TNETO"), kAmount).right().strong().at(1),
                              text(53, 110, QStringLiteral("Comision")).at(5.5),
                              computed(
                                  170, 26,
                                  [](const BandValues& b) {
                                      // The commission is worked out once from the group's TNETO
                                      // rather than summed from per-document commissions, so
                                      // rounding happens once per seller.
                                      return numbers::roundHalfEven(b.number(QStringLiteral("TNETO")) *
                                                                    b.number(QStringLiteral(":COMISION")) /
                                                                    100);
                                  },
                                  kAmount)
                                  .right()
                                  .at(5.5)};
    def.groups = {seller};
    def.detail.height = 4.5;
    def.detail.elements = {computed(0, 24,
                                    [](const BandValues& b) {
                                        // Every number is shown with the prefix FV-, whatever
                                        // :DOCUMENTO is.
                                        return QStringLiteral("FV-") + b.text(QStringLiteral("CONSECUTIVO"));
                                    }),
                           field(25, 26, QStringLiteral("CLIENTE"), kNit).right(),
                           field(53, 60, QStringLiteral("NOMBRECLIENTE")),
                           field(114, 26, QStringLiteral("SUBTOTAL"), kAmount).right(),
                           field(142, 26, QStringLiteral("DESCUENTO"), kAmount).right(),
                           field(170, 26, QStringLiteral("NETO"), kAmount).right()};
    // TNETO sums NETO and is kept per seller group, feeding both the footer total and the
    // commission.
    def.totals = {{QStringLiteral("TNETO"), Total::Kind::Sum, QStringLiteral("NETO"), seller.name}};
    return def;
}

// Lists every document of the period by seller, whatever its type, taking each document's
// commission percentage from its SOLICITADOPOR text. A hook computes the commission of each line
// and of each seller, and counts the percentages that cannot be read.
ReportDefinition commissionStatementReport() {
    ReportDefinition def;
    def.name = names::kCommissionStatement;
    def.title = QStringLiteral("RELACION COMISIONES");
    using T = Parameter::Type;
    def.parameters = {h::parameter("EMPRESA", T::Text, "Empresa"),
                      h::parameter("FECHAI", T::Date, "Fecha inicial"),
                      h::parameter("FECHAF", T::Date, "Fecha final (incluida)"), sellerFrom(), sellerTo()};
    // Both bounds must be at least 1: an empty NIT reads as 0 and is refused with "Ingrese Nit",
    // as is a negative one.
    def.check = [](const QVariantMap& p) {
        for (const char* name : {"NITI", "NITF"})
            if (!(p.value(QString::fromLatin1(name)).toDouble() >= 1))
                throw ReportError(QStringLiteral("Ingrese Nit"));
    };
    def.lookups = {h::companyLookup(false)};
    // Unlike the sales listing, there is no :DOCUMENTO filter here, so every document type of the
    // company counts.
    def.sql =
        QStringLiteral(
            "SELECT M.VENDEDOR, COALESCE(V.NOMBRE, '%1') NOMBREVENDEDOR, M.DOCUMENTO, M.CONSECUTIVO, "
            "M.FECHA, COALESCE(C.NOMBRE, '%1') NOMBRECLIENTE, C.DIRECCION, C.TELEFONO, "
            "COALESCE(M.SUBTOTAL, 0) SUBTOTAL, M.SOLICITADOPOR FROM MOVIMIENTO M "
            "LEFT JOIN PROVEEDORES V ON V.NIT = M.VENDEDOR LEFT JOIN PROVEEDORES C ON C.NIT = M.CLIENTE "
            "WHERE M.EMPRESA = :EMPRESA AND %2 AND M.VENDEDOR >= :NITI AND M.VENDEDOR <= :NITF "
            "ORDER BY M.VENDEDOR, M.DOCUMENTO, M.CONSECUTIVO")
            .arg(QLatin1String(h::kUndefined), h::period(QStringLiteral("M.FECHA")));
    const double width = def.contentSize().width();
    def.pageHeader = h::pageHeader(
        width, {text(0, 0, def.title).strong(), text(0, 0, QStringLiteral("EXTRACTO POR NIT")).strong(),
                computed(0, 0, [](const BandValues& b) {
                    return QStringLiteral("Periodo ") +
                           periodText(b, QStringLiteral(" Hasta "), QStringLiteral("dd mmm yyyy"));
                })});
    const QString whole = QStringLiteral("###,###.");
    def.columnHeader.height = 6.5;
    def.columnHeader.elements = {text(0, 22, QStringLiteral("Factura")).strong(),
                                 text(24, 70, QStringLiteral("Cliente")).strong(),
                                 text(96, 26, QStringLiteral("Valor")).strong().right(),
                                 text(124, 20, QStringLiteral("% Comision")).strong().right(),
                                 text(146, 26, QStringLiteral("Valor Comision")).strong().right(),
                                 line(0, width).at(5)};
    Group seller;
    seller.name = QStringLiteral("vendedor");
    seller.columns = {QStringLiteral("VENDEDOR")};
    seller.header.height = 6;
    seller.header.elements = {field(0, 30, QStringLiteral("VENDEDOR"), kNit).strong().at(1),
                              field(32, 100, QStringLiteral("NOMBREVENDEDOR")).strong().at(1)};
    seller.footer.height = 7;
    seller.footer.elements = {line(146, 26), text(96, 40, QStringLiteral("TOTAL COMISION")).strong().at(1.5),
                              field(146, 26, QStringLiteral("TCOMISION"), whole).right().strong().at(1.5)};
    def.groups = {seller};
    def.detail.height = 4.5;
    def.detail.elements = {field(0, 22, QStringLiteral("CONSECUTIVO")),
                           field(24, 70, QStringLiteral("NOMBRECLIENTE")),
                           field(96, 26, QStringLiteral("SUBTOTAL"), whole).right(),
                           field(124, 20, QStringLiteral("PORCENTAJE")).right(),
                           field(146, 26, QStringLiteral("COMISION"), whole).right(),
                           field(174, 22, QStringLiteral("MARCA"))};
    def.summary.height = 7;
    def.summary.elements = {line(0, width),
                            computed(0, width, [](const BandValues& b) {
                                return QStringLiteral("Documentos con porcentaje inválido: ") +
                                       b.text(QStringLiteral("INVALIDOS"));
                            }).at(1.5)};
    // The percentage is a text on the header: one that does not read as 0 to 100 gives no commission
    // and is marked, and the statement goes on.
    struct State {
        double sellerTotal = 0;
        int invalid = 0;
    };
    // The State sits behind a shared pointer, so every copy of the hook works on the same totals;
    // Begin resets it, so a second run of the same definition starts from zero.
    auto state = std::make_shared<State>();
    def.hook = [state](HookContext& c) {
        switch (c.event()) {
        case HookContext::Event::Begin:
            *state = State();
            break;
        case HookContext::Event::GroupHeader:
            // This report has one group only, so every group header is a new seller and starts its
            // total at 0.
            state->sellerTotal = 0;
            break;
        case HookContext::Event::Detail: {
            const QString text = c.text(QStringLiteral("SOLICITADOPOR"));
            const std::optional<double> rate = commissionPercentage(text);
            double commission = 0;
            // Example: SUBTOTAL 200,000 with the text "5" gives 10,000; "abc" or "120" give 0, the
            // mark and one more in the invalid count.
            if (rate) {
                commission = numbers::roundHalfEven(c.number(QStringLiteral("SUBTOTAL")) * *rate / 100);
                c.set(QStringLiteral("PORCENTAJE"), text.trimmed());
                // MARCA is set on every row, empty when the percentage reads.
                c.set(QStringLiteral("MARCA"), QString());
            } else {
                ++state->invalid;
                // The trimmed text is shown in both branches, so a percentage that does not read
                // appears as typed beside its mark.
                c.set(QStringLiteral("PORCENTAJE"), text.trimmed());
                c.set(QStringLiteral("MARCA"), QStringLiteral("% inválido"));
            }
            c.set(QStringLiteral("COMISION"), commission);
            // Invalid lines add 0, so a seller's total covers only the lines whose percentage
            // reads.
            state->sellerTotal += commission;
            break;
        }
        case HookContext::Event::GroupFooter:
            c.set(QStringLiteral("TCOMISION"), state->sellerTotal);
            break;
        case HookContext::Event::Summary:
            // The count covers the whole run, not one seller.
            c.set(QStringLiteral("INVALIDOS"), state->invalid);
            break;
        }
    };
    return def;
}

// Prints every third party with its own lines of the period and the lines of those it referred, on
// three commission tiers. A running commission is shown per tier and a total per third party.
ReportDefinition commissionTiersReport() {
    ReportDefinition def;
    def.name = names::kCommissionTiers;
    def.title = QStringLiteral("RELACION COMISIONES");
    using T = Parameter::Type;
    def.parameters = {h::parameter("EMPRESA", T::Text, "Empresa"),
                      h::parameter("FECHAI", T::Date, "Fecha inicial"),
                      h::parameter("FECHAF", T::Date, "Fecha final (incluida)")};
    def.lookups = {h::companyLookup(false)};
    // Every third party, with the lines of the period in three tiers: its own (1), those of the third
    // parties it referred (PADRE is it, 2) and those of the ones they referred (3).
    const QString lines = QStringLiteral(
        "SELECT %1 GNIT, %2 NIVEL, E.PRODUCTO, E.NIT, E.DOCUMENTO, E.FECHA, E.CONSECUTIVO, E.CANTIDAD, "
        "E.CENTROCOSTOS, E.SUBTOTAL FROM %3 JOIN MOVIMIENTOEXTRACTO E ON E.NIT = %4 "
        "WHERE E.EMPRESA = :EMPRESA AND %5");
    const QString period = h::period(QStringLiteral("E.FECHA"));
    // Tier 2 credits T's lines to T.PADRE; tier 3 joins T's parent R and credits T's lines to
    // R.PADRE; the IS NOT NULL filters drop lines that have nobody to credit. The LEFT JOIN keeps
    // third parties with no line in any tier as one row whose tier columns are null.
    def.sql =
        QStringLiteral(
            "SELECT G.NIT TERCERO, G.NOMBRE, G.DIRECCION, G.EMAIL, G.TELEFONO, X.NIVEL, X.PRODUCTO, "
            "X.NIT, X.DOCUMENTO, X.FECHA, X.CONSECUTIVO, X.CANTIDAD, X.CENTROCOSTOS, X.SUBTOTAL "
            "FROM PROVEEDORES G LEFT JOIN (%1 UNION ALL %2 UNION ALL %3) X ON X.GNIT = G.NIT "
            "ORDER BY G.NOMBRE, G.NIT, X.NIVEL, X.PRODUCTO, X.NIT, X.FECHA, X.DOCUMENTO, X.CONSECUTIVO")
            .arg(lines.arg(QStringLiteral("T.NIT"), QStringLiteral("1"), QStringLiteral("PROVEEDORES T"),
                           QStringLiteral("T.NIT"), period),
                 lines.arg(QStringLiteral("T.PADRE"), QStringLiteral("2"), QStringLiteral("PROVEEDORES T"),
                           QStringLiteral("T.NIT"), period + QStringLiteral(" AND T.PADRE IS NOT NULL")),
                 lines.arg(QStringLiteral("R.PADRE"), QStringLiteral("3"),
                           QStringLiteral("PROVEEDORES T JOIN PROVEEDORES R ON R.NIT = T.PADRE"),
                           QStringLiteral("T.NIT"), period + QStringLiteral(" AND R.PADRE IS NOT NULL")));
    const double width = def.contentSize().width();
    def.pageHeader = h::pageHeader(
        width, {text(0, 0, def.title).strong(), text(0, 0, QStringLiteral("EXTRACTO POR NIT")).strong(),
                computed(0, 0, [](const BandValues& b) {
                    return QStringLiteral("Periodo ") +
                           periodText(b, QStringLiteral(" a "), QStringLiteral("dd mmm yyyy"));
                })});
    // Label, centre, entry quantity and value, issue quantity and value, unit value, commission, in
    // the smaller type seven-digit amounts and their titles fit.
    def.fontSize = 7;
    // Header spans and detail fields are both placed from these positions and widths, so moving
    // one keeps header and detail aligned; the Entradas span runs from kInQ to the end of the
    // entry value column.
    constexpr double kCentre = 56, kInQ = 70, kInV = 87, kOutQ = 108, kOutV = 125, kUnit = 148, kComm = 174,
                     kQW = 16, kVW = 20, kUW = 24;
    def.columnHeader.height = 10.5;
    def.columnHeader.elements = {
        text(kInQ, kInV + kVW - kInQ, QStringLiteral("<------- Entradas -------->")).centered(),
        text(kOutQ, kOutV + kVW - kOutQ, QStringLiteral("<--------- Salidas ---------->")).centered(),
        text(0, 54, QStringLiteral("Producto")).strong().at(4.5),
        text(kCentre, 14, QStringLiteral("C.Costos")).strong().at(4.5),
        text(kInQ, kQW, QStringLiteral("Cantidad")).strong().right().at(4.5),
        text(kInV, kVW, QStringLiteral("Valor")).strong().right().at(4.5),
        text(kOutQ, kQW, QStringLiteral("Cantidad")).strong().right().at(4.5),
        text(kOutV, kVW, QStringLiteral("Valor")).strong().right().at(4.5),
        text(kUnit, kUW, QStringLiteral("Valor Unitario")).strong().right().at(4.5),
        text(kComm, width - kComm, QStringLiteral("Comision")).strong().right().at(4.5),
        line(0, width).at(9.5)};
    // Groups nest third party first, then tier; in the hook, group index 0 is the third party.
    Group party;
    party.name = QStringLiteral("tercero");
    party.columns = {QStringLiteral("TERCERO")};
    party.header.height = 10;
    party.header.elements = {field(0, 90, QStringLiteral("NOMBRE")).strong().at(1),
                             field(95, 60, QStringLiteral("DIRECCION")).at(1),
                             field(0, 90, QStringLiteral("EMAIL")).at(5.5),
                             field(95, 40, QStringLiteral("TELEFONO")).at(5.5)};
    party.footer.height = 7;
    party.footer.elements = {
        line(kUnit, width - kUnit), text(kUnit - 40, 40, QStringLiteral("Total Comisiones")).strong().at(1.5),
        field(kComm, width - kComm, QStringLiteral("TCOMISIONES"), kAmount).right().strong().at(1.5)};
    Group tier;
    tier.name = QStringLiteral("nivel");
    // The tier group keys on both columns, so tier 1 of the next third party still starts a new
    // group even after tier 1 of the one before.
    tier.columns = {QStringLiteral("TERCERO"), QStringLiteral("NIVEL")};
    tier.footer.height = 5;
    tier.footer.elements = {
        computed(kUnit - 60, 60,
                 [](const BandValues& b) -> QVariant {
                     switch (b.value(QStringLiteral("NIVEL")).toInt()) {
                     case 1:
                         return QStringLiteral("Total Ventas");
                     case 2:
                         return QStringLiteral("Total Ventas Hijo");
                     case 3:
                         return QStringLiteral("Total Ventas Nieto");
                     }
                     // Any other tier, including the null tier of a third party without lines,
                     // prints no label.
                     return {};
                 })
            .at(0.5),
        field(kComm, width - kComm, QStringLiteral("NCOMISION"), kAmount).right().at(0.5)};
    def.groups = {party, tier};
    def.detail.height = 4.5;
    def.detail.elements = {
        computed(0, 54,
                 [](const BandValues& b) -> QVariant {
                     // The placeholder row of a third party with no lines prints an empty
                     // description.
                     if (b.value(QStringLiteral("NIVEL")).isNull()) return {};
                     return b.text(QStringLiteral("PRODUCTO")) + QLatin1Char(' ') +
                            numbers::formatDate(b.value(QStringLiteral("FECHA")).toDateTime(),
                                                QStringLiteral("dd mm yyyy")) +
                            QLatin1Char(' ') + b.text(QStringLiteral("DOCUMENTO")).trimmed() +
                            QStringLiteral(" Nro. ") + b.text(QStringLiteral("CONSECUTIVO"));
                 }),
        field(kCentre, 14, QStringLiteral("CENTROCOSTOS")),
        field(kInQ, kQW, QStringLiteral("ENTRADA"), kAmount).right(),
        field(kInV, kVW, QStringLiteral("VALORENTRADA"), kAmount).right(),
        field(kOutQ, kQW, QStringLiteral("SALIDA"), kAmount).right(),
        field(kOutV, kVW, QStringLiteral("VALORSALIDA"), kAmount).right(),
        field(kUnit, kUW, QStringLiteral("VALORUNITARIO"), kAmount).right(),
        field(kComm, width - kComm, QStringLiteral("COMISIONACUMULADA"), kAmount).right()};
    struct State {
        double tier = 0;
        double party = 0;
    };
    auto state = std::make_shared<State>();
    def.hook = [state](HookContext& c) {
        // Commission percent by tier, indexed by NIVEL; index 0 is never read, because tiers
        // outside 1 to 3 leave the detail before the lookup.
        static const double kRates[] = {0, 10, 5, 2};
        switch (c.event()) {
        case HookContext::Event::Begin:
            *state = State();
            // Sets the computed columns to null before any detail has given them a value.
            for (const char* n : {"ENTRADA", "VALORENTRADA", "SALIDA", "VALORSALIDA", "VALORUNITARIO",
                                  "COMISIONACUMULADA", "NCOMISION"})
                c.set(QString::fromLatin1(n), QVariant());
            break;
        case HookContext::Event::GroupHeader:
            // A new third party resets its own total, and a new tier only the tier's running
            // total.
            if (c.group() == 0)
                state->party = 0;
            else
                state->tier = 0;
            break;
        case HookContext::Event::Detail: {
            const int level = c.value(QStringLiteral("NIVEL")).toInt();
            // A null or out-of-range tier, such as the placeholder of a third party without lines,
            // changes no total and sets no column.
            if (level < 1 || level > 3) break;
            const double q = c.number(QStringLiteral("CANTIDAD"));
            const double v = c.number(QStringLiteral("SUBTOTAL"));
            // Example: a tier 2 line with SUBTOTAL 50,000 takes 5%, a commission of 2,500.
            const double commission = numbers::roundHalfEven(v * kRates[level] / 100);
            // What comes back in takes its commission back out.
            if (q > 0) {
                c.set(QStringLiteral("ENTRADA"), q);
                c.set(QStringLiteral("VALORENTRADA"), v);
                state->tier -= commission;
                state->party -= commission;
            } else {
                // A zero quantity lands here too and counts as an issue; the issue value is shown
                // with the sign SUBTOTAL has.
                c.set(QStringLiteral("SALIDA"), std::fabs(q));
                c.set(QStringLiteral("VALORSALIDA"), v);
                state->tier += commission;
                state->party += commission;
            }
            c.set(QStringLiteral("VALORUNITARIO"), unitValue(v, q));
            // The tier's running total is printed on each line, so the last line of a tier shows
            // that tier's commission so far.
            c.set(QStringLiteral("COMISIONACUMULADA"), state->tier);
            break;
        }
        case HookContext::Event::GroupFooter:
            // The third party's footer shows its total; a tier footer shows the tier total only
            // when the tier is not null, so a third party without lines prints no tier figure.
            if (c.group() == 0)
                c.set(QStringLiteral("TCOMISIONES"), state->party);
            else if (!c.value(QStringLiteral("NIVEL")).isNull())
                c.set(QStringLiteral("NCOMISION"), state->tier);
            break;
        default:
            break;
        }
    };
    return def;
}

namespace {

// The sales-analysis sheets: a printed grid of `columns` and a sheet with rows 1 to 3 (company,
// `second`, period) and the headings in row 3 or 4.
struct Analysis {
    // The declared report name.
    const char* name;
    QString title;
    QString sql;
    // Adds the :DOCUMENTO parameter, the document-type lookup and a header line with the type's
    // name.
    bool withType = false;
};

// Builds the parameters, the lookup, the page header and a grid of header and detail bands from
// `columns`; any hook, groups, totals and sheet are left to the caller.
ReportDefinition analysis(const Analysis& a, const std::vector<Column>& columns) {
    ReportDefinition def;
    def.name = QString::fromLatin1(a.name);
    def.title = a.title;
    using T = Parameter::Type;
    // "*" reads every company, through kCompanyOrAll in the SQL.
    def.parameters = {h::parameter("EMPRESA", T::Text, "Empresa (* todas)")};
    if (a.withType) def.parameters.push_back(h::parameter("DOCUMENTO", T::Text, "Tipo de documento"));
    def.parameters.push_back(h::parameter("FECHAI", T::Date, "Fecha inicial"));
    def.parameters.push_back(h::parameter("FECHAF", T::Date, "Fecha final (incluida)"));
    def.lookups = {h::companyLookup(a.withType)};
    def.sql = a.sql;
    const double width = def.contentSize().width();
    std::vector<Element> lines = {text(0, 0, a.title).strong()};
    if (a.withType)
        lines.push_back(computed(
            0, 0, [](const BandValues& b) { return b.text(QStringLiteral("DOCUMENTONOMBRE")).trimmed(); }));
    lines.push_back(computed(0, 0, [](const BandValues& b) {
        return QStringLiteral("Periodo :") +
               periodText(b, QStringLiteral(" a "), QStringLiteral("dd/mmm/yyyy"));
    }));
    def.pageHeader = h::pageHeader(width, std::move(lines));
    const ColumnBands bands = columnBands(columns, width, 2);
    def.columnHeader = bands.header;
    def.detail = bands.detail;
    return def;
}

// Group, item name, unit, [area,] unit value, quantity, value: the grid and sheet rows of the last three.
QString groupedLinesSql(const QString& typeFilter, bool byCentre, const QString& order) {
    // Sums quantity and value per item, and per cost centre with byCentre, before joining names:
    // %2 adds the centre and AREA columns, %3 puts the centre into the inner select and GROUP BY,
    // and %8 joins the centres. `typeFilter` follows the lines join directly, so it is either a
    // further JOIN or an AND continuing the ON condition. `order` may use select positions: 3 is
    // NOMBRE, and with byCentre 6 is AREA.
    return QStringLiteral(
               "SELECT G.PRODUCTO, P.GRUPO, COALESCE(P.NOMBRE, '%1') NOMBRE, P.UNIDAD, %2 G.CANTIDAD, "
               "ABS(G.CANTIDAD) CANTIDADABS, G.VALORTOTAL FROM (SELECT L.PRODUCTO%3, SUM(L.CANTIDAD) "
               "CANTIDAD, "
               "SUM(COALESCE(L.SUBTOTAL, 0)) VALORTOTAL FROM %4%5 WHERE %6 AND %7 GROUP BY L.PRODUCTO%3) G "
               "LEFT JOIN PRODUCTOS P ON P.PRODUCTO = G.PRODUCTO %8ORDER BY %9")
        .arg(QLatin1String(h::kUndefined),
             byCentre ? QStringLiteral("G.CENTROCOSTOS, COALESCE(C.NOMBRE, '%1') AREA,")
                            .arg(QLatin1String(h::kUndefined))
                      : QString(),
             byCentre ? QStringLiteral(", L.CENTROCOSTOS") : QString(), QLatin1String(kLinesJoin), typeFilter,
             QLatin1String(kCompanyOrAll), h::period(QStringLiteral("M.FECHA")),
             byCentre ? QStringLiteral("LEFT JOIN CENTROCOSTOS C ON C.CENTROCOSTO = G.CENTROCOSTOS ")
                      : QString(),
             order);
}

// Row 1 gets the company name read at index -1, the same index the period text reads parameters
// from; row 2 gets `second`, and row 3 gets `third` only when it is not empty.
void sheetTop(const ReportData& data, sheet::Worksheet& sheet, const QString& second, const QString& third) {
    sheet.setBold(1, 1, data.value(-1, QStringLiteral("EMPRESANOMBRE")).toString().trimmed());
    sheet.setBold(2, 1, second);
    if (!third.isEmpty()) sheet.setCell(3, 1, third);
}

QString typeSheetPeriod(const ReportData& data) {
    return QStringLiteral("Periodo :") +
           periodText(BandValues(data, -1), QStringLiteral(" a "), QStringLiteral("dd/mmm/yyyy"));
}

// Titles go in bold into consecutive columns starting at column 1.
void headingsRow(sheet::Worksheet& sheet, int row, const QStringList& titles) {
    for (int c = 0; c < titles.size(); ++c)
        sheet.setBold(row, c + 1, titles[c]);
}

// The sheet writes its columns in this same order through groupedRow, so a column added here also
// needs adding there and in the heading lists.
std::vector<Column> groupedColumns(bool withArea) {
    std::vector<Column> c = {{QStringLiteral("Grupo"), QStringLiteral("GRUPO"), 12},
                             {QStringLiteral("Nombre"), QStringLiteral("NOMBRE"), 62},
                             {QStringLiteral("Unidad"), QStringLiteral("UNIDAD"), 12}};
    if (withArea) c.push_back({QStringLiteral("Area"), QStringLiteral("AREA"), 40});
    c.push_back({QStringLiteral("Valor Unidad"), QStringLiteral("VALORUNIDAD"), 20, kAmount, Align::Right});
    c.push_back({QStringLiteral("Cantidad"), QStringLiteral("CANTIDADABS"), 18, kAmount, Align::Right});
    c.push_back({QStringLiteral("Valor Total"), QStringLiteral("VALORTOTAL"), 22, kAmount, Align::Right});
    return c;
}

// Unit values come from the data pass, never from a division that could fail.
DataHook unitValueHook() {
    // VALORUNIDAD is set on each detail from the summed value and the signed CANTIDAD, and the
    // grid prints it beside CANTIDADABS.
    return [](HookContext& c) {
        if (c.event() == HookContext::Event::Detail)
            c.set(QStringLiteral("VALORUNIDAD"),
                  unitValue(c.number(QStringLiteral("VALORTOTAL")), c.number(QStringLiteral("CANTIDAD"))));
    };
}

// `c` only moves past cells it writes, so without an area the numbers shift one column left: Valor
// Unidad falls in column 4 instead of 5, and Valor Total in 6.
void groupedRow(sheet::Worksheet& sheet, int row, const BandValues& b, bool withArea) {
    int c = 1;
    sheet.setCell(row, c++, b.text(QStringLiteral("GRUPO")).trimmed());
    sheet.setCell(row, c++, b.text(QStringLiteral("NOMBRE")).trimmed());
    sheet.setCell(row, c++, b.text(QStringLiteral("UNIDAD")).trimmed());
    if (withArea) sheet.setCell(row, c++, b.text(QStringLiteral("AREA")).trimmed());
    sheet.setCell(row, c++, b.number(QStringLiteral("VALORUNIDAD")), kSheetNumber);
    sheet.setCell(row, c++, b.number(QStringLiteral("CANTIDADABS")), kSheetNumber);
    sheet.setCell(row, c++, b.number(QStringLiteral("VALORTOTAL")), kSheetNumber);
}

} // namespace

// Sums quantity per company, document and item over documents whose ENTRA is 'V', across every
// company for "*"; quantities print as absolute values.
ReportDefinition salesByItemReport() {
    Analysis a{
        names::kSalesByItem, QStringLiteral("VENTAS POR PRODUCTO"),
        QStringLiteral("SELECT G.EMPRESA, G.DOCUMENTO, G.PRODUCTO, COALESCE(P.NOMBRE, '%1') NOMBRE, "
                       "ABS(G.CANTIDAD) CANTIDAD FROM (SELECT M.EMPRESA, M.DOCUMENTO, L.PRODUCTO, "
                       "SUM(L.CANTIDAD) CANTIDAD FROM %2JOIN DOCUMENTOS D ON D.DOCUMENTO = M.DOCUMENTO "
                       "WHERE D.ENTRA = 'V' AND %3 AND %4 GROUP BY M.EMPRESA, M.DOCUMENTO, L.PRODUCTO) G "
                       "LEFT JOIN PRODUCTOS P ON P.PRODUCTO = G.PRODUCTO "
                       "ORDER BY G.EMPRESA, G.DOCUMENTO, G.PRODUCTO")
            .arg(QLatin1String(h::kUndefined), QLatin1String(kLinesJoin), QLatin1String(kCompanyOrAll),
                 h::period(QStringLiteral("M.FECHA")))};
    ReportDefinition def =
        analysis(a, {{QStringLiteral("Empresa"), QStringLiteral("EMPRESA"), 14},
                     {QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), 18},
                     {QStringLiteral("Producto"), QStringLiteral("PRODUCTO"), 18, {}, Align::Right},
                     {QStringLiteral("Nombre"), QStringLiteral("NOMBRE"), 80},
                     {QStringLiteral("Cantidad"), QStringLiteral("CANTIDAD"), 22, kAmount, Align::Right}});
    // The sheet has no company or document column, so rows of different companies or documents for
    // the same item appear as separate lines; with no third text, row 3 holds the headings and
    // data starts at row 4.
    def.sheet = [](const ReportData& data, sheet::Worksheet& sheet) {
        sheetTop(data, sheet,
                 QStringLiteral("VENTAS DEL ") + periodText(BandValues(data, -1), QStringLiteral(" Hasta "),
                                                            QStringLiteral("dd mmm yyyy")),
                 {});
        headingsRow(sheet, 3,
                    {QStringLiteral("Producto"), QStringLiteral("Nombre"), QStringLiteral("Cantidad")});
        int row = 4;
        eachDetail(data, [&](const BandValues& b) {
            sheet.setCell(row, 1, b.value(QStringLiteral("PRODUCTO")).toInt());
            sheet.setCell(row, 2, undefinedIfEmpty(b, "NOMBRE"));
            sheet.setCell(row, 3, b.number(QStringLiteral("CANTIDAD")), kSheetNumber);
            ++row;
        });
        sheet.setColumnWidth(2, 40);
    };
    return def;
}

// Lines of documents whose OPERADOR is 'S', summed per item across every company for "*", ordered
// by group, name and item.
ReportDefinition entriesByItemReport() {
    Analysis a{
        names::kEntriesByItem, QStringLiteral("Entradas"),
        groupedLinesSql(QStringLiteral("JOIN DOCUMENTOS D ON D.DOCUMENTO = M.DOCUMENTO AND D.OPERADOR = 'S'"),
                        false, QStringLiteral("P.GRUPO, 3, G.PRODUCTO"))};
    ReportDefinition def = analysis(a, groupedColumns(false));
    def.hook = unitValueHook();
    def.sheet = [](const ReportData& data, sheet::Worksheet& sheet) {
        sheetTop(data, sheet, QStringLiteral("Entradas"), typeSheetPeriod(data));
        headingsRow(sheet, 4,
                    {QStringLiteral("Grupo"), QStringLiteral("Nombre"), QStringLiteral("Unidad"),
                     QStringLiteral("Valor Unidad"), QStringLiteral("Cantidad"),
                     QStringLiteral("Valor Total")});
        int row = 5;
        eachDetail(data, [&](const BandValues& b) { groupedRow(sheet, row++, b, false); });
        sheet.setColumnWidth(2, 40);
    };
    return def;
}

// Lines of the chosen document type summed per item and cost centre, ordered by group, name, item,
// then area name and centre code.
ReportDefinition documentByCentreReport() {
    Analysis a{names::kDocumentByCentre, QStringLiteral("Documento Por Grupo y Centro Costo"),
               groupedLinesSql(QStringLiteral("AND M.DOCUMENTO = :DOCUMENTO"), true,
                               QStringLiteral("P.GRUPO, 3, G.PRODUCTO, 6, G.CENTROCOSTOS")),
               true};
    ReportDefinition def = analysis(a, groupedColumns(true));
    def.hook = unitValueHook();
    def.sheet = [](const ReportData& data, sheet::Worksheet& sheet) {
        sheetTop(data, sheet, data.value(-1, QStringLiteral("DOCUMENTONOMBRE")).toString().trimmed(),
                 typeSheetPeriod(data));
        headingsRow(sheet, 4,
                    {QStringLiteral("Grupo"), QStringLiteral("Nombre"), QStringLiteral("Unidad"),
                     QStringLiteral("Area"), QStringLiteral("Valor Unidad"), QStringLiteral("Cantidad"),
                     QStringLiteral("Valor Total")});
        int row = 5;
        eachDetail(data, [&](const BandValues& b) { groupedRow(sheet, row++, b, true); });
        sheet.setColumnWidth(2, 40);
        sheet.setColumnWidth(4, 30);
    };
    return def;
}

// The same sums per item and centre for one document type, ordered by area name and then centre
// code, so each centre's rows arrive together for the centre group.
ReportDefinition costCentresReport() {
    Analysis a{names::kCostCentres, QStringLiteral("Documento Por Centro de Costo"),
               groupedLinesSql(QStringLiteral("AND M.DOCUMENTO = :DOCUMENTO"), true,
                               QStringLiteral("6, G.CENTROCOSTOS, 3, G.PRODUCTO")),
               true};
    // The grid has no area column, because each centre's name heads its own group.
    ReportDefinition def = analysis(a, groupedColumns(false));
    def.hook = unitValueHook();
    Group centre;
    centre.name = QStringLiteral("centro");
    centre.columns = {QStringLiteral("CENTROCOSTOS")};
    centre.header.height = 6;
    centre.header.elements = {field(0, 120, QStringLiteral("AREA")).strong().at(1)};
    centre.footer.height = 6;
    // The x of Valor Total: the widths 12, 62, 12, 20 and 18 of the columns before it plus 2 for
    // each of the five gaps, 134 in all, which only holds for groupedColumns(false).
    const double valueX = 12 + 62 + 12 + 20 + 18 + 5 * 2;
    centre.footer.elements = {
        computed(0, 120,
                 [](const BandValues& b) -> QVariant {
                     // A centre whose quantity and value both total 0 prints neither label nor
                     // value.
                     if (b.number(QStringLiteral("CQ")) == 0 && b.number(QStringLiteral("CV")) == 0)
                         return {};
                     return QStringLiteral("Total ") + b.text(QStringLiteral("AREA")).trimmed();
                 })
            .strong()
            .at(0.5),
        computed(
            valueX, 22,
            [](const BandValues& b) -> QVariant {
                if (b.number(QStringLiteral("CQ")) == 0 && b.number(QStringLiteral("CV")) == 0) return {};
                return b.number(QStringLiteral("CV"));
            },
            kAmount)
            .right()
            .strong()
            .at(0.5)};
    def.groups = {centre};
    // CQ and CV add CANTIDADABS and VALORTOTAL and are kept per centre group.
    def.totals = {{QStringLiteral("CQ"), Total::Kind::Sum, QStringLiteral("CANTIDADABS"), centre.name},
                  {QStringLiteral("CV"), Total::Kind::Sum, QStringLiteral("VALORTOTAL"), centre.name}};
    // The centre grouping is rebuilt by hand from the detail rows: a bold area name at each change
    // of CENTROCOSTOS, its rows, then a bold line with the area name and the value in column 6,
    // under Valor Total.
    def.sheet = [](const ReportData& data, sheet::Worksheet& sheet) {
        sheetTop(data, sheet, data.value(-1, QStringLiteral("DOCUMENTONOMBRE")).toString().trimmed(),
                 typeSheetPeriod(data));
        headingsRow(sheet, 4,
                    {QStringLiteral("Grupo"), QStringLiteral("Nombre"), QStringLiteral("Unidad"),
                     QStringLiteral("Valor Unidad"), QStringLiteral("Cantidad"),
                     QStringLiteral("Valor Total")});
        int row = 5;
        bool first = true;
        QString centre, name;
        double quantity = 0, value = 0;
        // A centre whose lines add up to nothing gets its heading and no total.
        const auto closeCentre = [&]() {
            // The sums are of CANTIDADABS and VALORTOTAL, the same test the printed footer makes
            // on CQ and CV.
            if (quantity != 0 || value != 0) {
                sheet.setBold(row, 1, name);
                sheet.setCell(row++, 6, value, kSheetNumber);
            }
        };
        eachDetail(data, [&](const BandValues& b) {
            const QString code = b.text(QStringLiteral("CENTROCOSTOS"));
            // Codes are compared untrimmed, as the SQL returns them.
            if (first || code != centre) {
                if (!first) closeCentre();
                first = false;
                centre = code;
                name = b.text(QStringLiteral("AREA")).trimmed();
                sheet.setBold(row++, 1, name);
                quantity = value = 0;
            }
            groupedRow(sheet, row++, b, false);
            quantity += b.number(QStringLiteral("CANTIDADABS"));
            value += b.number(QStringLiteral("VALORTOTAL"));
        });
        // Closes the last centre; with no rows none was opened and nothing is written.
        if (!first) closeCentre();
        sheet.setColumnWidth(1, 30);
        sheet.setColumnWidth(2, 40);
    };
    return def;
}

} // namespace reports
