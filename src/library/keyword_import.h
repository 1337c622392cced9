// The keyword import of the keyword editor: lines "picture path;keywords;number" from a CSV
// file, each read whole, written as the keywords of the picture of that name in an index
// open for writing. Lines of pictures the index does not have are skipped.
#pragma once

#include "platform/core/wintypes.h"

#include <istream>
#include <string>

class CItemDatabase;

struct KeywordImportResult {
    int processed = 0;   // pictures whose keywords were written
    UINT stopMessage = 0; // the string id of the fault that stopped the import, 0 for none
    bool readError = false;
};

KeywordImportResult ImportKeywordLines(std::istream& in, CItemDatabase& index);

// The picture's name in a path of the file: after its first ':' (when there is one), then
// after its last folder separator ('\' or '/').
std::string KeywordLinePictureName(const std::string& path);
