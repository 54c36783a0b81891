/*
 * Defines the listings over stock movement documents: by consecutive range (printed, and one line
 * per sheet row), a reprint by third party, VAT bases per rate, withholdings, sheets consolidated
 * by item or by third party, and a daily journal. Each builds a ReportDefinition from its
 * parameters, one SQL statement with named parameters, bands and totals. The engine sums each
 * total named in def.totals per group (or over the whole report when the group is empty), and
 * footer or summary fields of the same name print it. Only the VAT bases report uses a hook: it
 * spreads each row over per-rate columns through kVatColumns and keeps its own sums. Sheets read
 * the finished ReportData band by band.
 */
#include "reports/MovementListReports.h"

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
// Cell format for the figures written to the sheets; printed bands use kAmount.
const QString kSheetNumber = QStringLiteral("#,##0.00");

// The lines of a document joined with their header, as every listing reads them.
constexpr const char* kLinesJoin = "MOVIMIENTO M JOIN MOVIMIENTODETALLE L ON L.EMPRESA = M.EMPRESA "
                                   "AND L.DOCUMENTO = M.DOCUMENTO AND L.CONSECUTIVO = M.CONSECUTIVO ";

// The company, document type and inclusive date range, shared by the VAT bases, withholdings and
// consolidated reports.
std::vector<Parameter> typeAndPeriod() {
    using T = Parameter::Type;
    return {h::parameter("EMPRESA", T::Text, "Empresa"),
            h::parameter("DOCUMENTO", T::Text, "Tipo de documento"),
            h::parameter("FECHAI", T::Date, "Fecha inicial"),
            h::parameter("FECHAF", T::Date, "Fecha final (incluida)")};
}

// "Periodo : <start> Hasta <end>", both dates written with `mask`.
QVariant periodTitle(const BandValues& b, const QString& mask) {
    return QStringLiteral("Periodo : ") + h::date(b, ":FECHAI", mask) + QStringLiteral(" Hasta ") +
           h::date(b, ":FECHAF", mask);
}

// The document type's name from DOCUMENTONOMBRE, trimmed and bold, as a page-header line.
Element typeName() {
    return computed(0, 0,
                    [](const BandValues& b) { return b.text(QStringLiteral("DOCUMENTONOMBRE")).trimmed(); })
        .strong();
}

// The continuous listing and its sheet read the same lines.
QString continuousSql() {
    // The LEFT JOIN keeps a line whose item is not in PRODUCTOS, with the name kUndefined, and
    // lines with a zero subtotal are dropped. kLinesJoin ends in a space, which is why "%2LEFT
    // JOIN" has none. There is no ORDER BY here, because the chosen ordering in
    // continuousParameters carries its own column list.
    return QStringLiteral(
               "SELECT M.CONSECUTIVO, L.LINEA, L.PRODUCTO, L.CENTROCOSTOS, M.FECHA, M.REMISION, "
               "M.ORDENCOMPRASALIDA, L.CANTIDAD, L.PRECIOUNIDAD, L.PORCENTAJEDESCUENTO, "
               "L.VALORDESCUENTO, L.IVA, L.VALORIVA, L.SUBTOTAL, L.UNIDADMOVIMIENTO, "
               "COALESCE(P.NOMBRE, '%1') NOMBRE, P.REFERENCIA FROM %2"
               "LEFT JOIN PRODUCTOS P ON P.PRODUCTO = L.PRODUCTO "
               "WHERE M.EMPRESA = :EMPRESA AND M.DOCUMENTO = :DOCUMENTO AND M.CONSECUTIVO >= :DOCI "
               "AND M.CONSECUTIVO <= :DOCF AND L.SUBTOTAL <> 0")
        .arg(QLatin1String(h::kUndefined), QLatin1String(kLinesJoin));
}

// Consecutive range within one type, plus the ORDEN choice with "C" by default.
void continuousParameters(ReportDefinition& def) {
    using T = Parameter::Type;
    def.parameters = {h::parameter("EMPRESA", T::Text, "Empresa"),
                      h::parameter("DOCUMENTO", T::Text, "Tipo de documento"),
                      h::parameter("DOCI", T::Integer, "Documento inicial"),
                      h::parameter("DOCF", T::Integer, "Documento final (incluido)"),
                      h::parameter("ORDEN", T::Text, "Orden del listado", QStringLiteral("C"))};
    def.orderParameter = QStringLiteral("ORDEN");
    // Each ordering sorts by a document-level column before the consecutive and the line. A
    // document's lines therefore stay together under every choice, as the CONSECUTIVO group of the
    // documents listing needs.
    def.orderings = {
        {QStringLiteral("C"), QStringLiteral("Consecutivo"), QStringLiteral("M.CONSECUTIVO, L.LINEA")},
        {QStringLiteral("F"), QStringLiteral("Fecha"), QStringLiteral("M.FECHA, M.CONSECUTIVO, L.LINEA")},
        {QStringLiteral("O"), QStringLiteral("Orden Compra"),
         QStringLiteral("M.ORDENCOMPRASALIDA, M.CONSECUTIVO, L.LINEA")}};
    def.lookups = {h::companyLookup(true)};
}

// "Rango : <DOCI> al  <DOCF>", taking the parameters as text.
QVariant rangeLine(const BandValues& b) {
    return QStringLiteral("Rango : ") + b.text(QStringLiteral(":DOCI")) + QStringLiteral(" al  ") +
           b.text(QStringLiteral(":DOCF"));
}

// Rows 1 to 3 of the consolidated sheets and the per-line sheet, then the headings in row 4.
void sheetHeadings(const ReportData& data, sheet::Worksheet& sheet, const QString& second,
                   const QString& third, const QStringList& titles) {
    // Row 1 is the company name and row 2 the caller's title, both bold. Row 3 is plain text, and
    // the headings go in row 4 from column 1.
    sheet.setBold(1, 1, data.value(-1, QStringLiteral("EMPRESANOMBRE")).toString().trimmed());
    sheet.setBold(2, 1, second);
    sheet.setCell(3, 1, third);
    for (int c = 0; c < titles.size(); ++c)
        sheet.setBold(4, c + 1, titles[c]);
}

// Calls `row` with each detail band of a report.
template <typename F> void eachDetail(const ReportData& data, F row) {
    // Group headers, footers and the summary are skipped. A sheet built on this never sees the
    // engine's totals, which is why the consolidated sheet sums its own.
    for (int i = 0; i < int(data.bands().size()); ++i)
        if (data.bands()[size_t(i)].kind == BandKind::Detail) row(BandValues(data, i));
}

bool sameRate(double a, double b) {
    // Compares two rates within 1e-9, so a stored 19.0 read as a double matches 19.
    return std::fabs(a - b) < 1e-9;
}

// The VAT-base columns of a row: the rate's VAT and base go to their own pair, a rate of 0 to the
// exempt column; every column has its name, so the hook and the totals share one table.
struct VatColumns {
    // Null for the exempt rate, which has a base column but no VAT column.
    const char* vat;
    const char* base;
};
// Keyed by what vatColumn returns: 0, 5, 10, 19, or -1 for any other rate. Every possible key is
// present, so `at` always finds an entry.
const std::map<int, VatColumns> kVatColumns = {{0, {nullptr, "EXENTO"}},
                                               {5, {"IVA5", "BASE5"}},
                                               {10, {"IVA10", "BASE10"}},
                                               {19, {"IVA19", "BASE19"}},
                                               {-1, {"IVAOTRAS", "BASEOTRAS"}}};

} // namespace

