// The report hub and the summary windows offscreen: the hub's entries, the ones a menu denies, what
// "Ejecuta" opens; what the summary windows print and refuse.

#include "master/reports/MasterReports.h"
#include "platform/report/Registry.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgramDispatcher.h"
#include "reports/InventoryReports.h"
#include "reports/ui/TFrmBajoConsumo.h"
#include "reports/ui/TFrmInformeResumido.h"
#include "reports/ui/TFrmInformesGenerales.h"
#include "reports/ui/TFrmInformesProductosRpt.h"
#include "support/TestDatabase.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh TestDatabase and a registry holding the inventory and master reports.
// What the windows show is recorded in `messages`, and what they print is collected in `printed`,
// so nothing is displayed.
class SummaryWindowsTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    report::Registry registry;
    // The tests read `shown` to see what a window said and fill `answers` beforehand to reply to
    // its questions, one answer per question in the order they are asked.
    ui::ScopedRecordingMessages messages;
    std::vector<std::shared_ptr<const report::ReportData>> printed;

    // Company 01 has no FECHACORTE and company 02 has one. Products 5 and 40 are in group FE,
    // subgroup 1; the issues window's defaults and the item list's two detail rows depend on
    // exactly these two.
    void SetUp() override {
        reports::registerInventoryReports(registry);
        master::registerReports(registry);
        s.execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'SIN CORTE')");
        s.execute(
            "INSERT INTO EMPRESAS (EMPRESA, NOMBRE, FECHACORTE) VALUES ('02', 'CON CORTE', '2026-03-31')");
        for (int p : {5, 40})
            s.execute("INSERT INTO PRODUCTOS (PRODUCTO, CODIGO, GRUPO, SUBGRUPO, NOMBRE, UNIDAD) "
                      "VALUES (?, ?, 'FE', 1, 'TORNILLO', 'UN')",
                      {p, QStringLiteral("C-%1").arg(p)});
    }
    ui::WindowContext context() { return {s, registry}; }
    // Printing only appends the report data and ignores the parent widget, so tests check the
    // report's name and parameters instead of a preview.
    reports::ReportOutput capture() {
        return [this](std::shared_ptr<const report::ReportData> data, QWidget*) { printed.push_back(data); };
    }
    // A missing widget is reported by name as a non-fatal failure, and findChild's result is
    // returned.
    template <typename T> static T* child(QWidget& w, const QString& name) {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(nullptr, c) << name.toStdString();
        return c;
    }
};

// The dispatcher knows programs 207 and 209 only. The permission callback passed to the hub
// refuses 205 and 209.
TEST_F(SummaryWindowsTest, TheHubOffersItsEntriesAndOpensThemThroughTheDispatcher) {
    ui::ProgramDispatcher programs;
    std::vector<int> opened;
    for (int n : {207, 209})
        programs.add(n, [&opened, n](QWidget*) { opened.push_back(n); });
    // The menu denies 205 and 209.
    reports::TFrmInformesGenerales hub(programs, [](int p) { return p != 205 && p != 209; });
    EXPECT_EQ(QStringLiteral("INFORMES GENERALES"), hub.windowTitle());
    QStringList shown;
    for (QRadioButton* r : hub.findChildren<QRadioButton*>())
        shown << r->text();
    // The unrestricted hub below shows 15 entries, so here the two denied programs remove their
    // two entries; the two captions checked next are absent.
    EXPECT_EQ(13, shown.size());
    EXPECT_FALSE(shown.contains(QStringLiteral("Saldos de Almacen")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Salidas de Almacen Resumidas por Centros de Costo")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Anular Ordenes de Compra")));

    // This checks the radio button whose caption matches and then clicks Ejecuta. If no caption
    // matches, the previously checked entry stays selected.
    const auto choose = [&](const QString& caption) {
        for (QRadioButton* r : hub.findChildren<QRadioButton*>())
            if (r->text() == caption) r->setChecked(true);
        QTest::mouseClick(child<QPushButton>(hub, QStringLiteral("btnEjecuta")), Qt::LeftButton);
    };
    choose(QStringLiteral("Productos Bajo Consumo"));
    EXPECT_EQ(std::vector<int>{207}, opened);
    EXPECT_TRUE(messages->shown.isEmpty());
    choose(QStringLiteral("Anular Ordenes de Compra"));                // not in this installation yet
    choose(QStringLiteral("Listar Consumos Directos a Contabilidad")); // no window registered
    // Both choices end in kNotInstalled. The annulment has no call supplied, and the consumption
    // listing has no program in the dispatcher, so `opened` stays unchanged.
    EXPECT_EQ((QStringList{ui::kNotInstalled, ui::kNotInstalled}), messages->shown);
    EXPECT_EQ(std::vector<int>{207}, opened);

    // With the purchasing windows installed: the annulment through its call, the pending orders by
    // their program.
    programs.add(203, [&opened](QWidget*) { opened.push_back(203); });
    int annulments = 0;
    // The fourth argument is the annulment call. With it, the annulment runs directly, while the
    // pending orders go through program 203, which was just added.
    reports::TFrmInformesGenerales everything(
        programs, [](int) { return true; }, nullptr, [&annulments](QWidget*) { ++annulments; });
    EXPECT_EQ(15, everything.findChildren<QRadioButton*>().size());
    const auto chooseIn = [&](const QString& caption) {
        for (QRadioButton* r : everything.findChildren<QRadioButton*>())
            if (r->text() == caption) r->setChecked(true);
        QTest::mouseClick(child<QPushButton>(everything, QStringLiteral("btnEjecuta")), Qt::LeftButton);
    };
    chooseIn(QStringLiteral("Anular Ordenes de Compra"));
    chooseIn(QStringLiteral("Ordenes de Compra pendientes"));
    EXPECT_EQ(1, annulments);
    EXPECT_EQ((std::vector<int>{207, 203}), opened);
    // The count is still 2 from before, so neither choice here showed a message.
    EXPECT_EQ(2, messages->shown.size());
}

