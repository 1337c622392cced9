/*
 * Small rules for opening drawings: whether one more may be opened, whether a path is a picture,
 * and how a drawing made from a template is named.
 */
#include "app/core/open_rules.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

bool CanOpenAnotherDrawing(int registeredDrawings)
{
    return g_nOpenMode == OPEN_BACKGROUND || registeredDrawings < kMaxOpenDrawings;
}

std::string PathExtension(const std::string& path)
{
    const std::string name = std::filesystem::path(path).filename().string();
    const auto dot = name.rfind('.');
    // A leading dot starts a name, not an extension: ".png" gives "", while "a.tar.gz" gives "gz".
    return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
}

bool IsPictureFile(const std::string& path)
{
    std::string ext = PathExtension(path);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    static const char* const kPictures[] = {"jpg", "jpeg", "bmp", "png", "pcx", "tif", "tiff", "tga", "psd", "pcd", "eps"};
    return !ext.empty() && std::find(std::begin(kPictures), std::end(kPictures), ext) != std::end(kPictures);
}

std::string NextTemplateDocumentName(const std::string& documentName, int& untitledCounter)
{
    // The counter advances before use, so from 0 the first name ends in 1.
    return documentName + std::to_string(++untitledCounter);
}
