/*
 * Builds two item list definitions for the report engine: one grouped by group and sub-group, and
 * one flat, in landscape and with barcodes. Both share the parameter list, the item query with
 * outer joins, the price cell, the end band and the Begin hook that fills blank ranges from
 * PRODUCTOS. ORDEN picks one of each report's orderings. PRECIOS decides, band by band, whether
 * unit prices and their column title show.
 */
#include "master/reports/ItemListReports.h"

#include "platform/db/Statement.h"
#include "platform/report/Layouts.h"
#include "platform/report/ReportData.h"

namespace master {

namespace {

using namespace report;
using T = Parameter::Type;

// Patterns for unit prices and for the minimum, maximum and reorder quantities.
const QString kAmount = QStringLiteral("###,###.00");
const QString kQuantity = QStringLiteral("###,###.##");

// Builds the Parameter from name, type, prompt and default, in that order; the prompt is decoded
// as UTF-8 because it holds accented text.
Parameter param(const char* name, T type, const char* about, const QVariant& fallback) {
    return {QString::fromLatin1(name), type, QString::fromUtf8(about), fallback};
}

std::vector<Parameter> itemParameters(bool groups) {
    // Null defaults, filled in by rangeDefaults: a null passes any parameter type as it is.
    const QVariant unset = QVariant::fromValue(nullptr);
    std::vector<Parameter> p = {param("PRODUCTOI", T::Integer, "Producto inicial (vacío: el primero)", unset),
                                param("PRODUCTOF", T::Integer, "Producto final (vacío: el último)", unset)};
    // Only the grouped report takes group bounds. Their empty-text defaults are filled by
    // rangeDefaults, like the null item bounds.
    if (groups) {
        p.push_back(param("GRUPOI", T::Text, "Grupo inicial (vacío: el menor)", QString()));
        p.push_back(param("GRUPOF", T::Text, "Grupo final (vacío: el mayor)", QString()));
    }
    // Any PRECIOS other than S, after trimming and upper-casing, hides the prices.
    p.push_back(param("ORDEN", T::Text, "A alfabético, # numérico", QStringLiteral("A")));
    p.push_back(param("PRECIOS", T::Text, "S con el valor unitario, N sin él", QStringLiteral("S")));
    return p;
}

// Empty ranges take the first and last item number and the lowest and highest group of the items.
void rangeDefaults(HookContext& c) {
    // Ranges are filled only at the Begin event; every other event passes through untouched.
    if (c.event() != HookContext::Event::Begin) return;
    const auto fill = [&](const char* name, const char* sql) {
        const QString key = QLatin1Char(':') + QLatin1String(name);
        // A bound whose text is blank, the null defaults included, is filled; a typed bound is
        // kept.
        if (!c.value(key).toString().trimmed().isEmpty()) return;
        db::Statement st(c.session(), QString::fromLatin1(sql));
        st.execute();
        // With no result row, the bound is set to null.
        c.set(key, st.next() ? st.value(0) : QVariant());
    };
    fill("PRODUCTOI", "SELECT MIN(PRODUCTO) FROM PRODUCTOS");
    fill("PRODUCTOF", "SELECT MAX(PRODUCTO) FROM PRODUCTOS");
    // Only a definition declaring GRUPOI gets group bounds, which ties this shared hook to
    // itemsByGroupReport's parameters.
    if (c.data().definition().parameter(QStringLiteral("GRUPOI"))) {
        fill("GRUPOI", "SELECT MIN(GRUPO) FROM PRODUCTOS");
        fill("GRUPOF", "SELECT MAX(GRUPO) FROM PRODUCTOS");
    }
}

bool withPrices(const BandValues& b) {
    // The value is trimmed and upper-cased, so " s " also shows prices; anything else, empty
    // included, hides them.
    return b.text(QStringLiteral(":PRECIOS")).trimmed().toUpper() == QLatin1String("S");
}

Element price(double x, double width) {
    return computed(
               x, width,
               [](const BandValues& b) {
                   // When prices are off, the computed value is an empty QVariant instead of
                   // VALORUNIDAD.
                   return withPrices(b) ? b.value(QStringLiteral("VALORUNIDAD")) : QVariant();
               },
               kAmount)
        .right();
}

// Items with their group, sub-group and unit: outer joins, so an item whose group, sub-group or unit
// is missing still prints.
QString itemsSql(const QString& extraColumns, const QString& where) {
    // %1 adds columns right after VALORPROMEDIO and %2 adds conditions after the item range. The
    // flat list passes ", Productos.CODIGOBARRAS" and no condition; the grouped one passes no
    // column and the group range.
    return QStringLiteral(
               "SELECT Productos.CODIGO, Productos.GRUPO, Productos.SUBGRUPO, Productos.PRODUCTO, "
               "Productos.REFERENCIA, Productos.NOMBRE, Productos.UNIDAD, Productos.VALORUNIDAD, "
               "Productos.CANTIDADMINIMA, Productos.CANTIDADMAXIMA, Productos.PUNTOPEDIDO, "
               "Productos.VALORPROMEDIO%1, Grupos.NOMBRE GRUPONOMBRE, Subgrupos.NOMBRE SUBGRUPONOMBRE, "
               "Subgrupos.CUENTA, Unidades.NOMBRE UNIDADNOMBRE FROM PRODUCTOS Productos "
               "LEFT JOIN GRUPOS Grupos ON Grupos.GRUPO = Productos.GRUPO "
               "LEFT JOIN SUBGRUPOS Subgrupos ON Subgrupos.SUBGRUPO = Productos.SUBGRUPO "
               "LEFT JOIN UNIDADES Unidades ON Unidades.UNIDAD = Productos.UNIDAD "
               "WHERE Productos.PRODUCTO >= :PRODUCTOI AND Productos.PRODUCTO <= :PRODUCTOF%2")
        .arg(extraColumns, where);
}

Band endBand(double width) {
    Band b;
    // Height 11 holds the rule at 0, the closing text at 1 and the record count at 5.5.
    b.height = 11;
    b.elements = {line(0, width), text(0, 60, QStringLiteral("Fin de Reporte ***")).strong().at(1),
                  computed(0, 80,
                           [](const BandValues& b) {
                               // TREGISTROS is the Count total that both definitions declare with
                               // no group.
                               return QStringLiteral("Total Registros : %1")
                                   .arg(b.value(QStringLiteral("TREGISTROS")).toLongLong());
                           })
                      .strong()
                      .at(5.5)};
    return b;
}

Element countLine(const char* total) {
    return computed(20, 100,
                    [name = QString::fromLatin1(total)](const BandValues& b) {
                        return QStringLiteral("Registros por Grupo = %1").arg(b.value(name).toLongLong());
                    })
        .strong()
        .at(0.5);
}

} // namespace

ReportDefinition itemsByGroupReport() {
    ReportDefinition def;
    def.name = lists::kItemsByGroup.name();
    def.title = QStringLiteral("MAESTRO DE PRODUCTOS");
    def.parameters = itemParameters(true);
    def.sql = itemsSql({}, QStringLiteral(" AND Productos.GRUPO >= :GRUPOI AND Productos.GRUPO <= :GRUPOF"));
    // ORDEN's value is matched against the first field of each ordering. The third field is the
    // ORDER BY text, which starts with GRUPO and SUBGRUPO so rows come in the order the group
    // bands need.
    def.orderParameter = QStringLiteral("ORDEN");
    def.orderings = {
        {QStringLiteral("A"), QStringLiteral("Alfabetico"),
         QStringLiteral("Productos.GRUPO, Productos.SUBGRUPO, Productos.NOMBRE, Productos.PRODUCTO")},
        {QStringLiteral("#"), QStringLiteral("Númerico"),
         QStringLiteral("Productos.GRUPO, Productos.SUBGRUPO, Productos.PRODUCTO")}};
    def.hook = rangeDefaults;
    // The printable width, used by the page header and the full-width rules.
    const double width = def.contentSize().width();
    def.pageHeader = companyPageHeader({def.title}, width);
    def.columnHeader.height = 6;
    // Each title gives text, x, width and whether it is right-aligned over a numeric column. x and
    // width match the detail field below it; for example, Minimo is at 124 and 12 wide.
    const std::vector<std::tuple<const char*, double, double, bool>> titles = {
        {"Codigo", 0, 22, false},   {"Nombre", 24, 56, false},       {"Referencia", 82, 26, false},
        {"Unidad", 110, 14, false}, {"Minimo", 124, 12, true},       {"Maximo", 137, 12, true},
        {"Pedido", 150, 12, true},  {"Valor Unidad", 163, 18, true}, {"Cuenta", 183, 13, false}};
    for (const auto& [title, x, w, right] : titles) {
        Element e = text(x, w, QString::fromUtf8(title)).strong();
        if (right) e.align = Align::Right;
        // The price title is computed like the price cell, so with PRECIOS N both the title and
        // the values stay blank.
        if (QLatin1String(title) == QLatin1String("Valor Unidad"))
            e = computed(x, w,
                         [](const BandValues& b) {
                             return withPrices(b) ? QStringLiteral("Valor Unidad") : QString();
                         })
                    .strong()
                    .right();
        def.columnHeader.elements.push_back(e);
    }
    // A rule under the titles at 4.5, inside the 6-high band.
    def.columnHeader.elements.push_back(line(0, width).at(4.5));
    Group group;
    group.name = QStringLiteral("grupo");
    group.columns = {QStringLiteral("GRUPO")};
    group.header.height = 5.5;
    group.header.elements = {text(0, 16, QStringLiteral("Grupo :")).strong().at(1),
                             field(18, 10, QStringLiteral("GRUPO")).strong().at(1),
                             field(30, 100, QStringLiteral("GRUPONOMBRE")).strong().at(1)};
    group.footer.height = 5.5;
    // Each group footer prints its own Count total, CGRUPO or CSUBGRUPO, tied to that group by the
    // group name in def.totals.
    group.footer.elements = {countLine("CGRUPO")};
    Group subGroup;
    subGroup.name = QStringLiteral("subgrupo");
    subGroup.columns = {QStringLiteral("SUBGRUPO")};
    subGroup.header.height = 5;
    subGroup.header.elements = {text(8, 20, QStringLiteral("Sub Grupo :")).strong().at(0.5),
                                field(30, 10, QStringLiteral("SUBGRUPO")).at(0.5),
                                field(42, 100, QStringLiteral("SUBGRUPONOMBRE")).strong().at(0.5)};
    subGroup.footer.height = 5.5;
    subGroup.footer.elements = {countLine("CSUBGRUPO")};
    // The group comes first and the sub-group nests inside it, matching the ORDER BY.
    def.groups = {group, subGroup};
    def.detail.height = 4.5;
    def.detail.elements = {field(0, 22, QStringLiteral("CODIGO")),
                           field(24, 56, QStringLiteral("NOMBRE")),
                           field(82, 26, QStringLiteral("REFERENCIA")),
                           field(110, 14, QStringLiteral("UNIDADNOMBRE")),
                           field(124, 12, QStringLiteral("CANTIDADMINIMA"), kQuantity).right(),
                           field(137, 12, QStringLiteral("CANTIDADMAXIMA"), kQuantity).right(),
                           field(150, 12, QStringLiteral("PUNTOPEDIDO"), kQuantity).right(),
                           price(163, 18),
                           field(183, 13, QStringLiteral("CUENTA"))};
    // The first two counts are bound to the group and the sub-group by name; the last one has no
    // group.
    def.totals = {{QStringLiteral("CGRUPO"), Total::Kind::Count, {}, group.name},
                  {QStringLiteral("CSUBGRUPO"), Total::Kind::Count, {}, subGroup.name},
                  {QStringLiteral("TREGISTROS"), Total::Kind::Count}};
    def.summary = endBand(width);
    return def;
}

ReportDefinition itemsReport() {
    ReportDefinition def;
    def.name = lists::kItems.name();
    def.title = QStringLiteral("MAESTRO DE PRODUCTOS");
    def.parameters = itemParameters(false);
    def.sql = itemsSql(QStringLiteral(", Productos.CODIGOBARRAS"), {});
    def.orderParameter = QStringLiteral("ORDEN");
    def.orderings = {{QStringLiteral("A"), QStringLiteral("Alfabetico"),
                      QStringLiteral("Productos.NOMBRE, Productos.PRODUCTO")},
                     {QStringLiteral("#"), QStringLiteral("Númerico"), QStringLiteral("Productos.PRODUCTO")}};
    def.hook = rangeDefaults;
    // Landscape gives room for the extra columns, up to the barcode at 224 with width 35, ending
    // at 259.
    def.orientation = QPageLayout::Landscape;
    const double width = def.contentSize().width();
    def.pageHeader =
        companyPageHeader({QStringLiteral("SUBSISTEMA DE MATERALES DE ALMACEN"), def.title}, width);
    def.columnHeader.height = 6;
    const std::vector<std::tuple<const char*, double, double, bool>> titles = {
        {"GR-SGR-COD", 0, 24, false},     {"Nombre", 26, 60, false},         {"Unidad", 88, 16, false},
        {"Minimo", 106, 14, true},        {"Máximo", 122, 14, true},         {"Pedido", 138, 14, true},
        {"Referencia", 154, 26, false},   {"Valor Unitario", 182, 22, true}, {"Cuenta", 206, 16, false},
        {"Codigo Barras", 224, 35, false}};
    for (const auto& [title, x, w, right] : titles) {
        Element e = text(x, w, QString::fromUtf8(title)).strong();
        if (right) e.align = Align::Right;
        if (QLatin1String(title) == QLatin1String("Valor Unitario"))
            e = computed(x, w,
                         [](const BandValues& b) {
                             return withPrices(b) ? QStringLiteral("Valor Unitario") : QString();
                         })
                    .strong()
                    .right();
        def.columnHeader.elements.push_back(e);
    }
    def.columnHeader.elements.push_back(line(0, width).at(4.5));
    // Height 9 fits the barcode, 8 high and placed at 0.5 so it ends at 8.5; the text fields sit
    // at 2 beside it.
    def.detail.height = 9;
    def.detail.elements = {field(0, 24, QStringLiteral("CODIGO")).at(2),
                           field(26, 60, QStringLiteral("NOMBRE")).at(2),
                           field(88, 16, QStringLiteral("UNIDADNOMBRE")).at(2),
                           field(106, 14, QStringLiteral("CANTIDADMINIMA"), kQuantity).right().at(2),
                           field(122, 14, QStringLiteral("CANTIDADMAXIMA"), kQuantity).right().at(2),
                           field(138, 14, QStringLiteral("PUNTOPEDIDO"), kQuantity).right().at(2),
                           field(154, 26, QStringLiteral("REFERENCIA")).at(2),
                           price(182, 22).at(2),
                           field(206, 16, QStringLiteral("CUENTA")).at(2),
                           barcode(224, 35, 8, QStringLiteral("CODIGOBARRAS")).at(0.5)};
    def.totals = {{QStringLiteral("TREGISTROS"), Total::Kind::Count}};
    def.summary = endBand(width);
    return def;
}

} // namespace master
