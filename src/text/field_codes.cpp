#include "text/field_codes.h"

#include "platform/core/ui_services.h"
#include "resources/text_ids.h"

namespace {
IFieldTextSource* g_fieldSource = nullptr;
}

IFieldTextSource* SetFieldTextSource(IFieldTextSource* source)
{
    IFieldTextSource* previous = g_fieldSource;
    g_fieldSource = source;
    return previous;
}

// Defined with the text buffer's globals.
extern BOOL g_bShowFieldValues;

int ExpandFieldCodes(const WORD* codes, int count, std::string* out)
{
    int n = 0;
    auto append = [&](const std::string& s) {
        if (out)
            out->append(s);
        n += static_cast<int>(s.size());
    };
    for (int i = 0; i < count; ++i) {
        const WORD x = codes[i];
        // Codes with bit 15 set count as plain characters, as a signed comparison made them.
        if (x < 256 || (x & 0x8000)) {
            if (x == PARAGRAPH_BREAK)
                continue;
            if (out)
                out->push_back(static_cast<char>(x & 0xFF));
            ++n;
        } else if (x & FIELD_CODE_LABEL) {
            append(LoadResString(IDS_FIELD_LABEL_FIRST + (x & 0xFFF)));
        } else if ((x & 0xFFF) > FIELD_LAST_INDEX) {
            // A damaged record's field past the last contact field has no name and no value.
            continue;
        } else if (g_bShowFieldValues) {
            append(g_fieldSource ? g_fieldSource->GetFieldText(x) : std::string());
        } else {
            const std::string name = LoadResString(IDS_FIELD_NAME_FIRST + (x & 0xFFF));
            const std::string family = LoadResString((x & FIELD_CODE_RECIPIENT) ? IDS_FIELD_RECIPIENT : IDS_FIELD_SENDER);
            std::string shown = "{";
            shown.append(family).append(name).push_back('}');
            append(shown);
        }
    }
    return n;
}
