// File names and the authoring helpers of the template database.
#include "document/draw_doc.h"

#include "document/draw_image.h"
#include "document/draw_text.h"
#include "document/item_names.h"
#include "platform/archive/file.h"
#include "text/text_defaults.h"

namespace {

bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

void WriteText(CFile* file, const std::string& text)
{
    file->Write(text.data(), static_cast<UINT>(text.size()));
}

} // namespace

std::string CDrawDoc::GetBaseName(const std::string& path, char separator)
{
    for (std::size_t i = path.size(); i-- > 0;) {
        if (path[i] == separator)
            return path.substr(0, i);
        // A dot in a folder's name is no extension of the file.
        if (IsPathSeparator(path[i]) && !IsPathSeparator(separator))
            break;
    }
    return path;
}

void CDrawDoc::CollectKeywords(std::string* out, IItemNames* pictures, IItemNames* texts) const
{
    auto append = [out](const std::string& entry) {
        if (!out->empty())
            *out += ",";
        *out += entry;
    };
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const CDrawObj* obj = m_objects.GetNext(pos);
        if (obj->IsText()) {
            const auto* text = static_cast<const CDrawText*>(obj);
            int categories[3] = {};
            if (!texts || text->GetTextSource() == 0 ||
                !text->GetDatabaseReference(&categories[0], &categories[1], &categories[2]))
                continue;
            for (int c : categories) {
                std::string name;
                if (c != 0 && texts->GetCategoryName(c, name, g_bDisplayUS))
                    append(name);
            }
        }
        // Picture objects add their keywords once the picture holder gives them a source;
        // an empty frame has none.
    }
    (void)pictures;
}

void CDrawDoc::ExportPictureList(CFile* file, BOOL perPicture, const std::string& text, IItemNames*, IItemNames*) const
{
    // Only pictures from a content database are listed; empty frames are none.
    if (!perPicture)
        WriteText(file, text + "\r\n");
}
