/*
 * Checks the rules applied before a drawing is opened: what the command line asks for, which names
 * count as pictures, whether one more document may be opened, and how a new document is named. The
 * current open mode is a global that COpenModeScope changes and restores, so the nesting of the
 * scopes matters in the limit test.
 */
#include "app/core/command_line.h"
#include "app/core/open_rules.h"

#include <gtest/gtest.h>

TEST(CommandLine, FileSplashAndShellCommands)
{
    // The first plain argument is the file and later ones are ignored. After "--" a leading dash
    // is part of the name, and an unknown option changes nothing.
    const struct {
        std::vector<std::string> args;
        CCommandLineInfo::Kind kind;
        std::string file;
        bool splash;
    } cases[] = {
        {{}, CCommandLineInfo::FileNothing, "", true},
        {{"/home/claire/carte.tsl"}, CCommandLineInfo::FileOpen, "/home/claire/carte.tsl", true},
        {{"-nosplash", "carte.tsl", "autre.tsl"}, CCommandLineInfo::FileOpen, "carte.tsl", false},
        {{"/nosplash"}, CCommandLineInfo::FileNothing, "", false},
        {{"--nosplash", "--", "-carte.tsl"}, CCommandLineInfo::FileOpen, "-carte.tsl", false},
        {{"/p", "carte.tsl"}, CCommandLineInfo::ShellCommand, "", true},
        {{"-unknown"}, CCommandLineInfo::FileNothing, "", true},
    };
    for (const auto& c : cases) {
        const CCommandLineInfo info = ParseCommandLine(c.args);
        EXPECT_EQ(info.kind, c.kind) << testing::PrintToString(c.args);
        EXPECT_EQ(info.file, c.file) << testing::PrintToString(c.args);
        EXPECT_EQ(info.showSplash, c.splash) << testing::PrintToString(c.args);
    }
}

TEST(OpenRules, PictureExtensionsIgnoreCaseAndIncludeTiff)
{
    for (const char* p : {"a.jpg", "a.JPG", "b.Jpeg", "c.bmp", "d.PNG", "e.pcx", "f.tif", "g.TIFF", "h.tga", "i.psd", "j.pcd", "k.eps"})
        EXPECT_TRUE(IsPictureFile(p)) << p;
    // The extension must belong to the last path component and follow a name, so a dotted folder
    // or a bare ".png" does not count.
    for (const char* p : {"carte.tsl", "jpg", "/photos.jpg/carte", ".png", "a.jpgx", ""})
        EXPECT_FALSE(IsPictureFile(p)) << p;
}

TEST(OpenRules, DocumentLimitHoldsOnlyInteractively)
{
    // The limit is 20: with 19 open one more fits, with 20 none does.
    EXPECT_TRUE(CanOpenAnotherDrawing(19));
    EXPECT_FALSE(CanOpenAnotherDrawing(20));
    {
        COpenModeScope background(OPEN_BACKGROUND);
        EXPECT_TRUE(CanOpenAnotherDrawing(50));
        EXPECT_FALSE(OpenModeRegisters());
        EXPECT_FALSE(OpenModeShows());
    }
    EXPECT_EQ(g_nOpenMode, OPEN_INTERACTIVE);
    COpenModeScope invisible(OPEN_INVISIBLE);
    EXPECT_FALSE(CanOpenAnotherDrawing(20));
    EXPECT_TRUE(OpenModeRegisters());
    EXPECT_FALSE(OpenModeShows());
    EXPECT_FALSE(OpenModeMaximises());
}

TEST(OpenRules, TemplateNamesTakeConsecutiveNumbers)
{
    // The counter is passed by reference and advanced by each call, so it must be kept between
    // documents.
    int counter = 0;
    EXPECT_EQ(NextTemplateDocumentName("Dessin", counter), "Dessin1");
    EXPECT_EQ(NextTemplateDocumentName("Dessin", counter), "Dessin2");
}
