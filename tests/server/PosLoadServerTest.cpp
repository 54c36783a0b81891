// Two workstations loading the same point-of-sale sales file through a Firebird server at once.

#include "movements/PosSalesLoad.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "support/ServerDatabase.h"

#include <QSet>
#include <gtest/gtest.h>
#include <thread>

namespace {

using ServerPos = test::ServerDatabaseTest;

// Whoever writes an invoice first keeps it; the other station meets it (a lock or the key), stops and
// says so. Every invoice ends written once, with its own lines and the totals of them.
TEST_F(ServerPos, OneFileFromTwoWorkstationsWritesEachInvoiceOnce) {
    for (const char* sql : {
             "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'UNO')",
             "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, CUENTAS) VALUES ('FP', 'VENTA "
             "POS', "
             "'R', 'V', 'N')",
             "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD) VALUES ('1', '01', 1, 1, "
             "'UN')",
             "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD) VALUES ('2', '01', 1, 2, "
             "'UN')",
         })
        s->execute(QString::fromLatin1(sql));
    constexpr int kInvoices = 600, kLines = 3;
    QString text;
    for (int f = 1; f <= kInvoices; ++f)
        for (int l = 1; l <= kLines; ++l)
            text += QStringLiteral("%1;%2;%3;%4;100;;19\n").arg(f).arg(7000 + f % 10).arg(l % 2 + 1).arg(l);
    const auto file = movements::PosFiles::lines(text);

    struct Station {
        std::vector<int> written;
        QString failure;
        std::string fault;
    } stations[2];
    auto run = [&](Station& st) {
        try {
            auto session = db::Session::attach(params);
            movements::PosSalesOptions o;
            o.empresa = QStringLiteral("01");
            o.documento = QStringLiteral("FP");
            o.post = false;
            try {
                const auto r = movements::PosSalesLoad::load(*session, file, o, nullptr);
                for (const auto& i : r.invoices)
                    st.written.push_back(i.factura);
                st.failure = r.failure;
            } catch (const db::Refusal& r) { // the other station committed first: "ya existe"
                st.failure = r.text();
            }
        } catch (const std::exception& e) {
            st.fault = e.what();
        }
    };
    std::thread a(run, std::ref(stations[0])), b(run, std::ref(stations[1]));
    a.join();
    b.join();
    ASSERT_EQ("", stations[0].fault);
    ASSERT_EQ("", stations[1].fault);

    QSet<int> written;
    for (const Station& st : stations)
        for (int f : st.written) {
            EXPECT_FALSE(written.contains(f)) << "invoice " << f << " written twice";
            written.insert(f);
        }
    EXPECT_EQ(kInvoices, written.size())
        << stations[0].failure.toStdString() << " / " << stations[1].failure.toStdString();
    EXPECT_EQ(kInvoices, s->scalar("SELECT COUNT(*) FROM MOVIMIENTO").toInt());
    EXPECT_EQ(kInvoices * kLines, s->scalar("SELECT COUNT(*) FROM MOVIMIENTODETALLE").toInt());
    // Every header holds its own lines' totals.
    EXPECT_EQ(0,
              s->scalar("SELECT COUNT(*) FROM MOVIMIENTO M WHERE M.SUBTOTAL <> (SELECT SUM(D.SUBTOTAL) "
                        "FROM MOVIMIENTODETALLE D WHERE D.EMPRESA = M.EMPRESA AND D.DOCUMENTO = M.DOCUMENTO "
                        "AND D.CONSECUTIVO = M.CONSECUTIVO) OR M.NETO <> M.SUBTOTAL + M.IVA")
                  .toInt());
    EXPECT_EQ(10, s->scalar("SELECT COUNT(*) FROM PROVEEDORES WHERE NOMBRE = 'CREADO POS'").toInt());
}

} // namespace
