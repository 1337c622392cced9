/*
 * Runs a palette bar of one or two skin movies and links them with the active drawing view.
 * CreateBar makes the movies and starts them through InitMovie and LoadMovie. After that the idle
 * handler first loads movies that are flagged or pending, then pushes the view's values when the
 * bar's refresh flag is set. What the user does in a movie comes back as a text, which
 * OnFlashCommand turns into a menu command or a property change for the main frame.
 */
#include "app/flash_tool_bar.h"

#include "app/command_ids.h"
#include "app/core/app_settings.h"
#include "app/core/shell_files.h"
#include "app/core/skin_files.h"
#include "app/main_app.h"
#include "app/main_frame.h"
#include "document/flash_style.h"
#include "platform/core/encoding.h"
#include "platform/paths/data_paths.h"
#include "resources/app_ids.h"
#include "resources/print_ids.h"
#include "resources/tool_ids.h"
#include "view/core/flash_command.h"
#include "view/core/mouse_tool.h"
#include "view/draw_canvas.h"
#include "view/draw_view.h"

#include <filesystem>
#include <wx/docview.h>
#include <wx/settings.h>

// Commands that wx has stock ids for must carry those ids, or handlers bound to wxID_OPEN,
// wxID_UNDO and the like would not see them.
int FlashCommandWindowId(int command)
{
    switch (command) {
    case ID_FILE_NEW: return wxID_NEW;
    case ID_FILE_OPEN: return wxID_OPEN;
    case ID_FILE_CLOSE: return wxID_CLOSE;
    case ID_FILE_SAVE: return wxID_SAVE;
    case ID_FILE_SAVE_AS: return wxID_SAVEAS;
    case ID_FILE_PRINT: return wxID_PRINT;
    case ID_FILE_PRINT_SETUP: return wxID_PRINT_SETUP;
    case ID_FILE_PRINT_PREVIEW: return wxID_PREVIEW;
    case ID_EDIT_UNDO: return wxID_UNDO;
    case ID_EDIT_REDO: return wxID_REDO;
    case 57664: return CMD_APP_ABOUT;
    case 57667: return CMD_HELP_INDEX;
    default: return WxCommand(command);
    }
}

bool CFlashToolBar::CreateBar(wxWindow* parent, int templateId, long style, int mode0, int mode1)
{
    if (!Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style | wxTAB_TRAVERSAL))
        return false;
    int alignMode = 1;
    switch (templateId) {
    case IDD_FLASH_TOOLS: m_nKind = FLASHBAR_KIND_TOOLS; alignMode = 4; break;
    case IDD_FLASH_PROPERTIES: m_nKind = FLASHBAR_KIND_PROPERTIES; alignMode = 4; break;
    default: m_nKind = FLASHBAR_KIND_TOP; break;
    }
    m_flash = new CFlashCtl(this, IDC_FLASH_FIRST);
    // Without a second mode m_flash2 stays null, which is why later code tests it before use.
    if (mode1 != 0)
        m_flash2 = new CFlashCtl(this, IDC_FLASH_SECOND);
    for (CFlashCtl* movie : {m_flash, m_flash2})
        if (movie)
            movie->Bind(EVT_FSCOMMAND, [this, movie](wxCommandEvent& e) {
                // The text becomes Windows-1252 before it is decoded. The captured pointer tells
                // which slot spoke.
                OnFlashCommand(Utf8ToCp1252(e.GetString().utf8_string()), movie == m_flash ? 0 : 1);
            });
    Bind(wxEVT_SIZE, &CFlashToolBar::OnSize, this);
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        OnUpdateCmdUI();
        e.Skip();
    });
    // When this fails the panel and its movie windows still exist as children of parent; only the
    // result tells the caller.
    if (!InitMovie(0, alignMode, mode0))
        return false;
    return mode1 == 0 || InitMovie(1, alignMode, mode1);
}

