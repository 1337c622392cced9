// The private folders of one test: <output>/<subsystem>/<suite>.<test>/ with a data folder
// "data6218" (TESS_DATA_DIR) and a user data folder "user" (XDG_DATA_HOME), made empty.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::filesystem::path PrepareTestFolders(const char* subsystem)
{
    const char* out = std::getenv("TESS_TEST_OUTPUT");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path root = std::filesystem::path(out ? out : "/tmp/tess-test-output") / subsystem
                                       / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data6218");
    std::filesystem::create_directories(root / "user");
    setenv("TESS_DATA_DIR", (root / "data6218").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "user").c_str(), 1);
    return root;
}
