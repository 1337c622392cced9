/*
 * Checks the resource library from its text sources to the loaded file. Strings are kept by number
 * and other data by type and name; Save and Load, or Serialize and Parse, carry them through
 * bytes. LoadResourceLibrary tries two file names in a folder and reports the ones it misses
 * through message boxes. AddStringTable and CompileManifest fill a library from text files and
 * describe a fault in an error string. The last two tests compile the real sources, found through
 * TESS_SOURCE_DIR, to catch missing texts.
 */
#include "platform/resources/resource_loader.h"
#include "platform/resources/resource_sources.h"
#include "support/recording_ui.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

TEST(ResourceLibrary, EntriesSurviveTheFileAndTypesIgnoreCase)
{
    TempFolder dir;
    CResourceLibrary out;
    ASSERT_TRUE(out.AddString(5002, "Trop de dessins \xE9"));
    // The explicit length keeps all three bytes; built from the literal alone, the string would
    // end at its first byte, a null.
    ASSERT_TRUE(out.Add("QZDATA", "629", std::string("\0\1\2", 3)));
    // A second text for the same id is refused and the first one stays, as the reloaded library
    // shows below.
    ASSERT_FALSE(out.AddString(5002, "again"));
    ASSERT_TRUE(out.Save(dir.File("lib.res")));

    CResourceLibrary in;
    ASSERT_TRUE(in.Load(dir.File("lib.res")));
    EXPECT_EQ(in.LoadString(5002), "Trop de dessins \xE9");
    EXPECT_EQ(in.LoadString(5003), "");
    // A numeric name and its decimal text reach the same entry, so 629 and "629" are
    // interchangeable.
    ASSERT_NE(in.Find("qzdata", 629), nullptr);
    EXPECT_EQ(*in.Find("QzData", "629"), std::string("\0\1\2", 3));
    EXPECT_EQ(in.Find("BITMAP", 629), nullptr);
}

TEST(ResourceLibrary, DamagedFilesAreRefusedWhole)
{
    CResourceLibrary lib;
    lib.AddString(1, "un");
    lib.AddString(2, "deux");
    const std::string bytes = lib.Serialize();
    CResourceLibrary in;
    // In turn: one byte short, one byte too many, a wrong start of the same length, and nothing at
    // all. The two strings make sure there is content that a partial read could leave behind.
    for (const std::string& bad : {bytes.substr(0, bytes.size() - 1), bytes + "x", "XXXX" + bytes.substr(4), std::string()}) {
        EXPECT_FALSE(in.Parse(bad));
        EXPECT_TRUE(in.IsEmpty());
    }
    // The object that refused four inputs still accepts a good one, so a failure leaves no state
    // that blocks the next Parse.
    EXPECT_TRUE(in.Parse(bytes));
}

TEST(ResourceLoader, FallsBackToThePlainNameWithOneMessage)
{
    TempFolder dir;
    RecordingUi ui;
    CResourceLibrary plain;
    plain.AddString(24, "Tessaline");
    ASSERT_TRUE(plain.Save(dir.File("res_fra.res")));

    CResourceLibrary lib;
    ASSERT_TRUE(LoadResourceLibrary(dir.Path().string() + "/", lib));
    // The load succeeds, yet the user is told once that the first name was missing.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Impossible de trouver res_fra6218.res");
    EXPECT_EQ(lib.LoadString(24), "Tessaline");

    // Without this the box from the first load would still be counted against the second.
    ui.boxes.clear();
    ASSERT_TRUE(plain.Save(dir.File("res_fra6218.res")));
    ASSERT_TRUE(LoadResourceLibrary(dir.Path().string() + "/", lib));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST(ResourceLoader, BothMissingEndsWithTheSecondMessage)
{
    TempFolder dir;
    RecordingUi ui;
    CResourceLibrary lib;
    EXPECT_FALSE(LoadResourceLibrary(dir.Path().string() + "/", lib));
    // The order of the boxes is the order of the attempts: the numbered name first, then the plain
    // one.
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "Impossible de trouver res_fra6218.res");
    EXPECT_EQ(ui.boxes[1].text, "Impossible de trouver res_fra.res");
}

TEST(ResourceSources, StringTableLinesAndTheirFaults)
{
    CResourceLibrary lib;
    std::string error;
    ASSERT_TRUE(AddStringTable("# comment\n\n21\t\\nDessin\\tx\\\\y\r\n5002\tTrop de dessins \xC3\xA9\n", "s.txt", lib, error)) << error;
    EXPECT_EQ(lib.LoadString(21), "\nDessin\tx\\y");
    EXPECT_EQ(lib.LoadString(5002), "Trop de dessins \xE9");

    const struct {
        const char* text;
        const char* error;
    } faults[] = {
        {"21\tagain\n", "s.txt:1: string 21 given twice"},
        {"7 no tab\n", "s.txt:1: expected a string id, a tab and the text"},
        {"\n12x\ttext\n", "s.txt:2: expected a string id, a tab and the text"},
        {"30\tbad \\q\n", "s.txt:1: unknown escape"},
    };
    for (const auto& f : faults) {
        EXPECT_FALSE(AddStringTable(f.text, "s.txt", lib, error)) << f.text;
        EXPECT_EQ(error, f.error);
    }
}

