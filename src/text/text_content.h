// What the rich text asks of the content library: the texts and quotations of its databases,
// the texture pictures and the import log. The content library installs an implementation;
// until then database texts show as placeholders and keep their reference.
#pragma once

#include "platform/core/wintypes.h"

#include <string>
#include <vector>

class ITextContent {
public:
    virtual ~ITextContent() = default;
    // The text database of folderCode: with any category given, the item with that number and
    // those categories; otherwise the item with that number, writing back the categories found.
    // False when no item matches.
    virtual bool GetText(int folderCode, int* number, int* cat1, int* cat2, int* cat3, int flags,
                         std::string& text, bool english) = 0;
    // The quotation database of folderCode; false when not found or when a category is given.
    virtual bool GetQuote(int folderCode, int number, int cat1, int cat2, int cat3, std::string& text,
                          bool english) = 0;
    // The file bytes of a texture picture by name; false when missing.
    virtual bool LoadTexture(const std::string& name, std::vector<BYTE>& bytes) { return false; }
    // A line for the import log.
    virtual void AppendFileLog(const std::string& line) {}
};

// The installed content (not owned), nullptr until the content library installs one.
ITextContent* TextContent();
ITextContent* SetTextContent(ITextContent* content);
