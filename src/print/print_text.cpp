/*
 * Converts between Windows-1252 model text and wx strings by way of UTF-8, and fills formats by
 * plain text replacement.
 */
#include "print/print_text.h"

#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"

wxString PrintString(unsigned id) { return ModelText(LoadResString(id)); }
wxString ModelText(const std::string& cp1252) { return wxString::FromUTF8(Cp1252ToUtf8(cp1252)); }
std::string FromWx(const wxString& text) { return Utf8ToCp1252(text.utf8_string()); }

wxString FillFormat(const wxString& format, const wxString& value)
{
    // Tried by kind, not by position: in "%d of %s" the %s is filled and the %d stays.
    for (const char* placeholder : {"%s", "%u", "%d"}) {
        const int at = format.Find(placeholder);
        if (at != wxNOT_FOUND)
            return format.Left(at) + value + format.Mid(at + 2);
    }
    return format;
}

wxString FillFormat(unsigned id, const wxString& value) { return FillFormat(PrintString(id), value); }
