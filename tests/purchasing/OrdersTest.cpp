// Purchase orders against a requisition: the line amounts, the requisition's limit over every order
// and line, "Carga Requisicion", totals from the order's own lines, the header's checks, who may act
// and what each one stamps, approval written whole or not at all, the print's CSCORDEN and the delete.

#include "purchasing/Orders.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "purchasing/OrderLines.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace purchasing;

// Checks purchase orders end to end against a test database that each test's SetUp seeds afresh:
// line amounts, the requisition's limit on quantities, totals, header checks, who may act,
// approval, print and delete. The fixture helpers build on one another. `order` opens an order
// through `Orders::create` with the actor of a given user, `line` builds an `OrderLineInput`, and
// `save` runs `OrderLines::save` for company 01 through `refusal`. `refusal` turns a `db::Refusal`
// into its text and returns "ok" when nothing is thrown, so each case compares one string. Any
// other exception, such as `db::DbError`, passes through, which is why the approval test uses
// `EXPECT_THROW` for the trigger failure.
QString refusal(const std::function<void()>& f) {
    try {
        f();
    } catch (const db::Refusal& r) {
        return r.text();
    }
    return QStringLiteral("ok");
}

// Company 01 with requisition 1 of three items (10 of item 1, 5 of item 2, 20 of item 3 of group
// 'Q') and requisition 2 of 3 units of item 1; company 02 with a requisition 1 of its own. Users:
// 1 draws up (type '1', NIVEL 1, may print), 4 approves (type '4', NIVEL 4), 2 is a resident, 6 has no
// authoriser, 7 is of type '1' with a NIVEL that is no number.
class OrderRules : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* sql : {
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'Obras del Norte')",
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('02', 'Obras del Sur')",
                 "INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('G1', 'Ferreteria')",
                 "INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('Q', 'Consumo')",
                 "INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES ('UN', 'Unidad')",
                 "INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, EMPRESA, PRESUPUESTO) "
                 "VALUES ('100', 'Torre A', '01', 1000000)",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD, "
                 "VALORIVA) VALUES ('T-1', 'G1', 1, 1, 'Tornillo', 'UN', 1.25, 19)",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD, "
                 "VALORIVA) VALUES ('C-2', 'G1', 1, 2, 'Cable', 'UN', 1000, 19)",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD) "
                 "VALUES ('Q-3', 'Q', 1, 3, 'Guantes', 'UN', 80)",
                 "INSERT INTO PROVEEDORES (NIT, NOMBRE) VALUES (860, 'Aceros SA')",
                 "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA, CENTROCOSTO) "
                 "VALUES ('01', 1, '2024-05-02', '100')",
                 "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA, CENTROCOSTO) "
                 "VALUES ('01', 2, '2024-05-03', '100')",
                 "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA) VALUES ('02', 1, '2024-05-03')",
                 "INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                 "PRECIOUNIDAD, UNIDADCOMPRA) VALUES ('01', 1, 1, 1, 10, 1.25, 'UN')",
                 "INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                 "PRECIOUNIDAD, UNIDADCOMPRA) VALUES ('01', 1, 2, 2, 5, 0.5, 'UN')",
                 "INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                 "PRECIOUNIDAD, UNIDADCOMPRA) VALUES ('01', 1, 3, 3, 20, 80, 'UN')",
                 "INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD) "
                 "VALUES ('01', 2, 1, 1, 3)",
                 "INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD) "
                 "VALUES ('02', 1, 1, 1, 100)",
             })
            s().execute(QString::fromLatin1(sql));
        struct User {
            int code;
            const char* type;
            const char* nivel; // nullptr: no authoriser
            const char* print;
        };
        // Each authoriser's CEDULA is 1000 + code, so user 1 stamps 1001 and user 4 stamps 1004,
        // the values the stamping tests expect.
        for (const User& u : {User{1, "1", "1", "S"}, User{4, "4", "4", "N"}, User{2, "2", "1", "S"},
                              User{6, "1", nullptr, "S"}, User{7, "1", "X", "S"}}) {
            // The user type is written into the ACTIVO column; that column is what these tests
            // treat as the type.
            s().execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOMBRE, ACTIVO) VALUES (?, ?, ?)"),
                        {u.code, QStringLiteral("Usuario %1").arg(u.code), QString::fromLatin1(u.type)});
            // A null `nivel` skips the POSCAJEROS row, so user 6 exists as a user but has no
            // authoriser; CLAVE is just the code as text.
            if (u.nivel)
                s().execute(QStringLiteral("INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE, IMPRIMIR, NIVEL) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                            {1000 + u.code, QStringLiteral("Firma %1").arg(u.code), QString::number(u.code),
                             QString::fromLatin1(u.print), QString::fromLatin1(u.nivel)});
        }
    }
    db::Session& s() { return tdb.session(); }
    QVariant scalar(const char* sql, const db::Params& p = {}) {
        return s().scalar(QString::fromLatin1(sql), p);
    }
    // Goes through `actorFor`, so the actor rules apply. A refused user would throw out of this
    // helper uncaught, so only users 1 and 7 are passed. Supplier 860 is the registered one and
    // the date is fixed. Returns the new order's number.
    int order(int requisicion = 1, int user = 1, const QString& empresa = QStringLiteral("01")) {
        OrderHeader h;
        h.empresa = empresa;
        h.requisicion = requisicion;
        h.proveedor = 860;
        return Orders(s()).create(Orders(s()).actorFor(user), h, QDate(2024, 5, 10));
    }
    // A `linea` of 0 asks for a new line; a non-zero one rewrites that line of the order.
    static OrderLineInput line(int producto, double cantidad, int linea = 0) {
        OrderLineInput l;
        l.linea = linea;
        l.producto = producto;
        l.cantidad = cantidad;
        return l;
    }
    // The company is always 01, so lines can only be saved on company 01's orders through this
    // helper.
    QString save(int orden, const OrderLineInput& l) {
        return refusal([&] { OrderLines(s()).save(QStringLiteral("01"), orden, l); });
    }

    test::TestDatabase tdb;
};

