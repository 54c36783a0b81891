// Two workstations ordering against one requisition at the same moment: the requisition's row is
// locked while each line is checked and written, so together they never order more than it holds,
// and both go through when their lines fit.

#include "platform/db/Refusal.h"
#include "purchasing/OrderLines.h"
#include "purchasing/Orders.h"
#include "support/ServerDatabase.h"

#include <gtest/gtest.h>
#include <latch>
#include <thread>

namespace {

using OrdersServer = test::ServerDatabaseTest;

TEST_F(OrdersServer, TwoWorkstationsNeverOrderMoreThanTheRequisition) {
    for (const char* sql : {
             "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'Obras')",
             "INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('G1', 'Ferreteria')",
             "INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES ('UN', 'Unidad')",
             "INSERT INTO PROVEEDORES (NIT, NOMBRE) VALUES (860, 'Aceros')",
             "INSERT INTO USUARIOS (CODIGO, NOMBRE, ACTIVO) VALUES (1, 'ELABORA', '1')",
             "INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE, NIVEL) VALUES (1001, 'Ana', '1', '1')",
             "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO) VALUES ('01', 1)",
         })
        s->execute(QString::fromLatin1(sql));
    // Items 1 to 30 are asked for once: the two workstations race for each. Items 31 to 45 are asked
    // for twice: both get theirs.
    constexpr int scarce = 30, items = 45;
    for (int p = 1; p <= items; ++p) {
        s->execute(QStringLiteral("INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, "
                                  "VALORUNIDAD) VALUES (?, 'G1', 1, ?, ?, 'UN', 10)"),
                   {QStringLiteral("P-%1").arg(p), p, QStringLiteral("Item %1").arg(p)});
        s->execute(QStringLiteral("INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, "
                                  "CANTIDAD) VALUES ('01', 1, ?, ?, ?)"),
                   {p, p, p <= scarce ? 1 : 2});
    }
    int saved[2] = {0, 0};
    int exceeded[2] = {0, 0};
    std::string failure[2];
    std::latch ready(2); // both attached with their order, so that their saves overlap
    auto station = [&](int k) {
        bool arrived = false;
        try {
            auto session = db::Session::attach(params);
            purchasing::Orders orders(*session);
            purchasing::OrderHeader h;
            h.empresa = QStringLiteral("01");
            h.requisicion = 1;
            h.proveedor = 860;
            const int orden = orders.create(orders.actorFor(1), h);
            purchasing::OrderLines lines(*session);
            arrived = true;
            ready.arrive_and_wait();
            for (int producto = 1; producto <= items; ++producto) {
                purchasing::OrderLineInput line;
                line.producto = producto;
                line.cantidad = 1;
                try {
                    lines.save(QStringLiteral("01"), orden, line);
                    ++saved[k];
                } catch (const db::Refusal& r) {
                    if (r.text() != QString::fromUtf8(purchasing::OrderLines::kExceeds)) throw;
                    ++exceeded[k];
                }
            }
        } catch (const std::exception& e) {
            failure[k] = e.what();
            if (!arrived) ready.count_down(); // the other station must not wait for this one
        }
    };
    std::thread a(station, 0), b(station, 1);
    a.join();
    b.join();
    EXPECT_EQ("", failure[0]);
    EXPECT_EQ("", failure[1]);
    EXPECT_EQ(scarce + 2 * (items - scarce), saved[0] + saved[1]);
    EXPECT_EQ(scarce, exceeded[0] + exceeded[1]);
    // No item is ordered beyond its requisition line.
    EXPECT_EQ(0, s->scalar("SELECT COUNT(*) FROM COMITECOMPRASDETALLE R WHERE R.CANTIDAD < "
                           "(SELECT SUM(D.CANTIDAD) FROM ORDENCOMPRADETALLE D WHERE D.PRODUCTO = R.PRODUCTO)")
                     .toInt());
    // Each order's totals are its own lines'.
    EXPECT_EQ(
        0,
        s->scalar("SELECT COUNT(*) FROM ORDENCOMPRA O WHERE O.SUBTOTAL <> (SELECT SUM(D.SUBTOTAL) "
                  "FROM ORDENCOMPRADETALLE D WHERE D.EMPRESA = O.EMPRESA AND D.CONSECUTIVO = O.CONSECUTIVO)")
            .toInt());
}

} // namespace
