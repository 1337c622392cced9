// Before any document is made, the paper files point where nothing is found, so that no test
// sees the machine's own paper formats; the tests that want formats use ShippedPaper.
#include "document/paper/paper_files.h"

#include <filesystem>

namespace {
const bool g_noPaper = [] {
    const auto none = std::filesystem::temp_directory_path() / "tess-doc-no-paper";
    SetPaperFolders((none / "data").string(), (none / "user").string());
    return true;
}();
} // namespace
