/*
 * Seeds a new database with the standard menu, a company profile and an administrator account
 * inside one transaction. Each install step first checks for its own rows and returns early if
 * they exist, so running it again writes nothing new. The order of menuRows fixes each row's
 * NUMEROPROGRAMA and therefore its position in every permission string. Reordering or inserting
 * entries in that list changes which character governs which program for installations seeded
 * afterwards.
 */
#include "app/SystemRows.h"

#include "platform/db/Statement.h"

#include <QDateTime>

namespace app {

namespace {

// A module row is level 0 with program 0. isModule keys on that 0 to pick images 0 and 1.
MenuRow module(const char* description, const char* note) {
    return {0, 0, QString::fromUtf8(description), QString::fromUtf8(note)};
}

// A program row sits one level below the module listed before it in menuRows, and its number picks
// images 2 and 3.
MenuRow program(int number, const char* description, const char* note) {
    return {1, number, QString::fromUtf8(description), QString::fromUtf8(note)};
}

void installMenu(db::Session& s) {
    // Any existing row, even a single one, skips the whole menu, so a partly filled table is never
    // completed here.
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM PROGRAMAS")).toInt() > 0) return;
    db::Statement insert(
        s, QStringLiteral("INSERT INTO PROGRAMAS (NUMEROPROGRAMA, DESCRIPCION, OBSERVACION, "
                          "INDIMAGEN, INDSELECION, NIVEL, PROGRAMA) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // The counter starts at 0 and is pre-incremented, so the first list entry gets NUMEROPROGRAMA
    // 1. Read back in that order, it is position 0, which hides never applies to. The second
    // entry, "MANTENIMIENTO EMPRESAS", is position 1 and is governed by the first OPCIONES
    // character.
    int number = 0;
    for (const MenuRow& row : SystemRows::menuRows()) {
        // Bind indices count from 0 and follow the column order of the INSERT.
        insert.bind(0, ++number);
        insert.bind(1, row.description);
        insert.bind(2, row.note);
        insert.bind(3, row.image());
        insert.bind(4, row.selectedImage());
        insert.bind(5, row.level);
        insert.bind(6, row.program);
        insert.execute();
    }
}

void installProfile(db::Session& s) {
    // The profile is written only into an empty REGISTRO, so an edited company name or NIT
    // survives later installs.
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM REGISTRO")).toInt() > 0) return;
    s.execute(QStringLiteral("INSERT INTO REGISTRO (NIT, NOMBRE) VALUES (?, ?)"),
              {SystemRows::kProfileNit, SystemRows::profileName()});
}

void installAdministrator(db::Session& s) {
    const db::Params byName{SystemRows::adminName()};
    // The account is matched by name, not by code. An installation whose ADMIN has another code
    // keeps it, and its password is not reset.
    if (s.first(QStringLiteral("SELECT FIRST 1 CODIGO FROM USUARIOS WHERE NOMBRE = ?"), byName)) return;

    // Code 1 by custom; an installation that gave it to someone else gets the next free one.
    int code = 1;
    // When code 1 is taken, the new code is one past the highest. With codes 1 and 5 in use, the
    // administrator gets 6.
    if (s.first(QStringLiteral("SELECT CODIGO FROM USUARIOS WHERE CODIGO = 1")))
        code = s.scalar(QStringLiteral("SELECT MAX(CODIGO) FROM USUARIOS")).toInt() + 1;
    s.execute(QStringLiteral(
                  "INSERT INTO USUARIOS (CODIGO, NOMBRE, CLAVE, ACTIVO, FECHAHORA) VALUES (?, ?, ?, ?, ?)"),
              {code, SystemRows::adminName(), SystemRows::adminPassword(), QStringLiteral("T"),
               QDateTime::currentDateTime()});

    // A permission row left behind by a deleted user of the same code must not hide anything from the
    // administrator.
    const QString everything(SystemRows::kPermissionLength, QLatin1Char('1'));
    // Updating first and inserting only when no row changed leaves exactly one MENU row for the
    // code, whether or not a stale one existed.
    if (s.execute(QStringLiteral("UPDATE MENU SET OPCIONES = ? WHERE CODIGOUSUARIO = ?"),
                  {everything, code}) == 0)
        s.execute(QStringLiteral("INSERT INTO MENU (CODIGOUSUARIO, OPCIONES) VALUES (?, ?)"),
                  {code, everything});
}

} // namespace

// The list is built once, on first call, and every later call returns the same vector.
const std::vector<MenuRow>& SystemRows::menuRows() {
    static const std::vector<MenuRow> rows = {
        module("Archivos Maestros",
               "Tablas básicas del sistema: empresas, productos, bodegas, documentos y terceros."),
        program(1, "MANTENIMIENTO EMPRESAS",
                "Empresas que llevan inventario, con su NIT, fecha de corte y cuentas de retención."),
        program(2, "Grupos de Almacen", "Grupos en que se clasifican los productos."),
        program(3, "SubGrupos de Almacen",
                "Subgrupos de productos, con una sola numeración para todos los grupos."),
        program(4, "Unidades de Movimiento", "Unidades de medida de entrada, salida y almacenamiento."),
        program(5, "Conversion de Unidades",
                "Factores para convertir la unidad de entrada en la unidad de salida."),
        program(6, "Centro de Costos", "Centros de costos a los que se cargan las salidas y el presupuesto."),
        program(7, "Bodegas", "Bodegas donde se guarda el inventario."),
        program(8, "Productos",
                "Ficha de cada producto: precios, IVA, costo promedio, cuentas y código de barras."),
        program(9, "Documentos",
                "Tipos de documento: operador, clase, controles, cuentas y formato de impresión."),
        program(10, "TERCEROS", "Proveedores y clientes, con su dígito de verificación."),
        program(11, "Cuentas de Inventario Vs gastos", "Pares de cuenta de inventario y cuenta de gasto."),
        program(64, "REGISTRO", "Datos de la empresa que se imprimen en el encabezado de los informes."),

        module("Movimientos", "Entradas, salidas, ventas, notas y ajustes de inventario."),
        program(53, "Movimientos de Inventarios", "Elaboración de documentos de inventario y sus líneas."),
        program(54, "CATALOGO DE PRODUCTOS", "Consulta de productos con sus precios y existencias."),
        program(221, "Activar Documento", "Vuelve a activar un documento de inventario cerrado."),
        program(801, "Copiar Datos",
                "Intercambio de movimientos entre la oficina principal y las sucursales."),

        module("Compras", "Requisiciones, aprobación del comité de compras y órdenes de compra."),
        program(51, "Requisiciones", "Requisiciones por centro de costos y su aprobación."),
        program(52, "ORDENES DE COMPRA",
                "Órdenes de compra a proveedores contra las requisiciones aprobadas."),
        program(203, "Listar Ordenes de Compra Pendientes", "Órdenes de compra con cantidades por recibir."),
        program(204, "Consulta Requisiciones y Ordenes",
                "Consulta de requisiciones y de las órdenes que las atienden."),
        program(211, "CONSECUTIVO O. COMPRA", "Listado de órdenes de compra por consecutivo."),
        program(215, "Comite (Productos Sin Orden de Compra)",
                "Productos aprobados por el comité que aún no tienen orden."),
        program(220, "Activar Orden de Compra", "Vuelve a activar una orden de compra."),
        program(222, "Activar Requisicion", "Vuelve a activar una requisición."),

        module("Presupuesto",
               "Presupuesto por centro de costos, grupo y producto, y su comparación con lo real."),
        program(101, "Presupuesto Inicial", "Elaboración del presupuesto inicial del año."),
        program(100, "Informes Movimiento Vs Presupuesto",
                "Consumos del periodo comparados con el presupuesto."),
        program(213, "Informes Compras Vs Presupuesto", "Compras del periodo comparadas con el presupuesto."),

        module("Inventario Fisico", "Toma física: tarjetas, conteos y ajustes por diferencias."),
        program(403, "INVENTARIOS", "Registro de unidades contadas con lector de código de barras."),
        program(300, "PREPARAR TARJETAS", "Prepara las tarjetas de conteo con el saldo en libros."),
        program(301, "PRIMER CONTEO", "Digitación del primer conteo."),
        program(302, "SEGUNDO CONTEO", "Digitación del segundo conteo."),
        program(303, "TERCER CONTEO", "Digitación del tercer conteo."),
        program(304, "AJUSTES DE INVENTARIOS", "Documentos de ajuste por las diferencias del conteo."),

        module("Informes", "Kardex, saldos, movimientos, consumos y ventas."),
        program(200, "KARDEX", "Movimiento detallado de un producto con saldos y costo promedio."),
        program(201, "Movimiento Diario de Almacen", "Documentos del día por tipo de documento."),
        program(202, "MOVIMIENTO DE ALMACEN", "Movimientos por periodo, documento, bodega o tercero."),
        program(205, "Saldos de Almacen", "Existencias y valor del inventario a la fecha de corte."),
        program(206, "Saldos por Grupos", "Existencias agrupadas por grupo y subgrupo."),
        program(207, "Bajo Consumo", "Productos sin movimiento desde una fecha."),
        program(208, "Resumen Entradas a Almacen", "Entradas del periodo resumidas."),
        program(209, "Resumen Salidas de Almacen", "Salidas del periodo resumidas."),
        program(212, "Listado de Productos", "Listados de productos por grupo y subgrupo."),
        program(214, "Listar Consumos Directos", "Salidas cargadas directamente a los centros de costos."),
        program(216, "COMISIONES POR REFERENCIAS", "Comisiones de los asesores comerciales por referencia."),
        program(217, "Excel Movimiento", "Ventas por producto exportadas a hoja de cálculo."),
        program(402, "INFORMES GENERALES", "Acceso a los demás informes del sistema."),

        module("Contabilidad", "Interfaz con la contabilidad: comprobantes y costo de ventas."),
        program(210, "INFORMES PARA CONTABILIDAD", "Comprobante de consumo de materiales para contabilidad."),
        program(601, "Asiento Para Contabilidad Ventas Diarias", "Asiento del costo de las ventas diarias."),

        module("Utilidades", "Consultas y herramientas de administración."),
        program(12, "Consola de Datos", "Consulta y filtro de cualquier tabla, SQL libre y exportación."),
        program(61, "Buscar Proveedor", "Búsqueda de terceros por nombre o NIT."),
        program(62, "Buscar Producto", "Búsqueda de productos por nombre o código."),
    };
    return rows;
}

// The three steps run inside one transaction, and commit is reached only after all of them return.
// The menu goes first, then the profile, then the administrator.
void SystemRows::install(db::Session& session) {
    db::Transaction tr(session);
    installMenu(session);
    installProfile(session);
    installAdministrator(session);
    tr.commit();
}

} // namespace app
