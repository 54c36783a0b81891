/*
 * Builds the widgets the report dialogs share, each given the object name that tests look for.
 * companyBox fills the caller's company list and keeps an optional label in step with the selected
 * company. itemRange checks two item fields with itemNumber before it adds PRODUCTOI and PRODUCTOF
 * to the caller's parameters. These helpers only create and wire widgets; each caller lays them
 * out itself.
 */
#include "reports/ui/SummaryForm.h"

#include "platform/numbers/Format.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports::form {

QComboBox* companyBox(const ui::WindowContext& context, std::vector<CompanyChoice>& companies, QLabel* cutOff,
                      QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cmbEmpresa"));
    ui::guard(parent, [&] { companies = companyChoices(context.inventory); });
    // Each entry's data is the company code alone, which the windows read back through currentData
    // as EMPRESA.
    for (const CompanyChoice& c : companies)
        box->addItem(c.empresa + QStringLiteral("  ") + c.nombre, c.empresa);
    if (cutOff) {
        // The lambda holds `companies` by reference, so the vector must live as long as the box;
        // the windows pass a member of their own. The bounds check turns index -1, from an empty
        // box, into a cleared label.
        const auto show = [&companies, cutOff](int i) {
            cutOff->setText(
                i >= 0 && i < int(companies.size())
                    ? numbers::formatDate(companies[size_t(i)].fechaCorte, QStringLiteral("dd/mm/yyyy"))
                    : QString());
        };
        QObject::connect(box, &QComboBox::currentIndexChanged, parent, show);
        // Called once by hand because the connection is made after the items were added. The
        // signal only covers later changes, so without this call the label would stay blank until
        // the user picks another company.
        show(box->currentIndex());
    }
    return box;
}

QDateEdit* dateEdit(const char* name, QWidget* parent) {
    auto* edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

QLineEdit* lineEdit(const char* name, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QRadioButton* radio(const char* name, const QString& caption, QWidget* parent, bool checked) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromLatin1(name));
    r->setChecked(checked);
    return r;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Not auto-default, so pressing Enter in a field of the dialog does not click whichever button
    // last had focus.
    b->setAutoDefault(false);
    return b;
}

// Two exclusive choices, the first one checked.
QGroupBox* choiceBox(const QString& title, QRadioButton* a, QRadioButton* b, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    // Moving both radios into the box makes them exclusive with each other and separate from other
    // radios in the dialog. The first radio is checked whatever `checked` it was created with.
    a->setParent(box);
    b->setParent(box);
    a->setChecked(true);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(a);
    layout->addWidget(b);
    return box;
}

// The buttons under a form: "&Imprimir" and "&Salir".
QHBoxLayout* printButtons(QDialog* dialog, std::function<void()> print) {
    auto* ok = form::button("btnImprimir", QStringLiteral("&Imprimir"), dialog);
    auto* quit = form::button("btnSalir", QStringLiteral("&Salir"), dialog);
    // The dialog is the connection's context, so the `print` callback is dropped together with the
    // dialog.
    QObject::connect(ok, &QPushButton::clicked, dialog, std::move(print));
    QObject::connect(quit, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(quit);
    return row;
}

bool itemRange(QWidget* parent, QLineEdit* first, const QString& firstCaption, QLineEdit* last,
               const QString& lastCaption, QVariantMap& parameters) {
    // Both fields are checked before anything is inserted, so a bad last field also leaves
    // PRODUCTOI out. The caption is shown without its colon: "Producto Inicial : " becomes
    // "Producto Inicial".
    const std::pair<QLineEdit*, const QString*> fields[] = {{first, &firstCaption}, {last, &lastCaption}};
    for (const auto& [edit, caption] : fields)
        if (!itemNumber(edit->text())) {
            ui::Messages::current().warning(
                parent, QStringLiteral("%1 debe ser un número entero: %2")
                            .arg(QString(*caption).remove(QLatin1Char(':')).trimmed(), edit->text()));
            edit->setFocus();
            return false;
        }
    // itemNumber runs again on the same text, which the loop has just accepted, so dereferencing
    // the result is sound.
    parameters.insert(QStringLiteral("PRODUCTOI"), *itemNumber(first->text()));
    parameters.insert(QStringLiteral("PRODUCTOF"), *itemNumber(last->text()));
    return true;
}

} // namespace reports::form
