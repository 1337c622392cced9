// Makes an empty content database: tess_make_content_db <kind> <file>, or --list for the kinds.
#include "library/content_schema.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const ContentDbSchema& s : ContentDbSchemas())
            std::printf("%s\t%s\n", s.kind, s.fileName);
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <kind> <file> | --list\n", argv[0]);
        return 2;
    }
    const ContentDbSchema* schema = FindContentDbSchema(argv[1]);
    if (!schema) {
        std::fprintf(stderr, "%s: unknown kind '%s' (see --list)\n", argv[0], argv[1]);
        return 2;
    }
    std::string error;
    if (!CreateContentDatabase(argv[2], *schema, error)) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[2], error.c_str());
        return 1;
    }
    return 0;
}
