// Fills the shipped content databases of a data folder with the program's own imports:
//   tess_build_content texts     <data> <categories> <texts.csv> <variants.csv>
//   tess_build_content quotes    <data> <categories> <quotes.csv>
//   tess_build_content textures  <data> <picture folder>
//   tess_build_content pictures  <data> <1|2> <folder> <extension>
//   tess_build_content variants  <data> <variants>
// Text files are Windows-1252. Each command makes its databases anew in <data>; a skipped line
// or a file that does not import fails the command, so the shipped content is always whole.
#include "library/content_schema.h"
#include "library/db_recordset.h"
#include "library/picture_database.h"
#include "library/text_database.h"
#include "library/variant_steps.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "platform/paths/file_log.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Message boxes of the imports go to the build's output.
class ConsoleUi final : public IUserInterface {
public:
    // Prints the text and counts the box, then answers No to a yes/no question and OK to other
    // types, so an import runs on with nobody there to click. The count makes main return 1 even
    // when the command itself reported success.
    int MessageBox(const std::string& text, UINT type) override
    {
        std::fprintf(stderr, "tess_build_content: %s\n", text.c_str());
        ++boxes;
        return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
    }
    // No string table is needed here: id 12 reads as "message 12", enough to look the text up by
    // its number.
    std::string LoadString(UINT id) override { return "message " + std::to_string(id); }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    bool Progress(int) override { return true; }
    int boxes = 0;
};

ConsoleUi g_ui;

// Returns false whatever the message, so that a caller can print and give up in one expression:
// "return Fail(...)" or "done || Fail(...)".
bool Fail(const std::string& message)
{
    std::fprintf(stderr, "tess_build_content: %s\n", message.c_str());
    return false;
}

// The kind must be one that FindContentDbSchema knows, since its result is used untested. The file
// name goes straight after data, which therefore has to end in '/'; main sees to that.
bool MakeEmpty(const std::string& data, const char* kind, const std::string& fileName = "")
{
    const ContentDbSchema* schema = FindContentDbSchema(kind);
    std::string error;
    const std::string path = data + (fileName.empty() ? schema->fileName : fileName);
    return CreateContentDatabase(path, *schema, error) || Fail(path + ": " + error);
}

// Lines of a list file without comments and blank lines, split at ';'.
std::vector<std::vector<std::string>> ReadList(const std::string& path)
{
    std::vector<std::vector<std::string>> rows;
    // Binary mode leaves the line ends as they are, so the '\r' of a CRLF file is taken off by
    // hand below.
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A '#' marks a comment only as the first character. Further along it is data: the step
        // lists of variant rows use it as their separator.
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, ';');)
            fields.push_back(field);
        // getline gives no field after a final ';'. "a;b;" would come out as two fields; this adds
        // the empty third, so that the field counts tested by the callers hold.
        if (line.back() == ';')
            fields.emplace_back();
        rows.push_back(fields);
    }
    return rows;
}

// The id of a category path "A/B" (added when missing).
LONG CategoryOfPath(CItemDatabase& db, const std::string& path, const std::string& englishName = "")
{
    LONG id = 0;
    std::stringstream parts(path);
    std::vector<std::string> names;
    for (std::string name; std::getline(parts, name, '/');)
        if (!name.empty())
            names.push_back(name);
    // Walks down from the top: id 0 stands for no parent, and each id found becomes the parent of
    // the next name. For "A/B" with the English name "X", A is looked up under 0 with an empty
    // English name, then B under A with "X". Empty parts were dropped above, so "A//B" equals
    // "A/B", and an empty path gives 0.
    for (size_t i = 0; i < names.size(); ++i)
        id = db.FindOrAddCategory(names[i], i + 1 == names.size() ? englishName : "", id, TRUE);
    return id;
}

// A row is name;English name;parent path, the last being optional. "Chats;Cats;Animaux" becomes
// the path "Animaux/Chats" with "Cats" as the English name of its last part. An id of 0 counts as
// failure.
bool AddCategories(CItemDatabase& db, const std::string& file)
{
    for (const auto& row : ReadList(file)) {
        if (row.size() < 2)
            return Fail(file + ": a line lacks its English name");
        const std::string path = (row.size() > 2 && !row[2].empty() ? row[2] + "/" : "") + row[0];
        if (!CategoryOfPath(db, path, row[1]))
            return Fail(file + ": cannot add " + path);
    }
    return true;
}

// Prints every skipped line before deciding, so one run shows all the lines to mend. A stopped
// import fails before its row count is printed; skipped lines fail after it.
bool Whole(const CsvImportReport& report, const std::string& file)
{
    for (const int line : report.skippedLines)
        Fail(file + ":" + std::to_string(line) + ": line skipped");
    if (report.stopped)
        return Fail(file + ": " + report.stopReason);
    std::printf("%s: %d rows\n", file.c_str(), report.stored);
    return report.skippedLines.empty();
}

