// The two-level folder import of the item databases: files of the chosen folder, of its
// sub-folders (their names become top categories) and of theirs (categories under those).
#include "library/item_database.h"

#include "library/content_password.h"
#include "library/db_dialect.h"
#include "library/shell_host.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "platform/paths/file_log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Windows matches "*.ext" without regard to case; "*" takes every file.
bool HasExtension(const fs::path& file, const std::string& extension)
{
    if (extension == "*")
        return true;
    const std::string ext = file.extension().string();
    // The extension is given without its dot: "photo.JPG" yields ".JPG", and "JPG" matches "jpg".
    // The empty test has to come first, as substr(1) throws on an empty view.
    return !ext.empty() && CompareNoCase1252(std::string_view(ext).substr(1), extension) == 0;
}

// Entries in name order, so that an import runs the same on every file system.
std::vector<fs::path> List(const std::string& folder, bool folders)
{
    std::vector<fs::path> entries;
    std::error_code ec;
    // The error code forms throw nothing: a folder that cannot be read gives an empty list, and an
    // error on the way ends the list early. An entry whose type cannot be read is left out and
    // does not stop the loop.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (folders ? it->is_directory(typeError) : it->is_regular_file(typeError))
            entries.push_back(it->path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

} // namespace

std::string CItemDatabase::ImportSummary()
{
    // The imported count includes the failed files, so 10 files with 2 errors read as 8 imported
    // and 2 errors.
    char text[128];
    std::snprintf(text, sizeof text, "%d \xE9l\xE9ments import\xE9s, %d erreur(s)", g_nImportedCount - g_nImportErrorCount,
                  g_nImportErrorCount);
    return text;
}

void CItemDatabase::ImportFolder(const std::string& extension) { RunImport(extension, FALSE); }
void CItemDatabase::UpdateFolder(const std::string& extension) { RunImport(extension, TRUE); }

// Once the database is open it is closed on both paths, whether the folder choice was cancelled or
// the import ran.
void CItemDatabase::RunImport(const std::string& extension, BOOL update)
{
    if (!Open(ContentDbPassword().c_str(), FALSE))
        return;
    std::string folder;
    if (BrowseForFolder(folder) && ImportFrom(folder, extension, update))
        AfxMessageBox(ImportSummary(), MB_OK | MB_ICONINFORMATION);
    Close();
}

BOOL CItemDatabase::ImportFrom(const std::string& folder, const std::string& extension, BOOL update)
{
    if (!OpenCategories())
        return FALSE;
    g_nImportedCount = 0;
    g_nImportErrorCount = 0;
    // Files lying directly in the chosen folder get 0 for both categories.
    ImportLevel(2, folder, extension, 0, 0, update);
    return TRUE;
}

// Handles the files of one folder, then goes into its sub-folders with depth counting down from 2
// to 0. A file in A/B below the chosen folder is reached at depth 0, with the category of A as the
// first and that of B as the second. Folders below that are not entered.
void CItemDatabase::ImportLevel(int depth, const std::string& folder, const std::string& extension, LONG category1,
                                LONG category2, BOOL update)
{
    for (const fs::path& file : List(folder, false)) {
        if (!HasExtension(file, extension))
            continue;
        const std::string path = file.string();
        // The converted name is for the status line and the log; the file itself is opened by the
        // unconverted path.
        const std::string shown = Utf8ToCp1252(path);
        ShellHost().SetStatusText(shown);
        AppendFileLog(shown);
        if (update ? UpdateFile(path, category1, category2) : AddFile(path, category1, category2)) {
            AppendFileLog("OK\r\n");
        } else {
            AppendFileLog("Erreur dans ce fichier, fichier non import\xE9");
            AppendFileLog(shown);
            ++g_nImportErrorCount;
        }
        // Counted after its lines, so that every line of one file carries one number.
        ++g_nImportedCount;
    }
    if (depth <= 0)
        return;
    for (const fs::path& sub : List(folder, true)) {
        const std::string name = Utf8ToCp1252(sub.filename().string());
        // Fresh copies for each sub-folder, so that one sibling's category does not carry over to
        // the next.
        LONG c1 = category1, c2 = category2;
        if (depth == 2)
            c1 = FindOrAddCategory(name, "", 0, TRUE);
        else
            c2 = FindOrAddCategory(name, "", category1, TRUE);
        ImportLevel(depth - 1, sub.string(), extension, c1, c2, update);
    }
}
