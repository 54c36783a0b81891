/*
 * Builds the voucher printout's definition and adds it to the report registry. One query reads the
 * ledger lines of a range of voucher numbers and puts each value in either a debit or a credit
 * column. Lookups add the voucher type's name and a third party. Lines are grouped per voucher
 * number, with a header, and a footer that holds the group's sums and a balance check. The page
 * footer carries per-page sums. The bands refer to totals by name, and those names must match the
 * totals declared at the end.
 */
#include "accounting/reports/AccountingReports.h"

#include "platform/numbers/Format.h"
#include "platform/report/Registry.h"
#include "platform/report/ReportData.h"

#include <QDate>

namespace accounting {

namespace {

using namespace report;

// Mask for every money field: thousands separators and two decimals.
const QString kMoney = QStringLiteral("#,##0.00");

// Turns a date into a Spanish month name, a dash and the year, so month 3 gives "Marzo-" followed
// by the year. An invalid or null value gives an empty text.
QString period(const QVariant& date) {
    static const char* const months[] = {"Enero-",      "Febrero-", "Marzo-",     "Abril-",
                                         "Mayo-",       "Junio-",   "Julio-",     "Agosto-",
                                         "Septiembre-", "Octubre-", "Noviembre-", "Diciembre-"};
    const QDate d = date.toDate();
    if (!d.isValid()) return {};
    // month() runs from 1 to 12 for a valid date, hence the minus one to index the table.
    return QString::fromLatin1(months[d.month() - 1]) + QString::number(d.year());
}

} // namespace

ReportDefinition voucherReport() {
    ReportDefinition def;
    def.name = kVoucherReport.name();
    def.title = QStringLiteral("Informe de comprobantes");
    def.readsLedger = true;
    def.parameters = {
        {QStringLiteral("EMPRESA"), Parameter::Type::Text, QStringLiteral("empresa de la contabilidad")},
        {QStringLiteral("TIPO"), Parameter::Type::Text, QStringLiteral("tipo de comprobante")},
        {QStringLiteral("DESDE"), Parameter::Type::Integer, QStringLiteral("primer comprobante")},
        {QStringLiteral("HASTA"), Parameter::Type::Integer, QStringLiteral("último comprobante")},
    };
    // Every line prints, on the account plan or not: the plan only names the account.
    def.sql = QStringLiteral(
        "SELECT M.NUMEROCOMPROBANTE, M.FECHA, M.ITEM, M.CUENTA, M.DETALLE, M.NIT, M.CODIGOCENTROCOSTO, "
        "P.DESCRIPCION AS NOMBRECUENTA, "
        "CASE WHEN M.TIPO = 'D' THEN M.VALOR END AS DEBITO, "
        "CASE WHEN M.TIPO = 'D' THEN CAST(NULL AS DOUBLE PRECISION) ELSE M.VALOR END AS CREDITO "
        "FROM MOVIMIENTOCONTABLE M LEFT JOIN PLANUNICOCUENTAS P ON P.CUENTA = M.CUENTA "
        "WHERE M.CODIGOCOMPANIA = :EMPRESA AND M.CODIGOTIPOCOMPROBANTE = :TIPO "
        "AND M.NUMEROCOMPROBANTE BETWEEN :DESDE AND :HASTA ORDER BY M.NUMEROCOMPROBANTE, M.ITEM");
    // The type lookup uses only the EMPRESA and TIPO parameters and is bound to no group. The
    // third-party lookup is bound to the group named "comprobante", which must keep that name
    // below.
    def.lookups = {
        {QStringLiteral(
             "SELECT DESCRIPCION AS NOMBRETIPO FROM TIPOCOMPROBANTE WHERE CODIGOCOMPANIA = :EMPRESA "
             "AND CODIGOTIPOCOMPROBANTE = :TIPO"),
         {}},
        // The third party of the voucher's first line.
        {QStringLiteral("SELECT RAZONSOCIAL, DV AS DVTERCERO FROM TERCEROS WHERE NIT = :NIT"),
         QStringLiteral("comprobante")},
    };

    // w is the content width. The page number, the print date and the rule are placed from it, so
    // the page number starts 20 units before the right edge.
    const double w = def.contentSize().width();
    def.pageHeader = {
        22,
        {field(0, 120, QStringLiteral("REGISTRO.NOMBRE")).strong(),
         text(w - 45, 25, QStringLiteral("Pagina : ")).right(), pageNumber(w - 20, 20).right(),
         text(0, 120, QStringLiteral("COMPROBANTE DE CONTABILIDAD")).strong().at(5),
         text(0, 18, QStringLiteral("Periodo : ")).at(10),
         computed(18, 60, [](const BandValues& b) { return period(b.value(QStringLiteral("FECHA"))); })
             .at(10),
         text(w - 80, 20, QStringLiteral("Impreso :   ")).at(10),
         printDate(w - 60, 60, QStringLiteral("dd/mm/yyyy hh:nn")).right().at(10),
         text(0, 10, QStringLiteral("Item")).strong().at(16),
         text(12, 22, QStringLiteral("Cuenta")).strong().at(16),
         text(36, 80, QStringLiteral("Detalle")).strong().at(16),
         text(118, 25, QStringLiteral("DEBITO")).strong().right().at(16),
         text(145, 25, QStringLiteral("CREDITO")).strong().right().at(16),
         text(174, 20, QStringLiteral("Centro C-")).strong().at(16), line(0, w).at(21)}};

    // Groups on NUMEROCOMPROBANTE, which the query's ORDER BY sorts first, so each voucher's lines
    // arrive together. repeatHeader is set on the group.
    Group voucher;
    voucher.name = QStringLiteral("comprobante");
    voucher.columns = {QStringLiteral("NUMEROCOMPROBANTE")};
    voucher.repeatHeader = true;
    voucher.header = {
        11,
        {field(0, 14, QStringLiteral(":TIPO")).strong(), field(16, 70, QStringLiteral("NOMBRETIPO")),
         text(90, 24, QStringLiteral("Comprobantre")),
         field(114, 20, QStringLiteral("NUMEROCOMPROBANTE")).strong(),
         text(138, 30, QStringLiteral("Fecha Comprobante")),
         field(170, 25, QStringLiteral("FECHA"), QStringLiteral("dd/mm/yyyy")),
         // Shown only when the ledger knows the third party.
         computed(0, 150, [](const BandValues& b) -> QVariant {
             // The shown text is the NIT under the "###,###." mask, a dash, the check digit and
             // the name.
             if (!b.value(QStringLiteral("RAZONSOCIAL")).isValid()) return {};
             return numbers::formatValue(b.value(QStringLiteral("NIT")), QStringLiteral("###,###.")) +
                    QStringLiteral("-") + b.text(QStringLiteral("DVTERCERO")) + QStringLiteral(" ") +
                    b.text(QStringLiteral("RAZONSOCIAL"));
         }).at(5.5)}};
    voucher.footer = {22,
                      {text(60, 20, QStringLiteral("Total ")).strong(),
                       field(118, 25, QStringLiteral("DEBITOS"), kMoney).right().strong(),
                       field(145, 25, QStringLiteral("CREDITOS"), kMoney).right().strong(),
                       computed(174, 22,
                                [](const BandValues& b) {
                                    // The two sums are compared in whole cents, so floating-point
                                    // residue does not mark a balanced voucher "(Revisar!)".
                                    const bool equal = qRound64(b.number(QStringLiteral("DEBITOS")) * 100) ==
                                                       qRound64(b.number(QStringLiteral("CREDITOS")) * 100);
                                    return equal ? QStringLiteral("Ok!") : QStringLiteral("(Revisar!)");
                                })
                           .strong(),
                       line(10, 70).at(16), line(110, 70).at(16),
                       text(10, 70, QStringLiteral("ELABORADOR POR")).at(17),
                       text(110, 70, QStringLiteral("AUTORIZADO POR")).at(17)}};
    def.groups = {voucher};

    def.detail = {4.5,
                  {field(0, 10, QStringLiteral("ITEM")).right(), field(12, 22, QStringLiteral("CUENTA")),
                   field(36, 80, QStringLiteral("DETALLE")),
                   field(118, 25, QStringLiteral("DEBITO"), kMoney).right(),
                   field(145, 25, QStringLiteral("CREDITO"), kMoney).right(),
                   field(174, 20, QStringLiteral("CODIGOCENTROCOSTO"))}};
    // The page footer shows the two PageSum totals declared below, which are not tied to a group.
    def.pageFooter = {8,
                      {line(0, w).at(0.5),
                       text(40, 60, QStringLiteral("Total Debitos y Creditos")).strong().at(2),
                       field(118, 25, QStringLiteral("DEBITOSPAGINA"), kMoney).right().at(2),
                       field(145, 25, QStringLiteral("CREDITOSPAGINA"), kMoney).right().at(2)}};
    // The totals sum the query's DEBITO and CREDITO columns. The query fills them from M.VALOR by
    // TIPO: 'D' goes to debit, and any other type, null included, goes to credit. So each line
    // feeds exactly one of the two sums.
    def.totals = {
        {QStringLiteral("DEBITOS"), Total::Kind::Sum, QStringLiteral("DEBITO"),
         QStringLiteral("comprobante")},
        {QStringLiteral("CREDITOS"), Total::Kind::Sum, QStringLiteral("CREDITO"),
         QStringLiteral("comprobante")},
        {QStringLiteral("DEBITOSPAGINA"), Total::Kind::PageSum, QStringLiteral("DEBITO"), {}},
        {QStringLiteral("CREDITOSPAGINA"), Total::Kind::PageSum, QStringLiteral("CREDITO"), {}},
    };
    return def;
}

void registerReports(report::Registry& registry) {
    registry.add(voucherReport());
}

} // namespace accounting