TEST_F(OrderRules, LineAmountsRoundAsTheOrderPrints) {
    struct Case {
        double cantidad, precio, descuento, iva;
        double precioGuardado, subtotal, valorDescuento, valorIva;
    };
    // Worked values: 3 x 1.25 = 3.75 and 5 x 1.25 = 6.25, kept to one decimal with ties to even.
    // In the third case 10% of 1000 is 100 and 19% of the remaining 900 is 171.
    const Case cases[] = {
        {3, 1.25, 0, 0, 1.25, 3.8, 0, 0},        // 37.5 tenths go to the even 38
        {5, 1.25, 0, 0, 1.25, 6.2, 0, 0},        // 62.5 tenths go to 62
        {1, 1000, 10, 19, 1000, 1000, 100, 171}, // VAT on the discounted subtotal
        {2, 0.5, 0, 0, 80, 160, 0, 0},           // a price below 1 takes the item's
        {4, 10, -5, -19, 10, 40, 0, 0},          // negative percentages count as none
    };
    for (const Case& c : cases) {
        // The 80 is the item's own price, which replaces any given price below 1, as in the fourth
        // case.
        const LineAmounts a = OrderLines::amounts(c.cantidad, c.precio, 80, c.descuento, c.iva);
        EXPECT_DOUBLE_EQ(c.precioGuardado, a.precioUnidad) << c.cantidad << " x " << c.precio;
        EXPECT_DOUBLE_EQ(c.subtotal, a.subtotal) << c.cantidad << " x " << c.precio;
        EXPECT_DOUBLE_EQ(c.valorDescuento, a.valorDescuento) << c.cantidad << " x " << c.precio;
        EXPECT_DOUBLE_EQ(c.valorIva, a.valorIva) << c.cantidad << " x " << c.precio;
    }
    // 1000 + 50 + 0 + 171 - 100 = 1121, the same net the next test expects from a 1000 line with
    // 10% off, 19% VAT and freight of 50.
    EXPECT_DOUBLE_EQ(1121, OrderLines::neto(1000, 50, 0, 171, 100));
}

