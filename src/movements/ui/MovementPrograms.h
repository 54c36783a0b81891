#pragma once
// The programs of the movement documents: program 53, the chooser of company and document type.

#include "platform/ui/WindowContext.h"

#include <QString>
#include <functional>

namespace ui {
class ProgramDispatcher;
}

namespace movements {

class DocumentServices;

// Who is logged in, as the chooser filters the document types: USUARIOS.NOMBRE and ACTIVO.
struct ChooserUser {
    QString name;
    QString type;
};

void registerPrograms(ui::ProgramDispatcher& dispatcher, const ui::WindowContext& context,
                      DocumentServices& services, std::function<ChooserUser()> currentUser);

} // namespace movements
