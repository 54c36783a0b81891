/*
 * A dialog that prepares the count cards of the company chosen in the CompanyNavigator at a date,
 * prints the cards for a range of items, and opens the scan and difference windows. prepare()
 * first asks CountCards how many cards are already counted, and asks for confirmation before
 * preparing over them. print() checks that both range fields are whole numbers before it passes
 * them to printReport. The company is read from the navigator at each click, so a change of
 * company applies to the next action. The same CountOutput is passed to printing and to the
 * difference window.
 */
#include "counts/ui/TFrmPrepararTarjetas.h"

#include "counts/CountCards.h"
#include "counts/CountReportNames.h"
#include "counts/ui/CompanyNavigator.h"
#include "counts/ui/TFrmInvDiferencia.h"
#include "counts/ui/TFrmInvToma.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WaitCursor.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace counts {

namespace {

// Auto-default is off, so Enter in the date or range fields does not click a button.
QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmPrepararTarjetas::TFrmPrepararTarjetas(const ui::WindowContext& context, QWidget* parent,
                                           CountOutput output)
    : QDialog(parent), context_(context), output_(std::move(output)) {
    setObjectName(QStringLiteral("TFrmPrepararTarjetas"));
    setWindowTitle(QStringLiteral("PREPARAR TARJETAS"));
    company_ = new CompanyNavigator(context_.inventory, this);
    fecha_ = new QDateEdit(QDate::currentDate(), this);
    fecha_->setObjectName(QStringLiteral("dteFecha"));
    fecha_->setCalendarPopup(true);
    fecha_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto* preparar = button("btnPreparar", QStringLiteral("Preparar Tarjetas"), this);
    inicial_ = new QLineEdit(QStringLiteral("1"), this);
    inicial_->setObjectName(QStringLiteral("edtInicial"));
    // The range starts as 1 to 999999.
    final_ = new QLineEdit(QStringLiteral("999999"), this);
    final_->setObjectName(QStringLiteral("edtFinal"));
    auto* imprimir = button("btnImprimir", QStringLiteral("Imprimir"), this);
    auto* toma = button("btnToma", QStringLiteral("Toma de Inventario"), this);
    auto* diferencia = button("btnDiferencia", QStringLiteral("Diferencia de Inventario"), this);
    auto* salir = button("btnSalir", QStringLiteral("&Salir"), this);

    auto* prepareRow = new QHBoxLayout;
    prepareRow->addWidget(fecha_);
    prepareRow->addWidget(preparar);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Fecha de Preparaciòn : "), prepareRow);
    auto* printGroup = new QGroupBox(QStringLiteral("Imprimir"), this);
    auto* printForm = new QFormLayout(printGroup);
    printForm->addRow(QStringLiteral("Producto Inicial "), inicial_);
    printForm->addRow(QStringLiteral("Producto Final"), final_);
    printForm->addRow(QString(), imprimir);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(toma);
    buttons->addWidget(diferencia);
    buttons->addStretch();
    buttons->addWidget(salir);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(company_);
    layout->addLayout(form);
    layout->addWidget(printGroup);
    layout->addLayout(buttons);

    connect(preparar, &QPushButton::clicked, this, &TFrmPrepararTarjetas::prepare);
    connect(imprimir, &QPushButton::clicked, this, &TFrmPrepararTarjetas::print);
    connect(toma, &QPushButton::clicked, this, [this] {
        // The company is read when the button is clicked, not when the dialog was built.
        TFrmInvToma window(context_, company_->empresa(), this);
        window.exec();
    });
    connect(diferencia, &QPushButton::clicked, this, [this] {
        // output_ is passed on, so the difference window sends its output to the same place as
        // this dialog's prints.
        TFrmInvDiferencia window(context_, company_->empresa(), this, output_);
        window.exec();
    });
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmPrepararTarjetas::prepare() {
    const QString empresa = company_->empresa();
    CountCards cards(context_.inventory);
    int counted = 0;
    // If counting the existing cards fails, nothing is prepared.
    if (!ui::guard(this, [&] { counted = cards.countedCards(empresa); })) return;
    // The question is asked only when some cards are already counted. For example, 12 counted
    // cards fill the question with 12 and the company code.
    if (counted > 0 &&
        !ui::Messages::current().confirm(this, CountCards::kDiscardQuestion.arg(counted).arg(empresa)))
        return;
    Preparation done;
    if (!ui::guard(this, [&] {
            // The wait cursor lives only inside the lambda, so the normal cursor is back before
            // the message box appears.
            ui::WaitCursor wait;
            // The third argument tells prepare whether counted cards existed, which at this point
            // also means the user agreed to go on.
            done = cards.prepare(empresa, fecha_->date(), counted > 0);
        }))
        return;
    QString text = CountCards::kDone;
    // Missing item numbers are added as a comma-separated list, so {4, 17} becomes "4, 17".
    if (!done.missingItems.empty()) {
        QStringList numbers;
        for (int n : done.missingItems)
            numbers << QString::number(n);
        text += QStringLiteral("\n") + CountCards::kMissingItems.arg(numbers.join(QStringLiteral(", ")));
    }
    ui::Messages::current().information(this, text);
}

void TFrmPrepararTarjetas::print() {
    bool okFirst = false, okLast = false;
    // Spaces around the number are trimmed before parsing, so " 25 " is accepted, while "25a" or
    // an empty field is rejected.
    const int first = inicial_->text().trimmed().toInt(&okFirst);
    const int last = final_->text().trimmed().toInt(&okLast);
    if (!okFirst || !okLast) {
        // When both fields are bad, the first one is reported and gets focus.
        QLineEdit* bad = okFirst ? final_ : inicial_;
        ui::Messages::current().warning(
            this, QStringLiteral("El %1 debe ser un número entero: %2")
                      .arg(okFirst ? QStringLiteral("Producto Final") : QStringLiteral("Producto Inicial"),
                           bad->text()));
        bad->setFocus();
        return;
    }
    // The report gets the company as EMPRESA and the range as PI and PF.
    printReport(context_, QString::fromLatin1(names::kCards),
                {{QStringLiteral("EMPRESA"), company_->empresa()},
                 {QStringLiteral("PI"), first},
                 {QStringLiteral("PF"), last}},
                output_, this);
}

} // namespace counts
