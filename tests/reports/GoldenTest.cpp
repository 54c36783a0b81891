// One test per registered report: a small fixture database rendered through the command line to text
// and compared with the reviewed file golden/<name>.txt beside this test. A new declaration shows up
// here by itself and fails until its golden file has been reviewed and added; running the test with
// ALMACEN_UPDATE_GOLDEN=1 writes the file for that review.

#include "OrderPrintFixture.h"
#include "app/SystemRows.h"
#include "movements/StockPeriods.h"
#include "platform/report/Registry.h"
#include "reports/ReportCatalog.h"
#include "support/BudgetReportsFixture.h"
#include "support/CliRun.h"
#include "support/InvoiceFixture.h"
#include "support/PurchaseOrdersFixture.h"
#include "support/SalesReportsFixture.h"
#include "support/SummaryReportsFixture.h"
#include "support/TestDatabase.h"
#include "support/TestExchange.h"
#include "support/TestLedger.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace {

// Parameters of the reports that need some, or whose default range would hide the fixture's rows; a
// declaration with required parameters adds its line. The accounts list starts its range at "A",
// which numbered accounts come before.
const std::map<QString, QStringList> kParameters = {
    {QStringLiteral("cuentas"), {QStringLiteral("DESDE=1"), QStringLiteral("HASTA=9")}},
    {QStringLiteral("comprobante"),
     {QStringLiteral("EMPRESA=ZC"), QStringLiteral("TIPO=ZFV"), QStringLiteral("DESDE=1"),
      QStringLiteral("HASTA=2")}},
    {QStringLiteral("kardex"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("FECHAI=2024-02-01"),
      QStringLiteral("FECHAF=2024-02-29")}},
    {QStringLiteral("kardex-subproductos"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("FECHAI=2024-02-01"),
      QStringLiteral("FECHAF=2024-02-29")}},
    {QStringLiteral("saldos"), {QStringLiteral("EMPRESA=01"), QStringLiteral("FECHACORTE=2024-02-29")}},
    {QStringLiteral("saldos-subgrupos"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("FECHACORTE=2024-02-29")}},
    {QStringLiteral("saldos-grupos"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("FECHACORTE=2024-02-29")}},
    {QStringLiteral("productos-proveedor"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("FECHAF=2024-03-01")}},
    {QStringLiteral("requisicion"), {QStringLiteral("EMPRESA=01"), QStringLiteral("CONSECUTIVO=1")}},
    {QStringLiteral("comite-valorizado"), {QStringLiteral("EMPRESA=01"), QStringLiteral("CONSECUTIVO=1")}},
    {QStringLiteral("orden-compra"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("CONSECUTIVO=5"), QStringLiteral("USUARIO=ANA")}},
};

// The physical count's printouts read the cards and scans of seedCounts for company 01.
const std::map<QString, QStringList> kCountParameters = {
    {QStringLiteral("tarjetas-inventario"), {QStringLiteral("EMPRESA=01")}},
    {QStringLiteral("diferencias-conteo1"), {QStringLiteral("EMPRESA=01")}},
    {QStringLiteral("diferencias-conteo2"), {QStringLiteral("EMPRESA=01")}},
    {QStringLiteral("diferencias-conteo3"), {QStringLiteral("EMPRESA=01")}},
    {QStringLiteral("planilla-ajustes"), {QStringLiteral("EMPRESA=01")}},
    {QStringLiteral("planilla-toma-inventario"), {QStringLiteral("EMPRESA=01")}},
    {QStringLiteral("diferencia-inventarios"), {QStringLiteral("EMPRESA=01")}},
};

