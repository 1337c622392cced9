/*
 * Checks the shell's rules that need no window: which addresses and help pages may be opened, how
 * recent documents are ordered and stored, how the font list and the temporary pictures are
 * treated, and how titles, progress and view modes are worked out. Most cases pass plain values to
 * a function and compare the answer. Those that need files build them in a TempFolder of their
 * own, so the cases can run in any order. The recent list is the one that carries state from call
 * to call, and from one list to another through the settings store.
 */
#include "app/core/external_open.h"
#include "app/core/frame_rules.h"
#include "app/core/recent_documents.h"
#include "app/core/shell_files.h"
#include "platform/settings/settings_store.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ExternalOpen, OnlyWebAddressesAreHandedOn)
{
    for (const char* a : {"http://www.exemple.fr", "HTTPS://exemple.fr/papier?x=1"})
        EXPECT_TRUE(IsWebAddress(a)) << a;
    for (const char* a : {"", "file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "http://", "http:///x",
                          "http://a b", "http://x\n-e", "ftp://exemple.fr", "--help"})
        EXPECT_FALSE(IsWebAddress(a)) << a;
    EXPECT_EQ(DesktopOpenCommand("https://exemple.fr"), (std::vector<std::string>{"xdg-open", "https://exemple.fr"}));
}

TEST(ExternalOpen, HelpPagesMustLieInTheHelpFolder)
{
    TempFolder dir;
    const std::string plus = dir.File("plus") + "/";
    std::filesystem::create_directories(plus + "guide");
    TempFolder::Write(plus + "guide/page.htm", "x");
    TempFolder::Write(dir.File("secret.txt"), "x");
    // The link lies inside the help folder but its target does not, so a check of the name alone
    // would let it through.
    std::filesystem::create_symlink(dir.File("secret.txt"), plus + "lien.htm");
    // The answer has its links resolved, and the temporary folder may itself lie behind one, hence
    // canonical() on the expected side.
    EXPECT_EQ(ResolveHelpPage(plus, "guide/page.htm"), std::filesystem::canonical(plus + "guide/page.htm").string());
    // "guide" exists in the folder but is a directory, so existing is not enough to be a page.
    for (const char* page : {"", "../secret.txt", "lien.htm", "absent.htm", "guide", "/etc/passwd"})
        EXPECT_EQ(ResolveHelpPage(plus, page), "") << page;
}

TEST(ExternalOpen, DataFilesNameAddressesAndPages)
{
    TempFolder dir;
    const std::string folder = dir.Path().string() + "/";
    // The key is "adresse" in one section and "Adresse" in the other; both must be found.
    TempFolder::Write(folder + "URL.dat", "[Dravimo]\nadresse=https://tessaline.exemple\n[SitePapier]\nAdresse=https://papier.exemple\n");
    TempFolder::Write(folder + "Help.dat", "[Index]\nPage7=outils.htm\n[URL]\nindex=index.htm\n");
    EXPECT_EQ(ReadWebAddress(folder, "Dravimo"), "https://tessaline.exemple");
    EXPECT_EQ(ReadWebAddress(folder, "SitePapier"), "https://papier.exemple");
    EXPECT_EQ(ReadHelpUrl(folder, "index"), "index.htm");
    std::string key;
    // Only the low 16 bits count: 0x10007 gives 7, so the key is "Page7".
    EXPECT_EQ(ReadHelpIndexPage(folder, 0x10007, false, key), "outils.htm");
    EXPECT_EQ(key, "Page7");
    // Page8 is not in the file: the flag decides between the default page and an empty answer, and
    // the key still names the entry that was looked for.
    EXPECT_EQ(ReadHelpIndexPage(folder, 8, false, key), "default.htm");
    EXPECT_EQ(ReadHelpIndexPage(folder, 8, true, key), "");
    EXPECT_EQ(key, "Page8");
}

TEST(RecentDocuments, NewestFirstWithoutDuplicatesAndKeptInTheSettings)
{
    TempFolder dir;
    CSettingsStore store(dir.File("user.ini"), dir.File("machine.ini"));
    TempFolder::Write(dir.File("a.tsl"), "a");
    CRecentDocList list;
    // More than the list holds: of d0 to d24 the oldest drop out at 20 entries.
    for (int i = 0; i < 25; ++i)
        list.Add(dir.File(std::string("d") + std::to_string(i) + ".tsl"));
    list.Add(dir.File("a.tsl"));
    // Another spelling of the same file takes the place of the first one at the head instead of
    // adding a line, which is why d24 comes right after it.
    list.Add(dir.File("./a.tsl"));
    ASSERT_EQ(list.Entries().size(), 20u);
    EXPECT_EQ(list.Entries()[0], dir.File("./a.tsl"));
    EXPECT_EQ(list.Entries()[1], dir.File("d24.tsl"));
    list.Remove(dir.File("d24.tsl"));
    list.WriteList(store);
    // The stored keys count from 1: File1 is "./a.tsl" and, with d24 removed, File2 is d23.
    EXPECT_EQ(store.GetProfileString("MRU", "File2", ""), dir.File("d23.tsl"));

    CRecentDocList read;
    read.ReadList(store);
    EXPECT_EQ(read.Entries(), list.Entries());
    // The walk starts from -1 and GetNext moves the position on; 20 entries less the removed one
    // leave 19.
    int position = -1;
    std::string path;
    int count = 0;
    while (read.GetNext(position, path))
        ++count;
    EXPECT_EQ(count, 19);
}

