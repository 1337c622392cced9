// Driving the running program as a user does: simulated mouse and keys, modal windows handed to
// drivers that run inside their own loops, screenshots of the virtual screen. Window tests only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/datectrl.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace ui {

// Lets the toolkit deliver what is queued for at least `ms` milliseconds.
inline void Pump(int ms = 60)
{
    wxStopWatch watch;
    do {
        // Outside a modal window no loop of the application runs: the toolkit is pumped here.
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
            while (loop->Pending())
                loop->Dispatch();
        } else {
            wxYield();
        }
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    } while (watch.Time() < ms);
}

inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > timeoutMs)
            return false;
        Pump(20);
    }
    return true;
}

// Each modal window that opens is handed to the next driver, which runs inside its modal loop
// once the window shows; message boxes are answered at once and their texts kept.
class ModalDrivers : public wxModalDialogHook {
public:
    ModalDrivers() { Register(); }
    ~ModalDrivers() override { Unregister(); }
    void Then(std::function<void(wxDialog*)> driver) { m_drivers.push_back(std::move(driver)); }
    bool AllRan() const { return m_drivers.empty() && m_running == 0; }
    std::vector<std::string> messages;
    std::vector<std::string> titles; // of every window handed to a driver
    int answer = wxID_YES;           // what message boxes answer

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            messages.push_back(box->GetMessage().utf8_string());
            return answer;
        }
        // The desktop's file dialog passes the hook twice on its way to its loop: its driver
        // is given once.
        if (std::find(m_entered.begin(), m_entered.end(), dialog) != m_entered.end())
            return wxID_NONE;
        titles.push_back(dialog->GetTitle().utf8_string());
        if (m_drivers.empty()) {
            ADD_FAILURE() << "no driver for the window " << titles.back() << " ("
                          << wxString(dialog->GetClassInfo()->GetClassName()).utf8_string() << ")";
            return wxID_CANCEL;
        }
        auto driver = std::move(m_drivers.front());
        m_drivers.pop_front();
        ++m_running;
        m_entered.push_back(dialog);
        wxTheApp->CallAfter([this, dialog, driver] {
            PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
            Pump(150);
            driver(dialog);
            // A driver stopped by a failed assertion leaves its window open: it is closed so
            // that the test goes on to report.
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
            --m_running;
        });
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override { std::erase(m_entered, dialog); }

private:
    std::deque<std::function<void(wxDialog*)>> m_drivers;
    std::vector<wxDialog*> m_entered;
    int m_running = 0;
};

inline wxPoint CentreOf(wxWindow* w) { return w->GetScreenRect().GetPosition() + w->GetSize() / 2; }

inline void ClickAt(wxPoint screen, int button = wxMOUSE_BTN_LEFT)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    Pump(50);
    sim.MouseClick(button);
    // Under Xvfb the simulator's last event is sent only with the next one: a move in place
    // lets the release through.
    sim.MouseMove(screen);
    Pump(120);
}

inline void DoubleClickAt(wxPoint screen)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    Pump(50);
    sim.MouseDblClick();
    sim.MouseMove(screen); // lets the last release through, as in ClickAt
    Pump(150);
}

inline void Click(wxWindow* w)
{
    ASSERT_NE(w, nullptr);
    ClickAt(CentreOf(w));
}

inline void Drag(wxPoint from, wxPoint to)
{
    wxUIActionSimulator sim;
    sim.MouseMove(from);
    Pump(50);
    sim.MouseDown();
    Pump(50);
    for (int step = 1; step <= 8; ++step) {
        sim.MouseMove(from + (to - from) * step / 8);
        Pump(20);
    }
    sim.MouseUp();
    Pump(120);
    sim.MouseMove(to + wxPoint(1, 1)); // the last event under Xvfb is sent with the next
    Pump(60);
}

