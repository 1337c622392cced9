#include "view/core/flash_command.h"

#include <cstdio>
#include <cstdlib>

std::string GetFSCommandField(const std::string& text, const std::string& key)
{
    const std::string marker = "|" + key + "=";
    const size_t at = text.find(marker);
    if (at == std::string::npos)
        return {};
    const size_t start = at + marker.size();
    const size_t end = text.find('|', start);
    if (end == std::string::npos)
        return {};
    return text.substr(start, end - start);
}

FlashCommand DecodeFlashCommand(const std::string& text, bool firstMovie)
{
    FlashCommand command;
    const std::string type = GetFSCommandField(text, "type");
    command.id = std::atoi(GetFSCommandField(text, "menuid").c_str());
    const std::string varname = GetFSCommandField(text, "varname");
    if (type == "menuid") {
        command.kind = varname.empty() ? FlashCommand::Command : FlashCommand::VariableProperty;
        command.text = varname;
    } else if (type == "mask" && firstMovie) {
        command.kind = FlashCommand::ValueProperty;
        command.text = varname;
    }
    return command;
}

COLORREF ParseFlashColor(const std::string& text)
{
    unsigned r = 0, g = 0, b = 0;
    std::sscanf(text.c_str(), "0x%02x%02x%02x", &r, &g, &b);
    return RGB(r, g, b);
}

std::string FormatFlashColor(COLORREF colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}
