#pragma once
// Qt's own texts in Spanish: the standard buttons of every message box and dialog ("Sí", "No",
// "Cancelar") and the file, input and print dialogs, from the qtbase_es translation Qt ships.

class QCoreApplication;

namespace ui {

class QtTranslation {
  public:
    // Installs qtbase_es on the application, read from Qt's translation folder or else from
    // "translations" beside the program; false when neither holds it, and Qt's texts stay in English.
    static bool installSpanish(QCoreApplication& application);
};

} // namespace ui