// Maps a line's rate to a key of kVatColumns. Rate 19.0 gives 19, rate 0 gives 0 (exempt), and
// rate 16 gives -1, so it lands in the "other" pair.
int vatColumn(double rate) {
    for (const int r : {0, 5, 10, 19})
        if (sameRate(rate, r)) return r;
    return -1;
}

// The documents of a consecutive range, each under its own header, with per-document and grand
// totals of unit price and subtotal.
ReportDefinition movementDocumentsReport() {
    ReportDefinition def;
    def.name = names::kMovementDocuments;
    def.title = QStringLiteral("MOVIMIENTO DE ALMACEN");
    continuousParameters(def);
    def.sql = continuousSql();
    const double width = def.contentSize().width();
    def.pageHeader = h::pageHeader(width, {typeName(), computed(0, 0, rangeLine)});
    // The cost-centre heading shows only for types that ask for a centre; the values print anyway.
    def.columnHeader.height = 6.5;
    def.columnHeader.elements = {text(0, 10, QStringLiteral("Linea")).strong(),
                                 text(11, 14, QStringLiteral("Producto")).strong(),
                                 text(26, 50, QStringLiteral("Nombre")).strong(),
                                 text(77, 22, QStringLiteral("Referencia")).strong(),
                                 computed(100, 14,
                                          [](const BandValues& b) {
                                              // Prints the column title only when DOCUMENTOCC is
                                              // exactly "S" after trimming.
                                              return b.text(QStringLiteral("DOCUMENTOCC")).trimmed() ==
                                                             QLatin1String("S")
                                                         ? QStringLiteral("C.Costos")
                                                         : QString();
                                          })
                                     .strong(),
                                 text(115, 8, QStringLiteral("Und")).strong(),
                                 text(124, 18, QStringLiteral("Cantidad")).strong().right(),
                                 text(143, 20, QStringLiteral("Precio Unidad")).strong().right(),
                                 text(164, 8, QStringLiteral("Iva")).strong().right(),
                                 text(173, 23, QStringLiteral("SubTotal")).strong().right(),
                                 line(0, width).at(5)};
    Group doc;
    doc.name = QStringLiteral("documento");
    // Grouping by CONSECUTIVO alone is enough because the query fixes a single document type.
    doc.columns = {QStringLiteral("CONSECUTIVO")};
    doc.header.height = 6;
    doc.header.elements = {text(0, 22, QStringLiteral("Documento No.")).strong().at(1),
                           field(23, 16, QStringLiteral("CONSECUTIVO")).strong().at(1),
                           text(42, 12, QStringLiteral("Fecha :")).at(1),
                           field(55, 22, QStringLiteral("FECHA"), QStringLiteral("dd/mm/yyyy")).at(1),
                           text(80, 18, QStringLiteral("Remisión :")).at(1),
                           field(99, 16, QStringLiteral("REMISION")).at(1),
                           computed(120, 60, [](const BandValues& b) {
                               // The purchase order shows only when it is non-null and non-blank
                               // after trimming.
                               const QVariant order = b.value(QStringLiteral("ORDENCOMPRASALIDA"));
                               return order.isNull() || order.toString().trimmed().isEmpty()
                                          ? QString()
                                          : QStringLiteral("O. Compra ") + order.toString();
                           }).at(1)};
    doc.footer.height = 7;
    // The rule starts at x 124, over the figure columns only.
    doc.footer.elements = {line(124, width - 124),
                           text(26, 60, QStringLiteral("Total Documento ....")).strong().at(1.5),
                           field(143, 20, QStringLiteral("TPRECIO"), kAmount).right().at(1.5),
                           field(173, 23, QStringLiteral("TSUBTOTAL"), kAmount).right().at(1.5)};
    def.groups = {doc};
    def.detail.height = 4.5;
    def.detail.elements = {field(0, 10, QStringLiteral("LINEA")),
                           field(11, 14, QStringLiteral("PRODUCTO")),
                           field(26, 50, QStringLiteral("NOMBRE")),
                           field(77, 22, QStringLiteral("REFERENCIA")),
                           field(100, 14, QStringLiteral("CENTROCOSTOS")),
                           field(115, 8, QStringLiteral("UNIDADMOVIMIENTO")),
                           field(124, 18, QStringLiteral("CANTIDAD"), kAmount).right(),
                           field(143, 20, QStringLiteral("PRECIOUNIDAD"), kAmount).right(),
                           field(164, 8, QStringLiteral("IVA"), QStringLiteral("###,###")).right(),
                           field(173, 23, QStringLiteral("SUBTOTAL"), kAmount).right()};
    def.summary.height = 8;
    def.summary.elements = {
        line(0, width),
        text(0, 120, QStringLiteral("FIN REPORTE                TOTAL GENERAL .......")).strong().at(1.5),
        field(143, 20, QStringLiteral("GPRECIO"), kAmount).right().at(1.5),
        field(173, 23, QStringLiteral("GSUBTOTAL"), kAmount).right().at(1.5)};
    // TPRECIO and TSUBTOTAL restart with each document; the G totals, with no group, run over the
    // whole report. The price totals add the unit prices as they are, not price times quantity.
    def.totals = {{QStringLiteral("TPRECIO"), Total::Kind::Sum, QStringLiteral("PRECIOUNIDAD"), doc.name},
                  {QStringLiteral("TSUBTOTAL"), Total::Kind::Sum, QStringLiteral("SUBTOTAL"), doc.name},
                  {QStringLiteral("GPRECIO"), Total::Kind::Sum, QStringLiteral("PRECIOUNIDAD"), {}},
                  {QStringLiteral("GSUBTOTAL"), Total::Kind::Sum, QStringLiteral("SUBTOTAL"), {}}};
    return def;
}

