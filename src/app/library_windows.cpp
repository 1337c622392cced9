/*
 * Connects the content library's dialogs, galleries and template database to the running
 * application. InstallLibraryWindows hands the library its adapters once at startup; the galleries
 * then call back through them to open drawings and draw icons. The Run functions show a modal
 * chooser and fill the caller's output only after OK, so a cancel leaves it untouched. Menu
 * entries and their actions meet only through command ids: AddLibraryMenu adds the entries and
 * BindLibraryCommands binds the handlers.
 */
#include "app/library_windows.h"

#include "app/draw_document.h"
#include "app/main_app.h"
#include "app/main_frame.h"
#include "app/core/app_settings.h"
#include "document/document_host.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "library/dialogs/library_window_support.h"
#include "library/dialogs/picture_browser_dialog.h"
#include "library/dialogs/picture_keywords_dialog.h"
#include "library/dialogs/template_browser_panel.h"
#include "library/dialogs/text_chooser_dialog.h"
#include "library/gallery/thumbnail_gallery.h"
#include "library/gallery_item.h"
#include "library/picture_database.h"
#include "library/template_database.h"
#include "platform/archive/byte_array.h"
#include "platform/gdi/dc.h"
#include "resources/command_ids.h"
#include "resources/library_window_ids.h"
#include "text/text_defaults.h"
#include "view/core/gallery_doc_item.h"
#include "view/core/template_renderer.h"
#include "view/doc_strip.h"
#include "view/draw_canvas.h"
#include "view/draw_view.h"

#include <wx/image.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <map>

namespace {

// Drawing files opened only for a thumbnail: in the background, closed right after.
class CAppGalleryDocuments : public IGalleryDocuments {
public:
    CDrawDoc* OpenInBackground(const std::string& path, bool recent) override
    {
        // In background mode OpenDocumentFile skips the open-drawings limit and the search for an
        // already open copy. The file is loaded a second time if need be, so Close never hits the
        // user's own window.
        COpenModeScope background(OPEN_BACKGROUND);
        wxDocument* doc = TheApp().OpenDocumentFile(path);
        auto* drawing = dynamic_cast<CDrawDocument*>(doc);
        if (!drawing) {
            // Drops the path from the program's own recent list; the File menu's history is a
            // separate list and keeps it.
            if (recent)
                TheApp().RemoveRecentPath(path);
            return nullptr;
        }
        return &drawing->Doc();
    }
    void Close(CDrawDoc* doc) override
    {
        // A null or already closed drawing finds no owner here, and nothing happens.
        if (CDrawDocument* drawing = TheApp().DocumentOf(doc)) {
            // Cleared first, because closing the views of a modified document would ask to save
            // it. The document goes with its last view, so the caller's pointer is dead
            // afterwards.
            drawing->Modify(false);
            drawing->DeleteAllViews();
        }
    }
};

// The content-CD icons of the resource library over the pictures whose CD it is.
class CAppCdIcons : public IContentCdIcons {
public:
    void Draw(CDC* dc, int number, BOOL present, POINT topLeft) override
    {
        // The number indexes the four-entry icon arrays. InitInstance loads entries 2 and 3; an
        // entry with no icon ends as an empty bitmap and draws nothing.
        if (number < 0 || number >= 4)
            return;
        CDibBitmap* bitmap = Bitmap(number, present);
        if (bitmap && !bitmap->IsEmpty())
            bitmap->Draw(dc, RECT{topLeft.x, topLeft.y, topLeft.x + bitmap->GetWidth(), topLeft.y + bitmap->GetHeight()},
                         255, FALSE);
    }

private:
    // Made once from the icon, kept for the program's run.
    CDibBitmap* Bitmap(int number, BOOL present)
    {
        // Each number has two keys: number 3 gives 7 when present and 6 when absent.
        auto& slot = m_bitmaps[number * 2 + (present ? 1 : 0)];
        if (slot)
            return slot.get();
        // The slot is filled before the conversion, so a failure is remembered as an empty bitmap
        // and not retried. The icons must therefore be loaded before the first Draw.
        slot = std::make_unique<CDibBitmap>();
        const wxIcon& icon = present ? g_hCdPresentIcons[number] : g_hCdAbsentIcons[number];
        if (!icon.IsOk())
            return slot.get();
        wxBitmap bitmap;
        bitmap.CopyFromIcon(icon);
        const wxImage image = bitmap.ConvertToImage();
        const int w = image.GetWidth(), h = image.GetHeight();
        if (w <= 0 || h <= 0 || !slot->Create(w, h, 32))
            return slot.get();
        BYTE* bits = slot->GetBits();
        for (int y = 0; y < h; ++y) {
            // Rows are stored bottom-up: with h = 32, image row 0 goes to bitmap row 31.
            BYTE* p = bits + static_cast<std::size_t>(h - 1 - y) * slot->GetRowBytes();
            for (int x = 0; x < w; ++x, p += 4) {
                p[0] = image.GetBlue(x, y);
                p[1] = image.GetGreen(x, y);
                p[2] = image.GetRed(x, y);
                p[3] = image.HasAlpha() ? image.GetAlpha(x, y) : 255;
            }
        }
        return slot.get();
    }
    std::map<int, std::unique_ptr<CDibBitmap>> m_bitmaps;
};

wxWindow* MainWindow() { return TheApp().GetMainFrame(); }

// The drawing window a gallery's picture may be dragged onto: the active drawing's canvas.
wxWindow* ActiveCanvas()
{
    wxDocManager* manager = TheApp().GetDocManager();
    // The current view may belong to a browser page; the cast then gives null and the caller sets
    // no drop target.
    auto* view = manager ? dynamic_cast<CDrawView*>(manager->GetCurrentView()) : nullptr;
    return view ? view->GetCanvas() : nullptr;
}

template <class Dialog>
void ShowAuthoringDialog(int kind)
{
    Dialog dialog(kind, MainWindow());
    dialog.ShowModal();
}

} // namespace