TEST(ShellFiles, FontListIsSortedWithEachNameOnce)
{
    // Case is ignored both for order and for duplicates: "arial" comes before "DejaVu Sans", the
    // first spelling given is kept, and num counts the 3 names left of 4.
    EXPECT_EQ(FormatFontList({"Verdana", "arial", "Arial", "DejaVu Sans"}), "num=3&F1=arial&F2=DejaVu Sans&F3=Verdana");
    EXPECT_EQ(FormatFontList({}), "num=0");
    TempFolder dir;
    ASSERT_TRUE(WriteFontList(dir.Path().string() + "/", {"B", "A"}));
    EXPECT_EQ(TempFolder::Read(dir.File("fonts.txt")), "num=2&F1=A&F2=B");
}

TEST(ShellFiles, TemporaryPicturesAreRemovedAndNothingElse)
{
    TempFolder dir;
    // Three names go, those with both "~ze" in front and ".tmp" behind; each of the others fails
    // one of the two.
    for (const char* name : {"~zenik1.tmp", "~ze.tmp", "~zenik2.tmp", "~zenik3.txt", "zenik.tmp", "~za1.tmp"})
        TempFolder::Write(dir.File(name), "x");
    EXPECT_EQ(CleanTempFiles(dir.Path().string()), 3);
    EXPECT_FALSE(std::filesystem::exists(dir.File("~zenik1.tmp")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("~zenik3.txt")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("zenik.tmp")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("~za1.tmp")));
}

TEST(FrameRules, DrawingTitleShowsWindowNumberAndZoom)
{
    EXPECT_EQ(SplitFrameTitle("Carte", 2, 75), "Carte:2 - 75 %");
    EXPECT_EQ(SplitFrameTitle("Carte", 0, 100), "Carte - 100 %");
}

TEST(FrameRules, ProgressBarPlacement)
{
    const CRect pane(0, 0, 200, 20);
    // The bar leaves 2 free above and below, and 40 gives 80 of the pane's 200.
    EXPECT_EQ(ProgressBarRect(pane, false, 0, 3, 40), CRect(0, 2, 80, 18));
    EXPECT_EQ(ProgressBarRect(pane, true, 50, 3, 40), CRect(62, 2, 118, 18));
    // In a pane only 10 wide the right edge stops at 62, where the bar began in the wide pane, so
    // it does not turn inside out.
    EXPECT_EQ(ProgressBarRect(CRect(0, 0, 10, 20), true, 50, 3, 40).right, 62);
    EXPECT_EQ(ProgressStepFor(150).finished, true);
    EXPECT_EQ(ProgressStepFor(-5).position, 0);
    EXPECT_EQ(ProgressStepFor(42).position, 42);
}

TEST(FrameRules, ViewModes)
{
    // The modes do not follow the command numbers by a fixed offset: 2506 and 2511 both give 10,
    // while 2512 gives 1.
    EXPECT_EQ(ViewModeFor(2506, true, true).topBarMode, 10);
    EXPECT_EQ(ViewModeFor(2507, true, true).topBarMode, 12);
    EXPECT_EQ(ViewModeFor(2508, false, true).topBarMode, 11);
    EXPECT_EQ(ViewModeFor(2511, true, true).topBarMode, 10);
    EXPECT_EQ(ViewModeFor(2512, true, true).topBarMode, 1);
    const ViewModeChange on = ViewModeFor(2513, true, true);
    EXPECT_EQ(on.topBarMode, 15);
    EXPECT_TRUE(on.hidePalettes);
    EXPECT_FALSE(on.stripOpen);
    const ViewModeChange off = ViewModeFor(2510, false, false);
    EXPECT_EQ(off.topBarMode, 16);
    EXPECT_TRUE(off.setStrip);
    EXPECT_FALSE(off.stripOpen);
    EXPECT_TRUE(off.docToolbarEnabled);
}