// A key with its modifiers (wxMOD_ALT, wxMOD_CONTROL, wxMOD_SHIFT).
inline void Key(int keycode, int modifiers = wxMOD_NONE)
{
    wxUIActionSimulator().Char(keycode, modifiers);
    Pump(120);
}

// The same key pressed that many times.
inline void Keys(int keycode, int times)
{
    for (int i = 0; i < times; ++i)
        Key(keycode);
}

inline void Type(const std::string& ascii)
{
    wxUIActionSimulator().Text(ascii.c_str());
    Pump(120);
}

// Clicks into a field, waits for its focus, selects what it holds and types over it.
inline void TypeInto(wxWindow* field, const std::string& ascii)
{
    ASSERT_NE(field, nullptr);
    Click(field);
    // A composite control (a date picker's text) reports the focus on the composite.
    const auto focused = [field] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus == field || (focus && focus->IsDescendant(field));
    };
    ASSERT_TRUE(PumpUntil(focused))
        << "focus in " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetClassInfo()->GetClassName() : L"nothing")
        << " id " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetId() : 0) << ", not in the field " << field->GetId();
    Key('A', wxMOD_CONTROL);
    Type(ascii);
}

// A menu command chosen as a user does from the keyboard: Alt with the menu's mnemonic, then
// the item's mnemonic letters (one per submenu level).
inline void MenuKeys(char menu, const std::string& items)
{
    Key(menu, wxMOD_ALT);
    Pump(150);
    for (char c : items) {
        Key(c);
        Pump(100);
    }
    Pump(150);
}

// The row of a list box chosen as a user does: a click on the first row, then the arrow keys,
// so that rows scrolled out of sight are reached too.
inline void SelectListRow(wxListBox* list, int row)
{
    ASSERT_NE(list, nullptr);
    ASSERT_GE(row, 0);
    ASSERT_LT(row, static_cast<int>(list->GetCount()));
    list->EnsureVisible(0);
    Pump(50);
    for (int y = 1; y < list->GetClientSize().y; ++y)
        if (list->HitTest(wxPoint(10, y)) == 0) {
            ClickAt(list->ClientToScreen(wxPoint(20, y + 3)));
            break;
        }
    ASSERT_TRUE(PumpUntil([list] { return list->GetSelection() == 0; }));
    for (int i = 0; i < row; ++i)
        Key(WXK_DOWN);
    ASSERT_TRUE(PumpUntil([list, row] { return list->GetSelection() == row; })) << list->GetSelection();
}

// A click on the tab of a page, found by hit test along the tab strip.
inline void ClickTab(wxBookCtrlBase* book, int page)
{
    ASSERT_NE(book, nullptr);
    for (int y = 2; y < 60; y += 4)
        for (int x = 2; x < book->GetSize().x; x += 4)
            if (book->HitTest(wxPoint(x, y)) == page) {
                ClickAt(book->ClientToScreen(wxPoint(x + 6, y + 4)));
                ASSERT_TRUE(PumpUntil([book, page] { return book->GetSelection() == page; }));
                return;
            }
    FAIL() << "no tab for page " << page;
}

template <class T> T* FindChild(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
        if (T* inner = FindChild<T>(child))
            return inner;
    }
    return nullptr;
}

