/*
 * Carries the view's byte vectors to and from the system clipboard as wxWidgets data objects. Text
 * is Windows-1252 on the view's side and Unicode on the clipboard's. A copy or a paste holds the
 * clipboard open just for its own scope, and a copy gathers its forms in one composite so that
 * they are offered together. Questions about what is on offer go through a short-lived answer kept
 * per format, which a copy made here discards.
 */
#include "view/wx_view_clipboard.h"

#include "imaging/bitmap/dib_bitmap.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/app_ids.h"
#include "view/core/typed_char.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/image.h>
#include <wx/time.h>

#include <memory>

namespace {

// The name the program's drawing objects travel under.
const wxDataFormat& ObjectsFormat()
{
    static const wxDataFormat format("Quillane");
    return format;
}

const wxDataFormat& RichTextFormat()
{
    // The table's text is Windows-1252 and FromUTF8 expects UTF-8, hence the conversion. The name
    // is read once, at the first call, so copy and paste share one format.
    static const wxDataFormat format(wxString::FromUTF8(Cp1252ToUtf8(LoadResString(IDS_TEXT_CLIPBOARD))));
    return format;
}

// Gives an invalid bitmap for empty or unreadable input, so callers must test IsOk before using
// it.
wxBitmap BitmapOfPackedDib(const std::vector<BYTE>& packed)
{
    CDibBitmap dib;
    CRgbaImage pixels;
    if (packed.empty() || !dib.CreateFromPackedDib(packed) || !dib.ToRgbaImage(pixels))
        return wxBitmap();
    const int w = pixels.GetWidth(), h = pixels.GetHeight();
    // The false skips clearing the pixels, as the loops below set them all.
    wxImage image(w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const RgbaPixel& p = *pixels.PixelAt(x, y);
            // The alpha value is dropped: the image has no alpha channel.
            image.SetRGB(x, y, p.r, p.g, p.b);
        }
    return wxBitmap(image);
}

wxString Utf8Text(const std::vector<BYTE>& cp1252)
{
    // The text ends at the first zero byte, so 'A', 0, 'B' gives "A". Without a zero the whole
    // vector is taken.
    std::string text(cp1252.begin(), cp1252.end());
    if (const auto nul = text.find('\0'); nul != std::string::npos)
        text.resize(nul);
    return wxString::FromUTF8(Cp1252ToUtf8(text));
}

// Every character as typing it would give it; line ends are kept for the paragraphs.
std::vector<BYTE> TypedText(const wxString& text)
{
    std::vector<BYTE> out;
    for (wxUniChar c : text) {
        const char32_t code = static_cast<char32_t>(c.GetValue());
        if (code == '\r' || code == '\n') {
            out.push_back(static_cast<BYTE>(code));
            continue;
        }
        const int typed = TypedCharCode(code);
        // The range test keeps the cast to a byte from wrapping, and keeps a zero from ending the
        // text early.
        if (typed >= 32 && typed <= 255)
            out.push_back(static_cast<BYTE>(typed));
    }
    // The closing zero is there even for empty text, which gives one byte and not an empty vector.
    out.push_back(0);
    return out;
}

// Closes only what it managed to open. It can't be copied, as two copies would both close the
// clipboard.
class ClipboardSession {
public:
    ClipboardSession() : m_open(wxTheClipboard->Open()) {}
    ~ClipboardSession()
    {
        if (m_open)
            wxTheClipboard->Close();
    }
    bool IsOpen() const { return m_open; }
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;

private:
    bool m_open;
};

class WxClipboard final : public IViewClipboard {
public:
    void Put(const std::vector<BYTE>& plainText, const std::vector<BYTE>& ownBlock) override
    {
        ClipboardSession session;
        // When the clipboard can't be opened, its contents and the kept answers stay as they were.
        if (!session.IsOpen())
            return;
        auto composite = std::make_unique<wxDataObjectComposite>();
        auto own = std::make_unique<wxCustomDataObject>(RichTextFormat());
        own->SetData(ownBlock.size(), ownBlock.data());
        // The composite owns what it is given, hence the release. The true marks this format as
        // the preferred one.
        composite->Add(own.release(), true);
        composite->Add(new wxTextDataObject(Utf8Text(plainText)));
        wxTheClipboard->SetData(composite.release());
        // The kept answers describe the former contents, so the next question must reach the
        // clipboard.
        Forget();
    }
    std::optional<std::vector<BYTE>> GetOwnBlock() override { return Custom(RichTextFormat()); }
    std::optional<std::vector<BYTE>> GetPlainText() override
    {
        ClipboardSession session;
        if (!session.IsOpen() || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT))
            return std::nullopt;
        wxTextDataObject data;
        if (!wxTheClipboard->GetData(data))
            return std::nullopt;
        return TypedText(data.GetText());
    }

