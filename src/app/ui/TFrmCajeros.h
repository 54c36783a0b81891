#pragma once
// "Autoriza Requisiciones y Ordenes de Compra": the authorisers (POSCAJEROS) who sign requisitions and
// purchase orders, each acting as one user of the system.

#include "platform/ui/MasterWindow.h"

namespace app {

class TFrmCajeros : public ui::MasterWindow {
  public:
    static ui::MasterWindowDeclaration declaration();

    explicit TFrmCajeros(const ui::WindowContext& context, QWidget* parent = nullptr);

  protected:
    // "Codigo Usuario" is stored as the plain code of an existing user: requisitions find the
    // authoriser by that exact text.
    void beforePost() override;
};

} // namespace app