ReportDefinition movementLinesReport() {
    ReportDefinition def;
    def.name = names::kMovementLines;
    def.title = QStringLiteral("Excel Movimiento");
    continuousParameters(def);
    def.sql = continuousSql();
    def.orientation = QPageLayout::Landscape;
    const double width = def.contentSize().width();
    def.pageHeader =
        h::pageHeader(width, {computed(0, 0,
                                       [](const BandValues& b) {
                                           return QStringLiteral("Reporte Por Documento ") +
                                                  b.text(QStringLiteral("DOCUMENTONOMBRE")).trimmed();
                                       }),
                              computed(0, 0, [](const BandValues& b) {
                                  return QStringLiteral("Documento :") + b.text(QStringLiteral(":DOCI")) +
                                         QStringLiteral(" a ") + b.text(QStringLiteral(":DOCF"));
                              })});
    // One column list gives both the header and the detail band, so each title stays over its
    // field.
    const ColumnBands columns = columnBands(
        {{QStringLiteral("Documento"), QStringLiteral("CONSECUTIVO"), 18, {}, Align::Right},
         {QStringLiteral("Linea"), QStringLiteral("LINEA"), 10, {}, Align::Right},
         {QStringLiteral("Producto"), QStringLiteral("PRODUCTO"), 16, {}, Align::Right},
         {QStringLiteral("Centro Costos"), QStringLiteral("CENTROCOSTOS"), 22},
         {QStringLiteral("Fecha"), QStringLiteral("FECHA"), 30, QStringLiteral("dd mmmm yyyy")},
         {QStringLiteral("Cantidad"), QStringLiteral("CANTIDAD"), 18, kAmount, Align::Right},
         {QStringLiteral("Precio Unidad"), QStringLiteral("PRECIOUNIDAD"), 22, kAmount, Align::Right},
         {QStringLiteral("%Descuento"), QStringLiteral("PORCENTAJEDESCUENTO"), 16, kAmount, Align::Right},
         {QStringLiteral("Valor Descuento"), QStringLiteral("VALORDESCUENTO"), 22, kAmount, Align::Right},
         {QStringLiteral("%Iva"), QStringLiteral("IVA"), 10, kAmount, Align::Right},
         {QStringLiteral("Valor Iva"), QStringLiteral("VALORIVA"), 20, kAmount, Align::Right},
         {QStringLiteral("Sub ToTal"), QStringLiteral("SUBTOTAL"), 22, kAmount, Align::Right}},
        0, 1.5);
    def.columnHeader = columns.header;
    def.detail = columns.detail;
    // The same lines as the printed form, one sheet row each. The titles go in row 4 and the data
    // starts at row 7.
    def.sheet = [](const ReportData& data, sheet::Worksheet& sheet) {
        sheetHeadings(data, sheet,
                      QStringLiteral("Reporte Por Documento ") +
                          data.value(-1, QStringLiteral("DOCUMENTONOMBRE")).toString().trimmed(),
                      QStringLiteral("Documento :") + data.value(-1, QStringLiteral(":DOCI")).toString() +
                          QStringLiteral(" a ") + data.value(-1, QStringLiteral(":DOCF")).toString(),
                      {QStringLiteral("Documento"), QStringLiteral("Linea"), QStringLiteral("Producto"),
                       QStringLiteral("Centro Costos"), QStringLiteral("Fecha"), QStringLiteral("Cantidad"),
                       QStringLiteral("Precio Unidad"), QStringLiteral("%Descuento"),
                       QStringLiteral("Valor Descuento"), QStringLiteral("%Iva"), QStringLiteral("Valor Iva"),
                       QStringLiteral("Sub ToTal")});
        int row = 7;
        eachDetail(data, [&](const BandValues& b) {
            sheet.setCell(row, 1, b.value(QStringLiteral("CONSECUTIVO")).toInt());
            sheet.setCell(row, 2, b.value(QStringLiteral("LINEA")).toInt());
            sheet.setCell(row, 3, b.value(QStringLiteral("PRODUCTO")).toInt());
            sheet.setCell(row, 4, b.text(QStringLiteral("CENTROCOSTOS")).trimmed());
            sheet.setCell(row, 5, b.value(QStringLiteral("FECHA")).toDate(), QStringLiteral("dd mmmm yyyy"));
            int c = 6;
            // Columns 6 to 12, in the same order as the last seven titles passed to sheetHeadings.
            for (const char* n : {"CANTIDAD", "PRECIOUNIDAD", "PORCENTAJEDESCUENTO", "VALORDESCUENTO", "IVA",
                                  "VALORIVA", "SUBTOTAL"})
                sheet.setCell(row, c++, b.number(QString::fromLatin1(n)), kSheetNumber);
            ++row;
        });
    };
    return def;
}

