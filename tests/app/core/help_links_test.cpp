/*
 * Checks how a link clicked in the help pages is sorted into a program command or a page to show.
 * HelpLinkCommand looks at the link text alone, while ResolveHelpLink needs the help folder, the
 * current page and real files on disk.
 */
#include "app/core/help_links.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(HelpLinks, StarNamesPostTheirCommandWhateverTheirCaseFolderOrExtension)
{
    // Three outcomes: a command number for a known star name, 0 for a star name without a command,
    // and -1 for an ordinary link. A star in a folder name does not count.
    const struct {
        const char* url;
        int command;
    } cases[] = {
        {"*win_model*.htm", 32892},
        {"*WIN_MODEL*.htm", 32892},
        {"file:///opt/plus/*win_creations*.html", 33113},
        {"..\\*Win_Exped*", 33091},
        {"*win_dest*.htm", 32871},
        {"*win_format*.htm", 57600},
        {"*win_calibrate*.htm", 0},
        {"*anything", 0},
        {"index.htm", -1},
        {"visite.htm#etape2", -1},
        {"dossier.*win_model*/page.htm", -1},
        {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpLinkCommand(c.url), c.command) << c.url;
}

TEST(HelpLinks, OrdinaryLinksLeadToPagesOfTheHelpFolderOnly)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.File("plus"));
    TempFolder::Write(folder.File("plus/index.htm"), "<html></html>");
    TempFolder::Write(folder.File("plus/visite.htm"), "<html></html>");
    // This file exists, so refusing it below proves that its place outside the help folder is what
    // matters.
    TempFolder::Write(folder.File("secret.htm"), "<html></html>");
    const std::string plus = folder.File("plus");
    const std::string index = std::filesystem::canonical(folder.File("plus/index.htm")).string();
    const std::string visit = std::filesystem::canonical(folder.File("plus/visite.htm")).string();

    HelpLinkTarget t = ResolveHelpLink(plus, index, "visite.htm#etape2");
    EXPECT_EQ(t.page, visit);
    EXPECT_EQ(t.anchor, "etape2");
    // An anchor alone stays on the current page.
    t = ResolveHelpLink(plus, index, "#outils");
    EXPECT_EQ(t.page, index);
    EXPECT_EQ(t.anchor, "outils");
    for (const char* away : {"../secret.htm", "absent.htm", "http://example.org/page.htm", "file:///etc/passwd", "/etc/passwd"})
        EXPECT_EQ(ResolveHelpLink(plus, index, away).page, "") << away;
}
