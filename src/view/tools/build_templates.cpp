// Makes the shipped templates and the template database of a data folder:
//   tess_build_templates <data folder> <staging folder>
// Each template is drawn with the program's own document objects on a shipped paper format,
// with the shipped clip-art, pictures and texts of the data folder (which must be built
// first), saved as a drawing file under <staging>/<category>/, and the folder is then imported
// into a new "bdmodele.mdb" by the template database's own import. A picture or text that is
// not in the databases, or a template that does not import, fails the command.
#include "document/document_host.h"
#include "document/draw_doc.h"
#include "document/draw_image.h"
#include "document/draw_rect.h"
#include "document/draw_text.h"
#include "document/paper/paper_files.h"
#include "document/style/draw_effect.h"
#include "library/content_schema.h"
#include "library/picture_content_source.h"
#include "library/template_database.h"
#include "library/text_content_source.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "shipped_templates.h"
#include "text/field_codes.h"
#include "text/text_buffer.h"
#include "view/core/template_renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Stands in for the program's message boxes and progress display on the command line. Messages go
// to stderr and are counted, so that main can turn a message shown during the run into a failing
// exit code.
class ConsoleUi final : public IUserInterface {
public:
    int MessageBox(const std::string& text, UINT type) override
    {
        std::fprintf(stderr, "tess_build_templates: %s\n", Cp1252ToUtf8(text).c_str());
        ++boxes;
        // Nobody is there to answer: a yes/no question gets No, other boxes get OK.
        return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
    }
    std::string LoadString(UINT id) override { return "message " + std::to_string(id); }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    bool Progress(int) override { return true; }
    int boxes = 0;
};

ConsoleUi g_ui;
constexpr int kContentFolder = 25665;

// The result is false throughout, so a caller can report and give up in one return statement.
bool Fail(const std::string& message)
{
    std::fprintf(stderr, "tess_build_templates: %s\n", message.c_str());
    return false;
}

// Turns percentages into page units. Right and bottom come from x + w and y + h rather than from a
// rounded width, so parts that share an edge in percent share it on the page. With a page 2100
// wide, x 6 and w 88 give 126 to 1974.
RECT PartRect(const SIZE& page, const TemplatePart& part)
{
    return RECT{page.cx * part.x / 100, page.cy * part.y / 100, page.cx * (part.x + part.w) / 100,
                page.cy * (part.y + part.h) / 100};
}

// The largest rectangle of the picture's proportions inside r, centred.
RECT FitPicture(const RECT& r, const SIZE& picture)
{
    // Tries the full width first and falls back to the full height when the result is too tall. A
    // square picture in a 600 by 400 box would be 600 high, so it becomes 400 by 400, moved 100 to
    // the right. The products are 64-bit to avoid overflow.
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (picture.cx <= 0 || picture.cy <= 0)
        return r;
    int fw = w, fh = static_cast<int>(static_cast<long long>(w) * picture.cy / picture.cx);
    if (fh > h) {
        fh = h;
        fw = static_cast<int>(static_cast<long long>(h) * picture.cx / picture.cy);
    }
    const int x = r.left + (w - fw) / 2, y = r.top + (h - fh) / 2;
    return RECT{x, y, x + fw, y + fh};
}

