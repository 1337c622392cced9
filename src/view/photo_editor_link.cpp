/*
 * Starts a photo editor on the view's picture and polls until the started editors have ended. The
 * command picks the editor and asks the sessions object to start it; success sets the timer going,
 * and failure shows a message. Each tick lets the sessions update the view, and the timer stops
 * once none is running.
 */
#include "view/photo_editor_link.h"

#include "platform/core/ui_services.h"
#include "platform/paths/data_paths.h"
#include "platform/settings/settings_store.h"
#include "resources/command_ids.h"
#include "document/draw_image.h"
#include "view/core/image_operation_commands.h"
#include "view/draw_view.h"

#include <wx/window.h>

#include <cstdint>

namespace {

constexpr unsigned IDS_HANDOVER_FILE_FAILED = 10091;
constexpr unsigned IDS_NO_PHOTO_EDITOR = 10092;
// How often the editors' processes are looked at; their end is what unlocks their pictures.
constexpr int kPollMs = 250;

} // namespace

// The menu handler bound to the view holds this, so the link must stay alive as long as the view
// can receive the command.
CPhotoEditorLink::CPhotoEditorLink(CDrawView& view) : m_view(view)
{
    const int id = WxCommand(ID_EDIT_IN_PHOTO_EDITOR);
    view.Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCommand(); }, id);
    view.Bind(wxEVT_UPDATE_UI, [&view](wxUpdateUIEvent& e) { e.Enable(CanRunImageCommand(view, false) != FALSE); }, id);
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTimer(); });
}

CPhotoEditorLink::~CPhotoEditorLink() { m_timer.Stop(); }

void CPhotoEditorLink::OnCommand()
{
    // The update rule only greys the menu entry, so the condition is tested again when the command
    // arrives.
    if (!CanRunImageCommand(m_view, false))
        return;
    PhotoEditorChoice editor;
    editor.settingsEditor = Settings().GetProfileString("Options", "PhotoEditor", "");
    // An editor named in the settings wins; the default is looked up just when that entry is
    // empty.
    if (editor.settingsEditor.empty())
        editor.defaultExec = DefaultPictureEditorExec();
    // The window's number means nothing to another program here; it is written as the hand-over
    // file has always carried it, in 32 bits.
    wxWindow* frame = m_view.GetFrame();
    // Only the low 32 bits are kept: 0x100000010 becomes 0x10, and a missing frame gives 0.
    const auto handle = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(frame ? frame->GetHandle() : nullptr));
    switch (m_sessions.Start(m_view, editor, GetUserDataPath() + "Vireolux.xld", handle)) {
    case CPhotoEditorSessions::StartResult::Started:
        m_view.InvalidateObject(m_view.m_pImageObj);
        // A timer already running for an earlier editor is left alone, since a restart would put
        // off its next tick.
        if (!m_timer.IsRunning())
            m_timer.Start(kPollMs);
        break;
    case CPhotoEditorSessions::StartResult::NoHandOverFile:
        AfxMessageBox(IDS_HANDOVER_FILE_FAILED, MB_OK | MB_ICONSTOP);
        break;
    case CPhotoEditorSessions::StartResult::NoEditor:
        AfxMessageBox(IDS_NO_PHOTO_EDITOR, MB_OK | MB_ICONEXCLAMATION);
        break;
    default:
        break;
    }
}

void CPhotoEditorLink::OnTimer()
{
    // Polling comes first, so the tick that finds the last editor gone also stops the timer.
    m_sessions.Poll(m_view);
    if (!m_sessions.IsRunning())
        m_timer.Stop();
}
