/*
 * Checks how pictures get into the library and come out again. An import reads a folder tree,
 * writes a thumbnail and the categories of each picture to the index database, and stores the
 * file's own bytes in a numbered picture database. LoadImage reads those bytes back; for a variant
 * name it can instead take the base picture and run the steps stored for that variant, with
 * textures from the same variant file. The step tests work on small pixel arrays without a
 * database, so that each expected byte can be worked out by hand.
 */
#include "library_fixture.h"

#include "library/db_recordset.h"
#include "library/item_codes.h"
#include "library/picture_content_source.h"
#include "library/picture_database.h"
#include "library/shell_host.h"
#include "library/variant_steps.h"
#include "platform/kit/kit_file.h"

#include <fstream>

namespace {

// A picture of w x h pixels whose every pixel is (r, g, b), as PNG or JPEG bytes.
std::vector<BYTE> PictureBytes(int w, int h, BYTE r, BYTE g, BYTE b, int format = KIT_FORMAT_PNG)
{
    RgbPixels p;
    p.width = w;
    p.height = h;
    for (int i = 0; i < w * h; ++i)
        for (BYTE c : {r, g, b})
            p.bytes.push_back(c);
    KITBITMAP kit;
    EXPECT_TRUE(kit.Allocate(w, h, 24));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            BYTE* px = kit.MutableRow(y) + 3 * x;
            // Rows of the 24-bit bitmap hold blue first, the reverse of the arguments. Written in
            // argument order, red and blue would change places in the saved picture.
            px[0] = b;
            px[1] = g;
            px[2] = r;
        }
    std::vector<BYTE> bytes;
    EXPECT_EQ(KitSaveMemory(bytes, kit, format, 24, 2), KIT_SUCCESS);
    return bytes;
}

// A 2 x 2 picture with four distinct pixels (top-left, top-right, bottom-left, bottom-right).
RgbPixels Quad()
{
    // 250 and 5 lie near the ends of the byte range, so a small added amount shows whether a step
    // clamps.
    RgbPixels p;
    p.width = 2;
    p.height = 2;
    p.bytes = {10, 20, 30, 40, 50, 60, 70, 80, 90, 250, 5, 200};
    return p;
}

// Starts each test with empty index, picture and variant databases. The helpers that write to a
// database open it for the one write and let it close on return, so the code under test finds the
// file free.
class PictureDatabaseTest : public LibraryTest {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because it makes the folders and sets m_root, from which
        // MakeDb builds its paths.
        LibraryTest::SetUp();
        MakeDb("pictureindex");
        MakeDb("picture");
        MakeDb("levelc");
    }
    void WriteFile(const std::string& relative, const std::vector<BYTE>& bytes)
    {
        // The folders in the relative path matter: an import turns them into the category path, so
        // Fleurs/Roses becomes Roses under Fleurs.
        const auto path = m_root / "import" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    void AddLevel(const std::string& name, const std::string& steps)
    {
        CDbDatabase db;
        ASSERT_TRUE(db.Open("bdlevelc.mdb", 0, nullptr, FALSE, FALSE));
        auto rs = db.OpenQuery("INSERT INTO LEVELC (IMGID, Efts) VALUES (?, ?)", {name, steps});
    }
    void AddTexture(const std::string& name, const std::vector<BYTE>& bytes)
    {
        CDbDatabase db;
        ASSERT_TRUE(db.Open("bdlevelc.mdb", 0, nullptr, FALSE, FALSE));
        auto rs = db.OpenQuery("INSERT INTO TEXTURES (TEXTUREID, image) VALUES (?, ?)", {name, DbValue(bytes)});
    }
    void StorePicture(const std::string& name, const std::vector<BYTE>& bytes)
    {
        CPictureDatabase full(PICTURE_DB_PICTURES, 1, 0, nullptr);
        ASSERT_TRUE(full.Open("", FALSE));
        ASSERT_TRUE(full.StoreImage(name, bytes));
    }
};

} // namespace