// Reprints a type's documents for an inclusive range of third-party NITs and dates. Each document
// has its lines, then one row per item account, then a footer with VAT, discount, withholding and
// total.
ReportDefinition reprintByNitReport() {
    ReportDefinition def;
    def.name = names::kReprintByNit;
    def.title = QStringLiteral("REIMPRESION");
    using T = Parameter::Type;
    def.parameters = {h::parameter("EMPRESA", T::Text, "Empresa"),
                      h::parameter("DOCUMENTO", T::Text, "Tipo de documento"),
                      h::parameter("NITI", T::Number, "Nit inicial"),
                      h::parameter("NITF", T::Number, "Nit final (incluido)"),
                      h::parameter("FECHAI", T::Date, "Fecha inicial"),
                      h::parameter("FECHAF", T::Date, "Fecha final (incluida)")};
    def.lookups = {h::companyLookup(true)};
    // The lines (CLASE 1), then after each document's lines one row per item account with the sum of
    // its lines (CLASE 2): one query, no read per document. The account rows carry the header's VAT
    // and withholding too, as the document's footer reads its last row.
    const QString where = QStringLiteral("WHERE M.EMPRESA = :EMPRESA AND M.DOCUMENTO = :DOCUMENTO "
                                         "AND M.CLIENTE >= :NITI AND M.CLIENTE <= :NITF AND ") +
                          h::period(QStringLiteral("M.FECHA")) + QStringLiteral(" AND L.SUBTOTAL <> 0 ");
    // ORDER BY 2, 1, 3, 20 is consecutive, class, line and account. Within a document, its lines
    // come first in line order, then its account rows by account. The group header reads the third
    // party, date and references that only the CLASE 1 rows carry. An account row has null
    // SUBTOTAL, VALORIVA and VALORDESCUENTO, and its sum is in VALORCUENTA, which no total reads.
    def.sql =
        QStringLiteral(
            "SELECT 1 CLASE, M.CONSECUTIVO, L.LINEA, M.FECHA, M.CLIENTE NIT, T.DV, COALESCE(T.NOMBRE, '%1') "
            "TERCERO, "
            "T.DIRECCION, T.TELEFONO, T.FAX, M.ORDENCOMPRASALIDA, M.REMISION, M.IVA IVADOCUMENTO, "
            "COALESCE(M.RETENCION, 0) RETENCION, L.PRODUCTO, P.CODIGO, P.SUBGRUPO, COALESCE(P.NOMBRE, '%1') "
            "NOMBRE, "
            "P.AUTOR, CAST(NULL AS CHAR(16)) CUENTA, L.CANTIDAD, L.PRECIOUNIDAD, L.DESCUENTO, L.SUBTOTAL, "
            "L.VALORIVA, L.VALORDESCUENTO, CAST(NULL AS DOUBLE PRECISION) VALORCUENTA "
            "FROM %2LEFT JOIN PROVEEDORES T ON T.NIT = M.CLIENTE LEFT JOIN PRODUCTOS P ON P.PRODUCTO = "
            "L.PRODUCTO %3"
            "UNION ALL "
            "SELECT 2, M.CONSECUTIVO, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, M.IVA, "
            "COALESCE(M.RETENCION, 0), NULL, NULL, NULL, NULL, NULL, P.CUENTACONTABLE, NULL, NULL, NULL, "
            "NULL, "
            "NULL, NULL, SUM(L.SUBTOTAL) "
            "FROM %2LEFT JOIN PRODUCTOS P ON P.PRODUCTO = L.PRODUCTO %3"
            "GROUP BY M.CONSECUTIVO, M.IVA, M.RETENCION, P.CUENTACONTABLE "
            "ORDER BY 2, 1, 3, 20")
            .arg(QLatin1String(h::kUndefined), QLatin1String(kLinesJoin), where);
    const double width = def.contentSize().width();
    def.pageHeader = h::pageHeader(width, {text(0, 0, def.title).strong(), typeName()});
    def.columnHeader.height = 6.5;
    def.columnHeader.elements = {text(0, 8, QStringLiteral("Lin")).strong(),
                                 text(9, 20, QStringLiteral("Codigo")).strong(),
                                 text(30, 64, QStringLiteral("Descripción")).strong(),
                                 text(95, 14, QStringLiteral("Cantidad")).strong().right(),
                                 text(110, 23, QStringLiteral("Precio Publico")).strong().right(),
                                 text(134, 18, QStringLiteral("Descuento")).strong().right(),
                                 text(153, 20, QStringLiteral("Valor Venta")).strong().right(),
                                 text(174, 22, QStringLiteral("Valor")).strong().right(),
                                 line(0, width).at(5)};
    Group doc;
    doc.name = QStringLiteral("documento");
    doc.columns = {QStringLiteral("CONSECUTIVO")};
    doc.header.height = 20;
    // Makes a function that prints `label` followed by the value, or nothing when the value is
    // null or blank.
    const auto optional = [](const char* label, const char* name) {
        return [label, name](const BandValues& b) {
            const QVariant v = b.value(QString::fromLatin1(name));
            return v.isNull() || v.toString().trimmed().isEmpty() ? QString()
                                                                  : QString::fromUtf8(label) + v.toString();
        };
    };
    doc.header.elements = {text(0, 8, QStringLiteral("No.")).strong().at(1),
                           field(9, 20, QStringLiteral("CONSECUTIVO")).strong().at(1),
                           text(32, 12, QStringLiteral("Fecha:")).at(1),
                           field(45, 25, QStringLiteral("FECHA"), QStringLiteral("dd/mm/yyyy")).at(1),
                           computed(75, 60, optional("Orden Compra No. :  ", "ORDENCOMPRASALIDA")).at(1),
                           computed(140, 56, optional("Remisión No. :  ", "REMISION")).at(1),
                           text(0, 18, QStringLiteral("Tercero :")).at(5.5),
                           field(19, 90, QStringLiteral("TERCERO")).at(5.5),
                           text(112, 10, QStringLiteral("Nit :")).at(5.5),
                           computed(123, 50,
                                    [](const BandValues& b) {
                                        // NIT under the kNit mask, a dash, then the trimmed check
                                        // digit.
                                        return numbers::formatValue(b.value(QStringLiteral("NIT")),
                                                                    QString::fromLatin1(h::kNit)) +
                                               QLatin1Char('-') + b.text(QStringLiteral("DV")).trimmed();
                                    })
                               .at(5.5),
                           text(0, 18, QStringLiteral("Dirección:")).at(10),
                           field(19, 90, QStringLiteral("DIRECCION")).at(10),
                           text(0, 18, QStringLiteral("Teléfonos :")).at(14.5),
                           field(19, 50, QStringLiteral("TELEFONO")).at(14.5),
                           text(112, 10, QStringLiteral("Fax :")).at(14.5),
                           field(123, 40, QStringLiteral("FAX")).at(14.5)};
    // Line columns print on the lines, the account and its sum on the account rows.
    const auto onLine = [](const char* name) {
        // Returns the named column on lines (CLASE 1) and an empty value on account rows.
        return [name](const BandValues& b) {
            return b.number(QStringLiteral("CLASE")) == 1 ? b.value(QString::fromLatin1(name)) : QVariant();
        };
    };
    def.detail.height = 4.5;
    def.detail.elements = {
        computed(0, 8, onLine("LINEA")), computed(9, 20, onLine("CODIGO")),
        computed(30, 64,
                 [](const BandValues& b) -> QVariant {
                     // An account row names its account, or kUndefined when the item has none.
                     if (b.number(QStringLiteral("CLASE")) != 1) {
                         const QString account = b.text(QStringLiteral("CUENTA")).trimmed();
                         return QStringLiteral("Cuenta ") +
                                (account.isEmpty() ? QString::fromLatin1(h::kUndefined) : account);
                     }
                     // A line reads "[SUBGRUPO-PRODUCTO] name Autor[author]".
                     return QStringLiteral("[") + b.text(QStringLiteral("SUBGRUPO")) + QLatin1Char('-') +
                            b.text(QStringLiteral("PRODUCTO")) + QStringLiteral("] ") +
                            b.text(QStringLiteral("NOMBRE")).trimmed() + QStringLiteral(" Autor[") +
                            b.text(QStringLiteral("AUTOR")).trimmed() + QLatin1Char(']');
                 }),
        // Issues are stored negative: the reprint shows how much went, whatever the sign.
        computed(
            95, 14,
            [](const BandValues& b) {
                return b.number(QStringLiteral("CLASE")) == 1
                           ? QVariant(std::fabs(b.number(QStringLiteral("CANTIDAD"))))
                           : QVariant();
            },
            kAmount)
            .right(),
        computed(110, 23, onLine("PRECIOUNIDAD"), kAmount).right(),
        computed(134, 18, onLine("DESCUENTO"), kAmount).right(),
        computed(
            153, 20,
            [](const BandValues& b) -> QVariant {
                // The unit price less DESCUENTO taken as a percentage of it, with the product
                // rounded by roundHalfEven before it is divided by 100. A price of 20000 with
                // DESCUENTO 15 gives 20000 − 300000 / 100 = 17000.
                if (b.number(QStringLiteral("CLASE")) != 1) return {};
                const double price = b.number(QStringLiteral("PRECIOUNIDAD"));
                return price - numbers::roundHalfEven(b.number(QStringLiteral("DESCUENTO")) * price) / 100;
            },
            kAmount)
            .right(),
        computed(
            174, 22,
            [](const BandValues& b) {
                // A line shows its subtotal net of its discount amount. An account row shows
                // VALORCUENTA, the plain sum of its lines' subtotals.
                return b.number(QStringLiteral("CLASE")) == 1
                           ? b.number(QStringLiteral("SUBTOTAL")) - b.number(QStringLiteral("VALORDESCUENTO"))
                           : b.number(QStringLiteral("VALORCUENTA"));
            },
            kAmount)
            .right()};
    // The discounts show beside the other figures, so that the total can be checked from the footer.
    doc.footer.height = 28.5;
    // x of the footer's captions and of its right-aligned values.
    const double labelX = 116, valueX = 160;
    doc.footer.elements = {
        line(labelX, width - labelX).at(0.5),
        text(0, 30, QStringLiteral("Iva Empresa :")).at(1),
        field(31, 20, QStringLiteral("EMPRESAIVA"), QStringLiteral("###,###")).at(1),
        text(0, 30, QStringLiteral("Iva Documento :")).at(5.5),
        field(31, 20, QStringLiteral("IVADOCUMENTO"), kAmount).at(5.5),
        text(labelX, 40, QStringLiteral("SubTotal")).at(1),
        field(valueX, 36, QStringLiteral("TSUBTOTAL"), kAmount).right().at(1),
        text(labelX, 40, QStringLiteral("Valor Iva")).at(5.5),
        field(valueX, 36, QStringLiteral("TVALORIVA"), kAmount).right().at(5.5),
        text(labelX, 40, QStringLiteral("Descuento")).at(10),
        field(valueX, 36, QStringLiteral("TDESCUENTO"), kAmount).right().at(10),
        text(labelX, 40, QStringLiteral("Valor Retención")).at(14.5),
        field(valueX, 36, QStringLiteral("RETENCION"), kAmount).right().at(14.5),
        text(labelX, 40, QStringLiteral("T O T A L")).strong().at(19.5),
        computed(
            valueX, 36,
            [](const BandValues& b) {
                // Subtotal plus VAT, less withholding and discount. For example, 100000 + 19000 −
                // (2500 + 5000) = 111500.
                return b.number(QStringLiteral("TSUBTOTAL")) + b.number(QStringLiteral("TVALORIVA")) -
                       (b.number(QStringLiteral("RETENCION")) + b.number(QStringLiteral("TDESCUENTO")));
            },
            kAmount)
            .right()
            .strong()
            .at(19.5)};
    def.groups = {doc};
    // RDB$DATABASE has exactly one row, so the lookup returns one row even when the company is
    // missing; in that case EMPRESAIVA is null.
    def.lookups.push_back({QStringLiteral("SELECT E.IVA EMPRESAIVA FROM RDB$DATABASE LEFT JOIN EMPRESAS E "
                                          "ON E.EMPRESA = :EMPRESA"),
                           {}});
    def.totals = {
        {QStringLiteral("TSUBTOTAL"), Total::Kind::Sum, QStringLiteral("SUBTOTAL"), doc.name},
        {QStringLiteral("TVALORIVA"), Total::Kind::Sum, QStringLiteral("VALORIVA"), doc.name},
        {QStringLiteral("TDESCUENTO"), Total::Kind::Sum, QStringLiteral("VALORDESCUENTO"), doc.name}};
    return def;
}