TEST_F(OrderRules, SavedLineTakesTheItemsDefaultsAndTheOrderItsTotals) {
    const int o = order();
    // Freight is written straight into the header so that the totals below include it: 1000 - 100
    // + 171 + 50 = 1121.
    s().execute(QStringLiteral("UPDATE ORDENCOMPRA SET FLETES = 50 WHERE EMPRESA = '01' AND CONSECUTIVO = ?"),
                {o});
    OrderLineInput cable = line(2, 1);
    cable.descuento = 10;
    cable.precioUnidad = 0.5; // below 1: the item's 1000
    // The input carries no VAT, no unit and a price of 0.5, so the saved line must take all three
    // from item 2.
    EXPECT_EQ("ok", save(o, cable));
    const auto lines = OrderLines(s()).lines(QStringLiteral("01"), o);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(1, lines[0].linea);
    EXPECT_DOUBLE_EQ(1000, lines[0].precioUnidad);
    EXPECT_DOUBLE_EQ(19, lines[0].iva); // the item's VAT
    EXPECT_EQ(QStringLiteral("UN"), lines[0].unidadCompra);
    // A new line starts with nothing received.
    EXPECT_DOUBLE_EQ(0, lines[0].recibida);
    const auto h = Orders(s()).header(QStringLiteral("01"), o);
    EXPECT_DOUBLE_EQ(1000, h->totals.subtotal);
    EXPECT_DOUBLE_EQ(100, h->totals.descuento);
    EXPECT_DOUBLE_EQ(171, h->totals.iva);
    EXPECT_DOUBLE_EQ(1121, h->totals.neto);
    // Item 99 is not in PRODUCTOS, so the save is refused with the no-item text.
    EXPECT_EQ(QString::fromUtf8(OrderLines::kNoItem), save(o, line(99, 1)));
}

// The limit counts every order of the requisition, this order's other lines included, and leaves out
// only the line being saved.
TEST_F(OrderRules, LimitCountsEveryOrderOfTheRequisition) {
    // Both orders are on requisition 1, which allows 10 of item 1.
    const int first = order();
    const int second = order();
    EXPECT_EQ("ok", save(first, line(1, 6)));
    // Loading into the second order adds three lines: item 1's remaining 4, item 2's 5 and item
    // 3's 20.
    EXPECT_EQ(3, OrderLines(s()).loadRequisition(QStringLiteral("01"), second).added);
    // 10 requested - 6 already on the first order = 4.
    EXPECT_DOUBLE_EQ(
        4, scalar("SELECT CANTIDAD FROM ORDENCOMPRADETALLE WHERE CONSECUTIVO = ? AND PRODUCTO = 1", {second})
               .toDouble());
    const int secondLine =
        scalar("SELECT LINEA FROM ORDENCOMPRADETALLE WHERE CONSECUTIVO = ? AND PRODUCTO = 1", {second})
            .toInt();
    struct Case {
        int orden, linea;
        double cantidad;
        const char* expected;
    };
    // The cases run in order on shared state. The third and fifth cases rewrite lines to the
    // quantities they already hold. After the fifth, 6 + 4 = 10 fills the requisition, so the last
    // new line of 1 is refused.
    const Case cases[] = {
        {second, secondLine, 5, OrderLines::kExceeds}, // 6 + 5 > 10
        {first, 1, 10, OrderLines::kExceeds},          // a later order's 4 counts against an earlier one
        {first, 1, 6, "ok"},                           // the line's own 6 is not counted twice
        {first, 0, 1, OrderLines::kExceeds},           // a second line of the same order counts its first
        {second, secondLine, 4, "ok"},
        {first, 0, 1, OrderLines::kExceeds},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QString::fromUtf8(c.expected), save(c.orden, line(1, c.cantidad, c.linea)))
            << "order " << c.orden << " line " << c.linea << " quantity " << c.cantidad;
    // Requisition 2 and the other company's requisition 1 are limits of their own.
    EXPECT_EQ("ok", save(order(2), line(1, 3)));
    // The refused new lines were never inserted: the first order still has only its one line of
    // item 1.
    EXPECT_EQ(
        1, scalar("SELECT COUNT(*) FROM ORDENCOMPRADETALLE WHERE CONSECUTIVO = ? AND PRODUCTO = 1", {first})
               .toInt());
    // 6 on the first order + 4 on the second = the full 10.
    EXPECT_DOUBLE_EQ(10, OrderLines(s()).alreadyOrdered(QStringLiteral("01"), 1, 1));
}

