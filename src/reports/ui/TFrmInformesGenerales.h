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
    // The program the entry opens; none: a window without a program number (the order annulment) or
    // one this installation does not have yet.
    std::optional<int> program;
    bool orderAnnulment = false;
};

// The fifteen entries in their order.
const std::vector<HubEntry>& hubEntries();

class TFrmInformesGenerales : public QDialog {
    Q_OBJECT
  public:
    // `offered` says whether the user's menu allows a program; entries without a program are offered.
    // `orderAnnulment` opens the order annulment, which has no program number; empty: not installed.
    TFrmInformesGenerales(const ui::ProgramDispatcher& programs, std::function<bool(int program)> offered,
                          QWidget* parent = nullptr, std::function<void(QWidget*)> orderAnnulment = {});

    // Opens the checked entry; nothing when none is checked.
    void execute();

  private:
    const ui::ProgramDispatcher& programs_;
    std::function<void(QWidget*)> orderAnnulment_;
    std::vector<HubEntry> shown_;
    QButtonGroup* choice_;
};

} // namespace reports