// A menu item chosen from the keyboard by its place, for items without a mnemonic of their
// own: Alt with the menu's mnemonic opens it on its first item, the arrow keys go down to the
// item (separators and disabled items are passed over), Enter chooses it. False when the bar has no such item.
inline bool MenuItemKeys(wxMenuBar* bar, const wxString& menuText, const wxString& itemText)
{
    if (!bar)
        return false;
    const int menuIndex = bar->FindMenu(menuText);
    if (menuIndex == wxNOT_FOUND)
        return false;
    const wxString label = bar->GetMenuLabel(static_cast<size_t>(menuIndex));
    const int amp = label.Find('&');
    if (amp == wxNOT_FOUND || amp + 1 >= static_cast<int>(label.length()))
        return false;
    // The toolkit's arrow keys pass over disabled items: their states are brought up to date
    // as opening the menu would, and they are not counted.
    wxMenu* menu = bar->GetMenu(static_cast<size_t>(menuIndex));
    menu->UpdateUI(bar->GetFrame() ? bar->GetFrame()->GetEventHandler() : nullptr);
    int steps = 0;
    bool found = false;
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator() || !item->IsEnabled())
            continue;
        if (item->GetItemLabelText() == itemText) {
            found = true;
            break;
        }
        ++steps;
    }
    if (!found)
        return false;
    Key(static_cast<int>(wxToupper(label[static_cast<size_t>(amp + 1)])), wxMOD_ALT);
    Pump(150);
    for (int i = 0; i < steps; ++i)
        Key(WXK_DOWN);
    Key(WXK_RETURN);
    Pump(150);
    return true;
}

// The window of that id that is shown on the screen, where hidden twins share the id.
inline wxWindow* FindShown(wxWindow* parent, int id)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (child->GetId() == id && child->IsShownOnScreen())
            return child;
        if (wxWindow* inner = FindShown(child, id))
            return inner;
    }
    return nullptr;
}

// A date typed into the text part of a date picker in the format it shows, then Tab.
inline void TypeDate(wxDatePickerCtrl* picker, const std::string& shown)
{
    ASSERT_NE(picker, nullptr);
    wxTextCtrl* text = FindChild<wxTextCtrl>(picker);
    ASSERT_NE(text, nullptr);
    TypeInto(text, shown);
    Key(WXK_TAB);
}

// This test program run again in a child process, for one test of its own (a second start of
// the program in the same user folders); its exit status.
inline int RunThisTestProgram(const std::string& test)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "'" + self + "' --gtest_also_run_disabled_tests --gtest_filter=" + test;
    std::fflush(stdout);
    return std::system(command.c_str());
}

inline std::string OutputFolder()
{
    const char* out = std::getenv("TESS_TEST_OUTPUT");
    return out ? out : "";
}

// The whole virtual screen, kept in the test output under `name`.png. std::system, not the
// toolkit's process launcher, whose child handler would outlive the application.
inline void Screenshot(const std::string& name)
{
    const std::string folder = OutputFolder();
    if (folder.empty())
        return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    Pump(100);
    const std::string command = "import -window root 'png24:" + folder + "/" + name + ".png' 2>/dev/null";
    // An earlier run of the program in this process may have left the toolkit's child handler
    // behind, which would take this child's end: the default handling stands in meanwhile.
    const auto handler = std::signal(SIGCHLD, SIG_DFL);
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::signal(SIGCHLD, handler);
}

// The pixels of the virtual screen in a rectangle of screen coordinates, as the display shows
// them (read through `import`, as the screenshots are); an empty image when they cannot be read.
inline wxImage ScreenPixels(const wxRect& rect)
{
    Pump(100);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tess-screen-" + std::to_string(::getpid()) + ".png");
    const std::string command = "import -window root -crop " + std::to_string(rect.width) + "x" +
                                std::to_string(rect.height) + "+" + std::to_string(rect.x) + "+" +
                                std::to_string(rect.y) + " +repage 'png24:" + file.string() + "' 2>/dev/null";
    const auto handler = std::signal(SIGCHLD, SIG_DFL); // as in Screenshot
    const int status = std::system(command.c_str());
    std::signal(SIGCHLD, handler);
    if (status != 0)
        return wxImage();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_PNG);
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return image;
}

// Prints how long a scenario took, so that the run's time is seen in the log.
class StepClock {
public:
    explicit StepClock(std::string name) : m_name(std::move(name)), m_start(std::chrono::steady_clock::now()) {}
    ~StepClock()
    {
        const auto s = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        std::printf("[ scenario ] %s: %.1f s\n", m_name.c_str(), s);
    }

private:
    std::string m_name;
    std::chrono::steady_clock::time_point m_start;
};

} // namespace ui