TEST(PictureNames, VariantNamesAndTheirBase)
{
    // A variant name begins with a capital V, has at least 17 characters and carries _C0 or _C1,
    // case included. In both accepted lengths that mark starts eight characters from the end, as
    // in _C0x.jpg.
    const struct {
        const char* name;
        bool variant;
    } cases[] = {
        {"Vabcdefgh_C0x.jpg", true},  // 17 characters
        {"Vabcdefgh_C1x.jpg", true},
        {"Vabcdefgh_c0x.jpg", false}, // lower-case c
        {"Vabcdefgh_C2x.jpg", false},
        {"vabcdefgh_C0x.jpg", false},
        {"Vabcdefg_C0x.jpg", false},  // 16 characters
        {"Vlonger-name_C05.jpg", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsVariantPictureName(c.name), c.variant) << c.name;
    // The base has the same stem with _A01 in place of the variant's mark, so all variants of one
    // stem share one base picture.
    EXPECT_EQ(VariantBaseName("Vabcdefgh_C0x.jpg"), "Vabcdefgh_A01.jpg");
    EXPECT_EQ(PictureNameOfPath("/a/b/c.png"), "c.png");
    EXPECT_EQ(PictureNameOfPath("C:\\x\\y.jpg"), "y.jpg");
    EXPECT_EQ(PictureNameOfPath("D:z.jpg"), "z.jpg");
    // The folder goes in front of the file name and the number at its end, but the dollar kind has
    // a single file without a number. A kind that is not known gives an empty name.
    CPictureDatabase onCd(PICTURE_DB_CLIPART, 3, 0, "/media/cd/");
    EXPECT_EQ(onCd.FileName(), "/media/cd/bdclipart3.mdb");
    EXPECT_EQ(CPictureDatabase(PICTURE_DB_DOLLAR, 1, 0, nullptr).FileName(), "bdimage.mdb");
    EXPECT_EQ(CPictureIndexDatabase(PICTURE_DB_CLIPART, 0).FileName(), "bdclipartindex.mdb");
    EXPECT_EQ(CPictureIndexDatabase(7, 0).FileName(), "");
}

TEST(VariantSteps, FlipAndRgbWithClamping)
{
    RgbPixels p = Quad();
    // Steps are separated by # and run from left to right. flip:3 puts the last pixel (250, 5,
    // 200) first, and rgb then makes it 260, 5, 190, with 260 held at 255 rather than wrapping
    // round to 4.
    ASSERT_TRUE(RunVariantSteps("flip:3#rgb:10,0,-10", p, nullptr));
    // Turned and mirrored: the bottom-right pixel comes first.
    EXPECT_EQ(p.bytes, (std::vector<BYTE>{255, 5, 190, 80, 80, 80, 50, 50, 50, 20, 20, 20}));
    RgbPixels q = Quad();
    // Step names are read without regard to case. flip:2 mirrors each row, so (40, 50, 60) comes
    // first, and swap:2 exchanges red and blue, which makes it (60, 50, 40). The unknown swap
    // number further down changes nothing and still succeeds.
    ASSERT_TRUE(RunVariantSteps("FLIP:2#Swap:2", q, nullptr));
    EXPECT_EQ(q.bytes, (std::vector<BYTE>{60, 50, 40, 30, 20, 10, 200, 5, 250, 90, 80, 70}));
    RgbPixels r = Quad();
    ASSERT_TRUE(RunVariantSteps("swap:9", r, nullptr));
    EXPECT_EQ(r.bytes, Quad().bytes);
}

TEST(VariantSteps, UnknownOrMalformedStepsFail)
{
    // Besides unknown names and missing parts, the list has numbers that parse as floating point
    // but are no usable amount: nan, inf, and values far beyond the range of an int. They have to
    // fail the step before being converted, since such a conversion is undefined.
    for (const char* steps : {"flip:3#zoom:1#grayscale:0", "nocolon", ":1", "flip", "rgb:1,2", "flip:1##rgb:1,1,1",
                              "blur:nan", "rgb:1e300,0,0", "hsl:inf,0,0", "swap:-1e20"}) {
        RgbPixels p = Quad();
        EXPECT_FALSE(RunVariantSteps(steps, p, nullptr)) << steps;
    }
    // Steps work on the caller's pixels in place and stop at the first failure, so a failed run
    // can leave a partly changed picture. Here the flip stays and the grayscale never runs.
    RgbPixels p = Quad();
    EXPECT_FALSE(RunVariantSteps("flip:3#zoom:1#grayscale:0", p, nullptr));
    RgbPixels flipped = Quad();
    RunVariantSteps("flip:3", flipped, nullptr);
    EXPECT_EQ(p.bytes, flipped.bytes); // the steps before the unknown one were applied
}

TEST(VariantSteps, CountAndAmountsAreBoundedSoARowCannotTakeMinutes)
{
    // A blur is the mean of the pixels within its radius; any radius past the picture's size
    // gives the mean of the whole line, at the cost of a small one.
    RgbPixels small = Quad(), huge = Quad();
    ASSERT_TRUE(RunVariantSteps("blur:1", small, nullptr));
    ASSERT_TRUE(RunVariantSteps("blur:999999", huge, nullptr));
    EXPECT_EQ(small.bytes, huge.bytes);   // on two by two pixels, radius 1 reaches them all
    RgbPixels wide;
    wide.width = 5;
    wide.height = 1;
    wide.bytes = {0, 0, 0, 50, 50, 50, 100, 100, 100, 150, 150, 150, 200, 200, 200};
    // At the edges the mean covers just the pixels that exist: the first is (0 + 50) / 2 = 25, the
    // second (0 + 50 + 100) / 3 = 50 and the last (150 + 200) / 2 = 175.
    ASSERT_TRUE(RunVariantSteps("blur:1", wide, nullptr));
    EXPECT_EQ(wide.bytes, (std::vector<BYTE>{25, 25, 25, 50, 50, 50, 100, 100, 100, 150, 150, 150, 175, 175, 175}));

    std::string many;
    for (int i = 0; i < 65; ++i)
        many += "swap:1#";
    RgbPixels p = Quad();
    EXPECT_FALSE(RunVariantSteps(many, p, nullptr));
    RgbPixels q = Quad();
    // Each step is 7 characters with its #, so 448 characters hold exactly 64 steps, the most that
    // a run accepts. The text then ends in #, which is allowed, although an empty step between two
    // others is an error.
    EXPECT_TRUE(RunVariantSteps(many.substr(0, 64 * 7), q, nullptr));
    EXPECT_EQ(p.bytes, q.bytes);   // the first 64 steps were applied
}

TEST(VariantSteps, HueWrapsAndValueCaps)
{
    double h, s, v;
    int r, g, b;
    // The step adds 200 to hue 200, and 400 wraps round to 40. It adds 100 to value 200, and 300
    // is capped at 255. The tolerances below allow for rounding to whole bytes.
    HsvToRgb(200, 1.0, 200, r, g, b);
    RgbPixels p;
    p.width = p.height = 1;
    p.bytes = {static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b)};
    ASSERT_TRUE(RunVariantSteps("hsl:200,0,100", p, nullptr));
    RgbToHsv(p.bytes[0], p.bytes[1], p.bytes[2], h, s, v);
    EXPECT_NEAR(h, 40, 1.0);
    EXPECT_NEAR(v, 255, 0.5);
    RgbPixels grey = Quad();
    ASSERT_TRUE(RunVariantSteps("grayscale:x#blur:1#sharpen:5#brightness:10,20", grey, nullptr));
    EXPECT_EQ(grey.bytes.size(), 12u);
}

