/*
 * Builds the two sheet forms of the kardex on one shared base. The query returns each item's lines
 * of the period in date and document order. The hook loads openings as of the day before FECHAI at
 * Begin, then keeps a running quantity and value through each item group. It writes the opening,
 * entry, issue and balance fields onto the bands. The printed layout and both sheet writers read
 * those fields back from the finished ReportData. The per-item sheet asks the query for idle items
 * too, so each item of the range shows its opening. The flat sheet writes only movements, each
 * with the balance it started from.
 */
#include "reports/KardexSheetReports.h"

#include "movements/StockBalances.h"
#include "movements/ValueAtCost.h"
#include "platform/db/Statement.h"
#include "platform/numbers/Format.h"
#include "platform/numbers/Rounding.h"
#include "platform/report/Layouts.h"
#include "platform/report/ReportData.h"
#include "platform/sheet/Worksheet.h"
#include "reports/ReportHeadings.h"

#include <QDate>
#include <cmath>
#include <map>
#include <memory>

namespace reports {

namespace {

using namespace report;
namespace h = headings;

const QString kAmount = QString::fromLatin1(h::kAmount);
// Cell format for every figure written to either sheet; the printed bands use kAmount instead.
const QString kSheetNumber = QStringLiteral("#,##0.00");

// A quantity and its value at cost, used both for an item's opening and for its running balance.
struct Amounts {
    double quantity = 0;
    double value = 0;
};

// Every item of the range with its lines of the period in the company; with `idleItems`, an item
// without a line in the period comes once with empty line columns, for its opening.
QString kardexSheetSql(bool idleItems) {
    // Only lines with a non-zero quantity count, so every line the hook sees is either an entry
    // (positive) or an issue (negative). The item range is inclusive at both ends, and %1 takes
    // the period condition on the line's movement date.
    const QString lines =
        QStringLiteral(
            "SELECT P.PRODUCTO, P.REFERENCIA, P.NOMBRE, P.UNIDAD, P.PRECIOCOMPRA, L.FECHAMOVIMIENTO FECHA, "
            "L.DOCUMENTO, L.CONSECUTIVO, L.LINEA, L.CENTROCOSTOS, L.CANTIDAD, L.SUBTOTAL, L.VALORDESCUENTO, "
            "L.COSTO FROM MOVIMIENTODETALLE L JOIN PRODUCTOS P ON P.PRODUCTO = L.PRODUCTO "
            "WHERE L.PRODUCTO >= :PRODUCTOI AND L.PRODUCTO <= :PRODUCTOF AND L.EMPRESA = :EMPRESA AND %1 "
            "AND L.CANTIDAD <> 0 ")
            .arg(h::period(QStringLiteral("L.FECHAMOVIMIENTO")));
    // Positions 1, 6, 7, 8, 9 are PRODUCTO, FECHA, DOCUMENTO, CONSECUTIVO and LINEA. Each item's
    // lines therefore arrive together and in time order, which the PRODUCTO group and the hook's
    // running balance both rely on.
    if (!idleItems) return lines + QStringLiteral("ORDER BY 1, 6, 7, 8, 9");
    // The idle branch casts a typed NULL for each line column so that both branches of UNION ALL
    // have the same 14 columns. Its NOT EXISTS repeats the first branch's company, period and
    // quantity conditions, so an item comes either with its lines or once here, never both.
    return lines +
           QStringLiteral(
               "UNION ALL "
               "SELECT P.PRODUCTO, P.REFERENCIA, P.NOMBRE, P.UNIDAD, P.PRECIOCOMPRA, CAST(NULL AS "
               "TIMESTAMP), "
               "CAST(NULL AS CHAR(5)), CAST(NULL AS INTEGER), CAST(NULL AS INTEGER), CAST(NULL AS CHAR(6)), "
               "CAST(NULL AS DOUBLE PRECISION), CAST(NULL AS DOUBLE PRECISION), CAST(NULL AS DOUBLE "
               "PRECISION), "
               "CAST(NULL AS DOUBLE PRECISION) FROM PRODUCTOS P WHERE P.PRODUCTO >= :PRODUCTOI "
               "AND P.PRODUCTO <= :PRODUCTOF AND NOT EXISTS (SELECT 1 FROM MOVIMIENTODETALLE X "
               "WHERE X.PRODUCTO = P.PRODUCTO AND X.EMPRESA = :EMPRESA AND %1 AND X.CANTIDAD <> 0) "
               "ORDER BY 1, 6, 7, 8, 9")
               .arg(h::period(QStringLiteral("X.FECHAMOVIMIENTO")));
}

// Idle-item rows from the second branch carry a null DOCUMENTO. They get no balance fields, no
// document label and no sheet row.
bool hasLine(const BandValues& b) {
    return !b.value(QStringLiteral("DOCUMENTO")).isNull();
}

// Openings from the balance path before the period, then the running quantity and value at cost after
// each line: an entry at what it cost, an issue at its quantity times its stored cost.
DataHook kardexSheetHook() {
    // Held through a shared_ptr so that every copy of the returned function works on the same
    // state across the events of one run.
    struct State {
        std::map<int, Amounts> openings;
        Amounts balance;
    };
    auto state = std::make_shared<State>();
    return [state](HookContext& c) {
        State& k = *state;
        switch (c.event()) {
        case HookContext::Event::Begin: {
            // Resets openings and balance so that running the same definition again does not start
            // from the last run's figures.
            k = State();
            db::Statement st(c.session(), movements::StockBalances::balancesAtSql());
            st.bind(QStringLiteral("EMPRESA"), c.value(QStringLiteral(":EMPRESA")));
            // The cut is the day before the period opens, so the opening covers every movement
            // strictly before FECHAI; a FECHAI of 1 March gives a cut on the last day of February.
            st.bind(QStringLiteral("CORTE"), c.value(QStringLiteral(":FECHAI")).toDate().addDays(-1));
            st.bind(QStringLiteral("PRODUCTOI"), c.value(QStringLiteral(":PRODUCTOI")));
            st.bind(QStringLiteral("PRODUCTOF"), c.value(QStringLiteral(":PRODUCTOF")));
            st.execute();
            // Column 0 is the item number, 1 its quantity and 2 its value; both amounts are
            // rounded to two decimals before they seed a balance.
            while (st.next())
                k.openings[st.value(0).toInt()] = {numbers::roundTo(st.value(1).toDouble(), 2),
                                                   numbers::roundTo(st.value(2).toDouble(), 2)};
            // Gives the four entry and issue fields an empty value before any band is produced;
            // each line below sets only one of the two pairs.
            for (const char* n : {"ENTRADA", "VALORENTRADA", "SALIDA", "VALORSALIDA"})
                c.set(QString::fromLatin1(n), QVariant());
            break;
        }
        case HookContext::Event::GroupHeader: {
            const auto it = k.openings.find(c.value(QStringLiteral("PRODUCTO")).toInt());
            // An item with no row in the balances query opens at zero quantity and zero value.
            k.balance = it == k.openings.end() ? Amounts() : it->second;
            c.set(QStringLiteral("SALDOINICIAL"), k.balance.quantity);
            c.set(QStringLiteral("VALORINICIAL"), k.balance.value);
            break;
        }
        case HookContext::Event::Detail: {
            // An idle row leaves the balance untouched; its group header already shows the
            // opening.
            if (!hasLine(c)) break;
            // The balance before this line; the flat sheet prints it in its opening columns.
            c.set(QStringLiteral("SALDOANTES"), k.balance.quantity);
            c.set(QStringLiteral("VALORANTES"), k.balance.value);
            const double q = c.number(QStringLiteral("CANTIDAD"));
            const double v = movements::valueAtCost(q, c.number(QStringLiteral("SUBTOTAL")),
                                                    c.number(QStringLiteral("VALORDESCUENTO")),
                                                    c.number(QStringLiteral("COSTO")));
            // Quantity is never zero here because of the query's filter, so the else branch takes
            // only issues. SALIDA keeps the negative quantity, and VALORSALIDA shows the value
            // with its sign turned.
            if (q > 0) {
                c.set(QStringLiteral("ENTRADA"), q);
                c.set(QStringLiteral("VALORENTRADA"), v);
            } else {
                c.set(QStringLiteral("SALIDA"), q);
                c.set(QStringLiteral("VALORSALIDA"), -v);
            }
            // The balance adds the quantity and value as they come, whatever their sign. For
            // example, an opening of 10 units worth 100 and an entry of 5 valued 60 give SALDO 15
            // and VALORSALDO 160.
            k.balance.quantity += q;
            k.balance.value += v;
            c.set(QStringLiteral("SALDO"), k.balance.quantity);
            c.set(QStringLiteral("VALORSALDO"), k.balance.value);
            // The unit value printed is the item's purchase price made positive, not the balance
            // value divided by its quantity.
            c.set(QStringLiteral("VALORUNIDAD"), std::fabs(c.number(QStringLiteral("PRECIOCOMPRA"))));
            break;
        }
        default:
            break;
        }
    };
}

// Shared setup for both sheet kardexes. `idleItems` chooses the query, and the item range defaults
// to 1 through 9999999.
ReportDefinition base(const char* name, const char* caption, bool idleItems) {
    ReportDefinition def;
    def.name = QString::fromLatin1(name);
    def.title = QString::fromUtf8(caption);
    using T = Parameter::Type;
    def.parameters = {h::parameter("EMPRESA", T::Text, "Empresa"),
                      h::parameter("FECHAI", T::Date, "Fecha inicial"),
                      h::parameter("FECHAF", T::Date, "Fecha final (incluida)"),
                      h::parameter("PRODUCTOI", T::Integer, "Producto inicial", qint64(1)),
                      h::parameter("PRODUCTOF", T::Integer, "Producto final", qint64(9999999))};
    def.lookups = {h::companyLookup(false)};
    def.sql = kardexSheetSql(idleItems);
    def.orientation = QPageLayout::Landscape;
    def.pageHeader = h::pageHeader(
        def.contentSize().width(),
        {text(0, 0, QStringLiteral("Kardex Por Producto")).strong(), computed(0, 0, [](const BandValues& b) {
             const QString m = QStringLiteral("dd/mmm/yyyy");
             return QStringLiteral("Periodo :") + h::date(b, ":FECHAI", m) + QStringLiteral(" a ") +
                    h::date(b, ":FECHAF", m);
         })});
    // Each call builds a fresh hook, so each definition owns its own state.
    def.hook = kardexSheetHook();
    return def;
}

// Rows 1 to 3 of both sheets: company name, title and period. Band index -1 is used to read values
// that belong to no band, such as the parameters and the company lookup.
void sheetTop(const ReportData& data, sheet::Worksheet& sheet) {
    const BandValues b(data, -1);
    const QString m = QStringLiteral("dd/mmm/yyyy");
    sheet.setBold(1, 1, data.value(-1, QStringLiteral("EMPRESANOMBRE")).toString().trimmed());
    sheet.setBold(2, 1, QStringLiteral("Kardex Por Producto"));
    sheet.setCell(3, 1,
                  QStringLiteral("Periodo :") + h::date(b, ":FECHAI", m) + QStringLiteral(" a ") +
                      h::date(b, ":FECHAF", m));
}

// A document "EN  " with consecutive 42 gives "[EN]42".
QString documentLabel(const BandValues& b) {
    return QLatin1Char('[') + b.text(QStringLiteral("DOCUMENTO")).trimmed() + QLatin1Char(']') +
           b.text(QStringLiteral("CONSECUTIVO"));
}

// Writes nothing for a null value, so the pair a line did not set, and any missing balance, leaves
// its cell blank instead of showing 0.
void number(sheet::Worksheet& sheet, int row, int column, const BandValues& b, const char* name) {
    const QVariant v = b.value(QString::fromLatin1(name));
    if (!v.isNull()) sheet.setCell(row, column, v.toDouble(), kSheetNumber);
}

// Printed columns shared by both layouts, x in millimetres.
constexpr double kCentre = 0, kDate = 16, kDoc = 40, kInQ = 70, kInV = 90, kOutQ = 114, kOutV = 134, kQ = 158,
                 kV = 178, kUnit = 202, kW = 18;

// The detail elements of both printed layouts. The document label is blank on idle rows, whose
// line columns are all null.
std::vector<Element> movementElements() {
    return {
        field(kCentre, 14, QStringLiteral("CENTROCOSTOS")),
        field(kDate, 22, QStringLiteral("FECHA"), QStringLiteral("dd mmm yyyy")),
        computed(kDoc, 28,
                 [](const BandValues& b) { return hasLine(b) ? QVariant(documentLabel(b)) : QVariant(); }),
        field(kInQ, kW, QStringLiteral("ENTRADA"), kAmount).right(),
        field(kInV, kW + 4, QStringLiteral("VALORENTRADA"), kAmount).right(),
        field(kOutQ, kW, QStringLiteral("SALIDA"), kAmount).right(),
        field(kOutV, kW + 4, QStringLiteral("VALORSALIDA"), kAmount).right(),
        field(kQ, kW, QStringLiteral("SALDO"), kAmount).right(),
        field(kV, kW + 4, QStringLiteral("VALORSALDO"), kAmount).right(),
        field(kUnit, kW, QStringLiteral("VALORUNIDAD"), kAmount).right()};
}

// Titles over the same x positions as movementElements, with a rule 5 mm down across the full
// content width.
std::vector<Element> movementTitles(double width) {
    return {text(kCentre, 14, QStringLiteral("C.Costos")).strong(),
            text(kDate, 22, QStringLiteral("Fecha")).strong(),
            text(kDoc, 28, QStringLiteral("Documento")).strong(),
            text(kInQ, kW, QStringLiteral("Entradas")).strong().right(),
            text(kInV, kW + 4, QStringLiteral("Valor")).strong().right(),
            text(kOutQ, kW, QStringLiteral("Salidas")).strong().right(),
            text(kOutV, kW + 4, QStringLiteral("Valor")).strong().right(),
            text(kQ, kW, QStringLiteral("Saldos")).strong().right(),
            text(kV, kW + 4, QStringLiteral("Valor")).strong().right(),
            text(kUnit, kW, QStringLiteral("Valor Unidad")).strong().right(),
            line(0, width).at(5)};
}

} // namespace

ReportDefinition kardexSheetReport() {
    // With idle items, every item of the range gets a group header with its opening, even with no
    // movement in the period.
    ReportDefinition def = base(names::kKardexSheet, "Excel Movimiento", true);
    const double width = def.contentSize().width();
    def.columnHeader.height = 6.5;
    def.columnHeader.elements = movementTitles(width);
    Group item;
    item.name = QStringLiteral("producto");
    item.columns = {QStringLiteral("PRODUCTO")};
    item.header.height = 10;
    // The first line of the header names the item; the second, at 5.5 mm, places the opening under
    // the balance columns.
    item.header.elements = {field(0, 14, QStringLiteral("PRODUCTO")).strong().at(1),
                            field(16, 22, QStringLiteral("REFERENCIA")).strong().at(1),
                            field(40, 80, QStringLiteral("NOMBRE")).strong().at(1),
                            field(122, 10, QStringLiteral("UNIDAD")).strong().at(1),
                            text(kDoc, 28, QStringLiteral("[Saldo inicial]")).at(5.5),
                            field(kQ, kW, QStringLiteral("SALDOINICIAL"), kAmount).right().at(5.5),
                            field(kV, kW + 4, QStringLiteral("VALORINICIAL"), kAmount).right().at(5.5)};
    def.groups = {item};
    def.detail.height = 4.5;
    def.detail.elements = movementElements();
    // Headings take rows 4 to 6. Row 5 puts Entradas, Salidas and Saldos over the quantity and
    // value pairs that row 6 names, and data starts at row 7.
    def.sheet = [](const ReportData& data, sheet::Worksheet& sheet) {
        sheetTop(data, sheet);
        const std::pair<int, const char*> heads[] = {
            {1, "Producto"}, {2, "Referencia"}, {3, "Descripcion"}, {4, "Unidad"}};
        for (const auto& [c, t] : heads)
            sheet.setBold(4, c, QString::fromLatin1(t));
        for (const auto& [c, t] : {std::pair{1, "C.Costos"},
                                   {2, "Fecha"},
                                   {3, "Documento"},
                                   {4, "Entradas"},
                                   {6, "Salidas"},
                                   {8, "Saldos"}})
            sheet.setBold(5, c, QString::fromLatin1(t));
        for (const auto& [c, t] : {std::pair{4, "Cantidad"},
                                   {5, "Valor"},
                                   {6, "Cantidad"},
                                   {7, "Valor"},
                                   {8, "Cantidad"},
                                   {9, "Valor"},
                                   {10, "Valor Unidad"}})
            sheet.setBold(6, c, QString::fromLatin1(t));
        int row = 7;
        for (int i = 0; i < int(data.bands().size()); ++i) {
            const BandInstance& band = data.bands()[size_t(i)];
            const BandValues b(data, i);
            // A group header takes two sheet rows: the item's identity, then "[Saldo inicial]"
            // with the opening under the balance columns 8 and 9. The row counter advances after
            // each of the two rows.
            if (band.kind == BandKind::GroupHeader) {
                sheet.setCell(row, 1, b.value(QStringLiteral("PRODUCTO")).toInt());
                sheet.setCell(row, 2, b.text(QStringLiteral("REFERENCIA")).trimmed());
                sheet.setCell(row, 3, b.text(QStringLiteral("NOMBRE")).trimmed());
                sheet.setCell(row++, 4, b.text(QStringLiteral("UNIDAD")).trimmed());
                sheet.setCell(row, 3, QStringLiteral("[Saldo inicial]"));
                number(sheet, row, 8, b, "SALDOINICIAL");
                number(sheet, row++, 9, b, "VALORINICIAL");
            } else if (band.kind == BandKind::Detail && hasLine(b)) {
                sheet.setCell(row, 1, b.text(QStringLiteral("CENTROCOSTOS")).trimmed());
                sheet.setCell(row, 2, b.value(QStringLiteral("FECHA")).toDate(),
                              QStringLiteral("dd mmm yyyy"));
                sheet.setCell(row, 3, documentLabel(b));
                number(sheet, row, 4, b, "ENTRADA");
                number(sheet, row, 5, b, "VALORENTRADA");
                number(sheet, row, 6, b, "SALIDA");
                number(sheet, row, 7, b, "VALORSALIDA");
                number(sheet, row, 8, b, "SALDO");
                number(sheet, row, 9, b, "VALORSALDO");
                number(sheet, row++, 10, b, "VALORUNIDAD");
            }
        }
        // Widens column 3, which holds both the item name and the document label.
        sheet.setColumnWidth(3, 40);
    };
    return def;
}

ReportDefinition kardexFlatSheetReport() {
    // Only the movements: an item without a line in the period writes no row.
    ReportDefinition def = base(names::kKardexFlatSheet, "Excel Movimiento", false);
    const double width = def.contentSize().width();
    def.columnHeader.height = 6.5;
    def.columnHeader.elements = movementTitles(width);
    Group item;
    item.name = QStringLiteral("producto");
    item.columns = {QStringLiteral("PRODUCTO")};
    // One line of item identity; this layout prints no opening row.
    item.header.height = 5;
    item.header.elements = {field(0, 14, QStringLiteral("PRODUCTO")).strong(),
                            field(16, 22, QStringLiteral("REFERENCIA")).strong(),
                            field(40, 80, QStringLiteral("NOMBRE")).strong(),
                            field(122, 10, QStringLiteral("UNIDAD")).strong()};
    def.groups = {item};
    def.detail.height = 4.5;
    def.detail.elements = movementElements();
    def.sheet = [](const ReportData& data, sheet::Worksheet& sheet) {
        sheetTop(data, sheet);
        // Seventeen headings in row 6, one for each column the loop below writes. Rows 4 and 5
        // stay empty.
        const char* heads[] = {
            "Producto",         "Referencia",    "Descripcion",     "Unidad",       "Saldo Inicia",
            "Valor Inicia",     "Costos",        "Fecha",           "Documento",    "Consecutivo",
            "Cantidad Entrada", "Valor Entrada", "Cantidad Salida", "Valor Salida", "Saldo",
            "Valor Saldo",      "Valor Unidad"};
        for (int c = 0; c < 17; ++c)
            sheet.setBold(6, c + 1, QString::fromLatin1(heads[c]));
        int row = 7;
        for (int i = 0; i < int(data.bands().size()); ++i) {
            const BandValues b(data, i);
            // Group headers write nothing in this sheet; every movement row instead repeats the
            // item's number, reference, name and unit.
            if (data.bands()[size_t(i)].kind != BandKind::Detail || !hasLine(b)) continue;
            sheet.setCell(row, 1, b.value(QStringLiteral("PRODUCTO")).toInt());
            sheet.setCell(row, 2, b.text(QStringLiteral("REFERENCIA")).trimmed());
            sheet.setCell(row, 3, b.text(QStringLiteral("NOMBRE")).trimmed());
            sheet.setCell(row, 4, b.text(QStringLiteral("UNIDAD")).trimmed());
            // The balance before this movement, which is what the "Saldo Inicia" and "Valor
            // Inicia" headings stand over.
            number(sheet, row, 5, b, "SALDOANTES");
            number(sheet, row, 6, b, "VALORANTES");
            sheet.setCell(row, 7, b.text(QStringLiteral("CENTROCOSTOS")).trimmed());
            sheet.setCell(row, 8, b.value(QStringLiteral("FECHA")).toDate(), QStringLiteral("dd mmm yyyy"));
            // Document and consecutive go to columns of their own, not as the bracketed label of
            // the per-item sheet.
            sheet.setCell(row, 9, b.text(QStringLiteral("DOCUMENTO")).trimmed());
            sheet.setCell(row, 10, b.value(QStringLiteral("CONSECUTIVO")).toInt());
            number(sheet, row, 11, b, "ENTRADA");
            number(sheet, row, 12, b, "VALORENTRADA");
            number(sheet, row, 13, b, "SALIDA");
            number(sheet, row, 14, b, "VALORSALIDA");
            number(sheet, row, 15, b, "SALDO");
            number(sheet, row, 16, b, "VALORSALDO");
            number(sheet, row++, 17, b, "VALORUNIDAD");
        }
        sheet.setColumnWidth(3, 40);
    };
    return def;
}

} // namespace reports