// The movement, tax and sales reports read the sales of SalesReportsFixture.h, over March 2024.
const std::map<QString, QStringList> kSalesParameters = {
    {QStringLiteral("movimiento-documentos"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("DOCUMENTO=VT"), QStringLiteral("DOCI=1"),
      QStringLiteral("DOCF=5")}},
    {QStringLiteral("movimiento-lineas"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("DOCUMENTO=VT"), QStringLiteral("DOCI=1"),
      QStringLiteral("DOCF=5"), QStringLiteral("ORDEN=F")}},
    {QStringLiteral("reimpresion-nit"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("DOCUMENTO=VT"), QStringLiteral("NITI=1"),
      QStringLiteral("NITF=999999999"), QStringLiteral("FECHAI=2024-03-01"),
      QStringLiteral("FECHAF=2024-03-31")}},
    {QStringLiteral("base-iva"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("DOCUMENTO=VT"), QStringLiteral("FECHAI=2024-03-01"),
      QStringLiteral("FECHAF=2024-03-31")}},
    {QStringLiteral("retenciones"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("DOCUMENTO=VT"), QStringLiteral("FECHAI=2024-03-01"),
      QStringLiteral("FECHAF=2024-03-31")}},
    {QStringLiteral("consolidado-productos"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("DOCUMENTO=VT"), QStringLiteral("FECHAI=2024-03-01"),
      QStringLiteral("FECHAF=2024-03-31")}},
    {QStringLiteral("consolidado-nit"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("DOCUMENTO=VT"), QStringLiteral("FECHAI=2024-03-01"),
      QStringLiteral("FECHAF=2024-03-31")}},
    {QStringLiteral("diario-almacen"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("FECHAI=2024-03-01"),
      QStringLiteral("FECHAF=2024-03-31")}},
    {QStringLiteral("ventas-vendedor"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("DOCUMENTO=VT"), QStringLiteral("NITI=1"),
      QStringLiteral("NITF=999999999"), QStringLiteral("FECHAI=2024-03-01"),
      QStringLiteral("FECHAF=2024-03-31")}},
    {QStringLiteral("ventas-productos"),
     {QStringLiteral("EMPRESA=*"), QStringLiteral("FECHAI=2024-03-01"), QStringLiteral("FECHAF=2024-03-31")}},
    {QStringLiteral("entradas-productos"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("FECHAI=2024-03-01"),
      QStringLiteral("FECHAF=2024-03-31")}},
    {QStringLiteral("documento-centros"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("DOCUMENTO=VT"), QStringLiteral("FECHAI=2024-03-01"),
      QStringLiteral("FECHAF=2024-03-31")}},
    {QStringLiteral("centros-costo"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("DOCUMENTO=EA"), QStringLiteral("FECHAI=2024-03-01"),
      QStringLiteral("FECHAF=2024-03-31")}},
    {QStringLiteral("comisiones-extracto"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("FECHAI=2024-03-01"), QStringLiteral("FECHAF=2024-03-31"),
      QStringLiteral("NITI=1"), QStringLiteral("NITF=999999999")}},
    {QStringLiteral("comisiones-niveles"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("FECHAI=2024-03-01"),
      QStringLiteral("FECHAF=2024-03-31")}},
    {QStringLiteral("kardex-excel"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("FECHAI=2024-03-01"), QStringLiteral("FECHAF=2024-03-31"),
      QStringLiteral("PRODUCTOI=200"), QStringLiteral("PRODUCTOF=299")}},
    {QStringLiteral("kardex-excel-plano"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("FECHAI=2024-03-01"), QStringLiteral("FECHAF=2024-03-31"),
      QStringLiteral("PRODUCTOI=200"), QStringLiteral("PRODUCTOF=299")}},
};

// The budget reports read the budget and consumption of BudgetReportsFixture.h, over 2025.
const std::map<QString, QStringList> kBudgetParameters = [] {
    // Built by a lambda called on the spot, because several reports share a parameter list. Three
    // reports use TIPO=Q with PERIODO=4, two use TIPO=M with PERIODO=2 and ROMPIMIENTO=S, and
    // fourteen need only the company and the year.
    std::map<QString, QStringList> m;
    for (const char* name : {"ppto-costos", "ppto-productos", "ppto-compras"})
        m[QString::fromLatin1(name)] = {QStringLiteral("EMPRESA=01"), QStringLiteral("ANO=2025"),
                                        QStringLiteral("TIPO=Q"), QStringLiteral("PERIODO=4")};
    for (const char* name : {"ppto-productos-cc", "ppto-subgrupos-cc"})
        m[QString::fromLatin1(name)] = {QStringLiteral("EMPRESA=01"), QStringLiteral("ANO=2025"),
                                        QStringLiteral("TIPO=M"), QStringLiteral("PERIODO=2"),
                                        QStringLiteral("ROMPIMIENTO=S")};
    for (const char* name :
         {"ppto-pl1", "ppto-pl2", "ppto-pl3", "ppto-cl1", "ppto-cl1r", "ppto-cl2", "ppto-cl2r", "ppto-cl3",
          "ppto-cl3r", "ppto-al1", "ppto-al2", "ppto-al3", "ppto-ag1", "ppto-ag2"})
        m[QString::fromLatin1(name)] = {QStringLiteral("EMPRESA=01"), QStringLiteral("ANO=2025")};
    return m;
}();
// The summaries and slow movers read seedMovements with SummaryReportsFixture.h's additions.
const std::map<QString, QStringList> kSummaryParameters = {
    {QStringLiteral("bajo-consumo-ultimo"), {QStringLiteral("EMPRESA=01")}},
    {QStringLiteral("bajo-consumo-sin-movimiento"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("HASTA=2024-03-31")}},
    {QStringLiteral("bajo-consumo-dias"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("FECHACORTE=2024-03-31"), QStringLiteral("ORDEN=#")}},
    {QStringLiteral("entradas-resumidas"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("FECHAI=2024-01-01"),
      QStringLiteral("FECHAF=2024-02-29")}},
    {QStringLiteral("salidas-centros"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("FECHAI=2024-02-01"),
      QStringLiteral("FECHAF=2024-03-31")}},
    {QStringLiteral("consumo-materiales"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("DOCUMENTO=SA"), QStringLiteral("FECHAI=2024-02-01"),
      QStringLiteral("FECHAF=2024-03-31")}},
    {QStringLiteral("consumos-directos"),
     {QStringLiteral("EMPRESA=01"), QStringLiteral("FECHAI=2024-02-01"), QStringLiteral("FECHAF=2024-02-29"),
      QStringLiteral("ORDEN=P")}},
    {QStringLiteral("productos-grupo"), {}},
    {QStringLiteral("productos"), {QStringLiteral("PRECIOS=N"), QStringLiteral("ORDEN=#")}},
};

