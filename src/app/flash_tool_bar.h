// One palette bar of the main frame: it hosts one or two palette movies of the skin, loads the
// movie of a mode, passes what the user does in them on as commands or property changes, and
// writes the current tool, style, page and paper into them at idle time.
#pragma once

#include "platform/palette/movie_host.h"
#include "view/core/flash_push.h"

#include <wx/panel.h>

class CFlashStyle;
class CDrawView;

// Bar kinds; each equals the index of the document's refresh flag it consumes.
enum : int { FLASHBAR_KIND_TOOLS = 1, FLASHBAR_KIND_TOP = 2, FLASHBAR_KIND_PROPERTIES = 3 };
// Dialog templates of the three bars, which give their kind and alignment.
enum : int { IDD_FLASH_TOP = 247, IDD_FLASH_TOOLS = 248, IDD_FLASH_PROPERTIES = 251 };
// The movies' window ids: the first and the second movie of a bar.
enum : int { IDC_FLASH_FIRST = 633, IDC_FLASH_SECOND = 109 };

// The movie control as the bar uses it.
class CFlashCtl : public CMovieHost, public IFlashMovie {
public:
    CFlashCtl(wxWindow* parent, wxWindowID id) : CMovieHost(parent, id) {}
    void SetVariable(const std::string& name, const std::string& value) override { CMovieHost::SetVariable(name, value); }
    void TCallFrame(const std::string& target, long frame) override { CMovieHost::TCallFrame(target, frame); }
};

class CFlashToolBar : public wxPanel {
public:
    CFlashToolBar() = default;
    CFlashToolBar(const CFlashToolBar&) = delete;
    CFlashToolBar& operator=(const CFlashToolBar&) = delete;

    // Makes the bar in parent and starts its movies; false when a movie cannot be played.
    bool CreateBar(wxWindow* parent, int templateId, long style, int mode0, int mode1);
    bool InitMovie(int slot, int alignMode, int mode);
    bool LoadMovie(int slot, int mode);
    void ReadSkinSizes();
    // Both movies are loaded again at the next idle time (the skin changed).
    void RequestReload() { m_bReload[0] = m_bReload[1] = TRUE; }
    // The idle refresh: pending movies, then the tool, page and style of the active view.
    void OnUpdateCmdUI();
    void OnFlashCommand(const std::string& command, int slot);
    void PushStyleToFlash(const CFlashStyle& style);

    int m_nMode[2] = {0, 0};
    int m_nPendingMode = 0;
    int m_nKind = FLASHBAR_KIND_TOP;
    BOOL m_bReload[2] = {TRUE, TRUE};
    int m_nPageHeight = 0;
    CFlashCtl* GetMovie(int slot) const { return slot == 0 ? m_flash : slot == 1 ? m_flash2 : nullptr; }
    // The bar's size from the skin; 0 by 0 when its movie is missing.
    wxSize GetDefaultSize() const { return m_defaultSize; }

private:
    void OnSize(wxSizeEvent& event);
    void SetDefaultSize(const wxSize& size);
    CDrawView* ActiveDrawView() const;

    CFlashCtl* m_flash = nullptr;  // child windows, owned by wx
    CFlashCtl* m_flash2 = nullptr;
    wxSize m_defaultSize;
};

// The window id of a command a palette raises: the framework's own commands have wx's ids.
int FlashCommandWindowId(int command);
