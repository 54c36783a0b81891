/*
 * Defines the listing of purchase orders held in the exchange database and runs it across two
 * sessions. The company's name comes from the local database and the orders from the exchange.
 */
#include "movements/reports/ExchangeListing.h"

#include "platform/db/Session.h"
#include "platform/report/DataPass.h"
#include "platform/report/Layouts.h"

namespace movements {

// Built anew on each call; NOMBREEMPRESA carries an empty default, so only EMPRESA must be
// supplied.
report::ReportDefinition exchangeListing() {
    using namespace report;
    ReportDefinition def;
    def.name = kExchangeListing;
    def.title = QStringLiteral("ORDENES DE COMPRA ENVIADAS");
    def.readsExchange = true;
    def.parameters = {{QStringLiteral("EMPRESA"), Parameter::Type::Text,
                       QStringLiteral("compañía de las órdenes enviadas")},
                      {QStringLiteral("NOMBREEMPRESA"), Parameter::Type::Text,
                       QStringLiteral("nombre de la compañía (se lee de EMPRESAS)"), QStringLiteral("")}};
    // Every order the exchange holds, with or without its supplier there; the value is the order's net.
    def.sql = QStringLiteral("SELECT O.EMPRESA, O.CONSECUTIVO, O.FECHA, P.NOMBRE AS PROVEEDORNOMBRE, O.NETO "
                             "FROM ORDENCOMPRA O LEFT JOIN PROVEEDORES P ON P.NIT = O.PROVEEDOR "
                             "ORDER BY O.EMPRESA, O.CONSECUTIVO");
    // The positions below are measured from this width, so the date and page block keeps to the
    // last 58 units whatever the page size.
    const double width = def.contentSize().width();
    // The band is 18 high. The company name and date sit on its first row, the page number 5 below
    // and the centred title at 10. The name stops 2 short of the labels at width - 58.
    def.pageHeader = {18,
                      {field(0, width - 60, QStringLiteral(":NOMBREEMPRESA")).strong().size(11),
                       text(width - 58, 14, QStringLiteral("Fecha :")),
                       printDate(width - 44, 44, QStringLiteral("dd/mm/yyyy hh:nn")),
                       text(width - 58, 14, QStringLiteral("Página :")).at(5),
                       pageNumber(width - 44, 20).at(5),
                       text(0, width, def.title).centered().strong().at(10)}};
    // Four columns are asked for 25, 25, 90 and 40 units and laid out over the content width by
    // columnBands.
    const ColumnBands columns = columnBands(
        {
            {QStringLiteral("Consecutivo"), QStringLiteral("CONSECUTIVO"), 25, QStringLiteral("###,###."),
             Align::Right},
            {QStringLiteral("Fecha"), QStringLiteral("FECHA"), 25, QStringLiteral("dd/mm/yyyy")},
            {QStringLiteral("Proveedor"), QStringLiteral("PROVEEDORNOMBRE"), 90},
            {QStringLiteral("Valor Neto"), QStringLiteral("NETO"), 40, QStringLiteral("###,###.00"),
             Align::Right},
        },
        width);
    def.columnHeader = columns.header;
    def.detail = columns.detail;
    // A count of detail rows, read back by name in the summary's REGISTROS field.
    def.totals = {{QStringLiteral("REGISTROS"), Total::Kind::Count, {}, {}}};
    def.summary = {8,
                   {line(0, width).at(1),
                    text(0, 40, QStringLiteral("Total Registros   :    ")).strong().at(2),
                    field(40, 20, QStringLiteral("REGISTROS"), QStringLiteral("###,###")).strong().at(2)}};
    return def;
}

// Trimmed before it becomes NOMBREEMPRESA.
QString exchangeCompanyName(db::Session& local, const QString& empresa) {
    return local.scalar(QStringLiteral("SELECT NOMBRE FROM EMPRESAS WHERE EMPRESA = ?"), {empresa})
        .toString()
        .trimmed();
}

// The local session supplies the name and serves as the profile, while the order query runs on the
// exchange session.
std::shared_ptr<const report::ReportData> exchangeListingData(db::Session& local, db::Session& exchange,
                                                              const QString& empresa,
                                                              const QDateTime& printedAt) {
    report::DataPass::Options options;
    options.parameters = {{QStringLiteral("EMPRESA"), empresa},
                          {QStringLiteral("NOMBREEMPRESA"), exchangeCompanyName(local, empresa)}};
    options.printedAt = printedAt;
    options.profile = &local;
    return report::DataPass::run(std::make_shared<const report::ReportDefinition>(exchangeListing()),
                                 exchange, options);
}

} // namespace movements
