// The paper files: where they are, the list of formats of each, new ids and deleting a
// custom format.
#include "document/paper/paper_files.h"

#include "document/paper/papier.h"
#include "document/paper/paper_profile.h"
#include "platform/paths/data_paths.h"
#include "platform/core/ui_services.h"
#include "resources/paper_ids.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

// Constant-initialised, so that another file's statics may set the folders at start-up. clang
// 14 with this standard library refuses constinit on std::string; its builds (the fuzzers) set
// the folders only once the program runs.
#if defined(__clang__)
#define TESS_PAPER_CONSTINIT
#else
#define TESS_PAPER_CONSTINIT constinit
#endif
TESS_PAPER_CONSTINIT std::string g_strPaperFile;
TESS_PAPER_CONSTINIT std::string g_strCustomPaperFile;
TESS_PAPER_CONSTINIT std::string g_strPhotoPaperFile;
TESS_PAPER_CONSTINIT std::string g_strCustomPaperTempFile;

namespace {

TESS_PAPER_CONSTINIT std::string g_userFolder;

std::string Join(const std::string& folder, const char* name)
{
    return folder.empty() ? std::string(name) : (fs::path(folder) / name).string();
}

// The ids a file can hold and read back: its own range, the photo file everything else that
// the document archive can store (16 bits).
struct IdRange {
    int first;
    int last;
};

IdRange RangeOfKind(int fileKind)
{
    switch (fileKind) {
    case PAPER_FILE_CUSTOM: return {5000, 5998};
    case PAPER_FILE_PHOTO: return {6000, 65535};
    default: return {1000, 1998};
    }
}

std::string ListKey(int position)
{
    return "papier" + std::to_string(position);
}

bool SectionExists(const std::string& file, int id)
{
    const std::string sec = "papier" + std::to_string(id);
    return paper_profile::HasKey(file, sec, "type") || paper_profile::HasKey(file, sec, "nom") ||
           paper_profile::HasKey(file, sec, "nbZones");
}

} // namespace

void EnsurePaperFolderOf(const std::string& file)
{
    const fs::path folder = fs::path(file).parent_path();
    std::error_code ec;
    if (!folder.empty())
        fs::create_directories(folder, ec);
}

void SetPaperFolders(const std::string& dataFolder, const std::string& userFolder)
{
    g_userFolder = userFolder;
    g_strPaperFile = Join(dataFolder, "gabarit.dat");
    g_strPhotoPaperFile = Join(dataFolder, "gabaritphoto.dat");
    g_strCustomPaperFile = Join(userFolder, "gabaritcust.dat");
    g_strCustomPaperTempFile.clear();
}

void InitPaperFiles()
{
    if (!g_strPaperFile.empty())
        return;
    SetPaperFolders(GetDataPath(kDataFolder), GetUserDataPath());
}

int PaperFileKindOfId(int id)
{
    if (id >= 1000 && id < 1999)
        return PAPER_FILE_STANDARD;
    if (id >= 5000 && id < 5999)
        return PAPER_FILE_CUSTOM;
    return PAPER_FILE_PHOTO;
}

const std::string& PaperFileOfKind(int fileKind)
{
    switch (fileKind) {
    case PAPER_FILE_CUSTOM: return g_strCustomPaperFile;
    case PAPER_FILE_PHOTO: return g_strPhotoPaperFile;
    default: return g_strPaperFile;
    }
}

const std::string& PaperFileOfId(int id)
{
    return PaperFileOfKind(PaperFileKindOfId(id));
}

int CPapier::FreePaperId(int kind)
{
    const std::string& file = PaperFileOfKind(kind);
    const int nb = std::max(0, paper_profile::GetInt(file, "Liste", "nb", 0));
    std::set<int> used;
    for (int i = 0; i < nb; ++i)
        used.insert(paper_profile::GetInt(file, "Liste", ListKey(i), 0));

    // Deleting keeps the ids of the remaining formats, so base + nb may be taken: the next
    // id up that is neither listed nor has a section, wrapping round the file's range.
    const IdRange range = RangeOfKind(kind);
    const int span = range.last - range.first + 1;
    for (int step = 0; step < span; ++step) {
        const int candidate = range.first + (nb + step) % span;
        if (!used.count(candidate) && !SectionExists(file, candidate))
            return candidate;
    }
    return 0;
}

