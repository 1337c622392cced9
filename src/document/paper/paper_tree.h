// The paper chooser's tree as data: the standard formats by maker and category, then the
// user's formats under their own folder with the new-format item. The dialog only copies it
// into its tree control, so the whole layout is tested without a window.
#pragma once

#include <string>
#include <vector>

struct PaperTreeItem {
    std::string label; // Windows-1252
    int data = 0;      // the format's id; 0 for folders and command items
    std::vector<PaperTreeItem> children;

    // The child with this text (compared without regard to case) and data, made last when
    // there is none.
    PaperTreeItem& FindOrInsert(const std::string& text, int itemData);
};

// The texts of the tree from the string table.
struct PaperTreeTexts {
    std::string customFolder; // folder of the user's formats
    std::string newFormat;    // the item that starts a new format
    std::string reference;    // appended to a label, "%s" standing for the reference
};

// A format's label: its name, and its reference through texts.reference when it has one.
std::string PaperTreeLabel(const std::string& nom, const std::string& nomref, const std::string& reference);

// The root (its label unused) of every listed standard and custom format.
PaperTreeItem BuildPaperTree(const PaperTreeTexts& texts);

// Child indices from the root to the first item of level 2 or 3 (levels counted from 1 under
// the root) whose data is id, searched level 1 folder by folder; empty when there is none.
std::vector<int> FindPaperTreeItem(const PaperTreeItem& root, int id);

// Text compare of the tree: Windows-1252 letters without regard to case.
bool SamePaperTreeText(const std::string& a, const std::string& b);