    bool PutObjects(const ViewClipboardContent& content) override
    {
        ClipboardSession session;
        if (!session.IsOpen())
            return false;
        // One entry for all the forms: a second entry would replace the first.
        auto composite = std::make_unique<wxDataObjectComposite>();
        if (!content.objects.empty()) {
            auto objects = std::make_unique<wxCustomDataObject>(ObjectsFormat());
            objects->SetData(content.objects.size(), content.objects.data());
            composite->Add(objects.release(), true);
        }
        // A picture that can't be decoded is left out, and the objects and text are still offered.
        if (const wxBitmap bitmap = BitmapOfPackedDib(content.packedDib); bitmap.IsOk())
            composite->Add(new wxBitmapDataObject(bitmap));
        if (!content.text.empty())
            composite->Add(new wxTextDataObject(wxString::FromUTF8(Cp1252ToUtf8(content.text))));
        Forget();
        return wxTheClipboard->SetData(composite.release());
    }
    bool HasObjects() override { return Offers(ObjectsFormat(), m_objects); }
    std::optional<std::vector<BYTE>> GetObjects() override { return Custom(ObjectsFormat()); }
    bool HasBitmap() override { return Offers(wxDataFormat(wxDF_BITMAP), m_bitmap); }
    bool HasText() override { return Offers(wxDataFormat(wxDF_UNICODETEXT), m_text); }

private:
    // The update rules ask at every idle time; what the clipboard offers is asked again only
    // after a short while, as asking another program takes a round trip.
    struct Answer {
        wxLongLong at = 0;
        bool known = false;
        bool offered = false;
    };
    static constexpr int kAnswerMs = 250;

    bool Offers(const wxDataFormat& format, Answer& answer)
    {
        // An answer taken at 1000 ms serves until 1249 and is asked again at 1250.
        const wxLongLong now = wxGetLocalTimeMillis();
        if (answer.known && now - answer.at < kAnswerMs)
            return answer.offered;
        ClipboardSession session;
        // A clipboard that can't be opened counts as offering nothing, and that answer is kept for
        // the same time.
        answer.offered = session.IsOpen() && wxTheClipboard->IsSupported(format);
        answer.known = true;
        answer.at = now;
        return answer.offered;
    }
    void Forget() override { m_objects.known = m_bitmap.known = m_text.known = false; }

    std::optional<std::vector<BYTE>> Custom(const wxDataFormat& format)
    {
        ClipboardSession session;
        if (!session.IsOpen() || !wxTheClipboard->IsSupported(format))
            return std::nullopt;
        wxCustomDataObject data(format);
        if (!wxTheClipboard->GetData(data))
            return std::nullopt;
        // The bytes are copied out because the data object that owns them ends with this method.
        const auto* bytes = static_cast<const BYTE*>(data.GetData());
        return std::vector<BYTE>(bytes, bytes + data.GetSize());
    }

    Answer m_objects, m_bitmap, m_text;
};

} // namespace

IViewClipboard& WxViewClipboard()
{
    static WxClipboard clipboard;
    return clipboard;
}