TEST_F(SummaryWindowsTest, TheSlowMoverWindowNamesABadFieldAndTheCompanyWithoutCutOff) {
    reports::TFrmBajoConsumo w(context(), nullptr, capture());
    EXPECT_EQ(QStringLiteral("Bajo Consumo"), w.windowTitle());
    QLineEdit* first = child<QLineEdit>(w, QStringLiteral("edtProductoI"));
    // "1x" is not an integer, so the window refuses with a message naming Producto Inicial before
    // it looks at any company.
    first->setText(QStringLiteral("1x"));
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btnDias")), Qt::LeftButton);
    ASSERT_EQ(1, messages->shown.size());
    EXPECT_TRUE(messages->shown[0].startsWith(QStringLiteral("Producto Inicial debe ser un número entero")))
        << messages->shown[0].toStdString();
    first->setText(QStringLiteral("1"));
    // With a valid field the run reaches company 01, which has no FECHACORTE. The window shows the
    // cut-off message and prints nothing.
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btnDias")), Qt::LeftButton); // company 01
    EXPECT_TRUE(printed.empty());
    ASSERT_EQ(2, messages->shown.size());
    EXPECT_TRUE(messages->shown[1].contains(QStringLiteral("La empresa no tiene fecha de corte")));
}

TEST_F(SummaryWindowsTest, TheIssuesWindowDefaultsToTheFirstAndLastItem) {
    reports::TFrmInformeSalidas w(context(), nullptr, capture());
    // The range defaults to the lowest and highest PRODUCTO in PRODUCTOS, which SetUp made 5 and
    // 40.
    EXPECT_EQ(QStringLiteral("5"), child<QLineEdit>(w, QStringLiteral("edtProductoI"))->text());
    EXPECT_EQ(QStringLiteral("40"), child<QLineEdit>(w, QStringLiteral("edtProductoF"))->text());
    child<QRadioButton>(w, QStringLiteral("rbNoTotalizar"))->setChecked(true);
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btnImprimir")), Qt::LeftButton);
    // On failure, the shown messages are streamed so a refusal explains why nothing printed.
    ASSERT_EQ(1u, printed.size()) << messages->shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QStringLiteral("N"), printed[0]->parameters().value(QStringLiteral("TOTALIZAR")).toString());
    // ORDEN keeps its default because no ordering option was touched.
    EXPECT_EQ(QStringLiteral("#"), printed[0]->parameters().value(QStringLiteral("ORDEN")).toString());
}

TEST_F(SummaryWindowsTest, TheItemListsAskForPrices) {
    reports::TFrmInformesProductosRpt w(context(), nullptr, capture());
    // The first price question, from btnSubGrupo, is answered yes (PRECIOS S). The second, from
    // btnProducto, is answered no (PRECIOS N).
    messages->answers = {true, false};
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btnSubGrupo")), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btnProducto")), Qt::LeftButton);
    ASSERT_EQ(2u, printed.size());
    EXPECT_EQ(QStringLiteral("productos-grupo"), printed[0]->definition().name);
    EXPECT_EQ(QStringLiteral("S"), printed[0]->parameters().value(QStringLiteral("PRECIOS")).toString());
    EXPECT_EQ(QStringLiteral("productos"), printed[1]->definition().name);
    EXPECT_EQ(QStringLiteral("N"), printed[1]->parameters().value(QStringLiteral("PRECIOS")).toString());
    // There are two detail rows, one for each product inserted in SetUp.
    EXPECT_EQ(2, printed[1]->detailCount());
}

} // namespace
