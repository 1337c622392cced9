// A scratch data folder and user folder for the paper-file tests, set as the paper folders
// for the test's lifetime.
#pragma once

#include "document/paper/paper_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Paper folders where nothing is found, so that no test sees the machine's own paper files.
inline void UseNoPaperFolders()
{
    const auto none = std::filesystem::temp_directory_path() / "tess-paper-none";
    SetPaperFolders((none / "data").string(), (none / "user").string());
}

class PaperFolder {
public:
    PaperFolder()
    {
        const char* out = std::getenv("TESS_TEST_OUTPUT");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::path(out ? out : std::filesystem::temp_directory_path().string()) /
               "paper" / (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        SetPaperFolders((root / "data").string(), (root / "user").string());
    }
    ~PaperFolder() { UseNoPaperFolders(); }

    static void Write(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path root;
};
