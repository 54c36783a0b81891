// Two workstations drawing up requisitions of one company at the same moment: every requisition is
// saved, no number is used twice, and each one's lines are numbered from 1.

#include "purchasing/Requisitions.h"
#include "support/ServerDatabase.h"

#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace {

using RequisitionsServer = test::ServerDatabaseTest;

// Both stations create 30 requisitions each, at the same time, each on its own session.
TEST_F(RequisitionsServer, ConcurrentNumberingNeverDuplicates) {
    for (const char* sql : {
             "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'Obras')",
             "INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('G1', 'Cementos')",
             "INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES ('UN', 'Unidad')",
             "INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, EMPRESA, PRESUPUESTO) VALUES ('100', 'Torre', "
             "'01', 1)",
             "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD) "
             "VALUES ('C-1', 'G1', 1, 1, 'Cemento', 'UN', 10)",
             "INSERT INTO USUARIOS (CODIGO, NOMBRE, ACTIVO) VALUES (1, 'ELABORA', '1')",
             "INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE) VALUES (1001, 'Ana', '1')",
         })
        s->execute(QString::fromLatin1(sql));
    constexpr int perStation = 30;
    std::vector<int> numbers[2];
    std::string failure[2];
    auto station = [&](int k) {
        try {
            auto session = db::Session::attach(params);
            purchasing::Requisitions r(*session);
            purchasing::RequisitionHeader h;
            h.empresa = QStringLiteral("01");
            h.centroCosto = QStringLiteral("100");
            purchasing::LineInput line;
            line.producto = 1;
            line.cantidad = 1;
            // Every requisition gets two identical lines of one unit of item 1, and `create`
            // returns its number.
            for (int i = 0; i < perStation; ++i)
                numbers[k].push_back(r.create(1, h, {line, line}));
        } catch (const std::exception& e) {
            failure[k] = e.what();
        }
    };
    std::thread a(station, 0), b(station, 1);
    a.join();
    b.join();
    EXPECT_EQ("", failure[0]);
    EXPECT_EQ("", failure[1]);
    std::set<int> all(numbers[0].begin(), numbers[0].end());
    all.insert(numbers[1].begin(), numbers[1].end());
    // 60 distinct numbers means no number was used twice.
    EXPECT_EQ(size_t(2 * perStation), all.size());
    EXPECT_EQ(2 * perStation, s->scalar("SELECT COUNT(*) FROM COMITECOMPRAS").toInt());
    EXPECT_EQ(2 * perStation, s->scalar("SELECT COUNT(*) FROM COMITECOMPRASDETALLE WHERE LINEA = 2").toInt());
}

} // namespace
