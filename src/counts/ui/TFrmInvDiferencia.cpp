/*
 * Shows the scan comparison rows for one company in a read-only grid, filled once in the
 * constructor, and offers them as a printed report or a spreadsheet. rows_ and the grid stay in
 * step row for row, because both are set only here. toSpreadsheet() copies the grid's formatted
 * text, not the raw numbers, into a workbook saved at a fixed path in the temp directory.
 */
#include "counts/ui/TFrmInvDiferencia.h"

#include "counts/CountReportNames.h"
#include "platform/numbers/Format.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "platform/ui/Guard.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace counts {

namespace {

const QStringList kColumns = {
    QStringLiteral("Inventariado?"), QStringLiteral("EMPRESA"),     QStringLiteral("PRODUCTO"),
    QStringLiteral("SALDO"),         QStringLiteral("INVENTARIO"),  QStringLiteral("DIFERENCIA"),
    QStringLiteral("NOMBRE"),        QStringLiteral("VALORUNIDAD"), QStringLiteral("VALORPROMEDIO")};

// Every amount column goes through this one mask, which asks for grouped thousands and two
// decimals.
QString number(double value) {
    return numbers::formatValue(value, QStringLiteral("###,###.00"));
}

} // namespace

TFrmInvDiferencia::TFrmInvDiferencia(const ui::WindowContext& context, QString empresa, QWidget* parent,
                                     CountOutput output)
    : QDialog(parent), context_(context), empresa_(std::move(empresa)), output_(std::move(output)),
      sheetPath_(QDir::temp().filePath(QStringLiteral("DiferenciaInventario.xlsx"))) {
    setObjectName(QStringLiteral("TFrmInvDiferencia"));
    setWindowTitle(QStringLiteral("Diferencia por toma de Inventario"));
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("grdDiferencias"));
    grid_->setColumnCount(int(kColumns.size()));
    grid_->setHorizontalHeaderLabels(kColumns);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();
    // If the rows fail to load, rows_ stays empty and the grid shows only its headers.
    ui::guard(this, [&] { rows_ = ScanComparison(context_.inventory).rows(empresa_); });
    grid_->setRowCount(int(rows_.size()));
    for (int i = 0; i < int(rows_.size()); ++i) {
        const ComparisonRow& r = rows_[size_t(i)];
        const QStringList cells = {r.inventariado,
                                   r.empresa,
                                   QString::number(r.producto),
                                   number(r.saldo),
                                   number(r.inventario),
                                   number(r.diferencia),
                                   r.nombre,
                                   number(r.valorUnidad),
                                   number(r.valorPromedio)};
        for (int c = 0; c < int(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Columns from 2 on are right-aligned except column 6. So PRODUCTO and the five
            // amounts align right, while Inventariado?, EMPRESA and NOMBRE stay left.
            if (c >= 2 && c != 6) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(i, c, item);
        }
    }
    grid_->resizeColumnsToContents();

    auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("btnImprimir"));
    auto* excel = new QPushButton(QStringLiteral("Pasar a Excel"), this);
    excel->setObjectName(QStringLiteral("btnExcel"));
    for (QPushButton* b : {imprimir, excel})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(imprimir);
    buttons->addWidget(excel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    resize(900, 500);
    connect(imprimir, &QPushButton::clicked, this, [this] {
        printReport(context_, QString::fromLatin1(names::kScanDifferences),
                    {{QStringLiteral("EMPRESA"), empresa_}}, output_, this);
    });
    connect(excel, &QPushButton::clicked, this, &TFrmInvDiferencia::toSpreadsheet);
}

void TFrmInvDiferencia::toSpreadsheet() {
    const int current = grid_->currentRow();
    ui::guard(this, [&] {
        sheet::Workbook book;
        sheet::Worksheet& ws = book.firstSheet();
        for (int c = 0; c < int(kColumns.size()); ++c)
            ws.setBold(1, c + 1, kColumns[c]);
        for (int i = 0; i < int(rows_.size()); ++i)
            for (int c = 0; c < int(kColumns.size()); ++c)
                ws.setCell(i + 2, c + 1, grid_->item(i, c)->text());
        sheet::saveAndShow(book, sheetPath_);
    });
    // The row that was current before the export is selected again, at column 0.
    grid_->setCurrentCell(current, 0);
}

} // namespace counts
