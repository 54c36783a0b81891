/*
 * Moves the lines of a chosen remission into the current document. validate clears the grid and
 * listed_, reads the lines of the source built from the company, the chosen type and the typed
 * number, shows them, and only then records that source in listed_. transfer refuses to run while
 * listed_ is empty and uses listed_ rather than the current fields. Editing the type or number
 * after "Validar" therefore changes nothing until "Validar" is pressed again. A transfer that goes
 * through stores result_ and accepts the dialog.
 */
#include "movements/ui/TFrmTransladoRemisiones.h"

#include "platform/numbers/Format.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace movements {

TFrmTransladoRemisiones::TFrmTransladoRemisiones(db::Session& session, const HeaderKey& document, int number,
                                                 LineOptions options, QWidget* parent)
    : QDialog(parent), session_(session), document_(document), options_(std::move(options)) {
    setObjectName(QStringLiteral("TFrmTransladoRemisiones"));
    setWindowTitle(QStringLiteral("Translado de Remisiones a Facturas"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Documento : "), this));
    types_ = new QComboBox(this);
    types_->setObjectName(QStringLiteral("cmbDocumento"));
    // Each item shows the type's name, or its code when the name is blank. The code is kept as
    // item data, and validate reads it back from there.
    ui::guard(this, [&] {
        for (const auto& [code, name] : RemissionTransfer::sourceTypes(session_))
            types_->addItem(name.trimmed().isEmpty() ? code : name, code);
    });
    top->addWidget(types_, 1);
    number_ = new QLineEdit(QString::number(number), this);
    number_->setObjectName(QStringLiteral("edtRemision"));
    number_->setMaximumWidth(90);
    top->addWidget(number_);
    layout->addLayout(top);

    grid_ = new QTableWidget(0, 4, this);
    grid_->setObjectName(QStringLiteral("grdLineas"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Linea"), QStringLiteral("Producto"),
                                      QStringLiteral("C. Costos"), QStringLiteral("Cantidad")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    // Rows are sized to the font height plus six pixels, so the listing stays compact.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    // Shared button builder. setAutoDefault(false) keeps Return in the number field from pressing
    // either button in this QDialog.
    const auto button = [&](const char* caption, const char* name, void (TFrmTransladoRemisiones::*slot)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button("Validar", "btnValidar", &TFrmTransladoRemisiones::validate);
    button("Ejecute Pasar", "btnPasar", &TFrmTransladoRemisiones::transfer);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(560, 380);
}

void TFrmTransladoRemisiones::validate() {
    bool ok = false;
    // Text that is not a whole number, such as "" or "12a", leaves ok false and only shows the
    // warning.
    const int number = number_->text().trimmed().toInt(&ok);
    // The grid and listed_ are cleared before any check, so a failed or refused "Validar" leaves
    // nothing that "Ejecute Pasar" could transfer.
    grid_->setRowCount(0);
    listed_.reset();
    if (!ok) {
        ui::Messages::current().warning(this, QStringLiteral("Escriba el número a cargar"));
        return;
    }
    // The source always uses the target document's company. Only the type and number come from the
    // fields.
    const HeaderKey source{document_.empresa, types_->currentData().toString(), number};
    ui::guard(this, [&] {
        const auto lines = RemissionTransfer::lines(session_, source);
        grid_->setRowCount(int(lines.size()));
        for (int r = 0; r < int(lines.size()); ++r) {
            const MovementLine& l = lines[size_t(r)];
            const QStringList cells = {QString::number(l.linea), QString::number(l.producto), l.centroCostos,
                                       numbers::formatValue(l.cantidad)};
            for (int c = 0; c < cells.size(); ++c) {
                auto* item = new QTableWidgetItem(cells[c]);
                // Column 2, the cost center, is text and stays left-aligned; the numeric columns
                // are right-aligned.
                if (c != 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid_->setItem(r, c, item);
            }
        }
        // Set last and inside the guard, so an error while reading or filling leaves listed_
        // empty. A remission with no lines still sets it.
        listed_ = source;
    });
}

void TFrmTransladoRemisiones::transfer() {
    if (!listed_) {
        ui::Messages::current().warning(this, RemissionTransfer::kNoLines);
        return;
    }
    // result_ is assigned only when run returns, and the dialog closes with accept only when the
    // guard reports success. Otherwise it stays open for another try.
    if (ui::guard(this, [&] { result_ = RemissionTransfer::run(session_, document_, *listed_, options_); }))
        accept();
}

} // namespace movements
