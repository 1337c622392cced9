// A vector picture (clip-art) held as an enhanced metafile, loaded from enhanced, placeable or
// plain Windows metafiles, with a restyled replay that rotates, mirrors, flips, greys, inverts
// and shadows the picture by rewriting copies of its records as they play. Model code: it draws
// only through CDC and never touches a window.
#pragma once

#include "platform/archive/byte_array.h"
#include "platform/core/transform3.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/metafile.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#pragma pack(push, 2)
struct PLACEABLEHEADER {
    DWORD key = 0;
    WORD hmf = 0;
    SHORT left = 0, top = 0, right = 0, bottom = 0;
    WORD inch = 0;
    DWORD reserved = 0;
    WORD checksum = 0;
};
#pragma pack(pop)
static_assert(sizeof(PLACEABLEHEADER) == 22);

// Divides by the length; a length below 0.001 gives (1, 0).
void NormalizeVector2(float& x, float& y);
void ScaleVector2(float& x, float& y, float factor);

class CMetaPicture {
public:
    CMetaPicture();
    ~CMetaPicture();
    CMetaPicture(const CMetaPicture&) = delete;
    CMetaPicture& operator=(const CMetaPicture&) = delete;

    // Deletes the metafile and resets every field and switch.
    void Clear();
    BOOL LoadFromFile(const std::string& path);
    BOOL LoadFromBytes(const CByteArray& bytes);
    // FALSE when the file could not be written; an old file at the path is then kept.
    BOOL SaveToFile(const std::string& path);
    BOOL GetBits(CByteArray& bytes) const;

    void Play(CDC* dc, const RECT* rect);
    // Draws the picture centred on centre at size, turned by angle (tenths of a degree,
    // counter-clockwise); the result of the last enumeration.
    int Replay(CDC* dc, const POINT& centre, const SIZE& size, int angle);

    void SetDisplaySize(const SIZE& size, BOOL keepAspect);
    CSize GetDisplaySize() const { return CSize(m_szDisplay); }
    // The largest rectangle of the display size's proportions inside r, centred.
    RECT FitRect(const RECT& r) const;

    void SetMirror(BOOL on) { m_bMirror = on; }
    void SetFlip(BOOL on) { m_bFlip = on; }
    void SetGrey(BOOL on) { m_bGrey = on; }
    void SetInvert(BOOL on) { m_bInvert = on; }
    BOOL IsInverted() const { return m_bInvert; }
    BOOL IsGrey() const { return m_bGrey; }
    void SetShadowMode(BOOL on) { m_bShadowMode = on; }
    void SetShadowDistance(int distance) { m_nShadowDistance = distance; }
    void SetShadowColor(COLORREF colour) { m_crShadow = colour; }
    void SetShadowDirection(float x, float y);

    BOOL IsEmpty() const { return m_hMetafile == nullptr; }
    HENHMETAFILE GetMetafile() const { return m_hMetafile; }
    const ENHMETAHEADER& GetHeader() const { return m_header; }
    const PLACEABLEHEADER& GetPlaceableHeader() const { return m_placeable; }
    CSize GetWindowExtent() const { return CSize(m_szWindowExt); }
    const RECT& GetBounds() const { return m_bounds; }  // left, top = min; right, bottom = max
    BOOL IsFirstReplay() const { return m_bFirstReplay; }
    const CMatrix3& GetReplayMatrix() const { return m_matrix; }
    const RECT& GetDestination() const { return m_rcDest; }

    // Builds the replay matrix from the bounds, the destination, the angle and the switches.
    void ComputeReplayTransform();
    // The colour a pen, brush, text or pixel takes under the current switches.
    COLORREF RestyleColour(COLORREF colour) const;
    // The point through the replay matrix, rounded to the nearest integer.
    POINT TransformPoint(POINT p) const;

    // The enumeration hooks: the restyled replay's (it reaches its picture through
    // g_pReplayPicture) and the one that records the window extents of a metafile.
    static int ReplayRecord(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int handles, LPARAM data);
    static int CollectWindowExtent(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int handles, LPARAM data);

private:
    friend struct MetaReplay;
    BOOL LoadWindowsMetafile(const BYTE* bytes, std::size_t size, BOOL requireFullSize);
    void SetDisplayFromFrame();
    int Enumerate(CDC* dc);
    int ReplayShadow(CDC* dc);
    bool IsIdentity() const;

    SIZE m_szWindowExt{};
    bool m_haveWindowExt = false;
    RECT m_rcDest{};
    HENHMETAFILE m_hMetafile = nullptr;
    ENHMETAHEADER m_header{};
    PLACEABLEHEADER m_placeable{};
    float m_fAngle = 0;
    CMatrix3 m_matrix;
    BOOL m_bFirstReplay = TRUE;
    RECT m_bounds{};
    SIZE m_szDisplay{};
    float m_fResolution = 72.0f;
    BOOL m_bMirror = FALSE, m_bFlip = FALSE, m_bGrey = FALSE, m_bInvert = FALSE, m_bShadowMode = FALSE;
    float m_fShadowX = 1, m_fShadowY = 1;
    int m_nShadowDistance = 25;
    COLORREF m_crShadow = RGB(128, 128, 128);
    POINT m_rawCurrent{};  // the current position as the metafile gives it, before the matrix
    bool m_inMetafilePath = false;
    // Restyled stand-ins for the stock pens and brushes and for the caller's own, selected in
    // their place while a restyling pass draws.
    std::unique_ptr<CPen> m_restyledPens[3];
    std::unique_ptr<CBrush> m_restyledBrushes[6];
    std::unique_ptr<CPen> m_restyledCallerPen;
    std::unique_ptr<CBrush> m_restyledCallerBrush;
};

// The picture whose metafile is being enumerated; saved and restored around every enumeration.
extern CMetaPicture* g_pReplayPicture;