BOOL CPapier::ListPaperId(int kind, int listedId)
{
    const std::string& file = PaperFileOfKind(kind);
    const int nb = std::max(0, paper_profile::GetInt(file, "Liste", "nb", 0));
    EnsurePaperFolderOf(file);
    // The count goes last: a list whose count could not be raised does not show the id.
    return paper_profile::WriteInt(file, "Liste", ListKey(nb), listedId) &&
           paper_profile::WriteInt(file, "Liste", "nb", nb + 1);
}

int CPapier::NewPaperId(int kind)
{
    fileKind = kind;
    const int newId = FreePaperId(kind);
    if (newId == 0)
        return 0;
    id = newId;
    section = "papier" + std::to_string(id);
    ListPaperId(kind, id);
    return id;
}

BOOL CPapier::EnumPaperIds(BOOL restart, int* outId, int kind)
{
    static int cursor = 0;
    if (restart)
        cursor = 0;
    const std::string& file = PaperFileOfKind(kind);
    while (cursor < paper_profile::GetInt(file, "Liste", "nb", 0)) {
        const int value = paper_profile::GetInt(file, "Liste", ListKey(cursor), 0);
        ++cursor;
        if (value != 0) {
            *outId = value;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CPapier::DeleteCustomFormat(int deletedId)
{
    // The new file is written in full beside the old one and only then renamed over it, so a
    // failure at any point leaves every custom format where it was.
    g_strCustomPaperTempFile = Join(g_userFolder, "gabaritcust.dta");
    EnsurePaperFolderOf(g_strCustomPaperTempFile);
    auto fail = [](UINT message) {
        std::error_code ec;
        fs::remove(g_strCustomPaperTempFile, ec);
        AfxMessageBox(message, MB_OK | MB_ICONERROR);
        return FALSE;
    };
    {
        std::ofstream create(g_strCustomPaperTempFile, std::ios::binary | std::ios::trunc);
        if (!create)
            return fail(IDS_PAPER_TEMP_FILE_FAILED);
    }

    CPapier format;
    std::set<int> written;
    int n = 0;
    int listed = 0;
    for (BOOL more = EnumPaperIds(TRUE, &listed, PAPER_FILE_CUSTOM); more;
         more = EnumPaperIds(FALSE, &listed, PAPER_FILE_CUSTOM)) {
        // A listed id without its section holds no format, and one listed twice is one format.
        if (listed == deletedId || written.count(listed) ||
            !SectionExists(g_strCustomPaperFile, listed))
            continue;
        format.ReadFormat(listed); // kept as it is, even when it is not usable
        format.id = listed;
        format.section = "papier" + std::to_string(listed);
        format.fileKind = PAPER_FILE_CUSTOM;
        if (!paper_profile::WriteInt(g_strCustomPaperTempFile, "Liste", ListKey(n), listed))
            return fail(IDS_PAPER_TEMP_FILE_FAILED);
        if (!format.WriteFormat(g_strCustomPaperTempFile))
            return fail(IDS_PAPER_TEMP_FILE_FAILED);
        written.insert(listed);
        ++n;
    }
    if (n > 0 && !paper_profile::WriteInt(g_strCustomPaperTempFile, "Liste", "nb", n))
        return fail(IDS_PAPER_TEMP_FILE_FAILED);

    std::error_code ec;
    fs::rename(g_strCustomPaperTempFile, g_strCustomPaperFile, ec);
    if (ec)
        return fail(IDS_PAPER_REPLACE_FAILED);
    return TRUE;
}
