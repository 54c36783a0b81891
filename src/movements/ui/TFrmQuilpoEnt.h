#pragma once
// "Reporte de Viajes": the point-of-sale invoices of the sales type (PARAMETROSVENTAS.DOCUMENTOFACTURA)
// of every company, with what is left to pay of each, and the menu "Parametros" that edits the load's
// two document types. It reads the parameters by themselves and leaves the load window's choices alone.

#include "platform/ui/WindowContext.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace movements {

class TFrmQuilpoEnt : public QDialog {
    Q_OBJECT
  public:
    static inline const QString kCaption = QStringLiteral("Reporte de Viajes");

    explicit TFrmQuilpoEnt(const ui::WindowContext& context, QWidget* parent = nullptr);

    // Reads the parameters and the invoices again.
    void refresh();
    // "Parametros": TFrmQuilpoSetup, then the report again.
    void editParameters();

  private:
    ui::WindowContext context_;
    QLabel* loadType_;
    QLabel* salesType_;
    QTableWidget* grid_;
};

} // namespace movements
