/*
 * Keeps one picture per program row, indexed by the row's state index, alongside the menu tree
 * built from the same rows. show reads the pictures from a stored string, setNode, setSubtree and
 * toggleSubtree change them, and permissionString writes them out. Rows past position 200 get
 * NoStateIndex and can never be denied.
 */
#include "app/UserPermissions.h"

#include "app/SystemRows.h"
#include "platform/db/Refusal.h"

#include <functional>

namespace app {

namespace {

// Depth-first in tree order; the first node with that state index is returned, and null when no
// node has it.
const MenuNode* findIn(const std::vector<MenuNode>& nodes, int stateIndex) {
    for (const MenuNode& n : nodes) {
        if (n.stateIndex == stateIndex) return &n;
        if (const MenuNode* inside = findIn(n.children, stateIndex)) return inside;
    }
    return nullptr;
}

} // namespace

UserPermissions::UserPermissions(std::vector<ProgramRow> rows)
    : rows_(std::move(rows)), tree_(MenuTree::build(rows_)), pictures_(rows_.size(), Allowed) {
    show(std::nullopt);
}

void UserPermissions::show(const std::optional<QString>& stored) {
    for (size_t s = 0; s < pictures_.size(); ++s) {
        // Index 0 has no character in the string and is never denied; with 205 rows, indices 201
        // to 204 show NoStateIndex.
        if (int(s) > SystemRows::kPermissionLength)
            pictures_[s] = NoStateIndex;
        else if (stored && s >= 1 && MenuTree::hides(*stored, int(s)))
            pictures_[s] = Denied;
        else
            pictures_[s] = Allowed;
    }
}

const MenuNode* UserPermissions::node(int stateIndex) const {
    return findIn(tree_, stateIndex);
}

void UserPermissions::setNode(int stateIndex, Picture picture) {
    if (stateIndex < 0 || stateIndex >= rowCount()) return;
    // Allowing such a node is silently ignored, so it keeps NoStateIndex.
    if (pictures_[size_t(stateIndex)] == NoStateIndex) {
        if (picture == Denied)
            throw db::Refusal(QStringLiteral("La opción \"%1\" está después de la posición %2 del menú y no "
                                             "se puede negar")
                                  .arg(rows_[size_t(stateIndex)].description)
                                  .arg(SystemRows::kPermissionLength));
        return;
    }
    pictures_[size_t(stateIndex)] = picture;
}

void UserPermissions::setSubtree(int stateIndex, Picture picture) {
    const MenuNode* top = node(stateIndex);
    if (!top) return;
    setNode(stateIndex, picture); // refuses before anything changes
    // Nodes the string cannot reach keep their picture: the menu hides them with their parent.
    std::function<void(const MenuNode&)> paint = [&](const MenuNode& n) {
        for (const MenuNode& c : n.children) {
            // Unreachable children are skipped without a refusal, though their own children are
            // still painted.
            if (pictures_[size_t(c.stateIndex)] != NoStateIndex) pictures_[size_t(c.stateIndex)] = picture;
            paint(c);
        }
    };
    paint(*top);
}

void UserPermissions::toggleSubtree(int stateIndex) {
    // Checked here because picture() indexes the vector unchecked; a NoStateIndex node toggles to
    // Denied and so is refused.
    if (stateIndex < 0 || stateIndex >= rowCount()) return;
    setSubtree(stateIndex, picture(stateIndex) == Denied ? Allowed : Denied);
}

std::optional<int> UserPermissions::find(const QString& option) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].description == option) return int(i);
    bool number = false;
    const int program = option.toInt(&number);
    // A PROGRAMA that is not an integer reads as 0 and never matches, since the number must be
    // positive.
    if (number && program > 0)
        for (size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].program.toInt() == program) return int(i);
    return std::nullopt;
}

QString UserPermissions::permissionString(bool administrator) const {
    if (administrator) return QString(SystemRows::kPermissionLength, QLatin1Char('1'));
    QString s;
    // Starts at index 1, so 50 rows give 49 characters; anything not Denied writes '1'.
    for (size_t i = 1; i < pictures_.size() && s.size() < SystemRows::kPermissionLength; ++i)
        s += pictures_[i] == Denied ? QLatin1Char('0') : QLatin1Char('1');
    return s;
}

} // namespace app
