/*
 * Turns entries of the resource library into wx objects: layouts are registered with XRC, and
 * pictures, icons and cursors are read from XPM text in memory. LoadLibraryLayouts has to run
 * before LoadMenuBarResource, which finds its menus among the loaded layouts. A missing or
 * unreadable picture or icon gives an invalid object, a cursor the standard arrow.
 */
#include "app/wx_resources.h"

#include "app/command_ids.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "platform/resources/resource_library.h"

#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/xrc/xmlres.h>

#include <cstring>
#include <sstream>

namespace {

wxImage ImageOf(const std::string& xpm)
{
    // The stream reads the string in place, without a copy. Empty text skips the loading and
    // leaves an invalid image, which the callers detect with IsOk.
    wxMemoryInputStream in(xpm.data(), xpm.size());
    wxImage image;
    if (!xpm.empty())
        image.LoadFile(in, wxBITMAP_TYPE_XPM);
    return image;
}

wxImage ImageEntry(const char* type, unsigned id)
{
    const std::string* data = ResourceLibrary().Find(type, id);
    return data ? ImageOf(*data) : wxImage();
}

// The bitmap wrapper asks for packed DIBs under "BITMAP"; the library holds pictures as XPM,
// which the wrapper's kit reads from memory as it reads any picture file.
class LibraryBitmapResources final : public IBitmapResources {
public:
    bool GetResource(WORD id, const char* type, std::vector<BYTE>& bytes) override
    {
        const std::string* data = nullptr;
        // This type promises a packed DIB, which the library does not hold, so it is refused. A
        // request for RT_RCDATA_TYPE falls back to the RES_BITMAP entry of the same id and gets
        // its XPM text.
        if (std::strcmp(type, RT_BITMAP_TYPE) == 0)
            return false;
        data = ResourceLibrary().Find(type, id);
        if (!data && std::strcmp(type, RT_RCDATA_TYPE) == 0)
            data = ResourceLibrary().Find(RES_BITMAP, id);
        if (!data)
            return false;
        bytes.assign(data->begin(), data->end());
        return true;
    }
};

LibraryBitmapResources g_bitmapResources;

} // namespace

bool LoadLibraryLayouts()
{
    // The handler must be in place before the first "memory:" name is loaded; wx takes ownership
    // of it.
    wxFileSystem::AddHandler(new wxMemoryFSHandler);
    wxXmlResource::Get()->InitAllHandlers();
    // The layouts name commands by the program's ids; they are given their window ids first.
    for (int id = kFirstProgramCommand; id <= kLastProgramCommand; ++id)
        wxXmlResource::GetXRCID(wxString::Format("%d", id), WxCommand(id));
    bool ok = true;
    ResourceLibrary().ForEach(RES_XRC, [&](const std::string& name, const std::string& data) {
        const wxString file = "tessaline-" + wxString::FromUTF8(name) + ".xrc";
        wxMemoryFSHandler::AddFile(file, data.data(), data.size());
        // Load stands before ok, so a malformed layout makes the result false but does not keep
        // the following ones from being loaded.
        ok = wxXmlResource::Get()->Load("memory:" + file) && ok;
    });
    return ok;
}

wxMenuBar* LoadMenuBarResource(unsigned id) { return wxXmlResource::Get()->LoadMenuBar(wxString::Format("%u", id)); }

wxBitmap LoadBitmapResource(unsigned id)
{
    const wxImage image = ImageEntry(RES_BITMAP, id);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxIcon LoadIconResource(unsigned id)
{
    wxIcon icon;
    const wxImage image = ImageEntry(RES_ICON, id);
    if (image.IsOk())
        icon.CopyFromBitmap(wxBitmap(image));
    return icon;
}

wxCursor LoadCursorResource(unsigned id)
{
    const std::string* data = ResourceLibrary().Find(RES_CURSOR, id);
    if (!data)
        return wxCursor(wxCURSOR_ARROW);
    // A cursor entry is a line with the hotspot followed by the XPM: if it begins with "7 3", the
    // hotspot is x 7, y 3, and the image starts after the newline. Without a newline the image is
    // empty and the arrow is returned.
    std::istringstream head(*data);
    int x = 0, y = 0;
    head >> x >> y;
    const auto newline = data->find('\n');
    wxImage image = ImageOf(newline == std::string::npos ? std::string() : data->substr(newline + 1));
    if (!image.IsOk())
        return wxCursor(wxCURSOR_ARROW);
    // The hotspot has to be set on the image beforehand, since the wxCursor constructor reads it
    // from these options.
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, x);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, y);
    return wxCursor(image);
}

void InstallBitmapResources() { SetBitmapResources(&g_bitmapResources); }