TEST_F(OrderRules, LoadingTakesWhatIsLeftAndLoadingAgainAddsNothing) {
    const int first = order();
    EXPECT_EQ("ok", save(first, line(1, 6)));
    EXPECT_EQ("ok", save(first, line(2, 5))); // item 2 fully covered
    const int second = order();
    // Item 2's 5 are already fully ordered, so only items 1 and 3 still have quantity left to
    // load.
    const RequisitionLoad load = OrderLines(s()).loadRequisition(QStringLiteral("01"), second);
    EXPECT_EQ(2, load.added);
    EXPECT_TRUE(load.refused.isEmpty());
    const auto lines = OrderLines(s()).lines(QStringLiteral("01"), second);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(1, lines[0].producto);
    EXPECT_DOUBLE_EQ(4, lines[0].cantidad);
    // The loaded line takes the requisition's price, 1.25, so 4 x 1.25 = 5.
    EXPECT_DOUBLE_EQ(5, lines[0].subtotal); // 4 x 1.25
    EXPECT_EQ(3, lines[1].producto);
    EXPECT_DOUBLE_EQ(20, lines[1].cantidad);
    // Loading into either order again finds nothing left, so no duplicate lines appear.
    EXPECT_EQ(0, OrderLines(s()).loadRequisition(QStringLiteral("01"), second).added);
    EXPECT_EQ(0, OrderLines(s()).loadRequisition(QStringLiteral("01"), first).added);
    // Two lines on the first order and two on the second.
    EXPECT_EQ(4, scalar("SELECT COUNT(*) FROM ORDENCOMPRADETALLE").toInt());
    // Item 1's 5 plus item 3's 20 x 80 = 1600.
    EXPECT_DOUBLE_EQ(5 + 1600, Orders(s()).header(QStringLiteral("01"), second)->totals.subtotal);
}

// A header save recomputes the order's amounts from its own lines, whatever was stored or shown.
TEST_F(OrderRules, HeaderSaveTotalsThisOrdersLines) {
    const int first = order();
    const int second = order();
    EXPECT_EQ("ok", save(first, line(2, 1)));
    EXPECT_EQ("ok", save(second, line(2, 2)));
    // The stored totals are corrupted on purpose, so the save must recompute them rather than keep
    // them.
    s().execute(QStringLiteral("UPDATE ORDENCOMPRA SET SUBTOTAL = 999999, NETO = 5 WHERE CONSECUTIVO = ?"),
                {first});
    auto h = *Orders(s()).header(QStringLiteral("01"), first);
    h.fletes = 50;
    h.seguros = 0;
    Orders(s()).saveHeader(Orders(s()).actorFor(1), h);
    const auto stored = Orders(s()).header(QStringLiteral("01"), first)->totals;
    // One cable at 1000 gives subtotal 1000, VAT of 19% = 190, and a net of 1000 + 190 + 50
    // freight = 1240.
    EXPECT_DOUBLE_EQ(1000, stored.subtotal);
    EXPECT_DOUBLE_EQ(190, stored.iva);
    EXPECT_DOUBLE_EQ(1240, stored.neto);
    // The second order's two cables stay on its own subtotal and are not added into the first
    // order's.
    EXPECT_DOUBLE_EQ(2000, Orders(s()).header(QStringLiteral("01"), second)->totals.subtotal);
}

TEST_F(OrderRules, HeaderChecksRequisitionSupplierAndTheLinesOfANewRequisition) {
    const int o = order();
    EXPECT_EQ("ok", save(o, line(1, 3)));
    const Orders orders(s());
    const OrderActor actor = orders.actorFor(1);
    struct Case {
        int requisicion;
        double proveedor;
        const char* expected;
    };
    // The cases run in order on one order. Requisition 9 does not exist and 0 is refused the same
    // way. Supplier 999 is not registered. The last case actually moves the order to requisition
    // 2, as the check after the loop confirms.
    const Case cases[] = {
        {9, 860, Orders::kNoRequisition},
        {0, 860, Orders::kNoRequisition},
        {1, 999, Orders::kBadSupplier},
        {2, 860, "ok"}, // requisition 2 holds 3 of item 1: the order's 3 fit
    };
    for (const Case& c : cases) {
        auto h = *orders.header(QStringLiteral("01"), o);
        h.requisicion = c.requisicion;
        h.proveedor = c.proveedor;
        EXPECT_EQ(QString::fromUtf8(c.expected), refusal([&] { Orders(s()).saveHeader(actor, h); }))
            << c.requisicion << " " << c.proveedor;
    }
    EXPECT_EQ(2, orders.header(QStringLiteral("01"), o)->requisicion);
    // Another order already holds requisition 2's 3 units: moving a second one there is refused whole.
    const int other = order();
    EXPECT_EQ("ok", save(other, line(1, 1)));
    auto h = *orders.header(QStringLiteral("01"), other);
    h.requisicion = 2;
    // The changed seller shows that no part of the refused header is written.
    h.vendedor = QStringLiteral("no se guarda");
    EXPECT_EQ(QString::fromUtf8(OrderLines::kExceeds), refusal([&] { Orders(s()).saveHeader(actor, h); }));
    EXPECT_EQ(1, orders.header(QStringLiteral("01"), other)->requisicion);
    EXPECT_TRUE(orders.header(QStringLiteral("01"), other)->vendedor.isEmpty());
    // Creating checks the same.
    OrderHeader bad;
    bad.empresa = QStringLiteral("01");
    bad.requisicion = 1;
    bad.proveedor = 5;
    EXPECT_EQ(QString::fromUtf8(Orders::kBadSupplier), refusal([&] { Orders(s()).create(actor, bad); }));
}

