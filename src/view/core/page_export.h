// A drawing's pages as JPEG files: their names ("b.jpg" for one page, "b-p0.jpg", "b-p1.jpg"...
// for several), and each page rendered by the drawing's view at its own size and written
// through a temporary file renamed over the target, the write checked. No window code.
#pragma once

#include <string>
#include <vector>

class CDrawViewModel;

// The file names of pageCount pages for the base name b.
std::vector<std::string> PageJpegNames(const std::string& base, int pageCount);
// The name cut before its last "." ("carte.tsl" gives "carte"; a name without a dot stays).
std::string JpegBaseName(const std::string& name);
// The files an export to chosenPath writes: in its folder, named from its name without its
// extension.
std::vector<std::string> PageExportPaths(const std::string& chosenPath, int pageCount);

// Renders the page and writes it as JPEG at path (UTF-8); false, with the old file left as
// it was, when the page could not be rendered or the file not written.
bool WritePageJpeg(CDrawViewModel& view, int page, const std::string& path);

// Writes every page i to paths[i]; the indexes of the pages that failed.
std::vector<int> WritePageJpegs(CDrawViewModel& view, const std::vector<std::string>& paths);
