// The resource compiler of the build: turns the manifest of text sources into the resource
// library file that the program loads at start-up.
//   tess_rc MANIFEST OUTPUT
#include "platform/resources/resource_sources.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tess_rc MANIFEST OUTPUT\n");
        return 2;
    }
    CResourceLibrary library;
    std::string error;
    if (!CompileManifest(argv[1], library, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!library.Save(argv[2])) {
        std::fprintf(stderr, "tess_rc: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