bool CFlashToolBar::InitMovie(int slot, int alignMode, int mode)
{
    CFlashCtl* movie = GetMovie(slot);
    if (!movie)
        return false;
    movie->SetQuality(1);
    movie->SetQuality2("High");
    movie->SetAlignMode(alignMode);
    movie->SetFontListFile(FontListPath());
    // The mode is set before loading because LoadMovie takes a 0 here for an empty slot and
    // returns true without loading. After a failure it goes back to 0, so later idle reloads leave
    // the slot alone.
    m_nMode[slot] = mode;
    if (!LoadMovie(slot, mode)) {
        m_nMode[slot] = 0;
        return false;
    }
    return true;
}

bool CFlashToolBar::LoadMovie(int slot, int mode)
{
    if (slot == 0 || slot == 1) {
        // The reload flags start as TRUE, so the first load passes this test although InitMovie
        // has already stored the same mode.
        if (!m_bReload[slot] && m_nMode[slot] == mode)
            return true;
        // A slot whose movie failed to start stays empty.
        if (m_nMode[slot] == 0)
            return true;
    }
    CFlashCtl* movie = GetMovie(slot);
    if (!movie || mode < 1 || mode > 16)
        return false;
    const std::string path = MovieFilePath(GetDataPath(kSkinsFolder), g_strSkin, mode);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || !movie->SetMovie(path)) {
        // Without its movie the bar asks for no room in the frame.
        SetDefaultSize(wxSize(0, 0));
        return false;
    }
    const COLORREF c = g_crBkSkin;
    // COLORREF keeps red in the low byte, the movie wants it in the high one: red 0x11, green
    // 0x22, blue 0x33 is 0x332211 in c and is passed as 0x112233.
    movie->SetBackgroundColor((long(GetRValue(c)) << 16) | (long(GetGValue(c)) << 8) | GetBValue(c));
    // Must come before ReadSkinSizes, which picks the size keys by m_nMode[0].
    m_nMode[slot] = mode;
    m_bReload[slot] = FALSE;
    ReadSkinSizes();
    // A new movie knows nothing yet: it is given the current values at the next idle time.
    if (CDrawView* view = ActiveDrawView())
        view->GetDrawDoc()->SetBarRefresh(m_nKind == FLASHBAR_KIND_TOOLS ? FLASHBAR_TOOLS : FLASHBAR_PROPERTIES);
    return true;
}

void CFlashToolBar::ReadSkinSizes()
{
    const std::string ini = GetDataPath(kSkinsFolder) + g_strSkin + "/skin.ini";
    // The "::" is needed because the member of the same name hides the free function.
    const SkinSizes sizes = ::ReadSkinSizes(ini, m_nMode[0], wxSystemSettings::GetMetric(wxSYS_SCREEN_X));
    // Starts from the present size, so a key missing from skin.ini (-1) leaves that dimension as
    // it was.
    wxSize size = m_defaultSize;
    if (sizes.width != -1)
        size.x = sizes.width;
    if (sizes.height != -1)
        size.y = sizes.height;
    m_nPageHeight = sizes.pageHeight;
    SetDefaultSize(size);
}

void CFlashToolBar::SetDefaultSize(const wxSize& size)
{
    m_defaultSize = size;
    // The side palettes take the frame's height, the top bar its width.
    SetMinSize(m_nKind == FLASHBAR_KIND_TOP ? wxSize(-1, size.y) : wxSize(size.x, -1));
    if (wxWindow* frame = GetParent())
        frame->Layout();
}

void CFlashToolBar::OnSize(wxSizeEvent& event)
{
    event.Skip();
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0 || !m_flash)
        return;
    if (m_flash2) {
        // A missing page height of -1 counts as 0. With a client height of 600 and a page height
        // of 150, the second movie sits at y 450, 150 high, and the first fills the 450 above it.
        const int page = std::max(m_nPageHeight, 0);
        m_flash2->SetSize(0, size.y - page, size.x, page);
        m_flash->SetSize(0, 0, size.x, size.y - page);
    } else {
        m_flash->SetSize(0, 0, size.x, size.y);
    }
}

