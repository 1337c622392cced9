/*
 * Builds the two library file names and tries them in turn, with a message box after each failure.
 */
#include "platform/resources/resource_loader.h"

#include "platform/core/ui_services.h"

#include <cstdio>

namespace {

constexpr const char* kExtension = ".res";

} // namespace

std::string NumberedResourceLibraryName()
{
    char name[64];
    std::snprintf(name, sizeof name, "res_fra%d%s", kResourceLibraryNumber, kExtension);
    return name;
}

std::string PlainResourceLibraryName() { return std::string("res_fra") + kExtension; }

bool LoadResourceLibrary(const std::string& folder, CResourceLibrary& library)
{
    const std::string numbered = NumberedResourceLibraryName();
    // Folder and name are joined as they stand, so a folder that is not empty must end with its
    // separator. A failed Load leaves the library empty for the next attempt.
    if (library.Load(folder + numbered))
        return true;
    AfxMessageBox("Impossible de trouver " + numbered);
    if (library.Load(folder + PlainResourceLibraryName()))
        return true;
    AfxMessageBox("Impossible de trouver " + PlainResourceLibraryName());
    return false;
}