// A type's invoices in a period, one row per invoice and rate, with each figure spread under its
// rate's columns. After them comes one row per rate with its base, VAT and both together.
ReportDefinition vatBasesReport() {
    ReportDefinition def;
    def.name = names::kVatBases;
    def.title = QStringLiteral("BASE IVA");
    def.parameters = typeAndPeriod();
    def.lookups = {h::companyLookup(true)};
    def.orientation = QPageLayout::Landscape;
    // One row per invoice and rate (SECCION 1), then one row per rate present (SECCION 2): each line is
    // read once and summed into both, the third party joined to the sums. The point-of-sale type reads
    // its own tables and shows the document number for the invoice.
    const QString lines = QStringLiteral(
        "SELECT M.DOCUMENTO, M.FECHA, %1 FACTURA, M.CONSECUTIVO, M.CLIENTE, COALESCE(L.IVA, 0) IVA, "
        "COALESCE(L.VALORDESCUENTO, 0) VALORDESCUENTO, COALESCE(L.VALORIVA, 0) VALORIVA, "
        "COALESCE(L.SUBTOTAL, 0) SUBTOTAL FROM %2 M JOIN %3 L ON L.EMPRESA = M.EMPRESA "
        "AND L.DOCUMENTO = M.DOCUMENTO AND L.CONSECUTIVO = M.CONSECUTIVO "
        "WHERE CAST(:DOCUMENTO AS VARCHAR(5)) %4 'POS' AND M.EMPRESA = :EMPRESA AND M.DOCUMENTO = :DOCUMENTO "
        "AND %5");
    const QString period = h::period(QStringLiteral("M.FECHA"));
    // In section 2 the document-level columns become NULL. The GROUP BY then folds every invoice
    // of a rate into a single row.
    const auto first = [](const char* column) {
        return QStringLiteral("IIF(K.S = 1, F.%1, NULL) %1").arg(QLatin1String(column));
    };
    // The CROSS JOIN with K reads each line twice, once as section 1 and once as section 2.
    // Grouping by section, document, date, invoice, consecutive, client and rate then gives
    // section 1 one row per invoice and rate, and section 2 one row per rate. An invoice with
    // lines at 19 and at 0 gives two section 1 rows and adds to two section 2 rows.
    def.sql = QStringLiteral(
                  "SELECT G.SECCION, G.DOCUMENTO, G.FECHA, G.FACTURA, G.CONSECUTIVO, G.CLIENTE, "
                  "IIF(G.SECCION = 1, COALESCE(T.NOMBRE, '%3'), NULL) NOMBRE, G.IVA, G.VALORDESCUENTO, "
                  "G.VALORIVA, G.SUBTOTAL FROM (SELECT K.S SECCION, %4, %5, %6, %7, %8, F.IVA, "
                  "SUM(F.VALORDESCUENTO) VALORDESCUENTO, SUM(F.VALORIVA) VALORIVA, SUM(F.SUBTOTAL) SUBTOTAL "
                  "FROM (%1 UNION ALL %2) F CROSS JOIN (SELECT 1 S FROM RDB$DATABASE UNION ALL SELECT 2 "
                  "FROM RDB$DATABASE) K GROUP BY 1, 2, 3, 4, 5, 6, 7) G "
                  "LEFT JOIN PROVEEDORES T ON T.NIT = G.CLIENTE ORDER BY 1, 2, 3, 4, 5, 8")
                  .arg(lines.arg(QStringLiteral("M.FACTURA"), QStringLiteral("MOVIMIENTO"),
                                 QStringLiteral("MOVIMIENTODETALLE"), QStringLiteral("<>"), period),
                       lines.arg(QStringLiteral("M.CONSECUTIVO"), QStringLiteral("POSMOVIMIENTO"),
                                 QStringLiteral("POSMOVIMIENTODETALLE"), QStringLiteral("="), period),
                       QLatin1String(h::kUndefined), first("DOCUMENTO"), first("FECHA"), first("FACTURA"),
                       first("CONSECUTIVO"), first("CLIENTE"));
    const double width = def.contentSize().width();
    const QString dateMask = QStringLiteral("dd/mmm/yyyy");
    def.pageHeader = h::pageHeader(width, {typeName(), computed(0, 0, [dateMask](const BandValues& b) {
                                               return periodTitle(b, dateMask);
                                           })});
    // Cliente, then ten figure columns and the total.
    // Seven-digit amounts fit their columns in the report's smaller type.
    def.fontSize = 7;
    // x(c) is 63 + c × 19.5, so the first figure column starts at 63 and the tenth (Total) at
    // 238.5.
    const double clientWidth = 62, figure = 19;
    const auto x = [&](int column) { return clientWidth + 1 + column * (figure + 0.5); };
    const QStringList titles = {QStringLiteral("Excento Iva"), QStringLiteral("% Iva 5"),
                                QStringLiteral("Base 5%"),     QStringLiteral("% Iva 10"),
                                QStringLiteral("Base 10%"),    QStringLiteral("% Iva 19"),
                                QStringLiteral("Base 19%"),    QStringLiteral("Iva Otras"),
                                QStringLiteral("Base Otras"),  QStringLiteral("Total")};
    // Parallel to `titles`: index c names the field printed under title c.
    const QStringList names = {QStringLiteral("EXENTO"),    QStringLiteral("IVA5"),
                               QStringLiteral("BASE5"),     QStringLiteral("IVA10"),
                               QStringLiteral("BASE10"),    QStringLiteral("IVA19"),
                               QStringLiteral("BASE19"),    QStringLiteral("IVAOTRAS"),
                               QStringLiteral("BASEOTRAS"), QStringLiteral("TOTALFILA")};
    def.columnHeader.height = 6.5;
    def.columnHeader.elements = {text(0, clientWidth, QStringLiteral("Cliente")).strong()};
    for (int c = 0; c < titles.size(); ++c)
        def.columnHeader.elements.push_back(text(x(c), figure, titles[c]).strong().right());
    def.columnHeader.elements.push_back(line(0, width).at(5));

    // Grouped by SECCION, so a footer follows the invoices and another follows the rate rows.
    Group section;
    section.name = QStringLiteral("seccion");
    section.columns = {QStringLiteral("SECCION")};
    // Two printed lines per row: client or rate at the top, invoice and date 4.5 mm lower.
    def.detail.height = 9;
    def.detail.elements = {computed(0, clientWidth,
                                    [](const BandValues& b) -> QVariant {
                                        // A rate row reads, for example, "Tarifa 19 %" through the
                                        // ##0.## mask.
                                        if (b.number(QStringLiteral("SECCION")) == 2)
                                            return QStringLiteral("Tarifa ") +
                                                   numbers::formatMask(b.number(QStringLiteral("IVA")),
                                                                       QStringLiteral("##0.##")) +
                                                   QStringLiteral(" %");
                                        return numbers::formatValue(b.value(QStringLiteral("CLIENTE")),
                                                                    QString::fromLatin1(h::kNit)) +
                                               QLatin1Char(' ') + b.text(QStringLiteral("NOMBRE")).trimmed();
                                    }),
                           computed(4, clientWidth - 4, [](const BandValues& b) -> QVariant {
                               // Rate rows have no second line.
                               if (b.number(QStringLiteral("SECCION")) == 2) return {};
                               return QStringLiteral("Factura ") + b.text(QStringLiteral("FACTURA")) +
                                      QStringLiteral("  ") +
                                      numbers::formatDate(b.value(QStringLiteral("FECHA")).toDateTime(),
                                                          QStringLiteral("dd/mmm/yyyy"));
                           }).at(4.5)};
    for (int c = 0; c < names.size(); ++c)
        def.detail.elements.push_back(field(x(c), figure, names[c], kAmount).right());
    def.groups = {section};
    // After the invoices: the totals line, then the titles of the rate lines, whose base, VAT and both
    // stand under the first three figure columns.
    Band& totals = def.groups[0].footer;
    totals.height = 12;
    const auto firstSection = [](const QString& caption) {
        return [caption](const BandValues& b) {
            return b.number(QStringLiteral("SECCION")) == 1 ? caption : QString();
        };
    };
    totals.elements = {line(0, width).at(0.5),
                       computed(0, clientWidth, firstSection(QStringLiteral("Total"))).strong().at(1)};
    for (int c = 0; c < names.size(); ++c)
        totals.elements.push_back(field(x(c), figure, QLatin1Char('T') + names[c], kAmount).right().at(1));
    const QStringList rateTitles = {QStringLiteral("Base"), QStringLiteral("Iva"),
                                    QStringLiteral("Base + Iva")};
    totals.elements.push_back(
        computed(0, clientWidth, firstSection(QStringLiteral("Tarifas"))).strong().at(7));
    for (int c = 0; c < rateTitles.size(); ++c)
        totals.elements.push_back(computed(x(c), figure, firstSection(rateTitles[c])).strong().right().at(7));

    // Sums of section 1 rows by column name, shared by every copy of the hook within a run.
    auto sums = std::make_shared<std::map<QString, double>>();
    def.hook = [sums, names](HookContext& c) {
        switch (c.event()) {
        case HookContext::Event::Begin:
            // Clears the sums and gives every column and its T total an empty value before the
            // first band.
            sums->clear();
            for (const QString& n : names) {
                c.set(n, QVariant());
                c.set(QLatin1Char('T') + n, QVariant());
            }
            break;
        case HookContext::Event::GroupFooter:
            // Only the footer after the invoices gets totals. Indexing the map creates a zero
            // entry for any column no row touched, so an absent rate totals 0.
            if (c.number(QStringLiteral("SECCION")) == 1) {
                for (const QString& n : names)
                    c.set(QLatin1Char('T') + n, (*sums)[n]);
            }
            break;
        case HookContext::Event::Detail: {
            // The discount is an amount: the base is what was sold less what was taken off.
            const double base =
                c.number(QStringLiteral("SUBTOTAL")) - c.number(QStringLiteral("VALORDESCUENTO"));
            const double vat = c.number(QStringLiteral("VALORIVA"));
            // These rate-row figures are set without `put`, so they never reach the invoice
            // totals.
            if (c.number(QStringLiteral("SECCION")) == 2) {
                // Per rate: base, VAT and both, under the first three figure columns.
                c.set(QStringLiteral("EXENTO"), base);
                c.set(QStringLiteral("IVA5"), vat);
                c.set(QStringLiteral("BASE5"), base + vat);
                break;
            }
            // Section 1 places the row by its rate. For IVA 19 with subtotal 100000, discount
            // 10000 and VAT 17100, BASE19 is 90000, IVA19 is 17100 and TOTALFILA is 107100. A rate
            // of 0 fills only EXENTO, and a rate of 16 fills the "other" pair.
            const VatColumns& col = kVatColumns.at(vatColumn(c.number(QStringLiteral("IVA"))));
            const auto put = [&](const QString& name, double value) {
                c.set(name, value);
                (*sums)[name] += value;
            };
            put(QString::fromLatin1(col.base), base);
            if (col.vat) put(QString::fromLatin1(col.vat), vat);
            put(QStringLiteral("TOTALFILA"), base + vat);
            break;
        }
        default:
            break;
        }
    };
    return def;
}