// The && chain fixes the order: categories, then texts, then variants. The first step that fails
// ends the command, and the steps after it do not run.
bool Texts(const std::string& data, const std::string& categories, const std::string& texts, const std::string& variants)
{
    if (!MakeEmpty(data, "text"))
        return false;
    CTextDatabase db;
    return db.Open("", FALSE) && AddCategories(db, categories) && Whole(db.ImportCsvFile(texts), texts)
           && Whole(db.ImportVariantCsvFile(variants), variants);
}

bool Quotes(const std::string& data, const std::string& categories, const std::string& quotes)
{
    if (!MakeEmpty(data, "quote"))
        return false;
    CQuoteDatabase db;
    return db.Open("", FALSE) && AddCategories(db, categories) && Whole(db.ImportCsvFile(quotes), quotes);
}

// Makes both the index and the picture database empty before the import. A kind other than
// PICTURE_DB_CLIPART gets the schemas of the pictures.
bool Pictures(const std::string& data, int kind, const std::string& folder, const std::string& extension)
{
    const bool clipart = kind == PICTURE_DB_CLIPART;
    if (!MakeEmpty(data, clipart ? "clipartindex" : "pictureindex") || !MakeEmpty(data, clipart ? "clipart" : "picture"))
        return false;
    CPictureIndexDatabase index(kind, 0);
    if (!index.Open("", FALSE) || !index.ImportPictures(folder, extension, 1))
        return Fail(folder + ": the import did not run");
    std::printf("%s: %s\n", folder.c_str(), CItemDatabase::ImportSummary().c_str());
    // ImportPictures can return true although single files failed, so the error count is tested as
    // well.
    return g_nImportErrorCount == 0 || Fail(folder + ": some files did not import (see FileLog.txt)");
}

// ---- textures: small tiles made here, so that they are the project's own ----

unsigned g_seed = 12345;
// A number from 0 to 1 out of a fixed seed, so each run of the tool gives the same tiles. The
// sequence runs on from one texture to the next: a change in their order, or an extra call,
// changes the noise of what follows. The unsigned product wraps by definition.
double Noise() { g_seed = g_seed * 1103515245u + 12345u; return ((g_seed >> 16) & 0x7FFF) / 32767.0; }

RgbPixels MakeTexture(const std::string& kind)
{
    RgbPixels p;
    p.width = p.height = 128;
    p.bytes.resize(128 * 128 * 3);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            double r, g, b;
            // Drawn once per pixel for every kind, so each tile uses up 128 x 128 = 16384 numbers.
            const double n = Noise();
            if (kind == "papier") {
                r = 236 + 14 * n; g = 230 + 14 * n; b = 214 + 14 * n;
            } else if (kind == "toile") {
                // Squares of 4 pixels alternate between full and 0.85 brightness, times a fine
                // ripple of 0.8 to 1.0. At x = 4, y = 0 the square is odd and the ripple 0.9, so
                // weave is 0.765 and red about 164 before the noise.
                const double weave = ((x / 4 + y / 4) % 2 ? 0.85 : 1.0) * (0.9 + 0.1 * std::sin(x * 1.6) * std::sin(y * 1.6));
                r = 214 * weave + 10 * n; g = 198 * weave + 10 * n; b = 170 * weave + 10 * n;
            } else if (kind == "marbre") {
                // The period divides the tile, so copies join without a seam.
                const double vein = std::fabs(std::sin((x + y) * 3.14159265 / 32 + 1.5 * std::sin(y * 3.14159265 / 64)));
                r = g = b = 200 + 50 * vein + 5 * n;
                b += 6;
            } else { // bois
                // A ring every 16 rows, bent up or down by as much as 4 rows over the 128 columns.
                // Both periods divide the tile, so its edges meet.
                const double ring = 0.5 + 0.5 * std::sin((y + 4 * std::sin(x * 3.14159265 / 64)) * 3.14159265 / 8);
                r = 150 + 40 * ring + 8 * n; g = 100 + 30 * ring + 6 * n; b = 55 + 20 * ring + 4 * n;
            }
            BYTE* px = p.At(x, y);
            // The limit is needed for marbre, whose blue can reach 200 + 50 + 5 + 6 = 261, more
            // than a BYTE holds. No formula above goes below 0, so there is no lower limit.
            px[0] = static_cast<BYTE>(std::min(255.0, r));
            px[1] = static_cast<BYTE>(std::min(255.0, g));
            px[2] = static_cast<BYTE>(std::min(255.0, b));
        }
    return p;
}

