/*
 * A dialog that runs one named report with fixed parameters and shows its detail rows in a grid,
 * with a selection line above and a status label below. The Kind a subclass passes chooses the
 * report, the caption, the key column named in the status and whether a Validar button exists.
 * Both validate and copy call read, which prepares the report again and refills the grid every
 * time. A copy therefore holds the rows as they stand at that moment.
 */
#include "reports/ui/MovementSheetWindow.h"

#include "platform/report/ReportData.h"
#include "platform/ui/GridStyle.h"
#include "reports/ui/ReportGrid.h"
#include "reports/ui/SheetCopy.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace reports {

namespace {

// Whole numbers lose their decimals, so a key of 1234.0 shows as 1234. A key of 12.5, a text key
// or a non-finite number shows as its trimmed text.
QString keyText(const QVariant& v) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && std::isfinite(d) && d == std::floor(d) ? QString::number(d, 'f', 0) : v.toString().trimmed();
}

// What the window was opened for, above its grid: the company, the type and the range or period.
QString selectionText(const report::ReportData& data) {
    const report::BandValues r(data, -1);
    QString text = r.text(QStringLiteral("EMPRESANOMBRE")).trimmed() + QStringLiteral("  -  ") +
                   r.text(QStringLiteral(":DOCUMENTO")).trimmed() + QLatin1Char(' ') +
                   r.text(QStringLiteral("DOCUMENTONOMBRE")).trimmed() + QStringLiteral("  -  ");
    // Reports opened for a document range carry DOCI and show the range from DOCI to DOCF. The
    // rest show a period from FECHAI to FECHAF.
    if (data.parameters().contains(QStringLiteral("DOCI")))
        return text + QStringLiteral("Documento :") + r.text(QStringLiteral(":DOCI")) +
               QStringLiteral(" a ") + r.text(QStringLiteral(":DOCF"));
    const auto day = [&](const char* name) {
        return r.value(QString::fromLatin1(name)).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    return text + QStringLiteral("Periodo ") + day(":FECHAI") + QStringLiteral(" Hasta ") + day(":FECHAF");
}

} // namespace

MovementSheetWindow::MovementSheetWindow(const ui::WindowContext& context, const Kind& kind,
                                         const QVariantMap& parameters, QWidget* parent,
                                         ReportOutput sheetOutput)
    : QDialog(parent), context_(context), kind_(kind), parameters_(parameters),
      copy_(std::move(sheetOutput)) {
    setObjectName(QString::fromLatin1(kind_.objectName));
    setWindowTitle(kind_.caption);
    selection_ = new QLabel(this);
    selection_->setObjectName(QStringLiteral("lblSeleccion"));
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("grdDatos"));
    ui::styleGrid(grid_);
    status_ = new QLabel(QStringLiteral("Proceso"), this);
    status_->setObjectName(QStringLiteral("lblProceso"));
    status_->setFrameShape(QFrame::StyledPanel);
    auto* buttons = new QHBoxLayout;
    // Buttons join the row in call order. Turning autoDefault off keeps Enter from pressing any of
    // them.
    const auto button = [&](const char* name, const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    if (kind_.validateButton) button("btnValidar", QStringLiteral("Validar"), [this] { validate(); });
    button("btnCopiar", QStringLiteral("Copiar "), [this] { copy(); });
    // The stretch pushes Salir to the right, away from Validar and Copiar.
    buttons->addStretch();
    button("btnSalir", QStringLiteral("&Salir"), [this] { reject(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(selection_);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    layout->addWidget(status_);
    resize(1100, 560);
    // The grid is filled while the window is built, before it is shown. A failed read leaves it
    // empty, with the status still at Proceso.
    validate();
}

QString MovementSheetWindow::statusText() const {
    return status_->text();
}

std::shared_ptr<const report::ReportData> MovementSheetWindow::read(bool showingRows) {
    // Every read runs the report anew. A null result ends here and leaves the grid and selection
    // as they were.
    auto data = prepareReport(context_, QString::fromLatin1(kind_.report), parameters_, this);
    if (!data) return nullptr;
    selection_->setText(selectionText(*data));
    const QString key = QString::fromLatin1(kind_.keyColumn);
    int row = 0;
    fillReportGrid(*grid_, *data, [&](const report::BandValues& b) {
        if (!showingRows) return;
        // Only a copy names each row, as inWork followed by " [1234]". The label is repainted at
        // rows 1, 201, 401 and so on.
        status_->setText(kind_.inWork + QStringLiteral(" [") + keyText(b.value(key)) + QLatin1Char(']'));
        // Painted now and then, not on every row: the user sees the copy move without slowing it.
        if (++row % 200 == 1) status_->repaint();
    });
    return data;
}

bool MovementSheetWindow::validate() {
    const auto data = read(false);
    if (!data) return false;
    // The count is the report's detail rows, the same number the grid received.
    status_->setText(QStringLiteral("Proceso: %1 filas").arg(data->detailCount()));
    return true;
}

bool MovementSheetWindow::copy() {
    const auto data = read(true);
    if (!data) return false;
    // A supplied output takes the data and its outcome is not checked. Only a failure of the sheet
    // writer resets the status and returns false.
    if (copy_)
        copy_(data, this);
    else if (!copyToSheet(*data, QString::fromLatin1(kind_.report) + QStringLiteral(".xlsx"), this)) {
        status_->setText(QStringLiteral("Proceso"));
        return false;
    }
    status_->setText(QStringLiteral("Termino la Preparacion"));
    return true;
}

} // namespace reports
