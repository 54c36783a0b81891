/*
 * A read-only dialog that, when built, shows the third party found by NIT above a five-column
 * grid. The grid is filled with LineUtilities::customerDocuments for the header's company and
 * document type and that NIT. All reading happens in the constructor under ui::guard, so a failed
 * read still opens the dialog, with the grid empty or partly filled. Nothing is kept after
 * construction.
 */
#include "movements/ui/TFrmDocumentosCliente.h"

#include "movements/LineUtilities.h"
#include "movements/ThirdParties.h"
#include "platform/numbers/Format.h"
#include "platform/ui/Guard.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace movements {

TFrmDocumentosCliente::TFrmDocumentosCliente(db::Session& session, const HeaderKey& document, double nit,
                                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TFrmDocumentosCliente"));
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("lblTercero"));
    layout->addWidget(name);
    // Starts with no rows; the count is set once the documents are known.
    auto* grid = new QTableWidget(0, 5, this);
    grid->setObjectName(QStringLiteral("grdDocumentos"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Documento"), QStringLiteral("Consecutivo"),
                                     QStringLiteral("Fecha"), QStringLiteral("Factura"),
                                     QStringLiteral("Valor")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    layout->addWidget(grid, 1);
    ui::guard(this, [&] {
        const auto party = ThirdParties::find(session, nit);
        // An unknown NIT leaves the name empty, but the label still shows "   Nit : " and the
        // formatted number.
        name->setText((party ? party->nombre : QString()) + QStringLiteral("   Nit : ") +
                      numbers::formatMask(nit, QStringLiteral("###,###.")));
        const auto rows =
            LineUtilities::customerDocuments(session, document.empresa, document.documento, nit);
        grid->setRowCount(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r) {
            const CustomerDocument& d = rows[size_t(r)];
            // Cells follow the header order; a null invoice shows as a blank cell.
            const QStringList cells = {d.documento, QString::number(d.consecutivo),
                                       numbers::formatDate(d.fecha, QStringLiteral("dd/mm/yyyy")),
                                       d.factura.isNull() ? QString() : d.factura.toString(),
                                       numbers::formatMask(d.subtotal, QStringLiteral("###,###.00"))};
            for (int c = 0; c < cells.size(); ++c) {
                auto* item = new QTableWidgetItem(cells[c]);
                // The sequence number and value columns are right-aligned.
                if (c == 1 || c == 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid->setItem(r, c, item);
            }
        }
    });
    resize(560, 360);
}

} // namespace movements