TEST(VariantSteps, MergeTilesTheTextureWithItsOpacity)
{
    RgbPixels texture;
    texture.width = 1;
    texture.height = 1;
    texture.bytes = {200, 200, 200};
    int asked = 0;
    const TextureLookup lookup = [&](const std::string& name, RgbPixels& t) {
        ++asked;
        if (name != "grain")
            return false;
        t = texture;
        return true;
    };
    RgbPixels p = Quad();
    // Without an opacity the step succeeds and changes nothing, and no texture is looked up: three
    // merges run in this test, but asked ends at 2. A texture that cannot be found is no error
    // either.
    ASSERT_TRUE(RunVariantSteps("merge:grain", p, lookup));
    EXPECT_EQ(p.bytes, Quad().bytes);
    ASSERT_TRUE(RunVariantSteps("merge:missing,50", p, lookup));
    EXPECT_EQ(p.bytes, Quad().bytes);
    // The single texture pixel is repeated over the whole picture, and 50 mixes it half and half:
    // 10 and 200 give 105, 250 and 200 give 225, and 5 and 200 give 102.5, rounded to 103.
    ASSERT_TRUE(RunVariantSteps("merge:grain,50", p, lookup));
    EXPECT_EQ(p.bytes, (std::vector<BYTE>{105, 110, 115, 120, 125, 130, 135, 140, 145, 225, 103, 200}));
    EXPECT_EQ(asked, 2);
}