// Passed as --print-date so that the printed date is the same on every run and the golden text
// does not move.
const QString kPrintDate = QStringLiteral("2024-03-15");

// Returns standard output when the command ends with cli::kOk and standard error otherwise, so a
// failing run's own text is what an assertion shows. rc, when given, receives the exit code.
QString run(const QStringList& args, int* rc = nullptr) {
    const test::CliRun r = test::runCli(args);
    if (rc) *rc = r.rc;
    return r.rc == cli::kOk ? r.out : r.err;
}

// Used by ValuesIn at instantiation, so the list of tests comes from the command line's own
// listing. A newly registered report therefore gets a test with no change to this file.
std::vector<std::string> registeredReports() {
    std::vector<std::string> names;
    for (const QString& line :
         run({QStringLiteral("report"), QStringLiteral("--list")}).split(QLatin1Char('\n')))
        if (!line.isEmpty() && !line.startsWith(QLatin1Char(' ')))
            names.push_back(line.section(QLatin1Char(' '), 0, 0).toStdString());
    return names;
}

// The rows the golden files show: the installation's own rows with their clock values fixed, two more
// users (one without a permission row) and a permission string with denied entries.
void seed(db::Session& s) {
    // install writes the installation's standard rows. ADMIN's FECHAHORA is then overwritten with
    // a fixed time, because a clock value in the users list would change the golden text on every
    // run.
    app::SystemRows::install(s);
    s.execute(QStringLiteral("UPDATE USUARIOS SET FECHAHORA = ? WHERE NOMBRE = 'ADMIN'"),
              {QDateTime(QDate(2024, 1, 2), QTime(8, 30))});
    // User 2 has a password, an expiry and, further down, a MENU row. User 3 has no expiry and no
    // MENU row.
    s.execute(
        QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOMBRE, CLAVE, ACTIVO, FECHAHORA, FECHAVENCIMIENTO) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {2, QStringLiteral("ALMACENISTA PRINCIPAL"), QStringLiteral("bodega2024"), QStringLiteral("1"),
         QDateTime(QDate(2024, 2, 10), QTime(14, 5, 30)), QDateTime(QDate(2024, 12, 31), QTime(0, 0))});
    s.execute(QStringLiteral(
                  "INSERT INTO USUARIOS (CODIGO, NOMBRE, CLAVE, ACTIVO, FECHAHORA) VALUES (?, ?, ?, ?, ?)"),
              {3, QStringLiteral("RESIDENTE OBRA"), QStringLiteral("obra*77"), QStringLiteral("2"),
               QDateTime(QDate(2024, 2, 11), QTime(9, 0))});
    // The string has one character per menu row less one, all '1'. The denied positions count from
    // 1, so denied - 1 is the index; position 40 needs the string to be at least 40 characters,
    // that is at least 41 menu rows.
    QString options(int(app::SystemRows::menuRows().size()) - 1, QLatin1Char('1'));
    for (const int denied : {3, 4, 14, 15, 16, 40})
        options[denied - 1] = QLatin1Char('0');
    s.execute(QStringLiteral("INSERT INTO MENU (CODIGOUSUARIO, OPCIONES) VALUES (?, ?)"), {2, options});
}

