#pragma once
// Program 210, "INFORMES PARA CONTABILIDAD": the materials consumption voucher of a document type
// over a period, by cost centre and by account.

#include "platform/ui/WindowContext.h"
#include "reports/ReportChoices.h"
#include "reports/ui/ReportRun.h"

#include <QDialog>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;

namespace reports {

class TFrmInformesContabilidadAlmacen : public QDialog {
    Q_OBJECT
  public:
    TFrmInformesContabilidadAlmacen(const ui::WindowContext& context, QWidget* parent = nullptr,
                                    ReportOutput output = outputDialog());

  private:
    void print();

    ui::WindowContext context_;
    ReportOutput output_;
    std::vector<CompanyChoice> companies_;
    std::vector<DocumentTypeChoice> types_;
    QComboBox* company_;
    QButtonGroup* type_;
    QDateEdit* from_;
    QDateEdit* to_;
    QCheckBox* direct_;
};

} // namespace reports
