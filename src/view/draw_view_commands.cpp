// The view's command table in the window: every row bound to its menu id, the update rules
// applied to menus and bars, the context menu and dropped files.
#include "view/draw_view.h"

#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/app_ids.h"
#include "view/core/context_menus.h"
#include "view/core/view_commands.h"
#include "view/draw_canvas.h"
#include "view/draw_view_host.h"
#include "view/edit_menus.h"

#include <wx/menu.h>

#include <memory>

void CDrawView::BindViewCommands()
{
    for (const ViewCommand& row : ViewCommands()) {
        const int id = WxViewCommand(row.commandId);
        if (row.run)
            Bind(wxEVT_MENU, &CDrawView::OnViewCommand, this, id);
        Bind(wxEVT_UPDATE_UI, &CDrawView::OnUpdateViewCommand, this, id);
    }
    // The frame's bar of the classic tool bars names the page being edited.
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.SetText(PageLabel(m_nCurrentPage)); }, IDC_SPLIT_BAR_PAGE);
}

void CDrawView::OnViewCommand(wxCommandEvent& event)
{
    // A command whose rule does not hold (sent by a palette or a key while disabled) does nothing.
    if (!RunViewCommand(*this, ProgramViewCommand(event.GetId())))
        event.Skip();
}

void CDrawView::OnUpdateViewCommand(wxUpdateUIEvent& event)
{
    const CommandState state = ViewCommandState(*this, ProgramViewCommand(event.GetId()));
    if (state.leave)
        return;
    event.Enable(state.enabled);
    if (state.check >= 0 && event.IsCheckable())
        event.Check(state.check != 0);
    if (state.textId)
        event.SetText(wxString::FromUTF8(Cp1252ToUtf8(LoadResString(state.textId))));
}

void CDrawView::OnWindowContextMenu(const wxPoint& screenPoint)
{
    if (!m_canvas)
        return;
    wxWindow* frame = GetFrame();
    if (frame)
        frame->Raise();
    const wxPoint client = m_canvas->ScreenToClient(screenPoint);
    const ContextMenuChoice choice = ChooseContextMenu(*this, POINT{client.x, client.y});
    if (!choice.menuId)
        return;
    m_canvas->Update();
    const std::unique_ptr<wxMenu> menu(MakeContextMenu(choice.menuId, choice.titleId));
    // Shown by the frame, whose commands reach this view first.
    wxWindow* owner = frame ? frame : m_canvas;
    owner->PopupMenu(menu.get(), owner->ScreenToClient(screenPoint));
}

void CDrawView::OnWindowDropFiles(const std::vector<std::string>& paths) { OnDropFiles(paths); }

BOOL CDrawView::OpenIfDrawing(const std::string& path) { return DrawViewHost().OpenIfDrawing(path) ? TRUE : FALSE; }
