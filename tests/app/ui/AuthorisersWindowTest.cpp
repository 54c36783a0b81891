// The authorisers' window over POSCAJEROS: the user code stored as requisitions look it up, and the
// columns without a field kept as stored.

#include "app/ui/TFrmCajeros.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Messages.h"
#include "support/ProgramContext.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QLineEdit* edit(app::TFrmCajeros& w, const char* column) {
    return qobject_cast<QLineEdit*>(w.fieldWidget(QString::fromLatin1(column)));
}

TEST(TFrmCajeros, TheUserCodeMustBeAnExistingUserStoredAsPlainText) {
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    s.execute("INSERT INTO USUARIOS (CODIGO, NOMBRE) VALUES (7, 'DIRECTOR')");
    s.execute("INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE, NIVEL, CAJA, IMPRIMIR, COBRA, CAMBIAPRECIO) "
              "VALUES (100, 'ANA', '7', '4', 3, 'S', 'S', 'N')");
    app::TFrmCajeros w(test::windowContext(s));
    EXPECT_EQ("Autoriza Requisiciones y Ordenes de Compra", w.windowTitle());
    ui::ScopedRecordingMessages messages;

    // A change keeps NIVEL, CAJA, COBRA and CAMBIAPRECIO as stored.
    ASSERT_TRUE(edit(w, "NOMBRE"));
    edit(w, "NOMBRE")->clear();
    QTest::keyClicks(edit(w, "NOMBRE"), QStringLiteral("ANA MARIA"));
    ASSERT_TRUE(w.post()) << messages->shown.join(QLatin1Char('|')).toStdString();
    auto row =
        s.first("SELECT NOMBRE, CLAVE, NIVEL, CAJA, COBRA, CAMBIAPRECIO FROM POSCAJEROS WHERE CEDULA = 100");
    EXPECT_EQ((QVariantList{"ANA MARIA", "7", "4", 3.0, "S", "N"}),
              QVariantList(row->values().begin(), row->values().end()));

    // Codes that name no user are refused and nothing is written.
    for (const char* typed : {"99", "siete"}) {
        SCOPED_TRACE(typed);
        w.startEdit();
        edit(w, "CLAVE")->clear();
        QTest::keyClicks(edit(w, "CLAVE"), QString::fromLatin1(typed));
        messages->shown.clear();
        EXPECT_FALSE(w.post());
        EXPECT_EQ(1, messages->shown.size());
        w.cancel();
        EXPECT_EQ("7", s.scalar("SELECT CLAVE FROM POSCAJEROS WHERE CEDULA = 100").toString());
    }

    // A new authoriser: the code typed with blanks and leading zeros is stored plain.
    w.startInsert();
    QTest::keyClicks(edit(w, "CEDULA"), QStringLiteral("200"));
    QTest::keyClicks(edit(w, "NOMBRE"), QStringLiteral("LUIS"));
    QTest::keyClicks(edit(w, "CLAVE"), QStringLiteral(" 007"));
    auto* print = qobject_cast<QComboBox*>(w.fieldWidget(QStringLiteral("IMPRIMIR")));
    ASSERT_TRUE(print);
    print->setCurrentIndex(print->findText(QStringLiteral("No")));
    ASSERT_TRUE(w.post()) << messages->shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ("7", s.scalar("SELECT CLAVE FROM POSCAJEROS WHERE CEDULA = 200").toString());
    EXPECT_EQ("N", s.scalar("SELECT IMPRIMIR FROM POSCAJEROS WHERE CEDULA = 200").toString());
}

} // namespace
