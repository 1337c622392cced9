/*
 * Holds the tree in one vector of nodes, where an item's handle is its position plus 1, so that 0
 * stays free for TVI_ROOT. Nodes are only appended or all cleared together, which keeps handles
 * valid until DeleteAllItems.
 */
#include "library/category_tree.h"

#include <algorithm>

HTREEITEM CCategoryTreeModel::InsertItem(const std::string& text, LPARAM data, HTREEITEM parent)
{
    // Added before the parent's child list is looked up, as growing the vector can move the nodes
    // and their lists.
    m_nodes.push_back({text, data, parent, {}});
    const auto item = static_cast<HTREEITEM>(m_nodes.size());
    (parent == TVI_ROOT ? m_top : m_nodes.at(static_cast<size_t>(parent) - 1).children).push_back(item);
    return item;
}

HTREEITEM CCategoryTreeModel::GetChildItem(HTREEITEM item) const
{
    const auto& children = Children(item);
    return children.empty() ? TVI_ROOT : children.front();
}

HTREEITEM CCategoryTreeModel::GetNextSiblingItem(HTREEITEM item) const
{
    const auto& siblings = Children(NodeOf(item).parent);
    const auto it = std::find(siblings.begin(), siblings.end(), item);
    return it == siblings.end() || it + 1 == siblings.end() ? TVI_ROOT : *(it + 1);
}

std::string CCategoryTreeModel::Dump() const
{
    std::string out;
    // The lambda gets itself as an argument in order to recurse. An item "B" with data 7 one level
    // down becomes "  B=7".
    auto walk = [&](auto&& self, HTREEITEM parent, int depth) -> void {
        for (const HTREEITEM item : Children(parent)) {
            out += std::string(static_cast<size_t>(depth) * 2, ' ') + GetItemText(item) + "="
                   + std::to_string(GetItemData(item)) + "\n";
            self(self, item, depth + 1);
        }
    };
    walk(walk, TVI_ROOT, 0);
    return out;
}
