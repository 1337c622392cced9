/*
 * Turns a movie file into native wx widgets and keeps them in step with the variables in m_player.
 * SetMovie loads the file and Build makes one widget for each item except groups, stored in
 * m_windows under the item's index, so that index links item, widget and event handler. Values
 * flow out through ShowItem, which TCallFrame runs for all items, and user actions flow in through
 * OnItem, which updates the player and raises EVT_FSCOMMAND. Build reads the align mode and the
 * font list file, so both must be set before SetMovie to affect that movie.
 */
#include "platform/palette/movie_host.h"

#include "platform/core/encoding.h"
#include "platform/core/file_read.h"

#include <filesystem>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/fontenum.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

wxDEFINE_EVENT(EVT_FSCOMMAND, wxCommandEvent);

namespace {

// Two encodings meet here: labels, tips and file names are read as UTF-8, while font names and
// command texts are taken as Windows-1252. Mixing up the helpers garbles characters outside ASCII.
wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text); }
wxString FromCp1252(const std::string& text) { return wxString::FromUTF8(Cp1252ToUtf8(text)); }
std::string ToCp1252(const wxString& text) { return Utf8ToCp1252(text.utf8_string()); }

constexpr int kSwatch = 16;

wxBitmap Swatch(const std::string& value)
{
    // White stays when value is not a colour, since ParseMovieColour leaves its outputs alone on
    // failure.
    int r = 255, g = 255, b = 255;
    ParseMovieColour(value, r, g, b);
    wxBitmap bitmap(kSwatch, kSwatch);
    wxMemoryDC dc(bitmap);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(wxColour(r, g, b)));
    dc.DrawRectangle(0, 0, kSwatch, kSwatch);
    // The bitmap must be released from the drawing context before it is used elsewhere, such as on
    // a button.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// The widgets of these kinds are made without the item's label, so Build puts a static text in
// front of them.
bool TakesLabelBeside(PaletteItemKind kind)
{
    return kind == PaletteItemKind::Slider || kind == PaletteItemKind::Spin || kind == PaletteItemKind::Fonts ||
           kind == PaletteItemKind::Colour;
}

} // namespace

CMovieHost::CMovieHost(wxWindow* parent, wxWindowID id) : wxScrolled<wxPanel>(parent, id)
{
    // A scrolled window needs a scroll rate above zero to scroll at all.
    SetScrollRate(8, 8);
    // A right press on a movie does nothing.
    Bind(wxEVT_RIGHT_DOWN, [](wxMouseEvent&) {});
}

bool CMovieHost::SetMovie(const std::string& path)
{
    PaletteMovie movie;
    std::string error;
    const bool ok = LoadPaletteMovie(path, movie, error);
    if (!ok)
        wxLogDebug("palette movie %s: %s", FromUtf8(path), FromUtf8(error));
    m_path = ok ? path : std::string();
    m_folder = ok ? std::filesystem::path(path).parent_path().string() + "/" : std::string();
    // A failed load puts in an empty movie, so Build removes the former widgets too. The folder is
    // set earlier because MakeItemWindow looks for icons in it.
    m_player.Load(ok ? std::move(movie) : PaletteMovie());
    Build();
    return ok;
}