// A few rows of each master table for their lists; group 01 lies outside the default range "A" to "Z".
void seedMasters(db::Session& s) {
    // Runs the statement once for each parameter row.
    const auto insert = [&](const char* sql, const std::vector<db::Params>& rows) {
        for (const db::Params& row : rows)
            s.execute(QString::fromLatin1(sql), row);
    };
    insert("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES (?, ?)",
           {{"01", "EMPRESA DE DEMOSTRACION S.A.S."}, {"02", "SUCURSAL NORTE"}});
    insert("INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES (?, ?)",
           {{"FE", "FERRETERIA"}, {"EL", "ELECTRICOS"}, {"01", "PAPELERIA"}});
    insert("INSERT INTO SUBGRUPOS (SUBGRUPO, NOMBRE, CUENTA, MODELO) VALUES (?, ?, ?, ?)",
           {{1, "TORNILLERIA", "143505", "TR-01"},
            {2, "HERRAMIENTA MANUAL", "143510", "HM-02"},
            {10, "CABLES", "143515", QVariant()}});
    insert("INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES (?, ?)",
           {{"UN", "UNIDAD"}, {"KG", "KILOGRAMO"}, {"GR", "GRAMO"}, {"CJ", "CAJA"}});
    insert("INSERT INTO UNIDADCONVERSION (CODIGOUNIDAD, CODIGOUNIDADRECIBIR, CANTIDAD, OPERADOR) "
           "VALUES (?, ?, ?, ?)",
           {{"GR", "KG", 1000.0, "D"}, {"CJ", "UN", 24.0, "M"}});
    insert("INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, AREA, EMPRESA) VALUES (?, ?, ?, ?)",
           {{"100100", "ADMINISTRACION", "ADM", "01"}, {"200100", "OBRA PUENTE NORTE", "OBR", "02"}});
    insert("INSERT INTO BODEGAS (BODEGA, NOMBRE) VALUES (?, ?)",
           {{1, "BODEGA PRINCIPAL"}, {2, "BODEGA OBRA"}});
    // FV's consecutive 1250 is the document number that the facturarpt reports ask for below.
    insert("INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, CONSECUTIVO, CENTROCOSTOS) VALUES (?, ?, ?, "
           "?, ?)",
           {{"EA", "ENTRADA DE ALMACEN", "S", 15, "N"},
            {"SA", "SALIDA DE ALMACEN", "R", 42, "S"},
            {"FV", "FACTURA DE VENTA", "R", 1250, "N"}});
    insert("INSERT INTO CUENTAS (CUENTAINVANTARIO, CUENTAGASTO, OBSERVACION) VALUES (?, ?, ?)",
           {{"14350501", "51959501", "MATERIALES DE FERRETERIA"}, {"14351001", "51959502", "HERRAMIENTAS"}});
}

// Two vouchers for the reports of the ledger: one that balances, with a line whose account is off the
// account plan, and one that does not.
void seedLedger(db::Session& s) {
    // Company ZC and type ZFV are what the comprobante report's parameters name. Vouchers 1 and 2
    // fall inside its DESDE=1 to HASTA=2 range.
    s.execute(QStringLiteral("INSERT INTO TIPOCOMPROBANTE VALUES ('ZC', 'ZFV', 'FACTURA DE VENTA')"));
    s.execute(QStringLiteral(
        "INSERT INTO TERCEROS (NIT, DV, RAZONSOCIAL) VALUES (900123456, '7', 'CLIENTE PRUEBA')"));
    for (const char* account : {"41350501", "24080502", "130505"})
        s.execute(QStringLiteral("INSERT INTO PLANUNICOCUENTAS VALUES (?, ?)"),
                  {QString::fromLatin1(account), QStringLiteral("CUENTA %1").arg(QLatin1String(account))});
    const QDateTime date(QDate(2024, 3, 10), QTime());
    for (const int number : {1, 2})
        s.execute(QStringLiteral("INSERT INTO COMPROBANTECONTABLE (CODIGOCOMPANIA, CODIGOTIPOCOMPROBANTE, "
                                 "NUMEROCOMPROBANTE, FECHA) VALUES ('ZC', 'ZFV', ?, ?)"),
                  {number, date});
    // Voucher 1 balances, with credits of 1000 + 171 = 1171 against debits of 100 + 1071 = 1171.
    // Voucher 2 credits 1,234,567.50 and debits 1,234,000, leaving it off by 567.50.
    const std::vector<db::Params> lines = {
        {1, 1, "41350501", "C", 1000.0, "Venta de ITEM UNO a: CLIENTE PRUEBA", "CC1"},
        {1, 2, "53053501", "D", 100.0, "Descuento a: CLIENTE PRUEBA", "CC1"},
        {1, 3, "24080502", "C", 171.0, "Iva a: CLIENTE PRUEBA", "CC1"},
        {1, 4, "130505", "D", 1071.0, "Venta a: CLIENTE PRUEBA", "CC1"},
        {2, 1, "41350501", "C", 1234567.5, "Venta de ITEM DOS a: CLIENTE PRUEBA", "CC2"},
        {2, 2, "130505", "D", 1234000.0, "Venta a: CLIENTE PRUEBA", "CC2"},
    };
    // Every line gets the same literal date and third party 900123456, under company ZC and type
    // ZFV, matching the two headers above.
    for (const db::Params& line : lines)
        s.execute(
            QStringLiteral("INSERT INTO MOVIMIENTOCONTABLE (CODIGOCOMPANIA, CODIGOTIPOCOMPROBANTE, "
                           "NUMEROCOMPROBANTE, FECHA, ITEM, CUENTA, TIPO, VALOR, DETALLE, CODIGOCENTROCOSTO, "
                           "NIT) VALUES ('ZC', 'ZFV', ?, '2024-03-10', ?, ?, ?, ?, ?, ?, 900123456)"),
            line);
}

// Looks the report up in a registry filled afresh on each call. An unknown name gives false, and
// then no ledger database is made.
bool readsLedger(const QString& name) {
    report::Registry registry;
    reports::registerAll(registry);
    const auto def = registry.find(name);
    return def && def->readsLedger;
}

