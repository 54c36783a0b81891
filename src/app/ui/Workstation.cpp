/*
 * Builds the program's shared parts: it attaches the inventory session when constructed, keeps the
 * ledger parameters and attaches that session only on first use, and registers the report catalog,
 * the references and every subsystem's programs into one dispatcher. Each subsystem receives the
 * same context plus callbacks that read the current user from dm_ at the time they run.
 * WorkstationServices and WorkstationReportServices forward posting, reposting, inflation and
 * cost-posting requests to the accounting windows, using the workstation's context.
 */
#include "app/ui/Workstation.h"

#include "accounting/ui/AccountingPrograms.h"
#include "accounting/ui/AccountingServices.h"
#include "app/ui/TFrmRegistro.h"
#include "budget/ui/BudgetPrograms.h"
#include "budget/ui/BudgetReportWindows.h"
#include "console/ui/ConsolePrograms.h"
#include "counts/ui/CountPrograms.h"
#include "master/ui/MasterPrograms.h"
#include "movements/MovementExchange.h"
#include "movements/MovementReferences.h"
#include "movements/ui/MovementPrograms.h"
#include "purchasing/PurchasingReferences.h"
#include "purchasing/ui/PurchasingPrograms.h"
#include "purchasing/ui/PurchasingWindows.h"
#include "reports/ReportCatalog.h"
#include "reports/ui/InventoryReportPrograms.h"
#include "reports/ui/SummaryPrograms.h"

#include <algorithm>

namespace app {

namespace {

// The shell's own programs.
void registerPrograms(ui::ProgramDispatcher& d, const ui::WindowContext& context) {
    // Program 64 opens the company profile modally on the inventory session.
    d.add(64, ui::modalWindow(
                  [context](QWidget* parent) { return new TFrmRegistro(context.inventory, parent); }));
}

// Whether the current user's menu shows program `program`: some row of it is not hidden by the
// permission string, itself or through a heading above it. A program the menu does not list is not
// denied.
bool menuOffers(TDMGeneral& dm, int program) {
    // hiddenAt[k] holds whether the last row seen at level k was hidden, so a row is hidden when
    // its own bit hides it or the heading one level up was hidden. Example: a heading at level 0
    // hidden by the string makes a program at level 1 under it hidden; if the same program is
    // listed again elsewhere and not hidden, the result is still true. With no permission string
    // everything is offered.
    try {
        const auto permissions = dm.permissions();
        if (!permissions) return true;
        const std::vector<ProgramRow> rows = dm.programs();
        std::vector<bool> hiddenAt(MenuTree::kMaxLevel + 2, false);
        bool listed = false;
        for (int i = 0; i < int(rows.size()); ++i) {
            // Levels are clamped to 0..kMaxLevel, so indexing hiddenAt stays in range.
            const int level = std::clamp(rows[size_t(i)].level, 0, MenuTree::kMaxLevel);
            const bool hidden =
                (level > 0 && hiddenAt[size_t(level - 1)]) || MenuTree::hides(*permissions, i);
            hiddenAt[size_t(level)] = hidden;
            // The program column is compared as a trimmed integer; text that is not a number
            // counts as 0.
            if (rows[size_t(i)].program.trimmed().toInt() != program) continue;
            listed = true;
            if (!hidden) return true;
        }
        return !listed;
    } catch (const std::exception&) {
        return true; // the menu itself would not have opened; the dispatcher still guards the window
    }
}

} // namespace

Workstation::Workstation(const db::ConnectionParams& inventory, const db::ConnectionParams& ledger)
    : inventory_(db::Session::attach(inventory)), ledgerParams_(ledger),
      dm_(*inventory_), context_{*inventory_, reports_, [this]() -> db::Session& { return this->ledger(); }} {
    reports::registerAll(reports_);
    master::registerReferences(references_);
    movements::registerReferences(references_);
    purchasing::registerReferences(references_);

    // One line per subsystem that has windows.
    registerPrograms(programs_, context_);
    master::registerPrograms(programs_, context_, references_);
    // The callbacks read dm_.currentUser() on each call, so they see whoever is logged in then,
    // not at construction.
    movements::registerPrograms(programs_, context_, documentServices_, [this] {
        const auto& user = dm_.currentUser();
        return user ? movements::ChooserUser{user->nombre, user->activo} : movements::ChooserUser{};
    });
    movements::registerExchangePrograms(programs_, context_, movements::exchangeConnection(inventory));
    reports::registerPrograms(programs_, context_, reportServices_);
    reports::registerSummaryPrograms(
        programs_, context_, [this](int program) { return menuOffers(dm_, program); },
        [this](QWidget* parent) { purchasing::openOrderAnnulment(context_, parent); });
    counts::registerPrograms(programs_, context_);
    accounting::registerPrograms(programs_, context_);
    budget::registerPrograms(programs_, context_, budget::budgetReportServices(context_));
    purchasing::registerPrograms(programs_, context_, [this]() -> std::optional<purchasing::PurchasingUser> {
        const auto& user = dm_.currentUser();
        if (!user) return std::nullopt;
        return purchasing::PurchasingUser{user->codigo, user->nombre, user->activo.trimmed()};
    });
    console::registerPrograms(programs_, context_);
}

// Each forwarding method opens the matching accounting window with the workstation's context and
// returns that window's result.
WorkstationServices::WorkstationServices(Workstation& workstation)
    : MovementServices(workstation.context()), workstation_(workstation) {}

bool WorkstationServices::post(const movements::PostingRequest& request, QWidget* parent) {
    return accounting::openPostingWindow(workstation_.context(), request, parent);
}

bool WorkstationServices::repost(const movements::HeaderKey& document, QWidget* parent) {
    return accounting::openRepostingWindow(workstation_.context(), document, parent);
}

bool WorkstationServices::inflationAdjustments(const QString& empresa, const QString& documento,
                                               QWidget* parent) {
    return accounting::openInflationWindow(workstation_.context(), empresa, documento, parent);
}

WorkstationReportServices::WorkstationReportServices(Workstation& workstation)
    : KardexCallPoints(workstation.context()), workstation_(workstation) {}

bool WorkstationReportServices::costPosting(const QString& empresa, const QDate& desde, const QDate& hasta,
                                            QWidget* parent) {
    return accounting::openCostPostingWindow(workstation_.context(), empresa, desde, hasta, parent);
}

db::Session& Workstation::ledger() {
    // Attached on the first call and reused afterwards; if attach throws, nothing is stored and
    // the next call tries again.
    if (!ledger_) ledger_ = db::Session::attach(ledgerParams_);
    return *ledger_;
}

} // namespace app
