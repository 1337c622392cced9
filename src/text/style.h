// One style run of a rich text: the characters it covers and their face, size, weight, colour
// and escapement. The font made from it is created on demand and dropped by every change.
#pragma once

#include "platform/archive/object.h"
#include "platform/core/wintypes.h"

#include <memory>
#include <string>

class CFont;

enum : DWORD { STYLE_BOLD = 1, STYLE_UNDERLINE = 2, STYLE_ITALIC = 4 };

class CStyle : public CObject {
    DECLARE_SERIAL(CStyle)

public:
    // Takes the default text style (face, size, colour, flags).
    CStyle();
    ~CStyle() override;
    CStyle(const CStyle&) = delete;
    CStyle& operator=(const CStyle&) = delete;

    // Every field but the font.
    std::unique_ptr<CStyle> Clone() const;

    int End() const { return m_nFirst + m_nLength; }

    // Each setter changes its field only when the value differs, and then drops the font.
    void SetFace(const std::string& face); // compared without case
    void SetSize(int size);
    void SetColour(COLORREF colour);
    void SetEscapement(int tenths);
    void SetScale(int num, int den);
    // Bits under mask take the bits of value under mask.
    void SetFlags(DWORD value, DWORD mask);
    void GetFaceAndSize(std::string& face, int& size) const;

    // Version 1: first, length, size, escapement, flags, colour, face (not the scale).
    void Serialize(CArchive& ar) override;

    // The run's font at its scale and escapement, created on first use; null when it cannot be
    // created (callers then skip what needs it).
    CFont* GetFont();

    // Same look: size, face without case, flags and colour.
    bool SameLook(const CStyle& other) const;

    int m_nFirst = 0;
    int m_nLength = 0;
    WORD m_nSize = 0;
    int m_nEscapement = 0;
    DWORD m_dwFlags = 0;
    COLORREF m_crColour = 0;
    std::string m_strFace;
    int m_nScaleNum = 1;
    int m_nScaleDen = 1;

    // Counts the changes that drop the font, so that a measurer or a DC can tell whether a font
    // it made for this run still fits.
    unsigned FontGeneration() const { return m_fontGeneration; }
    // Unique for every run made in this run of the program (addresses may be reused).
    unsigned Serial() const { return m_serial; }

    // Set while a text buffer owns the run, so that a stored record naming one run twice is
    // refused instead of giving it two owners. Not stored.
    bool m_bClaimed = false;

private:
    void DropFont();

    unsigned m_fontGeneration = 0;
    unsigned m_serial;
    std::unique_ptr<CFont> m_pFont;
};

bool EqualNoCase(const std::string& a, const std::string& b);