// Items, a supplier and documents around a closed January for the kardexes and balances: an item
// with an opening, one that moved only before the period, one in negative stock, one with two
// sub-items, one of group Q; March lies after the period.
void seedMovements(db::Session& s) {
    const auto insert = [&](const char* sql, const std::vector<db::Params>& rows) {
        for (const db::Params& row : rows)
            s.execute(QString::fromLatin1(sql), row);
    };
    // Item 105's group Q is not among the groups that seedMasters inserts (FE, EL and 01), which
    // is how the count printouts meet a group absent from GRUPOS.
    insert("INSERT INTO PRODUCTOS (PRODUCTO, CODIGO, GRUPO, SUBGRUPO, NOMBRE, REFERENCIA, UNIDAD, UNIDADS, "
           "VALORUNIDAD, PRECIOCOMPRA, PRECIOMASIVA) VALUES (?, ?, ?, ?, ?, ?, 'UN', 'UN', ?, ?, 'N')",
           {{101, "FE-101", "FE", 1, "TORNILLO 1/4", "T-14", 500.0, 12.5},
            {102, "FE-102", "FE", 2, "MARTILLO", "M-01", 30000.0, 18000.0},
            {103, "EL-103", "EL", 10, "CABLE 12", "C-12", 2500.0, 1500.0},
            {104, "EL-104", "EL", 10, "ALAMBRE", "A-01", 900.0, 600.0},
            {105, "Q-105", "Q", 1, "MUESTRA", "Q-1", 1.0, 1.0}});
    insert("INSERT INTO PRODUCTOSSUB (PRODUCTO, SUBPRODUCTO, NOMBRE) VALUES (?, ?, ?)",
           {{104, 1, "ALAMBRE ROLLO"}, {104, 2, "ALAMBRE METRO"}});
    insert("INSERT INTO PROVEEDORES (NIT, DV, NOMBRE, TELEFONO, DIRECCION) VALUES (?, '1', ?, ?, ?)",
           {{800100200.0, "FERRETERIA CENTRAL", "555-10", "CALLE 1"}});
    // Company 01 has two entries and two exits, with the second entry in warehouse 2 and the last
    // exit after the period; company 02 has a single entry. Exits carry no client.
    insert("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE) VALUES (?, ?, "
           "?, ?, ?, ?)",
           {{"01", "EA", 1, 1, QDateTime(QDate(2024, 1, 10), QTime(0, 0)), 800100200.0},
            {"01", "SA", 1, 1, QDateTime(QDate(2024, 2, 5), QTime(0, 0)), QVariant()},
            {"01", "EA", 2, 2, QDateTime(QDate(2024, 2, 29), QTime(0, 0)), 800100200.0},
            {"01", "SA", 2, 1, QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QVariant()},
            {"02", "EA", 1, 1, QDateTime(QDate(2024, 2, 10), QTime(0, 0)), 800100200.0}});
    // EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, BODEGA, CANTIDAD, PRECIOUNIDAD, SUBTOTAL,
    // VALORDESCUENTO, COSTO, SUBPRODUCTO
    insert(
        "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, BODEGA, CANTIDAD, "
        "PRECIOUNIDAD, SUBTOTAL, VALORDESCUENTO, COSTO, SUBPRODUCTO, IVA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, 19)",
        {{"01", "EA", 1, 1, 101, 1, 100.0, 12.0, 1200.0, 0.0, 12.0, QVariant()},
         {"01", "EA", 1, 2, 102, 1, 5.0, 18000.0, 90000.0, 0.0, 18000.0, QVariant()},
         {"01", "EA", 1, 3, 104, 1, 10.0, 600.0, 6000.0, 0.0, 600.0, 1},
         {"01", "EA", 1, 4, 105, 1, 3.0, 1.0, 3.0, 0.0, 1.0, QVariant()},
         {"01", "SA", 1, 1, 101, 1, -40.0, 500.0, 20000.0, 0.0, 12.0, QVariant()},
         {"01", "SA", 1, 2, 103, 1, -6.0, 2500.0, 15000.0, 0.0, 1450.0, QVariant()},
         {"01", "SA", 1, 3, 104, 1, -4.0, 900.0, 3600.0, 0.0, 600.0, 1},
         {"01", "SA", 1, 4, 104, 1, -2.0, 900.0, 1800.0, 0.0, 600.0, 2},
         {"01", "EA", 2, 1, 101, 2, 50.0, 12.5, 625.0, 25.0, 12.16, QVariant()},
         {"01", "EA", 2, 2, 103, 2, 4.0, 1500.0, 6000.0, 0.0, 1500.0, QVariant()},
         {"01", "EA", 2, 3, 104, 2, 3.0, 650.0, 1950.0, 0.0, 612.0, 2},
         {"01", "SA", 2, 1, 101, 1, -10.0, 500.0, 5000.0, 0.0, 12.16, QVariant()},
         {"02", "EA", 1, 1, 101, 1, 7.0, 12.0, 84.0, 0.0, 12.0, QVariant()}});
    // Closes stock at the end of January, after the first entry. In the detail rows above, exits
    // carry negative quantities and positive subtotals. Item 101 in company 01 runs 100 - 40 + 50
    // - 10 = 100, item 103 runs -6 + 4 = -2, and item 104 runs 10 - 4 - 2 + 3 = 7 across its two
    // sub-items. These are the SALDO values of seedCounts' cards.
    movements::StockPeriods(s).close(QDate(2024, 1, 31));
}