bool Textures(const std::string& data, const std::string& pictureFolder)
{
    if (!MakeEmpty(data, "levelc"))
        return false;
    CDbDatabase db;
    if (!db.Open("bdlevelc.mdb", 0, nullptr, FALSE, TRUE))
        return Fail("cannot open bdlevelc.mdb");
    // The escapes are the UTF-8 bytes of "è", so the folder name does not depend on the encoding
    // of this source.
    const fs::path folder = fs::path(pictureFolder) / "Textures" / "Mati\xC3\xA8res";
    fs::create_directories(folder);
    for (const char* kind : {"papier", "toile", "marbre", "bois"}) {
        std::vector<BYTE> jpeg;
        if (!EncodeRgbPixelsJpeg(MakeTexture(kind), jpeg))
            return Fail(std::string("cannot encode the texture ") + kind);
        if (!db.OpenQuery("INSERT INTO TEXTURES (TEXTUREID, image) VALUES (?, ?)", {kind, DbValue(jpeg)}))
            return Fail(std::string("cannot store the texture ") + kind);
        // The same JPEG bytes go into the table and into the picture folder, as texture_papier.jpg
        // for "papier". The temporary stream closes at the end of the statement.
        std::ofstream(folder / (std::string("texture_") + kind + ".jpg"), std::ios::binary)
            .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    }
    std::printf("bdlevelc.mdb: 4 textures\n");
    return true;
}

// Variant rows: "variant name;steps;category path". The base pictures are in bdimage.mdb.
bool Variants(const std::string& data, const std::string& list)
{
    // Makes no database itself: it adds to bdlevelc.mdb, which Textures makes, and to the picture
    // index, which Pictures makes. Run both before it; a later textures run makes bdlevelc.mdb
    // anew, without these rows.
    const auto rows = ReadList(list);
    {
        // All step rows are stored, and this connection is closed by the end of the block, before
        // the second pass loads the variants by name.
        CDbDatabase db;
        if (!db.Open("bdlevelc.mdb", 0, nullptr, FALSE, TRUE))
            return Fail("cannot open bdlevelc.mdb");
        for (const auto& row : rows) {
            if (row.size() != 3 || !IsVariantPictureName(row[0]))
                return Fail(list + ": not a variant line: " + (row.empty() ? "" : row[0]));
            if (!db.OpenQuery("INSERT INTO LEVELC (IMGID, Efts) VALUES (?, ?)", {row[0], row[1]}))
                return Fail("cannot store " + row[0]);
        }
    }
    CPictureDatabase full(PICTURE_DB_PICTURES, 1, 0, nullptr);
    CPictureIndexDatabase index(PICTURE_DB_PICTURES, 0);
    if (!index.Open("", FALSE))
        return Fail("cannot open bdimageindex.mdb");
    for (const auto& row : rows) {
        std::vector<BYTE> bytes;
        // Loads the variant by its name, so a row whose picture cannot be made fails the build
        // here. The bytes it gives are those the index row is made from.
        if (!full.LoadImage(row[0], bytes))
            return Fail(row[0] + ": the variant does not load");
        if (!index.AddPictureRow(row[0], bytes, CategoryOfPath(index, row[2]), 1))
            return Fail(row[0] + ": cannot add its index row");
    }
    std::printf("%s: %zu variants\n", list.c_str(), rows.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Comes before any command, so that message boxes reach the console and are counted.
    SetUi(&g_ui);
    const std::vector<std::string> a(argv, argv + argc);
    if (argc < 3) {
        std::fprintf(stderr, "usage: see the head of build_content.cpp\n");
        return 2;
    }
    std::string data = a[2];
    if (data.back() != '/')
        data += '/';
    fs::create_directories(data);
    // The commands open their databases without passing the folder, so it has to be set before
    // they run.
    setenv("TESS_DATA_DIR", data.c_str(), 1);
    // The import log goes beside the databases being made, not into the user's folder.
    setenv("XDG_DATA_HOME", (fs::path(data) / "log").c_str(), 1);
    bool ok = false;
    // argc counts the program and the command too: texts takes four arguments, hence 6. A wrong
    // count ends in the last branch like an unknown command, with 2.
    if (a[1] == "texts" && argc == 6)
        ok = Texts(data, a[3], a[4], a[5]);
    else if (a[1] == "quotes" && argc == 5)
        ok = Quotes(data, a[3], a[4]);
    else if (a[1] == "textures" && argc == 4)
        ok = Textures(data, a[3]);
    else if (a[1] == "pictures" && argc == 6)
        ok = Pictures(data, std::atoi(a[3].c_str()), a[4], a[5]);
    else if (a[1] == "variants" && argc == 4)
        ok = Variants(data, a[3]);
    else {
        std::fprintf(stderr, "tess_build_content: unknown command or arguments\n");
        return 2;
    }
    return ok && g_ui.boxes == 0 ? 0 : 1;
}
