/*
 * Builds the trip report window: two labels naming the load and sales document types, and a
 * read-only grid of the sales type's invoices with their balance, plus a "Parametros" menu action.
 * refresh reads the parameters and the invoice list from the inventory session each time it runs.
 * The constructor runs it once, and editParameters runs it again after the parameters dialog
 * closes, so the labels and the grid show whatever that dialog stored.
 */
#include "movements/ui/TFrmQuilpoEnt.h"

#include "movements/PosDocuments.h"
#include "movements/PosInvoiceList.h"
#include "movements/PosParameters.h"
#include "movements/ui/TFrmQuilpo.h"
#include "movements/ui/TFrmQuilpoSetup.h"
#include "platform/ui/Guard.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace movements {

TFrmQuilpoEnt::TFrmQuilpoEnt(const ui::WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("TFrmQuilpoEnt"));
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    auto* parameters = menu->addAction(QStringLiteral("Parametros"));
    parameters->setObjectName(QStringLiteral("mnuParametros"));
    connect(parameters, &QAction::triggered, this, &TFrmQuilpoEnt::editParameters);
    layout->setMenuBar(menu);

    auto* form = new QFormLayout;
    loadType_ = new QLabel(this);
    loadType_->setObjectName(QStringLiteral("lblDocumentoCargue"));
    salesType_ = new QLabel(this);
    salesType_->setObjectName(QStringLiteral("lblDocumentoFactura"));
    form->addRow(QStringLiteral("Documento de Cargue:"), loadType_);
    form->addRow(QStringLiteral("Documento de Venta:"), salesType_);
    layout->addLayout(form);

    auto* box = new QGroupBox(QStringLiteral("Facturas Pendientes de Pago"), this);
    auto* boxLayout = new QVBoxLayout(box);
    grid_ = new QTableWidget(box);
    grid_->setObjectName(QStringLiteral("grdFacturas"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    boxLayout->addWidget(grid_);
    layout->addWidget(box, 1);

    // The first read runs under ui::guard and its result is ignored, so the window still opens
    // with empty labels and grid when the read does not go through.
    ui::guard(this, [this] { refresh(); });
    resize(1120, 600);
}

void TFrmQuilpoEnt::refresh() {
    const auto p = PosParameters::read(context_.inventory);
    // Without a parameters row both labels are cleared rather than keeping older text.
    loadType_->setText(p ? PosParameters::typeLabel(context_.inventory, p->documentoCargue) : QString());
    salesType_->setText(p ? PosParameters::typeLabel(context_.inventory, p->documentoFactura) : QString());
    // A PosGrid holds the captions, then one format per column in the same order, then the rows.
    // The two "Factura" columns differ: the second gets the consecutive number and the fourth the
    // invoice number.
    PosGrid data{{QStringLiteral("Empresa"), QStringLiteral("Factura"), QStringLiteral("Fecha"),
                  QStringLiteral("Factura"), QStringLiteral("Valor"), QStringLiteral("Saldo"),
                  QStringLiteral("Nit"), QStringLiteral("Nombre"), QStringLiteral("Vendedor")},
                 {{},
                  {},
                  QStringLiteral("dd/mm/yyyy"),
                  {},
                  QStringLiteral("###,###.00"),
                  QStringLiteral("###,###.00"),
                  QStringLiteral("###,###"),
                  {},
                  QStringLiteral("###,###")},
                 {}};
    // With no parameters row, or an empty sales type, the grid keeps its captions and shows no
    // rows. Each row's values follow the caption order exactly.
    if (p && !p->documentoFactura.isEmpty())
        for (const PosInvoiceRow& r : PosInvoiceList::read(context_.inventory, p->documentoFactura))
            data.rows.push_back(
                {r.empresa, r.consecutivo, r.fecha, r.factura, r.neto, r.saldo, r.nit, r.nombre, r.vendedor});
    // fillGrid replaces the whole grid, so repeated refreshes do not pile up rows.
    fillGrid(grid_, data);
}

void TFrmQuilpoEnt::editParameters() {
    ui::guard(this, [this] {
        // The dialog runs modally on the stack. refresh follows whether it was accepted or closed,
        // because the dialog stores any change in its own done.
        TFrmQuilpoSetup setup(context_, this);
        setup.exec();
        refresh();
    });
}

} // namespace movements