void CMovieHost::SetBackgroundColor(long rgb)
{
    // 0x336699 splits into red 51, green 102 and blue 153.
    SetBackgroundColour(wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    ApplyTextColour(this);
    Refresh();
}

void CMovieHost::ApplyTextColour(wxWindow* window)
{
    const wxColour back = GetBackgroundColour();
    // Weighted brightness from 0 to 255. Background 0x336699 gives about 93, so the texts turn
    // white; 0xC0C0C0 gives 192, so they turn black.
    const double luminance = 0.299 * back.Red() + 0.587 * back.Green() + 0.114 * back.Blue();
    const wxColour text = luminance < 128 ? *wxWHITE : *wxBLACK;
    for (wxWindow* child : window->GetChildren()) {
        if (dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxStaticBox*>(child))
            child->SetForegroundColour(text);
        // The widgets of a group are children of its static box, not of the host, so the walk has
        // to go deeper. The colour still depends on the host's background at each level.
        ApplyTextColour(child);
    }
}

void CMovieHost::SetVariable(const std::string& name, const std::string& value) { m_player.SetVariable(name, value); }

std::string CMovieHost::GetVariable(const std::string& name) const { return m_player.GetVariable(name); }

// Both arguments are ignored. SetVariable only stores a value, so the widgets keep their old state
// until this call.
void CMovieHost::TCallFrame(const std::string&, long)
{
    for (size_t i = 0; i < m_windows.size(); ++i)
        ShowItem(i);
}

int CMovieHost::FindItem(const std::string& variable, const std::string& key) const
{
    const auto& items = m_player.Movie().items;
    // An empty key matches any item bound to the variable, which finds the first tool of a set
    // that shares one variable.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].variable == variable && (key.empty() || items[i].key == key))
            return static_cast<int>(i);
    return -1;
}

// The names from the file win when it can be read and holds at least one; otherwise the system's
// fonts are listed in sorted order. Both come back as Windows-1252, the encoding the fonts item
// converts from.
std::vector<std::string> CMovieHost::FontNames() const
{
    std::string text;
    if (!m_fontListFile.empty() && ReadWholeFile(m_fontListFile, text))
        if (std::vector<std::string> names = ParseMovieFontList(text); !names.empty())
            return names;
    std::vector<std::string> names;
    wxArrayString faces = wxFontEnumerator::GetFacenames();
    faces.Sort();
    for (const wxString& face : faces)
        names.push_back(ToCp1252(face));
    return names;
}

void CMovieHost::Build()
{
    // Holds back repainting until Thaw, so the half-built palette is not drawn.
    Freeze();
    DestroyChildren();
    const PaletteMovie& movie = m_player.Movie();
    // The old pointers dangle once the children are destroyed, so each entry is reset to null.
    // Entries of groups stay null, which ShowItem relies on.
    m_windows.assign(movie.items.size(), nullptr);
    const bool horizontal = movie.horizontal || m_alignMode == 1;
    const int direction = horizontal ? wxHORIZONTAL : wxVERTICAL;
    auto* top = new wxBoxSizer(direction);
    wxSizer* current = top;
    wxWindow* parent = this;
    // Neighbouring tools and buttons share one grid. Any other item, or a new group, sets run back
    // to null, so the next tool starts a new grid.
    wxGridSizer* run = nullptr; // the grid of the tools and buttons in a row
    int columns = movie.columns;
    for (size_t i = 0; i < movie.items.size(); ++i) {
        const PaletteItem& item = movie.items[i];
        if (item.kind == PaletteItemKind::Group) {
            // The group's box goes into the top sizer, and the items that follow go into the box
            // until the next group starts. Groups therefore don't nest, and no later item returns
            // to the top level.
            auto* box = new wxStaticBoxSizer(direction, this, FromUtf8(item.label));
            top->Add(box, 0, wxEXPAND | wxALL, 2);
            current = box;
            // Widgets placed in a static box sizer get the box itself as their parent.
            parent = box->GetStaticBox();
            run = nullptr;
            columns = item.columns > 0 ? item.columns : movie.columns;
            continue;
        }
        wxWindow* window = MakeItemWindow(i, parent);
        m_windows[i] = window;
        if (item.kind == PaletteItemKind::Tool || item.kind == PaletteItemKind::Button) {
            if (!run) {
                // A zero lets wxGridSizer work out that count itself. A horizontal palette keeps
                // one row however many items come, ignoring columns; otherwise 7 tools with
                // columns 3 fill 3 rows.
                run = horizontal ? new wxGridSizer(1, 0, 2, 2) : new wxGridSizer(0, columns, 2, 2);
                current->Add(run, 0, wxALL | wxALIGN_CENTER, 2);
            }
            run->Add(window, 0, wxEXPAND);
            continue;
        }
        run = nullptr;
        if (TakesLabelBeside(item.kind) && !item.label.empty()) {
            auto* line = new wxBoxSizer(wxHORIZONTAL);
            line->Add(new wxStaticText(parent, wxID_ANY, FromUtf8(item.label)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
            line->Add(window, 1, wxALIGN_CENTER_VERTICAL);
            current->Add(line, 0, wxEXPAND | wxALL, 2);
        } else {
            current->Add(window, 0, wxEXPAND | wxALL, 2);
        }
    }
    // The true deletes the sizer of the movie shown before. FitInside then sets the scrollable
    // area from the new sizer and leaves the window's own size alone.
    SetSizer(top, true);
    FitInside();
    // New widgets come with default colours, so the text colour has to be applied after each
    // build.
    ApplyTextColour(this);
    // Gives the widgets their first state from the variables. It comes before Layout because
    // indicators are created empty and get their text here.
    for (size_t i = 0; i < m_windows.size(); ++i)
        ShowItem(i);
    Layout();
    Thaw();
}

wxWindow* CMovieHost::MakeItemWindow(size_t index, wxWindow* parent)
{
    // The handlers below capture the index, not this reference. The index stays right because
    // SetMovie rebuilds the widgets whenever it replaces the items.
    const PaletteItem& item = m_player.Movie().items[index];
    wxWindow* window = nullptr;
    wxBitmap icon;
    if (!item.icon.empty()) {
        const std::string file = m_folder + item.icon + ".png";
        // A missing picture is no error: the icon stays invalid, and a tool then shows its label,
        // or its key when it has no label.
        if (std::filesystem::exists(file)) {
            // wxImage can't read a PNG until its handler is registered; the test keeps it from
            // being added again for each icon.
            if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
                wxImage::AddHandler(new wxPNGHandler);
            icon = wxBitmap(wxImage(wxString::FromUTF8(file), wxBITMAP_TYPE_PNG));
        }
    }
    switch (item.kind) {
    case PaletteItemKind::Label: window = new wxStaticText(parent, wxID_ANY, FromUtf8(item.label)); break;
    case PaletteItemKind::Indicator:
        window = new wxStaticText(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0);
        break;
    case PaletteItemKind::Tool: {
        wxToggleButton* button = icon.IsOk()
            ? new wxBitmapToggleButton(parent, wxID_ANY, icon)
            : new wxToggleButton(parent, wxID_ANY, FromUtf8(item.label.empty() ? item.key : item.label),
                                 wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        button->Bind(wxEVT_TOGGLEBUTTON, [this, index](wxCommandEvent&) { OnItem(index, {}); });
        window = button;
        break;
    }
    case PaletteItemKind::Button: {
        auto* button = new wxButton(parent, wxID_ANY, FromUtf8(item.label), wxDefaultPosition, wxDefaultSize,
                                    item.label.empty() ? wxBU_EXACTFIT | wxBU_NOTEXT : wxBU_EXACTFIT);
        if (icon.IsOk())
            button->SetBitmap(icon);
        button->Bind(wxEVT_BUTTON, [this, index](wxCommandEvent&) { OnItem(index, {}); });
        window = button;
        break;
    }
    case PaletteItemKind::Toggle: {
        auto* box = new wxCheckBox(parent, wxID_ANY, FromUtf8(item.label));
        // The check box has already flipped when its event arrives, so GetValue gives the new
        // state.
        box->Bind(wxEVT_CHECKBOX, [this, index, box](wxCommandEvent&) { OnItem(index, box->GetValue() ? "1" : "0"); });
        window = box;
        break;
    }
    case PaletteItemKind::Colour: {
        auto* button = new wxButton(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        button->SetBitmap(Swatch({}));
        // A click passes no value and leaves the variable alone. The swatch changes when the
        // variable is written and the item shown again.
        button->Bind(wxEVT_BUTTON, [this, index](wxCommandEvent&) { OnItem(index, {}); });
        window = button;
        break;
    }
    case PaletteItemKind::Slider: {
        // Starts at min; ShowItem sets the value from the variable at the end of Build.
        auto* slider = new wxSlider(parent, wxID_ANY, item.min, item.min, item.max, wxDefaultPosition, wxSize(90, -1),
                                    wxSL_HORIZONTAL | wxSL_VALUE_LABEL);
        // One change when the user lets go, not one for every step of a drag.
        slider->Bind(wxEVT_SCROLL_CHANGED, [this, index, slider](wxScrollEvent&) {
            OnItem(index, std::to_string(slider->GetValue()));
        });
        window = slider;
        break;
    }
    case PaletteItemKind::Spin: {
        auto* spin = new wxSpinCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(70, -1), wxSP_ARROW_KEYS,
                                    item.min, item.max, item.min);
        spin->Bind(wxEVT_SPINCTRL, [this, index, spin](wxSpinEvent&) { OnItem(index, std::to_string(spin->GetValue())); });
        window = spin;
        break;
    }
    case PaletteItemKind::Fonts: {
        auto* choice = new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxSize(110, -1));
        // The list is filled once, when the widget is made, so a font list file set later shows
        // only after the next SetMovie.
        for (const std::string& name : FontNames())
            choice->Append(FromCp1252(name));
        choice->Bind(wxEVT_CHOICE, [this, index, choice](wxCommandEvent&) {
            OnItem(index, ToCp1252(choice->GetStringSelection()));
        });
        window = choice;
        break;
    }
    // Build handles groups before it calls this method, so no group gets here.
    case PaletteItemKind::Group: break;
    }
    if (window && !item.tip.empty())
        window->SetToolTip(FromUtf8(item.tip));
    return window;
}

void CMovieHost::ShowItem(size_t index)
{
    wxWindow* window = ItemWindow(index);
    if (!window)
        return;
    const PaletteItem& item = m_player.Movie().items[index];
    // Only items with a disabled rule are touched; the others keep the enabled state they have.
    if (!item.disabledWhen.empty())
        window->Enable(m_player.IsEnabled(index));
    // Each cast must match the widget class that MakeItemWindow creates for the kind. A tool with
    // a picture fits too, as wxBitmapToggleButton is a wxToggleButton. These setters send no
    // command events, so showing a value does not come back through OnItem.
    switch (item.kind) {
    case PaletteItemKind::Tool: static_cast<wxToggleButton*>(window)->SetValue(m_player.IsPressed(index)); break;
    case PaletteItemKind::Toggle: static_cast<wxCheckBox*>(window)->SetValue(m_player.IsPressed(index)); break;
    case PaletteItemKind::Colour:
        static_cast<wxButton*>(window)->SetBitmap(Swatch(m_player.GetVariable(item.variable)));
        break;
    case PaletteItemKind::Slider: static_cast<wxSlider*>(window)->SetValue(m_player.IntValue(index)); break;
    case PaletteItemKind::Spin: static_cast<wxSpinCtrl*>(window)->SetValue(m_player.IntValue(index)); break;
    case PaletteItemKind::Fonts: {
        auto* choice = static_cast<wxChoice*>(window);
        const wxString face = FromCp1252(m_player.GetVariable(item.variable));
        // When the font is not in the list, the selection is cleared; otherwise the former font
        // would still appear chosen.
        if (!choice->SetStringSelection(face))
            choice->SetSelection(wxNOT_FOUND);
        break;
    }
    case PaletteItemKind::Indicator: {
        const wxString text = FromUtf8(m_player.IndicatorText(index));
        // Setting the label only when it differs spares a repaint at each TCallFrame with an
        // unchanged value.
        if (static_cast<wxStaticText*>(window)->GetLabel() != text)
            static_cast<wxStaticText*>(window)->SetLabel(text);
        break;
    }
    default: break;
    }
}

void CMovieHost::OnItem(size_t index, const std::string& value)
{
    // The player stores the new value first, so a handler of the event below already reads it
    // through GetVariable. A native toggle button flips on each click, even when the player
    // refuses the action or the tool was pressed already; showing the tools again puts it back to
    // what the variable says.
    const std::string command = m_player.OnUserAction(index, value);
    // A tool stays pressed only while its variable names it: the movie shows the new state
    // at once; the program confirms it at its next write.
    for (size_t i = 0; i < m_windows.size(); ++i)
        if (m_player.Movie().items[i].kind == PaletteItemKind::Tool)
            ShowItem(i);
    // No event is raised for an item without a command, though its variable may have changed.
    if (command.empty())
        return;
    wxCommandEvent event(EVT_FSCOMMAND, GetId());
    event.SetEventObject(this);
    event.SetString(FromCp1252(command));
    // The handlers run before this call returns, so the program has dealt with the command by
    // then.
    ProcessWindowEvent(event);
}
