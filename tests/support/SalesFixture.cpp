/*
 * Builds the sales data in a fresh test database and the grouped report that runs over it. The
 * constructor creates and fills VENTAS and METAS through addSale. definition() is static and
 * describes the report on its own, while prepare() runs it over this fixture's session with fixed
 * parameters. The per-seller target comes from a lookup and the totals from the data pass. The
 * remaining target comes from a hook whose running value lives in a counter shared by every copy
 * of the definition.
 */
#include "support/SalesFixture.h"

#include "platform/report/DataPass.h"
#include "platform/report/Layouts.h"
#include "platform/report/ReportData.h"

#include <QDate>

namespace test {

SalesFixture::SalesFixture() {
    auto& s = db.session();
    // The sales tables are created here rather than by the schema, so of the schema's tables the
    // fixture only touches REGISTRO.
    s.execute(QStringLiteral("CREATE TABLE VENTAS (ZONA VARCHAR(10), VENDEDOR VARCHAR(20), FACTURA INTEGER, "
                             "FECHA DATE, CLIENTE VARCHAR(40), VALOR DOUBLE PRECISION)"));
    s.execute(QStringLiteral("CREATE TABLE METAS (VENDEDOR VARCHAR(20), META DOUBLE PRECISION)"));
    // The update renames whatever company rows the schema left, and the insert after it runs only
    // on an empty table, so either way REGISTRO ends up holding this name and NIT.
    s.execute(QStringLiteral("UPDATE REGISTRO SET NOMBRE = 'DISTRIBUIDORA LA FIXTURA', NIT = 800123456"));
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM REGISTRO")).toInt() == 0)
        s.execute(QStringLiteral(
            "INSERT INTO REGISTRO (NIT, NOMBRE) VALUES (800123456, 'DISTRIBUIDORA LA FIXTURA')"));
    const QDate day(2024, 1, 5);
    addSale(QStringLiteral("NORTE"), QStringLiteral("ANA"), 1, day, QStringLiteral("Ferreteria El Clavo"),
            100.50);
    addSale(QStringLiteral("NORTE"), QStringLiteral("ANA"), 2, day.addDays(1),
            QStringLiteral("Almacen Central"), 200.25);
    addSale(QStringLiteral("NORTE"), QStringLiteral("ANA"), 3, day.addDays(2),
            QStringLiteral("Obra Calle 80"), 1000);
    // These are 60 rows of 10.10 (invoices 100 to 159) whose dates cycle over 20 days, from 05/01
    // to 24/01, with customers padded to two digits, Cliente 01 to Cliente 60.
    for (int i = 0; i < 60; ++i)
        addSale(QStringLiteral("NORTE"), QStringLiteral("LUIS"), 100 + i, day.addDays(i % 20),
                QStringLiteral("Cliente %1").arg(i + 1, 2, 10, QLatin1Char('0')), 10.10);
    // A negative value, so EVA's total is 1,234.50 - 50 = 1,184.50.
    addSale(QStringLiteral("SUR"), QStringLiteral("EVA"), 500, day, QStringLiteral("Devolucion"), -50);
    addSale(QStringLiteral("SUR"), QStringLiteral("EVA"), 501, day.addDays(3),
            QStringLiteral("Hospital Sur & Cia"), 1234.50);
    // EVA gets no target, so the lookup finds no META for EVA and the hook leaves EVA's PENDIENTE
    // unset.
    s.execute(QStringLiteral("INSERT INTO METAS (VENDEDOR, META) VALUES ('ANA', 2000)"));
    s.execute(QStringLiteral("INSERT INTO METAS (VENDEDOR, META) VALUES ('LUIS', 500)"));
}

void SalesFixture::addSale(const QString& zone, const QString& seller, int invoice, const QDate& date,
                           const QString& customer, double value) {
    // Values bind to the placeholders by position, so the list must follow the order of the column
    // list.
    db.session().execute(
        QStringLiteral(
            "INSERT INTO VENTAS (ZONA, VENDEDOR, FACTURA, FECHA, CLIENTE, VALOR) VALUES (?, ?, ?, ?, ?, ?)"),
        {zone, seller, invoice, date, customer, value});
}

std::shared_ptr<const report::ReportData> SalesFixture::prepare() {
    report::DataPass::Options o;
    // Every sale is dated 05/01/2024 or later, so every row passes this filter.
    o.parameters = {{QStringLiteral("DESDE"), QDate(2024, 1, 1)}};
    // A fixed printing time gives the same output on every run.
    o.printedAt = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
    return report::DataPass::run(definition(), db.session(), o);
}

std::shared_ptr<const report::ReportDefinition> SalesFixture::definition() {
    using namespace report;
    ReportDefinition def;
    def.name = QStringLiteral("ventas");
    def.title = QStringLiteral("VENTAS POR ZONA Y VENDEDOR");
    def.parameters = {{QStringLiteral("DESDE"), Parameter::Type::Date, QStringLiteral("primera fecha")}};
    // Sorted by the group columns in group order, so each zone's rows, and each seller's rows
    // within a zone, arrive together.
    def.sql = QStringLiteral("SELECT ZONA, VENDEDOR, FACTURA, FECHA, CLIENTE, VALOR FROM VENTAS "
                             "WHERE FECHA >= :DESDE ORDER BY ZONA, VENDEDOR, FACTURA");
    // Run for the vendedor group with its :VENDEDOR, giving each seller's META.
    def.lookups = {
        {QStringLiteral("SELECT META FROM METAS WHERE VENDEDOR = :VENDEDOR"), QStringLiteral("vendedor")}};
    const double width = def.contentSize().width();
    def.pageHeader = companyPageHeader({QStringLiteral("SUBSISTEMA DE MATERALES"), def.title}, width);
    // ACUMULADO and PENDIENTE are not query columns: the first is a running total defined below,
    // and the second is set by the hook.
    const ColumnBands columns = columnBands(
        {
            {QStringLiteral("Factura"), QStringLiteral("FACTURA"), 18, {}, Align::Right},
            {QStringLiteral("Fecha"), QStringLiteral("FECHA"), 24, QStringLiteral("dd mmm yyyy")},
            {QStringLiteral("Cliente"), QStringLiteral("CLIENTE"), 50},
            {QStringLiteral("Valor"), QStringLiteral("VALOR"), 28, QStringLiteral("###,###.00"),
             Align::Right},
            {QStringLiteral("Acumulado"), QStringLiteral("ACUMULADO"), 28, QStringLiteral("###,###.00"),
             Align::Right},
            {QStringLiteral("Pendiente"), QStringLiteral("PENDIENTE"), 28, QStringLiteral("###,###.00"),
             Align::Right},
        },
        width);
    def.columnHeader = columns.header;
    def.detail = columns.detail;

    // Totals sit under the "Valor" column (101 to 129 mm), counts under "Pendiente" (163 to 191 mm).
    Group zone;
    zone.name = QStringLiteral("zona");
    zone.columns = {QStringLiteral("ZONA")};
    // The zone's count and total in its header: known before the zone prints, since totals come from
    // the data pass.
    zone.header = {
        6,
        {text(0, 12, QStringLiteral("Zona :")).strong(), field(12, 30, QStringLiteral("ZONA")).strong(),
         computed(48, 50,
                  [](const BandValues& b) {
                      // VENTASZONA counts the zone's rows, so NORTE prints "63 ventas" and SUR
                      // prints "2 ventas".
                      return QStringLiteral("%1 ventas").arg(b.value(QStringLiteral("VENTASZONA")).toInt());
                  }),
         field(101, 28, QStringLiteral("TOTALZONA"), QStringLiteral("###,###.00")).right()}};
    zone.footer = {
        7,
        {text(21, 25, QStringLiteral("Total Zona")).strong(), field(48, 30, QStringLiteral("ZONA")).strong(),
         field(101, 28, QStringLiteral("TOTALZONA"), QStringLiteral("###,###.00")).right().strong()}};

    Group seller;
    seller.name = QStringLiteral("vendedor");
    // The seller group breaks on a change of zone as well as of seller, so the same name in two
    // zones would make two groups.
    seller.columns = {QStringLiteral("ZONA"), QStringLiteral("VENDEDOR")};
    // This is the group whose 60 LUIS rows run over a page break.
    seller.repeatHeader = true;
    seller.header = {5,
                     {text(5, 16, QStringLiteral("Vendedor :")), field(21, 30, QStringLiteral("VENDEDOR")),
                      text(132, 14, QStringLiteral("Meta :")),
                      field(163, 28, QStringLiteral("META"), QStringLiteral("###,###.00")).right()}};
    seller.footer = {6,
                     {text(21, 25, QStringLiteral("Total Vendedor")),
                      field(48, 30, QStringLiteral("VENDEDOR")),
                      field(101, 28, QStringLiteral("TOTALVENDEDOR"), QStringLiteral("###,###.00")).right(),
                      field(163, 28, QStringLiteral("FACTURAS")).right()}};
    // The hook's test group() == 1 relies on this order to mean the seller group.
    def.groups = {zone, seller};

    // Over the fixture these give TOTALZONA 1,906.75 for NORTE and 1,184.50 for SUR, FACTURAS 3,
    // 60 and 2, TOTAL 3,091.25 and REGISTROS 65. An empty group name means the whole report.
    def.totals = {
        {QStringLiteral("TOTALZONA"), Total::Kind::Sum, QStringLiteral("VALOR"), QStringLiteral("zona")},
        {QStringLiteral("VENTASZONA"), Total::Kind::Count, {}, QStringLiteral("zona")},
        {QStringLiteral("TOTALVENDEDOR"), Total::Kind::Sum, QStringLiteral("VALOR"),
         QStringLiteral("vendedor")},
        {QStringLiteral("FACTURAS"), Total::Kind::Count, QStringLiteral("FACTURA"),
         QStringLiteral("vendedor")},
        {QStringLiteral("ACUMULADO"), Total::Kind::Running, QStringLiteral("VALOR"),
         QStringLiteral("vendedor")},
        {QStringLiteral("TOTAL"), Total::Kind::Sum, QStringLiteral("VALOR"), {}},
        {QStringLiteral("REGISTROS"), Total::Kind::Count, {}, {}},
    };
    // What is left of the seller's target after each sale: the target comes from the lookup of the
    // seller's header, the running sale value from the hook's own sum (a query cannot give either).
    auto pending = std::make_shared<double>(0);
    // The lambda captures the shared pointer, so every copy of the hook reads and writes one value
    // across calls.
    def.hook = [pending](HookContext& c) {
        // Reset at the start of each run, so running the same definition twice starts from zero.
        if (c.event() == HookContext::Event::Begin) *pending = 0;
        // Each seller's header starts the count from that seller's target.
        if (c.event() == HookContext::Event::GroupHeader && c.group() == 1)
            *pending = c.number(QStringLiteral("META"));
        // Only sellers with a target are counted. ANA's 2,000 falls to 1,899.50, then 1,699.25,
        // then 699.25. LUIS's 500 ends at 500 - 606 = -106.00, with no floor. EVA's rows are
        // skipped.
        if (c.event() == HookContext::Event::Detail && c.value(QStringLiteral("META")).isValid()) {
            *pending -= c.number(QStringLiteral("VALOR"));
            c.set(QStringLiteral("PENDIENTE"), *pending);
        }
    };
    // The .at offsets put the rule and the grand total near the top of the 14-high band and the
    // closing line and record count lower down.
    def.summary = {
        14,
        {line(0, width).at(1), text(21, 25, QStringLiteral("Total General")).strong().at(2),
         field(101, 28, QStringLiteral("TOTAL"), QStringLiteral("###,###.00")).right().strong().at(2),
         text(0, 60, QStringLiteral("Fin de Reporte ***")).at(7),
         text(100, 36, QStringLiteral("Total Registros : ")).at(7),
         field(136, 20, QStringLiteral("REGISTROS")).at(7)}};
    // Placed in the last 40 units of the width and right-aligned, so the page number ends at the
    // right edge.
    def.pageFooter = {6, {pageNumber(width - 40, 40, QStringLiteral("Page ")).right().at(1.5)}};
    return std::make_shared<const ReportDefinition>(std::move(def));
}

} // namespace test