// A type's documents in the period that carry a positive withholding, each with its header
// subtotal and withholding, totalled over the report.
ReportDefinition withholdingsReport() {
    ReportDefinition def;
    def.name = names::kWithholdings;
    def.title = QStringLiteral("RETENCION");
    def.parameters = typeAndPeriod();
    def.lookups = {h::companyLookup(true)};
    def.sql =
        QStringLiteral("SELECT M.DOCUMENTO, M.FECHA, M.FACTURA, M.CONSECUTIVO, M.CLIENTE, "
                       "COALESCE(T.NOMBRE, '%1') NOMBRE, COALESCE(M.SUBTOTAL, 0) SUBTOTAL, M.RETENCION "
                       "FROM MOVIMIENTO M LEFT JOIN PROVEEDORES T ON T.NIT = M.CLIENTE "
                       "WHERE M.EMPRESA = :EMPRESA AND M.DOCUMENTO = :DOCUMENTO AND %2 AND M.RETENCION > 0 "
                       "ORDER BY M.DOCUMENTO, M.FECHA, M.FACTURA, M.CONSECUTIVO")
            .arg(QLatin1String(h::kUndefined), h::period(QStringLiteral("M.FECHA")));
    const double width = def.contentSize().width();
    const QString dateMask = QStringLiteral("dd/mmm/yyyy");
    def.pageHeader = h::pageHeader(width, {typeName(), computed(0, 0, [dateMask](const BandValues& b) {
                                               return periodTitle(b, dateMask);
                                           })});
    const ColumnBands columns = columnBands(
        {{QStringLiteral("Factura"), QStringLiteral("FACTURA"), 18, {}, Align::Right},
         {QStringLiteral("Fecha"), QStringLiteral("FECHA"), 24, dateMask},
         {QStringLiteral("Nit"), QStringLiteral("CLIENTE"), 24, QString::fromLatin1(h::kNit), Align::Right},
         {QStringLiteral("Cliente"), QStringLiteral("NOMBRE"), 64},
         {QStringLiteral("Valor Factura"), QStringLiteral("SUBTOTAL"), 26, kAmount, Align::Right},
         {QStringLiteral("Retención"), QStringLiteral("RETENCION"), 26, kAmount, Align::Right}},
        width);
    def.columnHeader = columns.header;
    def.detail = columns.detail;
    def.summary.height = 7;
    // The totals under their columns: the five before them and their gaps of 3.
    const double valueX = 18 + 24 + 24 + 64 + 4 * 3;
    def.summary.elements = {
        line(0, width), text(0, 40, QStringLiteral("Total")).strong().at(1.5),
        field(valueX, 26, QStringLiteral("TSUBTOTAL"), kAmount).right().strong().at(1.5),
        field(valueX + 29, 26, QStringLiteral("TRETENCION"), kAmount).right().strong().at(1.5)};
    def.totals = {{QStringLiteral("TSUBTOTAL"), Total::Kind::Sum, QStringLiteral("SUBTOTAL"), {}},
                  {QStringLiteral("TRETENCION"), Total::Kind::Sum, QStringLiteral("RETENCION"), {}}};
    return def;
}

