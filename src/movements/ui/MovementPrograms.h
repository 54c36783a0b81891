#pragma once
// The programs of the movement documents: program 53, the chooser of company and document type.

#include "platform/db/ConnectionParams.h"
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

// Program 801, "Copiar Datos", over the exchange database at `exchange` (exchangeConnection), opened
// anew for each operation.
void registerExchangePrograms(ui::ProgramDispatcher& dispatcher, const ui::WindowContext& context,
                              const db::ConnectionParams& exchange);

} // namespace movements