// Runs before the resource library is loaded, so nothing here may need its texts or icons.
void InstallLibraryWindows()
{
    RegisterGalleryDocItems();
    // The setters take plain addresses, so the adapters are static and outlive this call.
    static CAppGalleryDocuments documents;
    SetGalleryDocuments(&documents);
    static CTemplateRenderer renderer;
    SetTemplateRenderer(&renderer);
    static CAppCdIcons icons;
    SetContentCdIcons(&icons);
}

bool RunPictureBrowser(bool clipart, IToolDialogs::LibraryItem& item)
{
    CDlgPictureBrowser dialog(clipart ? PICTURE_DB_CLIPART : PICTURE_DB_PICTURES, MainWindow());
    if (!dialog.Initialise())
        return false;
    // A thumbnail dragged onto the drawing is placed as a double click places it.
    if (wxWindow* canvas = ActiveCanvas(); canvas && dialog.Gallery()) {
        dialog.Gallery()->SetDropTarget(canvas);
        // Capturing the dialog by reference holds because events arrive only while this function's
        // modal loop runs.
        dialog.Bind(EVT_GALLERY_DROP, [&dialog](wxCommandEvent&) { dialog.OnOK(); });
    }
    if (dialog.ShowModal() != wxID_OK)
        return false;
    item.name = dialog.GetChosenName();
    // A number below 1 becomes 1: 0 gives 1, 5 stays 5.
    item.value1 = dialog.GetNumber() > 0 ? dialog.GetNumber() : 1;
    return true;
}

namespace {

// A chooser shown with the two language settings, which it gives back after OK.
template <class Chooser>
bool RunChooser(Chooser& dialog)
{
    dialog.m_bDisplayEnglish = g_bDisplayUS;
    dialog.m_bInsertEnglish = g_bInsertUS;
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Stored before returning, since both callers read g_bInsertUS for the language of the
    // inserted text.
    g_bDisplayUS = dialog.m_bDisplayEnglish;
    g_bInsertUS = dialog.m_bInsertEnglish;
    return true;
}

} // namespace

bool RunTextChooser(IToolDialogs::TextChoice& choice)
{
    CDlgTextChooser dialog(MainWindow());
    if (!RunChooser(dialog))
        return false;
    choice.number = dialog.m_nTextNumber;
    choice.titleNumber = dialog.m_nTitleNumber;
    choice.hasTitle = dialog.HasTitle();
    // A negative wording becomes option 0: -1 gives 0, 2 stays 2.
    choice.bodyOption = std::max(0, dialog.m_nTextWording);
    choice.titleOption = std::max(0, dialog.m_nTitleWording);
    choice.language = g_bInsertUS ? 1 : 0;
    return true;
}

