// Makes an empty content database: tess_make_content_db [--if-missing] <kind> <file>, or
// --list for the kinds. With --if-missing an existing file (perhaps filled since) is kept.
#include "library/content_schema.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const ContentDbSchema& s : ContentDbSchemas())
            std::printf("%s\t%s\n", s.kind, s.fileName);
        return 0;
    }
    const bool ifMissing = argc == 4 && std::string(argv[1]) == "--if-missing";
    if (ifMissing) {
        --argc;
        ++argv;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: tess_make_content_db [--if-missing] <kind> <file> | --list\n");
        return 2;
    }
    const ContentDbSchema* schema = FindContentDbSchema(argv[1]);
    if (!schema) {
        std::fprintf(stderr, "%s: unknown kind '%s' (see --list)\n", argv[0], argv[1]);
        return 2;
    }
    if (ifMissing && std::filesystem::exists(argv[2]))
        return 0;
    std::string error;
    if (!CreateContentDatabase(argv[2], *schema, error)) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[2], error.c_str());
        return 1;
    }
    return 0;
}
