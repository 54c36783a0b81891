// Two workstations drawing cash-receipt numbers at once in one ledger on the test server.

#include "accounting/CashReceipt.h"
#include "platform/db/Session.h"
#include "schema/LedgerSchema.h"
#include "support/TestDatabase.h"

#include <QUuid>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace {

class LedgerServer : public ::testing::Test {
  protected:
    db::ConnectionParams params;
    std::unique_ptr<db::Session> s;

    // Each run creates its own database file on the server, named with a fresh UUID so that runs
    // cannot meet in one file, and brings it up to the ledger schema.
    void SetUp() override {
        const QString server = test::testServer();
        // Without a configured server the test is skipped before any database is created.
        if (server.isEmpty()) GTEST_SKIP() << "ALMACEN_TEST_SERVER not set";
        params.database = server + QLatin1Char(':') + test::serverDataDir() +
                          QStringLiteral("/contabilidad-") + QUuid::createUuid().toString(QUuid::Id128) +
                          QStringLiteral(".fdb");
        params.password = qEnvironmentVariable("ALMACEN_TEST_PASSWORD", QStringLiteral("vorbantel"));
        s = db::Session::create(params);
        schema::ledgerUpgrader().upgrade(*s);
    }
    void TearDown() override {
        // `s` is still empty when SetUp skipped, so there is nothing to drop.
        if (s) s->dropDatabase();
    }
};

// Both stations write 40 receipts from the same offer at once, each on its own session.
TEST_F(LedgerServer, TwoWorkstationsDrawingReceiptNumbersNeverTakeTheSameOne) {
    constexpr int perStation = 40;
    accounting::ReceiptOffer offer;
    offer.tipoDocumento = QStringLiteral("FV");
    offer.compania = QStringLiteral("01");
    offer.tipo = QStringLiteral("RC");
    offer.fecha = offer.vencimiento = QDateTime(QDate(2026, 3, 10), QTime());
    offer.valor = 1190;
    offer.detalle = QStringLiteral("CANCELA CLIENTE");
    offer.documento = QStringLiteral("FV1");
    offer.cuentaVentas = QStringLiteral("130505");
    offer.cuentaRecibo = QStringLiteral("110505");
    std::vector<int> numbers[2];
    std::string failure[2];
    auto station = [&](int k) {
        try {
            auto session = db::Session::attach(params);
            accounting::ReceiptOffer mine = offer;
            // Station 0 writes value 1 and station 1 writes value 2, so each stored receipt shows
            // which station wrote it.
            mine.valor = k + 1;
            for (int i = 0; i < perStation; ++i)
                numbers[k].push_back(accounting::CashReceipt::write(*session, mine, std::nullopt, false));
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
    // 80 distinct numbers means no number was handed to both stations.
    EXPECT_EQ(size_t(2 * perStation), all.size());
    // Every receipt kept its own rows: none was deleted or overwritten by the other station.
    EXPECT_EQ(2 * perStation, s->scalar("SELECT COUNT(*) FROM RC").toInt());
    EXPECT_EQ(perStation, s->scalar("SELECT COUNT(*) FROM RC WHERE VALOR = 1").toInt());
    // Two accounting entries per receipt: 2 × 80 = 160.
    EXPECT_EQ(4 * perStation, s->scalar("SELECT COUNT(*) FROM MOVIMIENTOCONTABLE").toInt());
    // Each number a station was given must point to a row carrying that station's value.
    for (int k = 0; k < 2; ++k)
        for (const int n : numbers[k])
            EXPECT_EQ(double(k + 1),
                      s->scalar("SELECT VALOR FROM RC WHERE NUMERORECIBOCAJA = ?", {n}).toDouble())
                << n;
}

} // namespace
