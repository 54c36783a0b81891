// The point-of-sale load window, its sales report and parameters, offscreen on the posting fixture
// (company ZC, sales type ZFV that posts, items 1 and 2, customer 900), with the files chosen through
// a recorded file dialog.

#include "accounting/LedgerFixture.h"
#include "movements/ui/DocumentServices.h"
#include "movements/ui/MovementServices.h"
#include "movements/ui/TFrmMovimiento.h"
#include "movements/ui/TFrmQuilpo.h"
#include "movements/ui/TFrmQuilpoEnt.h"
#include "movements/ui/TFrmQuilpoSetup.h"
#include "platform/db/Dataset.h"
#include "platform/db/Session.h"
#include "platform/report/Registry.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Records the posting windows the load opens.
struct RecordingServices : movements::DocumentServices {
    // Keeps each posting request in the order the load asks for it, so the tests can check one
    // request per invoice, e.g. 101 before 102.
    std::vector<movements::PostingRequest> posted;
    // Stores the request and reports success without opening any window, so a load with vouchers
    // shown never blocks on a dialog.
    bool post(const movements::PostingRequest& request, QWidget*) override {
        posted.push_back(request);
        return true;
    }
};

// Each test gets a fresh posting fixture, report registry, temporary folder and message recorder,
// so no state leaks between tests.
class PosLoadWindow : public ::testing::Test {
  protected:
    // Hands out the ledger session through a lambda rather than directly, so the windows fetch it
    // from the fixture only when they post or read vouchers.
    ui::WindowContext context() {
        return {f.inventory(), reports, [this]() -> db::Session& { return f.ledger(); }};
    }
    // Writes the text as UTF-8 under the temporary folder and returns the full path, which the
    // tests queue in `chosen` for the next file dialog.
    QString file(const QString& name, const QString& text) {
        const QString path = dir.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(text.toUtf8());
        return path;
    }
    // The load window on ZC and ZFV, 10/03/2026, choosing the files in `chosen` in turn.
    std::unique_ptr<movements::TFrmQuilpo> window() {
        // The chooser lambda logs each dialog title and returns the next queued path; an empty
        // string stands for a cancelled dialog once the queue runs out.
        auto w = std::make_unique<movements::TFrmQuilpo>(
            context(), services, QStringLiteral("ZC"), nullptr, [this](QWidget*, const QString& title) {
                titles << title;
                return chosen.isEmpty() ? QString() : chosen.takeFirst();
            });
        // Selects ZFV in the document types dataset by exact key, so every load in these tests
        // uses the sales type that posts.
        w->types().locateExact({QStringLiteral("DOCUMENTO")}, {QStringLiteral("ZFV")});
        w->findChild<QDateEdit*>("dtpFecha")->setDate(QDate(2026, 3, 10));
        return w;
    }
    // Returns "(vacía)" when the cell has no item at all, so a missing item is told apart from an
    // item whose text is empty.
    static QString cell(QWidget& w, const char* grid, int row, int column) {
        const auto* item = w.findChild<QTableWidget*>(QString::fromLatin1(grid))->item(row, column);
        return item ? item->text() : QStringLiteral("(vacía)");
    }
    // Counts always run on the inventory database; ledger counts go through `f.ledger()` directly.
    int count(const char* sql) { return f.inventory().scalar(QString::fromLatin1(sql)).toInt(); }

    test::LedgerFixture f;
    report::Registry reports;
    RecordingServices services;
    QTemporaryDir dir;
    QStringList chosen, titles;
    // Records every message the windows show and supplies the queued yes or no answers to their
    // questions.
    ui::ScopedRecordingMessages messages;
};

