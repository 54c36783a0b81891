// Process start: the application (the event loop's safety net), the handling of the system's
// termination signals, the installation file, the composition root (connections, reports, shared
// data module, services, programs), the main window and its login dialog, then the event loop until
// the main window closes or the system ends the program.

#include "app/InstallationFile.h"
#include "app/ui/Application.h"
#include "app/ui/TFrmAlmacen.h"
#include "app/ui/TerminationSignals.h"
#include "app/ui/Workstation.h"
#include "platform/db/DbError.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtTranslation.h"

#include <QLocale>

int main(int argc, char** argv) {
    // Before the application starts its threads and the database client its own.
    app::TerminationSignals::holdInEveryThread();
    app::Application application(argc, argv);
    const app::TerminationSignals quitOnSignal;
    QApplication::setApplicationName(QStringLiteral("almacen"));
    QApplication::setApplicationDisplayName(QStringLiteral("Almacen"));
    QLocale fixed(QLocale::English, QLocale::UnitedStates);
    QLocale::setDefault(fixed);
    // Numbers keep the fixed separators above; Qt's own buttons and dialogs speak Spanish.
    ui::QtTranslation::installSpanish(application);

    const QString installation = app::InstallationFile::locate(application.arguments());
    const auto file = app::InstallationFile::read(installation);
    if (!file) {
        ui::Messages::current().error(nullptr, QStringLiteral("Falta Instalacion"));
        return 1;
    }

    // Line 7 names the inventory database and line 5 the ledger; where a line is empty the engine's
    // aliases "Almacen" and "OrvelNi" (databases.conf) stand in for them.
    db::ConnectionParams inventory;
    inventory.database = file->inventoryPath().isEmpty() ? QStringLiteral("Almacen") : file->inventoryPath();
    db::ConnectionParams ledger;
    ledger.database = file->ledgerPath().isEmpty() ? QStringLiteral("OrvelNi") : file->ledgerPath();
    for (db::ConnectionParams* p : {&inventory, &ledger}) {
        p->user = qEnvironmentVariable("ALMACEN_DB_USER", p->user);
        p->password = qEnvironmentVariable("ALMACEN_DB_PASSWORD", p->password);
    }

    std::unique_ptr<app::Workstation> workstation;
    try {
        workstation = std::make_unique<app::Workstation>(inventory, ledger);
    } catch (const db::DbError& e) {
        ui::Messages::current().error(nullptr, e.engineText());
        return 1;
    }

    app::TFrmAlmacen window(workstation->context(), workstation->dm(), workstation->programs());
    window.show();
    return application.exec();
}
