#include "document/paper/paper_tree.h"

#include "document/paper/papier.h"

namespace {

unsigned char FoldCase(unsigned char c)
{
    // ASCII and the Latin-1 letters of Windows-1252 (À to Þ but ×); the few other pairs of
    // the code page (Š, Œ, Ž, Ÿ) as well.
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
    }
}

void AddFormats(PaperTreeItem& root, int kind, const PaperTreeTexts& texts, PaperTreeItem* customFolder)
{
    std::vector<int> ids;
    int id = 0;
    for (BOOL more = CPapier::EnumPaperIds(TRUE, &id, kind); more; more = CPapier::EnumPaperIds(FALSE, &id, kind))
        ids.push_back(id);
    CPapier format;
    for (int listed : ids) {
        format.Load(listed, FALSE);
        // A listed format that cannot be read falls back to the default format: it is not
        // offered, so that choosing it cannot load something else.
        if (format.id != listed)
            continue;
        const std::string label = PaperTreeLabel(format.nom, format.nomref, texts.reference);
        if (customFolder)
            customFolder->FindOrInsert(label, listed);
        else
            root.FindOrInsert(format.editeur, 0).FindOrInsert(format.cat, 0).FindOrInsert(label, listed);
    }
}

bool FindIn(const PaperTreeItem& item, int id, int level, std::vector<int>& path)
{
    for (size_t i = 0; i < item.children.size(); ++i) {
        path.push_back(static_cast<int>(i));
        const PaperTreeItem& child = item.children[i];
        if (level >= 2 && child.data == id)
            return true;
        if (level < 3 && FindIn(child, id, level + 1, path))
            return true;
        path.pop_back();
    }
    return false;
}

} // namespace

bool SamePaperTreeText(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

PaperTreeItem& PaperTreeItem::FindOrInsert(const std::string& text, int itemData)
{
    for (PaperTreeItem& child : children)
        if (child.data == itemData && SamePaperTreeText(child.label, text))
            return child;
    children.push_back({text, itemData, {}});
    return children.back();
}

std::string PaperTreeLabel(const std::string& nom, const std::string& nomref, const std::string& reference)
{
    if (nomref.empty())
        return nom;
    // The reference is the file's text: it is put in place of "%s", never used as a format.
    std::string suffix = reference;
    const auto at = suffix.find("%s");
    if (at == std::string::npos)
        suffix += nomref;
    else
        suffix.replace(at, 2, nomref);
    return nom + suffix;
}

PaperTreeItem BuildPaperTree(const PaperTreeTexts& texts)
{
    PaperTreeItem root;
    AddFormats(root, PAPER_FILE_STANDARD, texts, nullptr);
    PaperTreeItem& custom = root.FindOrInsert(texts.customFolder, 0);
    AddFormats(root, PAPER_FILE_CUSTOM, texts, &custom);
    custom.FindOrInsert(texts.newFormat, 0);
    return root;
}

std::vector<int> FindPaperTreeItem(const PaperTreeItem& root, int id)
{
    std::vector<int> path;
    if (id == 0 || !FindIn(root, id, 1, path))
        path.clear();
    return path;
}
