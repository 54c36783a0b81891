#pragma once
// Changes to the menu rows (PROGRAMAS) that keep every user's permissions with their rows. A user's
// permission string is positional (character s belongs to the row at position s in NUMEROPROGRAMA
// order), so inserting, deleting or renumbering a row would otherwise make every stored string hide
// other programs: each change moves the characters of every MENU row in the same transaction.

#include "platform/db/Session.h"

#include <QString>
#include <optional>
#include <vector>

namespace app {

struct MenuEntry {
    double number = 0; // NUMEROPROGRAMA, the row's place in the menu
    QString description;
    QString note;
    int image = 0;
    int selectedImage = 0;
    int level = 0;
    int program = 0;
};

class MenuDefinition {
  public:
    static constexpr int kMaxLevel = 10;

    // For each position of the rows after a change, the position the row had before (-1: new).
    using Moves = std::vector<int>;

    explicit MenuDefinition(db::Session& session) : s_(session) {}

    // The string a user keeps after the rows moved: each row keeps its character, a new row is
    // allowed, characters past the menu's rows stay as they were; at most 200.
    static QString moved(const QString& permissions, const Moves& moves, int rowsBefore);
    // The codes of the users one of whose denied rows would move past position 200, where the string
    // cannot reach it: what to tell before saving.
    std::vector<int> denialsPushedOut(const MenuEntry& entry, std::optional<double> replacing);

    // Adds a row, or writes one over the row numbered `replacing` (which may take a new number):
    // NIVEL 0 to 10 and at most one deeper than the row before, a DESCRIPCION no other row has.
    void save(const MenuEntry& entry, std::optional<double> replacing);
    void remove(double number);

    // The rows in menu order.
    std::vector<MenuEntry> rows();

  private:
    // Positions of the rows after the change, and the rows themselves.
    Moves plan(const std::vector<MenuEntry>& before, const MenuEntry* entry, std::optional<double> replacing,
               std::vector<MenuEntry>* after);
    void check(const std::vector<MenuEntry>& after, const MenuEntry& entry);
    void moveStrings(const Moves& moves, int rowsBefore);

    db::Session& s_;
};

} // namespace app
