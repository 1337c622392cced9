// The content databases the build made in its data folder, read as the program reads them.
#include "library_fixture.h"

#include "library/picture_database.h"
#include "library/text_database.h"
#include "library/variant_steps.h"

#include <filesystem>

namespace {

class ShippedContentTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // The tests run in <build>/tests/library; the build's data folder is <build>/data6218.
        const auto data = std::filesystem::current_path().parent_path().parent_path() / "data6218";
        // GTEST_SKIP returns from SetUp at once, so the environment is left alone and the test
        // body does not run when the text database was not built.
        if (!std::filesystem::exists(data / "bdTexte.mdb"))
            GTEST_SKIP() << "no shipped content in " << data;
        // The last argument replaces a value that is already set. This has to happen before a test
        // opens its first database.
        setenv("TESS_DATA_DIR", data.c_str(), 1);
    }
};

} // namespace

TEST_F(ShippedContentTest, TextsWithTheirWordings)
{
    CTextDatabase texts;
    ASSERT_TRUE(texts.Open("", TRUE));
    // The number is read and written: 15 goes in as the index of a row, and the row's own number,
    // 21, comes back along with its categories.
    LONG number = 15, c1 = 0, c2 = 0, c3 = 0;
    std::string text;
    ASSERT_TRUE(texts.GetText(number, c1, c2, c3, 1, text, FALSE));
    EXPECT_EQ(number, 21);
    // Searching backwards from position 0 can match only at the start, so this is a test of the
    // prefix.
    EXPECT_EQ(text.rfind("Ch\xE8re amie, en ce jour d'anniversaire", 0), 0u) << text;
    std::string path;
    EXPECT_TRUE(texts.GetCategoryPath(c2, path, FALSE));
    EXPECT_EQ(path, "Anniversaire\\Adultes\\");
    CQuoteDatabase quotes;
    ASSERT_TRUE(quotes.Open("", TRUE));
    EXPECT_TRUE(quotes.GetQuote(20, 0, 0, 0, text, FALSE));
    EXPECT_FALSE(text.empty());
}

TEST_F(ShippedContentTest, PicturesClipArtAndVariants)
{
    CPictureIndexDatabase clipart(PICTURE_DB_CLIPART, 0);
    ASSERT_TRUE(clipart.Open("", TRUE));
    ASSERT_TRUE(clipart.QueryNameContains("tulips"));
    std::string name;
    int number = 0;
    ASSERT_TRUE(clipart.FetchPicture(name, number));
    std::string path;
    EXPECT_TRUE(clipart.GetCategoryPath(name, 0, path));
    EXPECT_EQ(path, "Nature\\Fleurs\\");
    clipart.Close();
    // The name fetched from the index is the key for the image here, so this also checks that the
    // two databases agree on names.
    CPictureDatabase full(PICTURE_DB_CLIPART, 1, 0, nullptr);
    std::vector<BYTE> bytes;
    EXPECT_TRUE(full.LoadImage(name, bytes));

    CPictureDatabase pictures(PICTURE_DB_PICTURES, 1, 0, nullptr);
    ASSERT_TRUE(pictures.LoadImage("Vdegrade01_C02.jpg", bytes));
    RgbPixels pixels;
    EXPECT_TRUE(DecodeRgbPixels(bytes, pixels));
    EXPECT_TRUE(pictures.LoadImage("texture_papier.jpg", bytes));
}