TEST_F(OrderRules, WhoMayOpenTheWindowAndWhatEachStamps) {
    const Orders orders(s());
    // User 2 is a resident, user 6 has no authoriser and user 99 does not exist; all three are
    // refused with the same text.
    EXPECT_EQ(QString::fromUtf8(Orders::kNotAuthorised), refusal([&] { orders.actorFor(2); }));
    EXPECT_EQ(QString::fromUtf8(Orders::kNotAuthorised), refusal([&] { orders.actorFor(6); }));
    EXPECT_EQ(QString::fromUtf8(Orders::kNotAuthorised), refusal([&] { orders.actorFor(99); }));
    // User 7's NIVEL "X" is not refused; it reads as level 0.
    EXPECT_EQ(0, orders.actorFor(7).nivel());

    // Two users one after the other in one process: each stamps its own identity, nothing carries over.
    const int o = order(1, 1);
    auto h = *orders.header(QStringLiteral("01"), o);
    // Creating by user 1 stamps the drafter's CEDULA 1001 and leaves the approval empty.
    EXPECT_DOUBLE_EQ(1001, h.cedulaElabora.toDouble());
    EXPECT_FALSE(h.cedulaAprueba.isValid());
    EXPECT_TRUE(h.fechaElabora.isValid());
    // Saving the header as user 4 adds the approver stamp 1004 and keeps the drafter's 1001.
    Orders(s()).saveHeader(orders.actorFor(4), h);
    h = *orders.header(QStringLiteral("01"), o);
    EXPECT_DOUBLE_EQ(1001, h.cedulaElabora.toDouble());
    EXPECT_DOUBLE_EQ(1004, h.cedulaAprueba.toDouble());
    // A role that is no number stamps nothing.
    const int unstamped = order(1, 7);
    h = *orders.header(QStringLiteral("01"), unstamped);
    EXPECT_FALSE(h.cedulaElabora.isValid());
    Orders(s()).saveHeader(orders.actorFor(7), h);
    EXPECT_FALSE(orders.header(QStringLiteral("01"), unstamped)->cedulaElabora.isValid());
    EXPECT_FALSE(orders.header(QStringLiteral("01"), unstamped)->cedulaAprueba.isValid());
}