// Builds one object and hands its ownership to the document. The paper and the orientation must
// already be set, because the page size that the percentages refer to is read from them.
bool AddPart(CDrawDoc& doc, const TemplatePart& part, const std::string& where)
{
    SIZE page{};
    doc.GetPaper().GetPageSize(part.page, &page, nullptr, doc.m_bLandscape);
    const RECT r = PartRect(page, part);
    switch (part.kind) {
    case TemplatePart::SHAPE: {
        auto shape = std::make_unique<CDrawRect>(r);
        shape->CreateShape(part.number);
        CDrawEffect* style = shape->GetEffect();
        style->m_crFill1 = part.colour;
        style->m_crFill2 = part.colour2;
        // Equal colours mean a plain fill: a band from rose to cream is a gradient, white to white
        // is solid.
        style->m_nFillType = part.colour2 == part.colour ? FILL_SOLID : FILL_GRADIENT;
        style->m_nGradientDirection = GRADIENT_VERTICAL;
        style->m_nFrameWidth = 0;
        style->m_nShadowDistance = 0;
        doc.Add(std::move(shape), part.page);
        return true;
    }
    case TemplatePart::CLIPART:
    case TemplatePart::PICTURE: {
        const BOOL clipart = part.kind == TemplatePart::CLIPART;
        // The picture's proportions are known only after loading, but the rectangle is given at
        // construction. A first image is therefore loaded just to be measured, and a second one is
        // made with the fitted rectangle.
        CDrawImage probe(r);
        if (!probe.LoadFromDatabase(part.name, clipart, 1))
            return Fail(where + ": " + part.name + " is not in the shipped " + (clipart ? "clip-art" : "pictures"));
        SIZE size{};
        probe.GetRotatedImageSize(&size);
        auto image = std::make_unique<CDrawImage>(FitPicture(r, size));
        image->LoadFromDatabase(part.name, clipart, 1);
        image->GetEffect()->m_nShadowDistance = 0;
        image->GetEffect()->m_nFrameWidth = 0;
        doc.Add(std::move(image), part.page);
        return true;
    }
    case TemplatePart::TEXT:
    case TemplatePart::DATABASE_TEXT:
    case TemplatePart::QUOTATION: {
        auto text = std::make_unique<CDrawText>(r);
        CTextBuffer* buffer = text->GetTextBuffer();
        if (part.kind == TemplatePart::TEXT) {
            // The text is typed one Cp1252 byte at a time. The cast to unsigned char keeps
            // accented letters positive: é is 0xE9 and must arrive as 233, not as -23.
            for (const char c : Utf8ToCp1252(part.name))
                buffer->TypeChar(c == '\n' ? int(PARAGRAPH_BREAK) : int(static_cast<unsigned char>(c)));
        } else {
            const int kind = part.kind == TemplatePart::QUOTATION ? int(TEXT_KIND_QUOTATION) : int(TEXT_KIND_DATABASE);
            if (!buffer->InsertFromDatabase(part.number, 0, 0, 0, 0, kind, kContentFolder, 0))
                return Fail(where + ": text " + std::to_string(part.number) + " is not in the shipped texts");
        }
        text->EndEditing();
        buffer->SetAlignment(TEXT_ALIGN_CENTRE);
        // A size of 0 means 16 points. Texts from the database get a fixed dark grey, since their
        // rows carry no colour.
        buffer->ApplyFormat("Arial", part.size ? part.size : 16, part.kind == TemplatePart::TEXT ? part.colour : RGB(40, 40, 40), 0, 0);
        text->GetEffect()->m_nShadowDistance = 0;
        text->GetEffect()->m_nFillType = FILL_NONE;
        text->GetEffect()->m_nFrameWidth = 0;
        doc.Add(std::move(text), part.page);
        return true;
    }
    }
    return false;
}

// Draws one template and saves it as <staging>/<folder>/<name>.tsl. It stops at the first part
// that fails, before a file is written.
bool MakeTemplate(const ShippedTemplate& t, const fs::path& staging)
{
    CDrawDoc doc;
    doc.OnNewDocument();
    if (!doc.GetPaper().Load(t.paper, FALSE))
        return Fail(t.name + ": paper " + std::to_string(t.paper) + " is not a shipped format");
    doc.m_bLandscape = t.landscape;
    doc.m_crBackground = t.background;
    for (const TemplatePart& part : t.parts)
        if (!AddPart(doc, part, t.name))
            return false;
    const fs::path folder = staging / t.folder;
    fs::create_directories(folder);
    const std::string path = (folder / (t.name + ".tsl")).string();
    return doc.OnSaveDocument(path) || Fail(t.name + ": not saved");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tess_build_templates <data folder> <staging folder>\n");
        return 2;
    }
    SetUi(&g_ui);
    std::string data = argv[1];
    // The database path is later made by plain concatenation, so the slash has to be there.
    if (data.back() != '/')
        data += '/';
    const fs::path staging = argv[2];
    // The folders and content sources are set before the first document is made, because loading
    // papers, pictures and texts depends on them.
    setenv("TESS_DATA_DIR", data.c_str(), 1);
    setenv("XDG_DATA_HOME", (fs::path(data) / "log").c_str(), 1);
    SetPaperFolders(data, (fs::path(data) / "log").string());
    SetTextContent(&LibraryTextContent());
    SetPictureContent(&LibraryPictureContent());
    COpenModeScope background(OPEN_BACKGROUND);

    // The import takes in the whole staging folder, so drawings left from an earlier run must go
    // first.
    fs::remove_all(staging);
    int made = 0;
    for (const ShippedTemplate& t : ShippedTemplates()) {
        if (!MakeTemplate(t, staging))
            return 1;
        ++made;
    }

    std::string error;
    const ContentDbSchema* schema = FindContentDbSchema("template");
    const std::string dbPath = data + schema->fileName;
    // The old database is removed so that the new one starts empty. On failure the comma
    // expression prints the message and returns 1.
    fs::remove(dbPath);
    if (!CreateContentDatabase(dbPath, *schema, error))
        return Fail(dbPath + ": " + error), 1;
    CTemplateRenderer renderer;
    // Registered before the import starts; the renderer is a local of main and outlives the import
    // below.
    SetTemplateRenderer(&renderer);
    CTemplateDatabase db;
    if (!db.Open("", FALSE) || !db.ImportTemplates(staging.string(), "tsl", FALSE))
        return Fail("the template import did not run"), 1;
    db.Close();
    std::printf("bdmodele.mdb: %d templates, %s\n", made, Cp1252ToUtf8(CItemDatabase::ImportSummary()).c_str());
    // An import that ran to its end still fails the command if it counted errors or if a message
    // box appeared on the way.
    return g_nImportErrorCount == 0 && g_ui.boxes == 0 ? 0 : 1;
}
