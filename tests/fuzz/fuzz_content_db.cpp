// A content database file (texts, quotations, pictures, templates: shipped on a CD or copied by
// the user) as the browsers read it: categories into a tree, the items of a category, texts,
// keywords and thumbnails.
#include "fuzz_support.h"

#include "library/category_tree.h"
#include "library/text_database.h"

#include <cstdio>

namespace {

class FuzzTextDatabase : public CTextDatabase {
public:
    explicit FuzzTextDatabase(const std::string& name) { m_strFileName = name; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto& folder = FuzzFolder();
    const auto path = folder / "data" / "bdfuzz.mdb";
    // A new file each time: nothing of an older input is kept by the engine.
    WriteFuzzFile(path.string() + ".new", data, size);
    std::rename((path.string() + ".new").c_str(), path.c_str());
    {
        FuzzTextDatabase db("bdfuzz.mdb");
        if (!db.Open(nullptr, TRUE))
            return 0;
        CCategoryTreeModel tree;
        db.FillCategoryTree(tree, FALSE);
        db.FillCategoryTree(tree, TRUE);
        std::string text, title, name, keyword, path2;
        LONG index = 0, hasVariant = 0;
        for (const LONG category : {1, 2}) {
            if (db.QueryCategory(category))
                for (int n = 0; n < 200 && db.FetchText(text, title, index, FALSE, hasVariant); ++n) {
                }
            db.GetCategoryPath(category, path2, FALSE);
        }
        int n = 0;
        for (BOOL ok = db.NextKeyword(TRUE, keyword); ok && n < 200; ok = db.NextKeyword(FALSE, keyword), ++n) {
        }
        if (db.QueryNameContains("a"))
            for (n = 0; n < 200 && db.FetchName(name); ++n) {
                db.GetKeywordText(name, text);
                std::vector<BYTE> thumbnail;
                db.GetThumbnail(name, thumbnail);
            }
        LONG number = 1, c1 = 0, c2 = 0, c3 = 0;
        db.GetText(number, c1, c2, c3, 0, text, FALSE);
    }
    std::remove(path.c_str());
    return 0;
}
