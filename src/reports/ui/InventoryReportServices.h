#pragma once
// The windows of other subsystems that the kardex windows open: the spreadsheet statement, the
// commission payment and the spreadsheet kardex, and the cost-of-sales posting. The composition root
// overrides what the installed subsystems offer; what is not installed yet says so.

#include <QDate>
#include <QString>

class QWidget;

namespace reports {

// What the kardex window was showing when a button asked for another window.
struct KardexSelection {
    QString empresa;
    QDate desde;
    QDate hasta;
    qint64 productoInicial = 1;
    qint64 productoFinal = 9999999;
    QString nitInicial;
    QString nitFinal;
};

class InventoryReportServices {
  public:
    virtual ~InventoryReportServices() = default;

    // "Imprimir Extracto", "Pago de Comisiones" and "Kardex" of the kardex window.
    virtual bool statement(const KardexSelection& selection, QWidget* parent);
    virtual bool commissions(const KardexSelection& selection, QWidget* parent);
    virtual bool spreadsheetKardex(const KardexSelection& selection, QWidget* parent);
    // "Asiento Contable Costos" of the average-cost window.
    virtual bool costPosting(const QString& empresa, const QDate& desde, const QDate& hasta, QWidget* parent);

  protected:
    static bool notInstalled(QWidget* parent);
};

} // namespace reports
