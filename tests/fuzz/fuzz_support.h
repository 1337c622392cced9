// What every harness shares: a private folder per process for the files a reader needs on disk,
// a silent user interface (message boxes answered, strings by number), and bytes to a file.
#pragma once

#include "platform/core/ui_services.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class SilentUi : public IUserInterface {
public:
    int MessageBox(const std::string&, UINT) override { return IDOK; }
    std::string LoadString(UINT id) override { return "#" + std::to_string(id); }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    bool Progress(int) override { return true; }
};

// Made once per process: <tmp>/tess-fuzz-<pid>/ with a data folder and a user data folder,
// named to the program by its environment; removed at exit.
inline const std::filesystem::path& FuzzFolder()
{
    static const std::filesystem::path root = [] {
        const auto dir = std::filesystem::temp_directory_path() / ("tess-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "user");
        setenv("TESS_DATA_DIR", (dir / "data").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "user").c_str(), 1);
        static SilentUi ui;
        SetUi(&ui);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("tess-fuzz-" + std::to_string(::getpid())), ec);
        });
        return dir;
    }();
    return root;
}

inline void WriteFuzzFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
