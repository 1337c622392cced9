// The model's Windows-1252 text to and from wx strings, at the window edge.
#pragma once

#include "platform/core/encoding.h"

#include <string>
#include <wx/string.h>

inline wxString ToWx(const std::string& cp1252) { return wxString::FromUTF8(Cp1252ToUtf8(cp1252)); }
inline std::string FromWx(const wxString& text) { return Utf8ToCp1252(text.utf8_string()); }
// File names are native UTF-8.
inline wxString PathToWx(const std::string& path) { return wxString::FromUTF8(path); }
inline std::string PathFromWx(const wxString& path) { return path.utf8_string(); }
// A resource string as a wx string.
wxString ResString(unsigned id);
