/*
 * Keeps the menu rows in PROGRAMAS ordered by NUMEROPROGRAMA and each user's permission string in
 * MENU lined up with them. A change is planned in memory first: plan gives the rows after it and,
 * for each, its index before (-1 for a new row); check refuses a bad level or a repeated
 * description; only then are rows written and every permission string rebuilt by moved. save and
 * remove do this in one transaction, and denialsPushedOut runs the same plan without writing.
 */
#include "app/MenuDefinition.h"

#include "app/SystemRows.h"
#include "platform/db/Refusal.h"

#include <algorithm>

namespace app {

// Character k-1 belongs to row k; row 0 has none, hence the loop from 1. Example: rows A,B,C with
// "01" and a new row X after A give moves [0,-1,1,2] and the result "101".
QString MenuDefinition::moved(const QString& permissions, const Moves& moves, int rowsBefore) {
    const int limit = SystemRows::kPermissionLength;
    QString out;
    for (size_t s = 1; s < moves.size() && out.size() < limit; ++s) {
        const int from = moves[s];
        // A new row, the row that was first (never hidden) and a row past the old string are shown.
        const bool denied =
            from >= 1 && from <= permissions.size() && permissions[from - 1] == QLatin1Char('0');
        out += denied ? QLatin1Char('0') : QLatin1Char('1');
    }
    // What lay past the old rows (an administrator's padding) stays.
    for (qsizetype i = std::max(rowsBefore - 1, 0); i < permissions.size() && out.size() < limit; ++i)
        out += permissions[i];
    return out;
}

std::vector<MenuEntry> MenuDefinition::rows() {
    std::vector<MenuEntry> rows;
    for (const db::Row& r : s_.all(
             QStringLiteral("SELECT NUMEROPROGRAMA, DESCRIPCION, OBSERVACION, INDIMAGEN, INDSELECION, NIVEL, "
                            "PROGRAMA FROM PROGRAMAS ORDER BY NUMEROPROGRAMA")))
        rows.push_back({r.number(QStringLiteral("NUMEROPROGRAMA")), r.text(QStringLiteral("DESCRIPCION")),
                        r.text(QStringLiteral("OBSERVACION")), r.integer(QStringLiteral("INDIMAGEN")),
                        r.integer(QStringLiteral("INDSELECION")), r.integer(QStringLiteral("NIVEL")),
                        r.integer(QStringLiteral("PROGRAMA"))});
    return rows;
}

MenuDefinition::Moves MenuDefinition::plan(const std::vector<MenuEntry>& before, const MenuEntry* entry,
                                           std::optional<double> replacing, std::vector<MenuEntry>* after) {
    std::vector<std::pair<MenuEntry, int>> rows; // row, position before
    int replaced = -1;
    for (size_t i = 0; i < before.size(); ++i) {
        // The entry that replaces this row inherits its old index, so users' permission for it
        // carries over.
        if (replacing && before[i].number == *replacing) {
            replaced = int(i);
            continue;
        }
        rows.emplace_back(before[i], int(i));
    }
    if (replacing && replaced < 0)
        throw db::Refusal(QStringLiteral("La opción de menú %1 ya no existe").arg(*replacing));
    if (entry) {
        // Checked after the replaced row left the list, so a replacement may keep its own number.
        for (const auto& [row, from] : rows)
            if (row.number == entry->number)
                throw db::Refusal(QStringLiteral("Ya existe la opción de menú número %1").arg(entry->number));
        // The entry goes before the first greater number, so 2.5 lands between 2 and 3.
        const auto at = std::find_if(rows.begin(), rows.end(),
                                     [&](const auto& r) { return r.first.number > entry->number; });
        rows.insert(at, {*entry, replaced});
    }
    Moves moves;
    after->clear();
    for (const auto& [row, from] : rows) {
        after->push_back(row);
        moves.push_back(from);
    }
    return moves;
}

void MenuDefinition::check(const std::vector<MenuEntry>& after, const MenuEntry& entry) {
    if (entry.level < 0 || entry.level > kMaxLevel)
        throw db::Refusal(QStringLiteral("El NIVEL debe estar entre 0 y %1").arg(kMaxLevel));
    if (entry.description.trimmed().isEmpty())
        throw db::Refusal(QStringLiteral("Escriba la DESCRIPCION de la opción"));
    for (size_t i = 0; i < after.size(); ++i) {
        const MenuEntry& r = after[i];
        if (r.number == entry.number) {
            // The first row must be level 0 and any row at most one level below the row before it.
            const int allowed = i == 0 ? 0 : after[i - 1].level + 1;
            if (r.level > allowed)
                throw db::Refusal(
                    QStringLiteral("El NIVEL %1 es más de un nivel por debajo de la opción anterior")
                        .arg(r.level));
            if (i + 1 < after.size() && after[i + 1].level > r.level + 1)
                throw db::Refusal(
                    QStringLiteral("La opción siguiente quedaría más de un nivel por debajo de esta"));
        } else if (r.description == entry.description) {
            // The main window runs the first row whose text matches: a second one could never be run.
            throw db::Refusal(QStringLiteral("Ya existe la opción de menú \"%1\"").arg(entry.description));
        }
    }
}

void MenuDefinition::moveStrings(const Moves& moves, int rowsBefore) {
    // Same count and every row at its old index means no character moves, so MENU is not touched.
    bool unchanged = int(moves.size()) == rowsBefore;
    for (size_t i = 0; unchanged && i < moves.size(); ++i)
        unchanged = moves[i] == int(i);
    if (unchanged) return;
    for (const db::Row& r : s_.all(QStringLiteral("SELECT CODIGOUSUARIO, OPCIONES FROM MENU"))) {
        const QString now = r.text(QStringLiteral("OPCIONES"));
        const QString next = moved(now, moves, rowsBefore);
        if (next != now)
            s_.execute(
                QStringLiteral("UPDATE MENU SET OPCIONES = ? WHERE CODIGOUSUARIO IS NOT DISTINCT FROM ?"),
                {next, r[QStringLiteral("CODIGOUSUARIO")]});
    }
}

std::vector<int> MenuDefinition::denialsPushedOut(const MenuEntry& entry, std::optional<double> replacing) {
    const auto before = rows();
    std::vector<MenuEntry> after;
    const Moves moves = plan(before, &entry, replacing, &after);
    std::vector<int> users;
    for (const db::Row& r : s_.all(QStringLiteral("SELECT CODIGOUSUARIO, OPCIONES FROM MENU ORDER BY 1"))) {
        const QString options = r.text(QStringLiteral("OPCIONES"));
        // Row s holds character s-1, so rows from kPermissionLength+1 on fall past the cap in
        // moved, and a '0' they carry would be dropped; each user is listed once, in code order.
        for (size_t s = size_t(SystemRows::kPermissionLength) + 1; s < moves.size(); ++s) {
            const int from = moves[s];
            if (from >= 1 && from <= options.size() && options[from - 1] == QLatin1Char('0')) {
                users.push_back(r.integer(QStringLiteral("CODIGOUSUARIO")));
                break;
            }
        }
    }
    return users;
}

void MenuDefinition::save(const MenuEntry& entry, std::optional<double> replacing) {
    db::Transaction tr(s_);
    const auto before = rows();
    std::vector<MenuEntry> after;
    const Moves moves = plan(before, &entry, replacing, &after);
    // Both run before the first write, so a refusal leaves PROGRAMAS and MENU as they were.
    check(after, entry);
    const db::Params values{entry.number,        entry.description, entry.note,   entry.image,
                            entry.selectedImage, entry.level,       entry.program};
    // Deleting first lets a replacement keep its number without two rows of that number.
    if (replacing) s_.execute(QStringLiteral("DELETE FROM PROGRAMAS WHERE NUMEROPROGRAMA = ?"), {*replacing});
    s_.execute(QStringLiteral("INSERT INTO PROGRAMAS (NUMEROPROGRAMA, DESCRIPCION, OBSERVACION, INDIMAGEN, "
                              "INDSELECION, NIVEL, PROGRAMA) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               values);
    moveStrings(moves, int(before.size()));
    tr.commit();
}

void MenuDefinition::remove(double number) {
    db::Transaction tr(s_);
    const auto before = rows();
    std::vector<MenuEntry> after;
    // plan refuses a number that no longer exists, so the loop below always finds it.
    const Moves moves = plan(before, nullptr, number, &after);
    // The row that takes the deleted one's place must still hang under the row before it.
    size_t at = 0;
    while (at < before.size() && before[at].number != number)
        ++at;
    // at is now the row that followed the deleted one: with levels 0,1,2, deleting the level-1 row
    // leaves a level-2 row under level 0 and is refused; deleting the last row checks nothing.
    if (at < after.size()) {
        const int allowed = at == 0 ? 0 : after[at - 1].level + 1;
        if (after[at].level > allowed)
            throw db::Refusal(
                QStringLiteral("Sin esta opción, \"%1\" quedaría más de un nivel por debajo de la "
                               "anterior")
                    .arg(after[at].description));
    }
    s_.execute(QStringLiteral("DELETE FROM PROGRAMAS WHERE NUMEROPROGRAMA = ?"), {number});
    moveStrings(moves, int(before.size()));
    tr.commit();
}

} // namespace app