// Cards of company 01 prepared on 14 March from seedMovements' balances, with counts, a check and
// scans: a shortage (101), an equal count (102), a later count used (103), a card never counted (104)
// and one whose group (Q) is not in GRUPOS (105); scans of 102 and 103 since the preparation, one of
// 102 before it.
void seedCounts(db::Session& s) {
    // Sets the average cost that each card's product carries for the count printouts.
    for (const auto& [producto, promedio] :
         std::vector<std::pair<int, double>>{{101, 12.2}, {102, 18000}, {103, 1480}, {104, 610}, {105, 1}})
        s.execute(QStringLiteral("UPDATE PRODUCTOS SET VALORPROMEDIO = ? WHERE PRODUCTO = ?"),
                  {promedio, producto});
    const QDateTime prepared(QDate(2024, 3, 14), QTime(0, 0));
    // CONSECUTIVO, PRODUCTO, CODIGO, SALDO, CANTIDAD1, CANTIDAD2, CONTEOS, AJUSTE
    const std::vector<db::Params> cards = {
        {1, 101, "FE-101", 100.0, 98.0, QVariant(), 1, -2.0},
        {2, 102, "FE-102", 5.0, 5.0, QVariant(), 1, 0.0},
        {3, 103, "EL-103", -2.0, 0.0, 1.0, 2, 3.0},
        {4, 104, "EL-104", 7.0, QVariant(), QVariant(), QVariant(), QVariant()},
        {5, 105, "Q-105", 3.0, 3.0, QVariant(), 1, 0.0}};
    // The preparation date is appended to each card's parameters as the ninth value and fills
    // FECHA. Card 101 counted 98 against 100, an adjustment of 98 - 100 = -2. Card 103 stood at -2
    // and its second count found 1, an adjustment of 1 - (-2) = 3. Card 104 keeps nulls because it
    // was never counted.
    for (const db::Params& card : cards) {
        // A copy, because the card in the loop is const and add changes the list.
        db::Params row = card;
        row.add(prepared);
        s.execute(
            QStringLiteral("INSERT INTO TARJETASINVENTARIO (EMPRESA, CONSECUTIVO, PRODUCTO, CODIGO, SALDO, "
                           "CANTIDAD1, CANTIDAD2, CONTEOS, AJUSTE, FECHA, UNIDAD, VALORUNITARIO) "
                           "VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, ?, 'UN', 1000)"),
            row);
    }
    // One TOMAINVENTARIO row per unit scanned, all in warehouse 1: seven of 102 (six on the
    // preparation day and one before it), one of 103 on the preparation day and three of 105 a day
    // later.
    for (const auto& [producto, units, day] :
         std::vector<std::tuple<int, int, int>>{{102, 6, 14}, {102, 1, 1}, {103, 1, 14}, {105, 3, 15}})
        for (int i = 0; i < units; ++i)
            s.execute(QStringLiteral("INSERT INTO TOMAINVENTARIO (EMPRESA, BODEGA, PRODUCTO, FECHA) "
                                     "VALUES ('01', 1, ?, ?)"),
                      {producto, QDateTime(QDate(2024, 3, day), QTime(10, 0))});
}

