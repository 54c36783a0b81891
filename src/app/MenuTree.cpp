/*
 * Reads the menu rows and a user's permission string through the session, rebuilds the pre-order
 * rows into a tree with build, and prunes that tree with filter, which asks hides about each node.
 * Row positions, not NUMEROPROGRAMA values, tie these together: build stores each row's index as
 * stateIndex, and hides reads the character just before that index. programFor maps a chosen
 * node's text back to its row.
 */
#include "app/MenuTree.h"

#include <algorithm>

namespace app {

std::vector<ProgramRow> MenuTree::readPrograms(db::Session& session) {
    std::vector<ProgramRow> rows;
    for (const db::Row& r :
         session.all(QStringLiteral("SELECT DESCRIPCION, NIVEL, INDIMAGEN, INDSELECION, PROGRAMA, "
                                    "OBSERVACION FROM PROGRAMAS ORDER BY NUMEROPROGRAMA"))) {
        // A null PROGRAMA becomes an empty string, so module rows carry no program text.
        rows.push_back({r.text(QStringLiteral("DESCRIPCION")), r.integer(QStringLiteral("NIVEL")),
                        r.integer(QStringLiteral("INDIMAGEN")), r.integer(QStringLiteral("INDSELECION")),
                        r.isNull(QStringLiteral("PROGRAMA")) ? QString() : r.text(QStringLiteral("PROGRAMA")),
                        r.text(QStringLiteral("OBSERVACION"))});
    }
    return rows;
}

std::optional<QString> MenuTree::readPermissions(db::Session& session, int userCode) {
    auto row = session.first(QStringLiteral("SELECT OPCIONES FROM MENU WHERE CODIGOUSUARIO = ?"), {userCode});
    if (!row) return std::nullopt;
    return row->text(QStringLiteral("OPCIONES"));
}

std::vector<MenuNode> MenuTree::build(const std::vector<ProgramRow>& rows) {
    std::vector<MenuNode> roots;
    // Path of indices from the roots to the latest node added at each level.
    std::vector<std::vector<MenuNode>*> containerAt(kMaxLevel + 2, nullptr);
    std::vector<size_t> latestAt(kMaxLevel + 1, 0);
    int deepest = -1; // deepest level that has a latest node
    for (size_t i = 0; i < rows.size(); ++i) {
        const ProgramRow& r = rows[i];
        // A row may be at most one level below the one before; a malformed deeper row hangs under
        // the deepest node there is, so no row is lost.
        const int level = std::clamp(r.level, 0, std::min(kMaxLevel, deepest + 1));
        std::vector<MenuNode>* into = &roots;
        // Because the clamp keeps level at most deepest + 1, the entries read at level - 1 were
        // written by an earlier row at that level, so a parent always exists. For example, levels
        // 0, 2 put the second row at level 1, under the first row.
        if (level > 0) {
            std::vector<MenuNode>* parentList = containerAt[size_t(level - 1)];
            into = &(*parentList)[latestAt[size_t(level - 1)]].children;
        }
        into->push_back({r.description, r.image, r.selectedImage, int(i), {}});
        containerAt[size_t(level)] = into;
        latestAt[size_t(level)] = into->size() - 1;
        deepest = level;
    }
    return roots;
}

bool MenuTree::hides(const QString& permissions, int stateIndex) {
    // Position 0 never hides, and rows past the string's end stay shown. With "10", position 2
    // reads index 1, which is "0", so it is hidden, while position 1 reads "1" and stays.
    return stateIndex >= 1 && stateIndex <= permissions.size() &&
           permissions[stateIndex - 1] == QLatin1Char('0');
}

void MenuTree::filter(std::vector<MenuNode>& nodes, const QString& permissions) {
    // A removed node takes its whole subtree with it, and only the kept nodes are descended into.
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                               [&](const MenuNode& n) { return hides(permissions, n.stateIndex); }),
                nodes.end());
    for (MenuNode& n : nodes)
        filter(n.children, permissions);
}

std::optional<ProgramRow> MenuTree::programFor(const std::vector<ProgramRow>& rows, const QString& text) {
    // When descriptions repeat, the earliest row in NUMEROPROGRAMA order wins.
    for (const ProgramRow& r : rows)
        if (r.description == text) return r;
    return std::nullopt;
}

} // namespace app
