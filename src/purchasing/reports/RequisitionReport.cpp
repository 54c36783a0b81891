// The requisition form: the header of the requisition and its company, one row per line with the
// quantity of every stage, the total, and the four signatures. Outer joins throughout, so a
// requisition without a cost centre or with a line whose item is gone still prints.

#include "platform/numbers/Format.h"
#include "platform/report/ReportData.h"
#include "purchasing/reports/PurchasingReports.h"
#include "purchasing/reports/Signatures.h"

namespace purchasing {

namespace {

// Order matters: addColumns numbers the join aliases by position, and block i of the summary sits
// at i quarters of the width. Each suffix names the CEDULA, FECHA, TERCERO, CARGO and FIRMA
// columns that lookupSql selects and the signature lambdas read, so both sides use this one array.
const signatures::Signature kSignatures[] = {{"SOLICITA", "SOLICITA"},
                                             {"RESIDENTE", "REVISA"},
                                             {"INGENIERO", "APRUEBA"},
                                             {"FINANCIERO", "Vo.Bo DIR. ADMINISTRATIVA"}};

// One-row lookup behind the page header: the requisition's date, site, contact data and remarks,
// its cost centre and company through outer joins, then the four signatures. R.PRESUPUESTO is
// renamed SALDOFECHA and printed as "Saldo A La fecha", while the cost centre's own budget is
// PRESUPUESTOCENTRO.
QString lookupSql() {
    QString select = QStringLiteral(
        "SELECT R.FECHA, R.SEDE, R.DIRECCION, R.MAIL, R.TELEFONO, R.OBSERVACIONES, R.PRESUPUESTO AS "
        "SALDOFECHA, "
        "C.NOMBRE AS NOMBRECOSTO, C.PRESUPUESTO AS PRESUPUESTOCENTRO, E.NIT, E.NOMBRE AS RAZONSOCIAL");
    QString joins = QStringLiteral(" FROM COMITECOMPRAS R "
                                   "LEFT JOIN CENTROCOSTOS C ON C.CENTROCOSTO = R.CENTROCOSTO "
                                   "LEFT JOIN EMPRESAS E ON E.EMPRESA = R.EMPRESA");
    // Appends columns to select and LEFT JOINs after the FROM in joins. The WHERE is added only
    // afterwards, because every join has to come before it.
    signatures::addColumns(select, joins, QStringLiteral("R"), kSignatures);
    return select + joins + QStringLiteral(" WHERE R.EMPRESA = :EMPRESA AND R.CONSECUTIVO = :CONSECUTIVO");
}

} // namespace

// Builds the form: the page header from the lookup row, one detail row per line from def.sql, then
// a summary with the total and the signature blocks, and a footer.
report::ReportDefinition requisitionReport() {
    using namespace report;
    ReportDefinition def;
    def.name = reportNames::kRequisition;
    def.title = QStringLiteral("REQUISICION   /    COMPRA     /SERVICIO");
    // EMPRESA and CONSECUTIVO are bound into both queries. The header shows CONSECUTIVO and the
    // footer USUARIO through fields named with a leading colon.
    def.parameters = {
        {QStringLiteral("EMPRESA"), Parameter::Type::Text, QStringLiteral("Empresa"), {}},
        {QStringLiteral("CONSECUTIVO"), Parameter::Type::Integer, QStringLiteral("Requisicion"), {}},
        {QStringLiteral("USUARIO"), Parameter::Type::Text, QStringLiteral("Usuario que imprime"), QString()},
    };
    // Starts from the requisition and outer-joins its lines. A requisition with no lines therefore
    // still yields one row with null line columns, and a line whose item is missing from PRODUCTOS
    // has a null NOMBREPRODUCTO.
    def.sql = QStringLiteral(
        "SELECT D.LINEA, D.PRODUCTO, D.CANTIDADSOLICITUD, D.CANTIDADRESIDENTE, "
        "D.CANTIDADINGENIERO, D.CANTIDADFINANCIERO, P.NOMBRE AS NOMBREPRODUCTO, D.UNIDADCOMPRA, "
        "D.PRECIOUNIDAD, D.SUBTOTAL "
        "FROM COMITECOMPRAS R "
        "LEFT JOIN COMITECOMPRASDETALLE D ON D.EMPRESA = R.EMPRESA "
        "AND D.CONSECUTIVO = R.CONSECUTIVO "
        "LEFT JOIN PRODUCTOS P ON P.PRODUCTO = D.PRODUCTO "
        "WHERE R.EMPRESA = :EMPRESA AND R.CONSECUTIVO = :CONSECUTIVO "
        "ORDER BY R.CONSECUTIVO, D.LINEA");
    def.lookups = {{lookupSql(), {}}};
    // VALORTOTAL sums SUBTOTAL over the detail rows; the summary prints it.
    def.totals = {{QStringLiteral("VALORTOTAL"), Total::Kind::Sum, QStringLiteral("SUBTOTAL"), {}}};
    // Right-hand elements are placed from this width. For example, the number field starts at
    // width - 24 with width 24, so it ends at the right edge.
    const double width = def.contentSize().width();
    // Amounts show two decimals. The whole mask, with no decimals, is used for the two budget
    // figures.
    const QString amount = QStringLiteral("###,###.00");
    const QString whole = QStringLiteral("###,###.");

    // Header rows sit at 6, 11, 16, 21, 26 and 31, five apart. The remarks wrap over 9 units, from
    // 31 to 40, before the rule at 42 inside the 48-unit band.
    Band& head = def.pageHeader;
    head.height = 48;
    head.elements = {
        text(0, width, def.title).strong().size(11).centered(),
        text(width - 40, 16, QStringLiteral("SP-  No.")).at(6),
        field(width - 24, 24, QStringLiteral(":CONSECUTIVO")).strong().right().at(6),
        text(0, 32, QStringLiteral("FECHA SOLICITUD")).strong().at(6),
        field(33, 30, QStringLiteral("FECHA"), QStringLiteral("dd/mm/yyyy")).at(6),
        text(70, 26, QStringLiteral("Fecha Entrega")).strong().at(6),
        line(97, 40).at(10),
        text(0, 10, QStringLiteral("Nit.")).strong().at(11),
        field(11, 40, QStringLiteral("NIT")).at(11),
        text(55, 28, QStringLiteral("RAZON SOCIAL")).strong().at(11),
        field(84, width - 84, QStringLiteral("RAZONSOCIAL")).at(11),
        text(0, 36, QStringLiteral("CENTRO DE COSTOS")).strong().at(16),
        field(37, 60, QStringLiteral("NOMBRECOSTO")).at(16),
        text(98, 22, QStringLiteral("Presupuesto")).strong().at(16),
        field(118, 24, QStringLiteral("PRESUPUESTOCENTRO"), whole).right().at(16),
        text(145, 28, QStringLiteral("Saldo A La fecha")).strong().at(16),
        field(width - 23, 23, QStringLiteral("SALDOFECHA"), whole).right().at(16),
        text(0, 14, QStringLiteral("SEDE")).strong().at(21),
        field(15, 80, QStringLiteral("SEDE")).at(21),
        text(100, 22, QStringLiteral("DIRECCION")).strong().at(21),
        field(122, width - 122, QStringLiteral("DIRECCION")).at(21),
        text(0, 14, QStringLiteral("MAIL")).strong().at(26),
        field(15, 80, QStringLiteral("MAIL")).at(26),
        text(100, 22, QStringLiteral("TELEFONO")).strong().at(26),
        field(122, 40, QStringLiteral("TELEFONO")).at(26),
        text(0, 32, QStringLiteral("OBSERVACIONES")).strong().at(31),
        field(33, width - 33, QStringLiteral("OBSERVACIONES")).wrapped().tall(9).at(31),
        line(0, width).at(42),
    };

    // Columns: four stage quantities, item, unit, unit price, total, and an empty remarks column.
    struct Col {
        // x and w are in the same units as width; titles are stacked one per line.
        double x, w;
        QStringList titles;
    };
    // The item's name gets the room to tell apart items whose names differ only at the end (a size, a
    // weight), and the remarks column enough to write in.
    const Col cols[] = {{0, 15, {"Cantidad", "Requerida"}},
                        {16, 15, {"Cantidad", "Residente"}},
                        {32, 15, {"Cantidad", "Aprobada", "Gerencia"}},
                        {48, 15, {"Cantidad", "Aprobada", "Admon"}},
                        {65.5, 56.5, {"Producto"}},
                        {123, 11, {"Unidad"}},
                        {135, 19, {"Valor", "Unitario"}},
                        {155, 22, {"Valor", "Total"}},
                        {178, width - 178, {"Observacion"}}};
    // Title lines go at i * 3.8, so a three-line title starts its last line at 7.6, clear of the
    // rule at 12.
    def.columnHeader.height = 14;
    for (const Col& c : cols)
        for (int i = 0; i < c.titles.size(); ++i)
            def.columnHeader.elements.push_back(
                text(c.x, c.w, c.titles[i]).strong().size(7).centered().at(i * 3.8));
    def.columnHeader.elements.push_back(line(0, width).at(12));

    // Detail elements exist only for cols[0] to cols[7]. The Observacion column (cols[8]) gets
    // none, so it prints blank for writing in.
    def.detail.height = 4.5;
    const char* quantities[] = {"CANTIDADSOLICITUD", "CANTIDADRESIDENTE", "CANTIDADINGENIERO",
                                "CANTIDADFINANCIERO"};
    // quantities[i] pairs with cols[i] by position; the four stage quantities use a mask that
    // drops trailing decimals.
    for (int i = 0; i < 4; ++i)
        def.detail.elements.push_back(
            field(cols[i].x, cols[i].w, QLatin1String(quantities[i]), QStringLiteral("#,##0.##")).right());
    def.detail.elements.push_back(
        computed(cols[4].x, cols[4].w, [](const BandValues& b) -> QVariant {
            // An invalid LINEA means the requisition has no lines (see the outer join), so the
            // cell stays blank instead of showing "(producto )".
            if (!b.value(QStringLiteral("LINEA")).isValid()) return {};
            const QString name = b.text(QStringLiteral("NOMBREPRODUCTO"));
            // An item without a name falls back to its code; for example, PRODUCTO 123 prints
            // "(producto 123)".
            return name.isEmpty() ? QStringLiteral("(producto %1)").arg(b.text(QStringLiteral("PRODUCTO")))
                                  : name;
        }).size(7));
    def.detail.elements.push_back(field(cols[5].x, cols[5].w, QStringLiteral("UNIDADCOMPRA")).centered());
    def.detail.elements.push_back(
        field(cols[6].x, cols[6].w, QStringLiteral("PRECIOUNIDAD"), amount).right());
    def.detail.elements.push_back(field(cols[7].x, cols[7].w, QStringLiteral("SUBTOTAL"), amount).right());

    // The total field is widened 6 units to the left of the Valor Total column, to x = 149 and w =
    // 28, so it still ends at 177 like the column.
    Band& end = def.summary;
    end.height = 40;
    end.elements = {
        line(0, width).at(1), text(120, 40, QStringLiteral("VALOR TOTAL")).strong().at(2),
        field(cols[7].x - 6, cols[7].w + 6, QStringLiteral("VALORTOTAL"), amount).strong().right().at(2)};
    // Each block: the stage's caption over a signature line, then its name, position and moment.
    const double block = width / 4;
    for (int i = 0; i < 4; ++i) {
        const signatures::Signature& s = kSignatures[i];
        const double x = i * block;
        const double w = block - 3;
        // The pointer refers to a string literal in kSignatures, so the lambdas copying it stay
        // valid after the loop.
        const char* suffix = s.suffix;
        end.elements.push_back(line(x + 1, w - 2).at(12));
        end.elements.push_back(text(x, w, QLatin1String(s.caption)).strong().at(13));
        end.elements.push_back(text(x, w, QStringLiteral("NOMBRE")).size(6.5).at(18));
        end.elements.push_back(
            computed(x, w, [suffix](const BandValues& b) { return signatures::signerName(b, suffix); })
                .size(7)
                .at(21));
        // The CARGO and Fecha values start after their labels, at x + 11 and x + 8, and shrink by
        // the same amounts so the block's right edge stays put.
        end.elements.push_back(text(x, 12, QStringLiteral("CARGO")).size(6.5).at(26));
        end.elements.push_back(
            computed(x + 11, w - 11,
                     [suffix](const BandValues& b) { return signatures::signerPosition(b, suffix); })
                .size(7)
                .at(26));
        end.elements.push_back(text(x, 12, QStringLiteral("Fecha")).size(6.5).at(31));
        end.elements.push_back(
            computed(x + 8, w - 8, [suffix](const BandValues& b) { return signatures::signedAt(b, suffix); })
                .size(7)
                .at(31));
    }

    // Each page shows who printed it at the left and the page number at the right.
    def.pageFooter.height = 8;
    def.pageFooter.elements = {line(0, width).at(1), field(0, 100, QStringLiteral(":USUARIO")).at(2.5),
                               pageNumber(width - 40, 40, QStringLiteral("Pagina ")).right().at(2.5)};
    return def;
}

} // namespace purchasing
