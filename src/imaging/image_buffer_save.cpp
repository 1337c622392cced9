// Writing the picture to a file of the user's choice, in the format its extension names.
#include "imaging/image_buffer.h"

#include "imaging/picture_services.h"
#include "platform/core/file_replace.h"
#include "platform/core/ui_services.h"
#include "resources/imaging_ids.h"

#include <filesystem>
#include <string_view>

namespace {

struct ExtensionFormat {
    const char* extension;
    int format;
};

// Compared exactly: "JPG" is no JPEG.
constexpr ExtensionFormat kFormats[] = {
    {"jpg", KIT_FORMAT_JPEG}, {"jpeg", KIT_FORMAT_JPEG}, {"bmp", KIT_FORMAT_BMP}, {"png", KIT_FORMAT_PNG},
    {"pcx", KIT_FORMAT_PCX},  {"tif", KIT_FORMAT_TIFF},  {"tga", KIT_FORMAT_TGA}, {"psd", KIT_FORMAT_PSD},
    {"pcd", KIT_FORMAT_PCD},  {"eps", KIT_FORMAT_EPS},
};

// The text after the last dot of the file's own name; a dot in a folder's name does not count.
bool ExtensionOf(const std::string& path, std::string& extension)
{
    const std::string name = std::filesystem::path(path).filename().string();
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    extension = name.substr(dot + 1);
    return true;
}

} // namespace

BOOL CImageBuffer::SaveAs(const std::string& givenPath)
{
    std::string path = givenPath;
    if (path.empty()) {
        UINT filter = IDS_SAVE_FILTER_VECTOR;
        if (!m_bVector) {
            const int bpp = m_bitmap.IsEmpty() ? 0 : m_bitmap.GetBitsPerPixel();
            filter = bpp == 32 ? IDS_SAVE_FILTER_32 : bpp == 16 || bpp == 24 ? IDS_SAVE_FILTER_24 : IDS_SAVE_FILTER_OTHER;
        }
        if (!PictureDialogs().ChooseSaveFile(LoadResString(filter), LoadResString(IDS_SAVE_PICTURE_NAME),
                                             m_bVector ? "*.emf" : "*.png", path))
            return TRUE;
    }
    std::string extension;
    const bool hasExtension = ExtensionOf(path, extension);
    if (m_bVector) {
        CByteArray bits;
        return m_metafile.GetBits(bits)
               && WriteFileReplacing(path, std::string_view(reinterpret_cast<const char*>(bits.GetData()),
                                                            static_cast<std::size_t>(bits.GetSize())));
    }
    if (!hasExtension)
        return FALSE;
    for (const ExtensionFormat& f : kFormats)
        if (extension == f.extension)
            return m_bitmap.SaveToFile(path, f.format, 0, -1);
    return FALSE;
}
