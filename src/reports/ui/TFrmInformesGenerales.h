#pragma once
// Program 402, "INFORMES GENERALES": the report windows of the system in one list; "Ejecuta" opens the
// chosen one through the program dispatcher it is handed. Entries the user's menu denies are not
// offered.

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;

namespace ui {
class ProgramDispatcher;
}

namespace reports {

struct HubEntry {
    QString caption;
    // The program the entry opens; none: a window this installation does not have yet.
    std::optional<int> program;
};

// The fifteen entries in their order.
const std::vector<HubEntry>& hubEntries();

class TFrmInformesGenerales : public QDialog {
    Q_OBJECT
  public:
    // `offered` says whether the user's menu allows a program; entries without a program are offered.
    TFrmInformesGenerales(const ui::ProgramDispatcher& programs, std::function<bool(int program)> offered,
                          QWidget* parent = nullptr);

    // Opens the checked entry; nothing when none is checked.
    void execute();

  private:
    const ui::ProgramDispatcher& programs_;
    std::vector<HubEntry> shown_;
    QButtonGroup* choice_;
};

} // namespace reports
