#pragma once
// The composition root of the GUI: everything one running program shares, made once at start-up and
// handed down. It owns the connections (the inventory database, and the ledger attached on first
// use), the catalogue of reports, the shared data module, the services one subsystem offers another
// and the program dispatcher, where each subsystem registers its own windows. Nothing of it is
// reachable through a global: a window gets what it needs from whoever opens it.

#include "app/TDMGeneral.h"
#include "master/References.h"
#include "movements/ui/MovementServices.h"
#include "platform/db/ConnectionParams.h"
#include "platform/db/Session.h"
#include "platform/report/Registry.h"
#include "platform/ui/ProgramDispatcher.h"
#include "platform/ui/WindowContext.h"
#include "reports/ui/KardexCallPoints.h"

#include <memory>

namespace app {

class Workstation;

// The calls of DocumentServices that installed subsystems bring: printing and the line utilities
// from the movements themselves, the posting from accounting.
class WorkstationServices : public movements::MovementServices {
  public:
    // Only references are kept: the workstation's context is made after this object.
    explicit WorkstationServices(Workstation& workstation);
    bool post(const movements::PostingRequest& request, QWidget* parent) override;
    bool repost(const movements::HeaderKey& document, QWidget* parent) override;
    bool inflationAdjustments(const QString& empresa, const QString& documento, QWidget* parent) override;

  private:
    Workstation& workstation_;
};

// The calls of the kardex windows that other subsystems bring: the cost posting from accounting.
class WorkstationReportServices : public reports::KardexCallPoints {
  public:
    // Only references are kept: the workstation's context is made after this object.
    explicit WorkstationReportServices(Workstation& workstation);
    bool costPosting(const QString& empresa, const QDate& desde, const QDate& hasta,
                     QWidget* parent) override;

  private:
    Workstation& workstation_;
};

class Workstation {
  public:
    // Attaches to the inventory database; throws db::DbError with the engine's text when it cannot.
    Workstation(const db::ConnectionParams& inventory, const db::ConnectionParams& ledger);
    Workstation(const Workstation&) = delete;
    Workstation& operator=(const Workstation&) = delete;

    db::Session& inventory() { return *inventory_; }
    // Attaches on first use; throws db::DbError when the ledger cannot be reached.
    db::Session& ledger();
    TDMGeneral& dm() { return dm_; }
    const report::Registry& reports() const { return reports_; }
    const ui::WindowContext& context() const { return context_; }
    const ui::ProgramDispatcher& programs() const { return programs_; }

  private:
    std::unique_ptr<db::Session> inventory_;
    db::ConnectionParams ledgerParams_;
    std::unique_ptr<db::Session> ledger_;
    report::Registry reports_;
    TDMGeneral dm_;
    // What each subsystem's tables say about master rows, asked before a master row is deleted.
    master::ReferenceRegistry references_;
    // The windows the movement documents open in other subsystems. Each subsystem that brings one
    // overrides its call in a subclass of DocumentServices made here; the rest say they are not
    // installed yet. The movement subsystem answers printing and its line utilities itself.
    WorkstationServices documentServices_{*this};
    // The same for the kardex windows: the reports subsystem answers the statement, the commissions
    // and the spreadsheet kardex itself, accounting the cost posting.
    WorkstationReportServices reportServices_{*this};
    ui::WindowContext context_;
    ui::ProgramDispatcher programs_;
};

} // namespace app
