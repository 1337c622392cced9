/*
 * Decodes picture bytes and paints the result, scaled, into a panel. SetBytes keeps the bytes as
 * given beside the decoded image and asks for a repaint; OnPaint works from the image alone, so
 * painting never decodes again. IsPictureData uses the same decoder, so it accepts what the box
 * can draw.
 */
#include "addressbook/dialogs/picture_box.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <wx/dcbuffer.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xrc/xmlres.h>

CPictureBox::CPictureBox(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxPanel(parent, id, wxDefaultPosition, size, wxBORDER_SUNKEN)
{
    SetMinSize(size);
    // wxAutoBufferedPaintDC requires this style, under which OnPaint has to clear the whole
    // background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CPictureBox::OnPaint, this);
}

namespace {

wxImage Decoded(const std::vector<BYTE>& bytes)
{
    wxImage image;
    if (!bytes.empty()) {
        wxLogNull quiet; // bytes that do not decode simply give no picture
        wxMemoryInputStream in(bytes.data(), bytes.size());
        image.LoadFile(in, wxBITMAP_TYPE_ANY);
    }
    return image;
}

} // namespace

bool IsPictureData(const std::vector<BYTE>& bytes) { return Decoded(bytes).IsOk(); }

void CPictureBox::SetBytes(const std::vector<BYTE>& bytes)
{
    m_bytes = bytes;
    m_image = Decoded(m_bytes);
    Refresh();
}

void CPictureBox::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (!m_image.IsOk())
        return;
    const wxSize area = GetClientSize();
    if (area.x <= 0 || area.y <= 0)
        return;
    // The smaller ratio fits both sides: a 400x200 image in a 100x100 area gets 0.25, so it
    // becomes 100x50 and is drawn at (0, 25). A very thin image keeps at least one pixel a side,
    // since Scale needs positive sizes.
    const double scale = std::min(double(area.x) / m_image.GetWidth(), double(area.y) / m_image.GetHeight());
    const int w = std::max(1, int(m_image.GetWidth() * scale)), h = std::max(1, int(m_image.GetHeight() * scale));
    const wxBitmap fitted(m_image.Scale(w, h, wxIMAGE_QUALITY_HIGH));
    dc.DrawBitmap(fitted, (area.x - w) / 2, (area.y - h) / 2, false);
}

CPictureBox* AttachPictureBox(wxWindow* parent, int id)
{
    // The layout's placeholder is a container named after the id; the picture box goes inside.
    wxWindow* placeholder = parent->FindWindow(wxString::Format("%d_container", id));
    const wxSize size = placeholder ? placeholder->GetMinSize() : wxSize(100, 100);
    // A minimum size with either side left at the default is replaced whole by 100x100.
    auto* box = new CPictureBox(parent, id, size.IsFullySpecified() ? size : wxSize(100, 100));
    if (!wxXmlResource::Get()->AttachUnknownControl(wxString::Format("%d", id), box, parent)) {
        box->Destroy();
        return nullptr;
    }
    return box;
}

bool ReadFileBytes(const wxString& path, std::vector<BYTE>& bytes)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    if (!in)
        return false;
    std::vector<BYTE> read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    bytes = std::move(read);
    return true;
}