// A requisition for the purchasing prints, without a cost centre, dated in the days after the 52nd
// week of a weekly budget (period 0, whose budget is 0 although the year has one); a line whose item
// is gone; signed by a third party, by an authoriser who is no third party, by nobody, and by an
// identity number registered nowhere.
void seedRequisition(db::Session& s) {
    // Authoriser 7001 signs as the resident. It has a POSCAJEROS row but no PROVEEDORES row, which
    // makes it the signer who is no third party.
    s.execute(QStringLiteral(
        "INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE, IMPRIMIR) VALUES (7001, 'ANA RESIDENTE', "
        "'3', 'S')"));
    // Week 52's control period ends two days before the requisition's date, so the requisition
    // falls into period 0.
    s.execute(QStringLiteral("INSERT INTO PRESUPUESTOPLAN (EMPRESA, ANO, ITEM) VALUES ('01', 2024, 52)"));
    s.execute(QStringLiteral("INSERT INTO PRESUPUESTOCONTROL (EMPRESA, ANO, ITEM, FECHAINICIO, FECHAFINAL) "
                             "VALUES ('01', 2024, 52, '2024-12-22', '2024-12-28')"));
    // FE-101 has a budget only in week 52 for cost centre 100100, while the requisition itself has
    // no cost centre.
    s.execute(QStringLiteral("INSERT INTO PRESUPUESTO (EMPRESA, ANO, CENTROCOSTO, CODIGO, ITEM, CANTIDAD, "
                             "VALORINCREMENTADO) VALUES ('01', 2024, '100100', 'FE-101', 52, 40, 20000)"));
    // PRESUPUESTO -58650 is the negative of the lines' subtotals, 1250 + 19500 + 37900. The
    // requester is supplier 800100200, the resident is authoriser 7001, financial signer 99887766
    // has no row anywhere, and the engineer's columns are left out.
    s.execute(QStringLiteral(
        "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA, OBSERVACIONES, PRESUPUESTO, "
        "SEDE, DIRECCION, MAIL, TELEFONO, CEDULASOLICITA, FECHASOLICITA, CEDULARESIDENTE, "
        "FECHARESIDENTE, CEDULAFINANCIERO, FECHAFINANCIERO) VALUES ('01', 1, '2024-12-30', "
        "'Entregar en la porteria', -58650, 'OBRA NORTE', 'CALLE 10 # 4-20', 'obra@ejemplo.co', "
        "'555-1234', 800100200, '2024-12-30 08:15:00', 7001, '2024-12-30 10:20:30', 99887766, "
        "'2024-12-31 16:45:00')"));
    // LINEA, PRODUCTO, SUBPRODUCTO, UNIDADCOMPRA, CANTIDAD, PRECIOUNIDAD, SUBTOTAL, and the stages'
    const std::vector<db::Params> lines = {
        {1, 101, QVariant(), "UN", 100.0, 12.5, 1250.0, 100.0, 100.0, QVariant(), 90.0},
        {2, 104, 1, "UN", 30.0, 650.0, 19500.0, 30.0, 30.0, QVariant(), 30.0},
        {3, 999, QVariant(), "KG", 5.0, 7580.0, 37900.0, 5.0, 5.0, QVariant(), QVariant()},
    };
    for (const db::Params& line : lines)
        s.execute(
            QStringLiteral("INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, "
                           "SUBPRODUCTO, UNIDADCOMPRA, CANTIDAD, PRECIOUNIDAD, SUBTOTAL, CANTIDADSOLICITUD, "
                           "CANTIDADRESIDENTE, CANTIDADINGENIERO, CANTIDADFINANCIERO) "
                           "VALUES ('01', 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            line);
    // Depends on seedMovements having inserted supplier 800100200, which it does for these reports
    // because their names do not start with "facturarpt".
    s.execute(QStringLiteral("UPDATE PROVEEDORES SET CONTACTO = 'JEFE DE COMPRAS' WHERE NIT = 800100200"));
}

// Parameterised by report name, with one instance for each name from registeredReports.
class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, MatchesTheReviewedText) {
    // Each run builds its own database from the common seeds, then adds what the report's name
    // calls for while assembling the command line.
    const QString name = QString::fromStdString(GetParam());
    test::TestDatabase db;
    seed(db.session());
    seedMasters(db.session());
    // The printed layouts of a document have a sale of their own (InvoiceFixture.h) in place of these.
    if (!name.startsWith(QStringLiteral("facturarpt"))) seedMovements(db.session());
    // The list of third parties: a chain of referrers beside the fixture's supplier.
    if (name == QLatin1String("terceros"))
        for (const db::Params& row : std::vector<db::Params>{{900, "ABUELA SA", QVariant()},
                                                             {901, "MADRE LTDA", 900.0},
                                                             {902, "HIJA Y CIA", 901.0},
                                                             {903, "SIN REFERENCIA CONOCIDA", 5.0}})
            db.session().execute(
                QStringLiteral("INSERT INTO PROVEEDORES (NIT, DV, NOMBRE, CONTACTO, EMAIL, PADRE) VALUES "
                               "(?, '7', ?, 'ANA', 'ana@correo.co', ?)"),
                row);
    // Only the two requisition prints get the requisition, its budget week and the supplier's
    // contact.
    if (name == QLatin1String("requisicion") || name == QLatin1String("comite-valorizado"))
        seedRequisition(db.session());
    if (name == QLatin1String("orden-compra")) test::seedOrderPrint(db.session());
    // "--txt -" sends the text rendering to standard output, which run() returns on success.
    QStringList args = {
        QStringLiteral("report"),       name,      db.path(), QStringLiteral("--txt"), QStringLiteral("-"),
        QStringLiteral("--print-date"), kPrintDate};
    // The ledger is a separate database, made only for reports whose declaration has readsLedger.
    // It is held here so that it lives until the command has run.
    std::unique_ptr<test::TestLedger> ledger;
    if (readsLedger(name)) {
        ledger = std::make_unique<test::TestLedger>();
        seedLedger(ledger->session());
        args << QStringLiteral("--contabilidad") << ledger->path();
    }
    // The printed layouts of a movement document show the hand-checked sale of InvoiceFixture.h.
    if (name.startsWith(QStringLiteral("facturarpt"))) {
        // The sale is added to the database that the base seeds filled, and the parameters pick
        // document FV number 1250.
        test::seedInvoiceSale(db.session());
        args << QStringLiteral("--param") << QStringLiteral("EMPRESA=01") << QStringLiteral("--param")
             << QStringLiteral("DOCUMENTO=FV") << QStringLiteral("--param")
             << QStringLiteral("CONSECUTIVO=1250");
    }
    // Each parameter table is checked on its own, so a name found in several would get every
    // matching seed and every parameter. Each value becomes a "--param NAME=VALUE" pair.
    if (const auto count = kCountParameters.find(name); count != kCountParameters.end()) {
        seedCounts(db.session());
        for (const QString& p : count->second)
            args << QStringLiteral("--param") << p;
    }
    // The purchase-order reports take their parameter list and their seed from the shared fixture.
    if (const auto orders = test::kPurchaseOrderReportParameters.find(name);
        orders != test::kPurchaseOrderReportParameters.end()) {
        test::seedPurchaseOrders(db.session());
        for (const QString& p : orders->second)
            args << QStringLiteral("--param") << p;
    }
    // This table adds no seed of its own; its reports run against the rows already written above.
    const auto params = kParameters.find(name);
    if (params != kParameters.end())
        for (const QString& p : params->second)
            args << QStringLiteral("--param") << p;
    const auto sales = kSalesParameters.find(name);
    if (sales != kSalesParameters.end()) {
        test::seedSalesReports(db.session());
        for (const QString& p : sales->second)
            args << QStringLiteral("--param") << p;
    }
    if (const auto budget = kBudgetParameters.find(name); budget != kBudgetParameters.end()) {
        test::seedBudgetReports(db.session());
        for (const QString& p : budget->second)
            args << QStringLiteral("--param") << p;
    }
    if (const auto summary = kSummaryParameters.find(name); summary != kSummaryParameters.end()) {
        test::seedSummaryReports(db.session());
        for (const QString& p : summary->second)
            args << QStringLiteral("--param") << p;
    }
    // The listing of the orders sent reads the exchange database: two orders with their supplier there,
    // one without.
    std::unique_ptr<test::TestExchange> exchange;
    // The exchange database gets supplier 800100200 but not 555, so order 11 is the one listed
    // without its supplier.
    if (name == QLatin1String("copiar-movimiento")) {
        exchange = std::make_unique<test::TestExchange>();
        auto& x = exchange->session();
        x.execute(
            QStringLiteral("INSERT INTO PROVEEDORES (NIT, NOMBRE) VALUES (800100200, 'ACEROS DEL VALLE')"));
        for (const db::Params& order :
             std::vector<db::Params>{{10, 800100200.0, "2024-03-04", 1160.0, 1345.6},
                                     {11, 555.0, "2024-03-05", 20000.0, 23200.0},
                                     {12, 800100200.0, "2024-03-06", 1500000.0, 1740000.0}})
            x.execute(QStringLiteral(
                          "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, FECHA, SUBTOTAL, NETO) "
                          "VALUES ('01', ?, ?, ?, ?, ?)"),
                      order);
        args << QStringLiteral("--intercambio") << exchange->path() << QStringLiteral("--param")
             << QStringLiteral("EMPRESA=01");
    }
    // run overwrites rc with the command's exit code.
    int rc = 0;
    const QString text = run(args, &rc);
    ASSERT_EQ(cli::kOk, rc) << text.toStdString();

    // ALMACEN_GOLDEN_DIR must expand to a string literal, because it is joined to the format by
    // literal concatenation. Report "kardex", for example, is compared with kardex.txt in that
    // directory.
    const QString path = QStringLiteral(ALMACEN_GOLDEN_DIR "/%1.txt").arg(name);
    QFile file(path);
    // With the variable set to 1, the output is written over the golden file and the test is
    // skipped rather than passed, so nothing counts as matching until the file has been reviewed.
    if (qEnvironmentVariableIntValue("ALMACEN_UPDATE_GOLDEN") == 1) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        GTEST_SKIP() << "wrote " << path.toStdString() << ": review it before committing";
    }
    // A missing golden file fails the test, and the output is attached so it can be reviewed and
    // added.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly))
        << "no golden file " << path.toStdString() << " for report " << GetParam()
        << "; run with ALMACEN_UPDATE_GOLDEN=1, review the file, and add it. The output was:\n"
        << text.toStdString();
    // Compared as std::string, so googletest shows any difference as text.
    EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(), text.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Report, Golden, ::testing::ValuesIn(registeredReports()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return QString::fromStdString(info.param)
                                 .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")),
                                          QStringLiteral("_"))
                                 .toStdString();
                         });

} // namespace
