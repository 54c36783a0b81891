#pragma once
// Program 403, "INVENTARIOS": the hub of the physical count, one button per window.

#include "platform/ui/WindowContext.h"

#include <QDialog>

namespace counts {

class TFrmInventarios : public QDialog {
    Q_OBJECT
  public:
    explicit TFrmInventarios(const ui::WindowContext& context, QWidget* parent = nullptr);

  private:
    ui::WindowContext context_;
};

} // namespace counts