namespace {

// The consolidated sheets: lines of the type and period summed by `key` (the item or the third
// party), the name joined afterwards so that a key without its row still counts.
ReportDefinition consolidated(const char* name, const char* key, const QString& nameJoin,
                              const QString& nameColumn, const QString& rateColumn, const QString& title) {
    // The inner query sums the lines per key. The outer one joins the name through `nameJoin` and
    // falls back to kUndefined, and computes TOTAL as subtotal less discount. The rows come in key
    // order.
    ReportDefinition def;
    def.name = QString::fromLatin1(name);
    def.title = title;
    def.parameters = typeAndPeriod();
    def.lookups = {h::companyLookup(true)};
    def.sql = QStringLiteral(
                  "SELECT G.CLAVE, COALESCE(%1, '%2') NOMBRE, %3 PORCENTAJEIVA, G.CANTIDAD, G.DESCUENTO, "
                  "G.VALORIVA, G.SUBTOTAL - G.DESCUENTO TOTAL FROM (SELECT %4 CLAVE, SUM(L.CANTIDAD) "
                  "CANTIDAD, SUM(COALESCE(L.VALORDESCUENTO, 0)) DESCUENTO, SUM(COALESCE(L.VALORIVA, 0)) "
                  "VALORIVA, SUM(COALESCE(L.SUBTOTAL, 0)) SUBTOTAL FROM %5"
                  "WHERE M.EMPRESA = :EMPRESA AND M.DOCUMENTO = :DOCUMENTO AND %6 GROUP BY %4) G %7 "
                  "ORDER BY G.CLAVE")
                  .arg(nameColumn, QLatin1String(h::kUndefined), rateColumn, QString::fromLatin1(key),
                       QLatin1String(kLinesJoin), h::period(QStringLiteral("M.FECHA")), nameJoin);
    const double width = def.contentSize().width();
    def.pageHeader =
        h::pageHeader(width, {text(0, 0, title).strong(), typeName(), computed(0, 0, [](const BandValues& b) {
                                  return periodTitle(b, QStringLiteral("dd/mm/yyyy"));
                              })});
    const ColumnBands columns = columnBands(
        {{QStringLiteral("Codigo"), QStringLiteral("CLAVE"), 24, {}, Align::Right},
         {QStringLiteral("Descripcion"), QStringLiteral("NOMBRE"), 60},
         {QStringLiteral("Porcentaje Iva"), QStringLiteral("PORCENTAJEIVA"), 20, kAmount, Align::Right},
         {QStringLiteral("Cantidad"), QStringLiteral("CANTIDAD"), 20, kAmount, Align::Right},
         {QStringLiteral("Descuento"), QStringLiteral("DESCUENTO"), 20, kAmount, Align::Right},
         {QStringLiteral("Iva"), QStringLiteral("VALORIVA"), 20, kAmount, Align::Right},
         {QStringLiteral("TOTAL"), QStringLiteral("TOTAL"), 22, kAmount, Align::Right}},
        width, 1.5);
    def.columnHeader = columns.header;
    def.detail = columns.detail;
    def.summary.height = 7;
    def.summary.elements = {line(0, width), text(25.5, 60, QStringLiteral("Total")).strong().at(1.5),
                            field(153, 20, QStringLiteral("TVALORIVA"), kAmount).right().strong().at(1.5),
                            field(174.5, 22, QStringLiteral("TTOTAL"), kAmount).right().strong().at(1.5)};
    def.totals = {{QStringLiteral("TVALORIVA"), Total::Kind::Sum, QStringLiteral("VALORIVA"), {}},
                  {QStringLiteral("TTOTAL"), Total::Kind::Sum, QStringLiteral("TOTAL"), {}}};
    // Any key other than "L.PRODUCTO" is treated as the third-party form.
    const bool byNit = QLatin1String(key) != QLatin1String("L.PRODUCTO");
    def.sheet = [byNit](const ReportData& data, sheet::Worksheet& sheet) {
        const BandValues report(data, -1);
        sheetHeadings(data, sheet,
                      report.text(QStringLiteral(":DOCUMENTO")).trimmed() + QLatin1Char(' ') +
                          report.text(QStringLiteral("DOCUMENTONOMBRE")).trimmed(),
                      QStringLiteral("Periodo ") + h::date(report, ":FECHAI", QStringLiteral("dd/mm/yyyy")) +
                          QStringLiteral(" Hasta ") +
                          h::date(report, ":FECHAF", QStringLiteral("dd/mm/yyyy")),
                      {QStringLiteral("Codigo"), QStringLiteral("Descripcion"),
                       QStringLiteral("Porcentaje Iva"), QStringLiteral("Cantidad"),
                       QStringLiteral("Descuento"), QStringLiteral("Iva"), QStringLiteral("TOTAL")});
        // Data starts in row 5, right after the headings, and the totals row follows the last key.
        int row = 5;
        // Summed here because eachDetail passes only detail bands and so never reaches the
        // summary's totals.
        double vat = 0, total = 0;
        eachDetail(data, [&](const BandValues& b) {
            // The key is written as a number with format "0".
            sheet.setCell(row, 1, b.number(QStringLiteral("CLAVE")), QStringLiteral("0"));
            sheet.setCell(row, 2, b.text(QStringLiteral("NOMBRE")).trimmed());
            // A third party has no rate of its own: the column stays empty.
            if (!byNit) sheet.setCell(row, 3, b.number(QStringLiteral("PORCENTAJEIVA")), kSheetNumber);
            sheet.setCell(row, 4, b.number(QStringLiteral("CANTIDAD")), kSheetNumber);
            sheet.setCell(row, 5, b.number(QStringLiteral("DESCUENTO")), kSheetNumber);
            sheet.setCell(row, 6, b.number(QStringLiteral("VALORIVA")), kSheetNumber);
            sheet.setCell(row, 7, b.number(QStringLiteral("TOTAL")), kSheetNumber);
            vat += b.number(QStringLiteral("VALORIVA"));
            total += b.number(QStringLiteral("TOTAL"));
            ++row;
        });
        sheet.setBold(row, 2, QStringLiteral("Total"));
        sheet.setCell(row, 6, vat, kSheetNumber);
        sheet.setCell(row, 7, total, kSheetNumber);
        sheet.setColumnWidth(2, 40);
    };
    return def;
}

} // namespace

ReportDefinition consolidatedItemsReport() {
    // By item, with the item's own VALORIVA as the rate column.
    return consolidated(names::kConsolidatedItems, "L.PRODUCTO",
                        QStringLiteral("LEFT JOIN PRODUCTOS P ON P.PRODUCTO = G.CLAVE"),
                        QStringLiteral("P.NOMBRE"), QStringLiteral("P.VALORIVA"),
                        QStringLiteral("Excel Movimiento Por Producto"));
}

ReportDefinition consolidatedNitsReport() {
    // By third party, with a null rate column.
    return consolidated(names::kConsolidatedNits, "M.CLIENTE",
                        QStringLiteral("LEFT JOIN PROVEEDORES T ON T.NIT = G.CLAVE"),
                        QStringLiteral("T.NOMBRE"), QStringLiteral("CAST(NULL AS DOUBLE PRECISION)"),
                        QStringLiteral("Excel Movimiento Por Tipo Documento y Nit"));
}

