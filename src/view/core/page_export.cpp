/*
 * Works out one file path per page from a chosen name, then fills those files. The names are built
 * without touching the disk. For each path the view renders the page, the bitmap is encoded in
 * memory, and the finished bytes are written in one go.
 */
#include "view/core/page_export.h"

#include "imaging/bitmap/dib_bitmap.h"
#include "platform/core/file_replace.h"
#include "platform/core/ui_services.h"
#include "platform/kit/kit_formats.h"
#include "view/core/draw_view_model.h"

#include <filesystem>

std::string JpegBaseName(const std::string& name)
{
    // Only the last dot counts: "a.b.tsl" gives "a.b". A name whose only dot comes first, such as
    // ".carte", stays whole, as cutting there would leave nothing.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::vector<std::string> PageJpegNames(const std::string& base, int pageCount)
{
    std::vector<std::string> names;
    if (pageCount == 1)
        names.push_back(base + ".jpg");
    else
        for (int i = 0; i < pageCount; ++i)
            names.push_back(base + "-p" + std::to_string(i) + ".jpg");
    return names;
}

std::vector<std::string> PageExportPaths(const std::string& chosenPath, int pageCount)
{
    // "/out/carte.tsl" with two pages gives "/out/carte-p0.jpg" and "/out/carte-p1.jpg".
    const std::filesystem::path chosen(chosenPath);
    std::vector<std::string> paths;
    for (const std::string& name : PageJpegNames(JpegBaseName(chosen.filename().string()), pageCount))
        paths.push_back((chosen.parent_path() / name).string());
    return paths;
}

bool WritePageJpeg(CDrawViewModel& view, int page, const std::string& path)
{
    const SIZE size = view.GetPageSizeOf(page);
    std::unique_ptr<CDibBitmap> bitmap = view.RenderPage(size.cx, size.cy, page);
    if (!bitmap)
        return false;
    std::vector<BYTE> bytes;
    if (!bitmap->SaveToMemory(bytes, KIT_FORMAT_JPEG, 24) || bytes.empty())
        return false;
    return WriteFileReplacing(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<int> WritePageJpegs(CDrawViewModel& view, const std::vector<std::string>& paths)
{
    CWaitCursor wait;
    std::vector<int> failed;
    // The index in paths is the page number, so the paths must be in page order. A failed page
    // does not stop the later ones.
    for (int i = 0; i < static_cast<int>(paths.size()); ++i)
        if (!WritePageJpeg(view, i, paths[i]))
            failed.push_back(i);
    return failed;
}
