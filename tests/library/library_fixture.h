// A private data folder and user folder for each test, a recording user interface, and
// helpers to make content databases with the program's own schema and to read the log.
#pragma once

#include "library/content_schema.h"
#include "platform/paths/file_log.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = PrepareTestFolders("library");
        g_nImportedCount = 0;
    }

    std::string DataFolder() const { return (m_root / "data6218").string() + "/"; }
    // A file or folder of the test's own scratch folder.
    std::string Scratch(const char* name) const { return (m_root / name).string(); }

    // Makes an empty database of a kind in the data folder; returns its bare file name.
    std::string MakeDb(const char* kind, const char* fileName = nullptr)
    {
        const ContentDbSchema* schema = FindContentDbSchema(kind);
        EXPECT_NE(schema, nullptr) << kind;
        const std::string name = fileName ? fileName : schema->fileName;
        std::string error;
        EXPECT_TRUE(CreateContentDatabase(DataFolder() + name, *schema, error)) << error;
        return name;
    }

    // The log file's lines without their CR LF.
    std::vector<std::string> LogLines() const
    {
        std::ifstream in(FileLogPath(), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        const std::string text = all.str();
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        if (start < text.size())
            lines.push_back(text.substr(start));
        return lines;
    }
    size_t LogEntries() const
    {
        size_t n = 0;
        for (const std::string& line : LogLines())
            n += line.find(" : ") != std::string::npos && std::isdigit(static_cast<unsigned char>(line[0]));
        return n;
    }

    RecordingUi ui;
    std::filesystem::path m_root;
};
