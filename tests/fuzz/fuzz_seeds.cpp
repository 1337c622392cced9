// Writes the harnesses' seed files, each made by the program's own writers: drawings of every
// kind of object, pictures in every format, packed DIBs and clipboard blocks, content databases
// and an address book, profile and paper files, CSV lines, variant steps and metafiles.
//   fuzz_seeds <folder> [<data folder of a build>]
// makes <folder>/<harness>/ for each harness; with a build's data folder, its content databases,
// paper files and stored pictures join the seeds.
#include "addressbook/address_book.h"
#include "addressbook/address_book_file.h"
#include "document/draw_doc.h"
#include "document/draw_poly.h"
#include "document/draw_rect.h"
#include "document/draw_text.h"
#include "document/paper/paper_files.h"
#include "document/style/draw_effect.h"
#include "library/content_schema.h"
#include "library/text_database.h"
#include "platform/archive/archive.h"
#include "platform/gdi/dib.h"
#include "platform/kit/kit.h"
#include "platform/settings/settings_store.h"
#include "support/archive_bytes.h"
#include "support/metafile_builder.h"
#include "text/text_buffer.h"
#include "support/memory_text_clipboard.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace {

// The root that seed folders are made under. main sets it before calling any writer; Databases
// also keeps its working folder below it.
fs::path g_out;

