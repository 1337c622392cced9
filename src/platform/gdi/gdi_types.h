// The constants and plain records of the drawing calls (pen and brush styles, mix modes, mapping
// modes, text alignment, raster operations, device capabilities, fonts, gradients, blending),
// with the values the drawing code and stored documents use. Nothing here needs Cairo.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/wintypes.h"

// Declarations are enough here because the handles below are only pointers; code that reaches into
// them must include the defining headers.
class CDC;
class CDibSection;
class CGdiObject;

// A device context handle is the CDC itself; a bitmap handle is the DIB section memory.
using HDC = CDC*;
using HBITMAP = CDibSection*;
using HGDIOBJ = CGdiObject*;

using COLOR16 = USHORT;

// The top byte is set, which no 0x00BBGGRR colour has, so it cannot be mistaken for one.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr int GDI_ERROR = -1;

// Region results and combine modes.
enum { ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
// Order of operands matters for RGN_DIFF, the first region less the second, and for RGN_COPY,
// which takes the first alone.
enum { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

// Pens.
enum {
    // Four fields packed in one int: line style in bits 0-3, end cap in 8-11, join in 12-15, type
    // in 16-19. PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_DASH is 0x10201. Solid, round and cosmetic are
    // zero, so mask a field and compare it rather than testing for a bit.
    PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
    PS_INSIDEFRAME = 6, PS_USERSTYLE = 7, PS_ALTERNATE = 8, PS_STYLE_MASK = 0x0F,
    PS_ENDCAP_ROUND = 0x000, PS_ENDCAP_SQUARE = 0x100, PS_ENDCAP_FLAT = 0x200, PS_ENDCAP_MASK = 0xF00,
    PS_JOIN_ROUND = 0x0000, PS_JOIN_BEVEL = 0x1000, PS_JOIN_MITER = 0x2000, PS_JOIN_MASK = 0xF000,
    PS_COSMETIC = 0x00000, PS_GEOMETRIC = 0x10000, PS_TYPE_MASK = 0xF0000,
};
// Brushes.
enum { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = BS_NULL, BS_HATCHED = 2 };
// CreateHatchBrush checks against the first and last of these, so they must stay contiguous.
enum { HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4, HS_DIAGCROSS = 5 };

// Stock objects.
enum {
    // GetStockObject uses these values as array positions: brushes from 0, pens from 6.
    // Renumbering here means reordering its arrays.
    WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4,
    NULL_BRUSH = 5, HOLLOW_BRUSH = NULL_BRUSH, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8,
    OEM_FIXED_FONT = 10, ANSI_FIXED_FONT = 11, ANSI_VAR_FONT = 12, SYSTEM_FONT = 13,
    DEVICE_DEFAULT_FONT = 14, SYSTEM_FIXED_FONT = 16, DEFAULT_GUI_FONT = 17, DC_BRUSH = 18, DC_PEN = 19,
};

// Mix modes of pens and brushes.
enum {
    // Each value less one is a truth table with bit number 2 * pen + destination. R2_XORPEN is 7,
    // so 6 or binary 0110: set where exactly one of the two is set. R2_COPYPEN gives 1100, the pen
    // alone.
    R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4, R2_MASKPENNOT = 5,
    R2_NOT = 6, R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9, R2_NOTXORPEN = 10, R2_NOP = 11,
    R2_MERGENOTPEN = 12, R2_COPYPEN = 13, R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16,
};

// Raster operations of BitBlt and StretchBlt.
constexpr DWORD SRCCOPY = 0x00CC0020;
// The third byte from the right is the truth table of the operation, found by applying it to 0xF0
// for the pattern, 0xCC for the source and 0xAA for the destination. Here 0xCC | 0xAA is 0xEE.
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
// The inverse of SRCPAINT: 0xEE turned over is 0x11.
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
// Uses all three operands: 0xF0 | ~0xCC | 0xAA is 0xFB in the low eight bits.
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
// Tables of all zeros and all ones: neither this nor WHITENESS depends on a source.
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Stretch modes.
enum { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4,
       STRETCH_ANDSCANS = BLACKONWHITE, STRETCH_ORSCANS = WHITEONBLACK,
       STRETCH_DELETESCANS = COLORONCOLOR, STRETCH_HALFTONE = HALFTONE };

// Fill rules, background modes, arc direction.
enum { ALTERNATE = 1, WINDING = 2 };
enum { TRANSPARENT = 1, OPAQUE = 2 };
enum { AD_COUNTERCLOCKWISE = 1, AD_CLOCKWISE = 2 };

// Mapping modes.
enum { MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5,
       // These two take their scale from the window and viewport extents, the isotropic one
       // keeping both axes equal; MM_TWIPS is fixed at 1/1440 inch.
       MM_TWIPS = 6, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8 };

// Text alignment.
enum {
    // Not independent bits: TA_CENTER (6) contains TA_RIGHT (2), and TA_BASELINE (24) contains
    // TA_BOTTOM (8). Mask with 6 or 24 and compare, or centred text will pass for right-aligned.
    TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6,
    TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24, TA_RTLREADING = 256,
};
// ExtTextOut options.
enum { ETO_OPAQUE = 0x0002, ETO_CLIPPED = 0x0004, ETO_GLYPH_INDEX = 0x0010 };
// DrawText formats.
enum : UINT {
    // Top and left are zero, meaning the absence of the other placement flags, so they cannot be
    // tested with &.
    DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40,
    DT_TABSTOP = 0x80, DT_NOCLIP = 0x100, DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800, DT_INTERNAL = 0x1000, DT_EDITCONTROL = 0x2000, DT_PATH_ELLIPSIS = 0x4000,
    DT_END_ELLIPSIS = 0x8000, DT_MODIFYSTRING = 0x10000, DT_RTLREADING = 0x20000,
    DT_WORD_ELLIPSIS = 0x40000, DT_NOFULLWIDTHCHARBREAK = 0x80000, DT_HIDEPREFIX = 0x100000,
    DT_PREFIXONLY = 0x200000,
};

// Point types of paths and PolyDraw.
enum : BYTE { PT_CLOSEFIGURE = 0x01, PT_LINETO = 0x02, PT_BEZIERTO = 0x04, PT_MOVETO = 0x06 };

// Device capabilities.
enum {
    DRIVERVERSION = 0, TECHNOLOGY = 2, HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10,
    BITSPIXEL = 12, PLANES = 14, NUMBRUSHES = 16, NUMPENS = 18, NUMFONTS = 22, NUMCOLORS = 24,
    ASPECTX = 40, ASPECTY = 42, ASPECTXY = 44, CLIPCAPS = 36, RASTERCAPS = 38,
    LOGPIXELSX = 88, LOGPIXELSY = 90, SIZEPALETTE = 104, NUMRESERVED = 106, COLORRES = 108,
    PHYSICALWIDTH = 110, PHYSICALHEIGHT = 111, PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113,
    SCALINGFACTORX = 114, SCALINGFACTORY = 115, VREFRESH = 116, DESKTOPVERTRES = 117,
    DESKTOPHORZRES = 118, BLTALIGNMENT = 119, SHADEBLENDCAPS = 120, COLORMGMTCAPS = 121,
};
// Answers to the TECHNOLOGY query, unrelated to the text formats sharing the prefix: DT_RASPRINTER
// and DT_RIGHT are both 2.
enum { DT_PLOTTER = 0, DT_RASDISPLAY = 1, DT_RASPRINTER = 2, DT_RASCAMERA = 3, DT_METAFILE = 5 };
// Bits of the RASTERCAPS answer, to be tested singly; the SB_ values after them belong to
// SHADEBLENDCAPS.
enum { RC_BITBLT = 1, RC_BANDING = 2, RC_SCALING = 4, RC_BITMAP64 = 8, RC_DI_BITMAP = 0x80,
       RC_PALETTE = 0x100, RC_DIBTODEV = 0x200, RC_STRETCHBLT = 0x800, RC_STRETCHDIB = 0x2000 };
enum { SB_CONST_ALPHA = 1, SB_PIXEL_ALPHA = 2, SB_PREMULT_ALPHA = 4, SB_GRAD_RECT = 0x10, SB_GRAD_TRI = 0x20 };

// Gradients.
struct TRIVERTEX {
    LONG x = 0;
    LONG y = 0;
    // Channels are 16 bits wide with the usual 8-bit value in the high byte: 0x80 is written
    // 0x8000.
    COLOR16 Red = 0;
    COLOR16 Green = 0;
    COLOR16 Blue = 0;
    COLOR16 Alpha = 0;
};
// The members are positions in the accompanying TRIVERTEX array, not coordinates.
struct GRADIENT_RECT {
    ULONG UpperLeft = 0;
    ULONG LowerRight = 0;
};
struct GRADIENT_TRIANGLE {
    ULONG Vertex1 = 0;
    ULONG Vertex2 = 0;
    ULONG Vertex3 = 0;
};
enum : ULONG { GRADIENT_FILL_RECT_H = 0, GRADIENT_FILL_RECT_V = 1, GRADIENT_FILL_TRIANGLE = 2 };

// Blending.
struct BLENDFUNCTION {
    BYTE BlendOp = 0;
    BYTE BlendFlags = 0;
    // Scales the whole source: 255 leaves it as it is, 0 makes it vanish.
    BYTE SourceConstantAlpha = 255;
    BYTE AlphaFormat = 0;
};
// Values for two different fields: AC_SRC_OVER is a BlendOp, AC_SRC_ALPHA an AlphaFormat, which
// calls for premultiplied source pixels.
enum : BYTE { AC_SRC_OVER = 0, AC_SRC_ALPHA = 1 };

// Objects.
struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    POINT lopnWidth{};  // only x is used
    COLORREF lopnColor = 0;
};
struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    // Holds an HS_ value when the style is BS_HATCHED.
    std::uintptr_t lbHatch = 0;
};

