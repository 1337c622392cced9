#include "view/core/flash_push.h"

#include "document/flash_style.h"
#include "document/paper/papier.h"
#include "view/core/flash_command.h"

#include <initializer_list>

namespace {

bool In(int m, std::initializer_list<int> modes)
{
    for (int x : modes)
        if (m == x)
            return true;
    return false;
}

std::string Int(int n) { return std::to_string(n); }

struct Keyword {
    int kind;
    const char* text;
};

constexpr Keyword kKeywords[] = {
    {1, "SELECT"},      {2, "LINE"},        {3, "RECT"},      {4, "ROUNDRECT"},   {6, "ELLIPSE"},
    {8, "POLYGON"},     {9, "TEXT"},        {10, "IMAGE"},    {11, "TWAIN"},      {12, "CLIPARTLIB"},
    {13, "CITATION"},   {14, "TEXTE"},      {15, "IMAGELIB"}, {46, "TEXTFIELD"},  {67, "COIL"},
    {87, "TEXTART"},    {88, "HIERA"},      {89, "INTERNET"}, {90, "SCS"},        {91, "MYPICTUREHERE"},
};

} // namespace

const char* ToolKeyword(int kind)
{
    for (const Keyword& k : kKeywords)
        if (k.kind == kind)
            return k.text;
    return "";
}

std::string PageIndicatorValue(BOOL spread, int currentPage)
{
    if (spread)
        return "p0";
    return currentPage >= 0 && currentPage <= 3 ? "p" + Int(currentPage + 1) : "p1";
}

int PaperFormatCode(const CPapier& paper, BOOL landscape, int code)
{
    const bool twoSided = paper.duplex && paper.RV;
    if (paper.type == 3)
        return 7;
    if (paper.type == 6)
        return twoSided ? 9 : 8;
    switch (paper.pli) {
    case 0:
        switch (paper.nbZones) {
        case 1: return twoSided ? 3 : 5;
        case 2: return twoSided ? 12 : 10;
        case 3: return twoSided ? 13 : 11;
        default: return code;
        }
    case 1: return twoSided ? (landscape ? 2 : 1) : (landscape ? 6 : 4);
    case 2: return twoSided ? (landscape ? 1 : 2) : (landscape ? 4 : 6);
    default: return 0;
    }
}

void PushStyleToMovies(int m, const CFlashStyle& s, IFlashMovie& first, IFlashMovie* second,
                       const std::string& toolReset, BOOL spread, int currentPage)
{
    if (m == 0)
        return;
    IFlashMovie& f = first;
    f.SetVariable("_root.IsFSC", "0");
    if (In(m, {2, 3, 4, 5, 8})) {
        f.SetVariable("_root.CadreColor", FormatFlashColor(s.m_crFrame));
        f.SetVariable("_root.OmbreColor", FormatFlashColor(s.m_crShadow));
        f.SetVariable("_root.txt_cadre", Int(s.m_nFrameWidth));
        f.SetVariable("_root.txt_ombre", Int(s.m_nShadowDistance));
        f.SetVariable("_root.CadreCB", Int(s.m_bFrame));
        f.SetVariable("_root.OmbreCB", Int(s.m_bShadow));
        f.SetVariable("_root.CurrDrc", Int(s.m_nShadowDirection));
    }
    if (In(m, {2, 4, 5, 8}))
        f.SetVariable("_root.txt_opacite", Int(MulDiv(s.m_nTransparency, 100, 255)));
    if (In(m, {3, 5}))
        f.SetVariable("_root.IsExport", Int(s.m_bExport));
    if (In(m, {2, 4, 8})) {
        f.SetVariable("_root.FondCouleur1", FormatFlashColor(s.m_crFill1));
        f.SetVariable("_root.FondCouleur2", FormatFlashColor(s.m_crFill2));
    }
    if (In(m, {2, 4})) {
        f.SetVariable("_root.FondCB", Int(s.m_bShapeFill));
        f.SetVariable("_root.FondDCB", Int(s.m_bShapeGradient));
    }
    if (In(m, {2, 8})) {
        // For the defaults' panel these come after the shape's and are the ones it keeps.
        f.SetVariable("_root.FondCB", Int(s.m_bTextFill));
        f.SetVariable("_root.FondDCB", Int(s.m_bTextGradient));
        f.SetVariable("_root.txtCouleur", FormatFlashColor(s.m_crText));
        f.SetVariable("_root.Police", s.m_strFont);
        f.SetVariable("_root.txt_taille", Int(s.m_nTextSize));
        f.SetVariable("_root.IsGras", Int(s.m_bBold));
        f.SetVariable("_root.IsItalique", Int(s.m_bItalic));
        f.SetVariable("_root.IsSouligne", Int(s.m_bUnderline));
        f.SetVariable("_root.txt_interligne", Int(s.m_nLineSpacing));
        f.SetVariable("_root.Paragraphe", Int(s.m_nParagraph));
    }
    if (In(m, {4, 5})) {
        f.SetVariable("_root.SymHoriz", Int(s.m_bUpsideDown));
        f.SetVariable("_root.SymVert", Int(s.m_bLeftRight));
    }
    f.SetVariable("_root.IsLock", Int(s.m_bLocked));
    f.TCallFrame("/", 0);
    f.SetVariable("_root.IsFSC", "1");
    if (m == 1) {
        f.SetVariable("_root.reset", toolReset);
        f.TCallFrame("/", 0);
    }
    if (second) {
        second->SetVariable("_root.IsFSC", "0");
        second->SetVariable("_root.numPage", PageIndicatorValue(spread, currentPage));
        second->SetVariable("_root.paperFormat", Int(s.m_nPaperCode));
        second->TCallFrame("/", 0);
        second->SetVariable("_root.IsFSC", "1");
    }
}

std::string ToolResetValue(bool editingContent, bool toolExists, int kind)
{
    return editingContent ? "SELECT2" : toolExists ? ToolKeyword(kind) : "";
}