// Writes one seed as <g_out>/<harness>/<name>, replacing a file of that name. A prefix of 0 or
// more goes in front as a single byte, for the harnesses that read their first byte as a selector
// (pictures, packed DIBs, paper); for the others it must stay -1, or the byte would become part of
// the data.
void Seed(const std::string& harness, const std::string& name, const std::vector<BYTE>& bytes, int prefix = -1)
{
    const fs::path dir = g_out / harness;
    fs::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    // 0 is a real selector (JPEG, packed DIB, the first paper kind), so only negative values mean
    // no prefix.
    if (prefix >= 0)
        out.put(static_cast<char>(prefix));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void SeedText(const std::string& harness, const std::string& name, const std::string& text, int prefix = -1)
{
    Seed(harness, name, std::vector<BYTE>(text.begin(), text.end()), prefix);
}

// A file that cannot be opened gives an empty vector, not an error, so callers that care test for
// the file first.
std::vector<BYTE> FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Drawings()
{
    CDrawDoc plain;
    Seed("fuzz_drawing", "empty.tsl", StoreSerialized(plain));

    CDrawDoc doc;
    // Each rectangle is 300 wide and starts at 20 times its type, so type 3 spans 60 to 360 and
    // type 25 spans 500 to 800. Type 6 alone gets the gradient fill and type 12 alone the
    // transparency of 255.
    for (const int type : {3, 6, 12, 25}) {
        auto rect = std::make_unique<CDrawRect>(CRect(20 * type, 30, 20 * type + 300, 250));
        rect->CreateShape(type);
        CDrawEffect* style = rect->GetEffect();
        style->m_nFillType = type == 6 ? FILL_GRADIENT : FILL_SOLID;
        style->m_nTransparency = type == 12 ? 255 : 140;
        style->m_nShadowDistance = 20;
        style->m_nFrameWidth = 3;
        // The document takes ownership here and leaves the pointer empty, so all styling comes
        // before this call.
        doc.Add(std::move(rect), 0);
    }
    auto poly = std::make_unique<CDrawPoly>(CRect(0, 0, 0, 0));
    // The points run from x = 40 to 370 while y cycles through 300, 340 and 380, which gives a
    // zigzag.
    for (int i = 0; i < 12; ++i)
        poly->AddPoint(CPoint(40 + 30 * i, 300 + (i % 3) * 40), nullptr);
    poly->GetEffect()->m_nFillType = FILL_GRADIENT;
    poly->GetEffect()->m_nTransparency = 100;
    doc.Add(std::move(poly), 0);
    doc.Add(std::make_unique<CDrawText>(CRect(50, 400, 500, 520)), 0);
    Seed("fuzz_drawing", "shapes.tsl", StoreSerialized(doc));
}

// A 24-bit picture whose three channels vary differently with x and y. Values are cut to a byte;
// at the 13 x 9 used here the largest are 108, 104 and 96, so none wraps.
KITBITMAP Gradient(int width, int height)
{
    KITBITMAP kit;
    kit.Allocate(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* p = kit.MutableRow(y) + 3 * x;
            p[0] = static_cast<BYTE>(x * 9);
            p[1] = static_cast<BYTE>(y * 13);
            p[2] = static_cast<BYTE>(x * y);
        }
    return kit;
}

void Pictures()
{
    // The index of each format's name in the picture harness's table of names.
    const struct {
        int format;
        // Written as the seed's first byte, which fuzz_picture takes modulo its nine names. The
        // numbers must follow the order of kNames there: moving "png" from place 2 would make the
        // PNG seeds arrive under another extension.
        int name;
        const char* file;
        int bits;
    } formats[] = {{KIT_FORMAT_JPEG, 0, "photo.jpg", 24}, {KIT_FORMAT_BMP, 1, "palette.bmp", 8},
                   {KIT_FORMAT_BMP, 1, "true.bmp", 24},   {KIT_FORMAT_PNG, 2, "alpha.png", 32},
                   {KIT_FORMAT_PNG, 2, "grey.png", 8},    {KIT_FORMAT_PCX, 3, "scan.pcx", 24},
                   {KIT_FORMAT_TIFF, 4, "scan.tif", 24},  {KIT_FORMAT_TGA, 5, "frame.tga", 24},
                   {KIT_FORMAT_PSD, 6, "layers.psd", 32}, {KIT_FORMAT_PCD, 7, "cd.pcd", 24}};
    // An odd width on purpose of the row layout: 13 pixels at 24 bits take 39 bytes, which a DIB
    // row pads to 40, and at 1 bit the row ends inside a byte.
    KITBITMAP kit = Gradient(13, 9);
    for (const auto& f : formats) {
        std::vector<BYTE> bytes;
        // A format or depth the kit cannot write is left out rather than stopping the run.
        if (KitSaveMemory(bytes, kit, f.format, f.bits, 0) == KIT_SUCCESS)
            Seed("fuzz_picture", f.file, bytes, f.name);
    }
    // Prefix 0 is even, which sends these seeds to PasteDib in the packed DIB harness.
    for (const int bits : {1, 4, 8, 16, 24, 32}) {
        KITBITMAP depth;
        if (KitChangeDepth(depth, kit, bits, KIT_DEPTH_FLAGS) == KIT_SUCCESS)
            Seed("fuzz_packed_dib", "dib" + std::to_string(bits) + ".dib", KitToPackedDib(depth), 0);
    }
}

void ClipboardBlocks()
{
    CTextBuffer text;
    text.AddDefaultRun();
    // The cast passes \xe9 as 233; where char is signed it would otherwise be -23.
    for (const char c : std::string("Joyeux\ranniversaire \xe9t\xe9"))
        text.TypeChar(static_cast<unsigned char>(c));
    // The copy takes the selection, so the whole text is selected first; both clipboard blocks are
    // dereferenced below and must have been filled by it.
    text.SetSelection(0, text.GetLength());
    MemoryTextClipboard clipboard;
    text.CopyToClipboard(clipboard);
    // Both prefixes are odd and so lead to PasteText: 1 % 4 is 1, the rich text's own block, while
    // 3 % 4 is 3, plain text.
    Seed("fuzz_packed_dib", "own-block", *clipboard.own, 1);
    Seed("fuzz_packed_dib", "plain-text", *clipboard.plain, 3);
}

void Metafiles()
{
    EmfBuilder emf(RECT{0, 0, 2540, 2540});
    // EMF objects are selected by the handle given when they were made, here 1 and 2. The counts
    // {3, 3} of the PolyPoly record must add up to its six points, which form two triangles.
    emf.Pen(1, RGB(255, 0, 0), 2).Select(1).Brush(2, RGB(0, 0, 255)).Select(2)
        .Rec(EMR_SETMAPMODE, {MM_ANISOTROPIC}).Rec(EMR_SETWINDOWEXTEX, {100, 100}).Rec(EMR_SETVIEWPORTEXTEX, {100, 100})
        .Poly(EMR_POLYGON16, {{0, 0}, {50, 0}, {25, 50}})
        .Poly(EMR_POLYBEZIER, {{0, 0}, {10, 0}, {10, 10}, {0, 10}})
        .PolyPoly(EMR_POLYPOLYGON16, {3, 3}, {{0, 0}, {10, 0}, {0, 10}, {50, 50}, {60, 50}, {50, 60}})
        .Rec(EMR_MOVETOEX, {5, 5}).Rec(EMR_ARCTO, {0, 0, 20, 20, 20, 10, 0, 10})
        .Rec(EMR_ELLIPSE, {0, 0, 40, 20}).Rec(EMR_INTERSECTCLIPRECT, {0, 0, 80, 80}).Rec(EMR_OFFSETCLIPRGN, {3, 4})
        .Rec(EMR_SETTEXTALIGN, {TA_UPDATECP}).Text(10, 20, u"Clip")
        .Bitmap(0, 0, 20, 10, 3, 2, RGB(0, 255, 0));
    Seed("fuzz_metafile", "shapes.emf", emf.Bytes());
    // WMF objects have no handle of their own: they take slots from 0 in order of creation, so the
    // brush is 0 and the pen made by the PS_SOLID record is 1. Parameters are 16-bit words, so the
    // two letters share one, low byte first: 0x48 | 0x69 << 8 = 0x6948.
    WmfBuilder wmf;
    wmf.WindowOrg(0, 0).WindowExt(100, 100).Brush(RGB(0, 0, 255)).Select(0)
        .Rec(0x02FA, {PS_SOLID, 3, 0, 0x00FF, 0}).Select(1)
        .Rec(0x0324, {3, 0, 0, 10, 0, 0, 10})
        .Rec(0x0521, {2, 'H' | ('i' << 8), 20, 10})
        .Rectangle(10, 10, 50, 50);
    Seed("fuzz_metafile", "placeable.wmf", wmf.Bytes(true, RECT{0, 0, 100, 100}));
}

void Databases()
{
    const fs::path scratch = g_out / ".scratch";
    fs::create_directories(scratch / "data");
    // Set before any database is opened: Db below is given a bare file name, found through the
    // data folder, and the address book is read back from under the user folder.
    setenv("TESS_DATA_DIR", (scratch / "data").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch / "user").c_str(), 1);
    for (const char* kind : {"text", "quote", "template", "pictureindex", "levelc"}) {
        const ContentDbSchema* schema = FindContentDbSchema(kind);
        const fs::path file = scratch / "data" / (std::string(kind) + ".mdb");
        std::string error;
        if (!schema || !CreateContentDatabase(file.string(), *schema, error))
            continue;
        if (std::string(kind) == "text") {
            // Derived only to set m_strFileName, as the content database harness does.
            class Db : public CTextDatabase {
            public:
                explicit Db(const std::string& name) { m_strFileName = name; }
            } db(std::string(kind) + ".mdb");
            if (db.Open(nullptr, FALSE)) {
                // The number of the first category is passed to the second where the others pass
                // 0, so the seed has a nested category as well as top-level ones.
                const LONG a = db.FindOrAddCategory("F\xeates", "Holidays", 0, TRUE);
                db.FindOrAddCategory("No\xebl", "Christmas", a, TRUE);
                db.FindOrAddCategory("Mariage", "Wedding", 0, TRUE);
                // Closed before FileBytes reads the file below. If the open fails, the seed is
                // still written, holding the bare schema.
                db.Close();
            }
        }
        Seed("fuzz_content_db", std::string(kind) + ".mdb", FileBytes(file));
    }

    SetSettings(std::make_unique<CSettingsStore>((scratch / "user.ini").string(), (scratch / "machine.ini").string()));
    std::ofstream(scratch / "data" / CAddressBook::kNameDayFile) << "Marie;15/08\nJean;24/06\n";
    {
        // The inner block destroys the book before its file is read.
        CAddressBook book;
        if (book.Open()) {
            for (const char* nom : {"Martin", "Bernard", "Dubois"}) {
                CContact c;
                c.SetNom(nom);
                // One first name for all three contacts gives the harness's ordering by PRENOM
                // equal keys to walk.
                c.SetPrenom("Claire");
                c.SetDestinataire(1);
                book.AddContact(&c);
            }
        }
    }
    Seed("fuzz_address_book", "Address.mdb", FileBytes(scratch / "user" / "tessaline" / CAddressBook::kFileName));

    // The settings the program writes are profile files too.
    WritePrivateProfileString("Fen\xeatre", "Largeur", "800", (scratch / "written.ini").c_str());
    // The profile harness reads and rewrites exactly this section and key, so the seed lets it
    // find an existing value.
    WritePrivateProfileString("Liste", "nb", "2", (scratch / "written.ini").c_str());
    WritePrivateProfileString("Liste", "0", "1001", (scratch / "written.ini").c_str());
    Seed("fuzz_profile", "written.ini", FileBytes(scratch / "written.ini"));
    fs::remove_all(scratch);
}

