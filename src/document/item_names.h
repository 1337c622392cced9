// The names a document's authoring helpers look up in the content databases: category names
// of the text database, keyword texts and category paths of the picture indexes. The content
// library's item databases answer them.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

class IItemNames {
public:
    virtual ~IItemNames() = default;
    virtual BOOL GetCategoryName(LONG category, std::string& name, BOOL english) = 0;
    virtual BOOL GetKeywordText(const std::string& itemName, std::string& text) = 0;
    // The n-th category path (0, 1, ...) of an item; FALSE past the last.
    virtual BOOL GetCategoryPath(const std::string& itemName, int n, std::string& path) = 0;
};