TEST_F(PosLoadWindow, ARefusedFileShowsItsReasonsAndAGoodOneIsWrittenAndPostedQuietly) {
    auto w = window();
    EXPECT_EQ("Carga Archivos De Quilpo", w->windowTitle());
    EXPECT_EQ("EMPRESA PRUEBA", w->findChild<QLabel*>("lblEmpresa")->text());
    // With vouchers not shown, the load posts on its own and never calls `services.post`, which is
    // checked further down.
    w->findChild<QCheckBox*>("chkMostrarComprobantes")->setChecked(false);
    w->findChild<QLineEdit*>("edtVendedor")->setText("77");

    chosen << file("malo.csv", "101;900;1;2;580;;16\n101;900;99;1;10;;0\n");
    w->findChild<QPushButton*>("btnCargarVentas")->click();
    EXPECT_EQ(QStringList{"Archivo de ventas"}, titles);
    ASSERT_FALSE(messages->shown.isEmpty());
    EXPECT_EQ("No se cargó el archivo de ventas:\nLínea 2 del archivo de ventas: el producto 99 no existe",
              messages->shown.takeLast());
    // Column 2 of the file grid carries each line's reason, and the valid first line keeps it
    // empty.
    EXPECT_EQ("el producto 99 no existe", cell(*w, "grdArchivoVentas", 1, 2));
    EXPECT_EQ("", cell(*w, "grdArchivoVentas", 0, 2));
    EXPECT_EQ(0, count("SELECT COUNT(*) FROM MOVIMIENTO"));

    // Invoice 101 has two lines, for customers 900 and 555, and invoice 102 has one line for 555,
    // which gives 2 invoices, 3 lines and one new customer.
    chosen << file("bueno.csv", "101;900;1;2;580;;16\n101;555;2;1;1000;;0\n102;555;1;1;625;;10\n");
    w->findChild<QPushButton*>("btnCargarVentas")->click();
    // The earlier refusal was taken off the list, so this single-entry list also proves that no
    // other message was shown during the load.
    EXPECT_EQ(QStringList{"Ventas: 2 facturas, 3 líneas, 1 clientes creados\nContabilizadas: 2"},
              messages->shown);
    EXPECT_TRUE(services.posted.empty());
    // One voucher per posted invoice.
    EXPECT_EQ(2, f.ledger().scalar("SELECT COUNT(*) FROM COMPROBANTECONTABLE").toInt());
    auto* invoices = w->findChild<QTableWidget*>("grdFacturas");
    ASSERT_EQ(2, invoices->rowCount());
    // Invoice 102 is on row 0 and 101 on row 1. Row 1's total is 2 × 580 + 1 × 1000 = 2,160.00.
    EXPECT_EQ("102", cell(*w, "grdFacturas", 0, 0));
    EXPECT_EQ("2,160.00", cell(*w, "grdFacturas", 1, 6));
    invoices->selectRow(1);
    EXPECT_EQ(2, w->findChild<QTableWidget*>("grdDetalle")->rowCount());
    // The sold quantity of 2 shows as -2.00, a stock outflow.
    EXPECT_EQ("-2.00", cell(*w, "grdDetalle", 0, 2));

    // Loading it again asks whether to skip the invoices that exist; No writes nothing.
    messages->shown.clear();
    chosen << file("bueno.csv", "101;900;1;2;580;;16\n101;555;2;1;1000;;0\n102;555;1;1;625;;10\n");
    // Answers No to the question about existing invoices, so the reload is dropped and the
    // movement count stays at 2.
    messages->answers = {false};
    w->findChild<QPushButton*>("btnCargarVentas")->click();
    EXPECT_EQ(QStringList{"Ya existen las facturas 101, 102.\n¿Las omitimos y cargamos las demás?"},
              messages->shown);
    EXPECT_EQ(2, count("SELECT COUNT(*) FROM MOVIMIENTO"));
}