void Texts()
{
    // The first record has a line break inside a quoted field, and the second a semicolon and
    // doubled quotes, read as: Un "mot" ; doux. A reader that split on line ends or semicolons
    // alone would break both.
    SeedText("fuzz_csv", "texts.csv",
             "12A;Joyeux anniversaire;Bon anniversaire;\"Anniversaire\nEnfants\";Happy birthday;Birthday;Birthday\r\n"
             "13;\"Un \"\"mot\"\" ; doux\";Mot;F\xeates;;;\r\n");
    SeedText("fuzz_csv", "quotes.csv", "\"La vie est belle\";Citations\r\nCarpe diem;Latin\r\n");
    // The file name comes from std::hash, whose values depend on the standard library, so names
    // may differ between builds.
    for (const char* steps : {"flip:3#rgb:10,0,-10", "blur:2#sharpen:5#brightness:10,20", "merge:grain,50#hsl:200,0,100",
                              "swap:2#grayscale:0#flip:1"})
        SeedText("fuzz_variant_steps", std::string("steps") + std::to_string(std::hash<std::string>{}(steps) % 1000), steps);
}

// A build's own content: the databases its imports made, its paper files, and the pictures and
// clip-art stored in its databases.
void BuildContent(const fs::path& data)
{
    for (const char* name : {"bdTexte.mdb", "bdCitation.mdb", "bdlevelc.mdb", "bdmodele.mdb"})
        if (fs::exists(data / name))
            Seed("fuzz_content_db", name, FileBytes(data / name));
    const struct {
        const char* file;
        // The seed's first byte, which fuzz_paper takes modulo 3 to choose the file it replaces.
        int kind;
    } papers[] = {{"gabarit.dat", 0}, {"gabaritphoto.dat", 2}};
    for (const auto& p : papers)
        if (fs::exists(data / p.file)) {
            Seed("fuzz_paper", p.file, FileBytes(data / p.file), p.kind);
            // The same bytes without the prefix, since the profile harness reads its whole input
            // as INI text.
            Seed("fuzz_profile", p.file, FileBytes(data / p.file));
        }
    for (const char* name : {"bdclipart.mdb", "bdimage.mdb"}) {
        sqlite3* db = nullptr;
        // Read-only, so a missing database is not created and the build's data stays unchanged.
        // SQLite may hand back a handle even when opening fails, which is why the close stands
        // outside this test.
        if (sqlite3_open_v2((data / name).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT nom, image FROM ITEMS LIMIT 12", -1, &st, nullptr) == SQLITE_OK)
                while (sqlite3_step(st) == SQLITE_ROW) {
                    const auto* blob = static_cast<const BYTE*>(sqlite3_column_blob(st, 1));
                    // Copied because SQLite's pointer is valid only until the next step. A NULL
                    // image gives an empty vector, which the size test drops.
                    const std::vector<BYTE> bytes(blob, blob + sqlite3_column_bytes(st, 1));
                    const std::string stored = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                    if (bytes.size() > 8 && bytes.size() < 200000) {
                        // What the kit has a coder for is a picture; the rest goes to the metafile
                        // harness. Prefix 8 picks the last of the nine names in fuzz_picture's
                        // table.
                        const bool picture = KitCoderOf(bytes.data(), bytes.size(), KitExtensionOf(stored)) != nullptr;
                        if (picture)
                            Seed("fuzz_picture", stored, bytes, 8);
                        else
                            Seed("fuzz_metafile", stored, bytes);
                    }
                }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
    }
}

}  // namespace

// Returns 2 when no folder is given and 0 otherwise, also when some seeds were skipped.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: fuzz_seeds <folder> [<data folder of a build>]\n";
        return 2;
    }
    g_out = argv[1];
    // Set before the first drawing is made, as the drawing harness does; the user's paper folder
    // lies inside the output and is removed at the end.
    SetPaperFolders(std::string(TESS_SOURCE_FOLDER) + "/content/paper", (g_out / ".paper-user").string());
    Drawings();
    Pictures();
    ClipboardBlocks();
    Metafiles();
    Databases();
    Texts();
    // Without a build's data folder the source tree's paper folder is used, and BuildContent
    // passes over whatever is not there.
    if (argc > 2)
        BuildContent(argv[2]);
    else
        BuildContent(fs::path(TESS_SOURCE_FOLDER) / "content" / "paper");
    fs::remove_all(g_out / ".paper-user");
    return 0;
}
