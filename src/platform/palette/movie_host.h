// The window that plays one palette movie: it reads the movie file of a skin folder, builds a
// native widget for each item and offers what the movie control offered its program (the
// movie, its background colour, SetVariable, GetVariable, TCallFrame and the FSCommand event
// that carries the command text of what the user did). Knows nothing of the program.
#pragma once

#include "platform/palette/core/movie_player.h"

#include <string>
#include <vector>
#include <wx/event.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

// Raised by the host when the user acts on an item: GetString() is the command text. The event
// travels up to the host's parent like any command event.
wxDECLARE_EVENT(EVT_FSCOMMAND, wxCommandEvent);

// A movie taller or wider than its bar scrolls.
class CMovieHost : public wxScrolled<wxPanel> {
public:
    CMovieHost(wxWindow* parent, wxWindowID id);

    // Plays the movie of the file; its icons are the PNG files of the same folder. false, and
    // the host left empty, when the file cannot be read or is not a movie.
    bool SetMovie(const std::string& path);
    const std::string& GetMovie() const { return m_path; }
    void SetQuality(long quality) { m_quality = quality; }
    void SetQuality2(const std::string& quality) { m_quality2 = quality; }
    // 1: items run left to right whatever the movie says (top bar); 4: as the movie lays them out.
    void SetAlignMode(long mode) { m_alignMode = mode; }
    long GetAlignMode() const { return m_alignMode; }
    // The colour as 0xRRGGBB.
    void SetBackgroundColor(long rgb);

    // Variables are Windows-1252 text.
    void SetVariable(const std::string& name, const std::string& value);
    std::string GetVariable(const std::string& name) const;
    // Every item shows its variable again (the program calls it after writing the values).
    void TCallFrame(const std::string& target, long frame);

    // The file of the installed fonts that the font lists show; without it they show the
    // system's fonts.
    void SetFontListFile(const std::string& path) { m_fontListFile = path; }

    // For the program's tests and layout: the items and their widgets (null for a group).
    const CMoviePlayer& Player() const { return m_player; }
    wxWindow* ItemWindow(size_t index) const { return index < m_windows.size() ? m_windows[index] : nullptr; }
    // The first item bound to variable (and, when given, with that key); -1 when none.
    int FindItem(const std::string& variable, const std::string& key = {}) const;

private:
    void Build();
    // Texts in a colour that stands out from the background.
    void ApplyTextColour(wxWindow* window);
    wxWindow* MakeItemWindow(size_t index, wxWindow* parent);
    void ShowItem(size_t index);
    void OnItem(size_t index, const std::string& value);
    std::vector<std::string> FontNames() const;

    CMoviePlayer m_player;
    std::string m_path;
    std::string m_folder;
    std::string m_fontListFile;
    std::vector<wxWindow*> m_windows; // children of this window, not owned here
    long m_quality = 1;
    std::string m_quality2;
    long m_alignMode = 4;
};