// Counts the terminator, so a face name has at most 31 bytes.
constexpr int LF_FACESIZE = 32;
enum { FW_DONTCARE = 0, FW_THIN = 100, FW_EXTRALIGHT = 200, FW_LIGHT = 300, FW_NORMAL = 400,
       FW_MEDIUM = 500, FW_SEMIBOLD = 600, FW_BOLD = 700, FW_EXTRABOLD = 800, FW_HEAVY = 900 };
enum { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2 };
enum { OUT_DEFAULT_PRECIS = 0, OUT_TT_ONLY_PRECIS = 7 };
enum { CLIP_DEFAULT_PRECIS = 0 };
enum { DEFAULT_QUALITY = 0, ANTIALIASED_QUALITY = 4, CLEARTYPE_QUALITY = 5 };
enum { DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2 };
enum { FF_DONTCARE = 0x00, FF_ROMAN = 0x10, FF_SWISS = 0x20, FF_MODERN = 0x30, FF_SCRIPT = 0x40,
       FF_DECORATIVE = 0x50 };

// A font description: heights in logical units (negative: the character height without internal
// leading; positive: the cell height); escapement and orientation in tenths of a degree,
// counter-clockwise; the face name in Windows-1252.
struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = DEFAULT_CHARSET;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    // The zero fill matters: CreateFont and CreatePointFont copy at most 31 bytes and rely on the
    // last being zero.
    char lfFaceName[LF_FACESIZE] = {};
};
using LOGFONTA = LOGFONT;

// tmHeight is ascent plus descent and includes the internal leading; external leading lies outside
// it. Ascent 13, descent 3 and internal leading 3 make a cell of 16 and a character height of 13.
struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 0;
    LONG tmDigitizedAspectY = 0;
    BYTE tmFirstChar = 0;
    BYTE tmLastChar = 0;
    BYTE tmDefaultChar = 0;
    BYTE tmBreakChar = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};

// A 0x00BBGGRR colour as Cairo's 0..1 channels.
struct RgbF {
    double r, g, b;
};
// The top byte is ignored: 0x000080FF gives red 1.0, green about 0.502 and blue 0, and CLR_INVALID
// would come out white.
constexpr RgbF ToRgbF(COLORREF c)
{
    return {GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0};
}