bool RunQuoteChooser(int& number, int& language)
{
    CDlgQuoteChooser dialog(MainWindow());
    if (!RunChooser(dialog))
        return false;
    number = dialog.m_nNumber;
    language = g_bInsertUS ? 1 : 0;
    return true;
}

void CreateTemplateBrowserForm(wxWindow* frame)
{
    if (!frame)
        return;
    CDocToolbar* strip = TheApp().GetMainFrame() ? TheApp().GetMainFrame()->GetDocStrip() : nullptr;
    // Captures nothing, so the panel can keep it after this function returns.
    auto opener = [](const std::string& name, std::vector<BYTE>& bytes, bool fromBrowser) {
        CByteArray array;
        array.Bytes() = bytes;
        // The scope must stand before the open, which reads the mode; without fromBrowser the
        // current mode is kept.
        COpenModeScope mode(fromBrowser ? OPEN_FROM_BROWSER : g_nOpenMode);
        TheApp().OpenDocumentFromMemory(name, array);
    };
    // The frame owns the panel as its child and the sizer through SetSizer, so neither is deleted
    // here.
    auto* panel = new CTemplateBrowserPanel(frame, opener, strip ? strip->GetGallery() : nullptr);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Layout();
}

void AddLibraryMenu(wxMenuBar* bar)
{
    if (!bar)
        return;
    auto* menu = new wxMenu;
    menu->Append(WxCommand(ID_PICTURE_KEYWORDS), LibResText(IDS_MENU_PICTURE_KEYWORDS));
    menu->Append(WxCommand(ID_CLIPART_KEYWORDS), LibResText(IDS_MENU_CLIPART_KEYWORDS));
    menu->AppendSeparator();
    menu->Append(WxCommand(ID_IMPORT_TEMPLATES), LibResText(IDS_MENU_IMPORT_TEMPLATES));
    menu->Append(WxCommand(ID_UPDATE_TEMPLATES), LibResText(IDS_MENU_UPDATE_TEMPLATES));
    menu->Append(WxCommand(ID_EXPORT_TEMPLATE_LIST), LibResText(IDS_MENU_EXPORT_TEMPLATE_LIST));
    menu->Append(WxCommand(ID_EXPORT_PICTURE_LIST), LibResText(IDS_MENU_EXPORT_PICTURE_LIST));
    // Before the Help menu, the last one.
    const size_t count = bar->GetMenuCount();
    // With 6 menus the position is 5. An empty bar needs the 0, as count - 1 would wrap around in
    // an unsigned type. The bar then owns the menu.
    bar->Insert(count > 0 ? count - 1 : 0, menu, LibResText(IDS_MENU_LIBRARY));
}

// The window must not be null, and its ids must match those in AddLibraryMenu.
void BindLibraryCommands(wxWindow* window)
{
    window->Bind(wxEVT_MENU, [](wxCommandEvent&) { ShowAuthoringDialog<CDlgPictureKeywords>(PICTURE_DB_PICTURES); },
                 WxCommand(ID_PICTURE_KEYWORDS));
    window->Bind(wxEVT_MENU, [](wxCommandEvent&) { ShowAuthoringDialog<CDlgPictureKeywords>(PICTURE_DB_CLIPART); },
                 WxCommand(ID_CLIPART_KEYWORDS));
    // Each command builds its own database object, which lasts only for that call.
    window->Bind(wxEVT_MENU, [](wxCommandEvent&) { CTemplateDatabase(25665).ImportFolder(); }, WxCommand(ID_IMPORT_TEMPLATES));
    window->Bind(wxEVT_MENU, [](wxCommandEvent&) { CTemplateDatabase(25665).UpdateFolder(); }, WxCommand(ID_UPDATE_TEMPLATES));
    window->Bind(wxEVT_MENU, [](wxCommandEvent&) { CTemplateDatabase(25665).ExportList(FALSE); },
                 WxCommand(ID_EXPORT_TEMPLATE_LIST));
    window->Bind(wxEVT_MENU, [](wxCommandEvent&) { CTemplateDatabase(25665).ExportList(TRUE); },
                 WxCommand(ID_EXPORT_PICTURE_LIST));
}
