// The skins as files: the folder walk, the movie file of each mode and the sizes of skin.ini.
#include "app/core/skin_files.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(SkinFiles, SkinFoldersSortedWithoutHiddenOnesOrFiles)
{
    TempFolder dir;
    for (const char* name : {"zinc", ".git", "Azur", "bleu"})
        std::filesystem::create_directory(dir.Path() / name);
    TempFolder::Write(dir.File("fonts.txt"), "num=0");
    EXPECT_EQ((std::vector<std::string>{"Azur", "bleu", "zinc"}), FindSkinFolders(dir.Path().string() + "/"));
    // A missing folder gives an empty list, not an exception.
    EXPECT_TRUE(FindSkinFolders(dir.File("missing") + "/").empty());
}

TEST(SkinFiles, MovieFileOfEachMode)
{
    EXPECT_EQ("/s/default/left.dat", MovieFilePath("/s/", "default", 1));
    EXPECT_EQ("/s/default/pictos.dat", MovieFilePath("/s/", "default", 9));
    EXPECT_EQ("/s/default/up3.dat", MovieFilePath("/s/", "default", 12));
    // Mode 13 has no movie name but still gets a path, with nothing before the extension, whereas
    // 0 and 17 get an empty string. A path that is not empty is therefore no proof of a named
    // movie.
    EXPECT_EQ("/s/default/.dat", MovieFilePath("/s/", "default", 13));
    EXPECT_EQ("", MovieFilePath("/s/", "default", 0));
    EXPECT_EQ("", MovieFilePath("/s/", "default", 17));
}

TEST(SkinFiles, SizesByModeWithTheWideScreenKeys)
{
    TempFolder dir;
    const std::string ini = dir.File("skin.ini");
    TempFolder::Write(ini, "[size]\nleft_width=60\nleft_width_XXL=80\nleft_height=400\npage_height=90\n"
                           "mdefault_width=150\ntop_height=40\ntop_height_XXL=48\n");
    const SkinSizes narrow = ReadSkinSizes(ini, 1, 1000);
    EXPECT_EQ(60, narrow.width);
    EXPECT_EQ(400, narrow.height);
    EXPECT_EQ(90, narrow.pageHeight);
    // At 1024 the _XXL keys are read, at 1000 the plain ones. There is no falling back:
    // left_height=400 is in the file, but without left_height_XXL the height is -1.
    const SkinSizes wide = ReadSkinSizes(ini, 1, 1024);
    EXPECT_EQ(80, wide.width);
    EXPECT_EQ(-1, wide.height);
    EXPECT_EQ(-1, wide.pageHeight);
    EXPECT_EQ(150, ReadSkinSizes(ini, 8, 800).width);
    // Mode 13 has sizes although its movie has no name: 1280 is wide, so top_height_XXL gives 48.
    EXPECT_EQ(48, ReadSkinSizes(ini, 13, 1280).height);
    EXPECT_EQ(-1, ReadSkinSizes(ini, 0, 800).width);
}
