#pragma once
// Program 51: shows who is logged in and the authoriser they sign as, and opens the requisition
// window of the user's type: drawing up ('1'), resident ('2'), site engineer ('3') or administrative
// director ('4').

#include "platform/ui/WindowContext.h"
#include "purchasing/Authorisers.h"
#include "purchasing/ui/RequisitionPrint.h"

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;

namespace purchasing {

class TFrmRequisiciones : public QDialog {
    Q_OBJECT
  public:
    // `user` is who is logged in; nullopt before a login, which finds no authoriser.
    TFrmRequisiciones(const ui::WindowContext& context, std::optional<PurchasingUser> user,
                      QWidget* parent = nullptr, RequisitionOutput output = requisitionOutputDialog());

  private:
    void proceed();

    ui::WindowContext context_;
    std::optional<PurchasingUser> user_;
    RequisitionOutput output_;
    std::optional<Authoriser> authoriser_;
    QLabel* cedula_;
    QPushButton* continue_;
};

} // namespace purchasing
