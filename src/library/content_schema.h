// The tables of the content databases, as data, and the one routine that makes an empty
// database file from them. The shipped content and the test fixtures are both made with it.
#pragma once

#include <string>
#include <vector>

struct ContentDbSchema {
    const char* kind;     // "pictureindex", "clipartindex", "picture", "levelc", "text", "quote", "template"
    const char* fileName; // the file's usual name in the data folder
    std::vector<const char*> statements;
};

const std::vector<ContentDbSchema>& ContentDbSchemas();
const ContentDbSchema* FindContentDbSchema(const std::string& kind);

// Creates the file at path with the tables of the kind; an existing file is replaced only when
// complete (written beside it first). False with a message on failure.
bool CreateContentDatabase(const std::string& path, const ContentDbSchema& schema, std::string& error);
