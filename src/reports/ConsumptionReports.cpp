/*
 * Builds four report definitions over a company's stock movements in a FECHAI to FECHAF period.
 * They are entries summed per item and document type under product groups, issues of type SA by
 * cost centre, a consumption voucher for one document type in two lists, and the direct
 * consumptions of type CD. Each report gets its company and period from shared parameter helpers
 * whose fallbacks are left unset. Each passes periodNeeds, widened where a report needs more, to
 * defaults::hook, and builds its page header through the headings helpers. shownIf blanks a cell
 * by a parameter or row test without moving it.
 */
#include "reports/ConsumptionReports.h"

#include "platform/numbers/Format.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportError.h"
#include "reports/ReportDefaults.h"
#include "reports/ReportHeadings.h"
#include "reports/SlowMoverReports.h"

#include <QDate>

namespace reports {

namespace {

using namespace report;
namespace h = headings;
using T = Parameter::Type;

constexpr const char* kEndLine = "* * * * * * FIN DEL REPORTE * * * * * * *";

// Returns the shared amount mask of the headings as a QString, ready to hand to fields and
// computed cells.
QString amount() {
    return QString::fromLatin1(h::kAmount);
}

// EMPRESA with a defaults::unset() fallback, shared by all four reports.
Parameter company() {
    return h::parameter("EMPRESA", T::Text, "Empresa (vacía: la primera por código)", defaults::unset());
}

// The company plus both period dates, each left unset so that defaults::hook, given periodNeeds,
// supplies the value instead of the definition.
std::vector<Parameter> periodParameters() {
    return {company(),
            h::parameter("FECHAI", T::Date, "Fecha inicial AAAA-MM-DD (vacía: hoy)", defaults::unset()),
            h::parameter("FECHAF", T::Date, "Fecha final AAAA-MM-DD (vacía: hoy)", defaults::unset())};
}

// Names FECHAI and FECHAF in todayDates for defaults::hook, matching the "vacía: hoy"
// descriptions. Callers that need more, such as the issues report, add flags to a copy.
defaults::Needs periodNeeds() {
    defaults::Needs n;
    n.todayDates = {QStringLiteral("FECHAI"), QStringLiteral("FECHAF")};
    return n;
}

// "start a end" in a date mask, with the separator the layout writes.
Element periodLine(const QString& prefix, const QString& separator, const QString& mask) {
    // Both dates come from the :FECHAI and :FECHAF parameters through h::date, so they show the
    // period as resolved. Example: prefix "Periodo : ", separator " a  " and mask "dd mmm yyyy"
    // print the prefix, the start day, " a  " and the end day.
    return computed(0, 0, [=](const BandValues& b) {
        return prefix + h::date(b, ":FECHAI", mask) + separator + h::date(b, ":FECHAF", mask);
    });
}

// A cell the layout leaves blank unless `shown` says so.
Element shownIf(Element e, std::function<bool(const BandValues&)> shown) {
    // The column name is captured before the element turns computed. Position, width, mask and
    // styling stay as set, so a hidden cell leaves a gap where the field would print.
    const QString name = e.name;
    e.kind = Element::Kind::Computed;
    e.compute = [name, shown = std::move(shown)](const BandValues& b) {
        // When hidden, the cell returns a null QVariant, not an empty string, so nothing is
        // formatted with the mask.
        return shown(b) ? b.value(name) : QVariant();
    };
    return e;
}

} // namespace

// Builds the entries summary: one row per item and document type, under product-group headers with
// group totals.
ReportDefinition entriesSummaryReport() {
    ReportDefinition def;
    def.name = QString::fromLatin1(names::kEntriesSummary);
    def.title = QStringLiteral("ENTRADAS DE ALMACEN RESUMIDAS");
    def.parameters = periodParameters();
    def.parameters.push_back(h::parameter("PRODUCTOI", T::Integer, "Producto inicial", qint64(1)));
    // Here the item range ends at 99999 by default.
    def.parameters.push_back(h::parameter("PRODUCTOF", T::Integer, "Producto final", qint64(99999)));
    def.parameters.push_back(h::parameter("ORDEN", T::Text, "# numérico, A alfabético", QStringLiteral("#")));
    // A row per item and document type, summing only the lines that make it: the company's, in the
    // period, entered (CANTIDAD > 0), of a type that exists.
    def.sql =
        QStringLiteral("SELECT 1 UNO, G.PRODUCTO, G.DOCUMENTO, P.NOMBRE, P.REFERENCIA, P.UNIDAD, P.GRUPO, "
                       "GR.NOMBRE GRUPONOMBRE, G.CANTIDAD, G.VALOR "
                       "FROM (SELECT MG.PRODUCTO, MG.DOCUMENTO, SUM(MG.CANTIDAD) CANTIDAD, "
                       "SUM(MG.SUBTOTAL) VALOR FROM MOVIMIENTOGENERAL MG "
                       "JOIN DOCUMENTOS T ON T.DOCUMENTO = MG.DOCUMENTO "
                       "WHERE MG.EMPRESA = :EMPRESA AND %1 AND MG.CANTIDAD > 0 "
                       "AND MG.PRODUCTO >= :PRODUCTOI AND MG.PRODUCTO <= :PRODUCTOF "
                       "GROUP BY MG.PRODUCTO, MG.DOCUMENTO) G "
                       "LEFT JOIN PRODUCTOS P ON P.PRODUCTO = G.PRODUCTO "
                       "LEFT JOIN GRUPOS GR ON GR.GRUPO = P.GRUPO")
            .arg(h::period(QStringLiteral("MG.FECHA")));
    // Both orderings lead with P.GRUPO, so each group's rows come together under its header. The
    // LEFT JOIN to PRODUCTOS keeps entries of items missing from the catalogue, with a blank name
    // and group.
    def.orderParameter = QStringLiteral("ORDEN");
    def.orderings = {
        {QStringLiteral("#"), QStringLiteral("Númerico"), QStringLiteral("P.GRUPO, G.PRODUCTO, G.DOCUMENTO")},
        {QStringLiteral("A"), QStringLiteral("Alfabetico"),
         QStringLiteral("P.GRUPO, P.NOMBRE, G.PRODUCTO, G.DOCUMENTO")}};
    def.lookups = {h::companyLookup(false)};
    // The hook receives only the two dates; the item range has literal fallbacks instead.
    def.hook = defaults::hook(periodNeeds());
    const double width = def.contentSize().width();
    def.pageHeader =
        h::pageHeader(width, {text(0, 0, def.title).strong(),
                              periodLine({}, QStringLiteral(" a "), QStringLiteral("dd/mm/yyyy"))});
    def.columnHeader.height = 10;
    def.columnHeader.elements = {text(0, 8, QStringLiteral("Item")).strong(),
                                 text(10, 14, QStringLiteral("Código")).strong(),
                                 text(10, 14, QStringLiteral("Producto")).strong().at(4),
                                 text(26, 8, QStringLiteral("Tipo")).strong(),
                                 text(36, 52, QStringLiteral("Nombre Producto")).strong(),
                                 text(90, 22, QStringLiteral("Referencia")).strong(),
                                 text(114, 12, QStringLiteral("Unidad")).strong(),
                                 text(114, 12, QStringLiteral("Medida")).strong().at(4),
                                 text(128, 18, QStringLiteral("Cantidad")).strong().right(),
                                 text(128, 18, QStringLiteral("Comprada")).strong().right().at(4),
                                 text(148, 24, QStringLiteral("Valor")).strong().right(),
                                 text(148, 24, QStringLiteral("Total")).strong().right().at(4),
                                 text(174, 21, QStringLiteral("Valor")).strong().right(),
                                 text(174, 21, QStringLiteral("Promedio")).strong().right().at(4),
                                 line(0, width).at(8.5)};
    Group group;
    group.name = QStringLiteral("grupo");
    group.columns = {QStringLiteral("GRUPO")};
    group.header.height = 6;
    group.header.elements = {field(0, 20, QStringLiteral("GRUPO")).strong().at(1),
                             field(22, 100, QStringLiteral("GRUPONOMBRE")).strong().at(1)};
    group.footer.height = 6;
    group.footer.elements = {text(36, 80, QStringLiteral("TOTAL ENTRADAS GRUPO")).strong().at(1),
                             field(148, 24, QStringLiteral("TGRUPO"), amount()).right().strong().at(1)};
    def.groups = {group};
    def.detail.height = 4.5;
    // ITEM is not a column of the read; it is the running total defined below.
    def.detail.elements = {field(0, 8, QStringLiteral("ITEM")).right(),
                           field(10, 14, QStringLiteral("PRODUCTO")),
                           field(26, 8, QStringLiteral("DOCUMENTO")),
                           field(36, 52, QStringLiteral("NOMBRE")),
                           field(90, 22, QStringLiteral("REFERENCIA")),
                           field(114, 12, QStringLiteral("UNIDAD")),
                           field(128, 18, QStringLiteral("CANTIDAD"), amount()).right(),
                           field(148, 24, QStringLiteral("VALOR"), amount()).right(),
                           computed(
                               174, 21,
                               [](const BandValues& b) {
                                   // averageValue takes the summed value first and the summed
                                   // quantity second.
                                   return averageValue(b.number(QStringLiteral("VALOR")),
                                                       b.number(QStringLiteral("CANTIDAD")));
                               },
                               amount())
                               .right()};
    // UNO is the constant 1 from the select, so the ITEM running total numbers the rows 1, 2, 3
    // and so on across the whole report. TGRUPO is scoped to the group and TTOTAL adds every row.
    def.totals = {{QStringLiteral("ITEM"), Total::Kind::Running, QStringLiteral("UNO")},
                  {QStringLiteral("TGRUPO"), Total::Kind::Sum, QStringLiteral("VALOR"), group.name},
                  {QStringLiteral("TTOTAL"), Total::Kind::Sum, QStringLiteral("VALOR")}};
    def.summary.height = 13;
    def.summary.elements = {line(0, width), text(36, 80, QStringLiteral("TOTAL ENTRADAS")).strong().at(1),
                            field(148, 24, QStringLiteral("TTOTAL"), amount()).right().strong().at(1),
                            text(0, width, QString::fromLatin1(kEndLine)).centered().strong().at(7)};
    return def;
}

// Builds the issues report: only document type SA from MOVIMIENTOGENERAL1, grouped by cost centre,
// with optional quantity totals.
ReportDefinition issuesByCentreReport() {
    ReportDefinition def;
    def.name = QString::fromLatin1(names::kIssuesByCentre);
    def.title = QStringLiteral("SALIDAS DE ALMACEN POR CENTROS DE COSTO");
    def.parameters = periodParameters();
    // The item bounds are integers and the centre bounds are text; all four start unset, and their
    // descriptions promise the first and last when empty.
    for (const auto& [name, about] : {std::pair{"PRODUCTOI", "Producto inicial (vacío: el primero)"},
                                      {"PRODUCTOF", "Producto final (vacío: el último)"}})
        def.parameters.push_back(h::parameter(name, T::Integer, about, defaults::unset()));
    for (const auto& [name, about] : {std::pair{"CENTROI", "Centro de costo inicial (vacío: el primero)"},
                                      {"CENTROF", "Centro de costo final (vacío: el último)"}})
        def.parameters.push_back(h::parameter(name, T::Text, about, defaults::unset()));
    def.parameters.push_back(h::parameter("ORDEN", T::Text, "# numérico, A alfabético", QStringLiteral("#")));
    def.parameters.push_back(
        h::parameter("TOTALIZAR", T::Text, "S totaliza cantidades, N no", QStringLiteral("S")));
    // The quantity is negated in the select, so a line stored as -5 prints, averages and sums as
    // 5.
    def.sql = QStringLiteral(
                  "SELECT MG.CENTROCOSTOS, C.NOMBRE CENTRONOMBRE, MG.CONSECUTIVO, MG.LINEA, MG.DOCUMENTO, "
                  "MG.PRODUCTO, P.CODIGO, P.NOMBRE, P.REFERENCIA, P.UNIDAD, "
                  "-MG.CANTIDAD CANTIDAD, MG.SUBTOTAL "
                  "FROM MOVIMIENTOGENERAL1 MG "
                  "LEFT JOIN PRODUCTOS P ON P.PRODUCTO = MG.PRODUCTO "
                  "LEFT JOIN CENTROCOSTOS C ON C.CENTROCOSTO = MG.CENTROCOSTOS "
                  "WHERE MG.EMPRESA = :EMPRESA AND MG.DOCUMENTO = 'SA' AND %1 "
                  "AND MG.PRODUCTO >= :PRODUCTOI AND MG.PRODUCTO <= :PRODUCTOF "
                  "AND MG.CENTROCOSTOS >= :CENTROI AND MG.CENTROCOSTOS <= :CENTROF")
                  .arg(h::period(QStringLiteral("MG.FECHA")));
    // Both orderings lead with MG.CENTROCOSTOS, so each centre's rows arrive together for its
    // group. CONSECUTIVO and LINEA keep each item's lines in document order.
    def.orderParameter = QStringLiteral("ORDEN");
    def.orderings = {{QStringLiteral("#"), QStringLiteral("Númerico"),
                      QStringLiteral("MG.CENTROCOSTOS, MG.PRODUCTO, MG.CONSECUTIVO, MG.LINEA")},
                     {QStringLiteral("A"), QStringLiteral("Alfabetico"),
                      QStringLiteral("MG.CENTROCOSTOS, P.NOMBRE, MG.PRODUCTO, MG.CONSECUTIVO, MG.LINEA")}};
    def.lookups = {h::companyLookup(false)};
    defaults::Needs needs = periodNeeds();
    // Besides the dates, itemRange and centreRange pass the four unset range parameters to the
    // hook.
    needs.itemRange = needs.centreRange = true;
    def.hook = defaults::hook(needs);
    // Runs on the parameter map before the report. After trimming and upper-casing, anything but S
    // or N raises ReportError, so " s" passes.
    def.check = [](const QVariantMap& p) {
        const QString t = p.value(QStringLiteral("TOTALIZAR")).toString().trimmed().toUpper();
        if (t != QLatin1String("S") && t != QLatin1String("N"))
            throw ReportError(QStringLiteral("TOTALIZAR debe ser S o N"));
    };
    const double width = def.contentSize().width();
    def.pageHeader =
        h::pageHeader(width, {text(0, 0, def.title).strong(),
                              periodLine({}, QStringLiteral(" a "), QStringLiteral("dd/mm/yyyy"))});
    // Reads the same parameter as check. With N, the quantity totals of each centre and of the
    // report are blanked, while the value totals still print.
    const auto totalled = [](const BandValues& b) {
        return b.text(QStringLiteral(":TOTALIZAR")).trimmed().toUpper() == QLatin1String("S");
    };
    def.columnHeader.height = 10;
    def.columnHeader.elements = {text(0, 8, QStringLiteral("Linea")).strong(),
                                 text(9, 12, QStringLiteral("Número")).strong().right(),
                                 text(9, 12, QStringLiteral("Dcto")).strong().right().at(4),
                                 text(23, 8, QStringLiteral("Tipo")).strong(),
                                 text(23, 8, QStringLiteral("Dcto")).strong().at(4),
                                 text(32, 16, QStringLiteral("Código")).strong(),
                                 text(32, 16, QStringLiteral("Producto")).strong().at(4),
                                 text(50, 46, QStringLiteral("Nombre Producto")).strong(),
                                 text(98, 20, QStringLiteral("Referencia")).strong(),
                                 text(120, 11, QStringLiteral("Unidad")).strong(),
                                 text(120, 11, QStringLiteral("Medida")).strong().at(4),
                                 text(131, 17, QStringLiteral("Cantidad")).strong().right(),
                                 text(150, 24, QStringLiteral("Valor")).strong().right(),
                                 text(150, 24, QStringLiteral("Total")).strong().right().at(4),
                                 text(176, 19.5, QStringLiteral("Valor")).strong().right(),
                                 text(176, 19.5, QStringLiteral("Promedio")).strong().right().at(4),
                                 line(0, width).at(8.5)};
    Group centre;
    centre.name = QStringLiteral("centro");
    centre.columns = {QStringLiteral("CENTROCOSTOS")};
    centre.header.height = 6;
    centre.header.elements = {field(0, 20, QStringLiteral("CENTROCOSTOS")).strong().at(1),
                              field(22, 100, QStringLiteral("CENTRONOMBRE")).strong().at(1)};
    centre.footer.height = 6;
    centre.footer.elements = {
        text(50, 50, QStringLiteral("Total Centro Costo :")).strong().at(1),
        shownIf(field(131, 17, QStringLiteral("CCANTIDAD"), amount()).right().strong().at(1), totalled),
        field(150, 24, QStringLiteral("CVALOR"), amount()).right().strong().at(1)};
    def.groups = {centre};
    def.detail.height = 4.5;
    def.detail.elements = {
        field(0, 8, QStringLiteral("LINEA")).right(),
        field(9, 12, QStringLiteral("CONSECUTIVO")).right(),
        field(23, 8, QStringLiteral("DOCUMENTO")),
        field(32, 16, QStringLiteral("CODIGO")),
        field(50, 46, QStringLiteral("NOMBRE")),
        field(98, 20, QStringLiteral("REFERENCIA")),
        field(120, 11, QStringLiteral("UNIDAD")),
        field(131, 17, QStringLiteral("CANTIDAD"), amount()).right(),
        computed(
            150, 24,
            [](const BandValues& b) {
                // A zero quantity prints a value of 0 whatever SUBTOTAL holds; CVALOR and TVALOR
                // still add SUBTOTAL.
                return b.number(QStringLiteral("CANTIDAD")) == 0 ? 0.0 : b.number(QStringLiteral("SUBTOTAL"));
            },
            amount())
            .right(),
        computed(
            176, 19.5,
            [](const BandValues& b) -> QVariant {
                // Example: SUBTOTAL 100 over quantity 4 gives 25 through averageValue, while
                // SUBTOTAL -100 over 4 prints the plain quotient, -25. A zero quantity leaves the
                // cell blank instead of dividing.
                const double q = b.number(QStringLiteral("CANTIDAD"));
                if (q == 0) return {};
                const double average = b.number(QStringLiteral("SUBTOTAL")) / q;
                return average > 0 ? averageValue(b.number(QStringLiteral("SUBTOTAL")), q) : average;
            },
            amount())
            .right()};
    // The C totals are scoped to the centre group and the T totals cover the report; quantities
    // are summed after the sign flip.
    def.totals = {{QStringLiteral("CCANTIDAD"), Total::Kind::Sum, QStringLiteral("CANTIDAD"), centre.name},
                  {QStringLiteral("CVALOR"), Total::Kind::Sum, QStringLiteral("SUBTOTAL"), centre.name},
                  {QStringLiteral("TCANTIDAD"), Total::Kind::Sum, QStringLiteral("CANTIDAD")},
                  {QStringLiteral("TVALOR"), Total::Kind::Sum, QStringLiteral("SUBTOTAL")}};
    def.summary.height = 13;
    def.summary.elements = {
        line(0, width), text(50, 50, QStringLiteral("TOTAL SALIDAS")).strong().at(1),
        shownIf(field(131, 17, QStringLiteral("TCANTIDAD"), amount()).right().strong().at(1), totalled),
        field(150, 24, QStringLiteral("TVALOR"), amount()).right().strong().at(1),
        text(0, width, QString::fromLatin1(kEndLine)).centered().strong().at(7)};
    return def;
}

// Builds a consumption voucher for one DOCUMENTO, shown with and without the cost centre, with the
// expense account optional.
ReportDefinition materialsConsumptionReport() {
    ReportDefinition def;
    def.name = QString::fromLatin1(names::kMaterialsConsumption);
    def.title = QStringLiteral("COMPROBANTE DE CONSUMO MATERIALES");
    def.parameters = {company(), h::parameter("DOCUMENTO", T::Text, "Tipo de documento")};
    // The period parameters are appended after DOCUMENTO, skipping their EMPRESA so the company is
    // not asked for twice.
    for (const Parameter& p : periodParameters())
        if (p.name != QLatin1String("EMPRESA")) def.parameters.push_back(p);
    def.parameters.push_back(h::parameter("DIRECTOS", T::Text,
                                          "S comprobante de consumos directos (sin cuenta de gasto), N no",
                                          QStringLiteral("N")));
    // Two lists in one read: LISTA 1 by cost centre and account, LISTA 2 by account; every sum keeps its
    // row whether or not its centre, account pair or item exists.
    const QString period = h::period(QStringLiteral("MG.FECHA"));
    // The trailing space lets "%1GROUP BY" join cleanly. The arg call below fills both %1 markers
    // with this text, so both lists read the same company, document and period.
    const QString where =
        QStringLiteral("WHERE MG.EMPRESA = :EMPRESA AND MG.DOCUMENTO = :DOCUMENTO AND %1 ").arg(period);
    // List 2 selects typed NULLs for the centre columns so the UNION has a type for them. ORDER BY
    // 1, 2, 4 sorts by list, centre and account, so all list-1 rows come first.
    def.sql = QStringLiteral(
                  "SELECT 1 LISTA, G.CENTROCOSTOS, C.NOMBRE CENTRONOMBRE, G.CUENTA, K.CUENTAGASTO GASTO, "
                  "G.SUBTOTAL FROM (SELECT MG.CENTROCOSTOS, MG.CUENTA, SUM(MG.SUBTOTAL) SUBTOTAL "
                  "FROM MOVIMIENTOGENERAL1 MG %1GROUP BY MG.CENTROCOSTOS, MG.CUENTA) G "
                  "LEFT JOIN CENTROCOSTOS C ON C.CENTROCOSTO = G.CENTROCOSTOS "
                  "LEFT JOIN CUENTAS K ON K.CUENTAINVANTARIO = G.CUENTA "
                  "UNION ALL "
                  "SELECT 2, CAST(NULL AS CHAR(6)), CAST(NULL AS CHAR(40)), G.CUENTA, K.CUENTAGASTO, "
                  "G.SUBTOTAL FROM (SELECT MG.CUENTA, SUM(MG.SUBTOTAL) SUBTOTAL "
                  "FROM MOVIMIENTOGENERAL1 MG %1GROUP BY MG.CUENTA) G "
                  "LEFT JOIN CUENTAS K ON K.CUENTAINVANTARIO = G.CUENTA "
                  "ORDER BY 1, 2, 4")
                  .arg(where);
    def.lookups = {h::companyLookup(true)};
    def.hook = defaults::hook(periodNeeds());
    const double width = def.contentSize().width();
    // The expense account column and its heading show unless DIRECTOS is S; the default N shows
    // them.
    const auto expense = [](const BandValues& b) {
        return b.text(QStringLiteral(":DIRECTOS")).trimmed().toUpper() != QLatin1String("S");
    };
    // True only for list-1 rows, the only ones that carry a centre.
    const auto byCentre = [](const BandValues& b) { return b.number(QStringLiteral("LISTA")) == 1; };
    def.pageHeader = h::pageHeader(
        width,
        {computed(0, 0,
                  [title = def.title](const BandValues& b) {
                      // The page title adds the trimmed DOCUMENTONOMBRE of the row after a space.
                      return title + QLatin1Char(' ') + b.text(QStringLiteral("DOCUMENTONOMBRE")).trimmed();
                  })
             .strong(),
         periodLine(QStringLiteral("Periodo : "), QStringLiteral(" a  "), QStringLiteral("dd mmm yyyy"))});
    def.columnHeader.height = 6;
    def.columnHeader.elements = {
        text(40, 40, QStringLiteral("Inventario")).strong(),
        computed(90, 40,
                 [expense](const BandValues& b) { return expense(b) ? QStringLiteral("Gasto") : QString(); })
            .strong(),
        text(150, 40, QStringLiteral("Valor")).strong().right(), line(0, width).at(4.5)};
    // The outer group breaks on LISTA, so each list closes with its own TLISTA line.
    Group list;
    list.name = QStringLiteral("lista");
    list.columns = {QStringLiteral("LISTA")};
    list.footer.height = 7;
    list.footer.elements = {computed(40, 100,
                                     [](const BandValues& b) {
                                         // List 1 closes with "TOTAL"; list 2 gets the per-account
                                         // label.
                                         return b.number(QStringLiteral("LISTA")) == 1
                                                    ? QStringLiteral("TOTAL")
                                                    : QStringLiteral("Total Por Cuenta  ---------  >");
                                     })
                                .strong()
                                .at(1.5),
                            field(150, 40, QStringLiteral("TLISTA"), amount()).right().strong().at(1.5)};
    // The inner group breaks on CENTROCOSTOS. In list 2 every centre is null, so byCentre blanks
    // the centre header and footer, and only the list footer totals that list.
    Group centre;
    centre.name = QStringLiteral("centro");
    centre.columns = {QStringLiteral("CENTROCOSTOS")};
    centre.header.height = 5.5;
    centre.header.elements = {
        shownIf(field(0, 20, QStringLiteral("CENTROCOSTOS")).strong().at(1), byCentre),
        shownIf(field(22, 100, QStringLiteral("CENTRONOMBRE")).strong().at(1), byCentre)};
    centre.footer.height = 5.5;
    centre.footer.elements = {
        computed(40, 100,
                 [byCentre](const BandValues& b) {
                     return byCentre(b) ? QStringLiteral("TOTAL CENTRO DE COSTOS  -----------  >")
                                        : QString();
                 })
            .strong()
            .at(0.5),
        shownIf(field(150, 40, QStringLiteral("TCENTRO"), amount()).right().strong().at(0.5), byCentre)};
    def.groups = {list, centre};
    def.detail.height = 4.5;
    def.detail.elements = {field(40, 40, QStringLiteral("CUENTA")),
                           shownIf(field(90, 40, QStringLiteral("GASTO")), expense),
                           field(150, 40, QStringLiteral("SUBTOTAL"), amount()).right()};
    // TLISTA is scoped to each list and TCENTRO to each centre. There is no report-wide total.
    def.totals = {{QStringLiteral("TLISTA"), Total::Kind::Sum, QStringLiteral("SUBTOTAL"), list.name},
                  {QStringLiteral("TCENTRO"), Total::Kind::Sum, QStringLiteral("SUBTOTAL"), centre.name}};
    return def;
}

// Builds the direct consumptions report: CD lines of group Q from MOVIMIENTOSUBPRODUCTO, one row
// per line, with one total.
ReportDefinition directConsumptionsReport() {
    ReportDefinition def;
    def.name = QString::fromLatin1(names::kDirectConsumptions);
    def.title = QStringLiteral("CONSUMOS DIRECTOS");
    def.parameters = periodParameters();
    def.parameters.push_back(
        h::parameter("ORDEN", T::Text, "C consecutivo, P proveedor", QStringLiteral("C")));
    // The third party of exactly the line's NIT; none leaves the name blank.
    def.sql = QStringLiteral("SELECT S.CONSECUTIVO, S.LINEA, S.CUENTA, S.CENTROCOSTOS, S.SUBTOTAL, S.NIT, "
                             "PV.NOMBRE PROVEEDOR, PV.DV FROM MOVIMIENTOSUBPRODUCTO S "
                             "LEFT JOIN PROVEEDORES PV ON PV.NIT = S.NIT "
                             "WHERE S.DOCUMENTO = 'CD' AND S.EMPRESA = :EMPRESA AND %1 AND S.GRUPO = 'Q'")
                  .arg(h::period(QStringLiteral("S.FECHA")));
    // "C" sorts by voucher and line. "P" sorts by NIT first, keeping each supplier's lines
    // together in voucher order.
    def.orderParameter = QStringLiteral("ORDEN");
    def.orderings = {
        {QStringLiteral("C"), QStringLiteral("Consecutivo"), QStringLiteral("S.CONSECUTIVO, S.LINEA")},
        {QStringLiteral("P"), QStringLiteral("Proveedor"), QStringLiteral("S.NIT, S.CONSECUTIVO, S.LINEA")}};
    def.lookups = {h::companyLookup(false)};
    def.hook = defaults::hook(periodNeeds());
    const double width = def.contentSize().width();
    def.pageHeader =
        h::pageHeader(width, {text(0, 0, def.title).strong(),
                              periodLine({}, QStringLiteral(" a "), QStringLiteral("dd/mm/yyyy"))});
    def.columnHeader.height = 6;
    def.columnHeader.elements = {text(0, 16, QStringLiteral("Consumo")).strong().right(),
                                 text(18, 10, QStringLiteral("Linea")).strong().right(),
                                 text(30, 22, QStringLiteral("Cuenta")).strong(),
                                 text(54, 16, QStringLiteral("Centro Costo")).strong(),
                                 text(72, 24, QStringLiteral("Valor")).strong().right(),
                                 text(100, 60, QStringLiteral("P R O V E E D O R")).strong(),
                                 text(162, 34, QStringLiteral("N I T")).strong(),
                                 line(0, width).at(4.5)};
    def.detail.height = 4.5;
    def.detail.elements = {field(0, 16, QStringLiteral("CONSECUTIVO")).right(),
                           field(18, 10, QStringLiteral("LINEA")).right(),
                           field(30, 22, QStringLiteral("CUENTA")),
                           field(54, 16, QStringLiteral("CENTROCOSTOS")),
                           field(72, 24, QStringLiteral("SUBTOTAL"), amount()).right(),
                           field(100, 60, QStringLiteral("PROVEEDOR")),
                           computed(162, 34, [](const BandValues& b) -> QVariant {
                               // The NIT column works in three cases. A null NIT prints blank. A
                               // NIT with no matching supplier prints only the masked number.
                               // Otherwise it prints the masked number, " - " and the trimmed DV.
                               const QVariant nit = b.value(QStringLiteral("NIT"));
                               if (nit.isNull()) return {};
                               const QString number =
                                   numbers::formatMask(nit.toDouble(), QString::fromLatin1(h::kNit));
                               if (b.value(QStringLiteral("PROVEEDOR")).isNull()) return number;
                               return number + QStringLiteral(" - ") + b.text(QStringLiteral("DV")).trimmed();
                           })};
    // TVALOR adds SUBTOTAL over every line and prints in the summary.
    def.totals = {{QStringLiteral("TVALOR"), Total::Kind::Sum, QStringLiteral("SUBTOTAL")}};
    def.summary.height = 7;
    def.summary.elements = {line(0, width),
                            text(0, 70, QStringLiteral("T O T A L   C O N S U M O S  :")).strong().at(1.5),
                            field(72, 24, QStringLiteral("TVALOR"), amount()).right().strong().at(1.5)};
    return def;
}

} // namespace reports