// Every type of a company in a period, grouped by type and then by document. Only lines with a
// positive subtotal are listed, each with its total net of discount.
ReportDefinition dailyJournalReport() {
    ReportDefinition def;
    def.name = names::kDailyJournal;
    def.title = QStringLiteral("INFORME DIARIO DE ALMACEN");
    using T = Parameter::Type;
    def.parameters = {h::parameter("EMPRESA", T::Text, "Empresa"),
                      h::parameter("FECHAI", T::Date, "Fecha inicial"),
                      h::parameter("FECHAF", T::Date, "Fecha final (incluida)")};
    def.lookups = {h::companyLookup(false)};
    def.sql = QStringLiteral(
                  "SELECT M.DOCUMENTO, COALESCE(D.NOMBRE, '%1') NOMBREDOCUMENTO, M.CONSECUTIVO, M.FECHA, "
                  "M.FACTURA, M.ORDENCOMPRASALIDA, L.LINEA, L.PRODUCTO, COALESCE(P.NOMBRE, '%1') NOMBRE, "
                  "P.REFERENCIA, L.CANTIDAD, L.UNIDADMOVIMIENTO, L.CENTROCOSTOS, L.PRECIOUNIDAD, L.IVA, "
                  "COALESCE(L.SUBTOTAL, 0) - COALESCE(L.VALORDESCUENTO, 0) TOTAL FROM %2"
                  "LEFT JOIN PRODUCTOS P ON P.PRODUCTO = L.PRODUCTO "
                  "LEFT JOIN DOCUMENTOS D ON D.DOCUMENTO = M.DOCUMENTO "
                  "WHERE M.EMPRESA = :EMPRESA AND %3 AND L.SUBTOTAL > 0 "
                  "ORDER BY M.DOCUMENTO, M.CONSECUTIVO, L.LINEA")
                  .arg(QLatin1String(h::kUndefined), QLatin1String(kLinesJoin),
                       h::period(QStringLiteral("M.FECHA")));
    const double width = def.contentSize().width();
    def.pageHeader =
        h::pageHeader(width, {text(0, 0, def.title).strong(), computed(0, 0, [](const BandValues& b) {
                                  const QString m = QStringLiteral("dd/mm/yyyy");
                                  return QStringLiteral("Rango : ") + h::date(b, ":FECHAI", m) +
                                         QStringLiteral(" al  ") + h::date(b, ":FECHAF", m);
                              })});
    def.columnHeader.height = 6.5;
    def.columnHeader.elements = {text(0, 10, QStringLiteral("Linea")).strong(),
                                 text(11, 14, QStringLiteral("Producto")).strong(),
                                 text(26, 54, QStringLiteral("Nombre")).strong(),
                                 text(81, 20, QStringLiteral("Referencia")).strong(),
                                 text(102, 14, QStringLiteral("Cantidad")).strong().right(),
                                 text(117, 8, QStringLiteral("Und")).strong(),
                                 text(126, 14, QStringLiteral("C.Costos")).strong(),
                                 text(141, 20, QStringLiteral("Valor Unidad")).strong().right(),
                                 text(162, 8, QStringLiteral("Iva")).strong().right(),
                                 text(171, 25, QStringLiteral("Total")).strong().right(),
                                 line(0, width).at(5)};
    Group type;
    type.name = QStringLiteral("tipo");
    type.columns = {QStringLiteral("DOCUMENTO")};
    type.header.height = 6;
    type.header.elements = {field(0, 14, QStringLiteral("DOCUMENTO")).strong().at(1),
                            field(15, 100, QStringLiteral("NOMBREDOCUMENTO")).strong().at(1)};
    type.footer.height = 7;
    type.footer.elements = {line(141, width - 141),
                            text(26, 60, QStringLiteral("Total Documento ....")).strong().at(1.5),
                            field(141, 20, QStringLiteral("TPRECIO"), kAmount).right().at(1.5),
                            field(171, 25, QStringLiteral("TTOTAL"), kAmount).right().at(1.5)};
    Group doc;
    doc.name = QStringLiteral("documento");
    // Both columns form the document key, because this query spans every type and the same
    // consecutive can appear under more than one type.
    doc.columns = {QStringLiteral("DOCUMENTO"), QStringLiteral("CONSECUTIVO")};
    doc.header.height = 5;
    doc.header.elements = {text(4, 14, QStringLiteral("No.")),
                           field(19, 16, QStringLiteral("CONSECUTIVO")),
                           computed(40, 50,
                                    [](const BandValues& b) {
                                        // The caption shows whenever the order is non-null, even
                                        // if it is blank.
                                        const QVariant order = b.value(QStringLiteral("ORDENCOMPRASALIDA"));
                                        return order.isNull()
                                                   ? QString()
                                                   : QStringLiteral("O. Compra  :   ") + order.toString();
                                    }),
                           text(92, 12, QStringLiteral("Fecha :")),
                           field(105, 22, QStringLiteral("FECHA"), QStringLiteral("dd/mm/yyyy")),
                           text(130, 16, QStringLiteral("Factura :")),
                           field(147, 20, QStringLiteral("FACTURA"))};
    doc.footer.height = 5;
    doc.footer.elements = {field(171, 25, QStringLiteral("DTOTAL"), kAmount).right()};
    def.groups = {type, doc};
    def.detail.height = 4.5;
    def.detail.elements = {field(0, 10, QStringLiteral("LINEA")),
                           field(11, 14, QStringLiteral("PRODUCTO")),
                           field(26, 54, QStringLiteral("NOMBRE")),
                           field(81, 20, QStringLiteral("REFERENCIA")),
                           computed(
                               102, 14,
                               [](const BandValues& b) {
                                   // The quantity shows without sign, rounded by roundHalfEven
                                   // under a whole-number mask.
                                   return numbers::roundHalfEven(
                                       std::fabs(b.number(QStringLiteral("CANTIDAD"))));
                               },
                               QStringLiteral("###,###"))
                               .right(),
                           field(117, 8, QStringLiteral("UNIDADMOVIMIENTO")),
                           field(126, 14, QStringLiteral("CENTROCOSTOS")),
                           field(141, 20, QStringLiteral("PRECIOUNIDAD"), kAmount).right(),
                           field(162, 8, QStringLiteral("IVA"), QStringLiteral("###,###")).right(),
                           field(171, 25, QStringLiteral("TOTAL"), kAmount).right()};
    def.summary.height = 8;
    def.summary.elements = {
        line(0, width),
        text(0, 120, QStringLiteral("FIN REPORTE                TOTAL GENERAL .......")).strong().at(1.5),
        field(141, 20, QStringLiteral("GPRECIO"), kAmount).right().at(1.5),
        field(171, 25, QStringLiteral("GTOTAL"), kAmount).right().at(1.5)};
    // DTOTAL restarts with each document, TPRECIO and TTOTAL with each type, and the G totals run
    // over the whole report.
    def.totals = {{QStringLiteral("DTOTAL"), Total::Kind::Sum, QStringLiteral("TOTAL"), doc.name},
                  {QStringLiteral("TPRECIO"), Total::Kind::Sum, QStringLiteral("PRECIOUNIDAD"), type.name},
                  {QStringLiteral("TTOTAL"), Total::Kind::Sum, QStringLiteral("TOTAL"), type.name},
                  {QStringLiteral("GPRECIO"), Total::Kind::Sum, QStringLiteral("PRECIOUNIDAD"), {}},
                  {QStringLiteral("GTOTAL"), Total::Kind::Sum, QStringLiteral("TOTAL"), {}}};
    return def;
}

} // namespace reports
