/*
 * Prints follow-up reports and builds their date boxes. printReport looks up the named report,
 * runs a data pass with the given parameters on the inventory session under a wait cursor, all
 * inside ui::guard, and hands the data to the output only on success. outputDialog is the default
 * output: a modal report form. dateBox makes a date edit whose text part opens the calendar on a
 * double click, through an event filter owned by the box.
 */
#include "purchasing/ui/FollowUpPrint.h"

#include "platform/report/DataPass.h"
#include "platform/report/Registry.h"
#include "platform/report/ReportError.h"
#include "platform/report/ui/TFrmInforme.h"
#include "platform/ui/Guard.h"
#include "platform/ui/TFrmCalendario.h"
#include "platform/ui/WaitCursor.h"

#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>

namespace purchasing {

namespace {

// Opens the calendar when the box's text is double-clicked.
class CalendarOnDoubleClick : public QObject {
  public:
    // Parented to the box, so it is destroyed with it.
    CalendarOnDoubleClick(QDateEdit* box, std::function<void(const QDate&)> chosen)
        : QObject(box), box_(box), chosen_(std::move(chosen)) {}

    // Swallows every double click, even when the calendar is dismissed; the box's date changes
    // only if chosen sets it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (const auto day = ui::pickDate(box_->date(), box_->window())) chosen_(*day);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QDateEdit* box_;
    std::function<void(const QDate&)> chosen_;
};

} // namespace

ReportOutput outputDialog() {
    return [](std::shared_ptr<const report::ReportData> data, QWidget* parent) {
        report::TFrmInforme dialog(std::move(data), parent);
        dialog.exec();
    };
}

void printReport(const ui::WindowContext& context, const QString& name, const QVariantMap& parameters,
                 const ReportOutput& output, QWidget* parent) {
    std::shared_ptr<const report::ReportData> data;
    const bool ok = ui::guard(parent, [&] {
        const auto definition = context.reports.find(name);
        if (!definition)
            throw report::ReportError(QStringLiteral("El informe %1 no está disponible").arg(name));
        ui::WaitCursor wait;
        report::DataPass::Options options;
        options.parameters = parameters;
        data = report::DataPass::run(definition, context.inventory, options);
    });
    // Output runs only when the guard reports success and the pass produced data.
    if (ok && data) output(std::move(data), parent);
}

QDateEdit* dateBox(const char* objectName, QWidget* parent, std::function<void(const QDate&)> chosen) {
    auto* box = new QDateEdit(QDate::currentDate(), parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The text part of the box gets the double click; the box itself sees only the arrows.
    box->findChild<QLineEdit*>()->installEventFilter(new CalendarOnDoubleClick(box, std::move(chosen)));
    return box;
}

} // namespace purchasing
