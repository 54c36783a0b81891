// Qt's standard buttons speak Spanish once the translation is installed, as the program does at start.

#include "platform/ui/QtTranslation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

TEST(QtTranslation, ConfirmationsAndDialogsAnswerInSpanish) {
    QCoreApplication& application = *QCoreApplication::instance();
    ASSERT_TRUE(ui::QtTranslation::installSpanish(application)) << "qtbase_es.qm is not installed";

    QMessageBox question(QMessageBox::Question, QStringLiteral("Almacen"),
                         QStringLiteral("Esta seguro(a) que desea Salir?"),
                         QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(question.button(QMessageBox::Yes)->text().toStdString(), "&Sí");
    EXPECT_EQ(question.button(QMessageBox::No)->text().toStdString(), "&No");
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().toStdString(), "Cancelar");

    // The other tests of this program keep Qt's own texts.
    for (QTranslator* t : application.findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

} // namespace
