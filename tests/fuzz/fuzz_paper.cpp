// Paper files (the shipped standard and photo formats, the user's own): every listed format
// read as the paper chooser and a drawing read them. The first byte picks the file.
#include "fuzz_support.h"

#include "document/paper/paper_files.h"
#include "document/paper/papier.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto& folder = FuzzFolder();
    static const bool ready = [&] {
        SetPaperFolders((folder / "data").string(), (folder / "user").string());
        return true;
    }();
    (void)ready;
    if (size < 1)
        return 0;
    const int kind = data[0] % 3;
    const std::string& file = PaperFileOfKind(kind);
    // A new file each time, so the cache of read files never answers for an older input.
    WriteFuzzFile(file + ".new", data + 1, size - 1);
    std::rename((file + ".new").c_str(), file.c_str());
    int id = 0, listed = 0;
    for (BOOL more = CPapier::EnumPaperIds(TRUE, &id, kind); more && listed < 64; more = CPapier::EnumPaperIds(FALSE, &id, kind), ++listed) {
        CPapier paper;
        paper.Load(id, TRUE);
    }
    CPapier fallback;
    fallback.Load(1, TRUE);
    std::remove(file.c_str());
    return 0;
}
