// The program's application object and the program itself. These tests make their own
// app::Application, as main() does, instead of the plain QApplication of the other window tests.

#include "app/ui/Application.h"
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/ui/Messages.h"
#include "schema/InventorySchema.h"
#include "support/Widgets.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <csignal>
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

// Whether the process has `file` open (the database engine runs inside it and opens the file itself).
bool holdsOpen(qint64 pid, const QString& file) {
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds.filePath(fd)) == file) return true;
    return false;
}

// The desktop session ends: the program, started on its database and attached, gets SIGTERM and
// ends at once and normally, asking nothing; its database is left as it was. (It used to let the
// database client close its attachment and run on without it.)
TEST(Program, SigtermEndsItNormallyOnceItIsAttached) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = QFileInfo(dir.filePath(QStringLiteral("almacen.fdb"))).absoluteFilePath();
    {
        db::ConnectionParams params;
        params.database = base;
        const auto session = db::Session::create(params);
        schema::inventoryUpgrader().upgrade(*session);
        session->execute(QStringLiteral("INSERT INTO BODEGAS (BODEGA, NOMBRE) VALUES (1, 'Principal')"));
    }
    const QString installation = dir.filePath(QStringLiteral("DireccionBd.txt"));
    {
        QFile f(installation);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("\n\n\n\n\n\n%1\n").arg(base).toUtf8());
    }

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(ALMACEN_EXECUTABLE), {QStringLiteral("--instalacion"), installation});
    ASSERT_TRUE(program.waitForStarted());

    QElapsedTimer waited;
    waited.start();
    const QString canonical = QFileInfo(base).canonicalFilePath();
    while (!holdsOpen(program.processId(), canonical) && program.state() == QProcess::Running &&
           waited.elapsed() < 60000)
        QThread::msleep(50);
    ASSERT_TRUE(holdsOpen(program.processId(), canonical)) << "the program never attached";

    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(15000)) << "the program ran on after SIGTERM";
    EXPECT_EQ(QProcess::NormalExit, program.exitStatus());
    EXPECT_EQ(0, program.exitCode());

    db::ConnectionParams params;
    params.database = base;
    EXPECT_EQ(QStringLiteral("Principal"),
              db::Session::attach(params)
                  ->scalar(QStringLiteral("SELECT NOMBRE FROM BODEGAS WHERE BODEGA = 1"))
                  .toString());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app::Application application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
