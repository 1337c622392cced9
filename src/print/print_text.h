// Texts of the printing windows: resource strings and Windows-1252 model text as wx strings,
// and formats filled without reading anything but the placeholders they are meant to have.
#pragma once

#include <string>
#include <wx/string.h>

wxString PrintString(unsigned id);
wxString ModelText(const std::string& cp1252);
std::string FromWx(const wxString& text);
// The format with its first %s (or %u, %d) replaced by the value.
wxString FillFormat(unsigned id, const wxString& value);
wxString FillFormat(const wxString& format, const wxString& value);