TEST(ResourceSources, ManifestGathersFilesAndCursorHotSpots)
{
    TempFolder dir;
    TempFolder::Write(dir.File("strings.txt"), "24\tTessaline\n");
    TempFolder::Write(dir.File("c.xpm"), "/* XPM */");
    TempFolder::Write(dir.File("m.xrc"), "<resource/>");
    // A line gives the type, the name and the file, looked up beside the manifest. STRINGS has "-"
    // for a name because its ids come from the table, and CURSOR adds the hot spot's x and y.
    TempFolder::Write(dir.File("library.txt"), "STRINGS - strings.txt # texts\nXRC menus m.xrc\nCURSOR 541 c.xpm 3 4\n");
    CResourceLibrary lib;
    std::string error;
    ASSERT_TRUE(CompileManifest(dir.File("library.txt"), lib, error)) << error;
    EXPECT_EQ(lib.LoadString(24), "Tessaline");
    EXPECT_EQ(*lib.Find(RES_XRC, "menus"), "<resource/>");
    // The hot spot is stored as a text line ahead of the file's own bytes, so a reader must take
    // off "3 4\n" first.
    EXPECT_EQ(*lib.Find(RES_CURSOR, 541), "3 4\n/* XPM */");

    TempFolder::Write(dir.File("library.txt"), "CURSOR 541 c.xpm\nXRC menus missing.xrc\n");
    CResourceLibrary other;
    EXPECT_FALSE(CompileManifest(dir.File("library.txt"), other, error));
    EXPECT_EQ(error, dir.File("library.txt") + ":1: expected CURSOR NAME FILE X Y");
}

// The shipped sources compile, and the texts the program cannot do without are there.
TEST(ResourceSources, ShippedLibraryHasTheTextsOfStartUp)
{
    const char* source = std::getenv("TESS_SOURCE_DIR");
    // Must stop the test here, since building a std::string from a null pointer is undefined.
    ASSERT_NE(source, nullptr);
    CResourceLibrary lib;
    std::string error;
    ASSERT_TRUE(CompileManifest(std::string(source) + "/resources/fra/library.txt", lib, error)) << error;
    for (UINT id : {21u, 23u, 24u, 70u, 71u, 72u, 103u, 1007u, 5002u, 10001u, 10102u, 57345u})
        EXPECT_FALSE(lib.LoadString(id).empty()) << id;
    for (UINT id = 3400; id <= 3434; ++id)
        EXPECT_FALSE(lib.LoadString(id).empty()) << id;
    for (UINT id = 7000; id <= 7034; ++id)
        EXPECT_FALSE(lib.LoadString(id).empty()) << id;
    EXPECT_NE(lib.Find(RES_XRC, "menus"), nullptr);
    for (UINT id : {629u, 630u, 631u, 632u})
        EXPECT_NE(lib.Find("QZDATA", id), nullptr) << id;
}

// Every string id that the program's id headers name has its French text: a new message
// must not reach the user as an empty box. Ids ending in _BASE only start a numbered range.
TEST(ResourceSources, EveryNamedStringIdHasItsText)
{
    const char* source = std::getenv("TESS_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    CResourceLibrary lib;
    std::string error;
    ASSERT_TRUE(CompileManifest(std::string(source) + "/resources/fra/library.txt", lib, error)) << error;
    // Takes both "IDS_X = 12" and "#define IDS_X 12": the name, then an equals sign or blanks,
    // then the digits as the second group.
    const std::regex named(R"(\b(IDS_[A-Z0-9_]+)\s*(?:=\s*|\s+)(\d+))");
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(source) + "/resources/include/resources")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The regex iterators point into this string, so it needs a name and must outlive the
        // loop.
        const std::string header = text.str();
        for (auto it = std::sregex_iterator(header.begin(), header.end(), named); it != std::sregex_iterator(); ++it) {
            const std::string name = (*it)[1];
            // The length test comes first so that size() - 5 cannot wrap below zero.
            if (name.size() > 5 && name.compare(name.size() - 5, 5, "_BASE") == 0)
                continue;
            ++checked;
            EXPECT_FALSE(lib.LoadString(static_cast<UINT>(std::stoul((*it)[2]))).empty())
                << name << " of " << entry.path().filename().string() << " has no text in resources/fra/strings.txt";
        }
    }
    // Guards against an empty success: if the folder or the pattern matched nothing, the loop
    // would check no id and still pass.
    EXPECT_GT(checked, 100);
}