// The checkbox keeps its default here, so the load asks the services to post each invoice.
TEST_F(PosLoadWindow, ShownVouchersOpenThePostingWindowPerInvoiceAndReceiptsNumberThePayments) {
    auto w = window();
    // Two invoices for customer 900: 101 with two lines and 102 with one.
    chosen << file("ventas.csv", "101;900;1;2;580;;16\n101;900;2;3;1000;;0\n102;900;1;1;100;;0\n");
    w->findChild<QPushButton*>("btnCargarVentas")->click();
    ASSERT_EQ(2u, services.posted.size());
    EXPECT_EQ(101, services.posted[0].document.consecutivo);
    EXPECT_EQ(102, services.posted[1].document.consecutivo);
    // Each request carries the document type and the sales retention account of the posting setup.
    EXPECT_EQ("ZFV", services.posted[0].document.documento);
    EXPECT_EQ("135515", services.posted[0].cuentaRetencionV);
    EXPECT_FALSE(services.posted[0].costOfSales);

    // Each click takes the next queued file: first 1000, then 500, both paid against invoice 101.
    chosen << file("recaudo.csv", "101;;;;;;1000\n") << file("recaudo2.csv", "101;;;;;;500\n");
    w->findChild<QPushButton*>("btnCargarRecaudo")->click();
    w->findChild<QPushButton*>("btnCargarRecaudo")->click();
    // The message describes only the latest load, one payment of 500.
    EXPECT_EQ("Recaudo: 1 abonos por 500.00", messages->shown.last());
    // Payment items continue numbering across loads (1 then 2) instead of restarting at 1 on the
    // second file.
    EXPECT_EQ(QStringList({"1|1000", "2|500"}), [&] {
        QStringList rows;
        for (const auto& r : f.inventory().all("SELECT ITEM, VALOR FROM MOVIMIENTOABONOS ORDER BY ITEM"))
            rows << r.at(0).toString() + "|" + r.at(1).toString();
        return rows;
    }());
    // Row 1 is 101 because the grid lists 102 first.
    w->findChild<QTableWidget*>("grdFacturas")->selectRow(1); // 101
    EXPECT_EQ(2, w->findChild<QTableWidget*>("grdAbonos")->rowCount());

    // A receipt for an invoice the company does not have is refused, named on its line.
    chosen << file("recaudo3.csv", "101;;;;;;1\n555;;;;;;1\n");
    w->findChild<QPushButton*>("btnCargarRecaudo")->click();
    EXPECT_EQ("la factura 555 no existe en la empresa ZC, documento ZFV", cell(*w, "grdRecaudo", 1, 2));
    EXPECT_EQ(2, count("SELECT COUNT(*) FROM MOVIMIENTOABONOS"));

    // The report lists the part-paid invoice with its balance; the parameters window adds the row.
    movements::TFrmQuilpoSetup setup(context());
    EXPECT_EQ("Parametros", setup.windowTitle());
    setup.findChild<QLineEdit*>("edtDocumentoCargue")->setText("ZFC");
    setup.findChild<QLineEdit*>("edtDocumentoFactura")->setText("ZFV");
    setup.done(QDialog::Accepted);
    EXPECT_EQ(1, count("SELECT COUNT(*) FROM PARAMETROSVENTAS"));
    movements::TFrmQuilpoEnt report(context());
    EXPECT_EQ("Reporte de Viajes", report.windowTitle());
    EXPECT_EQ("ZFV [FACTURA]", report.findChild<QLabel*>("lblDocumentoFactura")->text());
    EXPECT_EQ("ZFC [COMPRA]", report.findChild<QLabel*>("lblDocumentoCargue")->text());
    // Invoice 101 totals 2 × 580 + 3 × 1000 = 4,160.00 and, after payments of 1000 and 500, has
    // 2,660.00 left to pay.
    EXPECT_EQ("4,160.00", cell(report, "grdFacturas", 0, 4));
    EXPECT_EQ("2,660.00", cell(report, "grdFacturas", 0, 5));
    EXPECT_EQ("CLIENTE PRUEBA", cell(report, "grdFacturas", 0, 7));
    // Reading the parameters left the load window's type as it was.
    EXPECT_EQ("ZFV", w->documentType());
}

TEST_F(PosLoadWindow, TheChooserOffersTheLoadOnceInstalledToTheAdministratorAndTypeT) {
    // With the full movement services installed, the load button depends on the user: ADMIN sees
    // it with any type, and other users only with type T.
    movements::MovementServices installed(context());
    const struct {
        const char* name;
        const char* type;
        bool shown;
    } users[] = {{"ADMIN", "1", true}, {"PEDRO", "T", true}, {"PEDRO", "1", false}};
    for (const auto& u : users) {
        movements::TFrmMovimiento chooser(context(), installed, QString::fromLatin1(u.name),
                                          QString::fromLatin1(u.type));
        // The user name and type are streamed into the failure message, so a failing row can be
        // identified.
        EXPECT_EQ(u.shown, !chooser.findChild<QPushButton*>("btnCargaVentas")->isHidden())
            << u.name << u.type;
    }
    // With the recording services, which lack the load, the button stays hidden even for ADMIN
    // with type T.
    movements::TFrmMovimiento notInstalled(context(), services, "ADMIN", "T");
    EXPECT_TRUE(notInstalled.findChild<QPushButton*>("btnCargaVentas")->isHidden());
}

} // namespace
