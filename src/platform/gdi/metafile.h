// Enhanced metafiles with the calls of the Windows drawing system: loading them from files and
// bytes (every record checked against its own size and the buffer first), converting Windows
// metafiles to the enhanced form, enumerating the records and playing them on a CDC, so that a
// caller's hook can rewrite each record before it plays. Records use the enhanced-metafile
// layout (little-endian, as stored); libUEMF gives the record definitions and safety checks.
#pragma once

#include "platform/gdi/gdi_types.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct ENHMETARECORD {
    DWORD iType;
    DWORD nSize;  // bytes, a multiple of 4, at least 8
    DWORD dParm[1];
};

// The fixed part of the enhanced-metafile header record (its later fields are optional).
struct ENHMETAHEADER {
    DWORD iType = 1;
    DWORD nSize = 0;
    RECT rclBounds{};  // device pixels of the reference device, inclusive
    RECT rclFrame{};   // hundredths of a millimetre, inclusive
    DWORD dSignature = 0;
    DWORD nVersion = 0;
    DWORD nBytes = 0;
    DWORD nRecords = 0;
    WORD nHandles = 0;
    WORD sReserved = 0;
    DWORD nDescription = 0;
    DWORD offDescription = 0;
    DWORD nPalEntries = 0;
    SIZE szlDevice{};       // reference device in pixels
    SIZE szlMillimeters{};  // reference device in millimetres
    DWORD cbPixelFormat = 0;
    DWORD offPixelFormat = 0;
    DWORD bOpenGL = 0;
    SIZE szlMicrometers{};
};
static_assert(sizeof(ENHMETAHEADER) == 108);

constexpr DWORD ENHMETA_SIGNATURE = 0x464D4520;  // " EMF"
constexpr DWORD PLACEABLE_METAFILE_KEY = 0x9AC6CDD7;

// One loaded enhanced metafile: its bytes, checked record by record when it was made.
class CEnhMetaFile {
public:
    // Null, with the reason in *error, when the bytes are not a sound enhanced metafile.
    static std::unique_ptr<CEnhMetaFile> FromBytes(const BYTE* bytes, std::size_t size, std::string* error = nullptr);

    const std::vector<BYTE>& Bits() const { return m_bits; }
    const ENHMETAHEADER& Header() const { return m_header; }
    // Offsets of the records, header first, up to and including the end-of-file record.
    const std::vector<std::size_t>& RecordOffsets() const { return m_offsets; }
    const ENHMETARECORD* RecordAt(std::size_t i) const
    {
        return reinterpret_cast<const ENHMETARECORD*>(m_bits.data() + m_offsets[i]);
    }

private:
    CEnhMetaFile() = default;
    std::vector<BYTE> m_bits;  // kept DWORD-aligned for the record views
    ENHMETAHEADER m_header;
    std::vector<std::size_t> m_offsets;
};

using HENHMETAFILE = CEnhMetaFile*;

// What an enumeration carries from record to record: the object table and the metafile's own
// mapping and saved states. Made by EnumEnhMetaFile; opaque to callers.
struct HANDLETABLE;

// Return 0 to stop the enumeration.
using ENHMFENUMPROC = int (*)(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int handles, LPARAM data);

// Loading and storing. Every handle returned is released with DeleteEnhMetaFile.
HENHMETAFILE GetEnhMetaFile(const std::string& path);
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* bits);
// Converts a Windows metafile (no placeable header) to the enhanced form; placeable gives the
// bounding box and units per inch of a placeable header when there was one.
struct PLACEABLE_BOUNDS {
    SHORT left, top, right, bottom;
    WORD inch;
};
HENHMETAFILE SetWinMetaFileBits(UINT size, const BYTE* bits, HDC reference, const PLACEABLE_BOUNDS* placeable);
// Bytes copied (at most size); with out null, the header's size.
UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* out);
// Bytes copied; with out null, the size of the bits.
UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* out);
// Writes the bits to the path (through a temporary file beside it, so an old file survives a
// failed write) and returns a handle on the copy; null when it could not be written.
HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE metafile, const std::string& path);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);

// Playing: the picture's frame is mapped onto the rectangle (logical units of dc). The DC's
// state is saved before and restored after.
BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);
BOOL EnumEnhMetaFile(HDC dc, HENHMETAFILE metafile, ENHMFENUMPROC proc, LPARAM data, const RECT* rect);
// Plays one record (the enumeration's or a rewritten copy of it); FALSE when it is unsound.
BOOL PlayEnhMetaFileRecord(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, UINT handles);

// Record types, as the format numbers them.
enum : DWORD {
    EMR_HEADER = 1, EMR_POLYBEZIER = 2, EMR_POLYGON = 3, EMR_POLYLINE = 4, EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6, EMR_POLYPOLYLINE = 7, EMR_POLYPOLYGON = 8, EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10, EMR_SETVIEWPORTEXTEX = 11, EMR_SETVIEWPORTORGEX = 12, EMR_SETBRUSHORGEX = 13,
    EMR_EOF = 14, EMR_SETPIXELV = 15, EMR_SETMAPPERFLAGS = 16, EMR_SETMAPMODE = 17, EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19, EMR_SETROP2 = 20, EMR_SETSTRETCHBLTMODE = 21, EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24, EMR_SETBKCOLOR = 25, EMR_OFFSETCLIPRGN = 26, EMR_MOVETOEX = 27,
    EMR_EXCLUDECLIPRECT = 29, EMR_INTERSECTCLIPRECT = 30, EMR_SCALEVIEWPORTEXTEX = 31,
    EMR_SCALEWINDOWEXTEX = 32, EMR_SAVEDC = 33, EMR_RESTOREDC = 34, EMR_SETWORLDTRANSFORM = 35,
    EMR_MODIFYWORLDTRANSFORM = 36, EMR_SELECTOBJECT = 37, EMR_CREATEPEN = 38, EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40, EMR_ANGLEARC = 41, EMR_ELLIPSE = 42, EMR_RECTANGLE = 43, EMR_ROUNDRECT = 44,
    EMR_ARC = 45, EMR_CHORD = 46, EMR_PIE = 47, EMR_LINETO = 54, EMR_ARCTO = 55, EMR_POLYDRAW = 56,
    EMR_SETARCDIRECTION = 57, EMR_SETMITERLIMIT = 58, EMR_BEGINPATH = 59, EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61, EMR_FILLPATH = 62, EMR_STROKEANDFILLPATH = 63, EMR_STROKEPATH = 64,
    EMR_FLATTENPATH = 65, EMR_WIDENPATH = 66, EMR_SELECTCLIPPATH = 67, EMR_ABORTPATH = 68,
    EMR_GDICOMMENT = 70, EMR_FILLRGN = 71, EMR_FRAMERGN = 72, EMR_INVERTRGN = 73, EMR_PAINTRGN = 74,
    EMR_EXTSELECTCLIPRGN = 75, EMR_BITBLT = 76, EMR_STRETCHBLT = 77, EMR_MASKBLT = 78,
    EMR_SETDIBITSTODEVICE = 80, EMR_STRETCHDIBITS = 81, EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTA = 83, EMR_EXTTEXTOUTW = 84, EMR_POLYBEZIER16 = 85, EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87, EMR_POLYBEZIERTO16 = 88, EMR_POLYLINETO16 = 89, EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91, EMR_POLYDRAW16 = 92, EMR_CREATEMONOBRUSH = 93, EMR_CREATEDIBPATTERNBRUSHPT = 94,
    EMR_EXTCREATEPEN = 95, EMR_ALPHABLEND = 114, EMR_GRADIENTFILL = 118,
};