TEST_F(OrderRules, ApprovalIsTheApproversAndAllOrNothing) {
    const int o = order();
    Orders orders(s());
    // Users 1 and 7 have levels 1 and 0, neither of which may approve.
    for (int user : {1, 7})
        EXPECT_EQ(QString::fromUtf8(Orders::kCannotApprove),
                  refusal([&] { orders.approve(orders.actorFor(user), QStringLiteral("01"), o); }));
    EXPECT_FALSE(orders.header(QStringLiteral("01"), o)->cedulaAprueba.isValid());

    // The status cannot be written: the stamp written before it goes too.
    s().execute(QStringLiteral("CREATE EXCEPTION E_SIN_CIERRE 'cierre rechazado'"));
    // The trigger raises only when the status is being set to 'C', so the approval's earlier stamp
    // write succeeds before the failure.
    s().execute(QStringLiteral("CREATE TRIGGER T_SIN_CIERRE FOR ORDENCOMPRA BEFORE UPDATE AS BEGIN "
                               "IF (NEW.STATUS = 'C') THEN EXCEPTION E_SIN_CIERRE; END"));
    // A trigger exception surfaces as `db::DbError`, not as a `Refusal`.
    EXPECT_THROW(orders.approve(orders.actorFor(4), QStringLiteral("01"), o), db::DbError);
    auto h = *orders.header(QStringLiteral("01"), o);
    // The approver stamp and date are rolled back together with the failed status.
    EXPECT_FALSE(h.cedulaAprueba.isValid());
    EXPECT_FALSE(h.fechaAprueba.isValid());
    EXPECT_TRUE(h.status.isEmpty());
    s().execute(QStringLiteral("DROP TRIGGER T_SIN_CIERRE"));

    // With the trigger dropped, the same call goes through and writes the stamp, the date and
    // status 'C'.
    orders.approve(orders.actorFor(4), QStringLiteral("01"), o);
    h = *orders.header(QStringLiteral("01"), o);
    EXPECT_DOUBLE_EQ(1004, h.cedulaAprueba.toDouble());
    EXPECT_TRUE(h.fechaAprueba.isValid());
    EXPECT_EQ(QStringLiteral("C"), h.status);
    // Order 77 was never created.
    EXPECT_EQ(QString::fromUtf8(Orders::kNotGenerated),
              refusal([&] { orders.approve(orders.actorFor(4), QStringLiteral("01"), 77); }));
}

TEST_F(OrderRules, PrintStoresTheCompanysHighestOrderNumber) {
    // Company 02's CSCORDEN is set to 40 beforehand so the test can see whether printing in
    // company 01 touches it.
    s().execute(QStringLiteral("UPDATE EMPRESAS SET CSCORDEN = 40 WHERE EMPRESA = '02'"));
    for (int i = 0; i < 3; ++i)
        order(1, 1, QStringLiteral("02"));
    const int first = order();
    const int second = order();
    Orders orders(s());
    // Printing the first order stores the number of the second, the company's highest, not the
    // number of the order being printed.
    orders.preparePrint(orders.actorFor(1), QStringLiteral("01"), first);
    EXPECT_EQ(second, scalar("SELECT CSCORDEN FROM EMPRESAS WHERE EMPRESA = '01'").toInt());
    // Company 02 keeps its 40 even though three orders were created there.
    EXPECT_EQ(40, scalar("SELECT CSCORDEN FROM EMPRESAS WHERE EMPRESA = '02'").toInt());
    // User 4's authoriser has IMPRIMIR 'N'.
    EXPECT_EQ(QString::fromUtf8(Orders::kMayNotPrint),
              refusal([&] { orders.preparePrint(orders.actorFor(4), QStringLiteral("01"), first); }));
}

TEST_F(OrderRules, DeleteTakesTheLinesAndFindNeedsAnOrder) {
    const int o = order();
    EXPECT_EQ("ok", save(o, line(1, 2)));
    EXPECT_EQ("ok", save(o, line(2, 2)));
    const int kept = order();
    EXPECT_EQ("ok", save(kept, line(1, 2)));
    Orders orders(s());
    // Spaces around the typed number are ignored.
    EXPECT_EQ(o, orders.find(QStringLiteral("01"), QStringLiteral(" %1 ").arg(o)));
    orders.remove(QStringLiteral("01"), o);
    EXPECT_EQ(0, scalar("SELECT COUNT(*) FROM ORDENCOMPRADETALLE WHERE CONSECUTIVO = ?", {o}).toInt());
    // Only the kept order's line remains after the delete.
    EXPECT_EQ(1, scalar("SELECT COUNT(*) FROM ORDENCOMPRADETALLE").toInt());
    // Text that is not just a number is refused, including the empty string and a number followed
    // by letters.
    for (const char* typed : {"abc", "", "1x"})
        EXPECT_EQ(QString::fromUtf8(Orders::kNotGenerated),
                  refusal([&] { orders.find(QStringLiteral("01"), QString::fromLatin1(typed)); }));
    EXPECT_EQ(QString::fromUtf8(Orders::kNotGenerated),
              refusal([&] { orders.find(QStringLiteral("01"), QString::number(o)); }));
    // The deleted order's quantity is free again.
    EXPECT_EQ("ok", save(kept, line(1, 8)));
}

} // namespace
