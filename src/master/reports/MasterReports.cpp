/*
 * Builds the printed lists of the master tables and puts them in the report registry. layouts()
 * describes each table as a ListLayout. Most tables use codeAndName(), which gives a text-keyed
 * code and name list; the others are written out in full or adjusted after codeAndName() returns.
 * registerReports() passes each layout through listReport(), which makes every list print the same
 * way, and then adds the two item lists, which build their own definitions.
 */
#include "master/reports/MasterReports.h"

#include "master/ThirdParties.h"
#include "master/reports/ItemListReports.h"
#include "master/reports/ListReport.h"
#include "platform/report/Registry.h"
#include "platform/report/ReportData.h"

namespace master {

namespace {

using report::Align;
using report::Ordering;

// These two lines head most of the lists: the first entry of a layout's titles sits under the
// company name, and the last entry is the report's title.
const QString kMaterials = QStringLiteral("SUBSISTEMA DE MATERALES");
const QString kWarehouse = QStringLiteral("SUBSISTEMA DE MATERALES DE ALMACEN");
const QString kCode = QStringLiteral("Codigo");
const QString kDescription = QStringLiteral("Descripción");

// "A" by the name, "#" by the key; rows of the same name keep the order of their keys.
std::vector<Ordering> byNameOrCode(const QString& name, const QString& key) {
    // The sort expression is the name and then the key; for GRUPOS this is "GRUPOS.NOMBRE,
    // GRUPOS.GRUPO".
    return {{QStringLiteral("A"), QStringLiteral("Nombre"), name + QStringLiteral(", ") + key},
            {QStringLiteral("#"), QStringLiteral("Código"), key}};
}

// The usual list: code and name of one table keyed by a text code.
ListLayout codeAndName(const report::ReportId& name, const QString& table, const QString& key,
                       QStringList titles, const QString& first, const QString& last) {
    // The key is qualified with its table and serves both as a selected column and as the range
    // column. The list columns use the bare names ("GRUPO", "NOMBRE") by which the row hands them
    // to the detail band.
    const QString k = table + QLatin1Char('.') + key;
    const QString n = table + QStringLiteral(".NOMBRE");
    // The fields are in ListLayout's order. A false numericKey makes listReport cast both bounds
    // to text. The code column is 22 mm wide and the name column 100 mm.
    return {name.name(),
            std::move(titles),
            QStringLiteral("SELECT %1, %2 FROM %3").arg(k, n, table),
            k,
            false,
            first,
            last,
            byNameOrCode(n, k),
            {{kCode, key, 22}, {kDescription, QStringLiteral("NOMBRE"), 100}}};
}

// Prints "D" and "M" as words. Any other value, empty included, prints as it is stored.
QVariant operatorName(const report::BandValues& b) {
    const QString op = b.text(QStringLiteral("OPERADOR"));
    if (op == QLatin1String("D")) return QStringLiteral("Divide");
    if (op == QLatin1String("M")) return QStringLiteral("Multiplica");
    return op;
}

// "P R O V E E D O R E S": each line ends with the names of the referrer and of the referrer's own
// referrer, joined here in the same chain the window follows.
ListLayout thirdParties() {
    // NIT is an integer key, so DESDE and HASTA are integer parameters and start at 1 to
    // 999999999. The CONTACTO and EMAIL columns have no title and print under an empty header.
    ListLayout list{
        lists::kThirdParties.name(),
        {kWarehouse, QStringLiteral("P R O V E E D O R E S")},
        QStringLiteral(
            "SELECT P.NIT, P.DV, P.NOMBRE, P.DIRECCION, P.TELEFONO, P.EMAIL, P.AUTERRETENEDOR, P.ICA, "
            "P.FAX, P.CONTACTO, P.PADRE, P.ABUELO, R1.NIT AS NITPADRE, R1.NOMBRE AS NOMBREPADRE, "
            "R2.NIT AS NITABUELO, R2.NOMBRE AS NOMBREABUELO FROM PROVEEDORES P "
            "LEFT JOIN PROVEEDORES R1 ON R1.NIT = P.PADRE LEFT JOIN PROVEEDORES R2 ON R2.NIT = R1.PADRE"),
        QStringLiteral("P.NIT"),
        true,
        qint64(1),
        qint64(999999999),
        byNameOrCode(QStringLiteral("P.NOMBRE"), QStringLiteral("P.NIT")),
        {{QStringLiteral("Nit"), QStringLiteral("NIT"), 22, {}, Align::Right},
         {QStringLiteral("Dv"), QStringLiteral("DV"), 6, {}, Align::Center},
         {QStringLiteral("Razon Social"), QStringLiteral("NOMBRE"), 46},
         {QStringLiteral("Direcciòn"), QStringLiteral("DIRECCION"), 36},
         {QStringLiteral("Teléfono"), QStringLiteral("TELEFONO"), 22},
         {QStringLiteral("Fax"), QStringLiteral("FAX"), 14},
         {{}, QStringLiteral("CONTACTO"), 24},
         {{}, QStringLiteral("EMAIL"), 26},
         {QStringLiteral("Referencias"), QStringLiteral("NOMBREPADRE"), 50}}};
    // The last column is declared on NOMBREPADRE, but the compute replaces that field in the
    // detail band, so the whole referrer chain prints in that one column.
    list.columns.back().compute = [](const report::BandValues& b) -> QVariant {
        ReferenceNames names;
        // The test is on the joined NIT, not on the name: a LEFT JOIN with no matching row leaves
        // NIT null. A referrer that exists but has a null name still counts as found.
        if (!b.value(QStringLiteral("NITPADRE")).isNull()) {
            names.padre = b.text(QStringLiteral("NOMBREPADRE"));
            names.padreFound = true;
        }
        if (!b.value(QStringLiteral("NITABUELO")).isNull()) {
            names.abuelo = b.text(QStringLiteral("NOMBREABUELO"));
            names.abueloFound = true;
        }
        return names.listText();
    };
    // The nine columns add up to 246 mm, so this list is printed landscape.
    list.landscape = true;
    return list;
}

// Registration follows the order of this vector.
std::vector<ListLayout> layouts() {
    std::vector<ListLayout> out;
    // Company codes are text, so "01" to "99" is compared as strings.
    out.push_back(codeAndName(lists::kCompanies, QStringLiteral("EMPRESAS"), QStringLiteral("EMPRESA"),
                              {kWarehouse, QStringLiteral("EMPRESAS")}, QStringLiteral("01"),
                              QStringLiteral("99")));
    // Group codes are text, and the window offers the range "A" to "Z" before the user types one.
    out.push_back(codeAndName(lists::kGroups, QStringLiteral("GRUPOS"), QStringLiteral("GRUPO"),
                              {kMaterials, QStringLiteral("LISTADO DE GRUPO DE MATERIALES")},
                              QStringLiteral("A"), QStringLiteral("Z")));

    // Sub-group codes are integers from 1 to 999, printed right-aligned in a 16 mm column.
    ListLayout subgroups{
        lists::kSubgroups.name(),
        {kMaterials, QStringLiteral("LISTADO DE SUBGRUPO DE MATERIALES")},
        QStringLiteral("SELECT SUBGRUPOS.SUBGRUPO, SUBGRUPOS.NOMBRE, SUBGRUPOS.CUENTA, SUBGRUPOS.MODELO "
                       "FROM SUBGRUPOS"),
        QStringLiteral("SUBGRUPOS.SUBGRUPO"),
        true,
        qint64(1),
        qint64(999),
        byNameOrCode(QStringLiteral("SUBGRUPOS.NOMBRE"), QStringLiteral("SUBGRUPOS.SUBGRUPO")),
        {{kCode, QStringLiteral("SUBGRUPO"), 16, {}, Align::Right},
         {kDescription, QStringLiteral("NOMBRE"), 100},
         {QStringLiteral("Modelo"), QStringLiteral("MODELO"), 30}}};
    // Added after the two usual orderings, so ORDEN may be "A", "#" or "M". Rows with the same
    // model stay in the order of their codes.
    subgroups.orderings.push_back({QStringLiteral("M"), QStringLiteral("Modelo"),
                                   QStringLiteral("SUBGRUPOS.MODELO, SUBGRUPOS.SUBGRUPO")});
    out.push_back(std::move(subgroups));

    out.push_back(codeAndName(lists::kUnits, QStringLiteral("UNIDADES"), QStringLiteral("UNIDAD"),
                              {kWarehouse, QStringLiteral("UNIDADES DE MEDIDA")}, QStringLiteral("A"),
                              QStringLiteral("Z")));

    // A conversion lists with the name of its unit (joined, so a conversion of a unit missing from
    // UNIDADES does not list) and of the unit received, looked up by its exact code and left empty
    // when that unit no longer exists. The window offers the first and last unit code of the table;
    // the defaults cover every code: from "" to the highest character there is.
    ListLayout conversions{
        lists::kConversions.name(),
        {QStringLiteral("UNIDADES DE CONVERSION")},
        QStringLiteral(
            "SELECT UNIDADCONVERSION.CODIGOUNIDAD, UNIDADES.NOMBRE, UNIDADCONVERSION.CODIGOUNIDADRECIBIR, "
            "RECIBE.NOMBRE AS NOMBRERECIBE, UNIDADCONVERSION.CANTIDAD, UNIDADCONVERSION.OPERADOR "
            "FROM UNIDADCONVERSION "
            "JOIN UNIDADES ON UNIDADES.UNIDAD = UNIDADCONVERSION.CODIGOUNIDAD "
            "LEFT JOIN UNIDADES RECIBE ON RECIBE.UNIDAD = UNIDADCONVERSION.CODIGOUNIDADRECIBIR"),
        QStringLiteral("UNIDADCONVERSION.CODIGOUNIDAD"),
        false,
        QString(),
        QString::fromUcs4(U"\U0010FFFF"),
        {{QStringLiteral("A"), QStringLiteral("Nombre"),
          QStringLiteral(
              "UNIDADES.NOMBRE, UNIDADCONVERSION.CODIGOUNIDAD, UNIDADCONVERSION.CODIGOUNIDADRECIBIR")},
         {QStringLiteral("#"), QStringLiteral("Código"),
          QStringLiteral("UNIDADCONVERSION.CODIGOUNIDAD, UNIDADCONVERSION.CODIGOUNIDADRECIBIR")}},
        {{QStringLiteral("Código"), QStringLiteral("CODIGOUNIDAD"), 14},
         {QStringLiteral("Nombre"), QStringLiteral("NOMBRE"), 42},
         {{}, {}, 14, {}, Align::Left, QStringLiteral("pasar a ")},
         {QStringLiteral("Código"), QStringLiteral("CODIGOUNIDADRECIBIR"), 14},
         {QStringLiteral("Nombre"), QStringLiteral("NOMBRERECIBE"), 42},
         {QStringLiteral("Cantidad"), QStringLiteral("CANTIDAD"), 22, QStringLiteral("###,##0.####"),
          Align::Right},
         {QStringLiteral("Tipo Operador"), QStringLiteral("OPERADOR"), 26}}};
    // The last column declared is OPERADOR. With a compute set, listReport prints the word
    // operatorName returns in place of the stored letter.
    conversions.columns.back().compute = operatorName;
    out.push_back(std::move(conversions));

    // The cost-centre code is text. The default range "000000" to "999999" is therefore compared
    // as strings, not as numbers.
    out.push_back(ListLayout{
        lists::kCostCentres.name(),
        {kWarehouse, QStringLiteral("CENTRO DE COSTOS")},
        QStringLiteral("SELECT CENTROCOSTOS.CENTROCOSTO, CENTROCOSTOS.NOMBRE, CENTROCOSTOS.AREA, "
                       "CENTROCOSTOS.EMPRESA FROM CENTROCOSTOS"),
        QStringLiteral("CENTROCOSTOS.CENTROCOSTO"),
        false,
        QStringLiteral("000000"),
        QStringLiteral("999999"),
        byNameOrCode(QStringLiteral("CENTROCOSTOS.NOMBRE"), QStringLiteral("CENTROCOSTOS.CENTROCOSTO")),
        {{kCode, QStringLiteral("CENTROCOSTO"), 22},
         {kDescription, QStringLiteral("NOMBRE"), 100},
         {QStringLiteral("Àrea"), QStringLiteral("AREA"), 14},
         {QStringLiteral("Compañia"), QStringLiteral("EMPRESA"), 18}}});

    // BODEGA is an integer column: typed bounds are read as integers ("01" is warehouse 1), the way
    // the database compares a quoted number with it, so warehouse 10 lies between 2 and 99.
    ListLayout warehouses =
        codeAndName(lists::kWarehouses, QStringLiteral("BODEGAS"), QStringLiteral("BODEGA"),
                    {kWarehouse, QStringLiteral("B O D E G A S")}, {}, {});
    // codeAndName left the bounds empty and the key textual. Here it is made integer, so the
    // bounds are no longer cast and the window offers 1 to 99.
    warehouses.numericKey = true;
    warehouses.first = qint64(1);
    warehouses.last = qint64(99);
    // The code column from codeAndName (22 mm, left-aligned) is replaced by a narrower,
    // right-aligned number column.
    warehouses.columns.front() = {kCode, QStringLiteral("BODEGA"), 16, {}, Align::Right};
    out.push_back(std::move(warehouses));

    // Document codes are text, with a default range of "AA" to "ZZ".
    out.push_back(ListLayout{
        lists::kDocumentTypes.name(),
        {kWarehouse, QStringLiteral("DOCUMENTOS")},
        QStringLiteral(
            "SELECT DOCUMENTOS.DOCUMENTO, DOCUMENTOS.NOMBRE, DOCUMENTOS.OPERADOR, DOCUMENTOS.CONSECUTIVO, "
            "DOCUMENTOS.CENTROCOSTOS FROM DOCUMENTOS"),
        QStringLiteral("DOCUMENTOS.DOCUMENTO"),
        false,
        QStringLiteral("AA"),
        QStringLiteral("ZZ"),
        byNameOrCode(QStringLiteral("DOCUMENTOS.NOMBRE"), QStringLiteral("DOCUMENTOS.DOCUMENTO")),
        {{kCode, QStringLiteral("DOCUMENTO"), 16},
         {kDescription, QStringLiteral("NOMBRE"), 80},
         {QStringLiteral("Operador"), QStringLiteral("OPERADOR"), 16, {}, Align::Center},
         {QStringLiteral("Consecutivo"), QStringLiteral("CONSECUTIVO"), 22, {}, Align::Right},
         {QStringLiteral("Centro de Costos?"), QStringLiteral("CENTROCOSTOS"), 32, {}, Align::Center}}});

    // The "A" ordering here sorts by the expense account rather than a name. Rows with the same
    // expense account follow the inventory account.
    out.push_back(ListLayout{
        lists::kAccounts.name(),
        {kWarehouse, QStringLiteral("CUENTAS INVENTARIO Vs CUENTAS GASTOS")},
        QStringLiteral(
            "SELECT CUENTAS.CUENTAINVANTARIO, CUENTAS.CUENTAGASTO, CUENTAS.OBSERVACION FROM CUENTAS"),
        QStringLiteral("CUENTAS.CUENTAINVANTARIO"),
        false,
        QStringLiteral("A"),
        QStringLiteral("Z"),
        {{QStringLiteral("A"), QStringLiteral("Cuenta Gasto"),
          QStringLiteral("CUENTAS.CUENTAGASTO, CUENTAS.CUENTAINVANTARIO")},
         {QStringLiteral("#"), QStringLiteral("Cuenta Inventario"),
          QStringLiteral("CUENTAS.CUENTAINVANTARIO")}},
        {{QStringLiteral("Inventario"), QStringLiteral("CUENTAINVANTARIO"), 34},
         {QStringLiteral("Gasto"), QStringLiteral("CUENTAGASTO"), 34},
         {QStringLiteral("Observación"), QStringLiteral("OBSERVACION"), 100}}});
    // The third-party list is built separately because its last column is worked out from two
    // joined referrers.
    out.push_back(thirdParties());
    return out;
}

} // namespace

// Each layout becomes a definition through listReport. The two item lists come last and are added
// from their own builders.
void registerReports(report::Registry& registry) {
    for (const ListLayout& list : layouts())
        registry.add(listReport(list));
    registry.add(itemsByGroupReport());
    registry.add(itemsReport());
}

} // namespace master