TEST_F(PictureDatabaseTest, ImportMakesThumbnailsAndStoresTheFiles)
{
    WriteFile("Fleurs/Roses/rose.png", PictureBytes(300, 150, 255, 0, 0));
    WriteFile("Fleurs/Roses/photo.v2.png", PictureBytes(40, 80, 0, 255, 0));
    WriteFile("Fleurs/Roses/tulipe.v2.PNG.jpg", PictureBytes(10, 10, 0, 0, 255, KIT_FORMAT_JPEG));
    WriteFile("Fleurs/Tulipes/rose.png", PictureBytes(300, 150, 255, 0, 0)); // the same picture elsewhere
    WriteFile("Fleurs/Tulipes/broken.png", {1, 2, 3});
    WriteFile("Animaux/chat.txt", {'x'});
    CPictureIndexDatabase index(PICTURE_DB_PICTURES, 0);
    ASSERT_TRUE(index.Open("", FALSE));
    // Files are counted, not rows: rose.png lies in two folders and counts twice, which with photo
    // and tulipe makes four, though it ends up as one row with two categories.
    ASSERT_TRUE(index.ImportPictures(Scratch("import"), "*", 1));
    // One line each for the text file and the broken picture: they are not pictures.
    EXPECT_EQ(CItemDatabase::ImportSummary(), "4 \xE9l\xE9ments import\xE9s, 2 erreur(s)");
    ASSERT_TRUE(index.QueryNameContains("rose"));
    std::string name;
    int number = 0;
    ASSERT_TRUE(index.FetchPicture(name, number));
    EXPECT_EQ(name, "rose.png");
    EXPECT_EQ(number, 1);
    std::vector<BYTE> thumbnail;
    ASSERT_TRUE(index.GetThumbnail("rose.png", thumbnail));
    KITFILEINFO info;
    ASSERT_EQ(KitMemoryInfo(thumbnail.data(), thumbnail.size(), info), KIT_SUCCESS);
    // Thumbnails are scaled so that the longer side is 150, keeping the proportions: 300 x 150
    // becomes 150 x 75. Smaller pictures are enlarged, so the 40 x 80 photo below gets a height of
    // 150.
    EXPECT_EQ(info.Width, 150);
    EXPECT_EQ(info.Height, 75);
    EXPECT_EQ(info.Format, "PNG");
    ASSERT_TRUE(index.GetThumbnail("photo.v2.png", thumbnail));
    ASSERT_EQ(KitMemoryInfo(thumbnail.data(), thumbnail.size(), info), KIT_SUCCESS);
    EXPECT_EQ(info.Format, "PNG");
    EXPECT_EQ(info.Height, 150);
    // The text after the last dot decides the format, so the PNG in the middle of this name has no
    // effect.
    ASSERT_TRUE(index.GetThumbnail("tulipe.v2.PNG.jpg", thumbnail));
    ASSERT_EQ(KitMemoryInfo(thumbnail.data(), thumbnail.size(), info), KIT_SUCCESS);
    EXPECT_EQ(info.Format, "JPEG");

    // Both categories on the one row, each once; the category query finds it under either.
    std::string path;
    EXPECT_TRUE(index.GetCategoryPath("rose.png", 0, path));
    EXPECT_EQ(path, "Fleurs\\Roses\\");
    EXPECT_TRUE(index.GetCategoryPath("rose.png", 1, path));
    EXPECT_EQ(path, "Fleurs\\Tulipes\\");
    EXPECT_FALSE(index.GetCategoryPath("rose.png", 2, path));
    // The inner call finds the parent's id and the outer one looks for Tulipes under it. With
    // adding off, a category that the import had not made would give 0 instead of being created
    // here.
    const LONG tulipes = index.FindOrAddCategory("Tulipes", "", index.FindOrAddCategory("Fleurs", "", 0, FALSE), FALSE);
    ASSERT_TRUE(index.QueryCategory(tulipes));
    ASSERT_TRUE(index.FetchPicture(name, number));
    EXPECT_EQ(name, "rose.png");

    // Imported again: no new row and no second code.
    ASSERT_TRUE(index.ImportPictures(Scratch("import"), "png", 1));
    EXPECT_TRUE(index.GetCategoryPath("rose.png", 1, path));
    EXPECT_FALSE(index.GetCategoryPath("rose.png", 2, path));
    index.Close();

    CPictureDatabase full(PICTURE_DB_PICTURES, 1, 0, nullptr);
    std::vector<BYTE> bytes;
    // LoadImage opens the database by itself and closes it again, as the IsOpen check shows. The
    // bytes equal the source file, so the picture was stored without being encoded again; a failed
    // load empties the vector.
    ASSERT_TRUE(full.LoadImage("rose.png", bytes));
    EXPECT_EQ(bytes, PictureBytes(300, 150, 255, 0, 0));
    EXPECT_FALSE(full.IsOpen());
    EXPECT_FALSE(full.LoadImage("missing.png", bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(PictureDatabaseTest, CommandAsksTheNumberAndTheFolder)
{
    // Answers the two questions of the import without a window. It checks the values offered, jpg
    // and 1, and changes them to png and 2, so the picture must end up in the second database.
    struct Host : IShellHost {
        std::string folder;
        bool BrowseForFolder(std::string& path) override { path = folder; return true; }
        bool AskBuildDatabase(std::string& extension, int& number) override
        {
            EXPECT_EQ(extension, "jpg");
            EXPECT_EQ(number, 1);
            extension = "png";
            number = 2;
            return true;
        }
        void SetStatusText(const std::string&) override {}
    } host;
    host.folder = Scratch("import");
    WriteFile("Fleurs/Roses/rose.png", PictureBytes(20, 20, 1, 2, 3));
    // The host is a local object, so the previous one is put back before the test ends; otherwise
    // the program would keep a pointer to a destroyed object.
    IShellHost* previous = SetShellHost(&host);
    CPictureIndexDatabase index(PICTURE_DB_PICTURES, 0);
    index.ImportFolder();
    // The database layer's report, then the import's own: bdimage2.mdb does not exist yet.
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, "Can't open bdimage1.mdb");
    MakeDb("picture", "bdimage2.mdb");
    ui.boxes.clear();
    index.ImportFolder();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "1 \xE9l\xE9ments import\xE9s, 0 erreur(s)");
    SetShellHost(previous);
    CPictureDatabase second(PICTURE_DB_PICTURES, 2, 0, nullptr);
    std::vector<BYTE> bytes;
    EXPECT_TRUE(second.LoadImage("rose.png", bytes));
}

TEST_F(PictureDatabaseTest, VariantsAreMadeFromTheirBase)
{
    StorePicture("Vfleurs01_A01.jpg", PictureBytes(8, 4, 100, 150, 200, KIT_FORMAT_JPEG));
    AddLevel("Vfleurs01_C0x.jpg", "grayscale:0");
    AddLevel("Vfleurs01_C1x.jpg", "flip:3#zoom:1#grayscale:0");
    CPictureDatabase full(PICTURE_DB_PICTURES, 1, 0, nullptr);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(full.LoadImage("Vfleurs01_C0x.jpg", bytes));
    RgbPixels pixels;
    ASSERT_TRUE(DecodeRgbPixels(bytes, pixels));
    EXPECT_EQ(pixels.width, 8);
    // Red and blue are compared with a tolerance because JPEG does not keep exact values. In the
    // base picture blue is 100 above red, which is how the check further down tells the plain base
    // from a grey variant.
    EXPECT_NEAR(pixels.At(3, 2)[0], pixels.At(3, 2)[2], 2); // grey
    // An unknown step fails the load rather than giving half a picture.
    EXPECT_FALSE(full.LoadImage("Vfleurs01_C1x.jpg", bytes));
    EXPECT_TRUE(bytes.empty());
    // No LEVELC row: the base picture. No base: nothing.
    ASSERT_TRUE(full.LoadImage("Vfleurs01_C0y.jpg", bytes));
    ASSERT_TRUE(DecodeRgbPixels(bytes, pixels));
    EXPECT_GT(pixels.At(0, 0)[2], pixels.At(0, 0)[0] + 50);
    EXPECT_FALSE(full.LoadImage("Vautres01_C0x.jpg", bytes));
    // The lower-case name is looked up as it is.
    EXPECT_FALSE(full.LoadImage("Vfleurs01_c0x.jpg", bytes));
}

TEST_F(PictureDatabaseTest, MergeStepTakesItsTextureFromTheVariantFile)
{
    StorePicture("Vtexture1_A01.jpg", PictureBytes(4, 4, 0, 0, 0, KIT_FORMAT_JPEG));
    AddTexture("blanc", PictureBytes(2, 2, 255, 255, 255, KIT_FORMAT_JPEG));
    AddLevel("Vtexture1_C0a.jpg", "merge:blanc,50");
    CPictureDatabase full(PICTURE_DB_PICTURES, 1, 0, nullptr);
    std::vector<BYTE> bytes;
    // White at half strength over black gives about 128. The picture and the texture both went
    // through JPEG, hence the margin of 6.
    ASSERT_TRUE(full.LoadImage("Vtexture1_C0a.jpg", bytes));
    RgbPixels pixels;
    ASSERT_TRUE(DecodeRgbPixels(bytes, pixels));
    EXPECT_NEAR(pixels.At(1, 1)[0], 128, 6);
}

TEST_F(PictureDatabaseTest, FramePositionsByName)
{
    {
        CDbDatabase db;
        ASSERT_TRUE(db.Open("bdimageindex.mdb", 0, nullptr, FALSE, FALSE));
        db.OpenQuery("INSERT INTO FRAMEPOSITION VALUES ('cadre.jpg', 600, 400, 10, 20, 590, 380)");
    }
    CPictureIndexDatabase index(PICTURE_DB_PICTURES, 0);
    ASSERT_TRUE(index.Open("", TRUE));
    LONG values[6] = {};
    // The name is matched without regard to case, and the six numbers arrive in column order, so
    // the caller's array needs room for six.
    ASSERT_TRUE(index.GetFramePosition("CADRE.jpg", values));
    EXPECT_EQ(values[0], 600);
    EXPECT_EQ(values[5], 380);
    EXPECT_FALSE(index.GetFramePosition("autre.jpg", values));
}

TEST_F(PictureDatabaseTest, KindsChooseTheirCategories)
{
    {
        CPictureIndexDatabase index(PICTURE_DB_PICTURES, 0);
        ASSERT_TRUE(index.Open("", FALSE));
        index.FindOrAddCategory("Fleurs", "", 0, TRUE);
        index.FindOrAddCategory("_Cadres", "", 0, TRUE);
        index.FindOrAddCategory("$Masques", "", 0, TRUE);
    }
    ui.strings[51] = "Tout";
    // The three kinds read the same index file, as the ids 1, 2 and 3 show, and differ in the
    // names they take: those without a prefix, those with _ and those with $. The prefix is not
    // shown.
    const struct {
        int kind;
        const char* tree;
    } cases[] = {
        {PICTURE_DB_PICTURES, "Tout=0\n  Fleurs=1\n"},
        {PICTURE_DB_UNDERSCORE, "Tout=0\n  Cadres=2\n"},
        {PICTURE_DB_DOLLAR, "Tout=0\n  Masques=3\n"},
    };
    for (const auto& c : cases) {
        CPictureIndexDatabase index(c.kind, 0);
        ASSERT_TRUE(index.Open("", TRUE));
        CCategoryTreeModel tree;
        ASSERT_TRUE(index.FillCategoryTree(tree, FALSE));
        EXPECT_EQ(tree.Dump(), c.tree) << c.kind;
    }
}

// What the picture holder gets from the content library: database pictures by name and the
// frame positions of frame pictures, each database opened and closed for the one lookup.
TEST_F(PictureDatabaseTest, ThePictureHolderFindsLibraryPicturesAndFramePositions)
{
    StorePicture("fleur.png", PictureBytes(3, 2, 9, 8, 7));
    {
        CDbDatabase db;
        ASSERT_TRUE(db.Open("bdimageindex.mdb", 0, nullptr, FALSE, FALSE));
        db.OpenQuery("INSERT INTO FRAMEPOSITION VALUES ('cadre.jpg', 600, 400, 10, 20, 590, 380)");
    }
    // The caller gives a kind, a number and a name, and has no database object to open or close; a
    // missing picture or frame is reported by the return value.
    IPictureContent& content = LibraryPictureContent();
    std::vector<BYTE> bytes;
    int folderCode = 25665;
    ASSERT_TRUE(content.LoadPicture(PICTURE_DB_PICTURES, 1, &folderCode, nullptr, "fleur.png", bytes));
    EXPECT_EQ(bytes, PictureBytes(3, 2, 9, 8, 7));
    EXPECT_FALSE(content.LoadPicture(PICTURE_DB_PICTURES, 1, &folderCode, nullptr, "absente.png", bytes));
    LONG values[6] = {};
    ASSERT_TRUE(content.GetFramePosition("cadre.jpg", values));
    EXPECT_EQ(values[4], 590);
    EXPECT_FALSE(content.GetFramePosition("autre.jpg", values));
    // Nothing stays open: the picture database opens again for itself.
    CPictureDatabase full(PICTURE_DB_PICTURES, 1, 0, nullptr);
    EXPECT_TRUE(full.LoadImage("fleur.png", bytes));
}
