// What filling a category tree needs of a tree control, and an in-memory tree that keeps the
// result (used by the tests, and by the browsers to mirror it into their window control).
#pragma once

#include "platform/core/wintypes.h"

#include <string>
#include <vector>

using HTREEITEM = long;
inline constexpr HTREEITEM TVI_ROOT = 0; // the invisible top: parent of the top-level items

class ITreeControl {
public:
    virtual ~ITreeControl() = default;
    virtual void DeleteAllItems() = 0;
    // Appends an item at the end of the parent's children; its handle, never TVI_ROOT.
    virtual HTREEITEM InsertItem(const std::string& text, LPARAM data, HTREEITEM parent) = 0;
    // TVI_ROOT when there is none.
    virtual HTREEITEM GetChildItem(HTREEITEM item) const = 0;
    virtual HTREEITEM GetNextSiblingItem(HTREEITEM item) const = 0;
    virtual LPARAM GetItemData(HTREEITEM item) const = 0;
    virtual void SetRedraw(BOOL redraw) = 0;
    virtual void Invalidate() = 0;
};

class CCategoryTreeModel : public ITreeControl {
public:
    struct Node {
        std::string text;
        LPARAM data;
        HTREEITEM parent;
        std::vector<HTREEITEM> children;
    };

    void DeleteAllItems() override { m_nodes.clear(); m_top.clear(); }
    HTREEITEM InsertItem(const std::string& text, LPARAM data, HTREEITEM parent) override;
    HTREEITEM GetChildItem(HTREEITEM item) const override;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const override;
    LPARAM GetItemData(HTREEITEM item) const override { return NodeOf(item).data; }
    void SetRedraw(BOOL redraw) override { m_redraw = redraw; }
    void Invalidate() override { ++m_invalidated; }

    const Node& NodeOf(HTREEITEM item) const { return m_nodes.at(static_cast<size_t>(item) - 1); }
    std::string GetItemText(HTREEITEM item) const { return NodeOf(item).text; }
    const std::vector<HTREEITEM>& Children(HTREEITEM item) const { return item == TVI_ROOT ? m_top : NodeOf(item).children; }
    // The tree as indented lines "text=data", two spaces per level, for checks and logs.
    std::string Dump() const;

    BOOL m_redraw = TRUE;
    int m_invalidated = 0;

private:
    std::vector<Node> m_nodes;
    std::vector<HTREEITEM> m_top;
};
