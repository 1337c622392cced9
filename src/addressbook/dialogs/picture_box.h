// A contact's photo or company logo: the picture file's bytes decoded and drawn opaque into
// the control, fitted with its aspect ratio kept. Bytes that do not decode draw nothing.
#pragma once

#include "platform/core/wintypes.h"

#include <vector>
#include <wx/bitmap.h>
#include <wx/panel.h>

class CPictureBox : public wxPanel {
public:
    CPictureBox(wxWindow* parent, wxWindowID id, const wxSize& size);
    void SetBytes(const std::vector<BYTE>& bytes);
    const std::vector<BYTE>& GetBytes() const { return m_bytes; }
    bool HasPicture() const { return m_image.IsOk(); }

private:
    void OnPaint(wxPaintEvent&);

    std::vector<BYTE> m_bytes;
    wxImage m_image;
};

// Puts a picture box in place of the layout's placeholder of that id; null when there is none.
CPictureBox* AttachPictureBox(wxWindow* parent, int id);

// Whether the bytes decode as a picture.
bool IsPictureData(const std::vector<BYTE>& bytes);

// The whole file; false (bytes untouched) when it cannot be read.
bool ReadFileBytes(const wxString& path, std::vector<BYTE>& bytes);
