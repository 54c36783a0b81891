// The purchase order form: the order's company, supplier, requisition and cost centre with its budget
// left, one row per line, the totals and the two signatures. Outer joins throughout, so an order
// without a requisition, a supplier, lines or with a line whose item is gone still prints.

#include "platform/numbers/Format.h"
#include "platform/report/ReportData.h"
#include "purchasing/reports/PurchasingReports.h"
#include "purchasing/reports/Signatures.h"

namespace purchasing {

namespace {

// The two signature blocks, left then right. addColumns fetches their data, and the loop at the
// end of the summary prints them in this order.
const signatures::Signature kSignatures[] = {{"ELABORA", "ELABORO"}, {"APRUEBA", "APROBO"}};

// The budget left counts every requisition of the cost centre up to the requisition's day once, the
// order's own requisition among them; one without a cost centre counts only itself.
QString lookupSql() {
    // SALDOFECHA is NULL when the order has no requisition. Otherwise it is the centre's budget (0
    // if NULL) minus the summed VALORCOMPRA of the company's requisitions for that centre dated
    // before the day after the requisition's day. Casting to DATE drops the time, so everything
    // from that whole day counts. For example, budget 10000 minus 3000 and 2000 gives 5000.
    // Without a cost centre the subquery's equality on a NULL matches nothing, so only the
    // requisition's own value is subtracted: 0 − 800 gives −800.
    QString select = QStringLiteral(
        "SELECT O.FECHA, O.FECHAENTREGA, O.SOLICITADOPOR, O.OBESERVACIONES, O.FLETES, O.SEGUROS, "
        "O.REQUISICION, O.CCP, E.NOMBRE AS RAZONSOCIAL, E.NIT, "
        "PR.NOMBRE AS NOMBREPROVEEDOR, PR.DIRECCION AS DIRECCIONPROVEEDOR, PR.TELEFONO AS "
        "TELEFONOPROVEEDOR, PR.EMAIL AS EMAILPROVEEDOR, PR.CONTACTO AS CONTACTOPROVEEDOR, "
        "R.SEDE, R.DIRECCION, R.TELEFONO, R.MAIL, R.OBSERVACIONES AS OBSERVACIONESREQUISICION, "
        "C.NOMBRE AS NOMBRECOSTO, C.PRESUPUESTO AS PRESUPUESTOCENTRO, "
        "IIF(R.CONSECUTIVO IS NULL, NULL, COALESCE(C.PRESUPUESTO, 0) - COALESCE(("
        "SELECT SUM(X.VALORCOMPRA) FROM COMITECOMPRAS X WHERE X.EMPRESA = R.EMPRESA "
        "AND X.CENTROCOSTO = R.CENTROCOSTO AND X.FECHA < DATEADD(1 DAY TO CAST(R.FECHA AS DATE))), "
        "R.VALORCOMPRA, 0)) AS SALDOFECHA");
    // Every join is outer, so the lookup still yields the order's row when the supplier,
    // requisition or cost centre is missing. The cost centre is reached only through the
    // requisition.
    QString joins =
        QStringLiteral(" FROM ORDENCOMPRA O "
                       "LEFT JOIN EMPRESAS E ON E.EMPRESA = O.EMPRESA "
                       "LEFT JOIN PROVEEDORES PR ON PR.NIT = O.PROVEEDOR "
                       "LEFT JOIN COMITECOMPRAS R ON R.EMPRESA = O.EMPRESA AND R.CONSECUTIVO = O.REQUISICION "
                       "LEFT JOIN CENTROCOSTOS C ON C.CENTROCOSTO = R.CENTROCOSTO");
    // Appends the signature columns and joins for alias O to both strings. It must run before they
    // are concatenated below.
    signatures::addColumns(select, joins, QStringLiteral("O"), kSignatures);
    return select + joins + QStringLiteral(" WHERE O.EMPRESA = :EMPRESA AND O.CONSECUTIVO = :CONSECUTIVO");
}

} // namespace

report::ReportDefinition orderReport() {
    using namespace report;
    ReportDefinition def;
    def.name = reportNames::kOrder;
    def.title = QStringLiteral("ORDEN DE COMPRA   / SERVICIO");
    def.orientation = QPageLayout::Landscape;
    // USUARIO defaults to an empty string, so the footer prints nothing there unless a user is
    // passed.
    def.parameters = {
        {QStringLiteral("EMPRESA"), Parameter::Type::Text, QStringLiteral("Empresa"), {}},
        {QStringLiteral("CONSECUTIVO"), Parameter::Type::Integer, QStringLiteral("Orden de compra"), {}},
        {QStringLiteral("USUARIO"), Parameter::Type::Text, QStringLiteral("Usuario que imprime"), QString()},
    };
    // Starting from the order and outer-joining its lines, an order without lines still yields one
    // row with a NULL LINEA. VALORTOTAL treats NULL parts as 0: 1000 + 190 − 50 gives 1140.
    def.sql =
        QStringLiteral("SELECT D.LINEA, D.PRODUCTO, D.CANTIDAD, D.UNIDADCOMPRA, D.PRECIOUNIDAD, D.IVA, "
                       "D.DESCUENTO, D.VALORIVA, D.VALORDESCUENTO, D.SUBTOTAL, D.MASOBS, "
                       "P.NOMBRE AS NOMBREPRODUCTO, O.REQUISICION AS SOLICITUD, "
                       "COALESCE(D.SUBTOTAL, 0) + COALESCE(D.VALORIVA, 0) - COALESCE(D.VALORDESCUENTO, 0) "
                       "AS VALORTOTAL "
                       "FROM ORDENCOMPRA O "
                       "LEFT JOIN ORDENCOMPRADETALLE D ON D.EMPRESA = O.EMPRESA "
                       "AND D.CONSECUTIVO = O.CONSECUTIVO "
                       "LEFT JOIN PRODUCTOS P ON P.PRODUCTO = D.PRODUCTO "
                       "WHERE O.EMPRESA = :EMPRESA AND O.CONSECUTIVO = :CONSECUTIVO "
                       "ORDER BY D.LINEA");
    def.lookups = {{lookupSql(), {}}};
    // FLETES and SEGUROS are not totals. They come once from the lookup row and are read by name
    // in the summary.
    def.totals = {{QStringLiteral("SUMASUBTOTAL"), Total::Kind::Sum, QStringLiteral("SUBTOTAL"), {}},
                  {QStringLiteral("SUMADESCUENTO"), Total::Kind::Sum, QStringLiteral("VALORDESCUENTO"), {}},
                  {QStringLiteral("SUMAIVA"), Total::Kind::Sum, QStringLiteral("VALORIVA"), {}}};
    const double width = def.contentSize().width();
    const QString amount = QStringLiteral("###,###.00");
    const QString whole = QStringLiteral("###,###.");
    const QString day = QStringLiteral("dd mmm yyyy");

    Band& head = def.pageHeader;
    head.height = 62;
    head.elements = {
        field(0, 120, QStringLiteral("RAZONSOCIAL")).strong().size(10),
        text(width - 60, 60, QStringLiteral("Código: GC-FO-07  Versión: 2")).right().size(6.5),
        text(0, 10, QStringLiteral("Nit.")).strong().at(5),
        field(11, 50, QStringLiteral("NIT")).at(5),
        text(0, width, def.title).strong().size(11).centered().at(10),
        text(width - 48, 18, QStringLiteral("OC-  No.")).strong().at(10),
        field(width - 30, 30, QStringLiteral(":CONSECUTIVO")).strong().right().at(10),
        text(0, 32, QStringLiteral("FECHA SOLICITUD")).strong().at(17),
        field(33, 30, QStringLiteral("FECHA"), day).at(17),
        text(70, 26, QStringLiteral("Fecha Entrega")).strong().at(17),
        field(97, 30, QStringLiteral("FECHAENTREGA"), day).at(17),
        text(135, 30, QStringLiteral("Solicitado Por:")).strong().at(17),
        field(166, 80, QStringLiteral("SOLICITADOPOR")).at(17),
        text(0, 36, QStringLiteral("CENTRO DE COSTOS")).strong().at(22),
        field(37, 60, QStringLiteral("NOMBRECOSTO")).at(22),
        text(100, 22, QStringLiteral("Presupuesto")).strong().at(22),
        field(122, 30, QStringLiteral("PRESUPUESTOCENTRO"), amount).right().at(22),
        text(160, 30, QStringLiteral("Saldo A La fecha")).strong().at(22),
        field(190, 30, QStringLiteral("SALDOFECHA"), amount).right().at(22),
        text(0, 14, QStringLiteral("SEDE")).strong().at(27),
        field(15, 100, QStringLiteral("SEDE")).at(27),
        text(0, 36, QStringLiteral("DIRECCION EMPRESA")).strong().at(32),
        field(37, 90, QStringLiteral("DIRECCION")).at(32),
        text(135, 36, QStringLiteral("CONTACTO EMPRESA")).strong().at(32),
        field(172, width - 172, QStringLiteral("SOLICITADOPOR")).at(32),
        text(0, 36, QStringLiteral("TELEFONOS EMPRESA")).strong().at(37),
        field(37, 90, QStringLiteral("TELEFONO")).at(37),
        text(135, 36, QStringLiteral("Email EMPRESA")).strong().at(37),
        field(172, width - 172, QStringLiteral("MAIL")).at(37),
        text(0, 36, QStringLiteral("PROVEEDOR")).strong().at(42),
        field(37, 90, QStringLiteral("NOMBREPROVEEDOR")).at(42),
        text(135, 36, QStringLiteral("CONTACTO PROVEEDOR")).strong().at(42),
        field(172, width - 172, QStringLiteral("CONTACTOPROVEEDOR")).at(42),
        text(0, 36, QStringLiteral("DIRECCION")).strong().at(47),
        field(37, 90, QStringLiteral("DIRECCIONPROVEEDOR")).at(47),
        text(135, 36, QStringLiteral("TELEFONOS")).strong().at(47),
        field(172, 40, QStringLiteral("TELEFONOPROVEEDOR")).at(47),
        text(0, 36, QStringLiteral("Email")).strong().at(52),
        field(37, 90, QStringLiteral("EMAILPROVEEDOR")).at(52),
        text(135, 36, QStringLiteral("Cuadro Comparativo")).strong().at(52),
        field(172, 30, QStringLiteral("CCP")).at(52),
        field(0, width, QStringLiteral("OBSERVACIONESREQUISICION")).at(57),
    };

    // Each column can carry several title lines. Line i prints at 1 + i × 3.8, so the second line
    // sits at 4.8, and both fit between the rules at 0 and 9.
    struct Col {
        double x, w;
        QStringList titles;
    };
    // Cantidad, Unidad, Descripción, Valor Unidad, % Iva, % Dsc, Valor Iva, Valor Descuento, Valor
    // Antes de Iva, No. Solicitud Pedido, Valor Total.
    const Col cols[] = {{0, 16, {"Cantidad"}},
                        {17, 11, {"Unidad"}},
                        {29, 84, {"Descripción Producto"}},
                        {114, 22, {"Valor", "Unidad"}},
                        {137, 10, {"% Iva"}},
                        {148, 10, {"% Dsc"}},
                        {159, 20, {"Valor", "Iva"}},
                        {180, 20, {"Valor", "Descuento"}},
                        {201, 24, {"Valor Antes", "de Iva"}},
                        {226, 16, {"No. Solicitud", "Pedido"}},
                        {243, width - 243, {"Valor", "Total"}}};
    def.columnHeader.height = 10;
    for (const Col& c : cols)
        for (int i = 0; i < c.titles.size(); ++i)
            def.columnHeader.elements.push_back(
                text(c.x, c.w, c.titles[i]).strong().size(7).centered().at(1 + i * 3.8));
    def.columnHeader.elements.push_back(line(0, width).at(0));
    def.columnHeader.elements.push_back(line(0, width).at(9));

    def.detail.height = 4.5;
    // Returns a computed value that stays blank on the line-less row (NULL LINEA). Without this
    // check, SOLICITUD would still print the order's requisition on that empty row.
    const auto show = [](const QString& column) {
        return [column](const BandValues& b) -> QVariant {
            if (!b.value(QStringLiteral("LINEA")).isValid()) return {};
            return b.value(column);
        };
    };
    def.detail.elements = {
        field(cols[0].x, cols[0].w, QStringLiteral("CANTIDAD"), QStringLiteral("#,##0.##")).right(),
        field(cols[1].x, cols[1].w, QStringLiteral("UNIDADCOMPRA")).centered(),
        computed(cols[2].x, cols[2].w,
                 [](const BandValues& b) -> QVariant {
                     // Blank on the line-less row. A line whose item is gone shows "(producto N)"
                     // instead of an empty name. MASOBS is appended with no separator.
                     if (!b.value(QStringLiteral("LINEA")).isValid()) return {};
                     QString name = b.text(QStringLiteral("NOMBREPRODUCTO"));
                     if (name.isEmpty())
                         name = QStringLiteral("(producto %1)").arg(b.text(QStringLiteral("PRODUCTO")));
                     return name + b.text(QStringLiteral("MASOBS"));
                 }),
        field(cols[3].x, cols[3].w, QStringLiteral("PRECIOUNIDAD"), whole).right(),
        field(cols[4].x, cols[4].w, QStringLiteral("IVA"), QStringLiteral("#0.##")).right(),
        field(cols[5].x, cols[5].w, QStringLiteral("DESCUENTO"), QStringLiteral("#0.##")).right(),
        field(cols[6].x, cols[6].w, QStringLiteral("VALORIVA"), whole).right(),
        field(cols[7].x, cols[7].w, QStringLiteral("VALORDESCUENTO"), whole).right(),
        field(cols[8].x, cols[8].w, QStringLiteral("SUBTOTAL"), whole).right(),
        computed(cols[9].x, cols[9].w, show(QStringLiteral("SOLICITUD"))).centered(),
        computed(cols[10].x, cols[10].w,
                 [whole](const BandValues& b) -> QVariant {
                     // VALORTOTAL is never NULL because of the COALESCE in the query. The LINEA
                     // check keeps the line-less row blank instead of printing 0.
                     if (!b.value(QStringLiteral("LINEA")).isValid()) return {};
                     return numbers::formatMask(b.number(QStringLiteral("VALORTOTAL")), whole);
                 })
            .right(),
    };

    Band& end = def.summary;
    end.height = 62;
    const QString plain = QStringLiteral("###.###"); // no thousands separator, up to three decimals
    // Builds a formatter for one named value, either a Sum total or a lookup column, printed with
    // the plain mask.
    const auto total = [plain](const char* column) {
        const QString c = QString::fromLatin1(column);
        return
            [plain, c](const BandValues& b) -> QVariant { return numbers::formatMask(b.number(c), plain); };
    };
    // Labels start at 180. Values start under the No. Solicitud column (x 226) and run to the
    // right edge.
    const double lx = 180, vx = 226, vw = width - 226;
    end.elements = {
        line(0, width).at(1),
        text(0, 30, QStringLiteral("OBSERVACIONES")).strong().at(3),
        field(0, 170, QStringLiteral("OBESERVACIONES")).wrapped().tall(12).at(7),
        text(lx, 44, QStringLiteral("VALOR SUBTOTAL")).strong().at(3),
        computed(vx, vw, total("SUMASUBTOTAL")).right().at(3),
        text(lx, 44, QStringLiteral("VALOR DESCUENTO")).strong().at(7.5),
        computed(vx, vw, total("SUMADESCUENTO")).right().at(7.5),
        text(lx, 44, QStringLiteral("VALOR FLETE")).strong().at(12),
        computed(vx, vw, total("FLETES")).right().at(12),
        text(lx, 44, QStringLiteral("VALOR IVA")).strong().at(16.5),
        computed(vx, vw, total("SUMAIVA")).right().at(16.5),
        text(lx, 44, QStringLiteral("VALORSEGURO")).strong().at(21),
        computed(vx, vw, total("SEGUROS")).right().at(21),
        text(lx, 44, QStringLiteral("TOTAL")).strong().at(25.5),
        computed(vx, vw,
                 [plain](const BandValues& b) -> QVariant {
                     // Subtotal plus VAT, freight and insurance, minus discount: 1000 + 190 + 20 +
                     // 10 − 50 gives 1170.
                     return numbers::formatMask(
                         b.number(QStringLiteral("SUMASUBTOTAL")) + b.number(QStringLiteral("SUMAIVA")) +
                             b.number(QStringLiteral("FLETES")) + b.number(QStringLiteral("SEGUROS")) -
                             b.number(QStringLiteral("SUMADESCUENTO")),
                         plain);
                 })
            .strong()
            .right()
            .at(25.5),
    };
    // Blocks are 90 wide with a gap of 10, so the first starts at 0 and the second at 100. Each
    // signing line is inset by 1 on both sides.
    const double block = 90;
    for (int i = 0; i < 2; ++i) {
        // The pointer refers to the static kSignatures array, so the lambdas can keep it after
        // this function returns.
        const char* suffix = kSignatures[i].suffix;
        const double x = i * (block + 10);
        const double w = block;
        end.elements.push_back(line(x + 1, w - 2).at(36));
        end.elements.push_back(text(x, w, QLatin1String(kSignatures[i].caption)).strong().at(37));
        end.elements.push_back(text(x, 16, QStringLiteral("NOMBRE")).size(6.5).at(42));
        end.elements.push_back(
            computed(x + 16, w - 16,
                     [suffix](const BandValues& b) { return signatures::signerName(b, suffix); })
                .size(7)
                .at(42));
        end.elements.push_back(text(x, 16, QStringLiteral("CARGO")).size(6.5).at(47));
        end.elements.push_back(
            computed(x + 16, w - 16,
                     [suffix](const BandValues& b) { return signatures::signerPosition(b, suffix); })
                .size(7)
                .at(47));
        end.elements.push_back(text(x, 16, QStringLiteral("Fecha")).size(6.5).at(52));
        end.elements.push_back(
            computed(x + 16, w - 16,
                     [suffix](const BandValues& b) { return signatures::signedAt(b, suffix); })
                .size(7)
                .at(52));
    }

    // The footer prints the printing user on the left and the page number on the right.
    def.pageFooter.height = 8;
    def.pageFooter.elements = {line(0, width).at(1), field(0, 100, QStringLiteral(":USUARIO")).at(2.5),
                               pageNumber(width - 40, 40, QStringLiteral("Pagina ")).right().at(2.5)};
    return def;
}

} // namespace purchasing
