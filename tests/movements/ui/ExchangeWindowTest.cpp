// Program 801 offscreen: what a skip lists, the question before a deletion, the exchange that cannot be
// opened, and the listing of the orders sent.

#include "movements/ui/TFrmCopiarMovimiento.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportData.h"
#include "platform/ui/Messages.h"
#include "support/ProgramContext.h"
#include "support/TestDatabase.h"
#include "support/TestExchange.h"
#include "support/Widgets.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using movements::TFrmCopiarMovimiento;

// Finds a child by objectName and records a failure naming the widget when it is absent. The
// pointer is returned either way.
template <typename T> T* child(QWidget& w, const char* name) {
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(nullptr, found) << name;
    return found;
}

// office and branch are two local databases, each seeded with company 01 and document EA. Only
// office holds purchase orders 10 to 12. exchange is a third database, which the window opens
// afresh through the factory passed to it.
class ExchangeWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        for (db::Session* s : {&office.session(), &branch.session()}) {
            s->execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'FERRETERIA CENTRAL')");
            s->execute("INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE) VALUES ('EA', 'ENTRADA')");
        }
        for (int n = 10; n <= 12; ++n)
            office.session().execute("INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, NETO) "
                                     "VALUES ('01', ?, 900, 50)",
                                     {n});
    }
    // The factory opens a new session on the exchange each time it is called. The last argument
    // takes each listing instead of showing it, so the test can count the listings. The range is
    // set to 10–12, the orders the fixture seeds.
    std::unique_ptr<TFrmCopiarMovimiento> window(test::TestDatabase& local) {
        auto w = std::make_unique<TFrmCopiarMovimiento>(
            test::windowContext(local.session()), [this] { return db::Session::attach(exchange.params()); },
            nullptr,
            [this](std::shared_ptr<const report::ReportData> data, QWidget*) { listings.push_back(data); });
        child<QLineEdit>(*w, "edtInicial")->setText("10");
        child<QLineEdit>(*w, "edtFinal")->setText("12");
        return w;
    }

    test::TestDatabase office;
    test::TestDatabase branch;
    test::TestExchange exchange;
    // Records every message shown and answers questions from a queue the test sets. In the first
    // click of each test below, a question asked with nothing queued leaves the exchange as it
    // was.
    ui::ScopedRecordingMessages messages;
    std::vector<std::shared_ptr<const report::ReportData>> listings;
};

// Sending first asks before clearing the exchange's order tables, and with no answer queued
// nothing is sent. Answered yes, all three orders go out and one listing of three details is
// produced. The branch then receives twice: the second time each order already there is skipped
// whole, and the count stays 3.
TEST_F(ExchangeWindow, SendingAsksListsAndReceivingTwiceSkipsWholeOrders) {
    auto head = window(office);
    EXPECT_EQ(QStringLiteral("Copiar Datos"), head->windowTitle());
    child<QPushButton>(*head, "btnEnviarOrdenes")->click();
    // The question names what goes; answered No, nothing is sent.
    ASSERT_EQ(1, messages->shown.size());
    // The counts are 0 because the exchange holds no orders yet; the question lists the detail
    // table before the header table.
    EXPECT_TRUE(messages->shown[0].startsWith(
        "Se borrarán de la base de datos de intercambio:\nORDENCOMPRADETALLE: 0 "
        "registros\nORDENCOMPRA: 0 registros"))
        << messages->shown[0].toStdString();
    EXPECT_TRUE(listings.empty());
    EXPECT_EQ(0, exchange.session().scalar("SELECT COUNT(*) FROM ORDENCOMPRA").toInt());

    messages->answers = {true};
    child<QPushButton>(*head, "btnEnviarOrdenes")->click();
    ASSERT_EQ(1u, listings.size()) << messages->shown.join('\n').toStdString();
    EXPECT_EQ(3, listings.back()->detailCount());
    EXPECT_TRUE(head->outcome().contains("ORDENCOMPRA: 3 copiados, 0 omitidos"));

    auto at = window(branch);
    child<QPushButton>(*at, "btnRecibirOrdenes")->click();
    child<QPushButton>(*at, "btnRecibirOrdenes")->click();
    EXPECT_TRUE(at->outcome().startsWith("Omitido: ORDENCOMPRA 01 10 ya existe en el destino\n"))
        << at->outcome().toStdString();
    EXPECT_EQ(3, branch.session().scalar("SELECT COUNT(*) FROM ORDENCOMPRA").toInt());
}

// The question counts what is to be deleted, 0 lines and 1 header here. A yes deletes it and
// reports the count. A window whose factory throws a connection error (-902) shows the
// database-not-found message instead of failing.
TEST_F(ExchangeWindow, BorrarAsksNamingWhatGoesAndAnUnreachableExchangeChangesNothing) {
    exchange.session().execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) "
                               "VALUES ('01', 'EA', 1, 1)");
    auto w = window(branch);
    child<QPushButton>(*w, "btnBorrar")->click();
    ASSERT_EQ(1, messages->shown.size());
    EXPECT_TRUE(messages->shown[0].contains("MOVIMIENTODETALLE: 0 registros\nMOVIMIENTO: 1 registros"))
        << messages->shown[0].toStdString();
    EXPECT_EQ(1, exchange.session().scalar("SELECT COUNT(*) FROM MOVIMIENTO").toInt());
    messages->answers = {true};
    child<QPushButton>(*w, "btnBorrar")->click();
    EXPECT_EQ(0, exchange.session().scalar("SELECT COUNT(*) FROM MOVIMIENTO").toInt());
    EXPECT_TRUE(w->outcome().contains("MOVIMIENTO: 1 borrados"));

    TFrmCopiarMovimiento lost(test::windowContext(branch.session()), []() -> std::unique_ptr<db::Session> {
        throw db::DbError("I/O error during open", -902, {});
    });
    messages->shown.clear();
    child<QPushButton>(lost, "btnRecibirMovimiento")->click();
    ASSERT_EQ(1, messages->shown.size());
    EXPECT_TRUE(
        messages->shown[0].startsWith("La Base de datos No encontrada (Revisar o arreglar EL DBADMIN panel "
                                      "de control del WINDOWS"));
    // A bad range is told before the exchange is even opened.
    child<QLineEdit>(lost, "edtInicial")->setText("uno");
    // edtInicial holds "uno", which is not an integer, so the range error is shown before the
    // throwing factory is called.
    child<QPushButton>(lost, "btnRecibirMovimiento")->click();
    ASSERT_EQ(2, messages->shown.size());
    EXPECT_TRUE(messages->shown[1].startsWith("El Número Inicial debe ser un número entero"));
}

} // namespace
