// The program's application object. These tests make their own app::Application, as main() does,
// instead of the plain QApplication of the other window tests.

#include "app/ui/Application.h"
#include "platform/db/DbError.h"
#include "platform/ui/Messages.h"
#include "support/Widgets.h"

#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Throws what it is told to when it receives a posted event.
class Faulty : public QObject {
  public:
    static constexpr QEvent::Type kFault = QEvent::User;
    static constexpr QEvent::Type kRefusal = QEvent::Type(QEvent::User + 1);

  protected:
    bool event(QEvent* e) override {
        if (e->type() == kFault) throw std::logic_error("fila sin clave");
        if (e->type() == kRefusal)
            throw db::DbError(QStringLiteral("connection shutdown"), -902, QStringLiteral("SELECT 1"));
        return QObject::event(e);
    }
};

// Whatever an event handler lets escape is shown as ui::guard shows it, and the event loop goes on.
TEST(Application, WhatAnEventHandlerLetsEscapeIsShownAndTheProgramGoesOn) {
    ui::ScopedRecordingMessages messages;
    Faulty faulty;
    QCoreApplication::postEvent(&faulty, new QEvent(Faulty::kFault));
    QCoreApplication::postEvent(&faulty, new QEvent(Faulty::kRefusal));
    bool after = false;
    QTimer::singleShot(0, [&after] { after = true; });
    QCoreApplication::processEvents();
    EXPECT_EQ(messages->shown, (QStringList{ui::kInternalError.arg(QStringLiteral("fila sin clave")),
                                            QStringLiteral("connection shutdown")}));
    EXPECT_TRUE(after);

    // A button of a modal window whose work faults: told, and the window stays open for the user.
    messages->shown.clear();
    QDialog window;
    auto* button = new QPushButton(QStringLiteral("Grabar"), &window);
    button->setObjectName(QStringLiteral("btnGrabar"));
    QObject::connect(button, &QPushButton::clicked, [] { throw std::out_of_range("columna 12"); });
    bool stayed = false;
    EXPECT_EQ(QDialog::Accepted, test::execWith(window, [&stayed](QDialog& d) {
                  test::click(d, "btnGrabar");
                  stayed = d.isVisible();
                  d.accept();
              }));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(messages->shown, QStringList{ui::kInternalError.arg(QStringLiteral("columna 12"))});
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app::Application application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
