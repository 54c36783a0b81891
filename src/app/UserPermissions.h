#pragma once
// A user's menu permissions as the users window edits them: the main window's full tree with a
// picture per node (denied, allowed, or no state index), and the permission string saved from it.

#include "app/MenuTree.h"

#include <QString>
#include <optional>
#include <vector>

namespace app {

class UserPermissions {
  public:
    enum Picture { Denied = 0, Allowed = 1, NoStateIndex = 2 };

    explicit UserPermissions(std::vector<ProgramRow> rows);

    // Shows a user's stored string; without a MENU row every node is allowed. A node past the
    // string's length (200) is never hidden by the menu, so it shows NoStateIndex.
    void show(const std::optional<QString>& stored);

    const std::vector<MenuNode>& tree() const { return tree_; }
    int rowCount() const { return int(rows_.size()); }
    Picture picture(int stateIndex) const { return pictures_[size_t(stateIndex)]; }

    // The node and its subtree get the picture (Space, Insert, Delete in the tree). Denying a node
    // that the string cannot reach is refused.
    void setSubtree(int stateIndex, Picture picture);
    // The node alone (a double click toggles it).
    void setNode(int stateIndex, Picture picture);
    // Space: denied becomes allowed and anything else denied, for the node and its subtree.
    void toggleSubtree(int stateIndex);

    // A node by its DESCRIPCION, exactly, or by a positive PROGRAMA number given as text.
    std::optional<int> find(const QString& option) const;

    // One character per node in tree order, the first node's dropped, at most 200: character s
    // belongs to the node of state index s. Administrators get 200 "1"s whatever the tree shows.
    QString permissionString(bool administrator) const;

  private:
    const MenuNode* node(int stateIndex) const;

    std::vector<ProgramRow> rows_;
    std::vector<MenuNode> tree_;
    std::vector<Picture> pictures_;
};

} // namespace app
