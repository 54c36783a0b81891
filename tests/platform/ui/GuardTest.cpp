// What stops a window's work is shown the same way everywhere, and the wait cursor never stays.

#include "platform/ui/Guard.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <functional>
#include <gtest/gtest.h>
#include <ibase.h>
#include <stdexcept>

namespace {

// Each case runs one piece of work through ui::guard. guard returns true only when the work ends
// without throwing. A Refusal shows its text as given, and a database error shows the engine's
// text. An error carrying isc_unique_key_violation is shown in Spanish with the engine text as
// detail. Any other exception's what() text is wrapped in ui::kInternalError.
TEST(Guard, ShowsEachKindOfStopInSpanishAndReportsWhetherTheWorkEnded) {
    struct Case {
        const char* name;
        std::function<void()> work;
        bool ended;
        QString shown;
    };
    const db::DbError lock(QStringLiteral("lock conflict on no wait transaction"), -901,
                           QStringLiteral("UPDATE X"));
    // The engine's code says what the error means; the user reads it in Spanish.
    const db::DbError duplicate(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"), -803,
                                QStringLiteral("INSERT INTO X"), {isc_unique_key_violation});
    const QString duplicateShown = QStringLiteral(
        "Ya existe un registro con esa clave.\n\nDetalle: violation of PRIMARY or UNIQUE KEY constraint");
    const Case cases[] = {
        {"ends", [] {}, true, QString()},
        {"refusal", [] { throw db::Refusal(QStringLiteral("La cuenta no existe")); }, false,
         QStringLiteral("La cuenta no existe")},
        {"database refusal", [&] { throw db::Refusal(lock); }, false, lock.engineText()},
        {"database error", [&] { throw lock; }, false, lock.engineText()},
        {"database error a user meets", [&] { throw duplicate; }, false, duplicateShown},
        {"database refusal a user meets", [&] { throw db::Refusal(duplicate); }, false, duplicateShown},
        // A fault of the program is never shown as its English text alone.
        {"fault", [] { throw std::logic_error("index out of range"); }, false,
         ui::kInternalError.arg(QStringLiteral("index out of range"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each case keeps one case's messages out of the next.
        ui::ScopedRecordingMessages messages;
        EXPECT_EQ(ui::guard(nullptr, c.work), c.ended);
        // A null QString means no message at all is expected, which is not the same as one empty
        // message.
        EXPECT_EQ(messages->shown, c.shown.isNull() ? QStringList() : QStringList{c.shown});
    }
}

// WaitCursor's destructor runs while the exception unwinds out of the lambda, before guard catches
// it. The override cursor is therefore already removed when guard returns.
TEST(Guard, TheWaitCursorIsRestoredWhenTheWorkFails) {
    ui::ScopedRecordingMessages messages;
    ui::guard(nullptr, [] {
        ui::WaitCursor wait;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        throw db::Refusal(QStringLiteral("No se pudo abrir el archivo"));
    });
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
