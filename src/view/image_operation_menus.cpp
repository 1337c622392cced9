/*
 * Builds the effects submenus and binds the picture commands to the drawing view. Menu entries get
 * their commands from operation numbers, while the handlers are bound over the ranges of the
 * command table, so both sides meet in the command number. A chosen command runs with an event
 * filter in place that holds back input until the operation returns. Update handlers enable the
 * entries by what the view can run at that moment.
 */
#include "view/image_operation_menus.h"

#include "imaging/engine/progress_hooks.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/command_ids.h"
#include "resources/imaging_ids.h"
#include "view/core/image_operation_commands.h"
#include "view/draw_view.h"
#include "view/photo_editor_link.h"

#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>

#include <initializer_list>

namespace {

wxString Text(unsigned id) { return wxString::FromUTF8(Cp1252ToUtf8(LoadResString(id))); }

constexpr unsigned IDS_EFFECTS_MENU = 3120;

// The submenus: a title and the operations they offer, in menu order.
struct MenuGroup {
    unsigned title;
    std::initializer_list<int> ops;
};

// The numbers are operation numbers, not command ids; AddImageOperationMenus converts them. Their
// order here is the order in the menu, as in the last group, where 68 and 71 follow 118. Numbers
// in no group, such as 25 to 29, get no entry.
const MenuGroup kGroups[] = {
    {3121, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 20, 30, 31, 32, 33, 34, 35, 36, 37, 44, 45, 46, 47, 48, 49}},
    {3122, {15, 18, 38, 39, 40, 41, 42, 43, 52, 53, 54, 55, 56, 65, 92, 93, 94, 115}},
    {3123, {21, 22, 23, 24, 50, 51, 116}},
    {3124, {58, 59, 60, 61, 62, 63, 64, 66, 67, 73, 95, 106, 107}},
    {3125, {69, 70, 72, 74, 75, 76, 77, 78, 79, 80, 81, 82, 85, 86, 87, 88, 89, 90, 91, 96, 97, 98, 99, 100, 101, 102,
            103, 104, 105, 108, 109, 110, 111, 112, 113, 114}},
    {3126, {84, 117, 118, 68, 71}},
};

// While an operation runs, the progress display pumps the window's events: only painting and
// the cancel key get through, so no other command can re-enter the view and free the picture
// under the effect.
class COperationEventFilter : public wxEventFilter {
public:
    // Filters see the application's events before their handlers do, so the object must live just
    // as long as the operation: building it starts the blocking and leaving its scope ends it,
    // also when an exception is thrown.
    COperationEventFilter() { wxEvtHandler::AddFilter(this); }
    ~COperationEventFilter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        // A dialog the operation opens (its values, a message) is the user's to answer.
        if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()))
            if (dynamic_cast<wxDialog*>(wxGetTopLevelParent(window)))
                return Event_Skip;
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_KEY_DOWN || type == wxEVT_CHAR_HOOK) {
            // Escape asks for a cancel if cancelling is enabled at that moment; every key press is
            // then swallowed, Escape included.
            if (static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE && g_bImageCancelEnabled)
                RequestProcessingCancel(1);
            return Event_Processed;
        }
        // Close is in this list because destroying the frame would take the view away from the
        // running operation. Types not named here, such as paint events, pass.
        if (type == wxEVT_MENU || type == wxEVT_BUTTON || type == wxEVT_CHAR || type == wxEVT_KEY_UP
            || type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_UP || type == wxEVT_LEFT_DCLICK || type == wxEVT_RIGHT_DOWN
            || type == wxEVT_RIGHT_UP || type == wxEVT_MIDDLE_DOWN || type == wxEVT_MOUSEWHEEL || type == wxEVT_MOTION
            || type == wxEVT_CLOSE_WINDOW)
            return Event_Processed;
        return Event_Skip;
    }
};

} // namespace

void AddImageOperationMenus(wxMenuBar* bar)
{
    wxMenu* image = nullptr;
    // FindItem also stores the menu that contains the item, and that menu is extended below.
    // Without the item nothing is added.
    if (!bar || !bar->FindItem(WxCommand(ID_EDIT_IMAGE_OPERATIONS), &image) || !image)
        return;
    auto* effects = new wxMenu;
    for (const MenuGroup& group : kGroups) {
        auto* menu = new wxMenu;
        // An operation without a command (0) is left out. The label's string id is the number plus
        // 2999: operation 1 reads string 3000 and operation 118 reads 3117, just below the titles
        // that start at 3120.
        for (int op : group.ops)
            if (const int command = CommandOfImageOperation(op))
                menu->Append(WxCommand(command), Text(static_cast<unsigned>(op + 2999)));
        effects->AppendSubMenu(menu, Text(group.title));
    }
    image->AppendSeparator();
    image->AppendSubMenu(effects, Text(IDS_EFFECTS_MENU));
    // The same number serves as command id and as string id of the label.
    image->Append(WxCommand(ID_EDIT_IN_PHOTO_EDITOR), Text(ID_EDIT_IN_PHOTO_EDITOR));
}

void BindImageOperationCommands(CDrawView& view)
{
    for (const ImageOperationCommand& row : ImageOperationCommands()) {
        const bool raster = row.rasterOnly;
        // One handler covers the row's whole range; the event's id, turned back into the program's
        // number, tells which operation was chosen.
        view.Bind(
            wxEVT_MENU,
            [&view](wxCommandEvent& e) {
                // Must be declared before the run, so that the blocking covers it from the first
                // event to the return.
                COperationEventFilter filter;
                RunImageOperationCommand(view, ProgramCommand(e.GetId()));
            },
            WxCommand(row.firstCommand), WxCommand(row.lastCommand));
        view.Bind(
            wxEVT_UPDATE_UI, [&view, raster](wxUpdateUIEvent& e) { e.Enable(CanRunImageCommand(view, raster) != FALSE); },
            WxCommand(row.firstCommand), WxCommand(row.lastCommand));
    }
    // Picture commands that do nothing here, offered under their own rules.
    const struct {
        int command;
        int rule;   // 0 any picture, 1 raster, 2 unrotated
    } idle[] = {{32967, 0}, {32978, 1}, {33407, 1}, {33036, 2}};
    for (const auto& entry : idle) {
        // The empty handler consumes the command, so it does not travel on to the parent windows.
        view.Bind(wxEVT_MENU, [](wxCommandEvent&) {}, WxCommand(entry.command));
        view.Bind(
            wxEVT_UPDATE_UI,
            [&view, rule = entry.rule](wxUpdateUIEvent& e) {
                // Rule 2 has its own test; for the others, rule == 1 becomes the raster-only
                // argument, so 32978 passes true and 32967 passes false.
                e.Enable((rule == 2 ? CanRunUnrotatedImageCommand(view) : CanRunImageCommand(view, rule == 1)) != FALSE);
            },
            WxCommand(entry.command));
    }
}
