#pragma once
// Program 202, "MOVIMIENTO DE ALMACEN": the listings of one company and document type (continuous
// listing, reprint by third party, VAT bases, withholdings) and their sheets.

#include "platform/ui/WindowContext.h"
#include "reports/ReportChoices.h"
#include "reports/ui/ReportRun.h"

#include <QDialog>
#include <QVariantMap>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace reports {

class TFrmInformesMovimientoAlmacen : public QDialog {
    Q_OBJECT
  public:
    TFrmInformesMovimientoAlmacen(const ui::WindowContext& context, QWidget* parent = nullptr,
                                  ReportOutput print = outputDialog(), ReportOutput copy = {});

    // The code of the chosen document type (by its position in the table, never by its name).
    QString documentType() const;

  private:
    // The parameters of `report` from the fields it reads; nothing (after telling which field) when a
    // number does not read.
    std::optional<QVariantMap> parameters(const QString& report);
    void run(const QString& report, bool sheet);
    void openSheet(const QString& report, const QVariantMap& parameters);

    ui::WindowContext context_;
    ReportOutput print_;
    ReportOutput copy_;
    std::vector<DocumentTypeChoice> types_;
    QComboBox* company_;
    QButtonGroup* type_;
    QLineEdit* firstDoc_;
    QLineEdit* lastDoc_;
    QLineEdit* firstNit_;
    QLineEdit* lastNit_;
    QDateEdit* from_;
    QDateEdit* to_;
    QComboBox* order_;
    QCheckBox* pageBreak_;
};

// Program 201, "MOVIMIENTO DE ALMACEN": the daily journal of every document type of a company.
class TFrmInformesMovimientoDiarioAlmacen : public QDialog {
    Q_OBJECT
  public:
    TFrmInformesMovimientoDiarioAlmacen(const ui::WindowContext& context, QWidget* parent = nullptr,
                                        ReportOutput print = outputDialog());

  private:
    ui::WindowContext context_;
    ReportOutput print_;
    QComboBox* company_;
    QDateEdit* from_;
    QDateEdit* to_;
};

} // namespace reports