CDrawView* CFlashToolBar::ActiveDrawView() const
{
    wxDocManager* manager = TheApp().GetDocManager();
    // Also null when the current view is not a drawing, so callers must test the result.
    return manager ? dynamic_cast<CDrawView*>(manager->GetCurrentView()) : nullptr;
}

void CFlashToolBar::OnUpdateCmdUI()
{
    if (m_nKind == FLASHBAR_KIND_TOOLS) {
        if (m_bReload[0])
            LoadMovie(0, m_nMode[0]);
        if (m_bReload[1])
            LoadMovie(1, m_nMode[1]);
    } else if (m_nPendingMode != 0) {
        // The pending mode is tried once and cleared even if it does not load. A successful load
        // also lowers the reload flag of slot 0.
        LoadMovie(0, m_nPendingMode);
        m_nPendingMode = 0;
    } else if (m_bReload[0]) {
        LoadMovie(0, m_nMode[0]);
    }
    if (m_nKind == FLASHBAR_KIND_TOP)
        return;
    CDrawView* view = ActiveDrawView();
    if (!view)
        return;
    CFlashStyle style;
    // The kind is tested before the flag: TestAndClearBarRefresh uses the flag up, so a bar must
    // not ask for the one that belongs to another bar.
    if (m_nKind == FLASHBAR_KIND_TOOLS && view->TestAndClearBarRefresh(FLASHBAR_TOOLS)) {
        view->GetPaperFormatCode(style);
        PushStyleToFlash(style);
    } else if (m_nKind == FLASHBAR_KIND_PROPERTIES && view->TestAndClearBarRefresh(FLASHBAR_PROPERTIES)) {
        view->GetSelectionStyle(style);
        PushStyleToFlash(style);
    }
}

void CFlashToolBar::PushStyleToFlash(const CFlashStyle& style)
{
    CDrawView* view = ActiveDrawView();
    // A copy, since the paper format is added to it below and the caller's style is const.
    CFlashStyle pushed(style);
    std::string reset;
    BOOL spread = FALSE;
    int page = 0;
    if (view) {
        const CDrawObjList& selection = view->GetSelection();
        const bool editing = !selection.IsEmpty() && selection.GetHead()->IsEditingContent();
        reset = ToolResetValue(editing, CMouseTool::FindTool(g_nCurrentTool) != nullptr, g_nCurrentTool);
        spread = view->m_bSpread;
        page = view->m_nCurrentPage;
        view->GetPaperFormatCode(pushed);
    }
    // The first movie is dereferenced, so this may run only after CreateBar has made it; the
    // second may be null.
    PushStyleToMovies(m_nMode[0], pushed, *m_flash, m_flash2, reset, spread, page);
    // The keyboard goes back to the drawing after the user acted in the palette; focus held
    // elsewhere (a dialog, another window) stays there.
    wxWindow* focus = wxWindow::FindFocus();
    if (view && view->GetCanvas() && focus && IsDescendant(focus))
        view->GetCanvas()->SetFocus();
}

void CFlashToolBar::OnFlashCommand(const std::string& text, int slot)
{
    CFlashCtl* movie = GetMovie(slot);
    CMainFrame* frame = dynamic_cast<CMainFrame*>(GetParent());
    if (!movie || !frame)
        return;
    const FlashCommand command = DecodeFlashCommand(text, slot == 0);
    switch (command.kind) {
    case FlashCommand::Command: {
        wxCommandEvent event(wxEVT_MENU, FlashCommandWindowId(command.id));
        event.SetEventObject(frame);
        // The command is handled before this call returns, not queued.
        frame->ProcessWindowEvent(event);
        break;
    }
    // Here the text names a movie variable whose value is fetched from the movie; in the next case
    // the text is the value itself.
    case FlashCommand::VariableProperty: frame->OnFlashProperty(command.id, movie->GetVariable(command.text)); break;
    case FlashCommand::ValueProperty: frame->OnFlashProperty(command.id, command.text); break;
    case FlashCommand::None: break;
    }
}
