// The words of a PDF with their boxes, as pdftotext finds them: where a printed text landed on
// the sheet, in points from the page's top left corner.
#pragma once

#include "support/cups_scheduler.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct PdfWord {
    int page = 0; // from 0
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string text; // UTF-8

    double CentreX() const { return (x0 + x1) / 2; }
    double CentreY() const { return (y0 + y1) / 2; }
};

namespace pdf_words_detail {

inline double Attribute(const std::string& tag, const std::string& name)
{
    // Whatever the process's locale: the program may have set one with a decimal comma.
    const size_t at = tag.find(name + "=\"");
    double value = 0;
    if (at != std::string::npos)
        std::from_chars(tag.data() + at + name.size() + 2, tag.data() + tag.size(), value);
    return value;
}

inline std::string Unescaped(std::string s)
{
    for (const auto& [entity, c] : std::vector<std::pair<std::string, std::string>>{
             {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}})
        for (size_t at = s.find(entity); at != std::string::npos; at = s.find(entity, at + c.size()))
            s.replace(at, entity.size(), c);
    return s;
}

} // namespace pdf_words_detail

// Every word of every page, in the order pdftotext lists them; empty when it cannot read the file.
inline std::vector<PdfWord> ReadPdfWords(const std::string& pdf, const std::string& folder)
{
    const std::string html = folder + "/words.html";
    std::vector<PdfWord> words;
    if (RunProgram({"pdftotext", "-bbox", pdf, html}) != 0)
        return words;
    std::ifstream in(html);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    int page = -1;
    for (size_t at = 0; at < text.size();) {
        const size_t open = text.find('<', at);
        if (open == std::string::npos)
            break;
        const size_t close = text.find('>', open);
        if (close == std::string::npos)
            break;
        const std::string tag = text.substr(open, close - open + 1);
        at = close + 1;
        if (tag.rfind("<page", 0) == 0) {
            ++page;
        } else if (tag.rfind("<word", 0) == 0) {
            const size_t end = text.find("</word>", at);
            if (end == std::string::npos)
                break;
            using namespace pdf_words_detail;
            words.push_back({page, Attribute(tag, "xMin"), Attribute(tag, "yMin"), Attribute(tag, "xMax"),
                             Attribute(tag, "yMax"), Unescaped(text.substr(at, end - at))});
            at = end + 7;
        }
    }
    return words;
}
